/*
 * Turns the cash machine's answer files into amounts, in two ways. The tolerant readers go through
 * lee, which records path and kind in EstadoCajon, takes the XML or the text route by machine type
 * and leaves the value in ImporteCajon, with 0 for what can't be read. The strict functions,
 * CentimosRespuestaCajon and LeeVentaXmlCajon, leave that state alone and return nothing unless
 * the answer is complete, so a real zero can be told from a missing answer. LeeXmlCajon takes its
 * input from the state, so RutaXmlCajon and TipoXmlCajon must be set before it is called.
 */
#include "payment/respuestas_cajon.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "payment/marco_cajon.h"
#include "payment/movimientos_cajon.h"
#include "platform/vb_format.h"
#include "state/estado_cajon.h"
#include "state/parametros_cobro.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <functional>
#include <optional>

namespace tpv {

namespace {

bool tipoTexto(App &app)
{
    // Exactly one character is accepted, so "1", "10" and an empty type are all false and their
    // line is read whole.
    const QString t = app.state<ParametrosCobro>().CajonTipo;
    return t.size() == 1 && t[0] >= u'2' && t[0] <= u'9';
}

std::optional<double> numeroRespuestasCajon(const QString &texto)
{
    const QString t = texto.trimmed();
    // A blank text gives nothing rather than zero, which lets each caller decide whether a missing
    // value counts as 0 or voids the answer.
    if (t.isEmpty())
        return std::nullopt;
    return fmt::parseNumber(t);
}

// Walks the document: every non-blank text node is handed over with the
// upper-cased name of the element that holds it. False when the document
// cannot be read or parsed.
bool recorreXml(const QString &ruta, const std::function<void(const QString &, const QString &)> &texto)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&f);
    // The stack holds the names of the open elements, so a text is attributed to the innermost
    // one. Since the names are upper-cased here, callbacks must compare against upper-case
    // literals.
    QStringList pila;
    struct Pendiente {
        QString elemento, texto;
    };
    // Texts are held back until the parser has reached the end: the callbacks fill their callers'
    // variables, and a document cut off halfway would otherwise leave partial values there.
    QList<Pendiente> textos;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            pila.append(xml.name().toString().toUpper());
        else if (xml.isEndElement() && !pila.isEmpty())
            pila.removeLast();
        else if (xml.isCharacters() && !xml.isWhitespace() && !pila.isEmpty())
            textos.append({pila.last(), xml.text().toString()});
    }
    // A document that is not wholly well formed is not walked at all.
    if (xml.hasError())
        return false;
    for (const Pendiente &p : textos)
        texto(p.elemento, p.texto);
    return true;
}

// Text2 of a levels document: " face=count#" per denomination, then
// "$cassette$"; the recycler counts instead of the held ones when
// circulating.
Centimos sumaNiveles(App &app, const QString &ruta, bool circulante)
{
    // Denominations 500 and 200 with counts 3 and 10 build " 500=3# 200=10#". This relies on each
    // PIEZA coming before its count in the document.
    QString texto2;
    const QString cuenta = circulante ? QStringLiteral("NIVELRECICLADOR") : QStringLiteral("CANTIDAD");
    recorreXml(ruta, [&](const QString &elemento, const QString &t) {
        if (elemento == u"PIEZA")
            texto2 += u' ' + t;
        else if (elemento == cuenta)
            texto2 += u'=' + t + u'#';
        else if (elemento == u"IMPORTECASSETTE")
            texto2 += u'$' + t + u'$';
    });
    auto &c = app.state<EstadoCajon>();
    // Only the text before the first "$" is taken as pieces, so the cassette amount doesn't enter
    // the total.
    const QString listaPiezas = texto2.section(u'$', 0, 0);
    const QStringList piezas = listaPiezas.split(u'#');
    // The table is replaced on each call, even when the document can't be read; the empty text
    // then splits into one empty piece, giving a single blank row and a total of 0.
    c.PiezasNivelesCajon = QVector<QStringList>(piezas.size(), QStringList{QString(), QString(), QString()});
    Centimos total = 0;
    for (int i = 0; i < piezas.size(); ++i) {
        const QString pieza = piezas[i].trimmed();
        if (pieza.isEmpty() || !pieza.contains(u'='))
            continue;
        const auto valor = numeroRespuestasCajon(pieza.section(u'=', 0, 0));
        const auto cantidad = numeroRespuestasCajon(pieza.section(u'=', 1));
        if (!valor || !cantidad)
            continue;
        // Pieces are stored one row down, leaving row 0 blank. In the example the split gives
        // three pieces, the last one empty, so rows 1 and 2 are filled; the bound keeps a final
        // piece inside the table.
        const int fila = i + 1 < c.PiezasNivelesCajon.size() ? i + 1 : i;
        c.PiezasNivelesCajon[fila] = {QString(), fmt::formatNumber(*valor / 100, QString()),
                                      fmt::formatNumber(*cantidad, QString())};
        // Face values come in cents: 3 pieces of 500 add 15 euros and 10 of 200 add 20, for a
        // total of 3500 cents. Each denomination is converted to whole cents before it is added.
        total += ACentimos(*cantidad * (*valor / 100));
    }
    return total;
}

