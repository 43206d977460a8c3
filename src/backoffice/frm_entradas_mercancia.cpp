/*
 * Records goods received from a supplier or, with EsPedido, an order to one, as lines typed by
 * touch or keyboard into a grid. The supplier and the document number come first:
 * ConfirmaDocumento empties the grids and loads that document, which is either a stored one to
 * look at or a new one with an entry line at the end. RecalculaLinea and RecalculaTotales pass the
 * cells to the calculation functions and write the results back. The cells hold the lines until
 * Entrada gathers them for GrabaEntradaSiNueva. CampoTeclado says where the on-screen keys write,
 * and CierraEntrada ends the screen.
 */
#include "backoffice/frm_entradas_mercancia.h"

#include "backoffice/frm_buscar.h"
#include "backoffice/frm_factor_conversion.h"
#include "backoffice/pago_proveedor.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/resultados_busqueda.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/teclado_letras.h"
#include "ui/mensajes_pantalla.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/touch_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tpv {

namespace {

const QString kMarcaAceptadaEntrada = QStringLiteral("✔");

// Row 0 of these grids carries the captions, so the widget's headers are hidden. Editing in place
// is off: the entry grid's cells change through ponCelda, fed by the on-screen keys and by the
// keys eventFilter passes on.
QTableWidget *rejillaEntradaMercancia(QWidget *padre, const QString &nombre)
{
    auto *g = new QTableWidget(padre);
    g->setObjectName(nombre);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// A number typed into a cell or field, 0 when it is none.
double numeroEnCeldaEntrada(const QString &t) { return NumeroDeTexto(t.trimmed()); }

// A purchase price keeps its four decimals when it has them, and shows at
// least the two of an amount ("0,80", "0,8125"), never "0,8".
QString textoPrecioEntrada(qint64 diezmilesimas)
{
    // 8000 gives "0.8000", which loses two zeros and stops at "0.80", since size minus the point's
    // position is 3 when two decimals are left; 8125 keeps its four. The comma is put in last
    // because the loop looks for the point.
    QString t = QString::number(DeDiezmilesimas(diezmilesimas), 'f', 4);
    while (t.endsWith(u'0') && t.size() - t.indexOf(u'.') > 3)
        t.chop(1);
    return t.replace(u'.', u',');
}
QString textoCantidadEntrada(double q) { return TextoNumero(q).replace(u'.', u','); }

} // namespace

// The keys and the grid of the screen.
void FrmEntradasMercancia::conecta()
{
    connect(FpComa, &QAbstractButton::clicked, this, &FrmEntradasMercancia::FpComa_Click);
    connect(fpPunto, &QAbstractButton::clicked, this, &FrmEntradasMercancia::FpComa_Click);
    connect(fpBtn3, &QAbstractButton::clicked, this, &FrmEntradasMercancia::fpBtn3_Click);
    connect(FpEnter, &QAbstractButton::clicked, this, &FrmEntradasMercancia::FpEnter_Click);
    connect(fpBtn1, &QAbstractButton::clicked, this, &FrmEntradasMercancia::fpBtn1_Click);
    connect(FpFacturar, &QAbstractButton::clicked, this, &FrmEntradasMercancia::FpFacturar_Click);
    connect(FpGrabar, &QAbstractButton::clicked, this, &FrmEntradasMercancia::FpGrabar_Click);
    connect(FpSalir, &QAbstractButton::clicked, this, &FrmEntradasMercancia::FpSalir_Click);
    connect(FpBuscar, &QAbstractButton::clicked, this, &FrmEntradasMercancia::FpBuscar_Click);
    // The key is made on the receipt screen only, so the order screen it opens offers no further
    // one.
    if (FpPedidos)
        connect(FpPedidos, &QAbstractButton::clicked, this, [this] {
            FrmEntradasMercancia pedidos(m_app, this, true);
            m_app.dialogs().show(pedidos);
        });
    // The code follows the name shown by its position in List2. An index of -1, nothing chosen,
    // gives an empty code.
    connect(Cmbalmacen, &QComboBox::currentIndexChanged, this, [this](int i) {
        CodigoAlmacen = i >= 0 && i < List2.size() ? List2[i] : QString();
    });
    // A touch on the accept column switches the line on or off. On a receipt one touch on the
    // article or the factor opens its search; on an order it only moves there, and a double touch
    // searches.
    connect(MshEntrada, &QTableWidget::cellClicked, this, [this](int, int c) {
        CampoTeclado = 4;
        if (c == ColAceptar)
            MarcaLineaAceptada();
        else if ((c == ColDescripcion || c == ColFactor) && !EsPedido)
            FpBuscar_Click();
    });
    connect(MshEntrada, &QTableWidget::cellDoubleClicked, this, [this](int, int c) {
        if (c == ColDescripcion || c == ColFactor)
            FpBuscar_Click();
    });
    // The hint names what the search key finds in the column; the other
    // columns take typing and show none.
    connect(MshEntrada, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        // The columns past the discount hold results and codes, so the cursor is sent back to the
        // description. That move runs this handler a second time, which then shows the hint for
        // articles.
        if (c == ColDescripcion)
            ponLabel9(QStringLiteral("Pulse Boton para buscar Articulos"));
        else if (c == ColFactor)
            ponLabel9(QStringLiteral("Pulse Boton  para buscar"));
        else if (c > ColDto && r >= 0)
            MshEntrada->setCurrentCell(r, ColDescripcion);
        else
            Label9->hide();
    });
}

