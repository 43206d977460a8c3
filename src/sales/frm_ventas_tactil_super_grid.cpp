// The order grid of the sales screen, Prueba: row n shows line n of
// LineasTicket (row 0 holds the headings and stays hidden under the grid's
// own heading bar, so row numbers and line numbers agree), its row marker,
// its scroll and enlarge keys, and the 30-second clock of the time-charged
// lines and timed tables.
#include "sales/frm_ventas_tactil_super.h"
#include "sales/salida_programa.h"
#include "core/energia.h"

#include "printing/visor_totales.h"
#include "core/app.h"
#include "core/error_programa.h"
#include "core/error_subindice.h"
#include "core/errores.h"
#include "core/formato.h"
#include "access/llave_dallas.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"
#include "orders/curso_actual.h"
#include "orders/frm_avisos.h"
#include "platform/dialog_service.h"
#include "platform/vb_format.h"
#include "state/acciones_pantalla_ventas.h"
#include "sales/caja_codigo.h"
#include "sales/cambio_mesa.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "orders/tiempo_mesas.h"
#include "sales/total_mesa.h"
#include "state/parametros_pantalla_ventas.h"
#include "services/tareas_companeros.h"
#include "services/avisos_web.h"
#include "startup/conexion_principal.h"
#include "ui/escala_diseno.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QTimer>

#include <bitset>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace tpv {

namespace {

constexpr int kColumnas = 7;
constexpr int kFilasMinimas = 10;
constexpr int kTwipsPorPixel = 15;
constexpr quint32 kRojo = 255;
constexpr quint32 kVerde = 32768;
constexpr quint32 kNegro = 0;
// The grid's area outside its cells: enlarged, and normal.
const QColor kFondoAmpliado(224, 224, 224);
const QColor kFondoNormal(28, 28, 28);

// The least height of the order grid's heading bar, where the description
// key is touched.
constexpr int kAltoCabecera = 52;

int pixeles(int twips) { return int(std::lround(double(twips) / kTwipsPorPixel)); }

// A colour number red + 256 x green + 65536 x blue.
QColor colorVb(quint32 n) { return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF)); }

// The order grid. Its cells are never edited in place: the edit the view
// tries on every change of current cell answers at once, where the view's
// own try works out a cell's whole style first to find nothing to edit.
//
// It also knows which cells of its first kFilasMinimas rows still hold what
// the last emptying left in them (row 0's headings, empty cells below), so
// that the next emptying rewrites only the others. A cell stops being known
// when the model tells of a change to it (or to its row's place, the
// columns or the whole model); a change made with the model's signals
// blocked, or by assigning to a cell, must mark its cells itself (ensucia).
// A cell of the grid, drawn as the style draws it without measuring its
// text first. The style lays a cell's text out twice, once to measure it
// and once to draw it; a table gives each cell's text the whole cell
// whatever its size (its items show their decoration selected), so the
// measure moves nothing and only the drawing is kept. The text is drawn
// from the option's text, which stays.
class CeldaRejilla : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *pintor, const QStyleOptionViewItem &option, const QModelIndex &indice) const override
    {
        QStyleOptionViewItem opcion = option;
        initStyleOption(&opcion, indice);
        if (opcion.showDecorationSelected && opcion.decorationPosition == QStyleOptionViewItem::Left)
            opcion.features &= ~QStyleOptionViewItem::HasDisplay;
        const QWidget *widget = opcion.widget;
        QStyle *estilo = widget ? widget->style() : QApplication::style();
        estilo->drawControl(QStyle::CE_ItemViewItem, &opcion, pintor, widget);
    }
};

// An amount's cell: one row, never broken at its comma; a narrow column
// draws it in a font small enough for the whole amount to show.
class CeldaImporte : public CeldaRejilla
{
public:
    using CeldaRejilla::CeldaRejilla;

protected:
    void initStyleOption(QStyleOptionViewItem *opcion, const QModelIndex &indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcion, indice);
        opcion->features &= ~QStyleOptionViewItem::WrapText;
        opcion->textElideMode = Qt::ElideNone;
        if (opcion->text.isEmpty())
            return;
        // Room inside the cell's text margins.
        const int margen = 2 * (opcion->widget ? opcion->widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin,
                                                                                       nullptr, opcion->widget)
                                               : 2) + 2;
        const double sitio = opcion->rect.width() - margen;
        const double necesita = QFontMetricsF(opcion->font).horizontalAdvance(opcion->text);
        if (sitio > 0 && necesita > sitio) {
            QFont f = opcion->font;
            if (f.pointSizeF() > 0)
                f.setPointSizeF(qMax(4.0, f.pointSizeF() * sitio / necesita));
            else
                f.setPixelSize(qMax(6, int(f.pixelSize() * sitio / necesita)));
            opcion->font = f;
            opcion->fontMetrics = QFontMetrics(f);
        }
    }
};

class RejillaPedido : public QTableWidget
{
public:
    explicit RejillaPedido(QWidget *padre) : QTableWidget(padre)
    {
        setItemDelegate(new CeldaRejilla(this));
        auto *importe = new CeldaImporte(this);
        for (int c = 2; c < kColumnas; ++c)
            setItemDelegateForColumn(c, importe);
        QAbstractItemModel *m = model();
        connect(m, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &a, const QModelIndex &b) {
            for (int f = qMax(0, a.row()); f <= b.row() && f < kFilasMinimas; ++f)
                for (int c = qMax(0, a.column()); c <= b.column() && c < kColumnas; ++c)
                    m_limpias.reset(size_t(f * kColumnas + c));
        });
        const auto desdeFila = [this](const QModelIndex &, int primera, int) { ensuciaDesde(primera); };
        connect(m, &QAbstractItemModel::rowsInserted, this, desdeFila);
        connect(m, &QAbstractItemModel::rowsRemoved, this, desdeFila);
        const auto todo = [this] { ensuciaTodo(); };
        connect(m, &QAbstractItemModel::rowsMoved, this, todo);
        connect(m, &QAbstractItemModel::columnsInserted, this, todo);
        connect(m, &QAbstractItemModel::columnsRemoved, this, todo);
        connect(m, &QAbstractItemModel::columnsMoved, this, todo);
        connect(m, &QAbstractItemModel::modelReset, this, todo);
        connect(m, &QAbstractItemModel::layoutChanged, this, todo);
    }
    // The table view's own end empties the model, which signals on: by then
    // this grid is gone, so it listens no more.
    ~RejillaPedido() override { disconnect(model(), nullptr, this, nullptr); }

    // The cell as the last emptying left it.
    bool limpia(int fila, int columna) const
    {
        return fila >= 0 && fila < kFilasMinimas && columna >= 0 && columna < kColumnas
               && m_limpias.test(size_t(fila * kColumnas + columna));
    }
    void ensuciaFila(int fila)
    {
        if (fila >= 0 && fila < kFilasMinimas)
            for (int c = 0; c < kColumnas; ++c)
                m_limpias.reset(size_t(fila * kColumnas + c));
    }
    void ensucia(int fila, int columna)
    {
        if (fila >= 0 && fila < kFilasMinimas && columna >= 0 && columna < kColumnas)
            m_limpias.reset(size_t(fila * kColumnas + columna));
    }
    void ensuciaDesde(int fila)
    {
        for (int f = qMax(0, fila); f < kFilasMinimas; ++f)
            ensuciaFila(f);
    }
    void ensuciaTodo() { m_limpias.reset(); }
    // Every cell of the rows below the headings as the emptying leaves
    // them, and row 0's too when `titulos`.
    void limpiaTodo(bool titulos)
    {
        m_limpias.set();
        if (!titulos)
            ensuciaFila(0);
    }

    // The colour of the area right of the last column and below the last
    // row; the cells keep their own.
    void ponFondoFuera(const QColor &color)
    {
        m_fondoFuera = color;
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent *evento) override
    {
        QTableWidget::paintEvent(evento);
        const QRect todo = viewport()->rect();
        const QRect celdas(0, 0, horizontalHeader()->length() - horizontalHeader()->offset(),
                           verticalHeader()->length() - verticalHeader()->offset());
        QPainter pintor(viewport());
        for (const QRect &r : QRegion(todo).subtracted(QRegion(celdas)))
            pintor.fillRect(r, m_fondoFuera);
    }

    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override
    {
        if (trigger == CurrentChanged && !event && editTriggers() == NoEditTriggers && !isPersistentEditorOpen(index))
            return false;
        return QTableWidget::edit(index, trigger, event);
    }

