#pragma once

#include "state/estado_transferencias.h"

#include <QString>

namespace tpv {

class App;

// The data transfers of the till, made by the companion program
// "transferencias" of the program folder, which keeps its settings in the
// desktop file "listabases.mdb" there.

// Reads the transfer settings from table parametros of "listabases.mdb"
// (Connection5, opened for the read and closed after it): the shutdown
// hours (TRASF_APAGADO_HORAS, "20:00" to "5:00" unless two times joined by
// '-'), the quick shutdown (TRASF_AUTOAPAGADO "S"), the transfer at the
// closing (TRASF_CIERRE_CAJA "S", or with the quick shutdown on), the
// automatic transfer (TRASF_AUTO "S") and its days (TRASF_DIA_EMITIR; an
// empty one turns it off), in the rows' order. Nothing in offline mode or
// without the file. A failure writes "Fallo a la hora de conectarLista
// bases" and the error to the day log; what was read before it stays.
// Never throws.
void LeeParametrosTransferencias(App &app);

// At the sales screen's load: where the transfers program is installed and
// the till starts it by itself ([transferencias] TipoComunicacion 3), the
// transfer settings are read and the program started on a transfer day.
// Nothing in offline mode.
void CompruebaTransferenciaAutomatica(App &app);

// Starts the transfers program when it is not already running on this
// machine (a child of this till or any other process of that name); logs
// "No existe trasferencias o se cambiaron de nombre" when the program is not
// in the program folder, and "problema al buscar el proceso trasferencias"
// (starting nothing) when the process table cannot be read. Never throws.
void ArrancaTransferencias(App &app);

// Asks the transfers program for a transfer one minute from now: writes the
// time to TRASF_ENVIOHORA of "listabases.mdb" (on Connection5), sets
// NUEVOSDATOS to "TURBOAUTO" unless ApagadoRapido, sets DiaUltimoEnvio of
// "Transferencias" to "01/01/2000" and shows "En breve se iniciara la
// trasferencia" with "** NO APAGUE EL EQUIPO **". Nothing in offline mode or
// without "listabases.mdb". A failure writes "Fallo a la hora de
// conectarLista bases" and the error to the day log; never throws.
void ProgramaTransferencia(App &app);

// With the desktop database in the program folder (RutaServidorDatos
// "LOCAL"), replaces its backup copy "seg_" + NombreBase in the program
// folder by a consistent copy of it (encrypted as the database is): the
// copy is made under another name and, once whole, the earlier copies are
// deleted (BorraCopiasSeguridad) and it takes their name.
// "No existe BASE DATOS" when the file is missing; a failed copy writes
// "Error a la hora de copiar el fich seg. Ya esta Abierto" and the error,
// and leaves the previous copy. Never throws; returns the failure written to
// the day log, empty when the copy was made or there is nothing to copy.
QString CopiaSeguridadBaseLocal(App &app);

// Deletes the earlier backup copies of the local database, "seg_" +
// NombreBase and "seg_" + NombreBase + ".zip" in the program folder. A copy
// that cannot be deleted writes "fallo Borrado temporales" and the error
// to the day log; never throws.
void BorraCopiasSeguridad(App &app);

} // namespace tpv
