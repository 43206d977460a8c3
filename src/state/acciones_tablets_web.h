#pragma once

class QWidget;

namespace tpv {

class App;

// The options menu's "Tablets web, Carta web": opens the web menu and
// tablets control screen. A service (core/servicios.h) the sales layer
// registers at start-up.
class AccionesTabletsWeb
{
public:
    virtual ~AccionesTabletsWeb() = default;
    virtual void AbreTabletsWeb(App &, QWidget *parent) = 0;
};

} // namespace tpv
