/*
 * Lists the parked tickets line by line in a grid and lets the operator pick one to bring back,
 * preview one, merge two, hand one to another operator or edit its note. CargaAparcados and
 * CargaAparcadosOperador read the lines and rellena draws them. The keys of the panel only set a
 * mode; the next click on a row goes through PulsaCelda to SeleccionaAparcado, which acts on the
 * mode in force or, without one, stores the ticket in m_elegido and accepts. Changes are written
 * to the database first and the grid is then loaded again.
 */
#include "orders/frm_aparcados.h"

#include "access/frm_selecciona_camar.h"
#include "backoffice/listados.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/datos_operador_mesa.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/ordena_lineas_familia.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "customers/frm_nuevo_cliente.h"
#include "printing/frm_imprimir.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace tpv {

namespace {

// Grid row 0 holds the titles, so line i of the list stands in row i + 1. The widths, the titles
// and the cell texts in rellena all follow this same column order.
constexpr int kColumnasAparcados = 11;
constexpr int kColNumeroAparcado = 1;
constexpr int kColTotalAparcado = 5;
constexpr int kColDocumentoAparcado = 6;
constexpr int kColObservacionesAparcado = 10;
// Base widths in twips (15 to a pixel) of the design width 12375.
constexpr int kAnchosAparcados[kColumnasAparcados] = {200, 1200, 2300, 650, 650, 650, 1300, 700, 1000, 1000, 1500};
// The columns whose equal cells of one ticket are drawn as one.
constexpr int kUnidasAparcados[] = {1, 5, 6, 7, 8, 9, 10};

// Columns 0 and 4 have no title: the first is a narrow margin, the other the price of the line,
// next to the ticket total in column 5. Column 8 names the customer in a shop and the table
// elsewhere.
QString cabeceraAparcados(int columna, bool tienda)
{
    switch (columna) {
    case 1: return QStringLiteral("NºAparcado");
    case 2: return QStringLiteral("Descripcion");
    case 3: return QStringLiteral("Cant.");
    case 5: return QStringLiteral("PVP");
    case 6: return QStringLiteral("N pedido");
    case 7: return QStringLiteral("Hora");
    case 8: return tienda ? QStringLiteral("Cliente") : QStringLiteral("Mesa");
    case 9: return QStringLiteral("Operador");
    case 10: return QStringLiteral("Observaciones");
    default: return {};
    }
}

} // namespace

namespace {

// A line of code "0098", or a weighed line with an amount, keeps every line
// of the preview apart.
bool lineasAgrupables(const QList<LineaAparcada> &lineas)
{
    for (const LineaAparcada &l : lineas)
        if (l.Codigo == u"0098" || (l.TipoArticulo == u"W" && l.Precio != 0))
            return false;
    return true;
}

// A parked line as a line of the document being printed: all of it, or
// after grouping only what a grouped line carries.
LineaTicket lineaPreviaAparcado(const LineaAparcada &a, bool agrupada)
{
    // Parked amounts are in cents and go back to decimal amounts here. A grouped line stands for
    // several, so the code, kitchen, operator, group and time of just one of them are left out.
    LineaTicket l;
    l.Cantidad = a.Cantidad;
    l.Descripcion = a.Descripcion;
    l.CodigoFamilia = a.CodigoFamilia;
    l.Punitario = DeCentimos(a.Punitario);
    l.Precio = DeCentimos(a.Precio);
    l.TipoArticulo = a.TipoArticulo;
    l.IvaArticulo = a.IvaArticulo;
    if (agrupada)
        return l;
    CopiaCalificadores(l, a);
    l.Codigo = a.Codigo;
    l.Cocina = a.Cocina;
    l.Operador = a.Operador;
    l.Grupo = a.Grupo;
    // Date and time as a sale line holds them: the time from the 12th place.
    l.FechaHora = a.Fecha.toString(QStringLiteral("dd/MM/yyyy")).leftJustified(10, u' ') + u'-' + a.Hora;
    return l;
}

} // namespace

