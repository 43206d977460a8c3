#pragma once

#include "state/plano_grafico.h"

#include <QDialog>

class QListWidget;

namespace tpv {

class App;
namespace ui { class TouchButton; }

// The table chooser: a list of the tables (DefMesas, number and
// description). Shown modally through the dialog service; Aceptar leaves the
// chosen table in ValorDevuelto and clears DialogoCancelado, Cancelar (or
// Aceptar with nothing chosen) sets DialogoCancelado. The table-plan
// screens build on this list.
class FrmPlaning : public QDialog
{
    Q_OBJECT

public:
    explicit FrmPlaning(App &app, QWidget *parent = nullptr);

    QListWidget *Lista = nullptr;  // items carry the table number as data
    ui::TouchButton *Aceptar = nullptr;
    ui::TouchButton *Cancelar = nullptr;

    // Selects the row of that table, when listed.
    void seleccionaMesa(const QString &mesa);

protected:
    App &m_app;
};

// The chooser by table number.
class FrmPlaningNumero : public FrmPlaning
{
    Q_OBJECT

public:
    explicit FrmPlaningNumero(App &app, QWidget *parent = nullptr) : FrmPlaning(app, parent)
    {
        setObjectName(QStringLiteral("FrmPlaningNumero"));
    }
};

} // namespace tpv

// The graphic plan builds on the chooser.
#include "orders/frm_plano_grafico.h"
