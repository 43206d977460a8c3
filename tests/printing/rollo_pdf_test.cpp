#include "printing/rollo_pdf.h"

#include "platform/print_output.h"
#include "printing/esc_pos.h"
#include "printing/texto_impresora.h"
#include "support/texto_pdf.h"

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

} // namespace
} // namespace tpv
