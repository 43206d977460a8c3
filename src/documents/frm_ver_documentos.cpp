/*
 * Shows the documents that LeeDocumentosSinCierre returns for one till and type, and lets the user
 * correct, mark, repeat, annul or bring back one of them. ModeloVerDocumentos turns the lines read
 * into rows: a hidden title row, the lines of each document and a total row after them.
 * RejillaVerDocumentos wraps that model so that FrmVerDocumentos can work with plain row and
 * column numbers. A load fills the model, joins equal cells, sets the columns and then moves the
 * cursor, which in turn updates the mark and payment controls. Corrections go straight to
 * CorrigeDocumento, whereas marks stay in the model until Salir saves them. Annulling, repeating
 * and bringing back close the screen with a code in m_resultado.
 */
#include "documents/frm_ver_documentos.h"

#include "rights/clave_operacion.h"
#include "access/frm_apertura_sesion.h"
#include "rights/grupos_usuarios.h"
#include "access/login_camarero.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/datos_operador_mesa.h"
#include "core/documento.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/registro_diario.h"
#include "customers/frm_clientes2.h"
#include "documents/documentos_emitidos.h"
#include "documents/frm_ver_documento.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/ajustes_restricciones.h"
#include "state/estado_cajon.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_facturacion_certificada.h"
#include "state/estado_pedido_cliente.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/colocados.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QColor>
#include <QFontMetricsF>
#include <QComboBox>
#include <QFile>
#include <QHash>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSet>
#include <QTableWidget>

#include <algorithm>
#include <iterator>
#include <cmath>

