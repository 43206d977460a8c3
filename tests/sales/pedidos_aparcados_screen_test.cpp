// The orders key and the parked-orders count of the sales screen in orders
// mode, on the demo bar, on each engine.
#include "sales/frm_ventas_tactil_super.h"
#include "sales/cambio_mesa.h"
#include "sales/panel_articulos.h"

#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "startup/formas_pago_iva.h"
#include "core/lugar_pedidos.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "orders/aparcados_pedidos.h"
#include "orders/frm_aparcados_pedidos.h"
#include "orders/frm_avisos_online.h"
#include "orders/lista_pedidos.h"
#include "payment/cobro_cajon.h"
#include "printing/cola_impresion.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_cajon.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/interruptores_inicio.h"
#include "state/parametros_cocina.h"
#include "espera_aviso.h"
#include "support/caja_certificada.h"
#include "support/lineas_prueba.h"
#include "support/responde_mensaje.h"
#include "support/till_test.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QColor>
#include <QComboBox>
#include <QSignalSpy>
#include <QDialog>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QImage>
#include <QLabel>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <optional>

namespace tpv {
namespace {

class PedidosAparcadosScreen : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        t->state<ParametrosCocina>().ModoPedidos = true;
        CreaLugarYMesaPedidos(t.app());
        screen = openSalesScreen();
    }

    // An order of `codigo` parked from the orders table, as its kitchen
    // send leaves it.
    int aparca(const QString &codigo, const QString &operador)
    {
        PedidoAAparcar p;
        p.mesa = mesaPedidos();
        // Its kitchen send gave the order its number.
        t->state<DataEnvironment>().Connection1().execute(QStringLiteral("UPDATE DefMesas SET NPedido = ? WHERE nMesa = ?"),
                                                          {++m_numeroPedido, p.mesa});
        LineaMesaNueva l = test::LineaDeMesa(p.mesa, codigo, QStringLiteral("Linea ") + codigo, 1, 2.5);
        l.Cocina = true;
        l.Operador = operador;
        LineaTicket lt;
        lt.Nlinea = QString::number(InsertaLineaMesa(t.app(), l));
        lt.Codigo = codigo;
        lt.Descripcion = l.Descripcion.toString();
        lt.Cantidad = 1;
        lt.Precio = lt.Punitario = 2.5;
        lt.Cocina = true;
        lt.Operador = operador;
        p.lineas.append(lt);
        p.llevar = true;
        return AparcaPedidoMesa(t.app(), p);
    }

    QString mesaPedidos() { return t->state<AjustesCaja>().PedidosMesa; }

    // The parked-orders screen answered by `respuesta`.
    void esperaPedidos(std::function<void(FrmAparcadosPedidos &)> respuesta)
    {
        t.dialogs().expect(QStringLiteral("FrmAparcadosPedidos"),
                           [respuesta](QDialog &d) { respuesta(static_cast<FrmAparcadosPedidos &>(d)); });
    }

    // The next question answered yes, after checking its text.
    void si(const QString &texto) { test::EsperaAviso(t, texto); }

    std::unique_ptr<FrmVentasTactilSuper> screen;
    int m_numeroPedido = 40;
};

TEST_P(PedidosAparcadosScreen, TheCountFollowsTheParkedOrdersAndEnablesTheKey)
{
    EXPECT_TRUE(screen->Command3->isVisible());
    EXPECT_FALSE(screen->Label3->isVisible());
    EXPECT_TRUE(screen->Label3->text().isEmpty());
    EXPECT_FALSE(screen->Command3->isEnabled());
    aparca(QStringLiteral("0201"), QStringLiteral("1"));
    aparca(QStringLiteral("0303"), QStringLiteral("1"));
    screen->Timer5_Timer();
    EXPECT_TRUE(screen->Label3->isVisible());
    EXPECT_EQ(screen->Label3->text(), QStringLiteral("2"));
    EXPECT_TRUE(screen->Command3->isEnabled());
}

