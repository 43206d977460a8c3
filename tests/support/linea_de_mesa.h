#pragma once

#include "core/lineas_mesa.h"

#include <QString>

namespace tpv::test {

// A line for the store of table `mesa`: `cantidad` of article `codigo`,
// `descripcion`, at `punitario` each (its amount the product of both). The
// caller sets what else it needs before storing it with InsertaLineaMesa.
inline LineaMesaNueva LineaDeMesa(const QString &mesa, const QString &codigo, const QString &descripcion,
                                  double cantidad, double punitario)
{
    LineaMesaNueva l;
    l.NMESA = mesa;
    l.Codigo = codigo;
    l.Descripcion = descripcion;
    l.Cantidad = cantidad;
    l.Punitario = punitario;
    l.Precio = cantidad * punitario;
    return l;
}

// The same line as till 1 stores it for operator 1 at 10:00 on 5 March
// 2024: an ordinary article ("N") of course "0".
inline LineaMesaNueva LineaDeCajaUno(const QString &mesa, const QString &codigo, const QString &descripcion,
                                     double cantidad, double punitario)
{
    LineaMesaNueva l = LineaDeMesa(mesa, codigo, descripcion, cantidad, punitario);
    l.Caja = QStringLiteral("1");
    l.Operador = QStringLiteral("1");
    l.TipoArticulo = QStringLiteral("N");
    l.Grupo = QStringLiteral("0");
    l.Fecha = QStringLiteral("05/03/24");
    l.Hora = QStringLiteral("10:00:00");
    return l;
}

} // namespace tpv::test
