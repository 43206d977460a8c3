/*
 * Checks the article catalogue from both sides: the records read from memory or straight from the
 * database, and the in-memory cache with its order and its index. The database tests change rows
 * by SQL and then reload, because the cache does not see a change before that. The later tests
 * need no database: they build a CacheArticulos from a hand-made Recordset, or compare the text
 * comparison, its prefixes and its sort keys with Qt's case-insensitive compare. The same awkward
 * texts come back throughout, since the quick paths must give the order of the slow one.
 */
#include "core/articulos.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using tpv::FichaArticulo;
using tpv::db::DbError;
using tpv::db::Recordset;

// Works on the demo data, whose 45 articles and five families the counts below rely on. A test
// that adds rows has to reckon with them.
class ArticulosTest : public tpv::test::DemoAppTest
{
protected:
    // Inserts past the application, so the cache does not know the article until RecargaArticulos.
    // The columns left out take the table's defaults, and tests set them with an UPDATE when they
    // matter.
    void nuevoArticulo(const QString &codigo, const QString &familia = QStringLiteral("01"))
    {
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                                    "IVAarticulo, TipoArticulo) VALUES (?, ?, ?, ?, 10, 'N')"),
                     {codigo, familia, QStringLiteral("Nuevo ") + codigo, QStringLiteral("NUEVO")});
    }

    // Adds a sale of the open period without a document header. The line number is 1 in each row,
    // even when two codes share a document.
    void lineaVendida(const QString &documento, const QString &codigo, double cantidad)
    {
        db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, Cantidad) "
                                    "VALUES (?, 1, ?, ?)"),
                     {documento, codigo, cantidad});
    }

    // Keeps the cache's order, so the result shows how the articles of one family were sorted. The
    // family is compared exactly.
    QStringList codigosEnCache(const QString &familia)
    {
        QStringList out;
        for (const tpv::ArticuloEnMemoria &a : t->state<tpv::CatalogoArticulos>().RsArticulos.filas())
            if (a.CodigoFamilia == familia)
                out << a.Codigo;
        return out;
    }
};

// Runs the same checks on the cached record and on the one read from the database, which must not
// differ.
TEST_P(ArticulosTest, RecordTakesTheArticleColumnsAndStockLessOpenPeriodSales)
{
    const QString foto = t.folder().path() + QStringLiteral("/bravas.jpg");
    // The file has to exist, even if empty: a path that leads to no file would be read as SINFOTO.
    QFile f(foto);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The null second barcode is there to be read as "0", and a StockMax of 5 to turn
    // ConStockMaximo on.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Stock = 10, StockMax = 5, CodigoBarras = '8410001', "
                                "CodigoBarras2 = NULL, Puntos = 2, PVP3 = 4.25, Foto = ? WHERE Codigo = '0303'"),
                 {foto});
    // Two documents sell 1 and 2 of 0303, so the record must show 10 - 3 = 7. The five of 0101
    // must not be taken off it.
    lineaVendida(QStringLiteral("TA0000000000001"), QStringLiteral("0303"), 1);
    lineaVendida(QStringLiteral("TA0000000000002"), QStringLiteral("0303"), 2);
    lineaVendida(QStringLiteral("TA0000000000002"), QStringLiteral("0101"), 5);
    // Reloads the articles along with the families; without it the cached record would still hold
    // the values from before the UPDATE.
    tpv::RecargaFamiliasArticulos(t.app());

    for (const FichaArticulo &a : {tpv::DameFichaArticulo(t.app(), QStringLiteral("0303")),
                                   tpv::DameFichaArticuloDesdeBase(t.app(), QStringLiteral("0303"))}) {
        EXPECT_EQ(a.Codigo, QStringLiteral("0303"));
        EXPECT_EQ(a.Descripcion, QStringLiteral("Patatas bravas"));
        EXPECT_EQ(a.DescripcionTactil, QStringLiteral("BRAVAS"));
        EXPECT_EQ(a.CodigoFamilia, QStringLiteral("03"));
        EXPECT_EQ(a.TipoArticulo, QStringLiteral("N"));
        EXPECT_DOUBLE_EQ(a.Pvp1, 3.5);
        EXPECT_DOUBLE_EQ(a.pvp(3), 4.25);
        EXPECT_DOUBLE_EQ(a.IvaArticulo, 10);
        EXPECT_DOUBLE_EQ(a.Puntos, 2);
        EXPECT_DOUBLE_EQ(a.Stock, 7);
        EXPECT_EQ(a.CodigoBarras, QStringLiteral("8410001"));
        EXPECT_EQ(a.CodigoBarras2, QStringLiteral("0"));
        EXPECT_TRUE(a.ConStockMaximo);
        EXPECT_FALSE(a.TieneLotes);
        EXPECT_EQ(a.Foto, foto);
        EXPECT_EQ(a.CalificadorObligatorio, QStringLiteral("0"));
        EXPECT_DOUBLE_EQ(a.IvaCompra, 0);
    }
    // The quantity sold is added up over documents, and an article without sales gives 0, as does
    // the stock of an unknown code.
    EXPECT_DOUBLE_EQ(tpv::DameCantidadVendidaSinZeta(t.app(), QStringLiteral("0303")), 3);
    EXPECT_DOUBLE_EQ(tpv::DameCantidadVendidaSinZeta(t.app(), QStringLiteral("0404")), 0);
    EXPECT_DOUBLE_EQ(tpv::DameStockActualArticulo(t.app(), QStringLiteral("NOEXISTE")), 0);
}

