/*
 * Drives clocking in and out from the card code typed on the form to what is left behind: the row
 * in ControlPresencia, the operator's Activo flag, the printed slip and, where an outside
 * attendance system is loaded, its own punch record. The flag lives twice, in the Operadores table
 * and in the ListaOperadores kept in memory, and several tests check or set both. Some tests go
 * through the form, others call GrabaFichaje directly to put a movement in place or to act as
 * another till. Answers to dialogs are registered before the click or call that opens them.
 */
#include "access/fichaje_salida.h"
#include "printing/esc_pos.h"
#include "printing/impresora_pdf.h"
#include "printing/impresoras_sistema.h"
#include "support/responde_mensaje.h"
#include "support/texto_pdf.h"
#include "access/frm_control_presencia.h"
#include "access/login_camarero.h"
#include "access/presencia.h"
#include "access/presencia_externa.h"
#include "customers/frm_nuevo_cliente.h"
#include "rights/operadores_huella.h"
#include "platform/connection.h"
#include "state/ajustes_conexion.h"
#include "core/ajustes_maquina.h"
#include "core/operadores.h"
#include "permisos_fixture.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/rutas_opos.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace tpv {
namespace {

// Till 1 ("Barra"); the receipt printer LPT1 is a file. Operators of the
// permissions fixture: 1 ANA (no card), 2 LUIS (cards 222 and 223), 3 EVA
// (333), 4 PEPE (111), all active.
class PresenciaTest : public test::PermisosTest
{
protected:
    // The base set-up must come first, since it provides the application and the operators.
    // CargaOperadores then copies the operators into memory, and a test that changes Operadores by
    // SQL has to load them again if the copy must follow.
    void SetUp() override
    {
        PermisosTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('1', 'Barra')"));
        CargaOperadores(app());
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("LPT1");
        t->state<AjustesImpresion>().LineasFinTicket = 0;
        // Makes the file empty from the start, so impreso() can open it and an empty result means
        // nothing was printed.
        QFile(recibo).open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Ties the port name LPT1 to the file, so the raw bytes of a slip can be read back from
        // disk.
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("LPT1"), recibo);
    }

    // Types the code on the keypad and accepts it.
    static void teclea(FrmControlPresencia &f, const QString &codigo)
    {
        // Each digit is the index of its key: "222" clicks Numeros[2] three times. The code must
        // hold digits only, because digitValue() gives -1 for other characters and that is no
        // valid index.
        for (const QChar c : codigo)
            f.Numeros[size_t(c.digitValue())]->click();
        f.Aceptarr[0]->click();
    }

    // One string per stored movement, oldest first, such as "2|LUIS|1|Barra|PAUSA|entra|médico".
    // The time is left out, so the expected strings depend only on who, where and what.
    QStringList filas()
    {
        QStringList r;
        db::Recordset rs = db().query(QStringLiteral("SELECT * FROM ControlPresencia ORDER BY nlinea"));
        for (; !rs.eof(); rs.moveNext())
            r << QStringList{rs.text(QStringLiteral("Operador")), rs.text(QStringLiteral("NombreOperador")),
                             rs.text(QStringLiteral("Caja")), rs.text(QStringLiteral("DescripcionCaja")),
                             rs.text(QStringLiteral("TipoMovimiento")),
                             rs.yes(QStringLiteral("Entrada")) ? QStringLiteral("entra") : QStringLiteral("sale"),
                             rs.text(QStringLiteral("Motivo"))}
                     .join(u'|');
        return r;
    }

    // Reads the flag from the table only. The copy in memory is checked apart, through
    // ListaOperadores.
    bool activo(const char *codigo)
    {
        return db().query(QStringLiteral("SELECT Activo FROM Operadores WHERE Codigo = ?"), {QString::fromUtf8(codigo)})
            .yes(QStringLiteral("Activo"));
    }

    // Returns all that was printed since the file was last truncated. A test that prints twice
    // empties it in between.
    QByteArray impreso()
    {
        QFile f(recibo);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    // The default "(nada)" tells a setting that was never stored from one stored with some value.
    QString ajusteRecibo()
    {
        return LeeAjuste(app(), "ValoresDefecto", QStringLiteral("ReciboPresencia"), QStringLiteral("(nada)"));
    }

    // Initialised when the fixture is built, before SetUp runs, so the base class must already
    // hold its folder by then.
    QString recibo = t.folder().file(QStringLiteral("recibo.prn"));
};

// "2" is the operator code of LUIS but not one of his cards, so it is refused just like the
// unknown 999. Both his cards, 222 and 223, lead to him.
TEST_P(PresenciaTest, OnlyACardCodeIdentifies)
{
    const struct {
        const char *codigo;
        const char *nombre;  // nullptr: refused
    } casos[] = {
        {"222", "LUIS"}, {"223", "LUIS"}, {"111", "PEPE"}, {"0", nullptr}, {"2", nullptr}, {"999", nullptr},
    };
    for (const auto &c : casos) {
        // A new form for each code, so nobody identified by one case is still there in the next.
        FrmControlPresencia f(app());
        teclea(f, QString::fromLatin1(c.codigo));
        if (c.nombre) {
            EXPECT_EQ(f.LblNombre->text(), QString::fromLatin1(c.nombre)) << c.codigo;
            EXPECT_FALSE(f.Command1->isHidden()) << c.codigo;
            // The operators are active in the fixture but have no stored movement yet, and the
            // form offers an entry. The flag alone does not make it propose an exit.
            EXPECT_EQ(f.Label2->text(), QStringLiteral("ENTRADA"));
            EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("HORARIO NORMAL"));
        } else {
            EXPECT_EQ(f.LblNombre->text(), QStringLiteral(" E R R O R")) << c.codigo;
            EXPECT_TRUE(f.Command1->isHidden());
            EXPECT_TRUE(f.Text1->text().isEmpty());
            // The text "0" stands for nobody identified.
            EXPECT_EQ(f.operadorIdentificado(), QStringLiteral("0"));
        }
    }
}

