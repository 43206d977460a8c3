#include "documents/frm_ver_documento.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/datos_operador_mesa.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/servicios.h"
#include "documents/documentos_sin_cierre.h"
#include "payment/frm_avisos_zapper.h"
#include "payment/visor_documentos.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include <memory>

namespace tpv {

FrmVerDocumento::FrmVerDocumento(App &app, const DocumentoEmitido &doc, QWidget *parent, bool seTrataAnulacion)
    : FrmVerDocumento(app, &doc, parent, seTrataAnulacion)
{
}

FrmVerDocumento::FrmVerDocumento(App &app, std::nullopt_t, QWidget *parent, bool seTrataAnulacion)
    : FrmVerDocumento(app, static_cast<const DocumentoEmitido *>(nullptr), parent, seTrataAnulacion)
{
}

FrmVerDocumento::FrmVerDocumento(App &app, const DocumentoEmitido *doc, QWidget *parent, bool seTrataAnulacion)
    : QDialog(parent)
    , SeTrataAnulacion(seTrataAnulacion)
    , m_app(app)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmVerDocumento"), QStringLiteral("Documento"));
    resize(ui::twips(9000), ui::twips(10200));
    // Without a document the fields keep the captions they have before
    // one is shown.
    const CabeceraVenta c = doc ? doc->cabecera : CabeceraVenta{};
    const auto dato = [doc](const QString &vacio, const auto &valor) { return doc ? QString(valor()) : vacio; };

