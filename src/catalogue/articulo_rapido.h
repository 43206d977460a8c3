#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace tpv {

class App;

// An article as the quick creation screen shows and stores it. Prices and
// numbers are already checked numbers; texts are stored as given.
struct ArticuloRapido {
    QString Codigo;
    QString CodigoFamilia;
    QString Descripcion;
    QString DescripcionTactil;
    std::array<double, 10> Pvp{};  // PVP1 to PVP10
    double Iva = 0;                // sale VAT rate
    double IvaCompra = 0;
    int Orden = 0;
    QString CodigoBarras = QStringLiteral("0");
    std::array<QString, 5> CodigosBarras{};  // CodigoBarras2 to CodigoBarras6
    QString LugarPreparacion;                // place names joined by "#"
    bool Peso = false;                       // a weight article (StockMax 1)
};

// The extras group a new extra joins.
struct AltaExtra {
    QString CodExtras;  // the group's number, as text
    QString Nombre;     // the group's name (Extras.Descripcion)
    bool PvpCero = false;
};

struct FamiliaRapida {
    QString Codigo;
    QString Descripcion;
};

struct GrupoExtrasRapido {
    QString CodExtras;
    QString Descripcion;
};

struct ArticuloParecido {
    QString Codigo;
    QString Descripcion;
    QString Familia;  // the family's description
};

// The VAT rates of TiposIva, lowest first, as numbers written as text.
QStringList DameTiposIvaRapido(App &app);
// The extras groups, one row per name and number, by number.
QList<GrupoExtrasRapido> DameGruposExtras(App &app);
// The families but "00" by description; only the sellable ones unless todas.
QList<FamiliaRapida> DameFamiliasRapidas(App &app, bool todas);
// The preparation places: the kitchen printers of the till's settings file.
QStringList DameLugaresPreparacionRapido(App &app);
// The family code followed by the first free counter "00", "01" ... "99",
// "100" ... that no article's code takes.
QString DameSiguienteCodigoFamilia(App &app, const QString &familia);
// Some article carries that barcode as its first barcode.
bool ExisteCodigoBarras(App &app, const QString &codigo);
bool ExisteArticuloEnExtras(App &app, const QString &grupo, const QString &articulo);
// The articles of a family whose description holds the name (without regard
// to case), neither combinations nor serving forms, by family and description.
QList<ArticuloParecido> BuscaNombresParecidos(App &app, const QString &nombre);
// The stored article of that code, nulls read as empty or 0.
std::optional<ArticuloRapido> DameArticuloRapido(App &app, const QString &codigo);
// The equivalence surcharge rate of a VAT rate; 0 when none is found.
double DameRecargoTipoIva(App &app, double iva);

// Stores the article in one transaction: inserted as a sellable article of
// type "O" (no stock, created today, picture "SINFOTO", the default colours)
// or, with modificar, its family, texts, prices, taxes, barcode and places
// changed; then its further barcodes, its weight mark (StockMax 1 or 0) and
// the surcharge rate of its VAT. With an extra, the article joins the group
// unless it is already a member, with the group's count of free extras.
// Nothing stays written when a step fails. Throws db::DbError, also when
// the code is taken or the extra's group has no rows. With `leido` (the
// article as the form loaded it) an update changes the row only while it
// still holds what was read: one changed at another till meanwhile is no
// save, and the error says so.
void GrabaArticuloRapido(App &app, const ArticuloRapido &articulo, bool modificar,
                         const std::optional<AltaExtra> &extra = std::nullopt,
                         const ArticuloRapido *leido = nullptr);

} // namespace tpv
