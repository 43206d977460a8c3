/*
 * Lists the prepaid invoices in a touch grid and keeps the one the operator accepts as the
 * dialog's answer. The constructor builds the grid and keys and then loads the list, so the rows
 * are in place before the dialog is shown. The picture in column 0 is the only record of the
 * choice: MarcaFila moves it, and Command1_Click looks for it and copies the code and document out
 * of that row's cells. The column order is therefore shared by the loading and the accepting code.
 */
#include "customers/frm_muestra_prepago.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "state/parametros_moneda.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QHeaderView>
#include <QTableWidget>

namespace tpv {

namespace {

// The tick of the chosen row: the picture store's mark of a chosen grid row.
QPixmap marca() { return ui::FrmDibujosMesas::ImageList48(29); }

// A row counts as chosen when its column 0 item holds decoration data; a missing item, or the
// empty QVariant that MarcaFila leaves on the other rows, counts as not chosen.
bool marcada(const QTableWidgetItem *item) { return item && item->data(Qt::DecorationRole).isValid(); }

} // namespace

FrmMuestraPrepago::FrmMuestraPrepago(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmMuestraPrepago"), QStringLiteral("Facturas de prepago"), {ui::twips(10500), ui::twips(8400)});
    MSHfacturas = new QTableWidget(this);
    MSHfacturas->setObjectName(QStringLiteral("MSHfacturas"));
    MSHfacturas->setGeometry(ui::twips(120), ui::twips(120), ui::twips(9000), ui::twips(6600));
    MSHfacturas->setColumnCount(7);
    MSHfacturas->setHorizontalHeaderLabels({QString(), m_app.state<ParametrosMoneda>().TextoCif, QStringLiteral("Nombre Cliente"),
                                            QStringLiteral("Fecha"), QStringLiteral("Documento"), QStringLiteral("Limite"),
                                            QStringLiteral("Consumido")});
    MSHfacturas->verticalHeader()->hide();
    MSHfacturas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHfacturas->setSelectionMode(QAbstractItemView::NoSelection);
    MSHfacturas->setFont(ui::dialogFont(11));
    // Widths in twips, one per column. The customer code gets 0 and is hidden below, but its
    // column has to stay: Command1_Click reads the code from it.
    const int anchos[] = {600, 0, 2500, 900, 2200, 1300, 1400};
    for (int c = 0; c < 7; ++c)
        MSHfacturas->setColumnWidth(c, ui::twips(anchos[c]));
    MSHfacturas->setColumnHidden(1, true);
    // The keys stand in one column right of the grid: its left 120 plus its width 9000 plus a gap
    // of 120 gives 9240. Only the height differs.
    const auto tecla = [this](const QString &nombre, const QString &texto, int y, int dibujo) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(nombre);
        b->setGeometry(ui::twips(9240), ui::twips(y), ui::twips(1140), ui::twips(1200));
        b->setPicture(ui::FrmDibujosMesas::ImageList48(dibujo));
        return b;
    };
    cmdArriba = tecla(QStringLiteral("cmdArriba"), QString(), 120, 24);
    cmdAbajo = tecla(QStringLiteral("cmdAbajo"), QString(), 1440, 25);
    Command1 = tecla(QStringLiteral("Command1"), QStringLiteral("Aceptar"), 5520, 45);
    Command3 = tecla(QStringLiteral("Command3"), QStringLiteral("Cancelar"), 6840, 46);
    ui::ConectaDesplazamientoFilas(*MSHfacturas, *cmdArriba, *cmdAbajo);
    connect(MSHfacturas, &QTableWidget::cellClicked, this, [this](int fila, int) { MarcaFila(fila); });
    connect(Command1, &QAbstractButton::clicked, this, &FrmMuestraPrepago::Command1_Click);
    connect(Command3, &QAbstractButton::clicked, this, &FrmMuestraPrepago::Command3_Click);
    CargaFacturasPrepago();
}

void FrmMuestraPrepago::CargaFacturasPrepago()
{
    // A failure is told; the invoices listed before it stay to be chosen.
    m_facturas.clear();
    try {
        // The qualified name reaches the free function; unqualified it would find this method,
        // which takes no arguments.
        tpv::CargaFacturasPrepago(m_app, m_facturas);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("CargaFacturasPrepago ") + TextoErrorRegistro(e));
        Aviso(m_app, TextoError(e));
    }
    QList<QStringList> filas;
    for (const FacturaPrepago &f : std::as_const(m_facturas))
        filas << QStringList{QString(), f.Cliente, f.Nombre, f.Fecha.toString(QStringLiteral("dd/MM/yyyy")), f.Documento,
                             FormateaDosDecimalesSegunBase(m_app, f.Limite),
                             FormateaDosDecimalesSegunBase(m_app, f.Consumido)};
    ui::LlenaRejilla(*MSHfacturas, filas);
}

void FrmMuestraPrepago::MarcaFila(int fila)
{
    if (fila < 0 || fila >= MSHfacturas->rowCount())
        return;
    // Every row is rewritten, so at most one tick remains: with row 2 ticked and row 5 touched,
    // row 2 gets the empty QVariant and row 5 the picture.
    for (int r = 0; r < MSHfacturas->rowCount(); ++r)
        if (QTableWidgetItem *item = MSHfacturas->item(r, 0)) {
            item->setData(Qt::DecorationRole, r == fila ? QVariant(marca()) : QVariant());
            item->setTextAlignment(Qt::AlignCenter);
        }
}

void FrmMuestraPrepago::Command1_Click()
{
    auto &d = m_app.state<EstadoDialogos>();
    int marcada = -1;
    // The local marcada hides the function of that name, hence tpv:: in the test. The loop ends at
    // the first ticked row.
    for (int r = 0; r < MSHfacturas->rowCount() && marcada < 0; ++r)
        if (tpv::marcada(MSHfacturas->item(r, 0)))
            marcada = r;
    if (marcada < 0) {
        Aviso(m_app, QStringLiteral("No se ha señalado ninguna Factura") + QChar(13) + QStringLiteral("se cancela la operación"));
        m_resultado.reset();
        reject();
        return;
    }
    d.TextoMensaje = QStringLiteral("Asignación realizada correctamente.");
    frmmensajetiemposhow(m_app);
    // Cells 1 and 4 are the customer code and the document, in the order CargaFacturasPrepago lays
    // them out. The answer is set before accept() closes the dialog.
    m_resultado = ResultadoMuestraPrepago{MSHfacturas->item(marcada, 1)->text(), MSHfacturas->item(marcada, 4)->text()};
    accept();
}

void FrmMuestraPrepago::Command3_Click()
{
    auto &d = m_app.state<EstadoDialogos>();
    d.TextoMensaje = QStringLiteral("El pedido de esta mesa se a anulado su asignación.");
    frmmensajetiemposhow(m_app);
    m_resultado.reset();
    reject();
}

} // namespace tpv
