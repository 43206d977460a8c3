// The sales screen's own chapter of the walk, on the demo bar: the screen
// saver asks for the operator after the idle time and parks the counter
// table's lines of an operator when another takes the till, the options key reports
// the public address to the address service and asks before calling
// support, the repeat key takes a ticket number on the plain keypad, the
// table chooser by number opens a table of a place, a fuel article typed by
// its code is sold by the litre, and the exit key ends the program.
#include "startup/acceso_inicio.h"
#include "startup/dialogo_acceso.h"
#include "access/frm_apertura_sesion.h"
#include "access/frm_salir.h"
#include "access/frm_camarero_pulsera.h"
#include "access/login_camarero.h"
#include "backoffice/frm_mostrar_ficha_articulo.h"
#include "recorrido_demo.h"
#include "core/data_environment.h"
#include "platform/cls_timer.h"
#include "core/mensajes.h"
#include "core/sistema.h"
#include "documents/frm_opciones.h"
#include "documents/frm_tipo.h"
#include "orders/frm_planing_numero.h"
#include "sales/frm_gasolina.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "sales/panel_familias.h"
#include "services/ip_publica.h"
#include "startup/frm_inicio.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/catalogo_mesas.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/ajustes_caja.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "core/lineas_mesa.h"
#include "core/articulos.h"
#include "support/dialog_script.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <string>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class RecorridoPantallaVenta : public test::RecorridoDemo
{
protected:
    void SetUp() override
    {
        RecorridoDemo::SetUp();
        if (HasFatalFailure())
            return;
        describeMensajes();
        // The address service: a stand-in on the loopback.
        ASSERT_TRUE(servicioIp.listen(QHostAddress::LocalHost));
        QObject::connect(&servicioIp, &QTcpServer::newConnection, [this] {
            QTcpSocket *s = servicioIp.nextPendingConnection();
            QObject::connect(s, &QTcpSocket::readyRead, s, [s] {
                if (!s->peek(4096).contains("\r\n\r\n"))
                    return;
                s->readAll();
                s->write("HTTP/1.1 200 OK\r\nContent-Length: 11\r\nConnection: close\r\n\r\n203.0.113.7");
                s->disconnectFromHost();
            });
        });
    }

    void aviso(const QString &texto)
    {
        dialogos->expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, texto);
            d.accept();
        });
    }

    QTcpServer servicioIp;
};

// On the desktop file and on the server.
using RecorridoPantallaVentaEnMotores = test::EnCadaMotor<RecorridoPantallaVenta>;

