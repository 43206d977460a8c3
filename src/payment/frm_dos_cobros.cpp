/*
 * Runs a dialog that splits one sale total between two payment methods and leaves the confirmed
 * split for the opener to read. The session m_sesion holds the total, the amounts, the change and
 * the chosen methods; the step methods change it first, then copy it to the controls and to
 * EstadoCobro. Customer and card steps change the sale's customer and may bring a new total
 * through RecalculaTotal. CmdCobrar_Click checks the session, settles a company card part, fills
 * DatosDocumento and sets m_resultado just before accepting. The opener sets its public fields
 * between construction and showing, since showEvent reads them.
 */
#include "payment/frm_dos_cobros.h"
#include "core/lista_formas_pago.h"

#include "payment/frm_cambio_impresion.h"

#include "core/totales_documento.h"
#include "customers/frm_t_empresa.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "customers/frm_clientes2.h"
#include "payment/consultas_cobro.h"
#include "platform/vb_format.h"
#include "ui/caja_tarjeta.h"
#include "ui/frm_cambia_cantidad.h"
#include "state/estado_mesa_abierta.h"
#include "state/catalogo_cobros.h"
#include "state/ajustes_caja.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_cobro.h"
#include "core/venta_abierta.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTimer>

namespace tpv {

namespace {

const QChar CRFrm2Cobros(13);

// Empty and "0" both mean that no customer is attached; CmdClientes_Click writes "0" when it takes
// one off.
bool sinClienteDosCobros(const QString &cliente) { return cliente.isEmpty() || cliente == u"0"; }

// Opened once the event that gave the focus is over, and only once.
void abreLista(QComboBox *lista)
{
    // The list is also the timer's context object, so if it is destroyed before the event loop
    // gets here the lambda does not run.
    QTimer::singleShot(0, lista, [lista] {
        // Tested when the timer fires, not when it is set: enfocaLista can queue two openings, one
        // from the focus event and one of its own, and the second finds the drop-down showing and
        // does nothing.
        if (lista->isVisible() && !lista->view()->isVisible())
            lista->showPopup();
    });
}

} // namespace

// The order matters here: the session is prepared before the method lists are chosen from, and the
// card box is connected before its first text is set so that the look-up runs. RecalculaTotal is
// still empty during all of this, so no step here can replace the total handed over.
Frm2Cobros::Frm2Cobros(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("Frm2Cobros"), QStringLiteral("Dos formas de pago"), QSize(900, 620));
    FrameCentrado = ui::MarcoCentrado(*this, QSize(900, 620));
    QWidget *f = FrameCentrado;
    const QString moneda = m_app.state<ParametrosMoneda>().SimboloMoneda;

    Label2 = ui::EtiquetaEn(f, QStringLiteral("Label2"), QStringLiteral("Total a cobrar"), {10, 10, 300, 28}, 14);
    Label1 = ui::TeclaEn(f, QStringLiteral("Label1"), QString(), {10, 40, 260, 55});
    Label1->setFont(ui::dialogFont(24, true));
    Label4 = ui::EtiquetaEn(f, QStringLiteral("Label4"), QStringLiteral("Pago nº 1"), {10, 105, 300, 28}, 14);
    LblCobradoA = ui::TeclaEn(f, QStringLiteral("LblCobradoA"), QString(), {10, 135, 260, 55});
    Label5 = ui::EtiquetaEn(f, QStringLiteral("Label5"), QStringLiteral("Pago nº 2"), {10, 200, 300, 28}, 14);
    LblCobradoB = ui::TeclaEn(f, QStringLiteral("LblCobradoB"), QString(), {10, 230, 260, 55});
    for (ui::TouchButton *b : {LblCobradoA, LblCobradoB})
        b->setFont(ui::dialogFont(22, true));
    Label3 = ui::EtiquetaEn(f, QStringLiteral("Label3"), QStringLiteral("Devolver"), {10, 295, 300, 28}, 14);
    LblDevuelto = ui::EtiquetaEn(f, QStringLiteral("LblDevuelto"), QStringLiteral("0"), {10, 325, 260, 40}, 20);
    // The currency signs sit 10 below the top of the three amount keys: 50, 145 and 240 against
    // 40, 135 and 230. Label11 is therefore the sign of payment 2, which fijaPagoRecibidoSegundo
    // looks up by that name.
    int y = 50;
    for (const char *nombre : {"Label7", "Label8", "Label11"}) {
        ui::EtiquetaEn(f, QString::fromLatin1(nombre), moneda, {275, y, 35, 40}, 18);
        y += 95;
    }
    Label6 =
        ui::EtiquetaEn(f, QStringLiteral("Label6"), QStringLiteral("Forma de cobro Contado"), {10, 375, 440, 28}, 12);
    LblClientes = ui::EtiquetaEn(f, QStringLiteral("LblClientes"), QString(), {10, 410, 440, 110}, 10);
    LblClientes->setWordWrap(true);

    CmdPago1 = ui::Nombrado<QComboBox>(f, QStringLiteral("CmdPago1"));
    CmdPago1->setGeometry(330, 135, 300, 55);
    CmdPago2 = ui::Nombrado<QComboBox>(f, QStringLiteral("CmdPago2"));
    CmdPago2->setGeometry(330, 230, 300, 55);
    for (QComboBox *c : {CmdPago1, CmdPago2})
        c->setFont(ui::dialogFont(14, true));

