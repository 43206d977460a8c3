/*
 * Exercises the functions behind the sales screen's code box and reads back the state they leave.
 * The plain cases build a TestApp, fill EstadoPantallaVentas, swap hooks of AccionesPantallaVentas
 * for lambdas that count or record, and then call the functions directly. The PLU cases share a
 * fixture with an open table, shop mode, a rate slot and one article, because a known PLU has to
 * end as a ticket line. Dialog answers are registered before the click that opens the dialog.
 */
#include "ui/frm_cambia_cantidad.h"
#include "core/mensajes.h"
#include "state/acciones_pantalla_ventas.h"
#include "sales/caja_codigo.h"
#include "state/estado_frm_modificar_linea.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/horarios_tarifa.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_edit.h"

#include <gtest/gtest.h>

namespace {

using tpv::EstadoDialogos;
using tpv::EstadoPantallaVentas;

TEST(CajaCodigo, AbandoningAnEntryEmptiesItsFieldsButKeepsTheQualifiers)
{
    tpv::test::TestApp t;
    auto &p = t->state<EstadoPantallaVentas>();
    p.TxtCodigo = QStringLiteral("CAFE");
    p.TxtDescripcion = QStringLiteral("Cafe");
    p.txtCantidad = QStringLiteral("1");
    p.txtPrecio = QStringLiteral("1,20");
    p.CalificadoresLinea[1] = 7;
    int focos = 0;
    // Stands in for the real focus change and counts the requests; exactly one is expected per
    // abandoned entry.
    tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).PonerFocoCodigo = [&](tpv::App &) { ++focos; };

    tpv::borrarlinea(t.app());

    EXPECT_EQ(p.TxtCodigo, QStringLiteral("CAFE"));
    EXPECT_TRUE(p.TxtDescripcion.isEmpty());
    EXPECT_TRUE(p.txtCantidad.isEmpty());  // empty, not "1"
    EXPECT_TRUE(p.txtPrecio.isEmpty());
    EXPECT_EQ(p.CalificadoresLinea[1], 7);
    EXPECT_EQ(focos, 1);
}

TEST(CajaCodigo, AFailingFocusIsLoggedAndTheFieldsAreStillEmptied)
{
    tpv::test::TestApp t;
    auto &p = t->state<EstadoPantallaVentas>();
    p.txtPrecio = QStringLiteral("3");
    // The call below has no guard, so an exception that escaped borrarlinea would fail the test;
    // the error has to end up in the log instead.
    tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).PonerFocoCodigo = [](tpv::App &) {
        throw std::runtime_error("sin foco");
    };
    tpv::borrarlinea(t.app());
    EXPECT_TRUE(p.txtPrecio.isEmpty());
    const QByteArray log = t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray());
    // Function name and exception text are joined without a separator: "borrarlinea" + "sin foco".
    EXPECT_TRUE(log.contains("borrarlineasin foco")) << log.constData();
}

TEST(CajaCodigo, QualifiersChosenFillFivePositionsAtMost)
{
    struct Caso {
        QList<short> pendientes;
        std::vector<short> linea;
    };
    // Index 0 of the pending list is skipped. {0, 9} puts 9 in position 1 and leaves four zeros;
    // in the second case 1 to 5 fill the line and 6 and 7 are dropped.
    const Caso casos[] = {{{0, 4, 5, 6, 0, 0}, {4, 5, 6, 0, 0}},
                          {{0, 1, 2, 3, 4, 5, 6, 7}, {1, 2, 3, 4, 5}},
                          {{0, 9}, {9, 0, 0, 0, 0}}};
    for (const Caso &c : casos) {
        tpv::test::TestApp t;
        auto &p = t->state<EstadoPantallaVentas>();
        p.CalificadoresPendientes = c.pendientes;
        tpv::BorraCalificadores(t.app());
        tpv::anadecalificadores(t.app());
        // Half-open range: +1 to +6 reads indices 1 to 5, the positions that hold qualifiers.
        EXPECT_EQ(std::vector<short>(p.CalificadoresLinea + 1, p.CalificadoresLinea + 6), c.linea);
    }
}

TEST(CajaCodigo, ClearingQualifiersAlsoClearsTheEditedProduct)
{
    tpv::test::TestApp t;
    auto &p = t->state<EstadoPantallaVentas>();
    for (int i = 1; i <= 5; ++i)
        p.CalificadoresLinea[i] = short(i);
    // The edited product lives in another state object, so this checks that BorraCalificadores
    // reaches beyond the sales screen.
    t->state<tpv::EstadoFrmModificarLinea>().Producto = QStringLiteral("Filete");
    tpv::BorraCalificadores(t.app());
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(p.CalificadoresLinea[i], 0);
    EXPECT_TRUE(t->state<tpv::EstadoFrmModificarLinea>().Producto.isEmpty());
}

TEST(CajaCodigo, EnteringTheCodeBoxSelectsItsWholeText)
{
    tpv::test::TestApp t;
    auto &p = t->state<EstadoPantallaVentas>();
    p.TxtCodigo = QStringLiteral("12345");
    // A start other than 0 shows that the call moves it; the length of 5 is that of "12345".
    p.TxtCodigoSelStart = 3;
    tpv::TxtCodigo_GotFocus(t.app());
    EXPECT_EQ(p.TxtCodigoSelStart, 0);
    EXPECT_EQ(p.TxtCodigoSelLength, 5);
}