// With no outside attendance system configured the reconnect key stays and
// tells why it cannot connect.
TEST_P(PresenciaTest, WithoutAnOutsideSystemTheReconnectKeyTellsWhy)
{
    // The test means something only while no outside path is set, so this is checked before the
    // form is made.
    ASSERT_TRUE(t->state<EstadoPresenciaExterna>().RutaPresenciaExterna.isEmpty());
    FrmControlPresencia f(app());
    ASSERT_FALSE(f.Command3->isHidden());
    QString aviso;
    // Registered before the click, because the notice opens while the click is still running. The
    // text is copied while the dialog is up and compared afterwards.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    f.Command3->click();
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("No se encuentra la base de datos de presencia"))) << aviso.toStdString();
    // A failed attempt must leave the key in place, so that connecting can be tried again.
    EXPECT_FALSE(f.Command3->isHidden());
    EXPECT_FALSE(t->state<EstadoPresenciaExterna>().PresenciaExternaCargada);
}

// Follows one operator through a whole round: an entry with observations and a slip, then an exit
// with his other card and no slip.
TEST_P(PresenciaTest, ClockingInAndOutStoresTheMovementTheFlagAndTheSlip)
{
    {
        FrmControlPresencia f(app());
        teclea(f, QStringLiteral("222"));
        f.Combo1->setCurrentText(QStringLiteral("PAUSA"));
        // Ticking the box brings up the observations field, which the keyboard key below then
        // fills.
        f.Check1->setChecked(true);
        EXPECT_FALSE(f.TxtObserva->isHidden());
        // The keyboard key types the observations on the text prompt.
        f.TxtObserva->setText(QStringLiteral("méd"));
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [](QDialog &d) {
            auto &p = static_cast<FrmNuevoCliente &>(d);
            EXPECT_EQ(p.Modo(), ModoCliente::Observaciones);
            // The prompt opens with what the field already holds. Its accepted text replaces that
            // whole: "méd" becomes "médico", with nothing appended.
            EXPECT_EQ(p.txtTexto->text(), QStringLiteral("méd"));
            p.txtTexto->setText(QStringLiteral("médico"));
            d.accept();
        });
        f.CmdTeclado->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(f.TxtObserva->text(), QStringLiteral("médico"));
        f.Command1->click();
        EXPECT_TRUE(f.Resultado());
    }
    // The observations end up in the last column, Motivo, and the type chosen in the list is
    // stored as it reads.
    EXPECT_EQ(filas(), QStringList{QStringLiteral("2|LUIS|1|Barra|PAUSA|entra|médico")});
    EXPECT_TRUE(activo("2"));
    // The slip must open its job before any text, then come the rule of 32 underscores, a blank
    // line, the direction and the name.
    EXPECT_TRUE(impreso().startsWith(escpos::jobStart() + QByteArray(32, '_') + "\r\n\r\nENTRADA\r\nLUIS\r\n\r\n"))
        << impreso().toStdString();
    // The comparison stops at the m, before the accented letter, so it does not depend on how the
    // printer text encodes it.
    EXPECT_TRUE(impreso().contains("PAUSA\r\nObservaciones : m"));
    // The movement also stores the slip choice, here as "SI". The exit below starts from another
    // stored value.
    EXPECT_EQ(ajusteRecibo(), QStringLiteral("SI"));

    // The exit proposes the type of the entry; with "si" stored no slip.
    GuardaAjuste(app(), "ValoresDefecto", QStringLiteral("ReciboPresencia"), QStringLiteral("si"));
    // Emptied so that the later check speaks of the exit alone and not of the slip printed for the
    // entry.
    QFile(recibo).open(QIODevice::WriteOnly | QIODevice::Truncate);
    {
        FrmControlPresencia f(app());
        // The second card of the same operator: the exit is matched to the entry by operator and
        // not by card.
        teclea(f, QStringLiteral("223"));
        EXPECT_EQ(f.Label2->text(), QStringLiteral("SALIDA"));
        EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("PAUSA"));
        f.Command1->click();
    }
    EXPECT_EQ(filas().size(), 2);
    EXPECT_TRUE(filas().last().startsWith(QStringLiteral("2|LUIS|1|Barra|PAUSA|sale")));
    EXPECT_FALSE(activo("2"));
    // The exit has to clear the copy in memory along with the table, or this till would go on
    // treating him as present.
    EXPECT_FALSE(t->state<EstadoOperadores>().ListaOperadores.at(2).Activo);
    EXPECT_TRUE(impreso().isEmpty());
    // Only the exact "SI" asks for a slip. The lower-case "si" counted as no, and the movement
    // then stored that answer as "NO".
    EXPECT_EQ(ajusteRecibo(), QStringLiteral("NO"));
    // The latest movement gives the state: an exit reads as "FUERA" and keeps the type it was
    // stored with.
    const UltimoFichaje u = DameUltimoFichaje(app(), QStringLiteral("2"), QStringLiteral("LUIS"));
    EXPECT_EQ(u.Estado, QStringLiteral("FUERA"));
    EXPECT_EQ(u.TipoMovimiento, QStringLiteral("PAUSA"));
    // Found by code and name together: under another name, never clocked.
    EXPECT_TRUE(DameUltimoFichaje(app(), QStringLiteral("2"), QStringLiteral("LUISA")).Estado.isEmpty());
}

