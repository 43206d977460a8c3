/*
 * Exercises the numeric code dialog and its fingerprint variant through a shared fixture. Its
 * muestra() builds a dialog, runs the given steps while it is shown, returns the result code and
 * keeps the answer in `respuesta`. The derived fixture adds a fake reader and two operators with
 * stored fingers before a dialog exists. The plain dialog closes at once, while the fingerprint
 * one closes from a timer, so its steps end by waiting for that.
 */
#include "rights/frm_clave.h"
#include "support/imprime_qstring.h"
#include "rights/frm_clave_huella.h"
#include "core/mensajes.h"
#include "permisos_fixture.h"
#include "support/test_app.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>


namespace tpv {
namespace {

class FrmClaveScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &d = t->state<EstadoDialogos>();
        d.TextoMensaje = QStringLiteral("Clave de cajón");
    }

    // Shows the dialog and runs the steps while it is on screen; its
    // answer is left in `respuesta`.
    template<class Dialogo>
    int muestra(std::function<void(Dialogo &)> pasos)
    {
        // Built before the expectation is registered, since its object name is what the
        // expectation is matched by.
        Dialogo dialogo(t.app());
        t.dialogs().expect(dialogo.objectName(), [&](QDialog &d) { pasos(static_cast<Dialogo &>(d)); });
        // The steps run during this call and the dialog outlives it, so the answer can still be
        // read afterwards.
        const int r = t->dialogs().show(dialogo);
        respuesta = dialogo.Respuesta();
        return r;
    }

    static void teclea(FrmClave &f, const QString &digitos)
    {
        for (const QChar c : digitos)
            f.Numeros[c.digitValue()]->click();
    }

    EstadoDialogos &dialogos() { return t->state<EstadoDialogos>(); }
    test::TestApp t;
    std::optional<QString> respuesta;
};

