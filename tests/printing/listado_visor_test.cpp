// The listing viewer: pages of 25 lines, bold lines, the printer list, the
// CSV export, and the print on a port, on a page and to a PDF file.
#include "backoffice/listados.h"
#include "printing/esc_pos.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "customers/frm_nuevo_cliente.h"
#include "printing/impresora_pdf.h"
#include "printing/impresoras_sistema.h"
#include "printing/listado_impreso.h"
#include "printing/pagina_prueba.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/destino_email.h"
#include "support/test_app.h"
#include "support/texto_pdf.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QFontMetricsF>
#include <QImage>
#include <QMessageBox>
#include <QProgressBar>
#include <QProcess>
#include <QSet>
#include <QUrl>

#include <locale.h>
#include <optional>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// ESC and "!" open the printer's command that sets the print mode; the character put after it is
// the mode. The tests use 8 or 20 to turn bold on and 0 to go back to plain.
const QString kEsc = QString(QChar(27)) + QChar(33);

// Numbers from 1, so the text of a line tells its place in the listing: "linea 26" is the first of
// page 2. With 0 the list is empty.
QStringList numeradas(int n)
{
    QStringList r;
    for (int i = 1; i <= n; ++i)
        r << QStringLiteral("linea %1").arg(i);
    return r;
}

// The tests do not show the viewer's window themselves, and isVisible() is false for a child of a
// hidden window. isVisibleTo asks instead whether the widget would show once its window did.
bool visible(const QWidget *w) { return w->isVisibleTo(w->window()); }

TEST(ListadoVisor, PagesOfTwentyFiveLines)
{
    // The number of pages is the lines divided by 25, rounded up, but not under one: 50 lines fill
    // two pages exactly, 51 need a third, and an empty listing still has its page 1.
    const struct {
        int lineas, paginas;
    } casos[] = {{0, 1}, {25, 1}, {26, 2}, {50, 2}, {51, 3}};
    for (const auto &c : casos) {
        test::TestApp t;
        FrmVisualizarListado v(t.app(), PreparaListadoVisor(numeradas(c.lineas)));
        EXPECT_EQ(v.TotalPaginas, c.paginas) << c.lineas;
        EXPECT_EQ(v.Label1->text(), QStringLiteral("Página 1 de %1").arg(c.paginas));
        // Command1 goes forward and hides when there is no next page; Command2 goes back and stays
        // hidden on page 1.
        EXPECT_EQ(visible(v.Command1), c.paginas > 1) << c.lineas;
        EXPECT_FALSE(visible(v.Command2));
        EXPECT_EQ(v.Hoja->Filas().size(), std::min(c.lineas, 25));
        // The day log tells the loading, then the drawing of page 1.
        const QString log = t.dayLog();
        // indexOf gives -1 for a text that is not there, so a log without the drawing fails this
        // too.
        EXPECT_GT(log.indexOf(QStringLiteral("Lanzo paint")), log.indexOf(QStringLiteral("Cargamos visualiza listado")))
            << log.toStdString();
    }
    test::TestApp t;
    FrmVisualizarListado v(t.app(), PreparaListadoVisor(numeradas(51)));
    v.Siguiente();
    EXPECT_EQ(v.Hoja->Filas().at(0).texto, QStringLiteral("linea 26"));
    v.Siguiente();
    ASSERT_EQ(v.Hoja->Filas().size(), 1);
    EXPECT_EQ(v.Hoja->Filas().at(0).texto, QStringLiteral("linea 51"));
    EXPECT_FALSE(visible(v.Command1));
    EXPECT_EQ(v.Label1->text(), QStringLiteral("Página 3 de 3"));
    v.Anterior();
    v.Anterior();
    EXPECT_EQ(v.PaginaActual, 1);
    EXPECT_TRUE(visible(v.Command1));
    EXPECT_FALSE(visible(v.Command2));
    EXPECT_EQ(v.Hoja->Filas().at(0).texto, QStringLiteral("linea 1"));
}

// "Crear CSV" is never shown; ticked, the print and e-mail keys go, and
// cleared they come back.
TEST(ListadoVisor, TheHiddenCsvBoxTakesThePrintAndEmailKeysAway)
{
    test::TestApp t;
    FrmVisualizarListado v(t.app(), PreparaListadoVisor(numeradas(3)));
    EXPECT_EQ(v.Check1->text(), QStringLiteral("Crear CSV"));
    EXPECT_FALSE(visible(v.Check1));
    for (const bool marcada : {true, false, true, false}) {
        v.Check1->setChecked(marcada);
        EXPECT_EQ(visible(v.command4), !marcada);
        EXPECT_EQ(visible(v.Command7), !marcada);
        EXPECT_FALSE(visible(v.Check1));
    }
}

TEST(ListadoVisor, BoldLinesAndUnicodeTextWithoutCodes)
{
    // Bold needs both ends: a mode that turns it on at the start and the 0 that closes it. The
    // third line opens with 8 but has no end, so it counts as plain; the second shows that 20
    // serves as well as 8.
    const ListadoVisor l = PreparaListadoVisor({kEsc + QChar(8) + QStringLiteral("Sesión") + kEsc + QChar(0),
                                                kEsc + QChar(20) + QStringLiteral("TOTAL") + kEsc + QChar(0),
                                                kEsc + QChar(8) + QStringLiteral("sin cierre"), QStringLiteral("llana")});
    const QList<bool> negritas{true, true, false, false};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(l.Lineas.at(i).Negrita, negritas.at(i)) << i;
    EXPECT_EQ(l.Lineas.at(0).Texto, QStringLiteral("Sesión"));
    // Two forms of each line are kept: Texto without codes for the screen, and TextoCodigos as it
    // came, codes included, for the printer.
    EXPECT_EQ(l.Lineas.at(0).TextoCodigos, kEsc + QChar(8) + QStringLiteral("Sesión") + kEsc + QChar(0));
    test::TestApp t;
    FrmVisualizarListado v(t.app(), l);
    EXPECT_TRUE(v.Hoja->Filas().at(0).negrita);
    EXPECT_FALSE(v.Hoja->Filas().at(3).negrita);
    EXPECT_EQ(v.Hoja->Filas().at(0).texto, QStringLiteral("Sesión"));
}

