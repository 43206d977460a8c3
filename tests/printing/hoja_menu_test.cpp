/*
 * Checks the printed menu sheet in two stages: loading layout 98 from the database into
 * FormatoMenu, and drawing a filled FormatoMenu onto a test page. The loading test writes the
 * layout rows with SQL and runs once per database engine. The drawing tests set FormatoMenu,
 * DocumentoImpreso and the print lines by hand, so they need no layout rows. Header, dishes and
 * footer go onto one page surface, and the checks read back its texts and positions, where one
 * layout unit is 567 twips.
 */
#include "printing/hoja_menu.h"

#include "core/data_environment.h"
#include "core/mensajes.h"
#include "state/documento_impreso.h"
#include "state/formato_menu.h"
#include "state/lineas_impresion.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "pagina_prueba.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace tpv {
namespace {

class FormatoMenuTest : public test::AppTest
{
protected:
    void sql(const QString &texto, const QVariantList &p = {})
    {
        t->state<DataEnvironment>().Connection1().execute(texto, p);
    }

    // Takes the row as a QVariant so that a test can store a null by passing an empty one; the
    // column is a plain number and cannot be null. The table name is spliced into the text because
    // a placeholder cannot stand for an identifier.
    void campo(const char *tabla, int n, const QVariant &fila, double columna, const char *tipo)
    {
        sql(QStringLiteral("INSERT INTO %1 (NFactura, Fila, Columna, TipoDato, Texto, Fuente, Tamano) "
                           "VALUES (?, ?, ?, ?, 'x', 'Arial', 10)")
                .arg(QLatin1String(tabla)),
            {n, fila, columna, QString::fromLatin1(tipo)});
    }

    QStringList tipos(const DisenoFormato &d)
    {
        QStringList out;
        for (const CampoFormato &c : d)
            out << c.TipoDato + u'@' + QString::number(c.Fila);
        return out;
    }
};

TEST_P(FormatoMenuTest, LayoutNinetyEightLoadsFieldByFieldAndANullCostsOneNotice)
{
    // Without its dimension row nothing loads and nothing is said.
    campo("FacturaCabecera", 98, 1, 1, "TEXTO");
    CargaFormatoMenu(t.app());
    EXPECT_FALSE(t->state<FormatoMenu>().Cargado);
    EXPECT_TRUE(t->state<FormatoMenu>().DisenoCabeceraMenu.isEmpty());

    sql(QStringLiteral("INSERT INTO DimensionFactura (NFactura, AnchoPapel, CabeceraAlto, CuerpoAlto, PieAlto, CargaCentral) "
                       "VALUES (98, 0, 6.5, 10, 3, 0)"));
    // Inserted after the TEXTO field of row 1 but placed at row 0.5, so it comes out first only if
    // the load sorts by row.
    campo("FacturaCabecera", 98, 0.5, 3, "DESCRIPCION");
    campo("FacturaCabecera", 98, QVariant(), 2, "FECHA");
    campo("FacturaCabecera", 1, 0, 0, "NOMBRE");  // another layout
    campo("FacturaPie", 98, 20, 1, "IMPORTE");
    QStringList avisos;
    // The notice opens during the load, so its handler has to be in place beforehand. It copies
    // the text while the dialog is up and then closes it so that the load can go on.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    CargaFormatoMenu(t.app());
    const auto &f = t->state<FormatoMenu>();
    EXPECT_TRUE(f.Cargado);
    EXPECT_EQ(f.AltoCabeceraMenu, 6.5);
    EXPECT_EQ(f.AltoPieMenu, 3);
    // By row, then column; the field whose row is null loads at row 0
    // (where the engines sort a null differs).
    QStringList cabecera = tipos(f.DisenoCabeceraMenu);
    // Taking FECHA out wherever it landed leaves an order that holds on both sides of the null.
    // The size check below uses the layout itself and still counts three: TEXTO from the first
    // step, DESCRIPCION and FECHA.
    cabecera.removeOne(QStringLiteral("FECHA@0"));
    EXPECT_EQ(cabecera, (QStringList{QStringLiteral("DESCRIPCION@0.5"), QStringLiteral("TEXTO@1")}));
    EXPECT_EQ(f.DisenoCabeceraMenu.size(), 3);
    EXPECT_TRUE(f.DisenoDocumentoMenu.isEmpty());
    EXPECT_EQ(tipos(f.DisenoPieMenu), QStringList{QStringLiteral("IMPORTE@20")});
    // Stops the test here if no notice came, since at(0) needs an element.
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.at(0).startsWith(QStringLiteral("Error al Inicializar el Formato menu.\r")));
}

TPV_ENGINE_TEST_SUITE(FormatoMenuTest);

// Takes the row before the column, the reverse of CampoPrueba. The colour "255" is pure red, with
// red in the low byte, and is read back as QColor(255, 0, 0).
CampoFormato campoHoja(const char *tipo, double fila, double columna, const char *texto = "")
{
    CampoFormato c = test::CampoPrueba(tipo, columna, fila, texto, 10);
    c.Color = QStringLiteral("255");
    return c;
}

// A course line fills only CodigoFamilia and a dish line only Descripcion; that is how the sheet
// tells a heading from a dish. A price of 0 prints nothing: "Sopa" has no "0,00" after it in the
// expected texts.
LineaTicket registroHoja(const char *curso, const char *plato, double precio)
{
    LineaTicket l;
    l.CodigoFamilia = QString::fromUtf8(curso);
    l.Descripcion = QString::fromUtf8(plato);
    l.Precio = precio;
    return l;
}

