// The card terminal's records and its exchange with a fake gateway on the
// loopback interface.
#include "payment/intercambio_tarjeta.h"
#include "payment/pasarela_falsa.h"

#include <QTimer>

#include <functional>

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
        i.cancelado = [this] { return cancela && cancela(); };
        const QStringList r = i.ejecuta(peticion(pasarela.puerto()), 3000, esperaRespuestaMs);
        desenlace = i.desenlace;
        return r;
    }
    QStringList traza;
    std::function<bool()> cancela;
    DesenlaceTarjeta desenlace = DesenlaceTarjeta::NoEnviado;
};

TEST_F(IntercambioTarjetaTest, ApprovedSaleSendsTheRecordAndCutsTheAnswer)
{
    PasarelaFalsa pasarela(respuestaPasarela('A', "APROBADA"));
    const QStringList r = ejecuta(pasarela);
    QString error;
    EXPECT_EQ(pasarela.recibido(), *ComponePeticionTarjeta(peticion(pasarela.puerto()), error));
    EXPECT_TRUE(r.at(0).startsWith(QStringLiteral("000 APROBADA")));
    EXPECT_EQ(desenlace, DesenlaceTarjeta::Aprobado);
    EXPECT_EQ(r.at(8), QStringLiteral("AUT123    "));
    EXPECT_TRUE(traza.contains(QStringLiteral("CONECTADO")));
    EXPECT_TRUE(traza.contains(QStringLiteral("Importe :0000002560")));
    // The trace on screen shows the card number masked.
    EXPECT_TRUE(traza.contains(QStringLiteral("Nº tarjeta:454801******1234    ")));
    EXPECT_FALSE(traza.join(u'|').contains(QStringLiteral("4548010000001234")));
}

TEST_F(IntercambioTarjetaTest, AnswerInTwoPartsIsReadWhole)
{
    PasarelaFalsa pasarela(respuestaPasarela('D', "DENEGADA"), PasarelaFalsa::Modo::EnDosPartes);
    const QStringList r = ejecuta(pasarela);
    EXPECT_TRUE(r.at(0).startsWith(QStringLiteral("001 DENEGADA")));
    EXPECT_EQ(desenlace, DesenlaceTarjeta::Rechazado);
    EXPECT_EQ(r.at(21), QStringLiteral("01"));
}

// Every way the gateway can answer once the request is written, and what
// the exchange makes of it: only a whole approval of this very request is
// approved; whatever leaves the gateway's doing in doubt is unknown.
TEST_F(IntercambioTarjetaTest, EachAnswerKindHasItsOutcome)
{
    struct Caso {
        const char *nombre;
        PasarelaFalsa::Modo modo;
        QByteArray respuesta;
        int retardoMs;
        int esperaMs;
        bool eco;
        DesenlaceTarjeta desenlace;
    };
    using M = PasarelaFalsa::Modo;
    using D = DesenlaceTarjeta;
    QByteArray otroImporte = respuestaPasarela('A', "APROBADA");
    otroImporte.replace(91, 10, "0000099999");
    otroImporte.replace(28, 10, "QRT4      ");
    QByteArray otroTerminal = otroImporte;
    otroTerminal.replace(91, 10, "0000002560");
    otroTerminal.replace(28, 10, "OTRO      ");
    QByteArray otraOperacion = otroTerminal;
    otraOperacion.replace(28, 10, "QRT4      ");
    otraOperacion[7] = 'D';
    const Caso casos[] = {
        {"approved", M::Responde, respuestaPasarela('A', "APROBADA"), 0, 3000, true, D::Aprobado},
        {"refused", M::Responde, respuestaPasarela('D', "DENEGADA"), 0, 3000, true, D::Rechazado},
        {"failed", M::Responde, respuestaPasarela('F', "ERROR"), 0, 3000, true, D::Rechazado},
        {"garbled", M::Responde, respuestaPasarela('?', "RARO"), 0, 3000, true, D::Desconocido},
        {"short, then closed", M::CortaYCierra, respuestaPasarela('A', "APROBADA"), 0, 3000, true, D::Desconocido},
        {"closed without an answer", M::CierraSinNada, respuestaPasarela('A', "APROBADA"), 0, 3000, true,
         D::Desconocido},
        {"late, within the limit", M::Tarde, respuestaPasarela('A', "APROBADA"), 150, 3000, true, D::Aprobado},
        {"after the time limit", M::Tarde, respuestaPasarela('A', "APROBADA"), 600, 200, true, D::Desconocido},
        {"silent", M::Calla, respuestaPasarela('A', "APROBADA"), 0, 200, true, D::Desconocido},
        {"twice", M::Dos, respuestaPasarela('A', "APROBADA"), 0, 3000, true, D::Aprobado},
        {"approval of another amount", M::Responde, otroImporte, 0, 3000, false, D::Desconocido},
        {"approval from another terminal", M::Responde, otroTerminal, 0, 3000, false, D::Desconocido},
        {"approval of another operation", M::Responde, otraOperacion, 0, 3000, false, D::Desconocido},
    };
    for (const Caso &c : casos) {
        PasarelaFalsa pasarela(c.respuesta, c.modo);
        pasarela.corte = 150;
        pasarela.retardoMs = c.retardoMs;
        pasarela.eco = c.eco;
        const QStringList r = ejecuta(pasarela, c.esperaMs);
        ASSERT_EQ(r.size(), kEntradasRespuestaTarjeta) << c.nombre;
        EXPECT_EQ(desenlace, c.desenlace) << c.nombre << ": " << r.at(0).toStdString();
        if (c.desenlace == D::Desconocido) {
            EXPECT_TRUE(r.at(0).startsWith(QStringLiteral("004 "))) << c.nombre << ": " << r.at(0).toStdString();
            EXPECT_TRUE(r.at(6).isEmpty()) << c.nombre;
        }
        EXPECT_EQ(pasarela.conexiones(), 1) << c.nombre;
    }
}

