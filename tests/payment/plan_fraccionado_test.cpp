// Splitting a debt into instalments, on both engines: the debt screen with
// "Fraccionar cobros" ticked hands the debt to the plan screen and collects
// nothing; the schemes make monthly or undated rows, the editor sets each
// row, and the plan is stored only when its amounts add up to the total to
// the cent, all rows together.
#include "payment/cobro_debidos.h"
#include "payment/frm_anade_pago_infreso.h"
#include "payment/frm_cobro_debidos.h"
#include "payment/frm_modifica_pago.h"

#include "core/ajustes_maquina.h"
#include "core/mensajes.h"
#include "customers/frm_nuevo_cliente.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_edit.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace tpv {
namespace {

// Each test queues what should happen in a dialog and only then takes the step that opens it, so
// the handlers run nested inside one another. The helpers follow that order: plan() opens the plan
// screen, edita() the row editor inside it, aviso() awaits a message, and apuntes() reads back
// what reached the database.
class PlanFraccionadoTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        // The base goes first, since the lines after it already use the application state and the
        // database.
        AppTest::SetUp();
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        // TRF is the form of payment plan() asks for. CON, first by Orden, is the one the last
        // test finds on its row, where no form was chosen.
        db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, Orden, SoloPagos) VALUES "
                                    "('CON', 'EFECTIVO', 1, ?), ('TRF', 'TRANSFERENCIA', 2, ?)"),
                     {false, false});
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('C7', 'Luis Deudor')"));
    }
    // One string per stored instalment, its columns joined by a bar in the order of the SELECT.
    // Ordering by Id makes the list index the order of storing, and the time of day is dropped
    // from Fecha. Numbers print without trailing zeros, so a total of 100,00 reads 100.
    QStringList apuntes()
    {
        QStringList r;
        db::Recordset rs = db().query(QStringLiteral(
            "SELECT CodigoProveedor, EsIngreso, Facturado, Fecha, Importe, ImporteTotalFactura, NAlbaran, Observaciones, "
            "Proveedor, FormasPago, IdCobroPrevision FROM PrevisionDePagos ORDER BY Id"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            r << QStringList{rs.text(QStringLiteral("CodigoProveedor")), QString::number(rs.integer(QStringLiteral("EsIngreso"))),
                             QString::number(rs.integer(QStringLiteral("Facturado"))),
                             rs.value(QStringLiteral("Fecha")).toDateTime().date().toString(Qt::ISODate),
                             QString::number(rs.number(QStringLiteral("Importe"))),
                             QString::number(rs.number(QStringLiteral("ImporteTotalFactura"))), rs.text(QStringLiteral("NAlbaran")),
                             rs.text(QStringLiteral("Observaciones")), rs.text(QStringLiteral("Proveedor")),
                             rs.text(QStringLiteral("FormasPago")), rs.text(QStringLiteral("IdCobroPrevision"))}
                     .join(u'|');
        return r;
    }
    // Call this before the step that raises the message. The text is captured by value because the
    // handler runs after this function has returned.
    void aviso(const QString &texto)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
        });
    }
    // The editor on one row: `paso` sets it, then it is accepted.
    void edita(FrmAnadePagoInfreso &f, int fila, const std::function<void(FrmModificaPago &)> &paso)
    {
        // Capturing by reference is enough here: EditaApunte below opens the editor, so the
        // handler runs while the arguments are still alive. Rows count from 0.
        t.dialogs().expect(QStringLiteral("FrmModificaPago"), [&](QDialog &d) {
            auto &e = static_cast<FrmModificaPago &>(d);
            paso(e);
            e.CmdCobrar->click();
        });
        f.EditaApunte(fila, false);
    }
    // Opens the plan screen on a debt of `importe` cents and runs `paso` inside it. `paso` has to
    // end by closing the screen, through a plan that is stored or through cmdSalir, because show()
    // returns only then.
    void plan(Centimos importe, const std::function<void(FrmAnadePagoInfreso &)> &paso)
    {
        FrmAñadePagoInfreso f(t.app());
        f.DocumentoAFraccionar = QStringLiteral("TA0000000000031");
        f.ClienteAFraccionar = QStringLiteral("C7");
        f.NombreClienteAFraccionar = QStringLiteral("Luis Deudor");
        f.ImporteAFraccionar = importe;
        f.ObservacionAFraccionar = QStringLiteral("pago aplazado");
        f.FormaPagoAFraccionar = QStringLiteral("TRF");
        f.IdCobroAFraccionar = QStringLiteral("05032024100000");
        f.IngresoPorFacturaCredito = true;
        t.dialogs().expect(QStringLiteral("FrmAñadePagoInfreso"), [&](QDialog &) { paso(f); });
        t->dialogs().show(f);
        // The screen clears the credit-invoice mark it was given, so the mark doesn't outlive one
        // showing.
        EXPECT_FALSE(f.IngresoPorFacturaCredito);
    }
};

