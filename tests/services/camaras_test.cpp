// The CCTV link: the texts of each event in the three layouts, their
// delivery by camera system type (camera-link file, request queue and
// mailbox, port or file, print queue), and the playback request screen.
#include "core/datos_operador_mesa.h"
#include "core/error_programa.h"
#include "core/mensajes.h"
#include "platform/connection.h"
#include "platform/schema.h"
#include "core/sistema.h"
#include "services/cola_camaras.h"
#include "services/enlace_camaras.h"
#include "services/eventos_camaras.h"
#include "services/frm_camaras.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/catalogo_mesas.h"
#include "state/errores_dispositivo.h"
#include "state/estado_camaras.h"
#include "state/parametros_cobro.h"
#include "startup/frm_inicio.h"
#include "startup/tareas_arranque_pendientes.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Builds the ten positional arguments of one event: document, amount, quantity, price,
// description, operator, two fixed "3" for place and table, till and extra. The order matters
// because the texts are made from positions alone. An explicit {} for operator or till passes a
// null string and does not bring back the default, "4" or "1".
QStringList diez(const QString &documento, const QString &importe, const QString &cantidad, const QString &precio,
                 const QString &descripcion, const QString &operador = QStringLiteral("4"),
                 const QString &caja = QStringLiteral("1"), const QString &extra = QStringLiteral("-"))
{
    return {documento, importe, cantidad, precio, descripcion, operador, QStringLiteral("3"), QStringLiteral("3"), caja, extra};
}

// Keeps only the wording and its order, so that a whole event compares with a plain list; the TPV
// of each text is dropped here and must be checked on its own.
QStringList textos(const QList<TextoCamaras> &t)
{
    QStringList l;
    for (const TextoCamaras &x : t)
        l << x.texto;
    return l;
}

class TextosCamaras : public ::testing::Test
{
protected:
    // The camera system stays set in the state after the call, so later direct calls in the same
    // test still run under it.
    QStringList para(short sistema, short tipo, const QStringList &args)
    {
        t->state<ParametrosCobro>().CamaraSegurTipo = sistema;
        return textos(TextosEventoCamaras(t.app(), tipo, args));
    }

    test::TestApp t;
};

// The plain layout is the one of camera systems 0 and 2. Amounts come out with two decimals and a
// comma ("12,5" gives "12,50"), and the zeros inside a document number go: TA0000000000123 becomes
// TA123.
TEST_F(TextosCamaras, PlainLayoutOfEachKind)
{
    // Longer than the 22 characters of the text width, so its sale line must come out as
    // "Solomillo al whisky co".
    const QString largo = QStringLiteral("Solomillo al whisky con patatas");  // 31 characters
    // One unit of kind 5 fits on one line with its price; any other quantity, 0,5 included, takes
    // a line of sums and a line of description. Kind 23 takes two lines even for one unit. A "PRE"
    // ticket is passed on without total or rule, a drawer opened with no operator reads
    // SinConfigurar, and kinds 1, 14 and 18 give no text here.
    struct Caso {
        short tipo;
        QStringList args;
        QStringList esperado;
    } casos[] = {
        {5, diez({}, QStringLiteral("3,00"), QStringLiteral("1"), QStringLiteral("3,00"), QStringLiteral("Caña")),
         {QStringLiteral("Caña 3,00")}},
        {5, diez({}, QStringLiteral("3,00"), QStringLiteral("2"), QStringLiteral("1,50"), largo),
         {QStringLiteral("2x1,50=3,00"), largo.left(22)}},
        {5, diez({}, QStringLiteral("0,75"), QStringLiteral("0,5"), QStringLiteral("1,50"), QStringLiteral("Vino")),
         {QStringLiteral("0,5x1,50=0,75"), QStringLiteral("Vino")}},
        {2, diez(QStringLiteral("TA0000000000123"), QStringLiteral("12,5"), {}, {}, QStringLiteral("Ticket: TA123")),
         {QStringLiteral("TOTAL 12,50€ Ticket: TA123"), QString(22, u'-')}},
        {2, diez({}, QStringLiteral("1"), {}, {}, QStringLiteral("PRE Ticket: 4")), {QStringLiteral("PRE Ticket: 4")}},
        {3, diez(QStringLiteral("TA0000000000123"), QStringLiteral("3"), {}, {}, {}, {}, QStringLiteral("2")),
         {QStringLiteral("Anula TA123*2 3,00")}},
        {4, diez(QStringLiteral("FA"), QStringLiteral("3"), {}, {}, {}), {QStringLiteral("Cerrardo FA 3,00")}},
        {6, diez({}, {}, QStringLiteral("2"), {}, QStringLiteral("Agua")), {QStringLiteral("-2 Agua")}},
        {9, diez({}, {}, {}, {}, {}, QString()), {QStringLiteral("Apertura cajon SinConfigurar")}},
        {12, diez({}, QStringLiteral("20"), {}, {}, QStringLiteral("Cambio"), {}, {}, QStringLiteral("Banco")),
         {QStringLiteral("Mov. caja Cambio"), QStringLiteral("20,00"), QStringLiteral("Banco")}},
        {16, diez(QStringLiteral("7"), QStringLiteral("100"), {}, {}, {}, {}, {}, QStringLiteral("X completa")),
         {QStringLiteral("X completa n7 100,00")}},
        {17, diez(QStringLiteral("12"), {}, {}, {}, {}), {QStringLiteral("12")}},
        {21, diez(QStringLiteral("TA5"), QStringLiteral("4"), {}, {}, {}), {QStringLiteral("Repite TA5 4,00")}},
        {22, diez({}, {}, {}, {}, QStringLiteral("Soy ANA")), {QStringLiteral("Soy ANA")}},
        {23, diez({}, QStringLiteral("3,00"), QStringLiteral("1"), QStringLiteral("3,00"), QStringLiteral("Pan")),
         {QStringLiteral("1x3,00"), QStringLiteral("Pan")}},
        {1, diez({}, {}, {}, {}, QStringLiteral("x")), {}},
        {14, diez({}, {}, {}, {}, QStringLiteral("x")), {}},
        {18, diez({}, {}, {}, {}, QStringLiteral("x")), {}},
    };
    // The kind is streamed into the message because the failing row of the table could not be told
    // otherwise.
    for (const Caso &c : casos)
        EXPECT_EQ(para(0, c.tipo, c.args), c.esperado) << "kind " << c.tipo;
    // The caller's description is never cut; with no width nothing is left.
    t->state<ParametrosCobro>().CamaraAnchoTexto = 0;
    // The width cuts the description and the rule of dashes, not the whole line: "TOTAL 1,00€ "
    // stays with its trailing blank. The rule becomes an empty text but still counts as the second
    // element of the list.
    EXPECT_EQ(para(2, 2, diez({}, QStringLiteral("1"), {}, {}, QStringLiteral("Ticket: 1"))),
              (QStringList{QStringLiteral("TOTAL 1,00€ "), QString()}));
}

