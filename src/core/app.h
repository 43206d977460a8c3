#pragma once

#include "platform/clock.h"
#include "platform/dialog_service.h"
#include "platform/machine_settings.h"
#include "platform/program_folder.h"

#include <QString>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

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
        // Each struct's place in m_enMano, once it has been looked up; the
        // map is the one that holds the structs.
        const std::size_t i = indiceEstado<T>();
        if (i < m_enMano.size() && m_enMano[i])
            return *static_cast<T *>(m_enMano[i]);
        auto it = m_states.find(std::type_index(typeid(T)));
        if (it == m_states.end())
            it = m_states.emplace(std::type_index(typeid(T)), std::make_shared<T>()).first;
        T *estado = static_cast<T *>(it->second.get());
        if (!m_destruyendo) {
            if (i >= m_enMano.size())
                m_enMano.resize(i + 1, nullptr);
            m_enMano[i] = estado;
        }
        return *estado;
    }

private:
    static std::size_t nuevoIndiceEstado();
    template<class T>
    static std::size_t indiceEstado()
    {
        static const std::size_t i = nuevoIndiceEstado();
        return i;
    }

    platform::Clock m_clock;
    platform::ProgramFolder m_folder;
    platform::MachineSettings m_settings;
    std::unique_ptr<platform::DialogService> m_dialogs;
    std::unordered_map<std::type_index, std::shared_ptr<void>> m_states;
    // The structs already looked up, by a number of their type's own: no
    // hashing of the type on every call. Left unused while the App goes.
    std::vector<void *> m_enMano;
    bool m_destruyendo = false;
};

} // namespace tpv