// The slip's road is chosen print-job name first, then raw name, then
// port: a port name holding "OPOS" (with or without "TICKET") makes a job
// file, the elements of the slip in order; one holding "TICKET" only is a
// spooler job, which tells the spooler's notice when there is no such
// printer.
TEST_P(PresenciaTest, APrintJobOrRawNameWinsOverAPortName)
{
    const QString carpeta = t.folder().file(QStringLiteral("opos_ticket"));
    QDir().mkpath(carpeta);
    // Job files are written to this folder, so a case can be judged by listing it.
    t->state<RutasOpos>().RutaOposTicket = carpeta;
    const struct {
        const char *puerto;
        bool trabajo;
    } casos[] = {{"COM7_OPOS", true}, {"COM7_OPOS_TICKET", true}, {"COM7_TICKET", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.puerto);
        const QString puerto = QString::fromLatin1(c.puerto);
        // Files of the case before are removed, otherwise the count of one further down would
        // include them.
        for (const QString &f : QDir(carpeta).entryList(QDir::Files))
            QFile::remove(QDir(carpeta).filePath(f));
        QFile(recibo).open(QIODevice::WriteOnly | QIODevice::Truncate);
        t->state<AjustesImpresoras>().PuertoTicket = puerto;
        // Only the spooler case opens a notice, and its answer must be waiting before the slip is
        // sent.
        if (!c.trabajo)
            test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), QStringLiteral("La impresora ") + puerto
                                         + QStringLiteral(" no esta reconocida O DISPONIBLE"));
        // The result tells whether the slip went out: true for the two job-file ports, false where
        // the spooler has no such printer.
        EXPECT_EQ(ImprimeReciboPresencia(app(), QStringLiteral("ENTRADA"), QStringLiteral("LUIS"),
                                         QStringLiteral("PAUSA"), QString()),
                  c.trabajo);
        t.dialogs().verifyAllShown();
        const QStringList trabajos = QDir(carpeta).entryList({QStringLiteral("Ticket_opos_*.txt")}, QDir::Files);
        // Holds for all three ports: none of them may fall through to the raw port file.
        EXPECT_TRUE(impreso().isEmpty());
        if (!c.trabajo) {
            EXPECT_TRUE(trabajos.isEmpty());
            continue;
        }
        ASSERT_EQ(trabajos.size(), 1);
        QFile f(QDir(carpeta).filePath(trabajos.first()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray trabajo = f.readAll();
        EXPECT_TRUE(trabajo.startsWith("LINEA#4#centrado#-")) << trabajo.toStdString();
        EXPECT_TRUE(trabajo.contains("Control de presencia")) << trabajo.toStdString();
        // The heading is printed even though the observations passed in are empty.
        EXPECT_TRUE(trabajo.contains("Observaciones : ")) << trabajo.toStdString();
        EXPECT_LT(trabajo.indexOf("ENTRADA"), trabajo.indexOf("LUIS"));
    }
}

