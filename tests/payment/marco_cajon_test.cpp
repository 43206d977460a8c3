// The cash machine's exchange files, the handled-payments log and the
// reading of plain and XML answers, without a database.
#include "payment/marco_cajon.h"
#include "payment/respuestas_cajon.h"
#include "payment/tarjetas_tratadas.h"
#include "state/parametros_cobro.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/estado_cajon.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

using test::TestApp;

class MarcoCajon : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &aj = t->state<AjustesCajonAutomatico>();
        aj.CajonRuta = QStringLiteral("cash");
        aj.CajonRutaResult = QStringLiteral("cash\\result\\");
        t->state<ParametrosCobro>().CajonTipo = QStringLiteral("5");
    }
    QByteArray lee(const QString &nombre) { return t.folder().read(nombre).value_or(QByteArray("<none>")); }
    TestApp t;
};

TEST_F(MarcoCajon, CommandFilesAreNamedByLetterAndKeyAndNeverWrittenOver)
{
    const QString clave = QStringLiteral("Cobro pedidos  (TILL1)");
    EscribeComandoCajon(t.app(), QStringLiteral("V"), clave, {QStringLiteral("1250"), QStringLiteral("1")});
    // A second command under a key still waiting would reach the machine
    // as one payment of both amounts: it is refused.
    EXPECT_THROW(EscribeComandoCajon(t.app(), QStringLiteral("V"), clave, {QStringLiteral("300"), QStringLiteral("1")}),
                 std::exception);
    EXPECT_EQ(lee(QStringLiteral("cash/VCobro pedidos  (TILL1).txt")), QByteArray("1250\r\n1\r\n"));
    EXPECT_EQ(RutaRespuestaCajon(t.app(), QStringLiteral("I"), QStringLiteral("15122026_143005"), QStringLiteral(".OK")),
              t.folder().file(QStringLiteral("cash/result/I15122026_143005.OK")));
}

TEST_F(MarcoCajon, AKeyThatWouldLeaveTheExchangeFolderIsRefused)
{
    for (const char *clave : {"../fuera", "a/b", "..", "c\\d"}) {
        SCOPED_TRACE(clave);
        EXPECT_FALSE(EsClaveCajonValida(QString::fromUtf8(clave)));
        EXPECT_THROW(EscribeComandoCajon(t.app(), QStringLiteral("V"), QString::fromUtf8(clave), {QStringLiteral("1")}),
                     std::exception);
    }
    EXPECT_FALSE(t.folder().exists(QStringLiteral("fuera.txt")));
}

TEST_F(MarcoCajon, TheTemporaryLockIsTakenOnlyByTypesThreeToSeven)
{
    AseguraRutaCarpetas(t.app(), CarpetaEnvioCajon(t.app()));
    for (const char *tipo : {"1", "2", "3", "7", "8"}) {
        SCOPED_TRACE(tipo);
        t->state<ParametrosCobro>().CajonTipo = QString::fromUtf8(tipo);
        BloqueTemporalCajon(t.app(), true);
        const bool toma = QByteArray("34567").contains(*tipo);
        EXPECT_EQ(t.folder().exists(QStringLiteral("cash/bloqueo_cg.blc")), toma);
        BloqueTemporalCajon(t.app(), false);
        EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/bloqueo_cg.blc")));
    }
}

TEST_F(MarcoCajon, ABusyMarkerInTheAnswerFolderMeansTheMachineIsBusy)
{
    EXPECT_FALSE(HayBloqueoCajon(t.app()));
    t.folder().write(QStringLiteral("cash/result/x.blc"), "1");
    EXPECT_TRUE(HayBloqueoCajon(t.app()));
    // With no answer folder of its own the till's own lock counts too.
    t->state<AjustesCajonAutomatico>().CajonRutaResult.clear();
    BloqueTemporalCajon(t.app(), true);
    EXPECT_TRUE(HayBloqueoCajon(t.app()));
}

