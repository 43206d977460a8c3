// The screens of a day on the demo bar fit the common displays: 1024x768,
// 1280x800 and 1920x1080. The start form and the sales screen fill the
// display; every dialog fits inside it, centred over its owner. On each
// screen no key, label, entry box or grid lies outside its window or over
// another, and no text of a key, label or check box is cut. A picture of each screen at each size is kept in the folder
// "capturas" of the run (TPV_CARPETA_CAPTURAS names another); the ones in
// docs/screenshots/ come from it.
#include "startup/dialogo_acceso.h"
#include "access/energia_falsa.h"
#include "access/frm_apertura_sesion.h"
#include "rights/frm_clave.h"
#include "closing/frm_caja.h"
#include "closing/frm_cuadre_caja.h"
#include "closing/frm_mov_caja.h"
#include "closing/frm_x.h"
#include "closing/frm_zeta.h"
#include "core/app.h"
#include "core/mensajes.h"
#include "backoffice/frm_busca_presupuesto.h"
#include "backoffice/frm_buscar.h"
#include "backoffice/frm_buscar_reserva.h"
#include "backoffice/frm_entradas_mercancia.h"
#include "backoffice/frm_presupuestos.h"
#include "backoffice/frm_reserva.h"
#include "core/data_environment.h"
#include "documents/frm_opciones.h"
#include "documents/frm_opciones_anulacion.h"
#include "documents/frm_selecciona_lineas_dar_baja.h"
#include "documents/frm_tipo.h"
#include "orders/selector_mesa.h"
#include "state/parametros_documentos.h"
#include "ui/frm_cambia_cantidad.h"
#include "payment/frm_cobrar.h"
#include "platform/dialog_placement.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "startup/frm_inicio.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/dialog_script.h"
#include "ui/mensajes_pantalla.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"
#include "startup/acceso_inicio.h"
#include "caja_demo.h"
#include "recorrido_demo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

const QSize kTamanos[] = {{1024, 768}, {1280, 800}, {1920, 1080}};

