/*
 * Looks up stored reservations and shows them in a touch-driven grid with its own on-screen
 * keyboard. The filters, the date, the search key and, after a short wait, typing all end in
 * cmdBuscarCliente_Click, which reads the controls into a filter, fills m_reservas and then
 * rebuilds the grid, its colours and the text listing, in that order. Grid row i shows
 * m_reservas[i - 1], because row 0 holds the captions, and a touched row reaches the reservation
 * editor through that relation. The colours and the listing are worked out from the cells' texts,
 * so the grid must be filled before either runs.
 */
#include "backoffice/frm_buscar_reserva.h"

#include "backoffice/frm_mostrar_reservas.h"
#include "backoffice/frm_reserva.h"
#include "backoffice/ticket_reserva.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/datos_operador_mesa.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pantalla_completa.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tpv {

namespace {

// Laid out by position: the first 10 letters form the upper row, the next 10 the middle one and
// the last 7 the lower one. The Ñ takes two bytes in UTF-8, so the text becomes a QString before
// it is cut letter by letter.
const char *const kLetrasBusquedaReserva = "QWERTYUIOPASDFGHJKLÑZXCVBNM";

// These numbers are positions both in the grid and in the array of values CargaGridReservas
// builds. A new column needs its place in the two, an entry in kColumnas and a change wherever 14
// is written as the number of columns.
enum ColumnaBusqueda {
    kColNumero = 0, kColFecha = 1, kColHora = 2, kColDuracion = 3, kColPax = 4, kColMesa = 5, kColLugar = 6,
    kColCliente = 7, kColNombre = 8, kColTelefono = 9, kColObservaciones = 10, kColStatus = 11, kColMesaReal = 12,
    kColMotivo = 13,
};

// The grid's columns with their widths in the screen's design units: the
// screen's design is 15255 units wide, so the columns grow with it; 0
// hides a column, -1 keeps the grid's own width.
struct ColumnaGrid {
    int columna;
    const char *cabecera;
    int ancho;
};
// The columns of width 0 are hidden but still filled, and two of them are read later:
// ponerColorines takes the state from its cell and PreparaTextoReservas takes the table from
// NMesareal.
constexpr ColumnaGrid kColumnas[] = {{kColNumero, "Nº", 600},
                                     {kColFecha, "Fecha", -1},
                                     {kColHora, "Hora", 700},
                                     {kColDuracion, "Duración", 800},
                                     {kColPax, "PAX", 500},
                                     {kColMesa, "NMesa", 2500},
                                     {kColLugar, "Lugar", 0},
                                     {kColCliente, "", 100},
                                     {kColNombre, "Nombre Cliente", 2900},
                                     {kColTelefono, "Teléfono", 1200},
                                     {kColObservaciones, "Observaciones", 4000},
                                     {kColStatus, "", 0},
                                     {kColMesaReal, "NMesareal", 0},
                                     {kColMotivo, "Motivo cancela", 0}};
constexpr double kAnchoDiseno = 15255;

} // namespace

