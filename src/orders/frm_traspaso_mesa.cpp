/*
 * Lets the operator choose, line by line, how much of one table's order goes to another, and then
 * asks for the move. The first showing runs Form_Load, which fills the grid through cargaLineas;
 * clicks and Enter both end in eligeFila, which asks the quantity and records the choice. Grid and
 * LineasTraspaso are kept in step: grid row r shows list entry r, while methods that take a `fila`
 * count from 1. Command1_Click hands the list to TraspasoLineasMesaImpresa and closes the window
 * only when that reports Hecho.
 */
#include "orders/frm_traspaso_mesa.h"

#include "core/app.h"
#include "core/formato.h"
#include "core/avisos.h"
#include "core/datos_operador_mesa.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "platform/vb_format.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pulsaciones.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace tpv {

namespace {

// Item data role, on the cell of column 0, that holds whether the row is chosen. The picture
// cannot serve for this, as it may be missing from the store.
constexpr int kFilaTraspasoMarcada = Qt::UserRole + 1;

QString numeroTraspaso(double v) { return fmt::formatNumber(v, QString()); }

} // namespace

// Only builds and connects the widgets. Origen and Destino are still empty here, so whatever
// depends on them waits for Form_Load.
FrmTraspasoMesa::FrmTraspasoMesa(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmTraspasoMesa"));
    setWindowTitle(QStringLiteral("Traspaso de mesas"));
    resize(900, 600);
    auto *layout = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Traspaso de mesas"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    LblNombre = new QLabel(QStringLiteral("De la mesa X a la Y"), this);
    LblNombre->setObjectName(QStringLiteral("LblNombre"));
    ui::AgrandaLetra(*Label1, 16, true);
    layout->addWidget(Label1);
    layout->addWidget(LblNombre);
    auto *centro = new QHBoxLayout;
    Traspaso = ui::CreaRejilla(this, QStringLiteral("Traspaso"), {});
    // Key presses go to the grid while it has the focus, so Enter is caught there by eventFilter
    // and not in the dialog's own key handling.
    Traspaso->installEventFilter(this);
    ui::AgrandaLetra(*Traspaso, 14);
    centro->addWidget(Traspaso, 1);
    cmdArriba = new ui::TouchButton(QString(), this);
    cmdabajo = new ui::TouchButton(QString(), this);
    ui::ColumnaFlechas(*centro, *Traspaso, *cmdArriba, *cmdabajo);
    layout->addLayout(centro, 1);
    auto *botones = new QHBoxLayout;
    Command1 = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    Command2 = new ui::TouchButton(QStringLiteral("Todo"), this);
    Command3 = new ui::TouchButton(QStringLiteral("Cancelar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command3->setObjectName(QStringLiteral("Command3"));
    for (ui::TouchButton *b : {Command1, Command2, Command3, cmdArriba, cmdabajo}) {
        b->setMinimumHeight(60);
        b->setMinimumWidth(90);
    }
    botones->addWidget(Command2);
    botones->addStretch();
    botones->addWidget(Command1);
    botones->addWidget(Command3);
    layout->addLayout(botones);

    ui::ConectaPulsaciones(this, {{Command1, &FrmTraspasoMesa::Command1_Click},
                                  {Command2, &FrmTraspasoMesa::Command2_Click},
                                  {Command3, &FrmTraspasoMesa::Command3_Click}});
    // Qt counts rows from 0, eligeFila from 1.
    connect(Traspaso, &QTableWidget::cellClicked, this, [this](int fila, int) { eligeFila(fila + 1, true); });
    // Keeps the cursor in the description column. The inner setCurrentCell raises this signal
    // again, now with column 2, so the test also ends the recursion; a row of -1 means the grid
    // has no current cell.
    connect(Traspaso, &QTableWidget::currentCellChanged, this, [this](int fila, int columna) {
        if (fila >= 0 && columna != 2)
            Traspaso->setCurrentCell(fila, 2);
    });
}

void FrmTraspasoMesa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The flag keeps a second showing of the same window from reloading the lines and losing the
    // choice made.
    if (!m_cargada) {
        m_cargada = true;
        Form_Load();
    }
}

bool FrmTraspasoMesa::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == Traspaso && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && Traspaso->currentRow() >= 0) {
            // Returning true swallows the key; otherwise it could travel on to the dialog, where
            // Enter presses the default button.
            eligeFila(Traspaso->currentRow() + 1, false);
            return true;
        }
    }
    return QDialog::eventFilter(obj, event);
}