// Joins equal lines into the first of them, adding up quantity and price and keeping the order of
// first appearance. One coffee at 150 cents, a tea and two more coffees for 300 become three
// coffees for 450 and then the tea. The list comes back unchanged when lineasAgrupables refuses
// it.
QList<LineaAparcada> AgrupaLineasImprimir(const QList<LineaAparcada> &lineas)
{
    if (!lineasAgrupables(lineas))
        return lineas;
    QList<LineaAparcada> salida;
    QList<bool> absorbida(lineas.size(), false);
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        // This line has already been added to an earlier one, so writing it again would count it
        // twice.
        if (absorbida.at(i))
            continue;
        LineaAparcada l = lineas.at(i);
        // Lines of type "W" and "F" collect no others and go to the result with their own amounts.
        if (l.TipoArticulo != u"W" && l.TipoArticulo != u"F") {
            for (qsizetype j = i + 1; j < lineas.size(); ++j) {
                const LineaAparcada &o = lineas.at(j);
                if (!absorbida.at(j) && o.Codigo == l.Codigo && o.Descripcion == l.Descripcion
                    && o.Punitario == l.Punitario) {
                    l.Cantidad += o.Cantidad;
                    l.Precio += o.Precio;
                    absorbida[j] = true;
                }
            }
        }
        salida << l;
    }
    return salida;
}

// Builds the grid, the panel and the bottom strip, connects the keys and loads the list last,
// because CargaAparcados uses the labels, the responsible key and the timer made here.
FrmAparcados::FrmAparcados(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmAparcados"));
    setWindowTitle(QStringLiteral("Aparcados"));
    resize(900, 600);
    auto *layout = new QGridLayout(this);
    Aparcados = new QTableWidget(0, kColumnasAparcados, this);
    Aparcados->setObjectName(QStringLiteral("Aparcados"));
    // The titles are ordinary cells of row 0, filled by rellena, so Qt's own header is not shown.
    Aparcados->horizontalHeader()->hide();
    Aparcados->verticalHeader()->hide();
    Aparcados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Aparcados->setSelectionBehavior(QAbstractItemView::SelectRows);
    Aparcados->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::AgrandaLetra(*Aparcados, 12);
    layout->addWidget(Aparcados, 0, 0, 2, 1);

    // The keys in the right-hand panel, the till's label in the strip along
    // the bottom.
    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *panel = new QVBoxLayout(Frame1);
    panel->setContentsMargins(0, 0, 0, 0);
    namespace D = ui::FrmDibujosMesas;
    const auto boton = [&](const char *nombre, const QString &texto, const QPixmap &dibujo) {
        auto *b = ui::TeclaEnFila(*panel, Frame1, QString::fromLatin1(nombre), texto, {150, 64});
        b->setPicture(dibujo);
        return b;
    };
    Command1 = boton("Command1", QStringLiteral("Salir"), D::ImageList128(1));
    Command2 = boton("Command2", QStringLiteral("Visualiza"), D::ImageList128(6));
    Command3 = boton("Command3", QStringLiteral("Fusion"), D::NuevosimagenBotones48(5));
    SonicClickUltra1 =
        boton("SonicClickUltra1", QStringLiteral("Cambia responsable documento"), D::NuevosimagenBotones128(2));
    // Stays hidden until CargaAparcados finds parking by operator switched on.
    SonicClickUltra1->hide();
    fpBtn1 = boton("fpBtn1", QString(), D::ImageList128(15));
    Label2 = new QLabel(Frame1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    panel->addWidget(Label2);
    cmdArriba = boton("cmdArriba", QString(), D::ImageList128(24));
    cmdabajo = boton("cmdabajo", QString(), D::ImageList128(25));
    panel->addStretch(1);
    layout->addWidget(Frame1, 0, 1);
    Frame3 = new QWidget(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto *tira = new QHBoxLayout(Frame3);
    tira->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QStringLiteral("Separado por cajas"), Frame3);
    Label1->setObjectName(QStringLiteral("Label1"));
    tira->addWidget(Label1);
    layout->addWidget(Frame3, 2, 0, 1, 2);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Runs once for each start, to close the window shortly after the message that the operator
    // has nothing parked.
    Timer1->setSingleShot(true);

    connect(Command1, &QAbstractButton::clicked, this, &FrmAparcados::salir);
    connect(Timer1, &QTimer::timeout, this, &FrmAparcados::salir);
    const auto pregunta = [this](const QString &texto) {
        return Pregunta(m_app, texto + QChar(13) + QStringLiteral("¿Desea continuar?"));
    };
    connect(Command2, &QAbstractButton::clicked, this, [this, pregunta] {
        // The answer is the mode itself, so a "no" also switches off a preview asked for earlier.
        // A "yes" forgets a first ticket already marked for merging.
        m_visualiza = pregunta(QStringLiteral("Marca el documento que quieras visualizar"));
        if (m_visualiza)
            m_primero = m_segundo = 0;
    });
    connect(Command3, &QAbstractButton::clicked, this, [this, pregunta] {
        m_fusion = pregunta(QStringLiteral("Se procede a fundir DOS documentos aparcados en UNO"));
        if (m_fusion)
            m_primero = m_segundo = 0;
    });
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, [this, pregunta] {
        // Dropped before the question, so the mode is on only after a "yes".
        m_cambioResponsable = false;
        if (pregunta(QStringLiteral("Seleccione un documento y luego seleccionar operador"))) {
            m_primero = m_segundo = 0;
            m_cambioResponsable = true;
        } else {
            m_fusion = false;
        }
    });
    // With false the window stays open, and the grid as it is, when the operator has no tickets.
    connect(fpBtn1, &QAbstractButton::clicked, this, [this] { CargaAparcadosOperador(false); });
    // The scroll bar keeps its value inside its own range, so neither end needs a check.
    const auto desplaza = [this](int filas) {
        QScrollBar *barra = Aparcados->verticalScrollBar();
        barra->setValue(barra->value() + filas);
    };
    connect(cmdArriba, &QAbstractButton::clicked, this, [desplaza] { desplaza(-2); });
    connect(cmdabajo, &QAbstractButton::clicked, this, [desplaza] { desplaza(2); });
    connect(Aparcados, &QTableWidget::cellClicked, this, &FrmAparcados::PulsaCelda);
    // The current cell stays on the ticket number, so Enter chooses its row.
    connect(Aparcados, &QTableWidget::currentCellChanged, this, [this](int fila, int columna) {
        // Column 10 is left out so that the notes can hold the current cell. Moving the cell
        // raises this signal again, and the test on the column ends it the second time.
        if (fila >= 1 && columna < kColObservacionesAparcado && columna != kColNumeroAparcado)
            Aparcados->setCurrentCell(fila, kColNumeroAparcado);
    });

    CargaAparcados();
}