// Builds the widgets, connects them and runs the first search. The grid must exist before
// AnchosColumnas is called, and all the filter controls before the closing cmdBuscarCliente_Click,
// which reads each of them.
frmReservaBuscarReserva::frmReservaBuscarReserva(App &app, frmReserva &editor, QWidget *parent)
    : QDialog(parent), m_app(app), m_editor(editor)
{
    setObjectName(QStringLiteral("frmReservaBuscarReserva"));
    setWindowTitle(QStringLiteral("Buscar reservas"));
    ui::LlenaPantalla(*this);
    const auto &pv = m_app.state<ParametrosPantallaVentas>();
    auto *layout = new QVBoxLayout(this);
    auto *arriba = new QGridLayout;
    dtpFechaGlobal = ui::Nombrado<QDateEdit>(this, QStringLiteral("dtpFechaGlobal"));
    dtpFechaGlobal->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtpFechaGlobal->setCalendarPopup(true);
    txtDatosCliente = ui::Nombrado<QLineEdit>(this, QStringLiteral("txtDatosCliente"));
    arriba->addWidget(dtpFechaGlobal, 0, 0);
    arriba->addWidget(new QLabel(QStringLiteral("Datos Cliente  /  teléfono"), this), 0, 1);
    arriba->addWidget(txtDatosCliente, 0, 2);
    const char *opciones[] = {"Todas ", "Reservas pendientes", "Reservas canceladas", "Reservas sentadas",
                              "Reservas finalizadas"};
    // The choices in two rows: in one they made the window wider than the
    // smallest display.
    for (int i = 0; i < 5; ++i) {
        ChrOpciones[i] = new QRadioButton(QString::fromUtf8(opciones[i]), this);
        ChrOpciones[i]->setObjectName(QStringLiteral("ChrOpciones(%1)").arg(i));
        arriba->addWidget(ChrOpciones[i], 1 + i / 3, i % 3);
    }
    // The index of a choice is the state number the filter carries, so the screen starts at 1, the
    // pending ones. setChecked does not emit clicked, the signal connected further down, so it
    // starts no search.
    ChrOpciones[1]->setChecked(true);
    Check3 = new QCheckBox(QStringLiteral("Buscar reservas solo esta fecha"), this);
    Check3->setObjectName(QStringLiteral("Check3"));
    Check3->setChecked(true);
    arriba->addWidget(Check3, 3, 0, 1, 2);
    const auto boton = [this](const char *nombre, const QString &texto) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        // Thirteen keys a row shrink with the display, to a finger's size.
        b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        b->setMinimumSize(48, 48);
        return b;
    };
    cmdBuscarCliente = boton("cmdBuscarCliente", QStringLiteral("Buscar"));
    SonicClickUltra1 = boton("SonicClickUltra1", QStringLiteral("Reserva"));
    SonicClickUltra1->setToolTip(QStringLiteral("Enviar por email"));
    SonicClickUltra2 = boton("SonicClickUltra2", QStringLiteral("Reserva"));
    SonicClickUltra2->setToolTip(QStringLiteral("Imprimir"));
    Command1 = boton("Command1", QStringLiteral("Salir"));
    cmdBuscarCliente->setPicture(ui::FrmDibujosMesas::ImageList128(6));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    SonicClickUltra2->setPicture(ui::FrmDibujosMesas::ImageList128(10));
    SonicClickUltra1->setPicture(ui::FrmDibujosMesas::ImageList2(1));
    arriba->addWidget(cmdBuscarCliente, 3, 2);
    arriba->addWidget(SonicClickUltra1, 2, 3);
    arriba->addWidget(SonicClickUltra2, 3, 3);
    arriba->addWidget(Command1, 0, 3);
    layout->addLayout(arriba);

    // One row to begin with, for the captions: the widget's own header is hidden and row 0 stands
    // in for it, so the data rows count from 1.
    MesasHorarios = new QTableWidget(1, 14, this);
    MesasHorarios->setObjectName(QStringLiteral("MesasHorarios"));
    MesasHorarios->horizontalHeader()->hide();
    // The state's colour cell is a thin strip at any width.
    MesasHorarios->horizontalHeader()->setMinimumSectionSize(1);
    MesasHorarios->verticalHeader()->hide();
    MesasHorarios->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MesasHorarios->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(MesasHorarios, 1);
    const bool tienda = pv.EsTienda || pv.EsPeluqueria;
    for (const ColumnaGrid &c : kColumnas)
        MesasHorarios->setItem(0, c.columna,
                               new QTableWidgetItem(QString::fromUtf8(tienda && c.columna == kColMesa ? "Lugar" : c.cabecera)));
    // Fixed in pixels here, since the -1 of this column in kColumnas makes AnchosColumnas pass
    // over it.
    MesasHorarios->setColumnWidth(kColFecha, 90);
    AnchosColumnas();

    auto *teclado = new QGridLayout;
    for (int i = 0; i < 10; ++i) {
        // (i + 1) % 10 puts the keys in the order 1 to 9 and then 0: i = 0 gives 1, i = 8 gives 9
        // and i = 9 gives 0. The object name carries the digit, while the array is indexed by i.
        FpNumeros[i] = boton("FpNumeros", QString::number((i + 1) % 10));
        FpNumeros[i]->setObjectName(QStringLiteral("FpNumeros(%1)").arg((i + 1) % 10));
        teclado->addWidget(FpNumeros[i], 0, i + 2);
        connect(FpNumeros[i], &QAbstractButton::clicked, this, [this, i] { teclea(QString::number((i + 1) % 10)); });
    }
    const QString letras = QString::fromUtf8(kLetrasBusquedaReserva);
    for (int i = 0; i < 27; ++i) {
        FbTeclado[i] = boton("FbTeclado", letras.mid(i, 1));
        FbTeclado[i]->setObjectName(QStringLiteral("FbTeclado(%1)").arg(i));
        // The letter at i = 12 falls in the middle row at 12 - 10 = 2, and one column further
        // right when placed, because column 0 is kept for the case switch.
        const int fila = i < 10 ? 1 : i < 20 ? 2 : 3;
        const int col = i < 10 ? i : i < 20 ? i - 10 : i - 20;
        teclado->addWidget(FbTeclado[i], fila, col + 1);
        ui::TouchButton *tecla = FbTeclado[i];
        // The caption is read when the key is pressed, not when it is connected, so the letter
        // typed follows the case last set by fpBtn1.
        connect(tecla, &QAbstractButton::clicked, this, [this, tecla] { teclea(tecla->text()); });
    }
    auto *barra = boton("fpBtn3", QStringLiteral("\\"));
    auto *grado = boton("fpBtn4", QStringLiteral("º"));
    auto *coma = boton("FpComa", QStringLiteral(","));
    auto *punto = boton("fpPunto", QStringLiteral("."));
    teclado->addWidget(grado, 0, 0);
    teclado->addWidget(barra, 0, 1);
    teclado->addWidget(coma, 3, 8);
    teclado->addWidget(punto, 3, 9);
    for (ui::TouchButton *b : {barra, grado, coma, punto})
        connect(b, &QAbstractButton::clicked, this, [this, b] { teclea(b->text()); });
    fpBtn2 = boton("fpBtn2", QStringLiteral("<--"));
    fpBtn1 = boton("fpBtn1", QStringLiteral("Bloq. Mayus."));
    FpEspacio = boton("FpEspacio", QString());
    FpEnter = boton("FpEnter", QStringLiteral("Enter"));
    FpEnter->setMinimumWidth(80);
    teclado->addWidget(fpBtn2, 0, 12);
    teclado->addWidget(fpBtn1, 1, 0);
    teclado->addWidget(FpEnter, 1, 12, 3, 1);
    teclado->addWidget(FpEspacio, 4, 3, 1, 6);
    layout->addLayout(teclado);
    connect(FpEspacio, &QAbstractButton::clicked, this, [this] { teclea(QStringLiteral(" ")); });
    connect(fpBtn2, &QAbstractButton::clicked, this, [this] {
        QString t = txtDatosCliente->text();
        if (!t.isEmpty())
            txtDatosCliente->setText(t.chopped(1));
    });
    connect(fpBtn1, &QAbstractButton::clicked, this, [this] {
        // The key's own caption is the state. The letters start as capitals under "Bloq. Mayus.";
        // the first press finds that text, so mayusculas is false and they turn to small letters,
        // and the next press brings the capitals back.
        const bool mayusculas = fpBtn1->text() != u"Bloq. Mayus.";
        fpBtn1->setText(mayusculas ? QStringLiteral("Bloq. Mayus.") : QStringLiteral("Bloq. Minus."));
        for (ui::TouchButton *b : FbTeclado)
            b->setText(mayusculas ? b->text().toUpper() : b->text().toLower());
    });

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &frmReservaBuscarReserva::cmdBuscarCliente_Click);
    // Starting a running single-shot timer begins its wait again, so a burst of typing leads to
    // one search, 250 ms after the last change.
    connect(txtDatosCliente, &QLineEdit::textChanged, this, [this] { Timer1->start(250); });
    connect(cmdBuscarCliente, &QAbstractButton::clicked, this, &frmReservaBuscarReserva::cmdBuscarCliente_Click);
    connect(FpEnter, &QAbstractButton::clicked, this, &frmReservaBuscarReserva::cmdBuscarCliente_Click);
    connect(Check3, &QAbstractButton::clicked, this, &frmReservaBuscarReserva::cmdBuscarCliente_Click);
    for (QRadioButton *r : ChrOpciones)
        connect(r, &QAbstractButton::clicked, this, &frmReservaBuscarReserva::cmdBuscarCliente_Click);
    connect(dtpFechaGlobal, &QDateEdit::dateChanged, this, &frmReservaBuscarReserva::cmdBuscarCliente_Click);
    connect(MesasHorarios, &QTableWidget::cellClicked, this, [this](int fila, int) { MesasHorarios_Click(fila); });
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, &frmReservaBuscarReserva::EnviaEmailReservas);
    connect(SonicClickUltra2, &QAbstractButton::clicked, this, [this] { ImprimeTicketReserva(m_app, m_listado, false); });
    connect(Command1, &QAbstractButton::clicked, this, &QDialog::reject);

    // Today's pending reservations from the start.
    const QSignalBlocker b(dtpFechaGlobal);
    // With the date's signals blocked, setting today does not search by itself; the call that
    // follows runs the first search once, with all the filters in place.
    dtpFechaGlobal->setDate(m_app.clock().today());
    cmdBuscarCliente_Click();
}

