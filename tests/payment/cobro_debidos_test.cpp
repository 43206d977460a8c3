// Collecting what a credit document still owes, on both engines: the
// document's Devido, its Cobros row and its settled income in
// PrevisionDePagos change together and only while it still owes what was
// shown; the cash machine takes the money before anything is written and
// gives it back when the collection cannot be stored; a payment plan limits
// or forbids the collection; the receipt is printed after it.
#include "payment/cobro_debidos.h"
#include "payment/eleccion_tipo_documento.h"
#include "payment/frm_cobro_debidos.h"

#include "core/data_environment.h"
#include "payment/cobro_cajon.h"
#include "payment/pasarela_falsa.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cajon.h"
#include "support/ajustes_tarjeta_prueba.h"
#include "support/servicios_prueba.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_edit.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>

namespace tpv {
namespace {

// Each test stores a document that still owes money, collects against it and reads the tables
// back. Some call LeeDocumentoDebido and then GrabaCobroDebido directly; that order matters,
// because the amount read is compared with the stored one and a difference gives Cambiado with
// nothing written. The others drive FrmCobroDebidos through scripted dialogs, which have to be
// registered before the click or opening that shows them. The cash machine is a pair of recording
// hooks, the card gateway a local fake and the receipt port a file, so what reaches them can be
// checked too.
class CobroDebidosTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
        // CRE is stored so that its absence from FormasCobroDebido's list means it was filtered
        // out, not that it was missing.
        db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, Orden, SoloPagos) VALUES "
                                    "('CON', 'EFECTIVO', 1, ?), ('CRE', 'CREDITO', 2, ?), ('TRF', 'TRANSFERENCIA', 3, ?)"),
                     {false, false, false});
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('C7', 'Luis Deudor')"));
    }
    // The row's fields come out of the code: TA0000000000005 gives Tipo T and Numero 5, and its
    // second letter should be A to agree with the fixed Serie. The table decides the period:
    // VentasSinZeta reads back as open, Ventas as closed. Tax is 10 % within the total, so 30
    // splits into 27.27 and 2.73.
    void documento(const QString &tabla, const QString &codigo, double importe, double debido, const QString &cliente = QStringLiteral("C7"))
    {
        db().execute(QStringLiteral("INSERT INTO %1 (Documento, Numero, Tipo, Importe, Base, IVA, Devido, Fecha, Cliente, Serie, Caja, Z) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'A', '1', 0)")
                         .arg(tabla),
                     {codigo, QString::number(codigo.mid(2).toLongLong()), codigo.left(1), importe, importe / 1.1,
                      importe - importe / 1.1, debido, QDate(2024, 3, 1), cliente});
    }
    // The table is a parameter because the same code can stand in both tables with different
    // balances.
    double debido(const QString &tabla, const QString &codigo)
    {
        return db().query(QStringLiteral("SELECT Devido FROM %1 WHERE Documento = ?").arg(tabla), {codigo}).number(QStringLiteral("Devido"));
    }
    // Counts the rows of all documents, so a test that collects in a loop has to compare with the
    // count taken before.
    qlonglong cobros() { return db().query(QStringLiteral("SELECT COUNT(*) AS n FROM Cobros")).integer(QStringLiteral("n")); }
    // Adds one instalment of income to the document's plan through the program's own writer. The
    // amount is given in euros and stored from cents, 35.5 becoming 3550; facturado is 0 for a
    // planned instalment and 1 for a settled one.
    void plan(const QString &codigo, double importe, int facturado)
    {
        PrevisionPago p;
        p.CodigoProveedor = QStringLiteral("C7");
        p.Facturado = facturado;
        p.Fecha = QDateTime(QDate(2024, 4, 1), QTime(0, 0));
        p.Importe = ACentimos(importe);
        p.NAlbaran = codigo;
        GrabaPrevisionPagoFormaPago(t.app(), p);
    }
    // The screen on the document; `alAbrir` is the notice its opening shows.
    void abre(const QString &codigo, const std::function<void(FrmCobroDebidos &)> &paso, const QString &alAbrir = QString())
    {
        // The screen lives on this stack frame and the script holds references to it and to paso;
        // that holds because show returns only after the screen has closed.
        FrmCobroDebidos f(t.app());
        f.DocumentoCobroDebido = codigo;
        t.dialogs().expect(QStringLiteral("FrmCobroDebidos"), [&](QDialog &d) { paso(static_cast<FrmCobroDebidos &>(d)); });
        if (!alAbrir.isEmpty())
            aviso(alAbrir);
        t->dialogs().show(f);
    }
    void aviso(const QString &texto)
    {
        // The text is captured by value, since the handler runs after this function has returned
        // and its argument may be gone.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
        });
    }
    // Like aviso, but for questions whose wording the test does not check.
    void acepta() { t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))); }
};

