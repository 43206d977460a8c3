#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

class QLabel;

#include <optional>

namespace tpv {

// What "Opciones con clientes" is asked for.
enum class OpcionClientes {
    AlbaranMesa = 1,   // the customer of the table's delivery note
    ClienteVenta,      // the customer of the sale
    OtrasOperaciones,  // the other customer operations
};

// "Opciones con clientes": one key per OpcionClientes and "Salir".
// Resultado() holds the option whose key closed it; nothing after "Salir"
// or any other close.
class FrmAsociaAlbaranCliente : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAsociaAlbaranCliente(App &app, QWidget *parent = nullptr);

    // Shows the chooser and returns the option chosen.
    static std::optional<OpcionClientes> pide(App &app, QWidget *parent);
    const std::optional<OpcionClientes> &Resultado() const { return m_resultado; }

    QLabel *Label1;
    ui::TouchButton *Command1, *SonicClickUltra1, *SonicClickUltra2, *Command3;  // Command3: "Salir"

private:
    std::optional<OpcionClientes> m_resultado;
};

} // namespace tpv
