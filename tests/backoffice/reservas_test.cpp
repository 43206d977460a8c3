// The reservation store and its editor: end times and continuation days,
// the numbers of new reservations, the day's list, cancellation with a
// reason, and the collision question before a save.
#include "backoffice/frm_reserva.h"
#include "backoffice/reservas.h"

#include "core/mensajes.h"
#include "startup/mesas_lugares_zonas.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

TEST(CalcularFinReserva, AddsTheLengthAndWrapsPastMidnight)
{
    const struct {
        QTime inicio, duracion, fin;
        QDate continuacion;
    } casos[] = {
        {QTime(23, 45), QTime(1, 30), QTime(1, 15), QDate(2024, 3, 6)},
        {QTime(23, 0), QTime(2, 0), QTime(1, 0), QDate(2024, 3, 6)},
        {QTime(10, 50), QTime(0, 20), QTime(11, 10), QDate(2000, 1, 1)},  // minutes carry into the hour
        {QTime(12, 0), QTime(0, 0), QTime(12, 0), QDate(2000, 1, 1)},
    };
    for (const auto &c : casos) {
        const QTime fin = CalcularFinReserva(c.inicio, c.duracion);
        EXPECT_EQ(fin, c.fin) << c.inicio.toString().toStdString();
        EXPECT_EQ(CalculaFechaContinuacion(QDate(2024, 3, 5), c.inicio, fin), c.continuacion)
            << c.inicio.toString().toStdString();
    }
}

// Place SAL with tables 12 and 14; the clock at 5 March 2024 10:00.
class ReservasTest : public test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('SAL', 'Salón')"));
        for (const char *m : {"12", "14"})
            db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion) VALUES (?, 'SAL', ?)"),
                         {QString::fromLatin1(m), QStringLiteral("Mesa ") + QString::fromLatin1(m)});
        t.connectMain(connectionString());
        CargaMesas(t.app());
    }

    Reserva nueva(const char *mesa, QTime hora, int minutos, QDate fecha = QDate(2024, 3, 5))
    {
        Reserva r;
        r.Fecha = fecha;
        r.Hora = hora;
        r.DuracionMin = minutos;
        r.Personas = 4;
        r.NombreCliente = QStringLiteral("Ana O'Neill");
        r.Mesa = QString::fromLatin1(mesa);
        r.Lugar = LugarReservaMesa(t.app(), r.Mesa);
        return r;
    }

    QStringList nombresDelDia(QDate dia)
    {
        QStringList l;
        for (const Reserva &r : ReservasDelDia(t.app(), dia))
            l << QString::number(r.nReserva) + u' ' + r.Hora.toString(QStringLiteral("HH:mm")) + u' ' + r.Mesa;
        return l;
    }

    test::TestApp t;
};

TEST_P(ReservasTest, ANewReservationGetsItsOwnNumberAndIsListedOnItsDays)
{
    const QDate hoy(2024, 3, 5);
    const qint64 a = GrabaReserva(t.app(), nueva("12", QTime(21, 0), 90));
    const qint64 b = GrabaReserva(t.app(), nueva("14", QTime(23, 30), 120));  // runs into the next day
    const qint64 c = GrabaReserva(t.app(), nueva("-1", QTime(13, 0), 60));   // no table
    EXPECT_GT(a, 0);
    EXPECT_NE(a, b);
    const QString sa = QString::number(a), sb = QString::number(b), sc = QString::number(c);
    EXPECT_EQ(nombresDelDia(hoy), (QStringList{sc + QStringLiteral(" 13:00 -1"), sa + QStringLiteral(" 21:00 12"),
                                               sb + QStringLiteral(" 23:30 14")}));
    EXPECT_EQ(nombresDelDia(hoy.addDays(1)), QStringList{sb + QStringLiteral(" 23:30 14")});
    db::Recordset rs = db().query(
        QStringLiteral("SELECT nombre, pax, status, lugar, Duracion, reserva_cover FROM Reservas WHERE nReserva = ?"), {a});
    rs.moveFirst();
    EXPECT_EQ(rs.text(QStringLiteral("nombre")), QStringLiteral("Ana O'Neill"));
    EXPECT_EQ(rs.integer(QStringLiteral("pax")), 4);
    EXPECT_EQ(rs.integer(QStringLiteral("status")), 1);
    EXPECT_EQ(rs.text(QStringLiteral("lugar")), QStringLiteral("SAL"));
    EXPECT_EQ(rs.value(QStringLiteral("Duracion")).toTime(), QTime(1, 30));
    EXPECT_EQ(rs.text(QStringLiteral("reserva_cover")), QStringLiteral("0"));

    // Cancelled: off the list, its row and reason kept.
    CancelaReserva(t.app(), a, QStringLiteral("Llamó: no viene"));
    EXPECT_EQ(nombresDelDia(hoy).size(), 2);
    db::Recordset cancelada =
        db().query(QStringLiteral("SELECT status, observaciones_local FROM Reservas WHERE nReserva = ?"), {a});
    cancelada.moveFirst();
    EXPECT_EQ(cancelada.integer(QStringLiteral("status")), kReservaCancelada);
    EXPECT_EQ(cancelada.text(QStringLiteral("observaciones_local")), QStringLiteral("Llamó: no viene"));
}

