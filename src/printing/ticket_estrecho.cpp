#include "printing/ticket_estrecho.h"

#include "printing/texto_impresora.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/datos_operador_mesa.h"
#include "core/documentos_venta.h"
#include "core/estado_mesas.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/totales_documento.h"
#include "printing/agrupa_lineas.h"
#include "printing/cajon_dinero.h"
#include "printing/cliente_impreso.h"
#include "printing/comandos_impresora.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/definicion_ticket.h"
#include "printing/esc_pos.h"
#include "printing/numero_documento.h"
#include "printing/documento_guardado.h"
#include "printing/consultas_documento_impreso.h"
#include "printing/ticket_puerto.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/documento_impreso.h"
#include "state/estado_cajon.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/lineas_impresion.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"

namespace tpv {

namespace {

QString regla(int n) { return QString(n, u'_'); }

QString textoCantidad(double cantidad) { return TextoNumero(cantidad); }

// The print modes of the receipt: the small font it is laid out for, and
// that font emphasised, at double height and underlined.
constexpr int kBase = kModoFuenteB;
constexpr int kEnfatizado = kModoFuenteB | kModoNegrita;
constexpr int kAlto = kModoFuenteB | kModoDobleAlto;
constexpr int kSubrayado = kModoFuenteB | kModoSubrayado;

} // namespace

EstiloImpreso EstiloDefinidoNormal(const DefinicionTicket &d)
{
    EstiloImpreso e;
    if (d.Expandido)
        e.dobleAncho = true;
    else if (d.Negrita)
        e.negrita = true;
    return e;
}

namespace {

// The print modes of a group of configured lines: an enlarged line's and a
// bold one's, the mode either leaves after it, and a plain line's (kModoSigue
// for the mode in force), left after it too when `planoCierra`.
struct ModosDefinidos {
    int grande;
    int negrita;
    int despues;
    int plano;
    bool planoCierra;
};

// The receipt's own lines and the place's: the small font emphasised, at
// double height when enlarged (mode 29: its 4 selects nothing), back to the
// small font after. The customer's and the pre-ticket's lines: the large
// font at double width or emphasised, left in the large font.
constexpr ModosDefinidos kCabeceraFija{29, kEnfatizado, kBase, kBase, true};
constexpr ModosDefinidos kPieFijo{29, kEnfatizado, kBase, kBase, false};
constexpr ModosDefinidos kDelLugar{29, kEnfatizado, kBase, kModoSigue, false};
constexpr ModosDefinidos kClienteOPreticket{kModoDobleAncho, kModoNegrita, 0, kModoSigue, false};

void lineaDefinida(DocumentoEstilo &doc, const DefinicionTicket &d, const ModosDefinidos &m)
{
    if (d.Expandido)
        doc.enModo(m.grande, d.Texto, m.despues);
    else if (d.Negrita)
        doc.enModo(m.negrita, d.Texto, m.despues);
    else if (m.plano == kModoSigue)
        doc.sigue(d.Texto);
    else if (m.planoCierra)
        doc.enModo(m.plano, d.Texto, m.despues);
    else
        doc.segmentos({{d.Texto, m.plano}});
}

} // namespace

void LineasCabeceraEstrecho(App &app, DocumentoEstilo &doc, const QString &lugar)
{
    const auto &tt = app.state<TextosTicket>();
    for (int i = 0; i <= 5; ++i)
        if (tt.DefinicionesTicket[size_t(i)].Mostrar)
            lineaDefinida(doc, tt.DefinicionesTicket[size_t(i)], kCabeceraFija);
    if (tt.HayLineasCabeceraLugar)
        for (const DefinicionTicket &d : tt.LineasCabeceraLugar)
            if (d.CodigoLugar == lugar)
                lineaDefinida(doc, d, kDelLugar);
}

void LineasPieEstrecho(App &app, DocumentoEstilo &doc, const QString &lugar, bool hayCliente)
{
    const auto &tt = app.state<TextosTicket>();
    for (int i = 6; i <= 10; ++i)
        if (tt.DefinicionesTicket[size_t(i)].Mostrar)
            lineaDefinida(doc, tt.DefinicionesTicket[size_t(i)], kPieFijo);
    for (const DefinicionTicket &d : LineasPieDelLugar(tt, lugar))
        lineaDefinida(doc, d, kDelLugar);
    if (hayCliente && tt.HayLineasCliente)
        for (const DefinicionTicket &d : tt.LineasCliente)
            lineaDefinida(doc, d, kClienteOPreticket);
}

void LineasPreticketEstrecho(App &app, DocumentoEstilo &doc, bool esPreticket, bool sinNumero, bool clienteImpreso)
{
    const auto &tt = app.state<TextosTicket>();
    if (!UsaLineasPreticket(app, sinNumero, esPreticket, clienteImpreso))
        return;
    for (const DefinicionTicket &d : tt.LineasPreticket)
        lineaDefinida(doc, d, kClienteOPreticket);
}

namespace {

// The customer block of a document with a customer; false when the
// customer's record is not found: the block's first rule is all it prints.
bool clienteEstrecho(App &app, DocumentoEstilo &t, const Documento &d)
{
    t.segmentos({{regla(40), kBase}});
    const auto c = LeeClienteImpreso(app, d.cliente);
    if (!c)
        return false;
    // The name leaves the printer emphasised until a line sets the base
    // font again: an orders-table customer without phone gets the address
    // emphasised too.
    t.segmentos({{c->Nombre, kEnfatizado}});
    const bool mesaPedidos = app.state<ParametrosCocina>().ModoPedidos
                             && d.mesa == app.state<AjustesCaja>().PedidosMesa;
    if (mesaPedidos) {
        if (!c->TelefonoNulo)
            t.enModo(kEnfatizado, QStringLiteral("Tlf: ") + c->Telefono, kBase);
    } else {
        t.enModo(kEnfatizado, c->Dni, kBase);
    }
    if (!c->Direccion.trimmed().isEmpty())
        t.sigue(c->Direccion);
    if (!c->PoblacionNula && !c->CodigoPostalNulo && !c->CodigoPostal.trimmed().isEmpty())
        t.sigue(c->Poblacion + QStringLiteral("  ") + c->CodigoPostal);
    else if (!c->PoblacionNula && c->CodigoPostalNulo && !c->Poblacion.trimmed().isEmpty())
        t.sigue(c->Poblacion);
    else if (c->PoblacionNula && !c->CodigoPostalNulo && !c->CodigoPostal.trimmed().isEmpty())
        t.sigue(c->CodigoPostal);
    if (!c->Provincia.trimmed().isEmpty())
        t.sigue(c->Provincia);
    if (app.state<AjustesCaja>().TarjetaPuntos && !c->Puntos.isNull()) {
        if (c->Puntos.toDouble() > 0)
            t.sigue(QStringLiteral("Puntos Acumulados ") + TextoNumero(c->Puntos.toDouble()));
        if (!c->SaldoActual.isNull() && c->SaldoActual.toDouble() > 0)
            t.sigue(QStringLiteral("** Saldo tarjeta prepago  ") + FormateaCentimos(ACentimos(c->SaldoActual.toDouble()))
                    + QStringLiteral(" ***"));
    }
    t.sigue(regla(37));
    return true;
}

// The lines of the receipt: quantity, description and amount.
void lineasDocumentoEstrecho(App &app, DocumentoEstilo &t, const Documento &d, const OpcionesTicketEstrecho &o)
{
    const auto &pd = app.state<ParametrosDocumentos>();
    t.enModo(kSubrayado, QStringLiteral("Cant   Articulo                     PVP"), kBase);
    const QList<LineaDocumento> lineas = LineasImpresas(d, o);
    // The port printer gets a breath after every 12 lines, printed or not,
    // and after the last ones when more than 7 followed the last breath.
    int desdePausa = 0;
    const auto cuenta = [&] {
        if (++desdePausa == 12) {
            t.pausa();
            desdePausa = 0;
        }
    };
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const LineaDocumento &l = lineas.at(i);
        if (l.importe == 0 && !pd.ImprimirPlatosMenu) {
            cuenta();
            continue;
        }
        // A split bill's parts carry shares of the quantities: two decimals.
        QString cantidad = textoCantidad(o.divisorCuenta > 1 ? RedondeaDosDecimales(l.cantidad) : l.cantidad);
        const bool grande = l.importe >= 100000;
        const int base = grande ? 26 : 29;
        const int anchoImporte = grande ? 9 : 6;
        int ancho = base;
        if (cantidad.size() <= 3) {
            if (cantidad.contains(u',') || cantidad.contains(u'.'))
                cantidad = FormateaTextoDosDecimales(app, cantidad);
            ancho = base + 3 - int(cantidad.size());
        }
        const QString descripcion = l.tipoArticulo == u"A" && !pd.ConceptoTiempo.isEmpty() ? pd.ConceptoTiempo : l.descripcion;
        // A longer name goes on under its first row, whole.
        const QStringList partes = PartesTexto(descripcion, ancho, ancho);
        t.linea(cantidad + u' ' + AlineaIzquierda(partes.first(), ancho) + u' '
                + AlineaDerecha(FormateaCentimos(l.importe), anchoImporte));
        for (qsizetype k = 1; k < partes.size(); ++k)
            t.linea(QString(cantidad.size() + 1, u' ') + partes.at(k));
        cuenta();
    }
    if (desdePausa > 7)
        t.pausa();
}

} // namespace

