// The code box, the search key, the keyboard and the table keys of the
// sales screen on the demo bar, on each engine.
#include "sales/frm_ventas_tactil_super.h"

#include "core/servicios.h"
#include "state/accion_boton_operador.h"
#include "state/acciones_pantalla_ventas.h"
#include "access/frm_apertura_sesion.h"
#include "access/login_camarero.h"
#include "core/operadores.h"
#include "state/identificacion_operador.h"
#include "state/secuencia_teclado.h"
#include "backoffice/busqueda_articulos.h"
#include "backoffice/frm_reserva.h"
#include "backoffice/frm_buscar.h"
#include "catalogue/frm_nuevo_articulo.h"
#include "core/carga_grupos_usuarios.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "orders/selector_mesa.h"
#include "sales/cambio_mesa.h"
#include "ui/frm_cambia_cantidad.h"
#include "sales/panel_familias.h"
#include "state/totales_pantalla_ventas.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_restricciones.h"
#include "state/estado_mesa_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/teclea_clave.h"
#include "rights/frm_clave.h"
#include "orders/frm_plano_grafico.h"
#include "startup/mesas_lugares_zonas.h"
#include "support/till_test.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace tpv {
namespace {

class CodigosMesasScreen : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        // The tables are chosen from the list, not from the demo's plan.
        t->state<ParametrosPantallaVentas>().PlaningGrafico = false;
    }

    void abre() { screen = openSalesScreen(); }

    // Code and quantity of the stored lines of a table, in line order.
    QStringList lineas(const QString &mesa)
    {
        QStringList l;
        db::Recordset rs = DameLineasMesa(t.app(), mesa);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            l << rs.text(QStringLiteral("Codigo")) + u'x' + QString::number(rs.number(QStringLiteral("Cantidad")));
        return l;
    }

    db::Recordset mesa(const QString &n)
    {
        db::Recordset rs = db().query(QStringLiteral("SELECT * FROM DefMesas WHERE nMesa = ?"), {n});
        rs.moveFirst();
        return rs;
    }

    // The table chooser picks `n`.
    void eligeMesa(const QString &n)
    {
        t.dialogs().expect(QStringLiteral("FrmPlaning"), [n](QDialog &d) {
            auto &plano = static_cast<FrmPlaning &>(d);
            plano.seleccionaMesa(n);
            plano.Aceptar->click();
        });
    }

    void teclea(const QString &texto)
    {
        screen->TxtCodigo->setFocus();
        QTest::keyClicks(screen->TxtCodigo, texto);
    }

    std::unique_ptr<FrmVentasTactilSuper> screen;
};

TEST_P(CodigosMesasScreen, AQuantityTypedBeforeXGoesToTheNextArticle)
{
    abre();
    teclea(QStringLiteral("003"));
    QTest::keyClick(screen->TxtCodigo, Qt::Key_X);
    EXPECT_EQ(screen->txtCantidad->text(), QStringLiteral("003"));
    EXPECT_TRUE(screen->TxtCodigo->text().isEmpty());
    teclea(QStringLiteral("0201"));
    QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
    EXPECT_EQ(lineas(QStringLiteral("1")), QStringList{QStringLiteral("0201x3")});

    // Not a number: one unit. Two characters or fewer: "X" is typed.
    teclea(QStringLiteral("ABC"));
    QTest::keyClick(screen->TxtCodigo, Qt::Key_X);
    EXPECT_EQ(screen->txtCantidad->text(), QStringLiteral("1"));
    teclea(QStringLiteral("12"));
    QTest::keyClick(screen->TxtCodigo, Qt::Key_X);
    EXPECT_EQ(screen->TxtCodigo->text(), QStringLiteral("12x"));
}

