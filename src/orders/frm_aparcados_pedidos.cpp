/*
 * Lists the pending orders in a full-screen grid, a row per order line, and lets the operator mark
 * orders to close, modify, print, hand to another driver or reschedule. The rows are held twice
 * under the same index, as text in the grid and as records in m_filas: marks are written to the
 * grid, amounts are summed from the records. Reloading drops the marks, so whoever reloads also
 * resets the flags and totals built on them. The keys that hand orders back fill m_resultado and
 * then call accept(). While m_ocupado is set, the half-second timer cannot close the window.
 */
#include "orders/frm_aparcados_pedidos.h"

#include "access/login_camarero.h"
#include "core/app.h"
#include "core/servicios.h"
#include "orders/cobro_cajon_pedidos.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/registro_diario.h"
#include "customers/frm_nuevo_cliente.h"
#include "orders/aparcados_pedidos.h"
#include "orders/frm_mensaje_cliente_seleccionado.h"
#include "platform/vb_format.h"
#include "printing/frm_imprimir.h"
#include "services/conector_pedidos_online.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/catalogo_cobros.h"
#include "state/estado_cajon.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/estado_pedido_cliente.h"
#include "state/peticion_imprimir.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/pantalla_completa.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <tuple>

namespace tpv {

namespace {

// Marks an action of the screen's own under way until the end of the scope.
auto ocupaMientras(bool &ocupado)
{
    // The returned guard has to be kept in a named local: a discarded one would clear the flag at
    // the end of the same statement. It holds the flag by reference and sets it to false on every
    // exit, early returns and exceptions included, whatever its value was before.
    ocupado = true;
    return qScopeGuard([&ocupado] { ocupado = false; });
}

const QColor kAmarilloClaro(255, 255, 192);
// With ActivarParaLlevar on, this colour goes to rows whose Casa is other than "0" and the green
// one to rows with "0"; both are painted over the pale yellow band.
const QColor kAmarilloLlevar(255, 255, 128);
const QColor kVerdeLocal(0, 128, 0);
// This text in the Marca column is the mark itself, and the code that looks for marked rows
// compares with it. The tick in column 0 is only for the eye and is not read back.
const QString kMarcado = QStringLiteral("X");

// The columns whose equal neighbours show as one cell.
constexpr int kColumnasUnidas[] = {ColPedidos::Aparcado, ColPedidos::Total, ColPedidos::NPedido, ColPedidos::Hora,
                                   ColPedidos::Cliente, 14, 15, 16, 17, 18, 19, 20, 21};

} // namespace

// The list, the keys and the payment methods of the screen.
void FrmAparcadosPedidos::conecta()
{
    // This also fires when the keyboard or setCurrentCell() moves the current cell, so it only
    // refreshes panels. Marking hangs on the click below and on Enter.
    connect(Aparcados, &QTableWidget::currentCellChanged, this,
            [this](int fila, int columna, int, int) { cambioFila(fila, columna); });
    // The press has already moved the current cell when the click is reported, so
    // MarcaPedidoSeleccionado can work from currentRow().
    connect(Aparcados, &QTableWidget::cellClicked, this, [this](int fila, int) {
        if (fila >= 0)
            MarcaPedidoSeleccionado();
    });
    // Clearing the combo reports index -1, which leaves an empty payment code instead of a stale
    // one.
    connect(CmdFCobro, &QComboBox::currentIndexChanged, this,
            [this](int i) { FormaPagoCierre = i >= 0 ? CmdFCobro->itemData(i).toString() : QString(); });
    ui::ConectaPulsaciones(this, {{BtnMarcaPreparado, &FrmAparcadosPedidos::MarcaPedidoListo},
                                  {BtnCancelaPedido, &FrmAparcadosPedidos::CancelaPedidoSeleccionado},
                                  {Command1, &FrmAparcadosPedidos::Command1_Click},
                                  {Command2, &FrmAparcadosPedidos::Command2_Click},
                                  {Command3, &FrmAparcadosPedidos::Command3_Click},
                                  {command4, &FrmAparcadosPedidos::command4_Click},
                                  {CmdOperador, &FrmAparcadosPedidos::EligeOperadorConsumo},
                                  {fpBtn1, &FrmAparcadosPedidos::CambiaRepartidor},
                                  {SonicClickUltra1, &FrmAparcadosPedidos::CambiaHora}});
    // rowAt(0) is the row at the top edge of the viewport, or -1 in an empty grid, where the test
    // fails and nothing is scrolled. With row 5 on top, row 3 becomes the top one.
    connect(cmdArriba, &QAbstractButton::clicked, this, [this] {
        if (Aparcados->rowAt(0) - 2 >= 0)
            Aparcados->scrollToItem(Aparcados->item(Aparcados->rowAt(0) - 2, ColPedidos::Aparcado),
                                    QAbstractItemView::PositionAtTop);
    });
    // With 10 rows and row 7 on top, 9 < 10 lets the grid scroll; with row 8 on top, 10 is past
    // the end and the key does nothing. In an empty grid -1 + 2 is not below 0 either.
    connect(cmdabajo, &QAbstractButton::clicked, this, [this] {
        if (Aparcados->rowAt(0) + 2 < Aparcados->rowCount())
            Aparcados->scrollToItem(Aparcados->item(Aparcados->rowAt(0) + 2, ColPedidos::Aparcado),
                                    QAbstractItemView::PositionAtTop);
    });
}

FrmAparcadosPedidos::FrmAparcadosPedidos(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmAparcadosPedidos"));
    setWindowTitle(QStringLiteral("Pedidos"));
    // The list takes the whole display, as the sales screen does.
    ui::LlenaPantalla(*this);
    auto *capa = new QHBoxLayout(this);
    auto *centro = new QVBoxLayout;
    capa->addLayout(centro, 1);
    auto *derecha = new QVBoxLayout;
    capa->addLayout(derecha);

    Aparcados = new QTableWidget(0, ColPedidos::Columnas, this);
    Aparcados->setObjectName(QStringLiteral("Aparcados"));
    Aparcados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Nothing is ever selected in Qt's sense: the code works on the current row and on its own
    // marks, which can cover several orders at once.
    Aparcados->setSelectionMode(QAbstractItemView::NoSelection);
    Aparcados->verticalHeader()->hide();
    Aparcados->horizontalHeader()->setFixedHeight(ui::twips(810));
    // eventFilter() sees the grid's events before the grid does; it needs the focus and the Enter
    // key.
    Aparcados->installEventFilter(this);
    centro->addWidget(Aparcados, 1);

    auto *filtros = new QHBoxLayout;
    const char *const textosFiltro[3] = {"Mostrar TODO", "Solo LLEVAR", "SOLO LOCAL"};
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(QString::fromLatin1(textosFiltro[i]), this);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        filtros->addWidget(Option1[i]);
        // The index is the filter number FiltraPedidos expects: 0 everything, 1 take-away, 2
        // local. clicked is used rather than toggled because setChecked() does not emit it, so
        // FiltraPedidos can check the button itself without being called again.
        connect(Option1[i], &QAbstractButton::clicked, this, [this, i] { FiltraPedidos(i); });
    }
    Option1[0]->setChecked(true);
    filtros->addStretch(1);
    Label6 = new QLabel(QStringLiteral("* No incluidos documentos pagados o albaranes"), this);
    Label6->setObjectName(QStringLiteral("Label6"));
    // Shown by MarcaPedidoSeleccionado while a line is marked, to explain why the total can be
    // lower than the marked lines add up to.
    Label6->hide();
    filtros->addWidget(Label6);
    LblTotal = new QLabel(QStringLiteral("0,00"), this);
    LblTotal->setObjectName(QStringLiteral("LblTotal"));
    ui::AgrandaLetra(*LblTotal, 16, true);
    filtros->addWidget(LblTotal);
    centro->addLayout(filtros);

