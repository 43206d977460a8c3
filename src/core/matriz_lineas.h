#pragma once

#include "state/linea_ticket.h"

#include <QHash>

namespace tpv {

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

} // namespace tpv
