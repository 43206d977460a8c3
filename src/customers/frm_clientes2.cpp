/*
 * Lets the user search, sort and pick a customer, and writes the choice into the current sale
 * unless ParaVenta is off. Text typed on the real or the on-screen keyboard starts a countdown
 * that ends in BuscaClientes; consulta then reads the rows into m_filas and m_clientes, and
 * cargaRejilla draws them. A grid row and its entries in both lists share one index, so the three
 * have to be refilled together. Choosing a row goes through accept, which builds m_resultado. The
 * closing paths call guardaOrden first, so the sort, and when taking orders the list too, is there
 * at the next opening.
 */
#include "customers/frm_clientes2.h"
#include "customers/frm_consumos.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/formato.h"
#include "customers/lista_clientes.h"
#include "state/ajustes_caja.h"
#include "state/parametros_cocina.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "platform/vb_format.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/sondas_columnas.h"
#include "customers/datos_clientes.h"
#include "customers/frm_consentimiento.h"
#include "customers/frm_nuevo_cliente.h"
#include "state/estado_cliente_venta.h"
#include "core/venta_abierta.h"
#include "ui/caja_tarjeta.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTimer>

#include <cmath>

namespace tpv {

namespace {

// Column 0 is a narrow strip without data; columns 1 to 11 show cells 0 to 10 of a row in m_filas,
// so a column's cell is its number less one.
constexpr int kColumnas = 12;
constexpr int kColumnaCodInterno = 7;
// Column 9 shows cell 8, the one elegible reads as Observaciones. The column is hidden, and
// muestraFila copies its text to the box under the list.
constexpr int kColumnaObservaciones = 9;
const QColor kVerde(128, 255, 128);
const QColor kGris(224, 224, 224);

void fondoBusqueda(QLineEdit *caja)
{
    caja->setStyleSheet(QStringLiteral("background-color: %1; color: black;").arg(kGris.name()));
}

// The grid column a sort entry puts the highlight in.
int columnaDeOrden(int indice)
{
    // The town has no column of its own: it ends the address cell, so entry 2 highlights column 3.
    // The default covers entry 0, the name.
    switch (indice) {
    case 1: return 4;
    case 2: return 3;
    case 3:
    case 4: return 6;
    default: return 2;
    }
}

// Turns one row of text into typed fields. QList::value gives an empty string for a cell that is
// not there, so a short row yields empty fields instead of an out-of-range access.
ClienteElegible elegible(const QStringList &celdas)
{
    // The row's cells from column 1: tax number, name, address "." town,
    // phone, discount, card code, internal code, points, notes, balance.
    ClienteElegible c;
    c.Dni = celdas.value(0);
    c.Nombre = celdas.value(1);
    const QString direccion = celdas.value(2);
    // The last full stop parts the address from the town: "Mayor 3.Toledo" gives "Mayor 3".
    // Without a full stop lastIndexOf gives -1, and left(-1) would return the whole text; the
    // lower bound of 0 makes the address empty instead.
    c.Direccion = direccion.left(qMax(0, int(direccion.lastIndexOf(u'.'))));
    c.Telefono = celdas.value(3).trimmed();
    c.Descuento = NumeroDeTexto(celdas.value(4));
    c.Codigo = celdas.value(5);
    c.CodInterno = celdas.value(6);
    // In the default rounding mode a half goes to the even neighbour: 2.5 points become 2 and 3.5
    // become 4.
    c.Puntos = qint32(std::nearbyint(NumeroDeTexto(celdas.value(7))));
    c.Observaciones = celdas.value(8);
    c.SaldoActual = ACentimos(NumeroDeTexto(celdas.value(9)));
    return c;
}

// Taking orders the picker is kept from one showing to the next: its list,
// its search and its sort stay as they were left, and the saved sort is not
// read again.
struct SelectorClientesPedidos {
    // False until guardaOrden has run once while taking orders; until then the constructor starts
    // from the saved setting.
    bool Guardado = false;
    QList<QStringList> Filas;
    QString Filtro;
    QString Seleccion;
    int Orden = -1;
    int ColumnaOrden = 2;
    // Kept apart from Orden because the two can differ: a saved sort 4 has Orden 4 while the box
    // stands at entry 0.
    int IndiceCombo = 0;
};

} // namespace

FrmClientes2::FrmClientes2(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmClientes2"), QStringLiteral("Clientes"), {1000, 760});

    TxtBuscar = new ui::TouchEdit(this);
    TxtBuscar->setObjectName(QStringLiteral("TxtBuscar"));
    ui::MarcaCajaTarjeta(TxtBuscar);
    TxtBuscar->setGeometry(10, 10, 440, 50);
    TxtBuscar->setFont(ui::dialogFont(16, false));
    fondoBusqueda(TxtBuscar);
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    Label5->setGeometry(455, 10, 35, 50);
    Label5->setFont(ui::dialogFont(16, true));
    Label5->hide();
    CmdBuscar = new ui::TouchButton(QStringLiteral("Buscar"), this);
    CmdBuscar->setObjectName(QStringLiteral("CmdBuscar"));
    CmdBuscar->setGeometry(495, 10, 150, 50);
    connect(CmdBuscar, &QAbstractButton::clicked, this, &FrmClientes2::BuscaClientes);
    connect(TxtBuscar, &QLineEdit::returnPressed, this, &FrmClientes2::BuscaClientes);
    CmbOrdenar = new QComboBox(this);
    CmbOrdenar->setObjectName(QStringLiteral("CmbOrdenar"));
    CmbOrdenar->setGeometry(655, 10, 335, 50);
    CmbOrdenar->setFont(ui::dialogFont(14, false));

    Rejilla = new QTableWidget(0, kColumnas, this);
    Rejilla->setObjectName(QStringLiteral("Rejilla"));
    Rejilla->setGeometry(10, 70, 900, 230);
    Rejilla->setFont(ui::dialogFont(12, false));
    Rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Rejilla->setSelectionMode(QAbstractItemView::SingleSelection);
    Rejilla->setSelectionBehavior(QAbstractItemView::SelectItems);
    Rejilla->verticalHeader()->hide();
    const bool tarjetaPuntos = m_app.state<AjustesCaja>().TarjetaPuntos;
    const bool pedidos = m_app.state<ParametrosCocina>().ModoPedidos;
    // The points card setting is tested first, so with it on, column 1 has no heading whether or
    // not orders are being taken.
    Rejilla->setHorizontalHeaderLabels(
        {QString(), tarjetaPuntos ? QString() : pedidos ? QStringLiteral("Cod.") : m_app.state<ParametrosMoneda>().TextoCif,
         QStringLiteral("Nombre"), tarjetaPuntos ? QStringLiteral("Tipo Tarjeta - Poblacion") : QStringLiteral("Direccion"),
         QStringLiteral("Telefono"), QStringLiteral("Dto"), QStringLiteral("Tarjeta"), QStringLiteral("CodInt"),
         QStringLiteral("Puntos"), QString(), QStringLiteral("Saldo"), QString()});
    // Hidden columns hold the internal code, the notes and the surcharge flag.
    const int anchos[kColumnas] = {8, 55, 180, 180, 85, 40, 55, 0, 55, 0, 55, 0};
    // A width of 0 also hides the column, so the table of widths alone decides that columns 7, 9
    // and 11 are not seen. Their items still exist and can be read.
    for (int c = 0; c < kColumnas; ++c) {
        Rejilla->setColumnWidth(c, anchos[c]);
        Rejilla->setColumnHidden(c, anchos[c] == 0);
    }
    // Moves the green mark and the notes along with the current cell, however it was moved: by
    // touch, arrow button or code. The old cell is greyed before the new one is painted, and a row
    // of -1, when there was or is no current cell, is passed over by both helpers.
    connect(Rejilla, &QTableWidget::currentCellChanged, this, [this](int fila, int columna, int filaAntes, int columnaAntes) {
        marcaCelda(filaAntes, columnaAntes, false);
        marcaCelda(fila, columna, true);
        muestraFila(fila);
    });
    connect(Rejilla, &QTableWidget::cellClicked, this, [this](int r, int) { TocaFila(r); });
    connect(Rejilla, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { EligeCliente(r); });

    cmdArriba = new ui::TouchButton(QStringLiteral("Arriba"), this);
    cmdArriba->setObjectName(QStringLiteral("cmdArriba"));
    cmdArriba->setGeometry(920, 70, 70, 110);
    connect(cmdArriba, &QAbstractButton::clicked, this, &FrmClientes2::Arriba);
    cmdabajo = new ui::TouchButton(QStringLiteral("Abajo"), this);
    cmdabajo->setObjectName(QStringLiteral("cmdabajo"));
    cmdabajo->setGeometry(920, 190, 70, 110);
    connect(cmdabajo, &QAbstractButton::clicked, this, &FrmClientes2::Abajo);

    TxtObservaciones = new QPlainTextEdit(this);
    TxtObservaciones->setObjectName(QStringLiteral("TxtObservaciones"));
    TxtObservaciones->setGeometry(10, 306, 900, 50);
    TxtObservaciones->setReadOnly(true);

    // Takes the member pointer by reference, so one call both creates the button and stores it in
    // its field.
    const auto tecla = [this](ui::TouchButton *&b, const char *nombre, const QString &texto, int x, int y) {
        b = new ui::TouchButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(x, y, 190, 60);
    };
    tecla(CmdNuevo, "CmdNuevo", QStringLiteral("Nuevo"), 10, 620);
    tecla(CmdEditar, "CmdEditar", QStringLiteral("Editar"), 208, 620);
    tecla(command4, "command4", QStringLiteral("Refrescar"), 406, 620);
    tecla(cmdSalir, "cmdSalir", QStringLiteral("Salir"), 604, 620);
    tecla(CmdAceptar, "CmdAceptar", QStringLiteral("Aceptar"), 802, 620);
    tecla(SonicClickUltra1, "SonicClickUltra1", QStringLiteral("Aprobación"), 10, 688);
    tecla(Command3, "Command3", QStringLiteral("Mostrar"), 208, 688);
    tecla(SonicClickUltra2, "SonicClickUltra2", QStringLiteral("Mostrar todos clientes"), 406, 688);
    connect(CmdAceptar, &QAbstractButton::clicked, this, &FrmClientes2::accept);
    connect(cmdSalir, &QAbstractButton::clicked, this, &FrmClientes2::reject);
    connect(CmdNuevo, &QAbstractButton::clicked, this, &FrmClientes2::Nuevo);
    connect(CmdEditar, &QAbstractButton::clicked, this, &FrmClientes2::Editar);
    connect(Command3, &QAbstractButton::clicked, this, &FrmClientes2::Mostrar);
    connect(command4, &QAbstractButton::clicked, this, &FrmClientes2::MostrarTodos);
    connect(SonicClickUltra2, &QAbstractButton::clicked, this, &FrmClientes2::MostrarTodos);
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, [this] {
        FrmConsentimiento consentimiento(m_app, this);
        m_app.dialogs().show(consentimiento);
    });
    // The on-screen keyboard types into the search box; each key changes
    // its text and so starts the countdown again.
    const auto escribe = [this](const QString &texto) {
        // The text is added at the end wherever the cursor stands. setText emits textChanged
        // although the change comes from code, which is what starts the countdown.
        TxtBuscar->setText(TxtBuscar->text() + texto);
        TxtBuscar->setCursorPosition(int(TxtBuscar->text().size()));
    };
    const QString letras = QStringLiteral("QWERTYUIOPASDFGHJKLÑZXCVBNM");
    for (int i = 0; i < int(letras.size()); ++i) {
        // Ten keys to a row, each row shifted 20 to the right. Key 13 is in row 1 at position 3,
        // so x is 10 + 20 + 186 = 216 and y is 362 + 50 = 412.
        const int fila = i / 10;
        FbTeclado[size_t(i)] = ui::TeclaEn(this, QStringLiteral("FbTeclado%1").arg(i), letras.mid(i, 1),
                                           {10 + fila * 20 + (i % 10) * 62, 362 + fila * 50, 58, 46});
        connect(FbTeclado[size_t(i)], &QAbstractButton::clicked, this,
                [this, escribe, i] { escribe(FbTeclado[size_t(i)]->caption()); });
    }
    // Digits 7 8 9 / 4 5 6 / 1 2 3 / 0 at the right of the letters.
    for (int i = 0; i < 10; ++i) {
        // Counts the rows from the top: 7 gives 2 - 6 / 3 = 0, the top row, and 5 gives 2 - 4 / 3
        // = 1 with column 4 % 3 = 1. The 0 has the fourth row to itself, and its width of 182
        // spans three keys of 58 and the two gaps of 4.
        const int fila = i == 0 ? 3 : 2 - (i - 1) / 3;
        const int columna = i == 0 ? 0 : (i - 1) % 3;
        FpNumeros[size_t(i)] = ui::TeclaEn(this, QStringLiteral("FpNumeros%1").arg(i), QString::number(i),
                                           {660 + columna * 62, 362 + fila * 50, i == 0 ? 182 : 58, 46});
        connect(FpNumeros[size_t(i)], &QAbstractButton::clicked, this, [escribe, i] { escribe(QString::number(i)); });
    }
    // Caption and written text are separate because the space key shows nothing but writes a
    // blank.
    const auto signo = [this, escribe](const char *nombre, const QString &texto, const QString &escrito, int x, int ancho) {
        ui::TouchButton *b = ui::TeclaEn(this, QLatin1String(nombre), texto, {x, 512, ancho, 46});
        connect(b, &QAbstractButton::clicked, this, [escribe, escrito] { escribe(escrito); });
        return b;
    };
    FpComa = signo("FpComa", QStringLiteral(","), QStringLiteral(","), 10, 58);
    fpPunto = signo("fpPunto", QStringLiteral("."), QStringLiteral("."), 72, 58);
    FpEspacio = signo("FpEspacio", QString(), QStringLiteral(" "), 134, 244);
    fpBtn2 = signo("fpBtn2", QStringLiteral("@"), QStringLiteral("@"), 382, 58);
    fpBtn3 = ui::TeclaEn(this, QStringLiteral("fpBtn3"), QStringLiteral("<--"), {444, 512, 90, 46});
    connect(fpBtn3, &QAbstractButton::clicked, this, [this] {
        // chopped(1) requires at least one character, so an empty box has to be tested first.
        if (!TxtBuscar->text().isEmpty())
            TxtBuscar->setText(TxtBuscar->text().chopped(1));
        TxtBuscar->setCursorPosition(int(TxtBuscar->text().size()));
    });
    fpBtn1 = ui::TeclaEn(this, QStringLiteral("fpBtn1"), QStringLiteral("Borrar"), {538, 512, 110, 46});
    connect(fpBtn1, &QAbstractButton::clicked, this, [this] { TxtBuscar->clear(); });
    FpEnter = ui::TeclaEn(this, QStringLiteral("FpEnter"), QStringLiteral("Enter"), {860, 362, 130, 196});
    // With nothing listed the current row is -1, which EligeCliente ignores.
    connect(FpEnter, &QAbstractButton::clicked, this, [this] { EligeCliente(Rejilla->currentRow()); });

