// Sales paid through the cash machine, its other commands and what they
// book, against a fake control program, on both engines.
#include "core/data_environment.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "payment/comandos_cajon.h"
#include "payment/contado_cajon.h"
#include "payment/control_cajon.h"
#include "payment/frm_mensaje_cajon_espera.h"
#include "payment/frm_opciones_cajon.h"
#include "rights/operadores_huella.h"
#include "payment/movimientos_cajon.h"
#include "payment/pago_cajon.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/parametros_cierre.h"
#include "state/parametros_cobro.h"
#include "state/parametros_moneda.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cajon.h"
#include "state/totales_pantalla_ventas.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "support/golden.h"
#include "support/test_app.h"
#include "core/venta_abierta.h"
#include "payment/comprobante_cajon.h"
#include "support/test_database.h"
#include "maquina_falsa.h"
#include "payment/marco_cajon.h"
#include "payment/operaciones_pendientes.h"
#include "payment/pago_tarjeta.h"
#include "payment/cobro_cajon.h"
#include "platform/wait.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using test::MaquinaFalsa;
using test::TestApp;
using platform::ScriptedDialogs;

// Fixture that plays one till against a fake cash machine through two folders. A test first says
// with responde how the machine answers a command letter, then queues the dialogs it expects, and
// only then calls the till's function, which opens those dialogs and waits for the answer by
// itself. What it did is read back from the application state, the folders, the day log and the
// MovCaja table. An answer set with responde holds for later commands of the same letter until it
// is set again.
class CajonTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because every line after it works through t, which the base
        // class provides.
        AppTest::SetUp();
        auto &aj = t->state<AjustesCajonAutomatico>();
        aj.CajonRuta = QStringLiteral("cash");
        // The answer folder lies inside the command folder and is set with a backslash, while the
        // fake and the checks use "cash/result". The tests only work if the till resolves both
        // spellings to the same place.
        aj.CajonRutaResult = QStringLiteral("cash\\result");
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        aj.IntervaloCajon = 5;
        // The machine type decides how answers are read and which commands exist, so tests about
        // another type set this again before their first command.
        t->state<ParametrosCobro>().CajonTipo = QStringLiteral("5");
        // With this flag off the till treats the machine as absent; two tests below turn it off to
        // show that no command goes out then.
        t->state<EstadoCajon>().ConCajonAuto = true;
        auto &tiempos = t->state<TiemposCajon>();
        // The pauses are tiny so that a wait for an answer takes a moment. Tests that need room
        // between two looks, such as the deposit one with 40, raise them again.
        tiempos.PausaPago = 5;
        tiempos.PausaCancelacion = 20;
        tiempos.PausaIngreso = 5;
        maquina = std::make_unique<MaquinaFalsa>(t.folder().file(QStringLiteral("cash")),
                                                 t.folder().file(QStringLiteral("cash/result")));
    }

    // The waiting screen runs the payment as its timer would.
    void esperaPago(const std::function<void(FrmMensajeCajonEspera &)> &antes = {})
    {
        // This only queues the lambda, which runs when the payment opens the waiting screen, so
        // esperaPago must be called before CobraVentaCajon. The hook is captured by value because
        // the caller's temporary no longer exists by then.
        t.dialogs().expect(QStringLiteral("FrmMensajeCajonEspera"), [antes](QDialog &d) {
            auto &espera = static_cast<FrmMensajeCajonEspera &>(d);
            // The default hook is an empty std::function, and calling an empty one throws.
            if (antes)
                antes(espera);
            // The payment runs after the hook, so timers the hook has started can fire while the
            // payment is waiting. The cancelling tests depend on this order.
            espera.RealizaPagoEspera();
        });
    }
    // Queues the answer to one message screen: accept stands for yes, reject for no. The text is
    // compared in full when the screen opens, and several calls in a row answer the screens in the
    // order they were queued.
    void mensaje(const QString &texto, bool si)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto, si](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            si ? d.accept() : d.reject();
        });
    }
    // One cash movement as the tests compare it. The amount is in euros, unlike the cents of the
    // machine's answers, and entrada is true for money going into the till.
    struct Mov {
        QString tipo;
        double importe;
        bool entrada;
        QString responsable;
    };
    // Reads the whole movement table, whatever the till or document, so a test with several cases
    // has to empty MovCaja between them if it counts rows.
    QList<Mov> movimientos()
    {
        QList<Mov> l;
        // Rows with the same date and time come back by rising amount, not in the order they were
        // written. A test that relies on the order of two bookings moves the clock between them.
        db::Recordset rs = db().query(QStringLiteral(
            "SELECT TMOVIMI, Importe, ENTRADA, Responsable FROM MovCaja ORDER BY Fecha, Hora, Importe"));
        for (; !rs.eof(); rs.moveNext())
            l.append({rs.text(QStringLiteral("TMOVIMI")), rs.number(QStringLiteral("Importe")),
                      rs.yes(QStringLiteral("ENTRADA")), rs.text(QStringLiteral("Responsable"))});
        return l;
    }
    // Counts the rows of the manual collections table. The payment tests use it to show that
    // paying through the machine writes none.
    int cobros()
    {
        // A COUNT query gives one row even for an empty table, so the value is read without
        // testing for the end.
        return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM ControlTicketsCajonCobrosManuales"))
                       .integer(QStringLiteral("n")));
    }

    // GoogleTest builds a new fixture for each test and SetUp makes a new fake, so answers set
    // with responde do not carry over from one test to the next.
    std::unique_ptr<MaquinaFalsa> maquina;
};

TEST_P(CajonTest, ASalePaidThroughTheMachineRecordsDeliveredAndChange)
{
    // The first field is what the customer put in and the second the change, both in cents: 1500
    // less 250 is the 1250 that the sale costs.
    maquina->responde(u'V', QStringLiteral(".OK"), "#1500#250#0#0");
    esperaPago();
    EXPECT_TRUE(CobraVentaCajon(t.app(), QStringLiteral("12,50"), QStringLiteral("TA5")));
    ASSERT_EQ(maquina->contenidos.size(), 1);
    // The command holds the amount in cents and then a line with 1, each ended by carriage return
    // and line feed. The text "12,50" has to arrive as 1250.
    EXPECT_EQ(maquina->contenidos[0], QByteArray("1250\r\n1\r\n"));
    const auto &c = t->state<EstadoCajon>();
    EXPECT_EQ(c.ImporteEntregadoCajon, 1500);
    EXPECT_EQ(c.ImporteCambioCajon, 250);
    EXPECT_EQ(c.EntregadoDocumento, 1500);
    // The carriage return inside the text is the line break of the display, so it belongs to the
    // expected value.
    EXPECT_EQ(c.UltimaVentaCajon, QStringLiteral("Ult.12,50 € \rEntregado 15,00 €Devol 2,50 € "));
    auto &totales = t->state<TotalesPantallaVentas>();
    // The total on the sales screen may be filled in only after the payment has returned, hence
    // the wait. Should the wait run out, the comparison below fails on an empty text.
    tpv::platform::waitUntil([&] { return !totales.FpbTotal.isEmpty(); }, 3000, 20);
    EXPECT_EQ(totales.FpbTotal, QStringLiteral("Total 12,50 € \rDevol.2,50 € "));
    // The collection row is the sale closing's, under the stored document:
    // one per machine payment.
    EXPECT_EQ(cobros(), 0);
    // An answer without extra funds books no cash movement; the sale itself is not one.
    EXPECT_TRUE(movimientos().isEmpty());
    // The answer has to leave the result folder once read, because one left there would block the
    // next payment under the same key.
    EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/result/VTA5.OK")));
}

TEST_P(CajonTest, ExtraFundsOfTheAnswerAreBookedAsImbalances)
{
    // These lines carry one more leading field than the short form, so the amounts start at the
    // second: 1500 and 250. The extra funds follow as signed cents: 500 is booked as a movement
    // out, -500 as one in.
    const struct {
        const char *linea;
        bool entrada;
        const char *responsable;
    } casos[] = {
        {"#0#1500#250#0#0#+MASFONDOS500", false, "Fondos añadidos en doc TA6"},
        {"#0#1500#250#0#0#+MASFONDOS-500", true, "Pago manual en doc TA6"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.linea);
        // Each case expects exactly one row, so the movement of the case before has to go first.
        db().execute(QStringLiteral("DELETE FROM MovCaja"));
        maquina->responde(u'V', QStringLiteral(".OK"), caso.linea);
        esperaPago();
        // The key TA6 serves both cases. That works because the first answer was taken out of the
        // result folder; one still lying there would keep the second command from being sent.
        EXPECT_TRUE(CobraVentaCajon(t.app(), QStringLiteral("12,50"), QStringLiteral("TA6")));
        const auto m = movimientos();
        ASSERT_EQ(m.size(), 1);
        EXPECT_EQ(m[0].tipo, QStringLiteral("DESCUADRE_CAJON"));
        // The sign of the extra funds only chooses the direction: 500 and -500 cents are both
        // booked as 5 euros.
        EXPECT_DOUBLE_EQ(m[0].importe, 5);
        EXPECT_EQ(m[0].entrada, caso.entrada);
        EXPECT_EQ(m[0].responsable, QString::fromUtf8(caso.responsable));
        t->clock().set(t->clock().now().addSecs(1));
    }
}

TEST_P(CajonTest, ARefusedPaymentLeavesTheSaleUnpaidAndRecordsNothing)
{
    // No answer line is given here: the refusal is known by the file's ending alone.
    maquina->responde(u'V', QStringLiteral(".KO"));
    esperaPago();
    EXPECT_FALSE(CobraVentaCajon(t.app(), QStringLiteral("8"), QStringLiteral("TA7")));
    EXPECT_EQ(cobros(), 0);
    // A refusal is cleared out of the folder just as an approval is.
    EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/result/VTA7.KO")));
}