// The last steps depend on their order: conecta needs the keys to exist, PreparaRejillas gives the
// grids their rows and cells, and only then are the lists loaded. conecta has already connected
// the warehouse box by then, which is why CargaAlmacenes holds its signals back.
FrmEntradasMercancia::FrmEntradasMercancia(App &app, QWidget *parent, bool esPedido)
    : QDialog(parent), EsPedido(esPedido), m_app(app)
{
    setObjectName(esPedido ? QStringLiteral("FrmEntra_Pedidos") : QStringLiteral("FrmEntradasMercancia"));
    setWindowTitle(esPedido ? QStringLiteral("Pedidos a proveedor") : QStringLiteral("Entradas de Almacén"));
    // The height its lines need once they open: placed for a smaller one,
    // its bottom would leave a 768-line display when they do.
    resize(1020, 762);
    const QString impuesto = m_app.state<ParametrosDocumentos>().TextoNombImpuesto;

    const auto edita = [this](const QString &nombre, const QString &texto = QString()) {
        auto *e = new ui::TouchEdit(this);
        e->setObjectName(nombre);
        e->setText(texto);
        // The dialog watches these fields itself: in eventFilter the focus sets CampoTeclado for
        // most of them, and Enter moves on or confirms the number.
        e->installEventFilter(this);
        return e;
    };
    const auto boton = [this](const QString &nombre, const QString &texto) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(nombre);
        b->setMinimumSize(48, ui::kTamanoTactil);
        return b;
    };
    CmbProveedor = ui::Nombrado<QComboBox>(this, QStringLiteral("CmbProveedor"));
    Cmbalmacen = ui::Nombrado<QComboBox>(this, QStringLiteral("Cmbalmacen"));
    CmbProveedor->installEventFilter(this);
    Cmbalmacen->installEventFilter(this);
    TxtDocumento = edita(QStringLiteral("TxtDocumento"));
    // Stays null on the order screen, so code that uses it has to test it first or merely compare
    // it.
    if (!esPedido)
        TxtPedido = edita(QStringLiteral("TxtPedido"));
    TxtREf = edita(QStringLiteral("TxtREf"));
    TxtCanal = edita(QStringLiteral("TxtCanal"), QStringLiteral("0"));
    TxtDto = edita(QStringLiteral("TxtDto"), QStringLiteral("0"));
    txtDtoPP = edita(QStringLiteral("txtDtoPP"), QStringLiteral("0"));
    TxtPortes = edita(QStringLiteral("TxtPortes"), QStringLiteral("0"));
    Check1 = new QCheckBox(esPedido ? QStringLiteral("Pulsar SI  es una  Factura") : QStringLiteral("Es una  Factura"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    MshEntrada = rejillaEntradaMercancia(this, QStringLiteral("MshEntrada"));
    MshEntrada->installEventFilter(this);
    MshSubTotales = rejillaEntradaMercancia(this, QStringLiteral("MshSubTotales"));
    MshTotales = rejillaEntradaMercancia(this, QStringLiteral("MshTotales"));
    MshSubTotales->setMaximumHeight(170);
    MshTotales->setMaximumHeight(2 * ui::kTamanoTactil + 4);  // its two rows whole
    Label9 = ui::Nombrado<QLabel>(this, QStringLiteral("Label9"));
    PrgStock = ui::Nombrado<QProgressBar>(this, QStringLiteral("PrgStock"));
    PrgStock->hide();

    auto *teclado = new QGridLayout;
    FbTeclado = ui::TeclasLetras(*teclado, 0, boton);
    for (int i = 0; i < FbTeclado.size(); ++i)
        connect(FbTeclado[i], &QAbstractButton::clicked, this, [this, i] { FbTeclado_Click(i); });
    auto *numeros = new QGridLayout;
    for (int d = 0; d < 10; ++d) {
        auto *b = boton(ui::indexedName(QStringLiteral("FpNumeros"), d), QString::number(d));
        FpNumeros.append(b);
        // Places 1 to 9 in three rows of three and 0 below them: 5 gets position 4, row 1 and
        // column 1, while 0 gets position 9, row 3 and column 0.
        const int pos = d == 0 ? 9 : d - 1;
        numeros->addWidget(b, pos / 3, pos % 3);
        connect(b, &QAbstractButton::clicked, this, [this, d] { FpNumeros_Click(d); });
    }
    FpComa = boton(QStringLiteral("FpComa"), QStringLiteral(","));
    fpPunto = boton(QStringLiteral("fpPunto"), QStringLiteral("."));
    fpBtn3 = boton(QStringLiteral("fpBtn3"), QStringLiteral("<--"));
    FpEnter = boton(QStringLiteral("FpEnter"), QStringLiteral("ENTER"));
    numeros->addWidget(FpComa, 3, 1);
    numeros->addWidget(fpPunto, 3, 2);
    numeros->addWidget(fpBtn3, 4, 0);
    numeros->addWidget(FpEnter, 4, 1, 1, 2);
    fpBtn1 = boton(QStringLiteral("fpBtn1"), QStringLiteral("Marcar si precio ") + impuesto + QStringLiteral(" incluido"));
    fpBtn1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    FpFacturar = boton(QStringLiteral("FpFacturar"), QStringLiteral("Pago caja"));
    FpGrabar = boton(QStringLiteral("FpGrabar"), QStringLiteral("Grabar"));
    FpGrabar->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(6));
    FpSalir = boton(QStringLiteral("FpSalir"), QStringLiteral("Salir"));
    FpSalir->setPicture(esPedido ? ui::FrmDibujosMesas::NuevosimagenBotones48(22) : ui::FrmDibujosMesas::ImageList128(1));
    FpBuscar = boton(QStringLiteral("FpBuscar"), QStringLiteral("Buscar"));
    FpBuscar->setPicture(esPedido ? ui::FrmDibujosMesas::ImageList48(6) : ui::FrmDibujosMesas::ImageList128(6));
    if (!esPedido) {
        FpPedidos = boton(QStringLiteral("FpPedidos"), QStringLiteral("Pedidos"));
        FpPedidos->setPicture(ui::FrmDibujosMesas::ImageList48(6));
    }
    aspectoFacturar();

    auto *cabecera = new QGridLayout;
    const auto etiqueta = [this, cabecera](const QString &texto, QWidget *w, int fila, int col) {
        auto *l = new QLabel(texto, this);
        cabecera->addWidget(l, fila, col);
        cabecera->addWidget(w, fila, col + 1);
        return l;
    };
    etiqueta(QStringLiteral("Busca Proveedor"), CmbProveedor, 0, 0);
    etiqueta(QStringLiteral("Almacen"), Cmbalmacen, 0, 2);
    // An order's number is the order's own.
    etiqueta(EsPedido ? QStringLiteral("PEDIDO") : QStringLiteral("NºDocumento"), TxtDocumento, 1, 0)
        ->setObjectName(QStringLiteral("Label2"));
    if (TxtPedido)
        etiqueta(QStringLiteral("Ref. Pedido "), TxtPedido, 1, 2);
    etiqueta(QStringLiteral("Ref."), TxtREf, 2, 0);
    etiqueta(QStringLiteral("Canal"), TxtCanal, 2, 2);
    etiqueta(QStringLiteral("Dto"), TxtDto, 3, 0);
    etiqueta(QStringLiteral("Dto.PP"), txtDtoPP, 3, 2);
    etiqueta(QStringLiteral("Portes"), TxtPortes, 4, 0);
    cabecera->addWidget(Check1, 4, 2, 1, 2);

    auto *botones = new QHBoxLayout;
    for (ui::TouchButton *b : {FpBuscar, fpBtn1, FpFacturar, FpGrabar, FpPedidos, FpSalir})
        if (b) {
            b->setMinimumHeight(64);  // the caption whole under its picture
            botones->addWidget(b);
        }
    auto *totales = new QVBoxLayout;
    totales->addWidget(MshSubTotales);
    totales->addWidget(MshTotales);
    auto *abajo = new QHBoxLayout;
    abajo->addLayout(teclado, 3);
    abajo->addLayout(numeros, 1);
    abajo->addLayout(totales, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(cabecera);
    layout->addWidget(Label9);
    layout->addWidget(PrgStock);
    layout->addWidget(MshEntrada, 1);
    layout->addLayout(botones);
    layout->addLayout(abajo);

    conecta();

    // The load.
    PreparaRejillas();
    CargaProveedores();
    // Without suppliers the remaining lists are not needed, as showEvent closes the screen.
    if (!SinProveedores) {
        CargaAlmacenes();
        CampoTeclado = 3;
    }
    // The proposed number is written last because CargaProveedores ends in CmbProveedor_Click,
    // which empties the box. When it cannot be read the box stays empty.
    if (EsPedido)
        if (const auto n = AtrapaPaso([&] { return DameSiguientePedido(m_app); }))
            TxtDocumento->setText(n.valor());
}

void FrmEntradasMercancia::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    // The closing is queued instead of called here, because the dialog is still in the middle of
    // being shown; reject runs once the event loop has control again.
    if (SinProveedores)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

// A cell without an item reads as empty text, so callers need no null test.
QString FrmEntradasMercancia::celda(int fila, int col) const
{
    const QTableWidgetItem *i = MshEntrada->item(fila, col);
    return i ? i->text() : QString();
}

// An existing item gets only a new text and keeps its other data, such as the cents stored under
// UserRole. A cell without an item gets one, which the grid then owns.
void FrmEntradasMercancia::ponCelda(int fila, int col, const QString &texto)
{
    QTableWidgetItem *i = MshEntrada->item(fila, col);
    if (i)
        i->setText(texto);
    else
        MshEntrada->setItem(fila, col, i = new QTableWidgetItem(texto));
    // Quantity, unit price, discount and amount read right-aligned.
    if (fila > 0 && col >= ColCantidad && col <= ColPvp)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Draws the tick and nothing more. Whether a line counts as accepted is the "1" in ColAceptada,
// which the callers set on their own.
void FrmEntradasMercancia::ponMarca(int fila, bool aceptada)
{
    // The goods receipt draws its tick from the less-used pictures, the
    // supplier order from the 48-point ones.
    const QPixmap dibujo =
        aceptada ? (EsPedido ? ui::FrmDibujosMesas::ImageList48(29) : ui::FrmDibujosMesas::Menosusado(29)) : QPixmap();
    // A check mark stands in for a picture the store does not hold.
    ponCelda(fila, ColAceptar, aceptada && dibujo.isNull() ? kMarcaAceptadaEntrada : QString());
    // The call above made sure that the item exists. An empty QVariant takes away the picture left
    // by an earlier acceptance.
    MshEntrada->item(fila, ColAceptar)->setData(Qt::DecorationRole, dibujo.isNull() ? QVariant() : QVariant(dibujo));
}

void FrmEntradasMercancia::CargaProveedores()
{
    CmbProveedor->clear();
    List1.clear();
    const auto leido = AtrapaPaso([&] { return TodosProveedores(m_app); });
    // A failed reading and an empty list differ only in their notice: both set SinProveedores,
    // which closes the screen when it is shown.
    if (!leido || leido.valor().isEmpty()) {
        Aviso(m_app, leido ? QStringLiteral("No existen proveedores. Definalos en el backoffice")
                           : QStringLiteral("No se pueden leer los proveedores: ") + leido.error());
        SinProveedores = true;
        return;
    }
    // List1 and the box are filled side by side, so the index of the name chosen finds the
    // supplier's CIF.
    for (const Proveedor &p : leido.valor()) {
        List1.append(p.CIF);
        CmbProveedor->addItem(p.Nombre);
    }
    // Connected after the box is filled, so that adding the first name does not run the handler
    // halfway through. Qt::UniqueConnection keeps a repeated load from connecting it twice.
    connect(CmbProveedor, &QComboBox::currentIndexChanged, this, &FrmEntradasMercancia::CmbProveedor_Click,
            Qt::UniqueConnection);
    CmbProveedor->setCurrentIndex(0);
    // Called by hand as well: the first name added had already made index 0 the current one, so
    // setCurrentIndex(0) changes nothing and emits no signal.
    CmbProveedor_Click();
}

void FrmEntradasMercancia::CargaAlmacenes()
{
    const auto leido = AtrapaPaso([&] { return ListaAlmacenes(m_app); });
    // Unlike the suppliers, a list of warehouses that cannot be read gives a notice only, and the
    // screen goes on.
    if (!leido) {
        Aviso(m_app, QStringLiteral("No se pueden leer los almacenes: ") + leido.error());
        return;
    }
    // The handler in conecta would look up indexes in a List2 not yet filled, so the signals wait
    // and CodigoAlmacen is set directly at the end: the first warehouse, or empty text when there
    // is none.
    const QSignalBlocker quieto(Cmbalmacen);
    Cmbalmacen->clear();
    List2.clear();
    for (const Almacen &a : leido.valor()) {
        List2.append(a.Codigo);
        Cmbalmacen->addItem(a.Nombre);
    }
    Cmbalmacen->setCurrentIndex(List2.isEmpty() ? -1 : 0);
    CodigoAlmacen = List2.value(0);
}

// The lines depend on the supplier as well as on the number, so a new choice drops the number and
// hides the grid. The hidden grid is the sign by which FpEnter_Click, FpBuscar_Click and
// eventFilter know that no number has been confirmed yet.
void FrmEntradasMercancia::CmbProveedor_Click()
{
    CifProveedor = List1.value(CmbProveedor->currentIndex());
    MshEntrada->hide();
    TxtDocumento->clear();
    CampoTeclado = 3;
    ponLabel9(EsPedido ? QStringLiteral("Teclee el número del pedido y pulse ENTER o Buscar")
                             : QStringLiteral("Teclee el número del albarán y pulse ENTER o Buscar"));
}

// Brings the three grids back to their empty state; whatever lines were entered are lost. The
// entry grid is left with its captions and one blank row, the entry line, hence UltimaLinea = 1.
// While an entry line exists it is the grid's last row.
void FrmEntradasMercancia::PreparaRejillas()
{
    static const char *const titulos[] = {"Aceptar", "Descripción", "Factor", "Cantid.", "PvP.Unid.", "Dto.", "PvP",
                                          "CodigoArticulo", "CodigoFactor", "IvaDescripcion", "CantidadProporcional",
                                          "Aceptar", "IvaAplicado", "IvaTotal"};
    // Divided by 15 to give pixels: 2500 becomes 166 and 850 becomes 56. A 0 hides the column; the
    // hidden ones carry the codes, rates, accepted flag and VAT amount of the line.
    static const int anchos[] = {850, 2500, 2500, 1000, 1000, 500, 1000, 0, 0, 0, 0, 0, 0, 0};
    MshEntrada->clear();
    MshEntrada->setColumnCount(NumColumnas);
    MshEntrada->setRowCount(2);
    for (int c = 0; c < NumColumnas; ++c) {
        ponCelda(0, c, QString::fromUtf8(titulos[c]));
        MshEntrada->setColumnWidth(c, anchos[c] / 15);
        MshEntrada->setColumnHidden(c, anchos[c] == 0);
    }
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < NumColumnas; ++c)
            if (r > 0)
                ponCelda(r, c, QString());
    UltimaLinea = 1;
    const QString impuesto = m_app.state<ParametrosDocumentos>().TextoNombImpuesto;
    MshSubTotales->clear();
    // One row of captions and one for each of the five VAT slots. RecalculaTotales writes to these
    // items without testing them, so all of them are made here.
    MshSubTotales->setRowCount(6);
    MshSubTotales->setColumnCount(4);
    const QStringList sub{QString(), QStringLiteral("BASE"), EsPedido ? impuesto : QStringLiteral("IVA"),
                          QStringLiteral("SubTotal")};
    for (int c = 0; c < 4; ++c)
        MshSubTotales->setItem(0, c, new QTableWidgetItem(sub[c]));
    for (int r = 1; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            MshSubTotales->setItem(r, c, new QTableWidgetItem());
    MshTotales->clear();
    MshTotales->setRowCount(2);
    MshTotales->setColumnCount(3);
    const QStringList tot{QStringLiteral("Base Total"), impuesto + QStringLiteral(" Total"), QStringLiteral("Total")};
    for (int c = 0; c < 3; ++c) {
        MshTotales->setItem(0, c, new QTableWidgetItem(tot[c]));
        MshTotales->setItem(1, c, new QTableWidgetItem());
    }
    Totales = {};
}

void FrmEntradasMercancia::AceptaLinea(int fila)
{
    ponMarca(fila, true);
    ponCelda(fila, ColAceptada, QStringLiteral("1"));
    MshEntrada->setCurrentCell(fila, ColAceptar);
    MshEntrada->scrollToItem(MshEntrada->item(fila, ColAceptar), QAbstractItemView::PositionAtTop);
}

// Gives null for 4, the grid, and for a field this screen does not have. Callers therefore look at
// CampoTeclado before they use the result.
QLineEdit *FrmEntradasMercancia::campoTeclado() const
{
    switch (CampoTeclado) {
    case 0: return TxtPedido;
    case 1: return TxtCanal;
    case 2: return TxtREf;
    case 3: return TxtDocumento;
    default: return nullptr;
    }
}

void FrmEntradasMercancia::FbTeclado_Click(int indice)
{
    // Letters go to the reference and the document number alone: the channel holds "0" or "1", and
    // the grid's cells take numbers.
    if (CampoTeclado != 2 && CampoTeclado != 3)
        return;
    QLineEdit *e = campoTeclado();
    e->setText(e->text() + FbTeclado[indice]->caption());
}

void FrmEntradasMercancia::FpNumeros_Click(int digito)
{
    const int r = MshEntrada->currentRow();
    const int c = MshEntrada->currentColumn();
    switch (CampoTeclado) {
    case 1:
        // The lines follow the channel the save stores: a "1" set from the
        // keypad gives them no VAT, as typed on a keyboard does.
        TxtCanal->setText(TxtCanal->text() != QStringLiteral("0") ? QStringLiteral("0") : QStringLiteral("1"));
        // The flag has to change before the totals are worked out, because RecalculaTotales passes
        // it on to the calculation.
        SinIvaCanal = TxtCanal->text() == QStringLiteral("1");
        RecalculaTotales();
        break;
    case 2:
    case 3:
        campoTeclado()->setText(campoTeclado()->text() + QString::number(digito));
        break;
    case 4:
        // Digits are added as text to the quantity, price or discount, so 5 after "1" gives "15".
        // Row 0 holds captions and is never typed into.
        if (r > 0 && c >= ColCantidad && c <= ColDto)
            ponCelda(r, c, celda(r, c) + QString::number(digito));
        break;
    default:
        break;
    }
    // The amount is worked out once the line has both a price and a quantity. Until then these
    // keys leave it as it was.
    if (r > 0 && !celda(r, ColPrecio).isEmpty() && !celda(r, ColCantidad).isEmpty())
        RecalculaLinea();
}

void FrmEntradasMercancia::FpComa_Click()
{
    const int r = MshEntrada->currentRow();
    const int c = MshEntrada->currentColumn();
    if (CampoTeclado != 4 || r < 1 || c < ColCantidad || c > ColDto)
        return;
    // The comma and point keys write the same mark, the one the till's settings ask for; an order
    // uses the comma whatever they say.
    const bool coma = EsPedido || m_app.state<ParametrosMoneda>().ComaDecimal;
    ponCelda(r, c, celda(r, c) + (coma ? u',' : u'.'));
}

void FrmEntradasMercancia::fpBtn3_Click()
{
    if (CampoTeclado == 2 || CampoTeclado == 3) {
        QLineEdit *e = campoTeclado();
        if (!e->text().isEmpty())
            e->setText(e->text().chopped(1));
        e->setCursorPosition(int(e->text().size()));
    } else if (CampoTeclado == 4) {
        const int r = MshEntrada->currentRow();
        const int c = MshEntrada->currentColumn();
        if (r > 0 && c >= ColCantidad && c <= ColDto && !celda(r, c).isEmpty()) {
            ponCelda(r, c, celda(r, c).chopped(1));
            // The line and the totals never show an amount the cells no longer give.
            RecalculaLinea();
        }
    }
}

// Walks from the order reference to the channel, the reference, the document number and the grid.
// The change of focus lets eventFilter set CampoTeclado for the next press.
void FrmEntradasMercancia::FpEnter_Click()
{
    switch (CampoTeclado) {
    case 0: TxtCanal->setFocus(); break;
    case 1: TxtREf->setFocus(); break;
    case 2: TxtDocumento->setFocus(); break;
    case 3:
        if (MshEntrada->isVisible()) {
            MshEntrada->setFocus();
            // Called directly because setFocus without a reason counts as OtherFocusReason, for
            // which eventFilter keeps the cell the grid was left on and does not go to the
            // description.
            MshEntrada_GotFocus();
        } else if (!TxtDocumento->text().trimmed().isEmpty()) {
            ConfirmaDocumento();
        } else {
            TxtCanal->setFocus();
            CampoTeclado = 1;
        }
        break;
    case 4: MshEntrada_KeyDown(13); break;
    default: break;
    }
}

void FrmEntradasMercancia::fpBtn1_Click()
{
    const int r = MshEntrada->currentRow();
    if (r < 1 || celda(r, ColPrecio).isEmpty())
        return;
    // Takes the VAT out of a price that includes it, using the line's own rate: 12.10 at 21 % is
    // 12.10 / 1.21 = 10. The result is written back as text with two decimals, so finer ones are
    // rounded away.
    const double p = numeroEnCeldaEntrada(celda(r, ColPrecio)) / (numeroEnCeldaEntrada(celda(r, ColIva)) / 100.0 + 1.0);
    ponCelda(r, ColPrecio, FormateaDosDecimales(p));
    RecalculaLinea();
}

void FrmEntradasMercancia::aspectoFacturar(bool encendido)
{
    if (EsPedido) {
        FpFacturar->setPicture(ui::FrmDibujosMesas::ImageList48(encendido ? 39 : 37));
        FpFacturar->setBackColor(encendido ? QColor(255, 0, 0) : QColor(0x40, 0x40, 0x40));
    } else {
        FpFacturar->setPicture(encendido ? ui::FrmDibujosMesas::ImageList128(12) : ui::FrmDibujosMesas::ImageList48(37));
        FpFacturar->setForeColor(encendido ? QColor(255, 0, 0) : QColor(0x1C, 0x1C, 0x1C));
    }
}

void FrmEntradasMercancia::FpFacturar_Click()
{
    const QString q1 = QStringLiteral("¿Desea facturar esta entrada de mercancia?") + QChar(13) + QStringLiteral("SOLO PAGOS POR CAJA");
    if (Check1->isChecked()) {
        // On an invoice the key works as a switch: a payment already chosen is dropped without
        // asking, and otherwise the question decides. A delivery note must first be made an
        // invoice, so refusing that leaves PagoPorCaja false.
        PagoPorCaja = PagoPorCaja ? false : Pregunta(m_app, q1);
    } else {
        PagoPorCaja = false;
        if (Pregunta(m_app, QStringLiteral("NO esta marcado como factura") + QChar(13)
                                + QStringLiteral("¿Desea que active la ocion es factura?"))) {
            // Made an invoice, the button shows on while the payment is asked.
            Check1->setChecked(true);
            aspectoFacturar(true);
            PagoPorCaja = Pregunta(m_app, q1);
        }
    }
    aspectoFacturar();
}

void FrmEntradasMercancia::FpGrabar_Click()
{
    if (EsPedido) {
        // An order is saved without a question and leaves EntradaGrabada untouched, which keeps
        // CierraEntrada from offering the update of average costs. The save is tried first even
        // for a stored order, so that its refusal is shown before the screen closes.
        if (GrabaEntradaSiNueva() || EntradaExistente)
            CierraEntrada();
        return;
    }
    const QString s = CmbProveedor->currentText();
    QString q;
    if (!Check1->isChecked())
        q = QStringLiteral("¿Desea grabar el ALBARAN de ") + s + u'?';
    else if (PagoPorCaja)
        q = QStringLiteral("¿Desea grabar la FACTURA de ") + s + QChar(13) + QStringLiteral(" y realizar el PAGO POR CAJA ? ");
    else
        q = QStringLiteral("¿Desea grabar la FACTURA de ") + s + QChar(13) + u'?';
    if (!Pregunta(m_app, q))
        return;
    EntradaGrabada = true;
    // A refused save keeps the screen and its lines; a stored receipt shown
    // for viewing closes after its refusal, as there is nothing to lose.
    if (GrabaEntradaSiNueva() || EntradaExistente)
        CierraEntrada();
}

void FrmEntradasMercancia::FpSalir_Click() { CierraEntrada(); }

// Rebuilds a line from the texts of its row. A blank factor code becomes "0" and a blank
// proportional quantity 1. The price is held in ten-thousandths, so 0.8125 is 8125.
LineaEntrada FrmEntradasMercancia::LineaDeFila(int fila) const
{
    LineaEntrada l;
    l.Descripcion = celda(fila, ColDescripcion);
    l.DescripcionFactor = celda(fila, ColFactor);
    l.CodigoProducto = celda(fila, ColCodigo);
    l.FactorConversion = celda(fila, ColCodigoFactor).isEmpty() ? QStringLiteral("0") : celda(fila, ColCodigoFactor);
    l.CantidadEntrada = numeroEnCeldaEntrada(celda(fila, ColCantidad));
    l.PrecioEntrada = ADiezmilesimas(numeroEnCeldaEntrada(celda(fila, ColPrecio)));
    l.DescuentoLinea = numeroEnCeldaEntrada(celda(fila, ColDto));
    l.IvaAplicado = numeroEnCeldaEntrada(celda(fila, ColIva));
    l.CantidadProporcional = celda(fila, ColProporcional).trimmed().isEmpty() ? 1 : numeroEnCeldaEntrada(celda(fila, ColProporcional));
    l.Aceptada = celda(fila, ColAceptada) == QStringLiteral("1");
    const QTableWidgetItem *pvp = MshEntrada->item(fila, ColPvp);
    const QTableWidgetItem *iva = MshEntrada->item(fila, ColIvaTotal);
    // The amounts come from the whole cents stored under UserRole, not from the text shown, so the
    // format cannot alter them. A cell that never had any gives 0.
    l.Bruto = pvp ? pvp->data(Qt::UserRole).toLongLong() : 0;
    l.IvaTotal = iva ? iva->data(Qt::UserRole).toLongLong() : 0;
    return l;
}

// Writes a line in the form LineaDeFila reads back. The tick and the accepted flag are not part of
// it; CargaEntrada sets both afterwards.
void FrmEntradasMercancia::ponFila(int fila, const LineaEntrada &l)
{
    ponCelda(fila, ColDescripcion, l.Descripcion);
    ponCelda(fila, ColFactor, l.DescripcionFactor);
    ponCelda(fila, ColCantidad, textoCantidadEntrada(l.CantidadEntrada));
    ponCelda(fila, ColPrecio, textoPrecioEntrada(l.PrecioEntrada));
    ponCelda(fila, ColDto, textoCantidadEntrada(l.DescuentoLinea));
    ponCelda(fila, ColCodigo, l.CodigoProducto);
    ponCelda(fila, ColCodigoFactor, l.FactorConversion);
    ponCelda(fila, ColIva, textoCantidadEntrada(l.IvaAplicado));
    ponCelda(fila, ColProporcional, textoCantidadEntrada(l.CantidadProporcional));
    ponCelda(fila, ColIvaAplicado, textoCantidadEntrada(l.IvaAplicado));
    ponCelda(fila, ColPvp, FormateaCentimos(l.Bruto));
    // Must follow ponCelda, which creates the item when the row is new.
    MshEntrada->item(fila, ColPvp)->setData(Qt::UserRole, qlonglong(l.Bruto));
    ponCelda(fila, ColIvaTotal, FormateaCentimos(l.IvaTotal));
    MshEntrada->item(fila, ColIvaTotal)->setData(Qt::UserRole, qlonglong(l.IvaTotal));
}

void FrmEntradasMercancia::RecalculaLinea()
{
    const int r = MshEntrada->currentRow();
    if (r >= 1 && !celda(r, ColDescripcion).isEmpty()) {
        LineaEntrada l = LineaDeFila(r);
        // The tpv:: is needed because the member function of the same name hides the free one that
        // does the calculation. It works on the copy l, and only the amount and the VAT total are
        // written back.
        tpv::RecalculaLinea(l, SinIvaCanal);
        ponCelda(r, ColPvp, FormateaCentimos(l.Bruto));
        MshEntrada->item(r, ColPvp)->setData(Qt::UserRole, qlonglong(l.Bruto));
        ponCelda(r, ColIvaTotal, FormateaCentimos(l.IvaTotal));
        MshEntrada->item(r, ColIvaTotal)->setData(Qt::UserRole, qlonglong(l.IvaTotal));
    }
    // Runs for a line without an article too, so the totals are refreshed whatever the current row
    // is.
    RecalculaTotales();
}

void FrmEntradasMercancia::RecalculaTotales()
{
    // A line counts once its amount has been worked out.
    QList<LineaEntrada> lineas;
    for (int r = 1; r < MshEntrada->rowCount(); ++r)
        if (!celda(r, ColDescripcion).isEmpty() && !celda(r, ColPvp).trimmed().isEmpty())
            lineas.append(LineaDeFila(r));
    // Works from the whole list each time and keeps no running sums, so deleting, accepting or
    // retyping a line needs no correction of earlier figures.
    Totales = tpv::RecalculaTotales(lineas, SinIvaCanal);
    for (int s = 0; s < 5; ++s) {
        const SlotIva &slot = Totales.TablaIvas[std::size_t(s)];
        // A slot not in use shows a blank rate; its row of the grid is written all the same, which
        // clears what an earlier calculation left there.
        MshSubTotales->item(s + 1, 0)->setText(slot.usado ? TextoNumero(slot.Porcentaje) + QStringLiteral(" %") : QString());
        MshSubTotales->item(s + 1, 1)->setText(FormateaCentimos(slot.Base));
        MshSubTotales->item(s + 1, 2)->setText(FormateaCentimos(slot.Cuota));
        MshSubTotales->item(s + 1, 3)->setText(FormateaCentimos(slot.Base + slot.Cuota));
    }
    MshTotales->item(1, 0)->setText(FormateaCentimos(Totales.Base));
    MshTotales->item(1, 1)->setText(FormateaCentimos(Totales.Iva));
    MshTotales->item(1, 2)->setText(FormateaCentimos(Totales.Total));
    // Each accepted line whose rate finds no slot is told, at every
    // recalculation, until every line fits again.
    if (!Totales.ErrorIvas)
        return;
    for (const LineaEntrada &l : lineas) {
        if (!l.Aceptada || l.CodigoProducto.isEmpty())
            continue;
        // With the five slots taken by 0, 4, 5, 10 and 21, an accepted line at 7.5 matches none of
        // them and gets the message.
        const bool conSitio = std::any_of(Totales.TablaIvas.cbegin(), Totales.TablaIvas.cend(), [&l](const SlotIva &s) {
            return s.usado && s.Porcentaje == l.IvaAplicado;
        });
        if (!conSitio)
            CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Error en los IVAs"),
                        QStringLiteral("Se han encontrado mas de 5 IVAs distintos."), this);
    }
}

void FrmEntradasMercancia::MarcaLineaAceptada()
{
    const int r = MshEntrada->currentRow();
    if (r < 1)
        return;
    // Anything but "1" counts as not accepted, so a line whose flag is still blank becomes
    // accepted at the first touch.
    const bool acepta = celda(r, ColAceptada) != QStringLiteral("1");
    ponCelda(r, ColAceptada, acepta ? QStringLiteral("1") : QStringLiteral("0"));
    ponMarca(r, acepta);
    RecalculaLinea();
}

void FrmEntradasMercancia::BorraLinea(int fila)
{
    if (fila < 1 || fila >= MshEntrada->rowCount())
        return;
    if (fila == UltimaLinea) {
        // The entry line stays: only its texts go.
        for (int c = 0; c < NumColumnas; ++c)
            if (c != ColAceptar && c != ColAceptada)
                ponCelda(fila, c, QString());
    } else {
        MshEntrada->removeRow(fila);
        --UltimaLinea;
    }
    // The totals follow the lines at once.
    RecalculaTotales();
}

void FrmEntradasMercancia::buscaArticuloEnFila(bool soloCompras)
{
    const int r = MshEntrada->currentRow();
    if (r < 1)
        return;
    // Leaving the search without a choice changes nothing in the row. After a choice the article's
    // data is read from the shared ResultadosBusqueda, so it has to be taken before another search
    // fills it again.
    const std::optional<QString> elegido = MuestraBuscar(m_app, this, [soloCompras](FrmBuscar &b) {
        b.EstamosBuscarArticulos = true;
        // The search key offers the articles bought only; a search opened
        // by typing keeps the mode the dialog was last left in.
        if (soloCompras)
            b.EstamosCompras = true;
        // A shop's dialog shows again as it was left.
        if (!b.EsTienda)
            b.Busca();
    });
    if (!elegido)
        return;
    const auto &res = m_app.state<ResultadosBusqueda>();
    ponCelda(r, ColDescripcion, res.DescripcionBuscada);
    ponCelda(r, ColCodigo, res.CodigoBuscado);
    // A purchase line carries the article's purchase VAT rate on both
    // screens and from every search: the sale rate may differ (a drink
    // bought at the general rate is sold at the hospitality one).
    ponCelda(r, ColIva, textoCantidadEntrada(res.IvaCompraBuscado));
    // An article chosen on the entry line makes it a normal line and opens a new one below: from
    // UltimaLinea 1, row 2 is added, UltimaLinea becomes 2 and the cursor goes to the factor of
    // row 1. The new row shows its tick at once, but its accepted flag is set when it gets an
    // article.
    if (r == UltimaLinea) {
        MshEntrada->insertRow(MshEntrada->rowCount());
        ++UltimaLinea;
        for (int c = 0; c < NumColumnas; ++c)
            ponCelda(UltimaLinea, c, QString());
        ponCelda(r, ColAceptada, QStringLiteral("1"));
        ponMarca(r, true);
        ponMarca(UltimaLinea, true);
        MshEntrada->setCurrentCell(r, ColFactor);
        MshEntrada->scrollToItem(MshEntrada->item(r, ColFactor), QAbstractItemView::PositionAtTop);
    }
    // A line that already has its price and quantity is worked out again, as the article just
    // chosen may bring another VAT rate.
    if (!celda(r, ColPrecio).isEmpty() && !celda(r, ColCantidad).isEmpty())
        RecalculaLinea();
    else
        RecalculaTotales();
}

void FrmEntradasMercancia::FpBuscar_Click()
{
    // The number typed and not yet confirmed opens its lines first, as
    // ENTER does, so the search goes on at its first free line.
    if (!MshEntrada->isVisible()) {
        if (TxtDocumento->text().trimmed().isEmpty()) {
            ponLabel9(QStringLiteral("Teclee primero el número del documento"));
            return;
        }
        ConfirmaDocumento();
    }
    // Confirming the number may have brought up a stored document, whose lines are not searched or
    // changed from here.
    if (EntradaExistente || !MshEntrada->isVisible())
        return;
    const int c = MshEntrada->currentColumn();
    const int r = MshEntrada->currentRow();
    if (c == ColDescripcion) {
        buscaArticuloEnFila(true);
    } else if (c == ColFactor && r >= 1) {
        FrmFactorConversion factores(m_app, this);
        m_app.dialogs().show(factores);
        if (factores.Resultado()) {
            const auto &res = m_app.state<ResultadosBusqueda>();
            // The factor's name is for the eye; its code and the proportional quantity go to
            // hidden columns, from which LineaDeFila takes them for the save.
            ponCelda(r, ColFactor, res.DescripcionBuscada);
            ponCelda(r, ColCodigoFactor, res.CodigoBuscado);
            ponCelda(r, ColProporcional, res.DatoBuscado);
        }
    }
    MshEntrada->setFocus();
    CampoTeclado = 4;
}

// Takes the key numbers eventFilter makes from Qt's keys: 8 Backspace, 13 Enter, 32 Space, 46
// Delete, 113 F2, 48 to 57 the digits, 188 comma and 190 point. FpEnter_Click calls it with 13 as
// well.
void FrmEntradasMercancia::MshEntrada_KeyDown(int tecla)
{
    const int r = MshEntrada->currentRow();
    const int c = MshEntrada->currentColumn();
    if (r < 1)
        return;
    const bool editable = c >= ColCantidad && c <= ColDto;
    const QString antes = celda(r, c);
    // A figure typed on a line without an article opens the search first. The search may move the
    // cursor to the factor, so it is put back on the cell being typed in; the figure is then
    // written even if no article was chosen.
    const auto conArticulo = [&] {
        if (!celda(r, ColDescripcion).isEmpty())
            return;
        MshEntrada->setCurrentCell(r, ColDescripcion);
        buscaArticuloEnFila(false);
        MshEntrada->setCurrentCell(r, c);
    };
    if (tecla == 8 && editable) {
        conArticulo();
        if (!antes.isEmpty()) {
            ponCelda(r, c, antes.chopped(1));
            RecalculaLinea();
        }
    } else if (tecla == 13) {
        // Enter goes right up to the discount and from there to the description of the next row.
        // On the entry line or the last row it returns to the description of the same row.
        if (c < ColDto)
            MshEntrada->setCurrentCell(r, c + 1);
        else
            MshEntrada->setCurrentCell(r == UltimaLinea || r + 1 >= MshEntrada->rowCount() ? r : r + 1, ColDescripcion);
    } else if (tecla == 32 && c == ColAceptar) {
        MarcaLineaAceptada();
    } else if (tecla == 46) {
        BorraLinea(r);
    } else if (((tecla >= 48 && tecla <= 57) || (tecla >= 96 && tecla <= 105)) && editable) {
        conArticulo();
        // Both ranges of codes give the digit by subtraction: 53 - 48 and 101 - 96 are both 5. The
        // text kept in antes from before the search is what the digit is added to.
        ponCelda(r, c, antes + QString::number(tecla >= 96 ? tecla - 96 : tecla - 48));
        RecalculaLinea();
    } else if ((tecla == 110 || tecla == 188 || tecla == 190) && editable) {
        conArticulo();
        const bool coma = EsPedido || m_app.state<ParametrosMoneda>().ComaDecimal;
        ponCelda(r, c, antes + (coma ? u',' : u'.'));
        RecalculaLinea();
    } else if (tecla == 113 && c == ColDescripcion) {
        buscaArticuloEnFila(true);
    }
}

bool FrmEntradasMercancia::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::FocusIn) {
        // A list reached from the keyboard opens at once; a touch opens it
        // itself, and the focus coming back from the list leaves it shut.
        if (auto *lista = qobject_cast<QComboBox *>(obj); lista && (lista == CmbProveedor || lista == Cmbalmacen)) {
            const auto r = static_cast<QFocusEvent *>(ev)->reason();
            // Opening is queued so that the list pops up after the change of focus has finished.
            if (r == Qt::TabFocusReason || r == Qt::BacktabFocusReason)
                QMetaObject::invokeMethod(lista, &QComboBox::showPopup, Qt::QueuedConnection);
        }
        if (obj == TxtPedido)
            CampoTeclado = 0;
        else if (obj == TxtCanal)
            CampoTeclado = 1;
        else if (obj == TxtREf)
            CampoTeclado = 2;
        else if (obj == TxtDocumento)
            CampoTeclado = 3;
        else if (obj == MshEntrada) {
            // Coming back from a dialog the grid keeps the cell it was left on.
            const auto r = static_cast<QFocusEvent *>(ev)->reason();
            if (r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason) {
                MshEntrada_GotFocus();
            } else {
                CampoTeclado = 4;
                const int c = MshEntrada->currentColumn();
                if (c == ColDescripcion || c == ColFactor)
                    Label9->show();
            }
        }
    } else if (ev->type() == QEvent::FocusOut && obj == MshEntrada) {
        Label9->hide();
    } else if (ev->type() == QEvent::FocusOut && obj == TxtDocumento && !EsPedido) {
        // Leaving the number for another field confirms it, as ENTER does;
        // once its lines are shown, only ENTER loads it again, so that
        // moving between the fields never drops the lines entered. The
        // order screen loads its number from the keypad's ENTER only.
        const auto r = static_cast<QFocusEvent *>(ev)->reason();
        const bool aOtroCampo = r == Qt::MouseFocusReason || r == Qt::TabFocusReason || r == Qt::BacktabFocusReason
                                || r == Qt::OtherFocusReason;
        // Only a real move to another field counts; other reasons, such as the window losing its
        // activation, do not confirm the number.
        if (aOtroCampo && !MshEntrada->isVisible() && !TxtDocumento->text().trimmed().isEmpty())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // Tested again because the call runs later: by then another path may have
                    // opened the lines, or a change of supplier emptied the box.
                    if (!MshEntrada->isVisible() && !TxtDocumento->text().trimmed().isEmpty())
                        ConfirmaDocumento();
                },
                Qt::QueuedConnection);
    } else if (ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        if (obj == MshEntrada) {
            int vk = 0;
            switch (k->key()) {
            case Qt::Key_Backspace: vk = 8; break;
            case Qt::Key_Return:
            case Qt::Key_Enter: vk = 13; break;
            case Qt::Key_Space: vk = 32; break;
            case Qt::Key_Delete: vk = 46; break;
            case Qt::Key_Comma: vk = 188; break;
            case Qt::Key_Period: vk = 190; break;
            case Qt::Key_F2: vk = 113; break;
            default:
                if (k->key() >= Qt::Key_0 && k->key() <= Qt::Key_9)
                    vk = 48 + (k->key() - Qt::Key_0);
            }
            // A key that was translated is consumed here, so the grid does not act on it too. The
            // others, the arrows among them, have vk = 0 and go on to the grid.
            if (vk) {
                MshEntrada_KeyDown(vk);
                return true;
            }
        } else if (obj == TxtCanal) {
            // The channel holds "0" or "1" only; typing replaces it.
            if (k->text() == QStringLiteral("0") || k->text() == QStringLiteral("1")) {
                SinIvaCanal = k->text() == QStringLiteral("1");
                TxtCanal->setText(k->text());
                RecalculaTotales();
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
                focusNextChild();
            // Every key but Tab and its reverse is swallowed, so no other character gets into the
            // channel.
            return !(k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab);
        } else if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && (obj == CmbProveedor || obj == Cmbalmacen)) {
            // The lists tab on like the fields, so the header is filled top to bottom.
            focusNextChild();
            return true;
        } else if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && qobject_cast<QLineEdit *>(obj)) {
            // On an order Enter only moves to the next field. It is consumed in both cases, so it
            // does not travel on to the dialog.
            if (obj == TxtDocumento && !EsPedido && !TxtDocumento->text().trimmed().isEmpty())
                ConfirmaDocumento();
            else
                focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

void FrmEntradasMercancia::MshEntrada_GotFocus()
{
    // Moving to the description runs the handler in conecta, which writes a hint of its own; the
    // text set below therefore has to come after it.
    if (MshEntrada->currentRow() >= 0)
        MshEntrada->setCurrentCell(MshEntrada->currentRow(), ColDescripcion);
    ponLabel9(QStringLiteral("Pulse Boton para buscar articulos"));
    CampoTeclado = 4;
}

void FrmEntradasMercancia::ponLabel9(const QString &texto)
{
    Label9->setText(texto);
    Label9->show();
}

// The order is fixed: the grids are emptied, then shown, then filled, and the focus comes last
// because a hidden grid cannot take it. Confirming again loads the document anew and drops the
// lines entered.
void FrmEntradasMercancia::ConfirmaDocumento()
{
    PreparaRejillas();
    MshEntrada->show();
    CargaEntrada(TxtDocumento->text(), CifProveedor);
    SituaLineaEntrada();
}

void FrmEntradasMercancia::CargaEntrada(const QString &documento, const QString &cif)
{
    const auto leido = AtrapaPaso([&] { return tpv::CargaEntrada(m_app, documento, cif); });
    // When the reading fails the grid keeps the single blank row PreparaRejillas left, and the
    // flags of the earlier document are not touched.
    if (!leido) {
        Aviso(m_app, QStringLiteral("No se puede leer la entrada de mercancía: ") + leido.error());
        return;
    }
    const EntradaCargada &e = leido.valor();
    Totales = {};
    EntradaExistente = e.Existente;
    EntradaNueva = !e.Existente;
    // Room for the captions and the lines, plus the entry line when the document is new: three
    // lines need 4 rows if stored and 5 if new.
    MshEntrada->setRowCount(int(e.Lineas.size()) + (e.Existente ? 1 : 2));
    for (int i = 0; i < e.Lineas.size(); ++i) {
        for (int c = 0; c < NumColumnas; ++c)
            ponCelda(i + 1, c, QString());
        LineaEntrada l = e.Lineas[i];
        // Lines proposed for a new document are worked out for the channel now set. Those of a
        // stored one keep the amounts they were stored with.
        if (!e.Existente)
            tpv::RecalculaLinea(l, SinIvaCanal);
        ponFila(i + 1, l);
        ponCelda(i + 1, ColAceptada, QStringLiteral("1"));
        // A stored receipt's rows carry no tick; the last purchase's do.
        ponMarca(i + 1, !e.Existente);
    }
    if (e.Existente) {
        // One past the last row: a stored document has no entry line.
        UltimaLinea = int(e.Lineas.size()) + 1;
        FpBuscar->setEnabled(false);
        MshEntrada->setStyleSheet(QStringLiteral("QTableWidget { background-color: rgb(255, 255, 128); }"));
        ponLabel9(QStringLiteral("Albaran ya existente"));
    } else {
        UltimaLinea = int(e.Lineas.size()) + 1;
        for (int c = 0; c < NumColumnas; ++c)
            ponCelda(UltimaLinea, c, QString());
        // Its moves of the cursor hide the hint, so the notice below is set after it.
        AceptaLinea(UltimaLinea);
        FpBuscar->setEnabled(true);
        MshEntrada->setStyleSheet(QStringLiteral("QTableWidget { background-color: rgb(255, 255, 255); }"));
        ponLabel9(QStringLiteral("Nuevo Albaran de Entrada"));
    }
    // With nothing loaded the totals grids stay empty until a line is computed.
    if (e.Existente || !e.Lineas.isEmpty())
        RecalculaTotales();
}

void FrmEntradasMercancia::SituaLineaEntrada()
{
    MshEntrada->setFocus();
    CampoTeclado = 4;
    // A stored document has no entry line: there UltimaLinea lies one past the last row, and the
    // cursor stays where it is.
    if (EntradaNueva)
        MshEntrada->setCurrentCell(UltimaLinea, ColDescripcion);
}

// Gathers the header and the rows in one value and changes nothing on the screen. The channel is
// reduced to "1" or "0", and the carriage is taken in cents.
EntradaMercancia FrmEntradasMercancia::Entrada() const
{
    EntradaMercancia e;
    e.CifProveedor = CifProveedor;
    e.NombreProveedor = CmbProveedor->currentText();
    e.CodigoAlmacen = CodigoAlmacen;
    e.NFactura = TxtDocumento->text();
    e.NPedido = TxtPedido ? TxtPedido->text() : QString();
    e.Referencia = TxtREf->text();
    e.Canal = numeroEnCeldaEntrada(TxtCanal->text()) != 0 ? QStringLiteral("1") : QStringLiteral("0");
    e.DtoGlobal = numeroEnCeldaEntrada(TxtDto->text());
    e.DtoPP = numeroEnCeldaEntrada(txtDtoPP->text());
    e.Portes = ACentimos(TxtPortes->text());
    e.EsFactura = Check1->isChecked();
    e.EsPedido = EsPedido;
    // A hidden grid with just its captions and one blank row gives no lines. Otherwise each data
    // row goes along, the entry line and the lines not accepted included, with its Aceptada flag
    // to tell them apart.
    if (MshEntrada->isVisible() || MshEntrada->rowCount() > 2)
        for (int r = 1; r < MshEntrada->rowCount(); ++r)
            e.Lineas.append(LineaDeFila(r));
    return e;
}

bool FrmEntradasMercancia::GrabaEntradaSiNueva()
{
    if (EntradaExistente) {
        CajaSistema(m_app, QMessageBox::Information, QStringLiteral("Opción no disponible"),
                    QStringLiteral("No se permite actualizar"), this);
        return false;
    }
    // Gathered before the boxes are rewritten, so it holds the header as typed. The boxes then
    // show the tidied texts even when the save is refused.
    const EntradaMercancia e = Entrada();
    // The header as it is stored: trimmed, a blank order or reference "0".
    const auto oCero = [](const QString &t) { return t.trimmed().isEmpty() ? QStringLiteral("0") : t.trimmed(); };
    TxtDocumento->setText(e.NFactura.trimmed());
    TxtCanal->setText(e.Canal);
    if (TxtPedido)
        TxtPedido->setText(oCero(TxtPedido->text()));
    TxtREf->setText(oCero(TxtREf->text()));
    try {
        // Each of the handlers below shows its message and returns false, so the callers leave a
        // new document open with its lines.
        Resultado = GrabaEntradaMercancia(m_app, e);
    } catch (const PedidoOcupado &r) {
        // Another till took the number: the next one is proposed, the lines stay.
        CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Error al grabar almacenes"),
                    QString::fromStdString(r.what()) + QStringLiteral(". Se propone el siguiente número."), this);
        if (const auto n = AtrapaPaso([&] { return DameSiguientePedido(m_app); }))
            TxtDocumento->setText(n.valor());
        return false;
    } catch (const EntradaRechazada &r) {
        // The state of the last recalculation chooses the title and, on an order, replaces the
        // text of the refusal.
        const bool ivas = Totales.ErrorIvas;
        CajaSistema(m_app, QMessageBox::Critical,
                    ivas ? QStringLiteral("Imposible grabar") : QStringLiteral("Error al grabar almacenes"),
                    EsPedido && ivas ? QStringLiteral("No se puede  pedidos de mas de 5 IVAs") : QString::fromStdString(r.what()),
                    this);
        return false;
    } catch (const std::exception &err) {
        CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Error al grabar almacenes"), TextoError(err), this);
        return false;
    }
    // Set as soon as the document is stored and before the payment, because what follows no longer
    // decides whether it was saved.
    Grabada = true;
    TxtDocumento->setText(Resultado.Numero);
    // Both conditions are needed: the invoice mark can be taken off after the payment was chosen,
    // and a delivery note is not paid here.
    if (e.EsFactura && PagoPorCaja) {
        PagoFactura p{Resultado.ClaveFactura, e.CifProveedor, Resultado.Numero, e.NombreProveedor,
                      Resultado.Totales.Total};
        // A payment that fails is told, but the result is still true: the invoice is stored, and
        // false would keep the screen open for a second save.
        if (const auto r = AtrapaPaso([&] { return PagaFacturaProveedor(m_app, p); }); !r)
            CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Error al grabar almacenes"),
                        QStringLiteral("La factura está grabada, pero el pago por caja no: ") + r.error(), this);
    }
    return true;
}

