#include "printing/presupuesto_impreso.h"

#include "backoffice/presupuestos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/documento.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "platform/statement_registry.h"
#include "printing/bloques_documento.h"
#include "printing/cabecera_factura.h"
#include "printing/campos_formato.h"
#include "printing/comandos_impresora.h"
#include "printing/impresora_pdf.h"
#include "printing/impresoras_sistema.h"
#include "printing/superficie_pagina.h"
#include "platform/print_output.h"
#include "state/ajustes_impresoras.h"
#include "state/formato_factura.h"
#include "printing/definicion_ticket.h"
#include "printing/imprimir_documento.h"
#include "printing/lineas_estilo.h"
#include "printing/lineas_impresora.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "printing/totales_iva.h"
#include "state/ajustes_impresion.h"
#include "state/catalogo_cobros.h"
#include "state/documento_impreso.h"
#include "state/lineas_impresion.h"
#include "state/parametros_documentos.h"
#include "state/totales_venta.h"

#include <algorithm>
#include <functional>

namespace tpv {

namespace {

QString ceroDecimales(double x) { return QString::number(x, 'g', 15).replace(u'.', u','); }

// A number as the layouts write it: as few digits as it needs.
QString numeroGeneral(double x) { return QString::number(x, 'g', 15).replace(u'.', u','); }

// A discounted budget line is described by its discount, as the sales
// lines are: ".Dto. 10% " and the article, cut to 50 characters.
QString descripcionConDescuento(const QString &producto, double porcentaje)
{
    return porcentaje > 0 ? (QStringLiteral(".Dto. ") + ceroDecimales(porcentaje) + QStringLiteral("% ") + producto).left(50)
                         : producto;
}

} // namespace

void ImprimeLineasPresupuesto(App &app, SuperficiePagina &sup, const DisenoFormato &diseno, double filaInicio,
                              double altoCuerpo, const std::function<void()> &cabecera)
{
    CampoFormato sumaYSigue;
    for (const CampoFormato &c : diseno)
        if (c.TipoDato == u"SUMAYSIGUE")
            sumaYSigue = c;
    const bool sinValorar = app.state<DocumentoImpreso>().SinValorar;
    const bool conDtoUnitario = std::any_of(diseno.begin(), diseno.end(),
                                            [](const CampoFormato &c) { return c.TipoDato == u"DTO_UNITARIO"; });
    const QList<LineaTicket> &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    double fila = filaInicio;
    Centimos suma = 0;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &t = lineas[i];
        bool conObservacion = false;
        for (const CampoFormato &c : diseno) {
            const QString &k = c.TipoDato;
            if (k == u"TEXTO") {
                ImprimeCampo(app, sup, c, c.Texto, fila);
            } else if (k == u"CANTIDAD") {
                ImprimeCampo(app, sup, c, numeroGeneral(t.Cantidad) + c.Texto, fila);
            } else if (k == u"DESCRIPCION") {
                ImprimeCampo(app, sup, c, conDtoUnitario ? DameTextoTrasDescuento(t.Descripcion) : t.Descripcion, fila);
                if (t.Observaciones != u"-") {
                    ImprimeCampo(app, sup, c, QStringLiteral("   -") + t.Observaciones, fila + 0.5);
                    conObservacion = true;
                }
            } else if (k == u"IMPORTE") {
                if (!sinValorar)
                    ImprimeCampo(app, sup, c, FormateaDosDecimales(t.Precio), fila);
            } else if (k == u"PUNITARIO") {
                ImprimeCampo(app, sup, c, numeroGeneral(t.Punitario), fila);
            } else if (k == u"DTO_UNITARIO") {
                const double dto = DamePorcentajeDescuento(t.Descripcion);
                if (dto != 0)
                    ImprimeCampo(app, sup, c, numeroGeneral(dto), fila);
            }
        }
        suma += ACentimos(t.Precio);
        fila += conObservacion ? 1 : 0.5;
        // The body is full and lines remain: a new page with the header and
        // the sum so far, the lines going on under the header.
        const bool ultima = i == lineas.size() - 1;
        if (altoCuerpo > 0 && !ultima && fila > filaInicio + altoCuerpo) {
            sup.saltoPagina();
            if (cabecera)
                cabecera();
            if (sumaYSigue.Columna != 0 && sumaYSigue.Fila != 0)
                ImprimeCampo(app, sup, sumaYSigue, sumaYSigue.Texto + u' ' + numeroGeneral(DeCentimos(suma)), sumaYSigue.Fila);
            fila = filaInicio + 0.5;
        }
    }
    auto &bloques = app.state<EstadoBloquesImpresion>();
    bloques.FilaImpresionActual = fila;
    bloques.ImporteSumaYSigue = suma;
}