// The cases differ from the stored "ab1" by letter case or by a trailing space, which a database's
// own comparison may overlook. Both ways of reading have to reject them.
TEST_P(ArticulosTest, CodeNotFoundExactlyGivesTheEmptyRecord)
{
    nuevoArticulo(QStringLiteral("ab1"));
    tpv::RecargaArticulos(t.app());

    // The last code is like no article at all and must give the same empty record as the near
    // misses.
    for (const QString &codigo : {QStringLiteral("AB1"), QStringLiteral("ab1 "), QStringLiteral("NOEXISTE")}) {
        SCOPED_TRACE(codigo.toStdString());
        for (const FichaArticulo &a : {tpv::DameFichaArticulo(t.app(), codigo),
                                       tpv::DameFichaArticuloDesdeBase(t.app(), codigo)}) {
            EXPECT_TRUE(a.Codigo.isEmpty());
            EXPECT_TRUE(a.TipoArticulo.isEmpty());
            EXPECT_TRUE(a.Foto.isEmpty());
            EXPECT_DOUBLE_EQ(a.Pvp1, 0);
            EXPECT_FALSE(a.ConStockMaximo);
        }
        EXPECT_FALSE(tpv::EsArticuloDeTipo(t.app(), codigo, QStringLiteral("N")));
    }
    EXPECT_EQ(tpv::DameFichaArticulo(t.app(), QStringLiteral("ab1")).Codigo, QStringLiteral("ab1"));
    EXPECT_TRUE(tpv::EsArticuloDeTipo(t.app(), QStringLiteral("ab1"), QStringLiteral("N")));
    // The type is compared by letter case too: N is not n.
    EXPECT_FALSE(tpv::EsArticuloDeTipo(t.app(), QStringLiteral("ab1"), QStringLiteral("n")));
}

// At the process's end the catalogue is handed over whole: the state is left
// unloaded (nothing finds a code in it any longer), and a reload, were one
// asked, reads it again.
TEST_P(ArticulosTest, TheCatalogueLeftAtTheEndLeavesTheStateUnloaded)
{
    nuevoArticulo(QStringLiteral("ab1"));
    tpv::RecargaArticulos(t.app());
    // Shows that the code was there before the hand-over, so that not finding it afterwards means
    // something.
    ASSERT_EQ(tpv::DameFichaArticulo(t.app(), QStringLiteral("ab1")).Codigo, QStringLiteral("ab1"));

    tpv::DejaCatalogoAlSalir(t.app());
    // Refers to the application's own cache and not to a copy, so it shows the state the hand-over
    // left.
    const tpv::CacheArticulos &cache = t.app().state<tpv::CatalogoArticulos>().RsArticulos;
    EXPECT_FALSE(cache.isOpen());
    EXPECT_EQ(cache.recordCount(), 0);
    // A look-up in the unloaded cache must answer with no row and not fail.
    EXPECT_EQ(cache.busca(QStringLiteral("ab1")), nullptr);
    tpv::DejaCatalogoAlSalir(t.app());  // nothing more to hand over

    tpv::RecargaArticulos(t.app());
    EXPECT_EQ(tpv::DameFichaArticulo(t.app(), QStringLiteral("ab1")).Codigo, QStringLiteral("ab1"));
}

