/*
 * Shows the stored lines of a table in a grid and turns the rows the operator marks into the list
 * of lines to pay now. Row i of Traspaso shows m_lineas[i]; the constructor fills both, and they
 * must stay in step. A row counts as marked when its first cell holds a picture widget, while the
 * quantity to charge is kept as text in CantidadTraspaso, so marking and unmarking change the two
 * together. Accepting builds the result from those quantities and leaves it both in shared state
 * and in m_elegidas.
 */
#include "payment/frm_cobro_parcial.h"

#include "payment/lineas_cobro_parcial.h"

#include "core/app.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/sistema.h"
#include "platform/vb_format.h"
#include "state/cobro_parcial.h"
#include "state/estado_cobro.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollBar>
#include <QKeyEvent>
#include <QTableWidget>

#include <cmath>

namespace tpv {

namespace {

QString textoCantidadParcial(double v) { return fmt::formatNumber(v, QString()); }

// Text that is not a number counts as 0, which AceptaCobroParcial takes as a line not chosen.
double valorParcial(const QString &texto) { return fmt::parseNumber(texto.trimmed()).value_or(0.0); }

// The message type and text are handed over in EstadoDialogos, so both are set before
// MuestraMensaje is called.
void avisoParcial(App &app, const QString &texto)
{
    auto &d = app.state<EstadoDialogos>();
    d.TipoMensaje = 1;
    d.TextoMensaje = texto;
    MuestraMensaje(app);
}

} // namespace

FrmCobroParcial::FrmCobroParcial(App &app, const QString &mesa, QWidget *parent)
    : QDialog(parent)
    , MesaParcial(mesa)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmCobroParcial"), QStringLiteral("Cobro parcial"), QSize(900, 640));
    FrameCentrado = ui::MarcoCentrado(*this, QSize(900, 640));
    Label2 = new QLabel(QStringLiteral("Cobro parcial"), FrameCentrado);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(10, 5, 500, 40);
    Label2->setFont(ui::dialogFont(16, true));
    MshTitulo = new QTableWidget(1, 6, FrameCentrado);
    MshTitulo->setObjectName(QStringLiteral("MshTitulo"));
    MshTitulo->setGeometry(10, 50, 760, 32);
    Traspaso = new QTableWidget(0, 6, FrameCentrado);
    Traspaso->setObjectName(QStringLiteral("Traspaso"));
    Traspaso->setGeometry(10, 82, 760, 400);
    for (QTableWidget *g : {MshTitulo, Traspaso}) {
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionMode(QAbstractItemView::NoSelection);
        const int anchos[6] = {40, 0, 400, 80, 80, 140};
        for (int c = 0; c < 6; ++c)
            g->setColumnWidth(c, anchos[c]);
        // Column 1 carries Nlinea without showing it; hiding it keeps the column numbers the same
        // in both grids.
        g->setColumnHidden(1, true);
    }
    const char *titulos[6] = {"", "", "Descripcion", "Cant", "PVP", "->Traspaso"};
    for (int c = 0; c < 6; ++c)
        MshTitulo->setItem(0, c, new QTableWidgetItem(QString::fromUtf8(titulos[c])));
    cmdArriba = ui::TeclaEn(FrameCentrado, QStringLiteral("cmdArriba"), QStringLiteral("▲"), {780, 82, 100, 90});
    cmdabajo = ui::TeclaEn(FrameCentrado, QStringLiteral("cmdabajo"), QStringLiteral("▼"), {780, 392, 100, 90});
    Command1 = ui::TeclaEn(FrameCentrado, QStringLiteral("Command1"), QStringLiteral("Cobrar"), {10, 500, 200, 90});
    Command3 = ui::TeclaEn(FrameCentrado, QStringLiteral("Command3"), QStringLiteral("Salir"), {570, 500, 200, 90});
    namespace D = ui::FrmDibujosMesas;
    cmdArriba->setPicture(D::ImageList48(24));
    cmdabajo->setPicture(D::ImageList48(25));
    Command1->setPicture(D::ImageList48(45));
    Command3->setPicture(D::ImageList128(1));
    connect(cmdArriba, &QAbstractButton::clicked, this,
            [this] { Traspaso->verticalScrollBar()->setValue(Traspaso->verticalScrollBar()->value() - 1); });
    connect(cmdabajo, &QAbstractButton::clicked, this,
            [this] { Traspaso->verticalScrollBar()->setValue(Traspaso->verticalScrollBar()->value() + 1); });
    connect(Traspaso, &QTableWidget::cellClicked, this, [this](int fila, int) { MarcaLineaParcial(fila); });
    Traspaso->installEventFilter(this);
    connect(Command1, &QAbstractButton::clicked, this, &FrmCobroParcial::AceptaCobroParcial);
    // The result is cleared before closing, so leaving never hands back lines.
    connect(Command3, &QAbstractButton::clicked, this, [this] {
        m_elegidas.reset();
        reject();
    });
    // Runs last because it fills Traspaso, which must already exist with its columns.
    CargaLineasParcial();
}