private:
    std::bitset<size_t(kFilasMinimas) * kColumnas> m_limpias;
    QColor m_fondoFuera = kFondoNormal;
};

RejillaPedido *rejilla(QTableWidget *grid) { return dynamic_cast<RejillaPedido *>(grid); }

// The cell, created when empty; a cell outside the grid is an error.
QTableWidgetItem *celdaFrmVentasTactilSuperGrid(QTableWidget *grid, int fila, int columna)
{
    if (fila < 0 || fila >= grid->rowCount() || columna < 0 || columna >= grid->columnCount())
        throw SubindiceFueraDeIntervalo();
    QTableWidgetItem *item = grid->item(fila, columna);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(fila, columna, item);
    }
    return item;
}

void ponTexto(QTableWidget *grid, int fila, int columna, const QString &texto)
{
    celdaFrmVentasTactilSuperGrid(grid, fila, columna)->setText(texto);
}

// ponTexto for a cell just emptied: a missing cell is made with its text,
// so the grid hears of it once.
void ponTextoCeldaVacia(QTableWidget *grid, int fila, int columna, const QString &texto)
{
    if (fila < 0 || fila >= grid->rowCount() || columna < 0 || columna >= grid->columnCount())
        throw SubindiceFueraDeIntervalo();
    if (QTableWidgetItem *item = grid->item(fila, columna))
        item->setText(texto);
    else
        grid->setItem(fila, columna, new QTableWidgetItem(texto));
}

// The alignments as the cells hold them, made once.
void alinea(QTableWidgetItem *item, int codigo)
{
    static const QVariant kIzquierda = QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    static const QVariant kCentro = QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    static const QVariant kDerecha = QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
    switch (codigo) {
    case 1: item->setData(Qt::TextAlignmentRole, kIzquierda); break;
    case 4: item->setData(Qt::TextAlignmentRole, kCentro); break;
    case 7: item->setData(Qt::TextAlignmentRole, kDerecha); break;
    default: break;
    }
}

void subraya(QTableWidgetItem *item, bool si)
{
    QFont f = item->font();
    f.setUnderline(si);
    item->setFont(f);
}

// The table's total in the total label, underlined while the table's prices
// exclude VAT (as DameTotalMesa last found), and kept as the screen's total.
void muestraTotal(App &app, QLabel *etiqueta, const QString &total)
{
    etiqueta->setText(total);
    QFont f = etiqueta->font();
    f.setUnderline(app.state<EstadoPantallaVentas>().LblTotalSubrayado);
    etiqueta->setFont(f);
    app.state<TotalesPantallaVentas>().LblTotal = total;
}

// The headings of the grid's columns, as its heading bar and row 0 show them.
const QStringList &titulosGrid()
{
    static const QStringList kTitulos = [] {
        static const char *const kTextos[kColumnas] = {"", "Descripción", "Cant", "P.V.P", "Cant", "P.Unit", "P.V.P"};
        QStringList titulos;
        for (int c = 0; c < kColumnas; ++c)
            titulos << QString::fromUtf8(kTextos[c]);
        return titulos;
    }();
    return kTitulos;
}

// Row 0's cell of column c (1 to kColumnas - 1) as the layout writes it
// into an emptied cell: the heading, centred over the first three columns.
const QTableWidgetItem &celdaTitulo(int c)
{
    static const std::vector<QTableWidgetItem> kCeldas = [] {
        std::vector<QTableWidgetItem> celdas(kColumnas);
        for (int k = 1; k < kColumnas; ++k) {
            celdas[size_t(k)].setText(titulosGrid().at(k));
            if (k <= 3)
                alinea(&celdas[size_t(k)], 4);
        }
        return celdas;
    }();
    return kCeldas[size_t(c)];
}

// The heading bar shows `titulos`, the first three after the mark centred.
bool titulosPuestos(const QTableWidget *grid, const QStringList &titulos)
{
    if (grid->columnCount() != titulos.size())
        return false;
    for (int c = 0; c < titulos.size(); ++c) {
        const QTableWidgetItem *item = grid->horizontalHeaderItem(c);
        if (!item || item->text() != titulos.at(c))
            return false;
        if (c >= 1 && c <= 3 && int(item->textAlignment()) != int(Qt::AlignCenter))
            return false;
    }
    return true;
}

int filaSuperior(QTableWidget *grid) { return grid->rowAt(0); }

void ponFilaSuperior(QTableWidget *grid, int fila)
{
    if (fila < 0 || fila >= grid->rowCount())
        throw SubindiceFueraDeIntervalo();
    grid->scrollTo(grid->model()->index(fila, 1), QAbstractItemView::PositionAtTop);
}

// As many lines as the grid holds, line `fila` (the newest) at the bottom
// when the lines above it would not all fit, else from the first line. With
// no such line (an empty table: `fila` 0) the grid keeps its own scroll:
// false then.
bool muestraHasta(QTableWidget *grid, int fila)
{
    if (fila < 1 || fila >= grid->rowCount())
        return false;
    grid->scrollTo(grid->model()->index(fila, 1), QAbstractItemView::PositionAtBottom);
    return true;
}

// How a fill writes the cells of one line.
enum class Relleno { Completo, Ligero };

