// Customer accounts on both engines: the pending delivery notes of a
// customer, their invoicing (once only, also from two tills) and the cash
// collection of what is owed on them.
#include "customers/cuentas_clientes.h"
#include "customers/frm_control_clientes.h"
#include "customers/frm_cobro_debidos2.h"
#include "customers/frm_nuevo_cliente.h"
#include "fiscal/cadena_ticketbai.h"
#include "fiscal/ticketbai.h"
#include "core/ajustes_maquina.h"
#include "ui/frm_mensaje.h"
#include "core/formato.h"
#include "platform/vb_format.h"
#include "state/catalogo_cobros.h"
#include "state/parametros_cobro.h"
#include "state/parametros_documentos.h"
#include "state/estado_cajon.h"
#include "printing/listado_impreso.h"
#include "state/lineas_impresion.h"
#include "state/peticion_imprimir.h"
#include "state/acciones_pantalla_ventas.h"
#include "core/mensajes.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include "platform/db_error.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/estado_facturacion_certificada.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/geometry.h"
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

    // Answers a question, an important one once its countdown has run.
    static std::function<void(QDialog &)> responde(bool si)
    {
        return [si](QDialog &d) {
            auto &m = static_cast<FrmMensaje &>(d);
            for (int i = 0; i < 5 && m.Timer1->isActive(); ++i)
                m.Timer1_Timer();
            platform::ScriptedDialogs::clickButton(si ? QStringLiteral("Command1") : QStringLiteral("Command2"))(d);
        };
    }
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
    // Dated the day after the period's last one: outside it.
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("17"), QStringLiteral("1001"), 7, 7, {{7, 0}}, QDate(2024, 3, 6));
    // Annulled in the open period, still owing: under no filter, also not
    // among the unpaid ones.
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("18"), QStringLiteral("1001"), 7, 7, {{7, 0}});
    db().execute(QStringLiteral("UPDATE VentasSinZeta SET EstoyAnulado = ? WHERE Documento = 'AA0000000000018'"), {db().yesValue()});

    EXPECT_EQ(pendientes(t.app()), (QStringList{QStringLiteral("AA5"), QStringLiteral("AA11")}));
    EXPECT_EQ(pendientes(t.app(), FiltroAlbaranes::IvaIncluido), QStringList{QStringLiteral("AA11")});
    EXPECT_EQ(pendientes(t.app(), FiltroAlbaranes::IvaNoIncluido), QStringList{QStringLiteral("AA5")});
    EXPECT_EQ(pendientes(t.app(), FiltroAlbaranes::NoPagados), QStringList{QStringLiteral("AA11")});
    QStringList nombres;
    for (const ClienteCuenta &c : DameClientesCuenta(t.app()))
        nombres << c.CodInterno;
    EXPECT_EQ(nombres, (QStringList{QStringLiteral("1001"), QStringLiteral("1002")}));
}

// A closed note annulled later, by a closed document or by one of the open
// period, is no longer pending; notes of one day go by their hour.
TEST_P(CuentasClientesTest, AnAnnulledClosedNoteIsNotPendingAndNotesGoByTheirHour)
{
    const QDate dia(2024, 2, 1);
    albaran(QStringLiteral("Ventas"), QStringLiteral("6"), QStringLiteral("1001"), 7, 7, {{7, 0}}, dia);
    albaran(QStringLiteral("Ventas"), QStringLiteral("7"), QStringLiteral("1001"), -7, 0, {}, dia, QStringLiteral("A"),
            QStringLiteral("AA0000000000006"));
    albaran(QStringLiteral("Ventas"), QStringLiteral("8"), QStringLiteral("1001"), 7, 7, {{7, 0}}, dia);
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("9"), QStringLiteral("1001"), -7, 0, {}, dia, QStringLiteral("A"),
            QStringLiteral("AA0000000000008"));
    albaran(QStringLiteral("Ventas"), QStringLiteral("4"), QStringLiteral("1001"), 3, 3, {{3, 0}}, dia);
    albaran(QStringLiteral("Ventas"), QStringLiteral("3"), QStringLiteral("1001"), 3, 3, {{3, 0}}, dia);
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1001"), 5, 5, {{5, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 5, 5, {{5, 0}});
    const std::pair<const char *, QTime> horas[] = {{"AA0000000000004", QTime(9, 0)},  {"AA0000000000003", QTime(11, 30)},
                                                    {"AA0000000000012", QTime(8, 15)}, {"AA0000000000011", QTime(20, 0)},
                                                    {"AA0000000000006", QTime(9, 0)},  {"AA0000000000008", QTime(9, 0)}};
    for (const auto &[doc, hora] : horas) {
        db().execute(QStringLiteral("UPDATE Ventas SET Hora = ? WHERE Documento = ?"), {hora, QString::fromLatin1(doc)});
        db().execute(QStringLiteral("UPDATE VentasSinZeta SET Hora = ? WHERE Documento = ?"), {hora, QString::fromLatin1(doc)});
    }
    EXPECT_EQ(pendientes(t.app()),
              (QStringList{QStringLiteral("AA4"), QStringLiteral("AA3"), QStringLiteral("AA12"), QStringLiteral("AA11")}));
}

TEST_P(CuentasClientesTest, TwoNotesBecomeOneInvoiceAndAreMarkedInvoiced)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 15.5, 15.5, {{10, 0}, {5.5, 0}});
    albaran(QStringLiteral("Ventas"), QStringLiteral("5"), QStringLiteral("1001"), 10, 10, {{10, 1.3}});
    const FacturaDeAlbaranes f = FacturaAlbaranes(
        t.app(), QStringLiteral("1001"), {QStringLiteral("AA0000000000011"), QStringLiteral("AA0000000000005")}, QStringLiteral("CRE"));
    EXPECT_EQ(f.Documento, QStringLiteral("FA0000000000001"));
    EXPECT_EQ(f.Numero, QStringLiteral("1"));
    EXPECT_EQ(f.Lineas, 4);  // a heading per note, note 11's two equal lines grouped
    db::Recordset cab = db().query(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Documento = 'FA0000000000001'"));
    ASSERT_EQ(cab.recordCount(), 1);
    EXPECT_EQ(cab.text(QStringLiteral("Tipo")), QStringLiteral("F"));
    EXPECT_EQ(cab.text(QStringLiteral("Cliente")), QStringLiteral("1001"));
    EXPECT_EQ(cab.text(QStringLiteral("FormaPago")), QStringLiteral("CRE"));
    EXPECT_DOUBLE_EQ(cab.number(QStringLiteral("Importe")), 25.5);
    EXPECT_DOUBLE_EQ(cab.number(QStringLiteral("Devido")), 25.5);
    // With the prices including VAT the note's line amount already holds its
    // surcharge: the invoice line keeps it, so the lines add up to the total.
    db::Recordset lin =
        db().query(QStringLiteral("SELECT * FROM LineasVentasSinZeta WHERE Documento = 'FA0000000000001' ORDER BY Linea"));
    ASSERT_EQ(lin.recordCount(), 4);
    Centimos suma = 0;
    for (lin.moveFirst(); !lin.eof(); lin.moveNext())
        suma += ACentimos(lin.number(QStringLiteral("Numerico")));
    EXPECT_EQ(suma, 2550);
    lin.moveLast();
    EXPECT_DOUBLE_EQ(lin.number(QStringLiteral("Numerico")), 10);
    EXPECT_DOUBLE_EQ(lin.number(QStringLiteral("RecargoImporte")), 1.3);
    EXPECT_DOUBLE_EQ(lin.number(QStringLiteral("PUnitario")), 5);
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
    test::TestApp otra(connectionString());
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

// The invoice's VAT is worked out on its lines by rate, so a note with VAT
// in its prices and one without are not invoiced together; nothing is
// stored and both stay pending.
TEST_P(CuentasClientesTest, NotesWithAndWithoutVatAreNotInvoicedTogether)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1001"), 11, 11, {{10, 0}}, QDate(2024, 3, 1),
            QStringLiteral("A"), QStringLiteral("0"), 1);
    EXPECT_THROW(FacturaAlbaranes(t.app(), QStringLiteral("1001"),
                                  {QStringLiteral("AA0000000000011"), QStringLiteral("AA0000000000012")}, QStringLiteral("CON")),
                 std::runtime_error);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Tipo = 'F'")), 0);
    EXPECT_EQ(pendientes(t.app()).size(), 2);
}

struct CasoDebido {
    const char *nombre;
    const char *forma;
    double debePrimera;  // of 40
    const char *formaFinal;
    double devido;
};

TEST_P(CuentasClientesTest, WhatAnInvoiceOwesFollowsItsMethodAndThePaidNotes)
{
    const CasoDebido casos[] = {{"credito", "CRE", 40, "CRE", 150}, {"contado", "CON", 40, "CON", 0},
                                {"conUnaPagada", "CON", 0, "CRE", 110}, {"conUnaCobradaEnParte", "CON", 30, "CRE", 140}};
    int numero = 20;
    for (const CasoDebido &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString a = QString::number(++numero), b = QString::number(++numero);
        albaran(QStringLiteral("VentasSinZeta"), a, QStringLiteral("1001"), 40, c.debePrimera, {{40, 0}});
        albaran(QStringLiteral("VentasSinZeta"), b, QStringLiteral("1001"), 110, 110, {{110, 0}});
        const FacturaDeAlbaranes f = FacturaAlbaranes(
            t.app(), QStringLiteral("1001"),
            {QStringLiteral("AA00000000000") + a, QStringLiteral("AA00000000000") + b}, QString::fromLatin1(c.forma));
        EXPECT_EQ(f.FormaPago, QString::fromLatin1(c.formaFinal));
        EXPECT_EQ(f.Importe, 15000);
        EXPECT_DOUBLE_EQ(
            db().query(QStringLiteral("SELECT Devido FROM VentasSinZeta WHERE Documento = ?"), {f.Documento}).number(QStringLiteral("Devido")),
            c.devido);
    }
}