namespace tpv {

namespace {

constexpr int kAncho = 15000;
constexpr int kAlto = 10800;

// Widths in twips, one per column. A width of 0 makes ponColumnas hide the column, but texto()
// still answers for it, so the screen reads marks, payment codes and operators from those hidden
// cells.
const int kAnchos[FrmVerDocumentos::NumColumnas] = {1600, 500, 2900, 900, 1250, 700, 1300, 1300, 0, 0, 0, 0, 0};
// Same order as kAnchos. The hidden columns have an empty title; the texts also serve as row 0 of
// the model.
const char *const kCabeceras[FrmVerDocumentos::NumColumnas] = {"NºDocumento", "Unid.", "Descripción", "Pvp", "Fecha",
                                                               "Hora", "Operador", "Mesa", "", "", "", "", ""};

QString cantidadComoEsta(double x)
{
    return TextoNumero(x);
}

} // namespace

ModeloVerDocumentos::ModeloVerDocumentos(App &app, QObject *parent)
    : QAbstractTableModel(parent)
    , m_app(app)
{
    // Row 0 is the title row, known by its line index -1. The model has it even when empty, so
    // document rows start at 1 and a test for a row below 1 rejects both the title and "no row".
    m_filas.push_back({-1, false, 0, {}});
}

// Goes back to the title row alone. The reset tells the view that its old indexes are no longer
// valid.
void ModeloVerDocumentos::vacia()
{
    beginResetModel();
    m_lineas.clear();
    m_filas.clear();
    m_filas.push_back({-1, false, 0, {}});
    endResetModel();
}

// Builds the rows in one pass over the lines, which must come with the lines of a document
// together, since a change of code is what ends one. Two lines of document P and one of document Q
// give row 0 title, rows 1 and 2 for P, row 3 its total, row 4 for Q and row 5 its total.
void ModeloVerDocumentos::carga(QList<FilaDocumentoSinCierre> lineas)
{
    beginResetModel();
    m_lineas = std::move(lineas);
    m_filas.clear();
    // An estimate of the room needed, not a limit: 8 lines reserve 12 rows, enough for the title
    // and three totals. With more documents the vector simply grows.
    m_filas.reserve(size_t(m_lineas.size()) * 5 / 4 + 2);
    m_filas.push_back({-1, false, 0, {}});
    // The documents some line annuls (a month has a handful) and the line
    // rows read so far of each, for their mark once a later one annuls
    // them.
    QSet<QString> anulados;
    for (const FilaDocumentoSinCierre &f : std::as_const(m_lineas))
        if (f.DocumentoAnula != u"0")
            anulados.insert(f.DocumentoAnula);
    QHash<QString, std::vector<int>> filasDe;
    // Points into filasDe and is renewed when the document changes, which is also the one place
    // where the hash grows. Inserting anywhere else while it is in use could move the vectors and
    // leave it dangling.
    std::vector<int> *filasDelDocumento = nullptr;
    int inicio = 0;
    for (int i = 0; i < int(m_lineas.size()); ++i) {
        const FilaDocumentoSinCierre &f = m_lineas.at(i);
        // A new code closes the document before it with a total row, which refers to that
        // document's first line (inicio) for its amount and payment. On the first line both codes
        // are the same, so no total goes ahead of it.
        if (f.Documento != m_lineas.at(inicio).Documento) {
            m_filas.push_back({inicio, true, 0, {}});
            inicio = i;
        }
        if (i == 0 || f.Documento != m_lineas.at(i - 1).Documento)
            filasDelDocumento = anulados.contains(f.Documento) ? &filasDe[f.Documento] : nullptr;
        QString marca;
        // The payment is looked at first: a line whose code is not CON, in capitals or not, gets
        // NOCONTADO whatever else it holds. For CON lines, a DocumentoAnula of "0" means that the
        // document annuls none, and the mark is then SI or NO.
        if (f.FormaPago.compare(u"CON", Qt::CaseInsensitive) != 0) {
            marca = QStringLiteral("NOCONTADO");
        } else if (f.DocumentoAnula == u"0") {
            marca = f.Marcado ? QStringLiteral("SI") : QStringLiteral("NO");
        } else {
            // An annulling line carries the code of the annulled document as its mark. The rows of
            // that document already built change to ANULADO, which takes them out of the SI and NO
            // that CambiaMarca can switch.
            marca = f.DocumentoAnula;
            const auto anulado = filasDe.constFind(f.DocumentoAnula);
            if (anulado != filasDe.cend())
                for (int r : *anulado)
                    m_filas[size_t(r)].marca = QStringLiteral("ANULADO");
        }
        // Taken before the row is added, so the present size is the index that the row is about to
        // get.
        if (filasDelDocumento)
            filasDelDocumento->push_back(int(m_filas.size()));
        // '0' says that the mark has not been changed since the load; ponMarca turns it into '1'.
        // Title and total rows hold 0 instead, which texto() gives as an empty text.
        m_filas.push_back({i, false, '0', marca});
    }
    // The loop writes a total when the next document begins, so the last document needs its own
    // here. An empty list gets none and keeps just the title row.
    if (!m_lineas.isEmpty())
        m_filas.push_back({inicio, true, 0, {}});
    endResetModel();
}

namespace {

// The names of the codes met in one column, each looked up once, and the
// last one asked (a document's lines repeat it).
class NombresPorCodigo
{
public:
    // Calls busca for a code not met before and otherwise answers from the hash or from the last
    // name. The reference returned is to m_ultimoNombre, which the next call may overwrite: copy
    // it if two names are needed at once.
    template <typename Busca>
    const QString &nombre(const QString &codigo, Busca busca)
    {
        // Without m_hayUltimo, an empty code in the first call would equal the still empty
        // m_ultimoCodigo and be answered without a lookup.
        if (!m_hayUltimo || codigo != m_ultimoCodigo) {
            auto it = m_nombres.constFind(codigo);
            if (it == m_nombres.cend())
                it = m_nombres.insert(codigo, busca());
            m_ultimoCodigo = codigo;
            m_ultimoNombre = *it;
            m_hayUltimo = true;
        }
        return m_ultimoNombre;
    }

private:
    QHash<QString, QString> m_nombres;
    QString m_ultimoCodigo, m_ultimoNombre;
    bool m_hayUltimo = false;
};

} // namespace

// Finds the vertical runs of two or more equal cells that the grid shows as one. For a document on
// rows 1 to 3 with its total on row 4, the document column gives a run that starts at row 1 and is
// 3 rows long. Runs do not cross from one document to the next, even if the texts match.
std::vector<ModeloVerDocumentos::CeldasUnidas> ModeloVerDocumentos::celdasIguales() const
{
    using F = FrmVerDocumentos;
    constexpr int kUnidas[] = {F::ColDocumento, F::ColFecha, F::ColHora, F::ColOperador, F::ColMesa};
    constexpr int kNumUnidas = int(std::size(kUnidas));
    std::vector<CeldasUnidas> uniones;
    uniones.reserve(size_t(m_lineas.size()));
    const int filas = int(m_filas.size());
    // The line a row shows; none on the title and total rows, whose cells
    // in these columns are never joined (the title row stays hidden, a
    // total row's are empty).
    const auto lineaDe = [&](int f) -> const FilaDocumentoSinCierre * {
        const Fila &r = m_filas[size_t(f)];
        return r.linea < 0 || r.total ? nullptr : &m_lineas.at(r.linea);
    };
    // Operators and tables are kept apart because the same code could stand for one of each.
    NombresPorCodigo operadores, mesas;
    // The name is asked through texto(), so row f has to be a row that holds this code in this
    // column.
    const auto nombre = [&](int f, int col, const QString &codigo) -> const QString & {
        return (col == F::ColOperador ? operadores : mesas).nombre(codigo, [&] { return texto(f, col); });
    };
    // Compares what is shown and not what is stored. Two times such as 13:45:10 and 13:45:50
    // differ, yet both read 13:45 and are joined.
    const auto textosIguales = [&](int f, int col) {
        const QString t = texto(f, col);
        return !t.isEmpty() && t == texto(f - 1, col);
    };
    // Whether row f's cell in `col` shows the non-empty text of the one
    // above, both lines of one document.
    const auto igualQueArriba = [&](int f, int col, const FilaDocumentoSinCierre &arriba,
                                    const FilaDocumentoSinCierre &l) {
        switch (col) {
        // The caller has already checked that both lines have the same code, so it is enough that
        // it is not empty.
        case F::ColDocumento: return !l.Documento.isEmpty();
        // Equal dates need no formatting: they show the same text, which is empty when the date is
        // not valid. Just the unequal ones are compared as text.
        case F::ColFecha: return arriba.Fecha == l.Fecha ? l.Fecha.isValid() : textosIguales(f, col);
        case F::ColHora: return arriba.Hora == l.Hora ? l.Hora.isValid() : textosIguales(f, col);
        default: {
            const QString &codigoArriba = col == F::ColOperador ? arriba.OperLinea : arriba.Mesa;
            const QString &codigo = col == F::ColOperador ? l.OperLinea : l.Mesa;
            // The same code gives the same name, so one lookup is enough. Different codes can
            // still be joined below if their names read the same.
            if (codigoArriba == codigo)
                return !nombre(f, col, codigo).isEmpty();
            // A copy, not a reference: the call on the next line reuses the storage behind the
            // first result.
            const QString deArriba = nombre(f - 1, col, codigoArriba);
            const QString &propio = nombre(f, col, codigo);
            return !propio.isEmpty() && propio == deArriba;
        }
        }
    };
    // One walk down the rows, every column's run at once.
    int inicio[kNumUnidas];
    // Each column's run starts at row 1, the first line; the title row takes no part.
    std::fill(std::begin(inicio), std::end(inicio), 1);
    // Goes one step past the last row, with no line to compare, so that a run still open there
    // would be closed without extra code after the loop. With just the title row the loop does not
    // run.
    for (int f = 2; f <= filas; ++f) {
        const FilaDocumentoSinCierre *arriba = lineaDe(f - 1);
        const FilaDocumentoSinCierre *l = f < filas ? lineaDe(f) : nullptr;
        const bool mismoDocumento = arriba && l && arriba->Documento == l->Documento;
        for (int k = 0; k < kNumUnidas; ++k) {
            if (mismoDocumento && igualQueArriba(f, kUnidas[k], *arriba, *l))
                continue;
            // A single cell is left out, since QTableView does not accept a span of one by one.
            if (f - inicio[k] > 1)
                uniones.push_back({inicio[k], kUnidas[k], f - inicio[k]});
            inicio[k] = f;
        }
    }
    return uniones;
}

// The full text of a cell, which the screen uses as its data as well as for display. A row or
// column out of range gives an empty text, so callers may pass the -1 of "no current row".
QString ModeloVerDocumentos::texto(int fila, int columna) const
{
    if (fila < 0 || size_t(fila) >= m_filas.size() || columna < 0 || columna >= FrmVerDocumentos::NumColumnas)
        return {};
    const Fila &r = m_filas[size_t(fila)];
    if (r.linea < 0)
        return QString::fromUtf8(kCabeceras[columna]);
    const FilaDocumentoSinCierre &f = m_lineas.at(r.linea);
    using F = FrmVerDocumentos;
    // A total row has no document code and no mark. That is why the actions that look for a code
    // or a mark treat it as no document. It does give the payment code, so that CambiaCeldaActual
    // can select it in the list when the cursor stands on a total.
    if (r.total) {
        switch (columna) {
        case F::ColDescripcion: return QStringLiteral("Total ") + DescripcionFormaPago(m_app, f.FormaPago);
        case F::ColPvp: return FormateaCentimos(f.Importe);
        case F::ColFormaPago: return f.FormaPago;
        default: return {};
        }
    }
    switch (columna) {
    case F::ColDocumento: return f.Documento;
    case F::ColUnidades: return cantidadComoEsta(f.Cantidad);
    case F::ColDescripcion: return f.Descripcion;
    case F::ColPvp: return FormateaCentimos(f.Numerico);
    case F::ColFecha: return f.Fecha.toString(QStringLiteral("dd/MM/yy"));
    case F::ColHora: return f.Hora.toString(QStringLiteral("HH:mm"));
    // The operator of this line; ColOperadorDocumento below gives the one of the whole document,
    // which ClickRejilla puts in Label3. The two can differ.
    case F::ColOperador: return DameNombreFotoOperador(m_app, f.OperLinea).Nombre;
    case F::ColMesa: return DameDescripcionMesa(m_app, f.Mesa);
    case F::ColImporte: return FormateaDosDecimales(f.Importe);
    case F::ColMarca: return r.marca;
    case F::ColMarcaCambiada: return r.cambiada ? QString(QChar::fromLatin1(r.cambiada)) : QString();
    case F::ColFormaPago: return f.FormaPago;
    case F::ColOperadorDocumento: return DameNombreFotoOperador(m_app, f.Operador).Nombre;
    default: return {};
    }
}

// Changes the mark of one line row; title, total and out of range rows are ignored. With cambiada
// the row is flagged '1' and keeps the flag until the next load, even if the mark later returns to
// its first value.
void ModeloVerDocumentos::ponMarca(int fila, const QString &marca, bool cambiada)
{
    if (fila < 1 || size_t(fila) >= m_filas.size() || m_filas[size_t(fila)].total)
        return;
    Fila &r = m_filas[size_t(fila)];
    r.marca = marca;
    if (cambiada)
        r.cambiada = '1';
    // The view repaints on this signal, and the range covers the mark and its flag, which must be
    // neighbouring columns in the enum.
    emit dataChanged(index(fila, FrmVerDocumentos::ColMarca), index(fila, FrmVerDocumentos::ColMarcaCambiada));
}

int ModeloVerDocumentos::rowCount(const QModelIndex &padre) const
{
    // A table has no child rows, so Qt expects 0 for a valid parent.
    return padre.isValid() ? 0 : int(m_filas.size());
}

int ModeloVerDocumentos::columnCount(const QModelIndex &padre) const
{
    return padre.isValid() ? 0 : FrmVerDocumentos::NumColumnas;
}

// Gives the view its texts and the colours of the total rows. The row number goes into m_filas
// unchecked for the colours, so the index has to be one made by this model for its present rows.
QVariant ModeloVerDocumentos::data(const QModelIndex &indice, int rol) const
{
    if (!indice.isValid())
        return {};
    const int c = indice.column();
    switch (rol) {
    case Qt::DisplayRole:
        // The code stays whole in texto(): the screen finds its document by it.
        if (c == FrmVerDocumentos::ColDocumento && indice.row() > 0)
            return NumeroDocumentoLegible(texto(indice.row(), c));
        return texto(indice.row(), c);
    case Qt::BackgroundRole:
        // The dark band covers the columns up to the table, the last visible one.
        if (m_filas[size_t(indice.row())].total && c <= FrmVerDocumentos::ColMesa)
            return QColor(28, 28, 28);
        return {};
    case Qt::ForegroundRole:
        if (m_filas[size_t(indice.row())].total
            && (c == FrmVerDocumentos::ColDocumento || c == FrmVerDocumentos::ColDescripcion || c == FrmVerDocumentos::ColPvp))
            return QColor(192, 192, 0);
        return {};
    default:
        return {};
    }
}

// The model is a child of the grid and is destroyed with it.
RejillaVerDocumentos::RejillaVerDocumentos(App &app, QWidget *parent)
    : QTableView(parent)
    , m_modelo(new ModeloVerDocumentos(app, this))
{
    setModel(m_modelo);
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { emit cellClicked(i.row(), i.column()); });
    // setModel() gives the view a new selection model, so this connection must come after it, or
    // it would be tied to one no longer in use.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { emit currentCellChanged(); });
}