// On the PDF printer every other document uses, the slip is a PDF page of
// its own and the clock-in gives no notice.
TEST_P(PresenciaTest, TheSlipGoesToThePdfPrinterWithoutANotice)
{
    // Replaces the question put to the system with a fixed no, so the outcome does not hang on the
    // printers of the machine running the test.
    t->state<ImpresorasSistema>().EstaInstalada = [](const QString &) { return false; };
    InstalaImpresoraPdf(app());
    // From here on the ticket port is the name of the PDF printer, no longer the LPT1 file set up
    // by the fixture.
    t->state<AjustesImpresoras>().PuertoTicket = kImpresoraPdf;
    {
        FrmControlPresencia f(app());
        teclea(f, QStringLiteral("222"));
        f.Command1->click();
        EXPECT_TRUE(f.Resultado());
    }
    const QDir dir(CarpetaImpresionesPdf(app()));
    const QStringList pdfs = dir.entryList({QStringLiteral("*_Presencia*.pdf")}, QDir::Files);
    // Exactly one document for one movement. On failure the day log is printed, where the reason
    // may show.
    ASSERT_EQ(pdfs.size(), 1) << t.dayLog().toStdString();
    const QString texto = test::TextoPdf(dir.filePath(pdfs.first()));
    EXPECT_TRUE(texto.contains(QStringLiteral("ENTRADA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("LUIS")));
    // The test never touches the type list, so the page shows the type the form proposes by
    // itself.
    EXPECT_TRUE(texto.contains(QStringLiteral("HORARIO NORMAL")));
}

// "Fichar" on the operator prompt: a stored movement asks the server program
// to restart (server database only); a cancelled dialog asks nothing.
TEST_P(PresenciaTest, ClockingInFromThePromptAsksTheServerToRestart)
{
    // A restart request is a row of type 99 in ordenesimpresion, so counting those rows shows how
    // often it was asked.
    const auto peticiones = [&] {
        return db().query(QStringLiteral("SELECT COUNT(*) AS n FROM ordenesimpresion WHERE tipo = 99"))
            .value(QStringLiteral("n"))
            .toLongLong();
    };
    FrmLoginCamarero login(app());
    // Leaves the form without a movement. The count must still be 0 after it, which makes the 1
    // below belong to the second visit alone.
    t.dialogs().expect(QStringLiteral("FrmControlPresencia"), [](QDialog &d) { d.reject(); });
    login.Command3->click();
    EXPECT_EQ(peticiones(), 0);
    t.dialogs().expect(QStringLiteral("FrmControlPresencia"), [](QDialog &d) {
        auto &f = static_cast<FrmControlPresencia &>(d);
        teclea(f, QStringLiteral("222"));
        f.Command1->click();
    });
    login.Command3->click();
    EXPECT_TRUE(activo("2"));
    // The movement is stored on either kind of database, but only the server one gets the request.
    EXPECT_EQ(peticiones(), isServer() ? 1 : 0);
}

TEST_P(PresenciaTest, TheLastOneOutIsOfferedThePowerOff)
{
    // Leaves PEPE as the only active operator, so his exit is the one that empties the place.
    db().execute(QStringLiteral("UPDATE Operadores SET Activo = 0 WHERE Codigo <> '4'"));
    // Turns the slip off, so the only thing to come up at the exit is the question.
    GuardaAjuste(app(), "ValoresDefecto", QStringLiteral("ReciboPresencia"), QStringLiteral("NO"));
    // The fields are operator code, name, till, till name, time, type, direction and observations.
    // In the direction, true is an entry and false an exit.
    Fichaje entrada{QStringLiteral("4"), QStringLiteral("PEPE"), QStringLiteral("1"), QStringLiteral("Barra"),
                    t->clock().now(), QStringLiteral("HORARIO NORMAL"), true, QString()};
    ASSERT_TRUE(GrabaFichaje(app(), entrada));
    QStringList preguntas;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        preguntas << t->state<EstadoDialogos>().TextoMensaje;
        // Rejecting answers no, so the equipment is not switched off by the test.
        d.reject();
    });
    FrmControlPresencia f(app());
    teclea(f, QStringLiteral("111"));
    // The entry stored directly above is what makes the form propose an exit here.
    EXPECT_EQ(f.Label2->text(), QStringLiteral("SALIDA"));
    f.Command1->click();
    // Comparing the whole list also proves that the question came up once only.
    EXPECT_EQ(preguntas, QStringList{QStringLiteral("¿Desea apagar el equipo?")});
    EXPECT_FALSE(activo("4"));
}

TEST_P(PresenciaTest, AMovementNotStoredLeavesTheFlagAsItWas)
{
    // Without its table the movement cannot be stored, which makes GrabaFichaje fail at its first
    // duty.
    borra("ControlPresencia");
    Fichaje salida{QStringLiteral("2"), QStringLiteral("LUIS"), QStringLiteral("1"), QStringLiteral("Barra"),
                   t->clock().now(), QStringLiteral("HORARIO NORMAL"), false, QString()};
    // The database's own reason is told.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
    EXPECT_FALSE(GrabaFichaje(app(), salida));
    // A stored exit would have cleared the flag. Finding it still set, in the table and in memory,
    // shows that the flag changes only once the movement is kept.
    EXPECT_TRUE(activo("2"));
    EXPECT_TRUE(t->state<EstadoOperadores>().ListaOperadores.at(2).Activo);
}

// The same operator clocked in at a second till after the first one did
// (the second till's screen still saying "ENTRADA"): refused and told,
// one movement stored.
TEST_P(PresenciaTest, AnOperatorAlreadyClockedInElsewhereIsNotClockedInTwice)
{
    // Clears the operator's earlier movements, so the first entry below cannot itself be refused
    // as a repeat.
    db().execute(QStringLiteral("DELETE FROM ControlPresencia WHERE Operador = '4'"));
    Fichaje entrada{QStringLiteral("4"), QStringLiteral("PEPE"), QStringLiteral("1"), QStringLiteral("Barra"),
                    t->clock().now(), QStringLiteral("HORARIO NORMAL"), true, QString()};
    ASSERT_TRUE(GrabaFichaje(app(), entrada));
    // Only the till changes. The refusal therefore rests on the operator's last movement and not
    // on where it was made.
    entrada.Caja = QStringLiteral("2");
    test::RespondeMensaje(t, QStringLiteral("FrmMensaje"),
                          QStringLiteral("El operador ya ha fichado la entrada en otro terminal. No se ha anotado nada."));
    EXPECT_FALSE(GrabaFichaje(app(), entrada));
    t.dialogs().verifyAllShown();
    // Counts the rows in the table, since a false result alone would not prove that nothing was
    // written.
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM ControlPresencia WHERE Operador = '4'"))
                  .integer(QStringLiteral("n")),
              1);
}