void FrmTraspasoMesa::Form_Load()
{
    // A busy pointer left by the sales screen's steps does not stay over
    // the choice.
    PonPunteroNormal();
    namespace D = ui::FrmDibujosMesas;
    Command1->setPicture(D::ImageList48(45));
    cmdArriba->setPicture(D::ImageList48(24));
    cmdabajo->setPicture(D::ImageList48(25));
    Command3->setPicture(D::ImageList48(46));
    Command2->setPicture(D::NuevosimagenBotones128(2));

    Traspaso->setColumnCount(6);
    Traspaso->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("Descripción"), QStringLiteral("Cant."),
                                         QStringLiteral("PVP"), QStringLiteral("Cant.->")});
    // Widths are divided by 15 to get pixels, in whole numbers: 5000 gives 333 and 500 gives 33.
    // Five are given for six columns because the last one stretches over what remains.
    const int anchos[] = {500, 0, 5000, 900, 900};
    for (int c = 0; c < 5; ++c)
        Traspaso->setColumnWidth(c, anchos[c] / 15);
    Traspaso->setColumnHidden(1, true);
    Traspaso->horizontalHeader()->setStretchLastSection(true);
    LblNombre->setText(QStringLiteral("Traspaso de la ") + DameDescripcionMesa(m_app, Origen) + QStringLiteral(" a la ")
                       + DameDescripcionMesa(m_app, Destino));
    cargaLineas();
}

// Starts the choice afresh from the database: on loading, and again after a move refused because
// the lines had changed. The accept button stays hidden until something is chosen.
void FrmTraspasoMesa::cargaLineas()
{
    Command1->hide();
    EligiendoPlatosMenu = false;
    // Emptied before the read, so a read that fails before its assignment leaves an empty grid and
    // not the previous lines.
    LineasTraspaso.clear();
    IntentaPaso(m_app, QStringLiteral("FrmTraspasoMesa "), [&] { LineasTraspaso = LeeLineasTraspaso(m_app, Origen); });
    Traspaso->setRowCount(int(LineasTraspaso.size()));
    for (int r = 0; r < LineasTraspaso.size(); ++r) {
        const LineaTraspaso &l = LineasTraspaso.at(r);
        // Cells in column order: mark, line number (hidden), description, quantity on the table,
        // price, and quantity to move, which starts at 0.
        ui::LlenaFilaMarcable(*Traspaso, r,
                              {QString(), l.Nlinea, l.Descripcion, numeroTraspaso(l.Cantidad), FormateaDosDecimales(l.Precio),
                               QStringLiteral("0")},
                              40);
    }
    if (!LineasTraspaso.isEmpty())
        Traspaso->setCurrentCell(0, 2);
}

// Reads the mark's own data role and ignores what the cell displays. A row without an item in
// column 0 counts as not chosen.
bool FrmTraspasoMesa::filaMarcada(int fila) const
{
    const QTableWidgetItem *item = Traspaso->item(fila - 1, 0);
    return item && item->data(kFilaTraspasoMarcada).toBool();
}

// Changes only the look and the flag of column 0. The quantity to move, both in the list and in
// column 5, is left to the caller.
void FrmTraspasoMesa::marca(int fila, bool si)
{
    QTableWidgetItem *item = Traspaso->item(fila - 1, 0);
    if (!item)
        return;
    item->setData(kFilaTraspasoMarcada, si);
    const QPixmap dibujo = si ? ui::FrmDibujosMesas::ImageList48(29) : QPixmap();
    item->setData(Qt::DecorationRole, dibujo.isNull() ? QVariant() : QVariant(dibujo));
    // A check mark stands in for a picture the store does not hold.
    item->setText(si && dibujo.isNull() ? QStringLiteral("✔") : QString());
}

// Collects the unbroken run of parts right under a header and stops at the first line of another
// type. With types M, P, P, F, W in rows 1 to 5, row 1 gives 2 and 3, and row 4 gives 5. `fila`
// must be a valid row, as it is not checked here.
QList<int> FrmTraspasoMesa::corrida(int fila) const
{
    QList<int> filas;
    const QString tipo = LineasTraspaso.at(fila - 1).TipoArticulo;
    const QString componente = tipo == u"M" ? QStringLiteral("P") : QStringLiteral("W");
    for (int r = fila + 1; r <= LineasTraspaso.size() && LineasTraspaso.at(r - 1).TipoArticulo == componente; ++r)
        filas << r;
    return filas;
}

// Returns the quantity as text in the grid's number format. The tolerance of 0.000001 absorbs
// rounding in stored quantities. For a line of 3, an answer of 2 is returned, 4 is refused as
// larger than the real quantity, and 0 or a text that is no number is refused as not valid.
std::optional<QString> FrmTraspasoMesa::pideCantidad(const LineaTraspaso &l)
{
    QString cantidad = QStringLiteral("1");
    if (std::abs(l.Cantidad - 1) > 0.000001) {
        m_app.state<EstadoFrmCambiaCantidad>().NoNegativos = true;
        const auto r = FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Seleciona la cantidad a traspasar"),
                                               numeroTraspaso(l.Cantidad), QStringLiteral("NONEGATIVOS"));
        if (r.Cancelado)
            return std::nullopt;
        cantidad = r.Valor.trimmed();
    }
    const auto q = fmt::parseNumber(cantidad);
    if (!q || *q <= 0 || *q > l.Cantidad + 0.000001) {
        // A quantity that is not a positive number is refused as a larger
        // one is: nothing of the line is chosen.
        Aviso(m_app, q && *q > l.Cantidad ? QStringLiteral("La cantidad a traspasar es mayor que la cantidad real del producto")
                                          : QStringLiteral("La cantidad a traspasar no es válida"));
        return std::nullopt;
    }
    return numeroTraspaso(*q);
}

