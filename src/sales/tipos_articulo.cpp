/*
 * Maps an article's type letter to the branch a code lookup takes, and picks the letter that a
 * combination's component lines carry. Each of the three lookups hands its own table to one shared
 * search, so a letter left out of a table is a plain article for that lookup alone. No state is
 * kept: the answers depend on the arguments only.
 */
#include "sales/tipos_articulo.h"

namespace tpv {

namespace {

struct Letra {
    char16_t letra;
    RamaArticulo rama;
};

// The order in which each lookup tests the letters.
constexpr Letra kOrdenVerificaCodigo[] = {{kTipoCombinado, RamaArticulo::Combinado}, {kTipoFastFood, RamaArticulo::FastFood},
                                          {kTipoMenu, RamaArticulo::Menu},           {kTipoCombinadoA, RamaArticulo::CombinadoA},
                                          {kTipoLicor, RamaArticulo::Licor},         {kTipoCombinadoV, RamaArticulo::CombinadoV}};
// "H" has no row here, so it gives Normal in this lookup but Combustible through kOrdenTactil.
constexpr Letra kOrdenTactilMulti[] = {{kTipoCombinadoZ, RamaArticulo::CombinadoZ}, {kTipoCombinado, RamaArticulo::Combinado},
                                       {kTipoMenu, RamaArticulo::Menu},             {kTipoLicor, RamaArticulo::Licor},
                                       {kTipoFastFood, RamaArticulo::FastFood},     {kTipoCombinadoV, RamaArticulo::CombinadoV},
                                       {kTipoCombinadoA, RamaArticulo::CombinadoA}};
constexpr Letra kOrdenTactil[] = {{kTipoCombustible, RamaArticulo::Combustible}, {kTipoCombinadoZ, RamaArticulo::CombinadoZ},
                                  {kTipoCombinado, RamaArticulo::Combinado},     {kTipoMenu, RamaArticulo::Menu},
                                  {kTipoLicor, RamaArticulo::Licor},             {kTipoFastFood, RamaArticulo::FastFood},
                                  {kTipoCombinadoV, RamaArticulo::CombinadoV},   {kTipoCombinadoA, RamaArticulo::CombinadoA}};

// N is deduced from the table, so a row can be added without updating a count. No letter repeats
// within a table, so the row order does not change the answer.
template<size_t N>
RamaArticulo buscaRama(const QString &tipo, const Letra (&orden)[N])
{
    // Exact, one-character comparison: "t" or "TT" is a plain article.
    if (tipo.size() != 1)
        return RamaArticulo::Normal;
    for (const Letra &l : orden)
        if (tipo.at(0) == QChar(l.letra))
            return l.rama;
    return RamaArticulo::Normal;
}

} // namespace

RamaArticulo RamaVerificaCodigo(const QString &tipo)
{
    return buscaRama(tipo, kOrdenVerificaCodigo);
}

RamaArticulo RamaVerificaCodigoTactilMulti(const QString &tipo)
{
    return buscaRama(tipo, kOrdenTactilMulti);
}

RamaArticulo RamaVerificaCodigoTactil(const QString &tipo, const QString &descripcion)
{
    const RamaArticulo rama = buscaRama(tipo, kOrdenTactil);
    // The description counts only when no letter matched: "H" with "VARIOS" stays Combustible,
    // while an empty type with "varios" becomes Varios. Nothing is trimmed, so a trailing blank
    // prevents the match.
    if (rama == RamaArticulo::Normal && descripcion.toUpper() == u"VARIOS")
        return RamaArticulo::Varios;
    return rama;
}

QString TipoLineaComponente(const QString &tipoCombinado, const QString &tipoComponente, bool multiOperador)
{
    // "Z" with a component "L" gives "L" when multiOperador is true and "Z" when it is false; "T"
    // with "L" gives "T" either way.
    if (multiOperador && tipoCombinado == QString(QChar(kTipoCombinadoZ)))
        return tipoComponente;
    return tipoCombinado;
}

} // namespace tpv
