#pragma once

#include "printing/impresoras_sistema.h"

#include <QString>
#include <functional>

namespace tpv {

class App;

// Writes a text with its top-left corner at (x, y) twips from the page's
// top-left corner.
using EscribeEnTwips = std::function<void(double x, double y, const QString &texto)>;

// A drawn receipt on the page printer of that name (made the current
// printer when installed; otherwise the printer `siFalta` names): bold
// Arial 12; `dibuja` writes the texts, `alto` being the height of one line
// in twips. Throws std::runtime_error when the page cannot be started or
// finished.
void DibujaPaginaRecibo(App &app, const QString &nombre, const std::function<void(const EscribeEnTwips &en, double alto)> &dibuja,
                        ImpresorasSistema::SiFalta siFalta = ImpresorasSistema::SiFalta::Actual);

} // namespace tpv
