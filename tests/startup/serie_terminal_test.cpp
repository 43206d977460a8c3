// Each terminal on the shared database numbers its documents in a series no
// other online terminal has; a clash moves it to the first free letter.
#include "startup/serie_terminal.h"

#include "core/data_environment.h"
#include "core/equipos_red.h"
#include "core/error_programa.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "startup/parametros_locales.h"
#include "state/ajustes_caja.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QMessageBox>
#include <gtest/gtest.h>

namespace tpv {
namespace {

class SerieTerminalTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        CreaParametrosLocales(t.app());
        AbreConexionLocal(t.app());
        local().execute(QStringLiteral("DELETE FROM ParametrosLocales WHERE Codigo = 'SERIE'"));
        local().execute(QStringLiteral("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES ('SERIE', 'A', '')"));
        t->state<EstadoSistema>().NombreEquipoGuardado = QStringLiteral("CAJA1");
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    }

    db::Connection &local() { return t->state<DataEnvironment>().Connection2().session(); }
    QString serieLocal()
    {
        return local().query(QStringLiteral("SELECT Valor FROM ParametrosLocales WHERE Codigo = 'SERIE'")).text(QStringLiteral("Valor"));
    }
    void terminal(const QString &nombre, const QString &serie)
    {
        db().execute(QStringLiteral("INSERT INTO EquiposRedOnline (NombreEquipo, SERIE) VALUES (?, ?)"), {nombre, serie});
    }
    QString serieDeFila(const QString &nombre)
    {
        return db().query(QStringLiteral("SELECT SERIE FROM EquiposRedOnline WHERE NombreEquipo = ?"), {nombre})
            .text(QStringLiteral("SERIE"));
    }
    // The next message box: its title and text kept, answered.
    void caja()
    {
        t.dialogs().expect(QStringLiteral("QMessageBox"), [this](QDialog &d) {
            auto &m = static_cast<QMessageBox &>(d);
            cajas << m.windowTitle() + QStringLiteral("|") + m.text();
            d.accept();
        });
    }

    QStringList cajas;
};

TEST_P(SerieTerminalTest, AClashMovesTheTillToTheFirstFreeLetterAndItsCounters)
{
    terminal(QStringLiteral("CAJA2"), QStringLiteral("A"));
    terminal(QStringLiteral("CAJA3"), QStringLiteral("C"));
    RegistraEquipoAlArrancar(t.app(), false);
    caja();
    caja();

    RegistraEquipoRedOnline(t.app());

    ASSERT_EQ(cajas.size(), 2);
    EXPECT_EQ(cajas.at(0), QStringLiteral("Problema con la serie de facturación|La serie de facturacion A esta siendo usada por otro "
                                          "terminal.\rCada equipo tiene que tener una serie diferente.Puede compactar la base para "
                                          "reiniciar este contador"));
    EXPECT_EQ(cajas.at(1), QStringLiteral("Cambio de serie|La serie A se cambia por la serie D"));
    EXPECT_EQ(t->state<AjustesCaja>().SerieTerminal, QStringLiteral("D"));
    EXPECT_EQ(serieLocal(), QStringLiteral("D"));
    EXPECT_EQ(serieDeFila(QStringLiteral("CAJA1")), QStringLiteral("D"));
    for (const char *c : {"TD", "FD", "AD"})
        EXPECT_FALSE(db().query(QStringLiteral("SELECT Codigo FROM ContadorDocumentos WHERE Codigo = ?"), {QString::fromLatin1(c)}).eof())
            << c;
}

