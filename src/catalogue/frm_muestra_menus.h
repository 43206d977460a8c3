#pragma once

#include "state/linea_ticket.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>

#include <array>
#include <functional>

namespace tpv {

class MatrizLineas;

// A change the review made to a dish its preparation place already has:
// moved to another course or given other qualifiers (Anulado false, the dish
// before and after), or deleted (Anulado true, the dish as it was).
struct CambioPlatoEnviado {
    bool Anulado = false;
    LineaTicket Original;
    LineaTicket Modificado;
};

// The review's changes to sent dishes, in the order they were made; the
// set-menu change of a table line empties the list before its choice and
// tells the kitchen of them once the change is stored, so that a cancelled
// choice tells nothing. Reached through app.state<CambiosRevisionMenus>().
struct CambiosRevisionMenus {
    QList<CambioPlatoEnviado> Cambios;
};

// The review of the dishes chosen for a set menu: one row per chosen dish,
// course by course. A dish can be moved to another course, given other
// qualifiers, or deleted (its fast-food options with it), which closes the
// screen; the course and the qualifiers are asked of AccionesMenus. It
// works on the chosen dishes only; nothing is stored. A change to
// a dish already sent is noted in CambiosRevisionMenus.
class FrmMuestraMenus : public QDialog
{
    Q_OBJECT

public:
    FrmMuestraMenus(App &app, MatrizLineas &elegidos, QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label2;
    QTableWidget *MshBasico;
    ui::TouchButton *cmdArriba;
    ui::TouchButton *cmdabajo;
    ui::TouchButton *Command1;  // "Comentarios"
    ui::TouchButton *Command2;  // "Aceptar"
    ui::TouchButton *Command3;  // "Orden Platos"
    ui::TouchButton *command4;  // "Borrar Plato"

    void CargaRejillaPlatos();
    void pulsaFila(int fila);
    void CambiaCurso();
    void CambiaComentarios();
    void BorraPlato();

private:
    // The course and slot of the current row; false on the heading row.
    bool registro(int &curso, int &slot) const;
    void marcaFila(int fila);
    // Neighbouring rows of one course show one course cell.
    void fusionaCursos();
    void anotaCambio(bool anulado, const LineaTicket &original, const LineaTicket &modificado);

    App &m_app;
    MatrizLineas &m_elegidos;
};

} // namespace tpv