void GruposIvaEstrecho(App &app, DocumentoEstilo &t, const TotalesDocumento &tot, int anchoEtiqueta)
{
    const auto &pd = app.state<ParametrosDocumentos>();
    for (const GrupoTotales &g : tot.grupos) {
        if (!BaseEnDesglose(g.base))
            continue;
        t.linea(AlineaDerecha(QStringLiteral("Base     "), anchoEtiqueta) + AlineaDerecha(FormateaCentimos(g.base), 11));
        t.linea(AlineaDerecha(pd.TextoNombImpuesto + u' ' + TextoNumero(g.tipoIva) + QStringLiteral(" %  "), anchoEtiqueta)
                + AlineaDerecha(FormateaCentimos(g.cuota), 11));
        for (const RecargoTotales &x : g.recargos)
            if (x.cuota != 0)
                t.linea(AlineaDerecha(QStringLiteral("Recargo ") + TextoNumero(x.tipo) + QStringLiteral(" %  "),
                                      anchoEtiqueta)
                        + AlineaDerecha(FormateaCentimos(x.cuota), 11));
    }
}

namespace {

// The euro sign after the total, as the till's euro setting asks: none
// with "0", the currency sign with "9", a blank in the sol currency;
// otherwise the sign of the body's table, which is what table 19's byte
// 213 (setting "1") prints.
QString textoEuro(App &app)
{
    const auto &moneda = app.state<ParametrosMoneda>();
    if (moneda.TipoMoneda == QLatin1String("SOL"))
        return QStringLiteral(" ");
    const QString &pagina = app.state<AjustesImpresion>().PaginaCodigoEuro;
    if (pagina == QLatin1String("0"))
        return {};
    if (pagina == QLatin1String("9"))
        return moneda.SimboloMoneda;
    return QStringLiteral("€");
}

// The VAT breakdown of each rate the lines carry, the surcharge where
// charged, the discount and the total.
void totalesEstrecho(App &app, DocumentoEstilo &t, const Documento &d, const TotalesDocumento &tot)
{
    GruposIvaEstrecho(app, t, tot, 29);
    t.linea(AlineaDerecha(regla(10), 40));
    QString etiquetaTotal = QStringLiteral("Total    ");
    if (d.descuento != 0) {
        const QString palabra = d.descuento > 0 ? QStringLiteral("Dto ") : QStringLiteral("Spl ");
        t.linea(palabra + TextoNumero(d.descuento) + QStringLiteral("% ") + FormateaCentimos(-tot.descuento));
        etiquetaTotal = QStringLiteral("Total     ");
    }
    t.segmentos({{AlineaDerecha(etiquetaTotal, 27), kModoSigue},
                 {AlineaDerecha(FormateaCentimos(tot.total), 11) + textoEuro(app), kAlto},
                 {QString(), kBase}});
}

} // namespace

