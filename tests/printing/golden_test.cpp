#include "support/golden.h"
#include "core/fuente_impresion.h"

#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QSet>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// Expected printer output lives in one folder per case, one file per route
// (the PDF printer's as its text layer, or the case's input); nothing lies
// loose beside the cases.
TEST(GoldenFolder, HoldsOnlyCaseFoldersOfRouteFiles)
{
    const QSet<QString> rutas{QStringLiteral("puerto.prn"), QStringLiteral("spool.prn"), QStringLiteral("opos.txt"),
                              QStringLiteral("pagina.txt"), QStringLiteral("email.txt"), QStringLiteral("pdf.txt")};
    const QDir dir(test::goldenFolder());
    ASSERT_TRUE(dir.exists()) << dir.path().toStdString();
    EXPECT_EQ(dir.entryList(QDir::Files), QStringList());
    const QStringList casos = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_FALSE(casos.isEmpty());
    for (const QString &caso : casos) {
        const QStringList ficheros = QDir(dir.filePath(caso)).entryList(QDir::Files);
        EXPECT_FALSE(ficheros.isEmpty()) << caso.toStdString();
        for (const QString &f : ficheros)
            if (!f.endsWith(QLatin1String(".actual")) && !f.startsWith(QLatin1String("entrada"))) {
                EXPECT_TRUE(rutas.contains(f)) << (caso + u'/' + f).toStdString();
            }
    }
}

// A mismatch leaves the actual output beside the expected one, and a
// match removes it again.
TEST(GoldenFolder, AMismatchWritesTheActualOutputBesideTheExpected)
{
    if (qEnvironmentVariableIntValue("TPV_ACTUALIZA_GOLDEN") == 1)
        GTEST_SKIP() << "the golden files are being rewritten";
    const QString caso = test::goldenCases(QStringLiteral("opos.txt")).value(0);
    ASSERT_FALSE(caso.isEmpty());
    const QString nombre = caso + QStringLiteral("/opos.txt");
    const QString actual = test::goldenFolder() + nombre + QStringLiteral(".actual");
    QFile esperado(test::goldenFolder() + nombre);
    ASSERT_TRUE(esperado.open(QIODevice::ReadOnly));
    const QByteArray bytes = esperado.readAll();
    EXPECT_FALSE(test::matchesGolden(bytes + "x", nombre));
    QFile escrito(actual);
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    EXPECT_EQ(escrito.readAll(), bytes + "x");
    escrito.close();
    EXPECT_TRUE(test::matchesGolden(bytes, nombre));
    EXPECT_FALSE(QFile::exists(actual));
}

// Every case's input reads as keys and values, and a route's own input
// ("entrada_<route>.txt") has that route's expected output beside it.
TEST(GoldenFolder, EveryInputReadsAsKeysAndValues)
{
    const QDir dir(test::goldenFolder());
    int entradas = 0;
    for (const QString &caso : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QString &f : QDir(dir.filePath(caso)).entryList({QStringLiteral("entrada*.txt")}, QDir::Files)) {
            test::EntradaGolden entrada(caso, f);
            ++entradas;
            if (!f.startsWith(QLatin1String("entrada_")))
                continue;
            const QString ruta = f.mid(8).section(u'.', 0, 0);
            EXPECT_FALSE(QDir(dir.filePath(caso)).entryList({ruta + QStringLiteral(".*")}, QDir::Files).isEmpty())
                << (caso + u'/' + f).toStdString() << " names no route of its case";
        }
    EXPECT_GT(entradas, 0);
}

// The goldens were measured with DejaVu Sans answering the layouts' "Arial".
// The test run's own font set (tests/fuentes/fonts.conf) keeps that answer
// whatever other fonts the machine holds (this machine's "Lato" included),
// and the printing font of a layout keeps the name it asks for, with the
// metric-compatible free family as its substitute.
TEST(GoldenFolder, LayoutFamiliesMeasureWithTheTestRunsOwnFonts)
{
    const struct {
        const char *pide;
        const char *cara;
    } casos[] = {
        {"", "DejaVu Sans"}, {"Arial", "DejaVu Sans"}, {"ARIAL", "DejaVu Sans"},
        {"Liberation Sans", "DejaVu Sans"}, {"Lato", "DejaVu Sans"}, {"Courier New", "DejaVu Sans Mono"},
    };
    for (const auto &c : casos) {
        const QFont f = FuenteImpresion(QString::fromLatin1(c.pide), 10, true);
        EXPECT_EQ(QFontInfo(f).family(), QString::fromLatin1(c.cara)) << c.pide;
        EXPECT_TRUE(f.bold());
        EXPECT_EQ(f.pointSizeF(), 10);
    }
    EXPECT_EQ(FamiliaImpresion(QString()), QStringLiteral("Arial"));
    EXPECT_EQ(FamiliaImpresion(QStringLiteral(" Courier New ")), QStringLiteral("Courier New"));
    EXPECT_TRUE(QFont::substitutes(QStringLiteral("arial")).contains(QStringLiteral("Liberation Sans"), Qt::CaseInsensitive));
    EXPECT_TRUE(QFont::substitutes(QStringLiteral("Courier New")).contains(QStringLiteral("Liberation Mono"), Qt::CaseInsensitive));
}

} // namespace
} // namespace tpv
