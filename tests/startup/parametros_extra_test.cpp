/*
 * Checks what LeerparametrosGlobales leaves behind in three areas: the loyalty brackets, the
 * PinCode and GrupoTablas tables made when they are absent, and the start of the cash machine's
 * control program. A test prepares rows and the till's own settings, runs the read, then looks at
 * the state structs, the tables or the log file. The preparation has to come first because the
 * read takes both the rows and the till's settings as its input. The cash machine test builds a
 * separate TestApp for each type over the same database, so that state, folder and log start
 * afresh.
 */
#include "state/centimos.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "payment/programa_cajon.h"
#include "state/estado_arranque_cajon.h"
#include "state/estado_cajon.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/parametros_puntos.h"
#include "startup/parametros_globales.h"
#include "startup/puntos_valor.h"
#include "core/sondas_base.h"
#include "parametros_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <QFile>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace {

using tpv::ParametrosPuntos;
using tpv::test::TestApp;

// The database, the app t and the row writer fila come from the shared base; the engine is the
// test parameter, so a check here has to hold on the server and on the desktop file unless it asks
// isServer().
class ParametrosExtraTest : public tpv::test::ParametrosPrueba
{
protected:
    // Takes the first column of the first row, which suits COUNT queries because they give a row
    // even over an empty table.
    int cuenta(const QString &sql) { return db().query(sql).value(0).toInt(); }

    // A log that was not written reads as empty text, so a check that a line is absent also passes
    // when there is no log at all.
    QString diario() { return QString::fromUtf8(t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray())); }

    
};

// ---------------------------------------------------------- loyalty points

TEST_P(ParametrosExtraTest, LoyaltyBracketsAreReadOnlyWithLoyaltyCardsOn)
{
    // The till's own switch and the TARJETA_PUNTOS row are both on here; the next test keeps the
    // switch on and turns the row to N, and the brackets then stay at zero.
    t->state<tpv::AjustesCaja>().TarjetaPuntos = true;
    fila("TARJETA_PUNTOS", "S");
    // The key's suffix counts from 01 and the array from 0, so PUNTOSVALOR01 lands in
    // ValorPuntos[0] and PUNTOSVALOR10 in ValorPuntos[9].
    fila("PUNTOSVALOR01", "2");
    fila("PUNTOSVALOR02", "0,5");
    // Text that is no number and the Null of the next row both have to give a factor of 0, without
    // disturbing the brackets around them.
    fila("PUNTOSVALOR03", "abc");
    fila("PUNTOSVALOR04", QVariant());
    fila("PUNTOSVALOR10", "3");
    fila("PUNTOS02", "100");
    fila("puntos01", "50");  // stored in lower case: not one of the keys
    t->state<ParametrosPuntos>().ValorPuntos[2] = 9;  // a factor from before is reset by the read

    tpv::LeerparametrosGlobales(*t.operator->());

    EXPECT_DOUBLE_EQ(t->state<ParametrosPuntos>().ValorPuntos[0], 2);
    EXPECT_DOUBLE_EQ(t->state<ParametrosPuntos>().ValorPuntos[1], 0.5);
    EXPECT_DOUBLE_EQ(t->state<ParametrosPuntos>().ValorPuntos[2], 0);
    EXPECT_DOUBLE_EQ(t->state<ParametrosPuntos>().ValorPuntos[3], 0);
    EXPECT_DOUBLE_EQ(t->state<ParametrosPuntos>().ValorPuntos[9], 3);
    // The lower-case row holds 50, so a 0 here shows that it was passed over, although ordinary
    // keys such as iva_venta are matched after upper-casing.
    EXPECT_DOUBLE_EQ(t->state<ParametrosPuntos>().LimitePuntos[0], 0);
    EXPECT_DOUBLE_EQ(t->state<ParametrosPuntos>().LimitePuntos[1], 100);
    EXPECT_TRUE(t->state<tpv::EstadoParametrosGlobales>().TextoErrorParametro.startsWith(
        QLatin1String("Posible error en Parametros Globales en ")))
        << "the pass leaves the text of the last row it read";
    // Seven are the five PUNTOSVALOR rows, PUNTOS02 and the lower-case puntos01; TARJETA_PUNTOS
    // does not begin with the pattern.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM Parametros WHERE Codigo LIKE 'PUNTOS%'")), 7)
        << "no row is created for a missing bracket";
}

