#include "documents/frm_tipo.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "core/pdf_email.h"
#include "core/servicios.h"
#include "payment/eleccion_tipo_documento.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_documentos.h"
#include "state/estado_recever.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_cambia_cantidad.h"
#include "core/avisos.h"
#include "core/correo_disponible.h"
#include "customers/frm_nuevo_cliente.h"
#include "documents/copia_email.h"
#include "documents/documentos_emitidos.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QCheckBox>
#include <QLabel>
#include <QPalette>

namespace tpv {

FrmTipo::FrmTipo(App &app, bool anulacion, const QString &ultimoDocumento, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmTipo"), QStringLiteral("Tipo de documento"));
    resize(ui::twips(9600), ui::twips(anulacion ? 3000 : 4800));
    auto &d = app.state<EstadoDialogos>();

    Label1 = new QLabel(d.TextoMensaje, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::twipsRect(150, 100, 9300, 500));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(ui::dialogFont(14, true));
    {
        // The question in the dialog's light text on its dark ground.
        QPalette letra = Label1->palette();
        letra.setColor(QPalette::WindowText, ui::kDialogText);
        Label1->setPalette(letra);
    }

    // A copy's rows of keys go under the destination heading.
    const int bajada = anulacion ? 0 : 400;
    const auto celda = [bajada](int columna, int fila, int columnas = 1) {
        return ui::twipsRect(150 + columna * 1860, 800 + fila * 1800 + (fila > 0 ? bajada : 0), columnas * 1860 - 150, 1500);
    };
    auto boton = [this, celda](const char *nombre, const QString &texto, int columna, int fila) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(celda(columna, fila));
        b->setFont(ui::dialogFont(11, true));
        return b;
    };
    const auto &pd = app.state<ParametrosDocumentos>();
    CmdTicket = boton("CmdTicket", pd.TextoDocT, 0, 0);
    CmdFactura = boton("CmdFactura", pd.TextoDocF, 1, 0);
    cMDaLBARAN = boton("cMDaLBARAN", pd.TextoDocA, 2, 0);
    Command1 = boton("Command1", QStringLiteral("ULTIMO\rDOC\rCERRADO"), 3, 0);
    cmdCancelar = boton("cmdCancelar", QStringLiteral("Salir"), 4, 0);
    CmdPuerto = boton("CmdPuerto", QStringLiteral("Tickets"), 0, 1);
    cmdImpresora = boton("cmdImpresora", QStringLiteral("Facturas"), 1, 1);
    Check2 = boton("Check2", QStringLiteral("Sin valorar"), 2, 1);
    Check2->setCheckable(true);
    SonicClickUltra1 = boton("SonicClickUltra1", QStringLiteral("Ticket regalo"), 3, 1);
    SonicClickUltra1->setCheckable(true);
    if (!app.state<ParametrosPantallaVentas>().EsTienda)
        SonicClickUltra1->hide();
    SonicClickUltra2 = boton("SonicClickUltra2", QStringLiteral("Recever"), 4, 1);
    BtnEmail = boton("BtnEmail", QStringLiteral("Email"), 0, 2);
    // Offered where a document can be mailed as a PDF, as on the payment screen.
    if (anulacion || !EnvioDocumentosEmailDisponible(app))
        BtnEmail->hide();
    {
        namespace D = ui::FrmDibujosMesas;
        for (ui::TouchButton *b : {CmdTicket, CmdFactura, cMDaLBARAN, Command1, Check2, SonicClickUltra1})
            b->setPicture(D::NuevosimagenBotones128(2));
        cmdCancelar->setPicture(D::ImageList128(1));
        CmdPuerto->setPicture(D::ImageList128(26));
        cmdImpresora->setPicture(D::ImageList128(10));
        BtnEmail->setPicture(D::ImageList2(1));
        SonicClickUltra2->setPicture(D::ImageList2(2));
    }
    Frame2 = ui::TextoDialogo(*this, QStringLiteral("Frame2"), QStringLiteral("Seleccione lugar por donde emitir la Copia"),
                              ui::twipsRect(150, 2400, 9300, 400));
    Label2 = ui::TextoDialogo(*this, QStringLiteral("Label2"),
                              QStringLiteral("Si no se marca nada, la copia saldra por la impresora por defecto"), celda(1, 2, 2));
    Check1 = new QCheckBox(QStringLiteral("Seleccionar para desglose IVA"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(celda(3, 2, 2));
    {
        QPalette letra = Check1->palette();
        letra.setColor(QPalette::WindowText, ui::kDialogText);
        Check1->setPalette(letra);
    }
    if (anulacion) {
        Frame2->hide();
        Label2->hide();
        Check1->hide();
    } else {
        resize(width(), ui::twips(7000));
    }

    if (anulacion || ultimoDocumento.isEmpty())
        Command1->hide();
    if (anulacion) {
        // The annulment's short window has one row: its scan key takes the
        // place of the last-document key, hidden here.
        SonicClickUltra2->setGeometry(Command1->geometry());
        CmdPuerto->hide();
        cmdImpresora->hide();
        Check2->hide();
        SonicClickUltra1->hide();
    }
    m_anulacion = anulacion;

    connect(CmdTicket, &QAbstractButton::clicked, this, [this] { elige(QStringLiteral("T")); });
    connect(CmdFactura, &QAbstractButton::clicked, this, [this] { elige(QStringLiteral("F")); });
    connect(cMDaLBARAN, &QAbstractButton::clicked, this, [this] { elige(QStringLiteral("A")); });
    connect(Command1, &QAbstractButton::clicked, this, [this] { elige(QStringLiteral("U")); });
    connect(cmdCancelar, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(CmdPuerto, &QAbstractButton::clicked, this,
            [this] { ImpresoraElegida = m_app.state<AjustesImpresoras>().PuertoTicket; });
    // The second invoice printer where the till has one.
    connect(cmdImpresora, &QAbstractButton::clicked, this, [this] {
        const auto &i = m_app.state<AjustesImpresoras>();
        ImpresoraElegida = i.ImpresoraFacturaAux == u"SINIMPRESORA" ? i.ImpresoraFactura : i.ImpresoraFacturaAux;
    });
    connect(SonicClickUltra2, &QAbstractButton::clicked, this,
            [this] { m_anulacion ? EscaneaDocumentoRecever() : PideIdentificadorRecever(); });
    connect(BtnEmail, &QAbstractButton::clicked, this, [this] {
        if (AtiendeEmailPendiente(m_app))
            EmailCopia = PideDireccionesEmail(m_app, this);
    });
    // "Sin valorar" on shows a red edge, off a black one.
    connect(Check2, &QAbstractButton::toggled, this, [this](bool on) {
        CopiaSinValorar = on;
        Check2->setBorderColor(on ? QColor(255, 0, 0) : QColor(0, 0, 0));
    });
    connect(Check1, &QAbstractButton::toggled, this, [this](bool on) {
        if (on)
            CopiaDesgloseIva = true;
    });
    // A gift ticket prints without prices; turning it off leaves that as it is.
    connect(SonicClickUltra1, &QAbstractButton::toggled, this, [this](bool on) {
        CopiaTicketRegalo = on;
        SonicClickUltra1->setForeColor(on ? QColor(255, 0, 0) : QColor(0x1C, 0x1C, 0x1C));
        if (on)
            CopiaSinValorar = true;
    });
}

void FrmTipo::PideIdentificadorRecever()
{
    auto &d = m_app.state<EstadoDialogos>();
    const QString pregunta = d.TextoMensaje;
    const auto r = FrmCambiaCantidad2::pide(m_app, this, QStringLiteral("Identificador Cliente"), QString(),
                                            QStringLiteral("NONEGATIVOS"));
    if (r.Aceptado && !r.Valor.trimmed().isEmpty())
        m_app.state<EstadoRecever>().ClienteRecever = r.Valor.trimmed();
    // A cancelled prompt leaves the choice of the kind open.
    d.TextoMensaje = pregunta;
}

void FrmTipo::EscaneaDocumentoRecever()
{
    auto &d = m_app.state<EstadoDialogos>();
    const QString pregunta = d.TextoMensaje;
    const auto texto = FrmNuevoCliente::pide(m_app, this, QStringLiteral("Escanea doc a anular"));
    const QString escaneado = texto.value_or(QString()).trimmed();
    d.TextoMensaje = pregunta;
    if (!texto)
        return;
    // A code read: the scan key's red edge says a search was made.
    SonicClickUltra2->setBorderColor(QColor(255, 0, 0));
    if (escaneado.isEmpty())
        return;
    ReceverQrAnulacion = escaneado;
    try {
        const QString codigo = BuscaDocumentoRecever(m_app, escaneado);
        if (codigo.isEmpty()) {
            AvisoTemporal(m_app, QStringLiteral("Documento recever no encontrado, intente anular el documento con el numero documento"));
            return;
        }
        elige(codigo);
    } catch (const std::exception &) {
        AvisoTemporal(m_app, QStringLiteral("Documento recever no encontrado o no activo"));
    }
}

void FrmTipo::elige(const QString &tipo)
{
    m_resultado = tipo;
    accept();
}

namespace {

class EleccionTipoFrmTipo final : public EleccionTipoDocumento
{
public:
    std::optional<QString> EligeTipo(App &app, const QString &pregunta, QWidget *parent) override
    {
        auto &d = app.state<EstadoDialogos>();
        const QString antes = d.TextoMensaje;
        d.TextoMensaje = pregunta;
        // The short form, without the receipt scan: a scanned code names a
        // document, not a kind.
        FrmTipo tipo(app, true, QString(), parent);
        tipo.SonicClickUltra2->hide();
        d.TextoMensaje = antes;
        app.dialogs().show(tipo);
        return tipo.Resultado();
    }
};

} // namespace

void RegistraEleccionTipoDocumento(App &app)
{
    RegistraServicio<EleccionTipoDocumento>(app, std::make_shared<EleccionTipoFrmTipo>());
}

} // namespace tpv