    // Without these filters the list and the sort box would use typed letters for their own
    // jump-to-entry search, and the letters would not reach TxtBuscar.
    Rejilla->installEventFilter(this);
    CmbOrdenar->installEventFilter(this);

    // "Mostrar" waits for a row to be touched.
    Command3->setEnabled(false);

    // The search runs four steps after the last change of its text: 2 s
    // for a text of one or two characters, 0.2 s for a longer one.
    Timer2 = new QTimer(this);
    connect(Timer2, &QTimer::timeout, this, [this] {
        // From 3 the first three timeouts show 2, 1 and 0, and the fourth runs the search. At 500
        // ms a step that is 2 s, at 50 ms it is 0.2 s.
        if (m_cuenta > 0) {
            --m_cuenta;
            Label5->setText(QString::number(m_cuenta));
            return;
        }
        Label5->hide();
        Timer2->stop();
        BuscaClientes();
        m_cuenta = 3;
    });
    // Emptying the box starts the countdown as well, but it then ends without a query, since
    // BuscaClientes returns on an empty text.
    connect(TxtBuscar, &QLineEdit::textChanged, this, [this](const QString &texto) {
        Label5->setText(QStringLiteral("3"));
        Label5->show();
        m_cuenta = 3;
        Timer2->setInterval(texto.size() < 3 ? 500 : 50);
        Timer2->start();
    });

