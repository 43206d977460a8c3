#pragma once

#include "core/mensajes.h"
#include "support/test_app.h"

#include <QDialog>
#include <QString>

#include <functional>

namespace tpv::test {

// Runs `durante` while a notice ("Aviso") stands over the sales screen,
// then closes the notice and checks that it was shown.
inline void ConAvisoEncima(TestApp &t, const std::function<void()> &durante)
{
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [durante](QDialog &d) {
        durante();
        d.accept();
    });
    auto &d = t->state<EstadoDialogos>();
    d.TipoMensaje = 1;
    d.TextoMensaje = QStringLiteral("Aviso");
    MuestraMensaje(t.app());
    t.dialogs().verifyAllShown();
}

} // namespace tpv::test
