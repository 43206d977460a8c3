/*
 * Lists the customers in a grid, finds one by the start of a column's text and makes the chosen
 * one the customer of the sale. The first showEvent restores the saved sort and loads the list;
 * typing starts a countdown on Timer2 that ends in Buscar, which only moves the current cell. The
 * sort in force is kept in the "orden" property of CmbOrdenar, which can differ from the entry
 * shown; loading and saving use the property, searching uses the entry. accept copies the current
 * row into the shared sale state, while the new customer paths close through QDialog directly with
 * the result of the customer card.
 */
#include "customers/frm_clientes.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "platform/vb_format.h"
#include "core/mensajes.h"
#include "core/sondas_columnas.h"
#include "customers/datos_clientes.h"
#include "customers/frm_consentimiento.h"
#include "customers/frm_consumos.h"
#include "customers/frm_nuevo_cliente.h"
#include "customers/lista_clientes.h"
#include "state/ajustes_caja.h"
#include "state/estado_cliente_venta.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QTimer>

namespace tpv {

namespace {

// Column 0 is a narrow blank strip and column c holds field c - 1 of a row from
// ListaClientesCompleta, so the notes in column 9 are field 8. A change in the order of those
// fields has to be followed here, in ColumnaBusqueda and in accept.
constexpr int kColumnas = 12;
constexpr int kColumnaObservaciones = 9;
constexpr int kColumnaCodInterno = 7;
constexpr int kPasosCuenta = 4;  // 4 steps of 500 ms: the search runs 2 s after the last key
const QColor kVerde(128, 255, 128);
const QColor kGris(224, 224, 224);

void fondoBusqueda(QLineEdit *caja, const QColor &fondo)
{
    caja->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(fondo.name()));
}

} // namespace