    // Has to come before the queries, the first of which can run as soon as the dialog is in use.
    ActualizaEstructuraClientes(m_app);

    // The position of an entry is the sort number: it goes to m_orden, to the query and to
    // columnaDeOrden. Moving or inserting an entry changes the meaning of the saved setting as
    // well.
    CmbOrdenar->addItems({QStringLiteral("Nombre"), QStringLiteral("Teléfono"), QStringLiteral("Población"),
                          QStringLiteral("Tarjeta"), m_app.state<ParametrosMoneda>().TextoNifCif});
    const auto &guardado = m_app.state<SelectorClientesPedidos>();
    // Redraws the kept rows without a query, so changes stored since then show up after the next
    // search, sort or refresh. The typed customers are rebuilt from the rows, in the same order.
    if (pedidos && guardado.Guardado) {
        m_filas = guardado.Filas;
        for (const QStringList &f : m_filas)
            m_clientes << elegible(f);
        m_filtro = guardado.Filtro;
        m_seleccion = guardado.Seleccion;
        m_orden = guardado.Orden;
        m_columnaOrden = guardado.ColumnaOrden;
        CmbOrdenar->setCurrentIndex(guardado.IndiceCombo);
        cargaRejilla();
    } else {
        // The sort of the last closing; a saved tax-number sort lists by
        // tax number under the entry "Nombre". The list stays empty until
        // a search or a sort is asked for.
        m_seleccion = LeeAjuste(m_app, kSeccionValoresDefecto, QStringLiteral("SeleccionClientes"), QStringLiteral("0"));
        // A saved "2" gives sort 2 with entry 2 shown; "4" gives sort 4 with entry 0 shown; a text
        // such as "x" gives sort -1 with entry 0 shown.
        const bool enCombo = m_seleccion == u"0" || m_seleccion == u"1" || m_seleccion == u"2" || m_seleccion == u"3";
        m_orden = enCombo || m_seleccion == u"4" ? m_seleccion.toInt() : -1;
        CmbOrdenar->setCurrentIndex(enCombo ? m_seleccion.toInt() : 0);
    }
    // Connected after the index has been set. The activated signal comes from a choice by the
    // user, not from setCurrentIndex, so opening the picker starts no query.
    connect(CmbOrdenar, &QComboBox::activated, this, &FrmClientes2::CambiaOrden);
    m_cargando = false;
}

