#include "platform/print_output.h"

#include "platform/device_ports.h"
#include "platform/machine_settings.h"
#include "support/pseudo_terminal.h"
#include "support/servidor_ipp.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cups/cups.h>

namespace tpv::platform {
namespace {

class PrintOutputTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString file(const QString &name) const { return dir.filePath(name); }

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    static void create(const QString &path, const QByteArray &contents = {})
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contents);
    }

    QTemporaryDir dir;
};

// ----------------------------------------------------------- device files

TEST_F(PrintOutputTest, DeviceFileGetsTheBytesAppended)
{
    const QString device = file("lp0");
    create(device, "antes|");
    DeviceOutput out;
    ASSERT_TRUE(out.open(device));
    EXPECT_TRUE(out.write(QByteArray("\x1b@HOLA\r\n", 8)));
    EXPECT_TRUE(out.write(QByteArray("\x1di", 2)));
    EXPECT_TRUE(out.close());
    EXPECT_EQ(read(device), QByteArray("antes|\x1b@HOLA\r\n\x1di", 16));
}

TEST_F(PrintOutputTest, MissingDeviceFailsAndIsNotCreated)
{
    const QString device = file("usb/lp0");
    const PrintResult r = writeToDevice(device, "x");
    EXPECT_FALSE(r);
    EXPECT_TRUE(r.error.contains(device)) << r.error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(device));
}

TEST_F(PrintOutputTest, PseudoTerminalReceivesTheBytes)
{
    test::PseudoTerminal printer;
    ASSERT_TRUE(printer.isValid());
    const QByteArray bytes("\x1b\x70\x00\x3c\xf0" "Caf\x82\r\n", 11);
    EXPECT_TRUE(writeToDevice(printer.slavePath(), bytes));
    EXPECT_EQ(printer.readFromDevice(bytes.size()), bytes);
}

TEST_F(PrintOutputTest, DeviceThatStopsTakingBytesFailsInsteadOfHanging)
{
    test::PseudoTerminal printer;  // nobody reads its side
    ASSERT_TRUE(printer.isValid());
    DeviceOutput out(200);
    ASSERT_TRUE(out.open(printer.slavePath()));
    const PrintResult first = out.write(QByteArray(4 << 20, 'x'));
    EXPECT_FALSE(first);
    const PrintResult later = out.write("y");  // fails at once, same reason
    EXPECT_FALSE(later);
    EXPECT_EQ(later.error, first.error);
    EXPECT_FALSE(out.close());
}

// ------------------------------------------------------------ raw printers

TEST_F(PrintOutputTest, RawPrinterOnAPortNameWritesItsDevice)
{
    MachineSettings settings(dir.filePath("registro"));
    const QString device = file("lp1");
    create(device);
    settings.saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(kPortsSection), "LPT2", device);
    // The device stands as a plain file here.
    settings.saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(kPortsSection),
                         QLatin1String(kFilesAsPortsKey), QStringLiteral("S"));
    RawPrinter printer;
    ASSERT_TRUE(printer.open(settings, "LPT2"));
    printer.startDocument("TICKET");
    EXPECT_TRUE(printer.write("uno\r\n"));
    EXPECT_TRUE(printer.write("dos\r\n"));
    EXPECT_TRUE(printer.close());
    EXPECT_FALSE(printer.isOpen());
    EXPECT_EQ(read(device), "uno\r\ndos\r\n");
}

// The local port a queue prints to, read from its device URI.
TEST(DeviceUri, OnlyLocalPortsGiveADeviceFile)
{
    const std::pair<const char *, const char *> casos[] = {
        {"parallel:/dev/lp0", "/dev/lp0"},
        {"serial:/dev/ttyS0?baud=9600+bits=8", "/dev/ttyS0"},
        {"file:///dev/usb/lp1", "/dev/usb/lp1"},
        {"file:/tmp/cocina.prn", "/tmp/cocina.prn"},
        {"usb://EPSON/TM-T20", ""},
        {"socket://192.168.1.20:9100", ""},
        {"serial:ttyS0", ""},
        {"", ""},
    };
    for (const auto &[uri, ruta] : casos)
        EXPECT_EQ(devicePathFromUri(QLatin1String(uri)), QLatin1String(ruta)) << uri;
    EXPECT_TRUE(queueDevicePath(QStringLiteral("tpv-cola-que-no-existe")).isEmpty());
}

// A queue without a driver (CUPS names it "Local Raw Printer") takes raw
// bytes only: the kitchen gives it the ESC/POS slip, never a drawn page.
TEST(RawQueue, OnlyAQueueWithoutADriverIsRaw)
{
    const std::pair<const char *, bool> casos[] = {
        {"Local Raw Printer", true}, {"raw", true}, {"Generic Text-Only Printer", false},
        {"EPSON TM-T20 Receipt", false}, {"", false},
    };
    for (const auto &[modelo, cruda] : casos)
        EXPECT_EQ(makeAndModelIsRaw(QLatin1String(modelo)), cruda) << modelo;
    EXPECT_FALSE(queueIsRaw(QStringLiteral("tpv-cola-que-no-existe")));
    EXPECT_FALSE(queueIsRaw(QString()));
}