// The cells of line n's row as a fill reaches them: `celda(c)` is column c's
// cell, made when missing; a cell outside the grid is an error.
template<class Celda>
void escribeCeldasLinea(App &app, Celda &&celda, const LineaTicket &l, Relleno relleno)
{
    const bool peso = app.state<EstadoPantallaVentas>().Label7Visible;
    const bool tienda = app.state<ParametrosPantallaVentas>().EsTienda;
    QTableWidgetItem *descripcion = celda(1);
    if (!l.Grupo.isEmpty() && l.Grupo != u"0") {
        calculacoloractual(app, l.Grupo);
        bool ok = false;
        const qlonglong color = app.state<CursoActual>().ColorPlatoActual.trimmed().toLongLong(&ok);
        if (!ok)
            throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
        descripcion->setBackground(colorVb(quint32(color)));
    }
    alinea(descripcion, 1);
    descripcion->setText(l.Descripcion);

    const QString dos = FormateaDosDecimales(l.Cantidad);
    const QString tres = FormateaTresDecimalesSegunBase(app, l.Cantidad);
    QString cantidad;
    if (relleno == Relleno::Completo) {
        if (peso || tienda)
            cantidad = tres;
        else
            cantidad = NumeroDeTexto(dos) == NumeroDeTexto(tres) ? dos : tres;
    } else {
        cantidad = peso ? tres : dos;
    }
    celda(2)->setText(cantidad);
    const QString precio = peso ? FormateaTresDecimalesSegunBase(app, l.Precio) : FormateaDosDecimales(l.Precio);
    celda(3)->setText(precio);
    celda(4)->setText(cantidad);
    // A line of one unit shows its amount as its unit price: written once.
    celda(5)->setText(!peso && l.Punitario == l.Precio ? precio : FormateaDosDecimales(l.Punitario));
    celda(6)->setText(precio);
    for (int c = 2; c < kColumnas; ++c)
        alinea(celda(c), 7);

    const bool subrayado =
        l.Calificador1 != 0 || (relleno == Relleno::Completo && l.Calificador5 != 0);
    subraya(descripcion, subrayado);
    const quint32 color = l.TipoArticulo == u"J" ? kRojo : l.Cocina ? kVerde : kNegro;
    descripcion->setForeground(colorVb(color));
}

// A fill writes lines 1 … `ultima` with the grid's scrolling into view off
// (the rows' own scrolling each way repaints most of the grid) and makes
// only the last one current, as making each current in turn leaves it: the
// description cell of every row is not repainted on its way down.
class RellenoSinDesplazar
{
public:
    explicit RellenoSinDesplazar(QTableWidget *grid) : m_grid(grid), m_desplaza(grid->hasAutoScroll())
    {
        m_grid->setAutoScroll(false);
    }
    RellenoSinDesplazar(const RellenoSinDesplazar &) = delete;
    RellenoSinDesplazar &operator=(const RellenoSinDesplazar &) = delete;
    ~RellenoSinDesplazar() { m_grid->setAutoScroll(m_desplaza); }

    static bool actual(qsizetype n, qsizetype ultima) { return n == ultima; }

private:
    QTableWidget *m_grid;
    bool m_desplaza;
};

// After a fill of lines 1 … `ultima`, the lines placed with line `fila` the
// newest (muestraHasta). Where there is no such place the grid scrolls as
// making the lines current one after the other scrolled it: to the first
// line and then to the last (every row between them is then in view, or the
// last comes to the grid's foot).
void colocaRelleno(QTableWidget *grid, int fila, qsizetype ultima)
{
    if (muestraHasta(grid, fila) || !grid->hasAutoScroll() || ultima < 1 || !grid->isVisible())
        return;
    grid->scrollTo(grid->model()->index(1, 1));
    grid->scrollTo(grid->model()->index(int(ultima), 1));
}

// `haceActual`: the line's row becomes the grid's current one (scrolled into
// view); left out where the caller places the cursor right after.
void escribeLinea(App &app, QTableWidget *grid, int n, const LineaTicket &l, Relleno relleno, bool haceActual = true)
{
    if (n >= grid->rowCount())
        grid->setRowCount(n + 1);
    if (haceActual)
        grid->setCurrentItem(celdaFrmVentasTactilSuperGrid(grid, n, 1), QItemSelectionModel::NoUpdate);
    escribeCeldasLinea(app, [&](int c) { return celdaFrmVentasTactilSuperGrid(grid, n, c); }, l, relleno);
}

// Repaints the row, as its cells' own changes would have: one area.
void repintaFila(QTableWidget *grid, int n)
{
    if (!grid->isVisible() || grid->isRowHidden(n))
        return;
    QWidget *vista = grid->viewport();
    vista->update(QRect(0, grid->rowViewportPosition(n), vista->width(), grid->rowHeight(n)));
}

// Copies of one row's cells, written apart from the grid and put back in one
// go: a copy's changes reach no model, where the grid's own cells tell the
// model of every text, alignment, font and colour they take.
class CopiaFila
{
public:
    // The grid's size is read once: nothing changes it while the copies are
    // written.
    CopiaFila(QTableWidget *grid, int fila)
        : m_grid(grid), m_fila(fila), m_filas(grid->rowCount()), m_columnas(grid->columnCount())
    {
    }
    CopiaFila(const CopiaFila &) = delete;
    CopiaFila &operator=(const CopiaFila &) = delete;

    QTableWidgetItem *operator()(int columna)
    {
        if (m_fila < 0 || m_fila >= m_filas || columna < 0 || columna >= m_columnas || columna >= kColumnas)
            throw SubindiceFueraDeIntervalo();
        auto &copia = m_copias[columna];
        if (!copia) {
            if (const QTableWidgetItem *item = m_grid->item(m_fila, columna))
                copia.emplace(*item);
            else
                copia.emplace();
        }
        return &*copia;
    }

    // The copies into the grid's cells (a missing cell is made), in column
    // order as the cells were first reached. The grid is told which cells
    // changed: the model hears nothing of an assignment.
    void devuelve()
    {
        RejillaPedido *const marcas = rejilla(m_grid);
        for (int c = 0; c < kColumnas; ++c) {
            if (!m_copias[c])
                continue;
            if (marcas)
                marcas->ensucia(m_fila, c);
            if (QTableWidgetItem *item = m_grid->item(m_fila, c))
                *item = *m_copias[c];
            else
                m_grid->setItem(m_fila, c, new QTableWidgetItem(*m_copias[c]));
        }
    }

private:
    QTableWidget *m_grid;
    int m_fila;
    int m_filas;
    int m_columnas;
    std::optional<QTableWidgetItem> m_copias[kColumnas];
};

