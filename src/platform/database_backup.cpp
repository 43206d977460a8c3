/*
 * Makes checked copies of the SQLite and PostgreSQL databases and restores a PostgreSQL archive.
 * Both kinds of backup write to a ".tmp" file beside the target, verify it, and only then rename
 * it over the target, so a failed backup leaves the previous copy in place. SQLite is copied in
 * process through its backup interface; PostgreSQL goes through pg_dump and pg_restore, which get
 * the connection values from their environment. Failures are thrown as DbError.
 */
#include "platform/database_backup.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <sys/stat.h>

namespace tpv::db {

namespace {

// Uses sqlite3_close_v2, which accepts a handle that still has unfinished statements and frees it
// once they are finalized.
struct SqliteCloser {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

// Takes the message from the handle when there is one, since it is more specific than the text for
// the bare code. The handle must still be open when this is called.
[[noreturn]] void fail(const QString &what, const QString &path, sqlite3 *db, int rc)
{
    const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw DbError(ErrorKind::Other, QStringLiteral("%1 «%2»: %3").arg(what, path, why), QString::number(rc));
}

SqliteHandle openKeyed(const QString &path, const QString &password, int flags)
{
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    // Owned before the result is checked, because SQLite usually hands back a handle even when
    // opening fails, and that handle must be closed too.
    SqliteHandle db(raw);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("No se puede abrir la base de datos"), path, raw, rc);
    if (!password.isEmpty()) {
        // The key has to be set before anything reads the file. sqlite3_key does not test the
        // password, so a wrong one passes here and shows only at the first read. The local bytes
        // are overwritten once SQLCipher has been given them.
        QByteArray key = password.toUtf8();
        const int keyRc = sqlite3_key(raw, key.constData(), int(key.size()));
        key.fill('\0');
        if (keyRc != SQLITE_OK)
            fail(QStringLiteral("No se puede abrir la base de datos"), path, raw, keyRc);
    }
    // A statement that meets another session's lock retries for up to 5 seconds before it reports
    // SQLITE_BUSY.
    sqlite3_busy_timeout(raw, 5000);
    return db;
}

// Puts the finished, checked temporary file in the target's place in one
// step (rename(2) replaces an existing file atomically): an older copy is
// never deleted before the new one is there.
void putInPlace(const QString &temporary, const QString &target)
{
    // A copy holds every sale and customer: its owner alone reads it.
    if (::chmod(QFile::encodeName(temporary).constData(), S_IRUSR | S_IWUSR) != 0) {
        // The error text is taken before the file is removed, because the removal may change
        // errno.
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporary);
        throw DbError(ErrorKind::Other, QStringLiteral("No se puede proteger la copia «%1»: %2").arg(target, why));
    }
    // The temporary name is the target's with a suffix, so both lie in the same directory, as a
    // rename within one file system needs.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString why = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporary);
        throw DbError(ErrorKind::Other, QStringLiteral("No se puede escribir la copia «%1»: %2").arg(target, why));
    }
}

[[noreturn]] void badCopy(const QString &temporary, const QString &target, const QString &why)
{
    // Only the temporary file is removed; an older copy at the target stays.
    QFile::remove(temporary);
    throw DbError(ErrorKind::Other, QStringLiteral("La copia «%1» no es válida: %2").arg(target, why));
}

// The new copy opens with its password and passes SQLite's own check.
void verifySqliteCopy(const QString &temporary, const QString &password, const QString &target)
{
    // SQLite opens a zero-length file as a new, empty database, which would pass the check below,
    // so the size is tested first.
    if (QFileInfo(temporary).size() <= 0)
        badCopy(temporary, target, QStringLiteral("está vacía"));
    // The reason is collected here and reported after the block, when the statement and the handle
    // are closed and the file can be removed.
    QString why;
    {
        SqliteHandle copy = openKeyed(temporary, password, SQLITE_OPEN_READONLY);
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(copy.get(), "PRAGMA quick_check", -1, &stmt, nullptr) != SQLITE_OK) {
            why = QString::fromUtf8(sqlite3_errmsg(copy.get()));
        } else {
            // quick_check answers a single row "ok" for a sound database; otherwise its rows
            // describe problems, and the first one is reported. No row at all means the step
            // failed, and the message comes from the handle. The text is copied before the
            // statement is finalized, which would free it.
            const int rc = sqlite3_step(stmt);
            const QString result =
                rc == SQLITE_ROW ? QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))) : QString();
            if (result != QLatin1String("ok"))
                why = rc == SQLITE_ROW ? result : QString::fromUtf8(sqlite3_errmsg(copy.get()));
        }
        sqlite3_finalize(stmt);
    }
    if (!why.isEmpty())
        badCopy(temporary, target, why);
}

