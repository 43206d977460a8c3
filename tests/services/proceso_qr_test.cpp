// The QR payment program on both engines: started once as a watched
// companion (a small stand-in script), its old stop marker cleared first;
// its payment method and payments table made sure of whether or not the
// program is installed; its stop requests written when the till closes.
#include "services/programas_companeros.h"

#include "payment/avisos_zapper.h"

#include "core/sistema.h"
#include "platform/statement_registry.h"
#include "services/control_procesos.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

class ProcesoQrTest : public test::AppTest
{
protected:
    void TearDown() override
    {
        for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
            DetieneProceso(t.app(), p.pid);
        EngineTest::TearDown();
    }

    // The stand-in QR program: a script that waits, named as the program.
    void instalaPrograma()
    {
        ASSERT_TRUE(QDir().mkpath(t.folder().file(QStringLiteral("qr/qr"))));
        const QString ruta = t.folder().file(QStringLiteral("qr/qr.exe"));
        ASSERT_TRUE(t.folder().write(QStringLiteral("qr/qr.exe"), "#!/bin/sh\nexec sleep 30\n"));
        QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ExeOwner);
    }

    int filasZap()
    {
        return int(t->state<DataEnvironment>().Connection1().session()
                       .query(QStringLiteral("SELECT COUNT(*) AS n FROM FormasPago WHERE Codigo = 'ZAP'"))
                       .integer(QStringLiteral("n")));
    }
};

TEST_P(ProcesoQrTest, WithoutTheProgramThePaymentMethodAndTableAreStillMadeSure)
{
    auto &conn = t->state<DataEnvironment>().Connection1().session();
    conn.execute(QStringLiteral("DROP TABLE Zapper"));
    conn.execute(QStringLiteral("DELETE FROM FormasPago WHERE Codigo = 'ZAP'"));
    ArrancaProcesoQr(t.app());
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());
    EXPECT_EQ(filasZap(), 1);
    const db::Recordset rs = conn.query(QStringLiteral("SELECT Descripcion, Orden, TipoImpresion FROM FormasPago WHERE Codigo = 'ZAP'"));
    EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("ZAPPER"));
    EXPECT_EQ(rs.integer(QStringLiteral("Orden")), 99);
    EXPECT_EQ(rs.text(QStringLiteral("TipoImpresion")), QStringLiteral("T"));
    ASSERT_TRUE(conn.tableExists(QStringLiteral("Zapper")));
    conn.execute(QStringLiteral("INSERT INTO Zapper (MerchantOrderId, PaidAmount) VALUES ('T1', 5)"));

    // An existing method is left as the installation set it.
    conn.execute(QStringLiteral("UPDATE FormasPago SET Descripcion = 'QR', Orden = 3 WHERE Codigo = 'ZAP'"));
    ArrancaProcesoQr(t.app());
    EXPECT_EQ(filasZap(), 1);
    EXPECT_EQ(conn.query(QStringLiteral("SELECT Descripcion FROM FormasPago WHERE Codigo = 'ZAP'")).text(QStringLiteral("Descripcion")),
              QStringLiteral("QR"));
    EXPECT_EQ(conn.query(QStringLiteral("SELECT COUNT(*) AS n FROM Zapper")).integer(QStringLiteral("n")), 1);
}

TEST_P(ProcesoQrTest, TheProgramStartsOnceWatchedAndIsAskedToStopOnLeaving)
{
    instalaPrograma();
    ASSERT_TRUE(t.folder().write(QStringLiteral("qr/qr/muere.qr"), " \r\n"));
    ArrancaProcesoQr(t.app());
    EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("qr/qr/muere.qr"))));
    ASSERT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return EstaEnEjecucion(t.app(), QStringLiteral("qr.exe")); }, 3000));
    ASSERT_EQ(t->state<CompanerosVigilados>().lista.size(), 1);

    // A second start while it runs only checks the method and the table.
    ArrancaProcesoQr(t.app());
    EXPECT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
    EXPECT_EQ(filasZap(), 1);

    // Leaving: both stop requests, an existing one left untouched.
    ASSERT_TRUE(t.folder().write(QStringLiteral("qr/muere.qr"), "antes"));
    ParaProcesoQr(t.app());
    EXPECT_TRUE(QFile::exists(t.folder().file(QStringLiteral("qr/muere.te"))));
    QFile previa(t.folder().file(QStringLiteral("qr/muere.qr")));
    ASSERT_TRUE(previa.open(QIODevice::ReadOnly));
    EXPECT_EQ(previa.readAll(), QByteArray("antes"));
}

