// A library the program loads on the first call of one of its functions
// instead of at start. Each such function is defined under the library's
// own name and prototype (its header checks both) and hands the call to
// the library's own, looked up once. The look-up goes through the
// process's global scope, as a linked library's would: a preloaded library
// that replaces one of these functions still sees the calls, and a process
// that has the library loaded already takes that copy.
#pragma once

#include <mutex>

namespace tpv {

struct BibliotecaDiferida {
    const char *nombre;
    void *abierta = nullptr;
    std::once_flag cargada{};
};

// The library's function `nombre`, other than `propia` (the one defined
// in the program). An installation without the library cannot run the
// feature that needs it: the call throws the reason, as any failing step,
// and the till stays up.
void *FuncionDiferida(BibliotecaDiferida &b, const char *nombre, void *propia);

// Loads the library now, from any thread, as its first call would: a call
// meanwhile waits for it. A library that cannot be loaded is left for its
// first call to tell.
void CargaDiferida(BibliotecaDiferida &b) noexcept;

} // namespace tpv

#define TPV_DIFERIDA(biblioteca, tipo, nombre, parametros, argumentos)                                   \
    extern "C" tipo nombre parametros                                                                    \
    {                                                                                                    \
        static const auto real = reinterpret_cast<decltype(&nombre)>(                                    \
            tpv::FuncionDiferida(biblioteca, #nombre, reinterpret_cast<void *>(&nombre)));               \
        return real argumentos;                                                                          \
    }
