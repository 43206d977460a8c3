// Customer accounts on both engines: the pending delivery notes of a
// customer, their invoicing (once only, also from two tills) and the cash
// collection of what is owed on them.
#include "customers/cuentas_clientes.h"
#include "customers/frm_control_clientes.h"
#include "backoffice/listados.h"
#include "state/acciones_pantalla_ventas.h"
#include "core/mensajes.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QTableWidget>
#include <QTest>
#include "platform/db_error.h"
#include "state/ajustes_caja.h"
#include "support/till_test.h"

namespace tpv {
namespace {

class CuentasClientesTest : public test::TillTest
{
protected:
    // A delivery note of the customer with its lines (amount, surcharge).
    void albaran(const QString &tabla, const QString &numero, const QString &cliente, double importe, double debido,
                 const QList<std::pair<double, double>> &lineas, const QDate &fecha = QDate(2024, 3, 1),
                 const QString &tipo = QStringLiteral("A"), const QString &anula = QStringLiteral("0"), double iva = 0)
    {
        const QString doc = tipo + QStringLiteral("A") + QString(13 - numero.size(), u'0') + numero;
        db().execute(QStringLiteral("INSERT INTO %1 (Documento, Tipo, Serie, Numero, Cliente, Fecha, Importe, Base, IVA, "
                                    "Devido, FormaPago, DocumentoAnula, Caja, Z) VALUES (?, ?, 'A', ?, ?, ?, ?, ?, ?, ?, ?, ?, '1', ?)")
                         .arg(tabla),
                     {doc, tipo, numero, cliente, fecha, importe, importe, iva, debido,
                      debido != 0 ? QStringLiteral("CRE") : QStringLiteral("CON"), anula, tabla == u"Ventas" ? 3 : 0});
        const QString tablaLineas = tabla == u"Ventas" ? QStringLiteral("LineasVentas") : QStringLiteral("LineasVentasSinZeta");
        int n = 0;
        for (const auto &[numerico, recargo] : lineas)
            db().execute(QStringLiteral("INSERT INTO %1 (Documento, Linea, Cantidad, Numerico, PUnitario, Descripcion, "
                                        "CodigoArticulo, IvaArticulo, RecargoImporte) VALUES (?, ?, 2, ?, ?, ?, '0303', 10, ?)")
                             .arg(tablaLineas),
                         {doc, ++n, numerico, numerico / 2, QStringLiteral("Linea ") + numero, recargo});
    }

    QStringList pendientes(App &app, FiltroAlbaranes filtro = FiltroAlbaranes::Todos)
    {
        QStringList r;
        for (const AlbaranPendiente &a :
             DameAlbaranesPendientes(app, QStringLiteral("1001"), QDate(2024, 1, 1), QDate(2024, 3, 5), filtro))
            r << a.Mostrado;
        return r;
    }

    int cuenta(const QString &sql) { return db().query(sql).recordCount(); }
};

TEST_P(CuentasClientesTest, ThePendingNotesAreTheCustomersUninvoicedOnesInThePeriod)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    albaran(QStringLiteral("Ventas"), QStringLiteral("5"), QStringLiteral("1001"), 20, 0, {{20, 0}}, QDate(2024, 2, 1),
            QStringLiteral("A"), QStringLiteral("0"), 2.1);
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1002"), 7, 7, {{7, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("13"), QStringLiteral("1001"), 7, 7, {{7, 0}}, QDate(2023, 1, 1));
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("14"), QStringLiteral("1001"), 7, 0, {{7, 0}}, QDate(2024, 3, 1),
            QStringLiteral("T"));
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("15"), QStringLiteral("1001"), 7, 7, {{7, 0}}, QDate(2024, 3, 1),
            QStringLiteral("A"), QStringLiteral("AA0000000000011"));
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("16"), QStringLiteral("1001"), 7, 7, {{7, 0}});
    db().execute(QStringLiteral("UPDATE VentasSinZeta SET Procesado = ? WHERE Documento = 'AA0000000000016'"), {db().yesValue()});

    EXPECT_EQ(pendientes(t.app()), (QStringList{QStringLiteral("AA5"), QStringLiteral("AA11")}));
    EXPECT_EQ(pendientes(t.app(), FiltroAlbaranes::IvaIncluido), QStringList{QStringLiteral("AA11")});
    EXPECT_EQ(pendientes(t.app(), FiltroAlbaranes::IvaNoIncluido), QStringList{QStringLiteral("AA5")});
    EXPECT_EQ(pendientes(t.app(), FiltroAlbaranes::NoPagados), QStringList{QStringLiteral("AA11")});
    QStringList nombres;
    for (const ClienteCuenta &c : DameClientesCuenta(t.app()))
        nombres << c.CodInterno;
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
}

