// QR payments: the intake of the QR payment program's result files, the
// closing of what they pay, and the receipt, on both engines.
#include "core/documento.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "orders/aparcados.h"
#include "platform/db_error.h"
#include "sales/pagos_zapper.h"
#include "sales/servicios_programa.h"
#include "payment/avisos_zapper.h"
#include "payment/frm_avisos_zapper.h"
#include "sales/cierre_zapper.h"
#include "sales/frm_cajon_zapper_auto.h"
#include "state/dimensiones_qr_zapper.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "support/golden.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "support/till_test.h"
#include "support/lineas_prueba.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace tpv {
namespace {

const QString kRef = QStringLiteral("TA0000000000912");

class PagoZapperTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        t->state<AjustesCaja>().PedidosMesa = QStringLiteral("999");
        t->state<AjustesImpresion>().LineasFinTicket = 1;
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
        ASSERT_TRUE(t.folder().write(QStringLiteral("recibo.prn"), QByteArray()));
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("COM1"), t.folder().file(QStringLiteral("recibo.prn")));
        intake = std::make_unique<Frm_cajonZapperAuto>(t.app());
        intake->Timer1->stop();
    }

    // Table 3 of the dining room open with its pre-ticket printed under kRef:
    // 1 x 2.50 and 2 x 2.50.
    void abreMesa()
    {
        db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?, Impreso = ?, Norden = ?, Operador = '1', "
                                    "Comensales = 2 WHERE nMesa = '3'"),
                     {true, true, kRef});
        linea(1);
        linea(2);
    }
    void linea(double cantidad, double precio = 2.5)
    {
        LineaMesaNueva l = test::LineaMesaDe(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("Cafe"), cantidad, precio,
                                             precio * cantidad);
        l.Caja = QStringLiteral("1");
        l.CodigoFamilia = QStringLiteral("1");
        l.IvaArticulo = 10;
        l.Operador = QStringLiteral("1");
        l.Grupo = QStringLiteral("0");
        l.Fecha = QDate(2024, 3, 5);
        l.Hora = QStringLiteral("13:20:05");
        InsertaLineaMesa(t.app(), l);
    }
    void aparca(const char *tabla, std::initializer_list<double> importes)
    {
        for (double i : importes)
            db().execute(QStringLiteral("INSERT INTO %1 (Aparcado, Caja, NMESA, Norden, Codigo, Descripcion, Cantidad, "
                                        "Punitario, Precio, IvaArticulo, CodigoFamilia, TipoArticulo, Operador, Clientes) "
                                        "VALUES (7, '1', '1', ?, '1', 'Cafe', 1, ?, ?, 10, '1', 'N', '2', '0')")
                             .arg(QLatin1String(tabla)),
                         {kRef, i, i});
    }

    // A result file of the QR payment program.
    void pago(const QString &nombre, const QString &id, const QString &facturado, const QString &pagado,
              const QString &ref = kRef)
    {
        QStringList c(20, QString());
        c[0] = QStringLiteral("EUR");
        c[1] = QStringLiteral("Ana Pérez");
        c[2] = QStringLiteral("p-") + id;
        c[3] = facturado;
        c[4] = ref;
        c[6] = pagado;
        c[9] = QStringLiteral("R77");
        c[11] = QStringLiteral("Mesa 3");
        c[18] = id;
        QDir().mkpath(t.folder().file(QStringLiteral("Qr/Result")));
        QFile f(t.folder().file(QStringLiteral("Qr/Result/") + nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.join(u'#').toUtf8() + "\r\n");
    }
    void revisa() { ASSERT_TRUE(intake->LeeCarpetaResultados(intake->RutaResultadosQr)); }
    void aviso(const QString &empieza)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, empieza](QDialog &) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(empieza))
                << t->state<EstadoDialogos>().TextoMensaje.toStdString();
        });
    }

    int cuenta(const QString &sql, const QVariantList &p = {})
    {
        return int(db().query(sql, p).number(0));
    }
    int documentos() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta WHERE Documento = ?"), {kRef}); }
    int sinTratar() { return cuenta(QStringLiteral("SELECT COUNT(*) FROM Zapper WHERE Tratado = 0")); }
    int lineasMesa() { return int(DameLineasMesa(t.app(), QStringLiteral("3")).recordCount()); }

    std::unique_ptr<Frm_cajonZapperAuto> intake;
};