int RejillaVerDocumentos::rowCount() const
{
    return m_modelo->rowCount();
}

QString RejillaVerDocumentos::texto(int fila, int columna) const
{
    return m_modelo->texto(fila, columna);
}

// Without a current cell the index is invalid and this gives -1, which callers exclude together
// with row 0 by testing for less than 1.
int RejillaVerDocumentos::currentRow() const
{
    return currentIndex().row();
}

int RejillaVerDocumentos::currentColumn() const
{
    return currentIndex().column();
}

// A cell outside the model gives an invalid index, and the grid is then left with no current cell.
void RejillaVerDocumentos::setCurrentCell(int fila, int columna)
{
    setCurrentIndex(m_modelo->index(fila, columna));
}

QRect RejillaVerDocumentos::visualCellRect(int fila, int columna) const
{
    return visualRect(m_modelo->index(fila, columna));
}

void RejillaVerDocumentos::scrollToCell(int fila, int columna)
{
    scrollTo(m_modelo->index(fila, columna));
}

// Spans belong to the view and know nothing of the rows' content, so the old ones are cleared
// before those of the present list are set. Call it after carga().
void RejillaVerDocumentos::uneCeldasIguales()
{
    clearSpans();
    for (const auto &u : m_modelo->celdasIguales())
        setSpan(u.fila, u.columna, u.filas, 1);
}

// The keys, lists and grids of the screen.
void FrmVerDocumentos::conecta()
{
    // activated comes from a choice by the user and not from setCurrentIndex(). Code that moves a
    // list itself has to call the matching method too, as the constructor does with EligeCaja and
    // CambiaCeldaActual with EligeFormaPago.
    connect(Cajas, &QComboBox::activated, this, &FrmVerDocumentos::EligeCaja);
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, &FrmVerDocumentos::CambiaFiltroTipo);
    // A touch on any heading reads the list again; it does not sort. The heading grid is hidden
    // while that lasts.
    connect(MSHFlexGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this] {
        setCursor(Qt::WaitCursor);
        MSHFlexGrid1->hide();
        PreparaRejillas();
        CargaDocumentos();
        MSHFlexGrid1->show();
        unsetCursor();
    });
    connect(MshVerDatos, &RejillaVerDocumentos::cellClicked, this, &FrmVerDocumentos::ClickRejilla);
    // Also fires when code moves the cursor, so a load updates the mark picture and the payment
    // list without further calls.
    connect(MshVerDatos, &RejillaVerDocumentos::currentCellChanged, this, [this] { CambiaCeldaActual(); });
    connect(CmdFCobro, &QComboBox::activated, this, &FrmVerDocumentos::EligeFormaPago);
    connect(Text1, &QAbstractButton::clicked, this, &FrmVerDocumentos::PideCantidadModificador);
    connect(CmdOperador, &QAbstractButton::clicked, this, [this] { EligeOperador(false); });
    connect(FpPedidos, &QAbstractButton::clicked, this, [this] { EligeOperador(true); });
    connect(Command1, &QAbstractButton::clicked, this, &FrmVerDocumentos::Grabar);
    connect(Command3, &QAbstractButton::clicked, this, &FrmVerDocumentos::CambiaCliente);
    connect(Command4, &QAbstractButton::clicked, this, &FrmVerDocumentos::CambiaFechaHora);
    connect(fpBtn3, &QAbstractButton::clicked, this, &FrmVerDocumentos::CambiaMarca);
    connect(fpBtn4, &QAbstractButton::clicked, this, &FrmVerDocumentos::Anula);
    connect(fpRepite, &QAbstractButton::clicked, this, &FrmVerDocumentos::Repite);
    connect(SonicClickUltra2, &QAbstractButton::clicked, this, &FrmVerDocumentos::TraeDatos);
    connect(Command2, &QAbstractButton::clicked, this, &FrmVerDocumentos::Salir);
    // Scrolls by two steps and moves the cursor up one row, stopping at row 1 because row 0 is the
    // hidden title. The column is raised to 0 for the case where there is no current cell and it
    // would be -1.
    connect(fpBtn1, &QAbstractButton::clicked, this, [this] {
        MshVerDatos->verticalScrollBar()->setValue(MshVerDatos->verticalScrollBar()->value() - 2);
        if (MshVerDatos->currentRow() - 1 >= 1)
            MshVerDatos->setCurrentCell(MshVerDatos->currentRow() - 1, std::max(0, MshVerDatos->currentColumn()));
    });
    connect(fpBtn2, &QAbstractButton::clicked, this, [this] {
        MshVerDatos->verticalScrollBar()->setValue(MshVerDatos->verticalScrollBar()->value() + 2);
        if (MshVerDatos->currentRow() + 1 < MshVerDatos->rowCount())
            MshVerDatos->setCurrentCell(MshVerDatos->currentRow() + 1, std::max(0, MshVerDatos->currentColumn()));
    });
}

