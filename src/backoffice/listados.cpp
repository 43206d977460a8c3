/*
 * Turns finished report lines into a listing that can be paged on screen, printed, mailed or
 * exported as CSV or a spreadsheet. Raw lines with printer codes go through PreparaListadoVisor,
 * which keeps the raw text beside a visible text and a bold flag; the viewer and the exports work
 * from that listing. The dialog holds its own copy, cuts it into pages and hands a range of lines
 * to HojaListado, which works out positions first and paints them later. Exports flatten the
 * listing to rows of cells, and an empty path returned means failure. Progress comes back through
 * the avanza callback during the export call itself.
 */
#include "backoffice/listados.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/formato.h"
#include "core/fichero_privado.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "state/ajustes_impresoras.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/mensajes_pantalla.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "core/servicios.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFont>
#include <QLabel>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QFile>
#include <QFileInfo>

#include <xlsxwriter.h>

#include <QScopeGuard>
#include <QTemporaryFile>
#include <QUrl>
#include <QVarLengthArray>
#include <clocale>
#include <langinfo.h>
#include <locale.h>

#include <cmath>

namespace tpv {

namespace {

// The fields of a "#"-separated text, empty ones too, read in place.
QVarLengthArray<QStringView, 16> camposAlmohadilla(QStringView texto)
{
    // The views point into the caller's string, so that string must outlive the result. Separators
    // divide rather than end fields: "A##B" gives "A", "" and "B", and an empty text gives one
    // empty field, so the result has at least one entry.
    QVarLengthArray<QStringView, 16> campos;
    qsizetype desde = 0;
    for (qsizetype hasta; (hasta = texto.indexOf(u'#', desde)) >= 0; desde = hasta + 1)
        campos.append(texto.sliced(desde, hasta - desde));
    // What follows the last "#" is a field too, even when it is empty, so "A#" counts as two
    // columns.
    campos.append(texto.sliced(desde));
    return campos;
}

} // namespace

// With ancho 40, "A##B" makes three columns of 13: A spans its own and the empty one (26) and B,
// the last, takes the remaining 14. The margin comes on top of ancho and is not taken out of it,
// so the cells' widths here add up to 40 whatever the margin.
QList<CeldaColumna> CeldasLineaColumnas(const QString &textos, const QString &alineaciones, int ancho,
                                        const QString &tamanos, int margen)
{
    // A negative margin counts as none. The margin cell is there even with no blanks, so callers
    // find it at index 0 and the texts from index 1.
    QList<CeldaColumna> linea{CeldaColumna{QString(qMax(margen, 0), u' ')}};
    if (textos.isEmpty())
        return linea;
    // Read in place: only a cell's own text is copied out.
    const auto celdas = camposAlmohadilla(textos);
    const auto alin = camposAlmohadilla(alineaciones);
    const auto tam = camposAlmohadilla(tamanos);
    const qsizetype n = celdas.size();
    linea.reserve(n + 1);
    // nearbyint follows the default rounding mode, halves to even: 42 over 4 cells is 10.5 and
    // gives 10, 46 over 4 is 11.5 and gives 12. The difference is made up by the last cell.
    const int columna = int(std::nearbyint(double(ancho) / double(n)));
    int posicion = 0;
    for (qsizetype i = 0; i < n; ++i) {
        // An empty cell after a text was already counted in that text's width. Empty cells at the
        // very start have no text before them and do not move posicion, so their room ends up in
        // the last cell: "#A#B" in 30 gives A 10 and B 20.
        if (celdas[i].isEmpty())
            continue;
        int columnas = 1;
        while (i + columnas < n && celdas[i + columnas].isEmpty())
            ++columnas;
        // The last cell takes the rest; a cell spanning empty ones up to
        // the end takes its columns only.
        const bool ultima = i == n - 1;
        // "A#B#" in 40 has its last field empty, so B gets 2 x 13 = 26 and the cells end at 39,
        // not 40. The floor of 0 matters when rounding up uses more than the width: 9 full cells
        // in 5 make columns of 1, eight of them pass the end, and the last would get -3.
        const int anchoCelda = ultima ? qMax(ancho - posicion, 0) : columnas * columna;
        QString texto = celdas[i].trimmed().toString();
        // The alignment and size lists may be shorter than the texts: a missing alignment counts
        // as centred, a missing size is passed on empty. An alignment that is not a number reads
        // as 0, which is left.
        const QStringView a = i < alin.size() ? alin[i] : QStringView();
        const QString tamano = i < tam.size() ? tam[i].toString() : QString();
        linea << CeldaFormateada(texto, a.isEmpty() ? 1 : a.toInt(), anchoCelda, tamano);
        posicion += columnas * columna;
    }
    return linea;
}

QString ComponeLineaColumnas(const QString &textos, const QString &alineaciones, int ancho, const QString &tamanos,
                             int margen)
{
    QString linea;
    for (const CeldaColumna &c : CeldasLineaColumnas(textos, alineaciones, ancho, tamanos, margen))
        linea += TextoCeldaColumna(c);
    return linea;
}

// Drops the three-character sequences ESC ! n whole, then any other control character. The mode
// has to go together with its ESC !, because a mode of 32 or more would otherwise stay in the text
// as a printable character.
QString TextoVisibleLinea(const QString &linea)
{
    QString t;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        // The bound check keeps the skip inside the string. A sequence cut short at the end of the
        // line is not taken as a command: its ESC falls to the control character test below, while
        // the "!" stays as text.
        if (linea[i] == QChar(27) && i + 2 < linea.size() && linea[i + 1] == QChar(33)) {
            i += 2;
            continue;
        }
        if (linea[i].unicode() >= 32)
            t += linea[i];
    }
    return t;
}

