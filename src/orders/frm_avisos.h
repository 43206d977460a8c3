#pragma once

#include "orders/avisos_mesas.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>
#include <QString>

class QProcess;

namespace tpv {

// The alerts window of timed tables: lists the open tables past their end
// time not yet warned, with the time used past the end, and sounds an alert
// (the SonidoAviso file, the warning tone without one) every 700 ms until
// they are saved. A double touch on a row's place goes to that table
// (TextoMensaje holds its number when the window closes); on any other cell
// it ticks or unticks the row. "Grabar" stores the ticks (Avisado) and
// stops the sound until the next load, every 30 s; "Salir" leaves without
// saving.
class FrmAvisos : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAvisos(App &app, QWidget *parent = nullptr);
    ~FrmAvisos() override;

    // Grid columns.
    enum Columna { ColAvisado, ColLugar, ColInicio, ColFin, ColExtra, ColMarca, ColMesa, ColIr, kColumnas };

    // Rebuilds the list from DefMesas and sounds when it holds a table.
    void CargaAvisosMesas();
    // The double touch on a cell.
    void Traspaso_DblClick(int fila, int columna);
    // "Grabar" and "Salir".
    void Command2_Click();
    void Command1_Click();
    // The 700 ms tick: the title blinks and the alert sounds again.
    void Timer2_Timer();
    // The rows holding a table.
    int filasConMesa() const;
    // Row `fila` is ticked.
    bool marcada(int fila) const;
    // The table a double touch on its place chose to go to; empty for none.
    const QString &MesaElegida() const { return m_mesaElegida; }

    QTableWidget *Traspaso = nullptr;
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *cmdabajo = nullptr;
    ui::TouchButton *Command1 = nullptr;  // "Salir"
    ui::TouchButton *Command2 = nullptr;  // "Grabar"
    QLabel *Label1 = nullptr;             // "AVISOS"
    QLabel *Label2 = nullptr;             // the time
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

    bool HayAvisosNuevos = false;
    bool SonidoActivo = false;
    bool SinFicheroSonido = false;
    bool ParpadeoAvisos = false;
    // Times the warning tone sounded in place of the file.
    int TonosAviso = 0;

protected:
    void reject() override;

private:
    void suena();
    void paraSonido();
    void ponMarca(int fila, bool marca);

    App &m_app;
    QProcess *m_reproductor = nullptr;
    bool m_reproductorFallido = false;
    QString m_mesaElegida;
    // The tables listed by the last load, one per data row.
    QList<AvisoMesa> m_avisos;
};

// Shows FrmAvisos modally; answers the table to go to, empty for none.
QString MuestraAvisosMesas(App &app);

} // namespace tpv
