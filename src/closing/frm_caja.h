#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <exception>
#include <QString>

namespace tpv {

// The till cash movement screen: money put into a till or taken out of it
// outside a sale. The operator picks the direction, a movement type of that
// direction, the amount (typed on the keypad, or fed into and paid out by
// the automatic cash machine) and the observations; "Aceptar" records the
// movement in MovCaja for the open period, opens the drawer, prints the
// receipt when "Imprimir" is on and e-mails it when cash movements are
// e-mailed, then closes the screen.
class FrmCaja : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCaja(App &app, QWidget *parent = nullptr);

    QFrame *FrameCentrado;
    QLabel *Label4;            // title; then the direction's concept
    QComboBox *Cajas;          // till descriptions
    QListWidget *List2;        // till numbers, as Cajas
    QLabel *LblZ;              // the Z the movement is written with
    ui::TouchButton *fpBtn1;   // "Registro"
    ui::TouchButton *OpTipo[2];  // 0 "Salida", 1 "Entrada"
    ui::TouchButton *Check1;   // "Indicar Dinero" (stated-amount deposit through the machine)
    QTableWidget *MshMov;      // the direction's types, five to a row
    QComboBox *Combo1;         // type descriptions
    QListWidget *List1;        // type codes, as Combo1 and the grid cells
    QLabel *Label3;
    ui::TouchButton *Label2;   // the amount; touching it asks for it
    QLabel *Label5;
    QLineEdit *TxtObserva;
    ui::TouchButton *OptRecibo;  // "Imprimir"
    ui::TouchButton *Command1;   // "Aceptar"
    ui::TouchButton *Command2;   // "Cancelar"
    ui::TouchButton *CmdTeclado; // "Concepto"
    QTimer *Timer1;            // presses "Aceptar" once after a machine operation
    QTimer *Timer6;            // watchdog of a machine operation

    // Screen state, reset by each opening.
    QString SentidoMovimiento;          // "entrada", "salida" or empty
    QString CodigoTipoMovimiento;
    QString DescripcionTipoMovimiento;
    QString CajaMovimiento;
    bool ImprimirRecibo = true;
    bool HayDevolucionSobrante = false;
    QString ImporteIntroducido;
    QString ImporteDevuelto;
    QString ImporteCajonOperacion;
    bool GrabacionLanzada = false;
    bool ReiniciarCajonAlCancelar = false;

    void Cajas_Click(int indice);
    void OpTipo_Click(int indice);
    // A click on the grid's cell.
    void MshMov_Click(int fila, int columna);
    void Combo1_Click(int indice);
    void EligeTipoMovimiento(int indice);
    void CmdTeclado_Click();
    void OptRecibo_Click();
    void Check1_Click();
    // Asks for the amount: on the keypad, or through the cash machine.
    void Label2_Click();
    void Command1_Click();
    void Command2_Click();
    void fpBtn1_Click();
    void ArrancaVigilanciaCajon();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cargaCajas();
    void falloGrabacion(const std::exception &e);
    void ponDibujoRecibo();
    bool permisoMovimiento();
    // The machine's deposit and withdrawal; `titulo` heads the keypad.
    void entradaCajon(const QString &titulo);
    void salidaCajon(const QString &titulo);
    // Runs the concept keyboard; false when it was cancelled.
    bool pideConcepto();
    void finImporte(bool cajonOk);
    // The cash machine did not answer the intake: told, and the keys back
    // as before it.
    void ingresoFallido();
    void timer1();
    void timer6();

    App &m_app;
};

// Shows the till cash movement screen modally.
void MuestraMovimientosCaja(App &app, QWidget *parent);

} // namespace tpv
