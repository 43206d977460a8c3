// Every key the sales screen shows on the demo bar either does something
// (the screen, the table or its stored lines change, or a screen opens) or
// answers "Opción no disponible": none is silent.
#include "sales/frm_ventas_tactil_super.h"

#include "access/energia_falsa.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "platform/dialog_service.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "sales/busqueda_codigo.h"
#include "sales/panel_articulos.h"
#include "sales/panel_familias.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "startup/catalogo_inicio.h"
#include "startup/dispositivos_inicio.h"
#include "startup/parametros_globales.h"
#include "ui/mensajes_pantalla.h"
#include "support/temp_program_folder.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"
#include "sales/servicios_programa.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Answers every screen by closing it, and writes down which screens were
// shown and what the message dialog said.
class DialogosAnotados : public tpv::platform::DialogService
{
public:
    int show(QDialog &dialog) override
    {
        DepthGuard guard(*this);
        const QString nombre = screenName(dialog);
        if (nombre == QStringLiteral("FrmMensaje") && app)
            nombre_ << nombre + QStringLiteral(": ") + app->state<tpv::EstadoDialogos>().TextoMensaje;
        else
            nombre_ << nombre;
        return QDialog::Rejected;
    }
    QStringList tomar() { return std::exchange(nombre_, {}); }
    tpv::App *app = nullptr;

private:
    QStringList nombre_;
};

class TeclasVentasScreen : public tpv::test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        loadDemoData();
        auto dialogos = std::make_unique<DialogosAnotados>();
        anotados = dialogos.get();
        tpv::App::Options options;
        options.programFolder = carpeta.path();
        options.machineSettingsFolder = ajustes.path();
        options.dialogs = std::move(dialogos);
        app = std::make_unique<tpv::App>(std::move(options));
        tpv::InstalaPantallasMensaje(*app);
        tpv::RegistraServiciosPrograma(*app);
        anotados->app = app.get();
        app->clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
        tpv::test::EnergiaFalsa::instala(*app, energia);
        auto &de = app->state<tpv::DataEnvironment>();
        de.Connection1().setConnectionString(connectionString());
        de.Connection1().open();
        auto &conexion = app->state<tpv::AjustesConexion>();
        auto &ajCaja = app->state<tpv::AjustesCaja>();
        conexion.EsSqlServer = isServer();
        ajCaja.CajaDefecto = QStringLiteral("1");
        ajCaja.MesaDefecto = QStringLiteral("1");
        tpv::LeerparametrosGlobales(*app);
        tpv::CargaHorariosTarifa(*app);
        tpv::CargaFamiliasArticulos(*app);
        app->state<tpv::EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
        screen = std::make_unique<tpv::FrmVentasTactilSuper>(*app);
        screen->show();
        // A few lines, so that the grid's keys have something to move over.
        for (int i = 0; i < 3; ++i)
            screen->panelArticulos->BtArticulo_Click(i);
        anotados->tomar();
    }

    void TearDown() override
    {
        screen.reset();
        app.reset();
        EngineTest::TearDown();
    }

    // What a key can change: the screen's texts, the grid, the panels, the
    // geometry of the grid, the open table and its stored lines.
    QString foto()
    {
        QStringList partes;
        for (QLineEdit *caja : {screen->TxtCodigo, screen->txtCantidad, screen->txtPrecio})
            partes << caja->text();
        for (QLabel *l : {screen->TxtDescripcion, screen->LblTotal, screen->lblMesaActual, screen->LblZona,
                          screen->Label2, screen->LblTarifa})
            partes << l->text();
        partes << screen->panelFamilias->FpbFamilias->text();
        for (ui_button *b : screen->FrameCentrado->findChildren<ui_button *>())
            if (b->isVisibleTo(screen->FrameCentrado))
                partes << b->objectName() + u'=' + b->caption();
        for (int f = 0; f < screen->Prueba->rowCount(); ++f)
            for (int c = 0; c < screen->Prueba->columnCount(); ++c)
                if (auto *item = screen->Prueba->item(f, c))
                    partes << item->text();
        const QRect g = screen->Prueba->geometry();
        partes << QStringLiteral("%1,%2,%3,%4 %5").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).arg(
            screen->Prueba->currentRow());
        const auto &venta = app->state<tpv::EstadoVenta>();
        partes << venta.MesaActual << QString::number(venta.LineasTicket.size())
               << QString::number(tpv::DameLineasMesa(*app, venta.MesaActual).recordCount());
        partes << QString::number(screen->isVisible());
        return partes.join(u'|');
    }

    // The grid rows whose marker column holds "#", the heading row included.
    QList<int> marcadas() const
    {
        QList<int> filas;
        for (int f = 0; f < screen->Prueba->rowCount(); ++f)
            if (auto *item = screen->Prueba->item(f, 0); item && item->text() == u"#")
                filas << f;
        return filas;
    }

    // Two starting points, so that a key that shows what is already shown
    // (the open family, the row already marked) is seen acting from the other.
    void puntoDePartida(int cual)
    {
        auto &pv = app->state<tpv::EstadoPantallaVentas>();
        pv.TxtCodigo = QStringLiteral("0101");
        pv.txtCantidad = QStringLiteral("1");
        screen->RefrescaControles();
        if (cual == 0) {
            screen->panelFamilias->BtFamilia[0]->click();
            pv.LineaActual = app->state<tpv::EstadoVenta>().SiguienteLinea - 1;
        } else {
            screen->CmdRapidos->click();
            pv.LineaActual = 1;
        }
        screen->Colocacursor();
        pv.TxtCodigo = QStringLiteral("0101");
        screen->RefrescaControles();
        anotados->tomar();
    }

    using ui_button = tpv::ui::TouchButton;

    tpv::test::TempProgramFolder carpeta;
    QTemporaryDir ajustes;
    DialogosAnotados *anotados = nullptr;
    QStringList energia;
    std::unique_ptr<tpv::App> app;
    std::unique_ptr<tpv::FrmVentasTactilSuper> screen;
};