// Camera system 3 gets one text for each event, so the parts that the plain layout sends as
// separate texts are put together here.
TEST_F(TextosCamaras, RequestLayoutJoinsPartsWithABar)
{
    // A sale line carries quantity and description but no price, and the 31 characters of the
    // description are not cut to the width.
    EXPECT_EQ(para(3, 5, diez({}, QStringLiteral("3,00"), QStringLiteral("2"), QStringLiteral("1,50"), QStringLiteral("Solomillo al whisky con patatas"))),
              QStringList{QStringLiteral("2 x Solomillo al whisky con patatas")});
    EXPECT_EQ(para(3, 12, diez({}, QStringLiteral("20"), {}, {}, QStringLiteral("Cambio"), {}, {}, QStringLiteral("Banco"))),
              QStringList{QStringLiteral("Mov. caja Cambio|20,00|Banco")});
    // Total and ticket follow each other with no bar, no blank and no euro sign, and no rule of
    // dashes comes after them.
    EXPECT_EQ(para(3, 2, diez({}, QStringLiteral("5"), {}, {}, QStringLiteral("Ticket: 9"))), QStringList{QStringLiteral("TOTAL 5,00Ticket: 9")});
    // The figures of kind 23 go out as they were passed, "1,5" and "3", without being filled up to
    // two decimals.
    EXPECT_EQ(para(3, 23, diez({}, QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1,5"), QStringLiteral("Pan"))),
              QStringList{QStringLiteral("2x1,5=3|Pan")});
    // No camera system: nothing at all.
    EXPECT_TRUE(para(5, 5, diez({}, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("x"))).isEmpty());
}

// The structured records of camera system 1 name the till and the table, so this fixture needs a
// database row and a table list besides the settings.
class TextosCamarasEstructurados : public test::AppTest
{
protected:
    void SetUp() override
    {
        // Must come first: the till row and the table list below go into the database and
        // application of the base fixture.
        test::AppTest::SetUp();
        // The till argument is "1" by default; this row turns it into the name "Barra" expected as
        // the TPV of the text, while the record itself keeps the number.
        db().execute(QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('1', 'Barra')"));
        auto &mesas = t->state<CatalogoMesas>().ListaMesas;
        // Five entries so that index 3, the table number that diez() passes, exists; the others
        // stay blank.
        mesas.resize(5);
        mesas[3].NMesa = QStringLiteral("3");
        mesas[3].Descripcion = QStringLiteral("Mesa 3");
        mesas[3].Nombre = QStringLiteral("Terraza");
        t->state<ParametrosCobro>().CamaraSegurTipo = 1;
    }
};

// A comma separates the fields of a record. A description that holds one is therefore put in
// quotes, and amounts change their decimal comma to a point.
TEST_P(TextosCamarasEstructurados, RecordsCarryTheTillPlaceAndTableAndQuoteWhatCouldSplitThem)
{
    const QList<TextoCamaras> venta = TextosEventoCamaras(
        t.app(), 5, diez({}, QStringLiteral("3,00"), QStringLiteral("2"), QStringLiteral("1,50"), QStringLiteral("Caña, grande")));
    ASSERT_EQ(venta.size(), 1);
    // Read after the kind: 0, quantity 2, quoted description, price 1.50, amount 3.00, operator 4,
    // the Nombre and then the Descripcion of table 3, till 1 and an empty last field.
    EXPECT_EQ(venta[0].texto, QStringLiteral("{5,{0,2,\"Caña, grande\",1.50,3.00,4,Terraza,Mesa 3,1,}}"));
    EXPECT_EQ(venta[0].TPV, QStringLiteral("Barra"));
    // The document goes in twice, first with its till as TA123*1 and then alone, both times in its
    // shortened form.
    EXPECT_EQ(textos(TextosEventoCamaras(t.app(), 3, diez(QStringLiteral("TA0000000000123"), QStringLiteral("3"), {}, {}, {}))),
              QStringList{QStringLiteral("{3,{TA123*1,TA123,3.00,4,Terraza,Mesa 3,1,}}")});
    // Only the fourth comma-separated field is looked at. value(0) gives an empty string for an
    // empty list, so a missing record fails the comparison instead of reading past the end.
    EXPECT_EQ(textos(TextosEventoCamaras(t.app(), 10, diez({}, {}, {}, {}, {}))).value(0).section(u',', 3, 3),
              QStringLiteral("Entrada Sistema"));
    // Deleted lines only when the setting asks; 23 and 24 never.
    EXPECT_TRUE(TextosEventoCamaras(t.app(), 22, diez({}, {}, {}, {}, QStringLiteral("x"))).isEmpty());
    // Kind 22 gave nothing two lines above; with the setting on, the same call gives one text,
    // while kind 23 stays empty.
    t->state<ParametrosCobro>().CamaraBorraLinea = true;
    EXPECT_EQ(TextosEventoCamaras(t.app(), 22, diez({}, {}, {}, {}, QStringLiteral("x"))).size(), 1);
    EXPECT_TRUE(TextosEventoCamaras(t.app(), 23, diez({}, {}, {}, {}, QStringLiteral("x"))).isEmpty());
}

// Supplies the database engines as parameters; GoogleTest runs no case of a TEST_P that has no
// instantiation.
TPV_ENGINE_TEST_SUITE(TextosCamarasEstructurados);

// An application with the camera link in use and an address for it. The camera system is left to
// each test; those that do not choose one work with the default, which uses the link's database
// file.
class EnlaceCamaras : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t->state<AjustesDispositivos>().UsaCamaras = true;
        t->state<AjustesDispositivos>().CamarasIp = QStringLiteral("10.0.0.9");
    }

    // Makes the database file of the link, with its tables, at the path where AbreEnlaceCamaras
    // looks for it. The connection is handed to the caller, who can read through it what the link
    // has written.
    std::unique_ptr<db::Connection> creaBaseCamaras()
    {
        // The password comes from the same setting the program uses; with another one the link
        // could not open this file.
        auto cadena = db::ConnectionString::desktop(t.folder().file(QString::fromLatin1(kBaseEnlaceCamaras)),
                                                    t->state<AjustesConexion>().ClaveBasesDatos);
        // The file does not exist yet, so the connection has to be allowed to create it.
        cadena.setValue(QStringLiteral("Create"), QStringLiteral("True"));
        auto conn = db::openConnection(cadena);
        QFile f(QStringLiteral(":/schema/camaras/camaras.tablas"));
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and does not
        // compile in a function that returns a pointer.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (const db::SchemaTable &tabla : db::parseSchema(QString::fromUtf8(f.readAll()), QStringLiteral("camaras.tablas")))
            conn->execute(db::createTableSql(tabla, db::Engine::SQLite));
        return conn;
    }

    // Goes through the program's own reader; a mailbox that was never written reads as an empty
    // string.
    QString buzon() { return LeeBuzonCamaras(t.app()); }

    test::TestApp t;
};

// At start-up the camera program is started for every kind of link but 2,
// also where the link file is missing and the link stays off (kind 0).
TEST_F(EnlaceCamaras, TheCameraProgramStartsAtStartUpExceptForKindTwo)
{
    // The script stays alive for 30 seconds, long enough to be found running. With exec the
    // sleeper takes the place of the shell, so ending the process leaves no child behind.
    ASSERT_TRUE(t.folder().write(QStringLiteral("ControlCamaras.exe"), "#!/bin/sh\nexec sleep 30\n"));
    QFile::setPermissions(t.folder().file(QStringLiteral("ControlCamaras.exe")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Kind 2 leaves the link on without the program, and kind 0 leaves it off with the program
    // running: the two results do not depend on each other.
    for (const auto &[tipo, arranca] :
         {std::pair{short(2), false}, std::pair{short(4), true}, std::pair{short(0), true}}) {
        SCOPED_TRACE(tipo);
        t->state<ParametrosCobro>().CamaraSegurTipo = tipo;
        // Only kind 0 needs the database file, which this test does not make, so the notice is
        // expected in that round alone.
        if (tipo == 0)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
        ArrancaEnlaceCamarasInicio(t.app());
        t.dialogs().verifyAllShown();
        EXPECT_EQ(t->state<EstadoCamaras>().ConCamaras, tipo != 0);
        EXPECT_EQ(EstaProcesoEnMarcha(t.app(), QStringLiteral("ControlCamaras.exe")), arranca);
        // Ends the program before the next round; otherwise the one started for kind 4 would still
        // be found in the round of kind 0.
        TerminaProceso(t.app(), QStringLiteral("ControlCamaras.exe"));
    }
}

// Without the camera program nothing is started and nothing is told, at
// start-up or at the sales screen's ticks.
TEST_F(EnlaceCamaras, AMissingCameraProgramIsLeftUntold)
{
    // A kind for which the program would be started, so what prevents it here is only that the
    // folder holds no such file.
    t->state<ParametrosCobro>().CamaraSegurTipo = 4;
    for (int i = 0; i < 3; ++i)
        ArrancaControlCamaras(t.app());
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("ControlCamaras")));
}

// A camera program that is there but does not start is told to the day
// log alone, once, however often the sales screen's clock asks again.
TEST_F(EnlaceCamaras, ACameraProgramThatDoesNotStartIsOnlyLogged)
{
    // The file is there but holds plain text and, unlike in the neighbouring tests, gets no
    // execute permission, so each start fails.
    ASSERT_TRUE(t.folder().write(QStringLiteral("ControlCamaras.exe"), "no es un programa"));
    t->state<ParametrosCobro>().CamaraSegurTipo = 4;
    for (int i = 0; i < 3; ++i)
        ArrancaControlCamaras(t.app());  // an unexpected screen fails the test
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());
    // Exactly one entry after three attempts: the failure is remembered between calls, so a clock
    // that keeps asking does not fill the day log.
    EXPECT_EQ(t.dayLog().count(QStringLiteral("problema al buscar el proceso camaras")), 1);
}