    // The bottom panel: the customer panel, the online order's keys.
    auto *abajo = new QHBoxLayout;
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setWordWrap(true);
    abajo->addWidget(Label5, 1);
    Frame2 = new QWidget(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto *online = new QHBoxLayout(Frame2);
    // The first element is the address of the member pointer, so the assignment through b fills
    // BtnMarcaPreparado and BtnCancelaPedido themselves.
    for (auto [b, nombre, texto] : {std::tuple{&BtnMarcaPreparado, "BtnMarcaPreparado", "Marca Pedido Listo"},
                                    std::tuple{&BtnCancelaPedido, "BtnCancelaPedido", "Cancelar PEDIDO"}}) {
        *b = ui::TeclaEnFila(*online, Frame2, QString::fromLatin1(nombre), QString::fromUtf8(texto), {130, 60});
    }
    abajo->addWidget(Frame2);
    // Stays hidden until the marks amount to exactly one online order.
    Frame2->hide();
    centro->addLayout(abajo);

    // The right-hand panel.
    const auto boton = [&](QBoxLayout *donde, const char *nombre, const QString &texto) {
        return ui::TeclaEnFila(*donde, this, QString::fromLatin1(nombre), texto, {130, 56});
    };
    Label7 = new QLabel(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    // The clock borrows the total's enlarged font, so LblTotal has to be built and enlarged before
    // this point.
    Label7->setFont(LblTotal->font());
    derecha->addWidget(Label7);
    auto *scroll = new QHBoxLayout;
    cmdArriba = boton(scroll, "cmdArriba", QStringLiteral("▲"));
    cmdabajo = boton(scroll, "cmdabajo", QStringLiteral("▼"));
    derecha->addLayout(scroll);
    derecha->addWidget(new QLabel(QStringLiteral("Seleccione Repartido para ver consumo pendiente"), this));
    CmdOperador = boton(derecha, "CmdOperador", QString());
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    derecha->addWidget(Label3);
    derecha->addWidget(new QLabel(QStringLiteral("Seleccione para cambio de repartidor"), this));
    fpBtn1 = boton(derecha, "fpBtn1", QStringLiteral("Cambia Repartidor"));
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    derecha->addWidget(Label4);
    SonicClickUltra1 = boton(derecha, "SonicClickUltra1", QStringLiteral("Cambia Hora"));
    Command2 = boton(derecha, "Command2", QStringLiteral("Modifica PEDIDO"));
    Command3 = boton(derecha, "Command3", QStringLiteral("Imprime Pedido"));
    command4 = boton(derecha, "command4", QStringLiteral("Vista todos pedidos"));
    derecha->addStretch(1);
    CmdFCobro = new QComboBox(this);
    CmdFCobro->setObjectName(QStringLiteral("CmdFCobro"));
    CmdFCobro->setMinimumHeight(56);
    derecha->addWidget(CmdFCobro);
    Command1 = boton(derecha, "Command1", QStringLiteral("Salir"));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    for (ui::TouchButton *b : {CmdOperador, fpBtn1})
        b->setPicture(ui::FrmDibujosMesas::ImageList128(18));

    // Comes after the widgets, which must exist to be connected, and before the first load, so
    // that making row 0 current below already fills the customer panel through cambioFila.
    conecta();

    Timer3 = new QTimer(this);
    Timer3->setObjectName(QStringLiteral("Timer3"));
    connect(Timer3, &QTimer::timeout, this, &FrmAparcadosPedidos::Timer3_Timer);
    Timer4 = new QTimer(this);
    Timer4->setObjectName(QStringLiteral("Timer4"));
    // With an empty list the window closes itself 300 ms after loading. The delay is needed
    // because a reject() inside the constructor would come before the dialog is run and would have
    // no effect on it.
    Timer4->setSingleShot(true);
    connect(Timer4, &QTimer::timeout, this, &FrmAparcadosPedidos::cierraSinNada);
    // Timer3 first fires half a second after it starts; without this the clock would begin blank.
    Label7->setText(m_app.clock().time().toString(QStringLiteral("HH:mm")));
    // A failure while loading is logged and goes no further, so the constructor completes and the
    // caller still gets a usable object.
    try {
        carga(FiltroListaPedidos::Inicial);
        Timer3->start(500);
        CargaFormasPagoCierre();
        if (Aparcados->rowCount() > 0)
            Aparcados->setCurrentCell(0, ColPedidos::Aparcado);
        if (Aparcados->rowCount() == 0)
            Timer4->start(300);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("FrmAparcadosPedidos ") + TextoErrorRegistro(e));
    }
}

// A cell without an item, or a row outside the grid such as -1, reads as an empty string, so
// callers need no null check of their own.
QString FrmAparcadosPedidos::celda(int fila, int columna) const
{
    const QTableWidgetItem *item = Aparcados->item(fila, columna);
    return item ? item->text() : QString();
}

// If the read throws, neither m_filas nor the grid has been touched and the two still match.
// Anything that replaces m_filas has to redraw the grid too, because rows are looked up in both by
// the same index.
void FrmAparcadosPedidos::carga(FiltroListaPedidos filtro)
{
    m_filas = LeeListaPedidos(m_app, filtro);
    CargaListaPedidos();
}

// Runs on every load and every resize, as the widths are worked out from the viewport. Columns are
// hidden rather than left out: code elsewhere in the class reads cells such as Operador and
// CodigoOnline from them.
void FrmAparcadosPedidos::FormateaRejillaPedidos()
{
    Aparcados->setHorizontalHeaderLabels(CabecerasListaPedidos());
    for (int c = 0; c < ColPedidos::Columnas; ++c) {
        const bool oculta = (c >= ColPedidos::Operador && c <= ColPedidos::Documento)
                            || (c >= ColPedidos::Cancelar && c <= ColPedidos::CodigoOnline) || c >= ColPedidos::Estado;
        Aparcados->setColumnHidden(c, oculta);
    }
    // The unit: what is left of the width, by the 13 columns shown.
    const double unidad = std::max(20.0, (Aparcados->viewport()->width() - 33) / 13.0);
    // The factors below add up to 13, so the shown columns fill the viewport less 33 pixels;
    // raising one means lowering another. A viewport of 1333 gives a unit of 100: Descripcion
    // takes 200, Cantidad 50 and Aparcado 67. Under 293 pixels the unit stays at 20 and the
    // columns no longer fit.
    const auto ancho = [&](int c, double factor) { Aparcados->setColumnWidth(c, int(std::lround(unidad * factor))); };
    ancho(0, 1 / 6.0);
    ancho(ColPedidos::Aparcado, 1 / 1.5);
    ancho(ColPedidos::Descripcion, 2);
    ancho(ColPedidos::Cantidad, 0.5);
    for (int c : {int(ColPedidos::Pvp), int(ColPedidos::Total), int(ColPedidos::Hora), 14, 15, 16, 20})
        ancho(c, 1);
    ancho(ColPedidos::NPedido, 1 / 1.5);
    ancho(ColPedidos::Cliente, 2);
}

void FrmAparcadosPedidos::CargaListaPedidos()
{
    // Hidden while it is filled, so that the grid is not repainted for each item, and shown again
    // once spans and heights are set.
    Aparcados->hide();
    // Spans belong to positions, not to contents: left in place, those of the old list would join
    // unrelated rows of the new one.
    Aparcados->clearSpans();
    // Going through zero rows destroys the old items, and with them the marks.
    Aparcados->setRowCount(0);
    Aparcados->setRowCount(int(m_filas.size()));
    FormateaRejillaPedidos();
    const bool llevar = m_app.state<AjustesPantallaVentas>().ActivarParaLlevar;
    for (int r = 0; r < m_filas.size(); ++r) {
        const FilaListaPedidos &f = m_filas.at(r);
        for (int c = 0; c < ColPedidos::Columnas; ++c) {
            auto *item = new QTableWidgetItem(f.col[size_t(c)]);
            item->setTextAlignment(c == ColPedidos::Descripcion ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            // Column 0 keeps its plain background, so the tick stands out from the bands.
            if (c >= 1 && f.banda)
                item->setBackground(kAmarilloClaro);
            // Painted after the band so that it wins in columns 1 to Casa; the columns beyond Casa
            // keep the band colour.
            if (llevar && c >= 1 && c <= ColPedidos::Casa)
                item->setBackground(f.col[ColPedidos::Casa] != u"0" ? kAmarilloLlevar : kVerdeLocal);
            Aparcados->setItem(r, c, item);
        }
    }
    // Equal neighbours of one order show as one cell.
    for (int c : kColumnasUnidas) {
        // desde is the first row of the current run, and r goes one past the last row so that the
        // final run is closed too. With orders 7, 7, 7, 9 the run ends at r = 3 and rows 0 to 2
        // become one cell; at r = 4 the lone row 3 gets no span. With an empty list the loop body
        // is not entered.
        int desde = 0;
        for (int r = 1; r <= m_filas.size(); ++r) {
            // The bounds test must stay first, since at() may not be asked for the row past the
            // end. Comparing Aparcado as well keeps two neighbouring orders with the same total or
            // hour apart.
            const bool sigue = r < m_filas.size() && m_filas.at(r).col[size_t(c)] == m_filas.at(desde).col[size_t(c)]
                               && m_filas.at(r).col[ColPedidos::Aparcado] == m_filas.at(desde).col[ColPedidos::Aparcado];
            if (sigue)
                continue;
            if (r - desde > 1)
                Aparcados->setSpan(desde, c, r - desde, 1);
            desde = r;
        }
    }
    // Row heights depend on how the text wraps, so this comes after the column widths and the
    // spans.
    Aparcados->resizeRowsToContents();
    Aparcados->show();
}

// Works on the grid directly, so no resize event may be delivered before the constructor has
// created it.
void FrmAparcadosPedidos::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FormateaRejillaPedidos();
}

// Choosing the filter already in force keeps the rows and their marks. filtro indexes Option1 and
// must be 0, 1 or 2.
void FrmAparcadosPedidos::FiltraPedidos(int filtro)
{
    Option1[filtro]->setChecked(true);
    if (filtro == FiltroPedidos)
        return;
    FiltroPedidos = filtro;
    IntentaPaso(m_app, QStringLiteral("FiltraPedidos "), [&] {
        carga(filtro == 1 ? FiltroListaPedidos::Llevar : filtro == 2 ? FiltroListaPedidos::Local : FiltroListaPedidos::Todo);
    });
    // The reloaded rows carry no marks, so the flag, the kind of order being marked and the total
    // go back to nothing marked. botonCierre() comes last because it reads AlgoMarcado.
    AlgoMarcado = false;
    ModoSeleccion = 0;
    m_totalMarcado = 0;
    LblTotal->setText(FormateaDosDecimales(Centimos(0)));
    Label6->hide();
    botonCierre();
}

// Builds one line from the current row: for online code A1 and state READY it reads "Referencia
// A1", the customer text and "READY". Without an online code the reference part is left out. With
// no current row the panel is emptied.
void FrmAparcadosPedidos::MuestraDatosPedido()
{
    const int r = Aparcados->currentRow();
    if (r < 0) {
        Label5->clear();
        return;
    }
    // The customer is looked up by the Clientes column, which is not the Cliente column given a
    // width in the grid.
    const QString cliente = DameTextoCliente(m_app, celda(r, ColPedidos::Clientes));
    const QString codigo = celda(r, ColPedidos::CodigoOnline);
    QString texto;
    if (!codigo.isEmpty())
        texto = QStringLiteral("Referencia ") + codigo + u' ';
    Label5->setText(texto + cliente + u' ' + celda(r, ColPedidos::Estado));
}

void FrmAparcadosPedidos::cambioFila(int fila, int columna)
{
    if (m_cambiandoCelda)
        return;
    // The current cell is kept in the Aparcado column. Moving it emits the same signal again from
    // inside this call; m_cambiandoCelda makes that nested call return at once, and this one goes
    // on to refresh the panel a single time.
    if (fila >= 0 && columna != ColPedidos::Aparcado) {
        m_cambiandoCelda = true;
        Aparcados->setCurrentCell(fila, ColPedidos::Aparcado);
        m_cambiandoCelda = false;
    }
    if (fila < 0)
        return;
    MuestraDatosPedido();
    // Both keys sit inside Frame2, so showing them here has a visible effect only while that frame
    // is shown. For other orders they are left as they were.
    if (!celda(fila, ColPedidos::CodigoOnline).isEmpty()) {
        const bool listo = celda(fila, ColPedidos::Estado).toUpper() == u"READY";
        BtnCancelaPedido->setVisible(!listo);
        BtnMarcaPreparado->setVisible(!listo);
    }
}

// The one place where a mark is written, so that the X the code reads and the tick the operator
// sees cannot differ.
void FrmAparcadosPedidos::marca(int fila, bool marcada)
{
    if (QTableWidgetItem *item = Aparcados->item(fila, ColPedidos::Marca))
        item->setText(marcada ? kMarcado : QString());
    if (QTableWidgetItem *tick = Aparcados->item(fila, 0))
        tick->setText(marcada ? QStringLiteral("✔") : QString());
}

// Follows AlgoMarcado, the same flag Command1_Click tests to choose between closing orders and
// leaving, so it has to be called after the flag is set.
void FrmAparcadosPedidos::botonCierre()
{
    Command1->setCaption(AlgoMarcado ? QStringLiteral("Cerrar Doc") : QStringLiteral("Salir"));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList128(AlgoMarcado ? 12 : 1));
}

