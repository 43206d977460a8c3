#include "core/articulos.h"
#include "core/mensajes.h"
#include "startup/catalogo_inicio.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

using tpv::FranjaRapidos;

class CatalogoInicioTest : public tpv::test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        loadDemoData();
        t.connectMain(connectionString());
    }

    tpv::test::TestApp t;
};

TEST_P(CatalogoInicioTest, LoadFillsFamiliesAndArticlesAndReportsEachFailingStep)
{
    db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion) VALUES ('06', 'Sin botón')"));
    QStringList avisos;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        avisos << t->state<tpv::EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    tpv::CargaFamiliasArticulos(t.app());

    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith(QStringLiteral("Error en cargar articulos. "))) << avisos.first().toStdString();
    const auto &catalogo = t->state<tpv::CatalogoArticulos>();
    ASSERT_EQ(catalogo.FamiliasArticulos.size(), 7);
    bool vista = false;
    for (const auto &f : catalogo.FamiliasArticulos)
        if (f.Codigo == u"06") {
            vista = true;
            EXPECT_EQ(f.Descripcion, QStringLiteral("Sin botón"));
            EXPECT_TRUE(f.DescripcionTactil.isEmpty());
        }
    EXPECT_TRUE(vista);
    EXPECT_EQ(catalogo.RsArticulos.recordCount(), 30);

    // A failed statement is reported and the next step still runs.
    db().execute(QStringLiteral("DELETE FROM MaestroFamilia WHERE Codigo = '06'"));
    t->state<tpv::DataEnvironment>().Connection1().close();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), tpv::platform::ScriptedDialogs::accept());
    t.dialogs().expect(QStringLiteral("FrmMensaje"), tpv::platform::ScriptedDialogs::accept());
    tpv::CargaFamiliasArticulos(t.app());
    EXPECT_EQ(catalogo.FamiliasArticulos.size(), 7);
    EXPECT_EQ(catalogo.RsArticulos.recordCount(), 30);
}

TEST_P(CatalogoInicioTest, QuickProductSlotsComeToTheMinuteWithTheirNullRules)
{
    auto &franjas = t->state<tpv::CatalogoInicio>().FranjasRapidos;
    tpv::CargaRapidosHorario(t.app());
    ASSERT_EQ(franjas.size(), 2);
    EXPECT_EQ(franjas.at(1).Codigo, QStringLiteral("T"));
    EXPECT_EQ(franjas.at(1).HoraIni, QTime(0, 0));
    EXPECT_EQ(franjas.at(1).HoraFin, QTime(23, 59));

    const QString inserta = QStringLiteral("INSERT INTO rapidoshorario (Codigo, HoraIni, HoraFin) VALUES (?, ?, ?)");
    db().execute(inserta, {"DES", QTime(8, 30, 45), QVariant()});
    db().execute(inserta, {"NOC", QVariant(), QTime(2, 0)});
    tpv::CargaRapidosHorario(t.app());
    ASSERT_EQ(franjas.size(), 3);
    QHash<QString, FranjaRapidos> porCodigo;
    for (qsizetype i = 1; i < franjas.size(); ++i)
        porCodigo.insert(franjas.at(i).Codigo, franjas.at(i));
    EXPECT_EQ(porCodigo.value(QStringLiteral("DES")).HoraIni, QTime(8, 30));
    EXPECT_EQ(porCodigo.value(QStringLiteral("DES")).HoraFin, QTime(23, 59));
    EXPECT_EQ(porCodigo.value(QStringLiteral("NOC")).HoraIni, QTime(0, 0));
    EXPECT_EQ(porCodigo.value(QStringLiteral("NOC")).HoraFin, QTime(2, 0));
}

TPV_ENGINE_TEST_SUITE(CatalogoInicioTest);

} // namespace