TEST_P(CobroDebidosTest, ACollectionLowersWhatIsOwedOnceWithItsRow)
{
    documento(QStringLiteral("VentasSinZeta"), QStringLiteral("TA0000000000005"), 30, 30);
    const DocumentoDebido d = LeeDocumentoDebido(t.app(), QStringLiteral("TA0000000000005"));
    ASSERT_TRUE(d.Existe);
    EXPECT_TRUE(d.Abierto);
    // Amounts are read in whole cents, each rounded by itself: 27.2727 becomes 2727 and 2.7272
    // becomes 273, which still add up to 3000.
    EXPECT_EQ(d.Debido, 3000);
    EXPECT_EQ(d.Importe, 3000);
    EXPECT_EQ(d.Base, 2727);
    EXPECT_EQ(d.Iva, 273);
    EXPECT_EQ(d.NombreCliente, QStringLiteral("Luis Deudor"));
    // The collection is in cents: 1005 off 3000 leaves 19.95. The last argument is the stamp that
    // ends up in both rows.
    EXPECT_EQ(GrabaCobroDebido(t.app(), d, QStringLiteral("CON"), 1005, QStringLiteral("05032024100000")), ResultadoCobroDebido::Hecho);
    EXPECT_EQ(debido(QStringLiteral("VentasSinZeta"), QStringLiteral("TA0000000000005")), 19.95);
    const db::Recordset c = db().query(QStringLiteral("SELECT * FROM Cobros"));
    ASSERT_EQ(c.recordCount(), 1);
    EXPECT_EQ(c.number(QStringLiteral("ImporteCobrado")), 10.05);
    // What was owed before this collection, not the 19.95 left after it.
    EXPECT_EQ(c.number(QStringLiteral("ImporteDebido")), 30);
    EXPECT_EQ(c.text(QStringLiteral("FormaCobro")), QStringLiteral("CON"));
    EXPECT_EQ(c.text(QStringLiteral("IdCobroPrevision")), QStringLiteral("05032024100000"));
    EXPECT_EQ(c.text(QStringLiteral("Observaciones")), QStringLiteral("Cobro desde el FrontOffice"));
    EXPECT_EQ(c.text(QStringLiteral("Anio")), QStringLiteral("24"));
    // Its settled income, tied to the Cobros row by the same stamp.
    const db::Recordset p = db().query(QStringLiteral("SELECT * FROM PrevisionDePagos"));
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.text(QStringLiteral("CodigoProveedor")), QStringLiteral("C7"));
    EXPECT_EQ(p.integer(QStringLiteral("EsIngreso")), 1);
    // Written as settled from the start, as the money is already in.
    EXPECT_EQ(p.integer(QStringLiteral("Facturado")), 1);
    EXPECT_EQ(p.number(QStringLiteral("Importe")), 10.05);
    EXPECT_EQ(p.number(QStringLiteral("ImporteTotalFactura")), 30);
    EXPECT_EQ(p.text(QStringLiteral("NAlbaran")), QStringLiteral("TA0000000000005"));
    EXPECT_EQ(p.text(QStringLiteral("Observaciones")), QStringLiteral(" "));
    EXPECT_EQ(p.text(QStringLiteral("Proveedor")), QStringLiteral("Luis Deudor"));
    EXPECT_EQ(p.text(QStringLiteral("FormasPago")), QStringLiteral("CON"));
    EXPECT_EQ(p.text(QStringLiteral("IdCobroPrevision")), QStringLiteral("05032024100000"));
    // The settled income counts as part of the document's plan, so a partial collection makes the
    // next opening of the screen show the notice about the rest.
    EXPECT_EQ(PrevisionDocumento(t.app(), QStringLiteral("TA0000000000005")), std::optional<Centimos>(1005));
    // Read before that collection: another till's collection finds it changed.
    EXPECT_EQ(GrabaCobroDebido(t.app(), d, QStringLiteral("CON"), 1000, QStringLiteral("x")), ResultadoCobroDebido::Cambiado);
    // The copy in d still says 3000 while the row owes 19.95, so the second call must leave both
    // the balance and the row count alone.
    EXPECT_EQ(debido(QStringLiteral("VentasSinZeta"), QStringLiteral("TA0000000000005")), 19.95);
    EXPECT_EQ(cobros(), 1);
}

