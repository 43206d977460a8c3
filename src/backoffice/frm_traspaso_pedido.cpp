#include "backoffice/frm_traspaso_pedido.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "platform/vb_format.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tpv {

namespace {

QString textoTraspaso(double x) { return QString::number(x, 'g', 15).replace(u'.', u','); }

ui::TouchButton *botonTraspasoPresupuesto(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *b = new ui::TouchButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumHeight(56);
    return b;
}

} // namespace

// Both state lists start at the size of `lineas`, with nothing chosen, so a valid row number
// indexes all three lists.
FrmTraspasoPedido::FrmTraspasoPedido(App &app, const QList<LineaVenta> &lineas, QWidget *parent)
    : QDialog(parent), m_app(app), m_lineas(lineas), m_cantidades(lineas.size(), 0), m_marcadas(lineas.size(), false)
{
    setObjectName(QStringLiteral("FrmTraspasoPedido"));
    auto *raiz = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Traspso presupuesto -> albaranes"), this);
    LblNombre = new QLabel(QStringLiteral("Seleccionar lineas a traer presupuesto"), this);
    raiz->addWidget(Label1);
    raiz->addWidget(LblNombre);
    Traspaso = new QTableWidget(int(lineas.size()), 6, this);
    Traspaso->setHorizontalHeaderLabels({QString(), QString(), QStringLiteral("Descripción"), QStringLiteral("Cant."),
                                         QStringLiteral("PVP"), QStringLiteral("Cant.->")});
    // Widths in twips, fifteen to a pixel.
    const int anchos[] = {500, 0, 3000, 900, 900, 1000};
    // Integer division, so 500 twips become 33 pixels and 3000 become 200.
    for (int c = 0; c < 6; ++c)
        Traspaso->setColumnWidth(c, anchos[c] / 15);
    Traspaso->setColumnHidden(1, true);
    Traspaso->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every cell gets an item here; the handlers later call item() on columns 0, 3 and 5 without
    // testing for null.
    for (int i = 0; i < lineas.size(); ++i) {
        const QStringList celdas{QString(), QString::number(i + 1), lineas[i].Descripcion, textoTraspaso(lineas[i].Cantidad),
                                 textoTraspaso(DeCentimos(lineas[i].Numerico)), QStringLiteral("0")};
        for (int c = 0; c < celdas.size(); ++c)
            Traspaso->setItem(i, c, new QTableWidgetItem(celdas[c]));
    }
    auto *centro = new QHBoxLayout;
    centro->addWidget(Traspaso, 1);
    cmdArriba = botonTraspasoPresupuesto(this, "cmdArriba", QString());
    cmdabajo = botonTraspasoPresupuesto(this, "cmdabajo", QString());
    cmdArriba->setPicture(ui::FrmDibujosMesas::ImageList48(24));
    cmdabajo->setPicture(ui::FrmDibujosMesas::ImageList48(25));
    ui::ColumnaFlechas(*centro, *Traspaso, *cmdArriba, *cmdabajo);
    raiz->addLayout(centro, 1);
    Traspaso->installEventFilter(this);
    auto *botones = new QHBoxLayout;
    Command1 = botonTraspasoPresupuesto(this, "Command1", QStringLiteral("Aceptar"));
    Command2 = botonTraspasoPresupuesto(this, "Command2", QStringLiteral("Todo"));
    Command3 = botonTraspasoPresupuesto(this, "Command3", QStringLiteral("Cancelar"));
    for (auto *b : {Command1, Command2, Command3})
        botones->addWidget(b);
    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    Command2->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    Command3->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    raiz->addLayout(botones);
    connect(Command1, &QAbstractButton::clicked, this, &FrmTraspasoPedido::accept);
    connect(Command3, &QAbstractButton::clicked, this, &FrmTraspasoPedido::reject);
    // Takes every line whole without asking, overwriting any partial quantity already chosen. A
    // second press changes nothing, since it does not toggle.
    connect(Command2, &QAbstractButton::clicked, this, [this] {
        for (int i = 0; i < m_lineas.size(); ++i) {
            m_cantidades[i] = m_lineas[i].Cantidad;
            m_marcadas[i] = true;
            Traspaso->item(i, 5)->setText(Traspaso->item(i, 3)->text());
            Traspaso->item(i, 0)->setIcon(QIcon(ui::FrmDibujosMesas::ImageList48(29)));
        }
    });
    connect(Traspaso, &QTableWidget::cellClicked, this, [this](int fila) { MarcaLineaPresupuesto(fila); });
    // The cursor stays on the description, as in the table transfer.
    connect(Traspaso, &QTableWidget::currentCellChanged, this, [this](int fila, int columna) {
        if (fila >= 0 && columna != 2)
            Traspaso->setCurrentCell(fila, 2);
    });
    if (!m_lineas.isEmpty())
        Traspaso->setCurrentCell(0, 2);
}

