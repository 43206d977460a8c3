#pragma once

#include <QString>

namespace tpv {

class App;

// Code-to-description look-ups on Connection1. Codes are bound parameters.

// The article's short button text (DescripcionTactil, named command
// DevuelveArticulo); " " (one blank) when the article is not found or its
// text is null. Database errors reach the caller as db::DbError.
QString DameDescripcionTactilArticulo(App &app, const QString &codigo);
// The article's description; "Articulo Borrado" when there is no such
// article. Database errors reach the caller.
QString DameDescripcionArticulo(App &app, const QString &codigo);
// The family's touch-button text (DTactil); "Familia No Codificada" when
// there is no such family, its text is null or the database fails.
QString DameDescripcionTactilFamilia(App &app, const QString &codigo);
// DescripcionCaja of the till; "Sin Nombre" when there is no such till.
// Database errors reach the caller.
QString DameNombreCaja(App &app, const QString &caja);

// From the payment methods loaded at start-up (CatalogoCobros, from index
// 1; the code compared exactly). The description ("Multi." for "XXX" in any
// letter case, a sale paid two ways; the code itself when unknown); the
// print type ("F" when unknown); whether the method prints nothing (its
// print type "N"; false when unknown).
QString DameDescripcionFormaPago(App &app, const QString &codigo);
QString DameTipoImpresionFormaPago(App &app, const QString &codigo);
bool FormaPagoNoImprime(App &app, const QString &codigo);

// A customer's tax id (Dato), name, and the name again (Extra), by its
// internal code: "0" is "Cliente Varios" without a look-up; a code without
// customer gives "0", "Cliente Borrado", " ". Database errors reach the
// caller.
struct DatosNombre {
    QString Dato;
    QString Nombre;
    QString Extra;
};
DatosNombre DameNombreDniCliente(App &app, const QString &codigo);

// Some payment method is for payments only (SoloPagos); false when the
// database cannot tell.
bool HayFormasSoloPagos(App &app);

} // namespace tpv
