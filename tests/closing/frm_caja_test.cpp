// The till cash movement screen and its receipt: movements typed on the
// keypad or passed through a fake cash machine, the rows they leave in
// MovCaja, and the receipt's bytes on a port and as a print job.
#include "rights/operadores_huella.h"
#include "closing/datos_caja.h"
#include "closing/frm_caja.h"
#include "closing/frm_mov_caja.h"
#include "closing/recibo_mov_caja.h"

#include "backoffice/listados.h"
#include "core/mensajes.h"
#include "core/movimientos_caja.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "customers/frm_nuevo_cliente.h"
#include "payment/maquina_falsa.h"
#include "printing/fichero_opos.h"
#include "ui/frm_cambia_cantidad.h"
#include "printing/impresoras_sistema.h"
#include "startup/tipos_mov_caja.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cajon.h"
#include "core/venta_abierta.h"
#include "state/parametros_cobro.h"
#include "support/golden.h"
#include "support/till_test.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "state/peticion_imprimir.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// Fixture for the tests of the movement screen. Each test starts with two tills, TPV1 and BARRA,
// operator 1 (ANA) logged in with her rights loaded, and port COM1 mapped to an ordinary file. The
// dialog helpers only queue an answer, so a test calls them before the click that opens the
// dialog.
class FrmCajaTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first: the lines below add to its database and settings. Till
        // 1, "TPV1", already comes from there, which is why only till 2 is inserted here.
        TillTest::SetUp();
        auto &c = t->state<DataEnvironment>().Connection1().session();
        c.execute(QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('2', 'BARRA')"));
        // VARIOS is the type that shows up under both directions in the tests. It is inserted
        // before the loading call below, so the types loaded there can include it.
        c.execute(QStringLiteral("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('VARIOS', 'Varios')"));
        CArgaComboMovCAjaBrulo(t.app());
        auto &v = t->state<EstadoVenta>();
        v.PonCodigoOperadorActual(QStringLiteral("1"));
        v.PonNombreOperadorActual(QStringLiteral("ANA"));
        // ANA's rights, as the login loads them: her group moves cash
        // without a password (an operator not loaded would be asked for one).
        CargaOperadoresPermisos(t.app());
        ruta = t.folder().file(QStringLiteral("puerto.prn"));
        // The temporary QFile creates the file empty and closes it again at the end of the
        // statement. A test that prints nothing therefore finds an empty file and not a missing
        // one.
        QFile(ruta).open(QIODevice::WriteOnly);
        // The port name is resolved to a path through the machine settings, so whatever is sent to
        // COM1 lands in this file and can be read back by impreso().
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("COM1"), ruta);
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
        t->state<AjustesImpresion>().LineasFinTicket = 1;
    }

    // Queues one answer for the next amount keypad: the text is put straight into its box and the
    // dialog accepted. The amount is written as an operator types it, with a decimal comma, such
    // as "234,5".
    void teclado(const QString &importe)
    {
        // The amount is captured by value because the lambda runs later, when the dialog opens,
        // and by then the caller's temporary string is gone.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [importe](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(importe);
            d.accept();
        });
    }

    // Queues one answer for the next message box and hands its text back through the pointer. The
    // string pointed to must still exist when the box opens, so callers keep it as a local beside
    // the screen.
    void aviso(QString *texto)
    {
        // The text is taken from the shared dialog state while the box is open, before the button
        // is pressed, since a later dialog may put another text there.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            *texto = t->state<EstadoDialogos>().TextoMensaje;
            ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
    }

    // Clicks the grid cell that shows the description.
    static void eligeTipo(FrmCaja &caja, const QString &descripcion)
    {
        // Looks for the description row by row over the five columns and calls the click handler
        // directly with the cell found, so no mouse position is involved. Cells without an item
        // are skipped.
        for (int f = 0; f < caja.MshMov->rowCount(); ++f)
            for (int c = 0; c < 5; ++c)
                if (caja.MshMov->item(f, c) && caja.MshMov->item(f, c)->text() == descripcion) {
                    caja.MshMov_Click(f, c);
                    // Leaving at once matters: the click may already have run a whole dialog or
                    // closed the screen, and a second cell with the same text must not be clicked
                    // too.
                    return;
                }
        // ADD_FAILURE marks the test as failed but does not stop it, so the checks after a missing
        // cell still run and may fail as a consequence.
        ADD_FAILURE() << "no cell " << descripcion.toStdString();
    }

    // The types offered, in the order of their cells; the rows come in the
    // order the table is read, which the server does not keep after rows
    // were deleted, so the comparison is of the sorted list.
    QStringList celdas(FrmCaja &caja)
    {
        QStringList l;
        // Each filled cell is paired with the code that List1 keeps at the same position, counted
        // along the rows of five: row 0, column 2 is entry 2, and row 1, column 0 is entry 5. This
        // gives texts such as "Varios=VARIOS", and it needs an entry in List1 for each filled
        // cell.
        for (int f = 0; f < caja.MshMov->rowCount(); ++f)
            for (int c = 0; c < 5; ++c)
                if (caja.MshMov->item(f, c) && !caja.MshMov->item(f, c)->text().isEmpty())
                    l << caja.MshMov->item(f, c)->text() + u'=' + caja.List1->item(f * 5 + c)->text();
        l.sort();
        return l;
    }

    // The open-period movements: type, till, amount, in or out, Responsable.
    QStringList movimientos()
    {
        // The query has no condition on Z, so rows of closed periods would be returned as well;
        // the "z" suffix of each text tells them apart. Ordering by Codigo lets the tests compare
        // the rows in the order they expect them to be saved.
        db::Recordset rs = t->state<DataEnvironment>().Connection1().session().query(QStringLiteral(
            "SELECT TMOVIMI, NCaja, Importe, ENTRADA, Responsable, Z FROM MovCaja ORDER BY Codigo"));
        // One text per row, for example "PAGO_PROV 1 234.5 S ANA-banco z0". The amount is
        // formatted by QString::arg without a locale, hence a decimal point here where the screen
        // shows a comma.
        QStringList l;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            l << QStringLiteral("%1 %2 %3 %4 %5 z%6")
                     .arg(rs.text(QStringLiteral("TMOVIMI")), rs.text(QStringLiteral("NCaja")))
                     .arg(rs.number(QStringLiteral("Importe")))
                     .arg(rs.yes(QStringLiteral("ENTRADA")) ? QStringLiteral("E") : QStringLiteral("S"))
                     .arg(rs.text(QStringLiteral("Responsable")))
                     .arg(rs.integer(QStringLiteral("Z")));
        return l;
    }

    // Returns the bytes written to the COM1 file so far. A file that cannot be opened gives the
    // same empty result as a port that received nothing.
    QByteArray impreso()
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Path of the file that stands for port COM1; SetUp fills it and impreso() reads it.
    QString ruta;
};

