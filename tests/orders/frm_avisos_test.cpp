// The alerts window of timed tables: which tables are late, their extra
// time, the ticks saved as warned, the jump to a table and the sound.
#include "orders/avisos_mesas.h"
#include "orders/frm_avisos.h"

#include "core/avisos.h"
#include "core/mensajes.h"
#include "startup/mesas_lugares_zonas.h"
#include "state/parametros_cocina.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include "ui/touch_button.h"

#include <QTableWidget>
#include <QTimer>
#include <QTemporaryFile>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

TEST(MesaPasadaDeHora, SameDayAndAcrossMidnight)
{
    const struct {
        QTime inicio, fin, ahora;
        bool pasada;
    } casos[] = {
        {QTime(18, 0), QTime(20, 0), QTime(19, 59), false},
        {QTime(18, 0), QTime(20, 0), QTime(20, 0), true},
        {QTime(22, 0), QTime(2, 0), QTime(23, 30), false},
        {QTime(22, 0), QTime(2, 0), QTime(1, 0), false},
        {QTime(22, 0), QTime(2, 0), QTime(0, 0), true},
        {QTime(22, 0), QTime(2, 0), QTime(2, 0), true},
        {QTime(22, 0), QTime(2, 0), QTime(3, 15), true},
        // Times of day only: opened the day before, 21:00 to 23:00.
        {QTime(21, 0), QTime(23, 0), QTime(0, 30), false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(MesaPasadaDeHora(c.inicio, c.fin, c.ahora), c.pasada)
            << c.inicio.toString().toStdString() << "-" << c.fin.toString().toStdString() << " at "
            << c.ahora.toString().toStdString();
}

// Day 6 at 03:15. Late: 1 (opened the day before 22:00-02:00) and 2
// (today 01:00-03:00). Not listed: 3 without an end, 4 with a null end, 5
// closed, 6 warned, 7 within its time.
class FrmAvisosTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('SAL', 'Salón')"));
        mesa(QStringLiteral("1"), QDate(2024, 3, 5), QStringLiteral("22:00"), QStringLiteral("02:00"));
        mesa(QStringLiteral("2"), QDate(2024, 3, 6), QStringLiteral("01:00"), QStringLiteral("03:00"));
        mesa(QStringLiteral("3"), QDate(2024, 3, 6), QStringLiteral("01:00"), QStringLiteral("SinHora"));
        mesa(QStringLiteral("4"), QDate(2024, 3, 6), QStringLiteral("01:00"), QVariant());
        mesa(QStringLiteral("5"), QDate(2024, 3, 6), QStringLiteral("01:00"), QStringLiteral("02:00"), false);
        mesa(QStringLiteral("6"), QDate(2024, 3, 6), QStringLiteral("01:00"), QStringLiteral("02:00"), true, true);
        mesa(QStringLiteral("7"), QDate(2024, 3, 6), QStringLiteral("03:00"), QStringLiteral("04:00"));
        CargaMesas(t.app());
        t->clock().set(QDateTime(QDate(2024, 3, 6), QTime(3, 15)));
    }

    void mesa(const QString &n, const QDate &fecha, const QString &hora, const QVariant &fin, bool abierta = true,
              bool avisado = false)
    {
        db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, MesaAbierta, Avisado, "
                                    "Fecha, Hora, HoraFin) VALUES (?, 'SAL', ?, ?, ?, ?, ?, ?, ?)"),
                     {n, n.toInt(), QStringLiteral("Mesa ") + n, abierta, avisado, fecha, hora, fin});
    }

    bool avisada(const QString &n)
    {
        db::Recordset rs = db().query(QStringLiteral("SELECT Avisado FROM DefMesas WHERE nMesa = ?"), {n});
        rs.moveFirst();
        return rs.yes(QStringLiteral("Avisado"));
    }

    QStringList mesasListadas(const FrmAvisos &f)
    {
        QStringList l;
        for (int r = 0; r < f.Traspaso->rowCount(); ++r)
            if (auto *i = f.Traspaso->item(r, FrmAvisos::ColMesa))
                l << i->text();
        return l;
    }
};

TEST_P(FrmAvisosTest, LateTablesWithTheirExtraTime)
{
    const QList<AvisoMesa> avisos = CargaAvisosMesas(t.app());
    ASSERT_EQ(avisos.size(), 2);
    // In order of end time.
    EXPECT_EQ(avisos[0].nMesa, QStringLiteral("1"));
    EXPECT_EQ(avisos[0].Inicio, QStringLiteral("22:00"));
    EXPECT_EQ(avisos[0].Fin, QStringLiteral("02:00"));
    // (23:59 - 02:00) + 03:15 + 00:01, within one day.
    EXPECT_EQ(avisos[0].Extra, QStringLiteral("01:15"));
    EXPECT_EQ(avisos[1].nMesa, QStringLiteral("2"));
    EXPECT_EQ(avisos[1].Extra, QStringLiteral("00:15"));
}