TEST_F(PrintOutputTest, UnknownQueueReportsFailureOnEveryStep)
{
    // No print server here, or one without this queue: the same answer.
    const QString queue = QStringLiteral("tpv_cola_que_no_existe");
    EXPECT_FALSE(queueExists(queue));
    EXPECT_FALSE(queueExists(QString()));  // never the default printer
    const PrintResult sent = printRawToQueue(queue, "x", "TICKET");
    EXPECT_FALSE(sent);
    EXPECT_TRUE(sent.error.contains(queue));

    MachineSettings settings(dir.filePath("registro"));
    RawPrinter printer;
    EXPECT_FALSE(printer.open(settings, queue));
    EXPECT_FALSE(printer.isOpen());
    EXPECT_FALSE(printer.write("x"));
    EXPECT_FALSE(printer.close());
}

// A raw job to a queue of a print server: accepted with its number, then
// followed to its end (printed, or aborted with the printer's reason), or
// refused when created; the document arrives as it was sent.
TEST(RawQueueJob, AnAcceptedJobIsFollowedToItsEnd)
{
    // The jobs end a second after they are taken: long enough for the first
    // status read to find them still waiting on a loaded machine.
    test::ServidorIpp servidor({QStringLiteral("COCINA:imprime"), QStringLiteral("BARRA:aborta"),
                                QStringLiteral("TERRAZA:rechaza")},
                               1.0);
    ASSERT_NE(servidor.port(), 0);
    EXPECT_TRUE(queueExists(QStringLiteral("COCINA")));
    EXPECT_TRUE(queueIsRaw(QStringLiteral("COCINA")));
    const struct {
        const char *cola;
        bool aceptado;
        JobState fin;
        const char *porque;
    } casos[] = {
        {"COCINA", true, JobState::Printed, ""},
        {"BARRA", true, JobState::Failed, "Atasco de papel"},
        {"TERRAZA", false, JobState::Waiting, "no acepta trabajos"},
    };
    const QByteArray bytes("\x1b@2 Ca\xa4" "a\r\n\x1dV\x00", 13);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cola);
        const QString cola = QLatin1String(c.cola);
        const PrintResult r = printRawToQueue(cola, bytes, QStringLiteral("TICKET"));
        ASSERT_EQ(bool(r), c.aceptado) << r.error.toStdString();
        if (!c.aceptado) {
            // In the till's words, naming the queue, not the server's English.
            EXPECT_TRUE(r.error.contains(QLatin1String(c.porque))) << r.error.toStdString();
            EXPECT_TRUE(r.error.contains(cola)) << r.error.toStdString();
            EXPECT_FALSE(r.error.contains(QLatin1String("accepting"))) << r.error.toStdString();
            EXPECT_TRUE(servidor.documentos(cola).isEmpty());
            continue;
        }
        EXPECT_GT(r.job, 0);
        EXPECT_EQ(queueJobStatus(cola, r.job).state, JobState::Waiting);
        JobStatus s;
        QElapsedTimer reloj;
        reloj.start();
        while ((s = queueJobStatus(cola, r.job)).state == JobState::Waiting && reloj.elapsed() < 10000)
            QThread::msleep(50);
        EXPECT_EQ(s.state, c.fin);
        EXPECT_EQ(s.reason, QLatin1String(c.porque));
        EXPECT_EQ(servidor.documentos(cola), QList<QByteArray>{bytes});
    }
}

// With no print server to ask, the answer is "waiting", with the reason,
// within the time given.
TEST(RawQueueJob, NoServerToAskIsWaitingWithTheReason)
{
    QElapsedTimer reloj;
    reloj.start();
    qputenv("CUPS_SERVER", "127.0.0.1:1");
    cupsSetServer(nullptr);
    const JobStatus s = queueJobStatus(QStringLiteral("COCINA"), 1, 1000);
    qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
    EXPECT_EQ(s.state, JobState::Waiting);
    EXPECT_FALSE(s.reason.isEmpty());
    EXPECT_LT(reloj.elapsed(), 8000);
}

// --------------------------------------------------------- print-job files

class JobFileTest : public PrintOutputTest
{
protected:
    void SetUp() override
    {
        PrintOutputTest::SetUp();
        ASSERT_TRUE(QDir(dir.path()).mkpath("opos_ticket"));
        create(job, "1#1#centrado#Hola\r\n");
    }

    QStringList folderFiles() const { return QDir(folder).entryList(QDir::Files, QDir::Name); }

    QString folder = file("opos_ticket");
    QString job = file("Ticket_opos_CAJA1_14300557.txt");
};