// The cache's index finds an article by its code as written, whatever the
// database's own comparison: never by another letter case, never by a
// barcode, even one that is another article's code.
TEST_P(ArticulosTest, TheIndexedCacheFindsCodesExactlyAndNeverByBarcode)
{
    nuevoArticulo(QStringLiteral("ab1"));
    nuevoArticulo(QStringLiteral("8410001"));
    // 0303 is given as barcode the very code of another article, so a look-up that also tried
    // barcodes would have two candidates for 8410001.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET CodigoBarras = '8410001' WHERE Codigo = '0303'"));
    // Of the articles looked up below, ab1 is the one given type F, which lets the type check tell
    // whether the right row was found.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET CodigoBarras = '777', TipoArticulo = 'F' WHERE Codigo = 'ab1'"));
    tpv::RecargaArticulos(t.app());

    const struct {
        const char *texto;
        const char *encontrado;  // "" none
    } casos[] = {
        {"8410001", "8410001"},  // a code wins over the barcode it shares
        {"777", ""},             // a barcode alone is no code
        {"ab1", "ab1"},
        {"AB1", ""},
        {"0303", "0303"},
        {"", ""},
        {"NOEXISTE", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        const QString texto = QString::fromLatin1(c.texto);
        const QString esperado = QString::fromLatin1(c.encontrado);
        EXPECT_EQ(tpv::DameFichaArticulo(t.app(), texto).Codigo, esperado);
        // Asks by the same text through the other function: it must be true for "ab1" and false
        // for "777", which is merely that article's barcode.
        EXPECT_EQ(tpv::EsArticuloDeTipo(t.app(), texto, QStringLiteral("F")), esperado == u"ab1");
    }
}

// A null type reads as "O" and a blank picture as SINFOTO, but a null main barcode makes the
// reading of that record throw.
TEST_P(ArticulosTest, NullColumnsReadAsTheirNeutralValuesOrFailTheRead)
{
    nuevoArticulo(QStringLiteral("SINTIPO"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET TipoArticulo = NULL, DescripcionTactil = NULL, "
                                "StockMax = NULL, Foto = '   ' WHERE Codigo = 'SINTIPO'"));
    // A separate article, because its null barcode would stop the checks made on SINTIPO.
    nuevoArticulo(QStringLiteral("SINBARRAS"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET CodigoBarras = NULL WHERE Codigo = 'SINBARRAS'"));
    // The reload takes both rows without complaint. The null barcode fails later, when that one
    // record is asked for.
    tpv::RecargaArticulos(t.app());

    const FichaArticulo a = tpv::DameFichaArticulo(t.app(), QStringLiteral("SINTIPO"));
    EXPECT_EQ(a.TipoArticulo, QStringLiteral("O"));
    EXPECT_TRUE(a.DescripcionTactil.isEmpty());
    EXPECT_FALSE(a.ConStockMaximo);
    EXPECT_EQ(a.Foto, QStringLiteral("SINFOTO"));
    // The "O" is supplied while the record is filled. The type check goes by the stored null,
    // which equals no type, not even "O".
    EXPECT_FALSE(tpv::EsArticuloDeTipo(t.app(), QStringLiteral("SINTIPO"), QStringLiteral("O")));

    EXPECT_THROW(tpv::DameFichaArticulo(t.app(), QStringLiteral("SINBARRAS")), DbError);
    EXPECT_THROW(tpv::DameFichaArticuloDesdeBase(t.app(), QStringLiteral("SINBARRAS")), DbError);
}

// Follows one cache through several reloads. The counts build on each other: 45 articles at first,
// then 9999, M1 and M2 make the 48 checked at the end.
TEST_P(ArticulosTest, CacheFollowsTheOrderSettingAndSeesNewArticlesOnlyAfterAReload)
{
    tpv::RecargaArticulos(t.app());
    // With the setting as it starts, a family is sorted by Descripcion.
    EXPECT_EQ(codigosEnCache(QStringLiteral("01")),
              QStringList({"0107", "0110", "0101", "0105", "0104", "0102", "0106", "0103", "0109", "0108"}));
    const tpv::CacheArticulos &cache = t->state<tpv::CatalogoArticulos>().RsArticulos;
    ASSERT_EQ(cache.recordCount(), 45);
    // Families come in order as well, so the first row belongs to 01 and the last to 05.
    EXPECT_EQ(cache.filas().front().CodigoFamilia, QStringLiteral("01"));
    EXPECT_EQ(cache.filas().back().CodigoFamilia, QStringLiteral("05"));

    // Changes the text that sorts, which takes effect with the reload.
    t->state<tpv::ParametrosPantallaVentas>().OrdenacionDtactil = true;
    tpv::RecargaArticulos(t.app());
    EXPECT_EQ(codigosEnCache(QStringLiteral("01")),
              QStringList({"0107", "0101", "0102", "0106", "0103", "0109", "0105", "0110", "0104", "0108"}));

    nuevoArticulo(QStringLiteral("9999"));
    // The cached look-up does not fall back on the database, while the direct one on the next line
    // already sees the row.
    EXPECT_TRUE(tpv::DameFichaArticulo(t.app(), QStringLiteral("9999")).Codigo.isEmpty());
    EXPECT_EQ(tpv::DameFichaArticuloDesdeBase(t.app(), QStringLiteral("9999")).Codigo, QStringLiteral("9999"));
    tpv::RecargaArticulos(t.app());
    EXPECT_EQ(tpv::DameFichaArticulo(t.app(), QStringLiteral("9999")).Codigo, QStringLiteral("9999"));

    // Letter case does not order: "aaa" comes before "AAB", then the rest.
    t->state<tpv::ParametrosPantallaVentas>().OrdenacionDtactil = false;
    nuevoArticulo(QStringLiteral("M1"), QStringLiteral("02"));
    nuevoArticulo(QStringLiteral("M2"), QStringLiteral("02"));
    // Compared by letter case, the capitals of "AAB" would go before "aaa" and M1 would come
    // first.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Descripcion = 'AAB mayúsculas' WHERE Codigo = 'M1'"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Descripcion = 'aaa minúsculas' WHERE Codigo = 'M2'"));
    tpv::RecargaArticulos(t.app());
    EXPECT_EQ(codigosEnCache(QStringLiteral("02")).mid(0, 2), QStringList({"M2", "M1"}));

    // A reload that fails keeps the cache in place.
    t->state<tpv::DataEnvironment>().Connection1().close();
    // The connection is closed, so the query fails. The reload must keep that to itself and leave
    // the 48 rows usable.
    EXPECT_NO_THROW(tpv::RecargaArticulos(t.app()));
    EXPECT_EQ(t->state<tpv::CatalogoArticulos>().RsArticulos.recordCount(), 48);
}

// Unlike the reload of articles, this one lets the error out, but it must not leave a half-filled
// list.
TEST_P(ArticulosTest, FamiliesAreRebuiltWholeAndAFailedReloadKeepsThePreviousList)
{
    db().execute(QStringLiteral("UPDATE MaestroFamilia SET TipoCalifica = NULL WHERE Codigo = '02'"));
    db().execute(QStringLiteral("UPDATE MaestroFamilia SET TipoCalifica = '3' WHERE Codigo = '03'"));
    tpv::RecargaFamiliasArticulos(t.app());

    const auto &familias = t->state<tpv::CatalogoInicio>().ListaFamilias;
    // Five families and an empty entry at index 0, which is why the loop below starts at 1.
    ASSERT_EQ(familias.size(), 6);
    EXPECT_TRUE(familias.at(0).Codigo.isEmpty());
    QHash<QString, tpv::DatosFamilia> porCodigo;
    for (qsizetype i = 1; i < familias.size(); ++i)
        porCodigo.insert(familias.at(i).Codigo, familias.at(i));
    // Compared as sets, because the order of the families is not what is checked here.
    EXPECT_EQ(QSet<QString>(porCodigo.keyBegin(), porCodigo.keyEnd()),
              QSet<QString>({"01", "02", "03", "04", "05"}));
    EXPECT_EQ(porCodigo.value(QStringLiteral("02")).Descripcion, QStringLiteral("Cafés"));
    EXPECT_EQ(porCodigo.value(QStringLiteral("02")).DTactil, QStringLiteral("CAFÉS"));
    // The null set above reads as "0"; the '3' given to family 03 comes through unchanged.
    EXPECT_EQ(porCodigo.value(QStringLiteral("02")).TipoCalifica, QStringLiteral("0"));
    EXPECT_EQ(porCodigo.value(QStringLiteral("03")).TipoCalifica, QStringLiteral("3"));
    EXPECT_EQ(t->state<tpv::CatalogoArticulos>().RsArticulos.recordCount(), 45);

    // The columns not named in the insert are what makes this family unreadable, so the reload
    // throws.
    db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion) VALUES ('06', 'Sin botón')"));
    EXPECT_THROW(tpv::RecargaFamiliasArticulos(t.app()), DbError);
    EXPECT_EQ(t->state<tpv::CatalogoInicio>().ListaFamilias.size(), 6);
}

// The sort keys made as the rows are read order the catalogue exactly as
// the keys made by the sort itself, for either text (also when the load
// made them for the other one): foreign texts, texts with no simple
// folding, empty ones and nulls.
TEST_P(ArticulosTest, KeysMadeWhileReadingOrderAsTheSortItself)
{
    // Sixteen texts chosen for what can go wrong in a folding: accents, ß against SS, units
    // outside the basic plane, the Kelvin sign, both Greek sigmas, and null beside empty.
    const QStringList textos = {QStringLiteral("Artículo 10"), QStringLiteral("ARTÍCULO 1"), QStringLiteral("artículo 2"),
                                QStringLiteral("Arti"), QStringLiteral("Straße"), QStringLiteral("STRASSE"),
                                QStringLiteral("a\U0001F37A b"), QStringLiteral("A\U0001F37B"), QStringLiteral("\u212Aelvin"),
                                QStringLiteral("kELVIN"), QStringLiteral("ΣΊΣΥΦΟΣ"), QStringLiteral("σίσυφος"),
                                QString(), QStringLiteral(""), QStringLiteral("zz"), QStringLiteral("ZZ top")};
    const QString familias[] = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
    // A null QString becomes a database null and the empty one stays an empty text, so both reach
    // the cache.
    const auto celda = [&](int i) { return textos.at(i % textos.size()).isNull() ? QVariant() : QVariant(textos.at(i % textos.size())); };
    // The steps 7 and 5 share no factor with 16, so the 80 rows give each text five times to
    // either column. The repeats make ties, whose order must also agree.
    for (int i = 0; i < 80; ++i)
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                                    "IVAarticulo, TipoArticulo) VALUES (?, ?, ?, ?, 10, 'N')"),
                     {QStringLiteral("K%1").arg(i), familias[i % 3], celda(i * 7), celda(i * 5 + 3)});
    const QString sql = tpv::SqlCacheArticulos(t.app());
    const auto codigos = [](const tpv::CacheArticulos &c) {
        QStringList out;
        for (const tpv::ArticuloEnMemoria &a : c.filas())
            out << a.Codigo;
        return out;
    };
    // Four combinations: sorting by either text, with keys prepared for that text or for the other
    // one.
    for (const bool porTactil : {true, false}) {
        // The reference is built from a plain result, so ordena has to make its own keys.
        tpv::CacheArticulos esperado(db().query(sql));
        esperado.ordena(porTactil);
        for (const bool clavesDe : {porTactil, !porTactil}) {
            // The third argument is 10 although more than 80 rows come back. It cannot be a limit,
            // since the whole list has to match.
            tpv::CacheArticulos leido = tpv::CacheArticulos::lee(db(), sql, 10, &clavesDe);
            leido.ordena(porTactil);
            EXPECT_EQ(codigos(leido), codigos(esperado)) << porTactil << clavesDe;
            // The index must find the row again after the sort has moved it.
            EXPECT_EQ(leido.busca(QStringLiteral("K17"))->Codigo, QStringLiteral("K17"));
        }
    }
}

