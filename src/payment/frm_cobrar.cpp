/*
 * Runs the screen on which an open sale is paid, and works the total out again when the customer
 * or the discount changes. The constructor builds the widgets and fills the grids; the first
 * activation calls PreparaPantallaCobro, which copies the sale's lines, customer and amount.
 * calculaImporteVenta starts from those copied lines and hands the new total to m_sesion, so
 * repeated changes do not pile up. The chosen method and the totals go into shared App state.
 * Leaving through cmdSalir_Click puts the copy back by way of RestauraCobro.
 */
#include "payment/frm_cobrar.h"

#include "payment/frm_cobrar_comun.h"

#include "core/correo_disponible.h"
#include "core/documento_servido.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "payment/frm_cambio_impresion.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "customers/frm_clientes2.h"
#include "fiscal/reglas_ticketbai.h"
#include "payment/avisos_zapper.h"
#include "core/estado_mesas.h"
#include "payment/consultas_cobro.h"
#include "rights/clave_operacion.h"
#include "platform/vb_format.h"
#include "printing/consultas_documento_impreso.h"
#include "printing/visor_cliente.h"
#include "ui/frm_cambia_cantidad.h"
#include "pricing/ofertas_venta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/estado_cajon.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_cobro.h"
#include "state/estado_facturacion_certificada.h"
#include "state/estado_recever.h"
#include "core/venta_abierta.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/ventana_dialogo.h"

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