// The amount of the answer's one element, which the machine gives in cents.
Centimos importeUnico(const QString &ruta, const QString &elementoBuscado)
{
    // If the element appears more than once, its last text wins; if it never appears, the text
    // stays empty and the amount is 0.
    QString texto2;
    recorreXml(ruta, [&](const QString &elemento, const QString &t) {
        if (elemento == elementoBuscado)
            texto2 = t;
    });
    return ACentimos(numeroRespuestasCajon(texto2).value_or(0.0) / 100);
}

// The two amounts of a sale's answer as written: what was paid in and the
// sale's own; `leido` false when the file could not be read whole.
struct TextosVenta {
    bool leido = false;
    QString cobrado;
    QString transaccion;
};

TextosVenta leeTextosVenta(const QString &ruta)
{
    TextosVenta v;
    v.leido = recorreXml(ruta, [&](const QString &elemento, const QString &t) {
        if (elemento == u"IMPORTECOBRADO")
            v.cobrado = t;
        else if (elemento == u"IMPORTETRANSACCION")
            v.transaccion = t;
    });
    return v;
}

void leeVenta(App &app)
{
    auto &c = app.state<EstadoCajon>();
    const TextosVenta textos = leeTextosVenta(c.RutaXmlCajon);
    const auto entregado = numeroRespuestasCajon(textos.cobrado);
    const auto venta = numeroRespuestasCajon(textos.transaccion);
    // Both amounts are needed, so if either is missing both results become 0 and no change is
    // worked out from half an answer or left over from the previous sale.
    if (!textos.leido || !entregado || !venta) {
        c.ImporteEntregadoCajon = 0;
        c.ImporteCambioCajon = 0;
        return;
    }
    const Centimos cobradoCentimos = ACentimos(*entregado / 100);
    const Centimos ventaCentimos = ACentimos(*venta / 100);
    c.ImporteEntregadoCajon = cobradoCentimos;
    // With 2000 paid in for a sale of 1250 the change is 750. It comes out negative when less was
    // paid in than the sale; LeeVentaXmlCajon refuses that case.
    c.ImporteCambioCajon = cobradoCentimos - ventaCentimos;
}

// Steps 1 to 3 common to the five readers; the value in cents.
Centimos lee(App &app, const QString &nombre, const QString &tipo, bool archiva)
{
    auto &c = app.state<EstadoCajon>();
    // Path and kind are stored before reading because LeeXmlCajon takes no arguments for them and
    // finds them in the state.
    c.RutaXmlCajon = CarpetaRespuestaCajon(app) + nombre;
    c.TipoXmlCajon = tipo;
    // Only type "1" answers in XML; any other type, even one outside "2" to
    // "9", leaves a text line (read whole when outside that range).
    if (app.state<ParametrosCobro>().CajonTipo != u"1") {
        // The file's value is in cents and ACentimos expects euros, hence the division. The
        // archiving flag has an effect in this branch alone; XML answers are not copied here.
        c.ImporteCajon = ACentimos(DevuelveValorCajon(app, c.RutaXmlCajon) / 100);
        if (archiva)
            GuardaCopiaCajon(app, nombre, CarpetaRespuestaCajon(app));
    } else {
        LeeXmlCajon(app);
    }
    return c.ImporteCajon;
}

} // namespace

double DevuelveValorCajon(App &app, const QString &ruta)
{
    bool ok = false;
    QString linea = LeePrimeraLineaCajon(ruta, &ok);
    // A file that can't be read returns 0 before anything is logged, so the caller sees the same
    // result as for a true zero.
    if (!ok)
        return 0;
    EscribeLog(app, QStringLiteral("Devuelve valor ") + linea);
    QString valor = linea;
    if (tipoTexto(app)) {
        // Adding the missing "#" puts the value in field 1 in both layouts: "1250#0" becomes
        // "#1250#0", and either way the section is "1250".
        if (!linea.startsWith(u'#'))
            linea.prepend(u'#');
        valor = linea.section(u'#', 1, 1);
    }
    EscribeLog(app, QStringLiteral("Devuelve valor 2. ") + valor);
    return numeroRespuestasCajon(valor).value_or(0.0);
}

