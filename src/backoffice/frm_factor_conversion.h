#pragma once

#include <QDialog>

class QTableWidget;

namespace tpv {

class App;
namespace ui { class TouchButton; }

// The unit conversion factors as a picker: a touch on a row chooses it
// (CodigoBuscado its code, DescripcionBuscada its description, DatoBuscado
// its units, DialogoCancelado false); "Salir" leaves DialogoCancelado true
// and the results as they were. A list that cannot be read says so.
class FrmFactorConversion : public QDialog
{
    Q_OBJECT

public:
    explicit FrmFactorConversion(App &app, QWidget *parent = nullptr);

    QTableWidget *Imprimir = nullptr;  // columns: code (hidden), description, units
    ui::TouchButton *FpSalir = nullptr;

    // Chooses row r (from 1: row 0 holds the headers).
    void Elige(int r);

private:
    App &m_app;
};

} // namespace tpv