// Every way the machine can answer a payment: paid only on a whole answer
// of whole cents; whatever leaves the machine's doing in doubt is kept
// pending for the sale and told, never turned into "paid" or "not paid".
TEST_P(CajonTest, EveryAnswerKindIsPaidRefusedOrKeptPending)
{
    // One way of answering and what must follow from it. An empty final means that the machine
    // takes the command and writes no answer; terminada false leaves off the line end, which marks
    // an answer not yet written in full.
    struct Caso {
        const char *nombre;
        const char *final;
        QByteArray linea;
        int retardoMs;
        bool terminada;
        bool pagado;
        int pendientes;
        const char *aviso;  // start of what the operator reads; "" none
    };
    // Only the start of the message is compared; its 8,00 is the amount asked for, not one the
    // machine reported.
    const char *desconocido = "No se sabe si el cajón ha cobrado 8,00";
    // The approved answers both leave 800 cents: 800 less 0, and 1000 less 200. The bad ones are
    // texts a lenient reader would turn into some number, such as "1.500", which could pass for
    // 1.5 or 1500, or "#-300". Each of them has to end as unknown, with one pending operation,
    // because the machine may hold the money.
    const Caso casos[] = {
        {"approved", ".OK", "#800#0#0#0", 0, true, true, 0, ""},
        {"refused", ".KO", "KO", 0, true, false, 0, ""},
        {"late, within the limit", ".OK", "#1000#200#0#0", 100, true, true, 0, ""},
        {"after the time limit", ".OK", "#800#0#0#0", 2000, true, false, 1, desconocido},
        {"taken and silent", "", "", 0, true, false, 1, desconocido},
        {"short: no line end", ".OK", "#800#0#0#0", 0, false, false, 1, desconocido},
        {"garbled", ".OK", "#abc#1#2", 0, true, false, 1, desconocido},
        {"exponent", ".OK", "#1e400#0#0#0", 0, true, false, 1, desconocido},
        {"negative", ".OK", "#-300#0#0#0", 0, true, false, 1, desconocido},
        {"decimal comma", ".OK", "#12,5#0#0#0", 0, true, false, 1, desconocido},
        {"thousands point", ".OK", "#1.500#0#0#0", 0, true, false, 1, desconocido},
        {"too few fields", ".OK", "#800#0", 0, true, false, 1, desconocido},
        {"bad extra funds", ".OK", "#0#800#0#0#0#+MASFONDOS5e2", 0, true, false, 1, desconocido},
    };
    // The limit has to lie between the delays of the two late cases: the answer after 100 still
    // counts, the one after 2000 comes too late.
    t->state<TiemposCajon>().LimitePago = 300;
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        const QString mesa = QStringLiteral("M%1").arg(++n);
        // Each case has its own table, so an operation left pending by one case does not show up
        // in the count of the next or have to be settled before it.
        t->state<EstadoVenta>().PonMesaActual(mesa);
        maquina->responde(u'V', QLatin1String(c.final), c.linea, c.retardoMs, c.terminada);
        // An approved case leaves 800 here. Without the reset the check that an unpaid case hands
        // on nothing would see the amount of an earlier one.
        t->state<EstadoCajon>().EntregadoDocumento = 0;
        esperaPago();
        QString visto;
        // The message screen is expected only where the outcome is unknown. Approved and refused
        // payments queue none, and visto then stays empty.
        if (*c.aviso)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                visto = t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        const QString clave = QStringLiteral("K%1").arg(n);
        EXPECT_EQ(CobraVentaCajon(t.app(), QStringLiteral("8"), clave), c.pagado);
        // An empty queue shows that both the waiting screen and, where expected, the message were
        // really opened.
        EXPECT_TRUE(t.dialogs().pending().isEmpty());
        // Clears whatever a failing case left queued, so that it is not used up by the next case.
        t.dialogs().clearExpectations();
        if (*c.aviso)
            EXPECT_TRUE(visto.startsWith(QString::fromUtf8(c.aviso))) << visto.toStdString();
        else
            EXPECT_TRUE(visto.isEmpty()) << visto.toStdString();
        const auto pendientes = OperacionesPendientesMesa(t.app(), mesa);
        // This one stops the test on failure, because the first element is read right after it.
        ASSERT_EQ(int(pendientes.size()), c.pendientes);
        if (c.pendientes) {
            EXPECT_EQ(pendientes[0].Referencia, clave);
            // The pending operation keeps the amount that was asked for, even when the answer
            // named another one, as "#-300" does.
            EXPECT_EQ(pendientes[0].Centimos, 800);
            EXPECT_EQ(pendientes[0].Dispositivo, QStringLiteral("CAJON"));
        }
        // Nothing unpaid is ever handed on as delivered.
        if (!c.pagado) {
            EXPECT_EQ(t->state<EstadoCajon>().EntregadoDocumento, 0);
        }
    }
}

// A payment left pending gets its late answer booked by the periodic look,
// once; the operator then settles it before the sale is paid again.
TEST_P(CajonTest, LateAnswersAreBookedOnceAndSettledBeforeTheNextPayment)
{
    // The answers in this test take 1500, far beyond this limit, so both payments give up first
    // and their answers arrive afterwards. The limit stays in force for the second payment too.
    t->state<TiemposCajon>().LimitePago = 100;
    t->state<EstadoVenta>().PonMesaActual(QStringLiteral("9"));
    maquina->responde(u'V', QStringLiteral(".OK"), "#1000#200#0#0", 1500);
    esperaPago();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
    // False only says that the sale is not paid; that the machine may still collect is kept in the
    // pending operation checked next.
    EXPECT_FALSE(CobraVentaCajon(t.app(), QStringLiteral("8"), QStringLiteral("TARDE1")));
    ASSERT_EQ(OperacionesPendientesMesa(t.app(), QStringLiteral("9")).size(), 1u);

    // The answer arrives; the look books it on the pending operation.
    ASSERT_TRUE(platform::waitUntil([this] { return t.folder().exists(QStringLiteral("cash/result/VTARDE1.OK")); },
                                    5000, 10) == platform::WaitResult::Done);
    // The look runs twice on purpose. The first one books the answer and moves its file to
    // seg_CAJON, so the second must find nothing to add.
    AtiendeRespuestasTardiasCajon(t.app());
    AtiendeRespuestasTardiasCajon(t.app());
    auto pendientes = OperacionesPendientesMesa(t.app(), QStringLiteral("9"));
    ASSERT_EQ(pendientes.size(), 1u);
    // The amounts come from the late answer "#1000#200#0#0": 1000 cents handed over and 200 given
    // back.
    EXPECT_EQ(pendientes[0].Motivo, QStringLiteral("El cajón cobró tarde: entregado 10,00, cambio 2,00"));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/result/VTARDE1.OK")));
    EXPECT_TRUE(t.folder().exists(QStringLiteral("seg_CAJON/VTARDE1.OK")));

    // What the machine kept is 1000 less 200, so 800 cents. This is the amount the next payment of
    // the sale has to pay back.
    EXPECT_EQ(pendientes[0].CentimosRespuesta, std::optional<qint64>(800));

    // The next payment of that sale: the machine kept the money, as it
    // reported itself, so it is paid back first without asking the operator
    // (whose "No" would have left it in the machine unrecorded).
    QStringList pagados;
    // Replaces the pay-out with one that notes the cents it is asked for and reports success with
    // 1, the value a real approved pay-out returns. No P command goes to the fake.
    t->state<EnlaceCajonCobro>().DispensaImporteCajon = [&](App &, const QString &centimos) {
        pagados << centimos;
        return 1.0;
    };
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
    // True means that nothing stands in the way of a new payment for table 9. The only screen
    // queued is the timed notice, so no question is expected.
    EXPECT_TRUE(ResuelvePendientesVenta(t.app(), QStringLiteral("9"), QString()));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(pagados, QStringList{QStringLiteral("800")});
    EXPECT_TRUE(OperacionesPendientesMesa(t.app(), QStringLiteral("9")).empty());

    // A late refusal closes its pending operation by itself.
    maquina->responde(u'V', QStringLiteral(".KO"), "KO", 1500);
    esperaPago();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
    EXPECT_FALSE(CobraVentaCajon(t.app(), QStringLiteral("8"), QStringLiteral("TARDE2")));
    ASSERT_TRUE(platform::waitUntil([this] { return t.folder().exists(QStringLiteral("cash/result/VTARDE2.KO")); },
                                    5000, 10) == platform::WaitResult::Done);
    // A late .KO means that no money was taken, so the operation needs no operator and disappears
    // from the list.
    AtiendeRespuestasTardiasCajon(t.app());
    EXPECT_TRUE(OperacionesPendientesMesa(t.app(), QStringLiteral("9")).empty());
}