// The page is painted, not listed: the k-th line of a page 0.5 cm from the
// top, its text 1 cm in from the left (the single column at "1"), each
// column from its own place, a column that is no number at the left edge
// (and reading "0" afterwards); and the ink lies where the rows say.
TEST(ListadoVisor, ThePageIsPaintedHalfACentimetreALineFromItsColumns)
{
    test::TestApp t;
    // Measures start in twips, 567 to the centimetre, and 15 twips make a pixel at 96 dots an
    // inch: a centimetre is 37.8 pixels and a row 18.9.
    constexpr double cm = 567.0 / 15.0, fila = 283.5 / 15.0;
    {
        FrmVisualizarListado v(t.app(), PreparaListadoVisor(numeradas(26)));
        ASSERT_EQ(v.Hoja->Filas().size(), 25);
        // Row k starts at k times 18.9 pixels, so row 1 already leaves a row free above it and row
        // 25 starts at 472.5.
        for (int k : {1, 2, 25}) {
            EXPECT_NEAR(v.Hoja->Filas().at(k - 1).origen.y(), k * fila, 0.01) << k;
            EXPECT_NEAR(v.Hoja->Filas().at(k - 1).origen.x(), cm, 0.01) << k;
        }
        v.Siguiente();
        ASSERT_EQ(v.Hoja->Filas().size(), 1);
        EXPECT_EQ(v.Hoja->Filas().at(0).texto, QStringLiteral("linea 26"));
        EXPECT_NEAR(v.Hoja->Filas().at(0).origen.y(), fila, 0.01);
        // The ink of "linea 26": within its line, from 1 cm in.
        const QImage imagen = v.Hoja->grab().toImage();
        QRect tinta;
        for (int y = 0; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                if (qGray(imagen.pixel(x, y)) < 128)
                    tinta |= QRect(x, y, 1, 1);
        ASSERT_FALSE(tinta.isEmpty());
        const double alto = QFontMetricsF(HojaListado::FuenteFila(false)).height();
        // The limits are cut to whole pixels, as 18.9 and 37.8 fall inside pixels 18 and 37. The
        // extra pixel below and the three at the left edge allow for rounding and for the blank a
        // font leaves before a letter.
        EXPECT_GE(tinta.top(), int(fila)) << tinta.top();
        EXPECT_LE(tinta.bottom(), int(fila + alto) + 1) << tinta.bottom();
        EXPECT_GE(tinta.left(), int(cm)) << tinta.left();
        EXPECT_LE(tinta.left(), int(cm) + 3) << tinta.left();
        EXPECT_EQ(qGray(imagen.pixel(imagen.width() - 2, imagen.height() - 2)), 224);
    }
    // One line over two columns still gives two rows to paint, one for each column. "10,9" has a
    // decimal comma and gives 10.9 x 37.8 = 412.02 pixels.
    ListadoVisor l = PreparaListadoVisor({QStringLiteral("uno")});
    l.ColumnasVisor = {QStringLiteral("10,9"), QStringLiteral("x")};
    FrmVisualizarListado v(t.app(), l);
    ASSERT_EQ(v.Hoja->Filas().size(), 2);
    EXPECT_NEAR(v.Hoja->Filas().at(0).origen.x(), 10.9 * cm, 0.01);
    EXPECT_NEAR(v.Hoja->Filas().at(1).origen.x(), 0, 0.01);
    EXPECT_EQ(v.Listado().ColumnasVisor, (QStringList{QStringLiteral("10,9"), QStringLiteral("0")}));
}

TEST(ListadoVisor, ThePrinterListNamesEachPrinterOnce)
{
    test::TestApp t;
    // The same port is set for tickets and for invoices, so a list that copied each setting would
    // name COM1 twice.
    auto &aj = t->state<AjustesImpresoras>();
    aj.PuertoTicket = QStringLiteral("COM1");
    aj.ImpresoraFactura = QStringLiteral("COM1");
    FrmVisualizarListado v(t.app(), PreparaListadoVisor({}));
    EXPECT_EQ(v.Cmbimpresoras->itemText(0), QStringLiteral("COM1"));
    int veces = 0;
    for (int i = 0; i < v.Cmbimpresoras->count(); ++i)
        veces += v.Cmbimpresoras->itemText(i) == u"COM1";
    EXPECT_EQ(veces, 1);
    EXPECT_EQ(v.Cmbimpresoras->currentText(), QStringLiteral("COM1"));
    EXPECT_TRUE(v.ExisteImpresoraEnLista(QStringLiteral("COM1")));
    EXPECT_FALSE(v.ExisteImpresoraEnLista(QStringLiteral("com1")));
}

// The system's settings naming a locale for a test: the environment's
// LC_ALL, put back afterwards. active() is false when the machine lacks it.
class LocaleDelSistema
{
public:
    // Keeps the old value before changing the variable: both members are filled ahead of the body,
    // where qputenv overwrites it. newlocale gives null when the system lacks the locale, and it
    // makes an object of its own without changing the locale the program runs in.
    explicit LocaleDelSistema(const char *nombre)
        : m_habia(qEnvironmentVariableIsSet("LC_ALL"))
        , m_anterior(qgetenv("LC_ALL"))
    {
        qputenv("LC_ALL", nombre);
        if (const locale_t l = newlocale(LC_ALL_MASK, nombre, locale_t(0))) {
            m_activo = true;
            freelocale(l);
        }
    }
    ~LocaleDelSistema()
    {
        // A variable that was not set is removed rather than set to empty, so the tests that
        // follow find the environment as it was.
        if (m_habia)
            qputenv("LC_ALL", m_anterior);
        else
            qunsetenv("LC_ALL");
    }
    bool active() const { return m_activo; }

private:
    bool m_habia;
    QByteArray m_anterior;
    bool m_activo = false;
};

// The rows go after the day's file's earlier ones; a number is written
// plain with the decimal separator of the system's settings, whatever
// numbers the program's own C library keeps.
TEST(ListadoVisor, TheCsvExportAppendsRowsInTheSystemsDecimalSeparator)
{
    // The lines cover a text, a number with blanks around it, one with a thousands point, a
    // negative whole number, a text with an accent and a number between print codes: "1.234,56"
    // must leave as 1234.56 or 1234,56, and "7,00" as 7.
    const ListadoVisor l = PreparaListadoVisor({QStringLiteral("TOTAL VENTAS"), QStringLiteral("   12,50  "),
                                                QStringLiteral("1.234,56"), QStringLiteral("-3"), QStringLiteral("Sesión 1"),
                                                kEsc + QChar(8) + QStringLiteral("7,00") + kEsc + QChar(0)});
    const struct {
        const char *locale;
        QByteArray filas;
    } casos[] = {
        {"C", ";TOTAL VENTAS\r\n;12.5\r\n;1234.56\r\n;-3\r\n;Sesi\xc3\xb3n 1\r\n;7\r\n"},
        {"es_ES.UTF-8", ";TOTAL VENTAS\r\n;12,5\r\n;1234,56\r\n;-3\r\n;Sesi\xc3\xb3n 1\r\n;7\r\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.locale);
        // Declared before the app so that it outlives it: the app is gone before the variable is
        // put back.
        const LocaleDelSistema sistema(c.locale);
        // GTEST_SKIP returns from the whole test, so a missing locale also leaves out the cases
        // after it; the destructor still restores the variable.
        if (!sistema.active())
            GTEST_SKIP() << c.locale << " is not installed (scripts/setup generates it)";
        test::TestApp t;
        const QString ruta = ExportaVisorCsv(t.app(), l);
        EXPECT_TRUE(ruta.endsWith(QStringLiteral("/Docs/Listado05032024.csv"))) << ruta.toStdString();
        // The second export must add to the same file, not replace it, which is why the rows are
        // expected twice below but the byte order mark once.
        EXPECT_EQ(ExportaVisorCsv(t.app(), l), ruta);
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toStdString(), ("\xEF\xBB\xBF" + c.filas + c.filas).toStdString());
    }
}

// A text cell that holds the separator, a quote or a line break stays one
// cell: it is quoted, its quotes doubled.
TEST(ListadoVisor, CsvCellsHoldingTheSeparatorAQuoteOrALineBreakAreQuoted)
{
    // Quotes are put on where the text needs them: "llano" stays bare, and " 3,50 " is read as a
    // number, losing its blanks and its last zero.
    const struct {
        const char *texto;
        const char *fila;
    } casos[] = {
        {"Ruiz; Ana", ";\"Ruiz; Ana\""},
        {"El \"Txoko\"", ";\"El \"\"Txoko\"\"\""},
        {"dos\nlineas", ";\"dos\nlineas\""},
        {"llano", ";llano"},
        {" 3,50 ", ";3,5"},
    };
    const LocaleDelSistema sistema("es_ES.UTF-8");
    if (!sistema.active())
        GTEST_SKIP() << "es_ES.UTF-8 is not installed (scripts/setup generates it)";
    for (const auto &c : casos) {
        LineaVisor l;
        l.Texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(FilaCsvVisor(l), QString::fromUtf8(c.fila)) << c.texto;
    }
}

// The spreadsheet is a real .xlsx file that an independent reader opens:
// the title in A1, numbers as numbers, texts as texts, bold where the line
// is, Courier New; a name with a folder part stays inside Docs.
TEST(ListadoVisor, TheSpreadsheetExportWritesAWorkbookAnotherReaderOpens)
{
    test::TestApp t;
    ListadoVisor l = PreparaListadoVisor({QStringLiteral("TOTAL VENTAS"), QStringLiteral("   12,50  "),
                                          QStringLiteral("Sesión; 1"),
                                          kEsc + QChar(8) + QStringLiteral("7,00") + kEsc + QChar(0)});
    l.TituloListado = QStringLiteral("Ventas del día");
    QString error;
    // The name tries to climb two folders up; just its last part is used, and the ending .xlsx is
    // added. An empty name falls back to Palvo.
    const QString ruta = ExportaVisorExcel(t.app(), l, QStringLiteral("../../fuera"), &error);
    ASSERT_FALSE(ruta.isEmpty()) << error.toStdString();
    EXPECT_TRUE(ruta.endsWith(QStringLiteral("/Docs/fuera.xlsx"))) << ruta.toStdString();
    EXPECT_TRUE(ExportaVisorExcel(t.app(), l, QString()).endsWith(QStringLiteral("/Docs/Palvo.xlsx")));
    // Debian's own interpreter, which the setup gives the reader.
    QProcess lector;
    // The script opens the workbook with openpyxl and prints the first cell of each row: its value
    // as Python writes it, its bold flag and its font. Texts come out in quotes and numbers
    // without, which tells the two apart.
    lector.start(QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, openpyxl\n"
                                 "h = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "for f in h.iter_rows():\n"
                                 "    c = f[0]\n"
                                 "    print(repr(c.value), c.font.b, c.font.name)\n"),
                  ruta});
    ASSERT_TRUE(lector.waitForFinished(30000));
    EXPECT_EQ(lector.exitCode(), 0) << lector.readAllStandardError().toStdString();
    // The title has another font than the lines, and the last row is bold because its codes said
    // so, though the codes are gone from the value.
    EXPECT_EQ(QString::fromUtf8(lector.readAllStandardOutput()),
              QStringLiteral("'Ventas del día' False Calibri\n"
                             "'TOTAL VENTAS' False Courier New\n"
                             "12.5 False Courier New\n"
                             "'Sesión; 1' False Courier New\n"
                             "7 True Courier New\n"));
}