namespace {

// Looks for this exact mode value and does not test bits: a line with ESC ! 24 does not count as
// carrying mode 8. Mode 0 works because a QString may hold a null character inside it.
bool llevaCodigo(const QString &linea, int modo)
{
    return linea.contains(QString(QChar(27)) + QChar(33) + QChar(modo));
}

// A cell's text as a number, when it is one.
std::optional<double> numeroCelda(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // This filter keeps texts with letters, slashes or inner blanks as text, so "1e5" or "12/05"
    // does not become a number. What passes may still be no number, such as "-"; parseNumber has
    // the last word.
    for (const QChar c : t)
        if (!c.isDigit() && c != u',' && c != u'.' && c != u'-' && c != u'+')
            return std::nullopt;
    return fmt::parseNumber(t);
}

// The decimal separator of the system's settings: the numeric locale the
// environment names (the program's own C library keeps the "C" numbers).
QString separadorDecimalSistema()
{
    // An empty name asks for the locale given by the environment variables. It is a separate
    // object, so reading it leaves the program's own locale alone.
    const locale_t sistema = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
    if (!sistema)
        return QStringLiteral(".");
    const char *radix = nl_langinfo_l(RADIXCHAR, sistema);
    // The text behind radix belongs to the locale object, so it is copied into a QString before
    // freelocale.
    const QString separador = radix && *radix ? QString::fromLocal8Bit(radix) : QStringLiteral(".");
    freelocale(sistema);
    return separador;
}

} // namespace

ListadoVisor PreparaListadoVisor(const QStringList &lineas, const QString &titulo)
{
    ListadoVisor l;
    l.TituloListado = titulo;
    for (const QString &linea : lineas) {
        LineaVisor v;
        v.TextoCodigos = linea;
        v.Texto = TextoVisibleLinea(linea);
        // Mode 8 or 20 alone is not enough: the line must also carry mode 0 somewhere. The order
        // of the codes is not looked at.
        v.Negrita = (llevaCodigo(linea, 8) || llevaCodigo(linea, 20)) && llevaCodigo(linea, 0);
        l.Lineas << v;
    }
    return l;
}

