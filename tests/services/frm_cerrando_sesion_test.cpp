// The log-off window on the offscreen platform: the open database
// connections are closed first, then the session is ended with force; a
// refusal of the system is told.
#include "services/frm_cerrando_sesion.h"

#include "access/energia_falsa.h"
#include "core/data_environment.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace tpv;
using platform::ScriptedDialogs;

class SesionRechazada : public platform::PowerService
{
public:
    bool powerOff(bool) override { return false; }
    bool restart(bool) override { return false; }
    bool logOff(bool force) override
    {
        forzado = force;
        return false;
    }
    void quit() override {}
    void pause(int) override {}
    bool forzado = false;
};

class FrmCerrandoSesionTest : public test::EngineTest
{
protected:
    test::TestApp t;
};

TEST_P(FrmCerrandoSesionTest, OpenConnectionsCloseBeforeTheForcedLogOff)
{
    // The connection must be open at the start; otherwise finding it closed later would prove
    // nothing.
    t.connectMain(connectionString());
    QStringList energia;
    test::EnergiaFalsa::instala(t.app(), energia);
    // Starts true, so the check below passes only if the scripted dialog ran and saw the
    // connection closed.
    bool abiertaAlCerrar = true;
    t.dialogs().expect(QStringLiteral("FrmCerrandoSesion"), [&](QDialog &d) {
        auto &ventana = static_cast<FrmCerrandoSesion &>(d);
        EXPECT_EQ(ventana.windowTitle(), QString());
        EXPECT_EQ(ventana.Timer1->interval(), 1000);
        // The tick is called by hand rather than waiting out the 1000 ms, and the connection is
        // read while the window is still up.
        ventana.Timer1_Timer();
        abiertaAlCerrar = t->state<DataEnvironment>().Connection1().isOpen();
    });
    EXPECT_TRUE(CierraSesionEquipo(t.app()));
    EXPECT_FALSE(abiertaAlCerrar);
    EXPECT_EQ(energia, QStringList{QStringLiteral("cerrar sesion forzado")});
    // Already closed: nothing to close again, the log-off follows.
    t.dialogs().expect(QStringLiteral("FrmCerrandoSesion"), [](QDialog &d) {
        static_cast<FrmCerrandoSesion &>(d).Timer1_Timer();
    });
    EXPECT_TRUE(CierraSesionEquipo(t.app()));
    EXPECT_EQ(energia.size(), 2);
}

TEST_P(FrmCerrandoSesionTest, ARefusedLogOffIsTold)
{
    // The test keeps its own pointer to read `forzado` once the call is over.
    auto servicio = std::make_shared<SesionRechazada>();
    t->state<EstadoEnergia>().Servicio = servicio;
    t.dialogs().expect(QStringLiteral("FrmCerrandoSesion"), [&](QDialog &d) {
        // The message opens inside the tick, so its answer has to be queued before Timer1_Timer
        // runs.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
        static_cast<FrmCerrandoSesion &>(d).Timer1_Timer();
    });
    EXPECT_FALSE(CierraSesionEquipo(t.app()));
    EXPECT_TRUE(servicio->forzado);
    EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("El sistema no ha permitido cerrar la sesión"));
}

TPV_ENGINE_TEST_SUITE(FrmCerrandoSesionTest);

} // namespace