void FrmAparcados::keyPressEvent(QKeyEvent *event)
{
    // Enter on the grid chooses the current row; on the title row it does nothing, since
    // numeroFila gives 0 there. Every other key that gets here closes the window without a choice.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && Aparcados->hasFocus()) {
        SeleccionaAparcado(Aparcados->currentRow());
        return;
    }
    salir();
}

void FrmAparcados::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The scale is fixed at the first show, when the real width is known, and later shows change
    // nothing.
    if (m_escala > 0)
        return;
    // A window 900 pixels wide gives 900 * 15 / 12375 = 1.09, so the 2300 twips of the description
    // become 167 pixels. The larger letter starts at 1238 pixels.
    m_escala = width() * 15.0 / 12375.0;
    // A wide window shows the list one point larger.
    if (m_escala > 1.5) {
        QFont letra = Aparcados->font();
        letra.setPointSizeF(letra.pointSizeF() + 1);
        Aparcados->setFont(letra);
    }
    // The same lines are drawn again for the new column widths. This comes after the font change
    // because rellena derives its bold titles from the grid's font.
    rellena(m_lineas);
}

double FrmAparcados::escala() const
{
    // The constructor fills the grid before the first show, when m_escala is not set yet, so the
    // present width serves until then.
    return m_escala > 0 ? m_escala : width() * 15.0 / 12375.0;
}

void FrmAparcados::salir()
{
    // Stops a pending automatic close and clears the choice, so a window left this way reports no
    // ticket.
    Timer1->stop();
    m_elegido.reset();
    reject();
}

// Splits the two-letter series from the number and drops leading zeros: "TA000123" becomes "TA
// 123". When the rest is not a number it counts as 0, giving "TA 0", a text that documentoAsignado
// passes over.
QString FrmAparcados::FormateaNumeroDocumento(const QString &texto)
{
    bool ok = false;
    const qlonglong n = texto.mid(2).trimmed().toLongLong(&ok);
    return texto.left(2) + u' ' + QString::number(ok ? n : 0);
}

// Loads the list anew and ends the preview and merge modes; the change of responsible is left as
// it was. The grid is hidden while it fills. If the read fails, the error is logged and the rows
// shown before remain.
void FrmAparcados::CargaAparcados()
{
    Aparcados->hide();
    m_visualiza = false;
    m_fusion = false;
    Label2->setText(QStringLiteral("Solo de ") + m_app.state<EstadoVenta>().NombreOperadorActual);
    const auto &cocina = m_app.state<ParametrosCocina>();
    Label1->setVisible(cocina.ParkingPorCaja);
    try {
        rellena(ListaAparcados(m_app, cocina.ParkingPorCaja ? m_app.state<AjustesCaja>().CajaDefecto : QString()));
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("CargaAparcados") + TextoErrorRegistro(e));
    }
    // The full list is already in place here. The operator's own tickets replace it, or, if there
    // are none, a message appears and the window closes.
    if (cocina.ParkingOperador) {
        SonicClickUltra1->show();
        CargaAparcadosOperador(true);
    }
    Aparcados->show();
}

