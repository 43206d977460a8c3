// The sales screen on the demo bar as the till starts it: global settings,
// tariff schedules and catalogue loaded as the start-up loads them.
#include "backoffice/frm_buscar.h"
#include "backoffice/frm_mostrar_ficha_articulo.h"
#include "ui/frm_dibujos_mesas.h"
#include "catalogue/frm_nuevo_articulo.h"
#include "sales/frm_ventas_tactil_super.h"
#include "payment/frm_control_cajon_auto.h"
#include "ui/frm_cambia_cantidad.h"
#include "access/frm_apertura_sesion.h"
#include "core/carga_grupos_usuarios.h"
#include "sales/frm_gasolina.h"
#include "teclado_cantidad.h"
#include "state/estado_cajon.h"

#include "startup/acceso_inicio.h"
#include "access/energia_falsa.h"
#include "access/frm_salir.h"
#include "core/mensajes.h"

#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/estado_paneles.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/totales_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/accion_boton_operador.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/secuencia_teclado.h"
#include "platform/device_ports.h"
#include "sales/panel_articulos.h"
#include "sales/panel_familias.h"
#include "state/parametros_filas_creadas.h"
#include "startup/catalogo_inicio.h"
#include "startup/dispositivos_inicio.h"
#include "startup/parametros_globales.h"
#include "startup/rapidos_festivos.h"
#include "support/pseudo_terminal.h"
#include "support/till_test.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"
#include "ui/boton_flotante.h"
#include "ui/icono_bandeja.h"
#include "documents/acciones_sistema.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSystemTrayIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QTest>

#include <gtest/gtest.h>
#include <functional>
#include <map>

namespace {

using DialogsVentasDemo = tpv::platform::ScriptedDialogs;

class VentasDemoScreen : public tpv::test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        screen = openSalesScreen();
    }

    QString registro() { return t.dayLog(); }

    std::unique_ptr<tpv::FrmVentasTactilSuper> screen;
};

