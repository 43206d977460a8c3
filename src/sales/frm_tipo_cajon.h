#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// The drawer key's dialog on a till served by an automatic cash machine:
// "Dar cambio con cajón automático" asks the machine for change (not
// offered by kind "3"), "Abrir cajón auxiliar" opens the till's ordinary
// drawer under the right "C_CAJON_M" (AbreCajonConPermiso), "Cancelar"
// closes. Each key closes the dialog.
class FRmTipoCajon : public QDialog
{
    Q_OBJECT

public:
    explicit FRmTipoCajon(App &app, QWidget *parent = nullptr);

    QFrame *FrameCentrado = nullptr;
    ui::TouchButton *Command2 = nullptr;     // "Dar cambio con cajón automático"
    ui::TouchButton *Command3 = nullptr;     // "Abrir cajón auxiliar"
    ui::TouchButton *CmdCancelar = nullptr;  // "Cancelar"

    void Command2_Click();
    void Command3_Click();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    App &m_app;
};

} // namespace tpv
