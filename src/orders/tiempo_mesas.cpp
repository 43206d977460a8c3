/*
 * Works out what lines sold by the minute have run up and whether an open table has passed its end
 * time. RecalculaMesa walks the sale in memory, computes each "J" line on a copy, writes a higher
 * charge to the stored table and only then puts the copy back in the sale. ControlMesasTiempo
 * reads the tables from the database and stops at the first one that is over. Both share the time
 * parser and a clock cut to whole minutes, and both log a line or row that throws and go on with
 * the next.
 */
#include "orders/tiempo_mesas.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/modifica_linea_mesa.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "state/acciones_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "startup/conexion_principal.h"
#include "platform/statement_registry.h"
#include "core/servicios.h"

#include <QRegularExpression>

namespace tpv {

namespace {

constexpr int kIntentosLinea = 3;
constexpr int kMinutosDia = 24 * 60;

// Carries the unreadable text in its message, so the log entry written by the loops that catch it
// shows what was stored.
class HoraNoValida : public std::runtime_error
{
public:
    explicit HoraNoValida(const QString &texto)
        : std::runtime_error(QStringLiteral("«%1» no es una hora").arg(texto).toStdString())
    {
    }
};

QTime leeHoraTiempoMesas(const QString &texto)
{
    const auto hora = HoraMinutos(texto);
    if (!hora)
        throw HoraNoValida(texto);
    return *hora;
}

// Seconds are dropped so that differences come out in whole minutes: 10:00:59 counts as 10:00.
QTime ahoraMinutos(App &app)
{
    const QTime t = app.clock().time();
    return QTime(t.hour(), t.minute());
}

// One time-charged line brought up to the clock. Answers whether it changed.
bool recalculaLinea(App &app, LineaTicket &l)
{
    const QTime inicio = leeHoraTiempoMesas(sacahora(l.FechaHora));
    // An empty answer means the charge has not risen, and the store is then not touched at all.
    const auto cargo = CargoCronometroMayor(inicio, ahoraMinutos(app), l.Punitario, ACentimos(l.Precio));
    if (!cargo)
        return false;
    const double minutos = cargo->minutos;
    const Centimos importe = cargo->importe;
    // The unit price is left out of the changes because it is the rate per minute that the next
    // run multiplies again.
    CambiosLineaMesa cambios;
    cambios.Cantidad = minutos;
    cambios.Precio = DeCentimos(importe);
    // Only over the line as memory holds it: a line another till charged
    // (part of it) or changed meanwhile is not written back whole.
    cambios.CantidadLeida = l.Cantidad;
    cambios.PrecioLeido = l.Precio;
    // The store first: memory follows only a written line.
    if (ModificaLineaMesa(app, app.state<EstadoVenta>().MesaActual, l.Nlinea, cambios) == 0) {
        // Gone from the store or changed there (at another till): memory
        // stays as the store's reload will leave it.
        EscribeLog(app, QStringLiteral("error recalcula mesa línea %1 no encontrada").arg(l.Nlinea));
        // Returns instead of throwing, so RecalculaMesa does not try this line again.
        return false;
    }
    l.Cantidad = minutos;
    l.Precio = DeCentimos(importe);
    return true;
}

} // namespace

// Searching from the end lets the date part hold dashes too: "yyyy-mm-dd-18:30" gives "18:30".
QString sacahora(const QString &fechaHora)
{
    const qsizetype guion = fechaHora.lastIndexOf(u'-');
    return (guion < 0 ? fechaHora : fechaHora.mid(guion + 1)).trimmed();
}

// The pattern checks the shape and isValid the range: "7:05" passes, "7:5" fails the pattern and
// "25:00" fails as a time. Seconds are accepted but not kept.
std::optional<QTime> HoraMinutos(const QString &texto)
{
    static const QRegularExpression forma(QStringLiteral(R"(^\s*(\d{1,2}):(\d{2})(?::\d{2}(?:\.\d+)?)?\s*$)"));
    const auto m = forma.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt());
    if (!t.isValid())
        return std::nullopt;
    return t;
}