QString ComponeLineaVisor(const ListadoVisor &listado, int i)
{
    if (i < 0 || i >= listado.Lineas.size())
        return {};
    const LineaVisor &l = listado.Lineas.at(i);
    // With no column or just one, the text goes back as it is, neither padded nor cut to 56.
    if (listado.ColumnasVisor.size() <= 1)
        return l.Texto;
    QString fila(56, u' ');
    // The listing holds one text a line: each column writes it from its place.
    for (const QString &columna : listado.ColumnasVisor) {
        const double cm = fmt::parseNumber(columna).value_or(0);
        // The place is cut down, not rounded: 2.5 cm is 7.5 and starts at character 7. With
        // columns at 0 and 5 cm, a text of 20 characters fills 0 to 19, then again 15 to 34, so
        // the second copy covers the last five of the first.
        int slot = int(cm * 3);
        for (const QChar c : l.Texto) {
            if (slot >= 56)
                break;
            fila[slot++] = c;
        }
    }
    return fila;
}

// The column positions are not carried over: a line makes one cell however many columns the viewer
// paints.
QList<FilaListado> FilasDeListado(const ListadoVisor &listado)
{
    QList<FilaListado> filas;
    filas.reserve(listado.Lineas.size());
    for (const LineaVisor &l : listado.Lineas)
        filas << FilaListado{{CeldaListado{l.Texto, l.Negrita}}};
    return filas;
}

// The separator goes before each cell, not between cells, so a row starts with ";" and its first
// field is empty.
QString FilaCsv(const FilaListado &fila)
{
    QString r;
    for (const CeldaListado &c : fila.listado) {
        if (const auto n = numeroCelda(c.Texto)) {
            // QString::number writes a point whatever the locale, which is why the replacement is
            // enough. The 'g' format drops trailing zeros, so 1.50 comes out as 1.5, or 1,5 where
            // the system uses a comma.
            r += u';' + QString::number(*n, 'g', 15).replace(u'.', separadorDecimalSistema());
            continue;
        }
        QString celda = c.Texto;
        // Inner quotes are doubled before the outer ones are added; the other way round the outer
        // ones would be doubled too. The text 5" tubo becomes "5"" tubo".
        if (celda.contains(u';') || celda.contains(u'"') || celda.contains(u'\n') || celda.contains(u'\r'))
            celda = u'"' + celda.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        r += u';' + celda;
    }
    return r;
}

QString FilaCsvVisor(const LineaVisor &linea) { return FilaCsv(FilaListado{{CeldaListado{linea.Texto, linea.Negrita}}}); }

namespace {

// Writes the listing's workbook at `ruta`; empty, with the reason in
// `error`, when it could not be written (nothing is left there then).
QString escribeLibroVisor(const QString &titulo, const QList<FilaListado> &filas, const QString &ruta, QString *error,
                          const std::function<void()> &avanza)
{
    const auto falla = [error](const QString &porque) {
        if (error)
            *error = porque;
        return QString();
    };
    // The library writes numbers with the C library's formatting: in the
    // C locale, so that "12.5" is not written "12,5" under a Spanish one.
    const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    // uselocale changes the calling thread only. If the C locale could not be made, nothing is
    // switched and the writing goes on under the current one.
    const locale_t anterior = c ? uselocale(c) : locale_t(0);
    // Runs on each way out, failures included. The old locale must be back in place before c is
    // freed, since a locale still in use may not be freed.
    const auto restaura = qScopeGuard([&] {
        if (c) {
            uselocale(anterior);
            freelocale(c);
        }
    });
    lxw_workbook *libro = workbook_new(QFile::encodeName(ruta).constData());
    if (!libro)
        return falla(QStringLiteral("no se puede crear el fichero ") + ruta);
    // The workbook owns the sheet and the formats made from it, so they are not freed here and
    // must not be used once workbook_close has run.
    lxw_worksheet *hoja = workbook_add_worksheet(libro, nullptr);
    lxw_format *normal = workbook_add_format(libro);
    format_set_font_name(normal, "Courier New");
    lxw_format *negrita = workbook_add_format(libro);
    format_set_font_name(negrita, "Courier New");
    format_set_bold(negrita);
    worksheet_write_string(hoja, 0, 0, titulo.toUtf8().constData(), nullptr);
    // Rows count from 0 and the title holds row 0, so the first line of the listing lands in A2.
    lxw_row_t fila = 1;
    for (const FilaListado &r : filas) {
        lxw_col_t columna = 0;
        for (const CeldaListado &l : r.listado) {
            lxw_format *f = l.Negrita ? negrita : normal;
            // An empty cell writes nothing, but columna still moves on below, so the cells after
            // it keep their columns.
            if (const auto n = numeroCelda(l.Texto))
                worksheet_write_number(hoja, fila, columna, *n, f);
            else if (!l.Texto.isEmpty())
                worksheet_write_string(hoja, fila, columna, l.Texto.toUtf8().constData(), f);
            ++columna;
        }
        ++fila;
        if (avanza)
            avanza();
    }
    // The library puts the file together at this point, so a path that cannot be written shows up
    // here rather than at workbook_new. The call also frees the workbook, so libro is gone
    // whatever the result.
    const lxw_error r = workbook_close(libro);
    if (r != LXW_NO_ERROR) {
        // A failed close may leave a partial file, which must not be taken for a finished
        // workbook.
        QFile::remove(ruta);
        return falla(QString::fromUtf8(lxw_strerror(r)));
    }
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    return ruta;
}

} // namespace

