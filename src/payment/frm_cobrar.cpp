#include "payment/frm_cobrar.h"

#include "payment/pago_tarjeta.h"

#include "core/documento_servido.h"
#include "core/pdf_email.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/direccion_correo.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "payment/frm_cambio_impresion.h"
#include "core/registro_diario.h"
#include "payment/cobro_cajon.h"
#include "customers/base_hotel.h"
#include "customers/frm_clientes2.h"
#include "customers/frm_nuevo_cliente.h"
#include "customers/frm_hotel.h"
#include "customers/frm_hotel2.h"
#include "fiscal/reglas_ticketbai.h"
#include "payment/avisos_zapper.h"
#include "payment/consultas_cobro.h"
#include "payment/vales_devolucion.h"
#include "payment/entradas_cobro.h"
#include "customers/saldo_tarjeta.h"
#include "customers/bonos.h"
#include "rights/clave_operacion.h"
#include "core/modifica_linea_mesa.h"
#include "core/lineas_mesa.h"
#include "payment/frm_dos_cobros.h"
#include "platform/vb_format.h"
#include "printing/frm_imprimir.h"
#include "printing/spool_impresora.h"
#include "printing/visor_cliente.h"
#include "ui/frm_cambia_cantidad.h"
#include "state/catalogo_cobros.h"
#include "state/estado_mesa_abierta.h"
#include "pricing/ofertas_venta.h"
#include "state/totales_venta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_cobro.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/estado_cajon.h"
#include "state/estado_cliente_venta.h"
#include "state/email_documento.h"
#include "state/estado_cobro.h"
#include "state/estado_facturacion_certificada.h"
#include "state/estado_recever.h"
#include "state/estado_tarjeta.h"
#include "state/estado_venta.h"
#include "ui/colocados.h"
#include "ui/temporizador.h"
#include "ui/touch_button.h"
#include "ui/geometry.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QCheckBox>
#include <QFrame>
#include <algorithm>
#include <cmath>
#include <QHeaderView>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTableWidget>

namespace tpv {

namespace {

const QChar CRFrmCobrar(13);

const QColor kAzul(0, 0, 255);
const QColor kRojoFrmCobrar(255, 0, 0);
const QColor kGrisClaro(224, 224, 224);
const QColor kGrisOscuroFrmCobrar(28, 28, 28);

bool sinCliente(const QString &cliente) { return cliente.isEmpty() || cliente == u"0"; }

// The screen's texts break their lines with CR; a label breaks on LF.
QString conSaltos(QString texto) { return texto.replace(QChar(13), QChar(10)); }

void colorTexto(QLabel *l, const QColor &c)
{
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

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

void fila(QTableWidget *t, int n, const QString &codigo, const QString &texto, const QString &extra)
{
    t->setItem(n, 0, new QTableWidgetItem(codigo));
    t->setItem(n, 1, new QTableWidgetItem(texto));
    t->setItem(n, 2, new QTableWidgetItem(extra));
    t->setRowHeight(n, ui::twips(700));
}

} // namespace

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
    struct Lateral {
        ui::TouchButton *&boton;
        const char *nombre;
        const char *texto;
        void (FrmCobrar::*accion)();
    };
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
    connect(CmdModifica, &QAbstractButton::clicked, this, [this] {
        m_botonPulsado = true;
        EligeModificadorImpresion(m_app, m_sesion.TotalCentimos(), this);
    });
    CmdHotel->setVisible(m_app.state<AjustesConexion>().ConHotel);
    CmdPuntos->hide();
    FpTarjetaRegalo->setVisible(m_app.state<ParametrosPantallaVentas>().EsTienda
                                || m_app.state<ParametrosDocumentos>().AnulacionOpciones);
}

// The card box.
void FrmCobrar::creaCajaTarjeta()
{
    QWidget *f = FrameCentrado;
    // The sales screen's card reader writes into it while this
    // screen is in front; a read is taken 250 ms after its last character,
    // or at once on its line end.
    txtTarjeta = ui::Nombrado<QLineEdit>(f, QStringLiteral("txtTarjeta"));
    txtTarjeta->setGeometry(660, 554, 200, 40);
    txtTarjeta->setFont(ui::dialogFont(12, true));
    txtTarjeta->setMaxLength(100);
    txtTarjeta->setProperty("cajaTarjeta", true);
    LblTarjetaSaldo = ui::EtiquetaEn(f, QStringLiteral("LblTarjetaSaldo"), QString(), {865, 556, 135, 36}, 10);
    Timer1 = ui::Temporizador(this, QStringLiteral("Timer1"), &FrmCobrar::LeeTarjeta);
    Timer1->setSingleShot(true);
    Timer1->setInterval(250);
    Timer2 = ui::Temporizador(this, QStringLiteral("Timer2"), &FrmCobrar::Timer2_Timer);
    Timer2->setSingleShot(true);
    Timer2->setInterval(200);
    connect(txtTarjeta, &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (!texto.isEmpty())
            Timer1->start();
    });
    connect(txtTarjeta, &QLineEdit::returnPressed, this, [this] {
        if (!txtTarjeta->text().isEmpty())
            LeeTarjeta();
    });
}

void FrmCobrar::construye()
{
    resize(1010, 760);
    FrameCentrado = ui::MarcoCentrado(*this, QSize(1010, 760));
    QWidget *f = FrameCentrado;

    // Amounts.
    Label2 = ui::EtiquetaEn(f, QStringLiteral("Label2"), QString(), {10, 10, 300, 28}, 14);
    Label2->setText(QStringLiteral("TOTAL A PAGAR"));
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
    for (int i = 0; i < SesionCobro::kBilletes; ++i) {
        fpBilletes[size_t(i)] = ui::TeclaEn(Frame1, QStringLiteral("fpBilletes%1").arg(i), QString(),
                                            {5 + (i % 2) * 160, 5 + (i / 2) * 60, 155, 55});
        connect(fpBilletes[size_t(i)], &QAbstractButton::clicked, this, [this, i] { PulsaBillete(i); });
    }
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
    FormasCobro->setColumnWidth(1, ui::twips(3730) > 320 ? 320 : ui::twips(3730));
    connect(FormasCobro, &QTableWidget::cellClicked, this, [this](int r, int) { SeleccionaFila(r); });
    cmdArriba = ui::TeclaEn(f, QStringLiteral("cmdArriba"), QStringLiteral("▲"), {660, 10, 40, 40});
    cmdabajo = ui::TeclaEn(f, QStringLiteral("cmdabajo"), QStringLiteral("▼"), {660, 300, 40, 40});
    cmdArriba->hide();
    cmdabajo->hide();
    connect(cmdArriba, &QAbstractButton::clicked, this, [this] {
        m_botonPulsado = true;
        FormasCobro->verticalScrollBar()->setValue(FormasCobro->verticalScrollBar()->value() - 1);
    });
    connect(cmdabajo, &QAbstractButton::clicked, this, [this] {
        m_botonPulsado = true;
        FormasCobro->verticalScrollBar()->setValue(FormasCobro->verticalScrollBar()->value() + 1);
    });
    Tipo = rejillaFrmCobrar(f, QStringLiteral("Tipo"), {660, 350, 340, 200});
    Tipo->setColumnWidth(1, ui::twips(3360) > 320 ? 320 : ui::twips(3360));
    connect(Tipo, &QTableWidget::cellClicked, this, [this](int r, int) {
        m_botonPulsado = true;
        if (r >= 1 && r <= 3)
            aplicaTipo(Tipo->item(r, 0)->text());
    });

    // Keys.
    CmdCobrar = ui::TeclaEn(f, QStringLiteral("CmdCobrar"), QStringLiteral("Cobrar"), {760, 600, 240, 90});
    CmdCobrar->setFont(ui::dialogFont(20, true));
    connect(CmdCobrar, &QAbstractButton::clicked, this, &FrmCobrar::CmdCobrar_Click);
    cmdSalir = ui::TeclaEn(f, QStringLiteral("cmdSalir"), QStringLiteral("Salir"), {610, 600, 140, 90});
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
        ui::TeclaEn(f, QStringLiteral("SonicClickUltra2"), QStringLiteral("Recever"), {865, 553, 135, 42});
    connect(SonicClickUltra2, &QAbstractButton::clicked, this, &FrmCobrar::SonicClickUltra2_Click);
    SonicClickUltra1 =
        ui::TeclaEn(f, QStringLiteral("SonicClickUltra1"), QStringLiteral("Propina"), {460, 600, 140, 90});
    SonicClickUltra1->hide();
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, &FrmCobrar::SonicClickUltra1_Click);
    CmdPreVisualizar =
        ui::TeclaEn(f, QStringLiteral("CmdPreVisualizar"), QStringLiteral("Visualizar"), {10, 700, 145, 55});
    connect(CmdPreVisualizar, &QAbstractButton::clicked, this, &FrmCobrar::CmdPreVisualizar_Click);
    BtnEmail = ui::TeclaEn(f, QStringLiteral("BtnEmail"), QStringLiteral("Email"), {165, 700, 145, 55});
    connect(BtnEmail, &QAbstractButton::clicked, this, &FrmCobrar::BtnEmail_Click);
    BtnEmail->setVisible(!m_app.state<AjustesImpresoras>().ImpresoraFacturaPdf.trimmed().isEmpty());
    Check1 = new QCheckBox(QStringLiteral("Mostrar desglose ") + m_app.state<ParametrosDocumentos>().TextoNombImpuesto, f);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(320, 700, 330, 55);
    Check1->setFont(ui::dialogFont(12, true));
    connect(Check1, &QAbstractButton::clicked, this, &FrmCobrar::EnfocaTarjeta);

    creaTeclasLaterales();
    connect(Label1, &QAbstractButton::clicked, this, &FrmCobrar::Label1_Click);

    creaCajaTarjeta();
    FormasCobro->installEventFilter(this);
    Tipo->installEventFilter(this);
}

