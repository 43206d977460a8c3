#include "core/mensajes.h"
#include "platform/schema.h"
#include "sales/catalogo_panel.h"
#include "sales/etiqueta_peso.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace {

using tpv::EstadoPantallaVentas;

class EtiquetaPesoTest : public tpv::test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        auto &pg = t->state<tpv::ParametrosDocumentos>();
        pg.CodigoBarrArti = QStringLiteral("24");
        pg.CodigoBarrDept = QStringLiteral("20");
        pg.CodigoBarrAlba = QStringLiteral("26");
        // 123 sold by weight at 10,00; 124 counted at 2,00; 125 without price.
        alta(QStringLiteral("123"), 10, 1);
        alta(QStringLiteral("124"), 2, 0);
        alta(QStringLiteral("125"), 0, 0);
        t->state<EstadoPantallaVentas>().txtCantidad = QStringLiteral("7");
    }

    void alta(const QString &codigo, double pvp, double stockmax, const QString &barras = QStringLiteral("0"),
              const QString &barras4 = QStringLiteral("0"))
    {
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, PVP2, "
                                    "StockMax, TipoArticulo, CodigoBarras, CodigoBarras4) "
                                    "VALUES (?, '01', ?, ?, 99, ?, 'N', ?, ?)"),
                     {codigo, QStringLiteral("Art ") + codigo, pvp, stockmax, barras, barras4});
    }

    tpv::DatosArticulo lee(QString texto) { return tpv::VerificaEtiquetaPeso(t.app(), texto); }
    QString cantidad() { return t->state<EstadoPantallaVentas>().txtCantidad; }
};

TEST_P(EtiquetaPesoTest, LabelsGiveQuantityAndPriceByTheArticle)
{
    struct Caso {
        const char *etiqueta;
        const char *codigo;
        const char *cantidad;
        double precio;
    };
    const Caso casos[] = {
        {"2400123012505", "123", "1,250", 10},      // weight in grams
        {"2600123012505", "123", "1,250", 10},      // any prefix marks a label
        {"2000124000035", "124", "3,000", 2},       // a count for an article not weighed
        {"2400125012505", "125", "1", 12.5},        // a price in hundredths
        {"2400125012505999", "125", "1", 12.5},     // characters after the twelfth are not read
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.etiqueta);
        const tpv::DatosArticulo a = lee(QString::fromLatin1(c.etiqueta));
        EXPECT_EQ(a.Codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(cantidad(), QString::fromLatin1(c.cantidad));
        for (double p : a.Pvp)
            EXPECT_DOUBLE_EQ(p, c.precio);
        EXPECT_FALSE(a.SoloPeso);
        EXPECT_FALSE(a.PararCantidad);
    }
}

TEST_P(EtiquetaPesoTest, ALabelOfNoKnownArticleFindsNothing)
{
    EXPECT_TRUE(lee(QStringLiteral("2499999012505")).Codigo.isEmpty());
}