// Toggles all the lines of the current row's order, then works out the counts, the total and the
// visible keys afresh from the marks instead of adjusting the previous figures.
void FrmAparcadosPedidos::MarcaPedidoSeleccionado()
{
    const int fila = Aparcados->currentRow();
    if (fila < 0)
        return;
    // A failure in the step, here the customer lookup, is logged and the marking still goes ahead.
    const auto paso = [&](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &e) {
            EscribeLog(m_app, QStringLiteral("fallo aceptar pedido"));
            EscribeLog(m_app, TextoErrorRegistro(e));
        }
    };
    paso([&] { MuestraDatosPedido(); });
    const int tocado = celda(fila, ColPedidos::Aparcado).toInt();
    const bool esOnline = !celda(fila, ColPedidos::CodigoOnline).trimmed().isEmpty();
    // ModoSeleccion is 0 while nothing is decided, 1 when only online orders may be marked and 2
    // when only the others may. The first order marked decides it, and a touch on the other kind
    // is refused before any mark changes.
    if (ModoSeleccion == 1 && !esOnline) {
        Aviso(m_app, QStringLiteral("Solo puede seleccionar pedidos online"));
        return;
    }
    if (ModoSeleccion == 2 && esOnline) {
        Aviso(m_app, QStringLiteral("No puede seleccionar pedidos online"));
        return;
    }
    if (ModoSeleccion == 0)
        ModoSeleccion = esOnline ? 1 : 2;
    int lineas = 0, pedidos = 0;
    Centimos total = 0;
    QString anterior;
    // A row is toggled before it is counted, so one pass gives the new state. If order 7 has two
    // unpaid lines with prices of 300 and 450 cents and order 9 one paid line, all marked, the
    // result is 3 lines, 2 orders and 750 cents.
    for (int r = 0; r < Aparcados->rowCount(); ++r) {
        if (celda(r, ColPedidos::Aparcado).toInt() == tocado)
            marca(r, celda(r, ColPedidos::Marca) != kMarcado);
        if (celda(r, ColPedidos::Marca) != kMarcado)
            continue;
        ++lineas;
        // Paid lines and those whose Documento begins with A count as marked but add nothing to
        // the total.
        if (celda(r, ColPedidos::Pagado).toUpper() != u"SI" && !celda(r, ColPedidos::Documento).startsWith(u'A'))
            total += m_filas.value(r).precio;
        // Orders are counted by changes of number between marked rows, which relies on the lines
        // of an order being next to each other.
        if (lineas == 1 || celda(r, ColPedidos::Aparcado) != anterior)
            ++pedidos;
        anterior = celda(r, ColPedidos::Aparcado);
    }
    Label6->setVisible(lineas > 0);
    // With the last mark gone, the next touch may begin with either kind of order.
    if (lineas == 0)
        ModoSeleccion = 0;
    // The usual keys come back first; the case of a single online order then takes away those that
    // do not apply to it.
    Command2->show();
    Command3->show();
    SonicClickUltra1->show();
    if (pedidos == 1 && ModoSeleccion == 1) {
        Frame2->show();
        Command2->hide();
        SonicClickUltra1->hide();
        Command3->show();
        const QString estado = celda(fila, ColPedidos::Estado);
        if (estado == u"PREPARATION")
            BtnCancelaPedido->show();
        else if (estado == u"CANCELLED_BY_SP" || estado == u"CANCELLED_BY_TEAM")
            BtnCancelaPedido->hide();
    } else if (pedidos != 1) {
        // With none or several orders marked the online keys go, because they act on one order,
        // that of the current row.
        Frame2->hide();
    }
    // The number is kept beside its text: Command1_Click tests the number and sends the text to
    // the payment machine.
    m_totalMarcado = total;
    LblTotal->setText(FormateaCentimos(total));
    AlgoMarcado = lineas >= 1;
    botonCierre();
}

