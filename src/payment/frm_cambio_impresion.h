#pragma once

#include "core/totales_documento.h"

#include <QDialog>

class QLabel;
class QTableWidget;

namespace tpv {

class App;
namespace ui {
class TouchButton;
}

// The print modifier picker: touching a modifier asks its quantity and
// closes with DialogoCancelado false, the modifier's text in TextoMensaje
// and the quantity in ValorDevuelto; "Nuevo" adds a modifier typed on the
// on-screen keyboard; "Aceptar" closes with DialogoCancelado true.
class FrmCambioImpresion : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCambioImpresion(App &app, QWidget *parent = nullptr);

    QTableWidget *Imprimir;
    ui::TouchButton *Command1, *Command2, *cmdArriba, *cmdabajo;
    QLabel *Label1;

    void CargaModificadores();
    // The modifier of the grid's row (from 1).
    void EligeModificador(int fila);
    void NuevoModificador();

private:
    App &m_app;
};

// The payment screens' "Modifica" key: shows the picker and, on a choice,
// makes the sale print as that one summary line of the amount to pay
// (LineasImprimir) and keeps the modifier for the sale's closing. True when
// a modifier was chosen.
bool EligeModificadorImpresion(App &app, Centimos importe, QWidget *parent = nullptr);

} // namespace tpv