// Choosing a direction fills the grid with its own types plus the shared one. The test also fixes
// what the screen shows on opening: till 1 selected and the grid hidden until a direction is
// chosen.
TEST_P(FrmCajaTest, EachDirectionOffersItsOwnTypesAndTheSharedOnes)
{
    FrmCaja caja(t.app());
    EXPECT_EQ(caja.Cajas->currentText(), QStringLiteral("TPV1"));
    EXPECT_EQ(caja.CajaMovimiento, QStringLiteral("1"));
    EXPECT_TRUE(caja.MshMov->isHidden());
    // Both directions are chosen twice, so the second round shows that a change of direction
    // replaces the cells of the previous one and does not add to them.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        caja.OpTipo_Click(0);
        EXPECT_EQ(caja.Label4->text(), QStringLiteral("Salida de dinero de Caja"));
        EXPECT_EQ(celdas(caja), (QStringList{QStringLiteral("Comision=COMISION"), QStringLiteral("Pago a proveedor=PAGO_PROV"),
                                             QStringLiteral("Varios=VARIOS")}));
        caja.OpTipo_Click(1);
        EXPECT_EQ(caja.SentidoMovimiento, QStringLiteral("entrada"));
        EXPECT_EQ(celdas(caja), (QStringList{QStringLiteral("Cambio=CAMBIO"), QStringLiteral("Inicio de caja=INICIACAJA"),
                                             QStringLiteral("Varios=VARIOS")}));
    }
    // A click on an empty cell of the last row chooses nothing.
    caja.MshMov_Click(0, 4);
    // Three types occupy three of the five cells of row 0, so the click on column 4 hits an empty
    // one and must leave the type code blank.
    EXPECT_TRUE(caja.CodigoTipoMovimiento.isEmpty());
    // Another till is picked from the list.
    caja.Cajas_Click(1);
    // The index passed to Cajas_Click counts from 0 while the tills are numbered from 1: entry 1
    // is BARRA, whose number is "2".
    EXPECT_EQ(caja.CajaMovimiento, QStringLiteral("2"));
}

// The plain path of a till without a cash machine: choose the direction, choose the type, which
// opens the keypad, type the observations and save. Saving writes the row, prints the receipt,
// remembers the receipt choice and closes the screen.
TEST_P(FrmCajaTest, MoneyOutTypedOnTheKeypadIsRecordedPrintedAndClosesTheScreen)
{
    FrmCaja caja(t.app());
    // The screen must be shown first, because Qt reports a child widget as not visible while its
    // window is hidden, and the check on Command1 below would fail.
    caja.show();
    caja.OpTipo_Click(0);
    // The keypad answer is queued before the type is chosen, since the click on the cell opens the
    // keypad and waits for it.
    teclado(QStringLiteral("234,5"));
    eligeTipo(caja, QStringLiteral("Pago a proveedor"));
    EXPECT_EQ(caja.Label2->caption(), QStringLiteral("234,50"));
    EXPECT_TRUE(caja.Command1->isVisible());
    caja.TxtObserva->setText(QStringLiteral("Factura 7 ñandú"));
    caja.Command1->click();
    EXPECT_EQ(caja.result(), QDialog::Accepted);
    // Responsable holds the operator's name, a hyphen and the observations, and the accented
    // letters must come back from the database unchanged. The "z0" shows that the row is saved
    // with Z at 0.
    EXPECT_EQ(movimientos(), QStringList{QStringLiteral("PAGO_PROV 1 234.5 S ANA-Factura 7 ñandú z0")});
    EXPECT_TRUE(test::matchesGolden(impreso(), QStringLiteral("mov_caja_salida/puerto.prn")));
    // The test never touches the receipt option, so "SI" is what saving stores for a screen left
    // at its starting state. The empty default makes a setting that was not written fail the
    // comparison.
    EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                              QStringLiteral("ReciboCaja"), QString()),
              QStringLiteral("SI"));
    EXPECT_TRUE(t.dialogs().pending().isEmpty());
}

// Saving without a type is refused with a notice and leaves the screen open. With a type, blank
// observations are replaced by a fixed text, and a zero amount is accepted.
TEST_P(FrmCajaTest, SavingChecksTheTypeAndFillsTheObservations)
{
    FrmCaja caja(t.app());
    caja.show();
    QString texto;
    aviso(&texto);
    caja.Command1->click();
    EXPECT_EQ(texto, QStringLiteral("Necesita seleccionar una tipo de movimiento de caja"));
    EXPECT_TRUE(caja.isVisible());
    // Without printing, with a long operator name: the text is cut to 50.
    caja.OptRecibo_Click();
    // With 48 letters in the name and the hyphen, 49 of the 50 places are taken. Only the "S" of
    // "Sin Observaciones" still fits in the saved row, although the box on the screen shows the
    // whole text.
    t->state<EstadoVenta>().PonNombreOperadorActual(QString(48, u'N'));
    caja.OpTipo_Click(1);
    // Cancelling the keypad does not undo the choice of type: the amount becomes "0,00" and the
    // movement can still be saved, as a row with amount 0.
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), ScriptedDialogs::reject());
    eligeTipo(caja, QStringLiteral("Cambio"));
    EXPECT_EQ(caja.Label2->caption(), QStringLiteral("0,00"));
    caja.Command1->click();
    EXPECT_EQ(caja.TxtObserva->text(), QStringLiteral("Sin Observaciones"));
    EXPECT_EQ(movimientos(), QStringList{QStringLiteral("CAMBIO 1 0 E ") + QString(48, u'N') + QStringLiteral("-S z0")});
    EXPECT_TRUE(impreso().isEmpty());
    EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                              QStringLiteral("ReciboCaja"), QString()),
              QStringLiteral("NO"));
    // The next opening keeps printing off.
    FrmCaja otra(t.app());
    // The choice travels through the machine settings: saving wrote "NO" above, and a newly built
    // screen reads it back.
    EXPECT_FALSE(otra.ImprimirRecibo);
}

// Without the machine a refused password leaves the amount at the "0" the
// type choice set.
TEST_P(FrmCajaTest, ARefusedPasswordLeavesTheAmountAtZero)
{
    // The password is asked when the type is clicked, before the keypad. No keypad answer is
    // queued here because a refusal must end the step without opening one.
    FrmCaja caja(t.app());
    caja.show();
    // An operator whose rights are not loaded is asked for the password.
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("999"));
    caja.OpTipo_Click(0);
    t.dialogs().expect(QStringLiteral("FrmClave"), ScriptedDialogs::reject());
    eligeTipo(caja, QStringLiteral("Pago a proveedor"));
    t.dialogs().verifyAllShown();
    // "0" without decimals tells this case from a cancelled keypad, which leaves "0,00": the
    // amount was not touched after the type was chosen.
    EXPECT_EQ(caja.Label2->caption(), QStringLiteral("0"));
    EXPECT_TRUE(caja.Label2->isEnabled());
}