TEST_F(MarcoCajon, FlushingMovesEveryFileIntoTheBackupFolder)
{
    t.folder().write(QStringLiteral("cash/result/C1.OK"), "OK");
    t.folder().write(QStringLiteral("cash/result/X.CD"), "x");
    ArchivaFicheroCajon(t.app(), QStringLiteral("C1.OK"), CarpetaRespuestaCajon(t.app()));
    EXPECT_TRUE(t.folder().exists(QStringLiteral("seg_CAJON/C1.OK")));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/result/C1.OK")));
    EXPECT_TRUE(t.folder().exists(QStringLiteral("cash/result/X.CD")));
}

// ------------------------------------------------------- handled payments

TEST_F(MarcoCajon, RecordedDocumentsArePaddedFoundWithOrWithoutZerosAndSurviveARestart)
{
    QString codigo = QStringLiteral("TA123");
    AnotaTarjetaTratada(t.app(), codigo);
    EXPECT_EQ(codigo, QStringLiteral("TA0000000000123"));
    QString vacio;
    AnotaTarjetaTratada(t.app(), vacio);
    const QString fichero = QStringLiteral("log_tarjetas_tratadas_05032024.dat");
    EXPECT_EQ(lee(fichero), QByteArray("TA0000000000123\r\n"));

    for (const char *c : {"TA123", "TA0000000000123", "TA00123"}) {
        QString buscado = QString::fromUtf8(c);
        EXPECT_TRUE(EsTarjetaTratada(t.app(), buscado)) << c;
    }
    QString otro = QStringLiteral("TA124");
    EXPECT_FALSE(EsTarjetaTratada(t.app(), otro));

    QString dos = QStringLiteral("FA7");
    AnotaTarjetaTratada(t.app(), dos);
    QString repetido = QStringLiteral("TA123");
    AnotaTarjetaTratada(t.app(), repetido);
    QString quita = QStringLiteral("TA123");
    QuitaTarjetaTratada(t.app(), quita);
    EXPECT_EQ(lee(fichero), QByteArray("FA0000000000007\r\n\r\n"));
    // Removing a code not listed rewrites the same entries.
    QString ausente = QStringLiteral("TA999");
    QuitaTarjetaTratada(t.app(), ausente);
    EXPECT_EQ(lee(fichero), QByteArray("FA0000000000007\r\n\r\n"));

    // A restart the same day finds the list again.
    TestApp otra;
    otra.folder().write(fichero, lee(fichero));
    CargaTarjetasTratadas(otra.app());
    EXPECT_EQ(otra->state<TarjetasTratadas>().Documentos, QStringList{QStringLiteral("FA0000000000007")});
    EXPECT_EQ(otra.folder().read(fichero).value_or(QByteArray()), QByteArray("FA0000000000007\r\n"));

    // The next day reads a file of its own: the list starts empty.
    TestApp manana;
    manana.folder().write(fichero, lee(fichero));
    manana->clock().set(QDateTime(QDate(2024, 3, 6), QTime(9, 0, 0)));
    CargaTarjetasTratadas(manana.app());
    EXPECT_TRUE(manana->state<TarjetasTratadas>().Documentos.isEmpty());
}

// ---------------------------------------------------------------- answers

TEST_F(MarcoCajon, PlainAnswersGiveTheirFirstFieldAndZeroWhenUnreadable)
{
    const struct {
        const char *tipo, *linea;
        double valor;
    } casos[] = {
        {"3", "#1250#", 1250}, {"3", "1250", 1250}, {"3", "1250#7", 1250}, {"3", "#", 0},
        {"3", "abc", 0},       {"3", "", 0},        {"1", "#1250#", 0},    {"1", "1250", 1250},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.linea);
        t->state<ParametrosCobro>().CajonTipo = QString::fromUtf8(c.tipo);
        t.folder().write(QStringLiteral("cash/result/L1.OK"), QByteArray(c.linea) + "\r\n");
        EXPECT_EQ(DevuelveValorCajon(t.app(), t.folder().file(QStringLiteral("cash/result/L1.OK"))), c.valor);
    }
    EXPECT_EQ(DevuelveValorCajon(t.app(), t.folder().file(QStringLiteral("cash/result/falta.OK"))), 0);
}

