#include "catalogue/frm_nuevo_articulo.h"
#include "customers/frm_nuevo_cliente.h"
#include "sales/frm_ventas_tactil_super.h"
#include "support/test_app.h"
#include "ui/touch_edit.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Typing more than the box takes leaves the box at its column's length.
void tecleaDeMas(QLineEdit *caja, int largo)
{
    SCOPED_TRACE(caja->objectName().toStdString());
    EXPECT_EQ(caja->maxLength(), largo);
    caja->clear();
    QTest::keyClicks(caja, QString(largo + 5, u'7'));
    EXPECT_EQ(caja->text().size(), largo);
}

TEST(LargoEntradasScreen, BoxesBoundToColumnsTakeAtMostTheColumnsLength)
{
    tpv::test::TestApp t;
    tpv::FrmVentasTactilSuper ventas(t.app());
    tecleaDeMas(ventas.TxtCodigo, 30);  // an article code (20) or a barcode (30)

    tpv::FrmNuevoArticulo articulo(t.app());
    tecleaDeMas(articulo.lblcodigo, 20);
    tecleaDeMas(articulo.txtNombre[1], 100);
    tecleaDeMas(articulo.txtNombre[15], 30);

    tpv::FrmNuevoCliente texto(t.app());
    texto.LargoMaximo = 50;
    texto.show();
    tecleaDeMas(texto.txtTexto, 50);
    texto.hide();
}

TEST(LargoEntradas, ColumnsWithoutALengthLeaveTheBoxAlone)
{
    QLineEdit caja;
    tpv::ui::limitToColumns(&caja, QStringLiteral("MaestroArticulos"), {QStringLiteral("PVP1"), QStringLiteral("NoExiste")});
    EXPECT_EQ(caja.maxLength(), QLineEdit().maxLength());
}

} // namespace
