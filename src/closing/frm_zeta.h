#pragma once

#include "closing/cierre_z.h"
#include "closing/cierre_z_todas.h"
#include "closing/frm_cuadre_caja.h"
#include "closing/pantalla_cierre.h"
#include "ui/declaraciones_pantalla.h"

#include <QStringList>

class QProgressBar;

namespace tpv {

class PanelDetalleCierre;

// The Z closing screen: the till (or all tills), the Z number, test mode,
// the balance of the open period, the counted cash and its split into the
// cash to withdraw and the cash to leave. "Imprimir" runs the pre-closing
// checks and the closing, shows the report and closes the screen.
class FrmZeta : public PantallaCierre
{
    Q_OBJECT

public:
    explicit FrmZeta(App &app, QWidget *parent = nullptr);

    // Screen state.
    QString CajaZeta;
    QString NombreCajaZeta;
    int NumeroZeta = 0;
    QString TituloZeta;
    QString CajaElegidaZeta;
    bool ModoContarDinero = true;
    Centimos DineroRetirar = 0;
    Centimos DineroDejarCaja = 0;
    QString DineroContado;        // empty until counted
    CuadreCajaZ Cuadre;
    QStringList List1;            // the till code of each entry of Cajas; "T" all tills
    ResultadoCierreZ UltimoCierre;  // the last closing made by this screen
    bool CajonAbiertoZeta = false;  // the drawer was opened from this screen
    bool VentasResaltado = false;   // "Ventas" drawn in red; flips at every press

    QLabel *LblFecha;
    QLabel *LblNZeta;
    ui::TouchButton *btntest;     // test mode: tag "TEST"
    QTableWidget *TotalVentas;
    QLabel *Label3;
    ui::TouchButton *OptRecibo;
    QTableWidget *MSHCuadre;
    QTableWidget *MSHDescuadre;
    QTableWidget *Total;
    QLabel *Label5;
    QTableWidget *MshTotalCaja;
    QLabel *Label4;
    ui::TouchButton *command4;    // "Ventas"
    ui::TouchButton *Command1;    // "Imprimir": starts the closing
    ui::TouchButton *Command2;    // "Salir"
    ui::TouchButton *CmdCaja;     // "Cajón"
    ui::TouchButton *CmdVentasCajas;  // "Ventas Cajas": the sales of every till printed
    ui::TouchButton *CmdSesiones;     // "Sesiones": whether every till's session is closed
    ui::TouchButton *CmdTotalesCaja;  // "Totales": the cash grids refilled from the till's figures
    ui::TouchButton *fpBtn1;      // "Cajón Automatico": the closing request to the cash machine
    QProgressBar *ProgressBar1;   // the stage of a closing, shown while it runs
    PanelDetalleCierre *Frame1;   // the detail list over the grids
    QListWidget *List2;
    ui::TouchButton *Command3;    // closes the detail list

    bool ModoTest() const;
    void Form_Load() override;
    void Cajas_Click() override;
    void btntest_Click();
    void OptRecibo_Click();
    void MSHCuadre_Click();
    void MshTotalCaja_Click();
    void Total_Click();
    // A click on the balance: the sales by method (row 2), the money put in
    // (row 3) or taken out (row 4) behind the figure.
    void TotalVentas_Click(int fila);
    void fpBtn1_Click();
    void Command1_Click();
    void Command2_Click();
    void CmdVentasCajas_Click();
    void CmdSesiones_Click();
    // Refills the cash grids from the till's sales and cash movements: the
    // money put in and taken out, the expected cash as the cash to
    // withdraw, the count and the difference back to 0; the closing key
    // only when the till has sales.
    void CargaTotalesCaja(const QString &caja);

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // `todas`: the sum of every till, with the all-tills labels.
    void MuestraCuadre(bool todas = false);
    void PonDescuadre(Centimos diferencia);
    void EtiquetaDescuadre();
    // What follows one till's closing: the failure told, or the report
    // shown, the receipt of the cash left, the drawer, the outbox and the
    // CCTV link. False when the closing failed.
    bool TrasCierre(const CierreCajaZHecho &hecho);
    // After a committed closing: the report to the e-mail outbox, when
    // configured.
    void EnviaInformesZeta();
    // After a closing, committed or test: the closing figures as the
    // screen's grids show them to the CCTV link, when it is on and the
    // camera system is not of type 2.
    void EnviaEventosZetaCamaras(const DatosCierreZ &datos);
    // After a failed closing: the failure and the balance on screen to the
    // CCTV link, when it is on.
    void EnviaErrorZetaCamaras(const DatosCierreZ &datos);
    // The last steps of every run of the closing key but the offline
    // refusal and a No to the session question: the order counter reset
    // when the day is left without open documents (`diaCerrado`: not after
    // a refused check), the temporary data removed, the choice remembered.
    void LimpiezaZeta(bool diaCerrado);
    // The attendance exits of a closing (the final step of the command).
    void FichaSalidaZeta();
    // The temporary customers removed (not after a trial closing).
    void BorraClientesTemporalesZeta();
    // The amount typed or counted for a grid; false when cancelled.
    bool PideImporte(const QString &titulo, Centimos inicial, bool porMonedas, Centimos &importe,
                     TipoCuadre cuenta = TipoCuadre::Caja);
};

} // namespace tpv