    Tipo = ui::Nombrado<QTableWidget>(f, QStringLiteral("Tipo"));
    Tipo->setGeometry(650, 10, 240, 200);
    Tipo->setColumnCount(2);
    Tipo->setColumnHidden(0, true);
    Tipo->verticalHeader()->hide();
    Tipo->horizontalHeader()->hide();
    Tipo->horizontalHeader()->setStretchLastSection(true);
    Tipo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tipo->setSelectionMode(QAbstractItemView::NoSelection);
    Tipo->setFont(ui::dialogFont(14, true));
    const auto &docs = m_app.state<ParametrosDocumentos>();
    // Hidden column 0 holds the code that eligeTipo stores in the sale; column 1 is the text
    // shown. Row 0 is a heading and has no code.
    const QString filas[4][2] = {{QString(), QStringLiteral("   Impreso")},
                                 {QStringLiteral("T"), docs.TextoDocT},
                                 {QStringLiteral("F"), docs.TextoDocF},
                                 {QStringLiteral("A"), docs.TextoDocA}};
    Tipo->setRowCount(4);
    for (int r = 0; r < 4; ++r) {
        Tipo->setItem(r, 0, new QTableWidgetItem(filas[r][0]));
        Tipo->setItem(r, 1, new QTableWidgetItem(filas[r][1]));
    }
    Tipo->setRowHidden(3, true);  // a delivery note is not issued with two methods

    CmdCobrar = ui::TeclaEn(f, QStringLiteral("CmdCobrar"), QStringLiteral("Cobrar"), {650, 520, 240, 90});
    CmdCobrar->setFont(ui::dialogFont(20, true));
    cmdSalir = ui::TeclaEn(f, QStringLiteral("cmdSalir"), QStringLiteral("Salir"), {500, 520, 140, 90});
    // The side keys show their pictures; their texts only with the button
    // texts setting on.
    const bool textos = m_app.state<ParametrosPantallaVentas>().TextoBoton;
    const auto texto = [textos](const char *t) { return textos ? QString::fromUtf8(t) : QString(); };
    CmdModifica = ui::TeclaEn(f, QStringLiteral("CmdModifica"), texto("Modifica"), {650, 230, 115, 60});
    CmdPax = ui::TeclaEn(f, QStringLiteral("CmdPax"), texto("Comensales"), {775, 230, 115, 60});
    CmdClientes = ui::TeclaEn(f, QStringLiteral("CmdClientes"), texto("Clientes"), {650, 300, 115, 60});
    if (m_app.state<ParametrosPantallaVentas>().EsTienda)
        CmdPax->hide();

    // The amount the payment screen hands over, and the methods as they
    // stand now: one added in the back office since the start is offered.
    auto &cobro = m_app.state<EstadoCobro>();
    const QList<FormaCobroPantalla> formas = SesionDosCobros::FormasOfrecidas(LeeFormasPago(m_app));
    m_sesion.Prepara(cobro.TotalACobrar, formas);
    // An entry's position in either list is the index handed to the session, so both lists must be
    // filled in the order of formas, with nothing sorted or left out.
    for (const FormaCobroPantalla &forma : formas) {
        CmdPago1->addItem(forma.Descripcion, forma.Codigo);
        CmdPago2->addItem(forma.Descripcion, forma.Codigo);
    }
    CmdPago1->setCurrentIndex(m_sesion.Indice1());
    CmdPago2->setCurrentIndex(m_sesion.Indice2());
    // Setting a combo box's index from code does not emit activated, so the steps are called by
    // hand to put the method codes in EstadoCobro and the names in Label6. The screen is not
    // visible yet, so a CRE method does not open the customer screen here.
    EligePago1(m_sesion.Indice1());
    EligePago2(m_sesion.Indice2());
    cobro.ModificadorImpresionVenta = QStringLiteral("0");
    cobro.CantidadModificadorVenta = QStringLiteral("0");

    // The document type: the one the payment screen has chosen.
    const QString tipo = m_app.state<EstadoVenta>().TipoDocumentoVenta;
    // "T" marks row 1 and "F" row 2. Another type, such as "A", gives 0: no row is highlighted and
    // the sale keeps the type it has.
    eligeTipo(tipo == u"T" ? 1 : tipo == u"F" ? 2 : 0);

