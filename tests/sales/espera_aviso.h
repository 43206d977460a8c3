#pragma once

#include "core/mensajes.h"
#include "platform/dialog_service.h"
#include "support/test_app.h"

#include <QDialog>
#include <QString>

#include <gtest/gtest.h>

namespace tpv::test {

// The next message says `texto`; its first key ("Aceptar" or "Sí") is
// pressed.
inline void EsperaAviso(TestApp &t, const QString &texto)
{
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [app = &t.app(), texto](QDialog &d) {
        EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, texto);
        platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
    });
}

// The next timed notice says `texto`; it is closed.
inline void EsperaAvisoTemporal(TestApp &t, const QString &texto)
{
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [app = &t.app(), texto](QDialog &d) {
        EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, texto);
        d.accept();
    });
}

} // namespace tpv::test
