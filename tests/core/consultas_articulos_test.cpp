/*
 * Checks the article queries against a database: single values of an article, its kitchen text,
 * its lots flag and the lists that fill the sales panels. A test first rewrites rows through the
 * fixture, then calls the functions under test with the same application. Some tests close the
 * connection, and they do so as their final step, because later queries would fail. The last
 * fixture needs no rows: it sets time slots, a place and the clock in shared state and compares
 * the condition text built from them.
 */
#include "core/articulos.h"
#include "core/consultas_articulos.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace {

using tpv::db::DbError;
using tpv::db::Recordset;

// Keeps the order and any duplicates of the recordset, so comparing the result with a list checks
// the sorting as well as the membership.
QStringList codigos(Recordset rs)
{
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.text(QStringLiteral("Codigo"));
    return out;
}

class ConsultasArticulosTest : public tpv::test::DemoAppTest
{
protected:
    // The assignments are pasted into the statement and only the values are bound. The code goes
    // last because its placeholder stands in the WHERE, after those of the assignments:
    // "TieneLotes = ?" with {true} for 0101 binds true, then 0101. A code that matches no row
    // changes nothing and raises no error.
    void cambia(const QString &codigo, const QString &asignaciones, const QVariantList &valores = {})
    {
        QVariantList p = valores;
        p << codigo;
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET %1 WHERE Codigo = ?").arg(asignaciones), p);
    }

    // A missing log file and an empty one both read as an empty text. The file name is fixed, so
    // text is found only while the application logs under exactly this name.
    QString diario()
    {
        const auto bytes = t.folder().read(QStringLiteral("log_050324.dat"));
        return bytes ? QString::fromUtf8(*bytes) : QString();
    }
};

TEST_P(ConsultasArticulosTest, SingleValuesOfOneArticle)
{
    // The default differs from the 10 stored for 0101, so a fallback can be told from a stored
    // rate.
    t->state<tpv::EstadoVenta>().PonIvaDefecto(21);
    cambia(QStringLiteral("0110"), QStringLiteral("Puntos = 3, StockMax = 5, Almacen = 'BODEGA'"));
    // The NULLs separate a missing value from a missing article: the rate must fall back to 21 and
    // the points to 0, just as for NOEXISTE.
    cambia(QStringLiteral("0201"), QStringLiteral("IVAarticulo = NULL, Puntos = NULL, Almacen = 'ninguno'"));

    EXPECT_DOUBLE_EQ(tpv::DameIvaArticulo(t.app(), QStringLiteral("0110")), 21);
    EXPECT_DOUBLE_EQ(tpv::DameIvaArticulo(t.app(), QStringLiteral("0101")), 10);
    EXPECT_DOUBLE_EQ(tpv::DameIvaArticulo(t.app(), QStringLiteral("0201")), 21);
    EXPECT_DOUBLE_EQ(tpv::DameIvaArticulo(t.app(), QStringLiteral("NOEXISTE")), 21);

    EXPECT_DOUBLE_EQ(tpv::DameValorPuntosArticulo(t.app(), QStringLiteral("0110")), 3);
    EXPECT_DOUBLE_EQ(tpv::DameValorPuntosArticulo(t.app(), QStringLiteral("0201")), 0);
    EXPECT_DOUBLE_EQ(tpv::DameValorPuntosArticulo(t.app(), QStringLiteral("NOEXISTE")), 0);

    EXPECT_DOUBLE_EQ(tpv::DamePvp1Articulo(t.app(), QStringLiteral("0403")), 16);
    EXPECT_DOUBLE_EQ(tpv::DamePvp1Articulo(t.app(), QStringLiteral("NOEXISTE")), 0);

    EXPECT_EQ(tpv::DameAlmacenArticulo(t.app(), QStringLiteral("0110")), QStringLiteral("BODEGA"));
    EXPECT_EQ(tpv::DameAlmacenArticulo(t.app(), QStringLiteral("0101")), QString());  // NINGUNO
    // The word for no warehouse is matched by case: the capital form reads as empty, while this
    // lower-case one comes back as an ordinary name.
    EXPECT_EQ(tpv::DameAlmacenArticulo(t.app(), QStringLiteral("0201")), QStringLiteral("ninguno"));
    EXPECT_EQ(tpv::DameAlmacenArticulo(t.app(), QStringLiteral("NOEXISTE")), QString());

    EXPECT_TRUE(tpv::TieneStockMaximo(t.app(), QStringLiteral("0110")));
    EXPECT_FALSE(tpv::TieneStockMaximo(t.app(), QStringLiteral("0101")));
    EXPECT_FALSE(tpv::TieneStockMaximo(t.app(), QStringLiteral("NOEXISTE")));
    // The shared Articulo recordset must still be in state 0 after all these lookups, those for
    // the unknown code included.
    EXPECT_EQ(t->state<tpv::DataEnvironment>().rs(QStringLiteral("Articulo")).state(), 0);

    // Failures reach the callers that do not trap them; the VAT rate falls back.
    t->state<tpv::DataEnvironment>().Connection1().close();
    // 0101 gave 10 while the connection was open, so 21 can only be the default. Likewise 0110 now
    // gives an empty text instead of BODEGA, so that lookup traps the error as well.
    EXPECT_DOUBLE_EQ(tpv::DameIvaArticulo(t.app(), QStringLiteral("0101")), 21);
    EXPECT_EQ(tpv::DameAlmacenArticulo(t.app(), QStringLiteral("0110")), QString());
    EXPECT_THROW(tpv::DamePvp1Articulo(t.app(), QStringLiteral("0101")), DbError);
    EXPECT_THROW(tpv::TieneStockMaximo(t.app(), QStringLiteral("0101")), DbError);
}