TEST_P(RecorridoPantallaVentaEnMotores, TheSalesScreenWaitsAsksAndLeaves)
{
    entra();
    FrmVentasTactilSuper &v = ventas();
    auto &venta = app->state<EstadoVenta>();

    // The screen saver: five idle seconds with the pointer still, then the
    // operator is asked for.
    ASSERT_TRUE(v.tmrSalvapantallas->isActive());
    app->state<ParametrosPantallaVentas>().Salvapantallas = 5;
    app->state<AjustesPantallaVentas>().OperadorGrafico = false;
    v.PosicionPuntero = [] { return QPoint(512, 384); };
    v.txtCantidad->setText(QStringLiteral("3"));
    for (int i = 0; i < 4; ++i)
        v.tmrSalvapantallas_Timer();
    dialogos->verifyAllShown();
    // Without the operators' picture grid the operator gives his code.
    const auto operador = [this] {
        espera(QStringLiteral("FrmCamareroPulsera"), [](QDialog &d) {
            auto &login = static_cast<FrmCamareroPulsera &>(d);
            for (const QChar c : QStringLiteral("1001"))
                login.Numeros[size_t(c.digitValue())]->click();
            login.Aceptarr[0]->click();
        });
    };
    operador();
    v.tmrSalvapantallas_Timer();
    dialogos->verifyAllShown();
    EXPECT_EQ(v.txtCantidad->text(), QStringLiteral("1"));
    EXPECT_EQ(venta.CodigoOperadorActual, QStringLiteral("1"));

    // With automatic parking, the counter table's lines of operator 1 are
    // parked for him when another operator takes the idle till.
    ASSERT_EQ(venta.MesaActual, app->state<AjustesCaja>().MesaDefecto);
    app->state<ParametrosCocina>().ParkingAuto = true;
    app->state<AjustesCaja>().MesaDefectoBarra = false;
    app->state<AjustesPantallaVentas>().CobrarPlaning = false;
    DataConnection &c1 = app->state<DataEnvironment>().Connection1();
    c1.execute(QStringLiteral(
        "INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, "
        "TipoArticulo, Vendible, LugarPreparacion, FechaCreacion) "
        "VALUES ('9902', '04', 'Agua', 'AGUA', 1.2, 10, 'N', 1, '0', '2024-01-01')"));
    RecargaArticulos(*app);
    if (PreguntaParaLlevar(*app))
        dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
    QTest::keyClicks(v.TxtCodigo, QStringLiteral("9902"));
    QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
    dialogos->verifyAllShown();
    ASSERT_EQ(DameLineasMesa(*app, venta.MesaActual).recordCount(), 1);
    const auto aparcados = [&] {
        return c1.execute(QStringLiteral("SELECT COUNT(*) AS n FROM Aparcados WHERE Codigo = '9902'")).integer(QStringLiteral("n"));
    };
    EXPECT_EQ(aparcados(), 0);
    espera(QStringLiteral("FrmCamareroPulsera"), [](QDialog &d) {
        auto &login = static_cast<FrmCamareroPulsera &>(d);
        for (const QChar c : QStringLiteral("1002"))
            login.Numeros[size_t(c.digitValue())]->click();
        login.Aceptarr[0]->click();
    });
    for (int i = 0; i < 5; ++i)
        v.tmrSalvapantallas_Timer();
    dialogos->verifyAllShown();
    EXPECT_NE(venta.CodigoOperadorActual, QStringLiteral("1"));
    EXPECT_EQ(aparcados(), 1);
    EXPECT_EQ(DameLineasMesa(*app, venta.MesaActual).recordCount(), 0);
    // Operator 1 takes the till again: an empty table parks nothing.
    operador();
    for (int i = 0; i < 5; ++i)
        v.tmrSalvapantallas_Timer();
    dialogos->verifyAllShown();
    EXPECT_EQ(venta.CodigoOperadorActual, QStringLiteral("1"));
    EXPECT_EQ(aparcados(), 1);

    // With PRETI_PARK the pre-ticket key parks the bar ticket once its bill
    // is out and the bar opens again, empty, for the same operator: nobody
    // is asked who is at the till.
    app->state<ParametrosDocumentos>().PretiPark = QStringLiteral("S");
    app->state<AjustesCaja>().MesaDefectoBarra = true;
    if (PreguntaParaLlevar(*app))
        dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
    QTest::keyClicks(v.TxtCodigo, QStringLiteral("9902"));
    QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
    dialogos->verifyAllShown();
    ASSERT_EQ(DameLineasMesa(*app, venta.MesaActual).recordCount(), 1);
    pulsa(v.CmdF1);
    dialogos->verifyAllShown();
    EXPECT_EQ(venta.MesaActual, app->state<AjustesCaja>().MesaDefecto);
    EXPECT_EQ(aparcados(), 2);
    EXPECT_EQ(DameLineasMesa(*app, venta.MesaActual).recordCount(), 0);
    EXPECT_EQ(venta.CodigoOperadorActual, QStringLiteral("1"));
    EXPECT_FALSE(venta.MesaImpresa);
    app->state<ParametrosDocumentos>().PretiPark = QStringLiteral("N");
    app->state<AjustesCaja>().MesaDefectoBarra = false;

    // The options: the public address reported again, support declined,
    // and a ticket number typed on the plain keypad of the repeat key.
    kAjusteServicioIpPublica.guarda(*app, QStringLiteral("http://127.0.0.1:%1/ip").arg(servicioIp.serverPort()));
    espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
        auto &opciones = static_cast<FrmOpciones &>(d);
        aviso(QStringLiteral("Proceso realizado. IP pública: 203.0.113.7"));
        pulsa(opciones.SonicClickUltra5);
        dialogos->verifyAllShown();
        EXPECT_EQ(kAjusteIpExterna.lee(*app), QStringLiteral("203.0.113.7"));
        dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea solicitar ayuda online?"));
            m.reject();
        });
        pulsa(opciones.fpEmer);
        dialogos->verifyAllShown();
        EXPECT_TRUE(opciones.isVisible());
        // Once the options close, the operator is asked again.
        operador();
        pulsa(opciones.cmdCancelar);
    });
    pulsa(v.CmdOpciones);
    dialogos->verifyAllShown();
    EXPECT_EQ(venta.CodigoOperadorActual, QStringLiteral("1"));

    espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdRepetir); });
    espera(QStringLiteral("FrmTipo"), [&](QDialog &d) { pulsa(static_cast<FrmTipo &>(d).CmdTicket); });
    espera(QStringLiteral("FrmCambiaCantidad2"), [&](QDialog &d) {
        auto &teclado = static_cast<FrmCambiaCantidad2 &>(d);
        EXPECT_FALSE(teclado.Aceptarr[2]->isVisible());  // no sign key
        pulsa(teclado.Numeros[9]);
        pulsa(teclado.Numeros[8]);
        EXPECT_EQ(teclado.txtCantidad->text(), QStringLiteral("98"));
        pulsa(teclado.Aceptarr[0]);
    });
    aviso(QStringLiteral("No existe el Ticket, en el resumen de Ventas"));
    operador();
    pulsa(v.CmdOpciones);
    dialogos->verifyAllShown();

    // The table chooser by number: a table of another place, by the number
    // it carries there.
    app->state<ParametrosPantallaVentas>().PlaningNumero = true;
    const QList<DatosMesa> &mesas = app->state<CatalogoMesas>().ListaMesas;
    DatosMesa destino;
    for (qsizetype n = 1; n < mesas.size() && destino.NMesa.isEmpty(); ++n)
        if (!mesas[n].NMesa.isEmpty() && mesas[n].NMesa != venta.MesaActual && mesas[n].NumeroEnLugar != u"-1"
            && FrmPlaningNumero::DameNumeroMesa(*app, mesas[n].NumeroEnLugar, mesas[n].Lugar) == mesas[n].NMesa)
            destino = mesas[n];
    ASSERT_FALSE(destino.NMesa.isEmpty());
    espera(QStringLiteral("FrmPlaningNumero"), [&](QDialog &d) {
        auto &elige = static_cast<FrmPlaningNumero &>(d);
        const int fila = int(elige.CodigosLista.indexOf(destino.Lugar));
        ASSERT_GE(fila, 0);
        elige.LugarServicio_Click(fila);
        EXPECT_EQ(elige.Label1->text(), destino.Nombre);
        for (const QChar c : destino.NumeroEnLugar)
            pulsa(elige.Numeros[size_t(c.digitValue())]);
        pulsa(elige.Aceptarr[0]);
    });
    pulsa(v.CmdPlaning);
    dialogos->verifyAllShown();
    EXPECT_EQ(venta.MesaActual, destino.NMesa);

    // A forecourt article typed by its code: the fuel dialog, the litres on
    // its keypad, the amount beside them, and the fuel line on the table.
    app->state<DataEnvironment>().Connection1().execute(QStringLiteral(
        "INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, DescripcionTactil, PVP1, IVAarticulo, "
        "TipoArticulo, Vendible, LugarPreparacion, FechaCreacion) "
        "VALUES ('9901', '04', 'Gasoleo A', 'GASOLEO A', 1.5, 21, 'H', 1, '0', '2024-01-01')"));
    espera(QStringLiteral("FrmGasolina"), [&](QDialog &d) {
        auto &g = static_cast<FrmGasolina &>(d);
        EXPECT_EQ(g.Label1->text(), QStringLiteral("Gasoleo A"));
        dialogos->expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
            auto &teclado = static_cast<FrmCambiaCantidad &>(k);
            pulsa(teclado.Numeros[1]);
            pulsa(teclado.Numeros[0]);
            pulsa(teclado.Aceptarr[0]);
        });
        QTest::mouseClick(g.txtCantidad, Qt::LeftButton);
        dialogos->verifyAllShown();
        EXPECT_EQ(g.Text2->text(), QStringLiteral("15,00"));
        pulsa(g.Aceptarr[0]);
    });
    const qsizetype antes = venta.LineasTicket.size();
    if (PreguntaParaLlevar(*app))
        dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
    QTest::keyClicks(v.TxtCodigo, QStringLiteral("9901"));
    QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
    dialogos->verifyAllShown();
    ASSERT_EQ(venta.LineasTicket.size(), antes + 1);
    EXPECT_EQ(venta.LineasTicket.last().Codigo, QStringLiteral("9901"));
    EXPECT_DOUBLE_EQ(venta.LineasTicket.last().Cantidad, 10);
    EXPECT_NEAR(venta.LineasTicket.last().Precio, 15, 1e-9);

    // The exit key: leaving the program needs the right SALIR_WIN2; the
    // notification-area icon goes once the exit dialog has answered.
    ASSERT_NE(v.Bandeja, nullptr);
    espera(QStringLiteral("FrmSalir"), [&v](QDialog &d) {
        EXPECT_NE(v.Bandeja, nullptr);
        static_cast<FrmSalir &>(d).SonicClickUltra1->click();
    });
    dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    espera(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) {
        auto &sesion = static_cast<FrmAperturaSesion &>(d);
        sesion.txtCantidad->setText(QStringLiteral("1"));
        sesion.AceptarAperturaSesion();
    });
    QPointer<FrmVentasTactilSuper> pantalla(&v);
    pulsa(v.Command1);
    dialogos->verifyAllShown();
    EXPECT_EQ(energia, QStringList{QStringLiteral("salir")});
    EXPECT_TRUE(!pantalla || !pantalla->isVisible());
    if (pantalla) {
        EXPECT_FALSE(pantalla->tmrSalvapantallas->isActive());
        EXPECT_EQ(pantalla->Bandeja, nullptr);
    }
}

