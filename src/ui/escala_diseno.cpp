#include "ui/escala_diseno.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace tpv::ui {

namespace {

constexpr const char *kEscalaX = "tpvEscalaX";
constexpr const char *kEscalaY = "tpvEscalaY";
// What the layout asked for, and what was set for it: a geometry or a letter
// that no longer matches what was set was set directly, in design units.
constexpr const char *kRectDiseno = "tpvRectDiseno";
constexpr const char *kRectPuesto = "tpvRectPuesto";
constexpr const char *kPuntosDiseno = "tpvPuntosDiseno";
constexpr const char *kPuntosPuestos = "tpvPuntosPuestos";

struct Escala
{
    double x = 1.0;
    double y = 1.0;
    // Keys and boxes keep their margins in real pixels: below the design's
    // size letters shrink a little faster than the controls, so that a word
    // that fits the design still fits the screen.
    double letra() const
    {
        const double m = std::min(x, y);
        return m < 1.0 ? std::pow(m, 1.2) : m;
    }
};

// The scale of the nearest scaled frame from `w` up, within its window.
Escala escalaDesde(const QWidget *w)
{
    for (; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (const QVariant x = w->property(kEscalaX); x.isValid())
            return {x.toDouble(), w->property(kEscalaY).toDouble()};
    return {};
}

QRect aReal(const QRect &r, Escala e)
{
    const int izquierda = qRound(r.x() * e.x);
    const int arriba = qRound(r.y() * e.y);
    return QRect(izquierda, arriba, qRound((r.x() + r.width()) * e.x) - izquierda,
                 qRound((r.y() + r.height()) * e.y) - arriba);
}

void colocaReal(QWidget &w, const QRect &diseno, Escala e)
{
    w.setProperty(kRectDiseno, diseno);
    const QRect real = aReal(diseno, e);
    if (w.geometry() != real)
        w.setGeometry(real);
    w.setProperty(kRectPuesto, w.geometry());
}

// The size a letter set on `w` itself has in the design.
double puntosPropios(const QWidget &w)
{
    const double actual = w.font().pointSizeF();
    if (const QVariant p = w.property(kPuntosDiseno); p.isValid() && w.property(kPuntosPuestos).toDouble() == actual)
        return p.toDouble();
    return actual;
}

void ponPuntos(QWidget &w, double diseno, double factor, QFont letra)
{
    double puntos = diseno * factor;
    // Letters are drawn at whole pixels: made smaller, they are rounded down
    // to the pixel, never up past the room the design gave them.
    if (factor < 1.0 && w.logicalDpiY() > 0) {
        const double porPunto = w.logicalDpiY() / 72.0;
        puntos = std::max(1.0, std::floor(puntos * porPunto)) / porPunto;
    }
    letra.setPointSizeF(puntos);
    if (letra != w.font())
        w.setFont(letra);
    w.setProperty(kPuntosDiseno, diseno);
    w.setProperty(kPuntosPuestos, w.font().pointSizeF());
}

// Controls whose children their own code places (views, edits, keys), or a
// layout does, are placed whole; plain frames and panels are gone into.
bool colocaDentro(const QWidget &w)
{
    return !w.layout() && !qobject_cast<const QAbstractScrollArea *>(&w) && !qobject_cast<const QAbstractButton *>(&w)
           && !qobject_cast<const QLineEdit *>(&w) && !qobject_cast<const QComboBox *>(&w)
           && !qobject_cast<const QAbstractSpinBox *>(&w) && !qobject_cast<const QLabel *>(&w)
           && !qobject_cast<const QProgressBar *>(&w) && !qobject_cast<const QAbstractSlider *>(&w);
}

void colocaHijos(QWidget &padre, Escala e)
{
    for (QObject *o : padre.children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow())
            continue;
        colocaReal(*w, RectDiseno(*w), e);
        if (colocaDentro(*w))
            colocaHijos(*w, e);
    }
}

} // namespace

void EscalaDiseno(QWidget &marco, double x, double y)
{
    const Escala e{x, y};
    // Every design size is read before any letter changes: a child that
    // inherits its letter would otherwise read its parent's scaled size.
    std::vector<std::pair<QWidget *, double>> letras;
    const auto anota = [&letras](QWidget &w) {
        if (w.font().pointSizeF() > 0)
            letras.emplace_back(&w, puntosPropios(w));
    };
    anota(marco);
    for (QWidget *w : marco.findChildren<QWidget *>())
        if (w->window() == marco.window() && w->testAttribute(Qt::WA_SetFont))
            anota(*w);
    marco.setProperty(kEscalaX, x);
    marco.setProperty(kEscalaY, y);
    for (const auto &[w, puntos] : letras)
        ponPuntos(*w, puntos, e.letra(), w->font());
    colocaHijos(marco, e);
}

QRect RectDiseno(const QWidget &w)
{
    if (const QVariant d = w.property(kRectDiseno); d.isValid() && w.property(kRectPuesto).toRect() == w.geometry())
        return d.toRect();
    return w.geometry();
}

void ColocaDiseno(QWidget &w, const QRect &diseno)
{
    colocaReal(w, diseno, escalaDesde(w.parentWidget()));
}

double EscalaLetra(const QWidget &w)
{
    return escalaDesde(&w).letra();
}

QSizeF EscalaDe(const QWidget &w)
{
    const Escala e = escalaDesde(&w);
    return {e.x, e.y};
}

void AgrandaLetraDiseno(QWidget &w, int puntos, bool negrita)
{
    QFont letra = LetraDiseno(w);
    letra.setPointSize(puntos);
    if (negrita)
        letra.setBold(true);
    PonLetraDiseno(w, letra);
}

QFont LetraDiseno(const QWidget &w)
{
    QFont letra = w.font();
    if (letra.pointSizeF() <= 0)
        return letra;
    if (w.testAttribute(Qt::WA_SetFont) || w.property(kPuntosDiseno).isValid())
        letra.setPointSizeF(puntosPropios(w));
    else
        letra.setPointSizeF(letra.pointSizeF() / EscalaLetra(w));
    return letra;
}

void PonLetraDiseno(QWidget &w, const QFont &letra)
{
    if (letra.pointSizeF() <= 0) {
        if (letra != w.font())
            w.setFont(letra);
        return;
    }
    ponPuntos(w, letra.pointSizeF(), EscalaLetra(w), letra);
}

} // namespace tpv::ui
