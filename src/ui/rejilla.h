#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QBoxLayout;

namespace tpv::ui {

// A read-only grid chosen by whole rows, one at a time, without row
// headings: the list grids of the screens.
QTableWidget *CreaRejilla(QWidget *padre, const QString &nombre, const QStringList &titulos);

// Fills the grid with one row per entry, a text per cell (a row shorter
// than the grid leaves its other cells empty), replacing what it held.
void LlenaRejilla(QTableWidget &rejilla, const QList<QStringList> &filas);

// One row of a grid whose first column is the tick of the row: a text per
// cell, the first centred, the row `alto` pixels high.
void LlenaFilaMarcable(QTableWidget &rejilla, int fila, const QStringList &celdas, int alto);

// The two keys scroll the grid `paso` rows up and down, its top row first; a
// scroll past either end is ignored.
void ConectaDesplazamientoFilas(QTableWidget &rejilla, QAbstractButton &arriba, QAbstractButton &abajo, int paso = 1);

// The arrow keys beside a grid, "cmdArriba" at the top and "cmdabajo" at
// the bottom of a column added to `fila`: each moves the grid's scroll bar
// two steps (clamped at either end).
void ColumnaFlechas(QBoxLayout &fila, QTableWidget &rejilla, QAbstractButton &arriba, QAbstractButton &abajo);

} // namespace tpv::ui