QString ExportaVisorExcel(App &app, const ListadoVisor &listado, const QString &nombre, QString *error,
                          const std::function<void()> &avanza)
{
    return ExportaFilasExcel(app, listado.TituloListado, FilasDeListado(listado), nombre, error, avanza);
}

QString ExportaFilasExcel(App &app, const QString &titulo, const QList<FilaListado> &filas, const QString &nombre,
                          QString *error, const std::function<void()> &avanza)
{
    const QDir docs(QDir(DameRutaPrograma(app)).filePath(QStringLiteral("Docs")));
    if (!docs.exists() && !QDir().mkpath(docs.path())) {
        if (error)
            *error = QStringLiteral("no se puede crear la carpeta ") + docs.path();
        return {};
    }
    // A typed name names a file of Docs, never another folder.
    QString base = QFileInfo(QString(nombre).replace(u'\\', u'/')).fileName().trimmed();
    // QFileInfo has already cut the folder part, so "..\otro\ventas" is "ventas" here. The names
    // "." and ".." pass that cut but stand for folders, so they get the default name as an empty
    // one does.
    if (base.isEmpty() || base == u"." || base == u"..")
        base = QStringLiteral("Palvo");
    const QString ruta = docs.filePath(base + QStringLiteral(".xlsx"));
    // The earlier workbook of that name goes before the new one is written, so a failure from here
    // on leaves neither.
    QFile::remove(ruta);
    return escribeLibroVisor(titulo, filas, ruta, error, avanza);
}

QString ExportaVisorExcelSinGuardar(const ListadoVisor &listado, QString *error, const std::function<void()> &avanza)
{
    QTemporaryFile reserva(QDir(QDir::tempPath()).filePath(QStringLiteral("Palvo-XXXXXX.xlsx")));
    // Without this the temporary file object would delete the path when the function returns, and
    // the finished workbook with it. It stays on disk because the spreadsheet program reads it
    // after this call is over.
    reserva.setAutoRemove(false);
    if (!reserva.open()) {
        if (error)
            *error = QStringLiteral("no se puede crear un fichero en ") + QDir::tempPath();
        return {};
    }
    const QString ruta = reserva.fileName();
    reserva.close();
    // The temporary file served to find a free name; its empty file makes way for the workbook
    // written under the same name.
    QFile::remove(ruta);
    return escribeLibroVisor(listado.TituloListado, FilasDeListado(listado), ruta, error, avanza);
}

QString ExportaVisorCsv(App &app, const ListadoVisor &listado, const std::function<void()> &avanza)
{
    return ExportaFilasCsv(app, FilasDeListado(listado), avanza);
}

