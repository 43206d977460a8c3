#pragma once

#include "orders/plano_grafico_datos.h"
#include "orders/selector_mesa.h"

#include <QHash>

class QCheckBox;
class QLabel;
class QListWidget;
class QTableWidget;
class QTimer;

namespace tpv {

namespace ui { class TouchButton; }

// The graphic table plan: the service places (or zones) on the right, and
// on the left the tables of the chosen one drawn at their stored places,
// scaled from the reference plan to the window, coloured by state (green
// free, yellow open, red bill printed) with their amount and kitchen sends;
// the entry "X" shows every table as a list of cells instead. Touching a
// table hands it back in ValorDevuelto with DialogoCancelado false.
class frmPlanoGrafico : public FrmPlaning
{
    Q_OBJECT

public:
    explicit frmPlanoGrafico(App &app, QWidget *parent = nullptr);

    bool voydeReservas = false;

    QWidget *Plano = nullptr;              // the drawn plan
    QTableWidget *Mesas = nullptr;         // every table, for the entry "X"
    QListWidget *LugarServicio = nullptr;  // places or zones; item data: the key
    QCheckBox *ChkAbiertas = nullptr;      // "Solo abiertas"
    ui::TouchButton *FpBarra = nullptr;    // "BARRA"
    ui::TouchButton *fpBtn1 = nullptr;     // "Busca mesa"
    ui::TouchButton *Command2 = nullptr;   // add a table
    ui::TouchButton *Command5 = nullptr;   // remove a table
    ui::TouchButton *Command3 = nullptr;   // places list down
    ui::TouchButton *Command4 = nullptr;   // places list up
    QLabel *LblOcupacion = nullptr;
    QTimer *Timer1 = nullptr;              // periodic refresh

    QString LugarSeleccionado = QStringLiteral("X");
    bool ModoBajaMesa = false;
    double EscalaX = 1, EscalaY = 1;

    // The drawn table of that number, when on the plan.
    ui::TouchButton *pieza(const QString &mesa) const;
    // The drawn tables, in drawing order.
    const QList<ui::TouchButton *> &piezas() const { return m_piezas; }
    // Chooses the entry of the places list with that key and draws it.
    void eligeLugar(const QString &clave);
    // Brings the time-charged lines up to the clock and redraws the
    // current entry.
    void Refresca();
    // A touch on a drawn table or a cell of the list.
    void Mesitas_Click(const QString &mesa);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void PreparaPlano();
    void LlenaLugares();
    void DibujaPlano();
    void ListaMesasLugares();
    void LimpiaPlano();
    void ponPieza(const MesaPlano &m);
    void fpBtn1_Click();
    void Command2_Click();
    void Command5_Click();
    void FpBarra_Click();
    void cuentaOcupacion();

    QList<ui::TouchButton *> m_piezas;
    QList<QWidget *> m_adornos;
    QHash<QString, double> m_importes;
    bool m_preparado = false;
};

} // namespace tpv