void FrmCobrar::cargaFormasCobroPantalla()
{
    const QList<FormaCobroPantalla> formas =
        SesionCobro::FormasListadas(m_app.state<CatalogoCobros>().ListaFormasPago);
    FormasCobro->setRowCount(int(formas.size()) + 1);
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
    m_sesion.Prepara(0, formas);

    Tipo->setRowCount(4);
    fila(Tipo, 0, QString(), QStringLiteral("   Impreso"), QString());
    fila(Tipo, 1, QStringLiteral("T"), m_app.state<ParametrosDocumentos>().TextoDocT, QString());
    fila(Tipo, 2, QStringLiteral("F"), m_app.state<ParametrosDocumentos>().TextoDocF, QString());
    fila(Tipo, 3, QStringLiteral("A"), m_app.state<ParametrosDocumentos>().TextoDocA, QString());

    // Moving in the method grid only paints the row; moving in the type
    // grid chooses the type.
    connect(FormasCobro, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        if (c != 1 && r >= 0)
            FormasCobro->setCurrentCell(r, 1);
        pintaFilas(FormasCobro, r);
    });
    connect(Tipo, &QTableWidget::currentCellChanged, this, [this](int r, int) {
        if (r >= 1 && r <= 3)
            aplicaTipo(Tipo->item(r, 0)->text());
    });
}

bool FrmCobrar::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objeto, evento);
    const int tecla = static_cast<QKeyEvent *>(evento)->key();
    const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (objeto == FormasCobro) {
        if (intro) {
            SeleccionaFila(FormasCobro->currentRow());
            return true;
        }
        if (tecla == Qt::Key_Right) {
            Tipo->setFocus();
            return true;
        }
    } else if (objeto == Tipo) {
        if (intro || tecla == Qt::Key_Left) {
            FormasCobro->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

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

void FrmCobrar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
        CmdImprimir->setEnabled(false);
    if (m_botonPulsado)
        return;
    CmdCobrar->show();
    cmdSalir->setVisible(!PAgoParcial);
    if (!Inicializar) {
        m_app.state<EstadoVenta>().AplicaRecargoEquivalencia = false;
        IntentaPaso(m_app, QStringLiteral("PreparaPantallaCobro "), [&] { PreparaPantallaCobro(); });
        MarcaTipoYFormaCobro();
        // QR payments already received for the assigned document settle
        // the sale on the QR two-method screen.
        ImportePagadoZapper = TicketAsignado.isEmpty() ? 0 : DameImportePagadoZapper(m_app, TicketAsignado);
        if (ImportePagadoZapper > 0 || (ImportePrepagado > 0 && !PAgoParcial))
            Timer2->start();
        try {
            CompruebaAbonoAlbaran();
        } catch (const std::exception &) {
        }
    }
    CmdDivide->setVisible(!PAgoParcial);
}

void FrmCobrar::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
}

void FrmCobrar::PreparaPantallaCobro()
{
    auto &cobro = m_app.state<EstadoCobro>();
    auto &venta = m_app.state<EstadoVenta>();
    auto &doc = m_app.state<DatosDocumento>();

    Inicializar = true;
    EstaCargado = false;
    m_botonPulsado = false;
    m_tipoFijo = false;
    m_resultado.reset();
    Frame1->setVisible(!m_app.state<EstadoCajon>().ConCajonAuto);
    if (m_app.state<ParametrosPantallaVentas>().EsTienda) {
        CmdModifica->hide();
        CmdDivide->hide();
        CmdPax->hide();
    }
    if (m_app.state<ParametrosPantallaVentas>().EsPeluqueria)
        CmdModifica->hide();
    CmdPuntos->setCaption(m_app.state<AjustesImpresion>().ImprimeEntradas ? QStringLiteral("Valida Entradas")
                                                                           : QStringLiteral("Puntos"));
    CmdPuntos->setVisible(m_app.state<AjustesCaja>().TarjetaPuntos || m_app.state<AjustesImpresion>().ImprimeEntradas);
    cobro.DocumentoSinValorar = false;
    m_importeInicial = cobro.TotalACobrar;
    m_propinaElegida = 0;
    m_lineasAlAbrir = venta.LineasTicket;
    m_documentoBuscado.clear();
    m_vales.clear();
    m_saldos.clear();
    m_lineasVale.clear();
    m_bonos.clear();
    m_lineasAntesBono.clear();
    m_lineasBono.clear();
    m_clienteAlAbrir = venta.ClienteActual;
    m_tarjetaAlAbrir = venta.CodInternoCliente;
    m_clienteConTarjeta = false;
    m_clienteConOferta = false;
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
    cobro.ModificadorImpresionVenta = QStringLiteral("0");
    cobro.CantidadModificadorVenta = QStringLiteral("0");
    cobro.HayPropina = false;
    cobro.ImportePropina = 0;
    cobro.DevolucionEfectivo = 0;
    cobro.DivisorCuenta = 1;
    m_partes.clear();
    CmdDivide->setCaption(QStringLiteral("Div Factura"));
    Label6->setText(QStringLiteral("Contado"));

    m_sesion.ConfiguraMonedasBilletes(m_app.state<ParametrosMoneda>().TipoMoneda.compare(u"SOL", Qt::CaseInsensitive) == 0);
    m_sesion.Prepara(cobro.TotalACobrar, m_sesion.Formas());

    // The type of a printed ticket or invoice can no longer change.
    if (!Impreso)
        Tipo->show();
    else if (!TipoImpresionEsAlbaran)
        Tipo->hide();

    // Customer panel, or the table's discount; then the offers and the
    // discount make the amount to pay.
    LblClientes->clear();
    if (!sinCliente(venta.ClienteActual)) {
        const ClienteCobro c = BuscaClienteCobro(m_app, venta.ClienteActual);
        auto &cliente = m_app.state<EstadoClienteVenta>();
        cliente.CodigoClienteVenta = c.Dni.isEmpty() ? QStringLiteral("0") : c.Dni;
        cliente.NombreClienteVenta = c.Nombre;
        cliente.DescuentoCliente = c.Descuento;
        cliente.PuntosCliente = c.Puntos;
        cliente.SaldoCliente = c.SaldoActual;
        venta.CodInternoCliente = c.Codigo.isEmpty() ? QStringLiteral("0") : c.Codigo;
        // A budget's lines carry its customer's discount already.
        venta.DescuentoActual = PresupuestoDeMesa(venta.MesaActual) != 0 ? 0 : c.Descuento;
        muestraCliente();
        if (m_app.state<ParametrosPantallaVentas>().UsarOfertas)
            m_clienteConOferta = DameOfertasCliente(m_app, venta.ClienteActual).size() > 1;
    } else {
        venta.ClienteActual.clear();
        // No customer's name or points from an earlier sale stay behind.
        m_app.state<EstadoClienteVenta>() = EstadoClienteVenta{};
        venta.DescuentoActual = DescuentoMesa(m_app, venta.MesaActual);
    }
    calculaImporteVenta();
    doc.EntregadoDocumento = 0;
    doc.CambioDocumento = 0;

    // The first method is in force.
    cobro.CobroDesdePantalla = true;
    const FormaCobroPantalla forma = m_sesion.Forma();
    m_descripcionFormaCobro = forma.Descripcion;
    Label6->setText(QStringLiteral("Forma de Pago: ") + forma.Descripcion);
    cobro.FormaPagoActual = forma.Codigo;
    cobro.CierraComoAlbaran = forma.TipoImpresion == u"N";

    CmdPax->setCaption(venta.ComensalesActual);
    const double comensales = NumeroDeTexto(venta.ComensalesActual);
    if (comensales > 1)
        Label10->setText(conSaltos(QStringLiteral("Importe unitario ") + CRFrmCobrar
                                   + FormateaCentimos(ACentimos(DeCentimos(m_sesion.TotalCentimos()) / comensales)) + u' '
                                   + m_app.state<ParametrosMoneda>().SimboloMoneda));
    else
        Label10->clear();
    muestraImportes();
    EstaCargado = true;
    EnfocaTarjeta();
}