frmClientes::frmClientes(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("frmClientes"), QStringLiteral("Clientes"), {1000, 720});

    TxtBuscar = new ui::TouchEdit(this);
    TxtBuscar->setObjectName(QStringLiteral("TxtBuscar"));
    TxtBuscar->setGeometry(10, 10, 520, 50);
    TxtBuscar->setFont(ui::dialogFont(16, false));
    fondoBusqueda(TxtBuscar, kGris);
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(540, 10, 40, 50);
    Label1 = new QLabel(QStringLiteral("?"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(585, 10, 30, 50);
    Label1->setStyleSheet(QStringLiteral("background-color: red;"));
    Label1->hide();
    CmbOrdenar = new QComboBox(this);
    CmbOrdenar->setObjectName(QStringLiteral("CmbOrdenar"));
    CmbOrdenar->setGeometry(620, 10, 370, 50);
    CmbOrdenar->setFont(ui::dialogFont(14, false));

    Rejilla = new QTableWidget(0, kColumnas, this);
    Rejilla->setObjectName(QStringLiteral("Rejilla"));
    Rejilla->setGeometry(10, 70, 980, 345);
    Rejilla->setFont(ui::dialogFont(12, false));
    Rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Rejilla->setSelectionMode(QAbstractItemView::SingleSelection);
    Rejilla->verticalHeader()->hide();
    // The modes change only the titles, not which field a column holds. For column 1 the points
    // card setting wins over orders mode, and the tax number title is used when neither is on.
    const bool tarjetaPuntos = m_app.state<AjustesCaja>().TarjetaPuntos;
    const bool pedidos = m_app.state<ParametrosCocina>().ModoPedidos;
    Rejilla->setHorizontalHeaderLabels(
        {QString(), tarjetaPuntos ? QStringLiteral("Cumple") : pedidos ? QStringLiteral("Cod.") : m_app.state<ParametrosMoneda>().TextoCif,
         QStringLiteral("Nombre"), tarjetaPuntos ? QStringLiteral("Tipo Tarjeta - Poblacion") : QStringLiteral("Direccion"),
         QStringLiteral("Telefono"), QStringLiteral("Dto"), QStringLiteral("Tarjeta"), QStringLiteral("CodInt"),
         QStringLiteral("Puntos"), QString(), QStringLiteral("Saldo"), QString()});
    // Widths follow the screen's design, in pixels; hidden columns hold
    // the internal code, the notes and the surcharge flag.
    const int anchos[kColumnas] = {8, 100, 260, 260, 110, 55, 80, 0, 70, 0, 70, 0};
    // A width of 0 marks a column as hidden. Its items exist all the same, and Editar, Mostrar and
    // accept read the internal code from hidden column 7.
    for (int c = 0; c < kColumnas; ++c) {
        Rejilla->setColumnWidth(c, anchos[c]);
        Rejilla->setColumnHidden(c, anchos[c] == 0);
    }
    // Runs for selections made by code as well as by touch. The grid counts rows from 0 and
    // muestraFila from 1, hence fila + 1; without a previous cell filaAntes is -1, which
    // marcaCelda ignores.
    connect(Rejilla, &QTableWidget::currentCellChanged, this, [this](int fila, int columna, int filaAntes, int columnaAntes) {
        marcaCelda(filaAntes, columnaAntes, false);
        marcaCelda(fila, columna, true);
        muestraFila(fila + 1);
    });
    connect(Rejilla, &QTableWidget::cellDoubleClicked, this, [this](int, int) { accept(); });

    TxtObservaciones = new QPlainTextEdit(this);
    TxtObservaciones->setObjectName(QStringLiteral("TxtObservaciones"));
    TxtObservaciones->setGeometry(10, 420, 980, 80);
    TxtObservaciones->setReadOnly(true);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(250, 180, 500, 150);
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setAutoFillBackground(true);
    Label3 = new QLabel(QStringLiteral("Cargando clientes ..."), Frame1);
    Label3->setGeometry(10, 10, 480, 30);
    ProgressBar1 = new QProgressBar(Frame1);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(10, 50, 480, 30);
    Label4 = new QLabel(Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(10, 100, 200, 30);
    Label2 = new QLabel(Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(250, 100, 240, 30);
    Frame1->hide();

    const auto tecla = [this](ui::TouchButton *&b, const char *nombre, const QString &texto, int x, int y) {
        b = new ui::TouchButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(x, y, 190, 70);
    };
    tecla(Command1, "Command1", QStringLiteral("Nuevo"), 10, 520);
    tecla(Command2, "Command2", QStringLiteral("Editar"), 208, 520);
    tecla(command4, "command4", QStringLiteral("Refrescar"), 406, 520);
    tecla(cmdSalir, "cmdSalir", QStringLiteral("Salir"), 604, 520);
    tecla(CmdAceptar, "CmdAceptar", QStringLiteral("Aceptar"), 802, 520);
    tecla(SonicClickUltra1, "SonicClickUltra1", QStringLiteral("Aprobación"), 10, 600);
    tecla(Command3, "Command3", QStringLiteral("Mostrar"), 208, 600);
    ui::ConectaPulsaciones(this, {{Command1, &frmClientes::Nuevo}, {Command2, &frmClientes::Editar},
                                  {command4, &frmClientes::Refrescar}, {cmdSalir, &frmClientes::reject},
                                  {CmdAceptar, &frmClientes::accept}, {Command3, &frmClientes::Mostrar}});
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, [this] {
        FrmConsentimiento consentimiento(m_app, this);
        m_app.dialogs().show(consentimiento);
    });

    Timer2 = new QTimer(this);
    Timer2->setInterval(500);
    connect(Timer2, &QTimer::timeout, this, [this] {
        // The count starts at 4 and is lowered first, so the ticks show 3, 2 and 1 and the fourth,
        // 2000 ms after the last key, runs the search.
        if (--m_cuenta > 0) {
            Label5->setText(QString::number(m_cuenta));
            return;
        }
        Timer2->stop();
        Label5->clear();
        Buscar();
    });
    // textEdited fires for the user's typing only. With textChanged, the trimmed text that Buscar
    // writes back or the clear() in CambiaOrden could start a new countdown.
    connect(TxtBuscar, &QLineEdit::textEdited, this, [this] {
        m_cuenta = kPasosCuenta;
        Label5->setText(QString::number(m_cuenta));
        Timer2->start();
    });
    Timer3 = new QTimer(this);
    Timer3->setInterval(3000);
    connect(Timer3, &QTimer::timeout, this, [this] {
        Label1->hide();
        Timer3->stop();
    });

    ActualizaEstructuraClientes(m_app);
}

frmClientes::~frmClientes() = default;

// Returns a copy of the result, since the dialog that owns it is destroyed on leaving this
// function. No value means that no customer was chosen.
std::optional<QString> frmClientes::pide(App &app, QWidget *parent)
{
    frmClientes f(app, parent);
    app.dialogs().show(f);
    return f.Resultado();
}

void frmClientes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The setup is done at the first showing only; later show events would add the sort entries
    // and the connection a second time.
    if (m_activada)
        return;
    m_activada = true;
    // The load calls processEvents, so a touch on the sort box can arrive in the middle of it;
    // while this flag is set CambiaOrden returns at once.
    m_cargando = true;
    const QString guardada = LeeAjuste(m_app, kSeccionValoresDefecto, QStringLiteral("SeleccionClientes"), QStringLiteral("0"));
    {
        const QSignalBlocker b(CmbOrdenar);
        CmbOrdenar->addItems({QStringLiteral("Nombre"), QStringLiteral("Teléfono"), QStringLiteral("Población"),
                              QStringLiteral("Tarjeta"), m_app.state<ParametrosMoneda>().TextoNifCif});
        // A saved value outside "0" to "4" gives "orden" -1: with "7" the box shows its first
        // entry, the list is asked for with -1, and guardaOrden leaves the setting alone until
        // another sort is put in force.
        const bool conocida = guardada == u"0" || guardada == u"1" || guardada == u"2" || guardada == u"3";
        CmbOrdenar->setCurrentIndex(conocida ? guardada.toInt() : 0);
        // A saved sort by tax number lists by tax number under "Nombre".
        CmbOrdenar->setProperty("orden", guardada == u"4" ? 4 : conocida ? guardada.toInt() : -1);
    }
    connect(CmbOrdenar, &QComboBox::activated, this, &frmClientes::CambiaOrden);
    Refrescar();
    m_cargando = false;
}

// Translates the position in the sort box into a grid column, as the two run in different orders:
// "Teléfono" is entry 1 but column 4. An index outside 0 to 4, such as -1 for no entry, falls back
// to the name in column 2.
int frmClientes::ColumnaBusqueda(int indice)
{
    switch (indice) {
    case 0: return 2;
    case 1: return 4;
    case 2: return 3;
    case 3: return 6;
    case 4: return 1;
    default: return 2;
    }
}

int frmClientes::Filas() const { return Rejilla->rowCount(); }

void frmClientes::Refrescar()
{
    cargaLista();
    const int orden = CmbOrdenar->property("orden").toInt();
    const int columna = orden >= 0 && orden <= 3 ? ColumnaBusqueda(orden) : 2;
    if (Rejilla->rowCount() > 0)
        Rejilla->setCurrentCell(0, columna);
    // With an empty list no cell becomes current and no signal comes, so the notes of the customer
    // shown before have to be cleared here.
    muestraFila(Rejilla->rowCount() > 0 ? 1 : 0);
}

// Replaces the grid's contents with the customers in the current "orden". It selects nothing
// itself: Refrescar and CambiaOrden set the current cell afterwards. After a read error, which is
// told, the grid ends up empty.
void frmClientes::cargaLista()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Back to "0" with each load; leeMaximoCliente reads the real number just before a new
    // customer card opens.
    MaximoCliente = QStringLiteral("0");
    QList<QStringList> filas;
    try {
        filas = ListaClientesCompleta(m_app, CmbOrdenar->property("orden").toInt());
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("Error al buscar clientes ") + TextoError(e));
    }
    // Keeps currentCellChanged quiet while the rows are replaced, or its handler would colour
    // cells and show notes of a half-filled grid.
    const QSignalBlocker b(Rejilla);
    Rejilla->clearContents();
    Rejilla->setRowCount(int(filas.size()));
    Frame1->show();
    // The extra 10 keeps the maximum above 0 for an empty list, where a range of 0 to 0 would turn
    // the bar into a busy indicator. With 90 customers it ends at 90 of 100.
    ProgressBar1->setMaximum(int(filas.size()) + 10);
    ProgressBar1->setValue(0);
    // Lets the loading panel be painted before the loop below, which does not return to the event
    // loop until the grid is full.
    QCoreApplication::processEvents();
    Label4->setText(QStringLiteral("1"));
    Label2->setText(QString::number(filas.size()));
    for (int f = 0; f < filas.size(); ++f) {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        Rejilla->setItem(f, 0, new QTableWidgetItem());
        for (int c = 1; c < kColumnas; ++c) {
            // value() gives an empty text where a row has fewer fields, so each cell gets an item;
            // Editar and Mostrar use items without testing for null.
            auto *item = new QTableWidgetItem(filas.at(f).value(c - 1));
            item->setBackground(kGris);
            Rejilla->setItem(f, c, item);
        }
    }
    Frame1->hide();
    QApplication::restoreOverrideCursor();
}

