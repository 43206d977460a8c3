#pragma once

#include "core/documento.h"

namespace tpv {

class App;

// The grouping of equal lines of a printed document (a receipt being
// issued or a copy of a stored one), when the till groups them
// (ImprimirAgrupar): the order prefix in braces leaves each description
// (DameTextoTrasLlave), then every later line of the same article code,
// description, unit price and observations (and operator, when receipts
// show each line's operator, TickVerOpera) is folded into the first: its
// quantity, amount, equivalence surcharge and points are added to it, so
// the grouped lines add up to what the document charged. A weighed ("W")
// or "F" line never takes later lines. Nothing is grouped when a line is
// the fuel discount "0098", a shop's line carries observations, or entry
// tickets print and a line is one ("G"). The order is that of the first
// occurrences.
//
// ordenarparaimprimir1 does it on the lines being printed
// (EstadoLineasImpresion::LineasImprimir, from index 1), once: a set it
// grouped and nobody changed since is left as it is;
// AgrupaLineasDocumento on a document value (the lines' points are not in
// the value), unless its lines come from a set grouped already.
void ordenarparaimprimir1(App &app);
void AgrupaLineasDocumento(App &app, Documento &d);

// One print group's row under a document's lines: the group's text and
// what the document's lines of its families add up to.
struct GrupoImpresionDocumento {
    QString descripcion;
    double cantidad = 0;
    Centimos importe = 0;
    bool operator==(const GrupoImpresionDocumento &) const = default;
};

// The print groups made at start-up (EstadoGruposImpresion, records 1 to
// 5, in order) with the quantities and amounts of the lines of `d`, each
// line in the group its family names (GrupoImpresionFamilia); empty when
// the till made none.
QList<GrupoImpresionDocumento> GruposImpresionDocumento(App &app, const Documento &d);

} // namespace tpv
