/*
 * Checks the copies made from the shutdown screen: their names and folders, the walk through files
 * and subfolders, the copy list kept in the database and the shadow copies. FrmApagar does the
 * work and reports through Label2, txtInfo and FallosCopias, so the tests call its methods
 * directly, then read those members and the files left on disk. Each TestApp has its own folder,
 * which stands for the program's. The clock gives the names: unless a test sets it, the day is a
 * Tuesday, hence "mart" in the paths. Where the two database engines differ, isServer() gives the
 * expected result.
 */
#include "access/copias_seguridad.h"
#include "access/frm_apagar.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/sistema.h"
#include "energia_falsa.h"
#include "platform/connection.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cierre.h"
#include "state/parametros_filas_creadas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// ---------------------------------------------------------------- names

struct CasoDia {
    int dia;  // of March 2024: the 4th is a Monday
    const char *etiqueta;
};

class EtiquetaDia : public ::testing::TestWithParam<CasoDia> {};

TEST_P(EtiquetaDia, IsTheFirstFourLettersOfTheSpanishDayName)
{
    test::TestApp t;
    t->state<AjustesConexion>().NombreBase = QStringLiteral("ventas");
    // The last minute of the day here and the first minute of the day a week later must give the
    // same label, so the hour plays no part.
    t->clock().set(QDateTime(QDate(2024, 3, GetParam().dia), QTime(23, 59)));
    // Four letters, not four bytes: "miér" and "sába" take five bytes each in UTF-8, so cutting
    // the encoded text would lose a letter.
    const QString etiqueta = QString::fromUtf8(GetParam().etiqueta);
    EXPECT_EQ(DameEtiquetaDia(t.app()), etiqueta);
    EXPECT_EQ(RutaCopiaBaseDatos(t.app()), t.folder().path() + QStringLiteral("/backup/") + etiqueta + QStringLiteral("_ventas.exe"));
    EXPECT_EQ(CarpetaShadowDia(t.app()), t.folder().path() + QStringLiteral("/raiz/shadow/") + etiqueta);
    // This is a file beside the day's folder, with the label in its name and no added ending; a
    // shadow copy removes it (see ShadowEscritorioScreen).
    EXPECT_EQ(FicheroShadowSobrante(t.app()), t.folder().path() + QStringLiteral("/raiz/shadow/") + etiqueta + QStringLiteral("_ventas"));
    // A week later the same names: each copy replaces the one of seven days before.
    t->clock().set(QDateTime(QDate(2024, 3, GetParam().dia + 7), QTime(0, 0)));
    EXPECT_EQ(DameEtiquetaDia(t.app()), etiqueta);
}

INSTANTIATE_TEST_SUITE_P(Semana, EtiquetaDia,
                         ::testing::Values(CasoDia{4, "lune"}, CasoDia{5, "mart"}, CasoDia{6, "miér"},
                                           CasoDia{7, "juev"}, CasoDia{8, "vier"}, CasoDia{9, "sába"},
                                           CasoDia{10, "domi"}));

TEST(NombresCopias, ADatabaseNameWithAPathIsRefused)
{
    test::TestApp t;
    // The name becomes part of a file path, so either kind of slash is refused wherever it stands,
    // and so is an empty name.
    for (const char *nombre : {"../ventas", "a/b", "a\\b", ""}) {
        t->state<AjustesConexion>().NombreBase = QString::fromUtf8(nombre);
        EXPECT_THROW(RutaCopiaBaseDatos(t.app()), db::DbError) << nombre;
    }
}

TEST(NombresCopias, PosicionUltimaBarra)
{
    const struct {
        const char *ruta;
        // Counted from 1, with 0 for no slash at all. In "C:\datos\*.*" the second backslash is
        // the ninth character; in "datos/sub\x" both kinds count and the later one, the tenth,
        // wins.
        int posicion;
    } casos[] = {{"C:\\datos\\*.*", 9}, {"/srv/copias/a.txt", 12}, {"datos/sub\\x", 10}, {"*.txt", 0}, {"", 0}};
    for (const auto &c : casos)
        EXPECT_EQ(PosicionUltimaBarra(QString::fromUtf8(c.ruta)), c.posicion) << c.ruta;
}