TEST_P(PagoZapperTest, ATablePaidInFullClosesOnceAsAQrSaleAndTheFileIsArchived)
{
    abreMesa();
    pago(QStringLiteral("p1.dat"), QStringLiteral("Z1"), QStringLiteral("7.50"), QStringLiteral("7.50"));
    revisa();
    ASSERT_EQ(documentos(), 1);
    const std::optional<Documento> d = LeeDocumento(t.app(), kRef);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->mesa, QStringLiteral("3"));
    EXPECT_EQ(d->lineas.size(), 2);
    EXPECT_EQ(d->Totales().total, 750);
    ASSERT_EQ(d->pagos.size(), 1);
    EXPECT_EQ(d->pagos.at(0).forma, QStringLiteral("ZAP"));
    EXPECT_EQ(lineasMesa(), 0);
    const db::Recordset mesa = db().query(QStringLiteral("SELECT Norden, MesaAbierta FROM DefMesas WHERE nMesa = '3'"));
    EXPECT_EQ(mesa.text(QStringLiteral("Norden")), QStringLiteral("0"));
    EXPECT_FALSE(mesa.value(QStringLiteral("MesaAbierta")).toBool());
    EXPECT_EQ(sinTratar(), 0);
    EXPECT_TRUE(QFile::exists(t.folder().file(QStringLiteral("seg_Zapper/p1.dat"))));
    EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("Qr/Result/p1.dat"))));
    EXPECT_EQ(kAlgoZapper.lee(t.app()), QStringLiteral("SI"));
    EXPECT_TRUE(test::matchesGolden(t.folder().read(QStringLiteral("recibo.prn")).value_or(QByteArray()),
                                    QStringLiteral("pago_zapper/puerto.prn")));

    // The same result again: a duplicate, archived, nothing recorded twice.
    pago(QStringLiteral("p1.dat"), QStringLiteral("Z1"), QStringLiteral("7.50"), QStringLiteral("7.50"));
    revisa();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Zapper")), 1);
    EXPECT_EQ(documentos(), 1);
    EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("Qr/Result/p1.dat"))));
}