QString nombreTamano(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// The controls a user reads or touches: keys, labels with something to
// show, entry boxes, lists and grids.
bool esControl(const QWidget *w)
{
    if (auto *l = qobject_cast<const QLabel *>(w))
        return !l->text().trimmed().isEmpty();
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractItemView *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QScrollArea *>(w);
}

// The visible controls under `raiz`, each with its rectangle in `raiz`'s
// coordinates; a control's own inner widgets (a grid's cells, a combo's
// box) are not controls of their own.
std::vector<std::pair<const QWidget *, QRect>> controles(const QWidget &raiz)
{
    std::vector<std::pair<const QWidget *, QRect>> lista;
    std::function<void(const QWidget &)> recorre = [&](const QWidget &padre) {
        for (QObject *o : padre.children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (!w || !w->isVisibleTo(&raiz) || w->isWindow() || w->size().isEmpty())
                continue;
            if (esControl(w)) {
                lista.emplace_back(w, QRect(w->mapTo(&raiz, QPoint(0, 0)), w->size()));
                continue;
            }
            recorre(*w);
        }
    };
    recorre(raiz);
    return lista;
}

QString nombre(const QWidget *w)
{
    QString n = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
        n += QStringLiteral(" \"") + b->text() + u'"';
    if (auto *l = qobject_cast<const QLabel *>(w))
        n += QStringLiteral(" \"") + l->text().left(30) + u'"';
    return n;
}

// `a` is drawn over `b`: under their closest common parent, the branch of
// `a` comes later in the stacking order.
bool apiladoEncima(const QWidget *a, const QWidget *b)
{
    for (const QWidget *ramaA = a; ramaA && ramaA->parentWidget(); ramaA = ramaA->parentWidget()) {
        const QWidget *padre = ramaA->parentWidget();
        if (!padre->isAncestorOf(b))
            continue;
        const QWidget *ramaB = b;
        while (ramaB->parentWidget() != padre)
            ramaB = ramaB->parentWidget();
        const QObjectList &hijos = padre->children();
        return hijos.indexOf(ramaA) > hijos.indexOf(ramaB);
    }
    return false;
}

// `w` (at `r`) lies inside `otro` (at `s`, give or take two pixels) and is
// drawn over it.
bool encima(const QWidget *w, const QRect &r, const QWidget *otro, const QRect &s)
{
    return s.adjusted(-2, -2, 2, 2).contains(r) && apiladoEncima(w, otro);
}

// Every control lies inside `area` (the window's own rectangle) and over
// no other control; a problem per line.
QStringList problemasDeAjuste(const QWidget &raiz, const QRect &area)
{
    QStringList problemas;
    const auto lista = controles(raiz);
    if (lista.size() < 2)
        problemas << QStringLiteral("sin controles a la vista");
    for (size_t i = 0; i < lista.size(); ++i) {
        const auto &[w, r] = lista[i];
        if (!area.contains(r))
            problemas << nombre(w) + QStringLiteral(" fuera de la ventana ") + QStringLiteral("(%1,%2 %3x%4)")
                                                                              .arg(r.x())
                                                                              .arg(r.y())
                                                                              .arg(r.width())
                                                                              .arg(r.height());
        for (size_t j = i + 1; j < lista.size(); ++j) {
            const auto &[otro, s] = lista[j];
            // A touch of one pixel is two borders side by side.
            const QRect comun = r.intersected(s);
            if (comun.width() <= 1 || comun.height() <= 1)
                continue;
            // A badge on a key (a price, a count) or a key on a grid's
            // header: wholly inside the other and drawn over it.
            if (encima(w, r, otro, s) || encima(otro, s, w, r))
                continue;
            problemas << nombre(w) + QStringLiteral(" sobre ") + nombre(otro);
        }
    }
    return problemas;
}

// The room a touch key leaves its caption, as the key draws it: inside its
// face, under its picture when it has one.
QRectF areaTextoTecla(const ui::TouchButton &b)
{
    QRectF area = QRectF(b.rect()).adjusted(7.5, 5.5, -7.5, -5.5);
    if (!b.picture().isNull()) {
        QSizeF dibujo = b.picture().deviceIndependentSize();
        const QSizeF sitio(area.width(), area.height() * 0.62);
        if (dibujo.width() > sitio.width() || dibujo.height() > sitio.height())
            dibujo.scale(sitio, Qt::KeepAspectRatio);
        area.setTop(area.top() + (sitio.height() + dibujo.height()) / 2 + 2);
    }
    return area;
}

// What of `texto`, drawn in `area` with `fm`, is lost: a line cut short
// (its elided form differs from it) or, wrapped at word breaks, a word
// wider than the room or lines taller than it (two pixels of a descent
// are no loss). Empty when it is drawn whole.
QString textoCortado(const QFontMetricsF &fm, const QRectF &area, const QString &texto, bool envuelve)
{
    if (!envuelve) {
        for (const QString &linea : texto.split(u'\n'))
            if (fm.elidedText(linea, Qt::ElideRight, area.width()) != linea)
                return QStringLiteral("cortado a \"%1\" en %2 px").arg(fm.elidedText(linea, Qt::ElideRight, area.width())).arg(area.width());
        if (fm.height() * texto.count(u'\n') + fm.ascent() > area.height() + 2)
            return QStringLiteral("%1 px de alto en %2").arg(fm.height() * (texto.count(u'\n') + 1)).arg(area.height());
        return {};
    }
    const QRectF necesita = fm.boundingRect(area, Qt::AlignCenter | Qt::TextWordWrap, texto);
    if (necesita.width() > area.width() + 0.5)
        return QStringLiteral("una palabra de %1 px en %2").arg(necesita.width()).arg(area.width());
    if (necesita.height() > area.height() + 2)
        return QStringLiteral("%1 px de alto en %2").arg(necesita.height()).arg(area.height());
    return {};
}

// The contents of the scroll areas under `raiz`, checked each in its own
// rectangle: what lies below the fold is reached by scrolling.
QStringList problemasDentroDeDesplazables(const QWidget &raiz, double escala);

// Every text of a visible control is drawn whole: touch keys, labels of
// plain text and check boxes; a problem per line.
QStringList problemasDeTexto(const QWidget &raiz)
{
    QStringList problemas;
    for (const auto &[w, r] : controles(raiz)) {
        QString cortado;
        if (auto *b = qobject_cast<const ui::TouchButton *>(w)) {
            if (!b->text().isEmpty())
                cortado = textoCortado(QFontMetricsF(b->font()), areaTextoTecla(*b), b->text(), true);
        } else if (auto *c = qobject_cast<const QCheckBox *>(w)) {
            const int marca = c->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, c)
                              + c->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, c);
            cortado = textoCortado(QFontMetricsF(c->font()), QRectF(c->rect()).adjusted(marca, 0, 0, 0), c->text(), false);
        } else if (auto *l = qobject_cast<const QLabel *>(w)) {
            const bool rico = l->textFormat() == Qt::RichText
                              || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
            if (!rico && l->pixmap().isNull()) {
                const int m = l->margin();
                cortado = textoCortado(QFontMetricsF(l->font()), QRectF(l->contentsRect()).adjusted(m, m, -m, -m),
                                       l->text(), l->wordWrap());
                // Its text stands out from what lies behind it (dark grey on
                // black does not).
                const QImage dibujo = l->window()->grab(QRect(l->mapTo(l->window(), QPoint(0, 0)), l->size())).toImage();
                int claro = 0, oscuro = 255;
                for (int y = 0; y < dibujo.height(); ++y)
                    for (int x = 0; x < dibujo.width(); ++x) {
                        const int gris = qGray(dibujo.pixel(x, y));
                        claro = std::max(claro, gris);
                        oscuro = std::min(oscuro, gris);
                    }
                if (cortado.isEmpty() && claro - oscuro < 100)
                    cortado = QStringLiteral("poco contraste (%1 a %2)").arg(oscuro).arg(claro);
            }
        }
        if (!cortado.isEmpty())
            problemas << nombre(w) + QStringLiteral(" (%1x%2): ").arg(w->width()).arg(w->height()) + cortado;
    }
    return problemas;
}

