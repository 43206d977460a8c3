// The EAN barcode form: check digits, what an entry stands for, and the
// symbol libzint draws, read back by an independent barcode reader.
#include "services/frm_imprime_codigo_barras.h"
#include "core/mensajes.h"
#include "support/test_app.h"

#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QLineEdit>

#include <zbar.h>
#include <zint.h>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// The EAN symbols zbar finds in the picture.
QStringList lee(const QImage &imagen)
{
    using namespace zbar;
    // One byte of brightness per pixel, the layout announced to zbar below as Y800.
    const QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    QByteArray pixeles;
    // The rows are copied one by one because QImage pads each to a multiple of four bytes: a row
    // 101 pixels wide takes 104. zbar expects them without gaps, and the padding would slant the
    // picture.
    for (int y = 0; y < gris.height(); ++y)
        pixeles.append(reinterpret_cast<const char *>(gris.constScanLine(y)), gris.width());
    zbar_image_scanner_t *lector = zbar_image_scanner_create();
    zbar_image_t *dibujo = zbar_image_create();
    zbar_image_set_format(dibujo, zbar_fourcc('Y', '8', '0', '0'));
    zbar_image_set_size(dibujo, unsigned(gris.width()), unsigned(gris.height()));
    // With no clean-up handler zbar does not free the pixels. They stay with the byte array, which
    // must live until the image is destroyed.
    zbar_image_set_data(dibujo, pixeles.constData(), unsigned(pixeles.size()), nullptr);
    QStringList leidos;
    // The scan returns the number of symbols found, zero for none and a negative value on error;
    // the last two both leave the list empty.
    if (zbar_scan_image(lector, dibujo) > 0)
        for (const zbar_symbol_t *s = zbar_image_first_symbol(dibujo); s; s = zbar_symbol_next(s))
            leidos << QString::fromLatin1(zbar_symbol_get_data(s));
    // The texts were copied into the list above, since the symbols belong to this image and go
    // with it.
    zbar_image_destroy(dibujo);
    zbar_image_scanner_destroy(lector);
    return leidos;
}

TEST(CodigoBarrasEan, CheckDigitsAndWhatAnEntryStandsFor)
{
    // Digits weigh 1 and 3 in turn from the left: 20 + 3 x 23 = 89, and 1 more reaches the next
    // ten.
    EXPECT_EQ(CalculaDigitoControl(QStringLiteral("400638133393")), 1);
    // With seven digits the weights start at 3: 3 x 24 + 14 = 86, which needs 4.
    EXPECT_EQ(CalculaDigitoControl(QStringLiteral("9638507")), 4);
    // Five digits fit neither form, so the answer is a plain 0; the weighting would have given 7.
    EXPECT_EQ(CalculaDigitoControl(QStringLiteral("12345")), 0);
    // A refused entry has an empty code and a message, an accepted one a full code and no message.
    // Entries of 7 or 12 digits get their check digit added; those of 8 or 13 have theirs checked.
    struct Caso {
        const char *entrada, *codigo, *error;
    } casos[] = {
        {"4006381333931", "4006381333931", ""},
        {"400638133393", "4006381333931", ""},
        {"96385074", "96385074", ""},
        {"9638507", "96385074", ""},
        {"963850741", "96385074", ""},        // nine characters: the first eight count
        {"4006381333932", "", "El dígito de control no es correcto."},
        {"96385075", "", "El dígito de control no es correcto."},
        {"123456", "", "Introduzca 8 o 13 caracteres numéricos."},
        {"40063813A3931", "", "Introduzca sólo números."},
    };
    for (const Caso &c : casos) {
        QString error;
        EXPECT_EQ(CodigoEANValido(QString::fromLatin1(c.entrada), &error), QString::fromLatin1(c.codigo)) << c.entrada;
        // The messages hold accented letters, so they are read as UTF-8; the entries and codes are
        // plain ASCII.
        EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.entrada;
    }
}

// A code the library refuses gives no picture, and its number and
// description for the generation's message.
TEST(CodigoBarrasEan, ARefusedSymbolCarriesTheLibrarysErrorNumberAndText)
{
    // These codes go straight to the drawing, without CodigoEANValido, so that the library itself
    // meets the letter and the wrong last digit.
    const struct {
        const char *codigo;
        int numero;
    } casos[] = {{"40063813A3931", ZINT_ERROR_INVALID_DATA}, {"4006381333932", ZINT_ERROR_INVALID_CHECK}};
    for (const auto &c : casos) {
        QString error;
        EXPECT_TRUE(DibujaCodigoEAN(QString::fromLatin1(c.codigo), 1.0, &error).isNull()) << c.codigo;
        const QString numero = QString::number(c.numero) + u' ';
        EXPECT_TRUE(error.startsWith(numero)) << c.codigo << " " << error.toStdString();
        // More than five characters must follow the number and its space, so a bare number does
        // not pass.
        EXPECT_GT(error.size(), numero.size() + 5) << c.codigo;
    }
}

