#pragma once

#include "rights/frm_clave.h"
#include "support/test_app.h"
#include "ui/touch_edit.h"

#include <QDialog>
#include <QString>

namespace tpv::test {

// The next key prompt (FrmClave) answered with `clave`, typed and accepted.
inline void TecleaClave(TestApp &t, const QString &clave)
{
    t.dialogs().expect(QStringLiteral("FrmClave"), [clave](QDialog &d) {
        static_cast<FrmClave &>(d).txtCantidad->setText(clave);
        d.accept();
    });
}

} // namespace tpv::test
