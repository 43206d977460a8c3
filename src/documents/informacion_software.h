#pragma once

#include <QString>

namespace tpv {

class App;

// What the software information screen shows.
struct InformacionSoftware {
    QString Version;         // the program and its version stamp
    QString Compilacion;     // when and with which Qt it was built
    QString Md5;             // digest of the running program file, upper-case hex ("" unreadable)
    QString Motor;           // "PostgreSQL" or "SQLCipher"
    QString VersionMotor;    // the engine's own version ("" unknown)
    QString Datos;           // where the data lives (server and database, or the file)
    QString Caja;            // this till's number
};

// Gathers it; a database that does not answer leaves VersionMotor empty.
InformacionSoftware DameInformacionSoftware(App &app);

} // namespace tpv