TEST_P(CodigosMesasScreen, AMissingCodeIsCreatedInTheFamilyShownAndAdded)
{
    t->state<ParametrosFilasCreadas>().ArticuloNuevoAuto = true;
    abre();
    screen->panelFamilias->BtFamilia[0]->click();
    const QString familia = t->state<EstadoPantallaVentas>().FamiliaActual;
    ASSERT_FALSE(familia.isEmpty());
    QString codigo;
    t.dialogs().expect(QStringLiteral("FrmNuevoArticulo"), [&](QDialog &d) {
        auto &f = static_cast<FrmNuevoArticulo &>(d);
        // The code typed is the main barcode; the internal code is the
        // family's first free one. Both are locked.
        EXPECT_EQ(f.txtNombre[0]->text(), QStringLiteral("777"));
        EXPECT_FALSE(f.txtNombre[0]->isEnabled());
        EXPECT_EQ(f.FamiliaElegida, familia);
        codigo = f.lblcodigo->text();
        EXPECT_TRUE(codigo.startsWith(familia));
        EXPECT_FALSE(f.lblcodigo->isEnabled());
        // Without a description nothing is stored and the form stays.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Falta la descripción del artículo"));
            m.accept();
        });
        f.FpGrabar->click();
        EXPECT_EQ(db().query(QStringLiteral("SELECT Codigo FROM MaestroArticulos WHERE Codigo = ?"), {codigo}).recordCount(), 0);
        f.txtNombre[1]->setText(QStringLiteral("Tostada"));
        f.txtNombre[3]->setText(QStringLiteral("2,40"));
        f.FpGrabar->click();
    });
    teclea(QStringLiteral("777"));
    QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
    // Looked up again, the barcode finds the new article.
    EXPECT_EQ(lineas(QStringLiteral("1")), QStringList{codigo + QStringLiteral("x1")});
    db::Recordset rs = db().query(QStringLiteral("SELECT * FROM MaestroArticulos WHERE CodigoBarras = '777'"));
    ASSERT_EQ(rs.recordCount(), 1);
    rs.moveFirst();
    EXPECT_EQ(rs.text(QStringLiteral("CodigoFamilia")), familia);
    EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("TOSTADA"));
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("PVP1")), 2.4);
    // The family pressed again shows its code in the box, as a press does.
    EXPECT_EQ(screen->TxtCodigo->text(), familia);
}

TEST_P(CodigosMesasScreen, AMissingCodeLeftUncreatedAddsNothing)
{
    abre();
    screen->panelFamilias->BtFamilia[0]->click();
    // The question's third key creates; the plain answer ends it.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.endsWith(QStringLiteral("Pulse boton nuevo articulo, para crearlo")));
        d.accept();
    });
    teclea(QStringLiteral("778"));
    QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("El articulo no existe 778")));
        platform::ScriptedDialogs::clickButton(QStringLiteral("Command3"))(d);
    });
    t.dialogs().expect(QStringLiteral("FrmNuevoArticulo"), [](QDialog &d) { d.reject(); });
    teclea(QStringLiteral("778"));
    QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
    EXPECT_TRUE(lineas(QStringLiteral("1")).isEmpty());
    EXPECT_TRUE(screen->TxtCodigo->text().isEmpty());
}

TEST_P(CodigosMesasScreen, TheSearchAddsTheArticleChosenAndACancelNothing)
{
    abre();
    t.dialogs().expect(QStringLiteral("FrmBuscar"), [](QDialog &d) {
        auto &b = static_cast<FrmBuscar &>(d);
        b.TxtBuscar->setText(QStringLiteral("cortado"));
        b.Command7->click();  // search now, not after the typing pause
        ASSERT_EQ(b.Buscar->rowCount(), 2);  // the article found and the empty row
        b.fpAceptar->click();
    });
    screen->fpBtn1->click();
    EXPECT_EQ(lineas(QStringLiteral("1")), QStringList{QStringLiteral("0202x1")});

    screen->TxtCodigo->setText(QStringLiteral("0101"));
    t->state<EstadoPantallaVentas>().TxtCodigo = QStringLiteral("0101");
    t.dialogs().expect(QStringLiteral("FrmBuscar"), [](QDialog &d) { static_cast<FrmBuscar &>(d).fpSalir->click(); });
    QTest::keyClick(screen->TxtCodigo, Qt::Key_F2);
    EXPECT_TRUE(screen->TxtCodigo->text().isEmpty());
    EXPECT_EQ(lineas(QStringLiteral("1")).size(), 1);
}

TEST_P(CodigosMesasScreen, AShopsSearchAddsTheChoiceAtOnceAndIsShownAgainAsItWasLeft)
{
    abre();
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    const QDialog *primero = nullptr;
    t.dialogs().expect(QStringLiteral("FrmBuscar"), [&](QDialog &d) {
        auto &b = static_cast<FrmBuscar &>(d);
        primero = &d;
        EXPECT_GT(b.Buscar->rowCount(), 40);  // the whole catalogue in memory
        b.TxtBuscar->setText(QStringLiteral("cortado"));
        b.fpAceptar->click();  // takes the pending search
    });
    screen->fpBtn1->click();
    EXPECT_EQ(lineas(QStringLiteral("1")), QStringList{QStringLiteral("0202x1")});
    EXPECT_TRUE(screen->TxtCodigo->text().isEmpty());

    t.dialogs().expect(QStringLiteral("FrmBuscar"), [&](QDialog &d) {
        EXPECT_EQ(&d, primero);
        auto &b = static_cast<FrmBuscar &>(d);
        EXPECT_EQ(b.TxtBuscar->text(), QStringLiteral("cortado"));
        EXPECT_EQ(b.CodigoFila(0), QStringLiteral("0202"));
        b.fpSalir->click();
    });
    screen->fpBtn1->click();
    EXPECT_EQ(lineas(QStringLiteral("1")).size(), 1);
}

