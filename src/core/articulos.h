#pragma once

#include "platform/recordset.h"
#include "state/catalogo_listas.h"

#include <QList>
#include <QString>

namespace tpv {

class App;

// One article as the sale and the back office see it. A record that no read
// filled is empty (texts empty, numbers 0, flags false): that is also what
// the reads give for a code they do not find, so an empty Codigo means
// "not found".
struct FichaArticulo {
    bool PararCantidad = false;
    double Puntos = 0;
    QString Codigo;
    QString Descripcion;
    QString DescripcionTactil;
    QString CodigoFamilia;
    QString TipoArticulo;
    double Pvp1 = 0;
    double Pvp2 = 0;
    double Pvp3 = 0;
    double Pvp4 = 0;
    double Pvp5 = 0;
    double Pvp6 = 0;
    double Pvp7 = 0;
    double Pvp8 = 0;
    double Pvp9 = 0;
    double Pvp10 = 0;
    double IvaCompra = 0;
    double IvaArticulo = 0;
    double Stock = 0;
    bool EsCompra = false;
    QString CodigoBarras;
    QString CodigoBarras2;
    QString CodigoBarras3;
    QString CodigoBarras4;
    QString CodigoBarras5;
    QString CodigoBarras6;
    bool ConStockMaximo = false;
    bool TieneLotes = false;
    double RecargoEquivalencia = 0;
    QString Foto;
    QString CalificadorObligatorio;
    QString CalificadorDefecto;

    // The price of tariff 1..10; 0 for any other number.
    double pvp(int tarifa) const;
};

// The article catalogue held in memory by the data layer.
// Reached through app.state<CatalogoArticulos>().
struct CatalogoArticulos {
    // Every row of MaestroArticulos in family order, then touch text or
    // description (OrdenacionDtactil). Opened by the start-up load, replaced
    // whole by the reloads; readers scan it from the first row.
    db::Recordset RsArticulos;
    // Some article is managed by lots (DameArticulosConLotes).
    bool HayArticulosConLotes = false;
};

// The statement that fills RsArticulos, by OrdenacionDtactil.
QString SqlCacheArticulos(App &app);

// The record of the first cached article whose Codigo equals the code
// exactly (letter case included); an empty record when none does. Throws
// db::DbError when a column the record needs is null.
FichaArticulo DameFichaArticulo(App &app, const QString &codigo);
// The same record read from the table instead of the cache.
FichaArticulo DameFichaArticuloDesdeBase(App &app, const QString &codigo);
// Stored stock minus what the open period has sold; 0 on any failure.
double DameStockActualArticulo(App &app, const QString &codigo);
// Quantity of the article in the open period's sales lines; throws on failure.
double DameCantidadVendidaSinZeta(App &app, const QString &codigo);
// The path when it names an existing regular file, else "SINFOTO".
QString ValidaRutaFoto(const QString &ruta);
// The first cached article with that code has that type letter.
bool EsArticuloDeTipo(App &app, const QString &codigo, const QString &tipo);
// Reopens RsArticulos; on failure the previous cache stays.
void RecargaArticulos(App &app);
// Rebuilds CatalogoInicio::ListaFamilias (qualifier types included), then
// reopens RsArticulos. Throws db::DbError when the families cannot be read;
// the previous list then stays.
void RecargaFamiliasArticulos(App &app);

// Reads the families of "sELECT * FROM maestrofamilia " into a list shaped
// as ListaFamilias (slot 0 empty). Throws db::DbError on a failed
// statement or a null Codigo, Descripcion or DTactil.
QList<DatosFamilia> LeeFamiliasArticulos(App &app);

// Descripcion of the first family of ListaFamilias (slots 1 on) with that
// code, compared exactly; "" when none.
QString BuscaDescripcionFamilia(App &app, const QString &codigo);
// TipoCalifica of the first family of ListaFamilias with that code while
// BotonCocina is on; "0" when it is off, no family matches or the value is empty.
QString DameTipoCalificaFamilia(App &app, const QString &codigo);

} // namespace tpv
