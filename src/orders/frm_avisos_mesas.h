#pragma once

#include "orders/avisos_carta.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

namespace tpv {

// The web-menu table notices: one row per table with notices (number,
// name, place, operator, total, amount of the lines not yet confirmed,
// waiting time) with an order key ("Pedido terminado") and a notice key
// ("S O S", "P A G O", "P A G O- S O S"). Taking the order in, or opening
// the table to collect, leaves the table in ListaMesasAbrir and closes the
// screen with it as Resultado(); "Salir", or any other close, answers
// nothing. With no notice left it closes by itself.
class FrmAvisosMesas : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAvisosMesas(App &app, QWidget *parent = nullptr);

    void CargaAvisosMesas();
    // Lays the grid out and builds the list again: on every resize once the
    // screen stands.
    void RedibujaAvisosMesas();
    void FpAceptar_Click(int fila);
    void FpCancelar_Click(int fila);
    // The refresh tick: the clock, and the list again while the sales
    // screen still flags table notices (closes otherwise).
    void Timer1_Timer();
    // A touch on a table's row: its listing in the listing viewer.
    void Traspaso_Click(int fila);

    QString QuePedidosHayPendientes;
    QString ListaMesasAbrir;

    // The table to open, read after the screen closed.
    std::optional<QString> Resultado() const
    {
        return ListaMesasAbrir.isEmpty() ? std::nullopt : std::optional<QString>(ListaMesasAbrir);
    }

    QTableWidget *Traspaso = nullptr;
    QList<ui::TouchButton *> FpAceptar;   // index = grid row; element 0 unused
    QList<ui::TouchButton *> FpCancelar;
    ui::TouchButton *Command1 = nullptr;  // "Salir"
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *cmdabajo = nullptr;
    QLabel *Label2 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void cierra();
    // The columns share the grid's width; the header row stands taller.
    void formateaRejilla();
    QList<AvisoMesaCarta> m_avisos;
    bool m_construida = false;
    QList<ui::TouchButton *> m_ocultas;  // the row keys no cell holds
    App &m_app;
};

} // namespace tpv