DocumentoEstilo DisenoTicketEstrecho(App &app, const Documento &d, const OpcionesTicketEstrecho &o, QString *fallo)
{
    if (fallo)
        fallo->clear();
    const auto &pd = app.state<ParametrosDocumentos>();
    const auto &imp = app.state<AjustesImpresion>();
    DocumentoEstilo t;
    t.columnas = 40;
    const TotalesDocumento tot = TotalesImpresos(d);

    LineasCabeceraEstrecho(app, t, o.lugar);

    if (o.esPreticket && app.state<ParametrosCocina>().ModoPedidos && !o.pedido.isEmpty() && o.pedido != u"0") {
        t.linea();
        // The degree sign is byte 248 in the printers' code pages, the sign
        // these receipts have always carried after the N.
        t.enModo(kModoDobleAncho, QStringLiteral("   N° pedido: ") + o.pedido, kBase);
        t.linea();
    }

    // Customer block.
    const bool hayCliente = HayCliente(d.cliente);
    const bool clienteImpreso = hayCliente && clienteEstrecho(app, t, d);
    if (hayCliente && !clienteImpreso) {
        // The receipt stops where the customer was to print: what is laid
        // out so far goes to the printer, without the cut.
        if (fallo)
            *fallo = TextoClienteNoExiste(d.cliente);
        return t;
    }

    // Title: kind and number, date (and time).
    QString fecha = d.fecha.date().toString(QStringLiteral("dd/MM/yy"));
    if (pd.ImprimeHora)
        fecha += u' ' + d.fecha.time().toString(QStringLiteral("HH:mm"));
    const QString numero = PrefijoSerieCertificada(app, d) + QString::number(d.numero.toLongLong());
    QString titulo;
    switch (d.clase) {
    case ClaseDocumento::Ticket: titulo = pd.TextoDocT + QStringLiteral(": ") + numero; break;
    case ClaseDocumento::Factura: titulo = pd.TextoDocF + u':' + numero; break;
    case ClaseDocumento::Albaran: titulo = pd.TextoDocA + u':' + numero; break;
    default: break;
    }
    if (o.esPreticket && o.preticketSinNumero && !clienteImpreso) {
        t.linea(AlineaIzquierda(pd.TextoPreticket, 20) + u' ' + fecha);
    } else if (!titulo.isEmpty() && o.esPreticket) {
        // A pre-ticket's title is underlined.
        t.segmentos({{AlineaIzquierda(titulo, 20), kSubrayado}, {u' ' + fecha, kBase}});
    } else if (!titulo.isEmpty()) {
        t.linea(AlineaIzquierda(titulo, 20) + u' ' + fecha);
    }

    // Table and waiter, in the base font whatever the lines above left.
    QString mesa = AlineaIzquierda(DameDescripcionMesa(app, d.mesa), 20);
    if (imp.ImprimirComensales && d.comensales > 1)
        mesa += QStringLiteral(" Comensales:") + QString::number(d.comensales);
    t.segmentos({{mesa, kBase}});
    if (imp.ImprimirAtendido)
        t.linea(QStringLiteral("Atendido por ") + DameNombreFotoOperador(app, d.operador).Nombre);

    // Lines.
    lineasDocumentoEstrecho(app, t, d, o);
    t.linea(regla(40));

    // Payment methods.
    if (d.pagos.size() == 2) {
        for (int i = 0; i < 2; ++i)
            t.linea(AlineaIzquierda(o.nombresPago.value(i, d.pagos.at(i).forma), 16)
                    + AlineaDerecha(FormateaCentimos(d.pagos.at(i).importe), 11));
    } else if (imp.ImprimirFcobro) {
        t.linea(AlineaIzquierda(o.formaPagoDocumento, 16));
    }

    totalesEstrecho(app, t, d, tot);
    t.linea();

    // Payment outcome.
    if (!o.esPreticket && d.clase != ClaseDocumento::Albaran) {
        if (o.formaPagoDocumento == u"Forma de cobro CREDITO") {
            t.linea(o.formaPagoDocumento);
        } else if (!o.formaPagoDocumento.contains(QStringLiteral("CREDITO")) && o.cobroDesdePantalla
                   && !o.cajonAutomatico) {
            // The cash machine took the money and gave the change itself.
            t.linea(QStringLiteral("Pagado     ") + AlineaDerecha(FormateaCentimos(o.entregado), 8));
            if (!o.propina)
                t.linea(QStringLiteral("Devolución ") + AlineaDerecha(FormateaCentimos(o.cambio), 8));
        }
    }
    if (const double puntos = PuntosImpresos(d, o); puntos > 0 && app.state<AjustesCaja>().TarjetaPuntos)
        t.linea(QStringLiteral("Ha obtenido ") + TextoNumero(puntos) + QStringLiteral(" Puntos"));
    if (d.clase == ClaseDocumento::Albaran && pd.ImprimeFirmaAlb) {
        t.linea(QStringLiteral("FIRMA ") + regla(33));
        for (int i = 0; i < 4; ++i)
            t.linea();
        t.linea(regla(40));
    }

    t.pausa();
    if (o.formaPagoDocumento != u"Forma de cobro CONSUMO PROPIO")
        LineasPieEstrecho(app, t, o.lugar, hayCliente);
    LineasPreticketEstrecho(app, t, o.esPreticket, o.preticketSinNumero, clienteImpreso);
    for (int i = 0; i < int(imp.LineasFinTicket); ++i)
        t.linea();
    t.corte();
    return t;
}

