// The operator picture picker, on both engines: its pages, the pending
// consumption listings, reloading the operators, the camera event of a
// choice, the room / delivery staff switch of orders mode and what its
// timers do while it waits.
#include "access/login_camarero.h"

#include "core/ajustes_maquina.h"
#include "core/operadores.h"
#include "core/venta_abierta.h"
#include "support/eventos_camaras_prueba.h"
#include "permisos_fixture.h"
#include "printing/definicion_ticket.h"
#include "state/ajustes_dispositivos.h"
#include "state/estado_pantalla_ventas.h"
#include "state/totales_pantalla_ventas.h"
#include "support/pseudo_terminal.h"
#include "support/servicios_prueba.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/estado_pedido_cliente.h"
#include "state/identificacion_operador.h"
#include "state/lineas_publicidad.h"
#include "state/parametros_cocina.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/peticion_imprimir.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QDateTime>
#include <QLabel>
#include <QListWidget>
#include <QTime>

namespace tpv {
namespace {

using Dialogos = platform::ScriptedDialogs;

// Operators of the permissions fixture, all clocked in: 1 ANA, 2 LUIS,
// 3 EVA, 4 PEPE, all with card codes but ANA; none of them a delivery
// driver.
class FrmCamareroGraficoTest : public test::PermisosTest
{
protected:
    void SetUp() override
    {
        PermisosTest::SetUp();
        operadoresEnTurno();
        db().execute(QStringLiteral("UPDATE Operadores SET Reparto = ?"), {false});
        CargaOperadores(app());
    }

    // Operators numbered from 10 on, clocked in, without a card code.
    void masOperadores(int cuantos, bool reparto = false)
    {
        for (int i = 0; i < cuantos; ++i)
            db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, Activo, Reparto) VALUES (?, ?, ?, ?)"),
                         {QString::number(10 + i), QStringLiteral("OP%1").arg(10 + i), true, reparto});
        CargaOperadores(app());
    }

    static QStringList nombres(const FrmCamareroGrafico &f)
    {
        QStringList r;
        for (int i = 0; i < f.Lista->count(); ++i)
            r << f.Lista->item(i)->text();
        return r;
    }
};

// Fifteen to a page; the page keys show while there is a page that way,
// and a press on a later page takes the operator shown there.
TEST_P(FrmCamareroGraficoTest, OperatorsComeFifteenToAPage)
{
    const struct {
        int anadidos;
        std::vector<int> porPagina;
    } casos[] = {{11, {15}}, {12, {15, 1}}, {27, {15, 15, 1}}};
    for (const auto &c : casos) {
        db().execute(QStringLiteral("DELETE FROM Operadores WHERE Codigo NOT IN ('1', '2', '3', '4')"));
        masOperadores(c.anadidos);
        FrmCamareroGrafico f(app());
        const int ultima = int(c.porPagina.size()) - 1;
        ASSERT_EQ(f.UltimaPagina(), ultima) << c.anadidos;
        for (int pagina = 0; pagina <= ultima; ++pagina) {
            EXPECT_EQ(f.PaginaActual, pagina);
            EXPECT_EQ(f.Lista->count(), c.porPagina.at(size_t(pagina))) << c.anadidos << " page " << pagina;
            EXPECT_EQ(f.Command1->isHidden(), pagina == 0);
            EXPECT_EQ(f.Command2->isHidden(), pagina == ultima);
            if (pagina < ultima)
                f.Command2->click();
        }
        if (ultima > 0) {
            f.Command1->click();
            EXPECT_EQ(f.PaginaActual, ultima - 1);
            EXPECT_FALSE(f.Command2->isHidden());
        }
    }
    // On the second page the first slot is the sixteenth operator.
    FrmCamareroGrafico f(app());
    f.Command2->click();
    f.Lista->setCurrentRow(0);
    EXPECT_EQ(f.Lista->currentItem()->text(), nombres(f).value(0));
    const QString decimosexto = f.Lista->currentItem()->data(Qt::UserRole).toString();
    f.Aceptar->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Resultado(), decimosexto);
    // Selecting an operator goes to his page.
    FrmCamareroGrafico g(app());
    g.seleccionaOperador(decimosexto);
    EXPECT_EQ(g.PaginaActual, 1);
    EXPECT_EQ(g.Lista->currentItem()->data(Qt::UserRole).toString(), decimosexto);
}

