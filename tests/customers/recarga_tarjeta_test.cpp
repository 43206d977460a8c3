// Company-card top-ups on both engines: exact cents, the balance read again
// inside the transaction, points exchanged once, unknown cards untouched.
#include "customers/frm_clientes2.h"
#include "customers/frm_recarga_t_empresa.h"
#include "customers/frm_recarga_t_empresa2.h"
#include "customers/recarga_tarjeta.h"
#include "core/mensajes.h"
#include "core/venta_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_moneda.h"
#include "state/parametros_puntos.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QComboBox>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include "support/test_app.h"
#include "support/test_database.h"

namespace tpv {
namespace {

// Exercises card top-ups first through the functions that write them and then through the screens
// that call them. SetUp leaves customer 7 with card 5007, an unrounded balance and 120 points, and
// customer 8 with card 5008 and a null balance; most checks read the stored rows back afterwards.
// Amounts travel as whole cents in the functions and as decimals in the tables. Each screen test
// scripts the dialog, fills its public fields and then shows it, so the lookups and clicks run
// inside the handler while show() is still in progress, and results are checked after it returns.
class RecargaTarjetaTest : public test::AppTest
{
protected:
    // The balance 10.456 has a third decimal on purpose: a top-up starts from 10.46, while a path
    // that writes nothing leaves 10.456 as it was.
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, SaldoActual, Puntos) "
                                    "VALUES ('7', '5007', 'Empresa Siete', 10.456, 120)"));
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre) VALUES ('8', '5008', 'Sin Saldo')"));
        // Written explicitly so that the null does not depend on the column's default.
        db().execute(QStringLiteral("UPDATE Clientes SET SaldoActual = NULL WHERE CodInterno = '8'"));
    }

    // Looks up by internal code, not by card code, and returns the stored value without rounding,
    // so tests can tell an untouched balance from one rewritten in cents.
    double saldo(const char *codigo)
    {
        return db().query(QStringLiteral("SELECT SaldoActual FROM Clientes WHERE CodInterno = ?"), {QString::fromLatin1(codigo)})
            .number(QStringLiteral("SaldoActual"));
    }
    // Counts by reading every row, which is enough for these small tables. The table name goes
    // into the text because it cannot be bound.
    int filas(const char *tabla) { return db().query(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabla))).recordCount(); }
};

TEST_P(RecargaTarjetaTest, AnAmountIsAddedToTheRoundedBalanceExactly)
{
    const auto encontrada = BuscaTarjetaCliente(t.app(), QStringLiteral("5007"));
    ASSERT_TRUE(encontrada);
    EXPECT_EQ(encontrada->SaldoNuevo, 1046);
    // Another till pays with the card between the look-up and the top-up.
    database().openAnother()->execute(QStringLiteral("UPDATE Clientes SET SaldoActual = 4.2 WHERE CodInterno = '7'"));
    // The balance must be read afresh: 420 + 510 gives 930 cents, whereas adding to the 1046 found
    // by the earlier lookup would give 1556 and lose the other till's payment.
    const RecargaTarjeta r = RecargaSaldoTarjeta(t.app(), QStringLiteral("5007"), 510, MovimientoRecarga::Propio, QStringLiteral("Recarga de 1"));
    EXPECT_EQ(r.CodInterno, QStringLiteral("7"));
    EXPECT_EQ(r.SaldoNuevo, 930);
    EXPECT_DOUBLE_EQ(saldo("7"), 9.3);
    db::Recordset mov = db().query(QStringLiteral("SELECT * FROM Movimiento"));
    ASSERT_EQ(mov.recordCount(), 1);
    EXPECT_EQ(mov.text(QStringLiteral("CodigoCliente")), QStringLiteral("7"));
    EXPECT_EQ(mov.text(QStringLiteral("Descripcion")), QStringLiteral("Recarga de 1"));
    EXPECT_EQ(mov.text(QStringLiteral("Fecha")), QStringLiteral("05/03/24"));
    // The movement records the amount added, 510 cents as 5.1, not the resulting balance.
    EXPECT_DOUBLE_EQ(mov.number(QStringLiteral("Importe")), 5.1);

    // An empty balance counts as 0.
    EXPECT_EQ(RecargaSaldoTarjeta(t.app(), QStringLiteral("5008"), ACentimos(0.1 + 0.2), MovimientoRecarga::Propio, QStringLiteral("Recarga")).SaldoNuevo, 30);
    // In binary 0.1 + 0.2 is slightly more than 0.3; ACentimos turns it into 30 whole cents before
    // it is added, so the excess never reaches the balance.
    EXPECT_DOUBLE_EQ(saldo("8"), 0.3);
}