// The amount paid of an order: its payments not yet handled, to the cent; a
// payment without an amount adds nothing; once the order is marked handled
// it reads 0, and so does a till without the payments table.
TEST_P(ProcesoQrTest, TheAmountPaidOfAnOrderCountsItsPaymentsUntilMarkedHandled)
{
    auto &conn = t->state<DataEnvironment>().Connection1().session();
    ArrancaProcesoQr(t.app());
    conn.execute(QStringLiteral("INSERT INTO Zapper (MerchantOrderId, PaidAmount, Tratado) VALUES "
                                "('T1', 5, 0), ('T1', 7.5, 0), ('T1', NULL, 0), ('T1', 9, 1), ('T2', 3, 0)"));
    const struct {
        const char *orden;
        Centimos antes, despues;
    } casos[] = {{"T1", 1250, 0}, {"T2", 300, 300}, {"T3", 0, 0}};
    for (const auto &c : casos)
        EXPECT_EQ(DameImportePagadoZapper(t.app(), QString::fromLatin1(c.orden)), c.antes) << c.orden;
    MarcaZapperTratado(t.app(), QStringLiteral("T1"));
    for (const auto &c : casos)
        EXPECT_EQ(DameImportePagadoZapper(t.app(), QString::fromLatin1(c.orden)), c.despues) << c.orden;
    EXPECT_EQ(conn.query(QStringLiteral("SELECT COUNT(*) AS n FROM Zapper WHERE MerchantOrderId = 'T1' AND Tratado = 1"))
                  .integer(QStringLiteral("n")),
              4);
    conn.execute(QStringLiteral("DROP TABLE Zapper"));
    EXPECT_EQ(DameImportePagadoZapper(t.app(), QStringLiteral("T2")), 0);
}

// Without its program file, whether a program "qr.exe" runs is looked for
// once a session, however many certified prints ask; the till starting or
// stopping the program makes the next print look again.
TEST_P(ProcesoQrTest, WithoutItsFileTheQrProgramIsLookedForOnceASession)
{
    EXPECT_FALSE(ProgramaQrInstalado(t.app()));
    // A program of that name started from elsewhere goes unseen (a
    // stand-in that runs as "sleep", so no other test meets its name)...
    ASSERT_TRUE(t.folder().write(QStringLiteral("otro/qr.exe"), "#!/bin/sh\nexec sleep 30\n"));
    const QString otro = t.folder().file(QStringLiteral("otro/qr.exe"));
    QFile::setPermissions(otro, QFile::permissions(otro) | QFileDevice::ExeOwner);
    const qint64 pid = ArrancaCompanero(t.app(), otro);
    ASSERT_NE(pid, 0);
    ASSERT_TRUE(EstaEnEjecucion(t.app(), QStringLiteral("qr.exe")));
    EXPECT_FALSE(ProgramaQrInstalado(t.app()));
    // ...until the till's start of the program looks again.
    ArrancaProgramaQr(t.app());
    EXPECT_TRUE(ProgramaQrInstalado(t.app()));
    DetieneProceso(t.app(), pid);
    EXPECT_TRUE(ProgramaQrInstalado(t.app()));
    ParaProcesoQr(t.app());
    EXPECT_FALSE(ProgramaQrInstalado(t.app()));
}

// The outbox's mail sender: started once when installed, not waited for;
// missing, nothing happens; one that cannot start is only logged.
TEST_P(ProcesoQrTest, TheMailSenderStartsOnceWhenInstalledAndItsFailureIsOnlyLogged)
{
    ArrancaEnvioEmail(t.app());
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("envioemail")));

    ASSERT_TRUE(t.folder().write(QStringLiteral("envioemail.exe"), "#!/bin/sh\nexec sleep 30\n"));
    ArrancaEnvioEmail(t.app());
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No se puede arrancar envioemail.exe")));

    const QString ruta = t.folder().file(QStringLiteral("envioemail.exe"));
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ExeOwner);
    ArrancaEnvioEmail(t.app());
    ASSERT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return EstaEnEjecucion(t.app(), QStringLiteral("envioemail.exe")); }, 3000));
    ArrancaEnvioEmail(t.app());
    EXPECT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
    EXPECT_TRUE(t->state<CompanerosVigilados>().lista.isEmpty());
}

TPV_ENGINE_TEST_SUITE(ProcesoQrTest);

} // namespace
