#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;

namespace tpv {

class App;
namespace ui {
class TouchButton;
}

// One fixed-width report line from three lists with "#" between the entries:
// the cell texts, their alignments (0 left, 1 centred, 2 right; empty counts
// as 1) and their size codes ("1", "2", "3" as FormateaColumna gives them).
// The line starts with `margen` blanks; the width is split into one column
// per cell (rounded half to even); an empty cell adds nothing and widens the
// cell before it by one column; the last cell takes what is left.
QString ComponeLineaColumnas(const QString &textos, const QString &alineaciones, int ancho,
                             const QString &tamanos, int margen = 0);

// The listing viewer: the lines in a fixed-pitch font, and "Salir".
class FrmImprimir : public QDialog
{
    Q_OBJECT

public:
    FrmImprimir(App &app, const QStringList &lineas, QWidget *parent = nullptr);

    QListWidget *List1;
    ui::TouchButton *CmdSalir;
};

// The printable text of a report line: the printer's mode commands taken out.
QString TextoVisibleLinea(const QString &linea);

// Shows the lines in the listing viewer, modally.
void MuestraListado(App &app, const QStringList &lineas, QWidget *parent = nullptr);

} // namespace tpv
