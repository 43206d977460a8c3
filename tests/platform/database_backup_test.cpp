/*
 * Checks backups on real files and a real server: a SQLite file copied under its own password, and
 * a PostgreSQL database dumped by pg_dump. Each test works in a temporary directory that is
 * deleted with its contents when the object goes. Both kinds of copy must end with mode 0600 and
 * no .tmp file beside them, and a failed SQLite backup must leave the earlier copy untouched.
 */
#include "platform/database_backup.h"

#include "support/test_database.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tpv::db {
namespace {

std::unique_ptr<Connection> abre(const QString &fichero, const QString &clave, bool crear = false)
{
    // Path and password are quoted so that a semicolon or an outer blank stays part of the value.
    // Password is left out altogether when clave is empty.
    QString cs = QStringLiteral("Provider=SQLite;Data Source=\"%1\"").arg(fichero);
    if (!clave.isEmpty())
        cs += QStringLiteral(";Password=\"%1\"").arg(clave);
    if (crear)
        cs += QStringLiteral(";Create=True");
    return openConnection(cs);
}

// The file's permission bits.
mode_t modo(const QString &fichero)
{
    // A file that cannot be read by stat gives 0, so a missing copy fails the comparison with
    // 0600. The mask drops the file type bits.
    struct stat st {};
    return ::stat(QFile::encodeName(fichero).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

qlonglong filas(Connection &c)
{
    return c.query(QStringLiteral("SELECT count(*) AS n FROM t")).integer(QStringLiteral("n"));
}

class CopiaSqlite : public ::testing::TestWithParam<const char *>
{
protected:
    QString clave() const { return QString::fromUtf8(GetParam()); }
    QString ruta(const char *nombre) const { return dir.filePath(QString::fromUtf8(nombre)); }
    // GoogleTest builds a new fixture for each test, so no test sees the files of another.
    QTemporaryDir dir;
};

// The copy holds what was committed when it was made, even while another
// session is writing, and opens with the same password only.
TEST_P(CopiaSqlite, IsTheCommittedDatabaseUnderTheSamePassword)
{
    auto origen = abre(ruta("base.mdb"), clave(), true);
    origen->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, nombre TEXT)"));
    for (int i = 1; i <= 3; ++i)
        origen->execute(QStringLiteral("INSERT INTO t (nombre) VALUES (?)"), {QStringLiteral("fila")});
    // The transaction stays open across the backup and is rolled back only afterwards, so the
    // fourth row is pending while the copy is made. The copy must hold 3 rows, not 4.
    origen->begin();
    origen->execute(QStringLiteral("INSERT INTO t (nombre) VALUES ('sin confirmar')"));

    backupSqliteFile(ruta("base.mdb"), clave(), ruta("copia.mdb"));
    origen->rollback();

    auto copia = abre(ruta("copia.mdb"), clave());
    EXPECT_EQ(filas(*copia), 3);
    // Closes the session that had the right password, so the next opening stands on its own.
    copia.reset();
    if (!clave().isEmpty()) {
        EXPECT_THROW(abre(ruta("copia.mdb"), QString()), DbError) << "the copy must stay encrypted";
    }
    EXPECT_FALSE(QFile::exists(ruta("copia.mdb.tmp")));
}

TEST_P(CopiaSqlite, TheCopyIsReadableByItsOwnerOnly)
{
    abre(ruta("base.mdb"), clave(), true)->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY)"));
    // With a umask of 0 nothing is taken off the permissions a file is created with, so 0600 can
    // only come from the backup itself. The umask belongs to the whole process, hence it is put
    // back right after the call.
    const mode_t antes = ::umask(0);
    backupSqliteFile(ruta("base.mdb"), clave(), ruta("copia.mdb"));
    ::umask(antes);
    EXPECT_EQ(modo(ruta("copia.mdb")), 0600);
}

TEST_P(CopiaSqlite, ReplacesAnOlderCopy)
{
    auto origen = abre(ruta("base.mdb"), clave(), true);
    origen->execute(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY)"));
    backupSqliteFile(ruta("base.mdb"), clave(), ruta("copia.mdb"));
    origen->execute(QStringLiteral("INSERT INTO t DEFAULT VALUES"));
    backupSqliteFile(ruta("base.mdb"), clave(), ruta("copia.mdb"));
    // The first copy was made while the table was empty, so a count of 1 shows that the second one
    // took its place.
    EXPECT_EQ(filas(*abre(ruta("copia.mdb"), clave())), 1);
}

// The name of each case comes from the first character of its password: Plana when the string is
// empty, Cifrada otherwise.
INSTANTIATE_TEST_SUITE_P(Claves, CopiaSqlite, ::testing::Values("", "clave secreta"),
                         [](const auto &info) { return std::string(*info.param ? "Cifrada" : "Plana"); });

TEST(CopiaSqliteFallos, WrongPasswordOrMissingFileLeavesTheOldCopy)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("base.mdb"));
    const QString copia = dir.filePath(QStringLiteral("copia.mdb"));
    abre(base, QStringLiteral("buena"), true)->execute(QStringLiteral("CREATE TABLE t (id INTEGER)"));
    {
        // The inner block closes the file, and so writes it out, before any backup runs. Its
        // content is plain text and not a database, so any replacement would show.
        QFile vieja(copia);
        ASSERT_TRUE(vieja.open(QIODevice::WriteOnly));
        vieja.write("vieja");
    }
    try {
        backupSqliteFile(base, QStringLiteral("mala"), copia);
        ADD_FAILURE() << "a wrong password must fail";
    } catch (const DbError &e) {
        // The kind is checked too, so that a wrong password can be told from other failures to
        // open the file.
        EXPECT_EQ(e.kind(), ErrorKind::WrongPassword);
    }
    EXPECT_THROW(backupSqliteFile(dir.filePath(QStringLiteral("no.mdb")), QString(), copia), DbError);
    // Read once after both failures, so neither the wrong password nor the missing source may have
    // touched the old copy.
    QFile vieja(copia);
    ASSERT_TRUE(vieja.open(QIODevice::ReadOnly));
    EXPECT_EQ(vieja.readAll(), QByteArray("vieja"));
}