// Each way to a top-up names what records it: the top-up screen's money
// top-up writes its own movement, a top-up sold as a sale line none (the
// line holds the money); either credits the balance once.
TEST_P(RecargaTarjetaTest, EachTopUpWritesTheMovementItsWayNames)
{
    // One case pairs a kind of top-up with the number of Movimiento rows it should leave.
    struct Caso {
        const char *nombre;
        MovimientoRecarga movimiento;
        int movimientos;
    };
    for (const Caso c : {Caso{"propio", MovimientoRecarga::Propio, 1}, Caso{"linea", MovimientoRecarga::LineaVenta, 0}}) {
        SCOPED_TRACE(c.nombre);
        // Clears what the previous case wrote, so the count belongs to this case alone; the
        // balance is reset for the same reason, making the result 500 + 2000 = 2500 cents.
        db().execute(QStringLiteral("DELETE FROM Movimiento"));
        db().execute(QStringLiteral("UPDATE Clientes SET SaldoActual = 5 WHERE CodInterno = '7'"));
        const RecargaTarjeta r = RecargaSaldoTarjeta(t.app(), QStringLiteral("5007"), 2000, c.movimiento, QStringLiteral("Recarga de 2"));
        EXPECT_EQ(r.SaldoNuevo, 2500);
        EXPECT_DOUBLE_EQ(saldo("7"), 25);
        EXPECT_EQ(filas("Movimiento"), c.movimientos);
    }
}

// The top-up screen's money top-up: the balance credited once, one movement
// naming the quantity typed on the sales screen.
TEST_P(RecargaTarjetaTest, TheScreensMoneyTopUpWritesOneMovement)
{
    // The quantity only goes into the movement's text. The credit is PVP as it stands, 12.5 and
    // not three times that, so the balance ends at 10.46 + 12.50 = 22.96.
    t->state<EstadoPantallaVentas>().txtCantidad = QStringLiteral("3");
    frmRecargaTEmpresa f(t.app());
    f.PVP = 12.5;
    t.dialogs().expect(QStringLiteral("frmRecargaTEmpresa"), [&](QDialog &) {
        f.txtCodigoTarjeta->setText(QStringLiteral("5007"));
        f.Command1->click();
        ASSERT_TRUE(f.cmdAceptar->isVisible());
        // The confirmation is scripted just before the click that raises it, and Command1 is its
        // "yes" button.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        f.cmdAceptar->click();
    });
    t->dialogs().show(f);
    EXPECT_TRUE(f.Resultado());
    EXPECT_DOUBLE_EQ(saldo("7"), 22.96);
    db::Recordset mov = db().query(QStringLiteral("SELECT * FROM Movimiento"));
    ASSERT_EQ(mov.recordCount(), 1);
    EXPECT_EQ(mov.text(QStringLiteral("Descripcion")), QStringLiteral("Recarga de 3"));
    EXPECT_DOUBLE_EQ(mov.number(QStringLiteral("Importe")), 12.5);
}