// The row of a line just added, written in full. Its cells change several
// times each (text, alignment, font, colours): the grid hears of the row
// once, when it is written, instead of once for every change.
void escribeLineaNueva(App &app, QTableWidget *grid, int n, const LineaTicket &l)
{
    if (n >= grid->rowCount())
        grid->setRowCount(n + 1);
    const QSignalBlocker callado(grid->model());
    CopiaFila fila(grid, n);
    try {
        escribeCeldasLinea(app, fila, l, Relleno::Completo);
    } catch (...) {
        // What was written before the fault stays, as on the grid itself.
        fila.devuelve();
        repintaFila(grid, n);
        throw;
    }
    fila.devuelve();
    repintaFila(grid, n);
}

// Empties the grid down to kFilasMinimas rows as clearContents does, without
// resetting the model: the view forgets its selection, current cell and
// editors as on a model reset (QAbstractItemView::reset), but the view is
// not reset: a reset lays the whole view out again and repaints every cell,
// where clearing the selection repaints the rows it leaves. The grid keeps
// `filas` rows (at least kFilasMinimas), the rows the fill writes, so that
// rows taken away and added again do not lay it out again. The heading bar
// keeps its sections and the size it has worked out, so it is not measured
// again. The cells a fresh grid has (the headings of row 0, every cell of
// the rows below it) are kept and made again as they are first made, with
// the model quiet: their texts are written back by the fill that follows.
// Row 0's headings are written back here already as the layout that
// follows writes them (so it finds them written), the other cells empty.
// A grid of all its columns gets the empty cells below the headings it
// lacked made in the same pass; `completa` then, when every one is there.
// `titulos` when every heading of row 0 was there to be written back.
struct GridVaciado {
    bool completa = false;
    bool titulos = false;
};

GridVaciado vaciaGrid(QTableWidget *grid, int filasFill)
{
    grid->setRowCount(qMax(kFilasMinimas, filasFill));
    const int filas = grid->rowCount();
    const int columnas = grid->columnCount();
    const bool completa = columnas >= kColumnas;
    // The cells the grid knows still hold what the last emptying left are
    // passed by (a grid of more columns is gone through whole).
    RejillaPedido *const marcas = columnas == kColumnas ? rejilla(grid) : nullptr;
    int titulos = 0;
    {
        static const QTableWidgetItem kCeldaVacia{QString()};
        const QSignalBlocker callado(grid->model());
        for (int f = 0; f < filas; ++f)
            for (int c = 0; c < columnas; ++c) {
                if (marcas && marcas->limpia(f, c)) {
                    if (f == 0 && c > 0)
                        ++titulos;
                    continue;
                }
                QTableWidgetItem *item = grid->item(f, c);
                if (!item) {
                    if (completa && f > 0 && f < kFilasMinimas && c < kColumnas)
                        grid->setItem(f, c, new QTableWidgetItem(QString()));
                    continue;
                }
                // Past the fresh grid's rows the fill makes the cells it writes.
                if (c >= kColumnas || f >= kFilasMinimas)
                    delete grid->takeItem(f, c);
                else if (f > 0)
                    *item = kCeldaVacia;
                else if (c > 0) {
                    *item = celdaTitulo(c);
                    ++titulos;
                } else
                    delete grid->takeItem(f, c);
            }
    }
    if (QItemSelectionModel *seleccion = grid->selectionModel())
        seleccion->clear();
    const bool conTitulos = completa && titulos == kColumnas - 1;
    if (RejillaPedido *r = rejilla(grid)) {
        if (completa && columnas == kColumnas)
            r->limpiaTodo(conTitulos);
        else
            r->ensuciaTodo();
    }
    return {completa, conTitulos};
}

// What the grid's cells show, taken before a fill that writes them with the
// model quiet: afterwards the rows whose cells changed are repainted, as
// the cells' own changes would have asked for, and the others are not.
class FotoCeldas
{
public:
    explicit FotoCeldas(const QTableWidget *grid) : m_filas(grid->rowCount()), m_columnas(grid->columnCount())
    {
        m_celdas.resize(size_t(m_filas) * size_t(m_columnas));
        for (int f = 0; f < m_filas; ++f)
            for (int c = 0; c < m_columnas; ++c)
                if (const QTableWidgetItem *item = grid->item(f, c))
                    m_celdas[indice(f, c)].emplace(*item);
    }

    void repintaCambiadas(QTableWidget *grid) const
    {
        if (grid->columnCount() != m_columnas) {
            grid->viewport()->update();
            return;
        }
        for (int f = 0; f < grid->rowCount(); ++f)
            if (filaCambia(grid, f))
                repintaFila(grid, f);
    }

private:
    size_t indice(int f, int c) const { return size_t(f) * size_t(m_columnas) + size_t(c); }

    bool filaCambia(const QTableWidget *grid, int f) const
    {
        if (f >= m_filas)
            return true;
        for (int c = 0; c < m_columnas; ++c)
            if (!igual(grid->item(f, c), m_celdas[indice(f, c)]))
                return true;
        return false;
    }

    // Everything of a cell its painting reads.
    static bool igual(const QTableWidgetItem *ahora, const std::optional<QTableWidgetItem> &antes)
    {
        if (!ahora || !antes)
            return !ahora && !antes;
        static constexpr int kPapeles[] = {Qt::DisplayRole,    Qt::DecorationRole, Qt::TextAlignmentRole,
                                           Qt::FontRole,       Qt::ForegroundRole, Qt::BackgroundRole,
                                           Qt::CheckStateRole, Qt::ToolTipRole};
        if (ahora->flags() != antes->flags())
            return false;
        for (int papel : kPapeles)
            if (ahora->data(papel) != antes->data(papel))
                return false;
        return true;
    }

    int m_filas;
    int m_columnas;
    std::vector<std::optional<QTableWidgetItem>> m_celdas;
};

// The grid's heading bar, its size worked out once until what it is made
// of changes: its headings, sections, font or style. The bar the grid is
// born with measures every heading again whenever a cell changes, and the
// grid asks for the size each time it lays itself out (a row added or
// taken away, the scroll bar shown or hidden).
//
// A section's look takes from the grid's selection only whether the
// selection touches its column, whether it holds the whole column, and the
// same of the sections beside it. The grid selects whole rows, so moving
// the selected line from one row to another leaves every section as it
// was: the bar is repainted only where a section's marks change, not over
// the whole selection as Qt's own bar repaints it.
class CabeceraGrid : public QHeaderView
{
public:
    explicit CabeceraGrid(QWidget *padre) : QHeaderView(Qt::Horizontal, padre)
    {
        // As the grid's own bar is made.
        setSectionsClickable(true);
        setHighlightSections(true);
        connect(this, &QHeaderView::sectionCountChanged, this, &CabeceraGrid::olvida);
        connect(this, &QHeaderView::sectionResized, this, &CabeceraGrid::olvida);
        connect(this, &QHeaderView::sectionMoved, this, &CabeceraGrid::olvida);
        connect(this, &QHeaderView::sortIndicatorChanged, this, &CabeceraGrid::olvida);
    }

