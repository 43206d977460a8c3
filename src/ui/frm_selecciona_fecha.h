#pragma once

#include <QDialog>

class QSpinBox;

namespace tpv {

class App;
namespace ui { class TouchButton; }

// Picks a date by day, month and year, starting at the till's today.
// Aceptar leaves the date as "dd/mm/yyyy" in ValorDevuelto and closes only
// when it is a real date (else the notice "FECHA INCORRECTA"); Cancelar sets
// DialogoCancelado. Shown modally through the dialog service.
class FrmSeleccionaFecha : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSeleccionaFecha(App &app, QWidget *parent = nullptr);

    QSpinBox *Dia = nullptr;
    QSpinBox *Mes = nullptr;
    QSpinBox *Anio = nullptr;
    ui::TouchButton *Aceptar = nullptr;
    ui::TouchButton *Cancelar = nullptr;

private:
    App &m_app;
};

} // namespace tpv
