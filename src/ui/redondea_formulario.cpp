#include "ui/redondea_formulario.h"

#include "ui/geometry.h"

#include <QEvent>
#include <QRegion>
#include <QWidget>

#include <cmath>

namespace tpv {

namespace {

constexpr int kDiametro = 25;

// W - 12.5 to a whole number, halves to the even neighbour.
int menosMedioDiametro(int lado) { return int(std::nearbyint(lado - kDiametro / 2.0)); }

// Re-applies the region whenever the object it belongs to changes size.
class SigueTamano : public QObject
{
public:
    SigueTamano(QWidget &objeto, bool enTwips)
        : QObject(&objeto)
        , m_enTwips(enTwips)
    {
        setObjectName(QStringLiteral("RedondeaForm"));
        objeto.installEventFilter(this);
    }

    void aplica(QWidget &objeto) const
    {
        QSize tamano = objeto.size();
        if (m_enTwips)
            tamano = QSize(ui::twips(tamano.width()), ui::twips(tamano.height()));
        objeto.setMask(RegionRedondeada(tamano));
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Resize && o == parent())
            aplica(static_cast<QWidget &>(*o));
        return false;
    }

private:
    bool m_enTwips;
};

} // namespace

QRegion RegionRedondeada(const QSize &tamano)
{
    const int w = tamano.width();
    const int h = tamano.height();
    if (w <= 0 || h <= 0)
        return QRegion();
    const int m = kDiametro / 2;
    const int derecha = menosMedioDiametro(w);
    const int abajo = menosMedioDiametro(h);
    // Windows-style rectangles: right and bottom are exclusive.
    const auto rect = [](int l, int t, int r, int b) { return QRect(l, t, r - l, b - t); };
    const auto circulo = [&](int l, int t) {
        return QRegion(rect(l, t, l + kDiametro, t + kDiametro), QRegion::Ellipse);
    };
    QRegion region(rect(m, 0, derecha, h));
    region += rect(0, m, w, abajo);
    region += circulo(0, 0);
    region += circulo(0, h - kDiametro);
    region += circulo(w - kDiametro, 0);
    region += circulo(w - kDiametro, h - kDiametro);
    return region & QRegion(0, 0, w, h);
}

void RedondeaForm(QWidget &objeto, bool enTwips)
{
    auto *seguidor = dynamic_cast<SigueTamano *>(
        objeto.findChild<QObject *>(QStringLiteral("RedondeaForm"), Qt::FindDirectChildrenOnly));
    if (!seguidor)
        seguidor = new SigueTamano(objeto, enTwips);
    seguidor->aplica(objeto);
}

} // namespace tpv
