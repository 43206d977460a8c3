#pragma once

#include <QString>

namespace tpv {

// This till's main database: server or desktop file, its names and paths,
// the offline fallback and the hotel database link.
// Filled once at start-up from this till's local settings file (LeeParametrosLocales)
// and the connection it opens; an initialiser is the value a setting keeps when
// its key is absent.
// Reached through app.state<AjustesConexion>().
// The key every desktop database file was made with before installations
// had keys of their own. Still opens the files of such an installation; the
// start-up logs that it is in use (the README says how to leave it).
inline constexpr const char *kClaveBasesDatosHeredada = "brevok1964";

struct AjustesConexion {
    // The main database is the PostgreSQL server (true) or the desktop file.
    bool EsSqlServer = false;
    QString NombreBase;          // desktop file name, or the server database name
    QString RutaServidorDatos;   // folder of the desktop file; "LOCAL" = program folder
    QString RutaSecundaria;      // a second folder holding a copy of the desktop file, in capitals
    QString ServidorSql;         // server address
    bool ModoOffline = false;    // running on the emergency or offline database
    // On the offline database without an offline series of its own: the
    // till sells nothing there (its numbers would collide with another till's).
    bool VentaOfflineSinSerie = false;
    // The document counters are mirrored into the offline database
    // (Connection7); cleared for the run when a mirrored write fails.
    bool ContadoresOfflineActivos = false;
    // Password of the desktop database files (an installation setting).
    QString ClaveBasesDatos = QString::fromLatin1(kClaveBasesDatosHeredada);
    QString CadenaConexionLocal;
    // The emergency/offline fallback may be used (off for a run by the
    // VENTAS_NO_EMER.DAT marker and by certified invoicing).
    bool ConBaseOffline = true;
    bool BaseOfflineDisponible = false;     // the offline server database is in place
    bool ConHotel = false;                  // the hotel database link is on (CON_HOTEL)
    QString RutaHotel;
    QString RutaSecundariaHotel;
    QString NombreBaseHotel;
    bool PermiteCompactar = false;
    bool CopiasSeguridadLocal = false;
    // Counters copied for the offline database (FACTURASNUMERO); off in offline mode.
    bool CopiaContadoresOffline = false;
};

} // namespace tpv
