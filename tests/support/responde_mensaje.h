#pragma once

#include "core/mensajes.h"
#include "support/test_app.h"

#include <QDialog>
#include <QString>

#include <gtest/gtest.h>

namespace tpv::test {

// The next message or question on screen `pantalla`: its text checked,
// then answered yes (accepted) or no (rejected).
inline void RespondeMensaje(TestApp &t, const QString &pantalla, const QString &texto, bool si = true)
{
    t.dialogs().expect(pantalla, [app = &t.app(), texto, si](QDialog &d) {
        EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, texto);
        if (si)
            d.accept();
        else
            d.reject();
    });
}

} // namespace tpv::test
