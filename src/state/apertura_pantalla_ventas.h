#pragma once

class QWidget;

namespace tpv {

class App;

// Makes the sales screen, for the login to open when it lets somebody in.
// The sales screen registers its maker when the program loads, so the
// login reaches the screen without depending on it.
using CreaPantallaVentas = QWidget *(*)(App &);

// The maker registered; null until the sales screen is linked in.
inline CreaPantallaVentas &CreadorPantallaVentas()
{
    static CreaPantallaVentas creador = nullptr;
    return creador;
}

} // namespace tpv
