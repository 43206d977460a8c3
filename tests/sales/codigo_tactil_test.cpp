/*
 * Exercises VerificaCodigoTactil, which turns an article into ticket lines, through a plain sale,
 * quantity and price prompts, a typed description and the fuel dialog. A case builds an article,
 * queues the answers for the dialogs it expects, makes the call, then checks the ticket in memory
 * and, in several cases, the rows read back for the table. Answers must be queued before the call
 * because the dialogs are answered while it runs. Dialogs and sale share state held by the
 * application object, so values left by one call can reach the next. A separate test covers
 * sacahora.
 */
#include "sales/codigo_tactil.h"

#include "ui/frm_cambia_cantidad.h"
#include "access/frm_apertura_sesion.h"
#include "core/carga_grupos_usuarios.h"
#include "platform/recordset.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "customers/frm_nuevo_cliente.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "sales/frm_gasolina.h"
#include "state/horarios_tarifa.h"
#include "state/ajustes_caja.h"
#include "support/test_app.h"
#include "teclado_cantidad.h"
#include "support/test_database.h"
#include "ui/touch_edit.h"

#include <QCheckBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using tpv::DatosArticulo;
using tpv::EstadoDialogos;

// Table 3 open at till 1; group 1 prices at tariff 1 all day.
class VerificaCodigoTactilTest : public tpv::test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        t->state<tpv::AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<tpv::EstadoVenta>().PonMesaActual(QStringLiteral("3"));
        t->state<tpv::EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
        auto &h = t->state<tpv::EstadoHorariosTarifa>();
        h.reinicia();
        // The same slot goes into days 1 to 7, so the expected prices don't depend on the weekday
        // the tests run.
        for (int dia = 1; dia <= 7; ++dia)
            h.tramo(1, dia, 1) = {QTime(0, 0), QTime(0, 0), 1};
    }

    // Only Pvp[0], the tariff 1 price that SetUp puts in force, is filled, so a pvp1 of 0 means an
    // article with no price. The type decides the path: "H" goes to the fuel dialog, the default
    // "N" does not.
    static DatosArticulo articulo(const QString &codigo, const QString &descripcion, double pvp1,
                                  const QString &tipo = QStringLiteral("N"))
    {
        DatosArticulo a;
        a.Codigo = codigo;
        a.Descripcion = descripcion;
        a.DescripcionTactil = descripcion.toUpper();
        a.CodigoFamilia = QStringLiteral("01");
        a.LugarPreparacion = QStringLiteral("0");
        a.Pvp[0] = pvp1;
        a.TipoArticulo = tipo;
        a.IvaArticulo = 10;
        a.Puntos = 3;
        return a;
    }

    // Queues one keypad answer for the next call. An empty string plays a cancelled keypad.
    void teclado(const QString &valor) { tpv::test::RespondeTeclado(t, valor); }

    // Entry 0 of LineasTicket is not a sold line, so it is skipped and index 0 here is the first
    // line added. With nothing sold the result is empty.
    QList<tpv::LineaTicket> lineas() { return t->state<tpv::EstadoVenta>().LineasTicket.mid(1); }
    int filas() { return tpv::DameLineasMesa(t.app(), QStringLiteral("3")).recordCount(); }
};

TEST_P(VerificaCodigoTactilTest, OrdinaryArticleIsAddedAtItsTariffPrice)
{
    DatosArticulo a = articulo(QStringLiteral("0101"), QStringLiteral("Caña"), 1.8);
    tpv::VerificaCodigoTactil(t.app(), a);

    ASSERT_EQ(lineas().size(), 1);
    const tpv::LineaTicket l = lineas().at(0);
    EXPECT_EQ(l.Codigo, QStringLiteral("0101"));
    EXPECT_EQ(l.Descripcion, QStringLiteral("Caña"));
    EXPECT_DOUBLE_EQ(l.Cantidad, 1);
    EXPECT_DOUBLE_EQ(l.Precio, 1.8);
    EXPECT_EQ(l.Puntos, 3);
    EXPECT_EQ(l.DescripcionTactil, QStringLiteral("CAÑA"));
    EXPECT_EQ(filas(), 1);
}

