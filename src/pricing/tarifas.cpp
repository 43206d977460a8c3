/*
 * Finds the tariff in force from the clock and a weekly schedule, picks the matching one of an
 * article's ten prices, and re-prices the lines of an open sale. DameTarifaHoraria gives the
 * tariff number that damepreciotarifa and DamePrecioTarifaLugar use as an index into the price
 * texts, and both leave their result in EstadoVenta. DamePvpArticulo reads the article cache, so
 * that must be loaded first, while DamePvpTarifaArticulo queries the database and supplies
 * AplicaTarifaLineas with each new unit price.
 */
#include "pricing/tarifas.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/error_subindice.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"
#include "platform/vb_format.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/horarios_tarifa.h"
#include "state/parametros_pantalla_ventas.h"
#include "platform/statement_registry.h"

#include <cmath>

namespace tpv {

namespace {

constexpr int kSegundosDia = 24 * 60 * 60;

// Schedules and tariffs share this range, and a tariff that passes can index the ten price texts
// as tarifa - 1.
bool enIntervalo(int n) { return n >= 1 && n <= 10; }

// An invalid time counts as midnight, so a slot with neither time set runs from 0 to 86400 and
// holds the whole day.
int segundos(const QTime &t) { return t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0; }

bool contiene(const TramoHorario &tramo, int ahora)
{
    const int ini = segundos(tramo.HoraIni);
    int fin = segundos(tramo.HoraFin);
    if (fin == 0)
        fin = kSegundosDia;  // 00:00 ends the day
    if (ini < fin)
        return ini <= ahora && ahora < fin;
    // From 22:00 to 02:00 is 79200 to 7200: 23:00 (82800) passes the first test and 01:00 (3600)
    // the second.
    if (ini > fin)  // runs across midnight
        return ahora >= ini || ahora < fin;
    // Equal times other than midnight, such as 10:00 to 10:00, make an empty slot.
    return false;
}

// The integer part of a schedule number written as text.
short numeroHorario(const QString &texto)
{
    const auto n = fmt::parseNumber(texto);
    // The range is tested before the cast because a double that does not fit in a short has no
    // defined conversion. "3.9" gives 3.
    if (!n || std::fabs(*n) > 32767)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return short(std::trunc(*n));
}

// The leading number of a text, as the desktop val() reads it: blanks
// ignored, an optional sign, digits and a '.' decimal part.
double numeroInicialTarifas(const QString &texto)
{
    // "12.5 %" gives 12.5 and "1 2" gives 12, because blanks go before the digits are read.
    QString s = texto;
    s.remove(u' ');
    int i = 0;
    QString num;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-'))
        num += s[i++];
    bool digitos = false;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128)
        num += s[i++], digitos = true;
    if (i < s.size() && s[i] == u'.') {
        num += s[i++];
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128)
            num += s[i++], digitos = true;
    }
    // A lone sign or point has no digit and counts as 0.
    return digitos ? num.toDouble() : 0;
}

// The column name is built from the number, so callers must check that the tariff is 1 to 10
// first. A null price is an error here, not a price of 0.
double precioDeFila(const db::Recordset &rs, int tarifa)
{
    const QString campo = QStringLiteral("Pvp%1").arg(tarifa);
    if (rs.isNull(campo))
        throw ErrorPrograma(94, QStringLiteral("Uso no válido de Null"));
    return rs.number(campo);
}

} // namespace

