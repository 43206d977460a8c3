// The start-up's daily steps on a program folder of their own: earlier day
// logs archived once a day, today's kept; old logs and the cash machine's
// copies removed only when more than three days passed since the last
// recorded access, which then moves to today.
#include "startup/tareas_arranque_pendientes.h"

#include "core/ajustes_maquina.h"
#include "core/registro_diario.h"
#include "support/test_app.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Needs no engine parameter: the steps work on files and settings, and each test gets a new
// TestApp with its own folder, clock and settings.
class TareasDiariasTest : public ::testing::Test
{
protected:
    // Today is 16 March 2024 in these tests. The ages in fichero, the dates in log names and the
    // stored last access are all measured against it.
    void SetUp() override { t->clock().set(QDateTime(QDate(2024, 3, 16), QTime(9, 0))); }

    // Makes the file with any folders it lacks and dates it diasAtras days before 16 March, so 3
    // gives 13 March at 8:00. It returns void because the ASSERT macros require it; a failed one
    // leaves only this helper, not the test that called it.
    void fichero(const QString &nombre, int diasAtras = 0)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(t.folder().file(nombre)).absolutePath()));
        ASSERT_TRUE(t.folder().write(nombre, "x"));
        QFile f(t.folder().file(nombre));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Set after the contents are written, since writing would move the modification time to
        // the real present.
        ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2024, 3, 16).addDays(-diasAtras), QTime(8, 0)),
                                  QFileDevice::FileModificationTime));
    }
    bool existe(const QString &nombre) { return QFile::exists(t.folder().file(nombre)); }
    QString ajuste(const char *clave) { return LeeAjuste(t.app(), "ValoresDefecto", QString::fromLatin1(clave)); }

    test::TestApp t;
};

TEST_F(TareasDiariasTest, EarlierDayLogsAreArchivedOnceADay)
{
    fichero(QStringLiteral("log_150324.dat"));
    fichero(QStringLiteral("logs/log_150324.dat"));  // an older copy, replaced
    fichero(QStringLiteral("log_160324.dat"));
    // Near misses of the log name: seven digits here, then another extension and another prefix.
    // Only log_, six digits and .dat counts as a day log.
    fichero(QStringLiteral("log_1503245.dat"));
    fichero(QStringLiteral("log_150324.txt"));
    fichero(QStringLiteral("xog_150324.dat"));
    // Contents unlike the "x" of the older copy, so the check below can tell that the archived
    // file replaced it and was not dropped in its favour.
    ASSERT_TRUE(t.folder().write(QStringLiteral("log_150324.dat"), "del dia 15"));
    ArchivaLogsAnteriores(t.app());
    EXPECT_FALSE(existe(QStringLiteral("log_150324.dat")));
    EXPECT_EQ(t.folder().read(QStringLiteral("logs/log_150324.dat")).value_or(QByteArray()), QByteArray("del dia 15"));
    for (const char *queda : {"log_160324.dat", "log_1503245.dat", "log_150324.txt", "xog_150324.dat"})
        EXPECT_TRUE(existe(QString::fromLatin1(queda))) << queda;
    // The day of the last archiving is stored in the same form as in the log names. The second
    // call finds today's value there and leaves log_140324.dat where it is, although its name
    // qualifies.
    EXPECT_EQ(ajuste("LOG"), QStringLiteral("160324"));

    // Later the same day nothing moves.
    fichero(QStringLiteral("log_140324.dat"));
    ArchivaLogsAnteriores(t.app());
    EXPECT_TRUE(existe(QStringLiteral("log_140324.dat")));
}

TEST_F(TareasDiariasTest, TheHousekeepingWaitsForMoreThanThreeDays)
{
    // The ages lie on both sides of the limit: logs of three and four days go, one of two days
    // stays. A report of three days stays because it is no log, and SEG_CAJON goes although its
    // file is only a day old.
    const auto prepara = [this] {
        fichero(QStringLiteral("log_130324.dat"), 3);
        fichero(QStringLiteral("logs/cajon_log_120324.txt"), 4);
        fichero(QStringLiteral("log_140324.dat"), 2);
        fichero(QStringLiteral("informe_130324.dat"), 3);
        fichero(QStringLiteral("SEG_CAJON/copia/entrada.txt"), 1);
    };
    struct Caso {
        const char *ultimo;  // last access stored, empty: none
        bool limpia;
    };
    // Counted from 16 March, 13/03 is three days back and still waits, while 12/03 is four and
    // cleans. No date, or one that cannot be read, counts as overdue.
    const Caso casos[] = {{"16/03/2024", false}, {"15/03/2024", false}, {"13/03/2024", false},
                          {"12/03/2024", true},  {"", true},            {"no es fecha", true}};
    for (const Caso &c : casos) {
        // Made again in each round, because a round that cleans removes part of it.
        prepara();
        GuardaAjuste(t.app(), "ValoresDefecto", QStringLiteral("UltimoAcceso"), QString::fromLatin1(c.ultimo));
        TareasDiarias(t.app());
        EXPECT_EQ(!existe(QStringLiteral("log_130324.dat")), c.limpia) << c.ultimo;
        EXPECT_EQ(!existe(QStringLiteral("logs/cajon_log_120324.txt")), c.limpia) << c.ultimo;
        EXPECT_EQ(!existe(QStringLiteral("SEG_CAJON")), c.limpia) << c.ultimo;
        EXPECT_TRUE(existe(QStringLiteral("log_140324.dat"))) << c.ultimo;
        EXPECT_TRUE(existe(QStringLiteral("informe_130324.dat"))) << c.ultimo;
        // The stored date moves only when the cleaning runs. If it moved daily, a till started
        // every day would never get more than three days behind and would never clean.
        EXPECT_EQ(ajuste("UltimoAcceso"), c.limpia ? QStringLiteral("16/03/2024") : QString::fromLatin1(c.ultimo))
            << c.ultimo;
        // The public-address step runs on a day after the last access.
        const bool nuevoDia = QString::fromLatin1(c.ultimo) != u"16/03/2024";
        // This step has a shorter wait than the cleaning: with 15/03 stored it runs while the old
        // logs stay.
        EXPECT_EQ(t.dayLog().contains(QStringLiteral("Saca ip")), nuevoDia) << c.ultimo;
        // Without this, a "Saca ip" line from one round would still be in the day log and satisfy
        // the next round's check.
        QFile::remove(DameRutaLogDiario(t.app(), QDate(2024, 3, 16)));
    }
}