// A remote text wins if it is not empty, then a touch text that is neither blank nor "---", then
// the description. An article that does not exist gives an empty text and a log entry.
TEST_P(ConsultasArticulosTest, KitchenTextPrefersRemoteTextThenTouchTextThenDescription)
{
    const struct {
        const char *remoto;  // nullptr: NULL
        const char *tactil;
        const char *esperado;
    } casos[] = {
        {nullptr, "BRAVAS", "BRAVAS"},
        {"", "BRAVAS", "BRAVAS"},
        {"", "---", "Patatas bravas"},
        {"", "   ", "Patatas bravas"},
        {nullptr, nullptr, "Patatas bravas"},
        {"BRAVAS x1", "---", "BRAVAS x1"},
    };
    // Each pass overwrites both columns of the same article, so no case depends on the one before
    // it.
    for (const auto &c : casos) {
        // An invalid QVariant is bound as NULL while "" stays an empty text; the cases need both,
        // since either must be passed over.
        cambia(QStringLiteral("0303"), QStringLiteral("TextoImpresoraRemota = ?, DescripcionTactil = ?"),
               {c.remoto ? QVariant(QString::fromUtf8(c.remoto)) : QVariant(),
                c.tactil ? QVariant(QString::fromUtf8(c.tactil)) : QVariant()});
        EXPECT_EQ(tpv::Devuelvetactil(t.app(), QStringLiteral("0303")), QString::fromUtf8(c.esperado))
            << (c.remoto ? c.remoto : "NULL") << " / " << (c.tactil ? c.tactil : "NULL");
    }
    // Has to be checked before the unknown article is asked for, because that call writes to the
    // log.
    EXPECT_TRUE(diario().isEmpty());

    EXPECT_EQ(tpv::Devuelvetactil(t.app(), QStringLiteral("NOEXISTE")), QString());
    EXPECT_TRUE(diario().contains(QStringLiteral("Devuelvetactil ")));
}

