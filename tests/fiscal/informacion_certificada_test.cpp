// The rejected-documents warning and the software information screen of a
// till with certified invoicing, on both engines.
#include "access/frm_apertura_sesion.h"
#include "rights/frm_clave.h"
#include "rights/operadores_huella.h"
#include "documents/frm_informacion_software.h"
#include "fiscal/certificada_fixture.h"
#include "fiscal/informacion_certificada.h"
#include "fiscal/ticketbai.h"
#include "support/dialog_script.h"
#include "support/teclea_clave.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QDialog>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>

#include <tuple>
#include "ui/touch_edit.h"

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class InformacionCertificadaTest : public test::CertificadaTest
{
protected:
    void respuesta(const char *doc, const char *serie, const char *estado, int tipo)
    {
        db().execute(QStringLiteral("INSERT INTO FCertificadaDocumento (Doc, Serie, EstadoRespuesta, Tipo) VALUES (?, ?, ?, ?)"),
                     {QLatin1String(doc), QLatin1String(serie), QLatin1String(estado), tipo});
    }
};

// Rejected documents of a series count, unless an accepted cancellation
// without series took them back; cancellation records themselves never
// count.
TEST_P(InformacionCertificadaTest, RejectedDocumentsAreCountedAndTold)
{
    EXPECT_EQ(DameAvisoDocumentosRechazados(t.app(), true), QString());
    EXPECT_EQ(DameAvisoDocumentosRechazados(t.app(), false), QStringLiteral("Todos los documentos enviados correctamente"));
    respuesta("TA1", "A", "00", 1);
    respuesta("TA2", "A", "11", 1);
    respuesta("TA3", "A", "11", 1);
    respuesta("TA3", "", "00", 2);   // its accepted cancellation
    respuesta("TA4", "A", "11", 2);  // a rejected cancellation record
    respuesta("TA5", "A", "11", 1);
    respuesta("TA6", "A", "12", 1);
    respuesta("TA6", "A", "00", 2);  // a cancellation under a series takes nothing back
    EXPECT_EQ(DameAvisoDocumentosRechazados(t.app(), false), QStringLiteral("Hay 3 documentos rechazados"));
    EXPECT_EQ(DameAvisoDocumentosRechazados(t.app(), true),
              QStringLiteral("Envio de datos :Hay 3 documentos rechazados\r Contacte con su proveedor"));
}