TEST_P(PlanFraccionadoTest, TheSchemesMakeMonthlyRowsAndTheRestClosesThePlan)
{
    plan(10000, [&](FrmAnadePagoInfreso &f) {
        // The last day of January shows how short months are handled. Each date is counted from
        // the start date and not from the row before: 31/01 gives 29/02 and then 31/03, where
        // chaining would have given 29/03.
        f.DtFechaInicio->setDate(QDate(2024, 1, 31));
        f.ChPagos[0]->click();
        ASSERT_EQ(f.MSHFlexGrid1->rowCount(), 2);
        EXPECT_EQ(f.MSHFlexGrid1->item(0, 1)->text(), QStringLiteral("29/02/2024"));
        EXPECT_EQ(f.MSHFlexGrid1->item(1, 1)->text(), QStringLiteral("31/03/2024"));
        // Choosing another scheme replaces the rows: three are left, not the two earlier ones plus
        // three.
        f.ChPagos[1]->click();
        ASSERT_EQ(f.MSHFlexGrid1->rowCount(), 3);
        edita(f, 0, [](FrmModificaPago &e) {
            EXPECT_EQ(e.MaskEdBox1->date(), QDate(2024, 2, 29));
            e.Text5->setText(QStringLiteral("33,33"));
        });
        edita(f, 2, [](FrmModificaPago &e) {
            e.Text5->setText(QStringLiteral("33,33"));
            e.Text1->setText(QStringLiteral("último"));
        });
        // The middle row takes what is left.
        edita(f, 1, [](FrmModificaPago &e) {
            // The rest is what the other two rows leave of the total: 100 - 33,33 - 33,33 = 33,34.
            // Command3 copies it into the amount box.
            EXPECT_EQ(e.RestoVencimientos, QStringLiteral("33,34"));
            e.Command3->click();
            EXPECT_EQ(e.Text5->text(), QStringLiteral("33,34"));
        });
        // The grid shows four decimals, while the stored amount checked below is 33.34.
        EXPECT_EQ(f.MSHFlexGrid1->item(1, 2)->text(), QStringLiteral("33,3400"));
        aviso(QStringLiteral("Se han grabado 3 apuntes"));
        f.CmdCobrar->click();
    });
    // Every row repeats the whole debt, 100, next to its own amount. The row number is put before
    // the observation even when the editor replaced the text: "último" is stored as "(3) último".
    EXPECT_EQ(apuntes(),
              (QStringList{QStringLiteral("C7|1|0|2024-02-29|33.33|100|TA0000000000031|(1) pago aplazado|Luis Deudor|TRF|05032024100000"),
                           QStringLiteral("C7|1|0|2024-03-31|33.34|100|TA0000000000031|(2) pago aplazado|Luis Deudor|TRF|05032024100000"),
                           QStringLiteral("C7|1|0|2024-04-30|33.33|100|TA0000000000031|(3) último|Luis Deudor|TRF|05032024100000")}));
    // Asked by document, the forecast is the whole debt in cents, 3333 + 3334 + 3333 = 10000, not
    // the amount of one row.
    EXPECT_EQ(PrevisionDocumento(t.app(), QStringLiteral("TA0000000000031")), std::optional<Centimos>(10000));
}

