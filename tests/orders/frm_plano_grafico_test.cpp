#include "core/lineas_mesa.h"
#include "core/estado_mesas.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/reconexion.h"
#include "core/mensajes.h"
#include "orders/frm_anade_mesas.h"
#include "backoffice/frm_mostrar_reservas.h"
#include "backoffice/frm_reserva.h"
#include "orders/frm_plano_grafico.h"
#include "core/puntero_raton.h"
#include "orders/plano_grafico_datos.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_filas_creadas.h"
#include "state/plano_grafico.h"
#include "state/totales_pantalla_ventas.h"
#include "state/secuencia_teclado.h"
#include "platform/machine_settings.h"
#include "startup/mesas_lugares_zonas.h"
#include "support/lineas_prueba.h"
#include "support/responde_mensaje.h"
#include "support/sesion_cortada.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QImage>
#include <QRegularExpression>
#include <QLabel>
#include <QScrollBar>
#include <QTimeEdit>
#include <QTimer>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QTableWidget>
#include <QLineEdit>
#include <QTest>
#include <QGroupBox>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Place SAL with tables 1 (free, at the top left corner), 2 (open, with an
// amount and two kitchen sends) and 3 (bill printed, at the far corner of
// the reference plan); place TER with table 11.
class FrmPlanoGraficoScreen : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('SAL', 'Salón')"));
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('TER', 'Terraza')"));
        mesa(QStringLiteral("1"), QStringLiteral("SAL"), 0, 0, false, false);
        mesa(QStringLiteral("2"), QStringLiteral("SAL"), 6000, 5000, true, false, 2);
        mesa(QStringLiteral("3"), QStringLiteral("SAL"), 12660, 10620, true, true);
        db().execute(QStringLiteral("UPDATE DefMesas SET Modificado = ? WHERE nMesa = '3'"), {true});
        mesa(QStringLiteral("11"), QStringLiteral("TER"), 300, 300, false, false);
        CargaMesas(t.app());
        CargaLugaresPlano(t.app());
        InsertaLineaMesa(t.app(), test::LineaDeMesa(QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("Caña"), 5, 2.5));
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

    // The next question or notice: its text, and the answer.
    void responde(const QString &texto, bool si = true)
    {
        test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), texto, si);
    }
    // The next reservation window: seat the reservation or leave.
    void ventanaReserva(const QString &numero, bool sentar)
    {
        t.dialogs().expect(QStringLiteral("FrmMostrarReservas"), [this, numero, sentar](QDialog &d) {
            auto &v = static_cast<FrmMostrarReservas &>(d);
            EXPECT_EQ(v.LaReserva, numero);
            if (sentar) {
                responde(QStringLiteral("¿Quiere sentar esta reserva?"));
                v.SonicClickUltra1->click();
            } else {
                v.Command3->click();
            }
        });
    }
    void reserva(int n, const QString &mesa, QTime hora, int minutos)
    {
        db().execute(QStringLiteral("INSERT INTO Reservas (nReserva, mesa, fecha, hora, DuracionMin, nombre, status) "
                                    "VALUES (?, ?, ?, ?, ?, 'Ana', 1)"),
                     {n, mesa, QDate(2024, 3, 5), hora, minutos});
    }
    int estadoReserva(int n)
    {
        return int(db().query(QStringLiteral("SELECT status FROM Reservas WHERE nReserva = ?"), {n}).value(0).toInt());
    }

    // A chooser's answer in words: its kind, the table, the reservation.
    static QString dicho(const ResultadoMesa &r)
    {
        static const char *const tipos[] = {"Ninguna", "Mesa", "Reserva", "Avisos", "Reabre"};
        QString s = QString::fromLatin1(tipos[int(r.Eleccion)]);
        if (!r.Mesa.isEmpty())
            s += u' ' + r.Mesa;
        if (!r.Reserva.isEmpty())
            s += QStringLiteral(" #") + r.Reserva;
        return s;
    }
    QString dicho() const { return dicho(plano->Resultado()); }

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
        // The name a word a line; the kitchen sends at the top right corner
        // and the amount (from the server's shared lines only) below.
        const QRect abierta = plano->pieza(QStringLiteral("2"))->geometry();
        EXPECT_EQ(plano->pieza(QStringLiteral("2"))->caption(), QStringLiteral("Mesa\n2"));
        QLabel *envios = plano->etiqueta(QStringLiteral("LBLImpresoveces"), QStringLiteral("2"));
        ASSERT_NE(envios, nullptr);
        EXPECT_TRUE(envios->isVisible());
        EXPECT_EQ(envios->text(), QStringLiteral("2"));
        EXPECT_EQ(envios->geometry().right(), abierta.right());
        EXPECT_EQ(envios->geometry().top(), abierta.top());
        QLabel *total = plano->etiqueta(QStringLiteral("LblTotal"), QStringLiteral("2"));
        EXPECT_EQ(total->isVisible(), isServer());
        EXPECT_EQ(total->text(), isServer() ? QStringLiteral("12,50€") : QString());
        EXPECT_EQ(total->geometry().top(), abierta.bottom() + 1);
        // A free table shows neither; a printed one changed after its bill
        // has a bold, underlined, blue name.
        EXPECT_EQ(plano->pieza(QStringLiteral("1"))->caption(), QStringLiteral("Mesa\n1"));
        EXPECT_FALSE(plano->etiqueta(QStringLiteral("LblTotal"), QStringLiteral("1"))->isVisible());
        EXPECT_FALSE(plano->etiqueta(QStringLiteral("LBLImpresoveces"), QStringLiteral("1"))->isVisible());
        EXPECT_TRUE(plano->pieza(QStringLiteral("3"))->font().underline());
        EXPECT_EQ(plano->pieza(QStringLiteral("3"))->foreColor(), QColor(0, 0, 255));
        EXPECT_FALSE(plano->pieza(QStringLiteral("2"))->font().bold());
        EXPECT_TRUE(plano->grab().save(QStringLiteral("%1/plano_%2_%3x%4.png")
                                           .arg(carpeta, QString::fromLatin1(db::engineName(engine())))
                                           .arg(tamano.width())
                                           .arg(tamano.height())));
        plano->reject();
    }
}

// A read of the tables that fails is told as such, never as a place
// without tables.
TEST_P(FrmPlanoGraficoScreen, AFailedReadOfTheTablesIsToldAsSuch)
{
    t->state<DataEnvironment>().Connection1().close();
    QString dicho;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, &dicho](QDialog &d) {
        dicho = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    abre(QStringLiteral("SAL"));
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(dicho.startsWith(QStringLiteral("No se han podido leer las mesas: "))) << dicho.toStdString();
    t->state<DataEnvironment>().Connection1().open();
}

TEST_P(FrmPlanoGraficoScreen, ATouchedTableIsHandedBackAndThePlaceRemembered)
{
    abre(QStringLiteral("TER"));
    ASSERT_NE(plano->pieza(QStringLiteral("11")), nullptr);
    EXPECT_EQ(plano->pieza(QStringLiteral("1")), nullptr);
    plano->pieza(QStringLiteral("11"))->click();
    EXPECT_FALSE(plano->isVisible());
    EXPECT_EQ(dicho(), QStringLiteral("Mesa 11"));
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
    EXPECT_EQ(dicho(), QStringLiteral("Mesa 3"));
}

// With nothing to list, the entry for every place still puts the list in
// the plan's stead, keeping what it held, and says why.
TEST_P(FrmPlanoGraficoScreen, AllPlacesWithNoTableToListSayWhyInsteadOfThePlan)
{
    abre(QStringLiteral("SAL"));
    ASSERT_TRUE(plano->Plano->isVisible());
    plano->ChkAbiertas->click();
    db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?, Impreso = ?"), {false, false});
    const struct {
        bool soloAbiertas;
        const char *sinMesas;
    } casos[] = {{true, "No hay mesas abiertas"}, {false, "No hay mesas en este lugar"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sinMesas);
        if (!c.soloAbiertas) {
            db().execute(QStringLiteral("DELETE FROM DefMesas"));
            plano->ChkAbiertas->setChecked(false);
        }
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this, &c](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(c.sinMesas));
            d.accept();
        });
        emit plano->LugarServicio->itemClicked(plano->LugarServicio->item(0));
        t.dialogs().verifyAllShown();
        EXPECT_FALSE(plano->Plano->isVisible());
        EXPECT_TRUE(plano->Mesas->isVisible());
    }
    plano->reject();
}

TEST_P(FrmPlanoGraficoScreen, ATableTakenOffThePlanComesBackThroughTheVisibleTables)
{
    abre(QStringLiteral("SAL"));
    const auto si = [this](const QString &pregunta) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, pregunta](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, pregunta);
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
        // Each place name, and each run of one flag, is drawn as one cell.
        EXPECT_EQ(v.Calificadores->rowSpan(0, 2), 3);
        EXPECT_EQ(v.Calificadores->rowSpan(3, 2), 1);
        EXPECT_EQ(v.Calificadores->rowSpan(0, 3), 1);
        EXPECT_EQ(v.Calificadores->rowSpan(1, 3), 3);
        v.MarcaMesaVisible(1);
        // A click on the merged place cell ticks the row under the pointer.
        const int x = v.Calificadores->columnViewportPosition(2) + 5;
        const int y = v.Calificadores->rowViewportPosition(1) + 5;
        QTest::mouseClick(v.Calificadores->viewport(), Qt::LeftButton, {}, QPoint(x, y));
        EXPECT_EQ(v.Calificadores->item(1, 6)->text(), QStringLiteral("S"));
        EXPECT_EQ(v.Calificadores->item(0, 6)->text(), QStringLiteral("S"));
        v.MarcaMesaVisible(2);  // ticked twice: left alone
        v.Command1->click();
    });
    plano->Command2->click();
    EXPECT_TRUE(visible(QStringLiteral("1")));
    EXPECT_TRUE(visible(QStringLiteral("2")));
    EXPECT_NE(plano->pieza(QStringLiteral("1")), nullptr);
}