QString ExportaFilasCsv(App &app, const QList<FilaListado> &filas, const std::function<void()> &avanza)
{
    const QDir docs(QDir(DameRutaPrograma(app)).filePath(QStringLiteral("Docs")));
    if (!docs.exists() && !QDir().mkpath(docs.path()))
        return {};
    // The name depends only on the day of the app's clock, so exports of the same day add to one
    // file.
    const QString ruta = docs.filePath(QStringLiteral("Listado") + app.clock().now().toString(QStringLiteral("ddMMyyyy"))
                                       + QStringLiteral(".csv"));
    QByteArray datos;
    // The UTF-8 mark belongs at the very start of a file; added to an existing one it would land
    // in the middle of the data.
    if (!QFile::exists(ruta))
        datos += "\xEF\xBB\xBF";
    // The rows are gathered in memory and written with one call at the end. avanza therefore
    // counts rows composed, and an empty path can still come back after the last step.
    for (const FilaListado &f : filas) {
        datos += FilaCsv(f).toUtf8() + "\r\n";
        if (avanza)
            avanza();
    }
    // Customer data: owner-only, and written whole.
    return AnadeFicheroPrivado(ruta, datos) ? ruta : QString();
}

HojaListado::HojaListado(QWidget *parent)
    : QWidget(parent)
{
    // Qt does not clear the background before painting with this attribute, so paintEvent has to
    // fill the whole box itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QFont HojaListado::FuenteFila(bool negrita)
{
    QFont f(QStringLiteral("Courier New"));
    // When Courier New is not installed the hint asks for another fixed-pitch font; columns lined
    // up with blanks would break in a proportional one.
    f.setStyleHint(QFont::Monospace);
    f.setPointSize(8);
    f.setBold(negrita);
    return f;
}

// Only works out what to paint; the painting follows when Qt handles the update. A line gives one
// entry per column, all with the same text, as in ComponeLineaVisor.
void HojaListado::MuestraLineas(const ListadoVisor &listado, int desde, int hasta)
{
    m_filas.clear();
    QList<double> columnas;
    for (const QString &c : listado.ColumnasVisor)
        columnas << fmt::parseNumber(c).value_or(0);
    // Without this entry the inner loop would have no column to run over and the page would be
    // blank.
    if (columnas.isEmpty())
        columnas << 0;
    int k = 1;
    for (int i = std::max(desde, 0); i < hasta && i < listado.Lineas.size(); ++i, ++k) {
        const LineaVisor &l = listado.Lineas.at(i);
        const double y = k * kTwipsEntreFilas / kTwipsPorPixel;
        for (const double cm : columnas)
            m_filas << Fila{l.Texto, QPointF(cm * kTwipsPorCentimetro / kTwipsPorPixel, y), l.Negrita};
    }
    update();
}

void HojaListado::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(224, 224, 224));
    p.setPen(QColor(28, 28, 28));
    for (const Fila &f : std::as_const(m_filas)) {
        const QFont fuente = FuenteFila(f.negrita);
        p.setFont(fuente);
        // drawText takes the baseline at the left, while origen is the top left corner, so the
        // font's ascent is added.
        p.drawText(f.origen + QPointF(0, QFontMetricsF(fuente).ascent()), f.texto);
    }
}

