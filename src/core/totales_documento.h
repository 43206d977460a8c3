#pragma once

#include "state/centimos.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace tpv {

// Money counted exactly: whole cents. Every document total, VAT breakdown,
// discount, payment and change of a sale is worked out in cents by
// CalculaTotales, the one totals calculation of the till; a double amount
// becomes cents once, by the domain rounding (half away from zero on the
// decimal value: 2.675 -> 2,68). Centimos is state/centimos.h's.

// An amount in euros rounded to whole cents (1.005 -> 101, -1.005 -> -101).
Centimos ACentimos(double importe);
// A sale line's amount: quantity x unit price to the cent, the one rounding
// from the line's entry to its stored row (1,250 kg x 18,90 -> 23,63).
Centimos ImporteLinea(double cantidad, double precio);
// A text amount as the till shows or types it ("1.234,56", "3,5", "2.46"),
// rounded to cents; 0 when it is no number.
Centimos ACentimos(const QString &texto);
// Cents as euros (exact to the cent: 246 -> 2.46).
double DeCentimos(Centimos c);
// "##,##0.00": 123456 -> "1.234,56".
QString FormateaCentimos(Centimos c);

// A stored sale line's figure before its document's discount: a document
// discount is stored shared out over the lines, and a line printed or
// listed again shows it as it was sold, the discount row taking it off
// once. The figure divided by (100 - porcentajeDescuento) / 100, to the
// cent; with no discount, or one of 100 % (nothing left to give back), as
// stored.
Centimos ImporteAntesDescuento(Centimos importe, double porcentajeDescuento);
// The same for a unit price as its column stores and a print shows it (it
// may carry more than two decimals: a litre's); not money held.
double PrecioAntesDescuento(double precio, double porcentajeDescuento);

// A stored sale line before its document's discount, as its prints show
// it: its amount (ImporteAntesDescuento) and its unit price, given back too
// when it is the line's share of the discount (quantity x price is the
// stored amount, to the cent); a price of its own that the sale kept (a
// litre's, the article's first price) stays as stored.
struct LineaAntesDescuento {
    double precio = 0;  // unit price as the column stores it, for print
    Centimos importe = 0;
};
LineaAntesDescuento AntesDelDescuento(double cantidad, double precio, Centimos importe, double porcentajeDescuento);

// The discount rate a stored document's lines carry, from its header: its
// own rate; a credit note that annuls another stores that document's rate
// negated over its lines turned, so its lines carry the rate turned back.
double DescuentoDeLasLineas(double porcentajeGuardado, bool anulaOtro);

// One line of a document: its amount (with or without VAT, as the
// document's prices are), its VAT rate in percent and its article's own
// equivalence surcharge rate in percent (0: the article has none, the
// line takes its VAT rate's).
struct LineaTotales {
    Centimos importe = 0;
    double tipoIva = 0;
    double tipoRecargo = 0;
};

// The equivalence surcharge rate a VAT rate carries when none is set for
// it: 5.2 for 21 %, 1.4 for 10 %, 0.5 for 4 %, 0 for any other rate.
double RecargoPorDefecto(double tipoIva);

// The surcharge of the lines of one VAT rate that share one surcharge rate.
struct RecargoTotales {
    double tipo = 0;             // surcharge rate in percent
    Centimos base = 0;
    Centimos cuota = 0;
    // The VAT of this share of the base: the rate's VAT shared over its
    // surcharge rates as the base is, so the shares add up to it.
    Centimos cuotaIva = 0;
};

// One VAT rate of a document's breakdown.
struct GrupoTotales {
    double tipoIva = 0;
    // Equivalence surcharge rate in percent: the VAT rate's, or the one
    // rate its lines pay when they all pay the same.
    double tipoRecargo = 0;
    Centimos base = 0;
    Centimos cuota = 0;
    Centimos total = 0;          // base + cuota
    Centimos cuotaRecargo = 0;   // equivalence surcharge: the sum of `recargos`
    // The surcharge by the rates its lines pay, in order of appearance:
    // the base shared over them in proportion to their lines' amounts.
    QList<RecargoTotales> recargos;
};