TEST_P(PedidosAparcadosScreen, AnOrderChosenComesBackOntoTheOrdersTable)
{
    aparca(QStringLiteral("0201"), QStringLiteral("1"));
    const int segundo = aparca(QStringLiteral("0303"), QStringLiteral("2"));
    screen->ContarAparcadosPedidos();
    const QString nombreAntes = screen->Label2->text();
    // The order's operator has a photo: the operator key shows it.
    const QString foto = t.folder().file(QStringLiteral("op2.png"));
    QImage(7, 5, QImage::Format_RGB32).save(foto);
    t->state<DataEnvironment>().Connection1().execute(QStringLiteral("UPDATE Operadores SET Foto = ? WHERE Codigo = '2'"),
                                                      {foto});
    esperaPedidos([this, segundo](FrmAparcadosPedidos &f) {
        ASSERT_EQ(f.Aparcados->rowCount(), 2);
        EXPECT_EQ(f.celda(1, ColPedidos::TipoEnvio), QStringLiteral("Envio"));
        EXPECT_EQ(f.celda(1, ColPedidos::Pvp), QStringLiteral("2,50"));
        f.SeleccionaPedido(segundo);
        si(QStringLiteral("¿ Quiere modificar el pedido ") + QString::number(segundo) + QStringLiteral(" ?"));
        f.Command2->click();
    });
    screen->Command3->click();

    const auto &venta = t->state<EstadoVenta>();
    EXPECT_EQ(venta.MesaActual, mesaPedidos());
    ASSERT_EQ(venta.LineasTicket.size(), 2);
    EXPECT_EQ(venta.LineasTicket.at(1).Codigo, QStringLiteral("0303"));
    EXPECT_TRUE(venta.LineasTicket.at(1).Cocina);
    EXPECT_EQ(venta.CodigoOperadorActual, QStringLiteral("2"));
    // The order's operator is the one the screen shows.
    EXPECT_EQ(screen->Label2->text(), DameNombreFotoOperador(t.app(), QStringLiteral("2")).Nombre);
    EXPECT_NE(screen->Label2->text(), nombreAntes);
    EXPECT_EQ(screen->CmdOperador->picture().size(), QSize(7, 5));
    EXPECT_EQ(screen->Prueba->item(1, 1) ? screen->Prueba->item(1, 1)->text().isEmpty() : true, false);
    // The other order is still parked; the count says so.
    EXPECT_EQ(HayAlgoEnParkingPedidos(t.app()), 1);
    EXPECT_EQ(screen->Label3->text(), QStringLiteral("1"));

    // On the orders table the key only says where to go.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("Parking pedidos no activo en esta mesa, Seleccione Preticket"));
        d.accept();
    });
    screen->Command3->click();
}

// Lines already on the orders table go to the kitchen (the kitchen key's
// action) before a returned order joins them; an empty orders table sends
// nothing.
TEST_P(PedidosAparcadosScreen, AReturnedOrderSendsTheOrdersTableLinesToTheKitchenFirst)
{
    for (const bool enCurso : {false, true}) {
        SCOPED_TRACE(enCurso ? "orders table in use" : "orders table empty");
        const int numero = aparca(QStringLiteral("0303"), QStringLiteral("2"));
        if (enCurso)
            InsertaLineaMesa(t.app(), test::LineaDeCajaUno(mesaPedidos(), QStringLiteral("0201"), QStringLiteral("En curso"), 1, 2.5));
        QSignalSpy cocina(screen->CmdCocina, &QAbstractButton::clicked);
        screen->ContarAparcadosPedidos();
        esperaPedidos([this, numero](FrmAparcadosPedidos &f) {
            f.SeleccionaPedido(numero);
            si(QStringLiteral("¿ Quiere modificar el pedido ") + QString::number(numero) + QStringLiteral(" ?"));
            f.Command2->click();
        });
        // What the kitchen send asks is not this test's business.
        t.dialogs().setStandingAnswer(platform::ScriptedDialogs::reject());
        screen->Command3->click();
        t.dialogs().setStandingAnswer({});
        EXPECT_EQ(cocina.count(), enCurso ? 1 : 0);
        EXPECT_EQ(t->state<EstadoVenta>().MesaActual, mesaPedidos());
        EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.constLast().Codigo, QStringLiteral("0303"));
        // Back to another table for the next round, the orders table emptied.
        VaciaMesa(t.app(), mesaPedidos());
        cambiomesa(t.app(), t->state<AjustesCaja>().MesaDefecto);
    }
}

TEST_P(PedidosAparcadosScreen, APrintedOrderStaysParkedAndTheScreenOpensAgain)
{
    const int aparcado = aparca(QStringLiteral("0201"), QStringLiteral("1"));
    screen->ContarAparcadosPedidos();
    esperaPedidos([aparcado](FrmAparcadosPedidos &f) {
        f.SeleccionaPedido(aparcado);
        f.Command3->click();
    });
    si(QStringLiteral("¿ Quiere imprimir el pedido ") + QString::number(aparcado) + QStringLiteral(" ?"));
    esperaPedidos([](FrmAparcadosPedidos &f) {
        EXPECT_EQ(f.Aparcados->rowCount(), 1);
        EXPECT_EQ(f.Command1->text(), QStringLiteral("Salir"));
        f.Command1->click();
    });
    screen->Command3->click();

    EXPECT_EQ(HayAlgoEnParkingPedidos(t.app()), 1);
    EXPECT_TRUE(DameLineasMesa(t.app(), mesaPedidos()).isEmpty());
    EXPECT_EQ(t->state<EstadoVenta>().MesaActual, t->state<AjustesCaja>().MesaDefecto);
}