bool FrmTraspasoPedido::eventFilter(QObject *objeto, QEvent *evento)
{
    // Returning true consumes Enter, so it marks the row and does not travel on to the dialog,
    // where it could press a default button.
    if (objeto == Traspaso && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            MarcaLineaPresupuesto(Traspaso->currentRow());
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void FrmTraspasoPedido::MarcaLineaPresupuesto(int fila)
{
    // An empty table has current row -1, which Enter would pass in here.
    if (fila < 0 || fila >= m_lineas.size())
        return;
    // A second touch undoes the choice: mark, quantity, text and icon go back together to their
    // initial state.
    if (m_marcadas[fila]) {
        m_marcadas[fila] = false;
        m_cantidades[fila] = 0;
        Traspaso->item(fila, 5)->setText(QStringLiteral("0"));
        Traspaso->item(fila, 0)->setIcon(QIcon());
        return;
    }
    double cantidad = m_lineas[fila].Cantidad;
    // The quantity is asked for only above 1; a line of 1 or less is taken whole. Cancelling the
    // question leaves the row unmarked, because nothing has been written yet.
    if (cantidad > 1) {
        const auto r = FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Seleciona la cantidad"),
                                               textoTraspaso(cantidad));
        if (r.Cancelado)
            return;
        // An answer that does not parse as a number counts as 0.
        cantidad = fmt::parseNumber(r.Valor.trimmed()).value_or(0);
    }
    // Chosen even at 0, shown with its check; a 0 brings nothing in.
    m_cantidades[fila] = cantidad;
    m_marcadas[fila] = true;
    Traspaso->item(fila, 5)->setText(textoTraspaso(cantidad));
    Traspaso->item(fila, 0)->setIcon(QIcon(ui::FrmDibujosMesas::ImageList48(29)));
}

// Builds copies in table order. The quantity alone decides what goes in; the marks are not
// consulted.
QList<LineaVenta> FrmTraspasoPedido::Elegidas() const
{
    QList<LineaVenta> r;
    for (int i = 0; i < m_lineas.size(); ++i) {
        if (m_cantidades[i] == 0)
            continue;
        LineaVenta l = m_lineas[i];
        // Numerico is the amount in cents for the line's full quantity, so a partial one takes its
        // share: 3 out of 4 units at 1000 cents gives 10.00 * 3 / 4 = 7.50, or 750 cents. A line
        // taken whole keeps its exact amount with no rounding. This must run before Cantidad is
        // overwritten, as the ratio needs the original quantity.
        if (l.Cantidad != 0 && m_cantidades[i] != l.Cantidad)
            l.Numerico = ACentimos(DeCentimos(l.Numerico) * m_cantidades[i] / l.Cantidad);
        l.Cantidad = m_cantidades[i];
        r << l;
    }
    return r;
}

void FrmTraspasoPedido::accept()
{
    // Stored before the dialog finishes, so whoever reacts to its closing finds the result ready.
    // With nothing chosen it is an empty list, which differs from the missing value of a cancel.
    m_resultado = Elegidas();
    QDialog::accept();
}

// Escape also arrives here through QDialog, and so ends the same way as the cancel button.
void FrmTraspasoPedido::reject()
{
    m_resultado.reset();
    QDialog::reject();
}

} // namespace tpv