// Builds the controls, connects them and then loads. The connections come before the load because
// the cursor movement at its end has to reach CambiaCeldaActual.
FrmVerDocumentos::FrmVerDocumentos(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmVerDocumentos"), QStringLiteral("Documentos"),
                               QColor(28, 28, 28));
    resize(ui::twips(kAncho), ui::twips(kAlto));

    FrameCentrado = ui::MarcoCentrado(*this, QSize(ui::twips(kAncho), ui::twips(kAlto)));

    auto boton = [this](QWidget *padre, const char *nombre, const QString &texto, QRect r) {
        auto *b = new ui::TouchButton(texto, padre);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(r);
        b->setFont(ui::dialogFont(10, true));
        return b;
    };
    // Makes a white label and shrinks its letter until the text fits across the given place.
    auto etiqueta = [](QWidget *padre, const char *nombre, const QString &texto, QRect r) {
        auto *l = new QLabel(texto, padre);
        l->setObjectName(QLatin1String(nombre));
        l->setGeometry(r);
        l->setStyleSheet(QStringLiteral("color: white;"));
        // A heading longer than its place takes a smaller letter, not a cut.
        const qreal ancho = QFontMetricsF(l->font()).horizontalAdvance(texto);
        if (ancho > r.width() && l->font().pointSizeF() > 0) {
            QFont letra = l->font();
            // The size is cut in proportion and rounded down to a quarter point, with 7 as the
            // least. A 10 point text 180 wide in a place of 150 gives 8.33, so 8.25 is used. Fonts
            // measured in pixels report a negative point size and are left alone by the test
            // above.
            letra.setPointSizeF(std::max<qreal>(7, std::floor(letra.pointSizeF() * r.width() / ancho * 4) / 4));
            l->setFont(letra);
        }
        return l;
    };

    Cajas = ui::Nombrado<QComboBox>(FrameCentrado, QStringLiteral("Cajas"));
    Cajas->setGeometry(ui::twipsRect(120, 120, 3000, 500));
    Cajas->setPlaceholderText(QStringLiteral("Selecciona Caja"));

    Frame1 = ui::Nombrado<QFrame>(FrameCentrado, QStringLiteral("Frame1"));
    Frame1->setGeometry(ui::twipsRect(120, 700, 3000, 2200));
    etiqueta(Frame1, "Frame1Caption", QStringLiteral("Cambio"), ui::twipsRect(60, 0, 2800, 300));
    CmdOperador = boton(Frame1, "CmdOperador", QStringLiteral("Operador"), ui::twipsRect(60, 320, 1400, 1000));
    FpPedidos = boton(Frame1, "FpPedidos", QStringLiteral("Reparto"), ui::twipsRect(1520, 320, 1400, 1000));
    FpPedidos->hide();
    Label4 = etiqueta(Frame1, "Label4", QString(), ui::twipsRect(60, 1380, 2800, 300));
    Label4->hide();
    Label3 = etiqueta(Frame1, "Label3", QStringLiteral("Operador"), ui::twipsRect(60, 1720, 2800, 400));

    Frame2 = ui::Nombrado<QFrame>(FrameCentrado, QStringLiteral("Frame2"));
    Frame2->setGeometry(ui::twipsRect(120, 3000, 3000, 4300));
    Label1 = etiqueta(Frame2, "Label1", QStringLiteral("Modifica Forma de Cobro"), ui::twipsRect(60, 0, 2880, 300));
    CmdFCobro = ui::Nombrado<QComboBox>(Frame2, QStringLiteral("CmdFCobro"));
    CmdFCobro->setGeometry(ui::twipsRect(60, 320, 2880, 500));
    CmdFCobro->setPlaceholderText(QStringLiteral("Selecciona Forma Cobro"));
    Label2 = etiqueta(Frame2, "Label2", QStringLiteral("Modifica cantidades y descriptores"), ui::twipsRect(60, 900, 2880, 300));
    Combo1 = ui::Nombrado<QComboBox>(Frame2, QStringLiteral("Combo1"));
    Combo1->setGeometry(ui::twipsRect(60, 1220, 2100, 500));
    Text1 = boton(Frame2, "Text1", QStringLiteral("1"), ui::twipsRect(2220, 1220, 720, 500));
    Command1 = boton(Frame2, "Command1", QStringLiteral("Grabar"), ui::twipsRect(60, 1900, 2880, 1000));
    Command3 = boton(Frame2, "Command3", QStringLiteral("Clientes"), ui::twipsRect(60, 3000, 2880, 1000));

    // Holds no rows: it serves as the heading of MshVerDatos, whose own heading is hidden. The two
    // match because they share left edge, width and column widths.
    MSHFlexGrid1 = new QTableWidget(0, NumColumnas, FrameCentrado);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setGeometry(ui::twipsRect(3300, 120, 11500, 400));
    MSHFlexGrid1->verticalHeader()->hide();
    MshVerDatos = new RejillaVerDocumentos(m_app, FrameCentrado);
    MshVerDatos->setObjectName(QStringLiteral("MshVerDatos"));
    MshVerDatos->setGeometry(ui::twipsRect(3300, 520, 11500, 7700));
    MshVerDatos->horizontalHeader()->hide();
    MshVerDatos->verticalHeader()->hide();
    MshVerDatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MshVerDatos->setSelectionBehavior(QAbstractItemView::SelectRows);
    MshVerDatos->setSelectionMode(QAbstractItemView::SingleSelection);
    Label6 = etiqueta(FrameCentrado, "Label6", QStringLiteral("No hay documentos"), ui::twipsRect(6000, 3000, 5000, 600));
    Label6->setFont(ui::dialogFont(16, true));
    // Lies behind the grid, in the area it covers. CargaDocumentos hides the grid when there is
    // nothing to list, and this text then comes into view without being switched on.
    Label6->lower();

    const int y = 8400;
    fpBtn1 = boton(FrameCentrado, "fpBtn1", QStringLiteral("Subir"), ui::twipsRect(120, 7500, 1400, 1000));
    fpBtn2 = boton(FrameCentrado, "fpBtn2", QStringLiteral("Bajar"), ui::twipsRect(1700, 7500, 1400, 1000));
    fpBtn3 = boton(FrameCentrado, "fpBtn3", QStringLiteral("Marcar"), ui::twipsRect(120, 8700, 1400, 1000));
    Command2 = boton(FrameCentrado, "Command2", QStringLiteral("Salir"), ui::twipsRect(13300, y + 900, 1500, 1200));
    fpRepite = boton(FrameCentrado, "fpRepite", QStringLiteral("REPITE documento"), ui::twipsRect(3300, y + 900, 1900, 1200));
    fpBtn4 = boton(FrameCentrado, "fpBtn4", QStringLiteral("ANULA documento"), ui::twipsRect(5300, y + 900, 1900, 1200));
    SonicClickUltra2 = boton(FrameCentrado, "SonicClickUltra2", QStringLiteral("Recupera lineas Documento"),
                             ui::twipsRect(7300, y + 900, 1900, 1200));
    Command4 = boton(FrameCentrado, "Command4", QStringLiteral("Cambia Fecha y hora de apertura"),
                     ui::twipsRect(9300, y + 900, 1900, 1200));
    SonicClickUltra1 = boton(FrameCentrado, "SonicClickUltra1", QStringLiteral("Mostrar TODOS"),
                             ui::twipsRect(11300, y + 900, 1900, 1200));
    SonicClickUltra1->setProperty("tag", QString());

    conecta();

    // The load.
    setCursor(Qt::WaitCursor);
    MarcasCambiadas = false;
    PreparaRejillas();
    Cajas->addItem(QStringLiteral("Todas"));
    // List2 runs in parallel with Cajas: the same index gives the text in one and the till code in
    // the other. An entry added to one needs its partner in the other.
    List2 << QStringLiteral("TODAS");
    // Index 1 is the first till read, used when none matches CajaDefecto. If this till is the
    // third one read, index 3 is chosen, because "Todas" takes index 0.
    int elegida = 1;
    bool hallada = false;
    const auto cajas = IntentaPaso(m_app, QStringLiteral("FrmVerDocumentos "), [&] { return LeeCajas(m_app); });
    if (cajas) {
        const QString estaCaja = m_app.state<AjustesCaja>().CajaDefecto;
        for (const CajaLista &c : cajas.valor()) {
            Cajas->addItem(c.DescripcionCaja);
            List2 << c.ncaja;
            if (!hallada && c.ncaja == estaCaja) {
                elegida = int(List2.size()) - 1;
                hallada = true;
            }
        }
    }
    // No till could be read, so index 1 does not exist and "Todas" is the one choice left.
    if (List2.size() < 2)
        elegida = 0;
    // Must come before EligeCaja: its load puts the cursor on the last row, and CambiaCeldaActual
    // then looks for that document's payment in List1.
    CargaFormasPago();
    Cajas->setCurrentIndex(elegida);
    EligeCaja(elegida);
    CargaListaModificadores();
    if (MshVerDatos->rowCount() > 0)
        MshVerDatos->scrollToBottom();
    if (m_app.state<ParametrosCocina>().ModoPedidos) {
        Label4->show();
        FpPedidos->show();
    }
    Command4->setCaption(QStringLiteral("Cambia Fecha") + QChar(13) + QStringLiteral("hora de apertura"));
    // Hides the payment, modifier, save and customer controls together. Command4 lies outside this
    // frame and stays, since the opening date and time are what Grabar's message says can still be
    // changed.
    if (m_app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
        Frame2->hide();
    unsetCursor();
}