bool ImprimirTicketEstrecho(App &app, const Documento &d, const OpcionesTicketEstrecho &o)
{
    if (o.abreCajon)
        AbreCajonDinero(app);
    const QString puerto = o.impresora.trimmed().isEmpty() ? app.state<AjustesImpresoras>().PuertoTicket : o.impresora;
    QString fallo;
    const DocumentoEstilo diseno = DisenoTicketEstrecho(app, d, o, &fallo);
    const bool escrito = ImprimeEstiloEnPuerto(app, puerto, diseno, [&](PuertoImpresora &salida) {
        // The 40 columns are laid out for the printer's small font, chosen
        // before anything else; the stored logo of the document's kind then
        // heads the receipt.
        salida.escribe(escpos::printModeText(1));
        if (app.state<AjustesImpresion>().ImprimeLogo)
            ImprimeLogoPuerto(app, salida, LetraClaseDocumento(d.clase));
    });
    if (!escrito)
        return false;
    if (!fallo.isEmpty()) {
        InformaFalloImpresora(app, TextoFalloImpresion(fallo), AvisoImpresora::LogYAviso);
        return false;
    }
    return true;
}

TotalesDocumento TotalesImpresos(const Documento &d)
{
    if (d.descuento == 0 || d.importeDescuento != 0) {
        TotalesDocumento t = d.Totales();
        t.descuento = d.importeDescuento;
        return t;
    }
    EntradaTotales e;
    e.ivaIncluido = d.ivaIncluido;
    e.conRecargo = d.conRecargo;
    e.descuento = d.descuento;
    e.tipos = d.tipos;
    e.recargos = d.recargos;
    for (const LineaDocumento &l : d.lineas) {
        e.lineas << LineaTotales{l.importe, l.tipoIva, l.tipoRecargo};
        if (d.tipos.isEmpty() && !e.tipos.contains(l.tipoIva)) {
            e.tipos << l.tipoIva;
            e.recargos << l.tipoRecargo;
        }
    }
    return CalculaTotales(e);
}