// What is owed is matched in whole cents: an amount stored as the sum of
// floating values (0,1 + 0,2 owes 0,30000000000000004) is still the 0,30
// the screen read, while one a cent away is another till's change.
TEST_P(CobroDebidosTest, TheAmountOwedIsMatchedInWholeCents)
{
    struct Caso {
        const char *nombre;
        double guardado;  // what the row holds when the collection is stored
        ResultadoCobroDebido resultado;
    };
    // Both rows are collected against a reading of 30 cents: 0.30000000000000004 rounds to 30 and
    // matches, 0.29 is 29 and does not.
    const Caso casos[] = {
        {"the same cents", 0.1 + 0.2, ResultadoCobroDebido::Hecho},
        {"a cent less", 0.29, ResultadoCobroDebido::Cambiado},
    };
    int n = 20;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The counter starts at 20 to keep two digits, giving codes of the usual length that end
        // in 21 and 22.
        const QString codigo = QStringLiteral("TA00000000000%1").arg(++n);
        documento(QStringLiteral("VentasSinZeta"), codigo, 30, 30);
        DocumentoDebido d = LeeDocumentoDebido(t.app(), codigo);
        // The reading is set by hand, once in cents and once as the stored value, because the
        // document was created owing 30 euros. The update below then puts the case's amount in the
        // row, as if it had changed after the reading.
        d.Debido = 30;
        d.DebidoLeido = 0.3;
        db().execute(QStringLiteral("UPDATE VentasSinZeta SET Devido = ? WHERE Documento = ?"), {c.guardado, codigo});
        EXPECT_EQ(GrabaCobroDebido(t.app(), d, QStringLiteral("CON"), 30, QStringLiteral("m")), c.resultado);
    }
}

TEST_P(CobroDebidosTest, AClosedPeriodDocumentWinsAndARefundSettlesANegativeBalance)
{
    // The same code goes into both tables, so the checks below can tell which one was read and
    // which one was written.
    documento(QStringLiteral("Ventas"), QStringLiteral("AA0000000000009"), -20, -20, QStringLiteral("0"));
    documento(QStringLiteral("VentasSinZeta"), QStringLiteral("AA0000000000009"), -20, -20, QStringLiteral("0"));
    const DocumentoDebido d = LeeDocumentoDebido(t.app(), QStringLiteral("AA0000000000009"));
    EXPECT_FALSE(d.Abierto);
    // Customer "0" has a fixed name on the screen, while the code itself is kept as it is.
    EXPECT_EQ(d.NombreCliente, QStringLiteral("Clientes varios"));
    EXPECT_EQ(d.Cliente, QStringLiteral("0"));
    // A negative balance is settled by a negative amount: -20 less -20 is 0.
    EXPECT_EQ(GrabaCobroDebido(t.app(), d, QStringLiteral("CON"), -2000, QStringLiteral("m")), ResultadoCobroDebido::Hecho);
    EXPECT_EQ(debido(QStringLiteral("Ventas"), QStringLiteral("AA0000000000009")), 0);
    // The open row keeps its -20: the collection is written to the table the document was read
    // from, not to any row with that code.
    EXPECT_EQ(debido(QStringLiteral("VentasSinZeta"), QStringLiteral("AA0000000000009")), -20);
    // An unknown code gives a result with Existe false rather than an error, so callers have to
    // look at it before the other fields.
    EXPECT_FALSE(LeeDocumentoDebido(t.app(), QStringLiteral("TA0000000000404")).Existe);
    // The number is padded with zeros after type and series, so the short form typed by the user
    // finds the stored code.
    EXPECT_EQ(CodigoDocumentoDebido(QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("123")), QStringLiteral("TA0000000000123"));
    // Neither QR payments nor credit are offered.
    QStringList codigos;
    for (const FormaCobroDebido &f : FormasCobroDebido(t.app()))
        codigos << f.Codigo;
    // The order is that of the Orden column, with CRE at 2 left out.
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("CON"), QStringLiteral("TRF")}));
}