// The tick sits whole in the middle of its narrow cell, Enter ticks as a
// click does, a table whose flag is unset reads "No", and the grid holds
// its fixed columns without a sideways scroll.
TEST_P(FrmPlanoGraficoScreen, TheVisibleTablesTickIsCentredAndEnterTicksTheRow)
{
    db().execute(QStringLiteral("UPDATE DefMesas SET Visible = NULL WHERE nMesa = '11'"));
    FrmAnadeMesas v(t.app());
    v.show();
    QCoreApplication::processEvents();
    QTableWidget &g = *v.Calificadores;
    EXPECT_EQ(g.item(3, 3)->text(), QStringLiteral("No"));
    g.setFocus();
    g.setCurrentCell(3, 1);
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(g.item(3, 6)->text(), QStringLiteral("S"));
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_TRUE(g.item(3, 6)->text().isEmpty());
    QTest::keyClick(&g, Qt::Key_A);
    EXPECT_TRUE(g.item(3, 6)->text().isEmpty());

    v.MarcaMesaVisible(1);
    g.clearSelection();
    g.setCurrentItem(nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(g.horizontalScrollBar()->isVisible());
    const QRect celda = g.visualItemRect(g.item(0, 0)).adjusted(1, 1, -1, -1);
    const QImage marcada = g.viewport()->grab(celda).toImage();
    const QImage vacia = g.viewport()->grab(g.visualItemRect(g.item(1, 0)).adjusted(1, 1, -1, -1)).toImage();
    ASSERT_EQ(marcada.size(), vacia.size());
    QRect tick;
    for (int y = 0; y < marcada.height(); ++y)
        for (int x = 0; x < marcada.width(); ++x)
            if (marcada.pixel(x, y) != vacia.pixel(x, y))
                tick |= QRect(x, y, 1, 1);
    ASSERT_FALSE(tick.isEmpty());
    EXPECT_GT(tick.left(), 0);
    EXPECT_LT(tick.right(), marcada.width() - 1);
    EXPECT_LE(std::abs(tick.left() - (marcada.width() - 1 - tick.right())), 2);
    EXPECT_GT(tick.top(), 0);
    EXPECT_LT(tick.bottom(), marcada.height() - 1);
    EXPECT_LE(std::abs(tick.top() - (marcada.height() - 1 - tick.bottom())), 2);
}

TEST_P(FrmPlanoGraficoScreen, ATableIsFoundByItsNumberWithinThePlace)
{
    abre(QStringLiteral("X"));
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("Tiene que seleccionar un lugar para poder hacer la busqueda"));
        d.accept();
    });
    plano->fpBtn1->click();

    plano->eligeLugar(QStringLiteral("SAL"));
    const auto teclea = [this](const QString &numero) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [this, numero](QDialog &d) {
            EXPECT_EQ(static_cast<FrmCambiaCantidad &>(d).Titulo(), QStringLiteral("Nombre mesa de Salón"));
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
    EXPECT_EQ(dicho(), QStringLiteral("Mesa 3"));
}

// The clock stands at 5 March 2024 10:00.
TEST_P(FrmPlanoGraficoScreen, AReservationAtTheMomentIsMarkedAndSeatedFromItsTable)
{
    reserva(25, QStringLiteral("1"), QTime(9, 30), 90);
    // Begun before the window's 06:40 less fifteen minutes: the server does
    // not list it, the local database lists the whole day.
    reserva(26, QStringLiteral("3"), QTime(6, 0), 300);
    abre(QStringLiteral("SAL"));
    QLabel *marca = plano->etiqueta(QStringLiteral("LBlReserva"), QStringLiteral("1"));
    ASSERT_TRUE(marca->isVisible());
    EXPECT_EQ(marca->text(), QStringLiteral("Rsv.25 09:30->11:00 Ana"));
    EXPECT_FALSE(plano->etiqueta(QStringLiteral("LBlReserva"), QStringLiteral("2"))->isVisible());
    QLabel *temprana = plano->etiqueta(QStringLiteral("LBlReserva"), QStringLiteral("3"));
    EXPECT_EQ(temprana->isVisible(), engine() != db::Engine::PostgreSQL);
    if (engine() != db::Engine::PostgreSQL) {
        EXPECT_EQ(temprana->text(), QStringLiteral("Rsv.26 06:00->11:00 Ana"));
    }

    // Left without seating it: the table opens only when asked.
    ventanaReserva(QStringLiteral("25"), false);
    responde(QStringLiteral("¿Desea abrir la mesa ?"), false);
    plano->pieza(QStringLiteral("1"))->click();
    EXPECT_TRUE(plano->isVisible());
    // Seated: the reservation at its table.
    ventanaReserva(QStringLiteral("25"), true);
    plano->pieza(QStringLiteral("1"))->click();
    EXPECT_FALSE(plano->isVisible());
    EXPECT_EQ(dicho(), QStringLiteral("Reserva 1 #25"));
    EXPECT_EQ(estadoReserva(25), 3);
}

TEST_P(FrmPlanoGraficoScreen, AReservationWithinTheHourIsAskedAboutAndTheListMarksTheReserved)
{
    reserva(30, QStringLiteral("11"), QTime(10, 45), 60);
    reserva(31, QStringLiteral("2"), QTime(9, 0), 120);
    abre(QStringLiteral("TER"));
    const QString pregunta =
        QStringLiteral("Esta mesa esta reservada a las 05/03/2024 10:45. ¿Desea abrir la mesa de todas formas?");
    responde(pregunta, false);
    ventanaReserva(QStringLiteral("30"), false);
    plano->pieza(QStringLiteral("11"))->click();
    EXPECT_TRUE(plano->isVisible());
    responde(pregunta, true);
    plano->pieza(QStringLiteral("11"))->click();
    EXPECT_EQ(dicho(), QStringLiteral("Mesa 11"));

    abre(QStringLiteral("X"));
    EXPECT_EQ(plano->ClaveCelda(0, 1), QStringLiteral("2{31"));
    EXPECT_TRUE(plano->Mesas->item(0, 1)->text().endsWith(QStringLiteral("[Rsv.31 09:00->11:00 Ana]")));
    // The reserved table's cell carries the store's reservation picture.
    EXPECT_EQ(plano->Mesas->item(0, 1)->icon().pixmap(48).toImage(), ui::FrmDibujosMesas::ImageList2(1).toImage());
    EXPECT_EQ(plano->ClaveCelda(0, 0), QStringLiteral("1"));
    EXPECT_TRUE(plano->Mesas->item(0, 0)->icon().isNull());
    ventanaReserva(QStringLiteral("31"), false);
    responde(QStringLiteral("¿Desea abrir la mesa de todas formas?"));
    plano->Mesas_Click(0, 1);
    EXPECT_EQ(dicho(), QStringLiteral("Mesa 2"));
}

TEST_P(FrmPlanoGraficoScreen, TheReservationMomentIsChosenByHandOrFollowsTheClock)
{
    reserva(25, QStringLiteral("1"), QTime(9, 30), 90);
    t->state<EstadoPlanoGrafico>().ActivoREservasInicio = true;
    abre(QStringLiteral("SAL"));
    EXPECT_FALSE(plano->Check1->isChecked());
    EXPECT_TRUE(plano->Timer1->isActive());
    // A time typed ticks "Ver reservas", stops the refresh and redraws half
    // a second after the last change.
    plano->DTPicker1->setTime(QTime(11, 30));
    plano->DTPicker1->setTime(QTime(12, 0));
    EXPECT_TRUE(plano->Check1->isChecked());
    EXPECT_FALSE(plano->Timer1->isActive());
    EXPECT_TRUE(plano->Timer4->isActive());
    EXPECT_EQ(plano->Timer4->interval(), 500);
    EXPECT_TRUE(plano->etiqueta(QStringLiteral("LBlReserva"), QStringLiteral("1"))->isVisible());
    plano->ArrancaTimer1();
    EXPECT_FALSE(plano->etiqueta(QStringLiteral("LBlReserva"), QStringLiteral("1"))->isVisible());
    // A click on the date redraws only while "Ver reservas" is ticked.
    QLineEdit *fecha = plano->DtReservas->findChild<QLineEdit *>();
    ASSERT_NE(fecha, nullptr);
    plano->Timer4->stop();
    QTest::mouseClick(fecha, Qt::LeftButton);
    EXPECT_TRUE(plano->Timer4->isActive());
    plano->Timer4->stop();
    // Unticked: back to now at once.
    plano->Check1->click();
    EXPECT_EQ(plano->DTPicker1->time(), QTime(10, 0));
    EXPECT_TRUE(plano->etiqueta(QStringLiteral("LBlReserva"), QStringLiteral("1"))->isVisible());
    EXPECT_TRUE(plano->Timer1->isActive());
    QTest::mouseClick(fecha, Qt::LeftButton);
    EXPECT_FALSE(plano->Check1->isChecked());
    EXPECT_FALSE(plano->Timer4->isActive());
}

