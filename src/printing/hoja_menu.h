#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;
class SuperficiePagina;

// The printed card of a set menu: a sheet drawn from the set-menu layout
// (FormatoMenu) on a page printer, or a text card on the receipt printer.
// Both read the document being printed: the menu's description in
// DocumentoImpreso::NombreClienteDocumento, its price in ImporteDocumento,
// the date in FechaDocumento; the sheet reads its courses and dishes from
// LineasImprimir from index 0 (a course heading holds the course in
// CodigoFamilia, a dish its name in Descripcion and its supplement in
// Precio, 0 for none).

// Loads layout 98 at start-up. Without a dimension row nothing is loaded and
// nothing is said. Each failing step ("Error al Inicializar el Formato
// menu." and the reason) is told and the load goes on: a field column that
// cannot be read (null) stays empty, a section whose query fails keeps what
// it had. A lost link reaches the caller instead.
void CargaFormatoMenu(App &app);

// The three parts of one sheet, in this order. The header and footer place
// their fields at their own rows; the courses and dishes flow down from the
// header height, a heading on the layout's "GRUPO" field, a dish on its
// "NOMBRE_PLATO" field with its supplement (when not 0) on the "PVP"
// field. Throw ErrorPrograma when the layout is not loaded.
void ImprimeCabeceraMenu(App &app, SuperficiePagina &sup);
void ImprimePlatosMenu(App &app, SuperficiePagina &sup);
void ImprimePieMenu(App &app, SuperficiePagina &sup);

// Draws `copias` sheets (at least one), each its own document, on the
// installed printer whose name matches `impresora` without regard to case
// (else on the current printer). The first failure stops the copies and
// tells "Fallo al Imprimir menus," CR and the reason. False when any copy
// failed.
bool ImprimeHojasMenu(App &app, const QString &impresora, int copias);

// The text card on the receipt printer (PuertoTicket), `copias` times (at
// least one), each copy one job: logo, the till's header lines, the date,
// the column heading, the menu's title line (its first 28 characters and
// its price), the card lines, the till's footer lines, the feed and the
// cut. A printer that cannot be opened is told ("La impresora ... no esta
// reconocida O DISPONIBLE") and the next copy tries again; any other
// failure stops the copies with "Fallo al Imprimir menus," CR and the
// reason. False when any copy did not print.
bool ImprimeCartasMenuTicket(App &app, const QStringList &lineasCarta, const QString &precio, int copias);

// The text of the failure notice of a menu print.
QString TextoFalloMenu(const QString &porque);

} // namespace tpv