QString FrmVerDocumentos::celda(int fila, int columna) const
{
    return MshVerDatos->texto(fila, columna);
}

// The full code of the document under the cursor, not the readable form on screen. Empty when
// there is no current row and on a total row; callers have to deal with that.
QString FrmVerDocumentos::DocumentoActual() const
{
    const int fila = MshVerDatos->currentRow();
    return fila < 1 ? QString() : celda(fila, ColDocumento);
}

// Puts the pictures and columns in their starting state. fpBtn3 gets the picture that goes with a
// NO mark, so a load calls this before it moves the cursor, which then sets the right one.
void FrmVerDocumentos::PreparaRejillas()
{
    namespace D = ui::FrmDibujosMesas;
    fpBtn1->setPicture(D::ImageList48(22));
    fpBtn2->setPicture(D::ImageList48(23));
    fpBtn3->setPicture(D::Menosusado(28));
    ponColumnas();
    if (m_app.state<ParametrosPantallaVentas>().EsTienda) {
        Label2->hide();
        Text1->hide();
        Combo1->hide();
    }
}

// Gives both grids the same widths and hidden columns, so that the headings stay above their data.
// In shop mode the table column is hidden as well.
void FrmVerDocumentos::ponColumnas()
{
    const bool tienda = m_app.state<ParametrosPantallaVentas>().EsTienda;
    MSHFlexGrid1->setColumnCount(NumColumnas);
    for (QTableView *g : {static_cast<QTableView *>(MSHFlexGrid1), static_cast<QTableView *>(MshVerDatos)}) {
        for (int c = 0; c < NumColumnas; ++c) {
            g->setColumnWidth(c, ui::twips(kAnchos[c]));
            g->setColumnHidden(c, kAnchos[c] == 0 || (tienda && c == ColMesa));
        }
    }
    QStringList cabeceras;
    for (const char *c : kCabeceras)
        cabeceras << QString::fromUtf8(c);
    MSHFlexGrid1->setHorizontalHeaderLabels(cabeceras);
    // The title row would repeat the heading grid. Each way through CargaDocumentos comes here
    // after resetting the model, so the row is hidden again after every load.
    MshVerDatos->setRowHidden(0, true);
}

// Reads the list for the chosen till and type and shows it. The grid is hidden first and shown
// again just at the end, so after an error or an empty result it stays hidden and Label6 is seen.
void FrmVerDocumentos::CargaDocumentos()
{
    MshVerDatos->hide();
    const QString tipo = SonicClickUltra1->property("tag").toString();
    const auto leido = IntentaPaso(m_app, QStringLiteral("CargaDocumentos "),
                                   [&] { return LeeDocumentosSinCierre(m_app, CajaElegida, tipo); });
    if (!leido) {
        Aviso(m_app, QStringLiteral("Error al leer los documentos: ") + leido.error());
        MshVerDatos->modelo().vacia();
        MshVerDatos->clearSpans();
        ponColumnas();
        return;
    }
    if (leido.valor().isEmpty()) {
        MshVerDatos->modelo().vacia();
        // The spans of the list shown before would otherwise remain in the view.
        MshVerDatos->clearSpans();
        ponColumnas();
        return;
    }
    // The order matters: the joined cells are worked out from the new rows, and the cursor is
    // placed once the columns and the default mark picture are set.
    MshVerDatos->modelo().carga(leido.valor());
    MshVerDatos->uneCeldasIguales();
    PreparaRejillas();
    // The last row is the total of the last document, so after a load DocumentoActual() is empty.
    // The user has to touch a line before correcting or annulling.
    MshVerDatos->setCurrentCell(MshVerDatos->rowCount() - 1, ColDocumento);
    MshVerDatos->show();
}

// An index with no till is ignored and the list stays as it is.
void FrmVerDocumentos::EligeCaja(int indice)
{
    if (indice < 0 || indice >= List2.size())
        return;
    CajaElegida = List2.at(indice);
    CargaDocumentos();
}

// Moves to the next filter and reloads. The order is no filter, A, T, F, the letter for annulments
// by error and back to no filter, which is what any other value also leads to.
void FrmVerDocumentos::CambiaFiltroTipo()
{
    // Hidden until a row of the new list is touched; ClickRejilla shows it again with the right
    // caption.
    SonicClickUltra2->hide();
    const auto &p = m_app.state<ParametrosDocumentos>();
    const QString tag = SonicClickUltra1->property("tag").toString();
    QString siguiente;
    QString caption = QStringLiteral("Mostrar TODOS");
    if (tag.isEmpty()) {
        siguiente = QStringLiteral("A");
        caption = QStringLiteral("Mostrar ") + p.TextoDocA;
    } else if (tag == u"A") {
        siguiente = QStringLiteral("T");
        caption = QStringLiteral("Mostrar ") + p.TextoDocT;
    } else if (tag == u"T") {
        siguiente = QStringLiteral("F");
        caption = QStringLiteral("Mostrar ") + p.TextoDocF;
    } else if (tag == u"F") {
        // The counter-entries of documents cancelled as issued by mistake.
        siguiente = LetraClaseDocumento(ClaseDocumento::AnulacionPorError);
        caption = QStringLiteral("Mostrar Anulación por error");
    }
    // Has to be set before CargaDocumentos, which reads the filter from here.
    SonicClickUltra1->setProperty("tag", siguiente);
    SonicClickUltra1->setCaption(caption);
    MSHFlexGrid1->hide();
    PreparaRejillas();
    CargaDocumentos();
    MSHFlexGrid1->show();
}