namespace {

// The footer fields of a budget, each at its own row or, `flotante`, as
// one group floating under the lines; gives the lowest row reached. A VAT
// field too narrow for a rate's row is widened in the loaded layout, and
// stays so for later prints.
double camposPiePresupuesto(App &app, SuperficiePagina &sup, DisenoFormato &pie, bool flotante)
{
    auto &doc = app.state<DocumentoImpreso>();
    const double filaLineas = app.state<EstadoBloquesImpresion>().FilaImpresionActual;
    // The closing lines ("PIE1"...) print after the fields, wherever they lie.
    const auto esCierre = [](const CampoFormato &c) { return c.TipoDato.startsWith(QLatin1String("PIE")); };
    double masAlta = 9999999;
    for (const CampoFormato &c : pie)
        if (!esCierre(c))
            masAlta = std::min(masAlta, c.Fila);
    // The footer floats: its highest field 1 cm under the row after the lines.
    const auto filaDe = [&](const CampoFormato &c) { return flotante ? c.Fila - (masAlta - 1) + filaLineas : c.Fila; };
    const QList<GrupoIva> &tipos = app.state<CatalogoCobros>().ListaTiposIva;
    double ultima = 0;
    for (CampoFormato &campo : pie) {
        const QString &k = campo.TipoDato;
        if (esCierre(campo))
            continue;
        const double fila = filaDe(campo);
        ultima = std::max(ultima, fila);
        if (k == u"TEXTO") {
            ImprimeCampo(app, sup, campo, campo.Texto, fila);
        } else if (k == u"TOTAL") {
            ImprimeCampo(app, sup, campo, FormateaDosDecimales(doc.ImporteDocumento), fila);
        } else if (k == u"IVA") {
            CampoFormato c = campo;
            c.EsNumero = false;
            c.FormatoDecimal = false;
            int n = 0;
            for (qsizetype i = 1; i < tipos.size(); ++i) {
                const QString cuota = AlineaDerecha(FormateaCentimos(tipos[i].Cuota), 6) + QStringLiteral(" al ");
                const QString texto = cuota + AlineaDerecha(numeroGeneral(tipos[i].CodigoIva) + u'%', 3);
                // Every rate, charged or not, measures the field with a blank
                // after its "%"; a wider row widens the field.
                const qsizetype ancho = (cuota + AlineaDerecha(numeroGeneral(tipos[i].CodigoIva) + QStringLiteral("% "), 3)).size();
                if (ancho > c.Alto)
                    c.Alto = campo.Alto = double(ancho);
                if (tipos[i].Base <= 0)
                    continue;
                ImprimeCampo(app, sup, c, texto, fila + 0.5 * n);
                ultima = std::max(ultima, fila + 0.5 * n);
                ++n;
            }
        } else if (k == u"BASE") {
            int n = 0;
            for (qsizetype i = 1; i < tipos.size(); ++i) {
                if (tipos[i].Base <= 0)
                    continue;
                ImprimeCampo(app, sup, campo, FormateaCentimos(tipos[i].Base), fila + 0.5 * n);
                ultima = std::max(ultima, fila + 0.5 * n);
                ++n;
            }
        } else if (k == u"LINEA") {
            DibujaLinea(sup, true, campo.Columna, fila, campo.Tamano, campo.Alto, campo.Color, QString());
        }
    }
    return ultima;
}

} // namespace

