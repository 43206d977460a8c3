/*
 * Searches the stored budgets, shows the lines of the current one and hands the chosen numbers
 * back to the caller; a second dialog pages through a day's production by product and customer. A
 * search by day or over everything fills m_lista, and llenaLista copies it row by row into the
 * grid, so a grid row is also the index into m_lista and m_marcas. The tick boxes steer the
 * searches, and m_cargando keeps date changes made by code from starting one. Nothing is searched
 * until the first showEvent, which restores the kept settings. An automatic mode hides most of the
 * search controls and changes what leaving and preparing do.
 */
#include "backoffice/frm_busca_presupuesto.h"

#include "backoffice/acciones_presupuestos.h"
#include "backoffice/frm_presupuestos.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/servicios.h"
#include "state/parametros_documentos.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tpv {

namespace {

inline const Ajuste<QString> kAjusteBusqueda7Dias{kSeccionValoresDefecto, "PRE_Busqueda7dias", QStringLiteral("NO")};
inline const Ajuste<QString> kAjusteBusquedaTodo{kSeccionValoresDefecto, "PRE_Busqueda_todo", QStringLiteral("NO")};
inline const Ajuste<QString> kAjusteIncluirPresupuestos{kSeccionValoresDefecto, "PRE_INCLUIRPRESUPUESTOS",
                                                        QStringLiteral("SI")};
inline const Ajuste<QString> kAjusteImpresoraPresupuesto{kSeccionValoresDefecto, "ImpresoraPresupuesto"};

ui::TouchButton *botonBuscaPresupuesto(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *b = new ui::TouchButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumHeight(56);
    return b;
}

QString siNo(bool si) { return si ? QStringLiteral("SI") : QStringLiteral("NO"); }

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0,3, while 2.5 shows as 2,5
// and 3 as 3 without decimals.
QString numeroListado(double x) { return QString::number(x, 'g', 15).replace(u'.', u','); }

} // namespace