// A till whose program folder holds the marker file "test.dat" works by
// itself from the sales screen's load: the run presses the table plan, the
// plan open on top of the screen is answered by the run's next tick, the
// article buttons add lines and the quick cash key stores the sale; "Parar"
// stops it.
TEST_P(RecorridoPantallaVentaEnMotores, TheAutomaticTestRunSellsByItself)
{
    QFile marca(app->folder().file(QStringLiteral("test.dat")));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    // The pickers the run answers close by its own ticks; any other screen
    // an article opens (the run presses nothing there) the operator closes.
    const QStringList respondidas = {QStringLiteral("frmPlanoGrafico"), QStringLiteral("FrmCamareroGrafico"),
                                     QStringLiteral("FrmCombinado"), QStringLiteral("FrmCambiaCantidad")};
    dialogos->setStandingAnswer([respondidas](QDialog &d) {
        const bool suya = respondidas.contains(d.objectName());
        if (!QTest::qWaitFor([&d] { return !d.isVisible(); }, suya ? 8000 : 1500)) {
            if (suya)
                ADD_FAILURE() << "the run left " << d.objectName().toStdString() << " open";
            d.reject();
        }
    });
    entra();
    FrmVentasTactilSuper &v = ventas();
    ASSERT_TRUE(v.UnTimer);
    EXPECT_EQ(v.UnTimer->Interval(), 500);
    DataConnection &c1 = app->state<DataEnvironment>().Connection1();
    const auto guardadas = [&c1] {
        return c1.execute(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).integer(QStringLiteral("n"));
    };
    const auto antes = guardadas();
    ASSERT_TRUE(QTest::qWaitFor([&] { return guardadas() > antes; }, 60000)) << "the run stored no sale";
    pulsa(v.fpBtn4);
    EXPECT_FALSE(v.UnTimer->Enabled());
    const QStringList vistas = dialogos->shown();
    EXPECT_TRUE(vistas.contains(QStringLiteral("frmPlanoGrafico"))) << vistas.join(u',').toStdString();
    // Stopped: no key is pressed any more.
    QTest::qWait(1500);
    EXPECT_EQ(dialogos->shown().size(), vistas.size());
}