TEST_P(TeclasVentasScreen, EveryShownKeyActsOrSaysItIsNotAvailable)
{
    QStringList nombres;
    for (auto *b : screen->FrameCentrado->findChildren<tpv::ui::TouchButton *>())
        if (b->isVisibleTo(screen->FrameCentrado))
            nombres << b->objectName();
    ASSERT_GT(nombres.size(), 30);

    QStringList mudas;
    QStringList noDisponibles;
    for (const QString &nombre : nombres) {
        SCOPED_TRACE(nombre.toStdString());
        bool actua = false;
        for (int partida = 0; partida < 2 && !actua; ++partida) {
            puntoDePartida(partida);
            auto *tecla = screen->FrameCentrado->findChild<tpv::ui::TouchButton *>(nombre);
            ASSERT_NE(tecla, nullptr);
            if (!tecla->isVisibleTo(screen->FrameCentrado))
                continue;
            const QString antes = foto();
            tecla->click();
            const QStringList vistos = anotados->tomar();
            if (vistos.contains(QStringLiteral("FrmMensaje: Opción no disponible")))
                noDisponibles << nombre;
            actua = !vistos.isEmpty() || foto() != antes;
            if (!screen->isVisible())
                screen->show();
        }
        if (!actua)
            mudas << nombre;
    }
    EXPECT_TRUE(mudas.isEmpty()) << "silent keys: " << mudas.join(QStringLiteral(", ")).toStdString();
    // The pay, partial payment, pre-ticket, kitchen, search and options keys
    // do their work.
    EXPECT_FALSE(noDisponibles.contains(QStringLiteral("CmdOpciones")));
    EXPECT_FALSE(noDisponibles.contains(QStringLiteral("CmdF1")));
    EXPECT_FALSE(noDisponibles.contains(QStringLiteral("CmdParcial")));
    EXPECT_FALSE(noDisponibles.contains(QStringLiteral("Command2")));  // the table transfer
    EXPECT_TRUE(energia.isEmpty()) << "a key ended the program without the exit dialog";
}

