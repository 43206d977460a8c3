#pragma once

#include <QList>
#include <QString>

namespace tpv {

// The payment method a reservation's prepayment pays its table's sale with:
// money the till counted when it was taken, so it moves no drawer money at
// the sale (hidden from the payment screen's list).
inline const QString kFormaPagoPrepago = QStringLiteral("PRE");
// The payment method of a refund given as a voucher when the refund is a
// ticket or invoice (certified invoicing), and of the sale that spends
// that voucher: no drawer money moves either time, and the refund's
// record, not a negative line of the later sale, declares what went back.
inline const QString kFormaPagoVale = QStringLiteral("VAL");

// A payment method as the payment screen and the printers see it.
struct FormaPagoLista {
    QString Codigo;
    QString Descripcion;       // "Sin definir" when the row has none
    QString TipoImpresion{};   // "N" when the row has no description
    bool Oculta = false;       // Orden 100 or more: left out of the payment screen
};

// Whether the two-payment screens and the company-card top-up may offer a
// method: cash always, any other only when it prints (print type not "N").
inline bool AdmiteFormaPago(const QString &tipoImpresion, const QString &codigo)
{
    return codigo == u"CON" || tipoImpresion != u"N";
}

// A VAT rate (a VAT group) with the amounts of the last breakdown of a
// document (CalculaDesgloseIva and its siblings, printing/totales_iva.h), in
// cents. The start-up load fills the rate, its name and its surcharge rate;
// the breakdowns rewrite only the amounts. The same record holds a
// document's totals (TotalesVenta).
struct GrupoIva {
    double CodigoIva = 0;       // rate in percent, also the key
    QString Descripcion;
    double CodigoRecargo = 0;   // equivalence surcharge rate in percent
    qint64 Base = 0;            // taxable base of the lines at this rate
    qint64 Cuota = 0;           // VAT amount of those lines
    qint64 Total = 0;           // base plus VAT
    qint64 BaseRecargo = 0;     // base of the equivalence surcharge
    qint64 CuotaRecargo = 0;    // amount of the equivalence surcharge
    qint64 BaseMasRecargo = 0;  // surcharge base plus surcharge amount
    // A rate TiposIva lacks, added by a breakdown so that its lines still
    // count; the next breakdown drops it before it starts.
    bool SinTipoIva = false;
};
using TipoIvaLista = GrupoIva;

// Payment methods and VAT rates loaded at start-up. Both lists start at
// index 1; index 0 is always an empty record. Reached through
// app.state<CatalogoCobros>().
struct CatalogoCobros {
    QList<FormaPagoLista> ListaFormasPago{FormaPagoLista{}};
    QList<GrupoIva> ListaTiposIva{GrupoIva{}};
};

} // namespace tpv
