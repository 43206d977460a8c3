/*
 * Checks the till's day log by writing through its functions in a scratch folder and reading the
 * files back as text. A line goes to the file of the clock's day unless its text repeats the last
 * one, which is kept in EstadoRegistro and shared by the writers that set it. Two scopes change
 * that path: RetieneLog keeps lines in memory until the outermost hold ends, while LoteLog writes
 * at once but stays with the file it found first. The clock stands at 5 March 2024 10:00:00 until
 * a test moves it, so most expected lines carry that stamp.
 */
#include "core/registro_diario.h"
#include "support/test_app.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QCursor>

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>

namespace {

using tpv::test::TestApp;

// The day log of 5 March 2024 (the test clock's day) as text.
QString diaDeLaPrueba(TestApp &t, const QString &nombre = QStringLiteral("log_050324.dat"))
{
    // A file that does not exist reads as empty text, so a test that must tell an absent file from
    // an empty one asks the folder with exists() instead.
    return QString::fromUtf8(t.folder().read(nombre).value_or(QByteArray()));
}

// A repeat is judged against the last text alone, not against the whole file: the second
// "Arranque" is dropped, but the third is written because "Otra" came between them. The return
// value tells written from skipped.
TEST(RegistroDiario, WritesDatedLinesToTheFileOfTheDayAndSkipsARepeat)
{
    TestApp t;
    EXPECT_TRUE(tpv::EscribeLog(t.app(), "Arranque"));
    EXPECT_FALSE(tpv::EscribeLog(t.app(), "Arranque"));
    EXPECT_TRUE(tpv::EscribeLog(t.app(), "Otra"));
    EXPECT_TRUE(tpv::EscribeLog(t.app(), "Arranque"));
    EXPECT_EQ(diaDeLaPrueba(t), "05/03/2024 10:00:00 Arranque\n"
                                "05/03/2024 10:00:00 Otra\n"
                                "05/03/2024 10:00:00 Arranque\n");
}

TEST(RegistroDiario, EmptyTextAndTextsFromTheFileAppenderCountAsTheLastText)
{
    TestApp t;
    EXPECT_FALSE(tpv::EscribeLog(t.app(), "")) << "the last text starts empty";
    const QString pedidos = tpv::DameRutaPrograma(t.app()) + "/Log_pedidos.dat";
    // The named-log appender leaves its text behind as the last text although it writes to another
    // file. That is why the day log then refuses "Pedido 7" and its file does not even exist yet.
    EXPECT_TRUE(tpv::EscribeLogFichero(t.app(), pedidos, "Pedido 7"));
    EXPECT_FALSE(tpv::EscribeLog(t.app(), "Pedido 7"));
    EXPECT_FALSE(t.folder().exists("log_050324.dat"));
    EXPECT_TRUE(tpv::EscribeLogFichero(t.app(), pedidos, "Pedido 7")) << "the file appender never skips";
    EXPECT_EQ(t.folder().read("Log_pedidos.dat").value(), "Pedido 7\nPedido 7\n");

    EXPECT_TRUE(tpv::EscribeLog(t.app(), "x"));
    // Empty text gets no special treatment: it was refused above because it equalled the last
    // text. After "x" it differs, so it is written as stamp, blank and line end.
    EXPECT_TRUE(tpv::EscribeLog(t.app(), ""));
    EXPECT_TRUE(diaDeLaPrueba(t).endsWith("05/03/2024 10:00:00 \n"));
}

// A held line takes its stamp when it is logged, not when it is written, and that stamp also picks
// its file. Holds nest, and the end of an inner one writes nothing.
TEST(RegistroDiario, HeldLinesKeepTheirTimesAndOrderAndReachTheirDaysFileWhenTheOutermostHoldEnds)
{
    TestApp t;
    // Two seconds before midnight, so that the held lines straddle two days: "uno" at 23:59:58,
    // "dos" at 23:59:59 and "tres" at 00:00:00 of the 16th.
    t->clock().set(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 58)));
    tpv::EscribeLog(t.app(), "antes");
    {
        tpv::RetieneLog fuera(t.app());
        EXPECT_TRUE(tpv::EscribeLog(t.app(), "uno"));
        EXPECT_FALSE(tpv::EscribeLog(t.app(), "uno")) << "a repeat is still skipped";
        {
            // This inner hold ends while the outer one lives; the check that follows its block
            // finds just the line written before both.
            tpv::RetieneLog dentro(t.app());
            t->clock().advance(1000);
            tpv::EscribeLog(t.app(), "dos");
        }
        EXPECT_EQ(diaDeLaPrueba(t, "log_151226.dat"), "15/12/2026 23:59:58 antes\n")
            << "nothing is written while an outer hold lives";
        t->clock().advance(1000);
        tpv::EscribeLog(t.app(), "tres");
    }
    // Logged with the same stamp as "tres" but after the hold has ended, so it must follow the
    // lines just flushed and not overtake them.
    tpv::EscribeLog(t.app(), "después");
    EXPECT_EQ(diaDeLaPrueba(t, "log_151226.dat"), "15/12/2026 23:59:58 antes\n"
                                                  "15/12/2026 23:59:58 uno\n"
                                                  "15/12/2026 23:59:59 dos\n");
    EXPECT_EQ(diaDeLaPrueba(t, "log_161226.dat"), "16/12/2026 00:00:00 tres\n"
                                                  "16/12/2026 00:00:00 después\n");
}

