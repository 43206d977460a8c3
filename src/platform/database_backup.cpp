#include "platform/database_backup.h"

#include <sqlcipher/sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <memory>

namespace tpv::db {

namespace {

struct SqliteCloser {
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

[[noreturn]] void fail(const QString &what, const QString &path, sqlite3 *db, int rc)
{
    const QString why = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    throw DbError(ErrorKind::Other, QStringLiteral("%1 «%2»: %3").arg(what, path, why), QString::number(rc));
}

SqliteHandle openKeyed(const QString &path, const QString &password, int flags)
{
    sqlite3 *raw = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    SqliteHandle db(raw);
    if (rc != SQLITE_OK)
        fail(QStringLiteral("No se puede abrir la base de datos"), path, raw, rc);
    if (!password.isEmpty()) {
        QByteArray key = password.toUtf8();
        const int keyRc = sqlite3_key(raw, key.constData(), int(key.size()));
        key.fill('\0');
        if (keyRc != SQLITE_OK)
            fail(QStringLiteral("No se puede abrir la base de datos"), path, raw, keyRc);
    }
    sqlite3_busy_timeout(raw, 5000);
    return db;
}

// Replaces the target by the finished temporary file.
void putInPlace(const QString &temporary, const QString &target)
{
    if (QFile::exists(target) && !QFile::remove(target)) {
        QFile::remove(temporary);
        throw DbError(ErrorKind::Other, QStringLiteral("No se puede reemplazar la copia «%1»").arg(target));
    }
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        throw DbError(ErrorKind::Other, QStringLiteral("No se puede escribir la copia «%1»").arg(target));
    }
}

} // namespace

void backupSqliteFile(const QString &source, const QString &password, const QString &target)
{
    if (!QFileInfo(source).isFile())
        throw DbError(ErrorKind::ConnectionLost, QStringLiteral("No se encuentra la base de datos «%1»").arg(source));
    const QString temporary = target + QStringLiteral(".tmp");
    QFile::remove(temporary);
    {
        SqliteHandle from = openKeyed(source, password, SQLITE_OPEN_READONLY);
        // A wrong password shows on the first read, not on opening.
        if (const int rc = sqlite3_exec(from.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
            rc != SQLITE_OK) {
            if ((rc & 0xff) == SQLITE_NOTADB)
                throw DbError(ErrorKind::WrongPassword,
                              QStringLiteral("La contraseña de la base de datos «%1» no es correcta").arg(source),
                              QString::number(rc));
            fail(QStringLiteral("No se puede leer la base de datos"), source, from.get(), rc);
        }
        SqliteHandle to = openKeyed(temporary, password, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        sqlite3_backup *backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
        if (!backup) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(to.get()));
            to.reset();
            QFile::remove(temporary);
            throw DbError(ErrorKind::Other, QStringLiteral("No se puede copiar la base de datos «%1»: %2").arg(source, why));
        }
        // One step: the source is read under one read lock, so the copy is
        // the database as it stood at one moment.
        int rc = sqlite3_backup_step(backup, -1);
        const int finishRc = sqlite3_backup_finish(backup);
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
    putInPlace(temporary, target);
}

void dumpPostgresDatabase(const ConnectionString &cs, const QString &target, int timeoutMs)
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
    const QMap<QString, QString> params = cs.libpqParams();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[keyword, variable] : variables) {
        if (params.contains(keyword))
            env.insert(variable, params.value(keyword));
    }
    env.insert(QStringLiteral("PGAPPNAME"), QStringLiteral("tpv copia"));

    const QString temporary = target + QStringLiteral(".tmp");
    QFile::remove(temporary);
    QProcess dump;
    dump.setProcessEnvironment(env);
    dump.setProgram(QStringLiteral("pg_dump"));
    dump.setArguments({QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                       QStringLiteral("--file=") + temporary});
    dump.start();
    if (!dump.waitForStarted(10000))
        throw DbError(ErrorKind::Other, QStringLiteral("No se puede ejecutar pg_dump: %1").arg(dump.errorString()));
    if (!dump.waitForFinished(timeoutMs)) {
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
    putInPlace(temporary, target);
}

} // namespace tpv::db