short DameTarifaHoraria(App &app, short horario, quint8 tarifaSeleccionada)
{
    auto &horarios = app.state<EstadoHorariosTarifa>();
    if (!enIntervalo(horario) || horarios.HorariosTarifa.empty())
        throw SubindiceFueraDeIntervalo();
    const QDateTime momento = app.clock().now();
    const int dia = momento.date().dayOfWeek();
    // Seconds are dropped, so 13:59:59 counts as 13:59 and a slot starting at 14:00 takes over on
    // the minute.
    const int ahora = momento.time().hour() * 3600 + momento.time().minute() * 60;
    for (int tramo = 1; tramo <= EstadoHorariosTarifa::kTramos; ++tramo) {
        if (!contiene(horarios.tramo(horario, dia, tramo), ahora))
            continue;
        if (!app.state<ParametrosPantallaVentas>().MultiTarifa)
            return horarios.tramo(horario, dia, tramo).Tarifa;
        // The selected tariff is checked only once a slot has matched in multi-tariff mode;
        // otherwise a value such as 0 goes unused and raises nothing.
        if (!enIntervalo(tarifaSeleccionada))
            throw SubindiceFueraDeIntervalo();
        return horarios.tramo(tarifaSeleccionada, dia, tramo).Tarifa;
    }
    return 1;
}

QString damepreciotarifa(App &app, const QString &tipoDia, const QString &tarifaNormal,
                         const QString &tarifaFinSemana, const QString &tarifaNocturna,
                         const QString &tarifaFestivo, const std::array<QString, 10> &precios)
{
    QString resultado = QStringLiteral("0");
    // Each day kind prices by its own schedule of the service place.
    const QString *horario = nullptr;
    if (tipoDia == u"Normal")
        horario = &tarifaNormal;
    else if (tipoDia == u"Festivo")
        horario = &tarifaFestivo;
    else if (tipoDia == u"Nocturna")
        horario = &tarifaNocturna;
    else if (tipoDia == u"Fin Semana")
        horario = &tarifaFinSemana;
    if (horario) {
        IntentaPaso(app, QStringLiteral("damepreciotarifa"), [&] {
            const short tarifa = DameTarifaHoraria(app, numeroHorario(*horario),
                                                   app.state<EstadoPantallaVentas>().TarifaSeleccionada);
            if (enIntervalo(tarifa))
                resultado = precios[size_t(tarifa - 1)];
        });
    }
    // This also runs after a logged failure, so the price of an earlier article does not remain as
    // the current one.
    app.state<EstadoVenta>().PonPrecioUnitarioActual(resultado);
    return resultado;
}

QString DamePrecioTarifaLugar(App &app, const QString &etiqueta, const QString &tarifaNormal,
                              const QString & /*tarifaFinSemana*/, const QString & /*tarifaNocturna*/,
                              const QString &tarifaFestivo, const std::array<QString, 10> &precios)
{
    QString resultado = QStringLiteral("0");
    if (const QString *horario = etiqueta == u"Normal" ? &tarifaNormal : etiqueta == u"Festivo" ? &tarifaFestivo : nullptr) {
        // The group is the tariff rounded down; the multi-tariff lookup is
        // given the tariff rounded to the nearest whole (halves to even).
        const short grupo = numeroHorario(*horario);
        // With "3.5" the slot is looked up in schedule 3 and, in multi-tariff mode, the tariff is
        // read from schedule 4; with "2.5" both are 2. A text that is not a number has already
        // thrown in numeroHorario.
        const double entero = std::nearbyint(fmt::parseNumber(*horario).value_or(0));
        // A value that does not fit becomes 0, which multi-tariff mode refuses; a plain cast could
        // turn 257 into 1, a valid schedule.
        const quint8 propia = entero >= 0 && entero <= 255 ? quint8(entero) : quint8(0);
        const short tarifa = DameTarifaHoraria(app, grupo, propia);
        if (enIntervalo(tarifa))
            resultado = precios[size_t(tarifa - 1)];
    }
    app.state<EstadoVenta>().PonPrecioUnitarioActual(resultado);
    return resultado;
}