TEST_P(FrmPlanoGraficoScreen, WebMenuNoticesAreMarkedAndHandedBackWithTheirTable)
{
    t->state<EstadoPantallaVentas>().VisibleAvisosMesas = true;
    t->state<EstadoPlanoGrafico>().TagAvisosMesas = QStringLiteral("#2#SAL");
    abre(QStringLiteral("SAL"));
    EXPECT_TRUE(plano->etiqueta(QStringLiteral("LBlAvisos"), QStringLiteral("2"))->isVisible());
    EXPECT_FALSE(plano->etiqueta(QStringLiteral("LBlAvisos"), QStringLiteral("1"))->isVisible());
    // The marks blink, red and dark red, once a second.
    ASSERT_TRUE(plano->Timer3->isActive());
    EXPECT_EQ(plano->Timer3->interval(), 1000);
    QWidget *marca = plano->etiqueta(QStringLiteral("LBlAvisos"), QStringLiteral("2"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return marca->styleSheet().contains(QStringLiteral("rgb(192,0,0)")); }, 3000))
        << marca->styleSheet().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return marca->styleSheet().contains(QStringLiteral("rgb(255,0,0)")); }, 3000));
    EXPECT_FALSE(plano->LugarServicio->item(1)->icon().isNull());  // Salón
    EXPECT_TRUE(plano->LugarServicio->item(2)->icon().isNull());   // Terraza
    // A place is marked by the places of the list, a table by its tables:
    // table "SAL" of the terrace marks the terrace, not the hall.
    t->state<EstadoPlanoGrafico>().TagAvisosMesas = QStringLiteral("#2#SAL#SAL#TER");
    plano->ArrancaTimer1();
    EXPECT_FALSE(plano->LugarServicio->item(1)->icon().isNull());
    EXPECT_FALSE(plano->LugarServicio->item(2)->icon().isNull());
    t->state<EstadoPlanoGrafico>().TagAvisosMesas = QStringLiteral("#SAL#TER");
    plano->ArrancaTimer1();
    EXPECT_TRUE(plano->LugarServicio->item(1)->icon().isNull());
    EXPECT_FALSE(plano->LugarServicio->item(2)->icon().isNull());
    t->state<EstadoPlanoGrafico>().TagAvisosMesas = QStringLiteral("#2#SAL");
    // In the list of every place the table's cell carries the store's
    // notice picture.
    abre(QStringLiteral("X"));
    ASSERT_EQ(plano->ClaveCelda(0, 1), QStringLiteral("2"));
    EXPECT_EQ(plano->Mesas->item(0, 1)->icon().pixmap(48).toImage(), ui::FrmDibujosMesas::Menosusado(39).toImage());
    EXPECT_TRUE(plano->Mesas->item(0, 0)->icon().isNull());
    abre(QStringLiteral("SAL"));
    // A table with notices cannot be taken off the plan.
    responde(QStringLiteral("Selecciona una mesa para darlo de baja"));
    plano->Command5->click();
    responde(QStringLiteral("No se puede ocultar una mesa con avisos"));
    plano->pieza(QStringLiteral("2"))->click();
    EXPECT_TRUE(visible(QStringLiteral("2")));
    EXPECT_TRUE(plano->ModoBajaMesa);
    plano->ModoBajaMesa = false;
    plano->pieza(QStringLiteral("2"))->click();
    EXPECT_EQ(dicho(), QStringLiteral("Avisos 2"));
}

// A table's name a word a line, and its kitchen sends as the plan shows
// them.
TEST(PiezaPlano, NamesBreakAtEveryBlankAndOnlyAPositiveCounterShows)
{
    const struct {
        const char *nombre;
        const char *lineas;
    } nombres[] = {{"Mesa del patio", "Mesa\rdel\rpatio"}, {"Mesa  2", "Mesa\r\r2"}, {"Barra", "Barra"}, {"", ""},
                   {" 7 ", "\r7\r"}};
    for (const auto &c : nombres)
        EXPECT_EQ(CambiaEspaciosPorSaltos(QString::fromLatin1(c.nombre)), QString::fromLatin1(c.lineas)) << c.nombre;
    const struct {
        QVariant contador;
        const char *texto;
    } envios[] = {{QVariant(), ""}, {0, ""}, {-2, ""}, {3, "3"}, {QStringLiteral("4"), "4"}, {QStringLiteral("x"), ""}};
    for (const auto &c : envios)
        EXPECT_EQ(TextoEnvioCocina(c.contador), QString::fromLatin1(c.texto)) << c.contador.toString().toStdString();
}

// The notices list alternates a table and its place: a table is found
// among the tables, a place among the places, never one for the other.
TEST(TieneAvisoCarta, TablesAndPlacesAreLookedUpEachInTheirOwnPlace)
{
    test::TestApp t;
    t->state<EstadoPlanoGrafico>().TagAvisosMesas = QStringLiteral("#2#001#001#002");
    const struct {
        const char *codigo;
        bool mesa;
        bool lugar;
    } casos[] = {{"2", true, false}, {"001", true, true}, {"002", false, true}, {"", false, false}, {"3", false, false}};
    for (const bool visibles : {true, false}) {
        t->state<EstadoPantallaVentas>().VisibleAvisosMesas = visibles;
        for (const auto &c : casos) {
            const QString codigo = QString::fromLatin1(c.codigo);
            EXPECT_EQ(TieneAvisoCarta(t.app(), codigo), visibles && c.mesa) << c.codigo << visibles;
            EXPECT_EQ(TieneAvisoCartaLugar(t.app(), codigo), visibles && c.lugar) << c.codigo << visibles;
        }
    }
}

TEST_P(FrmPlanoGraficoScreen, TheHiddenExitClosesWithoutAChoiceOnlyWithDallasKeys)
{
    t->state<AjustesPantallaVentas>().CodigoSalidaOculta = QStringLiteral("qhtb");
    auto &secuencia = t->state<SecuenciaTeclado>().SecuenciaTeclas;
    abre(QStringLiteral("SAL"));
    secuencia = QStringLiteral("12QhTb34");
    responde(QStringLiteral("Selecciona una mesa para darlo de baja"), false);
    plano->Command5->click();  // without Dallas keys the exit never fires
    EXPECT_TRUE(plano->isVisible());

    t->state<AjustesDispositivos>().LlaveDallas = true;
    secuencia.clear();
    QTest::keyClicks(plano.get(), QStringLiteral("xqHTbx"));
    EXPECT_EQ(secuencia, QStringLiteral("xqHTbx"));
    plano->Command5->click();  // asks nothing
    EXPECT_FALSE(plano->isVisible());
    EXPECT_EQ(secuencia, QStringLiteral("salida por patas"));
    EXPECT_EQ(dicho(), QStringLiteral("Ninguna"));
}

// A Dallas key reader types into whichever control has the focus: the
// window collects its characters all the same, and its Enter runs the
// hidden exit; without Dallas keys nothing is collected and Enter leaves
// the plan open.
TEST_P(FrmPlanoGraficoScreen, TheWindowCollectsTheTypedKeysWhateverControlHasTheFocus)
{
    t->state<AjustesPantallaVentas>().CodigoSalidaOculta = QStringLiteral("qhtb");
    auto &secuencia = t->state<SecuenciaTeclado>().SecuenciaTeclas;
    t->state<EstadoPlanoGrafico>().ActivoREservasInicio = true;
    // The control with the focus; none: the window itself.
    const char *const controles[] = {"", "LugarServicio", "DTPicker1", "ChkAbiertas"};
    for (const bool llave : {false, true}) {
        t->state<AjustesDispositivos>().LlaveDallas = llave;
        for (const char *control : controles) {
            const QString nombre = QString::fromLatin1(control);
            abre(QStringLiteral("SAL"));
            QApplication::setActiveWindow(plano.get());
            QWidget *foco = plano.get();
            if (!nombre.isEmpty()) {
                foco = plano->findChild<QWidget *>(nombre);
                ASSERT_NE(foco, nullptr) << control;
                foco->setFocus();
            } else if (QWidget *f = QApplication::focusWidget()) {
                f->clearFocus();
            }
            QCoreApplication::processEvents();
            secuencia.clear();
            QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : plano.get(),
                             QStringLiteral("xqhtbx"));
            EXPECT_EQ(secuencia, llave ? QStringLiteral("xqhtbx") : QString()) << control << llave;
            EXPECT_TRUE(plano->isVisible()) << control << llave;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : plano.get(), Qt::Key_Return);
            EXPECT_EQ(plano->isVisible(), !llave) << control << llave;
            if (llave) {
                EXPECT_EQ(secuencia, QStringLiteral("salida por patas")) << control;
                EXPECT_EQ(dicho(), QStringLiteral("Ninguna")) << control;
            }
        }
    }
}

// The "Reservas" key opens the editor on the plan's time; the plan then
// closes, asking to be shown again only when a reservation was saved.
TEST_P(FrmPlanoGraficoScreen, TheReservationKeyClosesThePlanToBeShownAgainOnlyAfterASave)
{
    t->state<EstadoPlanoGrafico>().ActivoREservasInicio = true;
    for (const bool grabada : {false, true}) {
        abre(QStringLiteral("SAL"));
        t.dialogs().expect(QStringLiteral("frmReserva"), [grabada](QDialog &d) {
            EXPECT_EQ(static_cast<frmReserva &>(d).forzarhora, QStringLiteral("10:00"));
            if (grabada)
                d.accept();
            else
                d.reject();
        });
        plano->SonicClickUltra1->click();
        EXPECT_FALSE(plano->isVisible()) << grabada;
        EXPECT_EQ(dicho(), grabada ? QStringLiteral("Reabre") : QStringLiteral("Ninguna"));
    }
    t.dialogs().verifyAllShown();
}

TEST_P(FrmPlanoGraficoScreen, WaitingOnlineOrdersCloseThePlanOnTheCounterTable)
{
    t->state<AjustesCaja>().MesaDefecto = QStringLiteral("0");
    abre(QStringLiteral("SAL"));
    plano->ArrancaTimer1();
    EXPECT_TRUE(plano->isVisible());
    t->state<EstadoPantallaVentas>().VisibleAvisos = true;
    plano->ArrancaTimer1();
    EXPECT_FALSE(plano->isVisible());
    EXPECT_EQ(dicho(), QStringLiteral("Mesa 0"));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Hay pedidos y estoy en planing")));
}

// The keys carry the pictures of the picture store.
TEST_P(FrmPlanoGraficoScreen, TheKeysShowTheirPictures)
{
    abre(QStringLiteral("X"));
    namespace D = ui::FrmDibujosMesas;
    const struct {
        ui::TouchButton *tecla;
        QPixmap dibujo;
    } casos[] = {
        {plano->FpBarra, D::NuevosimagenBotones128(2)}, {plano->SonicClickUltra1, D::NuevosimagenBotones128(2)},
        {plano->fpBtn2, D::ImageList48(24)},
        {plano->Command4, D::ImageList48(24)},         {plano->fpBtn3, D::ImageList48(25)},
        {plano->Command3, D::ImageList48(25)},
    };
    for (const auto &c : casos) {
        ASSERT_FALSE(c.dibujo.isNull()) << c.tecla->objectName().toStdString();
        EXPECT_EQ(c.tecla->picture().toImage(), c.dibujo.toImage()) << c.tecla->objectName().toStdString();
    }
    // The add, remove and hidden exit keys take the store's pictures by
    // number, whatever the store draws for them.
    const struct {
        ui::TouchButton *tecla;
        int numero;
    } menos[] = {{plano->Command2, 21}, {plano->Command5, 22}, {plano->Command1, 23}};
    for (const auto &c : menos)
        EXPECT_EQ(c.tecla->picture().toImage(), D::Menosusado(c.numero).toImage()) << c.tecla->objectName().toStdString();
    // The places list's scroll keys keep their caption under the picture;
    // the table list's show the picture alone.
    EXPECT_EQ(plano->Command3->caption(), QStringLiteral("Acceso a Barra"));
    EXPECT_EQ(plano->Command4->caption(), QStringLiteral("Acceso a Barra"));
    EXPECT_EQ(plano->fpBtn2->caption(), QString());
    EXPECT_EQ(plano->fpBtn3->caption(), QString());
}