TEST_P(CobroDebidosTest, TheScreenCollectsThroughTheCashMachineAndGivesTheMoneyBackWhenItCannotStore)
{
    documento(QStringLiteral("VentasSinZeta"), QStringLiteral("TA0000000000006"), 40, 40);
    t->state<EstadoCajon>().ConCajonAuto = true;
    auto &enlace = t->state<EnlaceCajonCobro>();
    QStringList maquina;
    // Captured by reference below: changing it between screens turns the same hook from refusing
    // to taking the money.
    bool cobra = false;
    // The amount arrives as the screen writes it, with a decimal comma, and the operation as type,
    // series and number without zeros: TA0000000000006 becomes TA6.
    enlace.CobraVentaCajon = [&](App &, const QString &importe, const QString &operacion, QString &, QString &) {
        maquina << QStringLiteral("cobra ") + importe + u' ' + operacion;
        return cobra;
    };
    // Giving money back takes cents as text, unlike the charge, so 4,50 is recorded as 450.
    enlace.DispensaImporteCajon = [&](App &, const QString &centimos) {
        maquina << QStringLiteral("devuelve ") + centimos;
        return 1.0;
    };
    const auto pantalla = [&](std::function<void(FrmCobroDebidos &)> paso) {
        // Worked out anew at each opening. Once 15,50 has been stored, its settled income counts
        // as a plan, and 40,00 less 15,50 gives the 24,50 of the notice.
        abre(QStringLiteral("TA0000000000006"), paso, cobros() == 0 ? QString()
                                                                     : QStringLiteral("Queda pendiente 24,50€ el resto ya esta en prevision de pagos. "));
    };
    const auto si = [&] { t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))); };

    // One cent above what is owed is refused; the machine refusing writes nothing.
    pantalla([&](FrmCobroDebidos &f) {
        EXPECT_EQ(f.Label9->text(), QStringLiteral("40,00"));
        EXPECT_EQ(f.Label1->text(), QStringLiteral("Luis Deudor"));
        EXPECT_EQ(f.CmdCobrar->picture().toImage(), ui::FrmDibujosMesas::ImageList48(45).toImage());
        EXPECT_EQ(f.cmdSalir->picture().toImage(), ui::FrmDibujosMesas::ImageList48(46).toImage());
        // The whole debt is proposed, so pressing Cobrar at once collects everything.
        EXPECT_EQ(f.Text1->caption(), QStringLiteral("40,00"));
        f.PonImporte(QStringLiteral("40,01"));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("El importe a cobrar no puede ser superior a lo debido"));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
        });
        f.CmdCobrar->click();
        f.PonImporte(QStringLiteral("0"));
        // With nothing to collect the button is hidden instead of answering with an error.
        EXPECT_FALSE(f.CmdCobrar->isVisibleTo(&f));
        f.PonImporte(QStringLiteral("15,50"));
        si();
        f.CmdCobrar->click();
    });
    // A single entry shows that the attempt with 40,01 was stopped before the machine was asked.
    EXPECT_EQ(maquina, QStringList{QStringLiteral("cobra 15,50 TA6")});
    EXPECT_EQ(cobros(), 0);
    EXPECT_EQ(debido(QStringLiteral("VentasSinZeta"), QStringLiteral("TA0000000000006")), 40);

    // Taken by the machine and stored.
    cobra = true;
    maquina.clear();
    pantalla([&](FrmCobroDebidos &f) {
        f.PonImporte(QStringLiteral("15,50"));
        si();
        f.CmdCobrar->click();
    });
    // The list was cleared before this opening; one charge and no return means the money taken was
    // kept.
    EXPECT_EQ(maquina, QStringList{QStringLiteral("cobra 15,50 TA6")});
    EXPECT_EQ(cobros(), 1);
    EXPECT_EQ(debido(QStringLiteral("VentasSinZeta"), QStringLiteral("TA0000000000006")), 24.5);

    // Another till collects while the screen is open: the money goes back.
    maquina.clear();
    pantalla([&](FrmCobroDebidos &f) {
        // Done inside the script, so the screen has already read 24,50. The 4,50 typed next is
        // within that limit and reaches the machine; only the store then finds the balance
        // changed.
        db().execute(QStringLiteral("UPDATE VentasSinZeta SET Devido = 4.5 WHERE Documento = 'TA0000000000006'"));
        f.PonImporte(QStringLiteral("4,50"));
        si();
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("El documento ha cambiado en otro terminal; no se ha cobrado nada"));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
        });
        f.CmdCobrar->click();
    });
    // The order counts: the charge comes first, and the return follows the failed store with the
    // same amount, 4,50 being 450 cents.
    EXPECT_EQ(maquina, (QStringList{QStringLiteral("cobra 4,50 TA6"), QStringLiteral("devuelve 450")}));
    EXPECT_EQ(cobros(), 1);
    // The balance is the one the other till left, not lowered a second time.
    EXPECT_EQ(debido(QStringLiteral("VentasSinZeta"), QStringLiteral("TA0000000000006")), 4.5);
    t.dialogs().verifyAllShown();
}

