/*
 * Checks who may carry out a protected operation: whether a password is asked for at all, which
 * typed answers or fingers are accepted, and the separate check that admits the cards of certain
 * groups. The fixture loads the operators with their rights, and each test queues the keypad's or
 * the reader's answer before the call, because the call opens the dialog and waits for it.
 * modoHuella turns the same calls over to the fingerprint dialog. The day log is read back to see
 * that outcomes are noted and typed secrets are not.
 */
#include "rights/clave_operacion.h"
#include "support/imprime_qstring.h"
#include "rights/frm_clave.h"
#include "core/error_programa.h"
#include "permisos_fixture.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cobro.h"
#include "ui/touch_edit.h"

#include <optional>


namespace tpv {
namespace {

class ClaveOperacionTest : public test::PermisosTest
{
protected:
    void SetUp() override
    {
        PermisosTest::SetUp();
        // Reads the operators into the app's state. A test that adds operators later has to call
        // it again, as PideClaveGrupoPorTarjeta does.
        CargaOperadoresPermisos(app());
    }

    // The keypad answers the text typed, or is left with the exit key.
    void responde(std::optional<QString> respuesta, const QString &titulo = {})
    {
        // The answer and the title are captured by value, because the handler runs after responde
        // has returned.
        t.dialogs().expect(QStringLiteral("FrmClave"), [this, respuesta, titulo](QDialog &d) {
            auto &f = static_cast<FrmClave &>(d);
            // An empty title means that the caller does not check it.
            if (!titulo.isEmpty()) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, titulo);
            }
            if (!respuesta) {
                f.reject();
                return;
            }
            f.txtCantidad->setText(*respuesta);
            f.accept();
        });
    }

    // Fingerprint mode: the reader on and the server database.
    test::LectorHuellasFalso &modoHuella()
    {
        // Both settings are needed: with the reader on but a desktop database, the plain keypad is
        // used (see the last test).
        t->state<ParametrosCobro>().HuellaActivo = true;
        t->state<AjustesConexion>().EsSqlServer = true;
        auto &lector = conLector();
        auto &lista = t->state<EstadoOperadoresHuella>().ListaOperadoresHuella;
        // Gives every loaded operator a fingerprint made from the code, so operator 4 has
        // "dedo-4", the very bytes respondeConDedo(lector, 4) presents.
        for (OperadorHuella &op : lista)
            op.Huellas[2] = std::make_shared<PlantillaHuella>(PlantillaHuella{"dedo-" + QByteArray::number(op.Codigo)});
        return lector;
    }
    void respondeConDedo(test::LectorHuellasFalso &lector, short operador)
    {
        t.dialogs().expect(QStringLiteral("FrmClaveHuella"), [&lector, operador](QDialog &) {
            // The finger is presented from inside the handler, while the dialog is open to receive
            // it. The reader is held by reference and must outlive the call under test.
            lector.captura("dedo-" + QByteArray::number(operador));
        });
    }
};

TEST_P(ClaveOperacionTest, DebePedirClaveSegunElGrupo)
{
    struct Caso {
        const char *operador, *derecho;
        bool pedir, anotado;
    };
    const Caso casos[] = {
        {"", "C_CAJON", true, true},      // nobody at work: a credential decides
        {"1", "C_CAJON", false, false},   // granted without password
        {"2", "C_CAJON", true, false},    // granted with password
        {"002", "c_cajon", true, false},
        {"2", "C_ANULA", true, false},    // not granted: asked, then refused
        {"2", "TRAS_MESA", true, true},   // a right the group has no row for: asked
        {"9", "C_CAJON", true, true},     // an operator not loaded: asked
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.operador) + " " + c.derecho);
        // The log file and the remembered last text are both cleared, so a line found below was
        // written by this case and not by an earlier one.
        QFile::remove(DameRutaLogDiario(app(), t->clock().today()));
        t->state<EstadoRegistro>().UltimoTextoLog.clear();
        // "002" with "c_cajon" must answer as "2" with "C_CAJON" does: the operator is compared as
        // a number and the right without regard to case.
        EXPECT_EQ(DebePedirClave(app(), QString::fromUtf8(c.operador), QString::fromUtf8(c.derecho)), c.pedir);
        EXPECT_EQ(registro().contains(QStringLiteral("Clave no encontrada ") + QString::fromUtf8(c.derecho)), c.anotado);
    }
    // An operator that is not a number is an error, unlike the empty one in the first case, which
    // simply leads to asking.
    EXPECT_THROW(DebePedirClave(app(), QStringLiteral("dos"), QStringLiteral("C_CAJON")), ErrorPrograma);
}