void FrmCobrar::calculaImporteVenta()
{
    auto &cobro = m_app.state<EstadoCobro>();
    auto &venta = m_app.state<EstadoVenta>();
    const double descuento = std::max(venta.DescuentoActual, DameDescuentoGlobal(m_app));
    if (!m_lineasAlAbrir.isEmpty())
        venta.LineasTicket = m_lineasAlAbrir;
    venta.LineasTicket << m_lineasVale;
    venta.DescuentoActual = 0;
    if (m_app.state<ParametrosPantallaVentas>().UsarOfertas)
        AplicaOfertasVenta(m_app);
    // The amount to pay and the discount's amount come from the one totals
    // calculation, as the stored document will.
    venta.DescuentoActual = descuento;
    AplicaRecargoCliente();
    CalculaTotalesVenta(m_app, ComoTaIva);
    m_sesion.CambiaTotal(cobro.TotalACobrar);
    m_sesion.Limpia();
    CmdSinDescuento->setCaption(fmt::formatNumber(descuento, QString()) + QStringLiteral(" %"));
    lblPuntos->setText(QStringLiteral("Puntos : ") + QString::number(cobro.PuntosVenta));
    muestraImportes();
    if (m_app.state<AjustesDispositivos>().VisorActivo) {
        QString visor = AlineaIzquierda(QStringLiteral("Total ") + FormateaCentimos(m_sesion.TotalCentimos()), 40);
        EscribeVisor(m_app, visor);
    }
}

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
    venta.AplicaRecargoEquivalencia = recargo;
    QPalette p = LblClientes->palette();
    p.setColor(QPalette::WindowText, recargo ? QColor(255, 0, 0) : QColor(255, 255, 255));
    LblClientes->setPalette(p);
}

void FrmCobrar::muestraCliente()
{
    const auto &venta = m_app.state<EstadoVenta>();
    const auto &cliente = m_app.state<EstadoClienteVenta>();
    const bool puntos = m_app.state<AjustesCaja>().TarjetaPuntos;
    LblClientes->setText(conSaltos(SesionCobro::TextoPanelCliente(venta.ClienteActual, m_app.state<ParametrosMoneda>().TextoNif,
                                                                  cliente.CodigoClienteVenta, cliente.NombreClienteVenta,
                                                                  venta.DescuentoActual, puntos, cliente.PuntosCliente)));
    m_clienteConTarjeta = puntos;
}

void FrmCobrar::quitaCliente()
{
    auto &venta = m_app.state<EstadoVenta>();
    auto &cliente = m_app.state<EstadoClienteVenta>();
    venta.ClienteActual.clear();
    venta.CodInternoCliente = QStringLiteral("0");
    venta.DescuentoActual = 0;
    cliente.CodigoClienteVenta = QStringLiteral("0");
    cliente.NombreClienteVenta.clear();
    LblClientes->clear();
    m_clienteConTarjeta = false;
}

void FrmCobrar::CmdClientes_Click()
{
    m_botonPulsado = true;
    auto &venta = m_app.state<EstadoVenta>();
    auto &cliente = m_app.state<EstadoClienteVenta>();
    venta.AplicaRecargoEquivalencia = false;
    if (m_clienteConOferta) {
        // The customer's offers have taken the lines: a change starts over.
        Aviso(m_app, QStringLiteral("No se puede cambiar otra vez de cliente") + CRFrmCobrar
                         + QStringLiteral("el cliente ya tiene asociada una oferta") + CRFrmCobrar
                         + QStringLiteral("para realizar el cambio, salga de cobrar y vuelva entrar"));
        if (Pregunta(m_app, QStringLiteral("¿Desea borrar la asignación  del cliente?"))) {
            m_clienteConOferta = false;
            cmdSalir_Click();
        }
        return;
    }
    try {
        venta.DescuentoActual = 0;
        const bool elegido = FrmClientes2::pide(m_app, this).Elegido;
        if (elegido && m_app.state<EstadoFacturacionCertificada>().FacturacionCertificada
            && !CompruebaNifCliente(m_app, cliente.CodigoClienteVenta, venta.ClienteActual)) {
            Aviso(m_app, QStringLiteral("No se puede usar este cliente el CIF/NIF no cumple los requisitos. Modifique el CIF/NIF en la ficha"));
            quitaCliente();
        } else if (!elegido) {
            if (Pregunta(m_app, QStringLiteral("¿Desea borrar la asignación  del cliente?")))
                quitaCliente();
        } else {
            muestraCliente();
            if (m_app.state<ParametrosPantallaVentas>().UsarOfertas)
                m_clienteConOferta = DameOfertasCliente(m_app, venta.ClienteActual).size() > 1;
            AplicaBonosCliente();
            if (BuscaClienteCobro(m_app, venta.ClienteActual).RecargoEquivalencia)
                AvisoTemporal(m_app, QStringLiteral("Este cliente tiene recargo de equivalencia."));
        }
        calculaImporteVenta();
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("Error al buscar el cliente ") + TextoError(e));
        calculaImporteVenta();
    }
}

void FrmCobrar::CmdCobro2_Click()
{
    auto &cobro = m_app.state<EstadoCobro>();
    Inicializar = false;
    m_botonPulsado = true;
    const bool tipoVisible = Tipo->isVisible();
    cobro.TotalACobrar = m_sesion.TotalCentimos();
    Frm2Cobros dos(m_app, this);
    dos.Impreso = Impreso || m_tipoFijo;
    // A card read there changes the customer: the amount is worked out
    // again from the sale's lines, as here.
    dos.RecalculaTotal = [this] {
        calculaImporteVenta();
        return m_sesion.TotalCentimos();
    };
    m_app.dialogs().show(dos);
    if (dos.Resultado()) {
        aceptaDosCobros(*dos.Resultado());
        return;
    }
    // Left: the payment goes on here with one method, for the customer
    // attached there.
    if (sinCliente(m_app.state<EstadoVenta>().ClienteActual))
        LblClientes->clear();
    else
        muestraCliente();
    cobro.FormaPagoActual = m_sesion.Forma().Codigo;
    cobro.FormaPago1Venta.clear();
    cobro.FormaPago2Venta.clear();
    cobro.ImportePago1 = 0;
    cobro.ImportePago2 = 0;
    cobro.DosFormasPago = false;
    m_app.state<EstadoClienteVenta>().ApuntaPuntos = false;
    // A type list hidden here stays hidden on the two-method screen.
    if (!tipoVisible)
        m_tipoFijo = true;
    muestraImportes();
}

ResultadoCobro &FrmCobrar::empiezaResultado()
{
    const auto &venta = m_app.state<EstadoVenta>();
    const auto &cobro = m_app.state<EstadoCobro>();
    ResultadoCobro &r = m_resultado.emplace();
    r.LineasAnadidas = m_lineasVale;
    r.Vales = m_vales;
    r.Bonos = m_bonos;
    r.Saldos = m_saldos;
    r.LineasCambiadas = m_lineasBono;
    r.TipoDocumento = venta.TipoDocumentoVenta;
    r.FormaPago = cobro.FormaPagoActual;
    r.Total = m_sesion.TotalCentimos();
    r.Pagos = {PagoCobro{cobro.FormaPagoActual, r.Total}};
    r.Cliente = sinCliente(venta.ClienteActual) ? QStringLiteral("0") : venta.ClienteActual;
    r.Descuento = venta.DescuentoActual;
    r.ImporteDescuento = cobro.ImporteDescontado;
    return r;
}

void FrmCobrar::aceptaDosCobros(const ResultadoDosCobros &dos)
{
    auto &cobro = m_app.state<EstadoCobro>();
    cobro.CierraComoAlbaran = false;
    cobro.CobroDesdePantalla = true;
    ResultadoCobro &r = empiezaResultado();
    r.Saldos += dos.SaldosTarjetaEmpresa;
    r.DescripcionFormaPago = cobro.DescripcionFormaPagoDocumento;
    r.Pagos = {PagoCobro{dos.Forma1, dos.Importe1}, PagoCobro{dos.Forma2, dos.Importe2}};
    r.Entregado = r.Pagos[0].Importe + r.Pagos[1].Importe;
    r.Cambio = r.Entregado - r.Total;
    Label10->clear();
    m_botonPulsado = false;
    QDialog::accept();
}

void FrmCobrar::Timer2_Timer()
{
    Timer2->stop();
    auto &cobro = m_app.state<EstadoCobro>();
    const bool qrRecibido = ImportePagadoZapper > 0;
    if (qrRecibido)
        Aviso(m_app, QStringLiteral("Se ha realizado uno o varios cobros por importe de ")
                         + FormateaCentimos(ImportePagadoZapper) + m_app.state<ParametrosMoneda>().SimboloMoneda);
    for (ui::TouchButton *b : {CmdCobro2, CmdDivide, CmdModifica, CmdSinDescuento})
        b->hide();
    Inicializar = false;
    m_botonPulsado = true;
    cobro.TotalACobrar = m_sesion.TotalCentimos();
    FRm2CobrosZapper qr(m_app, this);
    qr.Impreso = Impreso || m_tipoFijo;
    qr.PagadoZapper = ImportePagadoZapper;
    if (!qrRecibido) {
        // The reservation's prepayment pays what it can; the rest is asked for.
        qr.setObjectName(QStringLiteral("Frm2CobrosPrepago"));
        qr.FormaPagada = kFormaPagoPrepago;
        qr.PagadoZapper = std::min(ImportePrepagado, cobro.TotalACobrar);
    }
    m_app.dialogs().show(qr);
    if (!qr.Resultado()) {
        // Leaving the QR screen leaves the payment: the sale is as it was.
        quitaVales();
        quitaEntradas();
        RestauraCobro();
        m_botonPulsado = false;
        QDialog::reject();
        return;
    }
    aceptaDosCobros(*qr.Resultado());
    // The QR payments are marked as handled once the sale is stored.
    if (qrRecibido)
        m_resultado->PagosQrDe = TicketAsignado;
}