// The columns most rows hold alike are kept once per distinct set: rows
// with the same extra barcodes, picture and qualifiers share one set, and
// each row still reads its own values, whether the rows lie together or not.
TEST_P(ArticulosTest, RowsWithTheSameRareColumnsShareOneSetAndKeepTheirValues)
{
    // R1 and R3 hold the same set but are not neighbours, and neither are R2 and R4. R5 differs
    // from R2 in the qualifier alone, and R6 has nulls throughout.
    const struct {
        const char *codigo;
        QVariant barras2, foto, obligatorio;
    } casos[] = {
        {"R1", QStringLiteral("0"), QStringLiteral("SINFOTO"), QStringLiteral("0")},
        {"R2", QStringLiteral("842"), QStringLiteral("/f/a.png"), QStringLiteral("0")},
        {"R3", QStringLiteral("0"), QStringLiteral("SINFOTO"), QStringLiteral("0")},
        {"R4", QStringLiteral("842"), QStringLiteral("/f/a.png"), QStringLiteral("0")},
        {"R5", QStringLiteral("842"), QStringLiteral("/f/a.png"), QStringLiteral("1")},
        {"R6", QVariant(), QVariant(), QVariant()},
    };
    for (const auto &c : casos) {
        nuevoArticulo(QString::fromLatin1(c.codigo));
        db().execute(QStringLiteral("UPDATE MaestroArticulos SET CodigoBarras2 = ?, Foto = ?, CalificadorObligatorio = ? "
                                    "WHERE Codigo = ?"),
                     {c.barras2, c.foto, c.obligatorio, QString::fromLatin1(c.codigo)});
    }
    tpv::RecargaArticulos(t.app());
    const tpv::CacheArticulos &cache = t->state<tpv::CatalogoArticulos>().RsArticulos;
    const auto fila = [&](const char *codigo) { return cache.busca(QString::fromLatin1(codigo)); };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        const tpv::ArticuloEnMemoria *a = fila(c.codigo);
        ASSERT_NE(a, nullptr);
        // A null reads as an empty text here, since QVariant gives an empty string for it.
        EXPECT_EQ(a->codigoBarras(2), c.barras2.toString());
        EXPECT_EQ(a->foto(), c.foto.toString());
        EXPECT_EQ(a->calificadorObligatorio(), c.obligatorio.toString());
        // Whether the picture was null is told apart from its text, which is empty for a null.
        EXPECT_EQ(a->esNulo(tpv::ArticuloEnMemoria::cFoto), c.foto.isNull());
    }
    // Equal data pointers prove that the set is really shared; equal values alone would not.
    EXPECT_EQ(fila("R1")->ConRaros.data(), fila("R3")->ConRaros.data());
    EXPECT_EQ(fila("R2")->ConRaros.data(), fila("R4")->ConRaros.data());
    // One differing column is enough for a set of its own.
    EXPECT_NE(fila("R2")->ConRaros.data(), fila("R5")->ConRaros.data());
    EXPECT_NE(fila("R1")->ConRaros.data(), fila("R2")->ConRaros.data());
    // The record of the sale reads them as before.
    EXPECT_EQ(tpv::DameFichaArticulo(t.app(), QStringLiteral("R6")).CodigoBarras2, QStringLiteral("0"));
    EXPECT_EQ(tpv::DameFichaArticulo(t.app(), QStringLiteral("R5")).CalificadorObligatorio, QStringLiteral("1"));
}

