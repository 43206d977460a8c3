#pragma once

#include "core/totales_documento.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tpv {

class App;

// What one customer consumed, in the closed periods (Ventas) and the open
// one (VentasSinZeta) alike, for the consumption history. Database errors
// reach the caller as db::DbError.

// One past sale of the customer.
struct VentaConsumo {
    QString Documento;      // the stored code
    QDate Fecha;
    QString Hora;           // "HH:MM"
    Centimos Importe = 0;
    int nComensales = 0;
};

// The customer's sales, newest first, with their figures: the month runs
// from a month before `hoy` to `hoy`, both included.
struct ConsumosCliente {
    QList<VentaConsumo> Ventas;
    Centimos UltimaVenta = 0;  // the newest sale's amount
    Centimos Total = 0;
    Centimos TotalMes = 0;
    int NumeroVentas = 0;
    int NumeroVentasMes = 0;
    Centimos MediaMes = 0;     // 0 without sales in the month
    Centimos Media = 0;        // 0 without sales
};
ConsumosCliente CargaConsumosCliente(App &app, const QString &cliente, const QDate &hoy);

// One line of a past sale.
struct LineaConsumo {
    double Cantidad = 0;
    QString Descripcion;
    QString Operador;        // the operator's name
    Centimos Importe = 0;
};
QList<LineaConsumo> LineasConsumo(App &app, const QString &documento);

// The short code of a stored code: type and series letters, then the
// number without leading zeros ("TA0000000000123" -> "TA123"); and back.
QString CodigoCortoConsumo(const QString &documento);
QString DocumentoDeCodigoCorto(const QString &corto);

} // namespace tpv