// A collection goes on the notes in order, each note's debt first; a part
// lowers what a note owes, never what it was sold for.
TEST_P(CuentasClientesTest, CollectingRecordsThePaymentAgainstTheNotesInOrder)
{
    struct Caso {
        const char *nombre;
        double importe;
        double debe123, debe124;  // after the collection
        QList<double> cobros;
    };
    const Caso casos[] = {{"todo", 15.5, 0, 0, {10, 5.5}},
                          {"primeraYParte", 12, 0, 3.5, {10, 2}},
                          {"parteDeLaPrimera", 4, 6, 5.5, {4}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        db().execute(QStringLiteral("DELETE FROM Cobros"));
        db().execute(QStringLiteral("DELETE FROM Ventas"));
        db().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("123"), QStringLiteral("1001"), 10, 10, {});
        albaran(QStringLiteral("Ventas"), QStringLiteral("124"), QStringLiteral("1001"), 5.5, 5.5, {});
        EXPECT_EQ(CobraAlbaranes(t.app(), {QStringLiteral("AA0000000000123"), QStringLiteral("AA0000000000124")},
                                 ACentimos(c.importe)),
                  ACentimos(c.importe));
        db::Recordset cobros = db().query(QStringLiteral("SELECT * FROM Cobros ORDER BY NDocumento"));
        ASSERT_EQ(cobros.recordCount(), c.cobros.size());
        for (double cobrado : c.cobros) {
            EXPECT_EQ(cobros.text(QStringLiteral("FormaCobro")), QStringLiteral("CON"));
            EXPECT_DOUBLE_EQ(cobros.number(QStringLiteral("ImporteCobrado")), cobrado);
            cobros.moveNext();
        }
        cobros.moveFirst();
        EXPECT_EQ(cobros.text(QStringLiteral("Observaciones")), QStringLiteral("Pago ALBARAN  AA123"));
        db::Recordset a = db().query(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Documento = 'AA0000000000123'"));
        db::Recordset b = db().query(QStringLiteral("SELECT * FROM Ventas WHERE Documento = 'AA0000000000124'"));
        EXPECT_DOUBLE_EQ(a.number(QStringLiteral("Devido")), c.debe123);
        EXPECT_DOUBLE_EQ(b.number(QStringLiteral("Devido")), c.debe124);
        EXPECT_DOUBLE_EQ(a.number(QStringLiteral("Importe")), 10);
        EXPECT_DOUBLE_EQ(b.number(QStringLiteral("Importe")), 5.5);
        // Only a note settled in full changes its method.
        EXPECT_EQ(a.text(QStringLiteral("FormaPago")), c.debe123 == 0 ? QStringLiteral("CON") : QStringLiteral("CRE"));
        EXPECT_EQ(b.text(QStringLiteral("FormaPago")), c.debe124 == 0 ? QStringLiteral("CON") : QStringLiteral("CRE"));
    }
}

TEST_P(CuentasClientesTest, ACollectionThatCannotBeWholeStoresNothing)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("123"), QStringLiteral("1001"), 10, 0, {});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("125"), QStringLiteral("1001"), 3, 3, {});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("126"), QStringLiteral("1001"), 4, 4, {});
    db().execute(QStringLiteral("UPDATE VentasSinZeta SET Procesado = ? WHERE Documento = 'AA0000000000126'"), {db().yesValue()});
    const QString pendiente = QStringLiteral("AA0000000000125");
    // Already collected, invoiced meanwhile, unknown.
    for (const char *otro : {"AA0000000000123", "AA0000000000126", "AA0000000000999"})
        EXPECT_THROW(CobraAlbaranes(t.app(), {pendiente, QString::fromLatin1(otro)}, 500), AlbaranNoPendiente) << otro;
    // More than owed, nothing, a refund.
    for (const Centimos importe : {Centimos(301), Centimos(0), Centimos(-100)})
        EXPECT_THROW(CobraAlbaranes(t.app(), {pendiente}, importe), std::invalid_argument) << importe;
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Cobros")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Documento = 'AA0000000000125' AND Devido = 3")), 1);
}

TEST_P(CuentasClientesTest, TheScreenCollectsTheMarkedUnpaidNotes)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1001"), 4.5, 0, {{4.5, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("13"), QStringLiteral("1001"), 2.25, 2.25, {{2.25, 0}});
    t->state<CatalogoCobros>().ListaFormasPago = {FormaPagoLista{}, FormaPagoLista{QStringLiteral("TAR"), QStringLiteral("TARJETA")},
                                                  FormaPagoLista{QStringLiteral("CON"), QStringLiteral("CONTADO")}};
    // Delivery notes are paid here: the grid tells which are.
    t->state<ParametrosDocumentos>().AlbaranPagoContado = true;
    FrmControlClientes cuentas(t.app());
    QStringList recibos;
    test::Ganchos<AccionesCuentasClientes>(t.app()).ImprimeComprobante = [&](App &, const QString &doc, const QString &importe,
                                                                      const QString &forma, const QString &nombre,
                                                                      const QString &pagina) {
        recibos << doc + u'|' + importe + u'|' + forma + u'|' + nombre + u'|' + pagina;
    };
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    ASSERT_EQ(cuentas.Clientes->item(0, 8)->text(), QStringLiteral("1001"));
    cuentas.EligeCliente(0);
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 3);
    EXPECT_EQ(cuentas.MshAlbaran->item(1, FrmControlClientes::kColPagado)->text(), QStringLiteral("SI"));
    // The invoicing keys (Grabar, payment method, Visualiza) work only
    // while a note is marked.
    const auto teclas = [&cuentas] {
        return QString::number(cuentas.Command2->isEnabled()) + QString::number(cuentas.CmdFormaPago1->isEnabled())
             + QString::number(cuentas.Command5->isEnabled());
    };
    EXPECT_EQ(teclas(), QStringLiteral("000"));
    cuentas.MarcaAlbaran(1);
    EXPECT_EQ(teclas(), QStringLiteral("111"));
    cuentas.Option1[3]->click();  // a filter lists again, unmarked
    EXPECT_EQ(teclas(), QStringLiteral("000"));
    cuentas.Option1[0]->click();
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 3);
    // Several customers are invoiced by their marks: the key follows the mode.
    cuentas.SonicClickUltra2->click();
    EXPECT_EQ(teclas(), QStringLiteral("100"));
    cuentas.SonicClickUltra2->click();
    EXPECT_EQ(teclas(), QStringLiteral("000"));
    cuentas.MarcaAlbaran(1);
    cuentas.MarcaAlbaran(1);
    EXPECT_EQ(teclas(), QStringLiteral("000"));
    cuentas.MarcaAlbaran(1);
    EXPECT_FALSE(cuentas.SonicClickUltra1->isVisibleTo(&cuentas));  // only a paid note marked
    for (int f : {0, 2})
        cuentas.MarcaAlbaran(f);
    EXPECT_TRUE(cuentas.SonicClickUltra1->isVisibleTo(&cuentas));
    const auto si = [this](const char *texto) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(texto));
            responde(true)(d);
        });
    };
    si("¿Desea cobrar 12,25 de los albaranes seleccionados ?");
    t.dialogs().expect(QStringLiteral("FrmCobroDebidos2"), [&](QDialog &d) {
        auto &cobro = static_cast<FrmCobroDebidos2 &>(d);
        EXPECT_EQ(cobro.UnaSerieAlbaranes, QStringLiteral(",AA11,AA13"));
        EXPECT_EQ(cobro.Label9->text(), QStringLiteral("12,25"));
        EXPECT_EQ(cobro.FormaPagoCobro(), QStringLiteral("CON"));
        cobro.PonImporte(QStringLiteral("11,00"));
        si("¿Desea generar un movimiento de caja?");
        si("Se procede a cobrar 11,00 € \r¿Es Correcto?");
        cobro.CmdCobrar->click();
    });
    cuentas.SonicClickUltra1->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(recibos, QStringList{QStringLiteral(",AA11,AA13|11,00|CONTADO|Varios|varios")});
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Cobros")), 2);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Documento = 'AA0000000000013' AND Devido = 1.25 "
                                    "AND Importe = 2.25")),
              1);
    EXPECT_EQ(cuentas.MshAlbaran->item(0, FrmControlClientes::kColPagado)->text(), QStringLiteral("SI"));
    EXPECT_EQ(cuentas.MshAlbaran->item(2, FrmControlClientes::kColPagado)->text(), QStringLiteral("NO"));
    EXPECT_FALSE(cuentas.HayAlbaranesMarcados());
    EXPECT_FALSE(cuentas.SonicClickUltra1->isVisibleTo(&cuentas));
    // Nothing marked after the collection: the invoice key is off and a
    // press stores nothing.
    EXPECT_EQ(teclas(), QStringLiteral("000"));
    cuentas.Command2->click();
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Tipo = 'F'")), 0);
}

