// The order and reservation connectors with stand-in programs: argument
// lists in their own folders, secrets kept off the command line and out of
// the shared table, the exchange folders emptied before a start, and the
// purge of online orders older than seven days, on both engines.
#include "services/conectores.h"

#include "core/ajustes_maquina.h"
#include "core/base_principal.h"
#include "core/sistema.h"
#include "platform/statement_registry.h"
#include "state/ajustes_conexion.h"
#include "state/interruptores_inicio.h"
#include "state/parametros_cocina.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Runs the real connector starters against shell scripts put in the test's own program folder,
// then compares what each script recorded with the parameters table, the machine settings, the
// start switches and the day log. A test first places a script with programa() and fills settings
// with parametro(), then calls a starter, and reads the result through salida() and valor(). The
// order matters: a starter called before programa() finds no program. Every test takes the
// database engine as its parameter.
class ConectoresTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        t->state<AjustesConexion>().ServidorSql = QStringLiteral("127.0.0.1");
        t->state<AjustesConexion>().NombreBase = QStringLiteral("bar");
    }

    void TearDown() override
    {
        for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
            DetieneProceso(t.app(), p.pid);
    }

    // A stand-in that writes its arguments, its working folder and the
    // secrets it was handed in its environment, then stays up.
    void programa(const QString &ruta)
    {
        // QFile::open does not create folders, so the connector's subfolder has to exist first.
        QDir(t.folder().path()).mkpath(QFileInfo(t.folder().file(ruta)).path());
        QFile f(t.folder().file(ruta));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The output is written under a temporary name and then renamed, so a ".out" file that
        // exists is already complete. Both secrets share one "env:" line, where an unset variable
        // adds nothing. The final exec turns the shell into sleep under the same process id, so
        // stopping the tracked id leaves no child behind.
        f.write("#!/bin/sh\n{ pwd; for a in \"$@\"; do echo \"arg:$a\"; done; echo \"env:$TPV_DADIVA_TOKEN$TPV_TIENDA_PASS\"; }"
                " > \"$0.tmp\"\nmv \"$0.tmp\" \"$0.out\"\nexec sleep 5\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    // Gives the working folder first, then one "arg:" line for each argument in order, and the
    // "env:" line last. If no output appears within five seconds the list is empty, which then
    // fails the caller's comparison.
    QStringList salida(const QString &ruta)
    {
        const QString f = t.folder().file(ruta + QStringLiteral(".out"));
        if (!QTest::qWaitFor([&] { return QFile::exists(f); }, 5000))
            return {};
        return QString::fromUtf8(t.folder().read(ruta + QStringLiteral(".out")).value_or(QByteArray()))
            .split(u'\n', Qt::SkipEmptyParts);
    }

    void parametro(const QString &codigo, const QString &valor)
    {
        // Deleting first lets a test set the same code again without leaving two rows, and needs
        // no engine-specific upsert.
        SesionPrincipal(t.app()).execute(TPV_SQL("DELETE FROM parametros WHERE codigo = ?"), {codigo});
        SesionPrincipal(t.app()).execute(
            TPV_SQL("INSERT INTO parametros (codigo, descripcion, valor) VALUES (?, ?, ?)"), {codigo, codigo, valor});
    }

    QString valor(const QString &codigo)
    {
        const db::Recordset rs =
            SesionPrincipal(t.app()).query(TPV_SQL("SELECT valor FROM parametros WHERE codigo = ?"), {codigo});
        // The marker keeps a missing row apart from a row with an empty value, so a comparison
        // with QString() also proves that the row is still there.
        return rs.isEmpty() ? QStringLiteral("<no existe>") : rs.text(QStringLiteral("valor"));
    }
};

TEST_P(ConectoresTest, TheOrderConnectorGetsItsTokenOutsideItsCommandLine)
{
    programa(QStringLiteral("ConectorDadiva/ConectorDadiva"));
    ASSERT_TRUE(t.folder().write(QStringLiteral("ConectorDadiva/input/order-1-accepted"), "x"));
    // The same file name waits in both folders with different contents. Reading "x" from
    // Desechados afterwards shows that the input file was moved there and replaced the older one.
    ASSERT_TRUE(t.folder().write(QStringLiteral("ConectorDadiva/Desechados/order-1-accepted"), "viejo"));
    parametro(QStringLiteral("DADIVA_TOKEN"), QStringLiteral("tok-secreto"));
    t->state<ParametrosCocina>().DadivaLocal = QStringLiteral("L1");
    ArrancaConectorDadiva(t.app());
    const QStringList out = salida(QStringLiteral("ConectorDadiva/ConectorDadiva"));
    // Five lines: the folder, three arguments and the environment line. The size is asserted first
    // because at(0) needs a non-empty list.
    ASSERT_EQ(out.size(), 5);
    EXPECT_TRUE(out.at(0).endsWith(QStringLiteral("/ConectorDadiva")));
    EXPECT_EQ(out.mid(1), (QStringList{QStringLiteral("arg:L1"), QStringLiteral("arg:127.0.0.1"), QStringLiteral("arg:bar"),
                                       QStringLiteral("env:tok-secreto")}));
    EXPECT_TRUE(t->state<InterruptoresInicio>().ConRepartoOnline);
    // The token's row survives with its value blanked, while the next check finds the token in
    // this machine's own settings.
    EXPECT_EQ(valor(QStringLiteral("DADIVA_TOKEN")), QString());
    EXPECT_EQ(LeeAjuste(t.app(), "Conectores", QStringLiteral("DadivaToken")), QStringLiteral("tok-secreto"));
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("tok-secreto")));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("ConectorDadiva/input/order-1-accepted")));
    EXPECT_EQ(t.folder().read(QStringLiteral("ConectorDadiva/Desechados/order-1-accepted")), QByteArray("x"));
    EXPECT_TRUE(QDir(t.folder().file(QStringLiteral("ConectorDadiva/Output"))).exists());
    // Running already: nothing new.
    ArrancaConectorDadiva(t.app());
    EXPECT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
}