// A camera program that another process started is running all the same:
// no second one is started.
TEST_F(EnlaceCamaras, ACameraProgramStartedByAnotherProcessIsNotStartedAgain)
{
    ASSERT_TRUE(t.folder().write(QStringLiteral("ControlCamaras.exe"), "#!/bin/sh\nexec sleep 30\n"));
    QFile::setPermissions(t.folder().file(QStringLiteral("ControlCamaras.exe")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QTemporaryDir ajena;
    ASSERT_TRUE(ajena.isValid());
    // Another folder and capital letters: a running program is recognised by its name, whatever
    // its case or path.
    const QString ruta = ajena.filePath(QStringLiteral("CONTROLCAMARAS.EXE"));
    // A copy of the real program and not a script, so that the process runs under this file name;
    // a script that ends in exec would run as sleep.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), ruta));
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ExeOwner);
    QProcess copia;
    copia.start(ruta, {QStringLiteral("30")});
    ASSERT_TRUE(copia.waitForStarted());
    t->state<ParametrosCobro>().CamaraSegurTipo = 4;
    ArrancaControlCamaras(t.app());
    // ProcesosEnMarcha lists what this application started, so it stays empty although the other
    // copy is running.
    EXPECT_TRUE(ProcesosEnMarcha(t.app()).isEmpty());
    copia.kill();
    // Waits for the end of the killed copy; while it could still be found, the next call would
    // again start nothing.
    copia.waitForFinished();
    ArrancaControlCamaras(t.app());
    EXPECT_TRUE(EstaProcesoEnMarcha(t.app(), QStringLiteral("ControlCamaras.exe")));
    TerminaProceso(t.app(), QStringLiteral("ControlCamaras.exe"));
}

// The start form's bar stands 10 short of its end while the link opens
// (here telling of its missing file), and at its end afterwards.
TEST_F(EnlaceCamaras, TheStartUpStepMovesTheStartFormsBar)
{
    FrmInicio form(t.app());
    // The form's own timer must not act while the notice is up, so that only the step under test
    // moves the bar.
    form.Timer2->stop();
    form.Barra->setMaximum(100);
    // A value far from both results: the 90 seen during the step has to come from the maximum, 100
    // - 10, and not from the earlier position.
    form.Barra->setValue(3);
    int durante = -1;
    // The notice appears while the link is being opened, which makes its handler the place to read
    // the bar in the middle of the step. The initial -1 would show that it never ran.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        durante = form.Barra->value();
        d.accept();
    });
    ArrancaEnlaceCamarasInicio(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(durante, 90);
    EXPECT_EQ(form.Barra->value(), 100);
}

