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

void ImprimeLineasDocumento(App &app, SuperficiePagina &sup, const DisenoFormato &diseno, bool esPreticket,
                            bool sinSaltoPagina, double filaInicio, double altoCuerpo)
{
    auto &b = app.state<EstadoBloquesImpresion>();
    const bool sinValorar = app.state<DocumentoImpreso>().SinValorar;
    auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    const qsizetype n = lineas.size() - 1;
    const bool saltos = !sinSaltoPagina && altoCuerpo > 0;
    const double finCuerpo = filaInicio + altoCuerpo;

    b.FilaImpresionActual = filaInicio;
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
        ImprimeCabeceraFactura(app, sup, esPreticket);
        if (conSuma)
            ImprimeCampo(app, sup, sumaYSigue, sumaYSigue.Texto + u' ' + TextoNumero(b.ImporteSumaYSigue), sumaYSigue.Fila);
        b.FilaImpresionActual = filaInicio + kFilaLineas;
    };
    // The page is full when the row after this line would pass the body.
    auto paginaLlena = [&](qsizetype i) {
        return saltos && i != n && b.FilaImpresionActual + kFilaLineas > finCuerpo + kMargenLineas;
    };

    for (qsizetype i = 1; i <= n; ++i) {
        LineaTicket &l = lineas[i];
        if (l.TipoArticulo == QLatin1String("W") && l.Precio == 0)
            continue;
        if (l.TipoArticulo == QLatin1String("P") && (l.Precio != 0 || app.state<ParametrosDocumentos>().ImprimirPlatosMenu))
            l.TipoArticulo = QStringLiteral("PP");
        if (l.TipoArticulo == QLatin1String("P"))
            continue;

        if (l.TipoArticulo == QLatin1String("Z")) {
            // A heading of a grouped delivery note: its description, in bold.
            for (const CampoFormato &c : diseno)
                if (c.TipoDato == QLatin1String("DESCRIPCION")) {
                    CampoFormato negrita = c;
                    negrita.Negrita = true;
                    ImprimeCampo(app, sup, negrita, l.Descripcion + c.Texto, b.FilaImpresionActual);
                }
            if (paginaLlena(i))
                saltaPagina(!sinValorar && haySumaYSigue);
            else
                b.FilaImpresionActual += kFilaLineas;
            continue;
        }

        if (l.Codigo == QLatin1String("0098")) {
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
                    ImprimeCampo(app, sup, c, TextoNumero(l.Cantidad) + c.Texto, fila, app.state<ParametrosPantallaVentas>().EsTienda);
                } else if (k == QLatin1String("CODIGO")) {
                    ImprimeCampo(app, sup, c, l.Codigo, fila);
                } else if (k == QLatin1String("DESCRIPCION")) {
                    ImprimeCampo(app, sup, c, conDescuento ? DameTextoTrasDescuento(l.Descripcion) : l.Descripcion, fila);
                    if (app.state<ParametrosPantallaVentas>().EsTienda && !l.Observaciones.isEmpty()) {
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

} // namespace tpv