// The plan opens with the default pointer, whatever busy pointer the
// screen that opened it left.
TEST_P(FrmPlanoGraficoScreen, ThePlanOpensWithTheDefaultPointer)
{
    PonPunteroEspera();
    PonPunteroEspera();
    abre(QStringLiteral("X"));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    PonPunteroNormal();
}

TEST_P(FrmPlanoGraficoScreen, TheTableListScrollsARowAtATime)
{
    for (int n = 40; n < 190; ++n)
        mesa(QString::number(n), QStringLiteral("SAL"), 0, 0, false, false);
    abre(QStringLiteral("X"));
    ASSERT_TRUE(plano->fpBtn3->isVisible());
    QScrollBar *barra = plano->Mesas->verticalScrollBar();
    plano->fpBtn2->click();  // at the top: nothing
    EXPECT_EQ(barra->value(), 0);
    plano->fpBtn3->click();
    EXPECT_EQ(barra->value(), 1);
    plano->eligeLugar(QStringLiteral("SAL"));
    EXPECT_FALSE(plano->fpBtn3->isVisible());
}

TEST_P(FrmPlanoGraficoScreen, TheOccupancyCountsCoversOfOpenTablesButALoneCounterGuest)
{
    t->state<AjustesCaja>().MesaDefecto = QStringLiteral("11");
    db().execute(QStringLiteral("UPDATE DefMesas SET Comensales = 4 WHERE nMesa = '2'"));
    db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?, Comensales = 1 WHERE nMesa = '11'"), {true});
    OcupacionPlano o = CuentaOcupacionPlano(t.app());
    EXPECT_EQ(o.Comensales, 4);
    EXPECT_EQ(o.Mesas, 2);  // tables 2 and 3
    db().execute(QStringLiteral("UPDATE DefMesas SET Comensales = 3 WHERE nMesa = '11'"));
    o = CuentaOcupacionPlano(t.app());
    EXPECT_EQ(o.Comensales, 7);
    EXPECT_EQ(o.Mesas, 3);
}

// The table list chooser colours its tables as the plan does.
TEST_P(FrmPlanoGraficoScreen, TheTableListShowsEachTableByState)
{
    FrmPlaning lista(t.app());
    const QColor esperados[] = {QColor(0, 192, 0), QColor(255, 255, 0), QColor(255, 0, 0)};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lista.Mesas->item(0, i)->background().color(), esperados[i]) << i;
    EXPECT_EQ(lista.Mesas->item(1, 0)->background().color(), QColor(0, 192, 0));  // Terraza's 11
}

// The table list window opens with the default pointer and the store's
// pictures on its keys; every place lists only the tables of a stored place.
TEST_P(FrmPlanoGraficoScreen, TheTableListWindowShowsItsPicturesAndTheTablesOfStoredPlaces)
{
    mesa(QStringLiteral("90"), QStringLiteral("ZZZ"), 0, 0, true, false);  // its place is gone
    PonPunteroEspera();
    FrmPlaning lista(t.app());
    lista.show();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    PonPunteroNormal();
    namespace D = ui::FrmDibujosMesas;
    const struct {
        ui::TouchButton *tecla;
        QPixmap dibujo;
    } casos[] = {{lista.Command1, D::ImageList48(24)},           {lista.command4, D::ImageList48(24)},
                 {lista.Command2, D::ImageList48(25)},           {lista.Command3, D::ImageList48(25)},
                 {lista.fpBtn1, D::NuevosimagenBotones48(13)}, {lista.Command5, D::Menosusado(21)},
                 {lista.Command6, D::Menosusado(22)}};
    for (const auto &c : casos)
        EXPECT_EQ(c.tecla->picture().toImage(), c.dibujo.toImage()) << c.tecla->objectName().toStdString();
    ASSERT_EQ(lista.LugarSeleccionado, QStringLiteral("X"));
    for (int f = 0; f < lista.Mesas->rowCount(); ++f)
        for (int c = 0; c < lista.Mesas->columnCount(); ++c)
            EXPECT_NE(lista.ClaveCelda(f, c), QStringLiteral("90")) << f << "," << c;
}

// The table list window: places on top, the chosen place's tables below.
TEST_P(FrmPlanoGraficoScreen, TheTableListWindowListsByPlaceAndChoosesATableByTouch)
{
    FrmPlaning lista(t.app());
    lista.show();
    EXPECT_EQ(lista.LugarServicio->item(0, 0)->text(), QStringLiteral("Todas Zonas"));
    EXPECT_EQ(lista.LugarServicio->item(0, 2)->data(Qt::UserRole).toString(), QStringLiteral("TER"));
    EXPECT_EQ(lista.LugarServicio->item(0, 1)->background().color(), QColor(255, 128, 0));
    lista.LugarServicio_Click(0, 5);  // no place there: nothing changes
    EXPECT_EQ(lista.LugarSeleccionado, QStringLiteral("X"));
    lista.LugarServicio_Click(0, 2);
    EXPECT_EQ(lista.ClaveCelda(0, 0), QStringLiteral("11"));
    EXPECT_EQ(lista.ClaveCelda(0, 1), QString());

    // An empty cell touched after the yes ends the removal and writes nothing.
    responde(QStringLiteral("Selecciona una mesa para darlo de baja"));
    lista.Command6->click();
    emit lista.Mesas->cellClicked(0, 1);
    EXPECT_FALSE(lista.ModoBajaMesa);
    EXPECT_TRUE(visible(QStringLiteral("11")));
    EXPECT_TRUE(lista.isVisible());

    // Taken off: gone from its place, still listed with every place.
    responde(QStringLiteral("Selecciona una mesa para darlo de baja"));
    lista.Command6->click();
    lista.Mesas_Click(0, 0);
    EXPECT_TRUE(lista.isVisible());
    EXPECT_FALSE(visible(QStringLiteral("11")));
    EXPECT_EQ(lista.ClaveCelda(0, 0), QString());
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("Tiene que seleccionar un lugar para poder hacer la busqueda"));
        d.accept();
    });
    lista.eligeLugar(QStringLiteral("X"));
    lista.fpBtn1->click();
    EXPECT_EQ(lista.ClaveCelda(1, 0), QStringLiteral("11"));

    // A table of another place is selected among every place's.
    lista.eligeLugar(QStringLiteral("TER"));
    lista.seleccionaMesa(QStringLiteral("2"));
    EXPECT_EQ(lista.LugarSeleccionado, QStringLiteral("X"));
    lista.Mesas_Click(1, 5);  // an empty cell: the window stays on the first
    EXPECT_TRUE(lista.isVisible());
    EXPECT_EQ(lista.Mesas->currentRow(), 0);
    EXPECT_EQ(lista.Mesas->currentColumn(), 0);
    emit lista.Mesas->cellClicked(0, 1);
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(dicho(lista.Resultado()), QStringLiteral("Mesa 2"));
    EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                              QStringLiteral("LugarServicio"), QString()),
              QStringLiteral("X"));
    // Shown again: Aceptar on the selected table answers it; Cancelar, or
    // Aceptar with no table selected, answers nothing, whatever came before.
    lista.show();
    lista.Mesas->setCurrentCell(0, 2);
    lista.Aceptar->click();
    EXPECT_EQ(dicho(lista.Resultado()), QStringLiteral("Mesa 3"));
    lista.show();
    lista.Cancelar->click();
    EXPECT_EQ(dicho(lista.Resultado()), QStringLiteral("Ninguna"));
    lista.show();
    lista.Mesas->setCurrentCell(1, 5);
    lista.Aceptar->click();
    EXPECT_FALSE(lista.isVisible());
    EXPECT_EQ(dicho(lista.Resultado()), QStringLiteral("Ninguna"));

    // The place is kept; the hidden exit closes it without a choice.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                     QStringLiteral("LugarServicio"), QStringLiteral("SAL"));
    FrmPlaning otra(t.app());
    otra.show();
    EXPECT_EQ(otra.ClaveCelda(0, 2), QStringLiteral("3"));
    EXPECT_EQ(otra.ClaveCelda(0, 3), QString());
    t->state<AjustesDispositivos>().LlaveDallas = true;
    t->state<SecuenciaTeclado>().SecuenciaTeclas = QStringLiteral("aqhtbz");
    otra.Command5->click();
    EXPECT_FALSE(otra.isVisible());
    EXPECT_EQ(t->state<SecuenciaTeclado>().SecuenciaTeclas, QStringLiteral("salida por patas"));
    EXPECT_EQ(dicho(otra.Resultado()), QStringLiteral("Ninguna"));
}

