#pragma once

#include <QDate>
#include <QString>

#include "state/centimos.h"

#include <optional>
#include <vector>

namespace tpv {

class App;
namespace db {
class Recordset;
}

// One line of the period as the closing reads it.
struct LineaPeriodoCierre {
    std::optional<QString> CodigoArticulo;
    double Cantidad = 0;
    double IvaArticulo = 0;
    std::optional<double> Numerico;
    std::optional<double> RecargoImporte;
    std::optional<double> Recargo;  // the surcharge rate
    std::optional<QString> Operador;
    bool FamiliaVendible = false;
};

// One document of the period with its stored totals (the amounts in cents)
// and the range of its lines in PeriodoCierre::Lineas.
struct DocumentoPeriodoCierre {
    QString Documento;
    Centimos Importe = 0;
    std::optional<double> Descuento;
    Centimos Base = 0;
    std::optional<double> Iva;
    QString Cliente;
    bool ClienteConFicha = false;  // the customer has a row in Clientes
    std::optional<QString> Dni;
    QDate Fecha;
    QString FormaPago, FormaPago1, FormaPago2;
    Centimos Importe1 = 0, Importe2 = 0;
    bool CuentaIva = false;     // not a delivery note nor a ticket replacement
    bool NoSustituye = false;   // does not replace tickets
    size_t PrimeraLinea = 0, FinLineas = 0;
};

// The till's open period read once for the closing's document check, its
// figures (tax table, commission base, documents issued) and its stock:
// the documents in code order, each with its lines in line order.
struct PeriodoCierre {
    std::vector<DocumentoPeriodoCierre> Documentos;
    std::vector<LineaPeriodoCierre> Lineas;
};

// Reads the period of the till in one statement, each cell typed as it
// arrives.
PeriodoCierre LeePeriodoCierre(App &app, const QString &caja);
// The same from its rows as LeeLineasPeriodoCierre gives them.
PeriodoCierre PeriodoCierreDe(db::Recordset &lineas);
// One open-period document of any till by its code, read the same way.
PeriodoCierre LeeDocumentoPeriodoCierre(App &app, const QString &documento);

} // namespace tpv
