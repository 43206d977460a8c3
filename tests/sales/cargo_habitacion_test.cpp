// A sale charged to a hotel room, on both engines for the till's own
// database and against a throwaway hotel database file: the payment
// screen's hotel key and the room screen find the guest, the sale is stored
// as a delivery note owed by the room, and the charge goes to the hotel's
// CARGOS and CargosHisto; without a hotel link the key says so.
#include "sales/cargo_habitacion.h"

#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "customers/frm_hotel.h"
#include "customers/frm_hotel2.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_cobro_parcial.h"
#include "platform/connection.h"
#include "platform/schema.h"
#include "platform/vb_format.h"
#include "printing/esc_pos.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "core/venta_abierta.h"
#include "state/parametros_cobro.h"
#include "state/parametros_documentos.h"
#include "state/totales_pantalla_ventas.h"
#include "support/caja_certificada.h"
#include "support/till_test.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class CargoHabitacionScreen : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadSaleStateWithoutTicket();
        auto &aj = t->state<AjustesConexion>();
        aj.ClaveBasesDatos.clear();
        aj.ConHotel = true;
        aj.RutaHotel = t.folder().file(QStringLiteral("hotel/"));
        aj.NombreBaseHotel = QStringLiteral("HOTEL.DB");
        t->state<ParametrosCobro>().HotelTipo = QStringLiteral("1");
        t->state<ParametrosCobro>().HotelTraspaso[1].Codigo = QStringLiteral("RES");
        creaHotel();
        screen = openSalesScreen();
        mesa = t->state<EstadoVenta>().MesaActual;
    }

    void creaHotel()
    {
        QDir().mkpath(t.folder().file(QStringLiteral("hotel")));
        hotel = db::openConnection(QStringLiteral("Provider=SQLite;Data Source=%1;Create=True")
                                       .arg(t.folder().file(QStringLiteral("hotel/HOTEL.DB"))));
        QFile f(QStringLiteral(":/schema/hotel/hotel_cargos.tablas"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        for (const db::SchemaTable &tabla : db::parseSchema(QString::fromUtf8(f.readAll()), QStringLiteral("hotel_cargos.tablas")))
            hotel->execute(db::createTableSql(tabla, db::Engine::SQLite));
        hotel->execute(QStringLiteral("INSERT INTO habitaciones (numhab, ocupada, nombre1, nombre2, nombre3) VALUES "
                                      "(101, -1, 'Ana Ruiz', 'Luis Gil', ''), (102, 0, 'Eva', '', ''), "
                                      "(103, -1, 'Uno', '', ''), (103, -1, 'Dos', '', ''), (104, -1, 'Sol', '', '')"));
    }

    // The pay key, the hotel key and the room screen answered by `sala`.
    void alHotel(std::function<void(FrmHotel2 &)> sala)
    {
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [this, sala](QDialog &c) {
            auto &cobrar = static_cast<FrmCobrar &>(c);
            EXPECT_TRUE(cobrar.CmdHotel->isVisible());
            t.dialogs().expect(QStringLiteral("FrmHotel2"), [sala](QDialog &h) {
                auto &hotel = static_cast<FrmHotel2 &>(h);
                ASSERT_FALSE(ui::FrmDibujosMesas::ImageList48(45).isNull());
                EXPECT_EQ(hotel.CmdCobrar->picture().toImage(), ui::FrmDibujosMesas::ImageList48(45).toImage());
                sala(hotel);
            });
            cobrar.CmdHotel->click();
            if (cobrar.isVisible())
                cobrar.cmdSalir->click();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
    }

    // The partial payment key with the first line picked; on the payment
    // screen `antes`, then the hotel key and room 101.
    void parcialAlHotel(std::function<void(FrmCobrar &)> antes = {})
    {
        t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [this, antes](QDialog &d) {
            auto &p = static_cast<FrmCobroParcial &>(d);
            p.MarcaLineaParcial(1);
            t.dialogs().expect(QStringLiteral("FrmCobrar"), [this, antes](QDialog &c) {
                auto &cobrar = static_cast<FrmCobrar &>(c);
                if (antes)
                    antes(cobrar);
                t.dialogs().expect(QStringLiteral("FrmHotel2"), [](QDialog &h) {
                    auto &hotel = static_cast<FrmHotel2 &>(h);
                    teclea(hotel, QStringLiteral("101"));
                    hotel.CmdCobrar->click();
                });
                cobrar.CmdHotel->click();
            });
            p.Command1->click();
        });
        screen->CmdParcial->click();
        t.dialogs().verifyAllShown();
    }

    static void teclea(FrmHotel2 &h, const QString &habitacion)
    {
        for (const QChar c : habitacion)
            h.Numeros[size_t(c.digitValue())]->click();
        h.Aceptarr[0]->click();
    }

    QStringList cargos(const QString &tabla)
    {
        QStringList filas;
        db::Recordset rs = hotel->query(
            QStringLiteral("SELECT DOCUMENTO, NUMHAB, DEPARTAMENTO, BASEIMPONIBE, POSICION FROM %1 ORDER BY rowid").arg(tabla));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            filas << QStringList{rs.text(QStringLiteral("DOCUMENTO")), rs.text(QStringLiteral("NUMHAB")),
                                 rs.text(QStringLiteral("DEPARTAMENTO")),
                                 FormateaCentimos(ACentimos(rs.number(QStringLiteral("BASEIMPONIBE")))),
                                 rs.text(QStringLiteral("POSICION"))}
                         .join(u' ');
        return filas;
    }

    db::Connection &sesion() { return t->state<DataEnvironment>().Connection1().session(); }

    std::unique_ptr<db::Connection> hotel;
    std::unique_ptr<FrmVentasTactilSuper> screen;
    QString mesa;
};

TEST_P(CargoHabitacionScreen, TheSaleBecomesANoteChargedToTheGuestsRoom)
{
    screen->panelArticulos->BtArticulo[0]->click();
    screen->panelArticulos->BtArticulo[1]->click();
    const Centimos total = ACentimos(screen->LblTotal->text());
    const double iva = t->state<EstadoVenta>().IvaDefecto;
    alHotel([&](FrmHotel2 &h) {
        EXPECT_EQ(ACentimos(h.Label1->text()), total);
        EXPECT_EQ(h.Combo1->count(), 1);
        EXPECT_FALSE(h.CmdCobrar->isVisible());
        teclea(h, QStringLiteral("101"));
        ASSERT_TRUE(h.CmdCobrar->isVisible()) << h.Label6->text().toStdString();
        ASSERT_EQ(h.Combo2->count(), 2);
        EXPECT_EQ(h.Label8->text(), QStringLiteral("Seleccionar Cliente"));
        h.Combo2->setCurrentIndex(1);
        h.CmdCobrar->click();
    });
    db::Recordset rs = sesion().query(QStringLiteral("SELECT Documento, Tipo, FormaPago, Importe, Devido FROM VentasSinZeta"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Documento")), QStringLiteral("AA0000000000001"));
    EXPECT_EQ(rs.text(QStringLiteral("FormaPago")), QStringLiteral("CRE"));
    EXPECT_EQ(ACentimos(rs.number(QStringLiteral("Importe"))), total);
    EXPECT_EQ(ACentimos(rs.number(QStringLiteral("Devido"))), total);
    EXPECT_TRUE(DameLineasMesa(t.app(), mesa).isEmpty());
    const QString base = FormateaCentimos(ACentimos(RedondeaDosDecimales(DeCentimos(total) / (1 + iva / 100))));
    const QStringList esperado{QStringLiteral("AA1 101 RES ") + base + QStringLiteral(" 2")};
    EXPECT_EQ(cargos(QStringLiteral("CARGOS")), esperado);
    EXPECT_EQ(cargos(QStringLiteral("CargosHisto")), esperado);

    // The annulment of that note writes its negative charge.
    ExisteAnulacionHotel(t.app(), QStringLiteral("AA1"));
    EXPECT_EQ(cargos(QStringLiteral("CARGOS")).value(1), QStringLiteral("AA1 101 RES -") + base + QStringLiteral(" 2"));
    EXPECT_EQ(cargos(QStringLiteral("CargosHisto")).size(), 1);
    // The charge and its negative are numbers, whatever the decimal
    // separator of the till: the hotel program adds them up.
    db::Recordset tipos =
        hotel->query(QStringLiteral("SELECT typeof(BASEIMPONIBE) AS t, BASEIMPONIBE FROM CARGOS ORDER BY rowid"));
    ASSERT_EQ(tipos.recordCount(), 2);
    tipos.moveFirst();
    EXPECT_EQ(tipos.text(QStringLiteral("t")), QStringLiteral("real"));
    const double cargada = tipos.number(QStringLiteral("BASEIMPONIBE"));
    tipos.moveNext();
    EXPECT_EQ(tipos.text(QStringLiteral("t")), QStringLiteral("real"));
    EXPECT_EQ(tipos.number(QStringLiteral("BASEIMPONIBE")), -cargada);
    ExisteAnulacionHotel(t.app(), QStringLiteral("AA99"));
    EXPECT_EQ(cargos(QStringLiteral("CARGOS")).size(), 2);
}

// The room charge prints the receipt the guest signs whatever the print
// toggle of the payment screen says; on a port printer without the drawer.
TEST_P(CargoHabitacionScreen, TheRoomChargeReceiptPrintsWithPrintingSwitchedOff)
{
    const QString puerto = test::ImpresoraTicketEnCom1(t);
    ASSERT_FALSE(puerto.isEmpty());
    t->state<AjustesImpresion>().ImprimeLogo = true;
    screen->panelArticulos->BtArticulo[0]->click();
    const QString total = screen->LblTotal->text();
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [this](QDialog &c) {
        auto &cobrar = static_cast<FrmCobrar &>(c);
        cobrar.CmdImprimir->click();
        ASSERT_EQ(cobrar.CmdImprimir->caption(), QStringLiteral("Imprimir - NO"));
        t.dialogs().expect(QStringLiteral("FrmHotel2"), [](QDialog &h) {
            auto &hotel = static_cast<FrmHotel2 &>(h);
            teclea(hotel, QStringLiteral("101"));
            hotel.Combo2->setCurrentIndex(1);
            hotel.CmdCobrar->click();
        });
        cobrar.CmdHotel->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    ASSERT_EQ(sesion().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).recordCount(), 1);
    QFile f(puerto);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray impreso = f.readAll();
    EXPECT_TRUE(impreso.contains("Habitacion: 101")) << impreso.toStdString();
    // The delivery note's stored logo heads the receipt.
    const QByteArray logo = escpos::Builder().storedLogo(t->state<AjustesImpresion>().LogoAlbaran).data();
    EXPECT_TRUE(impreso.contains(logo) && impreso.indexOf(logo) < impreso.indexOf("____"))
        << impreso.left(16).toHex(' ').toStdString();
    EXPECT_FALSE(impreso.contains("\x1bp"));  // no drawer pulse
    // The last sale, told without change or place.
    EXPECT_EQ(screen->LblUltimaVenta->text(), QStringLiteral("Ult.") + total + QStringLiteral(" €"));
}

// On a printer known by name the note charged to the room prints once,
// whatever the copy count of the other documents, and the drawer opens.
TEST_P(CargoHabitacionScreen, TheNoteChargedToARoomPrintsOnceOnANamedPrinter)
{
    const QString raw = t.folder().file(QStringLiteral("TICKET_ALBARAN.prn"));
    t.folder().write(QStringLiteral("TICKET_ALBARAN.prn"), "");
    t->state<AjustesImpresoras>().ImpresoraAlbaranes = raw;
    t->state<AjustesImpresion>().NFacturasEmitir = 3;
    screen->panelArticulos->BtArticulo[0]->click();
    alHotel([&](FrmHotel2 &h) {
        teclea(h, QStringLiteral("101"));
        h.Combo2->setCurrentIndex(1);
        h.CmdCobrar->click();
    });
    ASSERT_EQ(sesion().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).recordCount(), 1);
    QFile f(raw);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.count(escpos::jobStart()), 1) << bytes.toStdString();
    EXPECT_EQ(bytes.count("Albaran: A/1"), 1) << bytes.toStdString();
}

// Rooms not occupied or occupied twice cannot be charged; a lookup more
// than a minute old is checked again; nothing is stored until accepted.
TEST_P(CargoHabitacionScreen, OnlyARoomOccupiedOnceCanBeCharged)
{
    screen->panelArticulos->BtArticulo[0]->click();
    alHotel([&](FrmHotel2 &h) {
        struct Caso {
            const char *habitacion;
            const char *texto;
        };
        for (const Caso c : {Caso{"102", "No Existe reserva o ya han salido del Hotel"},
                             Caso{"999", "No Existe reserva o ya han salido del Hotel"},
                             Caso{"103", "Hay multiples reservas para esta habitacion y fecha. Consulte con recepción"}}) {
            h.Text1->clear();
            teclea(h, QString::fromLatin1(c.habitacion));
            EXPECT_EQ(h.Label6->text(), QString::fromUtf8(c.texto)) << c.habitacion;
            EXPECT_FALSE(h.CmdCobrar->isVisible());
        }
        h.Text1->clear();
        teclea(h, QStringLiteral("10"));
        h.Aceptarr[1]->click();
        EXPECT_EQ(h.Text1->text(), QStringLiteral("1"));
        h.Text1->setText(QStringLiteral("101"));
        h.Aceptarr[0]->click();
        ASSERT_TRUE(h.CmdCobrar->isVisible());
        // The guests leave; a minute later the charge is refused.
        hotel->execute(QStringLiteral("UPDATE habitaciones SET ocupada = 0 WHERE numhab = 101"));
        t->clock().advance(61 * 1000);
        h.CmdCobrar->click();
        EXPECT_TRUE(h.isVisible());
        EXPECT_FALSE(h.CmdCobrar->isVisible());
        EXPECT_EQ(h.Label6->text(), QStringLiteral("No Existe reserva o ya han salido del Hotel"));
        h.cmdSalir->click();
    });
    EXPECT_EQ(sesion().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).recordCount(), 0);
    EXPECT_TRUE(cargos(QStringLiteral("CARGOS")).isEmpty());
}