TEST_P(VentasDemoScreen, ArticleButtonsShowTheirTariffPrices)
{
    screen->panelFamilias->BtFamilia[0]->click();
    auto *panel = screen->panelArticulos;
    int conPrecio = 0;
    for (int i = 0; i < 30; ++i) {
        const auto &a = panel->catalogo().ArticulosBotones[i / 5][i % 5];
        if (a.Codigo.isEmpty() || !panel->LblPrecio[size_t(i)]->isVisible())
            continue;
        EXPECT_EQ(panel->LblPrecio[size_t(i)]->text(), QString::number(a.Pvp[0], 'f', 2).replace(u'.', u','))
            << a.Codigo.toStdString();
        ++conPrecio;
    }
    EXPECT_GT(conPrecio, 0);
    const QString log = registro();
    EXPECT_FALSE(log.contains(QStringLiteral("damepreciotarifa"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("calculo tarifa"))) << log.toStdString();
}

// The pending line's values reach the entry boxes, what the operator types
// reaches the pending line, and entering the code box selects its code.
TEST_P(VentasDemoScreen, EntryBoxesFollowThePendingLine)
{
    auto &pv = t->state<tpv::EstadoPantallaVentas>();
    pv.TxtCodigo = QStringLiteral("0101");
    pv.txtCantidad = QStringLiteral("3");
    pv.TxtDescripcion = QStringLiteral("CAÑA");
    tpv::RefrescaPantallaVentas(t.app());
    EXPECT_EQ(screen->TxtCodigo->text(), QStringLiteral("0101"));
    EXPECT_EQ(screen->txtCantidad->text(), QStringLiteral("3"));
    EXPECT_EQ(screen->TxtDescripcion->text(), QStringLiteral("CAÑA"));

    screen->txtPrecio->setFocus();
    screen->txtPrecio->clear();
    QTest::keyClicks(screen->txtPrecio, QStringLiteral("2,5"));
    EXPECT_EQ(pv.txtPrecio, QStringLiteral("2,5"));

    QFocusEvent entra(QEvent::FocusIn);
    QCoreApplication::sendEvent(screen->TxtCodigo, &entra);
    EXPECT_EQ(screen->TxtCodigo->selectedText(), QStringLiteral("0101"));
}

// The tariff clock shows the holiday tariff on a holiday, and the sales
// services stop working for the screen once it is gone.
TEST_P(VentasDemoScreen, TariffClockShowsHolidaysAndHooksEndWithTheScreen)
{
    t->state<tpv::DataEnvironment>().Connection1().execute(QStringLiteral("INSERT INTO festivos (Fecha) VALUES (?)"),
                                                          {QDate(2024, 3, 5)});
    tpv::CargaFestivos(t.app());
    screen->TmrTarifa_Timer();
    EXPECT_EQ(screen->LblTarifa->text(), QStringLiteral("Festivo"));
    EXPECT_TRUE(screen->LblTarifa->isVisibleTo(screen->FrameCentrado));

    screen.reset();
    EXPECT_FALSE(tpv::Servicio<tpv::AccionesPantallaVentas>(t.app()).Abierta(t.app()));
    tpv::RefrescaPantallaVentas(t.app());  // nothing to show on: does nothing
}

// The default family's page is on show after the load, and its first
// button adds its line to the stored table, the table's lines and the grid.
TEST_P(VentasDemoScreen, FirstArticleButtonAfterTheLoadAddsItsLine)
{
    const tpv::ArticuloBoton boton = screen->panelArticulos->catalogo().entrada(0);
    ASSERT_FALSE(boton.Codigo.isEmpty()) << "the load shows no article page";

    screen->panelArticulos->BtArticulo_Click(0);

    const auto &venta = t->state<tpv::EstadoVenta>();
    ASSERT_EQ(venta.LineasTicket.size(), 2);
    EXPECT_EQ(venta.LineasTicket.at(1).Codigo, boton.Codigo);
    EXPECT_EQ(venta.SiguienteLinea, 2);
    const auto rs = tpv::DameLineasMesa(t.app(), venta.MesaActual);
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Codigo")), boton.Codigo);
    EXPECT_EQ(venta.LineasTicket.at(1).Nlinea, QString::number(rs.integer(QStringLiteral("nlinea"))));
}

// A fuel price changed in the fuel dialog of a pressed button is that
// button's price at once: the next press offers the new price, not the one
// the page was loaded with.
TEST_P(VentasDemoScreen, AFuelPriceChangedFromItsButtonStaysWithTheButton)
{
    screen->panelFamilias->BtFamilia[0]->click();
    const QString codigo = screen->panelArticulos->catalogo().entrada(0).Codigo;
    ASSERT_FALSE(codigo.isEmpty());
    t->state<tpv::DataEnvironment>().Connection1().execute(
        QStringLiteral("UPDATE MaestroArticulos SET TipoArticulo = 'H', PVP1 = 1.5, PVP2 = 1.5, PVP3 = 1.5, PVP4 = 1.5, "
                       "PVP5 = 1.5, PVP6 = 1.5, PVP7 = 1.5, PVP8 = 1.5, PVP9 = 1.5, PVP10 = 1.5 WHERE Codigo = ?"),
        {codigo});
    screen->panelFamilias->BtFamilia[0]->click();
    ASSERT_EQ(screen->panelArticulos->catalogo().entrada(0).TipoArticulo, QStringLiteral("H"));
    tpv::CargaGruposUsuarios(t.app(), tpv::db::Recordset({QStringLiteral("Usuario"), QStringLiteral("Grupo")},
                                                         {{QStringLiteral("1"), QStringLiteral("ADMINISTRADORES")}}));
    t.dialogs().expect(QStringLiteral("FrmGasolina"), [this](QDialog &d) {
        t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [](QDialog &c) {
            auto &s = static_cast<tpv::FrmAperturaSesion &>(c);
            s.txtCantidad->setText(QStringLiteral("1"));
            s.AceptarAperturaSesion();
        });
        tpv::test::RespondeTeclado(t, QStringLiteral("1,6"));
        static_cast<tpv::FrmGasolina &>(d).Text1_Click();
    });
    screen->panelArticulos->BtArticulo_Click(0);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(t->state<tpv::EstadoVenta>().LineasTicket.size(), 1) << "a price change adds no line";
    EXPECT_DOUBLE_EQ(screen->panelArticulos->catalogo().entrada(0).Pvp[0], 1.6);
    EXPECT_DOUBLE_EQ(screen->panelArticulos->catalogo().entrada(0).Pvp[1], 1.5);
    EXPECT_DOUBLE_EQ(screen->panelArticulos->entradaPulsada().Pvp[0], 1.6);
}

// On the screen a touch on an article's price caption sells the article
// under it, and the description heading's key opens the article search.
TEST_P(VentasDemoScreen, ACaptionTouchSellsItsArticleAndTheDescriptionKeySearches)
{
    auto *panel = screen->panelArticulos;
    int i = 0;
    while (i < 30 && !panel->LblPrecio[size_t(i)]->isVisibleTo(panel))
        ++i;
    ASSERT_LT(i, 30) << "no article shows its price";
    const tpv::ArticuloBoton boton = panel->catalogo().entrada(i);
    QTest::mouseClick(panel->LblPrecio[size_t(i)], Qt::LeftButton);
    const auto &venta = t->state<tpv::EstadoVenta>();
    ASSERT_EQ(venta.LineasTicket.size(), 2);
    EXPECT_EQ(venta.LineasTicket.at(1).Codigo, boton.Codigo);

    bool buscado = false;
    t.dialogs().expect(QStringLiteral("FrmBuscar"), [&](QDialog &d) {
        buscado = true;
        static_cast<tpv::FrmBuscar &>(d).fpSalir->click();
    });
    ASSERT_NE(screen->CmdDescripcion, nullptr);
    screen->CmdDescripcion->click();
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(buscado);
    EXPECT_EQ(venta.LineasTicket.size(), 2) << "a search left adds nothing";
}

