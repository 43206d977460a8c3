// The screens of a day on the demo bar fit the common displays: 1024x768,
// 1280x800 and 1920x1080. Each case runs again in a program of its own on
// each display, with and without a window manager's frames (as far as the
// offscreen platform draws them), and opens every window the way a person
// reaches it, at the size the program gives it, including the windows a
// dialog returns to. The start form and the sales screen fill the display;
// every window lies inside it. On each screen no key, label, entry box or
// grid lies outside its window or the display or over another, no text of
// a key, label or check box is cut, and no amount shows fewer than two
// decimals. A picture of each screen at each size (without frames) is kept
// in the folder "capturas" of the run (TPV_CARPETA_CAPTURAS names another);
// the ones in docs/screenshots/ come from it.
#include "startup/dialogo_acceso.h"
#include "access/energia_falsa.h"
#include "access/frm_apertura_sesion.h"
#include "access/login_camarero.h"
#include "rights/frm_clave.h"
#include "closing/frm_caja.h"
#include "closing/frm_cuadre_caja.h"
#include "closing/frm_mov_caja.h"
#include "closing/frm_x.h"
#include "closing/frm_zeta.h"
#include "core/app.h"
#include "core/mensajes.h"
#include "core/operadores.h"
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
#include "orders/frm_plano_grafico.h"
#include "orders/selector_mesa.h"
#include "state/parametros_documentos.h"
#include "ui/frm_cambia_cantidad.h"
#include "payment/frm_cobrar.h"
#include "platform/dialog_placement.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "startup/frm_inicio.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/lineas_publicidad.h"
#include "support/comma_locale.h"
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
#include <QJsonArray>
#include <QListWidget>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

const QSize kTamanos[] = {{1024, 768}, {1280, 800}, {1920, 1080}};

QString nombreTamano(QSize s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// The display a run of the checks stands for: its size, and whether a
// window manager frames the windows.
struct Pantalla {
    QSize tamano;
    bool gestor = false;
};

// The display of this run, when it is one of the runs at a display.
std::optional<Pantalla> pantallaDeEstaVuelta()
{
    const QStringList partes = qEnvironmentVariable("TPV_AJUSTE_PANTALLA").split(u'x');
    if (partes.size() != 2)
        return std::nullopt;
    return Pantalla{QSize(partes[0].toInt(), partes[1].toInt()), qEnvironmentVariable("TPV_AJUSTE_GESTOR") == u"1"};
}

// Runs the current case again in a program of its own on each common
// display, without and with frames, and fails with what each run reported.
// False in those runs, which do the checking.
bool enCadaPantalla()
{
    if (pantallaDeEstaVuelta())
        return false;
    const auto *caso = ::testing::UnitTest::GetInstance()->current_test_info();
    const QString filtro = QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(caso->test_suite_name()),
                                                                       QString::fromUtf8(caso->name()));
    QTemporaryDir carpeta;
    std::vector<std::pair<QString, std::unique_ptr<QProcess>>> vueltas;
    for (const QSize tamano : kTamanos)
        for (const bool gestor : {false, true}) {
            const QString nombre = nombreTamano(tamano) + (gestor ? QStringLiteral(" con marcos") : QStringLiteral(" sin marcos"));
            const QString configuracion = carpeta.filePath(nombreTamano(tamano) + (gestor ? u'g' : u's') + QStringLiteral(".json"));
            QFile f(configuracion);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            const QJsonObject pantalla{{QStringLiteral("name"), QStringLiteral("pantalla")},
                                       {QStringLiteral("x"), 0},
                                       {QStringLiteral("y"), 0},
                                       {QStringLiteral("width"), tamano.width()},
                                       {QStringLiteral("height"), tamano.height()},
                                       {QStringLiteral("logicalDpi"), 96},
                                       {QStringLiteral("logicalBaseDpi"), 96}};
            f.write(QJsonDocument(QJsonObject{{QStringLiteral("windowFrameMargins"), gestor},
                                              {QStringLiteral("screens"), QJsonArray{pantalla}}})
                        .toJson());
            f.close();
            QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
            entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + configuracion);
            entorno.insert(QStringLiteral("TPV_AJUSTE_PANTALLA"), nombreTamano(tamano));
            entorno.insert(QStringLiteral("TPV_AJUSTE_GESTOR"), gestor ? QStringLiteral("1") : QStringLiteral("0"));
            entorno.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
            entorno.remove(QStringLiteral("GTEST_SHARD_INDEX"));
            auto proceso = std::make_unique<QProcess>();
            proceso->setProcessEnvironment(entorno);
            proceso->setProcessChannelMode(QProcess::MergedChannels);
            proceso->start(QCoreApplication::applicationFilePath(), {filtro});
            vueltas.emplace_back(nombre, std::move(proceso));
        }
    for (auto &[nombre, proceso] : vueltas) {
        const bool acabado = proceso->waitForFinished(900000);
        const QString salida = QString::fromUtf8(proceso->readAll());
        EXPECT_TRUE(acabado && proceso->exitStatus() == QProcess::NormalExit && proceso->exitCode() == 0)
            << nombre.toStdString() << ":\n" << salida.right(12000).toStdString();
        EXPECT_TRUE(salida.contains(QStringLiteral("[  PASSED  ] 1 test"))) << nombre.toStdString() << ": no corrió";
    }
    return true;
}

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

