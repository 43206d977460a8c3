// A chapter of the end-to-end walk: guarded actions on the demo bar as a
// waiter meets them. LUIS (a waiter, group OPERADORES) sells a tapa for
// cash, then tries to relabel that cash ticket as card from the documents
// browser of the options key: the correction asks for its own right, a
// password left unanswered changes nothing, the group's password lets it
// through with its audit row, and the ticket's customer is changed to one
// chosen in the customer picker.
#include "startup/dialogo_acceso.h"
#include "rights/frm_clave.h"
#include "startup/acceso_inicio.h"
#include "caja_demo.h"
#include "recorrido_demo.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "core/sistema.h"
#include "customers/frm_clientes2.h"
#include "documents/frm_opciones.h"
#include "documents/frm_ver_documentos.h"
#include "sales/frm_ventas_tactil_super.h"
#include "startup/frm_inicio.h"
#include "core/venta_abierta.h"
#include "support/dialog_script.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QComboBox>
#include <QDialog>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// The fixture reads a ticket's stored columns straight from the database and drives the documents
// browser through scripted dialogs, and one test walks a waiter's session with it. The steps share
// the ticket number: the cash sale fills it in and the later steps act on that same ticket, so
// their order matters. The answers to a dialog are set up before the tap that opens it, and those
// of a nested dialog inside the handler of the one that encloses it. The checks then compare what
// the sale table, the audit table and the open sale hold.
class RecorridoRegistros : public test::RecorridoConImpresora
{
protected:
    // Reads the stored row and not the browser's cell, so a correction shown on screen but never
    // saved would still fail the test.
    QString formaPago(const QString &documento)
    {
        return app->state<DataEnvironment>()
            .Connection1()
            .execute(QStringLiteral("SELECT FormaPago FROM VentasSinZeta WHERE Documento = ?"), {documento})
            .text(QStringLiteral("FormaPago"));
    }

    // Trimmed here as the customer's code is below, so padding in a column cannot make equal codes
    // look different.
    QString cliente(const QString &documento)
    {
        return app->state<DataEnvironment>()
            .Connection1()
            .execute(QStringLiteral("SELECT Cliente FROM VentasSinZeta WHERE Documento = ?"), {documento})
            .text(QStringLiteral("Cliente"))
            .trimmed();
    }

    // Touches the ticket's row in the browser.
    static void tocaTicket(FrmVerDocumentos &b, const QString &ticket)
    {
        // Stays at -1 when no row carries the ticket. The search starts at row 1, past the
        // headings, so a valid result is 1 or more.
        int celda = -1;
        for (int f = 1; f < b.MshVerDatos->rowCount() && celda < 0; ++f)
            if (b.MshVerDatos->texto(f, 0) == ticket)
                celda = f;
        ASSERT_GE(celda, 1);
        // The click position comes from the cell's visible rectangle, so the row must be scrolled
        // into view first or the click would miss it.
        b.MshVerDatos->scrollToCell(celda, 2);
        QTest::mouseClick(b.MshVerDatos->viewport(), Qt::LeftButton, {}, b.MshVerDatos->visualCellRect(celda, 2).center());
    }

    // The browser from the options key, the ticket chosen and card picked;
    // its save key answered on the password keypad with `clave` (nullptr:
    // left), the question that follows answered yes.
    void corrige(const QString &ticket, const char *clave)
    {
        espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command10); });
        espera(QStringLiteral("FrmVerDocumentos"), [&](QDialog &d) {
            auto &b = static_cast<FrmVerDocumentos &>(d);
            tocaTicket(b, ticket);
            const int tarjeta = int(b.List1.indexOf(QStringLiteral("TAR")));
            // The code's position in List1 is used as the combo's index. Without TAR it would be
            // -1, which selects nothing.
            ASSERT_GE(tarjeta, 0);
            b.CmdFCobro->setCurrentIndex(tarjeta);
            // Setting the index from code does not make a QComboBox emit activated, which stands
            // for a user's choice, so it is emitted by hand.
            emit b.CmdFCobro->activated(tarjeta);
            dialogos->expect(QStringLiteral("FrmClave"), [this, clave](QDialog &k) {
                EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Permisos para corregir documentos"));
                // A null password closes the keypad without an answer, which is a different case
                // from typing a wrong one.
                if (!clave) {
                    k.reject();
                    return;
                }
                static_cast<FrmClave &>(k).txtCantidad->setText(QString::fromLatin1(clave));
                k.accept();
            });
            if (clave)
                dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));
            // The keypad and the question open from this key, so their answers had to be set up
            // above.
            pulsa(b.Command1);
            pulsa(b.Command2);
        });
        pulsa(ventas().CmdOpciones);
    }
};

