#include "printing/rollo_pdf.h"

#include "platform/print_output.h"
#include "printing/esc_pos.h"
#include "printing/impresora_pdf.h"
#include "printing/pagina_pdf_fija.h"
#include "printing/texto_impresora.h"
#include "support/texto_pdf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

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
// under the temporary name beside it (or the one given) and renamed over
// whatever the name held (a copy written before, what a crash left under
// the temporary name, longer than the receipt or shorter), and a folder it
// cannot be written in fails with no file at all.
TEST(RolloPdf, AReceiptFileIsWholeUnderItsNameOrNotThere)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QList<PrintedLine> lineas = escpos::printedLines(reciboDePrueba());
    const QString limpio = carpeta.filePath(QStringLiteral("limpio.pdf"));
    ASSERT_TRUE(EscribeRolloPdf(limpio, QStringLiteral("Ticket"), lineas, 42).value_or(platform::PrintResult::failed({})));
    QFile f(limpio);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray esperado = f.readAll();
    f.close();
    ASSERT_TRUE(f.remove());
    const QString ruta = carpeta.filePath(QStringLiteral("ticket.pdf"));
    const QString dado = carpeta.filePath(QStringLiteral(".reserva-dada"));
    const QByteArray corto = "%PDF-1.4\ncortado";
    const QByteArray largo = corto + QByteArray(3 * esperado.size(), 'x');
    for (const auto &[parcial, dejado] : {std::pair{QString(), corto}, std::pair{QString(), largo},
                                          std::pair{dado, largo}, std::pair{dado, QByteArray()}}) {
        SCOPED_TRACE(parcial.isEmpty() ? "beside" : "given");
        SCOPED_TRACE(dejado.size());
        for (const QString &previo : {ruta, parcial.isEmpty() ? RutaParcialImpresa(ruta) : parcial}) {
            QFile p(previo);
            ASSERT_TRUE(p.open(QIODevice::WriteOnly));
            p.write(dejado);
        }
        const auto r = EscribeRolloPdf(ruta, QStringLiteral("Ticket"), lineas, 42, parcial);
        ASSERT_TRUE(r.has_value());
        ASSERT_TRUE(*r) << r->error.toStdString();
        QFile escrito(ruta);
        ASSERT_TRUE(escrito.open(QIODevice::ReadOnly));
        EXPECT_EQ(escrito.readAll(), esperado);
        EXPECT_FALSE(tamanoPagina(ruta).isEmpty());
        EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("ticket.pdf")});
    }

    const QString sinCarpeta = carpeta.filePath(QStringLiteral("no_existe/ticket.pdf"));
    const auto fallo = EscribeRolloPdf(sinCarpeta, QStringLiteral("Ticket"), lineas, 42);
    ASSERT_TRUE(fallo.has_value());
    EXPECT_FALSE(*fallo);
    EXPECT_FALSE(QFile::exists(sinCarpeta));
    EXPECT_FALSE(QFile::exists(RutaParcialImpresa(sinCarpeta)));
}

// The page's contents inflated: object 4's stream.
QByteArray contenidoPagina(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray pdf = f.readAll();
    const qsizetype objeto = pdf.indexOf("\n4 0 obj\n");
    const qsizetype largo = pdf.indexOf("/Length ", objeto);
    const qsizetype flujo = pdf.indexOf("stream\n", objeto);
    if (objeto < 0 || largo < 0 || flujo < 0)
        return {};
    const qsizetype bytes = pdf.mid(largo + 8, 12).split('\n').value(0).toLongLong();
    QByteArray conTamano(4, '\0');
    conTamano[1] = char(0x10); // room for a megabyte
    return qUncompress(conTamano + pdf.mid(flujo + 7, bytes));
}