// Payments of one reference add up: one short of the total is recorded and
// printed, nothing shown, and the one that makes the sum reach it closes the
// table and marks both handled.
TEST_P(PagoZapperTest, PaymentsOfOneReferenceAddUpAndTheOneThatCoversClosesQuietly)
{
    abreMesa();
    pago(QStringLiteral("a.dat"), QStringLiteral("Z1"), QStringLiteral("7,50"), QStringLiteral("5,00"));
    revisa();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(documentos(), 0);
    EXPECT_EQ(sinTratar(), 1);
    EXPECT_EQ(lineasMesa(), 2);
    EXPECT_TRUE(QFile::exists(t.folder().file(QStringLiteral("seg_Zapper/a.dat"))));
    EXPECT_FALSE(t.folder().read(QStringLiteral("recibo.prn")).value_or(QByteArray()).isEmpty());

    pago(QStringLiteral("b.dat"), QStringLiteral("Z2"), QStringLiteral("7,50"), QStringLiteral("2,50"));
    revisa();
    EXPECT_EQ(documentos(), 1);
    EXPECT_EQ(sinTratar(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Zapper WHERE Tratado = 1")), 2);
    EXPECT_EQ(lineasMesa(), 0);
}

TEST_P(PagoZapperTest, APaymentForLessIsKeptUntoldAndATableThatChangedIsToldNeverClosed)
{
    abreMesa();
    // 5.00 of 7.50: recorded, not told, the table stays open.
    pago(QStringLiteral("a.dat"), QStringLiteral("Z1"), QStringLiteral("7,50"), QStringLiteral("5,00"));
    revisa();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(documentos(), 0);
    EXPECT_EQ(sinTratar(), 1);
    EXPECT_EQ(lineasMesa(), 2);

    // A line added since the code was printed: the result's amount is no
    // longer the table's, even though the payments now reach it.
    linea(1);
    aviso(QStringLiteral("La cuenta de TA912 ha cambiado"));
    pago(QStringLiteral("b.dat"), QStringLiteral("Z2"), QStringLiteral("7.50"), QStringLiteral("5.00"));
    revisa();
    EXPECT_EQ(documentos(), 0);
    EXPECT_EQ(sinTratar(), 2);
    EXPECT_EQ(lineasMesa(), 3);
    // The notices: each payment's amounts, and what the two together leave
    // owed against each document amount (paid over: below 0).
    EXPECT_EQ(DameImportePagadoZapper(t.app(), kRef), 1000);
    const QList<AvisoZapper> avisos = CargaAvisosZapper(t.app());
    ASSERT_EQ(avisos.size(), 2);
    for (const AvisoZapper &a : avisos) {
        EXPECT_EQ(a.Importe, 750);
        EXPECT_EQ(a.Pagado, 500);
        EXPECT_EQ(a.Diferencia, -250);
    }

    // An invoiced amount that is no number closes nothing.
    aviso(QStringLiteral("El pago QR de ") + kRef + QStringLiteral(" trae un importe que no es un número"));
    pago(QStringLiteral("c.dat"), QStringLiteral("Z3"), QStringLiteral("diez"), QStringLiteral("0"));
    revisa();
    EXPECT_EQ(documentos(), 0);

    // The payments for the current total, with its amount: closed, all handled.
    EXPECT_EQ(ProcesarCierreMesa(t.app(), QStringLiteral("3"), kRef, 1000).fin, FinCierreZapper::Cerrado);
    EXPECT_EQ(documentos(), 1);
    EXPECT_EQ(sinTratar(), 0);
    EXPECT_EQ(lineasMesa(), 0);
}

// A customer's discount of 10 on a line of 2 x 6.00 closed by QR: the line
// is stored for 10.80 at 5.40 each, and the document takes 1.20 off.
TEST_P(PagoZapperTest, ADiscountedLineIsStoredNetOfTheDiscountWithItsUnitPrice)
{
    const struct {
        const char *lugar;
        std::function<void()> prepara;
        std::function<ResultadoCierreZapper()> cierra;
    } casos[] = {
        {"table",
         [this] {
             db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?, Impreso = ?, Norden = ?, Operador = '1', "
                                         "Comensales = 2, Cliente = '1002', Descuento = 10 WHERE nMesa = '3'"),
                          {true, true, kRef});
             linea(2, 6.0);
         },
         [this] { return ProcesarCierreMesa(t.app(), QStringLiteral("3"), kRef, 1080); }},
        {"parked ticket",
         [this] {
             db().execute(QStringLiteral("UPDATE Clientes SET Descuento = 10 WHERE CodInterno = '1001'"));
             db().execute(QStringLiteral("INSERT INTO Aparcados (Aparcado, Caja, NMESA, Norden, Codigo, Descripcion, "
                                         "Cantidad, Punitario, Precio, IvaArticulo, CodigoFamilia, TipoArticulo, Operador, "
                                         "Clientes) VALUES (7, '1', '1', ?, '1', 'Cafe', 2, 6, 12, 10, '1', 'N', '2', '1001')"),
                          {kRef});
         },
         [this] { return ProcesarCierrePArking(t.app(), kRef, 1080); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lugar);
        for (const char *tabla : {"Zapper", "VentasSinZeta", "LineasVentasSinZeta"})
            db().execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
        c.prepara();
        db().execute(QStringLiteral("INSERT INTO Zapper (MerchantOrderId, PaidAmount, ZapperId, Tratado) "
                                    "VALUES (?, 10.8, 'Z1', 0)"),
                     {kRef});
        ASSERT_EQ(c.cierra().fin, FinCierreZapper::Cerrado);
        const db::Recordset l = db().query(
            QStringLiteral("SELECT Cantidad, Numerico, PUnitario FROM LineasVentasSinZeta WHERE Documento = ?"), {kRef});
        ASSERT_EQ(l.recordCount(), 1);
        EXPECT_DOUBLE_EQ(l.number(QStringLiteral("Cantidad")), 2);
        EXPECT_DOUBLE_EQ(l.number(QStringLiteral("Numerico")), 10.8);
        EXPECT_DOUBLE_EQ(l.number(QStringLiteral("PUnitario")), 5.4);
        const db::Recordset d = db().query(
            QStringLiteral("SELECT Descuento, ImporteDescuento, Importe FROM VentasSinZeta WHERE Documento = ?"), {kRef});
        EXPECT_DOUBLE_EQ(d.number(QStringLiteral("Descuento")), 10);
        EXPECT_DOUBLE_EQ(d.number(QStringLiteral("ImporteDescuento")), 1.2);
        EXPECT_DOUBLE_EQ(d.number(QStringLiteral("Importe")), 10.8);
    }
}

// The intake closes in the background while the sales screen may hold
// another table: that sale keeps its covers, which its document stores.
TEST_P(PagoZapperTest, AQrClosingLeavesTheCoversOfTheSaleOnScreenAlone)
{
    auto &venta = t->state<EstadoVenta>();
    abreMesa();
    aparca("Aparcados", {2.0});
    db().execute(QStringLiteral("INSERT INTO Zapper (MerchantOrderId, PaidAmount, ZapperId, Tratado) VALUES (?, 7.5, 'Z1', 0)"),
                 {kRef});
    venta.PonMesaActual(QStringLiteral("5"));
    venta.PonComensalesActual(QStringLiteral("4"));
    ASSERT_EQ(ProcesarCierreMesa(t.app(), QStringLiteral("3"), kRef, 750).fin, FinCierreZapper::Cerrado);
    EXPECT_EQ(venta.ComensalesActual, QStringLiteral("4"));
    db().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
    db().execute(QStringLiteral("INSERT INTO Zapper (MerchantOrderId, PaidAmount, ZapperId, Tratado) VALUES (?, 2, 'Z2', 0)"),
                 {kRef});
    ASSERT_EQ(ProcesarCierrePArking(t.app(), kRef, 200).fin, FinCierreZapper::Cerrado);
    EXPECT_EQ(venta.ComensalesActual, QStringLiteral("4"));
}

// The notices cannot be read: the screen says so instead of an empty list
// (no QR payment) or rows whose debt was never looked up (all settled).
TEST_P(PagoZapperTest, TheNoticesTellWhenThePaymentsCannotBeRead)
{
    db().execute(QStringLiteral("INSERT INTO Zapper (Z, Tratado, MerchantOrderId, TableName, CustomerFullName, WaiterName, "
                                "PaymentDate, InvoicedAmount, PaidAmount) VALUES (0, 0, ?, 'Mesa 3', 'EVA', 'ANA', "
                                "'05/03/2024 10:15:22', 50, 30)"),
                 {kRef});
    // The list is read but what is still owed is not (a table without
    // Tratado), or nothing is read at all.
    const struct {
        const char *rompe;
    } casos[] = {
        {"CREATE TABLE Zapper AS SELECT Miid, Z, MerchantOrderId, TableName, CustomerFullName, WaiterName, PaymentDate, "
         "InvoicedAmount, PaidAmount FROM ZapperGuardado"},
        {nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rompe ? "without Tratado" : "without the table");
        db().execute(QStringLiteral("ALTER TABLE Zapper RENAME TO ZapperGuardado"));
        if (c.rompe)
            db().execute(QString::fromLatin1(c.rompe));
        QString aviso;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        {
            FrmAvisosZapper avisos(t.app());
            EXPECT_EQ(avisos.Traspaso->rowCount(), 0);
        }
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("No se pueden leer los pagos QR: "))) << aviso.toStdString();
        if (c.rompe)
            db().execute(QStringLiteral("DROP TABLE Zapper"));
        db().execute(QStringLiteral("ALTER TABLE ZapperGuardado RENAME TO Zapper"));
    }
    // Readable again: the payment and the 20 it leaves owed.
    FrmAvisosZapper avisos(t.app());
    ASSERT_EQ(avisos.Traspaso->rowCount(), 1);
    EXPECT_EQ(avisos.Traspaso->item(0, 6)->text(), QStringLiteral("20,00"));
}

