#pragma once

#include "core/totales_documento.h"
#include "state/ofertas_cargadas.h"
#include <QDateTime>
#include <QList>
#include <QString>

namespace tpv {

class App;

// Loaders of the load sequence. Each declares the lists and flags its
// readers expect, in their state before the first load; the bodies of

struct HorarioDes {
    QTime HoraIni;
    QTime HoraFin;
    Centimos importe = 0;
    int Dia = 0;  // 1 Monday .. 7 Sunday
};

struct HorarioReutiliza {
    QTime HoraIni;
    QTime HoraFin;
    QString Caja;
};

// The time-slot schedules; element 0 of each list stays empty.
// Reached through app.state<HorariosDescuento>().
struct HorariosDescuento {
    QList<HorarioDes> ListaHorarioDes{HorarioDes{}};
    bool HayHorarioDes = false;
    QList<HorarioReutiliza> ListaHorarioReutiliza{HorarioReutiliza{}};
    bool HayHorarioReutiliza = false;
};

// The weekend tariff. Reached through app.state<TarifaFinDeSemana>().
struct TarifaFinDeSemana {
    bool EnFinDeSemana = false;
    QString DiasFinDeSemana;  // weekday letters that count as weekend
};

// The weekend tariff at start-up: EnFinDeSemana stays set only when it was
// set and today's weekday letter (LetraDiaSemana) is one of DiasFinDeSemana.
void CompruebaFinDeSemana(App &app);
// "L", "M", "X", "J", "V", "S" or "D" for Monday .. Sunday.
QString LetraDiaSemana(const QDate &dia);
// Reads HorarioDes (by weekday, then start) and HorarioReutiliza (by till,
// then start) into their lists and flags; an empty HorarioDes leaves its
// list as it was. A database failure reaches the caller.
void CargaHorariosDes(App &app);
// Deletes the vouchers past their expiry date (Caduca set, FechaCaduca
// before today) and those whose uses are spent (Numero >= MaxBono), each
// only while it still is so when deleted (another till may have topped it
// up since it was read). A database failure reaches the caller; vouchers
// already deleted stay so.
void BorraBonosCaducados(App &app);
// The offers of table ofertas. CargaOfertas reads every offer that is not
// a weight tariff (Tipo "PESO TARIF") into ListaOfertas (from 1, in the
// database's order), puts those in force now and not for customers only
// (SoloClientes) into OfertasAplicadas, and keeps the whole list in
// OfertasCopia. CargaOfertasPeso does the same for the weight tariffs, in
// ascending order of their threshold artregalo (a text whose "." or ","
// is the decimal separator), customer-only ones included, keeping the list
// in OfertasPeso. In force: the fixed dates DiasFijos (unless "NO") hold
// today (EstaEnFechasHorario), or the weekday letters Dias do
// (EstaEnDiasHorario), within HoraInicio-HoraFin. A failure (a database
// error, an unreadable threshold or time) reaches the caller and leaves the
// kept copy as it was.
void CargaOfertas(App &app);
void CargaOfertasPeso(App &app);
// Adds the reserved cash movement types that are missing: INICIACAJA,
// BOTE, COMISION and ZETA_MOV always; with the cash machine in use
// (ConCajonAuto), RETIRADA_CASSETTE for kinds "1" and "2", else MENU_CAJON,
// DESCUADRE_CAJON and ZETA_CASHLOGIC.
void CreaTiposMovCaja(App &app);

} // namespace tpv