// The panels laid on `raiz` (plain widgets holding controls of their own):
// each lies inside `area` and over nothing else on `raiz`, since a panel
// takes every touch on its whole rectangle, even where it shows nothing;
// a problem per line.
QStringList problemasDePaneles(const QWidget &raiz, const QRect &area)
{
    QStringList problemas;
    std::vector<const QWidget *> hijos;
    for (QObject *o : raiz.children())
        if (auto *w = qobject_cast<QWidget *>(o); w && w->isVisibleTo(&raiz) && !w->isWindow() && !w->size().isEmpty())
            hijos.push_back(w);
    const auto esPanel = [](const QWidget *w) { return !esControl(w) && !controles(*w).empty(); };
    for (size_t i = 0; i < hijos.size(); ++i) {
        const QWidget *panel = hijos[i];
        if (!esPanel(panel))
            continue;
        const QRect r = panel->geometry();
        if (!area.contains(r))
            problemas << nombre(panel) + QStringLiteral(" (%1,%2 %3x%4) fuera de la ventana")
                                             .arg(r.x())
                                             .arg(r.y())
                                             .arg(r.width())
                                             .arg(r.height());
        for (size_t j = 0; j < hijos.size(); ++j) {
            const QWidget *otro = hijos[j];
            // A pair of panels is told once.
            if (j == i || (j < i && esPanel(otro)))
                continue;
            const QRect comun = r.intersected(otro->geometry());
            const QRect s = otro->geometry();
            if (comun.width() > 1 && comun.height() > 1)
                problemas << nombre(panel) + QStringLiteral(" (x %1-%2) sobre ").arg(r.left()).arg(r.right()) + nombre(otro)
                                 + QStringLiteral(" (x %1-%2)").arg(s.left()).arg(s.right());
        }
    }
    return problemas;
}