// Through the card terminal: an approved charge is collected; a refusal is
// told by the terminal and then as the card sale not closed; an answer
// whose outcome is unknown is told by the terminal alone (it stays pending,
// never called a failure). Either way the screen closes writing nothing.
TEST_P(CobroDebidosTest, TheCardTerminalsAnswerDecidesTheCollectionAndItsMessage)
{
    test::CargaAjustesTarjetaPrueba(t);
    auto &st = t->state<EstadoTarjeta>();
    st.ConPagoTarjetas = true;
    t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
    // The approved case goes on to the receipt, which is given a file in the test's folder as its
    // port.
    t->state<AjustesImpresoras>().PuertoTicket = t.folder().file(QStringLiteral("TICKET.prn"));
    db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, Orden, SoloPagos) VALUES ('TAR', 'TARJETA', 4, ?)"),
                 {false});
    const struct {
        char resultado;
        const char *texto;
        // Only the beginnings of the texts are compared. The yes/no question is not among them, as
        // acepta answers it.
        QStringList mensajes;  // after the question, in order
        qlonglong cobros;
        double debido;
    } casos[] = {
        {'D', "DENEGADA", {QStringLiteral("Codigo resultado 001 DENEGADA"), QStringLiteral("No se pudo cerrar la venta con la tarjeta")}, 0, 25},
        {'?', "RARO", {QStringLiteral("No se sabe si el terminal ha cobrado 10,00")}, 0, 25},
        {'A', "APROBADA", {}, 1, 15},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        // Rows stay from one case to the next, so each takes its own document, ending in 21, 22
        // and 23.
        const QString codigo = QStringLiteral("TA00000000000%1").arg(21 + n++);
        documento(QStringLiteral("VentasSinZeta"), codigo, 25, 25);
        const qlonglong antes = cobros();
        // Each case has its own gateway on its own port, which has to be in the request settings
        // before the screen charges.
        test::PasarelaFalsa pasarela(test::respuestaPasarela(c.resultado, c.texto));
        st.DatosPeticionTarjeta[1] = QString::number(pasarela.puerto());
        QStringList mensajes;
        abre(codigo, [&](FrmCobroDebidos &f) {
            // The form of payment chosen here is what sends the collection to the terminal; with
            // the screen's first form it would be cash.
            f.CmdFCobro->setCurrentIndex(f.CmdFCobro->findText(QStringLiteral("TARJETA")));
            f.PonImporte(QStringLiteral("10,00"));
            acepta();
            t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
            // One expectation for each message: the refusal registers two, the unknown outcome one
            // and the approval none, so an extra or missing message shows up.
            for (int i = 0; i < c.mensajes.size(); ++i)
                t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
                    mensajes << t->state<EstadoDialogos>().TextoMensaje;
                    platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
                });
            f.CmdCobrar->click();
        });
        t.dialogs().verifyAllShown();
        // Stops here on a different count, since the loop below indexes both lists with the same
        // position.
        ASSERT_EQ(mensajes.size(), c.mensajes.size());
        for (int i = 0; i < c.mensajes.size(); ++i)
            EXPECT_TRUE(mensajes.at(i).startsWith(c.mensajes.at(i))) << mensajes.at(i).toStdString();
        // Exactly one connection, also when the outcome is unknown: asking again could charge the
        // card twice.
        EXPECT_EQ(pasarela.conexiones(), 1);
        EXPECT_EQ(cobros() - antes, c.cobros);
        // Only the approval lowers the debt, 25 less 10 being 15.
        EXPECT_EQ(debido(QStringLiteral("VentasSinZeta"), codigo), c.debido);
    }
}

