#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QList>
#include <QString>

#include <functional>

namespace tpv::ui {

// The letter keys of the on-screen keyboards, "QWERTYUIOP", "ASDFGHJKLÑ" and
// "ZXCVBNM", laid in three rows of `rejilla` from row `primeraFila`. `crea`
// makes each key from its name (FbTeclado(0) on) and its letter. Answers the
// keys in that order.
QList<TouchButton *> TeclasLetras(QGridLayout &rejilla, int primeraFila,
                                  const std::function<TouchButton *(const QString &nombre, const QString &letra)> &crea);

} // namespace tpv::ui