TEST(CajaCodigo, CaptionsPressTheButtonsUnderThem)
{
    tpv::test::TestApp t;
    auto &acciones = tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app());
    std::vector<int> articulos, familias;
    int busquedas = 0;
    acciones.BtArticulo_Click = [&](tpv::App &, int i) { articulos.push_back(i); };
    acciones.BtFamilia_Click = [&](tpv::App &, int i) { familias.push_back(i); };
    acciones.fpBtn1_Click = [&](tpv::App &) { ++busquedas; };
    // Price and text captions both lead to the article button, while lbltexto leads to the family
    // button. The index is passed on unchanged, 0 included.
    tpv::LblPrecio_Click(t.app(), 3);
    tpv::LblTextoArti_Click(t.app(), 29);
    tpv::lbltexto_Click(t.app(), 0);
    tpv::CmdDescripcion_Click(t.app());
    EXPECT_EQ(articulos, (std::vector<int>{3, 29}));
    EXPECT_EQ(familias, (std::vector<int>{0}));
    EXPECT_EQ(busquedas, 1);
}

// --- PLU entry of shop mode ------------------------------------------------

TEST(CajaCodigoPlu, NothingOutsideShopModeOrWithAShortCode)
{
    tpv::test::TestApp t;  // an unexpected keypad fails the test
    auto &p = t->state<EstadoPantallaVentas>();
    p.TxtCodigo = QStringLiteral("12345");
    tpv::TxtCodigo_Click(t.app());
    // The two conditions are tried apart: first five characters without shop mode, then two
    // characters with it.
    t->state<tpv::ParametrosPantallaVentas>().EsTienda = true;
    p.TxtCodigo = QStringLiteral("12");
    tpv::TxtCodigo_Click(t.app());
    EXPECT_EQ(p.TxtCodigo, QStringLiteral("12"));
}

class PluTest : public tpv::test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Lines are stored with the open table.
        t->state<tpv::EstadoVenta>().PonMesaActual(QStringLiteral("1"));
        t->state<tpv::ParametrosPantallaVentas>().EsTienda = true;
        auto &h = t->state<tpv::EstadoHorariosTarifa>();
        h.reinicia();
        h.tramo(1, 2, 1) = {QTime(0, 0), QTime(0, 0), 1};  // Tuesday, all day
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, PVP1, TipoArticulo) "
                                    "VALUES ('1001', 'Tomates', 2.4, 'X')"));
        // Three characters are enough to open the keypad, and 999 differs from the PLUs typed in
        // the tests, so an unwanted change would show.
        t->state<EstadoPantallaVentas>().TxtCodigo = QStringLiteral("999");
    }

    // The keypad answers the PLU `valor`, or is cancelled when it is null.
    void plu(const QString &valor)
    {
        // Captures `valor` by value because the lambda runs after plu() has returned. Each call
        // answers one keypad, so it goes before each click.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [this, valor](QDialog &d) {
            EXPECT_EQ(static_cast<tpv::FrmCambiaCantidad &>(d).Titulo(), QStringLiteral(" PLU "));
            auto &k = static_cast<tpv::FrmCambiaCantidad &>(d);
            EXPECT_EQ(k.txtCantidad->text(), QStringLiteral("999"));
            if (valor.isNull()) {
                k.reject();
                return;
            }
            k.txtCantidad->setText(valor);
            k.accept();
        });
    }

    // The list holds one leading element that is not a ticket line: size 1 means 0 lines, and the
    // first real line is at index 1.
    int lineas() { return int(t->state<tpv::EstadoVenta>().LineasTicket.size()) - 1; }
};

TEST_P(PluTest, CancelOrZeroLeaveTheBoxAsItWas)
{
    plu(QString());
    tpv::TxtCodigo_Click(t.app());
    // Zero is accepted in the keypad, not cancelled, so this reaches the handler's own treatment
    // of the value.
    plu(QStringLiteral("0"));
    tpv::TxtCodigo_Click(t.app());
    EXPECT_EQ(t->state<EstadoPantallaVentas>().TxtCodigo, QStringLiteral("999"));
    EXPECT_EQ(lineas(), 0);
}

TEST_P(PluTest, KnownPluAddsItsArticle)
{
    plu(QStringLiteral("1001"));
    tpv::TxtCodigo_Click(t.app());
    // ASSERT stops here when no line was added; at(1) below would otherwise be out of range.
    ASSERT_EQ(lineas(), 1);
    EXPECT_EQ(t->state<tpv::EstadoVenta>().LineasTicket.at(1).Descripcion, QStringLiteral("Tomates"));
}

TEST_P(PluTest, UnknownPluIsToldAndAddsNothing)
{
    plu(QStringLiteral("2002"));
    QString texto;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        // The text is copied while the message is open, and compared once the click has returned.
        texto = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    tpv::TxtCodigo_Click(t.app());
    EXPECT_EQ(texto, QStringLiteral("El codigo seleccionado no existe"));
    EXPECT_EQ(lineas(), 0);
}

TPV_ENGINE_TEST_SUITE(PluTest);

} // namespace