// The screen shows the certified settings unscrambled, the warning and
// the signing state; the sending switch asks for the key of a member of
// the administrators' or advanced groups and refuses any other.
TEST_P(InformacionCertificadaTest, TheScreenShowsTheSettingsAndGuardsTheSendingSwitch)
{
    respuesta("TA2", "A", "11", 1);
    auto &software = t->state<ConfiguracionSoftwareTicketBai>();
    software.RazonSocialDesarrollador = QStringLiteral("Programas Zubia S.L.");
    software.NifDesarrollador = QStringLiteral("B95000001");
    software.NombreSoftware = QStringLiteral("Zubia TPV");
    FrmInformacionSoftware info(t.app());
    ASSERT_TRUE(info.Frame1);
    // The software's identity under the screen's own captions.
    for (const auto &[rotulo, texto] : {std::pair{"Label4", "Razon Social e Identificación fiscal:"},
                                        std::pair{"Label5", "Nombre del software:"},
                                        std::pair{"Label6", "Versión del software:"}}) {
        const QLabel *l = info.findChild<QLabel *>(QLatin1String(rotulo));
        ASSERT_TRUE(l) << rotulo;
        EXPECT_EQ(l->text(), QString::fromUtf8(texto));
    }
    EXPECT_EQ(info.Label1->text(), QStringLiteral("Programas Zubia S.L. B95000001"));
    EXPECT_EQ(info.Label2->text(), QStringLiteral("Zubia TPV"));
    EXPECT_EQ(info.Label3->text(), QStringLiteral("22.09.27"));
    EXPECT_TRUE(info.LblMd5->text().contains(QRegularExpression(QStringLiteral("^MD5 [0-9A-F]{32}$"))))
        << info.LblMd5->text().toStdString();
    EXPECT_EQ(info.txtCif->text(), QStringLiteral("B12345674"));
    EXPECT_EQ(info.txtEmpresa->text(), QStringLiteral("Bar Iñaki & Cía"));
    EXPECT_EQ(info.Combo2->text(), QStringLiteral("Bizkaia"));
    EXPECT_TRUE(info.txtEmpresa->isReadOnly());
    EXPECT_TRUE(info.CmdAceptar->picture().isNull() == false);
    EXPECT_EQ(info.Text2->text(), QStringLiteral("Hay 1 documentos rechazados"));
    EXPECT_FALSE(info.Check4->isChecked());
    EXPECT_FALSE(info.Check2->isChecked());

    // Only a user of the advanced or administrators' group opens the
    // switch; an operator, an unknown key or an administrator's operator
    // card (not a user) open nothing, and nothing is said.
    for (const char *grupo : {"ADMINISTRADORES", "AVANZADOS", "OPERADORES"})
        db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES (?)"), {QString::fromLatin1(grupo)});
    for (const auto &[usuario, grupo] : {std::pair{"1111", "ADMINISTRADORES"}, std::pair{"2222", "AVANZADOS"},
                                         std::pair{"3333", "OPERADORES"}})
        db().execute(QStringLiteral("INSERT INTO Usuarios (Descripcion, Grupo) VALUES (?, ?)"),
                     {QString::fromLatin1(usuario), QString::fromLatin1(grupo)});
    OperadorHuella ana;
    ana.Codigo = 1;
    ana.Tarjeta1 = QStringLiteral("9911");
    ana.Grupo = QStringLiteral("ADMINISTRADORES");
    t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {ana};
    const auto teclea = [this](const QString &codigo) {
        t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [this, codigo](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Clave administrador o avanzado"));
            auto &teclado = static_cast<FrmAperturaSesion &>(d);
            teclado.txtCodigo->setText(codigo);
            teclado.accept();
            if (d.isVisible())
                teclado.salir();
        });
    };
    for (const char *rechazada : {"3333", "9911", "4321"}) {
        teclea(QString::fromLatin1(rechazada));
        info.Command3->click();
        t.dialogs().verifyAllShown();
        EXPECT_FALSE(EsEquipoEnvioDatos(t.app())) << rechazada;
        EXPECT_FALSE(info.Check4->isChecked()) << rechazada;
    }

    // An advanced user's key: the notice, the question, and this till
    // becomes the one sending (the signing program is restarted; here it
    // is missing, which is told).
    QStringList textos;
    // A message: its text is kept and `tecla` answers it.
    const auto responde = [&](const char *tecla) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&textos, this, tecla](QDialog &d) {
            textos << t->state<EstadoDialogos>().TextoMensaje;
            ScriptedDialogs::clickButton(QString::fromLatin1(tecla))(d);
        });
    };
    teclea(QStringLiteral("2222"));
    responde("Command1");
    responde("Command1");
    // The missing program is told in the system's error box.
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        auto &caja = static_cast<QMessageBox &>(d);
        EXPECT_EQ(caja.windowTitle(), QStringLiteral("La certificación no funciona."));
        EXPECT_EQ(caja.icon(), QMessageBox::Critical);
        textos << caja.text();
        d.accept();
    });
    info.Command3->click();
    t.dialogs().verifyAllShown();
    ASSERT_EQ(textos.size(), 3);
    EXPECT_EQ(textos[2], QStringLiteral("No se ha podido arrancar la certificacion ") + t->state<RutasProgramaFirma>().RutaProgramaFirma);
    EXPECT_EQ(textos[0], QStringLiteral("Se va a ACTIVAR el envio de datos desde este tpv\rSolo puede tener un equipo que envie los datos"));
    EXPECT_EQ(textos[1], QStringLiteral("¿ ACTIVAR  el envio de datos desde este equipo?\r¿Desea continuar?"));
    EXPECT_TRUE(EsEquipoEnvioDatos(t.app()));
    EXPECT_TRUE(info.Check4->isChecked());

    // An administrator's key on a sending till offers to switch it off;
    // answered no, it keeps sending.
    textos.clear();
    teclea(QStringLiteral("1111"));
    responde("Command1");
    responde("Command2");
    info.Command3->click();
    t.dialogs().verifyAllShown();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("Se va a DESACTIVAR el envio")));
    EXPECT_EQ(textos[1], QStringLiteral("¿ DESACTIVAR  el envio de datos desde este equipo?\r¿Desea continuar?"));
    EXPECT_TRUE(EsEquipoEnvioDatos(t.app()));
    EXPECT_TRUE(info.Check4->isChecked());

    // The restart asks first; answered no, nothing happens.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿ Quieres reiniciar el sistema de firmas?"));
        ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
    });
    info.SonicClickUltra1->click();
    t.dialogs().verifyAllShown();
}

// A company's trade name and tax number take the frame's whole width; a
// natural person's take half, with surnames and name shown beside them.
TEST_P(InformacionCertificadaTest, ANaturalPersonShowsSurnamesBesideHalfWidthFields)
{
    const auto anchos = [this] {
        FrmInformacionSoftware info(t.app());
        info.resize(1000, 760);
        info.show();
        QCoreApplication::processEvents();
        return std::tuple{info.txtEmpresa->width(), info.txtCif->width(), info.Text3->isVisible(),
                          info.Text5->text(), info.Frame1->width()};
    };
    const auto [empresa, cif, persona, nombre, marco] = anchos();
    EXPECT_FALSE(persona);
    EXPECT_GT(empresa, marco * 3 / 4);
    EXPECT_EQ(cif, empresa);
    db().execute(QStringLiteral("UPDATE FCertificada SET Apellido1 = ?, Apellido2 = ?, Nombre = ?"),
                 {QStringLiteral("Etxeberria"), QStringLiteral("Urrutia"), QStringLiteral("Miren")});
    const auto [empresa2, cif2, persona2, nombre2, marco2] = anchos();
    EXPECT_TRUE(persona2);
    EXPECT_EQ(nombre2, QStringLiteral("Miren"));
    EXPECT_LT(empresa2, marco2 * 3 / 4);
    EXPECT_GT(empresa2, marco2 / 3);
    EXPECT_EQ(cif2, empresa2);
}

TPV_ENGINE_TEST_SUITE(InformacionCertificadaTest);

} // namespace
} // namespace tpv
