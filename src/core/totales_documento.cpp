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

Centimos ImporteLinea(double cantidad, double precio) { return redondeaEuros(cantidad * precio); }

Centimos ACentimos(const QString &texto) { return redondeaEuros(fmt::parseNumber(texto).value_or(0.0)); }

double DeCentimos(Centimos c) { return double(c) / 100; }

QString FormateaCentimos(Centimos c) { return FormateaDosDecimales(c); }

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

    auto desglosa = [&](GrupoTotales &g, Centimos importe) {
        if (e.ivaIncluido) {
            g.total = importe;
            g.base = redondeaEuros(DeCentimos(importe) / (g.tipoIva / 100 + 1));
            g.cuota = g.total - g.base;
        } else {
            g.base = importe;
            g.cuota = redondeaEuros(g.tipoIva / 100 * DeCentimos(importe));
            g.total = g.base + g.cuota;
        }
        g.cuotaRecargo = e.conRecargo ? redondeaEuros(g.tipoRecargo / 100 * DeCentimos(g.base)) : 0;
    };

    for (int k = 0; k < t.grupos.size(); ++k) {
        GrupoTotales &g = t.grupos[k];
        GrupoTotales sinDescuento = g;
        desglosa(sinDescuento, brutos[k]);
        desglosa(g, importes[k]);
        t.base += g.base;
        t.cuota += g.cuota;
        t.recargo += g.cuotaRecargo;
        t.total += g.total + g.cuotaRecargo;
        t.bruto += sinDescuento.total + sinDescuento.cuotaRecargo;
    }
    t.descuento = t.bruto - t.total;

    // The surcharge of each rate shared over its lines.
    t.recargoLineas = QList<Centimos>(e.lineas.size(), 0);
    t.tipoRecargoLineas = QList<double>(e.lineas.size(), 0);
    if (e.conRecargo) {
        for (int k = 0; k < t.grupos.size(); ++k) {
            QList<int> indices;
            QList<Centimos> pesos;
            for (int i = 0; i < e.lineas.size(); ++i)
                if (indiceTipo(t.grupos, e.lineas[i].tipoIva) == k) {
                    indices << i;
                    pesos << t.lineas[i];
                    t.tipoRecargoLineas[i] = t.grupos[k].tipoRecargo;
                }
            if (indices.isEmpty() || t.grupos[k].cuotaRecargo == 0)
                continue;
            const QList<Centimos> partes = RepartoProporcional(t.grupos[k].cuotaRecargo, pesos);
            for (int j = 0; j < indices.size(); ++j)
                t.recargoLineas[indices[j]] = partes[j];
        }
    }
    return t;
}

} // namespace tpv
