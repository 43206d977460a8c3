// Creating vouchers, on both engines: the creation screen stores a new
// voucher, retires an expired one, carries an active one's units over only
// with consent and only while it is unused meanwhile, and refuses bad
// fields; the VIP screen gives a card one more family voucher; the voucher
// receipt prints the stored state.
#include "customers/bonos.h"
#include "customers/frm_crea_bono.h"
#include "customers/frm_crea_bono_vip.h"
#include "customers/frm_clientes2.h"
#include "state/estado_venta.h"
#include "printing/comprobante_bono.h"

#include "core/mensajes.h"
#include "platform/print_output.h"
#include "printing/impresoras_sistema.h"
#include "state/parametros_documentos.h"
#include "support/texto_pdf.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_documentos.h"
#include "state/impresion_bonos.h"
#include "state/parametros_cobro.h"
#include "state/parametros_filas_creadas.h"
#include "support/sesion_que_falla.h"
#include "core/descripcion_familia.h"
#include "core/data_environment.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace tpv {
namespace {

// Drives the voucher screens with scripted dialogs and compares what they leave behind: the rows
// of Bonos, as bonos() renders them, and the receipts asked for, as the ImpresionBonos hook notes
// them in recibos. Expected dialogs are queued before the action that opens them, with tiempo()
// for timed notices and pregunta() for questions. The later tests call ImprimeBono directly, past
// the hook, and look at a file standing for the printer port or at a PDF. Generated codes and
// expiry checks rely on a clock at 5 March 2024, 10:00:00.
class CreaBonoTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The families the tests name: F1 for the Cortado and F9 for the VIP vouchers. The
        // Tostada's F2 is not stored here.
        db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion) VALUES ('F1', 'Cafés'), ('F9', 'Refrescos')"));
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion) VALUES "
                                    "('C1', 'F1', 'Cortado'), ('T1', 'F2', 'Tostada')"));
        // The customer has two codes: CodInterno, 12, is what a voucher stores as CodigoCliente,
        // while Codigo, VIP7, is what is typed as the card.
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre) VALUES ('12', 'VIP7', 'Eva Vip')"));
        // Replaces the receipt printing the screens ask for. Each request becomes one text, the
        // card code, R for a top-up or N for a new voucher, and the amount: "K1|N|2".
        tpv::test::Ganchos<ImpresionBonos>(t.app()).Imprime = [this](App &, const QString &codigo, bool recarga, const QString &importe) {
            recibos << codigo + u'|' + (recarga ? u'R' : u'N') + u'|' + importe;
        };
    }

    // Stores a voucher with `numero` of its `max` units already used and returns it as read back
    // from the database. An invalid `caduca`, the default, gives one that does not expire. The
    // article's name is "Cortado" whatever code is passed, which matters for the messages that
    // quote it.
    Bono guardado(const QString &tarjeta, const QString &codigo, double numero, double max, QDate caduca = QDate())
    {
        Bono b;
        b.CodigoTarjeta = tarjeta;
        b.Nombre = QStringLiteral("Cafés mes");
        b.ArticuloBono = QStringLiteral("Cortado");
        b.CodArticuloBono = codigo;
        b.MaxBono = max;
        b.FechaExpedicion = QDate(2024, 1, 1);
        b.Caduca = caduca.isValid();
        b.FechaCaduca = caduca;
        GrabaBono(t.app(), b);
        // The used units are set afterwards by SQL. The row is found by Observaciones, which this
        // function never fills itself: its value comes from GrabaBono, so the update must follow
        // that call.
        db().execute(QStringLiteral("UPDATE Bonos SET Numero = ? WHERE Observaciones = ?"), {numero, b.Observaciones});
        // first() needs a non-empty list, so the card must be found under the code just stored.
        return ExisteBono(t.app(), tarjeta).first();
    }
    // card|name|article code|family|max|used|client|observations, by card.
    QStringList bonos()
    {
        QStringList r;
        // The order is by Id, so the rows come as they were stored and last() is the newest
        // voucher. Retired vouchers are included, under their changed card codes.
        db::Recordset rs = db().query(QStringLiteral(
            "SELECT CodigoTarjeta, Nombre, CodArticuloBono, BonoFamilia, MaxBono, Numero, CodigoCliente, NombreCliente, "
            "Observaciones FROM Bonos ORDER BY Id"));
        // Numbers go through QString::number, which writes a decimal point: 2.5 here is what the
        // screen takes as "2,5".
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            r << QStringList{rs.text(QStringLiteral("CodigoTarjeta")), rs.text(QStringLiteral("Nombre")),
                             rs.text(QStringLiteral("CodArticuloBono")), rs.yes(QStringLiteral("BonoFamilia")) ? QStringLiteral("F") : QStringLiteral("A"),
                             QString::number(rs.number(QStringLiteral("MaxBono"))), QString::number(rs.number(QStringLiteral("Numero"))),
                             rs.text(QStringLiteral("CodigoCliente")) + u'/' + rs.text(QStringLiteral("NombreCliente")),
                             rs.text(QStringLiteral("Observaciones"))}
                     .join(u'|');
        return r;
    }
    // Queues the next timed notice, compares its whole text and closes it. It has to be called
    // before the click that raises the notice.
    void tiempo(const QString &texto)
    {
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            d.accept();
        });
    }
    // Queues the next question, of which just the beginning is compared, and answers it with
    // Command1 for yes or Command2 for no. `antes` runs while the question is still open, which
    // lets a test change the database between the asking and the answer.
    void pregunta(const QString &empieza, bool si, std::function<void()> antes = {})
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, empieza, si, antes](QDialog &m) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(empieza)) << t->state<EstadoDialogos>().TextoMensaje.toStdString();
            if (antes)
                antes();
            platform::ScriptedDialogs::clickButton(si ? QStringLiteral("Command1") : QStringLiteral("Command2"))(m);
        });
    }
    // Opens the creation screen for the article C1, runs `paso` on it.
    void crea(const std::function<void(FrmCreaBono &)> &paso, const QString &nombre = QStringLiteral("Bono cortados"))
    {
        // The form is built here and not found through the script, so `paso` works on its own
        // type. Capturing `f` and `paso` by reference is sound because both outlive the show()
        // call below.
        FrmCreaBono f(t.app());
        f.NombreBono = nombre;
        f.CodigoBono = QStringLiteral("C1");
        t.dialogs().expect(QStringLiteral("FrmCreaBono"), [&](QDialog &) { paso(f); });
        t.app().dialogs().show(f);
    }
    // The article C1 chosen through the search, which opens searching by name.
    void eligeCortado(FrmCreaBono &f)
    {
        // The search must be queued before Command2 is clicked, as the click opens it.
        t.dialogs().expect(QStringLiteral("FrmBuscar"), [](QDialog &d) {
            auto *txt = d.findChild<QLineEdit *>(QStringLiteral("TxtBuscar"));
            txt->setText(QStringLiteral("Cortado"));
            // accept is called by name through the meta-object, so the search form's own type is
            // not needed here.
            QMetaObject::invokeMethod(&d, "accept");
        });
        f.Command2->click();
    }

    // GoogleTest builds a new fixture for each test, so the list starts empty every time.
    QStringList recibos;
};

