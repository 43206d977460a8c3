#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QRadioButton;
class QTableWidget;
class QTimer;

namespace tpv {

class App;
namespace ui { class TouchButton; }

// The parked-orders screen: the parked orders (number, order number,
// customer, time, amount, take-away or eat-in) and what to do with the one
// chosen. On closing it leaves in TextoMensaje "DEVUELVEPEDIDO" ("Modifica
// PEDIDO": bring the order back onto the orders table; refused for an
// online order with "Pedido online, no puedo modificarlo") or
// "IMPRIMEPEDIDO_ONLINE" ("Imprime Pedido"), and the parking number in
// ValorDevuelto; "Cerrar Doc", after "¿Desea cerrar los pedidos
// seleccionados ?", leaves "CERRARPEDIDOS", the chosen orders joined by ","
// in ValorDevuelto and the payment method chosen in CmdFCobro in
// ModoDialogo; "Salir" leaves both empty.
class FrmAparcadosPedidos : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAparcadosPedidos(App &app, QWidget *parent = nullptr);

    // Reloads the list; a failure is logged as "FrmAparcadosPedidos".
    void CargaPedidos();
    // Chooses the row of a parking number (no row when it is not listed);
    // with `ademas` the rows chosen before stay chosen.
    void SeleccionaPedido(int aparcado, bool ademas = false);

    QTableWidget *Rejilla = nullptr;
    ui::TouchButton *CmdModifica = nullptr;  // "Modifica PEDIDO"
    ui::TouchButton *CmdImprime = nullptr;   // "Imprime Pedido"
    ui::TouchButton *CmdSalir = nullptr;     // "Salir"
    ui::TouchButton *CmdCerrar = nullptr;    // "Cerrar Doc"
    QComboBox *CmdFCobro = nullptr;          // payment method of the closing (codes as item data)
    // Shown while exactly one online order is chosen: tell its platform that
    // it is ready, or cancel it there with a reason (which removes it and
    // closes the screen). An order in state "READY" shows neither key.
    QWidget *Frame2 = nullptr;
    ui::TouchButton *BtnMarcaPreparado = nullptr;  // "Marca Pedido Listo"
    ui::TouchButton *BtnCancelaPedido = nullptr;   // "Cancelar PEDIDO"
    void MarcaPedidoListo();
    void CancelaPedidoSeleccionado();

    // "Cambia Repartidor": after "¿Desea cambiar el repartidor del pedido
    // seleccionado?", a delivery driver is picked (only drivers offered) and
    // given to every chosen order.
    ui::TouchButton *fpBtn1 = nullptr;
    QLabel *Label4 = nullptr;  // the driver last chosen
    QString RepartidorNuevo;
    void CambiaRepartidor();
    // "Cambia Hora": the delivery time of the first chosen order, asked on
    // the keypad from its current time (or the clock's); the list is
    // reloaded with nothing chosen.
    ui::TouchButton *SonicClickUltra1 = nullptr;
    void CambiaHora();
    // The clock; every half second the screen closes, handing nothing back,
    // once a new online order is announced on the sales screen
    // (VisibleAvisos) and no question of its own is open.
    QLabel *Label7 = nullptr;
    QTimer *Timer3 = nullptr;
    void Timer3_Timer();
    // An empty list closes the screen 300 ms after it opened.
    QTimer *Timer4 = nullptr;
    // The filters "Mostrar TODO", "Solo LLEVAR" and "SOLO LOCAL"; choosing
    // another one lists again.
    QRadioButton *Option1[3] = {};
    int FiltroPedidos = 0;
    void FiltraPedidos(int filtro);
    // The chosen order's online reference, customer text and online state.
    QLabel *Label5 = nullptr;
    void MuestraDatosPedido();

private:
    void elige(const QString &accion);
    void cierra();
    void muestraFrame2();
    // The one chosen row when it is an online order; -1 otherwise.
    int filaOnlineElegida() const;
    // The parking numbers of the chosen rows, top to bottom.
    QList<int> aparcadosElegidos() const;
    App &m_app;
};

} // namespace tpv