// A touch on any column prepares the keys for that document. One on the document column of a line
// also opens the viewer; on a total row the code is empty and nothing opens.
void FrmVerDocumentos::ClickRejilla(int fila, int columna)
{
    if (fila < 0)
        return;
    if (MshVerDatos->currentRow() != fila || MshVerDatos->currentColumn() != columna)
        MshVerDatos->setCurrentCell(fila, columna);
    fpRepite->show();
    fpRepite->setEnabled(true);
    Command4->setEnabled(true);
    fpBtn4->setEnabled(true);
    Label3->setText(celda(fila, ColOperadorDocumento));
    // Grabar takes a text in this property as an operator change waiting to be saved. Clearing it
    // drops the change, so the operator has to be picked after touching the document.
    Label3->setProperty("tag", QString());
    const QString codigo = celda(fila, ColDocumento);
    if (codigo.mid(1, 1) == u"X")
        fpBtn4->hide();
    // Just the caption depends on the first letter of the code; the key runs TraeDatos in both
    // cases.
    SonicClickUltra2->setCaption(codigo.startsWith(u'A') ? QStringLiteral("Reabrir documento")
                                                         : QStringLiteral("Recupera lineas Documento"));
    SonicClickUltra2->show();
    if (columna != ColDocumento || codigo.isEmpty())
        return;
    const auto doc = IntentaPaso(m_app, QStringLiteral("VerDocumento "), [&] { return CargaDocumentoEmitido(m_app, codigo); });
    // Two levels of failure: if the read fails, no window opens, and if it succeeds but finds no
    // document, the window opens without data.
    if (doc)
        MuestraDocumentoEmitido(m_app, doc.valor(), this);
}

// Follows the cursor, whether moved by touch, key or load. Other marks than SI and NO leave the
// picture of fpBtn3 as it was.
void FrmVerDocumentos::CambiaCeldaActual()
{
    const int fila = MshVerDatos->currentRow();
    if (fila < 1)
        return;
    namespace D = ui::FrmDibujosMesas;
    const QString marca = celda(fila, ColMarca);
    if (marca == u"SI")
        fpBtn3->setPicture(D::Menosusado(27));
    else if (marca == u"NO")
        fpBtn3->setPicture(D::Menosusado(28));
    const int pos = int(List1.indexOf(celda(fila, ColFormaPago)));
    if (pos >= 0) {
        CmdFCobro->setCurrentIndex(pos);
        // Needed because setCurrentIndex() does not send activated. FormaPagoElegida thus becomes
        // the document's own payment, and Grabar sends that one unless the user picks another.
        EligeFormaPago(pos);
    }
    fpRepite->show();
}

// Fills CmdFCobro and List1 in step, text in one and code in the other, and chooses the first
// entry. If the read fails, both stay empty.
void FrmVerDocumentos::CargaFormasPago()
{
    CmdFCobro->clear();
    List1.clear();
    const bool cajonAuto = m_app.state<EstadoCajon>().ConCajonAuto;
    const auto formas = IntentaPaso(m_app, QStringLiteral("CargaFormasPago "), [&] { return FormasPagoCorreccion(m_app, cajonAuto); });
    if (!formas)
        return;
    for (const FormaPagoCorreccion &f : formas.valor()) {
        CmdFCobro->addItem(f.Descripcion);
        List1 << f.Codigo;
    }
    if (!List1.isEmpty()) {
        CmdFCobro->setCurrentIndex(0);
        EligeFormaPago(0);
    }
}

void FrmVerDocumentos::CargaListaModificadores()
{
    Combo1->clear();
    const auto lista = IntentaPaso(m_app, QStringLiteral("CargaListaModificadores "), [&] { return ListaModificadoresImpresion(m_app); });
    // If the list cannot be read, the one entry is "Sin Modificador", the exact text that Grabar
    // compares to send no modifier.
    Combo1->addItems(lista ? lista.valor() : QStringList{QStringLiteral("Sin Modificador")});
    Combo1->setCurrentIndex(0);
}

void FrmVerDocumentos::EligeFormaPago(int indice)
{
    if (indice >= 0 && indice < List1.size())
        FormaPagoElegida = List1.at(indice);
}

void FrmVerDocumentos::PideCantidadModificador()
{
    // The count lives in the caption of the key and is taken as typed; Grabar checks it.
    Text1->setCaption(FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Nº modificadores"), QStringLiteral("1"),
                                              QStringLiteral("NONEGATIVOS"))
                          .Valor);
}

// Records the operator picked, without touching the document: the change is made when Grabar runs.
// A text in Label4 makes Grabar's question speak of a delivery operator.
void FrmVerDocumentos::EligeOperador(bool reparto)
{
    auto &venta = m_app.state<EstadoVenta>();
    EligeReparto = reparto;
    if (reparto) {
        Label4->setText(QStringLiteral("Reparto"));
    } else {
        Label4->clear();
        Label4->setProperty("tag", QString());
    }
    // A delivery pick offers the delivery drivers only; the filter does
    // not outlive the picker.
    auto &pedido = m_app.state<EstadoPedidoCliente>();
    pedido.SoloRepartidores = reparto;
    const std::optional<QString> elegido =
        m_app.state<AjustesPantallaVentas>().OperadorGrafico ? MuestraCamareroGrafico(m_app) : MuestraLoginCamarero(m_app);
    pedido.SoloRepartidores = false;
    const QString codigo = elegido.value_or(venta.CodigoOperadorActual).trimmed();
    // A pick that ends without an operator leaves no change pending.
    if (codigo.isEmpty() || codigo == u"-99")
        return;
    const NombreFotoOperador op = DameNombreFotoOperador(m_app, codigo);
    if (op.Foto != u"SINFOTO" && QFile::exists(op.Foto))
        CmdOperador->setPicture(QPixmap(op.Foto));
    OperadorElegido = codigo;
    NombreOperadorElegido = op.Nombre;
    Label3->setText(NombreOperadorElegido);
    // A non-empty property marks the change as pending for Grabar; the text of Label3 alone does
    // not, as ClickRejilla also writes there.
    Label3->setProperty("tag", NombreOperadorElegido);
}

// True when the operator needs no key for C_CORRIGE or when the key asked for is accepted. The key
// window opens just in the second case.
bool FrmVerDocumentos::PermisoCorreccion()
{
    const QString operador = m_app.state<EstadoVenta>().CodigoOperadorActual;
    return !DebePedirClave(m_app, operador, QStringLiteral("C_CORRIGE"))
           || PideClaveOperacion(m_app, operador, QStringLiteral("C_CORRIGE"),
                                 QStringLiteral("Permisos para corregir documentos"));
}