// Two vouchers are stored, one with the card code left blank and an article, the other with a
// typed code and a family, and then their rows and receipts are compared.
TEST_P(CreaBonoTest, ANewVoucherIsStoredUnderTheTypedOrAGeneratedCodeAndItsReceiptPrinted)
{
    crea([&](FrmCreaBono &f) {
        EXPECT_EQ(f.TxtCodigo[1]->text(), QStringLiteral("Bono cortados"));
        namespace D = ui::FrmDibujosMesas;
        // The two search buttons, Command2 and Command3, share one picture.
        const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {
            {f.Command1, D::NuevosimagenBotones48(6)}, {f.cmdSalir, D::ImageList128(1)},
            {f.Command2, D::ImageList128(6)}, {f.Command3, D::ImageList128(6)}};
        for (const auto &[boton, dibujo] : dibujos)
            EXPECT_EQ(boton->picture().toImage(), dibujo.toImage()) << boton->objectName().toStdString();
        eligeCortado(f);
        EXPECT_EQ(f.TxtArticuloBono->text(), QStringLiteral("Cortado"));
        // Choosing the article also brings in its family code, which the family box uses in the
        // second voucher.
        EXPECT_EQ(f.CodigoLabel6(), QStringLiteral("F1"));
        // A fraction is typed with a decimal comma; the row below holds it as 2.5.
        f.TxtCodigo[2]->setText(QStringLiteral("2,5"));
        tiempo(QStringLiteral("Datos grabados correctamente"));
        f.Command1->click();
        EXPECT_FALSE(f.isVisible());
    });
    // Ticking the family box turns an article choice into its family.
    crea([&](FrmCreaBono &f) {
        f.TxtCodigo[0]->setText(QStringLiteral("B-7"));
        // Setting the text by code is not the same as finishing the field, so the look-up of the
        // card's voucher is called explicitly.
        f.CargaBonoTarjeta();
        f.TxtCodigo[1]->setText(QStringLiteral("Otro"));
        eligeCortado(f);
        // The article C1 gives way to its family F1, so the voucher is stored with F1 as its code
        // and F as its mode.
        f.Check3->setChecked(true);
        EXPECT_EQ(f.TxtArticuloBono->text(), QStringLiteral("Cafés"));
        f.TxtCodigo[2]->setText(QStringLiteral("4"));
        tiempo(QStringLiteral("Datos grabados correctamente"));
        f.Command1->click();
    });
    // The blank card code became 050324100000, the day 05/03/24 followed by the time 10:00:00. No
    // customer was chosen, so both rows carry 0 and Sin Cliente.
    EXPECT_EQ(bonos(), (QStringList{QStringLiteral("050324100000|Bono cortados|C1|A|2.5|0|0/Sin Cliente|1"),
                                    QStringLiteral("B-7|Otro|F1|F|4|0|0/Sin Cliente|2")}));
    // The receipt gets the amount as it was typed, "2,5" with its comma, not the stored number.
    EXPECT_EQ(recibos, (QStringList{QStringLiteral("050324100000|N|2,5"), QStringLiteral("B-7|N|4")}));
    const Bono b = ExisteBono(t.app(), QStringLiteral("B-7")).first();
    EXPECT_FALSE(b.Caduca);
    // A voucher that does not expire still has a date in its row, 1 January 1990, so Caduca must
    // be looked at before FechaCaduca.
    EXPECT_EQ(b.FechaCaduca, QDate(1990, 1, 1));
}

// One screen stays open through all the refusals, each of which must leave it usable for the next
// attempt. The fields are corrected one at a time, so that each click meets exactly one bad field.
TEST_P(CreaBonoTest, BadFieldsAreRefusedAndNothingIsStored)
{
    struct Caso {
        const char *maximo, *mensaje;
    };
    const Caso casos[] = {{"abc", "El campo maximo tiene que ser un valor numerico"},
                          {"0", "El campo numerico tiene que ser mayor que 0"},
                          {"-1", "El campo numerico tiene que ser mayor que 0"}};
    crea([&](FrmCreaBono &f) {
        f.TxtCodigo[0]->setText(QStringLiteral("X1"));
        f.TxtCodigo[1]->clear();
        tiempo(QStringLiteral("El campo nombre bono no puede estar en blanco"));
        f.Command1->click();
        // CampoActual is the index in TxtCodigo of the refused field: 1 for the name here, 4 for
        // the day further down.
        EXPECT_EQ(f.CampoActual, 1);
        f.TxtCodigo[1]->setText(QStringLiteral("Nuevo"));
        eligeCortado(f);
        // A refused maximum is also wiped from its box, so the operator starts it afresh; the
        // three cases cover a text, zero and a negative number.
        for (const Caso &c : casos) {
            f.TxtCodigo[2]->setText(QString::fromUtf8(c.maximo));
            tiempo(QString::fromUtf8(c.mensaje));
            f.Command1->click();
            EXPECT_TRUE(f.TxtCodigo[2]->text().isEmpty()) << c.maximo;
        }
        // An expiry date the hidden group cannot form is refused.
        f.TxtCodigo[2]->setText(QStringLiteral("3"));
        f.Check2->setChecked(true);
        f.TxtCodigo[4]->setText(QStringLiteral("31"));
        // The months count from 0, so index 1 is February, and no year gives it a 31st day.
        f.Combo1->setCurrentIndex(1);
        tiempo(QStringLiteral("El campo Fecha caduca tiene que ser una de fecha valida   "));
        f.Command1->click();
        EXPECT_EQ(f.CampoActual, 4);
        // Nothing was stored, so the screen did not close by itself and the script has to leave
        // it.
        f.reject();
    });
    EXPECT_TRUE(bonos().isEmpty());
    EXPECT_TRUE(recibos.isEmpty());
}

