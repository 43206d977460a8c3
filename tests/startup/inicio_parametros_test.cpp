// Whole runs of the start-up's local settings and connection step.
#include "core/data_environment.h"
#include "ui/frm_mensaje.h"
#include "core/mensajes.h"
#include "state/horarios_tarifa.h"
#include "startup/base_offline.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_documentos.h"
#include "state/estado_inicio.h"
#include "startup/inicio_parametros.h"
#include "startup/parametros_locales.h"
#include "anota_mensajes.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// A till with its local settings file (plain, empty database password) and
// a desktop main database in the program folder.
class InicioParametrosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These two settings are stored before CreaParametrosLocales runs further down. The
        // password saved here has to match the one clave_ and creaPrincipal open their files with,
        // so a change to one means changing all three.
        auto &ms = t->machineSettings();
        ms.saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"), QStringLiteral("ClaveBasesDatos"), QString());
        // the built-in keys were applied on this machine before
        ms.saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"), QStringLiteral("UltimaActualizacion"), QStringLiteral("2"));
        CreaParametrosLocales(t.app());
        // the widths are set, so no question is asked
        for (const char *clave : {"PUERTOTICKET_W", "IMPRESORAFACTURA_W", "IMPRESORAALBARANES_W"})
            clave_(QString::fromLatin1(clave), QStringLiteral("42"));
        clave_(QStringLiteral("RUTA_SERVIDOR"), QStringLiteral("LOCAL"));
        // The name has to be the one creaPrincipal gives its copy in the program folder, or the
        // start-up would look for a main database that is not there.
        clave_(QStringLiteral("NOMBRE_BASE"), QStringLiteral("Base2003.mdb"));
        clave_(QStringLiteral("RUTA_SERVIDOR_SQL"), QStringLiteral(" "));
    }

    // Sets one key of the local settings file through a session of its own. The row is deleted
    // before it is inserted, so a key CreaParametrosLocales already wrote is replaced and the code
    // keeps a single row.
    void clave_(const QString &codigo, const QString &valor)
    {
        auto conn = db::openConnection(db::ConnectionString::desktop(RutaParametrosLocales(t.app()), QString()));
        conn->execute(QStringLiteral("DELETE FROM ParametrosLocales WHERE Codigo = ?"), {codigo});
        conn->execute(QStringLiteral("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES (?, ?, 'prueba')"),
                      {codigo, valor});
    }

    // Puts the main database in place: a copy of the template's file under the configured name,
    // with as many timetable rows as asked, coded from 0 up to horarios - 1, and two parameters
    // the first test reads back from the state.
    void creaPrincipal(int horarios)
    {
        const QString ruta = t.folder().file(QStringLiteral("Base2003.mdb"));
        ASSERT_TRUE(QFile::copy(db::ConnectionString::parse(m_plantilla.connectionString()).path(), ruta));
        // QFile::copy carries the source's permissions over, so write access is set explicitly
        // before the inserts below.
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        auto conn = db::openConnection(db::ConnectionString::desktop(ruta, QString()));
        // One transaction for the whole load: without it SQLite would commit each of the thousands
        // of inserts on its own, which is far slower.
        db::Transaction tx(*conn);
        for (int k = 0; k < horarios; ++k)
            conn->execute(QStringLiteral("INSERT INTO TablaHorarios (Codigo, Tarifa) VALUES (?, 1)"), {k});
        conn->execute(QStringLiteral("INSERT INTO Parametros (Codigo, Valor) VALUES ('IMPRIMIR_GRUPO', 'S')"));
        conn->execute(QStringLiteral("INSERT INTO Parametros (Codigo, Valor) VALUES ('IMPRIMIR_GRUPO_2', 'Bebidas')"));
        tx.commit();
    }

    test::TestApp t;
    // The engine is fixed to SQLite because creaPrincipal copies the database as a file.
    test::TestDatabase m_plantilla{db::Engine::SQLite};
};

TEST_F(InicioParametrosTest, ArranqueCompletoEnLaBaseLocal)
{
    // 3360 is 10 x 7 x 48, one row for each combination that tramo can be asked for up to (10, 7,
    // 48).
    creaPrincipal(3360);

    EXPECT_EQ(IniciaParametrosLocales(t.app()), ResultadoInicio::Completo);

    auto &de = t->state<DataEnvironment>();
    ASSERT_TRUE(de.Connection1().isOpen());
    EXPECT_TRUE(de.Connection2().isOpen());
    EXPECT_FALSE(t->state<AjustesConexion>().ModoOffline);
    EXPECT_TRUE(t->state<EstadoInicio>().LBLemergencias.isEmpty());
    EXPECT_TRUE(t->state<ParametrosDocumentos>().ImprimirGrupo);
    EXPECT_EQ(t->state<ParametrosDocumentos>().ImprimirGrupo2, QStringLiteral("Bebidas"));
    // The highest combination has to land on the last row: counting from 1, (10 - 1) x 336 + (7 -
    // 1) x 48 + 47 = 3359. An error in the order or the base of the index would show here.
    EXPECT_EQ(t->state<EstadoHorariosTarifa>().tramo(10, 7, 48).Codigo, 3359);
    // the document counters of the fixed series exist, the emergency copy is made
    EXPECT_EQ(de.Connection1().session().query(QStringLiteral(
        "SELECT Codigo FROM ContadorDocumentos WHERE Codigo IN ('TX','FX','TB','TC','FC','Z1','Z2','Z3','Z4','X1','X2','X3','X4')")).recordCount(), 13);
    // The wait has to come before the file is looked for, or the check could run while the copy is
    // still being made.
    EsperaRenovacionEmergencias(t.app());  // made on a thread of its own
    EXPECT_TRUE(t.folder().exists(QStringLiteral("raiz/emergencias/emergencias.mdb")));
    // the key added after the main database was opened
    auto local = db::openConnection(db::ConnectionString::desktop(RutaParametrosLocales(t.app()), QString()));
    EXPECT_EQ(local->query(QStringLiteral("SELECT Valor FROM ParametrosLocales WHERE Codigo = 'SIGUI_PLATOSOFFICE'")).text(QStringLiteral("Valor")),
              QStringLiteral("N"));
}