TEST(CentimosCajon, OnlyWholeCentsInRangeAreRead)
{
    // An empty valor means that the text must be rejected; it is not the same as the value 0,
    // which "0" gives.
    struct Caso {
        const char *texto;
        bool conSigno;
        std::optional<qint64> valor;
    };
    // Blanks around a number are accepted, blanks within it are not. A sign is accepted only where
    // conSigno allows it: "-500" is read as -500 with it, while "-300" without it is rejected.
    // Hexadecimal, exponents, separators, digits of other scripts and numbers out of range all
    // give no value.
    const Caso casos[] = {
        {"800", false, 800},        {" 1500 ", false, 1500},    {"0", false, 0},
        {"1e400", false, {}},       {"-300", false, {}},        {"12,5", false, {}},
        {"1.500", false, {}},       {"", false, {}},            {"12 5", false, {}},
        {"99999999999", false, {}}, {"-500", true, -500},       {"+500", true, 500},
        {"5e2", true, {}},          {"0x10", false, {}},        {"٣", false, {}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(CentimosCajonEstrictos(QString::fromUtf8(c.texto), c.conSigno), c.valor) << c.texto;
}

TEST(ClaveCajon, OperationKeysAreUniquePerTillAndNeverWrittenOver)
{
    // The key tests need no data engine, so they run once, on an application of their own, instead
    // of through the fixture.
    TestApp t;
    t->state<AjustesCaja>().CajaDefecto = QStringLiteral("3");
    // A key starts with T, the till number and a running number, so two keys of till 3 asked for
    // one after the other begin with T3_1_ and T3_2_.
    const QString a = ClaveOperacionCajon(t.app());
    const QString b = ClaveOperacionCajon(t.app());
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith(QStringLiteral("T3_1_")));
    EXPECT_TRUE(b.startsWith(QStringLiteral("T3_2_")));
    // The till number is read at each call, so a change of till shows in the very next key. This
    // keeps tills that share one machine folder apart.
    t->state<AjustesCaja>().CajaDefecto = QStringLiteral("4");
    EXPECT_TRUE(ClaveOperacionCajon(t.app()).startsWith(QStringLiteral("T4_")));

    // A command still waiting is never written over nor added to; the file
    // appears whole, under its name only once complete.
    auto &aj = t->state<AjustesCajonAutomatico>();
    aj.CajonRuta = QStringLiteral("cash");
    EscribeComandoCajon(t.app(), QStringLiteral("V"), a, {QStringLiteral("800"), QStringLiteral("1")});
    // The first command is still lying there, as no machine takes it in this test. A second write
    // under the same letter and key must throw and leave the first file as it was, which the next
    // lines check.
    EXPECT_THROW(EscribeComandoCajon(t.app(), QStringLiteral("V"), a, {QStringLiteral("900")}), std::exception);
    QFile f(t.folder().file(QStringLiteral("cash/V") + a + QStringLiteral(".txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("800\r\n1\r\n"));
    // Hidden files are counted as well, so a half-written helper file left behind would show up
    // here.
    EXPECT_EQ(QDir(t.folder().file(QStringLiteral("cash"))).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(EsperaCajon, TheBackgroundPulsesOnlyBehindAMessageScreen)
{
    TestApp t;
    FrmMensajeCajonEspera espera(t.app());
    const QColor diseno = espera.palette().color(QPalette::Window);
    // A tick with no message screen open must leave the palette alone, so the colour is compared
    // with the one the form was built with.
    espera.Timer2_Timer();
    EXPECT_EQ(espera.palette().color(QPalette::Window), diseno) << "no message screen: the colour stays";

    QDialog mensaje;
    // A plain QDialog passes for the message screen here. Besides being modal and shown, it has
    // nothing but its object name to be recognised by.
    mensaje.setObjectName(QStringLiteral("FrmMensaje"));
    mensaje.setModal(true);
    mensaje.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &mensaje);
    // Packs the colour into one number with red in the lowest byte and blue in the highest, so
    // that a step of the pulse can be checked as a plain subtraction.
    auto numero = [&espera] {
        const QColor c = espera.palette().color(QPalette::Window);
        return c.blue() * 65536 + c.green() * 256 + c.red();
    };
    // The first tick sets the grey; then 20 ticks down, 20 up and one
    // still tick, and the cycle runs down again without a grey tick.
    std::vector<int> vistos;
    // The 43 ticks give the indexes 0 to 42: 0 sets the grey, 20 is the darkest point, 40 is back
    // at the grey, 41 stands still and 42 is the first step of the next cycle.
    for (int i = 0; i < 43; ++i) {
        espera.Timer2_Timer();
        vistos.push_back(numero());
    }
    const int gris = 0x808080;
    EXPECT_EQ(vistos[0], gris);
    // The steps act on the packed number, not on each colour. Twenty steps of 15 take 300 away,
    // which is more than the red byte holds, so green loses one too: 0x808080 becomes 0x807F54.
    EXPECT_EQ(vistos[20], gris - 20 * 15);
    EXPECT_EQ(vistos[40], gris);
    EXPECT_EQ(vistos[41], gris) << "the still tick";
    EXPECT_EQ(vistos[42], gris - 15) << "the next cycle starts at once";
    mensaje.hide();
}

// An answer already lying under the payment's key belongs to an earlier
// operation: it never counts as this payment and stays for the late look.
TEST_P(CajonTest, AnAnswerLeftUnderTheKeyIsNoAnswerToANewPayment)
{
    // The fake would approve this payment at once if it got the command, so the false below can
    // only come from the till holding back.
    maquina->responde(u'V', QStringLiteral(".OK"), "#800#0#0#0");
    t.folder().write(QStringLiteral("cash/result/VTA20.OK"), "#1500#0#0#0\r\n");
    esperaPago();
    EXPECT_FALSE(CobraVentaCajon(t.app(), QStringLiteral("8"), QStringLiteral("TA20")));
    EXPECT_TRUE(maquina->tomados.isEmpty()) << "no command goes out under that key";
    EXPECT_EQ(t->state<EstadoCajon>().EntregadoDocumento, 0);
    // The file must survive the failed payment, since it is the only trace of what the machine did
    // for the earlier operation.
    EXPECT_TRUE(t.folder().exists(QStringLiteral("cash/result/VTA20.OK")));
}

// The float collection of a type 4 machine: the menu starts collect.exe,
// reads the machine's total before and after, and books what left it as
// one cash movement out of the till; an unchanged total or a failed levels
// query books nothing.
TEST_P(CajonTest, TheTypeFourFloatCollectionBooksWhatLeftTheMachine)
{
    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("4");
    t->state<ParametrosMoneda>().SimboloMoneda = QStringLiteral("€");
    t->state<TiemposCajon>().EsperaRecaudacion = 5;
    // The collection is started from the menu as operator 2, who is given a C_CAJON permission and
    // made the current operator before the menu is built.
    OperadorHuella luis;
    luis.Codigo = 2;
    luis.Permisos = {PermisoGrupo{QStringLiteral("C_CAJON"), QString(), true, false}};
    t->state<EstadoOperadoresHuella>().ListaOperadoresHuella = {luis};
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
    {
        // A shell script that ends at once takes the place of the collecting program. It is closed
        // before it is used, because Linux refuses to execute a file that is still open for
        // writing.
        QFile collect(t.folder().file(QStringLiteral("collect.exe")));
        ASSERT_TRUE(collect.open(QIODevice::WriteOnly));
        collect.write("#!/bin/sh\nexit 0\n");
        collect.close();
        collect.setPermissions(collect.permissions() | QFileDevice::ExeOwner);
    }
    // In the first case the machine goes from 1250 to 700 cents, so 550 left it and 5,5 euros are
    // booked. In the last case the second total could be read, but without the first there is no
    // difference to book.
    const struct {
        const char *nombre;
        const char *antes;   // levels answer before ("" the query fails)
        const char *despues; // and after
        const char *ultimoAviso;
        bool mueve;
    } casos[] = {
        {"down by 5,50", "1250", "700", "Saldo antes 12,50€\rSaldo al finalizar el fondo caja 7,00€", true},
        {"unchanged", "1250", "1250", "No hay retirada de fondo de caja o no ha terminado el proceso", false},
        {"levels query fails", "", "700", "Pulse continuar cuando se termine de recaudar el fondo de caja", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        t->clock().set(t->clock().now().addSecs(60));
        db().execute(QStringLiteral("DELETE FROM MovCaja"));
        // Sets what the next levels query gets: an approved total, or a refusal for the empty
        // text.
        const auto niveles = [&](const char *linea) {
            if (*linea)
                maquina->responde(u'I', QStringLiteral(".OK"), linea);
            else
                maquina->responde(u'I', QStringLiteral(".KO"));
        };
        niveles(c.antes);
        QStringList avisos;
        // One standing answer accepts every screen and notes its text, because the number of
        // messages differs from case to case.
        t.dialogs().setStandingAnswer([&](QDialog &d) {
            avisos << t->state<EstadoDialogos>().TextoMensaje;
            // The operator confirms once the machine has paid the float out.
            if (avisos.last().startsWith(QStringLiteral("Pulse continuar"))) {
                // The second total takes over only when the operator is asked to go on. The first
                // total has to be read before that question and the second after it, or both
                // readings would be equal and nothing would be booked.
                niveles(c.despues);
                t->clock().set(t->clock().now().addSecs(30));
            }
            d.accept();
        });
        // The day log grows through all cases, so its length is noted to look only at the lines
        // this case adds.
        const qsizetype registrado = t.dayLog().size();
        FrmOpcionesCajon menu(t.app());
        ASSERT_FALSE(menu.SonicClickUltra6->isHidden());
        // The click returns when the whole collection is over, so everything below can be checked
        // straight away.
        menu.SonicClickUltra6->click();
        // The answer refers to local variables of this loop pass, so it is removed before they go
        // out of scope.
        t.dialogs().setStandingAnswer({});
        ASSERT_FALSE(avisos.isEmpty());
        EXPECT_EQ(avisos.first(), QStringLiteral("Se va a recaudar a fondo de caja. ¿Dese continuar?"));
        // After the failed query the request to continue is the last message: neither balances nor
        // a notice that nothing was withdrawn follow it.
        EXPECT_EQ(avisos.last(), QString::fromUtf8(c.ultimoAviso)) << avisos.join(u'|').toStdString();
        const QString log = t.dayLog().mid(registrado);
        EXPECT_TRUE(log.contains(QStringLiteral("Iniciado fondo de caja")));
        EXPECT_TRUE(log.contains(QStringLiteral("Fondo caja terminado")));
        const QList<Mov> movs = movimientos();
        if (!c.mueve) {
            EXPECT_TRUE(movs.isEmpty());
            continue;
        }
        EXPECT_TRUE(log.contains(QStringLiteral("Recaudación a fondo de caja5,5 €"))) << log.toStdString();
        ASSERT_EQ(movs.size(), 1);
        EXPECT_EQ(movs[0].tipo, QStringLiteral("MENU_CAJON"));
        EXPECT_DOUBLE_EQ(movs[0].importe, 5.5);
        // Money taken out of the machine is booked as leaving the till, with the amount itself
        // positive.
        EXPECT_FALSE(movs[0].entrada);
        EXPECT_EQ(movs[0].responsable, QStringLiteral("Recaudacion a fondo caja 5,5 €"));
    }
}

TEST_P(CajonTest, NothingToCollectSendsNothing)
{
    // 0,001 euros come to 0 cents. The payment then counts as done without a waiting screen, which
    // is why none is queued here.
    EXPECT_TRUE(CobraVentaCajon(t.app(), QStringLiteral("0,001"), QStringLiteral("TA9")));
    EXPECT_EQ(t->state<EstadoCajon>().ImporteEntregadoCajon, 0);
    EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/VTA9.txt")));
}

TEST_P(CajonTest, CancellingAPaymentTheMachineNeverTookWithdrawsItsCommand)
{
    // With the fake switched off the command file stays in the folder. This is what tells a
    // command the machine did not take from one it did.
    maquina->apaga();
    // The timer fires while the payment is waiting and presses the cancel button from inside that
    // wait, as an operator would.
    esperaPago([](FrmMensajeCajonEspera &e) { QTimer::singleShot(30, &e, [&e] { e.Command2_Click(); }); });
    // Two questions are answered in this order: yes to cancelling, no to starting the connection
    // again.
    mensaje(QStringLiteral("Fallo la conexión con el cajón automatico. \r¿Cancelar la operación?"), true);
    mensaje(QStringLiteral("¿Desea reactivar la conexión con el cajón?"), false);
    EXPECT_FALSE(CobraVentaCajon(t.app(), QStringLiteral("8"), QStringLiteral("TA10")));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/VTA10.txt"))) << "the machine can no longer take it";
    // The withdrawn command is moved to seg_CAJON, so a trace of it remains although the machine
    // can no longer read it.
    EXPECT_TRUE(t.folder().exists(QStringLiteral("seg_CAJON/VTA10.txt")));
}

TEST_P(CajonTest, CancellingAPaymentTheMachineTookKeepsWaitingForItsAnswer)
{
    maquina->responde(u'V', QString());  // takes the command, answers later
    // The operator cancels once the machine has taken the command; its
    // answer comes after the cancellation was turned down.
    esperaPago([this](FrmMensajeCajonEspera &e) {
        // The watching timer belongs to the waiting screen and goes away with it.
        auto *vigia = new QTimer(&e);
        QObject::connect(vigia, &QTimer::timeout, &e, [this, vigia, &e] {
            if (maquina->tomados.isEmpty())
                return;
            // Stopped before the click: the click opens a question, and a timer still running
            // could press the button again while that is on screen.
            vigia->stop();
            e.Command2_Click();
        });
        vigia->start(5);
    });
    // The operator says yes to cancelling, but the command has already been taken, so the till has
    // to go on waiting in spite of it.
    mensaje(QStringLiteral("Fallo la conexión con el cajón automatico. \r¿Cancelar la operación?"), true);
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        // Nothing is known yet: never "paid" at this point.
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("El cajón ya ha tomado el cobro: se espera su respuesta"));
        // The answer is written only while the notice is open. The payment therefore cannot have
        // known it earlier, and the true returned below comes from this file.
        t.folder().write(QStringLiteral("cash/result/VTA11.OK"), "#800#0#0#0\r\n");
        d.accept();
    });
    EXPECT_TRUE(CobraVentaCajon(t.app(), QStringLiteral("8"), QStringLiteral("TA11")));
    EXPECT_EQ(t->state<EstadoCajon>().EntregadoDocumento, 800);
}

TEST_P(CajonTest, WithTheMachineOffAPaymentWithWaitFails)
{
    // The payment with waiting needs the machine switched on. Without it the call fails, leaves a
    // line in the day log and writes no command that a machine could pick up later.
    t->state<EstadoCajon>().ConCajonAuto = false;
    EXPECT_FALSE(crearFicheroPagoCashDroVerifica(t.app(), QStringLiteral("5"), QStringLiteral("TA12")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Fallo en crearFicheroPagoCashDroVerifica")));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/VTA12.txt")));
}

// -------------------------------------------------------------- commands

TEST_P(CajonTest, LevelsPayoutsAndChangeFollowTheirAnswers)
{
    maquina->responde(u'I', QStringLiteral(".OK"), "1250");
    // Levels come back in euros, so 1250 cents give 12.5, while a refusal gives -1.
    EXPECT_DOUBLE_EQ(ConsultaNivelesCajon(t.app(), QStringLiteral("1")), 12.5);
    maquina->responde(u'I', QStringLiteral(".KO"));
    EXPECT_EQ(ConsultaNivelesCajon(t.app(), QStringLiteral("2")), -1);

    maquina->responde(u'P', QStringLiteral(".KO"));
    // This function takes the amount as text in cents; DevuelveImporteCajon below takes euros.
    EXPECT_EQ(DispensaImporteCajon(t.app(), QStringLiteral("3"), QStringLiteral("1250")), -1);
    EXPECT_TRUE(t.folder().exists(QStringLiteral("seg_CAJON/P3.KO")));
    // The sign is dropped on the way: "-12,50" goes out as 1250. The result is false because the
    // fake still refuses pay-outs.
    EXPECT_FALSE(DevuelveImporteCajon(t.app(), QStringLiteral("-12,50"), QStringLiteral("TA1")));
    EXPECT_EQ(maquina->contenidos.last(), QByteArray("1250\r\n1\r\n"));
    // Nothing to pay back counts as done. The fake would still refuse a pay-out here, so the true
    // cannot come from an answer.
    EXPECT_TRUE(DevuelveImporteCajon(t.app(), QStringLiteral("0"), QStringLiteral("TA2")));

    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("9");
    // The last answer set for the levels query is a refusal, so 9999 is not something the machine
    // reported.
    EXPECT_EQ(ConsultaCirculanteCajonSegunTipo(t.app()), 9999);
    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("3");
    EXPECT_EQ(SolicitaCambioCajon(t.app(), QStringLiteral("4")), 0);
    EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/C4.txt")));

    // A type outside "1" to "9" answers in a text line, read whole.
    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("10");
    maquina->responde(u'I', QStringLiteral(".OK"), "1250");
    EXPECT_DOUBLE_EQ(ConsultaNivelesCajon(t.app(), QStringLiteral("5")), 12.5);
    maquina->responde(u'L', QStringLiteral(".OK"), "2000");
    // A deposit is returned in cents, unlike the levels just above, where 1250 gave 12.5.
    EXPECT_EQ(IngresaFondosCajon(t.app(), QStringLiteral("6")), 2000);
}

// The machine's other commands against every answer kind: a reading gives
// up with -1; a command that moves money and whose outcome stays unknown
// is kept pending and told, never taken as done or as not done.
TEST_P(CajonTest, CommandsEndOnTheirAnswerAndUnknownMoneyStaysPending)
{
    // Selects the function under test. The last two both send the letter P but take their amount
    // in different forms and report differently.
    enum Orden { Niveles, Ingreso, Dispensa, Devuelve };
    // The expected result is in the unit of each function: euros for the levels, cents for a
    // deposit, and 1 or -1 for the two that pay out.
    struct Caso {
        const char *nombre;
        Orden orden;
        const char *final;
        QByteArray linea;
        bool terminada;
        double resultado;  // Devuelve: 1 true, -1 false
        int pendientes;
    };
    // The same silence ends in two ways: a levels query leaves nothing pending, as it moves no
    // money, while a deposit or a pay-out does. A clear refusal leaves nothing pending for either.
    const Caso casos[] = {
        {"levels approved", Niveles, ".OK", "#1250", true, 12.5, 0},
        {"levels silent", Niveles, "", "", true, -1, 0},
        {"levels short", Niveles, ".OK", "#1250", false, -1, 0},
        {"deposit approved", Ingreso, ".OK", "#2000", true, 2000, 0},
        {"deposit refused", Ingreso, ".KO", "KO", true, -1, 0},
        {"deposit silent", Ingreso, "", "", true, -1, 1},
        {"deposit short", Ingreso, ".OK", "#2000", false, -1, 1},
        {"deposit garbled", Ingreso, ".OK", "#20,00", true, -1, 1},
        {"payout approved", Dispensa, ".OK", "OK", true, 1, 0},
        {"payout silent", Dispensa, "", "", true, -1, 1},
        {"pay back approved", Devuelve, ".OK", "OK", true, 1, 0},
        {"pay back refused", Devuelve, ".KO", "KO", true, -1, 0},
        {"pay back silent", Devuelve, "", "", true, -1, 1},
    };
    // The limit bounds each silent or incomplete case, which would otherwise go on waiting for an
    // answer.
    t->state<TiemposCajon>().LimiteComando = 200;
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The keys run from C1 in the order of the table. The late answer at the end of the test
        // is for C6, the silent deposit, so a case put in before that one shifts the number.
        const QString clave = QStringLiteral("C%1").arg(++n);
        const QChar letra = c.orden == Niveles ? u'I' : c.orden == Ingreso ? u'L' : u'P';
        maquina->responde(letra, QLatin1String(c.final), c.linea, 0, c.terminada);
        QString visto;
        if (c.pendientes)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                visto = t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        double r = 0;
        switch (c.orden) {
        case Niveles: r = ConsultaNivelesCajon(t.app(), clave); break;
        case Ingreso: r = double(IngresaFondosCajon(t.app(), clave)); break;
        case Dispensa: r = DispensaImporteCajon(t.app(), clave, QStringLiteral("750")); break;
        // The 7,50 euros here and the 750 cents of the pay-out above give the same amount, which
        // lets both be checked against 750 below.
        case Devuelve: r = DevuelveImporteCajon(t.app(), QStringLiteral("7,50"), clave) ? 1 : -1; break;
        }
        EXPECT_DOUBLE_EQ(r, c.resultado);
        EXPECT_TRUE(t.dialogs().pending().isEmpty());
        t.dialogs().clearExpectations();
        int pendientes = 0;
        // Operations of earlier cases are still in the list, so only those under this case's key
        // are counted.
        for (const auto &op : OperacionesPendientesCajon(t.app()))
            if (op.Referencia == clave) {
                ++pendientes;
                EXPECT_EQ(op.Operacion, QString(letra));
                // How much will be put in is not known when a deposit starts, so its pending
                // operation holds 0; a pay-out knows its amount beforehand.
                EXPECT_EQ(op.Centimos, letra == u'P' ? 750 : 0);
            }
        EXPECT_EQ(pendientes, c.pendientes);
        if (c.pendientes) {
            EXPECT_TRUE(visto.startsWith(QStringLiteral("No se sabe si el cajón ha hecho la operación ")))
                << visto.toStdString();
        }
    }
    // Pending machine commands never stand in the way of a sale's payment.
    EXPECT_TRUE(OperacionesPendientesMesa(t.app(), QString()).empty());

    // The deposit's answer arrives late: noted on its pending operation.
    t.folder().write(QStringLiteral("cash/result/LC6.OK"), "#2000\r\n");
    // The answer is booked on the operation that was already pending: 2000 cents show up in its
    // reason as 20,00, and the file moves to seg_CAJON.
    AtiendeRespuestasTardiasCajon(t.app());
    const auto op = OperacionPendienteReferencia(t.app(), QStringLiteral("CAJON"), QStringLiteral("C6"));
    ASSERT_TRUE(op);
    EXPECT_EQ(op->Motivo, QStringLiteral("El cajón recibió tarde un ingreso de 20,00"));
    EXPECT_TRUE(t.folder().exists(QStringLiteral("seg_CAJON/LC6.OK")));
}

// A deposit the machine takes before it answers: the till looks again
// after one more pause and says in the day log what it found there.
TEST_P(CajonTest, ADepositTakenBeforeItsAnswerLogsWhatTheSecondLookFound)
{
    // trasLinea is the day-log line after which the answer is written, visto the line the second
    // look must leave. The two together fix on which side of that look the answer falls.
    struct Caso {
        const char *final;
        QByteArray linea;
        const char *trasLinea;  // the day-log line the answer waits for
        const char *visto;
        double resultado;
    };
    // In the first two cases the answer is there for the second look. In the third it comes only
    // once that look has found nothing, and the deposit still has to return its 2000.
    const Caso casos[] = {
        {".OK", "#2000", "borraron el fichero de mov caja", "hay confirmacion", 2000},
        {".KO", "KO", "borraron el fichero de mov caja", "hay KO", -1},
        {".OK", "#2000", "no hay nada", "no hay nada", 2000},
    };
    // The pause has to be long compared with the watching timer's interval of 1, so that the
    // answer can be written between the log line and the second look.
    t->state<TiemposCajon>().PausaIngreso = 40;
    maquina->responde(u'L', QString());  // takes the command and stays silent
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.visto);
        const QString clave = QStringLiteral("D%1").arg(++n);
        const int antes = int(t.dayLog().size());
        QTimer vigia;
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            // Only the part of the log added by this case is searched, because the cases before
            // have written the same lines.
            if (!t.dayLog().mid(antes).contains(QLatin1String(c.trasLinea)))
                return;
            // Stopping here makes sure the answer is written once; a second write could put the
            // file back after the till has taken it away.
            vigia.stop();
            t.folder().write(QStringLiteral("cash/result/L") + clave + QLatin1String(c.final), c.linea + "\r\n");
        });
        vigia.start(1);
        EXPECT_DOUBLE_EQ(double(IngresaFondosCajon(t.app(), clave)), c.resultado);
        const QString log = t.dayLog().mid(antes);
        const qsizetype tomado = log.indexOf(QStringLiteral("borraron el fichero de mov caja"));
        ASSERT_GE(tomado, 0) << log.toStdString();
        // The search starts at the line that says the command was taken, and the position must be
        // greater, so a text from before that moment does not count.
        EXPECT_GT(log.indexOf(QLatin1String(c.visto), tomado), tomado) << log.toStdString();
        EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/result/L") + clave + QLatin1String(c.final)));
    }
}