// Ten tables a row; with every place each place starts a row of its own.
TEST_P(FrmPlanoGraficoScreen, TheTableListWindowShowsTenTablesARowAndKeepsItsRowsOnRefresh)
{
    for (int n = 20; n < 27; ++n)  // Salón: 1, 2, 3 and 20 to 26
        mesa(QString::number(n), QStringLiteral("SAL"), 0, 0, false, false);
    db().execute(QStringLiteral("UPDATE DefMesas SET Visible = ? WHERE nMesa = '26'"), {false});
    FrmPlaning lista(t.app());
    lista.show();
    EXPECT_TRUE(lista.Timer1->isActive());
    EXPECT_EQ(lista.Timer1->interval(), 30000);
    // Every place: Salón fills the first row (its hidden 26 too) and the
    // row added after it stays empty; Terraza starts the one below.
    EXPECT_EQ(lista.ClaveCelda(0, 8), QStringLiteral("25"));
    EXPECT_EQ(lista.ClaveCelda(0, 9), QStringLiteral("26"));
    EXPECT_EQ(lista.ClaveCelda(1, 0), QString());
    EXPECT_EQ(lista.ClaveCelda(2, 0), QStringLiteral("11"));
    EXPECT_EQ(lista.Mesas->rowCount(), 3);
    // One place: its visible tables only.
    lista.eligeLugar(QStringLiteral("SAL"));
    EXPECT_EQ(lista.ClaveCelda(0, 8), QStringLiteral("25"));
    EXPECT_EQ(lista.ClaveCelda(0, 9), QString());
    // The refresh shows a table opened meanwhile, in as many rows.
    db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ? WHERE nMesa = '1'"), {true});
    // Nine tables of one place: 9 / 10 + 1 rounded, two rows.
    for (int i = 0; i < 20; ++i)
        lista.Timer1_Timer();
    EXPECT_EQ(lista.Mesas->rowCount(), 2);
    EXPECT_EQ(lista.Mesas->item(0, 0)->background().color(), QColor(255, 255, 0));

    // A row at a time; past either end nothing.
    for (int n = 40; n < 140; ++n)
        mesa(QString::number(n), QStringLiteral("SAL"), 0, 0, false, false);
    lista.Timer1_Timer();
    QScrollBar *barra = lista.Mesas->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    lista.command4->click();
    EXPECT_EQ(barra->value(), 0);
    lista.Command3->click();
    EXPECT_EQ(barra->value(), 1);
    for (int i = 0; i < 20; ++i)
        lista.Command3->click();
    EXPECT_EQ(barra->value(), barra->maximum());
    lista.Command1->click();  // the places fit: nothing moves
    EXPECT_EQ(lista.LugarServicio->verticalScrollBar()->value(), 0);
}

// Each grid of the table list window has n / 10 + 1 rows for n entries,
// rounded to the nearest whole number, halves to even.
TEST_P(FrmPlanoGraficoScreen, TheTableListWindowsGridsHaveTheRowsOfTheirCount)
{
    const struct {
        int entradas, filas;
    } casos[] = {{3, 1}, {4, 1}, {5, 2}, {9, 2}, {10, 2}, {14, 2}, {15, 2}, {16, 3}, {25, 4}, {35, 4}};
    // The tables of Salón (1, 2 and 3 at first), in the one-place view.
    int mesas = 3;
    for (const auto &c : casos) {
        for (; mesas < c.entradas; ++mesas)
            mesa(QString::number(100 + mesas), QStringLiteral("SAL"), 0, 0, false, false);
        FrmPlaning lista(t.app());
        lista.show();
        lista.eligeLugar(QStringLiteral("SAL"));
        EXPECT_EQ(lista.Mesas->rowCount(), c.filas) << c.entradas << " tables";
        lista.Timer1_Timer();
        EXPECT_EQ(lista.Mesas->rowCount(), c.filas) << c.entradas << " tables, refreshed";
    }
    // The places (Salón and Terraza at first) after "Todas Zonas".
    int lugares = 2;
    for (const auto &c : casos) {
        for (; lugares < c.entradas; ++lugares)
            db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES (?, ?)"),
                         {QStringLiteral("L%1").arg(lugares), QStringLiteral("Lugar %1").arg(lugares, 2, 10, QLatin1Char('0'))});
        FrmPlaning lista(t.app());
        lista.show();
        EXPECT_EQ(lista.LugarServicio->rowCount(), c.filas) << c.entradas << " places";
    }
}

// The background pulses red while the window is the active one: down from
// 255 to 105 and back in steps of 15, then one still tick.
TEST_P(FrmPlanoGraficoScreen, TheTableListWindowPulsesOnlyWhileActive)
{
    FrmPlaning lista(t.app());
    const QColor gris(128, 128, 128);
    lista.show();
    EXPECT_EQ(lista.Timer2->interval(), 250);
    QWidget otra;
    otra.show();
    otra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otra));
    lista.Timer2_Timer();
    EXPECT_EQ(lista.palette().color(QPalette::Window), gris);
    EXPECT_EQ(lista.PasoParpadeo, 0);
    otra.hide();

    lista.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lista));
    QList<int> rojos;
    for (int i = 0; i < 23; ++i) {
        lista.Timer2_Timer();
        rojos << lista.palette().color(QPalette::Window).red();
    }
    const QList<int> esperados{255, 240, 225, 210, 195, 180, 165, 150, 135, 120, 105, 120,
                               135, 150, 165, 180, 195, 210, 225, 240, 255, 255, 240};
    EXPECT_EQ(rojos, esperados);
}

// The drawing of each piece is the shape its Foto numbers, in the list of
// its state and style.
TEST_P(FrmPlanoGraficoScreen, EachTableIsDrawnByItsShapeInTheColoursOfItsState)
{
    db().execute(QStringLiteral("UPDATE DefMesas SET Foto = '7' WHERE nMesa = '2'"));
    db().execute(QStringLiteral("UPDATE DefMesas SET Foto = '40' WHERE nMesa = '3'"));
    abre(QStringLiteral("SAL"));
    namespace D = ui::FrmDibujosMesas;
    const auto igual = [](const QPixmap &a, const QPixmap &b) { return a.toImage() == b.toImage(); };
    // The drawing style stands at 2 unless the setting says otherwise.
    const short estilo = t->state<ParametrosFilasCreadas>().TipoMesas;
    const auto libre = [&](int k) { return estilo == 2 ? D::MesasLibres2(k) : D::MesasLibres(k); };
    const auto abierta = [&](int k) { return estilo == 2 ? D::MesasOcupadas2(k) : D::MesasOcupadas(k); };
    const auto impresa = [&](int k) { return estilo == 2 ? D::MesasImpresas2(k) : D::MesasImpresas(k); };
    EXPECT_TRUE(igual(plano->dibujo(QStringLiteral("1"))->pixmap(), libre(1)));  // SINFOTO
    EXPECT_TRUE(igual(plano->dibujo(QStringLiteral("2"))->pixmap(), abierta(7)));
    EXPECT_TRUE(igual(plano->dibujo(QStringLiteral("3"))->pixmap(), impresa(1)));  // no such shape
    EXPECT_EQ(plano->dibujo(QStringLiteral("2"))->geometry(), plano->pieza(QStringLiteral("2"))->geometry());

    const struct {
        EstadoMesaPlano estado;
        const char *foto;
        int estilo;
        QPixmap esperado;
    } casos[] = {
        {EstadoMesaPlano::Libre, "SINFOTO", 2, D::MesasLibres2(1)},
        {EstadoMesaPlano::Libre, "", 1, D::MesasLibres(1)},
        {EstadoMesaPlano::Abierta, "12", 0, D::MesasOcupadas(12)},
        {EstadoMesaPlano::Abierta, "32.png", 2, D::MesasOcupadas2(32)},
        {EstadoMesaPlano::Impresa, "5", 2, D::MesasImpresas2(5)},
        {EstadoMesaPlano::Impresa, "0", 3, D::MesasImpresas(1)},
        {EstadoMesaPlano::Impresa, "33", 2, D::MesasImpresas2(1)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.foto);
        EXPECT_TRUE(igual(DibujoMesaPlano(c.estado, QString::fromLatin1(c.foto), c.estilo), c.esperado));
    }
    // The shapes differ from one another and by state.
    EXPECT_FALSE(igual(D::MesasLibres2(1), D::MesasLibres2(2)));
    EXPECT_FALSE(igual(D::MesasLibres2(1), D::MesasOcupadas2(1)));
    EXPECT_FALSE(igual(D::MesasLibres2(1), D::MesasLibres(1)));
    EXPECT_TRUE(D::MesasLibres(33).isNull());
}

// The decorations of a place are drawn with their picture of the
// decorations list, on the plan of the place and on that of its zone.
TEST_P(FrmPlanoGraficoScreen, DecorationsShowTheirPictureOnThePlaceAndZonePlans)
{
    namespace D = ui::FrmDibujosMesas;
    const auto igual = [](const QPixmap &a, const QPixmap &b) { return a.toImage() == b.toImage(); };
    const struct {
        const char *foto;
        QPixmap esperado;
    } casos[] = {
        {"SINFOTO", D::PlantillaAdorno()}, {"", D::PlantillaAdorno()},   {"abc", D::PlantillaAdorno()},
        {"0", D::PlantillaAdorno()},       {"1", D::ListaAdornos(1)},    {"19", D::ListaAdornos(19)},
        {"25", D::ListaAdornos(1)},        {"7", D::ListaAdornos(7)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.foto);
        EXPECT_TRUE(igual(DibujoAdorno(QString::fromLatin1(c.foto)), c.esperado));
    }
    EXPECT_FALSE(igual(D::ListaAdornos(1), D::ListaAdornos(2)));
    EXPECT_FALSE(igual(D::ListaAdornos(19), D::PlantillaAdorno()));
    EXPECT_TRUE(D::ListaAdornos(20).isNull());

    db().execute(QStringLiteral("INSERT INTO DefAdornos (Lugar, PosX, PosY, Ancho, Largo, Foto) VALUES "
                                "('SAL', 3000, 3000, 900, 900, '6'), ('SAL', 6000, 3000, 900, 900, 'SINFOTO')"));
    db::Recordset rs = db().query(QStringLiteral("SELECT nAdorno, Foto FROM DefAdornos ORDER BY nAdorno"));
    QList<std::pair<QString, QPixmap>> adornos;
    for (; !rs.eof(); rs.moveNext())
        adornos.append({rs.text(QStringLiteral("nAdorno")), DibujoAdorno(rs.text(QStringLiteral("Foto")))});
    ASSERT_EQ(adornos.size(), 2);
    const auto comprueba = [&](const char *lugar) {
        SCOPED_TRACE(lugar);
        abre(QString::fromLatin1(lugar));
        for (const auto &[n, dibujo] : adornos) {
            const auto *w = plano->Plano->findChild<QLabel *>(QStringLiteral("Adornos_") + n);
            ASSERT_NE(w, nullptr) << n.toStdString();
            EXPECT_TRUE(igual(w->pixmap(), dibujo));
            EXPECT_EQ(w->property("Tag").toString(), n);
        }
        plano->reject();
    };
    comprueba("SAL");
    db().execute(QStringLiteral("INSERT INTO zonas (CodigoZona, Descripcion, Color) VALUES ('Z1', 'Todo', '255')"));
    db().execute(QStringLiteral("INSERT INTO LineasZonas (CodigoZona, Codigo) VALUES ('Z1', 'SAL')"));
    CargaLugaresPlano(t.app());
    comprueba("_Z1");
}