    // The card box; the sales screen's card reader writes into it too.
    txtTarjeta = ui::Nombrado<QLineEdit>(f, QStringLiteral("txtTarjeta"));
    txtTarjeta->setGeometry(775, 300, 115, 40);
    txtTarjeta->setFont(ui::dialogFont(11, true));
    txtTarjeta->setMaxLength(50);
    ui::MarcaCajaTarjeta(txtTarjeta);
    // textChanged also fires for setText and clear, which is how the constructor, the customer key
    // and CmdPuntos start the look-up.
    connect(txtTarjeta, &QLineEdit::textChanged, this, &Frm2Cobros::BuscaClienteTarjeta);
    CmdPuntos = ui::TeclaEn(f, QStringLiteral("CmdPuntos"), QString(), {775, 345, 115, 45});
    // Emptying a box that held a code runs the look-up with no text, which takes the customer off;
    // the focus then leaves the box ready for the next reading.
    connect(CmdPuntos, &QAbstractButton::clicked, this, [this] {
        txtTarjeta->clear();
        txtTarjeta->setFocus();
    });
    // The keys' pictures, from the picture store.
    namespace D = ui::FrmDibujosMesas;
    CmdCobrar->setPicture(D::ImageList48(45));
    cmdSalir->setPicture(D::ImageList128(1));
    CmdModifica->setPicture(D::NuevosimagenBotones48(3));
    CmdClientes->setPicture(D::NuevosimagenBotones48(4));
    CmdPax->setPicture(D::ImageList48(27));
    CmdPuntos->setPicture(D::Menosusado(13));
    // The card box and its key belong to points cards.
    CmdPuntos->setVisible(m_app.state<AjustesCaja>().TarjetaPuntos);
    txtTarjeta->setVisible(m_app.state<AjustesCaja>().TarjetaPuntos);

    // The sale's customer with a card is read again by the card box: the
    // panel, the discount and the points then go by that card. The amounts
    // stay those handed over.
    const auto &ventaAlAbrir = m_app.state<EstadoVenta>();
    const QString tarjetaAlAbrir = ventaAlAbrir.CodInternoCliente.trimmed();
    if (!sinClienteDosCobros(ventaAlAbrir.ClienteActual) && !tarjetaAlAbrir.isEmpty() && tarjetaAlAbrir != u"0")
        txtTarjeta->setText(tarjetaAlAbrir);

    // Written after the card look-up above, so the panel shows the customer state that the look-up
    // left.
    muestraCliente();
    muestraImportes();

    // activated comes from the operator's choice alone, so the setCurrentIndex calls inside
    // EligePago1 and EligePago2 do not call them again.
    connect(CmdPago1, &QComboBox::activated, this, &Frm2Cobros::EligePago1);
    connect(CmdPago2, &QComboBox::activated, this, &Frm2Cobros::EligePago2);
    CmdPago1->installEventFilter(this);
    CmdPago2->installEventFilter(this);
    // The focus the screen places when it shows is its own, not the
    // operator's: only the focus changes after it open a list.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *ahora) {
        // Qt emits focusChanged after the focus events are delivered, so the first arrival passes
        // through eventFilter with the flag still false and opens nothing.
        if (ahora && isAncestorOf(ahora))
            m_listasAbrenAlFoco = true;
    });
    connect(Label1, &QAbstractButton::clicked, this, &Frm2Cobros::PideImportePago1);
    connect(LblCobradoA, &QAbstractButton::clicked, this, &Frm2Cobros::PideImportePago1);
    connect(LblCobradoB, &QAbstractButton::clicked, this, &Frm2Cobros::PideImportePago2);
    // Touched or reached by the arrow keys, a row is the document's type.
    connect(Tipo, &QTableWidget::cellClicked, this, [this](int r, int) { eligeTipo(r); });
    connect(Tipo, &QTableWidget::currentCellChanged, this, [this](int r, int) {
        // Moving the current cell to the heading must not clear the highlight, so this signal acts
        // on the two selectable rows alone.
        if (r == 1 || r == 2)
            eligeTipo(r);
    });
    Tipo->installEventFilter(this);
    connect(CmdCobrar, &QAbstractButton::clicked, this, &Frm2Cobros::CmdCobrar_Click);
    connect(cmdSalir, &QAbstractButton::clicked, this, &Frm2Cobros::reject);
    connect(CmdClientes, &QAbstractButton::clicked, this, &Frm2Cobros::CmdClientes_Click);
    connect(CmdPax, &QAbstractButton::clicked, this, &Frm2Cobros::CmdPax_Click);
    connect(CmdModifica, &QAbstractButton::clicked, this, [this] { EligeModificadorImpresion(m_app, m_sesion.TotalCentimos(), this); });
}

void Frm2Cobros::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // Keeps the fixed-size frame in the middle: in a 1024 x 768 window a 900 x 620 frame goes to
    // (62, 74).
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
}

void Frm2Cobros::ponFondoTipoSinElegir(const QColor &color)
{
    m_fondoTipoSinElegir = color;
    // Choosing the same row again repaints the rows with the new colour and leaves the chosen type
    // as it was.
    eligeTipo(m_filaTipo);
}

// Highlights the chosen row and, for rows 1 and 2, stores its code as the sale's document type.
// With another row the highlight changes but the sale is not touched.
void Frm2Cobros::eligeTipo(int fila)
{
    m_filaTipo = fila;
    // Starts at 1 so that the heading in row 0 keeps its own colours.
    for (int r = 1; r < Tipo->rowCount(); ++r) {
        const bool sel = r == fila;
        Tipo->item(r, 1)->setBackground(sel ? QColor(0, 0, 255) : m_fondoTipoSinElegir);
        Tipo->item(r, 1)->setForeground(sel ? QColor(Qt::white) : QColor(Qt::black));
    }
    if (fila != 1 && fila != 2)
        return;
    // setCurrentCell emits currentCellChanged, which calls this method again with the same row. On
    // that second pass the row is already current, so the guard ends the recursion.
    if (Tipo->currentRow() != fila)
        Tipo->setCurrentCell(fila, 1);
    m_app.state<EstadoVenta>().PonTipoDocumentoVenta(Tipo->item(fila, 0)->text());
}

