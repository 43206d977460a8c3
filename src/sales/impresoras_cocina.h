#pragma once

#include <QList>
#include <QString>

namespace tpv {

class App;

// One entry of the kitchen printer list (a row of the local table
// ImpresorasCocina).
struct ImpresoraRemota {
    QString Codigo;     // preparation-place code
    QString impresora;  // port name, printer (queue) name, or "PANTALLA" for the kitchen screen
    QString OrdenadorRemoto = QStringLiteral("-");  // remote computer of a shared printer; "-" none
    QString PuertoVirtual = QStringLiteral("-");    // local port mapped to it; "-" none
    int espaciocab = 0;  // blank lines (or centimetres, drawn) before the ticket
    int espaciopie = 0;  // blank lines after it
    int Grupo = 1;       // the printer profile the entry belongs to
};

// What the kitchen dispatch keeps for the sales screen.
// Reached through app.state<EstadoDespachoCocina>().
struct EstadoDespachoCocina {
    // The kitchen printers, from index 0.
    QList<ImpresoraRemota> ListaImpresorasRemotas;
};

// Reloads ListaImpresorasRemotas from ImpresorasCocina of the local settings
// file (Connection2): the rows of the profile CocinaPerfil (every row when
// no profile is set), in row order; a null printer takes the place code.
// Database errors reach the caller.
void CargaImpresorasRemotas(App &app);

// The description of a course code from the course types held in memory
// (CursoActual::TiposPlatos, loaded by cargagrupoplatos); "" when there is
// no such code.
QString DameDescripcionTipoPlato(App &app, const QString &codigo);

// The printer of the kitchen printer entry whose code, in upper case, equals
// the given place code in upper case (every entry is examined; the last such
// entry wins); "" when none.
QString DameImpresoraLugar(App &app, const QString &lugar);

} // namespace tpv