// The room a touch key leaves its caption, as the key draws it: inside its
// face, under its picture when it shows one.
QRectF areaTextoTecla(const ui::TouchButton &b)
{
    return b.faceLayout().caption;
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
            // A key says what it does, in words or in a picture (a flat
            // one is hidden on purpose; the keyboard's space bar reads as one).
            if (b->text().trimmed().isEmpty() && b->picture().isNull() && !b->isFlat()
                && b->objectName() != u"FpEspacio")
                cortado = QStringLiteral("sin rótulo");
            else if (!b->text().isEmpty())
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

// A form of fields that shows every field without scrolling: each
// control of the scroll area's contents lies wholly in its visible part; a
// problem per line.
QStringList problemasBajoElPliegue(const QScrollArea &area)
{
    QStringList problemas;
    const QRect visible = area.viewport()->rect();
    for (const auto &[w, r] : controles(*area.widget())) {
        const QRect enVista(w->mapTo(area.viewport(), QPoint(0, 0)), w->size());
        if (!visible.contains(enVista))
            problemas << nombre(w) + QStringLiteral(" bajo el pliegue (%1,%2 %3x%4 en %5x%6)")
                                         .arg(enVista.x())
                                         .arg(enVista.y())
                                         .arg(enVista.width())
                                         .arg(enVista.height())
                                         .arg(visible.width())
                                         .arg(visible.height());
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

// The amounts a person reads with fewer than two decimals ("12,5", "8",
// "Devolver 0"): numbers in a grid's column of amounts, beside a money word
// or the euro sign, or alone in a label or box whose name says it holds an
// amount; a problem per line.
QStringList importesSinDosDecimales(const QWidget &raiz)
{
    static const QRegularExpression dineroEnNombre(
        QStringLiteral("(?i)(total|importe|precio|pvp|devuel|devol|cambio|entregado|pendiente)"));
    static const QRegularExpression soloNumero(QStringLiteral("^-?\\d[\\d.]*(,\\d*)?$"));
    static const QRegularExpression enTexto(
        QStringLiteral("(?i)(?:total|devolver|devol\\.|cambio|entregado|importe|pendiente)\\s*:?\\s*(-?\\d[\\d.]*(?:,\\d*)?)(?![\\d,%])"
                       "|(-?\\d[\\d.]*(?:,\\d*)?)\\s*€"));
    const auto corto = [](const QString &n) {
        const qsizetype coma = n.lastIndexOf(u',');
        return coma < 0 || n.size() - coma - 1 < 2;
    };
    QStringList problemas;
    const auto miraTexto = [&](const QWidget *w, const QString &texto) {
        for (const QString &linea : texto.split(u'\n')) {
            const QString t = linea.trimmed();
            if (soloNumero.match(t).hasMatch() && dineroEnNombre.match(w->objectName()).hasMatch() && corto(t))
                problemas << nombre(w) + QStringLiteral(": importe \"%1\"").arg(t);
            for (auto m = enTexto.globalMatch(t); m.hasNext();) {
                const auto encontrado = m.next();
                const QString n = encontrado.captured(1).isEmpty() ? encontrado.captured(2) : encontrado.captured(1);
                if (corto(n))
                    problemas << nombre(w) + QStringLiteral(": importe \"%1\" en \"%2\"").arg(n, t);
            }
        }
    };
    std::function<void(const QWidget &)> mira = [&](const QWidget &padre) {
        for (const auto &[w, r] : controles(padre)) {
            if (auto *l = qobject_cast<const QLabel *>(w))
                miraTexto(w, l->text());
            // A box being typed into shows what is typed; one that only
            // shows a figure shows it finished.
            else if (auto *e = qobject_cast<const QLineEdit *>(w); e && e->isReadOnly())
                miraTexto(w, e->text());
            else if (auto *b = qobject_cast<const QAbstractButton *>(w))
                miraTexto(w, b->text());
            else if (auto *a = qobject_cast<const QScrollArea *>(w); a && a->widget())
                mira(*a->widget());
            else if (auto *g = qobject_cast<const QTableWidget *>(w)) {
                for (int c = 0; c < g->columnCount(); ++c) {
                    const QTableWidgetItem *cabecera = g->horizontalHeaderItem(c);
                    if (g->isColumnHidden(c) || !cabecera || !dineroEnNombre.match(cabecera->text()).hasMatch())
                        continue;
                    for (int f = 0; f < g->rowCount(); ++f) {
                        const QTableWidgetItem *celda = g->item(f, c);
                        const QString t = celda ? celda->text().trimmed() : QString();
                        if (!g->isRowHidden(f) && soloNumero.match(t).hasMatch() && corto(t))
                            problemas << nombre(w) + QStringLiteral(": importe \"%1\" en la columna %2").arg(t, cabecera->text());
                    }
                }
            }
        }
    };
    mira(raiz);
    return problemas;
}

class AjustePantallasScreen : public test::RecorridoDemo
{
protected:
    // The display of this run.
    static QRect pantalla() { return QGuiApplication::primaryScreen()->geometry(); }
    static QSize tamanoPantalla() { return pantalla().size(); }

    // The controls of `ventana` that lie outside the display; a problem per line.
    static QStringList fueraDePantalla(const QWidget &ventana)
    {
        QStringList problemas;
        if (!pantalla().contains(ventana.frameGeometry()))
            problemas << QStringLiteral("la ventana (%1,%2 %3x%4) sale de la pantalla")
                             .arg(ventana.frameGeometry().x())
                             .arg(ventana.frameGeometry().y())
                             .arg(ventana.frameGeometry().width())
                             .arg(ventana.frameGeometry().height());
        for (const auto &[w, r] : controles(ventana)) {
            const QRect global(w->mapToGlobal(QPoint(0, 0)), w->size());
            if (!pantalla().contains(global))
                problemas << nombre(w) + QStringLiteral(" fuera de la pantalla (%1,%2 %3x%4)")
                                             .arg(global.x())
                                             .arg(global.y())
                                             .arg(global.width())
                                             .arg(global.height());
        }
        return problemas;
    }

    // A window that fills the display, as the program showed it: it takes
    // the whole display, its controls fit, and they use at least
    // `ocupacion` of its height (a layout left at the smallest size's
    // measure does not); its picture is kept.
    void compruebaLlena(QWidget &ventana, const QString &pantalla, double ocupacion)
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        const QSize tamano = tamanoPantalla();
        // A frame a window manager draws is the only room it leaves.
        EXPECT_GE(ventana.width(), tamano.width() - 8) << pantalla.toStdString();
        EXPECT_GE(ventana.height(), tamano.height() - 40) << pantalla.toStdString();
        // The sales screen lays its design out at the display's scale:
        // its frame and controls are checked at their real size.
        QWidget *diseno = &ventana;
        QRect area = ventana.rect();
        const double escala = 1.0;
        QStringList problemas = fueraDePantalla(ventana);
        if (auto *v = qobject_cast<FrmVentasTactilSuper *>(&ventana)) {
            diseno = v->FrameCentrado;
            area = v->FrameCentrado->rect();
            problemas << problemasDeImportes(*v->Prueba) + problemasDePaneles(*v->FrameCentrado, area);
        }
        problemas << problemasDeAjuste(*diseno, area) + problemasDeTexto(*diseno) + problemasDeTacto(*diseno, escala)
                         + problemasDentroDeDesplazables(*diseno, escala) + importesSinDosDecimales(*diseno);
        EXPECT_TRUE(problemas.isEmpty()) << pantalla.toStdString() << ":\n" << problemas.join(u'\n').toStdString();
        QRect usado;
        if (auto *v = qobject_cast<FrmVentasTactilSuper *>(&ventana)) {
            usado = v->rectanguloDiseno();
            // Under frames the design keeps the display's proportion in
            // the slightly smaller window: a few pixels of edge are no loss.
            const int borde = pantallaDeEstaVuelta() && pantallaDeEstaVuelta()->gestor ? 4 : 1;
            EXPECT_TRUE(usado.adjusted(-borde, -borde, borde, borde).contains(ventana.rect()))
                << pantalla.toStdString() << " " << usado.width() << "x" << usado.height() << " en "
                << ventana.width() << "x" << ventana.height();
        } else {
            for (const auto &[w, r] : controles(ventana))
                usado |= r;
        }
        EXPECT_GE(usado.height(), ocupacion * ventana.height()) << pantalla.toStdString();
        QImage imagen(tamano, QImage::Format_RGB32);
        imagen.fill(Qt::black);
        QPainter p(&imagen);
        p.drawImage(ventana.geometry().topLeft() - this->pantalla().topLeft(), ventana.grab().toImage());
        p.end();
        fondos[pantalla] = imagen;
        guarda(pantalla, tamano, imagen);
    }

    // A dialog over its owner, as the program showed it: inside the
    // display, its controls fit; the display's picture is kept.
    void compruebaDialogo(QDialog &d, const QString &pantalla, const QString &dueno)
    {
        ++comprobados;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.windowFlags().testFlag(Qt::FramelessWindowHint)) << pantalla.toStdString() << " con marco";
        // A dialog built to the display's size fills it like a window.
        if (d.size() == QGuiApplication::primaryScreen()->availableGeometry().size()) {
            compruebaLlena(d, pantalla, 0.5);
            return;
        }
        const QStringList problemas = fueraDePantalla(d) + problemasDeAjuste(d, d.rect()) + problemasDeTexto(d)
                                      + problemasDeTacto(d) + problemasDentroDeDesplazables(d, 1.0)
                                      + importesSinDosDecimales(d);
        EXPECT_TRUE(problemas.isEmpty()) << pantalla.toStdString() << " " << d.width() << "x" << d.height() << ":\n"
                                         << problemas.join(u'\n').toStdString();
        const QSize tamano = tamanoPantalla();
        QImage imagen(tamano, QImage::Format_RGB32);
        imagen.fill(Qt::black);
        QPainter p(&imagen);
        if (const auto f = fondos.find(dueno); f != fondos.end())
            p.drawImage(0, 0, f->second);
        p.drawImage(d.geometry().topLeft() - this->pantalla().topLeft(), d.grab().toImage());
        p.end();
        guarda(pantalla, tamano, imagen);
    }

    void guarda(const QString &pantalla, QSize tamano, const QImage &imagen)
    {
        // The pictures are those of the displays without frames.
        if (pantallaDeEstaVuelta() && pantallaDeEstaVuelta()->gestor)
            return;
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
    std::map<QString, QImage> fondos;
};

TEST_F(AjustePantallasScreen, EveryScreenOfTheDayFitsTheCommonDisplays)
{
    if (enCadaPantalla())
        return;
    // As a Spanish till runs.
    test::CommaDecimalLocale coma;
    TPV_REQUIRE_COMMA_LOCALE(coma);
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

    // The floor plan after the start's first sale: the last sale's box
    // writes its amounts as every amount of the till.
    espera(QStringLiteral("frmPlanoGrafico"), QStringLiteral("mesas-tras-venta"), ventasFondo, [](QDialog &d) {
        auto &plano = static_cast<frmPlanoGrafico &>(d);
        EXPECT_TRUE(plano.FpbTotal->isVisible());
        static const QRegularExpression caja(QStringLiteral("^Total  \\d+,\\d\\d €\n\nDevol\\. \\d+,\\d\\d €$"));
        EXPECT_TRUE(caja.match(plano.FpbTotal->caption()).hasMatch()) << plano.FpbTotal->caption().toStdString();
        plano.reject();
    });
    v.CmdPlaning->click();
    dialogos->verifyAllShown();

    // The operator picture picker from the operator key, the last sale's
    // total at its top: its list shows whole rows of pictures, and its keys
    // stay where the finger goes while its lines change by themselves.
    app->state<AjustesPantallaVentas>().OperadorGrafico = true;
    app->state<LineasPublicidad>().LineasPubli = {QString(), QStringLiteral("Software TPV"),
                                                  QStringLiteral("Soporte: consulte a su distribuidor habitual")};
    espera(QStringLiteral("FrmCamareroGrafico"), QStringLiteral("operadores"), ventasFondo, [](QDialog &d) {
        auto &g = static_cast<FrmCamareroGrafico &>(d);
        QListWidget &lista = *g.Lista;
        ASSERT_GT(lista.count(), 0);
        const QRect vista = lista.viewport()->rect();
        int filasEnteras = 0;
        for (int i = 0; i < lista.count(); ++i) {
            const QRect r = lista.visualItemRect(lista.item(i));
            const QRect visto = r.intersected(vista);
            EXPECT_TRUE(visto.isEmpty() || visto == r) << lista.item(i)->text().toStdString() << " cortado";
            filasEnteras += visto == r;
        }
        EXPECT_GT(filasEnteras, 0);
        // The list is as high as its whole rows: no part row of room.
        const int paso = lista.gridSize().isValid() ? lista.gridSize().height() : lista.sizeHintForRow(0) + 2 * lista.spacing();
        EXPECT_EQ(vista.height() % paso, 0) << vista.height() << " px en filas de " << paso;
        const auto sitios = [&g] {
            std::vector<QPoint> r;
            for (QWidget *w : std::initializer_list<QWidget *>{g.Lista, g.Aceptar, g.Cancelar, g.Command3, g.AnadeCamar, g.fpBtn1,
                                                               g.fpBtn2, g.command4})
                r.push_back(w->mapToGlobal(QPoint(0, 0)));
            return r;
        };
        const auto antes = sitios();
        const auto mira = [&](const char *que) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            EXPECT_EQ(sitios(), antes) << que;
        };
        g.Timer1_Timer();
        mira("línea corta");
        g.Timer1_Timer();
        mira("línea larga");
        g.Timer2_Timer();
        mira("total oculto");
        g.TmrPedido_Timer();
        mira("avisos");
        g.Cancelar->click();
    });
    QTest::mouseClick(v.CmdOperador, Qt::LeftButton);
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
        // Its preview, each key with its caption whole.
        espera(QStringLiteral("FrmVisualizarListado"), QStringLiteral("z-vista"), QStringLiteral("z"),
               [](QDialog &visor) { visor.accept(); });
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
        // The reopened till asks for its operator.
        dialogos->expect(QStringLiteral("FrmCamareroGrafico"), [](QDialog &g) { g.reject(); });
        z.Command1->click();
    });
    v.CmdCierre->click();
    dialogos->verifyAllShown();
    EXPECT_EQ(comprobados, 9);
}

