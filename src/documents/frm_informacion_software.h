#pragma once

#include <QDialog>
#include <QString>

#include "documents/informacion_software.h"

class QLabel;

namespace tpv {

class App;
namespace ui {
class TouchButton;
}

// The software information screen: one line per item and "Salir".
class FrmInformacionSoftware : public QDialog
{
    Q_OBJECT

public:
    explicit FrmInformacionSoftware(App &app, QWidget *parent = nullptr);

    QLabel *LblDatos;
    ui::TouchButton *Command1;  // "Salir"
};

} // namespace tpv
