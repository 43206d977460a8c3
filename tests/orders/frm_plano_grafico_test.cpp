#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "orders/frm_anade_mesas.h"
#include "orders/frm_plano_grafico.h"
#include "platform/machine_settings.h"
#include "startup/mesas_lugares_zonas.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Place SAL with tables 1 (free, at the top left corner), 2 (open, with an
// amount and two kitchen sends) and 3 (bill printed, at the far corner of
// the reference plan); place TER with table 11.
class FrmPlanoGraficoScreen : public test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('SAL', 'Salón')"));
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('TER', 'Terraza')"));
        mesa(QStringLiteral("1"), QStringLiteral("SAL"), 0, 0, false, false);
        mesa(QStringLiteral("2"), QStringLiteral("SAL"), 6000, 5000, true, false, 2);
        mesa(QStringLiteral("3"), QStringLiteral("SAL"), 12660, 10620, true, true);
        mesa(QStringLiteral("11"), QStringLiteral("TER"), 300, 300, false, false);
        t.connectMain(connectionString());
        CargaMesas(t.app());
        CargaLugaresPlano(t.app());
        LineaMesaNueva l;
        l.NMESA = QStringLiteral("2");
        l.Codigo = QStringLiteral("A");
        l.Descripcion = QStringLiteral("Caña");
        l.Cantidad = 5;
        l.Punitario = 2.5;
        l.Precio = 12.5;
        InsertaLineaMesa(t.app(), l);
    }

    void mesa(const QString &n, const QString &lugar, int x, int y, bool abierta, bool impresa, int envios = 0)
    {
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, PosX, PosY, Ancho, Largo, "
                                    "MesaAbierta, Impreso, CantidadEnvioCocina) VALUES (?, ?, ?, ?, ?, ?, 900, 900, ?, ?, ?)"),
                     {n, lugar, n.toInt(), QStringLiteral("Mesa ") + n, x, y, abierta, impresa, envios});
    }

    void abre(const QString &lugar, QSize tamano = QSize(1024, 768))
    {
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                         QStringLiteral("LugarServicio"), lugar);
        plano = std::make_unique<frmPlanoGrafico>(t.app());
        plano->resize(tamano);
        plano->show();
        QCoreApplication::processEvents();
    }

    bool visible(const QString &n)
    {
        db::Recordset rs = db().query(QStringLiteral("SELECT Visible FROM DefMesas WHERE nMesa = ?"), {n});
        rs.moveFirst();
        return rs.yes(QStringLiteral("Visible"));
    }

    test::TestApp t;
    std::unique_ptr<frmPlanoGrafico> plano;
};

TEST_P(FrmPlanoGraficoScreen, ThePlanIsDrawnFromTheStoredLayoutAtEverySize)
{
    const QString carpeta = QDir::currentPath() + QStringLiteral("/capturas_plano");
    QDir().mkpath(carpeta);
    for (const QSize tamano : {QSize(1024, 768), QSize(1280, 1024), QSize(1920, 1080)}) {
        SCOPED_TRACE(tamano.width());
        abre(QStringLiteral("SAL"), tamano);
        ASSERT_EQ(plano->piezas().size(), 3);
        const QRect area = plano->Plano->rect();
        for (ui::TouchButton *p : plano->piezas())
            EXPECT_TRUE(area.contains(p->geometry())) << p->objectName().toStdString();
        // The top left table at the corner; the far one ends at the far corner.
        EXPECT_EQ(plano->pieza(QStringLiteral("1"))->pos(), QPoint(0, 0));
        const QRect lejos = plano->pieza(QStringLiteral("3"))->geometry();
        EXPECT_NEAR(lejos.right(), area.right(), 2);
        EXPECT_NEAR(lejos.bottom(), area.bottom(), 2);
        EXPECT_EQ(plano->pieza(QStringLiteral("1"))->backColor(), QColor(0, 192, 0));
        EXPECT_EQ(plano->pieza(QStringLiteral("2"))->backColor(), QColor(255, 255, 0));
        EXPECT_EQ(plano->pieza(QStringLiteral("3"))->backColor(), QColor(255, 0, 0));
        const QString abierta = plano->pieza(QStringLiteral("2"))->caption();
        EXPECT_TRUE(abierta.startsWith(QStringLiteral("Mesa\n2")));
        EXPECT_TRUE(abierta.endsWith(QStringLiteral(" [2]"))) << abierta.toStdString();
        // Amounts come from the server's shared lines only.
        EXPECT_EQ(abierta.contains(QStringLiteral("12,50€")), isServer()) << abierta.toStdString();
        EXPECT_EQ(plano->pieza(QStringLiteral("1"))->caption(), QStringLiteral("Mesa\n1"));
        EXPECT_TRUE(plano->grab().save(QStringLiteral("%1/plano_%2_%3x%4.png")
                                           .arg(carpeta, QString::fromLatin1(db::engineName(engine())))
                                           .arg(tamano.width())
                                           .arg(tamano.height())));
        plano->reject();
    }
}

TEST_P(FrmPlanoGraficoScreen, ATouchedTableIsHandedBackAndThePlaceRemembered)
{
    abre(QStringLiteral("TER"));
    ASSERT_NE(plano->pieza(QStringLiteral("11")), nullptr);
    EXPECT_EQ(plano->pieza(QStringLiteral("1")), nullptr);
    plano->pieza(QStringLiteral("11"))->click();
    EXPECT_FALSE(plano->isVisible());
    EXPECT_EQ(t->state<EstadoDialogos>().ValorDevuelto, QStringLiteral("11"));
    EXPECT_FALSE(t->state<EstadoDialogos>().DialogoCancelado);
    EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                              QStringLiteral("LugarServicio"), QString()),
              QStringLiteral("TER"));
}