    void setModel(QAbstractItemModel *modelo) override
    {
        if (modelo == model())
            return;
        for (const QMetaObject::Connection &c : std::as_const(m_conexiones))
            QObject::disconnect(c);
        m_conexiones.clear();
        olvida();
        QHeaderView::setModel(modelo);
        if (!modelo)
            return;
        const auto olvidaTodo = [this] { olvida(); };
        m_conexiones << QObject::connect(modelo, &QAbstractItemModel::modelReset, this, olvidaTodo)
                     << QObject::connect(modelo, &QAbstractItemModel::layoutChanged, this, olvidaTodo)
                     << QObject::connect(modelo, &QAbstractItemModel::columnsInserted, this, olvidaTodo)
                     << QObject::connect(modelo, &QAbstractItemModel::columnsRemoved, this, olvidaTodo)
                     << QObject::connect(modelo, &QAbstractItemModel::columnsMoved, this, olvidaTodo);
        m_conexiones << QObject::connect(modelo, &QAbstractItemModel::headerDataChanged, this,
                                         [this](Qt::Orientation o) {
                                             if (o == Qt::Horizontal)
                                                 olvida();
                                         });
    }

    QSize sizeHint() const override
    {
        if (!m_medida.isValid())
            m_medida = QHeaderView::sizeHint();
        return m_medida;
    }

    void olvida() { m_medida = QSize(); }

protected:
    void paintSection(QPainter *pintor, const QRect &zona, int seccion) const override
    {
        QHeaderView::paintSection(pintor, zona, seccion);
        if (seccion >= 0) {
            if (seccion >= m_pintadas.size())
                m_pintadas.resize(seccion + 1, kSinPintar);
            m_pintadas[seccion] = marcas(seccion);
        }
    }
    // A fill empties the selection and selects the row again: the marks
    // are compared once the change is over, before the screen is painted.
    void selectionChanged(const QItemSelection &, const QItemSelection &) override { revisaLuego(); }
    void currentChanged(const QModelIndex &, const QModelIndex &) override { revisaLuego(); }

    bool event(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
        case QEvent::Polish:
        case QEvent::PolishRequest:
        case QEvent::LayoutDirectionChange:
        case QEvent::LocaleChange:
        case QEvent::ScreenChangeInternal:
            olvida();
            break;
        default:
            break;
        }
        return QHeaderView::event(e);
    }

private:
    static constexpr int kSinPintar = -1;

    bool seleccionada(int seccion) const
    {
        return seccion >= 0 && selectionModel() && selectionModel()->isColumnSelected(seccion, rootIndex());
    }
    // What the selection marks on the section: touched, whole, and whole
    // on either side of it.
    int marcas(int seccion) const
    {
        const QItemSelectionModel *eleccion = selectionModel();
        if (!eleccion)
            return 0;
        const int visual = visualIndex(seccion);
        return (eleccion->columnIntersectsSelection(seccion, rootIndex()) ? 1 : 0) | (seleccionada(seccion) ? 2 : 0)
               | (seleccionada(logicalIndex(visual - 1)) ? 4 : 0) | (seleccionada(logicalIndex(visual + 1)) ? 8 : 0);
    }
    // Queued ahead of the screen's repaint, which Qt asks for at a lower
    // priority.
    void revisaLuego()
    {
        if (m_revisionPedida)
            return;
        m_revisionPedida = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_revisionPedida = false;
                repintaCambiadas();
            },
            Qt::QueuedConnection);
    }
    // The sections whose marks differ from those the last look at them
    // found, or from those they were last painted with (a paint between two
    // looks, or into an image).
    void repintaCambiadas()
    {
        if (!isVisible() || !updatesEnabled())
            return;
        const int n = count();
        m_vistas.resize(n, kSinPintar);
        if (m_pintadas.size() < n)
            m_pintadas.resize(n, kSinPintar);
        for (int s = 0; s < n; ++s) {
            const int ahora = marcas(s);
            const bool igual = m_vistas[s] == ahora && (m_pintadas[s] == kSinPintar || m_pintadas[s] == ahora);
            m_vistas[s] = ahora;
            if (!igual && !isSectionHidden(s))
                viewport()->update(QRect(sectionViewportPosition(s), 0, sectionSize(s), viewport()->height()));
        }
    }

    mutable QSize m_medida;
    QList<QMetaObject::Connection> m_conexiones;
    // Each section's marks when it was last painted, and at the last look.
    mutable QList<int> m_pintadas;
    QList<int> m_vistas;
    bool m_revisionPedida = false;
};

// Hands the grid's focus on to the code box.
class FiltroFocoGrid : public QObject
{
public:
    FiltroFocoGrid(QObject *parent, std::function<void()> alRecibirFoco)
        : QObject(parent), m_alRecibirFoco(std::move(alRecibirFoco))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_alRecibirFoco();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_alRecibirFoco;
};

} // namespace

QTableWidget *FrmVentasTactilSuper::nuevoGrid(QWidget *padre) { return new RejillaPedido(padre); }

void FrmVentasTactilSuper::ponCabeceraGrid() { Prueba->setHorizontalHeader(new CabeceraGrid(Prueba)); }

// ---------------------------------------------------------------- layout