TEST_P(CuentasClientesTest, TwoNotesBecomeOneInvoiceAndAreMarkedInvoiced)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 15.5, 15.5, {{10, 0}, {5.5, 0}});
    albaran(QStringLiteral("Ventas"), QStringLiteral("5"), QStringLiteral("1001"), 10, 10, {{10, 1.3}});
    const FacturaDeAlbaranes f = FacturaAlbaranes(
        t.app(), QStringLiteral("1001"), {QStringLiteral("AA0000000000011"), QStringLiteral("AA0000000000005")}, QStringLiteral("CRE"));
    EXPECT_EQ(f.Documento, QStringLiteral("FA0000000000001"));
    EXPECT_EQ(f.Numero, QStringLiteral("1"));
    EXPECT_EQ(f.Lineas, 3);
    db::Recordset cab = db().query(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Documento = 'FA0000000000001'"));
    ASSERT_EQ(cab.recordCount(), 1);
    EXPECT_EQ(cab.text(QStringLiteral("Tipo")), QStringLiteral("F"));
    EXPECT_EQ(cab.text(QStringLiteral("Cliente")), QStringLiteral("1001"));
    EXPECT_EQ(cab.text(QStringLiteral("FormaPago")), QStringLiteral("CRE"));
    EXPECT_DOUBLE_EQ(cab.number(QStringLiteral("Importe")), 25.5);
    EXPECT_DOUBLE_EQ(cab.number(QStringLiteral("Devido")), 25.5);
    // Without VAT on top the surcharge goes into the line: 10 + 1.30 over 2 units.
    db::Recordset lin =
        db().query(QStringLiteral("SELECT * FROM LineasVentasSinZeta WHERE Documento = 'FA0000000000001' ORDER BY Linea"));
    ASSERT_EQ(lin.recordCount(), 3);
    lin.moveLast();
    EXPECT_DOUBLE_EQ(lin.number(QStringLiteral("Numerico")), 11.3);
    EXPECT_DOUBLE_EQ(lin.number(QStringLiteral("PUnitario")), 5.65);
    EXPECT_TRUE(pendientes(t.app()).isEmpty());
    // The notes keep their amounts and debts: only the invoiced mark changes.
    db::Recordset nota = db().query(QStringLiteral("SELECT * FROM Ventas WHERE Documento = 'AA0000000000005'"));
    EXPECT_TRUE(nota.yes(QStringLiteral("Procesado")));
    EXPECT_DOUBLE_EQ(nota.number(QStringLiteral("Importe")), 10);
    EXPECT_DOUBLE_EQ(nota.number(QStringLiteral("Devido")), 10);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM LineasVentasSinZeta WHERE Documento = 'AA0000000000011'")), 2);
}

TEST_P(CuentasClientesTest, ANoteIsInvoicedOnceAlsoFromTwoTills)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1001"), 4, 4, {{4, 0}});
    // Both tills list the notes as pending.
    test::TestApp otra;
    otra.connectMain(connectionString());
    otra->state<AjustesCaja>() = t->state<AjustesCaja>();
    otra->state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
    ASSERT_EQ(pendientes(otra.app()).size(), 2);
    ASSERT_EQ(pendientes(t.app()).size(), 2);

    FacturaAlbaranes(t.app(), QStringLiteral("1001"), {QStringLiteral("AA0000000000011")}, QStringLiteral("CON"));
    try {
        FacturaAlbaranes(otra.app(), QStringLiteral("1001"), {QStringLiteral("AA0000000000012"), QStringLiteral("AA0000000000011")},
                         QStringLiteral("CON"));
        ADD_FAILURE() << "invoiced twice";
    } catch (const AlbaranNoPendiente &e) {
        EXPECT_EQ(e.documento, QStringLiteral("AA0000000000011"));
    }
    // The second till stored nothing: one invoice, the other note still pending.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Tipo = 'F'")), 1);
    EXPECT_EQ(pendientes(otra.app()), QStringList{QStringLiteral("AA12")});
    EXPECT_THROW(FacturaAlbaranes(t.app(), QStringLiteral("1002"), {QStringLiteral("AA0000000000012")}, QStringLiteral("CON")),
                 AlbaranNoPendiente);
}