ResultadoClientes2 FrmClientes2::pide(App &app, QWidget *parent)
{
    FrmClientes2 f(app, parent);
    app.dialogs().show(f);
    // Returned by value: Resultado() refers to a member of f, which ends with this function.
    return f.Resultado();
}

ResultadoClientes2 FrmClientes2::pideSinVenta(App &app, QWidget *parent)
{
    FrmClientes2 f(app, parent);
    // Must be set before the dialog is shown, because TocaFila, Nuevo and accept read it while it
    // is open.
    f.ParaVenta = false;
    app.dialogs().show(f);
    return f.Resultado();
}

void FrmClientes2::Buscar(const QString &texto)
{
    {
        // With its signals blocked the box does not start the countdown, so the text is searched
        // once, by the direct call below.
        const QSignalBlocker b(TxtBuscar);
        TxtBuscar->setText(texto);
    }
    Timer2->stop();
    Label5->hide();
    BuscaClientes();
}

void FrmClientes2::consulta()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_filas = ListaClientesElegibles(m_app, m_filtro, m_orden);
    } catch (const std::exception &e) {
        // After a failed query the list is emptied, so no row of an earlier search can be chosen
        // under the new text.
        m_filas.clear();
        Aviso(m_app, QStringLiteral("Error al buscar clientes ") + TextoError(e));
    }
    // Override cursors are stacked, so each one set needs its restore. Standing after the catch,
    // this runs both on success and after a reported error.
    QApplication::restoreOverrideCursor();
    m_clientes.clear();
    for (const QStringList &f : m_filas)
        m_clientes << elegible(f);
}

