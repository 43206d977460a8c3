#include "printing/bloques_documento.h"

#include "printing/cabecera_factura.h"
#include "printing/campos_formato.h"
#include "state/documento_impreso.h"
#include "printing/superficie_pagina.h"

#include "core/app.h"
#include "core/formato.h"
#include "platform/vb_format.h"
#include "state/grupos_impresion.h"
#include "state/lineas_impresion.h"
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

void imprimeLineas(App &app, SuperficiePagina &sup, const Documento &d, const MedidasLineas &m, bool esPreticket)
{
    const DisenoFormato &diseno = m.diseno;
    const bool sinSaltoPagina = m.sinSaltoPagina;
    auto &b = app.state<EstadoBloquesImpresion>();
    const bool sinValorar = app.state<DocumentoImpreso>().SinValorar;
    const bool platosMenu = app.state<ParametrosDocumentos>().ImprimirPlatosMenu;
    const bool tienda = app.state<ParametrosPantallaVentas>().EsTienda;
    auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    const qsizetype n = lineas.size() - 1;
    const bool saltos = m.saltos;
    const double finCuerpo = m.finCuerpo;

    b.FilaImpresionActual = m.filaInicio;
    b.TotalDescuentoUnitario = 0;
    b.ImporteSumaYSigue = 0;
    bool conDescuento = false;
    for (const CampoFormato &c : diseno)
        conDescuento = conDescuento || c.TipoDato == QLatin1String("DTO_UNITARIO");
    CampoFormato sumaYSigue;
    bool haySumaYSigue = false;
    QString fuenteImporte;

    // The next page: header, carried sum, first row of the body.
    auto saltaPagina = [&](bool conSuma) {
        sup.saltoPagina();
        ImprimeCabeceraFactura(app, sup, d, esPreticket);
        if (conSuma)
            ImprimeCampo(app, sup, sumaYSigue, sumaYSigue.Texto + u' ' + TextoNumero(b.ImporteSumaYSigue), sumaYSigue.Fila);
        b.FilaImpresionActual = m.filaTrasSalto;
    };
    // The page is full when the row after this line would pass the body.
    auto paginaLlena = [&](qsizetype i) {
        return saltos && i != n && b.FilaImpresionActual + kFilaLineas > finCuerpo + kMargenLineas;
    };

    for (qsizetype i = 1; i <= n; ++i) {
        LineaTicket &l = lineas[i];
        if (l.TipoArticulo == QLatin1String("W") && l.Precio == 0)
            continue;
        if (l.TipoArticulo == QLatin1String("P") && (l.Precio != 0 || (platosMenu && !m.pdf)))
            l.TipoArticulo = QStringLiteral("PP");
        if (l.TipoArticulo == QLatin1String("P") && !(platosMenu && m.pdf))
            continue;

        if (l.TipoArticulo == QLatin1String("P")) {
            // A dish of a set menu on the PDF invoice: what it is, never an amount.
            for (const CampoFormato &c : diseno) {
                const QString &k = c.TipoDato;
                const double fila = b.FilaImpresionActual;
                if (k == QLatin1String("TEXTO"))
                    ImprimeCampo(app, sup, c, c.Texto, fila);
                else if (k == QLatin1String("CANTIDAD"))
                    ImprimeCampo(app, sup, c, TextoNumero(l.Cantidad) + c.Texto, fila);
                else if (k == QLatin1String("CODIGO"))
                    ImprimeCampo(app, sup, c, l.Codigo, fila);
                else if (k == QLatin1String("DESCRIPCION"))
                    ImprimeCampo(app, sup, c, l.Descripcion, fila);
            }
            if (paginaLlena(i))
                saltaPagina(!sinValorar && haySumaYSigue);
            else
                b.FilaImpresionActual += kFilaLineas;
            continue;
        }

        if (l.TipoArticulo == QLatin1String("Z")) {
            // A heading of a grouped delivery note: its description, in bold.
            for (const CampoFormato &c : diseno)
                if (c.TipoDato == QLatin1String("DESCRIPCION")) {
                    CampoFormato negrita = c;
                    negrita.Negrita = true;
                    ImprimeCampo(app, sup, negrita, m.pdf ? l.Descripcion : l.Descripcion + c.Texto, b.FilaImpresionActual);
                }
            if (paginaLlena(i))
                saltaPagina(!sinValorar && haySumaYSigue);
            else
                b.FilaImpresionActual += kFilaLineas;
            continue;
        }

        if (!m.pdf && l.Codigo == QLatin1String("0098")) {
            l.TipoArticulo = QStringLiteral("Z");
            if (l.Descripcion.startsWith(u'_'))
                l.TipoArticulo = app.state<ParametrosDocumentos>().DesgloseAlbaImp ? QStringLiteral("Z") : QStringLiteral("NO");
        }
        int filasObservacion = 0;
        if (l.TipoArticulo != QLatin1String("NO")) {
            for (const CampoFormato &c : diseno) {
                const QString &k = c.TipoDato;
                const double fila = b.FilaImpresionActual;
                if (k == QLatin1String("TEXTO")) {
                    ImprimeCampo(app, sup, c, c.Texto, fila);
                } else if (k == QLatin1String("CANTIDAD")) {
                    ImprimeCampo(app, sup, c, TextoNumero(l.Cantidad) + c.Texto, fila, tienda);
                } else if (k == QLatin1String("CODIGO")) {
                    ImprimeCampo(app, sup, c, l.Codigo, fila);
                } else if (k == QLatin1String("DESCRIPCION")) {
                    ImprimeCampo(app, sup, c, conDescuento ? DameTextoTrasDescuento(l.Descripcion) : l.Descripcion, fila);
                    if (tienda && m.pdf && !l.Observaciones.isEmpty()) {
                        // One row more, the whole text; the fields after it share that row.
                        CampoFormato obs = c;
                        obs.Tamano = c.Tamano - 2;
                        obs.Alto = 0;
                        b.FilaImpresionActual += kFilaLineas;
                        ImprimeCampo(app, sup, obs, l.Observaciones, b.FilaImpresionActual);
                    } else if (tienda && !l.Observaciones.isEmpty()) {
                        const QStringList piezas = PartirTextoEnLineas(l.Observaciones, qRound(c.Alto));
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
                        ImprimeCampo(app, sup, c, FormateaDosDecimales(l.Precio), fila);
                        fuenteImporte = c.Fuente;
                    }
                } else if (k == QLatin1String("PUNITARIO")) {
                    if (!sinValorar) {
                        double precio = l.Punitario;
                        const double p = conDescuento ? DamePorcentajeDescuento(l.Descripcion) : 0;
                        if (p != 0) {
                            precio = DamePrecioSinDescuento(p, l.Punitario);
                            b.TotalDescuentoUnitario += precio - l.Punitario;
                        }
                        ImprimeCampo(app, sup, c, TextoNumero(precio), fila);
                    }
                } else if (k == QLatin1String("DTO_UNITARIO")) {
                    const double p = DamePorcentajeDescuento(l.Descripcion);
                    if (p != 0)
                        ImprimeCampo(app, sup, c, TextoNumero(p), fila);
                } else if (k == QLatin1String("SUMAYSIGUE")) {
                    sumaYSigue = c;
                    haySumaYSigue = true;
                }
            }
        }
        b.FilaImpresionActual += filasObservacion * kFilaLineas;
        b.ImporteSumaYSigue += l.Precio;
        if (paginaLlena(i)) {
            saltaPagina(haySumaYSigue && sumaYSigue.Columna != 0 && sumaYSigue.Fila != 0);
            continue;
        }
        if (!sinSaltoPagina && l.TipoArticulo == QLatin1String("NO"))
            continue;
        b.FilaImpresionActual += kFilaLineas;
    }

    // Print groups: one bold row each, 20 characters of text and the amount.
    if (n >= 2 && app.state<ParametrosDocumentos>().ImprimirGrupo && app.state<DocumentoImpreso>().DivisorCuenta == 1) {
        b.FilaImpresionActual += kFilaLineas;
        const CampoFormato *descripcion = nullptr;
        for (const CampoFormato &c : diseno)
            if (!descripcion && c.TipoDato == QLatin1String("DESCRIPCION"))
                descripcion = &c;
        const auto &grupos = app.state<EstadoGruposImpresion>().GruposImpresion;
        for (qsizetype k = 1; descripcion && k < grupos.size(); ++k) {
            if (grupos[k].Cantidad <= 0)
                continue;
            if (fuenteImporte.isEmpty())
                fuenteImporte = descripcion->Fuente;
            CampoFormato c = *descripcion;
            c.Negrita = true;
            c.Fuente = fuenteImporte;
            ImprimeCampo(app, sup, c, AlineaIzquierda(grupos[k].Descripcion, 20).left(20) + FormateaDosDecimales(grupos[k].Precio),
                         b.FilaImpresionActual);
            b.FilaImpresionActual += kFilaLineas;
        }
    }
}

} // namespace

void ImprimeLineasDocumento(App &app, SuperficiePagina &sup, const Documento &d, const DisenoFormato &diseno,
                            bool esPreticket, bool sinSaltoPagina, double filaInicio, double altoCuerpo)
{
    imprimeLineas(app, sup, d,
                  MedidasLineas{diseno, filaInicio, filaInicio + kFilaLineas, filaInicio + altoCuerpo,
                                !sinSaltoPagina && altoCuerpo > 0, sinSaltoPagina, false},
                  esPreticket);
}

void ImprimeLineasFacturaPdf(App &app, SuperficiePagina &sup, const Documento &d, bool esPreticket)
{
    const FormatoFactura &f = app.state<FormatoFactura>();
    // Page breaks follow the invoice format, whose header the next page gets.
    imprimeLineas(app, sup, d,
                  MedidasLineas{f.Email.Documento, f.Email.AltoCabecera, f.Factura.AltoCabecera + kFilaLineas,
                                f.Factura.AltoCabecera + f.Factura.AltoCuerpo, f.Factura.AltoCuerpo > 0, false, true},
                  esPreticket);
}

} // namespace tpv
