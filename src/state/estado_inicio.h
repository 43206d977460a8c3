#pragma once

#include <QString>

namespace tpv {

// Where IniciaParametrosLocales stands, for its one error handler; every
// phase of the start-up (local settings, main database, devices) keeps it
// up to date. Reached through app.state<EstadoInicio>().
struct EstadoInicio {
    // Ends the first error message ("<error>. <step text>").
    QString TextoPaso;
    // Part of the failure notice ("Fallo al iniciar parametros Locales." ...).
    QString TextoContexto;
    // From the hotel step to the end of the procedure: an unspecified
    // provider failure then means the hotel folder is lost.
    bool AbriendoHotel = false;
    // The emergency file was found holding data of its own.
    bool HayDatosEmergencia = false;
    // Text of the start form's label LBLemergencias ("OFFLINE" or empty).
    QString LBLemergencias;
    // The start form's status line (MuestraEstadoArranque).
    QString EstadoArranque;
};

} // namespace tpv
