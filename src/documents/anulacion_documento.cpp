#include "documents/anulacion_documento.h"
#include "state/estado_cierre_venta.h"

#include "rights/clave_operacion.h"
#include "core/eventos_anulaciones.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "backoffice/reservas.h"
#include "documents/anulacion_impresa.h"
#include "documents/camaras_documento.h"
#include "documents/documentos_emitidos.h"
#include "documents/frm_opciones_anulacion.h"
#include "documents/frm_selecciona_lineas_dar_baja.h"
#include "documents/frm_tipo.h"
#include "documents/frm_ver_documento.h"
#include "documents/opciones.h"
#include "documents/recibo_anulacion.h"
#include "fiscal/cadena_ticketbai.h"
#include "payment/cobro_cajon.h"
#include "payment/control_cajon.h"
#include "payment/marco_cajon.h"
#include "payment/operaciones_pendientes.h"
#include "payment/pago_tarjeta.h"
#include "payment/registro_tarjeta.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/catalogo_cobros.h"
#include "state/estado_cajon.h"
#include "state/estado_facturacion_certificada.h"
#include "state/estado_tarjeta.h"
#include "core/venta_abierta.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_cambia_cantidad.h"
#include "core/servicios.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

namespace tpv {

namespace {

const QChar CR(13);

// The short code: type letter, series and the number without zeros.
QString codigoCorto(const QString &codigo)
{
    return codigo.left(2) + QString::number(codigo.mid(2).toLongLong());
}

bool tieneDerecho(App &app, const QString &derecho, const QString &texto)
{
    const QString operador = app.state<EstadoVenta>().CodigoOperadorActual;
    return !DebePedirClave(app, operador, derecho) || PideClaveOperacion(app, operador, derecho, texto);
}

bool tieneDerechoAnular(App &app)
{
    return tieneDerecho(app, QStringLiteral("C_ANULA"), QStringLiteral("Permisos para anular documentos"));
}

// Cancelling as issued by mistake: its own right, asked where it happens.
bool tieneDerechoAnularPorError(App &app)
{
    return tieneDerecho(app, QStringLiteral("C_ANULA_E"), QStringLiteral("Permisos para anular emitidos por error"));
}

// The cash machine is in the middle of another operation: the attempt on
// the document is left in the audit trail.
bool cajonOcupado(App &app, const QString &documento)
{
    if (app.state<EstadoCajon>().ConCajonAuto && HayBloqueoCajon(app)) {
        GrabaIntentoAnulacion(app, documento);
        AvisoImportante(app, QStringLiteral("El cajon esta procesando otra operación") + CR + QStringLiteral("intentelo de nuevo"));
        return true;
    }
    return false;
}

// How a rectifying document is printed once stored.
using ImprimeRectificativo = bool (*)(App &, const QString &);

bool imprimeComoCopia(App &app, const QString &codigo) { return REpiteUltimoDoc(app, codigo); }

// Prints the rectifying document: under certified invoicing a ticket or
// invoice is signed first (after the earlier pending ones of its series)
// and printed once signed; otherwise it prints at once.
void firmaEImprime(App &app, const QString &codigo, ImprimeRectificativo imprime = imprimeComoCopia)
{
    const bool certificado = app.state<EstadoFacturacionCertificada>().FacturacionCertificada
                             && (codigo.startsWith(u'T') || codigo.startsWith(u'F') || codigo.startsWith(u'N'));
    if (!certificado) {
        imprime(app, codigo);
        return;
    }
    auto &cadena = app.state<EstadoCadenaTicketBai>();
    const auto anterior = cadena.ImprimeDocumentoCertificado;
    cadena.ImprimeDocumentoCertificado = [imprime](App &a, const QString &documento, bool firmado) {
        if (firmado)
            imprime(a, documento);
    };
    const auto r = IntentaPaso(app, QStringLiteral("Error al firmar la anulacion "),
                               [&] { FirmaDocumentosCertificados(app, {codigo}); });
    cadena.ImprimeDocumentoCertificado = anterior;
    if (!r)
        Aviso(app, QStringLiteral("El documento está guardado y queda pendiente de firma: ") + r.error());
}

// The electronic receipt of the rectifying document when the document it
// takes back had one.
void receverAnulacion(App &app, const QString &original, const QString &codigo)
{
    const ReceverDocumento r = DameReceverDocumento(app, original);
    if (r.qr.isEmpty())
        return;
    if (const auto hecho = IntentaPaso(app, QStringLiteral("Recever anulacion "),
                                       [&] { return GeneraFicheroReceverAnulacion(app, codigo, r.qr, r.cliente); });
        !hecho)
        Aviso(app, QStringLiteral("No se ha podido enviar el recibo electrónico: ") + hecho.error());
}

// A delivery note charged to a hotel room: once its annulment is stored,
// the reversal of the charge is booked in the hotel database under the
// reference the charge was posted with (series, type letter, number). A
// reversal that cannot be booked leaves the annulment stored and is told.
void anulaCargoHotel(App &app, const CabeceraVenta &c)
{
    if (!app.state<AjustesConexion>().ConHotel)
        return;
    auto &reversa = Servicio<AccionesPantallaVentas>(app);
    const QString referencia = c.Serie.trimmed() + c.Tipo.trimmed() + QString::number(c.Documento.mid(2).toLongLong());
    if (const auto hecho = IntentaPaso(app, QStringLiteral("ExisteAnulacionHotel "), [&] { reversa.ExisteAnulacionHotel(app, referencia); }); !hecho)
        Aviso(app, QStringLiteral("El documento está anulado, pero no se ha podido anular el cargo a la habitación: ")
                       + hecho.error());
}

// Money back through the cash machine for the cash part: refused when the
// machine did not pay it out (it has told the operator), unknown when it
// took the command and never answered.
DesenlacePago devuelveEfectivo(App &app, Centimos importe, const QString &documento)
{
    auto &cajon = app.state<EstadoCajon>();
    if (!cajon.ConCajonAuto || importe <= 0)
        return DesenlacePago::Hecho;
    // The payout is keyed by the document's short code, so that the
    // machine's pending command names the document it pays back.
    cajon.ClaveComandoCajon = codigoCorto(documento);
    const auto &devuelve = app.state<EnlaceCajonCobro>().DevuelveImporteCajon;
    if (devuelve && devuelve(app, TextoNumero(DeCentimos(importe)), cajon.ClaveComandoCajon))
        return DesenlacePago::Hecho;
    if (CajonSinRespuesta(app))
        return DesenlacePago::Desconocido;
    Aviso(app, QStringLiteral("Problema al devolver dinero del cajon") + CR + QStringLiteral("no se puede hacer la devolución"));
    EscribeLog(app, QStringLiteral("Problema al devolver dinero del cajon. No se puede devolver"));
    return DesenlacePago::Rechazado;
}

// What a document paid in cash and by a reservation's prepayment alone
// gives back in cash; 0 when another method paid part of it.
Centimos efectivoSinOtraForma(const CabeceraVenta &c, Centimos importe)
{
    const auto enEfectivo = [](const QString &f) { return f == u"CON" || f == kFormaPagoPrepago; };
    const bool soloEfectivo = c.FormaPago == u"CON" || (c.FormaPago == u"XXX" && enEfectivo(c.FormaPago1) && enEfectivo(c.FormaPago2));
    return soloEfectivo ? importe : 0;
}

// Money back to the card for the card part.
bool devuelveTarjeta(App &app, const CabeceraVenta &c, Centimos importe)
{
    if (!EsPagoTarjetaIntegrada(app, c.FormaPago, c.FormaPago1, c.FormaPago2) || importe <= 0)
        return true;
    return AnulaPagoTarjeta(app, c.Documento, importe);
}

// The money a document takes back through the peers, written before any
// of it moves: the card through the terminal, then the cash through the
// machine, so that a refusal of the card stops before the cash has left.
// Each part's row says whether it was paid back; the rectifying document
// completes them. What was and was not paid back is told in Spanish.
class DevolucionPlaneada
{
public:
    // `prepagoTarjeta`: the share of a reservation's prepayment taken by a
    // card through the terminal, which goes back to that card on its own.
    DevolucionPlaneada(App &app, const CabeceraVenta &c, Centimos tarjeta, Centimos efectivo,
                       Centimos prepagoTarjeta = 0)
        : m_app(app)
        , m_cabecera(c)
        , m_documento(c.Documento)
    {
        if (EsPagoTarjetaIntegrada(app, c.FormaPago, c.FormaPago1, c.FormaPago2)
            && app.state<EstadoTarjeta>().ConPagoTarjetas && tarjeta > 0)
            m_tarjeta.importe = tarjeta;
        if (app.state<EstadoTarjeta>().ConPagoTarjetas && prepagoTarjeta > 0)
            m_prepagoTarjeta.importe = prepagoTarjeta;
        if (app.state<EstadoCajon>().ConCajonAuto && efectivo > 0)
            m_efectivo.importe = efectivo;
    }

