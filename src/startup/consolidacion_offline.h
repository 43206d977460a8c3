#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;
namespace db {
class Connection;
}

// Brings the work a till recorded on its offline database back into the
// main database.
//
// Each open-period document (VentasSinZeta) travels whole, with its lines
// (LineasVentasSinZeta), its payments (Cobros) and, when the main database
// lacks it, its customer, in one transaction on the main database that also
// records the document as brought back (ConsolidacionOffline, keyed by the
// offline database's own id); only after that commit is it removed from the
// offline database. A run that stops half way can therefore be run again:
// what the main database already holds is only removed from the offline
// one, never written twice. Values are copied exactly, column by column by
// name. A document keeps its number; a number the main database already
// holds for another document is reported and the offline document is kept
// whole in DocumentosOfflineApartados (neither document changes), so the
// fallback does not stay in use for it. A document that charged lines of a table the
// till carried from the main database, when the main database no longer
// holds those lines either (another till charged them there meanwhile), is
// not brought into the sales: it is kept whole in DocumentosOfflineApartados
// (header, lines and payments), reported, and its number stays issued. Cash movements and the cash-machine control
// rows travel the same way, as one batch each. Document counters only move
// forward. Documents closed by a Z while offline, and that Z, stay in the
// offline database.
struct ResultadoConsolidacion {
    int documentos = 0;      // documents written into the main database by this run
    int yaTraidos = 0;       // found there from an earlier run, only removed offline
    int filas = 0;           // cash movements and control rows carried
    QStringList apartados;   // document numbers the main database holds already: kept aside
    QStringList cobradosFuera;  // "<document> mesa <table>": kept aside, the table charged on the main database
    QString error;           // the failure that stopped the run; empty when it ran to its end
    bool completa() const { return error.isEmpty(); }
};

ResultadoConsolidacion ConsolidarVentas(App &app, db::Connection &offline, db::Connection &principal);

// Open-table lines, parked tickets or parked orders in the database (a
// table that cannot be read counts as holding some).
bool HayDatosPendientesOffline(db::Connection &conn);

// No Z summaries, open-period documents, open-table lines, parked tickets or
// parked orders in the offline database.
bool OfflineEnBlanco(db::Connection &conn);

// The start-up's synchronisation, Connection1 on the offline database and
// Connection7 on the main one: refuses while tables or parked tickets are
// open there ("Tiene documentos pendientes de cerrar. ..."), otherwise
// consolidates. True when the offline database is blank afterwards.
bool SincronizaBaseOffline(App &app);
// The same on the two connections given: the desktop till's emergency file
// (`offline`) and its main file (`principal`).
bool SincronizaBaseOfflineEn(App &app, db::Connection &offline, db::Connection &principal);

} // namespace tpv