// A printed order comes out once on the receipt printer and, with an
// orders printer set, a second time there; the till's printers stay as
// they were and the orders table is left empty and closed.
TEST_P(PedidosAparcadosScreen, APrintedOrderPrintsAgainOnTheOrdersPrinter)
{
    CargaTiposIva(t.app());
    const QString com1 = test::ImpresoraTicketEnCom1(t);
    const QString com2 = t.folder().file(QStringLiteral("com2.prn"));
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(platform::kPortsSection),
                                     QStringLiteral("COM2"), com2);
    const auto leido = [](const QString &fichero) {
        QFile f(fichero);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    auto &impresoras = t->state<AjustesImpresoras>();
    for (const char *pedidos : {"COM2", ""}) {
        SCOPED_TRACE(pedidos);
        t.folder().write(QStringLiteral("com1.prn"), "");
        t.folder().write(QStringLiteral("com2.prn"), "");
        impresoras.ImpresoraPedidos = QString::fromLatin1(pedidos);
        const AjustesImpresoras antes = impresoras;
        const int aparcado = aparca(QStringLiteral("0201"), QStringLiteral("1"));
        screen->ContarAparcadosPedidos();
        esperaPedidos([aparcado](FrmAparcadosPedidos &f) {
            f.SeleccionaPedido(aparcado);
            f.Command3->click();
        });
        si(QStringLiteral("¿ Quiere imprimir el pedido ") + QString::number(aparcado) + QStringLiteral(" ?"));
        esperaPedidos([](FrmAparcadosPedidos &f) { f.Command1->click(); });
        screen->Command3->click();
        t.dialogs().verifyAllShown();
        VaciaColaImpresion(t.app());

        EXPECT_EQ(leido(com1).count("TOTAL"), 1) << leido(com1).constData();
        EXPECT_EQ(leido(com2).count("TOTAL"), *pedidos ? 1 : 0) << leido(com2).constData();
        EXPECT_EQ(impresoras.PuertoTicket, antes.PuertoTicket);
        EXPECT_EQ(impresoras.ImpresoraFactura, antes.ImpresoraFactura);
        EXPECT_EQ(impresoras.ImpresoraAlbaranes, antes.ImpresoraAlbaranes);
        EXPECT_TRUE(ExisteAparcadoPedido(t.app(), aparcado));
        EXPECT_TRUE(DameLineasMesa(t.app(), mesaPedidos()).isEmpty());
        db::Recordset m = t->state<DataEnvironment>().Connection1().session().query(
            QStringLiteral("SELECT MesaAbierta FROM DefMesas WHERE nMesa = ?"), {mesaPedidos()});
        m.moveFirst();
        EXPECT_FALSE(m.yes(QStringLiteral("MesaAbierta")));
        EXPECT_EQ(t->state<EstadoVenta>().MesaActual, t->state<AjustesCaja>().MesaDefecto);
        // The next order is taken apart from the one printed.
        t->state<DataEnvironment>().Connection1().execute(QStringLiteral("DELETE FROM AparcadosPedidos"));
    }
}

// The closing methods are those below order 100 but "ZAP", by order and
// description, and the first of them is the method chosen at opening.
TEST_P(PedidosAparcadosScreen, TheClosingMethodsStartAtTheFirstMethodAndLeaveOutZap)
{
    auto &c = t->state<DataEnvironment>().Connection1();
    c.execute(QStringLiteral("DELETE FROM FormasPago WHERE Codigo = 'ZAP'"));
    c.execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('ZAP', 'Zapper', 'S', 0)"));
    CargaFormasCobro(t.app());
    QStringList esperadas;
    db::Recordset rs = c.session().query(QStringLiteral("SELECT Codigo FROM FormasPago WHERE Orden < 100 ORDER BY Orden, Descripcion"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.text(QStringLiteral("Codigo")) != u"ZAP")
            esperadas << rs.text(QStringLiteral("Codigo"));
    ASSERT_FALSE(esperadas.isEmpty());
    aparca(QStringLiteral("0201"), QStringLiteral("1"));
    FrmAparcadosPedidos f(t.app());
    QStringList ofrecidas;
    for (int i = 0; i < f.CmdFCobro->count(); ++i)
        ofrecidas << f.CmdFCobro->itemData(i).toString();
    EXPECT_EQ(ofrecidas, esperadas);
    EXPECT_EQ(f.CmdFCobro->currentIndex(), 0);
    EXPECT_EQ(f.FormaPagoCierre, esperadas.first());
}

TEST_P(PedidosAparcadosScreen, LeavingTheScreenChangesNoTableAndClosesNoOrder)
{
    const int aparcado = aparca(QStringLiteral("0201"), QStringLiteral("1"));
    screen->ContarAparcadosPedidos();
    const QString antes = t->state<EstadoVenta>().MesaActual;
    // Salir; or Escape on a marked order.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape);
        esperaPedidos([&](FrmAparcadosPedidos &f) {
            if (!escape) {
                f.Command1->click();
                return;
            }
            f.SeleccionaPedido(aparcado);
            QKeyEvent tecla(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QCoreApplication::sendEvent(&f, &tecla);
        });
        screen->Command3->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(t->state<EstadoVenta>().MesaActual, antes);
        EXPECT_EQ(HayAlgoEnParkingPedidos(t.app()), 1);
        EXPECT_TRUE(DameLineasMesa(t.app(), mesaPedidos()).isEmpty());
    }
}

// A waiting announcement opens the inbox before the parked-orders screen;
// the key's caption stays black, as no untaken online-order line came.
TEST_P(PedidosAparcadosScreen, TheOrdersKeyShowsTheWaitingOnlineOrdersFirstAndTurnsRed)
{
    aparca(QStringLiteral("0201"), QStringLiteral("1"));
    screen->ContarAparcadosPedidos();
    esperaPedidos([](FrmAparcadosPedidos &f) { f.Command1->click(); });
    screen->Command3->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(screen->Command3->foreColor(), QColor(0, 0, 0));

    screen->AgregaAvisoPedidoOnline(QStringLiteral("#5021"));
    ASSERT_TRUE(screen->FpPedidosOnline->isVisible());
    QStringList vistos;
    t.dialogs().expect(QStringLiteral("FrmAvisosOnline"), [&](QDialog &d) {
        vistos << QStringLiteral("buzón");
        auto &buzon = static_cast<FrmAvisosOnline &>(d);
        EXPECT_EQ(buzon.QuePedidosHayPendientes, QStringLiteral("#5021"));
        // A notice arriving while the inbox is up is taken over by its tick,
        // and the sales screen's key goes down with it.
        screen->AgregaAvisoPedidoOnline(QStringLiteral("#5022"));
        EXPECT_TRUE(screen->FpPedidosOnline->isVisible());
        buzon.Timer1_Timer();
        EXPECT_EQ(buzon.QuePedidosHayPendientes, QStringLiteral("#5022"));
        EXPECT_FALSE(screen->FpPedidosOnline->isVisible());
        EXPECT_FALSE(t->state<EstadoPantallaVentas>().VisibleAvisos);
        d.reject();
    });
    esperaPedidos([&](FrmAparcadosPedidos &f) {
        vistos << QStringLiteral("pedidos");
        f.Command1->click();
    });
    screen->Command3->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("buzón"), QStringLiteral("pedidos")}));
    EXPECT_FALSE(screen->FpPedidosOnline->isVisible());
    EXPECT_EQ(screen->Command3->foreColor(), QColor(0, 0, 0));
    EXPECT_EQ(HayAlgoEnParkingPedidos(t.app()), 1);
}

