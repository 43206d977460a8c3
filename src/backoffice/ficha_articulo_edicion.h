#pragma once

#include <QString>

#include <array>
#include <optional>
#include <stdexcept>

namespace tpv {

class App;

// The background colour of an article button that has none of its own
// (red 232, green 236, blue 79).
inline constexpr const char *kColorFondoFicha = "5237992";

// What the article card shows and corrects of one article.
struct FichaEdicion {
    QString Codigo;
    QString CodigoBarras;
    QString Descripcion;
    QString DescripcionTactil;
    std::array<double, 10> Pvp{};
    std::array<bool, 10> PvpNulo{};  // a price never given: its box shows none
    std::array<QString, 5> CodigosBarrasExtra;  // CodigoBarras2 to CodigoBarras6
    // None: stored Null (a load), or not to be written (a save).
    std::optional<int> Orden;
    bool Vendible = false;
    // Empty: the default background, black text. A colour never given reads
    // as the default the sales buttons draw for it, so that a save does not
    // turn it into an empty text the buttons cannot draw.
    QString Color;
    QString ColorTexto;
    QString Foto = QStringLiteral("SINFOTO");
    double Stock = 0;    // stored stock less what the open period sold
    double Costo = 0;
};

// The article whose code is the text; when no code is it, the one article
// whose barcode (main, second or third) is it. Nothing when none, or when
// several articles carry that barcode. Throws db::DbError.
std::optional<FichaEdicion> CargaFichaArticulo(App &app, const QString &codigoOBarras);

// A card save refused before anything is written.
class FichaRechazada : public std::runtime_error
{
public:
    explicit FichaRechazada(const QString &texto) : std::runtime_error(texto.toStdString()) {}
};

// Stores what the card corrects (barcodes, descriptions, prices, order,
// colours, picture, "Visible") in one transaction, then reloads the
// article cache. Refused (FichaRechazada): a barcode that another article
// already carries, or one given twice on the card ("0" and empty are no
// barcode); the article changed by another till since the card read it
// (`leida`). Throws db::DbError.
void GrabaFichaArticulo(App &app, const FichaEdicion &f, const FichaEdicion &leida);

} // namespace tpv
