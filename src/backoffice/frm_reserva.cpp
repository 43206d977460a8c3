/*
 * Runs the reservation book: a strip of places on top, a grid of one day's slots with a column for
 * each reservation or table, and an edit form that stays hidden until it is needed. Opening the
 * form resets it, loads today for the place "Sin" and starts a one minute timer. A touch on a
 * place or a new date reloads the grid, and a touch on a block loads that reservation. Saving
 * checks the fields, builds a Reserva from them, takes any prepayment, stores it, prints or mails
 * the confirmation and redraws the day. Fields with no visible text of their own, such as
 * TagLugar, TagMesa and TagArticulo, carry the codes that the save writes. ReservaCargada tells a
 * modification from a new reservation.
 */
#include "backoffice/frm_reserva.h"

#include "backoffice/frm_buscar.h"
#include "backoffice/frm_buscar_reserva.h"
#include "backoffice/cobro_prepago.h"
#include "backoffice/frm_mostrar_reservas.h"
#include "backoffice/ticket_reserva.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/datos_operador_mesa.h"
#include "core/descripciones_codigos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/reservas_dia.h"
#include "state/acciones_reservas.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/resultados_busqueda.h"
#include "ui/colocados.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/mensajes_pantalla.h"
#include "ui/touch_button.h"
#include "ui/campo_fecha.h"
#include "ui/pantalla_completa.h"
#include "ui/touch_style.h"
#include "core/servicios.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace tpv {

namespace {

// The role of a booking block's caption: the name and the table, drawn
// under the number, which stays the cell's text the screen reads.
constexpr int kRotuloReserva = Qt::UserRole + 1;

// Paints a block's caption after its number without touching the cell's own text. The grid's code
// compares and parses that text as a bare number, so the name must not be put into it.
class DelegadoBloqueReserva : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *opcion, const QModelIndex &indice) const override
    {
        // The base class fills the option's text from the cell, so it must run before the caption
        // is appended.
        QStyledItemDelegate::initStyleOption(opcion, indice);
        // The number and the customer on the block's first row, apart.
        const QString rotulo = indice.data(kRotuloReserva).toString();
        // A cell shared by two bookings has had its caption emptied by escribeCelda, so it shows
        // the numbers alone.
        if (!rotulo.isEmpty())
            opcion->text += QStringLiteral("  ") + rotulo;
    }
};

// Hands over each prepayment refund by its method, once stored; the text
// that tells those that went back.
QString entregaDevoluciones(App &app, const CobroPrepago *cobro, const QList<DevolucionPrepago> &devoluciones,
                            qint64 nReserva)
{
    // Without a payment object nothing can be sent back from here, so the text asks the operator
    // to return a non-cash amount by hand.
    QStringList partes;
    for (const DevolucionPrepago &d : devoluciones) {
        // "CON" is the form treated as cash; its message needs no method name.
        const bool efectivo = d.Forma == u"CON";
        // A refund that did not go back is left out of the text, so the operator is not told that
        // it was returned.
        if (cobro && !cobro->EntregaDevolucionForma(app, d, nReserva))
            continue;
        const QString forma = DameDescripcionFormaPago(app, d.Forma).trimmed();
        // With a payment object, a refund of another form reads "Prepago devuelto con", the form's
        // description and the amount; without one it starts "Devuelva el prepago con".
        partes << (efectivo  ? QStringLiteral("Prepago devuelto en efectivo: ")
                   : cobro   ? QStringLiteral("Prepago devuelto con ") + forma + QStringLiteral(": ")
                             : QStringLiteral("Devuelva el prepago con ") + forma + QStringLiteral(": "))
                      + FormateaCentimos(d.Importe);
    }
    // Empty when there was no refund or none went back; the callers test for that before they show
    // it.
    return partes.join(QStringLiteral(". "));
}

} // namespace

namespace {

// The last place shown, kept between openings: the destructor stores it and showEvent reads it.
const Ajuste<QString> kLugarServicioReser{kSeccionValoresDefecto, "LugarServicioReser"};

// Backgrounds for a free slot, a collision and a booking whose customer has been notified.
const QColor kBlancoCelda(255, 255, 255), kRojo(255, 0, 0), kMagenta(255, 0, 255);
// Colours that ponerColorines takes in turn, so that neighbouring bookings can be told apart; its
// index runs from 1 to 4, hence the minus one where it is used.
const QColor kColoresReserva[] = {QColor(255, 255, 0), QColor(0, 192, 0), QColor(128, 128, 255), QColor(255, 0, 255)};
// The strip's cells: 6135993, red 185, green 160, blue 93.
const QColor kColorLugar(185, 160, 93);

// A key of the book. The form's keys keep, with their picture, the size
// their caption gave them (the picture fits itself into the key), so that
// on a 768 line display the form's fields stay above the fold; the book's
// keys grow to hold picture and caption.
class TeclaReserva final : public ui::TouchButton
{
public:
    using ui::TouchButton::TouchButton;
    // Sets the picture and, when asked, freezes the size the key asks for, so that a large picture
    // does not make the form's rows taller.
    void dibujo(const QPixmap &p, bool conservaTamano)
    {
        // Read before setPicture, because the hint of the base class may change with the picture.
        if (conservaTamano)
            m_tamano = sizeHint();
        setPicture(p);
        // Layouts cache size hints, so they must be told to ask again.
        updateGeometry();
    }
    // A default QSize is invalid, so a key that was never frozen goes on using the hint of its
    // base class.
    QSize sizeHint() const override { return m_tamano.isValid() ? m_tamano : ui::TouchButton::sizeHint(); }

private:
    // The frozen size; invalid while the key may grow with its picture.
    QSize m_tamano;
};

// Makes a key that is wide enough for its longest word, so that the caption can wrap between words
// but never has to break inside one.
ui::TouchButton *boton(QWidget *padre, const char *nombre, const QString &texto)
{
    // The object is a TeclaReserva although the result is typed as its base; the constructor's
    // static_cast relies on each key of the book coming from here.
    auto *b = new TeclaReserva(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    // Narrower on a small display, the caption wrapped.
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    int palabra = 0;
    for (const QString &p : texto.split(u' '))
        palabra = std::max(palabra, b->fontMetrics().horizontalAdvance(p));
    // A longest word of 60 pixels gives a least width of 84, and a single arrow falls back to 48;
    // the least height is 52.
    b->setMinimumSize(std::max(48, palabra + 24), 52);
    return b;
}

// Makes a named line edit; a length of 0 leaves Qt's own limit in place. PideTexto later cuts
// typed text to the limit set here.
QLineEdit *campo(QWidget *padre, const char *nombre, int largo = 0)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    return e;
}

// Pads to two digits, 7 giving "07": the hour list needs it because its text is read back with the
// format "HH:mm".
QString dosCifras(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// "9:15", "13:00": the hour without a leading zero and the minute.
QString etiquetaHora(int h, int m) { return QString::number(h) + u':' + (m == 0 ? QStringLiteral("00") : QString::number(m)); }

// Reads a row label or a typed time back into a QTime. Text that is no time, the empty string
// included, gives an invalid QTime, which callers test with isValid.
QTime leeHoraFila(const QString &texto)
{
    const QString t = texto.trimmed();
    QTime h = QTime::fromString(t, QStringLiteral("H:m"));
    if (!h.isValid())
        h = QTime::fromString(t, QStringLiteral("H:mm"));
    // Still invalid when neither format matched.
    return h;
}

// The keypad on a start value: true with the accepted number in `valor`.
bool tecladoNumerico(App &app, QWidget *padre, const QString &titulo, QString &valor)
{
    const auto r = FrmCambiaCantidad::pide(app, padre, titulo, valor, QStringLiteral("NONEGATIVOS"));
    // Written on a cancel too, so a caller that must leave its field alone has to test the result,
    // as PidePrepago does.
    valor = r.Valor;
    return !r.Cancelado;
}

} // namespace

// The date, start and length of a reservation, in frmHoras.
void frmReserva::creaHoras(bool tienda)
{
    // The slot step read here decides which minutes the length list offers.
    const auto &pv = m_app.state<ParametrosPantallaVentas>();
    frmHoras = ui::Nombrado<QWidget>(frmDatos, QStringLiteral("frmHoras"));
    auto *horas = new QFormLayout(frmHoras);
    // The reservation's own day, separate from dtpFechaGlobal, which is the day the grid shows.
    dtPicker = new ui::CampoFecha(QStringLiteral("dddd dd \"de\" mmmm"), frmHoras);
    dtPicker->setObjectName(QStringLiteral("dtPicker"));
    mskHoraInicio = ui::Nombrado<QTimeEdit>(frmHoras, QStringLiteral("mskHoraInicio"));
    mskHoraInicio->setDisplayFormat(QStringLiteral("HH:mm"));
    ComboHoras = ui::Nombrado<QComboBox>(frmHoras, QStringLiteral("ComboHoras"));
    // The entries run from 00 in order, so an entry's index equals its hour; PreseleccionaHora
    // selects by that index.
    for (int h = 0; h < 24; ++h)
        ComboHoras->addItem(dosCifras(h));
    // Only quarter hours are offered here, whatever the slot step is.
    ComboMinutos = ui::Nombrado<QComboBox>(frmHoras, QStringLiteral("ComboMinutos"));
    for (const char *m : {"00", "15", "30", "45"})
        ComboMinutos->addItem(QString::fromLatin1(m));
    cmbDuracionHoras = ui::Nombrado<QComboBox>(frmHoras, QStringLiteral("cmbDuracionHoras"));
    // Shops and hairdressers get lengths of 0 to 5 hours, the others 0 to 8.
    for (int h = 0; h <= (tienda ? 5 : 8); ++h)
        cmbDuracionHoras->addItem(QString::number(h));
    cmdDuracionMinutos = ui::Nombrado<QComboBox>(frmHoras, QStringLiteral("cmdDuracionMinutos"));
    // A step of 0 or less would never end the loop below, and one above 60 makes no sense within
    // an hour.
    const int salto = std::clamp(pv.SaltoHorario, 1, 60);
    cmdDuracionMinutos->addItem(QStringLiteral("00"));
    // Adds the multiples of the step that leave a whole step before the hour ends: 15 gives 15, 30
    // and 45; 25 gives only 25, because 50 leaves 10; 60 gives none beyond "00". The index of an
    // entry is thus its minutes divided by the step, which PoneDuracionMinutos uses.
    for (int m = salto; 60 - m >= salto && m < 60; m += salto)
        cmdDuracionMinutos->addItem(QString::number(m));
    txtHoraFin = campo(frmHoras, "txtHoraFin");
    // Not typed into directly: CalculaHoraFin writes it, and a touch opens the keypads of
    // PideHoraFin.
    txtHoraFin->setReadOnly(true);
    auto *inicio = new QHBoxLayout;
    inicio->addWidget(mskHoraInicio);
    inicio->addWidget(ComboHoras);
    inicio->addWidget(ComboMinutos);
    auto *duracion = new QHBoxLayout;
    duracion->addWidget(cmbDuracionHoras);
    duracion->addWidget(new QLabel(QStringLiteral("h"), frmHoras));
    duracion->addWidget(cmdDuracionMinutos);
    duracion->addWidget(new QLabel(QStringLiteral("min"), frmHoras));
    // The end beside the length: a row less keeps the whole form in sight.
    duracion->addSpacing(8);
    duracion->addWidget(new QLabel(QStringLiteral("Hasta"), frmHoras));
    duracion->addWidget(txtHoraFin, 1);
    horas->setVerticalSpacing(4);
    horas->addRow(QStringLiteral("Fecha"), dtPicker);
    horas->addRow(QStringLiteral("Hora"), inicio);
    horas->addRow(QStringLiteral("Duración"), duracion);
}

// Wires the controls to their handlers. It runs at the end of the constructor because each control
// must exist by then, and because the values set while building should not trigger any handler.
void frmReserva::conecta()
{
    TmrReservas = new QTimer(this);
    // One minute, in milliseconds; showEvent starts the timer.
    TmrReservas->setInterval(60000);
    connect(TmrReservas, &QTimer::timeout, this, &frmReserva::TmrReservas_Timer);
    // A change of day redraws the grid, moves the form's date along and counts again. Code that
    // sets the date and loads the grid itself blocks this signal, so that the day is not loaded
    // twice.
    connect(dtpFechaGlobal, &QDateEdit::dateChanged, this, [this](const QDate &d) {
        CargaPlaning();
        dtPicker->setDate(d);
        ActualizaResumenReservas(d);
    });
    connect(MesasHorarios, &QTableWidget::cellClicked, this, &frmReserva::MesasHorarios_Click);
    // The strip has a single row, so the column alone identifies the place.
    connect(LugarServicio, &QTableWidget::cellClicked, this, [this](int, int c) { LugarServicio_Click(c); });
    // The end time follows the start and both length lists, so a change in any of the three
    // overwrites an end typed by hand.
    connect(mskHoraInicio, &QTimeEdit::timeChanged, this, &frmReserva::CalculaHoraFin);
    connect(cmbDuracionHoras, &QComboBox::currentIndexChanged, this, &frmReserva::CalculaHoraFin);
    connect(cmdDuracionMinutos, &QComboBox::currentIndexChanged, this, &frmReserva::CalculaHoraFin);
    // The chosen hour scrolls the grid to its row, counts the reservations from that hour again
    // and becomes the form's start time.
    const auto eligeHora = [this] {
        const QString t = ComboHoras->currentText() + u':' + ComboMinutos->currentText();
        const QTime hora = QTime::fromString(t, QStringLiteral("HH:mm"));
        // Row 0 holds headings, not an hour. When no slot starts exactly at the chosen time, such
        // as 10:15 with half hour slots, the grid stays where it is.
        for (int f = 1; f < MesasHorarios->rowCount(); ++f)
            if (leeHoraFila(etiquetaFila(f)) == hora) {
                MesasHorarios->scrollToItem(MesasHorarios->item(f, 0), QAbstractItemView::PositionAtTop);
                break;
            }
        ActualizaResumenReservas(dtpFechaGlobal->date());
        mskHoraInicio->setTime(hora);
    };
    // The activated signal comes only from a choice by the user, so PreseleccionaHora can set
    // these lists without scrolling the grid.
    connect(ComboHoras, &QComboBox::activated, this, eligeHora);
    connect(ComboMinutos, &QComboBox::activated, this, eligeHora);
    connect(btnNuevo, &QAbstractButton::clicked, this, &frmReserva::btnNuevo_Click);
    connect(btnModificar, &QAbstractButton::clicked, this, &frmReserva::btnModificar_Click);
    connect(btnGrabar, &QAbstractButton::clicked, this, &frmReserva::btnGrabar_Click);
    connect(btnCancelar, &QAbstractButton::clicked, this, &frmReserva::btnCancelar_Click);
    // Finishing and cancelling share one path; the flag chooses the wording and is passed on to
    // TerminaReserva.
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, [this] { Termina(false); });
    connect(SonicClickUltra2, &QAbstractButton::clicked, this, [this] { Termina(true); });
    connect(SonicClickUltra4, &QAbstractButton::clicked, this, &frmReserva::SonicClickUltra4_Click);
    connect(Command7, &QAbstractButton::clicked, this, &frmReserva::Command7_Click);
    connect(btnBuscarMesa, &QAbstractButton::clicked, this, &frmReserva::btnBuscarMesa_Click);
    connect(btnBuscarCliente, &QAbstractButton::clicked, this, &frmReserva::btnBuscarCliente_Click);
    connect(btnBuscarReserva, &QAbstractButton::clicked, this, &frmReserva::btnBuscarReserva_Click);
    // Moves the grid by a number of rows, counted from the row now at the top edge of the view; a
    // step that would leave the grid is ignored.
    const auto mueve = [this](int paso) {
        const int fila = MesasHorarios->rowAt(0) + paso;
        if (fila >= 0 && fila < MesasHorarios->rowCount())
            MesasHorarios->scrollToItem(MesasHorarios->item(fila, 0), QAbstractItemView::PositionAtTop);
    };
    connect(Command3, &QAbstractButton::clicked, this, [mueve] { mueve(1); });
    connect(command4, &QAbstractButton::clicked, this, [mueve] { mueve(-1); });
    // The dialog's result tells the caller whether something was stored while it was open: a saved
    // or a seated reservation sets m_grabada.
    connect(cmdSalir, &QAbstractButton::clicked, this, [this] {
        if (m_grabada)
            accept();
        else
            reject();
    });
}