// "Ventas pendientes operador" arms the next press to list that operator's
// pending consumption, without a code and with the picker left open;
// "Todas las ventas pendientes" lists everyone's. A shop has neither.
TEST_P(FrmCamareroGraficoTest, PendingConsumptionOfOneOperatorOrOfAll)
{
    auto &venta = t->state<EstadoVenta>();
    venta.PonCodigoOperadorActual(QStringLiteral("1"));
    FrmCamareroGrafico f(app());
    EXPECT_FALSE(f.fpBtn1->isHidden());
    t.dialogs().expect(QStringLiteral("FrmMensaje"), Dialogos::clickButton(QStringLiteral("Command2")));
    f.fpBtn1->click();
    EXPECT_FALSE(f.VerConsumosPendientes) << "answered no";
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Selecciona el Operador para ver consumos pendientes"));
        Dialogos::clickButton(QStringLiteral("Command1"))(m);
    });
    f.fpBtn1->click();
    EXPECT_TRUE(f.VerConsumosPendientes);
    t.dialogs().expect(QStringLiteral("FrmImprimir"), [this](QDialog &d) {
        const auto &p = t->state<PeticionImprimir>();
        EXPECT_TRUE(p.DetalleOperador);
        EXPECT_FALSE(p.DetalleTodo);
        EXPECT_EQ(p.MiCamareroActual, QStringLiteral("4"));
        EXPECT_EQ(t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("4"));
        d.reject();
    });
    f.seleccionaOperador(QStringLiteral("4"));  // PEPE has a card code: none is asked
    f.Aceptar->click();
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(f.VerConsumosPendientes);
    EXPECT_FALSE(f.Resultado());
    EXPECT_NE(f.result(), QDialog::Accepted);
    EXPECT_EQ(venta.CodigoOperadorActual, QStringLiteral("1"));
    EXPECT_FALSE(t->state<PeticionImprimir>().DetalleOperador);

    t.dialogs().expect(QStringLiteral("FrmImprimir"), [this](QDialog &d) {
        EXPECT_TRUE(t->state<PeticionImprimir>().DetalleOperador);
        EXPECT_TRUE(t->state<PeticionImprimir>().DetalleTodo);
        EXPECT_EQ(t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("1"));
        d.reject();
    });
    f.fpBtn2->click();
    t.dialogs().verifyAllShown();

    t->state<ParametrosPantallaVentas>().EsTienda = true;
    FrmCamareroGrafico tienda(app());
    EXPECT_TRUE(tienda.fpBtn1->isHidden());
    EXPECT_TRUE(tienda.fpBtn2->isHidden());
}

// "Refrescar" reads the operators again and sets the next reload five
// minutes ahead; an opening after that hour reloads them by itself, one
// before it or with a value that is no time does not.
TEST_P(FrmCamareroGraficoTest, RefreshingAndOpeningLateReadTheOperatorsAgain)
{
    const auto hora = [this] { return LeeAjuste(app(), kSeccionValoresDefecto, QStringLiteral("OperPresenciaHora")); };
    FrmCamareroGrafico f(app());
    EXPECT_EQ(nombres(f), (QStringList{"ANA", "EVA", "LUIS", "PEPE"}));
    db().execute(QStringLiteral("UPDATE Operadores SET Activo = ? WHERE Codigo = '3'"), {false});
    const QDateTime antes = t->clock().now();
    f.command4->click();
    EXPECT_EQ(nombres(f), (QStringList{"ANA", "LUIS", "PEPE"}));
    const QDateTime luego = antes.addSecs(300);
    if (luego.date() == antes.date()) {
        EXPECT_EQ(QTime::fromString(hora(), QStringLiteral("HH:mm")), QTime(luego.time().hour(), luego.time().minute()))
            << hora().toStdString();
    }

    const QString ahora = t->clock().now().toString(QStringLiteral("HH:mm"));
    const struct {
        const char *guardada;
        bool recarga;
    } casos[] = {{"00:00", ahora > u"00:00"}, {"23:59", false}, {"mañana", false}};
    for (const auto &c : casos) {
        GuardaAjuste(app(), kSeccionValoresDefecto, QStringLiteral("OperPresenciaHora"), QString::fromUtf8(c.guardada));
        db().execute(QStringLiteral("UPDATE Operadores SET Activo = ? WHERE Codigo = '3'"), {true});
        FrmCamareroGrafico g(app());
        EXPECT_EQ(nombres(g).contains(QStringLiteral("EVA")), c.recarga) << c.guardada;
        EXPECT_EQ(hora() != QString::fromUtf8(c.guardada), c.recarga) << c.guardada;
        db().execute(QStringLiteral("UPDATE Operadores SET Activo = ? WHERE Codigo = '3'"), {false});
        CargaOperadores(app());
    }
}

