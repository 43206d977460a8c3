#pragma once

#include "state/linea_ticket.h"

#include <QString>

namespace tpv {

// The public members of the line editor FrmModificarLinea that outlive one
// showing. Reached through app.state<EstadoFrmModificarLinea>().
struct EstadoFrmModificarLinea {
    // Code of the line being edited; the code lookups empty it before they
    // look a new code up.
    QString Codigo;
    // The product its qualifier and observation actions refer to;
    // BorraCalificadores empties it.
    QString Producto;

    // --- The rest of the dialog's public members, set by its opener
    // (Prueba_Click, Command7) before each showing and read by its actions.
    QString CodigoInterno;            // nlinea of the edited line in mesas
    QString Cantidad;                 // grid text of the quantity
    QString Punitario;                // unit price as text
    QString PVP;                      // grid text of the line amount
    QString sql;                      // last statement text some actions build
    QString AuxCocina;                // preparation place of the line
    bool ModificadoAlgo = false;      // a modifiers screen changed the line
    QString ElTipoArticulo;           // article type letter of the line
    short NumeroColor = 0;
    QString CamareroActualNombre;
    QString AuxDefinicionMesaActual;
    QString AuxLugarServicio;
    QString AuxCamareroAperturaMesa;  // operator code of the table's operator
    short LosPuntos = 0;              // loyalty points of the line
    QString Mesa;                     // the open table
    // Private state of the dialog that its actions share.
    bool EsMenu = false;              // the line is a set-menu head line
    bool EsFastFood = false;          // the line is a fast-food head line
    QString CocinaLinea;              // "-1"/"0": the line had been sent, as last read
    LineaTicket LineaAviso;           // the line before the change, for change notices
};

} // namespace tpv