// Colours one cell as current or not. Column 0 is left out, and a row of -1 or a cell without an
// item does nothing, so callers can pass positions that no longer exist.
void frmClientes::marcaCelda(int fila, int columna, bool actual)
{
    if (QTableWidgetItem *i = fila >= 0 && columna > 0 ? Rejilla->item(fila, columna) : nullptr)
        i->setBackground(actual ? kVerde : kGris);
}

// Takes the row counted from 1, like the search results; 0 empties the box. The cursor goes to the
// end so that the last lines of long notes are in view.
void frmClientes::muestraFila(int fila)
{
    const QTableWidgetItem *notas = fila > 0 ? Rejilla->item(fila - 1, kColumnaObservaciones) : nullptr;
    TxtObservaciones->setPlainText(notas ? notas->text() : QString());
    TxtObservaciones->moveCursor(QTextCursor::End);
}

// Goes down the rows in list order and stops at the first match. Both sides are put in upper case
// but accents still count: "gar" finds "García", "garcia" does not. An empty text matches the
// first row.
int frmClientes::BuscaFila(const QString &texto, int columna)
{
    const QString buscado = texto.toUpper();
    for (int f = 0; f < Rejilla->rowCount(); ++f) {
        const QTableWidgetItem *i = Rejilla->item(f, columna);
        if (i && i->text().toUpper().startsWith(buscado))
            return f + 1;
    }
    // Reached only when no cell starts with the text. A text of 6 characters goes on to the notes,
    // one of 5 does not; it is passed as typed, because that search respects letter case.
    if (m_app.state<ParametrosCocina>().ModoPedidos && texto.size() > 5)
        return BuscaEnObservaciones(texto);
    return 0;
}

