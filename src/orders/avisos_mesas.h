#pragma once

#include <QList>
#include <QString>
#include <QTime>

namespace tpv {

class App;

// A timed table past its end time, as the alerts window lists it.
struct AvisoMesa {
    QString nMesa;
    QString Descripcion;  // DameDescripcionMesa
    QString Inicio;       // "HH:MM"
    QString Fin;          // "HH:MM"
    QString Extra;        // time past the end, "HH:MM"
    // The opening as read (Hora and HoraFin as stored): the warned mark is
    // written only while the table still holds this opening.
    QString HoraLeida, HoraFinLeida;
};

// Has a table opened at `inicio` with end `fin` gone past it at `ahora`
// (times of day to the minute)? An end after the start: from the end on.
// A period across midnight is running from just after the start to 23:59
// and from just after 00:00 to before the end; at 00:00 itself and at the
// start minute it counts as past.
bool MesaPasadaDeHora(const QTime &inicio, const QTime &fin, const QTime &ahora);

// The open tables not yet warned (Avisado false; null not listed), in order
// of end time, that have gone past their end at the clock's time; a table
// without an end time ("SinHora" or null) is never listed. Throws
// db::DbError; a row whose times cannot be read is logged and skipped.
QList<AvisoMesa> CargaAvisosMesas(App &app);

// Stores the warned mark of a listed table, only while the table is still
// open, unwarned and in the opening `aviso` read: false when another till
// warned, closed or reopened it meanwhile (nothing written). Throws
// db::DbError.
bool MarcaMesaAvisada(App &app, const AvisoMesa &aviso, bool avisado);

} // namespace tpv