TEST(NombresCopias, StoredPathsStayInTheFoldersTheyName)
{
    test::TestApp t;
    const QString carpeta = t.folder().path();
    // Drive C becomes the folder raiz inside the program's folder. An absolute path stays where it
    // is, a relative one starts at the program's folder, and the result always ends in one slash.
    EXPECT_EQ(CarpetaListaCopias(t.app(), QStringLiteral("C:\\datos\\")), carpeta + QStringLiteral("/raiz/datos/"));
    EXPECT_EQ(CarpetaListaCopias(t.app(), QStringLiteral("/srv/copias")), QStringLiteral("/srv/copias/"));
    EXPECT_EQ(CarpetaListaCopias(t.app(), QStringLiteral("datos\\")), carpeta + QStringLiteral("/datos/"));
    EXPECT_EQ(CarpetaListaCopias(t.app(), QString()), carpeta + u'/');
    // Another drive has no folder to stand for it. That is an empty result for the caller to
    // handle, not an error like the climbing paths below.
    EXPECT_EQ(CarpetaListaCopias(t.app(), QStringLiteral("E:\\copias")), std::nullopt);
    // Any ".." is refused, after a drive, in an absolute path or alone, even where the path would
    // come back to an ordinary folder.
    for (const char *fuera : {"datos\\..\\..\\etc\\", "/srv/../etc", "..", "C:\\a\\..\\..\\b"})
        EXPECT_THROW(CarpetaListaCopias(t.app(), QString::fromUtf8(fuera)), db::DbError) << fuera;
}

// ---------------------------------------------------------------- CopyFiles

class CopyFilesScreen : public ::testing::Test
{
protected:
    QString ruta(const QString &nombre) const { return t.folder().file(nombre); }
    // Takes both folders relative to the test's own folder, so that a test names only "o" and "d".
    bool copia(const QString &origen, const QString &destino, bool subcarpetas, const QString &patron)
    {
        QString o = ruta(origen);
        QString d = ruta(destino);
        return pantalla.CopyFiles(o, d, subcarpetas, patron);
    }
    // Declared before the screen, which is built on its app and must be destroyed before it.
    mutable test::TestApp t;
    FrmApagar pantalla{t.app()};
};

TEST_F(CopyFilesScreen, EveryFilePatternCopiesFilesWithAndWithoutDot)
{
    // LEEME has no dot, yet "*.*" has to take it too: the pattern means every file, not every name
    // with a dot.
    t.folder().write(QStringLiteral("o/a.txt"), "a");
    t.folder().write(QStringLiteral("o/LEEME"), "l");
    t.folder().write(QStringLiteral("o/sub/b.txt"), "b");
    // The destination is made beforehand, so the test looks only at what is copied into it.
    QDir().mkpath(ruta(QStringLiteral("d")));
    ASSERT_TRUE(copia(QStringLiteral("o"), QStringLiteral("d"), false, QStringLiteral("*.*")));
    EXPECT_EQ(t.folder().read(QStringLiteral("d/a.txt")), QByteArray("a"));
    EXPECT_EQ(t.folder().read(QStringLiteral("d/LEEME")), QByteArray("l"));
    // Without the subfolder flag not even an empty "sub" may appear.
    EXPECT_FALSE(t.folder().exists(QStringLiteral("d/sub")));
    EXPECT_TRUE(pantalla.txtInfo->toPlainText().contains(QStringLiteral("Copiando ")));
}

TEST_F(CopyFilesScreen, SubfoldersAreWalkedAndMadeOnlyWhenAsked)
{
    // The capital ending is deliberate test data: "*.txt" has to match "a.TXT", so the pattern
    // ignores case.
    t.folder().write(QStringLiteral("o/a.TXT"), "a");
    t.folder().write(QStringLiteral("o/sub/b.txt"), "b");
    t.folder().write(QStringLiteral("o/sub/c.dat"), "c");
    QDir().mkpath(ruta(QStringLiteral("d")));
    ASSERT_TRUE(copia(QStringLiteral("o"), QStringLiteral("d"), true, QStringLiteral("*.txt")));
    EXPECT_TRUE(t.folder().exists(QStringLiteral("d/a.TXT")));
    EXPECT_EQ(t.folder().read(QStringLiteral("d/sub/b.txt")), QByteArray("b"));
    // The pattern also holds inside subfolders: b.txt is taken there and c.dat is left.
    EXPECT_FALSE(t.folder().exists(QStringLiteral("d/sub/c.dat")));
    EXPECT_TRUE(pantalla.txtInfo->toPlainText().contains(QStringLiteral("Creamos el directorio ") + ruta(QStringLiteral("d")) + QStringLiteral("/sub/")));
}

