#include "printing/inicio_impresoras.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "platform/clock.h"
#include "platform/print_output.h"
#include "platform/vb_format.h"
#include "printing/impresora_pdf.h"
#include "printing/impresoras_sistema.h"
#include "printing/superficie_pagina.h"
#include "state/ajustes_impresoras.h"
#include "state/despacho_cocina.h"

namespace tpv {

void ImprimeInicioImpresora(App &app, SuperficiePagina &sup)
{
    const QDateTime ahora = app.clock().now();
    sup.ponFuente(QStringLiteral("ARIAL"), 12, true);
    sup.escribe(567, 0, QStringLiteral("Inicializando impresora "));
    sup.escribe(567, 0.2 * 567, fmt::formatDateTime(ahora, QStringLiteral("dddd ddd-mmmm-yyyy")));
    sup.escribe(567, 0.4 * 567, fmt::formatDateTime(ahora, QStringLiteral("hh:mm")));
}

bool EstaEnImpresorasInicio(App &app, const QString &codigo)
{
    return app.state<AjustesImpresoras>().ImpresorasRemotasInicio.contains(codigo);
}

void AsociaImpresorasCocina(App &app)
{
    if (app.state<AjustesImpresoras>().ImpresorasRemotasInicio.isEmpty())
        return;
    auto &sistema = app.state<ImpresorasSistema>();
    const QStringList instaladas = sistema.Instaladas ? sistema.Instaladas() : QStringList();
    for (const ImpresoraRemota &e : app.state<EstadoDespachoCocina>().ListaImpresorasRemotas) {
        if (!EstaEnImpresorasInicio(app, e.Codigo))
            continue;
        for (const QString &nombre : instaladas) {
            if (nombre.toUpper() != e.impresora.toUpper())
                continue;
            sistema.ImpresoraActual = nombre;
            app.state<NombreImpresionPdf>().Nombre = QStringLiteral("Inicio");
            platform::PageOutput salida;
            const platform::PrintResult inicio = sistema.Comienza(salida, nombre);
            if (!inicio) {
                EscribeLog(app, QStringLiteral("AsociaImpresorasCocina ") + nombre + QStringLiteral(": ") + inicio.error);
                continue;
            }
            SuperficiePagina sup(salida.painter());
            ImprimeInicioImpresora(app, sup);
            const platform::PrintResult fin = salida.end();
            if (!fin)
                EscribeLog(app, QStringLiteral("AsociaImpresorasCocina ") + nombre + QStringLiteral(": ") + fin.error);
        }
    }
}

} // namespace tpv
