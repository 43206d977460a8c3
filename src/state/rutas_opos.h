#pragma once

#include <QString>

namespace tpv {

// Print-job printers: a receipt printer whose name holds "OPOS" is driven by
// a companion print program. The till writes each document as a job file of
// print elements in the program folder, then hands it to the job folder the
// companion program watches; the companion program reports a printer error
// with "error.txt" in the result folder.
//
// A drawer hung on that same printer (PuertoCajon equal to PuertoTicket) is
// worked by the companion program too, through trigger files in the drawer
// folder: the till drops "Abreme.txt" to have it opened, and the companion
// program keeps "abierto.txt" there while it is open.
// Reached through app.state<RutasOpos>().
struct RutasOpos {
    QString RutaOposTicket;     // the job folder; empty when the receipt printer is no print-job printer
    QString RutaOposResultado;  // the result folder
    bool OposCajon = false;     // the drawer is worked through trigger files
    QString RutaOposCajon;      // the folder of the drawer's trigger files
};

} // namespace tpv