// The sales screen's total key shows on the plan until Timer2; the
// menu-enlarge flag is read and written back.
TEST_P(FrmPlanoGraficoScreen, ThePlanMirrorsTheTotalKeyAndKeepsTheMenuFlag)
{
    const auto ajuste = [this] {
        return t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                               QStringLiteral("AmpliaMenu"), QString());
    };
    abre(QStringLiteral("SAL"));
    EXPECT_FALSE(plano->FpbTotal->isVisible());  // the sales screen's is hidden
    EXPECT_TRUE(plano->AmpliaMenu);
    plano->reject();
    EXPECT_EQ(ajuste(), QStringLiteral("SI"));

    t->state<TotalesPantallaVentas>().FpbTotalVisible = true;
    t->state<TotalesPantallaVentas>().FpbTotal = QStringLiteral("Total 12,50\rCambio 7,50");
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                     QStringLiteral("AmpliaMenu"), QStringLiteral("NO"));
    abre(QStringLiteral("SAL"));
    EXPECT_FALSE(plano->AmpliaMenu);
    EXPECT_TRUE(plano->FpbTotal->isVisible());
    EXPECT_EQ(plano->FpbTotal->caption(), QStringLiteral("Total 12,50\nCambio 7,50"));
    EXPECT_TRUE(plano->Timer2->isActive());
    EXPECT_EQ(plano->Timer2->interval(), 5000);
    plano->FpbTotal->click();
    EXPECT_FALSE(plano->FpbTotal->isVisible());
    plano->reject();
    EXPECT_EQ(ajuste(), QStringLiteral("NO"));
}

// A zone draws its tables on its own background picture when the file is
// there; a missing file leaves the zone's colour alone.
// Only "SI" turns the menu-enlarge flag on; whatever else is stored turns
// it off and is written back "NO".
TEST_P(FrmPlanoGraficoScreen, OnlyYesTurnsTheMenuFlagOn)
{
    const struct {
        const char *guardado;
        bool encendido;
        const char *escrito;
    } casos[] = {{"SI", true, "SI"}, {"NO", false, "NO"}, {"si", false, "NO"}, {"", false, "NO"}, {"1", false, "NO"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.guardado);
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                         QStringLiteral("AmpliaMenu"), QString::fromLatin1(c.guardado));
        abre(QStringLiteral("SAL"));
        EXPECT_EQ(plano->AmpliaMenu, c.encendido);
        plano->reject();
        EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                                  QStringLiteral("AmpliaMenu"), QStringLiteral("?")),
                  QString::fromLatin1(c.escrito));
    }
}

// In shop mode the plan has no counter, add-table or remove-table keys and
// no occupancy panel, whether covers are printed or not.
TEST_P(FrmPlanoGraficoScreen, AShopPlanHasNoCounterTableKeysNorOccupancy)
{
    for (const bool tienda : {false, true}) {
        for (const bool comensales : {false, true}) {
            SCOPED_TRACE(testing::Message() << "tienda " << tienda << " comensales " << comensales);
            t->state<ParametrosPantallaVentas>().EsTienda = tienda;
            t->state<AjustesImpresion>().ImprimirComensales = comensales;
            abre(QStringLiteral("SAL"));
            EXPECT_EQ(plano->FpBarra->isHidden(), tienda);
            EXPECT_EQ(plano->FpBarra->caption(), QStringLiteral("BARRA"));
            EXPECT_EQ(plano->Command2->isHidden(), tienda);
            EXPECT_EQ(plano->Command5->isHidden(), tienda);
            EXPECT_EQ(plano->Frame3->isHidden(), tienda || !comensales);
            plano->reject();
        }
    }
}

// A resize redraws the place on screen at the new size: the place the
// operator chose stays, not the one saved when the plan last closed.
TEST_P(FrmPlanoGraficoScreen, AResizeKeepsTheChosenPlace)
{
    abre(QStringLiteral("SAL"));
    plano->eligeLugar(QStringLiteral("TER"));
    ASSERT_NE(plano->pieza(QStringLiteral("11")), nullptr);
    plano->resize(1280, 1024);
    QCoreApplication::processEvents();
    EXPECT_EQ(plano->LugarSeleccionado, QStringLiteral("TER"));
    EXPECT_NE(plano->pieza(QStringLiteral("11")), nullptr);
    EXPECT_EQ(plano->pieza(QStringLiteral("1")), nullptr);
    plano->reject();
}

TEST_P(FrmPlanoGraficoScreen, AZoneIsDrawnOnItsBackgroundPicture)
{
    const QString foto = t.folder().file(QStringLiteral("terraza.png"));
    QImage imagen(40, 30, QImage::Format_RGB32);
    imagen.fill(Qt::darkGreen);
    ASSERT_TRUE(imagen.save(foto));
    db().execute(QStringLiteral("INSERT INTO zonas (CodigoZona, Descripcion, Color, Foto) VALUES ('Z1', 'Fuera', '255', ?)"),
                 {foto});
    db().execute(QStringLiteral("INSERT INTO zonas (CodigoZona, Descripcion, Color, Foto) VALUES ('Z2', 'Dentro', '255', ?)"),
                 {t.folder().file(QStringLiteral("no_esta.png"))});
    db().execute(QStringLiteral("INSERT INTO LineasZonas (CodigoZona, Codigo) VALUES ('Z1', 'TER'), ('Z2', 'SAL')"));
    CargaLugaresPlano(t.app());
    abre(QStringLiteral("_Z1"));
    const auto fondo = [this] { return plano->Plano->findChild<QLabel *>(QStringLiteral("Image1")); };
    ASSERT_NE(fondo(), nullptr);
    EXPECT_FALSE(fondo()->pixmap().isNull());
    EXPECT_EQ(fondo()->geometry(), plano->Plano->rect());
    ASSERT_NE(plano->pieza(QStringLiteral("11")), nullptr);
    plano->eligeLugar(QStringLiteral("_Z2"));
    QCoreApplication::processEvents();
    EXPECT_EQ(fondo(), nullptr);
    EXPECT_NE(plano->pieza(QStringLiteral("1")), nullptr);

    // The zone's look is read at each drawing: changed meanwhile, the next
    // drawing shows it; without a colour, the keys' orange.
    const auto color = [this] { return plano->Plano->palette().color(QPalette::Window); };
    EXPECT_EQ(color(), QColor(255, 0, 0));
    db().execute(QStringLiteral("UPDATE zonas SET Color = '65280', Foto = ? WHERE CodigoZona = 'Z2'"), {foto});
    plano->eligeLugar(QStringLiteral("_Z2"));
    QCoreApplication::processEvents();
    EXPECT_EQ(color(), QColor(0, 255, 0));
    ASSERT_NE(fondo(), nullptr);
    db().execute(QStringLiteral("UPDATE zonas SET Color = NULL, Foto = NULL WHERE CodigoZona = 'Z2'"));
    plano->eligeLugar(QStringLiteral("_Z2"));
    QCoreApplication::processEvents();
    EXPECT_EQ(color(), QColor(255, 128, 0));
    EXPECT_EQ(fondo(), nullptr);
}

// A place's look is that stored with it at each drawing, changed meanwhile
// or not; one without a colour keeps its list entry's, one without a
// picture shows none.
TEST_P(FrmPlanoGraficoScreen, APlaceIsDrawnInTheLookStoredWithItAtEachDrawing)
{
    const QString foto = t.folder().file(QStringLiteral("salon.png"));
    QImage imagen(40, 30, QImage::Format_RGB32);
    imagen.fill(Qt::darkBlue);
    ASSERT_TRUE(imagen.save(foto));
    db().execute(QStringLiteral("UPDATE LugaresServicios SET ColorFondo = '255', FotoFondo = ? WHERE Codigo = 'SAL'"),
                 {foto});
    CargaLugaresPlano(t.app());
    abre(QStringLiteral("SAL"));
    const auto color = [this] { return plano->Plano->palette().color(QPalette::Window); };
    const auto fondo = [this] { return plano->Plano->findChild<QLabel *>(QStringLiteral("Image1")); };
    EXPECT_EQ(color(), QColor(255, 0, 0));
    ASSERT_NE(fondo(), nullptr);

    db().execute(QStringLiteral("UPDATE LugaresServicios SET ColorFondo = '65280', FotoFondo = 'SINFOTO' "
                                "WHERE Codigo = 'SAL'"));
    plano->eligeLugar(QStringLiteral("SAL"));
    QCoreApplication::processEvents();
    EXPECT_EQ(color(), QColor(0, 255, 0));
    EXPECT_EQ(fondo(), nullptr);

    db().execute(QStringLiteral("UPDATE LugaresServicios SET ColorFondo = NULL, FotoFondo = ? WHERE Codigo = 'SAL'"),
                 {foto});
    plano->eligeLugar(QStringLiteral("SAL"));
    QCoreApplication::processEvents();
    EXPECT_EQ(color(), QColor(255, 0, 0));
    EXPECT_NE(fondo(), nullptr);
}

