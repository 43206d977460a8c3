#include "ui/redondea_formulario.h"

#include "ui/geometry.h"

#include <QEvent>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tpv {

namespace {

constexpr int kDiametro = 25;

// W - d/2 to a whole number, halves to the even neighbour.
int menosMedioDiametro(int lado, int diametro) { return int(std::nearbyint(lado - diametro / 2.0)); }

// Re-applies the region whenever the object it belongs to changes size.
class SigueTamano : public QObject
{
public:
    explicit SigueTamano(QWidget &objeto)
        : QObject(&objeto)
    {
        setObjectName(QStringLiteral("RedondeaForm"));
        objeto.installEventFilter(this);
    }

    void ajusta(bool enTwips, int diametro)
    {
        m_enTwips = enTwips;
        m_diametro = diametro;
    }

    void aplica(QWidget &objeto) const
    {
        QSize tamano = objeto.size();
        if (m_enTwips)
            tamano = QSize(ui::twips(tamano.width()), ui::twips(tamano.height()));
        objeto.setMask(RegionRedondeada(tamano, m_diametro));
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Resize && o == parent())
            aplica(static_cast<QWidget &>(*o));
        return false;
    }

private:
    bool m_enTwips = false;
    int m_diametro = kDiametro;
};

// One follower per object: a later call changes how it rounds.
void redondea(QWidget &objeto, bool enTwips, int diametro)
{
    auto *seguidor = dynamic_cast<SigueTamano *>(
        objeto.findChild<QObject *>(QStringLiteral("RedondeaForm"), Qt::FindDirectChildrenOnly));
    if (!seguidor)
        seguidor = new SigueTamano(objeto);
    seguidor->ajusta(enTwips, diametro);
    seguidor->aplica(objeto);
}

} // namespace

QRegion RegionRedondeada(const QSize &tamano, int diametro)
{
    const int w = tamano.width();
    const int h = tamano.height();
    if (w <= 0 || h <= 0)
        return QRegion();
    // As a rounded-rectangle region: a corner wider than the window is cut
    // to the window, none leaves the plain rectangle.
    const int d = std::min({std::max(diametro, 0), w, h});
    if (d < 2)
        return QRegion(0, 0, w, h);
    const int m = d / 2;
    const int derecha = menosMedioDiametro(w, d);
    const int abajo = menosMedioDiametro(h, d);
    // Windows-style rectangles: right and bottom are exclusive.
    const auto rect = [](int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); };
    const auto circulo = [&](int l, int t) { return QRegion(rect(l, t, l + d, t + d), QRegion::Ellipse); };
    QRegion region(rect(m, 0, derecha, h));
    region += rect(0, m, w, abajo);
    region += circulo(0, 0);
    region += circulo(0, h - d);
    region += circulo(w - d, 0);
    region += circulo(w - d, h - d);
    return region & QRegion(0, 0, w, h);
}

void RedondeaForm(QWidget &objeto, bool enTwips) { redondea(objeto, enTwips, kDiametro); }

void RedondeaFormulario(QWidget &ventana, int esquina) { redondea(ventana, false, esquina); }

} // namespace tpv
