#pragma once

#include "documents/documentos_emitidos.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>

namespace tpv {

// The line picker of a partial refund: the document's lines with what is
// still refundable of each; the operator marks lines (a marked line is
// taken back whole, what is left of it) and may type a smaller quantity for
// the line chosen with "Cantidad". "Aceptar" with nothing marked, or
// "Salir", cancels. The choice is in `Elegidas`, empty unless "Aceptar"
// closed the screen.
class FrmSeleccionaLineasDarBaja : public QDialog
{
    Q_OBJECT

public:
    FrmSeleccionaLineasDarBaja(App &app, const DocumentoEmitido &doc, const QList<double> &devolvibles,
                               QWidget *parent = nullptr);

    QString Origen;  // the document's short code, shown in the title
    QList<LineaADevolver> Elegidas;

    QLabel *Label1;
    QTableWidget *Lineas;
    ui::TouchButton *CmdCantidad, *CmdAceptar, *cmdCancelar;

    // Marks or unmarks row `fila` (0-based) with the quantity left of it.
    void MarcaFila(int fila);
    // The quantity to take back of a marked row; false when it is not
    // more than 0 nor at most what is left.
    bool PonCantidad(int fila, double cantidad);

private:
    App &m_app;
    QList<double> m_devolvibles;
    QList<double> m_cantidades;  // 0: not marked
    void pinta(int fila);
};

} // namespace tpv