void FrmAparcados::CargaAparcadosOperador(bool cerrarSiVacio)
{
    const auto &cocina = m_app.state<ParametrosCocina>();
    QList<LineaAparcada> lineas;
    try {
        lineas = ListaAparcados(m_app, cocina.ParkingPorCaja ? m_app.state<AjustesCaja>().CajaDefecto : QString(),
                                m_app.state<EstadoVenta>().CodigoOperadorActual);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("CargaAparcadosOperador") + TextoErrorRegistro(e));
    }
    // Without lines the grid is not touched: it keeps its earlier rows behind the message.
    if (!lineas.isEmpty()) {
        rellena(lineas);
        return;
    }
    m_app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("Este operador no tiene documentos aparcados");
    frmmensajetiemposhow(m_app);
    // Left to the timer because the constructor also comes through here, before there is an open
    // window to close. The 200 milliseconds start counting once the message call has returned.
    if (cerrarSiVacio)
        Timer1->start(200);
}

void FrmAparcados::rellena(const QList<LineaAparcada> &lineas)
{
    // Kept for the redraw at the first show. That call passes m_lineas itself, and assigning it to
    // itself changes nothing.
    m_lineas = lineas;
    const bool tienda = m_app.state<ParametrosPantallaVentas>().EsTienda;
    // Old spans go first, otherwise they would join rows that now belong to different tickets.
    Aparcados->clearSpans();
    Aparcados->clearContents();
    Aparcados->setRowCount(int(lineas.size()) + 1);
    const double escala = this->escala();
    QFont negrita = Aparcados->font();
    negrita.setBold(true);
    for (int c = 0; c < kColumnasAparcados; ++c) {
        Aparcados->setColumnWidth(c, int(kAnchosAparcados[c] * escala / 15.0));
        auto *item = new QTableWidgetItem(cabeceraAparcados(c, tienda));
        item->setFont(negrita);
        item->setTextAlignment(Qt::AlignCenter);
        // Enabled but not selectable, so the title row does not light up as a ticket would.
        item->setFlags(Qt::ItemIsEnabled);
        Aparcados->setItem(0, c, item);
    }
    // Totals are added up before any row is drawn, since each row of a ticket shows the full sum:
    // lines of 250 and 150 cents both carry 400.
    QHash<int, Centimos> totales;
    for (const LineaAparcada &l : lineas)
        totales[l.Aparcado] += l.Precio;
    // Names already looked up are kept for this fill, so an operator or table that appears on many
    // lines is asked for once.
    QHash<QString, QString> nombres;  // operator code -> name
    QHash<QString, QString> mesas;
    for (int i = 0; i < lineas.size(); ++i) {
        const LineaAparcada &l = lineas.at(i);
        const int fila = i + 1;
        // At least 26 pixels high (400 twips), or more if the grid's own row height is larger.
        Aparcados->setRowHeight(fila, std::max(Aparcados->rowHeight(fila), 400 / 15));
        QString documento;
        // The order number comes first when it is not "0"; otherwise a printed ticket shows its
        // document number, and any other a blank.
        if (l.Npedido != u"0")
            documento = l.Npedido;
        else if (l.Impreso)
            documento = FormateaNumeroDocumento(l.Norden);
        if (!nombres.contains(l.Operador))
            nombres.insert(l.Operador, DameNombreFotoOperador(m_app, l.Operador).Nombre);
        QString lugar;
        if (tienda) {
            lugar = NombreClienteAparcado(m_app, l.Clientes);
        } else {
            if (!mesas.contains(l.NMesa))
                mesas.insert(l.NMesa, DameDescripcionMesa(m_app, l.NMesa));
            lugar = mesas.value(l.NMesa);
        }
        const QString celdas[kColumnasAparcados] = {
            QString(),
            QString::number(l.Aparcado),
            l.Descripcion,
            TextoNumero(l.Cantidad),
            FormateaDosDecimales(l.Precio),
            FormateaCentimos(totales.value(l.Aparcado)),
            documento,
            l.Hora.left(5),
            lugar,
            nombres.value(l.Operador),
            l.Observaciones.trimmed().isEmpty() ? QStringLiteral(" ") : l.Observaciones,
        };
        for (int c = 0; c < kColumnasAparcados; ++c) {
            auto *item = new QTableWidgetItem(celdas[c]);
            // Description, quantity and line price keep the default alignment; the remaining
            // columns are centred.
            if (c != 2 && c != 3 && c != 4)
                item->setTextAlignment(Qt::AlignCenter);
            Aparcados->setItem(fila, c, item);
        }
    }
    // The values one ticket's lines share, drawn once.
    for (int c : kUnidasAparcados) {
        int inicio = 1;
        // Runs one row past the last so that the final run is closed as well. With three lines,
        // `fila` reaches 4 and closes whatever began at row 3 or before.
        for (int fila = 2; fila <= lineas.size() + 1; ++fila) {
            // The ticket number is compared too, so two neighbouring tickets with the same hour or
            // operator keep separate cells. A ticket is joined only where its lines are next to
            // each other.
            const bool sigue = fila <= lineas.size() && numeroFila(fila) == numeroFila(inicio)
                               && Aparcados->item(fila, c)->text() == Aparcados->item(inicio, c)->text();
            if (sigue)
                continue;
            if (fila - inicio > 1)
                Aparcados->setSpan(inicio, c, fila - inicio, 1);
            inicio = fila;
        }
    }
}