void FrmVentasTactilSuper::DimensionarGrid(bool titulosEscritos)
{
    const QString lugar = QStringLiteral("DimensionarGrid");
    int ancho = 0;
    // Widths are worked out in the design and drawn at the screen's scale.
    const QSizeF escala = ui::EscalaDe(*Prueba);
    IntentaPaso(m_app, lugar, [&] { ancho = ui::RectDiseno(*Prueba).width() * kTwipsPorPixel; });
    IntentaPaso(m_app, lugar, [&] {
        Prueba->setColumnCount(kColumnas);
        if (Prueba->rowCount() < 1)
            Prueba->setRowCount(1);
        Prueba->setRowHidden(0, true);
        Prueba->horizontalHeader()->show();
        Prueba->horizontalHeader()->setMinimumSectionSize(0);
        Prueba->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        // The description key drawn over the heading bar holds its caption
        // whole.
        Prueba->horizontalHeader()->setMinimumHeight(qRound(kAltoCabecera * escala.height()));
    });
    const bool tienda = m_app.state<ParametrosPantallaVentas>().EsTienda;
    const int anchos[kColumnas] = {280, 0, 0, 0, tienda ? 900 : 700, tienda ? 900 : 700, tienda ? 900 : 800};
    int resto = ancho - 200;
    for (int c = 0; c < kColumnas; ++c)
        resto -= anchos[c];
    // A column hidden or shown tells the heading bar nothing: its size is
    // worked out again only then.
    bool ocultasCambian = false;
    IntentaPaso(m_app, lugar, [&] {
        for (int c = 0; c < kColumnas; ++c) {
            const int twips = c == 1 ? resto : anchos[c];
            if (Prueba->isColumnHidden(c) != (twips <= 0)) {
                ocultasCambian = true;
                Prueba->setColumnHidden(c, twips <= 0);
            }
            Prueba->setColumnWidth(c, qRound(pixeles(qMax(0, twips)) * escala.width()));
        }
    });
    IntentaPaso(m_app, lugar, [&] {
        const QStringList &titulos = titulosGrid();
        if (!titulosEscritos) {
            // Row 0 is hidden under the heading bar: its cells are written
            // with the model quiet, so the heading bar is not measured again.
            if (RejillaPedido *r = rejilla(Prueba))
                r->ensuciaFila(0);
            const QSignalBlocker callado(Prueba->model());
            for (int c = 1; c < kColumnas; ++c) {
                ponTexto(Prueba, 0, c, titulos.at(c));
                if (c <= 3)
                    alinea(celdaFrmVentasTactilSuperGrid(Prueba, 0, c), 4);
            }
        }
        // Headings written again, even as they stand, make the bar measure
        // and paint itself again: only those that differ are written.
        if (!titulosPuestos(Prueba, titulos)) {
            Prueba->setHorizontalHeaderLabels(titulos);
            for (int c = 1; c <= 3; ++c)
                Prueba->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
        }
    });
    // Sections hidden or shown at no width tell no signal.
    IntentaPaso(m_app, lugar, [&] {
        if (auto *cabecera = dynamic_cast<CabeceraGrid *>(Prueba->horizontalHeader()); cabecera && ocultasCambian)
            cabecera->olvida();
    });
    IntentaPaso(m_app, lugar, [&] {
        if (!CmdDescripcion)
            return;
        const QHeaderView *cabecera = Prueba->horizontalHeader();
        const int alto = cabecera->isVisible() || !Prueba->isVisible()
                             ? qMax(cabecera->minimumHeight(), cabecera->sizeHint().height())
                             : Prueba->rowHeight(0);
        const QRect grid = ui::RectDiseno(*Prueba);
        // One design pixel above the grid: drawn larger it still lies on the
        // grid's edge.
        ui::ColocaDiseno(*CmdDescripcion, QRect(grid.x() + pixeles(305), grid.y() - pixeles(15),
                                                qRound(Prueba->columnWidth(1) / escala.width()),
                                                qRound(alto / escala.height()) + pixeles(15)));
        CmdDescripcion->raise();
    });
}

// ---------------------------------------------------------------- fills

void FrmVentasTactilSuper::Cargagrid()
{
    const QString lugar = QStringLiteral("Cargagrid");
    auto &app = m_app;
    const auto &venta = app.state<EstadoVenta>();
    // The cells are emptied and written with the model quiet; then only the
    // rows whose cells changed are repainted. A step that fails repaints
    // every cell; the next step runs.
    const FotoCeldas antes(Prueba);
    bool fallo = false;
    const auto pasoGrid = [&](auto &&p) {
        if (!IntentaPaso(app, lugar, p))
            fallo = true;
    };

    bool vaciada = false;
    GridVaciado vaciado;
    pasoGrid([&] {
        vaciado = vaciaGrid(Prueba, int(venta.LineasTicket.size()));
        vaciada = true;
    });
    const bool completa = vaciado.completa;
    // Row 0's headings the emptying wrote back are not written again.
    DimensionarGrid(vaciado.titulos);
    // The cells the emptying kept or made are empty already.
    pasoGrid([&] {
        if (completa)
            return;
        if (RejillaPedido *r = rejilla(Prueba))
            r->ensuciaTodo();
        const QSignalBlocker callado(Prueba->model());
        for (int f = 1; f < kFilasMinimas; ++f)
            for (int c = 0; c < kColumnas; ++c)
                if (!vaciada || !Prueba->item(f, c))
                    ponTextoCeldaVacia(Prueba, f, c, QString());
    });
    const qsizetype ultima = venta.LineasTicket.size() - 1;
    {
        const RellenoSinDesplazar relleno(Prueba);
        for (qsizetype n = 1; n <= ultima; ++n)
            pasoGrid([&] {
                // A row the grid lacks is added with the model heard.
                if (n >= Prueba->rowCount())
                    Prueba->setRowCount(int(n) + 1);
                if (RejillaPedido *r = rejilla(Prueba))
                    r->ensuciaFila(int(n));
                const QSignalBlocker callado(Prueba->model());
                escribeLinea(app, Prueba, int(n), venta.LineasTicket.at(n), Relleno::Completo,
                             RellenoSinDesplazar::actual(n, ultima));
            });
    }
    // Both labels show the one total, worked out once.
    std::optional<QString> total;
    const auto dameTotal = [&] {
        if (!total)
            total = FormateaCentimos(DameTotalMesa(app, venta.MesaActual));
        return *total;
    };
    pasoGrid([&] { muestraTotal(app, LblTotal, dameTotal()); });
    pasoGrid([&] { Label10->setText(dameTotal()); });
    pasoGrid([&] { RecalculaMesa(app); });
    // The next order's first line ends the last sale's total box: it lies
    // over the grid and would hide what is keyed.
    pasoGrid([&] {
        if (FpbTotal && venta.SiguienteLinea > 1
            && (app.state<TotalesPantallaVentas>().FpbTotalVisible || FpbTotal->isVisible()))
            MuestraFpbTotal(false);
    });
    pasoGrid([&] {
        const auto &totales = app.state<TotalesPantallaVentas>();
        if (NumeroDeTexto(LblTotal->text()) > 0 && !totales.FpbTotalVisible)
            ImprimeVisorTotales(app, LblTotal->text(), QString());
    });
    // While the sale's total key lies over the whole grid, the grid stays
    // hidden from repaints: nothing of it shows, and it is repainted whole
    // once the key leaves it (TapaRejilla).
    pasoGrid([&] {
        if (FpbTotal && FpbTotal->isVisible() && FpbTotal->geometry().contains(Prueba->geometry()))
            Prueba->setUpdatesEnabled(false);
        else
            Prueba->setUpdatesEnabled(true);
    });
    if (fallo)
        Prueba->viewport()->update();
    else
        antes.repintaCambiadas(Prueba);
    colocaRelleno(Prueba, venta.SiguienteLinea - 1, ultima);
}

void FrmVentasTactilSuper::VaciaGridMesa()
{
    Prueba->setRowCount(kFilasMinimas);
    Prueba->clearContents();
    DimensionarGrid();
    LblTotal->setText(QStringLiteral("0,00"));
    Label10->setText(QStringLiteral("0,00"));
}