double ImprimeTotalesPresupuestoTicket(App &app, SuperficiePagina &sup)
{
    DisenoFormato &pie = app.state<FormatoFactura>().Ticket.Pie;
    const double ultima = camposPiePresupuesto(app, sup, pie, true);
    // The closing lines, centred, from the row under the last field.
    const double fila = ImprimeLineasPieDefinicion(app, sup, pie, ultima + 0.5);
    app.state<DocumentoImpreso>().SinValorar = false;
    return fila;
}

void ImprimeTotalesPresupuestoFactura(App &app, SuperficiePagina &sup)
{
    camposPiePresupuesto(app, sup, app.state<FormatoFactura>().Factura.Pie, false);
    app.state<DocumentoImpreso>().SinValorar = false;
}

void DibujaPresupuestoFormatoTicket(App &app, SuperficiePagina &sup, const Documento &d)
{
    ImprimeCabeceraFormatoTicket(app, sup, d, false);
    // The lines start where this header ended and run on down the roll: the
    // invoice format's header and body heights would lay them over a tall
    // header and break a roll into pages under an invoice header.
    ImprimeLineasPresupuesto(app, sup, app.state<FormatoFactura>().Ticket.Documento,
                             app.state<EstadoBloquesImpresion>().AltoCabeceraFactura);
    ImprimeTotalesPresupuestoTicket(app, sup);
}

void DibujaPresupuestoFactura(App &app, SuperficiePagina &sup, const Documento &d)
{
    const FormatoDocumento &f = app.state<FormatoFactura>().Factura;
    const auto cabecera = [&] { ImprimeCabeceraFactura(app, sup, d, false); };
    cabecera();
    ImprimeLineasPresupuesto(app, sup, f.Documento, f.AltoCabecera, f.AltoCuerpo, cabecera);
    ImprimeTotalesPresupuestoFactura(app, sup);
}

std::optional<Documento> CargaPresupuestoImprimir(App &app, qint64 npre)
{
    const std::optional<Presupuesto> leido = LeePresupuesto(app, npre);
    if (!leido || leido->lineas.isEmpty())
        return std::nullopt;
    std::optional<Documento> valor = LeeDocumento(app, QStringLiteral("PRE") + QString::number(npre));
    if (!valor)
        return std::nullopt;
    const Presupuesto &p = *leido;
    // The value's lines are described as the printed ones, so the mailed
    // budget names each line's discount too.
    for (LineaDocumento &l : valor->lineas)
        l.descripcion = descripcionConDescuento(l.descripcion, l.descuento);
    auto &doc = app.state<DocumentoImpreso>();
    doc.NumeroDocumentoImpreso = QString::number(p.npre);
    doc.DesdeRegistro = false;
    doc.TipoDocumentoImpreso = QStringLiteral("P");
    doc.CodigoDocumento.clear();
    doc.NombreClienteDocumento = p.NombreCliente;
    doc.ClienteDocumento = p.DniCliente;
    doc.FechaDocumento = p.Fecha.toString(QStringLiteral("dd/MM/yyyy"));
    doc.HoraDocumento = p.Hora.left(5);
    doc.NombreOperadorDocumento = p.Operador;
    doc.ImporteDocumento = p.total;
    doc.DocumentoAnulado = QStringLiteral("0");
    doc.SinValorar = false;
    doc.MesaDocumento.clear();
    QList<LineaTicket> lineas{LineaTicket{}};
    int n = 0;
    for (const LineaPresupuesto &l : p.lineas) {
        LineaTicket t;
        t.Nlinea = QString::number(++n);
        t.Codigo = l.Codigo;
        t.Descripcion = descripcionConDescuento(l.Producto, l.DescuentoLinea);
        t.DescripcionTactil = t.Descripcion;
        t.Cantidad = l.cantidad;
        t.Punitario = DeCentimos(l.Punitario);
        t.Precio = DeCentimos(l.Precio);
        t.IvaArticulo = l.IvaProducto;
        t.TipoArticulo = QStringLiteral("N");
        t.Observaciones = l.Observacion;
        lineas << t;
    }
    app.state<EstadoLineasImpresion>().LineasImprimir = lineas;
    const bool ivaIncluido = p.IVa == 0;
    CalculaDesgloseIvaImprimir(app, ivaIncluido);
    app.state<EstadoTotalesVenta>().TotalesVenta = DameTotalesIva(app, ivaIncluido);
    auto &extra = app.state<DatosPresupuestoImpreso>();
    extra.Telefono = p.Telefono;
    extra.Observaciones = p.Observaciones;
    extra.IvaIncluido = ivaIncluido;
    return valor;
}