TEST_F(MarcoCajon, LevelsOfAPlainAnswerAreEurosAndTheAnswerIsArchived)
{
    // Every type but "1" answers in a text line; outside "2" to "9" the
    // whole line is the value.
    for (const char *tipo : {"3", "10", "0"}) {
        SCOPED_TRACE(tipo);
        t->state<ParametrosCobro>().CajonTipo = QString::fromUtf8(tipo);
        t.folder().write(QStringLiteral("cash/result/I1.OK"), "1250\r\n");
        EXPECT_DOUBLE_EQ(LeeNivelesCajon(t.app(), QStringLiteral("I1.OK")), 12.5);
        EXPECT_EQ(t->state<EstadoCajon>().ImporteCajon, 1250) << "the state keeps cents";
        EXPECT_TRUE(t.folder().exists(QStringLiteral("seg_CAJON/I1.OK")));
        EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/result/I1.OK")));
        t.folder().write(QStringLiteral("cash/result/L1.OK"), "1250\r\n");
        EXPECT_EQ(LeeIngresoCajon(t.app(), QStringLiteral("L1.OK")), 1250);
    }
}

const QByteArray kNiveles = "<?xml version=\"1.0\"?><respuesta><niveles>"
                            "<denominacion><PIEZA>500</PIEZA><cantidad>3</cantidad><NivelReciclador>1</NivelReciclador>"
                            "<Tipo>M</Tipo></denominacion>"
                            "<denominacion><Pieza>1000</Pieza><Cantidad>2</Cantidad><NivelReciclador>0</NivelReciclador>"
                            "</denominacion></niveles><ImporteCassette>9999</ImporteCassette></respuesta>";

TEST_F(MarcoCajon, XmlAnswersOfTypeOneAreReadByElementNameInAnyCase)
{
    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("1");
    t.folder().write(QStringLiteral("cash/result/I1.OK"), kNiveles);
    EXPECT_DOUBLE_EQ(LeeNivelesCajon(t.app(), QStringLiteral("I1.OK")), 35);
    EXPECT_EQ(t->state<EstadoCajon>().ImporteCajon, 3500);
    EXPECT_DOUBLE_EQ(LeeNivelesCirculanteCajon(t.app(), QStringLiteral("I1.OK")), 5);
    EXPECT_TRUE(t.folder().exists(QStringLiteral("cash/result/I1.OK"))) << "type 1 answers stay";

    t.folder().write(QStringLiteral("cash/result/L1.OK"), "<r><a><IMPORTECARGADO>4500</IMPORTECARGADO></a></r>");
    EXPECT_EQ(LeeIngresoCajon(t.app(), QStringLiteral("L1.OK")), 4500);
    t.folder().write(QStringLiteral("cash/result/M.OK"), "<r><ImporteCARGADO>45");
    EXPECT_EQ(LeeIngresoCajon(t.app(), QStringLiteral("M.OK")), 0) << "a broken document reads as 0";

    auto &c = t->state<EstadoCajon>();
    c.RutaXmlCajon = t.folder().file(QStringLiteral("cash/result/V1.OK"));
    c.TipoXmlCajon = QStringLiteral("VENTAS");
    t.folder().write(QStringLiteral("cash/result/V1.OK"),
                     "<r><importecobrado>2000</importecobrado><importetransaccion>1250</importetransaccion></r>");
    LeeXmlCajon(t.app());
    EXPECT_EQ(c.ImporteEntregadoCajon, 2000);
    EXPECT_EQ(c.ImporteCambioCajon, 750);
    t.folder().write(QStringLiteral("cash/result/V1.OK"), "<r><importecobrado>2000</importecobrado></r>");
    LeeXmlCajon(t.app());
    EXPECT_EQ(c.ImporteEntregadoCajon, 0);
    EXPECT_EQ(c.ImporteCambioCajon, 0);
}

} // namespace
} // namespace tpv