void FrmClientes2::cargaRejilla(int fila)
{
    // Rebuilding the rows would otherwise fire currentCellChanged. Because it is blocked, the mark
    // and the notes of the new current row are set by hand at the end.
    const QSignalBlocker b(Rejilla);
    Rejilla->clearContents();
    Rejilla->setRowCount(int(m_filas.size()));
    Rejilla->setVisible(!m_filas.isEmpty());
    for (int f = 0; f < m_filas.size(); ++f) {
        Rejilla->setItem(f, 0, new QTableWidgetItem());
        for (int c = 1; c < kColumnas; ++c) {
            // The table takes ownership of each item given to setItem. Cells missing from a short
            // row become empty items, so later lookups still find one.
            auto *item = new QTableWidgetItem(m_filas.at(f).value(c - 1));
            item->setBackground(kGris);
            Rejilla->setItem(f, c, item);
        }
    }
    if (m_filas.isEmpty())
        return;
    // Keeps the row within the list: with 5 rows, 9 becomes 4. An empty list has to return before
    // this, as the upper bound would be -1.
    Rejilla->setCurrentCell(qBound(0, fila, int(m_filas.size()) - 1), m_columnaOrden);
    marcaCelda(Rejilla->currentRow(), m_columnaOrden, true);
    muestraFila(Rejilla->currentRow());
}

