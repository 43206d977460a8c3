#pragma once

#include "core/documento.h"
#include "core/documento_entrada.h"
#include "core/totales_documento.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <stdexcept>

namespace tpv {

class App;

// Purchasing records: suppliers, warehouses, conversion factors, goods
// receipts and supplier invoices, each supplier's last purchase, and the
// stock and average cost of the articles received. Amounts are whole cents;
// unit prices ten-thousandths of a euro.

struct Proveedor {
    QString CIF;
    QString Nombre;
};
struct Almacen {
    QString Codigo;
    QString Nombre;
};
struct FactorConversion {
    QString codfactor;
    QString Descripcion;
    double Unidades = 1;
};

// Suppliers by name, warehouses by name, factors by description.
QList<Proveedor> TodosProveedores(App &app);
QList<Almacen> ListaAlmacenes(App &app);
QList<FactorConversion> CargaFactoresConversion(App &app);
// The factor's description; empty when no factor has that code.
QString DameDescripcionFactor(App &app, const QString &codfactor);

// A unit price in ten-thousandths of a euro, rounded half away from zero.
qint64 ADiezmilesimas(double precio);
double DeDiezmilesimas(qint64 p);

// One line of a receipt.
struct LineaEntrada {
    QString CodigoProducto;
    QString Descripcion;
    QString FactorConversion = QStringLiteral("0");  // "0": none
    QString DescripcionFactor;
    double CantidadEntrada = 0;
    double CantidadProporcional = 1;  // stock units per unit received
    qint64 PrecioEntrada = 0;         // ten-thousandths, without VAT
    double DescuentoLinea = 0;        // percent
    double IvaAplicado = 0;           // percent
    Centimos Bruto = 0;               // amount after the discount, without VAT
    Centimos IvaTotal = 0;
    bool Aceptada = true;

    double CantidadEntradaTotal() const { return CantidadEntrada * CantidadProporcional; }
};

// The line's amount (quantity x price less the discount) and its VAT, each
// rounded to cents once; no VAT when the receipt's channel carries none.
void RecalculaLinea(LineaEntrada &l, bool sinIvaCanal);

// The VAT breakdown of a receipt: at most five rates, compared as numbers,
// each rate's VAT worked out once on its base (the one totals calculation,
// as the stored receipt holds it).
struct SlotIva {
    bool usado = false;
    double Porcentaje = 0;
    Centimos Base = 0;
    Centimos Cuota = 0;
};
struct TotalesEntrada {
    std::array<SlotIva, 5> TablaIvas{};
    bool ErrorIvas = false;  // an accepted line's rate found no free slot
    Centimos Base = 0;
    Centimos Iva = 0;
    Centimos Total = 0;
};
// Over the accepted lines with an article, in order; no VAT when the
// receipt's channel carries none.
TotalesEntrada RecalculaTotales(const QList<LineaEntrada> &lineas, bool sinIvaCanal = false);

// A receipt as the goods-receipt screen hands it over to be saved.
struct EntradaMercancia {
    QString CifProveedor;
    QString NombreProveedor;
    QString CodigoAlmacen;
    QString NFactura;   // the supplier's document number
    QString NPedido;
    QString Referencia;
    QString Canal = QStringLiteral("0");
    double DtoGlobal = 0;
    double DtoPP = 0;
    Centimos Portes = 0;
    bool EsFactura = false;
    // A supplier order (the order screen): numbered in the orders' list, the
    // next number when NFactura is empty.
    bool EsPedido = false;
    QList<LineaEntrada> Lineas;  // accepted or not; only accepted ones with an article are stored
};

// The keys of a supplier's document: receipt and invoice rows.
inline QString ClaveEntrada(const QString &cif, const QString &documento) { return ClaveEntradaMercancia(cif, documento); }
inline QString ClaveFactura(const QString &cif, const QString &documento) { return ClaveFacturaProveedor(cif, documento); }

// The receipt as the one document value: its stored lines only (accepted,
// with an article and a description), each line's amount worked out by
// RecalculaLinea from its quantity, price and discount.
Documento DocumentoDeEntrada(const EntradaMercancia &e);

struct EntradaGrabada {
    QString Numero;        // the document number stored (an order's, when it took the next)
    QString ClaveEntrada;
    QString ClaveFactura;  // empty for a delivery note
    TotalesEntrada Totales;
    int LineasGrabadas = 0;
};

// Stores the receipt through GrabaDocumento, in one transaction: its header
// row (and for an invoice the invoice row and its summary line), its
// accepted lines, the supplier's last purchase, and for every line the
// stock of the warehouse and the article's stock and average cost (see
// EscribeEntradaMercancia). Refused (EntradaRechazada, nothing written):
// no supplier, an empty receipt number, more than five VAT rates, a
// document of that supplier and number already stored, an order number
// taken by another order. A database error
// rolls everything back and reaches the caller (db::DbError).
EntradaGrabada GrabaEntradaMercancia(App &app, const EntradaMercancia &e);

// ActualizaStockCoste (core/documento_entrada.h) under the supplier-order
// screen's name.
inline void ActualizaStockCosteArticulo(App &app, const QString &almacen, double unidades, const QString &articulo)
{
    ActualizaStockCoste(app, almacen, unidades, articulo);
}

// A document of the supplier as loaded on the screen.
struct EntradaCargada {
    bool Existente = false;  // stored already: shown for viewing only
    QList<LineaEntrada> Lineas;
};
// The stored lines of the supplier's document (receipt and invoice rows)
// by line number; when none, a new receipt starting from the supplier's
// last purchase. Descriptions of articles no longer in the master read
// "Articulo Borrado".
EntradaCargada CargaEntrada(App &app, const QString &documento, const QString &cif);

// The recipe articles' costs from their components' costs, inner recipes
// first; a recipe that contains itself through its components is left out
// and named in the answer. `progreso` is told (done, total) as it starts
// and after each recipe.
struct CostesEscandallos {
    int Actualizados = 0;
    QStringList EnCiclo;
};
CostesEscandallos ActualizaCostesMedios(App &app, const std::function<void(int, int)> &progreso = {});
inline CostesEscandallos ActualizaCostesEscandallos(App &app) { return ActualizaCostesMedios(app); }

// The supplier-order screen's next order number: one more than the largest
// leading number of pedidos.npedido ("1" when none).
QString DameSiguientePedido(App &app);

// One line of a warehouse inventory.
struct LineaInventario {
    QString Almacen;
    QString Codigo;
    QString Descripcion;
    double Stock = 0;
    double Costo = 0;   // the article's unit cost without taxes, as stored
    Centimos Valor = 0; // stock x cost, rounded to the cent
};

// What the inventory counts.
struct OpcionesInventario {
    QString Almacen;           // empty: every warehouse
    QString Articulo;          // empty: every article
    QString Familia;           // empty: every family
    bool VentasSinCierre = false;   // less what the open period sold
    bool SeparadoPorAlmacenes = false;
    bool SoloPositivo = false;
};

// The stock of the warehouse's articles by code (summed over the
// warehouses unless they are to be kept apart), each valued at its cost
// once the stock is known. Throws db::DbError.
QList<LineaInventario> InventarioAlmacen(App &app, const OpcionesInventario &o);

} // namespace tpv