// The secondary button on an article of the page shows the article's card;
// nothing is sold, and the page is there again once the card is closed.
TEST_P(RecorridoPantallaVentaEnMotores, TheSecondaryButtonOnAnArticleShowsItsCard)
{
    entra();
    FrmVentasTactilSuper &v = ventas();
    const ArticuloBoton boton = v.panelArticulos->catalogo().entrada(0);
    ASSERT_FALSE(boton.Codigo.isEmpty()) << "the demo shows no article page";
    QString enFicha;
    dialogos->expect(QStringLiteral("FrmMostrarFichaArticulo"), [&](QDialog &d) {
        enFicha = static_cast<FrmMostrarFichaArticulo &>(d).CodigoDelArticuloaModificar;
        d.reject();
    });
    QTest::mouseClick(v.panelArticulos->BtArticulo[0], Qt::RightButton);
    dialogos->verifyAllShown();
    EXPECT_EQ(enFicha, boton.Codigo);
    EXPECT_EQ(app->state<EstadoVenta>().LineasTicket.size(), 1);
    EXPECT_EQ(v.panelArticulos->catalogo().entrada(0).Codigo, boton.Codigo);
}

// A touch on an article's price caption, where the window takes it, sells
// the article under it once.
TEST_P(RecorridoPantallaVentaEnMotores, ATouchOnAnArticlesPriceCaptionSellsIt)
{
    entra();
    FrmVentasTactilSuper &v = ventas();
    PanelArticulos &panel = *v.panelArticulos;
    QWidget *ventana = v.window();
    // The first price on show: the window hands the touch to it.
    int i = 0;
    while (i < 30 && !panel.LblPrecio[size_t(i)]->isVisible())
        ++i;
    ASSERT_LT(i, 30) << "the demo page shows no price";
    QLabel *precio = panel.LblPrecio[size_t(i)];
    const QPoint punto = precio->mapTo(ventana, precio->rect().center());
    ASSERT_EQ(ventana->childAt(punto), precio);
    const ArticuloBoton boton = panel.catalogo().entrada(i);
    QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, punto);
    VaciaColaImpresion(*app);
    const auto &venta = app->state<EstadoVenta>();
    ASSERT_EQ(venta.LineasTicket.size(), 2);
    EXPECT_EQ(venta.LineasTicket.at(1).Codigo, boton.Codigo);
}