namespace tpv {

namespace {

const QColor kAzul(0, 0, 255);
const QColor kGrisClaro(224, 224, 224);

// Builds a one-column list out of a three-column grid: column 1 carries the visible text, while
// columns 0 and 2 are hidden and carry the row's code and an extra value. Cells cannot be edited
// or selected, so the row in force is shown by the colours that pintaFilas sets.
QTableWidget *rejillaFrmCobrar(QWidget *padre, const QString &nombre, const QRect &r)
{
    auto *t = new QTableWidget(padre);
    t->setObjectName(nombre);
    t->setGeometry(r);
    t->setColumnCount(3);
    t->verticalHeader()->hide();
    t->horizontalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    t->setFocusPolicy(Qt::StrongFocus);
    t->setFont(ui::dialogFont(14, true));
    t->setColumnHidden(0, true);
    t->setColumnHidden(2, true);
    t->horizontalHeader()->setStretchLastSection(false);
    return t;
}

// The row must exist already, so callers set the row count first. The table owns the items and
// deletes the one it replaces, which makes filling a row again harmless.
void fila(QTableWidget *t, int n, const QString &codigo, const QString &texto, const QString &extra)
{
    t->setItem(n, 0, new QTableWidgetItem(codigo));
    t->setItem(n, 1, new QTableWidgetItem(texto));
    t->setItem(n, 2, new QTableWidgetItem(extra));
    t->setRowHeight(n, ui::twips(700));
}

} // namespace

// construye() has to come first: cargaFormasCobroPantalla() fills and connects the grids that it
// creates. No sale is read here; that waits for the first activation.
FrmCobrar::FrmCobrar(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmCobrar"), QStringLiteral("Cobrar"));
    construye();
    cargaFormasCobroPantalla();
}

FrmCobrar::~FrmCobrar() = default;

// The keys of the left column: customers, split, covers, hotel and the rest.
void FrmCobrar::creaTeclasLaterales()
{
    QWidget *f = FrameCentrado;
    // boton refers to the class member itself, so the loop below stores each new key straight into
    // its member. A null accion means that the key is connected separately, as CmdModifica is.
    struct Lateral {
        ui::TouchButton *&boton;
        const char *nombre;
        const char *texto;
        void (FrmCobrar::*accion)();
    };
    // The order of this table is the order on the screen. CmdSinDescuento, with n = 5, ends the
    // first row at x = 510, and CmdHotel, with n = 6, starts the second at x = 10, y = 600; an
    // entry put in between would move all that follow it.
    const Lateral laterales[] = {
        {CmdClientes, "CmdClientes", "Clientes", &FrmCobrar::CmdClientes_Click},
        {CmdDivide, "CmdDivide", "Div Factura", &FrmCobrar::CmdDivide_Click},
        {CmdCobro2, "CmdCobro2", "2 Cobros", &FrmCobrar::CmdCobro2_Click},
        {CmdPax, "CmdPax", "", &FrmCobrar::CmdPax_Click},
        {CmdModifica, "CmdModifica", "Modifica", nullptr},
        {CmdSinDescuento, "CmdSinDescuento", "0 %", &FrmCobrar::CmdSinDescuento_Click},
        {CmdHotel, "CmdHotel", "Hotel", &FrmCobrar::CmdHotel_Click},
        {FpTarjetaRegalo, "FpTarjetaRegalo", "Vale Devol...", &FrmCobrar::FpTarjetaRegalo_Click},
        {fpBtn1, "fpBtn1", "Tarjeta prepago", &FrmCobrar::fpBtn1_Click},
        {CmdPuntos, "CmdPuntos", "Puntos", &FrmCobrar::CmdPuntos_Click},
    };
    int n = 0;
    for (const Lateral &l : laterales) {
        // Six keys on the first row, the rest on the second.
        const QRect sitio = n < 6 ? QRect(10 + n * 100, 535, 95, 55) : QRect(10 + (n - 6) * 100, 600, 95, 55);
        l.boton = ui::TeclaEn(f, QString::fromLatin1(l.nombre), QString::fromUtf8(l.texto), sitio);
        if (l.accion)
            connect(l.boton, &QAbstractButton::clicked, this, l.accion);
        ++n;
    }
    // The keys' pictures, from the picture store, as the two-method screen's.
    namespace D = ui::FrmDibujosMesas;
    CmdClientes->setPicture(D::NuevosimagenBotones48(4));
    CmdPax->setPicture(D::ImageList48(27));
    CmdModifica->setPicture(D::NuevosimagenBotones48(3));
    CmdPuntos->setPicture(D::Menosusado(13));
    // The flag is up while the picker is open, so the activation that follows its closing skips
    // the preparation block. It comes down again afterwards, when Inicializar still prevents a
    // second preparation. The picker's answer is not needed here because a choice is already in
    // the shared state.
    connect(CmdModifica, &QAbstractButton::clicked, this, [this] {
        m_botonPulsado = true;
        EligeModificadorImpresion(m_app, m_sesion.TotalCentimos(), this);
        m_botonPulsado = false;
        EnfocaTarjeta();
    });
    CmdHotel->setVisible(m_app.state<AjustesConexion>().ConHotel);
    CmdPuntos->hide();
    // This is the starting visibility; CompruebaAbonoAlbaran hides the key later for the sales it
    // turns into type "A".
    FpTarjetaRegalo->setVisible(m_app.state<ParametrosPantallaVentas>().EsTienda
                                || m_app.state<ParametrosDocumentos>().AnulacionOpciones);
}

void FrmCobrar::construye()
{
    resize(1010, 760);
    // The content keeps a fixed size of 1010 x 760 whatever the window measures; resizeEvent
    // centres it, so the positions below are relative to this frame.
    FrameCentrado = ui::MarcoCentrado(*this, QSize(1010, 760));
    QWidget *f = FrameCentrado;

    // Amounts.
    Label2 = ui::EtiquetaEn(f, QStringLiteral("Label2"), QString(), {10, 10, 300, 28}, 14);
    Label2->setText(QStringLiteral("TOTAL A PAGAR"));
    // The total is a flat key and not a label because it can be touched: Label1_Click is connected
    // to it at the end of this method.
    Label1 = ui::TeclaEn(f, QStringLiteral("Label1"), QStringLiteral("0,00"), {10, 40, 260, 60});
    Label1->setFlat(true);
    Label1->setForeColor(QColor(Qt::white));
    Label1->setFont(ui::dialogFont(28, true));
    Label4 = ui::EtiquetaEn(f, QStringLiteral("Label4"), QString(), {10, 105, 300, 28}, 14);
    Label4->setText(QStringLiteral("TOTAL ENTREGADO"));
    lblTotalCobrado = ui::EtiquetaEn(f, QStringLiteral("lblTotalCobrado"), QString(), {10, 135, 260, 50}, 26);
    Label5 = ui::EtiquetaEn(f, QStringLiteral("Label5"), QString(), {10, 190, 300, 28}, 14);
    Label5->setText(QStringLiteral("DEVOLUCIÓN"));
    Label3 = ui::EtiquetaEn(f, QStringLiteral("Label3"), QString(), {10, 220, 260, 50}, 26);
    const QString moneda = m_app.state<ParametrosMoneda>().SimboloMoneda;
    Label7 = ui::EtiquetaEn(f, QStringLiteral("Label7"), QString(), {275, 50, 35, 40}, 20);
    Label8 = ui::EtiquetaEn(f, QStringLiteral("Label8"), QString(), {275, 140, 35, 40}, 20);
    Label9 = ui::EtiquetaEn(f, QStringLiteral("Label9"), QString(), {275, 225, 35, 40}, 20);
    for (QLabel *l : {Label7, Label8, Label9})
        l->setText(moneda);
    Label6 = ui::EtiquetaEn(f, QStringLiteral("Label6"), QString(), {10, 275, 300, 28}, 12);
    Label10 = ui::EtiquetaEn(f, QStringLiteral("Label10"), QString(), {10, 305, 300, 45}, 11, false);
    LblClientes = ui::EtiquetaEn(f, QStringLiteral("LblClientes"), QString(), {10, 350, 300, 102}, 10, false);
    LblClientes->setWordWrap(true);
    lblPuntos = ui::EtiquetaEn(f, QStringLiteral("lblPuntos"), QString(), {10, 452, 150, 18}, 10, false);
    Label11 = ui::EtiquetaEn(f, QStringLiteral("Label11"), QString(), {160, 452, 150, 18}, 10);

    // Coins and notes.
    Frame1 = ui::Nombrado<QFrame>(f, QStringLiteral("Frame1"));
    Frame1->setGeometry(320, 10, 330, 450);
    // Notes fill two columns: i = 3 goes to x = 165, y = 65. Each handler captures its own copy of
    // i, which is the index that PulsaBillete receives.
    for (int i = 0; i < SesionCobro::kBilletes; ++i) {
        fpBilletes[size_t(i)] = ui::TeclaEn(Frame1, QStringLiteral("fpBilletes%1").arg(i), QString(),
                                            {5 + (i % 2) * 160, 5 + (i / 2) * 60, 155, 55});
        connect(fpBilletes[size_t(i)], &QAbstractButton::clicked, this, [this, i] { PulsaBillete(i); });
    }
    // Coins fill four columns below the notes: i = 5 goes to x = 85, y = 310.
    for (int i = 0; i < SesionCobro::kMonedas; ++i) {
        fpMonedas[size_t(i)] = ui::TeclaEn(Frame1, QStringLiteral("fpMonedas%1").arg(i), QString(),
                                           {5 + (i % 4) * 80, 250 + (i / 4) * 60, 75, 55});
        connect(fpMonedas[size_t(i)], &QAbstractButton::clicked, this, [this, i] { PulsaMoneda(i); });
    }
    fpBtn2 = ui::TeclaEn(Frame1, QStringLiteral("fpBtn2"), QStringLiteral("Limpiar"), {5, 375, 315, 55});
    fpBtn2->setToolTip(QStringLiteral("Borrar monedas contadas"));
    connect(fpBtn2, &QAbstractButton::clicked, this, &FrmCobrar::Limpiar);

    // Grids.
    FormasCobro = rejillaFrmCobrar(f, QStringLiteral("FormasCobro"), {660, 10, 340, 330});
    // The text column is held to 320 pixels so that it stays inside the 340 pixels of the grid at
    // any twip scale.
    FormasCobro->setColumnWidth(1, ui::twips(3730) > 320 ? 320 : ui::twips(3730));
    connect(FormasCobro, &QTableWidget::cellClicked, this, [this](int r, int) {
        SeleccionaFila(r);
        // A step of the method that reset the screen leaves the focus for
        // the next card.
        if (!m_botonPulsado && m_app.state<AjustesCaja>().TarjetaPuntos)
            EnfocaTarjeta();
    });
    cmdArriba = ui::TeclaEn(f, QStringLiteral("cmdArriba"), QStringLiteral("▲"), {660, 10, 40, 40});
    cmdabajo = ui::TeclaEn(f, QStringLiteral("cmdabajo"), QStringLiteral("▼"), {660, 300, 40, 40});
    cmdArriba->hide();
    cmdabajo->hide();
    connect(cmdArriba, &QAbstractButton::clicked, this, [this] { mueveFormaCobro(-1); });
    connect(cmdabajo, &QAbstractButton::clicked, this, [this] { mueveFormaCobro(1); });
    Tipo = rejillaFrmCobrar(f, QStringLiteral("Tipo"), {660, 350, 340, 200});
    Tipo->setColumnWidth(1, ui::twips(3360) > 320 ? 320 : ui::twips(3360));
    // Touching the row that is already current raises no currentCellChanged, so the click has to
    // apply the type as well. Row 0 is the heading and carries no code, hence the limits 1 to 3.
    connect(Tipo, &QTableWidget::cellClicked, this, [this](int r, int) {
        m_botonPulsado = true;
        if (r >= 1 && r <= 3)
            aplicaTipo(Tipo->item(r, 0)->text());
        if (EstaCargado)
            EnfocaTarjeta();
    });

    // Keys.
    CmdCobrar = ui::TeclaEn(f, QStringLiteral("CmdCobrar"), QStringLiteral("Cobrar"), {760, 600, 240, 90});
    CmdCobrar->setFont(ui::dialogFont(20, true));
    connect(CmdCobrar, &QAbstractButton::clicked, this, &FrmCobrar::CmdCobrar_Click);
    cmdSalir = ui::TeclaEn(f, QStringLiteral("cmdSalir"), QStringLiteral("Salir"), {610, 600, 140, 90});
    CmdCobrar->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    cmdSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    connect(cmdSalir, &QAbstractButton::clicked, this, &FrmCobrar::cmdSalir_Click);
    Option1 = ui::TeclaEn(f, QStringLiteral("Option1"), QStringLiteral("Sin Valorar"), {10, 470, 145, 55});
    Option1->setProperty("Tag", QStringLiteral("0"));
    connect(Option1, &QAbstractButton::clicked, this, &FrmCobrar::Option1_Click);
    CmdImprimir = ui::TeclaEn(f, QStringLiteral("CmdImprimir"), QStringLiteral("Imprimir - SI"), {165, 470, 145, 55});
    connect(CmdImprimir, &QAbstractButton::clicked, this, &FrmCobrar::CmdImprimir_Click);
    CmdPuerto = ui::TeclaEn(f, QStringLiteral("CmdPuerto"), QStringLiteral("Ticket"), {320, 470, 160, 55});
    connect(CmdPuerto, &QAbstractButton::clicked, this, &FrmCobrar::CmdPuerto_Click);
    cmdImpresora = ui::TeclaEn(f, QStringLiteral("cmdImpresora"), QStringLiteral("Factura"), {490, 470, 160, 55});
    connect(cmdImpresora, &QAbstractButton::clicked, this, &FrmCobrar::cmdImpresora_Click);
    marcaTeclasImpresora(false);
    SonicClickUltra2 =
        ui::TeclaEn(f, QStringLiteral("SonicClickUltra2"), QStringLiteral("Recever"), {835, 700, 165, 55});
    connect(SonicClickUltra2, &QAbstractButton::clicked, this, &FrmCobrar::SonicClickUltra2_Click);
    // The card box and its balance fill the row under the document grid;
    // the receipt and order keys stand on the bottom row, clear of them.
    BtnPedidos = ui::TeclaEn(f, QStringLiteral("BtnPedidos"), QStringLiteral("Pedido"), {660, 700, 165, 55});
    BtnPedidos->hide();
    connect(BtnPedidos, &QAbstractButton::clicked, this, &FrmCobrar::BtnPedidos_Click);
    SonicClickUltra1 =
        ui::TeclaEn(f, QStringLiteral("SonicClickUltra1"), QStringLiteral("Propina"), {460, 600, 140, 90});
    SonicClickUltra1->hide();
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, &FrmCobrar::SonicClickUltra1_Click);
    CmdPreVisualizar =
        ui::TeclaEn(f, QStringLiteral("CmdPreVisualizar"), QStringLiteral("Visualizar"), {10, 700, 145, 55});
    connect(CmdPreVisualizar, &QAbstractButton::clicked, this, &FrmCobrar::CmdPreVisualizar_Click);
    BtnEmail = ui::TeclaEn(f, QStringLiteral("BtnEmail"), QStringLiteral("Email"), {165, 700, 145, 55});
    connect(BtnEmail, &QAbstractButton::clicked, this, &FrmCobrar::BtnEmail_Click);
    // Wherever the till can mail: its own SMTP, the outbox or a PDF printer for mail.
    BtnEmail->setVisible(EnvioDocumentosEmailDisponible(m_app));
    Check1 = new QCheckBox(QStringLiteral("Mostrar desglose ") + m_app.state<ParametrosDocumentos>().TextoNombImpuesto, f);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(320, 700, 330, 55);
    Check1->setFont(ui::dialogFont(12, true));
    connect(Check1, &QAbstractButton::clicked, this, &FrmCobrar::EnfocaTarjeta);