// pg_dump against the test server: a custom-format archive of the database.
class CopiaPostgreSQL : public ::testing::TestWithParam<db::Engine>
{};

TEST_P(CopiaPostgreSQL, DumpsTheDatabaseTheConnectionNames)
{
    test::TestDatabase base(Engine::PostgreSQL);
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("copia.exe"));
    dumpPostgresDatabase(ConnectionString::parse(base.connectionString()), destino);
    QFile copia(destino);
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    // Archives in the custom format of pg_dump start with these five bytes, whereas a plain SQL
    // dump does not. The .exe ending of the destination has no bearing on the format.
    EXPECT_EQ(copia.read(5), QByteArray("PGDMP"));
    EXPECT_FALSE(QFile::exists(destino + QStringLiteral(".tmp")));
    // Readable by its owner only, whatever the process's umask.
    EXPECT_EQ(modo(destino), 0600);
}

TEST_P(CopiaPostgreSQL, AFailedDumpReportsPgDumpsMessage)
{
    QTemporaryDir dir;
    const QString destino = dir.filePath(QStringLiteral("copia.exe"));
    try {
        dumpPostgresDatabase(ConnectionString::parse(QStringLiteral("Provider=PostgreSQL;Database=no_existe_tpv")), destino);
        ADD_FAILURE() << "a missing database must fail";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("pg_dump ha fallado"))) << e.message().toStdString();
    }
    // After a failure nothing may stand at the destination, or an incomplete archive could be
    // mistaken for a backup.
    EXPECT_FALSE(QFile::exists(destino));
}

TPV_SERVER_TEST_SUITE(CopiaPostgreSQL);

} // namespace
} // namespace tpv::db