// The closing clocks out LUIS, who is active without any movement, and EVA, who has an entry. ANA
// and PEPE are made inactive and must get no row.
TEST_P(PresenciaTest, ClosingTheTillClocksOutWhoIsIn)
{
    Fichaje entrada{QStringLiteral("3"), QStringLiteral("EVA"), QStringLiteral("1"), QStringLiteral("Barra"),
                    t->clock().now(), QStringLiteral("DESCANSO"), true, QString()};
    ASSERT_TRUE(GrabaFichaje(app(), entrada));
    db().execute(QStringLiteral("UPDATE Operadores SET Activo = 0 WHERE Codigo IN ('1', '4')"));
    // The flags were changed by SQL only, so the copy in memory has to be loaded again before the
    // closing.
    CargaOperadores(app());
    // A document still open: nobody is clocked out.
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento) VALUES ('T1')"));
    FichaSalidaCierreCaja(app());
    // The one row is EVA's entry: while a sale waits in VentasSinZeta the call adds nothing.
    EXPECT_EQ(filas().size(), 1);
    db().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
    FichaSalidaCierreCaja(app());
    // EVA's exit takes over the type of her entry, DESCANSO, while LUIS has no entry to take one
    // from and his stays empty. The closing writes the till number in the description column too.
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("3|EVA|1|Barra|DESCANSO|entra|"),
                                    QStringLiteral("2|LUIS|1|1||sale|Salida al cerrar caja"),
                                    QStringLiteral("3|EVA|1|1|DESCANSO|sale|Salida al cerrar caja")}));
    EXPECT_FALSE(activo("2"));
    EXPECT_FALSE(activo("3"));
}

// What counts is whether an operator has any movement at all. EVA's only one is an exit and she
// stays active, while the other three have none and are switched off.
TEST_P(PresenciaTest, AtStartUpWhoNeverClockedInIsInactive)
{
    Fichaje entrada{QStringLiteral("3"), QStringLiteral("EVA"), QStringLiteral("1"), QStringLiteral("Barra"),
                    t->clock().now(), QStringLiteral("HORARIO NORMAL"), false, QString()};
    ASSERT_TRUE(GrabaFichaje(app(), entrada));  // an exit is a record too
    // Storing the exit touched EVA's flag, so everyone is set active again and reloaded to give
    // the start-up step the same starting point for all.
    db().execute(QStringLiteral("UPDATE Operadores SET Activo = 1"));
    CargaOperadores(app());
    DesactivaOperadoresSinFichaje(app());
    for (const char *codigo : {"1", "2", "4"}) {
        EXPECT_FALSE(activo(codigo)) << codigo;
        // The position in the list is the operator code, so the code can serve as the index.
        EXPECT_FALSE(t->state<EstadoOperadores>().ListaOperadores.at(QString::fromLatin1(codigo).toInt()).Activo);
    }
    EXPECT_TRUE(activo("3"));
}