// A listing given as rows of cells exports each cell in its own column:
// the CSV row a ";" before each value (numbers plain, in the system's
// decimal separator), the workbook's row under the title one cell a
// column, numbers as numbers, bold where the cell is.
TEST(ListadoVisor, AListingGivenAsRowsExportsEachCellInItsOwnColumn)
{
    const LocaleDelSistema sistema("es_ES.UTF-8");
    if (!sistema.active())
        GTEST_SKIP() << "es_ES.UTF-8 is not installed (scripts/setup generates it)";
    test::TestApp t;
    // The rows have two, three and two cells, which shows differently in the two exports: the CSV
    // ends a short row early, while the workbook's reader sees an empty third cell, printed as
    // None.
    const QList<FilaListado> filas = {
        {{{QStringLiteral("Operador"), true}, {QStringLiteral("Ventas"), true}}},
        {{{QStringLiteral("Ana"), false}, {QStringLiteral(" 12,50 "), false}, {QStringLiteral("Sí; no"), false}}},
        {{{QStringLiteral("TOTAL"), true}, {QStringLiteral("1.234,56"), true}}},
    };
    const QString csv = ExportaFilasCsv(t.app(), filas);
    ASSERT_TRUE(csv.endsWith(QStringLiteral("/Docs/Listado05032024.csv"))) << csv.toStdString();
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().toStdString(),
              "\xEF\xBB\xBF;Operador;Ventas\r\n;Ana;12,5;\"S\xc3\xad; no\"\r\n;TOTAL;1234,56\r\n");
    QString error;
    const QString libro = ExportaFilasExcel(t.app(), QStringLiteral("Ventas por operador"), filas, QStringLiteral("operadores"), &error);
    ASSERT_TRUE(libro.endsWith(QStringLiteral("/Docs/operadores.xlsx"))) << error.toStdString();
    QProcess lector;
    lector.start(QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, openpyxl\n"
                                 "h = openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "for f in h.iter_rows(min_row=2):\n"
                                 "    print(' | '.join('%r %s' % (c.value, c.font.b) for c in f))\n"),
                  libro});
    ASSERT_TRUE(lector.waitForFinished(30000));
    EXPECT_EQ(lector.exitCode(), 0) << lector.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(lector.readAllStandardOutput()),
              QStringLiteral("'Operador' True | 'Ventas' True | None False\n"
                             "'Ana' False | 12.5 False | 'Sí; no' False\n"
                             "'TOTAL' True | 1234.56 True | None False\n"));
}