// The check of a lookup a minute old is of the room charged, not of what the
// room box holds since: a vacated room is not charged behind another's back.
TEST_P(CargoHabitacionScreen, AStaleLookupChecksTheRoomItCharges)
{
    screen->panelArticulos->BtArticulo[0]->click();
    alHotel([&](FrmHotel2 &h) {
        teclea(h, QStringLiteral("101"));
        ASSERT_TRUE(h.CmdCobrar->isVisible());
        h.Text1->setText(QStringLiteral("104"));
        hotel->execute(QStringLiteral("UPDATE habitaciones SET ocupada = 0 WHERE numhab = 101"));
        t->clock().advance(61 * 1000);
        h.CmdCobrar->click();
        EXPECT_TRUE(h.isVisible()) << "room 101 was vacated: nothing is accepted";
        // The lookup ran again on the room now typed, which shows its guest.
        EXPECT_EQ(h.Combo2->currentText(), QStringLiteral("Sol"));
        h.cmdSalir->click();
    });
    EXPECT_EQ(sesion().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).recordCount(), 0);
    EXPECT_TRUE(cargos(QStringLiteral("CARGOS")).isEmpty());
}

// A partial payment charged to the room: the picked line becomes the note,
// the rest stays on the table, and no total follows it: the total button
// stays hidden and the last sale's label as it was.
TEST_P(CargoHabitacionScreen, APartialPaymentGoesToTheRoomAndTheRestStays)
{
    screen->panelArticulos->BtArticulo[0]->click();
    screen->panelArticulos->BtArticulo[1]->click();
    const QString ultima = screen->LblUltimaVenta->text();
    parcialAlHotel();
    EXPECT_FALSE(t->state<TotalesPantallaVentas>().FpbTotalVisible);
    EXPECT_FALSE(screen->FpbTotal->isVisible());
    EXPECT_EQ(screen->LblUltimaVenta->text(), ultima);
    db::Recordset rs = sesion().query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Documento")), QStringLiteral("AA0000000000001"));
    EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 1);
    ASSERT_EQ(cargos(QStringLiteral("CARGOS")).size(), 1);
    EXPECT_TRUE(cargos(QStringLiteral("CARGOS")).first().startsWith(QStringLiteral("AA1 101 RES ")));
}

