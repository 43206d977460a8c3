#pragma once

#include "closing/impresion_x.h"
#include "closing/informe_x.h"
#include "closing/pantalla_cierre.h"
#include "closing/saldo_parcial.h"
#include "ui/declaraciones_pantalla.h"

#include <QStringList>

namespace tpv {

class PanelDetalleCierre;

// The X report screen: the running balance of one till's open period. The
// caller sets Xciega (blind: the figures stay hidden and the operator states
// the counted cash) and shows it; opening it writes nothing. "Imprimir"
// prints the report, records its cash count and the till's X counter, and
// closes the screen; "Salir" closes it without anything stored.
class FrmX : public PantallaCierre
{
    Q_OBJECT

public:
    explicit FrmX(App &app, QWidget *parent = nullptr);

    bool Xciega = false;

    // Screen state.
    QString CajaElegida;
    int NumeroX = 0;
    bool ContarPorMonedas = true;
    bool ConteoIntroducido = false;
    ModeloX Modelo;
    QStringList ListaCajas;  // the till number of each entry of Cajas

    QLabel *LblFecha;
    QLabel *LblNX;
    QProgressBar *Bar1;          // progress of the operators' figures
    QTableWidget *TotalVentas;
    QTableWidget *MshTotales;
    QTableWidget *MSHCuadre;
    ui::TouchButton *command4;   // "Por familias"
    ui::TouchButton *Command1;   // "Imprimir"
    ui::TouchButton *Command2;   // "Salir"
    ui::TouchButton *CmdCaja;    // "Abrir"
    ui::TouchButton *OptRecibo;  // "Contar"
    PanelDetalleCierre *Frame1;  // the detail panel over the operators grid
    QListWidget *List2;
    ui::TouchButton *Command3;   // closes the detail panel

    void Form_Load() override;
    void Cajas_Click() override;
    void MSHCuadre_Click();
    void OptRecibo_Click();
    void MshTotales_Click(int columna);
    void TotalVentas_Click(int fila, int columna);
    void CmdCaja_Click();
    void MuestraVentasCaja();
    void listado2(int fila);
    void Command1_Click();
    void Command2_Click();

    // The counted cash as the report reads it from the screen.
    ConteoPantallaX ConteoPantalla() const;
    // The report as the operator confirms it, for printing, storing and
    // sending.
    ResultadoX Resultado() const;

private:
    bool anotaNivelesCajon(const QString &clave);
    void MuestraModelo();
    // The closing menu's progress bar, when the screen was opened from it.
    QProgressBar *barraMenu() const;
    void MuestraPanel(const QStringList &lineas, int arriba);
};

} // namespace tpv