// A port printer standing as a plain file.
class ListadoImpreso : public ::testing::Test
{
protected:
    // Points the port COM2 at a file in the test's folder through the machine settings, so what is
    // printed can be read back. The file is made empty first, and the temporary QFile closes it at
    // the end of its statement.
    void SetUp() override
    {
        ruta = t.folder().file(QStringLiteral("com2.prn"));
        QFile(ruta).open(QIODevice::WriteOnly);
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM2"), ruta);
        listado = PreparaListadoVisor({kEsc + QChar(8) + QStringLiteral("Sesión") + kEsc + QChar(0), QStringLiteral("Total 20,50")},
                                      QStringLiteral("Cierre"));
    }

    // A file that cannot be read gives no bytes, so the checks for printed text fail on it instead
    // of passing.
    QByteArray impreso() const
    {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The system's message box: its title and icon checked, answered with
    // `boton`; its text kept in `textos`.
    void caja(const char *titulo, QMessageBox::Icon icono, QMessageBox::StandardButton boton)
    {
        // Sets the answer in advance, so it must be called before the click that opens the box.
        // button() gives null for a key the box lacks, so it is checked before it is clicked.
        t.dialogs().expect(QStringLiteral("QMessageBox"), [this, titulo, icono, boton](QDialog &d) {
            auto &c = static_cast<QMessageBox &>(d);
            EXPECT_EQ(c.windowTitle(), QString::fromUtf8(titulo));
            EXPECT_EQ(c.icon(), icono) << titulo;
            textos << c.text();
            ASSERT_TRUE(c.button(boton)) << titulo;
            c.button(boton)->click();
        });
    }

    test::TestApp t;
    QString ruta;
    ListadoVisor listado;
    QStringList textos;
};

TEST_F(ListadoImpreso, APortGetsTheLinesWithTheirCodesInTheCodePage)
{
    // A name in small letters is a port too.
    ASSERT_TRUE(ImprimeListadoVisor(t.app(), listado, QStringLiteral("com2")));
    const QByteArray b = impreso();
    // The literal is cut after the mode byte 01 because a hex escape takes all the hex digits that
    // follow, and the C of Cierre is one. The title comes ahead of the lines, in mode 1, with two
    // blank lines after it.
    EXPECT_TRUE(b.startsWith(escpos::jobStart() + "\x1b!\x01" "Cierre\r\n\r\n\r\n\x1b!\x01")) << b.toStdString();
    // The accented o is the byte A2 of the printer's DOS code page, not its Unicode value F3.
    EXPECT_TRUE(b.contains("\x1b!\x08Sesi\xa2n\x1b!")) << b.toHex().toStdString();
    // The line's own end is followed by four blank lines, and then the mode goes back to 1.
    EXPECT_TRUE(b.contains("Total 20,50\r\n\r\n\r\n\r\n\r\n\x1b!\x01")) << b.toStdString();
    // The screen never gets the code page.
    EXPECT_EQ(listado.Lineas.at(0).Texto, QStringLiteral("Sesión"));
}

TEST_F(ListadoImpreso, ATicketPrinterGetsTheSameTextAsARawJob)
{
    const QString ticket = t.folder().file(QStringLiteral("TICKET.prn"));
    QFile(ticket).open(QIODevice::WriteOnly);
    ASSERT_TRUE(ImprimeListadoVisor(t.app(), listado, ticket));
    QFile f(ticket);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    // The same as on the port, except that the mode 1 commands have a line end of their own after
    // them.
    EXPECT_TRUE(b.startsWith(escpos::jobStart() + "\x1b!\x01\r\nCierre\r\n\r\n\r\n\x1b!\x01\r\n")) << b.toStdString();
    EXPECT_TRUE(b.contains("\x1b!\x08Sesi\xa2n\x1b!")) << b.toHex().toStdString();
    EXPECT_TRUE(b.contains("Total 20,50\r\n\r\n\r\n\r\n\r\n\x1b!\x01\r\n")) << b.toStdString();
    // A ticket printer the spooler does not know: the notice, nothing printed.
    QString aviso;
    // The notice opens inside the print call, so its answer is set before. It names the printer in
    // capitals, whatever the case it was asked for with.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_FALSE(ImprimeListadoVisor(t.app(), listado, t.folder().file(QStringLiteral("no/existe/opos"))));
    EXPECT_EQ(aviso, QStringLiteral("La impresora ") + t.folder().file(QStringLiteral("no/existe/opos")).toUpper()
                         + QStringLiteral(" no esta reconocida O DISPONIBLE"));
}

TEST(ListadoImpresoPausas, TextPrintersWaitAfterBlocksOfLines)
{
    // The figures fit a pause every 12 lines for corto without spool, since 24 lines give two and
    // 11 none, and one every 50 for spool without corto. With neither, 120 lines pass without a
    // pause.
    const struct {
        bool corto, spool;
        int lineas, pausas;
    } casos[] = {{true, false, 24, 2}, {true, false, 11, 0}, {false, false, 120, 0},
                 {true, true, 25, 2},  {false, true, 100, 2}, {false, true, 49, 0}};
    for (const auto &c : casos) {
        int pausas = 0;
        for (int n = 1; n <= c.lineas; ++n)
            pausas += PausaTrasLineaVisor(n, c.corto, c.spool);
        EXPECT_EQ(pausas, c.pausas) << c.corto << c.spool << c.lineas;
    }
}

TEST_F(ListadoImpreso, APageGetsTheLinesFromThreeCentimetresFortyEightAPage)
{
    listado = PreparaListadoVisor(numeradas(49), QStringLiteral("Titulo"));
    listado.Lineas[1].Negrita = true;
    test::PaginaPrueba p;
    DibujaListadoVisor(t.app(), p.sup(), listado);
    const auto *titulo = p.texto(QStringLiteral("Titulo"));
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->twips.topLeft(), QPointF(0, 0));
    EXPECT_EQ(titulo->fuente.pointSizeF(), 9);
    const struct {
        int linea;
        double x, y;
        int pagina;
        bool negrita;
    } casos[] = {{1, 567, 1701, 1, false}, {2, 567, 1984.5, 1, true}, {48, 567, 1701 + 47 * 283.5, 1, false},
                 {49, 567, 1701, 2, false}};
    for (const auto &c : casos) {
        const auto *e = p.texto(QStringLiteral("linea %1").arg(c.linea));
        ASSERT_TRUE(e) << c.linea;
        EXPECT_NEAR(e->twips.left(), c.x, 1) << c.linea;
        EXPECT_NEAR(e->twips.top(), c.y, 1) << c.linea;
        EXPECT_EQ(e->pagina, c.pagina) << c.linea;
        EXPECT_EQ(e->fuente.bold(), c.negrita) << c.linea;
        EXPECT_EQ(e->fuente.pointSizeF(), 8);
    }
    // One break for two pages: it comes between them, with none after the last.
    EXPECT_EQ(p.saltos, 1);
}