// Covers what happens when the card code typed is already in use: an expired voucher, an active
// one for the same article, an active one for another, and one re-issued with nothing added. An
// old row is never deleted: it gets a prefix on its card code, which frees the code for the new
// voucher.
TEST_P(CreaBonoTest, AStoredVoucherIsRetiredOrCarriedOverAsTheOperatorSays)
{
    // Expired today: retired without a question.
    guardado(QStringLiteral("K1"), QStringLiteral("C1"), 0, 5, QDate(2024, 3, 5));
    // Active, same article: its 6 remaining units join the 5 typed.
    guardado(QStringLiteral("K2"), QStringLiteral("C1"), 4, 10);
    // Active, another article: kept when the operator says no.
    guardado(QStringLiteral("K3"), QStringLiteral("T1"), 0, 3);
    crea([&](FrmCreaBono &f) {
        f.TxtCodigo[0]->setText(QStringLiteral("K1"));
        f.CargaBonoTarjeta();
        // TxtCodigo[7] shows 5 for the stored voucher, which has used none of its 5 units.
        EXPECT_EQ(f.TxtCodigo[7]->text(), QStringLiteral("5"));
        EXPECT_TRUE(f.Command2->isHidden());
        f.TxtCodigo[2]->setText(QStringLiteral("2"));
        // No question is queued before this notice, since an expired voucher needs no consent. Its
        // 5 unused units are lost: the new K1 holds just the 2 typed.
        tiempo(QStringLiteral("Datos grabados correctamente"));
        f.Command1->click();
    });
    crea([&](FrmCreaBono &f) {
        f.TxtCodigo[0]->setText(QStringLiteral("K2"));
        f.CargaBonoTarjeta();
        f.TxtCodigo[2]->setText(QStringLiteral("5"));
        // The question comes first and the confirmation after it, and the two are queued in that
        // order.
        pregunta(QStringLiteral("Este bono ya existe y esta activo\r¿Desea crear el bono nuevo?"), true);
        tiempo(QStringLiteral("Datos grabados correctamente"));
        f.Command1->click();
    });
    crea([&](FrmCreaBono &f) {
        f.TxtCodigo[0]->setText(QStringLiteral("K3"));
        f.CargaBonoTarjeta();
        f.TxtCodigo[1]->setText(QStringLiteral("Cafés"));
        eligeCortado(f);
        f.TxtCodigo[2]->setText(QStringLiteral("1"));
        // The voucher of K3 is for T1, but the message says Cortado because guardado() stores that
        // name with any code. The 3 available are its 3 units less 0 used.
        pregunta(QStringLiteral("No se puede reutilizar el bono existente porque usa bono por articulo distintos\r datos bono anterior \r valido :Cortado\rDisponibles 3\r"),
                 false);
        // Answering no leads to a second notice and an emptied card box, with the screen still
        // open for another code.
        tiempo(QStringLiteral("El codigo de tarjeta ya existe"));
        f.Command1->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.TxtCodigo[0]->text().isEmpty());
        f.reject();
    });
    const QStringList b = bonos();
    // Three stored beforehand plus the replacements of K1 and K2; K3 gained none.
    ASSERT_EQ(b.size(), 5);
    // The expiry date equals today's, and that already counts as expired: the old row is renamed
    // *K1 and marked Caducado.
    EXPECT_EQ(b[0], QStringLiteral("*K1|Cafés mes|C1|A|5|0|0/Sin Cliente|Caducado"));
    // A carried-over voucher is marked with + instead of *, and keeps its 10 and 4 as they were;
    // Observaciones records when it was reused.
    EXPECT_EQ(b[1], QStringLiteral("+K2|Cafés mes|C1|A|10|4|0/Sin Cliente|Reutilizamos bono el 05/03/2024 10:00:00"));
    EXPECT_EQ(b[2], QStringLiteral("K3|Cafés mes|T1|A|3|0|0/Sin Cliente|3"));
    // Observaciones holds a number while a voucher is live. Retiring the old K1 freed its 1, and
    // the new K1 has it again; the same happens with the 2 of K2.
    EXPECT_EQ(b[3], QStringLiteral("K1|Cafés mes|C1|A|2|0|0/Sin Cliente|1"));
    // 10 - 4 used = 6 left, plus the 5 typed, makes 11, and the used count starts again at 0.
    EXPECT_EQ(b[4], QStringLiteral("K2|Cafés mes|C1|A|11|0|0/Sin Cliente|2"));
    // The receipt of K2 tells the 5 units added, not the 11 the card now holds.
    EXPECT_EQ(recibos, (QStringList{QStringLiteral("K1|N|2"), QStringLiteral("K2|N|5")}));

    // Nothing to add: the card is re-issued with the units it had left.
    recibos.clear();
    guardado(QStringLiteral("K4"), QStringLiteral("C1"), 1, 4);
    crea([&](FrmCreaBono &f) {
        f.TxtCodigo[0]->setText(QStringLiteral("K4"));
        f.CargaBonoTarjeta();
        // Zero is refused for a new card, as tested above, but is accepted here: 4 - 1 = 3 units
        // are carried over, so the new voucher is not empty.
        f.TxtCodigo[2]->setText(QStringLiteral("0"));
        pregunta(QStringLiteral("Este bono ya existe y esta activo"), true);
        tiempo(QStringLiteral("Datos grabados correctamente"));
        f.Command1->click();
    });
    const QList<Bono> k4 = ExisteBono(t.app(), QStringLiteral("K4"));
    // The old row no longer answers to K4, because its card code was changed, so a single voucher
    // is found.
    ASSERT_EQ(k4.size(), 1);
    EXPECT_EQ(k4.first().MaxBono, 3);
    EXPECT_EQ(k4.first().Numero, 0);
    EXPECT_EQ(recibos, QStringList{QStringLiteral("K4|N|0")});
}