TEST_P(EtiquetaPesoTest, ABadValueIsToldAndTheTextLookedUpAsACode)
{
    // 123 has a price: its value is a weight; 125 has none: a price.
    alta(QStringLiteral("9"), 1, 0, QStringLiteral("24001230A2505"));
    alta(QStringLiteral("8"), 1, 0, QStringLiteral("24001250A2505"));
    const struct {
        const char *etiqueta, *aviso, *codigo;
    } casos[] = {
        {"24001230A2505", "La etiqueta no tiene un peso correcto", "9"},
        {"24001250A2505", "La etiqueta no tiene  un precio correcto", "8"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.etiqueta);
        QString texto;
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
            texto = t->state<tpv::EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        const tpv::DatosArticulo a = lee(QString::fromLatin1(c.etiqueta));
        EXPECT_EQ(texto, QString::fromLatin1(c.aviso));
        EXPECT_EQ(a.Codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(cantidad(), QStringLiteral("7"));
    }
}

TEST_P(EtiquetaPesoTest, CodesAndBarcodesWithoutLabel)
{
    alta(QStringLiteral("500"), 1, 0, QStringLiteral("8410001"), QStringLiteral("0077"));
    alta(QStringLiteral("600"), 1, 0, QStringLiteral("500"));
    alta(QStringLiteral("700"), 1, 0, QStringLiteral("990077"), QStringLiteral("0990077"));
    struct Caso {
        const char *texto;
        const char *codigo;
    };
    const Caso casos[] = {
        {"500", "500"},               // the code wins over another's barcode
        {"  8410001 ", "500"},        // trimmed
        {"008410001", "500"},         // the same number with leading zeros
        {"77", "500"},                // a barcode stored with leading zeros
        {"0500", "600"},              // leading zeros reach barcodes, not codes
        {"990077", "700"},            // one article's barcode in two columns
        {"000", ""},                  // a zero barcode is no barcode
        {"ZZZ", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        QString texto = QString::fromLatin1(c.texto);
        EXPECT_EQ(tpv::VerificaEtiquetaPeso(t.app(), texto).Codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(texto, texto.trimmed());
        EXPECT_EQ(cantidad(), QStringLiteral("7"));
    }
}

// The record of a typed code is weighed only when its StockMax is 1, as a
// label of the same article is read in grams only then.
TEST_P(EtiquetaPesoTest, OnlyAStockMaxOfOneMarksAWeighedArticle)
{
    const struct {
        const char *codigo;
        QVariant stockmax;
        bool peso;
    } casos[] = {
        {"P1", 1.0, true},   {"P2", 2.0, false}, {"PM1", -1.0, false},
        {"P25", 2.5, false}, {"P0", 0.0, false}, {"PN", QVariant(), false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, StockMax, "
                                    "TipoArticulo) VALUES (?, '01', 'Pesado', 3, ?, 'N')"),
                     {QString::fromLatin1(c.codigo), c.stockmax});
        EXPECT_EQ(lee(QString::fromLatin1(c.codigo)).SoloPeso, c.peso);
    }
}

TEST_P(EtiquetaPesoTest, ATwelveCharacterTextIsLookedUpAsACode)
{
    alta(QStringLiteral("X1"), 1, 0, QStringLiteral("240012301250"));
    EXPECT_EQ(lee(QStringLiteral("240012301250")).Codigo, QStringLiteral("X1"));
    EXPECT_EQ(cantidad(), QStringLiteral("7"));
}

TEST_P(EtiquetaPesoTest, EveryBarcodeColumnAndLetterCaseOfTheCode)
{
    for (int columna = 2; columna <= 6; ++columna)
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, "
                                    "CodigoBarras%1) VALUES (?, '01', 'Art', 1, ?)")
                         .arg(columna),
                     {QStringLiteral("B%1").arg(columna), QStringLiteral("000770%1").arg(columna)});
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, CodigoBarras5) "
                                "VALUES ('L5', '01', 'Letras', 1, 'ABC-5')"));
    // Two articles share a barcode: the first in catalogue order is taken.
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, CodigoBarras) "
                                "VALUES ('Z1', '01', 'Zeta', 1, '4242'), ('Z2', '01', 'Alfa', 1, '004242')"));
    alta(QStringLiteral("0126"), 3, 0);
    struct Caso {
        const char *texto;
        const char *codigo;
    };
    const Caso casos[] = {
        {"7702", "B2"}, {"07703", "B3"}, {"7704", "B4"}, {"0007705", "B5"}, {"7706", "B6"},
        {"abc-5", "L5"},                          // a barcode of letters, in another letter case
        {"b6", "B6"},                             // a code in another letter case
        {"4242", "Z2"},                           // catalogue order among equal barcodes
        {"2400126012505", "0126"},                // a label names a code stored with a leading zero
        {"1234567890123456789012345678901", ""},  // longer than any barcode
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(lee(QString::fromLatin1(c.texto)).Codigo, QString::fromLatin1(c.codigo));
    }
}

