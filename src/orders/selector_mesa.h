#pragma once

#include "state/plano_grafico.h"
#include "ui/declaraciones_pantalla.h"

#include <QColor>
#include <QDialog>
#include <QIcon>

class QAbstractItemView;
class QLabel;

namespace tpv {

// One cell of a grid of tables: its text, colour, mark and key (the table,
// and what else a press needs), and the place that starts a new row.
struct CeldaMesa {
    QString Texto;
    QString Clave;
    QString Lugar;
    QColor Fondo{};
    QColor Tinta = Qt::black;
    QIcon Marca{};
    QVariant Extra{};  // kept under Qt::UserRole + 1
};

// Fills a grid of ten columns with the cells, ten a row, each cell a square
// of `lado` pixels; with `filaPorLugar` a change of place starts a new row.
// The grid keeps one row at least.
void LlenaRejillaMesas(QTableWidget &rejilla, const QList<CeldaMesa> &celdas, bool filaPorLugar, int lado);
// Scrolls a list or grid by whole rows; past either end nothing happens.
void DesplazaFilas(QAbstractItemView &vista, int filas);

// What a table chooser answers: nothing (closed without a choice), a table
// to open, a reservation seated at a table, a table's web-menu notices, or
// "show the plan again" after a reservation was saved.
struct ResultadoMesa {
    enum class Tipo { Ninguna, Mesa, Reserva, Avisos, Reabre };
    Tipo Eleccion = Tipo::Ninguna;
    QString Mesa;     // the table, but for Ninguna and Reabre
    QString Reserva;  // the reservation's number, with Reserva

    bool elegida() const { return Eleccion != Tipo::Ninguna; }
    // A table was touched, whatever for.
    bool conMesa() const { return elegida() && Eleccion != Tipo::Reabre; }
    static ResultadoMesa mesa(const QString &mesa) { return {Tipo::Mesa, mesa, {}}; }
};

// The table list window: a grid of the service places on top ("Todas
// Zonas" first, key "X"), a grid of the tables of the chosen one below,
// ten a row, coloured by state (bill printed red, open yellow, any other
// green); with "Todas Zonas" every table, hidden ones too, each place on a
// new row. A touch on a table, or Aceptar on the selected one, closes with
// that table as Resultado(); Cancelar (or Aceptar with nothing chosen), or
// any other close, answers nothing. "Buscar" finds a table by the
// number in its name within the place; the add and remove keys give tables
// back to the list or take the next one touched off it, and with Dallas
// keys both first check the hidden exit. The tables are read again every
// 30 s (Timer1) and the background pulses red while the window is the
// active one (Timer2). The place chosen is kept in the machine setting
// LugarServicio, which the graphic plan shares.
class FrmPlaning : public QDialog
{
    Q_OBJECT

public:
    explicit FrmPlaning(App &app, QWidget *parent = nullptr);

    // The answer, read after the window closed.
    const ResultadoMesa &Resultado() const { return m_resultado; }

    QTableWidget *LugarServicio = nullptr;  // cells carry the place key
    QTableWidget *Mesas = nullptr;          // cells carry the table number
    ui::TouchButton *Aceptar = nullptr;
    ui::TouchButton *Cancelar = nullptr;
    ui::TouchButton *fpBtn1 = nullptr;     // "Buscar"
    ui::TouchButton *Command5 = nullptr;   // add a table
    ui::TouchButton *Command6 = nullptr;   // remove a table
    ui::TouchButton *Command1 = nullptr;   // places one row up
    ui::TouchButton *Command2 = nullptr;   // places one row down
    ui::TouchButton *command4 = nullptr;   // tables one row up
    ui::TouchButton *Command3 = nullptr;   // tables one row down
    QTimer *Timer1 = nullptr;              // refresh, 30 s
    QTimer *Timer2 = nullptr;              // background pulse, 250 ms

    QString LugarSeleccionado = QStringLiteral("X");
    bool ModoBajaMesa = false;
    int PasoParpadeo = 0;

    // A line over the window saying what the table chosen is for (the
    // transfer's "Seleccione la mesa destino"), and its window title.
    virtual void ponTitulo(const QString &titulo);
    QLabel *LblTitulo = nullptr;  // none until a title is given

    // Selects the cell of that table; a table the chosen place does not
    // list brings the tables of every place.
    void seleccionaMesa(const QString &mesa);
    // Shows the tables of that place key ("X" all); an empty key changes
    // nothing.
    void eligeLugar(const QString &clave);
    // The key of a cell of the tables grid; empty where no table.
    QString ClaveCelda(int fila, int columna) const;
    // The timers' ticks; Timer1's polls the web notices, then refills the
    // tables.
    void Timer1_Timer();
    void Timer2_Timer();
    // Touches on the grids.
    void LugarServicio_Click(int fila, int columna);
    void Mesas_Click(int fila, int columna);

protected:
    // The bare chooser the graphic plan builds on: no grids, no timers.
    FrmPlaning(App &app, QWidget *parent, bool soloBase);
    void done(int r) override;
    // Closes with that answer.
    void cierraCon(const ResultadoMesa &resultado);

    // With Dallas keys, the exit code among the keys typed closes the
    // window without a choice and leaves "salida por patas". True when it
    // closed.
    bool SalidaOculta();
    // Asks the number of a table of that place on the keypad; the table
    // found, or empty (cancelled, or told it does not exist).
    QString PideMesaPorNumero(const QString &lugar, const QString &nombreLugar);
    // Asks, then shows the window that gives hidden tables back. True when
    // shown.
    bool AnadeMesa();
    // Asks whether the next table touched is taken off the plan.
    bool PideBajaMesa();

    App &m_app;

private:
    void construye(bool soloBase);
    void MuestraLugares();
    void MuestraMesas();
    void fpBtn1_Click();
    QString nombreLugar(const QString &clave) const;

    bool m_lista = false;  // the full window, not the plan's base
    ResultadoMesa m_resultado;
};

} // namespace tpv

// The graphic plan and the chooser by number build on the chooser.
#include "orders/frm_plano_grafico.h"
#include "orders/frm_planing_numero.h"
