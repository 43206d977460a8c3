#include "printing/bloques_documento.h"

#include "printing/agrupa_lineas.h"
#include "printing/ticket_estrecho.h"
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
// Twips in a centimetre of the layout.
constexpr double kTwipsCm = 567.0;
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

// One lines block being laid out: where it goes, what the print shows, and
// what its rows carry from one line to the next (the row, the sum carried
// onto a new page, the "SUMAYSIGUE" field, the font of the amounts).
class BloqueLineas
{
public:
    BloqueLineas(App &app, SuperficiePagina &sup, const Documento &d, const MedidasLineas &m,
                 const OpcionesLineasDocumento &o)
        : m_app(app)
        , m_sup(sup)
        , m_d(d)
        , m_m(m)
        , m_o(o)
        , m_b(app.state<EstadoBloquesImpresion>())
        , m_platosMenu(app.state<ParametrosDocumentos>().ImprimirPlatosMenu)
        , m_tienda(app.state<ParametrosPantallaVentas>().EsTienda)
    {
        for (const CampoFormato &c : m.diseno)
            m_conDescuento = m_conDescuento || c.TipoDato == QLatin1String("DTO_UNITARIO");
    }

    void imprime()
    {
        // Equal lines print as one when the till groups them; the amounts and
        // the totals stay those of the document.
        Documento agrupado = m_d;
        agrupado.lineas = LineasAntesDescuento(m_d);
        AgrupaLineasDocumento(m_app, agrupado);
        const QList<LineaDocumento> &lineas = agrupado.lineas;
        m_n = lineas.size();
        m_b.FilaImpresionActual = m_m.filaInicio;
        m_b.TotalDescuentoUnitario = 0;
        m_b.ImporteSumaYSigue = 0;
        for (qsizetype i = 0; i < m_n; ++i)
            linea(i, lineas.at(i));
        grupos();
    }

private:
    // One line by its kind: weighed lines without amount and set-menu
    // dishes the print leaves out take no row.
    void linea(qsizetype i, const LineaDocumento &l)
    {
        QString tipo = l.tipoArticulo;
        if (tipo == QLatin1String("W") && l.importe == 0)
            return;
        if (tipo == QLatin1String("P") && (l.importe != 0 || (m_platosMenu && !m_m.pdf)))
            tipo = QStringLiteral("PP");
        if (tipo == QLatin1String("P") && !(m_platosMenu && m_m.pdf))
            return;
        if (tipo == QLatin1String("P")) {
            platoMenu(l);
            filaSiguienteSinImporte(i);
        } else if (tipo == QLatin1String("Z")) {
            encabezado(l);
            filaSiguienteSinImporte(i);
        } else {
            articulo(i, l, tipo);
        }
    }

    // A dish of a set menu on the PDF invoice: what it is, never an amount.
    void platoMenu(const LineaDocumento &l)
    {
        for (const CampoFormato &c : m_m.diseno) {
            const QString &k = c.TipoDato;
            const double fila = m_b.FilaImpresionActual;
            if (k == QLatin1String("TEXTO"))
                ImprimeCampo(m_app, m_sup, c, c.Texto, fila);
            else if (k == QLatin1String("CANTIDAD"))
                ImprimeCampo(m_app, m_sup, c, TextoNumero(l.cantidad) + c.Texto, fila);
            else if (k == QLatin1String("CODIGO"))
                ImprimeCampo(m_app, m_sup, c, l.codigo, fila);
            else if (k == QLatin1String("DESCRIPCION"))
                ImprimeCampo(m_app, m_sup, c, l.descripcion, fila);
        }
    }

    // A heading of a grouped delivery note: its description, in bold.
    void encabezado(const LineaDocumento &l)
    {
        for (const CampoFormato &c : m_m.diseno)
            if (c.TipoDato == QLatin1String("DESCRIPCION")) {
                CampoFormato negrita = c;
                negrita.Negrita = true;
                ImprimeCampo(m_app, m_sup, negrita, m_m.pdf ? l.descripcion : l.descripcion + c.Texto,
                             m_b.FilaImpresionActual);
            }
    }

    // An article line: its fields, its observations' rows, the sum carried
    // on, and the row after it.
    void articulo(qsizetype i, const LineaDocumento &l, QString tipo)
    {
        // A delivery note's detail line ("0098", described "_...") prints
        // only when the till breaks the notes down.
        if (!m_m.pdf && l.codigo == QLatin1String("0098") && l.descripcion.startsWith(u'_')
            && !m_app.state<ParametrosDocumentos>().DesgloseAlbaImp)
            tipo = QStringLiteral("NO");
        m_filasObservacion = 0;
        if (tipo != QLatin1String("NO"))
            for (const CampoFormato &c : m_m.diseno)
                campoArticulo(c, l);
        m_b.FilaImpresionActual += m_filasObservacion * kFilaLineas;
        m_suma += l.importe;
        m_b.ImporteSumaYSigue = m_suma;
        if (paginaLlena(i)) {
            saltaPagina(m_haySumaYSigue && m_sumaYSigue.Columna != 0 && m_sumaYSigue.Fila != 0);
            return;
        }
        if (!m_m.sinSaltoPagina && tipo == QLatin1String("NO"))
            return;
        m_b.FilaImpresionActual += kFilaLineas;
    }