    creaTeclasLaterales();
    connect(Label1, &QAbstractButton::clicked, this, &FrmCobrar::Label1_Click);

    creaCajaTarjeta();
    // Both grids would handle the keys pressed on them by themselves; the filter lets eventFilter
    // see Enter and the side arrows first.
    FormasCobro->installEventFilter(this);
    Tipo->installEventFilter(this);
}

// Fills both grids and gives the session its methods. The method in row i + 1 is the session's
// method i, a shift that AplicaFormaCobroFila undoes.
void FrmCobrar::cargaFormasCobroPantalla()
{
    const QList<FormaCobroPantalla> formas =
        SesionCobro::FormasListadas(m_app.state<CatalogoCobros>().ListaFormasPago);
    FormasCobro->setRowCount(int(formas.size()) + 1);
    // Counts the whole catalogue less one entry, not the rows listed in the grid: 11 entries give
    // 10 and bring up the scroll keys, while 10 entries give 9 and do not.
    const bool muchas = m_app.state<CatalogoCobros>().ListaFormasPago.size() - 1 > 9;
    if (muchas) {
        // The scroll keys stand beside the grid's top and bottom rows.
        FormasCobro->setGeometry(FormasCobro->geometry().adjusted(45, 0, 0, 0));
        cmdArriba->show();
        cmdabajo->show();
    }
    fila(FormasCobro, 0, QString(), QStringLiteral("Formas de Cobro"), QString());
    for (int i = 0; i < formas.size(); ++i)
        fila(FormasCobro, i + 1, formas.at(i).Codigo, formas.at(i).Descripcion, formas.at(i).TipoImpresion);
    // The amount is not known yet, so the session starts at 0 with its methods;
    // PreparaPantallaCobro prepares it again with the same methods and the sale's total.
    m_sesion.Prepara(0, formas);

    Tipo->setRowCount(4);
    // The hidden codes T, F and A are what aplicaTipo receives; the visible names come from the
    // settings and may be changed without touching the logic.
    fila(Tipo, 0, QString(), QStringLiteral("   Impreso"), QString());
    fila(Tipo, 1, QStringLiteral("T"), m_app.state<ParametrosDocumentos>().TextoDocT, QString());
    fila(Tipo, 2, QStringLiteral("F"), m_app.state<ParametrosDocumentos>().TextoDocF, QString());
    fila(Tipo, 3, QStringLiteral("A"), m_app.state<ParametrosDocumentos>().TextoDocA, QString());

    // Moving in the method grid only paints the row; moving in the type
    // grid chooses the type.
    connect(FormasCobro, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        // Columns 0 and 2 are hidden, so the current cell is brought back to column 1. That raises
        // this signal once more with c = 1, and the nested call goes straight on to paint, which
        // ends the recursion.
        if (c != 1 && r >= 0)
            FormasCobro->setCurrentCell(r, 1);
        pintaFilas(FormasCobro, r);
    });
    connect(Tipo, &QTableWidget::currentCellChanged, this, [this](int r, int) {
        // EstaCargado is false while the screen is being prepared, so a type set from code in that
        // time does not move the focus.
        if (r >= 1 && r <= 3)
            aplicaTipo(Tipo->item(r, 0)->text());
        if (EstaCargado)
            EnfocaTarjeta();
    });
}