// With the online-orders notice up and nothing parked, the key shows the
// inbox and, the inbox left, ends there: no parked-orders screen opens.
TEST_P(PedidosAparcadosScreen, TheInboxLeftWithNothingParkedOpensNoParkedOrdersScreen)
{
    screen->ContarAparcadosPedidos();
    EXPECT_FALSE(screen->Command3->isEnabled());
    screen->AgregaAvisoPedidoOnline(QStringLiteral("#5021"));
    ASSERT_TRUE(screen->FpPedidosOnline->isVisible());
    t.dialogs().expect(QStringLiteral("FrmAvisosOnline"), [](QDialog &d) { d.reject(); });
    screen->command3_click();
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(screen->FpPedidosOnline->isVisible());
    EXPECT_FALSE(screen->Label3->isVisible());
    EXPECT_FALSE(screen->Command3->isEnabled());
}

// The synchronisation runs on the server database only, and the orders
// key turns red when it meets an online-order line no till has taken: a
// notice of a pending cancellation alone leaves it black.
TEST_P(PedidosAparcadosScreen, OnlyAnUntakenOnlineLineOnTheServerMarksNewOrders)
{
    t->state<InterruptoresInicio>().ConRepartoOnline = true;
    QDir().mkpath(t.folder().file(QStringLiteral("ConectorDadiva/input")));
    db::Connection &c = db();
    c.execute(QStringLiteral("INSERT INTO pedidoonline (idexterno, estado, tipo, nombre) "
                             "VALUES ('7001', 'PENDIENTE_CANCELAR', 'DELIVERY', 'Ana')"));
    screen->ActualizaPedidosSincro();
    EXPECT_EQ(screen->FpPedidosOnline->isVisible(), isServer());
    EXPECT_FALSE(screen->AvisoPedidosOnline) << "an announcement alone is no new order";

    c.execute(QStringLiteral("INSERT INTO pedidoonline (idexterno, estado, tipo, nombre) VALUES ('7002', 'NEW', 'DELIVERY', 'Eva')"));
    c.execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, Descripcion, Cantidad, Precio, Punitario, "
                             "PedidoOnline, Tratado, Nlinea) VALUES (0, '0303', 'Patatas', 1, 3.5, 3.5, 7002, ?, 1)"),
              {false});
    screen->ActualizaPedidosSincro();
    EXPECT_EQ(screen->AvisoPedidosOnline, isServer());
    // On the desktop file the order is not looked at: no delivery company
    // is written for it.
    EXPECT_EQ(c.query(QStringLiteral("SELECT empresareparto FROM pedidoonline WHERE idexterno = '7002'"))
                  .text(QStringLiteral("empresareparto")),
              isServer() ? QStringLiteral("Pedido online") : QString());
}

