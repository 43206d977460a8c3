#pragma once

#include "catalogue/dialogo_constructor.h"

namespace tpv {

// The combination picker. Before it is shown the caller sets TipoCombinado
// (ResultadosConstructores), ValorDevuelto (how many combinations),
// TextoMensaje (the article's description, its heading) and ModoDialogo
// (the article's code). When shown it sizes ComponentesElegidos to that
// many entries, all empty; the chosen component codes are left there.
// "Salir" leaves DialogoCancelado true.
//
// The picker offers its frame only, without component buttons.
class FrmCombinado : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit FrmCombinado(App &app, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace tpv