// A choice tells the camera link who took the till.
TEST_P(FrmCamareroGraficoTest, AChoiceSendsTheCameraEvent)
{
    test::ConCamarasEnCola(app());
    FrmCamareroGrafico f(app());
    t.dialogs().expect(QStringLiteral("FrmClave"), [](QDialog &d) { d.reject(); });
    f.seleccionaOperador(QStringLiteral("4"));
    f.Aceptar->click();
    EXPECT_TRUE(test::TomaEventosCamaras(app()).isEmpty()) << "refused";
    f.seleccionaOperador(QStringLiteral("1"));
    f.Aceptar->click();
    EXPECT_EQ(f.Resultado(), QStringLiteral("1"));
    EXPECT_EQ(test::TomaEventosCamaras(app()), QStringList{QStringLiteral("Soy ANA")});
}

// The picker has no way out but a choice: no Cancelar, and neither Escape,
// the window's close nor Aceptar with nobody chosen leaves it, so an idle
// till asking who works cannot be left under the last operator unasked.
TEST_P(FrmCamareroGraficoTest, OnlyAChoiceClosesThePicker)
{
    FrmCamareroGrafico f(app());
    f.show();
    EXPECT_TRUE(f.Cancelar->isHidden());
    f.reject();
    EXPECT_TRUE(f.isVisible()) << "reject";
    f.close();
    EXPECT_TRUE(f.isVisible()) << "close";
    f.Lista->setCurrentRow(-1);
    f.Aceptar->click();
    EXPECT_TRUE(f.isVisible()) << "Aceptar with nobody chosen";
    EXPECT_FALSE(f.Resultado());
    f.seleccionaOperador(QStringLiteral("1"));
    f.Aceptar->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.Resultado(), QStringLiteral("1"));
}

// An empty slot of the operators read ("...") is never offered.
TEST_P(FrmCamareroGraficoTest, AnOperatorNamedLikeAnEmptySlotIsNotListed)
{
    db().execute(QStringLiteral("UPDATE Operadores SET Nombre = '...' WHERE Codigo = '2'"));
    CargaOperadores(app());
    FrmCamareroGrafico f(app());
    EXPECT_FALSE(nombres(f).contains(QStringLiteral("..."))) << nombres(f).join(u',').toStdString();
    EXPECT_EQ(f.Lista->count(), 3);
}

