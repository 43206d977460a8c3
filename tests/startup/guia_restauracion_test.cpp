// The installation guide's restore commands, run as written against the
// test server on a dropped, an empty and an existing database; and the
// desktop's, a copy put in place of the file.
#include "platform/connection.h"
#include "platform/database_backup.h"
#include "platform/schema.h"

#include "support/filas_texto.h"
#include "support/imprime_qstring.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// The lines of the guide's backup and restore section that start so.
QStringList lineasGuia(const QString &comienzo)
{
    QFile f(qEnvironmentVariable("TPV_TEST_SOURCE_DIR") + QStringLiteral("/docs/instalacion.md"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString texto = QString::fromUtf8(f.readAll());
    const qsizetype desde = texto.indexOf(QStringLiteral("## 9. Copias de seguridad y restauración"));
    const qsizetype hasta = texto.indexOf(QStringLiteral("## 10."), desde);
    QStringList lineas;
    for (const QString &l : texto.mid(desde, hasta - desde).split(u'\n'))
        if (l.startsWith(comienzo))
            lineas << l.trimmed();
    return lineas;
}

struct Salida {
    int codigo = -1;
    QString error;
};

class GuiaRestauracionTest : public test::EngineTest
{
protected:
    void TearDown() override
    {
        for (const QString &base : std::as_const(m_bases))
            admin().executeScript(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(base));
        EngineTest::TearDown();
    }

    db::Connection &admin()
    {
        if (!m_admin)
            m_admin = db::openConnection(test::adminConnectionString());
        return *m_admin;
    }
    QString nuevoNombre()
    {
        const QString base = QStringLiteral("guia_%1").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        m_bases << base;
        return base;
    }
    static QString cadena(const QString &base) { return QStringLiteral("Provider=PostgreSQL;Database=") + base; }

    // A line of the guide with its example values made this server's: the
    // host and user from the PG* environment, the database and the archive
    // given. "sudo -u postgres" is the way to the server's superuser; the
    // tests run as one.
    Salida corre(QString linea, const QString &base, const QString &archivo)
    {
        if (linea.startsWith(QStringLiteral("sudo -u postgres ")))
            linea = linea.mid(17);
        QStringList partes = linea.split(u' ', Qt::SkipEmptyParts);
        const QString programa = partes.takeFirst();
        QStringList argumentos;
        for (qsizetype i = 0; i < partes.size(); ++i) {
            const QString &p = partes.at(i);
            if (p == u"-h") {
                ++i;
                if (!qEnvironmentVariableIsEmpty("PGHOST"))
                    argumentos << p << qEnvironmentVariable("PGHOST");
            } else if ((p == u"-U" || p == u"-O") && i + 1 < partes.size() && partes.at(i + 1) == u"tpv") {
                argumentos << p << qEnvironmentVariable("PGUSER", QStringLiteral("postgres"));
                ++i;
            } else if (p == u"bar") {
                argumentos << base;
            } else if (p.endsWith(QStringLiteral(".exe"))) {
                argumentos << archivo;
            } else {
                argumentos << p;
            }
        }
        QProcess proceso;
        proceso.start(programa, argumentos);
        Salida s;
        if (!proceso.waitForFinished(120000))
            return s;
        s.codigo = proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1;
        s.error = QString::fromLocal8Bit(proceso.readAllStandardError());
        return s;
    }

    static std::vector<QStringList> contenido(db::Connection &c)
    {
        std::vector<QStringList> filas = test::FilasTexto(c, QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta ORDER BY Documento"));
        for (QStringList &f : test::FilasTexto(c, QStringLiteral("SELECT Codigo, Numero FROM ContadorDocumentos WHERE Codigo = 'TA'")))
            filas.push_back(std::move(f));
        return filas;
    }

    std::unique_ptr<db::Connection> m_admin;
    QStringList m_bases;
};

TEST_P(GuiaRestauracionTest, LasOrdenesDeLaGuiaRestauranEnUnaBaseBorradaVaciaOExistente)
{
    const QStringList crea = lineasGuia(QStringLiteral("sudo -u postgres createdb"));
    const QStringList restaura = lineasGuia(QStringLiteral("pg_restore "));
    ASSERT_EQ(crea, QStringList{QStringLiteral("sudo -u postgres createdb -O tpv bar")});
    ASSERT_EQ(restaura.size(), 1);

    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Importe) VALUES ('TA0000000000001', 2.5), "
                                "('TA0000000000002', 13.5)"));
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', 2)"));
    const std::vector<QStringList> copiado = contenido(db());
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("lune_bar.exe"));
    db::dumpPostgresDatabase(db::ConnectionString::parse(connectionString()), archivo);

    struct Caso {
        const char *nombre;
        bool existe;
        bool conEsquema;  // made by the installer's step, with sales of its own
    };
    for (const Caso &caso : {Caso{"borrada", false, false}, Caso{"vacia", true, false}, Caso{"existente", true, true}}) {
        SCOPED_TRACE(caso.nombre);
        const QString base = nuevoNombre();
        if (caso.existe) {
            admin().executeScript(QStringLiteral("CREATE DATABASE \"%1\"").arg(base));
            if (caso.conEsquema) {
                auto c = db::openConnection(cadena(base));
                db::prepareServerDatabase(*c);
                db::applySchema(*c);
                c->execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Importe) VALUES ('TA0000000000007', 1)"));
            }
        } else {
            const Salida s = corre(crea.at(0), base, archivo);
            ASSERT_EQ(s.codigo, 0) << s.error.toStdString();
        }
        const Salida s = corre(restaura.at(0), base, archivo);
        ASSERT_EQ(s.codigo, 0) << s.error.toStdString();
        EXPECT_EQ(contenido(*db::openConnection(cadena(base))), copiado);
    }
}

