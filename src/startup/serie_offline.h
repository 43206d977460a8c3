#pragma once

#include <QString>

namespace tpv {

class App;

// The series a server till numbers its sales in while it works on its
// offline database. Tills that share a series take their numbers from one
// counter on the server; offline that counter is out of reach, so a till
// numbering there in the shared series would issue numbers another till
// issues too. Each till therefore has an offline series of its own (local
// setting SERIE_OFFLINE), which no other till issues: the consolidation
// then brings every offline document back under its own number, and each
// series stays correlative.

// Why the till's offline series cannot be used; empty when it can: it is one
// letter, not the till's own series (nor any series another terminal working
// now sells in or keeps for its offline work, looked up in EquiposRedOnline
// of the database open on Connection1).
QString MotivoSinSerieOffline(App &app);

// Online start of a server till with its offline database in place: records this
// till's offline series beside its series (EquiposRedOnline.SerieOffline)
// and checks it. Without a usable one the operator is told why, the day
// log says so, and the till will not move onto its offline database when
// the server is lost.
void CompruebaSerieOffline(App &app);

// The till moves onto its offline database: its series becomes its offline
// series (a day-log line names it) and true is answered. Without a usable
// one, false, after the operator has been told that the till does not sell
// there (VentaOfflineSinSerie).
bool ActivaSerieOffline(App &app);

// The notice a sale on the offline database without an offline series gets.
QString TextoVentaOfflineSinSerie();

} // namespace tpv
