// The demo bar's start loads what the screens look up later: the qualifier
// groups with their flags, the time-slot schedules, this till's series on
// the shared terminals' table; and the start form, closed once the operator
// is in, leaves the program's schema version stored.
#include "startup/dialogo_acceso.h"
#include "caja_demo.h"
#include "recorrido_demo.h"
#include "core/app.h"
#include "core/base_principal.h"
#include "core/grupos_calificadores.h"
#include "core/mensajes.h"
#include "core/sistema.h"
#include "platform/schema.h"
#include "startup/cargas_pendientes.h"
#include "startup/frm_inicio.h"
#include "state/ajustes_caja.h"
#include "ui/touch_button.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class RecorridoDatosScreen : public test::RecorridoDemo
{
protected:
    void entraTrasVersionAntigua()
    {
        entra(QStringLiteral("1"), [this] {
            // An older version stored meanwhile: the start form, closed
            // once the operator is in, stores the program's again.
            SesionPrincipal(*app).execute(
                QStringLiteral("UPDATE Parametros SET Valor = '30' WHERE Codigo = 'VERSION_ACTUALIZA'"));
        });
        dialogos->verifyAllShown();
    }

    QString valor(const QString &sql, const QVariantList &p = {})
    {
        const db::Recordset rs = SesionPrincipal(*app).query(sql, p);
        return rs.eof() ? QString() : rs.text(0);
    }
};

// On the desktop file and on the server.
using RecorridoDatosScreenEnMotores = test::EnCadaMotor<RecorridoDatosScreen>;

TEST_P(RecorridoDatosScreenEnMotores, TheStartLoadsTheLookUpsAndTheClosedStartFormStoresTheVersion)
{
    entraTrasVersionAntigua();

    const auto &grupos = app->state<EstadoCalificadores>().ListaGruposModificadores;
    ASSERT_EQ(grupos.size(), 4);
    EXPECT_EQ(grupos.at(1).Descripcion, QStringLiteral("Cocina"));
    EXPECT_EQ(grupos.at(1).ListaCalificadores.size(), 6);
    EXPECT_EQ(grupos.at(2).Descripcion, QStringLiteral("Bebidas"));
    EXPECT_EQ(grupos.at(2).ListaCalificadores.at(1).Descripcion, QStringLiteral("Con hielo"));

    const auto &horarios = app->state<HorariosDescuento>();
    EXPECT_TRUE(horarios.HayHorarioDes);
    ASSERT_EQ(horarios.ListaHorarioDes.size(), 3);
    EXPECT_EQ(horarios.ListaHorarioDes.at(1).HoraIni, QTime(13, 0));
    EXPECT_TRUE(horarios.HayHorarioReutiliza);
    EXPECT_FALSE(app->state<TarifaFinDeSemana>().EnFinDeSemana);

    const QString serie = app->state<AjustesCaja>().SerieTerminal;
    EXPECT_EQ(valor(QStringLiteral("SELECT SERIE FROM EquiposRedOnline WHERE NombreEquipo = ?"),
                    {DameNombreEquipo(*app).trimmed()}),
              serie);

    EXPECT_FALSE(inicio->isVisible());
    EXPECT_EQ(valor(QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = 'VERSION_ACTUALIZA'")),
              QString::number(db::CurrentSchemaVersion));
}

TPV_ENGINE_TEST_SUITE(RecorridoDatosScreenEnMotores);

} // namespace
} // namespace tpv