TEST_P(CodigosMesasScreen, TheSearchFindsByBarcodeFamilyAndPartOfTheText)
{
    const auto codigos = [this](const QString &texto) {
        QStringList l;
        db::Recordset rs = BuscaArticulos(t.app(), texto);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            l << rs.text(QStringLiteral("Codigo"));
        return l;
    };
    EXPECT_EQ(codigos(QStringLiteral("8410000001078")), QStringList{QStringLiteral("0107")});
    EXPECT_EQ(codigos(QStringLiteral("postres")).size(), 3);  // the family's description
    // A typed % or _ is a character of the text, not a wildcard.
    for (const char *comodin : {"%", "_", "po%tres"})
        EXPECT_TRUE(codigos(QString::fromLatin1(comodin)).isEmpty()) << comodin;
    EXPECT_EQ(codigos(QStringLiteral("LECHE")),
              (QStringList{QStringLiteral("0503"), QStringLiteral("0203")}));  // by description
    EXPECT_EQ(codigos(QString()).size(), 43);  // the two type C variants of the toast are never listed
    EXPECT_TRUE(codigos(QStringLiteral("%' OR '1'='1")).isEmpty());
}

TEST_P(CodigosMesasScreen, DallasKeysTypedPressTheOperatorKeyOnEnter)
{
    auto &aj = t->state<AjustesDispositivos>();
    abre();
    int operador = 0;
    tpv::test::Ganchos<BotonOperador>(t.app()).Accion = [&](App &) { ++operador; };
    auto &secuencia = t->state<SecuenciaTeclado>().SecuenciaTeclas;
    secuencia.clear();
    // The reader types like a keyboard; here straight at the screen.
    QWidget *pantalla = screen.get();
    QTest::keyClicks(pantalla, QStringLiteral("qh"));
    EXPECT_TRUE(secuencia.isEmpty());  // without Dallas keys nothing is collected
    aj.LlaveDallas = true;
    QTest::keyClicks(pantalla, QStringLiteral("12"));
    QTest::keyClick(pantalla, Qt::Key_Return);
    EXPECT_EQ(secuencia, QStringLiteral("12"));
    EXPECT_EQ(operador, 0);
    QTest::keyClicks(pantalla, QStringLiteral("qhtb"));
    QTest::keyClick(pantalla, Qt::Key_Return);
    EXPECT_EQ(operador, 1);
    EXPECT_TRUE(secuencia.isEmpty());
}

// The hidden exit of the table chooser: the chooser closes without a table,
// and the plan key then asks for the operator again with the keys typed
// emptied; the table open before stays open.
TEST_P(CodigosMesasScreen, TheChoosersHiddenExitAsksForTheOperatorAgain)
{
    abre();
    const QString antes = t->state<EstadoVenta>().MesaActual;
    int operador = 0;
    tpv::test::Ganchos<BotonOperador>(t.app()).Accion = [&](App &) { ++operador; };
    t->state<AjustesDispositivos>().LlaveDallas = true;
    auto &secuencia = t->state<SecuenciaTeclado>().SecuenciaTeclas;
    secuencia.clear();
    t.dialogs().expect(QStringLiteral("FrmPlaning"), [&](QDialog &d) {
        // Typed while the chooser is up, in any letter case.
        secuencia = QStringLiteral("1qHtB2");
        static_cast<FrmPlaning &>(d).Command6->click();  // asks nothing
    });
    screen->CmdPlaning->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(operador, 1);
    EXPECT_TRUE(secuencia.isEmpty());
    EXPECT_EQ(t->state<EstadoVenta>().MesaActual, antes);
}

// The options key: the hidden exit sequence of the Dallas keys runs the
// operator key instead; otherwise the big total key is hidden and, on a
// till without the operators' picture grid, the operator key follows.
TEST_P(CodigosMesasScreen, TheOptionsKeyGivesWayToTheOperatorKey)
{
    abre();
    int operador = 0;
    tpv::test::Ganchos<BotonOperador>(t.app()).Accion = [&](App &) { ++operador; };
    t->state<AjustesDispositivos>().LlaveDallas = true;
    t->state<SecuenciaTeclado>().SecuenciaTeclas = QStringLiteral("qhtb");
    screen->CmdOpciones->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(operador, 1);
    EXPECT_TRUE(t->state<SecuenciaTeclado>().SecuenciaTeclas.isEmpty());

    t->state<AjustesDispositivos>().LlaveDallas = false;
    for (const bool grafico : {true, false}) {
        t->state<AjustesPantallaVentas>().OperadorGrafico = grafico;
        t->state<TotalesPantallaVentas>().FpbTotalVisible = true;
        t.dialogs().expect(QStringLiteral("frmopciones"), [this](QDialog &d) {
            EXPECT_FALSE(t->state<TotalesPantallaVentas>().FpbTotalVisible);
            d.reject();
        });
        operador = 0;
        screen->CmdOpciones->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(operador, grafico ? 0 : 1) << grafico;
    }
}