struct CasoDebido {
    const char *nombre;
    const char *forma;
    bool primeraPagada;
    const char *formaFinal;
    double devido;
};

TEST_P(CuentasClientesTest, WhatAnInvoiceOwesFollowsItsMethodAndThePaidNotes)
{
    const CasoDebido casos[] = {{"credito", "CRE", false, "CRE", 150}, {"contado", "CON", false, "CON", 0},
                                {"conUnaPagada", "CON", true, "CRE", 110}};
    int numero = 20;
    for (const CasoDebido &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString a = QString::number(++numero), b = QString::number(++numero);
        albaran(QStringLiteral("VentasSinZeta"), a, QStringLiteral("1001"), 40, c.primeraPagada ? 0 : 40, {{40, 0}});
        albaran(QStringLiteral("VentasSinZeta"), b, QStringLiteral("1001"), 110, 110, {{110, 0}});
        const FacturaDeAlbaranes f = FacturaAlbaranes(
            t.app(), QStringLiteral("1001"),
            {QStringLiteral("AA00000000000") + a, QStringLiteral("AA00000000000") + b}, QString::fromLatin1(c.forma));
        EXPECT_EQ(f.FormaPago, QString::fromLatin1(c.formaFinal));
        EXPECT_DOUBLE_EQ(f.Importe, 150);
        EXPECT_DOUBLE_EQ(
            db().query(QStringLiteral("SELECT Devido FROM VentasSinZeta WHERE Documento = ?"), {f.Documento}).number(QStringLiteral("Devido")),
            c.devido);
    }
}

TEST_P(CuentasClientesTest, CollectingSettlesTheNotesOnceInOneGo)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("123"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    albaran(QStringLiteral("Ventas"), QStringLiteral("124"), QStringLiteral("1001"), 5.5, 5.5, {{5.5, 0}});
    EXPECT_DOUBLE_EQ(CobraAlbaranes(t.app(), {QStringLiteral("AA0000000000123"), QStringLiteral("AA0000000000124")}), 15.5);
    db::Recordset cobros = db().query(QStringLiteral("SELECT * FROM Cobros ORDER BY NDocumento"));
    ASSERT_EQ(cobros.recordCount(), 2);
    EXPECT_EQ(cobros.text(QStringLiteral("NDocumento")), QStringLiteral("AA0000000000123"));
    EXPECT_EQ(cobros.text(QStringLiteral("FormaCobro")), QStringLiteral("CON"));
    EXPECT_EQ(cobros.text(QStringLiteral("Observaciones")), QStringLiteral("Pago ALBARAN  AA123"));
    EXPECT_DOUBLE_EQ(cobros.number(QStringLiteral("ImporteCobrado")), 10);
    cobros.moveNext();
    EXPECT_DOUBLE_EQ(cobros.number(QStringLiteral("ImporteCobrado")), 5.5);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Ventas WHERE Devido = 0 AND FormaPago = 'CON'")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Devido = 0 AND FormaPago = 'CON'")), 1);
    // A second collection of a settled note stores nothing.
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("125"), QStringLiteral("1001"), 3, 3, {{3, 0}});
    EXPECT_THROW(CobraAlbaranes(t.app(), {QStringLiteral("AA0000000000125"), QStringLiteral("AA0000000000123")}),
                 AlbaranNoPendiente);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Cobros")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Devido = 3")), 1);
}

TEST_P(CuentasClientesTest, TheScreenCollectsTheMarkedUnpaidNotes)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1001"), 4.5, 0, {{4.5, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("13"), QStringLiteral("1001"), 2.25, 2.25, {{2.25, 0}});
    FrmControlClientes cuentas(t.app());
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    ASSERT_EQ(cuentas.Clientes->item(0, 8)->text(), QStringLiteral("1001"));
    cuentas.EligeCliente(0);
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 3);
    EXPECT_EQ(cuentas.MshAlbaran->item(1, FrmControlClientes::kColPagado)->text(), QStringLiteral("SI"));
    cuentas.MarcaAlbaran(0);
    cuentas.MarcaAlbaran(1);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea cobrar 10,00 de los albaranes seleccionados ?"));
        platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    cuentas.SonicClickUltra1->click();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Cobros")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Devido = 2.25")), 1);
    EXPECT_EQ(cuentas.MshAlbaran->item(0, FrmControlClientes::kColPagado)->text(), QStringLiteral("SI"));
    // Nothing marked: the invoice key says so and stores nothing.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No hay albaranes seleccionados"));
        d.accept();
    });
    cuentas.Command2->click();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Tipo = 'F'")), 0);
}