// The customer, table and prepayment fields of a reservation.
QFormLayout * frmReserva::creaCampos(bool tienda)
{
    // Builds the rows of the form and returns their layout, which the constructor then places
    // under the hours.
    auto *campos = new QFormLayout;
    campos->setVerticalSpacing(4);
    // The same 50 characters to which btnBuscarCliente_Click cuts a customer's name.
    txtNombre = campo(frmDatos, "txtNombre", 50);
    txtNumeroCliente = campo(frmDatos, "txtNumeroCliente", 20);
    btnBuscarCliente = boton(frmDatos, "btnBuscarCliente", QStringLiteral("Busca cliente"));
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(txtNombre, 1);
    cliente->addWidget(btnBuscarCliente);
    txtNumeroComensales = campo(frmDatos, "txtNumeroComensales", 5);
    Text1 = campo(frmDatos, "Text1", 50);
    TxtObservaciones = campo(frmDatos, "TxtObservaciones", 255);
    // Holds the table's code; the operator sees its name in Label7.
    txtMesa = campo(frmDatos, "txtMesa");
    txtMesa->setReadOnly(true);
    // The customer's and the table's codes are kept, not shown: the form
    // shows their names (unplaced, they lay over its top corner).
    txtNumeroCliente->hide();
    txtMesa->hide();
    // Holds the place's code, with its name in Label8. The search for a reservation reads it to
    // know which place to show.
    txtLugarServicio = campo(frmDatos, "txtLugarServicio");
    txtLugarServicio->setReadOnly(true);
    txtLugarServicio->hide();
    Label7 = ui::Nombrado<QLabel>(frmDatos, QStringLiteral("Label7"));
    Label8 = ui::Nombrado<QLabel>(frmDatos, QStringLiteral("Label8"));
    btnBuscarMesa = boton(frmDatos, "btnBuscarMesa", QStringLiteral("Busca mesa"));
    // Only one of these two keys is used: the constructor hides Command7 for restaurants, and the
    // table key with both labels for shops.
    Command7 = boton(frmDatos, "Command7", QStringLiteral("Cambiar el lugar de la reserva"));
    auto *mesa = new QHBoxLayout;
    mesa->addWidget(Label7, 1);
    mesa->addWidget(Label8, 1);
    mesa->addWidget(btnBuscarMesa);
    mesa->addWidget(Command7);
    Text5 = campo(frmDatos, "Text5", 12);
    // Read-only because the article and the budget are chosen through a search, opened by a touch
    // that eventFilter catches.
    Text6 = campo(frmDatos, "Text6");
    Text6->setReadOnly(true);
    Text7 = campo(frmDatos, "Text7");
    Text7->setReadOnly(true);
    chkAvisado = new QCheckBox(QStringLiteral("Avisado"), frmDatos);
    chkAvisado->setObjectName(QStringLiteral("chkAvisado"));
    Check1 = new QCheckBox(QStringLiteral("Imprimir"), frmDatos);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Email"), frmDatos);
    Check2->setObjectName(QStringLiteral("Check2"));
    auto *marcas = new QHBoxLayout;
    for (QCheckBox *c : {chkAvisado, Check1, Check2})
        marcas->addWidget(c);
    campos->addRow(tienda ? QStringLiteral("Nombre") : QStringLiteral("Nombre Cliente :"), cliente);
    campos->addRow(tienda ? QStringLiteral("Nº clientes") : QStringLiteral("Numero Clientes"), txtNumeroComensales);
    campos->addRow(QStringLiteral("Telefono"), Text1);
    campos->addRow(QStringLiteral("Obsevaciones"), TxtObservaciones);
    campos->addRow(QStringLiteral("Mesa"), mesa);
    campos->addRow(QStringLiteral("Importe Prepago"), Text5);
    campos->addRow(QStringLiteral("Articulo Añadido"), Text6);
    campos->addRow(QStringLiteral("Presupuesto"), Text7);
    campos->addRow(marcas);
    // Not yet attached to a widget; the caller must add it to a layout.
    return campos;
}