// The keys of the notices carry the shared arrows and exit pictures; the
// arrows move the first row in sight one row, and stop at either end.
TEST_P(PagoZapperTest, TheNoticeArrowsScrollARowAndStopAtTheEnds)
{
    for (int i = 0; i < 30; ++i)
        db().execute(QStringLiteral("INSERT INTO Zapper (Z, Tratado, MerchantOrderId, TableName, PaymentDate, "
                                    "InvoicedAmount, PaidAmount) VALUES (0, 1, ?, 'Mesa 3', '05/03/2024 10:15:22', 5, 5)"),
                     {QStringLiteral("TA%1").arg(i + 1, 13, 10, QLatin1Char('0'))});
    FrmAvisosZapper avisos(t.app());
    namespace D = ui::FrmDibujosMesas;
    EXPECT_EQ(avisos.cmdArriba->picture().toImage(), D::ImageList48(24).toImage());
    EXPECT_EQ(avisos.cmdabajo->picture().toImage(), D::ImageList48(25).toImage());
    EXPECT_EQ(avisos.Command1->picture().toImage(), D::ImageList128(1).toImage());
    ASSERT_EQ(avisos.Traspaso->rowCount(), 30);
    avisos.show();
    const auto arriba = [&] { return avisos.Traspaso->rowAt(0); };
    avisos.cmdArriba->click();  // already at the top
    EXPECT_EQ(arriba(), 0);
    avisos.cmdabajo->click();
    avisos.cmdabajo->click();
    EXPECT_EQ(arriba(), 2);
    avisos.cmdArriba->click();
    EXPECT_EQ(arriba(), 1);
    for (int i = 0; i < 40; ++i)
        avisos.cmdabajo->click();
    EXPECT_GT(arriba(), 1);
    EXPECT_LT(arriba(), 30);
    avisos.reject();
}

