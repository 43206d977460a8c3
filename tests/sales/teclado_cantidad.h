#pragma once

#include "support/test_app.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_edit.h"

#include <QDialog>
#include <QString>

#include <functional>

namespace tpv::test {

// The next quantity keypad answers `valor`, or is cancelled when `valor`
// is null; `conTitulo`, when given, is first handed the title it shows.
inline void RespondeTeclado(TestApp &t, const QString &valor,
                            const std::function<void(const QString &)> &conTitulo = {})
{
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [valor, conTitulo](QDialog &d) {
        auto &k = static_cast<FrmCambiaCantidad &>(d);
        if (conTitulo)
            conTitulo(k.Titulo());
        if (valor.isNull()) {
            k.reject();
            return;
        }
        k.txtCantidad->setText(valor);
        k.accept();
    });
}

} // namespace tpv::test
