// A chapter of the end-to-end walk: the other keys of the Z closing on the
// demo bar. ANA sells a tapa, opens the Z screen and prints the sales of
// every till, asks whether every session is closed and refills the cash
// totals; then MARTA closes the till blind on a raw ticket printer, which
// prints the summary in columns.
#include "startup/acceso_inicio.h"
#include "startup/dialogo_acceso.h"
#include "access/frm_apertura_sesion.h"
#include "rights/frm_clave.h"
#include "caja_demo.h"
#include "closing/frm_cuadre_caja.h"
#include "closing/frm_mov_caja.h"
#include "closing/frm_zeta.h"
#include "closing/frm_zeta_ciega.h"
#include "closing/ventas_cajas.h"
#include "backoffice/listados.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "core/sistema.h"
#include "sales/frm_ventas_tactil_super.h"
#include "ui/frm_cambia_cantidad.h"
#include "startup/frm_inicio.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "core/venta_abierta.h"
#include "recorrido_demo.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QDialog>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QGuiApplication>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// Walks the Z closing through scripted dialogs and checks the result on screen, on paper and in
// the tables. A step queues the answers to the dialogs it expects and then presses the key that
// opens them; abreCierre does this for the way into the closing screen, and n reads the row counts
// that show whether anything was really closed. The steps share one app and one database and
// depend on their order. The sale leaves two rows in VentasSinZeta, the next two steps must leave
// them there, and the last one closes them.
class RecorridoZetas : public test::RecorridoConImpresora
{
protected:
    // The closing key of the sales screen, the Z key of the cash screen and
    // the closing's password: `pantalla` then answers the closing screen.
    void abreCierre(const char *clave, const QString &pantalla, std::function<void(QDialog &)> respuesta)
    {
        // The answers are queued first because the click on CmdCierre below sets the dialogs
        // going; queued after it, they would come too late.
        espera(QStringLiteral("FrmMovCaja"), [](QDialog &d) { static_cast<FrmMovCaja &>(d).CmdZeta->click(); });
        espera(QStringLiteral("FrmClave"), [clave](QDialog &d) {
            // The lambda holds only the pointer, so the text of clave must outlive the dialog; the
            // callers pass string literals.
            static_cast<FrmClave &>(d).txtCantidad->setText(QString::fromLatin1(clave));
            d.accept();
        });
        espera(pantalla, std::move(respuesta));
        // The whole chain of dialogs has to run inside this call: the steps read what their
        // answers filled in as soon as abreCierre returns, and those answers capture the step's
        // locals by reference.
        pulsa(ventas().CmdCierre);
    }

    // The query must name its result column n, as in COUNT(*) AS n, since that is the column read.
    qlonglong n(const char *sql)
    {
        return app->state<DataEnvironment>().Connection1().execute(QString::fromUtf8(sql)).integer(QStringLiteral("n"));
    }
};

// On the desktop file and on the server.
using RecorridoZetasEnMotores = test::EnCadaMotor<RecorridoZetas>;