TEST_P(RecargaTarjetaTest, PointsBecomeBalanceOnce)
{
    // The caller supplies the valuation as a function, so no point brackets need setting up: 120
    // points at 0.05 make 6.00, and 10.46 + 6.00 gives 16.46.
    const RecargaTarjeta r =
        CanjeaPuntosPorSaldo(t.app(), QStringLiteral("5007"), [](double puntos) { return puntos * 0.05; }, QStringLiteral("€"));
    EXPECT_EQ(r.Importe, 600);
    EXPECT_DOUBLE_EQ(saldo("7"), 16.46);
    EXPECT_DOUBLE_EQ(db().query(QStringLiteral("SELECT Puntos FROM Clientes WHERE CodInterno = '7'")).number(QStringLiteral("Puntos")), 0);
    EXPECT_EQ(filas("MovPuntos"), 1);
    // A second holder filed under the same card code keeps its own points.
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Puntos) VALUES ('9', '5007', 'Otra', 40)"));
    // A second exchange finds no points left.
    EXPECT_EQ(CanjeaPuntosPorSaldo(t.app(), QStringLiteral("5007"), [](double p) { return p * 0.05; }, QStringLiteral("€")).Importe, 0);
    // The card still leads to customer 7, who has no points left. Had the new holder's 40 points
    // been taken, 2.00 would have been added here.
    EXPECT_DOUBLE_EQ(saldo("7"), 16.46);
    EXPECT_DOUBLE_EQ(db().query(QStringLiteral("SELECT Puntos FROM Clientes WHERE CodInterno = '9'")).number(QStringLiteral("Puntos")), 40);
}

TEST_P(RecargaTarjetaTest, AnUnknownCardChangesNothing)
{
    // Neither "0" nor an empty text counts as a card, the same as a code that nobody holds.
    for (const char *tarjeta : {"9999", "0", ""}) {
        SCOPED_TRACE(tarjeta);
        // The two calls report an unknown card differently: the lookup returns an empty result,
        // while the top-up throws.
        EXPECT_FALSE(BuscaTarjetaCliente(t.app(), QString::fromLatin1(tarjeta)));
        EXPECT_THROW(RecargaSaldoTarjeta(t.app(), QString::fromLatin1(tarjeta), 500, MovimientoRecarga::Propio, QStringLiteral("Recarga")), TarjetaDesconocida);
    }
    EXPECT_EQ(filas("Movimiento"), 0);
    // Still three decimals, so the row was not even rewritten with its rounded balance.
    EXPECT_DOUBLE_EQ(saldo("7"), 10.456);
}

TEST_P(RecargaTarjetaTest, PointsAreValuedByTheFirstBracketThatHoldsThem)
{
    // Limits left out of a case's list are zero, by aggregate initialization.
    struct Caso {
        const char *nombre;
        double limites[10];
        double puntos;
        double valor;
    };
    // Brackets are tried in order, and the first whose limit is not below the points wins; the
    // tenth takes whatever is left. With limits 1000 and 50, 40 points stay in the first although
    // the second would hold them too. With 10 and 50, 60 points pass both and the zeros after
    // them, and reach the tenth: 60 x 0.10 = 6.0.
    const Caso casos[] = {
        {"limit belongs to its bracket", {100, 500, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}, 100, 1.0},
        {"just above goes to the next", {100, 500, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}, 101, 2.02},
        {"above every limit takes the tenth", {100, 500, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}, 9000, 900},
        {"all limits 0 take the tenth", {}, 50, 5.0},
        {"all limits 0 and no points", {}, 0, 0},
        {"first limit in order decides", {1000, 50, 2000, 0, 0, 0, 0, 0, 0, 0}, 40, 0.4},
        {"a 0 limit past the set ones sends more to the tenth", {10, 50}, 60, 6.0},
        {"a set limit holds what the 0 limits before it do not", {0, 0, 50}, 40, 1.2},
    };
    auto &puntos = t->state<ParametrosPuntos>();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        for (int i = 0; i < 10; ++i) {
            puntos.LimitePuntos[i] = c.limites[i];
            // Each bracket has its own rate, from 0.01 to 0.10, so the value reveals which one was
            // chosen: 101 points at 0.02 give 2.02.
            puntos.ValorPuntos[i] = 0.01 * (i + 1);
        }
        // Compared with a tolerance because the rates are not exact in binary.
        EXPECT_NEAR(DameValorPuntos(t.app(), c.puntos), c.valor, 1e-9);
    }
}