// What the guide says of the command it replaced is so.
TEST_P(GuiaRestauracionTest, LaOrdenAntiguaFallaEnUnaBaseVaciaYEnUnaQueNoExiste)
{
    QTemporaryDir carpeta;
    const QString archivo = carpeta.filePath(QStringLiteral("lune_bar.exe"));
    db::dumpPostgresDatabase(db::ConnectionString::parse(connectionString()), archivo);
    const QString antigua =
        QStringLiteral("pg_restore --clean --single-transaction -h 192.168.1.10 -U tpv -d bar ~/lune_bar.exe");

    const QString vacia = nuevoNombre();
    admin().executeScript(QStringLiteral("CREATE DATABASE \"%1\"").arg(vacia));
    EXPECT_NE(corre(antigua, vacia, archivo).codigo, 0);
    EXPECT_TRUE(test::FilasTexto(*db::openConnection(cadena(vacia)),
                                 QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public'"))
                    .empty());

    const Salida s = corre(antigua, nuevoNombre(), archivo);
    EXPECT_NE(s.codigo, 0);
    EXPECT_TRUE(s.error.contains(QStringLiteral("does not exist"))) << s.error.toStdString();
}

TPV_SERVER_TEST_SUITE(GuiaRestauracionTest);

// The desktop copy (the program's own, as the shutdown makes it) put in
// place with the guide's lines, over a file still there or where it is gone.
TEST(GuiaRestauracionEscritorio, LaCopiaEnSuLugarAbreConLaMismaClave)
{
    const QStringList lineas = lineasGuia(QStringLiteral("cp ~/.local/share/tpv/raiz/shadow/"));
    ASSERT_EQ(lineas, QStringList{QStringLiteral(
                          "cp ~/.local/share/tpv/raiz/shadow/lune/BASE2003.MDB ~/.local/share/tpv/BASE2003.MDB")});
    ASSERT_EQ(lineasGuia(QStringLiteral("rm -f ")),
              QStringList{QStringLiteral("rm -f ~/.local/share/tpv/BASE2003.MDB-journal ~/.local/share/tpv/BASE2003.MDB-wal")});
    const QString clave = QStringLiteral("brevok1964");
    QTemporaryDir carpeta;
    const QString principal = carpeta.filePath(QStringLiteral("BASE2003.MDB"));
    const QString copia = carpeta.filePath(QStringLiteral("raiz/shadow/lune/BASE2003.MDB"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copia).absolutePath()));
    {
        auto c = db::openConnection(QStringLiteral("Provider=SQLite;Data Source=%1;Create=True;Password=%2").arg(principal, clave));
        c->executeScript(QStringLiteral("CREATE TABLE VentasSinZeta (Documento TEXT, Importe REAL); "
                                        "INSERT INTO VentasSinZeta VALUES ('TA0000000000001', 2.5)"));
    }
    db::backupSqliteFile(principal, clave, copia);
    for (const bool sigue : {true, false}) {
        SCOPED_TRACE(sigue ? "sobre el fichero" : "sin fichero");
        if (sigue) {
            auto c = db::openConnection(db::ConnectionString::desktop(principal, clave));
            c->execute(QStringLiteral("INSERT INTO VentasSinZeta VALUES ('TA0000000000002', 1)"));
        } else {
            QFile::remove(principal);
        }
        for (const char *resto : {"-journal", "-wal"})
            QFile::remove(principal + QLatin1String(resto));
        QProcess cp;
        cp.start(QStringLiteral("cp"), {copia, principal});
        ASSERT_TRUE(cp.waitForFinished());
        ASSERT_EQ(cp.exitCode(), 0);
        auto c = db::openConnection(db::ConnectionString::desktop(principal, clave));
        EXPECT_EQ(test::FilasTexto(*c, QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta")),
                  (std::vector<QStringList>{{"TA0000000000001", "2.5"}}));
    }
}

} // namespace
} // namespace tpv