// Saves payment, modifier and, if one is pending, operator in a single correction. Nothing is
// written until the document, the permission and the user's confirmation are all there.
void FrmVerDocumentos::Grabar()
{
    const QString codigo = DocumentoActual();
    if (codigo.isEmpty()) {
        unsetCursor();
        AvisoTemporal(m_app, QStringLiteral("Seleccione un dococumento"));
        return;
    }
    if (!PermisoCorreccion())
        return;
    ModificadorElegido = Combo1->currentText();
    CantidadModificador = Text1->caption();
    // No modifier is sent as "0" with count "0". With a modifier, a count that is not a number or
    // not above zero becomes "1": "0" turns into "1", while "3" stays.
    if (ModificadorElegido == u"Sin Modificador") {
        ModificadorElegido = QStringLiteral("0");
        CantidadModificador = QStringLiteral("0");
    } else {
        bool ok = false;
        const double n = CantidadModificador.trimmed().toDouble(&ok);
        if (!ok || n <= 0)
            CantidadModificador = QStringLiteral("1");
    }
    const bool cambiaOperador = !Label3->property("tag").toString().isEmpty();
    QString pregunta = QStringLiteral("¿ Desea modificar el documento") + QChar(13) + codigo + u'?' + QChar(13)
                       + QStringLiteral(" Forma cobro ") + CmdFCobro->currentText();
    if (cambiaOperador)
        pregunta += QChar(13) + (Label4->text().isEmpty() ? QStringLiteral(" Operador  ") : QStringLiteral(" Operador Reparto "))
                    + NombreOperadorElegido;
    if (!Pregunta(m_app, pregunta))
        return;
    CorreccionDocumento cambio;
    cambio.FormaPago = FormaPagoElegida;
    cambio.CodImpresion = ModificadorElegido;
    cambio.NumImpresion = CantidadModificador;
    // Filled in just when a pick is pending, so that a change of payment does not carry an
    // operator chosen for something else.
    if (cambiaOperador)
        cambio.Operador = OperadorElegido;
    const QString quien = m_app.state<EstadoVenta>().CodigoOperadorActual;
    const auto hecho = IntentaPaso(m_app, QStringLiteral("Grabar correccion "),
                                   [&] { return CorrigeDocumento(m_app, codigo, cambio, quien); });
    // An error and the two refusals below end here with a message and without reloading, so the
    // cursor and the choices stay for another try.
    if (!hecho) {
        Aviso(m_app, QStringLiteral("Error al modificar el documento: ") + hecho.error());
        return;
    }
    if (hecho.valor() == ResultadoCorreccion::Certificada) {
        Aviso(m_app, QStringLiteral("Con facturación certificada solo se puede cambiar la fecha y hora de apertura"));
        return;
    }
    if (hecho.valor() == ResultadoCorreccion::ConCobros) {
        Aviso(m_app, QStringLiteral("El documento ya tiene cobros anotados: su forma de cobro solo puede pasar a crédito. "
                                    "No se ha cambiado nada."));
        return;
    }
    setCursor(Qt::WaitCursor);
    // The reload shows the corrected data and leaves the cursor on the last total row, so the next
    // correction needs a new touch on a line.
    PreparaRejillas();
    CargaDocumentos();
    MshVerDatos->scrollToBottom();
    unsetCursor();
}

void FrmVerDocumentos::CambiaCliente()
{
    const QString codigo = DocumentoActual();
    if (codigo.isEmpty()) {
        Aviso(m_app, QStringLiteral(" Seleccione un documento "));
        return;
    }
    if (!PermisoCorreccion())
        return;
    if (!Pregunta(m_app, QStringLiteral("¿ Desea modificar el cliente del documento") + QChar(13) + codigo + u'?' + QChar(13)
                             + QStringLiteral(" Forma cobro ") + CmdFCobro->currentText()))
        return;
    // The picker chooses the sale's customer; the sale keeps its own.
    const DatosVenta ventaAntes = m_app.state<EstadoVenta>().Datos();
    const EstadoClienteVenta clienteAntes = m_app.state<EstadoClienteVenta>();
    const bool elegido = FrmClientes2::pide(m_app, this).Elegido;
    // The choice is read before Restaura puts the former sale back, since the picker leaves it in
    // that same state.
    const QString cliente = m_app.state<EstadoVenta>().ClienteActual;
    const QString nombre = m_app.state<EstadoClienteVenta>().NombreClienteVenta;
    // Done before looking at the answer, so that the sale is also put back when the picker was
    // left without a choice.
    m_app.state<EstadoVenta>().Restaura(ventaAntes);
    m_app.state<EstadoClienteVenta>() = clienteAntes;
    if (!elegido)
        return;
    if (!Pregunta(m_app, QStringLiteral("¿ Es correcto el cliente  ") + nombre + QStringLiteral(" ? ")))
        return;
    CorreccionDocumento cambio;
    cambio.Cliente = cliente;
    const QString quien = m_app.state<EstadoVenta>().CodigoOperadorActual;
    const auto hecho = IntentaPaso(m_app, QStringLiteral("Cambia cliente "),
                                   [&] { return CorrigeDocumento(m_app, codigo, cambio, quien); });
    // Covers both a failed write and a refusal by CorrigeDocumento. After success the list is not
    // reloaded, because none of its columns shows the customer.
    if (!hecho || hecho.valor() != ResultadoCorreccion::Hecha)
        Aviso(m_app, QStringLiteral("Error al asociar cliente"));
}

// Asks for hour, minutes, day, month and year one by one and writes them together. Rows with
// another mark than NO or NOCONTADO, such as SI, ANULADO or a total row, are left without a
// message.
void FrmVerDocumentos::CambiaFechaHora()
{
    const int fila = MshVerDatos->currentRow();
    const QString marca = fila < 1 ? QString() : celda(fila, ColMarca);
    if (marca != u"NO" && marca != u"NOCONTADO")
        return;
    if (!PermisoCorreccion())
        return;
    const QString codigo = celda(fila, ColDocumento);
    const auto doc = IntentaPaso(m_app, QStringLiteral("Cambia fecha "), [&] { return CargaDocumentoEmitido(m_app, codigo); });
    // Stops if the read fails, if no document has the code or if the document is already closed.
    // The detail added to the message exists in the first case alone.
    if (!doc || !doc.valor() || doc.valor()->cerrado) {
        Aviso(m_app, QStringLiteral("Error al intentar cambio de fechas y horas . ") + (doc ? QString() : doc.error()));
        return;
    }
    const CabeceraVenta &c = doc.valor()->cabecera;
    // Offers the opening time and date; where the document has no valid one, its own time and date
    // stand in.
    const QTime hora = c.HoraInicio.isValid() ? c.HoraInicio : c.Hora;
    const QDate dia = c.DiaInicio.isValid() ? c.DiaInicio : c.Fecha;
    const auto pide = [&](const QString &texto, const QString &ofrecido) {
        const auto r = FrmCambiaCantidad::pide(m_app, this, texto, ofrecido, QStringLiteral("NONEGATIVOSCANCELAR"));
        // Cancelling one question keeps the value offered and goes on to the next. From 14:35,
        // typing 15 for the hour and cancelling the rest sends 15:35 on the same day; cancelling
        // all five sends the values offered.
        return r.Cancelado ? ofrecido : r.Valor;
    };
    const QString h = pide(QStringLiteral("Introduzca la nueva HORA"), hora.toString(QStringLiteral("HH")));
    const QString m = pide(QStringLiteral("Introduzca MINUTOS"), hora.toString(QStringLiteral("mm")));
    const QString dd = pide(QStringLiteral("Introduzca el nuevo DIA"), dia.toString(QStringLiteral("dd")));
    const QString mm = pide(QStringLiteral("Introduzca el nuevo MES"), dia.toString(QStringLiteral("MM")));
    const QString aa = pide(QStringLiteral("Introduzca el nuevo Año"), dia.toString(QStringLiteral("yyyy")));
    // The parts are checked as a whole, after the last question. A wrong time or date ends the
    // change before anything is written.
    const auto nuevaHora = HoraDesdePartes(h, m);
    if (!nuevaHora) {
        AvisoTemporal(m_app, QStringLiteral("El formato hora no es correcto. Se cancela el cambio"));
        return;
    }
    const auto nuevaFecha = FechaDesdePartes(dd, mm, aa);
    if (!nuevaFecha) {
        AvisoTemporal(m_app, QStringLiteral("El formato Fecha no es correcto. Se cancela el cambio"));
        return;
    }
    CorreccionDocumento cambio;
    cambio.HoraInicio = *nuevaHora;
    cambio.DiaInicio = *nuevaFecha;
    const QString quien = m_app.state<EstadoVenta>().CodigoOperadorActual;
    const auto hecho = IntentaPaso(m_app, QStringLiteral("Cambia fecha "),
                                   [&] { return CorrigeDocumento(m_app, codigo, cambio, quien); });
    if (!hecho || hecho.valor() != ResultadoCorreccion::Hecha) {
        Aviso(m_app, QStringLiteral("Error al intentar cambio de fechas y horas . ") + (hecho ? QString() : hecho.error()));
        return;
    }
    AvisoTemporal(m_app, QStringLiteral("Cambio realizado correctamente. La nueva fecha es ")
                             + nuevaFecha->toString(QStringLiteral("dd/MM/yyyy")) + u' ' + nuevaHora->toString(QStringLiteral("HH:mm")));
}