// A press of the secondary button on an article shows the article's card
// instead of selling it; any article press hides the big total button.
TEST_P(VentasDemoScreen, SecondaryPressOnAnArticleShowsItsCardAndSellsNothing)
{
    auto *panel = screen->panelArticulos;
    const tpv::ArticuloBoton boton = panel->catalogo().entrada(0);
    ASSERT_FALSE(boton.Codigo.isEmpty()) << "the load shows no article page";
    t->state<tpv::TotalesPantallaVentas>().FpbTotalVisible = true;
    QString enFicha;
    t.dialogs().expect(QStringLiteral("FrmMostrarFichaArticulo"), [&](QDialog &d) {
        enFicha = static_cast<tpv::FrmMostrarFichaArticulo &>(d).CodigoDelArticuloaModificar;
        d.reject();
    });
    QTest::mouseClick(panel->BtArticulo[0], Qt::RightButton);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(enFicha, boton.Codigo);
    EXPECT_EQ(t->state<tpv::EstadoVenta>().LineasTicket.size(), 1) << "the card sells nothing";
    EXPECT_FALSE(t->state<tpv::TotalesPantallaVentas>().FpbTotalVisible);
    EXPECT_TRUE(registro().contains(QStringLiteral("entramos en edicion")));
}

QStringList articulosDelPanel(tpv::PanelArticulos &panel)
{
    QStringList codigos;
    for (int i = 0; i < 30; ++i)
        if (panel.BtArticulo[size_t(i)]->isVisibleTo(&panel))
            codigos << panel.catalogo().ArticulosBotones[i / 5][i % 5].Codigo;
    return codigos;
}

// The quick-articles button shows the demo's quick articles, whatever their
// family, and the code being typed is dropped.
TEST_P(VentasDemoScreen, QuickArticlesButtonShowsTheQuickPanel)
{
    tpv::CargaRapidosHorario(t.app());
    screen->panelFamilias->BtFamilia[0]->click();
    t->state<tpv::EstadoPantallaVentas>().TxtCodigo = QStringLiteral("01");
    screen->CmdRapidos->click();
    EXPECT_EQ(screen->panelFamilias->FpbFamilias->text(), QStringLiteral("Articulos Rápidos"));
    EXPECT_TRUE(t->state<tpv::EstadoPantallaVentas>().FamiliaActual.isEmpty());
    EXPECT_FALSE(t->state<tpv::EstadoPaneles>().CargandoRapidos);
    // By description: "Café solo", "Caña", "Cortado", "Doble de cerveza".
    EXPECT_EQ(articulosDelPanel(*screen->panelArticulos),
              (QStringList{QStringLiteral("0201"), QStringLiteral("0101"), QStringLiteral("0202"), QStringLiteral("0102")}));
    EXPECT_TRUE(screen->TxtCodigo->text().isEmpty());
}

// With time windows, the panel shows the rows of the windows that hold the
// time (for the open table's place or every place), every row when none
// does, and the tariff clock follows the windows while the panel is shown.
TEST_P(VentasDemoScreen, QuickPanelFollowsItsTimeWindows)
{
    auto &c = t->state<tpv::DataEnvironment>().Connection1();
    c.execute(QStringLiteral("INSERT INTO rapidoshorario (Codigo, HoraIni, HoraFin) VALUES ('DES', ?, ?)"),
              {QTime(8, 0), QTime(12, 0)});
    c.execute(QStringLiteral("INSERT INTO rapidoshorario (Codigo, HoraIni, HoraFin) VALUES ('NOC', ?, ?)"),
              {QTime(20, 0), QTime(2, 0)});
    const auto rapido = [&](const char *codigo, const char *franja, const char *lugar) {
        c.execute(QStringLiteral("INSERT INTO ProductosRapidos (Codigo, MostrarConTarifa, MostrarLugar) VALUES (?, ?, ?)"),
                  {QString::fromLatin1(codigo), QString::fromLatin1(franja), QString::fromLatin1(lugar)});
    };
    rapido("0203", "DES", "T");
    rapido("0203", "DES", "T");      // two rows: two buttons
    rapido("0301", "DES", "NOPE");  // another place
    rapido("0103", "NOC", "T");
    tpv::CargaRapidosHorario(t.app());

    screen->CmdRapidos->click();
    EXPECT_EQ(articulosDelPanel(*screen->panelArticulos), (QStringList{QStringLiteral("0203"), QStringLiteral("0203")}));

    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(23, 30)));
    screen->TmrTarifa_Timer();
    EXPECT_EQ(articulosDelPanel(*screen->panelArticulos), QStringList{QStringLiteral("0103")});

    t->clock().set(QDateTime(QDate(2024, 3, 6), QTime(15, 0)));
    screen->TmrTarifa_Timer();
    EXPECT_EQ(articulosDelPanel(*screen->panelArticulos).size(), 8);

    // Once a family is open, the clock leaves the panel alone.
    screen->panelFamilias->BtFamilia[1]->click();
    const QStringList familia = articulosDelPanel(*screen->panelArticulos);
    t->clock().set(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
    screen->TmrTarifa_Timer();
    EXPECT_EQ(articulosDelPanel(*screen->panelArticulos), familia);
}