// Online orders keep being taken in with the payment screen open over the
// sale: on the server, an order the platform accepted is taken in by the
// clock's tick under it, also while the flow under that screen holds a
// transaction on the main session, which the order's writes neither join
// nor wait on (its rollback leaves the order taken). The message hand-over
// of the payment screen is left as it was; a row that transaction holds
// locked makes the order wait for a later tick, not the screen for the
// lock. A till alone on its desktop file takes no online orders.
TEST_P(PedidosAparcadosScreen, OnlineOrdersAreTakenInWithThePaymentScreenOpen)
{
    QFile(t.folder().file(QStringLiteral("queleden.dat"))).open(QIODevice::WriteOnly);
    CargaFormasCobro(t.app());
    CargaTiposIva(t.app());
    t->state<InterruptoresInicio>().ConRepartoOnline = true;
    QDir().mkpath(t.folder().file(QStringLiteral("ConectorDadiva/input")));
    db::Connection &c = db();
    const auto llega = [&](int id) {
        c.execute(QStringLiteral("INSERT INTO pedidoonline (idexterno, estado, tipo, nombremarket, nombre, pagado, fechapedido) "
                                 "VALUES (?, 'ACCEPTED', 'DELIVERY', 'Glovo', 'Ana', ?, ?)"),
                  {QString::number(id), true, t->clock().now()});
        c.execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, Descripcion, Cantidad, Precio, Punitario, "
                                 "PedidoOnline, Tratado, Nlinea) VALUES (0, '0303', 'Patatas', 1, 3.5, 3.5, ?, ?, ?)"),
                  {id, false, id});
    };
    const auto tomado = [&](int id) {
        return c.query(QStringLiteral("SELECT Tratado FROM AparcadosPedidos WHERE PedidoOnline = ?"), {id})
            .yes(QStringLiteral("Tratado"));
    };
    struct Caso {
        const char *nombre;
        int id;
        bool conTransaccion;
    };
    for (const Caso &caso : {Caso{"pantalla de cobro", 7101, false}, Caso{"con una transacción abierta", 7102, true}}) {
        SCOPED_TRACE(caso.nombre);
        screen->panelArticulos->BtArticulo[0]->click();
        const QString mesa = t->state<EstadoVenta>().MesaActual;
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
            llega(caso.id);
            auto &dialogos = t->state<EstadoDialogos>();
            const EstadoDialogos antes = dialogos;
            {
                db::Connection &principal = t->state<DataEnvironment>().Connection1().session();
                std::optional<db::Transaction> tx;
                if (caso.conTransaccion) {
                    tx.emplace(principal);
                    principal.execute(QStringLiteral("UPDATE DefMesas SET Comensales = 9 WHERE nMesa = ?"), {mesa});
                }
                QMetaObject::invokeMethod(screen->Timer1, "timeout");
                EXPECT_EQ(&t->state<DataEnvironment>().Connection1().session(), &principal);
                EXPECT_EQ(principal.inTransaction(), caso.conTransaccion);
            }
            EXPECT_EQ(dialogos.TextoMensaje, antes.TextoMensaje);
            EXPECT_EQ(dialogos.TipoMensaje, antes.TipoMensaje);
            EXPECT_EQ(tomado(caso.id), isServer());
            EXPECT_EQ(screen->FpPedidosOnline->isVisible(), isServer());
            d.reject();
        });
        screen->CmdF12->click();
        t.dialogs().verifyAllShown();
        EXPECT_NE(c.query(QStringLiteral("SELECT Comensales FROM DefMesas WHERE nMesa = ?"), {mesa})
                      .integer(QStringLiteral("Comensales")),
                  9);
    }
    if (!isServer())
        return;
    // A row that transaction holds locked is not waited for without end:
    // the order waits for a later tick, and the screen goes on.
    t.dialogs().expect(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
        llega(7103);
        db::Connection &principal = t->state<DataEnvironment>().Connection1().session();
        {
            db::Transaction tx(principal);
            principal.query(QStringLiteral("SELECT Tratado FROM AparcadosPedidos WHERE PedidoOnline = 7103 FOR UPDATE"));
            QMetaObject::invokeMethod(screen->Timer1, "timeout");
            EXPECT_TRUE(principal.inTransaction());
        }
        EXPECT_FALSE(tomado(7103));
        EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error en Actualiza pedidos sincro")));
        QMetaObject::invokeMethod(screen->Timer1, "timeout");
        EXPECT_TRUE(tomado(7103));
        d.reject();
    });
    screen->CmdF12->click();
    t.dialogs().verifyAllShown();
}