TEST_P(RecargaTarjetaTest, TheScreenFindsTheCardAndTopsItUp)
{
    auto &puntos = t->state<ParametrosPuntos>();
    for (int i = 0; i < 10; ++i) {
        puntos.LimitePuntos[i] = 100.0 * (i + 1);
        puntos.ValorPuntos[i] = 0.01 * (i + 1);
    }
    // With limits of 100, 200 and so on up to 1000, 120 points fall in the second bracket at 0.02,
    // and 5000 exceed every limit and take the tenth at 0.10.
    EXPECT_DOUBLE_EQ(DameValorPuntos(t.app(), 120), 2.4);
    EXPECT_DOUBLE_EQ(DameValorPuntos(t.app(), 5000), 500);
    frmRecargaTEmpresa f(t.app());
    // On this screen the points mode is a field that the caller sets; frmRecargaTEmpresa2 works it
    // out from its price instead.
    f.RecargaConPuntos = true;
    // Scripts one message: checks its text, then presses "yes" or "no". It has to be called before
    // the click that brings the message up.
    const auto aviso = [this](const char *texto, bool si = true) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto, si](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(texto));
            platform::ScriptedDialogs::clickButton(si ? QStringLiteral("Command1") : QStringLiteral("Command2"))(d);
        });
    };
    t.dialogs().expect(QStringLiteral("frmRecargaTEmpresa"), [&](QDialog &) {
        EXPECT_FALSE(f.cmdAceptar->isVisible());
        // The customer's frame and the points frame, and the keys' pictures.
        QStringList marcos;
        for (const QGroupBox *g : f.findChildren<QGroupBox *>())
            marcos << g->title();
        EXPECT_TRUE(marcos.contains(QStringLiteral("Cliente"))) << marcos.join(u'|').toStdString();
        EXPECT_TRUE(marcos.contains(QStringLiteral("Saldo en Puntos"))) << marcos.join(u'|').toStdString();
        EXPECT_EQ(f.Command1->picture().toImage(), ui::FrmDibujosMesas::ImageList128(6).toImage());
        EXPECT_EQ(f.cmdAceptar->picture().toImage(), ui::FrmDibujosMesas::ImageList48(45).toImage());
        EXPECT_EQ(f.cmdCancelar->picture().toImage(), ui::FrmDibujosMesas::ImageList48(46).toImage());
        f.txtCodigoTarjeta->setText(QStringLiteral("1234"));
        aviso("No hay un cliente con ese codigo");
        f.Command1->click();
        // "0" stands for no customer, so a failed lookup must not leave a real code in the shared
        // sale state.
        EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("0"));
        f.txtCodigoTarjeta->setText(QStringLiteral("5007"));
        f.Command1->click();
        EXPECT_EQ(f.lblCliente->text(), QStringLiteral("Cliente: 7"));
        EXPECT_EQ(f.Label3->text(), QStringLiteral("Tiene 120 por un valor de 2,40 €"));
        ASSERT_TRUE(f.cmdAceptar->isVisible());
        aviso("Se procede a recargar el saldo ¿Esta todo correcto? ");
        f.cmdAceptar->click();
    });
    t->dialogs().show(f);
    EXPECT_TRUE(f.Resultado());
    EXPECT_EQ(f.TipoCobro1, QString());
    // The 120 points are worth 2.40, so 10.46 + 2.40 = 12.86.
    EXPECT_DOUBLE_EQ(saldo("7"), 12.86);
}

