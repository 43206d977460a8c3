#pragma once

#include <QString>

namespace tpv {

// Operations this till forbids or guards with a password.
// Filled once at start-up from this till's local settings file (LeeParametrosLocales)
// and the connection it opens; an initialiser is the value a setting keeps when
// its key is absent.
// Reached through app.state<AjustesRestricciones>().
struct AjustesRestricciones {
    bool NoModifCant = false;
    bool NoBorraLinea = false;
    bool NoModificaPvp = false;
    bool NoInvita = false;
    bool NoNegativosCant = false;
    bool PermiteBorrado = false;
    bool ClaveAbrirMesa = false;
    bool ClaveNuevoPrecio = false;
    bool ClaveAnulaciones = false;
    bool ClaveCajon = false;
    bool ClaveDescuento = false;
    bool ClaveModificaCant = false;
    bool ClaveBorraLinea = false;
};

} // namespace tpv