TEST_F(EnlaceCamaras, DatabaseTypeWritesOneRowToEachTableAndEmptiesTheMailbox)
{
    // Has to come before AbreEnlaceCamaras, which turns the link off when the file is missing.
    auto base = creaBaseCamaras();
    // Gives the mailbox a content first, so that the empty string expected at the end shows that
    // something cleared it.
    EscribeBuzonCamaras(t.app(), QStringLiteral("NO"));
    AbreEnlaceCamaras(t.app());
    ASSERT_TRUE(t->state<EstadoCamaras>().ConCamaras);
    // An apostrophe and double quotes together: either could break an SQL statement built as text,
    // and both must arrive unchanged.
    EnviaEventoCamaras(t.app(), 22, diez({}, {}, {}, {}, QStringLiteral("L'Hospitalet \"Centro\"")));
    for (const char *tabla : {"Camaras", "Camaraaux"}) {
        // Read through the test's own connection and not the link's, so the rows must really have
        // reached the file. Date and time are those of the test application's clock, and the port
        // is empty because no CamarasPuerto was set.
        db::Recordset rs = base->query(QStringLiteral("SELECT Aux1, Enviado, Fecha, Hora, IP, Observaciones, PUERTO, TextoEnvio, TPV FROM ")
                                       + QLatin1String(tabla));
        ASSERT_EQ(rs.recordCount(), 1) << tabla;
        EXPECT_EQ(rs.value(QStringLiteral("TextoEnvio")).toString(), QStringLiteral("L'Hospitalet \"Centro\""));
        EXPECT_EQ(rs.value(QStringLiteral("Fecha")).toString(), QStringLiteral("05/03/2024"));
        EXPECT_EQ(rs.value(QStringLiteral("Hora")).toString(), QStringLiteral("10:00"));
        EXPECT_EQ(rs.value(QStringLiteral("IP")).toString(), QStringLiteral("10.0.0.9"));
        EXPECT_EQ(rs.value(QStringLiteral("PUERTO")).toString(), QString());
        EXPECT_EQ(rs.value(QStringLiteral("Enviado")).toInt(), 0);
        EXPECT_EQ(rs.value(QStringLiteral("Aux1")).toString(), QStringLiteral("-"));
        EXPECT_EQ(rs.value(QStringLiteral("TPV")).toString(), QStringLiteral("1"));
    }
    EXPECT_EQ(buzon(), QString());
    CierraEnlaceCamaras(t.app());
}