// One invoice holds notes of one VAT kind: a note of the other kind is not
// marked, and says which kind the marked ones are.
// The notes show their hour and covers (no covers in a shop); the card
// code and points of the customers only with points cards.
TEST_P(CuentasClientesTest, TheGridsFollowThePointsCardsAndTheShopMode)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1001"), 11, 11, {{10, 0}}, QDate(2024, 3, 1),
            QStringLiteral("A"), QStringLiteral("0"), 1);
    db().execute(QStringLiteral("UPDATE VentasSinZeta SET Hora = ?, nComensales = 3"), {QTime(21, 40)});
    for (const bool puntos : {false, true}) {
        SCOPED_TRACE(puntos);
        t->state<AjustesCaja>().TarjetaPuntos = puntos;
        t->state<ParametrosPantallaVentas>().EsTienda = puntos;
        FrmControlClientes cuentas(t.app());
        cuentas.Label2->setDate(QDate(2024, 1, 1));
        EXPECT_EQ(cuentas.Clientes->isColumnHidden(6), !puntos);
        EXPECT_EQ(cuentas.Clientes->isColumnHidden(7), !puntos);
        EXPECT_TRUE(cuentas.Clientes->isColumnHidden(8));
        // The columns' widths from column 1, "-" for a hidden one (-1 expected).
        const auto anchos = [](const QTableWidget &g, int hasta) {
            QStringList r;
            for (int c = 1; c <= hasta; ++c)
                r << (g.isColumnHidden(c) ? QStringLiteral("-") : QString::number(g.columnWidth(c)));
            return r.join(u'|');
        };
        const auto esperado = [](std::initializer_list<int> twips) {
            QStringList r;
            for (const int w : twips)
                r << (w < 0 ? QStringLiteral("-") : QString::number(ui::twips(w)));
            return r.join(u'|');
        };
        EXPECT_EQ(anchos(*cuentas.Clientes, 8), puntos ? esperado({1000, 3200, 2000, 2000, 600, 800, 800, -1})
                                                       : esperado({1000, 4000, 2000, 2000, 600, -1, -1, -1}));
        EXPECT_EQ(anchos(*cuentas.MshAlbaran, 6), puntos ? esperado({1100, 1000, 600, -1, 100, 800})
                                                         : esperado({1100, 1000, 600, 500, 100, 800}));
        EXPECT_EQ(anchos(*cuentas.MshCredito, 5), esperado({1000, 600, 800, 50, 700}));
        cuentas.EligeCliente(0);
        ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 2);
        const auto cabeceras = [](const QTableWidget &g) {
            QStringList r;
            for (int c = 0; c < g.columnCount(); ++c)
                r << g.horizontalHeaderItem(c)->text();
            return r.join(u'|');
        };
        EXPECT_EQ(cabeceras(*cuentas.Clientes), QStringLiteral("|Dni|Nombre|Direccion|Poblacion|Dto|Codigo|Puntos|CodInterno"));
        EXPECT_EQ(cabeceras(*cuentas.MshAlbaran),
                  QStringLiteral("Aceptar|Documento|Fecha|Hora|PAX||Importe|Marcado|||Pag2"));
        // The amount of a note whose prices leave the tax out is underlined.
        EXPECT_FALSE(cuentas.MshAlbaran->item(0, FrmControlClientes::kColImporte)->font().underline());
        EXPECT_TRUE(cuentas.MshAlbaran->item(1, FrmControlClientes::kColImporte)->font().underline());
        EXPECT_EQ(cuentas.MshAlbaran->item(0, FrmControlClientes::kColHora)->text(), QStringLiteral("21:40"));
        EXPECT_EQ(cuentas.MshAlbaran->item(0, FrmControlClientes::kColPax)->text(), QStringLiteral("3"));
        EXPECT_FALSE(cuentas.MshAlbaran->isColumnHidden(FrmControlClientes::kColHora));
        EXPECT_EQ(cuentas.MshAlbaran->isColumnHidden(FrmControlClientes::kColPax), puntos);
    }
    t->state<ParametrosPantallaVentas>().EsTienda = false;
}

// The collect key follows the marks only where delivery notes are paid:
// elsewhere nothing counts as owed and marking leaves it hidden.
TEST_P(CuentasClientesTest, TheCollectKeyFollowsTheMarksOnlyWhereNotesArePaid)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    for (const bool pagoContado : {false, true}) {
        SCOPED_TRACE(pagoContado);
        t->state<ParametrosDocumentos>().AlbaranPagoContado = pagoContado;
        FrmControlClientes cuentas(t.app());
        cuentas.Label2->setDate(QDate(2024, 1, 1));
        cuentas.EligeCliente(0);
        ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1);
        cuentas.MarcaAlbaran(0);
        EXPECT_EQ(cuentas.SonicClickUltra1->isVisibleTo(&cuentas), pagoContado);
        cuentas.MarcaAlbaran(0);
        EXPECT_FALSE(cuentas.SonicClickUltra1->isVisibleTo(&cuentas));
    }
}

// The mark-all key marks the notes of one VAT kind: hidden when the list mixes both;
// whether a note is paid is told only where delivery notes are paid.
TEST_P(CuentasClientesTest, TheAllKeyAndThePaidColumnFollowTheListedNotes)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 0, {{10, 0}});
    const auto abre = [this](const std::function<void(FrmControlClientes &)> &mira) {
        FrmControlClientes cuentas(t.app());
        cuentas.Label2->setDate(QDate(2024, 1, 1));
        cuentas.EligeCliente(0);
        mira(cuentas);
    };
    for (const bool pagoContado : {false, true}) {
        SCOPED_TRACE(pagoContado);
        t->state<ParametrosDocumentos>().AlbaranPagoContado = pagoContado;
        abre([&](FrmControlClientes &cuentas) {
            ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1);
            EXPECT_TRUE(cuentas.command4->isVisibleTo(&cuentas));
            EXPECT_EQ(cuentas.MshAlbaran->item(0, FrmControlClientes::kColPagado)->text(),
                      pagoContado ? QStringLiteral("SI") : QString());
            // The paid part is told only where delivery notes are paid.
            const QString moneda = t->state<ParametrosMoneda>().SimboloMoneda;
            const QString corto = QStringLiteral("Tiene 10,00 ") + moneda + QStringLiteral(" en ")
                                  + t->state<ParametrosDocumentos>().TextoDocA + QStringLiteral(" sin Facturar");
            EXPECT_EQ(cuentas.Label6->text(),
                      pagoContado ? corto + QStringLiteral(" de los que 10,00 ") + moneda + QStringLiteral("  ya estan pagados")
                                  : corto);
        });
    }
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1001"), 10, 10, {{10, 0}},
            QDate(2024, 3, 1), QStringLiteral("A"), QStringLiteral("0"), 2.1);
    abre([](FrmControlClientes &cuentas) {
        ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 2);
        EXPECT_FALSE(cuentas.command4->isVisibleTo(&cuentas));
    });

    // The sundry customer "0": its notes are counted, its grid stays hidden,
    // and only its closed notes are told paid.
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('0', 'Zona Contado')"));
    albaran(QStringLiteral("Ventas"), QStringLiteral("30"), QStringLiteral("0"), 4, 0, {{4, 0}}, QDate(2024, 2, 1));
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("31"), QStringLiteral("0"), 6, 0, {{6, 0}});
    t->state<ParametrosDocumentos>().AlbaranPagoContado = true;
    FrmControlClientes cuentas(t.app());
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    cuentas.EligeCliente(2);
    ASSERT_EQ(cuentas.ClienteCodigo, QStringLiteral("0"));
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 2);
    EXPECT_FALSE(cuentas.MshAlbaran->isVisibleTo(&cuentas));
    EXPECT_FALSE(cuentas.command4->isVisibleTo(&cuentas));
    EXPECT_EQ(cuentas.MshAlbaran->item(0, FrmControlClientes::kColPagado)->text(), QStringLiteral("SI"));
    EXPECT_EQ(cuentas.MshAlbaran->item(1, FrmControlClientes::kColPagado)->text(), QString());
    const QString moneda = t->state<ParametrosMoneda>().SimboloMoneda;
    EXPECT_EQ(cuentas.Label6->text(), QStringLiteral("Tiene 10,00 ") + moneda + QStringLiteral(" en ")
                                          + t->state<ParametrosDocumentos>().TextoDocA + QStringLiteral(" sin Facturar de los que 4,00 ")
                                          + moneda + QStringLiteral("  ya estan pagados"));
}

TEST_P(CuentasClientesTest, ANoteOfTheOtherVatKindIsNotMarked)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1001"), 12.1, 12.1, {}, QDate(2024, 3, 1),
            QStringLiteral("A"), QStringLiteral("0"), 2.1);
    FrmControlClientes cuentas(t.app());
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    cuentas.EligeCliente(0);
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 2);
    const char *casos[][2] = {{"0", "Solo puede seleccionar albaranes con el IVA incluido"},
                              {"1", "Solo puede seleccionar albaranes con el IVA no incluido"}};
    for (const auto &c : casos) {
        const int primera = QString::fromLatin1(c[0]).toInt();
        cuentas.CargaAlbaranesPendientes();
        cuentas.MarcaAlbaran(primera);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(c[1]));
            d.accept();
        });
        cuentas.MarcaAlbaran(1 - primera);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(cuentas.MshAlbaran->item(1 - primera, FrmControlClientes::kColMarca)->text(), QStringLiteral("0"));
    }
}