// Checks the fingerprint form reading by reading, then compares its clear key with that of the
// plain form.
TEST_P(PresenciaTest, AFingerIdentifiesOnlyTheReadingItStarts)
{
    auto &lector = conLector();
    // The stored print must be in the table before CargaOperadoresHuellas reads it, otherwise the
    // finger would match nobody.
    db().execute(QStringLiteral("UPDATE Operadores SET Huella1 = ? WHERE Codigo = '2'"), {QByteArray("DEDO2")});
    CargaOperadoresHuellas(app());
    FrmControlPresenciaHuella f(app());
    // The fingerprint operator of the till follows each reading: forgotten
    // when the finger matches nobody, the finger's operator on a match.
    auto &huella = t->state<EstadoOperadoresHuella>().OperadorIdentificado;
    // Puts in a leftover operator, so that the empty fields after the unknown finger prove they
    // were cleared and had not simply been empty all along.
    huella.Nombre = QStringLiteral("ANTERIOR");
    huella.Grupo = QStringLiteral("ENCARGADOS");
    EXPECT_EQ(lector.captura("DEDO9"), 1);
    EXPECT_EQ(f.LblNombre->text(), QStringLiteral("No hay huellas registradas"));
    EXPECT_EQ(f.operadorIdentificado(), QStringLiteral("0"));
    EXPECT_TRUE(huella.Nombre.isEmpty());
    EXPECT_TRUE(huella.Grupo.isEmpty());
    lector.captura("DEDO2");
    EXPECT_EQ(f.LblNombre->text(), QStringLiteral("LUIS"));
    EXPECT_EQ(f.operadorIdentificado(), QStringLiteral("2"));
    // A match fills both the form and the till's shared fingerprint operator, and the two must
    // name the same person.
    EXPECT_EQ(huella.Nombre, QStringLiteral("LUIS"));
    EXPECT_EQ(huella.Codigo, 2);
    EXPECT_EQ(f.Label2->text(), QStringLiteral("ENTRADA"));
    // A bare operator code typed afterwards is no card.
    teclea(f, QStringLiteral("2"));
    EXPECT_EQ(f.LblNombre->text(), QStringLiteral(" E R R O R"));

    // The clear key: the fingerprint form goes back to no operator, the
    // plain form only empties the code.
    FrmControlPresencia plano(app());
    // The cast gives both pointers one type, which the list needs. The fingerprint form is handled
    // through its base class from here on.
    for (FrmControlPresencia *d : {static_cast<FrmControlPresencia *>(&f), &plano}) {
        SCOPED_TRACE(d->objectName().toStdString());
        if (d == &f) {
            // A finger types nothing, so a digit is pressed afterwards to give the clear key a
            // code to empty.
            lector.captura("DEDO2");
            d->Numeros[5]->click();
        } else {
            teclea(*d, QStringLiteral("111"));
        }
        ASSERT_FALSE(d->Command1->isHidden());
        d->Aceptarr[1]->click();
        EXPECT_TRUE(d->Text1->text().isEmpty());
        // The movement key is hidden again only on the fingerprint form. The plain form keeps
        // PEPE, code 4, and can still store his movement.
        EXPECT_EQ(d->Command1->isHidden(), d == &f);
        EXPECT_EQ(d->operadorIdentificado(), d == &plano ? QStringLiteral("4") : QStringLiteral("0"));
    }
}

// The fingerprint form marks the stages of its movement key in the day log;
// the plain form does not.
TEST_P(PresenciaTest, TheFingerprintFormLogsTheStagesOfAMovement)
{
    auto &lector = conLector();
    db().execute(QStringLiteral("UPDATE Operadores SET Huella1 = ? WHERE Codigo = '2'"), {QByteArray("DEDO2")});
    CargaOperadoresHuellas(app());
    const QStringList pasos{QStringLiteral("Control presencia 1"), QStringLiteral("Control presencia 3"),
                            QStringLiteral("Control presencia 4"), QStringLiteral("Control presencia 7")};
    // Collects the stage marks logged after the given position, in the order they appear, so
    // comparing with pasos checks their order as well as their presence. Matching the end of a
    // line leaves room for whatever the log puts before the text.
    const auto registrados = [&](qsizetype desde) {
        QStringList vistos;
        for (const QString &l : t.dayLog().mid(desde).split(u'\n', Qt::SkipEmptyParts))
            for (const QString &p : pasos)
                if (l.endsWith(p))
                    vistos << p;
        return vistos;
    };
    {
        FrmControlPresenciaHuella f(app());
        lector.captura("DEDO2");
        ASSERT_FALSE(f.Command1->isHidden());
        // Taken after the finger was read and just before the click, so only lines logged by the
        // movement key are looked at.
        const qsizetype antes = t.dayLog().size();
        f.Command1->click();
        EXPECT_TRUE(f.Resultado());
        EXPECT_EQ(registrados(antes), pasos);
    }
    FrmControlPresencia plano(app());
    // Another operator, by card, so the movement stored for LUIS above does not influence this
    // one.
    teclea(plano, QStringLiteral("333"));
    const qsizetype antes = t.dayLog().size();
    plano.Command1->click();
    EXPECT_TRUE(plano.Resultado());
    EXPECT_TRUE(registrados(antes).isEmpty());
}