TEST_F(EnlaceCamaras, WithoutItsFileTheLinkIsTurnedOffWithANotice)
{
    QString aviso;
    // The text is taken while the notice is open; the handler also closes it, as nobody else
    // would.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    AbreEnlaceCamaras(t.app());
    EXPECT_EQ(aviso, QStringLiteral("No se ha encontrado la BD CAMARAS.MDB , se desactiva el enlaze con las camaras"));
    EXPECT_FALSE(t->state<EstadoCamaras>().ConCamaras);
    // A till without the link opens nothing and says nothing.
    t->state<AjustesDispositivos>().UsaCamaras = false;
    // No screen is scripted for this second call, so a notice here would fail the test.
    AbreEnlaceCamaras(t.app());
    EXPECT_FALSE(t->state<EstadoCamaras>().ConCamaras);
}

// The mailbox holds one text at a time. "NO" marks it as free, and a tick of the queue hands over
// the oldest text only when it finds exactly that mark.
TEST_F(EnlaceCamaras, RequestTypeQueuesAndHandsOverOnlyWhenTheMailboxIsFree)
{
    t->state<ParametrosCobro>().CamaraSegurTipo = 3;
    // Port and camera in one setting, split at the colon: camera 3 appears as "03" in the request
    // and 12345 goes at its end, here without adding one to it.
    t->state<AjustesDispositivos>().CamarasPuerto = QStringLiteral("12345:3");
    EscribeBuzonCamaras(t.app(), QStringLiteral("un resto de ayer"));
    AbreEnlaceCamaras(t.app());
    // Opening the link replaces whatever an earlier run left in the mailbox; the old text would
    // otherwise hold the queue for good.
    EXPECT_EQ(buzon(), QStringLiteral("NO"));
    Stack &cola = ColaCamaras(t.app());
    EnviaEventoCamaras(t.app(), 22, diez({}, {}, {}, {}, QStringLiteral("T")));
    EnviaEventoCamaras(t.app(), 22, diez({}, {}, {}, {}, QStringLiteral("U")));
    EnviaEventoCamaras(t.app(), 22, diez({}, {}, {}, {}, QStringLiteral("V")));
    EXPECT_EQ(cola.Label1->text(), QStringLiteral("3 of 50"));
    // The tick is called by hand, so each hand-over happens at a known point and no waiting is
    // needed.
    cola.Timer2_Timer();
    EXPECT_EQ(buzon(), QStringLiteral("#G#03#T#T#@@10.0.0.9{}12345"));
    cola.Timer2_Timer();  // not taken yet
    EXPECT_EQ(buzon(), QStringLiteral("#G#03#T#T#@@10.0.0.9{}12345"));
    EscribeBuzonCamaras(t.app(), QStringLiteral("no"));  // lower case does not free it
    cola.Timer2_Timer();
    EXPECT_EQ(buzon(), QStringLiteral("no"));
    EscribeBuzonCamaras(t.app(), QStringLiteral("NO"));
    cola.Timer2_Timer();
    // U and not V: the refused ticks took nothing from the queue, so the order of arrival is kept.
    EXPECT_EQ(buzon(), QStringLiteral("#G#03#U#U#@@10.0.0.9{}12345"));
    // A full queue drops its oldest text for the new one.
    for (int i = 0; i < 60; ++i) {
        // V is still queued when the loop starts, which makes 61 texts for 50 places. The 11
        // oldest go, V and e0 to e9, so e10 is first and e59 last. Item counts from 1.
        cola.Text1->setText(QStringLiteral("e%1").arg(i));
        cola.FIFOIn_Click();
    }
    EXPECT_EQ(cola.Label1->text(), QStringLiteral("50 of 50"));
    EXPECT_EQ(cola.cola().Item(1), QStringLiteral("e10"));
    EXPECT_EQ(cola.cola().Item(50), QStringLiteral("e59"));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Cola de camaras llena")));
}

