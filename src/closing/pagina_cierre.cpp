/*
 * Runs one closing document from choosing the printer to ending the job, with the caller's
 * `dibuja` supplying the content.
 */
#include "closing/pagina_cierre.h"

#include "core/app.h"
#include "platform/print_output.h"
#include "printing/impresora_pdf.h"
#include "printing/impresoras_sistema.h"
#include "printing/superficie_pagina.h"

namespace tpv {

bool ImprimePaginaCierre(App &app, const QString &preferida, const QString &nombrePdf,
                         const std::function<void(SuperficiePagina &)> &dibuja, QString &error)
{
    auto &sistema = app.state<ImpresorasSistema>();
    const QString destino = sistema.DestinoPagina(preferida, ImpresorasSistema::SiFalta::Actual);
    platform::PageOutput salida;
    // Set before the job starts, so the name is in place when a PDF printer opens its file.
    app.state<NombreImpresionPdf>().Nombre = nombrePdf;
    if (auto r = sistema.Comienza(salida, destino); !r) {
        error = r.error;
        return false;
    }
    SuperficiePagina pagina(salida.painter(), [&salida] { return bool(salida.newPage()); });
    dibuja(pagina);
    // Ending the job can still fail after everything was drawn.
    if (auto r = salida.end(); !r) {
        error = r.error;
        return false;
    }
    return true;
}

} // namespace tpv