TEST_F(CopyFilesScreen, MoreThanAHundredSubfoldersIsAFailure)
{
    // Makes s0 to s100, which is 101 folders, one over the limit.
    for (int i = 0; i < 101; ++i)
        QDir().mkpath(ruta(QStringLiteral("o/s%1").arg(i)));
    QDir().mkpath(ruta(QStringLiteral("d")));
    // The limit applies even though subfolders were not asked for: the flag is false here and the
    // copy still fails.
    EXPECT_FALSE(copia(QStringLiteral("o"), QStringLiteral("d"), false, QStringLiteral("*.*")));
    EXPECT_TRUE(pantalla.txtInfo->toPlainText().startsWith(QStringLiteral("Error: ")));
    // With s100 gone exactly 100 are left, and the same call succeeds, so the limit itself is
    // allowed.
    QDir(ruta(QStringLiteral("o/s100"))).removeRecursively();
    EXPECT_TRUE(copia(QStringLiteral("o"), QStringLiteral("d"), false, QStringLiteral("*.*")));
}

TEST_F(CopyFilesScreen, AFailingSubfolderDoesNotStopItsSiblings)
{
    // Folder "a" goes over the limit and fails by itself, while "b" beside it is in order.
    for (int i = 0; i < 101; ++i)
        QDir().mkpath(ruta(QStringLiteral("o/a/s%1").arg(i)));
    t.folder().write(QStringLiteral("o/b/b.txt"), "b");
    QDir().mkpath(ruta(QStringLiteral("d")));
    // The failure inside "a" makes the whole result false, but b.txt has still been copied.
    EXPECT_FALSE(copia(QStringLiteral("o"), QStringLiteral("d"), true, QStringLiteral("*.*")));
    EXPECT_EQ(t.folder().read(QStringLiteral("d/b/b.txt")), QByteArray("b"));
    EXPECT_TRUE(pantalla.txtInfo->toPlainText().contains(QStringLiteral("Error: ")));
}

TEST_F(CopyFilesScreen, SymbolicLinksAreNotFollowed)
{
    t.folder().write(QStringLiteral("fuera/secreto.txt"), "s");
    QDir().mkpath(ruta(QStringLiteral("o")));
    QDir().mkpath(ruta(QStringLiteral("d")));
    // One link to a file and one to a folder: both are passed over without making the copy fail,
    // so the result is true and the destination stays empty.
    ASSERT_TRUE(QFile::link(ruta(QStringLiteral("fuera/secreto.txt")), ruta(QStringLiteral("o/enlace.txt"))));
    ASSERT_TRUE(QFile::link(ruta(QStringLiteral("fuera")), ruta(QStringLiteral("o/carpeta"))));
    ASSERT_TRUE(copia(QStringLiteral("o"), QStringLiteral("d"), true, QStringLiteral("*.*")));
    EXPECT_TRUE(QDir(ruta(QStringLiteral("d"))).isEmpty());
}

// ---------------------------------------------------------------- the copy list

class ListaCopiasScreen : public test::EngineTest
{
protected:
    void SetUp() override
    {
        // The base fixture has to run first, as the connection string used next comes from it.
        EngineTest::SetUp();
        t.connectMain(connectionString());
        // From here on the pauses and power actions are written to registro instead of being
        // carried out.
        test::EnergiaFalsa::instala(t.app(), registro);
        auto &aj = t->state<AjustesConexion>();
        aj.NombreBase = QStringLiteral("ventas");
        aj.CopiasSeguridadLocal = true;
    }
    // Orden fixes the order in which the rows are worked through, not the order in which a test
    // inserts them.
    void fila(int orden, const QString &origen, const QString &destino)
    {
        db().execute(QStringLiteral("INSERT INTO CopiasSeguridad (Orden, Origen, Destino) VALUES (?, ?, ?)"),
                     {orden, origen, destino});
    }
    QString ruta(const QString &nombre) const { return t.folder().file(nombre); }
    QString estado() const { return pantalla->Label2->text(); }