TEST_P(VerificaCodigoTactilTest, QuantityAndPricePrompts)
{
    // Stops for the quantity: "1" typed opens the keypad, "3" does not.
    DatosArticulo a = articulo(QStringLiteral("0101"), QStringLiteral("Caña"), 1.8);
    a.PararCantidad = true;
    teclado(QStringLiteral("4"));
    tpv::VerificaCodigoTactil(t.app(), a);
    // No keypad answer is queued here: a quantity already typed is used as it stands.
    t->state<tpv::EstadoPantallaVentas>().txtCantidad = QStringLiteral("3");
    tpv::VerificaCodigoTactil(t.app(), a);
    // A cancelled quantity adds nothing.
    teclado(QString());
    // This call reaches the keypad only if the 3 typed for the sale before has not carried over.
    // Otherwise a fourth line would appear.
    tpv::VerificaCodigoTactil(t.app(), a);
    // No price in the tariff: the price is asked; a cancel adds nothing.
    DatosArticulo sinPrecio = articulo(QStringLiteral("0199"), QStringLiteral("Varios bar"), 0);
    // The keypad text uses a decimal comma, so "2,5" must arrive as a unit price of 2.5.
    teclado(QStringLiteral("2,5"));
    tpv::VerificaCodigoTactil(t.app(), sinPrecio);
    teclado(QString());
    tpv::VerificaCodigoTactil(t.app(), sinPrecio);

    ASSERT_EQ(lineas().size(), 3);
    EXPECT_DOUBLE_EQ(lineas().at(0).Cantidad, 4);
    EXPECT_DOUBLE_EQ(lineas().at(1).Cantidad, 3);
    EXPECT_DOUBLE_EQ(lineas().at(2).Punitario, 2.5);
    EXPECT_EQ(filas(), 3);
}

TEST_P(VerificaCodigoTactilTest, VariosAsksForTheDescription)
{
    const QString largo = QString(60, u'x');
    // Three answers, three outcomes: a short text is kept, 60 characters are cut to 50, and an
    // empty text falls back to the article's own description.
    for (const QString &tecleado : {QStringLiteral("Bocadillo especial"), largo, QString()}) {
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [this, tecleado](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Modifique el concepto varios"));
            EXPECT_EQ(static_cast<tpv::FrmNuevoCliente &>(d).Modo(), tpv::ModoCliente::Teclado);
            static_cast<tpv::FrmNuevoCliente &>(d).txtTexto->setText(tecleado);
            d.accept();
        });
        DatosArticulo a = articulo(QStringLiteral("9999"), QStringLiteral("varios"), 2);
        tpv::VerificaCodigoTactil(t.app(), a);
    }
    ASSERT_EQ(lineas().size(), 3);
    EXPECT_EQ(lineas().at(0).Descripcion, QStringLiteral("Bocadillo especial"));
    EXPECT_EQ(lineas().at(1).Descripcion, QString(50, u'x'));
    EXPECT_EQ(lineas().at(2).Descripcion, QStringLiteral("varios"));
}

TEST_P(VerificaCodigoTactilTest, FuelWithDiscountAddsTheFuelAndTheDiscountLines)
{
    // The discount is stored as a negative amount per litre, so it lowers the total without a
    // change of sign later.
    tpv::kDescuentoGasolina.guarda(t.app(), QStringLiteral("-0,2"));
    tpv::kDescuentoGasolinaActivo.guarda(t.app(), QStringLiteral("SI"));
    t.dialogs().expect(QStringLiteral("FrmGasolina"), [](QDialog &d) {
        auto &g = static_cast<tpv::FrmGasolina &>(d);
        EXPECT_TRUE(g.Check1->isChecked());
        g.txtCantidad->setText(QStringLiteral("20,137"));
        g.Text3->setText(QStringLiteral("1234ABC"));
        g.accept();
    });
    DatosArticulo a = articulo(QStringLiteral("GASOIL"), QStringLiteral("Gasoil"), 1.5, QStringLiteral("H"));
    tpv::VerificaCodigoTactil(t.app(), a);

    ASSERT_EQ(lineas().size(), 2);
    const tpv::LineaTicket fuel = lineas().at(0);
    EXPECT_EQ(fuel.Descripcion, QStringLiteral("Gasoil  1234ABC"));
    EXPECT_EQ(fuel.TipoArticulo, QStringLiteral("H"));
    // The litres are cut, not rounded, to two decimals: 20.137 becomes 20.13. The amount below
    // still comes from the uncut figure: 20.137 x 1.5 = 30.2055, so 30.21, where 20.13 would give
    // 30.195.
    EXPECT_DOUBLE_EQ(fuel.Cantidad, 20.13);
    EXPECT_NEAR(fuel.Precio, 30.21, 1e-9);  // the whole litres x price, to the cent
    const tpv::LineaTicket dto = lineas().at(1);
    EXPECT_EQ(dto.Codigo, QStringLiteral("0098"));
    EXPECT_EQ(dto.Descripcion, QStringLiteral("Dto RDL 6/2022 29-03"));
    EXPECT_EQ(dto.TipoArticulo, QStringLiteral("O"));
    EXPECT_DOUBLE_EQ(dto.Cantidad, 20.13);
    EXPECT_DOUBLE_EQ(dto.Punitario, -0.2);
    // 20.13 x -0.2 = -4.026, rounded to -4.03.
    EXPECT_NEAR(dto.Precio, -4.03, 1e-9);
    // The discount line carries no tax, although the fuel article has 10.
    EXPECT_DOUBLE_EQ(dto.IvaArticulo, 0);
    EXPECT_EQ(filas(), 2);
    EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.isEmpty());
}

