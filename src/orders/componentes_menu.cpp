#include "orders/componentes_menu.h"

#include "core/app.h"
#include "core/error_programa.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "core/venta_abierta.h"

#include <cmath>
#include <limits>

namespace tpv {

namespace {

// The course number of a Grupo text, as the till converts a text to a
// 16-bit whole number.
short curso16(const QString &grupo)
{
    const auto n = fmt::parseNumber(grupo);
    if (!n)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    const double r = std::nearbyint(*n);
    if (r < std::numeric_limits<short>::min() || r > std::numeric_limits<short>::max())
        throw ErrorPrograma(ErrorPrograma::kDesbordamiento, QStringLiteral("Desbordamiento"));
    return short(r);
}

enum class Tipo { Menu, FastFood };

void reinicia(ComponentesMenu &c, Tipo tipo, LanzamientoEditor lanzamiento)
{
    const bool grid = lanzamiento == LanzamientoEditor::PulsacionGrid;
    const bool menu = tipo == Tipo::Menu;
    const auto basicos = [](LineaTicket &l) {
        l.Nlinea.clear();
        l.Cantidad = 0;
        l.Grupo.clear();
        l.Descripcion.clear();
    };
    const auto precios = [](LineaTicket &l) {
        l.Precio = 0;
        l.PrecioMenu = 0;  // the supplement amount of a set-menu dish
    };
    const auto calificadores = [](LineaTicket &l) {
        l.Calificador1 = l.Calificador2 = l.Calificador3 = l.Calificador4 = l.Calificador5 = 0;
    };
    const auto articulo = [](LineaTicket &l) {
        l.CodigoFamilia.clear();
        l.Lugarpreparacion.clear();
        l.IvaArticulo = 0;
        l.Puntos = 0;
        l.Cocina = false;
    };

    c.PlatosMenuLinea.paraCada([&](LineaTicket &l) {
        basicos(l);
        if (!menu) {
            l.Codigo.clear();
            l.TipoArticulo.clear();
        } else if (grid) {
            precios(l);
        }
    });
    c.PlatosMenuCarta.paraCada([&](LineaTicket &l) {
        basicos(l);
        if (grid) {
            l.Precio = 0;
            if (menu)
                l.PrecioMenu = 0;
        }
    });
    if (!menu)
        return;
    c.PlatosMenuLista.paraCada([&](LineaTicket &l) {
        basicos(l);
        l.Codigo.clear();
        calificadores(l);
        l.TipoArticulo.clear();
        if (grid)
            precios(l);
        else
            articulo(l);
    });
    c.PlatosMenuElegidos.paraCada([&](LineaTicket &l) {
        basicos(l);
        l.Codigo.clear();
        calificadores(l);
        l.TipoArticulo.clear();
        articulo(l);
        if (grid)
            precios(l);
    });
}

// The fields of a dish in PlatosMenuLista and PlatosMenuElegidos.
void copiaPlato(LineaTicket &a, const LineaTicket &de)
{
    a.Nlinea = de.Nlinea;
    a.Cantidad = de.Cantidad;
    a.Grupo = de.Grupo;
    a.Descripcion = de.Descripcion;
    CopiaCalificadores(a, de);
    a.Codigo = de.Codigo;
    a.TipoArticulo = de.TipoArticulo;
    a.CodigoFamilia = de.CodigoFamilia;
    a.Lugarpreparacion = de.Lugarpreparacion;
    a.IvaArticulo = de.IvaArticulo;
    a.Puntos = de.Puntos;
}

void prepara(App &app, int h, Tipo tipo, LanzamientoEditor lanzamiento)
{
    auto &c = app.state<ComponentesMenu>();
    reinicia(c, tipo, lanzamiento);

    const bool menu = tipo == Tipo::Menu;
    const bool grid = lanzamiento == LanzamientoEditor::PulsacionGrid;
    const QList<LineaTicket> &lineas = app.state<EstadoVenta>().LineasTicket;
    const int ultima = int(lineas.size()) - 1;

    QString grupoAnterior;
    short curso = 0;
    int posicion = grid ? 1 : 0;
    int libre = 0;
    int indicePlano = 1;
    for (int k = h + 1; k <= ultima; ++k) {
        const LineaTicket &l = lineas.at(k);
        if (l.TipoArticulo != u"W" && l.TipoArticulo != u"P")
            break;
        if (l.Grupo != grupoAnterior) {
            curso = curso16(l.Grupo);
            grupoAnterior = l.Grupo;
            posicion = 1;
            if (menu)
                libre = UltimoLibre(app, curso);
        } else {
            ++posicion;
            if (menu)
                ++libre;
        }
        if (curso == 0)
            curso = 1;

        LineaTicket &componente = c.PlatosMenuLinea(curso, posicion);
        componente.Nlinea = l.Nlinea;
        componente.Codigo = l.Codigo;
        componente.TipoArticulo = l.TipoArticulo;
        componente.Cantidad = l.Cantidad;
        componente.Descripcion = l.Descripcion;
        componente.Lugarpreparacion = l.Lugarpreparacion;
        componente.Grupo = l.Grupo;
        CopiaCalificadores(componente, l);
        componente.IvaArticulo = l.IvaArticulo;
        componente.Cocina = l.Cocina;
        if (!menu)
            continue;

        LineaTicket &enLista = c.PlatosMenuLista(1, indicePlano);
        copiaPlato(enLista, l);
        if (!grid)
            enLista.Cocina = l.Cocina;

        LineaTicket &elegido = c.PlatosMenuElegidos(curso, libre);
        copiaPlato(elegido, l);
        elegido.Cocina = l.Cocina;
        elegido.Operador = l.Operador;

        ++indicePlano;
    }
}

} // namespace

// ---------------------------------------------------------------- procedures

short UltimoLibre(App &app, short &curso)
{
    if (curso == 0)
        curso = 1;
    const MatrizLineas &elegidos = app.state<ComponentesMenu>().PlatosMenuElegidos;
    try {
        for (int p = 1; p <= MatrizLineas::kLimite; ++p) {
            if (elegidos.entrada(curso, p).Codigo.isEmpty())
                return short(p);
        }
    } catch (const ErrorPrograma &e) {
        EscribeLog(app, QStringLiteral("UltimoLibre") + e.descripcion());
    }
    return short(MatrizLineas::kLimite + 1);
}

void PreparaComponentesMenu(App &app, int h, LanzamientoEditor lanzamiento)
{
    prepara(app, h, Tipo::Menu, lanzamiento);
}

void PreparaComponentesFastFood(App &app, int h, LanzamientoEditor lanzamiento)
{
    prepara(app, h, Tipo::FastFood, lanzamiento);
}

} // namespace tpv
