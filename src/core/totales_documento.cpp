#include "core/totales_documento.h"

#include "core/formato.h"
#include "core/reparto_division.h"

#include "platform/vb_format.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tpv {

namespace {

// A value already in cents rounded to a whole cent by the domain rule.
Centimos redondeaCentimos(double centimos)
{
    return Centimos(std::llround(fmt::roundHalfAway(centimos, 0)));
}

// Euros, through the domain rounding to two decimals, into cents.
Centimos redondeaEuros(double euros) { return Centimos(std::llround(fmt::roundHalfAway(euros, 2) * 100)); }

// The discounted lines: each line's share rounded, then the cents the
// rounding left over (the document's discounted sum less the shares) go
// one by one to the lines whose rounding lost most (gained most, when the
// shares are above it); ties go to the earlier line.
QList<Centimos> reparteDescuento(const QList<LineaTotales> &lineas, double descuento, Centimos objetivo)
{
    QList<Centimos> r;
    QList<double> resto;
    r.reserve(lineas.size());
    Centimos suma = 0;
    for (const LineaTotales &l : lineas) {
        const double ideal = double(l.importe) * (100 - descuento) / 100;
        const Centimos c = redondeaCentimos(ideal);
        r << c;
        resto << ideal - double(c);
        suma += c;
    }
    Centimos falta = objetivo - suma;
    if (falta == 0)
        return r;
    QList<int> orden(lineas.size());
    std::iota(orden.begin(), orden.end(), 0);
    const bool sube = falta > 0;
    std::stable_sort(orden.begin(), orden.end(),
                     [&](int a, int b) { return sube ? resto[a] > resto[b] : resto[a] < resto[b]; });
    for (int k = 0; falta != 0 && !orden.isEmpty(); k = (k + 1) % int(orden.size())) {
        const int i = orden[k];
        if (lineas[i].importe == 0)
            continue;
        r[i] += sube ? 1 : -1;
        falta += sube ? -1 : 1;
    }
    return r;
}

int indiceTipo(const QList<GrupoTotales> &grupos, double tipo)
{
    for (int i = 0; i < grupos.size(); ++i)
        if (grupos[i].tipoIva == tipo)  // exact: the rates are stored values
            return i;
    return -1;
}

} // namespace

Centimos ACentimos(double importe) { return redondeaEuros(importe); }

double RecargoPorDefecto(double tipoIva)
{
    // exact: the rates are stored values
    return tipoIva == 21 ? 5.2 : tipoIva == 10 ? 1.4 : tipoIva == 4 ? 0.5 : 0;
}

Centimos ImporteLinea(double cantidad, double precio) { return redondeaEuros(cantidad * precio); }

Centimos ACentimos(const QString &texto) { return redondeaEuros(fmt::parseNumber(texto).value_or(0.0)); }

double DeCentimos(Centimos c) { return double(c) / 100; }

namespace {

// The share of a figure a discount of this rate leaves; 0 when there is no
// discount or nothing is left, so the figure stays as stored.
double quedaTrasDescuento(double porcentajeDescuento)
{
    return porcentajeDescuento == 0 ? 0 : (100 - porcentajeDescuento) / 100;
}

} // namespace

double PrecioAntesDescuento(double precio, double porcentajeDescuento)
{
    const double queda = quedaTrasDescuento(porcentajeDescuento);
    return queda == 0 ? precio : DeCentimos(redondeaEuros(precio / queda));
}

Centimos ImporteAntesDescuento(Centimos importe, double porcentajeDescuento)
{
    const double queda = quedaTrasDescuento(porcentajeDescuento);
    return queda == 0 ? importe : redondeaEuros(DeCentimos(importe) / queda);
}

LineaAntesDescuento AntesDelDescuento(double cantidad, double precio, Centimos importe, double porcentajeDescuento)
{
    const bool esSuParte = std::llabs(ImporteLinea(cantidad, precio) - importe) <= 1;
    return {esSuParte ? PrecioAntesDescuento(precio, porcentajeDescuento) : precio,
            ImporteAntesDescuento(importe, porcentajeDescuento)};
}

