#pragma once

#include "orders/pedidos_online.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>
#include <QString>

namespace tpv {

// The online orders inbox: one row per order of QuePedidosHayPendientes
// (customer, delivery company, delivery type, payment method, amount, paid,
// time) under a heading row, with an accept and a cancel key in the last
// two cells whose captions follow the order's state. A key whose decision
// the connector confirmed adds the order to one of the result lists and
// closes the inbox with a decision in Resultado(); "Salir" closes it with
// none (the orders shown in preparation or ready are marked handled), as
// does any other close. A list with no order closes the inbox by itself.
struct ResultadoAvisosOnline {
    bool Decidido = false;   // closed by a key's decision
    QString Admitidos;       // "#" and each order accepted
    QString AdmitidosTienda; // the same, of the web shop
    QString Cancelados;      // "#" order "|" reason, each cancelled
    QString Definitivos;     // the order shown cancelled, removed for good
};

class FrmAvisosOnline : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAvisosOnline(App &app, const QString &pendientes, QWidget *parent = nullptr);

    // The answer, read after the inbox closed.
    ResultadoAvisosOnline Resultado() const;

    // Builds the rows again from QuePedidosHayPendientes (its repeats dropped).
    void CargaPedidosOnline();
    // Lays the screen out and builds the rows again: on every resize once
    // the inbox stands, and at the refresh tick that takes over a notice.
    void RefrescaAvisosOnline();
    void FpAceptar_Click(int fila);
    void FpCancelar_Click(int fila);
    // The refresh tick: the clock, and the notices the sales screen has
    // gathered meanwhile taken over.
    void Timer1_Timer();
    // A touch on a row: the order's listing in the listing viewer.
    void Traspaso_Click(int fila);

    QString QuePedidosHayPendientes;
    QString ListaPedidosAdmitidos;
    QString ListaPedidosAdmitidosWooCommerce;
    QString ListaPedidosCancelados;
    QString ListaPedidosDefinitivos;

    QTableWidget *Traspaso = nullptr;
    QList<ui::TouchButton *> FpAceptar;   // index = grid row; element 0 unused
    QList<ui::TouchButton *> FpCancelar;
    ui::TouchButton *Command1 = nullptr;  // "Salir"
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *cmdAbajo = nullptr;
    QLabel *Label2 = nullptr;             // clock
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    // The column widths, from the grid's width.
    void PreparaRejillaPedidos();

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void salir();
    void cierraConDecision();
    QString id(int fila) const;
    QString cliente(int fila) const;
    bool esTiendaWeb(int fila) const;
    QString m_tratados;
    bool m_decidido = false;
    bool m_construida = false;
    App &m_app;
};

} // namespace tpv