// Copies the session's amounts to the screen and to EstadoCobro. It has to follow each change of
// the session's amounts, because nothing else here keeps the two in step.
void Frm2Cobros::muestraImportes()
{
    Label1->setCaption(FormateaCentimos(m_sesion.TotalCentimos()));
    LblCobradoA->setCaption(FormateaCentimos(m_sesion.Importe1Centimos()));
    LblCobradoB->setCaption(FormateaCentimos(m_sesion.Importe2Centimos()));
    LblDevuelto->setText(FormateaCentimos(m_sesion.CambioCentimos()));
    // TotalACobrar is where the total came from, and it is written back because a customer's
    // discount may have changed it since.
    auto &cobro = m_app.state<EstadoCobro>();
    cobro.TotalACobrar = m_sesion.TotalCentimos();
    cobro.ImportePago1 = m_sesion.Importe1Centimos();
    cobro.ImportePago2 = m_sesion.Importe2Centimos();
    cobro.ImporteDevolucion = m_sesion.CambioCentimos();
}

// Fills the panel from the sale's state. An empty panel carries meaning: EligePago1 and EligePago2
// read it as "no customer" when a CRE method is chosen.
void Frm2Cobros::muestraCliente()
{
    const auto &venta = m_app.state<EstadoVenta>();
    const auto &cliente = m_app.state<EstadoClienteVenta>();
    if (sinClienteDosCobros(venta.ClienteActual)) {
        LblClientes->clear();
        return;
    }
    QString texto = QStringLiteral("Cliente :") + CRFrm2Cobros + m_app.state<ParametrosMoneda>().TextoNif + QStringLiteral(": ")
                    + venta.ClienteActual + CRFrm2Cobros + QStringLiteral("Nombre: ") + cliente.NombreClienteVenta + CRFrm2Cobros
                         + QStringLiteral("Descuento: ") + fmt::formatNumber(venta.DescuentoActual, QString()) + QStringLiteral(" %")
                         + CRFrm2Cobros + QStringLiteral("Puntos Existentes: ") + QString::number(cliente.PuntosCliente);
    // The lines break with CR; a label breaks on LF.
    LblClientes->setText(texto.replace(CRFrm2Cobros, QChar(10)));
}

// Passes the choice to the session, then reads the result back for the list, EstadoCobro and
// Label6, so the session's index wins if it differs from the one asked for.
void Frm2Cobros::EligePago1(int indice)
{
    m_sesion.EligeForma1(indice);
    if (CmdPago1->currentIndex() != m_sesion.Indice1())
        CmdPago1->setCurrentIndex(m_sesion.Indice1());
    m_app.state<EstadoCobro>().FormaPago1Venta = m_sesion.Forma1().Codigo;
    Label6->setText(m_sesion.Forma1().Descripcion + u' ' + m_sesion.Forma2().Descripcion);
    // A CRE payment needs a customer: with the panel empty the customer screen opens at once.
    // Leaving that screen without choosing does not undo the method.
    if (m_sesion.Forma1().Codigo == u"CRE" && LblClientes->text().isEmpty() && isVisible())
        CmdClientes_Click();
}

void Frm2Cobros::EligePago2(int indice)
{
    m_sesion.EligeForma2(indice);
    // A payment received is the only entry of its list.
    if (!m_sesion.Pago2Fijo() && CmdPago2->currentIndex() != m_sesion.Indice2())
        CmdPago2->setCurrentIndex(m_sesion.Indice2());
    m_app.state<EstadoCobro>().FormaPago2Venta = m_sesion.Forma2().Codigo;
    Label6->setText(m_sesion.Forma1().Descripcion + u' ' + m_sesion.Forma2().Descripcion);
    if (m_sesion.Forma2().Codigo == u"CRE" && LblClientes->text().isEmpty() && isVisible())
        CmdClientes_Click();
}

// Asks for an amount on the keypad, starting from inicial. It returns false when the keypad is
// cancelled or the text is not a number, and importe is written only when it returns true.
bool Frm2Cobros::tecleaImporte(const QString &titulo, Centimos inicial, Centimos &importe)
{
    const ResultadoCambiaCantidad tecleado = FrmCambiaCantidad::pide(m_app, this, titulo, FormateaCentimos(inicial));
    if (tecleado.Cancelado)
        return false;
    const std::optional<double> valor = fmt::parseNumber(tecleado.Valor);
    if (!valor) {
        Aviso(m_app, QStringLiteral("Importe no válido: ") + tecleado.Valor);
        return false;
    }
    importe = ACentimos(*valor);
    return true;
}