// The keyboard dialog is opened with the current observations already in it. Accepting copies its
// text back to the box, and cancelling leaves the box as it was.
TEST_P(FrmCajaTest, TheConceptKeyboardFillsTheObservations)
{
    FrmCaja caja(t.app());
    caja.TxtObserva->setText(QStringLiteral("cambio"));
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [](QDialog &d) {
        auto &k = static_cast<FrmNuevoCliente &>(d);
        EXPECT_EQ(k.txtTexto->text(), QStringLiteral("cambio"));
        k.txtTexto->setText(QStringLiteral("cambio de 50"));
        d.accept();
    });
    caja.CmdTeclado->click();
    EXPECT_EQ(caja.TxtObserva->text(), QStringLiteral("cambio de 50"));
    // The second opening is cancelled, so the text accepted the first time must survive.
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), ScriptedDialogs::reject());
    caja.CmdTeclado->click();
    EXPECT_EQ(caja.TxtObserva->text(), QStringLiteral("cambio de 50"));
}

// The menu key opens the movement screen, and the menu itself is gone once that screen closes. The
// screen is cancelled from inside the queued answer, so no movement may be left behind.
TEST_P(FrmCajaTest, TheClosingMenuKeyOpensTheScreen)
{
    t.dialogs().expect(QStringLiteral("FrmCaja"), [](QDialog &d) {
        EXPECT_EQ(static_cast<FrmCaja &>(d).Label4->text(), QStringLiteral("SELECCIONES TIPO MOVIMIENTO"));
        // The click ends the screen from within its own dialog run; without it the menu's click
        // below would not return.
        static_cast<FrmCaja &>(d).Command2->click();
    });
    FrmMovCaja menu(t.app());
    menu.show();
    menu.CmdMovCaja->click();
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(movimientos().isEmpty());
}

// With an automatic cash machine only the till that serves it offers the
// X and the Z, and there its own key; the machine's key opens the options
// screen (type "3" not as from the till) or, for a type outside "1" to "9",
// asks the machine for its own menu by a command named after the moment.
// The menu stays open.
TEST_P(FrmCajaTest, TheClosingMenuFollowsTheCashMachine)
{
    // Visibility for three situations: no cash machine, a machine served by this till, and a
    // machine served by another till. In the last one neither the machine's key nor the X and Z
    // keys are offered, but the movement key and "Cancelar" remain.
    const struct {
        bool conCajon, servidor;
        bool cajon, cierres;  // Command27, and CmdX with CmdZeta, shown
    } visibles[] = {{false, false, false, true}, {true, true, true, true}, {true, false, false, false}};
    for (const auto &v : visibles) {
        SCOPED_TRACE(std::to_string(v.conCajon) + std::to_string(v.servidor));
        t->state<EstadoCajon>().ConCajonAuto = v.conCajon;
        t->state<AjustesCajonAutomatico>().CajonServidor = v.servidor;
        // A new menu is built on each pass, after the two settings are in place, so the result
        // does not depend on the menu reacting to a later change.
        FrmMovCaja menu(t.app());
        menu.show();
        EXPECT_EQ(menu.Command27->isVisible(), v.cajon);
        EXPECT_EQ(menu.CmdX->isVisible(), v.cierres);
        EXPECT_EQ(menu.CmdZeta->isVisible(), v.cierres);
        EXPECT_TRUE(menu.CmdMovCaja->isVisible());
        EXPECT_TRUE(menu.cmdCancelar->isVisible());
    }

    test::ConCajonAutomatico(t.app());
    // The loop above ended with this flag at false, which hides the machine's key, so it has to be
    // set again before Command27 can be clicked.
    t->state<AjustesCajonAutomatico>().CajonServidor = true;
    // The command file takes its name from the clock: 15 December 2026 at 18:30:05 gives
    // M15122026_183005.txt. With the clock fixed the test can ask for that exact name.
    t->clock().set(QDateTime(QDate(2026, 12, 15), QTime(18, 30, 5)));
    QDir().mkpath(t.folder().file(QStringLiteral("cash")));
    const struct {
        const char *tipo;
        bool opciones;
    } tipos[] = {{"5", true}, {"3", true}, {"0", false}};
    // Type "0" has to stay last. The clock stands still and the folder is not emptied between
    // passes, so the command file it leaves would make the check for a missing file fail in any
    // pass after it.
    for (const auto &c : tipos) {
        SCOPED_TRACE(c.tipo);
        t->state<ParametrosCobro>().CajonTipo = QString::fromLatin1(c.tipo);
        // Set to true before each click, so a false seen inside the options dialog can only have
        // been put there by the click itself.
        t->state<EstadoCajon>().AccesoDesdeCaja = true;
        bool desdeCaja = true;
        if (c.opciones) {
            t.dialogs().expect(QStringLiteral("FrmOpcionesCajon"), [&](QDialog &d) {
                desdeCaja = t->state<EstadoCajon>().AccesoDesdeCaja;
                d.reject();
            });
        }
        FrmMovCaja menu(t.app());
        menu.show();
        menu.Command27->click();
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(menu.isVisible());
        if (c.opciones) {
            // One side is made a std::string so that the texts are compared; two plain char
            // pointers would compare addresses.
            EXPECT_EQ(desdeCaja, c.tipo != std::string("3"));
        }
        EXPECT_EQ(t.folder().exists(QStringLiteral("cash/M15122026_183005.txt")), !c.opciones);
    }
}