FrmBuscaPresupuesto::FrmBuscaPresupuesto(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmBuscaPresupuesto"));
    setWindowTitle(QStringLiteral("Presupuestos"));
    auto *raiz = new QVBoxLayout(this);
    auto *arriba = new QGridLayout;
    dtpFechaGlobal = new QDateEdit(this);
    dtpFechaGlobal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFechaGlobal->setCalendarPopup(true);
    Check1 = new QCheckBox(QStringLiteral("Busqueda de 7 dias "), this);
    Check2 = new QCheckBox(QStringLiteral("Busqueda Todos"), this);
    Check3 = new QCheckBox(QStringLiteral("Seleccionar varios documentos y emitir albaranes"), this);
    Check4 = new QCheckBox(QStringLiteral("Incluir presupuestos"), this);
    Text1 = new QLineEdit(this);
    Command1 = botonBuscaPresupuesto(this, "Command1", QStringLiteral("Buscar"));
    Command2 = botonBuscaPresupuesto(this, "Command2", QStringLiteral("Nuevo & editar"));
    Command3 = botonBuscaPresupuesto(this, "Command3", QStringLiteral("Mostrar todos"));
    cmdArriba = botonBuscaPresupuesto(this, "cmdArriba", QString());
    cmdabajo = botonBuscaPresupuesto(this, "cmdabajo", QString());
    cmdSalir = botonBuscaPresupuesto(this, "cmdSalir", QStringLiteral("Salir"));
    CmdTranspaso = botonBuscaPresupuesto(this, "CmdTranspaso", QStringLiteral("Preparar"));
    command4 = botonBuscaPresupuesto(this, "command4", QStringLiteral("Pedido día"));
    SonicClickUltra1 = botonBuscaPresupuesto(this, "SonicClickUltra1", QStringLiteral("Visualiza listado artículo pedido"));
    SonicClickUltra2 = botonBuscaPresupuesto(this, "SonicClickUltra2", QStringLiteral("Activar presupuesto auto"));
    cmdArriba->setPicture(ui::FrmDibujosMesas::ImageList48(24));
    cmdabajo->setPicture(ui::FrmDibujosMesas::ImageList48(25));
    cmdSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList128(6));
    SonicClickUltra1->setPicture(ui::FrmDibujosMesas::ImageList128(10));
    // The big picture drawn smaller on a key tall enough for it and a
    // caption of two lines under it.
    for (auto *b : {CmdTranspaso, Command2, Command3, command4, SonicClickUltra2}) {
        b->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
        b->setFixedHeight(124);
    }
    Cmbimpresoras = new QComboBox(this);
    arriba->addWidget(dtpFechaGlobal, 0, 0);
    arriba->addWidget(Check1, 0, 1);
    arriba->addWidget(Check2, 0, 2);
    arriba->addWidget(Check3, 1, 1, 1, 2);
    arriba->addWidget(Check4, 1, 0);
    arriba->addWidget(Text1, 2, 0, 1, 2);
    arriba->addWidget(Command1, 2, 2);
    arriba->addWidget(Cmbimpresoras, 2, 3);
    raiz->addLayout(arriba);
    MshConsumos = new QTableWidget(this);
    MshConsumos->setColumnCount(7);
    MshConsumos->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Nombre"), QStringLiteral("Fecha"),
                                            QStringLiteral("importe"), QStringLiteral("Responsable"),
                                            QStringLiteral("Observaciones"), QString()});
    // The hidden columns are still filled by llenaLista. Column 5 holds the observations, which
    // CargaLineasPresupuesto reads back for the label under the list, so removing it would shift
    // or empty that text.
    MshConsumos->setColumnHidden(5, true);
    MshConsumos->setColumnHidden(6, true);
    MshConsumos->setSelectionBehavior(QAbstractItemView::SelectRows);
    MshConsumos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    {
        // Widths in twips for the five visible columns, from the number to the operator.
        const int anchos[] = {1000, 3000, 1700, 900, 1500};
        for (int c = 0; c < int(std::size(anchos)); ++c)
            MshConsumos->setColumnWidth(c, ui::twips(anchos[c]));
    }
    // The keys three by three beside the list, each no wider than a short
    // word-wrapped caption: two by two they made the window taller than a
    // display of 768 pixels with both grids filled, its exit key out of
    // sight, and at their full width they left the list no room.
    auto *medio = new QHBoxLayout;
    MshConsumos->setMinimumWidth(360);
    medio->addWidget(MshConsumos, 1);
    auto *lado = new QGridLayout;
    // Division gives the row and the remainder the column: the eighth key has index 7 and lands in
    // row 2, column 1, both counted from 0.
    int tecla = 0;
    for (auto *b : {cmdArriba, cmdabajo, cmdSalir, Command2, Command3, CmdTranspaso, command4, SonicClickUltra1,
                    SonicClickUltra2}) {
        b->setMaximumWidth(190);
        lado->addWidget(b, tecla / 3, tecla % 3);
        ++tecla;
    }
    medio->addLayout(lado);
    raiz->addLayout(medio, 1);
    Label6 = new QLabel(QStringLiteral("NO HAY PRESUPUESTOS\nNo hay presupuestos en esas fechas"), this);
    Label6->hide();
    raiz->addWidget(Label6);
    Label1 = new QLabel(QStringLiteral("Observaciones"), this);
    raiz->addWidget(Label1);
    Label4 = new QLabel(this);
    raiz->addWidget(Label4);
    MshTotales = new QTableWidget(this);
    MshTotales->setColumnCount(5);
    MshTotales->setHorizontalHeaderLabels({QStringLiteral("Cantid."), QStringLiteral("Descripción"),
                                           QStringLiteral("P unitario"), QStringLiteral("Total"),
                                           QStringLiteral("Observaciones")});
    MshTotales->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MshTotales->setColumnWidth(0, ui::twips(500));
    MshTotales->setColumnWidth(1, ui::twips(3500));
    MshTotales->setColumnWidth(4, ui::twips(4500));
    raiz->addWidget(MshTotales, 1);
    Label2 = new QLabel(QStringLiteral("Observaciones"), this);
    raiz->addWidget(Label2);
    Label5 = new QLabel(this);
    raiz->addWidget(Label5);

    connect(Command1, &QAbstractButton::clicked, this, &FrmBuscaPresupuesto::Buscar);
    connect(Command2, &QAbstractButton::clicked, this, [this] { AbreEditor(QString()); });
    connect(Command3, &QAbstractButton::clicked, this, &FrmBuscaPresupuesto::muestraTodos);
    // The boxes are connected by clicked, which a touch emits and setChecked() does not. Code can
    // therefore set a box without running its action, and has to call the action itself when it
    // wants it.
    connect(Check1, &QCheckBox::clicked, this, &FrmBuscaPresupuesto::check1Pulsado);
    connect(Check2, &QCheckBox::clicked, this, &FrmBuscaPresupuesto::check2Pulsado);
    // A touch on the date picker drops the seven-day and all-budgets
    // searches, each box through its own action.
    dtpFechaGlobal->installEventFilter(this);
    // A press on the date text reaches the picker's inner edit field and not the picker, so its
    // child widgets are watched too.
    for (QObject *hijo : dtpFechaGlobal->children())
        if (hijo->isWidgetType())
            hijo->installEventFilter(this);
    connect(dtpFechaGlobal, &QDateEdit::dateChanged, this, [this] {
        if (!m_cargando)
            CargaPresupuestosFecha();
    });
    // The signal gives row -1 when the grid loses its current cell; CargaLineasPresupuesto then
    // just empties the lines.
    connect(MshConsumos, &QTableWidget::currentCellChanged, this, [this](int fila) { CargaLineasPresupuesto(fila); });
    // Marking hangs on the click and not on the change of row, so touching the row that is already
    // current can take its mark off again.
    connect(MshConsumos, &QTableWidget::cellClicked, this, [this](int fila) {
        if (Check3->isChecked())
            MarcaFila(fila);
    });
    // While several budgets are being marked a double touch does not open the editor. The budget's
    // number is turned into a text before AbreEditor is called, since p refers into m_lista and
    // the search that follows the editor replaces that list.
    connect(MshConsumos, &QTableWidget::cellDoubleClicked, this, [this](int fila) {
        if (Check3->isChecked() || fila < 0 || fila >= m_lista.size())
            return;
        const Presupuesto &p = m_lista[fila].cabecera;
        if (Pregunta(m_app, QStringLiteral("¿Desea modificar el presupuesto ") + QString::number(p.npre)
                                + QStringLiteral(" de ") + p.NombreCliente + QStringLiteral(" ?")))
            AbreEditor(QString::number(p.npre));
        else
            repiteBusqueda();
    });
    // Column 4 holds the line's observation, which may be wider than its column; the label repeats
    // it, and is cleared when no line is current.
    connect(MshTotales, &QTableWidget::currentCellChanged, this, [this](int fila) {
        const QTableWidgetItem *i = fila >= 0 ? MshTotales->item(fila, 4) : nullptr;
        Label5->setText(i ? i->text() : QString());
    });
    connect(cmdArriba, &QAbstractButton::clicked, this, [this] {
        if (MshConsumos->currentRow() > 0)
            MshConsumos->setCurrentCell(MshConsumos->currentRow() - 1, 0);
        MshConsumos->setFocus();
    });
    connect(cmdabajo, &QAbstractButton::clicked, this, [this] {
        if (MshConsumos->currentRow() + 1 < MshConsumos->rowCount())
            MshConsumos->setCurrentCell(MshConsumos->currentRow() + 1, 0);
        MshConsumos->setFocus();
    });
    // In automatic mode a given SalirAWindows takes the place of closing the dialog. Without one
    // the key rejects as usual, and nothing is handed back.
    connect(cmdSalir, &QAbstractButton::clicked, this, [this] {
        if (ArranqueAuto && SalirAWindows) {
            SalirAWindows();
            return;
        }
        reject();
    });
    connect(CmdTranspaso, &QAbstractButton::clicked, this, &FrmBuscaPresupuesto::Preparar);
    connect(command4, &QAbstractButton::clicked, this, &FrmBuscaPresupuesto::PedidoDia);
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, &FrmBuscaPresupuesto::ListadoProduccion);
    connect(SonicClickUltra2, &QAbstractButton::clicked, this, &FrmBuscaPresupuesto::ActivaPresupuestosAuto);
}