// Every text of a page written with the kept fonts carries its place and
// scales with six decimals as printf's "%.6f" writes them, on the page
// that first meets a number and on the next that meets it again (halves
// of the last decimal, a negative zero, whole numbers, numbers too large
// for a whole machine word, more distinct numbers than a page can keep);
// and each sign, of Latin-1 or not, regular or bold, by its own code, so
// that the page reads back as its texts.
TEST(PaginaPdfFija, EachTextCarriesItsNumbersAndItsSignsCodes)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    PaginaPdfFija pagina;
    pagina.fuente = QFont(QStringLiteral("DejaVu Sans Mono"));
    pagina.fuente.setStyleHint(QFont::Monospace);
    pagina.tamano = 37;
    pagina.paginaPuntos = QSize(226, 900);
    pagina.origenPuntos = QPointF(8.503937, 8.5);
    pagina.titulo = QStringLiteral("Ticket");
    const QStringList lineas{QStringLiteral("Café ñandú 20,00 €"), QStringLiteral("ΩΩ ──"), QStringLiteral("TOTAL  ½ «ºª»")};
    for (int i = 0; i < lineas.size(); ++i)
        pagina.textos << PaginaPdfFija::Texto{lineas.at(i), i == 1, 400.0 * i, 1, 1, 0, 300};
    const double raros[] = {-0.0, 1.0 / 128, 3.0 / 128, -1.0 / 128, 0.1, -0.1, 1e-7, 5e-7, 2.5, -2.5,
                            1.0 / 3, 123456.789, 1e15 + 0.5, 1e19, -1e19, 1e20, -1e20, 9007199254740993.0, 7, -7};
    for (const double v : raros)
        pagina.textos << PaginaPdfFija::Texto{QStringLiteral("a"), false, v, 1, v, v, 1e6};
    for (int i = 0; i < 200; ++i)
        pagina.textos << PaginaPdfFija::Texto{QStringLiteral("b"), i % 2 == 1, 0.37 * i, 1, 1, i / 7.0, 1.1 * i};

    const auto numero = [](double v) {
        char cifras[400];
        std::snprintf(cifras, sizeof cifras, "%.6f", v == 0 ? 0.0 : v);
        return QByteArray(cifras);
    };
    const QRegularExpression operadores(QStringLiteral(
        "q 1 0 0 1 0 (\\S+) cm (\\S+) 0 0 (\\S+) 0 0 cm\\nBT /F([12]) (\\S+) Tf 1 0 0 -1 (\\S+) (\\S+) Tm <([0-9A-F]*)> Tj ET Q\\n"));
    for (const char *nombre : {"primera.pdf", "segunda.pdf"}) {
        SCOPED_TRACE(nombre);
        const QString ruta = carpeta.filePath(QString::fromLatin1(nombre));
        const auto r = EscribePaginaPdfFija(ruta, pagina);
        ASSERT_TRUE(r.has_value());
        ASSERT_TRUE(*r) << r->error.toStdString();
        const QString contenido = QString::fromLatin1(contenidoPagina(ruta));
        ASSERT_FALSE(contenido.isEmpty());
        qsizetype i = 0;
        // The code of each sign in each weight, the same wherever it comes.
        QHash<QString, QString> codigos;
        for (auto it = operadores.globalMatch(contenido); it.hasNext(); ++i) {
            const auto m = it.next();
            ASSERT_LT(i, pagina.textos.size());
            const PaginaPdfFija::Texto &t = pagina.textos.at(i);
            SCOPED_TRACE(i);
            EXPECT_EQ(m.captured(1).toLatin1(), numero(t.desplazamiento));
            EXPECT_EQ(m.captured(2).toLatin1(), numero(t.escalaX));
            EXPECT_EQ(m.captured(3).toLatin1(), numero(t.escalaY));
            EXPECT_EQ(m.captured(4), t.negrita ? QStringLiteral("2") : QStringLiteral("1"));
            EXPECT_EQ(m.captured(5).toLatin1(), numero(pagina.tamano));
            EXPECT_EQ(m.captured(6).toLatin1(), numero(t.x));
            EXPECT_EQ(m.captured(7).toLatin1(), numero(t.y));
            const QList<uint> signos = t.texto.toUcs4();
            const QString hex = m.captured(8);
            ASSERT_EQ(hex.size(), 4 * signos.size());
            for (qsizetype k = 0; k < signos.size(); ++k) {
                const QString clave = QString::number(signos.at(k)) + (t.negrita ? u'b' : u'r');
                const auto previo = codigos.constFind(clave);
                if (previo == codigos.constEnd())
                    codigos.insert(clave, hex.mid(4 * k, 4));
                else
                    EXPECT_EQ(*previo, hex.mid(4 * k, 4)) << clave.toStdString();
            }
        }
        EXPECT_EQ(i, pagina.textos.size());
        const QString texto = test::TextoPdf(ruta).simplified();
        for (const QString &l : lineas)
            EXPECT_TRUE(texto.contains(l.simplified())) << l.toStdString() << '\n' << texto.left(400).toStdString();
    }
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