// The quick panel shows what its rows name, sellable or not and of any
// type; an article without a description keeps its place with its button
// hidden, and the articles after it are still on the panel, with no notice.
TEST_P(VentasDemoScreen, QuickPanelShowsEveryArticleItsRowsName)
{
    auto &c = t->state<tpv::DataEnvironment>().Connection1();
    c.execute(QStringLiteral("UPDATE MaestroArticulos SET Vendible = ? WHERE Codigo = '0201'"), {false});
    c.execute(QStringLiteral("UPDATE MaestroArticulos SET TipoArticulo = 'C' WHERE Codigo = '0202'"));
    c.execute(QStringLiteral("UPDATE MaestroArticulos SET Descripcion = NULL, DescripcionTactil = NULL, Orden = -1 "
                             "WHERE Codigo = '0101'"));
    tpv::CargaRapidosHorario(t.app());

    screen->CmdRapidos->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(screen->panelArticulos->catalogo().entrada(0).Codigo, QStringLiteral("0101"));
    EXPECT_EQ(articulosDelPanel(*screen->panelArticulos),
              (QStringList{QStringLiteral("0201"), QStringLiteral("0202"), QStringLiteral("0102")}));
    EXPECT_FALSE(registro().contains(QStringLiteral("DimensionaArticulosRapidos"))) << registro().toStdString();
}

// The screen fits 1024x768 and 1920x1080 (scaled and centred). With
// TPV_CAPTURAS set, the pictures are saved to <TPV_CAPTURAS>-<width>.png.
TEST_P(VentasDemoScreen, FitsCommonScreens)
{
    screen->panelFamilias->BtFamilia[0]->click();
    screen->panelArticulos->BtArticulo_Click(2);
    screen->panelArticulos->BtArticulo_Click(2);
    screen->panelArticulos->BtArticulo_Click(0);
    EXPECT_EQ(t->state<tpv::EstadoVenta>().LineasTicket.size(), 4);
    const char *carpeta = std::getenv("TPV_CAPTURAS");
    for (const QSize tamano : {QSize(1024, 768), QSize(1920, 1080)}) {
        screen->resize(tamano);
        QCoreApplication::processEvents();
        const QImage imagen = screen->grab().toImage();
        ASSERT_EQ(imagen.size(), tamano);
        const double escala = std::min(tamano.width() / double(tpv::FrmVentasTactilSuper::kAnchoDiseno),
                                       tamano.height() / double(tpv::FrmVentasTactilSuper::kAltoDiseno));
        EXPECT_GE(escala * tpv::FrmVentasTactilSuper::kAnchoDiseno, tamano.width() - 1);
        if (carpeta && !isServer())
            imagen.save(QString::fromLocal8Bit(carpeta) + QStringLiteral("-%1.png").arg(tamano.width()));
    }
}

