#pragma once

#include "state/plano_grafico.h"

#include <QDialog>

class QListWidget;
class QListWidgetItem;

namespace tpv {

class App;
namespace ui { class TouchButton; }

// The table list window: the service places on top ("Todas Zonas" first,
// key "X"), the tables of the chosen one below, coloured by state (bill
// printed red, open yellow, any other green). A touch on a table, or
// Aceptar on the selected one, leaves it in ValorDevuelto and clears
// DialogoCancelado; Cancelar (or Aceptar with nothing chosen) sets
// DialogoCancelado. "Buscar" finds a table by the number in its name within
// the place; the add and remove keys give tables back to the list or take
// the next one touched off it, and with Dallas keys both first check the
// hidden exit. The place chosen is kept in the machine setting
// LugarServicio, which the graphic plan shares.
class FrmPlaning : public QDialog
{
    Q_OBJECT

public:
    explicit FrmPlaning(App &app, QWidget *parent = nullptr);

    QListWidget *LugarServicio = nullptr;  // items carry the place key as data
    QListWidget *Lista = nullptr;          // items carry the table number as data
    ui::TouchButton *Aceptar = nullptr;
    ui::TouchButton *Cancelar = nullptr;
    ui::TouchButton *fpBtn1 = nullptr;     // "Buscar"
    ui::TouchButton *Command5 = nullptr;   // add a table
    ui::TouchButton *Command6 = nullptr;   // remove a table

    QString LugarSeleccionado = QStringLiteral("X");
    bool ModoBajaMesa = false;

    // Selects the row of that table; a table the chosen place does not
    // list brings the list of every place.
    void seleccionaMesa(const QString &mesa);
    // Shows the tables of that place key ("X" all).
    void eligeLugar(const QString &clave);

protected:
    // The bare chooser the graphic plan builds on: no places, no tables.
    FrmPlaning(App &app, QWidget *parent, bool soloBase);
    void done(int r) override;

    App &m_app;

private:
    void construye(bool soloBase);
    void MuestraLugares();
    void MuestraMesas();
    void Mesas_Click(QListWidgetItem *item);
    void fpBtn1_Click();
    void Command5_Click();
    void Command6_Click();
    bool SalidaOculta();

    bool m_lista = false;  // the full window, not the plan's base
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