// The operator states 50, the machine takes in 70 and pays 20 back. Both steps are recorded, 70 in
// and 20 out, so the rows add up to the stated 50 and also show what really passed through the
// machine.
TEST_P(FrmCajaTest, AStatedDepositThroughTheMachinePaysTheExcessBackAndRecordsTwoRows)
{
    test::ConCajonAutomatico(t.app());
    test::MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
    FrmCaja caja(t.app());
    caja.show();
    // With a cash machine the operator has no save key and cannot change the till; the screen
    // saves by itself through its timer once the machine has finished.
    EXPECT_TRUE(caja.Command1->isHidden());
    EXPECT_FALSE(caja.Cajas->isEnabled());
    caja.OptRecibo_Click();  // no receipt
    caja.TxtObserva->setText(QStringLiteral("fondo"));
    caja.OpTipo_Click(1);
    caja.Check1_Click();
    // The answers are queued by the letter of the command before the type is chosen, because the
    // whole exchange runs inside that click. Amounts travel in cents: "7000" is 70,00.
    maquina.responde(u'L', QStringLiteral(".OK"), "7000");
    maquina.responde(u'P', QStringLiteral(".OK"));
    teclado(QStringLiteral("50"));
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
    eligeTipo(caja, QStringLiteral("Cambio"));
    EXPECT_EQ(caja.ImporteIntroducido, QStringLiteral("70"));
    EXPECT_EQ(caja.ImporteDevuelto, QStringLiteral("20,00"));
    EXPECT_TRUE(caja.HayDevolucionSobrante);
    // An assertion that stops the test is needed here, since the next line reads the second
    // command. That command is the payout, with the excess of 20,00 written as 2000 cents.
    ASSERT_EQ(maquina.contenidos.size(), 2);
    EXPECT_EQ(maquina.contenidos[1], QByteArray("2000\r\n1\r\n"));
    // The timer presses "Aceptar" once.
    ASSERT_TRUE(caja.Timer1->isActive());
    // Waits at most 100 times 20 ms, about two seconds, and stops as soon as the screen closes.
    // qWait keeps the event loop running, without which the timer could not fire.
    for (int i = 0; i < 100 && caja.isVisible(); ++i)
        QTest::qWait(20);
    EXPECT_FALSE(caja.isVisible());
    EXPECT_EQ(movimientos(), (QStringList{QStringLiteral("CAMBIO 1 70 E ANA-fondo 1 de 2 z0"),
                                          QStringLiteral("CAMBIO 1 20 S ANA-fondo 2 de 2 z0")}));
}

// The listing of a till joins its collections, its open movements and their totals by type. An
// empty till gives a notice in place of a listing; after that the rows are added and the exact
// lines are compared.
TEST_P(FrmCajaTest, TheRecordKeyListsTheTillsCollectionsMovementsAndTotals)
{
    FrmCaja caja(t.app());
    QString texto;
    aviso(&texto);
    caja.fpBtn1->click();
    EXPECT_EQ(texto, QStringLiteral("No hay ningun registro \rde movimientos en la caja TPV1"));

    auto &c = t->state<DataEnvironment>().Connection1().session();
    // Two documents belong to till 1 and one to till 2. The listing goes by the till of the
    // document and not by the till that collected it, so the third one must not appear although
    // till 1 took the money.
    c.execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Caja, Cliente, Devido, Z) VALUES "
                             "('TA0000000000123', '1', '0', 5, 0), ('TA0000000000124', '1', '0', 0, 0), "
                             "('FA0000000000007', '2', '0', 0, 0)"));
    // The first document of till 1 is collected at till 2, which gives "Cobrado en BARRA". Its
    // observation has 60 characters, 50 "A" and 10 "B", to make the text run over into a second
    // line.
    c.execute(QStringLiteral("INSERT INTO Cobros (NDocumento, FormaCobro, ImporteCobrado, ImporteDebido, Observaciones, "
                             "Ncaja, Z) VALUES (?, 'CON', 10, 15, ?, '2', 0), ('TA0000000000124', 'TAR', 3, 3, '', '1', 0), "
                             "('FA0000000000007', 'CON', 1, 1, '', '1', 0)"),
              {QStringLiteral("TA0000000000123"), QString(50, u'A') + QString(10, u'B')});
    const struct {
        const char *tipo, *caja;
        double importe;
        bool entrada;
        int minuto, z;
        // The last two rows must stay out of the listing for till 1: one belongs to till 3 and the
        // other has Z at 1, so its period is closed.
        const char *quien;
    } movs[] = {{"CAMBIO", "1", 20, true, 0, 0, "ANA-a"},      {"PAGO_PROV", "1", 12.5, false, 5, 0, "ANA-b"},
                {"COMISION", "1", 2, false, 6, 0, "ANA-c"},    {"CAMBIO", "3", 7, true, 1, 0, "ANA-otra caja"},
                {"CAMBIO", "1", 9, true, 2, 1, "ANA-cerrado"}};
    for (const auto &m : movs) {
        MovimientoCaja r;
        r.Z = m.z;
        r.TMOVIMI = QString::fromLatin1(m.tipo);
        r.NCaja = QString::fromLatin1(m.caja);
        r.Importe = ACentimos(m.importe);
        r.ENTRADA = m.entrada;
        r.Fecha = QDate(2024, 3, 5);
        r.Hora = QTime(10, m.minuto);
        r.Responsable = QString::fromLatin1(m.quien);
        GrabaMovimientoCaja(t.app(), r);
    }
    // Document TA0000000000123 is shortened to TA123, and 15,00 owed less 10,00 collected leaves
    // 5,00 pending. The movements are listed by time, with the total 20 - 12,50 - 2 = 5,50. The
    // totals below are in order of type, so COMISION comes before PAGO_PROV there although it was
    // recorded later. Dates are printed with the month first: 5 March is 03/05/24.
    const QStringList esperado{
        QStringLiteral("** Listado de Cobros pendientes **"),
        QStringLiteral("Cliente Varios"),
        QStringLiteral("TA123  Cobrado en BARRA"),
        QStringLiteral("CON Importe  Debido     15,00"),
        QStringLiteral("    Importe Cobrado     10,00"),
        QStringLiteral("    Importe Pendiente    5,00"),
        QStringLiteral("Obsev.: ") + QString(50, u'A'),
        QString(10, u'B'),
        QStringLiteral("TA124  Cobrado en TPV1"),
        QStringLiteral("TAR Importe  Debido      3,00"),
        QStringLiteral("    Importe Cobrado      3,00"),
        QStringLiteral("    Importe Pendiente    0,00"),
        QStringLiteral("Obsev.: "),
        QString(),
        QString(),
        QStringLiteral("** Listado de movimientos de caja **"),
        QStringLiteral("CAMBIO de TPV1  03/05/24 10:00:00"),
        QStringLiteral("    +20,00 ANA-a"),
        QStringLiteral("PAGO_PROV de TPV1  03/05/24 10:05:00"),
        QStringLiteral("    -12,50 ANA-b"),
        QStringLiteral("COMISION de TPV1  03/05/24 10:06:00"),
        QStringLiteral("     -2,00 ANA-c"),
        QStringLiteral("Total     5,50"),
        QString(),
        QString(),
        QStringLiteral("Total Entradas"),
        QStringLiteral("    +20,00 CAMBIO"),
        QStringLiteral("Total Salidas"),
        QStringLiteral("     -2,00 COMISION"),
        QStringLiteral("    -12,50 PAGO_PROV"),
    };
    EXPECT_EQ(ListadoRegistroCaja(t.app(), QStringLiteral("1")), esperado);
    // Another till with movements only: the heading on line 2.
    const QStringList otra = ListadoRegistroCaja(t.app(), QStringLiteral("3"));
    // Guards the index on the next line: a shorter listing stops the test here and not with an
    // access beyond the end.
    ASSERT_GE(otra.size(), 3);
    EXPECT_EQ(otra[2], QStringLiteral("** Listado de movimientos de caja **"));

    QStringList visto;
    // The lines are copied while the print dialog is open, which is when the request is sure to
    // hold this listing. Entry 0 is skipped.
    t.dialogs().expect(QStringLiteral("FrmImprimir"), [&](QDialog &d) {
        visto << t->state<PeticionImprimir>().LineasListado.mid(1);
        d.accept();
    });
    caja.fpBtn1->click();
    EXPECT_TRUE(visto.join(u'\n').contains(QStringLiteral("** Listado de movimientos de caja **")));
}