// An empty or missing mailbox is not a free one. Five ticks leave both the mailbox and the queued
// text as they were; only "NO" lets the text out.
TEST_F(EnlaceCamaras, AMissingMailboxHoldsTheQueueAndAFreeOneWithNothingQueuedStaysFree)
{
    Stack &cola = ColaCamaras(t.app());
    ASSERT_EQ(buzon(), QString());  // never written: not free
    cola.Text1->setText(QStringLiteral("#G#01#A#A#"));
    cola.FIFOIn_Click();
    for (int i = 0; i < 5; ++i)
        cola.Timer2_Timer();
    EXPECT_EQ(buzon(), QString());
    EXPECT_EQ(cola.Label1->text(), QStringLiteral("1 of 50"));
    EscribeBuzonCamaras(t.app(), QStringLiteral("NO"));
    cola.Timer2_Timer();
    EXPECT_EQ(buzon(), QStringLiteral("#G#01#A#A#"));
    EXPECT_EQ(cola.Label1->text(), QStringLiteral("0 of 50"));
    EscribeBuzonCamaras(t.app(), QStringLiteral("NO"));
    // A tick with an empty queue must leave the "NO" in place; writing an empty text would make
    // the mailbox look not free and stop the next request.
    cola.Timer2_Timer();  // nothing queued
    EXPECT_EQ(buzon(), QStringLiteral("NO"));
}

