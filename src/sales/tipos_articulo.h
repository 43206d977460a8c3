#pragma once

#include <QString>

namespace tpv {

// Article type letters (MaestroArticulos.TipoArticulo) and what the code
// lookups make of them. The letters are compared exactly: a small letter,
// or a letter no lookup knows, is a plain article. Every line carries a
// letter too (TipoArticuloLinea), read later by the kitchen, printing and
// payment.

// Letters with a branch of their own in some lookup.
inline constexpr char16_t kTipoCombinado = u'T';        // components chosen at the sale
inline constexpr char16_t kTipoCombinadoV = u'V';       // the same, the code box keeps the article's code
inline constexpr char16_t kTipoCombinadoZ = u'Z';       // components keep their own letters (buttons only)
inline constexpr char16_t kTipoCombinadoA = u'A';       // single units, some time-charged
inline constexpr char16_t kTipoLicor = u'L';            // spirits and mixed drinks; shop variants
inline constexpr char16_t kTipoFastFood = u'F';         // fast food with options
inline constexpr char16_t kTipoMenu = u'M';             // set menu
inline constexpr char16_t kTipoSorteo = u'Y';           // draw article: sold apart at an asked amount
inline constexpr char16_t kTipoCombustible = u'H';      // fuel (the touch lookup's fuel form)
// Letters given to lines rather than articles.
inline constexpr char16_t kTipoLineaOpcion = u'W';      // a fast-food option line
inline constexpr char16_t kTipoLineaPlato = u'P';       // a set-menu dish line
// The panel entry of the new-article button carries this word, not a letter.
inline constexpr const char *kTipoNuevoArticulo = "NUEVO";

// The branch a lookup takes for an article.
enum class RamaArticulo {
    Normal,       // one priced line
    Combinado,    // "T": picker, one line per component
    CombinadoV,   // "V"
    CombinadoZ,   // "Z"
    CombinadoA,   // "A"
    Licor,        // "L"
    FastFood,     // "F"
    Menu,         // "M"
    Combustible,  // "H"
    Varios,       // an open-text article (description "VARIOS")
};

// The keyboard, search and scanner lookup (VerificaCodigo): tests "T", "F",
// "M", "A", "L", "V"; "Z", "H", "Y" and the rest are plain there.
RamaArticulo RamaVerificaCodigo(const QString &tipo);
// The article buttons in the multi-operator order mode: "Z", "T", "M",
// "L", "F", "V", "A".
RamaArticulo RamaVerificaCodigoTactilMulti(const QString &tipo);
// The article buttons: "H", "Z", "T", "M", "L", "F", "V", "A", then the
// description in capitals equal to "VARIOS".
RamaArticulo RamaVerificaCodigoTactil(const QString &tipo, const QString &descripcion);

// The letter of a component line of a combination: the combination's
// letter, except for "Z" in the multi-operator lookup (`multiOperador`),
// where the component keeps its own.
QString TipoLineaComponente(const QString &tipoCombinado, const QString &tipoComponente, bool multiOperador);

} // namespace tpv