    mutable test::TestApp t;
    QStringList registro;
    // Built together with the fixture, so before SetUp connects the database and fills in the
    // settings. The screen has to take those from the app when a copy runs, not in its
    // constructor.
    std::unique_ptr<FrmApagar> pantalla = std::make_unique<FrmApagar>(t.app());
};

TEST_P(ListaCopiasScreen, AnEmptyListHasNothingToCopy)
{
    pantalla->RealizaCopiasLista(QString());
    EXPECT_EQ(estado(), QStringLiteral("No hay nada para copiar"));
    EXPECT_TRUE(pantalla->ProgressBar1->isHidden());
}

TEST_P(ListaCopiasScreen, RowsCopyTheirPatternInOrderAndAMissingDestinationIsPassedOver)
{
    t.folder().write(QStringLiteral("datos/a.txt"), "a");
    t.folder().write(QStringLiteral("datos/b.dat"), "b");
    t.folder().write(QStringLiteral("datos/sub/c.txt"), "c");
    QDir().mkpath(ruta(QStringLiteral("copias")));
    // Inserted in reverse on purpose: the row with Orden 1, whose destination does not exist, is
    // worked through first, and the good row must still be copied after it.
    fila(2, QStringLiteral("datos\\*.txt"), QStringLiteral("copias"));
    fila(1, QStringLiteral("datos\\b.dat"), QStringLiteral("no_existe"));
    // The first row's connection was closed by the shadow copy: the list opens it to read.
    t->state<DataEnvironment>().Connection1().close();

    pantalla->RealizaCopiasLista(QString());

    // The row is passed over, but a copy that was not made is never a success.
    EXPECT_TRUE(estado().startsWith(QStringLiteral("La Copia de seguridad ha fallado\rNo se ha podido copiar ")))
        << estado().toStdString();
    EXPECT_TRUE(estado().contains(QStringLiteral("no_existe/b.dat"))) << estado().toStdString();
    // Only the row without a destination counts as failed.
    ASSERT_EQ(pantalla->FallosCopias.size(), 1);
    EXPECT_EQ(t.folder().read(QStringLiteral("copias/a.txt")), QByteArray("a"));
    // c.txt fits the pattern, but the list does not go down into subfolders.
    EXPECT_FALSE(t.folder().exists(QStringLiteral("copias/sub")));
    // A missing destination is reported, never created.
    EXPECT_FALSE(t.folder().exists(QStringLiteral("no_existe")));
    EXPECT_TRUE(pantalla->ProgressBar1->isHidden());
    EXPECT_TRUE(pantalla->txtInfo->isHidden());
    // Two pauses and nothing else: working through the list does not itself end the program or
    // switch off the machine.
    EXPECT_EQ(registro, (QStringList{QStringLiteral("pausa 500"), QStringLiteral("pausa 500")}));
    // The list opened the connection only to read its rows and leaves it closed, as it found it.
    EXPECT_FALSE(t->state<DataEnvironment>().Connection1().isOpen());
}

