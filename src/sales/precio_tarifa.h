#pragma once

#include <QString>
#include <array>

namespace tpv {

namespace db {
class Recordset;
}

class App;
struct BotonCombinado;

// The tariff in force for a service place, as the sales screen asks for it
// outside the code lookups (which price through damepreciotarifa,
// tarifas.h). The kind is the caption of the tariff label ("Normal",
// "Festivo", ...); the group is the place's tariff, or its holiday tariff
// for "Festivo"; DameTarifaHoraria gives the tariff of the group's time
// slot now.

// The tariff number (1 to 10) as text, following the tariff chosen on the
// tariff button (NumeroTarifaActual). Kinds other than "Festivo" use the
// place's tariff. The weekend and night tariffs are not used. Each failing
// step writes "damepreciotarifa" and the error to the day log and the next
// step runs: an unreadable place tariff or a group outside 1 to 10 gives
// the empty text; an unreadable holiday tariff falls back to the place's.
QString DameLaTarifaToca(App &app, const QString &ALblTarifa, const QString &ATarifa,
                         const QString &ATarifaFinsemana, const QString &ATarifaNocturna,
                         const QString &ATarifaFestivo);

// The ten prices of the current row of an article recordset (Pvp1 to
// Pvp10) as the price routines take them: "2,5", "0". A null price is "0",
// so an article without a price for the tariff in force is priced by hand.
std::array<QString, 10> TextosPvp(const db::Recordset &rs);

// The price text of a combination picker's button: its price at the
// tariff in force on the sales screen, read when the button is drawn.
// Every opener of the picker prices its buttons with it.
QString PrecioTarifaCombinado(App &app, const BotonCombinado &b);

} // namespace tpv
