#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// "CAMBIO TARIFAS": switches the till between choosing the tariff by hand
// (the sales screen's tariff button shown, MultiTarifa on) and the
// automatic tariff, until the program ends. The mode buttons act at once
// and keep the window open; "Cancelar" closes it and stores the check box
// "Tarifa manual persistente" (cleared at every opening) in
// MultiTarifaPersistente. Nothing is written to any database or file.
class FrmTarifas : public QDialog
{
    Q_OBJECT

public:
    explicit FrmTarifas(App &app, QWidget *parent = nullptr);

    QLabel *Label1;
    ui::TouchButton *Command1, *Command2, *Command9;
    QCheckBox *Check1;

    // The Escape key runs "Cancelar": the check box is stored however the
    // window closes.
    void reject() override;

private:
    App &m_app;
};

} // namespace tpv