PuntosDocumento PuntosDeLineas(const QList<LineaTicket> &lineas)
{
    PuntosDocumento p;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        p.lineas += lineas.at(i).Puntos;
        p.ponderados += lineas.at(i).Puntos * lineas.at(i).Precio;
    }
    return p;
}

double PuntosImpresos(const Documento &d, const OpcionesTicketEstrecho &o)
{
    if (!o.copia)
        return d.puntos.lineas;
    return o.sinValorar ? 0 : d.puntos.ponderados;
}

Documento DocumentoEnImpresion(App &app, bool ivaIncluido)
{
    const auto &imp = app.state<DocumentoImpreso>();
    // What the store does not hold comes from the print in progress: the
    // guest of a room charge, whether a pre-ticket goes without number, and
    // the points its lines earn.
    const auto &impresas = app.state<EstadoLineasImpresion>().LineasImprimir;
    const auto conImpresion = [&imp, &impresas](Documento d) {
        if (!imp.DniClienteHotel.isEmpty())
            d.huesped = HuespedDocumento{imp.HabitacionHotel, imp.ClienteHotel, imp.ApellidosClienteHotel,
                                         imp.DniClienteHotel};
        d.preticketSinNumero = imp.PreticketSinNumero;
        d.puntos = PuntosDeLineas(impresas);
        return d;
    };
    const bool abierta = BasePrincipal(app).isOpen();
    if (!imp.CodigoDocumento.isEmpty()) {
        // The rows the print was prepared from, as a read of them gives them:
        // held in memory, they print the stored document with the database
        // lost too.
        const auto &filas = app.state<DocumentosGuardadosImpresion>().EnImpresion;
        if (imp.DesdeRegistro && filas && filas->cabecera.Documento == imp.CodigoDocumento
            && ClaseDeLetra(filas->cabecera.Tipo)) {
            Documento d = DocumentoDeFilas(filas->cabecera, filas->lineas);
            d.nombreOperador =
                abierta ? DameNombreFotoOperadorBorrado(app, d.operador).Nombre : imp.NombreOperadorDocumento;
            // The moment the print was prepared with: the table's opening
            // where the sale's receipt prints it.
            if (const QDateTime f(QDate::fromString(imp.FechaDocumento.left(8), QStringLiteral("dd/MM/yy")).addYears(100),
                                  QTime::fromString(imp.HoraDocumento, QStringLiteral("HH:mm")));
                f.isValid())
                d.fecha = f;
            return conImpresion(std::move(d));
        }
        if (abierta)
            if (auto leido = LeeDocumento(app, imp.CodigoDocumento))
                return conImpresion(*leido);
    }
    // A till whose database is not open (lost after the sale) prints the
    // lines it holds. A document prepared from the records (a copy, a
    // reprint) is its own: its customer and discount are the stored ones,
    // never those of the sale open on the screen.
    const bool guardado = imp.DesdeRegistro || imp.EsCopia;
    Documento d;
    d.clase = ClaseDeLetra(imp.TipoDocumentoImpreso).value_or(ClaseDocumento::Ticket);
    d.numero = imp.NumeroDocumentoImpreso;
    // The code the document is printed under, when it has one, names its
    // series and number ("0" for a pre-ticket without number).
    if (imp.CodigoDocumento.size() > 2) {
        d.serie = imp.CodigoDocumento.mid(1, 1);
        d.numero = imp.CodigoDocumento.mid(2);
    }
    d.fecha = QDateTime(QDate::fromString(imp.FechaDocumento.left(8), QStringLiteral("dd/MM/yy")).addYears(100),
                        QTime::fromString(imp.HoraDocumento, QStringLiteral("HH:mm")));
    d.mesa = imp.MesaDocumento;
    d.comensales = imp.ComensalesDocumento.toInt();
    d.operador = imp.OperadorDocumento;
    d.nombreOperador = imp.NombreOperadorDocumento;
    d.cliente = HayCliente(imp.ClienteDocumento) || guardado ? imp.ClienteDocumento : app.state<EstadoVenta>().ClienteActual;
    d.ivaIncluido = ivaIncluido;
    if (!imp.DocumentoAnulado.isEmpty() && imp.DocumentoAnulado != u"0")
        d.anula = imp.DocumentoAnulado;
    const double porcentajeVenta = guardado ? 0 : app.state<EstadoVenta>().DescuentoActual;
    d.descuento = porcentajeVenta != 0 ? porcentajeVenta : imp.DescuentoDocumento;
    const auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    d.lineasAgrupadas = lineas.size() > 1 && lineas == app.state<EstadoLineasImpresion>().LineasAgrupadas;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &l = lineas.at(i);
        LineaDocumento n;
        n.codigo = l.Codigo;
        n.familia = l.CodigoFamilia;
        n.descripcion = l.Descripcion;
        n.tipoArticulo = l.TipoArticulo;
        n.operador = l.Operador;
        n.observaciones = l.Observaciones;
        n.cantidad = l.Cantidad;
        n.FijaPrecio(l.Punitario);
        n.importe = ACentimos(l.Precio);
        n.tipoIva = l.IvaArticulo;
        n.tipoRecargo = l.Recargo;
        n.recargo = l.RecargoImporte;
        // A line that carries a surcharge rate is charged it, as a stored one.
        d.conRecargo = d.conRecargo || n.tipoRecargo != 0;
        d.lineas << n;
    }
    return conImpresion(std::move(d));
}