// Whether a rate prints its base and VAT in a document's breakdown: every
// rate that has a base, a refund's negative one as a sale's positive one.
// Every printed breakdown (port, raw, print job, page) reads this.
bool BaseEnDesglose(Centimos base);

// What the totals of a document are made from.
struct EntradaTotales {
    QList<LineaTotales> lineas;
    double descuento = 0;        // document discount in percent (0 none)
    bool ivaIncluido = true;     // the line amounts include VAT
    bool conRecargo = false;     // the equivalence surcharge applies
    // Known rates and their surcharge rates, in the order the breakdown
    // lists them; a line's rate missing here gets a group of its own after
    // them, in order of appearance.
    QList<double> tipos;
    QList<double> recargos;      // parallel to tipos; missing ones count as 0
};

// A document's totals, every amount in cents.
//
// The discount is taken off the document once: the discounted amount is
// the lines' sum less the percentage, rounded once; it is shared out over
// the lines (each line's share rounded, the cents left over going to the
// lines whose rounding lost most), so the discounted lines add up to it
// exactly. Per rate, with VAT included the base is the rate's amount
// divided by (1 + rate), rounded, and the VAT the rest; without VAT the
// VAT is rate x base, rounded. A line pays the surcharge rate of its
// article, or else its VAT rate's (known or, when none is set, the
// default RecargoPorDefecto); per VAT rate and surcharge rate the
// surcharge is rate x that share of the base, rounded.
// Hence: total = base + cuota + recargo = sum of the groups' totals (plus
// surcharge) and, with VAT included, = sum of the discounted lines.
struct TotalesDocumento {
    QList<Centimos> lineas;      // each line's amount after the discount, in input order
    // Each line's share of its rates' surcharge (all 0 without it), in input
    // order: the surcharge of a VAT rate and surcharge rate shared over its
    // lines in proportion to their discounted amounts, so the shares add up
    // to it.
    QList<Centimos> recargoLineas;
    QList<double> tipoRecargoLineas;  // each line's surcharge rate in percent
    QList<GrupoTotales> grupos;  // one per rate present or known (known ones first)
    Centimos base = 0;
    Centimos cuota = 0;
    Centimos recargo = 0;
    Centimos total = 0;          // the amount to charge
    Centimos bruto = 0;          // the total the same lines give without discount
    Centimos descuento = 0;      // bruto - total

    // The sum of the discounted lines (the document's total without VAT
    // when the prices exclude it, its total when they include it).
    Centimos sumaLineas() const;
    // The group of a rate; nullptr when the breakdown has none.
    const GrupoTotales *grupo(double tipoIva) const;
};

TotalesDocumento CalculaTotales(const EntradaTotales &entrada);

// The discount a document of `total` carries when `porcentaje` was taken
// off it: what CalculaTotales, at that percentage, takes off `total` plus
// it, leaving `total`. 0 unless the percentage is above 0 and below 100.
Centimos DescuentoQueDeja(Centimos total, double porcentaje);

// What the discount of the sale's customer (`porcentaje`) takes off the
// amount to collect `total` when the customer is chosen: `total` x
// `porcentaje` / 100, to the cent.
Centimos DescuentoClienteVenta(Centimos total, double porcentaje);

// CalculaTotales' total for lines whose amounts include VAT, with no
// discount and no surcharge, without working out the breakdown: the sum of
// the lines' cents. `importe` gives a line's amount in euros.
template<class Iterador, class Importe>
Centimos TotalIvaIncluido(Iterador desde, Iterador hasta, Importe importe)
{
    Centimos total = 0;
    for (; desde != hasta; ++desde)
        total += ACentimos(importe(*desde));
    return total;
}

} // namespace tpv