// Marks an order from code along the same path as a touch. Unless `ademas` is set, earlier marks
// are removed first and the kind of order is open again.
void FrmAparcadosPedidos::SeleccionaPedido(int aparcado, bool ademas)
{
    if (!ademas) {
        for (int r = 0; r < Aparcados->rowCount(); ++r)
            marca(r, false);
        ModoSeleccion = 0;
    }
    for (int r = 0; r < Aparcados->rowCount(); ++r) {
        if (celda(r, ColPedidos::Aparcado).toInt() != aparcado)
            continue;
        // MarcaPedidoSeleccionado works on the current row, so the row is made current first. As
        // that method toggles, it is called only when the order is not yet marked, and once is
        // enough for all its lines.
        Aparcados->setCurrentCell(r, ColPedidos::Aparcado);
        if (celda(r, ColPedidos::Marca) != kMarcado)
            MarcaPedidoSeleccionado();
        return;
    }
}

// Returns the chosen operator's code, which can be empty or "-99" when nobody was chosen; callers
// have to test both. The key also takes the operator's photo, or the stock picture when there is
// no photo file.
QString FrmAparcadosPedidos::eligeOperador(ui::TouchButton *boton)
{
    auto &pedido = m_app.state<EstadoPedidoCliente>();
    // Has to be set before the picker opens and lifted after it, since it is shared application
    // state.
    pedido.SoloRepartidores = true;
    QString foto = QStringLiteral("SINFOTO");
    const bool grafico = m_app.state<AjustesPantallaVentas>().OperadorGrafico;
    const std::optional<QString> elegido = grafico ? MuestraCamareroGrafico(m_app) : MuestraLoginCamarero(m_app);
    // Pickers are decided: the drivers-only filter does not outlive them.
    pedido.SoloRepartidores = false;
    // Leaving the picture grid keeps the current operator; an
    // identification given up names nobody ("-99").
    const QString codigo =
        elegido.value_or(grafico ? m_app.state<EstadoVenta>().CodigoOperadorActual : QStringLiteral("-99")).trimmed();
    if (!codigo.isEmpty() && codigo != u"-99")
        foto = DameNombreFotoOperador(m_app, codigo).Foto;
    boton->setPicture(foto != u"SINFOTO" && QFileInfo(foto).isFile() ? QPixmap(foto)
                                                                     : ui::FrmDibujosMesas::ImageList128(18));
    return codigo;
}

