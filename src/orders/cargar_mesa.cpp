/*
 * Loads a table's stored lines into the open sale, either when the table is opened (CargarMesa) or
 * after parking (cargarMesadespuesParking). Both run cargaLineas, which reads the rows, fills each
 * line field by field, hands the list to EstadoVenta and then updates the customer display; only
 * CargarMesa first reads the printed state and the table's VAT. The database work runs inside
 * pasoCargarMesa, so one bad value costs one field and not the whole table. The Cargador value
 * selects the field order, the treatment of nulls and how errors are reported.
 */
#include "orders/cargar_mesa.h"

#include "access/boton_operador.h"
#include "printing/visor_totales.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/descripciones_codigos.h"
#include "core/dialecto_sql.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"
#include "platform/command_catalog.h"
#include "platform/vb_format.h"
#include "core/venta_abierta.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"

#include <cmath>
#include <limits>
#include <span>

namespace tpv {

using db::DbError;
using db::ErrorKind;
using db::Recordset;

namespace {

// The join gives no row when the table's Lugar has no match in LugaresServicios, so
// leeEstadoImpreso treats a missing place like a missing table. The name "Impreso" is the key by
// which that function runs the command.
const db::CommandDef kComandosCargarMesa[] = {
    {"Impreso", 1,
     "SELECT * FROM Defmesas, LugaresServicios WHERE Defmesas.Lugar = LugaresServicios.Codigo "
     "AND (Defmesas.nMesa = ?)",
     nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosCargarMesa);

enum class Cargador { Mesa, Parking };

constexpr long kUsoNoValidoNull = 94;

// Thrown inside a step, this ends just that step: pasoCargarMesa catches it and the loader
// continues.
[[noreturn]] void nulo() { throw ErrorPrograma(kUsoNoValidoNull, QStringLiteral("Uso no válido de Null")); }

[[noreturn]] void desbordamiento()
{
    throw ErrorPrograma(ErrorPrograma::kDesbordamiento, QStringLiteral("Desbordamiento"));
}

// Runs one step of a loader. A lost connection reconnects and runs the step
// again; any other error is reported as the loader reports them and the
// loader goes on. Answers whether the step ran to its end.
template<class Paso>
bool pasoCargarMesa(App &app, Cargador cargador, Paso &&p)
{
    // Repeats only after a lost connection that was restored; every other outcome leaves the loop.
    // A step can therefore run more than once and must be written so that starting it again is
    // harmless.
    for (;;) {
        try {
            p();
            return true;
        } catch (const std::exception &e) {
            const QString descripcion = TextoError(e);
            const auto *d = dynamic_cast<const DbError *>(&e);
            const bool perdida = d && d->kind() == ErrorKind::ConnectionLost;
            // The table loader logs every failure, lost connections included; the parking loader
            // logs the others only.
            if (cargador == Cargador::Mesa)
                EscribeLog(app, descripcion + QStringLiteral(" CargarMesa"));
            else if (!perdida)
                EscribeLog(app, descripcion + QStringLiteral("cargarMesadespuesParking "));
            if (perdida) {
                ReconectaBaseDatos(app);
                // Without a connection the step would only fail again.
                if (app.state<EstadoReconexion>().ConexionActiva)
                    continue;
            }
            // Only the table loader shows the error on screen; after parking the loader goes on
            // without a message.
            if (cargador == Cargador::Mesa)
                Aviso(app, descripcion);
            return false;
        }
    }
}

// ---------------------------------------------------------------- column readers

QVariant valor(const Recordset &rs, const QString &columna)
{
    // Null is an error here, not an empty text or a zero. Fields that accept null read the
    // recordset directly instead.
    const QVariant v = rs.value(columna);
    if (!v.isValid() || v.isNull())
        nulo();
    return v;
}

QString texto(const Recordset &rs, const QString &columna) { return valor(rs, columna).toString(); }

double numeroCargarMesa(const Recordset &rs, const QString &columna)
{
    const QVariant v = valor(rs, columna);
    // A numeric column may arrive as text, which is parsed; text that is no number raises a type
    // error rather than counting as 0.
    if (v.typeId() == QMetaType::QString) {
        if (const auto n = fmt::parseNumber(v.toString()))
            return *n;
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    }
    return v.toDouble();
}

// A whole number as the till converts one: halves to the even neighbour.
template<class Entero>
Entero entero(const Recordset &rs, const QString &columna)
{
    // With the default rounding mode 2.5 gives 2 and 3.5 gives 4. The range is tested after
    // rounding and before the cast, because converting an out-of-range double to an integer is
    // undefined: for a short, 40000 raises the overflow error.
    const double n = std::nearbyint(numeroCargarMesa(rs, columna));
    if (n < double(std::numeric_limits<Entero>::min()) || n > double(std::numeric_limits<Entero>::max()))
        desbordamiento();
    return Entero(n);
}

QString fechaHora(App &app, const Recordset &rs)
{
    // A null date raises no error: the day stays empty and the result begins with "-". A date
    // stored as text is used as it stands.
    const QVariant fecha = rs.value(QStringLiteral("Fecha"));
    QString dia;
    if (fecha.typeId() == QMetaType::QDateTime)
        dia = fmt::formatVb(fecha.toDateTime().date(), QStringLiteral("dd/mm/yyyy"));
    else if (fecha.typeId() == QMetaType::QDate)
        dia = fmt::formatVb(fecha, QStringLiteral("dd/mm/yyyy"));
    else if (!fecha.isNull())
        dia = fecha.toString();
    return dia + u'-' + FormateaHoraSql(app, rs.value(QStringLiteral("hora")), QStringLiteral("HH:MM"));
}

// ---------------------------------------------------------------- fields of a line

enum class Campo {
    // Each value needs a case in cargaCampo and a place in both order tables; one left out of a
    // table is simply not filled by that loader.
    Nlinea, Cantidad, Codigo, Descripcion, DescripcionTactil, Operador, CodigoFamilia, Lugarpreparacion,
    Punitario, Precio, Calificador1, Calificador2, Calificador3, Calificador4, Calificador5, TipoArticulo,
    Puntos, IvaArticulo, FechaHora, Cocina, Grupo,
};

// The order in which each loader fills a line; a failing field shows in that order.
constexpr Campo kOrdenMesa[] = {
    Campo::Nlinea, Campo::Cantidad, Campo::Codigo, Campo::Descripcion, Campo::DescripcionTactil,
    Campo::Operador, Campo::CodigoFamilia, Campo::Lugarpreparacion, Campo::Punitario, Campo::Precio,
    Campo::Calificador1, Campo::Calificador2, Campo::Calificador3, Campo::Calificador4, Campo::Calificador5,
    Campo::TipoArticulo, Campo::Puntos, Campo::IvaArticulo, Campo::FechaHora, Campo::Cocina, Campo::Grupo,
};
// Holds the same fields as kOrdenMesa in another sequence, so with several bad values the errors
// are logged in a different order.
constexpr Campo kOrdenParking[] = {
    Campo::Nlinea, Campo::Cantidad, Campo::Codigo, Campo::Operador, Campo::Descripcion,
    Campo::DescripcionTactil, Campo::CodigoFamilia, Campo::Lugarpreparacion, Campo::Punitario, Campo::Precio,
    Campo::Calificador1, Campo::Calificador2, Campo::Calificador3, Campo::Calificador4, Campo::Calificador5,
    Campo::TipoArticulo, Campo::IvaArticulo, Campo::Cocina, Campo::FechaHora, Campo::Grupo, Campo::Puntos,
};

// Fills one field from the current row. Each case reads its columns from `rs` and not from fields
// already filled, so the order does not change the values and a failed field does not spoil the
// next.
void cargaCampo(App &app, Cargador cargador, Campo campo, const Recordset &rs, LineaTicket &l)
{
    const bool mesa = cargador == Cargador::Mesa;
    switch (campo) {
    case Campo::Nlinea: l.Nlinea = texto(rs, QStringLiteral("Nlinea")); break;
    case Campo::Cantidad: l.Cantidad = numeroCargarMesa(rs, QStringLiteral("Cantidad")); break;
    case Campo::Codigo: l.Codigo = texto(rs, QStringLiteral("Codigo")); break;
    case Campo::Descripcion: l.Descripcion = texto(rs, QStringLiteral("Descripcion")); break;
    case Campo::DescripcionTactil:
        // With ImprimeEntradas the text is looked up by article code; otherwise the line's own
        // description is copied. A null in the column used fails the step.
        l.DescripcionTactil = app.state<AjustesImpresion>().ImprimeEntradas
                                  ? DameDescripcionTactilArticulo(app, texto(rs, QStringLiteral("Codigo")))
                                  : texto(rs, QStringLiteral("Descripcion"));
        break;
    case Campo::Operador: l.Operador = texto(rs, QStringLiteral("Operador")); break;
    case Campo::CodigoFamilia: l.CodigoFamilia = texto(rs, QStringLiteral("CodigoFamilia")); break;
    // Opening a table turns a null or empty place into "0". After parking, a null is an error and
    // an empty text stays empty.
    case Campo::Lugarpreparacion: {
        const QVariant v = rs.value(QStringLiteral("Lugarpreparacion"));
        if (mesa)
            l.Lugarpreparacion = v.isNull() || v.toString().isEmpty() ? QStringLiteral("0") : v.toString();
        else
            l.Lugarpreparacion = texto(rs, QStringLiteral("Lugarpreparacion"));
        break;
    }
    case Campo::Punitario: l.Punitario = numeroCargarMesa(rs, QStringLiteral("Punitario")); break;
    case Campo::Precio: l.Precio = numeroCargarMesa(rs, QStringLiteral("Precio")); break;
    case Campo::Calificador1: l.Calificador1 = entero<short>(rs, QStringLiteral("Calificador1")); break;
    case Campo::Calificador2: l.Calificador2 = entero<short>(rs, QStringLiteral("Calificador2")); break;
    case Campo::Calificador3: l.Calificador3 = entero<short>(rs, QStringLiteral("Calificador3")); break;
    case Campo::Calificador4: l.Calificador4 = entero<short>(rs, QStringLiteral("Calificador4")); break;
    case Campo::Calificador5: l.Calificador5 = entero<short>(rs, QStringLiteral("Calificador5")); break;
    case Campo::TipoArticulo: l.TipoArticulo = texto(rs, QStringLiteral("TipoArticulo")); break;
    case Campo::Puntos: l.Puntos = entero<qint32>(rs, QStringLiteral("Puntos")); break;
    case Campo::IvaArticulo:
        // Only when opening a table does a null rate take the sale's default; after parking it is
        // an error and the field keeps its initial value.
        if (mesa && rs.isNull(QStringLiteral("IvaArticulo")))
            l.IvaArticulo = app.state<EstadoVenta>().IvaDefecto;
        else
            l.IvaArticulo = numeroCargarMesa(rs, QStringLiteral("IvaArticulo"));
        break;
    case Campo::FechaHora: l.FechaHora = fechaHora(app, rs); break;
    case Campo::Cocina: l.Cocina = rs.yes(QStringLiteral("COCINA")); break;
    case Campo::Grupo:
        l.Grupo = rs.isNull(QStringLiteral("Grupo")) ? QStringLiteral("0") : rs.text(QStringLiteral("Grupo"));
        break;
    }
}

// ---------------------------------------------------------------- steps

void leeEstadoImpreso(App &app, const QString &mesa)
{
    auto &venta = app.state<EstadoVenta>();
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("Impreso");
    // A table whose state cannot be read is taken as not printed rather
    // than keeping the previous table's ticket number.
    venta.PonEstadoImpreso(false, {});
    // The previous table's VAT is dropped before the query, so a failed read cannot leave it
    // applied to this table.
    venta.QuitaIvaMesa();
    pasoCargarMesa(app, Cargador::Mesa, [&] {
        // A repeat after a reconnection may find the command still open from the first try, so it
        // is closed before running again.
        if (de.rs(comando).isOpen())
            de.rs(comando).close();
        de.run(comando, {mesa});
        const Recordset &rs = de.rs(comando);
        if (rs.isEmpty())
            throw DbError(ErrorKind::Other, QStringLiteral("No existe la mesa %1 o su lugar").arg(mesa));
        // Comes before the test of Impreso, so that a table not yet printed gets its VAT noted
        // too.
        AnotaIvaMesa(app, mesa, rs);
        if (!rs.yes(QStringLiteral("Impreso")))
            return;
        const QString norden = rs.text(QStringLiteral("Norden"));
        // An order such as "T-57" loses its first two characters and leaves "57" as the ticket
        // number. Any other order marks the table as printed with an empty number.
        venta.PonEstadoImpreso(true, norden.size() > 1 && norden.startsWith(u'T') ? norden.mid(2) : QString());
    });
    // Reached after a reported failure as well, since the step answers false instead of throwing.
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
}

// The number a caption shows ("12,50", "12,50 €"); 0 when it shows none.
double importeMostrado(const QString &caption)
{
    // Takes the leading run of digits, commas and points, with a minus allowed only in first
    // place: "-12,50 €" keeps "-12,50". A caption that starts with a currency sign yields an empty
    // run.
    const QString t = caption.trimmed();
    qsizetype fin = 0;
    while (fin < t.size() && (t[fin].isDigit() || t[fin] == u',' || t[fin] == u'.' || (fin == 0 && t[fin] == u'-')))
        ++fin;
    return fmt::parseNumber(t.left(fin)).value_or(0.0);
}

void cargaLineas(App &app, Cargador cargador, const QString &mesa)
{
    auto &venta = app.state<EstadoVenta>();
    Recordset rs;
    const bool leidas = pasoCargarMesa(app, cargador, [&] { rs = DameLineasMesa(app, mesa); });
    // When the read failed, `rs` is not asked for its count and no line is loaded.
    const int filas = leidas ? rs.recordCount() : 0;

    // Lines count from 1 and entry 0 stays unused: three rows make four entries, and row 0 goes to
    // lineas[1].
    QList<LineaTicket> lineas(filas + 1);
    const std::span<const Campo> orden =
        cargador == Cargador::Mesa ? std::span<const Campo>(kOrdenMesa) : std::span<const Campo>(kOrdenParking);
    for (int i = 1; i <= filas; ++i) {
        rs.setPosition(i - 1);
        // Each field is a step of its own, so a failing one keeps its initial value while the rest
        // of the line is still filled. After a reconnection only that field is read again.
        for (const Campo campo : orden)
            pasoCargarMesa(app, cargador, [&] { cargaCampo(app, cargador, campo, rs, lineas[i]); });
    }
    // Called after a failed read too, then with entry 0 alone.
    venta.CargaLineas(std::move(lineas));

    // Only a successful read without rows presses the operator button; `leidas` keeps a failed
    // read from passing for an empty table.
    if (cargador == Cargador::Parking && leidas && filas == 0 && !app.state<AjustesPantallaVentas>().OperadorGrafico)
        CmdOperador_click(app);

    const auto &totales = app.state<TotalesPantallaVentas>();
    // A zero, negative or unreadable total sends nothing to the display, nor does any total while
    // FpbTotalVisible is set.
    if (importeMostrado(totales.LblTotal) > 0 && !totales.FpbTotalVisible) {
        if (cargador == Cargador::Mesa)
            ImprimeVisorTotales(app, totales.LblTotal, QString());
        else
            ImprimeMensajeTotales(app, QString(), totales.LblTotal, QString());
    }
}

} // namespace

void CargarMesa(App &app, const QString &mesa)
{
    // The printed state and the table's VAT are settled before any line is read.
    leeEstadoImpreso(app, mesa);
    cargaLineas(app, Cargador::Mesa, mesa);
}

// Leaves the printed state and the VAT note as they are, since it skips leeEstadoImpreso.
void cargarMesadespuesParking(App &app, const QString &mesa) { cargaLineas(app, Cargador::Parking, mesa); }

} // namespace tpv