// Handles the keyboard on the two grids: Enter in the method grid applies the row and Right goes
// on to the type grid, where Enter or Left comes back. Returning true keeps the key from the grid;
// other keys go on to it.
bool FrmCobrar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (objeto == FormasCobro) {
        bool hecha = false;
        if (intro) {
            // Moving through the methods with the arrows only paints rows, so it is here that the
            // keyboard really chooses one.
            SeleccionaFila(FormasCobro->currentRow());
            hecha = true;
        } else if (tecla == Qt::Key_Right) {
            Tipo->setFocus();
            hecha = true;
        }
        // With points cards the next card is read after any key; the grid
        // still takes the key (an arrow moves its row).
        if (m_app.state<AjustesCaja>().TarjetaPuntos)
            EnfocaTarjeta();
        if (hecha)
            return true;
    } else if (objeto == Tipo) {
        if (intro || tecla == Qt::Key_Left) {
            FormasCobro->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Scrolls the list and moves the chosen method by the same step, which is -1 or 1 from the two
// keys. Unlike moving with the arrow keys, this applies the new method at once.
void FrmCobrar::mueveFormaCobro(int paso)
{
    m_botonPulsado = true;
    FormasCobro->verticalScrollBar()->setValue(FormasCobro->verticalScrollBar()->value() + paso);
    const int fila = FormasCobro->currentRow() + paso;
    // Stops at the ends: from row 1 a step up would give 0, the heading, and from the last method
    // a step down would pass the list's size. The scroll bar has been moved by then, within its
    // own range.
    if (fila < 1 || fila > m_sesion.Formas().size())
        return;
    pintaFilas(FormasCobro, fila);
    // Must come before AplicaFormaCobroFila, which takes the method from the grid's current row.
    FormasCobro->setCurrentCell(fila, 1);
    AplicaFormaCobroFila();
    if (m_app.state<AjustesCaja>().TarjetaPuntos)
        EnfocaTarjeta();
}

void FrmCobrar::AplicaFormaCobroFila()
{
    const int fila = FormasCobro->currentRow();
    if (fila < 1 || fila > m_sesion.Formas().size())
        return;
    // Grid rows count from 1 and the session's methods from 0; row 3 is method 2. The check above
    // keeps the heading and a grid without a current row (-1) out.
    m_sesion.EligeForma(fila - 1);
    ponFormaEnVigor();
}

// Publishes the session's chosen method in the shared payment state and on the screen. It serves
// both a choice in the grid and the end of the preparation, so a method is in force even if the
// operator touches none.
void FrmCobrar::ponFormaEnVigor()
{
    const FormaCobroPantalla forma = m_sesion.Forma();
    auto &cobro = m_app.state<EstadoCobro>();
    cobro.CobroDesdePantalla = true;
    m_descripcionFormaCobro = forma.Descripcion;
    Label6->setText(QStringLiteral("Forma de Pago: ") + forma.Descripcion);
    cobro.FormaPagoActual = forma.Codigo;
    // Set anew for each method, so going from a method with type "N" to another one takes the
    // delivery-note closing back.
    cobro.CierraComoAlbaran = forma.TipoImpresion == u"N";
}

// Starts at row 1 so that the heading keeps its own colours. A selected row of 0 or -1 matches
// nothing and leaves all the methods grey.
void FrmCobrar::pintaFilas(QTableWidget *t, int seleccionada)
{
    for (int r = 1; r < t->rowCount(); ++r) {
        QTableWidgetItem *item = t->item(r, 1);
        if (!item)
            continue;
        const bool sel = r == seleccionada;
        item->setBackground(sel ? kAzul : kGrisClaro);
        item->setForeground(sel ? QColor(Qt::white) : QColor(Qt::black));
    }
}

// Showing, activation and the end of a modal child all lead to Form_Activate, and one opening may
// raise several of them. Form_Activate therefore has to bear repeated calls, which Inicializar and
// m_botonPulsado see to.
void FrmCobrar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void FrmCobrar::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // ActivationChange comes on losing the activation too; isActiveWindow() lets through the gain
    // alone.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible())
        Form_Activate();
}

// A modal child screen closing unblocks the screen even where no window
// manager hands the activation back.
bool FrmCobrar::event(QEvent *event)
{
    const bool hecho = QDialog::event(event);
    if (event->type() == QEvent::WindowUnblocked && isVisible())
        Form_Activate();
    return hecho;
}

// Prepares the sale once per opening and refreshes a few keys on later calls. Inicializar tells
// whether this opening has been prepared, while m_botonPulsado skips the whole block after a key
// has been used. What stands below that block runs on each activation.
void FrmCobrar::Form_Activate()
{
    if (m_app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
        CmdImprimir->setEnabled(false);
    // Once a key has been used, a child screen closing redoes nothing of
    // the preparation.
    if (!m_botonPulsado) {
        // A partial payment has no exit key, and reject() looks at this same key, so Escape does
        // not close the screen then either.
        CmdCobrar->show();
        cmdSalir->setVisible(!PAgoParcial);
        // PreparaPantallaCobro raises the flag and cmdSalir_Click lowers it, so the same screen
        // object prepares itself again when it is next shown after leaving.
        if (!Inicializar) {
            m_app.state<EstadoVenta>().PonAplicaRecargoEquivalencia(false);
            IntentaPaso(m_app, QStringLiteral("PreparaPantallaCobro "), [&] { PreparaPantallaCobro(); });
            MarcaTipoYFormaCobro();
            // QR payments already received for the assigned document settle
            // the sale on the QR two-method screen.
            ImportePagadoZapper = TicketAsignado.isEmpty() ? 0 : DameImportePagadoZapper(m_app, TicketAsignado);
            // A QR payment starts the timer in any case, a prepaid amount only outside a partial
            // payment. The timer fires from the event loop, so the rest of this activation is
            // finished before its handler runs.
            if (ImportePagadoZapper > 0 || (ImportePrepagado > 0 && !PAgoParcial))
                Timer2->start();
            // Comes after the preparation because it looks at the recalculated total. A failure
            // here is passed over on purpose of keeping the screen usable: the document type stays
            // as it was.
            try {
                CompruebaAbonoAlbaran();
            } catch (const std::exception &) {
            }
        }
        CmdDivide->setVisible(!PAgoParcial);
        EnfocaTarjeta();
    }
    LblTarjetaSaldo->clear();
    // A shop closes an ordered delivery note while the type can still change.
    if (m_app.state<ParametrosPantallaVentas>().EsTienda) {
        // isVisibleTo(this) asks whether the type grid has been hidden itself, and gives the right
        // answer even while the dialog is not on the screen.
        BtnPedidos->setVisible(Tipo->isVisibleTo(this));
        CmdModifica->hide();
    } else {
        BtnPedidos->hide();
    }
}

// The frame is not in a layout, so it has to be centred by hand on each change of size.
void FrmCobrar::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
}

void FrmCobrar::ConfiguraMonedasBilletes()
{
    namespace D = ui::FrmDibujosMesas;
    // Any currency type other than "SOL", in whatever case, gets the euro pieces. The same flag
    // goes to the session and to the pictures, so the two change together.
    const bool sol = m_app.state<ParametrosMoneda>().TipoMoneda.compare(u"SOL", Qt::CaseInsensitive) == 0;
    m_sesion.ConfiguraMonedasBilletes(sol);
    // Each piece's picture on its key: the euro's from the largest note and
    // coin down; the sol's five notes and seven coins, the 0,02 coin and the
    // last two note keys without one.
    for (int i = 0; i < SesionCobro::kBilletes; ++i)
        if (!sol)
            fpBilletes[size_t(i)]->setPicture(D::mone(15 - i));
        else if (i < 5)
            fpBilletes[size_t(i)]->setPicture(D::bille_peru(i + 1));
    // Euro coins count down from picture 8 and notes from 15 in the same store. For the sol a key
    // without a picture is given an empty one, which removes what it showed before.
    for (int i = 0; i < SesionCobro::kMonedas; ++i)
        if (!sol)
            fpMonedas[size_t(i)]->setPicture(D::mone(8 - i));
        else
            fpMonedas[size_t(i)]->setPicture(i < 7 ? D::Mone_peru(i + 1) : QPixmap());
}

// Sets the screen up for the current sale. The order matters: first the sale is copied as it came,
// then the state of the last payment is cleared, then the customer or the table gives the
// discount, and after that the total is worked out and the first method put in force.
void FrmCobrar::PreparaPantallaCobro()
{
    auto &cobro = m_app.state<EstadoCobro>();
    auto &venta = m_app.state<EstadoVenta>();
    auto &doc = m_app.state<DatosDocumento>();

    // Raised before anything else, so that an activation arriving during the preparation, for
    // instance after a notice, does not start it a second time.
    Inicializar = true;
    EstaCargado = false;
    m_botonPulsado = false;
    m_tipoFijo = false;
    m_resultado.reset();
    Frame1->setVisible(!m_app.state<EstadoCajon>().ConCajonAuto);
    // A shop has no covers. The sale's own keys are shown on every till,
    // a hairdresser's too; a shop's activation hides the print modifier
    // again and the split key follows the partial payment.
    CmdPax->setVisible(!m_app.state<ParametrosPantallaVentas>().EsTienda);
    CmdModifica->show();
    CmdClientes->show();
    CmdDivide->show();
    CmdSinDescuento->show();
    // The ticket/invoice printer choice only exists with a second invoice printer.
    const bool conFacturaAux = m_app.state<AjustesImpresoras>().HayImpresoraFacturaAux;
    CmdPuerto->setVisible(conFacturaAux);
    cmdImpresora->setVisible(conFacturaAux);
    CmdPuntos->setCaption(m_app.state<AjustesImpresion>().ImprimeEntradas ? QStringLiteral("Valida Entradas")
                                                                           : QStringLiteral("Puntos"));
    CmdPuntos->setVisible(m_app.state<AjustesCaja>().TarjetaPuntos || m_app.state<AjustesImpresion>().ImprimeEntradas);
    cobro.DocumentoSinValorar = false;
    // The amount as it was before offers, vouchers and discounts; RestauraCobro writes it back
    // when the operator leaves without charging.
    m_importeInicial = cobro.TotalACobrar;
    m_propinaElegida = 0;
    // The starting point of each recalculation and what RestauraCobro puts back. It has to be
    // taken before the vouchers and offers below change the lines.
    m_lineasAlAbrir = venta.LineasTicket;
    m_documentoBuscado.clear();
    m_vales.clear();
    m_saldos.clear();
    m_lineasVale.clear();
    m_bonos.clear();
    m_lineasAntesBono.reset();
    m_lineasBono.clear();
    m_lineasLeidasBono.clear();
    // The customer and card code the sale came with, kept because the code below and the customer
    // key both replace them in the sale.
    m_clienteAlAbrir = venta.ClienteActual;
    m_tarjetaAlAbrir = venta.CodInternoCliente;
    m_clienteConTarjeta = false;
    m_clienteConOferta = false;
    m_clienteEnMesa = false;
    m_entradasValidadas.clear();
    NumeroEntradas = 0;
    Label11->clear();
    LblTarjetaSaldo->clear();
    fpBtn1->setProperty("Tag", QString());
    m_app.state<EstadoClienteVenta>().ApuntaPuntos = false;
    CmdImprimir->setCaption(m_app.state<AjustesImpresion>().ImprimeTicket ? QStringLiteral("Imprimir - SI") : QStringLiteral("Imprimir - NO"));

    // The payment block starts empty.
    cobro.CobroDesdePantalla = false;
    cobro.CierraComoAlbaran = false;
    cobro.FormaPagoActual.clear();
    cobro.FormaPago1Venta.clear();
    cobro.FormaPago2Venta.clear();
    cobro.ImporteEntregado = 0;
    cobro.ImportePago1 = 0;
    cobro.ImportePago2 = 0;
    cobro.ImporteDevolucion = 0;
    // The text "0" stands for no modifier; it wipes a choice that EligeModificadorImpresion may
    // have left from another sale.
    cobro.ModificadorImpresionVenta = QStringLiteral("0");
    cobro.CantidadModificadorVenta = QStringLiteral("0");
    cobro.HayPropina = false;
    cobro.ImportePropina = 0;
    cobro.DevolucionEfectivo = 0;
    // One means an undivided bill; the parts and the split key's caption are put back along with
    // it.
    cobro.DivisorCuenta = 1;
    m_partes.clear();
    CmdDivide->setCaption(QStringLiteral("Div Factura"));
    Label6->setText(QStringLiteral("Contado"));

    // "Limpiar" takes its picture, then the coin and note keys are set up.
    fpBtn2->setPicture(ui::FrmDibujosMesas::ImageList128(32));
    ConfiguraMonedasBilletes();
    // A first total, still without offers or discount. calculaImporteVenta replaces it further
    // down through CambiaTotal, while the methods loaded by the constructor are kept.
    m_sesion.Prepara(cobro.TotalACobrar, m_sesion.Formas());

    // The type of a printed ticket or invoice can no longer change.
    if (!Impreso)
        Tipo->show();
    else if (!TipoImpresionEsAlbaran)
        Tipo->hide();

    // Customer panel, or the table's discount; then the offers and the
    // discount make the amount to pay.
    LblClientes->clear();
    // The customer is read afresh, and the data go to two places: EstadoClienteVenta holds what
    // the panel shows, and the sale holds what the calculation needs. A customer without a Dni
    // gets "0", the same mark that quitaCliente leaves.
    if (!sinCliente(venta.ClienteActual)) {
        const ClienteCobro c = BuscaClienteCobro(m_app, venta.ClienteActual);
        auto &cliente = m_app.state<EstadoClienteVenta>();
        cliente.CodigoClienteVenta = c.Dni.isEmpty() ? QStringLiteral("0") : c.Dni;
        cliente.NombreClienteVenta = c.Nombre;
        cliente.DescuentoCliente = c.Descuento;
        cliente.PuntosCliente = c.Puntos;
        cliente.SaldoCliente = c.SaldoActual;
        // Has to precede muestraCliente, which takes the customer and the discount from the sale.
        venta.PonCliente(ClienteVenta{venta.ClienteActual, c.Codigo, c.Descuento, c.RecargoEquivalencia});
        muestraCliente();
        if (m_app.state<ParametrosPantallaVentas>().UsarOfertas) {
            m_clienteConOferta = TieneListaOfertas(m_app, venta.ClienteActual);
            // The customer's card vouchers take their lines at once, as the
            // customer key and the card box do; a failure leaves the lines
            // and the rest of the set-up as they were.
            IntentaPaso(m_app, QStringLiteral("error pasabonocliente "), [&] { AplicaBonosCliente(); });
        }
    } else {
        venta.PonCliente(ClienteVenta{});
        // No customer's name or points from an earlier sale stay behind.
        m_app.state<EstadoClienteVenta>() = EstadoClienteVenta{};
        // The table's discount stands in for a customer's and reaches calculaImporteVenta the same
        // way, as the discount already in force.
        venta.PonDescuentoActual(DescuentoMesa(m_app, venta.MesaActual));
    }
    calculaImporteVenta(true);
    doc.EntregadoDocumento = 0;
    doc.CambioDocumento = 0;

    // The first method is in force.
    ponFormaEnVigor();

    CmdPax->setCaption(venta.ComensalesActual);
    const double comensales = NumeroDeTexto(venta.ComensalesActual);
    // The amount per head makes sense from two covers up: 30,00 for 4 shows 7,50. With 0 or 1 the
    // label is cleared, which also keeps the division away from zero.
    if (comensales > 1)
        Label10->setText(conSaltos(QStringLiteral("Importe unitario ") + CRFrmCobrar
                                   + FormateaCentimos(ACentimos(DeCentimos(m_sesion.TotalCentimos()) / comensales)) + u' '
                                   + m_app.state<ParametrosMoneda>().SimboloMoneda));
    else
        Label10->clear();
    muestraImportes();
    // From here on the handlers of the type grid may move the focus.
    EstaCargado = true;
    EnfocaTarjeta();
}

// Rebuilds the sale from its opening lines and works out the total: lines, vouchers, offers,
// discount, surcharge and then totals. Starting over each time keeps an offer or voucher from
// being applied twice. alAbrir changes nothing in the amounts, only how the text is placed on the
// customer display.
void FrmCobrar::calculaImporteVenta(bool alAbrir)
{
    auto &cobro = m_app.state<EstadoCobro>();
    auto &venta = m_app.state<EstadoVenta>();
    // Saved because the discount is set to 0 while the offers are applied. Below, the larger of
    // this and the offers' global discount wins and the two are not added: 5 and 10 give 10, 15
    // and 10 give 15.
    const double previo = venta.DescuentoActual;
    // An empty copy means there is nothing to start from, and the sale's present lines are left as
    // they are.
    if (!m_lineasAlAbrir.isEmpty())
        venta.SustituyeLineas(m_lineasAlAbrir);
    // The replacement above has dropped the voucher lines, so they are added again on each pass,
    // before the offers look at the sale.
    venta.AnadeAlFinal(m_lineasVale);
    venta.PonDescuentoActual(0);
    // The offers pass ends by writing the display itself, right-aligned: a
    // customer's always, the one for every customer when an offer is in force.
    bool ofertasAlVisor = false;
    if (m_app.state<ParametrosPantallaVentas>().UsarOfertas) {
        AplicaOfertasCobro(m_app);
        ofertasAlVisor = !sinCliente(venta.ClienteActual) || !DameCodigosOfertasVigentes(m_app).isEmpty();
    }
    // The global discount of the offers just loaded, when larger.
    const double descuento = std::max(previo, DameDescuentoGlobal(m_app));
    // The amount to pay and the discount's amount come from the one totals
    // calculation, as the stored document will.
    venta.PonDescuentoActual(descuento);
    // Settles the surcharge flag for the present customer before the totals are calculated;
    // callers may have set it to false on their way here.
    AplicaRecargoCliente();
    CalculaTotalesVenta(m_app, ComoTaIva, PAgoParcial);
    // The session must have the new total before muestraImportes and the display text below, which
    // takes its figure from TotalCentimos().
    m_sesion.CambiaTotal(cobro.TotalACobrar);
    m_sesion.Limpia();
    CmdSinDescuento->setCaption(fmt::formatNumber(descuento, QString()) + QStringLiteral(" %"));
    lblPuntos->setText(QStringLiteral("Puntos : ") + QString::number(cobro.PuntosVenta));
    muestraImportes();
    if (m_app.state<AjustesDispositivos>().VisorActivo) {
        // At the opening the text starts the display, padded to 40, unless
        // the offers pass wrote it last; after a change it is right-aligned,
        // the amount ending the second row.
        const QString texto = QStringLiteral("Total ") + FormateaCentimos(m_sesion.TotalCentimos());
        // The display is written as 40 characters in one go. A text such as "Total 12,50" has 11,
        // so 29 blanks follow it at the opening and stand before it after a change.
        QString visor = alAbrir && !ofertasAlVisor ? texto.leftJustified(40, u' ') : AlineaDerecha(texto, 40);
        EscribeVisor(m_app, visor);
    }
}

// Decides the surcharge from the customer's stored record and not from the flag in the sale, which
// Form_Activate and the customer key set to false beforehand. If the record cannot be read, the
// failure goes to the day log and the sale goes on without surcharge.
void FrmCobrar::AplicaRecargoCliente()
{
    auto &venta = m_app.state<EstadoVenta>();
    bool recargo = false;
    if (!sinCliente(venta.ClienteActual)) {
        try {
            recargo = BuscaClienteCobro(m_app, venta.ClienteActual).RecargoEquivalencia;
        } catch (const std::exception &e) {
            EscribeLog(m_app, QStringLiteral("AplicaRecargoCliente ") + TextoErrorRegistro(e));
        }
    } else {
        LblClientes->clear();
    }
    venta.PonAplicaRecargoEquivalencia(recargo);
    // The colour of the customer panel tells the operator about it: red text with the surcharge,
    // white without.
    QPalette p = LblClientes->palette();
    p.setColor(QPalette::WindowText, recargo ? QColor(255, 0, 0) : QColor(255, 255, 255));
    LblClientes->setPalette(p);
}

// Writes the panel from the shared state as it stands, so whoever calls it must have set the
// sale's customer and EstadoClienteVenta first.
void FrmCobrar::muestraCliente()
{
    const auto &venta = m_app.state<EstadoVenta>();
    const auto &cliente = m_app.state<EstadoClienteVenta>();
    const bool puntos = m_app.state<AjustesCaja>().TarjetaPuntos;
    LblClientes->setText(conSaltos(SesionCobro::TextoPanelCliente(venta.ClienteActual, m_app.state<ParametrosMoneda>().TextoNif,
                                                                  cliente.CodigoClienteVenta, cliente.NombreClienteVenta,
                                                                  venta.DescuentoActual, puntos, cliente.PuntosCliente)));
    // Follows the till's points-card setting; the customer's own data play no part in it.
    m_clienteConTarjeta = puntos;
}

// Takes the customer off the sale in memory and off the panel. A customer already stored with the
// table stays there until grabaClienteEnMesa is called, and the total stays as it was until
// calculaImporteVenta runs.
void FrmCobrar::quitaCliente()
{
    auto &venta = m_app.state<EstadoVenta>();
    auto &cliente = m_app.state<EstadoClienteVenta>();
    venta.PonCliente(ClienteVenta{});
    cliente.CodigoClienteVenta = QStringLiteral("0");
    cliente.NombreClienteVenta.clear();
    LblClientes->clear();
    m_clienteConTarjeta = false;
}

// Changes or removes the sale's customer. With an offer already applied it allows nothing but
// leaving the screen; otherwise the picker's outcome decides between showing the new customer,
// removing the old one and refusing, and each of these ends in a new calculation.
void FrmCobrar::CmdClientes_Click()
{
    m_botonPulsado = true;
    auto &venta = m_app.state<EstadoVenta>();
    auto &cliente = m_app.state<EstadoClienteVenta>();
    venta.PonAplicaRecargoEquivalencia(false);
    if (m_clienteConOferta) {
        // The customer's offers have taken the lines: a change starts over.
        Aviso(m_app, QStringLiteral("No se puede cambiar otra vez de cliente") + CRFrmCobrar
                         + QStringLiteral("el cliente ya tiene asociada una oferta") + CRFrmCobrar
                         + QStringLiteral("para realizar el cambio, salga de cobrar y vuelva entrar"));
        if (Pregunta(m_app, QStringLiteral("¿Desea borrar la asignación  del cliente?"))) {
            m_clienteConOferta = false;
            cmdSalir_Click();
            // Leaving puts back the customer the sale came with: the answer
            // takes her off, the open table too.
            quitaCliente();
            fpBtn1->setProperty("Tag", QString());
            // Needed only if this screen has stored a customer with the table. The sale has none
            // by now, so grabaClienteEnMesa writes "0" and a discount of 0 over it.
            if (m_clienteEnMesa)
                grabaClienteEnMesa();
        }
        return;
    }
    bool rechazado = false;
    try {
        // Drops the discount in force before the pick; otherwise calculaImporteVenta would take it
        // up again and it could win over the new customer's.
        venta.PonDescuentoActual(0);
        const bool elegido = FrmClientes2::pide(m_app, this).Elegido;
        // Under certified invoicing a customer whose tax number fails the check is taken off
        // again. That happens before anything is written to the table, and rechazado then skips
        // the partial-payment copy and the focus change.
        if (elegido && m_app.state<EstadoFacturacionCertificada>().FacturacionCertificada
            && !CompruebaNifCliente(m_app, cliente.CodigoClienteVenta, venta.ClienteActual)) {
            AvisoImportante(m_app, TextoNifNoValido());
            quitaCliente();
            rechazado = true;
        } else if (!elegido) {
            // Closing the picker without a choice is not taken as a removal by itself; on "no" the
            // customer stays and the table is not written.
            if (Pregunta(m_app, QStringLiteral("¿Desea borrar la asignación  del cliente?"))) {
                quitaCliente();
                grabaClienteEnMesa();
            }
        } else {
            muestraCliente();
            // The customer's offers and vouchers both go with the offers
            // switch: with offers off no voucher takes a line either.
            if (m_app.state<ParametrosPantallaVentas>().UsarOfertas) {
                m_clienteConOferta = TieneListaOfertas(m_app, venta.ClienteActual);
                AplicaBonosCliente();
            }
            if (BuscaClienteCobro(m_app, venta.ClienteActual).RecargoEquivalencia)
                AvisoTemporal(m_app, QStringLiteral("Este cliente tiene recargo de equivalencia."));
            // The customer's own discount, before any global one.
            grabaClienteEnMesa();
        }
        calculaImporteVenta();
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("Error al buscar el cliente ") + TextoError(e));
        // The failure may have come after the customer or the discount had changed, so the total
        // is worked out again to agree with the sale as it is now.
        calculaImporteVenta();
    }
    // A partial payment's lines follow what the customer did to the sale.
    if (PAgoParcial && !rechazado)
        CopiaLineasCobroParcial(m_app);
    // Ready for a card, unless the customer was refused.
    if (!rechazado)
        EnfocaTarjeta();
}

