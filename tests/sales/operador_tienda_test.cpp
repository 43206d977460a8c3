// The operator key of the sales screen on both engines: in a shop with one
// table per operator a change of operator takes the till to the new
// operator's own table, which keeps its lines between changes; the picture
// picker shows each operator's photo, or his initials without one.
#include "sales/frm_ventas_tactil_super.h"

#include "access/frm_camarero_pulsera.h"
#include "access/login_camarero.h"
#include "core/data_environment.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "core/lineas_mesa.h"
#include "core/operadores.h"
#include "state/parametros_cocina.h"
#include "sales/panel_articulos.h"
#include "state/ajustes_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "core/mensajes.h"
#include "state/identificacion_operador.h"
#include "support/teclea_clave.h"
#include "support/till_test.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QListWidget>
#include <QMap>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class OperadorTienda : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadStartupState();
        // Every operator clocked in, so the picker lists them all.
        c().execute(QStringLiteral("UPDATE Operadores SET Activo = ?"), {true});
        CargaOperadores(t.app());
    }

    db::Connection &c() { return t->state<DataEnvironment>().Connection1().session(); }

    // The picker, next shown, answers with `codigo`, whose card code (the
    // demo's "100" + his code) is asked and given.
    void eligeOperador(const QString &codigo)
    {
        t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [this, codigo](QDialog &d) {
            auto &picker = static_cast<FrmCamareroGrafico &>(d);
            picker.seleccionaOperador(codigo);
            test::TecleaClave(t, QStringLiteral("100") + codigo);
            picker.Aceptar->click();
        });
    }
};

TEST_P(OperadorTienda, AChangeOfOperatorInAShopOpensHisOwnTable)
{
    // The shop's tables: "100" + each operator's code.
    for (const char *mesa : {"1001", "1002"})
        c().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Impreso, Norden, "
                                   "Operador, Comensales, Foto, Visible) VALUES (?, 'SAL', 0, ?, ?, ?, '0', '0', 0, '1', ?)"),
                    {QString::fromLatin1(mesa), QStringLiteral("Tienda ") + QString::fromLatin1(mesa), false, false, false});
    auto &pv = t->state<ParametrosPantallaVentas>();
    pv.EsTienda = true;
    pv.TiendaOperMesa = true;
    t->state<AjustesPantallaVentas>().OperadorGrafico = true;
    auto &venta = t->state<EstadoVenta>();
    venta.PonCodigoOperadorActual(QStringLiteral("1"));
    auto screen = openSalesScreen();
    ASSERT_EQ(venta.MesaActual, QStringLiteral("1001"));
    screen->panelArticulos->BtArticulo[0]->click();

    eligeOperador(QStringLiteral("2"));
    screen->CmdOperador->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(venta.CodigoOperadorActual, QStringLiteral("2"));
    EXPECT_EQ(venta.MesaActual, QStringLiteral("1002"));
    EXPECT_TRUE(DameLineasMesa(t.app(), QStringLiteral("1002")).isEmpty());
    screen->panelArticulos->BtArticulo[1]->click();
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("1002")).recordCount(), 1);

    // Back to the first operator: his table kept its line.
    eligeOperador(QStringLiteral("1"));
    screen->CmdOperador->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(venta.MesaActual, QStringLiteral("1001"));
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("1001")).recordCount(), 1);
    EXPECT_EQ(venta.LineasTicket.size(), 2);
}

// Outside a shop the operator change keeps the table.
TEST_P(OperadorTienda, AChangeOfOperatorOutsideAShopKeepsTheTable)
{
    t->state<ParametrosPantallaVentas>().TiendaOperMesa = true;
    t->state<AjustesPantallaVentas>().OperadorGrafico = true;
    auto screen = openSalesScreen();
    const QString mesa = t->state<EstadoVenta>().MesaActual;
    eligeOperador(QStringLiteral("2"));
    screen->CmdOperador->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(t->state<EstadoVenta>().MesaActual, mesa);
}

// In the orders mode the operator chosen takes the table and its lines,
// also when he is the one already at work (after an operator-only change).
TEST_P(OperadorTienda, InTheOrdersModeTheOperatorChosenTakesTheLines)
{
    t->state<ParametrosCocina>().ModoPedidos = true;
    t->state<AjustesPantallaVentas>().OperadorGrafico = true;
    auto &venta = t->state<EstadoVenta>();
    venta.PonCodigoOperadorActual(QStringLiteral("1"));
    auto screen = openSalesScreen();
    const QString mesa = venta.MesaActual;
    screen->panelArticulos->BtArticulo[0]->click();
    venta.PonCodigoOperadorActual(QStringLiteral("2"));
    eligeOperador(QStringLiteral("2"));
    screen->CmdOperador->click();
    t.dialogs().verifyAllShown();
    db::Recordset lineas = DameLineasMesa(t.app(), mesa);
    ASSERT_EQ(lineas.recordCount(), 1);
    EXPECT_EQ(lineas.text(QStringLiteral("Operador")), QStringLiteral("2"));
    EXPECT_EQ(venta.OperadorVenta, QStringLiteral("2"));
    EXPECT_EQ(c().query(QStringLiteral("SELECT Operador FROM DefMesas WHERE nMesa = ?"), {mesa})
                  .text(QStringLiteral("Operador")),
              QStringLiteral("2"));
}