// A total that is no number shuts the schemes away; a scheme asked for all
// the same is refused in the system's box, and the grid stays empty.
TEST_P(PlanFraccionadoTest, WithoutATotalNoSchemeMakesRows)
{
    plan(10000, [&](FrmAnadePagoInfreso &f) {
        f.Text2->setText(QStringLiteral("1234,5"));
        // setText() does not emit editingFinished, so the signal is sent by hand to trigger the
        // reformatting to two decimals.
        emit f.Text2->editingFinished();
        // The server's amounts carry no thousands separator.
        EXPECT_EQ(f.Text2->text(), t->state<AjustesConexion>().EsSqlServer ? QStringLiteral("1234,50")
                                                                           : QStringLiteral("1.234,50"));
        // No editingFinished this time: the schemes are disabled as soon as the text changes.
        f.Text2->setText(QStringLiteral("mucho"));
        EXPECT_FALSE(f.FrameFechas->isEnabled());
        int cajas = 0;
        t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
            auto &caja = static_cast<QMessageBox &>(d);
            EXPECT_EQ(caja.windowTitle(), QStringLiteral("Faltan por introduccior datos importantes"));
            EXPECT_EQ(caja.text(), QStringLiteral("Falta importe"));
            EXPECT_EQ(caja.icon(), QMessageBox::Information);
            ++cajas;
            d.accept();
        });
        // Called directly, because a disabled button ignores click(). The counter then proves that
        // the box really came up, and only once.
        f.EligeEsquema(1);
        EXPECT_EQ(cajas, 1);
        EXPECT_EQ(f.MSHFlexGrid1->rowCount(), 0);
        f.cmdSalir->click();
    });
    EXPECT_TRUE(apuntes().isEmpty());
}

// A date being typed is the date taken: the accept key takes no focus, so
// the typing never ends on its own ("2" over the day of 15/02/27).
TEST_P(PlanFraccionadoTest, TheEditorTakesTheDateBeingTyped)
{
    plan(10000, [&](FrmAnadePagoInfreso &f) {
        f.DtFechaInicio->setDate(QDate(2027, 1, 15));
        f.ChPagos[0]->click();
        ASSERT_EQ(f.MSHFlexGrid1->rowCount(), 2);
        edita(f, 0, [](FrmModificaPago &e) {
            EXPECT_EQ(e.MaskEdBox1->date(), QDate(2027, 2, 15));
            // A widget gets keyboard focus only in the active window, and the key press below
            // depends on that focus.
            e.activateWindow();
            e.MaskEdBox1->setFocus();
            e.MaskEdBox1->setSelectedSection(QDateTimeEdit::DaySection);
            QTest::keyClick(e.MaskEdBox1, Qt::Key_2);
            // After one digit the day is still unfinished, as 2 could go on to 20 or 28. Accepting
            // now must give 02/02/2027, not the earlier 15/02/2027.
            EXPECT_EQ(e.MaskEdBox1->text(), QStringLiteral("2/02/27"));
            e.Text5->setText(QStringLiteral("50"));
        });
        EXPECT_EQ(f.MSHFlexGrid1->item(0, 1)->text(), QStringLiteral("02/02/2027"));
        // Back on the amount, its whole text is taken to be typed over.
        edita(f, 0, [](FrmModificaPago &e) {
            e.activateWindow();
            e.Text1->setFocus();
            // The event loop gets a turn after each focus change, so work queued by it is done
            // before the next step. Clearing the selection in between means that only the return
            // of focus can account for the selected text.
            QTest::qWait(0);
            e.Text5->deselect();
            e.Text5->setFocus();
            QTest::qWait(0);
            EXPECT_EQ(e.Text5->selectedText(), QStringLiteral("50,0000"));
        });
        f.cmdSalir->click();
    });
}

