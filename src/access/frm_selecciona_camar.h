#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QString>

namespace tpv {

// The operator grid with one accept key.
// Activation (SoloActivos false): every operator by name with "Sí"/"No"
// for Activo; the rows marked (a touch or Enter toggles a row's mark) are
// made active by the accept key. Unmarking never deactivates anyone.
// Pick (SoloActivos true): the active operators only, titled
// "Selecciona operador cambio"; a touch shows the mark on that row alone;
// the accept key leaves the code of the current row in Resultado() (empty
// when the list is empty); Enter toggles the current row's picture without
// clearing the others.
// The screen ends only through the accept key, which sets SoloActivos back
// to false.
class FrmSeleccionaCamar : public QDialog
{
    Q_OBJECT

public:
    // Grid columns.
    enum Columna { ColMarca = 0, ColNombre = 1, ColActivo = 2, ColCodigo = 3, ColMarcaTexto = 4 };

    FrmSeleccionaCamar(App &app, bool soloActivos, QWidget *parent = nullptr);

    bool SoloActivos = false;

    QFrame *FrameCentrado = nullptr;
    QLabel *LblNombre = nullptr;
    QTableWidget *Calificadores = nullptr;
    ui::TouchButton *Command1 = nullptr;  // accept

    // A touch on a row; Enter on the current row (toggles without clearing
    // the other rows' pictures).
    void PulsaFila(int fila);
    void MarcaFilaActual();
    bool FilaMarcada(int fila) const;

    void reject() override;

    // Pick mode, after the accept key: the code of the operator chosen,
    // empty when the list was empty.
    const QString &Resultado() const { return m_elegido; }

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void CargaRejillaOperadores();
    void ActivaOperadoresMarcados();
    void acepta();
    void alternaMarca(int fila);
    App &m_app;
    QString m_elegido;
};

// Shows FrmSeleccionaCamar modally in activation mode, then reads the
// operators again so the pickers list who is active now.
void MuestraActivaOperadores(App &app);
// Shows it in pick mode; the chosen operator's code (empty when none).
QString EligeOperadorActivo(App &app);

} // namespace tpv