FrmVisualizarListado::FrmVisualizarListado(App &app, const ListadoVisor &listado, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
    , m_listado(listado)
{
    setObjectName(QStringLiteral("FrmVisualizarListado"));
    setWindowTitle(listado.TituloListado);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    ui::applyDialogStyle(*this, QColor(28, 28, 28));
    resize(ui::twips(12465), ui::twips(8800));

    Hoja = new HojaListado(this);
    Hoja->setObjectName(QStringLiteral("Hoja"));
    Hoja->setGeometry(ui::twipsRect(0, 120, 9975, 8535));
    auto boton = [this](const char *nombre, const QString &texto, QRect r, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(r);
        if (!dibujo.isNull())
            b->setPicture(dibujo);
        return b;
    };
    namespace D = ui::FrmDibujosMesas;
    // One column of whole keys beside the page, each as wide as the
    // column: the page keys read what they do (they have no picture) and
    // every caption has its room.
    static constexpr int kX = 676, kAncho = 148, kAlto = 60, kPaso = 66;
    int y = 8;
    // Gives the next free place in the column and moves y on by its height plus a gap of 6, so the
    // order of the calls is the order on screen. Seven keys from y = 8, 66 apart, put the page
    // label at 470.
    const auto fila = [&y](int alto) {
        const QRect r(kX, y, kAncho, alto);
        y += alto + (kPaso - kAlto);
        return r;
    };
    Command2 = boton("Command2", QStringLiteral("Página anterior"), fila(kAlto), D::ImageList128(24));
    Command1 = boton("Command1", QStringLiteral("Página siguiente"), fila(kAlto), D::ImageList128(25));
    Command3 = boton("Command3", QStringLiteral("Salir"), fila(kAlto), D::ImageList128(1));
    command4 = boton("command4", QStringLiteral("Imprimir"), fila(kAlto), D::ImageList128(10));
    Command7 = boton("Command7", QStringLiteral("Email"), fila(kAlto), D::ImageList2(1));
    CmdExportar = boton("CmdExportar", QStringLiteral("Exportar"), fila(kAlto), QPixmap());
    CmdExcel = boton("CmdExcel", QStringLiteral("Excel"), fila(kAlto), QPixmap());
    // Shown while there is a page to go to.
    Command2->hide();
    Command1->hide();
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(fila(22));
    Label1->setStyleSheet(QStringLiteral("color: white;"));
    Label1->setFont(ui::dialogFont(9, true));
    Cmbimpresoras = new QComboBox(this);
    Cmbimpresoras->setObjectName(QStringLiteral("Cmbimpresoras"));
    Cmbimpresoras->setGeometry(fila(ui::kTamanoTactil + 4));
    Check1 = new QCheckBox(QStringLiteral("Crear CSV"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    // Shares the e-mail key's place, which is free when the box is ticked because its toggle hides
    // that key.
    Check1->setGeometry(Command7->geometry());
    Check1->hide();
    Barra1 = new QProgressBar(this);
    Barra1->setObjectName(QStringLiteral("Barra1"));
    Barra1->setGeometry(fila(16));
    Barra1->setTextVisible(false);
    Barra1->hide();

    connect(Command1, &QAbstractButton::clicked, this, &FrmVisualizarListado::Siguiente);
    connect(Command2, &QAbstractButton::clicked, this, &FrmVisualizarListado::Anterior);
    connect(Command3, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(command4, &QAbstractButton::clicked, this, &FrmVisualizarListado::Imprimir);
    connect(CmdExportar, &QAbstractButton::clicked, this, &FrmVisualizarListado::Exportar);
    connect(Command7, &QAbstractButton::clicked, this, &FrmVisualizarListado::Email);
    connect(CmdExcel, &QAbstractButton::clicked, this, &FrmVisualizarListado::ExportarExcel);
    connect(Check1, &QCheckBox::toggled, this, [this](bool marcada) {
        Command7->setVisible(!marcada);
        command4->setVisible(!marcada);
    });

    CargaImpresoras();
    EscribeLog(m_app, QStringLiteral("Cargamos visualiza listado"));
    // The result is not looked at here: the exports that write to Docs check the folder again and
    // report the failure themselves.
    QDir().mkpath(QDir(DameRutaPrograma(m_app)).filePath(QStringLiteral("Docs")));
    PaginaActual = 1;
    PrimeraPagina = 1;
    const int n = int(m_listado.Lineas.size());
    // Rounds up: 50 lines make 2 pages and 51 make 3. An empty listing still has one blank page,
    // so the label reads 1 of 1.
    TotalPaginas = std::max(1, (n + LineasPorPagina - 1) / LineasPorPagina);
    etiqueta();
    if (TotalPaginas > 1)
        Command1->show();
    EscribeLog(m_app, QStringLiteral("Lanzo paint"));
    DibujaPagina(1);
}

QStringList FrmVisualizarListado::TextosVisor() const
{
    QStringList r;
    for (const LineaVisor &l : m_listado.Lineas)
        r << l.Texto;
    return r;
}

void FrmVisualizarListado::etiqueta()
{
    Label1->setText(QStringLiteral("Página ") + QString::number(PaginaActual) + QStringLiteral(" de ")
                    + QString::number(TotalPaginas));
}

// The ticket port comes first and is the one selected, then the invoice printer, then those of the
// system. Filling the list again loses the user's choice.
void FrmVisualizarListado::CargaImpresoras()
{
    Cmbimpresoras->clear();
    const auto &aj = m_app.state<AjustesImpresoras>();
    Cmbimpresoras->addItem(aj.PuertoTicket);
    const auto anade = [this](const QString &nombre) {
        // The configured printer is often among the system's own as well; this keeps it from
        // showing twice. Names are compared exactly, upper and lower case included.
        if (!ExisteImpresoraEnLista(nombre))
            Cmbimpresoras->addItem(nombre);
    };
    anade(aj.ImpresoraFactura);
    for (const QString &p : QPrinterInfo::availablePrinterNames())
        anade(p);
    Cmbimpresoras->setCurrentIndex(0);
}

bool FrmVisualizarListado::ExisteImpresoraEnLista(const QString &texto) const
{
    for (int i = 0; i < Cmbimpresoras->count(); ++i)
        if (Cmbimpresoras->itemText(i) == texto)
            return true;
    return false;
}

// pagina counts from 1. Page 3 of 60 lines covers 50 up to, but not including, 60, as the end is
// held to the size of the listing. The correction of the columns changes the dialog's own copy, so
// printing and mailing get the corrected positions too.
void FrmVisualizarListado::DibujaPagina(int pagina)
{
    // A column position that is no number is the left edge, and reads so.
    for (QString &columna : m_listado.ColumnasVisor)
        if (!fmt::parseNumber(columna))
            columna = QStringLiteral("0");
    const int desde = (pagina - 1) * LineasPorPagina;
    const int hasta = std::min(int(m_listado.Lineas.size()), pagina * LineasPorPagina);
    Hoja->MuestraLineas(m_listado, desde, hasta);
}

void FrmVisualizarListado::Siguiente()
{
    if (PaginaActual >= TotalPaginas)
        return;
    ++PaginaActual;
    Command2->show();
    if (PaginaActual == TotalPaginas) {
        Command1->hide();
        // The next-page key is hidden just above and may have held the focus; the key back is
        // visible by then and takes it.
        Command2->setFocus();
    } else {
        Command1->show();
    }
    DibujaPagina(PaginaActual);
    etiqueta();
}

void FrmVisualizarListado::Anterior()
{
    if (PaginaActual <= PrimeraPagina)
        return;
    --PaginaActual;
    // After a step back there is a later page, so the next key can be shown without a test.
    Command1->show();
    Command2->setVisible(PaginaActual != PrimeraPagina);
    DibujaPagina(PaginaActual);
    etiqueta();
}

void FrmVisualizarListado::IniciaBarraProgreso(int pasos)
{
    Barra1->setMinimum(0);
    // The ten extra steps keep the bar short of full: 25 lines come in as 26 steps, the maximum is
    // 36, and after the last line it stands at 26.
    Barra1->setMaximum(pasos + 10);
    Barra1->setValue(1);
    Barra1->show();
}

void FrmVisualizarListado::AvanzaBarraProgreso()
{
    // QProgressBar ignores a value beyond its maximum, so the step is held to it.
    Barra1->setValue(std::min(Barra1->value() + 1, Barra1->maximum()));
}

void FrmVisualizarListado::OcultaBarraProgreso() { Barra1->hide(); }

void FrmVisualizarListado::Imprimir()
{
    setCursor(Qt::WaitCursor);
    Servicio<ImpresionListados>(m_app).Imprime(m_app, m_listado, Cmbimpresoras->currentText());
    unsetCursor();
}

void FrmVisualizarListado::Email()
{
    Servicio<ImpresionListados>(m_app).Envia(m_app, m_listado);
}

void FrmVisualizarListado::Exportar()
{
    setCursor(Qt::WaitCursor);
    IniciaBarraProgreso(int(m_listado.Lineas.size()) + 1);
    const QString ruta = ExportaVisorCsv(m_app, m_listado, [this] { AvanzaBarraProgreso(); });
    // The bar and the cursor are put back before the result is tested, so the notices and
    // questions below do not appear under a wait cursor.
    OcultaBarraProgreso();
    unsetCursor();
    if (ruta.isEmpty()) {
        Aviso(m_app, QStringLiteral("No se ha podido generar el fichero del listado"));
        return;
    }
    if (PreguntaSistema(m_app, QStringLiteral("Envio"), QStringLiteral("¿Desea enviar el fichero por email?"), this)) {
        // The day's file stays in Docs; the outbox gets a copy.
        Servicio<ImpresionListados>(m_app).EnviaFichero(m_app, ruta, QStringLiteral("Listado.csv"));
        return;
    }
    FicheroGenerado(ruta);
}

void FrmVisualizarListado::FicheroGenerado(const QString &ruta)
{
    CajaInformacion(m_app, QStringLiteral("resultados Correcto"),
                    QStringLiteral("Se ha generado el siguiente fichero ") + QDir::toNativeSeparators(ruta));
    // The folder opens in the desktop's file browser; a session without one
    // leaves the notice alone.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(ruta).absolutePath()));
}

void FrmVisualizarListado::ExportarExcel()
{
    // The workbook's name as typed; an empty answer is the default one.
    QString nombre = QStringLiteral("Palvo");
    // Opened at once, the workbook goes to the desktop's spreadsheet
    // program; no name, no mail.
    const bool abre = PreguntaSistema(m_app, QStringLiteral("Abrir aplicación excel"),
                                      QStringLiteral("¿Desea abrir el fichero excel? (Pulse NO si quiere enviar fichero por email)"),
                                      this);
    if (!abre) {
        // No value means the prompt was cancelled, and nothing is written. A blank answer is a
        // valid one and keeps the default name.
        const auto tecleado = Servicio<ImpresionListados>(m_app).PideTexto(m_app, QStringLiteral("Por favor introduzca el nombre del listado"), nombre);
        if (!tecleado)
            return;
        if (!tecleado->trimmed().isEmpty())
            nombre = tecleado->trimmed();
    }
    setCursor(Qt::WaitCursor);
    IniciaBarraProgreso(int(m_listado.Lineas.size()) + 1);
    QString error;
    // Opened at once, the workbook is not kept in Docs: a file saved there
    // under the default name stays as it was.
    const QString ruta = abre ? ExportaVisorExcelSinGuardar(m_listado, &error, [this] { AvanzaBarraProgreso(); })
                              : ExportaVisorExcel(m_app, m_listado, nombre, &error, [this] { AvanzaBarraProgreso(); });
    OcultaBarraProgreso();
    unsetCursor();
    if (ruta.isEmpty()) {
        // The technical reason goes to the log; the user sees a general notice.
        EscribeLog(m_app, QStringLiteral("ExportaVisorExcel ") + error);
        Aviso(m_app, QStringLiteral("No se ha podido generar el fichero del listado"));
        return;
    }
    if (abre) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(ruta));
        return;
    }
    // The workbook is removed from Docs only when EnviaFichero answers true; otherwise it stays
    // there. The day's CSV is not removed after sending, as later exports add to it.
    if (PreguntaSistema(m_app, QStringLiteral("Envio"), QStringLiteral("¿Desea enviar el fichero por email?"), this)) {
        // The spreadsheet leaves Docs for the outbox.
        if (Servicio<ImpresionListados>(m_app).EnviaFichero(m_app, ruta, QFileInfo(ruta).fileName()))
            QFile::remove(ruta);
        return;
    }
    FicheroGenerado(ruta);
}

void MuestraListado(App &app, const QStringList &lineas, QWidget *parent)
{
    // The viewer lives on the stack, so the show call must last until the dialog is closed.
    FrmVisualizarListado visor(app, PreparaListadoVisor(lineas), parent);
    app.dialogs().show(visor);
}

} // namespace tpv
