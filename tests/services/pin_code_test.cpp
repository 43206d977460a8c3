// The WiFi code pool on both engines: codes taken oldest first, each by one
// statement so two tills never print the same one; expired codes leave;
// the pool is topped up from a local stand-in of the code service.
#include "services/tabla_pincode.h"

#include "platform/statement_registry.h"
#include "services/frm_codigo_pin.h"
#include "state/ajustes_dispositivos.h"
#include "support/servicio_codigos.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

class PinCodeTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Each request is one showing of the download window, which closes
        // itself.
        t.dialogs().setStandingAnswer(test::DialogScript::esperaCierre());
    }
};

TEST_P(PinCodeTest, CodesLeaveOldestFirstAndNeverTwice)
{
    GuardaPinCode(t.app(), QStringLiteral("1234567890"));
    GuardaPinCode(t.app(), QStringLiteral("12345"));
    GuardaPinCode(t.app(), QStringLiteral("error: no"));  // not a code
    GuardaPinCode(t.app(), QStringLiteral("  "));
    EXPECT_EQ(CuentaPinCodes(t.app()), 2);

    // A second till on the same database takes the next code, not the same.
    test::TestApp otra(connectionString());
    EXPECT_EQ(SacaPinCode(t.app()), QStringLiteral("Usuario:12345 Contraseña:67890"));
    EXPECT_EQ(SacaPinCode(otra.app()), QStringLiteral("Usuario:12345 Contraseña:"));
    EXPECT_EQ(SacaPinCode(t.app()), QString());
    EXPECT_EQ(SacaPinCode(otra.app()), QString());
}

TEST_P(PinCodeTest, ExpiredCodesGoAndThePoolIsToppedUpFromTheService)
{
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    GuardaPinCode(t.app(), QStringLiteral("1111111111"));
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(15, 59)));
    BorraPinCodesCaducados(t.app());
    EXPECT_EQ(CuentaPinCodes(t.app()), 1);
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(16, 1)));

    // Pool of one expired code, target 3: three requests, one answer is no
    // code and one fails; the expired code is gone.
    test::ServicioCodigos servicio({QStringLiteral("2222222222\r\n"), QStringLiteral("Error de licencia"), QString(),
                              QStringLiteral("3333333333")});
    t->state<AjustesDispositivos>().PincodeDireccion = servicio.url();
    EXPECT_EQ(RellenaPinCodes(t.app(), 3, 20), 1);
    EXPECT_EQ(servicio.peticiones, 3);
    EXPECT_EQ(t.dialogs().shown().count(QStringLiteral("FRmCodigoPin")), 3);
    EXPECT_EQ(SacaPinCode(t.app()), QStringLiteral("Usuario:22222 Contraseña:22222"));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("FtmCodigopin")));

    // A full pool asks nothing; no address asks nothing.
    EXPECT_EQ(RellenaPinCodes(t.app(), 0, 20), 0);
    t->state<AjustesDispositivos>().PincodeDireccion.clear();
    EXPECT_EQ(RellenaPinCodes(t.app(), 40, 20), 0);
    EXPECT_EQ(servicio.peticiones, 3);
}

// A receipt that finds the store empty has it topped up towards ten codes
// first and takes the oldest; a full enough store is still asked once; a
// service that gives none leaves the receipt without a code.
TEST_P(PinCodeTest, AnEmptyStoreIsToppedUpBeforeTheCodeIsTaken)
{
    QStringList respuestas;
    for (int i = 0; i < 10; ++i)
        respuestas << QString::number(4444400000LL + i);
    respuestas << QStringLiteral("5555555555");
    test::ServicioCodigos servicio(respuestas);
    t->state<AjustesDispositivos>().PincodeDireccion = servicio.url();
    EXPECT_EQ(SacaPinCode(t.app()), QStringLiteral("Usuario:44444 Contraseña:00000"));
    EXPECT_EQ(servicio.peticiones, 10);
    EXPECT_EQ(CuentaPinCodes(t.app()), 9);
    EXPECT_EQ(RellenaPinCodesUrgente(t.app()), 1);
    EXPECT_EQ(servicio.peticiones, 11);

    db().execute(QStringLiteral("DELETE FROM PinCode"));
    EXPECT_EQ(SacaPinCode(t.app()), QString());  // the service answers no more codes
    EXPECT_EQ(servicio.peticiones, 21);
}

// A service that never answers holds a top-up no longer than its time: the
// request waiting when the time runs out fails and no other is made.
TEST_P(PinCodeTest, ATopUpEndsAtItsTime)
{
    QTcpServer mudo;
    ASSERT_TRUE(mudo.listen(QHostAddress::LocalHost, 0));
    t->state<AjustesDispositivos>().PincodeDireccion = QStringLiteral("http://127.0.0.1:%1/pin").arg(mudo.serverPort());
    QElapsedTimer reloj;
    reloj.start();
    EXPECT_EQ(RellenaPinCodes(t.app(), 40, 1), 0);
    EXPECT_LT(reloj.elapsed(), 5000);
    EXPECT_EQ(t.dialogs().shown().count(QStringLiteral("FRmCodigoPin")), 1);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("FtmCodigopin")));
}

// The download window says what it does, makes one request of the
// configured address and hands the answer back; without an address it
// closes at once and asks nothing.
TEST_P(PinCodeTest, TheDownloadWindowFetchesOneCode)
{
    test::ServicioCodigos servicio({QStringLiteral(" 6666666666\r\n")});
    QString rotulo;
    t.dialogs().expect(QStringLiteral("FRmCodigoPin"), [&](QDialog &d) {
        rotulo = static_cast<FRmCodigoPin &>(d).Label3->text();
        test::DialogScript::esperaCierre()(d);
    });
    t->state<AjustesDispositivos>().PincodeDireccion = servicio.url();
    FRmCodigoPin ventana(t.app());
    t.dialogs().show(ventana);
    EXPECT_EQ(rotulo, QStringLiteral("Sacando PIncode ..."));
    EXPECT_EQ(ventana.Respuesta(), QStringLiteral("6666666666"));
    EXPECT_EQ(ventana.TxtUrl->text(), servicio.url());
    EXPECT_TRUE(ventana.Fallo().isEmpty());
    EXPECT_EQ(servicio.peticiones, 1);
    EXPECT_EQ(CuentaPinCodes(t.app()), 0);  // the window stores nothing itself

    t->state<AjustesDispositivos>().PincodeDireccion = QStringLiteral("  ");
    FRmCodigoPin vacia(t.app());
    t.dialogs().show(vacia);
    EXPECT_TRUE(vacia.Respuesta().isEmpty());
    EXPECT_EQ(servicio.peticiones, 1);
}

TPV_ENGINE_TEST_SUITE(PinCodeTest);

} // namespace