// A sold line priced 0 exchanges the holder's points: the amount asked is
// their value in cents, a "no" writes nothing, and a lookup that finds
// nothing takes the holder found before out of reach.
TEST_P(RecargaTarjetaTest, ASoldLineOfNoPriceExchangesTheHoldersPoints)
{
    auto &puntos = t->state<ParametrosPuntos>();
    for (int i = 0; i < 10; ++i) {
        puntos.LimitePuntos[i] = 100.0 * (i + 1);
        puntos.ValorPuntos[i] = 0.01 * (i + 1);
    }
    // The labels and the stored texts use the configured symbol, while the confirmation question
    // is expected with a literal euro sign.
    const QString simbolo = t->state<ParametrosMoneda>().SimboloMoneda;
    const auto pregunta = [this](const QString &texto, bool si) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto, si](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            platform::ScriptedDialogs::clickButton(si ? QStringLiteral("Command1") : QStringLiteral("Command2"))(d);
        });
    };
    frmRecargaTEmpresa2 f(t.app());
    // A price of 0 is what makes RecargaConPuntos() true; the screen's fields are filled before it
    // is shown.
    f.PVP = 0;
    f.LaCantidad = QStringLiteral("3");
    f.CodigoArticulo = QStringLiteral("RECA");
    t.dialogs().expect(QStringLiteral("frmRecargaTEmpresa2"), [&](QDialog &) {
        EXPECT_TRUE(f.RecargaConPuntos());
        EXPECT_EQ(f.lblRecarga->text(), QStringLiteral("0,0"));
        // "0" and Enter look nothing up.
        f.txtCodigoTarjeta->setText(QStringLiteral("0"));
        // No message is scripted for this key press, as "0" must neither search nor complain.
        QTest::keyClick(f.txtCodigoTarjeta, Qt::Key_Return);
        // isVisibleTo(&f) asks whether the button itself is hidden, regardless of whether the
        // dialog is on screen.
        EXPECT_FALSE(f.CmdAceptar->isVisibleTo(&f));
        f.txtCodigoTarjeta->setText(QStringLiteral("5007"));
        QTest::keyClick(f.txtCodigoTarjeta, Qt::Key_Return);
        EXPECT_EQ(f.lblRecarga->text(), QStringLiteral("2,40"));
        EXPECT_EQ(f.Label3->text(), QStringLiteral("Tiene 120 por un valor de 2,40 ") + simbolo);
        EXPECT_EQ(f.NifCliente, QStringLiteral("7"));
        ASSERT_TRUE(f.CmdAceptar->isVisibleTo(&f));
        // The question writes the amount without its trailing zero, 2,4, although the label shows
        // 2,40.
        pregunta(QStringLiteral("Se procede a recargar el saldo en 2,4€ ¿Esta todo correcto? "), false);
        f.CmdAceptar->click();
        // A "no" leaves the dialog open for another try, and the unrounded balance shows that
        // nothing was written.
        EXPECT_TRUE(f.isVisible());
        EXPECT_DOUBLE_EQ(saldo("7"), 10.456);
        // A card no one holds: the holder found before cannot be credited.
        f.txtCodigoTarjeta->setText(QStringLiteral("9999"));
        pregunta(QStringLiteral("No hay un cliente con ese codigo"), true);
        f.Command1->click();
        EXPECT_FALSE(f.CmdAceptar->isVisibleTo(&f));
        EXPECT_EQ(f.NifCliente, QStringLiteral("0"));
        f.txtCodigoTarjeta->setText(QStringLiteral("5007"));
        // The card must be looked up again after the failed search, here with the button instead
        // of Enter; both run the same lookup.
        f.Command1->click();
        pregunta(QStringLiteral("Se procede a recargar el saldo en 2,4€ ¿Esta todo correcto? "), true);
        f.CmdAceptar->click();
    });
    t->dialogs().show(f);
    EXPECT_TRUE(f.Resultado());
    EXPECT_DOUBLE_EQ(saldo("7"), 12.86);
    EXPECT_DOUBLE_EQ(db().query(QStringLiteral("SELECT Puntos FROM Clientes WHERE CodInterno = '7'")).number(QStringLiteral("Puntos")), 0);
    db::Recordset mov = db().query(QStringLiteral("SELECT * FROM Movimiento"));
    ASSERT_EQ(mov.recordCount(), 1);
    // The exchange leaves two records: a Movimiento with the money credited, and a MovPuntos under
    // the customer's internal code and card.
    EXPECT_EQ(mov.text(QStringLiteral("Descripcion")), QStringLiteral("Cambio ") + simbolo + QStringLiteral(" Puntos"));
    EXPECT_DOUBLE_EQ(mov.number(QStringLiteral("Importe")), 2.4);
    db::Recordset mp = db().query(QStringLiteral("SELECT * FROM MovPuntos"));
    ASSERT_EQ(mp.recordCount(), 1);
    EXPECT_EQ(mp.text(QStringLiteral("DNI")), QStringLiteral("7"));
    EXPECT_EQ(mp.text(QStringLiteral("Tarjeta")), QStringLiteral("5007"));
    EXPECT_EQ(mp.text(QStringLiteral("Observaciones")), QStringLiteral("Cambio saldo por ") + simbolo);
}