TEST_P(RecorridoZetasEnMotores, TheOtherKeysOfTheClosingAndTheBlindClosingInColumns)
{
    // Building the list runs nothing; the lambdas are called from recorre at the end. An ASSERT
    // inside a lambda returns from that lambda only, not from the test.
    const std::vector<Paso> pasos = {
        {"la entrada de ANA",
         [&] {
             entra();
             // The listing of all tills is read from impresora while this port is set; the blind
             // closing later puts the path of a file of its own here.
             app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
         }},
        {"una tapa cobrada al contado",
         [&] {
             tecleaEnBarra(QStringLiteral("0303"));
             pulsa(ventas().FpContado);
             // The INSERT below selects without a WHERE and adds one copy per row, so it needs
             // exactly one row here: 1 sale plus 1 copy gives the 2 that later steps count.
             ASSERT_EQ(n("SELECT COUNT(*) AS n FROM VentasSinZeta"), 1);
             // A ticket of this till numbered in another series (as an
             // offline series leaves them once carried over).
             app->state<DataEnvironment>().Connection1().execute(
                 QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Caja, Importe, FormaPago, Z, "
                                "Fecha, Hora) SELECT 'TQ0000000000077', 'T', 'Q', '77', Caja, 0, 'CON', 0, Fecha, Hora "
                                "FROM VentasSinZeta"));
         }},
        {"las ventas de todas las cajas, las sesiones y los totales de caja en la pantalla del cierre",
         [&] {
             // Read before the screen opens, to decide which of the two messages CmdSesiones has
             // to show: the fixed sentence when the list is empty, otherwise the open tills joined
             // by carriage returns.
             const QStringList abiertas = CajasConSesionAbierta(*app);
             abreCierre("1234", QStringLiteral("FrmZeta"), [&](QDialog &d) {
                 auto &z = static_cast<FrmZeta &>(d);
                 // Empties the printer file, so that what is read next was printed by
                 // CmdVentasCajas and not by the earlier sale.
                 QFile(impresora).resize(0);
                 pulsa(z.CmdVentasCajas);
                 const QByteArray listado = leido(impresora);
                 EXPECT_TRUE(listado.contains("Ventas por Cajas")) << listado.toStdString();
                 EXPECT_TRUE(listado.contains("Acumulado de todas las Cajas"));
                 // The figure in row 2 of the screen must be printed with the same text; it is
                 // turned into Latin-1 bytes because the listing is compared raw.
                 EXPECT_TRUE(listado.contains(z.TotalVentas->item(2, 1)->text().toLatin1()));
                 esperaMensaje(abiertas.isEmpty() ? QStringLiteral("Todas las cajas tienen la sesión cerrada")
                                                  : QStringLiteral("Cajas con la sesión abierta:\r") + abiertas.join(u'\r'));
                 pulsa(z.CmdSesiones);
                 const QString teorico = z.TotalVentas->item(5, 1)->text();
                 // Spoils the cell on purpose: the 0,00 expected below can only appear if
                 // CmdTotalesCaja writes the cell again. The theoretical total was saved just
                 // before, to show that the refill leaves it unchanged.
                 z.MSHCuadre->item(0, 1)->setText(QStringLiteral("9,99"));
                 pulsa(z.CmdTotalesCaja);
                 EXPECT_EQ(z.TotalVentas->item(5, 0)->text(), QStringLiteral("TOTAL teórico"));
                 EXPECT_EQ(z.TotalVentas->item(5, 1)->text(), teorico);
                 EXPECT_EQ(z.Total->item(0, 0)->text(), QStringLiteral("Total Retirado"));
                 EXPECT_EQ(z.Total->item(0, 1)->text(), teorico);
                 EXPECT_EQ(z.MSHCuadre->item(0, 1)->text(), QStringLiteral("0,00"));
                 EXPECT_EQ(z.MSHDescuadre->item(0, 1)->text(), QStringLiteral("0,00"));
                 // The four figures in the large size, the labels in the grid's own.
                 for (QTableWidgetItem *cifra : {z.TotalVentas->item(5, 1), z.Total->item(0, 1), z.MSHCuadre->item(0, 1),
                                                 z.MSHDescuadre->item(0, 1)})
                     EXPECT_EQ(cifra->font().pointSize(), 20) << cifra->text().toStdString();
                 EXPECT_NE(z.TotalVentas->item(5, 0)->font().pointSize(), 20);
                 EXPECT_TRUE(z.Command1->isVisible());
                 // Leaves by Command2; Command1 is the key that runs the closing in the next step.
                 pulsa(z.Command2);
             });
             // Nothing was closed.
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM VentasSinZeta"), 2);
             // A real closing would have emptied VentasSinZeta and added a row here, as the last
             // step shows.
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM Zetas"), 0);
         }},
        {"el cierre en prueba de todas las cajas, con su resumen delante del informe de cada caja",
         [&] {
             // A second till with no sales, so that the pass over all tills meets both cases. The
             // step deletes it again at its end, before the real closing.
             app->state<DataEnvironment>().Connection1().execute(
                 QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('98', 'TERRAZA')"));
             QStringList informe;
             // This -1 and the true below are values that fail the later checks, so they also
             // reveal a report that never opened.
             int etapa = -1;
             bool ocupado = true;
             abreCierre("1234", QStringLiteral("FrmZeta"), [&](QDialog &d) {
                 auto &z = static_cast<FrmZeta &>(d);
                 const int todas = z.Cajas->findText(QStringLiteral("Todas Cajas"));
                 // findText gives -1 when the entry is missing. A failure here leaves informe
                 // empty, and the ASSERT after abreCierre then ends the step.
                 ASSERT_GE(todas, 0);
                 z.Cajas->setCurrentIndex(todas);
                 ASSERT_EQ(z.LblNZeta->text(), QStringLiteral("Cierre de todas las cajas"));
                 pulsa(z.btntest);
                 // Must hold before Command1 is pressed: a real closing would use up the tickets
                 // that the blind closing needs.
                 ASSERT_TRUE(z.ModoTest());
                 // The till without sales is not closed; the one with sales
                 // shows its report after the summary, with the busy pointer
                 // gone and its stages run through.
                 esperaMensaje(QStringLiteral("Cierre en test concluido"));
                 espera(QStringLiteral("FrmVisualizarListado"), [&](QDialog &v) {
                     informe = static_cast<FrmVisualizarListado &>(v).TextosVisor();
                     // Progress and pointer are sampled while the report is open, since after
                     // accept they would only tell the state behind it.
                     etapa = z.ProgressBar1->value();
                     ocupado = QGuiApplication::overrideCursor() != nullptr;
                     v.accept();
                 });
                 esperaMensaje(QStringLiteral("Cierre en test concluido"));
                 pulsa(z.Command1);
             });
             // Guards the call to first(), which needs a list that is not empty; value(1) below
             // gives an empty string if there is no second line.
             ASSERT_FALSE(informe.isEmpty());
             EXPECT_EQ(informe.first().trimmed(), QStringLiteral("Agupacion de todas las cajas"));
             EXPECT_EQ(informe.value(1).trimmed(), QStringLiteral("CIERRE DE CAJA TEST"));
             EXPECT_TRUE(informe.join(u'\n').contains(QStringLiteral("TERRAZA"))) << informe.join(u'\n').toStdString();
             EXPECT_EQ(etapa, 100);
             EXPECT_FALSE(ocupado);
             EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
             // A test closing keeps nothing.
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM VentasSinZeta"), 2);
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM Zetas"), 0);
             app->state<DataEnvironment>().Connection1().execute(QStringLiteral("DELETE FROM Cajas WHERE ncaja = '98'"));
         }},
        {"el cierre ciego de MARTA en la impresora de tickets por nombre, en columnas",
         [&] {
             const QString raw = carpeta.filePath(QStringLiteral("TICKET_BARRA.prn"));
             // The temporary QFile creates an empty file and closes it at the end of the
             // statement, leaving it free for the closing to write to.
             QFile(raw).open(QIODevice::WriteOnly);
             app->state<AjustesImpresoras>().PuertoTicket = raw;
             // Changes the operator directly, without the access dialog. The password 4321 and the
             // blind screen expected next belong to this operator.
             app->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("3"));
             abreCierre("4321", QStringLiteral("FrmZetaCiega"), [&](QDialog &d) {
                 auto &z = static_cast<FrmZetaCiega &>(d);
                 // Two notes of 50 counted with Enter on their row.
                 dialogos->expect(QStringLiteral("FrmCuadreCaja"), [&](QDialog &cuenta) {
                     auto &f = static_cast<FrmCuadreCaja &>(cuenta);
                     // Row 3 is the note of 50: 2 x 50 = 100, the figure looked for later in
                     // Zetas, on the ticket and in the day log.
                     f.MshBilletes->setCurrentCell(3, 1);
                     // Queued before the Enter key is sent, because that key opens the quantity
                     // dialog.
                     dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                         static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("2"));
                         k.accept();
                     });
                     QTest::keyClick(f.MshBilletes, Qt::Key_Return);
                     f.Command1_Click();
                 });
                 z.Cuenta_Click();
                 // The question and the result message are both queued before the click that
                 // brings them up.
                 esperaMensaje(QStringLiteral("La sesión esta abierta. ¿Desea Cerrar la Sesión?"));
                 esperaMensaje(QStringLiteral("El cierre nº1\r¡Se ha realizado correctamente!"));
                 z.Command1->click();
                 // These answers can follow the click because the screens of the new session open
                 // only after this one is done.
                 espera(QStringLiteral("FrmAperturaSesion"), [](QDialog &a) {
                     auto &bloqueo = static_cast<FrmAperturaSesion &>(a);
                     // Stops the timer so that no tick can step in while the password is entered
                     // and accepted.
                     bloqueo.Timer1->stop();
                     bloqueo.txtCantidad->setText(QStringLiteral("1234"));
                     bloqueo.AceptarAperturaSesion();
                 });
                 espera(QStringLiteral("FrmCuadreCaja"), [](QDialog &a) {
                     auto &cuenta = static_cast<FrmCuadreCaja &>(a);
                     // The opening count of the new session, set without the grid's Enter key; it
                     // must not change the 100 counted at the closing.
                     cuenta.PonCantidad(4, QStringLiteral("2"));
                     cuenta.Command1_Click();
                 });
                 // The reopened till asks for its operator.
                 espera(QStringLiteral("FrmCamareroGrafico"), [this](QDialog &a) { test::EligeOperadorEnCurso(*app, *dialogos, a); });
             });
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM VentasSinZeta"), 0);
             // The number is still 1 after the test closing, which therefore used none up.
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM Zetas WHERE Z = 1 AND ZetaCiegaContado = 100"), 1);
             // Its first and last tickets are the tapa's, of the terminal's
             // series; the other series' ticket is left out of the range.
             const QString serie = app->state<AjustesCaja>().SerieTerminal;
             // Equality alone is not enough: a range made only of the Q ticket, or of '0' at both
             // ends, would pass it too.
             EXPECT_EQ(n("SELECT COUNT(*) AS n FROM Zetas WHERE Z = 1 AND PrimerTicket = UltimoTicket "
                         "AND PrimerTicket <> 'TQ0000000000077' AND PrimerTicket <> '0'"),
                       1);
             // The series follows the one-letter type in the code: in TQ0000000000077, mid(1, 1)
             // gives Q.
             EXPECT_EQ(app->state<DataEnvironment>()
                           .Connection1()
                           .execute(QStringLiteral("SELECT PrimerTicket FROM Zetas WHERE Z = 1"))
                           .text(QStringLiteral("PrimerTicket"))
                           .mid(1, serie.size()),
                       serie);
             const QByteArray columnas = leido(raw);
             EXPECT_TRUE(columnas.contains("100,00")) << columnas.toStdString();
             // The day log keeps the count the summary shows.
             QByteArray registro;
             // Joins all the matching logs, so the check does not depend on which file took the
             // line.
             for (const QString &f : QDir(carpeta.path()).entryList({QStringLiteral("log_*.dat")}))
                 registro += leido(carpeta.filePath(f));
             // Skips two fields after Cuadre and accepts a comma or a point as the decimal sign.
             EXPECT_TRUE(QString::fromUtf8(registro).contains(QRegularExpression(QStringLiteral("Cuadre \\S+ \\S+ 100[,.]00 1 "))))
                 << registro.toStdString();
         }},
    };
    recorre(pasos);
}

// A TEST_P body runs only for the parameters its suite is instantiated with.
TPV_ENGINE_TEST_SUITE(RecorridoZetasEnMotores);

} // namespace
} // namespace tpv