// A change made elsewhere to the open table brings the graphic plan up a
// moment later; a change to another table does nothing.
TEST_P(CodigosMesasScreen, AChangeToTheOpenTableFromElsewhereBringsThePlanUp)
{
    abre();
    auto &acciones = Servicio<AccionesPantallaVentas>(t.app());
    acciones.RefrescaVistaMesa(t.app(), QStringLiteral("otra"));
    EXPECT_FALSE(screen->Timer7->isActive());
    acciones.RefrescaVistaMesa(t.app(), t->state<EstadoVenta>().MesaActual);
    EXPECT_TRUE(screen->Timer7->isActive());
    EXPECT_EQ(screen->Timer7->interval(), 200);
    screen->Timer7->stop();
}

TEST_P(CodigosMesasScreen, SwitchingTablesClosesAnEmptyOneAndKeepsOneWithLines)
{
    abre();
    auto &venta = t->state<EstadoVenta>();
    ASSERT_EQ(venta.MesaActual, QStringLiteral("1"));
    ASSERT_TRUE(mesa(QStringLiteral("1")).yes(QStringLiteral("MesaAbierta")));

    eligeMesa(QStringLiteral("5"));
    screen->CmdPlaning->click();
    EXPECT_EQ(venta.MesaActual, QStringLiteral("5"));
    EXPECT_FALSE(mesa(QStringLiteral("1")).yes(QStringLiteral("MesaAbierta")));
    EXPECT_TRUE(mesa(QStringLiteral("5")).yes(QStringLiteral("MesaAbierta")));

    teclea(QStringLiteral("0201"));
    QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
    eligeMesa(QStringLiteral("1"));
    screen->CmdPlaning->click();
    EXPECT_EQ(venta.MesaActual, QStringLiteral("1"));
    EXPECT_TRUE(mesa(QStringLiteral("5")).yes(QStringLiteral("MesaAbierta")));
    EXPECT_TRUE(mesa(QStringLiteral("5")).text(QStringLiteral("OperadorBloqueo")).isEmpty());
    EXPECT_EQ(venta.SiguienteLinea, 1);

    // Back on table 5: its line is loaded, with the cursor on it.
    eligeMesa(QStringLiteral("5"));
    screen->CmdPlaning->click();
    EXPECT_EQ(venta.SiguienteLinea, 2);
    EXPECT_EQ(t->state<EstadoPantallaVentas>().LineaActual, 1);
    EXPECT_EQ(lineas(QStringLiteral("5")), QStringList{QStringLiteral("0201x1")});
}

