/*
 * Checks the family and holiday look-ups against lists written straight into the application's
 * state, with no table involved. The fixture fills the families before each case, and a case then
 * sets whatever else its look-up depends on, such as the kitchen button or the holidays. Slot 0 of
 * each list carries a value that would match, so a look-up that started there would be caught.
 */
#include "core/articulos.h"
#include "core/fechas.h"
#include "state/catalogo_listas.h"
#include "state/parametros_cocina.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace {

using tpv::CatalogoInicio;
using tpv::DatosFamilia;

// The look-ups read the in-memory lists only; slot 0 is never an entry.
class LecturasCatalogo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &c = t->state<CatalogoInicio>();
        const auto familia = [](const char *codigo, const QString &descripcion, const char *tipo) {
            return DatosFamilia{QString::fromLatin1(codigo), descripcion, QString(), QString::fromLatin1(tipo)};
        };
        // The entry in slot 0 has an empty code, which the search for "" must not find. Code 01
        // appears twice, so the first description, Bebidas, has to win over Repetida.
        c.ListaFamilias = {familia("", QStringLiteral("Vacía"), "7"), familia("01", QStringLiteral("Bebidas"), "2"),
                           familia("02", QStringLiteral("Cafés"), ""), familia("01", QStringLiteral("Repetida"), "5"),
                           familia("ab", QStringLiteral("Minúsculas"), "3")};
    }

    tpv::test::TestApp t;
};

TEST_F(LecturasCatalogo, FamilyDescriptionIsTheFirstExactMatch)
{
    // "AB" finds nothing although "ab" exists, because case counts. A code without a match gives
    // an empty text.
    const struct {
        const char *codigo;
        QString descripcion;
    } casos[] = {
        {"01", QStringLiteral("Bebidas")}, {"02", QStringLiteral("Cafés")}, {"ab", QStringLiteral("Minúsculas")},
        {"AB", QString()},                 {"", QString()},                 {"99", QString()},
    };
    for (const auto &c : casos)
        EXPECT_EQ(tpv::BuscaDescripcionFamilia(t.app(), QString::fromLatin1(c.codigo)), c.descripcion) << c.codigo;
}

TEST_F(LecturasCatalogo, QualifierTypeOnlyWithTheKitchenButton)
{
    // The answer falls back to "0" when the button is off, when the code is unknown and when the
    // family's type is empty, as with 02.
    const struct {
        bool botonCocina;
        const char *codigo;
        const char *tipo;
    } casos[] = {
        {true, "01", "2"}, {true, "02", "0"}, {true, "99", "0"}, {true, "", "0"},
        {false, "01", "0"}, {false, "ab", "0"},
    };
    for (const auto &c : casos) {
        t->state<tpv::ParametrosCocina>().BotonCocina = c.botonCocina;
        EXPECT_EQ(tpv::DameTipoCalificaFamilia(t.app(), QString::fromLatin1(c.codigo)), QLatin1String(c.tipo))
            << c.botonCocina << " " << c.codigo;
    }
}

TEST_F(LecturasCatalogo, HolidaysCompareAsTextFromSlotOne)
{
    // The date in slot 0 is no holiday, and "25/12/24" doesn't match because the texts are
    // compared, not the days.
    t->state<CatalogoInicio>().ListaFestivos = {QStringLiteral("01/05/2024"), QStringLiteral("25/12/2024")};
    EXPECT_TRUE(tpv::EsDiaFestivo(t.app(), QStringLiteral("25/12/2024")));
    EXPECT_FALSE(tpv::EsDiaFestivo(t.app(), QStringLiteral("01/05/2024")));  // slot 0
    EXPECT_FALSE(tpv::EsDiaFestivo(t.app(), QStringLiteral("25/12/24")));
}

} // namespace