TEST_P(OperadorTienda, ThePickerShowsPhotosOrTheStockPicture)
{
    QTemporaryDir carpeta;
    ASSERT_TRUE(carpeta.isValid());
    const QString foto = carpeta.filePath(QStringLiteral("luis.png"));
    QImage rojo(8, 8, QImage::Format_RGB32);
    rojo.fill(Qt::red);
    ASSERT_TRUE(rojo.save(foto));
    c().execute(QStringLiteral("UPDATE Operadores SET Foto = ? WHERE Codigo = '2'"), {foto});
    c().execute(QStringLiteral("UPDATE Operadores SET Foto = ? WHERE Codigo = '3'"),
                {carpeta.filePath(QStringLiteral("no-existe.png"))});
    CargaOperadores(t.app());

    FrmCamareroGrafico picker(t.app());
    const QSize tamano = picker.Lista->iconSize();
    QMap<QString, QImage> dibujos;
    for (int i = 0; i < picker.Lista->count(); ++i) {
        const QListWidgetItem *item = picker.Lista->item(i);
        dibujos.insert(item->data(Qt::UserRole).toString(), item->icon().pixmap(tamano).toImage());
    }
    ASSERT_TRUE(dibujos.contains(QStringLiteral("2")) && dibujos.contains(QStringLiteral("3")));
    const QImage conFoto = dibujos.value(QStringLiteral("2"));
    ASSERT_FALSE(conFoto.isNull());
    EXPECT_EQ(conFoto.pixelColor(conFoto.width() / 2, conFoto.height() / 2), QColor(Qt::red));
    // A missing file and "SINFOTO" both show the stock picture.
    const QImage stock = ui::FrmDibujosMesas::camarerobotones(1).scaled(tamano, Qt::KeepAspectRatio, Qt::SmoothTransformation).toImage();
    for (const QString &codigo : {QStringLiteral("1"), QStringLiteral("3")})
        EXPECT_EQ(dibujos.value(codigo), stock) << codigo.toStdString();
}

// Pressing an operator with a card code asks for it: a wrong or missing
// answer leaves the picker open with nobody chosen; either of his two card
// codes takes him; without a card code, or with identification switched
// off, nothing is asked.
TEST_P(OperadorTienda, ThePickerAsksAnOperatorWithACardCodeForIt)
{
    c().execute(QStringLiteral("UPDATE Operadores SET CodigoBarras = '1002*7777' WHERE Codigo = '2'"));
    c().execute(QStringLiteral("UPDATE Operadores SET CodigoBarras = '0' WHERE Codigo = '3'"));
    CargaOperadores(t.app());
    const auto pulsa = [&](const QString &codigo, std::optional<QString> clave) {
        FrmCamareroGrafico picker(t.app());
        picker.seleccionaOperador(codigo);
        if (clave)
            t.dialogs().expect(QStringLiteral("FrmClave"), [this, clave](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Clave para LUIS"));
                if (clave->isEmpty()) {
                    d.reject();
                    return;
                }
                static_cast<FrmClave &>(d).txtCantidad->setText(*clave);
                d.accept();
            });
        picker.Aceptar->click();
        t.dialogs().verifyAllShown();
        return picker.Resultado();
    };
    EXPECT_EQ(pulsa(QStringLiteral("2"), QStringLiteral("1003")), std::nullopt);
    EXPECT_EQ(pulsa(QStringLiteral("2"), QString()), std::nullopt);
    EXPECT_EQ(pulsa(QStringLiteral("2"), QStringLiteral("1002")), QStringLiteral("2"));
    EXPECT_EQ(pulsa(QStringLiteral("2"), QStringLiteral("7777")), QStringLiteral("2"));
    EXPECT_EQ(pulsa(QStringLiteral("3"), std::nullopt), QStringLiteral("3"));
    t->state<EstadoIdentificacionOperador>().IdentificacionDesactivada = true;
    EXPECT_EQ(pulsa(QStringLiteral("2"), std::nullopt), QStringLiteral("2"));
}

