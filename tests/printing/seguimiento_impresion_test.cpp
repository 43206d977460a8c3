// A raw job a print queue accepted is followed until it prints: a failure
// is told once, with the printer's reason, and the same job can be sent
// again; the screen never waits for the answer.
#include "printing/seguimiento_impresion.h"

#include "core/mensajes.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "support/servidor_ipp.h"
#include "support/test_app.h"

#include <QTest>
#include <gtest/gtest.h>

namespace tpv {
namespace {

class SeguimientoImpresionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(servidor.port(), 0);
        t->state<SeguimientoImpresion>().IntervaloMs = 50;
    }

    // One raw job of the line on the queue, as every receipt is printed.
    ResultadoSpool imprime(const QString &cola, const QByteArray &linea)
    {
        return ImprimeTrabajoSpool(
            t.app(), cola, [&] { WritePrinter(t.app(), linea); }, AvisoImpresora::Aviso, true);
    }

    // The event loop runs until no job is followed any longer.
    bool esperaFin() { return QTest::qWaitFor([&] { return TrabajosEnSeguimiento(t.app()) == 0; }, 10000); }

    test::ServidorIpp servidor{{QStringLiteral("COCINA:imprime"), QStringLiteral("BARRA:aborta")}, 0.1};
    test::TestApp t;
};

// A job that prints is followed to its end without a word to the operator;
// the call that sent it returned long before.
TEST_F(SeguimientoImpresionTest, APrintedJobEndsWithoutANotice)
{
    ASSERT_TRUE(imprime(QStringLiteral("COCINA"), "1 Ca\xa4" "a\r\n"));
    EXPECT_EQ(TrabajosEnSeguimiento(t.app()), 1);
    ASSERT_TRUE(esperaFin());
    EXPECT_EQ(servidor.documentos(QStringLiteral("COCINA")).size(), 1);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Impreso trabajo 1 en COCINA")));
}

// A job the printer aborts after the queue took it: told once with its
// reason and offered again; "Sí" sends the same bytes as a new job, which is
// followed in turn; "No" leaves it.
TEST_F(SeguimientoImpresionTest, AFailedJobIsToldOnceAndCanBeSentAgain)
{
    QStringList preguntas;
    for (const bool si : {true, false})
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&, si](QDialog &d) {
            preguntas << t->state<EstadoDialogos>().TextoMensaje;
            si ? d.accept() : d.reject();
        });
    ASSERT_TRUE(imprime(QStringLiteral("BARRA"), "2 Ca\xa4" "a\r\n"));
    ASSERT_TRUE(esperaFin());
    t.dialogs().verifyAllShown();
    const QString pregunta = QStringLiteral("La impresora BARRA no ha impreso el trabajo TICKET: Atasco de papel.")
                             + QChar(13) + QStringLiteral("¿Desea imprimirlo otra vez?");
    EXPECT_EQ(preguntas, QStringList({pregunta, pregunta}));
    const QList<QByteArray> enviados = servidor.documentos(QStringLiteral("BARRA"));
    ASSERT_EQ(enviados.size(), 2);
    EXPECT_EQ(enviados[1], enviados[0]);
    EXPECT_TRUE(enviados[0].endsWith("2 Ca\xa4" "a\r\n"));
    EXPECT_EQ(t.dayLog().count(QStringLiteral("Fallo al imprimir trabajo")), 2);
}

// A job still waiting when the time to follow it is over is told so, once,
// and not sent again: it may yet print.
TEST_F(SeguimientoImpresionTest, AJobStillWaitingAtTheLimitIsToldAndNotSentAgain)
{
    test::ServidorIpp lento({QStringLiteral("SALON:imprime")}, 30);
    ASSERT_NE(lento.port(), 0);
    t->state<SeguimientoImpresion>().LimiteMs = 300;
    QStringList avisos;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    ASSERT_TRUE(imprime(QStringLiteral("SALON"), "3 Ca\xa4" "a\r\n"));
    ASSERT_TRUE(esperaFin());
    EXPECT_EQ(avisos, QStringList{QStringLiteral("La impresora SALON aún no ha impreso el trabajo TICKET. Compruebe la impresora.")});
    EXPECT_EQ(lento.documentos(QStringLiteral("SALON")).size(), 1);
}

// A till closed while a job is followed stops following it at once.
TEST_F(SeguimientoImpresionTest, ClosingTheTillStopsTheFollowing)
{
    test::ServidorIpp lento({QStringLiteral("SALON:imprime")}, 30);
    ASSERT_NE(lento.port(), 0);
    ASSERT_TRUE(imprime(QStringLiteral("SALON"), "4\r\n"));
    QElapsedTimer reloj;
    reloj.start();
    t.termina();
    EXPECT_LT(reloj.elapsed(), 4000);
}

} // namespace
} // namespace tpv
