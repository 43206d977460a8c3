/*
 * Builds rows for the Anulaciones table and inserts them. Two builders fill a FilaAnulacion, one
 * from a cancelled line and one for the till's own events; valoresFila then turns its texts into
 * typed values for a single named insert. That insert runs either through DataEnvironment or on a
 * connection the caller holds. Callers choose how a refusal reaches them: GuardaAnulacion shows it
 * and answers false, while GrabaAnulacionRetirada throws it on with a clearer message.
 */
#include "core/errores.h"
#include "core/anulaciones.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "platform/command_catalog.h"
#include "platform/connection.h"
#include "platform/db_error.h"
#include "platform/vb_format.h"
#include "state/ajustes_caja.h"
#include "core/venta_abierta.h"

namespace tpv {

namespace {

// The 13 columns and marks must keep the order of valoresFila, since values are bound by position.
// Both GrabaAnulacion overloads look the command up by this exact name, odd letter case included.
const db::CommandDef kComandosAnulaciones[] = {
    {"aÑADEaNULACION", 1,
     "INSERT INTO Anulaciones (Camarero, Cantidad, Descripcion, Fecha, Hora, Impreso, ImpresoLugar, LugarServicio, "
     "nMesa, Pvp, Z, Familia, Caja) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
     nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosAnulaciones);

// A number written by the till ("3,50", "3.5"); 0 for anything else.
double numero(const QString &texto) { return fmt::parseNumber(texto).value_or(0.0); }

// Reads a flag held as text: "-1" is a number other than 0 and gives true, "0" and blank give
// false, and " True " passes after trimming and lowering. A word such as "SI" is no number, counts
// as 0 and gives false.
bool siNo(const QString &texto)
{
    const QString t = texto.trimmed().toLower();
    if (t == u"true")
        return true;
    if (t == u"false" || t.isEmpty())
        return false;
    return numero(t) != 0;
}

} // namespace

namespace {

// The row's values in the order of the insert's marks.
QVariantList valoresFila(const FilaAnulacion &f)
{
    return {f.Camarero, numero(f.Cantidad), f.Descripcion, f.Fecha, f.Hora,
            siNo(f.Impreso), siNo(f.ImpresoLugar), f.LugarServicio, f.nMesa,
            numero(f.Pvp), qlonglong(numero(f.Z)), f.Familia, f.Caja};
}

} // namespace

void GrabaAnulacion(App &app, const FilaAnulacion &f)
{
    app.state<DataEnvironment>().run(QStringLiteral("aÑADEaNULACION"), valoresFila(f));
}

void GrabaAnulacion(App &app, db::Connection &c, const FilaAnulacion &f)
{
    // The text is chosen for the engine of `c` and run on that same connection, so the row is
    // committed or rolled back with the caller's transaction.
    const auto &insert = app.state<DataEnvironment>().commands().get(QStringLiteral("aÑADEaNULACION"));
    c.execute(insert.textFor(c.engine()), valoresFila(f));
}

QString TextoFalloAnulacion(const QString &motivo)
{
    return QStringLiteral("Fallo al guardar Anulaciones") + QChar(13) + motivo;
}

void GrabaAnulacionRetirada(App &app, const FilaAnulacion &fila)
{
    try {
        GrabaAnulacion(app, fila);
    } catch (const db::DbError &e) {
        // Kind, code and statement are carried over unchanged, so a caller that decides by them
        // behaves as with the database's own error; the message alone differs.
        throw db::DbError(e.kind(), TextoFalloAnulacion(e.message()), e.code(), e.sql());
    }
}

FilaAnulacion ComponeFilaAnulacion(App &app, const DatosLineaAnulada &linea, const QString &descripcion,
                                   const QString &lugar, bool impreso, bool enviado, const QString &pvp,
                                   const QString &familia)
{
    // The clock is read once for both fields; two readings around midnight could pair one day's
    // date with the other day's time.
    const QDateTime ahora = app.clock().now();
    FilaAnulacion fila;
    fila.Camarero = linea.CamareroActualNombre;
    fila.Cantidad = linea.Cantidad;
    fila.Descripcion = descripcion.left(75);
    fila.Fecha = ahora.date();
    fila.Hora = ahora.time();
    fila.Impreso = impreso ? QStringLiteral("-1") : QStringLiteral("0");
    fila.ImpresoLugar = enviado ? QStringLiteral("-1") : QStringLiteral("0");
    fila.LugarServicio = enviado ? lugar : QStringLiteral("NO");
    // The cut applies to the joined text, so a long place loses its end: "Mesa 12" and "Comedor
    // grande" make 25 characters and are stored as "Mesa 12 de Comedor g".
    fila.nMesa = (linea.AuxDefinicionMesaActual + QStringLiteral(" de ") + linea.AuxLugarServicio).left(20);
    fila.Pvp = pvp;
    fila.Z = QStringLiteral("0");
    fila.Familia = familia.left(20);
    fila.Caja = app.state<AjustesCaja>().CajaDefecto;
    return fila;
}

FilaAnulacion FilaAnulacionCaja(App &app, const QString &descripcion, bool impreso, bool enviado)
{
    const QDateTime ahora = app.clock().now();
    FilaAnulacion f;
    f.Camarero = app.state<EstadoVenta>().NombreOperadorActual;
    f.Cantidad = QStringLiteral("1");
    // Unlike ComponeFilaAnulacion, the description is not shortened here, so the caller must keep
    // it within the column. Z is not set either and keeps the "0" of the struct.
    f.Descripcion = descripcion;
    f.Fecha = ahora.date();
    f.Hora = ahora.time();
    f.Impreso = impreso ? QStringLiteral("-1") : QStringLiteral("0");
    f.ImpresoLugar = enviado ? QStringLiteral("-1") : QStringLiteral("0");
    f.LugarServicio = QStringLiteral("000");
    f.nMesa = QStringLiteral(" ");
    f.Pvp = QStringLiteral("0");
    f.Familia = QStringLiteral("00");
    f.Caja = app.state<AjustesCaja>().CajaDefecto;
    return f;
}

bool GuardaAnulacion(App &app, const DatosLineaAnulada &linea, const QString &descripcion, const QString &lugar,
                     bool impreso, bool enviado, const QString &pvp, const QString &familia)
{
    const FilaAnulacion fila = ComponeFilaAnulacion(app, linea, descripcion, lugar, impreso, enviado, pvp, familia);
    // The place's column is declared with its 200 characters from the
    // start, so there is no narrower column to widen on a long place: a
    // place longer still is refused and told like any other failure.
    try {
        GrabaAnulacion(app, fila);
        return true;
    } catch (const db::DbError &e) {
        // The pointer is restored before the notice, so the operator does not read it under a wait
        // pointer. Exceptions other than DbError are not caught here and reach the caller.
        PonPunteroNormal();
        Aviso(app, TextoFalloAnulacion(TextoError(e)));
        return false;
    }
}

} // namespace tpv