TEST_P(PagoZapperTest, ParkedTicketsAndOrdersCloseOnTheirOwnTable)
{
    struct Caso {
        const char *tabla;
        QString mesa;
        std::function<ResultadoCierreZapper(Centimos)> cierra;
    };
    const Caso casos[] = {
        {"Aparcados", QStringLiteral("1"), [this](Centimos i) { return ProcesarCierrePArking(t.app(), kRef, i); }},
        {"AparcadosPedidos", QStringLiteral("999"),
         [this](Centimos i) { return ProcesarCierrePArkingPedidos(t.app(), kRef, i); }},
    };
    for (const Caso &caso : casos) {
        db().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        db().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
        db().execute(QStringLiteral("DELETE FROM Zapper"));
        aparca(caso.tabla, {2.0, 3.5, 4.5});
        pago(QStringLiteral("x.dat"), QString::fromLatin1(caso.tabla), QStringLiteral("10.00"), QStringLiteral("10.00"));
        ASSERT_TRUE(GrabaPagoZapper(t.app(), t.folder().file(QStringLiteral("Qr/Result/x.dat"))).referencia == kRef);
        // Not covered when the amount owed is another.
        EXPECT_EQ(caso.cierra(900).fin, FinCierreZapper::Cambiado) << caso.tabla;
        const ResultadoCierreZapper r = caso.cierra(1000);
        EXPECT_EQ(r.fin, FinCierreZapper::Cerrado) << caso.tabla;
        const std::optional<Documento> d = LeeDocumento(t.app(), kRef);
        ASSERT_TRUE(d) << caso.tabla;
        EXPECT_EQ(d->mesa, caso.mesa);
        EXPECT_EQ(d->lineas.size(), 3);
        EXPECT_EQ(d->Totales().total, 1000);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(caso.tabla))), 0);
        // Seen again: not closed twice.
        EXPECT_EQ(caso.cierra(1000).fin, FinCierreZapper::YaCerrado);
        EXPECT_EQ(documentos(), 1);
    }
}

