/*
 * Customers are listed with the chosen one's delivery notes and credit documents, and marked notes
 * or typed ticket numbers become invoices. Choosing a row sets ClienteCodigo, and
 * CargaDocumentosCliente then fills m_albaranes and m_credito along with their grids; a grid row
 * is used as an index into its list, so both are replaced together. The marks of notes live in the
 * grid, and changing one recalculates the fuel discount and the usable keys. Invoicing keeps an
 * order: wait for the series, store, sign, and only then collect or print.
 */
#include "customers/frm_control_clientes.h"

#include "core/ajustes_maquina.h"
#include "customers/acciones_cuentas_clientes.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "customers/frm_nuevo_cliente.h"
#include "fiscal/cadena_ticketbai.h"
#include "platform/vb_format.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/ajustes_caja.h"
#include "state/catalogo_cobros.h"
#include "state/estado_cajon.h"
#include "state/estado_facturacion_certificada.h"
#include "state/listado_visor.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/mensajes_pantalla.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"
#include "core/servicios.h"
#include "core/documentos_venta.h"
#include "platform/db_error.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>

namespace tpv {

namespace {

// No invoice is numbered while another till signs in this series.
void esperaSerieLibre(App &app)
{
    // Does nothing unless certified invoicing is on. The three ways of invoicing call it just
    // before they store.
    if (app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
        InsertaDocumentoConcatenaBloqueoPrevio(app, QString());
}

// The widths of the first columns of a grid, in twips.
void anchos(QTableWidget &rejilla, std::initializer_list<int> medidas)
{
    // The narrow spacer columns keep their width.
    rejilla.horizontalHeader()->setMinimumSectionSize(1);
    // Widths go to the columns from 0 onwards; columns past the end of the list keep the width
    // they had.
    int c = 0;
    for (const int ancho : medidas)
        rejilla.setColumnWidth(c++, ui::twips(ancho));
}

} // namespace

FrmControlClientes::FrmControlClientes(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("FrmControlClientes"), QStringLiteral("Control de Pagos de Clientes"), {1000, 700});
    auto *layout = new QVBoxLayout(this);

    Clientes = ui::CreaRejilla(this, QStringLiteral("Clientes"),
                       {QString(), QStringLiteral("Dni"), QStringLiteral("Nombre"), QStringLiteral("Direccion"),
                        QStringLiteral("Poblacion"), QStringLiteral("Dto"), QStringLiteral("Codigo"),
                        QStringLiteral("Puntos"), QStringLiteral("CodInterno")});
    // The card code and the points only with points cards.
    const bool puntos = m_app.state<AjustesCaja>().TarjetaPuntos;
    // The name column narrows from 4000 to 3200 twips when the card code and the points, 800 each,
    // are shown.
    anchos(*Clientes, {100, 1000, puntos ? 3200 : 4000, 2000, 2000, 600, 800, 800});
    for (int c : {6, 7})
        Clientes->setColumnHidden(c, !puntos);
    // The internal code is filled in but not shown; the methods take it from m_clientes, using the
    // row as index.
    Clientes->setColumnHidden(8, true);
    layout->addWidget(Clientes, 2);
    connect(Clientes, &QTableWidget::cellClicked, this, [this](int fila, int) { EligeCliente(fila); });
    // The operator moving the current cell to another row (the keys of a
    // keyboard, a press before its click) chooses that row's customer; the
    // marks change only by the press.
    connect(Clientes, &QTableWidget::currentCellChanged, this, [this](int fila, int, int anterior, int) {
        // m_sinEleccion silences moves made while the grid is filled or gone through by code.
        // Comparing with anterior ignores a move between columns, fila >= 0 ignores the loss of
        // the current cell, and m_filaPintada ignores the move haceActual itself makes.
        if (!m_sinEleccion && fila != anterior && fila >= 0 && fila != m_filaPintada)
            eligeSinMarcar(fila);
    });
    auto *desplaza = new QHBoxLayout;
    cmdArriba = new ui::TouchButton(this);
    cmdArriba->setObjectName(QStringLiteral("cmdArriba"));
    cmdArriba->setPicture(ui::FrmDibujosMesas::ImageList48(24));
    cmdabajo = new ui::TouchButton(this);
    cmdabajo->setObjectName(QStringLiteral("cmdabajo"));
    cmdabajo->setPicture(ui::FrmDibujosMesas::ImageList48(25));
    for (ui::TouchButton *b : {cmdArriba, cmdabajo}) {
        b->setMinimumSize(90, 50);
        desplaza->addWidget(b);
    }
    desplaza->addStretch(1);
    layout->addLayout(desplaza);
    connect(cmdArriba, &QAbstractButton::clicked, this, [this] { MueveCliente(-1); });
    connect(cmdabajo, &QAbstractButton::clicked, this, [this] { MueveCliente(1); });