    auto etiqueta = [this](const char *nombre, const QString &texto, int x, int y, int w, int h = 300) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        l->setGeometry(ui::twipsRect(x, y, w, h));
        return l;
    };
    LblCabecera = etiqueta("LblCabecera", c.Documento, 150, 60, 8700, 360);
    LblCabecera->setFont(ui::dialogFont(12, true));
    etiqueta("CaptionCliente", QStringLiteral("Cliente"), 150, 450, 900);
    TxtCliente = etiqueta("TxtCliente", dato(QString(), [] { return QStringLiteral("0"); }), 1100, 450, 1200);
    LblNombreCliente = etiqueta("LblNombreCliente", dato(QStringLiteral("Operador"), [] { return QString(); }), 2400, 450, 6400);
    auto *mesa = etiqueta("Label13", QStringLiteral("Mesa "), 150, 800, 900);
    Label3 = etiqueta("Label3", dato(QStringLiteral("Mesa"), [&] { return DameDescripcionMesa(app, c.Mesa); }), 1100, 800, 2500);
    if (app.state<ParametrosPantallaVentas>().EsTienda)
        mesa->hide();
    Label2 = etiqueta("Label2", dato(QStringLiteral("Operador"), [&] { return DameNombreFotoOperador(app, c.Operador).Nombre; }),
                      3700, 800, 2200);
    etiqueta("CaptionPax", QStringLiteral("PAX"), 6000, 800, 500);
    LblComensales =
        etiqueta("LblComensales", dato(QStringLiteral("1"), [&] { return QString::number(c.nComensales); }), 6500, 800, 500);
    etiqueta("CaptionCaja", QStringLiteral("Caja"), 7050, 800, 550);
    LblCaja = etiqueta("LblCaja", QStringLiteral("Caja") + c.Caja, 7650, 800, 1200);
    etiqueta("DTfecha", c.Fecha.toString(QStringLiteral("dd/MM/yyyy")), 150, 1150, 1600);
    LblHora = etiqueta("LblHora", dato(QStringLiteral("Hora"), [&] { return c.Hora.toString(QStringLiteral("HH:mm:ss")); }),
                       1800, 1150, 1200);
    etiqueta("CaptionDescuento", QStringLiteral("Descuento"), 3100, 1150, 1100);
    Text2 = etiqueta("Text2", dato(QStringLiteral("0%"), [&] { return TextoNumero(c.Descuento).replace(u'.', u',') + QStringLiteral(" %"); }),
                     4250, 1150, 900);
    Text4 = etiqueta("Text4", dato(QStringLiteral("Importe dto:"), [&] {
                         return QStringLiteral("Importe Dto ") + FormateaDosDecimales(c.ImporteDescuento)
                                + app.state<ParametrosMoneda>().SimboloMoneda;
                     }),
                     5200, 1150, 2400);
    Text4->setVisible(!doc || c.Descuento != 0);

    // Payment: two rows for a two-method document.
    const bool dos = c.FormaPago.trimmed().compare(u"XXX", Qt::CaseInsensitive) == 0;
    const QString cero = QStringLiteral("0");
    etiqueta("CaptionFormaCobro", QStringLiteral("Forma Cobro"), 150, 1500, 1300);
    CmdFormaPago1 = etiqueta("CmdFormaPago1", dato(cero, [&] { return DescripcionFormaPago(app, dos ? c.FormaPago1 : c.FormaPago); }),
                             1500, 1500, 2000);
    LblPvp1 = etiqueta("LblPvp1", dato(cero, [&] { return FormateaDosDecimales(dos ? c.Importe1 : c.Importe); }), 3550, 1500, 1200);
    CmdFormaPago2 = etiqueta("CmdFormaPago2", dato(cero, [&] { return DescripcionFormaPago(app, c.FormaPago2); }), 1500, 1850, 2000);
    LblPvp2 = etiqueta("LblPvp2", dato(cero, [&] { return FormateaDosDecimales(c.Importe2); }), 3550, 1850, 1200);
    CmdFormaPago2->setVisible(!doc || dos);
    LblPvp2->setVisible(!doc || dos);
    Label24 = etiqueta("Label24", QStringLiteral("Pendiente de pago ") + FormateaDosDecimales(c.Devido), 4900, 1500, 3900);
    Label24->setVisible(c.Devido > 0);

    etiqueta("CaptionBase", QStringLiteral("Base"), 150, 2250, 900);
    LblBase = etiqueta("LblBase", dato(cero, [&] { return FormateaDosDecimales(c.Base); }), 1100, 2250, 1200);
    auto *nombreIva = etiqueta("Label7", app.state<ParametrosDocumentos>().TextoNombImpuesto, 2400, 2250, 900);
    LblIva = etiqueta("LblIva", dato(cero, [&] { return FormateaDosDecimales(c.IVA); }), 3350, 2250, 1200);
    etiqueta("CaptionTotal", QStringLiteral("Total"), 4650, 2250, 900);
    LblTotal = etiqueta("LblTotal", dato(cero, [&] { return FormateaDosDecimales(c.Importe); }), 5600, 2250, 1200);
    Check2 = new QCheckBox(QStringLiteral("Impuestos incluidos"), this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check2->setGeometry(ui::twipsRect(6900, 2250, 2000, 300));
    Check2->setEnabled(false);
    const bool conImpuesto = !doc || c.IVA != 0;
    for (QWidget *w : std::initializer_list<QWidget *>{LblBase, LblIva, nombreIva, findChild<QLabel *>(QStringLiteral("CaptionBase"))})
        w->setVisible(conImpuesto);
    Check2->setChecked(doc && !conImpuesto);

    // Lines: prices before the document discount.
    const QList<LineaVenta> lineas = doc ? doc->lineas : QList<LineaVenta>();
    Lineas = new QTableWidget(int(lineas.size()), 5, this);
    Lineas->setObjectName(QStringLiteral("MSHFlexGrid1"));
    Lineas->setGeometry(ui::twipsRect(150, 2650, 8700, 5200));
    Lineas->setHorizontalHeaderLabels({QString(), QStringLiteral("Cant."), QStringLiteral("Descripción"), QStringLiteral("P.unit"),
                                       QStringLiteral("Total")});
    Lineas->verticalHeader()->hide();
    const int anchos[] = {200, 1000, 4000, 1000, 1000};
    for (int i = 0; i < 5; ++i)
        Lineas->setColumnWidth(i, ui::twips(anchos[i]));
    Lineas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const double factor = c.Descuento != 0 && c.Descuento != 100 ? (100 - c.Descuento) / 100 : 1;
    Centimos recargo = 0;
    for (int i = 0; i < lineas.size(); ++i) {
        const LineaVenta &l = lineas.at(i);
        Lineas->setItem(i, 1, new QTableWidgetItem(TextoNumero(l.Cantidad).replace(u'.', u',')));
        Lineas->setItem(i, 2, new QTableWidgetItem(l.Descripcion));
        Lineas->setItem(i, 3, new QTableWidgetItem(TextoNumero(DeCentimos(ACentimos(double{l.PUnitario} / factor))).replace(u'.', u',')));
        Lineas->setItem(i, 4, new QTableWidgetItem(TextoNumero(DeCentimos(ACentimos(DeCentimos(l.Numerico) / factor))).replace(u'.', u',')));
        recargo += l.RecargoImporte;
    }
    etiqueta("CaptionRecargo", QStringLiteral("Recargo"), 150, 7950, 900);
    Label4 = etiqueta("Label4", dato(cero, [&] { return FormateaCentimos(recargo); }), 1100, 7950, 1200);

    // An invoiced delivery note: the stamp and the invoice that holds it.
    Label10 = etiqueta("Label10", QStringLiteral("FACTURADO"), 3000, 7950, 2000);
    Label25 = etiqueta("Label25", QString(), 5100, 7950, 3000);
    Label10->setStyleSheet(QStringLiteral("color: red;"));
    Label25->setStyleSheet(QStringLiteral("color: red;"));
    const bool facturado = c.Documento.startsWith(u'A') && c.Procesado;
    Label10->setVisible(facturado);
    Label25->setVisible(facturado);
    if (facturado) {
        const auto factura = IntentaPaso(app, QStringLiteral("DameFacturaQueContengaEsteAlbaran "),
                                         [&] { return DameFacturaQueContengaEsteAlbaran(app, c.Documento, c.Cliente); });
        if (factura)
            Label25->setText(factura.valor());
    }
    const QString cliente = c.Cliente.trimmed();
    if (doc && !cliente.isEmpty() && cliente != u"0") {
        TxtCliente->setText(cliente);
        const auto nombre = IntentaPaso(app, QStringLiteral("NombreCliente "), [&] { return NombreClienteDocumento(app, cliente); });
        LblNombreCliente->setText(nombre ? nombre.valor() : QString());
    }

    Label26 = etiqueta("Label26", QStringLiteral("¿Es correcto el documento seleccionado?"), 150, 8350, 8700, 400);
    Label26->setFont(ui::dialogFont(11, true));
    CmdAceptar = ui::TeclaEn(this, QStringLiteral("CmdAceptar"), QStringLiteral("Aceptar"),
                             ui::twipsRect(150, 8800, 2400, 1200));
    CmdAceptar->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    cmdCancelar = ui::TeclaEn(this, QStringLiteral("cmdCancelar"), QStringLiteral("Cancelar"),
                              ui::twipsRect(6450, 8800, 2400, 1200));
    cmdCancelar->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    connect(CmdAceptar, &QAbstractButton::clicked, this, [this] {
        if (Label10->isVisibleTo(this)) {
            Aviso(m_app, QStringLiteral("Documento facturado, no se puede anular"));
            return;
        }
        m_confirmado = true;
        accept();
    });
    connect(cmdCancelar, &QAbstractButton::clicked, this, [this] {
        m_confirmado = false;
        reject();
    });
    // A QR payment is not annulled here.
    if (SeTrataAnulacion && c.FormaPago.trimmed().compare(u"ZAP", Qt::CaseInsensitive) == 0) {
        Aviso(m_app, QStringLiteral("No se puede anular esta documento, forma de pago no habilitada"));
        CmdAceptar->hide();
    }
}

