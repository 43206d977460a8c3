/*
 * Posts a sale to the hotel database as a room charge and later cancels such a charge with a
 * negative row. The hotel kind in the charge settings picks the layout: kind 0 gets one
 * invoice-detail row, other kinds get a row in CARGOS and the same row in CargosHisto. That second
 * row is what the annulment reads back, so the document number alone is enough to reverse a
 * charge.
 */
#include "sales/cargo_habitacion.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/puntero_raton.h"
#include "customers/base_hotel.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"
#include "platform/vb_format.h"
#include "state/ajustes_conexion.h"
#include "core/venta_abierta.h"
#include "state/parametros_cobro.h"

#include <QDateTime>

namespace tpv {

namespace {

// A blank or unreadable setting counts as 0, which selects the invoice-detail layout.
int tipoHotel(App &app) { return int(fmt::parseNumber(app.state<ParametrosCobro>().HotelTipo).value_or(0)); }

QString ahoraHotel(App &app) { return app.clock().now().toString(QStringLiteral("dd/MM/yyyy HH:mm")); }

// %1 takes the table name; the seven values are bound in column order. Sharing one text keeps the
// rows of CARGOS and CargosHisto alike.
const QString kInsertaCargo = QStringLiteral(
    "INSERT INTO %1 (DOCUMENTO, FECHA, NUMHAB, DEPARTAMENTO, BASEIMPONIBE, TIVA, POSICION) VALUES (?, ?, ?, ?, ?, ?, ?)");

} // namespace

void GrabaCargoHabitacion(App &app, const CargoHotel &cargo, const QString &documento)
{
    PunteroEsperaMientras espera;
    // Leaves before the hotel database is opened, so a sale without a room needs no connection to
    // it.
    if (cargo.HabitacionHotel.trimmed().isEmpty())
        return;
    const int tipo = tipoHotel(app);
    // Logged before the connection is opened, so an attempt that then throws still leaves a trace.
    EscribeLog(app, QStringLiteral("Cargo a la habitacion ") + cargo.HabitacionHotel + u' ' + documento);
    BaseHotelAbierta hotel(app);
    db::Connection &c = hotel.sesion();
    // Held as a percentage: a rate of 10 goes into the invoice detail as 0.1 but into TIVA as 10.
    const double iva = app.state<EstadoVenta>().IvaDefecto;
    if (tipo == 0) {
        // One invoice-detail row of the guest's stay.
        c.execute(QStringLiteral("INSERT INTO \"DETALLE DE FACTURAS\" (BASE, CANTIDAD, CARGO, CODDTO, CODIVAF, DES, DIAS, "
                                 "DTO, facturado, FECHASERVICIO, grupo, HABITACION, IMPDTO, IMPORTE, IVA, MARCA, MARPAX, "
                                 "NUMERO, NUMEROFAC, NUMEROFACPRO, PRECIO, \"TIPO-SERV\", VAGENCIA, VTITULAR) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {DeCentimos(cargo.BaseHotel), cargo.CantidadHotel, cargo.DniClienteHotel, QStringLiteral("0"), QStringLiteral("001"),
                   cargo.DepartamentoHotel, QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                   app.clock().now().toString(QStringLiteral("dd/MM/yy")), cargo.GrupoHotel, cargo.HabitacionHotel,
                   QStringLiteral("0"), DeCentimos(cargo.ImporteHotel), iva / 100, QStringLiteral("F"), QStringLiteral("0"),
                   cargo.NumeroEntradaHotel, QStringLiteral("0"), QStringLiteral("0"), DeCentimos(cargo.BaseHotel),
                   cargo.TipoServicioHotel, QStringLiteral("0"),
                   // The holder flag as the main database writes true.
                   EsServidorSql(app) ? QStringLiteral("1") : QStringLiteral("-1")});
        return;
    }
    // The history table, made from the charges table the first time.
    if (tipo == 1 && !c.tableExists(QStringLiteral("CargosHisto")))
        c.execute(QStringLiteral("CREATE TABLE CargosHisto AS SELECT * FROM CARGOS"));
    // One list serves both inserts, so the two rows carry the same time to the minute and the same
    // amounts. The room is written as a whole number: " 101 " goes in as 101.
    const QVariantList valores{documento,
                               ahoraHotel(app),
                               cargo.HabitacionHotel.trimmed().toLongLong(),
                               cargo.DepartamentoHotel,
                               DeCentimos(cargo.BaseHotel),
                               iva,
                               cargo.PosicionHotel.toLongLong()};
    // Both rows or neither.
    db::Transaction tx(c);
    c.execute(kInsertaCargo.arg(QStringLiteral("CARGOS")), valores);
    c.execute(kInsertaCargo.arg(QStringLiteral("CargosHisto")), valores);
    tx.commit();
}

void ExisteAnulacionHotel(App &app, const QString &documento)
{
    if (tipoHotel(app) != 1)
        return;
    BaseHotelAbierta hotel(app);
    db::Connection &c = hotel.sesion();
    db::Recordset rs = c.query(QStringLiteral("SELECT NUMHAB, DEPARTAMENTO, BASEIMPONIBE, TIVA, POSICION FROM CargosHisto "
                                              "WHERE DOCUMENTO = ?"),
                               {documento});
    if (rs.isEmpty())
        return;
    rs.moveFirst();
    // Only the date is new; a base of 12.50 goes back as -12.50. CargosHisto is left unchanged, so
    // a second call for the same document would post the negative again: call it once per
    // annulment.
    c.execute(kInsertaCargo.arg(QStringLiteral("CARGOS")),
              {documento, ahoraHotel(app), rs.value(QStringLiteral("NUMHAB")), rs.text(QStringLiteral("DEPARTAMENTO")),
               -rs.number(QStringLiteral("BASEIMPONIBE")), rs.number(QStringLiteral("TIVA")), rs.value(QStringLiteral("POSICION"))});
}

} // namespace tpv