// The collection screen on its own: the cash machine takes the money before
// anything is written and gets it back when the notes cannot be stored; no
// cash movement means neither machine nor receipt.
TEST_P(CuentasClientesTest, TheCollectionScreenTakesTheMoneyBeforeWriting)
{
    t->state<CatalogoCobros>().ListaFormasPago = {FormaPagoLista{}, FormaPagoLista{QStringLiteral("CON"), QStringLiteral("CONTADO")}};
    t->state<EstadoCajon>().ConCajonAuto = true;
    struct Caso {
        const char *nombre;
        const char *importe;
        bool movimiento;  // answer to the cash-movement question
        bool cajonCobra;
        bool yaCobrado;   // another till collected the note first
        double debeDespues;
        QStringList cajon;  // what the machine was asked
        int recibos;
    };
    const Caso casos[] = {
        {"parteEnCajon", "2,00", true, true, false, 1, {QStringLiteral("cobra 2,00 ,AA11")}, 1},
        {"cajonNoCobra", "3,00", true, false, false, 3, {QStringLiteral("cobra 3,00 ,AA11")}, 0},
        {"sinMovimiento", "3,00", false, true, false, 0, {}, 0},
        {"otroTerminalPrimero", "3,00", true, true, true, 0, {QStringLiteral("cobra 3,00 ,AA11"), QStringLiteral("devuelve 3")}, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        db().execute(QStringLiteral("DELETE FROM Cobros"));
        db().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
        albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 3, 3, {});
        QStringList cajon;
        int recibos = 0;
        FrmCobroDebidos2 cobro(t.app());
        cobro.UnaSerieAlbaranes = QStringLiteral(",AA11");
        cobro.IMporteSerieAlbaranes = 300;
        test::Ganchos<AccionesCuentasClientes>(t.app()).CobraCajon = [&](App &, const QString &importe, const QString &ref) {
            cajon << QStringLiteral("cobra ") + importe + u' ' + ref;
            if (c.yaCobrado)
                db().execute(QStringLiteral("UPDATE VentasSinZeta SET Devido = 0"));
            return c.cajonCobra;
        };
        test::Ganchos<AccionesCuentasClientes>(t.app()).DevuelveCajon = [&](App &, Centimos importe) { cajon << QStringLiteral("devuelve ") + TextoNumero(DeCentimos(importe)); };
        test::Ganchos<AccionesCuentasClientes>(t.app()).ImprimeComprobante = [&](App &, const QString &, const QString &, const QString &, const QString &,
                                                                              const QString &) { ++recibos; };
        cobro.Carga();
        EXPECT_EQ(cobro.Text1->caption(), QStringLiteral("3,00"));
        cobro.PonImporte(QString::fromLatin1(c.importe));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), responde(c.movimiento));
        if (c.movimiento)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), responde(true));
        if (c.yaCobrado)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::accept());
        cobro.CmdCobrar_Click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(cajon, c.cajon);
        EXPECT_EQ(recibos, c.recibos);
        EXPECT_DOUBLE_EQ(db().query(QStringLiteral("SELECT Devido FROM VentasSinZeta")).number(QStringLiteral("Devido")), c.debeDespues);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM Cobros")), c.cajonCobra && !c.yaCobrado ? 1 : 0);
    }
    // More than owed or nothing: refused before any question.
    FrmCobroDebidos2 cobro(t.app());
    cobro.UnaSerieAlbaranes = QStringLiteral(",AA11");
    cobro.IMporteSerieAlbaranes = 300;
    cobro.Carga();
    for (const char *importe : {"3,01", "-1,00"}) {
        cobro.PonImporte(QString::fromLatin1(importe));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::accept());
        cobro.CmdCobrar_Click();
        t.dialogs().verifyAllShown();
    }
}

// Fuel in the notes: litres of kind "H" lines and of kind "D" lines that
// say gasoleo, discounted per litre by the settings' bands or as typed.
TEST_P(CuentasClientesTest, TheFuelDiscountFollowsTheLitresBandsOrTheTypedOne)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 150, 150, {});
    albaran(QStringLiteral("Ventas"), QStringLiteral("12"), QStringLiteral("1001"), 10, 10, {});
    const auto linea = [this](const char *tabla, const char *doc, int n, double cantidad, const char *tipo, const char *texto,
                              double importe) {
        db().execute(QStringLiteral("INSERT INTO %1 (Documento, Linea, Cantidad, Numerico, PUnitario, Descripcion, CodigoArticulo, "
                                    "TipoArticulo, IvaArticulo, RecargoImporte) VALUES (?, ?, ?, ?, 1, ?, '0303', ?, 21, 0)")
                         .arg(QString::fromLatin1(tabla)),
                     {QString::fromLatin1(doc), n, cantidad, importe, QString::fromUtf8(texto), QString::fromLatin1(tipo)});
    };
    linea("LineasVentasSinZeta", "AA0000000000011", 1, 60, "H", "Gasolina 95", 90);
    linea("LineasVentasSinZeta", "AA0000000000011", 2, 5, "D", "Aceite motor", 50);
    linea("LineasVentasSinZeta", "AA0000000000011", 3, 3, "O", "Gasoleo regalo", 10);
    linea("LineasVentas", "AA0000000000012", 1, 40, "D", "gasoleo A", 10);
    const QStringList docs{QStringLiteral("AA0000000000011"), QStringLiteral("AA0000000000012")};
    EXPECT_DOUBLE_EQ(LitrosGasoleoAlbaranes(t.app(), docs), 100);
    // A note invoiced under its print modifier carries none of its litres.
    db().execute(QStringLiteral("UPDATE Ventas SET CodImpresion = 'Varios', NumImpresion = '1' WHERE Documento = 'AA0000000000012'"));
    EXPECT_DOUBLE_EQ(LitrosGasoleoAlbaranes(t.app(), docs), 60);
    db().execute(QStringLiteral("UPDATE Ventas SET CodImpresion = '0' WHERE Documento = 'AA0000000000012'"));
    EXPECT_DOUBLE_EQ(LitrosGasoleoAlbaranes(t.app(), docs), 100);

    auto &p = t->state<ParametrosCobro>();
    p.DtoLimite01 = 50;
    p.DtoGas01 = 0.02;
    p.DtoLimite02 = 200;
    p.DtoGas02 = 0.03;
    p.DtoGasDescrip = QStringLiteral("Descuento");
    struct Caso {
        double litros, tecleado, porLitro;
        Centimos importe;
        const char *descripcion;
    };
    const Caso casos[] = {{100, 0, 0.02, -200, "_Descuento 100Lx0,02=-2"}, {50, 0, 0.02, -100, nullptr},
                          {49, 0, 0, 0, nullptr},           {200, 0, 0.03, -600, nullptr},
                          {100, 0.015, 0.015, -150, "_Descuento 100Lx0,015=-1,5"},
                          {100, kSinDescuentoLitro, 0, 0, nullptr}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.litros * 1000 + c.tecleado);
        const DescuentoGasoleo g = CalculaDescuentoGasoleo(t.app(), c.litros, c.tecleado);
        EXPECT_DOUBLE_EQ(g.PorLitro, c.porLitro);
        EXPECT_EQ(g.Importe, c.importe);
        if (c.descripcion) {
            EXPECT_EQ(g.Descripcion, QString::fromUtf8(c.descripcion));
        }
    }

    // The invoice carries the discount as a line of its own and owes less;
    // the notes keep their amounts.
    t->state<ParametrosDocumentos>().IvaTienda = 21;
    const FacturaDeAlbaranes f = FacturaAlbaranes(t.app(), QStringLiteral("1001"), docs, QStringLiteral("CRE"),
                                                  CalculaDescuentoGasoleo(t.app(), 100, 0));
    EXPECT_EQ(f.Importe, 15800);
    EXPECT_EQ(f.Devido, 15800);
    EXPECT_EQ(f.Lineas, 7);  // two headings, four lines, the discount
    db::Recordset ultima = db().query(
        QStringLiteral("SELECT * FROM LineasVentasSinZeta WHERE Documento = ? AND Linea = 7"), {f.Documento});
    EXPECT_EQ(ultima.text(QStringLiteral("Descripcion")), QStringLiteral("_Descuento 100Lx0,02=-2"));
    EXPECT_DOUBLE_EQ(ultima.number(QStringLiteral("Numerico")), -2);
    EXPECT_DOUBLE_EQ(ultima.number(QStringLiteral("IvaArticulo")), 21);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Documento = 'AA0000000000011' AND Importe = 150")), 1);
}

// The fuel key of the screen: shown with the litres and the discount of the
// marked notes; a discount typed and confirmed replaces the settings' one,
// 0 typed means none.
TEST_P(CuentasClientesTest, TheFuelKeyTakesATypedDiscountPerLitre)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 150, 150, {});
    db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, Cantidad, Numerico, PUnitario, Descripcion, "
                                "CodigoArticulo, TipoArticulo, IvaArticulo) VALUES ('AA0000000000011', 1, 100, 150, 1.5, "
                                "'Gasoleo', '0303', 'H', 21)"));
    t->state<ParametrosDocumentos>().DesgloseAlbaranes = true;
    t->state<ParametrosCobro>().DtoLimite01 = 50;
    t->state<ParametrosCobro>().DtoGas01 = 0.02;
    FrmControlClientes cuentas(t.app());
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    cuentas.EligeCliente(0);
    EXPECT_FALSE(cuentas.Command6->isVisibleTo(&cuentas));
    cuentas.MarcaAlbaran(0);
    ASSERT_TRUE(cuentas.Command6->isVisibleTo(&cuentas));
    EXPECT_EQ(cuentas.Command6->caption(), QStringLiteral("100L x0,02= -2"));
    struct Caso {
        const char *tecleado;
        const char *pregunta;  // nullptr: no question
        bool si;
        Centimos importe;      // after
    };
    const Caso casos[] = {{"0,02", nullptr, false, -200},
                          {"0,01", "100 x 0,01= -1,00 €\r¿Es correcto?", false, -200},
                          {"0,01", "100 x 0,01= -1,00 €\r¿Es correcto?", true, -100},
                          {"0", "100 x 0= -0,00 €\r¿Es correcto?", true, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
            auto &teclado = static_cast<FrmCambiaCantidad &>(d);
            teclado.txtCantidad->setText(QString::fromLatin1(c.tecleado));
            teclado.accept();
        });
        if (c.pregunta)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(c.pregunta));
                responde(c.si)(d);
            });
        cuentas.Command6_Click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(cuentas.Gasoleo.Importe, c.importe);
    }
    EXPECT_EQ(cuentas.DescuentoLitro, kSinDescuentoLitro);
    // Another customer starts again from the settings.
    cuentas.EligeCliente(1);
    EXPECT_EQ(cuentas.DescuentoLitro, 0);
    EXPECT_FALSE(cuentas.Command6->isVisibleTo(&cuentas));
}