TEST_P(ListaCopiasScreen, EveryCopyMadeGivesSuccessAndAReplacedCopyIsNeverLost)
{
    t.folder().write(QStringLiteral("datos/a.txt"), "nueva");
    // An older copy under the same name, which the new content has to replace.
    t.folder().write(QStringLiteral("copias/a.txt"), "vieja");
    fila(1, QStringLiteral("datos\\a.txt"), QStringLiteral("copias"));
    pantalla->RealizaCopiasLista(QString());
    EXPECT_EQ(estado(), QStringLiteral("Copia de seguridad Completada con exito"));
    EXPECT_TRUE(pantalla->FallosCopias.isEmpty());
    EXPECT_EQ(t.folder().read(QStringLiteral("copias/a.txt")), QByteArray("nueva"));
    // No temporary file may stay beside the finished copy.
    EXPECT_FALSE(t.folder().exists(QStringLiteral("copias/a.txt.tmp")));

    // A source that cannot be read leaves the older copy in place, and says so.
    EXPECT_FALSE(pantalla->CopiaFichero(ruta(QStringLiteral("datos/falta.txt")), ruta(QStringLiteral("copias/a.txt"))));
    EXPECT_EQ(t.folder().read(QStringLiteral("copias/a.txt")), QByteArray("nueva"));
    // The list was empty a moment ago, so this one entry belongs to the source that could not be
    // read.
    ASSERT_EQ(pantalla->FallosCopias.size(), 1);
    const QString log = QString::fromUtf8(t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray()));
    EXPECT_TRUE(log.contains(QStringLiteral("No se ha podido copiar "))) << log.toStdString();
}

TEST_P(ListaCopiasScreen, ARowThatClimbsOutOfItsFolderStopsTheList)
{
    t.folder().write(QStringLiteral("datos/a.txt"), "a");
    t.folder().write(QStringLiteral("secreto/clave.txt"), "s");
    QDir().mkpath(ruta(QStringLiteral("copias")));
    fila(1, QStringLiteral("datos\\*.*"), QStringLiteral("copias"));
    // Row 2 climbs out through its origin and row 3 through its destination. The list stops at row
    // 2, so the good row before them is the only one copied.
    fila(2, QStringLiteral("datos\\..\\secreto\\*.*"), QStringLiteral("copias"));
    fila(3, QStringLiteral("datos\\*.*"), QStringLiteral("copias\\..\\..\\fuera"));

    pantalla->RealizaCopiasLista(QString());

    // One row of three was done when the list stopped: 1 / 3 is 33,33 %, written with a decimal
    // comma.
    EXPECT_TRUE(estado().startsWith(QStringLiteral("La Copia de seguridad ha fallado al 33,33 %\r"))) << estado().toStdString();
    EXPECT_TRUE(t.folder().exists(QStringLiteral("copias/a.txt")));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("copias/clave.txt")));
}

// The day's backup of the server database (pg_dump) lands in the backup
// folder and in the first row's destination; the desktop database makes none.
TEST_P(ListaCopiasScreen, TheServerBackupAlsoGoesToTheFirstDestination)
{
    t->state<ParametrosFilasCreadas>().CopiasDeSeguridad = true;
    // The folder for the backup has to be there already; the next test shows the failure without
    // it.
    QDir().mkpath(ruta(QStringLiteral("backup")));
    QDir().mkpath(ruta(QStringLiteral("copias")));
    QDir().mkpath(ruta(QStringLiteral("otra")));
    t.folder().write(QStringLiteral("datos/a.txt"), "a");
    fila(1, QStringLiteral("datos\\a.txt"), QStringLiteral("copias"));
    fila(2, QStringLiteral("datos\\a.txt"), QStringLiteral("otra"));

    pantalla->RealizaCopiasSeguridad();

    const QString copia = QStringLiteral("mart_ventas.exe");
    EXPECT_EQ(pantalla->Label1->text(), QStringLiteral("Realizando copia de seguridad y apagando el equipo ......"));
    EXPECT_EQ(estado(), QStringLiteral("Copia de seguridad Completada con exito"));
    // A comparison, not a plain check: on the desktop engine the file has to be absent.
    EXPECT_EQ(t.folder().exists(QStringLiteral("backup/") + copia), isServer());
    EXPECT_EQ(t.folder().exists(QStringLiteral("copias/") + copia), isServer());
    // The second row's destination gets the files its row names, but not the database backup.
    EXPECT_FALSE(t.folder().exists(QStringLiteral("otra/") + copia));
    if (isServer()) {
        // An archive in pg_dump's custom format starts with these five letters, so the file is a
        // real dump and not just an empty one with the right name.
        EXPECT_EQ(t.folder().read(QStringLiteral("copias/") + copia)->left(5), QByteArray("PGDMP"));
    }
}