// A paid top-up credits the quantity at the article's second price, which
// may differ from what the sale took; without a second price (0, or the
// article gone) the line's own price. The screen says both amounts.
TEST_P(RecargaTarjetaTest, APaidTopUpCreditsTheArticlesSecondPrice)
{
    // RC20 is sold at 18 but has a second price of 20, so two units credit 40 against 36 paid.
    // RC00 and the article never inserted, GONE, fall back to 2 x 18 = 36.
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, PVP2) VALUES ('RC20', 'Recarga', 20)"));
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, PVP2) VALUES ('RC00', 'Recarga', 0)"));
    const struct {
        const char *codigo;
        const char *etiqueta;
        const char *pregunta;
        // Balance expected afterwards, counted from the rounded 10.46: plus 40 is 50.46, plus 36
        // is 46.46.
        double saldo;
    } casos[] = {{"RC20", "40€ Pagado 36€", "Se procede a recargar el saldo en 40€ ¿Esta todo correcto? ", 50.46},
                 {"RC00", "36€ Pagado 36€", "Se procede a recargar el saldo en 36€ ¿Esta todo correcto? ", 46.46},
                 {"GONE", "36€ Pagado 36€", "Se procede a recargar el saldo en 36€ ¿Esta todo correcto? ", 46.46}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        // Every case starts from the same balance, since the one before has already credited it.
        db().execute(QStringLiteral("UPDATE Clientes SET SaldoActual = 10.456 WHERE CodInterno = '7'"));
        frmRecargaTEmpresa2 f(t.app());
        f.PVP = 18;
        f.LaCantidad = QStringLiteral("2");
        f.CodigoArticulo = QString::fromLatin1(c.codigo);
        t.dialogs().expect(QStringLiteral("frmRecargaTEmpresa2"), [&](QDialog &) {
            EXPECT_FALSE(f.RecargaConPuntos());
            EXPECT_EQ(f.lblRecarga->text(), QString::fromUtf8(c.etiqueta));
            f.txtCodigoTarjeta->setText(QStringLiteral("5007"));
            QTest::keyClick(f.txtCodigoTarjeta, Qt::Key_Return);
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(c.pregunta));
                platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
            });
            f.CmdAceptar->click();
        });
        t->dialogs().show(f);
        // Checked inside the loop so that a message that did not appear is reported under its own
        // case.
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(f.Resultado());
        EXPECT_DOUBLE_EQ(saldo("7"), c.saldo);
    }
    // A paid top-up writes no card movement: the sale's line records it.
    EXPECT_EQ(filas("Movimiento"), 0);
}