TEST_P(FrmPlanoGraficoScreen, AllPlacesShowTenTablesARowAndEachPlaceOnANewRow)
{
    for (int n = 20; n < 28; ++n)
        mesa(QString::number(n), QStringLiteral("SAL"), 0, 0, false, false);
    abre(QStringLiteral("X"));
    EXPECT_FALSE(plano->Plano->isVisible());
    ASSERT_TRUE(plano->Mesas->isVisible());
    // Eleven tables of SAL: ten in the first row, the eleventh below; TER
    // starts a row of its own.
    EXPECT_EQ(plano->Mesas->item(0, 9)->data(Qt::UserRole).toString(), QStringLiteral("26"));
    EXPECT_EQ(plano->Mesas->item(1, 0)->data(Qt::UserRole).toString(), QStringLiteral("27"));
    EXPECT_EQ(plano->Mesas->item(2, 0)->data(Qt::UserRole).toString(), QStringLiteral("11"));
    EXPECT_EQ(plano->Mesas->item(0, 0)->background().color(), QColor(0, 192, 0));
    EXPECT_EQ(plano->Mesas->item(0, 1)->text().contains(QStringLiteral("(12,50€)")), isServer());
    plano->ChkAbiertas->click();
    EXPECT_EQ(plano->Mesas->item(0, 0)->data(Qt::UserRole).toString(), QStringLiteral("2"));
    EXPECT_EQ(plano->Mesas->item(0, 1)->data(Qt::UserRole).toString(), QStringLiteral("3"));
    EXPECT_EQ(plano->Mesas->item(0, 2), nullptr);

    const QRect celda = plano->Mesas->visualItemRect(plano->Mesas->item(0, 1));
    emit plano->Mesas->cellClicked(0, 1);
    Q_UNUSED(celda);
    EXPECT_EQ(t->state<EstadoDialogos>().ValorDevuelto, QStringLiteral("3"));
}

TEST_P(FrmPlanoGraficoScreen, ATableTakenOffThePlanComesBackThroughTheVisibleTables)
{
    abre(QStringLiteral("SAL"));
    const auto si = [this](const QString &pregunta) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, pregunta](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, pregunta);
            t->state<EstadoDialogos>().RespuestaDialogo = true;
            d.accept();
        });
    };
    si(QStringLiteral("Selecciona una mesa para darlo de baja"));
    plano->Command5->click();
    plano->pieza(QStringLiteral("1"))->click();
    EXPECT_TRUE(plano->isVisible());  // no table chosen
    EXPECT_FALSE(visible(QStringLiteral("1")));
    EXPECT_EQ(plano->pieza(QStringLiteral("1")), nullptr);

    si(QStringLiteral("Añade una mesa"));
    t.dialogs().expect(QStringLiteral("FrmAñadeMesas"), [](QDialog &d) {
        auto &v = static_cast<FrmAnadeMesas &>(d);
        // By place name, then number: Salón 1, 2, 3, then Terraza 11.
        ASSERT_EQ(v.Calificadores->rowCount(), 4);
        EXPECT_EQ(v.Calificadores->item(0, 3)->text(), QStringLiteral("No"));
        EXPECT_EQ(v.Calificadores->item(1, 3)->text(), QStringLiteral("Sí"));
        v.MarcaMesaVisible(1);
        v.MarcaMesaVisible(2);
        v.MarcaMesaVisible(2);  // ticked twice: left alone
        v.Command1->click();
    });
    plano->Command2->click();
    EXPECT_TRUE(visible(QStringLiteral("1")));
    EXPECT_TRUE(visible(QStringLiteral("2")));
    EXPECT_NE(plano->pieza(QStringLiteral("1")), nullptr);
}

TEST_P(FrmPlanoGraficoScreen, ATableIsFoundByItsNumberWithinThePlace)
{
    abre(QStringLiteral("X"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("Tiene que seleccionar un lugar para poder hacer la busqueda"));
        d.accept();
    });
    plano->fpBtn1->click();

    plano->eligeLugar(QStringLiteral("SAL"));
    const auto teclea = [this](const QString &numero) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [this, numero](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Nombre mesa de Salón"));
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(numero);
            d.accept();
        });
    };
    teclea(QStringLiteral("11"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Ese numero de mesa no existe en Salón"));
        d.accept();
    });
    plano->fpBtn1->click();
    EXPECT_TRUE(plano->isVisible());
    teclea(QStringLiteral("3"));
    plano->fpBtn1->click();
    EXPECT_FALSE(plano->isVisible());
    EXPECT_EQ(t->state<EstadoDialogos>().ValorDevuelto, QStringLiteral("3"));
}

// The table list chooser colours its tables as the plan does.
TEST_P(FrmPlanoGraficoScreen, TheTableListShowsEachTableByState)
{
    FrmPlaning lista(t.app());
    ASSERT_EQ(lista.Lista->count(), 4);
    const QColor esperados[] = {QColor(0, 192, 0), QColor(255, 255, 0), QColor(255, 0, 0), QColor(0, 192, 0)};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lista.Lista->item(i)->background().color(), esperados[i]) << i;
}

TPV_ENGINE_TEST_SUITE(FrmPlanoGraficoScreen);

} // namespace