// Every target a finger touches is at least kTamanoTactil tall and wide on
// the display (drawn `escala` times its size): keys, entry boxes,
// drop-downs, check boxes, the rows of lists and grids and their scroll
// bars; a problem per line.
QStringList problemasDeTacto(const QWidget &raiz, double escala = 1.0)
{
    QStringList problemas;
    const int minimo = int(std::ceil(ui::kTamanoTactil / escala - 0.01));
    const auto pequeno = [minimo](QSize s) { return s.width() < minimo || s.height() < minimo; };
    for (const auto &[w, r] : controles(raiz)) {
        const bool tecla = qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QLineEdit *>(w)
                           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w);
        if (tecla && pequeno(r.size()))
            problemas << nombre(w) + QStringLiteral(" de %1x%2 px").arg(r.width()).arg(r.height());
        if (auto *c = qobject_cast<const QComboBox *>(w)) {
            const int fila = c->view()->sizeHintForRow(0);
            if (c->count() > 0 && fila < minimo)
                problemas << nombre(w) + QStringLiteral(": opciones de %1 px").arg(fila);
        }
        auto *vista = qobject_cast<const QAbstractItemView *>(w);
        if (!vista || !vista->model() || vista->model()->rowCount() == 0)
            continue;
        int fila = vista->sizeHintForRow(0);
        if (auto *t = qobject_cast<const QTableView *>(w))
            fila = t->rowHeight(t->model()->rowCount() - 1);
        if (fila > 0 && fila < minimo)
            problemas << nombre(w) + QStringLiteral(": filas de %1 px").arg(fila);
        for (const QScrollBar *barra : w->findChildren<QScrollBar *>())
            if (barra->isVisibleTo(&raiz) && std::min(barra->width(), barra->height()) < minimo)
                problemas << nombre(w) + QStringLiteral(": barra de %1 px")
                                             .arg(std::min(barra->width(), barra->height()));
    }
    return problemas;
}