OpcionesTicketEstrecho OpcionesEnImpresion(App &app, bool esPreticket)
{
    const auto &imp = app.state<DocumentoImpreso>();
    const auto &venta = app.state<EstadoVenta>();
    OpcionesTicketEstrecho o;
    o.esPreticket = esPreticket;
    o.cuentaCliente = imp.CuentaCliente && !esPreticket;
    o.lugar = venta.LugarMesaActual;
    o.mesaVenta = venta.MesaActual;
    // A pre-ticket, or a receipt of the default table, heads its order.
    if (app.state<ParametrosCocina>().ModoPedidos
        && (esPreticket || venta.MesaActual == app.state<AjustesCaja>().MesaDefecto))
        o.pedido = DamePedidoMesa(app, venta.MesaActual);
    o.paraLlevar = app.state<EstadoPantallaVentas>().EstePedidoParaLlevar;
    o.horaPreparacion = app.state<EstadoVenta>().HoraPreparacionPedido.trimmed();
    o.codigoDocumento = imp.CodigoDocumento;
    o.formaPagoActual = imp.FormaPagoActual;
    o.entregadoAnotado = imp.EntregadoDocumento.has_value();
    o.cajonAutomatico = app.state<EstadoCajon>().ConCajonAuto;
    o.abreCajon = !esPreticket && CajonParaCobro(app);
    o.clienteHotel = imp.ClienteHotel;
    o.apellidosClienteHotel = imp.ApellidosClienteHotel == u"0" ? QString() : imp.ApellidosClienteHotel;
    o.habitacionHotel = imp.HabitacionHotel;
    o.lineasVale = HayLineasVale(app);
    o.ticketRegalo = EsTicketRegalo(app);
    o.formaPagoDocumento = imp.FormaPagoDocumento;
    if (imp.DosFormasPago)
        o.nombresPago = {imp.TextoPago1, imp.TextoPago2};
    o.cobroDesdePantalla = imp.ImprimirEntregado;
    o.entregado = imp.EntregadoDocumento.value_or(0);
    o.cambio = imp.CambioDocumento.value_or(0);
    o.propina = imp.CambioNoDevuelto;
    o.sinValorar = imp.SinValorar;
    o.divisorCuenta = imp.DivisorCuenta;
    o.desgloseIva = imp.DesgloseIvaSolicitado;
    o.preticketSinNumero = imp.PreticketSinNumero;
    o.copia = imp.EsCopia && !esPreticket;
    // A copy's place is its own table's, not the one open on the screen;
    // the guest of a room charge waiting for its receipt is not its own.
    if (o.copia) {
        o.lugar = CodigoLugarMesa(app, imp.MesaDocumento);
        o.clienteHotel.clear();
        o.apellidosClienteHotel.clear();
        o.habitacionHotel.clear();
    }
    const auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    if (HayLineasEntrada(app))
        for (qsizetype i = 1; i < lineas.size(); ++i)
            o.entradas << lineas.at(i).DescripcionTactil;
    // LineaUnicaImpresion leaves one line of article code "0".
    if (lineas.size() == 2 && lineas.at(1).Codigo == u"0") {
        o.lineaUnica = lineas.at(1).Descripcion;
        o.cantidadLineaUnica = lineas.at(1).Cantidad;
        o.tipoLineaUnica = lineas.at(1).TipoArticulo;
    }
    return o;
}