int frmClientes::BuscaEnObservaciones(const QString &texto)
{
    for (int f = 0; f < Rejilla->rowCount(); ++f) {
        const QTableWidgetItem *i = Rejilla->item(f, kColumnaObservaciones);
        if (i && i->text().contains(texto, Qt::CaseSensitive))
            return f + 1;
    }
    return 0;
}

void frmClientes::Buscar()
{
    // Buscar can also be called directly; a countdown still running would repeat the search.
    Timer2->stop();
    fondoBusqueda(TxtBuscar, kGris);
    const QString texto = TxtBuscar->text().trimmed();
    TxtBuscar->setText(texto);
    const int indice = CmbOrdenar->currentIndex();
    FilaEncontrada = BuscaFila(texto, ColumnaBusqueda(indice));
    if (FilaEncontrada > 0) {
        // Keeps the column the user was in, so a search moves only up or down. Sorted by tax
        // number it goes to column 1, and with no current cell or with column 0 it takes the
        // searched column.
        const int columna = indice == 4 ? 1 : Rejilla->currentColumn() > 0 ? Rejilla->currentColumn() : ColumnaBusqueda(indice);
        Rejilla->setCurrentCell(FilaEncontrada - 1, columna);
        Rejilla->scrollToItem(Rejilla->item(FilaEncontrada - 1, columna), QAbstractItemView::PositionAtTop);
        // Needed besides the signal: a failed search empties the notes without moving the current
        // cell, so finding that same cell next emits no currentCellChanged.
        muestraFila(FilaEncontrada);
        return;
    }
    bool crear = false;
    // Creating a customer is offered only for a phone search in orders mode. The answer is awaited
    // before the marker is shown, so its 3 seconds do not run out behind the question.
    if (indice == 1 && m_app.state<ParametrosCocina>().ModoPedidos)
        crear = Pregunta(m_app, QStringLiteral("No existe el telefono ") + texto + QStringLiteral("\r¿desea crearlo nuevo?"));
    // The red stays until the next search sets the grey again; Timer3 hides only Label1.
    fondoBusqueda(TxtBuscar, QColor(255, 0, 0));
    Label1->show();
    Timer3->start();
    muestraFila(0);
    if (crear) {
        AltaClienteDirecta(texto);
    }
}

