/*
 * Decides whether the holiday tariff applies now and handles the sales screen's tariff button.
 * Results go into the shared EstadoPantallaVentas, and a screen refresh then shows them. A press
 * of the button picks the next number, writes it to the state and lets MuestraTarifa derive name
 * and colour from it. CalculoTarifa changes only the label, not the selected tariff number.
 */
#include "sales/tarifa_dia.h"

#include "core/app.h"
#include "core/error_programa.h"
#include "core/error_subindice.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "access/llave_dallas.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/caja_codigo.h"
#include "state/estado_pantalla_ventas.h"
#include "startup/conexion_principal.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"

#include <cmath>

namespace tpv {

namespace {

constexpr int kTarifasMaximas = 10;

// Text colours of the tariff button by colour code "1" to "11".
constexpr quint32 kColoresTarifa[] = {0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0x80FF80, 0xFFC080,
                                      0xC0C0FF, 0xFFC0FF, 0xC000C0, 0xC04000, 0xFF8080};

ErrorPrograma tiposNoCoinciden()
{
    return ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
}

// A time of day as the settings write it ("5:59", "05:59:00").
QTime leeHora(const QString &texto)
{
    // A text read as a date with a time is accepted for its time part; anything else throws, which
    // CalculoTarifa turns into "Normal".
    const QVariant v = fmt::parseDateTime(texto.trimmed());
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time();
    throw tiposNoCoinciden();
}

// A number text rounded to a whole number, half to even as the till
// converts numbers to integers.
long leeEntero(const QString &texto)
{
    const auto n = fmt::parseNumber(texto);
    if (!n)
        throw tiposNoCoinciden();
    const double r = std::nearbyint(*n);
    // Keeps the result within 32 bits, as long has no more on Windows. The limit is the same on
    // both sides, so -2147483648 is refused too.
    if (std::fabs(r) > 2147483647.0)
        throw ErrorPrograma(ErrorPrograma::kDesbordamiento, QStringLiteral("Desbordamiento"));
    return long(r);
}

} // namespace

void CalculoTarifa(App &app)
{
    auto &pantalla = app.state<EstadoPantallaVentas>();
    try {
        const QDateTime momento = app.clock().now();
        const QString hoy = momento.date().toString(QStringLiteral("dd/MM/yyyy"));
        const QString ayer = momento.date().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
        // Seconds are dropped, so with a closing time of 05:59 the clock at 05:59:40 still equals
        // it and neither comparison below holds.
        const QTime ahora(momento.time().hour(), momento.time().minute());
        const QTime t = leeHora(app.state<ParametrosFilasCreadas>().HorarioCierre);
        const QTime cierre(t.hour(), t.minute(), t.second());

        // Before the closing time the business day is still yesterday's. With 05:59 and a holiday
        // on the 25th, 06:00 on the 25th tests the 25th and 05:58 on the 26th tests the 25th
        // again.
        bool festivo = cierre < ahora && EsDiaFestivo(app, hoy);
        if (!festivo)
            festivo = cierre > ahora && EsDiaFestivo(app, ayer);
        if (festivo) {
            pantalla.LblTarifa = QStringLiteral("Festivo");
            pantalla.LblTarifaColor = kColorTarifaFestivo;
            pantalla.LblTarifaVisible = true;
        } else {
            pantalla.LblTarifa = QStringLiteral("Normal");
            pantalla.LblTarifaColor = kColorTarifaNormal;
            pantalla.LblTarifaVisible = false;
        }
    } catch (const std::exception &e) {
        pantalla.LblTarifa = QStringLiteral("Normal");
        EscribeLog(app, QStringLiteral("calculo tarifa ") + TextoErrorRegistro(e));
    }
    RefrescaPantallaVentas(app);
}

void AsignacionDearifa(App &app)
{
    CalculoTarifa(app);
}

quint32 ColorCodigoTarifa(const QString &codigo)
{
    for (int i = 1; i <= 11; ++i)
        if (codigo == QString::number(i))
            return kColoresTarifa[i - 1];
    return 0xFFFFFF;
}

void MuestraTarifa(App &app, QString &tarifa)
{
    auto &pantalla = app.state<EstadoPantallaVentas>();
    const long n = leeEntero(tarifa);
    if (n < 0 || n > kTarifasMaximas)
        throw SubindiceFueraDeIntervalo();
    const QString nombre = app.state<ParametrosPantallaVentas>().NombresTarifa[n];
    // "Tarde&3" gives the caption "Tarde" and code "3", which is kColoresTarifa[2]. The code is
    // compared as exact text, so "03" or "3 " gives white.
    const qsizetype y = nombre.indexOf(u'&');
    const QString codigo = y >= 0 ? nombre.mid(y + 1) : QStringLiteral("0");
    pantalla.FpbTarifasTexto = y >= 0 ? nombre.left(y) : nombre;

    // The selected number comes from the screen's Tarifa, not from the argument, and must fit the
    // quint8 it is stored in.
    const long actual = leeEntero(pantalla.Tarifa);
    if (actual < 0 || actual > 255)
        throw ErrorPrograma(ErrorPrograma::kDesbordamiento, QStringLiteral("Desbordamiento"));
    pantalla.TarifaSeleccionada = quint8(actual);
    pantalla.FpbTarifasColor = ColorCodigoTarifa(codigo);
    RefrescaPantallaVentas(app);
}

void FpbTarifas_Click(App &app)
{
    if (GuardaLlaveDallas(app))
        return;
    auto &pantalla = app.state<EstadoPantallaVentas>();
    // Names and prices exist for tariffs 1 to 10 only.
    const int ultima = qMin<int>(app.state<ParametrosPantallaVentas>().NumeroTarifas, kTarifasMaximas);
    // With 4 tariffs, 3 goes to 4 and 4 to 1; with NumeroTarifas at 0 the result is 1 at every
    // press.
    const int siguiente = pantalla.TarifaSeleccionada >= ultima ? 1 : pantalla.TarifaSeleccionada + 1;
    pantalla.TarifaSeleccionada = quint8(siguiente);
    // Must be set before MuestraTarifa, which reads Tarifa back to fill TarifaSeleccionada; an old
    // text there would undo the step.
    pantalla.Tarifa = QString::number(siguiente);
    MuestraTarifa(app, pantalla.Tarifa);
    PonerFocoCodigo(app);
}

} // namespace tpv