TEST_P(CobroDebidosTest, APaymentPlanLimitsOrForbidsTheCollection)
{
    documento(QStringLiteral("VentasSinZeta"), QStringLiteral("FA0000000000011"), 100, 100);
    documento(QStringLiteral("VentasSinZeta"), QStringLiteral("FA0000000000012"), 100, 100);
    // Having no plan is an empty optional, not an amount of zero.
    EXPECT_FALSE(PrevisionDocumento(t.app(), QStringLiteral("FA0000000000011")).has_value());
    // Instalments planned and settled alike count; expenses do not.
    plan(QStringLiteral("FA0000000000011"), 35.5, 0);
    plan(QStringLiteral("FA0000000000011"), 24.5, 1);
    // The amount is chosen to be noticed: 35.5 and 24.5 make 60, and counting this expense of 40
    // as well would reach 100 and close the screen at opening.
    db().execute(QStringLiteral("INSERT INTO PrevisionDePagos (NAlbaran, EsIngreso, Importe) VALUES ('FA0000000000011', 0, 40)"));
    plan(QStringLiteral("FA0000000000012"), 100, 0);

    // A plan of 60 over 100: the rest is proposed, splitting is hidden and
    // pressing Cobrar locks the amount.
    const QString resto = QStringLiteral("Queda pendiente 40,00€ el resto ya esta en prevision de pagos. ");
    abre(QStringLiteral("FA0000000000011"), [&](FrmCobroDebidos &f) {
        EXPECT_EQ(f.Text1->caption(), QStringLiteral("40,00"));
        EXPECT_FALSE(f.Check1->isVisibleTo(&f));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            // Checked while the question is still open, since the amount must not change between
            // what was asked and what is collected.
            EXPECT_FALSE(f.Text1->isEnabled());
            // Command2 answers no. The screen stays open after it, so the script has to close it
            // itself.
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command2"))(m);
        });
        f.CmdCobrar->click();
        f.reject();
    }, resto);
    EXPECT_EQ(cobros(), 0);

    // A plan covering the total closes the screen at opening; a plan grown
    // to cover it while the screen is open refuses Cobrar.
    const QString fraccionado =
        QStringLiteral("Este documento tiene el pago fraccionado, para poder darlo por cobrado, acceda a la prevision de pagos ");
    // The script is empty because the screen closes by itself: the plan of 100 covers the whole
    // document.
    abre(QStringLiteral("FA0000000000012"), [&](FrmCobroDebidos &) {}, fraccionado);
    abre(QStringLiteral("FA0000000000011"), [&](FrmCobroDebidos &f) {
        // The plan grows from 60 to 100 after the screen has proposed 40,00, so Cobrar has to read
        // it again instead of relying on what it read at opening.
        plan(QStringLiteral("FA0000000000011"), 40, 0);
        aviso(fraccionado);
        f.CmdCobrar->click();
        // The refusal comes before the amount is locked, so the field is left usable.
        EXPECT_TRUE(f.Text1->isEnabled());
        f.reject();
    }, resto);
    EXPECT_EQ(cobros(), 0);
    EXPECT_EQ(debido(QStringLiteral("VentasSinZeta"), QStringLiteral("FA0000000000011")), 100);
    t.dialogs().verifyAllShown();
}

