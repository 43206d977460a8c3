#pragma once

#include <QString>

namespace tpv {

class App;

// The place or zone the table plan opens on: the registry value
// LugarServicio (default "X", all). With zones only a zone code ("_" first)
// is kept, without zones only a place code; anything else gives "X".
QString LugarInicialPlano(App &app);

} // namespace tpv
