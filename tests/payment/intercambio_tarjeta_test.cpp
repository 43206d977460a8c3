// The card terminal's records and its exchange with a fake gateway on the
// loopback interface.
#include "payment/intercambio_tarjeta.h"
#include "payment/pasarela_falsa.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using test::PasarelaFalsa;
using test::respuestaPasarela;

QStringList peticion(quint16 puerto, const QString &importe = QStringLiteral("2560"))
{
    QStringList p(10, QString());
    p[0] = QStringLiteral("127.0.0.1");
    p[1] = QString::number(puerto);
    p[2] = QStringLiteral("V");
    p[3] = QStringLiteral("58317690");
    p[4] = importe;
    p[5] = QStringLiteral("TA0000000000001 TPV1");
    p[6] = QStringLiteral("QRT4");
    return p;
}

TEST(PeticionTarjeta, RecordIsFixedWidthWithEachFieldAlignedItsOwnWay)
{
    QString error;
    const auto r = ComponePeticionTarjeta(peticion(1), error);
    ASSERT_TRUE(r) << error.toStdString();
    const QByteArray esperado = "#EMV01#V" + QByteArray("58317690  ") + QByteArray(134, ' ') + "0000002560"
                              + QByteArray("TA0000000000001 TPV1").leftJustified(84, ' ') + "      QRT4";
    EXPECT_EQ(*r, esperado);
    EXPECT_EQ(r->size(), kLargoPeticionTarjeta);
}

TEST(PeticionTarjeta, FieldsThatDoNotFitAreRefusedNotCut)
{
    struct Caso {
        int entrada;
        QString valor;
        bool cabe;
    };
    const Caso casos[] = {
        {3, QString(10, u'7'), true},  {3, QString(11, u'7'), false}, {5, QString(84, u'r'), true},
        {5, QString(85, u'r'), false}, {6, QString(11, u't'), false}, {4, QStringLiteral("25,60"), false},
        {4, QString(), false},         {4, QStringLiteral("-300"), false},
    };
    for (const Caso &c : casos) {
        QStringList p = peticion(1);
        p[c.entrada] = c.valor;
        QString error;
        EXPECT_EQ(ComponePeticionTarjeta(p, error).has_value(), c.cabe) << c.entrada << " " << c.valor.toStdString();
        EXPECT_EQ(error.isEmpty(), c.cabe);
    }
}

TEST(PeticionTarjeta, RefundLetterInAnyCaseSelectsTheRefund)
{
    QStringList p = peticion(1);
    p[2] = QStringLiteral("d");
    QString error;
    EXPECT_EQ(ComponePeticionTarjeta(p, error)->at(7), 'D');
    p[2] = QStringLiteral("T");
    EXPECT_EQ(ComponePeticionTarjeta(p, error)->at(7), 'V');
}

TEST(RespuestaTarjeta, ResultLetterGivesTheCodeBeforeTheWholeResultText)
{
    const QByteArray texto = "OPERACION ACEPTADA";  // 18 letters, 32 blanks follow
    struct Caso {
        char letra;
        QString entrada0;
    };
    const QString t50 = QString::fromLatin1(texto).leftJustified(50, u' ');
    const Caso casos[] = {
        {'A', QStringLiteral("000 ") + t50},
        {'D', QStringLiteral("001 ") + t50},
        {'F', QStringLiteral("003 ") + t50},
        {'Z', t50},
    };
    for (const Caso &c : casos) {
        const QStringList r = CortaRespuestaTarjeta(respuestaPasarela(c.letra, texto));
        ASSERT_EQ(r.size(), kEntradasRespuestaTarjeta);
        EXPECT_EQ(r.at(0), c.entrada0) << c.letra;
        EXPECT_EQ(r.at(10), QStringLiteral("0000002560"));
        EXPECT_EQ(r.at(21), QStringLiteral("01"));
    }
}

TEST(RespuestaTarjeta, SeparatorInsideAValueShiftsNothing)
{
    const QStringList r = CortaRespuestaTarjeta(respuestaPasarela('A', "DENEGADA # POR#BANCO"));
    ASSERT_EQ(r.size(), kEntradasRespuestaTarjeta);
    EXPECT_TRUE(r.at(13).startsWith(QStringLiteral("DENEGADA # POR#BANCO")));
    EXPECT_EQ(r.at(14), QStringLiteral("1"));
    EXPECT_EQ(r.at(20), QStringLiteral("VISA CONTACTLESS    "));
}

TEST(RespuestaTarjeta, ControlCharactersFromTheGatewayBecomeBlanks)
{
    QByteArray a = respuestaPasarela('A', "OK");
    a[130] = '\0';
    a[131] = '\n';
    const QStringList r = CortaRespuestaTarjeta(a);
    EXPECT_FALSE(r.at(13).contains(QChar(0)));
    EXPECT_FALSE(r.at(13).contains(u'\n'));
    EXPECT_EQ(r.at(13).size(), 50);
}

