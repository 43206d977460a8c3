// The mail chapter of the walk: on the demo bar with the installation's
// mail server set (a real SMTP server on the loopback), the payment
// screen and the budget screen show their "Email" keys, and the demo
// budget mailed from the budget screen reaches the server as a PDF headed
// as the budget, with its customer, lines and totals.
#include "backoffice/frm_busca_presupuesto.h"
#include "backoffice/frm_presupuestos.h"
#include "core/ajustes_maquina.h"
#include "core/base_principal.h"
#include "customers/frm_nuevo_cliente.h"
#include "documents/frm_opciones.h"
#include "payment/frm_cobrar.h"
#include "platform/statement_registry.h"
#include "recorrido_demo.h"
#include "support/servidores_locales.h"
#include "support/texto_pdf.h"

#include <QJsonObject>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class RecorridoCorreo : public test::RecorridoDemo
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(smtp.error().isEmpty()) << smtp.error().toStdString();
        RecorridoDemo::SetUp();
        if (!HasFatalFailure())
            describeMensajes();
    }

    void parametro(const QString &codigo, const QString &valor)
    {
        auto &c = SesionPrincipal(*app);
        c.execute(TPV_SQL("DELETE FROM parametros WHERE codigo = ?"), {codigo});
        c.execute(TPV_SQL("INSERT INTO parametros (codigo, descripcion, valor) VALUES (?, ?, ?)"), {codigo, codigo, valor});
    }

    test::ServidorSmtp smtp;
};

// On the desktop file and on the server.
using RecorridoCorreoEnMotores = test::EnCadaMotor<RecorridoCorreo>;

TEST_P(RecorridoCorreoEnMotores, TheEmailKeysShowAndTheBudgetGoesHeadedAsABudget)
{
    entra();
    parametro(QStringLiteral("MAIL_SERVI"), QStringLiteral("127.0.0.1:") + QString::number(smtp.puerto()));
    parametro(QStringLiteral("MAIL_USER"), QStringLiteral("caja"));
    GuardaAjuste(*app, "Correo", QStringLiteral("Clave"), QStringLiteral("s3cr3t"));
    GuardaAjuste(*app, "Correo", QStringLiteral("Remitente"), QStringLiteral("caja@bardemo.es"));
    GuardaAjuste(*app, "Correo", QStringLiteral("FicheroCa"), smtp.certificado());

    // The payment screen of a line at the bar.
    tecleaEnBarra(QStringLiteral("0101"));
    espera(QStringLiteral("FrmCobrar"), [](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        EXPECT_TRUE(cobrar.BtnEmail->isVisible());
        cobrar.cmdSalir->click();
    });
    QTest::mouseClick(ventas().CmdF12, Qt::LeftButton);
    dialogos->verifyAllShown();

    // The budget screen, its demo budget mailed to the address typed.
    espera(QStringLiteral("frmopciones"), [](QDialog &d) {
        auto &opciones = static_cast<FrmOpciones &>(d);
        opciones.Command17->click();
        // Nothing brought from the budgets: the options are left.
        if (opciones.isVisible())
            opciones.cmdCancelar->click();
    });
    dialogos->expect(QStringLiteral("FrmBuscaPresupuesto"), [](QDialog &d) {
        static_cast<FrmBuscaPresupuesto &>(d).Command2->click();  // the editor, answered below
        d.reject();
    });
    espera(QStringLiteral("FrmPresupuestos"), [&](QDialog &d) {
        auto &editor = static_cast<FrmPresupuestos &>(d);
        ASSERT_TRUE(editor.fpBtnEmail->isVisible());
        ASSERT_GE(editor.TDBGrid1->rowCount(), 1);
        for (int f = 0; f < editor.TDBGrid1->rowCount(); ++f)
            if (editor.TDBGrid1->item(f, 0) && editor.TDBGrid1->item(f, 0)->text().trimmed() == u"1")
                editor.TDBGrid1->setCurrentCell(f, 0);
        ASSERT_EQ(editor.ColumnaNumero(), 1);
        dialogos->expect(QStringLiteral("FrmNuevoCliente"), [](QDialog &c) {
            static_cast<FrmNuevoCliente &>(c).txtTexto->setText(QStringLiteral("eventos@norte.es"));
            c.accept();
        });
        esperaMensaje(QStringLiteral("¿Es correcto eventos@norte.es ?"));
        esperaMensaje(QStringLiteral("¿Enviar email a mas direcciónes?"), QStringLiteral("Command2"));
        dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &m) {
            EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Documento enviado"));
            m.accept();
        });
        editor.fpBtnEmail->click();
        editor.fpBtnSalir->click();
    });
    QTest::mouseClick(ventas().CmdOpciones, Qt::LeftButton);
    dialogos->verifyAllShown();

    const auto correos = smtp.correos();
    ASSERT_EQ(correos.size(), 1);
    EXPECT_EQ(correos[0].value(QStringLiteral("to")).toVariant().toStringList(), QStringList{QStringLiteral("eventos@norte.es")});
    const QString texto =
        test::TextoPdfAdjunto(correos[0].value(QStringLiteral("data")).toString(), QStringLiteral("Presupuesto 1.pdf"));
    for (const char *debe : {"Presupuesto 1", "Eventos Norte S.L.", "Caña", "Tinto de verano", "29,25"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(debe))) << debe << "\n" << texto.toStdString();
    for (const char *no : {"Mesa Borrada", "Ticket"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(no))) << no << "\n" << texto.toStdString();
}

TPV_ENGINE_TEST_SUITE(RecorridoCorreoEnMotores);

} // namespace
} // namespace tpv