bool HayClienteHotel(const OpcionesTicketEstrecho &o)
{
    return !o.clienteHotel.isEmpty() && o.clienteHotel != u"0";
}

void OlvidaEntregadoConCajon(App &app, const OpcionesTicketEstrecho &o)
{
    if (o.cajonAutomatico)
        app.state<DocumentoImpreso>().ImprimirEntregado = false;
}

void GastaDatosDeUnaImpresion(App &app, const OpcionesTicketEstrecho &o)
{
    auto &doc = app.state<DocumentoImpreso>();
    doc.DocumentoAnulado = QStringLiteral("0");
    doc.SinValorar = false;
    OlvidaEntregadoConCajon(app, o);
    if (app.state<AjustesConexion>().ConHotel && HayClienteHotel(o)) {
        doc.ClienteHotel.clear();
        doc.ApellidosClienteHotel.clear();
        doc.HabitacionHotel.clear();
    }
}

QList<LineaDocumento> LineasAntesDescuento(const Documento &d)
{
    if (d.descuento == 0 || d.importeDescuento == 0)
        return d.lineas;
    const double porcentajeDescuento = DescuentoDeLasLineas(d.descuento, d.EsAbono());
    QList<LineaDocumento> lineas = d.lineas;
    for (LineaDocumento &l : lineas) {
        const LineaAntesDescuento antes = AntesDelDescuento(l.cantidad, l.PrecioUnidad(), l.importe, porcentajeDescuento);
        // A price stated is given back as one; one worked out from the
        // amount follows it.
        if (l.precio != 0 || l.precioMilesimas != 0)
            l.FijaPrecio(antes.precio);
        l.importe = antes.importe;
    }
    return lineas;
}

