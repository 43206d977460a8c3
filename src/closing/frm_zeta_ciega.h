#pragma once

#include "closing/cierre_z_ciega.h"
#include "closing/cierre_z_todas.h"
#include "closing/pantalla_cierre.h"
#include "ui/declaraciones_pantalla.h"

#include <QStringList>

namespace tpv {

// The blind Z closing screen: the till (or all tills), the Z number, and
// three amounts the operator enters without seeing what the till should
// hold: the cash counted (Cuenta), the cash taken out (Total) and the cash
// left for the next period (MshTotalCaja). "Imprimir" runs the checks and
// closes each till in its own transaction, then prints the summary on the
// receipt printer and hands the report to the outbox.
// With ZetaCiegaAutomatica on (the power-off's own closing) the screen hides
// its choices and presses "Imprimir" by itself once shown: no count is
// asked, an open session is closed without asking, no summary is printed,
// and the screen leaves whether or not the closing was made.
// ZetaCiegaHecha tells the caller whether it was.
class FrmZetaCiega : public PantallaCierre
{
    Q_OBJECT

public:
    explicit FrmZetaCiega(App &app, QWidget *parent = nullptr);

    // Screen state.
    QString CajaCierre;
    int NumeroZeta = 0;
    QString TituloZeta;
    TotalesCajaCiega Totales;     // the expected figures of the choice
    QString DineroContado;        // the counted cash as entered
    Centimos DineroADejar = 0;    // 0: the MshTotalCaja cell is taken
    bool ModoContar = true;       // count by denomination, else type the total
    QString TextoDescuadre;
    QStringList List1;            // the till code of each entry of Cajas; "T" all tills
    ResultadoCierreCiego UltimoCierre;  // the last till closed by this screen
    bool Cerrado = false;         // a closing was completed

    QLabel *Label1;               // "Nº de Caja"
    QLabel *LblNZeta;
    QLabel *LblFecha;
    QFrame *Frame1;
    QTableWidget *Cuenta;         // "Cuadre de Caja"
    QTableWidget *Total;          // "Dinero a Retirar"
    QTableWidget *MshTotalCaja;   // "Dinero en caja"
    QLabel *Label2;               // the expected cash, where shown
    QLabel *Label3;               // the difference, where shown
    QLabel *Label4;
    QLabel *Label5;
    ui::TouchButton *OptRecibo;   // "Contar" / "Escribir"
    ui::TouchButton *Command1;    // "Imprimir"
    ui::TouchButton *Command2;    // "Salir"
    ui::TouchButton *fpBtn1;      // "Espere por favor ...", while the closing runs unattended
    QProgressBar *ProgressBar1;

    void Form_Load() override;
    void Cajas_Click() override;
    void Cuenta_Click();
    void Total_Click();
    void MshTotalCaja_Click();
    void OptRecibo_Click();
    void Command1_Click();
    void Command2_Click();
    // The checks before the closing; true when it may go on.
    bool CompruebaAntesCierre();
    // The unattended closing: "Imprimir" when there is something to close,
    // then the screen leaves.
    void CierreAutomatico();

    // The amount cell of a grid.
    static QString Celda(QTableWidget *rejilla);

    // Leaving without a closing, whichever way: ZetaCiegaHecha off.
    void reject() override;

protected:
    // An offline server database is told as soon as the screen is up, before
    // anything is counted; the unattended closing tells it on its own press.
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // Label5 and Label4 explain the Total and MshTotalCaja grids while they
    // have the focus.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    bool Automatica() const;
    QString EntradaElegida() const;
    void MuestraTotales(bool unaCaja);
    // What follows one till's closing: the failure told, or, once
    // committed, the summary printed and what follows a closing handed
    // over. False when the closing failed.
    bool TrasCierreCiega(const CierreCajaCiegaHecho &hecho);
    void ImprimeResumen(const DatosCierreCiego &datos);
    void EnviaEventosCiega(const DatosCierreCiego &datos, bool todas);
    void Limpieza();
};

} // namespace tpv