std::optional<qint64> CentimosRespuestaCajon(App &app, const QString &nombre, const QString &elementoXml)
{
    const QString ruta = CarpetaRespuestaCajon(app) + nombre;
    if (app.state<ParametrosCobro>().CajonTipo == u"1") {
        // Completeness is checked first, so a document still being written gives nothing; the
        // result of the walk below is therefore not tested.
        if (!XmlCompletoCajon(ruta))
            return std::nullopt;
        QString texto;
        recorreXml(ruta, [&](const QString &elemento, const QString &t) {
            if (elemento == elementoXml)
                texto = t;
        });
        return CentimosCajonEstrictos(texto);
    }
    QString linea;
    // Any state other than Completa counts as no answer yet, unlike in DevuelveValorCajon, where a
    // failed read becomes 0.
    if (LeeRespuestaCompletaCajon(ruta, linea) != EstadoRespuestaCajon::Completa)
        return std::nullopt;
    // Outside "2" to "9" the whole line is the value, as the readers take it.
    if (!tipoTexto(app))
        return CentimosCajonEstrictos(linea);
    if (!linea.startsWith(u'#'))
        linea.prepend(u'#');
    return CentimosCajonEstrictos(linea.section(u'#', 1, 1));
}

void LeeXmlCajon(App &app)
{
    auto &c = app.state<EstadoCajon>();
    // Cleared first so that an unknown kind doesn't leave the previous answer's amount. It also
    // stays 0 for "VENTAS", whose results go to ImporteEntregadoCajon and ImporteCambioCajon.
    c.ImporteCajon = 0;
    const QString tipo = c.TipoXmlCajon;
    if (tipo == u"VENTAS")
        leeVenta(app);
    else if (tipo == u"NIVELES")
        c.ImporteCajon = sumaNiveles(app, c.RutaXmlCajon, false);
    else if (tipo == u"NIVELESCIRCULANTE")
        c.ImporteCajon = sumaNiveles(app, c.RutaXmlCajon, true);
    else if (tipo == u"INGRESO")
        c.ImporteCajon = importeUnico(c.RutaXmlCajon, QStringLiteral("IMPORTECARGADO"));
    else if (tipo == u"RETIRADACASSETTE")
        c.ImporteCajon = importeUnico(c.RutaXmlCajon, QStringLiteral("IMPORTERETIRADO"));
}

double LeeNivelesCajon(App &app, const QString &nombre)
{
    return DeCentimos(lee(app, nombre, QStringLiteral("NIVELES"), true));
}

double LeeNivelesCirculanteCajon(App &app, const QString &nombre)
{
    return DeCentimos(lee(app, nombre, QStringLiteral("NIVELESCIRCULANTE"), true));
}

Centimos LeeIngresoCajon(App &app, const QString &nombre)
{
    return lee(app, nombre, QStringLiteral("INGRESO"), true);
}

Centimos LeeRetiradaStakerCajon(App &app, const QString &nombre, bool desdeZ, bool monedas)
{
    try {
        // The try covers reading and booking together: if the booking throws, the call returns 0
        // although ImporteCajon still holds the amount read.
        const Centimos importe = lee(app, nombre, QStringLiteral("RETIRADACASSETTE"), false);
        // A zero amount, which is also what an unreadable answer gives, must not create a
        // withdrawal movement.
        if (importe > 0) {
            if (desdeZ)
                EscribeLog(app, QStringLiteral("retirada de cajon desde la Z ")
                                    + fmt::formatNumber(DeCentimos(importe), QString()));
            GrabaRetiradaCassette(app, importe, monedas);
        }
        return importe;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Error al guardar los datos de la retirada del staker ") + TextoErrorRegistro(e));
        return 0;
    }
}

Centimos LeeRetiradaHopperCajon(App &app, const QString &nombre)
{
    // Nothing is caught here, so an error while reading or booking reaches the caller, unlike in
    // LeeRetiradaStakerCajon.
    const Centimos importe = lee(app, nombre, QStringLiteral("RETIRADACASSETTE"), false);
    if (importe > 0)
        GrabaRetiradaHopperMixto(app, importe);
    return importe;
}

bool XmlCompletoCajon(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&f);
    bool raiz = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            raiz = true;
    }
    // A truncated document ends in a parser error, so reaching the end without one, with at least
    // one element opened, means that the answer was written whole.
    return raiz && !xml.hasError();
}

std::optional<std::pair<qint64, qint64>> LeeVentaXmlCajon(const QString &ruta)
{
    const TextosVenta textos = leeTextosVenta(ruta);
    const auto entregado = CentimosCajonEstrictos(textos.cobrado);
    const auto venta = CentimosCajonEstrictos(textos.transaccion);
    // A payment below the sale's amount is refused as well, so the change worked out from the pair
    // can't be negative: 2000 and 1250 are returned, 1000 and 1250 are not.
    if (!textos.leido || !entregado || !venta || *entregado < *venta)
        return std::nullopt;
    return std::make_pair(*entregado, *venta);
}

} // namespace tpv
