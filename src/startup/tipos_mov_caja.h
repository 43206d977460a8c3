#pragma once

#include <QList>
#include <QString>

namespace tpv {

class App;

// A type of cash movement as the cash movement screen offers it.
struct TipoMovCaja {
    QString Sentido;      // "ENTRADA", "SALIDA", "ENTRADAYSALIDA", or empty: not offered
    QString Descripcion;  // the row's description up to its first "#"
    QString Codigo;
};

// Reached through app.state<TiposMovimientoCaja>().
struct TiposMovimientoCaja {
    // Element h (from 1) belongs to the h-th row of TiposMovCaja; element 0
    // and the elements of types not offered stay empty.
    QList<TipoMovCaja> ListaTiposMovCaja{TipoMovCaja{}};
};

// Builds ListaTiposMovCaja from table TiposMovCaja: the reserved types of the
// program are left empty ("INICIACAJA" only while the automatic cash machine
// is in use); "#S" in a description marks money out, "#E" money in, no "#"
// both. A failing read leaves the list with element 0 only; no message.
void CArgaComboMovCAjaBrulo(App &app);

} // namespace tpv