void Frm2Cobros::fijaPagoHecho(const QString &forma, const QString &nombre, Centimos pagado)
{
    // The QR payment always reads "ZAPPER", on the screen and in the
    // document's payment lines; the others take their catalogue name.
    QString descripcion = nombre;
    // ZAP skips the catalogue. For the others the code is compared without regard to case, and an
    // empty catalogue description leaves the name passed in.
    if (forma != u"ZAP")
        for (const FormaPagoLista &f : m_app.state<CatalogoCobros>().ListaFormasPago)
            if (f.Codigo.compare(forma, Qt::CaseInsensitive) == 0 && !f.Descripcion.isEmpty())
                descripcion = f.Descripcion;
    // The session is fixed first because the list positions below are read from it.
    m_sesion.FijaPagoQr({forma, descripcion, QStringLiteral("T")}, pagado);
    // Inserting at 0 moves the existing entries of both lists down by one, so the current
    // positions must be set again from the session afterwards.
    CmdPago1->insertItem(0, descripcion, forma);
    CmdPago2->insertItem(0, descripcion, forma);
    CmdPago1->setCurrentIndex(m_sesion.Indice1());
    CmdPago2->setCurrentIndex(m_sesion.Indice2());
    CmdPago1->setEnabled(false);
    // Label1 and LblCobradoA both open the keypad for amount 1, so both are disabled; the state of
    // LblCobradoA is also what PideImportePago1 tests.
    Label1->setEnabled(false);
    LblCobradoA->setEnabled(false);
    // The indexes set above emit no activated signal; these calls carry the new codes to
    // EstadoCobro and the names to Label6.
    EligePago1(m_sesion.Indice1());
    EligePago2(m_sesion.Indice2());
    muestraImportes();
}

// The counterpart of fijaPagoHecho for the second place. The name is used as passed, with no
// catalogue look-up, and the controls of payment 1 stay enabled.
void Frm2Cobros::fijaPagoRecibidoSegundo(const QString &forma, const QString &nombre, Centimos pagado)
{
    m_sesion.FijaPagoRecibido2({forma, nombre, QStringLiteral("T")}, pagado);
    // The list is cut down to one entry at position 0, so its positions no longer match the
    // session's indexes. EligePago2 tests Pago2Fijo() for that reason and leaves this list alone.
    CmdPago2->clear();
    CmdPago2->addItem(nombre, forma);
    CmdPago2->setCurrentIndex(0);
    CmdPago2->setEnabled(false);
    LblCobradoB->setEnabled(false);
    // This sign is not kept in a member, so it is found by its object name; renaming it in the
    // constructor would leave it looking enabled, with no error.
    if (auto *moneda = FrameCentrado->findChild<QLabel *>(QStringLiteral("Label11")))
        moneda->setEnabled(false);
    EligePago1(m_sesion.Indice1());
    EligePago2(m_sesion.Indice2());
    muestraImportes();
}

FRm2CobrosZapper::FRm2CobrosZapper(App &app, QWidget *parent)
    : Frm2Cobros(app, parent)
{
    setObjectName(QStringLiteral("FRm2CobrosZapper"));
    // CmdCobrar_Click reads this: here a customer picked from the customer screen without a card
    // gets no points booked.
    m_puntosSoloPorTarjeta = true;
    // The sign beside the change is the euro's, whatever the currency.
    ui::EtiquetaEn(FrameCentrado, QStringLiteral("Label9"), QStringLiteral("€"), {275, 325, 35, 40}, 18);
    // The types not chosen are light yellow here.
    ponFondoTipoSinElegir(QColor(255, 255, 128));
}

// The received payment is fixed at the first show and not in the constructor, because the opener
// sets FormaPagada and PagadoZapper on the finished object.
void FRm2CobrosZapper::showEvent(QShowEvent *event)
{
    Frm2Cobros::showEvent(event);
    // A dialog can get more than one show event. Fixing the payment again would insert its entry a
    // second time and undo amounts already typed.
    if (m_fijado)
        return;
    m_fijado = true;
    // ZAP takes the second place. A voucher or another method takes the first, and the names given
    // here are the fallback when the catalogue has no description for the code.
    if (FormaPagada == u"ZAP")
        fijaPagoRecibidoSegundo(FormaPagada, QStringLiteral("ZAPPER"), PagadoZapper);
    else if (FormaPagada == kFormaPagoVale)
        fijaPagoHecho(FormaPagada, QStringLiteral("VALE DEVOLUCION"), PagadoZapper);
    else
        fijaPagoHecho(FormaPagada, QStringLiteral("PREPAGO"), PagadoZapper);
}

void Frm2Cobros::PideImportePago1()
{
    // The method can also be called directly, without the keys, so the disabled state that
    // protects a payment already made is tested here too.
    if (!LblCobradoA->isEnabled())
        return;
    // Typing amount 1 names both methods, the keypad cancelled or not.
    Label6->setText(QStringLiteral("Forma de cobro ") + m_sesion.Forma1().Descripcion + u' ' + m_sesion.Forma2().Descripcion);
    Centimos importe = 0;
    // The keypad starts from what payment 2 leaves to pay: with a total of 50.00 and an amount 2
    // of 20.00 it offers 30.00.
    if (!tecleaImporte(QStringLiteral("Cantidad pagada ") + m_sesion.Forma1().Descripcion,
                       m_sesion.TotalCentimos() - m_sesion.Importe2Centimos(), importe))
        return;
    // The focus moves to the first list afterwards even if the amounts do not add up, unlike in
    // PideImportePago2.
    PonImportePago1(importe);
    enfocaLista(CmdPago1);
}