// Collections only: each customer is named once over its run of collections,
// an unknown customer and an unknown till show the look-ups' own texts, a long
// observation keeps 150 characters on two lines, and the listing ends on the
// blank place of the totals.
TEST_P(FrmCajaTest, TheRecordListingNamesEachCustomerOnceAndEndsOnTheTotalsPlace)
{
    // Till 4 has collections and no movements. Customer C9 and till 8 are in no table on purpose,
    // which brings out the texts "Cliente Borrado" and "Sin Nombre".
    auto &c = t->state<DataEnvironment>().Connection1().session();
    c.execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Caja, Cliente, Devido, Z) VALUES "
                             "('TA0000000000201', '4', '0', 0, 0), ('TA0000000000202', '4', 'C9', 1, 0), "
                             "('TA0000000000203', '4', 'C9', 2, 0)"));
    const QString cincuenta(50, u'A');
    // The 200 characters are built from three letters to show where the cuts fall: the 50 "B" go
    // beside the label, the 100 "C" fill the second line and the 50 "D" are dropped.
    const QString doscientos = QString(50, u'B') + QString(100, u'C') + QString(50, u'D');
    c.execute(QStringLiteral("INSERT INTO Cobros (NDocumento, FormaCobro, ImporteCobrado, ImporteDebido, Observaciones, "
                             "Ncaja, Z) VALUES ('TA0000000000201', 'CON', 1, 1, ?, '2', 0), "
                             "('TA0000000000202', 'CON', 2, 3, ?, '8', 0), ('TA0000000000203', 'TAR', 4, 6, '', '2', 0)"),
              {cincuenta, doscientos});
    // Builds the four fixed lines of one collection. Each label is 21 characters wide, "CON" or
    // "TAR" included, and the amounts are passed already padded to 8, so the three figures end in
    // the same column.
    const auto cobro = [](const char *doc, const char *caja, const char *forma, const char *debido, const char *cobrado,
                          const char *pendiente) {
        return QStringList{QString::fromLatin1(doc) + QStringLiteral("  Cobrado en ") + QString::fromLatin1(caja),
                           QString::fromLatin1(forma) + QStringLiteral(" Importe  Debido  ") + QString::fromLatin1(debido),
                           QStringLiteral("    Importe Cobrado  ") + QString::fromLatin1(cobrado),
                           QStringLiteral("    Importe Pendiente") + QString::fromLatin1(pendiente)};
    };
    QStringList esperado{QStringLiteral("** Listado de Cobros pendientes **"), QStringLiteral("Cliente Varios")};
    // This observation has exactly 50 characters: it fills the first line, and no empty second
    // line may follow it.
    esperado << cobro("TA201", "BARRA", "CON", "    1,00", "    1,00", "    0,00") << QStringLiteral("Obsev.: ") + cincuenta;
    esperado << QStringLiteral("Cliente Borrado");
    esperado << cobro("TA202", "Sin Nombre", "CON", "    3,00", "    2,00", "    1,00")
             << QStringLiteral("Obsev.: ") + doscientos.left(50) << doscientos.mid(50, 100);
    // The second document of C9 follows without a customer line, because the name is only printed
    // when the customer changes.
    esperado << cobro("TA203", "BARRA", "TAR", "    6,00", "    4,00", "    2,00") << QStringLiteral("Obsev.: ");
    for (int i = 0; i < 5; ++i)
        esperado << QString();
    EXPECT_EQ(ListadoRegistroCaja(t.app(), QStringLiteral("4")), esperado);
}

// On a till with a cash machine the keypad of a deposit or withdrawal is
// headed by the movement and can be cancelled, whatever title and mode an
// earlier screen left in the shared dialog values.
TEST_P(FrmCajaTest, TheMachinesKeypadIsHeadedByTheMovementWhateverWasLeftBefore)
{
    // The keypad takes its title from dialog values shared between screens, so the movement screen
    // has to set them itself before opening it. The test covers both directions and cancels each
    // keypad.
    test::ConCajonAutomatico(t.app());
    const struct {
        int sentido;  // OpTipo: 0 withdrawal, 1 deposit
        const char *titulo;
    } casos[] = {{0, " salida de fondos"}, {1, " entrada de fondos"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.titulo);
        test::MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
        FrmCaja caja(t.app());
        caja.show();
        caja.OptRecibo_Click();
        caja.TxtObserva->setText(QStringLiteral("banco"));
        caja.OpTipo_Click(caso.sentido);
        if (caso.sentido == 1)
            caja.Check1_Click();  // a stated deposit asks its amount
        // A foreign title is left in the shared state just before the type is chosen. If the
        // screen did not overwrite it, the keypad would show "Otra pregunta".
        t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("Otra pregunta");
        QString titulo;
        bool cancelable = false;
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
            auto &k = static_cast<FrmCambiaCantidad &>(d);
            titulo = k.lblTitulo->text();
            // Aceptarr[3] is the key that lets the operator cancel. The state is read while the
            // dialog is open and checked afterwards, once the dialog is known to have been shown.
            cancelable = !k.Aceptarr[3]->isHidden();
            k.reject();
        });
        eligeTipo(caja, caso.sentido == 0 ? QStringLiteral("Pago a proveedor") : QStringLiteral("Cambio"));
        t.dialogs().verifyAllShown();
        EXPECT_EQ(titulo, QString::fromLatin1(caso.titulo));
        EXPECT_TRUE(cancelable);
        EXPECT_TRUE(movimientos().isEmpty());
    }
}