TEST_P(ConectoresTest, MissingProgramsAndUnsetShopSettings)
{
    ArrancaConectorDadiva(t.app());
    EXPECT_FALSE(t->state<InterruptoresInicio>().ConRepartoOnline);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No se ha podido arrancar el control de pedidos online.")));
    ArrancaConectorCoverManager(t.app());  // missing: nothing

    programa(QStringLiteral("ConectorWooCommerce/ConectorWooCommerce"));
    ASSERT_TRUE(ExisteConectorWooCommerce(t.app()));
    ArrancaConectorWooCommerce(t.app());
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());
    // Starting with the shop settings unset must leave these three rows present but empty; a
    // missing row would read "<no existe>".
    EXPECT_EQ(valor(QStringLiteral("TIENDA_FTP")), QString());
    EXPECT_EQ(valor(QStringLiteral("TIENDA_USER")), QString());
    EXPECT_EQ(valor(QStringLiteral("TIENDA_PASS")), QString());

    parametro(QStringLiteral("TIENDA_FTP"), QStringLiteral("ftp.tienda.es"));
    parametro(QStringLiteral("TIENDA_USER"), QStringLiteral("bar"));
    parametro(QStringLiteral("TIENDA_PASS"), QStringLiteral("clave-ftp"));
    ArrancaConectorWooCommerce(t.app());
    // mid(1) drops the working folder. The FTP password appears only in the "env:" line, never as
    // an argument. Note that "bar" is both the TIENDA_USER set above and the NombreBase from
    // SetUp.
    EXPECT_EQ(salida(QStringLiteral("ConectorWooCommerce/ConectorWooCommerce")).mid(1),
              (QStringList{QStringLiteral("arg:127.0.0.1"), QStringLiteral("arg:ftp.tienda.es"), QStringLiteral("arg:bar"),
                           QStringLiteral("env:clave-ftp")}));
    EXPECT_EQ(valor(QStringLiteral("TIENDA_PASS")), QString());
}