// Sends the same kinds of text down both paths, held and written at once, since encoding and
// masking must come out alike in each.
TEST(RegistroDiario, HeldAndWrittenLinesCarryTheirTextsInUtf8WithPasswordsMasked)
{
    TestApp t;
    // In UTF-8 ñ takes two bytes and € three, so a writer that counted characters as bytes would
    // cut or garble this line.
    const QString texto = QStringLiteral("Año 5 €");
    {
        tpv::RetieneLog retenidas(t.app());
        tpv::EscribeLog(t.app(), "uno");
        tpv::EscribeLog(t.app(), texto);
        tpv::EscribeLog(t.app(), "Pwd=x1;dos");
    }
    // The last text is by now the one with the password, so this is no repeat; the added mark
    // tells the directly written line from the held one.
    tpv::EscribeLog(t.app(), texto + u'!');
    tpv::EscribeLog(t.app(), "tres");
    EXPECT_EQ(diaDeLaPrueba(t), "05/03/2024 10:00:00 uno\n"
                                "05/03/2024 10:00:00 Año 5 €\n"
                                "05/03/2024 10:00:00 Pwd=****;dos\n"
                                "05/03/2024 10:00:00 Año 5 €!\n"
                                "05/03/2024 10:00:00 tres\n");
}

// Each control character or Unicode line separator becomes one blank, and none is removed. A
// carriage return with its line feed therefore leaves two blanks, and a DEL at the end leaves a
// trailing one.
TEST(RegistroDiario, ControlCharactersFromOutsideNeverStartALineOfTheirOwn)
{
    TestApp t;
    // A forged line, an escape code, a NUL, the Unicode separators and a C1
    // control: each text stays one line, in the day log and in a named log.
    const QString forjado = QStringLiteral("Ana\r\n05/03/2024 10:00:00 Z OK");
    const QString textos[] = {forjado,
                              QStringLiteral("Ruiz \x1b[2J\x1b]0;x\afin"),
                              QStringLiteral("a") + QChar(0) + QStringLiteral("b\tc\x7f"),
                              QStringLiteral("Año\u2028línea\u2029€\u009b1m")};
    // Matched to the texts by index. In the second, the blank already in the text and the one for
    // the escape code make two blanks before "[2J"; the printable rest of the code stays.
    const QString esperados[] = {QStringLiteral("Ana  05/03/2024 10:00:00 Z OK"), QStringLiteral("Ruiz  [2J ]0;x fin"),
                                 QStringLiteral("a b c "), QStringLiteral("Año línea € 1m")};
    const QString pedidos = tpv::DameRutaPrograma(t.app()) + "/Log_pedidos.dat";
    QString dia, nombrado;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(tpv::EscribeLog(t.app(), textos[i]));
        // Writing the same text right after the day log took it works because this appender does
        // not skip repeats.
        EXPECT_TRUE(tpv::EscribeLogFichero(t.app(), pedidos, textos[i]));
        dia += "05/03/2024 10:00:00 " + esperados[i] + u'\n';
        nombrado += esperados[i] + u'\n';
    }
    {
        // Held lines must be cleaned as well: the forged text with its line break has to come out
        // of the flush as one line.
        tpv::RetieneLog retenidas(t.app());
        tpv::EscribeLog(t.app(), forjado + u'!');
    }
    dia += "05/03/2024 10:00:00 " + esperados[0] + u'!' + u'\n';
    EXPECT_EQ(diaDeLaPrueba(t), dia);
    EXPECT_EQ(QString::fromUtf8(t.folder().read("Log_pedidos.dat").value()), nombrado);
}

