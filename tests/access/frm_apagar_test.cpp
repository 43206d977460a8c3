/*
 * Checks the shutdown screen by the order of entries in one string list. The fake power service,
 * the overridden backup steps and the scripted dialogs append to that list, so comparing it shows
 * both what ran and when. Each test first sets the application's state and scripts the dialogs it
 * expects, then drives the screen by calling Timer1_Timer() or Form_Load() directly, or by showing
 * it and letting its own timer run. The end state is read afterwards from the connections, the
 * machine settings, the labels and EstadoEnergia.
 */
#include "access/frm_apagar.h"
#include "core/ajustes_maquina.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "energia_falsa.h"
#include "platform/wait.h"
#include "state/estado_cajon.h"
#include "state/estado_camaras.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cobro.h"
#include "state/parametros_filas_creadas.h"
#include "support/test_app.h"
#include "ui/dialog_confirmacion.h"

#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// The shutdown screen with its backup steps recorded instead of made.
class FrmApagarAnotado : public FrmApagar
{
public:
    // The list is kept by reference and must be the one given to EnergiaFalsa; with two lists the
    // order between backup steps and power requests would be lost.
    FrmApagarAnotado(App &app, QStringList &registro) : FrmApagar(app), m_registro(registro) {}
    // None of the three overrides calls its base, so no copy is made and FallosCopias stays as it
    // was: to the sequence this looks like a backup without failures.
    void RealizaCopiasSeguridad() override { m_registro << QStringLiteral("copias"); }
    void RealizaShadowSql() override { m_registro << QStringLiteral("shadow servidor"); }
    void RealizaShadowLocal() override { m_registro << QStringLiteral("shadow local"); }

private:
    QStringList &m_registro;
};

// The installation asks for the power-off at the end of the day.
void pideApagado(test::TestApp &t)
{
    // A failed ASSERT leaves just this helper, so the calling test would be marked as failed but
    // would still run on.
    ASSERT_TRUE(kAjusteApagarEquipo.guarda(t.app(), QStringLiteral("SI")));
}

// The power-off's announcement, answered by `si` (yes, or the cancel key).
void anuncioApagado(test::TestApp &t, QStringList &registro, bool si)
{
    // The handler runs later, when the dialog is shown, so `si` is captured by value while `t` and
    // `registro`, captured by reference, must still be alive then.
    t.dialogs().expect(QStringLiteral("Dialog"), [&t, &registro, si](QDialog &d) {
        registro << QStringLiteral("anuncio");
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Se va a apagar el equipo.")));
        auto &anuncio = static_cast<Dialog &>(d);
        si ? anuncio.Si() : anuncio.No();
    });
}

// The five flags are neighbouring bools filled by position, so two swapped values in a case still
// compile. `esperado` is the complete list of entries, not a selection.
struct CasoSecuencia {
    const char *nombre;
    bool copiasGlobal;
    bool servidor;
    bool noCopia;
    bool transferencia;
    bool camaras;
    std::vector<const char *> esperado;
};

class SecuenciaApagadoScreen : public ::testing::TestWithParam<CasoSecuencia>
{
protected:
    void SetUp() override
    {
        test::EnergiaFalsa::instala(t.app(), registro);
        // Two connections open on desktop files: 1 is closed, 6 (clock-in) is not.
        auto &entorno = t->state<DataEnvironment>();
        for (int n : {1, 6}) {
            entorno.connection(n).setConnectionString(QStringLiteral("Provider=SQLite;Data Source=\"%1\";Create=True")
                                                          .arg(t.folder().file(QStringLiteral("c%1.mdb").arg(n))));
            // Both connections have to be open before the sequence, or the later check that 1 is
            // closed would pass without anything having closed it.
            entorno.connection(n).open();
        }
    }
    std::string registroTexto() const { return registro.join(QStringLiteral(" | ")).toStdString(); }
    test::TestApp t;
    QStringList registro;
};

