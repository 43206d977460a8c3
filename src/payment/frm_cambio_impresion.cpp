/*
 * Lets the operator replace the printed detail of a sale with one line made of a chosen text and a
 * quantity. EligeModificadorImpresion opens the picker through pide, which runs the dialog and
 * returns the choice that EligeModificador left in m_elegido. The caller then builds the summary
 * line from that choice and the amount to pay, and stores it in the shared print and payment
 * state. Without a choice that state is not touched.
 */
#include "payment/frm_cambio_impresion.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/modificadores_impresion.h"
#include "customers/frm_nuevo_cliente.h"
#include "state/estado_cobro.h"
#include "state/lineas_impresion.h"
#include "ui/colocados.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTableWidget>

#include <exception>

namespace tpv {

FrmCambioImpresion::FrmCambioImpresion(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmCambioImpresion"),
                               QStringLiteral("Modificadores para imprimir:"), QColor(28, 28, 28));
    resize(ui::twips(7800), ui::twips(8400));

    Label1 = new QLabel(QStringLiteral("Modificadores para imprimir:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::twipsRect(120, 120, 5500, 400));
    Label1->setStyleSheet(QStringLiteral("color: white;"));
    Label1->setFont(ui::dialogFont(12, true));
    Imprimir = ui::Nombrado<QTableWidget>(this, QStringLiteral("Imprimir"));
    Imprimir->setGeometry(ui::twipsRect(120, 600, 5700, 7600));
    Imprimir->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Imprimir->setSelectionBehavior(QAbstractItemView::SelectRows);
    Imprimir->setSelectionMode(QAbstractItemView::SingleSelection);
    Imprimir->verticalHeader()->hide();
    Imprimir->setFont(ui::dialogFont(11, true));
    Imprimir->setStyleSheet(QStringLiteral("background: white; color: black;"));
    auto boton = [this](const char *nombre, const QString &texto, QRect r, const QPixmap &dibujo) {
        ui::TouchButton *b = ui::TeclaEn(this, QLatin1String(nombre), texto, r);
        b->setFont(ui::dialogFont(9, true));
        if (!dibujo.isNull())
            b->setPicture(dibujo);
        return b;
    };
    namespace D = ui::FrmDibujosMesas;
    cmdArriba = boton("cmdArriba", QString(), ui::twipsRect(6000, 600, 825, 825), D::ImageList48(24));
    cmdabajo = boton("cmdabajo", QString(), ui::twipsRect(6000, 1500, 825, 825), D::ImageList48(25));
    Command2 = boton("Command2", QStringLiteral("Nuevo"), ui::twipsRect(6000, 5600, 1425, 1080), D::ImageList128(33));
    Command1 = boton("Command1", QStringLiteral("Aceptar"), ui::twipsRect(6000, 7000, 1425, 1080), D::ImageList48(45));

    connect(Imprimir, &QTableWidget::cellClicked, this, [this](int fila, int) { EligeModificador(fila); });
    connect(Command2, &QAbstractButton::clicked, this, &FrmCambioImpresion::NuevoModificador);
    // Both ways out of the picker close with accept(), so the dialog's result code does not tell a
    // choice from none; an empty m_elegido does.
    connect(Command1, &QAbstractButton::clicked, this, [this] {
        m_elegido.reset();
        accept();
    });
    // The rows scroll two at a time.
    const auto desplaza = [this](int filas) {
        // A scroll bar keeps its value within its range, so a touch at either end of the list
        // needs no check here.
        QScrollBar *barra = Imprimir->verticalScrollBar();
        barra->setValue(barra->value() + filas);
    };
    connect(cmdArriba, &QAbstractButton::clicked, this, [desplaza] { desplaza(-2); });
    connect(cmdabajo, &QAbstractButton::clicked, this, [desplaza] { desplaza(2); });

    CargaModificadores();
}

void FrmCambioImpresion::CargaModificadores()
{
    // The list stays empty when reading fails; after the notice the grid then shows its heading
    // row alone.
    Imprimir->clear();
    QList<ModificadorImpresion> lista;
    try {
        lista = DameModificadoresImpresion(m_app);
    } catch (const std::exception &e) {
        Aviso(m_app, TextoError(e));
    }
    Imprimir->setColumnCount(3);
    // Row 0 is the heading row of the grid.
    Imprimir->horizontalHeader()->hide();
    // Modifier i stands in row i + 1: three modifiers make four rows, with the first one in row 1.
    // EligeModificador counts on this when it turns row 0 away.
    Imprimir->setRowCount(int(lista.size()) + 1);
    Imprimir->setItem(0, 1, new QTableWidgetItem(QStringLiteral("Descripcion")));
    Imprimir->setItem(0, 2, new QTableWidgetItem(QStringLiteral("Cantidad")));
    Imprimir->setColumnHidden(0, true);
    Imprimir->setColumnWidth(1, ui::twips(3300));
    for (int i = 0; i < lista.size(); ++i) {
        const int fila = i + 1;
        Imprimir->setRowHeight(fila, ui::twips(1000));
        Imprimir->setItem(fila, 0, new QTableWidgetItem(QString::number(lista.at(i).Codigo)));
        Imprimir->setItem(fila, 1, new QTableWidgetItem(lista.at(i).Descripcion));
        // This zero is for show: the quantity is asked for in EligeModificador and goes out with
        // the choice, not into this cell.
        auto *cantidad = new QTableWidgetItem(QStringLiteral("0"));
        cantidad->setTextAlignment(Qt::AlignCenter);
        Imprimir->setItem(fila, 2, cantidad);
    }
}

void FrmCambioImpresion::EligeModificador(int fila)
{
    if (fila < 1 || fila >= Imprimir->rowCount() || !Imprimir->item(fila, 1))
        return;
    const QString texto = Imprimir->item(fila, 1)->text();
    // Cancelling the quantity leaves the picker open with nothing chosen, so another modifier can
    // be touched.
    const ResultadoCambiaCantidad cantidad =
        FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Cantidad para ") + texto, QStringLiteral("1"));
    if (cantidad.Cancelado)
        return;
    m_elegido = ModificadorElegido{texto, cantidad.Valor};
    accept();
}

std::optional<ModificadorElegido> FrmCambioImpresion::pide(App &app, QWidget *parent)
{
    // The dialog lives on the stack and Resultado() refers to its member; returning by value
    // copies the choice before the dialog is destroyed.
    FrmCambioImpresion f(app, parent);
    app.dialogs().show(f);
    return f.Resultado();
}

void FrmCambioImpresion::NuevoModificador()
{
    const auto texto =
        FrmNuevoCliente::pide(m_app, this, QStringLiteral("Texto del nuevo modificador de impresión"), QString(),
                              FrmNuevoCliente::kLargoTexto,
                              ModoCliente::ModificadorImpresion);
    if (!texto)
        return;
    try {
        if (!NuevoModificadorImpresion(m_app, *texto))
            Aviso(m_app, QStringLiteral("No se pueden crear más modificadores de impresión"));
    } catch (const std::exception &e) {
        Aviso(m_app, TextoError(e));
    }
    // The grid is filled again even when the new text was not stored, so it shows what can really
    // be read back.
    CargaModificadores();
}

bool EligeModificadorImpresion(App &app, Centimos importe, QWidget *parent)
{
    const std::optional<ModificadorElegido> m = FrmCambioImpresion::pide(app, parent);
    if (!m)
        return false;
    const double cantidad = NumeroDeTexto(m->Cantidad);
    LineaTicket l;
    l.Descripcion = m->Texto;
    l.Cantidad = cantidad;
    l.Precio = DeCentimos(importe);
    // The line's amount stays the whole sum and the unit price is derived from it: 10,00 with a
    // quantity of 3 gives 3,33 each while Precio remains 10,00. A quantity of 0 gives a unit price
    // of 0 and avoids the division.
    l.Punitario = cantidad != 0 ? RedondeaDosDecimales(DeCentimos(importe) / cantidad) : 0;
    // Replaces whatever was waiting to be printed. Index 0 holds a blank line and the summary line
    // stands at index 1.
    app.state<EstadoLineasImpresion>().LineasImprimir = {LineaTicket{}, l};
    auto &cobro = app.state<EstadoCobro>();
    // Kept as text for the sale's closing; PreparaPantallaCobro sets both fields back to "0" when
    // the payment screen is prepared for a sale.
    cobro.ModificadorImpresionVenta = m->Texto;
    cobro.CantidadModificadorVenta = m->Cantidad;
    return true;
}

} // namespace tpv
