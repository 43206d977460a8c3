// The start-up's attendance step on both engines: only with attendance
// control on does it take out of service who never clocked in (the demo's
// delivery driver); without it every operator stays as he was.
#include "startup/tareas_arranque_pendientes.h"

#include "core/operadores.h"
#include "state/interruptores_inicio.h"
#include "state/parametros_cobro.h"
#include "state/parametros_filas_creadas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

class ControlPresenciaArranque : public test::DemoAppTest
{
};

TEST_P(ControlPresenciaArranque, OnlyWithAttendanceControlIsWhoNeverClockedInTakenOutOfService)
{
    for (const bool control : {false, true}) {
        SCOPED_TRACE(control);
        db().execute(QStringLiteral("UPDATE Operadores SET Activo = ?"), {true});
        CargaOperadores(t.app());
        t->state<InterruptoresInicio>().ConControlPresencia = control;
        // The fingerprint marker, "S" on every till, is not the switch.
        t->state<ParametrosCobro>().ControlPresenciaOn = true;
        t->state<ParametrosFilasCreadas>().CambiaOperAbre = true;
        PreparaControlPresencia(t.app());
        // With attendance control opening a table keeps its operator.
        EXPECT_EQ(t->state<ParametrosFilasCreadas>().CambiaOperAbre, !control);
        const auto activo = [&](const char *codigo) {
            return db().query(QStringLiteral("SELECT Activo FROM Operadores WHERE Codigo = ?"), {QString::fromLatin1(codigo)})
                .yes(QStringLiteral("Activo"));
        };
        EXPECT_EQ(activo("4"), !control);  // the driver has never clocked in
        EXPECT_TRUE(activo("1"));
        EXPECT_TRUE(activo("2"));
    }
}

TPV_ENGINE_TEST_SUITE(ControlPresenciaArranque);

} // namespace
} // namespace tpv