TEST_F(InicioParametrosTest, UnaTablaDeHorariosCortaTerminaConElAvisoGeneral)
{
    // One row short of 3360: the codes end at 3358, so the last combination has no row and the
    // load cannot complete.
    creaPrincipal(3359);
    QString caja;
    QStringList avisos;
    // The recorders are set up before the call because the notices come up while it runs.
    test::AnotaCaja(t, caja);
    test::AnotaMensaje(t, avisos);

    EXPECT_EQ(IniciaParametrosLocales(t.app()), ResultadoInicio::Interrumpido);
    // value(0) gives an empty string when no notice was recorded, so the test fails here instead
    // of indexing an empty list. The text names the step, which ties the failure to the timetable
    // and not to an earlier one.
    EXPECT_TRUE(avisos.value(0).startsWith(QStringLiteral("Fallo al iniciar parametros Locales.\rIntentando cargar tabla horarios\r")));
    // the main database stays open: only the rest of the step was left undone
    EXPECT_TRUE(t->state<DataEnvironment>().Connection1().isOpen());
}

TEST_F(InicioParametrosTest, UnHotelDanadoLoDesactivaSinTocarLaBasePrincipal)
{
    // The timetable is complete, so the hotel is the one thing prepared to fail in this run.
    creaPrincipal(3360);
    // a hotel file that is there but does not read (a damaged page 1)
    const QString hotel = t.folder().file(QStringLiteral("hotel/DATOS.MDB"));
    // SQLite creates the file but not the folder it goes in.
    QDir().mkpath(QFileInfo(hotel).absolutePath());
    // Creating a table makes SQLite write real pages; a database just opened and never written
    // would leave nothing to damage. The connection is a temporary, released at the end of the
    // statement, before the bytes are overwritten.
    db::openConnection(QStringLiteral("Provider=SQLite;Data Source=%1;Create=True").arg(hotel))
        ->execute(QStringLiteral("CREATE TABLE SERVICIOS (SERVICIO text, DESCRIPCION text)"));
    QFile f(hotel);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The SQLite header takes bytes 0 to 99 and page 1's b-tree header starts at 100. Overwriting
    // 100 to 199 leaves a file that still looks like a database but whose schema cannot be read.
    f.seek(100);
    f.write(QByteArray(100, '\xff'));
    f.close();
    clave_(QStringLiteral("RUTA_HOTEL"), t.folder().file(QStringLiteral("hotel/")));
    // The second route points to a folder this test never creates, so falling back to it fails
    // too.
    clave_(QStringLiteral("RUTASECUNDARIAHOT"), t.folder().file(QStringLiteral("nada/")));
    clave_(QStringLiteral("NOMBRE_HOTEL"), QStringLiteral("DATOS.MDB"));
    // Switched on by hand so that the false checked after the run can be put down to the start-up.
    t->state<AjustesConexion>().ConHotel = true;
    QString caja;
    QStringList avisos;
    test::AnotaCaja(t, caja);
    for (int i = 0; i < 2; ++i)
        test::AnotaMensaje(t, avisos);

    EXPECT_EQ(IniciaParametrosLocales(t.app()), ResultadoInicio::Completo);
    EXPECT_FALSE(t->state<AjustesConexion>().ConHotel);
    // An ASSERT, because the two lines below index the list and must not run with fewer notices.
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Se ha perdido la unidad de red con el Hotel"))) << avisos[0].toStdString();
    EXPECT_TRUE(avisos[1].endsWith(QStringLiteral("Se desabilita las opciones del Hotel"))) << avisos[1].toStdString();
    // the rest of the start-up ran on the main database as it was
    EXPECT_TRUE(t->state<DataEnvironment>().Connection1().isOpen());
    EXPECT_EQ(t->state<EstadoHorariosTarifa>().tramo(10, 7, 48).Codigo, 3359);
}

TEST_F(InicioParametrosTest, SinFicheroDeParametrosNiEmergenciasTerminaElPrograma)
{
    // SetUp created this file. No start-up has completed in this test's folder, so there is no
    // emergency copy to fall back on either.
    QFile::remove(RutaParametrosLocales(t.app()));
    QString caja;
    QStringList avisos;
    test::AnotaCaja(t, caja);
    for (int i = 0; i < 2; ++i)
        test::AnotaMensaje(t, avisos);

    EXPECT_EQ(IniciaParametrosLocales(t.app()), ResultadoInicio::FinPrograma);
    EXPECT_TRUE(caja.endsWith(QStringLiteral(". Abriendo conexion")));
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("La base a la que se quiere conectar esta defectuosa")));
    EXPECT_TRUE(avisos[1].startsWith(QStringLiteral("No se puede conectar con la base de emergencias ")));
    // With both databases out of reach the main connection must not be left open.
    EXPECT_FALSE(t->state<DataEnvironment>().Connection1().isOpen());
}

} // namespace
} // namespace tpv
