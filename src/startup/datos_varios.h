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

// Copies the company's fiscal parameters (P_NOMCOMERCIAL ... P_DETRACCION_
// PORCENT, _PROVINCIA, _NIF, _NOMBRE of Parametros) into every row of
// DatosVarios (Connection1), adding a row whose NomComercial is "hola" when
// the table has none, then reads the first row into DatosVarios. A
// parameter that is missing, null or empty leaves its column as it was; one
// the column does not take is written to the day log; either way the next
// one follows. Does nothing when the table does not exist. Other errors
// throw db::DbError.
void LeeDatosVarios(App &app);

// Sets `columna` of every DatosVarios row to the Valor of the global
// parameter `codigo`, bound as a value; nothing when the parameter is
// missing, null or empty, or the column is not one of the fiscal columns.
// Database errors reach the caller.
void CopiaParametroDatosVarios(App &app, const QString &codigo, const QString &columna);

} // namespace tpv