int MinutosTranscurridos(const QTime &inicio, const QTime &ahora)
{
    const int desde = inicio.hour() * 60 + inicio.minute();
    const int hasta = ahora.hour() * 60 + ahora.minute();
    return hasta >= desde ? hasta - desde : kMinutosDia - desde + hasta;
}

std::optional<CargoCronometro> CargoCronometroMayor(const QTime &inicio, const QTime &ahora, double porMinuto,
                                                    Centimos precio)
{
    CargoCronometro c;
    c.minutos = RedondeaDosDecimales(MinutosTranscurridos(inicio, ahora));
    // Amounts are kept to the cent, as when the line was added: an unrounded
    // product would look larger than the stored amount at every run.
    c.importe = ACentimos(c.minutos * porMinuto);
    // With 90 minutes at 0.10 the amount is 9.00: it replaces a stored 8.90 but not a stored 9.00.
    // When the time of day comes round to the start again the minutes restart from 0, and this
    // test keeps the higher amount.
    if (!(c.importe > precio))
        return std::nullopt;
    return c;
}

// From 22:00 to 02:00, 23:30 is within and 03:00 is out. Equal start and end take the second
// branch, where each time of day is within, so such a table does not run out.
bool FueraDeTiempo(const QTime &inicio, const QTime &fin, const QTime &ahora)
{
    if (fin > inicio)
        return ahora >= fin;
    const bool dentro = ahora >= inicio || ahora < fin;
    return !dentro;
}

void RecalculaMesa(App &app)
{
    auto &venta = app.state<EstadoVenta>();
    const auto &lineas = venta.LineasTicket;
    bool cambiado = false;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        if (lineas.at(i).TipoArticulo != u"J")
            continue;
        for (int intento = 1; intento <= kIntentosLinea; ++intento) {
            try {
                // Each attempt starts from a fresh copy, so a failed one leaves nothing half
                // changed.
                LineaTicket copia = lineas.at(i);
                if (recalculaLinea(app, copia)) {
                    venta.PonLinea(i, copia);
                    cambiado = true;
                }
                // Reached whether or not the line changed; only an exception leads to another
                // attempt.
                break;
            } catch (const std::exception &e) {
                EscribeLog(app, QStringLiteral("error recalcula mesa ") + TextoErrorRegistro(e));
            }
        }
    }
    if (cambiado) {
        Servicio<AccionesPantallaVentas>(app).cargagrid2(app);
    }
}

bool ControlMesasTiempo(App &app)
{
    const QString lugar = QStringLiteral("ControlMesasTiempo");
    db::Recordset rs;
    try {
        rs = BasePrincipal(app).execute(
            TPV_SQL("SELECT Avisado, nMesa, MesaAbierta, HoraFin, Hora, Fecha FROM DefMesas "
                           "WHERE MesaAbierta = ? AND Avisado = ? ORDER BY HoraFin"),
            {true, false});
    } catch (const std::exception &e) {
        EscribeLog(app, lugar + TextoErrorRegistro(e));
        return false;
    }
    // One reading of the clock serves all the rows, so they are judged at the same minute.
    const QTime ahora = ahoraMinutos(app);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        try {
            const QString horaFin = rs.text(QStringLiteral("HoraFin")).trimmed();
            // Tested before the start time is parsed, so a table without an end time logs nothing
            // even if its start is unreadable.
            if (rs.isNull(QStringLiteral("HoraFin")) || horaFin.compare(u"SinHora", Qt::CaseInsensitive) == 0
                || horaFin.isEmpty())
                continue;
            const QTime inicio = leeHoraTiempoMesas(rs.text(QStringLiteral("Hora")));
            const QTime fin = leeHoraTiempoMesas(horaFin);
            // Avisado is not written here: the same table is reported again at the next call until
            // its row changes.
            if (FueraDeTiempo(inicio, fin, ahora))
                return true;
        } catch (const std::exception &e) {
            EscribeLog(app, lugar + TextoErrorRegistro(e));
        }
    }
    return false;
}

} // namespace tpv