// Builds the whole screen but loads no data; showEvent does that. The payment object may be null:
// then no prepayment is charged before a save, and refunds are only told to the operator.
frmReserva::frmReserva(App &app, QWidget *parent, const CobroPrepago *cobro) : QDialog(parent), m_app(app), m_cobro(cobro)
{
    setObjectName(QStringLiteral("frmReserva"));
    setWindowTitle(QStringLiteral("Reservas"));
    ui::LlenaPantalla(*this);
    const auto &pv = m_app.state<ParametrosPantallaVentas>();
    // Hairdressers share the shop's layout. The collision question in btnGrabar_Click looks at
    // EsTienda alone, so they are still asked there.
    const bool tienda = pv.EsTienda || pv.EsPeluqueria;
    auto *layout = new QVBoxLayout(this);

    auto *arriba = new QHBoxLayout;
    // Starts with one cell; CargaLugaresServicio sets the real number of columns.
    LugarServicio = new QTableWidget(1, 1, this);
    LugarServicio->setObjectName(QStringLiteral("LugarServicio"));
    LugarServicio->horizontalHeader()->hide();
    LugarServicio->verticalHeader()->hide();
    LugarServicio->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LugarServicio->setFixedHeight(64);
    LugarServicio->verticalHeader()->setDefaultSectionSize(60);
    Label15 = new QLabel(QStringLiteral("Sin reservas"), this);
    Label15->setObjectName(QStringLiteral("Label15"));
    lblLugarServicio = ui::Nombrado<QLabel>(this, QStringLiteral("lblLugarServicio"));
    cmdSalir = boton(this, "cmdSalir", QStringLiteral("Salir"));
    arriba->addWidget(LugarServicio, 1);
    arriba->addWidget(lblLugarServicio);
    arriba->addWidget(cmdSalir);
    layout->addLayout(arriba);

    auto *centro = new QHBoxLayout;
    auto *izquierda = new QVBoxLayout;
    auto *dia = new QHBoxLayout;
    dtpFechaGlobal = new ui::CampoFecha(QStringLiteral("dddd dd \"de\" mmmm \"de\" yyyy"), this);
    dtpFechaGlobal->setObjectName(QStringLiteral("dtpFechaGlobal"));
    dia->addWidget(dtpFechaGlobal);
    dia->addWidget(Label15, 1);
    izquierda->addLayout(dia);
    MesasHorarios = ui::Nombrado<QTableWidget>(this, QStringLiteral("MesasHorarios"));
    MesasHorarios->horizontalHeader()->hide();
    MesasHorarios->verticalHeader()->hide();
    MesasHorarios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MesasHorarios->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows as tall as a touch target, since each slot is pressed with a finger.
    MesasHorarios->verticalHeader()->setDefaultSectionSize(ui::kTamanoTactil);
    MesasHorarios->horizontalHeader()->setDefaultSectionSize(90);
    // The grid is the delegate's parent and deletes it; a view does not take ownership of its
    // delegate by itself.
    MesasHorarios->setItemDelegate(new DelegadoBloqueReserva(MesasHorarios));
    izquierda->addWidget(MesasHorarios, 1);
    command4 = boton(this, "command4", QStringLiteral("▲"));
    Command3 = boton(this, "Command3", QStringLiteral("▼"));
    btnNuevo = boton(this, "btnNuevo", QStringLiteral("Nuevo"));
    btnModificar = boton(this, "btnModificar", QStringLiteral("Modificar"));
    btnBuscarReserva = boton(this, "btnBuscarReserva", QStringLiteral("Buscar"));
    SonicClickUltra1 = boton(this, "SonicClickUltra1", QStringLiteral("Terminar la reserva"));
    SonicClickUltra2 = boton(this, "SonicClickUltra2", QStringLiteral("Cancelar la reserva"));
    SonicClickUltra4 = boton(this, "SonicClickUltra4", QStringLiteral("Sentar reserva"));
    // Two rows of keys: in one they made the book wider than 1024 pixels.
    auto *teclas = new QGridLayout;
    int tecla = 0;
    // Four keys to a row: the sixth, with index 5, goes to row 1, column 1.
    for (ui::TouchButton *b : {command4, Command3, btnNuevo, btnBuscarReserva, SonicClickUltra1, SonicClickUltra2,
                               SonicClickUltra4, btnModificar}) {
        teclas->addWidget(b, tecla / 4, tecla % 4);
        ++tecla;
    }
    izquierda->addLayout(teclas);
    // Appears only once a reservation has been loaded.
    btnModificar->hide();
    centro->addLayout(izquierda, 1);

    frmDatos = ui::Nombrado<QWidget>(this, QStringLiteral("frmDatos"));
    auto *marco = new QVBoxLayout(frmDatos);
    marco->setContentsMargins(0, 0, 0, 0);
    // The fields scroll on a small display; the keys that save or leave
    // the form stay under them.
    auto *desplaza = new QScrollArea(frmDatos);
    desplaza->setObjectName(QStringLiteral("fichaDesplazable"));
    // Lets the card follow the width of the scroll area; without it the card would keep its own
    // size.
    desplaza->setWidgetResizable(true);
    desplaza->setFrameShape(QFrame::NoFrame);
    desplaza->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *ficha = new QWidget(desplaza);
    ficha->setObjectName(QStringLiteral("ficha"));
    desplaza->setWidget(ficha);
    marco->addWidget(desplaza, 1);
    // Controls created as children of frmDatos move into the card when they are added to this
    // layout; they remain descendants of frmDatos, which the picture code further down tests.
    auto *datos = new QVBoxLayout(ficha);
    Label14 = ui::Nombrado<QLabel>(frmDatos, QStringLiteral("Label14"));
    lblcover = ui::Nombrado<QLabel>(frmDatos, QStringLiteral("lblcover"));
    // The loaded booking's number and its outside cover share a line, and
    // so do its name, covers and phone below the fields: on a 768 or 800
    // line display every field shows without scrolling.
    auto *cabecera = new QHBoxLayout;
    cabecera->addWidget(Label14, 1);
    cabecera->addWidget(lblcover, 1);
    datos->addLayout(cabecera);
    datos->setSpacing(4);
    // Must run before the next line, because it is what creates frmHoras.
    creaHoras(tienda);
    datos->addWidget(frmHoras);

    QFormLayout *campos = creaCampos(tienda);
    datos->addLayout(campos);
    Text4 = new QLabel(frmDatos);
    Text2 = new QLabel(frmDatos);
    Text3 = new QLabel(frmDatos);
    Text4->setObjectName(QStringLiteral("Text4"));
    Text2->setObjectName(QStringLiteral("Text2"));
    Text3->setObjectName(QStringLiteral("Text3"));
    auto *resumen = new QHBoxLayout;
    resumen->addWidget(Text4, 1);
    resumen->addWidget(Text2);
    resumen->addWidget(Text3, 1);
    datos->addLayout(resumen);
    datos->addStretch(1);
    auto *pie = new QHBoxLayout;
    btnGrabar = boton(frmDatos, "btnGrabar", QStringLiteral("Grabar"));
    btnCancelar = boton(frmDatos, "btnCancelar", QStringLiteral("Cancelar"));
    pie->addWidget(btnGrabar);
    pie->addWidget(btnCancelar);
    marco->addLayout(pie);
    {
        namespace D = ui::FrmDibujosMesas;
        const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {
            {command4, D::ImageList48(24)},         {Command3, D::ImageList48(25)},
            {cmdSalir, D::ImageList128(1)},          {btnCancelar, D::ImageList48(46)},
            {btnGrabar, D::NuevosimagenBotones48(6)}, {btnModificar, D::NuevosimagenBotones48(3)},
            {SonicClickUltra1, D::NuevosimagenBotones128(2)}, {SonicClickUltra2, D::NuevosimagenBotones128(2)},
            {SonicClickUltra4, D::NuevosimagenBotones128(2)}, {btnNuevo, D::ImageList128(33)},
            {btnBuscarReserva, D::ImageList128(6)},  {btnBuscarMesa, D::ImageList128(6)},
            {btnBuscarCliente, D::ImageList128(6)}};
        // The form's keys keep their own height, the picture inside it:
        // every field of the form stays in sight on the smallest display.
        for (ui::TouchButton *b : {btnBuscarCliente, btnBuscarMesa, btnGrabar, btnCancelar})
            b->setMaximumHeight(b->sizeHint().height());
        for (const auto &[boton, dibujo] : dibujos)
            boton->setPicture(dibujo);
    }
    centro->addWidget(frmDatos, 1);
    layout->addLayout(centro, 1);
    // Whether this panel is visible also serves as state: MesasHorarios_Click takes a visible
    // panel as a reservation being edited.
    frmDatos->hide();
    // A shop books a place, picked from the strip through Command7; the others book a table, which
    // brings its place with it.
    if (tienda) {
        Label7->hide();
        Label8->hide();
        btnBuscarMesa->hide();
    } else {
        Command7->hide();
    }
    // A touch on these fields opens a keypad, a keyboard prompt or a search in eventFilter instead
    // of placing the text cursor.
    for (QLineEdit *e : {Text1, Text5, txtNumeroComensales, TxtObservaciones, txtNombre, Text6, Text7, txtHoraFin})
        e->installEventFilter(this);
    // A touch on the chosen table's name or place lets the table go.
    for (QLabel *l : {Label7, Label8})
        l->installEventFilter(this);
    // A length list opens its choices as soon as it takes the focus.
    for (QComboBox *c : {cmbDuracionHoras, cmdDuracionMinutos})
        c->installEventFilter(this);

    // The keys' pictures from the shared picture store.
    namespace D = ui::FrmDibujosMesas;
    // The cast holds because boton creates nothing but TeclaReserva. Keys inside the form keep
    // their size, the book's own keys may grow.
    const auto dibujo = [this](ui::TouchButton *b, const QPixmap &p) {
        static_cast<TeclaReserva *>(b)->dibujo(p, frmDatos->isAncestorOf(b));
    };
    dibujo(command4, D::ImageList48(24));
    dibujo(Command3, D::ImageList48(25));
    dibujo(cmdSalir, D::ImageList128(1));
    dibujo(btnCancelar, D::ImageList48(46));
    dibujo(btnGrabar, D::NuevosimagenBotones48(6));
    dibujo(btnModificar, D::NuevosimagenBotones48(3));
    for (ui::TouchButton *b : {SonicClickUltra1, SonicClickUltra2, SonicClickUltra4})
        dibujo(b, D::NuevosimagenBotones128(2));
    dibujo(btnNuevo, D::ImageList128(33));
    for (ui::TouchButton *b : {btnBuscarReserva, btnBuscarMesa, btnBuscarCliente})
        dibujo(b, D::ImageList128(6));

    // Comes last, when every control that it connects has been made.
    conecta();
}

frmReserva::~frmReserva()
{
    forzarhora.clear();
    // Keeps the place last shown for the next opening.
    kLugarServicioReser.guarda(m_app, LugarActual);
}

// Puts the book in its starting state on each showing. The steps depend on each other: the hour
// lists feed the form's start time, the places must be known before one is chosen, and the slots
// must exist before the day is drawn on them.
void frmReserva::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    HoraSeleccionada.clear();
    // Must come before limpiarFormulario, which takes the start time from these lists when no slot
    // is selected.
    PreseleccionaHora();
    // Completes the reservations of the outside service first, so that the day loaded below
    // already shows them.
    TmrReservas_Timer();
    // Read before the strip is built, because CargaLugaresServicio replaces an empty place with
    // the first real one.
    LugarActual = kLugarServicioReser.lee(m_app);
    CargaLugaresServicio();
    // The grid needs its hour rows before LugarServicio_Click draws the day.
    cargarhoras();
    {
        // Without the blocker the change of date would load the day here, before the form has been
        // reset and the place chosen.
        const QSignalBlocker b(dtpFechaGlobal);
        dtpFechaGlobal->setDate(m_app.clock().today());
    }
    limpiarFormulario();
    // Nothing is loaded or found yet, so finishing, cancelling and seating are refused until a
    // reservation is picked.
    ReservaBuscada.reset();
    ReservaCargada = false;
    numeroReserva = -1;
    // One hour is the length offered for a new reservation.
    PoneDuracionMinutos(60);
    TmrReservas->start();
    // The strip opens on "Sin Asignar", whatever place was remembered.
    LugarServicio->setCurrentCell(0, 0);
    // Called directly because setting the current cell does not emit cellClicked; this call loads
    // the day.
    LugarServicio_Click(0);
    ActualizaResumenReservas(dtpFechaGlobal->date());
}

// The layout has placed the controls: the strip is built again for its new
// width and the summary tells today's reservations.
void frmReserva::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Cell widths are worked out from the strip's viewport, so they have to be computed again.
    // Rebuilding emits no cellClicked and therefore does not reload the day.
    CargaLugaresServicio();
    ActualizaResumenReservas(m_app.clock().today());
}