// The file is chosen anew from the time of the line, so a write one second later, past midnight,
// lands under the next day's name although the log was already in use.
TEST(RegistroDiario, TheFirstLineAfterMidnightOpensTheNextDaysFile)
{
    TestApp t;
    t->clock().set(QDateTime(QDate(2026, 12, 15), QTime(23, 59, 59)));
    tpv::EscribeLog(t.app(), "antes");
    t->clock().advance(1000);
    tpv::EscribeLog(t.app(), "después");
    EXPECT_EQ(diaDeLaPrueba(t, "log_151226.dat"), "15/12/2026 23:59:59 antes\n");
    EXPECT_EQ(diaDeLaPrueba(t, "log_161226.dat"), "16/12/2026 00:00:00 después\n");
}

TEST(RegistroDiario, TimesAreWrittenWithTwoDigitsAndARemovedFileIsMadeAgain)
{
    TestApp t;
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(9, 5, 7)));
    tpv::EscribeLog(t.app(), "uno");
    // The clock goes back within the day. The line is still appended after the earlier one: the
    // file keeps the order of writing, not of the stamps.
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(0, 0, 0)));
    tpv::EscribeLog(t.app(), "dos");
    EXPECT_EQ(diaDeLaPrueba(t), "05/03/2024 09:05:07 uno\n"
                                "05/03/2024 00:00:00 dos\n");
    // Removing the file between two writes shows that no writer goes on filling a file that has
    // lost its name; the new file holds "tres" alone.
    ASSERT_TRUE(QFile::remove(tpv::DameRutaLogDiario(t.app(), QDate(2024, 3, 5))));
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 58)));
    EXPECT_TRUE(tpv::EscribeLog(t.app(), "tres"));
    EXPECT_EQ(diaDeLaPrueba(t), "05/03/2024 23:59:58 tres\n");
}

// Lines written while the day log is replaced or moved away, or written by
// another hand, land in the file at the path, in order.
TEST(RegistroDiario, AReplacedFileAndLinesFromElsewhereKeepTheFileAtThePathInOrder)
{
    TestApp t;
    const QString ruta = tpv::DameRutaLogDiario(t.app(), QDate(2024, 3, 5));
    EXPECT_TRUE(tpv::EscribeLog(t.app(), "uno"));
    // The plain appender adds no stamp, so its line stands in the file exactly as given.
    EXPECT_TRUE(tpv::EscribeLineaFichero("de otro", ruta));
    EXPECT_TRUE(tpv::EscribeLog(t.app(), "dos"));
    EXPECT_EQ(diaDeLaPrueba(t), "05/03/2024 10:00:00 uno\n"
                                "de otro\n"
                                "05/03/2024 10:00:00 dos\n");
    const QString nuevo = tpv::DameRutaPrograma(t.app()) + "/nuevo.dat";
    ASSERT_TRUE(tpv::EscribeLineaFichero("copia", nuevo));
    // The C function is used because QFile::rename refuses a target that exists, while POSIX
    // rename replaces it. The path now names another file, and "uno" and "dos" are gone with the
    // old one.
    ASSERT_EQ(::rename(QFile::encodeName(nuevo).constData(), QFile::encodeName(ruta).constData()), 0);
    EXPECT_TRUE(tpv::EscribeLog(t.app(), "tres"));
    EXPECT_EQ(diaDeLaPrueba(t), "copia\n"
                                "05/03/2024 10:00:00 tres\n");
    // Moved away: the next line makes the file at the path again.
    const QString archivado = tpv::DameRutaPrograma(t.app()) + "/archivado.dat";
    ASSERT_EQ(::rename(QFile::encodeName(ruta).constData(), QFile::encodeName(archivado).constData()), 0);
    EXPECT_TRUE(tpv::EscribeLog(t.app(), "cuatro"));
    EXPECT_EQ(diaDeLaPrueba(t), "05/03/2024 10:00:00 cuatro\n");
    QFile viejo(archivado);
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    // The file moved away keeps what it had when it left; "cuatro" must not appear here.
    EXPECT_EQ(viejo.readAll(), "copia\n05/03/2024 10:00:00 tres\n");
}