namespace {

// The lines of a budget's text layout as segments: each line goes on in
// the print mode in force unless a segment sets another, as the printer
// takes it.
struct LineasModo {
    DocumentoEstilo doc;
    // A mode set alone, taken in front of the next line's text.
    int pendiente = kModoSigue;

    void linea(QList<SegmentoImpreso> s)
    {
        if (pendiente != kModoSigue) {
            s.prepend(SegmentoImpreso{QString(), pendiente});
            pendiente = kModoSigue;
        }
        doc.segmentos(s);
    }
    void plana(const QString &t) { linea({{t, kModoSigue}}); }
    void enModo(int modo, const QString &t, int despues) { linea({{t, modo}, {QString(), despues}}); }

    // The stored customer: the name and phone in `modo` (then `despues`),
    // the address lines that are not empty. Nothing for a code without row.
    void cliente(App &app, const QString &codigo, int modo, int despues)
    {
        const db::Recordset c = SesionPrincipal(app).query(
            TPV_SQL("SELECT Nombre, Direccion, poblacion, CodigoPostal, provincia FROM Clientes WHERE CodInterno = ?"), {codigo});
        if (c.isEmpty())
            return;
        enModo(modo, ConvierteAcentos(c.text(QStringLiteral("Nombre"))) + u' ' + app.state<DatosPresupuestoImpreso>().Telefono,
               despues);
        if (!c.text(QStringLiteral("Direccion")).trimmed().isEmpty())
            plana(QStringLiteral("   ") + ConvierteAcentos(c.text(QStringLiteral("Direccion"))));
        QString poblacion = c.text(QStringLiteral("poblacion")).trimmed();
        if (!c.isNull(QStringLiteral("CodigoPostal")))
            poblacion += QStringLiteral("  ") + c.text(QStringLiteral("CodigoPostal"));
        if (!poblacion.trimmed().isEmpty())
            plana(QStringLiteral("   ") + poblacion);
        if (!c.text(QStringLiteral("provincia")).trimmed().isEmpty())
            plana(QStringLiteral("   ") + ConvierteAcentos(c.text(QStringLiteral("provincia"))));
    }

    // The base and VAT of each rate with a base, right-aligned in
    // `etiqueta` columns and 11 more, the rule, and the total in `modo`
    // (then `despues`); with `soloConIva` the rule and the total only
    // after a rate was written.
    void totales(App &app, int etiqueta, int modo, int despues, bool soloConIva = false)
    {
        const QString &impuesto = app.state<ParametrosDocumentos>().TextoNombImpuesto;
        const QList<GrupoIva> &tipos = app.state<CatalogoCobros>().ListaTiposIva;
        bool conIva = false;
        for (qsizetype k = 1; k < tipos.size(); ++k) {
            if (tipos[k].Base <= 0)
                continue;
            conIva = true;
            plana(AlineaDerecha(QStringLiteral("Base     "), etiqueta) + AlineaDerecha(FormateaCentimos(tipos[k].Base), 11));
            plana(AlineaDerecha(impuesto + u' ' + ceroDecimales(tipos[k].CodigoIva) + QStringLiteral(" %  "), etiqueta)
                  + AlineaDerecha(FormateaCentimos(tipos[k].Cuota), 11));
        }
        if (soloConIva && !conIva)
            return;
        plana(AlineaDerecha(RepiteCadena(QStringLiteral("_"), 10), etiqueta + 11));
        linea({{AlineaDerecha(QStringLiteral("Total    "), etiqueta), kModoSigue},
               {AlineaDerecha(FormateaDosDecimales(app.state<DocumentoImpreso>().ImporteDocumento), 11), modo},
               {QString(), despues}});
    }
};

// With ImprimeHora the document's date takes its time ("dd-MM-yy hh:mm");
// then what the user typed after the first "*" of the observations, between
// empty lines.
void fechaYObservaciones(LineasModo &l, DocumentoImpreso &doc, const ParametrosDocumentos &pd,
                         const DatosPresupuestoImpreso &extra, bool sinEstrellaEntera)
{
    if (pd.ImprimeHora) {
        const QDate d = QDate::fromString(doc.FechaDocumento, QStringLiteral("dd/MM/yyyy"));
        doc.FechaDocumento = d.toString(QStringLiteral("dd-MM-yy")) + u' ' + doc.HoraDocumento.left(5);
    }
    // A text stored without the "*" (not saved by the budget screen) is
    // printed whole by the wide layout; the short one prints only what
    // follows a "*".
    const qsizetype estrella = extra.Observaciones.indexOf(u'*');
    if (!extra.Observaciones.isEmpty() && (estrella >= 0 || sinEstrellaEntera)) {
        l.plana(QString());
        l.plana(estrella >= 0 ? extra.Observaciones.mid(estrella + 1) : extra.Observaciones);
        l.plana(QString());
    }
}

} // namespace

