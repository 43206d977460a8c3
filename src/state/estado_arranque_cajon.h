#pragma once

#include <QString>

namespace tpv {

// What the start-up decided about the automatic cash machine.
// Reached through app.state<ArranqueCajon>().
struct ArranqueCajon {
    // The start form's cash-machine restart button fpBtn1.
    bool fpBtn1Visible = false;
    QString fpBtn1Caption;
};

} // namespace tpv