TEST_F(JobFileTest, DeliveredUnderItsNameWithoutTheMarker)
{
    QString delivered;
    ASSERT_TRUE(handOverJobFile(job, folder, "Espera.txt", &delivered));
    EXPECT_EQ(delivered, "Ticket_opos_CAJA1_14300557.txt");
    EXPECT_EQ(folderFiles(), QStringList{delivered});
    EXPECT_EQ(read(folder + "/" + delivered), "1#1#centrado#Hola\r\n");
    EXPECT_TRUE(QFileInfo::exists(job));  // the caller removes its own file
}

TEST_F(JobFileTest, AJobStillWaitingIsNotReplaced)
{
    create(folder + "/Ticket_opos_CAJA1_14300557.txt", "anterior");
    create(folder + "/Ticket_opos_CAJA1_14300557_2.txt", "anterior 2");
    QString delivered;
    ASSERT_TRUE(handOverJobFile(job, folder, "Espera.txt", &delivered));
    EXPECT_EQ(delivered, "Ticket_opos_CAJA1_14300557_3.txt");
    EXPECT_EQ(read(folder + "/Ticket_opos_CAJA1_14300557.txt"), "anterior");
    EXPECT_EQ(read(folder + "/" + delivered), "1#1#centrado#Hola\r\n");
}

TEST_F(JobFileTest, MissingFolderOrJobFails)
{
    EXPECT_FALSE(handOverJobFile(job, file("no_existe"), "Espera.txt"));
    EXPECT_FALSE(QFileInfo::exists(file("no_existe")));
    EXPECT_FALSE(handOverJobFile(file("otro.txt"), folder, "Espera.txt"));
    EXPECT_TRUE(folderFiles().isEmpty());  // no marker left behind
}

// ------------------------------------------------------------ drawn pages

// The text a page of Qt's PDF shows: glyph codes of the content streams,
// read back through the font's ToUnicode map.
QString pdfText(const QByteArray &pdf)
{
    QHash<uint, QChar> unicode;
    const QRegularExpression ranges(QStringLiteral("beginbfrange(.*?)endbfrange"), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    const QString latin = QString::fromLatin1(pdf);
    for (auto m = ranges.globalMatch(latin); m.hasNext();) {
        for (const QString &entry : m.next().captured(1).split(u'\n', Qt::SkipEmptyParts)) {
            QList<uint> values;
            for (auto h = hex.globalMatch(entry); h.hasNext();)
                values << h.next().captured(1).toUInt(nullptr, 16);
            if (values.size() < 3)
                continue;
            for (uint code = values[0]; code <= values[1]; ++code)
                unicode[code] = QChar(entry.contains(u'[') ? values.value(2 + int(code - values[0])) : values[2] + (code - values[0]));
        }
    }
    QString text;
    for (qsizetype at = pdf.indexOf("stream"); at >= 0; at = pdf.indexOf("stream", at + 1)) {
        const qsizetype start = pdf.indexOf('\n', at) + 1;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (start <= 0 || end < 0 || pdf.mid(at - 3, 3) == "end")
            continue;
        const qsizetype object = pdf.lastIndexOf(" obj", at);
        if (!pdf.mid(object, at - object).contains("/FlateDecode"))
            continue;
        QByteArray packed(4, '\0');
        qToBigEndian<quint32>(1u << 20, packed.data());
        const QByteArray content = qUncompress(packed + pdf.mid(start, end - start));
        const QRegularExpression shown(QStringLiteral("<([0-9A-Fa-f]+)>\\s*Tj"));
        for (auto m = shown.globalMatch(QString::fromLatin1(content)); m.hasNext();) {
            const QString codes = m.next().captured(1);
            for (int i = 0; i + 4 <= codes.size(); i += 4) {
                const QChar c = unicode.value(codes.mid(i, 4).toUInt(nullptr, 16), u'?');
                text += c == u'\t' ? u' ' : c;  // Qt maps its space glyph to a tab
            }
        }
    }
    return text;
}

TEST_F(PrintOutputTest, PdfPagesHoldTheDrawnText)
{
    const QString path = file("ticket.pdf");
    PageOutput out;
    ASSERT_TRUE(out.beginPdf(path, "TICKET"));
    out.painter().drawText(QPointF(200, 200), QStringLiteral("Total 12,40 €"));
    ASSERT_TRUE(out.newPage());
    out.painter().drawText(QPointF(200, 200), QStringLiteral("Año"));
    EXPECT_TRUE(out.end());
    EXPECT_FALSE(out.isActive());
    const QByteArray pdf = read(path);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pdfText(pdf), QStringLiteral("Total 12,40 €Año"));
}

TEST_F(PrintOutputTest, PagesThatCannotStartFail)
{
    PageOutput out;
    EXPECT_FALSE(out.beginPdf(file("no_existe/ticket.pdf"), "TICKET"));
    EXPECT_FALSE(out.isActive());
    EXPECT_FALSE(out.beginQueue("tpv_cola_que_no_existe", "TICKET"));
    EXPECT_FALSE(out.newPage());
    EXPECT_FALSE(out.end());
}

} // namespace
} // namespace tpv::platform
