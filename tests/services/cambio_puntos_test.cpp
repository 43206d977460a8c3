// The weekly exchange of loyalty points for card balance on both engines:
// the week counted from the stored date, every real customer with points
// exchanged at the value of their bracket, both movement rows written, the
// top-up notice left in the outbox for a usable address only.
#include "services/cambio_puntos.h"

#include "core/ajustes_maquina.h"
#include "core/data_environment.h"
#include "state/ajustes_caja.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/parametros_puntos.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Each test starts from one fixed evening, two point brackets, an outbox folder and four
// customers. The helpers read results back from the database and the settings, so a test judges
// what was stored and not what a call returned.
class CambioPuntosTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because every later line works on t, which this class
        // inherits.
        AppTest::SetUp();
        // The clock is fixed because the week is counted against it: the dates 04/03/2024 and
        // 03/03/2024 in the test are seven and eight days before this day.
        t->clock().set(QDateTime(QDate(2024, 3, 11), QTime(23, 30)));
        auto &p = t->state<ParametrosPuntos>();
        // Each limit is the top of its bracket: 50 points fall under 100 and are worth 0.05 each,
        // 300 fall between 100 and 500 and are worth 0.10.
        p.LimitePuntos[0] = 100;
        p.ValorPuntos[0] = 0.05;
        p.LimitePuntos[1] = 500;
        p.ValorPuntos[1] = 0.10;
        t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
        // The outbox lies inside the test's own folder, so the listing at the end of the test can
        // name its whole content.
        t->state<AjustesCaja>().CarpetaEmail = t.folder().file(QStringLiteral("envio"));
        // Customers 7 and 8 have points to exchange, one in each bracket. Customer 9 has none, and
        // customer 0 has 900 that must stay.
        cliente(QStringLiteral("7"), QStringLiteral("5007"), QStringLiteral("Ana"), 300, 10, QStringLiteral("ana@bar.es"));
        cliente(QStringLiteral("8"), QStringLiteral("5008"), QStringLiteral("Luis"), 50, 0, QStringLiteral("luis.p@bar.es"));
        cliente(QStringLiteral("9"), QStringLiteral("5009"), QStringLiteral("Sin puntos"), 0, 4, QStringLiteral("x@bar.es"));
        cliente(QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("Contado"), 900, 0, QString());
    }

    db::Connection &db() { return t->state<DataEnvironment>().Connection1().session(); }

    void cliente(const QString &interno, const QString &tarjeta, const QString &nombre, double puntos, double saldo,
                 const QString &email)
    {
        // The Dni is built from the internal code, so customer 7 gets DNI7, the value later looked
        // for in the MovPuntos row.
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Puntos, SaldoActual, Email, Dni) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {interno, tarjeta, nombre, puntos, saldo, email, QStringLiteral("DNI") + interno});
    }

    // Points and balance in one string, as in "300 10", so one comparison covers both.
    // QString::number drops trailing zeros: a balance of 2.50 reads "2.5".
    QString fila(const QString &interno)
    {
        const db::Recordset rs = db().query(QStringLiteral("SELECT Puntos, SaldoActual FROM Clientes WHERE CodInterno = ?"), {interno});
        return QString::number(rs.number(QStringLiteral("Puntos"))) + u' ' + QString::number(rs.number(QStringLiteral("SaldoActual")));
    }

    QString fecha() { return LeeAjuste(t.app(), "ValoresDefecto", QStringLiteral("FechaCambioPuntosEuros")); }
};

