#pragma once

#include "kitchen/siguientes_platos.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

namespace tpv {

// The next-courses dialog of the line editor: the open table's lines
// already in the kitchen with a quantity still to call. A row pressed is
// ticked with its quantity (asked on the keypad when it is not 1), and so
// is the current row on Enter;
// "Aceptar" stores the called counts and sends the next-course slips,
// "Marcar como servicios" only stores the counts, "Cancelar" nothing.
// Its answer is its exec result: accepted unless left by "Cancelar".
class FrmTraspasoSiguientesPlatos : public QDialog
{
    Q_OBJECT

public:
    explicit FrmTraspasoSiguientesPlatos(App &app, QWidget *parent = nullptr, bool reclamacion = false);

    QTableWidget *Traspaso = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *LblNombre = nullptr;
    ui::TouchButton *Command1 = nullptr;  // Aceptar
    ui::TouchButton *Command2 = nullptr;  // ticks every row
    ui::TouchButton *Command3 = nullptr;  // Cancelar
    ui::TouchButton *command4 = nullptr;  // Marcar como servicios
    ui::TouchButton *cmdArriba = nullptr;
    ui::TouchButton *cmdabajo = nullptr;

    // The lines as loaded (ticks and chosen quantities included).
    const QList<LineaPlato> &lineas() const { return m_lineas.lineas; }
    // The timed message that closes the dialog before it is shown, or "".
    QString motivoCierre() const;

    // A press on grid row `fila` (0 the first line).
    void MarcaLinea(int fila);
    void Todo();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;

private:
    void FormateaRejilla();
    void CargaLineas();
    void muestraFila(int fila);
    void acepta(bool enviar);

    App &m_app;
    bool m_reclamacion;
    LineasPlatos m_lineas;
};

// The claims dialog: the same screen without "Marcar como servicios"; every
// line in the kitchen is listed with the quantity that can be claimed, and
// "Aceptar" sends the claim slips without changing the table.
class FrmReclamaSiguientesPlatos : public FrmTraspasoSiguientesPlatos
{
    Q_OBJECT

public:
    explicit FrmReclamaSiguientesPlatos(App &app, QWidget *parent = nullptr);
};

// Shows the dialog modally, or the timed message that there is nothing to
// call or claim. Answers whether it was accepted.
bool MuestraSiguientesPlatos(App &app, QWidget *parent, bool reclamacion);

} // namespace tpv
