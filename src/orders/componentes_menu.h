#pragma once

#include "state/linea_ticket.h"

#include <QHash>

namespace tpv {

class App;

// A program-wide array of sale lines with fixed bounds, 1 to 200 in both
// dimensions (course and position). Only the entries ever written are
// stored; any other entry reads as a new record, as it would in a full
// array. An index outside the bounds throws ErrorPrograma 9.
class MatrizLineas
{
public:
    static constexpr int kLimite = 200;

    // Entry (i, j) for reading.
    LineaTicket entrada(int i, int j) const;
    // Entry (i, j) for writing.
    LineaTicket &operator()(int i, int j);
    // Applies the change to every entry of the array.
    template<class Cambio>
    void paraCada(Cambio &&cambio)
    {
        for (LineaTicket &l : m_entradas)
            cambio(l);
    }

private:
    static int clave(int i, int j);
    QHash<int, LineaTicket> m_entradas;
};

// The set-menu and fast-food component arrays that the line editor and the
// set-menu screens share. Reached through app.state<ComponentesMenu>().
struct ComponentesMenu {
    MatrizLineas PlatosMenuLinea;     // components of the edited head line, by course and run position
    MatrizLineas PlatosMenuElegidos;  // dishes chosen for a set menu, by course
    MatrizLineas PlatosMenuLista;     // the same dishes as one list in line order, in (1, n)
    MatrizLineas PlatosMenuCarta;     // dishes a set menu offers per course (filled by the set-menu screen)
};

// Which key opened the line editor: a press on the order grid or the
// modify-line key. They reset and copy a few fields differently.
enum class LanzamientoEditor { PulsacionGrid, TeclaModificar };

// The first position of the course in PlatosMenuElegidos whose Codigo is
// empty (201 when all 200 hold one). A course of 0 is taken, and left for
// the caller, as 1. A course outside 1 to 200 writes "UltimoLibre" and the
// error to the day log and answers 201.
short UltimoLibre(App &app, short &curso);

// Resets the four arrays and copies the set-menu components that follow
// line h of LineasTicket (the run of "P" and "W" lines after it) into
// PlatosMenuLinea, PlatosMenuLista and PlatosMenuElegidos. Lines are grouped
// by runs of equal Grupo text; course 0 is filed as course 1. A Grupo that
// is not a number, or a course, position or list index outside the arrays,
// throws ErrorPrograma and leaves the entries written so far.
void PreparaComponentesMenu(App &app, int h, LanzamientoEditor lanzamiento);

// The same for a fast-food head line: resets PlatosMenuLinea and
// PlatosMenuCarta and fills PlatosMenuLinea only.
void PreparaComponentesFastFood(App &app, int h, LanzamientoEditor lanzamiento);

} // namespace tpv