TEST_P(SecuenciaApagadoScreen, RunsItsStepsInOrderAndOnce)
{
    const CasoSecuencia &c = GetParam();
    t->state<ParametrosFilasCreadas>().CopiasDeSeguridad = c.copiasGlobal;
    t->state<AjustesConexion>().EsSqlServer = c.servidor;
    t->state<EstadoCamaras>().ConCamaras = c.camaras;
    pideApagado(t);
    // A transfer ends in "salir" without asking, so the announcement is scripted for the other
    // cases alone.
    if (!c.transferencia)
        anuncioApagado(t, registro, true);
    FrmApagarAnotado pantalla(t.app(), registro);
    // These two fields are set between construction and the first tick, because the sequence reads
    // them when it runs.
    pantalla.NoCopia = c.noCopia;
    pantalla.SalirTrasferencias = c.transferencia;

    pantalla.Timer1_Timer();
    // The second tick must add nothing. A sequence that ran again would record its steps twice and
    // fail the comparison below.
    pantalla.Timer1_Timer();

    QStringList esperado;
    for (const char *paso : c.esperado)
        esperado << QString::fromUtf8(paso);
    EXPECT_EQ(registro, esperado) << registroTexto();
    auto &entorno = t->state<DataEnvironment>();
    EXPECT_FALSE(entorno.Connection1().isOpen());
    EXPECT_TRUE(entorno.Connection6().isOpen());
    // A transfer leaves "SI" in this setting; after the other cases it reads as empty.
    EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("Transferencias"), QStringLiteral("ValoresDefecto"),
                                              QStringLiteral("ActualizaNuevaHora")),
              c.transferencia ? QStringLiteral("SI") : QString());
    if (c.noCopia) {
        EXPECT_EQ(pantalla.Label1->text(), QStringLiteral("Apagando equipo ..................."));
    }
}

// Reading the cases: copiasGlobal brings in a shadow step and servidor chooses which one, so
// {true, true} gives "shadow servidor" and {false, true} gives none. noCopia drops "copias" but
// not the shadow, as FalloDeArranque shows. camaras puts a pause of 5000 between the announcement
// and "apagar". transferencia keeps the backups but replaces the announcement and power-off with a
// pause of 100000 and "salir".
INSTANTIATE_TEST_SUITE_P(
    Casos, SecuenciaApagadoScreen,
    ::testing::Values(
        CasoSecuencia{"Escritorio", true, false, false, false, false, {"shadow local", "copias", "anuncio", "apagar"}},
        CasoSecuencia{"Servidor", true, true, false, false, false, {"shadow servidor", "copias", "anuncio", "apagar"}},
        CasoSecuencia{"SinCopiasGlobales", false, true, false, false, false, {"copias", "anuncio", "apagar"}},
        CasoSecuencia{"FalloDeArranque", true, false, true, false, false, {"shadow local", "anuncio", "apagar"}},
        CasoSecuencia{"ConCamaras", false, false, true, false, true, {"anuncio", "pausa 5000", "apagar"}},
        CasoSecuencia{"Transferencia", true, false, false, true, false,
                      {"shadow local", "copias", "pausa 100000", "salir"}}),
    [](const auto &info) { return std::string(info.param.nombre); });

// A copy that failed is told to the operator before the machine goes down,
// in a notice that closes itself, so the power-off still happens.
TEST(FrmApagarScreen, FailedCopiesAreToldBeforeThePowerOff)
{
    test::TestApp t;
    QStringList registro;
    test::EnergiaFalsa::instala(t.app(), registro);
    class ConFallo : public FrmApagarAnotado
    {
    public:
        using FrmApagarAnotado::FrmApagarAnotado;
        // The base override is called first so that "copias" is still recorded. The text then
        // added to FallosCopias is what the sequence shows in the notice, after the heading and a
        // "\r".
        void RealizaCopiasSeguridad() override
        {
            FrmApagarAnotado::RealizaCopiasSeguridad();
            FallosCopias << QStringLiteral("No se ha podido copiar a.txt a /media/usb/a.txt: no se puede escribir");
        }
    } pantalla(t.app(), registro);
    // The setting is saved after the screen was built and the power-off still follows, so the
    // sequence looks it up when it runs.
    pideApagado(t);
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        registro << QStringLiteral("aviso");
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("ERROR EN LA COPIA DE SEGURIDAD\rNo se ha podido copiar a.txt a /media/usb/a.txt: no se puede escribir"));
        // Accepting stands in for the notice closing itself, so the test need not wait for it.
        d.accept();
    });
    anuncioApagado(t, registro, true);
    pantalla.Timer1_Timer();
    EXPECT_EQ(registro, (QStringList{QStringLiteral("copias"), QStringLiteral("aviso"), QStringLiteral("anuncio"),
                                     QStringLiteral("apagar")}));
    EXPECT_TRUE(pantalla.Label2->text().startsWith(QStringLiteral("La Copia de seguridad ha fallado\r")));
}