// A pay back the machine never took is withdrawn when the operator gives
// up: nothing was paid, so the annulment does not go on.
TEST_P(CajonTest, GivingUpAPayBackTheMachineNeverTookStopsTheAnnulment)
{
    // The short limit brings up the question almost at once; the no queued below then ends the
    // wait.
    t->state<TiemposCajon>().LimiteDevolucion = 20;
    maquina->apaga();
    mensaje(QStringLiteral("El cajón esta tardando mucho en responder\r¿desea seguir esperando?"), false);
    EXPECT_FALSE(DevuelveImporteCajon(t.app(), QStringLiteral("5"), QStringLiteral("TA3")));
    // Withdrawing the file is what makes it certain that nothing was paid, and so no pending
    // operation is needed.
    EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/PTA3.txt")));
    EXPECT_TRUE(OperacionesPendientesCajon(t.app()).empty());
}

// The order payment, at a till that does not serve the machine and at the
// one that does: paid only on a valid answer, which is booked; a machine
// that took it and stays silent, or answers garbage, leaves it unknown and
// pending instead of waiting forever.
TEST_P(CajonTest, AnOrderPaymentEndsPaidRefusedOrUnknownAtEveryTill)
{
    // Reads the day log from its file on disk. A file that cannot be opened gives an empty text,
    // so the length taken before the first line is 0.
    const auto registro = [&] {
        QFile f(DameRutaLogDiario(t.app(), t->clock().today()));
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    for (const bool servidor : {false, true}) {
        SCOPED_TRACE(servidor ? "serving till" : "other till");
        // Both kinds of till must reach the same outcomes; the difference checked here is the line
        // in the day log of a till that does not serve the machine.
        t->state<AjustesCajonAutomatico>().CajonServidor = servidor;
        t->state<TiemposCajon>().LimitePago = 200;
        struct Caso {
            const char *nombre;
            const char *final;
            QByteArray linea;
            bool terminada;
            const char *estado;
            int pendientes;
        };
        const Caso casos[] = {
            {"approved", ".OK", "#800#0#0#0", true, "SI", 0},
            {"refused", ".KO", "KO", true, "NO", 0},
            {"taken and silent", "", "", true, "DESCONOCIDO", 1},
            {"short", ".OK", "#800#0#0#0", false, "DESCONOCIDO", 1},
            {"garbled", ".OK", "#8,00#0#0#0", true, "DESCONOCIDO", 1},
        };
        // The second round uses P11 to P15 instead of P1 to P5. Operations left pending by the
        // first round would otherwise be found under the same keys.
        int n = servidor ? 10 : 0;
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nombre);
            const QString clave = QStringLiteral("P%1").arg(++n);
            maquina->responde(u'V', QLatin1String(c.final), c.linea, 0, c.terminada);
            if (c.pendientes)
                t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
            // The state starts as "Tratando" and has to stay so until an answer is read, which the
            // callback below checks.
            t->state<EstadoCajon>().EstadoCobroPedidos = QStringLiteral("Tratando");
            // Told once the command is written, before its answer is read.
            int enviados = 0;
            // Runs inside the call, at the point where the command file exists and the fake has
            // not yet taken it.
            const auto enviado = [&] {
                ++enviados;
                EXPECT_TRUE(t.folder().exists(QStringLiteral("cash/V") + clave + QStringLiteral(".txt")));
                EXPECT_EQ(t->state<EstadoCajon>().EstadoCobroPedidos, QStringLiteral("Tratando"));
            };
            const qsizetype antes = registro().size();
            // The call returns true for paid, refused and unknown alike. Whoever needs the outcome
            // has to read EstadoCobroPedidos.
            EXPECT_TRUE(CrearFicheroPagoPedidosCashDro(t.app(), QStringLiteral("8"), clave, enviado));
            EXPECT_EQ(enviados, 1);
            // The day log tells a till that waits for another's machine.
            EXPECT_EQ(registro().mid(antes).contains(QStringLiteral("no es cajon servidor ")), !servidor);
            EXPECT_EQ(t->state<EstadoCajon>().EstadoCobroPedidos, QLatin1String(c.estado));
            EXPECT_TRUE(t.dialogs().pending().isEmpty());
            t.dialogs().clearExpectations();
            // Only an unknown outcome leaves an operation pending. An incomplete or garbled answer
            // then also stays in the result folder, where the late look can find it, while an
            // understood one is removed.
            EXPECT_EQ(OperacionPendienteReferencia(t.app(), QStringLiteral("CAJON"), clave).has_value(), c.pendientes == 1);
            // No answer left lying in the folder.
            EXPECT_EQ(t.folder().exists(QStringLiteral("cash/result/V") + clave + QStringLiteral(".OK")), c.pendientes == 1
                                                                                                           && *c.final);
        }
    }
    // Not taken: the operator gives up and the command is withdrawn.
    maquina->apaga();
    // This is the limit that applies while the command has not been taken; LimitePago above is for
    // the answer.
    t->state<TiemposCajon>().LimiteNiveles = 20;
    mensaje(QStringLiteral("El cajón esta tardando mucho en responder\r¿desea seguir esperando?"), false);
    EXPECT_TRUE(CrearFicheroPagoPedidosCashDro(t.app(), QStringLiteral("8"), QStringLiteral("P9")));
    // A withdrawn command ends as "NO" and not as "DESCONOCIDO", since the machine had not taken
    // it, and so nothing stays pending.
    EXPECT_EQ(t->state<EstadoCajon>().EstadoCobroPedidos, QStringLiteral("NO"));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/VP9.txt")));
    EXPECT_FALSE(OperacionPendienteReferencia(t.app(), QStringLiteral("CAJON"), QStringLiteral("P9")));
}

