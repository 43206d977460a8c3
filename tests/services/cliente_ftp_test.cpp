// The FTP client against a local pyftpdlib server: binary transfers both
// ways by default (a text transfer would change a binary's line ends), in
// active and passive mode, directory work, sizes and listings, progress,
// and what a failure leaves behind.
#include "services/cliente_ftp.h"

#include "support/servidores_locales.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// 1004 bytes: every byte value at least three times, zero included, then a run of mixed line ends.
// A transfer that stops at a zero or rewrites line ends cannot give the same bytes back.
QByteArray binario()
{
    QByteArray b;
    for (int i = 0; i < 1000; ++i)
        b.append(char(i % 256));
    // The length is passed explicitly, so exactly these four bytes are added.
    b.append("\n\r\n\n", 4);
    return b;
}

// An unreadable file gives a marker text instead of nothing, so a missing file is not mistaken for
// an empty one.
QByteArray lee(const QString &ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no existe>");
}

// It returns void because the fatal ASSERT macros need that. Such a failure leaves only this
// helper; the calling test goes on.
void escribe(const QString &ruta, const QByteArray &datos)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos);
}

// Every test gets its own server, local folder and client, so no file or connection passes from
// one test to another.
class ClienteFtp : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // If the server did not start, the test body is skipped and its error shown.
        ASSERT_TRUE(s.error().isEmpty()) << s.error().toStdString();
        // The client asks for TLS unless told otherwise, and this server has none; without this
        // line no connection here would open.
        ftp.SetTlsRequerido(false);
    }

    QString servidor() const { return QStringLiteral("127.0.0.1:") + QString::number(s.puerto()); }

    // Members are destroyed in reverse order, so the client goes before the server it may still be
    // connected to.
    test::ServidorFtp s;
    QTemporaryDir local;
    cFTP ftp;
};

TEST_F(ClienteFtp, BinaryFilesTravelUnchangedBothWaysInBothModes)
{
    const QByteArray datos = binario();
    escribe(local.filePath(QStringLiteral("origen.bin")), datos);
    // The same client serves both passes, which also shows that it can connect again after
    // closing.
    for (const bool pasivo : {false, true}) {
        SCOPED_TRACE(pasivo ? "passive" : "active");
        pasivo ? ftp.SetModePassive() : ftp.SetModeActive();
        ASSERT_TRUE(ftp.OpenConnection(servidor(), QStringLiteral("caja"), QStringLiteral("s3cr3t")))
            << ftp.GetLastErrorMessage().toStdString();
        QList<QPair<qint64, qint64>> avisos;
        ftp.FileTransferProgress = [&](qint64 a, qint64 b) { avisos.append({a, b}); };
        // Both names are padded with spaces on purpose. The upload must trim them, and it does so
        // in the caller's variable: r comes back as "copia.bin" and is used again for the
        // download.
        QString l = QStringLiteral("  ") + local.filePath(QStringLiteral("origen.bin")) + u' ';
        QString r = QStringLiteral(" copia.bin ");
        ASSERT_TRUE(ftp.FTPUploadFile(l, r)) << ftp.GetLastErrorMessage().toStdString();
        EXPECT_EQ(r, QStringLiteral("copia.bin"));
        // The copy is read from the server's own folder, not through the client, so an error made
        // alike in both directions would still show.
        EXPECT_EQ(lee(s.raiz() + QStringLiteral("/copia.bin")), datos);
        ASSERT_FALSE(avisos.isEmpty());
        // The last notice must report the whole file, 1004 of 1004 bytes.
        EXPECT_EQ(avisos.last(), (QPair<qint64, qint64>(datos.size(), datos.size())));

        EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("copia.bin")), datos.size());
        QString destino = local.filePath(QStringLiteral("vuelta.bin"));
        ASSERT_TRUE(ftp.FTPDownloadFile(destino, r)) << ftp.GetLastErrorMessage().toStdString();
        EXPECT_EQ(lee(destino), datos);
        ftp.CloseConnection();
    }
}

