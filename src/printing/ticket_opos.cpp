/*
 * Turns a document value and its print options into a list of print elements, each with a kind, a
 * size, an alignment and a text, which one job gathers and then sends to a named printer. The
 * overload without a document value marks the shared print lines, builds the value and the options
 * from the print in progress, uses up the one-print data and hands over to the other overload.
 * That one lets ImprimeBloquesRecibo drive a ReciboOpos, whose blocks add their elements to the
 * job. The blocks share flags, so their order matters: the customer block decides the title, and
 * the title block decides whether the footer carries a voucher barcode.
 */
#include "printing/ticket_opos.h"

#include "printing/numero_documento.h"

#include "printing/agrupa_lineas.h"
#include "printing/ticket_estrecho.h"

#include "printing/bloques_recibo.h"
#include "printing/cajon_dinero.h"
#include "printing/cliente_impreso.h"
#include "printing/comandos_impresora.h"
#include "printing/definicion_ticket.h"
#include "printing/consultas_documento_impreso.h"
#include "printing/fichero_opos.h"
#include "printing/qr_zapper_impreso.h"
#include "printing/texto_impresora.h"
#include "printing/trabajo_opos.h"

#include "core/totales_documento.h"
#include "core/app.h"
#include "core/datos_operador_mesa.h"
#include "core/estado_mesas.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/numeracion.h"
#include "core/nombre_foto_operador.h"
#include "platform/vb_format.h"
#include "state/lineas_impresion.h"
#include "services/qr_recibo.h"
#include "state/parametros_cobro.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"

#include <QFile>

#include <optional>

namespace tpv {

namespace {

// Alignment codes of the job elements.
constexpr int kOposCentrado = 1, kOposIzquierda = 2, kOposDerecha = 3, kOposVenta = 4, kOposVentaPunit = 5, kOposCompleto = 6;

// Quantity or price: two decimals, or three when the value has a third.
QString cantidadTextoOpos(App &app, double v)
{
    // Both texts are parsed back and compared as numbers: 1.5 gives the same value with two and
    // with three decimals, so the short text is used, while 0.125 differs once rounded to two and
    // keeps its three.
    const QString dos = FormateaTextoDosDecimales(app, TextoNumero(v));
    const QString tres = FormateaTextoTresDecimales(app, TextoNumero(v));
    return fmt::parseNumber(dos) == fmt::parseNumber(tres) ? dos : tres;
}

// Size code of a configured text: 4 when enlarged, which wins over bold, the caller's own code
// when bold (the header passes 3, the footer 2), and 1 otherwise.
int tamanoTextoOpos(const DefinicionTicket &def, int negrita)
{
    return def.Expandido ? 4 : (def.Negrita ? negrita : 1);
}

} // namespace

namespace {

// The receipt of a document value as the elements of one print job; the
// options of this print, and the flags that live only for it.
struct ReciboOpos final : BloquesRecibo {
    // The document, the options, the job and the texts are held by reference, so all of them must
    // outlive the receipt. The totals are worked out once here. Members are initialised in the
    // order they are declared, and the discount label reads porcentajeDescuento, so that field has
    // to stay declared before it.
    ReciboOpos(App &app, const Documento &d, const OpcionesTicketEstrecho &o, TrabajoOpos &job)
        : app(app)
        , d(d)
        , o(o)
        , tot(TotalesImpresos(d))
        , tipo(LetraClaseDocumento(d.clase))
        , ivaIncluido(d.ivaIncluido)
        , esPreticket(o.esPreticket)
        , job(job)
        , tt(app.state<TextosTicket>())
        , sinValorar(o.sinValorar)
        , porcentajeDescuento(d.descuento)
        , etiquetaDescuento(porcentajeDescuento > 0   ? QStringLiteral("Dto ")
                            : porcentajeDescuento < 0 ? QStringLiteral("Spl ")
                                                      : QString())
        , puntos(o.sinValorar ? 0 : d.puntos.ponderados)
    {
    }

    // The blocks depend on each other: titulo reads the clienteImpreso that cliente sets, and pie
    // reads what titulo leaves in clienteImpreso and barrasVale. Calling titulo before cliente, or
    // pie before titulo, would choose the wrong title or lose the barcode.
    void cabecera() override;
    void cliente() override;
    void titulo() override;
    void lineas() override;
    void totales() override;
    void pagos() override;
    void pie() override;
    void qr() override;

