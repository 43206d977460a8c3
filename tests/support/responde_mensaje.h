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

// The notice of a card failure slip that could not be drawn (a till whose
// receipt printer is a port or unset has no page printer for it), accepted.
inline void AceptaFalloImpresion(TestApp &t)
{
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [app = &t.app()](QDialog &d) {
        const QString &texto = app->state<EstadoDialogos>().TextoMensaje;
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Fallo al Imprimir ,\r"))) << texto.toStdString();
        d.accept();
    });
}

} // namespace tpv::test