// Consent is given for the state shown on screen. If the stored voucher has changed by the time of
// the answer, carrying over the units read earlier would give back one already spent, so the save
// must be abandoned.
TEST_P(CreaBonoTest, AVoucherUsedOnAnotherTillMeanwhileIsNotCarriedOver)
{
    guardado(QStringLiteral("K2"), QStringLiteral("C1"), 4, 10);
    // A second application on the same database plays the other till.
    test::TestApp otra(connectionString());
    crea([&](FrmCreaBono &f) {
        f.TxtCodigo[0]->setText(QStringLiteral("K2"));
        f.CargaBonoTarjeta();
        f.TxtCodigo[2]->setText(QStringLiteral("5"));
        // While the question is open the other till spends a unit.
        pregunta(QStringLiteral("Este bono ya existe"), true, [&] {
            const Bono b = ExisteBono(otra.app(), QStringLiteral("K2")).first();
            // Spends one unit by the row's Id, taking the used count from 4 to 5 after the first
            // till has read it.
            ASSERT_TRUE(UsaBono(otra.app(), b.Id, 1, UsoBono{QStringLiteral("C1"), QStringLiteral("K2")}));
        });
        // After the yes comes a second message of the same dialog, this time the refusal; the
        // confirmation notice is not expected at all.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("El bono existente ha cambiado en otra caja; vuelva a grabar"));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
        });
        f.Command1->click();
        EXPECT_TRUE(f.isVisible());
        f.reject();
    });
    // The row shows the other till's 5 used units and nothing else new: no + on the code, no
    // changed Observaciones and no second voucher.
    EXPECT_EQ(bonos(), QStringList{QStringLiteral("K2|Cafés mes|C1|A|10|5|0/Sin Cliente|1")});
    EXPECT_TRUE(recibos.isEmpty());
}

TEST_P(CreaBonoTest, ANameOfAFamilyVoucherProposesItAndLocksTheFamilyMode)
{
    Bono b;
    b.CodigoTarjeta = QStringLiteral("OLD");
    b.Nombre = QStringLiteral("Cafés mes");
    b.ArticuloBono = QStringLiteral("Cafés");
    b.CodArticuloBono = QStringLiteral("F1");
    b.BonoFamilia = true;
    b.MaxBono = 20;
    // The voucher must be stored before the screen opens, as its name is what the new voucher's
    // proposal is found by.
    GrabaBono(t.app(), b);
    crea(
        [&](FrmCreaBono &f) {
            // The screen opened with the same name, and the maximum, the family and the mode come
            // filled in from the voucher OLD.
            EXPECT_EQ(f.TxtCodigo[2]->text(), QStringLiteral("20"));
            EXPECT_EQ(f.TxtArticuloBono->text(), QStringLiteral("Cafés"));
            EXPECT_TRUE(f.Check3->isChecked());
            // click() would normally toggle the box; it stays ticked, which is how the lock shows.
            f.Check3->click();
            EXPECT_TRUE(f.Check3->isChecked());
            EXPECT_TRUE(f.FamiliaActiva());
            f.TxtCodigo[0]->setText(QStringLiteral("NEW"));
            tiempo(QStringLiteral("Datos grabados correctamente"));
            f.Command1->click();
        },
        QStringLiteral("Cafés mes"));
    // No search was made: the family F1 and the 20 units were stored as proposed, under the new
    // card code.
    EXPECT_EQ(bonos().last(), QStringLiteral("NEW|Cafés mes|F1|F|20|0|0/Sin Cliente|2"));
}