TEST_P(ParametrosExtraTest, LoyaltyBracketsStayAtZeroWithLoyaltyCardsOff)
{
    t->state<tpv::AjustesCaja>().TarjetaPuntos = true;
    fila("TARJETA_PUNTOS", "N");
    fila("PUNTOSVALOR01", "2");
    fila("PUNTOS01", "10");
    // A leftover factor that differs from the row's 2: the 0 expected below can come neither from
    // the row nor from the state before the read.
    t->state<ParametrosPuntos>().ValorPuntos[0] = 7;

    tpv::LeerparametrosGlobales(*t.operator->());

    EXPECT_DOUBLE_EQ(t->state<ParametrosPuntos>().ValorPuntos[0], 0);
    EXPECT_DOUBLE_EQ(t->state<ParametrosPuntos>().LimitePuntos[0], 0);
}

// ------------------------------------------------------ tables made at start

TEST_P(ParametrosExtraTest, MissingPinCodeTableIsCreatedAndAnExistingOneKept)
{
    db().execute(QStringLiteral("DROP TABLE PinCode"));
    tpv::LeerparametrosGlobales(*t.operator->());
    // Stops the test when the table is missing, since the insert that follows needs it.
    ASSERT_TRUE(tpv::ExisteTabla(*t.operator->(), QStringLiteral("PinCode")));

    // This row is the witness for the second read: a table made anew would be empty and the count
    // would be 0.
    db().execute(QStringLiteral("INSERT INTO PinCode (Codigo) VALUES ('ABCDE12345')"));
    tpv::LeerparametrosGlobales(*t.operator->());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM PinCode")), 1);
}

TEST_P(ParametrosExtraTest, MissingGroupRightsTableIsMadeWithEveryGroupGrantedEveryKey)
{
    // The missing table is what sets off the granting. Groups and keys have to be stored before
    // the read, which combines them when it makes the table.
    db().execute(QStringLiteral("DROP TABLE GrupoTablas"));
    db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES ('CAMAREROS')"));
    db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES ('ENCARGADOS')"));
    db().execute(QStringLiteral("INSERT INTO claves (codigo, valor, descripcion) VALUES ('TRAER_DTS', '1234', 'TRAER DATOS')"));
    db().execute(QStringLiteral("INSERT INTO claves (codigo, valor, descripcion) VALUES ('VER_DOC', '99', 'ver doc. del dia')"));

    tpv::LeerparametrosGlobales(*t.operator->());

    // Every group gets every key: the two above, the base keys and the
    // defaults (every right the till checks, C_ANULA_E among them).
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM claves")), 34);
    // Two groups times 34 keys gives 68 rows. Adding a default key to the program changes both
    // this number and the count above.
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM GrupoTablas")), 2 * 34);
    // IdGrupo is looked up by the group's description, not by a number.
    auto rs = db().query(QStringLiteral("SELECT Clave, Permitido, OBligaMeterClave, Descripcion FROM GrupoTablas "
                                        "WHERE IdGrupo = 'ENCARGADOS' AND IdClaves = 'TRAER_DTS'"));
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value(0).toString(), QStringLiteral("1234"));
    // A new grant allows the right without making the operator enter the key.
    EXPECT_TRUE(rs.yes(QStringLiteral("Permitido")));
    EXPECT_FALSE(rs.yes(QStringLiteral("OBligaMeterClave")));
    // The description was stored as TRAER DATOS; the grant carries it with a capital first letter
    // and the rest in lower case.
    EXPECT_EQ(rs.value(3).toString(), QStringLiteral("Traer datos"));
    // The reading went on after the table: its own rows are there.
    EXPECT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM Parametros WHERE Codigo = 'AFORO_MAXIMO'")), 0);
}

TEST_P(ParametrosExtraTest, ReadableGroupRightsTableIsLeftAlone)
{
    // With a group and a key present, a table wrongly filled would hold rows. Without them the
    // count of 0 would prove nothing.
    db().execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES ('CAMAREROS')"));
    db().execute(QStringLiteral("INSERT INTO claves (codigo, valor, descripcion) VALUES ('VER_DOC', '99', 'x')"));
    tpv::LeerparametrosGlobales(*t.operator->());
    EXPECT_EQ(cuenta(QStringLiteral("SELECT COUNT(*) FROM GrupoTablas")), 0);
}

TEST_P(ParametrosExtraTest, RefusedTableCreationIsLoggedAndTheRowsAreStillAdded)
{
    if (isServer())
        GTEST_SKIP() << "a view over a missing table is refused on the server";
    // A name taken by a view that cannot be read: the table cannot be made.
    db().execute(QStringLiteral("DROP TABLE GrupoTablas"));
    // SQLite does not look for NoExiste until the view is read, so this statement succeeds and the
    // failure comes later, inside the read.
    db().execute(QStringLiteral("CREATE VIEW GrupoTablas AS SELECT * FROM NoExiste"));

    tpv::LeerparametrosGlobales(*t.operator->());

    EXPECT_NE(diario().indexOf(QLatin1String("Error parametros globales")), -1);
    // These two rows are created by the same read that failed on the table, which shows that the
    // failure did not end it.
    EXPECT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM Parametros WHERE Codigo = 'AFORO_MAXIMO'")), 0);
    EXPECT_GT(cuenta(QStringLiteral("SELECT COUNT(*) FROM Parametros WHERE Codigo = 'CODIGOPOSTAL_PEDIR'")), 0);
}

