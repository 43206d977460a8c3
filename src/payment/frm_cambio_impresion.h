#pragma once

#include "core/totales_documento.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <optional>

namespace tpv {

// A print modifier chosen: its text and the quantity typed for it.
struct ModificadorElegido {
    QString Texto;
    QString Cantidad;
};

// The print modifier picker: touching a modifier asks its quantity and
// closes with the modifier and the quantity in Resultado(); "Nuevo" adds a
// modifier typed on the on-screen keyboard; "Aceptar" closes without a
// choice (Resultado() empty).
class FrmCambioImpresion : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCambioImpresion(App &app, QWidget *parent = nullptr);

    // Shows the picker and returns the modifier chosen; empty when none was.
    static std::optional<ModificadorElegido> pide(App &app, QWidget *parent = nullptr);
    const std::optional<ModificadorElegido> &Resultado() const { return m_elegido; }

    QTableWidget *Imprimir;
    ui::TouchButton *Command1, *Command2, *cmdArriba, *cmdabajo;
    QLabel *Label1;

    void CargaModificadores();
    // The modifier of the grid's row (from 1).
    void EligeModificador(int fila);
    void NuevoModificador();

private:
    App &m_app;
    std::optional<ModificadorElegido> m_elegido;
};

// The payment screens' "Modifica" key: shows the picker and, on a choice,
// makes the sale print as that one summary line of the amount to pay
// (LineasImprimir) and keeps the modifier for the sale's closing. True when
// a modifier was chosen.
bool EligeModificadorImpresion(App &app, Centimos importe, QWidget *parent = nullptr);

} // namespace tpv