TEST_P(PagoZapperTest, AParkedTicketOfAnUnknownCustomerIsNotClosed)
{
    aparca("Aparcados", {2.0, 3.0});
    db().execute(QStringLiteral("UPDATE Aparcados SET Clientes = '77'"));
    aviso(QStringLiteral("Error zapenado"));
    pago(QStringLiteral("a.dat"), QStringLiteral("Z1"), QStringLiteral("5.00"), QStringLiteral("5.00"));
    revisa();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(documentos(), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Aparcados")), 2);
    EXPECT_EQ(sinTratar(), 1);
}

TEST_P(PagoZapperTest, AnIssuedDocumentIsNeverTakenOutOfTheSalesRecords)
{
    aparca("Aparcados", {2.0});
    ASSERT_EQ(ProcesarCierrePArking(t.app(), kRef, 200).fin, FinCierreZapper::NoCubre);
    db().execute(QStringLiteral("INSERT INTO Zapper (MerchantOrderId, PaidAmount, ZapperId) VALUES (?, 2, 'Z0')"), {kRef});
    ASSERT_EQ(ProcesarCierrePArking(t.app(), kRef, 200).fin, FinCierreZapper::Cerrado);
    aviso(QStringLiteral("El documento ") + kRef + QStringLiteral(" ya está emitido"));
    pago(QStringLiteral("d.dat"), QStringLiteral("Z9"), QStringLiteral("2.00"), QStringLiteral("2.00"));
    revisa();
    EXPECT_EQ(documentos(), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Aparcados")), 0);
    EXPECT_EQ(sinTratar(), 1);
}

// A provisional document of the open period named by a payment goes back
// to parking, told; covered, it is closed again as a parked ticket paid by
// QR, and short of its amount it stays parked.
TEST_P(PagoZapperTest, AProvisionalDocumentGoesBackToParkingAndClosesWhenCovered)
{
    const struct {
        const char *pagado;
        bool cerrado;
    } casos[] = {{"5.00", true}, {"4.00", false}};
    const QString doc = QStringLiteral("XT0000000000004");
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pagado);
        for (const char *tabla : {"Aparcados", "Zapper", "VentasSinZeta", "LineasVentasSinZeta"})
            db().execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
        // The document is operator 5's; its lines were entered by operator 2.
        db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Mesa, Cliente, Fecha, "
                                    "Hora, Importe, Base, Z, Caja, FormaPago, Operador) "
                                    "VALUES (?, 'X', 'T', 4, '3', '0', ?, '10:00', 5, 5, 0, '1', 'ZAP', '5')"),
                     {doc, QDate(2024, 3, 5)});
        for (int i = 1; i <= 2; ++i)
            db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, Descripcion, "
                                        "Cantidad, Numerico, PUnitario, IvaArticulo, Operador, Caja) "
                                        "VALUES (?, ?, '1', 'Cafe', 1, 2.5, 2.5, 10, '2', '1')"),
                         {doc, i});
        aviso(QStringLiteral("El documento ") + doc + QStringLiteral(" se mueve al parking"));
        pago(QStringLiteral("d.dat"), QStringLiteral("ZP") + QString::number(++n), QStringLiteral("5.00"),
             QString::fromLatin1(c.pagado), doc);
        revisa();
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta WHERE Documento = ?"), {doc}), 0);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Aparcados WHERE Norden = ?"), {doc}), c.cerrado ? 0 : 2);
        // Parked by the QR intake, the ticket is its first line's operator's.
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Aparcados WHERE Norden = ? AND responsable = '2'"), {doc}),
                  c.cerrado ? 0 : 2);
        EXPECT_EQ(sinTratar(), c.cerrado ? 0 : 1);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta WHERE FormaPago = 'ZAP' AND Tipo <> 'X'")),
                  c.cerrado ? 1 : 0);
        EXPECT_TRUE(QFile::exists(t.folder().file(QStringLiteral("seg_Zapper/d.dat"))));
    }
}

