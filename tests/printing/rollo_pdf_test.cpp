#include "printing/rollo_pdf.h"

#include "platform/print_output.h"
#include "printing/esc_pos.h"
#include "printing/impresora_pdf.h"
#include "printing/texto_impresora.h"
#include "support/texto_pdf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using escpos::Builder;
using escpos::PrintedLine;

// A receipt as the raw route writes it: the job's start, an expanded bold
// name, the lines in the body's table, a barcode, the cut, and what a
// careless job left after the cut.
QByteArray reciboDePrueba()
{
    Builder b;
    b.raw(escpos::jobStart());
    b.raw(escpos::ansi(escpos::printModeText(8 | 32) + QStringLiteral("BAR LA PLAZA") + escpos::printModeText(0)))
        .line();
    b.raw(escpos::ansi(ConvierteAcentos(QStringLiteral("NIF B12345674  Camión Nº 1")))).line();
    b.raw(escpos::ansi(ConvierteAcentos(QStringLiteral("Pagado    20,00 €")))).line();
    b.raw(escpos::ansi(escpos::ean13Text(QStringLiteral("2000000000015")))).line();
    b.raw(escpos::ansi(ConvierteAcentos(QStringLiteral("Atendido por: ANA")))).line();
    b.cut();
    b.line(QStringLiteral("tras el corte"));
    return b.data();
}

TEST(RolloPdf, AReceiptReadsAsThePrinterPrintsIt)
{
    const QList<PrintedLine> lineas = escpos::printedLines(reciboDePrueba());
    QStringList textos;
    for (const PrintedLine &l : lineas)
        textos << l.text;
    EXPECT_EQ(textos, (QStringList{QStringLiteral("BAR LA PLAZA"), QStringLiteral("NIF B12345674  Camión Nº 1"),
                                   QStringLiteral("Pagado    20,00 €"), QString(),
                                   QStringLiteral("Atendido por: ANA")}));
    ASSERT_EQ(lineas.size(), 5);
    EXPECT_TRUE(lineas[0].bold && lineas[0].doubleWidth);
    EXPECT_FALSE(lineas[1].bold || lineas[1].doubleWidth || lineas[1].doubleHeight);
}

// Drawn on the PDF printer, the receipt is one page as wide as an 80 mm
// roll and as long as its lines, its text readable.
TEST(RolloPdf, TheReceiptIsOnePageOfTheRollsWidth)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("ticket.pdf"));
    const QList<PrintedLine> lineas = escpos::printedLines(reciboDePrueba());
    const double largo = LargoRolloMm(lineas, 42);
    EXPECT_GT(largo, 20);
    EXPECT_LT(largo, 80);
    platform::PageOutput salida;
    ASSERT_TRUE(salida.beginPdf(ruta, QStringLiteral("Ticket"), QSizeF(kAnchoRolloMm, largo)));
    DibujaRollo(salida, lineas, 42);
    ASSERT_TRUE(salida.end());

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {ruta});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString datos = QString::fromUtf8(info.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts")).match(datos);
    ASSERT_TRUE(m.hasMatch()) << datos.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, kAnchoRolloMm, 0.5);
    EXPECT_NEAR(m.captured(2).toDouble() * 25.4 / 72, largo, 0.5);
    EXPECT_TRUE(datos.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << datos.toStdString();
    const QString texto = test::TextoPdf(ruta);
    for (const char *t : {"NIF B12345674", "Camión Nº 1", "Pagado", "20,00 €", "Atendido por: ANA"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << '\n' << texto.toStdString();
}

// The page of a PDF file rendered in grey at 100 dots per inch.
QImage paginaGris(const QString &ruta)
{
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-gray"), QStringLiteral("-r"), QStringLiteral("100"), ruta});
    if (!render.waitForFinished(30000) || render.exitCode() != 0)
        return {};
    return QImage::fromData(render.readAllStandardOutput(), "PGM").convertToFormat(QImage::Format_Grayscale8);
}

// The pdfinfo page size line ("Page size: ... pts").
QString tamanoPagina(const QString &ruta)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {ruta});
    info.waitForFinished(30000);
    return QRegularExpression(QStringLiteral("Page size:[^\\n]*")).match(QString::fromUtf8(info.readAllStandardOutput())).captured(0);
}