TEST_P(ConsultasArticulosTest, LotsFlagOfAnArticleAndOfTheCatalogue)
{
    cambia(QStringLiteral("0101"), QStringLiteral("TieneLotes = ?"), {true});
    // Type L with the flag false counts as having lots only in shop mode, which is why the
    // expected value below is the mode itself.
    cambia(QStringLiteral("0102"), QStringLiteral("TieneLotes = ?, TipoArticulo = 'L'"), {false});
    // With a NULL flag the type does not help: the answer is false in both modes.
    cambia(QStringLiteral("0103"), QStringLiteral("TieneLotes = NULL, TipoArticulo = 'L'"));

    auto &globales = t->state<tpv::ParametrosPantallaVentas>();
    for (const bool tienda : {false, true}) {
        globales.EsTienda = tienda;
        SCOPED_TRACE(tienda ? "tienda" : "restaurante");
        EXPECT_TRUE(tpv::ArticuloTieneLotes(t.app(), QStringLiteral("0101")));
        EXPECT_EQ(tpv::ArticuloTieneLotes(t.app(), QStringLiteral("0102")), tienda);
        EXPECT_FALSE(tpv::ArticuloTieneLotes(t.app(), QStringLiteral("0103")));
        EXPECT_FALSE(tpv::ArticuloTieneLotes(t.app(), QStringLiteral("0104")));
        EXPECT_FALSE(tpv::ArticuloTieneLotes(t.app(), QStringLiteral("NOEXISTE")));
    }

    // The loop leaves EsTienda true, and 0102 and 0103 are still of type L. The flag nevertheless
    // drops once 0101 is cleared, so the catalogue check does not count articles by their type.
    auto &catalogo = t->state<tpv::CatalogoArticulos>();
    tpv::DameArticulosConLotes(t.app());
    EXPECT_TRUE(catalogo.HayArticulosConLotes);
    cambia(QStringLiteral("0101"), QStringLiteral("TieneLotes = ?"), {false});
    tpv::DameArticulosConLotes(t.app());
    EXPECT_FALSE(catalogo.HayArticulosConLotes);
    // Set by hand so that the failing call has something to clear; otherwise false could just be
    // the previous result.
    catalogo.HayArticulosConLotes = true;
    t->state<tpv::DataEnvironment>().Connection1().close();
    tpv::DameArticulosConLotes(t.app());
    EXPECT_FALSE(catalogo.HayArticulosConLotes);
}

TEST_P(ConsultasArticulosTest, PanelListsHoldSellableArticlesInPanelOrder)
{
    cambia(QStringLiteral("0501"), QStringLiteral("Orden = 2"));
    cambia(QStringLiteral("0502"), QStringLiteral("Orden = 1"));
    // Ties with 0502 on Orden 1, so the touch text AAA decides and puts 0503 first. 0501 comes
    // last with Orden 2.
    cambia(QStringLiteral("0503"), QStringLiteral("Orden = 1, DescripcionTactil = 'AAA'"));
    // Sellable but of type C: it must stay out of the family lists and appear in the list of its
    // type.
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                                "IVAarticulo, TipoArticulo, Vendible) VALUES ('0504', '05', 'Copa helado', 'COPA', 10, 'C', ?)"),
                 {true});
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                                "IVAarticulo, TipoArticulo, Vendible, CodigoBarras) "
                                "VALUES ('0505', '05', 'Baja', 'BAJA', 10, 'N', ?, '84999')"),
                 {false});
    // Sellable, but without a type letter: not a panel article either.
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                                "IVAarticulo, Vendible, Orden) VALUES ('0506', '05', 'Sin tipo', 'SINTIPO', 10, ?, 0)"),
                 {true});

    EXPECT_EQ(codigos(tpv::DameArticulosFamilia(t.app(), QStringLiteral("05"))),
              QStringList({"0503", "0502", "0501"}));
    EXPECT_EQ(codigos(tpv::DameArticulosFamiliaPorDescripcion(t.app(), QStringLiteral("05"))),
              QStringList({"0503", "0502", "0501"}));
    // Orden still rules here: 0503 falls behind 0502 within Orden 1, but stays ahead of 0501 with
    // its Orden 2.
    cambia(QStringLiteral("0503"), QStringLiteral("Descripcion = 'Zzz'"));
    EXPECT_EQ(codigos(tpv::DameArticulosFamiliaPorDescripcion(t.app(), QStringLiteral("05"))),
              QStringList({"0502", "0503", "0501"}));
    EXPECT_TRUE(tpv::DameArticulosFamilia(t.app(), QStringLiteral("99")).isEmpty());

    EXPECT_EQ(codigos(tpv::DameArticulosTipo(t.app(), QStringLiteral("C"))), QStringList({"0504"}));
    EXPECT_TRUE(tpv::DameArticulosTipo(t.app(), QStringLiteral("R")).isEmpty());

    // By its code an article is found sellable or not; by its barcode only when sellable.
    EXPECT_EQ(codigos(tpv::DameArticuloPorCodigoOBarras(t.app(), QStringLiteral("0505"), QStringLiteral("0505"))),
              QStringList({"0505"}));
    EXPECT_TRUE(tpv::DameArticuloPorCodigoOBarras(t.app(), QStringLiteral("84999"), QStringLiteral("84999")).isEmpty());
    // The same search by barcode does find a sellable article, so the empty result above comes
    // from the Vendible flag.
    cambia(QStringLiteral("0502"), QStringLiteral("CodigoBarras = '84111'"));
    EXPECT_EQ(codigos(tpv::DameArticuloPorCodigoOBarras(t.app(), QStringLiteral("84111"), QStringLiteral("84111"))),
              QStringList({"0502"}));
}