// On touch the amount takes the keypad (titled "Porcentaje" in the
// percentage mode the machine keeps, the number being money either way)
// and the observation the on-screen keyboard.
TEST_P(PlanFraccionadoTest, TheEditorsBoxesTakeTheKeypadAndTheKeyboardOnTouch)
{
    // Percentage mode shows only when it was stored and the instalment has no amount yet. With
    // "Si" and 20 the title is already "Importe", and accepting stores "No", so the mode changes
    // for the next editor too.
    struct Caso {
        const char *guardado;   // LetrasPorcentaje before
        const char *importe;    // the instalment's amount
        const char *titulo;     // the keypad's title
        const char *tecleado;   // nullptr: the keypad is left
        const char *queda;      // the amount box afterwards
        const char *escrito;    // LetrasPorcentaje after accepting
    };
    for (const Caso c : {Caso{"Si", "0", "Porcentaje", "12,5", "12,5", "Si"}, Caso{"Si", "20", "Importe", nullptr, "20", "No"},
                         Caso{"No", "0", "Importe", "7", "7", "No"}}) {
        SCOPED_TRACE(c.importe);
        // The setting is written before the editor is built, so the editor finds it whether it
        // reads it on construction or on showing.
        GuardaAjuste(t.app(), "ValoresDefecto", QStringLiteral("LetrasPorcentaje"), QString::fromLatin1(c.guardado));
        FrmModificaPago e(t.app());
        e.ImporteVencimiento = QString::fromLatin1(c.importe);
        e.ObservacionVencimiento = QStringLiteral("(1) antes");
        // The keypad and the keyboard open from inside the editor, so each is queued in here just
        // before the click that brings it up.
        t.dialogs().expect(QStringLiteral("FrmModificaPago"), [&](QDialog &) {
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
                EXPECT_EQ(static_cast<FrmCambiaCantidad &>(k).Titulo(), QString::fromLatin1(c.titulo));
                if (c.tecleado == nullptr) {
                    k.reject();
                    return;
                }
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QString::fromLatin1(c.tecleado));
                k.accept();
            });
            QTest::mouseClick(e.Text5, Qt::LeftButton);
            EXPECT_EQ(e.Text5->text(), QString::fromLatin1(c.queda));
            // FrmNuevoCliente serves as the on-screen keyboard here, and its caption reaches it
            // through the shared TextoMensaje.
            t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Observaciones"));
                static_cast<FrmNuevoCliente &>(d).txtTexto->setText(QStringLiteral("a cuenta"));
                d.accept();
            });
            QTest::mouseClick(e.Text1, Qt::LeftButton);
            EXPECT_EQ(e.Text1->text(), QStringLiteral("a cuenta"));
            e.CmdCobrar->click();
        });
        t->dialogs().show(e);
        // Stops the test when the editor left no result, as the lines below dereference it.
        ASSERT_TRUE(e.Resultado());
        EXPECT_EQ(e.Resultado()->Observacion, QStringLiteral("a cuenta"));
        // The typed number is money even under the "Porcentaje" title: 12,5 comes out as 1250
        // cents.
        EXPECT_EQ(e.Resultado()->Importe, ACentimos(QString::fromLatin1(c.queda)));
        EXPECT_EQ(LeeAjuste(t.app(), "ValoresDefecto", QStringLiteral("LetrasPorcentaje")), QString::fromLatin1(c.escrito));
    }
}