// The archive is pg_dump's custom format and pg_restore can read its table
// of contents.
void verifyDump(const QString &temporary, const QString &target, const QProcessEnvironment &env)
{
    QFile file(temporary);
    if (!file.open(QIODevice::ReadOnly) || file.size() <= 0)
        badCopy(temporary, target, QStringLiteral("está vacía"));
    if (file.read(5) != "PGDMP")
        badCopy(temporary, target, QStringLiteral("no es un archivo de pg_dump"));
    file.close();
    QProcess list;
    list.setProcessEnvironment(env);
    list.setProgram(QStringLiteral("pg_restore"));
    list.setArguments({QStringLiteral("--list"), temporary});
    // The listing itself is discarded: only the exit status and the error output count.
    list.setStandardOutputFile(QProcess::nullDevice());
    list.start();
    if (!list.waitForStarted(10000))
        badCopy(temporary, target, QStringLiteral("no se puede ejecutar pg_restore: %1").arg(list.errorString()));
    if (!list.waitForFinished(5 * 60 * 1000)) {
        // After the kill, waits for the process to end so that it no longer holds the file when
        // badCopy removes it.
        list.kill();
        list.waitForFinished(5000);
        badCopy(temporary, target, QStringLiteral("pg_restore no ha terminado a tiempo"));
    }
    // The exit code means something only after a normal exit, so a crash is tested for first.
    if (list.exitStatus() != QProcess::NormalExit || list.exitCode() != 0)
        badCopy(temporary, target, QString::fromLocal8Bit(list.readAllStandardError()).trimmed());
}

} // namespace

void backupSqliteFile(const QString &source, const QString &password, const QString &target)
{
    if (!QFileInfo(source).isFile())
        throw DbError(ErrorKind::ConnectionLost, QStringLiteral("No se encuentra la base de datos «%1»").arg(source));
    const QString temporary = target + QStringLiteral(".tmp");
    // A file left by an interrupted run would otherwise be opened as the destination, possibly
    // under another password.
    QFile::remove(temporary);
    {
        SqliteHandle from = openKeyed(source, password, SQLITE_OPEN_READONLY);
        // A wrong password shows on the first read, not on opening.
        if (const int rc = sqlite3_exec(from.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            rc != SQLITE_OK) {
            // The low byte of an extended SQLite result code is its primary code: 266, a read
            // error, gives 10. SQLCipher reports SQLITE_NOTADB when the key does not decrypt the
            // first page, hence the password error.
            if ((rc & 0xff) == SQLITE_NOTADB)
                throw DbError(ErrorKind::WrongPassword,
                              QStringLiteral("La contraseña de la base de datos «%1» no es correcta").arg(source),
                              QString::number(rc));
            fail(QStringLiteral("No se puede leer la base de datos"), source, from.get(), rc);
        }
        {
            // Made empty and owner-only first, so the copy is never readable by others.
            QFile vacia(temporary);
            // The file is closed at the end of this block, before SQLite opens it. Being empty, it
            // is taken as a new database and keeps the permissions set here.
            if (vacia.open(QIODevice::WriteOnly))
                vacia.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        // The copy gets the source's password, and verifySqliteCopy opens it with the same one.
        SqliteHandle to = openKeyed(temporary, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_backup *backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
        if (!backup) {
            // The message belongs to the handle, so it is copied before the handle is closed; the
            // file is removed after that.
            const QString why = QString::fromUtf8(sqlite3_errmsg(to.get()));
            to.reset();
            QFile::remove(temporary);
            throw DbError(ErrorKind::Other, QStringLiteral("No se puede copiar la base de datos «%1»: %2").arg(source, why));
        }
        // One step: the source is read under one read lock, so the copy is
        // the database as it stood at one moment.
        int rc = sqlite3_backup_step(backup, -1);
        // Must be called whatever the step returned, as it frees the backup object and ends its
        // hold on both databases.
        const int finishRc = sqlite3_backup_finish(backup);
        // A complete step returns SQLITE_DONE, not SQLITE_OK, so its result gives way to that of
        // finish: DONE then OK ends as 0 and passes, while a step that returned BUSY keeps its 5
        // and is reported as a conflict.
        if (rc == SQLITE_DONE)
            rc = finishRc;
        if (rc != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errstr(rc));
            to.reset();
            QFile::remove(temporary);
            throw DbError(rc == SQLITE_BUSY || rc == SQLITE_LOCKED ? ErrorKind::Conflict : ErrorKind::Other,
                          QStringLiteral("No se puede copiar la base de datos «%1»: %2").arg(source, why),
                          QString::number(rc));
        }
    }
    // Both handles were closed with the block above, so the check opens the finished file afresh.
    verifySqliteCopy(temporary, password, target);
    putInPlace(temporary, target);
}

namespace {

// The connection values as the environment of pg_dump and pg_restore, so
// no password reaches a command line.
QProcessEnvironment entornoPostgres(const ConnectionString &cs)
{
    // libpq's keywords and the environment variables pg_dump reads them from.
    static const QList<QPair<QString, QString>> variables = {
        {QStringLiteral("host"), QStringLiteral("PGHOST")},
        {QStringLiteral("hostaddr"), QStringLiteral("PGHOSTADDR")},
        {QStringLiteral("port"), QStringLiteral("PGPORT")},
        {QStringLiteral("dbname"), QStringLiteral("PGDATABASE")},
        {QStringLiteral("user"), QStringLiteral("PGUSER")},
        {QStringLiteral("password"), QStringLiteral("PGPASSWORD")},
        {QStringLiteral("sslmode"), QStringLiteral("PGSSLMODE")},
        {QStringLiteral("connect_timeout"), QStringLiteral("PGCONNECT_TIMEOUT")},
        {QStringLiteral("passfile"), QStringLiteral("PGPASSFILE")},
    };
    // Only the keywords in the table are handed on. Others that libpqParams returns, such as
    // keepalives and tcp_user_timeout, do not reach the tools.
    const QMap<QString, QString> params = cs.libpqParams();
    // Starting from the system environment keeps the search path for the programs and any PG
    // variables that the string does not set; those it does set are replaced.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[keyword, variable] : variables) {
        if (params.contains(keyword))
            env.insert(variable, params.value(keyword));
    }
    env.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("tpv copia"));
    return env;
}

} // namespace