void FrmVentasTactilSuper::cargagrid2()
{
    const QString lugar = QStringLiteral("cargagrid2");
    auto &app = m_app;
    const auto &venta = app.state<EstadoVenta>();
    // A failing step repaints the grid again; the next step runs.
    const auto pasoGrid = [&](auto &&p) {
        if (!IntentaPaso(app, lugar, p))
            Prueba->setUpdatesEnabled(true);
    };

    pasoGrid([&] {
        Prueba->setRowCount(kFilasMinimas);
        Prueba->clearContents();
    });
    DimensionarGrid();
    pasoGrid([&] { Prueba->setUpdatesEnabled(false); });
    pasoGrid([&] {
        for (int f = 1; f < kFilasMinimas; ++f)
            for (int c = 0; c <= 3; ++c)
                ponTexto(Prueba, f, c, QString());
    });
    const qsizetype ultima = venta.LineasTicket.size() - 1;
    {
        const RellenoSinDesplazar relleno(Prueba);
        for (qsizetype n = 1; n <= ultima; ++n)
            pasoGrid([&] {
                escribeLinea(app, Prueba, int(n), venta.LineasTicket.at(n), Relleno::Ligero,
                             RellenoSinDesplazar::actual(n, ultima));
            });
    }
    pasoGrid([&] { Prueba->setUpdatesEnabled(true); });
    pasoGrid([&] {
        muestraTotal(app, LblTotal, FormateaCentimos(DameTotalMesa(app, venta.MesaActual)));
    });
    pasoGrid([&] { Label10->setText(FormateaCentimos(DameTotalMesa(app, venta.MesaActual))); });
    colocaRelleno(Prueba, venta.SiguienteLinea - 1, ultima);
}

void FrmVentasTactilSuper::CargaLineaEnGrid()
{
    const QString lugar = QStringLiteral("CargaLineaEnGrid");
    const auto &venta = m_app.state<EstadoVenta>();
    // The line at SiguienteLinea; when the caller already moved
    // SiguienteLinea on, the last line.
    const qsizetype n = qMin<qsizetype>(venta.SiguienteLinea, venta.LineasTicket.size() - 1);
    if (n < 1)
        return;
    // The line just added: its row takes the cursor from Colocacursor
    // (MarcaUltimaLinea) once the line is kept, so it is not made current
    // here first.
    IntentaPaso(m_app, lugar, [&] { escribeLineaNueva(m_app, Prueba, int(n), venta.LineasTicket.at(n)); });
    // Both labels show the one total, worked out once.
    QString total;
    IntentaPaso(m_app, lugar, [&] {
        total = FormateaCentimos(DameTotalMesa(m_app, venta.MesaActual));
        muestraTotal(m_app, LblTotal, total);
    });
    IntentaPaso(m_app, lugar, [&] {
        Label10->setText(total.isNull() ? FormateaCentimos(DameTotalMesa(m_app, venta.MesaActual)) : total);
    });
}

// ---------------------------------------------------------------- row marker and scroll

void FrmVentasTactilSuper::QuitaMarcaLinea(int fila)
{
    // Row 0 too: a table without lines has its marker on the heading row.
    IntentaPaso(m_app, QStringLiteral("QuitaMarcaLinea"), [&] {
        if (fila >= 0 && fila < Prueba->rowCount() && Prueba->item(fila, 0))
            ponTexto(Prueba, fila, 0, QString());
    });
}

void FrmVentasTactilSuper::Colocacursor()
{
    const QString lugar = QStringLiteral("Colocacursor");
    const qint32 linea = m_app.state<EstadoPantallaVentas>().LineaActual;
    // A current cell moving to the marker's repaints it (and the one it
    // leaves) itself: the marker's own repaint is asked for only when the
    // current cell stays.
    const bool actualSeMueve = Prueba->currentRow() != linea || Prueba->currentColumn() != 0;
    // The marker's text and alignment reach the grid as one change.
    IntentaPaso(m_app, lugar, [&] {
        {
            if (RejillaPedido *r = rejilla(Prueba))
                r->ensucia(linea, 0);
            const QSignalBlocker callado(Prueba->model());
            QTableWidgetItem *marca = celdaFrmVentasTactilSuperGrid(Prueba, linea, 0);
            marca->setText(QStringLiteral("#"));
            alinea(marca, 7);
        }
        if (Prueba->isVisible() && !actualSeMueve)
            Prueba->update(Prueba->model()->index(linea, 0));
    });
    IntentaPaso(m_app, lugar, [&] {
        celdaFrmVentasTactilSuperGrid(Prueba, linea, 0);
        // The row is scrolled to its place right after: not into view first.
        const bool desplaza = Prueba->hasAutoScroll();
        Prueba->setAutoScroll(false);
        Prueba->setCurrentCell(linea, 0);
        Prueba->setAutoScroll(desplaza);
    });
    // The marked line in sight, the lines before it filling the grid.
    IntentaPaso(m_app, lugar, [&] {
        if (linea >= 1 && linea < Prueba->rowCount())
            Prueba->scrollTo(Prueba->model()->index(linea, 1), QAbstractItemView::EnsureVisible);
    });
}

void FrmVentasTactilSuper::cmdarriba_click()
{
    const QString lugar = QStringLiteral("cmdarriba_click");
    if (GuardaLlaveDallas(m_app))
        return;
    auto &linea = m_app.state<EstadoPantallaVentas>().LineaActual;
    IntentaPaso(m_app, lugar, [&] {
        if (linea <= 1)
            return;
        ponTexto(Prueba, linea, 0, QString());
        --linea;
        const int arriba = filaSuperior(Prueba);
        if (arriba > 1)
            ponFilaSuperior(Prueba, arriba - 1);
        ponTexto(Prueba, linea, 0, QStringLiteral("#"));
        Prueba->setCurrentCell(linea, 0);
        alinea(celdaFrmVentasTactilSuperGrid(Prueba, linea, 0), 7);
    });
    IntentaPaso(m_app, lugar, [&] { PonerFocoCodigo(m_app); });
    IntentaPaso(m_app, lugar, [&] { MuestraFpbTotal(false); });
}

void FrmVentasTactilSuper::cmdabajo_click()
{
    const QString lugar = QStringLiteral("cmdabajo_click");
    if (GuardaLlaveDallas(m_app))
        return;
    auto &linea = m_app.state<EstadoPantallaVentas>().LineaActual;
    const qint32 siguiente = m_app.state<EstadoVenta>().SiguienteLinea;
    IntentaPaso(m_app, lugar, [&] {
        if (linea >= siguiente - 1)
            return;
        ponTexto(Prueba, linea, 0, QString());
        ++linea;
        const int arriba = filaSuperior(Prueba);
        if (arriba < siguiente)
            ponFilaSuperior(Prueba, arriba + 1);
        ponTexto(Prueba, linea, 0, QStringLiteral("#"));
        Prueba->setCurrentCell(linea, 0);
        alinea(celdaFrmVentasTactilSuperGrid(Prueba, linea, 0), 7);
    });
    IntentaPaso(m_app, lugar, [&] { PonerFocoCodigo(m_app); });
    IntentaPaso(m_app, lugar, [&] { MuestraFpbTotal(false); });
}

void FrmVentasTactilSuper::Prueba_GotFocus()
{
    IntentaPaso(m_app, QStringLiteral("Prueba_gotfocus"), [&] { PonerFocoCodigo(m_app); });
}