// Read when a new customer is about to be entered, not with the list. On failure the old
// MaximoCliente stays and the callers open no card.
bool frmClientes::leeMaximoCliente()
{
    try {
        MaximoCliente = DameMaximoCliente(m_app);
        return true;
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("Error al buscar clientes ") + TextoError(e));
        return false;
    }
}

void frmClientes::AltaClienteDirecta(const QString &telefono)
{
    if (!leeMaximoCliente())
        return;
    {
        FrmNuevoCliente ficha(m_app, this, ModoCliente::Nuevo);
        ficha.MiMaximoCliente = MaximoCliente;
        ficha.Eltelefono = telefono;
        m_app.dialogs().show(ficha);
        m_resultado = ficha.Resultado();
    }
    guardaOrden();
    // The base class is called on purpose: this class's accept would replace the result with the
    // customer of the current row. The screen closes even if the card gave no customer, and then
    // the result is empty.
    QDialog::accept();
}

void frmClientes::Nuevo()
{
    if (!leeMaximoCliente())
        return;
    std::optional<QString> nuevo;
    {
        FrmNuevoCliente ficha(m_app, this, ModoCliente::Nuevo);
        ficha.MiMaximoCliente = MaximoCliente;
        m_app.dialogs().show(ficha);
        nuevo = ficha.Resultado();
    }
    // In shop mode the screen stays open with the list reloaded, and the new customer is not taken
    // as the answer.
    if (m_app.state<ParametrosPantallaVentas>().EsTienda) {
        cargaLista();
        return;
    }
    guardaOrden();
    // A new customer entered here is already the customer of the sale.
    m_resultado = nuevo;
    // Both calls go to QDialog: the override of accept would take the current row instead of the
    // new customer, and that of reject would save the sort a second time.
    if (nuevo)
        QDialog::accept();
    else
        QDialog::reject();
}

void frmClientes::Editar()
{
    const int fila = Rejilla->currentRow();
    if (fila < 0) {
        Aviso(m_app, QStringLiteral("Seleccione un cliente"));
        return;
    }
    // As in the picker: only a customer whose code is a number other than 0
    // is edited (not the fixed customer "0").
    const QString codigo = Rejilla->item(fila, kColumnaCodInterno)->text();
    if (const auto n = fmt::parseNumber(codigo.trimmed()); !n || *n == 0)
        return;
    auto &venta = m_app.state<EstadoVenta>();
    const QString clienteVenta = venta.ClienteActual;
    // The card is given no code, so the customer to edit is made the sale's current one while it
    // is open. The previous customer must be put back afterwards, or editing a card would change
    // whose sale it is.
    venta.PonClienteActual(codigo);
    {
        FrmNuevoCliente ficha(m_app, this, ModoCliente::Edicion);
        m_app.dialogs().show(ficha);
    }
    venta.PonClienteActual(clienteVenta);
    // Loads the list again so that the edited data show. This also empties the search box and
    // makes the first row current.
    CambiaOrden(CmbOrdenar->currentIndex());
    Rejilla->setFocus();
}