void FrmCobroParcial::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Centres the frame: a window 1024 wide puts it at 512 - 450 = 62. In a window narrower than
    // the frame the result would be negative, and the 0 keeps its left and top edges in view.
    FrameCentrado->move(std::max(0, width() / 2 - FrameCentrado->width() / 2),
                        std::max(0, height() / 2 - FrameCentrado->height() / 2));
}

bool FrmCobroParcial::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Traspaso && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            MarcaLineaParcial(Traspaso->currentRow());
            // The key is consumed here; passed on, Enter could reach the dialog and press its
            // default button.
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmCobroParcial::CargaLineasParcial()
{
    m_lineas.clear();
    for (const LineaTicket &l : LineasMesaCobroParcial(m_app, MesaParcial)) {
        Linea x;
        x.l = l;
        x.Precio = ACentimos(l.Precio);
        m_lineas << x;
    }
    Traspaso->setRowCount(int(m_lineas.size()));
    for (int i = 0; i < m_lineas.size(); ++i) {
        const Linea &x = m_lineas[i];
        const QString celdas[6] = {QString(), x.l.Nlinea, x.l.Descripcion, textoCantidadParcial(x.l.Cantidad),
                                   FormateaCentimos(x.Precio), QStringLiteral("0")};
        for (int c = 0; c < 6; ++c)
            Traspaso->setItem(i, c, new QTableWidgetItem(celdas[c]));
    }
}

bool FrmCobroParcial::Marcada(int fila) const
{
    return fila >= 0 && fila < Traspaso->rowCount() && Traspaso->cellWidget(fila, 0) != nullptr;
}

// Components are recognised by type alone, P under M and W under F. The loops that use this stop
// at the first row that does not match, so components must follow their head line directly.
bool FrmCobroParcial::componenteDe(const QString &cabeza, const QString &tipo) const
{
    return (cabeza == u"M" && tipo == u"P") || (cabeza == u"F" && tipo == u"W");
}