TEST_P(ListaCopiasScreen, WithoutTheBackupFolderTheServerBackupFails)
{
    t->state<ParametrosFilasCreadas>().CopiasDeSeguridad = true;
    // Empty on both engines: the server's dump fails for lack of the folder, and the desktop
    // database makes none. Only the log and FallosCopias tell the two apart.
    EXPECT_TRUE(pantalla->CopiaBaseDatos().isEmpty());
    const QString log = QString::fromUtf8(t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray()));
    EXPECT_EQ(log.contains(QStringLiteral("Error en la copia de seguridad")), isServer());
    // The failed dump is the operator's to know, not only the day log's.
    EXPECT_EQ(pantalla->FallosCopias.size(), isServer() ? 1 : 0);
}

TPV_ENGINE_TEST_SUITE(ListaCopiasScreen);

// ---------------------------------------------------------------- shadow copies

class ShadowEscritorioScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &aj = t->state<AjustesConexion>();
        aj.NombreBase = QStringLiteral("tpv.mdb");
        aj.RutaServidorDatos = QStringLiteral("LOCAL");
        aj.ClaveBasesDatos = QStringLiteral("clave");
        // The main database and the local settings each get a table with two rows, so that a count
        // of 2 in a copy shows it can be opened and is whole.
        for (const char *fichero : {"tpv.mdb", "ParametrosLocales.mdb"}) {
            auto c = db::openConnection(cadena(QString::fromUtf8(fichero)) + QStringLiteral(";Create=True"));
            c->execute(QStringLiteral("CREATE TABLE t (id INTEGER)"));
            c->execute(QStringLiteral("INSERT INTO t VALUES (1)"));
            c->execute(QStringLiteral("INSERT INTO t VALUES (2)"));
        }
        auto &c1 = t->state<DataEnvironment>().Connection1();
        c1.setConnectionString(cadena(QStringLiteral("tpv.mdb")));
        // Left open, as in a running program, so the copy has to cope with a database in use.
        c1.open();
        // A leftover beside the day's folder, which the shadow copy has to clear away.
        t.folder().write(QStringLiteral("raiz/shadow/mart_tpv.mdb"), "sobrante");
    }
    QString cadena(const QString &fichero) const
    {
        return CadenaConexionBaseDatos(t.app(), t.folder().file(fichero));
    }
    qlonglong filas(const QString &fichero)
    {
        // Opens the file with the connection string the program uses for its own databases, so a
        // copy that cannot be opened that way fails the test.
        return db::openConnection(cadena(fichero))->query(QStringLiteral("SELECT count(*) AS n FROM t")).integer(QStringLiteral("n"));
    }
    mutable test::TestApp t;
    FrmApagar pantalla{t.app()};
};

TEST_F(ShadowEscritorioScreen, CopiesTheDatabaseAndSettingsEncryptedIntoTheDayFolder)
{
    pantalla.RealizaShadowLocal();
    EXPECT_EQ(pantalla.Label2->text(), QStringLiteral("Realizando Shadow Correcta"));
    // The database goes into the day's folder, the settings go one level up, shared by all days,
    // and a third copy, seg_tpv.mdb, stays in the program's folder.
    EXPECT_EQ(filas(QStringLiteral("raiz/shadow/mart/tpv.mdb")), 2);
    EXPECT_EQ(filas(QStringLiteral("raiz/shadow/ParametrosLocales.mdb")), 2);
    EXPECT_EQ(filas(QStringLiteral("seg_tpv.mdb")), 2);
    EXPECT_FALSE(t.folder().exists(QStringLiteral("raiz/shadow/mart_tpv.mdb")));
    // The shadow copy leaves the main connection closed; whoever needs it next has to open it
    // again, as the copy list does.
    EXPECT_FALSE(t->state<DataEnvironment>().Connection1().isOpen());
}