TEST_F(ListadoImpreso, ThePdfPrinterKeepsTheListingAsText)
{
    auto &s = t->state<ImpresorasSistema>();
    // Answers no for each printer name, so the outcome does not hang on the printers of the
    // machine that runs the test.
    s.EstaInstalada = [](const QString &) { return false; };
    InstalaImpresoraPdf(t.app());
    ASSERT_TRUE(ImprimeListadoVisor(t.app(), listado, kImpresoraPdf));
    const QStringList pdfs = QDir(CarpetaImpresionesPdf(t.app())).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(pdfs.first().endsWith(QStringLiteral("_Listado.pdf"))) << pdfs.first().toStdString();
    QProcess texto;
    // The "-" makes pdftotext write to its standard output. Finding the words there proves that
    // the page holds text that can be searched and copied, not a picture of it.
    texto.start(QStringLiteral("pdftotext"), {QDir(CarpetaImpresionesPdf(t.app())).filePath(pdfs.first()), QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString leido = QString::fromUtf8(texto.readAllStandardOutput());
    EXPECT_TRUE(leido.contains(QStringLiteral("Sesión"))) << leido.toStdString();
    EXPECT_TRUE(leido.contains(QStringLiteral("Total 20,50"))) << leido.toStdString();
}

// A listing of several pages on the PDF printer is one file whose pages
// share each font: every face is embedded (as a subset) once for the whole
// document, not once a page, and every page keeps its text.
TEST_F(ListadoImpreso, ThePdfPrinterEmbedsEachFontOnceForAllThePages)
{
    auto &s = t->state<ImpresorasSistema>();
    s.EstaInstalada = [](const QString &) { return false; };
    InstalaImpresoraPdf(t.app());
    // At 48 lines a page, 120 lines take three: 48, 48 and 24. The bold line brings a second face
    // into the file.
    listado = PreparaListadoVisor(numeradas(120), QStringLiteral("Titulo"));
    listado.Lineas[1].Negrita = true;
    ASSERT_TRUE(ImprimeListadoVisor(t.app(), listado, kImpresoraPdf));
    const QStringList pdfs = QDir(CarpetaImpresionesPdf(t.app())).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    const QString ruta = QDir(CarpetaImpresionesPdf(t.app())).filePath(pdfs.first());
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();

    QProcess fuentes;
    fuentes.start(QStringLiteral("pdffonts"), {ruta});
    ASSERT_TRUE(fuentes.waitForFinished(30000));
    ASSERT_EQ(fuentes.exitCode(), 0);
    // Two heading lines, then a line per font object.
    const QStringList filas = QString::fromUtf8(fuentes.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).mid(2);
    QStringList nombres;
    for (const QString &fila : filas)
        nombres << fila.section(u' ', 0, 0);
    ASSERT_GE(nombres.size(), 2) << filas.join(u'\n').toStdString();  // regular and bold
    EXPECT_EQ(QSet<QString>(nombres.begin(), nombres.end()).size(), nombres.size()) << filas.join(u'\n').toStdString();
    // /FontFile is the key with which a font's description points at its embedded data; the search
    // also finds /FontFile2 and /FontFile3, which begin alike. As many as the names means one copy
    // for each font.
    EXPECT_EQ(pdf.count("/FontFile"), nombres.size());

    const QString leido = test::TextoPdf(ruta);
    EXPECT_EQ(leido.count(u'\f'), 3);  // pdftotext ends each page with a form feed
    // The first and last lines of each of the three pages, so a page that lost its text would
    // show.
    for (const char *linea : {"linea 1", "linea 48", "linea 49", "linea 96", "linea 97", "linea 120"})
        EXPECT_TRUE(leido.contains(QString::fromLatin1(linea))) << linea;
}

// Stands for the desktop: keeps the files and folders it is asked to open.
class EscritorioListado : public QObject
{
    Q_OBJECT

public:
    // From here on QDesktopServices::openUrl sends file addresses to abre instead of to the
    // desktop. The handler holds for the whole process, so the destructor takes it away before the
    // object is gone.
    EscritorioListado() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "abre"); }
    ~EscritorioListado() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> abiertas;

public slots:
    // Qt finds this slot by the text "abre" given to setUrlHandler, so a new name here must be
    // changed there too; the compiler does not notice.
    void abre(const QUrl &url) { abiertas << url; }
};

