#pragma once

#include <QString>

namespace tpv {

// One operator chosen in the multi-operator picker.
struct OperadorElegido {
    QString Codigo;
    QString Nombre;
};

} // namespace tpv