// A tip the operator took on the payment screen stays when the picked lines
// go to the room: it is in the tips jar under cash, naming the note.
TEST_P(CargoHabitacionScreen, APartialRoomChargeKeepsTheTipTaken)
{
    screen->panelArticulos->BtArticulo[0]->click();
    screen->panelArticulos->BtArticulo[1]->click();
    parcialAlHotel([this](FrmCobrar &cobrar) {
        cobrar.PonImporteEntregado(10000);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        cobrar.SonicClickUltra1->click();
    });
    db::Recordset nota = sesion().query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta"));
    ASSERT_EQ(nota.recordCount(), 1);
    const db::Recordset bote = sesion().query(QStringLiteral("SELECT Importe, FormaPago, Documento FROM bote"));
    ASSERT_EQ(bote.recordCount(), 1);
    EXPECT_EQ(ACentimos(bote.number(QStringLiteral("Importe"))), 10000 - ACentimos(nota.number(QStringLiteral("Importe"))));
    EXPECT_EQ(bote.text(QStringLiteral("FormaPago")), QStringLiteral("CON"));
    EXPECT_EQ(bote.text(QStringLiteral("Documento")), nota.text(QStringLiteral("Documento")));
    ASSERT_EQ(cargos(QStringLiteral("CARGOS")).size(), 1);
}