// Every answer lying in the answer folder is looked at: one to a command
// this till withdrew is booked as pending and told; one to a payment no
// till recorded is booked once old enough; the periodic flush then takes
// what is left but for the answers a payment may still be waiting for.
TEST_P(CajonTest, LateAnswersToWithdrawnOrUnknownCommandsAreBookedAndTold)
{
    // The table is set before the payment, because the withdrawn command has to remember which
    // sale it was for.
    t->state<EstadoVenta>().PonMesaActual(QStringLiteral("12"));
    t->state<AjustesCajonAutomatico>().CajonServidor = true;
    maquina->apaga();
    t->state<TiemposCajon>().LimiteNiveles = 20;
    mensaje(QStringLiteral("El cajón esta tardando mucho en responder\r¿desea seguir esperando?"), false);
    EXPECT_TRUE(CrearFicheroPagoPedidosCashDro(t.app(), QStringLiteral("8"), QStringLiteral("P9")));
    EXPECT_EQ(t->state<EstadoCajon>().EstadoCobroPedidos, QStringLiteral("NO"));
    // The machine had read it after all: its answer comes afterwards.
    t.folder().write(QStringLiteral("cash/result/VP9.OK"), "#1000#200#0#0\r\n");
    // An answer of a payment nobody recorded, written long ago, and a fresh one.
    t.folder().write(QStringLiteral("cash/result/VX77.OK"), "#500#0#0#0\r\n");
    // QFile can set a file's time only while the file is open. The hour is taken from the system
    // clock and not from the test's own, since it is the age of a real file that counts.
    QFile viejo(t.folder().file(QStringLiteral("cash/result/VX77.OK")));
    ASSERT_TRUE(viejo.open(QIODevice::ReadWrite));
    ASSERT_TRUE(viejo.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    // Closed before the look, which has to move the file to seg_CAJON.
    viejo.close();
    t.folder().write(QStringLiteral("cash/result/VX78.OK"), "#500#0#0#0\r\n");
    QStringList avisos;
    // Two notices are queued, one for the withdrawn command and one for the old unknown payment;
    // the fresh VX78 must not cause a third.
    for (int i = 0; i < 2; ++i)
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, &avisos](QDialog &d) {
            avisos << t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
    AtiendeRespuestasTardiasCajon(t.app());
    t.dialogs().verifyAllShown();
    ASSERT_EQ(avisos.size(), 2);
    // The amount told is what the machine kept: 1000 less 200 gives 8,00. The notice also names
    // the table whose next payment will settle it.
    EXPECT_EQ(avisos[0], QStringLiteral("El cajón ha hecho una operación que se había retirado 8,00 (VP9).\rQueda "
                                        "pendiente: se resolverá en el próximo cobro de 12."));
    EXPECT_TRUE(avisos[1].startsWith(QStringLiteral("El cajón ha hecho una operación que esta caja no conoce 5,00 (VX77)")));
    const auto retirada = OperacionPendienteReferencia(t.app(), QStringLiteral("CAJON"), QStringLiteral("P9"));
    ASSERT_TRUE(retirada.has_value());
    // Table and amount come from the command the till had withdrawn, so the answer finds its way
    // back to the right sale.
    EXPECT_EQ(retirada->Mesa, QStringLiteral("12"));
    EXPECT_EQ(retirada->Centimos, 800);
    EXPECT_EQ(retirada->CentimosRespuesta, std::optional<qint64>(800));
    EXPECT_TRUE(retirada->Motivo.startsWith(QStringLiteral("El cajón cobró tarde: entregado 10,00, cambio 2,00")));
    EXPECT_TRUE(OperacionPendienteReferencia(t.app(), QStringLiteral("CAJON"), QStringLiteral("X77")).has_value());
    // An unknown answer that has just been written may belong to a till still waiting for it, so
    // it is not booked yet.
    EXPECT_FALSE(OperacionPendienteReferencia(t.app(), QStringLiteral("CAJON"), QStringLiteral("X78")).has_value());
    for (const char *f : {"VP9.OK", "VX77.OK"})
        EXPECT_TRUE(t.folder().exists(QStringLiteral("seg_CAJON/") + QLatin1String(f))) << f;
    // Looked at again: nothing more.
    AtiendeRespuestasTardiasCajon(t.app());
    // No new notice was queued, and both answers have already been moved away, so the second look
    // has nothing to tell.
    t.dialogs().verifyAllShown();

    // The flush on the 62nd tick leaves the fresh answer; an old one goes.
    t.folder().write(QStringLiteral("cash/result/C5.OK"), "OK\r\n");
    QFile otro(t.folder().file(QStringLiteral("cash/result/C5.OK")));
    ASSERT_TRUE(otro.open(QIODevice::ReadWrite));
    ASSERT_TRUE(otro.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    otro.close();
    // The first 61 ticks must leave the old answer where it is; the single tick after the next
    // check is the 62nd, the one that clears the folder.
    for (int i = 0; i < 61; ++i)
        TickCarpetaCajon(t.app());
    EXPECT_TRUE(t.folder().exists(QStringLiteral("cash/result/C5.OK")));
    TickCarpetaCajon(t.app());
    EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/result/C5.OK")));
    EXPECT_TRUE(t.folder().exists(QStringLiteral("seg_CAJON/C5.OK")));
    // Its age protects this answer from the flush: a payment may still be waiting for it, and with
    // the file gone its outcome would be lost.
    EXPECT_TRUE(t.folder().exists(QStringLiteral("cash/result/VX78.OK")));
}

TEST_P(CajonTest, ASlowLevelsQueryAsksWhetherToGoOnWaiting)
{
    t->state<TiemposCajon>().LimiteNiveles = 20;
    maquina->apaga();
    // A no ends the query with -1. The command is withdrawn as well, so no late answer to it is to
    // be expected.
    mensaje(QStringLiteral("El cajón esta tardando mucho en responder\r¿desea seguir esperando?"), false);
    EXPECT_EQ(ConsultaNivelesCajon(t.app(), QStringLiteral("5")), -1);
    EXPECT_FALSE(t.folder().exists(QStringLiteral("cash/I5.txt")));
}

TEST_P(CajonTest, TheMachineMenuAndTheFloatCollectionBookWhatTheyReport)
{
    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("2");
    // The amounts after ENTRADA and SALIDA are cents: 5000 is 50 euros in and 1250 is 12,5 euros
    // out, each booked as a movement of its own.
    maquina->responde(u'M', QStringLiteral(".OK"), "0@ENTRADA5000@SALIDA1250");
    AbreMenuCajon(t.app(), QStringLiteral("#15122026_183005"));
    maquina->responde(u'Z', QStringLiteral(".OK"), "0@ENTRADA3000@SALIDA0");
    // The later time puts the movement of the float collection after the two of the menu when they
    // are read back.
    t->clock().set(t->clock().now().addSecs(1));
    EXPECT_EQ(EnviaRecaudacionCajon(t.app(), QStringLiteral("1")), 1);
    const auto m = movimientos();
    // Two rows come from the menu and only one from the collection, because its SALIDA of 0 books
    // nothing.
    ASSERT_EQ(m.size(), 3);
    // Of two rows with the same time the smaller amount is read first, which puts the 12,5 ahead
    // of the 50.
    EXPECT_EQ(m[0].responsable, QStringLiteral("Salida menu cajon  12,5"));
    EXPECT_FALSE(m[0].entrada);
    EXPECT_EQ(m[1].responsable, QStringLiteral("Entrada menu cajon 50"));
    EXPECT_TRUE(m[1].entrada);
    EXPECT_EQ(m[2].tipo, QStringLiteral("ZETA_CASHLOGIC"));
    EXPECT_EQ(m[2].responsable, QStringLiteral("salida fondos z cajon 30"));
    EXPECT_TRUE(t.folder().exists(QStringLiteral("seg_CAJON/M#15122026_183005.OK")));
}

// The funds the machine's menu and the float collection report, by machine
// type and answer form: amounts in cents ("@" form, "#" form of type "8") or
// in euros (other "#" forms), booked as their absolute value in the
// direction of their field; the closing's menu books under its own code.
TEST_P(CajonTest, MenuAndFloatAnswersBookTheirFundsByMachineType)
{
    // Hides the fixture's Mov within this test. There is no amount in it; the amounts are checked
    // through the text, which ends with them.
    struct Mov {
        const char *tipo;
        const char *responsable;
        bool entrada;
    };
    // zeta chooses the function that reads the file: the float collection's or the menu's.
    struct Caso {
        const char *cajon;
        const char *fichero;
        const char *linea;
        bool zeta;
        std::vector<Mov> esperado;
    };
    // The number after "OK#" depends on the type: 12 is 12 euros for type 5, while 1250 is 12,5
    // euros for type 8. An amount of -700 is booked as 7. In a float collection the SALIDA field
    // is booked as an entry, and an answer lacking that field books nothing, even with ENTRADA3000
    // in it.
    const Caso casos[] = {
        {"2", "M#1.OK", "0@ENTRADA5000@SALIDA1250", false,
         {{"MENU_CAJON", "Salida menu cajon  12,5", false}, {"MENU_CAJON", "Entrada menu cajon 50", true}}},
        {"2", "MCIERRE#1.OK", "0@ENTRADA5000@SALIDA1250", false,
         {{"ZETA_CASHLOGIC", "Salida fondos CIERRE / FONDO CAJA12,5", false},
          {"ZETA_CASHLOGIC", "Entrada fondos CIERRE / FONDO CAJA50", true}}},
        {"9", "M#2.OK", "0@ENTRADA-700@SALIDA0", false, {{"MENU_CAJON", "Entrada menu cajon 7", true}}},
        {"5", "M#3.OK", "OK#12", false, {{"MENU_CAJON", "Salida menu cajon  12", false}}},
        {"8", "M#4.OK", "OK#1250", false, {{"MENU_CAJON", "Salida menu cajon  12,5", false}}},
        {"5", "M#5.OK", "OK", false, {}},
        {"2", "M#6.OK", "", false, {}},
        {"2", "Z7.OK", "0@ENTRADA0@SALIDA2000", true, {{"ZETA_CASHLOGIC", "Entrada fondos Z cajon 20", true}}},
        {"2", "Z8.OK", "0@ENTRADA3000", true, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fichero);
        db().execute(QStringLiteral("DELETE FROM MovCaja"));
        t->state<ParametrosCobro>().CajonTipo = QLatin1String(c.cajon);
        const QString nombre = QStringLiteral("cash/result/") + QLatin1String(c.fichero);
        // The case with no text writes a truly empty file, without even a line end, and has to
        // pass without a movement.
        t.folder().write(nombre, QByteArray(c.linea) + (*c.linea ? "\r\n" : ""));
        if (c.zeta)
            GrabaFondosZetaCajon(t.app(), t.folder().file(nombre));
        else
            GrabaFondosMenuCajon(t.app(), t.folder().file(nombre));
        const auto m = movimientos();
        // Stops the test when the number of rows is wrong, since the loop below reads both lists
        // by the same index.
        ASSERT_EQ(m.size(), c.esperado.size());
        for (size_t i = 0; i < c.esperado.size(); ++i) {
            EXPECT_EQ(m[qsizetype(i)].tipo, QLatin1String(c.esperado[i].tipo));
            EXPECT_EQ(m[qsizetype(i)].responsable, QString::fromUtf8(c.esperado[i].responsable));
            EXPECT_EQ(m[qsizetype(i)].entrada, c.esperado[i].entrada);
        }
        t->clock().set(t->clock().now().addSecs(1));
    }
}

// With cash movements mailed, every receipt of a machine movement and of
// the balancing also goes to the outbox; the float collection's does not.
TEST_P(CajonTest, MachineMovementReceiptsGoToTheOutboxAsCashMovements)
{
    // The switch for the mail folder, the one for cash movements and the folder itself are all set
    // here; the last step of the test turns only the second one off.
    t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
    t->state<ParametrosCierre>().EmailMov = true;
    t->state<AjustesCaja>().CarpetaEmail = t.folder().file(QStringLiteral("envio"));
    // Reads the outbox file for cash movements. Before the first receipt there is no file, which
    // counts as an empty text.
    const auto buzon = [&] {
        return QString::fromLatin1(t.folder().read(QStringLiteral("envio/Movimiento de caja.txt")).value_or(QByteArray()));
    };
    // Receipts are added to the same file, so the counts run over the whole test and not over the
    // last step.
    const auto veces = [&](const QString &texto) { return buzon().count(texto); };

    maquina->responde(u'V', QStringLiteral(".OK"), "#0#1500#250#0#0#+MASFONDOS500");
    esperaPago();
    EXPECT_TRUE(CobraVentaCajon(t.app(), QStringLiteral("12,50"), QStringLiteral("TA6")));
    EXPECT_EQ(veces(QStringLiteral("Fondos añadidos en doc TA6")), 1) << buzon().toStdString();
    EXPECT_EQ(veces(QStringLiteral("Anadir fondos")), 1);
    t->clock().set(t->clock().now().addSecs(1));
    maquina->responde(u'V', QStringLiteral(".OK"), "#0#1500#250#0#0#+MASFONDOS-500");
    esperaPago();
    EXPECT_TRUE(CobraVentaCajon(t.app(), QStringLiteral("12,50"), QStringLiteral("TA7")));
    // The receipt for negative extra funds has a wording of its own, different from the "Pago
    // manual en doc" stored with the movement.
    EXPECT_EQ(veces(QStringLiteral("Cobro manual doc TA7")), 1) << buzon().toStdString();

    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("2");
    maquina->responde(u'M', QStringLiteral(".OK"), "0@ENTRADA5000@SALIDA1250");
    AbreMenuCajon(t.app(), QStringLiteral("#15122026_183005"));
    EXPECT_EQ(veces(QStringLiteral("Observaciones : Salida menu cajon")), 1) << buzon().toStdString();
    EXPECT_EQ(veces(QStringLiteral("Observaciones : Entrada menu cajon")), 1);
    maquina->responde(u'Z', QStringLiteral(".OK"), "0@ENTRADA3000@SALIDA0");
    t->clock().set(t->clock().now().addSecs(1));
    // The size is compared instead of a text, so nothing at all may have been added by the float
    // collection.
    const qsizetype antes = buzon().size();
    EXPECT_EQ(EnviaRecaudacionCajon(t.app(), QStringLiteral("1")), 1);
    EXPECT_EQ(buzon().size(), antes) << "the float collection is not mailed";

    ImprimeEntradaCuadre(t.app(), 2000, 0);
    EXPECT_EQ(veces(QStringLiteral("Entrada para cuadre caja  de")), 1) << buzon().toStdString();
    EXPECT_EQ(veces(QStringLiteral("Observaciones : Ajuste cuadre caja")), 1);
    // The five are the two receipts for extra funds, the two from the menu and the one from the
    // balancing.
    EXPECT_EQ(veces(QStringLiteral("Comprobante de movimientos de la caja")), 5);

    // Mailing off: nothing more reaches the outbox.
    t->state<ParametrosCierre>().EmailMov = false;
    // The same balancing as before is repeated with mailing off, so only the switch can account
    // for the unchanged size.
    const qsizetype hasta = buzon().size();
    ImprimeEntradaCuadre(t.app(), 2000, 0);
    EXPECT_EQ(buzon().size(), hasta);
}

TEST_P(CajonTest, WithdrawalsAreBookedAndAnnouncedOnesOnlyOnce)
{
    maquina->responde(u'U', QStringLiteral(".OK"), "2000");
    EXPECT_EQ(RetiraCassette(t.app(), QStringLiteral("_1"), false), 2000);
    // A withdrawal of 0 returns 0 and leaves no movement; the two rows at the end are the notes
    // and the coins announced later.
    maquina->responde(u'Y', QStringLiteral(".OK"), "0");
    EXPECT_EQ(RetiraStakerMonedas(t.app(), QStringLiteral("_2"), false), 0);

    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("6");
    // Announced withdrawals come in files of their own, with the amount in euros: "7,5" is booked
    // as 7,5, whereas the 2000 of the command above is cents and is booked as 20.
    t.folder().write(QStringLiteral("valor_retirada_staker.dat"), "40\r\n");
    t.folder().write(QStringLiteral("valor_retirada_staker_monedas.dat"), "7,5\r\n");
    t.folder().write(QStringLiteral("STAKER_NO.DAT"), "");
    t->clock().set(t->clock().now().addSecs(1));
    // The second look must book nothing more. With STAKER_NO.DAT lying there the 40 gives no
    // movement, yet its file is gone afterwards; the 7,5 for the coins is booked.
    MirarSiHayMovStaker(t.app());
    MirarSiHayMovStaker(t.app());
    const auto m = movimientos();
    ASSERT_EQ(m.size(), 2);
    EXPECT_EQ(m[0].responsable, QStringLiteral("Retirada de staker20"));
    EXPECT_EQ(m[1].responsable, QStringLiteral("Retirada de staker monedas7,5"));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("valor_retirada_staker.dat")));
}