// The screen's controls are its own widgets at the display's size: an
// article key adds its line and repaints what changed (the grid, the total,
// the key), never the keys and panels that stayed as they were.
TEST_P(VentasDemoScreen, AnArticleKeyRepaintsOnlyWhatChanged)
{
    struct Pinturas : QObject {
        std::map<const QObject *, int> veces;
        bool eventFilter(QObject *o, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                ++veces[o];
            return false;
        }
    } pinturas;
    screen->resize(1024, 768);
    screen->panelFamilias->BtFamilia[0]->click();
    QCoreApplication::processEvents();
    ASSERT_LT(screen->FrameCentrado->width(), tpv::FrmVentasTactilSuper::kAnchoDiseno);
    auto *tecla = screen->panelArticulos->BtArticulo[0];
    ASSERT_TRUE(tecla->isVisible());
    const QList<QWidget *> quietos = {screen->CmdOpciones, screen->Command1, screen->CmdCierre,
                                      screen->panelFamilias->BtFamilia[1], screen->panelArticulos->BtArticulo[4]};
    // The first touch makes the window the active one, which refreshes it.
    QTest::mouseClick(tecla, Qt::LeftButton);
    QCoreApplication::processEvents();
    for (QWidget *w : quietos + QList<QWidget *>{screen->Prueba->viewport(), screen->LblTotal})
        w->installEventFilter(&pinturas);
    const QString antes = screen->LblTotal->text();
    QTest::mouseClick(tecla, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_NE(screen->LblTotal->text(), antes);
    EXPECT_GT(pinturas.veces[screen->Prueba->viewport()], 0);
    EXPECT_GT(pinturas.veces[screen->LblTotal], 0);
    for (QWidget *w : quietos)
        EXPECT_EQ(pinturas.veces[w], 0) << w->objectName().toStdString();
}

// A code typed in the code box and Enter (or the OK key) adds its article to
// the stored table; an unknown code is told, not dropped silently.
// Only an article whose StockMax is 1 is sold by weight: pressed on its
// key or typed in the code box it takes the scale's weight as its
// quantity; with 0 or 2 it is sold by the unit either way.
TEST_P(VentasDemoScreen, OnlyAStockMaxOfOneIsWeighedByItsKeyAndByItsCode)
{
    const double stockMax[] = {0, 1, 2};
    auto &c = t->state<tpv::DataEnvironment>().Connection1().session();
    screen->panelFamilias->BtFamilia[0]->click();
    QStringList codigos;
    for (int i = 0; i < 3; ++i)
        codigos << screen->panelArticulos->catalogo().ArticulosBotones[0][i].Codigo;
    ASSERT_EQ(codigos.size(), 3);
    for (int i = 0; i < 3; ++i)
        c.execute(QStringLiteral("UPDATE MaestroArticulos SET StockMax = ?, PararCantidad = ? WHERE Codigo = ?"),
                  {stockMax[i], false, codigos[i]});
    // The family's keys read the articles again.
    screen->panelFamilias->BtFamilia[1]->click();
    screen->panelFamilias->BtFamilia[0]->click();
    auto &p = t->state<tpv::EstadoPantallaVentas>();
    t->state<tpv::AjustesDispositivos>().BalanzaTipo = QStringLiteral("0");
    const auto &venta = t->state<tpv::EstadoVenta>();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(stockMax[i]);
        const double esperada = stockMax[i] == 1 ? 0.5 : 1;
        for (const bool porTecla : {true, false}) {
            SCOPED_TRACE(porTecla ? "key" : "typed code");
            p.Label7Visible = true;
            p.Label7 = QStringLiteral("0,500");
            const qsizetype antes = venta.LineasTicket.size();
            if (porTecla) {
                screen->panelArticulos->BtArticulo[size_t(i)]->click();
            } else {
                screen->TxtCodigo->setFocus();
                QTest::keyClicks(screen->TxtCodigo, codigos[i]);
                QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
            }
            ASSERT_EQ(venta.LineasTicket.size(), antes + 1);
            EXPECT_EQ(venta.LineasTicket.last().Codigo, codigos[i]);
            EXPECT_DOUBLE_EQ(venta.LineasTicket.last().Cantidad, esperada);
        }
    }
}

TEST_P(VentasDemoScreen, TypedCodeAndEnterOrOkAddTheArticle)
{
    const auto &venta = t->state<tpv::EstadoVenta>();
    screen->TxtCodigo->setFocus();
    QTest::keyClicks(screen->TxtCodigo, QStringLiteral("0201"));
    QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
    ASSERT_EQ(venta.LineasTicket.size(), 2);
    EXPECT_EQ(venta.LineasTicket.at(1).Codigo, QStringLiteral("0201"));
    EXPECT_TRUE(screen->TxtCodigo->text().isEmpty());

    QTest::keyClicks(screen->TxtCodigo, QStringLiteral(" 0102 "));
    // The code box's entry key shows its picture, without a caption.
    EXPECT_TRUE(screen->fpBtn2->caption().isEmpty());
    EXPECT_EQ(screen->fpBtn2->picture().toImage(), tpv::ui::FrmDibujosMesas::ImageList128(19).toImage());
    screen->fpBtn2->click();
    ASSERT_EQ(venta.LineasTicket.size(), 3);
    EXPECT_EQ(venta.LineasTicket.at(2).Codigo, QStringLiteral("0102"));
    EXPECT_EQ(tpv::DameLineasMesa(t.app(), venta.MesaActual).recordCount(), 2);

    // The unknown code is told and nothing is added.
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<tpv::EstadoDialogos>().TextoMensaje;
        d.reject();
    });
    QTest::keyClicks(screen->TxtCodigo, QStringLiteral("9999"));
    QTest::keyClick(screen->TxtCodigo, Qt::Key_Enter);
    EXPECT_EQ(aviso, QStringLiteral("El articulo no existe 9999") + QChar(13)
                         + QStringLiteral("si quiere crear el articulo, necesita seleccionar una familia"));
    EXPECT_EQ(venta.LineasTicket.size(), 3);
    // The code stays selected: the next scan replaces it, not appended.
    EXPECT_EQ(screen->TxtCodigo->selectedText(), QStringLiteral("9999"));
    QTest::keyClicks(screen->TxtCodigo, QStringLiteral("9001"));
    EXPECT_EQ(screen->TxtCodigo->text(), QStringLiteral("9001"));
}