// Switches the document between SI and NO in the model; the database is not touched until Salir.
// Other marks cannot be switched, and on a total row there is no code to work with.
void FrmVerDocumentos::CambiaMarca()
{
    const int fila = MshVerDatos->currentRow();
    if (fila < 1)
        return;
    const QString codigo = celda(fila, ColDocumento);
    const QString marca = celda(fila, ColMarca);
    if (codigo.isEmpty() || (marca != u"SI" && marca != u"NO"))
        return;
    const QString nueva = marca == u"SI" ? QStringLiteral("NO") : QStringLiteral("SI");
    bool primera = true;
    int ultima = fila;
    // Changes each line of the document but flags just the first, so that Salir finds one entry
    // per document. With lines on rows 4 to 6, all three get the new mark, row 4 the flag, and the
    // cursor ends on row 6.
    for (int r = 1; r < MshVerDatos->rowCount(); ++r) {
        if (celda(r, ColDocumento) != codigo)
            continue;
        MshVerDatos->modelo().ponMarca(r, nueva, primera);
        primera = false;
        ultima = r;
    }
    // The cursor ends on the code of the document's last line.
    MshVerDatos->setCurrentCell(ultima, ColDocumento);
    MarcasCambiadas = true;
    // Called directly because moving the cursor to the cell where it already stands sends no
    // signal, and the picture would keep the old mark.
    CambiaCeldaActual();
}

// Asks for the key, if the settings want it, and for confirmation, and then closes the screen with
// the code. It does not annul anything itself.
void FrmVerDocumentos::Anula()
{
    const QString codigo = DocumentoActual();
    if (codigo.isEmpty()) {
        Aviso(m_app, QStringLiteral(" Seleccione un documento "));
        return;
    }
    auto &d = m_app.state<EstadoDialogos>();
    if (m_app.state<AjustesRestricciones>().ClaveAnulaciones) {
        d.TextoMensaje = QStringLiteral("Introduzca la clave para anular documentos");
        QString tecleado;
        {
            FrmAperturaSesion clave(m_app, this);
            clave.OcultaSalir = true;
            m_app.dialogs().show(clave);
            tecleado = clave.Resultado().Respuesta;
        }
        // An empty or wrong key ends the attempt without a message and leaves the screen open.
        if (tecleado.isEmpty() || !EsClaveCorrecta(m_app, QStringLiteral("C_ANULA"), tecleado))
            return;
    }
    if (!Pregunta(m_app, QStringLiteral("¿Desea anular el documento ") + codigo + QStringLiteral(" ?")))
        return;
    // Hands on the short code, unlike Repite and TraeDatos, which give the full one.
    cierra(SalidaVerDocumentos::Anulacion, CodigoCorto(codigo));
}

void FrmVerDocumentos::Repite()
{
    const QString codigo = DocumentoActual();
    cierra(SalidaVerDocumentos::Repeticion, codigo);
}

// Checks whether the document may be brought back and closes with its code. The checks run from
// permission and confirmation to those that need a read, and the first that fails leaves the
// screen open.
void FrmVerDocumentos::TraeDatos()
{
    const QString codigo = DocumentoActual();
    if (codigo.isEmpty()) {
        Aviso(m_app, QStringLiteral(" Seleccione un documento "));
        return;
    }
    const QString operador = m_app.state<EstadoVenta>().CodigoOperadorActual;
    if (DebePedirClave(m_app, operador, QStringLiteral("TRAER_DTS"))
        && !PideClaveOperacion(m_app, operador, QStringLiteral("TRAER_DTS"), QStringLiteral("Permisos para traer datos")))
        return;
    if (!Pregunta(m_app, QStringLiteral("¿Correcto traer datos del doc ") + CodigoCorto(codigo) + u'?'))
        return;
    const auto cobros = IntentaPaso(m_app, QStringLiteral("TraerDatos "), [&] { return TieneCobrosAbiertos(m_app, codigo); });
    // If it cannot be found out whether there are collections, the document is not brought back.
    if (!cobros)
        return;
    // Its collections stay in the records: a document with them is not
    // brought back.
    if (cobros.valor()) {
        Aviso(m_app, QStringLiteral("Este documento tiene cobros, no se puede recuperar"));
        return;
    }
    const auto doc = IntentaPaso(m_app, QStringLiteral("TraerDatos "), [&] { return CargaDocumentoEmitido(m_app, codigo); });
    if (!doc || !doc.valor())
        return;
    if (doc.valor()->tieneLinea0098()) {
        Aviso(m_app, QStringLiteral("El documento contiene albaranes. Puede anular la factura y volver a facturar los albaranes"));
        return;
    }
    // One line with a negative quantity or price is enough to refuse the whole document, and the
    // attempt is logged.
    for (const LineaVenta &l : doc.valor()->lineas) {
        if (l.Cantidad < 0 || l.Numerico < 0) {
            EscribeLog(m_app, QStringLiteral("Intento traer lineas en negativo"));
            Aviso(m_app, QStringLiteral("El documento contiene lineas en negativo, no se puede recuperar"));
            return;
        }
    }
    cierra(SalidaVerDocumentos::TraerDatos, codigo);
}

// Saves the marks changed since the screen opened, if there are any, and closes without a
// document.
void FrmVerDocumentos::Salir()
{
    if (MarcasCambiadas) {
        setCursor(Qt::WaitCursor);
        QList<std::pair<QString, bool>> marcas;
        // Collects the flagged rows, one per document, with the mark they have now: true for SI,
        // false for NO. A document switched twice is still written, with its final mark.
        for (int r = 1; r < MshVerDatos->rowCount(); ++r)
            if (celda(r, ColMarcaCambiada) == u"1")
                marcas.append({celda(r, ColDocumento), celda(r, ColMarca) != u"NO"});
        const auto hecho = IntentaPaso(m_app, QStringLiteral("Graba marcas "), [&] { GrabaMarcasDocumentos(m_app, marcas); });
        unsetCursor();
        // A failed save is reported, but the screen closes all the same.
        if (!hecho)
            Aviso(m_app, QStringLiteral("Error al grabar las marcas: ") + hecho.error());
    }
    cierra(SalidaVerDocumentos::Salir, QString());
}

// Stores the outcome and closes the dialog as accepted. An empty code stores the default result
// whatever salida says; Salir relies on this.
void FrmVerDocumentos::cierra(SalidaVerDocumentos salida, const QString &documento)
{
    m_resultado = documento.isEmpty() ? ResultadoVerDocumentos{}
                                      : ResultadoVerDocumentos{salida, documento};
    accept();
}

void FrmVerDocumentos::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Keeps the fixed-size frame in the middle: in a window 1920 wide, a frame of 1000 starts at
    // 460. In a smaller window the position turns negative and both sides are cut equally.
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
}

} // namespace tpv
