#pragma once

#include "orders/aparcados.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <optional>

namespace tpv {

// The parked-tickets window: the lines of the parked tickets (all tills, or
// this till's with PARKING_SEPARA2_CAJA, or the current operator's with
// PARKING_OPERADOR), a row per line under a heading row, the values a
// ticket's lines share drawn once. Choosing a row opens its ticket:
// Resultado() takes its number. The keys arm
// a mode for the next choice: "Visualiza" previews the ticket, "Fusion"
// joins the first ticket chosen into the second, "Cambia responsable
// documento" hands the ticket to another operator. A press on the notes
// column edits the ticket's note. Every other way out leaves Resultado()
// empty.
class FrmAparcados : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAparcados(App &app, QWidget *parent = nullptr);

    // Load and show the list (disarms merge and view).
    void CargaAparcados();
    // Only the current operator's tickets; with none says so and, with
    // `cerrarSiVacio`, closes the window shortly after.
    void CargaAparcadosOperador(bool cerrarSiVacio);
    // Acts on the ticket of grid row `fila` as the armed mode says.
    void SeleccionaAparcado(int fila);
    // A press on a grid cell: the notes column edits the note, any other
    // column chooses the row.
    void PulsaCelda(int fila, int columna);
    // The grid row of the first line of ticket `aparcado`; -1 when not listed.
    int FilaDeAparcado(int aparcado) const;

    // "TA0000000000012" -> "TA 12": the first two characters, a blank and
    // the number of the rest without leading zeros.
    static QString FormateaNumeroDocumento(const QString &texto);

    // The parked ticket chosen to open; nothing when none was.
    std::optional<int> Resultado() const { return m_elegido; }

    QTableWidget *Aparcados = nullptr;
    QWidget *Frame1 = nullptr;                   // the keys, on the right
    QWidget *Frame3 = nullptr;                   // the strip along the bottom
    ui::TouchButton *Command1 = nullptr;         // "Salir"
    ui::TouchButton *Command2 = nullptr;         // "Visualiza"
    ui::TouchButton *Command3 = nullptr;         // "Fusion"
    ui::TouchButton *SonicClickUltra1 = nullptr; // "Cambia responsable documento"
    ui::TouchButton *fpBtn1 = nullptr;           // the current operator's tickets
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *cmdabajo = nullptr;
    QLabel *Label1 = nullptr;                    // "Separado por cajas"
    QLabel *Label2 = nullptr;                    // "Solo de " and the operator
    QTimer *Timer1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    // The first showing fixes the scale of the grid to the window's width
    // and lays the list out again by it.
    void showEvent(QShowEvent *event) override;

private:
    double escala() const;
    void salir();
    void rellena(const QList<LineaAparcada> &lineas);
    void editaObservaciones(int fila);
    void visualiza(int aparcado);
    QString documentoAsignado(int aparcado) const;
    int numeroFila(int fila) const;

    App &m_app;
    QList<LineaAparcada> m_lineas;
    int m_primero = 0;
    int m_segundo = 0;
    bool m_cambioResponsable = false;
    bool m_fusion = false;
    bool m_visualiza = false;
    double m_escala = 0;  // window width / 12375 twips, fixed at the first showing
    std::optional<int> m_elegido;
};

// Equal preview lines joined, as the ticket print groups them: nothing is
// joined when a line has code "0098" or a line of kind "W" has an amount;
// otherwise a line of a kind other than "W" and "F" absorbs the later lines
// with its code, text and unit price (their quantities and amounts added).
QList<LineaAparcada> AgrupaLineasImprimir(const QList<LineaAparcada> &lineas);

} // namespace tpv