// A code too short for the code box's lookup (two characters or fewer),
// by Enter or by the OK key: a timed notice, nothing added, and the code
// stays in the box selected, so the next code typed replaces it.
TEST_P(VentasDemoScreen, AShortCodeIsToldAndKeptSelected)
{
    const auto &venta = t->state<tpv::EstadoVenta>();
    for (const auto &[codigo, conTecla] : {std::pair{"99", false}, std::pair{"7", true}}) {
        SCOPED_TRACE(codigo);
        QString aviso;
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
            aviso = t->state<tpv::EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        screen->TxtCodigo->setFocus();
        screen->TxtCodigo->clear();
        QTest::keyClicks(screen->TxtCodigo, QString::fromLatin1(codigo));
        if (conTecla)
            screen->fpBtn2->click();
        else
            QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
        EXPECT_EQ(aviso, QStringLiteral("Código no encontrado"));
        EXPECT_EQ(venta.LineasTicket.size(), 1);
        EXPECT_EQ(screen->TxtCodigo->text(), QString::fromLatin1(codigo));
        EXPECT_EQ(screen->TxtCodigo->selectedText(), QString::fromLatin1(codigo));
        t.dialogs().verifyAllShown();
    }
}

// In a shop the OK key runs the PLU entry of the code box and, answered or
// cancelled, hands the keyboard back to the code box.
TEST_P(VentasDemoScreen, TheShopsOkKeyAsksThePluAndGivesTheCodeBoxTheFocus)
{
    t->state<tpv::ParametrosPantallaVentas>().EsTienda = true;
    screen->TxtCodigo->setText(QStringLiteral("999"));
    screen->fpBtn2->setFocus();
    QString titulo;
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
        titulo = static_cast<tpv::FrmCambiaCantidad &>(d).Titulo();
        d.reject();
    });
    screen->fpBtn2->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(titulo, QStringLiteral(" PLU "));
    EXPECT_EQ(screen->TxtCodigo->text(), QStringLiteral("999"));
    EXPECT_EQ(screen->focusWidget(), screen->TxtCodigo);
}

// The new-article entry of an article page opens the creation form for a
// code still to be typed, in the family shown; left, it adds nothing and
// the family's page is drawn again.
TEST_P(VentasDemoScreen, NewArticleButtonOpensTheCreationForm)
{
    t->state<tpv::ParametrosFilasCreadas>().ArticuloNuevoFam = true;
    screen->panelFamilias->BtFamilia[0]->click();
    auto &panel = *screen->panelArticulos;
    int nuevo = -1;
    for (int i = 0; i < 30 && nuevo < 0; ++i)
        if (panel.catalogo().entrada(i).TipoArticulo == QStringLiteral("NUEVO"))
            nuevo = i;
    ASSERT_GE(nuevo, 0) << "the page shows no new-article entry";
    const QString familia = t->state<tpv::EstadoPantallaVentas>().FamiliaActual;
    t.dialogs().expect(QStringLiteral("FrmNuevoArticulo"), [&](QDialog &d) {
        auto &f = static_cast<tpv::FrmNuevoArticulo &>(d);
        EXPECT_TRUE(f.txtNombre[0]->text().isEmpty());
        EXPECT_TRUE(f.txtNombre[0]->isEnabled());
        EXPECT_EQ(f.FamiliaElegida, familia);
        EXPECT_TRUE(f.lblcodigo->text().startsWith(familia));
        d.reject();
    });
    panel.BtArticulo[size_t(nuevo)]->click();
    // The family pressed again shows its own code, not the entry's marker.
    EXPECT_EQ(screen->TxtCodigo->text(), familia);
    EXPECT_EQ(t->state<tpv::EstadoVenta>().LineasTicket.size(), 1);
}

// The clock on the screen follows the till's clock.
TEST_P(VentasDemoScreen, ClockTicks)
{
    EXPECT_EQ(screen->lblclock->text(), QStringLiteral("10:00"));
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 7)));
    QTRY_COMPARE_WITH_TIMEOUT(screen->lblclock->text(), QStringLiteral("10:07"), 3000);
}