// A withdrawal first asks the machine how much change it holds and sends the payout only when that
// is enough. Nothing is recorded unless the payout succeeds.
TEST_P(FrmCajaTest, AWithdrawalThroughTheMachineIsPaidOutOnlyWhenItHoldsTheChange)
{
    struct Caso {
        const char *circulante;  // the machine's change, in cents
        const char *pago;        // its answer to the payout
        const char *aviso;       // the notice shown, or empty
        bool grabado;
        int ordenes;             // commands the machine took: the query, and the payout
    };
    // The operator asks for 20,00, that is 2000 cents. 5000 is enough and 1000 is not, so the
    // second case ends after the query with one command. In the third the payout is sent but
    // refused, so two commands were taken and still no row is saved.
    const Caso casos[] = {{"5000", ".OK", "", true, 2},
                          {"1000", ".OK", "El cajon no dispone de tanto dinero para retirar", false, 1},
                          {"5000", ".KO", "Problema en consulta INGRESO del cajon", false, 2}};
    test::ConCajonAutomatico(t.app());
    // Counts the rows expected over all the cases, because the table is not emptied between them:
    // it is 1 after the first case and stays there.
    int filas = 0;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.aviso);
        test::MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
        maquina.responde(u'I', QStringLiteral(".OK"), caso.circulante);
        maquina.responde(u'P', QString::fromLatin1(caso.pago));
        FrmCaja caja(t.app());
        caja.show();
        caja.OptRecibo_Click();
        caja.TxtObserva->setText(QStringLiteral("banco"));
        caja.OpTipo_Click(0);
        // The operator takes a few seconds at the keypad: the payout still
        // carries the key of the query that came just before it.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [this](QDialog &d) {
            // Moving the clock between the query and the payout would give the payout another name
            // if its key were made from the current time again.
            t->clock().set(t->clock().now().addSecs(7));
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("20"));
            d.accept();
        });
        QString pregunta;
        aviso(&pregunta);  // "¿Es correcto retirar ...?" answered yes
        QString texto;
        // A first character other than the terminator means the case expects a notice. It is
        // queued after the question, in the order in which the screen opens the two.
        if (*caso.aviso)
            aviso(&texto);
        eligeTipo(caja, QStringLiteral("Pago a proveedor"));
        EXPECT_TRUE(pregunta.startsWith(QStringLiteral("¿Es correcto retirar 20,00")));
        EXPECT_EQ(texto, QString::fromUtf8(caso.aviso));
        ASSERT_EQ(maquina.tomados.size(), caso.ordenes);
        if (caso.ordenes == 2) {
            // The payout must carry the name of the query with only the first letter changed to P,
            // whatever the clock says by then.
            EXPECT_EQ(maquina.tomados[1], u'P' + maquina.tomados[0].mid(1));
        }
        if (caso.grabado) {
            EXPECT_EQ(caja.ImporteCajonOperacion, QStringLiteral("20,00"));
            for (int i = 0; i < 100 && caja.isVisible(); ++i)
                QTest::qWait(20);
            EXPECT_FALSE(caja.isVisible());
            ++filas;
        } else {
            // After a failure the screen stays open with "Cancelar" available, and the timer that
            // would save must not be running.
            EXPECT_TRUE(caja.Command2->isVisible());
            EXPECT_FALSE(caja.Timer1->isActive());
        }
        EXPECT_EQ(movimientos().size(), filas);
    }
    // value(0) gives an empty text when there is no row, so a missing movement shows up as a
    // failed comparison.
    EXPECT_EQ(movimientos().value(0), QStringLiteral("PAGO_PROV 1 20 S ANA-banco z0"));
}

// The observations box selects its whole text whenever it takes the focus.
TEST_P(FrmCajaTest, TheObservationsAreSelectedWholeWhenTheirBoxTakesTheFocus)
{
    FrmCaja caja(t.app());
    caja.show();
    caja.TxtObserva->setText(QStringLiteral("cambio del banco"));
    // Starts without a selection, so the one found at the end can only come from the box taking
    // the focus.
    caja.TxtObserva->deselect();
    caja.activateWindow();
    // A widget has the keyboard focus only in the active window, so the test stops here if the
    // window does not become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&caja));
    // The focus is first put elsewhere, otherwise the click below would not change it and nothing
    // would be selected.
    caja.Cajas->setFocus();
    // A touch on the box: its press gives it the focus.
    QTest::mouseClick(caja.TxtObserva, Qt::LeftButton, {}, QPoint(5, 5));
    // A mouse press in a QLineEdit places the cursor and drops a selection made before it. The
    // short wait lets pending events run, so the check sees the final state and not one in
    // between.
    QTest::qWait(20);
    ASSERT_TRUE(caja.TxtObserva->hasFocus());
    EXPECT_EQ(caja.TxtObserva->selectedText(), QStringLiteral("cambio del banco"));
}

// An error while saving is told in a critical box titled after the save,
// and the screen stays open with nothing recorded.
TEST_P(FrmCajaTest, AnErrorWhileSavingIsToldInACriticalBoxAndTheScreenStaysOpen)
{
    FrmCaja caja(t.app());
    caja.show();
    caja.OpTipo_Click(0);
    teclado(QStringLiteral("5"));
    eligeTipo(caja, QStringLiteral("Pago a proveedor"));
    // The table is dropped only after the type and the amount are chosen, so the failure happens
    // in the save itself and not in an earlier step.
    t->state<DataEnvironment>().Connection1().session().execute(QStringLiteral("DROP TABLE MovCaja"));
    QString titulo;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        titulo = d.windowTitle();
        icono = static_cast<QMessageBox &>(d).icon();
        d.accept();
    });
    caja.Command1->click();
    t.dialogs().verifyAllShown();
    // The title is compared to the letter, including the space before the underscore and the one
    // at the end; the same text must be found in the day log.
    EXPECT_EQ(titulo, QStringLiteral("Command1 _click "));
    EXPECT_EQ(icono, QMessageBox::Critical);
    EXPECT_TRUE(caja.isVisible());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Command1 _click ")));
}

