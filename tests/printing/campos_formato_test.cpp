/*
 * Checks what is drawn on a page for fields, lines, boxes and images, and how a document's number
 * is written. The drawing tests call ImprimeCampo, DibujaLinea or ImprimeGrafico on the surface of
 * a PaginaPrueba and read back the elements it recorded, in the order they were drawn. Positions
 * go in as centimetres and come back as twips, 567 to the centimetre, hence the small tolerances.
 * The NumeroDocumento test draws nothing and only compares texts.
 */
#include "printing/campos_formato.h"
#include "printing/numero_documento.h"

#include "support/test_app.h"
#include "pagina_prueba.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"

#include <QImage>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using Elemento = SuperficiePagina::Elemento;

// Builds a field with just the options that decide its layout; the defaults give a plain text.
// Alto counts characters, not centimetres: 5 cuts a text after five letters, and 8 reserves the
// width of an eight-character number.
CampoFormato campoCamposFormato(double columna, double tamano = 0, bool esNumero = false, double alto = 0, bool decimal = false)
{
    CampoFormato c = test::CampoPrueba("", columna, 0, "", tamano);
    c.EsNumero = esNumero;
    c.Alto = alto;
    c.FormatoDecimal = decimal;
    return c;
}

TEST(CamposFormato, TextoEnSuSitioConTamanoColorYLimite)
{
    test::TestApp t;
    test::PaginaPrueba p;
    CampoFormato c = campoCamposFormato(2, 0, false, 5);
    c.Color = QStringLiteral("255");
    ImprimeCampo(t.app(), p.sup(), c, QStringLiteral("Cliente Varios"), 3);

    // Stops the test here if nothing was drawn, because the next line takes a reference to element
    // 0.
    ASSERT_EQ(p.elementos().size(), 1);
    const Elemento &e = p.elementos()[0];
    EXPECT_EQ(e.texto, QStringLiteral("Clien"));  // at most Alto characters
    EXPECT_NEAR(e.twips.left(), 2 * 567, 0.5);
    EXPECT_NEAR(e.twips.top(), 3 * 567, 0.5);
    EXPECT_EQ(e.fuente.pointSizeF(), 9);           // size 0 prints at 9 points
    EXPECT_EQ(e.color, QColor(255, 0, 0));          // red in the low byte
    EXPECT_GT(p.sup().AltoUltimoTexto, 0);
}

TEST(CamposFormato, LosNumerosTerminanDondeTerminariaUnNumeroDeAltoCaracteres)
{
    test::TestApp t;
    test::PaginaPrueba p;
    const CampoFormato c = campoCamposFormato(10, 9, true, 8, true);
    // The input has a decimal point and no thousands mark; FormatoDecimal turns it into
    // "1.234,50".
    ImprimeCampo(t.app(), p.sup(), c, QStringLiteral("1234.5"), 1);
    ImprimeCampo(t.app(), p.sup(), c, QStringLiteral("12.5"), 2);
    ImprimeCampo(t.app(), p.sup(), c, QString(), 3);  // not a number: a text at the column

    const Elemento *grande = p.texto(QStringLiteral("1.234,50"));
    const Elemento *pequeno = p.texto(QStringLiteral("12,50"));
    // The elements are looked up by their text, so a wrong format shows up as a null pointer and
    // must stop the test before the positions are read.
    ASSERT_TRUE(grande && pequeno);
    EXPECT_NEAR(grande->twips.left(), 10 * 567, 0.5);
    // Numbers line up on the right. "1.234,50" has eight characters and fills the room of Alto 8,
    // so it starts at the column itself. "12,50" has five and moves right by the width of
    // "XXXXX,XX" less that of "XX,XX". The widths are measured on X patterns, not on the digits.
    const double esperado = 10 * 567 + p.sup().anchoTexto(QStringLiteral("XXXXX,XX")) - p.sup().anchoTexto(QStringLiteral("XX,XX"));
    EXPECT_NEAR(pequeno->twips.left(), esperado, 0.5);
    EXPECT_NEAR(p.elementos()[2].twips.left(), 10 * 567, 0.5);
}

TEST(CamposFormato, EnTiendaElTercerDecimalSeImprimeSinUnidad)
{
    test::TestApp t;
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    test::PaginaPrueba p;
    const CampoFormato c = campoCamposFormato(1, 9, true, 8, true);
    // With EsTienda set, a third decimal is kept and the number is printed alone. " 2,5" on the
    // next line has no third decimal, so it is written with two, "2,50", and followed by the
    // suffix.
    ImprimeCampo(t.app(), p.sup(), c, QStringLiteral(" 1,125"), 1);
    ImprimeCampo(t.app(), p.sup(), c, QStringLiteral(" 2,5"), 2);
    EXPECT_EQ(p.elementos()[0].texto, QStringLiteral("1,125"));
    // the text beginning with a blank is its own unit suffix
    EXPECT_EQ(p.elementos()[1].texto, QStringLiteral("2,50 2,5"));
}

TEST(CamposFormato, CentradoEnElPapelDelTicket)
{
    test::TestApp t;
    t->state<FormatoFactura>().Ticket.AnchoPapel = 8;
    test::PaginaPrueba p;
    // The last argument asks for centring, which overrides column 5. On paper 8 cm wide the middle
    // of the text must fall at 4 cm, 2268 twips.
    ImprimeCampo(t.app(), p.sup(), campoCamposFormato(5), QStringLiteral("GRACIAS"), 1, false, true);
    const Elemento &e = p.elementos()[0];
    EXPECT_NEAR(e.twips.left() + e.twips.width() / 2, 4 * 567, 1);
}