// The credit documents: what still owes (or is owed) on any document but a
// delivery note, never an annulment nor what one annuls.
TEST_P(CuentasClientesTest, TheCreditDocumentsAreTheBalancesNotAnnulled)
{
    const QString v = QStringLiteral("Ventas"), s = QStringLiteral("VentasSinZeta"), tk = QStringLiteral("T"),
                  f = QStringLiteral("F"), a = QStringLiteral("A"), cliente = QStringLiteral("1001");
    struct Caso {
        const QString &tabla;
        const char *numero;
        const char *cliente;
        double debido;
        const QString &tipo;
        const char *anula;
        bool listado;
    };
    const Caso casos[] = {
        {v, "1", "1001", 12.5, tk, "0", true},               // a closed ticket owing
        {v, "2", "1001", 8, f, "0", false},                  // annulled by the next closed one
        {v, "3", "1001", -8, tk, "FA0000000000002", false},  // the annulment
        {v, "4", "1001", 0, tk, "0", false},                 // settled
        {v, "5", "1001", 6, a, "0", false},                  // a delivery note
        {s, "6", "1001", -3, f, "0", true},                  // owed to the customer
        {s, "7", "1001", 9, tk, "0", false},                 // annulled in the open period
        {s, "8", "1001", -9, tk, "TA0000000000007", false},  // its annulment, no refund to offer
        {s, "9", "1002", 4, tk, "0", false},                 // another customer
    };
    QStringList esperados;
    for (const Caso &c : casos) {
        albaran(c.tabla, QString::fromLatin1(c.numero), QString::fromLatin1(c.cliente), 20, c.debido, {}, QDate(2024, 3, 1),
                c.tipo, QString::fromLatin1(c.anula));
        if (c.listado)
            esperados << c.tipo + QStringLiteral("A") + QString::fromLatin1(c.numero).rightJustified(13, u'0');
    }
    QStringList listados;
    for (const DocumentoCredito &d : DameDocumentosCredito(t.app(), cliente))
        listados << d.Documento;
    EXPECT_EQ(listados, esperados);
    EXPECT_DOUBLE_EQ(DameDocumentosCredito(t.app(), cliente).first().Devido, 12.5);
}

// A click on a credit document asks, then hands it to the debt screen and
// lists the customer anew; a no opens nothing.
TEST_P(CuentasClientesTest, ACreditDocumentIsCollectedOnTheDebtScreen)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("42"), QStringLiteral("1001"), 20, 12.5, {}, QDate(2024, 3, 1),
            QStringLiteral("T"));
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("43"), QStringLiteral("1001"), 20, -2, {}, QDate(2024, 3, 1),
            QStringLiteral("T"));
    QStringList abiertos;
    t->state<AccionesPantallaVentas>().AbreCobroDebidos = [&](App &, const QString &documento) {
        abiertos << documento;
        db().execute(QStringLiteral("UPDATE VentasSinZeta SET Devido = 0 WHERE Documento = ?"), {documento});
    };
    FrmControlClientes cuentas(t.app());
    cuentas.EligeCliente(0);
    ASSERT_EQ(cuentas.MshCredito->rowCount(), 2);
    EXPECT_EQ(cuentas.MshCredito->item(0, FrmControlClientes::kColCreditoDebido)->text(), QStringLiteral("12,50"));
    EXPECT_EQ(cuentas.Label5->text(), QStringLiteral("Tiene 10,50 €  a Documentos a Crédito"));
    struct Caso {
        int fila;
        const char *pregunta;
        bool si;
    };
    const Caso casos[] = {{1, "¿Desea abonar el saldo pendiente del Documento TA43?", false},
                          {0, "¿Desea cobrar el saldo pendiente del Documento TA42?", true}};
    for (const Caso &c : casos) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(c.pregunta));
            platform::ScriptedDialogs::clickButton(c.si ? QStringLiteral("Command1") : QStringLiteral("Command2"))(d);
        });
        cuentas.MshCredito_Click(c.fila);
        t.dialogs().verifyAllShown();
    }
    EXPECT_EQ(abiertos, QStringList{QStringLiteral("TA0000000000042")});
    ASSERT_EQ(cuentas.MshCredito->rowCount(), 1);
    EXPECT_EQ(cuentas.MshCredito->item(0, 0)->text(), QStringLiteral("TA0000000000043"));
}