TEST_P(CambioPuntosTest, TheWeekCountsFromTheStoredDateAndEveryCustomerIsExchanged)
{
    // No date stored: today stands in, so nothing is exchanged and nothing
    // stored, closing after closing.
    for (int dia = 0; dia < 2; ++dia) {
        // The second pass runs on the 19th, eight days after the first. Had the first pass stored
        // its own date, this one would exchange the points and fail the check below.
        t->clock().set(QDateTime(QDate(2024, 3, 11 + 8 * dia), QTime(23, 30)));
        CompruebaCambioPuntosEuros(t.app());
        EXPECT_EQ(fecha(), QString());
        EXPECT_EQ(fila(QStringLiteral("7")), QStringLiteral("300 10"));
    }
    // The loop left the clock on the 19th; without this reset the 4th would be fifteen days back
    // and no longer test the seven-day limit.
    t->clock().set(QDateTime(QDate(2024, 3, 11), QTime(23, 30)));

    // Exactly seven days back: not yet.
    GuardaAjuste(t.app(), "ValoresDefecto", QStringLiteral("FechaCambioPuntosEuros"), QStringLiteral("04/03/2024"));
    CompruebaCambioPuntosEuros(t.app());
    EXPECT_EQ(fila(QStringLiteral("7")), QStringLiteral("300 10"));
    EXPECT_EQ(fecha(), QStringLiteral("04/03/2024"));

    // Eight days back: 300 points at 0.10 become 30.00; 50 at 0.05, 2.50.
    GuardaAjuste(t.app(), "ValoresDefecto", QStringLiteral("FechaCambioPuntosEuros"), QStringLiteral("03/03/2024"));
    CompruebaCambioPuntosEuros(t.app());
    // An exchange moves the stored date to today, from which the next week counts.
    EXPECT_EQ(fecha(), QStringLiteral("11/03/2024"));
    // The 30.00 is added to the 10 already on the card, and the points drop to zero.
    EXPECT_EQ(fila(QStringLiteral("7")), QStringLiteral("0 40"));
    EXPECT_EQ(fila(QStringLiteral("8")), QStringLiteral("0 2.5"));
    EXPECT_EQ(fila(QStringLiteral("9")), QStringLiteral("0 4"));
    // Internal code 0 is passed over in spite of its 900 points.
    EXPECT_EQ(fila(QStringLiteral("0")), QStringLiteral("900 0"));

    const db::Recordset mov = db().query(
        QStringLiteral("SELECT Descripcion, Importe FROM Movimiento WHERE CodigoCliente = '7'"));
    // An assert, since the fields below can be compared only if a row was found.
    ASSERT_FALSE(mov.isEmpty());
    EXPECT_EQ(mov.text(QStringLiteral("Descripcion")), QStringLiteral("Cambio € Puntos AUTOMATICO"));
    EXPECT_DOUBLE_EQ(mov.number(QStringLiteral("Importe")), 30);
    // This table is searched by card number, 5007, while Movimiento is searched by the internal
    // code, 7.
    const db::Recordset pts = db().query(
        QStringLiteral("SELECT DNI, Observaciones, movpuntos FROM MovPuntos WHERE Tarjeta = '5007'"));
    ASSERT_FALSE(pts.isEmpty());
    EXPECT_EQ(pts.text(QStringLiteral("DNI")), QStringLiteral("DNI7"));
    EXPECT_EQ(pts.text(QStringLiteral("Observaciones")), QStringLiteral("Cambio saldo por € automatico"));
    EXPECT_EQ(pts.number(QStringLiteral("movpuntos")), 0);
    // One row each for customers 7 and 8; a third would mean that customer 9 or 0 had been
    // exchanged too.
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Movimiento")).integer(QStringLiteral("n")), 2);

    // The notice for the usable address only (a dotted name is refused).
    EXPECT_EQ(QDir(t.folder().file(QStringLiteral("envio"))).entryList(QDir::Files),
              QStringList{QStringLiteral("ana@bar.es#Aviso de recarga de tarjeta.txt")});
    // An unreadable notice becomes an empty text, so the checks below fail instead of the test
    // stopping here.
    const QString aviso = QString::fromUtf8(
        t.folder().read(QStringLiteral("envio/ana@bar.es#Aviso de recarga de tarjeta.txt")).value_or(QByteArray()));
    // Amounts are written with a decimal comma, and the double spaces are part of the text
    // compared.
    EXPECT_TRUE(aviso.contains(QStringLiteral("recargada con 30,00  con lo que su tarjeta tiene ")));
    EXPECT_TRUE(aviso.contains(QStringLiteral("un saldo total de  40,00 .")));
}

TPV_ENGINE_TEST_SUITE(CambioPuntosTest);

} // namespace