TEST_P(PlanFraccionadoTest, APlanThatDoesNotAddUpToTheCentIsRefusedUntilARowIsMended)
{
    plan(10000, [&](FrmAnadePagoInfreso &f) {
        // Rows by count: undated until the editor dates them.
        f.ChPagos[3]->click();
        // Setting the count is enough to make the rows; no further key is needed.
        f.Text4->setText(QStringLiteral("3"));
        ASSERT_EQ(f.MSHFlexGrid1->rowCount(), 3);
        EXPECT_TRUE(f.MSHFlexGrid1->item(0, 1)->text().isEmpty());
        for (int i = 0; i < 3; ++i)
            edita(f, i, [i](FrmModificaPago &e) {
                // The third row keeps the date the editor proposes, which the check on the stored
                // rows relies on.
                if (i < 2)
                    e.MaskEdBox1->setDate(QDate(2024, 6, 1 + i));
                // Each row is cut to cents before adding: 3 x 33,33 = 99,99. Adding first would
                // give 99,9999, which rounds to 100,00 and would let the plan through.
                e.Text5->setText(QStringLiteral("33,3333"));
            });
        aviso(QStringLiteral("Los importe de los apuntes no coincide con el Total 99,99 <> 100 modifique el importe de algun apunte "
                             "para que coincida la suma, con el importe Total"));
        f.CmdCobrar->click();
        EXPECT_TRUE(f.isVisible());
        // One more cent in one row closes the gap: 33,33 + 33,33 + 33,34 = 100.
        edita(f, 2, [](FrmModificaPago &e) { e.Text5->setText(QStringLiteral("33,34")); });
        // A blank description stops the editor from opening.
        f.Text1->clear();
        aviso(QStringLiteral("No ha introducido una descripción para el apunte"));
        // Not through edita(), which would wait for an editor that never opens. The blank
        // description stops editing but not storing: the save below succeeds and the rows keep
        // their observations.
        f.EditaApunte(0, false);
        aviso(QStringLiteral("Se han grabado 3 apuntes"));
        f.CmdCobrar->click();
    });
    const QStringList a = apuntes();
    ASSERT_EQ(a.size(), 3);
    EXPECT_TRUE(a[2].contains(QStringLiteral("|2024-03-05|33.34|")));  // dated today by the editor
    EXPECT_TRUE(a[0].contains(QStringLiteral("|(1) pago aplazado|")));
}

TEST_P(PlanFraccionadoTest, TheDebtScreenHandsTheDebtToThePlanAndCollectsNothing)
{
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Numero, Tipo, Importe, Base, IVA, Devido, Fecha, Cliente, Serie, "
                                "Caja, Z) VALUES ('TA0000000000031', '31', 'T', 60, 50, 10, 60, ?, 'C7', 'A', '1', 0)"),
                 {QDate(2024, 3, 1)});
    FrmCobroDebidos f(t.app());
    f.DocumentoCobroDebido = QStringLiteral("TA0000000000031");
    t.dialogs().expect(QStringLiteral("FrmCobroDebidos"), [&](QDialog &) {
        // The tick must be set before CmdCobrar is clicked, since that click is what opens the
        // plan screen.
        f.Check1->setChecked(true);
        t.dialogs().expect(QStringLiteral("FrmAñadePagoInfreso"), [&](QDialog &d) {
            auto &p = static_cast<FrmAnadePagoInfreso &>(d);
            EXPECT_EQ(p.Text1->text(), QStringLiteral("TA0000000000031"));
            EXPECT_EQ(p.Text2->text(), QStringLiteral("60,00"));
            EXPECT_EQ(p.Text3->text(), QStringLiteral("Luis Deudor"));
            p.ChPagos[0]->click();
            // The scheme makes two rows and only the first gets an amount. The row left without
            // one is not stored, hence the count of 1 in the message.
            edita(p, 0, [](FrmModificaPago &e) { e.Text5->setText(QStringLiteral("60")); });
            aviso(QStringLiteral("Se han grabado 1 apuntes"));
            p.CmdCobrar->click();
        });
        f.CmdCobrar->click();
        // Once the plan is stored, the debt screen closes by itself.
        EXPECT_FALSE(f.isVisible());
    });
    t->dialogs().show(f);
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Cobros")).integer(QStringLiteral("n")), 0);
    // The ticket still owes its 60: planning the instalments does not lower the debt.
    EXPECT_EQ(db().query(QStringLiteral("SELECT Devido FROM VentasSinZeta")).number(QStringLiteral("Devido")), 60);
    ASSERT_EQ(apuntes().size(), 1);
    // With no start date set, the first instalment falls a month after today, 2024-03-05. The
    // comparison stops before the collection id, which this test leaves open.
    EXPECT_TRUE(apuntes().first().startsWith(QStringLiteral("C7|1|0|2024-04-05|60|60|TA0000000000031|(1) |Luis Deudor|CON|")));
}

// TEST_P bodies run only once their suite is instantiated, so a new fixture needs a line like this
// of its own.
TPV_ENGINE_TEST_SUITE(PlanFraccionadoTest);

} // namespace
} // namespace tpv