// The boxes can still be read here because Qt deletes child widgets in the base destructor, which
// runs after this body. In automatic mode Check1 and Check2 were cleared by aplicaModoAuto, so NO
// is what gets stored for them.
FrmBuscaPresupuesto::~FrmBuscaPresupuesto()
{
    kAjusteBusqueda7Dias.guarda(m_app, siNo(Check1->isChecked()));
    kAjusteBusquedaTodo.guarda(m_app, siNo(Check2->isChecked()));
    kAjusteIncluirPresupuestos.guarda(m_app, siNo(Check4->isChecked()));
}

// The set-up runs on the first showing only; a dialog hidden and shown again keeps its date, boxes
// and list.
void FrmBuscaPresupuesto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_abierto)
        return;
    m_abierto = true;
    IntentaPaso(m_app, QStringLiteral("AgregaCamposPresupuesto "), [&] { AgregaCamposPresupuesto(m_app); });
    // setDate emits dateChanged, and without this flag each date set below would start its own
    // search before the boxes are restored. The one search wanted is the last step of this method.
    m_cargando = true;
    dtpFechaGlobal->setDate(m_app.clock().today());
    // The settings are not read alike: for the first two boxes any stored value other than NO
    // ticks the box, while Check4 needs exactly SI.
    Check1->setChecked(kAjusteBusqueda7Dias.lee(m_app) != u"NO");
    if (Check1->isChecked())
        dtpFechaGlobal->setDate(m_app.clock().today().addDays(-7));
    Check2->setChecked(kAjusteBusquedaTodo.lee(m_app) != u"NO");
    Check4->setChecked(kAjusteIncluirPresupuestos.lee(m_app) == u"SI");
    if (ArranqueAuto) {
        aplicaModoAuto(true);
        // The station's own listing choice stays as it was left.
        Check4->setEnabled(false);
    }
    m_cargando = false;
    // Printer names are compared whole and with their letter case, so a name given twice is listed
    // once.
    for (const QString &i : Impresoras)
        if (Cmbimpresoras->findText(i, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
            Cmbimpresoras->addItem(i);
    const QString preferida = kAjusteImpresoraPresupuesto.lee(m_app);
    if (!preferida.isEmpty()) {
        // A kept name that is none of the list's still shows as its text.
        if (Cmbimpresoras->findText(preferida, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
            Cmbimpresoras->setEditable(true);
            Cmbimpresoras->setEditText(preferida);
        } else {
            Cmbimpresoras->setCurrentText(preferida);
        }
    }
    // The picker has no bearing on a search over all budgets, so it is disabled together with it;
    // CargaTodosPresupuestos does not read the date.
    dtpFechaGlobal->setEnabled(!Check2->isChecked());
    repiteBusqueda();
}

// Whichever way the box went: the date seven days back, the all-budgets box
// cleared, the day's search.
void FrmBuscaPresupuesto::check1Pulsado()
{
    m_cargando = true;
    Check2->setChecked(false);
    m_cargando = false;
    dtpFechaGlobal->setEnabled(true);
    // When the date really changes, dateChanged already runs the search. The call that follows is
    // needed when the picker was already at that day, because Qt then sends no signal. With today
    // the 20th the date becomes the 13th.
    dtpFechaGlobal->setDate(m_app.clock().today().addDays(-7));
    CargaPresupuestosFecha();
}

// Ticking goes through muestraTodos, which also drops the search text; unticking goes back to the
// picker's day and keeps the text in use.
void FrmBuscaPresupuesto::check2Pulsado(bool todos)
{
    Check1->setChecked(false);
    dtpFechaGlobal->setEnabled(!todos);
    if (todos)
        muestraTodos();
    else
        CargaPresupuestosFecha();
}

// A ticked search box is cleared through its own action, so that the list
// and the date picker go back to one day's search.
void FrmBuscaPresupuesto::vuelveABusquedaDelDia()
{
    // The box is cleared before its action runs, since the search inside reads it and must ask for
    // one day, not seven. check1Pulsado also clears Check2, so at most one of the two branches
    // runs.
    if (Check1->isChecked()) {
        Check1->setChecked(false);
        check1Pulsado();
    }
    if (Check2->isChecked()) {
        Check2->setChecked(false);
        check2Pulsado(false);
    }
}

// The press is not swallowed: the base class's answer is returned, so the picker still handles the
// same touch. While all budgets are listed the picker is disabled and a press changes nothing.
bool FrmBuscaPresupuesto::eventFilter(QObject *objeto, QEvent *evento)
{
    const bool enFecha = objeto == dtpFechaGlobal || objeto->parent() == dtpFechaGlobal;
    if (enFecha && evento->type() == QEvent::MouseButtonPress && dtpFechaGlobal->isEnabled()) {
        vuelveABusquedaDelDia();
    }
    return QDialog::eventFilter(objeto, evento);
}

// Every budget, without the search text.
void FrmBuscaPresupuesto::muestraTodos()
{
    m_cargando = true;
    Check1->setChecked(false);
    Check2->setChecked(true);
    m_cargando = false;
    dtpFechaGlobal->setEnabled(false);
    m_textoBusqueda.clear();
    CargaTodosPresupuestos();
}

// Repeats whichever search the boxes ask for, with the same search text. It is the way to refresh
// the list after the editor closes or a question is declined.
void FrmBuscaPresupuesto::repiteBusqueda()
{
    Check2->isChecked() ? CargaTodosPresupuestos() : CargaPresupuestosFecha();
}

void FrmBuscaPresupuesto::Buscar()
{
    // The text searched is typed afresh on the keyboard; an empty or left
    // prompt searches without one.
    const auto escrito = Servicio<AccionesPresupuestos>(m_app).PideTexto(
        m_app, this, QStringLiteral("Buscar Presupuesto (Nombre cliente / nºpresupuesto)"), QString());
    // The searches read m_textoBusqueda and not Text1, so typing straight into the field has no
    // effect on them; this method overwrites it with the prompt's answer.
    Text1->setText(escrito.value_or(QString()).trimmed());
    m_textoBusqueda = Text1->text();
    repiteBusqueda();
}

// A search that fails is shown like one without results: the list becomes empty and llenaLista
// puts up the label for no budgets.
void FrmBuscaPresupuesto::CargaPresupuestosFecha()
{
    BusquedaPresupuestos b;
    b.dia = dtpFechaGlobal->date();
    b.sieteDias = Check1->isChecked();
    b.texto = m_textoBusqueda;
    const auto r = IntentaPaso(m_app, QStringLiteral("CargaPresupuestosFecha "), [&] { return BuscaPresupuestos(m_app, b); });
    m_lista = r ? r.valor() : QList<PresupuestoListado>{};
    llenaLista();
    // The day's order prints when the day has budgets or ordered notes.
    command4->setEnabled(!m_lista.isEmpty());
    // Asked apart from the list, because a search text may leave the list empty on a day that has
    // orders. If this step fails, the key keeps the state the list gave it.
    const auto pedidos = IntentaPaso(m_app, QStringLiteral("CompruebaPedidosDia "), [&] { return HayPedidosDia(m_app, b.dia); });
    if (pedidos && pedidos.valor())
        command4->setEnabled(true);
}

void FrmBuscaPresupuesto::CargaTodosPresupuestos()
{
    BusquedaPresupuestos b;
    b.todos = true;
    b.texto = m_textoBusqueda;
    const auto r = IntentaPaso(m_app, QStringLiteral("CargaTodosPresupuestos "), [&] { return BuscaPresupuestos(m_app, b); });
    m_lista = r ? r.valor() : QList<PresupuestoListado>{};
    llenaLista();
}

void FrmBuscaPresupuesto::llenaLista()
{
    const bool hay = !m_lista.isEmpty();
    MshConsumos->setVisible(hay);
    MshTotales->setVisible(hay);
    Label1->setVisible(hay);
    Label2->setVisible(hay);
    Label4->setVisible(hay);
    Label6->setVisible(!hay);
    CmdTranspaso->setEnabled(hay);
    // The marks run parallel to m_lista and are rebuilt with it, so a new search forgets the
    // budgets marked before. Keeping the old marks would tie them to other budgets in the same
    // rows.
    m_marcas = QList<bool>(m_lista.size(), false);
    MshConsumos->setRowCount(int(m_lista.size()));
    for (int f = 0; f < m_lista.size(); ++f) {
        const Presupuesto &p = m_lista[f].cabecera;
        // A closed budget shows its state in place of its observations. The repeat letters are
        // added to either text, except in the list of all budgets: with letters L a closed one
        // reads "C E R R A D O Repite L".
        QString obs = p.Cerrado ? QStringLiteral("C E R R A D O") : p.Observaciones;
        if (!Check2->isChecked() && !DameLetrasRepite(p.SeRepite).isEmpty())
            obs += QStringLiteral(" Repite ") + DameLetrasRepite(p.SeRepite);
        // The order must match the grid's seven headings, the last two being hidden columns. Five
        // characters of the time keep hours and minutes: 13:45:10 shows as 13:45.
        const QStringList celdas{QString::number(p.npre), p.NombreCliente,
                                 p.Fecha.toString(QStringLiteral("dd/MM/yyyy")) + u' ' + p.Hora.left(5),
                                 FormateaCentimos(p.total), p.Operador, obs, p.DniCliente};
        // setItem deletes the item it replaces, so the mark icons of the previous list go with it.
        for (int c = 0; c < celdas.size(); ++c)
            MshConsumos->setItem(f, c, new QTableWidgetItem(celdas[c]));
    }
    if (hay) {
        // Moving to the first cell emits currentCellChanged only if that cell was not current
        // already; the explicit call loads the lines in that case too.
        MshConsumos->setCurrentCell(0, 0);
        CargaLineasPresupuesto(0);
    } else {
        MshTotales->setRowCount(0);
        Label4->clear();
    }
}

void FrmBuscaPresupuesto::CargaLineasPresupuesto(int fila)
{
    // Emptied before anything else, so that an invalid row, a failed read or a budget no longer
    // stored does not leave another budget's lines on view.
    MshTotales->setRowCount(0);
    if (fila < 0 || fila >= m_lista.size())
        return;
    const qint64 n = m_lista[fila].cabecera.npre;
    const QTableWidgetItem *obs = MshConsumos->item(fila, 5);
    Label4->setText(obs ? obs->text() : QString());
    // Two things can be missing here: the step itself may have failed, or it worked and found no
    // budget with that number.
    const auto r = IntentaPaso(m_app, QStringLiteral("CargaLineasPresupuesto "), [&] { return LeePresupuesto(m_app, n); });
    if (!r || !r.valor())
        return;
    const QList<LineaPresupuesto> &lineas = r.valor()->lineas;
    MshTotales->setRowCount(int(lineas.size()));
    for (int f = 0; f < lineas.size(); ++f) {
        const LineaPresupuesto &l = lineas[f];
        const QStringList celdas{numeroListado(l.cantidad), DescripcionLineaPresupuesto(l), FormateaCentimos(l.Punitario),
                                 FormateaCentimos(l.Precio), l.Observacion};
        for (int c = 0; c < celdas.size(); ++c)
            MshTotales->setItem(f, c, new QTableWidgetItem(celdas[c]));
    }
    // No line is current after a load, so the label starts with the first line's observation until
    // one is touched.
    Label5->setText(lineas.isEmpty() ? QString() : lineas.first().Observacion);
}

void FrmBuscaPresupuesto::MarcaFila(int fila)
{
    if (fila < 0 || fila >= m_lista.size())
        return;
    // A customer identifier of "0" means that none is assigned, and such a budget cannot be marked
    // for delivery notes.
    if (m_lista[fila].cabecera.DniCliente == u"0") {
        Aviso(m_app, QStringLiteral("No se puede seleccionar porque no tiene cliente asignado"));
        return;
    }
    // m_marcas is what Preparar reads; the icon in the number column only shows it.
    m_marcas[fila] = !m_marcas[fila];
    MshConsumos->item(fila, 0)->setIcon(m_marcas[fila] ? QIcon(ui::FrmDibujosMesas::ImageList48(29)) : QIcon());
}

// An empty number comes from the key for a new budget, a number from a double touch on the list.
// The inner block destroys the editor before the search is repeated, and the repeat brings its
// changes into the list.
void FrmBuscaPresupuesto::AbreEditor(const QString &npre)
{
    {
        FrmPresupuestos editor(m_app, this);
        editor.EditaDocumento = npre;
        editor.Impresoras = Impresoras;
        m_app.dialogs().show(editor);
    }
    repiteBusqueda();
}

void FrmBuscaPresupuesto::Preparar()
{
    const int fila = MshConsumos->currentRow();
    // Each way out of this method with a result passes through here: the text is stored first and
    // the dialog accepted after, so the text is in place when the caller resumes.
    const auto entrega = [&](const QString &valor) {
        m_entregado = valor;
        accept();
    };
    // Automatic mode is tested first and works on the current row, whatever Check3 says. It asks
    // for credentials and then for a confirmation, and hands over the number with a leading '#',
    // such as #123.
    if (ArranqueAuto) {
        if (fila < 0 || fila >= m_lista.size())
            return;
        if (!Servicio<AccionesPresupuestos>(m_app).PideCredenciales(m_app, QStringLiteral("Introduzca credenciales"))) {
            Aviso(m_app, QStringLiteral("Clave erronea o no tiene permisos"));
            return;
        }
        if (Pregunta(m_app, QStringLiteral("¿Emitir el albaran seleccionado?")))
            entrega(u'#' + QString::number(m_lista[fila].cabecera.npre));
        return;
    }
    // With a single choice the number goes back bare, as 123, without the '#' that goes with
    // delivery notes, and no question is asked.
    if (!Check3->isChecked()) {
        if (fila >= 0 && fila < m_lista.size())
            entrega(QString::number(m_lista[fila].cabecera.npre));
        return;
    }
    // Each marked budget adds '#' and its number in list order: with 12, 13 and 15 listed and 12
    // and 15 marked, the text is #12#15 and the count 2.
    QString valor;
    int cuenta = 0;
    for (int f = 0; f < m_lista.size(); ++f)
        if (m_marcas[f]) {
            valor += u'#' + QString::number(m_lista[f].cabecera.npre);
            ++cuenta;
        }
    // The count goes through every row and leaves the last one current.
    if (!m_lista.isEmpty())
        MshConsumos->setCurrentCell(int(m_lista.size()) - 1, 0);
    if (cuenta == 0) {
        Aviso(m_app, QStringLiteral("No hay documentos seleccionados"));
        return;
    }
    if (Pregunta(m_app, QStringLiteral("Ha selecionado ") + QString::number(cuenta)
                            + QStringLiteral(" documentos. ¿Desea emitir albaranes ?")))
        entrega(valor);
}

void FrmBuscaPresupuesto::PedidoDia()
{
    // Disabled for as long as the listing runs, so that another touch does not start it again.
    command4->setEnabled(false);
    AvisoTemporal(m_app, QStringLiteral("Imprimiendo ..."));
    Servicio<AccionesPresupuestos>(m_app).ListadoPreparacion(m_app, this, dtpFechaGlobal->date(), Check4->isChecked());
    command4->setEnabled(true);
}

void FrmBuscaPresupuesto::ListadoProduccion()
{
    // The production listing covers the picker's day alone, even when the list shows seven days or
    // all budgets.
    FrmBuscaPresupuestoLista lista(m_app, dtpFechaGlobal->date(), this);
    m_app.dialogs().show(lista);
}

void FrmBuscaPresupuesto::aplicaModoAuto(bool activo)
{
    // The boxes are cleared before they are hidden, because a tick out of sight would still steer
    // the searches. No search runs here; the callers see to that.
    if (activo) {
        Check1->setChecked(false);
        Check2->setChecked(false);
    }
    for (QWidget *w : std::initializer_list<QWidget *>{Command2, Command3, Check1, Check2, Check3})
        w->setVisible(!activo);
    // The caption names what the next touch will do, not the present state.
    SonicClickUltra2->setCaption(activo ? QStringLiteral("Desactivar Presupuestos AUTO")
                                        : QStringLiteral("Activa Presupuestos AUTO"));
}

void FrmBuscaPresupuesto::ActivaPresupuestosAuto()
{
    // Only an operator of the privileged groups switches the station: its
    // flag file is this till's own, the bakery invoicing it brings is shared.
    if (!Servicio<AccionesPresupuestos>(m_app).PideCredenciales(m_app, QStringLiteral("Introduzca credenciales")))
        return;
    ArranqueAuto = !ArranqueAuto;
    // The flag file exists while the mode is on: opening it to append creates it, and switching
    // off removes it.
    const QString fichero = m_app.folder().file(QStringLiteral("PresupuestosAuto.dat"));
    if (ArranqueAuto) {
        QFile f(fichero);
        if (f.open(QIODevice::Append | QIODevice::Text))
            f.write("PaDentro\r\n");
    } else {
        QFile::remove(fichero);
    }
    // This has to come before aplicaModoAuto, which clears the boxes without running their
    // actions. The other way round, the picker would stay disabled and the list would still show
    // all budgets.
    vuelveABusquedaDelDia();
    aplicaModoAuto(ArranqueAuto);
    // showEvent disables this box when the station starts in automatic mode; switching by hand
    // frees it in both directions.
    Check4->setEnabled(true);
    ActivaDesgloseAlbPanad(m_app, ArranqueAuto);
    if (!ArranqueAuto)
        cmdSalir->show();
}

FrmBuscaPresupuestoLista::FrmBuscaPresupuestoLista(App &app, const QDate &dia, QWidget *parent)
    : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmBuscaPresupuestoLista"));
    setWindowTitle(QStringLiteral("Producción presupuestos por Articulo y cliente."));
    auto *raiz = new QVBoxLayout(this);
    auto *cab = new QHBoxLayout;
    SonicClickUltra1 = botonBuscaPresupuesto(this, "SonicClickUltra1", QString());
    SonicClickUltra2 = botonBuscaPresupuesto(this, "SonicClickUltra2", QString());
    Command1 = botonBuscaPresupuesto(this, "Command1", QStringLiteral("Salir"));
    SonicClickUltra1->setPicture(ui::FrmDibujosMesas::ImageList128(22));
    SonicClickUltra2->setPicture(ui::FrmDibujosMesas::ImageList128(23));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    Label1 = new QLabel(QStringLiteral("1 de X"), this);
    LblPadre = new QLabel(QStringLiteral("Producto Padre"), this);
    for (QWidget *w : std::initializer_list<QWidget *>{SonicClickUltra1, Label1, SonicClickUltra2, LblPadre, Command1})
        cab->addWidget(w);
    raiz->addLayout(cab);
    Documentos = new QTableWidget(this);
    Documentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Documentos->horizontalHeader()->setMinimumHeight(ui::twips(1000));
    Documentos->verticalHeader()->hide();
    // Resizes are watched on the viewport, whose width is the one the columns have to fill.
    Documentos->viewport()->installEventFilter(this);
    raiz->addWidget(Documentos, 1);
    connect(Command1, &QAbstractButton::clicked, this, &QDialog::reject);
    // Pages count from 1 to the number of groups; at either end the key does nothing.
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, [this] {
        if (PaginaActual > 1)
            MuestraGrupo(--PaginaActual);
    });
    connect(SonicClickUltra2, &QAbstractButton::clicked, this, [this] {
        if (PaginaActual < m_grupos.size())
            MuestraGrupo(++PaginaActual);
    });
    // A cell too narrow for its text is read by touching it; empty cells, where a customer has
    // none of that product, give no message.
    connect(Documentos, &QTableWidget::cellClicked, this, [this](int fila, int columna) {
        const QTableWidgetItem *i = Documentos->item(fila, columna);
        if (i && !i->text().isEmpty())
            AvisoTemporal(m_app, i->text());
    });
    // A product's heading, often cut by its column, reads whole the same way.
    connect(Documentos->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int columna) {
        const QTableWidgetItem *i = Documentos->horizontalHeaderItem(columna);
        if (i && !i->text().isEmpty())
            AvisoTemporal(m_app, i->text());
    });
    // The same day is given as start and end, so the listing covers one day. After a failure the
    // user is told why, and the dialog goes on with no groups and an empty grid.
    const auto r = IntentaPaso(m_app, QStringLiteral("ImprimeListadoPresupuestoDelDiaDetalle "),
                               [&] { return ProduccionPresupuestos(m_app, dia, dia); });
    if (!r)
        Aviso(m_app, QStringLiteral("No se puede preparar el listado: ") + r.error());
    m_grupos = r ? r.valor() : QList<GrupoProduccion>{};
    MuestraGrupo(1);
}