// Moving lines to a table of another tariff asks about the prices when
// TRASPASO_MESA_PVP is "S" in any letter case, and not when it is "N".
TEST_P(CodigosMesasScreen, TheTransferAsksAboutPricesWhenTheSettingIsSInAnyCase)
{
    db().execute(QStringLiteral("UPDATE LugaresServicios SET Tarifa = 2 WHERE Codigo = 'TER'"));
    abre();
    eligeMesa(QStringLiteral("5"));
    screen->CmdPlaning->click();
    teclea(QStringLiteral("0201"));
    QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
    ASSERT_EQ(t->state<EstadoVenta>().MesaActual, QStringLiteral("5"));
    // `alElegir` runs once table 11 is picked on the chooser, `alPreguntar`
    // when the question is shown.
    const auto traspasa = [&](bool pregunta, const QStringList &alElegir = {}, const QStringList &alPreguntar = {}) {
        test::TecleaClave(t, QStringLiteral("1234"));  // the transfer's operation key
        t.dialogs().expect(QStringLiteral("FrmPlaning"), [&](QDialog &d) {
            auto &plano = static_cast<FrmPlaning &>(d);
            plano.seleccionaMesa(QStringLiteral("11"));
            for (const QString &sql : alElegir)
                db().execute(sql);
            plano.Aceptar->click();
        });
        QString texto;
        if (pregunta)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                texto = t->state<EstadoDialogos>().TextoMensaje;
                for (const QString &sql : alPreguntar)
                    db().execute(sql);
                platform::ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
            });
        t.dialogs().expect(QStringLiteral("FrmTraspasoMesa"), [](QDialog &d) { d.reject(); });
        screen->Command2->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(texto, pregunta ? QStringLiteral("Mesa con diferente Tarifa \r¿Desea cambiar PVP?") : QString());
        EXPECT_EQ(t->state<EstadoVenta>().MesaActual, QStringLiteral("5"));
        EXPECT_EQ(lineas(QStringLiteral("5")), QStringList{QStringLiteral("0201x1")});
    };
    for (const auto &[valor, pregunta] : {std::pair{"S", true}, {"s", true}, {"N", false}}) {
        SCOPED_TRACE(valor);
        t->state<ParametrosFilasCreadas>().TraspasoMesaPvp = QString::fromLatin1(valor);
        traspasa(pregunta);
    }
    // The destination in the source's place: one tariff, no question. In a
    // place with no row its tariff cannot be read: asked all the same.
    t->state<ParametrosFilasCreadas>().TraspasoMesaPvp = QStringLiteral("S");
    const QString lugarOrigen =
        db().query(QStringLiteral("SELECT Lugar FROM DefMesas WHERE nMesa = '5'")).text(QStringLiteral("Lugar"));
    const QString lugarDestino =
        db().query(QStringLiteral("SELECT Lugar FROM DefMesas WHERE nMesa = '11'")).text(QStringLiteral("Lugar"));
    const auto ponLugar = [](const char *mesa, const QString &lugar) {
        return QStringLiteral("UPDATE DefMesas SET Lugar = '") + lugar + QStringLiteral("' WHERE nMesa = '")
               + QString::fromLatin1(mesa) + u'\'';
    };
    {
        SCOPED_TRACE("same place");
        traspasa(false, {ponLugar("11", lugarOrigen)});
    }
    {
        // Both tables in a place with no row, put back once asked so that
        // the tables open.
        SCOPED_TRACE("places with no row");
        traspasa(true, {ponLugar("5", QStringLiteral("SINFILA")), ponLugar("11", QStringLiteral("SINFILA"))},
                 {ponLugar("5", lugarOrigen), ponLugar("11", lugarDestino)});
    }
}

// The transfer key with the tariff timer held: lines the kitchen already
// holds are moved only once the operator confirms; a transfer to the same
// table is logged before it is refused.
TEST_P(CodigosMesasScreen, TheTransferConfirmsLinesTheKitchenHoldsAndHoldsTheTariffTimer)
{
    abre();
    eligeMesa(QStringLiteral("5"));
    screen->CmdPlaning->click();
    for (const char *codigo : {"0201", "0303"}) {
        teclea(QString::fromLatin1(codigo));
        QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
    }
    ASSERT_EQ(t->state<EstadoVenta>().MesaActual, QStringLiteral("5"));
    t->state<ParametrosFilasCreadas>().TraspasoMesaPvp = QStringLiteral("N");
    const QString todoImpreso = QStringLiteral("Todos los producto de esta comanda estan impresos en su lugar de "
                                               "preparación\r ¿desea traspasarlos igualmente?");
    struct Caso {
        const char *nombre;
        const char *enviadas;  // codes of the lines already sent to their place
        const char *destino;
        bool respuesta;        // to the question, when asked
        QString pregunta;      // expected question; empty: none
        bool ventana;          // the transfer screen is shown
    };
    const Caso casos[] = {
        {"todo enviado, no", "0201,0303", "11", false, todoImpreso, false},
        {"todo enviado, sí", "0201,0303", "11", true, todoImpreso, true},
        {"una línea sin enviar", "0201", "11", false, QString(), true},
        {"la misma mesa", "", "5", false, QStringLiteral("La mesa Destino y Origen es la misma"), false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The table's lines: the shared line table on the server, a table of its own on the desktop.
        const QString lineasMesa = isServer() ? QStringLiteral("UPDATE mesas SET impreso = ? WHERE nmesa = 5")
                                              : QStringLiteral("UPDATE ") + NombreTablaLineasMesa(QStringLiteral("5"))
                                                    + QStringLiteral(" SET impreso = ? WHERE 1 = 1");
        db().execute(lineasMesa, {false});
        for (const QString &codigo : QString::fromLatin1(c.enviadas).split(u',', Qt::SkipEmptyParts))
            db().execute(lineasMesa + QStringLiteral(" AND codigo = ?"), {true, codigo});
        QString clave;
        t.dialogs().expect(QStringLiteral("FrmClave"), [&](QDialog &d) {
            clave = t->state<EstadoDialogos>().TextoMensaje;
            static_cast<FrmClave &>(d).txtCantidad->setText(QStringLiteral("1234"));
            d.accept();
        });
        eligeMesa(QString::fromLatin1(c.destino));
        QString pregunta;
        bool timerParado = false;
        bool registrado = false;
        if (!c.pregunta.isEmpty())
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                pregunta = t->state<EstadoDialogos>().TextoMensaje;
                timerParado = !screen->TmrTarifa->isActive();
                registrado = t.dayLog().contains(QStringLiteral("Pulsado traspaso de la 5 a la ") + QString::fromLatin1(c.destino));
                if (!c.ventana && qstrcmp(c.destino, "5") == 0)
                    d.accept();  // a notice
                else if (c.respuesta)
                    platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
                else
                    platform::ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
            });
        if (c.ventana)
            t.dialogs().expect(QStringLiteral("FrmTraspasoMesa"), [](QDialog &d) { d.reject(); });
        screen->Command2->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(clave, QStringLiteral("Permisos borrar traspaso mesa"));
        EXPECT_EQ(pregunta, c.pregunta);
        if (!c.pregunta.isEmpty()) {
            EXPECT_TRUE(timerParado);
            EXPECT_TRUE(registrado);
        }
        EXPECT_TRUE(screen->TmrTarifa->isActive());
        EXPECT_EQ(t->state<EstadoVenta>().MesaActual, QStringLiteral("5"));
        EXPECT_EQ(lineas(QStringLiteral("5")), (QStringList{QStringLiteral("0201x1"), QStringLiteral("0303x1")}));
    }
}

