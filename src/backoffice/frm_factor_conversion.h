#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QString>

#include <optional>

namespace tpv {

// The unit conversion factors as a picker: a touch on a row chooses it
// (CodigoBuscado its code, DescripcionBuscada its description, DatoBuscado
// its units, and the code its Resultado()); "Salir" hands nothing back and
// leaves the results as they were. A list that cannot be read says so.
class FrmFactorConversion : public QDialog
{
    Q_OBJECT

public:
    explicit FrmFactorConversion(App &app, QWidget *parent = nullptr);

    QTableWidget *Imprimir = nullptr;  // columns: code (hidden), description, units
    ui::TouchButton *FpSalir = nullptr;

    // Chooses row r (from 1: row 0 holds the headers).
    void Elige(int r);
    const std::optional<QString> &Resultado() const { return m_elegido; }

private:
    App &m_app;
    std::optional<QString> m_elegido;
};

} // namespace tpv