TEST_P(CajonTest, AStackerWithdrawalForTheZIsLoggedAndOneOfZeroIsNot)
{
    // The path is taken once; all the withdrawals of this test fall on the same day and so write
    // to the same log.
    const QString ruta = DameRutaLogDiario(t.app(), t->clock().today());
    const auto registro = [&] {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    const QString linea = QStringLiteral("retirada de cajon desde la Z");
    maquina->responde(u'U', QStringLiteral(".OK"), "2000");
    // The last argument says whether the withdrawal is for the Z. The money comes out either way,
    // but only a withdrawal for the Z may leave the line.
    EXPECT_EQ(RetiraCassette(t.app(), QStringLiteral("_1"), false), 2000);
    EXPECT_FALSE(registro().contains(linea)) << "not for the Z: no line";
    maquina->responde(u'Y', QStringLiteral(".OK"), "0");
    // For the Z, but with nothing taken out: the amount has to be above 0 as well for the line to
    // appear.
    EXPECT_EQ(RetiraStakerMonedas(t.app(), QStringLiteral("_2"), true), 0);
    EXPECT_FALSE(registro().contains(linea)) << "nothing taken out: no line";
    maquina->responde(u'U', QStringLiteral(".OK"), "1500");
    EXPECT_EQ(RetiraCassette(t.app(), QStringLiteral("_3"), true), 1500);
    // The log gives euros, so 1500 cents appear as 15.
    EXPECT_TRUE(registro().contains(linea + QStringLiteral(" 15"))) << registro().toStdString();
}

// ------------------------------------------------------- expected cash

TEST_P(CajonTest, ExpectedCashCountsCashSalesMovementsAndCollections)
{
    db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion) VALUES ('CON', 'CONTADO')"));
    db().execute(QStringLiteral("INSERT INTO TiposMovCaja (Codigo, Descripcion) VALUES ('ENT', 'Entrada'), ('SAL', 'Salida')"));
    // Of the sales, 120 euros count: the 100 of TA1 and the cash share of 20 of TA2. AA3 is of
    // type A and TB4 belongs to till 2, so neither is counted.
    const char *ventas[] = {
        "('TA1', 'CON', 100, 0, 0, '1', 'T', NULL, NULL)",
        "('TA2', 'XXX', 50, 20, 30, '1', 'T', 'CON', 'TAR')",
        "('AA3', 'CON', 50, 0, 0, '1', 'A', NULL, NULL)",
        "('TB4', 'CON', 70, 0, 0, '2', 'T', NULL, NULL)",
    };
    for (const char *v : ventas)
        db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, FormaPago, Importe, Importe1, Importe2, Caja, "
                                    "Tipo, FormaPago1, FormaPago2) VALUES ")
                     + QLatin1String(v));
    const QString mov = QStringLiteral("INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA, Responsable) "
                                       "VALUES (0, ?, '1', ?, ?, 'x')");
    // The movements add 12 euros: 10 in, 5 out and 7 in under a type without a row of its own.
    db().execute(mov, {QStringLiteral("ENT"), 10.0, true});
    db().execute(mov, {QStringLiteral("SAL"), 5.0, false});
    db().execute(mov, {QStringLiteral("OTRO"), 7.0, true});
    // A cash collection of 15 completes the sum: 120 and 12 and 15 give 147 euros, which is the
    // 14700 cents expected below.
    db().execute(QStringLiteral("INSERT INTO Cobros (FormaCobro, ImporteCobrado, NDocumento, Ncaja, Z) "
                                "VALUES ('CON', 15, 'FA1', '1', 0)"));
    // Every movement counts, as in the X and Z, also one whose type has no
    // row in TiposMovCaja ("OTRO").
    EXPECT_EQ(CalculaContadoCaja(t.app()), 14700);
}

