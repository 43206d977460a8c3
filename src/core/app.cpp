#include "core/app.h"

#include <atomic>

namespace tpv {

App::App(Options options)
    : m_folder(options.programFolder)
    , m_settings(options.machineSettingsFolder)
    , m_dialogs(options.dialogs ? std::move(options.dialogs) : std::make_unique<platform::DialogService>())
{
}

App::~App()
{
    // A state's destructor may reach other states (a screen owned by one
    // unhooks itself from another), so each state leaves the map before it
    // is destroyed: lookups meanwhile see a whole map, where the states not
    // yet destroyed keep their values and a state already gone comes back
    // fresh, to be destroyed in its turn.
    m_destruyendo = true;
    m_enMano.clear();
    while (!m_states.empty()) {
        auto it = m_states.begin();
        std::shared_ptr<void> state = std::move(it->second);
        m_states.erase(it);
        state.reset();
    }
}

std::size_t App::nuevoIndiceEstado()
{
    static std::atomic<std::size_t> siguiente{0};
    return siguiente++;
}

} // namespace tpv
