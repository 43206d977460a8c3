// A server till numbers its offline sales in a series of its own, which no
// other terminal issues; without one it is told so and sells nothing there.
#include "startup/serie_offline.h"

#include "core/mensajes.h"
#include "core/reconexion.h"
#include "core/sistema.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class SerieOfflineTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        t->state<EstadoSistema>().NombreEquipoGuardado = QStringLiteral("CAJA1");
        auto &aj = t->state<AjustesConexion>();
        aj.EsSqlServer = true;
        aj.ConBaseOffline = true;
        aj.BaseOfflineDisponible = true;
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
        // This till, and the other till of the bar on series A with its own offline series Y.
        terminal(QStringLiteral("CAJA1"), QStringLiteral("A"), QString());
        terminal(QStringLiteral("CAJA2"), QStringLiteral("A"), QStringLiteral("Y"));
        terminal(QStringLiteral("CAJA3"), QStringLiteral("B"), QString());
    }

    void terminal(const QString &nombre, const QString &serie, const QString &offline)
    {
        db().execute(QStringLiteral("INSERT INTO EquiposRedOnline (NombreEquipo, SERIE, SerieOffline) VALUES (?, ?, ?)"),
                     {nombre, serie, offline});
    }
};

TEST_P(SerieOfflineTest, OnlyALetterNoOtherTerminalIssuesIsTheTillsOwn)
{
    const struct {
        const char *serie;
        const char *motivo;  // empty: usable
    } casos[] = {
        {"", "no tiene SERIE_OFFLINE"},
        {"ZZ", "la serie «ZZ» no es válida, debe ser una sola letra"},
        {"7", "la serie «7» no es válida, debe ser una sola letra"},
        {"A", "la serie «A» es la serie normal del terminal"},
        {"b", "la serie «b» la usa también el terminal CAJA3"},  // another till's series
        {"Y", "la serie «Y» la usa también el terminal CAJA2"},  // another till's offline series
        {" Z ", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.serie);
        t->state<AjustesCaja>().SerieOffline = QString::fromUtf8(c.serie);
        EXPECT_EQ(MotivoSinSerieOffline(t.app()), QString::fromUtf8(c.motivo));
    }
}

// The online start records the offline series beside the till's series;
// without a usable one the operator is told and the till will not move
// onto its offline database when the server goes.
TEST_P(SerieOfflineTest, TheStartRecordsItOrTellsWhyTheTillWillNotSellOffline)
{
    auto &reconexion = t->state<EstadoReconexion>();
    for (const char *serie : {"Z", "A"}) {
        SCOPED_TRACE(serie);
        t->state<AjustesCaja>().SerieOffline = QString::fromLatin1(serie);
        reconexion.PasaAOffline = [](App &) { return true; };
        const bool propia = serie == std::string("Z");
        QString aviso;
        if (!propia)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                aviso = t->state<EstadoDialogos>().TextoMensaje;
                ScriptedDialogs::accept()(d);
            });
        CompruebaSerieOffline(t.app());
        t.dialogs().verifyAllShown();
        EXPECT_EQ(db().query(QStringLiteral("SELECT SerieOffline FROM EquiposRedOnline WHERE NombreEquipo = 'CAJA1'"))
                      .text(QStringLiteral("SerieOffline")),
                  QString::fromLatin1(serie));
        EXPECT_EQ(bool(reconexion.PasaAOffline), propia);
        if (!propia) {
            EXPECT_TRUE(aviso.startsWith(QStringLiteral("Este terminal no tiene una serie propia para vender en OFFLINE: "
                                                        "la serie «A» es la serie normal del terminal")))
                << aviso.toStdString();
            EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Sin serie propia de OFFLINE")));
        }
    }
}

// Moving onto the offline database: the till's series becomes its offline
// series, which a table's place no longer changes; without one the sale is
// refused there.
TEST_P(SerieOfflineTest, OfflineTheTillSellsInItsOwnSeriesOrNotAtAll)
{
    auto &caja = t->state<AjustesCaja>();
    auto &aj = t->state<AjustesConexion>();
    aj.ModoOffline = true;
    caja.SerieOffline = QString();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
    EXPECT_FALSE(ActivaSerieOffline(t.app()));
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(aj.VentaOfflineSinSerie);
    EXPECT_EQ(caja.SerieTerminal, QStringLiteral("A"));

    caja.SerieOffline = QStringLiteral("Z");
    EXPECT_TRUE(ActivaSerieOffline(t.app()));
    EXPECT_FALSE(aj.VentaOfflineSinSerie);
    EXPECT_EQ(caja.SerieTerminal, QStringLiteral("Z"));
    EXPECT_TRUE(caja.SerieOfflineEnUso);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Se vende en OFFLINE con la serie Z")));
    // Once more (the start after a switch-over): nothing changes.
    EXPECT_TRUE(ActivaSerieOffline(t.app()));
    EXPECT_EQ(caja.SerieTerminal, QStringLiteral("Z"));
}

TPV_ENGINE_TEST_SUITE(SerieOfflineTest);

} // namespace
} // namespace tpv