// A place with no table to draw stops before its background: the plan
// keeps the colour and the picture it had; a picture that cannot be read
// is told and the picture already shown stays.
TEST_P(FrmPlanoGraficoScreen, APlaceWithoutTablesOrWithAnUnreadablePictureKeepsTheBackgroundItHad)
{
    const QString foto = t.folder().file(QStringLiteral("salon.png"));
    QImage imagen(40, 30, QImage::Format_RGB32);
    imagen.fill(Qt::darkBlue);
    ASSERT_TRUE(imagen.save(foto));
    const QString rota = t.folder().file(QStringLiteral("rota.png"));
    t.folder().write(QStringLiteral("rota.png"), QByteArray("no es una imagen"));
    db().execute(QStringLiteral("UPDATE LugaresServicios SET ColorFondo = '255', FotoFondo = ? WHERE Codigo = 'SAL'"),
                 {foto});
    db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre, ColorFondo, FotoFondo) "
                                "VALUES ('PAT', 'Patio', '65280', 'SINFOTO')"));
    CargaLugaresPlano(t.app());
    abre(QStringLiteral("SAL"));
    const auto color = [this] { return plano->Plano->palette().color(QPalette::Window); };
    const auto fondo = [this] { return plano->Plano->findChild<QLabel *>(QStringLiteral("Image1")); };
    ASSERT_NE(fondo(), nullptr);
    const QImage antes = fondo()->pixmap().toImage();
    ASSERT_FALSE(antes.isNull());

    const struct {
        const char *caso;
        const char *lugar;
        bool soloAbiertas;
        const char *aviso;
        const char *ventana;  // the one-button notice or the timed one
    } casos[] = {
        {"sin mesas", "PAT", false, "No existen mesas, selecciones otro lugar de servicio", "FrmMensaje"},
        {"sin mesas abiertas", "TER", true, "No mesas abiertas", "FrmMensajeTiempo"},
        {"imagen ilegible", "SAL", false, "Error al cargar la imagen \r", "FrmMensaje"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (QByteArray(c.caso) == "imagen ilegible")
            db().execute(QStringLiteral("UPDATE LugaresServicios SET ColorFondo = '16711680', FotoFondo = ? "
                                        "WHERE Codigo = 'SAL'"),
                         {rota});
        plano->ChkAbiertas->setChecked(c.soloAbiertas);
        QString dicho;
        t.dialogs().expect(QString::fromLatin1(c.ventana), [this, &dicho](QDialog &d) {
            dicho = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        plano->eligeLugar(QString::fromLatin1(c.lugar));
        QCoreApplication::processEvents();
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(dicho.startsWith(QString::fromUtf8(c.aviso))) << dicho.toStdString();
        ASSERT_NE(fondo(), nullptr);
        EXPECT_EQ(fondo()->pixmap().toImage(), antes);
        EXPECT_EQ(fondo()->geometry(), plano->Plano->rect());
    }
    // The colour stays with a place left undrawn and follows a drawn one.
    EXPECT_EQ(color(), QColor(0, 0, 255));
}

// A decoration asking for a picture number below the list's first is told
// on a place's plan and keeps the plain decoration; the others are drawn.
TEST_P(FrmPlanoGraficoScreen, ADecorationWithAPictureNumberOutsideTheListIsTold)
{
    db().execute(QStringLiteral("INSERT INTO DefAdornos (Lugar, PosX, PosY, Ancho, Largo, Foto) VALUES "
                                "('SAL', 3000, 3000, 900, 900, '0'), ('SAL', 6000, 3000, 900, 900, '6')"));
    QString dicho;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, &dicho](QDialog &d) {
        dicho = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    abre(QStringLiteral("SAL"));
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(dicho.startsWith(QStringLiteral("Error al cargar la imagen \r"))) << dicho.toStdString();
    const auto igual = [](const QPixmap &a, const QPixmap &b) { return a.toImage() == b.toImage(); };
    QList<const QLabel *> adornos;
    for (const QLabel *l : plano->Plano->findChildren<QLabel *>())
        if (l->objectName().startsWith(u"Adornos_"))
            adornos << l;
    ASSERT_EQ(adornos.size(), 2);
    int plantillas = 0;
    for (const QLabel *l : adornos) {
        EXPECT_TRUE(l->isVisible());
        EXPECT_GT(l->width(), 0);
        plantillas += igual(l->pixmap(), ui::FrmDibujosMesas::PlantillaAdorno()) ? 1 : 0;
    }
    EXPECT_EQ(plantillas, 1);
}

// A zone draws the tables of each of its places that is stored, in both
// views ("Solo abiertas" or not); a place it names that is not among the
// service places adds none of the tables that name it.
TEST_P(FrmPlanoGraficoScreen, AZoneDrawsOnlyTheTablesOfItsStoredPlaces)
{
    mesa(QStringLiteral("21"), QStringLiteral("FAN"), 600, 600, true, false);
    db().execute(QStringLiteral("INSERT INTO zonas (CodigoZona, Descripcion, Color) VALUES ('Z1', 'Todo', '255')"));
    db().execute(QStringLiteral("INSERT INTO LineasZonas (CodigoZona, Codigo) VALUES ('Z1', 'SAL'), ('Z1', 'FAN')"));
    CargaLugaresPlano(t.app());
    abre(QStringLiteral("_Z1"));
    for (const bool abiertas : {false, true}) {
        SCOPED_TRACE(abiertas);
        plano->ChkAbiertas->setChecked(abiertas);
        plano->Refresca();
        EXPECT_EQ(plano->pieza(QStringLiteral("21")), nullptr);
        EXPECT_NE(plano->pieza(QStringLiteral("2")), nullptr);
        EXPECT_EQ(plano->pieza(QStringLiteral("1")) != nullptr, !abiertas);
    }
}

// A step of the drawing that fails is skipped and the tables are still
// drawn: a place's plan tells the operator, a zone's only keeps it in the
// day log.
TEST_P(FrmPlanoGraficoScreen, AFailedStepOfThePlanIsToldOnAPlaceAndLoggedOnAZone)
{
    db().execute(QStringLiteral("DROP TABLE DefAdornos"));
    const struct {
        const char *lugar;
        bool dicho;
    } casos[] = {{"SAL", true}, {"_Z1", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lugar);
        // With zones the list offers the zones: the place is drawn first.
        if (!c.dicho) {
            db().execute(QStringLiteral("INSERT INTO zonas (CodigoZona, Descripcion, Color) VALUES ('Z1', 'Todo', '255')"));
            db().execute(QStringLiteral("INSERT INTO LineasZonas (CodigoZona, Codigo) VALUES ('Z1', 'SAL')"));
            CargaLugaresPlano(t.app());
        }
        const qsizetype antes = t.dayLog().size();
        if (c.dicho)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Error al cargar la imagen \r")))
                    << t->state<EstadoDialogos>().TextoMensaje.toStdString();
                m.accept();
            });
        abre(QString::fromLatin1(c.lugar));
        t.dialogs().verifyAllShown();
        EXPECT_NE(plano->pieza(QStringLiteral("1")), nullptr);
        EXPECT_EQ(t.dayLog().mid(antes).contains(QStringLiteral("Error al cargar la imagen del planing grafico. ")), !c.dicho);
        plano->reject();
    }
}

// A refresh under a dialog of the plan neither redraws nor closes it, but
// the time-charged lines of the open tables still grow.
TEST_P(FrmPlanoGraficoScreen, ARefreshUnderADialogOnlyChargesTheTimedLines)
{
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    LineaMesaNueva l = test::LineaDeMesa(QStringLiteral("2"), QStringLiteral("BILLAR"), QStringLiteral("Billar"), 0, 0.05);
    l.Precio = 0;
    l.Caja = QStringLiteral("1");
    l.Fecha = QStringLiteral("05/03/24");
    l.Hora = QStringLiteral("10:00:00");
    l.Grupo = QStringLiteral("0");
    l.TipoArticulo = QStringLiteral("J");
    const QString billar = QString::number(InsertaLineaMesa(t.app(), l));
    abre(QStringLiteral("SAL"));
    // A redraw would delete the drawn table.
    const QPointer<ui::TouchButton> antes = plano->pieza(QStringLiteral("1"));
    ASSERT_FALSE(antes.isNull());
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 30)));
    QDialog encima(plano.get());
    encima.setModal(true);
    encima.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::activeModalWidget(), &encima);
    plano->ArrancaTimer1();
    EXPECT_FALSE(antes.isNull());
    EXPECT_TRUE(plano->isVisible());
    const auto rs = DameLineaMesa(t.app(), QStringLiteral("2"), billar);
    // The desktop database keeps no shared line table: nothing grows there.
    EXPECT_EQ(rs.value(QStringLiteral("Cantidad")).toDouble(), isServer() ? 30.0 : 0.0);
    encima.hide();
}

