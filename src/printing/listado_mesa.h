#pragma once

#include <QStringList>

namespace tpv {

class App;
class SuperficiePagina;

// The listings of the paged print preview, built into
// PeticionImprimir::LineasListado (entries from index 1).

// Merges equal lines of EstadoLineasImpresion::LineasImprimir when
// ImprimirAgrupar is on, ImprimeEntradas off and no line is a "0098" line:
// a later line of the same article code, description, unit price and
// observations adds its quantity and amount to the first, unless that first
// is a weighed ("W") or "F" line. The merged lines keep only quantity,
// amount, unit price, description, family, article kind and VAT rate.
void AgrupaLineasImprimir(App &app);

// The listing of the lines in LineasImprimir, in the detail state of
// PeticionImprimir::Detallado: quantity, description and amount per line
// (detailed: also the operator's name and the order time, and one entry
// "       > " per qualifier); the table's title first when `listadomesa`
// is set; then the total right-aligned to 53 and the caller's extra line.
// Set-menu dishes ("P") are left out unless ImprimirPlatosMenu is on.
void GeneraListadoMesa(App &app);

// The open table's listing in the detail state: its lines copied from
// LineasTicket, sorted by family (OrdenaFamilias) and merged when not
// detailed, then laid out with GeneraListadoMesa.
void RefrescaListadoMesa(App &app);

// Every open table of every place with its lines, their qualifiers and a
// running total; with `soloOperador`, only the tables where the operator
// logged in entered a line. Set-menu dishes are left out but counted.
void GeneraListadoPendiente(App &app, bool soloOperador);

// Pages of 25 entries a listing takes (index 0 is not an entry); at least 1.
inline constexpr int kLineasPaginaImprimir = 25;
int TotalPaginasListado(const QStringList &lineas);

// One page of the preview: entries (p-1) x 25 + 1 to p x 25 in Courier New
// 14 bold, 1 cm from the left, the k-th at k x 0.6 cm from the top.
void DibujaPaginaListado(SuperficiePagina &pagina, const QStringList &lineas, int numeroPagina);

} // namespace tpv
