#pragma once

#include <QString>

#include <functional>

namespace tpv {

class App;
class SuperficiePagina;

// One drawn closing document on a system printer: `preferida` when it is
// installed (it becomes the current printer), else the current one (the
// system's default printer while none has been made current); the
// PDF printer names its file `nombrePdf`. `dibuja` draws the pages. False,
// with `error` set, when the printer cannot begin or finish the document.
bool ImprimePaginaCierre(App &app, const QString &preferida, const QString &nombrePdf,
                         const std::function<void(SuperficiePagina &)> &dibuja, QString &error);

} // namespace tpv
