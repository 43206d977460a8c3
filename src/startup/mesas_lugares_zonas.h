#pragma once

#include <QList>
#include <QString>

namespace tpv {

class App;

// One table of the cache, at the index of its number. A number with no
// table reads Descripcion "Mesa Borrada", Lugar "XXX" and an empty NMesa
// and Nombre.
struct DatosMesa {
    QString NMesa;
    QString Descripcion;
    bool IvaIncluido = false;    // the place's prices include VAT
    QString Nombre;              // name of the table's place
    QString Lugar;               // code of the table's place
    QString NumeroEnLugar;       // digits of the description; "-1" when none
};

// A button along the table plan: entry 0 is "X" (all); then zones
// ("_" + zone code) or places shown on the plan.
struct LugarPlano {
    QString Codigo;
    QString Descripcion;
    QString Foto;        // "SINFOTO" when none; empty for entry 0
    QString Color;       // decimal colour number; "33023" when none
    QString Auxiliar;    // left empty here; the table plan uses it
};

// Tables, places and zones loaded at start-up.
// Reached through app.state<CatalogoMesas>().
struct CatalogoMesas {
    QList<DatosMesa> ListaMesas;            // 0 .. highest table number
    QList<LugarPlano> ListaLugaresPlano;    // from index 0
    bool HayZonas = false;                  // the plan groups tables by zone
    int NumeroMesas = 0;                    // CuentaMesas, kept in shop mode
};

// Rebuilds ListaMesas from DefMesas joined with LugaresServicios and sets
// the time "0:00" on tables whose time is empty. Throws (db::DbError) on a
// database failure or on a table number that is not a whole number from 0
// to 32767; the list is then left as it was.
void CargaMesas(App &app);

// Rebuilds ListaLugaresPlano and HayZonas: the zones when any exist,
// otherwise the places shown on the plan (never the orders place "000").
// Adds the columns VerReservas and VerPlaning to LugaresServicios when
// missing. Throws (db::DbError) on failure; the list is then left as it was.
void CargaLugaresPlano(App &app);

// Tables outside the orders place "000"; 1 when they cannot be counted.
int CuentaMesas(App &app);

} // namespace tpv