TEST_P(PagoZapperTest, FilesThatAreNoPaymentsStayOrAreArchivedUnrecorded)
{
    QDir().mkpath(t.folder().file(QStringLiteral("Qr/Result")));
    ASSERT_TRUE(t.folder().write(QStringLiteral("Qr/Result/x.dat.tmp"), QByteArray("a#b")));
    ASSERT_TRUE(t.folder().write(QStringLiteral("Qr/Result/corto.dat"), QByteArray("1#2#3")));
    revisa();
    EXPECT_TRUE(QFile::exists(t.folder().file(QStringLiteral("Qr/Result/x.dat.tmp"))));
    EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("Qr/Result/corto.dat"))));
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Zapper")), 0);
    // A reference nobody carries: recorded, told.
    aviso(QStringLiteral("Me llego un pedido que no se donde esta"));
    pago(QStringLiteral("n.dat"), QStringLiteral("Z5"), QStringLiteral("1.00"), QStringLiteral("1.00"),
         QStringLiteral("TA0000000000555"));
    revisa();
    EXPECT_EQ(sinTratar(), 1);
}

// A document of the open period marked as paid by QR: its method becomes
// "ZAP" with an audit row and it stays in its own till; one that is not
// there, or has collections, is not marked and the operator is told.
TEST_P(PagoZapperTest, ADocumentMarkedPaidByQrBecomesAZapSaleOfItsOwnTill)
{
    const struct {
        const char *caso;
        bool existe;
        bool cobrado;
        bool marcado;
    } casos[] = {
        {"stored, no collections", true, false, true},
        {"not in the open period", false, false, false},
        {"with a collection", true, true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        for (const char *tabla : {"VentasSinZeta", "Cobros", "CorreccionesDocumento"})
            db().execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabla));
        if (c.existe)
            db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Mesa, Cliente, Fecha, "
                                        "Hora, Importe, Base, Z, Caja, FormaPago, Operador) "
                                        "VALUES (?, 'T', 'A', 912, '3', '0', ?, '10:00', 5, 5, 0, '2', 'CON', '5')"),
                         {kRef, QDate(2024, 3, 5)});
        if (c.cobrado)
            db().execute(QStringLiteral("INSERT INTO Cobros (NDocumento, FormaCobro, ImporteCobrado) VALUES (?, 'EF', 5)"),
                         {kRef});
        if (!c.marcado)
            aviso(QStringLiteral("Error zapenado"));
        EXPECT_EQ(MarcaDocumentoPagadoZapper(t.app(), kRef), c.marcado);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta WHERE Documento = ? AND FormaPago = 'ZAP' "
                                        "AND Caja = '2'"),
                         {kRef}),
                  c.marcado ? 1 : 0);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM CorreccionesDocumento WHERE Documento = ? "
                                        "AND Campo = 'FormaPago' AND ValorAnterior = 'CON' AND ValorNuevo = 'ZAP'"),
                         {kRef}),
                  c.marcado ? 1 : 0);
    }
}

TEST(ImporteZapper, AcceptsPlainAmountsOnly)
{
    EXPECT_EQ(ImporteZapper(QStringLiteral("12.50")), 1250);
    EXPECT_EQ(ImporteZapper(QStringLiteral("12,5")), 1250);
    EXPECT_EQ(ImporteZapper(QStringLiteral("7")), 700);
    for (const char *malo : {"", "diez", "1.234,56", "1e3", "12.5.0", " "})
        EXPECT_FALSE(ImporteZapper(QString::fromLatin1(malo))) << malo;
}