QStringList problemasDentroDeDesplazables(const QWidget &raiz, double escala)
{
    QStringList problemas;
    for (const auto &[w, r] : controles(raiz))
        if (auto *a = qobject_cast<const QScrollArea *>(w); a && a->widget()) {
            if (a->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && a->widget()->width() > a->viewport()->width())
                problemas << nombre(w) + QStringLiteral(": %1 px de ancho en %2").arg(a->widget()->width()).arg(a->viewport()->width());
            problemas << problemasDeAjuste(*a->widget(), a->widget()->rect()) + problemasDeTexto(*a->widget())
                             + problemasDeTacto(*a->widget(), escala);
        }
    return problemas;
}

// The amounts of the sales grid: each on one row of ink (never "1," over
// "00") and every amount column inside the grid's view; a problem per line.
QStringList problemasDeImportes(const QTableWidget &grid)
{
    QStringList problemas;
    const QImage dibujo = grid.viewport()->grab().toImage();
    for (int c = 2; c < grid.columnCount(); ++c) {
        if (grid.isColumnHidden(c) || grid.columnWidth(c) == 0)
            continue;
        const int derecha = grid.columnViewportPosition(c) + grid.columnWidth(c);
        if (derecha > grid.viewport()->width() + 1)
            problemas << QStringLiteral("columna %1 cortada en el borde (%2 de %3 px)")
                             .arg(grid.horizontalHeaderItem(c) ? grid.horizontalHeaderItem(c)->text() : QString::number(c))
                             .arg(derecha)
                             .arg(grid.viewport()->width());
        for (int f = 1; f < grid.rowCount(); ++f) {
            const QTableWidgetItem *celda = grid.item(f, c);
            if (!celda || celda->text().trimmed().isEmpty() || grid.isRowHidden(f))
                continue;
            const QRect r = grid.visualItemRect(celda).adjusted(1, 1, -1, -1).intersected(dibujo.rect());
            // Rows of the cell with ink on them, in runs: one run is one row of text.
            int tiradas = 0;
            bool enTinta = false;
            for (int y = r.top(); y <= r.bottom(); ++y) {
                bool tinta = false;
                for (int x = r.left(); x <= r.right() && !tinta; ++x)
                    tinta = qGray(dibujo.pixel(x, y)) < 110;
                if (tinta && !enTinta)
                    ++tiradas;
                enTinta = tinta;
            }
            if (tiradas != 1)
                problemas << QStringLiteral("\"%1\" en %2 filas").arg(celda->text()).arg(tiradas);
        }
    }
    return problemas;
}

class AjustePantallasScreen : public test::RecorridoDemo
{
protected:
    // A window that fills the display, at each size: it takes the whole
    // size, its controls fit, and they use at least `ocupacion` of its
    // height (a layout left at the smallest size's measure does not); its
    // picture is kept.
    void compruebaLlena(QWidget &ventana, const QString &pantalla, double ocupacion)
    {
        const QSize antes = ventana.size();
        const Qt::WindowStates estado = ventana.windowState();
        ventana.setWindowState(Qt::WindowNoState);
        for (const QSize tamano : kTamanos) {
            SCOPED_TRACE(nombreTamano(tamano).toStdString());
            ventana.resize(tamano);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            EXPECT_EQ(ventana.size(), tamano) << pantalla.toStdString();
            // The sales screen lays its design out at the display's scale:
            // its frame and controls are checked at their real size.
            QWidget *diseno = &ventana;
            QRect area = ventana.rect();
            const double escala = 1.0;
            QStringList problemas;
            if (auto *v = qobject_cast<FrmVentasTactilSuper *>(&ventana)) {
                diseno = v->FrameCentrado;
                area = v->FrameCentrado->rect();
                problemas << problemasDeImportes(*v->Prueba);
            }
            problemas << problemasDeAjuste(*diseno, area) + problemasDeTexto(*diseno) + problemasDeTacto(*diseno, escala)
                             + problemasDentroDeDesplazables(*diseno, escala);
            EXPECT_TRUE(problemas.isEmpty()) << pantalla.toStdString() << ":\n"
                                             << problemas.join(u'\n').toStdString();
            QRect usado;
            if (auto *v = qobject_cast<FrmVentasTactilSuper *>(&ventana)) {
                usado = v->rectanguloDiseno();
                EXPECT_TRUE(usado.adjusted(-1, -1, 1, 1).contains(ventana.rect())) << pantalla.toStdString();
            } else {
                for (const auto &[w, r] : controles(ventana))
                    usado |= r;
            }
            EXPECT_GE(usado.height(), ocupacion * tamano.height()) << pantalla.toStdString();
            fondos[pantalla][tamano.width()] = ventana.grab().toImage();
            guarda(pantalla, tamano, fondos[pantalla][tamano.width()]);
        }
        ventana.resize(antes);
        ventana.setWindowState(estado);
        QCoreApplication::processEvents();
    }