TEST_F(EnlaceCamaras, PortTypeWritesTheLastTextToItsFileAndPrinterTypeTellsEachLostText)
{
    t->state<ParametrosCobro>().CamaraSegurTipo = 4;
    // For camera system 4 the port setting may be a file name, taken within the program's folder.
    t->state<AjustesDispositivos>().CamarasPuerto = QStringLiteral("camaras.txt");
    AbreEnlaceCamaras(t.app());
    EnviaEventoCamaras(t.app(), 22, diez({}, {}, {}, {}, QStringLiteral("  primero ")));
    EnviaEventoCamaras(t.app(), 22, diez({}, {}, {}, {}, QStringLiteral("  Caña ")));
    QFile f(t.folder().file(QStringLiteral("camaras.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The second text replaced the first, without its outer blanks, in Latin-1 and ended by CR LF.
    // The literal is split after \xf1 because the following "a" would otherwise be read as one
    // more hexadecimal digit.
    EXPECT_EQ(f.readAll(), QByteArray("Ca\xf1" "a\r\n"));

    // Without the camera printer each text is told in a plain box and lost.
    t->state<ParametrosCobro>().CamaraSegurTipo = 2;
    // Three rounds, each with its own expected box: the notice is repeated for each text and not
    // just shown the first time.
    for (int i = 0; i < 3; ++i) {
        t.dialogs().expect(QStringLiteral("QMessageBox"), [](QDialog &d) {
            auto &caja = static_cast<QMessageBox &>(d);
            EXPECT_EQ(caja.text(), QStringLiteral("La impresora de camaras PALVOCAMARAS no esta reconocida o no esta DISPONIBLE"));
            d.accept();
        });
        EnviaEventoCamaras(t.app(), 22, diez({}, {}, {}, {}, QStringLiteral("x")));
    }
    t.dialogs().verifyAllShown();
}

// A kind the link does not know is told in a plain box and sends nothing;
// a camera system the link does not know says nothing at all.
TEST_F(EnlaceCamaras, AnUnknownKindIsToldAndSendsNothing)
{
    t->state<ParametrosCobro>().CamaraSegurTipo = 4;
    t->state<AjustesDispositivos>().CamarasPuerto = QStringLiteral("camaras.txt");
    AbreEnlaceCamaras(t.app());
    // Both ends are tried, a kind below the known ones and one above them.
    for (const short tipo : {0, 25}) {
        t.dialogs().expect(QStringLiteral("QMessageBox"), [](QDialog &d) {
            auto &caja = static_cast<QMessageBox &>(d);
            EXPECT_EQ(caja.text(), QStringLiteral("que me tas enviando"));
            EXPECT_EQ(caja.icon(), QMessageBox::NoIcon);
            d.accept();
        });
        EnviaEventoCamaras(t.app(), tipo, diez({}, {}, {}, {}, QStringLiteral("x")));
    }
    t->state<ParametrosCobro>().CamaraSegurTipo = 5;
    // The same unknown kind under an unknown camera system: that case is left before the kind is
    // looked at, so no box is scripted.
    EnviaEventoCamaras(t.app(), 25, diez({}, {}, {}, {}, QStringLiteral("x")));
    QFile enviado(t.folder().file(QStringLiteral("camaras.txt")));
    // A file that was never made and an empty one both count as nothing sent.
    EXPECT_TRUE(!enviado.open(QIODevice::ReadOnly) || enviado.readAll().isEmpty());
}

// Where a text tells one unit apart, a quantity that is no number ends the
// event in the day log; the caller goes on and the next event is sent.
TEST_F(EnlaceCamaras, AQuantityThatIsNoNumberEndsTheEventInTheDayLog)
{
    t->state<AjustesDispositivos>().CamarasPuerto = QStringLiteral("camaras.txt");
    // Both layouts compare the quantity with one to choose their wording, so "dos" raises
    // ErrorPrograma from TextosEventoCamaras under either system, for kinds 5 and 23 alike.
    for (const short sistema : {0, 3}) {
        t->state<ParametrosCobro>().CamaraSegurTipo = sistema;
        for (const short tipo : {5, 23})
            EXPECT_THROW(TextosEventoCamaras(t.app(), tipo, diez({}, QStringLiteral("3"), QStringLiteral("dos"), QStringLiteral("1,5"),
                                                                 QStringLiteral("Pan"))),
                         ErrorPrograma)
                << sistema << ' ' << tipo;
    }
    t->state<ParametrosCobro>().CamaraSegurTipo = 4;
    AbreEnlaceCamaras(t.app());
    // The same error through EnviaEventoCamaras does not reach the caller: it ends in the day log
    // and the file gets no text.
    EnviaEventoCamaras(t.app(), 5, diez({}, QStringLiteral("3,00"), QStringLiteral("dos"), QStringLiteral("1,50"), QStringLiteral("Pan")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("envie "))) << t.dayLog().toStdString();
    QFile enviado(t.folder().file(QStringLiteral("camaras.txt")));
    EXPECT_TRUE(!enviado.open(QIODevice::ReadOnly) || enviado.readAll().isEmpty());
    // Closed so that the same object can be opened again below and read what the next event
    // writes.
    enviado.close();
    EnviaEventoCamaras(t.app(), 5, diez({}, QStringLiteral("3,00"), QStringLiteral("1"), QStringLiteral("3,00"), QStringLiteral("Pan")));
    ASSERT_TRUE(enviado.open(QIODevice::ReadOnly));
    EXPECT_EQ(enviado.readAll(), QByteArray("Pan 3,00\r\n"));
}

TEST_F(EnlaceCamaras, DeviceErrorsStopBeingLoggedAfterTen)
{
    // One short of the limit: the first failure is logged and takes the counter to 10; the second
    // finds it there, is not logged and leaves it at 10.
    t->state<ErroresDispositivo>().ContadorErroresDispositivo = 9;
    ImprimeTextoCamaras(t.app(), QStringLiteral("../fuera.txt"), QStringLiteral("x"));
    ImprimeTextoCamaras(t.app(), QStringLiteral("../fuera.txt"), QStringLiteral("x"));
    EXPECT_EQ(t.dayLog().count(QStringLiteral("Error al imprimir en la camara")), 1);
    EXPECT_EQ(t->state<ErroresDispositivo>().ContadorErroresDispositivo, 10);
    // The name points outside the program's folder; this is what makes the printing fail, and no
    // file may appear there.
    EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("../fuera.txt"))));
}