TEST_P(ReservasTest, AnOverlapAtTheSameTableAndPlaceOnTheSameDayCollides)
{
    const QDate hoy(2024, 3, 5);
    const qint64 existente = GrabaReserva(t.app(), nueva("12", QTime(20, 0), 90));
    GrabaReserva(t.app(), nueva("14", QTime(13, 0), 60));
    CancelaReserva(t.app(), GrabaReserva(t.app(), nueva("14", QTime(20, 0), 120)), QStringLiteral("no viene"));
    const struct {
        const char *mesa;
        QTime hora;
        int minutos;
        QDate fecha;
        bool colision;
    } casos[] = {
        {"12", QTime(20, 15), 45, hoy, true},            // within
        {"12", QTime(19, 30), 120, hoy, true},           // around it
        {"12", QTime(21, 0), 60, hoy, true},             // over its end
        {"12", QTime(19, 0), 61, hoy, true},             // over its start
        {"12", QTime(21, 30), 60, hoy, false},           // from its end
        {"12", QTime(18, 0), 120, hoy, false},           // up to its start
        {"12", QTime(20, 0), 90, hoy.addDays(1), false}, // another day
        {"14", QTime(20, 30), 60, hoy, false},           // the cancelled one frees its table
        {"-1", QTime(20, 0), 90, hoy, false},            // no place: never tested
    };
    for (const auto &c : casos)
        EXPECT_EQ(ExisteColisionReserva(t.app(), nueva(c.mesa, c.hora, c.minutos, c.fecha)), c.colision)
            << c.mesa << " " << c.hora.toString().toStdString();
    // A reservation never collides with itself.
    Reserva misma = nueva("12", QTime(20, 0), 90);
    misma.nReserva = existente;
    EXPECT_FALSE(ExisteColisionReserva(t.app(), misma));
}

TEST_P(ReservasTest, TheEditorSavesAfterItsChecksAndCancelsWithAReason)
{
    auto &d = t->state<EstadoDialogos>();
    const auto aviso = [&](const QString &texto, bool si = true) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&d, texto, si](QDialog &dlg) {
            EXPECT_EQ(d.TextoMensaje, texto);
            d.RespuestaDialogo = si;
            si ? dlg.accept() : dlg.reject();
        });
    };
    GrabaReserva(t.app(), nueva("12", QTime(21, 0), 120));
    frmReserva editor(t.app());
    editor.forzarhora = QStringLiteral("21:30");
    editor.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.mskHoraInicio->time(), QTime(21, 30));
    EXPECT_EQ(editor.txtHoraFin->text(), QStringLiteral("23:30"));  // two hours by default
    ASSERT_EQ(editor.LstReservas->count(), 1);

    // The table key without a plan to pick on.
    aviso(QStringLiteral("Opción no disponible"));
    editor.btnBuscarMesa->click();
    editor.EligeMesa = [](const QDate &dia, const QTime &hora) {
        EXPECT_EQ(dia, QDate(2024, 3, 5));
        EXPECT_EQ(hora, QTime(21, 30));
        return QStringLiteral("12");
    };
    editor.btnBuscarMesa->click();
    EXPECT_EQ(editor.txtMesa->text(), QStringLiteral("12"));

    aviso(QStringLiteral("Debe introducir el nombre del cliente"));
    editor.btnGrabar->click();
    editor.txtNombre->setText(QStringLiteral("Luis"));
    editor.txtNumeroComensales->setText(QStringLiteral("cuatro"));
    aviso(QStringLiteral("El número de clientes debe ser un valor numérico"));
    editor.btnGrabar->click();
    editor.txtNumeroComensales->setText(QStringLiteral("3"));
    // Table 12 is taken at that time: a no writes nothing.
    aviso(QStringLiteral("Se producira una colisión, ¿desea continuar?"), false);
    editor.btnGrabar->click();
    EXPECT_EQ(editor.LstReservas->count(), 1);
    editor.ComboDuracionHoras->setCurrentText(QStringLiteral("1"));
    editor.mskHoraInicio->setTime(QTime(23, 30));
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), tpv::platform::ScriptedDialogs::accept());
    editor.btnGrabar->click();
    ASSERT_EQ(editor.LstReservas->count(), 2);
    EXPECT_TRUE(editor.LstReservas->item(1)->text().contains(QStringLiteral("23:30->00:30  Mesa 12  3 pax  Luis")))
        << editor.LstReservas->item(1)->text().toStdString();

    // Cancelling: only a listed one, asked, and with a reason.
    aviso(QStringLiteral("No puede dar pòr terminada un reserva que no existe aun"));
    editor.SonicClickUltra2->click();
    editor.LstReservas->setCurrentRow(0);
    aviso(QStringLiteral("¿Desea cancelar la reserva?"));
    aviso(QStringLiteral("Escriba el motivo de la cancelación"));
    editor.SonicClickUltra2->click();
    EXPECT_EQ(editor.LstReservas->count(), 2);
    editor.LstReservas->setCurrentRow(0);
    editor.txtMotivo->setText(QStringLiteral("Anulada por teléfono"));
    aviso(QStringLiteral("¿Desea cancelar la reserva?"));
    editor.SonicClickUltra2->click();
    EXPECT_EQ(editor.LstReservas->count(), 1);

    // A save closes the screen as saved.
    editor.cmdSalir->click();
    EXPECT_FALSE(d.DialogoCancelado);
}

TPV_ENGINE_TEST_SUITE(ReservasTest);

} // namespace