QList<LineaDocumento> LineasImpresas(const Documento &d, const OpcionesTicketEstrecho &o)
{
    const QList<LineaDocumento> lineas = LineasAntesDescuento(d);
    if (o.lineaUnica.isEmpty())
        return lineas;
    LineaDocumento unica;
    unica.codigo = QStringLiteral("0");
    unica.descripcion = o.lineaUnica;
    unica.tipoArticulo = o.tipoLineaUnica;
    unica.cantidad = o.cantidadLineaUnica > 0 ? o.cantidadLineaUnica : 1;
    for (const LineaDocumento &l : lineas)
        unica.importe += l.importe;
    if (!d.lineas.isEmpty())
        unica.tipoIva = d.lineas.first().tipoIva;
    unica.precio = ACentimos(DeCentimos(unica.importe) / unica.cantidad);
    return {unica};
}

void MarcaPlatosConImporte(App &app)
{
    auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (lineas[i].TipoArticulo == QLatin1String("P") && lineas[i].Precio != 0)
            lineas[i].TipoArticulo = QStringLiteral("O");
}

bool ImprimirTicketEstrecho(App &app, bool ivaIncluido, bool esPreticket)
{
    Documento d = DocumentoEnImpresion(app, ivaIncluido);
    AgrupaLineasDocumento(app, d);
    const OpcionesTicketEstrecho o = OpcionesEnImpresion(app, esPreticket);
    MarcaPlatosConImporte(app);
    const bool impreso = ImprimirTicketEstrecho(app, d, o);
    OlvidaEntregadoConCajon(app, o);
    return impreso;
}

} // namespace tpv