// Turns design units into pixels. In a window 1024 pixels wide u is 1024 / 15255, about 0.067, so
// the 600 units of the number become 40 pixels and the 100 of the customer's strip become 7. In
// shop mode the PAX column counts as width 0 and is hidden.
void frmReservaBuscarReserva::AnchosColumnas()
{
    const auto &pv = m_app.state<ParametrosPantallaVentas>();
    const bool tienda = pv.EsTienda || pv.EsPeluqueria;
    const double u = width() / kAnchoDiseno;
    for (const ColumnaGrid &c : kColumnas) {
        if (c.ancho < 0)
            continue;
        const int ancho = c.columna == kColPax && tienda ? 0 : c.ancho;
        MesasHorarios->setColumnHidden(c.columna, ancho == 0);
        if (ancho > 0)
            MesasHorarios->setColumnWidth(c.columna, qRound(ancho * u));
    }
}

void frmReservaBuscarReserva::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    AnchosColumnas();
}

// Appends at the end, wherever the cursor stands. The change of text starts Timer1, so these keys
// search with the same delay as a keyboard.
void frmReservaBuscarReserva::teclea(const QString &texto) { txtDatosCliente->setText(txtDatosCliente->text() + texto); }

void frmReservaBuscarReserva::cmdBuscarCliente_Click()
{
    // A search asked for by a key or a filter drops the delayed one, which would otherwise repeat
    // it a moment later.
    Timer1->stop();
    FiltroReservas f;
    f.Estado = 0;
    for (int i = 0; i < 5; ++i)
        if (ChrOpciones[i]->isChecked())
            f.Estado = i;
    f.Texto = txtDatosCliente->text().trimmed();
    f.Fecha = dtpFechaGlobal->date();
    f.SoloFecha = Check3->isChecked();
    // Emptied before the query: when the reading fails the assignment is not reached, and the
    // steps below then show no reservations instead of those of an earlier filter.
    m_reservas.clear();
    IntentaPaso(m_app, QStringLiteral("Buscar reservas "), [&] { m_reservas = BuscaReservas(m_app, f); });
    CargaGridReservas();
    ponerColorines();
    PreparaTextoReservas();
}

