#pragma once

#include "platform/clock.h"
#include "platform/dialog_service.h"
#include "platform/machine_settings.h"
#include "platform/program_folder.h"

#include <QString>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace tpv {

// The application object: the platform services and the program-wide state
// of every subsystem. One per run in the program, a fresh one per test.
//
// Each subsystem keeps its shared values in a plain struct of its own and
// reaches it with app.state<T>(); the struct is default-constructed on first
// use, so its member initialisers are the values before start-up.
class App
{
public:
    struct Options {
        QString programFolder;            // required
        QString machineSettingsFolder;    // empty: the user's configuration folder
        std::unique_ptr<platform::DialogService> dialogs;  // null: the real one
    };

    explicit App(Options options);
    ~App();

    App(const App &) = delete;
    App &operator=(const App &) = delete;

    platform::Clock &clock() { return m_clock; }
    platform::ProgramFolder &folder() { return m_folder; }
    platform::MachineSettings &machineSettings() { return m_settings; }
    platform::DialogService &dialogs() { return *m_dialogs; }

    template<class T>
    T &state()
    {
        auto it = m_states.find(std::type_index(typeid(T)));
        if (it == m_states.end())
            it = m_states.emplace(std::type_index(typeid(T)), std::make_shared<T>()).first;
        return *std::static_pointer_cast<T>(it->second);
    }

private:
    platform::Clock m_clock;
    platform::ProgramFolder m_folder;
    platform::MachineSettings m_settings;
    std::unique_ptr<platform::DialogService> m_dialogs;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_states;
};

} // namespace tpv