// The guest the room charge named does not stay on the rest of the table:
// the lines left are nobody's, on screen and in the table's row.
TEST_P(CargoHabitacionScreen, APartialRoomChargeLeavesTheRestWithoutTheGuest)
{
    screen->panelArticulos->BtArticulo[0]->click();
    screen->panelArticulos->BtArticulo[1]->click();
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("HH55"));
    sesion().execute(QStringLiteral("UPDATE DefMesas SET Cliente = 'HH55' WHERE nMesa = ?"), {mesa});
    parcialAlHotel();
    ASSERT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 1);
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("0"));
    EXPECT_EQ(sesion().query(QStringLiteral("SELECT Cliente FROM DefMesas WHERE nMesa = ?"), {mesa})
                  .text(QStringLiteral("Cliente")).trimmed(),
              QStringLiteral("0"));
}

// A hotel of kind 0: the stay that covers today is found, its guest and
// board shown, and the charge written as an invoice-detail row of the stay.
// A hotel of kind 0: its rooms 201 (stayed in today by Ana Ruiz, half
// board) and 202 (a stay already left), and three services of which the
// second has no description.
std::unique_ptr<db::Connection> creaHotelTipo0(test::TestApp &t)
{
    t->state<ParametrosCobro>().HotelTipo = QStringLiteral("0");
    auto &servicios = t->state<ParametrosCobro>().HotelTraspaso;
    servicios[1] = {QStringLiteral("RES"), QStringLiteral("Restaurante")};
    servicios[2] = {QStringLiteral("BAR"), QString()};
    servicios[3] = {QStringLiteral("CAF"), QStringLiteral("Cafetería")};
    t->state<AjustesConexion>().NombreBaseHotel = QStringLiteral("HOTEL0.DB");
    auto hotel0 = db::openConnection(QStringLiteral("Provider=SQLite;Data Source=%1;Create=True")
                                         .arg(t.folder().file(QStringLiteral("hotel/HOTEL0.DB"))));
    QFile f(QStringLiteral(":/schema/hotel/hotel_facturas.sql"));
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    hotel0->executeScript(QString::fromUtf8(f.readAll()));
    hotel0->executeScript(QStringLiteral(
        "INSERT INTO HABITACIONES (NUMERO) VALUES (201), (202);"
        "INSERT INTO \"ENTRADAS AL HOTEL\" (HABITACIONES, \"FECHA DE ENTRADA\", FECHA_SAL, \"NOMBRE-E\", APELLIDOS, "
        "\"DNI-E\", regimen, GRUPO, NUMERO, facag, facturado) VALUES "
        "(201, '2024-03-01', '2024-03-05', 'Ana', 'Ruiz', '12345678Z', 'MP', 'G1', '77', 0, 0), "
        "(201, '2024-02-01', '2024-02-05', 'Otro', 'Antes', '1', 'MP', '', '70', 0, 0), "
        "(202, '2024-03-04', '2024-03-09', 'Eva', 'Sanz', '2', 'AD', '', '78', -1, 0);"
        "INSERT INTO REGIMENES (regimen, DESCRIPCION) VALUES ('MP', 'Media pensión');"));
    return hotel0;
}