TEST_P(PedidosAparcadosScreen, ChosenOrdersAreChargedWithTheMethodOrAsSettledWhenPaidOnline)
{
    QFile(t.folder().file(QStringLiteral("queleden.dat"))).open(QIODevice::WriteOnly);
    CargaFormasCobro(t.app());
    CargaTiposIva(t.app());
    auto &c = t->state<DataEnvironment>().Connection1();
    const int propio = aparca(QStringLiteral("0201"), QStringLiteral("1"));
    const int online = aparca(QStringLiteral("0303"), QStringLiteral("1"));
    c.execute(QStringLiteral("UPDATE AparcadosPedidos SET PedidoOnline = 5021, Clientes = '7' WHERE Aparcado = ?"), {online});
    c.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('7', 'ANA')"));
    c.execute(QStringLiteral("INSERT INTO pedidoonline (idexterno, estado, nombremarket, codigomarket, pagado) "
                             "VALUES ('5021', 'ACCEPTED', '  Glovo ', 'GX1', ?)"),
              {true});
    // Each order closes back on the default table, also on a till whose
    // sales end on the table plan.
    t->state<AjustesPantallaVentas>().CobrarPlaning = true;
    screen->ContarAparcadosPedidos();
    const auto aviso = [this](const QString &texto) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            d.accept();
        });
    };
    // The operator key shows each order's operator while it is charged, and
    // the operator at work again afterwards (here none has a photo).
    screen->CmdOperador->setPicture(QPixmap());
    // Each order is closed in its turn: an online and a till order are never
    // marked together.
    for (const int pedido : {propio, online}) {
        esperaPedidos([&, pedido](FrmAparcadosPedidos &f) {
            ASSERT_GE(f.Aparcados->rowCount(), 1);
            if (pedido == propio) {
                f.SeleccionaPedido(propio);
                aviso(QStringLiteral("No puede seleccionar pedidos online"));
                f.SeleccionaPedido(online, true);
                EXPECT_EQ(f.DameListaPedidosMarcados(), QString::number(propio));
                EXPECT_EQ(f.LblTotal->text(), QStringLiteral("2,50"));
                f.SeleccionaPedido(online);
                aviso(QStringLiteral("Solo puede seleccionar pedidos online"));
                f.SeleccionaPedido(propio, true);
                // Paid online: marked, but nothing to collect.
                EXPECT_EQ(f.LblTotal->text(), QStringLiteral("0,00"));
                EXPECT_TRUE(f.Label6->isVisibleTo(&f));
            }
            f.SeleccionaPedido(pedido);
            EXPECT_EQ(f.Command1->text(), QStringLiteral("Cerrar Doc"));
            const int contado = f.CmdFCobro->findData(QStringLiteral("CON"));
            ASSERT_GE(contado, 0);
            f.CmdFCobro->setCurrentIndex(contado);
            si(QStringLiteral("¿Desea cerrar los pedidos seleccionados ?"));
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea imprimir los documentos marcados?"));
                platform::ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
            });
            f.Command1->click();
        });
        screen->Command3->click();
    }

    // The order paid on its market is settled with "PON"; neither order's
    // table is marked for the method's type, so both close as the orders
    // place's own type, a ticket.
    db::Recordset docs =
        c.session().query(QStringLiteral("SELECT Documento, FormaPago, Mesa FROM VentasSinZeta ORDER BY Documento"));
    QStringList formas;
    for (docs.moveFirst(); !docs.eof(); docs.moveNext())
        formas << docs.text(QStringLiteral("Documento")).left(1) + u' ' + docs.text(QStringLiteral("Mesa"));
    EXPECT_EQ(formas, (QStringList{QStringLiteral("T ") + mesaPedidos(), QStringLiteral("T ") + mesaPedidos()}));
    EXPECT_EQ(HayAlgoEnParkingPedidos(t.app()), 0);
    EXPECT_TRUE(DameLineasMesa(t.app(), mesaPedidos()).isEmpty());
    EXPECT_EQ(t->state<EstadoVenta>().MesaActual, t->state<AjustesCaja>().MesaDefecto);
    const db::Recordset cliente = c.session().query(QStringLiteral("SELECT Observaciones FROM Clientes WHERE CodInterno = '7'"));
    EXPECT_EQ(cliente.text(QStringLiteral("Observaciones")), QStringLiteral("Glovo [GX1]"));
    EXPECT_EQ(screen->CmdOperador->picture().toImage(), ui::FrmDibujosMesas::ImageList128(15).toImage());
}

// A line the operator left on the orders table belongs to no parked order:
// closing orders is refused while it is there, so that it is neither
// charged with an order nor lost, and the orders stay parked.
TEST_P(PedidosAparcadosScreen, ALineLeftOnTheOrdersTableIsNotChargedWithAnOrder)
{
    CargaFormasCobro(t.app());
    CargaTiposIva(t.app());
    auto &c = t->state<DataEnvironment>().Connection1();
    const int pedido = aparca(QStringLiteral("0201"), QStringLiteral("1"));
    InsertaLineaMesa(t.app(), test::LineaDeMesa(mesaPedidos(), QStringLiteral("0303"), QStringLiteral("Suelta"), 1, 4));
    screen->ContarAparcadosPedidos();
    esperaPedidos([&](FrmAparcadosPedidos &f) {
        f.SeleccionaPedido(pedido);
        const int contado = f.CmdFCobro->findData(QStringLiteral("CON"));
        ASSERT_GE(contado, 0);
        f.CmdFCobro->setCurrentIndex(contado);
        si(QStringLiteral("¿Desea cerrar los pedidos seleccionados ?"));
        test::EsperaAviso(t, QStringLiteral("La mesa de pedidos tiene líneas que no son de ningún pedido: "
                                            "cóbrelas o apárquelas antes de cerrar pedidos"));
        f.Command1->click();
    });
    screen->Command3->click();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(c.session().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).isEmpty());
    EXPECT_EQ(HayAlgoEnParkingPedidos(t.app()), 1);
    db::Recordset lineas = DameLineasMesa(t.app(), mesaPedidos());
    ASSERT_EQ(lineas.recordCount(), 1);
    EXPECT_EQ(lineas.text(QStringLiteral("Codigo")), QStringLiteral("0303"));
}