// Stores the sale's customer and discount with the table, or "0" and 0 when there is none. Success
// raises m_clienteEnMesa, after which RestauraCobro leaves the customer in place instead of going
// back to the opening one. A refusal or an error shows a notice and leaves the flag as it was.
void FrmCobrar::grabaClienteEnMesa()
{
    const auto &venta = m_app.state<EstadoVenta>();
    const QString cliente = sinCliente(venta.ClienteActual) ? QStringLiteral("0") : venta.ClienteActual;
    try {
        if (PonClienteMesa(m_app, cliente, cliente == u"0" ? 0 : venta.DescuentoActual, venta.MesaActual))
            m_clienteEnMesa = true;
        else
            Aviso(m_app, QString::fromUtf16(kMesaCobradaEnOtroTerminal));
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("No se ha podido asignar el cliente a la mesa: ") + TextoError(e));
    }
}

// Changes the number of covers and the amount per head; the total itself does not depend on it and
// is not recalculated.
void FrmCobrar::CmdPax_Click()
{
    auto &venta = m_app.state<EstadoVenta>();
    m_botonPulsado = true;
    const ResultadoCambiaCantidad tecleado = FrmCambiaCantidad::pide(
        m_app, this, QStringLiteral("Cambio de comensales"), venta.ComensalesActual, QStringLiteral("NONEGATIVOSNOCANCELAR"));
    // Text that is not a number counts as 0 covers.
    const double comensales = fmt::parseNumber(tecleado.Valor).value_or(0);
    // Fractions are cut off: 2.5 is stored as "2", and a total of 30,00 then shows 15,00 per head.
    // As the amount is shown for values above 1 alone, the rounded-down divisor is at least 1.
    venta.PonComensalesActual(comensales <= 0 ? QStringLiteral("0") : QString::number(std::floor(comensales)));
    if (comensales > 1)
        Label10->setText(conSaltos(QStringLiteral("Importe unitario ") + CRFrmCobrar
                                   + FormateaCentimos(ACentimos(DeCentimos(m_sesion.TotalCentimos()) / std::floor(comensales)))
                                   + u' ' + m_app.state<ParametrosMoneda>().SimboloMoneda));
    else
        Label10->clear();
    CmdPax->setCaption(venta.ComensalesActual);
    EnfocaTarjeta();
}