void frmClientes::Mostrar()
{
    const int fila = Rejilla->currentRow();
    if (fila < 0) {
        Aviso(m_app, QStringLiteral("Seleccione un cliente"));
        return;
    }
    QString traido;
    {
        FrmConsumos consumos(m_app, this);
        consumos.DniTratar = Rejilla->item(fila, kColumnaCodInterno)->text();
        consumos.myCLIENTE = Rejilla->item(fila, 2)->text() + QStringLiteral(" Tlf: ") + Rejilla->item(fila, 4)->text();
        m_app.dialogs().show(consumos);
        traido = consumos.Resultado().value_or(QString());
    }
    // An answer from the history means a past sale was taken over, so the customer of the current
    // row is accepted just as with "Aceptar". An empty one leaves the list open.
    if (!traido.isEmpty())
        accept();
}

void frmClientes::CambiaOrden(int indice)
{
    if (m_cargando)
        return;
    for (int c = 2; c <= 6; ++c)
        marcaCelda(Rejilla->currentRow(), c, false);
    TxtBuscar->clear();
    CmbOrdenar->setProperty("orden", indice);
    cargaLista();
    if (Rejilla->rowCount() > 0)
        Rejilla->setCurrentCell(0, indice == 4 ? 6 : ColumnaBusqueda(indice));
    Rejilla->setFocus();
}

void frmClientes::guardaOrden()
{
    // A negative "orden" stands for a saved value that was not recognised and is not written back.
    // accept, reject and both ways of entering a customer come through here, so the sort is kept
    // even when nobody is chosen.
    const int orden = CmbOrdenar->property("orden").toInt();
    if (orden >= 0)
        GuardaAjuste(m_app, kSeccionValoresDefecto, QStringLiteral("SeleccionClientes"), QString::number(orden));
}

void frmClientes::accept()
{
    // Without a current row the user is told and the screen stays open, with the sale untouched.
    const int fila = Rejilla->currentRow();
    if (fila < 0) {
        Aviso(m_app, QStringLiteral("Seleccione un cliente"));
        return;
    }
    const auto texto = [&](int c) { return Rejilla->item(fila, c) ? Rejilla->item(fila, c)->text() : QString(); };
    auto &venta = m_app.state<EstadoVenta>();
    auto &cliente = m_app.state<EstadoClienteVenta>();
    const double descuento = NumeroDeTexto(texto(5));
    venta.PonCliente(ClienteVenta{texto(kColumnaCodInterno), texto(6), descuento, false});
    // An empty column 1 is stored as "0", so the code in the sale state is not blank.
    cliente.CodigoClienteVenta = texto(1).isEmpty() ? QStringLiteral("0") : texto(1);
    cliente.NombreClienteVenta = texto(2);
    cliente.DescuentoCliente = descuento;
    // The cast drops decimals: 12.7 points become 12.
    cliente.PuntosCliente = qint32(NumeroDeTexto(texto(8)));
    cliente.SaldoCliente = ACentimos(texto(10));
    cliente.TelefonoCliente = texto(4);
    // Keeps the text before the first full stop: "Mayor 5. Madrid" gives "Mayor 5". If nothing is
    // left, a dash is stored.
    const QString direccion = texto(3).section(u'.', 0, 0);
    cliente.DireccionCliente = direccion.isEmpty() ? QStringLiteral("-") : direccion;
    // Read back from the sale, so it has to come after PonCliente; the answer is then the code the
    // sale really holds.
    m_resultado = venta.ClienteActual;
    guardaOrden();
    QDialog::accept();
}

// Qt also calls this for the Escape key and when the window is closed, so those leave without a
// customer just like "Salir".
void frmClientes::reject()
{
    m_resultado.reset();
    guardaOrden();
    QDialog::reject();
}

} // namespace tpv