TEST_P(CodigosMesasScreen, TheBarTableShowsItsOwnFamilies)
{
    t->state<AjustesCaja>().MesaDefectoBarra = true;
    abre();
    std::vector<bool> redibujos;
    auto &original = Servicio<AccionesPantallaVentas>(t.app());
    test::Ganchos<AccionesPantallaVentas>(t.app()).RefrescaFamilias = [&](App &app, bool barra) {
        redibujos.push_back(barra);
        original.RefrescaFamilias(app, barra);
    };
    for (const char *m : {"5", "6", "1", "1"})
        cambiomesa(t.app(), QString::fromLatin1(m));
    EXPECT_EQ(redibujos, (std::vector<bool>{false, true}));
    EXPECT_EQ(t->state<EstadoVenta>().MesaActual, QStringLiteral("1"));
}

// A table that cannot be opened is told and the switch goes on: the screen
// shows that table's own lines, never the ones of the table it left, which
// keeps them stored.
TEST_P(CodigosMesasScreen, ATableThatCannotBeOpenedNeverShowsTheLinesOfTheTableLeft)
{
    abre();
    teclea(QStringLiteral("0201"));
    QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
    ASSERT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 2);
    QStringList avisos;
    for (int i = 0; i < 3; ++i)
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            avisos << t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
    cambiomesa(t.app(), QStringLiteral("77"));
    t.dialogs().verifyAllShown();
    // The opening is told and tried once more; then the load says why.
    ASSERT_EQ(avisos.size(), 3);
    EXPECT_TRUE(avisos.at(0).startsWith(QStringLiteral("Error al abrir mesas "))) << avisos.at(0).toStdString();
    EXPECT_TRUE(avisos.at(1).startsWith(QStringLiteral("Error al abrir mesas "))) << avisos.at(1).toStdString();
    EXPECT_EQ(avisos.at(2), QStringLiteral("No existe la mesa 77 o su lugar"));
    EXPECT_EQ(t->state<EstadoVenta>().MesaActual, QStringLiteral("77"));
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 1);
    EXPECT_EQ(t->state<EstadoPantallaVentas>().LineaActual, 0);
    EXPECT_EQ(lineas(QStringLiteral("1")), QStringList{QStringLiteral("0201x1")});
}

// The table label goes back to the counter table as any switch does: the
// table left loses its lock holder (server) and is closed when it has no
// lines; one with lines stays open.
TEST_P(CodigosMesasScreen, TheTableLabelLeavesTheTableAsASwitchDoes)
{
    abre();
    const bool servidor = EsServidorSql(t.app());
    for (const bool conLineas : {false, true}) {
        SCOPED_TRACE(conLineas ? "a table with lines" : "an empty table");
        const QString dejada = conLineas ? QStringLiteral("6") : QStringLiteral("5");
        cambiomesa(t.app(), dejada);
        ASSERT_EQ(t->state<EstadoVenta>().MesaActual, dejada);
        if (conLineas) {
            teclea(QStringLiteral("0201"));
            QTest::keyClick(screen->TxtCodigo, Qt::Key_Return);
            ASSERT_EQ(lineas(dejada).size(), 1);
        }
        ASSERT_TRUE(mesa(dejada).yes(QStringLiteral("MesaAbierta")));
        QTest::mouseClick(screen->lblMesaActual, Qt::LeftButton);
        EXPECT_EQ(t->state<EstadoVenta>().MesaActual, t->state<AjustesCaja>().MesaDefecto);
        EXPECT_EQ(mesa(dejada).yes(QStringLiteral("MesaAbierta")), conLineas);
        if (servidor) {
            EXPECT_EQ(mesa(dejada).text(QStringLiteral("OperadorBloqueo")), QString());
        }
    }
}