// Turns touches on the form's fields into the prompt that belongs to each. A release that is
// handled here goes no further, while events of other objects follow the normal path.
bool frmReserva::eventFilter(QObject *objeto, QEvent *evento)
{
    // A touch opens the list by itself; a focus from the keyboard opens it here.
    if (evento->type() == QEvent::FocusIn && (objeto == cmbDuracionHoras || objeto == cmdDuracionMinutos)
        && static_cast<QFocusEvent *>(evento)->reason() != Qt::MouseFocusReason) {
        // A mouse focus is left out by the condition above, because the press already opens the
        // list.
        static_cast<QComboBox *>(objeto)->showPopup();
        return QDialog::eventFilter(objeto, evento);
    }
    // Acts on the release, and only for an enabled field: limpiarFormulario locks most of them,
    // and a locked field must not open its keypad.
    if (evento->type() == QEvent::MouseButtonRelease && static_cast<QWidget *>(objeto)->isEnabled()) {
        if (objeto == Text1)
            PideTelefono();
        else if (objeto == Text5)
            PidePrepago();
        else if (objeto == txtNumeroComensales)
            PideComensales();
        else if (objeto == TxtObservaciones)
            PideTexto(TxtObservaciones, QStringLiteral("Observaciones"));
        else if (objeto == txtNombre)
            PideTexto(txtNombre, QStringLiteral("Nombre Cliente"));
        else if (objeto == Text6)
            PideArticulo();
        else if (objeto == Text7)
            PidePresupuesto();
        else if (objeto == txtHoraFin)
            PideHoraFin();
        else if (objeto == Label7 || objeto == Label8)
            QuitaMesa();
        else
            return QDialog::eventFilter(objeto, evento);
        // Consumes the release, so the widget does not handle it a second time.
        return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// ------------------------------------------------------------------ day grid

QString frmReserva::etiquetaFila(int fila) const
{
    // A cell that was never filled has no item; the empty text then reads as an invalid time.
    const QTableWidgetItem *i = MesasHorarios->item(fila, 0);
    return i ? i->text() : QString();
}

// Builds the hour column. Row 0 is kept for headings, and row f starts (f - 1) steps after
// midnight: with 30 minute slots row 20 is 9:30.
void frmReserva::cargarhoras()
{
    const int salto = std::clamp(m_app.state<ParametrosPantallaVentas>().SaltoHorario, 1, 60);
    // Rounds the number of slots up so that the end of the day is covered, and adds the heading
    // row: a step of 30 gives 49 rows; a step of 50 gives 29 slots, the last at 23:20, so 30 rows.
    const int filas = (24 * 60 + salto - 1) / salto + 1;
    MesasHorarios->clear();
    MesasHorarios->setRowCount(filas);
    MesasHorarios->setColumnCount(1);
    MesasHorarios->setRowHeight(0, 56);
    MesasHorarios->setColumnWidth(0, 60);
    for (int f = 1, minuto = 0; f < filas; ++f, minuto += salto) {
        // The labels double as data: leeHoraFila reads them back wherever a row's time is needed,
        // so their format has to stay one that it accepts.
        auto *i = new QTableWidgetItem(etiquetaHora(minuto / 60, minuto % 60));
        i->setTextAlignment(Qt::AlignCenter);
        MesasHorarios->setItem(f, 0, i);
    }
}

// Adds a reservation to one slot. The first one writes its number; a second one in the same cell
// joins its number with " - ", and that dash is what the colouring and the touch handler take as a
// collision.
void frmReserva::escribeCelda(int fila, int columna, qint64 numero, bool avisado)
{
    QTableWidgetItem *i = MesasHorarios->item(fila, columna);
    // Items are created on demand, since a new column starts without any.
    if (!i) {
        i = new QTableWidgetItem;
        i->setTextAlignment(Qt::AlignCenter);
        MesasHorarios->setItem(fila, columna, i);
    }
    if (i->text().isEmpty()) {
        i->setText(QString::number(numero));
        // The caption comes from m_rotulos, which CargaPlaning fills for a reservation before
        // drawing it.
        i->setData(kRotuloReserva, m_rotulos.value(numero));
        // The mark is kept by column and row; CargaPlaning must already have added the column's
        // list, or the index would be out of range.
        if (avisado)
            m_magenta[columna][fila] = true;
    } else {
        // Two bookings at once: their numbers only.
        i->setText(i->text() + QStringLiteral(" - ") + QString::number(numero));
        // Takes away the first booking's caption, which would otherwise stand beside both numbers.
        i->setData(kRotuloReserva, QVariant());
    }
}

// Draws one reservation down its column, from the slot in which it starts to its end.
void frmReserva::MostrarReserva(int columna, const QTime &inicio, const QTime &fin, qint64 numero, bool avisado)
{
    const int filas = MesasHorarios->rowCount();
    // Fewer than two rows means that no hour has been laid out, so there is no slot to draw in.
    if (filas < 2) {
        CajaSistema(m_app, QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(),
                    QStringLiteral("Agarra el teléfono y llama anda... que esto es muuuuuuuu raro..."), this);
        return;
    }
    // The row of the latest slot at or before the start.
    int primera = filas - 1;
    // Stops at the row whose successor is later than the start: 13:10 with half hour slots lands
    // on 13:00, because 13:30 is the first later label. When no later label exists, the last row
    // set above stays.
    for (int f = 1; f < filas - 1; ++f)
        if (leeHoraFila(etiquetaFila(f + 1)) > QTime(inicio.hour(), inicio.minute())) {
            primera = f;
            break;
        }
    // Written before the end is looked at, so even a reservation of no length shows in one slot.
    escribeCelda(primera, columna, numero, avisado);
    if (primera == filas - 1)
        return;
    // An end earlier than the start means that it passes midnight: this day is filled to its last
    // row, and CargaPlaning draws the rest when the reservation appears on the following day.
    if (fin < inicio) {
        for (int f = primera + 1; f < filas; ++f)
            escribeCelda(f, columna, numero, avisado);
        return;
    }
    // A slot that begins exactly at the end is included: from 13:00 to an end of 14:00, the rows
    // 13:00, 13:30 and 14:00 are filled.
    for (int f = primera + 1; f < filas && leeHoraFila(etiquetaFila(f)) <= fin; ++f)
        escribeCelda(f, columna, numero, avisado);
}

void frmReserva::Prueba()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on each way out, an exception included; override cursors stack, so one
    // left behind would keep the wait cursor on.
    const auto fin = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    Servicio<AccionesReservas>(m_app).MuestraPlano(m_app, this);
}

// Redraws the day for LugarActual. It reads the reservations, gives each one a column, writes its
// slots, and only then colours and merges the cells. In the end it scrolls to the present hour, so
// a caller that wants another row in sight must scroll after this call.
void frmReserva::CargaPlaning()
{
    const auto &pv = m_app.state<ParametrosPantallaVentas>();
    QList<Reserva> reservas;
    // If the read fails the list stays empty, and the grid is drawn with its hours and no
    // bookings.
    IntentaPaso(m_app, QStringLiteral("CargaPlaning "), [&] {
        reservas = ReservasPlaning(m_app, LugarActual.isEmpty() ? QStringLiteral("Sin") : LugarActual,
                                   dtpFechaGlobal->date());
    });
    // With no place, or in a shop, each reservation has a column of its own; in a restaurant's
    // place, reservations of the same table share one.
    const bool porReserva = LugarActual == u"Sin" || LugarActual.isEmpty() || pv.EsTienda;
    // Stops repainting while many cells change; it must be switched on again below.
    MesasHorarios->setUpdatesEnabled(false);
    // Merged blocks of the former day would otherwise cover cells of the new one.
    MesasHorarios->clearSpans();
    // Dropping the columns deletes the old bookings with their items and leaves the hour column as
    // it is.
    MesasHorarios->setColumnCount(1);
    m_rotulos.clear();
    m_magenta.clear();
    // Column 0 gets a list as well, although it holds no booking, so that the column numbers of
    // the grid index m_magenta directly.
    m_magenta.append(QList<bool>(MesasHorarios->rowCount(), false));
    QStringList cabeceras{QString()};
    const QDate dia = dtpFechaGlobal->date();
    for (const Reserva &r : reservas) {
        const QString descripcion = DameDescripcionMesaSinLugar(m_app, r.Mesa);
        // This description is how a reservation without an existing table is recognised.
        const bool tieneMesa = descripcion != u"Mesa Borrada";
        m_rotulos.insert(r.nReserva, r.NombreCliente.trimmed() + u'\n'
                                         + (tieneMesa ? descripcion : QStringLiteral("Sin mesa")));
        // Headings are indexed like the grid's columns. Index 0 is the hour column and -1 means
        // not found, so anything below 1 calls for a new column.
        int columna = cabeceras.indexOf(descripcion);
        if (porReserva || !tieneMesa || columna < 1) {
            // Seen by table, a reservation without one has nowhere to go; hairdressers still get a
            // column for it, headed by the customer.
            if (!porReserva && !tieneMesa && !pv.EsPeluqueria)
                continue;  // no table of this place to draw it under
            columna = int(cabeceras.size());
            cabeceras << ((porReserva || !tieneMesa) ? r.NombreCliente + u' ' + r.Telefono.trimmed() : descripcion);
            MesasHorarios->setColumnCount(columna + 1);
            MesasHorarios->setColumnWidth(columna, 110);
            // Has to grow together with the grid: escribeCelda and ponerColorines index it by
            // column.
            m_magenta.append(QList<bool>(MesasHorarios->rowCount(), false));
            auto *cab = new QTableWidgetItem(cabeceras.last());
            cab->setTextAlignment(Qt::AlignCenter);
            MesasHorarios->setItem(0, columna, cab);
        }
        // A QTime cannot hold 24 hours or more, so the length is reduced to within a day first:
        // 1500 minutes count as 60.
        const QTime fin = CalcularFinReserva(r.Hora, QTime(0, 0).addSecs(qint64(r.DuracionMin % (24 * 60)) * 60));
        // A reservation of another date is drawn as one that began the evening before: from the
        // first slot to its end.
        if (r.Fecha != dia) {
            for (int f = 1; f < MesasHorarios->rowCount() && leeHoraFila(etiquetaFila(f)) <= fin; ++f)
                escribeCelda(f, columna, r.nReserva, r.Avisado);
        } else {
            MostrarReserva(columna, r.Hora, fin, r.nReserva, r.Avisado);
        }
    }
    // Runs after all bookings are written, because it compares cells with their neighbours and
    // needs the final text of collisions.
    ponerColorines();
    // The headings stay in sight above the hours, however far the day is
    // scrolled: row 0, which holds them, would scroll away with it.
    cabeceras[0] = QStringLiteral("Hora");
    MesasHorarios->setHorizontalHeaderLabels(cabeceras);
    MesasHorarios->horizontalHeader()->show();
    // Only hidden, not removed, so the hours still begin at row 1 everywhere.
    MesasHorarios->setRowHidden(0, true);
    MesasHorarios->setUpdatesEnabled(true);
    SituaHoraActual();
}

// Colours the cells and merges equal ones. The text decides: empty is white, a dash means a
// collision in red, and a bare number takes the next colour of the cycle, or magenta when the
// customer has been notified.
void frmReserva::ponerColorines()
{
    // Lives across the columns, so the colour moves on only when the number differs from the last
    // booking coloured.
    QString anterior;
    // Advanced before its first use: the first booking takes colour 2, the next ones 3, 4 and then
    // 1.
    int indice = 1;
    for (int c = 1; c < MesasHorarios->columnCount(); ++c) {
        int desde = 1;
        for (int f = 1; f < MesasHorarios->rowCount(); ++f) {
            QTableWidgetItem *i = MesasHorarios->item(f, c);
            // An empty cell has no item, and without one it could not be given a background.
            if (!i) {
                i = new QTableWidgetItem;
                MesasHorarios->setItem(f, c, i);
            }
            const QString texto = i->text();
            const bool magenta = m_magenta[c][f];
            if (texto.isEmpty()) {
                i->setBackground(kBlancoCelda);
            } else if (texto.contains(u'-')) {
                i->setBackground(kRojo);
            } else if (texto != anterior) {
                anterior = texto;
                // A notified booking is drawn in magenta and does not use up a colour of the
                // cycle.
                if (!magenta)
                    indice = indice % 4 + 1;
                i->setBackground(magenta ? kMagenta : kColoresReserva[indice - 1]);
            } else {
                i->setBackground(magenta ? kMagenta : kColoresReserva[indice - 1]);
            }
            // Equal cells one under the other show as one block.
            const QTableWidgetItem *siguiente = f + 1 < MesasHorarios->rowCount() ? MesasHorarios->item(f + 1, c) : nullptr;
            // The last row, a different text below or an empty cell closes the current block.
            if (!siguiente || siguiente->text() != texto || texto.isEmpty()) {
                if (!texto.isEmpty() && f > desde)
                    MesasHorarios->setSpan(desde, c, f - desde + 1, 1);
                // The next block starts below; a block from row 5 to row 8 has just been merged
                // with a span of 4.
                desde = f + 1;
            }
        }
    }
}

// Scrolls to the slot nearest the present time. It looks at the rows from the current hour on and
// takes the first that fits one of the three cases below.
void frmReserva::SituaHoraActual()
{
    const int salto = std::clamp(m_app.state<ParametrosPantallaVentas>().SaltoHorario, 1, 60);
    // Half a slot, in whole minutes; a half is rounded to the even number under the default
    // rounding mode, so a step of 15 gives 8 and a step of 5 gives 2.
    const int mitad = int(std::nearbyint(salto / 2.0));
    const QTime ahora = m_app.clock().now().time();
    const int H = ahora.hour(), M = ahora.minute();
    for (int r = 1; r < MesasHorarios->rowCount(); ++r) {
        const QTime t = leeHoraFila(etiquetaFila(r));
        // Rows of earlier hours cannot match.
        if (t.hour() < H)
            continue;
        int encontrada = -1;
        // With half hour slots the middle is at 15: at 10:20 the row 10:30 is chosen, at 10:10 the
        // one before it, 10:00. At 10:50 no later row of that hour exists, and 10:30 is taken
        // because its slot ends with the hour.
        if (t.minute() == M)
            encontrada = r;
        else if (t.minute() > M)
            encontrada = M > t.minute() - mitad ? r : r - 1;
        else if (t.minute() + salto == 60)
            encontrada = r;
        if (encontrada >= 0) {
            MesasHorarios->scrollToItem(MesasHorarios->item(encontrada, 0), QAbstractItemView::PositionAtTop);
            return;
        }
    }
}

// Scrolls to the first slot that shows the given number. Call it after CargaPlaning, which draws
// the cells and moves the grid itself.
void frmReserva::irPrimeraReserva(const QString &numero)
{
    // With the hour column alone there is no booking to find.
    if (MesasHorarios->columnCount() < 2 || numero.isEmpty())
        return;
    // Goes through the rows first and the columns second, so the earliest hour wins whatever
    // column it is in. Matching part of the text also finds a booking inside a collision such as
    // "12 - 15".
    for (int f = 1; f < MesasHorarios->rowCount(); ++f)
        for (int c = 1; c < MesasHorarios->columnCount(); ++c)
            if (const QTableWidgetItem *i = MesasHorarios->item(f, c); i && i->text().contains(numero)) {
                MesasHorarios->scrollToItem(MesasHorarios->item(f, 0), QAbstractItemView::PositionAtTop);
                return;
            }
}

// A touch on the grid selects an hour and, on a block with one booking, loads that reservation.
void frmReserva::MesasHorarios_Click(int fila, int columna)
{
    // The grid is disabled for a moment around the customer search, and the heading row is no
    // hour.
    if (!MesasHorarios->isEnabled() || fila < 1)
        return;
    // Remembered for the form: limpiarFormulario starts a new reservation at this hour.
    HoraSeleccionada = etiquetaFila(fila);
    // With the form open the touch changes the start of the reservation being edited; with it
    // closed it clears what was loaded before.
    if (frmDatos->isVisible()) {
        mskHoraInicio->setTime(leeHoraFila(HoraSeleccionada));
        CalculaHoraFin();
    } else {
        limpiarFormulario();
    }
    // The first slot serves as a way back to the present hour, and no booking is read from it.
    if (fila == 1) {
        SituaHoraActual();
        return;
    }
    const QTableWidgetItem *i = MesasHorarios->item(fila, columna);
    // Column 0 shows an hour, not a booking, so it counts as empty.
    QString texto = columna > 0 && i ? i->text().trimmed() : QString();
    if (texto.contains(u'#'))
        texto = texto.section(u'#', 1, 1);
    // Only a cell with a single number passes; a collision such as "12 - 15" does not parse and
    // reaches the notice below.
    if (numerico(texto)) {
        CargaReserva(texto.toLongLong());
        const QString mesa = txtMesa->text().trimmed();
        // "-1" stands for a reservation without a table, so its labels stay empty.
        Label7->setText(mesa != u"-1" ? DameDescripcionMesaSinLugar(m_app, mesa) : QString());
        Label8->setText(mesa != u"-1" ? DameLugarMesa(m_app, mesa) : QString());
        // Finishing, cancelling and seating demand this flag, and the save reads it as a
        // modification.
        ReservaCargada = true;
        btnModificar->show();
        return;
    }
    if (texto.contains(u'-'))
        Aviso(m_app, QStringLiteral("Existe una colision en las reservas. Pulse el botón 'Buscar Reserva' y escriba el "
                                    "código de Reserva para ver la información correspondiente"));
    if (!frmDatos->isVisible())
        btnModificar->hide();
}

// ------------------------------------------------- places, summary, times

void frmReserva::CargaLugaresServicio()
{
    // Two parallel lists, indexed by the strip's column; entry 0 is the place "Sin", which is
    // there even when the read fails.
    CodigosLugarServicio = {QStringLiteral("Sin")};
    NombresLugarServicio = {QStringLiteral("Sin")};
    const auto leidos = AtrapaPaso([&] { return LugaresReservas(m_app); });
    if (!leidos)
        Aviso(m_app, QStringLiteral("Error en Planing. Descripcion ") + leidos.error());
    else
        // Every place that takes reservations has its cell, however many:
        // the strip shares its width among them all.
        for (const auto &[codigo, nombre] : leidos.valor()) {
            CodigosLugarServicio << codigo;
            NombresLugarServicio << nombre;
        }
    // With no place remembered, the first real one is taken.
    if (LugarActual.isEmpty() && CodigosLugarServicio.size() > 1)
        LugarActual = CodigosLugarServicio[1];
    LugarServicio->setColumnCount(int(CodigosLugarServicio.size()));
    for (int c = 0; c < CodigosLugarServicio.size(); ++c) {
        auto *i = new QTableWidgetItem(c == 0 ? QStringLiteral("Sin Asignar") : NombresLugarServicio[c]);
        i->setTextAlignment(Qt::AlignCenter);
        i->setBackground(kColorLugar);
        LugarServicio->setItem(0, c, i);
    }
    // Every place the strip's width shared out, 10 twips (of 15 a pixel)
    // less for each place.
    const int n = int(CodigosLugarServicio.size()) - 1;
    // With 4 places there are 5 cells: a viewport of 1000 pixels gives 200 each, less 40/15,
    // rounded to 197.
    const int ancho = qRound(LugarServicio->viewport()->width() / double(n + 1) - 10.0 * n / 15);
    for (int c = 0; c <= n; ++c)
        LugarServicio->setColumnWidth(c, std::max(ancho, 1));
    // Moves the highlight only; the place shown does not change with it.
    LugarServicio->setCurrentCell(0, 0);
}

// A touch on the strip has two meanings. After Command7 it sets the place of the reservation in
// the form; otherwise it changes the place that the book shows and loads its day.
void frmReserva::LugarServicio_Click(int columna)
{
    // Also covers a column of -1, which the strip reports when it has no current cell.
    if (columna < 0 || columna >= CodigosLugarServicio.size())
        return;
    const QString codigo = CodigosLugarServicio[columna], nombre = NombresLugarServicio[columna];
    if (CambiandoLugar) {
        TmrReservas_Timer();
        if (nombre != u"Sin") {
            lblLugarServicio->setText(nombre);
            // The save reads the place from here; the grid is not reloaded, so the form stays as
            // it is.
            TagLugar = codigo;
        } else {
            LugarActual = QStringLiteral("Sin");
            lblLugarServicio->setText(QStringLiteral("Sin Asignar"));
            TagLugar = QStringLiteral("Sin");
        }
        // The choice holds for one touch; the next one changes the book's place again.
        CambiandoLugar = false;
        return;
    }
    PreseleccionaHora();
    if (nombre == u"Sin") {
        LugarActual = QStringLiteral("Sin");
        CargaPlaning();
        lblLugarServicio->setText(QStringLiteral("Sin Asignar"));
        TagLugar = QStringLiteral("Sin");
    } else if (!nombre.isEmpty()) {
        // Must be set before CargaPlaning, which reads it to choose the reservations.
        LugarActual = codigo;
        CargaPlaning();
        lblLugarServicio->setText(nombre);
        // A reservation entered now belongs to this place unless the form is cleared, which sets
        // it back to "Sin".
        TagLugar = LugarActual;
    }
}

// Writes how many reservations the day has, and the count of each place into its cell of the
// strip, for instance "Reservas hoy 12 en 1 hora hay 3".
void frmReserva::ActualizaResumenReservas(const QDate &dia)
{
    QString texto = QStringLiteral("Sin reservas");
    // The hour from which the coming reservations are counted is the one in the lists, not the
    // clock.
    const QString t = ComboHoras->currentText() + u':' + ComboMinutos->currentText();
    IntentaPaso(m_app, QStringLiteral("ActualizaResumenReservas "), [&] {
        const ResumenReservas r = ResumenReservasDia(m_app, dia, t);
        if (r.Hoy > 0)
            texto = QStringLiteral("Reservas hoy ") + QString::number(r.Hoy);
        for (int c = 0; c < CodigosLugarServicio.size(); ++c) {
            const int k = r.PorLugar.value(CodigosLugarServicio[c]);
            // A place without reservations shows its bare name, which also removes the count of an
            // earlier day.
            const QString sufijo = k > 0 ? QStringLiteral(" (%1)").arg(k) : QString();
            // The strip may not have been built with this many cells yet.
            if (QTableWidgetItem *i = LugarServicio->item(0, c))
                i->setText((c == 0 ? QStringLiteral("Sin asignar") : NombresLugarServicio[c]) + sufijo);
        }
        if (r.ProximaHora > 0)
            texto += QStringLiteral(" en 1 hora hay ") + QString::number(r.ProximaHora);
    });
    // Outside the step, so a read that fails at once still replaces the old day's figures with
    // "Sin reservas".
    Label15->setText(texto);
}

// Sets the hour lists and the start time from forzarhora when that ends in a valid "HH:mm", and
// from the clock otherwise.
void frmReserva::PreseleccionaHora()
{
    QTime t = QTime::fromString(forzarhora.trimmed().right(5), QStringLiteral("HH:mm"));
    if (!t.isValid())
        t = m_app.clock().now().time();
    // Works because the list's index is the hour itself.
    ComboHoras->setCurrentIndex(t.hour());
    const int m = t.minute();
    // Takes the quarter that closes the current one: minute 7 gives 15, 16 gives 30 and 31 gives
    // 45.
    ComboMinutos->setCurrentText(m >= 1 && m <= 15   ? QStringLiteral("15")
                                 : m >= 16 && m <= 30 ? QStringLiteral("30")
                                 : m >= 31 && m <= 45 ? QStringLiteral("45")
                                                      : QStringLiteral("00"));
    mskHoraInicio->setTime(QTime::fromString(ComboHoras->currentText() + u':' + ComboMinutos->currentText(),
                                             QStringLiteral("HH:mm")));
}

// Selects a length in the two lists by index: 90 minutes with a step of 15 is hour entry 1 and
// minute entry 2, which reads 30.
void frmReserva::PoneDuracionMinutos(int minutos)
{
    const int salto = std::clamp(m_app.state<ParametrosPantallaVentas>().SaltoHorario, 1, 60);
    const int h = minutos / 60, m = (minutos % 60) / salto;
    // A length outside the lists falls back to one hour, such as 6 hours in a shop, whose list
    // ends at 5.
    if (h < cmbDuracionHoras->count() && m < cmdDuracionMinutos->count()) {
        cmbDuracionHoras->setCurrentIndex(h);
        cmdDuracionMinutos->setCurrentIndex(m);
    } else {
        cmbDuracionHoras->setCurrentIndex(1);
        cmdDuracionMinutos->setCurrentIndex(0);
    }
}

// ------------------------------------------------------------------- editor

QTime frmReserva::Duracion() const
{
    // The length held as a time of day, 1:30 for an hour and a half; the lists end at 8 hours, so
    // it stays a valid QTime.
    return QTime(cmbDuracionHoras->currentText().toInt(), cmdDuracionMinutos->currentText().toInt());
}

// True for a whole number, blanks around it allowed: "-1" passes, an empty text and "12 - 15" do
// not.
bool frmReserva::numerico(const QString &texto) const
{
    bool ok = false;
    texto.trimmed().toLongLong(&ok);
    return ok;
}

void frmReserva::CalculaHoraFin()
{
    // Either list can have no entry selected, and then there is no length to add.
    if (cmbDuracionHoras->currentText().isEmpty() || cmdDuracionMinutos->currentText().isEmpty())
        return;
    const QTime fin = CalcularFinReserva(mskHoraInicio->time(), Duracion());
    // The hour without a leading zero and the minutes with two digits, so 9:05 is written "9:05",
    // which leeHoraFila reads back.
    txtHoraFin->setText(etiquetaHora(fin.hour(), 0).chopped(2) + fin.toString(QStringLiteral("mm")));
}

// Empties the form and locks it; habilitarControles has to follow before anything can be typed. It
// does not touch ReservaCargada or the record in m_cargada, which its callers manage.
void frmReserva::limpiarFormulario()
{
    {
        const QSignalBlocker b(dtPicker);
        dtPicker->setDate(dtpFechaGlobal->date().isValid() ? dtpFechaGlobal->date() : m_app.clock().today());
    }
    txtHoraFin->clear();
    // The slot touched last wins over the hour lists.
    if (!HoraSeleccionada.isEmpty())
        mskHoraInicio->setTime(leeHoraFila(HoraSeleccionada));
    else
        mskHoraInicio->setTime(QTime::fromString(ComboHoras->currentText() + u':' + ComboMinutos->currentText(),
                                                 QStringLiteral("HH:mm")));
    Check1->setChecked(false);
    Check2->setChecked(false);
    TagEmail.clear();
    for (QLineEdit *e : {txtLugarServicio, txtMesa, txtNombre, txtNumeroCliente, TxtObservaciones, Text1, Text5, Text6,
                         Text7})
        e->clear();
    txtNumeroComensales->setText(QStringLiteral("1"));
    TagArticulo.clear();
    TagMesa.clear();
    // Minus one stands for a reservation that has not been stored.
    numeroReserva = -1;
    TagLugar = QStringLiteral("Sin");
    m_mantieneStatusPalvo = false;
    for (QLabel *l : {Label7, Label8, Label14, lblcover, Text2, Text3, Text4})
        l->clear();
    // CargaReserva disables the whole group for a reservation of the outside service, so it has to
    // be released for the next one.
    frmHoras->setEnabled(true);
    // The same controls that habilitarControles unlocks; a control added to one list belongs in
    // the other too.
    for (QWidget *w : std::initializer_list<QWidget *>{mskHoraInicio, cmbDuracionHoras, cmdDuracionMinutos,
                                                       txtLugarServicio, txtMesa, txtNombre, txtNumeroCliente,
                                                       TxtObservaciones, txtNumeroComensales, Text1, Text5, dtPicker,
                                                       btnBuscarCliente, btnBuscarMesa, btnCancelar, btnGrabar})
        w->setEnabled(false);
}

void frmReserva::habilitarControles()
{
    // Enabling a control inside a disabled parent does not release it, so the date and hours of an
    // outside reservation stay locked through frmHoras.
    for (QWidget *w : std::initializer_list<QWidget *>{mskHoraInicio, cmbDuracionHoras, cmdDuracionMinutos,
                                                       txtLugarServicio, txtMesa, txtNombre, txtNumeroCliente,
                                                       TxtObservaciones, txtNumeroComensales, Text1, Text5, dtPicker,
                                                       btnBuscarCliente, btnBuscarMesa, btnCancelar, btnGrabar})
        w->setEnabled(true);
}

void frmReserva::btnNuevo_Click()
{
    // Makes the save build a blank record with number -1 instead of starting from the one loaded
    // before.
    ReservaCargada = false;
    frmDatos->show();
    limpiarFormulario();
    // After the clearing, which locks the same controls.
    habilitarControles();
    dtPicker->setDate(dtpFechaGlobal->date());
    // Called explicitly because a start time that did not change emits no signal, and the end has
    // just been cleared.
    CalculaHoraFin();
}

// Opens the form on the reservation already in its fields. It reads nothing, so CargaReserva must
// have run before.
void frmReserva::btnModificar_Click()
{
    ReservaCargada = true;
    frmDatos->show();
    habilitarControles();
}

// Reads a reservation into the fields, their hidden codes and the summary below them. It neither
// shows nor unlocks the form.
void frmReserva::CargaReserva(qint64 numero)
{
    std::optional<Reserva> r;
    IntentaPaso(m_app, QStringLiteral("CargaReserva "), [&] { r = LeeReserva(m_app, numero); });
    // Not found or not readable: the fields and the loaded record stay as they were.
    if (!r)
        return;
    // The whole record is kept, so that a save can carry along the values that the form does not
    // show.
    m_cargada = *r;
    Label14->setText(QStringLiteral("Cliente  #Resera ") + QString::number(r->nReserva));
    numeroReserva = r->nReserva;
    dtPicker->setDate(r->Fecha);
    // Seconds are dropped, as the form and the slots work in minutes.
    mskHoraInicio->setTime(QTime(r->Hora.hour(), r->Hora.minute()));
    lblcover->setText(r->EsExterna() ? r->ReservaCover : QString());
    // The date, start and length of an outside reservation cannot be changed here.
    frmHoras->setEnabled(!r->EsExterna());
    cmbDuracionHoras->setCurrentText(QString::number(r->DuracionMin / 60));
    // The first entry of the minutes list is "00", so a zero written as "0" would not be found.
    const int minutos = r->DuracionMin % 60;
    cmdDuracionMinutos->setCurrentText(minutos == 0 ? QStringLiteral("00") : QString::number(minutos));
    CalculaHoraFin();
    txtNumeroCliente->setText(r->DniCliente);
    txtNombre->setText(r->NombreCliente);
    txtNumeroComensales->setText(QString::number(r->Personas));
    // The article's code travels here, while Text6 shows only its description.
    TagArticulo = r->CodigoArticulo;
    Text6->setText(r->DescripcionArticulo);
    Text5->setText(FormateaCentimos(r->Prepago));
    // Budget 0 means none and is shown as an empty field; the save turns the empty text back into
    // 0.
    Text7->setText(r->Presupuesto != 0 ? QString::number(r->Presupuesto) : QString());
    Text1->setText(r->Telefono);
    txtMesa->setText(r->Mesa);
    TagMesa = r->Mesa;
    txtLugarServicio->setText(r->Lugar);
    // The save takes the place and the table from these two codes, not from the fields.
    TagLugar = r->Lugar;
    // The table and place by name, as the table choice shows them.
    Label7->setText(DameDescripcionMesaSinLugar(m_app, r->Mesa));
    Label8->setText(DameNombreLugarDesdeBase(m_app, r->Lugar));
    TxtObservaciones->setText(r->Observaciones);
    chkAvisado->setChecked(r->Avisado);
    Text4->setText(r->NombreCliente);
    Text2->setText(QString::number(r->Personas));
    Text3->setText(QStringLiteral("Telefono:") + r->Telefono + QStringLiteral("\r\n") + r->Observaciones);
}

// Checks the fields before a save, stops at the first problem with a notice and fills in values
// for optional fields left blank.
bool frmReserva::verificarDatos()
{
    // A blank phone or remark is not an error; it is stored as a single space.
    if (Text1->text().trimmed().isEmpty())
        Text1->setText(QStringLiteral(" "));
    if (cmbDuracionHoras->currentText().isEmpty()) {
        Aviso(m_app, QStringLiteral("No ha seleccionado las horas de duración de la reserva"));
        return false;
    }
    if (cmdDuracionMinutos->currentText().isEmpty()) {
        Aviso(m_app, QStringLiteral("No ha seleccionado los minutos de duración de la reserva"));
        return false;
    }
    if (txtNombre->text().trimmed().isEmpty()) {
        Aviso(m_app, QStringLiteral("Debe introducir el nombre del cliente"));
        return false;
    }
    if (txtNumeroComensales->text().trimmed().isEmpty()) {
        Aviso(m_app, QStringLiteral("Debe introducir el número de Clientes"));
        return false;
    }
    // "-1" is the code of a customer who was not picked from the customer records.
    if (txtNumeroCliente->text().trimmed().isEmpty())
        txtNumeroCliente->setText(QStringLiteral("-1"));
    if (!numerico(txtNumeroCliente->text())) {
        Aviso(m_app, QStringLiteral("El número de Cliente ha de ser un valor numérico"));
        return false;
    }
    if (TxtObservaciones->text().trimmed().isEmpty())
        TxtObservaciones->setText(QStringLiteral(" "));
    bool ok = false;
    const int n = txtNumeroComensales->text().trimmed().toInt(&ok);
    // Limits the number to 16 bits: 40000 is a valid int but is refused.
    if (!ok || n < -32768 || n > 32767) {
        Aviso(m_app, QStringLiteral("El número de clientes debe ser un valor numérico"));
        return false;
    }
    const QString fin = txtHoraFin->text().trimmed();
    // An empty end is accepted, and the length from the lists then applies.
    if (!fin.isEmpty() && !leeHoraFila(fin.endsWith(u':') ? fin.chopped(1) : fin).isValid()) {
        Aviso(m_app, QStringLiteral("La hora de fin no es una hora válida"));
        return false;
    }
    return true;
}

// Builds the record to store from the fields, assuming that verificarDatos has passed. A
// modification starts from the record as read, so values without a field on the form are kept.
Reserva frmReserva::reservaDeCampos() const
{
    Reserva r = ReservaCargada ? m_cargada : Reserva{};
    // The number decides between a new record and the existing one.
    r.nReserva = ReservaCargada ? numeroReserva : -1;
    r.Fecha = dtPicker->date();
    r.Hora = QTime(mskHoraInicio->time().hour(), mskHoraInicio->time().minute());
    const QTime d = Duracion();
    r.DuracionMin = d.hour() * 60 + d.minute();
    // A typed end time that differs from the length's sets the length.
    const QString textoFin = txtHoraFin->text().trimmed();
    const QTime fin = leeHoraFila(textoFin.endsWith(u':') ? textoFin.chopped(1) : textoFin);
    // An end that matches the lists is the one computed by CalculaHoraFin, so only a different one
    // counts as typed.
    if (fin.isValid() && fin != CalcularFinReserva(r.Hora, d)) {
        int minutos = r.Hora.secsTo(fin) / 60;
        // The end lies on the next day: from 23:00 to 1:00 is -1320 minutes, plus 1440 gives 120.
        if (minutos < 0)
            minutos += 24 * 60;
        r.DuracionMin = minutos;
    }
    r.Personas = txtNumeroComensales->text().trimmed().toInt();
    r.NombreCliente = txtNombre->text().trimmed();
    r.DniCliente = txtNumeroCliente->text().trimmed();
    r.Telefono = Text1->text();
    r.Observaciones = TxtObservaciones->text();
    // Without a place there is no table either, whatever TagMesa still holds.
    if (TagLugar != u"Sin" && !TagLugar.isEmpty()) {
        r.Lugar = TagLugar;
        // A place can be booked with its table still open, stored as "-1".
        r.Mesa = TagMesa.isEmpty() ? QStringLiteral("-1") : TagMesa;
    } else {
        r.Lugar = QStringLiteral("Sin");
        r.Mesa = QStringLiteral("-1");
    }
    r.Avisado = chkAvisado->isChecked();
    r.CodigoArticulo = TagArticulo;
    r.DescripcionArticulo = Text6->text();
    // A prepayment is never stored below zero.
    r.Prepago = std::max<Centimos>(0, ACentimos(Text5->text()));
    r.Presupuesto = Text7->text().trimmed().toInt();
    return r;
}

// Checks, charges, stores and confirms, in that order. The money is taken before the write, so
// each way on which the reservation is not stored has to give it back. Termina also ends here, to
// save the form after changing the status.
void frmReserva::btnGrabar_Click()
{
    // A change of place that was asked for but not made ends with the save.
    CambiandoLugar = false;
    if (verificarDatos()) {
        Reserva r = reservaDeCampos();
        txtLugarServicio->setText(r.Lugar);
        txtMesa->setText(r.Mesa);
        const bool tienda = m_app.state<ParametrosPantallaVentas>().EsTienda;
        const bool modifica = ReservaCargada;
        Centimos prepagoMovido = 0;
        // Filled by the save with the parts of an earlier prepayment that have to go back, each
        // with its method.
        QList<DevolucionPrepago> devoluciones;
        const QString errorGrabar = modifica ? QStringLiteral("Error al actualizar la reserva, por favor intentelo de nuevo más tarde")
                                             : QStringLiteral("Error al grabar la reserva, por favor intentelo de nuevo más tarde");
        // A failed write: a new reservation's notice carries the error's
        // text right after it; a modification's notice is told alone.
        const auto errorEscritura = [&](const std::exception &e) {
            return modifica ? errorGrabar : errorGrabar + u'.' + TextoError(e);
        };
        // A prepayment to take goes through the method the operator picks,
        // whose peer takes the money before the reservation is stored; the
        // table's collision is asked about first, so that nothing is taken
        // for a save the operator would not make.
        std::unique_ptr<PrepagoCobrado> cobrado;
        // Lives outside the block below because the save receives a pointer to it.
        std::optional<PrepagoTomado> tomado;
        // A shop accepts overlapping reservations without being asked.
        bool aceptaColision = tienda;
        if (m_cobro) {
            // Reads the amount to move and the collision in one step, so that a failure of either
            // stops the save before any charge.
            const auto porCobrar = IntentaPaso(m_app, QStringLiteral("Grabar reserva "), [&] {
                const bool colision = !aceptaColision && ExisteColisionReserva(m_app, r);
                return std::make_pair(PrepagoAMover(m_app, r), colision);
            });
            if (!porCobrar) {
                Aviso(m_app, errorGrabar + QStringLiteral(". ") + porCobrar.error());
                return;
            }
            // Nothing to charge, or an amount to give back, goes straight to the save.
            if (porCobrar.valor().first > 0) {
                if (porCobrar.valor().second) {
                    if (!Pregunta(m_app, QStringLiteral("Se producira una colisión, ¿desea continuar?")))
                        return;
                    aceptaColision = true;
                }
                cobrado = m_cobro->Cobra(m_app, this, porCobrar.valor().first);
                // No payment, no reservation: the form stays open with its data.
                if (!cobrado)
                    return;
                // Tells the save which method took the money and how much it was.
                tomado = PrepagoTomado{cobrado->Forma, porCobrar.valor().first};
            }
        }
        // Tries the write once and may run a second time after a collision. An empty result means
        // that it failed and that the operator has already been told.
        const auto graba = [&](bool acepta) -> std::optional<ResultadoGrabaReserva> {
            try {
                // A second attempt must not add to the refunds listed by the first.
                devoluciones.clear();
                return GrabaReserva(m_app, r, acepta, !m_mantieneStatusPalvo, &prepagoMovido, tomado ? &*tomado : nullptr,
                                    &devoluciones);
            } catch (const std::exception &e) {
                Aviso(m_app, errorEscritura(e));
                return std::nullopt;
            }
        };
        std::optional<ResultadoGrabaReserva> resultado = graba(aceptaColision);
        // Asked here only if no money was taken; with a payment the question came before it, and a
        // collision found now arose in the meantime.
        if (resultado == ResultadoGrabaReserva::Colision && !cobrado) {
            if (!Pregunta(m_app, QStringLiteral("Se producira una colisión, ¿desea continuar?")))
                return;
            resultado = graba(true);
        }
        // Covers a collision, a changed status and a failed write alike.
        if (cobrado && resultado != ResultadoGrabaReserva::Grabada) {
            // Not stored: the money goes back through the peer that took it.
            cobrado->Devuelve(m_app);
            // After a failed write the notice has already been shown.
            if (resultado)
                Aviso(m_app, resultado == ResultadoGrabaReserva::Colision
                                 ? QStringLiteral("La mesa se ha reservado en otro terminal a esa hora; no se ha cobrado nada")
                                 : QStringLiteral("La reserva ha cambiado en otro terminal; no se ha cobrado nada"));
            return;
        }
        if (resultado == ResultadoGrabaReserva::EstadoCambiado) {
            // Another till seated, cancelled or finished it: its change stays.
            std::optional<Reserva> actual;
            IntentaPaso(m_app, QStringLiteral("Grabar reserva "), [&] { actual = LeeReserva(m_app, r.nReserva); });
            Aviso(m_app, TextoReservaNoPendiente(actual));
            limpiarFormulario();
            frmDatos->hide();
            CargaPlaning();
        }
        if (resultado == ResultadoGrabaReserva::Grabada) {
            // Makes the Salir key close the dialog as accepted.
            m_grabada = true;
            // Noted only now, because it belongs to a reservation that is really stored.
            if (cobrado)
                cobrado->Anota(m_app, r.nReserva);
            // Paid back: each part by the method that took it; one that did
            // not go back has said so and the notice does not tell it.
            const QString devuelto = entregaDevoluciones(m_app, m_cobro, devoluciones, r.nReserva);
            // The money the save took or paid back is told with it.
            const bool enEfectivo = !cobrado || cobrado->Forma == u"CON";
            // The sign gives the direction: below zero the save paid money back, above zero it
            // took some, and at zero the notice says nothing of money.
            const QString prepago =
                prepagoMovido < 0    ? (devuelto.isEmpty() ? QString() : QStringLiteral(". ") + devuelto)
                : prepagoMovido == 0 ? QString()
                                     : (enEfectivo ? QStringLiteral(". Prepago cobrado en efectivo: ")
                                                   : QStringLiteral(". Prepago cobrado con ") + cobrado->Descripcion
                                                         + QStringLiteral(": "))
                                           + FormateaCentimos(prepagoMovido);
            AvisoTemporal(m_app, (modifica ? QStringLiteral("Reserva Modificada con éxito")
                                           : QStringLiteral("Reserva grabada con éxito"))
                                     + prepago);
            numeroReserva = r.nReserva;
            // Must precede the clearing below: it reads the name, the table and the print and mail
            // boxes from the form.
            ImprimeEnviaReserva(u' ' + QString::number(r.nReserva));
            limpiarFormulario();
            frmDatos->hide();
            CargaPlaning();
            // After CargaPlaning, which would otherwise leave the grid at the present hour.
            irPrimeraReserva(QString::number(r.nReserva));
        }
    }
    btnModificar->hide();
    // The next new reservation starts from the hour lists again instead of this slot.
    HoraSeleccionada.clear();
    ActualizaResumenReservas(dtpFechaGlobal->date());
}

// Drops what is on the form and closes it without writing. Termina and SonicClickUltra4_Click use
// it too, to leave the form behind them.
void frmReserva::btnCancelar_Click()
{
    CambiandoLugar = false;
    limpiarFormulario();
    frmDatos->hide();
    btnModificar->hide();
    HoraSeleccionada.clear();
    ActualizaResumenReservas(dtpFechaGlobal->date());
}

// Ends the loaded reservation, as cancelled or as finished. After the question and the reason it
// writes the new status, hands back the prepayment and then runs the normal save for the fields.
void frmReserva::Termina(bool cancelar)
{
    if (!ReservaCargada) {
        Aviso(m_app, QStringLiteral("No puede dar pòr terminada un reserva que no existe aun"));
        return;
    }
    if (!Pregunta(m_app, cancelar ? QStringLiteral("¿Desea cancelar la reserva?")
                                  : QStringLiteral("¿Desea dar por terminada la reserva?")))
        return;
    QString motivo;
    // The reason is compulsory: leaving the prompt or giving a blank text stops here, with nothing
    // changed.
    if (!Servicio<AccionesReservas>(m_app).PideTexto(m_app, this, QStringLiteral("Motivo de la cancelación"), motivo))
        return;
    if (motivo.trimmed().isEmpty())
        return;
    // Works on the record as it was read, not on edits still on the form.
    Reserva r = m_cargada;
    r.nReserva = numeroReserva;
    // TerminaReserva reports through these two: the refunds due, and whether the status was really
    // changed.
    QList<DevolucionPrepago> devoluciones;
    bool hecha = false;
    const auto devuelto = IntentaPaso(m_app, QStringLiteral("Terminar reserva "), [&] {
        return TerminaReserva(m_app, r, cancelar, motivo.trimmed(), &devoluciones, &hecha);
    });
    // The step failed, so no money is handed back and the save does not run.
    if (!devuelto)
        return;
    if (!hecha) {
        // Another till ended or changed it first: nothing is saved over it.
        std::optional<Reserva> actual;
        IntentaPaso(m_app, QStringLiteral("Terminar reserva "), [&] { actual = LeeReserva(m_app, r.nReserva); });
        Aviso(m_app, TextoReservaNoPendiente(actual));
        CargaPlaning();
        btnCancelar_Click();
        return;
    }
    // Only after the change has been stored, so that no refund is made for a reservation that
    // stays open.
    if (const QString texto = entregaDevoluciones(m_app, m_cobro, devoluciones, r.nReserva); !texto.isEmpty())
        Aviso(m_app, texto);
    // The save that follows starts from the status this till just wrote.
    if (!r.EsExterna())
        m_cargada.Status = kReservaCancelada;
    // The save that follows keeps the code just written for a reservation
    // of the outside service; the reason stays out of the notes it writes.
    m_mantieneStatusPalvo = !lblcover->text().isEmpty();
    btnGrabar_Click();
    // Cleared here as well as in limpiarFormulario, because a save that does not succeed may leave
    // the form uncleared.
    m_mantieneStatusPalvo = false;
}

void frmReserva::SonicClickUltra4_Click()
{
    // Seating needs a stored reservation, whose number the detail screen receives.
    if (!ReservaCargada) {
        Aviso(m_app, QStringLiteral("No puede dar por terminada un reserva que no existe aun"));
        return;
    }
    {
        // Its own block, so that the dialog is gone before the book is refreshed.
        FrmMostrarReservas detalle(m_app, this);
        detalle.LaReserva = QString::number(numeroReserva);
        m_app.dialogs().show(detalle);
        // Seating counts as a change of the book, just as a save does.
        if (detalle.Sentada)
            m_grabada = true;
    }
    ActualizaResumenReservas(dtpFechaGlobal->date());
    // Comes before the reload: it resets CambiandoLugar, without which the next call would set the
    // form's place instead of loading the day.
    btnCancelar_Click();
    LugarServicio_Click(LugarServicio->currentColumn());
}

void frmReserva::Command7_Click()
{
    AvisoTemporal(m_app, QStringLiteral("Seleccione el lugar de la reserva"));
    // The next touch on the strip gives the form its place; saving or cancelling the form drops
    // the request.
    CambiandoLugar = true;
}

// -------------------------------------------------------------- touch entries

void frmReserva::btnBuscarMesa_Click()
{
    // A text in lblcover marks a reservation of the outside service, whose table is not changed
    // here.
    if (!lblcover->text().isEmpty()) {
        Aviso(m_app, QStringLiteral("Modifique la reserva desde el covermanager"));
        return;
    }
    const QString c = Servicio<AccionesReservas>(m_app).EligeMesa(m_app, this, dtPicker->date(), mskHoraInicio->time()).trimmed();
    std::optional<CapacidadMesa> fila;
    // Leaving the choice without a table skips the query and ends in the notice that none was
    // found.
    if (!c.isEmpty())
        IntentaPaso(m_app, QStringLiteral("Busca mesa "), [&] { fila = DameCapacidadMesa(m_app, c); });
    // Takes the table and notes the covers accepted for it as "maximum#minimum", the form that
    // PideComensales reads. It uses the row read above, so it may only be called when one was
    // found.
    const auto toma = [&](qint64 superior, qint64 inferior) {
        txtLugarServicio->setText(fila->Lugar);
        txtMesa->setText(c);
        TagMesa = c;
        TagLugar = fila->Lugar;
        TagComensales = QString::number(superior) + u'#' + QString::number(inferior);
    };
    if (!fila) {
        Aviso(m_app, QStringLiteral("No se ha encontrado ninguna mesa con ese codigo interno"));
        TagComensales.clear();
        TagLugar = QStringLiteral("Sin");
    } else if (fila->MinPax == 0 && fila->MaxPax == 0) {
        // Both limits at 0 mark a table that takes no reservations; the table chosen before stays
        // in the fields.
        Aviso(m_app, QStringLiteral("La mesa seleccionada no se puede reservar. Revise los Ocupantes minimos y maximos "
                                    "de esa mesa"));
        if (TagLugar.isEmpty())
            TagLugar = QStringLiteral("Sin");
        TagComensales.clear();
    } else {
        if (!numerico(txtNumeroComensales->text()))
            txtNumeroComensales->setText(QStringLiteral("1"));
        const qint64 n = txtNumeroComensales->text().trimmed().toLongLong();
        // A limit without value counts as met.
        const qint64 minimo = fila->MinPax.value_or(std::min<qint64>(n, 0));
        // With 4 covers and no limits, the range becomes 0 to 4 and is met.
        const qint64 maximo = fila->MaxPax.value_or(std::max<qint64>(n, minimo));
        // Too many covers are allowed if the operator agrees, and their number becomes the new
        // maximum: 6 at a table for 2 to 4 gives "6#2".
        if (n >= minimo && n > maximo) {
            if (Pregunta(m_app, QStringLiteral("La mesa seleccionada tiene un maximos de ") + QString::number(maximo) +
                                    QStringLiteral(" ocupantes. ¿Quiere continuar con la reserva?")))
                toma(n, minimo);
            else
                TagComensales.clear();
        } else if (n < minimo) {
            // The same downwards: 1 cover at that table gives "4#1".
            if (Pregunta(m_app, QStringLiteral("La mesa seleccionada tiene un minimo de ") + QString::number(minimo) +
                                    QStringLiteral(" ocupantes. ¿Quiere continuar con la reserva?")))
                toma(maximo, n);
            else
                TagComensales.clear();
        } else {
            toma(maximo, minimo);
        }
    }
    // Written from the hidden codes in each case, so that after a refusal the labels still name
    // the table that the fields hold.
    Label7->setText(DameDescripcionMesaSinLugar(m_app, txtMesa->text()));
    Label8->setText(DameNombreLugarDesdeBase(m_app, txtLugarServicio->text()));
}

void frmReserva::PideComensales()
{
    QString valor = txtNumeroComensales->text().trimmed().isEmpty() ? QStringLiteral("1") : txtNumeroComensales->text();
    tecladoNumerico(m_app, this, QStringLiteral("Número Clientes"), valor);
    // No limits noted, because no table has been picked through the table search: any number is
    // taken.
    if (TagComensales.isEmpty()) {
        txtNumeroComensales->setText(valor);
        return;
    }
    // The maximum comes first, then the minimum.
    const QString superior = TagComensales.section(u'#', 0, 0), inferior = TagComensales.section(u'#', 1, 1);
    const double a = valor.toDouble();
    // With "4#2" noted, 5 and 1 are refused and the field keeps its number.
    if (a > superior.toDouble() || a < inferior.toDouble()) {
        Aviso(m_app, QStringLiteral("En la mesa seleccionada tiene como minimo ") + inferior +
                         QStringLiteral(" y como maximo ") + superior + QStringLiteral(" ocupantes"));
        return;
    }
    txtNumeroComensales->setText(valor);
}

void frmReserva::QuitaMesa()
{
    // The next save then writes the place "Sin" and the table "-1".
    TagLugar = QStringLiteral("Sin");
    // TagMesa need not be cleared, because reservaDeCampos reads it only when there is a place.
    for (QLabel *l : {lblLugarServicio, Label7, Label8})
        l->clear();
}

void frmReserva::PideTelefono()
{
    const auto r = FrmCambiaCantidad2::pide(m_app, this, QStringLiteral("telefono"), Text1->text().trimmed(), kModoTelefono);
    // Leaving the keypad keeps the old number.
    if (r.Aceptado)
        Text1->setText(r.Valor);
}

void frmReserva::PidePrepago()
{
    QString valor = Text5->text().trimmed();
    // Rewrites the typed amount in the usual money format, with anything below zero turned into 0.
    if (tecladoNumerico(m_app, this, QStringLiteral("Importe prepagado"), valor))
        Text5->setText(FormateaCentimos(std::max<Centimos>(0, ACentimos(valor))));
}

// Asks for the hour and the minutes one after the other: 21 and 30 give "21:30". The save converts
// this end into a length, unless the start or the length is changed afterwards, which computes the
// end anew.
void frmReserva::PideHoraFin()
{
    QString hora = QStringLiteral("1");
    tecladoNumerico(m_app, this, QStringLiteral("hora Inicio"), hora);
    QString minutos = QStringLiteral("0");
    tecladoNumerico(m_app, this, QStringLiteral("minutos"), minutos);
    // Not checked here; verificarDatos refuses an impossible time when saving.
    txtHoraFin->setText(hora + u':' + minutos);
}

void frmReserva::PideTexto(QLineEdit *campo, const QString &titulo)
{
    QString texto = campo->text();
    // Cut to the field's own limit: 50 characters for the name, 255 for the remarks.
    if (Servicio<AccionesReservas>(m_app).PideTexto(m_app, this, titulo, texto))
        campo->setText(texto.left(campo->maxLength()));
}

void frmReserva::PideArticulo()
{
    // Opens the article search set for sales; the result is empty when nothing was chosen, and
    // then the field keeps its article.
    const std::optional<QString> elegido = MuestraBuscar(m_app, this, [](FrmBuscar &b) {
        b.EstamosBuscarArticulos = true;
        b.EstamosCompras = false;
        b.EstamosBuscandoVentas = true;
    });
    if (elegido) {
        // The search leaves its choice in this shared state, so it is read straight after the
        // dialog.
        const auto &r = m_app.state<ResultadosBusqueda>();
        Text6->setText(r.DescripcionBuscada);
        TagArticulo = r.CodigoBuscado;
    }
}

void frmReserva::PidePresupuesto()
{
    Aviso(m_app, QStringLiteral("Genere o busque un presupuesto y pulse Preparar"));
    QString numero;
    // Leaving the budget search takes the budget off the reservation, while an answer that
    // contains "#" changes nothing.
    if (!Servicio<AccionesReservas>(m_app).BuscaPresupuesto(m_app, this, numero))
        Text7->clear();
    else if (!numero.contains(u'#'))
        Text7->setText(numero);
}

void frmReserva::btnBuscarCliente_Click()
{
    // Keeps a touch meant for the customer dialog from also picking a slot; MesasHorarios_Click
    // checks this state as well.
    MesasHorarios->setEnabled(false);
    Servicio<AccionesReservas>(m_app).EligeCliente(m_app, this);
    // The picker returns nothing itself: the customer chosen is the current one of the sale state.
    const QString k = m_app.state<EstadoVenta>().ClienteActual;
    std::optional<ClienteReserva> cliente;
    IntentaPaso(m_app, QStringLiteral("Busca cliente "), [&] { cliente = DameClienteReserva(m_app, k); });
    if (cliente) {
        txtNombre->setText(cliente->Nombre.left(50));
        txtNumeroCliente->setText(k);
        Text1->setText(cliente->Telefono);
        // A known address ticks the mail box and is offered when the confirmation is sent; a
        // customer without one must not inherit the former customer's address.
        if (!cliente->Email.isEmpty()) {
            TagEmail = cliente->Email;
            Check2->setChecked(true);
        } else {
            TagEmail.clear();
        }
    } else {
        Aviso(m_app, QStringLiteral("No se encuentran clientes"));
    }
    // The grid wakes up one second later. With the form as context, the call is dropped if the
    // form is destroyed before that.
    QTimer::singleShot(1000, this, [this] { MesasHorarios->setEnabled(true); });
}

// Receives the reservation found by a search; btnBuscarReserva_Click empties it before the dialog
// and reads it afterwards.
void frmReserva::asignarReserva(const Reserva &r) { ReservaBuscada = r; }

void frmReserva::btnBuscarReserva_Click()
{
    // Otherwise a search that was left would open the result of the previous one.
    ReservaBuscada.reset();
    {
        frmReservaBuscarReserva busca(m_app, *this, this);
        m_app.dialogs().show(busca);
    }
    if (!ReservaBuscada || ReservaBuscada->nReserva < 1) {
        btnModificar->hide();
        return;
    }
    // The stored reservation itself: its prepaid amount, article and budget
    // come with it, not those of the reservation shown before.
    const qint64 numero = ReservaBuscada->nReserva;
    CargaReserva(numero);
    {
        // The date is set without its signal, because that would draw the day for the old place;
        // the place is set next and the day is then loaded once.
        const QSignalBlocker b(dtpFechaGlobal);
        dtpFechaGlobal->setDate(dtPicker->date());
    }
    // The book moves to the place of the reservation found, so that its block is on the grid.
    LugarActual = txtLugarServicio->text();
    CargaPlaning();
    irPrimeraReserva(QString::number(numero));
    btnModificar->show();
    // A reservation that was searched for opens for editing at once, unlike one touched on the
    // grid.
    btnModificar_Click();
}

// Runs each minute, on opening and when a place is given to the form. A failure goes to the log
// only, so that no notice interrupts the operator.
void frmReserva::TmrReservas_Timer()
{
    // A failure is tried again at the next tick.
    if (const auto r = AtrapaPaso([&] { CompletaReservasExternas(m_app); }); !r)
        EscribeLog(m_app, QStringLiteral("TmrReservas ") + r.registro());
}

// ------------------------------------------------------------ confirmation

void frmReserva::ImprimeEnviaReserva(const QString &numero)
{
    // Builds the confirmation from the fields on screen, so it must run before the form is
    // cleared; each of the two boxes then decides on its own copy, printed or mailed.
    const auto &pv = m_app.state<ParametrosPantallaVentas>();
    QStringList lineas{QString()};
    DatosTicketReserva d;
    d.Numero = numero;
    d.Fecha = dtPicker->date();
    d.Hora = mskHoraInicio->time();
    d.Nombre = txtNombre->text();
    // The names from the labels, not the codes of the hidden fields.
    d.Mesa = Label7->text() + u' ' + Label8->text();
    d.Personas = txtNumeroComensales->text();
    d.Observaciones = TxtObservaciones->text();
    EnvioEmailReserva(lineas, d, pv.EsTienda || pv.EsPeluqueria, m_app.clock().now());
    // The finished lines are also left in the shared log state, even when neither box is ticked.
    m_app.state<EstadoRegistro>().LineasInforme = lineas;
    if (Check1->isChecked())
        ImprimeTicketReserva(m_app, lineas, true);
    if (Check2->isChecked()) {
        // The customer's address found in the search is the starting value; the operator settles
        // the final list.
        const QStringList direcciones = PideDireccionesEmail(m_app, this, TagEmail);
        EnviaEmailReserva(m_app, lineas, direcciones);
    }
}

} // namespace tpv