// The credit documents: what still owes (or is owed) on any document but a
// delivery note, never an annulment nor what one annuls, in the open period
// or a closed one.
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
        {v, "10", "1001", 7, f, "0", false},                 // closed, annulled today
        {s, "11", "1001", -7, tk, "FA0000000000010", false}, // today's annulment, in the open period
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
    EXPECT_EQ(DameDocumentosCredito(t.app(), cliente).first().Devido, 1250);
}

// A click on a credit document asks, then hands it to the debt screen and
// lists the customer anew; a no opens nothing.
// Every key of the accounts screen carries its picture.
TEST_P(CuentasClientesTest, TheKeysCarryTheirPictures)
{
    FrmControlClientes cuentas(t.app());
    namespace D = ui::FrmDibujosMesas;
    const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {
        {cuentas.command4, D::ImageList48(29)},          {cuentas.cmdabajo, D::ImageList48(25)},
        {cuentas.cmdArriba, D::ImageList48(24)},         {cuentas.Command1, D::ImageList128(1)},
        {cuentas.Command2, D::NuevosimagenBotones48(6)}, {cuentas.Command3, D::ImageList128(6)},
        {cuentas.Command5, D::NuevosimagenBotones128(2)}, {cuentas.SonicClickUltra1, D::NuevosimagenBotones128(2)},
        {cuentas.SonicClickUltra2, D::NuevosimagenBotones128(2)}};
    for (const auto &[b, dibujo] : dibujos) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->picture().toImage(), dibujo.toImage()) << b->objectName().toStdString();
    }
}

// The grids write a document's amount and balance as their stored text:
// without thousands on the server database; the labels as money.
TEST_P(CuentasClientesTest, TheGridsWriteAmountsAsTheirStoredText)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("7"), QStringLiteral("1001"), 1234.5, 0, {}, QDate(2024, 3, 1));
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("42"), QStringLiteral("1001"), 2500, 1500, {}, QDate(2024, 3, 1),
            QStringLiteral("T"));
    FrmControlClientes cuentas(t.app());
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    cuentas.EligeCliente(0);
    const bool servidor = t->state<AjustesConexion>().EsSqlServer;
    ASSERT_GE(cuentas.MshAlbaran->rowCount(), 1);
    ASSERT_EQ(cuentas.MshCredito->rowCount(), 1);
    const struct {
        QTableWidget *rejilla;
        int columna;
        const char *servidor, *escritorio;
    } casos[] = {
        {cuentas.MshAlbaran, FrmControlClientes::kColImporte, "1234,50", "1.234,50"},
        {cuentas.MshCredito, FrmControlClientes::kColCreditoImporte, "2500,00", "2.500,00"},
        {cuentas.MshCredito, FrmControlClientes::kColCreditoDebido, "1500,00", "1.500,00"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(c.rejilla->item(0, c.columna)->text(), QString::fromLatin1(servidor ? c.servidor : c.escritorio))
            << c.rejilla->objectName().toStdString() << ' ' << c.columna;
    EXPECT_EQ(cuentas.Label5->text(), QStringLiteral("Tiene 1.500,00 €  a Documentos a Crédito"));
}

TEST_P(CuentasClientesTest, ACreditDocumentIsCollectedOnTheDebtScreen)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("42"), QStringLiteral("1001"), 20, 12.5, {}, QDate(2024, 3, 1),
            QStringLiteral("T"));
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("43"), QStringLiteral("1001"), 20, -2, {}, QDate(2024, 3, 1),
            QStringLiteral("T"));
    QStringList abiertos;
    tpv::test::Ganchos<AccionesPantallaVentas>(t.app()).AbreCobroDebidos = [&](App &, const QString &documento) {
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

// A listing the database cannot answer says so and leaves both lists, and
// the marks, as they were.
TEST_P(CuentasClientesTest, AFailedListingKeepsThePreviousLists)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("42"), QStringLiteral("1001"), 20, 12.5, {}, QDate(2024, 3, 1),
            QStringLiteral("T"));
    FrmControlClientes cuentas(t.app());
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    cuentas.EligeCliente(0);
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1);
    ASSERT_EQ(cuentas.MshCredito->rowCount(), 1);
    cuentas.MarcaAlbaran(0);
    const QString notas = cuentas.Label6->text(), credito = cuentas.Label5->text();
    db().execute(QStringLiteral("ALTER TABLE VentasSinZeta RENAME TO VentasSinZetaAparte"));
    for (const char *aviso : {"Error al cargar los albaranes ", "Error al cargar los documentos a crédito "})
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, aviso](QDialog &d) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QString::fromUtf8(aviso)))
                << t->state<EstadoDialogos>().TextoMensaje.toStdString();
            d.accept();
        });
    cuentas.CargaDocumentosCliente();
    t.dialogs().verifyAllShown();
    db().execute(QStringLiteral("ALTER TABLE VentasSinZetaAparte RENAME TO VentasSinZeta"));
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1);
    EXPECT_EQ(cuentas.MshAlbaran->item(0, FrmControlClientes::kColNumero)->text(), QStringLiteral("AA11"));
    EXPECT_EQ(cuentas.MshAlbaran->item(0, FrmControlClientes::kColMarca)->text(), QStringLiteral("1"));
    ASSERT_EQ(cuentas.MshCredito->rowCount(), 1);
    EXPECT_EQ(cuentas.MshCredito->item(0, 0)->text(), QStringLiteral("TA0000000000042"));
    EXPECT_EQ(cuentas.Label6->text(), notas);
    EXPECT_EQ(cuentas.Label5->text(), credito);
    EXPECT_TRUE(cuentas.MshAlbaran->isVisibleTo(&cuentas));
    EXPECT_TRUE(cuentas.MshCredito->isVisibleTo(&cuentas));
}

// A press on the customer already shown with all its notes (the filter
// "Todos") keeps them listed: the notes marked on it stay, only the typed fuel discount goes. Another
// filter, another customer (pressed or moved to) or a new period lists
// anew.
TEST_P(CuentasClientesTest, ThePressOnTheListedCustomerKeepsItsMarks)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1001"), 4, 4, {{4, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("14"), QStringLiteral("1002"), 7, 7, {{7, 0}});
    FrmControlClientes cuentas(t.app());
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    cuentas.EligeCliente(0);
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 2);
    const auto marca = [&cuentas](int f) { return cuentas.MshAlbaran->item(f, FrmControlClientes::kColMarca)->text(); };
    cuentas.MarcaAlbaran(1);
    cuentas.DescuentoLitro = 0.05;
    cuentas.EligeCliente(0);
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 2);
    EXPECT_EQ(marca(1), QStringLiteral("1"));
    EXPECT_TRUE(cuentas.Command2->isEnabled());
    EXPECT_EQ(cuentas.DescuentoLitro, 0);
    EXPECT_EQ(cuentas.Clientes->item(0, 1)->background().color(), QColor(128, 255, 128));
    // Under another filter the press lists all its notes again, unmarked.
    cuentas.Option1[3]->setChecked(true);
    cuentas.EligeCliente(0);
    EXPECT_TRUE(cuentas.Option1[0]->isChecked());
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 2);
    EXPECT_EQ(marca(1), QStringLiteral("0"));
    // A new period waiting to be listed is listed by the press.
    cuentas.MarcaAlbaran(0);
    cuentas.Label2->setDate(QDate(2024, 2, 1));
    cuentas.EligeCliente(0);
    EXPECT_EQ(marca(0), QStringLiteral("0"));
    // Moving the current row to another customer (the keys of a keyboard)
    // chooses it and lists its own notes; only a press marks it.
    cuentas.SonicClickUltra2->click();
    cuentas.Clientes->setCurrentCell(1, 1);
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1);
    EXPECT_EQ(cuentas.ClienteCodigo, QStringLiteral("1002"));
    EXPECT_FALSE(cuentas.ClienteMarcado(1));
    cuentas.EligeCliente(1);
    EXPECT_TRUE(cuentas.ClienteMarcado(1));
    EXPECT_EQ(cuentas.ClienteCodigo, QStringLiteral("1002"));
}

