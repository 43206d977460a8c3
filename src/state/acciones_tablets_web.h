#pragma once

#include <functional>

class QWidget;

namespace tpv {

class App;

// The options menu's "Tablets web, Carta web": the sales screen sets it to
// open the web menu and tablets control screen. Reached through
// app.state<AccionesTabletsWeb>().
struct AccionesTabletsWeb {
    std::function<void(App &, QWidget *parent)> AbreTabletsWeb;
};

} // namespace tpv