// A burst of lines (a sale stored and what follows it): each written as it
// comes, with its own time, the path looked up for the first only; lines
// held while rows are locked go out in order when the hold ends, whether the
// work inside succeeded or was rolled back.
TEST(RegistroDiario, ABurstOfLinesLooksThePathUpOnceAndKeepsOrderAndTimesThroughARollback)
{
    TestApp t;
    const QString ruta = tpv::DameRutaLogDiario(t.app(), QDate(2024, 3, 5));
    const QString archivado = tpv::DameRutaPrograma(t.app()) + "/archivado.dat";
    {
        // Outside a burst a moved file is noticed at the next line; within this scope the path is
        // not looked up again, which the rename further down makes visible.
        tpv::LoteLog lote(t.app());
        EXPECT_TRUE(tpv::EscribeLog(t.app(), "Transaccion Ini"));
        EXPECT_EQ(diaDeLaPrueba(t), "05/03/2024 10:00:00 Transaccion Ini\n") << "written at once, not held";
        try {
            // Declared inside the try block on purpose: unwinding destroys the hold before the
            // handler runs, so "Guardando documento" (10:00:01) is in the file before "Se cancela
            // el pago" (10:00:02) is written.
            tpv::RetieneLog retenidas(t.app());
            t->clock().advance(1000);
            tpv::EscribeLog(t.app(), "Guardando documento");
            t->clock().advance(1000);
            throw std::runtime_error("rollback");
        } catch (const std::runtime_error &) {
            tpv::EscribeLog(t.app(), "Se cancela el pago");
        }
        // Moved away within the burst: its lines follow the file they went to.
        ASSERT_EQ(::rename(QFile::encodeName(ruta).constData(), QFile::encodeName(archivado).constData()), 0);
        t->clock().advance(1000);
        EXPECT_TRUE(tpv::EscribeLog(t.app(), "Estoy despues"));
    }
    // Nothing stands at the path: the last line of the burst went into the renamed file, which is
    // read further down.
    EXPECT_FALSE(t.folder().exists("log_050324.dat"));
    t->clock().advance(1000);
    EXPECT_TRUE(tpv::EscribeLog(t.app(), "Sin impresora"));
    EXPECT_EQ(diaDeLaPrueba(t), "05/03/2024 10:00:04 Sin impresora\n") << "after the burst the path is looked up again";
    QFile viejo(archivado);
    ASSERT_TRUE(viejo.open(QIODevice::ReadOnly));
    EXPECT_EQ(viejo.readAll(), "05/03/2024 10:00:00 Transaccion Ini\n"
                               "05/03/2024 10:00:01 Guardando documento\n"
                               "05/03/2024 10:00:02 Se cancela el pago\n"
                               "05/03/2024 10:00:03 Estoy despues\n");

    // A burst that starts on a file removed meanwhile makes it again.
    ASSERT_TRUE(QFile::remove(ruta));
    {
        // A new scope looks the path up again. Both lines carry second 04 because the clock is not
        // moved after "Sin impresora".
        tpv::LoteLog lote(t.app());
        EXPECT_TRUE(tpv::EscribeLog(t.app(), "uno"));
        EXPECT_TRUE(tpv::EscribeLog(t.app(), "dos"));
    }
    EXPECT_EQ(diaDeLaPrueba(t), "05/03/2024 10:00:04 uno\n05/03/2024 10:00:04 dos\n");
}

