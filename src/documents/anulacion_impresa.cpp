#include "documents/anulacion_impresa.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "core/numero_coma.h"
#include "core/numeracion.h"
#include "core/totales_documento.h"
#include "documents/bloques_copia_estrecha.h"
#include "documents/copia_puerto_estrecha.h"
#include "documents/documentos_emitidos.h"
#include "documents/texto_puerto.h"
#include "printing/cliente_impreso.h"
#include "printing/comandos_impresora.h"
#include "printing/documento_guardado.h"
#include "printing/consultas_documento_impreso.h"
#include "printing/esc_pos.h"
#include "printing/imprimir_documento.h"
#include "printing/numero_documento.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/ticket_opos.h"
#include "printing/ticket_spool.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/catalogo_cobros.h"
#include "state/documento_impreso.h"
#include "state/lineas_impresion.h"
#include "state/parametros_documentos.h"
#include "state/totales_venta.h"

namespace tpv {

namespace {

// The shape of one layout.
struct MedidasAnulacion {
    bool estrecha;   // font B, 40 columns, pauses
    bool spool;      // the raw job's form of the narrow layout
    int ancho;       // rules and lines
    int etiqueta;    // totals labels
    QString normal;  // the mode the layout goes back to
};

MedidasAnulacion medidasAnulacion(FormaAnulacion forma)
{
    if (forma == FormaAnulacion::Puerto || forma == FormaAnulacion::Spool)
        return {false, forma == FormaAnulacion::Spool, 42, 31, ModoImpresion(0)};
    return {true, forma == FormaAnulacion::SpoolEstrecho, 40, 29, ModoImpresion(1)};
}

QString lineaTextoAnulacion(const DefinicionTicket &d, const MedidasAnulacion &m)
{
    return m.estrecha ? EstiloLineaPequena(d, false) : EstiloLineaNormal(d);
}

// The customer's block under the heading's rule: a second rule, the five
// lines of the customer when the code finds one, and a closing rule.
void clienteAnulacion(App &app, TextoEnTrozos &r, const MedidasAnulacion &m, const QString &codigo)
{
    const QString regla(m.ancho, u'_');
    r.linea(regla);
    if (const auto cliente = LeeClienteImpreso(app, codigo)) {
        const QString sangria = QStringLiteral("   ");
        r.linea(sangria + cliente->Dni);
        r.linea(sangria + ConvierteAcentos(cliente->Nombre));
        r.linea(sangria + ConvierteAcentos(cliente->Direccion));
        r.linea(sangria + cliente->CodigoPostal);
        r.linea(sangria + ConvierteAcentos(cliente->Provincia));
    }
    r.linea(regla);
}

// The totals block by document type, from the stored annulling document:
// its own (negative) amounts are printed as they are. Invoices in money
// form with the total of the sale totals; tickets and delivery notes in the
// plain form with the header's total. With a discount, the subtotal before
// it, the discount given back and the total.
void totalesAnulacion(App &app, TextoEnTrozos &r, const MedidasAnulacion &m, bool ivaIncluido)
{
    const auto &doc = app.state<DocumentoImpreso>();
    const auto &pd = app.state<ParametrosDocumentos>();
    const auto &tipos = app.state<CatalogoCobros>().ListaTiposIva;
    const QString alto = ModoImpresion(m.estrecha ? 17 : 24);
    const auto fila = [&](const QString &etiqueta, const QString &importe) {
        r.linea(AlineaDerecha(etiqueta, m.etiqueta) + AlineaDerecha(importe, 11));
    };
    const auto filaTotal = [&](const QString &etiqueta, const QString &importe) {
        r.linea(AlineaDerecha(etiqueta, m.etiqueta) + alto + AlineaDerecha(importe, 11) + m.normal);
    };
    // An annulment's bases are negative: every rate with one prints.
    const auto desglose = [&] {
        for (qsizetype k = 1; k < tipos.size(); ++k)
            if (BaseEnDesglose(tipos[k].Base)) {
                fila(QStringLiteral("Base     "), FormateaCentimos(tipos[k].Base));
                fila(pd.TextoNombImpuesto + u' ' + TextoNumeroComa(tipos[k].CodigoIva) + QStringLiteral(" %  "),
                     FormateaCentimos(tipos[k].Cuota));
            }
    };
    const auto reglaCorta = [&] { r.linea(AlineaDerecha(QString(10, u'_'), 42)); };
    const auto plano = [](Centimos x) { return FormateaCentimos(x); };

    const QString &tipo = doc.TipoDocumentoImpreso;
    const bool conDescuento = doc.DescuentoDocumento != 0;
    // The stored discount amount carries the annulment's sign: negated, it
    // is what the discount gives back, and subtotal + discount = total.
    // The stored amounts are read as cents once (double{}: a read that stops
    // compiling should they be held in cents already).
    const Centimos descuento = -doc.ImporteDescontado;
    const QString etiquetaTotal = QStringLiteral("Total     ");
    if (tipo == u"F") {
        const Centimos total = app.state<EstadoTotalesVenta>().TotalesVenta.Total;
        desglose();
        reglaCorta();
        if (conDescuento) {
            fila(QStringLiteral("SubTotal  "), FormateaCentimos(total - descuento));
            fila(QStringLiteral("Descuento "), FormateaCentimos(descuento));
            fila(etiquetaTotal, FormateaCentimos(total));
        } else {
            filaTotal(QStringLiteral("Total    "), FormateaCentimos(total));
        }
        return;
    }
    if (tipo != u"T" && tipo != u"A")
        return;
    const Centimos total = doc.ImporteDocumento;
    if (tipo == u"T" && ivaIncluido) {
        if (conDescuento) {
            fila(QStringLiteral("SubTotal ") + pd.TextoImpuestos + u' ', plano(total - descuento));
            fila(QStringLiteral("Descuento             "), plano(descuento));
            filaTotal(QStringLiteral("Total                 "), plano(total));
        } else {
            filaTotal(QStringLiteral("TOTAL ") + pd.TextoImpuestos + QStringLiteral("    "), plano(total));
        }
        // What the refund takes back of each rate, as a simplified invoice
        // shows it (with a discount the subtotal above stands for it).
        if (!conDescuento)
            desglose();
        return;
    }
    desglose();
    if (tipo == u"T")
        reglaCorta();
    if (conDescuento) {
        fila(QStringLiteral("SubTotal  "), plano(total - descuento));
        fila(QStringLiteral("Descuento "), plano(descuento));
    }
    filaTotal(etiquetaTotal, plano(total));
}

} // namespace

QStringList TextoAnulacion(App &app, FormaAnulacion forma, bool ivaIncluido)
{
    const MedidasAnulacion m = medidasAnulacion(forma);
    const auto &doc = app.state<DocumentoImpreso>();
    const auto &tt = app.state<TextosTicket>();
    const auto &pd = app.state<ParametrosDocumentos>();
    const auto &impresion = app.state<AjustesImpresion>();
    const QString regla(m.ancho, u'_');
    QString lugar;
    const QString mesa = DameDescripcionMesaImpresion(app, doc.MesaDocumento, lugar);
    TextoEnTrozos r;

    // Heading lines; the narrow layouts go on in font B.
    for (int i = 0; i <= 5; ++i)
        if (tt.DefinicionesTicket[size_t(i)].Mostrar)
            r.linea(lineaTextoAnulacion(tt.DefinicionesTicket[size_t(i)], m));
    if (m.spool && m.estrecha)
        r.linea(ModoImpresion(1));
    else if (m.estrecha)
        r.sinFin(ModoImpresion(1));
    r.linea(regla);
    if (doc.ClienteDocumento != u"0")
        clienteAnulacion(app, r, m, doc.ClienteDocumento);

    // Number and date, table, waiter.
    QString fecha = doc.FechaDocumento;
    if (pd.ImprimeHora)
        fecha += u' ' + doc.HoraDocumento.left(5);
    const QString &tipo = doc.TipoDocumentoImpreso;
    if (tipo == u"T" || tipo == u"F" || tipo == u"A") {
        const QString numero = TextoNumeroComa(NumeroDeTexto(doc.NumeroDocumentoImpreso));
        const QString nombre = tipo == u"T" ? pd.TextoDocT : tipo == u"F" ? pd.TextoDocF : pd.TextoDocA;
        const QString texto = m.spool ? (m.estrecha ? QString() : QStringLiteral(" "))
                                            + DameTextoNumeroDocumento(
                                                app, tipo,
                                                SerieImpresaDocumento(app, doc.CodigoDocumento, doc.CodigoDocumento.mid(1, 1)),
                                                numero, true)
                              : m.estrecha ? nombre + u':' + numero
                                           : u' ' + nombre + u':' + numero;
        r.linea(AlineaIzquierda(texto, m.estrecha ? 25 : 27) + u' ' + fecha);
    }
    QString lineaMesa = AlineaIzquierda(ConvierteAcentos(m.estrecha ? mesa : u' ' + mesa), 27);
    if (NumeroDeTexto(doc.ComensalesDocumento) > 1 && impresion.ImprimirComensales)
        lineaMesa += QStringLiteral(" Comensales:") + doc.ComensalesDocumento;
    r.linea(lineaMesa);
    if (impresion.ImprimirAtendido)
        r.linea((m.estrecha ? QStringLiteral("Atendido por ") : QStringLiteral(" Atendido por "))
                + ConvierteAcentos(DameNombreFotoOperador(app, doc.OperadorDocumento).Nombre));

    // The title with the number of the document annulled, the column heading.
    const QString anulado = doc.DocumentoAnulado.trimmed();
    // The 42-column raw layout heads its lines whatever the title.
    const bool cabeceraAparte = m.spool && !m.estrecha;
    const QString cabeceraColumnas =
        m.estrecha ? ModoImpresion(129) + QStringLiteral("Cant   Articulo                     PVP") + ModoImpresion(1)
                   : ModoImpresion(140) + QStringLiteral("Cant   Articulo                       PVP ") + ModoImpresion(0);
    if (!m.spool || (!anulado.isEmpty() && anulado != u"0")) {
        r.linea(regla);
        r.linea(ModoImpresion(m.estrecha ? 29 : 32) + QStringLiteral("Anulaci") + QChar(162) + QStringLiteral("n Doc.")
                + TextoNumeroComa(NumeroDocumentoAnulado(anulado)) + m.normal);
        r.linea(regla);
        if (!cabeceraAparte)
            r.linea(cabeceraColumnas);
    }
    bool conBarras = false;
    // A voucher's validity between two 42-column rules (only the rules
    // for another letter or a gift ticket).
    if (m.spool && HayLineasVale(app)) {
        r.linea(QString(42, u'_'));
        if (tipo == u"A" && !EsTicketRegalo(app))
            r.linea(TextoCaducidadVale(app));
        r.linea(QString(42, u'_'));
        conBarras = cabeceraAparte && tipo == u"A";
    }
    if (cabeceraAparte)
        r.linea(cabeceraColumnas);

    // The lines as sold, before the discount; the narrow layouts pause
    // after every twelve.
    const int descripcion = m.estrecha ? 29 : 31;
    const QList<LineaTicket> impresas = LineasImprimirAntesDescuento(app);
    int seguidas = 0;
    for (qsizetype i = 1; i < impresas.size(); ++i) {
        const LineaTicket &l = impresas[i];
        // A set menu's dish prints only when it carries an amount; an empty
        // weighed line not at all.
        if (cabeceraAparte && ((l.TipoArticulo == u"P" && l.Precio == 0) || (l.TipoArticulo == u"W" && l.Precio == 0)))
            continue;
        r.linea(AlineaDerecha(TextoNumeroComa(l.Cantidad), 3) + u' '
                + AlineaIzquierda(ConvierteAcentos(l.Descripcion.left(descripcion)), descripcion) + u' '
                + AlineaDerecha(FormateaDosDecimales(l.Precio), 6));
        if (m.estrecha && ++seguidas == 12) {
            r.pausa();
            seguidas = 0;
        }
    }
    if (m.estrecha)
        r.pausa();
    r.linea(regla);

    totalesAnulacion(app, r, m, ivaIncluido);
    // What went back to the customer: nothing on credit or on a voucher.
    if ((tipo == u"T" || tipo == u"F") && doc.FormaPagoActual != u"CRE")
        r.linea(QStringLiteral("Devoluci") + QChar(162) + QStringLiteral("n ")
                + AlineaDerecha(FormateaCentimos(-doc.ImporteDocumento), 8));
    r.linea();
    if (m.estrecha) {
        if (doc.FormaPagoActual == u"CRE")
            r.linea(QStringLiteral("Forma de cobro CREDITO"));
        r.pausa();
    }

    for (int i = 6; i <= 10; ++i)
        if (tt.DefinicionesTicket[size_t(i)].Mostrar)
            r.linea(lineaTextoAnulacion(tt.DefinicionesTicket[size_t(i)], m));
    if (conBarras && doc.NumeroDocumentoImpreso != u"0") {
        QString numero = doc.NumeroDocumentoImpreso;
        const QString barras =
            DameCodigoBarrasDocumento(app, tipo, app.state<AjustesCaja>().SerieTerminal, numero);
        if (!barras.isEmpty())
            r.linea(escpos::ean13Text(barras));
    }
    for (int k = 0; k < impresion.LineasFinTicket; ++k)
        r.linea();
    return r.trozos();
}

bool ImprimeAnulacionPuerto(App &app, const QString &puerto, bool ivaIncluido)
{
    return ImprimeTrozosPuerto(app, puerto, [&] { return TextoAnulacion(app, FormaAnulacion::Puerto, ivaIncluido); }, false);
}

bool ImprimeAnulacionPuertoEstrecho(App &app, const QString &puerto, bool ivaIncluido)
{
    return ImprimeTrozosPuerto(app, puerto, [&] { return TextoAnulacion(app, FormaAnulacion::PuertoEstrecho, ivaIncluido); },
                               false);
}

void ImprimeAnulacionSpoolEstrecho(App &app, bool ivaIncluido)
{
    EscribeTrozosSpool(app, TextoAnulacion(app, FormaAnulacion::SpoolEstrecho, ivaIncluido),
                       app.state<AjustesImpresion>().ImprimeLogo);
}

void ImprimeAnulacionSpool(App &app, bool ivaIncluido)
{
    EscribeTrozosSpool(app, TextoAnulacion(app, FormaAnulacion::Spool, ivaIncluido), app.state<AjustesImpresion>().ImprimeLogo);
}

bool ImprimeAnulacionImpresora(App &app, const QString &impresora, bool ivaIncluido)
{
    // The amount handed over and the change belong to the sale, not here.
    app.state<DocumentoImpreso>().ImprimirEntregado = false;
    const bool estrecha = app.state<AjustesImpresion>().TicketCorto;
    SalidasImpresion s;
    s.puerto = [&] {
        return estrecha ? ImprimeAnulacionPuertoEstrecho(app, impresora, ivaIncluido)
                        : ImprimeAnulacionPuerto(app, impresora, ivaIncluido);
    };
    s.opos = [&] { return ImprimeTicketOpos(app, ivaIncluido, false, impresora); };
    s.spool = [&] {
        if (estrecha)
            ImprimeAnulacionSpoolEstrecho(app, ivaIncluido);
        else
            ImprimeTicketSpool(app, ivaIncluido, false, impresora);
    };
    s.avisaFallo = true;
    // A drawn annulment goes to the invoice printer.
    s.pagina = [&] {
        const QString &tipo = app.state<DocumentoImpreso>().TipoDocumentoImpreso;
        return ImprimeAnulacionPagina(app, app.state<AjustesImpresoras>().ImpresoraFactura, ivaIncluido, tipo);
    };
    const auto r = IntentaPaso(app, QStringLiteral("Imprime anulacion "), [&] { return ImprimeEnRuta(app, impresora, s); });
    return r && r.valor();
}

bool ImprimeDocumentoAnulacion(App &app, const QString &codigo)
{
    const QString impresora = app.state<AjustesImpresoras>().PuertoAnulacion;
    const auto r = IntentaPaso(app, QStringLiteral("Imprime anulacion "), [&]() -> bool {
        const auto guardado = CargaDocumentoEmitido(app, codigo);
        if (!guardado) {
            Aviso(app, QStringLiteral("No existe el documento ") + codigo);
            return false;
        }
        const bool ivaIncluido = guardado->cabecera.IVA == 0;
        if (!PreparaDocumentoGuardado(app, codigo, ivaIncluido, guardado->cerrado, false))
            return false;
        auto &doc = app.state<DocumentoImpreso>();
        doc.CodigoDocumentoOrigen = codigo;
        doc.FormaPagoDocumento.clear();
        doc.EntregadoDocumento.reset();
        doc.CambioDocumento.reset();
        doc.SinValorar = false;
        return ImprimeAnulacionImpresora(app, impresora, ivaIncluido);
    });
    if (!r)
        Aviso(app, QStringLiteral("No se ha podido imprimir el documento ") + codigo + QStringLiteral(": ") + r.error());
    return r && r.valor();
}

} // namespace tpv