    // Writes the plan; false (told, nothing paid back) when it cannot be.
    bool anota()
    {
        for (Parte *p : {&m_tarjeta, &m_prepagoTarjeta, &m_efectivo}) {
            if (p->importe <= 0)
                continue;
            const auto id = IntentaPaso(m_app, QStringLiteral("Anota devolucion "), [&] {
                return AnotaDevolucionPlaneada(m_app, p == &m_efectivo ? QStringLiteral("E") : QStringLiteral("T"),
                                               m_documento, p->importe);
            });
            if (!id) {
                abandona();
                Aviso(m_app, QStringLiteral("No se ha podido anotar la devolución: no se ha devuelto nada.\r") + id.error());
                return false;
            }
            p->id = id.valor();
        }
        return true;
    }

    // The card part, then the cash part; false when one was not paid back
    // (the operator has been told what was).
    bool devuelve(const std::function<bool()> &sigueReservado)
    {
        if (m_tarjeta.importe > 0) {
            if (!sigueReservado() || !devuelveTarjeta(m_app, m_cabecera, m_tarjeta.importe)) {
                abandona();
                AvisoImportante(m_app, QStringLiteral("No se ha devuelto nada: la tarjeta no ha devuelto ")
                                           + FormateaCentimos(m_tarjeta.importe) + QStringLiteral(".")
                                           + (m_efectivo.importe > 0 ? QStringLiteral(" El cajón no ha pagado.") : QString()));
                return false;
            }
            marca(m_tarjeta, QStringLiteral("DEVUELTA"));
        }
        if (m_prepagoTarjeta.importe > 0) {
            const QString referencia = codigoCorto(m_documento) + QStringLiteral(" PREPAGO");
            if (!sigueReservado() || !AnulaPagoTarjeta(m_app, m_documento, m_prepagoTarjeta.importe, referencia)) {
                abandona();
                const QString pendiente = FormateaCentimos(m_prepagoTarjeta.importe) + QStringLiteral(" del prepago");
                AvisoImportante(m_app, m_tarjeta.hecha
                                           ? QStringLiteral("La tarjeta ha devuelto ") + FormateaCentimos(m_tarjeta.importe)
                                                 + QStringLiteral(", pero no ha devuelto ") + pendiente
                                                 + QStringLiteral(". Queda anotado para el cierre.")
                                           : QStringLiteral("No se ha devuelto nada: la tarjeta no ha devuelto ")
                                                 + pendiente + QStringLiteral(".")
                                                 + (m_efectivo.importe > 0 ? QStringLiteral(" El cajón no ha pagado.")
                                                                           : QString()));
                return false;
            }
            marca(m_prepagoTarjeta, QStringLiteral("DEVUELTA"));
        }
        if (m_efectivo.importe > 0) {
            const DesenlacePago pagado =
                sigueReservado() ? devuelveEfectivo(m_app, m_efectivo.importe, m_documento) : DesenlacePago::Rechazado;
            if (pagado == DesenlacePago::Desconocido) {
                // It may have paid: nothing is asked of it again, the row
                // stays planned for the closing to tell.
                AvisoImportante(m_app, QStringLiteral("El cajón no ha confirmado si ha pagado ")
                                           + FormateaCentimos(m_efectivo.importe)
                                           + QStringLiteral(": compruébelo. Queda anotado para el cierre."));
                return false;
            }
            if (pagado != DesenlacePago::Hecho) {
                marca(m_efectivo, QStringLiteral("NO DEVUELTA"));
                if (m_tarjeta.hecha || m_prepagoTarjeta.hecha)
                    AvisoImportante(m_app, QStringLiteral("La tarjeta ha devuelto ")
                                               + FormateaCentimos(m_tarjeta.importe + m_prepagoTarjeta.importe)
                                               + QStringLiteral(", pero el cajón no ha devuelto ")
                                               + FormateaCentimos(m_efectivo.importe)
                                               + QStringLiteral(". Queda anotado para el cierre."));
                return false;
            }
            marca(m_efectivo, QStringLiteral("DEVUELTA"));
        }
        return true;
    }