TEST_F(FrmClaveScreen, TecladoEnmascaradoYSoloNumeros)
{
    const int r = muestra<FrmClave>([](FrmClave &f) {
        EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Clave de cajón"));
        EXPECT_EQ(f.txtCantidad->echoMode(), QLineEdit::Password);
        EXPECT_TRUE(f.txtCantidad->text().isEmpty());
        EXPECT_FALSE(f.cmdSalir->picture().isNull());

        f.Aceptarr[1]->click();  // delete on an empty entry
        f.Aceptarr[0]->click();  // accept on an empty entry
        EXPECT_TRUE(f.isVisible());

        f.txtCantidad->setText(QStringLiteral("A12"));  // a card with letters from the reader
        f.MarcaOperadorTarjetas();
        EXPECT_TRUE(f.isVisible());
        teclea(f, QStringLiteral("4"));  // the refused entry was selected: replaced
        EXPECT_EQ(f.txtCantidad->text(), QStringLiteral("4"));

        // These two keys together leave the entry at 4. Typing 3 and 9 then gives 439, and the
        // delete key takes the last digit off: 43.
        f.Aceptarr[2]->click();
        f.Aceptarr[4]->click();
        teclea(f, QStringLiteral("39"));
        f.Aceptarr[1]->click();
        EXPECT_EQ(f.txtCantidad->text(), QStringLiteral("43"));

        // Keys typed on a keyboard: digits and the comma only.
        f.txtCantidad->setFocus();
        // The x and the hyphen are dropped, so only ",5" is added to 43.
        QTest::keyClicks(f.txtCantidad, QStringLiteral("x,5-"));
        EXPECT_EQ(f.txtCantidad->text(), QStringLiteral("43,5"));
        // Return accepts the entry here, so the steps need no accept key to close the dialog.
        QTest::keyClick(f.txtCantidad, Qt::Key_Return);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(respuesta, QStringLiteral("43,5"));
}

TEST_F(FrmClaveScreen, SalirNoDevuelveNada)
{
    const int r = muestra<FrmClave>([](FrmClave &f) {
        // Something is typed first, to show that leaving throws the entry away instead of handing
        // it back.
        teclea(f, QStringLiteral("12"));
        f.cmdSalir->click();
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(respuesta, std::nullopt);
}

TEST_F(FrmClaveScreen, EntradasAceptadas)
{
    struct Caso {
        const char *entrada;
        bool aceptada;
    };
    // One comma is allowed, even in front, and leading zeros are no obstacle. A point, a sign, a
    // blank or a second comma refuses the text: "1,2,3" fails where "12,5" passes.
    const Caso casos[] = {{"12,5", true}, {"0042", true}, {",5", true}, {"", false}, {"1.5", false},
                          {"-3", false},  {"12#3", false}, {" 12", false}, {"1,2,3", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(FrmClave::EsNumerico(QString::fromUtf8(c.entrada)), c.aceptada);
    }
}

class FrmClaveHuellaScreen : public FrmClaveScreen
{
protected:
    void SetUp() override
    {
        FrmClaveScreen::SetUp();
        t->state<EstadoLectorHuellas>().Lector = lector;
        OperadorHuella ana;
        ana.Codigo = 7;
        ana.Nombre = QStringLiteral("ANA");
        ana.Grupo = QStringLiteral("ADMINISTRADORES");
        // ANA's templates sit in slots 1 and 6 with nothing stored between them, so recognising
        // "indice" means that the search goes on past the first finger and over the gap.
        ana.Huellas[1] = std::make_shared<PlantillaHuella>(PlantillaHuella{"pulgar"});
        ana.Huellas[6] = std::make_shared<PlantillaHuella>(PlantillaHuella{"indice"});
        OperadorHuella luis;
        luis.Codigo = 8;
        luis.Nombre = QStringLiteral("LUIS");
        luis.Grupo = QStringLiteral("OPERADORES");
        luis.Huellas[2] = std::make_shared<PlantillaHuella>(PlantillaHuella{"pulgar-luis"});
        t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {ana, luis};
    }

    // Checks the delayed closing: the screen is still visible with its timer running, and must be
    // gone within two seconds. qWaitFor() keeps processing events meanwhile, without which the
    // timer could not fire.
    static void esperaCierre(FrmClaveHuella &f)
    {
        EXPECT_TRUE(f.isVisible());  // closes from TmrSalida
        EXPECT_TRUE(f.TmrSalida->isActive());
        EXPECT_TRUE(QTest::qWaitFor([&f] { return !f.isVisible(); }, 2000));
    }

    std::shared_ptr<test::LectorHuellasFalso> lector = std::make_shared<test::LectorHuellasFalso>();
};

TEST_F(FrmClaveHuellaScreen, DedoReconocidoDevuelveCodigoYGrupo)
{
    const int r = muestra<FrmClaveHuella>([this](FrmClaveHuella &f) {
        // A finger that matches no template leaves a message and keeps the dialog open, so another
        // can be tried on the same screen.
        EXPECT_EQ(lector->captura("menique"), 1);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.LblNombre->text(), QStringLiteral("No hay huellas registradas"));
        EXPECT_EQ(lector->captura("indice"), 1);  // the first slot was tried before
        EXPECT_EQ(f.LblNombre->text(), QStringLiteral("ANA"));
        esperaCierre(f);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    // A recognised finger answers with the operator's code and group joined by "#": Codigo 7 and
    // Grupo ADMINISTRADORES. A typed code, as in the next test, comes back without a group.
    EXPECT_EQ(respuesta, QStringLiteral("7#ADMINISTRADORES"));
}

TEST_F(FrmClaveHuellaScreen, TecladoYSalidaCierranTrasLaPausa)
{
    int r = muestra<FrmClaveHuella>([](FrmClaveHuella &f) {
        f.txtCantidad->setText(QStringLiteral("1234"));
        f.accept();
        esperaCierre(f);
    });
    EXPECT_EQ(r, QDialog::Accepted);
    EXPECT_EQ(respuesta, QStringLiteral("1234"));

    r = muestra<FrmClaveHuella>([](FrmClaveHuella &f) {
        // Leaving goes through the same pause, and the rejected result must survive it.
        f.cmdSalir->click();
        esperaCierre(f);
    });
    EXPECT_EQ(r, QDialog::Rejected);
    EXPECT_EQ(respuesta, std::nullopt);
}

} // namespace
} // namespace tpv
