#pragma once

#include <QString>

namespace tpv {

// An operator's name and picture, as the documents and screens show them.
struct NombreFotoOperador {
    QString Nombre;
    QString Foto;
};

} // namespace tpv