    // A dialog over its owner: it fits inside every size, centred on the
    // owner filling the display; its controls fit; the display's picture
    // is kept.
    void compruebaDialogo(QDialog &d, const QString &pantalla, const QString &dueno)
    {
        ++comprobados;
        EXPECT_TRUE(d.windowFlags().testFlag(Qt::FramelessWindowHint)) << pantalla.toStdString() << " con marco";
        // A dialog built to the display's size fills it like a window.
        if (d.size() == QGuiApplication::primaryScreen()->availableGeometry().size()) {
            compruebaLlena(d, pantalla, 0.5);
            return;
        }
        const QStringList problemas = problemasDeAjuste(d, d.rect()) + problemasDeTexto(d) + problemasDeTacto(d)
                                      + problemasDentroDeDesplazables(d, 1.0);
        EXPECT_TRUE(problemas.isEmpty()) << pantalla.toStdString() << ":\n" << problemas.join(u'\n').toStdString();
        const QImage dibujo = d.grab().toImage();
        for (const QSize tamano : kTamanos) {
            SCOPED_TRACE(nombreTamano(tamano).toStdString());
            const QRect area(QPoint(0, 0), tamano);
            const QRect sitio(platform::dialogPlacement(area, d.size(), area), d.size());
            EXPECT_TRUE(area.contains(sitio)) << pantalla.toStdString() << " " << d.width() << "x" << d.height();
            QImage imagen(tamano, QImage::Format_RGB32);
            imagen.fill(Qt::black);
            QPainter p(&imagen);
            if (const auto f = fondos.find(dueno); f != fondos.end())
                p.drawImage(0, 0, f->second.at(tamano.width()));
            p.drawImage(sitio.topLeft(), dibujo);
            p.end();
            guarda(pantalla, tamano, imagen);
        }
    }

    void guarda(const QString &pantalla, QSize tamano, const QImage &imagen)
    {
        const QString destino = qEnvironmentVariable("TPV_CARPETA_CAPTURAS", QStringLiteral("capturas"));
        QDir().mkpath(destino);
        imagen.save(QDir(destino).filePath(pantalla + u'-' + nombreTamano(tamano) + QStringLiteral(".png")));
    }

    // The next dialog is checked, then answered.
    void espera(const QString &clase, const QString &pantalla, const QString &dueno,
                std::function<void(QDialog &)> respuesta)
    {
        dialogos->expect(clase, [this, pantalla, dueno, respuesta = std::move(respuesta)](QDialog &d) {
            compruebaDialogo(d, pantalla, dueno);
            respuesta(d);
        });
    }

    void mensaje()
    {
        dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    }

    void clave()
    {
        dialogos->expect(QStringLiteral("FrmClave"), [](QDialog &d) {
            static_cast<FrmClave &>(d).txtCantidad->setText(QStringLiteral("1234"));
            d.accept();
        });
    }

    int comprobados = 0;
    std::map<QString, std::map<int, QImage>> fondos;
};