// -------------------------------------------------------------- cash machine

// The control program is started as the type is read: a program that is
// there starts and the restart key shows; a missing one is told and the
// machine is switched off, so the key stays hidden.
TEST_P(ParametrosExtraTest, CashMachineTypeStartsItsProgramAndSetsTheRestartButton)
{
    const struct {
        const char *tipo;
        bool conCajon, servidor;
        // True in the rows that have a machine, the server switch on and a type of 3, 9 or 10; ABC
        // and 1 ask for nothing even with both switches on.
        bool pedido;    // the start is asked for
        bool programa;  // its program file is in the program folder
        bool visible;
        const char *caption;
    } casos[] = {
        {"3", true, true, true, false, false, ""},
        {"9", true, true, true, true, true, "CC Cajón tipo 9"},
        {"10", true, true, true, false, true, "Cajón tipo 10"},
        {"5", true, false, false, false, true, "Cajón tipo 5 VNE"},
        {"ABC", true, true, false, false, true, "Cajón tipo ABC"},
        {"1", true, true, false, false, false, ""},
        {"4", false, true, false, false, false, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        // The new app opens the same database as the fixture, so rows written through db() are the
        // ones it reads.
        TestApp a(connectionString());
        a->state<tpv::AjustesCaja>().CajaDefecto = QStringLiteral("1");
        a->state<tpv::AjustesCajonAutomatico>().CajonServidor = c.servidor;
        a->state<tpv::AjustesCajonAutomatico>().CajonAutoOn = QStringLiteral("S");
        a->state<tpv::EstadoCajon>().ConCajonAuto = c.conCajon;
        a->state<tpv::TiemposCajon>().EsperaArranque = 0;
        // Clears the type of the case before, together with the rows that its read created.
        db().execute(QStringLiteral("DELETE FROM Parametros"));
        fila("CAJON_TIPO", QString::fromUtf8(c.tipo));
        // The dialog check below captures this path by reference, so it has to live until the read
        // has returned.
        const QString programa = a.folder().file(tpv::ProgramaCajon(QString::fromUtf8(c.tipo)));
        if (c.programa) {
            QFile f(programa);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("#!/bin/sh\nexit 0\n");
            f.close();
            // A newly written file has no execute permission, and without it the program could not
            // be started.
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        }
        // A type whose program name is empty has no file to miss: no warning is expected and the
        // machine stays on.
        const bool falta = c.pedido && !c.programa && !tpv::ProgramaCajon(QString::fromUtf8(c.tipo)).isEmpty();
        // The expectation is registered before the read because the warning appears while the read
        // is running.
        if (falta)
            a.dialogs().expect(QStringLiteral("QMessageBox"), [&programa](QDialog &d) {
                auto &caja = static_cast<QMessageBox &>(d);
                EXPECT_EQ(caja.windowTitle(), QStringLiteral("El cajon automatico no funcionara"));
                EXPECT_EQ(caja.text(), QStringLiteral("No se ha podido arrancar el control del cajon en ") + programa);
                // Closes the message box so that the read can go on.
                d.accept();
            });

        tpv::LeerparametrosGlobales(*a.operator->());
        a.dialogs().verifyAllShown();

        const auto &ac = a->state<tpv::ArranqueCajon>();
        // The log is taken from this case's own app; diario() would read the folder of the
        // fixture's app.
        const QString log = QString::fromUtf8(a.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray()));
        EXPECT_EQ(log.contains(QLatin1String("Arrancando el sistema de control cajon Tipo ") + QString::fromUtf8(c.tipo)), c.pedido);
        EXPECT_EQ(log.contains(QLatin1String("*** procesos en ejecucion")), c.pedido);
        EXPECT_EQ(log.contains(QLatin1String("Arrancamos ")), c.programa);
        EXPECT_EQ(a->state<tpv::EstadoCajon>().ConCajonAuto, c.conCajon && !falta);
        EXPECT_EQ(ac.fpBtn1Visible, c.visible);
        // A hidden button's caption is left unchecked, so the empty captions in the table state
        // nothing.
        if (c.visible) {
            EXPECT_EQ(ac.fpBtn1Caption, QString::fromUtf8(c.caption));
        }
    }
}

// TEST_P bodies run only once their suite is instantiated, so this line has to stay with the
// fixture.
TPV_ENGINE_TEST_SUITE(ParametrosExtraTest);

} // namespace
