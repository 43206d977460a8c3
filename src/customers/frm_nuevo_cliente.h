#pragma once

#include "catalogue/dialogo_constructor.h"

class QLineEdit;

namespace tpv {

// The customer form. Only its on-screen keyboard prompt is here
// (ModoNuevoCliente 10): TextoMensaje is the question; accepting hands the
// typed text back in ValorDevuelto (DialogoCancelado false), cancelling
// sets DialogoCancelado and leaves ValorDevuelto alone.
class FrmNuevoCliente : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit FrmNuevoCliente(App &app, QWidget *parent = nullptr);

    // The most characters the answer may have (what the caller stores it
    // in holds); 0: no limit.
    int LargoMaximo = 0;

    QLineEdit *txtTexto;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace tpv
