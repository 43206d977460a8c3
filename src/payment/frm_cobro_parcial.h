#pragma once

#include "core/totales_documento.h"
#include "state/linea_ticket.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>

#include <optional>

namespace tpv {

// The partial-payment line picker: lists the stored lines of the table
// given and lets the operator choose, line by line, the quantity to pay
// now. Accepting hands the chosen lines back in Resultado(), also left in
// LineasCobroParcial (from index 1; Nlinea names the stored line each comes
// from); leaving, or accepting with nothing chosen, leaves Resultado()
// empty. It writes nothing: the chosen
// quantities leave the table only in the transaction that stores their
// document, so a payment abandoned or failed leaves the table as it was.
class FrmCobroParcial : public QDialog
{
    Q_OBJECT

public:
    FrmCobroParcial(App &app, const QString &mesa, QWidget *parent = nullptr);

    // The lines chosen, from index 1 as LineasCobroParcial; empty while
    // none are (left, or still open).
    const std::optional<QList<LineaTicket>> &Resultado() const { return m_elegidas; }

    QFrame *FrameCentrado = nullptr;
    QLabel *Label2 = nullptr;              // "Cobro parcial"
    QTableWidget *MshTitulo = nullptr;
    QTableWidget *Traspaso = nullptr;      // one row per stored line
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *cmdabajo = nullptr;
    ui::TouchButton *Command1 = nullptr;   // "Cobrar"
    ui::TouchButton *Command3 = nullptr;   // "Salir"

    // The screen's steps, also run by scripts and tests.
    void MarcaLineaParcial(int fila);      // mark or unmark a row (0 = first)
    bool TodoSeleccionado() const;
    void AceptaCobroParcial();
    bool Marcada(int fila) const;

    QString MesaParcial;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Enter on the list marks or unmarks its current row, as a touch does.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Linea {
        LineaTicket l;
        Centimos Precio = 0;          // the stored line's amount
        QString CantidadTraspaso = QStringLiteral("0");
    };
    void CargaLineasParcial();
    void marca(int fila, const QString &cantidad);
    void desmarca(int fila, bool columnaCinco);
    bool componenteDe(const QString &cabeza, const QString &tipo) const;

    App &m_app;
    QList<Linea> m_lineas;
    std::optional<QList<LineaTicket>> m_elegidas;
};

} // namespace tpv