TEST_F(AjustePantallasScreen, EveryScreenOfTheDayFitsTheCommonDisplays)
{
    // The start form behind the login, then the login itself.
    dialogos->expect(QStringLiteral("VerificationDialog2Sinhuella"), [this](QDialog &d) {
        compruebaLlena(*inicio, QStringLiteral("inicio"), 0.55);
        compruebaDialogo(d, QStringLiteral("acceso"), QStringLiteral("inicio"));
        auto &acceso = static_cast<VerificationDialog2Sinhuella &>(d);
        // What to type, not where the database lies; the version as read.
        EXPECT_EQ(acceso.Label3->text(), QStringLiteral("Teclee su código de operador y pulse la tecla verde"));
        EXPECT_FALSE(acceso.lblVersion->text().contains(QStringLiteral(".exe")));
        acceso.Numeros[1]->click();
        acceso.Aceptarr[0]->click();
    });
    mensaje();  // the date to confirm
    arranca();
    dialogos->verifyAllShown();

    auto &v = ventas();
    v.panelArticulos->BtArticulo_Click(0);
    v.panelArticulos->BtArticulo_Click(1);
    compruebaLlena(v, QStringLiteral("ventas"), 0.99);
    const QString ventasFondo = QStringLiteral("ventas");

    // The floor plan.
    espera(QStringLiteral("frmPlanoGrafico"), QStringLiteral("mesas"), ventasFondo,
           [](QDialog &d) { static_cast<FrmPlaning &>(d).reject(); });
    v.CmdPlaning->click();
    dialogos->verifyAllShown();

    // The payment screen, paid with a note of 50.
    espera(QStringLiteral("FrmCobrar"), QStringLiteral("cobro"), ventasFondo, [](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        cobrar.fpBilletes[3]->click();
        cobrar.CmdCobrar->click();
    });
    v.CmdF12->click();
    dialogos->verifyAllShown();

    // The X from the closings key.
    dialogos->expect(QStringLiteral("FrmMovCaja"), [](QDialog &d) { static_cast<FrmMovCaja &>(d).CmdX->click(); });
    clave();
    espera(QStringLiteral("FrmX"), QStringLiteral("x"), ventasFondo,
           [](QDialog &d) { static_cast<FrmX &>(d).Command2->click(); });
    v.CmdCierre->click();
    dialogos->verifyAllShown();

    // The Z, then the lock screen it leaves.
    app->state<ParametrosPantallaVentas>().CierreMesasAbierta = true;
    dialogos->expect(QStringLiteral("FrmMovCaja"), [](QDialog &d) { static_cast<FrmMovCaja &>(d).CmdZeta->click(); });
    clave();
    espera(QStringLiteral("FrmZeta"), QStringLiteral("z"), ventasFondo, [this](QDialog &d) {
        auto &z = static_cast<FrmZeta &>(d);
        mensaje();  // the session to close
        dialogos->expect(QStringLiteral("FrmVisualizarListado"), [](QDialog &visor) { visor.accept(); });
        mensaje();  // the closing done
        dialogos->expect(QStringLiteral("FrmAperturaSesion"), [this](QDialog &b) {
            auto &bloqueo = static_cast<FrmAperturaSesion &>(b);
            bloqueo.Timer1->stop();
            // Its keypad shows a moment after the screen.
            ASSERT_TRUE(QTest::qWaitFor([&] { return bloqueo.FrameCentrado->isVisible(); }, 5000));
            compruebaDialogo(b, QStringLiteral("bloqueo"), QStringLiteral("ventas"));
            bloqueo.txtCantidad->setText(QStringLiteral("1234"));
            bloqueo.AceptarAperturaSesion();
        });
        dialogos->expect(QStringLiteral("FrmCuadreCaja"), [](QDialog &cuenta) {
            auto &c = static_cast<FrmCuadreCaja &>(cuenta);
            c.PonCantidad(4, QStringLiteral("2"));
            c.Command1_Click();
        });
        z.Command1->click();
    });
    v.CmdCierre->click();
    dialogos->verifyAllShown();
    EXPECT_EQ(comprobados, 6);
}

