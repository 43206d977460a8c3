#pragma once

#include <QDate>
#include <QString>

namespace tpv {

class App;

// The billing series of the terminals working on the shared database: no
// two terminals registered in EquiposRedOnline may number their documents
// with one series.

// The series letters offered, in their order (some appear twice).
QString ListaSeriesOfrecidas();
// True when some row of EquiposRedOnline has that series, or the database
// shows it used (SerieConDocumentos).
bool SerieEnUso(App &app, const QString &serie);
// True when a ticket, invoice or delivery-note counter of the series is
// past zero, or a till told the database it lost a document of it.
bool SerieConDocumentos(App &app, const QString &serie);
// The first letter of the offered list that no online terminal has and
// the database shows unused; empty when every one is taken.
QString DameSerieLibre(App &app);
// Checks the series of the named computer against the other online
// terminals, and, for a till with no record of what it issued (new, or
// its folder lost), against the documents the database shows
// (SerieConDocumentos). "X" is refused (logged, and "A" taken instead; the local
// setting is left). A series another terminal has is told, then replaced by
// the first free letter, which is told, stored as the local setting SERIE,
// set as SerieTerminal and given its counters. With no free letter the
// "Error critico" notice is shown and FinPrograma is thrown.
void CompruebaSerieTerminal(App &app, const QString &nombre, QString &serie);
// The registration of this computer's online row: the row (day, hour,
// name, drive) with an empty series, the series check, then the series
// written on the row. A database failure is told with the notice that
// begins "Revise la serie de facturacion "; FinPrograma passes through,
// the row left with an empty series. A link lost under the start-up's
// guarded load passes through too, for the load to run it again.
void GrabaEquipoRedOnline(App &app, const QDate &dia, const QString &hora, const QString &nombre,
                          const QString &unidad);
// The start-up's step after RegistraEquipoAlArrancar: this computer's
// EquiposRedOnline row deleted (a failure logged as "Fallo borrar o
// agregar nombre equipo Online") and written again with today, the time
// "HH:MM" and the first character of the program folder through
// GrabaEquipoRedOnline, so that its series is checked and stored.
void RegistraEquipoRedOnline(App &app);

} // namespace tpv