// The playback screen over the request type of link, with names for cameras 2 and 5 alone, so that
// button positions and camera numbers differ.
class PantallaCamaras : public EnlaceCamaras
{
protected:
    void SetUp() override
    {
        // Turns the link on and sets the address that ends up in each request.
        EnlaceCamaras::SetUp();
        t->state<ParametrosCobro>().CamaraSegurTipo = 3;
        t->state<ParametrosCobro>().Cam02Nombre = QStringLiteral("Barra");
        t->state<ParametrosCobro>().Cam05Nombre = QStringLiteral("Puerta");
        t->state<AjustesDispositivos>().CamarasPuerto = QStringLiteral("6045:01");
    }
};

// Buttons are filled without gaps in the order of the named cameras, and the real number travels
// in the tag: the second button stands for camera "05", which is the number its request must
// carry.
TEST_F(PantallaCamaras, NamedCamerasTakeTheFirstButtonsAndRequestsReachTheQueue)
{
    FrmCamaras f(t.app(), false);
    // The screen uses the configured port plus one, 6045 + 1 = 6046, and its requests carry that
    // same port.
    EXPECT_EQ(f.Label2->text(), QStringLiteral("Acesso mediante el puerto 6046"));
    EXPECT_EQ(f.Command1[0]->caption(), QStringLiteral("Barra"));
    EXPECT_EQ(f.Command1[1]->caption(), QStringLiteral("Puerta"));
    EXPECT_EQ(f.Command1[1]->property("tag").toString(), QStringLiteral("05"));
    EXPECT_TRUE(f.Command1[2]->caption().isEmpty());

    // Each request shows a timed notice, which has to be scripted before the button is pressed.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    f.pulsaCamara(0);
    // With the box checked the next press asks for a recording: a request with P, the date as
    // 03022024 and the time as 090507, both without separators. Unchecked, it is a live request
    // with N and the camera alone.
    f.Check1->setChecked(true);
    f.DTPicker1->setDate(QDate(2024, 2, 3));
    f.Text1->setText(QStringLiteral("09"));
    f.Text2->setText(QStringLiteral("05"));
    f.Text3->setText(QStringLiteral("07"));
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    f.pulsaCamara(1);
    const FIFOStack &cola = ColaCamaras(t.app()).cola();
    ASSERT_EQ(cola.Count(), 2);
    EXPECT_EQ(cola.Item(1), QStringLiteral("#N#02#@@10.0.0.9{}6046"));
    EXPECT_EQ(cola.Item(2), QStringLiteral("#P#05#03022024#090507#@@10.0.0.9{}6046"));
}

TEST_F(PantallaCamaras, HoursAndMinutesOutOfRangeAreIgnoredAndLiveOnlyLocksRecordings)
{
    // The second argument limits the screen to live pictures, so the box that asks for recordings
    // is disabled.
    FrmCamaras f(t.app(), true);
    EXPECT_FALSE(f.Check1->isEnabled());
    // Prepares one answer of the number screen and must be called before each pideHora. The value
    // is captured by copy because the handler runs after this function has returned.
    auto teclea = [&](const char *valor) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [valor](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QString::fromLatin1(valor));
            d.accept();
        });
    };
    teclea("23");
    f.pideHora(0);
    EXPECT_EQ(f.Text1->text(), QStringLiteral("23"));
    // 24 is just past the last hour: the answer is dropped and the earlier 23 stays, with no
    // notice.
    teclea("24");
    f.pideHora(0);
    EXPECT_EQ(f.Text1->text(), QStringLiteral("23"));
    teclea("59");
    f.pideHora(1);
    EXPECT_EQ(f.Text2->text(), QStringLiteral("59"));
    teclea("60");
    f.pideHora(2);
    // Seconds share the limit of 59. The field was not filled before in this test, so it is only
    // checked that the 60 did not get in.
    EXPECT_NE(f.Text3->text(), QStringLiteral("60"));
}

// The flag tells whether the setting lacked its camera part, and callers may leave it out. A port
// that is no number counts as 0, so "abc" gives "1".
TEST(PuertoAccesoCamarasTest, PortPlusOneWithOrWithoutTheCamera)
{
    bool sin = false;
    EXPECT_EQ(PuertoAccesoCamaras(QStringLiteral("6045:01"), &sin), QStringLiteral("6046"));
    EXPECT_FALSE(sin);
    EXPECT_EQ(PuertoAccesoCamaras(QStringLiteral("6045"), &sin), QStringLiteral("6046"));
    EXPECT_TRUE(sin);
    EXPECT_EQ(PuertoAccesoCamaras(QStringLiteral("abc")), QStringLiteral("1"));
}

} // namespace