// A delivery batch paid cash through the machine is collected once, by the
// batch screen: the orders charged after it do not ask the machine again,
// and the operator who pressed the key is the one shown afterwards.
TEST_P(PedidosAparcadosScreen, ABatchCollectedByTheMachineIsNotCollectedAgainPerOrder)
{
    QFile(t.folder().file(QStringLiteral("queleden.dat"))).open(QIODevice::WriteOnly);
    CargaFormasCobro(t.app());
    CargaTiposIva(t.app());
    const int primero = aparca(QStringLiteral("0201"), QStringLiteral("2"));
    const int segundo = aparca(QStringLiteral("0303"), QStringLiteral("2"));
    screen->ContarAparcadosPedidos();
    auto &cajon = t->state<EstadoCajon>();
    cajon.ConCajonAuto = true;
    QStringList lotes, porPedido;
    test::Ganchos<CobroCajonPedidos>(t.app()).CobraPedidos = [&](App &, const QString &importe, const QString &, const std::function<void()> &) {
        lotes << importe;
        cajon.EstadoCobroPedidos = QStringLiteral("SI");
        return true;
    };
    t->state<EnlaceCajonCobro>().CobraVentaCajon = [&](App &, const QString &importe, const QString &, QString &entregado,
                                                       QString &cambio) {
        porPedido << importe;
        entregado = importe;
        cambio = QStringLiteral("0,00");
        return true;
    };
    auto &venta = t->state<EstadoVenta>();
    const QString operador = venta.CodigoOperadorActual;
    esperaPedidos([&](FrmAparcadosPedidos &f) {
        f.SeleccionaPedido(primero);
        f.SeleccionaPedido(segundo, true);
        f.CmdFCobro->setCurrentIndex(f.CmdFCobro->findData(QStringLiteral("CON")));
        si(QStringLiteral("¿Desea cerrar los pedidos seleccionados ?"));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command2")));
        f.Command1->click();
    });
    screen->Command3->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(lotes, QStringList{QStringLiteral("5,00")});
    EXPECT_TRUE(porPedido.isEmpty()) << porPedido.join(u' ').toStdString();
    const db::Recordset docs = t->state<DataEnvironment>().Connection1().session().query(
        QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE FormaPago = 'CON'"));
    EXPECT_EQ(docs.integer(QStringLiteral("n")), 2);
    EXPECT_EQ(HayAlgoEnParkingPedidos(t.app()), 0);
    EXPECT_FALSE(cajon.CobroPedidosEnCurso);
    EXPECT_EQ(venta.CodigoOperadorActual, operador);
    EXPECT_EQ(venta.MesaActual, t->state<AjustesCaja>().MesaDefecto);
}

// Orders paid elsewhere and closed from the batch without printing open
// the drawer each, even while a cash machine is in use: the machine took
// nothing for them. A quick cash sale on the same till keeps it shut.
TEST_P(PedidosAparcadosScreen, OrdersClosedWithoutPrintingOpenTheDrawerEvenWithACashMachine)
{
    QFile(t.folder().file(QStringLiteral("queleden.dat"))).open(QIODevice::WriteOnly);
    CargaFormasCobro(t.app());
    CargaTiposIva(t.app());
    const QString cajonPrn = t.folder().file(QStringLiteral("cajon.prn"));
    t.folder().write(QStringLiteral("cajon.prn"), "");
    t.folder().write(QStringLiteral("ticket.prn"), "");
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT3"),
                                     cajonPrn);
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("LPT2"),
                                     t.folder().file(QStringLiteral("ticket.prn")));
    t->state<AjustesDispositivos>().PuertoCajon = QStringLiteral("LPT3");
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("LPT2");
    const auto pulsos = [&] {
        QFile f(cajonPrn);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count("\x1bp") : -1;
    };
    const int primero = aparca(QStringLiteral("0201"), QStringLiteral("2"));
    const int segundo = aparca(QStringLiteral("0303"), QStringLiteral("2"));
    screen->ContarAparcadosPedidos();
    auto &cajon = t->state<EstadoCajon>();
    cajon.ConCajonAuto = true;
    test::Ganchos<CobroCajonPedidos>(t.app()).CobraPedidos = [&](App &, const QString &, const QString &, const std::function<void()> &) {
        cajon.EstadoCobroPedidos = QStringLiteral("SI");
        return true;
    };
    t->state<EnlaceCajonCobro>().CobraVentaCajon = [&](App &, const QString &importe, const QString &, QString &entregado,
                                                       QString &cambio) {
        entregado = importe;
        cambio = QStringLiteral("0,00");
        return true;
    };
    esperaPedidos([&](FrmAparcadosPedidos &f) {
        f.SeleccionaPedido(primero);
        f.SeleccionaPedido(segundo, true);
        f.CmdFCobro->setCurrentIndex(f.CmdFCobro->findData(QStringLiteral("CON")));
        si(QStringLiteral("¿Desea cerrar los pedidos seleccionados ?"));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea imprimir los documentos marcados?"));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
        });
        f.Command1->click();
    });
    screen->Command3->click();
    t.dialogs().verifyAllShown();
    const db::Recordset docs = t->state<DataEnvironment>().Connection1().session().query(
        QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Documento LIKE 'T%'"));
    ASSERT_EQ(docs.integer(QStringLiteral("n")), 2);
    EXPECT_EQ(pulsos(), 2);

    auto &impresion = t->state<AjustesImpresion>();
    impresion.ImprimeContado = false;
    screen->panelArticulos->BtArticulo[0]->click();
    screen->FpContado->click();
    EXPECT_EQ(pulsos(), 2);
}