TEST_F(TareasDiariasTest, AReadOnlyLogStaysWhileTheCashCopiesGoWhole)
{
    fichero(QStringLiteral("log_100324.dat"), 6);
    fichero(QStringLiteral("log_110324.dat"), 5);
    fichero(QStringLiteral("SEG_CAJON/copia/entrada.txt"));
    fichero(QStringLiteral("SEG_CAJON/salida.txt"));
    // A folder keeps its execute right, without which the files inside it could not be reached at
    // all.
    const auto soloLectura = [this](const char *nombre) {
        const QString ruta = t.folder().file(QString::fromLatin1(nombre));
        ASSERT_TRUE(QFile::setPermissions(ruta, QFileDevice::ReadOwner | QFileDevice::ReadUser
                                                    | (QFileInfo(ruta).isDir() ? QFileDevice::ExeOwner | QFileDevice::ExeUser
                                                                               : QFileDevice::Permissions())));
    };
    soloLectura("log_100324.dat");
    soloLectura("SEG_CAJON/salida.txt");
    soloLectura("SEG_CAJON/copia/entrada.txt");
    // On Unix, removing an entry takes the write right on its folder, so for an ordinary user
    // copia must get that right back before entrada.txt can go.
    soloLectura("SEG_CAJON/copia");

    // Called directly, so the three-day wait that TareasDiarias applies plays no part here.
    LimpiaCarpetasLog(t.app());

    // The folder's own rights would let Unix remove this file; it stays because the cleaning
    // respects the file's read-only state.
    EXPECT_TRUE(existe(QStringLiteral("log_100324.dat")));
    EXPECT_FALSE(existe(QStringLiteral("log_110324.dat")));
    EXPECT_FALSE(existe(QStringLiteral("SEG_CAJON")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Fallo al borrar el documento log_100324.dat"))) << t.dayLog().toStdString();
    // Only the log that could not be removed is named in the day log; a successful removal leaves
    // no line with its name.
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("log_110324.dat"))) << t.dayLog().toStdString();
    QFile::setPermissions(t.folder().file(QStringLiteral("log_100324.dat")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

namespace {

using namespace tpv;

// The PDF e-mail help: written once per program folder, with its copy in
// "pdfemail" when that copy is missing; a folder that has it is left alone.
TEST(EscribeAyudaPdfTest, TheHelpIsWrittenOncePerProgramFolder)
{
    test::TestApp t;
    EscribeAyudaPdf(t.app());
    const QString ayuda = QString::fromUtf8(t.folder().read(QStringLiteral("Factura_pdf_email.txt")).value_or(QByteArray()));
    const QStringList lineas = ayuda.split(u'\n', Qt::SkipEmptyParts);
    // Empty parts are skipped, so the newline that closes the text does not count as a tenth line.
    ASSERT_EQ(lineas.size(), 9) << ayuda.toStdString();
    EXPECT_EQ(lineas.first(), QStringLiteral("Para poder imprimir en pdf, tenemos que instalar el software"));
    // The seventh line carries the full path of this program folder's pdfemail, in the separators
    // of the platform.
    EXPECT_EQ(lineas.at(6), QDir::toNativeSeparators(t.folder().file(QStringLiteral("pdfemail")))
                                + QStringLiteral(" , todo lo que envie a esta carpeta sera enviado por email "));
    EXPECT_EQ(lineas.last(), QStringLiteral("este pdf se enviara por email a la direccion enviada"));
    // Two missing files would also compare equal here, but the line count above has already shown
    // that the first one exists.
    EXPECT_EQ(t.folder().read(QStringLiteral("pdfemail/Factura_pdf_email.txt")), t.folder().read(QStringLiteral("Factura_pdf_email.txt")));
    EXPECT_TRUE(QFileInfo(t.folder().file(QStringLiteral("pdf"))).isDir());

    // Present: nothing is written again, even with its copy gone.
    ASSERT_TRUE(QFile::remove(t.folder().file(QStringLiteral("pdfemail/Factura_pdf_email.txt"))));
    // The help file in the program folder alone decides: while it is there the call returns
    // without looking after the copy.
    EscribeAyudaPdf(t.app());
    // Nine line ends still, where appending the text again would give eighteen.
    EXPECT_EQ(t.folder().read(QStringLiteral("Factura_pdf_email.txt")).value_or(QByteArray()).count('\n'), 9);
    EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("pdfemail/Factura_pdf_email.txt"))));
}

} // namespace