namespace {

// The wide layout; `puerto`: as written to a port, not to a raw printer.
DocumentoEstilo estiloPresupuestoAncho(App &app, bool puerto)
{
    auto &doc = app.state<DocumentoImpreso>();
    const auto &extra = app.state<DatosPresupuestoImpreso>();
    const auto &aj = app.state<AjustesImpresion>();
    const auto &pd = app.state<ParametrosDocumentos>();
    const auto &defs = app.state<TextosTicket>().DefinicionesTicket;
    const QString raya = RepiteCadena(QStringLiteral("_"), 42);
    LineasModo l;
    const auto definicion = [&](const DefinicionTicket &d) {
        const QString t = ConvierteAcentos(d.Texto);
        if (d.Expandido)
            l.enModo(32, t, 0);
        else if (d.Negrita)
            l.enModo(8, t, 0);
        else
            l.plana(t);
    };
    for (int i = 0; i <= 5; ++i)
        if (defs[i].Mostrar)
            definicion(defs[i]);
    if (doc.ClienteDocumento.trimmed() != u"0" && !doc.ClienteDocumento.trimmed().isEmpty()) {
        l.plana(raya);
        l.cliente(app, doc.ClienteDocumento.trimmed(), 8, 0);
    } else {
        l.enModo(8, ConvierteAcentos(doc.NombreClienteDocumento) + u' ' + extra.Telefono, 0);
    }
    l.plana(raya);
    fechaYObservaciones(l, doc, pd, extra, !puerto);
    bool numerico = false;
    const qlonglong numero = doc.NumeroDocumentoImpreso.toLongLong(&numerico);
    if (numerico || puerto)
        l.plana(AlineaIzquierda(QStringLiteral(" Presupuesto     ") + QString::number(numero), 24) + u' ' + doc.FechaDocumento);
    else
        l.plana(doc.FechaDocumento);
    if (puerto || (!doc.NombreOperadorDocumento.isEmpty() && doc.NombreOperadorDocumento != u"-"))
        l.plana(QStringLiteral(" Atendido por ") + ConvierteAcentos(doc.NombreOperadorDocumento));
    // The unit-price heading and lines take their codes with no line end:
    // the mode in front of the line, the plain one in front of the next.
    if (aj.ImprimePUnitario) {
        l.linea({{QString(), 141}, {QStringLiteral("Cant   Articulo                      Punit          PVP"), kModoSigue}});
        l.pendiente = 0;
    } else {
        l.enModo(140, QStringLiteral("Cant   Articulo                       PVP "), 0);
    }
    const QList<LineaTicket> &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &t = lineas[i];
        const QString cantidad = ceroDecimales(t.Cantidad);
        const int exceso = int(cantidad.size()) - 3;
        if (aj.ImprimePUnitario) {
            const int w = exceso < 1 ? 31 : 31 - exceso;
            l.linea({{QString(), 1},
                     {AlineaDerecha(cantidad, 3) + u' ' + AlineaIzquierda(ConvierteAcentos(t.Descripcion.left(w)), w) + u' '
                          + AlineaDerecha(FormateaDosDecimales(t.Punitario), 6) + u' '
                          + AlineaDerecha(FormateaDosDecimales(t.Precio), 13),
                      kModoSigue}});
            l.pendiente = 0;
        } else {
            l.plana(AlineaDerecha(cantidad, 3) + u' ' + AlineaIzquierda(ConvierteAcentos(t.Descripcion.left(31)), 31) + u' '
                    + AlineaDerecha(FormateaDosDecimales(t.Precio), 6));
        }
        // On the port an empty remark still gets its dash line, as "-"
        // alone does not.
        if (t.Observaciones != u"-" && (puerto || !t.Observaciones.isEmpty()))
            l.plana(QStringLiteral("   -") + t.Observaciones);
    }
    l.plana(raya);
    // The raw printer's budget has its total only under a VAT breakdown,
    // and each shown footer row as an empty line.
    l.totales(app, 31, 24, 0, !puerto);
    l.plana(QString());
    for (int i = 6; i <= 10; ++i)
        if (defs[i].Mostrar) {
            if (puerto)
                definicion(defs[i]);
            else
                l.plana(QString());
        }
    for (int i = 0; i < aj.LineasFinTicket; ++i)
        l.plana(QString());
    return l.doc;
}

} // namespace