TEST_P(CreaBonoTest, TheVipScreenAddsAFamilyVoucherForTheCardsCustomer)
{
    // The VIP screen takes its voucher from the settings: BotellasFam is the family's code and
    // BotellasVip the number of units.
    t->state<ParametrosCobro>().BotellasFam = QStringLiteral("F9");
    t->state<ParametrosFilasCreadas>().BotellasVip = 4;
    guardado(QStringLiteral("VIP7"), QStringLiteral("C1"), 0, 1);
    // Shows one VIP screen, runs `paso` on it and returns Cancelado(), read after the screen has
    // closed. Each call makes a new form, so nothing typed in one remains in the next.
    const auto vip = [&](const std::function<void(FRmCreaBonoVip &)> &paso) {
        FRmCreaBonoVip f(t.app());
        t.dialogs().expect(QStringLiteral("FRmCreaBonoVip"), [&](QDialog &) { paso(f); });
        t.app().dialogs().show(f);
        return f.Cancelado();
    };
    // An unknown card is refused at Enter; a known card stores a voucher and,
    // as the card had one already, the sale goes on.
    EXPECT_FALSE(vip([&](FRmCreaBonoVip &f) {
        EXPECT_EQ(f.TxtArticuloBono->text(), QStringLiteral("Refrescos"));
        f.TxtCodigo[0]->setText(QStringLiteral("NADIE"));
        tiempo(QStringLiteral("El codigo no pertenece a ningun cliente"));
        f.ConfirmaTarjeta();
        EXPECT_TRUE(f.TxtCodigo[0]->text().isEmpty());
        // Setting the text is enough to show the holder's name. The code matches the customer's
        // Codigo, and the voucher below is stored with the CodInterno, 12.
        f.TxtCodigo[0]->setText(QStringLiteral("VIP7"));
        EXPECT_EQ(f.Text4->text(), QStringLiteral("Eva Vip"));
        f.ConfirmaTarjeta();
        tiempo(QStringLiteral("Datos grabados correctamente"));
        f.Command1->click();
    }));
    // A card with no voucher yet: stored, and the answer is "cancelled";
    // the expiry box keeps its date on a voucher stored as not expiring.
    EXPECT_TRUE(vip([&](FRmCreaBonoVip &f) {
        // NUEVA belongs to no customer either, but ConfirmaTarjeta is not called this time, and
        // the save stores the voucher with 0 and Sin Cliente.
        f.TxtCodigo[0]->setText(QStringLiteral("NUEVA"));
        // Unticking the family box shows what the family code names as an
        // article, with its family under it; ticking it hides that line.
        f.Check3->setChecked(false);
        EXPECT_TRUE(f.Label6->isVisibleTo(&f));
        f.Check3->setChecked(true);
        EXPECT_FALSE(f.Label6->isVisibleTo(&f));
        EXPECT_EQ(f.TxtArticuloBono->text(), QStringLiteral("Refrescos"));
        f.Check2->setChecked(true);
        // A day the date group cannot make is refused, emptied and focused.
        f.TxtCodigo[4]->setText(QStringLiteral("31"));
        f.Combo1->setCurrentIndex(1);
        tiempo(QStringLiteral("El campo Fecha caduca tiene que ser una de fecha valida   "));
        f.Command1->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.TxtCodigo[4]->text().isEmpty());
        // The refusal's notice has already been closed at this point, so the focus checked is the
        // one the operator is left with.
        EXPECT_EQ(f.focusWidget(), f.TxtCodigo[4]);
        f.TxtCodigo[4]->setText(QStringLiteral("09"));
        // Index 10 is November, the months counting from 0; with day 09 and year 2031 this gives
        // the 9 November 2031 checked below.
        f.Combo1->setCurrentIndex(10);
        f.TxtCodigo[5]->setText(QStringLiteral("2031"));
        tiempo(QStringLiteral("Datos grabados correctamente"));
        f.Command1->click();
    }));
    // mid(1) leaves out the voucher stored at the start. VIP7 now has two live rows, the old one
    // unchanged and under the same card code.
    EXPECT_EQ(bonos().mid(1), (QStringList{QStringLiteral("VIP7|Bono VIP|F9|F|4|0|12/Eva Vip|2"),
                                           QStringLiteral("NUEVA|Bono VIP|F9|F|4|0|0/Sin Cliente|3")}));
    for (const auto &[tarjeta, fecha] : {std::pair{"VIP7", QDate(1990, 1, 1)}, std::pair{"NUEVA", QDate(2031, 11, 9)}}) {
        // Newest first, because VIP7 has two rows and the one just created is wanted.
        const db::Recordset rs = db().query(QStringLiteral("SELECT Caduca, FechaCaduca FROM Bonos WHERE CodigoTarjeta = ? "
                                                           "ORDER BY Id DESC"),
                                            {QString::fromLatin1(tarjeta)});
        EXPECT_FALSE(rs.yes(QStringLiteral("Caduca"))) << tarjeta;
        EXPECT_EQ(rs.value(QStringLiteral("FechaCaduca")).toDate(), fecha) << tarjeta;
    }
    // A family setting that names no family closes the screen at once.
    t->state<ParametrosCobro>().BotellasFam = QStringLiteral("F404");
    {
        FRmCreaBonoVip f(t.app());
        // The script never closes the screen, it just lets pending events run, so the closing
        // checked below is the screen's own doing.
        t.dialogs().expect(QStringLiteral("FRmCreaBonoVip"), [&](QDialog &) { QCoreApplication::processEvents(); });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("No se Puede crear bonos\r")));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
        });
        t.app().dialogs().show(f);
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(bonos().size(), 3);
    // Unlike the creation screen, the VIP screen asked for no receipt with any of its vouchers.
    EXPECT_TRUE(recibos.isEmpty());
}

// The VIP screen's customer search puts the chosen customer on the voucher
// and leaves the sale's own customer as it was; a picker left changes
// nothing.
TEST_P(CreaBonoTest, TheVipCustomerSearchNamesTheHolderNotTheSalesCustomer)
{
    t->state<ParametrosCobro>().BotellasFam = QStringLiteral("F9");
    t->state<ParametrosFilasCreadas>().BotellasVip = 2;
    FRmCreaBonoVip f(t.app());
    t.dialogs().expect(QStringLiteral("FRmCreaBonoVip"), [&](QDialog &) {
        // First pass: the picker is dismissed, and the holder must still be Sin Cliente with code
        // 0.
        t.dialogs().expect(QStringLiteral("FrmClientes2"), platform::ScriptedDialogs::reject());
        f.BuscaCliente();
        EXPECT_EQ(f.Text4->text(), QStringLiteral("Sin Cliente"));
        EXPECT_EQ(f.CodigoCliente(), QStringLiteral("0"));
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &d) {
            auto &selector = static_cast<FrmClientes2 &>(d);
            // The search ignores case: "eva" finds Eva Vip. The count is asserted before row 0 is
            // chosen, since that row must exist.
            selector.Buscar(QStringLiteral("eva"));
            ASSERT_EQ(selector.Clientes().size(), 1);
            selector.EligeCliente(0);
        });
        f.BuscaCliente();
        EXPECT_EQ(f.Text4->text(), QStringLiteral("Eva Vip"));
        EXPECT_EQ(f.CodigoCliente(), QStringLiteral("12"));
        // MESA4 is no customer's card, yet the row below names Eva Vip: the holder chosen in the
        // picker survives the typing of the code.
        f.TxtCodigo[0]->setText(QStringLiteral("MESA4"));
        tiempo(QStringLiteral("Datos grabados correctamente"));
        f.Command1->click();
    });
    t.app().dialogs().show(f);
    EXPECT_EQ(bonos(), QStringList{QStringLiteral("MESA4|Bono VIP|F9|F|2|0|12/Eva Vip|1")});
    // The picker is the one that sets the sale's customer elsewhere, so the sale's code must be
    // seen to remain 0 here.
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("0"));
}

