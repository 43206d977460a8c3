#pragma once

#include <QString>

namespace tpv {

class App;

// The company's fiscal data of table DatosVarios (Peruvian soles mode).
// Reached through app.state<DatosVarios>().
struct DatosVarios {
    bool Leidos = false;  // a row was read
    QString EmpRazonSoc;
    QString NomComercial;
    QString EmpDireccion;
    QString Provincia;
    QString Distrito;
    QString Departamento;
    QString EmpRuc;
    QString Tipo_op;
    QString codanexo;
    QString guiarem;
    QString detraccion_ctaBN;
    QString detraccion_cod;
    int detraccion_porcent = 0;
    double ImpuestoServicio = 0;
};

// Reads the first row of DatosVarios (Connection1) into DatosVarios,
// adding an empty first row when the table has none. Does nothing when the
// table does not exist. Throws db::DbError.
void LeeDatosVarios(App &app);

} // namespace tpv
