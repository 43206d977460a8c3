#pragma once

#include <QList>
#include <QString>

namespace tpv {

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

} // namespace tpv