// The outside attendance file in the program folder: LUIS (2) is its
// employee 10, employee 11 (code 9) is new to the till and employee 12 was
// deleted at the till; EVA (3) was proposed already.
class PresenciaExternaTest : public PresenciaTest
{
protected:
    // Builds the outside file with its own tables. The column vehiculo2 holds the till's operator
    // code, which is how employee 10 belongs to operator 2. In the incidences the first type is 1
    // for an entry and 2 for an exit, and the second is 1 for the normal kind and 2 for the one
    // offered when the box is ticked.
    void SetUp() override
    {
        PresenciaTest::SetUp();
        t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
        const QString ruta = RutaFicheroPresenciaExterna(app());
        // SQLite creates a missing file but not a missing folder, so the folder has to be there
        // before the connection is opened.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(ruta).path()));
        externa = db::openConnection(QStringLiteral("Provider=SQLite;Data Source=%1;Create=True").arg(ruta));
        // The outside system spells its incidence number column with its accent.
        for (const char *sql :
             {"CREATE TABLE empleados (ID TEXT, Nombre TEXT, vehiculo2 TEXT)",
              "CREATE TABLE incidencias (NÚMERO TEXT, ID_FICHAJES_TIPO TEXT, ID_INCIDENCIAS TEXT, ID_INCIDENCIAS_TIPO TEXT, "
              "Nombre TEXT)",
              "CREATE TABLE Departamentos (centro TEXT, Nombre TEXT)",
              "CREATE TABLE nuevos_empleados (APELLIDOS TEXT, DNI TEXT, NOMBRE TEXT, VEHICULO2 TEXT, CENTRO TEXT, "
              "DEPARTAMENTO TEXT)",
              "CREATE TABLE fichajes (FECHA TEXT, ID_EMPLEADOS TEXT, ID_INCIDENCIAS TEXT)",
              "INSERT INTO empleados VALUES ('10', 'Luis Gil', '2'), ('11', 'NUEVA', '9'), ('12', 'BAJA', '12')",
              "INSERT INTO incidencias VALUES ('0', '1', 'E1', '1', 'Entrada normal'), ('0', '2', 'S1', '1', 'Salida normal'), "
              "('5', '1', 'E5', '2', 'Entrada medico')",
              "INSERT INTO Departamentos VALUES ('C1', 'Sala')",
              "INSERT INTO nuevos_empleados VALUES ('EVA', '3', 'EVA', '3', 'C1', 'Sala')"})
            externa->execute(QString::fromUtf8(sql));
        // Marks employee 12 as deleted at the till. Without this row he would look just like
        // employee 11, who is to be created.
        db().execute(QStringLiteral("INSERT INTO OperadoresBorrados (Codigo) VALUES ('12')"));
    }

    // Turns the result of a query on the outside file into strings, its columns joined in the
    // order selected, such as "10|E5". The SQL is read as Latin-1, so keep it to plain ASCII
    // names. The accented column was created through UTF-8.
    QStringList filasExternas(const char *sql)
    {
        QStringList r;
        db::Recordset rs = externa->query(QString::fromLatin1(sql));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList campos;
            for (int i = 0; i < rs.fieldCount(); ++i)
                campos << rs.value(i).toString();
            r << campos.join(u'|');
        }
        return r;
    }

    // The test's own connection to the outside file, used to fill it and then to read what the
    // program wrote there.
    std::unique_ptr<db::Connection> externa;
};

// Loading works in both directions: staff missing outside are proposed there, and staff missing at
// the till are created here.
TEST_P(PresenciaExternaTest, LoadingProposesAndCreatesTheMissingStaff)
{
    QStringList avisos;
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    PreparaPresenciaExterna(app());
    EXPECT_TRUE(t->state<EstadoPresenciaExterna>().PresenciaExternaCargada);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Actualizando la web ...")});
    // ANA and PEPE are added, EVA is not proposed a second time, and LUIS is left out because he
    // already has an employee. The name fills both name columns, the code fills DNI and VEHICULO2,
    // and the last two columns come from Departamentos.
    EXPECT_EQ(filasExternas("SELECT * FROM nuevos_empleados ORDER BY DNI"),
              (QStringList{QStringLiteral("ANA|1|ANA|1|C1|Sala"), QStringLiteral("EVA|3|EVA|3|C1|Sala"),
                           QStringLiteral("PEPE|4|PEPE|4|C1|Sala")}));
    db::Recordset nueva = db().query(QStringLiteral("SELECT Nombre, Activo FROM Operadores WHERE Codigo = '9'"));
    ASSERT_FALSE(nueva.isEmpty());
    EXPECT_EQ(nueva.text(QStringLiteral("Nombre")), QStringLiteral("NUEVA"));
    // The new operator starts inactive, since being known to the outside system does not mean
    // being at work.
    EXPECT_FALSE(nueva.yes(QStringLiteral("Activo")));
    EXPECT_TRUE(db().query(QStringLiteral("SELECT Codigo FROM Operadores WHERE Codigo = '12'")).isEmpty());
    // Operator code 2 leads to employee 10, the number under which his punches must go out.
    EXPECT_EQ(DameIdEmpleadoPresencia(app(), QStringLiteral("2")), QStringLiteral("10"));
}