TEST_P(CodigosMesasScreen, InNetworkModeTheScreenLoadsTheTablesList)
{
    for (const bool red : {false, true}) {
        t->state<EstadoMesaAbierta>().ListaMesasVenta.clear();
        t->state<ParametrosPantallaVentas>().SistemaRed = red;
        abre();
        const auto visibles = static_cast<qsizetype>(
            db().query(QStringLiteral("SELECT COUNT(*) AS n FROM DefMesas WHERE Visible = ?"), {true}).number(QStringLiteral("n")));
        EXPECT_EQ(t->state<EstadoMesaAbierta>().ListaMesasVenta.size(), red ? visibles : 0) << red;
        screen.reset();
    }
}

TEST_P(CodigosMesasScreen, AWrongPasswordSwitchesNothing)
{
    t->state<AjustesRestricciones>().ClaveAbrirMesa = true;
    CargaGruposUsuarios(t.app(), db().query(QString::fromLatin1(kSqlUsuariosGrupos)));
    abre();
    t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [&](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("Introduzca la clave de Administrador o usuario Avanzado para ABRIR MESAS"));
        auto &s = static_cast<FrmAperturaSesion &>(d);
        s.txtCantidad->setText(QStringLiteral("2"));  // LUIS, a waiter
        s.AceptarAperturaSesion();
    });
    screen->CmdPlaning->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(t->state<EstadoVenta>().MesaActual, QStringLiteral("1"));

    t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [&](QDialog &d) {
        auto &s = static_cast<FrmAperturaSesion &>(d);
        s.txtCantidad->setText(QStringLiteral("1"));  // ANA, administrator
        s.AceptarAperturaSesion();
    });
    eligeMesa(QStringLiteral("6"));
    screen->CmdPlaning->click();
    EXPECT_EQ(t->state<EstadoVenta>().MesaActual, QStringLiteral("6"));
}

// An idle till with a short screen saver asks who works on before the
// switch: only the operator changes (the operator key, which also reopens
// the table being left under him, is not run); from half a minute of
// screen saver, or without idle ticks, nobody is asked.
TEST_P(CodigosMesasScreen, AnIdleTillAsksTheOperatorAloneBeforeTheSwitch)
{
    db().execute(QStringLiteral("UPDATE Operadores SET Activo = ?"), {true});
    CargaOperadores(t.app());
    t->state<AjustesPantallaVentas>().OperadorGrafico = true;
    abre();
    int teclaOperador = 0;
    tpv::test::Ganchos<BotonOperador>(t.app()).Accion = [&](App &) { ++teclaOperador; };
    auto &venta = t->state<EstadoVenta>();
    venta.PonCodigoOperadorActual(QStringLiteral("1"));
    struct Caso {
        const char *caso;
        short salvapantallas;
        int ticks;
        const char *mesa;
        const char *elegido;  // nullptr: nobody is asked
    };
    const Caso casos[] = {
        {"short and idle", 10, 9, "5", "2"},
        {"half a minute", 30, 9, "6", nullptr},
        {"short, not idle", 10, 4, "7", nullptr},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.caso);
        t->state<ParametrosPantallaVentas>().Salvapantallas = k.salvapantallas;
        t->state<EstadoIdentificacionOperador>().TicksInactividad = k.ticks;
        const QString antes = venta.CodigoOperadorActual;
        eligeMesa(QString::fromLatin1(k.mesa));
        if (k.elegido)
            t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [this, k](QDialog &d) {
                auto &picker = static_cast<FrmCamareroGrafico &>(d);
                picker.seleccionaOperador(QString::fromLatin1(k.elegido));
                test::TecleaClave(t, QStringLiteral("100") + QString::fromLatin1(k.elegido));
                picker.Aceptar->click();
            });
        screen->CmdPlaning->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(venta.MesaActual, QString::fromLatin1(k.mesa));
        EXPECT_EQ(venta.CodigoOperadorActual, k.elegido ? QString::fromLatin1(k.elegido) : antes);
        EXPECT_EQ(teclaOperador, 0);
        if (k.elegido) {
            EXPECT_EQ(t->state<EstadoIdentificacionOperador>().TicksInactividad, 0);
        }
    }
}