// Toggles one row. A chosen row is released, a header together with its run; a row not yet chosen
// first needs a quantity from pideCantidad, and without one it stays as it was.
void FrmTraspasoMesa::eligeFila(int fila, bool clic)
{
    if (fila < 1 || fila > LineasTraspaso.size())
        return;
    // This reference points into LineasTraspaso, so nothing called before the end of the method
    // may replace or resize the list.
    LineaTraspaso &l = LineasTraspaso[fila - 1];
    const QString tipo = l.TipoArticulo;
    const bool cabecera = tipo == u"M" || tipo == u"F";
    if (filaMarcada(fila)) {
        if (tipo == u"W" || tipo == u"P")
            return;  // released only with their header
        marca(fila, false);
        Traspaso->item(fila - 1, 5)->setText(QStringLiteral("0"));
        l.CantidadTraspaso = QStringLiteral("0");
        if (cabecera) {
            EligiendoPlatosMenu = false;
            for (int r : corrida(fila)) {
                LineasTraspaso[r - 1].CantidadTraspaso = QStringLiteral("0");
                marca(r, false);
            }
        }
    } else if (!cabecera) {
        if (const auto q = pideCantidad(l)) {
            l.CantidadTraspaso = *q;
            Traspaso->item(fila - 1, 5)->setText(*q);
            if (tipo != u"P" || EligiendoPlatosMenu)
                marca(fila, true);
        }
    } else {
        EligiendoPlatosMenu = true;
        const auto q = pideCantidad(l);
        if (!q) {
            EligiendoPlatosMenu = false;
        } else {
            l.CantidadTraspaso = *q;
            Traspaso->item(fila - 1, 5)->setText(*q);
            marca(fila, true);
            // For a menu of 3, moving 2 is partial and moving 3 is not. A menu of 1 is never
            // partial, since pideCantidad answers 1 without asking.
            const bool parcial = fmt::parseNumber(*q).value_or(0) < l.Cantidad - 0.000001;
            // A menu moved in part leaves its dishes unmarked, to be picked one by one;
            // EligiendoPlatosMenu is still set, which lets a dish be marked on its own.
            if (tipo == u"M" && parcial) {
                Aviso(m_app, QStringLiteral("¿Seleecione los platos del menu a traspasar?"));
            } else {
                for (int r : corrida(fila)) {
                    LineaTraspaso &c = LineasTraspaso[r - 1];
                    c.CantidadTraspaso = numeroTraspaso(c.Cantidad);
                    marca(r, true);
                }
            }
        }
    }
    if (clic)
        Command1->setVisible(HayLineasSeleccionadas(LineasTraspaso));
}

// Chooses every line whole, without asking and without looking at its type, and overwrites partial
// quantities chosen before. The text of column 3 can be copied as it stands because cargaLineas
// wrote it with numeroTraspaso, the same format pideCantidad returns.
void FrmTraspasoMesa::Command2_Click()
{
    for (int r = 1; r <= LineasTraspaso.size(); ++r) {
        marca(r, true);
        const QString cantidad = Traspaso->item(r - 1, 3)->text();
        LineasTraspaso[r - 1].CantidadTraspaso = cantidad;
        Traspaso->item(r - 1, 5)->setText(cantidad);
    }
    Command1->show();
}

// Passes on the whole list, chosen or not; what to move of each line is told by its
// CantidadTraspaso.
void FrmTraspasoMesa::Command1_Click()
{
    DatosTraspaso d;
    d.Origen = Origen;
    d.Destino = Destino;
    d.CajaOrigen = CajaOrigen;
    d.EstaImpresoOrigen = EstaImpresoOrigen;
    d.EstaImpresoDestino = EstaImpresoDestino;
    d.CambiarPvpTraspaso = CambiarPvpTraspaso;
    d.TipoDia = TipoDia;
    d.LineasTraspaso = LineasTraspaso;
    const ResultadoTraspaso::Estado r = TraspasoLineasMesaImpresa(m_app, d);
    if (r != ResultadoTraspaso::Hecho) {
        // Nothing moved: the window stays for another choice; lines changed
        // on another till are read again first.
        if (r == ResultadoTraspaso::Cambiada)
            cargaLineas();
        return;
    }
    // Set before accept(), so that code reacting to the dialog's closing signals already reads the
    // right Resultado().
    m_traspasado = true;
    accept();
}

void FrmTraspasoMesa::Command3_Click()
{
    reject();
}

} // namespace tpv