// The back office windows a manager opens from the till: the reservation
// book and its search, the budget search, the options screen, the goods
// receipt and its article search, and the refund's choice of lines.
TEST_F(AjustePantallasScreen, TheBackOfficeWindowsFitTheCommonDisplays)
{
    if (enCadaPantalla())
        return;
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
        // Every field of the form in sight, down to its print and mail boxes.
        auto *ficha = libro.findChild<QScrollArea *>(QStringLiteral("fichaDesplazable"));
        ASSERT_TRUE(ficha);
        const QStringList bajo = problemasBajoElPliegue(*ficha);
        EXPECT_TRUE(bajo.isEmpty()) << bajo.join(u'\n').toStdString();
        espera(QStringLiteral("frmReservaBuscarReserva"), QStringLiteral("reservas-busqueda"), QStringLiteral("reservas"),
               [](QDialog &b) { static_cast<frmReservaBuscarReserva &>(b).Command1->click(); });
        libro.btnBuscarReserva->click();
        mensaje();  // how to link a budget
        espera(QStringLiteral("FrmBuscaPresupuesto"), QStringLiteral("presupuestos"), QStringLiteral("reservas"),
               [](QDialog &b) { static_cast<FrmBuscaPresupuesto &>(b).cmdSalir->click(); });
        QTest::mouseClick(libro.Text7, Qt::LeftButton);
        libro.btnCancelar->click();
        // The book the form returns to.
        compruebaDialogo(libro, QStringLiteral("reservas-tras-ficha"), ventasFondo);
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
                   compruebaDialogo(editor, QStringLiteral("presupuestos-lista"), QStringLiteral("presupuestos"));
                   editor.fpBtnNuevo->click();
                   compruebaDialogo(editor, QStringLiteral("presupuestos-nuevo"), QStringLiteral("presupuestos"));
                   // Out of the editor, back on the list it opened from.
                   editor.fpBtnSalir->click();
                   compruebaDialogo(editor, QStringLiteral("presupuestos-lista-tras-editor"), QStringLiteral("presupuestos"));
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
        QTest::mouseClick(static_cast<FrmOpcionesAnulacion &>(d).Command2, Qt::LeftButton);
    });
    espera(QStringLiteral("FrmTipo"), QStringLiteral("devolucion-tipo"), ventasFondo,
           [](QDialog &d) { static_cast<FrmTipo &>(d).CmdTicket->click(); });
    dialogos->expect(QStringLiteral("FrmCambiaCantidad2"), [ticket](QDialog &d) {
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
    EXPECT_EQ(comprobados, 20);
}

} // namespace
} // namespace tpv