TEST_F(ShadowEscritorioScreen, WithoutGrabaShadowOnlyTheLocalBackupIsMade)
{
    t->state<ParametrosCierre>().GrabaShadow = false;
    // Plain text, not a database, so the count of 2 below can only come from a new copy put in its
    // place.
    t.folder().write(QStringLiteral("seg_tpv.mdb"), "copia vieja");
    t.folder().write(QStringLiteral("seg_tpv.mdb.zip"), "zip viejo");
    pantalla.RealizaShadowLocal();
    EXPECT_EQ(pantalla.Label2->text(), QStringLiteral("Realizando Shadow Correcta"));
    EXPECT_EQ(filas(QStringLiteral("seg_tpv.mdb")), 2);
    EXPECT_FALSE(t.folder().exists(QStringLiteral("seg_tpv.mdb.zip")));
    // No half-finished file may remain under the temporary name.
    EXPECT_FALSE(t.folder().exists(QStringLiteral("seg_tpv.mdb.nueva")));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("raiz/shadow/mart")));
    // Without the shadow the main connection is left open.
    EXPECT_TRUE(t->state<DataEnvironment>().Connection1().isOpen());
}

// An old copy that cannot be deleted is logged; the new copy is made all
// the same.
TEST_F(ShadowEscritorioScreen, AnOldCopyThatCannotBeDeletedIsLogged)
{
    t->state<ParametrosCierre>().GrabaShadow = false;
    // A folder with a file in it, under the name of the old zip: deleting it as a file fails,
    // which forces the case.
    t.folder().write(QStringLiteral("seg_tpv.mdb.zip/dentro.txt"), "x");
    pantalla.RealizaShadowLocal();
    EXPECT_EQ(filas(QStringLiteral("seg_tpv.mdb")), 2);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("fallo Borrado temporales")));
}

TEST_F(ShadowEscritorioScreen, AMissingDatabaseIsReportedOnTheScreenAndInTheLog)
{
    // No file of this name was made in SetUp, so the copy has nothing to read.
    t->state<AjustesConexion>().NombreBase = QStringLiteral("otra.mdb");
    pantalla.RealizaShadowLocal();
    EXPECT_TRUE(pantalla.Label2->text().startsWith(QStringLiteral("Error al crear Shadow \r")));
    const QString log = QString::fromUtf8(t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray()));
    EXPECT_TRUE(log.contains(QStringLiteral("Error al crear Shadow.")));
    EXPECT_TRUE(log.contains(QStringLiteral("No existe BASE DATOS")));
}

// The server's shadow copy is made only on the computer that runs the
// server. It speaks to the server, so it runs in the server's pass only.
class ShadowPostgreSQLScreen : public ::testing::TestWithParam<db::Engine>
{
};

TEST_P(ShadowPostgreSQLScreen, OnlyTheServersComputerWritesTheCopy)
{
    test::TestDatabase base(db::Engine::PostgreSQL);
    // Both passes share one database but get a new app and folder each, so a file from one pass
    // cannot be taken for the other's.
    for (const bool enElServidor : {false, true}) {
        test::TestApp t;
        t.connectMain(base.connectionString());
        auto &aj = t->state<AjustesConexion>();
        aj.NombreBase = QStringLiteral("ventas");
        t->state<EstadoConexiones>().InstanciaSql = QStringLiteral("\\SQLEXPRESS");
        // The computer's name and the instance are put in small letters here, while InstanciaSql
        // has capitals: the match must ignore case.
        aj.ServidorSql = enElServidor ? DameNombreEquipo(t.app()).toLower() + QStringLiteral("\\sqlexpress")
                                      : QStringLiteral("otro\\SQLEXPRESS");
        FrmApagar pantalla(t.app());
        pantalla.RealizaShadowSql();
        // On another computer too the screen reports success: having nothing to copy there is not
        // a failure.
        EXPECT_EQ(pantalla.Label2->text(), QStringLiteral("Realizando Shadow Correcta"));
        EXPECT_EQ(t.folder().exists(QStringLiteral("raiz/shadow/mart/mart_ventas.exe")), enElServidor);
        // The shadow setting is still on in both passes, so the file is missing because of the
        // computer and not because copies were turned off.
        EXPECT_TRUE(t->state<ParametrosCierre>().GrabaShadow);
    }
}

TPV_SERVER_TEST_SUITE(ShadowPostgreSQLScreen);

} // namespace
} // namespace tpv