// A large catalogue is read in batches on the server: the same rows in the
// statement's own order as one read of the whole result, and the session is
// left outside any transaction.
TEST_P(ArticulosTest, ALargeCatalogueIsReadWholeAndInTheStatementsOrder)
{
    // The recursive query makes 50010 rows inside the database, with the price equal to the row's
    // number, so that a row found later can be checked against its code.
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, "
                                "IVAarticulo, TipoArticulo, PVP1) "
                                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50010) "
                                "SELECT 'L' || i, '01', 'Lote ' || i, 'LOTE', 10, 'N', i FROM n"));
    const QString sql = tpv::SqlCacheArticulos(t.app());
    // Reads the whole result at once and serves as the reference. Neither cache is sorted
    // afterwards, so both show the statement's order.
    const tpv::CacheArticulos entero(db().query(sql));
    const tpv::CacheArticulos leido = tpv::CacheArticulos::lee(db(), sql, entero.recordCount());
    // The batched read may use a transaction on the way, but it must be closed again by now.
    EXPECT_FALSE(db().inTransaction());
    // The demo's own articles come on top of the 50010.
    ASSERT_GT(entero.recordCount(), 50010);
    ASSERT_EQ(leido.recordCount(), entero.recordCount());
    // Stops at the first difference: one row lost or repeated would shift the rest and report tens
    // of thousands of failures.
    for (size_t i = 0; i < entero.filas().size(); ++i) {
        const tpv::ArticuloEnMemoria &a = leido.filas()[i];
        const tpv::ArticuloEnMemoria &b = entero.filas()[i];
        if (a.Codigo != b.Codigo || a.PVP1 != b.PVP1 || a.Descripcion != b.Descripcion) {
            ADD_FAILURE() << "row " << i << ": " << a.Codigo.toStdString() << " / " << b.Codigo.toStdString();
            break;
        }
    }
    EXPECT_DOUBLE_EQ(leido.busca(QStringLiteral("L50010"))->PVP1, 50010);
    // Counts in the database itself, so that a loss common to both reads would show as well.
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM MaestroArticulos")).integer(QStringLiteral("n")),
              entero.recordCount());
}

// Gives the TEST_P cases above their engines. The tests that follow are plain TESTs and run once.
TPV_ENGINE_TEST_SUITE(ArticulosTest);

