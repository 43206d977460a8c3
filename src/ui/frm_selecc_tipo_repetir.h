#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QString>

#include <optional>

namespace tpv {

// The repeat key's choice of the kind of document to repeat: ticket,
// invoice or delivery note under the names the till gives them.
// Resultado() is "1", "2" or "3" after a kind key, nothing after "Salir"
// or any other close.
class FrmSeleccTipoRepetir : public QDialog
{
    Q_OBJECT

public:
    explicit FrmSeleccTipoRepetir(App &app, QWidget *parent = nullptr);

    const std::optional<QString> &Resultado() const { return m_resultado; }

    QLabel *LblMensaje;
    ui::TouchButton *Command1, *Command2, *Command3;  // ticket, invoice, delivery note
    ui::TouchButton *Command4;                        // "Salir"

private:
    void elige(const QString &valor);
    std::optional<QString> m_resultado;
};

} // namespace tpv