    // One body field of an article line.
    void campoArticulo(const CampoFormato &c, const LineaDocumento &l)
    {
        const QString &k = c.TipoDato;
        const double fila = m_b.FilaImpresionActual;
        if (k == QLatin1String("TEXTO")) {
            ImprimeCampo(m_app, m_sup, c, c.Texto, fila);
        } else if (k == QLatin1String("CANTIDAD")) {
            ImprimeCampo(m_app, m_sup, c, TextoNumero(l.cantidad) + c.Texto, fila, m_tienda);
        } else if (k == QLatin1String("CODIGO")) {
            ImprimeCampo(m_app, m_sup, c, l.codigo, fila);
        } else if (k == QLatin1String("DESCRIPCION")) {
            const QStringList partes =
                partesDescripcion(c, m_conDescuento ? DameTextoTrasDescuento(l.descripcion) : l.descripcion);
            ImprimeCampo(m_app, m_sup, c, partes.first(), fila);
            for (qsizetype n = 1; n < partes.size(); ++n) {
                ++m_filasObservacion;
                ImprimeCampo(m_app, m_sup, c, partes.at(n), fila + m_filasObservacion * kFilaLineas);
            }
            observaciones(c, l, fila);
        } else if (k == QLatin1String("IMPORTE")) {
            if (!m_o.sinValorar) {
                ImprimeCampo(m_app, m_sup, c, FormateaCentimos(l.importe), fila);
                m_fuenteImporte = c.Fuente;
            }
        } else if (k == QLatin1String("PUNITARIO")) {
            if (!m_o.sinValorar)
                ImprimeCampo(m_app, m_sup, c, TextoNumero(precioUnidad(l)), fila);
        } else if (k == QLatin1String("DTO_UNITARIO")) {
            const double p = DamePorcentajeDescuento(l.descripcion);
            if (p != 0)
                ImprimeCampo(m_app, m_sup, c, TextoNumero(p), fila);
        } else if (k == QLatin1String("SUMAYSIGUE")) {
            m_sumaYSigue = c;
            m_haySumaYSigue = true;
        }
    }

    // The description in rows as wide as the room before the next field of
    // the row, broken at a blank where one fits: the whole name prints and
    // never runs into the amounts. The last field of the row has no bound.
    QStringList partesDescripcion(const CampoFormato &c, const QString &texto)
    {
        double siguiente = 0;
        for (const CampoFormato &o : m_m.diseno)
            if (o.Columna > c.Columna && o.TipoDato != QLatin1String("DESCRIPCION")
                && o.TipoDato != QLatin1String("SUMAYSIGUE") && (siguiente == 0 || o.Columna < siguiente))
                siguiente = o.Columna;
        if (siguiente == 0)
            return {texto};
        // A blank's width of room is kept before the next field.
        m_sup.ponFuente(c.Fuente, c.Tamano == 0 ? 9 : c.Tamano, c.Negrita);
        const double ancho = (siguiente - c.Columna) * kTwipsCm - m_sup.anchoTexto(QStringLiteral(" "));
        const auto cabe = [&](const QString &t) { return m_sup.anchoTexto(t) <= ancho; };
        QStringList partes;
        QString fila;
        for (QString palabra : texto.split(u' ', Qt::SkipEmptyParts)) {
            const QString junta = fila.isEmpty() ? palabra : fila + u' ' + palabra;
            if (cabe(junta)) {
                fila = junta;
                continue;
            }
            if (!fila.isEmpty())
                partes << fila;
            // A word longer than the room is cut where the room ends.
            while (palabra.size() > 1 && !cabe(palabra)) {
                qsizetype n = palabra.size() - 1;
                while (n > 1 && !cabe(palabra.left(n)))
                    --n;
                partes << palabra.left(n);
                palabra = palabra.mid(n);
            }
            fila = palabra;
        }
        if (!fila.isEmpty() || partes.isEmpty())
            partes << fila;
        return partes;
    }

