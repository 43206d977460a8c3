/*
 * Prepares the shop place 'X001' and, when the shop works with one table per operator, a table for
 * each operator. PreparaTablasTienda walks the operator list, derives each table number and makes
 * sure of both the line store and the DefMesas row. On the desktop database the line table is
 * created before the row; on the server the lines share one table, so just the row is added. Rows
 * that exist are left as they are.
 */
#include "core/mesas_tienda.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/lineas_mesa.h"
#include "core/operadores.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_pantalla_ventas.h"

#include <QDate>

namespace tpv {

namespace {

bool enServidor(App &app)
{
    return app.state<AjustesConexion>().EsSqlServer;
}

// The number an error is told by: the database's own code of the failure,
// a program error's number, 0 for anything else.
QString numeroDeError(const std::exception &e)
{
    // A database error without a code falls through to the checks below.
    if (const auto *d = dynamic_cast<const db::DbError *>(&e); d && !d->code().isEmpty())
        return d->code();
    if (const auto *p = dynamic_cast<const ErrorPrograma *>(&e))
        return QString::number(p->numero());
    return QStringLiteral("0");
}

} // namespace

void CreaLugarTienda(App &app)
{
    try {
        DataConnection &c = BasePrincipal(app);
        // Another till may add the place between this look-up and the insert; the insert then
        // fails on the key and the catch below absorbs it, with the place present.
        if (!c.execute(TPV_SQL("SELECT Codigo FROM LugaresServicios WHERE Codigo = 'X001'")).isEmpty())
            return;
        c.execute(TPV_SQL("INSERT INTO LugaresServicios (Caja, Codigo, ColorFondo, F1, F12, F8, FotoFondo, IvaIncluido, "
                          "Nombre, PedirComensales, PedirOperador, Responsable, Serie, Tarifa, TarifaFestivo, "
                          "TarifaFinSemana, TarifaNocturna) "
                          "VALUES ('1', 'X001', '0', 'T', 'T', 'T', 'SINFOTO', ?, 'TIENDA', ?, ?, 'NO', 'A', 1, 1, 1, 1)"),
                  {true, false, false});
    } catch (const std::exception &) {
        // a place that could not be added is simply missing
    }
}

void CreaMesaTienda(App &app, const QString &mesa)
{
    // The place goes first because the table's row refers to it in Lugar.
    CreaLugarTienda(app);
    try {
        DataConnection &c = BasePrincipal(app);
        if (!c.execute(TPV_SQL("SELECT nMesa FROM DefMesas WHERE nMesa = ?"), {mesa}).isEmpty())
            return;
        bool esNumero = false;
        // The conversion fails for text that is not a number or exceeds an int, and Codigo is then
        // stored as null: "1005" gives 1005, "10012345678" gives null.
        const int codigo = mesa.toInt(&esNumero);
        c.execute(TPV_SQL("INSERT INTO DefMesas (Comensales, Descripcion, Fecha, Foto, Impreso, Lugar, MesaAbierta, nMesa, "
                          "Norden, Operador, PosX, PosY, Ancho, Largo, Visible, Prepago, Codigo) "
                          "VALUES (0, 'TIENDA', ?, 'SINFOTO', ?, 'X001', ?, ?, '0', '0', 0, 0, 900, 900, ?, '0', ?)"),
                  {QDate(2001, 1, 1), false, false, mesa, true, esNumero ? QVariant(codigo) : QVariant()});
    } catch (const std::exception &) {
        // a table that could not be added is simply missing
    }
}

bool ExisteTablaLineasMesa(App &app, const QString &mesa)
{
    if (enServidor(app))
        return true;
    try {
        // The rows are not used; what counts is whether the query throws. Any failure reads as a
        // missing table, including a table number refused for holding something other than digits.
        SesionPrincipal(app).query(TPV_SQL_ESCRITORIO_PLANTILLA("SELECT * FROM %1", "\"1\"").arg(NombreTablaLineasMesa(mesa)));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void CreaTablaLineasMesa(App &app, const QString &mesa)
{
    if (enServidor(app))
        return;
    try {
        SesionPrincipal(app).execute(SqlCreaTablaLineasMesa(mesa));
        // Noted after the creation has succeeded, so AseguraTablaLineasMesa need not repeat it in
        // this run, while a failed one can still be tried again.
        app.state<TablasLineasMesa>().Aseguradas.insert(mesa);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Error al crear la tabla de la mesa ") + mesa + u' ' + TextoErrorRegistro(e));
        CajaAdvertencia(app, QStringLiteral("Error al Crear la tabla"),
                        QStringLiteral("Error al crear la tabla") + QChar(13)
                            + QStringLiteral("Si hay algun puesto con la Aplicación Funcionando, Salga del programa y "
                                             "prueba a crear otra vez la mesa.")
                            + QStringLiteral("\r\n") + numeroDeError(e) + u' ' + TextoError(e));
        // Leaves before the DefMesas row is written, so a failed creation does not define a table
        // that has no line store.
        return;
    }
    CreaMesaTienda(app, mesa);
}

QString MesaOperadorTienda(const QString &operador)
{
    // Operator " 5 " gets table "1005". On the desktop database the code must be digits only, as
    // the number also names the line table.
    return QStringLiteral("100") + operador.trimmed();
}

void PreparaTablasTienda(App &app)
{
    if (!app.state<ParametrosPantallaVentas>().TiendaOperMesa)
        return;
    const auto lista = app.state<EstadoOperadores>().ListaOperadores;
    // Entry 0 is skipped, and an empty list does nothing.
    for (qsizetype i = 1; i < lista.size(); ++i) {
        if (lista.at(i).Codigo.isEmpty())
            continue;
        const QString mesa = MesaOperadorTienda(lista.at(i).Codigo);
        // The server always takes the second branch, since CreaTablaLineasMesa returns there
        // without adding the row.
        if (!ExisteTablaLineasMesa(app, mesa))
            CreaTablaLineasMesa(app, mesa);
        else
            CreaMesaTienda(app, mesa);
    }
}

} // namespace tpv