// The intake reads where the receipt's QR picture and its logo go; a file
// without the logo's line keeps the defaults.
TEST(DimensionesZapper, TheIntakeReadsThePositionsOfTheQrAndItsLogo)
{
    const struct {
        const char *fichero;
        QStringList qr, logo;
    } casos[] = {
        {"1#2#3#4\r\n5#6#7#8\r\n", {"1", "2", "3", "4"}, {"5", "6", "7", "8"}},
        {"1#2#3#4\r\n", {"0", "0", "3", "3"}, {"0", "0", "4", "7"}},
    };
    for (const auto &c : casos) {
        test::TestApp t;
        ASSERT_TRUE(t.folder().write(QStringLiteral("DimensionesQr.dat"), c.fichero));
        Frm_cajonZapperAuto intake(t.app());
        intake.Timer1->stop();
        EXPECT_EQ(t->state<DimensionesQrZapper>().PosicionQr, c.qr) << c.fichero;
        EXPECT_EQ(t->state<DimensionesQrZapper>().PosicionLogoZapper, c.logo) << c.fichero;
    }
}

TPV_ENGINE_TEST_SUITE(PagoZapperTest);

// Two tills on the server: the QR intake moving a provisional document back
// to parking takes its parked number in turn with a table being parked at
// another till, never the same number.
class PagoZapperServidorTest : public PagoZapperTest
{
};

TEST_P(PagoZapperServidorTest, ADocumentBackToParkingWaitsForATableParkedAtTheSameMoment)
{
    const QString doc = QStringLiteral("XT0000000000004");
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Mesa, Cliente, Fecha, Hora, "
                                "Importe, Base, Z, Caja, FormaPago) "
                                "VALUES (?, 'X', 'T', 4, '3', '0', ?, '10:00', 2.5, 2.5, 0, '1', 'ZAP')"),
                 {doc, QDate(2024, 3, 5)});
    db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, Descripcion, Cantidad, "
                                "Numerico, PUnitario, IvaArticulo, Operador, Caja) "
                                "VALUES (?, 1, '1', 'Cafe', 1, 2.5, 2.5, 10, '2', '1')"),
                 {doc});
    abreMesa();
    TicketAAparcar ticket;
    ticket.mesa = QStringLiteral("3");
    ticket.caja = QStringLiteral("1");
    ticket.responsable = QStringLiteral("1");
    ticket.operadorMesa = QStringLiteral("1");

    test::TestApp otra(connectionString());
    RegistraServiciosPrograma(otra.app());
    otra->state<AjustesCaja>().CajaDefecto = QStringLiteral("2");

    // This till parks table 3 as number 1 and has not committed yet.
    db::Connection &esta = t->state<DataEnvironment>().Connection1().session();
    esta.begin();
    EXPECT_EQ(AparcaTicketMesa(t.app(), ticket), 1);
    // The other till's intake waits for it; here its wait is cut short and
    // the document stays where it was.
    db::Connection &suya = otra->state<DataEnvironment>().Connection1().session();
    suya.execute(QStringLiteral("SET lock_timeout = '300ms'"));
    EXPECT_THROW(AparcaDocumentoCerrado(otra.app(), doc, doc, QStringLiteral("Zapper"), ResponsableAparcado::PrimeraLinea), db::DbError);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta WHERE Documento = ?"), {doc}), 1);
    esta.commit();

    EXPECT_EQ(AparcaDocumentoCerrado(otra.app(), doc, doc, QStringLiteral("Zapper"), ResponsableAparcado::PrimeraLinea), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Aparcados WHERE Aparcado = 1")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Aparcados WHERE Aparcado = 2 AND Norden = ?"), {doc}), 1);
}

TPV_SERVER_TEST_SUITE(PagoZapperServidorTest);

} // namespace
} // namespace tpv