// The back office windows a manager opens from the till: the reservation
// book and its search, the budget search, the options screen, the goods
// receipt and its article search, and the refund's choice of lines.
TEST_F(AjustePantallasScreen, TheBackOfficeWindowsFitTheCommonDisplays)
{
    entra();  // the walk's login
    auto &v = ventas();
    compruebaLlena(v, QStringLiteral("ventas"), 0.99);
    const QString ventasFondo = QStringLiteral("ventas");

    // The reservation book with a new reservation's form, its search and
    // the budget search of its budget field.
    espera(QStringLiteral("frmReserva"), QStringLiteral("reservas"), ventasFondo, [&](QDialog &d) {
        auto &libro = static_cast<frmReserva &>(d);
        libro.btnNuevo->click();
        compruebaLlena(libro, QStringLiteral("reservas-ficha"), 0.9);
        espera(QStringLiteral("frmReservaBuscarReserva"), QStringLiteral("reservas-busqueda"), QStringLiteral("reservas"),
               [](QDialog &b) { static_cast<frmReservaBuscarReserva &>(b).Command1->click(); });
        libro.btnBuscarReserva->click();
        mensaje();  // how to link a budget
        espera(QStringLiteral("FrmBuscaPresupuesto"), QStringLiteral("presupuestos"), QStringLiteral("reservas"),
               [](QDialog &b) { static_cast<FrmBuscaPresupuesto &>(b).cmdSalir->click(); });
        QTest::mouseClick(libro.Text7, Qt::LeftButton);
        libro.btnCancelar->click();
        libro.cmdSalir->click();
    });
    QTest::mouseClick(v.Label5, Qt::LeftButton);
    dialogos->verifyAllShown();

    // The options screen, the goods receipt with its number typed and the
    // article search of its first line.
    espera(QStringLiteral("frmopciones"), QStringLiteral("opciones"), ventasFondo, [&](QDialog &d) {
        auto &opciones = static_cast<FrmOpciones &>(d);
        espera(QStringLiteral("FrmEntradasMercancia"), QStringLiteral("entradas"), QStringLiteral("opciones"),
               [&](QDialog &e) {
                   auto &entrada = static_cast<FrmEntradasMercancia &>(e);
                   for (int digito : {5, 0, 1})
                       entrada.FpNumeros[digito]->click();
                   entrada.FpEnter->click();
                   compruebaDialogo(entrada, QStringLiteral("entradas-lineas"), QStringLiteral("opciones"));
                   entrada.MshEntrada->setCurrentCell(1, FrmEntradasMercancia::ColDescripcion);
                   espera(QStringLiteral("FrmBuscar"), QStringLiteral("entradas-articulos"),
                          QStringLiteral("opciones"), [](QDialog &b) { static_cast<FrmBuscar &>(b).fpSalir->click(); });
                   entrada.FpBuscar->click();
                   entrada.FpSalir->click();
               });
        QTest::mouseClick(opciones.Command14, Qt::LeftButton);
        opciones.cmdCancelar->click();
    });
    QTest::mouseClick(v.CmdOpciones, Qt::LeftButton);
    dialogos->verifyAllShown();

    // The budgets from the options screen, and the budget editor a new
    // budget opens, worked by touch. A budget of today opens the list with
    // its grids filled.
    base().execute(QStringLiteral("INSERT INTO presupuesto (npre, NombreCliente, DniCliente, Telefono, Fecha, Hora, "
                                  "FechaHora, Operador, Observaciones, base, IVa, total, IvaIncluido, Cerrado, impreso, "
                                  "DocAsociado, SeRepite, PreparadoFacturar, Revision) SELECT 2, NombreCliente, DniCliente, "
                                  "Telefono, ?, Hora, FechaHora, Operador, Observaciones, base, IVa, total, IvaIncluido, "
                                  "Cerrado, impreso, '0', SeRepite, PreparadoFacturar, Revision FROM presupuesto WHERE npre = 1"),
                   {app->clock().today()});
    base().execute(QStringLiteral("INSERT INTO LineasPresupuesto (npre, linea, Codigo, Producto, Observacion, cantidad, "
                                  "Punitario, DescuentoLinea, Precio, IvaProducto, TipoArticulo) SELECT 2, linea, Codigo, "
                                  "Producto, Observacion, cantidad, Punitario, DescuentoLinea, Precio, IvaProducto, "
                                  "TipoArticulo FROM LineasPresupuesto WHERE npre = 1"));
    espera(QStringLiteral("frmopciones"), QStringLiteral("opciones"), ventasFondo,
           [](QDialog &d) { static_cast<FrmOpciones &>(d).Command17->click(); });
    espera(QStringLiteral("FrmBuscaPresupuesto"), QStringLiteral("presupuestos"), ventasFondo, [&](QDialog &d) {
        auto &busca = static_cast<FrmBuscaPresupuesto &>(d);
        espera(QStringLiteral("FrmPresupuestos"), QStringLiteral("presupuestos-editor"), QStringLiteral("presupuestos"),
               [this](QDialog &e) {
                   // The editor of a new budget, by touch, then its ways out.
                   auto &editor = static_cast<FrmPresupuestos &>(e);
                   editor.fpBtnNuevo->click();
                   QCoreApplication::processEvents();
                   // At its least size, which every display holds; a display
                   // larger than that gives it the whole display.
                   editor.resize(editor.minimumSizeHint());
                   QCoreApplication::processEvents();
                   compruebaDialogo(editor, QStringLiteral("presupuestos-nuevo"), QStringLiteral("presupuestos"));
                   editor.fpBtnSalir->click();
                   editor.fpBtnSalir->click();
               });
        busca.Command2->click();
        // The list the editor returns to still fits every display, its
        // key row in sight.
        QCoreApplication::processEvents();
        compruebaDialogo(busca, QStringLiteral("presupuestos-tras-editor"), ventasFondo);
        busca.cmdSalir->click();
    });
    QTest::mouseClick(v.CmdOpciones, Qt::LeftButton);
    dialogos->verifyAllShown();

    // A sale, then a refund of one of its lines: its choice of lines.
    app->state<ParametrosDocumentos>().AnulacionOpciones = true;
    v.panelArticulos->BtArticulo_Click(0);
    v.panelArticulos->BtArticulo_Click(1);
    v.FpContado->click();
    const QString ticket = base().query(QStringLiteral("SELECT Documento FROM VentasSinZeta ORDER BY Documento DESC"))
                               .text(QStringLiteral("Documento"));
    ASSERT_FALSE(ticket.isEmpty());
    // After the sale the clock and the reservations label are still on top
    // where a finger touches them, with the last sale's line beside them.
    EXPECT_TRUE(v.LblUltimaVenta->isVisible());
    for (QLabel *l : {v.Label5, v.lblclock})
        EXPECT_EQ(v.FrameCentrado->childAt(l->geometry().center()), l) << nombre(l).toStdString();
    dialogos->expect(QStringLiteral("frmopciones"), [](QDialog &d) { static_cast<FrmOpciones &>(d).CmdAbono->click(); });
    espera(QStringLiteral("FrmOpcionesAnulacion"), QStringLiteral("devolucion-opciones"), ventasFondo, [](QDialog &d) {
        QTest::mouseClick(static_cast<FrmOpcionesAnulacion &>(d).CmdLineas, Qt::LeftButton);
    });
    espera(QStringLiteral("FrmTipo"), QStringLiteral("devolucion-tipo"), ventasFondo,
           [](QDialog &d) { static_cast<FrmTipo &>(d).CmdTicket->click(); });
    dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [ticket](QDialog &d) {
        static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QString::number(ticket.mid(2).toLongLong()));
        d.accept();
    });
    espera(QStringLiteral("FrmSeleccionaLineasDarBaja"), QStringLiteral("devolucion"), ventasFondo,
           [](QDialog &d) { d.reject(); });
    QTest::mouseClick(v.CmdOpciones, Qt::LeftButton);
    dialogos->verifyAllShown();

    // The cash in and out screen from the closings key.
    espera(QStringLiteral("FrmMovCaja"), QStringLiteral("operaciones-caja"), ventasFondo,
           [](QDialog &d) { static_cast<FrmMovCaja &>(d).CmdMovCaja->click(); });
    espera(QStringLiteral("FrmCaja"), QStringLiteral("caja"), ventasFondo,
           [](QDialog &d) { static_cast<FrmCaja &>(d).Command2->click(); });
    v.CmdCierre->click();
    dialogos->verifyAllShown();
    EXPECT_EQ(comprobados, 17);
}

} // namespace
} // namespace tpv