void FrmCobrar::CmdPreVisualizar_Click()
{
    MuestraImprimir(m_app, this);
    EnfocaTarjeta();
}

void FrmCobrar::BtnEmail_Click()
{
    m_botonPulsado = true;
    auto &email = m_app.state<EmailDocumento>().EmailCliente;
    if (!email.isEmpty()) {
        AvisoTemporal(m_app, QStringLiteral("Aun esta procesandose el envio un emails de ") + CRFrmCobrar + email + CRFrmCobrar
                                 + QStringLiteral("Espere por favor ..."),
                      true);
        if (!Pregunta(m_app, QStringLiteral("¿Desea cancelar el envio de emails?")))
            return;
        email.clear();
        borraTodosPdf(m_app);
    }
    try {
        email = DameEmailCliente(m_app, m_app.state<EstadoVenta>().ClienteActual);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("DameEmailCliente ") + TextoErrorRegistro(e));
        email.clear();
    }
    QStringList lista;
    bool validas = true;
    do {
        if (const auto texto = FrmNuevoCliente::pide(m_app, this, QStringLiteral("Direccion email"), email)) {
            const QString tecleada = texto->trimmed();
            if (Pregunta(m_app, QStringLiteral("¿Es correcto ") + tecleada + QStringLiteral(" ?")) && !tecleada.isEmpty()) {
                // Checked as typed, line breaks included: trimming must not hide one.
                validas = validas && ErrorDireccionCorreo(*texto).isEmpty();
                lista << tecleada;
            }
        }
    } while (Pregunta(m_app, QStringLiteral("¿Enviar email a mas direcciónes?")));
    if (!lista.isEmpty() && validas)
        email = lista.join(u'#');
    else
        AvisoTemporal(m_app, QStringLiteral("Direcciones de email no validas"));
    EnfocaTarjeta();
}

void FrmCobrar::CmdDivide_Click()
{
    auto &cobro = m_app.state<EstadoCobro>();
    m_botonPulsado = true;
    m_partes.clear();
    const ResultadoCambiaCantidad tecleado =
        FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Nº de Documentos a imprimir"), QStringLiteral("2"));
    EscribeLog(m_app, QStringLiteral("Dividir factura entre ") + tecleado.Valor);
    if (tecleado.Cancelado) {
        CmdDivide->setCaption(QStringLiteral("1"));
        return;
    }
    const double valor = tecleado.Valor.trimmed().isEmpty() ? 1 : fmt::parseNumber(tecleado.Valor).value_or(1);
    if (valor > 50) {
        Aviso(m_app, QStringLiteral("No se puede dividir un documento en mas de 50"));
        cobro.DivisorCuenta = 1;
    } else {
        cobro.DivisorCuenta = std::max(1, int(std::floor(valor)));
    }
    const int divisor = cobro.DivisorCuenta;
    CmdDivide->setCaption(QString::number(divisor));
    if (divisor == 1)
        Label10->clear();
    else
        Label10->setText(conSaltos(QStringLiteral("Importe Unitario") + CRFrmCobrar
                                   + FormateaCentimos(ACentimos(DeCentimos(m_sesion.TotalCentimos()) / divisor)) + u' '
                                   + m_app.state<ParametrosMoneda>().SimboloMoneda));
    FrmDivFac division(m_app, this);
    division.ImporteTot = m_sesion.TotalCentimos();
    division.ImporteUniFac = ACentimos(DeCentimos(m_sesion.TotalCentimos()) / divisor);
    division.TotalDoc = divisor;
    division.TicketAsignado = TicketAsignado;
    m_app.dialogs().show(division);
    if (!division.Resultado()) {
        CmdDivide->setCaption(QStringLiteral("1"));
        cobro.DivisorCuenta = 1;
        Label10->clear();
        return;
    }
    // Each part pays with its own method: the screen's amount counts as
    // handed; a tip chosen before (m_propinaElegida) goes with the parts.
    m_partes = *division.Resultado();
    Inicializar = false;
    PonImporteEntregado(m_sesion.TotalCentimos());
    CmdCobrar_Click();
    if (result() != QDialog::Accepted) {
        m_partes.clear();
        cobro.DivisorCuenta = 1;
        CmdDivide->setCaption(QStringLiteral("1"));
    }
}

void FrmCobrar::SonicClickUltra1_Click()
{
    m_botonPulsado = true;
    const Centimos cambio = m_sesion.CambioCentimos();
    if (cambio > 0) {
        const QString &forma = m_app.state<EstadoCobro>().FormaPagoActual;
        bool propina = true;
        if (forma != u"TAR" || !m_app.state<EstadoTarjeta>().ConPagoTarjetas)
            propina = Pregunta(m_app, QStringLiteral("¿ Desea poner ")
                                          + FormateaTextoDosDecimales(m_app, FormateaCentimos(cambio))
                                          + m_app.state<ParametrosMoneda>().SimboloMoneda + QStringLiteral(" como propina ?"));
        m_propinaElegida = propina ? cambio : 0;
        if (propina)
            Label3->setText(QStringLiteral("0"));
    }
}

void FrmCobrar::CmdPax_Click()
{
    auto &venta = m_app.state<EstadoVenta>();
    m_botonPulsado = true;
    const ResultadoCambiaCantidad tecleado = FrmCambiaCantidad::pide(
        m_app, this, QStringLiteral("Cambio de comensales"), venta.ComensalesActual, QStringLiteral("NONEGATIVOSNOCANCELAR"));
    const double comensales = fmt::parseNumber(tecleado.Valor).value_or(0);
    venta.ComensalesActual = comensales <= 0 ? QStringLiteral("0") : QString::number(std::floor(comensales));
    if (comensales > 1)
        Label10->setText(conSaltos(QStringLiteral("Importe unitario ") + CRFrmCobrar
                                   + FormateaCentimos(ACentimos(DeCentimos(m_sesion.TotalCentimos()) / std::floor(comensales)))
                                   + u' ' + m_app.state<ParametrosMoneda>().SimboloMoneda));
    else
        Label10->clear();
    CmdPax->setCaption(venta.ComensalesActual);
}

void FrmCobrar::CmdHotel_Click()
{
    auto &cobro = m_app.state<EstadoCobro>();
    auto &d = m_app.state<EstadoDialogos>();
    m_botonPulsado = true;
    if (!HayConexionHotel(m_app)) {
        Aviso(m_app, QStringLiteral("No hay conexión con el hotel: configure la base de datos del hotel para traspasar a una habitación"));
        return;
    }
    if (!TipoImpresionEsAlbaran) {
        Aviso(m_app, QStringLiteral("Solo se puede pasar al Hotel ") + m_app.state<ParametrosDocumentos>().TextoDocA + CRFrmCobrar
                         + QStringLiteral("Cierre el Documento y anulelo para poder pasar un Albaran al Hotel"));
        return;
    }
    d.TextoMensaje = FormateaCentimos(m_sesion.TotalCentimos());
    CargoHotel cargo;
    if (fmt::parseNumber(m_app.state<ParametrosCobro>().HotelTipo).value_or(0) == 0) {
        FrmHotel hotel(m_app, this);
        m_app.dialogs().show(hotel);
        if (!hotel.Resultado())
            return;
        cargo = *hotel.Resultado();
        // The sale's customer names the room.
        m_app.state<EstadoVenta>().ClienteActual = QStringLiteral("HH") + cargo.HabitacionHotel;
    } else {
        FrmHotel2 hotel(m_app, this);
        m_app.dialogs().show(hotel);
        if (!hotel.Resultado())
            return;
        cargo = *hotel.Resultado();
    }
    // The room owes the amount: a delivery note on credit to the hotel.
    cobro.FormaPagoActual = QStringLiteral("CRE");
    cobro.DescripcionFormaPagoDocumento = QStringLiteral("Traspaso Habitación");
    cobro.CierraComoAlbaran = true;
    cobro.HayPropina = false;
    cobro.ImportePropina = 0;
    cobro.DevolucionEfectivo = 0;
    cobro.TotalACobrar = m_sesion.TotalCentimos();
    ResultadoCobro &r = empiezaResultado();
    r.TipoDocumento = QStringLiteral("A");
    r.CierraComoAlbaran = true;
    r.DescripcionFormaPago = cobro.DescripcionFormaPagoDocumento;
    r.Hotel = cargo;
    Inicializar = false;
    Label10->clear();
    m_botonPulsado = false;
    QDialog::accept();
}

void FrmCobrar::CompruebaAbonoAlbaran()
{
    bool hayLineasD = false;
    const auto &lineas = m_app.state<EstadoVenta>().LineasTicket;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        hayLineasD = hayLineasD || lineas.at(i).TipoArticulo == u"D";
    if (!hayLineasD || m_sesion.TotalCentimos() >= 0)
        return;
    FpTarjetaRegalo->hide();
    aplicaTipo(QStringLiteral("A"));
    Tipo->hide();
}