// Forces type "A" on a sale that has both lines found by HayLineasTipoD and a negative total;
// either one alone changes nothing. Hiding the type grid keeps the operator from choosing another
// type, and in a shop it also makes Form_Activate hide the order key.
void FrmCobrar::CompruebaAbonoAlbaran()
{
    if (!HayLineasTipoD(m_app.state<EstadoVenta>().LineasTicket) || m_sesion.TotalCentimos() >= 0)
        return;
    FpTarjetaRegalo->hide();
    aplicaTipo(QStringLiteral("A"));
    Tipo->hide();
}

// Puts the sale back as PreparaPantallaCobro found it, except that the discount goes to 0. A
// customer already stored with the table is kept, so that the sale and the table agree.
void FrmCobrar::RestauraCobro()
{
    auto &venta = m_app.state<EstadoVenta>();
    // Nothing to put back when the screen was never prepared.
    if (!m_lineasAlAbrir.isEmpty()) {
        venta.SustituyeLineas(m_lineasAlAbrir);
        if (m_clienteEnMesa)
            venta.PonDescuentoActual(0);
        else
            venta.PonCliente(m_clienteAlAbrir, m_tarjetaAlAbrir, 0);
    } else {
        venta.PonDescuentoActual(0);
    }
    // The offers and discounts worked out on this screen have changed this amount, so the one
    // saved at the opening is written back.
    m_app.state<EstadoCobro>().TotalACobrar = m_importeInicial;
    m_app.state<EstadoClienteVenta>().ApuntaPuntos = false;
    m_resultado.reset();
}