// Several customers at once: each marked one gets an invoice of its notes
// with the tax included and one of the rest, printed without asking; a
// customer without a tax id cannot be marked.
TEST_P(CuentasClientesTest, SeveralMarkedCustomersAreInvoicedByTaxMode)
{
    db().execute(QStringLiteral("UPDATE Clientes SET Dni = '0' WHERE CodInterno = '1002'"));
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    // Without VAT in its prices: a net line of 10 at 10 %, 11 with its VAT.
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1001"), 11, 11, {{10, 0}}, QDate(2024, 3, 1),
            QStringLiteral("A"), QStringLiteral("0"), 1);
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("13"), QStringLiteral("1001"), 5, 5, {{5, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("14"), QStringLiteral("1002"), 7, 7, {{7, 0}});
    // 50 litres of fuel in note 11: its invoice gets the settings' discount.
    db().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET Cantidad = 50, TipoArticulo = 'H' WHERE Documento = 'AA0000000000011'"));
    t->state<ParametrosDocumentos>().DesgloseAlbaranes = true;
    t->state<ParametrosCobro>().DtoLimite01 = 50;
    t->state<ParametrosCobro>().DtoGas01 = 0.02;
    FrmControlClientes cuentas(t.app());
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    QStringList impresos;
    test::Ganchos<AccionesCuentasClientes>(t.app()).ImprimeDocumento = [&](App &, const QString &doc) { impresos << doc; };
    cuentas.SonicClickUltra2->click();
    ASSERT_TRUE(cuentas.ModoMultiple());
    EXPECT_EQ(cuentas.SonicClickUltra2->foreColor(), QColor(255, 0, 0));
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
    EXPECT_DOUBLE_EQ(f.number(QStringLiteral("Importe")), 14);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM LineasVentasSinZeta WHERE Documento = 'FA0000000000001' "
                                    "AND Descripcion = '_Descuento 50Lx0,02=-1' AND Numerico = -1")),
              1);
    f.moveNext();
    EXPECT_DOUBLE_EQ(f.number(QStringLiteral("Importe")), 11);
    EXPECT_DOUBLE_EQ(f.number(QStringLiteral("IVA")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Tipo = 'A' AND Procesado = 0 AND Cliente = '1002'")), 1);
    // Off again, the marks go.
    cuentas.SonicClickUltra2->click();
    EXPECT_FALSE(cuentas.ModoMultiple());
    EXPECT_EQ(cuentas.SonicClickUltra2->foreColor(), QColor(28, 28, 28));
    EXPECT_FALSE(cuentas.ClienteMarcado(0));
}

// Under certified invoicing the invoice of the marked notes waits, before
// it takes a number, while another till signs in the series; stopping the
// wait stores it all the same, pending for the next signing.
TEST_P(CuentasClientesTest, TheInvoiceWaitsBeforeItsNumberWhileAnotherTillSigns)
{
    db().execute(QStringLiteral("UPDATE Clientes SET Dni = '0' WHERE CodInterno = '1001'"));
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    t->state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
    auto &cadena = t->state<EstadoCadenaTicketBai>();
    cadena.PausaBloqueoMs = 5;
    cadena.PausasBloqueo = 2;
    ASSERT_TRUE(TomaBloqueoConcatena(t.app(), QStringLiteral("A"), QStringLiteral("otra caja")));
    FrmControlClientes cuentas(t.app());
    QStringList impresos;
    test::Ganchos<AccionesCuentasClientes>(t.app()).ImprimeDocumento = [&](App &, const QString &doc) { impresos << doc; };
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    cuentas.EligeCliente(0);
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1);
    cuentas.MarcaAlbaran(0);
    const auto facturas = [this] { return cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Tipo = 'F'")); };
    t.dialogs().expect(QStringLiteral("FrmMensaje"), responde(true));
    // The wait before the number: nothing stored yet.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("Esperando que termine otra caja...") + QChar(13) + QStringLiteral("¿Seguir esperando?"));
        EXPECT_EQ(facturas(), 0);
        responde(false)(d);
    });
    // The signing's own wait for the lock, the invoice stored.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_EQ(facturas(), 1);
        responde(false)(d);
    });
    cuentas.Command2->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(facturas(), 1);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Fcertifica bloqueado por otra caja")));
    EXPECT_EQ(DameDocumentosSinFirmar(t.app(), QStringLiteral("FA0000000000099")), QStringLiteral("FA0000000000001"));
    EXPECT_EQ(TitularBloqueoConcatena(t.app(), QStringLiteral("A")), QStringLiteral("otra caja"));
    EXPECT_EQ(impresos, QStringList{QStringLiteral("FA0000000000001")});
}

// An invoice that cannot be stored says so in the critical box, of one
// customer or of several, and leaves its notes pending.
TEST_P(CuentasClientesTest, AnInvoiceThatFailsIsToldInTheCriticalBox)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    for (const bool varios : {false, true}) {
        SCOPED_TRACE(varios);
        FrmControlClientes cuentas(t.app());
        cuentas.Label2->setDate(QDate(2024, 1, 1));
        if (varios)
            cuentas.SonicClickUltra2->click();
        cuentas.EligeCliente(0);
        if (!varios) {
            cuentas.MarcaAlbaran(0);
            // The note's lines cannot be read any more.
            db().execute(QStringLiteral("DROP TABLE LineasVentasSinZeta"));
        }
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        t.dialogs().expect(QStringLiteral("QMessageBox"), [](QDialog &d) {
            auto &caja = static_cast<QMessageBox &>(d);
            EXPECT_EQ(caja.windowTitle(), QStringLiteral("Error grave"));
            EXPECT_EQ(caja.icon(), QMessageBox::Critical);
            EXPECT_TRUE(caja.text().startsWith(QStringLiteral("No se pudo guardar correctamente la factura\r"))) << caja.text().toStdString();
            d.accept();
        });
        cuentas.Command2->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Tipo = 'F'")), 0);
        EXPECT_EQ(pendientes(t.app()), QStringList{QStringLiteral("AA11")});
    }
}

// A failed write of the invoice's header or of its lines is told in the
// critical box of that write, with the server's text; nothing is stored.
TEST_P(CuentasClientesTest, AFailedHeaderOrLinesWriteIsToldInItsOwnBox)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    const struct {
        const char *tabla;
        const char *condicion;
        const char *titulo;
    } casos[] = {{"VentasSinZeta", "NEW.Tipo = 'F'", "Error en Guardar Datos Comanda"},
                 {"LineasVentasSinZeta", "NEW.Documento LIKE 'F%'", "Error Comanda lineas."}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tabla);
        const QString tabla = QString::fromLatin1(caso.tabla), condicion = QString::fromLatin1(caso.condicion);
        if (isServer()) {
            db().execute(QStringLiteral("CREATE FUNCTION rompe() RETURNS trigger LANGUAGE plpgsql AS "
                                        "'BEGIN IF %1 THEN RAISE EXCEPTION ''escritura rota''; END IF; RETURN NEW; END'")
                             .arg(QString(condicion).replace(u'\'', QStringLiteral("''"))));
            db().execute(QStringLiteral("CREATE TRIGGER rompe BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION rompe()")
                             .arg(tabla.toLower()));
        } else {
            db().execute(QStringLiteral("CREATE TRIGGER rompe BEFORE INSERT ON %1 WHEN %2 "
                                        "BEGIN SELECT RAISE(ABORT, 'escritura rota'); END")
                             .arg(tabla, condicion));
        }
        FrmControlClientes cuentas(t.app());
        cuentas.Label2->setDate(QDate(2024, 1, 1));
        cuentas.EligeCliente(0);
        cuentas.MarcaAlbaran(0);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
            auto &caja = static_cast<QMessageBox &>(d);
            EXPECT_EQ(caja.windowTitle(), QString::fromUtf8(caso.titulo));
            EXPECT_EQ(caja.icon(), QMessageBox::Critical);
            EXPECT_TRUE(caja.text().contains(QStringLiteral("escritura rota"))) << caja.text().toStdString();
            d.accept();
        });
        cuentas.Command2->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Tipo = 'F'")), 0);
        EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM LineasVentasSinZeta WHERE Documento LIKE 'F%'")), 0);
        EXPECT_EQ(pendientes(t.app()), QStringList{QStringLiteral("AA11")});
        if (isServer()) {
            db().execute(QStringLiteral("DROP TRIGGER rompe ON %1").arg(tabla.toLower()));
            db().execute(QStringLiteral("DROP FUNCTION rompe()"));
        } else {
            db().execute(QStringLiteral("DROP TRIGGER rompe"));
        }
    }
}