void FrmCobrar::RestauraCobro()
{
    auto &venta = m_app.state<EstadoVenta>();
    // Nothing to put back when the screen was never prepared.
    if (!m_lineasAlAbrir.isEmpty()) {
        venta.LineasTicket = m_lineasAlAbrir;
        venta.ClienteActual = m_clienteAlAbrir;
        venta.CodInternoCliente = m_tarjetaAlAbrir;
    }
    venta.DescuentoActual = 0;
    m_app.state<EstadoCobro>().TotalACobrar = m_importeInicial;
    m_app.state<EstadoClienteVenta>().ApuntaPuntos = false;
    m_resultado.reset();
}

void FrmCobrar::MarcaTipoYFormaCobro()
{
    pintaFilas(FormasCobro, 1);
    FormasCobro->setCurrentCell(1, 1);
    const QString elegido = m_app.state<EstadoCobro>().TipoDocumentoElegido;
    pintaFilas(Tipo, 0);
    if (elegido == u"T" || elegido == u"F" || elegido == u"A")
        aplicaTipo(elegido);
    // On opening, a raw-spooler receipt printer counts as the receipt printer.
    if (elegido == u"T" && EsImpresoraTicket(m_app.state<AjustesImpresoras>().PuertoTicket))
        marcaTeclasImpresora(false);
}

void FrmCobrar::aplicaTipo(const QString &letra)
{
    const int r = letra == u"T" ? 1 : letra == u"F" ? 2 : letra == u"A" ? 3 : 0;
    pintaFilas(Tipo, r);
    if (r == 0)
        return;
    Tipo->setCurrentCell(r, 1);
    m_sesion.EligeTipo(letra);
    m_app.state<EstadoVenta>().TipoDocumentoVenta = letra;
    const auto &impresoras = m_app.state<AjustesImpresoras>();
    marcaTeclasImpresora(EsImpresoraWindows(letra == u"T"   ? impresoras.PuertoTicket
                                            : letra == u"F" ? impresoras.ImpresoraFactura
                                                            : impresoras.ImpresoraAlbaranes));
}

void FrmCobrar::marcaTeclasImpresora(bool impresoraWindows)
{
    CmdPuerto->setProperty("Tag", impresoraWindows ? QStringLiteral("0") : QStringLiteral("1"));
    cmdImpresora->setProperty("Tag", impresoraWindows ? QStringLiteral("1") : QStringLiteral("0"));
}

void FrmCobrar::SeleccionaTipoPorLetra(const QString &letra) { aplicaTipo(letra); }

void FrmCobrar::SeleccionaFila(int filaRejilla)
{
    if (filaRejilla < 1 || filaRejilla > m_sesion.Formas().size())
        return;
    m_botonPulsado = true;
    pintaFilas(FormasCobro, filaRejilla);
    FormasCobro->setCurrentCell(filaRejilla, 1);
    m_sesion.EligeForma(filaRejilla - 1);
    SeleccionaFormaCobro();
}

void FrmCobrar::SeleccionaFormaCobro()
{
    auto &cobro = m_app.state<EstadoCobro>();
    auto &venta = m_app.state<EstadoVenta>();
    const bool tipoVisible = Tipo->isVisible();
    m_sesion.Rechaza(QString());
    const FormaCobroPantalla forma = m_sesion.Forma();
    if (!(cobro.FormaPagoActual == u"CON" && forma.Descripcion == m_descripcionFormaCobro))
        m_propinaElegida = 0;
    cobro.CobroDesdePantalla = true;
    m_descripcionFormaCobro = forma.Descripcion;
    Label6->setText(QStringLiteral("Forma de Pago: ") + forma.Descripcion);
    cobro.FormaPagoActual = forma.Codigo;
    lblTotalCobrado->setEnabled(forma.Codigo != u"CRE");

    if (forma.TipoImpresion == u"N") {
        cobro.CierraComoAlbaran = true;
        SeleccionaTipoPorLetra(QStringLiteral("A"));
    } else if (forma.Codigo == u"TJE") {
        // Paying with a prepaid card needs the card read first.
        if (sinCliente(venta.ClienteActual))
            Aviso(m_app, QStringLiteral("Es necesario pasar la tarjeta antes de pulsar ") + CRFrmCobrar
                             + QStringLiteral(" TARJETA PREPAGO"));
        else
            fpBtn1_Click();
    } else {
        cobro.CierraComoAlbaran = false;
        if (forma.Codigo == u"CON" && m_app.state<ParametrosCobro>().CobrarCalculadora) {
            Label1_Click();
            Tipo->setVisible(tipoVisible);
            return;
        }
    }

    if (forma.Codigo == u"CRE" && LblClientes->text().isEmpty())
        CmdClientes_Click();

    if (!TicketAsignado.isEmpty() && SesionCobro::FormaCobroNoPermitida(TicketAsignado.left(1), forma.TipoImpresion)) {
        m_sesion.Rechaza(QStringLiteral("No permitido"));
        Aviso(m_app, QStringLiteral("Esta intentando cerrar una venta con documento asociado como ") + forma.Descripcion
                         + CRFrmCobrar + QStringLiteral("para evitar problemas solo es posible cerrar ")
                         + m_app.state<ParametrosDocumentos>().TextoDocA + QStringLiteral(" con esta forma de cobro"));
    }
    if (forma.Codigo == u"TJE") {
        m_sesion.Rechaza(QStringLiteral("NO TARJETAS PREPAGO"));
        AvisoTemporal(m_app, QStringLiteral("Para volver a pasar la tarjeta, pulse en forma de pago"));
    }
    PonImporteEntregado(m_sesion.EntregadoCentimos());
    Tipo->setVisible(tipoVisible);
}

void FrmCobrar::muestraImportes()
{
    auto &cobro = m_app.state<EstadoCobro>();
    Label1->setCaption(FormateaCentimos(m_sesion.TotalCentimos()));
    lblTotalCobrado->setText(FormateaCentimos(m_sesion.EntregadoCentimos()));
    Label5->setText(QStringLiteral("Devolver"));
    Label3->setText(SesionCobro::TextoCambio(m_sesion.CambioCentimos()));
    // A light blue: pure blue is lost on the dark screen.
    const QColor color = m_sesion.FaltaDinero() ? kRojoFrmCobrar : QColor(96, 176, 255);
    colorTexto(Label3, color);
    colorTexto(Label9, color);
    // The pay key is hidden while money is missing or the method is refused.
    CmdCobrar->setVisible(!m_sesion.FaltaDinero() && m_sesion.Rechazo().isEmpty());
    SonicClickUltra1->setVisible(m_sesion.PropinaVisible() && !m_sesion.FaltaDinero());
    fpBtn2->setVisible(m_sesion.LimpiarVisible());
    for (int i = 0; i < SesionCobro::kBilletes; ++i) {
        const TeclaDinero &t = m_sesion.Billetes()[size_t(i)];
        fpBilletes[size_t(i)]->setVisible(t.Visible);
        fpBilletes[size_t(i)]->setCaption(FormateaCentimos(t.Valor).replace(QStringLiteral(",00"), QString())
                                          + (t.Piezas ? QStringLiteral("  x") + QString::number(t.Piezas) : QString()));
    }
    for (int i = 0; i < SesionCobro::kMonedas; ++i) {
        const TeclaDinero &t = m_sesion.Monedas()[size_t(i)];
        fpMonedas[size_t(i)]->setVisible(t.Visible);
        fpMonedas[size_t(i)]->setCaption(fmt::formatNumber(DeCentimos(t.Valor), QString())
                                         + (t.Piezas ? QStringLiteral(" x") + QString::number(t.Piezas) : QString()));
    }
    cobro.TotalACobrar = m_sesion.TotalCentimos();
    cobro.ImporteEntregado = m_sesion.EntregadoCentimos();
    cobro.ImporteDevolucion = m_sesion.CambioCentimos();
}

void FrmCobrar::PulsaBillete(int indice)
{
    m_botonPulsado = true;
    m_sesion.PulsaBillete(indice);
    muestraImportes();
}

void FrmCobrar::PulsaMoneda(int indice)
{
    m_botonPulsado = true;
    m_sesion.PulsaMoneda(indice);
    muestraImportes();
}

void FrmCobrar::Limpiar()
{
    m_botonPulsado = true;
    m_sesion.Limpia();
    muestraImportes();
}

void FrmCobrar::PonImporteEntregado(Centimos entregado)
{
    m_sesion.PonImporteEntregado(entregado);
    muestraImportes();
}

void FrmCobrar::Label1_Click()
{
    m_botonPulsado = true;
    const ResultadoCambiaCantidad tecleado =
        FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Cantidad pagada"), Label1->caption());
    if (tecleado.Cancelado)
        return;
    const std::optional<double> valor = fmt::parseNumber(tecleado.Valor);
    if (!valor) {
        Aviso(m_app, QStringLiteral("Importe no válido: ") + tecleado.Valor);
        return;
    }
    PonImporteEntregado(ACentimos(*valor));
    // The cash machine gives the change: no tip is taken from it here.
    if (m_app.state<EstadoCobro>().FormaPagoActual == u"CON" && m_app.state<EstadoCajon>().ConCajonAuto)
        SonicClickUltra1->hide();
}

