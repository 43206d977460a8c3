#pragma once

#include <QList>
#include <QString>

namespace tpv {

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

} // namespace tpv