void FrmClientes2::marcaCelda(int fila, int columna, bool actual)
{
    // Column 0 is left unpainted, and row or column -1 means no cell. An item that does not exist
    // is skipped too.
    if (QTableWidgetItem *i = fila >= 0 && columna > 0 ? Rejilla->item(fila, columna) : nullptr)
        i->setBackground(actual ? kVerde : kGris);
}

void FrmClientes2::muestraFila(int fila)
{
    const QTableWidgetItem *notas = fila >= 0 ? Rejilla->item(fila, kColumnaObservaciones) : nullptr;
    if (!notas)
        return;
    TxtObservaciones->setPlainText(notas->text());
    // Moving the cursor to the end scrolls the box, so long notes show their last lines.
    TxtObservaciones->moveCursor(QTextCursor::End);
}

void FrmClientes2::BuscaClientes()
{
    Timer2->stop();
    fondoBusqueda(TxtBuscar);
    QString texto = TxtBuscar->text();
    // Leading blanks are removed, trailing ones stay part of the search: "  ana " becomes "ana ".
    // The result is written back with signals blocked, since a textChanged here would start
    // another countdown and search again.
    while (!texto.isEmpty() && texto.front().isSpace())
        texto.remove(0, 1);
    if (texto != TxtBuscar->text()) {
        const QSignalBlocker b(TxtBuscar);
        TxtBuscar->setText(texto);
    }
    // Returns before m_filtro is touched, so the rows on screen and the filter they were read with
    // still belong together for a later sort.
    if (texto.isEmpty())
        return;
    m_filtro = texto;
    consulta();
    cargaRejilla();
}

void FrmClientes2::MostrarTodos()
{
    {
        const QSignalBlocker b(TxtBuscar);
        fondoBusqueda(TxtBuscar);
        TxtBuscar->clear();
    }
    Timer2->stop();
    Label5->hide();
    m_filtro.clear();
    // A sort of -1 is used for searches, but the whole list is sorted by name. m_seleccion is not
    // changed, so the saved setting stays as it was.
    if (m_orden < 0)
        m_orden = 0;
    consulta();
    cargaRejilla();
}

void FrmClientes2::CambiaOrden(int indice)
{
    if (m_cargando || indice < 0)
        return;
    for (int c = 2; c <= 6; ++c)
        marcaCelda(Rejilla->currentRow(), c, false);
    {
        const QSignalBlocker b(TxtBuscar);
        // The box is cleared but m_filtro is kept, so the new sort applies to the last search and
        // not to every customer. After MostrarTodos, or before a first search, the filter is
        // empty.
        TxtBuscar->clear();
    }
    Timer2->stop();
    Label5->hide();
    m_orden = indice;
    // The tax-number sort keeps the highlight where the card sort has it.
    m_columnaOrden = columnaDeOrden(indice);
    m_seleccion = QString::number(indice);
    consulta();
    cargaRejilla();
    // Hands the focus to the list, whose event filter passes on what is typed next to the search
    // box.
    Rejilla->setFocus();
}

void FrmClientes2::TocaFila(int fila)
{
    if (fila < 0 || fila >= m_clientes.size())
        return;
    // A real touch has already moved the current cell; this serves calls from code. The column is
    // at least 1 because column 0 cannot be highlighted, and currentColumn is -1 when there is no
    // current cell.
    if (Rejilla->currentRow() != fila)
        Rejilla->setCurrentCell(fila, qMax(1, Rejilla->currentColumn()));
    // A past sale's lines go into a sale only.
    Command3->setEnabled(ParaVenta);
}

void FrmClientes2::Arriba()
{
    // The first row is the end of the way up, and without a current row nothing moves.
    // setCurrentCell fires currentCellChanged, which repaints the mark and the notes.
    const int fila = Rejilla->currentRow();
    if (fila > 0) {
        Rejilla->setCurrentCell(fila - 1, qMax(1, Rejilla->currentColumn()));
        Rejilla->scrollToItem(Rejilla->currentItem());
    }
    Rejilla->setFocus();
}

