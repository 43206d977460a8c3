#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QDialog>
#include <QSignalSpy>
#include <QTableWidget>
#include <QPixmapCache>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace tpv::ui {
namespace {

TEST(Geometry, TwipsRoundToTheNearestPixel)
{
    EXPECT_EQ(twips(0), 0);
    EXPECT_EQ(twips(7), 0);
    EXPECT_EQ(twips(8), 1);
    EXPECT_EQ(twips(1500), 100);
    EXPECT_EQ(twips(-8), -1);
    EXPECT_EQ(twipsRect(150, 300, 1500, 750), QRect(10, 20, 100, 50));
}

TEST(TouchControlsScreen, ScrollKeysMoveTheGridARowAndStopAtItsEnds)
{
    QTableWidget rejilla(20, 1);
    for (int i = 0; i < 20; ++i)
        rejilla.setItem(i, 0, new QTableWidgetItem(QString::number(i)));
    rejilla.resize(120, rejilla.rowHeight(0) * 4 + 2 * rejilla.frameWidth());
    TouchButton arriba, abajo;
    ConectaDesplazamientoFilas(rejilla, arriba, abajo);
    rejilla.show();
    arriba.click();  // already at the top
    EXPECT_EQ(rejilla.rowAt(0), 0);
    abajo.click();
    abajo.click();
    EXPECT_EQ(rejilla.rowAt(0), 2);
    arriba.click();
    EXPECT_EQ(rejilla.rowAt(0), 1);
    for (int i = 0; i < 30; ++i)
        abajo.click();
    EXPECT_LT(rejilla.rowAt(0), 20);
    EXPECT_GT(rejilla.rowAt(0), 10);
}

TEST(TouchControlsScreen, ButtonIsPressedByTouchOrCodeButNotByKeys)
{
    TouchButton button(QStringLiteral("Aceptar"));
    QSignalSpy clicks(&button, &TouchButton::clicked);
    QSignalSpy captions(&button, &TouchButton::captionChanged);
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    button.click();
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 2);
    button.setCaption(QStringLiteral("Aceptar"));
    button.setCaption(QStringLiteral("Cobrar"));
    ASSERT_EQ(captions.count(), 1);
    EXPECT_EQ(captions.at(0).at(0).toString(), "Cobrar");
}

// A key told "no colour" (a dish of a set menu without colours of its own)
// keeps its light face and dark caption: it is never drawn black on black.
// A sales key's one long word ("HAMBURGUESA" at the article font) is drawn
// smaller to show whole; a caption whose words fit keeps its font.
TEST(TouchControlsScreen, ALongWordIsDrawnWholeOnANarrowKey)
{
    const QFont letra = tpv::ui::dialogFont(14, true);
    const qreal ancho = 75;
    const QFont ajustada = tpv::ui::TouchButton::fittingFont(letra, QStringLiteral("HAMBURGUESA"), ancho);
    EXPECT_LT(ajustada.pointSizeF(), letra.pointSizeF());
    EXPECT_LE(QFontMetricsF(ajustada).horizontalAdvance(QStringLiteral("HAMBURGUESA")), ancho);
    EXPECT_EQ(tpv::ui::TouchButton::fittingFont(letra, QStringLiteral("CAFÉ SOLO"), 200), letra);
    EXPECT_EQ(tpv::ui::TouchButton::fittingFont(letra, QString(), ancho), letra);
}

TEST(TouchControlsScreen, AKeyWithoutColoursKeepsItsOwnFace)
{
    TouchButton button(QStringLiteral("Ensalada"));
    button.resize(150, 90);
    button.setBackColor(QColor());
    button.setForeColor(QColor());
    EXPECT_EQ(button.backColor(), kButtonFace);
    EXPECT_EQ(button.foreColor(), kButtonText);
    const QImage cara = button.grab().toImage();
    EXPECT_GT(qGray(cara.pixel(10, 45)), 128);
}

// A face drawn once is shared by the buttons that look alike, and only by
// them: a button in another state, colour or size, painted after one whose
// face is kept, looks as it does when nothing is kept.
TEST(TouchControlsScreen, ButtonFacesAreSharedOnlyByButtonsThatLookAlike)
{
    struct Case {
        const char *name;
        std::function<void(TouchButton &)> set;
    };
    const Case cases[] = {
        {"raised", [](TouchButton &) {}},
        {"pressed", [](TouchButton &b) { b.setDown(true); }},
        {"checked", [](TouchButton &b) { b.setCheckable(true); b.setChecked(true); }},
        {"disabled", [](TouchButton &b) { b.setEnabled(false); }},
        {"another colour", [](TouchButton &b) { b.setBackColor(QColor(200, 40, 40)); }},
        {"another size", [](TouchButton &b) { b.setFixedSize(90, 134); }},
        {"flat", [](TouchButton &b) { b.setFlat(true); }},
    };
    const auto pinta = [](const std::function<void(TouchButton &)> &set) {
        TouchButton button;
        button.setFixedSize(90, 64);
        set(button);
        return button.grab().toImage();
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPixmapCache::clear();
        const QImage solo = pinta(c.set);
        QPixmapCache::clear();
        for (const Case &antes : cases)
            pinta(antes.set);
        EXPECT_EQ(pinta(c.set), solo);
    }
}

