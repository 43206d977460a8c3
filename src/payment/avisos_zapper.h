#pragma once

#include "core/ajustes_maquina.h"
#include "core/totales_documento.h"

#include <QList>
#include <QString>

namespace tpv {

class App;

// "SI" while QR payment results wait to be looked at; the notices screen
// sets it to "NO" when it is left.
inline const Ajuste<QString> kAlgoZapper{"ValoresDefecto", "ALGO_ZAPPER", QStringLiteral("NO")};

// One QR payment of the open period as the notices screen lists it.
struct AvisoZapper {
    QString Documento;      // type and series, then the number without zeros
    QString MesaCliente;    // table, a line break, the customer's name
    QString Operador;
    QString FechaHora;      // date, a line break, hours and minutes
    Centimos Importe = 0;     // the document's amount
    Centimos Pagado = 0;      // this payment
    Centimos Diferencia = 0;  // still owed (above 0) or overpaid (below 0)
    QString MerchantOrderId;
};

// The sum of the payments of the order not yet handled (Tratado 0), each to
// the cent: what every reader of the paid total takes. A payment without an
// amount adds nothing, rather than voiding the payments beside it (the sale
// would be charged again for what the customer paid). Throws db::DbError.
Centimos SumaPagadoZapper(App &app, const QString &orden);
// The same, 0 when there are none or on an error (logged).
Centimos DameImportePagadoZapper(App &app, const QString &orden);

// Marks the payments of the order not yet handled as handled (Tratado 1).
// Throws db::DbError.
void MarcaZapperTratado(App &app, const QString &orden);

// The QR payments of the open period, newest first. Throws db::DbError,
// also when what an order still owes cannot be read.
QList<AvisoZapper> CargaAvisosZapper(App &app);

} // namespace tpv