TEST_P(SerieTerminalTest, XIsRefusedForTheRunOnlyAndAnOldOwnRowDoesNotClash)
{
    // The till's own row left from an earlier run, with the series it has.
    terminal(QStringLiteral("CAJA1"), QStringLiteral("A"));
    t->state<AjustesCaja>().SerieTerminal = QStringLiteral("X");
    local().execute(QStringLiteral("UPDATE ParametrosLocales SET Valor = 'X' WHERE Codigo = 'SERIE'"));
    RegistraEquipoAlArrancar(t.app(), false);

    RegistraEquipoRedOnline(t.app());  // no message box

    EXPECT_EQ(t->state<AjustesCaja>().SerieTerminal, QStringLiteral("A"));
    EXPECT_EQ(serieLocal(), QStringLiteral("X"));
    EXPECT_EQ(serieDeFila(QStringLiteral("CAJA1")), QStringLiteral("A"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM EquiposRedOnline WHERE NombreEquipo = 'CAJA1'")).integer(QStringLiteral("n")), 1);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("La serie X no esta permitida")));
}

// The start writes this computer's online row again, as a date, the
// time and the drive, and gives it the series it checked.
TEST_P(SerieTerminalTest, TheOnlineRowIsWrittenOnceWithTheDayAndTheSeries)
{
    terminal(QStringLiteral("CAJA1"), QStringLiteral("Z"));  // left from an earlier run
    terminal(QStringLiteral("CAJA2"), QStringLiteral("C"));

    RegistraEquipoRedOnline(t.app());
    BorraEquiposOnlineAntiguos(t.app());  // today's row stays

    auto rs = db().query(QStringLiteral("SELECT * FROM EquiposRedOnline WHERE NombreEquipo = 'CAJA1'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.value(QStringLiteral("DiaIngreso")).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(rs.text(QStringLiteral("HoraIngreso")), QStringLiteral("10:00"));
    EXPECT_EQ(rs.text(QStringLiteral("Unidad")), DameRutaPrograma(t.app()).left(1));
    EXPECT_EQ(rs.text(QStringLiteral("SERIE")), QStringLiteral("A"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM EquiposRedOnline")).integer(QStringLiteral("n")), 2);
}

// A start whose online row cannot be written tells it as a series
// problem: the till is not silently missing from the others' check.
TEST_P(SerieTerminalTest, AnOnlineRowNotWrittenIsToldAsASeriesProblem)
{
    db().execute(QStringLiteral("DROP TABLE EquiposRedOnline"));
    caja();

    RegistraEquipoRedOnline(t.app());

    ASSERT_EQ(cajas.size(), 1);
    EXPECT_EQ(cajas.at(0), QStringLiteral("Problema con la serie de facturación|Revise la serie de facturacion A esta siendo usada por "
                                          "otro terminal.\rCada equipo tiene que tener una serie diferente.Puede compactar la base "
                                          "para reiniciar este contador"));
    EXPECT_EQ(t->state<AjustesCaja>().SerieTerminal, QStringLiteral("A"));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Fallo borrar o agregar nombre equipo Online")));
}

TEST_P(SerieTerminalTest, WithEveryOfferedLetterTakenTheTillEnds)
{
    int n = 0;
    for (const QString &letra : ListaSeriesOfrecidas().split(u','))
        terminal(QStringLiteral("OTRA%1").arg(++n), letra);
    EXPECT_EQ(DameSerieLibre(t.app()), QString());
    caja();
    caja();

    EXPECT_THROW(GrabaEquipoRedOnline(t.app(), QDate(2024, 3, 5), QStringLiteral("10:00"), QStringLiteral("CAJA1"),
                                      QStringLiteral("/")),
                 FinPrograma);

    ASSERT_EQ(cajas.size(), 2);
    EXPECT_EQ(cajas.at(1), QStringLiteral("Error critico|No se puede seguir , no hay ninguna serie de facturacion disponible"));
    EXPECT_EQ(serieLocal(), QStringLiteral("A"));
}

// At start-up the till's row is written, checked, and only then given its
// series: a till that ends for want of a letter leaves it claiming none,
// so the till that holds its letter is not told a clash at its next start.
TEST_P(SerieTerminalTest, ATillEndedForWantOfASeriesLeavesItsRowClaimingNone)
{
    int n = 0;
    for (const QString &letra : ListaSeriesOfrecidas().split(u','))
        terminal(QStringLiteral("OTRA%1").arg(++n), letra);
    caja();
    caja();

    EXPECT_THROW(RegistraEquipoRedOnline(t.app()), FinPrograma);

    ASSERT_EQ(cajas.size(), 2);
    EXPECT_EQ(cajas.at(1), QStringLiteral("Error critico|No se puede seguir , no hay ninguna serie de facturacion disponible"));
    EXPECT_EQ(serieDeFila(QStringLiteral("CAJA1")), QString());

    // The till that has A starts again and keeps it.
    cajas.clear();
    t->state<EstadoSistema>().NombreEquipoGuardado = QStringLiteral("OTRA1");
    CompruebaSerieTerminal(t.app(), QStringLiteral("OTRA1"), t->state<AjustesCaja>().SerieTerminal);
    EXPECT_TRUE(cajas.isEmpty());
    EXPECT_EQ(t->state<AjustesCaja>().SerieTerminal, QStringLiteral("A"));
}

TEST_P(SerieTerminalTest, TheFreeLetterFollowsTheOfferedOrderAndSkipsTheOnesInUse)
{
    EXPECT_EQ(ListaSeriesOfrecidas().split(u',').size(), 21);
    const struct {
        QStringList usadas;
        const char *libre;
    } casos[] = {
        {{}, "A"},
        {{"A"}, "C"},
        {{"A", "C", "D", "E", "F", "G", "H", "R", "T"}, "I"},
        {{"B", "P", "A"}, "C"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.libre);
        db().execute(QStringLiteral("DELETE FROM EquiposRedOnline"));
        int n = 0;
        for (const QString &s : c.usadas)
            terminal(QStringLiteral("OTRA%1").arg(++n), s);
        EXPECT_EQ(DameSerieLibre(t.app()), QString::fromLatin1(c.libre));
        for (const QString &s : c.usadas)
            EXPECT_TRUE(SerieEnUso(t.app(), s));
    }
}

TPV_ENGINE_TEST_SUITE(SerieTerminalTest);

} // namespace
} // namespace tpv