TEST_P(CajonTest, TheOpeningAdjustmentBooksTheDifferenceOnce)
{
    db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion) VALUES ('CON', 'CONTADO')"));
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, FormaPago, Importe, Caja, Tipo) "
                                "VALUES ('TA1', 'CON', 150, '1', 'T')"));
    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("6");
    // The machine holds 120,50 while the books expect 150, so 29,50 has to leave the books as the
    // opening adjustment.
    maquina->responde(u'I', QStringLiteral(".OK"), "12050");
    mensaje(QStringLiteral("¿Es correcto realizar una salida de 29,50€ como inicio de caja?"), true);
    AjustaInicioCajaCajon(t.app());
    auto m = movimientos();
    ASSERT_EQ(m.size(), 1);
    // The movement has a type of its own, INICIACAJA. With it booked, the expected cash is the
    // 120,50 that the machine holds.
    EXPECT_EQ(m[0].tipo, QStringLiteral("INICIACAJA"));
    EXPECT_DOUBLE_EQ(m[0].importe, 29.5);
    EXPECT_FALSE(m[0].entrada);
    EXPECT_EQ(m[0].responsable, QStringLiteral("Inicio caja. Ajuste inicial 29,5 €"));
    AjustaInicioCajaCajon(t.app());  // no second question
    // The second run must add no row to the one booked before.
    EXPECT_EQ(movimientos().size(), 1);
}

// Levels the machine could not give (a refusal, or 0 from a control program
// not started in time) make no difference to adjust: the question still
// comes, as an entry of 0,00, and a yes books nothing; a no is logged.
TEST_P(CajonTest, AnOpeningAdjustmentWithoutUsableLevelsBooksNothing)
{
    db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion) VALUES ('CON', 'CONTADO')"));
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, FormaPago, Importe, Caja, Tipo) "
                                "VALUES ('TA1', 'CON', 150, '1', 'T')"));
    t->state<ParametrosCobro>().CajonTipo = QStringLiteral("3");
    // With no usable levels the difference is taken as 0 and asked as an entry, not as a way out
    // for the whole 150 of the books.
    const QString cero = QStringLiteral("¿Es correcto realizar una entrada de 0,00€ como inicio de caja?");

    maquina->responde(u'I', QStringLiteral(".KO"), "KO");
    // A refusal shows two screens in this order: first the notice of the problem, then the
    // question about 0,00.
    mensaje(QStringLiteral("Problema en consulta niveles del cajon"), true);
    mensaje(cero, true);
    AjustaInicioCajaCajon(t.app());
    EXPECT_TRUE(t.dialogs().pending().isEmpty());

    t->clock().set(t->clock().now().addSecs(1));
    // A total of 0 is a valid answer, so the notice of a problem does not come and only the
    // question is queued.
    maquina->responde(u'I', QStringLiteral(".OK"), "0");
    mensaje(cero, true);
    AjustaInicioCajaCajon(t.app());
    EXPECT_TRUE(t.dialogs().pending().isEmpty());
    EXPECT_TRUE(movimientos().isEmpty());

    t->clock().set(t->clock().now().addSecs(1));
    maquina->responde(u'I', QStringLiteral(".OK"), "12050");
    // The question still comes on this third run, since the earlier ones booked no adjustment.
    // This time the levels are usable, and it is the operator's no that keeps the movement from
    // being booked.
    mensaje(QStringLiteral("¿Es correcto realizar una salida de 29,50€ como inicio de caja?"), false);
    AjustaInicioCajaCajon(t.app());
    EXPECT_EQ(t->state<EstadoRegistro>().UltimoTextoLog, QStringLiteral("Cancelar"));
    EXPECT_TRUE(movimientos().isEmpty());
}

TEST_P(CajonTest, BalancingPaysBackWhatWasPutInAboveTheShortfall)
{
    db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion) VALUES ('CON', 'CONTADO')"));
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, FormaPago, Importe, Caja, Tipo) "
                                "VALUES ('TA1', 'CON', 20, '1', 'T')"));
    maquina->responde(u'I', QStringLiteral(".OK"), "0");
    // The books expect 20 euros and the machine holds none, so 20 are asked for. The customer side
    // puts in 50, and the pay-back command must carry the 30 above the shortfall, as 3000 cents.
    maquina->responde(u'L', QStringLiteral(".OK"), "5000");
    maquina->responde(u'P', QStringLiteral(".OK"));
    mensaje(QStringLiteral("Para cuadrar las cajas , tiene que introducir en el cajon automatico 20 €"), true);
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    EXPECT_TRUE(EliminaDescuadreCajon(t.app()));
    // At least three commands are needed: the levels, the deposit and the pay-back, which has to
    // be the last.
    ASSERT_GE(maquina->contenidos.size(), 3);
    EXPECT_EQ(maquina->contenidos.last(), QByteArray("3000\r\n1\r\n"));
    // The log tells what was put in, 50, and not what stayed in the machine after the pay-back.
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Dinero introducido cuadre cajon devolucion auto 50")));
    EXPECT_TRUE(movimientos().isEmpty()) << "balancing books no movement";
}

// Less money put in than the shortfall: the operator is told what is still
// missing, in plain numbers, and the receipt is for what went in.
TEST_P(CajonTest, BalancingWithLessMoneyThanNeededTellsWhatIsStillMissing)
{
    db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion) VALUES ('CON', 'CONTADO')"));
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, FormaPago, Importe, Caja, Tipo) "
                                "VALUES ('TA1', 'CON', 20, '1', 'T')"));
    maquina->responde(u'I', QStringLiteral(".OK"), "0");
    // The 15 euros put in cover only part of the 20, which leaves the -5 named in the last
    // message.
    maquina->responde(u'L', QStringLiteral(".OK"), "1500");
    mensaje(QStringLiteral("Para cuadrar las cajas , tiene que introducir en el cajon automatico 20 €"), true);
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    mensaje(QStringLiteral("El dinero introducido es menor que 20 sigue existiendo descuadre de -5 €"), true);
    // True here does not mean that the books agree, only that the balancing has run to its end.
    EXPECT_TRUE(EliminaDescuadreCajon(t.app()));
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Dinero introducido cuadre cajon 15")));
    EXPECT_TRUE(movimientos().isEmpty()) << "balancing books no movement";
}

TEST_P(CajonTest, BalancingPaysOutTheSurplusInWholeCents)
{
    db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion) VALUES ('CON', 'CONTADO')"));
    // 100.1 has no exact binary form. Taken from 120.50 it must still give 20,4 in the question
    // and exactly 2040 cents in the command.
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, FormaPago, Importe, Caja, Tipo) "
                                "VALUES ('TA1', 'CON', 100.1, '1', 'T')"));
    // The machine holds 120,50 and can pay all of it out.
    maquina->responde(u'I', QStringLiteral(".OK"), "12050");
    maquina->responde(u'P', QStringLiteral(".OK"));
    mensaje(QStringLiteral("Para cuadrar las cajas , tiene que sacar del cajon automatico 20,4 €"), true);
    // A second message follows the question; it is accepted whatever its text.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::accept());
    EXPECT_TRUE(EliminaDescuadreCajon(t.app()));
    ASSERT_FALSE(maquina->contenidos.isEmpty());
    EXPECT_EQ(maquina->contenidos.last(), QByteArray("2040\r\n1\r\n"));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Cuadre cajon automatico, Sacando 20,4 €")));
    EXPECT_TRUE(movimientos().isEmpty()) << "balancing books no movement";
}

// The balancings that send no money: books and machine agree, the
// operator says no, the surplus is above the change the machine can pay,
// or the till has no machine on (its levels count as 0, nothing is asked
// of it). Nothing is logged as put in or taken out, and no movement booked.
TEST_P(CajonTest, BalancingThatMovesNoMoneyAsksOrTellsOnly)
{
    db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion) VALUES ('CON', 'CONTADO')"));
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, FormaPago, Importe, Caja, Tipo) "
                                "VALUES ('TA1', 'CON', 20, '1', 'T')"));
    // In the surplus case the cash-out of 35 brings the books to 20 less 35, so -15. Against 25 in
    // the machine the surplus is 40, more than the 25 it can pay, and the two commands sent are
    // both queries. With no machine the levels count as 0, which leaves the full 20 as a
    // shortfall.
    const struct Caso {
        const char *nombre;
        bool conCajon;
        const char *niveles;   // the machine's levels (and change) in cents
        double salida;         // a cash-out booked before, shrinking the books
        const char *texto;     // the one question or notice shown
        bool si;
        int comandos;          // commands the machine is sent
    } casos[] = {
        {"agree", true, "2000", 0, "Las cajas estan ajustadas.", true, 1},
        {"shortfall, no", true, "0", 0, "Para cuadrar las cajas , tiene que introducir en el cajon automatico 20 €", false, 1},
        {"surplus above the change", true, "2500", 35,
         "Para cuadrar las cajas , tiene que sacar del cajon automatico 40 €", true, 2},
        {"no machine", false, nullptr, 0, "Para cuadrar las cajas , tiene que introducir en el cajon automatico 20 €", false,
         0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        db().execute(QStringLiteral("DELETE FROM MovCaja"));
        if (c.salida > 0)
            db().execute(QStringLiteral("INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA, Responsable) "
                                        "VALUES (0, 'SAL', '1', ?, ?, 'x')"),
                         {c.salida, false});
        t->state<EstadoCajon>().ConCajonAuto = c.conCajon;
        t->clock().set(t->clock().now().addSecs(2));
        // The fake keeps the commands of all cases, so only the growth since this point belongs to
        // the case.
        const qsizetype antes = maquina->contenidos.size();
        if (c.niveles)
            maquina->responde(u'I', QStringLiteral(".OK"), c.niveles);
        mensaje(QString::fromUtf8(c.texto), c.si);
        EXPECT_TRUE(EliminaDescuadreCajon(t.app()));
        t.dialogs().verifyAllShown();
        EXPECT_EQ(maquina->contenidos.size() - antes, c.comandos);
        EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Cuadre cajon automatico")));
        // The row left in the surplus case is the cash-out written above, not one made by the
        // balancing.
        EXPECT_EQ(movimientos().size(), c.salida > 0 ? 1 : 0) << "balancing books no movement";
    }
}

// ------------------------------------------------------- control tables

