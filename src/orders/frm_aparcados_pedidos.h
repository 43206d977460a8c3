#pragma once

#include <QDialog>

class QTableWidget;

namespace tpv {

class App;
namespace ui { class TouchButton; }

// The parked-orders screen: the parked orders (number, order number,
// customer, time, amount, take-away or eat-in) and what to do with the one
// chosen. On closing it leaves in TextoMensaje "DEVUELVEPEDIDO" ("Modifica
// PEDIDO": bring the order back onto the orders table; refused for an
// online order with "Pedido online, no puedo modificarlo") or
// "IMPRIMEPEDIDO_ONLINE" ("Imprime Pedido"), and the parking number in
// ValorDevuelto; "Salir" leaves both empty.
class FrmAparcadosPedidos : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAparcadosPedidos(App &app, QWidget *parent = nullptr);

    // Reloads the list; a failure is logged as "FrmAparcadosPedidos".
    void CargaPedidos();
    // Chooses the row of a parking number (no row when it is not listed).
    void SeleccionaPedido(int aparcado);

    QTableWidget *Rejilla = nullptr;
    ui::TouchButton *CmdModifica = nullptr;  // "Modifica PEDIDO"
    ui::TouchButton *CmdImprime = nullptr;   // "Imprime Pedido"
    ui::TouchButton *CmdSalir = nullptr;     // "Salir"

private:
    void elige(const QString &accion);
    App &m_app;
};

} // namespace tpv