TEST(CodigoBarrasEan, TheDrawnSymbolReadsBackAsItsCode)
{
    // The third code begins with two zeros, which must come back too: a reading as a shorter code
    // would not match.
    for (const char *codigo : {"4006381333931", "96385074", "0012345678905"}) {
        const QImage imagen = DibujaCodigoEAN(QString::fromLatin1(codigo), 3.0);
        ASSERT_FALSE(imagen.isNull()) << codigo;
        // The whole list is compared, so a second symbol read from the same picture would also
        // fail.
        EXPECT_EQ(lee(imagen), QStringList{QString::fromLatin1(codigo)}) << codigo;
    }
}

TEST(CodigoBarrasEan, TheFormPaintsOnThePageOrRefusesAWrongCode)
{
    test::TestApp t;
    QImage pintada;
    // Starting at -1 lets the check for x equal to 0 prove that the page function was called.
    double x = -1, y = -1;
    auto pagina = [&](const QImage &imagen, double px, double py) {
        pintada = imagen;
        x = px;
        y = py;
        return true;
    };
    // The position must reach the page function unchanged, as 0 and 5670.
    EXPECT_TRUE(ImprimeCodigoBarrasEnPagina(t.app(), QStringLiteral("4006381333931"), 0, 5670, pagina));
    EXPECT_FALSE(pintada.isNull());
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 5670);

    // Cleared so that a null picture at the end shows the page function was not called for the
    // refused code.
    pintada = QImage();
    QString aviso;
    // The system's box with the exclamation icon and the program's title.
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        auto &caja = static_cast<QMessageBox &>(d);
        aviso = caja.text();
        EXPECT_EQ(caja.icon(), QMessageBox::Warning);
        EXPECT_EQ(caja.windowTitle(), QGuiApplication::applicationDisplayName());
        d.accept();
    });
    EXPECT_FALSE(ImprimeCodigoBarrasEnPagina(t.app(), QStringLiteral("4006381333932"), 0, 0, pagina));
    EXPECT_EQ(aviso, QStringLiteral("El dígito de control no es correcto."));
    EXPECT_TRUE(pintada.isNull());

    FrmImprimeCodigoBarras f(t.app());
    // Twelve digits typed: generating adds the check digit 1, writes the full code back into the
    // box and notes the type as 13.
    f.txtCodigoBarras->setText(QStringLiteral("400638133393"));
    EXPECT_TRUE(f.Generar());
    EXPECT_EQ(f.txtCodigoBarras->text(), QStringLiteral("4006381333931"));
    EXPECT_EQ(f.TipoEAN, 13);
}

} // namespace
// An EAN-8 keeps its quiet zones marked "<" and ">" beside its bars, an
// EAN-13 prints its first digit on the left and nothing past its end guard.
TEST(CodigoBarrasEan, AnEan8MarksItsQuietZones)
{
    for (const bool ean8 : {true, false}) {
        const QImage imagen = DibujaCodigoEAN(ean8 ? QStringLiteral("96385074") : QStringLiteral("4006381333931"), 2.0)
                                  .convertToFormat(QImage::Format_Grayscale8);
        ASSERT_FALSE(imagen.isNull());
        // Text edges may be grey, so anything below the middle of the scale counts as dark.
        const auto oscuro = [&](int x, int y) { return qGray(imagen.pixel(x, y)) < 128; };
        // The bars' extent, along a row through them.
        const int fila = imagen.height() / 4;
        int primera = -1, ultima = -1;
        for (int x = 0; x < imagen.width(); ++x)
            if (oscuro(x, fila)) {
                if (primera < 0)
                    primera = x;
                ultima = x;
            }
        // Fails both when no bar was found, which leaves -1, and when the bars touch the left edge
        // and leave no room for a mark.
        ASSERT_GT(primera, 0);
        bool izquierda = false, derecha = false;
        // From that row down to the bottom, a dark pixel outside the bars' columns can only be a
        // printed character.
        for (int y = fila; y < imagen.height(); ++y)
            for (int x = 0; x < imagen.width(); ++x)
                if (oscuro(x, y)) {
                    izquierda = izquierda || x < primera;
                    derecha = derecha || x > ultima;
                }
        EXPECT_TRUE(izquierda) << ean8;  // "<", or the EAN-13's first digit
        // The expected value is the loop's own flag: a mark on the right for the EAN-8, none for
        // the EAN-13.
        EXPECT_EQ(derecha, ean8);        // ">"
    }
}