// Draws one group as a crossed table, a row for each customer and a column for each product, with
// the names in column 0. The page number n counts from 1, and one out of range leaves the grid
// without rows or columns.
void FrmBuscaPresupuestoLista::MuestraGrupo(int n)
{
    Label1->setText(QString::number(n) + QStringLiteral(" de ") + QString::number(m_grupos.size()));
    Documentos->clear();
    if (n < 1 || n > m_grupos.size()) {
        Documentos->setRowCount(0);
        Documentos->setColumnCount(0);
        return;
    }
    const GrupoProduccion &g = m_grupos[n - 1];
    LblPadre->setText(g.padre);
    // Customers are gathered by name in the order they first appear, each name once. If one
    // product lists X and Y and the next Y and Z, the rows are X, Y and Z.
    QStringList clientes;
    for (const ProductoProduccion &p : g.productos)
        for (const auto &c : p.clientes)
            if (!clientes.contains(c.first))
                clientes << c.first;
    Documentos->setColumnCount(int(g.productos.size()) + 1);
    Documentos->setRowCount(int(clientes.size()));
    QStringList cabeceras{QString()};
    for (const ProductoProduccion &p : g.productos) {
        // The group's name is already shown above the grid, so it is cut out of each heading:
        // under "Pan", a product "Pan grande" with a total of 12 is headed " grande(12)".
        QString d = p.descripcion;
        if (!g.padre.isEmpty())
            d.remove(g.padre);
        cabeceras << d + u'(' + numeroListado(p.total) + u')';
    }
    Documentos->setHorizontalHeaderLabels(cabeceras);
    // The corner over the customers' names is black.
    Documentos->horizontalHeaderItem(0)->setBackground(QColor(Qt::black));
    // Cells are created only where a product lists that customer; the others have no item, which
    // the touch handler allows for.
    for (int f = 0; f < clientes.size(); ++f) {
        Documentos->setItem(f, 0, new QTableWidgetItem(clientes[f]));
        for (int k = 0; k < g.productos.size(); ++k)
            for (const auto &c : g.productos[k].clientes)
                if (c.first == clientes[f])
                    Documentos->setItem(f, k + 1, new QTableWidgetItem(numeroListado(c.second)));
    }
    AjustaColumnas();
}

// The width is split into one share more than there are columns, and the names take two. With 800
// pixels and 3 columns a share is 200, giving 400, 200 and 200; with 6 columns it is 114, and 2
// pixels stay unused.
void FrmBuscaPresupuestoLista::AjustaColumnas()
{
    const int columnas = Documentos ? Documentos->columnCount() : 0;
    if (columnas == 0)
        return;
    // Whole shares: the columns never overrun the grid into a scroll bar.
    const int parte = Documentos->viewport()->width() / (columnas + 1);
    for (int c = 0; c < columnas; ++c)
        Documentos->setColumnWidth(c, c == 0 ? 2 * parte : parte);
}

// Keeps the columns filling the grid when the window changes size, and passes the event on so that
// the grid also handles it.
bool FrmBuscaPresupuestoLista::eventFilter(QObject *obj, QEvent *e)
{
    // The grid's own area, once the layout has sized it.
    if (Documentos && obj == Documentos->viewport() && e->type() == QEvent::Resize)
        AjustaColumnas();
    return QDialog::eventFilter(obj, e);
}

} // namespace tpv
