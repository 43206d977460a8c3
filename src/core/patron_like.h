#pragma once

#include <QString>

namespace tpv {

// A typed text made a LIKE pattern that matches it literally: its '%', '_'
// and '!' are escaped with '!', so the statement says ESCAPE '!'. The
// wildcards wanted around it are the caller's ("%" + ... + "%").
QString LiteralLike(const QString &texto);

} // namespace tpv