// The load registers the notification-area icon, its mouse messages
// reaching the hidden box picGancho, with the screen's tip (no maker's
// address stands in it). A message while the screen is not hidden deletes
// nothing; while it is hidden any message, a plain move or the desktop's
// double click, deletes the hide marker, and the next tick brings the
// screen back.
TEST_P(VentasDemoScreen, TheTrayIconIsRegisteredByTheLoadAndBringsTheHiddenScreenBack)
{
    const auto &icono = screen->IconoBandeja;
    ASSERT_NE(screen->picGancho, nullptr);
    EXPECT_EQ(screen->picGancho->objectName(), QStringLiteral("picGancho"));
    EXPECT_FALSE(screen->picGancho->isVisible());
    EXPECT_EQ(icono.cbSize, 88);
    EXPECT_EQ(icono.hWnd, screen->picGancho);
    EXPECT_EQ(icono.uID, 1);
    EXPECT_EQ(icono.uFlags, 7);
    EXPECT_EQ(icono.uCallbackMessage, 512);
    EXPECT_FALSE(icono.hIcon.isNull());
    EXPECT_EQ(icono.szTip,
              (QStringLiteral(" Ventas PALVO (Click para Visualizar)") + QChar(13) + QStringLiteral("  ") + QChar(0))
                  .leftJustified(64, u' '));
    ASSERT_NE(screen->Bandeja, nullptr);
    EXPECT_EQ(screen->Bandeja->toolTip(), QStringLiteral(" Ventas PALVO (Click para Visualizar)\r  "));
    // Shown only where the desktop has a notification area (offscreen there
    // is none), and nothing is told either way.
    EXPECT_EQ(screen->Bandeja->isVisible(), QSystemTrayIcon::isSystemTrayAvailable());
    EXPECT_FALSE(registro().contains(QStringLiteral("IconoBandeja"))) << registro().toStdString();

    const QString marcador = t.folder().file(QStringLiteral("ocultame.dat"));
    {
        QFile f(marcador);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Apaga\n");
    }
    emit screen->Bandeja->activated(QSystemTrayIcon::Trigger);
    EXPECT_EQ(screen->MensajeBandeja.Mensaje, 514);
    EXPECT_TRUE(QFileInfo::exists(marcador));

    const auto ocultaYVuelve = [&](const std::function<void()> &toque) {
        ASSERT_TRUE(tpv::OcultaTrasOtroPrograma(t.app(), screen.get()));
        auto *vigia = screen->findChild<tpv::ui::BotonFlotante *>();
        ASSERT_NE(vigia, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vigia->VentasOculta(); }, 3000));
        EXPECT_TRUE(screen->isMinimized());
        toque();
        EXPECT_FALSE(QFileInfo::exists(marcador));
        EXPECT_FALSE(screen->MensajeBandeja.Ocupado);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !vigia->VentasOculta(); }, 3000));
        EXPECT_FALSE(screen->isMinimized());
    };
    ocultaYVuelve([&] { screen->picGancho_MouseMove(512); });
    ocultaYVuelve([&] {
        emit screen->Bandeja->activated(QSystemTrayIcon::DoubleClick);
        EXPECT_EQ(screen->MensajeBandeja.Mensaje, 515);
    });
}