TEST_P(EtiquetaPesoTest, ChangedRenamedAndRemovedArticlesAreFoundByTheirBarcodesAsTheyAreNow)
{
    alta(QStringLiteral("800"), 1, 0, QStringLiteral("0055"), QStringLiteral("ABC"));
    alta(QStringLiteral("801"), 1, 0, QStringLiteral("66"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET CodigoBarras = '0044', CodigoBarras6 = '0055' "
                                "WHERE Codigo = '800'"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Codigo = '802' WHERE Codigo = '801'"));
    // A write that touches no barcode leaves them as they are.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Descripcion = 'Otra' WHERE Codigo = '802'"));
    alta(QStringLiteral("803"), 1, 0, QStringLiteral("77"));
    db().execute(QStringLiteral("DELETE FROM MaestroArticulos WHERE Codigo = '803'"));
    struct Caso {
        const char *texto;
        const char *codigo;
    };
    const Caso casos[] = {
        {"44", "800"},      // the new barcode
        {"55", "800"},      // the old number, now in another column
        {"abc", "800"},     // a column the write left alone
        {"66", "802"},      // the barcode follows the renamed code
        {"77", ""},         // a removed article
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(lee(QString::fromLatin1(c.texto)).Codigo, QString::fromLatin1(c.codigo));
    }
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM articulos_codigos WHERE articulo IN ('801', '803')"))
                  .number(0),
              0);
}

// A scan reads only the columns the article's record is made of: every
// field comes out as the record made from the whole row, by code and by
// barcode.
TEST_P(EtiquetaPesoTest, AScannedArticleIsTheRecordOfItsWholeRow)
{
    db().execute(QStringLiteral(
        "INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, TipoArticulo, StockMax, "
        "Color, ColorTexto, Foto, Calificador, PararCantidad, Perecedero, TieneLotes, LugarPreparacion, PVP1, PVP2, "
        "PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10, IVAarticulo, StockDia, CantidadRestarDia, MinimoDia, "
        "StockActualDia, Puntos, CodigoBarras3) VALUES ('LLENO', '07', 'Lleno', 'LLENO T', 'M', 1, '123', '456', "
        "'SINFOTO', 3, ?, ?, ?, '2', 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.5, 21, 9, 2, 1, 7, 42, '0099887')"),
        {db().yesValue(), db().yesValue(), db().yesValue()});
    t->state<tpv::ParametrosPantallaVentas>().ControlStockDia = true;
    const tpv::db::Recordset fila = db().query(QStringLiteral("SELECT * FROM MaestroArticulos WHERE Codigo = 'LLENO'"));
    const tpv::DatosArticulo esperado = tpv::LeeArticuloBoton(t.app(), fila);
    EXPECT_EQ(esperado.TipoArticulo, QStringLiteral("M"));
    for (const char *texto : {"LLENO", "99887"}) {
        SCOPED_TRACE(texto);
        const tpv::DatosArticulo a = lee(QString::fromLatin1(texto));
        EXPECT_EQ(a.Codigo, esperado.Codigo);
        EXPECT_EQ(a.CodigoFamilia, esperado.CodigoFamilia);
        EXPECT_EQ(a.Descripcion, esperado.Descripcion);
        EXPECT_EQ(a.DescripcionTactil, esperado.DescripcionTactil);
        EXPECT_EQ(a.TipoArticulo, esperado.TipoArticulo);
        EXPECT_EQ(a.SoloPeso, esperado.SoloPeso);
        EXPECT_EQ(a.Color, esperado.Color);
        EXPECT_EQ(a.ColorTexto, esperado.ColorTexto);
        EXPECT_EQ(a.Foto, esperado.Foto);
        EXPECT_EQ(a.Calificador, esperado.Calificador);
        EXPECT_EQ(a.PararCantidad, esperado.PararCantidad);
        EXPECT_EQ(a.Perecedero, esperado.Perecedero);
        EXPECT_EQ(a.TieneLotes, esperado.TieneLotes);
        EXPECT_EQ(a.LugarPreparacion, esperado.LugarPreparacion);
        EXPECT_EQ(a.Pvp, esperado.Pvp);
        EXPECT_EQ(a.IvaArticulo, esperado.IvaArticulo);
        EXPECT_EQ(a.StockDia, esperado.StockDia);
        EXPECT_EQ(a.CantidadRestarDia, esperado.CantidadRestarDia);
        EXPECT_EQ(a.MinimoDia, esperado.MinimoDia);
        EXPECT_EQ(a.StockActualDia, esperado.StockActualDia);
        EXPECT_EQ(a.Puntos, esperado.Puntos);
    }
    // The whole row's record has every field set, so none of them passes unread.
    EXPECT_TRUE(esperado.SoloPeso && esperado.Calificador && esperado.PararCantidad && esperado.Perecedero
                && esperado.TieneLotes);
    EXPECT_EQ(esperado.Pvp[9], 10.5);
    EXPECT_EQ(esperado.StockActualDia, 7);
    EXPECT_EQ(esperado.Puntos, 42);
}

// A record is read by its own result's columns, whatever columns, letter
// case and order the result read before had; a column the result lacks
// takes its null rule, and a result with no current row cannot be read.
TEST_P(EtiquetaPesoTest, EachResultIsReadByItsOwnColumns)
{
    using tpv::db::Recordset;
    const Recordset porUnOrden(QStringList{QStringLiteral("Codigo"), QStringLiteral("Descripcion"), QStringLiteral("PVP1")},
                               {{QVariant(QStringLiteral("A")), QVariant(QStringLiteral("Uno")), QVariant(1.5)}});
    const Recordset porOtro(QStringList{QStringLiteral("pvp1"), QStringLiteral("CODIGO"), QStringLiteral("Color")},
                            {{QVariant(2.5), QVariant(QStringLiteral("B")), QVariant(QStringLiteral("77"))}});
    const struct {
        const Recordset &filas;
        const char *codigo;
        const char *descripcion;
        double pvp;
        const char *color;
    } casos[] = {
        {porUnOrden, "A", "Uno", 1.5, tpv::kColorArticuloDefecto},
        {porOtro, "B", "", 2.5, "77"},
        {porUnOrden, "A", "Uno", 1.5, tpv::kColorArticuloDefecto},
        {porOtro, "B", "", 2.5, "77"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        const tpv::DatosArticulo a = tpv::LeeArticuloBoton(t.app(), c.filas);
        EXPECT_EQ(a.Codigo, QString::fromLatin1(c.codigo));
        EXPECT_EQ(a.Descripcion, QString::fromLatin1(c.descripcion));
        EXPECT_EQ(a.Pvp[0], c.pvp);
        EXPECT_EQ(a.Color, QString::fromLatin1(c.color));
        EXPECT_EQ(a.ColorTexto, QStringLiteral("0"));
        EXPECT_EQ(a.LugarPreparacion, QStringLiteral("0"));
    }
    const Recordset sinFila(QStringList{QStringLiteral("Codigo")}, {});
    EXPECT_ANY_THROW(tpv::LeeArticuloBoton(t.app(), sinFila));
}

// A database of an older program: its articles are there before the table
// of barcodes is, and the schema fills it from them.
TEST_P(EtiquetaPesoTest, TheBarcodesOfArticlesStoredBeforeTheTableAreFilledIn)
{
    if (isServer())
        db().execute(QStringLiteral("DROP TRIGGER articulos_codigos_guarda ON MaestroArticulos"));
    else
        for (const char *t : {"alta", "cambio", "baja"})
            db().execute(QStringLiteral("DROP TRIGGER articulos_codigos_%1").arg(QLatin1String(t)));
    db().execute(QStringLiteral("DROP TABLE articulos_codigos"));
    alta(QStringLiteral("900"), 1, 0, QStringLiteral("000123456"), QStringLiteral("X-9"));
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, CodigoBarras6) "
                                "VALUES ('901', '01', 'Seis', 1, '42')"));
    tpv::db::applySchema(db());
    for (const auto &[texto, codigo] : {std::pair{"123456", "900"}, {"x-9", "900"}, {"0042", "901"}, {"0", ""}}) {
        SCOPED_TRACE(texto);
        EXPECT_EQ(lee(QString::fromLatin1(texto)).Codigo, QString::fromLatin1(codigo));
    }
    // Zero barcodes have no row: only the two articles' three barcodes.
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM articulos_codigos")).number(0), 3);
    // Applying the schema again neither doubles the rows nor drops the triggers.
    tpv::db::applySchema(db());
    alta(QStringLiteral("902"), 1, 0, QStringLiteral("5"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM articulos_codigos")).number(0), 4);
    EXPECT_EQ(lee(QStringLiteral("05")).Codigo, QStringLiteral("902"));
}

TPV_ENGINE_TEST_SUITE(EtiquetaPesoTest);

} // namespace