void FrmAparcadosPedidos::EligeOperadorConsumo()
{
    // Keeps Timer3 from closing the window underneath the open picker.
    m_ocupado = true;
    const QString codigo = eligeOperador(CmdOperador);
    m_ocupado = false;
    OperadorConsumo = codigo;
    // Nobody chosen means no lookup, and the label falls back to three dots.
    const QString nombre = codigo.isEmpty() || codigo == u"-99" ? QString() : DameNombreFotoOperador(m_app, codigo).Nombre;
    Label3->setText(nombre.isEmpty() ? QStringLiteral("...") : nombre);
    MarcaPedidosOperador(OperadorConsumo);
}

// Replaces the marks instead of adding to them: rows of other operators are unmarked in the same
// pass, and an empty code unmarks everything.
void FrmAparcadosPedidos::MarcaPedidosOperador(const QString &operador)
{
    int lineas = 0;
    Centimos total = 0;
    for (int r = 0; r < Aparcados->rowCount(); ++r) {
        const bool suya = !operador.isEmpty() && celda(r, ColPedidos::Operador) == operador;
        marca(r, suya);
        if (!suya)
            continue;
        total += m_filas.value(r).precio;
        ++lineas;
    }
    m_totalMarcado = total;
    AlgoMarcado = lineas >= 1;
    LblTotal->setText(FormateaCentimos(total));
}

// Gives the order numbers in grid order, each once for adjacent lines: marked rows of 7, 7 and 9
// give "7,9". The result is empty when nothing marked is still parked.
QString FrmAparcadosPedidos::DameListaPedidosMarcados() const
{
    QStringList lista;
    int anterior = 0;
    for (int r = 0; r < Aparcados->rowCount(); ++r) {
        if (celda(r, ColPedidos::Marca) != kMarcado)
            continue;
        const int n = celda(r, ColPedidos::Aparcado).toInt();
        if (n == anterior)
            continue;
        bool existe = false;
        // An order may have gone since the list was read. existe starts as false, so an order
        // whose check does not complete is left out rather than closed unseen.
        IntentaPaso(m_app, QStringLiteral("ExisteAparcadoPedido "), [&] { existe = ExisteAparcadoPedido(m_app, n); });
        if (!existe)
            continue;
        lista << QString::number(n);
        anterior = n;
    }
    return lista.join(u',');
}

// Changes grid and records together: MarcaPedidosOperador matches operators against the grid,
// while the listing of all orders is made from m_filas. The items can be used without a null check
// because CargaListaPedidos creates one for every cell.
void FrmAparcadosPedidos::CambiaOperadorEnRejilla(int aparcado, const QString &operador)
{
    const QString nombre = DameNombreFotoOperador(m_app, operador).Nombre;
    for (int r = 0; r < Aparcados->rowCount(); ++r) {
        if (celda(r, ColPedidos::Aparcado).toInt() != aparcado)
            continue;
        Aparcados->item(r, ColPedidos::Operador)->setText(operador);
        Aparcados->item(r, ColPedidos::Referencia)->setText(nombre);
        m_filas[r].col[ColPedidos::Operador] = operador;
        m_filas[r].col[ColPedidos::Referencia] = nombre;
    }
}