// The document's figures and the proposed amount as their stored text:
// without thousands on the server database.
TEST_P(CobroDebidosTest, TheFiguresShowAsTheirStoredText)
{
    // Total, base and debt are 2200, 2000 and 1500: all different, so a label showing the wrong
    // figure is caught, and all above a thousand, so the separator matters.
    documento(QStringLiteral("VentasSinZeta"), QStringLiteral("FA0000000000031"), 2200, 1500);
    // The suite runs on both engines, and this flag picks the form expected for the one in use.
    const bool servidor = t->state<AjustesConexion>().EsSqlServer;
    abre(QStringLiteral("FA0000000000031"), [&](FrmCobroDebidos &f) {
        EXPECT_EQ(f.Label8->text(), servidor ? QStringLiteral("2200,00") : QStringLiteral("2.200,00"));
        EXPECT_EQ(f.Label6->text(), servidor ? QStringLiteral("2000,00") : QStringLiteral("2.000,00"));
        EXPECT_EQ(f.Label9->text(), servidor ? QStringLiteral("1500,00") : QStringLiteral("1.500,00"));
        EXPECT_EQ(f.Text1->caption(), f.Label9->text());
        // A typed amount takes the same form.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("1200"));
            static_cast<FrmCambiaCantidad &>(k).accept();
        });
        // Opens the keypad and comes back once it has closed, so its script is registered first
        // and the caption can be read on the next line.
        f.Text1_Click();
        EXPECT_EQ(f.Text1->caption(), servidor ? QStringLiteral("1200,00") : QStringLiteral("1.200,00"));
        static_cast<QDialog &>(f).reject();
    });
    EXPECT_EQ(cobros(), 0);
}

TEST_P(CobroDebidosTest, ARefundSettlesNoMoreThanIsOwedAndTheReceiptFollowsTheCollection)
{
    // The receipt printer is a port written into a file.
    const QString ruta = t.folder().file(QStringLiteral("puerto.prn"));
    // Creates the port's file empty; the temporary QFile closes it at the end of the statement.
    QFile(ruta).open(QIODevice::WriteOnly);
    // The machine settings map COM1 to this file, so the program writes to it as to a port.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM1"), ruta);
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    // Reads the file afresh at each call, so it can be used before and after a collection.
    const auto impreso = [&] {
        QFile f(ruta);
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    };
    documento(QStringLiteral("Ventas"), QStringLiteral("TA0000000000021"), -20, -20);
    abre(QStringLiteral("TA0000000000021"), [&](FrmCobroDebidos &f) {
        EXPECT_EQ(f.Text1->caption(), QStringLiteral("-20,00"));
        // For a refund the limit goes by size: -20,01 is the lower number but gives back a cent
        // more than is owed.
        f.PonImporte(QStringLiteral("-20,01"));
        aviso(QStringLiteral("El importe a cobrar no puede ser superior a lo debido"));
        f.CmdCobrar->click();
        // A refused amount prints nothing, which also leaves the file empty for the receipt
        // checked later.
        EXPECT_TRUE(impreso().isEmpty());
        f.PonImporte(QStringLiteral("-20,00"));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            // A negative amount is asked about as a payment to the customer, "abonar".
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Se procede a abonar -20,00 € \r¿Es Correcto?"));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
        });
        f.CmdCobrar->click();
    });
    EXPECT_EQ(debido(QStringLiteral("Ventas"), QStringLiteral("TA0000000000021")), 0);
    const QString recibo = impreso();
    for (const char *texto : {" RECIBO TRANSACCION ", "Luis Deudor", "Numero Documento  TA0000000000021", "Total pagado -20,00",
                              "EFECTIVO"})
        EXPECT_TRUE(recibo.contains(QString::fromLatin1(texto))) << texto << recibo.toStdString();

    // With ReciboCaja "NO" the port gets no receipt; the collection stands.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                     QStringLiteral("ReciboCaja"), QStringLiteral("NO"));
    // Empties the file of the refund's receipt; otherwise the check for no receipt would find the
    // old text.
    QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
    documento(QStringLiteral("VentasSinZeta"), QStringLiteral("TA0000000000022"), 10, 10);
    abre(QStringLiteral("TA0000000000022"), [&](FrmCobroDebidos &f) {
        acepta();
        // The proposed 10,00 is collected untouched, which brings the debt to 0.
        f.CmdCobrar->click();
    });
    EXPECT_EQ(debido(QStringLiteral("VentasSinZeta"), QStringLiteral("TA0000000000022")), 0);
    EXPECT_TRUE(impreso().isEmpty());

    // A spooler receipt printer is opened whatever ReciboCaja says: one that
    // is not there is told, and the collection stands.
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("TICKET_BARRA");
    documento(QStringLiteral("VentasSinZeta"), QStringLiteral("TA0000000000023"), 10, 10);
    abre(QStringLiteral("TA0000000000023"), [&](FrmCobroDebidos &f) {
        acepta();
        // Comes after the question has been accepted. ReciboCaja is still "NO" here, so the notice
        // shows that the printer was tried all the same.
        aviso(QStringLiteral("La impresora TICKET_BARRA no esta reconocida O DISPONIBLE"));
        f.CmdCobrar->click();
    });
    EXPECT_EQ(debido(QStringLiteral("VentasSinZeta"), QStringLiteral("TA0000000000023")), 0);
    t.dialogs().verifyAllShown();
}