// A finger anywhere along the middle of a family or article key on show
// reaches that key, its left edge included: neither panel lies over the
// other, whatever the display. The first article touched by its left edge
// is sold.
TEST_P(RecorridoPantallaVentaEnMotores, EveryFamilyAndArticleKeyOnShowTakesATouch)
{
    entra();
    FrmVentasTactilSuper &v = ventas();
    PanelArticulos &panel = *v.panelArticulos;
    QWidget *ventana = v.window();
    const auto puntos = [](const QWidget &tecla) {
        const int medio = tecla.height() / 2;
        return std::array{QPoint(2, medio), QPoint(tecla.width() / 2, medio), QPoint(tecla.width() - 3, medio)};
    };
    // Each key on show among `teclas` checked at its points; how many were on show.
    const auto alcanzadas = [&](const std::array<ui::TouchButton *, 30> &teclas) {
        int vistas = 0;
        for (const ui::TouchButton *tecla : teclas) {
            if (!tecla->isVisible())
                continue;
            ++vistas;
            for (const QPoint dentro : puntos(*tecla)) {
                const QPoint punto = tecla->mapTo(ventana, dentro);
                const QWidget *tocado = ventana->childAt(punto);
                EXPECT_EQ(tocado, tecla) << tecla->objectName().toStdString() << " at " << punto.x() << "," << punto.y()
                                         << " gives the touch to "
                                         << (tocado ? tocado->objectName().toStdString() : std::string("nothing"));
            }
        }
        return vistas;
    };
    const int familias = alcanzadas(v.panelFamilias->BtFamilia);
    alcanzadas(panel.BtArticulo);
    EXPECT_GT(familias, 0) << "the demo shows no family key";
    ASSERT_TRUE(panel.BtArticulo[0]->isVisible()) << "the demo page shows no first article";

    const ArticuloBoton boton = panel.catalogo().entrada(0);
    const auto &venta = app->state<EstadoVenta>();
    const auto antes = venta.LineasTicket.size();
    const QPoint izquierda = panel.BtArticulo[0]->mapTo(ventana, puntos(*panel.BtArticulo[0])[0]);
    QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, izquierda);
    VaciaColaImpresion(*app);
    ASSERT_EQ(venta.LineasTicket.size(), antes + 1);
    EXPECT_EQ(venta.LineasTicket.at(antes).Codigo, boton.Codigo);
    // The new line alone carries the row marker.
    QList<int> marcadas;
    for (int f = 0; f < v.Prueba->rowCount(); ++f)
        if (auto *item = v.Prueba->item(f, 0); item && item->text() == u"#")
            marcadas << f;
    EXPECT_EQ(marcadas, QList<int>{int(antes)});
}

TPV_ENGINE_TEST_SUITE(RecorridoPantallaVentaEnMotores);

} // namespace
} // namespace tpv
