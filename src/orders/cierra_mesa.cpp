#include "orders/cierra_mesa.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/lineas_mesa.h"
#include "core/marca_cocina_lineas.h"
#include "core/mensajes.h"
#include "core/prueba_automatica.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"
#include "platform/connection.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/ajustes_conexion.h"

namespace tpv {

namespace {

// True when the table still holds lines.
bool tieneLineas(App &app, db::Connection &c, const QString &mesa)
{
    if (app.state<AjustesConexion>().EsSqlServer)
        return !c.query(TPV_SQL_SERVIDOR("SELECT nlinea FROM mesas WHERE nmesa = ? LIMIT 1"), {mesa}).isEmpty();
    return !DameLineasMesa(app, mesa).isEmpty();
}

} // namespace

void CierraMesaEnTransaccion(App &app, const QString &mesa)
{
    const bool servidor = app.state<AjustesConexion>().EsSqlServer;
    db::Connection &c = BasePrincipal(app).session();
    db::Transaction t(c);
    if (servidor)
        c.execute(TPV_SQL("UPDATE DefMesas SET OperadorBloqueo = '', CantidadEnvioCocina = 0 WHERE nMesa = ?"), {mesa});
    else
        c.execute(TPV_SQL("UPDATE DefMesas SET CantidadEnvioCocina = 0 WHERE nMesa = ?"), {mesa});
    const db::Recordset rs = c.query(TPV_SQL("SELECT Reserva, MesaAbierta FROM DefMesas WHERE nMesa = ?"), {mesa});
    // A table with a seated reservation, or one that holds lines, stays as
    // it is: only its lock and kitchen counter were reset.
    if (rs.isEmpty() || !rs.text(QStringLiteral("Reserva")).isEmpty() || tieneLineas(app, c, mesa)) {
        t.commit();
        return;
    }
    if (rs.yes(QStringLiteral("MesaAbierta"))) {
        const QDateTime ahora = app.clock().now();
        c.execute(TPV_SQL("UPDATE DefMesas SET MesaAbierta = ?, Operador = ?, Fecha = ?, Hora = ?, Prepago = ? "
                          "WHERE nMesa = ?"),
                  {false, app.state<EstadoVenta>().CodigoOperadorActual, ahora.date(),
                   ahora.time().toString(QStringLiteral("HH:mm")), QStringLiteral("0"), mesa});
        if (app.state<ParametrosPantallaVentas>().ArticulosTemporal)
            c.execute(TPV_SQL("UPDATE DefMesas SET HoraFin = ?, Avisado = ? WHERE nMesa = ?"),
                      {QStringLiteral("SinHora"), false, mesa});
    }
    c.execute(TPV_SQL("UPDATE DefMesas SET NPedido = 0, Cliente = '0', Descuento = 0, Modificado = ?, "
                      "DesactivaIva = ?, ObservaParking = '' WHERE nMesa = ?"),
              {false, false, mesa});
    t.commit();
}

void CierraMesaCobradaEnTransaccion(App &app, const QString &mesa, const QString &operador)
{
    db::Connection &c = BasePrincipal(app).session();
    // A line left on the table (one another till added meanwhile) starts
    // again unprinted, as the table itself does. On the server the reset
    // goes with the sale's next exchange instead of one of its own.
    if (app.state<AjustesConexion>().EsSqlServer)
        c.executeAhead(TPV_SQL_SERVIDOR("UPDATE mesas SET impreso = ? WHERE nmesa = ?"), {false, mesa});
    else
        MarcaImpresoLineas(app, mesa, false, QString());
    // The columns CierraMesaEnTransaccion leaves alone on a reserved table
    // or one that still holds lines. On the desktop database the till is
    // alone and has just emptied the table: only the reservation counts.
    if (app.state<AjustesConexion>().EsSqlServer) {
        // Whether the table still holds lines is looked up once, in a row
        // of its own (OFFSET 0 keeps the planner from copying the look-up
        // into each of the five columns it decides). The reservation is
        // compared as plain text: only an empty text equals ''. The flags
        // it clears are constants of the statement.
        c.executeAhead(TPV_SQL_SERVIDOR(
                      "UPDATE DefMesas SET Impreso = 0, Norden = '0', Comensales = 1, Operador = ?, MesaAbierta = 0, "
                      "ObservaParking = '', OperadorBloqueo = '', CantidadEnvioCocina = 0, "
                      "NPedido = CASE WHEN v.vacia AND COALESCE(CAST(Reserva AS TEXT), '') = '' THEN 0 ELSE NPedido END, "
                      "Cliente = CASE WHEN v.vacia AND COALESCE(CAST(Reserva AS TEXT), '') = '' THEN '0' ELSE Cliente END, "
                      "Descuento = CASE WHEN v.vacia AND COALESCE(CAST(Reserva AS TEXT), '') = '' THEN 0 ELSE Descuento END, "
                      "Modificado = CASE WHEN v.vacia AND COALESCE(CAST(Reserva AS TEXT), '') = '' THEN 0 ELSE Modificado END, "
                      "DesactivaIva = CASE WHEN v.vacia AND COALESCE(CAST(Reserva AS TEXT), '') = '' THEN 0 ELSE DesactivaIva END "
                      "FROM (SELECT NOT EXISTS (SELECT 1 FROM mesas WHERE nmesa = ?) AS vacia OFFSET 0) v "
                      "WHERE nMesa = ?"),
                  {operador, mesa, mesa});
        return;
    }
    c.execute(TPV_SQL("UPDATE DefMesas SET Impreso = ?, Norden = '0', Comensales = 1, Operador = ?, MesaAbierta = ?, "
                      "ObservaParking = '', CantidadEnvioCocina = 0, "
                      "NPedido = CASE WHEN COALESCE(Reserva, '') = '' THEN 0 ELSE NPedido END, "
                      "Cliente = CASE WHEN COALESCE(Reserva, '') = '' THEN '0' ELSE Cliente END, "
                      "Descuento = CASE WHEN COALESCE(Reserva, '') = '' THEN 0 ELSE Descuento END, "
                      "Modificado = CASE WHEN COALESCE(Reserva, '') = '' THEN ? ELSE Modificado END, "
                      "DesactivaIva = CASE WHEN COALESCE(Reserva, '') = '' THEN ? ELSE DesactivaIva END "
                      "WHERE nMesa = ?"),
              {false, operador, false, false, false, mesa});
}

namespace {

bool cierreConConexionPerdida(const std::exception &e)
{
    const auto *d = dynamic_cast<const db::DbError *>(&e);
    return d && d->kind() == db::ErrorKind::ConnectionLost;
}

} // namespace

void MarcaOrdenesImpresas(App &app, const QString &mesa)
{
    try {
        SesionPrincipal(app).execute(TPV_SQL("UPDATE ordenesimpresion SET impreso = ? WHERE nmesa = ?"), {true, mesa});
    } catch (const std::exception &) {
        // The central print server's queue is a courtesy: the closing goes on.
    }
}

void CierraMesa(App &app, const QString &mesa)
{
    app.state<EstadoVenta>().PonHoraPreparacionPedido({});
    // A lost connection is reopened and the whole closing run again; a
    // reconnection that keeps failing gives up after a few rounds.
    for (int intento = 0;; ++intento) {
        try {
            CierraMesaEnTransaccion(app, mesa);
            MarcaOrdenesImpresas(app, mesa);
            break;
        } catch (const std::exception &e) {
            ParaPruebaAutomatica(app);
            if (cierreConConexionPerdida(e) && intento < 5) {
                IntentaPaso(app, QStringLiteral("cierra mesa"), [&] { ReconectaBaseDatos(app); });
                continue;
            }
            EscribeLog(app, QStringLiteral("cierra mesa") + TextoErrorRegistro(e));
            break;
        }
    }
    app.state<EstadoPantallaVentas>().ModificadaTrasPreticket = false;
}

} // namespace tpv