TEST_F(IntercambioTarjetaTest, GatewayNotListeningIsNotSent)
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
    EXPECT_EQ(i.desenlace, DesenlaceTarjeta::NoEnviado);
    // A socket error ends the exchange: it is no request left to cancel.
    EXPECT_FALSE(i.peticionNoValida);
}

TEST_F(IntercambioTarjetaTest, CancelAfterTheRequestAsksTheTerminalToCancel)
{
    using M = PasarelaFalsa::Modo;
    struct Caso {
        const char *nombre;
        M cancelacion;
        DesenlaceTarjeta desenlace;
    };
    const Caso casos[] = {
        {"the terminal cancels", M::Responde, DesenlaceTarjeta::Rechazado},
        {"the terminal does not answer the cancellation", M::CierraSinNada, DesenlaceTarjeta::Desconocido},
    };
    for (const Caso &c : casos) {
        PasarelaFalsa pasarela(respuestaPasarela('A', "APROBADA"), M::Calla);
        pasarela.pasos = {{M::Calla, respuestaPasarela('A', "APROBADA")},
                          {c.cancelacion, respuestaPasarela('A', "ANULADA")}};
        bool cancelado = false;
        cancela = [&cancelado] { return cancelado; };
        QTimer::singleShot(100, [&cancelado] { cancelado = true; });
        const QStringList r = ejecuta(pasarela, 10000);
        EXPECT_EQ(desenlace, c.desenlace) << c.nombre;
        ASSERT_EQ(pasarela.peticiones().size(), 2u) << c.nombre;
        // The same amount, reference and terminal, operation "X".
        EXPECT_EQ(pasarela.peticiones()[1].at(7), 'X');
        EXPECT_EQ(pasarela.peticiones()[1].mid(8), pasarela.peticiones()[0].mid(8));
        if (c.desenlace == DesenlaceTarjeta::Rechazado)
            EXPECT_EQ(r, RespuestaCanceladaTarjeta());
        else
            EXPECT_TRUE(r.at(0).startsWith(QStringLiteral("004 ")));
    }
}

TEST_F(IntercambioTarjetaTest, AnswerArrivingAsCancelIsPressedIsNeverLost)
{
    // Cancel counts as pressed from the moment the gateway has written its
    // approval: the whole answer wins, or the terminal's own cancellation
    // undoes the charge; the gateway's books and the outcome always agree.
    PasarelaFalsa pasarela(respuestaPasarela('A', "APROBADA"));
    pasarela.pasos = {{PasarelaFalsa::Modo::Responde, respuestaPasarela('A', "APROBADA")},
                      {PasarelaFalsa::Modo::Responde, respuestaPasarela('A', "ANULADA")}};
    cancela = [&pasarela] { return pasarela.respondido(); };
    ejecuta(pasarela);
    ASSERT_NE(desenlace, DesenlaceTarjeta::Desconocido);
    EXPECT_EQ(desenlace == DesenlaceTarjeta::Aprobado, pasarela.cobrado() == 2560);
    EXPECT_EQ(desenlace == DesenlaceTarjeta::Rechazado, pasarela.cobrado() == 0);
}

TEST_F(IntercambioTarjetaTest, RecordThatCannotBeBuiltSendsNothing)
{
    PasarelaFalsa pasarela(respuestaPasarela('A', "APROBADA"));
    IntercambioTarjeta i;
    QStringList p = peticion(pasarela.puerto());
    p[5] = QString(85, u'r');
    const QStringList r = i.ejecuta(p, 3000, 3000);
    EXPECT_TRUE(r.at(0).startsWith(QStringLiteral("003 La referencia")));
    EXPECT_TRUE(i.peticionNoValida);
    EXPECT_EQ(pasarela.conexiones(), 0);
}

} // namespace
} // namespace tpv
