#pragma once

#include <QString>

namespace tpv {

// Shared settings of the currency and of the tax-number labels it implies.
// Read from table Parametros at start-up (LeerparametrosGlobales); an
// initialiser is the value a setting has before the table is read.
// Reached through app.state<ParametrosMoneda>().
struct ParametrosMoneda {
    QString TipoMoneda = QStringLiteral("EURO");
    // Amounts typed and shown with a decimal comma; off in the "SOL" currency mode.
    bool ComaDecimal = true;
    QString SimboloMoneda = QStringLiteral("€");
    QString TextoNif = QStringLiteral("NIF");
    QString TextoCif = QStringLiteral("CIF");
    QString TextoNifCif = QStringLiteral("NIF / CIF");
};

} // namespace tpv
