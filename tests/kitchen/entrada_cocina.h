#pragma once

#include "support/golden.h"

namespace tpv::test {

// A kitchen or office slip of one line (a modification or an annulment) as
// a golden case's input gives it: the preparation place, the course, the
// quantity as the screen wrote it and the product.
struct SlipCocina {
    QString Lugar;
    QString Grupo;
    QString Cantidad;
    QString Producto;
};

inline SlipCocina LeeSlipCocina(const EntradaGolden &e)
{
    return {e.texto("Lugar"), e.texto("Grupo"), e.texto("Cantidad"), e.texto("Producto")};
}

} // namespace tpv::test