void FrmClientes2::Abajo()
{
    const int fila = Rejilla->currentRow();
    if (fila >= 0 && fila + 1 < Rejilla->rowCount()) {
        Rejilla->setCurrentCell(fila + 1, qMax(1, Rejilla->currentColumn()));
        Rejilla->scrollToItem(Rejilla->currentItem());
    }
    Rejilla->setFocus();
}

void FrmClientes2::guardaOrden()
{
    // Saves the text in m_seleccion and not the index of the box, so a saved "4" stays "4"
    // although the box shows entry 0.
    GuardaAjuste(m_app, kSeccionValoresDefecto, QStringLiteral("SeleccionClientes"), m_seleccion);
    if (!m_app.state<ParametrosCocina>().ModoPedidos)
        return;
    auto &guardado = m_app.state<SelectorClientesPedidos>();
    guardado.Guardado = true;
    guardado.Filas = m_filas;
    guardado.Filtro = m_filtro;
    guardado.Seleccion = m_seleccion;
    guardado.Orden = m_orden;
    guardado.ColumnaOrden = m_columnaOrden;
    guardado.IndiceCombo = CmbOrdenar->currentIndex();
}

void FrmClientes2::Nuevo()
{
    QString maximo;
    try {
        // Read before the form opens, so that a failing query ends here, with the picker open and
        // unchanged.
        maximo = DameMaximoCliente(m_app);
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("Error al buscar clientes ") + TextoError(e));
        return;
    }
    QString codigo;
    {
        FrmNuevoCliente ficha(m_app, this, ModoCliente::Nuevo);
        ficha.MiMaximoCliente = maximo;
        ficha.AsignaVenta = ParaVenta;
        // Taking an order, a phone number searched for is the new
        // customer's phone.
        if (m_app.state<ParametrosCocina>().ModoPedidos && fmt::parseNumber(TxtBuscar->text()).has_value())
            ficha.Eltelefono = TxtBuscar->text();
        m_app.dialogs().show(ficha);
        // The code is copied out because the form is destroyed at the end of this block, before
        // the list is read again.
        if (ficha.Resultado())
            codigo = *ficha.Resultado();
    }
    // A shop lists again with the search kept, the new customer among
    // them, and the picker stays open for the choice.
    if (m_app.state<ParametrosPantallaVentas>().EsTienda) {
        consulta();
        cargaRejilla();
        return;
    }
    // Elsewhere the picker closes after the entry screen: with the new
    // customer, already the customer of the sale, or as left when the
    // entry screen was left without saving. Taking orders, the list kept
    // for the next showing is the whole one again, the new customer in it,
    // unless it is long (1000 rows with the heading).
    if (m_app.state<ParametrosCocina>().ModoPedidos && m_filas.size() + 1 < 1000)
        MostrarTodos();
    // Comes after the reload above, so the kept copy holds the new list. With 998 rows 998 + 1 is
    // below 1000 and the list is read again; with 999 it is not.
    guardaOrden();
    if (codigo.isEmpty()) {
        m_resultado = ResultadoClientes2{};
        QDialog::reject();
        return;
    }
    // Calls the base class on purpose: the accept of this class would take the highlighted row
    // instead of the new customer and write that one into the sale.
    m_resultado = ResultadoClientes2{true, {}, codigo};
    QDialog::accept();
}

void FrmClientes2::Editar()
{
    const int fila = Rejilla->currentRow();
    if (fila < 0 || fila >= m_clientes.size()) {
        Aviso(m_app, QStringLiteral("Seleccione un cliente"));
        return;
    }
    // Only a customer whose code is a number other than 0 is edited here
    // (not the fixed customer "0").
    const QString codigo = m_clientes.at(fila).CodInterno.trimmed();
    // A code such as "A12" is not a number and ends here as "0" does, without a message.
    if (const auto n = fmt::parseNumber(codigo); !n || *n == 0)
        return;
    auto &venta = m_app.state<EstadoVenta>();
    const QString clienteVenta = venta.ClienteActual;
    // The form is given no customer code, so the sale's current customer is switched to the row
    // while the form is open. The earlier code was copied first and is put back afterwards,
    // whether or not the edit was saved.
    venta.PonClienteActual(m_clientes.at(fila).CodInterno);
    {
        FrmNuevoCliente ficha(m_app, this, ModoCliente::Edicion);
        m_app.dialogs().show(ficha);
    }
    venta.PonClienteActual(clienteVenta);
    // The whole list again, the search dropped, unless it is long (1000
    // rows with the heading): the edited customer shows as stored.
    if (m_filas.size() + 1 < 1000)
        MostrarTodos();
    Rejilla->setFocus();
}

