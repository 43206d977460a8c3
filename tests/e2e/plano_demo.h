#pragma once

#include "orders/frm_plano_grafico.h"
#include "ui/touch_button.h"

#include <QListWidget>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

namespace tpv::test {

// Touches table `mesa` on the demo's graphic plan as a waiter would: the
// place that holds it when the plan shows another, then the table itself.
inline void TocaMesaEnPlano(frmPlanoGrafico &plano, const QString &mesa)
{
    QListWidget &lugares = *plano.LugarServicio;
    for (int i = 0; i < lugares.count() && !plano.pieza(mesa); ++i) {
        QListWidgetItem *lugar = lugares.item(i);
        // The entry of every table shows them as a list, not drawn.
        if (lugar->text().startsWith(QStringLiteral("Todas")))
            continue;
        lugares.scrollToItem(lugar);
        QTest::mouseClick(lugares.viewport(), Qt::LeftButton, {}, lugares.visualItemRect(lugar).center());
    }
    ui::TouchButton *pieza = plano.pieza(mesa);
    ASSERT_NE(pieza, nullptr) << "table " << mesa.toStdString() << " is on no place of the plan";
    ASSERT_TRUE(pieza->isVisible()) << "table " << mesa.toStdString();
    QTest::mouseClick(pieza, Qt::LeftButton);
}

} // namespace tpv::test
