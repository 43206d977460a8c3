// The start form's last work when it goes: the schema version stored, the
// wristband port closed.
#include "startup/frm_inicio.h"

#include "access/puerto_pulsera.h"
#include "state/ajustes_dispositivos.h"
#include "state/estado_pantalla_ventas.h"
#include "support/pseudo_terminal.h"

#include "core/mensajes.h"
#include "payment/version_actualiza.h"
#include "platform/schema.h"
#include "state/interruptores_inicio.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace tpv {
namespace {

class FrmInicioDescargaTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("UPDATE Parametros SET Valor = '30' WHERE Codigo = 'VERSION_ACTUALIZA'"));
        t->state<InterruptoresInicio>().EsquemaAlDia = true;
    }
    QString version()
    {
        return db().query(QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = 'VERSION_ACTUALIZA'"))
            .text(QStringLiteral("Valor"));
    }
};

TEST_P(FrmInicioDescargaTest, ClosingOrCancellingTheFormStoresTheProgramsSchemaVersion)
{
    ASSERT_EQ(version(), QStringLiteral("30"));
    {
        FrmInicio form(t.app());
        form.Timer2->stop();
        form.show();
        form.close();
        EXPECT_EQ(version(), QString::number(db::CurrentSchemaVersion));
    }
    db().execute(QStringLiteral("UPDATE Parametros SET Valor = '30' WHERE Codigo = 'VERSION_ACTUALIZA'"));
    {
        // Destroyed without being closed, after a cancelled dialog.
        auto form = std::make_unique<FrmInicio>(t.app());
        form->Timer2->stop();
        form->show();
        t->state<EstadoDialogos>().DialogoCancelado = false;
        form->CierraInicioCancelado();
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(t->state<EstadoDialogos>().DialogoCancelado);
        EXPECT_EQ(version(), QString::number(db::CurrentSchemaVersion));
    }
}

// The version is stored only by a start that found the schema up to date
// or upgraded it, and a newer program's number is never lowered.
TEST_P(FrmInicioDescargaTest, TheVersionIsStoredOnlyOnceTheSchemaIsUpToDateAndNeverLowered)
{
    const QString actual = QString::number(db::CurrentSchemaVersion);
    const QString posterior = QString::number(db::CurrentSchemaVersion + 1);
    struct Caso {
        const char *nombre;
        bool alDia;
        QString guardada;
        QString queda;
    } casos[] = {
        {"a start stopped before its upgrade", false, QStringLiteral("30"), QStringLiteral("30")},
        {"an upgraded database", true, QStringLiteral("30"), actual},
        {"a newer program's database", true, posterior, posterior},
        {"an unreadable number", true, QStringLiteral("x"), actual},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        db().execute(QStringLiteral("UPDATE Parametros SET Valor = ? WHERE Codigo = 'VERSION_ACTUALIZA'"), {c.guardada});
        t->state<InterruptoresInicio>().EsquemaAlDia = c.alDia;
        GrabaVersionActualiza(t.app(), db::CurrentSchemaVersion);
        EXPECT_EQ(version(), c.queda);
    }
}

// The start form goes after the sales screen has loaded and opened the
// wristband reader again: the reader stays open for the sales screen. A
// start form that goes without the sales screen (the program ends at the
// login) closes it.
TEST_P(FrmInicioDescargaTest, TheWristbandReaderStaysOpenOnceTheSalesScreenIsShown)
{
    test::PseudoTerminal lector;
    ASSERT_TRUE(lector.isValid());
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM3"),
                                     lector.slavePath());
    t->state<AjustesDispositivos>().ConfigPuertoPulsera = QStringLiteral("9600,n,8,1");
    const struct {
        bool ventasMostrada;
        bool abierto;
    } casos[] = {{true, true}, {false, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ventasMostrada);
        t->state<AjustesDispositivos>().PuertoPulseraOper = QStringLiteral("COM3");
        AbrePuertoPulsera(t.app());
        ASSERT_TRUE(t->state<PuertoPulsera>().MSPulseraOperador->isOpen());
        t->state<EstadoPantallaVentas>().VentasMostrada = c.ventasMostrada;
        {
            FrmInicio form(t.app());
            form.Timer2->stop();
            form.show();
            form.close();
        }
        EXPECT_EQ(t->state<PuertoPulsera>().MSPulseraOperador->isOpen(), c.abierto);
    }
}

TPV_ENGINE_TEST_SUITE(FrmInicioDescargaTest);

} // namespace
} // namespace tpv