// Every notice the VIP screen opens, once closed, makes it active again: the
// family setting is read anew (one that names no family any more closes the
// screen), the family and maximum boxes are set again and the card code box
// takes the focus; a refused date still gets the focus back.
TEST_P(CreaBonoTest, EachNoticeClosedActivatesTheVipScreenAgain)
{
    // References into the application's state: assigning to them inside the script changes the
    // settings while the screen is open.
    auto &fam = t->state<ParametrosCobro>().BotellasFam;
    auto &maximo = t->state<ParametrosFilasCreadas>().BotellasVip;
    fam = QStringLiteral("F9");
    maximo = 4;
    FRmCreaBonoVip f(t.app());
    t.dialogs().expect(QStringLiteral("FRmCreaBonoVip"), [&](QDialog &) {
        EXPECT_EQ(f.focusWidget(), f.TxtCodigo[0]);
        f.Check3->setChecked(false);
        // Asserted as a precondition: if the box still said Refrescos, finding it there after the
        // notice would prove nothing.
        ASSERT_NE(f.TxtArticuloBono->text(), QStringLiteral("Refrescos"));
        // The focus is moved away so that its return to the card box can be seen.
        f.TxtCodigo[3]->setFocus();
        // An unknown card's notice.
        f.TxtCodigo[0]->setText(QStringLiteral("NADIE"));
        tiempo(QStringLiteral("El codigo no pertenece a ningun cliente"));
        f.ConfirmaTarjeta();
        EXPECT_EQ(f.TxtArticuloBono->text(), QStringLiteral("Refrescos"));
        EXPECT_EQ(f.focusWidget(), f.TxtCodigo[0]);
        EXPECT_TRUE(f.TxtCodigo[0]->text().isEmpty());
        // A refusal's notice reads the settings as they are now.
        fam = QStringLiteral("F1");
        maximo = 6;
        f.TxtCodigo[3]->setFocus();
        tiempo(QStringLiteral("El campo codigo tarjeta no puede estar en blanco"));
        // The card box was emptied by the previous refusal, so this save is refused for a blank
        // code. By the time the notice is closed the screen shows F1's name and 6 units.
        f.Command1->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.TxtArticuloBono->text(), QStringLiteral("Cafés"));
        EXPECT_EQ(f.TxtCodigo[2]->text(), QStringLiteral("6"));
        EXPECT_EQ(f.focusWidget(), f.TxtCodigo[0]);
        // A refused maximum stays empty after the activation.
        maximo = 0;
        // The card box is blank here, and a blank code gets the unknown-card notice too; it serves
        // to bring the maximum of 0 into its box.
        tiempo(QStringLiteral("El codigo no pertenece a ningun cliente"));
        f.ConfirmaTarjeta();
        EXPECT_EQ(f.TxtCodigo[2]->text(), QStringLiteral("0"));
        f.TxtCodigo[0]->setText(QStringLiteral("VIP8"));
        tiempo(QStringLiteral("El campo numerico tiene que ser mayor que 0"));
        f.Command1->click();
        EXPECT_TRUE(f.isVisible());
        // The activation writes the setting's 0 into the box, so an empty box shows that the
        // refusal clears it after the activation and not before.
        EXPECT_TRUE(f.TxtCodigo[2]->text().isEmpty());
        maximo = 6;
        // VIP8 belongs to no customer, so another notice reloads the box with 6 units. Without
        // this the save below would stop at the empty maximum and never reach the date.
        tiempo(QStringLiteral("El codigo no pertenece a ningun cliente"));
        f.ConfirmaTarjeta();
        // A refused date keeps the focus on the day after the activation.
        f.TxtCodigo[0]->setText(QStringLiteral("VIP8"));
        f.Check2->setChecked(true);
        f.TxtCodigo[4]->setText(QStringLiteral("31"));
        f.Combo1->setCurrentIndex(1);
        tiempo(QStringLiteral("El campo Fecha caduca tiene que ser una de fecha valida   "));
        f.Command1->click();
        // The activation moves the focus to the card box, so the refusal has to set it on the day
        // afterwards.
        EXPECT_EQ(f.focusWidget(), f.TxtCodigo[4]);
        // A family that is gone closes the screen after the next notice.
        fam = QStringLiteral("F404");
        // Two dialogs follow from a single call: the unknown-card notice, and, once it is closed,
        // the message that the family does not exist. They are queued in that order.
        tiempo(QStringLiteral("El codigo no pertenece a ningun cliente"));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("No se Puede crear bonos\r")));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
        });
        f.ConfirmaTarjeta();
        EXPECT_FALSE(f.isVisible());
    });
    t.app().dialogs().show(f);
    t.dialogs().verifyAllShown();
    // Every save in this test was refused, so no voucher may exist.
    EXPECT_TRUE(bonos().isEmpty());
}