TEST_P(CargoHabitacionScreen, AHotelOfKindZeroGetsAnInvoiceDetailOfTheStay)
{
    const auto hotel0 = creaHotelTipo0(t);
    ASSERT_TRUE(hotel0);
    screen->panelArticulos->BtArticulo[0]->click();
    const Centimos total = ACentimos(screen->LblTotal->text());
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [this](QDialog &c) {
        auto &cobrar = static_cast<FrmCobrar &>(c);
        t.dialogs().expect(QStringLiteral("FrmHotel"), [](QDialog &d) {
            auto &h = static_cast<FrmHotel &>(d);
            EXPECT_EQ(h.CmdCobrar->picture().toImage(), ui::FrmDibujosMesas::ImageList48(45).toImage());
            ASSERT_EQ(h.Combo1->count(), 2);
            // The services' list drops down as it gets the focus.
            h.Combo1->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_TRUE(h.Combo1->view()->isVisible());
            h.Combo1->hidePopup();
            h.Combo1->setCurrentIndex(1);
            struct CasoHotel {
                const char *habitacion;
                const char *texto;
            };
            for (const CasoHotel c : {CasoHotel{"203", "No Existe la Habitacion 203 en el Hotel"},
                                      CasoHotel{"202", "La reserva ya ha salido del Hotel"}}) {
                h.Text1->setText(QString::fromLatin1(c.habitacion));
                h.Aceptarr[0]->click();
                EXPECT_EQ(h.Label6->text(), QString::fromUtf8(c.texto));
                EXPECT_FALSE(h.CmdCobrar->isVisible());
            }
            h.Text1->setText(QStringLiteral("201"));
            h.Aceptarr[0]->click();
            ASSERT_TRUE(h.CmdCobrar->isVisible()) << h.Label6->text().toStdString();
            EXPECT_EQ(h.Label4->text(), QStringLiteral("Ana Ruiz"));
            EXPECT_EQ(h.Label5->text(), QStringLiteral("01/03/2024 - 05/03/2024"));
            EXPECT_EQ(h.Label11->text(), QStringLiteral("Media pensión"));
            h.CmdCobrar->click();
        });
        cobrar.CmdHotel->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    db::Recordset rs = sesion().query(QStringLiteral("SELECT Documento, Cliente FROM VentasSinZeta"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Cliente")), QStringLiteral("HH201"));
    db::Recordset d = hotel0->query(QStringLiteral("SELECT * FROM \"DETALLE DE FACTURAS\""));
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.text(QStringLiteral("HABITACION")), QStringLiteral("201"));
    EXPECT_EQ(d.text(QStringLiteral("DES")), QStringLiteral("Cafetería"));
    EXPECT_EQ(d.text(QStringLiteral("TIPO-SERV")), QStringLiteral("CAF"));
    EXPECT_EQ(d.text(QStringLiteral("CARGO")), QStringLiteral("12345678Z"));
    EXPECT_EQ(d.text(QStringLiteral("NUMERO")), QStringLiteral("77"));
    EXPECT_EQ(d.text(QStringLiteral("VTITULAR")), EsServidorSql(t.app()) ? QStringLiteral("1") : QStringLiteral("-1"));
    EXPECT_EQ(ACentimos(d.number(QStringLiteral("IMPORTE"))), total);
}

// Kind 0 too: a lookup a minute old checks the room it charges, not what
// the room box holds since; a room no longer in the hotel is not charged.
// Neither a failed lookup nor leaving gives the sale the room's customer.
TEST_P(CargoHabitacionScreen, AStaleLookupOfKindZeroChecksTheRoomItCharges)
{
    const auto hotel0 = creaHotelTipo0(t);
    ASSERT_TRUE(hotel0);
    screen->panelArticulos->BtArticulo[0]->click();
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &c) {
        auto &cobrar = static_cast<FrmCobrar &>(c);
        const QString cliente = t->state<EstadoVenta>().ClienteActual;
        t.dialogs().expect(QStringLiteral("FrmHotel"), [&](QDialog &d) {
            auto &h = static_cast<FrmHotel &>(d);
            h.Text1->setText(QStringLiteral("201"));
            h.Aceptarr[0]->click();
            ASSERT_TRUE(h.CmdCobrar->isVisible()) << h.Label6->text().toStdString();
            h.Text1->setText(QStringLiteral("202"));
            hotel0->execute(QStringLiteral("DELETE FROM HABITACIONES WHERE NUMERO = 201"));
            t->clock().advance(61 * 1000);
            h.CmdCobrar->click();
            EXPECT_TRUE(h.isVisible()) << "room 201 left the hotel: nothing is accepted";
            // The lookup ran again on the room now typed.
            EXPECT_EQ(h.Label6->text(), QStringLiteral("La reserva ya ha salido del Hotel"));
            EXPECT_FALSE(h.CmdCobrar->isVisible());
            h.cmdSalir->click();
        });
        cobrar.CmdHotel->click();
        EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, cliente);
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(sesion().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).recordCount(), 0);
    EXPECT_EQ(hotel0->query(QStringLiteral("SELECT * FROM \"DETALLE DE FACTURAS\"")).recordCount(), 0);
}