// In orders mode "Pedidos" switches between the room staff and the delivery
// drivers; a choice ends the drivers' choice.
TEST_P(FrmCamareroGraficoTest, OrdersModeSwitchesBetweenRoomAndDeliveryStaff)
{
    masOperadores(1, true);  // OP10 drives
    {
        FrmCamareroGrafico f(app());
        EXPECT_TRUE(f.FpPedidos->isHidden()) << "not in orders mode";
        EXPECT_EQ(nombres(f), (QStringList{"ANA", "EVA", "LUIS", "PEPE"}));
    }
    t->state<ParametrosCocina>().ModoPedidos = true;
    t->state<ParametrosFilasCreadas>().BotonesPedidos = true;
    auto &pedido = t->state<EstadoPedidoCliente>();
    FrmCamareroGrafico f(app());
    ASSERT_FALSE(f.FpPedidos->isHidden());
    EXPECT_TRUE(f.MuestraCamarerosSala);
    // The keys whose pictures the picture holder draws.
    const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {{f.fpBtn1, ui::FrmDibujosMesas::NuevosimagenBotones128(2)},
                                                             {f.fpBtn2, ui::FrmDibujosMesas::NuevosimagenBotones128(2)},
                                                             {f.Command1, ui::FrmDibujosMesas::ImageList48(24)},
                                                             {f.Command2, ui::FrmDibujosMesas::ImageList48(25)}};
    for (const auto &[tecla, dibujo] : dibujos) {
        ASSERT_FALSE(dibujo.isNull());
        EXPECT_EQ(tecla->picture().toImage(), dibujo.toImage()) << tecla->objectName().toStdString();
    }
    f.FpPedidos->click();
    EXPECT_EQ(nombres(f), QStringList{"OP10"});
    EXPECT_TRUE(pedido.SoloRepartidores);
    f.FpPedidos->click();
    EXPECT_EQ(nombres(f), (QStringList{"ANA", "EVA", "LUIS", "PEPE"}));
    EXPECT_FALSE(pedido.SoloRepartidores);
    f.FpPedidos->click();
    f.Lista->setCurrentRow(0);
    f.Aceptar->click();
    EXPECT_EQ(f.Resultado(), QStringLiteral("10"));
    EXPECT_FALSE(pedido.SoloRepartidores);

    // Asked for drivers with none at work: the room staff, and no switch.
    db().execute(QStringLiteral("UPDATE Operadores SET Activo = ? WHERE Codigo = '10'"), {false});
    CargaOperadores(app());
    pedido.SoloRepartidores = true;
    FrmCamareroGrafico g(app());
    EXPECT_EQ(nombres(g), (QStringList{"ANA", "EVA", "LUIS", "PEPE"}));
    EXPECT_FALSE(pedido.SoloRepartidores);
    t->state<ParametrosFilasCreadas>().BotonesPedidos = false;
    FrmCamareroGrafico h(app());
    EXPECT_TRUE(h.FpPedidos->isHidden());
}

// While it waits: the product's lines in turn (smaller from 28
// characters), the notice strips once the sales screen has notices, and
// after 101 ticks of Timer1 every later choice opens the scale's port again.
TEST_P(FrmCamareroGraficoTest, WhileWaitingTheLinesTurnTheStripsShowAndALongWaitReopensTheScale)
{
    t->state<LineasPublicidad>().LineasPubli = {QString(), QString(27, u'a'), QString(28, u'b')};
    int reaperturas = 0;
    test::Ganchos<AccionesPantallaVentas>(t.app()).ReabrePuertoBalanza = [&](App &) { ++reaperturas; };
    FrmCamareroGrafico f(app());
    EXPECT_EQ(f.Timer1->interval(), 8000);
    EXPECT_EQ(f.TmrPedido->interval(), 10000);
    EXPECT_TRUE(f.Timer1->isActive());
    f.Timer1_Timer();
    EXPECT_EQ(f.Label1->text(), QString(27, u'a'));
    EXPECT_EQ(f.Label1->font().pointSizeF(), ui::dialogFont(36, true).pointSizeF());
    f.Timer1_Timer();
    EXPECT_EQ(f.Label1->font().pointSizeF(), ui::dialogFont(27, true).pointSizeF());
    f.Timer1_Timer();
    EXPECT_EQ(f.Label1->text(), QString(27, u'a')) << "back to the first line";

    f.TmrPedido_Timer();
    EXPECT_TRUE(f.FpPedidosOnline->isHidden());
    t->state<EstadoPantallaVentas>().VisibleAvisos = true;
    f.TmrPedido_Timer();
    EXPECT_FALSE(f.FpPedidosOnline->isHidden());
    EXPECT_TRUE(f.FpPedidosMesas->isHidden());

    for (int i = 3; i < 100; ++i)
        f.Timer1_Timer();
    EXPECT_FALSE(t->state<EstadoIdentificacionOperador>().EsperaLarga);
    {
        FrmCamareroGrafico corta(app());
        corta.seleccionaOperador(QStringLiteral("1"));
        corta.Aceptar->click();
        EXPECT_EQ(reaperturas, 0);
    }
    f.Timer1_Timer();
    f.Timer1_Timer();
    EXPECT_TRUE(t->state<EstadoIdentificacionOperador>().EsperaLarga);
    f.seleccionaOperador(QStringLiteral("1"));
    f.Aceptar->click();
    EXPECT_EQ(reaperturas, 1);
    FrmCamareroGrafico luego(app());
    luego.seleccionaOperador(QStringLiteral("1"));
    luego.Aceptar->click();
    EXPECT_EQ(reaperturas, 2) << "at later openings too";
}

