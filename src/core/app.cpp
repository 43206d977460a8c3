#include "core/app.h"

namespace tpv {

App::App(Options options)
    : m_folder(options.programFolder)
    , m_settings(options.machineSettingsFolder)
    , m_dialogs(options.dialogs ? std::move(options.dialogs) : std::make_unique<platform::DialogService>())
{
}

App::~App() = default;

} // namespace tpv