// Writes the reservations from row 1 in the order of m_reservas and leaves the captions alone.
// Each cell gets a new item and the grid deletes the one it replaces, so no colour or strike-out
// of an earlier search survives.
void frmReservaBuscarReserva::CargaGridReservas()
{
    const auto &pv = m_app.state<ParametrosPantallaVentas>();
    const bool tienda = pv.EsTienda || pv.EsPeluqueria;
    AnchosColumnas();
    MesasHorarios->clearSpans();
    MesasHorarios->setRowCount(int(m_reservas.size()) + 1);
    for (int i = 0; i < m_reservas.size(); ++i) {
        const Reserva &r = m_reservas[i];
        // The local remarks go into the same cell in brackets, and so they also reach the listing,
        // which is built from this text.
        QString observaciones = r.Observaciones;
        if (!r.ObservacionesLocal.isEmpty())
            observaciones += QStringLiteral("[Cancelado:") + r.ObservacionesLocal + u']';
        // Must follow the order of ColumnaBusqueda. The duration is wrapped to one day and written
        // as a time: 90 minutes give 01:30, and 1500 give 1500 - 1440 = 60, shown as 01:00.
        const QString valores[14] = {
            QString::number(r.nReserva),
            r.Fecha.toString(QStringLiteral("dd/MM/yyyy")),
            r.Hora.toString(QStringLiteral("HH:mm")),
            QTime(0, 0).addSecs(qint64(r.DuracionMin % (24 * 60)) * 60).toString(QStringLiteral("HH:mm")),
            QString::number(r.Personas),
            tienda ? DameLugarMesa(m_app, r.Lugar) : DameMesaReserva(m_app, r.Mesa) + u' ' + DameLugarMesa(m_app, r.Mesa),
            r.Lugar,
            // The state's colour cell: a customer's code, never the "-1" of none.
            r.DniCliente == u"-1" || r.DniCliente == u"0" ? QString() : r.DniCliente,
            r.NombreCliente,
            r.Telefono,
            observaciones,
            QString::number(r.Status),
            r.Mesa,
            r.ObservacionesLocal,
        };
        for (int c = 0; c < 14; ++c)
            MesasHorarios->setItem(i + 1, c, new QTableWidgetItem(valores[c]));
    }
}