void MuestraDocumentoEmitido(App &app, const std::optional<DocumentoEmitido> &doc, QWidget *parent)
{
    std::unique_ptr<FrmVerDocumento> ver = doc ? std::make_unique<FrmVerDocumento>(app, *doc, parent, false)
                                               : std::make_unique<FrmVerDocumento>(app, std::nullopt, parent, false);
    app.dialogs().show(*ver);
}

void MuestraAvisosZapper(App &app, QWidget *padre)
{
    FrmAvisosZapper avisos(app, padre);
    app.dialogs().show(avisos);
}

namespace {

class VisorDocumentosEmitidos final : public VisorDocumentos
{
public:
    void MuestraDocumento(App &app, QWidget *parent, const QString &codigo) override
    {
        // A code in its short form (type, series, the number without its
        // zeros) names the stored document padded to its 13 digits.
        const QString numero = codigo.mid(2);
        const QString completo = numero.size() >= 13 ? codigo : codigo.left(2) + RellenaCeros(numero);
        const auto doc = IntentaPaso(app, QStringLiteral("FrmAvisosZapper "), [&] { return CargaDocumentoEmitido(app, completo); });
        if (doc)
            MuestraDocumentoEmitido(app, doc.valor(), parent);
    }
};

} // namespace

void RegistraVisorDocumentos(App &app)
{
    RegistraServicio<VisorDocumentos>(app, std::make_shared<VisorDocumentosEmitidos>());
}

} // namespace tpv