// A line entered from the quantity or the price box takes the row marker:
// the former last line loses it, so one row alone is marked.
TEST_P(TeclasVentasScreen, ALineEnteredFromAnEntryBoxTakesTheMarkerFromTheLastLine)
{
    auto &pv = app->state<tpv::EstadoPantallaVentas>();
    const struct {
        const char *caja;
        QLineEdit *tpv::FrmVentasTactilSuper::*widget;
    } casos[] = {{"txtCantidad", &tpv::FrmVentasTactilSuper::txtCantidad}, {"txtPrecio", &tpv::FrmVentasTactilSuper::txtPrecio}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caja);
        const qint32 ultima = app->state<tpv::EstadoVenta>().SiguienteLinea - 1;
        pv.LineaActual = ultima;
        screen->Colocacursor();
        ASSERT_EQ(marcadas(), QList<int>{ultima});
        // The line the lookup left pending in the boxes.
        pv.TxtCodigo = QStringLiteral("0101");
        pv.TxtDescripcion = QStringLiteral("Caña");
        pv.txtCantidad = QStringLiteral("2");
        pv.txtPrecio = QStringLiteral("1,5");
        pv.TipoArticuloLinea = QStringLiteral("X");
        pv.LugarPreparacionLinea = QStringLiteral("0");
        screen->RefrescaControles();
        QLineEdit *caja = (*screen).*(c.widget);
        ASSERT_EQ(caja->text(), c.widget == &tpv::FrmVentasTactilSuper::txtCantidad ? QStringLiteral("2") : QStringLiteral("1,5"));
        QTest::keyClick(caja, Qt::Key_Return);
        ASSERT_EQ(app->state<tpv::EstadoVenta>().SiguienteLinea - 1, ultima + 1);
        EXPECT_EQ(marcadas(), QList<int>{ultima + 1});
    }
}

// A line added by an article key takes the row marker: one row alone is
// marked, the new last line, press after press.
TEST_P(TeclasVentasScreen, AnArticleKeyPressMarksItsNewLineAlone)
{
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        screen->panelArticulos->BtArticulo[i]->click();
        const qint32 ultima = app->state<tpv::EstadoVenta>().SiguienteLinea - 1;
        ASSERT_EQ(ultima, 4 + i);
        EXPECT_EQ(marcadas(), QList<int>{ultima});
        EXPECT_EQ(app->state<tpv::EstadoPantallaVentas>().LineaActual, ultima);
    }
}

// The optional component line of a bottle's recipe takes the row marker from
// the bottle's line, as any other new last line does.
TEST_P(TeclasVentasScreen, ALiquorRecipeLineTakesTheMarkerFromTheLastLine)
{
    db().execute(QStringLiteral("INSERT INTO LineasEscandallos (CodigoEscandallo, Codigo, Cantidad, Opcional) VALUES "
                                "('BOTELLA', '0101', 4, ?)"),
                 {true});
    const qint32 ultima = app->state<tpv::EstadoVenta>().SiguienteLinea - 1;
    ASSERT_EQ(marcadas(), QList<int>{ultima});
    tpv::BuscamosUanadimosEscandallosLicor(*app, QStringLiteral("BOTELLA"));
    const auto &venta = app->state<tpv::EstadoVenta>();
    ASSERT_EQ(venta.SiguienteLinea - 1, ultima + 1);
    ASSERT_EQ(venta.LineasTicket.at(ultima + 1).TipoArticulo, QStringLiteral("K"));
    EXPECT_EQ(tpv::DameLineasMesa(*app, venta.MesaActual).recordCount(), ultima + 1);
    EXPECT_EQ(marcadas(), QList<int>{ultima + 1});
    EXPECT_EQ(app->state<tpv::EstadoPantallaVentas>().LineaActual, ultima + 1);
}

TPV_ENGINE_TEST_SUITE(TeclasVentasScreen);

} // namespace
