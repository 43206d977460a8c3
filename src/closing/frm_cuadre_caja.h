#pragma once

#include "closing/informe_x.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// The counts by denomination the count screens leave: 15 records each,
// notes from the largest, then coins (12 used with the sol). The till count
// is the one the X and Z reports print and record; a cancelled count
// empties its first record's face-value text, which marks it as absent.
// Reached through app.state<EstadoConteoCaja>().
struct EstadoConteoCaja {
    ConteoDinero ConteoCaja{};
    ConteoDinero ConteoCajaRetirado{};  // money taken out at the Z closing
    ConteoDinero ConteoDejaCaja{};      // money left in the till for the next period
};

// Empties the 15 records of the till count (quantity 0, face-value text
// empty, value 0).
void BorraConteoCaja(App &app);

// What a count screen counts.
enum class TipoCuadre {
    Caja,      // the cash in the till (FrmCuadreCaja)
    Retirado,  // the money taken out at the Z closing (FrmCuadreCajaRetirado)
    DejaCaja,  // the money left for the next period (FrmCuadreDejaCaja)
};

// What a count screen answered. Neither flag set: it was closed without
// its keys, and Importe is the starting amount (0 once the clear key was
// pressed).
struct ResultadoCuadre {
    bool Aceptado = false;   // the accept key closed it; Importe is the total counted
    bool Cancelado = false;  // the cancel key closed it; Importe is the starting amount
    Centimos Importe = 0;
};

// A count screen: the number of pieces per note and coin, and the total.
// It starts from `inicial` and from the last accepted count (the money-out
// and money-left screens start from the till count when one is present); a
// tap on a row asks the number on the keypad. Accepting leaves the pieces
// in the screen's own count; cancelling marks that count absent. Resultado()
// holds the answer. The title is "Cuadre de caja" on the till count (or
// `titulo` when that begins with "Dinero para"), `titulo` on the others.
class FrmCuadreCaja : public QDialog
{
    Q_OBJECT

public:
    FrmCuadreCaja(App &app, Centimos inicial, const QString &titulo, QWidget *parent = nullptr,
                  TipoCuadre tipo = TipoCuadre::Caja);

    // Shows the count of kind `tipo` starting at `inicial` and returns its answer.
    static ResultadoCuadre pide(App &app, QWidget *parent, TipoCuadre tipo, Centimos inicial,
                                const QString &titulo = QString());
    // The answer of the last showing.
    const ResultadoCuadre &Resultado() const { return m_resultado; }

    QLabel *Label2;             // title
    QLabel *Label1;             // currency sign
    QTableWidget *MshBilletes;  // label (column 0), pieces (1), face value (2, hidden)
    QTableWidget *MshMonedas;
    QLabel *LblTotal = nullptr;
    ui::TouchButton *Command1;  // accepts the count
    ui::TouchButton *Command2;  // cancels it
    ui::TouchButton *command4;  // clears every row
    ui::TouchButton *fpBtn1;    // prints the count

    // Sets the pieces of row `fila` (notes first, from 0) and the total.
    void PonCantidad(int fila, const QString &piezas);
    // The running total: each row's pieces times its face value, in cents.
    Centimos Total() const;
    int Filas() const;

    // A tap on a row of the grid: the keypad asks its number of pieces.
    void Rejilla_Click(QTableWidget *rejilla, int fila);
    void Rejilla_DblClick(QTableWidget *rejilla, int fila);
    void Command1_Click();
    void Command2_Click();
    void command4_Click();
    void fpBtn1_Click();

    // The listing the print key shows.
    QStringList LineasCuadre() const;

protected:
    // Enter on the notes grid asks the pieces of its current row, as a tap.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    ConteoDinero &conteoPropio();
    QTableWidget *rejilla(int fila, int &filaRejilla) const;
    void ActualizaTotal();

    App &m_app;
    TipoCuadre m_tipo;
    Centimos ImporteInicial = 0;
    Centimos SumaConteo = 0;
    ResultadoCuadre m_resultado;
};

// The money taken out of the till at the Z closing, counted.
class FrmCuadreCajaRetirado : public FrmCuadreCaja
{
    Q_OBJECT

public:
    FrmCuadreCajaRetirado(App &app, Centimos inicial, const QString &titulo, QWidget *parent = nullptr);
};

// The money left in the till for the next period, counted.
class FrmCuadreDejaCaja : public FrmCuadreCaja
{
    Q_OBJECT

public:
    FrmCuadreDejaCaja(App &app, Centimos inicial, const QString &titulo, QWidget *parent = nullptr);
};

} // namespace tpv