// Opened with no document, the screen asks for its type on the kind
// chooser of the documents (a service here) and then its number: the
// chooser left, or an answer that is no kind, leaves an empty screen, a
// cancelled number closes it, a number typed loads that document of the
// till's series.
TEST_P(CobroDebidosTest, WithoutADocumentTheScreenAsksForItsTypeAndNumber)
{
    // Only the last case, which types 21, gets to this document; the others must show 0,00
    // although it exists.
    documento(QStringLiteral("VentasSinZeta"), QStringLiteral("TA0000000000021"), 12, 12);
    const struct {
        const char *tipo;       // the chooser's answer; nullptr: left
        const char *numero;     // typed on the keypad; nullptr cancels it
        int resultado;          // how the screen closed
        const char *debido;     // Label9 while it was open
    } casos[] = {
        {nullptr, nullptr, QDialog::Rejected, "0,00"},
        {"TA0000000000021", nullptr, QDialog::Rejected, "0,00"},
        {"T", nullptr, QDialog::Rejected, "0,00"},
        {"T", "21", QDialog::Rejected, "12,00"},
    };
    QStringList preguntas;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo ? c.tipo : "left");
        // Set again in each round, because the hook refers to the current case. An empty optional
        // stands for the chooser left without an answer.
        test::Ganchos<EleccionTipoDocumento>(t.app()).EligeTipo = [&](App &, const QString &pregunta, QWidget *) {
            preguntas << pregunta;
            return c.tipo ? std::optional<QString>(QString::fromLatin1(c.tipo)) : std::nullopt;
        };
        // DocumentoCobroDebido is left unset, which is what makes the screen ask.
        FrmCobroDebidos f(t.app());
        QString debidoVisto;
        t.dialogs().expect(QStringLiteral("FrmCobroDebidos"), [&](QDialog &d) {
            // Read first, while the screen is still open, as a cancelled number is about to close
            // it.
            debidoVisto = static_cast<FrmCobroDebidos &>(d).Label9->text();
            // Lets a close that is already waiting take effect. The screen is then rejected only
            // if it is still there, so the one script serves both endings.
            QCoreApplication::processEvents();
            if (d.isVisible())
                d.reject();
        });
        // The keypad is expected for the kind T alone; an answer that is no kind must not lead to
        // the question for a number.
        if (c.tipo && QByteArray(c.tipo) == "T")
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
                auto &teclado = static_cast<FrmCambiaCantidad &>(k);
                EXPECT_EQ(teclado.lblTitulo->text(), QStringLiteral("¿Qué nº de Ticket que desea Cobrar?"));
                if (!c.numero)
                    return teclado.reject();
                // 21 is completed with the kind chosen and the till's series A from SetUp, giving
                // TA0000000000021.
                teclado.txtCantidad->setText(QString::fromLatin1(c.numero));
                teclado.accept();
            });
        t->dialogs().show(f);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(debidoVisto, QString::fromLatin1(c.debido));
        EXPECT_EQ(f.result(), c.resultado);
    }
    // One question for each case and no more: a bad answer or a cancelled number does not bring
    // the chooser back.
    EXPECT_EQ(preguntas, QStringList(std::size(casos), QStringLiteral("¿Qué Tipo de documento desea Cobrar?")));
    EXPECT_EQ(cobros(), 0);
}

// The tests above are parameterised by engine and run only through this instantiation.
TPV_ENGINE_TEST_SUITE(CobroDebidosTest);

} // namespace
} // namespace tpv
