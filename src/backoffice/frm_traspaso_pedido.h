#pragma once

#include "core/documentos_venta.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>

#include <optional>

namespace tpv {

// The budget lines picker "Traspso presupuesto -> albaranes": which lines
// of a budget, and how much of each, go into the open sale. A touch (or
// Enter) on a line chooses it, asking the quantity on the keypad when the
// line has more than one (a line chosen at 0 shows its check but brings
// nothing in); a touch on a chosen line releases it; "Todo"
// chooses every line whole. Elegidas(): the chosen lines with their
// quantities (amounts in proportion); they become the Resultado() with
// "Aceptar", while "Cancelar" hands nothing back.
class FrmTraspasoPedido : public QDialog
{
    Q_OBJECT

public:
    FrmTraspasoPedido(App &app, const QList<LineaVenta> &lineas, QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *LblNombre = nullptr;
    QTableWidget *Traspaso = nullptr;
    ui::TouchButton *Command1 = nullptr;  // "Aceptar"
    ui::TouchButton *Command2 = nullptr;  // "Todo"
    ui::TouchButton *Command3 = nullptr;  // "Cancelar"
    ui::TouchButton *cmdArriba = nullptr;  // page the grid up
    ui::TouchButton *cmdabajo = nullptr;   // and down

    void MarcaLineaPresupuesto(int fila);
    QList<LineaVenta> Elegidas() const;
    const std::optional<QList<LineaVenta>> &Resultado() const { return m_resultado; }

    void accept() override;
    void reject() override;

protected:
    // Enter in the grid chooses the current line, as a touch does.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    App &m_app;
    QList<LineaVenta> m_lineas;
    QList<double> m_cantidades;  // chosen quantity per line; 0 brings nothing
    QList<bool> m_marcadas;      // the line shows the check
    std::optional<QList<LineaVenta>> m_resultado;
};

} // namespace tpv