TEST_F(ClienteFtp, DirectoriesNamesAndListings)
{
    ASSERT_TRUE(ftp.OpenConnection(servidor(), QStringLiteral("caja"), QStringLiteral("s3cr3t")));
    EXPECT_TRUE(ftp.CreateFTPDirectory(QStringLiteral("actualizador")));
    EXPECT_TRUE(ftp.SetFTPDirectory(QStringLiteral("actualizador")));
    EXPECT_EQ(ftp.GetFTPDirectory(), QStringLiteral("/actualizador"));
    escribe(local.filePath(QStringLiteral("a.txt")), "uno\n");
    // The space in the name checks that a listing line is not cut at the first blank of the file
    // name.
    ASSERT_TRUE(ftp.SimpleFTPPutFile(local.filePath(QStringLiteral("a.txt")), QStringLiteral("nota uno.txt")));
    ASSERT_TRUE(ftp.SimpleFTPPutFile(local.filePath(QStringLiteral("a.txt")), QStringLiteral("b.dat")));
    EXPECT_TRUE(ftp.RenameFTPFile(QStringLiteral("b.dat"), QStringLiteral("c.dat")));
    {
        // An old file is listed with its year and day, a new one with its time.
        QFile viejo(s.raiz() + QStringLiteral("/actualizador/c.dat"));
        // Qt sets a file time only on an open file, and ReadWrite opens it without emptying it.
        ASSERT_TRUE(viejo.open(QIODevice::ReadWrite));
        ASSERT_TRUE(viejo.setFileTime(QDateTime(QDate(2020, 5, 17), QTime(12, 0), QTimeZone::utc()),
                                      QFileDevice::FileModificationTime));
    }
    // The listing gives a new file's time to the minute, so a file written at 10:30:45 may read
    // 10:30:00, before the test began. Two minutes of margin allow for that.
    const QDateTime antes = QDateTime::currentDateTimeUtc().addSecs(-120);
    const cDirList *todo = ftp.GetDirectoryListing(QString());
    ASSERT_NE(todo, nullptr);
    EXPECT_EQ(todo->Count(), 2);
    // The name is asked for in capitals although it was stored in small letters.
    ASSERT_NE(todo->Item(QStringLiteral("NOTA UNO.TXT")), nullptr);
    // The four bytes of "uno" and its line end.
    EXPECT_EQ(todo->Item(QStringLiteral("nota uno.txt"))->FileSize, 4);
    const cDirItem *nuevo = todo->Item(QStringLiteral("nota uno.txt"));
    EXPECT_GE(nuevo->LastWriteTime, antes);
    EXPECT_LE(nuevo->LastWriteTime, QDateTime::currentDateTimeUtc().addSecs(60));
    // Comparing two QDateTime values compares moments, whatever their time zone, so the local form
    // needs a check of its own.
    EXPECT_EQ(nuevo->LastWriteTime.timeSpec(), Qt::LocalTime);
    // The listing holds a single time per file, and all three fields carry it.
    EXPECT_EQ(nuevo->CreationTime, nuevo->LastWriteTime);
    EXPECT_EQ(nuevo->LastAccessTime, nuevo->LastWriteTime);
    ASSERT_NE(todo->Item(QStringLiteral("c.dat")), nullptr);
    // The file was dated at 12:00, but its listing line has no hour, so midnight UTC is expected.
    EXPECT_EQ(todo->Item(QStringLiteral("c.dat"))->LastWriteTime,
              QDateTime(QDate(2020, 5, 17), QTime(0, 0), QTimeZone::utc()));
    const cDirList *txt = ftp.GetDirectoryListing(QStringLiteral("*.txt"));
    ASSERT_NE(txt, nullptr);
    EXPECT_EQ(txt->Count(), 1);
    // -1 marks a missing file, since 0 is the size of an empty one.
    EXPECT_EQ(ftp.GetFTPFileSize(QStringLiteral("no-existe.bin")), -1);
    EXPECT_TRUE(ftp.DeleteFTPFile(QStringLiteral("c.dat")));
    EXPECT_FALSE(QFile::exists(s.raiz() + QStringLiteral("/actualizador/c.dat")));
    // Back to the root first, because the name in the next call is relative to the current
    // directory.
    EXPECT_TRUE(ftp.SetFTPDirectory(QStringLiteral("/")));
    EXPECT_FALSE(ftp.RemoveFTPDirectory(QStringLiteral("actualizador")));  // not empty
    EXPECT_FALSE(ftp.GetLastErrorMessage().isEmpty());
    // A name that would carry a second command is refused before sending.
    EXPECT_FALSE(ftp.DeleteFTPFile(QStringLiteral("x\r\nRMD actualizador")));
    EXPECT_TRUE(QDir(s.raiz() + QStringLiteral("/actualizador")).exists());
}

// A failed download leaves the local file as it was; a wrong password, a
// server without TLS when TLS is required (the default), and an empty name
// all fail with a readable reason that never holds the password.
TEST_F(ClienteFtp, FailuresLeaveThingsAsTheyWere)
{
    escribe(local.filePath(QStringLiteral("queda.bin")), "antes");
    ASSERT_TRUE(ftp.OpenConnection(servidor(), QStringLiteral("caja"), QStringLiteral("s3cr3t")));
    // The names are variables because the transfer calls may rewrite them, as the trimming of the
    // upload shows.
    QString l = local.filePath(QStringLiteral("queda.bin"));
    QString r = QStringLiteral("no-existe.bin");
    // Both download calls are tried on a local file that already has content; opening it for
    // writing too early would empty it.
    EXPECT_FALSE(ftp.FTPDownloadFile(l, r));
    EXPECT_FALSE(ftp.SimpleFTPGetFile(l, r));
    EXPECT_EQ(lee(l), QByteArray("antes"));
    // Only blanks: trimmed, no name is left, and the upload must refuse it.
    QString vacio = QStringLiteral("  ");
    EXPECT_FALSE(ftp.FTPUploadFile(l, vacio));

    // A separate client, so the refused login does not touch the open connection of the fixture's
    // own.
    cFTP mala;
    mala.SetTlsRequerido(false);
    EXPECT_FALSE(mala.OpenConnection(servidor(), QStringLiteral("caja"), QStringLiteral("otra-clave")));
    EXPECT_FALSE(mala.GetLastErrorMessage().isEmpty());
    EXPECT_FALSE(mala.GetLastErrorMessage().contains(QStringLiteral("otra-clave")));

    cFTP segura;  // TLS required: this server has none, so no password leaves in the clear
    EXPECT_FALSE(segura.OpenConnection(servidor(), QStringLiteral("caja"), QStringLiteral("s3cr3t")));
    EXPECT_FALSE(segura.GetLastErrorMessage().isEmpty());
}

// The list on its own, without a server: the second spelling of a name is refused and the count
// stays at one.
TEST(ListadoFtp, NamesAreFoundWithoutCaseAndNotTwice)
{
    cDirList l;
    cDirItem a;
    a.FileName = QStringLiteral("Datos.zip");
    EXPECT_TRUE(l.Add(a));
    a.FileName = QStringLiteral("DATOS.ZIP");
    EXPECT_FALSE(l.Add(a));
    EXPECT_EQ(l.Count(), 1);
    // Positions count from 1, so with one entry both 0 and 2 are out of range and give null.
    EXPECT_NE(l.Item(1), nullptr);
    EXPECT_EQ(l.Item(0), nullptr);
    EXPECT_EQ(l.Item(2), nullptr);
}

} // namespace