void Frm2Cobros::PideImportePago2()
{
    // A payment already received keeps its amount, also when this step is called without the key.
    if (m_sesion.Pago2Fijo())
        return;
    Centimos importe = 0;
    // The mirror of payment 1: a total of 50.00 with an amount 1 of 35.00 starts the keypad at
    // 15.00.
    if (!tecleaImporte(QStringLiteral("Cantidad pagada ") + m_sesion.Forma2().Descripcion,
                       m_sesion.TotalCentimos() - m_sesion.Importe1Centimos(), importe))
        return;
    PonImportePago2(importe);
    // Amounts that do not add up stay on the notice; otherwise the second
    // method is chosen next.
    if (CmdCobrar->isVisibleTo(this))
        enfocaLista(CmdPago2);
}

void Frm2Cobros::enfocaLista(QComboBox *lista)
{
    if (!lista->isEnabled())
        return;
    // This reason is not among those eventFilter ignores, so a list that gains the focus here also
    // opens by that route.
    lista->setFocus(Qt::OtherFocusReason);
    // Already holding the focus, the list gets no new arrival to open on.
    abreLista(lista);
}

bool Frm2Cobros::eventFilter(QObject *objeto, QEvent *evento)
{
    // Enter or the left arrow in the type list moves on to the first
    // method's list.
    if (objeto == Tipo && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter || tecla == Qt::Key_Left) {
            enfocaLista(CmdPago1);
            // Returning true keeps the key from the table, which would otherwise handle it as its
            // own navigation.
            return true;
        }
    }
    if (evento->type() == QEvent::FocusIn && (objeto == CmdPago1 || objeto == CmdPago2) && m_listasAbrenAlFoco) {
        // A touch on the list opens it by itself; the focus coming back from
        // its drop-down or from another window is not a new arrival.
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(evento)->reason();
        if (razon != Qt::MouseFocusReason && razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) {
            abreLista(static_cast<QComboBox *>(objeto));
        }
    }
    // The focus event is observed and passed on, so the list still receives the focus in the
    // normal way.
    return QDialog::eventFilter(objeto, evento);
}

// The session takes the amount even when the two do not add up, and the screen shows it. The pay
// key stays hidden until a later amount, or a new total with a discount, makes them agree.
void Frm2Cobros::PonImportePago1(Centimos importe)
{
    const bool cuadra = m_sesion.PonImporte1(importe);
    muestraImportes();
    CmdCobrar->setVisible(cuadra);
    if (!cuadra)
        Aviso(m_app, QStringLiteral("No coinciden los importes con el total"));
}

void Frm2Cobros::PonImportePago2(Centimos importe)
{
    const bool cuadra = m_sesion.PonImporte2(importe);
    muestraImportes();
    CmdCobrar->setVisible(cuadra);
    if (!cuadra)
        Aviso(m_app, QStringLiteral("No coinciden los importes con el total"));
}

// Attaches or removes the sale's customer, then brings the total up to date. The total is
// recalculated in one place per path: inside the card look-up for a customer with a card, or at
// the end for the rest.
void Frm2Cobros::CmdClientes_Click()
{
    auto &venta = m_app.state<EstadoVenta>();
    auto &cliente = m_app.state<EstadoClienteVenta>();
    const bool elegido = FrmClientes2::pide(m_app, this).Elegido;
    if (!elegido) {
        // Leaving the customer screen without a choice may mean "remove" or "never mind", so the
        // operator is asked. After a no the customer stays, and the total is still worked out
        // again below.
        if (Pregunta(m_app, QStringLiteral("¿Desea borrar la asignación  del cliente?"))) {
            // The open table keeps no customer and no discount either.
            anotaClienteMesa(QStringLiteral("0"), 0);
            venta.PonCliente(QStringLiteral("0"), QStringLiteral("0"), 0);
            cliente.CodigoClienteVenta = QStringLiteral("0");
            cliente.NombreClienteVenta.clear();
            ClientePorTarjeta = false;
            LblClientes->clear();
        }
    } else {
        // Cleared before the card is tried; BuscaClienteTarjeta sets it again if the card's
        // customer is found.
        ClientePorTarjeta = false;
        LblClientes->setText(QStringList{QStringLiteral("Cliente Restaurantes:"),
                                         m_app.state<ParametrosMoneda>().TextoNif + QStringLiteral(": ") + venta.ClienteActual,
                                         QStringLiteral("Nombre: ") + cliente.NombreClienteVenta,
                                         QStringLiteral("Descuento: ") + fmt::formatNumber(venta.DescuentoActual, QString())
                                             + QStringLiteral(" %")}
                                 .join(u'\n'));
        // The open table keeps the customer and the discount.
        anotaClienteMesa(venta.ClienteActual, venta.DescuentoActual);
        // A customer with a card is read again by it: the card box's look-up
        // gives the panel, the discount and the points by card.
        const QString tarjeta = venta.CodInternoCliente.trimmed();
        if (!tarjeta.isEmpty() && tarjeta != u"0") {
            // setText with the text already in the box emits no textChanged, so in that case the
            // look-up is called directly.
            if (txtTarjeta->text() == tarjeta)
                BuscaClienteTarjeta();
            else
                txtTarjeta->setText(tarjeta);
            // The discount the card gives makes amount 1 the whole total.
            if (venta.DescuentoActual != 0) {
                // The look-up has already put the new total in the session but left the amounts
                // alone; passing that same total to CambiaTotal redoes the split. The discount
                // tested above is the one the look-up left, as venta is a reference to the state.
                m_sesion.CambiaTotal(m_sesion.TotalCentimos());
                muestraImportes();
                CmdCobrar->setVisible(true);
            }
            // The total was recalculated by the look-up, so the block below must not do it again.
            return;
        }
    }
    // The amount is worked out again with the customer's discount, once.
    // With a discount amount 1 takes it whole; without one the amounts stay
    // as entered, to be entered again if they no longer add up.
    if (RecalculaTotal) {
        const Centimos nuevo = RecalculaTotal();
        if (venta.DescuentoActual != 0) {
            m_sesion.CambiaTotal(nuevo);
            muestraImportes();
            // An earlier mismatch may have hidden the pay key; with the split redone it can be
            // shown again.
            CmdCobrar->setVisible(true);
        } else if (nuevo != m_sesion.TotalCentimos()) {
            m_sesion.PonTotal(nuevo);
            muestraImportes();
        }
    }
}

