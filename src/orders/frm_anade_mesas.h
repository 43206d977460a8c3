#pragma once

#include "orders/plano_grafico_datos.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// "Mesas Visibles": every table of the house with its place and whether the
// plan shows it; the tables ticked are given back to the plan on
// "Aceptar" (this window never hides one). Closed any other way it saves
// nothing.
class FrmAnadeMesas : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAnadeMesas(App &app, QWidget *parent = nullptr);

    QTableWidget *Calificadores = nullptr;
    ui::TouchButton *Command1 = nullptr;  // "Aceptar"
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *cmdabajo = nullptr;
    QLabel *LblNombre = nullptr;

    // Ticks or unticks the row (from 1), as a click or Enter does.
    void MarcaMesaVisible(int fila);
    bool filaMarcada(int fila) const;

protected:
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void CargaMesasVisibles();
    void GrabaMesasVisibles();

    App &m_app;
};

} // namespace tpv