// The query screen shows a card (or the customer picked, card or not) and
// writes nothing; a failed lookup after a good one empties the labels.
// A lookup the database cannot answer tells its error alone: the card is
// not said to be unknown, and the screen goes back to no card found.
TEST_P(RecargaTarjetaTest, ALookupTheDatabaseCannotAnswerTellsOnlyItsError)
{
    frmRecargaTEmpresa f(t.app());
    // Messages are collected rather than compared on the spot, so that the count at the end shows
    // a single one.
    QStringList avisos;
    t.dialogs().expect(QStringLiteral("frmRecargaTEmpresa"), [&](QDialog &) {
        f.txtCodigoTarjeta->setText(QStringLiteral("5007"));
        f.Command1->click();
        ASSERT_TRUE(f.cmdAceptar->isVisible());
        // The table is taken away only after a good lookup, so there is a found customer for the
        // failure to clear.
        db().execute(QStringLiteral("ALTER TABLE Clientes RENAME TO ClientesFuera"));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            avisos << t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        f.Command1->click();
        EXPECT_FALSE(f.cmdAceptar->isVisible());
        EXPECT_EQ(f.lblNombre->text(), QString());
        EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("0"));
        // Restored while the dialog is still open, before it is cancelled and the test goes on.
        db().execute(QStringLiteral("ALTER TABLE ClientesFuera RENAME TO Clientes"));
        f.cmdCancelar->click();
    });
    t->dialogs().show(f);
    t.dialogs().verifyAllShown();
    ASSERT_EQ(avisos.size(), 1);
    // The database's own wording is not compared; it only has to be present and differ from the
    // unknown-card message.
    EXPECT_NE(avisos.first(), QStringLiteral("No hay un cliente con ese codigo"));
    EXPECT_FALSE(avisos.first().isEmpty());
}

TEST_P(RecargaTarjetaTest, TheQueryScreenShowsACardAndWritesNothing)
{
    // A customer without a card can be reached only through the picker, which is the path tried
    // further down.
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, SaldoActual, Puntos) "
                                "VALUES ('9', NULL, 'Sin Tarjeta', 3, 0)"));
    frmRecargaTEmpresaConsulta f(t.app());
    t.dialogs().expect(QStringLiteral("frmRecargaTEmpresaConsulta"), [&](QDialog &) {
        EXPECT_FALSE(f.CmdPago1->isVisible());
        f.txtCodigoTarjeta->setText(QStringLiteral("5007"));
        f.Command1->click();
        EXPECT_EQ(f.lblNombre->text(), QStringLiteral("Nombre: Empresa Siete"));
        // The label rounds for display, while the stored balance must still be 10.456 at the end.
        EXPECT_EQ(f.lblSaldo->text(), QStringLiteral("Saldo: 10,46"));
        EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("7"));
        EXPECT_FALSE(f.cmdAceptar->isVisible());
        EXPECT_EQ(f.lblRecarga->text(), QStringLiteral("0,0"));
        // Picked without a card: found by its internal code, no message.
        f.txtCodigoTarjeta->clear();
        // With the card box empty, the same button opens the customer picker instead of searching.
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &d) {
            // The cast relies on the expected dialog name belonging to this class.
            auto &picker = static_cast<FrmClientes2 &>(d);
            picker.Buscar(QStringLiteral("Sin Tarjeta"));
            // Exactly one match is required before row 0 is chosen, so the pick cannot land on
            // another customer.
            ASSERT_EQ(picker.Clientes().size(), 1);
            picker.EligeCliente(0);
        });
        f.Command1->click();
        // The box is filled with "0" for a customer without a card, yet the name and the current
        // customer are still set from the internal code.
        EXPECT_EQ(f.txtCodigoTarjeta->text(), QStringLiteral("0"));
        EXPECT_EQ(f.lblNombre->text(), QStringLiteral("Nombre: Sin Tarjeta"));
        EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("9"));
        f.txtCodigoTarjeta->setText(QStringLiteral("999"));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No hay un cliente con ese codigo"));
            d.accept();
        });
        f.Command1->click();
        EXPECT_EQ(f.lblNombre->text(), QString());
        EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("0"));
        f.cmdCancelar->click();
    });
    t->dialogs().show(f);
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(f.Resultado());
    EXPECT_DOUBLE_EQ(saldo("7"), 10.456);
    EXPECT_EQ(filas("Movimiento"), 0);
}

// TEST_P bodies do not run until their suite is instantiated, which is why this line closes the
// file.
TPV_ENGINE_TEST_SUITE(RecargaTarjetaTest);

} // namespace
} // namespace tpv