class IntercambioTarjetaTest : public ::testing::Test
{
protected:
    QStringList ejecuta(PasarelaFalsa &pasarela, int esperaRespuestaMs = 3000)
    {
        IntercambioTarjeta i;
        i.traza = [this](const QString &t) { traza << t; };
        i.cancelado = [this] { return cancelado; };
        return i.ejecuta(peticion(pasarela.puerto()), 3000, esperaRespuestaMs);
    }
    QStringList traza;
    bool cancelado = false;
};

TEST_F(IntercambioTarjetaTest, ApprovedSaleSendsTheRecordAndCutsTheAnswer)
{
    PasarelaFalsa pasarela(respuestaPasarela('A', "APROBADA"));
    const QStringList r = ejecuta(pasarela);
    QString error;
    EXPECT_EQ(pasarela.recibido(), *ComponePeticionTarjeta(peticion(pasarela.puerto()), error));
    EXPECT_TRUE(r.at(0).startsWith(QStringLiteral("000 APROBADA")));
    EXPECT_EQ(r.at(8), QStringLiteral("AUT123    "));
    EXPECT_TRUE(traza.contains(QStringLiteral("CONECTADO")));
    EXPECT_TRUE(traza.contains(QStringLiteral("Importe :0000002560")));
}

TEST_F(IntercambioTarjetaTest, AnswerInTwoPartsIsReadWhole)
{
    PasarelaFalsa pasarela(respuestaPasarela('D', "DENEGADA"), PasarelaFalsa::Modo::EnDosPartes);
    const QStringList r = ejecuta(pasarela);
    EXPECT_TRUE(r.at(0).startsWith(QStringLiteral("001 DENEGADA")));
    EXPECT_EQ(r.at(21), QStringLiteral("01"));
}

TEST_F(IntercambioTarjetaTest, EveryBrokenExchangeEndsAsAFailureNeverAsApproved)
{
    struct Caso {
        const char *nombre;
        PasarelaFalsa::Modo modo;
        int esperaMs;
    };
    const Caso casos[] = {
        {"short answer, then closed", PasarelaFalsa::Modo::CortaYCierra, 3000},
        {"closed without an answer", PasarelaFalsa::Modo::CierraSinNada, 3000},
        {"no answer in time", PasarelaFalsa::Modo::Calla, 300},
    };
    for (const Caso &c : casos) {
        // Even the part that arrives says "approved".
        PasarelaFalsa pasarela(respuestaPasarela('A', "APROBADA"), c.modo);
        pasarela.corte = 150;
        const QStringList r = ejecuta(pasarela, c.esperaMs);
        ASSERT_EQ(r.size(), kEntradasRespuestaTarjeta) << c.nombre;
        EXPECT_TRUE(r.at(0).startsWith(QStringLiteral("003 "))) << c.nombre << ": " << r.at(0).toStdString();
        EXPECT_TRUE(r.at(6).isEmpty()) << c.nombre;
    }
}

TEST_F(IntercambioTarjetaTest, GatewayNotListeningIsASocketFailure)
{
    quint16 puerto = 0;
    {
        PasarelaFalsa cerrada;
        puerto = cerrada.puerto();
    }
    IntercambioTarjeta i;
    const QStringList r = i.ejecuta(peticion(puerto), 3000, 3000);
    EXPECT_TRUE(r.at(0).startsWith(QStringLiteral("003 ")));
    EXPECT_GT(r.at(0).size(), 4);
}

TEST_F(IntercambioTarjetaTest, CancelWhileWaitingEndsTheExchange)
{
    PasarelaFalsa pasarela(respuestaPasarela('A', "APROBADA"), PasarelaFalsa::Modo::Calla);
    QTimer::singleShot(100, [this] { cancelado = true; });
    const QStringList r = ejecuta(pasarela, 10000);
    EXPECT_EQ(r, RespuestaCanceladaTarjeta());
    EXPECT_EQ(r.at(0), QStringLiteral("003 Cancelador por usuario"));
}

TEST_F(IntercambioTarjetaTest, RecordThatCannotBeBuiltSendsNothing)
{
    PasarelaFalsa pasarela(respuestaPasarela('A', "APROBADA"));
    IntercambioTarjeta i;
    QStringList p = peticion(pasarela.puerto());
    p[5] = QString(85, u'r');
    const QStringList r = i.ejecuta(p, 3000, 3000);
    EXPECT_TRUE(r.at(0).startsWith(QStringLiteral("003 La referencia")));
    EXPECT_EQ(pasarela.conexiones(), 0);
}

} // namespace
} // namespace tpv