    // What was paid back, for a message ("" when nothing).
    QString devuelto() const
    {
        QStringList partes;
        if (m_tarjeta.hecha || m_prepagoTarjeta.hecha)
            partes << FormateaCentimos((m_tarjeta.hecha ? m_tarjeta.importe : 0)
                                       + (m_prepagoTarjeta.hecha ? m_prepagoTarjeta.importe : 0))
                          + QStringLiteral(" con tarjeta");
        if (m_efectivo.hecha)
            partes << FormateaCentimos(m_efectivo.importe) + QStringLiteral(" en efectivo");
        return partes.join(QStringLiteral(" y "));
    }

    // The rectifying document is stored: the rows name it.
    void completa(const QString &rectificativo)
    {
        for (Parte *p : {&m_tarjeta, &m_prepagoTarjeta, &m_efectivo})
            if (p->hecha)
                IntentaPaso(m_app, QStringLiteral("Completa devolucion "),
                            [&] { CompletaDevolucionPlaneada(m_app, p->id, rectificativo); });
    }

    // The rectifying document could not be stored after money went back.
    void sinDocumento(const QString &error)
    {
        const QString hecho = devuelto();
        if (hecho.isEmpty())
            return;
        EscribeLog(m_app, QStringLiteral("Devuelto sin documento ") + m_documento + u' ' + hecho + QStringLiteral(": ") + error);
        AvisoImportante(m_app, QStringLiteral("Se ha devuelto ") + hecho + QStringLiteral(", pero no se ha podido guardar "
                                                                                "el documento: queda anotado para el cierre."));
    }

private:
    struct Parte {
        Centimos importe = 0;
        qint64 id = 0;
        bool hecha = false;
    };

    void marca(Parte &p, const QString &resolucion)
    {
        if (p.id == 0)
            return;
        p.hecha = resolucion == u"DEVUELTA";
        IntentaPaso(m_app, QStringLiteral("Marca devolucion "),
                    [&] { ResuelveOperacionPendiente(m_app, p.id, resolucion); });
    }
    // Nothing paid back: every part still planned is closed as such.
    void abandona()
    {
        for (Parte *p : {&m_tarjeta, &m_prepagoTarjeta, &m_efectivo})
            if (!p->hecha)
                marca(*p, QStringLiteral("NO DEVUELTA"));
    }

