/*
 * Sends the kitchen alerter pulse chosen by CocinaAvisadorTipo; pulsoAvisador builds the bytes for
 * both ways out, spooler job and port.
 */
#include "printing/cajon_impresora.h"

#include "printing/esc_pos.h"
#include "printing/puerto_impresora.h"
#include "printing/spool_impresora.h"

#include "core/app.h"
#include "state/parametros_cocina.h"

namespace tpv {

namespace {

QByteArray pulsoAvisador(App &app)
{
    using escpos::ESC;
    const QString tipo = app.state<ParametrosCocina>().CocinaAvisadorTipo.trimmed();
    escpos::Builder b;
    if (tipo == QLatin1String("1"))
        b.pulse(0, 60, 240);
    else if (tipo == QLatin1String("2"))
        b.pulse(1, 100, 200);
    else
        b.bytes({ESC, 'm'}).pulse(1, 60, 240);
    return b.data();
}

} // namespace

void AbreCajonSpool(App &app)
{
    // Latin-1 turns each byte into the character of the same value (240 into U+00F0), where UTF-8
    // decoding would spoil it.
    EscribeLineaSpool(app, QString::fromLatin1(pulsoAvisador(app)));
}

void AbreCajonPuerto(App &app, PuertoImpresora &puerto)
{
    puerto.escribeBytes(pulsoAvisador(app));
}

} // namespace tpv
