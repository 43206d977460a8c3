// The optional companion programs the start-up brings up, against stand-in
// programs in a temporary program folder, and the start form's restart of
// the cash machine's program.
#include "core/mensajes.h"
#include "core/sistema.h"
#include "services/tareas_companeros.h"
#include "startup/tareas_arranque_pendientes.h"
#include "state/ajustes_conexion.h"
#include "state/estado_tarjeta.h"
#include "state/interruptores_inicio.h"
#include "state/parametros_cobro.h"
#include "support/servicios_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

class ProgramasInicio : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
            DetieneProceso(t.app(), p.pid);
    }

    // A stand-in that leaves "<name>.run" beside itself, then stays up.
    void programa(const QString &ruta)
    {
        QDir(t.folder().path()).mkpath(QFileInfo(ruta).path());
        QFile f(t.folder().file(ruta));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\ntouch \"$0.run\"\nexec sleep 5\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    bool arrancado(const QString &ruta, int ms = 5000)
    {
        return QTest::qWaitFor([&] { return QFile::exists(t.folder().file(ruta + QStringLiteral(".run"))); }, ms);
    }

    test::TestApp t;
};

TEST_F(ProgramasInicio, EachProgramStartsWhereItIsInstalledAndInUse)
{
    const QStringList centrales{QStringLiteral("centralimpresora.exe"), QStringLiteral("web/nginx.exe"),
                                QStringLiteral("servidor/dozudarizir.exe")};
    const QStringList carta{QStringLiteral("cartaweb/web/nginx_carta.exe"), QStringLiteral("cartaweb/servidor/PalvoCartaServer.exe")};
    for (const QString &p : centrales + carta)
        programa(p);
    programa(QStringLiteral("Cobrotarjetas.exe"));
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;

    // Without "web/html" and without a web menu in use: nothing starts.
    ArrancaProgramasOpcionales(t.app());
    EXPECT_FALSE(t->state<TareasCompaneros>().ProgramasCentralesArrancados);
    QTest::qWait(300);
    for (const QString &p : centrales + carta + QStringList{QStringLiteral("Cobrotarjetas.exe")})
        EXPECT_FALSE(QFile::exists(t.folder().file(p + QStringLiteral(".run")))) << p.toStdString();

    QDir(t.folder().path()).mkpath(QStringLiteral("web/html"));
    t->state<InterruptoresInicio>().ConCartaVirtual = true;
    t->state<EstadoTarjeta>().ConPagoTarjetas = true;
    ArrancaProgramasOpcionales(t.app());
    EXPECT_TRUE(t->state<TareasCompaneros>().ProgramasCentralesArrancados);
    for (const QString &p : centrales + carta + QStringList{QStringLiteral("Cobrotarjetas.exe")})
        EXPECT_TRUE(arrancado(p)) << p.toStdString();
    // The print server runs from its program: no command file is written.
    EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("centralimpresora.bat"))));
}

// The QR payment intake is loaded before the login, only where the till
// takes QR payments.
TEST_F(ProgramasInicio, TheQrPaymentIntakeIsLoadedOnlyWhereQrPaymentsAreTaken)
{
    int cargas = 0;
    test::Ganchos<IntakePagosQr>(t.app()).Muestra = [&](App &) { ++cargas; };
    for (const bool qr : {false, true}) {
        t->state<InterruptoresInicio>().ConImprimeQr = qr;
        ArrancaProgramasOpcionales(t.app());
        EXPECT_EQ(cargas, qr ? 1 : 0) << qr;
    }
    // An intake that fails to load is logged and the other programs still start.
    test::Ganchos<IntakePagosQr>(t.app()).Muestra = [](App &) { throw std::runtime_error("sin carpeta"); };
    programa(QStringLiteral("Cobrotarjetas.exe"));
    t->state<EstadoTarjeta>().ConPagoTarjetas = true;
    ArrancaProgramasOpcionales(t.app());
    EXPECT_TRUE(arrancado(QStringLiteral("Cobrotarjetas.exe")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("cajonZapperAuto"))) << t.dayLog().toStdString();
}