TEST(HojaMenu, TheSheetFlowsTheCoursesAndDishesBelowTheHeader)
{
    test::TestApp t;
    auto &f = t->state<FormatoMenu>();
    f.Cargado = true;
    f.AltoCabeceraMenu = 4;
    // DESCRIPCION and FECHA print their own text, a blank and the document's value. LINEA draws a
    // rule instead of text, and a type the sheet does not know is skipped, so "nunca" must not
    // appear.
    f.DisenoCabeceraMenu = {campoHoja("DESCRIPCION", 1, 2, "Menú:"), campoHoja("FECHA", 2, 2, "Día"),
                            campoHoja("LINEA", 3, 1), campoHoja("DESCONOCIDO", 3, 1, "nunca")};
    f.DisenoDocumentoMenu = {campoHoja("GRUPO", 0, 1), campoHoja("NOMBRE_PLATO", 0, 2), campoHoja("PVP", 0, 12)};
    f.DisenoPieMenu = {campoHoja("IMPORTE", 25, 10, "euros"), campoHoja("TEXTO", 26, 1, "Gracias")};
    auto &doc = t->state<DocumentoImpreso>();
    doc.NombreClienteDocumento = QStringLiteral("Menú del día");
    // The document amount is in hundredths, so 1250 prints as 12,5, while a line's Precio is in
    // whole units and 3 prints as 3,00.
    doc.ImporteDocumento = 1250;
    doc.FechaDocumento = QStringLiteral("05/03/24");
    t->state<EstadoLineasImpresion>().LineasImprimir = {registroHoja("Primeros", "", 0), registroHoja("", "Sopa", 0),
                                                        registroHoja("", "Paella", 3)};
    test::PaginaPrueba pagina;
    ImprimeCabeceraMenu(t.app(), pagina.sup());
    ImprimePlatosMenu(t.app(), pagina.sup());
    ImprimePieMenu(t.app(), pagina.sup());

    EXPECT_EQ(pagina.sup().textos(),
              (QStringList{QStringLiteral("Menú: Menú del día"), QStringLiteral("Día 05/03/24"), QStringLiteral("Primeros"),
                           QStringLiteral("Sopa"), QStringLiteral("Paella"), QStringLiteral("3,00"),
                           QStringLiteral("12,5 euros"), QStringLiteral("Gracias")}));
    const auto *titulo = pagina.texto(QStringLiteral("Menú: Menú del día"));
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->color, QColor(4, 0, 0));  // header texts in colour 4
    EXPECT_DOUBLE_EQ(titulo->twips.top(), 567);
    // The courses start at the header height; each row moves down by the
    // text height.
    const auto *curso = pagina.texto(QStringLiteral("Primeros"));
    const auto *sopa = pagina.texto(QStringLiteral("Sopa"));
    const auto *paella = pagina.texto(QStringLiteral("Paella"));
    const auto *precio = pagina.texto(QStringLiteral("3,00"));
    ASSERT_TRUE(curso && sopa && paella && precio);
    EXPECT_DOUBLE_EQ(curso->twips.top(), 4 * 567);
    // The step is measured on the page itself, so the expected positions follow the font in use.
    // The course moves the next row down by 0.4 of this height plus 0.5, and the first dish by a
    // further 0.35 plus 0.5, which gives the 0.75 and 1 used for "Paella".
    const double alto = pagina.sup().altoTexto(QStringLiteral("Linea")) / 230.0;
    EXPECT_NEAR(sopa->twips.top(), (4 + alto * 0.4 + 0.5) * 567, 0.01);
    EXPECT_NEAR(paella->twips.top(), (4 + alto * 0.75 + 1) * 567, 0.01);
    EXPECT_DOUBLE_EQ(precio->twips.top(), paella->twips.top());
    EXPECT_EQ(precio->color, QColor(255, 0, 0));
    // Footer fields stay at their own row, 25 * 567 = 14175 twips, however many dishes were
    // printed above.
    EXPECT_DOUBLE_EQ(pagina.texto(QStringLiteral("12,5 euros"))->twips.top(), 25 * 567);
    EXPECT_EQ(std::count_if(pagina.elementos().begin(), pagina.elementos().end(),
                            [](const auto &e) { return e.tipo == SuperficiePagina::Elemento::Linea; }),
              1);
}

// The footer's price is written in as few digits as it needs, a blank and
// the field's text; a number field with decimals gives it two.
TEST(HojaMenu, TheFooterPriceTakesTheFieldsOwnDecimals)
{
    test::TestApp t;
    auto &f = t->state<FormatoMenu>();
    f.Cargado = true;
    t->state<DocumentoImpreso>().ImporteDocumento = 1250;
    const struct {
        bool numero;
        const char *texto, *impreso;
    } casos[] = {{false, "euros", "12,5 euros"}, {true, "", "12,50 "}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.impreso);
        CampoFormato importe = campoHoja("IMPORTE", 25, 10, c.texto);
        // Both flags go together: with them off 1250 prints as "12,5", with them on as "12,50".
        // The second case has no field text, yet the separating blank is still printed, hence
        // "12,50 ".
        importe.EsNumero = importe.FormatoDecimal = c.numero;
        importe.Alto = c.numero ? 8 : 0;
        f.DisenoPieMenu = {importe};
        // A new page for each case, so that the list of texts holds that case's price alone.
        test::PaginaPrueba pagina;
        ImprimePieMenu(t.app(), pagina.sup());
        EXPECT_EQ(pagina.sup().textos(), QStringList{QString::fromLatin1(c.impreso)});
    }
}

} // namespace
} // namespace tpv