// The viewer's keys: print through what the printing layer installed,
// export with its notice and the file's folder opened.
TEST_F(ListadoImpreso, TheViewerKeysPrintAndExport)
{
    InstalaImpresionListados(t.app());
    EscritorioListado escritorio;
    FrmVisualizarListado v(t.app(), listado);
    v.Cmbimpresoras->addItem(QStringLiteral("COM2"));
    v.Cmbimpresoras->setCurrentText(QStringLiteral("COM2"));
    v.command4->click();
    EXPECT_TRUE(impreso().contains("Total 20,50"));
    // Not sent by e-mail: the notice names the file.
    caja("Envio", QMessageBox::Question, QMessageBox::No);
    // The two boxes come in this order: the offer to mail the file, then, after a no, the notice
    // with its path.
    caja("resultados Correcto", QMessageBox::Information, QMessageBox::Ok);
    v.CmdExportar->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(textos.value(0), QStringLiteral("¿Desea enviar el fichero por email?"));
    const QString docs = QDir(DameRutaPrograma(t.app())).filePath(QStringLiteral("Docs"));
    EXPECT_EQ(textos.value(1), QStringLiteral("Se ha generado el siguiente fichero ")
                                   + QDir::toNativeSeparators(docs + QStringLiteral("/Listado05032024.csv")));
    EXPECT_TRUE(QFile::exists(docs + QStringLiteral("/Listado05032024.csv")));
    EXPECT_EQ(escritorio.abiertas, QList<QUrl>{QUrl::fromLocalFile(docs)});
}

// Both exports show the viewer's progress bar from 1 out of the lines + 11,
// a step a line, and hide it when the file is written.
TEST_F(ListadoImpreso, TheExportsMoveTheProgressBarALineAStep)
{
    listado = PreparaListadoVisor(numeradas(30), QStringLiteral("Titulo"));
    FrmVisualizarListado v(t.app(), listado);
    EXPECT_FALSE(visible(v.Barra1));
    // Clicks an export key and notes each value the bar takes while it works. The inner lambda
    // writes to variables of this call, so it is disconnected before they go out of scope.
    const auto recorre = [&v](ui::TouchButton *tecla) {
        QList<int> valores;
        int maximo = 0;
        bool vista = false;
        const auto c = QObject::connect(v.Barra1, &QProgressBar::valueChanged, [&](int valor) {
            valores << valor;
            maximo = v.Barra1->maximum();
            vista = vista || visible(v.Barra1);
        });
        tecla->click();
        QObject::disconnect(c);
        EXPECT_TRUE(vista);
        // The bar could run to 41 for 30 lines, but the last value is 31: one at the start and one
        // for each line. It is hidden without reaching its end.
        EXPECT_EQ(maximo, 30 + 1 + 10);
        EXPECT_EQ(valores.value(0), 1);
        EXPECT_EQ(valores.value(valores.size() - 1), 31);
        EXPECT_EQ(valores.size(), 31);
        EXPECT_FALSE(visible(v.Barra1));
    };
    EscritorioListado escritorio;
    caja("Envio", QMessageBox::Question, QMessageBox::No);
    caja("resultados Correcto", QMessageBox::Information, QMessageBox::Ok);
    recorre(v.CmdExportar);
    // Yes opens the workbook at once, so no name is asked and no notice follows as with the CSV.
    caja("Abrir aplicación excel", QMessageBox::Question, QMessageBox::Yes);
    recorre(v.CmdExcel);
    t.dialogs().verifyAllShown();
}

// The e-mail key and the exported file's e-mail: an address typed (or the
// default one), a question, then the outbox.
class ListadoPorEmail : public ListadoImpreso
{
protected:
    void SetUp() override
    {
        ListadoImpreso::SetUp();
        InstalaImpresionListados(t.app());
        // Mail goes out as files in a folder, which lets the tests read what would be sent; the
        // default address is the one taken when the prompt is left blank.
        t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
        t->state<AjustesCaja>().CarpetaEmail = t.folder().file(QStringLiteral("envio"));
        t->state<DestinoEmail>().EmailDestinatario = QStringLiteral("defecto@bar.es");
    }

