/*
 * Checks which branch of the sale an article's type letter leads to in three lookups: the typed
 * code, the multi-operator buttons and the plain buttons. One table of letters runs through all
 * three, since the same letter may count in one and be plain in another. Separate tests cover the
 * description Varios and the letter given to component lines.
 */
#include "sales/tipos_articulo.h"

#include <gtest/gtest.h>

namespace {

using tpv::RamaArticulo;

// One letter with the branch expected from each lookup; nombre becomes part of the test's name, so
// it must be unique and purely alphanumeric.
struct CasoLetra {
    const char *nombre;
    const char *tipo;
    RamaArticulo teclado;  // VerificaCodigo
    RamaArticulo multi;    // VerificaCodigoTactilMulti
    RamaArticulo boton;    // VerificaCodigoTactil
};

class TiposArticuloTest : public ::testing::TestWithParam<CasoLetra> {};

TEST_P(TiposArticuloTest, BranchOfEachLookup)
{
    const CasoLetra &c = GetParam();
    const QString tipo = QString::fromLatin1(c.tipo);
    EXPECT_EQ(tpv::RamaVerificaCodigo(tipo), c.teclado);
    EXPECT_EQ(tpv::RamaVerificaCodigoTactilMulti(tipo), c.multi);
    // The description is an ordinary one, so that the letter alone decides the branch.
    EXPECT_EQ(tpv::RamaVerificaCodigoTactil(tipo, QStringLiteral("Cerveza")), c.boton);
}

constexpr RamaArticulo N = RamaArticulo::Normal;

// Letters must match exactly: "t" and "TT" are plain although "T" is not. Z and H are the rows
// where the lookups disagree.
INSTANTIATE_TEST_SUITE_P(
    Letras, TiposArticuloTest,
    ::testing::Values(
        CasoLetra{"T", "T", RamaArticulo::Combinado, RamaArticulo::Combinado, RamaArticulo::Combinado},
        CasoLetra{"V", "V", RamaArticulo::CombinadoV, RamaArticulo::CombinadoV, RamaArticulo::CombinadoV},
        CasoLetra{"ZOnlyOnButtons", "Z", N, RamaArticulo::CombinadoZ, RamaArticulo::CombinadoZ},
        CasoLetra{"A", "A", RamaArticulo::CombinadoA, RamaArticulo::CombinadoA, RamaArticulo::CombinadoA},
        CasoLetra{"L", "L", RamaArticulo::Licor, RamaArticulo::Licor, RamaArticulo::Licor},
        CasoLetra{"F", "F", RamaArticulo::FastFood, RamaArticulo::FastFood, RamaArticulo::FastFood},
        CasoLetra{"M", "M", RamaArticulo::Menu, RamaArticulo::Menu, RamaArticulo::Menu},
        CasoLetra{"HFuelOnlyOnPlainButtons", "H", N, N, RamaArticulo::Combustible},
        CasoLetra{"DrawIsPlainToTheBranches", "Y", N, N, N},
        CasoLetra{"SmallLetterIsPlain", "t", N, N, N},
        CasoLetra{"TwoLettersArePlain", "TT", N, N, N},
        CasoLetra{"Empty", "", N, N, N},
        CasoLetra{"OptionLineLetter", "W", N, N, N},
        CasoLetra{"NewArticleEntry", "NUEVO", N, N, N}),
    [](const auto &info) { return std::string(info.param.nombre); });

// The description counts only when the letter has no branch of its own: X becomes Varios, but T
// stays Combinado.
TEST(TiposArticulo, VariosIsAnOpenTextArticleOnTheButtonsOnly)
{
    EXPECT_EQ(tpv::RamaVerificaCodigoTactil(QStringLiteral("X"), QStringLiteral("Varios")), RamaArticulo::Varios);
    EXPECT_EQ(tpv::RamaVerificaCodigoTactil(QStringLiteral("T"), QStringLiteral("VARIOS")), RamaArticulo::Combinado);
    EXPECT_EQ(tpv::RamaVerificaCodigo(QStringLiteral("X")), RamaArticulo::Normal);
}

// The last argument is the multi-operator case: there Z gives way to the component's own letter B,
// while T is kept.
TEST(TiposArticulo, ComponentLinesKeepTheCombinationLetterButZOnMultiOperator)
{
    EXPECT_EQ(tpv::TipoLineaComponente(QStringLiteral("T"), QStringLiteral("B"), true), QStringLiteral("T"));
    EXPECT_EQ(tpv::TipoLineaComponente(QStringLiteral("Z"), QStringLiteral("B"), true), QStringLiteral("B"));
    EXPECT_EQ(tpv::TipoLineaComponente(QStringLiteral("Z"), QStringLiteral("B"), false), QStringLiteral("Z"));
}

} // namespace