// Leaves without charging and undoes what the screen did to the sale. RestauraCobro comes after
// the vouchers and tickets have been taken off, so that the copied lines are the ones that remain.
void FrmCobrar::cmdSalir_Click()
{
    auto &venta = m_app.state<EstadoVenta>();
    venta.PonAplicaRecargoEquivalencia(false);
    if (m_app.state<AjustesDispositivos>().VisorActivo) {
        // Forty blanks cover the whole customer display and wipe the total from it.
        QString blancos(40, u' ');
        EscribeVisor(m_app, blancos);
    }
    quitaVales();
    quitaEntradas();
    Label11->clear();
    RestauraCobro();
    m_app.state<EstadoRecever>().ClienteRecever.clear();
    // Lets the next activation prepare the screen anew; m_botonPulsado has to go down too, because
    // Form_Activate looks at it first.
    Inicializar = false;
    Option1->setProperty("Tag", QStringLiteral("0"));
    m_botonPulsado = false;
    // The base class is named on purpose: this class's own reject() calls cmdSalir_Click, so a
    // plain call would go round in circles.
    QDialog::reject();
}

// Asks for a discount and applies it to the whole sale. The operator's right is checked first, so
// a refused key leaves both the discount and the total untouched.
void FrmCobrar::CmdSinDescuento_Click()
{
    m_botonPulsado = true;
    auto &venta = m_app.state<EstadoVenta>();
    auto &cobro = m_app.state<EstadoCobro>();
    const QString operador = venta.CodigoOperadorActual;
    if (DebePedirClave(m_app, operador, QStringLiteral("DESCUENTO"))
        && !PideClaveOperacion(m_app, operador, QStringLiteral("DESCUENTO"), QStringLiteral("Permisos DTO linea"))) {
        EnfocaTarjeta();
        return;
    }
    const ResultadoCambiaCantidad tecleado =
        FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Descuento a aplicar"),
                                fmt::formatNumber(venta.DescuentoActual, QString()), QStringLiteral("NONEGATIVOS"));
    if (tecleado.Cancelado)
        return;
    // An empty entry counts as 1 per cent, while text that is not a number gives no value and ends
    // in the notice below. Both 0 and 100 are accepted.
    const std::optional<double> valor =
        tecleado.Valor.trimmed().isEmpty() ? std::optional<double>(1) : fmt::parseNumber(tecleado.Valor);
    if (!valor || *valor < 0 || *valor > 100) {
        Aviso(m_app, QStringLiteral("El descuento debe ser un número entre 0 y 100"));
        return;
    }
    // Goes in before the calculation, which treats it as the discount in force. A global discount
    // from the offers may still win: typing 5 with an offer of 10 ends at 10, which is why the
    // lines below read DescuentoActual and not the typed value.
    venta.PonDescuentoActual(*valor);
    if (*valor == 0) {
        cobro.DescuentoDocumento = 0;
        cobro.ImporteDescuentoDocumento = 0;
    }
    calculaImporteVenta();
    CmdSinDescuento->setCaption(fmt::formatNumber(venta.DescuentoActual, QString()) + u'%');
    // Has to follow calculaImporteVenta, because ImporteDescontado is a result of that
    // calculation.
    if (*valor != 0) {
        cobro.DescuentoDocumento = venta.DescuentoActual;
        cobro.ImporteDescuentoDocumento = cobro.ImporteDescontado;
    }
    EnfocaTarjeta();
}

// With the exit key hidden, as in a partial payment, this does nothing and the dialog stays open.
// Otherwise cmdSalir_Click restores the sale and closes.
void FrmCobrar::reject()
{
    // Escape and the window's close leave as the exit key does.
    if (cmdSalir->isVisible())
        cmdSalir_Click();
}
} // namespace tpv