    // Adds one element to the job; nothing is sent here. The parameter tipo is the numeric kind of
    // the element and hides the member tipo, the document's letter.
    void el(int tipo, int tamano, int alin, const QString &texto) { job.linea(tipo, tamano, alin, texto); }

    App &app;
    const Documento &d;
    const OpcionesTicketEstrecho &o;
    TotalesDocumento tot;
    QString tipo;  // the document's type letter
    bool ivaIncluido;
    bool esPreticket;
    TrabajoOpos &job;
    const TextosTicket &tt;
    bool sinValorar;
    // Signed percentage: above zero a discount, below zero a surcharge, zero no discount row.
    double porcentajeDescuento;
    QString etiquetaDescuento;
    // Set when the customer block prints and cleared again by titulo at the orders table; it
    // steers the title of an unnumbered pre-ticket and the pre-ticket texts of the footer.
    bool clienteImpreso = false;
    // Set by titulo for a voucher on a document of type "A"; pie then prints the barcode, provided
    // the document has a number.
    bool barrasVale = false;
    // The weighted points of the document, forced to 0 on a copy without amounts so that no points
    // row prints.
    double puntos = 0;
    // Stays empty when the document has no customer code or the code finds no customer.
    std::optional<ClienteImpreso> datosCliente;
    QString fecha;
    QString imagenQr;  // the receipt QR picture to print after the job's elements
};

void ReciboOpos::cabecera()
{
    // The drawer of a sale the cash machine does not take in cash.
    if (o.cajonAutomatico && !esPreticket) {
        // Two methods ("XXX"), own consumption ("COS") and cash ("CON") leave the drawer shut
        // here; a single method of another kind opens it.
        const QString &forma = o.formaPagoActual;
        if (forma != u"XXX" && forma != u"COS" && forma != u"CON")
            AbreCajonDinero(app);
    }

    // Logo and header texts.
    if (app.state<AjustesImpresion>().ImprimeLogo)
        el(8, 1, kOposCentrado, QStringLiteral("-"));
    // Entries 0 to 5 are the header and pie reads 6 to 10 of the same table, so it must hold at
    // least eleven definitions.
    for (int i = 0; i <= 5; ++i) {
        const DefinicionTicket &def = tt.DefinicionesTicket[size_t(i)];
        if (def.Mostrar)
            el(1, tamanoTextoOpos(def, 3), kOposCentrado, ConvierteAcentos(def.Texto.trimmed()));
    }
    if (tt.HayLineasCabeceraLugar)
        for (const DefinicionTicket &def : tt.LineasCabeceraLugar)
            if (def.CodigoLugar == d.mesa)
                el(1, tamanoTextoOpos(def, 3), kOposCentrado, ConvierteAcentos(def.Texto.trimmed()));

    // Order number and order-table lines.
    if (o.mesaVenta == app.state<AjustesCaja>().MesaDefecto || esPreticket) {
        // The order number needs orders mode as well as a real number: both an empty text and "0"
        // mean there is none.
        if (app.state<ParametrosCocina>().ModoPedidos && !o.pedido.isEmpty() && o.pedido != QLatin1String("0")) {
            el(1, 1, kOposCentrado, QString());
            el(1, 3, kOposCentrado, QStringLiteral("pedido: ") + o.pedido);
            el(1, 1, kOposCentrado, QString());
        }
        // Still inside the outer test, so a sale at the orders table gets this heading only as a
        // pre-ticket, unless that table is also the default one.
        if (o.mesaVenta == app.state<AjustesCaja>().PedidosMesa) {
            el(1, 1, kOposCentrado, d.fecha.toString(QStringLiteral("dd/MM/yy HH:mm")));
            el(1, 3, kOposCentrado,
               o.paraLlevar ? app.state<ParametrosCocina>().CocinaLlevar : app.state<ParametrosCocina>().CocinaSala);
        }
    }
}

void ReciboOpos::cliente()
{
    // Customer: the stored document's own, else the sale's. A code that
    // finds no customer prints no customer block.
    const QString codigo = d.cliente;
    // The lookup runs only for a code HayCliente accepts. Unlike the narrow receipt, which ends
    // its layout when the customer row is missing, this one goes on with the title.
    datosCliente = HayCliente(codigo) ? LeeClienteImpreso(app, codigo) : std::optional<ClienteImpreso>();
    if (datosCliente) {
        clienteImpreso = true;
        el(9, 1, kOposCentrado, QStringLiteral("-"));
        el(1, 3, kOposCentrado, ConvierteAcentos(datosCliente->Nombre));
        // At the orders table in orders mode the telephone takes the place of the Dni row, and a
        // null telephone prints no row at all.
        if (o.mesaVenta != app.state<AjustesCaja>().PedidosMesa || !app.state<ParametrosCocina>().ModoPedidos)
            el(1, 1, kOposIzquierda, datosCliente->Dni);
        else if (!datosCliente->TelefonoNulo)
            el(1, 1, kOposIzquierda, QStringLiteral("Tlf: ") + datosCliente->Telefono);
        if (!datosCliente->Direccion.trimmed().isEmpty())
            el(2, 1, kOposIzquierda, ConvierteAcentos(datosCliente->Direccion));
        // At most one row comes out of these cases: the postal code alone when the town is null,
        // the town alone when the code is null, and with both filled the town, two blanks and the
        // code.
        if (datosCliente->PoblacionNula) {
            if (!datosCliente->CodigoPostal.trimmed().isEmpty())
                el(2, 1, kOposIzquierda, datosCliente->CodigoPostal);
        } else if (datosCliente->CodigoPostalNulo) {
            if (!datosCliente->Poblacion.trimmed().isEmpty())
                el(2, 1, kOposIzquierda, ConvierteAcentos(datosCliente->Poblacion));
        } else if (!datosCliente->CodigoPostal.trimmed().isEmpty()) {
            el(2, 1, kOposIzquierda, ConvierteAcentos(datosCliente->Poblacion) + QStringLiteral("  ") + datosCliente->CodigoPostal);
        }
        if (!datosCliente->Provincia.trimmed().isEmpty())
            el(2, 1, kOposIzquierda, ConvierteAcentos(datosCliente->Provincia));
        if (app.state<AjustesCaja>().TarjetaPuntos) {
            // Points and balance are tested for null before they are read as numbers, and only
            // values above zero get a row.
            if (!datosCliente->Puntos.isNull() && datosCliente->Puntos.toDouble() > 0)
                el(2, 1, kOposIzquierda, QStringLiteral("Puntos Acumulados ") + TextoNumero(datosCliente->Puntos.toDouble()));
            if (!datosCliente->SaldoActual.isNull() && datosCliente->SaldoActual.toDouble() > 0)
                el(2, 1, kOposIzquierda, QStringLiteral("** Saldo tarjeta prepago  ")
                                         + FormateaCentimos(ACentimos(datosCliente->SaldoActual.toDouble())) + QStringLiteral(" ***"));
        }
        if (app.state<ParametrosDocumentos>().ImprimeObserva) {
            // Within this block o is the customer's remark and hides the print options of the same
            // name. A blank text, "-" and "Sin observaciones" in any letter case count as no
            // remark.
            const QString o = datosCliente->Observaciones;
            if (!o.trimmed().isEmpty() && o != QLatin1String("-")
                && o.compare(QLatin1String("Sin observaciones"), Qt::CaseInsensitive) != 0)
                el(2, 1, kOposIzquierda, ConvierteAcentos(o));
        }
        el(9, 1, kOposCentrado, QStringLiteral("-"));
    }
}

void ReciboOpos::titulo()
{
    // The time goes after the date of this print (the document keeps its date).
    fecha = d.fecha.date().toString(QStringLiteral("dd/MM/yy"));
    if (app.state<ParametrosDocumentos>().ImprimeHora)
        fecha += u' ' + d.fecha.time().toString(QStringLiteral("HH:mm"));

    // Title.
    if (o.mesaVenta == app.state<AjustesCaja>().PedidosMesa)
        clienteImpreso = false;
    // At the orders table the flag has just been cleared, so an unnumbered pre-ticket there gets
    // this plain title even though its customer block printed. Elsewhere a printed customer sends
    // it to the full title with series and number.
    if (esPreticket && o.preticketSinNumero && !clienteImpreso) {
        el(1, 1, kOposCompleto, app.state<ParametrosDocumentos>().TextoPreticket + u'|' + fecha);
    } else {
        // A ticket, invoice or delivery note is titled even when its name
        // is set empty: the number and date still print.
        std::optional<QString> nombre;
        if (tipo == QLatin1String("A"))
            nombre = app.state<ParametrosDocumentos>().TextoDocA;
        else if (tipo == QLatin1String("T"))
            nombre = app.state<ParametrosDocumentos>().TextoDocT;
        else if (tipo == QLatin1String("F"))
            nombre = app.state<ParametrosDocumentos>().TextoDocF;
        // A type letter other than A, T or F leaves the name unset and prints no title row. The
        // number is parsed and written anew, so "000123" comes out as 123 and a text that is no
        // number as 0.
        if (nombre)
            el(1, 1, kOposCompleto,
               (esPreticket ? QStringLiteral(" * ") : QStringLiteral(" ")) + *nombre + QStringLiteral(": ")
                   + SerieImpresaDocumento(app, d.Codigo(), d.serie) + u'/' + TextoNumero(fmt::parseNumber(d.numero).value_or(0)) + u'|' + fecha);
    }

    // Table and waiter.
    const QString mesa = ConvierteAcentos(DameDescripcionMesa(app, d.mesa));
    const QString atendido =
        QStringLiteral("Atendido por ") + ConvierteAcentos(DameNombreFotoOperador(app, d.operador).Nombre);
    // With more than one guest the right half of the table's row goes to the guest count, so the
    // waiter moves to a second row whose left half is empty. With one guest or none, or with the
    // count switched off, the waiter shares the table's row.
    if (d.comensales > 1 && app.state<AjustesImpresion>().ImprimirComensales) {
        el(2, 1, kOposCompleto, u' ' + mesa + QStringLiteral("|Comensales:") + QString::number(d.comensales));
        if (app.state<AjustesImpresion>().ImprimirAtendido)
            el(2, 1, kOposCompleto, u'|' + atendido);
    } else if (app.state<AjustesImpresion>().ImprimirAtendido) {
        el(2, 1, kOposCompleto, u' ' + mesa + u'|' + atendido);
    } else {
        el(2, 1, kOposIzquierda, u' ' + mesa);
    }

    // Annulment notice.
    const QString anulado = d.anula.isEmpty() ? QStringLiteral("0") : d.anula;
    if (anulado != QLatin1String("0")) {
        el(9, 4, kOposCentrado, QStringLiteral("-"));
        el(3, 3, kOposCentrado, QStringLiteral("Anula n Doc. ") + anulado);
        el(9, 4, kOposCentrado, QStringLiteral("-"));
    }

    // Vouchers.
    if (o.lineasVale) {
        el(9, 4, kOposCentrado, QStringLiteral("-"));
        if (tipo == QLatin1String("A")) {
            if (!o.ticketRegalo && app.state<ParametrosDocumentos>().DiasDevolucion != 0) {
                // The expiry counts from the document's date, not from the day of printing: a
                // voucher of 10 March with 15 days expires on 25 March. Zero days means no expiry
                // row, and a gift ticket has none either.
                const QDate caduca = d.fecha.date().addDays(app.state<ParametrosDocumentos>().DiasDevolucion);
                el(1, 3, kOposCentrado, QStringLiteral("Este Vale caduca el ")
                                        + ConvierteAcentos(fmt::formatDateTime(caduca.startOfDay(),
                                                                               QStringLiteral("ddd dd/mmm/yyyy"))));
            }
            // Only noted here, because the barcode belongs after the footer texts, which pie
            // prints. A gift ticket sets it too.
            barrasVale = true;
        }
        el(9, 4, kOposCentrado, QStringLiteral("-"));
    }
}

void ReciboOpos::lineas()
{
    // Column heading.
    el(4, 3, kOposCompleto,
       app.state<AjustesImpresion>().ImprimePUnitario ? QStringLiteral("Cant  Articulo|P unit   PVP") : QStringLiteral("Cant  Articulo|PVP"));
    el(2, 1, kOposIzquierda, QString());

    // Lines.
    for (const LineaDocumento &l : LineasImpresas(d, o)) {
        // This test uses the line's own amount, so a "W" line with an amount still prints on a
        // copy without amounts.
        if (l.tipoArticulo == QLatin1String("W") && l.importe == 0)
            continue;
        const double punitario = sinValorar ? 0 : l.PrecioUnidad();
        // Zeroed for a copy without amounts, and the tests below work on this value: on such a
        // copy every "P" line counts as having no amount and is left out unless ImprimirPlatosMenu
        // is on.
        const Centimos importe = sinValorar ? 0 : l.importe;
        if (l.tipoArticulo == QLatin1String("P") && importe == 0 && !app.state<ParametrosDocumentos>().ImprimirPlatosMenu)
            continue;
        const QString cantidad = cantidadTextoOpos(app, l.cantidad);
        const QString precio = cantidadTextoOpos(app, punitario);
        const QString descripcion = ConvierteAcentos(l.descripcion);
        // A line counts as an invitation when its description begins with the invitation text and
        // its amount here is zero; that text then stands in the amount column, on a copy without
        // amounts too.
        const bool invitada = l.descripcion.startsWith(app.state<ParametrosDocumentos>().TextoInvitacion) && importe == 0;
        const QString final = invitada ? app.state<ParametrosDocumentos>().TextoInvitacion : (sinValorar ? QString() : FormateaCentimos(importe));
        // This "A" is the article type, unrelated to the document letter "A". Such a line prints
        // the configured ConceptoTiempo instead of its own description.
        if (l.tipoArticulo == QLatin1String("A") && !app.state<ParametrosDocumentos>().ConceptoTiempo.isEmpty()) {
            if (app.state<AjustesImpresion>().ImprimePUnitario)
                el(1, 1, kOposVentaPunit, cantidad + u'|' + app.state<ParametrosDocumentos>().ConceptoTiempo + u'|' + precio + u'|' + FormateaCentimos(importe));
            else
                el(1, 1, kOposVenta, cantidad + u'|' + app.state<ParametrosDocumentos>().ConceptoTiempo + u'|' + FormateaCentimos(importe));
        } else if (app.state<AjustesImpresion>().ImprimePUnitario) {
            // The alignment code and the number of parts go together: kOposVentaPunit takes four
            // (quantity, description, unit price, amount) and kOposVenta three. Changing one
            // without the other would break the columns.
            el(1, 1, kOposVentaPunit, cantidad + u'|' + descripcion + u'|' + precio + u'|' + final);
        } else {
            el(1, 1, kOposVenta, cantidad + u'|' + descripcion + u'|' + final);
        }
    }

    // Print groups, rule.
    if (app.state<ParametrosDocumentos>().ImprimirGrupo && o.divisorCuenta == 1) {
        el(1, 1, kOposIzquierda, QString());
        el(1, 1, kOposIzquierda, QString());
        // Groups without quantity are skipped. The description is filled up with underscores and
        // cut at 20 characters, so a name of 7 letters is followed by 13 underscores and the
        // amounts line up.
        for (const GrupoImpresionDocumento &g : GruposImpresionDocumento(app, d))
            if (g.cantidad > 0)
                el(2, 1, kOposIzquierda,
                   (ConvierteAcentos(g.descripcion) + QString(42, u'_')).left(20) + FormateaCentimos(g.importe));
    }
    el(9, 1, kOposCentrado, QStringLiteral("-"));
}

void ReciboOpos::totales()
{
    if (sinValorar)
        return;
    // Payment methods, VAT and totals (from the VAT breakdown).
    if (tipo != QLatin1String("A") || app.state<ParametrosDocumentos>().AlbaranPagoContado) {
        // One payment row: the name in 16 columns and the amount in 11. A name without a matching
        // payment in the document shows zero; the index must be valid for nombresPago, which the
        // size test below ensures.
        auto pago = [&](int i) {
            el(2, 1, kOposIzquierda, AlineaIzquierda(ConvierteAcentos(o.nombresPago.at(i)), 16)
                                     + AlineaDerecha(FormateaCentimos(i < d.pagos.size() ? d.pagos.at(i).importe : 0), 11));
        };
        // Exactly two names print both rows with their amounts, whatever ImprimirFcobro says. In
        // any other case there is a single row with the payment text and no amount, and only when
        // that setting is on.
        if (o.nombresPago.size() == 2) {
            pago(0);
            pago(1);
        } else if (app.state<AjustesImpresion>().ImprimirFcobro) {
            el(2, 1, kOposIzquierda, AlineaIzquierda(ConvierteAcentos(o.formaPagoDocumento), 16));
        }
    }
    const QString euro = DameCodigoEuro(app, 9);
    // The label follows the sign of the percentage and the number keeps its own sign, while the
    // amount is negated: a 10 % discount worth 2.00 reads "Dto 10% " followed by minus 2.00.
    const QString lineaDescuento = etiquetaDescuento + TextoNumero(porcentajeDescuento) + QStringLiteral("% ")
                                   + FormateaCentimos(-tot.descuento);
    // With VAT included the total comes first and the breakdown follows it. Without it the rows
    // build up to the total: bases and VAT, then the discount, then the total. Groups that
    // BaseEnDesglose turns down are left out in both forms.
    if (ivaIncluido) {
        if (porcentajeDescuento != 0)
            el(2, 1, kOposIzquierda, lineaDescuento);
        el(4, 3, kOposDerecha, QStringLiteral("Total ") + app.state<ParametrosDocumentos>().TextoImpuestos + u' ' + FormateaCentimos(tot.total) + euro);
        el(1, 1, kOposCentrado, QString());
        for (const GrupoTotales &g : tot.grupos)
            if (BaseEnDesglose(g.base)) {
                el(2, 1, kOposIzquierda,
                   AlineaIzquierda(QStringLiteral("Base "), 9) + AlineaDerecha(FormateaCentimos(g.base), 11));
                el(2, 1, kOposIzquierda,
                   AlineaIzquierda(app.state<ParametrosDocumentos>().TextoNombImpuesto + u' ' + TextoNumero(g.tipoIva) + u'%', 9)
                       + AlineaDerecha(FormateaCentimos(g.cuota), 11));
            }
    } else {
        for (const GrupoTotales &g : tot.grupos)
            if (BaseEnDesglose(g.base)) {
                el(2, 1, kOposDerecha,
                   AlineaDerecha(QStringLiteral("Base     "), 10) + AlineaDerecha(FormateaCentimos(g.base), 11));
                el(2, 1, kOposDerecha,
                   AlineaDerecha(app.state<ParametrosDocumentos>().TextoNombImpuesto + u' ' + TextoNumero(g.tipoIva) + QStringLiteral(" %  "), 10)
                       + AlineaDerecha(FormateaCentimos(g.cuota), 11));
            }
        if (porcentajeDescuento != 0)
            el(2, 1, kOposDerecha, lineaDescuento);
        el(4, 3, kOposDerecha, QStringLiteral("Total  ") + FormateaCentimos(tot.total) + euro);
    }
    el(1, 1, kOposCentrado, QString());
    bool hayRecargo = false;
    // A first pass finds out whether any group carries a surcharge, so that the heading is not
    // printed over an empty list.
    for (const GrupoTotales &g : tot.grupos)
        hayRecargo = hayRecargo || g.cuotaRecargo != 0;
    if (hayRecargo) {
        el(2, 1, kOposDerecha, QStringLiteral("Recargo equivalencia "));
        for (const GrupoTotales &g : tot.grupos)
            for (const RecargoTotales &x : g.recargos)
                if (x.cuota != 0)
                    el(2, 1, kOposDerecha, AlineaIzquierda(u' ' + TextoNumero(x.tipo) + u'%', 9)
                                           + AlineaDerecha(FormateaCentimos(x.cuota), 11));
    }
}

void ReciboOpos::pagos()
{
    if (sinValorar)
        return;
    // Amount handed over.
    const bool entregado = o.cobroDesdePantalla && !o.cajonAutomatico;
    if (!esPreticket) {
        // The payment text itself is compared here and in pie, so rewording "Forma de cobro ..."
        // where it is made would change which rows print. Exactly this text prints as it is;
        // another text containing CREDITO prints neither it nor the amount handed over.
        if (o.formaPagoDocumento == QLatin1String("Forma de cobro CREDITO")) {
            el(2, 1, kOposIzquierda, o.formaPagoDocumento);
        } else if (!o.formaPagoDocumento.contains(QLatin1String("CREDITO"))
                   && tipo != QLatin1String("A") && entregado && o.entregadoAnotado) {
            el(2, 1, kOposIzquierda, QStringLiteral("Pagado     ") + AlineaDerecha(FormateaCentimos(o.entregado), 8));
            // No change row when the change was left as a tip or is zero.
            if (!o.propina && o.cambio != 0)
                el(2, 1, kOposIzquierda, QStringLiteral("Devoluci") + QChar(162) + QStringLiteral("n ")
                                         + AlineaDerecha(FormateaCentimos(o.cambio), 8));
        }
    }

    // Points and prepaid balance.
    if (puntos > 0 && app.state<AjustesCaja>().TarjetaPuntos)
        el(1, 1, kOposIzquierda, QStringLiteral("Ha obtenido ") + TextoNumero(puntos) + QStringLiteral(" Puntos"));
    // This balance is looked up again by customer code, apart from the one in the customer block.
    // It also prints when negative, whereas the block shows only a balance above zero.
    if (app.state<ParametrosCobro>().ConTarjetaPrepago && HayCliente(d.cliente)) {
        const Centimos saldo = DameSaldoActualCliente(app, d.cliente);
        if (saldo != 0)
            el(1, 1, kOposIzquierda, QStringLiteral(" ** Saldo tarjeta prepago ") + FormateaCentimos(saldo) + QStringLiteral(" **"));
    }

    // Hotel or signature.
    if (app.state<AjustesConexion>().ConHotel) {
        // In hotel mode the signature block below is out of reach: a delivery note without a guest
        // prints neither block.
        if (HayClienteHotel(o)) {
            el(1, 1, kOposCentrado, QString());
            el(9, 1, kOposCentrado, QStringLiteral("-"));
            el(1, 1, kOposCentrado, QStringLiteral("Cliente   : ") + ConvierteAcentos(o.clienteHotel) + u' ' + ConvierteAcentos(o.apellidosClienteHotel));
            el(1, 1, kOposCentrado, QStringLiteral("Habitacion: ") + ConvierteAcentos(o.habitacionHotel));
            for (int k = 0; k < 5; ++k)
                el(1, 1, kOposCentrado, QString());
            el(9, 1, kOposCentrado, QStringLiteral("-"));
            for (int k = 0; k < 4; ++k)
                el(1, 1, kOposCentrado, QString());
        }
    } else if (tipo == QLatin1String("A") && !esPreticket && app.state<ParametrosDocumentos>().ImprimeFirmaAlb) {
        el(9, 1, kOposCentrado, QStringLiteral("-"));
        el(1, 1, kOposCentrado, QStringLiteral("Firma"));
        for (int k = 0; k < 5; ++k)
            el(1, 1, kOposCentrado, QString());
        el(9, 1, kOposCentrado, QStringLiteral("-"));
    }
}

void ReciboOpos::pie()
{
    // Footer texts.
    if (o.formaPagoDocumento != QLatin1String("Forma de cobro CONSUMO PROPIO")) {
        // Own consumption drops only these configured footer lines; entry tickets, barcodes and
        // the texts of the place, customer and pre-ticket still follow.
        el(1, 1, kOposCentrado, QString());
        for (int i = 6; i <= 10; ++i) {
            const DefinicionTicket &def = tt.DefinicionesTicket[size_t(i)];
            if (def.Mostrar)
                el(1, tamanoTextoOpos(def, 2), kOposCentrado, ConvierteAcentos(def.Texto));
        }
    }

    // Entry tickets and the voucher barcode.
    const QString numero = d.numero;
    // An empty, unreadable or zero number gives no barcode, for entry tickets and vouchers alike.
    const bool conNumero = fmt::parseNumber(numero).value_or(0) != 0;
    auto barras = [&] {
        // The call gets a local copy, so whatever it does with the number leaves the document's
        // own untouched. An empty code prints nothing.
        QString n = numero;
        const QString codigo = DameCodigoBarrasDocumento(app, tipo, app.state<AjustesCaja>().SerieTerminal, n);
        if (!codigo.isEmpty())
            el(5, 1, kOposCentrado, codigo);
    };
    if (app.state<AjustesImpresion>().ImprimeEntradas && !o.entradas.isEmpty()) {
        el(1, 1, kOposCentrado, QString());
        el(9, 1, kOposCentrado, QStringLiteral("-"));
        el(1, 1, kOposCentrado, QString());
        // The entry is valid for the day the sale counts towards. If EsHoraDiaAnterior places
        // 02:30 in the day before, a sale at that time on 8 March prints 7 March. The time is
        // passed without its seconds.
        QDate valido = d.fecha.date();
        if (EsHoraDiaAnterior(app, QTime(d.fecha.time().hour(), d.fecha.time().minute())))
            valido = valido.addDays(-1);
        // Each entry gets its own text and validity date, while the barcode comes once, after the
        // last of them.
        for (const QString &entrada : o.entradas) {
            el(1, 3, kOposCentrado, entrada);
            el(1, 1, kOposCentrado, QString());
            el(1, 1, kOposCentrado, QStringLiteral("V A L I D O"));
            el(1, 1, kOposCentrado, fmt::formatDateTime(valido.startOfDay(), QStringLiteral("ddd dd mmm yyyy")));
        }
        if (app.state<ParametrosDocumentos>().ImprimeEntradasCod && conNumero)
            barras();
    }
    if (barrasVale && conNumero)
        barras();

    // Texts of the place, the customer and the pre-ticket.
    for (const DefinicionTicket &def : LineasPieDelLugar(tt, o.lugar))
        el(1, tamanoTextoOpos(def, 2), kOposCentrado, ConvierteAcentos(def.Texto));
    // Differs from tamanoTextoOpos in that bold is size 3 and plain text goes out as an element of
    // kind 2. The customer's texts pass through ConvierteAcentos; the pre-ticket's are sent as
    // they are stored.
    auto grupo = [&](const QList<DefinicionTicket> &textos, bool convertir) {
        for (const DefinicionTicket &def : textos) {
            const QString t = convertir ? ConvierteAcentos(def.Texto) : def.Texto;
            if (def.Expandido)
                el(1, 4, kOposCentrado, t);
            else if (def.Negrita)
                el(1, 3, kOposCentrado, t);
            else
                el(2, 1, kOposCentrado, t);
        }
    };
    // Depends on the customer code alone, so these texts print even when the customer block did
    // not. The pre-ticket texts below go by clienteImpreso as titulo left it.
    if (HayCliente(d.cliente) && tt.HayLineasCliente)
        grupo(tt.LineasCliente, true);
    if (UsaLineasPreticket(app, o.preticketSinNumero, esPreticket, clienteImpreso))
        grupo(tt.LineasPreticket, false);
}

void ReciboOpos::qr()
{
    // The receipt QR made for this document prints graphically on the
    // printer of that name, and the job then ends without the cut, as on
    // the raw printers; without a picture for it, the cut.
    if (tipo != QLatin1String("A") && tot.total > 0) {
        // Documents of type "A" and totals of zero or less skip the picture and go straight to the
        // cut.
        const QString imagen = generaDAtosFicheroQr(app, o.codigoDocumento, tot.total, d.mesa,
                                                    DameNombreFotoOperador(app, d.operador).Nombre);
        if (!imagen.isEmpty() && QFile::exists(imagen)) {
            // This block only notes the path; ImprimeTicketOpos prints the picture once all the
            // blocks have run.
            imagenQr = imagen;
            return;
        }
    }
    el(99, 4, kOposCentrado, QString());
}

} // namespace

bool ImprimeTicketOpos(App &app, const Documento &d, const OpcionesTicketEstrecho &o, const QString &impresora)
{
    // Printer error, job name, then the receipt's blocks.
    CompruebaErrorImpresora(app, app.state<RutasOpos>().RutaOposResultado, impresora);
    // The job is made before the receipt because the receipt keeps a reference to it. The blocks
    // only fill it, and envia at the end sends it and gives the result returned.
    TrabajoOpos job(app);
    ReciboOpos recibo(app, d, o, job);
    ImprimeBloquesRecibo(recibo);
    if (!recibo.imagenQr.isEmpty())
        imprimeQR(app, impresora, recibo.imagenQr);
    return job.envia();
}

bool ImprimeTicketOpos(App &app, bool ivaIncluido, bool esPreticket, const QString &impresora)
{
    const bool sinValorar = app.state<DocumentoImpreso>().SinValorar;
    // What the print leaves in the print lines.
    auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    // The lines being printed start at index 1, so entry 0 is passed over.
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        LineaTicket &l = lineas[i];
        if (l.TipoArticulo == QLatin1String("W") && l.Precio == 0)
            continue;
        // Marks a menu dish that is to print, since lineas filters only the exact type "P". A dish
        // priced 3.50 becomes "PP" on a print with amounts; one priced 0 does so only with
        // ImprimirPlatosMenu. The change is made in the shared print lines and remains after the
        // print.
        if (l.TipoArticulo == QLatin1String("P")
            && ((!sinValorar && l.Precio != 0) || app.state<ParametrosDocumentos>().ImprimirPlatosMenu))
            l.TipoArticulo = QStringLiteral("PP");
    }
    // Built after the marking above, so a document made from the listed lines is made from the
    // types just changed.
    Documento d = DocumentoEnImpresion(app, ivaIncluido);
    AgrupaLineasDocumento(app, d);
    // The options must be taken before the next call uses up the one-print data they are read
    // from. That data is spent before printing starts, so a print that fails does not pass it on
    // to the next document either.
    const OpcionesTicketEstrecho o = OpcionesEnImpresion(app, esPreticket);
    GastaDatosDeUnaImpresion(app, o);
    return ImprimeTicketOpos(app, d, o, impresora);
}

} // namespace tpv
