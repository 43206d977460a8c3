#pragma once

#include "documents/documentos_emitidos.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>

namespace tpv {

// The line picker of a partial refund: the document's lines with what is
// still refundable of each (equal lines as one under ImprimirAgrupar; with
// the document's discount in each description and price); the operator
// marks lines (a plain line asks how many of what is left; a set
// menu with its dishes, a line of components with them; a dish or
// component alone, or a voucher line, not by a touch) and may type a
// smaller quantity for the line chosen with "Cantidad"; "Todo" marks every
// line with something left. "Aceptar" with nothing marked, or "Cancelar",
// cancels. The choice is in `Elegidas`, empty unless "Aceptar" closed the
// screen.
class FrmSeleccionaLineasDarBaja : public QDialog
{
    Q_OBJECT

public:
    FrmSeleccionaLineasDarBaja(App &app, const DocumentoEmitido &doc, const QList<double> &devolvibles,
                               QWidget *parent = nullptr);

    QString Origen;  // the document's short code, shown in the title
    QList<LineaADevolver> Elegidas;

    QLabel *LblNombre;
    QTableWidget *Lineas;
    ui::TouchButton *CmdCantidad, *Command2, *CmdAceptar, *cmdCancelar, *cmdArriba, *cmdabajo;

    // A touch or Enter on row `fila`: a plain line with more than one unit
    // left asks the quantity on the keypad (refused above what is left);
    // otherwise as MarcaFila.
    void SeleccionaLineaDarBaja(int fila);
    // Marks or unmarks row `fila` (0-based) with the quantity left of it.
    void MarcaFila(int fila);
    // The quantity to take back of a marked row; false when it is not
    // more than 0 nor at most what is left.
    bool PonCantidad(int fila, double cantidad);
    // "Todo": every row with something left marked whole.
    void MarcaTodo();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // One row: the document lines it stands for (several when grouped).
    struct Fila {
        QList<int> indices;
        QString tipo;
        double quedan = 0;
    };
    App &m_app;
    QList<double> m_devolvibles;
    QList<Fila> m_filas;
    QList<double> m_cantidades;  // per row; 0: not marked
    void pinta(int fila);
    // The rows after a set menu or a line of components that belong to it.
    QList<int> grupo(int fila) const;
};

} // namespace tpv