TEST_F(ProgramasInicio, AMissingProgramIsOnlyLoggedAndTheOthersStillStart)
{
    QDir(t.folder().path()).mkpath(QStringLiteral("web/html"));
    programa(QStringLiteral("servidor/dozudarizir.exe"));
    t->state<EstadoTarjeta>().ConPagoTarjetas = true;  // no card-payment program: no notice
    ArrancaProgramasOpcionales(t.app());
    EXPECT_TRUE(arrancado(QStringLiteral("servidor/dozudarizir.exe")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No existe ")));
    t.dialogs().verifyAllShown();
}

// The start-up purges online orders older than a week on the shared server
// only where online orders are taken; one switched off keeps them all.
class PurgaPedidosOnline : public test::EngineTest
{
};

TEST_P(PurgaPedidosOnline, OldOnlineOrdersGoOnlyWhereOnlineOrdersAreTaken)
{
    test::TestApp t(connectionString());
    t->state<AjustesConexion>().EsSqlServer = true;
    t->state<EstadoTarjeta>().ConPagoTarjetas = false;
    const QDateTime ahora = t.app().clock().now();
    for (const auto &[id, dias] : {std::pair{"VIEJO", -8}, std::pair{"NUEVO", -1}})
        db().execute(QStringLiteral("INSERT INTO pedidoonline (idexterno, fechacreacion) VALUES (?, ?)"),
                     {QString::fromLatin1(id), ahora.addDays(dias)});
    const auto quedan = [&] {
        QStringList ids;
        for (db::Recordset rs = db().query(QStringLiteral("SELECT idexterno FROM pedidoonline ORDER BY idexterno"));
             !rs.eof(); rs.moveNext())
            ids << rs.text(QStringLiteral("idexterno"));
        return ids;
    };
    for (const bool enUso : {false, true}) {
        t->state<InterruptoresInicio>().ConRepartoOnline = enUso;
        ArrancaProgramasOpcionales(t.app());
        const QStringList esperados = enUso ? QStringList{QStringLiteral("NUEVO")}
                                            : QStringList{QStringLiteral("NUEVO"), QStringLiteral("VIEJO")};
        EXPECT_EQ(quedan(), esperados) << enUso;
        // With no online-order connector installed the day log says so and
        // the online orders are switched off.
        EXPECT_EQ(t.dayLog().contains(QStringLiteral("No se ha podido arrancar el control de pedidos online.")), enUso);
        EXPECT_FALSE(t->state<InterruptoresInicio>().ConRepartoOnline);
    }
}

TPV_ENGINE_TEST_SUITE(PurgaPedidosOnline);

TEST(ProgramasReinicioCajonTest, EachMachineTypeStopsItsProgramsWithItsWaits)
{
    const struct {
        const char *tipo;
        QStringList programas;
        int antes, despues;
    } casos[] = {
        {"1", {}, 0, 0},
        {"2", {QStringLiteral("cashlogicpalvo.exe"), QStringLiteral("cashlogyconnector.exe")}, 5000, 1000},
        {"3", {QStringLiteral("cashguardpalvo.exe")}, 1000, 1000},
        {"6", {QStringLiteral("palvoGunnebo.exe")}, 1000, 0},
        {"9", {QStringLiteral("palvoCCompact.exe")}, 1000, 0},
        {"10", {}, -1, 0},
        {"", {}, -1, 0},
    };
    for (const auto &c : casos) {
        const ReinicioCajonInicio r = ProgramasReinicioCajon(QString::fromLatin1(c.tipo));
        EXPECT_EQ(r.programas, c.programas) << c.tipo;
        EXPECT_EQ(r.esperaAntes, c.antes) << c.tipo;
        EXPECT_EQ(r.esperaDespues, c.despues) << c.tipo;
    }
}

TEST_F(ProgramasInicio, TheRestartKeyOfTheFirstMachineTypeOnlyTellsAndEmptiesTheFolders)
{
    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("1");
    bool dicho = false;
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        dicho = t->state<EstadoDialogos>().TextoMensaje == QStringLiteral("Reiniciando sistema, espere por favor ...");
        d.accept();
    });
    ReiniciaCajonInicio(t.app());
    EXPECT_TRUE(dicho);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Reiniciando sistema de canjon desde botoon inicio ...")));
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Arrancando el sistema de control cajon")));
}

} // namespace
