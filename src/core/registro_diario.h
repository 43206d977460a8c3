#pragma once

#include <QString>
#include <QStringList>

namespace tpv {

class App;

// Shared state of the day log and the report-lines buffers.
struct EstadoRegistro {
    QString UltimoTextoLog;      // the last text written to the day log
    QStringList LineasInforme;   // report lines being built
    QStringList LineasCamaras;
};

// Appends "date time text" to log_DDMMYY.dat in the program folder unless
// the text repeats the last one; true when a line was written. Never throws.
bool EscribeLog(App &app, const QString &texto);
// Appends the text, unchanged, as one line of the file at the path.
bool EscribeLogFichero(App &app, const QString &ruta, const QString &texto);
// Appends the text as one line to the file, creating it; true when written.
bool EscribeLineaFichero(const QString &texto, const QString &ruta);
// The program folder, without a trailing separator.
QString DameRutaPrograma(App &app);

} // namespace tpv