void FrmAparcadosPedidos::CargaFormasPagoCierre()
{
    CmdFCobro->clear();
    // The list holds the methods from index 1; index 0 is no method.
    const auto &formas = m_app.state<CatalogoCobros>().ListaFormasPago;
    for (qsizetype i = 1; i < formas.size(); ++i) {
        const FormaPagoLista &f = formas.at(i);
        // The description is what is shown and the code travels as item data, from where
        // FormaPagoCierre is taken.
        if (!f.Oculta && f.Codigo != u"ZAP")
            CmdFCobro->addItem(f.Descripcion, f.Codigo);
    }
    if (CmdFCobro->count() > 0)
        CmdFCobro->setCurrentIndex(0);
    // Set by hand as well, because adding the first item already makes it current and
    // setCurrentIndex(0) then reports no change.
    FormaPagoCierre = CmdFCobro->count() > 0 ? CmdFCobro->itemData(0).toString() : QString();
}

// The result is emptied before closing, so the caller finds no order to act on.
void FrmAparcadosPedidos::cierraSinNada()
{
    m_resultado = {};
    reject();
}

void FrmAparcadosPedidos::Command1_Click()
{
    EscribeLog(m_app, QStringLiteral("Command1_Click Reparto"));
    // With nothing marked the question is skipped. Answering no also leaves the window, without
    // closing any order.
    if (!AlgoMarcado || !Pregunta(m_app, QStringLiteral("¿Desea cerrar los pedidos seleccionados ?"))) {
        cierraSinNada();
        return;
    }
    // The keys stay disabled for the whole collection, so a press during the wait cannot start a
    // second action. They are enabled again after the catch, on success and failure alike.
    const QList<QWidget *> acciones = {Command1, CmdOperador, fpBtn1, Command3, Command2, command4};
    for (QWidget *w : acciones)
        w->setEnabled(false);
    QString lista;
    bool cobrado = true;
    try {
        lista = DameListaPedidosMarcados();
        const auto &cajon = m_app.state<EstadoCajon>();
        if (cajon.ConCajonAuto) {
            EscribeLog(m_app, QStringLiteral("Iniciamos "));
            const QString total = LblTotal->text();
            // Only a positive total paid by "CON" with the automatic drawer goes to the machine.
            // In the other cases cobrado stays true and the orders are returned for closing with
            // no collection here.
            if (m_totalMarcado > 0 && FormaPagoCierre == u"CON") {
                m_ocupado = true;
                // A reference into shared state, so the tests after the payment see whatever was
                // written there while it ran.
                auto &estado = m_app.state<EstadoCajon>().EstadoCobroPedidos;
                estado = QStringLiteral("Tratando");
                EscribeLog(m_app, QStringLiteral("tratando "));
                const QString descripcion =
                    QStringLiteral("Cobro pedidos  (") + m_app.state<EstadoPantallaVentas>().NombreEquipo + u')';
                EscribeLog(m_app, QStringLiteral("CrearFicheroPagoPedidosCashDro ") + total + u' ' + descripcion);
                // The payment waits for the machine's answer within its
                // time limit and leaves paid, refused or unknown. The log
                // marks the end of the sending and the start of the wait,
                // also for a payment that could not be sent.
                bool salido = false;
                // Handed to the payment and also called once it returns; salido lets only the
                // first of those calls write to the log.
                const auto salimos = [&] {
                    if (salido)
                        return;
                    salido = true;
                    EscribeLog(m_app, QStringLiteral("salimos "));
                    EscribeLog(m_app, QStringLiteral("esperar respuesta "));
                };
                const bool enviado = Servicio<CobroCajonPedidos>(m_app).CobraPedidos(m_app, total, descripcion, salimos);
                salimos();
                EscribeLog(m_app, QStringLiteral("tratado ") + estado);
                // The starting value still being there means no outcome was recorded: a payment
                // that was sent becomes unknown, and one that was not sent counts as refused.
                if (estado == u"Tratando")
                    estado = enviado ? QStringLiteral("DESCONOCIDO") : QStringLiteral("NO");
                m_ocupado = false;
                if (estado == u"DESCONOCIDO") {
                    // Kept pending and told by the payment: the orders stay
                    // parked until the operator settles it.
                    cobrado = false;
                } else if (estado != u"SI") {
                    cobrado = false;
                    m_app.state<EstadoFrmMensaje>().EsImportante = true;
                    Aviso(m_app, QStringLiteral("Se cancelo el cobro de los doc. seleccionados"));
                }
            }
        }
    } catch (const std::exception &e) {
        // An exception skips the line that clears the flag, so it is cleared here too. A
        // collection that failed halfway must not close the orders, hence cobrado.
        m_ocupado = false;
        cobrado = false;
        EscribeLog(m_app, QStringLiteral("Command1_Click Reparto ") + TextoErrorRegistro(e));
    }
    for (QWidget *w : acciones)
        w->setEnabled(true);
    // The dialog is accepted even when the collection failed, so the caller has to look at the
    // result and not just at the dialog's return code.
    m_resultado = cobrado ? ResultadoPedidos{ResultadoPedidos::Accion::Cerrar, lista, FormaPagoCierre} : ResultadoPedidos{};
    accept();
}

// Scans from the top. Modify, print and change of hour act on this one order even when several are
// marked; -1 means nothing is marked.
int FrmAparcadosPedidos::primeraMarcada() const
{
    for (int r = 0; r < Aparcados->rowCount(); ++r)
        if (celda(r, ColPedidos::Marca) == kMarcado)
            return r;
    return -1;
}

void FrmAparcadosPedidos::Command2_Click()
{
    auto &d = m_app.state<EstadoDialogos>();
    const int actual = Aparcados->currentRow();
    // Online orders are turned away before any question is asked.
    if (actual >= 0 && !celda(actual, ColPedidos::CodigoOnline).trimmed().isEmpty()) {
        d.TipoMensaje = 1;
        AvisoTemporal(m_app, QStringLiteral("Pedido online, no puedo modificarlo"));
        return;
    }
    devuelvePedidoMarcado(QStringLiteral("Seleccione una pedido para poder modificarlo"), QStringLiteral("modificar"),
                          ResultadoPedidos::Accion::Modificar);
}