// A zone's plan whose connection is lost under a read reconnects and reads
// again: the tables and decorations are drawn, the loss kept in the day log.
TEST_P(FrmPlanoGraficoScreen, AZonePlanReconnectsAndReadsAgainWhenTheLinkIsLost)
{
    db().execute(QStringLiteral("INSERT INTO DefAdornos (Lugar, PosX, PosY, Ancho, Largo, Foto) VALUES "
                                "('SAL', 3000, 3000, 900, 900, '6')"));
    db().execute(QStringLiteral("INSERT INTO zonas (CodigoZona, Descripcion, Color) VALUES ('Z1', 'Todo', '255')"));
    db().execute(QStringLiteral("INSERT INTO LineasZonas (CodigoZona, Codigo) VALUES ('Z1', 'SAL')"));
    CargaLugaresPlano(t.app());
    // The reconnection finds the database where the till opened it.
    t->state<EstadoConexiones>().CadenaConexionPrincipal = connectionString();
    t->state<AjustesConexion>().RutaServidorDatos = t.folder().path();
    t->state<EstadoReconexion>().EsperaIntentoMs = 0;
    const char *const lecturas[] = {"FotoFondoLugar FROM DefMesas", "FROM DefAdornos"};
    for (const char *lectura : lecturas) {
        SCOPED_TRACE(lectura);
        abre(QStringLiteral("_Z1"));
        ASSERT_EQ(plano->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^Adornos_"))).size(), 1);
        const qsizetype antes = t.dayLog().size();
        auto &cortada = test::SesionCortada::envuelve(t->state<DataEnvironment>().Connection1());
        const QString texto = QString::fromLatin1(lectura);
        cortada.respuestaPerdida = [texto](const QString &sql) { return sql.contains(texto); };
        // The wrapped session goes once the till reconnects.
        bool corte = false;
        cortada.avisaCorte = &corte;
        // The reconnection tells the operator of the loss and of the link back.
        QStringList avisos;
        for (int i = 0; i < 2; ++i)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
                avisos << t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        plano->Refresca();
        t.dialogs().verifyAllShown();
        ASSERT_EQ(avisos.size(), 2);
        EXPECT_TRUE(avisos.at(0).startsWith(QStringLiteral("Se ha perdidos la conexion con el servidor")))
            << avisos.at(0).toStdString();
        EXPECT_EQ(avisos.at(1), QStringLiteral("Reconexion con la base"));
        EXPECT_TRUE(corte);
        EXPECT_TRUE(t.dayLog().mid(antes).contains(QStringLiteral("Error al cargar la imagen del planing grafico. ")))
            << t.dayLog().mid(antes).toStdString();
        EXPECT_NE(plano->pieza(QStringLiteral("1")), nullptr);
        EXPECT_NE(plano->pieza(QStringLiteral("3")), nullptr);
        EXPECT_EQ(plano->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^Adornos_"))).size(), 1);
        plano->reject();
    }
}

// The entries of the places list share its height, whatever their number
// and the window's size, and carry their names centred.
TEST_P(FrmPlanoGraficoScreen, ThePlacesListEntriesShareItsHeightCentred)
{
    struct Caso {
        const char *nombre;
        const char *preparacion;  // SQL run before the list is loaded; "" none
        int entradas;
    };
    const Caso casos[] = {
        {"two places", "", 3},
        {"no place on the plan", "UPDATE LugaresServicios SET VerPlaning = ?", 1},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (*caso.preparacion)
            db().execute(QString::fromLatin1(caso.preparacion), {false});
        CargaLugaresPlano(t.app());
        abre(QStringLiteral("SAL"));
        QListWidget &lista = *plano->LugarServicio;
        ASSERT_EQ(lista.count(), caso.entradas);
        for (const QSize tamano : {QSize(1024, 768), QSize(1280, 1024)}) {
            plano->resize(tamano);
            QCoreApplication::processEvents();
            const int alto = lista.viewport()->height() / caso.entradas;
            EXPECT_GT(alto, 48) << tamano.height();
            for (int i = 0; i < lista.count(); ++i) {
                EXPECT_EQ(lista.visualItemRect(lista.item(i)).height(), alto) << i << " at " << tamano.height();
                EXPECT_EQ(lista.item(i)->textAlignment(), int(Qt::AlignCenter)) << i;
            }
            EXPECT_LE(lista.visualItemRect(lista.item(lista.count() - 1)).bottom(), lista.viewport()->height());
        }
        plano->reject();
    }
}

// A zone whose places cannot be read is told when the list of places and
// zones is filled; the list keeps the entries before it.
TEST_P(FrmPlanoGraficoScreen, AZoneThatCannotBeReadIsToldAndEndsTheList)
{
    db().execute(QStringLiteral("INSERT INTO zonas (CodigoZona, Descripcion, Color) VALUES ('Z1', 'Todo', '255')"));
    db().execute(QStringLiteral("INSERT INTO LineasZonas (CodigoZona, Codigo) VALUES ('Z1', 'SAL')"));
    CargaLugaresPlano(t.app());
    db().execute(QStringLiteral("DROP TABLE LineasZonas"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Error en Planing. Descripcion ")))
            << t->state<EstadoDialogos>().TextoMensaje.toStdString();
        m.accept();
    });
    abre(QStringLiteral("SAL"));
    t.dialogs().verifyAllShown();
    ASSERT_EQ(plano->LugarServicio->count(), 1);
    EXPECT_EQ(plano->LugarServicio->item(0)->text(), QStringLiteral("Todas Zonas"));
    // The place asked for is not in it: the entry for everything is marked.
    EXPECT_EQ(plano->LugarServicio->currentRow(), 0);
    plano->reject();
}

// The table list window tells the places it cannot read and still opens
// with the entry for every place.
TEST_P(FrmPlanoGraficoScreen, ThePlacesTheTableListCannotReadAreTold)
{
    db().execute(QStringLiteral("DROP TABLE LugaresServicios"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Error en Planing. Descripcion ")))
            << t->state<EstadoDialogos>().TextoMensaje.toStdString();
        m.accept();
    });
    FrmPlaning lista(t.app());
    lista.show();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(lista.LugarServicio->item(0, 0)->text(), QStringLiteral("Todas Zonas"));
    const QTableWidgetItem *otro = lista.LugarServicio->item(0, 1);
    EXPECT_TRUE(!otro || otro->data(Qt::UserRole).toString().isEmpty());
    lista.reject();
}

// Each refresh of the plan and of the table list polls the web notices:
// the oldest unread one for the tills is asked, and a yes marks it read.
// The plan opens with the sales screen's occupancy caption.
TEST_P(FrmPlanoGraficoScreen, TheRefreshesAskTheWebNoticesAndThePlanOpensWithTheSalesCaption)
{
    t->state<TotalesPantallaVentas>().LblOcupacion = QStringLiteral("7");
    for (const char *aviso : {"Cierre a las 23 h", "Llega el pedido de bebidas"})
        db().execute(QStringLiteral("INSERT INTO AvisoWEB (NCAJA, DescripcionCaja, Aviso, Ver_TPV, Ver_Central, "
                                    "FechaEnvio, TIPO, LEIDO) VALUES ('0', 'CENTRAL', ?, ?, ?, ?, '3', ?)"),
                     {QString::fromUtf8(aviso), true, false,
                      QDateTime(QDate(2024, 3, 5), QTime(9, 0)).addSecs(aviso[0] == 'C' ? 0 : 60), false});
    abre(QStringLiteral("SAL"));
    EXPECT_EQ(plano->LblOcupacion->text(), QStringLiteral("7"));
    // The occupancy stands in its captioned panel, shown as covers are printed.
    EXPECT_EQ(plano->Frame3->title(), QStringLiteral("Ocupación"));
    EXPECT_EQ(!plano->Frame3->isHidden(), t->state<AjustesImpresion>().ImprimirComensales);
    EXPECT_EQ(plano->LblOcupacion->parentWidget(), plano->Frame3);
    // Only the server database holds the notices for the tills.
    if (isServer())
        responde(QStringLiteral("Cierre a las 23 h"));
    plano->ArrancaTimer1();
    t.dialogs().verifyAllShown();
    plano->reject();
    FrmPlaning lista(t.app());
    lista.show();
    if (isServer())
        responde(QStringLiteral("Llega el pedido de bebidas"));
    lista.Timer1_Timer();
    t.dialogs().verifyAllShown();
    const qlonglong leidos =
        db().query(QStringLiteral("SELECT COUNT(*) AS n FROM AvisoWEB WHERE LEIDO <> 0")).integer(QStringLiteral("n"));
    EXPECT_EQ(leidos, isServer() ? 2 : 0);
}

// While a reservation picker has the focus the refresh waits.
TEST_P(FrmPlanoGraficoScreen, TheRefreshWaitsWhileAReservationPickerHasTheFocus)
{
    t->state<EstadoPlanoGrafico>().ActivoREservasInicio = true;
    abre(QStringLiteral("SAL"));
    const auto foco = [](QWidget *w, QEvent::Type tipo) {
        QFocusEvent e(tipo);
        QCoreApplication::sendEvent(w, &e);
    };
    ASSERT_TRUE(plano->Timer1->isActive());
    foco(plano->DtReservas, QEvent::FocusIn);
    EXPECT_FALSE(plano->Timer1->isActive());
    EXPECT_TRUE(plano->DtReservas->font().bold());
    EXPECT_FALSE(plano->Check1->isChecked());
    foco(plano->DtReservas, QEvent::FocusOut);
    EXPECT_TRUE(plano->Timer1->isActive());
    EXPECT_FALSE(plano->DtReservas->font().bold());
    // The time picker ticks "Ver reservas": the refresh stays off after it.
    foco(plano->DTPicker1, QEvent::FocusIn);
    EXPECT_TRUE(plano->Check1->isChecked());
    EXPECT_FALSE(plano->Timer1->isActive());
    foco(plano->DTPicker1, QEvent::FocusOut);
    EXPECT_FALSE(plano->Timer1->isActive());
    // A key pressed in the time picker counts as a change of the moment,
    // even one that leaves the time as it was.
    plano->Timer4->stop();
    const QTime hora = plano->DTPicker1->time();
    QTest::keyClick(plano->DTPicker1, Qt::Key_Left);
    EXPECT_EQ(plano->DTPicker1->time(), hora);
    EXPECT_TRUE(plano->Timer4->isActive());
}

TPV_ENGINE_TEST_SUITE(FrmPlanoGraficoScreen);

} // namespace

namespace {

TEST(TextoOcupacion, CoversOrTheirShareOfTheCapacity)
{
    using tpv::OcupacionPlano;
    const struct {
        int comensales, mesas, aforo;
        const char *texto;
        QColor color;
    } casos[] = {
        {0, 0, 0, "", QColor(0, 255, 0)},
        {34, 7, 0, "34 P\n7 M", QColor(0, 255, 0)},
        {20, 5, 40, "50 P\n5 M", QColor(255, 255, 0)},
        {32, 8, 40, "80 P\n8 M", QColor(255, 0, 0)},
        {1, 1, 40, "2 P\n1 M", QColor(0, 255, 0)},  // 2.5 to the even 2
        {0, 2, 40, "", QColor(0, 255, 0)},
        {400, 60, 100, "400 P\n60 M", QColor(255, 0, 0)},
    };
    for (const auto &c : casos) {
        const tpv::IndicadorOcupacion r = tpv::TextoOcupacion(OcupacionPlano{c.comensales, c.mesas}, c.aforo);
        EXPECT_EQ(r.Texto, QString::fromLatin1(c.texto)) << c.comensales << "/" << c.aforo;
        EXPECT_EQ(r.Color, c.color) << c.comensales << "/" << c.aforo;
    }
}

} // namespace