// Sets the quantity and the picture, which is what Marcada looks for. Column 5 is left to the
// caller.
void FrmCobroParcial::marca(int fila, const QString &cantidad)
{
    m_lineas[fila].CantidadTraspaso = cantidad;
    // The mark picture, centred in the row's first cell.
    auto *dibujo = new QLabel;
    dibujo->setObjectName(QStringLiteral("MarcaParcial"));
    dibujo->setAlignment(Qt::AlignCenter);
    // The label covers the cell, so without this it would take the touch and the table would not
    // report a click there to unmark the row.
    dibujo->setAttribute(Qt::WA_TransparentForMouseEvents);
    dibujo->setPixmap(ui::FrmDibujosMesas::ImageList48(29).scaled(
        Traspaso->columnWidth(0) - 4, Traspaso->rowHeight(fila) - 4, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The table takes ownership of the label, so it is not deleted by hand.
    Traspaso->setCellWidget(fila, 0, dibujo);
}

void FrmCobroParcial::desmarca(int fila, bool columnaCinco)
{
    m_lineas[fila].CantidadTraspaso = QStringLiteral("0");
    Traspaso->removeCellWidget(fila, 0);
    if (columnaCinco)
        Traspaso->item(fila, 5)->setText(QStringLiteral("0"));
}

// Works as a toggle. Marking a head line can mark the components below it, and unmarking it
// unmarks them; a marked component cannot be unmarked by itself.
void FrmCobroParcial::MarcaLineaParcial(int fila)
{
    if (fila < 0 || fila >= m_lineas.size())
        return;
    const QString tipo = m_lineas[fila].l.TipoArticulo;
    const bool componente = tipo == u"P" || tipo == u"W";
    const bool cabeza = tipo == u"M" || tipo == u"F";
    if (Marcada(fila)) {
        // A component goes with its head line.
        if (componente)
            return;
        desmarca(fila, true);
        if (cabeza)
            for (int j = fila + 1; j < m_lineas.size() && componenteDe(tipo, m_lineas[j].l.TipoArticulo); ++j)
                desmarca(j, false);
        return;
    }
    const double cantidad = m_lineas[fila].l.Cantidad;
    QString elegida = QStringLiteral("1");
    // A line of exactly one has nothing to choose, so it is marked without the keypad.
    if (cantidad != 1) {
        const ResultadoCambiaCantidad tecleado = FrmCambiaCantidad::pide(
            m_app, this, QStringLiteral("Seleciona la cantidad a Cobrar"), textoCantidadParcial(cantidad));
        if (tecleado.Cancelado)
            return;
        elegida = tecleado.Valor.trimmed();
    }
    const auto v = fmt::parseNumber(elegida);
    // A value that is not a number would compare false in both range tests below and slip through,
    // so it is dropped here.
    if (!v || !std::isfinite(*v))
        return;
    // A quantity of none or below would charge nothing or less than
    // nothing and give the table back more than it held.
    if (*v <= 0) {
        avisoParcial(m_app, QStringLiteral("La cantidad a cobrar debe ser mayor que cero"));
        return;
    }
    // Of a line of 3, taking 3 or 1,5 passes and 4 is refused.
    if (*v > cantidad) {
        avisoParcial(m_app, QStringLiteral("La cantidad a cobrar es mayor que la cantidad real del producto"));
        return;
    }
    marca(fila, elegida);
    Traspaso->item(fila, 5)->setText(elegida);
    if (!cabeza)
        return;
    // When only part of an M line is taken, its components are not marked for the operator, who
    // picks them row by row. Taken whole, it goes on to the loop below.
    if (tipo == u"M" && *v < cantidad) {
        avisoParcial(m_app, QStringLiteral("¿Seleecione los platos del menu a traspasar?"));
        return;
    }
    // With rows M, P, P, M, touching the first marks the two P rows at their full quantity and
    // stops at the second M.
    for (int j = fila + 1; j < m_lineas.size() && componenteDe(tipo, m_lineas[j].l.TipoArticulo); ++j)
        marca(j, textoCantidadParcial(m_lineas[j].l.Cantidad));
}

// The quantities are compared as the text in the cells. With no lines at all the loop finds
// nothing against it and the answer is true, so accepting an empty table gives the notice.
bool FrmCobroParcial::TodoSeleccionado() const
{
    for (int i = 0; i < m_lineas.size(); ++i)
        if (!Marcada(i) || Traspaso->item(i, 3)->text() != Traspaso->item(i, 5)->text())
            return false;
    return true;
}

void FrmCobroParcial::AceptaCobroParcial()
{
    if (TodoSeleccionado()) {
        avisoParcial(m_app, QStringLiteral("No puede selecionar todos los productos del pedido en el COBRO PARCIAL"));
        return;
    }
    auto &lista = m_app.state<EstadoCobroParcial>().LineasCobroParcial;
    // The blank first entry makes the chosen lines start at index 1, and it is why a size of 1
    // further down means that nothing was chosen.
    lista = QList<LineaTicket>{LineaTicket{}};
    for (const Linea &x : m_lineas) {
        const double elegida = valorParcial(x.CantidadTraspaso);
        if (elegida == 0)
            continue;
        LineaTicket l = x.l;
        l.Descripcion = DameTextoTrasLlave(x.l.Descripcion);
        l.Cantidad = elegida;
        // The amount is worked out again for the chosen quantity and rounded to cents: 2 units at
        // a Punitario of 1,50 give 3,00. A line stored with amount 0 stays at 0 whatever its
        // Punitario.
        l.Precio = x.Precio != 0 ? DeCentimos(ACentimos(elegida * x.l.Punitario)) : 0;
        l.ImporteParcial = l.Precio;
        lista << l;
    }
    if (lista.size() == 1) {
        m_elegidas.reset();
        reject();
    } else {
        m_elegidas = lista;
        accept();
    }
}

} // namespace tpv
