#pragma once

#include "platform/recordset.h"

#include <QList>
#include <QString>
#include <array>

namespace tpv {

class App;

// One article button of the article panel: the in-memory record the panel
// draws and hands whole to the touch code lookups, so a plain article is
// priced without reading the database again.
struct ArticuloBoton {
    QString DescripcionTactil;
    QString Foto = QString();             // picture path or "SINFOTO"
    QString LugarPreparacion;             // "0" = none
    QString CodigoFamilia;
    QString Codigo;
    QString Descripcion;                  // empty: an empty button
    std::array<double, 10> Pvp{};         // Pvp1 .. Pvp10 at Pvp[0] .. Pvp[9]
    bool PararCantidad = false;
    bool Calificador = false;
    QString TipoArticulo;                 // "NUEVO": the new-article entry
    double IvaArticulo = 0;
    qint32 Puntos = 0;
    bool Perecedero = false;
    QString Color;                        // decimal colour number, red in the low byte
    QString ColorTexto;
    double StockDia = 0;
    double CantidadRestarDia = 0;
    double MinimoDia = 0;
    double StockActualDia = 0;
    bool SoloPeso = false;                // sold by weight (VendidoAlPeso)
    bool TieneLotes = false;
    std::array<QString, 5> CodigosBarras{};   // CodigoBarras2 .. CodigoBarras6 (weight labels only)
    QString CalificadorObligatorio;
    QString CalificadorDefecto;

    bool vacio() const { return Descripcion.isEmpty(); }
};

// Colour given to an article whose Color is null (red 232, green 236, blue 79).
inline constexpr const char *kColorArticuloDefecto = "5237992";
// Code of the new-article entry: no article code or barcode may bear it
// (codes are at most 15 characters and never hold "#").
inline constexpr const char *kCodigoArticuloNuevo = "#NUEVO#";

// The article grid of the panel: ArticulosBotones[row 0..5][5 x page + column],
// 30 entries to a page, filled row by row.
struct CatalogoArticulosPanel {
    QList<QList<ArticuloBoton>> ArticulosBotones = QList<QList<ArticuloBoton>>(6, QList<ArticuloBoton>(5));
    qint16 PaginaArticulos = 0;
    qint16 TotalPaginasArticulos = 0;
    // The page buttons: command4 next page, Command6 previous page.
    bool command4Visible = false;
    bool Command6Visible = false;

    // The cell button `indice` (0..29) shows on page `pagina`; an empty
    // record outside the grid.
    ArticuloBoton entrada(int indice, int pagina) const;
    ArticuloBoton entrada(int indice) const { return entrada(indice, PaginaArticulos); }
    // The same cell for writing; nullptr outside the grid.
    ArticuloBoton *celda(int indice, int pagina);

    // Rebuilds the grid for `entradas` (in reading order): pages, page 0,
    // page buttons (previous hidden, next shown for more than one page).
    void llena(const QList<ArticuloBoton> &entradas);
};

// One article row (MaestroArticulos columns) as a panel record, by the field
// rules of the panel loads: null Color "5237992", null ColorTexto "0", a
// picture that names no existing file (a folder neither: ValidaRutaFoto)
// "SINFOTO", null Lugarpreparacion "0", stockmax 1 sold by weight, day
// stock only with ControlStockDia. A column missing from the row takes its
// null value.
ArticuloBoton LeeArticuloBoton(App &app, const db::Recordset &filas, bool conPerecedero = true);

// The new-article entry the family load adds last with ArticuloNuevoFam.
ArticuloBoton EntradaArticuloNuevo();

// Loads the family's sellable articles (once) into the grid, with the
// new-article entry last when ArticuloNuevoFam is on. A lost connection is
// retried after reconnecting; other errors are logged as
// "DimensionaArticulos" with the description and leave the entries read.
void DimensionaArticulos(App &app, CatalogoArticulosPanel &catalogo, const QString &familia);

// Loads the quick articles of the time slots in force (ProductosRapidos with
// MaestroArticulos) into the grid; errors are logged as
// "DimensionaArticulosRapidos".
void DimensionaArticulosRapidos(App &app, CatalogoArticulosPanel &catalogo);

} // namespace tpv
