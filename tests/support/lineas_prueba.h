#pragma once

#include "core/documento.h"
#include "core/lineas_mesa.h"
#include "state/linea_ticket.h"

#include <QString>
#include <QVariant>

namespace tpv::test {

// A line for table `mesa`: `cantidad` of the ordinary article ("N")
// `codigo` at `punitario` each, `precio` in all. The values keep the types
// they are given, as the sales screen's own lines do.
inline LineaMesaNueva LineaMesaDe(const QVariant &mesa, const QString &codigo, const QString &descripcion,
                                  const QVariant &cantidad, const QVariant &punitario, const QVariant &precio)
{
    LineaMesaNueva l;
    l.NMESA = mesa;
    l.Codigo = codigo;
    l.Descripcion = descripcion;
    l.Cantidad = cantidad;
    l.Punitario = punitario;
    l.Precio = precio;
    l.TipoArticulo = QStringLiteral("N");
    return l;
}

// A line for table `mesa` with no kind of line: `cantidad` of article
// `codigo` at `punitario` each, its amount the product of both. The caller
// sets what else it needs before storing it with InsertaLineaMesa.
inline LineaMesaNueva LineaDeMesa(const QString &mesa, const QString &codigo, const QString &descripcion,
                                  double cantidad, double punitario)
{
    LineaMesaNueva l = LineaMesaDe(mesa, codigo, descripcion, cantidad, punitario, cantidad * punitario);
    l.TipoArticulo = QVariant();
    return l;
}

// The same line as till 1 stores it for operator 1 at 10:00 on 5 March
// 2024: an ordinary article ("N") of course "0".
inline LineaMesaNueva LineaDeCajaUno(const QString &mesa, const QString &codigo, const QString &descripcion,
                                     double cantidad, double punitario)
{
    LineaMesaNueva l = LineaMesaDe(mesa, codigo, descripcion, cantidad, punitario, cantidad * punitario);
    l.Caja = QStringLiteral("1");
    l.Operador = QStringLiteral("1");
    l.Grupo = QStringLiteral("0");
    l.Fecha = QStringLiteral("05/03/24");
    l.Hora = QStringLiteral("10:00:00");
    return l;
}

// A ticket line in memory: `cantidad` of `codigo` at `punitario` each,
// `precio` in all.
inline LineaTicket LineaTicketDe(const QString &codigo, const QString &descripcion, double cantidad, double punitario,
                                 double precio)
{
    LineaTicket l;
    l.Codigo = codigo;
    l.Descripcion = descripcion;
    l.Cantidad = cantidad;
    l.Punitario = punitario;
    l.Precio = precio;
    return l;
}

// A document line of `cantidad` of the ordinary article ("N") `codigo`
// adding `importe` at `tipoIva` percent VAT.
inline LineaDocumento LineaDocumentoDe(const QString &codigo, const QString &descripcion, double cantidad, Centimos importe,
                                       double tipoIva)
{
    LineaDocumento l;
    l.codigo = codigo;
    l.descripcion = descripcion;
    l.tipoArticulo = QStringLiteral("N");
    l.cantidad = cantidad;
    l.importe = importe;
    l.tipoIva = tipoIva;
    return l;
}

} // namespace tpv::test