// TEST_P bodies run only for an instantiated suite. The tests below use TEST_F and need no engine
// parameter.
TPV_ENGINE_TEST_SUITE(ConsultasArticulosTest);

// The quick-products condition depends on the time slots, the open table's
// place and the clock only.
class FiltroArticulosTarifa : public ::testing::Test
{
protected:
    // Replaces the whole list, so a test may call it again to start over with other slots.
    void franjas(std::initializer_list<tpv::FranjaRapidos> lista)
    {
        auto &f = t->state<tpv::CatalogoInicio>().ListaRapidosHorario;
        // Entry 0 is an empty filler and the real slots start at 1. The filler must add no term to
        // the condition.
        f = {tpv::FranjaRapidos{}};
        for (const auto &franja : lista)
            f.append(franja);
    }
    // The clock has to be set before the call, which reads the time from it. The date stays fixed,
    // so only the time of day varies.
    QString filtroALas(int h, int m)
    {
        t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(h, m)));
        return tpv::DameFiltroArticulosTarifa(t.app());
    }

    tpv::test::TestApp t;
};

TEST_F(FiltroArticulosTarifa, EachSlotHoldingTheTimeGivesItsOwnTerm)
{
    t->state<tpv::EstadoVenta>().PonLugarMesaActual(QStringLiteral("TER"));
    // A slot that starts later than it ends runs over midnight: 22:00 to 02:00 holds both 23:30
    // and 1:15.
    franjas({{QTime(8, 0), QTime(12, 0), QStringLiteral("DES")},
             {QTime(22, 0), QTime(2, 0), QStringLiteral("NOC")},
             {QTime(0, 0), QTime(23, 59), QStringLiteral("T")}});

    // At 10:00 the first and third slots apply. Their terms are joined by OR in list order, and
    // each accepts the place of the open table or the general 'T'.
    EXPECT_EQ(filtroALas(10, 0),
              QStringLiteral("(mostrarcontarifa = 'DES' AND (mostrarlugar = 'TER' OR mostrarlugar = 'T'))"
                             " OR (mostrarcontarifa = 'T' AND (mostrarlugar = 'TER' OR mostrarlugar = 'T'))"));
    // The prefix test works because DES does not apply at this hour and NOC stands before the
    // all-day slot in the list.
    EXPECT_TRUE(filtroALas(23, 30).startsWith(QStringLiteral("(mostrarcontarifa = 'NOC'")));
    EXPECT_TRUE(filtroALas(1, 15).startsWith(QStringLiteral("(mostrarcontarifa = 'NOC'")));
    EXPECT_FALSE(filtroALas(2, 0).contains(QStringLiteral("'NOC'")));  // the end of a night slot is out
    EXPECT_TRUE(filtroALas(12, 0).contains(QStringLiteral("'DES'")));  // the end of a day slot is in

    franjas({{QTime(8, 0), QTime(12, 0), QStringLiteral("DES")}});
    // With no slot in force the condition is an empty text, not a term that matches nothing.
    EXPECT_EQ(filtroALas(13, 0), QString());
}

// The values are written into the condition itself, so an undoubled quote would end the literal
// early: O'B must appear as 'O''B'.
TEST_F(FiltroArticulosTarifa, QuotesInValuesAreDoubled)
{
    t->state<tpv::EstadoVenta>().PonLugarMesaActual(QStringLiteral("O'B"));
    franjas({{QTime(0, 0), QTime(23, 59), QStringLiteral("X'1")}});
    EXPECT_EQ(filtroALas(9, 0),
              QStringLiteral("(mostrarcontarifa = 'X''1' AND (mostrarlugar = 'O''B' OR mostrarlugar = 'T'))"));
}

} // namespace
