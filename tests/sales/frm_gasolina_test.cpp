// The fuel sale dialog on its own: litres and amount follow each other,
// the discount applied or not, the litres handed back cut to two
// decimals, the plate, and the price and discount only for a privileged
// user's code. Run on both engines and under the comma-decimal locale.
#include "sales/frm_gasolina.h"

#include "access/frm_apertura_sesion.h"
#include "core/carga_grupos_usuarios.h"
#include "core/mensajes.h"
#include "customers/frm_nuevo_cliente.h"
#include "platform/vb_format.h"
#include "support/till_test.h"
#include "teclado_cantidad.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class FrmGasolinaScreen : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        CargaGruposUsuarios(t.app(), db().query(QString::fromLatin1(kSqlUsuariosGrupos)));
        articulo = db().query(QStringLiteral("SELECT MIN(Codigo) AS c FROM MaestroArticulos")).text(QStringLiteral("c"));
    }

    // Shows the dialog for the article at the price; `dentro` drives it.
    // Returns what it answered.
    ResultadoGasolina abre(const QString &precio, std::function<void(FrmGasolina &)> dentro)
    {
        t.dialogs().expect(QStringLiteral("FrmGasolina"), [dentro](QDialog &dlg) { dentro(static_cast<FrmGasolina &>(dlg)); });
        // The screens the dialog opens come after it.
        for (const auto &p : pendientes)
            p();
        pendientes.clear();
        const ResultadoGasolina r = FrmGasolina::pide(t.app(), nullptr, QStringLiteral("Gasoil"), articulo, precio);
        t.dialogs().verifyAllShown();
        return r;
    }

    // The next numeric keypad: checks its prompt, types the value (null
    // cancels).
    void teclado(const QString &titulo, const QString &valor)
    {
        pendientes.push_back([=, this] { tecladoAhora(titulo, valor); });
    }
    void tecladoAhora(const QString &titulo, const QString &valor)
    {
        test::RespondeTeclado(t, valor, [titulo](const QString &visto) { EXPECT_EQ(visto, titulo); });
    }

    void clave(const QString &codigo)
    {
        pendientes.push_back([=, this] {
            t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [codigo](QDialog &d) {
                auto &s = static_cast<FrmAperturaSesion &>(d);
                s.txtCantidad->setText(codigo);
                s.AceptarAperturaSesion();
            });
        });
    }

    // The next notice, accepted.
    void aviso()
    {
        pendientes.push_back([this] { t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &m) { m.accept(); }); });
    }

    QString articulo;
    std::vector<std::function<void()>> pendientes;
};

TEST_P(FrmGasolinaScreen, LitresGiveTheAmountAndComeBackCutToTwoDecimals)
{
    struct Caso {
        const char *litros;
        double devueltos;
        const char *importe;
    };
    for (const Caso &c : {Caso{"12,345", 12.34, "18,52"}, Caso{"12", 12, "18,00"}, Caso{"10", 10, "15,00"}}) {
        teclado(QStringLiteral("Litros"), QString::fromLatin1(c.litros));
        const auto r = abre(QStringLiteral("1,5"), [&](FrmGasolina &g) {
            EXPECT_EQ(g.Label1->text(), QStringLiteral("Gasoil"));
            EXPECT_FALSE(g.Check1->isChecked());
            EXPECT_EQ(g.Text4->text(), QStringLiteral("0,00"));
            g.txtCantidad_Click();
            EXPECT_EQ(g.Text2->text(), QString::fromLatin1(c.importe));
            EXPECT_TRUE(g.Aceptarr[0]->isVisibleTo(&g));
            EXPECT_EQ(g.Aceptarr[0]->picture().toImage(), ui::FrmDibujosMesas::ImageList48(45).toImage());
            EXPECT_EQ(g.Aceptarr[3]->picture().toImage(), ui::FrmDibujosMesas::ImageList48(46).toImage());
            g.Aceptarr[0]->click();
        });
        ASSERT_TRUE(r.Venta) << c.litros;
        EXPECT_FALSE(r.NuevoPrecio);
        EXPECT_EQ(r.Venta->Litros, fmt::formatNumber(c.devueltos, QString())) << c.litros;
        EXPECT_EQ(FormateaCentimos(r.Venta->Importe), QString::fromLatin1(c.importe));
        EXPECT_TRUE(r.Venta->Descuento.isEmpty());
        EXPECT_TRUE(r.Venta->Matricula.isEmpty());
    }

    // An amount paid without discount: the litres come back as the box
    // shows them, rounded there to two decimals, and the fuel line is the
    // amount paid.
    struct CasoPagado {
        const char *pagado;
        const char *precio;
        const char *caja;
    };
    for (const CasoPagado &c : {CasoPagado{"10", "1,5", "6,67"}, CasoPagado{"20", "1,5", "13,33"},
                                CasoPagado{"1500", "1,2", "1.250,00"}}) {
        teclado(QStringLiteral("Pagado"), QString::fromLatin1(c.pagado));
        const auto r = abre(QString::fromLatin1(c.precio), [&](FrmGasolina &g) {
            g.Text2_Click();
            EXPECT_EQ(g.txtCantidad->text(), QString::fromLatin1(c.caja)) << c.pagado;
            g.Aceptarr[0]->click();
        });
        ASSERT_TRUE(r.Venta) << c.pagado;
        EXPECT_EQ(r.Venta->Litros, fmt::formatNumber(*fmt::parseNumber(QString::fromLatin1(c.caja)), QString()))
            << c.pagado;
        EXPECT_EQ(r.Venta->Importe, ACentimos(*fmt::parseNumber(QString::fromLatin1(c.pagado)))) << c.pagado;
    }

    // Without litres the dialog says so and stays; cancelled it answers
    // nothing.
    aviso();
    const auto r = abre(QStringLiteral("1,5"), [](FrmGasolina &g) {
        g.accept();
        EXPECT_TRUE(g.isVisible());
        g.Aceptarr[3]->click();
    });
    EXPECT_FALSE(r.Venta);
    EXPECT_FALSE(r.NuevoPrecio);
}