TEST_P(CreaBonoTest, TheReceiptPrintsTheStoredStateOnThePort)
{
    const QString ruta = t.folder().file(QStringLiteral("puerto.prn"));
    // Creates the file empty; the temporary QFile closes it again at once, leaving it free for the
    // printing code.
    QFile(ruta).open(QIODevice::WriteOnly);
    // The port's name is looked up in the machine settings, where COM1 is given the file's path,
    // so what goes to the port can be read back.
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM1"), ruta);
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    Bono b;
    b.CodigoTarjeta = QStringLiteral("R1");
    b.NombreCliente = QStringLiteral("Ana Bono");
    b.ArticuloBono = QStringLiteral("Cafés");
    b.CodArticuloBono = QStringLiteral("F1");
    b.BonoFamilia = true;
    b.MaxBono = 10;
    b.Caduca = true;
    b.FechaCaduca = QDate(2024, 12, 31);
    GrabaBono(t.app(), b);
    // No WHERE is needed, as the table holds this one voucher. With 2.5 of 10 used, the receipt
    // must say 7,5 remaining.
    db().execute(QStringLiteral("UPDATE Bonos SET Numero = 2.5"));
    ImprimeBono(t.app(), QStringLiteral("R1"), false, QStringLiteral("10"));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString impreso = QString::fromLatin1(f.readAll());
    // The family line is compared as far as "Caf", so the byte written for the accented letter is
    // not fixed by this test.
    for (const char *texto : {"Comprobante de Historial de Bonos", "martes 05 marzo 2024 a las 10:00", "Codigo Tarjeta", "R1",
                              "Cliente : Ana Bono", "Familia del Bono : Caf", "Bono Inicial : 10", "Cantidad Usada : 2,5",
                              "Total Restante : 7,5", "Fecha Caducidad :31/12/2024"})
        EXPECT_TRUE(impreso.contains(QString::fromLatin1(texto))) << texto << impreso.toStdString();
    // A top-up receipt tells the units loaded.
    const QStringList recarga = LineasReciboBono(t.app(), ExisteBono(t.app(), QStringLiteral("R1")).first(), QStringLiteral("Cafés"),
                                                 true, QStringLiteral("5"), FormaReciboBono::Pagina);
    EXPECT_TRUE(recarga.filter(QStringLiteral("Cantidad Recargada :5")).size() == 1);
    EXPECT_TRUE(recarga.filter(QStringLiteral("Bono Inicial")).isEmpty());
}

// The receipt of a family voucher goes out also when the family's name
// cannot be read: the family is told as an unknown one.
TEST_P(CreaBonoTest, AFamilyNameThatCannotBeReadStillPrintsTheReceipt)
{
    const QString ruta = t.folder().file(QStringLiteral("puerto.prn"));
    QFile(ruta).open(QIODevice::WriteOnly);
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM1"), ruta);
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    Bono b;
    b.CodigoTarjeta = QStringLiteral("R2");
    b.NombreCliente = QStringLiteral("Ana Bono");
    b.ArticuloBono = QStringLiteral("Cafés");
    b.CodArticuloBono = QStringLiteral("F1");
    b.BonoFamilia = true;
    b.MaxBono = 10;
    GrabaBono(t.app(), b);
    // The connection is wrapped after the voucher is stored, and from here on any statement that
    // mentions MaestroFamilia fails, in upper or lower case.
    auto &sesion = test::SesionQueFalla::envuelve(t->state<DataEnvironment>().Connection1());
    sesion.falla = [](const QString &sql) { return sql.contains(QLatin1String("MaestroFamilia"), Qt::CaseInsensitive); };
    // The name falls back to a fixed text instead of passing the failure on, which is what lets
    // the receipt continue.
    EXPECT_EQ(DameDescripcionFamilia(t.app(), QStringLiteral("F1")), QStringLiteral("Familia No Codificada"));
    ImprimeBono(t.app(), QStringLiteral("R2"), false, QStringLiteral("10"));
    sesion.falla = nullptr;
    // At least one statement did fail, so the fault was really met and the fallback name was not
    // read from a table.
    EXPECT_GT(sesion.fallos, 0);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromLatin1(f.readAll()).contains(QStringLiteral("Comprobante de Historial de Bonos")));
    // The receipt's heading alone could come from a print that broke off later, so the day log is
    // checked for the error as well.
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Error al imprimir el bono"))) << t.dayLog().toStdString();
}

// A card code the vouchers do not hold prints nothing, and the operator is
// told so besides the day log.
TEST_P(CreaBonoTest, TheReceiptOfAnUnknownCardTellsTheOperator)
{
    const QString ruta = t.folder().file(QStringLiteral("puerto.prn"));
    QFile(ruta).open(QIODevice::WriteOnly);
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM1"), ruta);
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    ImprimeBono(t.app(), QStringLiteral("NO9"), false, QString());
    EXPECT_EQ(aviso, QStringLiteral("Error al imprimir el bono"));
    // The log joins the notice and the reason with nothing between them, so the expected text has
    // no space there.
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error al imprimir el bonoNo existe el bono NO9"))) << t.dayLog().toStdString();
    // The file was created empty and must remain so: no heading goes out before the voucher is
    // found.
    EXPECT_EQ(QFileInfo(ruta).size(), 0);
}

// A receipt width or margin that is not a whole number prints nothing and
// tells the operator, the setting named in the day log; a whole width
// prints.
TEST_P(CreaBonoTest, AWidthOrMarginThatIsNotAWholeNumberIsTold)
{
    const QString ruta = t.folder().file(QStringLiteral("puerto.prn"));
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM1"), ruta);
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    Bono b;
    b.CodigoTarjeta = QStringLiteral("R4");
    b.ArticuloBono = QStringLiteral("Café");
    b.MaxBono = 10;
    GrabaBono(t.app(), b);
    // Width and margin are texts in the settings, so each case gives them as typed. A decimal part
    // is refused with a comma as well as with a point.
    const struct {
        const char *ancho;
        const char *margen;
        const char *registro;  // the day log's reason; none when it prints
    } casos[] = {
        {"42,5", "0", "El ancho del ticket no es un número entero: 42,5"},
        {"cuarenta", "0", "El ancho del ticket no es un número entero: cuarenta"},
        {"40", "1.5", "El margen del ticket no es un número entero: 1.5"},
        {"40", "2", nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ancho + std::string("/") + c.margen);
        // Truncated at each pass, so the file's size tells about this case alone.
        QFile(ruta).open(QIODevice::WriteOnly | QIODevice::Truncate);
        t->state<AjustesImpresoras>().AnchoTicket = QString::fromLatin1(c.ancho);
        t->state<ParametrosDocumentos>().MargenTicket = QString::fromLatin1(c.margen);
        QString aviso;
        if (c.registro)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                aviso = t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        ImprimeBono(t.app(), QStringLiteral("R4"), false, QString());
        // Checked inside the loop, so a notice that did not appear is reported under its own case.
        t.dialogs().verifyAllShown();
        if (c.registro) {
            EXPECT_EQ(aviso, QStringLiteral("Error al imprimir el bono"));
            EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error al imprimir el bono") + QString::fromUtf8(c.registro)))
                << t.dayLog().toStdString();
            EXPECT_EQ(QFileInfo(ruta).size(), 0);
        } else {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            // The rule spans the width less the margin.
            const QByteArray impreso = f.readAll();
            // 40 less the margin of 2 gives a rule of 38 characters, ended by a carriage return
            // and line feed. The next check rules out a longer one, which would also contain these
            // 38.
            EXPECT_TRUE(impreso.contains(QByteArray(38, '_') + "\r\n")) << impreso.constData();
            EXPECT_FALSE(impreso.contains(QByteArray(39, '_'))) << impreso.constData();
        }
    }
}