// Several customers at once: each marked one gets an invoice of its notes
// with the tax included and one of the rest, printed without asking; a
// customer without a tax id cannot be marked.
TEST_P(CuentasClientesTest, SeveralMarkedCustomersAreInvoicedByTaxMode)
{
    db().execute(QStringLiteral("UPDATE Clientes SET Dni = '0' WHERE CodInterno = '1002'"));
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1001"), 11, 11, {{11, 0}}, QDate(2024, 3, 1),
            QStringLiteral("A"), QStringLiteral("0"), 1);
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("13"), QStringLiteral("1001"), 5, 5, {{5, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("14"), QStringLiteral("1002"), 7, 7, {{7, 0}});
    FrmControlClientes cuentas(t.app());
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    QStringList impresos;
    cuentas.ImprimeDocumento = [&](const QString &doc) { impresos << doc; };
    cuentas.SonicClickUltra2->click();
    ASSERT_TRUE(cuentas.ModoMultiple());
    EXPECT_TRUE(cuentas.Check1->isVisibleTo(&cuentas));
    cuentas.EligeCliente(0);
    cuentas.EligeCliente(1);
    EXPECT_TRUE(cuentas.ClienteMarcado(0));
    EXPECT_FALSE(cuentas.ClienteMarcado(1));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿ Desea realizar el cobro de multiples clientes ?"));
        platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
    cuentas.Command2->click();
    t.dialogs().verifyAllShown();
    // The printer gets the stored code of each invoice.
    EXPECT_EQ(impresos, (QStringList{QStringLiteral("FA0000000000001"), QStringLiteral("FA0000000000002")}));
    db::Recordset f = db().query(QStringLiteral("SELECT Importe, IVA FROM VentasSinZeta WHERE Tipo = 'F' ORDER BY Documento"));
    ASSERT_EQ(f.recordCount(), 2);
    EXPECT_DOUBLE_EQ(f.number(QStringLiteral("Importe")), 15);
    f.moveNext();
    EXPECT_DOUBLE_EQ(f.number(QStringLiteral("Importe")), 11);
    EXPECT_DOUBLE_EQ(f.number(QStringLiteral("IVA")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Tipo = 'A' AND Procesado = 0 AND Cliente = '1002'")), 1);
    // Off again, the marks go.
    cuentas.SonicClickUltra2->click();
    EXPECT_FALSE(cuentas.ModoMultiple());
    EXPECT_FALSE(cuentas.ClienteMarcado(0));
}

// "Visualiza" lists the lines of the marked notes and their total; with a
// paid one among them the invoice turns to credit and says what is owed.
TEST_P(CuentasClientesTest, ThePreviewListsTheMarkedNotesLines)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 0, {{6, 0}, {4, 0}});
    albaran(QStringLiteral("Ventas"), QStringLiteral("5"), QStringLiteral("1001"), 2.5, 2.5, {{2.5, 0}});
    FrmControlClientes cuentas(t.app());
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    cuentas.EligeCliente(0);
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 2);
    cuentas.command4->click();
    QStringList vistas;
    t.dialogs().expect(QStringLiteral("FrmVisualizarListado"), [&](QDialog &d) {
        vistas = static_cast<FrmVisualizarListado &>(d).TextosVisor();
        d.accept();
    });
    cuentas.Command5->click();
    t.dialogs().verifyAllShown();
    const QString texto = vistas.join(u'\n');
    EXPECT_EQ(texto.count(QStringLiteral("Linea 11")), 2) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Linea 5"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("12,50"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Forma Pago Credito : Importe abonado 10,00 pendiente 2,50"))) << texto.toStdString();
    EXPECT_EQ(cuentas.FormaPagoFactura, QStringLiteral("CRE"));
}

