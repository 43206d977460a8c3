#include "catalogue/frm_nuevo_articulo.h"
#include "core/mensajes.h"
#include "customers/frm_nuevo_cliente.h"
#include "sales/frm_ventas_tactil_super.h"
#include "support/test_app.h"
#include "ui/touch_edit.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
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

// The article and customer forms keep the size they were shown with while
// the user types, however long the text, and fit the display.
TEST(LargoEntradasScreen, FormsKeepTheirSizeWhileTyping)
{
    tpv::test::TestApp t;
    tpv::FrmNuevoCliente cliente(t.app(), nullptr, tpv::ModoCliente::Nuevo);  // the customer's record
    tpv::FrmNuevoArticulo articulo(t.app());
    const QSize pantalla = QGuiApplication::primaryScreen()->availableGeometry().size();
    const std::pair<QDialog *, QLineEdit *> casos[] = {{&cliente, cliente.txtNombre[1]},
                                                       {&articulo, articulo.txtNombre[1]}};
    for (const auto &[forma, caja] : casos) {
        SCOPED_TRACE(forma->objectName().toStdString());
        if (forma == &articulo)  // this till has no VAT rates: it says so
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
        forma->show();
        QCoreApplication::processEvents();
        const QSize antes = forma->size();
        EXPECT_LE(antes.width(), pantalla.width());
        EXPECT_LE(antes.height(), pantalla.height());
        caja->setFocus();
        QTest::keyClicks(caja, QString(60, u'W'));
        QCoreApplication::processEvents();
        EXPECT_EQ(forma->size(), antes);
        forma->hide();
    }
}

TEST(LargoEntradas, ColumnsWithoutALengthLeaveTheBoxAlone)
{
    QLineEdit caja;
    tpv::ui::limitToColumns(&caja, QStringLiteral("MaestroArticulos"), {QStringLiteral("PVP1"), QStringLiteral("NoExiste")});
    EXPECT_EQ(caja.maxLength(), QLineEdit().maxLength());
}

} // namespace
