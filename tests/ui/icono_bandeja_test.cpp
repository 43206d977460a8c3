#include "ui/icono_bandeja.h"

#include <QChar>
#include <QString>
#include <gtest/gtest.h>

namespace {

// The tip keeps its field and its end mark whatever the address: a long one
// is cut so the mark stays inside, and the desktop shows what stands before
// the mark, never the padding.
TEST(IconoBandeja, TheTipKeepsItsFieldAndEndMarkWhateverTheAddress)
{
    const QString texto = QStringLiteral(" Ventas PALVO (Click para Visualizar)") + QChar(13);
    const struct {
        QString web;
        QString visible;
    } casos[] = {
        {QString(), texto + QStringLiteral("  ")},
        {QStringLiteral("www.ejemplo.es"), texto + QStringLiteral(" www.ejemplo.es ")},
        {QString(40, u'w'), (texto + u' ' + QString(40, u'w')).left(63)},
    };
    for (const auto &c : casos) {
        const QString tip = tpv::ui::TipIconoBandeja(c.web);
        EXPECT_EQ(tip.size(), tpv::ui::kLargoTipBandeja) << c.web.toStdString();
        EXPECT_EQ(tip.count(QChar(0)), 1) << c.web.toStdString();
        EXPECT_EQ(tpv::ui::TextoTipBandeja(tip), c.visible) << c.web.toStdString();
    }
}

} // namespace