// The customer search by kind: a field that begins with the text, the card
// code whole; the text is a value, never part of the statement.
TEST_P(CuentasClientesTest, TheCustomerSearchLooksInTheFieldOfItsKind)
{
    db().execute(QStringLiteral("UPDATE Clientes SET Telefono = '944111222', Codigo = NULL WHERE CodInterno = '1001'"));
    struct Caso {
        const char *texto;
        BusquedaCliente tipo;
        const char *hallados;
    } const casos[] = {
        {"bar", BusquedaCliente::Nombre, "1001"},
        {"ar", BusquedaCliente::Nombre, ""},
        {"5002", BusquedaCliente::Tarjeta, "1002"},
        {"500", BusquedaCliente::Tarjeta, ""},
        {"Gran", BusquedaCliente::Direccion, "1002"},
        {"944", BusquedaCliente::Telefono, "1001"},
        {"B95", BusquedaCliente::Dni, "1002"},
        {"x' OR '1'='1", BusquedaCliente::Nombre, ""},
    };
    for (const Caso &c : casos) {
        QStringList hallados;
        for (const ClienteCuenta &k : BuscaClientesCuenta(t.app(), QString::fromUtf8(c.texto), c.tipo))
            hallados << k.CodInterno;
        EXPECT_EQ(hallados.join(u','), QString::fromLatin1(c.hallados)) << c.texto;
    }
    // A customer without card: its internal code in the full list, "0" in a search.
    EXPECT_EQ(DameClientesCuenta(t.app()).value(0).Codigo, QStringLiteral("1001"));
    EXPECT_EQ(BuscaClientesCuenta(t.app(), QStringLiteral("Bar"), BusquedaCliente::Nombre).value(0).Codigo, QStringLiteral("0"));
}

// The scroll keys move the chosen customer one row, never past the ends,
// painting the row left pale yellow and the row chosen light green; the
// search keeps the list when it finds nothing; a change of period lists
// the customer again a moment later.
TEST_P(CuentasClientesTest, TheScreenMovesSearchesAndRelistsAfterAChangeOfPeriod)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}}, QDate(2023, 6, 1));
    FrmControlClientes cuentas(t.app());
    ASSERT_EQ(cuentas.Clientes->rowCount(), 2);
    const QColor amarillo(255, 255, 128), verde(128, 255, 128);
    const auto fondo = [&](int fila) { return cuentas.Clientes->item(fila, 1)->background().color(); };
    EXPECT_EQ(cuentas.ClienteCodigo, QStringLiteral("1001"));
    cuentas.cmdArriba->click();
    EXPECT_EQ(cuentas.ClienteCodigo, QStringLiteral("1001"));
    EXPECT_EQ(fondo(0), verde);
    cuentas.cmdabajo->click();
    cuentas.cmdabajo->click();
    EXPECT_EQ(cuentas.ClienteCodigo, QStringLiteral("1002"));
    EXPECT_EQ(cuentas.Clientes->currentRow(), 1);
    EXPECT_EQ(fondo(0), amarillo);
    EXPECT_EQ(fondo(1), verde);
    cuentas.cmdArriba->click();
    EXPECT_EQ(cuentas.ClienteCodigo, QStringLiteral("1001"));
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1);

    cuentas.Label2->setDate(QDate(2023, 7, 1));
    EXPECT_EQ(cuentas.MshAlbaran->rowCount(), 1);  // not yet: the dates may still change
    QTRY_COMPARE_WITH_TIMEOUT(cuentas.MshAlbaran->rowCount(), 0, 5000);

    cuentas.BuscaClientes(QStringLiteral("eventos"), BusquedaCliente::Nombre);
    ASSERT_EQ(cuentas.Clientes->rowCount(), 1);
    EXPECT_EQ(cuentas.ClienteCodigo, QStringLiteral("1002"));
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No hay clientes con esos datos"));
        d.accept();
    });
    cuentas.BuscaClientes(QStringLiteral("zz"), BusquedaCliente::Nombre);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(cuentas.Clientes->rowCount(), 1);
    cuentas.BuscaClientes(QString(), BusquedaCliente::Nombre);
    EXPECT_EQ(cuentas.Clientes->rowCount(), 2);
}

TPV_ENGINE_TEST_SUITE(CuentasClientesTest);

} // namespace
} // namespace tpv