// The receipt printer's name is read for "OPOS" and "TICKET" before the
// port: a print-job printer gets nothing, a raw printer its raw job, even
// when the name begins like a port.
TEST_P(CreaBonoTest, APrinterNamedLikeAPortButRawOrPrintJobIsNotThePort)
{
    Bono b;
    b.CodigoTarjeta = QStringLiteral("R3");
    b.ArticuloBono = QStringLiteral("Café");
    b.MaxBono = 10;
    GrabaBono(t.app(), b);
    // The raw printer is not installed here: its notice is what shows.
    const struct {
        const char *nombre;
        bool aviso;
    } casos[] = {{"COM_OPOS", false}, {"COMANDERA TICKET", true}};
    // Both names begin with COM. COM_OPOS must give silence, and COMANDERA TICKET must reach the
    // raw printer, whose absence raises the notice.
    for (const auto &c : casos) {
        const char *nombre = c.nombre;
        const QString ruta = t.folder().file(QStringLiteral("puerto.prn"));
        QFile(ruta).open(QIODevice::WriteOnly);
        // Each name gets a port path of its own, so if it were taken for a port the receipt would
        // land in the file and the size check would fail.
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QString::fromLatin1(nombre), ruta);
        t->state<AjustesImpresoras>().PuertoTicket = QString::fromLatin1(nombre);
        QString aviso;
        if (c.aviso)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                aviso = t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        ImprimeBono(t.app(), QStringLiteral("R3"), false, QString());
        t.dialogs().verifyAllShown();
        EXPECT_EQ(QFileInfo(ruta).size(), 0) << nombre;
        if (c.aviso) {
            EXPECT_TRUE(aviso.startsWith(QStringLiteral("La impresora COMANDERA TICKET"))) << aviso.toStdString();
        }
    }
}

// The voucher and the width are read before the printer is chosen: on a
// print-job printer an unknown card or a width that is no number is still
// told; a printer with no name draws the receipt on the current page printer.
TEST_P(CreaBonoTest, TheVoucherAndTheWidthAreReadBeforeThePrinterIsChosen)
{
    Bono b;
    b.CodigoTarjeta = QStringLiteral("R4");
    b.ArticuloBono = QStringLiteral("Café");
    b.MaxBono = 10;
    GrabaBono(t.app(), b);
    auto &sistema = t->state<ImpresorasSistema>();
    sistema.ImpresoraActual = QStringLiteral("LASER");
    const QString pdf = t.folder().file(QStringLiteral("bono.pdf"));
    QString usada;
    // Takes the place of starting a job on a page printer: it notes the printer's name and sends
    // the page to a PDF that can be read afterwards.
    sistema.Comienza = [&](platform::PageOutput &salida, const QString &nombre) {
        usada = nombre;
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    // The OPOS1 cases show the order: a bad card or width raises its notice although that printer
    // would receive nothing, and with both correct there is neither a notice nor a page.
    const struct {
        const char *impresora, *tarjeta, *ancho, *registro;
        bool dibujado;
    } casos[] = {
        {"OPOS1", "NO9", "42", "Error al imprimir el bonoNo existe el bono NO9", false},
        {"OPOS1", "R4", "4x", "Error al imprimir el bonoEl ancho del ticket no es un número entero: 4x", false},
        {"OPOS1", "R4", "42", nullptr, false},
        {"", "R4", "42", nullptr, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.impresora) + "/" + c.tarjeta + "/" + c.ancho);
        // The PDF and the noted name are cleared at each pass, so an earlier case cannot satisfy
        // the checks of a later one.
        QFile::remove(pdf);
        usada.clear();
        t->state<AjustesImpresoras>().PuertoTicket = QString::fromLatin1(c.impresora);
        t->state<AjustesImpresoras>().AnchoTicket = QString::fromLatin1(c.ancho);
        QString aviso;
        if (c.registro)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                aviso = t->state<EstadoDialogos>().TextoMensaje;
                d.accept();
            });
        ImprimeBono(t.app(), QString::fromLatin1(c.tarjeta), false, QString());
        t.dialogs().verifyAllShown();
        if (c.registro) {
            EXPECT_EQ(aviso, QStringLiteral("Error al imprimir el bono"));
            EXPECT_TRUE(t.dayLog().contains(QString::fromUtf8(c.registro))) << t.dayLog().toStdString();
        }
        // An empty name means that no page was begun, which is what the cases without a drawing
        // must show.
        EXPECT_EQ(usada, c.dibujado ? QStringLiteral("LASER") : QString());
        if (c.dibujado) {
            EXPECT_TRUE(test::TextoPdf(pdf).contains(QStringLiteral("Comprobante de Historial de Bonos")));
        }
    }
}

// The CreaBonoTest cases run only through this instantiation, as TEST_P alone registers no
// runnable test.
TPV_ENGINE_TEST_SUITE(CreaBonoTest);

} // namespace
} // namespace tpv
