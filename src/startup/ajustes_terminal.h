#pragma once

#include <QString>

namespace tpv {

// This till's settings, filled once at start-up from its local settings
// file and the connection it opens; read by every subsystem.
// Reached through app.state<AjustesTerminal>().
struct AjustesTerminal {
    // The main database is the PostgreSQL server (true) or the desktop file.
    bool EsSqlServer = false;
    QString NombreBase;          // desktop file name, or the server database name
    QString RutaServidorDatos;   // folder of the desktop file; "LOCAL" = program folder
    QString RutaSecundaria;      // a second folder holding a copy of the desktop file, in capitals
    QString ServidorSql;         // server address
    bool ModoOffline = false;    // running on the emergency or offline database
    bool ConEmergenciasServidor = false;
    QString CajaDefecto;         // this till's number, "1" to "99"
    QString SerieTerminal = QStringLiteral("A");
    QString MesaDefecto;
    QString PedidosMesa = QStringLiteral("999");
    bool TarjetaPuntos = false;
    // Password of the desktop database files (an installation setting).
    QString ClaveBasesDatos = QStringLiteral("brevok1964");
    QString CadenaConexionLocal;
};

} // namespace tpv
