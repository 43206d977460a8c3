#pragma once

#include <QString>

namespace tpv {

class App;

// Code-to-description look-ups on Connection1. Codes are bound parameters.

// The article's short button text (DescripcionTactil, named command
// DevuelveArticulo); " " (one blank) when the article is not found or its
// text is null. Database errors reach the caller as db::DbError.
QString DameDescripcionTactilArticulo(App &app, const QString &codigo);

} // namespace tpv