int FrmAparcados::numeroFila(int fila) const
{
    // Gives 0 for the title row, a row that does not exist or a text that is not a number; the
    // callers take 0 as no ticket.
    const QTableWidgetItem *item = Aparcados->item(fila, kColNumeroAparcado);
    return fila >= 1 && item ? item->text().toInt() : 0;
}

// The first grid row of that ticket, or -1 when the grid does not show it.
int FrmAparcados::FilaDeAparcado(int aparcado) const
{
    for (int fila = 1; fila < Aparcados->rowCount(); ++fila)
        if (numeroFila(fila) == aparcado)
            return fila;
    return -1;
}

// Reads the document from the grid, not the database: the first text among the ticket's rows other
// than "TA 0" and "NO". A blank cell is returned as blank, and a ticket that is not in the grid
// gives "NO".
QString FrmAparcados::documentoAsignado(int aparcado) const
{
    for (int fila = 1; fila < Aparcados->rowCount(); ++fila) {
        if (numeroFila(fila) != aparcado)
            continue;
        const QString texto = Aparcados->item(fila, kColDocumentoAparcado)->text();
        if (texto != u"TA 0" && texto != u"NO")
            return texto;
    }
    return QStringLiteral("NO");
}

void FrmAparcados::PulsaCelda(int fila, int columna)
{
    // The title row cannot be chosen.
    if (fila < 1)
        return;
    // A click on the note opens its editor even while a mode is waiting for a ticket, and the mode
    // is not used up by it.
    if (columna == kColObservacionesAparcado)
        editaObservaciones(fila);
    else
        SeleccionaAparcado(fila);
}

void FrmAparcados::editaObservaciones(int fila)
{
    const int aparcado = numeroFila(fila);
    if (aparcado == 0)
        return;
    m_app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("Observaciones aparcado ") + QString::number(aparcado);
    std::optional<QString> observaciones;
    {
        FrmNuevoCliente nota(m_app, this);
        // The table's parking note holds 50 characters; the ticket's note
        // goes back there when the ticket is brought back.
        nota.LargoMaximo = 50;
        // A ticket without a note shows a single blank in the grid, which the trim removes before
        // editing.
        nota.txtTexto->setText(Aparcados->item(fila, kColObservacionesAparcado)->text().trimmed());
        m_app.dialogs().show(nota);
        observaciones = nota.Resultado();
    }
    // No result means that nothing is written, whereas an empty text is a result and is stored as
    // the new note.
    if (observaciones) {
        try {
            CambiaObservacionesAparcado(m_app, aparcado, *observaciones);
        } catch (const std::exception &e) {
            EscribeLog(m_app, QStringLiteral("Observaciones aparcado") + TextoErrorRegistro(e));
        }
        // Loaded again after a failure too, so the grid shows the note that is really stored.
        CargaAparcados();
    }
}