void FrmCobrar::Option1_Click()
{
    m_botonPulsado = true;
    auto &cobro = m_app.state<EstadoCobro>();
    const bool activo = Option1->property("Tag").toString() != u"1";
    Option1->setProperty("Tag", activo ? QStringLiteral("1") : QStringLiteral("0"));
    Option1->setForeColor(activo ? kRojoFrmCobrar : kGrisOscuroFrmCobrar);
    cobro.DocumentoSinValorar = activo;
    if (!activo)
        cobro.ImprimeSinValorar = false;
}

void FrmCobrar::CmdPuerto_Click()
{
    m_botonPulsado = true;
    m_app.state<EstadoCobro>().ImpresoraElegida = m_app.state<AjustesImpresoras>().PuertoTicket;
}

void FrmCobrar::cmdImpresora_Click()
{
    m_botonPulsado = true;
    const auto &impresoras = m_app.state<AjustesImpresoras>();
    QString elegida = impresoras.ImpresoraFactura;
    // With one printer for both, the invoice goes to the auxiliary one when there is one.
    if (impresoras.ImpresoraFactura == impresoras.PuertoTicket && impresoras.ImpresoraFacturaAux != u"SINIMPRESORA")
        elegida = impresoras.ImpresoraFacturaAux;
    m_app.state<EstadoCobro>().ImpresoraElegida = elegida;
}

void FrmCobrar::CmdImprimir_Click()
{
    m_botonPulsado = true;
    // Certified invoicing prints every document.
    if (m_app.state<EstadoFacturacionCertificada>().FacturacionCertificada) {
        m_app.state<AjustesImpresion>().ImprimeTicket = true;
        return;
    }
    m_app.state<AjustesImpresion>().ImprimeTicket = !m_app.state<AjustesImpresion>().ImprimeTicket;
    CmdImprimir->setCaption(m_app.state<AjustesImpresion>().ImprimeTicket ? QStringLiteral("Imprimir - SI") : QStringLiteral("Imprimir - NO"));
}

void FrmCobrar::SonicClickUltra2_Click()
{
    m_botonPulsado = true;
    auto &recever = m_app.state<EstadoRecever>().ClienteRecever;
    SonicClickUltra2->setForeColor(kRojoFrmCobrar);
    const ResultadoCambiaCantidad tecleado =
        FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Scanea QR Recever"),
                                recever.trimmed() == u"0" ? QString() : recever.trimmed(), QStringLiteral("NONEGATIVOS"));
    const QString qr = tecleado.Valor.trimmed();
    if (!tecleado.Aceptado) {
        SonicClickUltra2->setForeColor(kGrisOscuroFrmCobrar);
        return;
    }
    // "0" or nothing accepted takes the identifier off.
    if (qr.isEmpty() || qr == u"0") {
        recever.clear();
        SonicClickUltra2->setForeColor(kGrisOscuroFrmCobrar);
        return;
    }
    recever = qr;
    // The receipt goes out instead of the paper one; certified invoicing
    // still prints every document.
    if (!m_app.state<EstadoFacturacionCertificada>().FacturacionCertificada) {
        m_app.state<AjustesImpresion>().ImprimeTicket = false;
        CmdImprimir->setCaption(QStringLiteral("Imprimir - NO"));
    }
}

void FrmCobrar::CmdCobrar_Click()
{
    auto &cobro = m_app.state<EstadoCobro>();
    auto &venta = m_app.state<EstadoVenta>();
    const auto resetOption1 = [this] {
        Option1->setProperty("Tag", QStringLiteral("0"));
        Option1->setForeColor(kGrisOscuroFrmCobrar);
        Inicializar = false;
    };
    FpTarjetaRegalo->setVisible(m_app.state<ParametrosPantallaVentas>().EsTienda
                                || m_app.state<ParametrosDocumentos>().AnulacionOpciones);
    try {
        // An invoice names its customer.
        if (venta.TipoDocumentoVenta == u"F" && LblClientes->text().isEmpty()) {
            CmdClientes_Click();
            return;
        }
        if (!m_sesion.Rechazo().isEmpty()) {
            AvisoTemporal(m_app, QStringLiteral("Operacion no permitida") + CRFrmCobrar + m_sesion.Rechazo());
            return;
        }
        if (m_sesion.FaltaDinero())
            return;
        Inicializar = false;
        const FormaCobroPantalla forma = m_sesion.Forma();
        bool hayLineasD = false;
        for (qsizetype i = 1; i < venta.LineasTicket.size(); ++i)
            hayLineasD = hayLineasD || venta.LineasTicket.at(i).TipoArticulo == u"D";
        if (venta.TipoDocumentoVenta == u"A" && !hayLineasD && m_app.state<ParametrosDocumentos>().AlbaranPagoContado
            && forma.TipoImpresion != u"N" && forma.Codigo != u"CRE") {
            if (!Pregunta(m_app, QStringLiteral("Esta apunto de cobrar un albaran como ") + CRFrmCobrar + forma.Descripcion + CRFrmCobrar
                                     + QStringLiteral(" eso implica que ese albaran esta pagado y genera un movimiento de caja")
                                     + CRFrmCobrar + QStringLiteral(" ¿DESEA CONTINUAR?"))) {
                Aviso(m_app, QStringLiteral("Si desea cobrar el albaran, pero dejarlo pendiente, seleccione forma de pago CREDITO"));
                resetOption1();
                return;
            }
            if (sinCliente(venta.ClienteActual))
                CmdClientes_Click();
        }
        TerminaCobro();
        resetOption1();
    } catch (const std::exception &e) {
        resetOption1();
        if (m_clienteConTarjeta)
            Aviso(m_app, QStringLiteral("Error al Actualizar puntos ") + CRFrmCobrar + TextoError(e));
        else
            Aviso(m_app, QStringLiteral("Error al añadir el Bote ") + TextoError(e));
    }
    (void)cobro;
}

void FrmCobrar::TerminaCobro()
{
    auto &cobro = m_app.state<EstadoCobro>();
    auto &doc = m_app.state<DatosDocumento>();
    const FormaCobroPantalla forma = m_sesion.Forma();

    m_botonPulsado = true;
    CmdCobrar->hide();
    cmdSalir->hide();
    cobro.ImporteEntregado = m_sesion.EntregadoCentimos();
    cobro.ImporteDevolucion = m_sesion.CambioCentimos();
    cobro.TotalACobrar = m_sesion.TotalCentimos();
    cobro.HayPropina = m_propinaElegida > 0;
    cobro.ImportePropina = cobro.HayPropina ? m_propinaElegida : 0;
    cobro.DosFormasPago = false;
    cobro.DevolucionEfectivo = 0;
    cobro.DevolucionCajonTrasTarjeta = false;
    cobro.DevolucionCajonTrasGuardar = false;

    // The sale's points go to a points-card customer with the document.
    const auto &venta = m_app.state<EstadoVenta>();
    auto &cliente = m_app.state<EstadoClienteVenta>();
    cliente.ApuntaPuntos = m_clienteConTarjeta && !sinCliente(venta.ClienteActual);
    cliente.ClientePuntos = cliente.ApuntaPuntos ? venta.ClienteActual : QString();
    cliente.TarjetaPuntos = cliente.ApuntaPuntos ? venta.CodInternoCliente : QString();

    doc.EntregadoDocumento = m_sesion.EntregadoCentimos();
    doc.CambioDocumento = cobro.HayPropina ? 0 : m_sesion.CambioCentimos();

    if (forma.TipoImpresion == u"N") {
        cobro.CierraComoAlbaran = true;
    } else if (doc.CambioDocumento > 0 && cobro.FormaPagoActual != u"CON") {
        // A non-cash payment above the amount: the difference goes back in
        // cash when the operator says so, otherwise it is a tip.
        const Centimos diferencia = doc.CambioDocumento;
        bool devolver = false;
        if (m_app.state<ParametrosFilasCreadas>().DevolEfect)
            devolver = Pregunta(m_app, QStringLiteral("¿Desea devolver ") + SesionCobro::TextoCambio(doc.CambioDocumento) + u' ' + m_app.state<ParametrosMoneda>().SimboloMoneda
                                           + QStringLiteral(" en efectivo ?"));
        if (devolver && m_app.state<EstadoCajon>().ConCajonAuto
            && EsPagoTarjetaIntegrada(m_app, cobro.FormaPagoActual, cobro.FormaPago1Venta, cobro.FormaPago2Venta)) {
            // The machine pays it out once the terminal approved the card.
            cobro.DevolucionEfectivo = diferencia;
            cobro.DevolucionCajonTrasTarjeta = true;
        } else if (devolver && m_app.state<EstadoCajon>().ConCajonAuto) {
            // The machine pays it out once the sale is stored.
            cobro.DevolucionEfectivo = diferencia;
            cobro.DevolucionCajonTrasGuardar = true;
        } else if (devolver) {
            cobro.DevolucionEfectivo = diferencia;
        } else {
            m_propinaElegida = diferencia;
            doc.CambioDocumento = 0;
            cobro.HayPropina = m_propinaElegida > 0;
            cobro.ImportePropina = cobro.HayPropina ? m_propinaElegida : 0;
        }
    }

    // The document's amounts.
    doc.ImporteDocumento = m_sesion.TotalCentimos();
    doc.FormaPagoDocumento = cobro.FormaPagoActual;
    cobro.DescripcionFormaPagoDocumento = m_descripcionFormaCobro;
    CalculaTotalesVenta(m_app, ComoTaIva);
    cobro.IvaVentaTexto = cobro.IvaACobrar;
    ImporteSinIva = cobro.ImporteSinIva;

    if (cobro.FormaPagoActual == u"CRE" && LblClientes->text().isEmpty()) {
        Aviso(m_app, QStringLiteral("Es necesario el nombre del cliente") + CRFrmCobrar + QStringLiteral("en pagos a credito"));
        cliente.ApuntaPuntos = false;
        m_botonPulsado = false;
        return;
    }
    ResultadoCobro &r = empiezaResultado();
    r.CierraComoAlbaran = cobro.CierraComoAlbaran;
    r.DescripcionFormaPago = m_descripcionFormaCobro;
    r.Entregado = m_sesion.EntregadoCentimos();
    r.Cambio = cobro.HayPropina ? 0 : doc.CambioDocumento;
    r.Propina = cobro.HayPropina ? cobro.ImportePropina : 0;
    r.DevolucionEfectivo = cobro.DevolucionEfectivo;
    r.DevolucionTrasTarjeta = cobro.DevolucionCajonTrasTarjeta;
    if (cobro.DivisorCuenta > 1 && m_partes.size() > 1)
        r.Partes = m_partes;
    Inicializar = false;
    Label10->clear();
    m_botonPulsado = false;
    QDialog::accept();
}

