#include "payment/frm_cobrar.h"

#include "payment/frm_cobrar_comun.h"

#include "core/fechas.h"
#include "core/pdf_email.h"
#include "core/avisos.h"
#include "core/direccion_correo.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "core/totales_documento.h"
#include "customers/frm_nuevo_cliente.h"
#include "payment/avisos_zapper.h"
#include "payment/consultas_cobro.h"
#include "payment/entradas_cobro.h"
#include "platform/vb_format.h"
#include "printing/frm_imprimir.h"
#include "ui/caja_tarjeta.h"
#include "ui/frm_cambia_cantidad.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_moneda.h"
#include "state/estado_cliente_venta.h"
#include "state/email_documento.h"
#include "state/estado_cobro.h"
#include "state/estado_facturacion_certificada.h"
#include "state/estado_recever.h"
#include "core/venta_abierta.h"
#include "ui/colocados.h"
#include "ui/temporizador.h"
#include "ui/ventana_dialogo.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cmath>

namespace tpv {

// The payment screen's devices: the card reader's box, the printer keys,
// e-mail, the Recever receipt and the entries read.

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
    ui::MarcaCajaTarjeta(txtTarjeta);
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

void FrmCobrar::CmdPreVisualizar_Click()
{
    MuestraImprimir(m_app, this);
    EnfocaTarjeta();
}

void FrmCobrar::BtnEmail_Click()
{
    m_botonPulsado = true;
    auto &email = m_app.state<EmailDocumento>().EmailCliente;
    if (!AtiendeEmailPendiente(m_app))
        return;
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

void FrmCobrar::marcaTeclasImpresora(bool impresoraWindows)
{
    CmdPuerto->setProperty("Tag", impresoraWindows ? QStringLiteral("0") : QStringLiteral("1"));
    cmdImpresora->setProperty("Tag", impresoraWindows ? QStringLiteral("1") : QStringLiteral("0"));
}

void FrmCobrar::CmdPuerto_Click()
{
    m_botonPulsado = true;
    m_app.state<EstadoCobro>().ImpresoraElegida = m_app.state<AjustesImpresoras>().PuertoTicket;
    if (EstaCargado)
        EnfocaTarjeta();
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
    if (EstaCargado)
        EnfocaTarjeta();
}

void FrmCobrar::CmdImprimir_Click()
{
    m_botonPulsado = true;
    // Certified invoicing prints every document.
    if (m_app.state<EstadoFacturacionCertificada>().FacturacionCertificada) {
        m_app.state<AjustesImpresion>().ImprimeTicket = true;
        EnfocaTarjeta();
        return;
    }
    m_app.state<AjustesImpresion>().ImprimeTicket = !m_app.state<AjustesImpresion>().ImprimeTicket;
    CmdImprimir->setCaption(m_app.state<AjustesImpresion>().ImprimeTicket ? QStringLiteral("Imprimir - SI") : QStringLiteral("Imprimir - NO"));
    if (EstaCargado)
        EnfocaTarjeta();
}

void FrmCobrar::SonicClickUltra2_Click()
{
    m_botonPulsado = true;
    auto &recever = m_app.state<EstadoRecever>().ClienteRecever;
    SonicClickUltra2->setForeColor(kRojoFrmCobrar);
    const ResultadoCambiaCantidad tecleado =
        FrmCambiaCantidad2::pide(m_app, this, QStringLiteral("Scanea QR Recever"),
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
    // A partial payment's lines follow what the card did to the sale.
    if (PAgoParcial)
        CopiaLineasCobroParcial(m_app);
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
    LblTarjetaSaldo->setText(QStringLiteral("Saldo tarjeta ") + FormateaCentimos(c.SaldoActual) + QStringLiteral("€"));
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
                        // The screen shows each count before the next one.
                        Espera(2);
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

} // namespace tpv
