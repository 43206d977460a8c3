/*
 * Opens a table on the sales screen. The table is read together with its service place, the sale
 * and screen states are filled from that row, and the tariff is shown. A table already open is
 * left unchanged in DefMesas; a closed one is then marked open with the current date, hour and
 * operator. The states are filled before the mark, because the UPDATE takes its table number from
 * MesaActual.
 */
#include "orders/abrir_mesa.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "platform/command_catalog.h"
#include "platform/db_error.h"
#include "sales/estado_pantalla_ventas.h"
#include "sales/estado_venta.h"
#include "sales/tarifa_dia.h"
#include "startup/parametros_globales.h"

namespace tpv {

namespace {

const db::CommandDef kComandosAbrirMesa[] = {
    {"MesaParaAbrir", 1,
     "SELECT DefMesas.nMesa, DefMesas.Descripcion, DefMesas.Lugar, DefMesas.MesaAbierta, DefMesas.Hora, "
     "LugaresServicios.Tarifa, LugaresServicios.TarifaNocturna, LugaresServicios.TarifaFinSemana, "
     "LugaresServicios.TarifaFestivo FROM DefMesas, LugaresServicios "
     "WHERE DefMesas.Lugar = LugaresServicios.Codigo AND DefMesas.nMesa = ?",
     nullptr, true},
    {"MarcaMesaAbiertaAhora", 1,
     "UPDATE DefMesas SET MesaAbierta = ?, Fecha = ?, Hora = ?, Operador = ?, Avisado = ?, HoraFin = 'SinHora' "
     "WHERE nMesa = ? AND MesaAbierta = 0",
     nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosAbrirMesa);

// A tariff column as text, with "1" for Null, so a service place without a tariff set still yields
// a usable number.
QString numeroTarifa(const db::Recordset &rs, const char *columna)
{
    const QString columnaTexto = QString::fromLatin1(columna);
    return rs.isNull(columnaTexto) ? QStringLiteral("1") : QString::number(rs.integer(columnaTexto));
}

} // namespace

void AbrirMesa(App &app, const QString &mesa, bool sinPedirOperador)
{
    Q_UNUSED(sinPedirOperador);
    auto &de = app.state<DataEnvironment>();
    auto &venta = app.state<EstadoVenta>();
    auto &pantalla = app.state<EstadoPantallaVentas>();
    const auto &pg = app.state<ParametrosGlobales>();

    const QString comando = QStringLiteral("MesaParaAbrir");
    de.run(comando, {mesa});
    db::Recordset rs = de.rs(comando);
    // The row is read from the local copy taken just above, so the environment's own recordset can
    // be closed before the checks that may throw.
    de.rs(comando).close();
    if (rs.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("No existe la mesa %1 o su lugar").arg(mesa));
    rs.moveFirst();

    const bool abierta = rs.yes(QStringLiteral("MesaAbierta"));
    const QString hora = rs.text(QStringLiteral("Hora"));
    venta.MesaActual = rs.text(QStringLiteral("nMesa"));
    venta.LugarMesaActual = rs.text(QStringLiteral("Lugar"));
    pantalla.DefinicionMesaActual = rs.text(QStringLiteral("Descripcion"));

    pantalla.Tarifa = pg.MultiTarifa && pg.MultiTarifaPersistente ? QString::number(pantalla.TarifaSeleccionada)
                                                                  : numeroTarifa(rs, "Tarifa");
    pantalla.TarifaNocturna = numeroTarifa(rs, "TarifaNocturna");
    pantalla.TarifaFinsemana = numeroTarifa(rs, "TarifaFinSemana");
    pantalla.TarifaFestivo = numeroTarifa(rs, "TarifaFestivo");
    MuestraTarifa(app, pantalla.Tarifa);

    // An open table keeps its stored date, hour and operator. The hour is cut to hours and
    // minutes: "21:05:33" shows as "21:05".
    if (abierta) {
        pantalla.HoraAperturaMesa = hora.left(5);
        return;
    }
    const QDateTime ahora = app.clock().now();
    pantalla.HoraAperturaMesa = ahora.time().toString(QStringLiteral("HH:mm"));
    // Values are bound by position: open flag, date, hour, operator, Avisado, and last the table
    // for the WHERE. The hour stored is the same text the screen shows.
    de.run(QStringLiteral("MarcaMesaAbiertaAhora"),
           {true, ahora.date().toString(Qt::ISODate), pantalla.HoraAperturaMesa, venta.CodigoOperadorActual, false,
            venta.MesaActual});
}

} // namespace tpv
