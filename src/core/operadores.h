#pragma once

#include "platform/recordset.h"

#include <QString>
#include <QVector>

namespace tpv {

class App;

// One operator of table Operadores as the pickers and name look-ups read it.
struct DatosOperador {
    QString Nombre;    // "Sin Nombre" when the column is null; "..." in an unused slot
    QString Codigo;    // as stored; empty in an unused slot
    QString Foto;      // picture file, "SINFOTO" when none; "NOFOTO" in an unused slot
    bool Activo = false;
    bool Reparto = false;
    QString CodigoBarras;  // card code before the first '*', the whole column without one; "0" when null
    QString CodigoBarras2;  // card code after the first '*'; empty without one
};

// The operators cache. Reached through app.state<EstadoOperadores>().
struct EstadoOperadores {
    // Slot = operator code (0 to the highest code); codes without an
    // operator hold the unused-slot values.
    QVector<DatosOperador> ListaOperadores;
    // The operators in the order read (by name or by code, as
    // OrdenaOperadoresPorNombre says); slot 0 unused.
    QVector<DatosOperador> ListaOperadoresOrden;
    // Length of the longest first card code; a wristband read of this
    // length is complete.
    short LongitudCodigoBarrasOperador = 0;
};

// Every row of Operadores with its columns Codigo, Nombre, Foto, Activo,
// CodigoBarras, Reparto and Comision: by the numeric value of the code
// (`porCodigo`, so 9 before 10) or by name, operators without one first on
// both engines. A failing query throws db::DbError.
db::Recordset DameOperadores(App &app, bool porCodigo);

// Brings the columns of Operadores up to date, then rebuilds both lists,
// LongitudCodigoBarrasOperador and ImprimeComisiones. A code that is not a whole
// number from 0 to 32767 throws ErrorPrograma and leaves the lists as they
// were; a database failure throws db::DbError.
void CargaOperadores(App &app);

} // namespace tpv