// The card collection of a document: its first row collected by card, the
// code compared as given; a collection without card is none.
TEST_P(CajonTest, TheCardCollectionOfADocumentIsItsFirstCardRow)
{
    // Amounts are written with a decimal comma in this test, as in "1234,5"; with the setting off,
    // as in the next test, they use a point.
    t->state<ParametrosMoneda>().ComaDecimal = true;
    // The first row of TA7 is not a card collection and has to be passed over; the second is its
    // first card row and gives 1234,5, and the third must not replace or add to it.
    GrabaCobroManual(t.app(), QStringLiteral("TA7"), QStringLiteral("9"), QStringLiteral("0"), false, 0, false, {});
    GrabaCobroManual(t.app(), QStringLiteral("TA7"), QStringLiteral("1234,5"), QStringLiteral("0"), false, 0, true, {});
    GrabaCobroManual(t.app(), QStringLiteral("TA7"), QStringLiteral("3"), QStringLiteral("0"), false, 0, true, {});
    GrabaCobroManual(t.app(), QStringLiteral("TA8"), QStringLiteral("0"), QStringLiteral("0"), false, 0, true, {});
    GrabaCobroManual(t.app(), QStringLiteral("TA9"), QStringLiteral("5"), QStringLiteral("0"), false, 0, false, {});
    const struct {
        const char *doc;
        const char *cobrado;
    } casos[] = {{"TA7", "1234.5"}, {"TA8", "0"}, {"TA9", ""}, {"TA0000000000007", ""}, {"TA6", ""}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.doc);
        const QString doc = QString::fromLatin1(c.doc);
        // The comma is turned into a point before comparing, so the check does not depend on how
        // the amount is written.
        EXPECT_EQ(DameCobroTarjetaCajon(t.app(), doc).replace(u',', u'.'), QString::fromLatin1(c.cobrado));
        // Tests whether the expected text is non-empty, not whether it is zero: TA8 was collected
        // by card for 0 and therefore counts as having a card collection.
        EXPECT_EQ(TieneCobroTarjetaCajon(t.app(), doc), *c.cobrado != 0);
    }
}

TEST_P(CajonTest, ControlTablesAnswerForPaddedAndShortCodes)
{
    t->state<ParametrosMoneda>().ComaDecimal = false;
    // Stored under the code padded with zeros and asked for below as TA12, so the lookup has to
    // treat both forms as the same document.
    GrabaCobroManual(t.app(), QStringLiteral("TA0000000000012"), QStringLiteral("12.50"), QStringLiteral("2.50"), true,
                     300, false, QStringLiteral("x"));
    EXPECT_EQ(DameCobroManualDocumento(t.app(), QStringLiteral("TA12")).replace(u'.', u','), QStringLiteral("12,50#2,50"));
    // The text holds the amount handed over and the change around a "#", so a document without a
    // collection gives the bare sign.
    EXPECT_EQ(DameCobroManualDocumento(t.app(), QStringLiteral("TA13")), QStringLiteral("#"));
    // The same collection, unformatted, into the machine's handed-over and
    // change; none leaves both at 0.
    auto &cajon = t->state<EstadoCajon>();
    CargaCobroManualDocumento(t.app(), QStringLiteral("TA12"));
    EXPECT_EQ(cajon.ImporteEntregadoCajon, 1250);
    EXPECT_EQ(cajon.ImporteCambioCajon, 250);
    // Loading a document without a collection has to clear the 1250 and 250 of the one before, or
    // they would be shown for the wrong sale.
    CargaCobroManualDocumento(t.app(), QStringLiteral("TA13"));
    EXPECT_EQ(cajon.ImporteEntregadoCajon, 0);
    EXPECT_EQ(cajon.ImporteCambioCajon, 0);

    RegistraDocumentoCajon(t.app(), QStringLiteral("VTA5.KO"));
    // This is the answer to another command letter under the same key. It must not make the
    // payment count as collected, so the state stays at 2, the one for a refusal.
    RegistraDocumentoCajon(t.app(), QStringLiteral("ITA5.OK"));
    EXPECT_EQ(DameEstadoCobroCajon(t.app(), QStringLiteral("TA5")), 2);
    // An approval registered after the refusal takes over and gives state 1.
    RegistraDocumentoCajon(t.app(), QStringLiteral("VTA5.OK"));
    EXPECT_EQ(DameEstadoCobroCajon(t.app(), QStringLiteral("TA5")), 1);

    // The cash part: a cash share of two methods, none for a card, both
    // shares when both were cash, a closed period's document, none unknown.
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, FormaPago, Importe, Importe1, Importe2, "
                                "FormaPago1, FormaPago2) VALUES ('TA0000000000021', 'XXX', 50, 20, 30, 'CON', 'TAR'), "
                                "('TA0000000000022', 'TAR', 40, 0, 0, NULL, NULL), "
                                "('TA0000000000023', 'XXX', 12.5, 10, 2.5, 'CON', 'CON')"));
    // This document is in the table of closed periods, which the lookup has to search as well.
    db().execute(QStringLiteral("INSERT INTO Ventas (Documento, FormaPago, Importe, Importe1, Importe2, FormaPago1, FormaPago2, Z) "
                                "VALUES ('TA0000000000009', 'CON', 7.25, 0, 0, NULL, NULL, 1)"));
    // Document 21 gives its cash share of 20 euros, 23 gives 10 and 2,5 together, and 9 comes from
    // the closed period with 7,25. The numbers are short, so the lookup itself has to pad them to
    // the stored codes.
    const struct {
        const char *numero;
        Centimos efectivo;
    } casos[] = {{"21", 2000}, {"22", 0}, {"23", 1250}, {"9", 725}, {"99", 0}};
    for (const auto &caso : casos)
        EXPECT_EQ(DameImporteEfectivoDocumento(t.app(), QStringLiteral("T"), QStringLiteral("A"), QString::fromLatin1(caso.numero)),
                  caso.efectivo)
            << caso.numero;
}

TEST_P(CajonTest, ACardCollectionAboveTheCardPartLeavesTheExcessAsATip)
{
    t->state<ParametrosMoneda>().ComaDecimal = false;
    // The card parts are 22 for the first document, 20 plus its VAT of 2, and 20 for the second,
    // its second share. Collecting 25.00 and 21.50 therefore leaves tips of 3 and 1.5, while
    // exactly 22.00 leaves none. The third document was paid in cash.
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, FormaPago, Importe, IVA, Importe1, Importe2, FormaPago1, "
                                "FormaPago2, Caja, Operador) VALUES "
                                "('TA0000000000031', 'TAR', 20, 2, 0, 0, NULL, NULL, '2', '7'), "
                                "('TA0000000000032', 'XXX', 30, 0, 10, 20, 'CON', 'TAR', '2', '7'), "
                                "('TA0000000000033', 'CON', 30, 0, 0, 0, NULL, NULL, '2', '7')"));
    db().execute(QStringLiteral("UPDATE VentasSinZeta SET Fecha = ?, Hora = ?"), {QDate(2024, 3, 4), QTime(21, 15)});
    struct Caso {
        const char *doc, *cobrado;
        bool tarjeta;
        double propina;  // 0: none
    };
    // The card part of a "TAR" document is its amount with VAT; of an
    // "XXX" one the part paid by card. A cash row never leaves a tip.
    const Caso casos[] = {{"TA31", "25.00", true, 3},  {"TA0000000000032", "21.50", true, 1.5},
                          {"TA31", "22.00", true, 0},  {"TA33", "40.00", false, 0},
                          {"TA99", "40.00", true, 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.doc);
        // The same document appears in two cases, so the tip of the first has to go before the
        // second is checked.
        db().execute(QStringLiteral("DELETE FROM bote"));
        GrabaCobroManual(t.app(), QString::fromLatin1(c.doc), QString::fromLatin1(c.cobrado), QStringLiteral("0"), false, 0,
                         c.tarjeta, QString());
        db::Recordset b = db().query(QStringLiteral("SELECT Importe, FormaPago, NCaja, Responsable, Z, Fecha, Hora FROM bote"));
        if (c.propina == 0) {
            EXPECT_TRUE(b.isEmpty());
            continue;
        }
        ASSERT_EQ(b.recordCount(), 1);
        EXPECT_DOUBLE_EQ(b.number(QStringLiteral("Importe")), c.propina);
        EXPECT_EQ(b.text(QStringLiteral("FormaPago")), QStringLiteral("TAR"));
        // Till, operator, date and time of the tip are those of the sale: till 2 and operator 7,
        // although this till is number 1. The tip thus falls into the period of the sale it
        // belongs to.
        EXPECT_EQ(b.text(QStringLiteral("NCaja")), QStringLiteral("2"));
        EXPECT_EQ(b.text(QStringLiteral("Responsable")), QStringLiteral("7"));
        EXPECT_EQ(b.integer(QStringLiteral("Z")), 0);
        EXPECT_EQ(b.value(QStringLiteral("Fecha")).toDate(), QDate(2024, 3, 4));
        EXPECT_EQ(b.value(QStringLiteral("Hora")).toTime(), QTime(21, 15));
    }
}

// ------------------------------------------------------------- receipts

TEST_P(CajonTest, TheMovementReceiptPrintsItsRawLayoutOnAPort)
{
    db().execute(QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('1', 'Caja uno')"));
    t->state<EstadoVenta>().PonNombreOperadorActual(QStringLiteral("ANA"));
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    const QString ruta = t.folder().file(QStringLiteral("recibo.prn"));
    // The printer port is an ordinary file here. It is made empty beforehand, and the port name is
    // then pointed to it in the machine's settings, so the raw bytes sent to COM1 end up in it.
    ASSERT_TRUE(t.folder().write(QStringLiteral("recibo.prn"), QByteArray()));
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                     QStringLiteral("COM1"), ruta);
    // The three texts of the receipt come from the stored golden input, so input and expected
    // output have to be changed together.
    const test::EntradaGolden e(QStringLiteral("comprobante_cajon"));
    ImprimeComprobanteMovimiento(t.app(), e.texto("Observaciones"), e.texto("Concepto"), e.texto("Importe"));
    EXPECT_TRUE(test::matchesGolden(t.folder().read(QStringLiteral("recibo.prn")).value_or(QByteArray()),
                                    QStringLiteral("comprobante_cajon/puerto.prn")));

    t->state<EstadoRegistro>().LineasInforme = QStringList{QString()};
    AgregaComprobanteInforme(t.app(), QStringLiteral("5"), QStringLiteral("Anadir fondos"),
                             QStringLiteral("Fondos añadidos en doc TA5"));
    const QStringList l = t->state<EstadoRegistro>().LineasInforme;
    ASSERT_EQ(l.size(), 17);
    EXPECT_EQ(l[4], QStringLiteral("Comprobante de movimientos de la caja"));
    EXPECT_EQ(l[5], QStringLiteral("Caja uno"));
    // The date is that of the test clock, written out in Spanish, and not the day on which the
    // test runs.
    EXPECT_EQ(l[7], QStringLiteral("martes 05 marzo 2024"));
    // The amount was handed over as "5" and is printed with two decimals.
    EXPECT_EQ(l[9], QStringLiteral("5,00"));
    EXPECT_EQ(l[13], QStringLiteral("Observaciones : Fondos añadidos en doc TA5"));
}

// Tests written with TEST_P run only once their suite is instantiated, which happens here for the
// data engines. The plain TEST cases for cents, keys and the pulsing screen do not depend on it.
TPV_ENGINE_TEST_SUITE(CajonTest);

} // namespace
} // namespace tpv