// The product's lines go on where the last opening left them.
TEST_P(FrmCamareroGraficoTest, TheLinesGoOnAtTheNextOpening)
{
    t->state<LineasPublicidad>().LineasPubli = {QString(), QStringLiteral("uno"), QStringLiteral("dos"),
                                                QStringLiteral("tres")};
    {
        FrmCamareroGrafico primera(app());
        primera.Timer1_Timer();
        EXPECT_EQ(primera.Label1->text(), QStringLiteral("uno"));
    }
    FrmCamareroGrafico segunda(app());
    segunda.Timer1_Timer();
    EXPECT_EQ(segunda.Label1->text(), QStringLiteral("dos"));
}

// A total of three lines or more shows its first and third lines.
TEST(FormateaTotalTest, ThreeLinesShowTheFirstAndTheThird)
{
    EXPECT_EQ(FormateaTotal(QStringLiteral("Total\r12,50\rMesa 4")), QStringLiteral("Total  Mesa 4"));
    EXPECT_EQ(FormateaTotal(QStringLiteral("Total\r12,50")), QStringLiteral("Total\r12,50"));
    EXPECT_EQ(FormateaTotal(QStringLiteral("a\rb\rc\rd")), QStringLiteral("a  c"));
}

// The sales screen's total shows until Timer2, which hands the customer
// display over to the adverts: elements 1 and 2 of three lines in turn,
// never the first; closing the picker blanks the display.
TEST_P(FrmCamareroGraficoTest, TheTotalGivesWayToTheCustomerDisplayAdverts)
{
    test::PseudoTerminal pty;
    ASSERT_TRUE(pty.isValid());
    auto &aj = t->state<AjustesDispositivos>();
    aj.VisorActivo = true;
    aj.PuertoVisor = pty.slavePath();
    aj.TipoVisor = QStringLiteral("2");
    aj.VisorPubli = 3;
    auto &lineas = t->state<TextosTicket>().LineasVisor;
    for (const char *texto : {"CERO", "UNO", "DOS"}) {
        DefinicionTicket l;
        l.Texto = QString::fromUtf8(texto);
        lineas << l;
    }
    const auto visto = [&] { return pty.readFromDevice(40).trimmed(); };
    auto &totales = t->state<TotalesPantallaVentas>();
    totales.FpbTotalVisible = true;
    totales.FpbTotal = QStringLiteral("Total\r12,50\rMesa 4");
    FrmCamareroGrafico f(app());
    EXPECT_FALSE(f.FpbTotal->isHidden());
    EXPECT_EQ(f.FpbTotal->caption(), QStringLiteral("Total  Mesa 4"));
    EXPECT_FALSE(f.Timer3->isActive());
    f.Timer2_Timer();
    EXPECT_TRUE(f.FpbTotal->isHidden());
    EXPECT_EQ(t->state<EstadoPantallaVentas>().txtCantidad, QStringLiteral("1"));
    EXPECT_EQ(visto(), QByteArray("UNO"));
    EXPECT_EQ(f.Timer3->interval(), 3000);
    SiguienteAnuncioVisor(app(), f.IndiceLineaVisor);
    EXPECT_EQ(visto(), QByteArray("DOS"));
    SiguienteAnuncioVisor(app(), f.IndiceLineaVisor);
    EXPECT_EQ(visto(), QByteArray("UNO"));
    // Closed by a choice (ANA needs no code).
    f.seleccionaOperador(QStringLiteral("1"));
    f.Aceptar->click();
    EXPECT_EQ(pty.readFromDevice(40), QByteArray(40, ' ')) << "the forty asterisks blank it";
}

TPV_ENGINE_TEST_SUITE(FrmCamareroGraficoTest);

} // namespace
} // namespace tpv