void FrmCobrar::cmdSalir_Click()
{
    auto &venta = m_app.state<EstadoVenta>();
    venta.AplicaRecargoEquivalencia = false;
    if (m_app.state<AjustesDispositivos>().VisorActivo) {
        QString blancos(40, u' ');
        EscribeVisor(m_app, blancos);
    }
    quitaVales();
    quitaEntradas();
    Label11->clear();
    RestauraCobro();
    m_app.state<EstadoRecever>().ClienteRecever.clear();
    Inicializar = false;
    Option1->setProperty("Tag", QStringLiteral("0"));
    m_botonPulsado = false;
    QDialog::reject();
}

void FrmCobrar::CmdSinDescuento_Click()
{
    m_botonPulsado = true;
    auto &venta = m_app.state<EstadoVenta>();
    auto &cobro = m_app.state<EstadoCobro>();
    const QString operador = venta.CodigoOperadorActual;
    if (DebePedirClave(m_app, operador, QStringLiteral("DESCUENTO"))
        && !PideClaveOperacion(m_app, operador, QStringLiteral("DESCUENTO"), QStringLiteral("Permisos DTO linea")))
        return;
    const ResultadoCambiaCantidad tecleado =
        FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Descuento a aplicar"),
                                fmt::formatNumber(venta.DescuentoActual, QString()), QStringLiteral("NONEGATIVOS"));
    if (tecleado.Cancelado)
        return;
    const std::optional<double> valor =
        tecleado.Valor.trimmed().isEmpty() ? std::optional<double>(1) : fmt::parseNumber(tecleado.Valor);
    if (!valor || *valor < 0 || *valor > 100) {
        Aviso(m_app, QStringLiteral("El descuento debe ser un número entre 0 y 100"));
        return;
    }
    venta.DescuentoActual = *valor;
    if (*valor == 0) {
        cobro.DescuentoDocumento = 0;
        cobro.ImporteDescuentoDocumento = 0;
    }
    calculaImporteVenta();
    CmdSinDescuento->setCaption(fmt::formatNumber(venta.DescuentoActual, QString()) + u'%');
    if (*valor != 0) {
        cobro.DescuentoDocumento = venta.DescuentoActual;
        cobro.ImporteDescuentoDocumento = cobro.ImporteDescontado;
    }
}

bool FrmCobrar::AplicaBonosCliente()
{
    auto &venta = m_app.state<EstadoVenta>();
    if (!m_app.state<ParametrosCobro>().UsoBonos || sinCliente(venta.ClienteActual))
        return false;
    const QString tarjeta = BuscaClienteCobro(m_app, venta.ClienteActual).Codigo;
    if (tarjeta.trimmed().isEmpty() || tarjeta == u"0")
        return false;
    bool cambiadas = false;
    for (qsizetype i = 1; i < m_lineasAlAbrir.size(); ++i) {
        LineaTicket l = m_lineasAlAbrir.at(i);
        if (l.Precio <= 0 || l.TipoArticulo == u"D" || l.TipoArticulo == u"K" || l.Descripcion.startsWith(u".Bono "))
            continue;
        // The voucher is spent and the line made free on the table when the
        // sale is stored, in its transaction.
        const std::optional<BonoElegido> bono = EligeBonoLinea(m_app, tarjeta, l, m_bonos);
        if (!bono)
            continue;
        m_bonos << *bono;
        m_lineasAntesBono << std::pair{i, m_lineasAlAbrir.at(i)};
        m_lineasAlAbrir[i] = l;
        m_lineasBono << l;
        cambiadas = true;
    }
    return cambiadas;
}

void FrmCobrar::fpBtn1_Click()
{
    m_botonPulsado = true;
    const auto &venta = m_app.state<EstadoVenta>();
    if (sinCliente(venta.ClienteActual)) {
        Aviso(m_app, QStringLiteral("Es necesario pasar la tarjeta antes de pulsar ") + CRFrmCobrar
                         + QStringLiteral(" TARJETA PREPAGO"));
        return;
    }
    try {
        const SaldoCliente saldo = LeeSaldoTarjeta(m_app, venta.ClienteActual);
        Centimos disponible = saldo.Saldo;
        // What this payment has taken already is not there any more.
        for (const MovimientoSaldo &m : std::as_const(m_saldos))
            if (m.tarjeta == venta.ClienteActual)
                disponible -= m.importe;
        if (!saldo.Existe || disponible <= 0) {
            Aviso(m_app, QStringLiteral("No dispone de saldo"));
            return;
        }
        QString tarjeta;
        if (CobraTarjetaPrepago(venta.ClienteActual, disponible, m_sesion.TotalCentimos(), tarjeta))
            cmdSalir->hide();
    } catch (const std::exception &e) {
        Aviso(m_app, TextoError(e));
    }
}

bool FrmCobrar::CobraTarjetaPrepago(const QString &codigo, Centimos saldo, Centimos aPagar, QString &tarjeta)
{
    if (aPagar <= 0)
        return false;
    auto &venta = m_app.state<EstadoVenta>();
    tarjeta = BuscaClienteCobro(m_app, codigo).Codigo;
    if (!Pregunta(m_app, QStringLiteral("Dispone de  ") + FormateaDosDecimales(DeCentimos(saldo)) + u' '
                             + m_app.state<ParametrosMoneda>().SimboloMoneda + CRFrmCobrar + QStringLiteral(" ¿Desea continuar?")))
        return false;
    const Centimos tomado = std::min(saldo, aPagar);
    LineaTicket l;
    l.Codigo = QStringLiteral("0097");
    l.Descripcion = l.DescripcionTactil = QStringLiteral("Tarjeta (") + tarjeta + u')';
    l.CodigoFamilia = QStringLiteral("00");
    l.Grupo = QStringLiteral("0");
    l.Cantidad = 1;
    l.Punitario = l.Precio = -DeCentimos(tomado);
    l.IvaArticulo = venta.IvaDefecto;
    l.TipoArticulo = QStringLiteral("K");
    l.Operador = venta.CodigoOperadorActual;
    // The balance is charged when the sale is stored, in its transaction.
    m_saldos << MovimientoSaldo{codigo, tomado, {}, {}};
    m_lineasVale << l;
    calculaImporteVenta();
    return true;
}

void FrmCobrar::FpTarjetaRegalo_Click()
{
    m_botonPulsado = true;
    const ResultadoCambiaCantidad tecleado = FrmCambiaCantidad::pide(
        m_app, this, QStringLiteral("Numero de documento"), QString(), QStringLiteral("NONEGATIVOS"));
    if (!tecleado.Cancelado) {
        QString numero = tecleado.Valor;
        if (!BuscaValeDevolucion(numero))
            AvisoTemporal(m_app, QStringLiteral("Documento no encontrado"));
    }
    m_botonPulsado = false;
}