// Written straight with the kept fonts, the receipt is the page the PDF
// engine draws: same size, same text, the same ink in the same places;
// bold, double width and signs beyond the first kept set included (the set
// grows), and the file written again from the kept subset reads the same.
TEST(RolloPdf, TheReceiptWrittenWithTheKeptFontsIsTheDrawnPage)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    Builder ancho;
    ancho.raw(escpos::ansi(escpos::printModeText(8 | 16 | 32))).line(QStringLiteral("TOTAL   12,50"));
    ancho.raw(escpos::ansi(escpos::printModeText(0))).line(QStringLiteral("Café ñandú ÁÉÍÓÚ ºª ½ «€»"));
    QList<PrintedLine> otrosSignos = escpos::printedLines(reciboDePrueba());
    otrosSignos << PrintedLine{QStringLiteral("└──┘ ░▒▓ Ωπ ≤ ∑"), false, false, false}
                << PrintedLine{QStringLiteral("ΩΩ ──"), true, false, true};
    const struct {
        const char *nombre;
        QList<PrintedLine> lineas;
        int columnas;
    } casos[] = {
        {"recibo", escpos::printedLines(reciboDePrueba()), 42},
        {"ancho", escpos::printedLines(ancho.data()), 32},
        {"otros", otrosSignos, 48},
        {"recibo_otra_vez", escpos::printedLines(reciboDePrueba()), 42},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString escrito = carpeta.filePath(QString::fromLatin1(c.nombre) + QStringLiteral("_escrito.pdf"));
        const QString dibujado = carpeta.filePath(QString::fromLatin1(c.nombre) + QStringLiteral("_dibujado.pdf"));
        const auto r = EscribeRolloPdf(escrito, QStringLiteral("Ticket"), c.lineas, c.columnas);
        ASSERT_TRUE(r.has_value());
        ASSERT_TRUE(*r) << r->error.toStdString();
        platform::PageOutput salida;
        ASSERT_TRUE(salida.beginPdf(dibujado, QStringLiteral("Ticket"),
                                    QSizeF(kAnchoRolloMm, LargoRolloMm(c.lineas, c.columnas))));
        DibujaRollo(salida, c.lineas, c.columnas);
        ASSERT_TRUE(salida.end());

        EXPECT_FALSE(tamanoPagina(escrito).isEmpty());
        EXPECT_EQ(tamanoPagina(escrito), tamanoPagina(dibujado));
        // The text layer reads the same (the layout's spaces between words
        // are the reader's guess from the positions).
        EXPECT_EQ(test::TextoPdf(escrito).simplified(), test::TextoPdf(dibujado).simplified());
        const QImage a = paginaGris(escrito);
        const QImage b = paginaGris(dibujado);
        ASSERT_FALSE(a.isNull());
        ASSERT_EQ(a.size(), b.size());
        qint64 tinta = 0, distintos = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const int pa = qGray(a.pixel(x, y)), pb = qGray(b.pixel(x, y));
                tinta += pb < 128;
                distintos += qAbs(pa - pb) > 96;
            }
        EXPECT_GT(tinta, 500);
        EXPECT_LT(distintos, tinta / 50) << distintos << " of " << tinta;
    }
}

// A receipt file is whole under its name or not there: it is written
// under the temporary name beside it and renamed over whatever the name
// held (a copy written before, what a crash left under the temporary name),
// and a folder it cannot be written in fails with no file at all.
TEST(RolloPdf, AReceiptFileIsWholeUnderItsNameOrNotThere)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("ticket.pdf"));
    for (const QString &previo : {ruta, RutaParcialImpresa(ruta)}) {
        QFile f(previo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\ncortado");
    }
    const QList<PrintedLine> lineas = escpos::printedLines(reciboDePrueba());
    const auto r = EscribeRolloPdf(ruta, QStringLiteral("Ticket"), lineas, 42);
    ASSERT_TRUE(r.has_value());
    ASSERT_TRUE(*r) << r->error.toStdString();
    QFile escrito(ruta);
    ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
    EXPECT_TRUE(escrito.readAll().endsWith("%%EOF\n"));
    EXPECT_FALSE(tamanoPagina(ruta).isEmpty());
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files), QStringList{QStringLiteral("ticket.pdf")});

    const QString sinCarpeta = carpeta.filePath(QStringLiteral("no_existe/ticket.pdf"));
    const auto fallo = EscribeRolloPdf(sinCarpeta, QStringLiteral("Ticket"), lineas, 42);
    ASSERT_TRUE(fallo.has_value());
    EXPECT_FALSE(*fallo);
    EXPECT_FALSE(QFile::exists(sinCarpeta));
    EXPECT_FALSE(QFile::exists(RutaParcialImpresa(sinCarpeta)));
}

// A sign the roll's font does not hold is left to the PDF engine, which
// draws it with another font: no file is written.
TEST(RolloPdf, ASignOutsideTheFontIsLeftToTheEngine)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString ruta = carpeta.filePath(QStringLiteral("ticket.pdf"));
    const QList<PrintedLine> lineas{PrintedLine{QStringLiteral("Mesa 中 1"), false, false, false}};
    EXPECT_FALSE(EscribeRolloPdf(ruta, QStringLiteral("Ticket"), lineas, 42).has_value());
    EXPECT_FALSE(QFile::exists(ruta));
}

} // namespace
} // namespace tpv
