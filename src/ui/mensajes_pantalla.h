#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QMessageBox>
#include <QString>

namespace tpv {

// Puts the real message screens (FrmMensaje, FrmMensajeTiempo) behind the
// core message API of this application object.
void InstalaPantallasMensaje(App &app);

// The system's own message box with an "OK" button, for what is told before
// the message screens can be shown or after they can no longer be trusted;
// shown through app.dialogs(), so scripted dialogs answer it in tests. A
// name, when given, is the box's object name.
void CajaSistema(App &app, QMessageBox::Icon icono, const QString &titulo, const QString &texto,
                 QWidget *padre = nullptr, const QString &nombre = QString());

// The system's own Yes/No question box with its title; true for "Yes".
// `porDefecto` is the button Enter answers (the box's own choice when none).
bool PreguntaSistema(App &app, const QString &titulo, const QString &texto, QWidget *padre = nullptr,
                     QMessageBox::StandardButton porDefecto = QMessageBox::NoButton);

} // namespace tpv
