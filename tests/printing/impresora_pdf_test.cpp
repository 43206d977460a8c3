// The PDF printer: the reserved name writes one PDF file per drawn document
// into the program folder's "impresiones" folder, named by time and
// document; every other name keeps the route in place before.
#include "printing/impresora_pdf.h"

#include "printing/impresoras_sistema.h"
#include "support/dialog_script.h"
#include "support/test_app.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <unistd.h>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class ImpresoraPdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &s = t->state<ImpresorasSistema>();
        s.EstaInstalada = [](const QString &nombre) { return nombre == u"REAL"; };
        s.Comienza = [this](platform::PageOutput &, const QString &nombre) {
            previas << nombre;
            return platform::PrintResult::failed(QStringLiteral("cola"));
        };
        InstalaImpresoraPdf(t.app());
    }

    // Draws one text page on the named printer as the document given.
    platform::PrintResult imprime(const QString &impresora, const QString &documento, const QString &texto)
    {
        t->state<NombreImpresionPdf>().Nombre = documento;
        platform::PageOutput salida;
        if (auto r = t->state<ImpresorasSistema>().Comienza(salida, impresora); !r)
            return r;
        salida.painter().drawText(100, 100, texto);
        return salida.end();
    }

    QStringList ficheros() { return QDir(CarpetaImpresionesPdf(t.app())).entryList(QDir::Files, QDir::Name); }

    test::TestApp t;
    QStringList previas;
};

TEST_F(ImpresoraPdfTest, TheReservedNameIsInstalledBesideTheSystemPrinters)
{
    const auto &s = t->state<ImpresorasSistema>();
    for (const auto &[nombre, instalada] : {std::pair{"ARCHIVOPDF", true}, std::pair{"archivopdf", true},
                                            std::pair{"REAL", true}, std::pair{"OTRA", false}})
        EXPECT_EQ(s.EstaInstalada(QString::fromLatin1(nombre)), instalada) << nombre;
}