// The screen opens for an active operator as it is; the code of one who is
// not active (clocked out, or no operator at all) is dropped and the
// operator is asked for: the picture picker, or the identification screen
// without it. The chosen one works the screen and the empty counter table.
TEST_P(OperadorTienda, TheLoadAsksForAnOperatorWhenItsOwnIsNotActive)
{
    c().execute(QStringLiteral("UPDATE Operadores SET Activo = ? WHERE Codigo = '2'"), {false});
    CargaOperadores(t.app());
    struct Caso {
        const char *caso;
        QString codigo;
        bool grafico;
        bool pregunta;
    };
    const Caso casos[] = {
        {"active", QStringLiteral("3"), true, false},
        {"inactive, picker", QStringLiteral("2"), true, true},
        {"unknown, identification", QStringLiteral("99"), false, true},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.caso);
        auto &venta = t->state<EstadoVenta>();
        venta.PonCodigoOperadorActual(k.codigo);
        c().execute(QStringLiteral("UPDATE DefMesas SET Operador = '1' WHERE nMesa = '1'"));
        t->state<AjustesPantallaVentas>().OperadorGrafico = k.grafico;
        expectDateCheck();
        if (k.pregunta && k.grafico) {
            eligeOperador(QStringLiteral("3"));
        } else if (k.pregunta) {
            t.dialogs().expect(QStringLiteral("FrmCamareroPulsera"), [](QDialog &d) {
                auto &login = static_cast<FrmCamareroPulsera &>(d);
                login.Text1->setText(QStringLiteral("1003"));
                login.MarcaOperadorTarjetas();
                login.TmrSalida->stop();
                d.accept();
            });
        }
        auto screen = std::make_unique<FrmVentasTactilSuper>(t.app());
        screen->show();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(venta.CodigoOperadorActual, QStringLiteral("3"));
        EXPECT_EQ(screen->Label2->text(), QStringLiteral("MARTA"));
        EXPECT_EQ(venta.OperadorVenta, QStringLiteral("3"));
        db::Recordset mesa = c().query(QStringLiteral("SELECT Operador FROM DefMesas WHERE nMesa = '1'"));
        EXPECT_EQ(mesa.text(QStringLiteral("Operador")), QStringLiteral("3"));
    }
}

// A paid sale on a till whose screen saver acts within half a minute asks
// for the operator before the default table opens; from half a minute on
// the operator stays. Nobody chosen keeps him too.
TEST_P(OperadorTienda, APaidSaleAsksForTheOperatorWhenTheScreenSaverIsShort)
{
    loadSaleState();
    CargaOperadores(t.app());
    t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    auto &imp = t->state<AjustesImpresion>();
    imp.ImprimeTicket = imp.ImprimeTicketFijo = imp.ImprimeContado = false;
    t->state<AjustesPantallaVentas>().OperadorGrafico = true;
    auto &venta = t->state<EstadoVenta>();
    venta.PonCodigoOperadorActual(QStringLiteral("1"));
    auto screen = openSalesScreen();
    struct Caso {
        const char *caso;
        short salvapantallas;
        std::optional<QString> elegido; // nullopt: no prompt; empty: left without a choice
        QString operador;
    };
    const Caso casos[] = {
        {"short, chosen", 10, QStringLiteral("3"), QStringLiteral("3")},
        {"short, nobody chosen", 29, QString(), QStringLiteral("3")},
        {"half a minute", 30, std::nullopt, QStringLiteral("3")},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.caso);
        t->state<ParametrosPantallaVentas>().Salvapantallas = k.salvapantallas;
        t->state<EstadoIdentificacionOperador>().TicksInactividad = 50;
        screen->panelArticulos->BtArticulo[0]->click();
        const QString mesaVenta = venta.MesaActual;
        ASSERT_EQ(DameLineasMesa(t.app(), mesaVenta).recordCount(), 1);
        if (k.elegido && !k.elegido->isEmpty())
            eligeOperador(*k.elegido);
        else if (k.elegido)
            t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), platform::ScriptedDialogs::reject());
        screen->FpContado->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(venta.CodigoOperadorActual, k.operador);
        EXPECT_EQ(screen->Label2->text(), QStringLiteral("MARTA"));
        EXPECT_EQ(venta.MesaActual, t->state<AjustesCaja>().MesaDefecto);
        EXPECT_TRUE(DameLineasMesa(t.app(), mesaVenta).isEmpty());
        if (k.elegido) {
            EXPECT_EQ(t->state<EstadoIdentificacionOperador>().TicksInactividad, 0);
        }
    }
}

TPV_ENGINE_TEST_SUITE(OperadorTienda);

} // namespace
} // namespace tpv