TEST_P(CodigosMesasScreen, TheCoversKeyStoresTheWholeNumberTyped)
{
    t->state<AjustesImpresion>().ImprimirComensales = true;
    abre();
    // The entry is handed over as it stands: the keypad itself takes no
    // letters.
    for (const auto &[tecleado, guardado] : {std::pair{"3,7", 3}, std::pair{"abc", 0}}) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&, tecleado = tecleado](QDialog &d) {
            EXPECT_EQ(static_cast<FrmCambiaCantidad &>(d).Titulo(), QStringLiteral("Cambio de comensales"));
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QString::fromLatin1(tecleado));
            d.done(QDialog::Accepted);
        });
        screen->CmdPax_Click();
        EXPECT_EQ(mesa(QStringLiteral("1")).integer(QStringLiteral("Comensales")), guardado);
        EXPECT_EQ(screen->CmdPax->caption(), QString::number(guardado));
        EXPECT_EQ(t->state<EstadoVenta>().ComensalesActual, QString::number(guardado));
    }
}

// A hospital with one table alternates between tables "1" and "0" at each
// press of the plan key; a hairdresser's key shows the table it went to.
TEST_P(CodigosMesasScreen, TheOneTableToggleShowsTheHairdressersTableOnItsKey)
{
    for (const bool peluqueria : {false, true}) {
        SCOPED_TRACE(peluqueria ? "peluqueria" : "hospital");
        auto &pg = t->state<ParametrosPantallaVentas>();
        pg.EsHospital = true;
        pg.EsPeluqueria = peluqueria;
        pg.NumeroMesasTienda = 1;
        if (!peluqueria)
            db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion) "
                                        "SELECT '0', Lugar, Codigo, 'Mesa 0' FROM DefMesas WHERE nMesa = '1'"));
        abre();
        const QImage inicial = screen->CmdPlaning->picture().toImage();
        for (const char *mesa : {"1", "0", "1"}) {
            screen->CmdPlaning->click();
            EXPECT_EQ(t->state<EstadoVenta>().MesaActual, QString::fromLatin1(mesa));
            const QImage dibujo = screen->CmdPlaning->picture().toImage();
            if (peluqueria)
                EXPECT_EQ(dibujo, ui::FrmDibujosMesas::Menosusado(*mesa == '1' ? 25 : 24).toImage()) << mesa;
            else
                EXPECT_EQ(dibujo, inicial) << mesa;
        }
        screen.reset();
    }
}

// A table's web-menu notices picked on the graphic plan open their screen;
// left without a choice, the plan comes back.
TEST_P(CodigosMesasScreen, LeavingAPlanTablesNoticesBringsThePlanBack)
{
    t->state<ParametrosPantallaVentas>().PlaningGrafico = true;
    CargaLugaresPlano(t.app());
    abre();
    int planos = 0;
    t.dialogs().expect(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
        ++planos;
        auto &plano = static_cast<frmPlanoGrafico &>(d);
        ASSERT_GT(plano.LugarServicio->count(), 1);
        plano.eligeLugar(plano.LugarServicio->item(1)->data(Qt::UserRole).toString());
        QLabel *aviso = nullptr;
        for (QLabel *l : d.findChildren<QLabel *>())
            if (l->objectName().startsWith(u"LBlAvisos_"))
                aviso = l;
        ASSERT_NE(aviso, nullptr);
        QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(1, 1), aviso->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                           Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(aviso, &suelta);
    });
    t.dialogs().expect(QStringLiteral("FrmAvisosMesas"), platform::ScriptedDialogs::reject());
    t.dialogs().expect(QStringLiteral("frmPlanoGrafico"), [&](QDialog &d) {
        ++planos;
        d.reject();
    });
    screen->CmdPlaning->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(planos, 2);
    EXPECT_EQ(t->state<EstadoVenta>().MesaActual, QStringLiteral("1"));
}

// The reservation book's own look at the table plan: the graphic plan or
// the list as the setting says. The book sets the hourglass pointer; the
// plan, once open, shows the default one, and none is left when it closes.
TEST_P(CodigosMesasScreen, TheReservationBooksPlanEntryShowsThePlanTheSettingNames)
{
    for (const bool grafico : {true, false}) {
        SCOPED_TRACE(grafico);
        t->state<ParametrosPantallaVentas>().PlaningGrafico = grafico;
        frmReserva libro(t.app());
        bool espera = true;
        t.dialogs().expect(grafico ? QStringLiteral("frmPlanoGrafico") : QStringLiteral("FrmPlaning"), [&](QDialog &d) {
            d.show();
            QCoreApplication::processEvents();
            espera = QGuiApplication::overrideCursor() != nullptr;
            d.reject();
        });
        libro.Prueba();
        t.dialogs().verifyAllShown();
        EXPECT_FALSE(espera);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

TPV_ENGINE_TEST_SUITE(CodigosMesasScreen);

} // namespace
} // namespace tpv