TEST_P(FrmAvisosTest, TicksAreSavedAsWarnedAndTheRestComeBack)
{
    FrmAvisos f(t.app());
    ASSERT_EQ(mesasListadas(f), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(f.Traspaso->item(0, FrmAvisos::ColLugar)->text(), QStringLiteral("Mesa 1"));
    EXPECT_EQ(f.Traspaso->item(0, FrmAvisos::ColExtra)->text(), QStringLiteral("01:15"));
    EXPECT_TRUE(f.HayAvisosNuevos);

    // A second double touch undoes the first.
    f.Traspaso_DblClick(0, FrmAvisos::ColExtra);
    EXPECT_TRUE(f.marcada(0));
    f.Traspaso_DblClick(0, FrmAvisos::ColInicio);
    EXPECT_FALSE(f.marcada(0));
    f.Traspaso_DblClick(0, FrmAvisos::ColAvisado);
    ASSERT_TRUE(f.marcada(0));

    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    f.Command2_Click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(aviso, QStringLiteral("Avisos grabados"));
    EXPECT_FALSE(f.HayAvisosNuevos);
    EXPECT_FALSE(f.SonidoActivo);
    EXPECT_TRUE(avisada(QStringLiteral("1")));
    EXPECT_FALSE(avisada(QStringLiteral("2")));
    EXPECT_TRUE(f.Timer1->isActive());  // the window stays

    // The next load lists the unticked table again and sounds again.
    f.CargaAvisosMesas();
    EXPECT_EQ(mesasListadas(f), QStringList{QStringLiteral("2")});
    EXPECT_TRUE(f.HayAvisosNuevos);
    EXPECT_TRUE(f.SonidoActivo);
}

// "Grabar" writes what this window listed: a table another till warned
// meanwhile stays warned though unticked here, and a ticked table another
// till closed and reopened is not marked for its new opening: it is named.
TEST_P(FrmAvisosTest, SavingLeavesWhatAnotherTillChangedMeanwhile)
{
    FrmAvisos f(t.app());
    ASSERT_EQ(mesasListadas(f), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    f.Traspaso_DblClick(0, FrmAvisos::ColAvisado);
    ASSERT_TRUE(f.marcada(0));
    ASSERT_FALSE(f.marcada(1));
    // Another till: table 1 charged and opened again at 03:10 until 05:00,
    // table 2 warned.
    db().execute(QStringLiteral("UPDATE DefMesas SET Hora = '03:10', HoraFin = '05:00', Fecha = ? WHERE nMesa = '1'"),
                 {QDate(2024, 3, 6)});
    db().execute(QStringLiteral("UPDATE DefMesas SET Avisado = ? WHERE nMesa = '2'"), {true});

    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    f.Command2_Click();
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(avisada(QStringLiteral("1")));
    EXPECT_TRUE(avisada(QStringLiteral("2")));
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Avisos grabados"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("Mesa 1"))) << aviso.toStdString();
}

TEST_P(FrmAvisosTest, WithoutASoundFileTheToneRepeatsAndNothingIsShown)
{
    t->state<ParametrosCocina>().SonidoAviso = QStringLiteral("/no/existe/aviso.wav");
    FrmAvisos f(t.app());
    const int antes = f.TonosAviso;
    EXPECT_GE(antes, 1);
    EXPECT_TRUE(f.SinFicheroSonido);
    f.Timer2_Timer();
    f.Timer2_Timer();
    EXPECT_EQ(f.TonosAviso, antes + 2);
    // With nothing late the sound stops repeating.
    db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?"), {false});
    f.CargaAvisosMesas();
    EXPECT_EQ(f.Traspaso->rowCount(), 1);
    EXPECT_EQ(f.filasConMesa(), 0);
    f.Timer2_Timer();
    EXPECT_EQ(f.TonosAviso, antes + 2);
    t.dialogs().verifyAllShown();
}

TEST_P(FrmAvisosTest, ADoubleTouchOnThePlaceGoesToThatTableAndExitSavesNothing)
{
    t.dialogs().expect(QStringLiteral("FrmAvisos"), [](QDialog &d) {
        auto &f = static_cast<FrmAvisos &>(d);
        f.Traspaso_DblClick(0, FrmAvisos::ColAvisado);  // ticked, never saved
        f.Traspaso_DblClick(1, FrmAvisos::ColLugar);
    });
    EXPECT_EQ(MuestraAvisosMesas(t.app()), QStringLiteral("2"));
    EXPECT_FALSE(avisada(QStringLiteral("1")));

    t.dialogs().expect(QStringLiteral("FrmAvisos"), [](QDialog &d) { static_cast<FrmAvisos &>(d).Command1->click(); });
    EXPECT_TRUE(MuestraAvisosMesas(t.app()).isEmpty());

    // A notice shown while the window is open ("No se puede reproducir el
    // fichero") is no table to go to.
    t.dialogs().expect(QStringLiteral("FrmAvisos"), [this](QDialog &d) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &m) { m.accept(); });
        Aviso(t.app(), QStringLiteral("No se puede reproducir el fichero"));
        static_cast<FrmAvisos &>(d).Command1->click();
    });
    EXPECT_TRUE(MuestraAvisosMesas(t.app()).isEmpty());
    t.dialogs().verifyAllShown();
}

TPV_ENGINE_TEST_SUITE(FrmAvisosTest);

} // namespace