TEST(FrmApagarScreen, LoadOrdersTheScaleAndTheCashMachineToQuit)
{
    test::TestApp t;
    QStringList registro;
    test::EnergiaFalsa::instala(t.app(), registro);
    // The three values together describe an automatic cash machine of type "2" whose orders are
    // written to the folder "cash"; the file is then looked for inside the test's own folder.
    t->state<EstadoCajon>().ConCajonAuto = true;
    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("2");
    t->state<AjustesCajonAutomatico>().CajonRuta = QStringLiteral("cash");
    FrmApagar pantalla(t.app());
    pantalla.Form_Load();
    EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                              QStringLiteral("MUERE_BALANZA")),
              QStringLiteral("SI"));
    // The read gives an optional, so a file that was not written compares unequal. The line ending
    // is part of the check.
    EXPECT_EQ(t.folder().read(QStringLiteral("cash/X050324_100000.txt")), QByteArray("1\r\n"));
    // The pause is the sole entry: loading makes no power request, which is left to the timer's
    // sequence.
    EXPECT_EQ(registro, QStringList{QStringLiteral("pausa 3000")});
}

// Shown through the dialog service, the screen runs its sequence by itself
// from its timer. Without the installation's setting nothing powers the
// machine off: the program ends; with it, the announcement comes first.
TEST(FrmApagarScreen, ShownItEndsTheProgramOrPowersOffAsTheInstallationAsks)
{
    // Each round builds its own TestApp, so neither the saved setting nor Terminando carries over
    // from the round before.
    for (const bool pide : {false, true}) {
        SCOPED_TRACE(pide ? "ApagarEquipo=SI" : "sin ajuste");
        test::TestApp t;
        QStringList registro;
        test::EnergiaFalsa::instala(t.app(), registro);
        if (pide)
            pideApagado(t);
        t.dialogs().expect(QStringLiteral("FrmApagar"), [&](QDialog &d) {
            auto &pantalla = static_cast<FrmApagar &>(d);
            // Waiting here lets the screen's timer fire while the dialog is open. With the setting
            // on, the announcement opens during this wait, which is why it is scripted after
            // FrmApagar.
            platform::waitUntil([&] { return registro.contains(QStringLiteral("salir"))
                                             || registro.contains(QStringLiteral("apagar")); },
                                2000, 5);
            EXPECT_FALSE(pantalla.Timer1->isActive());
        });
        if (pide)
            anuncioApagado(t, registro, true);
        FrmApagar pantalla(t.app());
        // The caption already depends on the setting before the screen is shown, so the setting
        // has to be saved before construction here.
        EXPECT_EQ(pantalla.Label1->text().startsWith(QStringLiteral("Apagando equipo")), pide);
        t->dialogs().show(pantalla);
        EXPECT_EQ(registro, pide ? (QStringList{QStringLiteral("anuncio"), QStringLiteral("apagar")})
                                 : QStringList{QStringLiteral("salir")});
        EXPECT_TRUE(t->state<EstadoEnergia>().Terminando);
    }
}

// Cancelled at the announcement, or refused by the system, the power-off
// leaves the screen closed with the till's connections open, the refusal
// told, and the program still running.
TEST(FrmApagarScreen, ACancelledOrRefusedPowerOffGoesBackWithTheConnectionsOpen)
{
    for (const bool cancela : {true, false}) {
        SCOPED_TRACE(cancela ? "cancelado" : "rechazado");
        test::TestApp t;
        QStringList registro;
        // With rechazaApagado set the fake records "apagar" first and then returns false, so the
        // refused round still has that entry in its list.
        test::EnergiaFalsa::instala(t.app(), registro).rechazaApagado = !cancela;
        auto &conexion = t->state<DataEnvironment>().Connection1();
        conexion.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=\"%1\";Create=True")
                                         .arg(t.folder().file(QStringLiteral("c1.mdb"))));
        conexion.open();
        pideApagado(t);
        anuncioApagado(t, registro, !cancela);
        if (!cancela) {
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                registro << t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        }
        FrmApagarAnotado pantalla(t.app(), registro);
        // Without this "copias" would come first in both lists.
        pantalla.NoCopia = true;
        pantalla.Timer1_Timer();
        // Cancelled, the list stops at "anuncio" and no request reaches the service. Refused, it
        // goes on with "apagar" and the text of the message box, which the handler above records.
        EXPECT_EQ(registro, cancela ? QStringList{QStringLiteral("anuncio")}
                                    : (QStringList{QStringLiteral("anuncio"), QStringLiteral("apagar"),
                                                   QStringLiteral("El sistema no ha permitido apagar el equipo")}));
        EXPECT_TRUE(conexion.isOpen());
        EXPECT_EQ(pantalla.result(), QDialog::Rejected);
        // Terminando stays false here, whereas a completed power-off or exit leaves it true.
        EXPECT_FALSE(t->state<EstadoEnergia>().Terminando);
    }
}

} // namespace
} // namespace tpv