double DamePvpArticulo(App &app, short tarifa, const QString &codigo)
{
    const CacheArticulos &articulos = Catalogo(app).RsArticulos;
    // Without articles 0 would be a wrong price: the caller is told instead.
    if (!articulos.isOpen())
        throw ErrorPrograma(3704, QStringLiteral("La operación no está permitida si el objeto está cerrado"));
    if (articulos.recordCount() == 0)
        throw ErrorPrograma(3021, QStringLiteral("No hay artículos cargados"));
    const ArticuloEnMemoria *a = articulos.busca(codigo);  // exact, letter case included
    // The tariff must be checked before the price is read below, so that only 1 to 10 reaches the
    // article.
    if (!a || !enIntervalo(tarifa))
        return 0;
    if (a->pvpNulo(tarifa))
        throw ErrorPrograma(94, QStringLiteral("Uso no válido de Null"));
    return a->pvp(tarifa);
}

double DamePvpTarifaArticulo(App &app, const QString &codigo, const QString &familia, short tarifa,
                             double precioActual)
{
    Q_UNUSED(familia);
    const db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT Pvp1, Pvp2, Pvp3, Pvp4, Pvp5, Pvp6, Pvp7, Pvp8, Pvp9, Pvp10 FROM MaestroArticulos "
                       "WHERE Codigo = ?"),
        {codigo});
    double precio = 0;
    if (!rs.isEmpty()) {
        bool sinPrecios = true;
        for (int t = 1; t <= 10 && sinPrecios; ++t) {
            const QString campo = QStringLiteral("Pvp%1").arg(t);
            // A null ends the search just as a non-zero price does: an article with nine zeros and
            // one null does not count as having no prices, and asking for the null one throws.
            sinPrecios = !rs.isNull(campo) && rs.number(campo) == 0;
        }
        if (sinPrecios)
            precio = precioActual;
        else if (enIntervalo(tarifa))
            precio = precioDeFila(rs, tarifa);
    }
    if (precio != 0)
        return precio;
    // Reached with a price of 0, also when the code has no row. If the tariff's price is 0 and the
    // current one 3.50, the line gets 0 with OfertasPrecio0 on and 3.50 with it off. An article
    // with no prices at all has already returned its current price above, unless that is 0 too.
    return app.state<ParametrosPantallaVentas>().OfertasPrecio0 ? 0 : precioActual;
}

void AplicaTarifaLineas(App &app, const QString &tarifa, QString &prefijo, short maximo)
{
    // The point is added before anything can fail, so the caller's variable has it even when an
    // error follows.
    if (!prefijo.isEmpty())
        prefijo += u'.';
    const double redondeado = std::nearbyint(numeroInicialTarifas(tarifa));  // half to even
    if (std::fabs(redondeado) > 32767)
        throw ErrorPrograma(ErrorPrograma::kDesbordamiento, QStringLiteral("Desbordamiento"));
    const short numero = short(redondeado);
    // Worked on a copy so that a failed look-up leaves the sale as it was.
    QList<LineaTicket> lineas = app.state<EstadoVenta>().LineasTicket;
    int contador = 0;
    bool parar = false;
    // Index 0 is not a line.
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        LineaTicket &l = lineas[i];
        if (l.Procesado == u"PROCESADO")
            continue;
        if (l.Precio > 0) {
            ++contador;
            // The count starts at 1 and skips lines left alone, so a maximum of 0 never matches
            // and every eligible line is re-priced.
            if (contador == maximo)
                parar = true;
            l.Descripcion = (prefijo + l.Descripcion).left(50);
            // Each eligible line costs one database query, and its old unit price goes along as
            // the fallback.
            l.Punitario = DamePvpTarifaArticulo(app, l.Codigo, l.CodigoFamilia, numero, l.Punitario);
            l.Precio = l.Cantidad * l.Punitario;
            // Without the mark a second pass would add another prefix and price the line again.
            l.Procesado = QStringLiteral("PROCESADO");
        }
        if (maximo > 0 && parar)
            break;
    }
    // The sale is written only here, so an exception in the loop leaves its lines untouched.
    app.state<EstadoVenta>().SustituyeLineas(lineas);
}

} // namespace tpv