TEST_P(FrmGasolinaScreen, TheDiscountComesOffTheAmountPaidAndComesBackApart)
{
    kDescuentoGasolina.guarda(t.app(), QStringLiteral("-0,2"));
    kDescuentoGasolinaActivo.guarda(t.app(), QStringLiteral("SI"));
    teclado(QStringLiteral("Pagado"), QStringLiteral("21"));
    auto r = abre(QStringLiteral("1,6"), [](FrmGasolina &g) {
        EXPECT_TRUE(g.Check1->isChecked());
        g.Text2_Click();
        EXPECT_EQ(g.txtCantidad->text(), QStringLiteral("15,0000"));
        g.Text3->setText(QStringLiteral("1234ABC"));
        g.accept();
    });
    ASSERT_TRUE(r.Venta);
    EXPECT_EQ(r.Venta->Litros, QStringLiteral("15"));
    EXPECT_EQ(r.Venta->Importe, 2400);
    EXPECT_EQ(r.Venta->ImporteDescuento, -300);
    EXPECT_EQ(r.Venta->Descuento, QStringLiteral("-0,2"));
    EXPECT_EQ(r.Venta->Matricula, QStringLiteral("1234ABC"));

    // Paid by amount where litres x price has a third decimal: each line
    // comes back in cents and the two make the amount paid.
    teclado(QStringLiteral("Pagado"), QStringLiteral("50"));
    r = abre(QStringLiteral("1,459"), [](FrmGasolina &g) {
        g.Text2_Click();
        EXPECT_EQ(g.txtCantidad->text(), QStringLiteral("39,7141"));
        g.accept();
    });
    ASSERT_TRUE(r.Venta);
    EXPECT_EQ(r.Venta->Litros, QStringLiteral("39,71"));
    EXPECT_EQ(r.Venta->Importe, 5794);
    EXPECT_EQ(r.Venta->ImporteDescuento, -794);

    // Entering the litres with the discount applied, "Pagado" is what the
    // customer pays: the discount off.
    teclado(QStringLiteral("Litros"), QStringLiteral("10"));
    r = abre(QStringLiteral("1,6"), [](FrmGasolina &g) {
        g.txtCantidad_Click();
        EXPECT_EQ(g.Text2->text(), QStringLiteral("14,00"));
        g.accept();
    });
    ASSERT_TRUE(r.Venta);
    EXPECT_EQ(r.Venta->Importe, 1600);
    EXPECT_EQ(r.Venta->ImporteDescuento, -200);

    // A "0,00" discount loaded is handed back as it is.
    kDescuentoGasolina.guarda(t.app(), QStringLiteral("0,00"));
    teclado(QStringLiteral("Litros"), QStringLiteral("10"));
    r = abre(QStringLiteral("1,6"), [](FrmGasolina &g) {
        g.txtCantidad_Click();
        EXPECT_EQ(g.Text2->text(), QStringLiteral("16,00"));
        g.accept();
    });
    ASSERT_TRUE(r.Venta);
    EXPECT_EQ(r.Venta->Descuento, QStringLiteral("0,00"));
    EXPECT_EQ(r.Venta->Importe, 1600);
    EXPECT_EQ(r.Venta->ImporteDescuento, 0);

    // A price the discount cancels out gives no litres.
    kDescuentoGasolina.guarda(t.app(), QStringLiteral("-1,6"));
    teclado(QStringLiteral("Pagado"), QStringLiteral("21"));
    aviso();
    abre(QStringLiteral("1,6"), [](FrmGasolina &g) {
        g.Text2_Click();
        EXPECT_TRUE(g.txtCantidad->text().isEmpty());
        g.reject();
    });
}

