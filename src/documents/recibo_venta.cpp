/*
 * Sends a stored ticket or invoice to the e-receipt connector by loading it into the shared print
 * state, noting its payment and passing the receipt code to GeneraFicheroRecever. Loading
 * overwrites state an open sale may be using, so a scope guard copies that state first and
 * restores it on every way out. The receipt text is built from the print state, so the document
 * must be prepared and its payment noted before the file is generated.
 */
#include "documents/recibo_venta.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/documentos_venta.h"
#include "core/formato.h"
#include "documents/recibo_anulacion.h"
#include "payment/control_cajon.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "printing/documento_guardado.h"
#include "state/ajustes_caja.h"
#include "state/documento_impreso.h"
#include "state/estado_facturacion_certificada.h"
#include "state/estado_mesa_abierta.h"
#include "state/estado_recever.h"
#include "core/venta_abierta.h"
#include "state/lineas_impresion.h"

#include <QDir>

namespace tpv {

namespace {

// Puts back the print state and the sale's customer, whatever happens.
class GuardaEstadoImpresion
{
public:
    explicit GuardaEstadoImpresion(App &app)
        : m_app(app)
        , m_doc(app.state<DocumentoImpreso>())
        , m_lineas(app.state<EstadoLineasImpresion>().LineasImprimir)
        , m_cliente(app.state<EstadoVenta>().ClienteActual)
        , m_clienteDocumento(app.state<EstadoMesaAbierta>().ClienteDocumento)
        , m_tbaiId(app.state<EstadoFacturacionCertificada>().TicketBaiId)
        , m_tbaiQr(app.state<EstadoFacturacionCertificada>().TicketBaiQr)
        , m_recever(app.state<EstadoRecever>().ClienteRecever)
    {
    }
    // Runs on early returns and on exceptions alike, so a db::DbError from writing the receipt
    // still leaves the earlier state in place.
    ~GuardaEstadoImpresion()
    {
        m_app.state<DocumentoImpreso>() = m_doc;
        m_app.state<EstadoLineasImpresion>().LineasImprimir = m_lineas;
        m_app.state<EstadoVenta>().PonClienteActual(m_cliente);
        m_app.state<EstadoMesaAbierta>().ClienteDocumento = m_clienteDocumento;
        m_app.state<EstadoFacturacionCertificada>().TicketBaiId = m_tbaiId;
        m_app.state<EstadoFacturacionCertificada>().TicketBaiQr = m_tbaiQr;
        m_app.state<EstadoRecever>().ClienteRecever = m_recever;
    }
    GuardaEstadoImpresion(const GuardaEstadoImpresion &) = delete;
    GuardaEstadoImpresion &operator=(const GuardaEstadoImpresion &) = delete;

private:
    App &m_app;
    DocumentoImpreso m_doc;
    QList<LineaTicket> m_lineas;
    QString m_cliente;
    QString m_clienteDocumento;
    QString m_tbaiId;
    QString m_tbaiQr;
    QString m_recever;
};

// A plain "0" becomes empty text; other text, "0,00" included, goes through the two-decimal
// formatter.
QString normaliza(App &app, const QString &importe)
{
    return importe.trimmed() == u"0" ? QString() : FormateaTextoDosDecimales(app, importe);
}

bool sinValor(const QString &texto) { return texto.trimmed().isEmpty() || texto.trimmed() == u"0"; }

} // namespace

void EnviarReceverSiProcede(App &app, const QString &tipo, const QString &serie, const QString &numero, QString &pagado,
                            QString &devolucion)
{
    // Both amounts are the caller's own strings: they stay normalised even when no receipt is
    // written, and the guard does not restore them.
    pagado = normaliza(app, pagado);
    devolucion = normaliza(app, devolucion);
    // Must be built before PreparaCopiaGuardada, or the copies would hold the stored document.
    const GuardaEstadoImpresion guarda(app);
    // The lookup by Documento uses the zero-padded number; the payment lookup below takes it as
    // passed, so "T", "B", "42" gives "TB42" there.
    const QString codigo = tipo + serie + RellenaCeros(numero);
    db::Connection &c = SesionPrincipal(app);
    const db::Recordset cab = c.query(TPV_SQL("SELECT IVA, Cliente FROM VentasSinZeta WHERE Documento = ?"), {codigo});
    if (cab.isEmpty())
        return;
    if (!PreparaCopiaGuardada(app, codigo, cab.number(QStringLiteral("IVA")) == 0))
        return;
    auto &doc = app.state<DocumentoImpreso>();
    const QString cobro = DameCobroManualDocumento(app, tipo + serie + numero);
    AnotaCobroGuardado(doc, cobro);
    MarcaDocumentoVenta(app, false, codigo, app.state<AjustesCaja>().CajaDefecto);
    if (tipo != u"T" && tipo != u"F")
        return;
    // The customer's identifier, or, without customer, the one typed for the sale.
    const QString cliente = doc.ClienteDocumento;
    QString qr = app.state<EstadoRecever>().ClienteRecever.trimmed();
    // A customer on the document replaces the typed code even when that customer has none stored:
    // qr is then empty and no receipt goes out.
    if (!sinValor(cliente))
        qr = DameReceverCliente(app, cliente);
    if (sinValor(qr))
        return;
    GeneraFicheroRecever(app, codigo, qr);
}

} // namespace tpv
