#pragma once

#include <QList>
#include <QString>

#include <utility>

namespace tpv {

class App;
struct LineaVenta;

// Sorts the print lines (EstadoLineasImpresion::LineasImprimir, from index
// 1) by the leading number of their CodigoFamilia, by exchange: line i
// swaps with each later line j whose family number is smaller. A list
// holding a fuel-discount line (code "0098") or a priced "W" line is left
// as it is.
void OrdenaLineasPorFamilia(App &app);
// The same rule over a stored document's rows (all of them), so that a
// copy printed from them follows the family order too.
void OrdenaLineasPorFamilia(QList<LineaVenta> &lineas);

// The leading number of a family code, by which the lines are ordered; 0
// when the code starts with none.
double NumeroFamiliaOrden(const QString &codigoFamilia);

// The one family-order rule over any kind of line, from index `desde`:
// `codigo`, `pesadaConImporte` and `familia` read a line's article code,
// whether it is a priced "W" line, and its family code.
template<class Linea, class Codigo, class Pesada, class Familia>
void OrdenaPorFamilia(QList<Linea> &lineas, qsizetype desde, Codigo codigo, Pesada pesadaConImporte, Familia familia)
{
    for (qsizetype i = desde; i < lineas.size(); ++i)
        if (codigo(lineas[i]) == QLatin1String("0098") || pesadaConImporte(lineas[i]))
            return;
    for (qsizetype i = desde; i < lineas.size(); ++i)
        for (qsizetype j = i + 1; j < lineas.size(); ++j)
            if (NumeroFamiliaOrden(familia(lineas[j])) < NumeroFamiliaOrden(familia(lineas[i])))
                std::swap(lineas[i], lineas[j]);
}

} // namespace tpv