    // The keyboard prompt answered with the text, or cancelled.
    void responde(std::optional<QString> texto)
    {
        // No value cancels the prompt, which is not the same as an empty text: that is accepted
        // and stands for the default. The question and the title are kept before answering, while
        // the dialog is still open.
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [this, texto](QDialog &d) {
            pregunta = t->state<EstadoDialogos>().TextoMensaje;
            ventana = d.windowTitle();
            if (!texto) {
                d.reject();
                return;
            }
            static_cast<FrmNuevoCliente &>(d).txtTexto->setText(*texto);
            d.accept();
        });
    }

    void contesta(const char *boton)
    {
        // boton is the name of the dialog's key: in the questions Command1 says yes and Command2
        // no.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, boton](QDialog &d) {
            mensajes << t->state<EstadoDialogos>().TextoMensaje;
            platform::ScriptedDialogs::clickButton(QString::fromLatin1(boton))(d);
        });
    }

    // A folder that does not exist yet lists as empty, so this also serves before the first mail.
    QStringList salida() { return QDir(t.folder().file(QStringLiteral("envio"))).entryList(QDir::Files); }

    QString pregunta;
    QString ventana;
    QStringList mensajes;
};

TEST_F(ListadoPorEmail, TheEmailKeySendsTheListingToTheAddressTyped)
{
    FrmVisualizarListado v(t.app(), listado);
    // Cancelled, or answered no: nothing goes out.
    responde(std::nullopt);
    v.Command7->click();
    EXPECT_EQ(pregunta, QStringLiteral("Introduzca una nueva dirección email. En blanco para enviar al email por defecto"));
    responde(QStringLiteral("   "));
    contesta("Command2");
    v.Command7->click();
    EXPECT_EQ(mensajes.value(0), QStringLiteral("¿Enviar mensaje a direccion por defecto?"));
    EXPECT_EQ(t->state<DestinoEmail>().EmailDestinatario, QStringLiteral("defecto@bar.es"));
    EXPECT_TRUE(salida().isEmpty());
    // An address typed is kept for later mails; the lines go without codes.
    responde(QStringLiteral(" jefa@bar.es "));
    contesta("Command1");
    t.dialogs().expect(QStringLiteral("FrmEmail"), nullptr);
    v.Command7->click();
    EXPECT_EQ(mensajes.value(1), QStringLiteral("¿Enviar mensaje a jefa@bar.es  ?"));
    EXPECT_EQ(t->state<DestinoEmail>().EmailDestinatario, QStringLiteral("jefa@bar.es"));
    ASSERT_EQ(salida(), QStringList{QStringLiteral("jefa@bar.es#Cierre de caja.txt")});
    // The text starts with a line "0" and is written in Latin-1, where the accented o is F3,
    // unlike the A2 the printer gets.
    EXPECT_EQ(t.folder().read(QStringLiteral("envio/") + salida().first()),
              QByteArray("0\r\nSesi\xf3n\r\nTotal 20,50\r\n"));
}

TEST_F(ListadoPorEmail, TheExportedFileGoesToTheOutboxAsAnAttachment)
{
    const QString csv = QDir(DameRutaPrograma(t.app())).filePath(QStringLiteral("Docs/Listado05032024.csv"));
    FrmVisualizarListado v(t.app(), listado);
    // An answer that is no address: told, nothing sent, the file stays.
    caja("Envio", QMessageBox::Question, QMessageBox::Yes);
    responde(QStringLiteral("jefa"));
    contesta("Command1");
    v.CmdExportar->click();
    EXPECT_EQ(textos.value(0), QStringLiteral("¿Desea enviar el fichero por email?"));
    EXPECT_TRUE(mensajes.value(0).startsWith(QStringLiteral("La dirección email no es válida"))) << mensajes.value(0).toStdString();
    EXPECT_TRUE(salida().isEmpty());
    // Several addresses: one attachment for them all; the file stays in Docs.
    caja("Envio", QMessageBox::Question, QMessageBox::Yes);
    // Addresses joined by ";" are accepted, so no notice appears, and one outbox file carries both
    // of them in its name.
    responde(QStringLiteral("a@b.es;c@d.es"));
    v.CmdExportar->click();
    // The prompt's two parts stand on two lines, under its own title.
    EXPECT_EQ(ventana, QStringLiteral("Introduzca datos"));
    EXPECT_EQ(pregunta, QStringLiteral("Introduzca una dirección email. ( varias direcciones separadas por ;)") + QChar(10)
                            + QStringLiteral("dejar en blanco envia email a dirección por defecto"));
    ASSERT_EQ(salida(), QStringList{QStringLiteral("a@b.es;c@d.es#0{Listado.csv")});
    QFile docs(csv);
    ASSERT_TRUE(docs.open(QIODevice::ReadOnly));
    // The attachment equals the whole CSV of the day, which by now holds the rows of both exports,
    // as each click adds its own.
    EXPECT_EQ(t.folder().read(QStringLiteral("envio/") + salida().first()), docs.readAll());
    EXPECT_EQ(t->state<DestinoEmail>().EmailDestinatario, QStringLiteral("a@b.es;c@d.es"));
}