// ---------------------------------------------------------------- enlarge key

void FrmVentasTactilSuper::Command9_Click()
{
    // The grid grows down over the keypad and the labels below it, to the
    // bottom of the elapsed-time key, and comes back to its stored height.
    if (Command9->property("Tag").toString().isEmpty()) {
        Command9->setProperty("Tag", QStringLiteral("x"));
        const QRect grid = ui::RectDiseno(*Prueba);
        Prueba->setProperty("Tag", QString::number(grid.height()));
        const int fondo = ui::RectDiseno(*LblTiempoMesa).bottom();
        ui::ColocaDiseno(*Prueba, QRect(grid.topLeft(), QSize(grid.width(), qMax(grid.height(), fondo - grid.y()))));
        Prueba->raise();
        if (RejillaPedido *r = rejilla(Prueba))
            r->ponFondoFuera(kFondoAmpliado);
        Command9->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(14));
    } else {
        Command9->setProperty("Tag", QString());
        bool ok = false;
        const int alto = Prueba->property("Tag").toString().toInt(&ok);
        if (const QRect grid = ui::RectDiseno(*Prueba); ok)
            ui::ColocaDiseno(*Prueba, QRect(grid.topLeft(), QSize(grid.width(), alto)));
        if (RejillaPedido *r = rejilla(Prueba))
            r->ponFondoFuera(kFondoNormal);
        Command9->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(15));
    }
    if (CmdDescripcion)
        CmdDescripcion->raise();
}

// ---------------------------------------------------------------- clock

void FrmVentasTactilSuper::Timer1_Timer()
{
    if (!m_cargada)
        return;
    const QString lugar = QStringLiteral("Error Timer1 ");
    // The server's watchdog needs no database and no free screen.
    IntentaPaso(m_app, lugar, [&] { TicVigilaServidor(m_app); });
    // Online orders and web-menu requests, also under another screen and
    // also when the table-time key runs the tick at once.
    IntentaPaso(m_app, lugar, [&] { TicPedidosOnline(); });
    if (!m_app.state<EstadoReconexion>().ConexionActiva)
        return;
    // After the first 31 connected ticks (a quarter of an hour), each tick
    // looks at the end-of-day power-off window and, inside it, powers off
    // and ends the program.
    auto &principal = m_app.state<EstadoTimerPrincipal>();
    if (principal.ContadorArranque <= 30) {
        ++principal.ContadorArranque;
    } else if (DentroHorarioApagado(m_app)) {
        Timer1->stop();
        ApagaFinDeDia();
        m_app.state<EstadoEnergia>().Terminando = true;
        TmrReloj->stop();
        tmrSalvapantallas->stop();
        close();
        ServicioEnergia(m_app).quit();
        return;
    }
    // Every connected tick counts towards the web-notice poll; the poll and
    // the rest wait while a screen is open over this one.
    const bool activa = m_app.dialogs().depth() == 0;
    IntentaPaso(m_app, lugar, [&] { CuentaTickAvisosWeb(m_app, activa); });
    if (!activa)
        return;
    // The notices' poll may have lost the link: the table's steps wait for it.
    if (!m_app.state<EstadoReconexion>().ConexionActiva)
        return;
    IntentaPaso(m_app, lugar, [&] { TicServiciosCompaneros(m_app); });
    IntentaPaso(m_app, lugar, [&] { MuestraEstadoLinea(); });
    IntentaPaso(m_app, lugar, [&] {
        const auto inicio = HoraMinutos(m_app.state<EstadoPantallaVentas>().HoraAperturaMesa);
        if (!inicio)
            return;
        const QTime ahora = m_app.clock().time();
        const int minutos = MinutosTranscurridos(*inicio, QTime(ahora.hour(), ahora.minute()));
        LblTiempoMesa->setCaption(QStringLiteral("%1:%2")
                                      .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                                      .arg(minutos % 60, 2, 10, QLatin1Char('0')));
    });
    IntentaPaso(m_app, lugar, [&] {
        if (!m_app.state<ParametrosPantallaVentas>().ArticulosTemporal || !ControlMesasTiempo(m_app))
            return;
        // The alerts window holds the clock: this timer waits for it.
        Timer1->stop();
        const QString mesa = MuestraAvisosMesas(m_app);
        ArrancaTimer1();
        // The jump is a table switch: the table left loses its lock and is
        // closed when empty. The table in hand is not switched to itself,
        // which would close and reopen it empty.
        if (mesa.isEmpty())
            return;
        m_app.state<EstadoPantallaVentas>().MesaCambio = mesa;
        if (mesa != m_app.state<EstadoVenta>().MesaActual) {
            cambiomesa(m_app, mesa);
            TmrTarifa->start();
        }
        PonerFocoCodigo(m_app);
    });
    IntentaPaso(m_app, lugar, [&] { RecalculaMesa(m_app); });
    // A shop counts no covers on the tick.
    if (!m_app.state<ParametrosPantallaVentas>().EsTienda)
        IntentaPaso(m_app, lugar, [&] { CuentaComensales(); });
}

void FrmVentasTactilSuper::ArrancaTimer1()
{
    Timer1->setInterval(30000);
    Timer1->start();
    CuentaComensales();
}

void FrmVentasTactilSuper::LblTiempoMesa_Click()
{
    IntentaPaso(m_app, QStringLiteral("lbltiempomesa_click"), [&] {
        if (GuardaLlaveDallas(m_app))
            return;
        Timer1_Timer();
    });
}

// ---------------------------------------------------------------- wiring

void FrmVentasTactilSuper::conectaGrid()
{
    const QRect grid = ui::RectDiseno(*Prueba);
    CmdDescripcion = boton(QStringLiteral("CmdDescripcion"), grid.x() + 20, grid.y() - 1, 100, 23);
    ui::AgrandaLetraDiseno(*CmdDescripcion, 8, true);  // its caption whole over the narrower column
    CmdDescripcion->setCaption(QStringLiteral("Descripción"));
    CmdDescripcion->show();
    connect(CmdDescripcion, &QAbstractButton::clicked, this, [this] {
        CmdDescripcion_Click(m_app);
        PonerFocoCodigo(m_app);
    });
    ui::ConectaPulsaciones(this, {{cmdArriba, &FrmVentasTactilSuper::cmdarriba_click},
                                  {cmdabajo, &FrmVentasTactilSuper::cmdabajo_click},
                                  {Command9, &FrmVentasTactilSuper::Command9_Click},
                                  {LblTiempoMesa, &FrmVentasTactilSuper::LblTiempoMesa_Click}});
    Prueba->installEventFilter(new FiltroFocoGrid(Prueba, [this] { Prueba_GotFocus(); }));
    Timer1->setInterval(30000);
    connect(Timer1, &QTimer::timeout, this, &FrmVentasTactilSuper::Timer1_Timer);
    Timer1->start();
    DimensionarGrid();
}

} // namespace tpv
