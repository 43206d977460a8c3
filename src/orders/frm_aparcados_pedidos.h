#pragma once

#include "orders/lista_pedidos.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <functional>

namespace tpv {

// The order list: one grid row per parked order line (the 23 columns of
// ColPedidos), the lines of an order together and banded in colour, with
// its total, number, time, customer, delivery company, reference, payment
// and delivery type merged over its lines. A touch on a line marks (or
// unmarks) its whole order; online and till orders are never marked
// together. What it answers on closing, in Resultado():
//  - "Cerrar Doc" after "¿Desea cerrar los pedidos seleccionados ?": the
//    marked orders joined by "," and the payment method (cash through the
//    cash machine first, when it is on; nothing when that was not paid);
//  - "Modifica PEDIDO": the order to bring back to the orders table;
//  - "Imprime Pedido": the order to print;
//  - any other way (Salir, an empty list, a new online notice, a key):
//    nothing.
struct ResultadoPedidos {
    enum class Accion { Ninguna, Cerrar, Modificar, Imprimir };
    Accion Eleccion = Accion::Ninguna;
    QString Pedidos;    // Cerrar: the orders joined by ","; else the one order
    QString FormaPago;  // Cerrar: the payment method's code
};

class FrmAparcadosPedidos : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAparcadosPedidos(App &app, QWidget *parent = nullptr);

    // The answer, read after the list closed.
    const ResultadoPedidos &Resultado() const { return m_resultado; }

    QTableWidget *Aparcados = nullptr;  // the grid
    QLabel *Label5 = nullptr;           // the customer panel
    QLabel *Label7 = nullptr;           // the clock
    QLabel *LblTotal = nullptr;         // total of the marked orders
    QLabel *Label6 = nullptr;           // "* No incluidos documentos pagados o albaranes"
    QLabel *Label3 = nullptr;           // driver whose orders were marked
    QLabel *Label4 = nullptr;           // driver chosen for a change
    QRadioButton *Option1[3] = {};      // "Mostrar TODO", "Solo LLEVAR", "SOLO LOCAL"
    QComboBox *CmdFCobro = nullptr;     // payment method of the closing (codes as item data)
    ui::TouchButton *Command1 = nullptr;   // "Salir" / "Cerrar Doc"
    ui::TouchButton *Command2 = nullptr;   // "Modifica PEDIDO"
    ui::TouchButton *Command3 = nullptr;   // "Imprime Pedido"
    ui::TouchButton *command4 = nullptr;   // "Vista todos pedidos"
    ui::TouchButton *CmdOperador = nullptr;  // marks a driver's orders
    ui::TouchButton *fpBtn1 = nullptr;     // driver change
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Cambia Hora"
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *cmdabajo = nullptr;
    QWidget *Frame2 = nullptr;             // the online order's two keys
    ui::TouchButton *BtnMarcaPreparado = nullptr;  // "Marca Pedido Listo"
    ui::TouchButton *BtnCancelaPedido = nullptr;   // "Cancelar PEDIDO"
    QTimer *Timer3 = nullptr;  // clock; closes on a new online notice
    QTimer *Timer4 = nullptr;  // closes an empty list

    bool AlgoMarcado = false;
    int ModoSeleccion = 0;  // 0 nothing, 1 online orders, 2 till orders
    int FiltroPedidos = 0;
    QString FormaPagoCierre;
    QString OperadorConsumo;
    QString RepartidorNuevo;

    // The text of a cell ("" outside the grid).
    QString celda(int fila, int columna) const;
    // The rows as built, in grid order.
    const QList<FilaListaPedidos> &filas() const { return m_filas; }

    void FiltraPedidos(int filtro);
    void MuestraDatosPedido();
    void MarcaPedidoSeleccionado();
    // Marks only the order of that parking number (as a touch on its first
    // line would), or with `ademas` besides those marked.
    void SeleccionaPedido(int aparcado, bool ademas = false);
    void EligeOperadorConsumo();
    void MarcaPedidosOperador(const QString &operador);
    QString DameListaPedidosMarcados() const;
    void CambiaOperadorEnRejilla(int aparcado, const QString &operador);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void command4_Click();
    void CambiaRepartidor();
    void CambiaHora();
    void MarcaPedidoListo();
    void CancelaPedidoSeleccionado();
    void Timer3_Timer();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void conecta();
    void carga(FiltroListaPedidos filtro);
    void CargaListaPedidos();
    void FormateaRejillaPedidos();
    void CargaFormasPagoCierre();
    void cambioFila(int fila, int columna);
    void marca(int fila, bool marcada);
    void botonCierre();
    int primeraMarcada() const;
    void devuelvePedidoMarcado(const QString &sinMarca, const QString &accion, ResultadoPedidos::Accion orden);
    QString eligeOperador(ui::TouchButton *boton);
    void cierraSinNada();
    App &m_app;
    QList<FilaListaPedidos> m_filas;
    bool m_ocupado = false;  // an action of its own is under way
    bool m_cambiandoCelda = false;
    Centimos m_totalMarcado = 0;
    ResultadoPedidos m_resultado;
};

} // namespace tpv