// The Excel key first offers to open the workbook; not opened, it asks the
// workbook's name: the name typed (its folder part dropped), the default
// one for an empty answer, nothing when cancelled; kept, its folder opens.
TEST_F(ListadoPorEmail, TheSpreadsheetKeyAsksTheWorkbooksName)
{
    const QDir docs(QDir(DameRutaPrograma(t.app())).filePath(QStringLiteral("Docs")));
    EscritorioListado escritorio;
    FrmVisualizarListado v(t.app(), listado);
    caja("Abrir aplicación excel", QMessageBox::Question, QMessageBox::No);
    responde(std::nullopt);
    v.CmdExcel->click();
    EXPECT_EQ(textos.value(0), QStringLiteral("¿Desea abrir el fichero excel? (Pulse NO si quiere enviar fichero por email)"));
    EXPECT_EQ(pregunta, QStringLiteral("Por favor introduzca el nombre del listado"));
    EXPECT_TRUE(docs.entryList({QStringLiteral("*.xlsx")}).isEmpty());
    // With "../" the name keeps just its last part, as in the export itself, and its inner blank
    // stays. A text of blanks counts as empty and gives Palvo.
    for (const auto &[tecleado, fichero] : {std::pair{"../ventas marzo", "ventas marzo.xlsx"}, std::pair{"  ", "Palvo.xlsx"}}) {
        caja("Abrir aplicación excel", QMessageBox::Question, QMessageBox::No);
        responde(QString::fromUtf8(tecleado));
        caja("Envio", QMessageBox::Question, QMessageBox::No);
        caja("resultados Correcto", QMessageBox::Information, QMessageBox::Ok);
        v.CmdExcel->click();
        EXPECT_TRUE(docs.exists(QString::fromUtf8(fichero))) << fichero;
        EXPECT_TRUE(textos.last().endsWith(QDir::toNativeSeparators(docs.filePath(QString::fromUtf8(fichero)))))
            << textos.last().toStdString();
        // Taking the entry out leaves the list empty after each round, so the later check for a
        // single opened file counts that click alone.
        EXPECT_EQ(escritorio.abiertas.takeLast(), QUrl::fromLocalFile(docs.path()));
    }
    // Opened: straight to the spreadsheet program, no name asked, and not
    // kept in Docs: the workbook saved there as "Palvo" stays as it was.
    QFile guardado(docs.filePath(QStringLiteral("Palvo.xlsx")));
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    const QByteArray antes = guardado.readAll();
    guardado.close();
    const QStringList enDocs = docs.entryList(QDir::Files);
    pregunta.clear();
    caja("Abrir aplicación excel", QMessageBox::Question, QMessageBox::Yes);
    v.CmdExcel->click();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(pregunta.isEmpty());
    ASSERT_EQ(escritorio.abiertas.size(), 1);
    const QFileInfo abierto(escritorio.abiertas[0].toLocalFile());
    EXPECT_TRUE(abierto.exists());
    // The workbook opened lies in a folder other than Docs, so the test deletes it by its path
    // further down.
    EXPECT_NE(abierto.absolutePath(), QFileInfo(docs.path()).absoluteFilePath());
    EXPECT_TRUE(abierto.fileName().startsWith(QStringLiteral("Palvo")) && abierto.suffix() == u"xlsx")
        << abierto.fileName().toStdString();
    EXPECT_EQ(docs.entryList(QDir::Files), enDocs);
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    EXPECT_EQ(guardado.readAll(), antes);
    QFile::remove(abierto.filePath());
    EXPECT_TRUE(salida().isEmpty());
}

TEST(ListadoFechasCortas, OutputVatListingsPrintShortDatesAfterTheDateHeading)
{
    // A date is rewritten when it follows the FECHA line and is a real day: the Monday before the
    // heading stays, 31 febrero stays with its weekday, and "Total, 21 %" is not taken for a date
    // though it has a comma.
    ListadoVisor l = PreparaListadoVisor({QStringLiteral("lunes, 1 enero 2024"), QStringLiteral("FECHA"),
                                          QStringLiteral("viernes, 5 enero 2024"), QStringLiteral("5 de febrero de 2024"),
                                          QStringLiteral("07/03/2024"), QStringLiteral("Total, 21 %"),
                                          QStringLiteral("domingo, 31 febrero 2024"), QStringLiteral("Base 100,00")});
    l.ColumnasVisor = {QStringLiteral("0"), QStringLiteral("7"), QStringLiteral("10,9"), QStringLiteral("14,7")};
    const ListadoVisor c = PreparaFechasCortas(l);
    QStringList textos;
    for (const LineaVisor &x : c.Lineas)
        textos << x.Texto + u'|' + x.TextoCodigos;
    EXPECT_EQ(textos, (QStringList{"lunes, 1 enero 2024|lunes, 1 enero 2024", "FECHA|FECHA", "05/01/24|05/01/24",
                                   "05/02/24|05/02/24", "07/03/24|07/03/24", "Total, 21 %|Total, 21 %",
                                   "domingo, 31 febrero 2024|domingo, 31 febrero 2024", "Base 100,00|Base 100,00"}));
    // The columns change with the dates: 7 becomes 6, 10,9 becomes 10 and 14,7 becomes 15, while 0
    // stays.
    EXPECT_EQ(c.ColumnasVisor, (QStringList{"0", "6", "10", "15"}));
    // Without the heading the dates start on the second line.
    const ListadoVisor sin = PreparaFechasCortas(PreparaListadoVisor({QStringLiteral("1 enero 2024"), QStringLiteral("2 enero 2024")}));
    EXPECT_EQ(sin.Lineas.at(0).Texto, QStringLiteral("1 enero 2024"));
    EXPECT_EQ(sin.Lineas.at(1).Texto, QStringLiteral("02/01/24"));
    EXPECT_EQ(QuitaDiaSemana(QStringLiteral("sin coma")), QStringLiteral("sin coma"));
}

TEST_F(ListadoImpreso, AnOutputVatListingPrintsShortDatesAndKeepsItsOwn)
{
    listado = PreparaListadoVisor({QStringLiteral("FECHA"), QStringLiteral("martes, 5 marzo 2024")}, QStringLiteral("IVA"));
    // With this mark the print call shortens the dates itself, without touching the listing it was
    // given: the port gets 05/03/24 while the caller's line keeps the long date, as the last check
    // shows.
    listado.IvaRepercutido = true;
    ASSERT_TRUE(ImprimeListadoVisor(t.app(), listado, QStringLiteral("COM2")));
    EXPECT_TRUE(impreso().contains("FECHA\r\n05/03/24\r\n")) << impreso().toStdString();
    EXPECT_EQ(listado.Lineas.at(1).Texto, QStringLiteral("martes, 5 marzo 2024"));
}

} // namespace
} // namespace tpv

#include "listado_visor_test.moc"
