#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QHash>
#include <QPoint>
#include <QStringList>

namespace tpv {

// What the modifiers dialog leaves when it closes.
struct ResultadoModificaciones {
    bool Cambiado = false;  // a cell was pressed: the line's qualifiers are to be rewritten
    short Calificadores[5] = {0, 0, 0, 0, 0};  // the chosen codes, in choice order
};

// "Modificaciones": the qualifiers of one order line, up to five, chosen on
// a grid of seven per row by group band (codes 1-49, 50-99, 100-999). It
// starts from CalificadoresPendientes; the line's description and article
// come from the line editor's Producto and Codigo (or the sales screen's
// code box). Besides choosing, it creates qualifiers in the current group
// and deletes them. Accepting after a change leaves the choice in
// CalificadoresPendientes and in Resultado.
class FrmModificaciones : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kColumnas = 7;

    explicit FrmModificaciones(App &app, bool soloPendientes, QWidget *parent = nullptr);
    // The line of the current table whose qualifiers MuestraModificadores
    // writes when a change is accepted; "" when only the choice is kept.
    QString LineaMesa;

    QTableWidget *Modificadores = nullptr;
    ui::TouchButton *CmdCalifica1 = nullptr;
    ui::TouchButton *CmdCalifica2 = nullptr;
    ui::TouchButton *CmdCalifica3 = nullptr;
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *cmdabajo = nullptr;
    ui::TouchButton *Command1 = nullptr;  // accept
    ui::TouchButton *Command2 = nullptr;  // new qualifier
    ui::TouchButton *Command3 = nullptr;  // delete mode
    QLabel *Label1 = nullptr;             // "n de 5"
    QLabel *Label22 = nullptr;            // title

    ResultadoModificaciones Resultado;

    // The current group key ("1" to "3").
    QString GrupoActual() const { return m_grupo; }
    // The code shown in a cell, 0 for an empty one; whether it is ticked.
    short CodigoCelda(int fila, int columna) const;
    bool Marcada(int fila, int columna) const;
    // A press on a grid cell.
    void PulsaCelda(int fila, int columna);
    void EligeGrupo(const QString &grupo);

    void accept() override;
    void reject() override;

private:
    void cargaGrid();
    void muestraCuenta();
    void nuevoCalificador();
    void modoBorrar();
    QStringList elegidos() const;

    App &m_app;
    bool m_soloPendientes;
    QString m_grupo = QStringLiteral("1");
    QStringList m_seleccion;  // codes as text; removed ones left blank
    QHash<int, short> m_celdas;  // row * kColumnas + column -> code
    bool m_cambiado = false;
    bool m_borrando = false;
    QPoint m_ultima;
};

// The mode word of MuestraModificadores that writes nothing.
inline constexpr char16_t kModificadoresSinGrabar[] = u"NOGRABAR";

// Shows the modifiers dialog modally. `modo` names the mode: a line number
// of the current table (MesaActual) gets the chosen qualifiers written when
// a change was accepted (and the line editor's ModificadoAlgo set);
// "NOGRABAR" writes nothing and leaves the choice in CalificadoresPendientes.
void MuestraModificadores(App &app, const QString &modo);

} // namespace tpv
