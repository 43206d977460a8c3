#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <optional>
#include <QString>

namespace tpv {

// The family picker of the back-office screens: the families of the
// catalogue by description, narrowed by the typed text (code or any part
// of the description, any letter case). Aceptar (or a double touch) with a
// family chosen leaves its code and description in CodigoElegido and
// DescripcionElegida and makes the code its Resultado(); Salir, or Aceptar
// with none chosen, hands nothing back.
class FrmBuscaFamilia : public QDialog
{
    Q_OBJECT

public:
    explicit FrmBuscaFamilia(App &app, QWidget *parent = nullptr);

    QLineEdit *TxtBuscar = nullptr;
    QListWidget *Lista = nullptr;  // items carry the family code as data
    ui::TouchButton *fpAceptar = nullptr;
    ui::TouchButton *fpSalir = nullptr;

    QString CodigoElegido;
    QString DescripcionElegida;

    // Lists the families for the text of TxtBuscar, the first one chosen.
    void Busca();
    void accept() override;
    void reject() override;
    const std::optional<QString> &Resultado() const { return m_elegida; }

private:
    App &m_app;
    std::optional<QString> m_elegida;
};

} // namespace tpv