TEST_P(VerificaCodigoTactilTest, FuelPriceChangeOrCancelAddsNoLine)
{
    // An administrator's code and the new price close the dialog with it.
    tpv::CargaGruposUsuarios(t.app(), tpv::db::Recordset({QStringLiteral("Usuario"), QStringLiteral("Grupo")},
                                                         {{QStringLiteral("1"), QStringLiteral("ADMINISTRADORES")}}));
    // The session dialog and the keypad open from inside the fuel dialog, so their answers are
    // queued in its handler, before Text1_Click starts the chain.
    t.dialogs().expect(QStringLiteral("FrmGasolina"), [this](QDialog &d) {
        t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [](QDialog &c) {
            auto &s = static_cast<tpv::FrmAperturaSesion &>(c);
            s.txtCantidad->setText(QStringLiteral("1"));
            s.AceptarAperturaSesion();
        });
        teclado(QStringLiteral("1,6"));
        static_cast<tpv::FrmGasolina &>(d).Text1_Click();
    });
    DatosArticulo a = articulo(QStringLiteral("GASOIL"), QStringLiteral("Gasoil"), 1.5, QStringLiteral("H"));
    tpv::VerificaCodigoTactil(t.app(), a);
    t.dialogs().verifyAllShown();
    // The new price is written into the caller's article, and the cancel cases below start from
    // this 1.6.
    EXPECT_DOUBLE_EQ(a.Pvp[0], 1.6);
    EXPECT_TRUE(lineas().isEmpty());

    // Cancelled, or closed without a key while the shared values still hold
    // an earlier dialog's answer: no line and the price stays.
    const std::vector<std::function<void(QDialog &)>> cierres = {
        [](QDialog &d) { d.reject(); },
        [this](QDialog &d) {
            auto &e = t->state<EstadoDialogos>();
            // If the leftover text were read as an answer, the price would become 7.5.
            e.TextoMensaje = QStringLiteral("7,5");
            d.done(QDialog::Rejected);
        },
    };
    for (const auto &cierre : cierres) {
        t.dialogs().expect(QStringLiteral("FrmGasolina"), cierre);
        tpv::VerificaCodigoTactil(t.app(), a);
        EXPECT_DOUBLE_EQ(a.Pvp[0], 1.6);
        EXPECT_TRUE(lineas().isEmpty());
        EXPECT_EQ(filas(), 0);
    }
}

TEST_P(VerificaCodigoTactilTest, LowerCaseFuelLetterIsAnOrdinaryArticle)
{
    // The type letter is compared with its case: "h" opens no fuel dialog and sells one unit at
    // the tariff price.
    DatosArticulo a = articulo(QStringLiteral("GASOIL"), QStringLiteral("Gasoil"), 1.5, QStringLiteral("h"));
    tpv::VerificaCodigoTactil(t.app(), a);
    ASSERT_EQ(lineas().size(), 1);
    EXPECT_DOUBLE_EQ(lineas().at(0).Precio, 1.5);
}

// TEST_P cases run only once their suite is instantiated, so the fixture's tests depend on this
// line.
TPV_ENGINE_TEST_SUITE(VerificaCodigoTactilTest);

TEST(SacaHora, TextAfterTheLastDash)
{
    tpv::test::TestApp t;
    // With two dashes the last one counts, and the spaces around the result are trimmed.
    EXPECT_EQ(tpv::sacahora(t.app(), QStringLiteral("Billar - 10:30 - 11:00 ")), QStringLiteral("11:00"));
    // Without a dash the whole text comes back, trimmed.
    EXPECT_EQ(tpv::sacahora(t.app(), QStringLiteral("  sin guion ")), QStringLiteral("sin guion"));
}

} // namespace
