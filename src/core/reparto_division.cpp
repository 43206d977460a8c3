/*
 * Splits whole amounts in proportion without losing a unit to rounding: each weight first gets its
 * share rounded down, then the units still missing go to the largest remainders. The table of
 * lines by parts repeats that split for each part but the last, over what is left of each line.
 */
#include "core/reparto_division.h"

#include <algorithm>
#include <numeric>

namespace tpv {

namespace {

// Floor division and its non-negative remainder, for a positive divisor.
std::pair<__int128, __int128> divideAbajo(__int128 a, __int128 b)
{
    // C++ division truncates toward zero: -100 / 3 gives -33 and remainder -1, corrected below to
    // -34 and 2.
    __int128 q = a / b;
    __int128 r = a % b;
    if (r < 0) {
        q -= 1;
        r += b;
    }
    return {q, r};
}

} // namespace

QList<Centimos> RepartoProporcional(Centimos total, const QList<Centimos> &pesos)
{
    QList<Centimos> partes(pesos.size(), 0);
    if (pesos.isEmpty())
        return partes;
    __int128 suma = std::accumulate(pesos.cbegin(), pesos.cend(), __int128(0));
    if (suma == 0) {
        partes.last() = total;
        return partes;
    }
    // A negative sum shares out the opposite amount over opposite weights.
    const int signo = suma < 0 ? -1 : 1;
    suma *= signo;
    QList<__int128> restos(pesos.size(), 0);
    __int128 repartido = 0;
    for (qsizetype i = 0; i < pesos.size(); ++i) {
        const auto [q, r] = divideAbajo(__int128(total) * pesos.at(i) * signo, suma);
        partes[i] = Centimos(q);
        restos[i] = r;
        repartido += q;
    }
    QList<qsizetype> orden(pesos.size());
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(), [&](qsizetype a, qsizetype b) { return restos.at(a) > restos.at(b); });
    // Rounding down leaves fewer units missing than there are weights: 100 over 1, 1, 1 gives 33
    // each and one missing, so 34, 33, 33, the stable sort favouring the earlier on a tie.
    for (__int128 falta = __int128(total) - repartido, k = 0; falta > 0; --falta, ++k)
        partes[orden.at(qsizetype(k % orden.size()))] += 1;
    return partes;
}

QList<QList<Centimos>> ReparteLineasPartes(const QList<Centimos> &lineas, const QList<Centimos> &partes)
{
    const Centimos totalLineas = std::accumulate(lineas.cbegin(), lineas.cend(), Centimos(0));
    const Centimos totalPartes = std::accumulate(partes.cbegin(), partes.cend(), Centimos(0));
    if (partes.isEmpty() || totalLineas != totalPartes)
        return {};
    QList<QList<Centimos>> reparto;
    QList<Centimos> quedan = lineas;
    for (qsizetype p = 0; p + 1 < partes.size(); ++p) {
        // The part's amount over what is left of each line.
        const QList<Centimos> fila = RepartoProporcional(partes.at(p), quedan);
        for (qsizetype l = 0; l < quedan.size(); ++l)
            quedan[l] -= fila.at(l);
        reparto << fila;
    }
    reparto << quedan;
    return reparto;
}

} // namespace tpv