    App &m_app;
    const CabeceraVenta &m_cabecera;
    QString m_documento;
    Parte m_tarjeta, m_prepagoTarjeta, m_efectivo;
};

// A prepaid share by method: what goes back to a card through the terminal,
// what goes back in cash; any other method is recorded as paid back by it.
struct PrepagoPorMedio {
    Centimos tarjeta = 0;
    Centimos efectivo = 0;
    Centimos total = 0;
    QStringList otros;  // "<amount> por <method>" of what the till does not hand over
};

PrepagoPorMedio prepagoPorMedio(App &app, const QList<DevolucionPrepago> &reparto)
{
    PrepagoPorMedio m;
    for (const DevolucionPrepago &d : reparto) {
        m.total += d.Importe;
        if (d.Forma == u"CON") {
            m.efectivo += d.Importe;
        } else if (EsPagoTarjetaIntegrada(app, d.Forma, QStringLiteral("CON"), QStringLiteral("CON"))) {
            m.tarjeta += d.Importe;
        } else {
            QString nombre = d.Forma;
            for (const FormaPagoLista &f : app.state<CatalogoCobros>().ListaFormasPago)
                if (f.Codigo == d.Forma && !f.Descripcion.trimmed().isEmpty())
                    nombre = f.Descripcion.trimmed();
            m.otros << FormateaCentimos(d.Importe) + QStringLiteral(" por ") + nombre;
        }
    }
    return m;
}

// The prepaid share taken by a method the till does not pay back itself
// (a transfer, a card outside the terminal): recorded as paid back by it,
// the operator is told to do so.
void avisaPrepagoOtros(App &app, const PrepagoPorMedio &m)
{
    if (!m.otros.isEmpty())
        Aviso(app, QStringLiteral("Devuelva del prepago ") + m.otros.join(QStringLiteral(" y ")) + u'.');
}

// The keypad for a document number, opened on the newest of its kind;
// nothing when cancelled.
std::optional<QString> pideNumero(App &app, QWidget *parent, const QString &tipo, const QString &serie, const QString &prompt)
{
    const auto ultimo = IntentaPaso(app, QStringLiteral("UltimoDocumento "), [&] { return UltimoNumeroDocumento(app, tipo, serie); });
    const auto r = FrmCambiaCantidad2::pide(app, parent, prompt, QString::number(ultimo ? ultimo.valor() : 0),
                                            QStringLiteral("NONEGATIVOS"));
    if (!r.Aceptado)
        return std::nullopt;
    return r.Valor.trimmed();
}

// The kind of document to annul, asked on the type screen (a scanned
// receipt answers its whole code); nothing when cancelled.
std::optional<QString> pideTipoAnular(App &app, QWidget *parent)
{
    app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("¿Qué Tipo de documento desea Anular?");
    FrmTipo elige(app, true, QString(), parent);
    app.dialogs().show(elige);
    return elige.Resultado();
}

QString textoTipo(App &app, const QString &tipo)
{
    const auto &pd = app.state<ParametrosDocumentos>();
    return tipo == u"F" ? pd.TextoDocF : tipo == u"A" ? pd.TextoDocA : pd.TextoDocT;
}

// The whole annulment with its dialogs: checks, earlier-day question,
// the document shown, the annulment.
// The annulment checks of a whole document; a refusal is told.
bool anulacionPermitida(App &app, const QString &codigo)
{
    const auto motivo = IntentaPaso(app, QStringLiteral("AnulacionNoPermitida "), [&] { return AnulacionNoPermitida(app, codigo); });
    if (!motivo) {
        Aviso(app, QStringLiteral("No se puede comprobar el documento: ") + motivo.error());
        return false;
    }
    if (!motivo.valor().isEmpty()) {
        Aviso(app, motivo.valor());
        return false;
    }
    return true;
}

void anulaCompleta(App &app, QWidget *parent, const QString &codigo, bool preguntaDiaAnterior, bool porError = false,
                   bool comprobada = false)
{
    if (!comprobada && !anulacionPermitida(app, codigo))
        return;
    if (cajonOcupado(app, codigo))
        return;
    const auto doc = IntentaPaso(app, QStringLiteral("CargaDocumento "), [&] { return CargaDocumentoEmitido(app, codigo); });
    if (!doc || !doc.valor()) {
        Aviso(app, QStringLiteral("No existe el documento ") + codigoCorto(codigo));
        return;
    }
    if (preguntaDiaAnterior && doc.valor()->cerrado
        && !Pregunta(app, QStringLiteral("El documento es de un dia anterior. ¿desea continuar con la anulacion?")))
        return;
    {
        FrmVerDocumento ver(app, *doc.valor(), parent);
        app.dialogs().show(ver);
        if (!ver.Resultado())
            return;
    }
    if (porError)
        AnulaDocumentoEmitidoPorError(app, codigo);
    else
        ProcesoAnulacionDocumentoCompleto(app, codigo);
}

} // namespace

bool AnulaPagoTarjeta(App &app, const QString &documento, Centimos importe, const QString &ref)
{
    if (!app.state<EstadoTarjeta>().ConPagoTarjetas || importe <= 0)
        return true;
    // Two decimals, with the thousands separator on the desktop database
    // only; the terminal takes the digits, the amount in cents, either way.
    const QString texto = FormateaDosDecimalesSegunBase(app, importe);
    const QString referencia = ref.isEmpty() ? codigoCorto(documento) : ref;
    // The operator is shown the card that paid the document.
    const auto tarjeta = IntentaPaso(app, QStringLiteral("Tarjeta documento "), [&] { return DameTarjetaDocumento(app, documento); });
    if (!tarjeta) {
        Aviso(app, QStringLiteral("Fallo al pasar la tarjeta"));
        return false;
    }
    for (;;) {
        Aviso(app, QStringLiteral("Tarjeta para la devolucion ") + tarjeta.valor() + CR + u' ' + texto + QStringLiteral("€"));
        const QString r = DevuelveConTarjeta(app, texto, referencia, documento);
        if (r == QLatin1String(kTarjetaOk))
            return true;
        // A refused or unknown outcome is never taken as refunded.
        Aviso(app, QStringLiteral("Fallo al pasar la tarjeta"));
        if (!Pregunta(app, QStringLiteral("¿Desea volver a pasar la tarjeta para la devolución?")))
            return false;
    }
}

namespace {

// The whole annulment: the code of the annulling document written, nothing
// when it was not (told).
std::optional<QString> anulaDocumentoCompleto(App &app, const QString &codigo, ImprimeRectificativo imprime,
                                              bool porError = false)
{
    if (porError && !tieneDerechoAnularPorError(app))
        return std::nullopt;
    const auto cargado = IntentaPaso(app, QStringLiteral("Anulacion "), [&] { return CargaDocumentoEmitido(app, codigo); });
    if (!cargado || !cargado.valor()) {
        Aviso(app, QStringLiteral("No existe el documento ") + codigoCorto(codigo));
        return std::nullopt;
    }
    const DocumentoEmitido &doc = *cargado.valor();
    // An invoice in place of tickets took no money and counts as no sale:
    // its counter-entry as a mistake would lower the figures and give back
    // money the tickets keep.
    if (porError && doc.cabecera.Rectificacion.trimmed() == u"S") {
        Aviso(app, QStringLiteral("La factura sustituye a tickets: no se puede anular como emitida por error"));
        return std::nullopt;
    }
    const auto motivo = IntentaPaso(app, QStringLiteral("Anulacion "), [&] { return AnulacionNoPermitida(app, codigo); });
    if (!motivo || !motivo.valor().isEmpty()) {
        Aviso(app, motivo ? motivo.valor() : motivo.error());
        return std::nullopt;
    }
    // No money goes back while another till signs in this series.
    if (app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
        InsertaDocumentoConcatenaBloqueoPrevio(app, QString());
    // The claim keeps a second till from giving the same money back.
    const auto reservado = IntentaPaso(app, QStringLiteral("Anulacion "), [&] { return ReservaAnulacion(app, doc); });
    if (!reservado || !reservado.valor()) {
        Aviso(app, QStringLiteral("El documento se está anulando en otra caja"));
        return std::nullopt;
    }
    const QString reserva = *reservado.valor();
    const auto libera = [&] { IntentaPaso(app, QStringLiteral("Anulacion "), [&] { LiberaAnulacion(app, doc, reserva); }); };
    // Before each sum given back: the claim still ours (it lapses when not
    // confirmed for a while, and another till may have taken it over).
    const auto sigueReservado = [&] {
        if (IntentaPaso(app, QStringLiteral("Anulacion "), [&] { return ConfirmaAnulacion(app, doc, reserva); }).valorO(false))
            return true;
        Aviso(app, QStringLiteral("El documento se está anulando en otra caja"));
        return false;
    };
    const CabeceraVenta &c = doc.cabecera;
    // The refund is written first, then the money goes back, the card
    // before the cash machine.
    if (!sigueReservado())
        return std::nullopt;
    Rectificacion r;
    // A mistake's counter-entry takes no number of the invoice series: it
    // is numbered in its own counter, and the cancellation record names the
    // original as issued.
    // (A delivery note is no sale: its counter-entry stays one.)
    r.tipo = c.Tipo.isEmpty() ? codigo.left(1) : c.Tipo;
    if (porError && (r.tipo == u"T" || r.tipo == u"F"))
        r.tipo = LetraClaseDocumento(ClaseDocumento::AnulacionPorError);
    r.serie = c.Serie.isEmpty() ? codigo.mid(1, 1) : c.Serie;
    // Under the sol currency an annulment is numbered in the credit notes'
    // own series.
    if (app.state<ParametrosMoneda>().TipoMoneda.toUpper() == u"SOL")
        r.serie = QStringLiteral("C");
    r.completa = true;
    r.emitidoPorError = porError;
    // An invoice in place of tickets (made to the wrong customer) is undone
    // by an invoice of its own number that moves no money, counts as no
    // sale and frees the tickets for the right invoice.
    r.deshaceSustitucion = c.Rectificacion.trimmed() == u"S";
    r.conDevolucionDinero = !r.deshaceSustitucion;
    r.operador = app.state<EstadoVenta>().CodigoOperadorActual;
    r.caja = app.state<AjustesCaja>().CajaDefecto;
    // The card gets back the card share the annulment records.
    const auto tarjeta = IntentaPaso(app, QStringLiteral("Anulacion "), [&]() -> Centimos {
        return r.conDevolucionDinero ? ImporteTarjetaRectificacion(app, doc, r, {}) : 0;
    });
    if (!tarjeta) {
        libera();
        Aviso(app, QStringLiteral("No se ha podido anular el documento: ") + tarjeta.error());
        return std::nullopt;
    }
    // A reservation's prepayment that paid part of it goes back by the
    // methods that took it: a card's share to the card, cash with the cash.
    const auto prepago = IntentaPaso(app, QStringLiteral("Anulacion "), [&] { return PrepagoRectificacion(app, doc, r, {}); });
    if (!prepago) {
        libera();
        Aviso(app, QStringLiteral("No se ha podido anular el documento: ") + prepago.error());
        return std::nullopt;
    }
    const PrepagoPorMedio medios = prepagoPorMedio(app, prepago.valor());
    // A delivery note paid on the spot gives back the cash its collections
    // took (one left owing and paid later included), not its header's.
    if (r.conDevolucionDinero && r.tipo == u"A" && app.state<ParametrosDocumentos>().AlbaranPagoContado) {
        const auto cobrado = IntentaPaso(app, QStringLiteral("Anulacion "), [&] { return DameImporteCobradoDocumento(app, codigo); });
        if (!cobrado) {
            libera();
            Aviso(app, QStringLiteral("No se ha podido anular el documento: ") + cobrado.error());
            return std::nullopt;
        }
        r.cobradoAlbaran = cobrado.valor();
    }
    // Any other document gives back the cash part it stored.
    const auto efectivo = IntentaPaso(app, QStringLiteral("Anulacion "), [&]() -> Centimos {
        if (!r.conDevolucionDinero)
            return 0;
        if (r.cobradoAlbaran)
            return *r.cobradoAlbaran;
        return DameImporteEfectivoDocumento(app, c.Documento.left(1), c.Documento.mid(1, 1), c.Documento.mid(2));
    });
    if (!efectivo) {
        libera();
        Aviso(app, QStringLiteral("No se ha podido anular el documento: ") + efectivo.error());
        return std::nullopt;
    }
    DevolucionPlaneada plan(app, c, tarjeta.valor(), r.conDevolucionDinero ? efectivo.valor() + medios.efectivo : 0,
                            medios.tarjeta);
    if (!plan.anota() || !plan.devuelve(sigueReservado)) {
        libera();
        return std::nullopt;
    }
    const auto guardado = IntentaPaso(app, QStringLiteral("Error al anular documento completo ") + codigo + u' ',
                                      [&] { return GuardaRectificacion(app, doc, r); });
    if (!guardado) {
        libera();
        Aviso(app, QStringLiteral("No se ha podido anular el documento: ") + guardado.error());
        plan.sinDocumento(guardado.error());
        return std::nullopt;
    }
    plan.completa(guardado.valor().codigo);
    // The annulling document is the last one: the repeat key prints it again.
    app.state<EstadoCierreVenta>().CodigoDocumento = guardado.valor().codigo;
    avisaPrepagoOtros(app, medios);
    // Told once stored: one notice for each part the prepaid card got back.
    for (int i = 0; i < guardado.valor().devolucionesPrepago; ++i)
        AvisoImportante(app, QStringLiteral("Devolución realizada en la tarjeta prepago"));
    EscribeLog(app, QStringLiteral("Anulado ") + codigo + QStringLiteral(" por ") + guardado.valor().codigo);
    if (r.tipo == u"A")
        anulaCargoHotel(app, c);
    EnviaCamarasAnulacion(app, guardado.valor().codigo);
    firmaEImprime(app, guardado.valor().codigo, imprime);
    receverAnulacion(app, codigo, guardado.valor().codigo);
    return guardado.valor().codigo;
}

} // namespace

bool ProcesoAnulacionDocumentoCompleto(App &app, const QString &codigo)
{
    return anulaDocumentoCompleto(app, codigo, imprimeComoCopia).has_value();
}

bool AnulaDocumentoEmitidoPorError(App &app, const QString &codigo)
{
    return anulaDocumentoCompleto(app, codigo, imprimeComoCopia, true).has_value();
}

QString AnulaTicketNumero(App &app, const QString &codigo)
{
    const QString tipo = codigo.left(1);
    const QString numero = codigo.mid(2);
    bool esNumero = false;
    numero.toLongLong(&esNumero);
    const QString completo = CodigoDocumentoEmitido(tipo, app.state<AjustesCaja>().SerieTerminal, numero);
    const auto motivo = IntentaPaso(app, QStringLiteral("AnulaTicketNumero "), [&] { return AnulacionNoPermitida(app, completo); });
    if (!motivo) {
        Aviso(app, QStringLiteral("No se puede comprobar el documento: ") + motivo.error());
        return {};
    }
    if (!motivo.valor().isEmpty()) {
        Aviso(app, motivo.valor());
        return {};
    }
    if (cajonOcupado(app, completo))
        return {};
    const auto donde = IntentaPaso(app, QStringLiteral("AnulaTicketNumero "), [&] { return DondeEstaDocumento(app, completo); });
    if (!donde) {
        Aviso(app, QStringLiteral("No se puede comprobar el documento: ") + donde.error());
        return {};
    }
    if (!esNumero || donde.valor() != u"SINZETA") {
        Aviso(app, QStringLiteral("No existe el Ticket nº ") + numero + u'.');
        return QStringLiteral("0");
    }
    return anulaDocumentoCompleto(app, completo, ImprimeDocumentoAnulacion).value_or(QString());
}

void cmdabonotienda(App &app, QWidget *parent, const QString &codigoDado)
{
    if (!tieneDerechoAnular(app))
        return;
    QString tipo;
    QString serie = app.state<AjustesCaja>().SerieTerminal;
    QString numero;
    if (!codigoDado.isEmpty()) {
        tipo = codigoDado.left(1);
        serie = codigoDado.mid(1, 1);
        numero = codigoDado.mid(2);
    } else {
        const auto elegido = pideTipoAnular(app, parent);
        if (!elegido)
            return;
        tipo = *elegido;
        // Found by its scanned receipt: the whole code.
        if (tipo.size() > 1) {
            serie = tipo.mid(1, 1);
            numero = tipo.mid(2);
            tipo = tipo.left(1);
        }
    }
    if (tipo != u"T" && tipo != u"F" && tipo != u"A")
        return;
    if (numero.isEmpty()) {
        const auto n = pideNumero(app, parent, tipo, serie, QStringLiteral("¿Qué nº de  documento desea Anular?"));
        if (!n)
            return;
        numero = *n;
    }
    bool esNumero = false;
    numero.toLongLong(&esNumero);
    const QString codigo = CodigoDocumentoEmitido(tipo, serie, numero);
    if (esNumero) {
        const auto motivo =
            IntentaPaso(app, QStringLiteral("cmdabonotienda "), [&] { return AnulacionNoPermitida(app, codigo, true); });
        if (!motivo || !motivo.valor().isEmpty()) {
            Aviso(app, motivo ? motivo.valor() : QString(QStringLiteral("No se puede comprobar el documento: ") + motivo.error()));
            return;
        }
        if (cajonOcupado(app, codigo))
            return;
    }
    const auto cargado = IntentaPaso(app, QStringLiteral("cmdabonotienda "), [&] { return CargaDocumentoEmitido(app, codigo); });
    if (!esNumero || !cargado || !cargado.valor()) {
        Aviso(app, QStringLiteral("No existe ") + textoTipo(app, tipo) + QStringLiteral(" nº ") + numero + u'.');
        return;
    }
    const DocumentoEmitido &doc = *cargado.valor();
    // An invoice that took delivery notes in is only taken back whole.
    if (doc.tieneLinea0098()) {
        anulaCompleta(app, parent, codigo, true);
        return;
    }
    const auto quedan = IntentaPaso(app, QStringLiteral("cmdabonotienda "), [&] { return CantidadesDevolvibles(app, doc); });
    if (!quedan)
        return;
    QList<LineaADevolver> elegidas;
    {
        FrmSeleccionaLineasDarBaja selector(app, doc, quedan.valor(), parent);
        selector.Origen = codigoCorto(codigo);
        if (app.dialogs().show(selector) != QDialog::Accepted || selector.Elegidas.isEmpty())
            return;
        elegidas = selector.Elegidas;
    }
    const bool conDinero = tipo != u"A" && Pregunta(app, QStringLiteral("¿Desea devolucion de dinero?"));
    Rectificacion r;
    // Without money back the refund is a voucher. Under certified invoicing
    // a ticket or invoice given back so is still a refund of a sale that
    // took place: a rectifying document with its record, paid by the
    // voucher; otherwise the voucher is a delivery note.
    const bool certificada = app.state<EstadoFacturacionCertificada>().FacturacionCertificada;
    r.tipo = conDinero || (certificada && tipo != u"A") ? tipo : QStringLiteral("A");
    r.serie = serie;
    r.completa = false;
    r.conDevolucionDinero = conDinero;
    r.lineas = elegidas;
    r.operador = app.state<EstadoVenta>().CodigoOperadorActual;
    r.caja = app.state<AjustesCaja>().CajaDefecto;
    // No table given: the refund keeps the one of the sale it takes back,
    // not the table open on the screen.
    // The refund is written before the money goes back; the card gets back
    // the card share the refund records.
    const Centimos importe = conDinero ? ImporteLineasDevolver(doc, elegidas, quedan.valor()) : 0;
    const CabeceraVenta &c = doc.cabecera;
    Centimos tarjeta = 0;
    PrepagoPorMedio medios;
    if (conDinero) {
        const auto parte = IntentaPaso(app, QStringLiteral("cmdabonotienda "), [&] {
            return std::make_pair(ImporteTarjetaRectificacion(app, doc, r, quedan.valor()),
                                  prepagoPorMedio(app, PrepagoRectificacion(app, doc, r, quedan.valor())));
        });
        if (!parte) {
            Aviso(app, QStringLiteral("No se ha podido guardar la devolución: ") + parte.error());
            return;
        }
        tarjeta = parte.valor().first;
        medios = parte.valor().second;
    }
    // The prepaid share taken by another method than cash does not come
    // out of the drawer.
    DevolucionPlaneada plan(app, c, tarjeta, efectivoSinOtraForma(c, importe - (medios.total - medios.efectivo)),
                            medios.tarjeta);
    if (conDinero && (!plan.anota() || !plan.devuelve([] { return true; })))
        return;
    const auto guardado = IntentaPaso(app, QStringLiteral("cmdabonotienda "), [&] { return GuardaRectificacion(app, doc, r); });
    if (!guardado) {
        Aviso(app, QStringLiteral("No se ha podido guardar la devolución: ") + guardado.error());
        plan.sinDocumento(guardado.error());
        return;
    }
    plan.completa(guardado.valor().codigo);
    avisaPrepagoOtros(app, medios);
    if (guardado.valor().devolucionesPrepago > 0)
        AvisoImportante(app, QStringLiteral("Devolución realizada en la tarjeta prepago"));
    EscribeLog(app, QStringLiteral("Abono parcial del ") + codigo + QStringLiteral(" x el ") + guardado.valor().codigo);
    firmaEImprime(app, guardado.valor().codigo);
    receverAnulacion(app, codigo, guardado.valor().codigo);
    // Stored and printed: the operator sees that it is done, and with what,
    // until he acknowledges it (the money may still be in his hand).
    Aviso(app, QStringLiteral("Devolución hecha en el documento ") + codigoCorto(guardado.valor().codigo)
                   + (conDinero ? CR + QStringLiteral("Importe devuelto ") + FormateaCentimos(importe) + QStringLiteral(" €")
                                : QString()));
}

void CmdAbonoClick(App &app, QWidget *parent, const QString &codigo)
{
    const bool sol = app.state<ParametrosMoneda>().TipoMoneda.toUpper() == u"SOL";
    bool parcial = false;
    bool porError = false;
    if (app.state<ParametrosDocumentos>().AnulacionOpciones) {
        FrmOpcionesAnulacion opcion(app, parent);
        app.dialogs().show(opcion);
        // "Salir" ends it; closed without a choice, the whole document is
        // taken back (its own dialogs still let the operator stop).
        if (opcion.Eleccion == 3)
            return;
        parcial = opcion.Eleccion == 2;
        porError = opcion.Eleccion == 4;
    } else {
        parcial = app.state<ParametrosPantallaVentas>().EsTienda;
    }
    if (sol || porError)
        parcial = false;
    if (parcial) {
        cmdabonotienda(app, parent, codigo);
        return;
    }
    if (porError ? !tieneDerechoAnularPorError(app) : !tieneDerechoAnular(app)) {
        Aviso(app, QStringLiteral("No tiene privilegios para anular documentos"));
        return;
    }
    if (!codigo.isEmpty()) {
        anulaCompleta(app, parent, CodigoDocumentoEmitido(codigo.left(1), codigo.mid(1, 1), codigo.mid(2)), true, porError);
        return;
    }
    const auto elegido = pideTipoAnular(app, parent);
    if (!elegido)
        return;
    const QString tipo = *elegido;
    // Found by its scanned receipt: the whole code. It still goes through
    // the checks, the earlier-day question and the view, so that no issued
    // document is annulled without the operator seeing which one it is.
    if (tipo.size() > 1) {
        anulaCompleta(app, parent, tipo, true, porError);
        return;
    }
    if (tipo != u"T" && tipo != u"F" && tipo != u"A")
        return;
    const QString serie = app.state<AjustesCaja>().SerieTerminal;
    const QString prompt = QStringLiteral("¿Qué nº de ") + (tipo == u"T" ? QStringLiteral("Ticket") : tipo == u"F" ? QStringLiteral("Factura") : QStringLiteral("Albaran"))
                           + QStringLiteral(" desea Anular?");
    // A cancelled keypad ends the command for every kind, before any check:
    // a refusal of a number the operator did not confirm would be told for
    // nothing.
    const auto numero = pideNumero(app, parent, tipo, serie, prompt);
    if (!numero)
        return;
    bool esNumero = false;
    numero->toLongLong(&esNumero);
    const QString completo = CodigoDocumentoEmitido(tipo, serie, *numero);
    // The annulment checks before the search: what they refuse is told by
    // them, whatever period holds the document.
    if (esNumero && !anulacionPermitida(app, completo))
        return;
    const auto donde = IntentaPaso(app, QStringLiteral("DondeEstaDocumento "), [&] { return DondeEstaDocumento(app, completo); });
    if (!donde)
        return;
    if (!esNumero || donde.valor() == u"NO" || (tipo == u"A" && donde.valor() != u"SINZETA")) {
        Aviso(app, QStringLiteral("No existe ") + textoTipo(app, tipo) + (tipo == u"A" ? QStringLiteral(" nº ") : QStringLiteral(" nº"))
                       + *numero + u'.');
        return;
    }
    anulaCompleta(app, parent, completo, true, porError, true);
}

} // namespace tpv
