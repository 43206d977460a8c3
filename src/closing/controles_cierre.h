#pragma once

#include "core/totales_documento.h"
#include "ui/declaraciones_pantalla.h"

#include <QFrame>
#include <QStringList>

#include <optional>

namespace tpv {

// The controls the X and Z screens build alike: their figure grids and the
// detail panel that opens over them.

// A read-only figure grid without headers, in the dialogs' bold font.
QTableWidget *RejillaCierre(QWidget *padre, const char *nombre, int filas, int columnas, const QRect &donde,
                            int puntos);
// Puts a text in a cell with its alignment.
void CeldaCierre(QTableWidget *rejilla, int fila, int columna, const QString &texto, Qt::Alignment alineacion);
// A cell of a grid of names and figures: column 0 at the left, the others
// at the right, all centred in height.
void CeldaNombreCifra(QTableWidget *rejilla, int fila, int columna, const QString &texto);

// What the automatic cash machine says it holds, asked under a new short
// command key (ClaveComandoCajon) and noted as ImporteCajon, in cents; nullopt, told,
// when it does not answer.
std::optional<Centimos> NivelCajonAutomatico(App &app);

// The detail panel: fixed-width lines in a fixed-pitch font (List2) and its
// close key (Command3, "Cerrar"). Hidden until shown with its lines.
class PanelDetalleCierre : public QFrame
{
public:
    PanelDetalleCierre(QWidget *padre, const QRect &donde);

    QListWidget *List2;
    ui::TouchButton *Command3;

    // Replaces the lines and shows the panel from `arriba` (pixels) down to
    // the bottom of its parent.
    void muestra(const QStringList &lineas, int arriba);
};

} // namespace tpv
