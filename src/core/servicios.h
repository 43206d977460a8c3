#pragma once

#include "core/app.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tpv {

// The services a lower folder asks of a higher one: each is a small
// abstract class declared beside its callers, implemented by the folder
// above and registered once while the program starts (RegistraServicio).
// A service asked for before it was registered is a fault of the program's
// wiring, not a key that is missing: it throws ServicioSinRegistrar.
struct RegistroServicios {
    std::unordered_map<std::type_index, std::shared_ptr<void>> Servicios;
    // The services declared in the subsystem folders, which core cannot
    // name: the program's wiring lists them (EsperaServicio) before it
    // registers them, so that one it leaves out is reported as any other.
    std::vector<std::pair<const char *, bool (*)(App &)>> Esperados;
};

class ServicioSinRegistrar : public std::logic_error
{
public:
    explicit ServicioSinRegistrar(const char *tipo)
        : std::logic_error(std::string("Servicio sin registrar: ") + tipo)
    {
    }
};

// Registers `servicio` as the implementation of S, in place of any earlier one.
template<class S>
void RegistraServicio(App &app, std::shared_ptr<S> servicio)
{
    app.state<RegistroServicios>().Servicios[std::type_index(typeid(S))] = std::move(servicio);
}

template<class S>
bool ServicioRegistrado(App &app)
{
    const auto &s = app.state<RegistroServicios>().Servicios;
    const auto it = s.find(std::type_index(typeid(S)));
    return it != s.end() && it->second;
}

template<class S>
S &Servicio(App &app)
{
    const auto &s = app.state<RegistroServicios>().Servicios;
    const auto it = s.find(std::type_index(typeid(S)));
    if (it == s.end() || !it->second)
        throw ServicioSinRegistrar(typeid(S).name());
    return *static_cast<S *>(it->second.get());
}

// Adds S, declared in a subsystem folder, to the services the start-up
// requires.
template<class S>
void EsperaServicio(App &app, const char *nombre)
{
    app.state<RegistroServicios>().Esperados.emplace_back(nombre, &ServicioRegistrado<S>);
}

// The services of the program that are not registered yet, by name: the
// start-up stops on any, and the tests run the wiring to see none is left.
QStringList ServiciosSinRegistrar(App &app);

} // namespace tpv