// Writes the customer to the current table. A failure gives a notice and nothing more: the caller
// goes on and the sale keeps the customer it was given.
void Frm2Cobros::anotaClienteMesa(const QString &cliente, double descuento)
{
    const QString mesa = m_app.state<EstadoVenta>().MesaActual;
    // Starts as true so that a step that fails with an error shows its own notice and not the one
    // for a table already charged.
    bool puesto = true;
    const auto r = IntentaPaso(m_app, QStringLiteral("CambiaClienteMesa "),
                               [&] { puesto = PonClienteMesa(m_app, cliente, descuento, mesa); });
    if (!r)
        Aviso(m_app, QStringLiteral("No se ha podido asignar el cliente a la mesa: ") + r.error());
    else if (!puesto)
        Aviso(m_app, QString::fromUtf16(kMesaCobradaEnOtroTerminal));
}

// Runs at each change of the text, so while a code is typed by hand the incomplete codes are
// looked up too; one that matches nobody takes the customer off until a later character completes
// a known code.
void Frm2Cobros::BuscaClienteTarjeta()
{
    const QString tarjeta = txtTarjeta->text();
    try {
        // An empty box gives an empty customer without asking the database, and then follows the
        // same path as a code not found.
        const ClienteCobro c = tarjeta.isEmpty() ? ClienteCobro{} : BuscaClienteTarjetaCobro(m_app, tarjeta);
        ClientePorTarjeta = c.Existe;
        if (!c.Existe) {
            LblClientes->clear();
            QuitaClienteTarjeta(m_app);
        } else {
            PonClienteTarjeta(m_app, c, tarjeta);
            LblClientes->setText(QStringList{QStringLiteral("Cliente :"), QStringLiteral("COD: ") + c.CodInterno,
                                             QStringLiteral("Nombre: ") + c.Nombre,
                                             QStringLiteral("Descuento: ") + fmt::formatNumber(c.Descuento, QString())
                                                 + QStringLiteral(" %"),
                                             QStringLiteral("Puntos Existentes: ") + QString::number(c.Puntos)}
                                     .join(u'\n'));
        }
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("BuscaClienteTarjeta ") + TextoErrorRegistro(e));
        // After a failed look-up the total and the amounts are left as they were; the error goes
        // to the log without a notice.
        return;
    }
    // The amounts stay as entered: after a new total they are entered
    // again, and the pay key refuses two that do not add up to it.
    if (RecalculaTotal) {
        m_sesion.PonTotal(RecalculaTotal());
        muestraImportes();
    }
}

void Frm2Cobros::CmdPax_Click()
{
    auto &venta = m_app.state<EstadoVenta>();
    const ResultadoCambiaCantidad tecleado =
        FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Cambio de comensales"), venta.ComensalesActual);
    // parseNumber only decides whether the text is accepted; the diners are stored as the text
    // typed. Text that is not a number is dropped and the old value stays.
    if (!tecleado.Cancelado && fmt::parseNumber(tecleado.Valor))
        venta.PonComensalesActual(tecleado.Valor);
}

