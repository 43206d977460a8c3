#pragma once

#include "core/mensajes.h"
#include "support/test_app.h"

#include <QDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace tpv::test {

// The next message accepted, its text added to `textos`.
inline void AnotaMensaje(TestApp &t, QStringList &textos)
{
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [app = &t.app(), &textos](QDialog &d) {
        textos << app->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
}

// The next message box accepted, its text kept in `texto`.
inline void AnotaCaja(TestApp &t, QString &texto)
{
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&texto](QDialog &d) {
        texto = static_cast<QMessageBox &>(d).text();
        d.accept();
    });
}

} // namespace tpv::test
