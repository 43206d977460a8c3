#include "printing/bloques_documento.h"

#include "printing/agrupa_lineas.h"
#include "printing/cabecera_factura.h"
#include "printing/campos_formato.h"
#include "state/documento_impreso.h"
#include "printing/superficie_pagina.h"

#include "core/app.h"
#include "core/documento.h"
#include "core/formato.h"
#include "platform/vb_format.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"

namespace tpv {

namespace {

constexpr double kFilaLineas = 0.5;
// Rows are sums of halves and layout measures: a row within this of the
// end of the body is taken as on it.
constexpr double kMargenLineas = 1e-6;

bool esDescuentoLineas(const QString &texto) { return texto.left(5).toUpper() == QLatin1String(".DTO."); }

} // namespace

QString DameTextoTrasDescuento(const QString &texto)
{
    if (!esDescuentoLineas(texto))
        return texto;
    const qsizetype p = texto.indexOf(u'%');
    return (p < 0 ? texto : texto.mid(p + 1)).trimmed();
}

double DamePorcentajeDescuento(const QString &texto)
{
    if (!esDescuentoLineas(texto))
        return 0;
    const qsizetype p = texto.indexOf(u'%');
    if (p < 0)
        return 0;
    return fmt::parseNumber(texto.left(p).mid(5)).value_or(0);
}

QStringList PartirTextoEnLineas(QString texto, int ancho)
{
    if (!texto.contains(u' ') && ancho > 0) {
        QStringList piezas;
        for (qsizetype i = 0; i < texto.size(); i += ancho)
            piezas << texto.mid(i, ancho);
        texto = piezas.join(u' ').trimmed();
    }
    QStringList out{QString()};
    QString actual;
    for (const QString &palabra : texto.split(u' ')) {
        const QString junto = actual + u' ' + palabra;
        if (junto.size() <= ancho) {
            actual = junto;
        } else {
            out << actual.trimmed();
            actual = palabra;
        }
    }
    if (!actual.isEmpty())
        out << actual.trimmed();
    return out;
}

namespace {

// Where the lines of a page go: the body fields, the first row, the row
// after a page break and the end of the body. `pdf` marks the e-mail PDF
// invoice, whose set-menu dishes, grouped headings and shop observations
// print in its own way.
struct MedidasLineas {
    const DisenoFormato &diseno;
    double filaInicio;
    double filaTrasSalto;
    double finCuerpo;
    bool saltos;
    bool sinSaltoPagina;  // continuous paper
    bool pdf;
};

void imprimeLineas(App &app, SuperficiePagina &sup, const Documento &d, const MedidasLineas &m,
                   const OpcionesLineasDocumento &o)
{
    const DisenoFormato &diseno = m.diseno;
    const bool sinSaltoPagina = m.sinSaltoPagina;
    auto &b = app.state<EstadoBloquesImpresion>();
    const bool sinValorar = o.sinValorar;
    const bool platosMenu = app.state<ParametrosDocumentos>().ImprimirPlatosMenu;
    const bool tienda = app.state<ParametrosPantallaVentas>().EsTienda;
    // Equal lines print as one when the till groups them; the amounts and
    // the totals stay those of the document.
    Documento agrupado = d;
    AgrupaLineasDocumento(app, agrupado);
    const QList<LineaDocumento> &lineas = agrupado.lineas;
    const qsizetype n = lineas.size();
    const bool saltos = m.saltos;
    const double finCuerpo = m.finCuerpo;

    b.FilaImpresionActual = m.filaInicio;
    b.TotalDescuentoUnitario = 0;
    b.ImporteSumaYSigue = 0;
    Centimos suma = 0;
    bool conDescuento = false;
    for (const CampoFormato &c : diseno)
        conDescuento = conDescuento || c.TipoDato == QLatin1String("DTO_UNITARIO");
    CampoFormato sumaYSigue;
    bool haySumaYSigue = false;
    QString fuenteImporte;

    // The next page: header, carried sum, first row of the body.
    auto saltaPagina = [&](bool conSuma) {
        sup.saltoPagina();
        ImprimeCabeceraFactura(app, sup, d, o.esPreticket);
        if (conSuma)
            ImprimeCampo(app, sup, sumaYSigue, sumaYSigue.Texto + u' ' + TextoNumero(DeCentimos(b.ImporteSumaYSigue)), sumaYSigue.Fila);
        b.FilaImpresionActual = m.filaTrasSalto;
    };
    // The page is full when the row after this line would pass the body.
    auto paginaLlena = [&](qsizetype i) {
        return saltos && i != n - 1 && b.FilaImpresionActual + kFilaLineas > finCuerpo + kMargenLineas;
    };

    for (qsizetype i = 0; i < n; ++i) {
        const LineaDocumento &l = lineas.at(i);
        QString tipo = l.tipoArticulo;
        if (tipo == QLatin1String("W") && l.importe == 0)
            continue;
        if (tipo == QLatin1String("P") && (l.importe != 0 || (platosMenu && !m.pdf)))
            tipo = QStringLiteral("PP");
        if (tipo == QLatin1String("P") && !(platosMenu && m.pdf))
            continue;

        if (tipo == QLatin1String("P")) {
            // A dish of a set menu on the PDF invoice: what it is, never an amount.
            for (const CampoFormato &c : diseno) {
                const QString &k = c.TipoDato;
                const double fila = b.FilaImpresionActual;
                if (k == QLatin1String("TEXTO"))
                    ImprimeCampo(app, sup, c, c.Texto, fila);
                else if (k == QLatin1String("CANTIDAD"))
                    ImprimeCampo(app, sup, c, TextoNumero(l.cantidad) + c.Texto, fila);
                else if (k == QLatin1String("CODIGO"))
                    ImprimeCampo(app, sup, c, l.codigo, fila);
                else if (k == QLatin1String("DESCRIPCION"))
                    ImprimeCampo(app, sup, c, l.descripcion, fila);
            }
            if (paginaLlena(i))
                saltaPagina(!sinValorar && haySumaYSigue);
            else
                b.FilaImpresionActual += kFilaLineas;
            continue;
        }

        if (tipo == QLatin1String("Z")) {
            // A heading of a grouped delivery note: its description, in bold.
            for (const CampoFormato &c : diseno)
                if (c.TipoDato == QLatin1String("DESCRIPCION")) {
                    CampoFormato negrita = c;
                    negrita.Negrita = true;
                    ImprimeCampo(app, sup, negrita, m.pdf ? l.descripcion : l.descripcion + c.Texto, b.FilaImpresionActual);
                }
            if (paginaLlena(i))
                saltaPagina(!sinValorar && haySumaYSigue);
            else
                b.FilaImpresionActual += kFilaLineas;
            continue;
        }

        // A delivery note's detail line ("0098", described "_...") prints
        // only when the till breaks the notes down.
        if (!m.pdf && l.codigo == QLatin1String("0098") && l.descripcion.startsWith(u'_')
            && !app.state<ParametrosDocumentos>().DesgloseAlbaImp)
            tipo = QStringLiteral("NO");
        int filasObservacion = 0;
        if (tipo != QLatin1String("NO")) {
            for (const CampoFormato &c : diseno) {
                const QString &k = c.TipoDato;
                const double fila = b.FilaImpresionActual;
                if (k == QLatin1String("TEXTO")) {
                    ImprimeCampo(app, sup, c, c.Texto, fila);
                } else if (k == QLatin1String("CANTIDAD")) {
                    ImprimeCampo(app, sup, c, TextoNumero(l.cantidad) + c.Texto, fila, tienda);
                } else if (k == QLatin1String("CODIGO")) {
                    ImprimeCampo(app, sup, c, l.codigo, fila);
                } else if (k == QLatin1String("DESCRIPCION")) {
                    ImprimeCampo(app, sup, c, conDescuento ? DameTextoTrasDescuento(l.descripcion) : l.descripcion, fila);
                    if (tienda && m.pdf && !l.observaciones.isEmpty()) {
                        // One row more, the whole text; the fields after it share that row.
                        CampoFormato obs = c;
                        obs.Tamano = c.Tamano - 2;
                        obs.Alto = 0;
                        b.FilaImpresionActual += kFilaLineas;
                        ImprimeCampo(app, sup, obs, l.observaciones, b.FilaImpresionActual);
                    } else if (tienda && !l.observaciones.isEmpty()) {
                        const QStringList piezas = PartirTextoEnLineas(l.observaciones, qRound(c.Alto));
                        CampoFormato obs = c;
                        obs.Tamano = c.Tamano - 2;
                        obs.Alto = 100;
                        for (qsizetype k2 = 1; k2 < piezas.size(); ++k2) {
                            ++filasObservacion;
                            ImprimeCampo(app, sup, obs, piezas[k2], fila + filasObservacion * kFilaLineas);
                        }
                    }
                } else if (k == QLatin1String("IMPORTE")) {
                    if (!sinValorar) {
                        ImprimeCampo(app, sup, c, FormateaCentimos(l.importe), fila);
                        fuenteImporte = c.Fuente;
                    }
                } else if (k == QLatin1String("PUNITARIO")) {
                    if (!sinValorar) {
                        // A stored price worked out as amount over quantity
                        // prints to the thousandth, as a typed one.
                        const double unidad = RedondeaTresDecimales(l.PrecioUnidad());
                        double precio = unidad;
                        const double p = conDescuento ? DamePorcentajeDescuento(l.descripcion) : 0;
                        if (p != 0) {
                            precio = DamePrecioSinDescuento(p, unidad);
                            b.TotalDescuentoUnitario += ACentimos(precio - unidad);
                        }
                        ImprimeCampo(app, sup, c, TextoNumero(precio), fila);
                    }
                } else if (k == QLatin1String("DTO_UNITARIO")) {
                    const double p = DamePorcentajeDescuento(l.descripcion);
                    if (p != 0)
                        ImprimeCampo(app, sup, c, TextoNumero(p), fila);
                } else if (k == QLatin1String("SUMAYSIGUE")) {
                    sumaYSigue = c;
                    haySumaYSigue = true;
                }
            }
        }
        b.FilaImpresionActual += filasObservacion * kFilaLineas;
        suma += l.importe;
        b.ImporteSumaYSigue = suma;
        if (paginaLlena(i)) {
            saltaPagina(haySumaYSigue && sumaYSigue.Columna != 0 && sumaYSigue.Fila != 0);
            continue;
        }
        if (!sinSaltoPagina && tipo == QLatin1String("NO"))
            continue;
        b.FilaImpresionActual += kFilaLineas;
    }

    // Print groups: one bold row each, 20 characters of text and the amount.
    if (n >= 2 && app.state<ParametrosDocumentos>().ImprimirGrupo && o.divisorCuenta == 1) {
        b.FilaImpresionActual += kFilaLineas;
        const CampoFormato *descripcion = nullptr;
        for (const CampoFormato &c : diseno)
            if (!descripcion && c.TipoDato == QLatin1String("DESCRIPCION"))
                descripcion = &c;
        for (const GrupoImpresionDocumento &g : o.grupos) {
            if (!descripcion)
                break;
            if (g.cantidad <= 0)
                continue;
            if (fuenteImporte.isEmpty())
                fuenteImporte = descripcion->Fuente;
            CampoFormato c = *descripcion;
            c.Negrita = true;
            c.Fuente = fuenteImporte;
            ImprimeCampo(app, sup, c, AlineaIzquierda(g.descripcion, 20).left(20) + FormateaCentimos(g.importe),
                         b.FilaImpresionActual);
            b.FilaImpresionActual += kFilaLineas;
        }
    }
}

} // namespace

OpcionesLineasDocumento OpcionesLineasEnImpresion(App &app, const Documento &d, bool esPreticket)
{
    const auto &imp = app.state<DocumentoImpreso>();
    OpcionesLineasDocumento o;
    o.esPreticket = esPreticket;
    o.sinValorar = imp.SinValorar;
    o.divisorCuenta = imp.DivisorCuenta;
    if (app.state<ParametrosDocumentos>().ImprimirGrupo && o.divisorCuenta == 1)
        o.grupos = GruposImpresionDocumento(app, d);
    return o;
}

void ImprimeLineasDocumento(App &app, SuperficiePagina &sup, const Documento &d, const DisenoFormato &diseno,
                            const OpcionesLineasDocumento &o, bool sinSaltoPagina, double filaInicio, double altoCuerpo)
{
    imprimeLineas(app, sup, d,
                  MedidasLineas{diseno, filaInicio, filaInicio + kFilaLineas, filaInicio + altoCuerpo,
                                !sinSaltoPagina && altoCuerpo > 0, sinSaltoPagina, false},
                  o);
}

void ImprimeLineasFacturaPdf(App &app, SuperficiePagina &sup, const Documento &d, const OpcionesLineasDocumento &o)
{
    const FormatoFactura &f = app.state<FormatoFactura>();
    // Page breaks follow the invoice format, whose header the next page gets.
    imprimeLineas(app, sup, d,
                  MedidasLineas{f.Email.Documento, f.Email.AltoCabecera, f.Factura.AltoCabecera + kFilaLineas,
                                f.Factura.AltoCabecera + f.Factura.AltoCuerpo, f.Factura.AltoCuerpo > 0, false, true},
                  o);
}

} // namespace tpv
