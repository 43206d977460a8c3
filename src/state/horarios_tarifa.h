#pragma once

#include <QTime>
#include <vector>

namespace tpv {

// One time slot of a tariff schedule (a row of TablaHorarios).
struct TramoHorario {
    QTime HoraIni;      // start of the slot
    QTime HoraFin;      // end of the slot; 00:00 stands for the end of the day
    short Tarifa = 0;   // tariff in force (1 to 10); 0 for a slot no row filled
    short Dia = 0;
    short Codigo = 0;
};

// The tariff schedules held in memory: schedule 1..10 x weekday 1..7
// (Monday 1) x slot 1..48, loaded at start-up from TablaHorarios.
// Reached through app.state<EstadoHorariosTarifa>().
struct EstadoHorariosTarifa {
    static constexpr int kGrupos = 10;
    static constexpr int kDias = 7;
    static constexpr int kTramos = 48;

    std::vector<TramoHorario> HorariosTarifa;  // empty until loaded

    // The slot (1-based indices, as the schedules number them).
    TramoHorario &tramo(int grupo, int dia, int tramo)
    {
        return HorariosTarifa.at(size_t(((grupo - 1) * kDias + (dia - 1)) * kTramos + (tramo - 1)));
    }
    // Makes the table anew: every slot 00:00 to 00:00 with tariff 0.
    void reinicia() { HorariosTarifa.assign(size_t(kGrupos * kDias * kTramos), TramoHorario{}); }
};

} // namespace tpv
