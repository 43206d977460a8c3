#pragma once

#include "core/matriz_lineas.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tpv {

class App;

// One dish a set menu offers. Linea carries the fields a chosen line copies:
// Codigo, CodigoFamilia, Descripcion (with the menu text in front),
// DescripcionTactil, Grupo (the course code), TipoArticulo ("F" for a
// fast-food dish, "P" for any other), Lugarpreparacion ("0" for none),
// IvaArticulo and PrecioMenu (the supplement price, 0 outside supplement
// mode); its Cantidad is how many of the menus take the dish.
struct PlatoCarta {
    LineaTicket Linea;
    QString Foto;
    QString Color;
    QString ColorTexto;
    double Pvp10 = 0;
    double MinimoDia = 0;
    double StockActualDia = 0;
};

// One course of a set menu, with its dishes in their order.
struct CursoCarta {
    QString Codigo;  // TiposPlatos code, 1 to 200
    QString Descripcion;
    QString Color;
    QList<PlatoCarta> Platos;
};

struct CartaMenu {
    QList<CursoCarta> Cursos;
    bool EsMenuConSuplemento = false;
};

// True when MENU_LINEA_PVP10 is "S" and the menu article's StockMax is not
// 0: its dishes carry supplement prices (their Pvp10).
bool MenuConSuplemento(App &app, const QString &codigoMenu);

// The sellable dishes of a menu by course (course code, then the article's
// Orden, then its description). A course whose code is not a whole number
// from 1 to 200 cannot index the chosen dishes: it is left out and written
// to the day log. Database errors reach the caller.
CartaMenu CargaCartaMenu(App &app, const QString &codigoMenu, bool conSuplemento);

// The dish choice rules of a set menu over the chosen-dishes array
// (ComponentesMenu::PlatosMenuElegidos): by course code, slots from 1, each
// chosen unit a line of quantity 1, a fast-food dish followed by its
// component lines ("W"). Courses and dishes are indexed from 0.
class EleccionMenu
{
public:
    EleccionMenu(CartaMenu carta, MatrizLineas &elegidos, int numeroMenus, bool esTienda);

    // What a press leaves for the screen to do.
    enum class Tras { Nada, Limite, SiguienteCurso };

    CartaMenu Carta;
    int NumeroMenus;           // dishes allowed per course; 1000 with MENU_MULTI_SEL
    const int NumeroMenusRecibidos;
    const bool EsTienda;

    int curso(int c) const;  // course code of column c
    double TotalTipoPlato(int c) const;
    double CantidadElegida(int c, int p) const;
    bool PlatoEnviado(int c, int p) const;
    // Room left for a dish already sent: menus received less the course total.
    double HuecoEnviado(int c) const;

    void AnadePlatoElegido(int c, int p);
    // Every chosen line of the dish leaves its course, a fast-food dish's
    // component lines with it; the later lines close up the gap.
    void QuitaPlatoElegido(int c, int p);
    // The builder's lines (row 1 of `lineas`, up to the first empty code),
    // after the unit just added; quantity 0 is left out. A component with
    // no family takes the family of the line before it unless
    // `soloSuFamilia` (the second choice screen keeps it empty).
    void AnadeLineasFastFood(int c, int p, const MatrizLineas &lineas, const QString &textoCon,
                             const QString &textoSin, bool soloSuFamilia = false);

    // A dish press given its new count (nullopt: the keypad was cancelled).
    // `porUnidad` runs after each unit added (the fast-food builder of an "F"
    // dish). On Limite the pressed dish has been undone.
    Tras FijaCantidad(int c, int p, std::optional<int> nueva,
                      const std::function<void(int, int)> &porUnidad = {});
    // The sent-dish path's addition: n units (cut to the room left) after
    // the existing lines.
    void AnadeUnidades(int c, int p, int n, const std::function<void(int, int)> &porUnidad = {});

    // Counts of an existing menu line: each dish takes the sum of its chosen
    // lines' quantities, and the qualifiers and sent flag of the last one.
    void CargaPlatosPrevios();
    // Each dish's count again from its chosen lines (after the review).
    void SincronizaCantidades();

private:
    MatrizLineas &m_elegidos;
    void cierraHuecos(int k);
};

} // namespace tpv
