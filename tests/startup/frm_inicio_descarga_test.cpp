// The start form's last work when it goes: the schema version stored, the
// wristband port closed.
#include "startup/frm_inicio.h"

#include "platform/schema.h"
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
        form->CierraInicioCancelado();
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(version(), QString::number(db::CurrentSchemaVersion));
    }
}

TPV_ENGINE_TEST_SUITE(FrmInicioDescargaTest);

} // namespace
} // namespace tpv