bool FrmCobrar::BuscaValeDevolucion(QString &numero)
{
    auto &venta = m_app.state<EstadoVenta>();
    const QString moneda = m_app.state<ParametrosMoneda>().SimboloMoneda;
    numero = NormalizaNumeroVale(numero);
    bool aplicado = false;
    Centimos nuevoVale = 0;
    try {
        const std::optional<ValeDevolucion> vale = tpv::BuscaValeDevolucion(m_app, numero);
        if (!vale || std::any_of(m_vales.cbegin(), m_vales.cend(),
                                 [&](const MovimientoVale &m) { return m.documento == vale->Documento; }))
            return false;
        const qint64 dias = std::abs(vale->Fecha.daysTo(m_app.clock().today()));
        const qint64 limite = m_app.state<ParametrosDocumentos>().DiasDevolucion;
        if (dias > limite
            && !Pregunta(m_app, QStringLiteral("Documento cadudacado. Ha caducado hace ") + QString::number(dias - limite)
                                    + QStringLiteral(" dias") + CRFrmCobrar + QStringLiteral("¿desea continuar?")))
            return false;
        if (!Pregunta(m_app, QStringLiteral("Vale por valor de ") + FormateaCentimos(vale->Importe) + u' ' + moneda
                                 + CRFrmCobrar + QStringLiteral(" ¿Desea continuar?")))
            return false;
        // Redeemed when the sale is stored, in its transaction (once: another
        // till that redeems it first makes that store fail).
        aplicado = true;
        m_vales << MovimientoVale{vale->Documento, -vale->Importe};
        const Centimos aPagar = m_sesion.TotalCentimos();
        const Centimos valor = -vale->Importe;
        if (valor > aPagar) {
            nuevoVale = aPagar - valor;
            AvisoTemporal(m_app, QStringLiteral("Se genera un nuevo vale por el valor de ")
                                     + fmt::formatNumber(DeCentimos(nuevoVale), QString()) + u' ' + moneda);
        }
        const QList<LineaTicket> lineas = LineasValeDevolucion(*vale, nuevoVale != 0, venta.CodigoOperadorActual);
        m_documentoBuscado = vale->Documento;
        for (LineaTicket l : lineas) {
            l.Descripcion = QStringLiteral("Vale devolución (") + NumeroCortoVale(vale->Documento) + u')';
            l.Cantidad = 1;
            l.Punitario = l.Precio;
            l.Operador = venta.CodigoOperadorActual;
            m_lineasVale << l;
        }
        calculaImporteVenta();
    } catch (const std::exception &e) {
        Aviso(m_app, TextoError(e));
    }
    if (nuevoVale != 0 && aplicado)
        CompruebaAbonoAlbaran();
    return aplicado;
}

void FrmCobrar::quitaVales()
{
    // Nothing was written while the payment was open: the vouchers,
    // balances and bonos it chose are dropped with it, the lines they paid
    // as they were.
    for (const auto &[i, linea] : std::as_const(m_lineasAntesBono))
        if (i < m_lineasAlAbrir.size())
            m_lineasAlAbrir[i] = linea;
    m_documentoBuscado.clear();
    m_vales.clear();
    m_saldos.clear();
    m_lineasVale.clear();
    m_bonos.clear();
    m_lineasBono.clear();
    m_lineasAntesBono.clear();
}

void FrmCobrar::EnfocaTarjeta()
{
    if (txtTarjeta->isVisible())
        txtTarjeta->setFocus();
}

void FrmCobrar::LeeTarjeta()
{
    Timer1->stop();
    QString codigo = txtTarjeta->text();
    txtTarjeta->setProperty("Tag", codigo);
    txtTarjeta->clear();
    try {
        const QString numero = NumeroCodigoBarrasDocumento(codigo, m_app.state<AjustesCaja>().SerieTerminal);
        if (!numero.isEmpty()) {
            codigo = numero;
            TrataDocumentoLeido(codigo);
        } else {
            AsignaClienteTarjeta(codigo);
        }
    } catch (const std::exception &e) {
        // The box stays usable for the next read.
        EscribeLog(m_app, QStringLiteral("Timer1 ") + TextoErrorRegistro(e));
        Aviso(m_app, TextoError(e));
    }
}

QString FrmCobrar::TrataDocumentoLeido(QString &codigo)
{
    const QString tarjeta = codigo.left(50);
    if (BuscaClienteTarjetaCobro(m_app, tarjeta).Existe)
        return tarjeta;
    const QString entrada = ValidaEntradaDocumento(m_app, codigo);
    if (!entrada.isEmpty()) {
        m_entradasValidadas << entrada;
        NumeroEntradas = std::min(NumeroEntradas + 1, 32767);
        CmdPuntos->setCaption(QStringLiteral("N entradas ") + QString::number(NumeroEntradas));
        Label11->setText(CmdPuntos->caption());
        return QStringLiteral("9999-999");
    }
    QString numero = codigo;
    if (BuscaValeDevolucion(numero)) {
        cmdSalir->hide();
        return QStringLiteral("Bono");
    }
    AvisoTemporal(m_app, QStringLiteral("Documento no encontrado"));
    return QString();
}

void FrmCobrar::AsignaClienteTarjeta(const QString &codigo)
{
    auto &cliente = m_app.state<EstadoClienteVenta>();
    QString leido = codigo;
    const QString tarjeta = TrataDocumentoLeido(leido);
    if (tarjeta.isEmpty())
        return;
    const ClienteCobro c = BuscaClienteTarjetaCobro(m_app, tarjeta);
    if (!c.Existe) {
        LblClientes->clear();
        LblTarjetaSaldo->clear();
        fpBtn1->setProperty("Tag", QString());
        m_clienteConTarjeta = false;
        QuitaClienteTarjeta(m_app);
        cliente.SaldoCliente = 0;
        calculaImporteVenta();
        return;
    }
    m_clienteConTarjeta = true;
    PonClienteTarjeta(m_app, c, tarjeta);
    cliente.SaldoCliente = c.SaldoActual;
    const QString descuento = QStringLiteral("Descuento: ") + fmt::formatNumber(c.Descuento, QString()) + QStringLiteral(" %");
    const QString nombre = QStringLiteral("Nombre: ") + c.Nombre;
    if (tarjeta != u"9999-999")
        LblClientes->setText(QStringList{QStringLiteral("Cliente :"),
                                         m_app.state<ParametrosMoneda>().TextoNif + QStringLiteral(": ") + c.CodInterno, nombre,
                                         descuento, QStringLiteral("Puntos Existentes: ") + QString::number(c.Puntos)}
                                 .join(u'\n'));
    else
        LblClientes->setText(nombre + u'\n' + descuento);
    const QString saldo = fmt::formatNumber(DeCentimos(c.SaldoActual), QString());
    LblTarjetaSaldo->setText(QStringLiteral("Saldo tarjeta ") + saldo + QStringLiteral("€"));
    fpBtn1->setProperty("Tag", saldo);
    // The card's vouchers take their lines; the sale can then no longer be
    // left without paying.
    if (AplicaBonosCliente())
        cmdSalir->hide();
    calculaImporteVenta();
}

void FrmCobrar::CmdPuntos_Click()
{
    m_botonPulsado = true;
    const auto &impresion = m_app.state<AjustesImpresion>();
    txtTarjeta->clear();
    EnfocaTarjeta();
    if (impresion.ImprimeEntradas) {
        const ResultadoCambiaCantidad tecleado = FrmCambiaCantidad::pide(
            m_app, this,
            impresion.ImprimeEntradaNVal ? QStringLiteral("Numero de entradas") : QStringLiteral("Numero de documento"),
            QString(), QStringLiteral("NONEGATIVOS"));
        if (!tecleado.Cancelado) {
            const auto cuenta = [this] {
                QApplication::beep();
                NumeroEntradas = std::min(NumeroEntradas + 1, 32767);
                CmdPuntos->setCaption(QStringLiteral("N entradas ") + QString::number(NumeroEntradas));
                Label11->setText(CmdPuntos->caption());
            };
            try {
                if (impresion.ImprimeEntradaNVal) {
                    // Entries counted without a document, each attaching the
                    // sundry customer at once.
                    const std::optional<double> n = fmt::parseNumber(tecleado.Valor);
                    const double veces = n ? std::nearbyint(*n) : 0;
                    for (int i = 0; i < veces && NumeroEntradas < 32767; ++i) {
                        txtTarjeta->setText(QStringLiteral("9999-999"));
                        cuenta();
                        LeeTarjeta();
                    }
                } else {
                    QString numero = tecleado.Valor;
                    const QString entrada = ValidaEntradaDocumento(m_app, numero);
                    if (!entrada.isEmpty()) {
                        m_entradasValidadas << entrada;
                        txtTarjeta->setText(QStringLiteral("9999-999"));
                        cuenta();
                    } else {
                        AvisoTemporal(m_app, QStringLiteral("Documento no encontrado"));
                    }
                }
            } catch (const std::exception &e) {
                Aviso(m_app, TextoError(e));
            }
        }
    }
    EnfocaTarjeta();
}

void FrmCobrar::quitaEntradas()
{
    try {
        for (const QString &entrada : std::as_const(m_entradasValidadas))
            DesmarcaEntradaDocumento(m_app, entrada);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Fallo al devolver la entrada ") + TextoErrorRegistro(e));
    }
    m_entradasValidadas.clear();
}

void FrmCobrar::reject()
{
    // Escape and the window's close leave as the exit key does.
    if (cmdSalir->isVisible())
        cmdSalir_Click();
}

} // namespace tpv