TEST(CamposFormato, LineasCajasEImagenes)
{
    test::TestApp t;
    test::PaginaPrueba p;
    // The flag tells a line (true) from a box (false). The sixth argument changes meaning with it:
    // for a line it is the column where it ends, for a box its width. A box is filled unless the
    // last text is "SinRelleno".
    DibujaLinea(p.sup(), true, 1, 2, 0, 19, QStringLiteral("0"), QString());
    DibujaLinea(p.sup(), false, 1, 3, 2, 4, QStringLiteral("255"), QStringLiteral("SinRelleno"));
    DibujaLinea(p.sup(), false, 1, 6, 2, 4, QStringLiteral("0"), QString());
    // A colour that is not a number throws before anything is drawn, so the count below stays at
    // three.
    EXPECT_THROW(DibujaLinea(p.sup(), true, 1, 2, 0, 19, QStringLiteral("rojo"), QString()), std::exception);

    ASSERT_EQ(p.elementos().size(), 3);
    EXPECT_EQ(p.elementos()[0].tipo, Elemento::Linea);
    EXPECT_NEAR(p.elementos()[0].twips.right(), 19 * 567, 0.5);  // ends at column 19, not 19 cm long
    EXPECT_EQ(p.elementos()[1].tipo, Elemento::Caja);
    EXPECT_NEAR(p.elementos()[1].twips.width(), 4 * 567, 0.5);
    EXPECT_EQ(p.elementos()[2].tipo, Elemento::CajaRellena);

    const QString logo = t.folder().file(QStringLiteral("logo.png"));
    QImage(40, 20, QImage::Format_RGB32).save(logo);
    ImprimeGrafico(t.app(), p.sup(), 1, 1, 2, 3, logo);
    // A height of 0 drops the given width of 3 cm too: the 40 pixels count 10 twips each, 400 in
    // all.
    ImprimeGrafico(t.app(), p.sup(), 1, 1, 0, 3, logo);  // its own size
    ImprimeGrafico(t.app(), p.sup(), 1, 1, 2, 3, t.folder().file(QStringLiteral("no.bmp")));
    // This file exists but cannot be decoded, which is a different case from the missing one
    // above: the log shows attempts up to the third.
    t.folder().write(QStringLiteral("roto.bmp"), "no es una imagen");
    ImprimeGrafico(t.app(), p.sup(), 1, 1, 2, 3, t.folder().file(QStringLiteral("roto.bmp")));

    // Only the two good images add an element. The missing and the broken one leave the page as it
    // was, do not throw and are told only in the day log.
    ASSERT_EQ(p.elementos().size(), 5);
    EXPECT_NEAR(p.elementos()[3].twips.width(), 3 * 567, 0.5);
    EXPECT_NEAR(p.elementos()[4].twips.width(), 40 * 10, 0.5);
    const QString log = t.dayLog();
    EXPECT_TRUE(log.contains(QStringLiteral("No se encuentra la ruta del logo ") + t.folder().file(QStringLiteral("no.bmp"))));
    EXPECT_TRUE(log.contains(QStringLiteral("Error al imprimir grafico. Intento 3")));
    EXPECT_TRUE(log.contains(QStringLiteral("error al imprimir grafico . Ruta logo ")));
}

TEST(NumeroDocumento, FormasPlanaYCompacta)
{
    test::TestApp t;
    // With EURO the letters F, T and A become a word, other kinds stay as given ("t" too), and
    // fija changes nothing. With SOL the kind is cut to its first letter and the series is set
    // between a 0 and a 1: series "0" gives F001 and an empty one F01. There fija puts a C in
    // place of the first 0, FC01.
    const struct {
        const char *moneda, *tipo, *serie, *numero;
        bool fija;
        const char *esperado;
    } casos[] = {
        {"EURO", "F", "1", "123", false, "Factura: 1/123"},
        {"EURO", "T", "1", "123", false, "Ticket: 1/123"},
        {"EURO", "A", "2", "45", true, "Albaran: 2/45"},
        {"EURO", "t", "1", "123", false, "t: 1/123"},
        {"EURO", "Albaran", "1", "123", false, "Albaran: 1/123"},
        {"EURO", "F", "1", "0000000000123", false, "Factura: 1/0000000000123"},
        {"SOL", "F", "0", "123", false, "F001-123"},
        {"SOL", "F", "0", "123", true, "FC01-123"},
        {"SOL", "Ticket", "0", "123", false, "T001-123"},
        {"SOL", "F", "", "123", false, "F01-123"},
    };
    for (const auto &c : casos) {
        // One app serves the whole table, so the currency is set again for each row.
        t->state<ParametrosMoneda>().TipoMoneda = QString::fromLatin1(c.moneda);
        EXPECT_EQ(DameTextoNumeroDocumento(t.app(), QString::fromLatin1(c.tipo), QString::fromLatin1(c.serie),
                                           QString::fromLatin1(c.numero), c.fija),
                  QString::fromLatin1(c.esperado));
    }
}

} // namespace
} // namespace tpv