// A connector in the program folder that does not start is told in the
// system's critical box, titled with what stops working and naming the
// program; the order connector also switches online orders off. Told once.
TEST_P(ConectoresTest, AConnectorThatDoesNotStartIsToldWithWhatStopsWorking)
{
    struct Caso {
        const char *ruta;
        void (*arranca)(App &);
        const char *titulo;
        bool pedidosOnline;  // online orders still on afterwards
    };
    for (const Caso &c : {Caso{"CoverManager/palvo.coverManager", ArrancaConectorCoverManager,
                               "Las reservas online pueden no funcionar", true},
                          Caso{"ConectorDadiva/ConectorDadiva", ArrancaConectorDadiva, "Los pedidos online no funcionaran",
                               false}}) {
        SCOPED_TRACE(c.ruta);
        const QString ruta = QString::fromLatin1(c.ruta);
        // The file exists but lacks execute permission, so the start itself fails. That differs
        // from an absent program, which the CoverManager starter passes over in silence.
        ASSERT_TRUE(t.folder().write(ruta, "no es un programa"));  // not executable
        QString titulo, texto;
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        // The expectation must be set before the starter runs. The callback copies the title, text
        // and icon while the box is open, since they are compared after it has closed, and
        // accept() lets the starter return.
        t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
            auto &caja = static_cast<QMessageBox &>(d);
            titulo = caja.windowTitle();
            texto = caja.text();
            icono = caja.icon();
            d.accept();
        });
        // Switched on before each case, so that false afterwards can only come from the order
        // connector's starter, and true shows that the CoverManager one left it alone.
        t->state<InterruptoresInicio>().ConRepartoOnline = true;
        c.arranca(t.app());
        t.dialogs().verifyAllShown();
        EXPECT_EQ(titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(texto, QStringLiteral("No se ha podido arrancar la conexión ") + QDir::toNativeSeparators(t.folder().file(ruta)));
        EXPECT_EQ(icono, QMessageBox::Critical);
        EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No se puede arrancar ") + QFileInfo(ruta).fileName()));
        EXPECT_EQ(t->state<InterruptoresInicio>().ConRepartoOnline, c.pedidosOnline);
        // No dialog is expected this time, so a second box would fail the test.
        c.arranca(t.app());  // told once
        t.dialogs().verifyAllShown();
    }
}

// A web-shop connector that does not start ends its starter without a
// word to the operator: only the day log tells it.
TEST_P(ConectoresTest, AShopConnectorThatDoesNotStartIsNotTold)
{
    ASSERT_TRUE(t.folder().write(QStringLiteral("ConectorWooCommerce/ConectorWooCommerce"), "no es un programa"));
    // All three shop settings are filled in so that the starter gets as far as launching the
    // program; with them unset it would stop earlier and log no failed start.
    parametro(QStringLiteral("TIENDA_FTP"), QStringLiteral("ftp.tienda.es"));
    parametro(QStringLiteral("TIENDA_USER"), QStringLiteral("bar"));
    parametro(QStringLiteral("TIENDA_PASS"), QStringLiteral("clave-ftp"));
    ArrancaConectorWooCommerce(t.app());  // an unexpected screen fails the test
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No se puede arrancar ConectorWooCommerce")));
}

TEST_P(ConectoresTest, OrdersOlderThanSevenDaysAreLoggedAndDeleted)
{
    // With no orders to purge, not even the heading line is logged.
    BorraPedidosOnlineAntiguos(t.app());
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Borrando pedidos antiguos")));
    const QDateTime ahora = t->clock().now();
    // The two dates fall on either side of the seven-day limit, counted from the app's clock:
    // eight days old must go, six days old must stay.
    for (const auto &[id, fecha] : {std::pair{"VIEJO", ahora.addDays(-8)}, std::pair{"NUEVO", ahora.addDays(-6)}})
        SesionPrincipal(t.app()).execute(
            TPV_SQL("INSERT INTO pedidoonline (idexterno, total, fechacreacion, nombre, apellidos, telefono, nombremarket, "
                    "codigomarket) VALUES (?, 12.5, ?, 'Ana', 'Ruiz', '600', 'Glovo', 'G1')"),
            {QString::fromLatin1(id), fecha});
    BorraPedidosOnlineAntiguos(t.app());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Borrando pedidos antiguos")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("VIEJO 12.5€ ")));
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("NUEVO")));
    const db::Recordset rs = SesionPrincipal(t.app()).query(TPV_SQL("SELECT idexterno FROM pedidoonline"));
    // Counting the rows first proves that exactly one order is left before its id is read.
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("idexterno")), QStringLiteral("NUEVO"));
}

// TEST_P only defines the test bodies; this instantiation is what makes them run, once for each
// engine.
TPV_ENGINE_TEST_SUITE(ConectoresTest);

} // namespace