double DescuentoDeLasLineas(double porcentajeGuardado, bool anulaOtro)
{
    return anulaOtro ? -porcentajeGuardado : porcentajeGuardado;
}

QString FormateaCentimos(Centimos c) { return FormateaDosDecimales(c); }

bool BaseEnDesglose(Centimos base) { return base != 0; }

Centimos TotalesDocumento::sumaLineas() const { return std::accumulate(lineas.begin(), lineas.end(), Centimos(0)); }

const GrupoTotales *TotalesDocumento::grupo(double tipoIva) const
{
    const int i = indiceTipo(grupos, tipoIva);
    return i < 0 ? nullptr : &grupos[i];
}

TotalesDocumento CalculaTotales(const EntradaTotales &e)
{
    TotalesDocumento t;
    t.grupos.reserve(e.tipos.size() + 1);
    for (int i = 0; i < e.tipos.size(); ++i) {
        GrupoTotales g;
        g.tipoIva = e.tipos[i];
        g.tipoRecargo = i < e.recargos.size() ? std::fabs(e.recargos[i]) : 0;
        t.grupos << g;
    }

    Centimos bruto = 0;
    for (const LineaTotales &l : e.lineas)
        bruto += l.importe;
    const Centimos neto = e.descuento == 0 ? bruto : redondeaCentimos(double(bruto) * (100 - e.descuento) / 100);
    t.lineas = e.descuento == 0 ? QList<Centimos>() : reparteDescuento(e.lineas, e.descuento, neto);
    if (e.descuento == 0) {
        t.lineas.reserve(e.lineas.size());
        for (const LineaTotales &l : e.lineas)
            t.lineas << l.importe;
    }

    // Per rate the sum of its discounted lines, and of its undiscounted ones
    // (a document has few rates: kept on the stack).
    QVarLengthArray<Centimos, 8> importes(t.grupos.size(), 0), brutos(t.grupos.size(), 0);
    for (int i = 0; i < e.lineas.size(); ++i) {
        int k = indiceTipo(t.grupos, e.lineas[i].tipoIva);
        if (k < 0) {
            GrupoTotales g;
            g.tipoIva = e.lineas[i].tipoIva;
            t.grupos << g;
            importes.append(0);
            brutos.append(0);
            k = int(t.grupos.size()) - 1;
        }
        importes[k] += t.lineas[i];
        brutos[k] += e.lineas[i].importe;
    }

    // Each line's surcharge rate, and per group the rates in order of
    // appearance with the lines that pay each.
    t.tipoRecargoLineas = QList<double>(e.lineas.size(), 0);
    QList<QList<double>> tiposGrupo(t.grupos.size());
    QList<QList<QList<int>>> lineasTipo(t.grupos.size());
    if (e.conRecargo) {
        for (int i = 0; i < e.lineas.size(); ++i) {
            const int k = indiceTipo(t.grupos, e.lineas[i].tipoIva);
            const double propio = std::fabs(e.lineas[i].tipoRecargo);
            const double tipo = propio != 0                ? propio
                                : t.grupos[k].tipoRecargo != 0 ? t.grupos[k].tipoRecargo
                                                               : RecargoPorDefecto(t.grupos[k].tipoIva);
            t.tipoRecargoLineas[i] = tipo;
            qsizetype j = tiposGrupo[k].indexOf(tipo);
            if (j < 0) {
                tiposGrupo[k] << tipo;
                lineasTipo[k] << QList<int>();
                j = tiposGrupo[k].size() - 1;
            }
            lineasTipo[k][j] << i;
        }
        for (int k = 0; k < t.grupos.size(); ++k)
            if (tiposGrupo[k].size() == 1)
                t.grupos[k].tipoRecargo = tiposGrupo[k].front();
    }

    // The surcharge of a group from its base, by the rates its lines pay,
    // the base shared in proportion to those lines' amounts.
    auto recarga = [&](GrupoTotales &g, int k, const QList<Centimos> &importesLinea) {
        g.recargos.clear();
        g.cuotaRecargo = 0;
        if (!e.conRecargo)
            return;
        QList<Centimos> pesos;
        for (const QList<int> &lineas : lineasTipo[k]) {
            Centimos peso = 0;
            for (const int i : lineas)
                peso += importesLinea[i];
            pesos << peso;
        }
        const QList<Centimos> bases = pesos.size() == 1 ? QList<Centimos>{g.base} : RepartoProporcional(g.base, pesos);
        const QList<Centimos> cuotas = pesos.size() == 1 ? QList<Centimos>{g.cuota} : RepartoProporcional(g.cuota, bases);
        for (qsizetype j = 0; j < pesos.size(); ++j) {
            RecargoTotales r;
            r.tipo = tiposGrupo[k][j];
            r.base = bases[j];
            r.cuotaIva = cuotas[j];
            r.cuota = redondeaEuros(r.tipo / 100 * DeCentimos(r.base));
            g.cuotaRecargo += r.cuota;
            g.recargos << r;
        }
    };

    QList<Centimos> brutosLinea;
    brutosLinea.reserve(e.lineas.size());
    for (const LineaTotales &l : e.lineas)
        brutosLinea << l.importe;
    auto desglosa = [&](GrupoTotales &g, int k, Centimos importe, const QList<Centimos> &importesLinea) {
        if (e.ivaIncluido) {
            g.total = importe;
            g.base = redondeaEuros(DeCentimos(importe) / (g.tipoIva / 100 + 1));
            g.cuota = g.total - g.base;
        } else {
            g.base = importe;
            g.cuota = redondeaEuros(g.tipoIva / 100 * DeCentimos(importe));
            g.total = g.base + g.cuota;
        }
        recarga(g, k, importesLinea);
    };

    for (int k = 0; k < t.grupos.size(); ++k) {
        GrupoTotales &g = t.grupos[k];
        GrupoTotales sinDescuento = g;
        desglosa(sinDescuento, k, brutos[k], brutosLinea);
        desglosa(g, k, importes[k], t.lineas);
        t.base += g.base;
        t.cuota += g.cuota;
        t.recargo += g.cuotaRecargo;
        t.total += g.total + g.cuotaRecargo;
        t.bruto += sinDescuento.total + sinDescuento.cuotaRecargo;
    }
    t.descuento = t.bruto - t.total;

    // The surcharge of each rate pair shared over its lines.
    t.recargoLineas = QList<Centimos>(e.lineas.size(), 0);
    for (int k = 0; k < t.grupos.size(); ++k)
        for (qsizetype j = 0; j < t.grupos[k].recargos.size(); ++j) {
            const QList<int> &indices = lineasTipo[k][j];
            if (t.grupos[k].recargos[j].cuota == 0)
                continue;
            QList<Centimos> pesos;
            for (const int i : indices)
                pesos << t.lineas[i];
            const QList<Centimos> partes = RepartoProporcional(t.grupos[k].recargos[j].cuota, pesos);
            for (qsizetype m = 0; m < indices.size(); ++m)
                t.recargoLineas[indices[m]] = partes[m];
        }
    return t;
}

Centimos DescuentoClienteVenta(Centimos total, double porcentaje)
{
    return ACentimos(DeCentimos(total) * porcentaje / 100);
}

Centimos DescuentoQueDeja(Centimos total, double porcentaje)
{
    if (!(porcentaje > 0 && porcentaje < 100) || total == 0)
        return 0;
    const auto deja = [porcentaje](Centimos bruto) {
        EntradaTotales e;
        e.descuento = porcentaje;
        e.lineas << LineaTotales{bruto, 0};
        return CalculaTotales(e).total;
    };
    // The amount before the discount, to the cent, and then the cent that
    // the one rounding of the calculation asks for.
    Centimos bruto = redondeaEuros(DeCentimos(total) * 100 / (100 - porcentaje));
    for (int paso = 0; paso < 4 && deja(bruto) != total; ++paso)
        bruto += deja(bruto) < total ? 1 : -1;
    return bruto - total;
}

} // namespace tpv