DocumentoEstilo EstiloPresupuestoSpool(App &app) { return estiloPresupuestoAncho(app, false); }

QStringList ImprimePresupuestoSpool(App &app) { return LineasConModos(EstiloPresupuestoSpool(app)); }

DocumentoEstilo EstiloPresupuestoTexto(App &app) { return estiloPresupuestoAncho(app, true); }

QStringList ImprimePresupuestoTexto(App &app) { return LineasConModos(EstiloPresupuestoTexto(app)); }

DocumentoEstilo EstiloPresupuestoTextoCorto(App &app)
{
    auto &doc = app.state<DocumentoImpreso>();
    const auto &extra = app.state<DatosPresupuestoImpreso>();
    const auto &aj = app.state<AjustesImpresion>();
    const auto &pd = app.state<ParametrosDocumentos>();
    const auto &defs = app.state<TextosTicket>().DefinicionesTicket;
    LineasModo l;
    const auto definicion = [&](const DefinicionTicket &d, bool cabecera) {
        const QString t = ConvierteAcentos(d.Texto);
        if (d.Expandido)
            l.enModo(29, t, 1);
        else if (d.Negrita)
            l.enModo(9, t, 1);
        else if (cabecera)
            l.linea({{t, 1}});
        else
            l.plana(t);
    };
    for (int i = 0; i <= 5; ++i)
        if (defs[i].Mostrar)
            definicion(defs[i], true);
    l.pendiente = 1;
    const QString cliente = doc.ClienteDocumento.trimmed();
    if (cliente != u"0" && !cliente.isEmpty()) {
        l.plana(RepiteCadena(QStringLiteral("_"), 42));
        l.cliente(app, cliente, 9, 1);
    } else {
        l.enModo(9, ConvierteAcentos(doc.NombreClienteDocumento) + u' ' + extra.Telefono, 1);
    }
    l.plana(QString());
    fechaYObservaciones(l, doc, pd, extra, false);
    l.plana(AlineaIzquierda(QStringLiteral(" Presupuesto     ") + QString::number(doc.NumeroDocumentoImpreso.toLongLong()), 24)
            + u' ' + doc.FechaDocumento);
    l.plana(QStringLiteral(" Atendido por ") + ConvierteAcentos(doc.NombreOperadorDocumento));
    l.enModo(140, QStringLiteral("Cant   Articulo                       PVP "), 0);
    const QList<LineaTicket> &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &t = lineas[i];
        l.plana(AlineaDerecha(ceroDecimales(t.Cantidad), 3) + u' ' + AlineaIzquierda(ConvierteAcentos(t.Descripcion.left(31)), 31)
                + u' ' + AlineaDerecha(FormateaDosDecimales(t.Precio), 6));
        if (t.Observaciones != u"-")
            l.plana(QStringLiteral("   -") + t.Observaciones);
    }
    l.plana(QString());
    l.totales(app, 29, 17, 1);
    l.plana(QString());
    // The pause marker stands alone: the port waits there, other routes drop it.
    l.doc.linea(PausaImpresionX());
    for (int i = 6; i <= 10; ++i)
        if (defs[i].Mostrar)
            definicion(defs[i], false);
    for (int i = 0; i < aj.LineasFinTicket; ++i)
        l.plana(QString());
    return l.doc;
}