// "Visualiza" lists the lines of the invoice the marked notes would make and
// their total; with a paid one among them the invoice turns to credit and
// says what is owed.
TEST_P(CuentasClientesTest, ThePreviewListsTheMarkedNotesLines)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 0, {{6, 0}, {4, 0}});
    albaran(QStringLiteral("Ventas"), QStringLiteral("5"), QStringLiteral("1001"), 2.5, 2.5, {{2.5, 0}});
    t->state<ParametrosDocumentos>().DesgloseAlbaranes = true;
    FrmControlClientes cuentas(t.app());
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    cuentas.EligeCliente(0);
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 2);
    cuentas.command4->click();
    QStringList vistas;
    InstalaImpresionListados(t.app());
    // The lines the till is printing are not the preview's.
    LineaTicket propia;
    propia.Descripcion = QStringLiteral("Linea de la venta");
    t->state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}, propia};
    t.dialogs().expect(QStringLiteral("FrmImprimir"), [&](QDialog &d) {
        vistas = t->state<PeticionImprimir>().LineasListado.mid(1);
        d.accept();
    });
    cuentas.Command5->click();
    t.dialogs().verifyAllShown();
    const QString texto = vistas.join(u'\n');
    // Laid out as a document's lines: the total right-aligned to the
    // listing's width, the credit summary right after it.
    const qsizetype fin = vistas.indexOf(QStringLiteral("12,50").rightJustified(53));
    ASSERT_GE(fin, 0) << texto.toStdString();
    EXPECT_EQ(vistas.value(fin + 1), QStringLiteral("Forma Pago Credito : Importe abonado 10,00 pendiente 2,50"));
    EXPECT_FALSE(t->state<PeticionImprimir>().EnvioGridImpresion);
    EXPECT_TRUE(t->state<PeticionImprimir>().TextoAnadirImpresion.isEmpty());
    ASSERT_EQ(t->state<EstadoLineasImpresion>().LineasImprimir.size(), 2);
    EXPECT_EQ(t->state<EstadoLineasImpresion>().LineasImprimir.at(1).Descripcion, QStringLiteral("Linea de la venta"));
    // The invoice's lines: each note's heading, its equal lines grouped.
    EXPECT_TRUE(texto.contains(QStringLiteral("AA11-01/03/2024__10,00"))) << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("_Linea 11")), 1) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("_Linea 5"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("12,50"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Forma Pago Credito : Importe abonado 10,00 pendiente 2,50"))) << texto.toStdString();
    EXPECT_EQ(cuentas.FormaPagoFactura, QStringLiteral("CRE"));
}

// The customer search by kind: a field that begins with the text, the name
// holding it anywhere, the card code whole; the text is a value, never part
// of the statement.
TEST_P(CuentasClientesTest, TheCustomerSearchLooksInTheFieldOfItsKind)
{
    db().execute(QStringLiteral("UPDATE Clientes SET Telefono = '944111222', Codigo = NULL WHERE CodInterno = '1001'"));
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre) VALUES ('1003', '7003', 'Promo 50%_!')"));
    struct Caso {
        const char *texto;
        BusquedaCliente tipo;
        const char *hallados;
    } const casos[] = {
        {"bar", BusquedaCliente::Nombre, "1001"},
        {"ar", BusquedaCliente::Nombre, "1001"},
        {"norte", BusquedaCliente::Nombre, "1002"},
        {"ar", BusquedaCliente::Direccion, ""},
        {"5002", BusquedaCliente::Tarjeta, "1002"},
        {"500", BusquedaCliente::Tarjeta, ""},
        {"Gran", BusquedaCliente::Direccion, "1002"},
        {"944", BusquedaCliente::Telefono, "1001"},
        {"B95", BusquedaCliente::Dni, "1002"},
        {"x' OR '1'='1", BusquedaCliente::Nombre, ""},
        // The typed %, _ and ! match themselves only.
        {"%", BusquedaCliente::Nombre, "1003"},
        {"_ar", BusquedaCliente::Nombre, ""},
        {"50_2", BusquedaCliente::Tarjeta, ""},
        {"%", BusquedaCliente::Tarjeta, ""},
        {"Promo 50%_!", BusquedaCliente::Nombre, "1003"},
        {"Promo 5_%", BusquedaCliente::Nombre, ""},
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
    ASSERT_EQ(DameClientesCuenta(t.app(), QStringLiteral("0%")).size(), 1);
    EXPECT_EQ(DameClientesCuenta(t.app(), QStringLiteral("0%")).value(0).CodInterno, QStringLiteral("1003"));
}

// The search key chooses one of the customers it lists, and lists its
// notes, whatever field the search looked in; a search that finds nothing
// keeps the customer chosen before.
TEST_P(CuentasClientesTest, TheSearchKeyChoosesAListedCustomerOfAnyKind)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1002"), 10, 10, {{10, 0}});
    struct Caso {
        const char *clase;  // the kind kept for the search prompt
        const char *texto;
        const char *elegido;
        int albaranes;
    } const casos[] = {
        {"1", "Eventos", "1002", 1}, {"2", "5002", "1002", 1}, {"3", "Gran", "1002", 1},
        {"5", "B95", "1002", 1},     {"5", "Z99", "1001", 0}, {"1", "", "1001", 0},
    };
    for (const Caso &c : casos) {
        FrmControlClientes cuentas(t.app());
        ASSERT_EQ(cuentas.ClienteCodigo, QStringLiteral("1001"));
        GuardaAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("BusquedaCliente"), QString::fromLatin1(c.clase));
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [&c](QDialog &d) {
            auto &prompt = static_cast<FrmNuevoCliente &>(d);
            QTest::keyClicks(prompt.txtTexto, QString::fromLatin1(c.texto));
            prompt.FpGrabar->click();
        });
        if (QByteArrayView(c.elegido) == "1001" && *c.texto)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
        cuentas.Command3->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(cuentas.ClienteCodigo, QString::fromLatin1(c.elegido)) << c.clase << c.texto;
        EXPECT_EQ(cuentas.Clientes->currentRow(), 0) << c.clase << c.texto;
        EXPECT_EQ(cuentas.MshAlbaran->rowCount(), c.albaranes) << c.clase << c.texto;
    }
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

// Each scroll key press moves the list one row and the chosen customer
// with it; in the several-customers mode neither the keys nor a search
// mark a customer: only a press on its row does.
TEST_P(CuentasClientesTest, TheScrollKeysMoveTheListAndMarkNoCustomer)
{
    for (int i = 0; i < 30; ++i)
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Dni, Nombre) VALUES (?, ?, ?)"),
                     {QString::number(2000 + i), QStringLiteral("B%1").arg(i), QStringLiteral("Zeta %1").arg(i, 2, 10, QChar(u'0'))});
    FrmControlClientes cuentas(t.app());
    cuentas.resize(1000, 700);
    cuentas.show();
    ASSERT_EQ(cuentas.Clientes->rowCount(), 32);
    for (int i = 0; i < 3; ++i)
        cuentas.cmdabajo->click();
    EXPECT_EQ(cuentas.Clientes->currentRow(), 3);
    EXPECT_EQ(cuentas.Clientes->rowAt(0), 3);
    cuentas.cmdArriba->click();
    EXPECT_EQ(cuentas.Clientes->currentRow(), 2);
    EXPECT_EQ(cuentas.Clientes->rowAt(0), 2);

    cuentas.SonicClickUltra2->click();
    ASSERT_TRUE(cuentas.ModoMultiple());
    cuentas.cmdabajo->click();
    cuentas.cmdArriba->click();
    cuentas.BuscaClientes(QStringLiteral("Zeta 1"), BusquedaCliente::Nombre);
    ASSERT_EQ(cuentas.Clientes->rowCount(), 10);
    EXPECT_EQ(cuentas.ClienteCodigo, QStringLiteral("2010"));
    for (int f = 0; f < cuentas.Clientes->rowCount(); ++f)
        EXPECT_FALSE(cuentas.ClienteMarcado(f)) << f;
    cuentas.EligeCliente(1);
    EXPECT_TRUE(cuentas.ClienteMarcado(1));
    cuentas.cmdabajo->click();
    EXPECT_TRUE(cuentas.ClienteMarcado(1));
    EXPECT_FALSE(cuentas.ClienteMarcado(2));
}

// A filter button lists the customer under it and is remembered for the
// next opening; a customer chosen on the list goes back to all its notes,
// one reached with the scroll keys keeps the filter.
TEST_P(CuentasClientesTest, AFilterIsKeptUntilACustomerIsChosenOnTheList)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 0, {{10, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("13"), QStringLiteral("1002"), 10, 0, {{10, 0}});
    const auto guardado = [this] {
        return LeeAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("MostrarAlbaranes"), QStringLiteral("-"));
    };
    // The screen opens with the filter last chosen; a value no button has
    // opens it with "Todos".
    const std::pair<const char *, int> alAbrir[] = {{"3", 3}, {"x", 0}, {"7", 0}, {"2", 2}};
    for (const auto &[valor, boton] : alAbrir) {
        GuardaAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("MostrarAlbaranes"), QString::fromLatin1(valor));
        FrmControlClientes abierta(t.app());
        EXPECT_TRUE(abierta.Option1[size_t(boton)]->isChecked()) << valor;
    }
    FrmControlClientes cuentas(t.app());
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    // The notes are listed under the hourglass, the arrow back after.
    QList<bool> ocupado;
    QObject::connect(cuentas.MshAlbaran->model(), &QAbstractItemModel::rowsInserted, [&ocupado] {
        ocupado << (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    cuentas.Option1[3]->click();
    EXPECT_EQ(ocupado, QList<bool>{true});
    EXPECT_FALSE(QGuiApplication::overrideCursor());
    EXPECT_EQ(guardado(), QStringLiteral("3"));
    EXPECT_EQ(cuentas.MshAlbaran->rowCount(), 1);
    cuentas.cmdabajo->click();
    EXPECT_TRUE(cuentas.Option1[3]->isChecked());
    EXPECT_EQ(cuentas.MshAlbaran->rowCount(), 0);
    cuentas.EligeCliente(0);
    EXPECT_TRUE(cuentas.Option1[0]->isChecked());
    EXPECT_EQ(guardado(), QStringLiteral("0"));
    EXPECT_EQ(cuentas.MshAlbaran->rowCount(), 2);
}

// A change of either date lists the customer once, a moment after the
// last change, over the new period.
TEST_P(CuentasClientesTest, ADateChangeListsTheCustomerOnceAfterAPause)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {{10, 0}});
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("12"), QStringLiteral("1001"), 5, 5, {{5, 0}}, QDate(2023, 6, 1));
    FrmControlClientes cuentas(t.app());
    cuentas.Label2->setDate(QDate(2024, 1, 1));
    cuentas.label4->setDate(QDate(2024, 12, 31));
    cuentas.EligeCliente(0);
    ASSERT_EQ(cuentas.MshAlbaran->rowCount(), 1);
    int listados = 0;
    QObject::connect(cuentas.MshAlbaran->model(), &QAbstractItemModel::rowsInserted, [&listados] { ++listados; });
    cuentas.Label2->setDate(QDate(2023, 1, 1));
    cuentas.label4->setDate(QDate(2024, 6, 30));
    EXPECT_EQ(listados, 0);  // not yet
    EXPECT_TRUE(QTest::qWaitFor([&] { return listados > 0; }, 2000));
    QTest::qWait(400);
    EXPECT_EQ(listados, 1);
    EXPECT_EQ(cuentas.MshAlbaran->rowCount(), 2);
}