// The cache built from any result: only the columns it keeps, typed; a
// missing column reads as null; the first row of a repeated code is the one
// found, and the look-up leaves position() where a scan would.
TEST(CacheArticulos, KeepsTypedColumnsAndFindsTheFirstRowOfACode)
{
    // "codigo" is written in lower case to show that column names match in any case. PVP1 is
    // absent and "Otra" is a column the cache has no place for. PararCantidad comes once as the
    // number -1 and once as the text "0", which have to read as true and false.
    const Recordset rs({QStringLiteral("codigo"), QStringLiteral("PVP2"), QStringLiteral("TipoArticulo"),
                        QStringLiteral("PararCantidad"), QStringLiteral("Otra")},
                       {{QStringLiteral("A"), 2.5, QStringLiteral("N"), qlonglong(-1), QStringLiteral("x")},
                        {QStringLiteral("B"), QVariant(), QVariant(), QStringLiteral("0"), QStringLiteral("y")},
                        {QStringLiteral("A"), 9.0, QStringLiteral("F"), qlonglong(0), QStringLiteral("z")}});
    const tpv::CacheArticulos cache(rs);
    ASSERT_TRUE(cache.isOpen());
    ASSERT_EQ(cache.recordCount(), 3);

    const tpv::ArticuloEnMemoria *a = cache.busca(QStringLiteral("A"));
    ASSERT_NE(a, nullptr);
    // Code A is in rows 0 and 2; position 0 and the price 2.5 show that the earlier one was found.
    EXPECT_EQ(cache.position(), 0);
    EXPECT_DOUBLE_EQ(a->pvp(2), 2.5);
    EXPECT_FALSE(a->pvpNulo(2));
    EXPECT_TRUE(a->pvpNulo(1));  // not in the result
    EXPECT_EQ(a->TipoArticulo, QStringLiteral("N"));
    EXPECT_TRUE(a->PararCantidad);

    const tpv::ArticuloEnMemoria *b = cache.busca(QStringLiteral("B"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(cache.position(), 1);
    EXPECT_TRUE(b->pvpNulo(2));
    // The null is still known after the column has been turned into a typed value.
    EXPECT_TRUE(b->esNulo(tpv::ArticuloEnMemoria::cTipoArticulo));
    EXPECT_FALSE(b->PararCantidad);

    EXPECT_EQ(cache.busca(QStringLiteral("a")), nullptr);
    // A failed look-up leaves the position just past the last row: 3 for three rows.
    EXPECT_EQ(cache.position(), 3);
    EXPECT_FALSE(tpv::CacheArticulos().isOpen());
}

// The rows' numbers in the order of one stable sort by family (column 1),
// then text (column 2), as Qt compares them without regard to letter case.
std::vector<int> ordenEsperado(const std::vector<Recordset::Row> &filas)
{
    // Sorts row numbers and not rows, so the result says directly which original row belongs at
    // each place.
    std::vector<int> esperado(filas.size());
    for (size_t i = 0; i < esperado.size(); ++i)
        esperado[i] = int(i);
    // The sort has to be stable: rows with equal keys must keep the order in which they came.
    std::stable_sort(esperado.begin(), esperado.end(), [&](int x, int y) {
        // A null variant gives a null string, which compares equal to the empty one. Nulls and
        // empty texts therefore mix in their first order.
        const QString fx = filas[size_t(x)][1].toString(), fy = filas[size_t(y)][1].toString();
        // The text is looked at only when the families compare equal.
        if (const int c = fx.compare(fy, Qt::CaseInsensitive))
            return c < 0;
        return filas[size_t(x)][2].toString().compare(filas[size_t(y)][2].toString(), Qt::CaseInsensitive) < 0;
    });
    return esperado;
}

// The cache's order is one stable sort by family, then text, letter case
// aside: families written in other cases are one family, equal keys keep
// their first order, null families and texts go first.
TEST(CacheArticulos, OrdersAsOneStableSortByFamilyAndText)
{
    // F1, f1 and F1 again count as one family, and F10 must not be mixed up with it. Null and
    // empty families fall together.
    const char *const familias[] = {"F2", "f1", "F1", "", "f2", "F10", "Ñ", "ñ", "F1", nullptr};
    const char *const textos[] = {"b", "A", "a", "c", "B", "a", "Z", "z", nullptr, "x", "ART 2", "art 10"};
    std::vector<Recordset::Row> filas;
    // The steps 7 and 5 share no factor with the ten families and twelve texts, so all of them
    // appear. The code is the row's number, which makes it comparable with the expected order.
    for (int i = 0; i < 60; ++i) {
        const char *familia = familias[(i * 7) % std::size(familias)];
        const char *texto = textos[(i * 5) % std::size(textos)];
        filas.push_back({QString::number(i), familia ? QVariant(QString::fromUtf8(familia)) : QVariant(),
                         texto ? QVariant(QString::fromUtf8(texto)) : QVariant()});
    }
    const Recordset rs({QStringLiteral("Codigo"), QStringLiteral("CodigoFamilia"), QStringLiteral("DescripcionTactil")},
                       filas);
    const std::vector<int> esperado = ordenEsperado(filas);
    tpv::CacheArticulos cache(rs);
    cache.ordena(true);
    ASSERT_EQ(cache.recordCount(), int(esperado.size()));
    for (size_t i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(cache.filas()[i].Codigo, QString::number(esperado[i])) << i;
    // the index follows the new order
    EXPECT_EQ(cache.busca(QString::number(esperado[5]))->Codigo, QString::number(esperado[5]));
    // The position must be the place in the new order and not the row's place in the result.
    EXPECT_EQ(cache.position(), 5);
}

// The same order with texts that share long beginnings, differ only past
// their fourth unit or in length, hold units beyond ASCII (some with no
// simple folding: compared as they are) and families whose strings are
// shared by some rows and not by others.
TEST(CacheArticulos, OrdersLongAndForeignTextsAsTheCaseInsensitiveCompare)
{
    // QString copies share their characters, so rows that take this value point to the same
    // buffer. The third family below is joined at run time and has equal text in a buffer of its
    // own; both must fall into one family.
    const QString familiaCompartida = QStringLiteral("F1");
    const QVariant familias[] = {familiaCompartida, QStringLiteral("f1"), QString(QStringLiteral("F")) + u'1',
                                 QStringLiteral("Ñ1"), QVariant(), QStringLiteral("F10")};
    // "Arti" with a zero unit behind it must not pass for plain "Arti": length counts when the
    // rest is equal. "Artículo 10" with a trailing space tests the same with a visible text.
    const QStringList textos = {QStringLiteral("Artículo 10"), QStringLiteral("ARTÍCULO 1"), QStringLiteral("artículo 2"),
                                QStringLiteral("Artículo 10 "), QStringLiteral("Arti"), QStringLiteral("ARTI\u0000"),
                                QStringLiteral("Arti\u0000x"), QStringLiteral("Straße"), QStringLiteral("STRASSE"),
                                QStringLiteral("a\U0001F37A b"), QStringLiteral("A\U0001F37B"), QStringLiteral("\u212Aelvin"),
                                QStringLiteral("kELVIN"), QStringLiteral("ΣΊΣΥΦΟΣ"), QStringLiteral("σίσυφος"),
                                QString(), QStringLiteral(""), QStringLiteral("zz"), QStringLiteral("ZZ top"),
                                QStringLiteral("\uFF21bc")};
    std::vector<Recordset::Row> filas;
    // Six families and twenty texts repeat together every 60 rows, so rows 0, 60 and 120 have
    // equal keys and must stay in that order.
    for (int i = 0; i < 150; ++i)
        filas.push_back({QString::number(i), familias[(i * 5) % std::size(familias)],
                         textos.at((i * 7) % textos.size()).isNull() ? QVariant() : QVariant(textos.at((i * 7) % textos.size()))});
    // Worked out once for both rounds, which differ only in the name of the text column.
    const std::vector<int> esperado = ordenEsperado(filas);
    for (const bool porTactil : {true, false}) {
        // Puts the same texts under the column that the round sorts by.
        const Recordset rs({QStringLiteral("Codigo"), QStringLiteral("CodigoFamilia"),
                            porTactil ? QStringLiteral("DescripcionTactil") : QStringLiteral("Descripcion")},
                           filas);
        tpv::CacheArticulos cache(rs);
        cache.ordena(porTactil);
        ASSERT_EQ(cache.recordCount(), int(esperado.size()));
        for (size_t i = 0; i < esperado.size(); ++i)
            EXPECT_EQ(cache.filas()[i].Codigo, QString::number(esperado[i])) << porTactil << " " << i;
        EXPECT_EQ(cache.busca(QString::number(esperado[40]))->Codigo, QString::number(esperado[40]));
        // As the code asked for belongs at place 40, the index must have been brought up to date
        // by the sort.
        EXPECT_EQ(cache.position(), 40);
    }
}

// The catalogue's quick comparison orders texts exactly as Qt's
// case-insensitive one, ASCII or not.
TEST(ComparaSinMayusculas, OrdersAsTheCaseInsensitiveCompare)
{
    // "[" and "`" lie between the capitals and the small letters. With capitals folded to small
    // letters, Z becomes z and goes after "["; folded the other way it would go before it. These
    // texts show which folding was used.
    const QStringList textos = {QString(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("ab"),
                                QStringLiteral("aB1"), QStringLiteral("Ab_"), QStringLiteral("b"), QStringLiteral("Z"),
                                QStringLiteral("["), QStringLiteral("`"), QStringLiteral("0101"), QStringLiteral("01010"),
                                QStringLiteral("Ñandú"), QStringLiteral("ñANDÚ"), QStringLiteral("NANDU"),
                                QStringLiteral("Éclair"), QStringLiteral("éclair"), QStringLiteral("Straße"),
                                QStringLiteral("STRASSE"), QStringLiteral("caña"), QStringLiteral("CAÑA 2")};
    // Only the sign of a comparison has a meaning; the two functions may return different numbers.
    const auto signo = [](int v) { return (v > 0) - (v < 0); };
    // Takes each pair in both directions and each text with itself, so a comparison that is not
    // symmetrical fails too.
    for (const QString &a : textos)
        for (const QString &b : textos)
            EXPECT_EQ(signo(tpv::ComparaSinMayusculas(a, b)), signo(a.compare(b, Qt::CaseInsensitive)))
                << a.toStdString() << " / " << b.toStdString();
}

// Two ASCII texts whose quick prefixes differ are in the order the full
// comparison gives; a text beyond ASCII has none.
TEST(ComparaSinMayusculas, DifferentPrefixesOrderAsTheComparison)
{
    // "A0000001", "a00000010" and "A00000019" agree in their first eight units and so have one
    // prefix, while "a0000002" differs in the eighth. "ab" and "ab" with a zero unit also share
    // one, because short texts are filled up with zeros.
    const QStringList textos = {QString(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("ab"),
                                QStringLiteral("aB1"), QStringLiteral("Ab_"), QStringLiteral("b"), QStringLiteral("Z"),
                                QStringLiteral("["), QStringLiteral("`"), QStringLiteral("0101"),
                                QStringLiteral("01010"), QStringLiteral("A0000001"), QStringLiteral("a00000010"),
                                QStringLiteral("A00000019"), QStringLiteral("a0000002"), QStringLiteral("ab\u0000"),
                                QStringLiteral("ab\u0000c"), QStringLiteral("caña")};
    const auto signo = [](int v) { return (v > 0) - (v < 0); };
    for (const QString &a : textos) {
        bool asciiA = true;
        const quint64 pa = tpv::PrefijoSinMayusculas(a, asciiA);
        // The one text beyond ASCII must be reported as such; its prefix is then left out of the
        // comparison.
        EXPECT_EQ(asciiA, a != QStringLiteral("caña")) << a.toStdString();
        for (const QString &b : textos) {
            bool asciiB = true;
            const quint64 pb = tpv::PrefijoSinMayusculas(b, asciiB);
            // Equal prefixes decide nothing, as the texts may differ further on. Only a difference
            // between two ASCII texts may replace the full comparison.
            if (asciiA && asciiB && pa != pb) {
                EXPECT_EQ(pa < pb ? -1 : 1, signo(tpv::ComparaSinMayusculas(a, b)))
                    << a.toStdString() << " / " << b.toStdString();
            }
        }
    }
}

// The prefix holds the first eight units, capitals folded, the first in the
// highest byte.
TEST(ComparaSinMayusculas, ThePrefixHoldsTheFirstEightUnitsFolded)
{
    // "Ab_" gives 61 62 5F and then zeros. In "@AZ[`az{" just A and Z change, to 61 and 7A, while
    // their neighbours @ and [ stay as they are. The "xyz" after the eighth unit leaves no trace.
    // In "a0000000ñ" the ñ is the ninth unit and still makes the prefix 0, so the whole text has
    // to be examined.
    const struct {
        QString texto;
        quint64 prefijo;
        bool ascii;
    } casos[] = {
        {QString(), 0, true},
        {QStringLiteral("Ab_"), 0x61625F0000000000ull, true},
        {QStringLiteral("@AZ[`az{"), 0x40617A5B60617A7Bull, true},
        {QStringLiteral("A0000001xyz"), 0x6130303030303031ull, true},
        {QStringLiteral("a\u007F"), 0x617F000000000000ull, true},
        {QStringLiteral("a0000000\u00F1"), 0, false},
        {QStringLiteral("\u00C1a"), 0, false},
    };
    for (const auto &caso : casos) {
        // Starts with the opposite of the expected value, so a function that left the flag
        // untouched would fail.
        bool ascii = !caso.ascii;
        EXPECT_EQ(tpv::PrefijoSinMayusculas(caso.texto, ascii), caso.prefijo) << caso.texto.toStdString();
        EXPECT_EQ(ascii, caso.ascii) << caso.texto.toStdString();
    }
}

// The keys a sort works out once order the texts as that comparison does,
// also beside texts outside the basic plane (compared as they are).
TEST(ComparaSinMayusculas, TheSortKeysOrderAsTheComparison)
{
    // Adds letters that take other paths: the capital ẞ, the digraph Ǆ, full-width A, and a pair
    // of letters from outside the basic plane that differ by case.
    const QStringList textos = {QString(), QStringLiteral(""), QStringLiteral("a"), QStringLiteral("A"),
                                QStringLiteral("ab"), QStringLiteral("aB1"), QStringLiteral("["), QStringLiteral("`"),
                                QStringLiteral("Ñandú"), QStringLiteral("ñANDÚ"), QStringLiteral("NANDU"),
                                QStringLiteral("Éclair"), QStringLiteral("éclair"), QStringLiteral("Straße"),
                                QStringLiteral("STRASSE"), QStringLiteral("STRAẞE"), QStringLiteral("ΣΊΣΥΦΟΣ"),
                                QStringLiteral("σίσυφος"), QStringLiteral("Ǆ"), QStringLiteral("ǆ"),
                                QStringLiteral("\u212A"), QStringLiteral("k"), QStringLiteral("a\U0001F37A"),
                                QStringLiteral("A\U0001F37B"), QStringLiteral("\U00010400"), QStringLiteral("\U00010428"),
                                QStringLiteral("\uFF21"), QStringLiteral("\uFF41")};
    const auto signo = [](int v) { return (v > 0) - (v < 0); };
    for (const QString &a : textos)
        for (const QString &b : textos)
            EXPECT_EQ(signo(tpv::TextoSinMayusculas(a).compara(tpv::TextoSinMayusculas(b))),
                      signo(a.compare(b, Qt::CaseInsensitive)))
                << a.toStdString() << " / " << b.toStdString();
}

// Anything that is not an existing regular file comes back as SINFOTO, and a good path comes back
// unchanged.
TEST(ValidaRutaFoto, OnlyAnExistingRegularFileKeepsItsPath)
{
    // The directory and its contents are deleted when the test ends.
    QTemporaryDir dir;
    const QString fichero = dir.filePath(QStringLiteral("foto.png"));
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // The directory case exists on disk, so a bare check for existence would let it through. Three
    // blanks count as no path at all.
    const struct {
        QString ruta;
        QString esperado;
    } casos[] = {
        {QString(), QStringLiteral("SINFOTO")},
        {QStringLiteral("   "), QStringLiteral("SINFOTO")},
        {dir.path(), QStringLiteral("SINFOTO")},
        {dir.filePath(QStringLiteral("no_hay.png")), QStringLiteral("SINFOTO")},
        {QStringLiteral("C:\\fotos\\cafe.jpg"), QStringLiteral("SINFOTO")},
        {fichero, fichero},
    };
    for (const auto &c : casos)
        EXPECT_EQ(tpv::ValidaRutaFoto(c.ruta), c.esperado) << c.ruta.toStdString();
}

} // namespace