// After the machine went silent "Cancelar" restarts its control program
// before the screen closes, for machine types 2 to 6: the exchange folder
// is emptied and the program starts again (4 to 6 with "SI"). Any other
// type, or a machine that did not go silent, only closes the screen.
TEST_P(FrmCajaTest, CancelAfterTheMachineWentSilentRestartsItsControlProgram)
{
    struct Caso {
        const char *tipo;
        const char *programa;
        bool silencio;            // the watchdog gave "Cancelar" back
        const char *argumentos;   // what the restarted program was given; nullptr: not started
    };
    // "\n" stands for a program started without arguments, because the script's echo then prints a
    // bare line end. The cases that must not start anything still have an executable in the
    // folder, so the reason cannot be a missing program.
    const Caso casos[] = {
        {"2", "cashlogicpalvo.exe", true, "\n"},   {"3", "cashguardpalvo.exe", true, "\n"},
        {"4", "palvoglory.exe", true, "SI\n"},     {"5", "palvoVNE.exe", true, "SI\n"},
        {"6", "palvoGunnebo.exe", true, "SI\n"},   {"4", "palvoglory.exe", false, nullptr},
        {"1", "palvoglory.exe", true, nullptr},     {"7", "palvocashkeeper.exe", true, nullptr},
        {"8", "palvocashAuto.exe", true, nullptr},  {"9", "PalvoCCompact.exe", true, nullptr},
    };
    test::ConCajonAutomatico(t.app());
    auto &tiempos = t->state<TiemposCajon>();
    tiempos.EsperaArranque = 5;
    tiempos.EsperaRelanzarProgramas = 5;
    QStringList avisos;
    // One standing answer accepts whichever notices appear and keeps their texts, because their
    // number differs between the cases: some restarts give one and a plain close gives none.
    t.dialogs().setStandingAnswer([&](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.silencio ? " silent" : " answering"));
        avisos.clear();
        t->state<ParametrosCobro>().CajonTipo = QString::fromLatin1(c.tipo);
        const QString programa = t.folder().file(QString::fromLatin1(c.programa));
        QFile guion(programa);
        ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
        // The script writes its arguments into its working directory, so the program has to be
        // started in the test folder for the trace to be found. "exec" lets sleep take over the
        // shell's process, which stays alive under the same id and can be stopped at the end of
        // the pass.
        guion.write("#!/bin/sh\necho \"$@\" > arrancado.txt\nexec sleep 5\n");
        guion.close();
        guion.setPermissions(guion.permissions() | QFileDevice::ExeOwner);
        // The trace of an earlier case would be taken for a start in this one.
        QFile::remove(t.folder().file(QStringLiteral("arrancado.txt")));
        // A leftover exchange file: a restart must delete it, and a plain close must leave it
        // alone. Either way it shows whether the folder was emptied.
        t.folder().write(QStringLiteral("cash/I_TILL1.txt"), "1");

        FrmCaja caja(t.app());
        caja.show();
        // The flag is set by hand, which spares the test from waiting for a machine to go silent.
        caja.ReiniciarCajonAlCancelar = c.silencio;
        caja.Command2->click();
        EXPECT_FALSE(caja.isVisible());
        if (c.argumentos) {
            // The shell makes the file before it writes the arguments.
            for (int i = 0; i < 250 && !t.folder().read(QStringLiteral("arrancado.txt")).value_or(QByteArray()).endsWith('\n');
                 ++i)
                QTest::qWait(20);
            EXPECT_EQ(t.folder().read(QStringLiteral("arrancado.txt")).value_or(QByteArray()),
                      QByteArray(c.argumentos));
            EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/I_TILL1.txt")));
        } else {
            // A start that should not happen would only show after a moment, so the test gives it
            // 200 ms before looking for the trace.
            QTest::qWait(200);
            EXPECT_FALSE(t.folder().exists(QStringLiteral("arrancado.txt")));
            EXPECT_TRUE(t.folder().exists(QStringLiteral("cash/I_TILL1.txt")));
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
        }
        const QString tipo = QString::fromLatin1(c.tipo);
        // The types are single digits, so comparing them as text orders them like numbers. Of the
        // started cases this leaves 4, 5 and 6, which warn of a long wait; type 3 gives the
        // shorter notice checked below.
        if (c.argumentos && tipo >= u"4") {
            EXPECT_EQ(avisos, QStringList{QStringLiteral("Reiniciando el sistema ...\rEsta operación puede demorar varios minutos")});
        }
        if (c.argumentos && tipo == u"3") {
            EXPECT_EQ(avisos, QStringList{QStringLiteral("Reiniciando el sistema ...")});
        }
        // The scripts keep sleeping after the check, so they are stopped here before the file is
        // removed and the next case begins.
        for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
            DetieneProceso(t.app(), p.pid);
        QFile::remove(programa);
    }
}

// A movement that repeats the till's newest open movement of that person
// (amount, type, date and time; the direction is not compared) is not
// recorded again, and the day log tells it in two lines.
TEST_P(FrmCajaTest, ARepeatedMovementIsRecordedOnceAndLoggedInTwoLines)
{
    // Builds a movement of ANA on till 1 where only type, amount, direction and minute vary; the
    // fields left equal are part of what makes two movements the same.
    const auto movimiento = [](const char *tipo, double importe, bool entrada, int minuto) {
        MovimientoCaja m;
        m.TMOVIMI = QString::fromLatin1(tipo);
        m.NCaja = QStringLiteral("1");
        m.Importe = ACentimos(importe);
        m.ENTRADA = entrada;
        m.Fecha = QDate(2024, 3, 5);
        m.Hora = QTime(10, minuto);
        m.Responsable = QStringLiteral("ANA");
        return m;
    };
    const struct {
        MovimientoCaja m;
        bool grabado;
    } casos[] = {
        {movimiento("CAMBIO", 20, true, 0), true},
        {movimiento("CAMBIO", 20, true, 0), false},
        {movimiento("CAMBIO", 20, false, 0), false},
        {movimiento("CAMBIO", 5, true, 1), true},
        {movimiento("CAMBIO", 20, true, 0), true},  // equal to an older row only
    };
    int filas = 0;
    // The count of rows goes 1, 1, 1, 2, 3. The third movement differs from the first only in
    // direction and is refused. The last one equals the first, but the newest row is by then the
    // one of 5 at 10:01, so it is recorded.
    for (const auto &c : casos) {
        EXPECT_EQ(GrabaMovimientoCaja(t.app(), c.m), c.grabado) << filas;
        filas += c.grabado ? 1 : 0;
        EXPECT_EQ(movimientos().size(), filas);
    }
    // The log is named after the day as ddMMyy, so this is the one for 5 March 2024, the date the
    // test clock starts from.
    const QString log = QString::fromUtf8(t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray()));
    // Either line ending is accepted after the first line of the entry. The space before it is
    // part of the text.
    EXPECT_TRUE(log.contains(QStringLiteral("Movimiento repetido \n")) || log.contains(QStringLiteral("Movimiento repetido \r\n")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("0 CAMBIO 1 20 0 05/03/2024 10:00:00 ANA"))) << log.toStdString();
}

// Shares the whole set-up of the screen tests, but its tests call the receipt and mail functions
// directly, without opening the screen.
class ReciboMovCajaTest : public FrmCajaTest
{
};

