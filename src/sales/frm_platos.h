#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QColor>
#include <QDialog>
#include <QString>

namespace tpv {

// The course picker: one row per course type, its name on the course's
// colour. A row pressed makes that course current (GrupoPlatoActual,
// DescripcionPlatoActual, ColorPlatoActual) and closes the form; "ANULAR
// ASIGNACIÓN" (Command1) switches the course assignment off
// (AsignaGrupoPlatos) and leaves the current course as it was. Opened from
// a set menu (`desdeMenus`) the form is centred without Command1. The
// layout is chosen by the caller alone: a picker opened after the dish-course
// change of a set menu keeps its cancel key.
class FrmPlatos : public QDialog
{
    Q_OBJECT

public:
    explicit FrmPlatos(App &app, QWidget *parent = nullptr, bool desdeMenus = false);

    QTableWidget *MSHPlatos;
    ui::TouchButton *Command1;

    // Presses the row (0 the first course type).
    void pulsaFila(int fila);

private:
    App &m_app;
};

// A decimal colour (red + 256 x green + 65536 x blue) as a colour; white
// when the text is no number.
QColor ColorDesdeDecimal(const QString &decimal);

// Fills a picker grid: hidden code, the name on its colour, hidden colour;
// each row 1000 twips high and the name 3975 twips wide.
void LlenaGridPlatos(QTableWidget *grid, const QList<QStringList> &filas);

// The course-group key of the sales screen: with Dallas keys, the hidden
// exit sequence runs the operator key instead; else the big total button
// is hidden, the course assignment switched on and the key's text turned
// red, FrmPlatos is shown, and when its cancel switched the assignment off
// the text goes back to dark grey; the focus returns to the code box.
// Failures are logged with "cmdgrupos_click" and the next step goes on.
void CmdGrupos_Click(App &app, ui::TouchButton *tecla);

} // namespace tpv