// Needs the rows as CargaGridReservas fills them, since it uses every cell's item without testing
// that there is one.
void frmReservaBuscarReserva::ponerColorines()
{
    for (int i = 1; i < MesasHorarios->rowCount(); ++i) {
        const QString estado = MesasHorarios->item(i, kColStatus)->text();
        for (int j = 0; j < MesasHorarios->columnCount(); ++j) {
            QTableWidgetItem *celda = MesasHorarios->item(i, j);
            QFont f = celda->font();
            f.setStrikeOut(estado == u"-2");
            celda->setFont(f);
            // The later test wins. A dash anywhere in the text paints the cell red; failing that,
            // odd rows turn light yellow and even ones keep the grid's colour. The customer's cell
            // is painted last, so the states 1, 5 and 3 replace either colour there.
            if (celda->text().contains(u'-'))
                celda->setBackground(QColor(255, 0, 0));
            else if (i % 2 == 1)
                celda->setBackground(QColor(255, 255, 128));
            if (j == kColCliente) {
                if (estado == u"1")
                    celda->setBackground(QColor(0, 255, 0));
                else if (estado == u"5")
                    celda->setBackground(QColor(0, 0, 255));
                else if (estado == u"3")
                    celda->setBackground(QColor(255, 255, 0));
            }
        }
    }
}

void frmReservaBuscarReserva::PreparaTextoReservas()
{
    // Begun again with its single empty element, so a repeated search does not add to the listing
    // of the one before.
    m_listado = {QString()};
    // Read once, so that all the entries of a listing carry the same moment.
    const QDateTime ahora = m_app.clock().now();
    for (int i = 1; i < MesasHorarios->rowCount(); ++i) {
        const auto celda = [&](int c) { return MesasHorarios->item(i, c)->text(); };
        DatosTicketReserva d;
        d.Numero = celda(kColNumero);
        // Date and time are read back with the very patterns CargaGridReservas writes. A pattern
        // changed in one place alone would give invalid values here.
        d.Fecha = QDate::fromString(celda(kColFecha), QStringLiteral("dd/MM/yyyy"));
        d.Hora = QTime::fromString(celda(kColHora), QStringLiteral("HH:mm"));
        d.Nombre = celda(kColNombre);
        d.Mesa = celda(kColMesaReal);
        d.Personas = celda(kColPax);
        d.Observaciones = celda(kColObservaciones);
        d.Telefono = celda(kColTelefono);
        EnvioEmailReservaBusqueda(m_listado, d, ahora);
    }
    // The shared state receives the same lines, in place of those left there before.
    m_app.state<EstadoRegistro>().LineasInforme = m_listado;
}

// The listing goes out once before the question is asked, so answering no only skips the second
// sending, the one to the addresses typed in.
void frmReservaBuscarReserva::EnviaEmailReservas()
{
    EnviaEmailReserva(m_app, m_listado, {}, true);
    if (!Pregunta(m_app, QStringLiteral("¿Enviar email a mas direcciónes?")))
        return;
    const QStringList direcciones = PideDireccionesEmail(m_app, this, QString());
    EnviaEmailReserva(m_app, m_listado, direcciones);
}

void frmReservaBuscarReserva::MesasHorarios_Click(int fila)
{
    // Row 0 holds the captions, so a touch on it opens nothing.
    if (fila < 1 || fila >= MesasHorarios->rowCount())
        return;
    FrmMostrarReservas detalle(m_app, this);
    detalle.BuscaReserva = true;
    detalle.LaReserva = MesasHorarios->item(fila, kColNumero)->text();
    m_app.dialogs().show(detalle);
    // Nothing is handed over unless the detail gave a result. The position is checked against
    // m_reservas because the row and the reservation are tied by their order alone; the editor
    // then receives the reservation before the dialog closes.
    if (!detalle.Resultado() || fila - 1 >= m_reservas.size() ||
        MesasHorarios->item(fila, kColFecha)->text().isEmpty())
        return;
    m_editor.asignarReserva(m_reservas[fila - 1]);
    accept();
}

} // namespace tpv