// Shows that the incidence picked on the form is the one sent, and that with the outside system
// loaded the till keeps its own record but prints no slip.
TEST_P(PresenciaExternaTest, APunchGoesOutWithTheKindChosenAndNoSlip)
{
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
    PreparaPresenciaExterna(app());
    {
        FrmControlPresencia f(app());
        EXPECT_TRUE(f.Command3->isHidden());  // loaded already
        teclea(f, QStringLiteral("222"));
        // Of the three incidences only E1 is both an entry and of the normal kind: S1 is an exit
        // and E5 appears only with the box ticked.
        EXPECT_EQ(f.Combo1->count(), 1);
        EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("Entrada normal"));
        f.Check1->setChecked(true);
        EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("Entrada medico"));
        // The list shows the name, while the id behind it is what goes out, so the two must change
        // together when the box is ticked.
        EXPECT_EQ(f.IdIncidenciaElegida, QStringLiteral("E5"));
        f.Command1->click();
    }
    const QStringList fichajes = filasExternas("SELECT ID_EMPLEADOS, ID_INCIDENCIAS FROM fichajes");
    // The punch carries employee 10, not operator code 2.
    EXPECT_EQ(fichajes, QStringList{QStringLiteral("10|E5")});
    EXPECT_EQ(filas().size(), 1);
    EXPECT_TRUE(impreso().isEmpty());
    // An operator the outside system does not know is told so; his own
    // record is still kept.
    esperaMensaje(QStringLiteral("El operador no esta registrado correctamente en la web"));
    {
        FrmControlPresencia f(app());
        // PEPE was only proposed in nuevos_empleados. He has no row in empleados yet, so there is
        // no employee number to send his punch under.
        teclea(f, QStringLiteral("111"));
        f.Command1->click();
    }
    EXPECT_EQ(filas().size(), 2);
    // Still the punch of LUIS alone, although the till now holds two movements.
    EXPECT_EQ(filasExternas("SELECT ID_EMPLEADOS FROM fichajes").size(), 1);
}

// A movement another till made already is refused at this one and goes
// out to the outside system once, from the till that made it: on the
// attendance key and at the closing alike.
TEST_P(PresenciaExternaTest, AMovementMadeAtAnotherTillIsNotSentOutAgain)
{
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
    PreparaPresenciaExterna(app());
    // Counts the punches sent for employee 10, who is LUIS at the till.
    const auto enviados = [&] { return filasExternas("SELECT ID_EMPLEADOS FROM fichajes WHERE ID_EMPLEADOS = '10'").size(); };
    // Acts as the second till. GrabaFichaje called on its own stores the movement but sends
    // nothing outside, so a count above 0 could only come from this till's form or closing.
    Fichaje otra{QStringLiteral("2"), QStringLiteral("LUIS"), QStringLiteral("2"), QStringLiteral("Terraza"),
                 t->clock().now(), QStringLiteral("Entrada normal"), true, QString()};
    {
        FrmControlPresencia f(app());
        teclea(f, QStringLiteral("222"));
        // The form has settled on an entry before the other till acts. Were the other movement
        // stored earlier, the form would propose an exit and there would be no clash.
        ASSERT_EQ(f.Label2->text(), QStringLiteral("ENTRADA"));
        // The other till clocks him in while this screen waits.
        ASSERT_TRUE(GrabaFichaje(app(), otra));
        test::RespondeMensaje(t, QStringLiteral("FrmMensaje"),
                              QStringLiteral("El operador ya ha fichado la entrada en otro terminal. No se ha anotado nada."));
        f.Command1->click();
        t.dialogs().verifyAllShown();
    }
    // The refused movement must not be sent either: the one row at the till is the other till's,
    // and nothing went outside.
    EXPECT_EQ(enviados(), 0);
    EXPECT_EQ(filas().size(), 1);

    // The other till clocks him out; this till still has him in.
    otra.Entrada = false;
    ASSERT_TRUE(GrabaFichaje(app(), otra));
    // The call above ran in this same program and may have cleared the flag in memory. It is set
    // again to give this till its outdated view of him.
    t->state<EstadoOperadores>().ListaOperadores[2].Activo = true;
    db().execute(QStringLiteral("UPDATE Operadores SET Activo = 0 WHERE Codigo <> '2'"));
    // Everyone else is made inactive in memory as well as in the table, so the closing has only
    // LUIS to clock out and opens a single notice.
    for (int i = 1; i < t->state<EstadoOperadores>().ListaOperadores.size(); ++i)
        if (i != 2)
            t->state<EstadoOperadores>().ListaOperadores[i].Activo = false;
    test::RespondeMensaje(t, QStringLiteral("FrmMensaje"),
                          QStringLiteral("El operador ya ha fichado la salida en otro terminal. No se ha anotado nada."));
    FichaSalidaCierreCaja(app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(enviados(), 0);
    // The two rows are the other till's entry and exit. The closing was refused and added none.
    EXPECT_EQ(filas().size(), 2);
}

// TEST_P cases run only for suites instantiated like this. The derived suite needs its own line,
// and it runs only the cases declared under its own name, not those of PresenciaTest again.
TPV_ENGINE_TEST_SUITE(PresenciaTest);
TPV_ENGINE_TEST_SUITE(PresenciaExternaTest);

} // namespace
} // namespace tpv