    auto *fechas = new QHBoxLayout;
    fechas->addWidget(new QLabel(QStringLiteral("Control de Albaranes entre"), this));
    Label2 = new QDateEdit(m_app.clock().today().addMonths(-12), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    fechas->addWidget(Label2);
    fechas->addWidget(new QLabel(QStringLiteral("y"), this));
    label4 = new QDateEdit(m_app.clock().today(), this);
    label4->setObjectName(QStringLiteral("label4"));
    label4->setDisplayFormat(QStringLiteral("dd/MM/yy"));
    fechas->addWidget(label4);
    const QString impuesto = m_app.state<ParametrosDocumentos>().TextoNombImpuesto;
    const QString titulos[4] = {QStringLiteral("Todos"), impuesto + QStringLiteral(" incluido"),
                                impuesto + QStringLiteral(" no incluido"), QStringLiteral("No pagados")};
    for (int i = 0; i < 4; ++i) {
        Option1[size_t(i)] = new QRadioButton(titulos[i], this);
        Option1[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        fechas->addWidget(Option1[size_t(i)]);
        // clicked, unlike toggled, stays silent when code calls setChecked. The operator's press
        // stores the filter and lists again; eligeSinMarcar and FacturaVariosClientes can move the
        // buttons without that happening.
        connect(Option1[size_t(i)], &QRadioButton::clicked, this, [this, i] {
            GuardaAjuste(m_app, kSeccionValoresDefecto, QStringLiteral("MostrarAlbaranes"), QString::number(i));
            CargaDocumentosCliente();
        });
    }
    // The stored value may be anything: "7" is out of range and "abc" reads as 0, so both open the
    // screen on the first filter.
    int filtro = LeeAjuste(m_app, kSeccionValoresDefecto, QStringLiteral("MostrarAlbaranes"), QStringLiteral("0")).toInt();
    Option1[size_t(filtro >= 0 && filtro < 4 ? filtro : 0)]->setChecked(true);
    layout->addLayout(fechas);
    // A change of period lists the customer again once the dates settle.
    Timer2 = new QTimer(this);
    Timer2->setSingleShot(true);
    Timer2->setInterval(300);
    connect(Timer2, &QTimer::timeout, this, &FrmControlClientes::CargaDocumentosCliente);
    // Each change restarts the 300 ms, so stepping through several dates reads the lists once,
    // after the last step.
    connect(Label2, &QDateEdit::dateChanged, Timer2, qOverload<>(&QTimer::start));
    connect(label4, &QDateEdit::dateChanged, Timer2, qOverload<>(&QTimer::start));

    MshAlbaran = ui::CreaRejilla(this, QStringLiteral("MshAlbaran"),
                         {QStringLiteral("Aceptar"), QStringLiteral("Documento"), QStringLiteral("Fecha"), QStringLiteral("Hora"),
                          QStringLiteral("PAX"), QString(), QStringLiteral("Importe"), QStringLiteral("Marcado"), QString(),
                          QString(), QStringLiteral("Pag2")});
    // The mark is kept as "0" or "1" in a hidden column; the tick the operator sees is in column
    // 0.
    for (int c : {kColMarca, 8, 9})
        MshAlbaran->setColumnHidden(c, true);
    // A shop counts no covers.
    MshAlbaran->setColumnHidden(kColPax, m_app.state<ParametrosPantallaVentas>().EsTienda);
    anchos(*MshAlbaran, {800, 1100, 1000, 600, 500, 100, 800});
    layout->addWidget(MshAlbaran, 2);
    connect(MshAlbaran, &QTableWidget::cellClicked, this, [this](int fila, int) { MarcaAlbaran(fila); });
    Label6 = new QLabel(this);
    Label6->setObjectName(QStringLiteral("Label6"));
    layout->addWidget(Label6);

    Label7 = new QLabel(QStringLiteral("Control de Facturas Pendientes"), this);
    Label7->setObjectName(QStringLiteral("Label7"));
    layout->addWidget(Label7);
    MshCredito = ui::CreaRejilla(this, QStringLiteral("MshCredito"),
                         {QStringLiteral("Documento"), QStringLiteral("Fecha"), QStringLiteral("Hora"), QStringLiteral("Importe"),
                          QString(), QStringLiteral("Debido")});
    anchos(*MshCredito, {1800, 1000, 600, 800, 50, 700});
    layout->addWidget(MshCredito, 1);
    connect(MshCredito, &QTableWidget::cellClicked, this, [this](int fila, int) { MshCredito_Click(fila); });
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    layout->addWidget(Label5);

    auto *botones = new QHBoxLayout;
    CmdFormaPago1 = new QComboBox(this);
    CmdFormaPago1->setObjectName(QStringLiteral("CmdFormaPago1"));
    const auto &formas = m_app.state<CatalogoCobros>().ListaFormasPago;
    // Starts at 1, so the first entry of the catalogue is not offered. A form that is skipped is
    // missing from both List1 and the combo, which keeps the combo's index valid in List1.
    for (qsizetype i = 1; i < formas.size(); ++i) {
        if (formas.at(i).Codigo == u"ZAP" || formas.at(i).TipoImpresion == u"N")
            continue;
        List1 << formas.at(i).Codigo;
        CmdFormaPago1->addItem(formas.at(i).Descripcion);
    }
    // The combo chose its first item before the handler below was connected, so the variable is
    // set by hand. With no form to offer, value(0) gives an empty text.
    FormaPagoFactura = List1.value(0);
    connect(CmdFormaPago1, &QComboBox::currentIndexChanged, this, [this](int i) { FormaPagoFactura = List1.value(i); });
    botones->addWidget(CmdFormaPago1);
    const auto boton = [&](const char *nombre, const QString &texto) {
        return ui::TeclaEnFila(*botones, this, QString::fromLatin1(nombre), texto, {0, 60});
    };
    command4 = boton("command4", QStringLiteral("Todo"));
    Command3 = boton("Command3", QStringLiteral("Buscar"));
    Command2 = boton("Command2", QStringLiteral("Grabar"));
    Command5 = boton("Command5", QStringLiteral("Visualiza"));
    SonicClickUltra1 = boton("SonicClickUltra1", QStringLiteral("Cobrar albaranes"));
    SonicClickUltra2 = boton("SonicClickUltra2", QStringLiteral("Selección múltiple clientes"));
    CmdFacturaTickets = boton("CmdFacturaTickets", QStringLiteral("Facturar tickets"));
    Check1 = new QCheckBox(QStringLiteral("Todos"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->hide();
    botones->addWidget(Check1);
    // calculaGasoleo puts the real litres, price and amount in this caption before it shows the
    // key.
    Command6 = boton("Command6", QStringLiteral("100 Litros x 0,01=-2,35"));
    Command6->hide();
    connect(Command6, &QAbstractButton::clicked, this, &FrmControlClientes::Command6_Click);
    Command1 = boton("Command1", QStringLiteral("Salir"));
    namespace D = ui::FrmDibujosMesas;
    const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {
        {command4, D::ImageList48(29)},          {Command1, D::ImageList128(1)},
        {Command2, D::NuevosimagenBotones48(6)}, {Command3, D::ImageList128(6)},
        {Command5, D::NuevosimagenBotones128(2)}, {SonicClickUltra1, D::NuevosimagenBotones128(2)},
        {SonicClickUltra2, D::NuevosimagenBotones128(2)}};
    for (const auto &[b, dibujo] : dibujos)
        b->setPicture(dibujo);
    layout->addLayout(botones);
    connect(Command5, &QAbstractButton::clicked, this, &FrmControlClientes::VisualizaAlbaranes);
    connect(SonicClickUltra2, &QAbstractButton::clicked, this, &FrmControlClientes::SeleccionMultiple);
    // Each row goes through MarcaAlbaran, which toggles, so on a list without marks the first
    // press marks every note and the second clears them.
    connect(command4, &QAbstractButton::clicked, this, [this] {
        for (int f = 0; f < MshAlbaran->rowCount(); ++f)
            MarcaAlbaran(f);
    });
    connect(Command3, &QAbstractButton::clicked, this, &FrmControlClientes::Buscar);
    connect(Command2, &QAbstractButton::clicked, this, &FrmControlClientes::Grabar);
    connect(CmdFacturaTickets, &QAbstractButton::clicked, this, &FrmControlClientes::FacturarTickets);
    // Appears when MarcaAlbaran finds a marked note with something left to collect.
    SonicClickUltra1->hide();
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, &FrmControlClientes::CobrarAlbaranes);
    connect(Command1, &QAbstractButton::clicked, this, &QDialog::reject);

    // Comes last because loading the customers also lists the first one's documents, which uses
    // the grids, labels and keys created above.
    ActivaFacturacion();
    cargaClientes();
}

void FrmControlClientes::cargaClientes()
{
    try {
        m_clientes = DameClientesCuenta(m_app);
    } catch (const std::exception &e) {
        // A failed read leaves no customers, and llenaClientes then clears the documents too, so
        // nothing of an earlier customer stays on the screen.
        m_clientes.clear();
        Aviso(m_app, QStringLiteral("Error al cargar los clientes ") + TextoError(e));
    }
    llenaClientes();
    if (!m_clientes.isEmpty())
        muestraCliente(0);
}

void FrmControlClientes::llenaClientes()
{
    // The rows must follow m_clientes in the same order, as the other methods use a grid row as an
    // index into it.
    QList<QStringList> filas;
    for (const ClienteCuenta &c : m_clientes)
        filas << QStringList{QString(), c.Dni, c.Nombre, c.Direccion, c.Poblacion, TextoNumero(c.Descuento),
                             c.Codigo, TextoNumero(c.Puntos), c.CodInterno};
    // The painted row belonged to the previous filling; with -1, haceActual does not recolour a
    // row that now holds another customer.
    m_filaPintada = -1;
    {
        // Filling the grid can move its current cell, which must not count as a choice. The flag
        // gets its former value back at the end of the block, also when an exception leaves it.
        const QScopedValueRollback sinEleccion(m_sinEleccion, true);
        ui::LlenaRejilla(*Clientes, filas);
    }
    // With the code empty, cargaCredito reads nothing and hides its grid, so no documents are
    // listed without a customer.
    ClienteCodigo.clear();
    m_albaranes.clear();
    MshAlbaran->setRowCount(0);
    Label6->clear();
    cargaCredito();
}

void FrmControlClientes::pintaFila(int fila, const QColor &color)
{
    // Rows out of range are ignored, so haceActual may pass m_filaPintada while it is still -1.
    if (fila < 0 || fila >= Clientes->rowCount())
        return;
    for (int c = 1; c <= 5; ++c)
        if (QTableWidgetItem *item = Clientes->item(fila, c))
            item->setBackground(color);
}

// Moves the choice by paso, -1 or 1 from the arrow keys, and clamps it to the list: with 5
// customers, row 4 and paso 1 stay at 4. Without a current row it starts at 0. The scroll is
// separate and works from the row at the top of the view; in an empty grid rowAt(0) is -1 and the
// range check stops it.
void FrmControlClientes::MueveCliente(int paso)
{
    // The list scrolls one row with each press, the chosen row with it.
    if (const int arriba = Clientes->rowAt(0) + paso; arriba >= 0 && arriba < Clientes->rowCount())
        Clientes->scrollToItem(Clientes->item(arriba, 1), QAbstractItemView::PositionAtTop);
    if (!m_clientes.isEmpty()) {
        const int actual = Clientes->currentRow();
        const int fila = actual < 0 ? 0 : std::clamp(actual + paso, 0, int(m_clientes.size()) - 1);
        // At an end the notes of the customer already listed, and their
        // marks, stay as they are.
        if (fila != actual || m_clientes.at(fila).CodInterno != ClienteCodigo) {
            muestraCliente(fila);
            Clientes->scrollToItem(Clientes->item(fila, 1));
        }
    }
    Clientes->setFocus();
}

void FrmControlClientes::EligeCliente(int fila)
{
    if (fila < 0 || fila >= m_clientes.size())
        return;
    // In multiple selection one press does both: it toggles the customer's mark and lists the
    // customer's notes.
    if (m_multiple)
        marcaCliente(fila);
    eligeSinMarcar(fila);
}

void FrmControlClientes::eligeSinMarcar(int fila)
{
    if (fila < 0 || fila >= m_clientes.size())
        return;
    // A customer chosen on the list shows all its notes, and the screen
    // opens so next time.
    const bool yaTodos = Option1[0]->isChecked();
    if (!yaTodos) {
        Option1[0]->setChecked(true);
        GuardaAjuste(m_app, kSeccionValoresDefecto, QStringLiteral("MostrarAlbaranes"), QStringLiteral("0"));
    }
    // The customer already shown with all its notes keeps them listed with
    // their marks, unless a change of period waits to be listed.
    if (yaTodos && !Timer2->isActive() && !ClienteCodigo.isEmpty() && m_clientes.at(fila).CodInterno == ClienteCodigo) {
        haceActual(fila);
        DescuentoLitro = 0;
        return;
    }
    muestraCliente(fila);
}

void FrmControlClientes::haceActual(int fila)
{
    // The row left pale yellow, the row chosen light green.
    pintaFila(m_filaPintada, QColor(255, 255, 128));
    pintaFila(fila, QColor(128, 255, 128));
    // Must be set before the current cell moves: the grid's signal is compared with it, and with
    // the old value the same row would be chosen a second time.
    m_filaPintada = fila;
    Clientes->setCurrentCell(fila, 1);
    Clientes->selectRow(fila);
}

void FrmControlClientes::muestraCliente(int fila)
{
    if (fila < 0 || fila >= m_clientes.size())
        return;
    haceActual(fila);
    ClienteCodigo = m_clientes.at(fila).CodInterno;
    // A price per litre typed for one customer does not pass to the next; 0 goes back to the
    // settings' discount.
    DescuentoLitro = 0;
    // The read below already uses the dates on the screen, so a pending timer would only repeat it
    // and drop the marks made meanwhile.
    Timer2->stop();
    CargaDocumentosCliente();
}

void FrmControlClientes::CargaDocumentosCliente()
{
    // The hourglass while both lists are read and listed.
    const PunteroEsperaMientras espera;
    // The two reads stand alone: if this one fails and the old notes stay, the credit documents
    // are still read. Its result matters only to FacturaVariosClientes.
    CargaAlbaranesPendientes();
    cargaCredito();
}

void FrmControlClientes::cargaCredito()
{
    QList<DocumentoCredito> credito;
    // Without a customer nothing is read, and the empty list put up below hides both the grid and
    // its label.
    if (!ClienteCodigo.isEmpty()) {
        try {
            credito = DameDocumentosCredito(m_app, ClienteCodigo);
        } catch (const std::exception &e) {
            // The list read last stays on the screen.
            Aviso(m_app, QStringLiteral("Error al cargar los documentos a crédito ") + TextoError(e));
            return;
        }
    }
    // Replaced only after a good read, together with the grid, so that MshCredito_Click finds the
    // document at the index of the row pressed.
    m_credito = credito;
    Centimos total = 0;
    QList<QStringList> filas;
    for (const DocumentoCredito &d : m_credito) {
        // The amounts as their stored text: no grouping on the server database.
        filas << QStringList{d.Documento, d.Fecha.toString(QStringLiteral("dd/MM/yyyy")), d.Hora.toString(QStringLiteral("HH:mm")),
                             FormateaTextoDosDecimales(m_app, FormateaCentimos(d.Importe)), QString(),
                             FormateaTextoDosDecimales(m_app, FormateaCentimos(d.Devido))};
        // The label adds up what is still owed, not the documents' amounts: an invoice of 100.00
        // with 30.00 owed counts as 30.00.
        total += d.Devido;
    }
    ui::LlenaRejilla(*MshCredito, filas);
    const bool hay = !m_credito.isEmpty();
    MshCredito->setVisible(hay);
    Label5->setVisible(hay);
    Label5->setText(QStringLiteral("Tiene ") + FormateaCentimos(total) + u' '
                    + m_app.state<ParametrosMoneda>().SimboloMoneda + QStringLiteral("  a Documentos a Crédito"));
}

void FrmControlClientes::MshCredito_Click(int fila)
{
    if (fila < 0 || fila >= m_credito.size())
        return;
    // A copy, so that a reload of m_credito while a dialog is open cannot change the document
    // being settled.
    const DocumentoCredito d = m_credito.at(fila);
    // Zero or a negative debt asks to pay back instead of to collect.
    const QString pregunta = d.Devido > 0 ? QStringLiteral("¿Desea cobrar el saldo pendiente del Documento ")
                                          : QStringLiteral("¿Desea abonar el saldo pendiente del Documento ");
    // The document is shown as its two-character prefix and its number without leading zeros:
    // AA0000000000123 reads AA123.
    if (!Pregunta(m_app, pregunta + d.Documento.left(2) + QString::number(d.Documento.mid(2).toLongLong()) + u'?'))
        return;
    Servicio<AccionesPantallaVentas>(m_app).AbreCobroDebidos(m_app, d.Documento);
    CargaDocumentosCliente();
}

bool FrmControlClientes::ClienteMarcado(int fila) const
{
    // The mark is user data on the item of column 1, so it belongs to the grid and not to
    // m_clientes. A row without that item, or with nothing stored in it, reads as unmarked.
    const QTableWidgetItem *i = Clientes->item(fila, 1);
    return i && i->data(Qt::UserRole).toBool();
}

void FrmControlClientes::marcaCliente(int fila)
{
    QTableWidgetItem *i = Clientes->item(fila, 1);
    // A customer without a tax id gets no invoice of its own.
    if (!i || i->text() == u"0")
        return;
    // Toggles the mark. The flag and its picture change together, and the empty QVariant removes
    // the picture.
    const bool marcado = !i->data(Qt::UserRole).toBool();
    i->setData(Qt::UserRole, marcado);
    i->setData(Qt::DecorationRole, marcado ? QVariant(ui::FrmDibujosMesas::ImageList48(29).scaled(16, 16)) : QVariant());
}

void FrmControlClientes::desmarcaClientes()
{
    // marcaCliente toggles, so only marked rows are passed; an unmarked one would gain a mark
    // here.
    for (int f = 0; f < Clientes->rowCount(); ++f)
        if (ClienteMarcado(f))
            marcaCliente(f);
}

void FrmControlClientes::SeleccionMultiple()
{
    m_multiple = !m_multiple;
    // Its caption red while the mode is on, dark again when off.
    SonicClickUltra2->setForeColor(m_multiple ? QColor(255, 0, 0) : QColor(28, 28, 28));
    if (!m_multiple)
        desmarcaClientes();
    // Grabar is usable in this mode even without marked notes, so the keys are set again once
    // m_multiple has changed.
    ActivaFacturacion();
    Check1->show();
}

// Makes up to two invoices for each marked customer, one per tax filter. ClienteCodigo, the filter
// buttons and m_albaranes are changed on the way, because the listing and ModoLineas read them. An
// invoice that fails shows its box and the loop goes on with the next, so earlier invoices stay
// stored.
void FrmControlClientes::FacturaVariosClientes()
{
    // The rows gone through are not chosen as the operator's.
    const QScopedValueRollback sinEleccion(m_sinEleccion, true);
    for (int fila = 0; fila < m_clientes.size(); ++fila) {
        if (!ClienteMarcado(fila))
            continue;
        Clientes->selectRow(fila);
        ClienteCodigo = m_clientes.at(fila).CodInterno;
        // One invoice for the notes with the tax included, one for the rest.
        for (const int filtro : {1, 2}) {
            // setChecked does not run the clicked handler, so the stored filter is left alone and
            // the notes are read just once, below.
            Option1[size_t(filtro)]->setChecked(true);
            bool leidos = false;
            {
                const PunteroEsperaMientras espera;
                leidos = CargaAlbaranesPendientes();
                cargaCredito();
            }
            // Notes that could not be read are not invoiced.
            if (!leidos)
                continue;
            // All the notes listed are taken here, without looking at marks. A single one with
            // something already collected puts the whole invoice on credit: three notes with one
            // part paid give pagados 1 and "CRE".
            QStringList docs;
            int pagados = 0;
            for (const AlbaranPendiente &a : m_albaranes) {
                docs << a.Documento;
                if (a.Cobrado() > 0)
                    ++pagados;
            }
            if (docs.isEmpty())
                continue;
            try {
                esperaSerieLibre(m_app);
                // The fuel discount of the settings' litre bands, as when
                // the notes are marked one customer at a time.
                DescuentoGasoleo gasoleo;
                if (descuentoPorAjustes()) {
                    // The 0 passed as price means that none was typed. Without litres the discount
                    // stays empty.
                    const double litros = LitrosGasoleoAlbaranes(m_app, docs);
                    if (litros > 0)
                        gasoleo = CalculaDescuentoGasoleo(m_app, litros, 0);
                }
                const FacturaDeAlbaranes f = FacturaAlbaranes(
                    m_app, ClienteCodigo, docs, pagados > 0 ? QStringLiteral("CRE") : FormaPagoFactura, gasoleo, ModoLineas());
                // An invoice that could not be stored has already jumped to the catch, so signing,
                // collecting and printing run only for one that exists.
                FirmaDocumentosCertificados(m_app, {f.Documento});
                cobraEnCajon(f);
                cobraConTarjeta(f);
                imprime(f);
            } catch (const std::exception &e) {
                cajaFalloFactura(e);
            }
        }
    }
    // Leaves the screen on the last customer gone through, with the filter back at all notes.
    Option1[0]->setChecked(true);
    CargaDocumentosCliente();
}

void FrmControlClientes::cajaFalloFactura(const std::exception &e)
{
    // Only a DbError carries the SQL that tells which rows failed; any other exception counts as
    // Otras and gets the general box.
    const auto *error = dynamic_cast<const db::DbError *>(&e);
    switch (error ? FilasQueFallan(error->sql()) : FilasVentaFallidas::Otras) {
    case FilasVentaFallidas::Cabecera:
        CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Error en Guardar Datos Comanda"), TextoError(e), this);
        return;
    case FilasVentaFallidas::Lineas:
        CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Error Comanda lineas."), TextoError(e), this);
        return;
    case FilasVentaFallidas::Otras:
        break;
    }
    CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Error grave"),
                QStringLiteral("No se pudo guardar correctamente la factura") + u'\r' + TextoError(e), this);
}

void FrmControlClientes::cobraEnCajon(const FacturaDeAlbaranes &f)
{
    // Only an invoice paid by "CON" goes to the automatic drawer, and a total of 0 is left out. A
    // negative total is sent as well.
    if (!m_app.state<EstadoCajon>().ConCajonAuto || f.FormaPago != u"CON" || f.Importe == 0)
        return;
    // The invoice is stored and signed by now, so a failure here warns the operator and undoes
    // nothing.
    if (!Servicio<AccionesCuentasClientes>(m_app).EnviaCobroCajon(m_app, FormateaCentimos(f.Importe), f.Documento))
        AvisoImportante(m_app, QStringLiteral("No se pudo enviar el cobro de la factura al cajón automático ")
                                   + f.Documento.left(2) + f.Numero);
}

void FrmControlClientes::cobraConTarjeta(const FacturaDeAlbaranes &f)
{
    // The card terminal is handed the invoice total once it is stored, under
    // the invoice's type, series and plain number.
    if (f.FormaPago != u"TAR")
        return;
    // For AA0000000000123 with the plain number 123 the reference is AA123.
    const QString referencia = f.Documento.left(2) + f.Numero;
    if (!Servicio<AccionesCuentasClientes>(m_app).EnviaImportePinpad(m_app, FormateaCentimos(f.Importe), referencia))
        AvisoImportante(m_app, QStringLiteral("No se pudo enviar el importe de la factura al pinpad ") + referencia);
}

void FrmControlClientes::imprime(const FacturaDeAlbaranes &f)
{
    Servicio<AccionesCuentasClientes>(m_app).ImprimeDocumento(m_app, f.Documento);
}

void FrmControlClientes::VisualizaAlbaranes()
{
    // All marked notes are shown, paid ones included, as Grabar would invoice them.
    const QStringList docs = marcados(false);
    if (docs.isEmpty()) {
        Aviso(m_app, QStringLiteral("No hay albaranes seleccionados"));
        return;
    }
    QList<LineaVenta> lineas;
    try {
        // Uses the same ModoLineas as the invoicing, so the preview and the invoice ask for the
        // same breakdown of the notes.
        lineas = LineasFacturaAlbaranes(m_app, docs, ModoLineas());
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("Error al cargar los albaranes ") + TextoError(e));
        return;
    }
    // Both sums come from the listed notes and not from the invoice lines; the fuel discount is
    // added to total further down.
    Centimos total = 0, pagado = 0;
    for (const AlbaranPendiente &a : m_albaranes) {
        if (!docs.contains(a.Documento))
            continue;
        total += a.Importe;
        pagado += a.Cobrado();
    }
    // The invoice's lines as the preview lays out a document's lines.
    QList<LineaTicket> impresas{LineaTicket{}};
    // One blank line opens the list, so the real lines start at index 1.
    const auto linea = [&impresas](const QString &codigo, const QString &descripcion, double cantidad, Centimos importe,
                                   const QString &tipo) {
        LineaTicket l;
        l.Codigo = codigo;
        l.Descripcion = descripcion;
        l.DescripcionTactil = descripcion;
        l.Cantidad = cantidad;
        l.Precio = DeCentimos(importe);
        // A quantity of 0 gives a unit price of 0, which avoids dividing by zero. With 600 cents
        // and a quantity of 3 the unit price is 2.00.
        l.Punitario = cantidad == 0 ? 0 : DeCentimos(importe) / cantidad;
        l.TipoArticulo = tipo;
        impresas << l;
    };
    for (const LineaVenta &l : lineas)
        linea(l.CodigoArticulo, l.Descripcion, l.Cantidad, l.Numerico, l.TipoArticulo);
    // The discount is shown as one more line of quantity 1, and its amount enters the total with
    // its own sign, so the pending figure below counts it.
    if (Gasoleo.Importe != 0) {
        linea(QString(), Gasoleo.Descripcion, 1, Gasoleo.Importe, QStringLiteral("N"));
        total += Gasoleo.Importe;
    }
    QString anadido;
    if (pagado > 0) {
        // The preview also moves the payment form to credit, and it stays so for a later Grabar.
        // The variable is set directly because the combo may not offer "CRE"; when it does, the
        // combo follows.
        FormaPagoFactura = QStringLiteral("CRE");
        const int i = int(List1.indexOf(QStringLiteral("CRE")));
        if (i >= 0)
            CmdFormaPago1->setCurrentIndex(i);
        // With a total of 100.00 and 30.00 collected, the text tells 30.00 paid and 70.00 pending.
        anadido = QStringLiteral("Forma Pago Credito : Importe abonado ") + FormateaCentimos(pagado)
                  + QStringLiteral(" pendiente ") + FormateaCentimos(total - pagado);
    }
    Servicio<ImpresionListados>(m_app).MuestraLineas(m_app, impresas, anadido, this);
}

// Lists the customer's notes by the filter and the two dates. Returns false only when the read
// fails, and then the list, the marks and the discount are untouched; true also covers no customer
// and no notes.
bool FrmControlClientes::CargaAlbaranesPendientes()
{
    FiltroAlbaranes filtro = FiltroAlbaranes::Todos;
    if (Option1[1]->isChecked())
        filtro = FiltroAlbaranes::IvaIncluido;
    else if (Option1[2]->isChecked())
        filtro = FiltroAlbaranes::IvaNoIncluido;
    else if (Option1[3]->isChecked())
        filtro = FiltroAlbaranes::NoPagados;
    QList<AlbaranPendiente> albaranes;
    if (!ClienteCodigo.isEmpty()) {
        try {
            albaranes = DameAlbaranesPendientes(m_app, ClienteCodigo, Label2->date(), label4->date(), filtro);
        } catch (const std::exception &e) {
            // The list read last stays on the screen, its marks with it.
            Aviso(m_app, QStringLiteral("Error al cargar los albaranes ") + TextoError(e));
            return false;
        }
    }
    // The old rows go together with what was worked out from their marks: litres, discount and the
    // two keys that depend on them. DescuentoLitro is kept, so a typed price outlives a change of
    // period or filter.
    MshAlbaran->setRowCount(0);
    m_albaranes.clear();
    LitrosGasoleo = 0;
    Gasoleo = {};
    Command6->hide();
    SonicClickUltra1->hide();
    // A new listing holds no marks.
    ActivaFacturacion();
    if (ClienteCodigo.isEmpty())
        return true;
    m_albaranes = albaranes;
    Centimos total = 0, pagado = 0;
    QList<QStringList> filas;
    for (const AlbaranPendiente &a : m_albaranes) {
        // Starts with an empty text for each column, so those not set below, such as the tick, are
        // blank and not missing.
        QStringList fila(MshAlbaran->columnCount());
        fila[kColNumero] = a.Mostrado;
        fila[kColFecha] = a.Fecha.toString(QStringLiteral("dd/MM/yyyy"));
        fila[kColHora] = a.Hora.toString(QStringLiteral("HH:mm"));
        fila[kColPax] = QString::number(a.Comensales);
        fila[kColImporte] = FormateaTextoDosDecimales(m_app, FormateaCentimos(a.Importe));
        // "0" is the unmarked state that MarcaAlbaran and marcados look for.
        fila[kColMarca] = QStringLiteral("0");
        // Whether it is paid is only told where delivery notes are paid, and
        // of the sundry customer "0" only for the closed periods' notes.
        if (m_app.state<ParametrosDocumentos>().AlbaranPagoContado && (a.Cerrado || ClienteCodigo != u"0")) {
            fila[kColPagado] = a.Pagado() ? QStringLiteral("SI") : QStringLiteral("NO");
            // Added only where the payment column is filled, so the label speaks of paid money
            // just where the grid tells it.
            pagado += a.Cobrado();
        }
        filas << fila;
        total += a.Importe;
    }
    ui::LlenaRejilla(*MshAlbaran, filas);
    // A note whose prices leave the tax out shows its amount underlined.
    for (int f = 0; f < m_albaranes.size(); ++f)
        if (QTableWidgetItem *i = MshAlbaran->item(f, kColImporte); i && m_albaranes.at(f).Iva != 0) {
            QFont letra = i->font();
            letra.setUnderline(true);
            i->setFont(letra);
        }
    const QString moneda = m_app.state<ParametrosMoneda>().SimboloMoneda;
    QString texto = QStringLiteral("Tiene ") + FormateaCentimos(total) + u' ' + moneda + QStringLiteral(" en ")
                    + m_app.state<ParametrosDocumentos>().TextoDocA + QStringLiteral(" sin Facturar");
    if (pagado > 0)
        texto += QStringLiteral(" de los que ") + FormateaCentimos(pagado) + u' ' + moneda + QStringLiteral("  ya estan pagados");
    Label6->setText(texto);
    const bool hay = !m_albaranes.isEmpty();
    // The sundry customer's code reads as the number 0 (its leading digits).
    const QString codigo = ClienteCodigo.trimmed();
    // Only the digits at the start count: "0012A" gives 12 and is a customer, while "000" and
    // "A12" both give 0 and are not.
    qsizetype digitos = 0;
    while (digitos < codigo.size() && codigo.at(digitos).isDigit())
        ++digitos;
    const bool conCliente = hay && codigo.left(digitos).toLongLong() != 0;
    bool conIva = false, sinIva = false;
    for (const AlbaranPendiente &a : m_albaranes)
        (a.Iva != 0 ? conIva : sinIva) = true;
    // The label needs only notes, the grid also a customer whose code is not 0. For the sundry
    // customer the total is told but the notes are not shown for marking.
    MshAlbaran->setVisible(conCliente);
    Label6->setVisible(hay);
    // The mark-all key (command4) marks notes of one VAT kind only.
    command4->setVisible(conCliente && !(conIva && sinIva));
    return true;
}

void FrmControlClientes::MarcaAlbaran(int fila)
{
    if (fila < 0 || fila >= MshAlbaran->rowCount())
        return;
    const bool marcado = MshAlbaran->item(fila, kColMarca)->text() == u"1";
    // One invoice holds notes of one kind: VAT included in the prices, or
    // VAT on top.
    if (!marcado && fila < m_albaranes.size()) {
        // The first other marked note is enough to compare with, because this check keeps all
        // marks of one kind. With a note of Iva 0 marked, pressing one with another Iva gives the
        // message and leaves both as they were. Taking a mark off skips the check.
        for (int f = 0; f < MshAlbaran->rowCount() && f < m_albaranes.size(); ++f) {
            if (f == fila || MshAlbaran->item(f, kColMarca)->text() != u"1")
                continue;
            const bool incluido = m_albaranes.at(f).Iva == 0;
            if (incluido != (m_albaranes.at(fila).Iva == 0)) {
                Aviso(m_app, QStringLiteral("Solo puede seleccionar albaranes con el ")
                                 + m_app.state<ParametrosDocumentos>().TextoNombImpuesto
                                 + (incluido ? QStringLiteral(" incluido") : QStringLiteral(" no incluido")));
                return;
            }
            break;
        }
    }
    // marcados reads this hidden text, so it has to change before the discount and the keys are
    // worked out below. The tick in column 0 is only for the eye and must change with it.
    MshAlbaran->item(fila, kColMarca)->setText(marcado ? QStringLiteral("0") : QStringLiteral("1"));
    MshAlbaran->item(fila, 0)->setText(marcado ? QString() : QStringLiteral("✔"));
    calculaGasoleo();
    // The collect key follows what the marks still owe, where delivery
    // notes are paid; elsewhere nothing counts as owed and it stays as it was.
    if (m_app.state<ParametrosDocumentos>().AlbaranPagoContado)
        SonicClickUltra1->setVisible(!marcados(true).isEmpty());
    ActivaFacturacion();
}

// The invoicing keys work on the marked notes: off while none is marked.
// Several customers' invoicing works on the marked customers, so it keeps
// its key.
void FrmControlClientes::ActivaFacturacion()
{
    // Looks at all marked notes, paid or not, since a paid note can still be invoiced.
    const bool hay = HayAlbaranesMarcados();
    Command2->setEnabled(hay || m_multiple);
    CmdFormaPago1->setEnabled(hay);
    Command5->setEnabled(hay);
}

// Works out the fuel litres of the marked notes and their discount, which Grabar and the preview
// then take from Gasoleo. forzado, passed after the operator types a price, calculates it in
// whatever line mode is in use.
void FrmControlClientes::calculaGasoleo(bool forzado)
{
    // Cleared first, so that no marks, no litres or a failed read leave no discount from an
    // earlier selection for the next invoice.
    LitrosGasoleo = 0;
    Gasoleo = {};
    const QStringList docs = marcados(false);
    if (!docs.isEmpty()) {
        try {
            LitrosGasoleo = LitrosGasoleoAlbaranes(m_app, docs);
        } catch (const std::exception &e) {
            Aviso(m_app, QStringLiteral("Error al cargar los albaranes ") + TextoError(e));
        }
    }
    // The discount goes with the notes broken down line by line, or once the
    // operator has typed one.
    if (LitrosGasoleo <= 0 || !(forzado || DescuentoLitro != 0 || descuentoPorAjustes())) {
        // Gasoleo is still empty at this point, so an invoice made now carries no fuel discount.
        Command6->hide();
        return;
    }
    // A DescuentoLitro of 0 leaves the price to the settings; a typed price, or kSinDescuentoLitro
    // for none, is used in their place.
    Gasoleo = CalculaDescuentoGasoleo(m_app, LitrosGasoleo, DescuentoLitro);
    Command6->setCaption(fmt::formatNumber(LitrosGasoleo, QString()) + QStringLiteral("L x") + fmt::formatNumber(Gasoleo.PorLitro, QString())
                         + QStringLiteral("= ") + fmt::formatNumber(DeCentimos(Gasoleo.Importe), QString()));
    Command6->show();
}

void FrmControlClientes::Command6_Click()
{
    const QString moneda = m_app.state<ParametrosMoneda>().SimboloMoneda;
    const auto r = FrmCambiaCantidad::pide(m_app, this, QStringLiteral("Descuento ") + moneda + QStringLiteral("  Litro"),
                                           fmt::formatNumber(Gasoleo.PorLitro, QString()), QStringLiteral("NONEGATIVOS"));
    if (!r.Aceptado)
        return;
    const auto n = fmt::parseNumber(r.Valor);
    // Unreadable text and negative numbers are both refused here, whatever the keypad let through.
    if (!n || *n < 0) {
        Aviso(m_app, QStringLiteral("Descuento no válido"));
        return;
    }
    // The price already in use changes nothing, so there is neither a question nor a new
    // calculation.
    if (*n == Gasoleo.PorLitro)
        return;
    // The operator confirms the result before it is applied: 100 litres at 0.05 ask about -5.00.
    if (!Pregunta(m_app, fmt::formatNumber(LitrosGasoleo, QString()) + QStringLiteral(" x ") + fmt::formatNumber(*n, QString())
                             + QStringLiteral("= -") + FormateaDosDecimales(*n * LitrosGasoleo) + u' ' + moneda + QChar(13)
                             + QStringLiteral("¿Es correcto?")))
        return;
    // 0 typed asks for no discount, unlike 0 kept, which takes the settings'.
    DescuentoLitro = *n == 0 ? kSinDescuentoLitro : *n;
    calculaGasoleo(true);
}

LineasFactura FrmControlClientes::ModoLineas() const
{
    const auto &pd = m_app.state<ParametrosDocumentos>();
    // A customer who pays the equivalence surcharge has its notes invoiced
    // line by line.
    bool recargo = false;
    // The surcharge is looked up in the customers listed now; a code that is not among them leaves
    // it false.
    for (const ClienteCuenta &k : m_clientes)
        if (k.CodInterno == ClienteCodigo)
            recargo = k.RecargoEquivalencia;
    // The bakery layout counts only once the notes are broken down. With both settings off, a
    // customer with the surcharge still gets Desglose and any other gets Resumen.
    if (!pd.DesgloseAlbaranes && !recargo)
        return LineasFactura::Resumen;
    return pd.DesgloseAlbPanad ? LineasFactura::Panaderia : LineasFactura::Desglose;
}

// Only the plain line-by-line mode takes the settings' discount by itself; Resumen and Panaderia
// do not.
bool FrmControlClientes::descuentoPorAjustes() const { return ModoLineas() == LineasFactura::Desglose; }

bool FrmControlClientes::HayAlbaranesMarcados() const { return !marcados(false).isEmpty(); }

QStringList FrmControlClientes::marcados(bool soloPorCobrar) const
{
    QStringList docs;
    for (int f = 0; f < MshAlbaran->rowCount() && f < m_albaranes.size(); ++f) {
        if (MshAlbaran->item(f, kColMarca)->text() != u"1")
            continue;
        // For collecting, paid notes and those with an amount of 0 or less are left out. The rest
        // come back in the order of the grid.
        if (soloPorCobrar && (m_albaranes.at(f).Pagado() || m_albaranes.at(f).Importe <= 0))
            continue;
        docs << m_albaranes.at(f).Documento;
    }
    return docs;
}

void FrmControlClientes::Grabar()
{
    // In this mode the marked customers decide what is invoiced, and the marks on the notes are
    // not looked at.
    if (m_multiple) {
        if (Pregunta(m_app, QStringLiteral("¿ Desea realizar el cobro de multiples clientes ?")))
            FacturaVariosClientes();
        return;
    }
    const QStringList docs = marcados(false);
    if (docs.isEmpty()) {
        Aviso(m_app, QStringLiteral("No hay albaranes seleccionados"));
        return;
    }
    const auto &textos = m_app.state<ParametrosDocumentos>();
    if (!Pregunta(m_app, QStringLiteral("¿ Desea realizar la ") + textos.TextoDocF.toLower() + QStringLiteral(" de los ")
                             + QString::number(docs.size()) + u' ' + textos.TextoDocA + QStringLiteral(" seleccionados?")))
        return;
    // Comes after the question, so a refusal waits for nothing, and before the invoice is stored
    // and numbered.
    esperaSerieLibre(m_app);
    int pagados = 0;
    // A note counts when something has been collected on it, even in part, and one is enough to
    // move the whole invoice to credit below.
    for (int f = 0; f < m_albaranes.size(); ++f)
        if (MshAlbaran->item(f, kColMarca)->text() == u"1" && m_albaranes.at(f).Cobrado() > 0)
            ++pagados;
    if (pagados > 0) {
        Aviso(m_app, QStringLiteral("De los ") + textos.TextoDocA + QStringLiteral(" seleccionados hay  ") + QString::number(pagados)
                         + QStringLiteral(" que ya estan pagados") + u'\r' + QStringLiteral(" se cambia la forma de pago a CREDITO"));
        // Set before the combo is moved, since "CRE" may not be among the forms it offers.
        FormaPagoFactura = QStringLiteral("CRE");
        const int i = int(List1.indexOf(QStringLiteral("CRE")));
        if (i >= 0)
            CmdFormaPago1->setCurrentIndex(i);
    }
    FacturaDeAlbaranes f;
    try {
        f = FacturaAlbaranes(m_app, ClienteCodigo, docs, FormaPagoFactura, Gasoleo, ModoLineas());
    } catch (const std::exception &e) {
        // Nothing has been signed or collected. Reading the lists again shows what the database
        // now holds, and when that read succeeds the marks are gone.
        cajaFalloFactura(e);
        CargaDocumentosCliente();
        return;
    }
    FirmaDocumentosCertificados(m_app, {f.Documento});
    cobraEnCajon(f);
    cobraConTarjeta(f);
    // The lists are read again before the print question; f still holds the document code that
    // printing needs.
    CargaDocumentosCliente();
    // A signed invoice is printed unasked. One the cash machine collects is
    // printed again by the machine's answer, so the question stays.
    if (m_app.state<EstadoFacturacionCertificada>().FacturacionCertificada
        || Pregunta(m_app, QStringLiteral("¿Desea imprimir la Factura?")))
        imprime(f);
}

void FrmControlClientes::FacturarTickets()
{
    // An invoice for tickets needs a customer of its own, so an empty code and the sundry "0" stop
    // here.
    if (ClienteCodigo.trimmed().isEmpty() || ClienteCodigo.trimmed() == u"0") {
        Aviso(m_app, QStringLiteral("Elija el cliente de la factura"));
        return;
    }
    QString texto;
    {
        // The heading goes through the shared dialog state, so it is set before the prompt is
        // built.
        m_app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("Números de los tickets a facturar");
        FrmNuevoCliente prompt(m_app, this, ModoCliente::Teclado);
        // A list of ticket numbers may run past the prompt's usual length.
        prompt.LargoMaximo = FrmNuevoCliente::kSinLargoMaximo;
        m_app.dialogs().show(prompt);
        // A prompt closed without an answer has no result, and nothing is invoiced.
        if (!prompt.Resultado())
            return;
        texto = *prompt.Resultado();
    }
    QStringList tickets;
    try {
        // An exception from reading the numbers ends the job with its message, before anything is
        // asked or stored.
        tickets = CodigosTickets(texto, m_app.state<AjustesCaja>().SerieTerminal);
    } catch (const std::exception &e) {
        Aviso(m_app, TextoError(e));
        return;
    }
    if (!Pregunta(m_app, QStringLiteral("¿Desea generar una factura con los ") + QString::number(tickets.size())
                             + QStringLiteral(" tickets indicados?")))
        return;
    esperaSerieLibre(m_app);
    FacturaDeAlbaranes f;
    try {
        f = FacturaTickets(m_app, ClienteCodigo, tickets);
    } catch (const std::exception &e) {
        AvisoImportante(m_app, QStringLiteral("No se pudo guardar correctamente la factura") + u'\r' + TextoError(e));
        return;
    }
    // The invoice for tickets is signed and, if wanted, printed; unlike the one for notes, it is
    // not sent to the drawer or the card terminal.
    FirmaDocumentosCertificados(m_app, {f.Documento});
    CargaDocumentosCliente();
    if (Pregunta(m_app, QStringLiteral("¿Desea imprimir la Factura?")))
        imprime(f);
}

void FrmControlClientes::CobrarAlbaranes()
{
    // Only marked notes with something to collect, so a paid note among the marks is passed over
    // in silence.
    const QStringList docs = marcados(true);
    if (docs.isEmpty()) {
        Aviso(m_app, QStringLiteral("No hay albaranes pendientes de cobro seleccionados"));
        return;
    }
    Centimos debido = 0;
    QString serie;
    // Adds up the debt and joins the shown codes in grid order, each after a comma. AA123 owing
    // 1050 cents and AA124 owing 2000 give 3050 and ",AA123,AA124", the form
    // DocumentosSerieAlbaranes splits.
    for (const AlbaranPendiente &a : m_albaranes)
        if (docs.contains(a.Documento)) {
            debido += a.Devido;
            serie += u',' + a.Mostrado;
        }
    if (!Pregunta(m_app, QStringLiteral("¿Desea cobrar ") + FormateaCentimos(debido)
                             + QStringLiteral(" de los albaranes seleccionados ?")))
        return;
    {
        FrmCobroDebidos2 cobro(m_app, this);
        // The payment screen takes its debt and its notes from these two members, so both are set
        // before it is shown.
        cobro.IMporteSerieAlbaranes = debido;
        cobro.UnaSerieAlbaranes = serie;
        m_app.dialogs().show(cobro);
    }
    CargaDocumentosCliente();
    // A good reload has already hidden this key. After a failed one the old notes and marks stay
    // listed, and the key must still go so they are not collected again from here.
    SonicClickUltra1->hide();
    ActivaFacturacion();
    Label6->clear();
}

void FrmControlClientes::Buscar()
{
    auto &d = m_app.state<EstadoDialogos>();
    d.TextoMensaje = QStringLiteral("buscar nombre cliente");
    QString texto, condicion;
    {
        FrmNuevoCliente prompt(m_app, this, ModoCliente::Busqueda);
        m_app.dialogs().show(prompt);
        if (!prompt.Resultado())
            return;
        // Both answers are copied out, as the prompt ends with this block.
        texto = prompt.Resultado()->trimmed();
        condicion = prompt.CondicionBusqueda();
    }
    // Any condition other than the four tested below searches by name.
    BusquedaCliente tipo = BusquedaCliente::Nombre;
    if (condicion == u"TARJETA")
        tipo = BusquedaCliente::Tarjeta;
    else if (condicion == u"DIRECCION")
        tipo = BusquedaCliente::Direccion;
    else if (condicion == u"TELEFONO")
        tipo = BusquedaCliente::Telefono;
    else if (condicion == u"DNI")
        tipo = BusquedaCliente::Dni;
    if (BuscaClientes(texto, tipo))
        cmdArriba->click();
}

// Returns true when the list was put up anew and false when the search failed or found nobody, in
// which case the customers already on the screen stay.
bool FrmControlClientes::BuscaClientes(const QString &texto, BusquedaCliente tipo)
{
    // An empty text is not a search: it brings back the full list of customers.
    if (texto.isEmpty()) {
        cargaClientes();
        return true;
    }
    QList<ClienteCuenta> hallados;
    try {
        hallados = BuscaClientesCuenta(m_app, texto, tipo);
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("Error al buscar clientes ") + TextoError(e));
        return false;
    }
    if (hallados.isEmpty()) {
        AvisoTemporal(m_app, QStringLiteral("No hay clientes con esos datos"));
        return false;
    }
    // Replaced only once something was found. llenaClientes then clears the chosen customer, and
    // the loop below chooses one only by name: "bar" picks "Bar Central", while a customer found
    // by telephone is listed without being chosen here.
    m_clientes = hallados;
    llenaClientes();
    // The first customer whose name begins with the text is chosen.
    for (int f = 0; f < m_clientes.size(); ++f)
        if (m_clientes.at(f).Nombre.startsWith(texto, Qt::CaseInsensitive)) {
            muestraCliente(f);
            Clientes->scrollToItem(Clientes->item(f, 1), QAbstractItemView::PositionAtTop);
            Clientes->setFocus();
            break;
        }
    return true;
}

} // namespace tpv
