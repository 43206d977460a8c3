#pragma once

#include "catalogue/dialogo_constructor.h"

class QLineEdit;

namespace tpv {

// Quick creation of an article. With AnadeArticuloNuevo set it opens with
// the code field holding CodigoArticuloNuevo, locked, and the family
// FamiliaActual chosen.
//
// The form shows the code and family it was given; it has no article
// card fields and saves nothing.
class FrmNuevoArticulo : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit FrmNuevoArticulo(App &app, QWidget *parent = nullptr);

    bool AnadeArticuloNuevo = false;
    QString CodigoArticuloNuevo;
    QString FamiliaActual;

    QLineEdit *TxtCodigo;
    QLineEdit *TxtFamilia;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace tpv