QStringList ImprimePresupuestoTextoCorto(App &app) { return LineasConModos(EstiloPresupuestoTextoCorto(app)); }

bool ImprimePresupuesto(App &app, qint64 npre, bool logo, const QString &impresora, QString &error)
{
    const std::optional<Documento> presupuesto = CargaPresupuestoImprimir(app, npre);
    if (!presupuesto) {
        error = QStringLiteral("El presupuesto no existe o no tiene líneas");
        return false;
    }
    const bool corto = app.state<AjustesImpresion>().TicketCorto;
    if (EsPuertoImpresora(impresora)) {
        const QStringList lineas = corto ? ImprimePresupuestoTextoCorto(app) : ImprimePresupuestoTexto(app);
        PuertoImpresora puerto;
        if (!puerto.abre(app, impresora)) {
            error = TextoImpresoraNoDisponible(impresora);
            return false;
        }
        // The budget takes the logo of the kind "1": neither the ticket's
        // nor the invoice's.
        if (logo)
            ImprimeLogoPuerto(app, puerto, QStringLiteral("1"));
        for (const QString &linea : lineas) {
            if (linea == PausaImpresionX())
                Espera(app.state<AjustesImpresion>().PausaImpresion);
            else
                puerto.escribeLinea(linea);
        }
        CortaPapelPuerto(app, puerto);
        const bool ok = puerto.cierra();
        error = puerto.error();
        return ok;
    }
    if (EsImpresoraTicket(impresora) || EsImpresoraOpos(impresora)) {
        QStringList lineas = corto ? ImprimePresupuestoTextoCorto(app) : ImprimePresupuestoSpool(app);
        lineas.removeAll(PausaImpresionX());
        // The short layout goes as it goes to a port, with the budget's logo
        // kind "1"; the wide one takes the ticket's.
        const ResultadoSpool r = ImprimeTrabajoSpool(
            app, impresora,
            [&] {
                if (logo && corto)
                    ImprimeLogoSpool(app, QStringLiteral("1"));
                EscribeLineasSpool(app, lineas, logo && !corto);
            },
            AvisoImpresora::Ninguno);
        error = r.error;
        return r.ok;
    }
    {
        // The installed printer of that name becomes the current one; with
        // none, the current one prints (the system's default while none has
        // been made current).
        auto &sistema = app.state<ImpresorasSistema>();
        const QString destino = sistema.DestinoPagina(impresora, ImpresorasSistema::SiFalta::Actual);
        platform::PageOutput salida;
        app.state<NombreImpresionPdf>().Nombre = QStringLiteral("Presupuesto");
        const platform::PrintResult inicio = sistema.Comienza(salida, destino);
        if (!inicio) {
            error = inicio.error;
            return false;
        }
        SuperficiePagina sup(salida.painter(), [&salida] { return bool(salida.newPage()); });
        if (EsPaginaFormatoTicket(app, impresora))
            DibujaPresupuestoFormatoTicket(app, sup, *presupuesto);
        else
            DibujaPresupuestoFactura(app, sup, *presupuesto);
        const platform::PrintResult fin = salida.end();
        error = fin.error;
        return bool(fin);
    }
}

QString PdfPresupuesto(App &app, qint64 npre)
{
    const std::optional<Documento> presupuesto = CargaPresupuestoImprimir(app, npre);
    if (!presupuesto)
        return {};
    return ImprimirFacturaPdf(app, *presupuesto, app.state<DatosPresupuestoImpreso>().IvaIncluido, false);
}

} // namespace tpv
