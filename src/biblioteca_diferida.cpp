#include "biblioteca_diferida.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace tpv {

namespace {

void carga(BibliotecaDiferida &b)
{
    std::call_once(b.cargada, [&b] {
        b.abierta = dlopen(b.nombre, RTLD_NOW | RTLD_GLOBAL);
        if (!b.abierta)
            throw std::runtime_error(std::string("No se puede cargar la biblioteca ") + b.nombre + ": " + dlerror());
    });
}

} // namespace

void CargaDiferida(BibliotecaDiferida &b) noexcept
{
    try {
        carga(b);
    } catch (const std::exception &) {
    }
}

void *FuncionDiferida(BibliotecaDiferida &b, const char *nombre, void *propia)
{
    carga(b);
    void *f = dlsym(RTLD_DEFAULT, nombre);
    if (!f || f == propia)
        f = dlsym(b.abierta, nombre);
    if (!f)
        throw std::runtime_error(std::string("La biblioteca ") + b.nombre + " no tiene " + nombre);
    return f;
}

} // namespace tpv