// A keypad form: its keys get the pictures its name calls for; keys it
// lacks are passed over.
QDialog *teclado(const QString &nombre, std::initializer_list<int> numeros, bool conFunciones)
{
    auto *form = new QDialog;
    form->setObjectName(nombre);
    for (int i : numeros)
        (new TouchButton(form))->setObjectName(indexedName(QStringLiteral("Numeros"), i));
    if (conFunciones) {
        for (int i = 0; i < 5; ++i)
            (new TouchButton(form))->setObjectName(indexedName(QStringLiteral("Aceptarr"), i));
    }
    return form;
}

TEST(TouchControlsScreen, KeypadPicturesFollowTheFormName)
{
    struct Case {
        const char *form;
        std::vector<std::pair<QString, int>> pictures;  // key -> picture of `numeros`, 0 none
    };
    const Case cases[] = {
        {"FrmVentasTactilSuper", {{"Numeros(0)", 16}, {"Numeros(1)", 0}, {"Numeros(5)", 5}, {"Aceptarr(0)", 0}}},
        {"FrmModificaCanMenu", {{"Numeros(0)", 10}, {"Numeros(10)", 1}, {"Numeros(90)", 9}, {"Numeros(1)", 0}}},
        {"FrmClave2", {{"Numeros(0)", 10}, {"Numeros(7)", 7}, {"Aceptarr(0)", 15}, {"Aceptarr(1)", 14},
                       {"Aceptarr(3)", 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        std::unique_ptr<QDialog> form(teclado(QString::fromLatin1(c.form), {0, 1, 2, 5, 7, 10, 90}, true));
        CargaImagenesTeclado(*form);
        for (const auto &[key, picture] : c.pictures) {
            SCOPED_TRACE(key.toStdString());
            auto *button = form->findChild<TouchButton *>(key);
            ASSERT_NE(button, nullptr);
            if (picture == 0)
                EXPECT_TRUE(button->picture().isNull());
            else
                EXPECT_EQ(button->picture().toImage(), FrmDibujosMesas::numeros(picture).toImage());
        }
    }
    std::unique_ptr<QDialog> partial(teclado(QStringLiteral("FrmParcial"), {3}, false));
    CargaImagenesTeclado(*partial);
    EXPECT_FALSE(partial->findChild<TouchButton *>(QStringLiteral("Numeros(3)"))->picture().isNull());
}

TEST(TouchControlsScreen, PictureStoreHoldsTheListsTheDialogsUse)
{
    for (int i = 1; i <= 16; ++i)
        EXPECT_FALSE(FrmDibujosMesas::numeros(i).isNull()) << i;
    EXPECT_TRUE(FrmDibujosMesas::numeros(17).isNull());
    // A key asked for again is the one drawn before, and the same picture
    // once the cache has let it go.
    const QPixmap primero = FrmDibujosMesas::numeros(7);
    EXPECT_EQ(FrmDibujosMesas::numeros(7).cacheKey(), primero.cacheKey());
    EXPECT_NE(FrmDibujosMesas::numeros(8).toImage(), primero.toImage());
    QPixmapCache::clear();
    EXPECT_EQ(FrmDibujosMesas::numeros(7).toImage(), primero.toImage());
    EXPECT_FALSE(FrmDibujosMesas::ImageList48(45).isNull());
    EXPECT_FALSE(FrmDibujosMesas::ImageList48(46).isNull());
    EXPECT_FALSE(FrmDibujosMesas::ImageList128(33).isNull());
    EXPECT_FALSE(FrmDibujosMesas::NuevosimagenBotones128(2).isNull());
}

TEST(TouchControlsScreen, PictureStoreDrawsEveryNumberTheKeysAskFor)
{
    using Lista = QPixmap (*)(int);
    struct Caso {
        const char *lista;
        Lista dibujo;
        int numero;
        int lado;
    };
    const Caso casos[] = {
        {"ImageList128", FrmDibujosMesas::ImageList128, 4, 128},
        {"ImageList128", FrmDibujosMesas::ImageList128, 12, 128},
        {"ImageList128", FrmDibujosMesas::ImageList128, 33, 128},
        {"ImageList48", FrmDibujosMesas::ImageList48, 1, 48},
        {"NuevosimagenBotones48", FrmDibujosMesas::NuevosimagenBotones48, 3, 48},
        {"NuevosimagenBotones48", FrmDibujosMesas::NuevosimagenBotones48, 6, 48},
        {"NuevosimagenBotones48", FrmDibujosMesas::NuevosimagenBotones48, 10, 48},
    };
    QList<QImage> vistas;
    for (const Caso &caso : casos) {
        const QPixmap dibujo = caso.dibujo(caso.numero);
        ASSERT_FALSE(dibujo.isNull()) << caso.lista << ' ' << caso.numero;
        EXPECT_EQ(dibujo.size(), QSize(caso.lado, caso.lado)) << caso.lista << ' ' << caso.numero;
        // Something is drawn, and no two large numbers show the same picture.
        const QImage imagen = dibujo.toImage();
        bool pintado = false;
        for (int y = 0; y < imagen.height() && !pintado; ++y)
            for (int x = 0; x < imagen.width() && !pintado; ++x)
                pintado = qAlpha(imagen.pixel(x, y)) > 0;
        EXPECT_TRUE(pintado) << caso.lista << ' ' << caso.numero;
        if (caso.lado != 128)
            continue;
        for (const QImage &vista : vistas)
            EXPECT_NE(imagen, vista) << caso.lista << ' ' << caso.numero;
        vistas.push_back(imagen);
    }
    EXPECT_TRUE(FrmDibujosMesas::ImageList128(2).isNull());
}

} // namespace
} // namespace tpv::ui
