/*
 * Prints a payment picture, with an optional logo, as its own job on a page printer. The drawing
 * is separate from the job handling, so it works on a surface that the caller has already begun.
 * Positions come from shared state as lists of texts, turned into numbers just before each
 * drawing. The picture file is removed once the job has ended well, and each earlier exit leaves
 * it.
 */
#include "printing/qr_zapper_impreso.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "platform/print_output.h"
#include "platform/vb_format.h"
#include "printing/campos_formato.h"
#include "printing/impresoras_sistema.h"
#include "printing/superficie_pagina.h"
#include "state/dimensiones_qr_zapper.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace tpv {

namespace {

// A missing entry or one that is no number measures 0, so a short list is never read past its end.
double medida(const QStringList &dimensiones, int i)
{
    return i < dimensiones.size() ? fmt::parseNumber(dimensiones.at(i).trimmed()).value_or(0) : 0;
}

void dibuja(App &app, SuperficiePagina &sup, const QStringList &d, const QString &ruta)
{
    ImprimeGrafico(app, sup, medida(d, 0), medida(d, 1), medida(d, 2), medida(d, 3), ruta);
}

} // namespace

void DibujaQrZapper(App &app, SuperficiePagina &sup, const QString &imagen)
{
    const auto &d = app.state<DimensionesQrZapper>();
    const QString logo = app.folder().file(QStringLiteral("LogoZapper.bmp"));
    if (QFileInfo::exists(logo))
        dibuja(app, sup, d.PosicionLogoZapper, logo);
    dibuja(app, sup, d.PosicionQr, imagen);
}

void imprimeQR(App &app, const QString &impresora, const QString &imagen)
{
    // A picture that did not print stays where it is.
    if (QImage(imagen).isNull()) {
        EscribeLog(app, QStringLiteral(" *** fallo imprimeQR sin imagen ") + imagen);
        return;
    }
    auto &sistema = app.state<ImpresorasSistema>();
    // The fallback is chosen first: the current printer, or the requested name when there is no
    // current one. An installed match then replaces it, in the installed spelling.
    QString nombre = sistema.ImpresoraActual.isEmpty() ? impresora : sistema.ImpresoraActual;
    for (const QString &instalada : sistema.Instaladas())
        if (instalada.compare(impresora, Qt::CaseInsensitive) == 0) {
            nombre = instalada;
            break;
        }
    platform::PageOutput salida;
    const platform::PrintResult inicio = sistema.Comienza(salida, nombre);
    if (!inicio) {
        EscribeLog(app, QStringLiteral(" *** fallo imprimeQR ") + inicio.error);
        return;
    }
    // The surface holds a reference to the output through this function, so the output must
    // outlive it.
    SuperficiePagina sup(salida.painter(), [&salida] { return bool(salida.newPage()); });
    DibujaQrZapper(app, sup, imagen);
    // Ending the job can still fail after the drawing, so its result decides whether the picture
    // may go.
    const platform::PrintResult fin = salida.end();
    if (!fin) {
        EscribeLog(app, QStringLiteral(" *** fallo imprimeQR ") + fin.error);
        return;
    }
    QFile::remove(imagen);
}

} // namespace tpv