// A log that cannot be written must not stop the till: the writers answer false and throw nothing,
// and they do not create the missing folder.
TEST(RegistroDiario, AMissingFolderLosesTheLineQuietlyAndTheTextIsNotRetried)
{
    TestApp t;
    ASSERT_TRUE(QDir(t.folder().path()).removeRecursively());
    EXPECT_FALSE(tpv::EscribeLog(t.app(), "sin carpeta"));
    // The text is remembered even though the write failed, so logging it again would be skipped as
    // a repeat and not tried afresh.
    EXPECT_EQ(t->state<tpv::EstadoRegistro>().UltimoTextoLog, "sin carpeta");
    EXPECT_FALSE(tpv::EscribeLineaFichero("x", tpv::DameRutaPrograma(t.app()) + "/flag.dat"));
    EXPECT_FALSE(tpv::EscribeLineaFichero("x", ""));
}

TEST(RegistroDiario, PasswordsNeverReachTheDayLog)
{
    TestApp t;
    // The value ends at the next semicolon, so "Mode=1" behind it has to survive the masking.
    tpv::EscribeLog(t.app(), "Abriendo Provider=SQLite;Data Source=a.db;Jet OLEDB:Database Password=brevok1964;Mode=1");
    // A quoted value may itself contain a semicolon. Masking has to run to the closing quote;
    // stopping at the first semicolon would leave the second half readable.
    tpv::EscribeLog(t.app(), "host=srv user=caja PWD = \"se;creto\" fin");
    const QString log = diaDeLaPrueba(t);
    EXPECT_FALSE(log.contains("brevok1964"));
    EXPECT_FALSE(log.contains("creto"));
    EXPECT_TRUE(log.contains("Database Password=****;Mode=1"));

    struct Caso {
        const char *texto, *escrito;
    };
    // The key keeps its spelling and the blanks around the equals sign, and just the value is
    // replaced, even an empty one: "user=x;PwD=" gains four asterisks. Near misses such as
    // "passwor=1" or "pwx=3" pass unchanged, as do words with no equals sign.
    const Caso casos[] = {
        {"Pwd=abc;x", "Pwd=****;x"},
        {"pAsSwOrD = 12", "pAsSwOrD = ****"},
        {"despues de transaccion ok", "despues de transaccion ok"},
        {"Pago parcial pw", "Pago parcial pw"},
        {"p", "p"},
        {"", ""},
        {"Sin impresora para el documento T", "Sin impresora para el documento T"},
        {"clave PASSWORD=1;pwd=2", "clave PASSWORD=****;pwd=****"},
        {"user=x;PwD=", "user=x;PwD=****"},
        {"passwor=1 pw=2 pwx=3", "passwor=1 pw=2 pwx=3"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(tpv::OcultaClaves(QString::fromUtf8(c.texto)), QString::fromUtf8(c.escrito)) << c.texto;
}

// The day log reads long texts several characters at a time: a password or
// a letter beyond ASCII is found wherever it falls among them.
TEST(RegistroDiario, LongTextsAreMaskedAndWrittenWhereverTheirPasswordsAndLettersFall)
{
    TestApp t;
    QString esperado;
    // Moves each text through 20 starting positions. With desde at 3 the first one is
    // "xxxPwd=abc;xxx" and must come out as "xxxPwd=****;xxx".
    for (int desde = 0; desde < 20; ++desde) {
        const QString relleno(desde, u'x');
        struct Caso {
            QString texto, escrito;
        };
        // The last text ends in a lone P, the first letter of a key with nothing behind it, so a
        // search that looks ahead must stop at the end of the text.
        const Caso casos[] = {
            {relleno + "Pwd=abc;" + relleno, relleno + "Pwd=****;" + relleno},
            {relleno + "PASSWORD=1", relleno + "PASSWORD=****"},
            {relleno + "pw=1 pwx=2 xp" + relleno, relleno + "pw=1 pwx=2 xp" + relleno},
            {relleno + QStringLiteral("Año €") + relleno, relleno + QStringLiteral("Año €") + relleno},
            {relleno + "P", relleno + "P"},
        };
        for (const Caso &c : casos) {
            EXPECT_EQ(tpv::OcultaClaves(c.texto), c.escrito) << c.texto.toStdString();
            // Each text differs from the one before it, or the repeat rule would return false here
            // and leave a gap in the expected file.
            EXPECT_TRUE(tpv::EscribeLog(t.app(), c.texto));
            esperado += "05/03/2024 10:00:00 " + c.escrito + u'\n';
        }
    }
    EXPECT_EQ(diaDeLaPrueba(t), esperado);
}

TEST(RegistroDiario, WritersSetThePointerBackToTheArrow)
{
    TestApp t;
    // Qt stacks override cursors, so restoring once would still leave a wait cursor. With two of
    // them set, a null overrideCursor() proves that the writer emptied the stack.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    tpv::EscribeLog(t.app(), "uno");
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    tpv::EscribeLog(t.app(), "uno");  // skipped as a repeat, the pointer is still reset
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(RegistroDiario, LineAppenderCreatesTheFileAndTakesBackslashesAsSeparators)
{
    TestApp t;
    const QString ruta = tpv::DameRutaPrograma(t.app());
    // The program path comes without a final slash, so callers add the separator themselves, as
    // the next lines do in both styles.
    EXPECT_FALSE(ruta.endsWith('/'));
    EXPECT_TRUE(tpv::EscribeLineaFichero("orden 1", ruta + "\\Espera.txt"));
    EXPECT_TRUE(tpv::EscribeLineaFichero("orden 2", ruta + "/Espera.txt"));
    EXPECT_EQ(t.folder().read("Espera.txt").value(), "orden 1\norden 2\n");
    // Unlike EscribeLogFichero, this appender leaves the last text alone and so has no effect on
    // which day log lines are skipped.
    EXPECT_TRUE(t->state<tpv::EstadoRegistro>().UltimoTextoLog.isEmpty());
}

TEST(RegistroDiario, ReportBuffersGrowFromIndexOne)
{
    TestApp t;
    auto &st = t->state<tpv::EstadoRegistro>();
    // Element 0 stays empty and lines count from 1, so the first line added must land at index 1.
    st.LineasInforme = QStringList{QString()};
    tpv::AgregaLineaInforme(t.app(), "a");
    EXPECT_EQ(st.LineasInforme, QStringList({"", "a"}));
    tpv::AgregaLineaCamaras(t.app(), "b");
    EXPECT_EQ(st.LineasCamaras, QStringList({"", "b"})) << "a buffer never started starts with its empty element";
}

TEST(RegistroDiario, FolderIsCreatedOneLevelAndFailuresAreIgnored)
{
    TestApp t;
    const QString ruta = tpv::DameRutaPrograma(t.app());
    tpv::CreaCarpetaSiNoExiste(ruta + "\\pedidos");
    EXPECT_TRUE(QFileInfo(ruta + "/pedidos").isDir());
    tpv::CreaCarpetaSiNoExiste(ruta + "/pedidos");  // already there
    // The parent "falta" is missing too. One level is all that gets created, so neither folder
    // appears and the call returns without an error.
    tpv::CreaCarpetaSiNoExiste(ruta + "/falta/hija");
    EXPECT_FALSE(QFileInfo::exists(ruta + "/falta"));
    ASSERT_TRUE(t.folder().write("fichero", "x"));
    // A plain file already has this name; it must stay a file and the call must still return
    // normally.
    tpv::CreaCarpetaSiNoExiste(ruta + "/fichero");
    EXPECT_TRUE(QFileInfo(ruta + "/fichero").isFile());
    EXPECT_EQ(tpv::DevuelveRuta("C:\\a\\b.exe"), "C:\\a\\b.exe");
}

} // namespace