void FrmAparcados::visualiza(int aparcado)
{
    QList<LineaAparcada> lineas;
    try {
        // The lines are read again for this ticket instead of being taken from the grid's list. A
        // failed read or a ticket without lines opens no preview.
        lineas = LineasDeAparcado(m_app, aparcado);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Visualiza aparcado ") + TextoErrorRegistro(e));
        return;
    }
    if (lineas.isEmpty())
        return;
    if (m_app.state<ParametrosPantallaVentas>().OrdenaFamilias)
        OrdenaPorFamilia(
            lineas, 0, [](const LineaAparcada &l) { return l.Codigo; },
            [](const LineaAparcada &l) { return l.TipoArticulo == QLatin1String("W") && l.Precio != 0; },
            [](const LineaAparcada &l) { return l.CodigoFamilia; });
    // Tested here as well as inside AgrupaLineasImprimir because the answer also decides which
    // fields lineaPreviaAparcado copies. Grouping comes after the sort by family, so the joined
    // lines keep the sorted order.
    const bool agrupa = m_app.state<AjustesImpresion>().ImprimirAgrupar && lineasAgrupables(lineas);
    if (agrupa)
        lineas = AgrupaLineasImprimir(lineas);
    // The preview lays the ticket out as every table listing: its lines go
    // through the document lines for the moment, then the sale's come back.
    // The listing and its prints read only these lines, so the printed
    // document's header (operator, date, table) is left to the prints that
    // read it, which set it themselves.
    QList<LineaTicket> imprimir{LineaTicket{}};
    // The list begins with a blank entry 0, and the ticket's lines follow from 1.
    for (const LineaAparcada &l : std::as_const(lineas))
        imprimir << lineaPreviaAparcado(l, agrupa);
    MuestraLineasDocumento(m_app, imprimir, QString(), this);
}

void FrmAparcados::SeleccionaAparcado(int fila)
{
    const int aparcado = numeroFila(fila);
    if (aparcado == 0)
        return;
    auto &d = m_app.state<EstadoDialogos>();
    // The modes are tried in a fixed order: change of responsible, merge, preview. When more than
    // one is on, the first of these takes the click.
    if (m_cambioResponsable) {
        const QString operador = EligeOperadorActivo(m_app);
        // Leaving without an operator, or answering "no" below, keeps the mode on, and the next
        // ticket clicked asks again.
        if (operador.isEmpty())
            return;
        if (!Pregunta(m_app, QStringLiteral("¿Es correcto el cambio de responsable?")))
            return;
        try {
            CambiaResponsableAparcado(m_app, aparcado, operador);
        } catch (const std::exception &e) {
            Aviso(m_app, QStringLiteral("No se ha podido cambiar el responsable. ") + TextoError(e));
            return;
        }
        m_cambioResponsable = false;
        // The ticket may have been the operator's last one, and then the message is shown and the
        // window closes.
        CargaAparcadosOperador(true);
        return;
    }
    if (m_fusion) {
        // The first click of a merge just remembers the ticket; the second one starts the work.
        if (m_primero == 0) {
            m_primero = aparcado;
            return;
        }
        m_segundo = aparcado;
        const QString primero = documentoAsignado(m_primero);
        const QString segundo = documentoAsignado(m_segundo);
        // Decided by length alone: a text under five characters counts as no document. "NO" and a
        // blank pass, while "TA 123", with six, stops the merge.
        const auto libre = [](const QString &t) { return t.trimmed().size() < 5; };
        if (libre(primero) && libre(segundo)) {
            try {
                RefundeAparcados(m_app, m_segundo, m_primero);
            } catch (const std::exception &e) {
                Aviso(m_app, QStringLiteral("No se ha podido fundir. ") + TextoError(e));
                // The first ticket stays marked after a failure, so the next click is taken as a
                // new second one.
                return;
            }
            d.TextoMensaje = QStringLiteral("Operacion realizada");
            frmmensajetiemposhow(m_app);
            m_primero = m_segundo = 0;
            // Loading the list again also ends the merge mode, so another merge has to be asked
            // for with its key.
            CargaAparcados();
        } else {
            Aviso(m_app, QStringLiteral("No se puede realizar el fundido, alguno de los 2 tiene documento asignado"));
            // A refused merge closes the whole window, with no ticket chosen.
            salir();
        }
        return;
    }
    if (m_visualiza) {
        visualiza(aparcado);
        m_primero = m_segundo = 0;
        // A preview serves one click; the next one on a ticket chooses it.
        m_visualiza = false;
        return;
    }
    // Stored before accept, so the choice is in place when the window closes.
    m_elegido = aparcado;
    accept();
}

} // namespace tpv