TEST_P(FrmGasolinaScreen, OnlyAPrivilegedCodeSwitchesTheDiscount)
{
    // An operator's code: the box goes back, nothing is written.
    clave(QStringLiteral("2"));
    abre(QStringLiteral("1,5"), [](FrmGasolina &g) {
        g.Check1->click();
        EXPECT_FALSE(g.Check1->isChecked());
        g.reject();
    });
    EXPECT_EQ(kDescuentoGasolinaActivo.lee(t.app()), QStringLiteral("NO"));

    // The administrator's: a positive discount is stored negative.
    clave(QStringLiteral("1"));
    teclado(QStringLiteral("Nuevo Descuento"), QStringLiteral("0,3"));
    abre(QStringLiteral("1,5"), [](FrmGasolina &g) {
        g.Check1->click();
        EXPECT_TRUE(g.Check1->isChecked());
        EXPECT_EQ(g.Text4->text(), fmt::formatNumber(-0.3, QString()));
        g.reject();
    });
    EXPECT_EQ(kDescuentoGasolina.lee(t.app()), fmt::formatNumber(-0.3, QString()));
    EXPECT_EQ(kDescuentoGasolinaActivo.lee(t.app()), QStringLiteral("SI"));

    // Switched off again.
    clave(QStringLiteral("1"));
    abre(QStringLiteral("1,5"), [](FrmGasolina &g) {
        EXPECT_TRUE(g.Check1->isChecked());
        g.Check1->click();
        g.reject();
    });
    EXPECT_EQ(kDescuentoGasolinaActivo.lee(t.app()), QStringLiteral("NO"));
}

TEST_P(FrmGasolinaScreen, APrivilegedCodeChangesThePriceAndClosesWithoutASale)
{
    // Refused code: stays open, price as it was.
    clave(QStringLiteral("2"));
    auto r = abre(QStringLiteral("1,5"), [](FrmGasolina &g) {
        g.Text1_Click();
        EXPECT_TRUE(g.isVisible());
        EXPECT_EQ(g.Text1->text(), QStringLiteral("1,5"));
        g.reject();
    });
    EXPECT_FALSE(r.NuevoPrecio);
    EXPECT_FALSE(r.Venta);

    clave(QStringLiteral("1"));
    teclado(QStringLiteral("nuevo precio"), QStringLiteral("1,7"));
    r = abre(QStringLiteral("1,5"), [](FrmGasolina &g) { g.Text1_Click(); });
    EXPECT_EQ(r.NuevoPrecio, QStringLiteral("1,7"));
    EXPECT_FALSE(r.Venta);
    EXPECT_DOUBLE_EQ(db().query(QStringLiteral("SELECT PVP1 FROM MaestroArticulos WHERE Codigo = ?"), {articulo})
                         .number(QStringLiteral("PVP1")),
                     1.7);
}

TEST_P(FrmGasolinaScreen, APlateKeepsItsFirstTenCharacters)
{
    pendientes.push_back([this] {
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [this](QDialog &dlg) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Introduzca matricula"));
            static_cast<FrmNuevoCliente &>(dlg).txtTexto->setText(QStringLiteral(" 1234ABCDEFGH"));
            dlg.accept();
        });
    });
    abre(QStringLiteral("1,5"), [](FrmGasolina &g) {
        g.Text3_Click();
        EXPECT_EQ(g.Text3->text(), QStringLiteral("1234ABCDEF"));
        g.Command1->click();
        EXPECT_TRUE(g.Text3->text().isEmpty());
        g.reject();
    });
}

TPV_ENGINE_TEST_SUITE(FrmGasolinaScreen);

} // namespace
} // namespace tpv
