#pragma once

#include "core/documentos_venta.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace tpv::test {

// The header of ticket `numero` of series `serie` as a till stores it:
// made on 4 March 2024 at 9:30 by operator "1" at till "1" for table "1",
// paid in cash. Its amounts are the caller's to set.
inline CabeceraVenta CabeceraTicketDe(int numero, const QString &serie = QStringLiteral("A"))
{
    CabeceraVenta h;
    h.Anio = QStringLiteral("24");
    h.Numero = QString::number(numero);
    h.Documento = QStringLiteral("T") + serie + h.Numero.rightJustified(13, u'0');
    h.Serie = serie;
    h.Tipo = QStringLiteral("T");
    h.Fecha = QDate(2024, 3, 4);
    h.Hora = QTime(9, 30);
    h.Caja = QStringLiteral("1");
    h.Operador = QStringLiteral("1");
    h.Mesa = QStringLiteral("1");
    h.FormaPago = QStringLiteral("CON");
    return h;
}

} // namespace tpv::test
