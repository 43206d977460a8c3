#pragma once

#include "catalogue/composicion_menu.h"
#include "state/linea_ticket.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tpv {

class App;

// The card of a set menu laid out from its dishes (in course order): a
// centred " * course * " heading each time the course changes, then each
// dish indented five blanks with its supplement price right-aligned when it
// has one, every line `margen` blanks and then `ancho` characters wide. The same grouping as print records: a
// heading holds the course in CodigoFamilia, a dish its name in Descripcion
// and its supplement (rounded to cents, 0 for none) in Precio. A dish with
// a blank name is left out. `suplemento` is asked only when the menu
// carries supplements.
struct CartaMenuCompuesta {
    QStringList Lineas;
    QList<LineaTicket> Registros;
};
CartaMenuCompuesta ComponeCartaMenu(const QList<PlatoComposicion> &platos, bool suplementos,
                                    const std::function<double(const QString &)> &suplemento, int ancho,
                                    int margen = 0);

// The composition screen's "Imprimir": asks whether to print the menu for
// the open table's place; prices it for that place's tariffs and the
// tariff in force (LblTarifa); asks how many copies; then prints the text
// card on the receipt printer when `impresora` is a ticket printer, else
// the sheet of the set-menu layout on `impresora`. The menu's description,
// price and date stay in the printed document's values. A failure before
// printing is told as "Error al imprimir menu" and its reason.
void ImprimeCartaMenu(App &app, const QString &menu, const QList<PlatoComposicion> &platos,
                      const QString &impresora);

} // namespace tpv