// The exit key goes through the exit dialog: cancelled, the screen stays;
// a way out the dialog granted closes the screen and ends the program.
TEST_P(VentasDemoScreen, ExitKeyLeavesThroughTheExitDialog)
{
    QStringList energia;
    tpv::test::EnergiaFalsa::instala(t.app(), energia);
    // A table changed after its pre-ticket is marked so before the dialog,
    // even when the dialog is then cancelled.
    auto &venta = t->state<tpv::EstadoVenta>();
    venta.PonMesaImpresa(true);
    t->state<tpv::EstadoPantallaVentas>().ModificadaTrasPreticket = true;
    // The notification-area icon goes with the dialog, whatever its answer.
    ASSERT_NE(screen->Bandeja, nullptr);
    t.dialogs().expect(QStringLiteral("FrmSalir"), DialogsVentasDemo::clickButton(QStringLiteral("Command3")));
    screen->Command1->click();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(energia.isEmpty());
    EXPECT_EQ(screen->Bandeja, nullptr);
    EXPECT_EQ(screen->findChildren<QSystemTrayIcon *>().size(), 0);
    EXPECT_EQ(screen->IconoBandeja.hWnd, screen->picGancho);
    EXPECT_EQ(screen->IconoBandeja.uID, 1);
    tpv::db::Recordset marcada = db().query(QStringLiteral("SELECT Modificado FROM DefMesas WHERE nMesa = ?"), {venta.MesaActual});
    ASSERT_FALSE(marcada.isEmpty());
    EXPECT_TRUE(marcada.yes(QStringLiteral("Modificado")));

    // Closed without a choice: still nothing.
    t.dialogs().expect(QStringLiteral("FrmSalir"), [&](QDialog &d) {
        d.reject();
    });
    screen->Command1->click();
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(energia.isEmpty());

    // A Dallas key's exit sequence typed before the key changes the
    // operator instead: no exit dialog.
    auto &aj = t->state<tpv::AjustesDispositivos>();
    aj.LlaveDallas = true;
    t->state<tpv::AjustesPantallaVentas>().CodigoSalidaOculta = QStringLiteral("QHTB");
    int operador = 0;
    tpv::test::Ganchos<tpv::BotonOperador>(t.app()).Accion = [&](tpv::App &) { ++operador; };
    t->state<tpv::SecuenciaTeclado>().SecuenciaTeclas = QStringLiteral("12qhtb");
    screen->Command1->click();
    EXPECT_EQ(operador, 1);
    EXPECT_TRUE(t->state<tpv::SecuenciaTeclado>().SecuenciaTeclas.isEmpty());
    EXPECT_TRUE(screen->isVisible());
    aj.LlaveDallas = false;

    // Leaving says goodbye on the customer display.
    tpv::test::PseudoTerminal visor;
    ASSERT_TRUE(visor.isValid());
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(tpv::platform::kPortsSection),
                                     QStringLiteral("COM4"), visor.slavePath());
    aj.VisorActivo = true;
    aj.PuertoVisor = QStringLiteral("COM4");
    aj.TipoVisor = QStringLiteral("0");
    // The cash machine's payment monitor ends with the program.
    t->state<tpv::EstadoCajon>().ConCajonAuto = true;
    tpv::MuestraMonitorCajon(t.app(), screen.get());
    tpv::DetieneMonitorCajon(t.app());
    ASSERT_NE(tpv::MonitorCajon(t.app()), nullptr);
    t.dialogs().expect(QStringLiteral("FrmSalir"), [&](QDialog &d) {
        t->state<tpv::EstadoSalida>().TipoSalida = QStringLiteral("WINDOWS");
        d.accept();
    });
    screen->Command1->click();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(tpv::MonitorCajon(t.app()), nullptr);
    t->state<tpv::EstadoCajon>().ConCajonAuto = false;
    EXPECT_EQ(energia, QStringList{QStringLiteral("salir")});
    EXPECT_TRUE(registro().contains(QStringLiteral("Descargamos")));
    EXPECT_TRUE(visor.readFromDevice(400, 500).contains("ADIOS"));
}

// The window manager's close key on the sales window asks as the exit key
// does: declined, the window and the table's line stay; a way out granted
// closes it.
TEST_P(VentasDemoScreen, TheWindowManagersCloseAsksAsTheExitKey)
{
    QStringList energia;
    tpv::test::EnergiaFalsa::instala(t.app(), energia);
    screen->panelArticulos->BtArticulo_Click(0);
    ASSERT_EQ(t->state<tpv::EstadoVenta>().LineasTicket.size(), 2);
    t.dialogs().expect(QStringLiteral("FrmSalir"), DialogsVentasDemo::clickButton(QStringLiteral("Command3")));
    QCloseEvent cierre;
    QCoreApplication::sendEvent(screen.get(), &cierre);
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(cierre.isAccepted());
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(energia.isEmpty());
    EXPECT_EQ(t->state<tpv::EstadoVenta>().LineasTicket.size(), 2);

    t.dialogs().expect(QStringLiteral("FrmSalir"), [&](QDialog &d) {
        t->state<tpv::EstadoSalida>().TipoSalida = QStringLiteral("WINDOWS");
        d.accept();
    });
    QCloseEvent otro;
    QCoreApplication::sendEvent(screen.get(), &otro);
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(energia, QStringList{QStringLiteral("salir")});
}

// The sales screen the login opened belongs to the program's state: ending
// the program with it open tears it down without reading state already gone.
TEST_P(VentasDemoScreen, EndingTheProgramWithTheScreenOpenIsClean)
{
    screen->panelArticulos->BtArticulo_Click(0);
    const QPointer<QWidget> vista = screen.get();
    t->state<tpv::EstadoAccesoInicio>().PantallaVentas = screen.release();
    t.termina();
    EXPECT_TRUE(vista.isNull());
}

// The sales screen's load leaves the customer display blank for the first
// sale.
TEST_P(VentasDemoScreen, TheLoadBlanksTheCustomerDisplay)
{
    screen.reset();
    tpv::test::PseudoTerminal visor;
    ASSERT_TRUE(visor.isValid());
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(tpv::platform::kPortsSection),
                                     QStringLiteral("COM4"), visor.slavePath());
    auto &aj = t->state<tpv::AjustesDispositivos>();
    aj.VisorActivo = true;
    aj.PuertoVisor = QStringLiteral("COM4");
    aj.TipoVisor = QStringLiteral("0");
    screen = openSalesScreen();
    const QByteArray escrito = visor.readFromDevice(40, 500);
    EXPECT_TRUE(escrito.contains(QByteArray(40, ' '))) << escrito.toStdString();
    EXPECT_FALSE(escrito.contains('*'));
}

TPV_ENGINE_TEST_SUITE(VentasDemoScreen);

} // namespace