void dumpPostgresDatabase(const ConnectionString &cs, const QString &target, int timeoutMs)
{
    const QProcessEnvironment env = entornoPostgres(cs);

    const QString temporary = target + QStringLiteral(".tmp");
    QFile::remove(temporary);
    QProcess dump;
    dump.setProcessEnvironment(env);
    // The dump is made readable by its owner only from its first byte.
    dump.setChildProcessModifier([] { ::umask(S_IRWXG | S_IRWXO); });
    dump.setProgram(QStringLiteral("pg_dump"));
    // With --no-password pg_dump fails when it lacks a password instead of waiting at a prompt
    // that nobody would answer.
    dump.setArguments({QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                       QStringLiteral("--file=") + temporary});
    dump.start();
    if (!dump.waitForStarted(10000))
        throw DbError(ErrorKind::Other, QStringLiteral("No se puede ejecutar pg_dump: %1").arg(dump.errorString()));
    if (!dump.waitForFinished(timeoutMs)) {
        // The order matters: the process is killed and waited for before the file is removed, so
        // that it is no longer writing to it.
        dump.kill();
        dump.waitForFinished(5000);
        QFile::remove(temporary);
        throw DbError(ErrorKind::Other, QStringLiteral("pg_dump no ha terminado a tiempo"));
    }
    if (dump.exitStatus() != QProcess::NormalExit || dump.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(dump.readAllStandardError()).trimmed();
        QFile::remove(temporary);
        throw DbError(ErrorKind::Other, QStringLiteral("pg_dump ha fallado: %1").arg(why));
    }
    // The archive is checked under its temporary name; verifyDump throws if it is not usable, and
    // the target is then left alone.
    verifyDump(temporary, target, env);
    putInPlace(temporary, target);
}

void restorePostgresDatabase(const ConnectionString &cs, const QString &archive, int timeoutMs)
{
    if (!QFileInfo(archive).isFile())
        throw DbError(ErrorKind::Other, QStringLiteral("No existe la copia %1").arg(archive));
    // The database name below is read from this environment, so PGDATABASE from the system serves
    // when the string names none. pg_restore needs --dbname to write into a database; without it,
    // it would not connect to one.
    const QProcessEnvironment env = entornoPostgres(cs);
    QProcess restore;
    restore.setProcessEnvironment(env);
    restore.setProgram(QStringLiteral("pg_restore"));
    // One transaction: a restore that fails leaves the database as it was.
    restore.setArguments({QStringLiteral("--clean"), QStringLiteral("--if-exists"), QStringLiteral("--no-owner"),
                          QStringLiteral("--single-transaction"), QStringLiteral("--exit-on-error"),
                          QStringLiteral("--no-password"), QStringLiteral("--dbname=") + env.value(QStringLiteral("PGDATABASE")),
                          archive});
    restore.start();
    if (!restore.waitForStarted(10000))
        throw DbError(ErrorKind::Other, QStringLiteral("No se puede ejecutar pg_restore: %1").arg(restore.errorString()));
    if (!restore.waitForFinished(timeoutMs)) {
        // Killing pg_restore ends its session, and the server undoes a transaction that was not
        // yet committed.
        restore.kill();
        restore.waitForFinished(5000);
        throw DbError(ErrorKind::Other, QStringLiteral("pg_restore no ha terminado a tiempo"));
    }
    // With --exit-on-error the first failed statement ends the run with a nonzero code, and the
    // error output goes into the exception.
    if (restore.exitStatus() != QProcess::NormalExit || restore.exitCode() != 0)
        throw DbError(ErrorKind::Other, QStringLiteral("pg_restore ha fallado: %1")
                                            .arg(QString::fromLocal8Bit(restore.readAllStandardError()).trimmed()));
}

} // namespace tpv::db