// The invoice's lines in each mode, as "kind|quantity|description|amount|VAT".
class LineasFacturaTest : public CuentasClientesTest
{
protected:
    struct Linea {
        const char *descripcion, *codigo, *tipo;
        double cantidad, importe, iva, recargo = 0;
    };
    void lineas(const char *tabla, const char *doc, const QList<Linea> &ls)
    {
        int n = 0;
        for (const Linea &l : ls)
            db().execute(QStringLiteral("INSERT INTO %1 (Documento, Linea, Cantidad, Numerico, PUnitario, Descripcion, "
                                        "CodigoArticulo, TipoArticulo, IvaArticulo, Recargo, RecargoImporte) "
                                        "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)")
                             .arg(QString::fromLatin1(tabla)),
                         {QString::fromLatin1(doc), ++n, l.cantidad, l.importe, QString::fromUtf8(l.descripcion),
                          QString::fromLatin1(l.codigo), QString::fromLatin1(l.tipo), l.iva, l.recargo != 0 ? 1.4 : 0,
                          l.recargo});
    }
    static QStringList texto(const QList<LineaVenta> &ls)
    {
        QStringList r;
        for (const LineaVenta &l : ls)
            r << l.TipoArticulo + u'|' + fmt::formatNumber(l.Cantidad, QString()) + u'|' + l.Descripcion + u'|'
                     + FormateaDosDecimales(l.Numerico) + u'|' + fmt::formatNumber(l.IvaArticulo, QString());
        return r;
    }
    // What the lines carry at each VAT rate, in cents.
    static QMap<double, Centimos> porTipo(const QList<LineaVenta> &ls)
    {
        QMap<double, Centimos> r;
        for (const LineaVenta &l : ls)
            if (l.Numerico != 0)
                r[l.IvaArticulo] += l.Numerico;
        return r;
    }
};

// Note 11 (prices with VAT) sells at two VAT rates; note 5, closed, is
// printed under a modifier "Menu" x 3. Every mode keeps the notes' VAT
// breakdown: the summary gives one line per note and rate.
TEST_P(LineasFacturaTest, EveryModeKeepsTheNotesVatBreakdown)
{
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10, 10, {});
    albaran(QStringLiteral("Ventas"), QStringLiteral("5"), QStringLiteral("1001"), 9, 9, {});
    db().execute(QStringLiteral("UPDATE Ventas SET CodImpresion = 'Menu', NumImpresion = '3' WHERE Documento = 'AA0000000000005'"));
    lineas("LineasVentasSinZeta", "AA0000000000011",
           {{"Café", "0301", "N", 2, 3, 10}, {"Vino", "0302", "N", 1, 5.5, 21}, {"Café", "0301", "N", 1, 1.5, 10}});
    lineas("LineasVentas", "AA0000000000005", {{"Plato", "0303", "N", 1, 9, 10}});
    const QStringList docs{QStringLiteral("AA0000000000011"), QStringLiteral("AA0000000000005")};
    struct Caso {
        LineasFactura modo;
        QStringList esperado;
    };
    const Caso casos[] = {
        {LineasFactura::Resumen,
         {"X|1|AA11-01/03/2024 IVA 10%|4,50|10", "X|1|AA11-01/03/2024 IVA 21%|5,50|21", "X|1|AA5-01/03/2024|9,00|10"}},
        {LineasFactura::Desglose,
         {"Z|1|AA11-01/03/2024__10,00|0,00|0", "O|3|_Café|4,50|10", "O|1|_Vino|5,50|21", "Z|1|AA5-01/03/2024__9,00|0,00|0",
          "O|3|_Menu|9,00|10"}},
    };
    const QMap<double, Centimos> notas{{10, 1350}, {21, 550}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(int(c.modo));
        const QList<LineaVenta> ls = LineasFacturaAlbaranes(t.app(), docs, c.modo);
        EXPECT_EQ(texto(ls), c.esperado);
        EXPECT_EQ(porTipo(ls), notas);
        for (const LineaVenta &l : ls)
            EXPECT_EQ(l.CodigoArticulo, QStringLiteral("0098"));
    }
    // The stored invoice has the same lines and the notes' total.
    const FacturaDeAlbaranes f = FacturaAlbaranes(t.app(), QStringLiteral("1001"), docs, QStringLiteral("CRE"), {},
                                                  LineasFactura::Resumen);
    EXPECT_EQ(f.Lineas, 3);
    EXPECT_EQ(f.Importe, 1900);
    EXPECT_EQ(cuenta(QStringLiteral("SELECT * FROM LineasVentasSinZeta WHERE Documento = 'FA0000000000001' AND TipoArticulo = 'X' "
                                    "AND IvaArticulo = 21 AND Numerico = 5.5 AND Descripcion = 'AA11-01/03/2024 IVA 21%'")),
              1);
}

// Lines one by one: equal lines grouped; in the bakery mode lines of the
// same description and rate merged (not into a kind "F" or "W" one), a
// combination line named after its second article. A surcharge stays with
// its line, inside the amount when the prices include VAT.
TEST_P(LineasFacturaTest, TheBakeryMergesLinesOfTheSameDescription)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, TipoArticulo) VALUES ('Z1A', 'Pack', 'Z')"));
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, TipoArticulo) VALUES ('22', 'Zumo', 'N')"));
    albaran(QStringLiteral("VentasSinZeta"), QStringLiteral("11"), QStringLiteral("1001"), 10.5, 10.5, {});
    lineas("LineasVentasSinZeta", "AA0000000000011",
           {{"Pan", "01", "N", 2, 1, 4}, {"Bolsa", "09", "F", 1, 0.1, 21}, {"Pan", "02", "N", 3, 1.5, 4},
            {"Bolsa", "09", "N", 1, 0.1, 21}, {"Combinado", "Z1A22", "C", 1, 3, 10, 0.3}, {"Vino", "05", "N", 1, 4.8, 21}});
    struct Caso {
        LineasFactura modo;
        QStringList esperado;
    };
    const Caso casos[] = {
        {LineasFactura::Desglose,
         {"Z|1|AA11-01/03/2024__10,50|0,00|0", "O|2|_Pan|1,00|4", "O|1|_Bolsa|0,10|21", "O|3|_Pan|1,50|4", "O|1|_Bolsa|0,10|21",
          "O|1|_Combinado|3,00|10", "O|1|_Vino|4,80|21"}},
        {LineasFactura::Panaderia,
         {"Z|1|AA11-01/03/2024__10,50|0,00|0", "O|5|_Pan|2,50|4", "O|1|_Bolsa|0,10|21", "O|1|_Bolsa|0,10|21",
          "O|1|_Zumo|3,00|10", "O|1|_Vino|4,80|21"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(int(c.modo));
        const QList<LineaVenta> ls = LineasFacturaAlbaranes(t.app(), {QStringLiteral("AA0000000000011")}, c.modo);
        EXPECT_EQ(texto(ls), c.esperado);
        ASSERT_EQ(ls.size(), c.esperado.size());
        EXPECT_EQ(ls.at(ls.size() - 2).RecargoImporte, 30);
        EXPECT_DOUBLE_EQ(ls.at(ls.size() - 2).PUnitario, 3);
    }
    // A combination code of 5 characters is cut 2 + 3, then 3 + 2.
    EXPECT_EQ(DescripcionCombinado(t.app(), QStringLiteral("Z1A22"), QStringLiteral("X")), QStringLiteral("Zumo"));
    EXPECT_EQ(DescripcionCombinado(t.app(), QStringLiteral("Z1A99"), QStringLiteral("X")), QStringLiteral("X"));
}

// The screen's mode: the settings, line by line for a customer who pays
// the equivalence surcharge.
TEST_P(LineasFacturaTest, ASurchargeCustomerHasItsNotesLineByLine)
{
    db().execute(QStringLiteral("UPDATE Clientes SET RecargoEquivalencia = ? WHERE CodInterno = '1002'"), {db().yesValue()});
    auto &pd = t->state<ParametrosDocumentos>();
    FrmControlClientes cuentas(t.app());
    struct Caso {
        bool desglose, panaderia;
        int fila;
        LineasFactura modo;
    };
    const Caso casos[] = {{false, false, 0, LineasFactura::Resumen},  {false, false, 1, LineasFactura::Desglose},
                          {true, false, 0, LineasFactura::Desglose},  {true, true, 0, LineasFactura::Panaderia},
                          {false, true, 0, LineasFactura::Resumen}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fila * 100 + c.desglose * 10 + c.panaderia);
        pd.DesgloseAlbaranes = c.desglose;
        pd.DesgloseAlbPanad = c.panaderia;
        cuentas.EligeCliente(c.fila);
        EXPECT_EQ(cuentas.ModoLineas(), c.modo);
    }
}

TPV_ENGINE_TEST_SUITE(LineasFacturaTest);

TPV_ENGINE_TEST_SUITE(CuentasClientesTest);

} // namespace
} // namespace tpv