void FrmAparcadosPedidos::Command3_Click()
{
    // No online check here: an order from the online service can be printed, and
    // MarcaPedidoSeleccionado keeps this key visible for it.
    devuelvePedidoMarcado(QStringLiteral("Seleccione un pedido para poder imprimirlo"), QStringLiteral("imprimir"),
                          ResultadoPedidos::Accion::Imprimir);
}

// The first marked order goes back to the caller for `orden` once the
// operator confirms `accion` on it; with none marked, `sinMarca` is told.
void FrmAparcadosPedidos::devuelvePedidoMarcado(const QString &sinMarca, const QString &accion,
                                                ResultadoPedidos::Accion orden)
{
    auto &d = m_app.state<EstadoDialogos>();
    const int fila = primeraMarcada();
    if (fila < 0) {
        d.TipoMensaje = 1;
        AvisoTemporal(m_app, sinMarca);
        return;
    }
    const QString n = celda(fila, ColPedidos::Aparcado);
    // The question runs with the flag set so that the timer does not close the window while the
    // operator decides.
    m_ocupado = true;
    const bool si = Pregunta(m_app, QStringLiteral("¿ Quiere ") + accion + QStringLiteral(" el pedido ") + n + QStringLiteral(" ?"));
    m_ocupado = false;
    if (!si)
        return;
    // Here the second field is a single order number and the payment method is empty; closing
    // fills it with a comma-separated list and a method.
    m_resultado = {orden, n, {}};
    accept();
}

void FrmAparcadosPedidos::command4_Click()
{
    try {
        auto &peticion = m_app.state<PeticionImprimir>();
        // Lists all loaded rows, marked or not, with one blank line before and two after. The
        // request is shared state and must be complete before the preview window is built.
        peticion.LineasListado = QStringList{QString()} + ListadoPedidos(m_app, m_filas) + QStringList{QString(), QString()};
        peticion.EnvioGridPedidos = true;
        m_ocupado = true;
        FrmImprimir vista(m_app, this);
        m_app.dialogs().show(vista);
        m_ocupado = false;
    } catch (const std::exception &e) {
        m_ocupado = false;
        m_app.state<EstadoDialogos>().TipoMensaje = 1;
        AvisoTemporal(m_app, TextoError(e) + QStringLiteral(" fallo al imprimir por pantalla"));
    }
}

void FrmAparcadosPedidos::CambiaRepartidor()
{
    const auto libre = ocupaMientras(m_ocupado);
    if (!Pregunta(m_app, QStringLiteral("¿Desea cambiar el repartidor del pedido seleccionado?")))
        return;
    // Leaving the picker without a choice changes nothing.
    const QString antes = m_app.state<EstadoVenta>().CodigoOperadorActual;
    // In picture mode eligeOperador falls back to the current operator when the picker is left.
    // Emptying it for the duration makes leaving return an empty code, which the test below takes
    // as no choice; otherwise the orders would pass to whoever is logged in.
    m_app.state<EstadoVenta>().PonCodigoOperadorActual({});
    const QString codigo = eligeOperador(fpBtn1);
    m_app.state<EstadoVenta>().PonCodigoOperadorActual(antes);
    if (codigo.isEmpty() || codigo == u"-99")
        return;
    RepartidorNuevo = codigo;
    Label4->setText(DameNombreFotoOperador(m_app, codigo).Nombre);
    // One write per order: marked rows of 7, 7 and 9 cause two. The number is remembered before
    // writing, so an order that fails is not tried again on its next line.
    int ultimo = 0;
    for (int r = 0; r < Aparcados->rowCount(); ++r) {
        const int n = celda(r, ColPedidos::Aparcado).toInt();
        if (celda(r, ColPedidos::Marca) != kMarcado || n == ultimo)
            continue;
        ultimo = n;
        // The grid follows only when the step reports success, so it does not show a driver that
        // was not saved.
        if (IntentaPaso(m_app, QStringLiteral("ModificaPedidoPedido "), [&] { ModificaPedidoPedido(m_app, codigo, n); }))
            CambiaOperadorEnRejilla(n, codigo);
    }
}

void FrmAparcadosPedidos::CambiaHora()
{
    auto &d = m_app.state<EstadoDialogos>();
    const int fila = primeraMarcada();
    if (fila < 0) {
        d.TipoMensaje = 1;
        AvisoTemporal(m_app, QStringLiteral("Seleccione una pedido para poder modificarlo"));
        return;
    }
    const int aparcado = celda(fila, ColPedidos::Aparcado).toInt();
    const auto libre = ocupaMientras(m_ocupado);
    if (!Pregunta(m_app, QStringLiteral("¿ Quiere modificar la hora de envio del pedido ") + QString::number(aparcado)
                             + QStringLiteral(" ?")))
        return;
    QString actual;
    const QString numero = celda(fila, ColPedidos::NPedido);
    // The hour stands in brackets after the order number: "12 (13:30)" gives "13:30". Without
    // brackets, or with nothing in them, the current time is offered instead.
    if (const qsizetype p = numero.indexOf(u'('); p >= 0)
        actual = numero.mid(p + 1).remove(u')').trimmed();
    if (actual.isEmpty())
        actual = m_app.clock().time().toString(QStringLiteral("HH:mm"));
    const QString hora = PideHoraPedido(m_app, actual);
    m_app.state<EstadoVenta>().PonHoraPreparacionPedido(hora);
    // Marks are removed before the save and the reload, so that even if the old rows stay on
    // screen they agree with the reset flags below.
    for (int r = 0; r < Aparcados->rowCount(); ++r)
        marca(r, false);
    IntentaPaso(m_app, QStringLiteral("GrabaHoraPedido "), [&] { GrabaHoraPedido(m_app, hora, aparcado); });
    // Reloaded after the save so that the list is read with the new hour.
    IntentaPaso(m_app, QStringLiteral("CambiaHora "), [&] { carga(FiltroListaPedidos::Completa); });
    AlgoMarcado = false;
    ModoSeleccion = 0;
    m_totalMarcado = 0;
    botonCierre();
}