// Ends the screen for Salir as well as for a save, and reports the outcome to the caller through
// accept or reject.
void FrmEntradasMercancia::CierraEntrada()
{
    // The costs are offered after the saving of a new goods receipt only. FpGrabar_Click sets
    // EntradaGrabada once its question is answered yes, even if the save is then refused, so
    // Grabada is tested too.
    if (!EntradaExistente && EntradaGrabada && Grabada) {
        ponLabel9(QStringLiteral("Actualizando Costos medios. Espere por favor ..."));
        // The hourglass while the question comes up (the message shows the
        // arrow) and again while the costs are written.
        PonPunteroEspera();
        if (Pregunta(m_app, QStringLiteral("¿Desea actualizar costes medios ahora?") + QChar(13)
                                + QStringLiteral("la operación puede ocupar unos minutos"))) {
            // The bar runs over the recipes, one step each.
            const auto avanza = [this](int hecho, int total) {
                // The range goes one step beyond the recipes, so the last of them does not fill
                // the bar: with 10, the tenth leaves it at 10 of 11.
                PrgStock->setRange(0, total + 1);
                PrgStock->setValue(hecho);
                PrgStock->show();
                // Painted at once: no events are let in while the costs are written.
                PrgStock->repaint();
            };
            PonPunteroEspera();
            const auto r = AtrapaPaso([&] { return ActualizaCostesMedios(m_app, avanza); });
            PrgStock->hide();
            PonPunteroNormal();
            // A failure here only gives a notice. The receipt is already stored, and the screen
            // closes as it does after a successful update.
            if (!r)
                Aviso(m_app, QStringLiteral("No se han podido actualizar los costes medios: ") + r.error());
            else if (!r.valor().EnCiclo.isEmpty())
                Aviso(m_app, QStringLiteral("Escandallos que se contienen a sí mismos, sin coste nuevo: ")
                                 + r.valor().EnCiclo.join(QStringLiteral(", ")));
        }
        PonPunteroNormal();
        Label9->clear();
    }
    // Grabada alone decides, so leaving after a refused save, or after just looking at a stored
    // document, counts as a rejection.
    if (Grabada)
        accept();
    else
        reject();
}

} // namespace tpv