TEST_F(ImpresoraPdfTest, EachDocumentBecomesOnePdfNamedByTimeAndDocument)
{
    ASSERT_TRUE(imprime(kImpresoraPdf, QStringLiteral("Ticket"), QStringLiteral("Patatas bravas")));
    ASSERT_TRUE(imprime(kImpresoraPdf, QStringLiteral("X"), QStringLiteral("Saldo")));
    // A name with characters a file name must not carry, and none at all.
    ASSERT_TRUE(imprime(kImpresoraPdf, QStringLiteral("../Tick et"), QStringLiteral("a")));
    ASSERT_TRUE(imprime(kImpresoraPdf, QString(), QStringLiteral("b")));
    EXPECT_EQ(ficheros(), (QStringList{QStringLiteral("20240305-100000-000_Documento.pdf"),
                                       QStringLiteral("20240305-100000-000_Ticket.pdf"),
                                       QStringLiteral("20240305-100000-000_Ticket_2.pdf"),
                                       QStringLiteral("20240305-100000-000_X.pdf")}));
    QFile pdf(QDir(CarpetaImpresionesPdf(t.app())).filePath(QStringLiteral("20240305-100000-000_Ticket.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    EXPECT_TRUE(previas.isEmpty());
    EXPECT_TRUE(t->state<NombreImpresionPdf>().Nombre.isEmpty());
}

TEST_F(ImpresoraPdfTest, AnyOtherPrinterKeepsItsOwnRoute)
{
    EXPECT_FALSE(imprime(QStringLiteral("REAL"), QStringLiteral("Ticket"), QStringLiteral("x")));
    EXPECT_EQ(previas, QStringList{QStringLiteral("REAL")});
    EXPECT_TRUE(ficheros().isEmpty());
    EXPECT_TRUE(t->state<NombreImpresionPdf>().Nombre.isEmpty());
}

// The files in the folder, hidden ones too.
QStringList todos(const QString &carpeta)
{
    return QDir(carpeta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The file made ahead for `ruta`, once it is there (empty after 5 s).
QString esperaReservado(App &app, const QString &ruta)
{
    for (QDeadlineTimer plazo(5000); !plazo.hasExpired(); QThread::msleep(1))
        if (const QString parcial = TomaFicheroParcialPdf(app, ruta); parcial != RutaParcialImpresa(ruta))
            return parcial;
    return {};
}

// A receipt's file is written into an empty hidden file made ahead in its
// folder and renamed from it: the folder then holds the receipt alone, with
// the bytes written. Without one ready the temporary name beside the file
// is used, as before; one made in another folder is not used and goes.
TEST(FicheroParcialPdf, AFileIsWrittenIntoTheOneMadeAheadInItsFolder)
{
    test::TestApp t;
    const QString carpeta = CarpetaImpresionesPdf(t.app());
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString ruta = QDir(carpeta).filePath(QStringLiteral("ticket.pdf"));
    EXPECT_EQ(TomaFicheroParcialPdf(t.app(), ruta), RutaParcialImpresa(ruta));

    PreparaFicheroParcialPdf(t.app(), carpeta);
    const QString parcial = esperaReservado(t.app(), ruta);
    ASSERT_FALSE(parcial.isEmpty());
    EXPECT_EQ(QFileInfo(parcial).absolutePath(), QFileInfo(carpeta).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(parcial).fileName().startsWith(u'.'));
    EXPECT_EQ(QFileInfo(parcial).size(), 0);
    // Taken: the next one is the temporary name until another is made.
    EXPECT_EQ(TomaFicheroParcialPdf(t.app(), ruta), RutaParcialImpresa(ruta));
    ASSERT_TRUE(EscribeFicheroImpreso(ruta, "%PDF-1.4\nrecibo", parcial));
    EXPECT_EQ(todos(carpeta), QStringList{QStringLiteral("ticket.pdf")});
    QFile escrito(ruta);
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    EXPECT_EQ(escrito.readAll(), QByteArray("%PDF-1.4\nrecibo"));

    const QString otra = QDir(t.app().folder().file(QString())).filePath(QStringLiteral("otra"));
    ASSERT_TRUE(QDir().mkpath(otra));
    PreparaFicheroParcialPdf(t.app(), otra);
    for (QDeadlineTimer plazo(5000); todos(otra).isEmpty() && !plazo.hasExpired();)
        QThread::msleep(1);
    ASSERT_EQ(todos(otra).size(), 1);
    // The file is on disk a moment before its thread has handed it over;
    // a take meanwhile finds none ready and leaves it for the next take.
    for (QDeadlineTimer plazo(5000); !plazo.hasExpired(); QThread::msleep(1)) {
        EXPECT_EQ(TomaFicheroParcialPdf(t.app(), ruta), RutaParcialImpresa(ruta));
        if (todos(otra).isEmpty())
            break;
    }
    EXPECT_TRUE(todos(otra).isEmpty());
}

// The one made ahead and never used goes with the application object; one
// left by a process that is no longer running goes the first time the
// folder gets one, and one of a running process stays.
TEST(FicheroParcialPdf, NoFileMadeAheadOutlivesItsProcess)
{
    QProcess ido;
    ido.start(QStringLiteral("true"));
    ASSERT_TRUE(ido.waitForStarted());
    const qint64 pidIdo = ido.processId();
    ASSERT_TRUE(ido.waitForFinished());
    ASSERT_GT(pidIdo, 0);
    QTemporaryDir programa, registro;
    ASSERT_TRUE(programa.isValid() && registro.isValid());
    App::Options opciones;
    opciones.programFolder = programa.path();
    opciones.machineSettingsFolder = registro.path();
    opciones.dialogs = std::make_unique<test::DialogScript>();
    auto app = std::make_unique<App>(std::move(opciones));
    const QString carpeta = CarpetaImpresionesPdf(*app);
    ASSERT_TRUE(QDir().mkpath(carpeta));
    const QString deIdo = QStringLiteral(".reserva-%1-0").arg(pidIdo);
    const QString deVivo = QStringLiteral(".reserva-%1-7").arg(::getppid());
    for (const QString &nombre : {deIdo, deVivo}) {
        QFile f(QDir(carpeta).filePath(nombre));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    PreparaFicheroParcialPdf(*app, carpeta);
    const QString propio = QStringLiteral(".reserva-%1-").arg(::getpid());
    const auto hecho = [&] {
        const QStringList hay = todos(carpeta);
        return std::any_of(hay.begin(), hay.end(), [&](const QString &n) { return n.startsWith(propio); });
    };
    for (QDeadlineTimer plazo(5000); !hecho() && !plazo.hasExpired();)
        QThread::msleep(1);
    ASSERT_TRUE(hecho());
    const QStringList hay = todos(carpeta);
    EXPECT_EQ(hay.size(), 2) << hay.join(u' ').toStdString();
    EXPECT_FALSE(hay.contains(deIdo));
    EXPECT_TRUE(hay.contains(deVivo));
    // The folder as the printer lists it holds no receipt.
    EXPECT_TRUE(QDir(carpeta).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    app.reset();
    EXPECT_EQ(todos(carpeta), QStringList{deVivo});
}

} // namespace
} // namespace tpv