// A printer that takes print jobs gets the receipt as one file in its folder, and the COM1 file
// must stay empty. The printer's name and the receipt's texts are read from the golden input.
TEST_P(ReciboMovCajaTest, APrintJobPrinterGetsTheJobEvenWhenNamedTicket)
{
    const test::EntradaGolden e(QStringLiteral("mov_caja"));
    t->state<AjustesImpresoras>().PuertoTicket = e.texto("PuertoTicket");
    // Has to run before the folder is read on the next line, because this call sets the path of
    // the ticket jobs.
    EstableceRutasOpos(t.app());
    const QString carpeta = t->state<RutasOpos>().RutaOposTicket;
    QDir().mkpath(carpeta);
    ImprimeReciboMovimiento(t.app(), {e.texto("importe"), e.texto("concepto"), e.texto("tipo"), e.texto("observaciones"),
                                      e.texto("caja")});
    const QStringList trabajos = QDir(carpeta).entryList({QStringLiteral("Ticket_opos_*.txt")});
    ASSERT_EQ(trabajos.size(), 1);
    QFile f(QDir(carpeta).filePath(trabajos[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    // The computer's name differs from machine to machine.
    const QByteArray equipo = DameNombreEquipo(t.app()).toLatin1();
    // The name is replaced only where it follows "desde ", so a short computer name that also
    // occurs elsewhere in the receipt does not alter other bytes.
    bytes.replace("desde " + equipo, "desde EQUIPO");
    EXPECT_TRUE(test::matchesGolden(bytes, QStringLiteral("mov_caja/opos.txt")));
    EXPECT_TRUE(impreso().isEmpty());
}

TEST_P(ReciboMovCajaTest, ControlBytesOfTheMovementsTextsNeverReachThePrinter)
{
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("TICKET OPOS");
    EstableceRutasOpos(t.app());
    const QString carpeta = t->state<RutasOpos>().RutaOposTicket;
    QDir().mkpath(carpeta);
    // These bytes are added to the operator's name, the concept and the observations, and other
    // control bytes go into the type, so each text that comes from outside is covered.
    const QString dle = QStringLiteral("\x10\x14\x01");
    t->state<EstadoVenta>().PonNombreOperadorActual(QStringLiteral("ANA") + dle);
    ImprimeReciboMovimiento(t.app(), {QStringLiteral("20"), QStringLiteral("Entrada") + dle,
                                      QStringLiteral("Cambio\x1bp0\x19"), QStringLiteral("Nota") + dle, QStringLiteral("1")});
    const QStringList trabajos = QDir(carpeta).entryList({QStringLiteral("Ticket_opos_*.txt")});
    ASSERT_EQ(trabajos.size(), 1);
    QFile f(QDir(carpeta).filePath(trabajos[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Shows that the job has the receipt's text in it; an empty file would satisfy the two checks
    // below as well.
    EXPECT_TRUE(bytes.contains("Cambio"));
    EXPECT_FALSE(bytes.contains('\x10'));
    EXPECT_FALSE(bytes.contains('\x1b'));
}

TEST_P(ReciboMovCajaTest, TheMailTextHasSeventeenLinesAndAnEmptyAmountIsZero)
{
    auto &lineas = t->state<EstadoRegistro>().LineasInforme;
    // The list begins with one empty entry, which stays at position 0. The 17 lines of the mail
    // are added behind it, which makes the 18 checked below.
    lineas = QStringList{QString()};
    PreparaEmailMovimiento(t.app(), {QString(), QStringLiteral("Salida de dinero de Caja"), QStringLiteral("Comision"),
                                     QStringLiteral("Sin Observaciones"), QStringLiteral("2")});
    ASSERT_EQ(lineas.size(), 18);
    // Compares entries 5 to 15. Till "2" is turned into its name BARRA, the empty amount becomes
    // "0,00", and the date and time come from the test clock, with the day and month in Spanish.
    EXPECT_EQ(lineas.mid(5, 11),
              (QStringList{QStringLiteral("BARRA"), QString(), QStringLiteral("martes 05 marzo 2024"),
                           QStringLiteral(" a las 10:00"), QStringLiteral("Salida de dinero de Caja de "),
                           QStringLiteral("0,00"), QStringLiteral("Operador actual ANA"), QString(),
                           QStringLiteral("Comision"), QStringLiteral("Observaciones : Sin Observaciones"),
                           QString(62, u'-')}));
}

TEST_P(ReciboMovCajaTest, APortThatCannotBeOpenedIsReportedToTheCaller)
{
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM7");
    // COM7 is mapped to a path inside a folder that does not exist, so opening it for writing must
    // fail.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM7"),
                                     t.folder().file(QStringLiteral("no/existe/puerto")));
    // The error has to leave the function as an exception, which lets the caller decide what to
    // tell the operator. The test does not tie it to a type.
    EXPECT_ANY_THROW(ImprimeReciboMovimiento(t.app(), {QStringLiteral("5"), QStringLiteral("Salida de dinero de Caja"),
                                                       QStringLiteral("Comision"), QString(), QStringLiteral("1")}));
}

// A name that is neither a port nor a job printer is looked up among the installed printers. When
// it is not there, the receipt is drawn as a page on the current printer.
TEST_P(ReciboMovCajaTest, AnyOtherNameDrawsAPageOnTheCurrentPrinterWhenNoneIsInstalledByIt)
{
    // "lpt1" in small letters is no port: it is looked up as a page printer.
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("lpt1");
    const QString pdf = t.folder().file(QStringLiteral("recibo.pdf"));
    QString usada;
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.ImpresoraActual = QStringLiteral("ACTUAL");
    // No printer counts as installed, which forces the fallback to ImpresoraActual whatever the
    // computer running the test really has.
    sistema.EstaInstalada = [](const QString &) { return false; };
    // Takes the place of starting a real print: it notes which printer was chosen and sends the
    // page to a PDF in the test folder. The captured locals outlive the call that uses them.
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        usada = nombre;
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    ImprimeReciboMovimiento(t.app(), {QStringLiteral("5"), QStringLiteral("Salida de dinero de Caja"),
                                      QStringLiteral("Comision"), QStringLiteral("Sin Observaciones"), QStringLiteral("1")});
    EXPECT_EQ(usada, QStringLiteral("ACTUAL"));
    // A file with content shows that the page was really drawn and finished, and not only that a
    // printer was chosen.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(impreso().isEmpty());
}

// Tests written with TEST_P run only once their suite is instantiated with parameters. The derived
// fixture is a suite of its own, so it needs its own line.
TPV_ENGINE_TEST_SUITE(FrmCajaTest);
TPV_ENGINE_TEST_SUITE(ReciboMovCajaTest);

} // namespace
} // namespace tpv