// Refreshes the clock every half second and then decides whether to close. It closes only when
// VisibleAvisos is set, no action is under way and, if the window is visible, no other modal
// window is on top of it.
void FrmAparcadosPedidos::Timer3_Timer()
{
    Label7->setText(m_app.clock().time().toString(QStringLiteral("HH:mm")));
    // A question, picker or collection of the screen's own is never cut short.
    if (!m_app.state<EstadoPantallaVentas>().VisibleAvisos || m_ocupado
        || (isVisible() && QApplication::activeModalWidget() != this))
        return;
    cierraSinNada();
}

// Any key that the focused widget leaves unused closes the window with nothing chosen. Escape goes
// to QDialog, which rejects the dialog itself.
void FrmAparcadosPedidos::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        QDialog::keyPressEvent(event);
        return;
    }
    cierraSinNada();
}

bool FrmAparcadosPedidos::eventFilter(QObject *objeto, QEvent *evento)
{
    // The customer panel follows the grid as it takes the focus.
    if (objeto == Aparcados && evento->type() == QEvent::FocusIn)
        MuestraDatosPedido();
    if (objeto == Aparcados && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            MarcaPedidoSeleccionado();
            // Enter must stop here: the grid does not consume it, so it would go on to
            // keyPressEvent() and close the window just after marking the order.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmAparcadosPedidos::MarcaPedidoListo()
{
    const int fila = Aparcados->currentRow();
    if (fila < 0)
        return;
    const QString id = celda(fila, ColPedidos::CodigoOnline).trimmed();
    const auto libre = ocupaMientras(m_ocupado);
    if (!Pregunta(m_app, QStringLiteral("¿ Marcar el pedido numero ") + celda(fila, ColPedidos::NPedido).trimmed()
                             + QStringLiteral(" como preparado ?")))
        return;
    // Hidden before sending, so the request cannot be repeated while it is under way. cambioFila
    // shows it again when an online order that is not READY becomes current.
    BtnMarcaPreparado->hide();
    const QString log = m_app.folder().file(QStringLiteral("Log_pedidos.dat"));
    int respuesta = -1;
    try {
        respuesta = EnviaEstadoPedidoOnline(m_app, id, 3, QString(), {});
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("No se ha podido avisar al conector de pedidos. ") + TextoError(e));
        return;
    }
    if (respuesta == 0) {
        // Written to the grid and to the record alike, so the panel, the listing and the test for
        // READY in cambioFila agree. The other answers leave the state as it was.
        Aparcados->item(fila, ColPedidos::Estado)->setText(QStringLiteral("READY"));
        m_filas[fila].col[ColPedidos::Estado] = QStringLiteral("READY");
        MuestraDatosPedido();
        EscribeLogFichero(m_app, log, QStringLiteral("Preparando pedido online n") + id);
    } else if (respuesta == 1) {
        EscribeLogFichero(m_app, log, QStringLiteral("No acepta la preparacion del pedido online n") + id);
    } else if (respuesta == 2) {
        EscribeLogFichero(m_app, log, QStringLiteral("El pedido esta tardando mucho en validarse, intentelo mas tarde "
                                                     "o cancele el pedido"));
    } else if (respuesta == kPedidoSinEnvio) {
        Aviso(m_app, QString::fromUtf8(kTextoPedidoSinEnvio));
    }
}

void FrmAparcadosPedidos::CancelaPedidoSeleccionado()
{
    auto &d = m_app.state<EstadoDialogos>();
    const int fila = Aparcados->currentRow();
    if (fila < 0)
        return;
    const QString id = celda(fila, ColPedidos::CodigoOnline).trimmed();
    const auto libre = ocupaMientras(m_ocupado);
    if (!Pregunta(m_app, QStringLiteral("¿ Cancelar pedido numero ") + celda(fila, ColPedidos::NPedido).trimmed()
                             + QStringLiteral(" ?")))
        return;
    QString motivo;
    // Ends with a reason that is not blank or with the whole cancellation dropped. Typing only
    // spaces brings a notice and the question again; leaving the input gives no value, which
    // counts as giving up.
    for (;;) {
        const std::optional<QString> tecleado = FrmNuevoCliente::pide(m_app, this, QStringLiteral("Motivo de la cancelación"));
        motivo = tecleado.value_or(QString());
        if (!motivo.trimmed().isEmpty())
            break;
        if (!tecleado) {
            d.TextoMensaje = QStringLiteral("Se anula la cancelación");
            frmmensajetiemposhow(m_app);
            return;
        }
        Aviso(m_app, QStringLiteral("No puede dejar en blanco el motivo de cancelación"));
    }
    BtnCancelaPedido->hide();
    // Starts at a value that none of the answers below uses for success, so the order is treated
    // as cancelled only on a real 0.
    int respuesta = -1;
    try {
        respuesta = EnviaEstadoPedidoOnline(m_app, id, 4, motivo.trimmed(), {});
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("No se ha podido avisar al conector de pedidos. ") + TextoError(e));
        return;
    }
    if (respuesta == 0) {
        Aparcados->item(fila, ColPedidos::Estado)->setText(QStringLiteral("CANCEL_BY_SP"));
        MuestraDatosPedido();
        // Reached only after the connector has accepted. Order 55 with the reason "sin stock" is
        // passed on as "#55|sin stock", with the reason as typed, whereas the connector received
        // it trimmed.
        CancelaPedidoOnline(m_app, u'#' + id + u'|' + motivo);
        d.TextoMensaje.clear();
        reject();
    } else if (respuesta == 1) {
        // For this answer and the ones below the window stays open, the order unchanged.
        Aviso(m_app, QStringLiteral("No puede cancelar el pedido, intentelo mas tarde o envie un email para anular"));
    } else if (respuesta == 2) {
        Aviso(m_app, QStringLiteral("El pedido esta tardando mucho en validarse, intentelo mas tarde o envie un email "
                                    "para anular"));
    } else if (respuesta == kPedidoSinEnvio) {
        Aviso(m_app, QString::fromUtf8(kTextoPedidoSinEnvio));
    }
}

} // namespace tpv