TEST_P(CargoHabitacionScreen, WithoutAHotelLinkTheKeySaysSo)
{
    screen->panelArticulos->BtArticulo[0]->click();
    t->state<AjustesConexion>().RutaHotel.clear();
    t->state<AjustesConexion>().NombreBaseHotel.clear();
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [this](QDialog &c) {
        auto &cobrar = static_cast<FrmCobrar &>(c);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("No hay conexión con el hotel")));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
        });
        cobrar.CmdHotel->click();
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(sesion().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).recordCount(), 0);
}

// A table printed as a ticket cannot go to a room: the key says so, the
// screen stays open and the card box has the focus again.
TEST_P(CargoHabitacionScreen, ATablePrintedAsATicketIsRefusedAndTheCardBoxTakesTheFocus)
{
    screen->panelArticulos->BtArticulo[0]->click();
    sesion().execute(QStringLiteral("UPDATE DefMesas SET Norden = 'TA0000000000005', Impreso = ? WHERE nMesa = ?"), {true, mesa});
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [this](QDialog &c) {
        auto &cobrar = static_cast<FrmCobrar &>(c);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("Solo se puede pasar al Hotel ") + t->state<ParametrosDocumentos>().TextoDocA + QChar(13)
                          + QStringLiteral("Cierre el Documento y anulelo para poder pasar un Albaran al Hotel"));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
        });
        cobrar.CmdCobrar->setFocus();
        cobrar.CmdHotel->click();
        EXPECT_TRUE(cobrar.isVisible());
        EXPECT_EQ(cobrar.focusWidget(), cobrar.txtTarjeta);
        cobrar.cmdSalir->click();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(sesion().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).recordCount(), 0);
}

TPV_ENGINE_TEST_SUITE(CargoHabitacionScreen);

} // namespace
} // namespace tpv