    // A shop's line observations under the description: on the PDF invoice
    // one row more, the whole text (the fields after it share that row);
    // else word-wrapped to the field's width, one row a piece after the
    // first, counted in the rows the line takes.
    void observaciones(const CampoFormato &c, const LineaDocumento &l, double fila)
    {
        if (!m_tienda || l.observaciones.isEmpty())
            return;
        CampoFormato obs = c;
        obs.Tamano = c.Tamano - 2;
        if (m_m.pdf) {
            // Under the description's last row when the description wraps.
            obs.Alto = 0;
            m_b.FilaImpresionActual += kFilaLineas;
            ImprimeCampo(m_app, m_sup, obs, l.observaciones,
                         m_b.FilaImpresionActual + m_filasObservacion * kFilaLineas);
            return;
        }
        const QStringList piezas = PartirTextoEnLineas(l.observaciones, qRound(c.Alto));
        obs.Alto = 100;
        for (qsizetype k = 1; k < piezas.size(); ++k) {
            ++m_filasObservacion;
            ImprimeCampo(m_app, m_sup, obs, piezas[k], fila + m_filasObservacion * kFilaLineas);
        }
    }

    // The unit price printed: a stored price worked out as amount over
    // quantity prints to the thousandth, as a typed one; a discount line's
    // the price before its discount, the difference added to the unit-price
    // discount total.
    double precioUnidad(const LineaDocumento &l)
    {
        const double unidad = RedondeaTresDecimales(l.PrecioUnidad());
        const double p = m_conDescuento ? DamePorcentajeDescuento(l.descripcion) : 0;
        if (p == 0)
            return unidad;
        const Centimos antes = DamePrecioSinDescuento(p, unidad);
        m_b.TotalDescuentoUnitario += ACentimos(DeCentimos(antes) - unidad);
        return DeCentimos(antes);
    }

    // Print groups: one bold row each, 20 characters of text and the amount.
    void grupos()
    {
        if (m_n < 2 || !m_app.state<ParametrosDocumentos>().ImprimirGrupo || m_o.divisorCuenta != 1)
            return;
        m_b.FilaImpresionActual += kFilaLineas;
        const CampoFormato *descripcion = nullptr;
        for (const CampoFormato &c : m_m.diseno)
            if (!descripcion && c.TipoDato == QLatin1String("DESCRIPCION"))
                descripcion = &c;
        if (!descripcion)
            return;
        for (const GrupoImpresionDocumento &g : m_o.grupos) {
            if (g.cantidad <= 0)
                continue;
            if (m_fuenteImporte.isEmpty())
                m_fuenteImporte = descripcion->Fuente;
            CampoFormato c = *descripcion;
            c.Negrita = true;
            c.Fuente = m_fuenteImporte;
            ImprimeCampo(m_app, m_sup, c, AlineaIzquierda(g.descripcion, 20).left(20) + FormateaCentimos(g.importe),
                         m_b.FilaImpresionActual);
            m_b.FilaImpresionActual += kFilaLineas;
        }
    }

    // The row after a line without amount: the next page (with the carried
    // sum when the copy shows amounts) when this one is full.
    void filaSiguienteSinImporte(qsizetype i)
    {
        if (paginaLlena(i))
            saltaPagina(!m_o.sinValorar && m_haySumaYSigue);
        else
            m_b.FilaImpresionActual += kFilaLineas;
    }

    // The page is full when the row after this line would pass the body.
    bool paginaLlena(qsizetype i) const
    {
        return m_m.saltos && i != m_n - 1 && m_b.FilaImpresionActual + kFilaLineas > m_m.finCuerpo + kMargenLineas;
    }

    // The next page: header, carried sum, first row of the body.
    void saltaPagina(bool conSuma)
    {
        m_sup.saltoPagina();
        ImprimeCabeceraFactura(m_app, m_sup, m_d, m_o.esPreticket);
        if (conSuma)
            ImprimeCampo(m_app, m_sup, m_sumaYSigue,
                         m_sumaYSigue.Texto + u' ' + FormateaDosDecimalesSegunBase(m_app, m_b.ImporteSumaYSigue), m_sumaYSigue.Fila);
        m_b.FilaImpresionActual = m_m.filaTrasSalto;
    }

    App &m_app;
    SuperficiePagina &m_sup;
    const Documento &m_d;
    const MedidasLineas &m_m;
    const OpcionesLineasDocumento &m_o;
    EstadoBloquesImpresion &m_b;
    const bool m_platosMenu;
    const bool m_tienda;
    bool m_conDescuento = false;
    qsizetype m_n = 0;
    Centimos m_suma = 0;
    int m_filasObservacion = 0;  // rows the current line's observations take under it
    CampoFormato m_sumaYSigue;
    bool m_haySumaYSigue = false;
    QString m_fuenteImporte;
};

void imprimeLineas(App &app, SuperficiePagina &sup, const Documento &d, const MedidasLineas &m,
                   const OpcionesLineasDocumento &o)
{
    BloqueLineas(app, sup, d, m, o).imprime();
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