TEST_P(ClaveOperacionTest, PideClaveOperacionJuzgaLaRespuesta)
{
    struct Caso {
        const char *nombre, *operador, *derecho;
        std::optional<const char *> respuesta;  // nullopt: left with the exit key
        bool abre;
        const char *mensaje;  // nullptr: none
    };
    // All cases are operator 2's. A group password, an admin's card and the right's key value each
    // open; another group's password does not, and a typed 0 matches neither a missing card nor a
    // key value of 0.
    const Caso casos[] = {
        {"group password", "2", "C_CAJON", "4321", true, nullptr},
        {"admin card", "2", "C_CAJON", "111", true, nullptr},
        {"key value", "2", "C_CAJON", "5555", true, nullptr},
        {"wrong", "2", "C_CAJON", "1234", false, "Clave No VALIDA"},
        {"other group password", "2", "C_CAJON", "7777", false, "Clave No VALIDA"},
        {"no card", "2", "C_CAJON", "0", false, "Clave No VALIDA"},      // ANA has no card
        {"value 0 is none", "2", "B_LINEA_I", "0", false, "Clave No VALIDA"},
        {"cancelled", "2", "C_CAJON", std::nullopt, false, nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        responde(c.respuesta ? std::optional<QString>(QString::fromUtf8(*c.respuesta)) : std::nullopt,
                 QStringLiteral("Clave cajón"));
        // Only a wrong answer brings a message; leaving with the exit key refuses in silence.
        if (c.mensaje)
            esperaMensaje(QString::fromUtf8(c.mensaje));
        EXPECT_EQ(PideClaveOperacion(app(), QString::fromUtf8(c.operador), QString::fromUtf8(c.derecho),
                                     QStringLiteral("Clave cajón")),
                  c.abre);
        // Checked inside the loop, so a dialog that never appeared is reported under the case that
        // expected it.
        t.dialogs().verifyAllShown();
    }
    const QString log = registro();
    EXPECT_TRUE(log.contains(QStringLiteral("C_CAJON Ok")));
    EXPECT_TRUE(log.contains(QStringLiteral("Fallo C_CAJON")));
    // Accepted and refused answers alike must stay out of the log.
    for (const char *secreto : {"4321", "5555", "1234", "7777", "111"})
        EXPECT_FALSE(log.contains(QString::fromUtf8(secreto))) << secreto;
}

TEST_P(ClaveOperacionTest, SinPrivilegioNoSePregunta)
{
    // No keypad answer is queued: a right the operator's group does not grant is refused with this
    // message before anything is asked.
    esperaMensaje(QStringLiteral("No tiene privilegios"));
    EXPECT_FALSE(PideClaveOperacion(app(), QStringLiteral("2"), QStringLiteral("C_ANULA"), QStringLiteral("Anular")));
    EXPECT_TRUE(registro().contains(QStringLiteral("Sin privilegios")));
    // An operator not loaded or a right without a row: the credential
    // typed decides (a member's card of a group that holds the right).
    responde(QStringLiteral("4321"), QStringLiteral("Cajón"));
    // Operator 9 is not loaded, so there is no group whose password could match: 4321, which opens
    // for operator 2, is refused here, while the card 111 is accepted on its holder's rights.
    esperaMensaje(QStringLiteral("Clave No VALIDA"));
    EXPECT_FALSE(PideClaveOperacion(app(), QStringLiteral("9"), QStringLiteral("C_CAJON"), QStringLiteral("Cajón")));
    responde(QStringLiteral("111"), QStringLiteral("Cajón"));
    EXPECT_TRUE(PideClaveOperacion(app(), QStringLiteral("9"), QStringLiteral("C_CAJON"), QStringLiteral("Cajón")));
    responde(std::nullopt, QStringLiteral("Traspaso"));
    EXPECT_FALSE(PideClaveOperacion(app(), QStringLiteral("2"), QStringLiteral("TRAS_MESA"), QStringLiteral("Traspaso")));
    t.dialogs().verifyAllShown();
}

TEST_P(ClaveOperacionTest, ConHuellaAbreElGrupoQueNoPideClave)
{
    auto &lector = modoHuella();
    struct Caso {
        short dedo;
        bool abre;
    };
    // Operator 2 is at work in every case, so the owner of the finger decides. Finger 2 is refused
    // although that operator's group holds the right, because it holds it with a password.
    for (const Caso c : {Caso{4, true}, Caso{3, false}, Caso{2, false}}) {
        SCOPED_TRACE(c.dedo);
        respondeConDedo(lector, c.dedo);
        if (!c.abre)
            esperaMensaje(QStringLiteral("No tiene privilegios"));
        EXPECT_EQ(PideClaveOperacion(app(), QStringLiteral("2"), QStringLiteral("C_CAJON"), QStringLiteral("Cajón")), c.abre);
        t.dialogs().verifyAllShown();
    }
    EXPECT_TRUE(registro().contains(QStringLiteral("huella sin provilegios C_CAJON")));
    // Finger 4 did open above, but an opening by finger does not leave the line that a typed
    // password does.
    EXPECT_FALSE(registro().contains(QStringLiteral("C_CAJON Ok")));
}

TEST_P(ClaveOperacionTest, PideClaveGrupoPorTarjeta)
{
    // RES is the tail of ADMINISTRADORES, and an empty name is part of any text, so a plain text
    // search would admit both operators. Their cards, 555 and 666, must be refused: a group counts
    // only as a whole name between the # marks.
    operador("5", "RITA", "555", "RES");   // a name inside ADMINISTRADORES#
    operador("6", "JUAN", "666", "");      // an empty group
    CargaOperadoresPermisos(app());
    const QString grupos = QStringLiteral("ADMINISTRADORES#AVANZADOS#SUPERUSUARIOS#");
    struct Caso {
        std::optional<const char *> respuesta;
        bool admitido;
    };
    // Only cards count here: 4321 opens the drawer as a group password but is refused as a card.
    const Caso casos[] = {
        {"111", true}, {"333", true}, {"222", false}, {"999", false}, {"4321", false},
        {"555", false}, {"666", false}, {"0", false}, {std::nullopt, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.respuesta.value_or("cancel"));
        responde(c.respuesta ? std::optional<QString>(QString::fromUtf8(*c.respuesta)) : std::nullopt);
        EXPECT_EQ(PideClaveGrupo(app(), QStringLiteral("Encargado"), grupos), c.admitido);
    }

    auto &lector = modoHuella();
    // Fingerprint mode: a typed card does not count.
    t.dialogs().expect(QStringLiteral("FrmClaveHuella"), [](QDialog &d) {
        // The fingerprint dialog is also a FrmClave, which is what makes this cast valid.
        auto &f = static_cast<FrmClave &>(d);
        f.txtCantidad->setText(QStringLiteral("111"));
        f.accept();
    });
    EXPECT_FALSE(PideClaveGrupo(app(), QStringLiteral("Encargado"), grupos));
    respondeConDedo(lector, 4);
    EXPECT_TRUE(PideClaveGrupo(app(), QStringLiteral("Encargado"), grupos));
}

TEST_P(ClaveOperacionTest, HuellaConBaseDeEscritorioUsaElTecladoSimple)
{
    t->state<ParametrosCobro>().HuellaActivo = true;
    // The reader is on, but without the server database the question goes to the plain keypad, and
    // the typed text comes back as it is.
    t->state<AjustesConexion>().EsSqlServer = false;
    responde(QStringLiteral("4321"));
    EXPECT_EQ(MuestraPantallaClave(app()), QStringLiteral("4321"));
}

TPV_ENGINE_TEST_SUITE(ClaveOperacionTest);

} // namespace
} // namespace tpv