// Confirms the payment. The checks and the company card come first and can return early;
// DatosDocumento, the points and m_resultado are written after them, so a refused attempt does not
// leave half a document behind.
void Frm2Cobros::CmdCobrar_Click()
{
    auto &cobro = m_app.state<EstadoCobro>();
    auto &doc = m_app.state<DatosDocumento>();
    const auto &venta = m_app.state<EstadoVenta>();
    // An empty text means the session accepts the payment; otherwise it is the reason shown to the
    // operator.
    const QString rechazo = m_sesion.Rechazo();
    if (!rechazo.isEmpty()) {
        Aviso(m_app, rechazo);
        if (m_sesion.Forma1().Codigo == m_sesion.Forma2().Codigo)
            EscribeLog(m_app, QStringLiteral("Intento cobro multiple con dos formas iguales ") + m_sesion.Forma1().Codigo);
        return;
    }
    resultadoTarjetaEmpresa = true;
    // A refused second card leaves the first one's charge in this list. Clearing it at each press
    // keeps that charge from being counted twice when the operator tries again.
    SaldosTarjetaEmpresa.clear();
    // A company card pays its part from its holder's balance, charged with
    // the sale; a balance that does not cover it keeps the screen open.
    for (int forma = 1; forma <= 2; ++forma) {
        if ((forma == 1 ? m_sesion.Forma1() : m_sesion.Forma2()).Codigo != u"TJE")
            continue;
        if (sinClienteDosCobros(venta.ClienteActual)) {
            // Back to the payment screen, where the card is read.
            Aviso(m_app, QStringLiteral("Para usar la tarjeta PREPAGO, tiene que pasar la tarjeta (en la pantalla anterior) "
                                        "antes de pulsar las dos formas de pago"));
            reject();
            return;
        }
        frmTEmpresa tarjeta(m_app, this);
        tarjeta.CodigoCliente = venta.ClienteActual;
        tarjeta.NombreCliente = m_app.state<EstadoClienteVenta>().NombreClienteVenta;
        // The card is asked for its own part, not for the whole sale: with 30.00 and 20.00 and the
        // card as method 2, it is asked for 20.00.
        tarjeta.TotalPagar = forma == 1 ? m_sesion.Importe1Centimos() : m_sesion.Importe2Centimos();
        tarjeta.SegundaFormaCobro = true;
        tarjeta.RealizarTransaccion();
        m_app.dialogs().show(tarjeta);
        resultadoTarjetaEmpresa = tarjeta.Transaccion_bien;
        if (!resultadoTarjetaEmpresa) {
            return;
        }
        SaldosTarjetaEmpresa << tarjeta.Movimiento();
    }
    // The payment description below is made from the captions of the two amount keys, so they are
    // refreshed first.
    muestraImportes();
    cobro.HayPropina = false;
    cobro.FormaPago1Venta = m_sesion.Forma1().Codigo;
    cobro.FormaPago2Venta = m_sesion.Forma2().Codigo;
    cobro.FormaPagoActual = m_sesion.FormaPagoVenta();
    cobro.DosFormasPago = m_sesion.DosFormasPago();
    // The money handed over includes the change: amounts of 30.00 and 20.00 with 5.00 of change
    // give 55.00. EntregadoDocumento reaches the same 55.00 from the total of 50.00 plus the
    // change.
    cobro.ImporteEntregado = m_sesion.Importe1Centimos() + m_sesion.Importe2Centimos() + m_sesion.CambioCentimos();
    cobro.ImporteDevolucion = m_sesion.CambioCentimos();
    m_app.state<EstadoMesaAbierta>().ClienteDocumento =
        sinClienteDosCobros(venta.ClienteActual) ? QStringLiteral("0") : venta.ClienteActual;
    doc.Importe1Documento = m_sesion.Importe1Centimos();
    doc.Importe2Documento = m_sesion.Importe2Centimos();
    doc.FormaPago1Documento = cobro.FormaPago1Venta;
    doc.FormaPago2Documento = cobro.FormaPago2Venta;
    doc.EntregadoDocumento = m_sesion.TotalCentimos() + m_sesion.CambioCentimos();
    doc.CambioDocumento = m_sesion.CambioCentimos();
    doc.ImporteDocumento = m_sesion.TotalCentimos();
    // The document carries this mark in place of one method; the two real codes are in
    // FormaPago1Documento and FormaPago2Documento.
    doc.FormaPagoDocumento = QStringLiteral("XXX");
    const QString moneda = m_app.state<ParametrosMoneda>().SimboloMoneda;
    cobro.DescripcionFormaPagoDocumento = m_sesion.Forma1().Descripcion + u' ' + LblCobradoA->caption() + moneda + u' '
                                          + m_sesion.Forma2().Descripcion + u' ' + LblCobradoB->caption() + moneda;
    // The sale's points go to the customer with the document.
    auto &cliente = m_app.state<EstadoClienteVenta>();
    // Points need a customer and, where m_puntosSoloPorTarjeta is set, one attached by card.
    // Customer "12" chosen without a card gets them on the plain screen, with TarjetaPuntos left
    // empty, but not on FRm2CobrosZapper, where ClientePuntos is left empty too.
    cliente.ApuntaPuntos = !sinClienteDosCobros(venta.ClienteActual) && (ClientePorTarjeta || !m_puntosSoloPorTarjeta);
    cliente.ClientePuntos = cliente.ApuntaPuntos ? venta.ClienteActual : QString();
    cliente.TarjetaPuntos = cliente.ApuntaPuntos && ClientePorTarjeta ? venta.CodInternoCliente : QString();
    cliente.MovimientoSinTarjeta = true;
    // Set immediately before accepting, so a result is present only for a payment that passed the
    // checks above.
    m_resultado = ResultadoDosCobros{cobro.FormaPago1Venta, doc.Importe1Documento, cobro.FormaPago2Venta,
                                     doc.Importe2Documento, SaldosTarjetaEmpresa, m_sesion.CambioCentimos()};
    QDialog::accept();
}

// Escape reaches this method as well as the exit key, so both leave Resultado() empty, even if the
// same dialog was confirmed before.
void Frm2Cobros::reject()
{
    m_resultado.reset();
    QDialog::reject();
}

void Frm2Cobros::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Read at showing time because the opener sets Impreso after construction. With the list
    // hidden, the sale keeps the type of the document already printed.
    Tipo->setVisible(!Impreso);
}

} // namespace tpv
