#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QStyle>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTableWidget>
#include <QPainter>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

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

TEST(TouchControlsScreen, ACodeBoxShowsAStarForEachCharacter)
{
    std::unique_ptr<QStyle> estilo(CreaEstiloTactil());
    QLineEdit caja;
    caja.setStyle(estilo.get());
    caja.setEchoMode(QLineEdit::Password);
    caja.setText(QStringLiteral("1234"));
    EXPECT_EQ(caja.displayText(), QStringLiteral("****"));
}

// The base style under the touch style, noting the clip each entry box's
// panel is drawn within.
class EstiloQueAnota : public QProxyStyle
{
public:
    EstiloQueAnota() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    void drawPrimitive(PrimitiveElement elemento, const QStyleOption *opcion, QPainter *pintor,
                       const QWidget *widget) const override
    {
        if (elemento == PE_PanelLineEdit)
            franjas.push_back(pintor->hasClipping() ? pintor->clipBoundingRect().toAlignedRect() : QRect());
        QProxyStyle::drawPrimitive(elemento, opcion, pintor, widget);
    }
    mutable std::vector<QRect> franjas;
};

TEST(TouchControlsScreen, AnEntryBoxPanelIsDrawnInBandsThatDrawTheSamePixels)
{
    struct Caso {
        int alto;
        bool foco;
        QPoint desplazamiento;
        QRect recorte;  // a clip the painter holds already; empty: none
    };
    const Caso casos[] = {
        {40, false, {0, 0}, {}},      {54, true, {7, 5}, {}},      {64, false, {3, 9}, {}},
        {65, true, {0, 0}, {}},       {130, false, {11, 2}, {}},   {200, true, {5, 5}, {}},
        {130, true, {4, 4}, {0, 30, 300, 50}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << "alto " << caso.alto << (caso.foco ? " con foco" : ""));
        auto *base = new EstiloQueAnota;
        std::unique_ptr<QProxyStyle> tactil(static_cast<QProxyStyle *>(CreaEstiloTactil()));
        tactil->setBaseStyle(base);
        QLineEdit caja;
        caja.resize(170, caja.height());
        QStyleOptionFrame opcion;
        opcion.initFrom(&caja);
        opcion.rect = QRect(0, 0, 170, caso.alto);
        opcion.lineWidth = 1;
        if (caso.foco)
            opcion.state |= QStyle::State_HasFocus;
        const auto pinta = [&](const QStyle &estilo) {
            QImage imagen(200, caso.alto + 20, QImage::Format_RGB32);
            imagen.fill(QColor(0x3a, 0x4a, 0x5a));
            QPainter pintor(&imagen);
            if (!caso.recorte.isEmpty())
                pintor.setClipRect(caso.recorte);
            pintor.translate(caso.desplazamiento);
            estilo.drawPrimitive(QStyle::PE_PanelLineEdit, &opcion, &pintor, &caja);
            return imagen;
        };
        const QImage directa = pinta(*base);
        base->franjas.clear();
        EXPECT_EQ(pinta(*tactil), directa);
        // Bands of at most 64 rows, one under the other, over the whole box.
        ASSERT_EQ(base->franjas.size(), size_t((caso.alto + 63) / 64));
        int fila = 0;
        for (const QRect &franja : base->franjas) {
            EXPECT_LE(franja.height(), 64);
            if (caso.recorte.isEmpty()) {
                EXPECT_EQ(franja.top(), fila);
            }
            fila += 64;
        }
    }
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

// A key with a picture and a caption: the caption keeps the room it needs.
// On a key too small for both the picture shrinks, keeping its shape, and
// on a smaller one it is not shown, the caption laid out as on a key without
// it; a big key draws its picture whole above the caption. The picture here
// is one solid colour, so what the key paints shows where it went.
TEST(TouchControlsScreen, APictureGivesWayToTheCaptionOnASmallKey)
{
    enum class Dibujo { Entero, Reducido, Oculto };
    struct Caso {
        const char *nombre;
        QSize tecla;
        QString rotulo;
        Dibujo dibujo;
    };
    const Caso casos[] = {
        {"tecla de teclado", QSize(90, 48), QStringLiteral("Salir"), Dibujo::Oculto},
        {"dos líneas en una tecla baja", QSize(110, 64), QStringLiteral("Cierre del día"), Dibujo::Oculto},
        {"tecla mediana", QSize(110, 80), QStringLiteral("Salir"), Dibujo::Reducido},
        {"dos líneas en una tecla mediana", QSize(110, 110), QStringLiteral("Cierre del día"), Dibujo::Reducido},
        {"tecla grande", QSize(180, 260), QStringLiteral("Salir"), Dibujo::Entero},
    };
    QPixmap rojo(128, 128);
    rojo.fill(QColor(255, 0, 0));
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        TouchButton sin(caso.rotulo);
        sin.resize(caso.tecla);
        TouchButton con(caso.rotulo);
        con.resize(caso.tecla);
        con.setPicture(rojo);
        const TouchButton::FaceLayout solo = sin.faceLayout();
        const TouchButton::FaceLayout ambos = con.faceLayout();
        EXPECT_TRUE(solo.picture.isNull());
        // The caption has the room its lines take, in the font it is drawn in.
        const QFont letra = TouchButton::fittingFont(con.font(), caso.rotulo, ambos.caption.width());
        const QRectF lineas = QFontMetricsF(letra).boundingRect(QRectF(0, 0, ambos.caption.width(), 1e6),
                                                                 Qt::AlignHCenter | Qt::TextWordWrap, caso.rotulo);
        EXPECT_GE(ambos.caption.height() + 0.01, lineas.height());
        switch (caso.dibujo) {
        case Dibujo::Oculto:
            EXPECT_TRUE(ambos.picture.isNull());
            EXPECT_EQ(ambos.caption, solo.caption);
            break;
        case Dibujo::Reducido:
            ASSERT_FALSE(ambos.picture.isNull());
            EXPECT_LT(ambos.picture.height(), 128);
            EXPECT_GE(ambos.picture.height(), TouchButton::kSmallestPicture);
            EXPECT_DOUBLE_EQ(ambos.picture.width(), ambos.picture.height());
            break;
        case Dibujo::Entero:
            EXPECT_EQ(ambos.picture.size(), QSizeF(128, 128));
            break;
        }
        if (!ambos.picture.isNull()) {
            EXPECT_GE(ambos.caption.top(), ambos.picture.bottom());
            EXPECT_TRUE(QRectF(con.rect()).contains(ambos.picture));
        }
        // What the key paints: red where the layout puts the picture, and
        // nowhere when it shows none.
        const QImage cara = con.grab().toImage();
        int rojos = 0;
        for (int y = 0; y < cara.height(); ++y)
            for (int x = 0; x < cara.width(); ++x)
                rojos += cara.pixelColor(x, y) == QColor(255, 0, 0);
        const QRect dentro = ambos.picture.toAlignedRect();
        if (ambos.picture.isNull()) {
            EXPECT_EQ(rojos, 0);
        } else {
            EXPECT_EQ(cara.pixelColor(dentro.topLeft() + QPoint(1, 1)), QColor(255, 0, 0));
            EXPECT_EQ(cara.pixelColor(dentro.bottomRight() - QPoint(1, 1)), QColor(255, 0, 0));
            EXPECT_LE(rojos, dentro.width() * dentro.height());
            EXPECT_GE(rojos, (dentro.width() - 2) * (dentro.height() - 2));
        }
    }
    // A key with only a caption or only a picture keeps its whole face for it.
    TouchButton rotulo(QStringLiteral("Salir"));
    rotulo.resize(90, 48);
    EXPECT_EQ(rotulo.faceLayout().caption, QRectF(0, 0, 90, 48).adjusted(7.5, 5.5, -7.5, -5.5));
    TouchButton dibujo;
    dibujo.resize(90, 48);
    dibujo.setPicture(rojo);
    EXPECT_EQ(dibujo.faceLayout().picture, QRectF(26.5, 5.5, 37, 37));
    EXPECT_TRUE(dibujo.faceLayout().caption.isNull());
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

// Every number a key of the program asks a list of the store for, read from
// the sources (a call `ImageList128(12)`, `ImageList48(c ? 13 : 14)`, or a
// key table's `ImageList128, 10}`), is drawn: at the list's size, with
// something on it, and no two large pictures alike. A key added with a
// number the store does not draw fails here.
struct Pedido {
    QString lista;
    int numero;
    QString donde;
};

QList<Pedido> pedidosDeLasTeclas(const QStringList &listas)
{
    QList<Pedido> pedidos;
    const QString raiz = qEnvironmentVariable("TPV_TEST_SOURCE_DIR") + QStringLiteral("/src");
    const QRegularExpression nombre(QStringLiteral("\\b(%1)\\b").arg(listas.join(u'|')));
    const QRegularExpression tabla(QStringLiteral("^\\s*,\\s*([^}]*)\\}"));
    const QRegularExpression numero(QStringLiteral("(?<![\\w.])\\d+(?![\\w.])"));
    QDirIterator ficheros(raiz, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (ficheros.hasNext()) {
        const QString ruta = ficheros.next();
        if (ruta.contains(QLatin1String("frm_dibujos_mesas")))
            continue;
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString texto = QString::fromUtf8(f.readAll());
        for (auto m = nombre.globalMatch(texto); m.hasNext();) {
            const QRegularExpressionMatch uso = m.next();
            qsizetype desde = uso.capturedEnd();
            QString argumento;
            if (desde < texto.size() && texto.at(desde) == u'(') {
                int hondo = 0;
                qsizetype hasta = desde;
                for (; hasta < texto.size(); ++hasta) {
                    hondo += texto.at(hasta) == u'(' ? 1 : texto.at(hasta) == u')' ? -1 : 0;
                    if (hondo == 0)
                        break;
                }
                argumento = texto.mid(desde + 1, hasta - desde - 1);
            } else if (const auto t = tabla.match(QStringView(texto).mid(desde)); t.hasMatch()) {
                argumento = t.captured(1);
            } else {
                continue;
            }
            const QString donde = QDir(raiz).relativeFilePath(ruta) + u':'
                                  + QString::number(QStringView(texto).left(uso.capturedStart()).count(u'\n') + 1);
            for (auto n = numero.globalMatch(argumento); n.hasNext();)
                pedidos.push_back({uso.captured(1), n.next().captured(0).toInt(), donde});
        }
    }
    return pedidos;
}

TEST(TouchControlsScreen, PictureStoreDrawsEveryNumberTheKeysAskFor)
{
    using Dibujo = QPixmap (*)(int);
    struct Lista {
        QString nombre;
        Dibujo dibujo;
        int lado;  // 0: as the number's look needs
        int pedidosMinimos;  // keys known to ask it, so the reading is sound
    };
    const Lista listas[] = {
        {QStringLiteral("ImageList128"), FrmDibujosMesas::ImageList128, 128, 30},
        {QStringLiteral("ImageList48"), FrmDibujosMesas::ImageList48, 48, 30},
        {QStringLiteral("NuevosimagenBotones48"), FrmDibujosMesas::NuevosimagenBotones48, 48, 15},
        {QStringLiteral("NuevosimagenBotones128"), FrmDibujosMesas::NuevosimagenBotones128, 128, 2},
        {QStringLiteral("ImageList2"), FrmDibujosMesas::ImageList2, 48, 3},
        {QStringLiteral("Menosusado"), FrmDibujosMesas::Menosusado, 0, 10},
        {QStringLiteral("camarerobotones"), FrmDibujosMesas::camarerobotones, 128, 1},
        {QStringLiteral("mone2"), FrmDibujosMesas::mone2, 0, 15},
        {QStringLiteral("bille_peru"), FrmDibujosMesas::bille_peru, 0, 5},
        {QStringLiteral("Mone_peru"), FrmDibujosMesas::Mone_peru, 0, 7},
    };
    QStringList nombres;
    for (const Lista &l : listas)
        nombres << l.nombre;
    const QList<Pedido> pedidos = pedidosDeLasTeclas(nombres);
    QList<std::pair<QString, QImage>> grandes;
    for (const Lista &lista : listas) {
        SCOPED_TRACE(lista.nombre.toStdString());
        QSet<int> numeros;
        for (const Pedido &p : pedidos)
            if (p.lista == lista.nombre && !numeros.contains(p.numero)) {
                numeros.insert(p.numero);
                const QString caso = lista.nombre + u' ' + QString::number(p.numero) + QStringLiteral(" (") + p.donde + u')';
                const QPixmap dibujo = lista.dibujo(p.numero);
                EXPECT_FALSE(dibujo.isNull()) << caso.toStdString();
                if (dibujo.isNull())
                    continue;
                if (lista.lado) {
                    EXPECT_EQ(dibujo.size(), QSize(lista.lado, lista.lado)) << caso.toStdString();
                }
                const QImage imagen = dibujo.toImage();
                bool pintado = false;
                for (int y = 0; y < imagen.height() && !pintado; ++y)
                    for (int x = 0; x < imagen.width() && !pintado; ++x)
                        pintado = qAlpha(imagen.pixel(x, y)) > 0;
                EXPECT_TRUE(pintado) << caso.toStdString();
                if (dibujo.width() != 128)
                    continue;
                for (const auto &[otro, vista] : grandes)
                    EXPECT_NE(imagen, vista) << caso.toStdString() << " como " << otro.toStdString();
                grandes.push_back({caso, imagen});
            }
        EXPECT_GE(numeros.size(), lista.pedidosMinimos);
    }
    // The notes and coins of a currency are told apart by their pictures,
    // and each list ends where its pieces do.
    const std::pair<Dibujo, int> piezas[] = {
        {FrmDibujosMesas::mone2, 15}, {FrmDibujosMesas::bille_peru, 5}, {FrmDibujosMesas::Mone_peru, 7}};
    for (const auto &[lista, cuantas] : piezas) {
        QList<QImage> vistas;
        for (int i = 1; i <= cuantas; ++i) {
            const QImage imagen = lista(i).toImage();
            EXPECT_FALSE(vistas.contains(imagen)) << cuantas << " " << i;
            vistas << imagen;
        }
        EXPECT_TRUE(lista(0).isNull());
        EXPECT_TRUE(lista(cuantas + 1).isNull());
    }
    // A number no key asks for gives no picture.
    EXPECT_TRUE(FrmDibujosMesas::ImageList128(16).isNull());
    EXPECT_TRUE(FrmDibujosMesas::ImageList48(2).isNull());
}

} // namespace
} // namespace tpv::ui