void FrmClientes2::Mostrar()
{
    const int fila = Rejilla->currentRow();
    if (fila < 0 || fila >= m_clientes.size()) {
        Aviso(m_app, QStringLiteral("Seleccione un cliente"));
        return;
    }
    const ClienteElegible &c = m_clientes.at(fila);
    QString traido;
    {
        FrmConsumos consumos(m_app, this);
        // Despite its name the field receives the internal code, not the tax number.
        consumos.DniTratar = c.CodInterno;
        consumos.myCLIENTE = c.Nombre + QStringLiteral(" Tlf: ") + c.Telefono;
        m_app.dialogs().show(consumos);
        traido = consumos.Resultado().value_or(QString());
    }
    // Nothing was taken over from the history, so the picker stays open with the same row.
    if (traido.isEmpty())
        return;
    // accept builds m_resultado anew with an empty document, so the document can be filled in only
    // after this call. The dialog is closing by then, but pide reads the result once this handler
    // has returned.
    EligeCliente(fila);
    if (m_resultado.Elegido)
        m_resultado.DocumentoTraido = traido;
}

void FrmClientes2::EligeCliente(int fila)
{
    if (fila < 0 || fila >= m_clientes.size())
        return;
    // accept works on the current row, so the row has to be made current before it is called.
    Rejilla->setCurrentCell(fila, qMax(1, Rejilla->currentColumn()));
    accept();
}

void FrmClientes2::accept()
{
    const int fila = Rejilla->currentRow();
    if (fila < 0 || fila >= m_clientes.size()) {
        Aviso(m_app, QStringLiteral("Seleccione un cliente"));
        return;
    }
    const ClienteElegible &c = m_clientes.at(fila);
    m_resultado = ResultadoClientes2{true, {}, c.CodInterno};
    guardaOrden();
    if (!ParaVenta) {
        QDialog::accept();
        return;
    }
    auto &venta = m_app.state<EstadoVenta>();
    auto &cliente = m_app.state<EstadoClienteVenta>();
    venta.PonCliente(ClienteVenta{c.CodInterno, c.Codigo, c.Descuento, false});
    // An empty tax number is stored as "0" and an empty address as "-". The address is also empty
    // when its cell held no full stop.
    cliente.CodigoClienteVenta = c.Dni.isEmpty() ? QStringLiteral("0") : c.Dni;
    cliente.NombreClienteVenta = c.Nombre;
    cliente.DescuentoCliente = c.Descuento;
    cliente.PuntosCliente = c.Puntos;
    cliente.SaldoCliente = c.SaldoActual;
    cliente.TelefonoCliente = c.Telefono;
    cliente.DireccionCliente = c.Direccion.isEmpty() ? QStringLiteral("-") : c.Direccion;
    QDialog::accept();
}

bool FrmClientes2::eventFilter(QObject *objeto, QEvent *evento)
{
    if ((objeto == Rejilla || objeto == CmbOrdenar) && evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        // Backspace is consumed even when the box is empty, so it does not go on to the list or
        // the sort box.
        if (tecla->key() == Qt::Key_Backspace) {
            if (!TxtBuscar->text().isEmpty())
                TxtBuscar->setText(TxtBuscar->text().chopped(1));
            return true;
        }
        // Enter is swallowed on the list and the sort box, so it neither chooses a row nor goes on
        // to the dialog. In the search box, which has no filter, it starts the search.
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)
            return true;
        const QString texto = tecla->text();
        // Arrow keys carry no text, and Tab and Escape carry control characters, so these pass on
        // and keep their usual effect. The focus stays where it is while the text goes to the
        // search box.
        if (!texto.isEmpty() && texto.at(0).isPrint()) {
            TxtBuscar->setText(TxtBuscar->text() + texto);
            TxtBuscar->setCursorPosition(int(TxtBuscar->text().size()));
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmClientes2::reject()
{
    // Clears the whole result, so a caller sees Elegido false. The sort is still saved, even
    // though no customer was chosen.
    m_resultado = ResultadoClientes2{};
    guardaOrden();
    QDialog::reject();
}

} // namespace tpv