// On the desktop file and on the server.
using RecorridoRegistrosEnMotores = test::EnCadaMotor<RecorridoRegistros>;

// The right is tried first without and then with the password on one ticket, so the second result
// is known to come from the password alone.
TEST_P(RecorridoRegistrosEnMotores, AWaitersCorrectionOfAnIssuedTicketAsksForItsOwnRight)
{
    // Lives outside the steps because their lambdas capture it by reference; it is empty until the
    // sale step has run.
    QString ticket;
    const std::vector<Paso> pasos = {
        {"la entrada de LUIS con su código",
         [&] {
             entra(QStringLiteral("2"));
             EXPECT_EQ(app->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("2"));
         }},
        {"una tapa cobrada al contado",
         [&] {
             tecleaEnBarra(QStringLiteral("0303"));
             pulsa(ventas().FpContado);
             // In descending order the first row is the highest number, the ticket just sold.
             const db::Recordset rs = app->state<DataEnvironment>().Connection1().execute(
                 QStringLiteral("SELECT Documento FROM VentasSinZeta ORDER BY Documento DESC"));
             ASSERT_FALSE(rs.isEmpty());
             ticket = rs.text(QStringLiteral("Documento"));
             EXPECT_EQ(formaPago(ticket), QStringLiteral("CON"));
         }},
        {"pasarla a tarjeta sin la clave no cambia nada",
         [&] {
             corrige(ticket, nullptr);
             EXPECT_EQ(formaPago(ticket), QStringLiteral("CON"));
         }},
        {"con la clave del grupo se corrige y queda anotado",
         [&] {
             corrige(ticket, "1234");
             EXPECT_EQ(formaPago(ticket), QStringLiteral("TAR"));
             const db::Recordset audit = app->state<DataEnvironment>().Connection1().execute(
                 QStringLiteral("SELECT Operador FROM CorreccionesDocumento WHERE Documento = ?"), {ticket});
             // Counted after both attempts, so exactly one row also proves that the one left
             // without a password wrote none.
             ASSERT_EQ(audit.recordCount(), 1);
             EXPECT_EQ(audit.text(QStringLiteral("Operador")), QStringLiteral("2"));
         }},
        {"con la clave, el ticket pasa al cliente elegido en el selector y la venta sigue sin cliente",
         [&] {
             const QString antes = app->state<EstadoVenta>().ClienteActual;
             // The ticket stores the customer's internal code, so it is looked up by name and not
             // written into the test.
             const QString habitual = app->state<DataEnvironment>()
                                          .Connection1()
                                          .execute(QStringLiteral("SELECT CodInterno FROM Clientes WHERE Nombre = ?"),
                                                   {QStringLiteral("Bar Cliente Habitual")})
                                          .text(QStringLiteral("CodInterno"))
                                          .trimmed();
             ASSERT_FALSE(habitual.isEmpty());
             // If the ticket already had this customer, the final comparison would prove nothing.
             ASSERT_NE(cliente(ticket), habitual);
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command10); });
             espera(QStringLiteral("FrmVerDocumentos"), [&](QDialog &d) {
                 auto &b = static_cast<FrmVerDocumentos &>(d);
                 tocaTicket(b, ticket);
                 dialogos->expect(QStringLiteral("FrmClave"), [](QDialog &k) {
                     static_cast<FrmClave &>(k).txtCantidad->setText(QStringLiteral("1234"));
                     k.accept();
                 });
                 dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));
                 dialogos->expect(QStringLiteral("FrmClientes2"), [](QDialog &c) {
                     auto &selector = static_cast<FrmClientes2 &>(c);
                     selector.Buscar(QStringLiteral("Habitual"));
                     // One match is required before choosing index 0, so the pick cannot land on
                     // another customer.
                     ASSERT_EQ(selector.Clientes().size(), 1);
                     selector.EligeCliente(0);
                 });
                 dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                     EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                               QStringLiteral("¿ Es correcto el cliente  Bar Cliente Habitual ? "));
                     // clickButton returns a handler, called here at once on the dialog after its
                     // text has been checked.
                     ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
                 });
                 pulsa(b.Command3);
                 pulsa(b.Command2);
             });
             pulsa(ventas().CmdOpciones);
             dialogos->verifyAllShown();
             EXPECT_EQ(cliente(ticket), habitual);
             // The correction belongs to the issued ticket; the customer of the sale in progress
             // must be the one noted before.
             EXPECT_EQ(app->state<EstadoVenta>().ClienteActual, antes);
         }},
    };
    recorre(pasos);
}

TPV_ENGINE_TEST_SUITE(RecorridoRegistrosEnMotores);

} // namespace
} // namespace tpv
