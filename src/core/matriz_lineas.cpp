/*
 * Maps index pairs to single hash keys, so that just the entries written take up memory.
 */
#include "core/matriz_lineas.h"

#include "core/error_programa.h"
#include "core/error_subindice.h"

namespace tpv {

namespace {

} // namespace

int MatrizLineas::clave(int i, int j)
{
    if (i < 1 || i > kLimite || j < 1 || j > kLimite)
        throw SubindiceFueraDeIntervalo();
    // Since j stays below the factor 201, no two pairs share a key: (1, 200) gives 401, (2, 1)
    // gives 403.
    return i * (kLimite + 1) + j;
}

// Reading a missing entry yields a default record and does not insert it, unlike operator().
LineaTicket MatrizLineas::entrada(int i, int j) const { return m_entradas.value(clave(i, j)); }

LineaTicket &MatrizLineas::operator()(int i, int j) { return m_entradas[clave(i, j)]; }

} // namespace tpv