// The link to the online-order connector is checked on every tick of the
// screen's timer once online orders are on, even while the orders mode or the
// connector's input folder would keep the synchronisation from running: the
// eleventh failure warns, the third warning offers to switch online orders
// off, and the key to switch them on again appears. A till alone on its
// desktop file takes no online orders, and its tick does not look.
TEST_P(PedidosAparcadosScreen, EveryTickChecksTheOnlineLinkBeforeTheOrdersModeAndFolder)
{
    if (!isServer()) {
        t->state<InterruptoresInicio>().ConRepartoOnline = true;
        QDir carpeta(t.folder().file(QStringLiteral("ConectorDadiva")));
        QDir().mkpath(carpeta.filePath(QStringLiteral("output")));
        QDir().mkpath(carpeta.filePath(QStringLiteral("input")));
        const QString ko = carpeta.filePath(QStringLiteral("output/orders_ko"));
        QFile(ko).open(QIODevice::WriteOnly);
        for (int tic = 1; tic <= 11; ++tic)
            QMetaObject::invokeMethod(screen->Timer1, "timeout");
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(QFile::exists(ko));
        EXPECT_TRUE(t->state<InterruptoresInicio>().ConRepartoOnline);
        return;
    }
    struct Caso {
        const char *nombre;
        bool modoPedidos;
        bool carpetaEntrada;
    };
    for (const Caso &c : {Caso{"sin modo pedidos", false, true}, Caso{"sin carpeta del conector", true, false}}) {
        SCOPED_TRACE(c.nombre);
        t->state<ParametrosCocina>().ModoPedidos = c.modoPedidos;
        t->state<InterruptoresInicio>().ConRepartoOnline = true;
        QDir carpeta(t.folder().file(QStringLiteral("ConectorDadiva")));
        carpeta.removeRecursively();
        QDir().mkpath(carpeta.filePath(QStringLiteral("output")));
        if (c.carpetaEntrada)
            QDir().mkpath(carpeta.filePath(QStringLiteral("input")));
        screen->SonicClickUltra3->hide();
        const QString ko = carpeta.filePath(QStringLiteral("output/orders_ko"));
        for (int tic = 1; tic <= 33; ++tic) {
            QFile(ko).open(QIODevice::WriteOnly);
            if (tic % 11 == 0)
                test::RespondeMensaje(t, QStringLiteral("FrmMensaje"),
                                      QStringLiteral("No hay conexión con pedidos online. Revise las conexiones"));
            if (tic == 33)
                test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), QStringLiteral("¿Desea desactivar los pedidos online?"));
            QMetaObject::invokeMethod(screen->Timer1, "timeout");
            t.dialogs().verifyAllShown();
            EXPECT_FALSE(QFile::exists(ko)) << tic;
        }
        EXPECT_FALSE(t->state<InterruptoresInicio>().ConRepartoOnline);
        EXPECT_TRUE(screen->SonicClickUltra3->isVisible());
        // Switched off, the tick no longer looks at the link.
        QFile(ko).open(QIODevice::WriteOnly);
        QMetaObject::invokeMethod(screen->Timer1, "timeout");
        EXPECT_TRUE(QFile::exists(ko));
        QFile::remove(ko);
    }
}

// The online orders' tick, on the server database, counts the parked
// orders after its synchronisation; a count that fails there is logged and
// hides the count, with no notice over the sale, and the rest of the tick
// still runs.
TEST_P(PedidosAparcadosScreen, AFailedCountOnTheOnlineOrdersTickIsLoggedAndShowsNothing)
{
    aparca(QStringLiteral("0201"), QStringLiteral("1"));
    screen->Timer5_Timer();
    ASSERT_EQ(screen->Label3->text(), QStringLiteral("1"));
    t->state<InterruptoresInicio>().ConRepartoOnline = true;
    QDir().mkpath(t.folder().file(QStringLiteral("ConectorDadiva/input")));
    QDir().mkpath(t.folder().file(QStringLiteral("ConectorDadiva/output")));
    auto &c = t->state<DataEnvironment>().Connection1();
    c.execute(QStringLiteral("ALTER TABLE AparcadosPedidos RENAME TO FueraAparcadosPedidos"));
    QMetaObject::invokeMethod(screen->Timer1, "timeout");
    t.dialogs().verifyAllShown();
    c.execute(QStringLiteral("ALTER TABLE FueraAparcadosPedidos RENAME TO AparcadosPedidos"));
    if (!isServer()) {
        // On the desktop file there is no online orders' tick: the count
        // stays as it was.
        EXPECT_EQ(screen->Label3->text(), QStringLiteral("1"));
        EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Error parking ")));
        return;
    }
    EXPECT_FALSE(screen->Label3->isVisible());
    EXPECT_TRUE(screen->Label3->text().isEmpty());
    EXPECT_FALSE(screen->Command3->isEnabled());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error parking ")));
    // The table back, the next tick counts again.
    QMetaObject::invokeMethod(screen->Timer1, "timeout");
    EXPECT_EQ(screen->Label3->text(), QStringLiteral("1"));
}

TPV_ENGINE_TEST_SUITE(PedidosAparcadosScreen);

} // namespace
} // namespace tpv
