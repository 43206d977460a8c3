// The customer record: the tax-identifier check, the discount entry, the
// numbering of new customers, the save (on both engines, also when another
// till took the proposed code) and the live search; the entry screen as the
// payment screen's picker opens it.
#include "core/mensajes.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "customers/datos_clientes.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/parametros_moneda.h"
#include "state/parametros_cocina.h"
#include <QComboBox>
#include "closing/frm_caja.h"
#include "customers/frm_clientes2.h"
#include "customers/frm_control_clientes.h"
#include "documents/acciones_sistema.h"
#include "customers/frm_nuevo_cliente.h"
#include "platform/db_error.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_facturacion_certificada.h"
#include "core/venta_abierta.h"
#include "support/comma_locale.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <latch>
#include <thread>
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// One row of the tax-identifier table. `nombre` becomes the suffix of the generated test name, so
// it must be unique within the table and hold only letters, digits or underscores, as GoogleTest
// requires.
struct CasoFiscal {
    const char *nombre;
    const char *tecleado;
    // True for a foreign customer, whose text skips the cleaning and the shape rules altogether:
    // "FR 123" keeps its space and is accepted.
    bool internacional;
    bool aceptado;
    const char *queda;  // the identifier box afterwards
};

class DatosFiscales : public ::testing::TestWithParam<CasoFiscal> {};

TEST_P(DatosFiscales, NormalisesOrRefuses)
{
    const CasoFiscal &c = GetParam();
    const ComprobacionFiscal r = CompruebaDatosFiscales(QString::fromUtf8(c.tecleado), c.internacional);
    EXPECT_EQ(r.aceptado, c.aceptado);
    // The text is compared for refused rows too. A refusal must hand back exactly what was typed,
    // so that the user can correct it: "123456789" stays as it is, and two blanks stay two blanks.
    EXPECT_EQ(r.texto, QString::fromUtf8(c.queda));
}

// The letter of a DNI is its number modulo 23 looked up in TRWAGMYFPDXBNJZSQVHLCKE. 12345678
// leaves 14, which is Z; 1234567 leaves 19, which is L; 0 leaves 0, which is T. A NIE puts a digit
// in place of its first letter (X is 0, Y is 1), so Y1234567 is worked out as 11234567, leaves 10
// and gets X. A wrong letter is replaced, not refused. Nine characters are not enough by
// themselves: "12A45678Z" and "123456789" are refused while "BB1234567" passes.
INSTANTIATE_TEST_SUITE_P(
    Casos, DatosFiscales,
    ::testing::Values(CasoFiscal{"DniConPuntosYLetraMinuscula", "12.345.678-z", false, true, "12345678Z"},
                      CasoFiscal{"DniLetraEquivocadaSeCorrige", "12345678A", false, true, "12345678Z"},
                      CasoFiscal{"DniSieteDigitos", "1234567", false, true, "01234567L"},
                      CasoFiscal{"DniCero", "0", false, true, "00000000T"},
                      CasoFiscal{"DniSinLetra", "12.345.678", false, true, "12345678Z"},
                      CasoFiscal{"DniNueveDigitos", "123456789", false, false, "123456789"},
                      CasoFiscal{"DniConLetrasDentro", "12A45678Z", false, false, "12A45678Z"},
                      CasoFiscal{"NieX", "X1234567L", false, true, "X1234567L"},
                      CasoFiscal{"NieYSinLetra", "Y1234567", false, true, "Y1234567X"},
                      CasoFiscal{"NieCuerpoLargo", "Z123456789", false, false, "Z123456789"},
                      // Any other identifier: nine characters once cleaned,
                      // kept as typed; no shape and no check character.
                      CasoFiscal{"NieMinusculaComoEmpresa", "x1234567l", false, true, "x1234567l"},
                      CasoFiscal{"CifOchoCaracteres", "B1234567", false, false, "B1234567"},
                      CasoFiscal{"CifConSuControl", "b-12345674", false, true, "b-12345674"},
                      CasoFiscal{"CifSinCalculoDeControl", "B12345678", false, true, "B12345678"},
                      CasoFiscal{"CifDosLetras", "BB1234567", false, true, "BB1234567"},
                      CasoFiscal{"CifConBarra", "B1234567|", false, true, "B1234567|"},
                      CasoFiscal{"CifDiezCaracteres", "B123456789", false, false, "B123456789"},
                      CasoFiscal{"CifDentroDeOtroTexto", "ESB12345674", false, false, "ESB12345674"},
                      CasoFiscal{"Vacio", "  ", false, false, "  "},
                      CasoFiscal{"InternacionalTalCual", "FR 123", true, true, "FR 123"}),
    [](const auto &info) { return std::string(info.param.nombre); });

// One row of the discount table: what is typed and the text that comes back for storing. Both
// sides are text because the decimal comma has to survive.
struct CasoDescuento {
    const char *nombre;
    const char *tecleado;
    const char *guardado;
};

class ComaDecimalLocaleDescuento : public ::testing::TestWithParam<CasoDescuento> {};

TEST_P(ComaDecimalLocaleDescuento, StoresANumberBelowAHundred)
{
    EXPECT_EQ(DescuentoValido(QString::fromUtf8(GetParam().tecleado)), QString::fromUtf8(GetParam().guardado));
}

// The limit is exclusive: "99,5" comes back unchanged and "100" already falls to "0". There is no
// lower limit, so "-5" passes. Text that is no number falls to "0" and raises no error.
INSTANTIATE_TEST_SUITE_P(Casos, ComaDecimalLocaleDescuento,
                         ::testing::Values(CasoDescuento{"Doce", "12", "12"}, CasoDescuento{"Negativo", "-5", "-5"},
                                           CasoDescuento{"ComaDecimal", "99,5", "99,5"},
                                           CasoDescuento{"Cien", "100", "0"}, CasoDescuento{"CientoCincuenta", "150", "0"},
                                           CasoDescuento{"Letras", "abc", "0"}, CasoDescuento{"Vacio", "", "0"}),
                         [](const auto &info) { return std::string(info.param.nombre); });

// Codes travel as text, but the step is arithmetic: "41" gives "42". The function works on the
// text it is handed and needs no database, hence a plain TEST without the engine fixture.
TEST(PropuestaCliente, IsTheHighestPlusOne)
{
    EXPECT_EQ(ProponeNumeroCliente(QStringLiteral("0")), QStringLiteral("1"));
    EXPECT_EQ(ProponeNumeroCliente(QStringLiteral("41")), QStringLiteral("42"));
    EXPECT_EQ(ProponeNumeroCliente(QStringLiteral("1")), QStringLiteral("2"));
}

// Base fixture for the tests that need a database, run once per engine. The tests count on an
// empty Clientes table at the start: one of them checks the total number of rows and another that
// there are none.
class FichaClienteDatos : public test::AppTest
{
protected:
    // Puts a row in with plain SQL, past the functions under test, so nothing is derived or filled
    // in on the way. The default account "00000000" counts as zero when the next account is worked
    // out. The address is always "Calle " plus the name, which the live search test relies on.
    void inserta(const QString &codigo, const QString &nombre, const QString &cuenta = QStringLiteral("00000000"),
                 const QString &telefono = QStringLiteral(" "), const QString &dni = QStringLiteral("0"))
    {
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, CuentaContable, Telefono, Dni, Direccion) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                     {codigo, nombre, cuenta, telefono, dni, QStringLiteral("Calle ") + nombre});
    }

    // A record ready to be saved. FechaAlta is set on purpose to a date that no test passes to the
    // save functions, so a stored 05/03/2024 or 06/03/2024 proves that the date argument wins over
    // the one in the record.
    FichaCliente ficha(const QString &codigo, const QString &nombre)
    {
        FichaCliente f;
        f.CodInterno = codigo;
        f.Nombre = nombre;
        f.Dni = QStringLiteral("12345678Z");
        f.Descuento = QStringLiteral("12.5");
        f.FechaAlta = QStringLiteral("01/01/2020");
        f.RecargoEquivalencia = true;
        return f;
    }
};

TEST_P(FichaClienteDatos, TheHighestCodeCountsShortNumericCodesOnly)
{
    // With no customers the highest code reads as "1", not "0", so the first code proposed on an
    // empty table would be "2".
    EXPECT_EQ(DameMaximoCliente(t.app()), QStringLiteral("1"));
    // Of these six codes 1, 2 and 57 count. The seven digits of "1234567" are too long, and
    // "9999-999" and "AB" are no numbers. Were the long one counted, the proposal would jump to
    // 1234568 instead of 58.
    for (const char *codigo : {"1", "2", "57", "1234567", "9999-999", "AB"})
        inserta(QString::fromLatin1(codigo), QStringLiteral("C") + QString::fromLatin1(codigo));
    EXPECT_EQ(DameMaximoCliente(t.app()), QStringLiteral("57"));
    EXPECT_EQ(ProponeNumeroCliente(DameMaximoCliente(t.app())), QStringLiteral("58"));
}

TEST_P(FichaClienteDatos, ANewCustomerTakesTheNextFreeCodeWhenAnotherTillTookIt)
{
    // Code 7 is taken before the save asks for it, and its account is the highest in the table, so
    // the new customer's account must come out one above it.
    inserta(QStringLiteral("7"), QStringLiteral("Ya estaba"), QStringLiteral("430000009"));
    // The other till's customer arrives between proposal and save.
    auto otra = database().openAnother();
    // Written through a second connection, as another till would do, so the application under test
    // has no knowledge of it other than what it reads from the table.
    otra->execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, CuentaContable) VALUES ('8', 'Otra caja', '00000000')"));

    // The record asks for code 7. That is taken, and so is 8, which leaves 9. The function returns
    // the code it really used; a caller must go on with that one and not with the code it put in
    // the record.
    const QString codigo = GrabaClienteNuevo(t.app(), ficha(QStringLiteral("7"), QStringLiteral("Nueva S.L.")), QDate(2024, 3, 5));
    EXPECT_EQ(codigo, QStringLiteral("9"));
    db::Recordset rs = db().query(QStringLiteral("SELECT * FROM Clientes WHERE CodInterno = '9'"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Nombre")), QStringLiteral("Nueva S.L."));
    // The record carries no trade name, so the customer's name is stored in its place with one
    // blank in front.
    EXPECT_EQ(rs.text(QStringLiteral("NombreComercial")), QStringLiteral(" Nueva S.L."));
    EXPECT_EQ(rs.text(QStringLiteral("FechaAlta")), QStringLiteral("05/03/2024"));
    // The highest account is 430000009 and the next is 430000010. The other till's "00000000"
    // counts as zero and does not disturb it.
    EXPECT_EQ(rs.text(QStringLiteral("CuentaContable")), QStringLiteral("430000010"));
    EXPECT_EQ(rs.text(QStringLiteral("TarifaPresupuesto")), QStringLiteral("1"));
    // The discount travels as the text "12.5" but lands in the column as a number. Were the point
    // misread under a comma locale, the value here would not be 12.5.
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Descuento")), 12.5);
    EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("Puntos")), 0);
    EXPECT_TRUE(rs.yes(QStringLiteral("RecargoEquivalencia")));
    EXPECT_FALSE(rs.yes(QStringLiteral("exportacioncero")));
    // Rows 7, 8 and 9: the taken codes were stepped over, not overwritten.
    EXPECT_EQ(db().query(QStringLiteral("SELECT * FROM Clientes")).recordCount(), 3);
}

TEST_P(FichaClienteDatos, AllAccountsZeroGiveAccountOne)
{
    inserta(QStringLiteral("1"), QStringLiteral("Uno"));
    // The one account in the table is "00000000", that is zero, so the next is 0 + 1. It is
    // written as "1", without padding it to the eight digits of the old one.
    GrabaClienteNuevo(t.app(), ficha(QStringLiteral("2"), QStringLiteral("Dos")), QDate(2024, 3, 5));
    EXPECT_EQ(db().query(QStringLiteral("SELECT CuentaContable FROM Clientes WHERE CodInterno = '2'")).text(QStringLiteral("CuentaContable")),
              QStringLiteral("1"));
    // The account follows the numbers, not the text order ("9" < "10").
    inserta(QStringLiteral("3"), QStringLiteral("Tres"), QStringLiteral("9"));
    inserta(QStringLiteral("4"), QStringLiteral("Cuatro"), QStringLiteral("10"));
    // The accounts are now 0, 1, 9 and 10. By number the highest is 10 and the next is 11; by text
    // it would be "9", and the new customer would get 10, which customer 4 already has.
    GrabaClienteNuevo(t.app(), ficha(QStringLiteral("5"), QStringLiteral("Cinco")), QDate(2024, 3, 5));
    EXPECT_EQ(db().query(QStringLiteral("SELECT CuentaContable FROM Clientes WHERE CodInterno = '5'")).text(QStringLiteral("CuentaContable")),
              QStringLiteral("11"));
}

TEST_P(FichaClienteDatos, AFailedSaveLeavesNoRow)
{
    FichaCliente f = ficha(QStringLiteral("3"), QString(300, u'N'));  // longer than the column
    // A database error that is not about a taken code must reach the caller. Were it treated as
    // one more collision, the save would go on trying new codes with a name that can never fit.
    EXPECT_THROW(GrabaClienteNuevo(t.app(), f, QDate(2024, 3, 5)), db::DbError);
    EXPECT_TRUE(db().query(QStringLiteral("SELECT * FROM Clientes")).isEmpty());
}

TEST_P(FichaClienteDatos, AnEditKeepsAccountAndPoints)
{
    inserta(QStringLiteral("5"), QStringLiteral("Antes"), QStringLiteral("777"));
    // Points are set straight in the table. The record saved below never sets them, so the 40 read
    // back can only be the value that was already in the row.
    db().execute(QStringLiteral("UPDATE Clientes SET Puntos = 40 WHERE CodInterno = '5'"));
    FichaCliente f = ficha(QStringLiteral("5"), QStringLiteral("Después"));
    f.RecargoEquivalencia = false;
    f.ClienteInternacional = true;
    // Without a fourth argument there is no earlier reading to compare with, and the row is
    // written whatever it holds now. The test after this one passes that argument.
    GrabaClienteModificado(t.app(), f, QDate(2024, 3, 6));
    const std::optional<FichaCliente> leida = LeeCliente(t.app(), QStringLiteral("5"));
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->Nombre, QStringLiteral("Después"));
    EXPECT_EQ(leida->FechaAlta, QStringLiteral("06/03/2024"));
    EXPECT_FALSE(leida->RecargoEquivalencia);
    EXPECT_TRUE(leida->ClienteInternacional);
    EXPECT_DOUBLE_EQ(leida->Puntos, 40);
    // The account is read straight from the table. An edit must not number the customer afresh:
    // 777 has to stay, although its name, date and check boxes change.
    EXPECT_EQ(db().query(QStringLiteral("SELECT CuentaContable FROM Clientes WHERE CodInterno = '5'")).text(QStringLiteral("CuentaContable")),
              QStringLiteral("777"));
    // A code with no row gives an empty optional, not a blank record. Callers that dereference the
    // result directly rely on the row being there.
    EXPECT_FALSE(LeeCliente(t.app(), QStringLiteral("6")));
}

// Two tills opened the same customer: the second save, over the first
// till's change, is refused and writes nothing.
TEST_P(FichaClienteDatos, AnEditOverAnotherTillsChangeIsRefused)
{
    inserta(QStringLiteral("5"), QStringLiteral("Antes"));
    // The record as both tills saw it. It stays untouched, because its address is handed to both
    // saves as the state that the row is expected to be in.
    const FichaCliente leida = *LeeCliente(t.app(), QStringLiteral("5"));
    FichaCliente primera = leida;
    primera.Telefono = QStringLiteral("600111222");
    // The row still equals `leida`, so the save goes through. From here on `leida` is out of date.
    ASSERT_TRUE(GrabaClienteModificado(t.app(), primera, QDate(2024, 3, 6), &leida));
    // Built from the same old reading, and it changes the name while the first till changed the
    // phone. It is refused all the same: the check is about the row having changed since it was
    // read, not about two tills touching one field. Written out, it would have put the old phone
    // back.
    FichaCliente segunda = leida;
    segunda.Nombre = QStringLiteral("Otro");
    // The refusal comes as a false return value, not as an exception, so a caller that ignores the
    // result would lose the edit without a sign.
    EXPECT_FALSE(GrabaClienteModificado(t.app(), segunda, QDate(2024, 3, 6), &leida));
    const FichaCliente ahora = *LeeCliente(t.app(), QStringLiteral("5"));
    EXPECT_EQ(ahora.Nombre, QStringLiteral("Antes"));
    EXPECT_EQ(ahora.Telefono, QStringLiteral("600111222"));
    // From what it reads now it saves.
    segunda = ahora;
    segunda.Nombre = QStringLiteral("Otro");
    // The expected state is now the fresh reading, which carries the first till's phone. It
    // matches the row, so the new name goes in and the phone stays.
    EXPECT_TRUE(GrabaClienteModificado(t.app(), segunda, QDate(2024, 3, 6), &ahora));
}

// Two tills adding customers at once never give them one account number.
TEST_P(FichaClienteDatos, TwoNewCustomersAtOnceGetTwoAccounts)
{
    if (!isServer())
        GTEST_SKIP() << "one till alone writes the desktop database";
    // Gives the table a non-zero highest account to count on from, so the first two customers
    // compete for the same next number, 430000002.
    inserta(QStringLiteral("1"), QStringLiteral("Primero"), QStringLiteral("430000001"));
    // A second application on the same database, so the two threads stand for two tills, each with
    // its own state.
    test::TestApp otra(connectionString());
    // The delay in milliseconds slides the second save along the first one, so that the two meet
    // at different moments: both starting together, or one starting while the other is at work or
    // done.
    for (const int retraso : {0, 10, 40, 80}) {
        // Holds both threads until the two have started, so the time taken to create a thread does
        // not add to the delay. A latch opens only once, which is why every round makes its own.
        std::latch salida(2);
        // Each thread writes its own variable, and the main thread reads them after both joins, so
        // they need no lock.
        QString a, b;
        std::thread t1([&] {
            salida.arrive_and_wait();
            // Both threads ask for the same code, 100 plus the delay, so one of them must move on
            // to another. The rounds start at 100, 110, 140 and 180, which leaves room for the
            // second customer of each round.
            a = GrabaClienteNuevo(t.app(), ficha(QString::number(100 + retraso), QStringLiteral("Ana")), QDate(2024, 3, 6));
        });
        std::thread t2([&] {
            salida.arrive_and_wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(retraso));
            b = GrabaClienteNuevo(otra.app(), ficha(QString::number(100 + retraso), QStringLiteral("Luis")), QDate(2024, 3, 6));
        });
        t1.join();
        t2.join();
        // Checks the codes; the query below checks the accounts. They are numbered separately, so
        // one could clash while the other does not.
        ASSERT_NE(a, b) << retraso;
        // The two counts agree only when no account repeats in the whole table. COUNT(DISTINCT)
        // leaves out nulls, so a customer stored without an account would show up as a difference
        // too.
        const db::Recordset rs = db().query(
            QStringLiteral("SELECT COUNT(*) AS n, COUNT(DISTINCT CuentaContable) AS d FROM Clientes"));
        EXPECT_EQ(rs.integer(QStringLiteral("n")), rs.integer(QStringLiteral("d"))) << retraso;
    }
}

TEST_P(FichaClienteDatos, TheLiveSearchMatchesByBox)
{
    // The phone is stored with two leading blanks on purpose: it must still be found by "600", and
    // the line shows it as stored.
    inserta(QStringLiteral("1"), QStringLiteral("Mariana"), QStringLiteral("0"), QStringLiteral("  600111222"), QStringLiteral("11111111H"));
    inserta(QStringLiteral("2"), QStringLiteral("Ana"), QStringLiteral("0"), QStringLiteral("944000000"), QStringLiteral("22222222J"));
    inserta(QStringLiteral("3"), QStringLiteral("Pedro"), QStringLiteral("0"), QStringLiteral("600999"), QStringLiteral("33333333P"));
    // Flattens the result to "code=text" joined with bars, so one comparison covers which
    // customers are found, their order and the wording of each line. `caja` uses the numbers of
    // the form's boxes: 0 is the tax identifier, 1 the name and 9 the phone.
    const auto busca = [&](int caja, const char *texto, bool pedidos = false) {
        QStringList r;
        for (const ClienteEnLista &c : BuscaClientesEnLista(t.app(), caja, QString::fromUtf8(texto), pedidos))
            r << c.CodInterno + u'=' + c.texto;
        return r.join(u'|').toStdString();
    };
    // The text is matched inside the name and whatever its case: "ana" finds Ana and also Mariana.
    // The order is by name, not by code, since 2 comes before 1.
    EXPECT_EQ(busca(1, "ana"), "2=Ana (22222222J)|1=Mariana (11111111H)");
    // The trailing blank is dropped before searching. Kept, "an " would match neither name.
    EXPECT_EQ(busca(1, "an "), "2=Ana (22222222J)|1=Mariana (11111111H)");
    EXPECT_EQ(busca(0, "3333"), "3=Pedro (33333333P)");
    EXPECT_EQ(busca(9, "600"), "1=Mariana (11111111H) Telf:  600111222|3=Pedro (33333333P) Telf:600999");
    // Taking orders, the address stands where the tax identifier would be, because it is what
    // tells two customers apart for a delivery.
    EXPECT_EQ(busca(9, "944", true), "2=Ana (Calle Ana) Telf:944000000");
    EXPECT_EQ(busca(1, "zzz"), "");
    // Blanks alone find nobody. Trimmed to nothing and then searched for, they would match every
    // customer.
    EXPECT_EQ(busca(1, "   "), "");
}

// Without an instantiation, GoogleTest would not run the TEST_P cases of this fixture.
TPV_ENGINE_TEST_SUITE(FichaClienteDatos);

// The entry screen from the payment screen's picker.
class FichaClienteScreen : public FichaClienteDatos
{
};

TEST_P(FichaClienteScreen, ANewCustomerIsStoredAndBecomesTheSalesCustomer)
{
    // The highest code is 41, so the entry screen must propose 42, which its label shows further
    // down.
    inserta(QStringLiteral("41"), QStringLiteral("Anterior"));
    t->state<EstadoFacturacionCertificada>().ConFacturacionCertificada = true;
    FrmClientes2 picker(t.app());
    // The expectations are registered before anything is shown and are looked up by the dialog's
    // name. Showing the picker runs this callback; its click opens the entry screen and does not
    // return until that screen closes, so the second callback runs inside the first.
    t.dialogs().expect(QStringLiteral("FrmClientes2"), [&](QDialog &) { picker.CmdNuevo->click(); });
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [this](QDialog &d) {
        auto &f = static_cast<FrmNuevoCliente &>(d);
        EXPECT_EQ(f.Modo(), ModoCliente::Nuevo);
        EXPECT_EQ(f.Label10->text(), QStringLiteral("42"));
        EXPECT_EQ(f.txtNombre[0]->text(), QStringLiteral("00000042X"));
        // A blank name is refused and nothing is stored.
        f.txtNombre[0]->setText(QStringLiteral("1234567"));
        // Registered before the click on save, because the message is modal and blocks inside that
        // click. The text is read from the shared dialog state, which the caller fills before
        // showing the message.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("El Campo NOMBRE no puede estar en BLANCO"));
            m.accept();
        });
        f.FpGrabar->click();
        EXPECT_TRUE(f.isVisible());
        // The refused save has already put the corrected identifier back in its box: 1234567
        // became 01234567L. The e-mail box got its filler text in the same attempt. Only the row
        // in the table was held back.
        EXPECT_EQ(f.txtNombre[0]->text(), QStringLiteral("01234567L"));
        EXPECT_EQ(f.txtNombre[14]->text(), QStringLiteral("Sin Email"));
        // A wrong tax id is refused.
        f.txtNombre[0]->setText(QStringLiteral("B123"));
        f.txtNombre[1]->setText(QStringLiteral("Talleres Sur"));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Datos fiscales no validos"));
            m.accept();
        });
        f.FpGrabar->click();
        EXPECT_TRUE(f.isVisible());
        // A number of nine digits has no letter: told so, then refused.
        f.txtNombre[0]->setText(QStringLiteral("123456789"));
        // Two dialogs come out of one click, in this order: first the explanation about the
        // digits, then the general refusal. Both have to be expected before the click.
        t.dialogs().expect(QStringLiteral("QMessageBox"), [](QDialog &m) {
            EXPECT_EQ(static_cast<QMessageBox &>(m).text(), QStringLiteral("ERROR : el DNI debe de tener 7 o 8 números"));
            m.accept();
        });
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Datos fiscales no validos"));
            m.accept();
        });
        f.FpGrabar->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.txtNombre[0]->text(), QStringLiteral("123456789"));
        // A company's number of nine characters is taken as typed.
        f.txtNombre[0]->setText(QStringLiteral("BB1234567"));
        // Beyond the limit, so it is stored as 0 with no message; the sale's discount is checked
        // for that 0 below.
        f.txtNombre[6]->setText(QStringLiteral("150"));
        f.Check2->setChecked(true);
        // No message is expected this time: the save goes through and the entry screen closes by
        // itself, and the picker closes after it with the new customer chosen.
        f.FpGrabar->click();
    });
    // Everything scripted above happens inside this call; the checks below see the state that is
    // left once both dialogs have closed.
    t->dialogs().show(picker);
    EXPECT_TRUE(picker.Resultado().Elegido);
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("42"));
    EXPECT_EQ(t->state<EstadoClienteVenta>().NombreClienteVenta, QStringLiteral("Talleres Sur"));
    // Despite its name this holds the tax identifier. The customer's code, 42, is in
    // ClienteActual.
    EXPECT_EQ(t->state<EstadoClienteVenta>().CodigoClienteVenta, QStringLiteral("BB1234567"));
    EXPECT_DOUBLE_EQ(t->state<EstadoVenta>().DescuentoActual, 0);
    const std::optional<FichaCliente> f = LeeCliente(t.app(), QStringLiteral("42"));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Dni, QStringLiteral("BB1234567"));
    EXPECT_TRUE(f->RecargoEquivalencia);
    // The notes were left blank, and a filler text is stored for them. Code that adds to the notes
    // has to know that text and replace it.
    EXPECT_EQ(f->Observaciones, QStringLiteral("Sin Observaciones"));
    // The plain prompt is what a caller that names no mode gets.
    EXPECT_EQ(FrmNuevoCliente(t.app()).Modo(), ModoCliente::Teclado);
}

// Taking an order, a phone searched for is the new customer's phone; in a
// shop the picker stays open and lists the new customer under the search.
TEST_P(FichaClienteScreen, ANewCustomerTakesTheSearchedPhoneAndAShopKeepsThePickerOpen)
{
    // Set before the picker is built, together with the shop setting, so that the forms find them
    // in place whenever they read them.
    t->state<ParametrosCocina>().ModoPedidos = true;
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    FrmClientes2 picker(t.app());
    t.dialogs().expect(QStringLiteral("FrmClientes2"), [&](QDialog &d) {
        // Nobody has this phone, so the list is empty; that search text is what the entry screen
        // then takes over as the phone.
        picker.Buscar(QStringLiteral("600123123"));
        EXPECT_TRUE(picker.Clientes().isEmpty());
        // Returns once the entry screen has closed, so the next lines already see the list read
        // again.
        picker.CmdNuevo->click();
        EXPECT_TRUE(picker.isVisible());
        ASSERT_EQ(picker.Clientes().size(), 1);
        EXPECT_EQ(picker.Clientes().first().Nombre, QStringLiteral("Talleres Sur"));
        EXPECT_EQ(picker.TxtBuscar->text(), QStringLiteral("600123123"));
        // In a shop nothing closes the picker after the save, so the test must leave it itself or
        // the show call would never return.
        d.reject();
    });
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [](QDialog &d) {
        auto &f = static_cast<FrmNuevoCliente &>(d);
        EXPECT_EQ(f.txtNombre[9]->text(), QStringLiteral("600123123"));
        f.txtNombre[0]->setText(QStringLiteral("12.345.678"));
        f.txtNombre[1]->setText(QStringLiteral("Talleres Sur"));
        f.FpGrabar->click();
    });
    t->dialogs().show(picker);
    t.dialogs().verifyAllShown();
    // The customer was stored and listed, but not chosen: that takes a separate step in a shop.
    EXPECT_FALSE(picker.Resultado().Elegido);
}

// The entry screen left without saving: a shop's picker lists again and
// stays open; elsewhere the picker closes as left, nothing chosen.
TEST_P(FichaClienteScreen, LeavingTheNewCustomerScreenClosesThePickerOutsideAShop)
{
    inserta(QStringLiteral("5"), QStringLiteral("Bar Pepe"));
    for (const bool tienda : {false, true}) {
        SCOPED_TRACE(tienda ? "shop" : "bar");
        t->state<ParametrosPantallaVentas>().EsTienda = tienda;
        FrmClientes2 picker(t.app());
        // Noted inside the callback and checked after the picker has closed, when its visibility
        // would no longer tell anything.
        bool abierto = false;
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [&](QDialog &d) {
            picker.Buscar(QStringLiteral("Pepe"));
            picker.CmdNuevo->click();
            abierto = picker.isVisible();
            // In the bar case the picker has already closed itself by now, and there is nothing
            // left to reject.
            if (abierto) {
                EXPECT_EQ(picker.Clientes().size(), 1);
                d.reject();
            }
        });
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [](QDialog &d) { d.reject(); });
        // Both rounds end as rejected, for different reasons: the bar's picker closes by itself,
        // the shop's because the callback leaves it.
        EXPECT_EQ(t->dialogs().show(picker), QDialog::Rejected);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(abierto, tienda);
        EXPECT_FALSE(picker.Resultado().Elegido);
    }
}

TEST_P(FichaClienteScreen, EditingShowsTheRowAndStoresTheChange)
{
    inserta(QStringLiteral("5"), QStringLiteral("Bar Pepe"));
    inserta(QStringLiteral("C7"), QStringLiteral("Carla"));
    inserta(QStringLiteral("0"), QStringLiteral("Clientes Varios"));
    // The sale has a customer other than the one to be edited, to show at the end that an edit
    // leaves the sale's customer alone.
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("0"));
    FrmClientes2 picker(t.app());
    t.dialogs().expect(QStringLiteral("FrmClientes2"), [&](QDialog &d) {
        // Lists all the customers, ordered by name: Bar Pepe in row 0, Carla in row 1 and Clientes
        // Varios in row 2. The row numbers used below depend on that order.
        picker.SonicClickUltra2->click();
        ASSERT_EQ(picker.Clientes().size(), 3);
        // The customer whose code reads as 0, and one whose code is no
        // number, are not edited: no entry screen.
        for (const int fila : {2, 1}) {
            // One entry screen is expected in the whole test, and its callback checks for code 5.
            // Were row 2 or row 1 to open the screen, that expectation would be used up on the
            // wrong customer and the test would fail.
            picker.TocaFila(fila);
            picker.CmdEditar->click();
        }
        // Edited from a search, the whole list comes back, the search
        // dropped: the renamed customer no longer matches it.
        picker.Buscar(QStringLiteral("Pepe"));
        ASSERT_EQ(picker.Clientes().size(), 1);
        picker.TocaFila(0);
        picker.CmdEditar->click();
        EXPECT_EQ(picker.Clientes().size(), 3);
        EXPECT_TRUE(picker.TxtBuscar->text().isEmpty());
        // The new name still sorts first, so the edited customer keeps row 0 and the name can be
        // read from there.
        EXPECT_EQ(picker.Rejilla->item(0, 2)->text(), QStringLiteral("Bar Pepa"));
        d.reject();
    });
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [](QDialog &d) {
        auto &f = static_cast<FrmNuevoCliente &>(d);
        EXPECT_EQ(f.Modo(), ModoCliente::Edicion);
        EXPECT_EQ(f.Label10->text(), QStringLiteral("5"));
        EXPECT_EQ(f.txtNombre[1]->text(), QStringLiteral("Bar Pepe"));
        EXPECT_EQ(f.txtObservaciones->toPlainText(), QStringLiteral("Sin Observaciones"));
        EXPECT_EQ(f.txtNombre[15]->text(), QStringLiteral("05/03/2024"));
        // Editing, ENTER walks from the name to the address (the trade name
        // is passed over) and from the card to the phone.
        f.activateWindow();
        // Pairs of the box the walk starts from and the box it must reach: 1 to 2 passes over the
        // trade name, box 21, and 7 to 9 passes over box 8. The window was activated first because
        // Qt reports a focus widget only for the active window.
        for (const auto &[desde, hasta] : {std::pair{1, 2}, std::pair{7, 9}}) {
            f.txtNombre[desde]->setFocus();
            f.FpEnter->click();
            EXPECT_EQ(QApplication::focusWidget(), f.txtNombre[hasta]) << desde;
        }
        f.txtNombre[1]->setText(QStringLiteral("Bar Pepa"));
        f.FpGrabar->click();
    });
    t->dialogs().show(picker);
    // Code 5 was edited and the sale still belongs to customer 0.
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("0"));
    EXPECT_EQ(LeeCliente(t.app(), QStringLiteral("5"))->Nombre, QStringLiteral("Bar Pepa"));
}

TEST_P(FichaClienteScreen, TouchingALineOfTheLiveSearchChoosesThatCustomer)
{
    inserta(QStringLiteral("1"), QStringLiteral("Mariana"), QStringLiteral("0"), QStringLiteral("600111222"), QStringLiteral("11111111H"));
    FrmNuevoCliente f(t.app(), nullptr, ModoCliente::Nuevo);
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &) {
        // A touch on the tax-id box takes its whole text; the name box not.
        f.txtNombre[1]->setText(QStringLiteral("ab"));
        // The tax-id box starts filled with the proposed identifier. Were it empty, the selection
        // check below would compare two empty texts and prove nothing.
        ASSERT_FALSE(f.txtNombre[0]->text().isEmpty());
        for (const int caja : {1, 0}) {
            QTest::mouseClick(f.txtNombre[caja], Qt::LeftButton, {}, QPoint(4, 4));
            // Lets anything the click has left in the event queue run before the selection is
            // looked at.
            QCoreApplication::processEvents();
            // All the parts must hold for box 0, and at least one must fail for box 1. The name
            // box holds "ab", so a touch there that selects nothing makes the selected text differ
            // from the whole.
            EXPECT_EQ(f.txtNombre[caja]->hasFocus() && f.txtNombre[caja]->selectedText() == f.txtNombre[caja]->text(),
                      caja == 0) << caja;
        }
        // The search starts at the third character: "ma" opens no list although it would match
        // Mariana, and "mar" does.
        f.txtNombre[1]->setText(QStringLiteral("ma"));
        EXPECT_FALSE(f.List1->isVisible());
        f.txtNombre[1]->setText(QStringLiteral("mar"));
        ASSERT_TRUE(f.List1->isVisible());
        ASSERT_EQ(f.List1->count(), 1);
        EXPECT_EQ(f.List1->item(0)->text(), QStringLiteral("Mariana (11111111H)"));
        // Right under the box typed in, its right edge on the name box's,
        // the close key at its top-right corner; for the phone box too.
        for (const int caja : {1, 9}) {
            SCOPED_TRACE(caja);
            if (caja == 9)
                f.txtNombre[9]->setText(QStringLiteral("600"));
            ASSERT_TRUE(f.List1->isVisible());
            const QRect lista = f.List1->geometry(), nombre = f.txtNombre[1]->geometry();
            // QRect::bottom() is the last row inside the rectangle, so one more is the first row
            // below the box: the list touches it without covering it or leaving a gap.
            EXPECT_EQ(lista.top(), f.txtNombre[caja]->geometry().bottom() + 1);
            EXPECT_EQ(lista.right(), nombre.right());
            EXPECT_TRUE(f.fpBtn9->isVisible());
            EXPECT_EQ(f.fpBtn9->geometry().topRight(), lista.topRight());
        }
        // Choosing a line closes the form as accepted with that customer's code as the result,
        // whatever was being typed for a new one.
        f.EligeDeLista(0);
    });
    EXPECT_EQ(t->dialogs().show(f), QDialog::Accepted);
    EXPECT_EQ(f.Resultado(), std::optional<QString>(QStringLiteral("1")));
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("1"));
    EXPECT_EQ(t->state<EstadoClienteVenta>().NombreClienteVenta, QStringLiteral("Mariana"));
    // With customer 1 in the table the new one would have been number 2. No such row exists, so
    // choosing from the list discards the half-filled form.
    EXPECT_TRUE(LeeCliente(t.app(), QStringLiteral("2")) == std::nullopt);
}

TEST_P(FichaClienteScreen, TheSearchPromptHandsBackTheStoredCondition)
{
    FrmNuevoCliente f(t.app(), nullptr, ModoCliente::Busqueda);
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &) {
        f.txtTexto->setText(QStringLiteral("pepe"));
        // Goes through the form's own ENTER handling, which accepts the prompt and keeps the text
        // as its result.
        f.PulsaEnter();
    });
    t->dialogs().show(f);
    // The test sets no condition; searching by name is what the prompt hands back when nobody has
    // changed it.
    EXPECT_EQ(f.CondicionBusqueda(), QStringLiteral("NOMBRE"));
    EXPECT_EQ(f.Resultado(), std::optional<QString>(QStringLiteral("pepe")));
}

TEST_P(FichaClienteScreen, ThePromptReturnsTheTextAcceptedOrNothingWhenLeft)
{
    // Observations mode: its own title, the text handed in and the text
    // typed cut to the length asked.
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [this](QDialog &d) {
        auto &f = static_cast<FrmNuevoCliente &>(d);
        EXPECT_EQ(f.Modo(), ModoCliente::Observaciones);
        // The title handed in goes to the shared dialog state, while the label of this mode shows
        // its own. Both are checked, because they differ here.
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Nota"));
        EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("Observaciones"));
        EXPECT_EQ(f.txtTexto->text(), QStringLiteral("abc"));
        // The limit of 3 works on what is typed as well: QLineEdit cuts a text set on it to its
        // maximum length, so "nota nueva" stays as "not", which is what the call returns.
        f.txtTexto->setText(QStringLiteral("nota nueva"));
        d.accept();
    });
    EXPECT_EQ(FrmNuevoCliente::pide(t.app(), nullptr, QStringLiteral("Nota"), QStringLiteral("abcdef"), 3,
                                    ModoCliente::Observaciones),
              std::optional<QString>(QStringLiteral("not")));

    // The plain prompt starts from the text handed in; an empty answer is
    // an answer; leaving gives none.
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [](QDialog &d) {
        EXPECT_EQ(static_cast<FrmNuevoCliente &>(d).txtTexto->text(), QStringLiteral("ana@bar.es"));
        d.accept();
    });
    EXPECT_EQ(FrmNuevoCliente::pide(t.app(), nullptr, QStringLiteral("Direccion email"), QStringLiteral("ana@bar.es")),
              std::optional<QString>(QStringLiteral("ana@bar.es")));
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [](QDialog &d) {
        EXPECT_EQ(static_cast<FrmNuevoCliente &>(d).lblTitulo->text(), QStringLiteral("Matricula"));
        d.accept();
    });
    // Accepting with nothing typed returns an optional that holds an empty text. Callers have to
    // ask whether there is a value, not whether the text is empty, or they would take an accepted
    // blank for a cancel.
    EXPECT_EQ(FrmNuevoCliente::pide(t.app(), nullptr, QStringLiteral("Matricula")), std::optional<QString>(QString()));
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [](QDialog &d) {
        static_cast<FrmNuevoCliente &>(d).txtTexto->setText(QStringLiteral("no vale"));
        d.reject();
    });
    // The box held "no vale" when the prompt was left; that text is dropped and does not come back
    // as an answer.
    EXPECT_EQ(FrmNuevoCliente::pide(t.app(), nullptr, QStringLiteral("Matricula")), std::nullopt);
    t.dialogs().verifyAllShown();
}

// The prompt takes 50 characters, a text handed in cut to them, unless its
// caller holds more: a notice to send keeps 200, a list of tickets to
// invoice runs as long as it needs. Each reached through its key.
TEST_P(FichaClienteScreen, ThePromptTakesFiftyCharactersUnlessItsCallerHoldsMore)
{
    // Longer than both fixed limits, 50 and 200, so the cut shows in each of them, and short
    // enough to fit whole where there is no limit.
    const QString largo(300, u'x');
    FrmCaja caja(t.app());
    // The closing screen hands its own notes to the prompt, so a text beyond the limit is already
    // there when the keyboard key is pressed.
    caja.TxtObserva->setText(largo);
    FrmControlClientes cuentas(t.app());
    // The key that invoices tickets works on the customer named here, so it is set before that key
    // is pressed.
    cuentas.ClienteCodigo = QStringLiteral("41");
    // One row per way into the prompt. The actions capture the two forms and the long text by
    // reference, so those must be declared before the table and outlive it.
    const struct {
        const char *titulo;
        int largo;
        bool pregunta;  // a question answered yes comes first
        std::function<void()> pulsa;
    } casos[] = {
        {"Matricula", 50, false, [&] { FrmNuevoCliente::pide(t.app(), nullptr, QStringLiteral("Matricula"), largo); }},
        {"Observaciones", 50, false, [&] { caja.CmdTeclado->click(); }},
        {"Escriba el mensaje a enviar", 200, true, [&] { EnviaMensajeWeb(t.app(), nullptr); }},
        {"Números de los tickets a facturar", FrmNuevoCliente::kSinLargoMaximo, false,
         [&] { cuentas.CmdFacturaTickets->click(); }},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.titulo);
        // This question comes before the prompt and is answered by pressing its Command1 key. Left
        // unexpected, it would stop the case before the prompt ever opened.
        if (caso.pregunta)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &d) {
            auto &p = static_cast<FrmNuevoCliente &>(d);
            EXPECT_EQ(p.lblTitulo->text(), QString::fromUtf8(caso.titulo));
            EXPECT_EQ(p.txtTexto->maxLength(), caso.largo);
            p.txtTexto->setText(largo);
            // The length after the cut is the smaller of the limit and 300: 50, 200, or all 300.
            // The cast is there because std::min needs both arguments to be of one type.
            EXPECT_EQ(p.txtTexto->text().size(), std::min(caso.largo, int(largo.size())));
            // Leaving the prompt keeps the cases free of effects: no message is sent and no ticket
            // is invoiced.
            d.reject();
        });
        caso.pulsa();
        // Checked in every round, so a key that opened no prompt is reported under its own title
        // and its expectation does not spill over into the next case.
        t.dialogs().verifyAllShown();
    }
}

// Each sign key types its character at the caret of the focused field; the
// point key types a point there unless the discount is the current field.
TEST_P(FichaClienteScreen, TheSignKeysTypeTheirCharacterAtTheCaret)
{
    FrmNuevoCliente f(t.app(), nullptr, ModoCliente::Nuevo);
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &d) {
        f.activateWindow();
        f.txtNombre[1]->setFocus();
        f.txtNombre[1]->setText(QStringLiteral("ab"));
        // The caret goes between the "a" and the "b". A key that typed at the end of the text
        // instead would give "abº" and be caught at once.
        f.txtNombre[1]->setCursorPosition(1);
        QString esperado = QStringLiteral("ab");
        const std::pair<ui::TouchButton *, const char *> teclas[] = {
            {f.fpBtn4, "º"}, {f.fpBtn3, "\\"}, {f.fpBtn8, "-"},  {f.fpBtn6, "/"},
            {f.fpBtn5, "@"}, {f.FpComa, ","},   {f.fpPunto, "."}, {f.FpEspacio, " "}};
        for (const auto &[tecla, signo] : teclas) {
            SCOPED_TRACE(signo);
            ASSERT_NE(tecla, nullptr);
            EXPECT_EQ(tecla->objectName().isEmpty(), false);
            tecla->click();
            // The caret moves on after each sign, so the next one lands just before the final "b":
            // "ab", "aºb", "aº\b", and so on. Inserting at the length minus one follows the same
            // path.
            esperado.insert(esperado.size() - 1, QString::fromUtf8(signo));
            EXPECT_EQ(f.txtNombre[1]->text(), esperado);
        }
        d.reject();
    });
    EXPECT_EQ(t->dialogs().show(f), QDialog::Rejected);
    t.dialogs().verifyAllShown();
}

TEST_P(FichaClienteScreen, TheOnScreenKeyboardWritesIntoTheFields)
{
    FrmNuevoCliente f(t.app(), nullptr, ModoCliente::Nuevo);
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &d) {
        f.activateWindow();
        // Letters go to the end of the current field, wherever the caret is.
        f.txtNombre[1]->setFocus();
        // The keyboard starts in capitals, so the first letter comes out as "Q".
        f.FbTeclado[0]->click();  // Q
        f.fpBtn1->click();
        // The caption names the case now in force, not the one that a further touch would bring:
        // it reads "Minus." once the letters are lower case, and the "ñ" typed next confirms it.
        EXPECT_EQ(f.fpBtn1->caption(), QStringLiteral("Bloq. Minus."));
        f.FbTeclado[19]->click();  // ñ
        EXPECT_EQ(f.txtNombre[1]->text(), QStringLiteral("Qñ"));
        f.fpBtn1->click();
        EXPECT_EQ(f.FbTeclado[19]->caption(), QStringLiteral("Ñ"));
        // The other keys type at the caret of the focused field.
        f.txtNombre[6]->setFocus();
        f.FpNumeros[1]->click();
        // In the discount box the point key gives the decimal comma; in the other fields it types
        // a point.
        f.fpPunto->click();
        f.FpNumeros[5]->click();
        EXPECT_EQ(f.txtNombre[6]->text(), QStringLiteral("1,5"));
        // Takes off the last character: "1,5" becomes "1,".
        f.fpBtn2->click();
        EXPECT_EQ(f.txtNombre[6]->text(), QStringLiteral("1,"));
        // A full field does not grow.
        f.txtNombre[9]->setText(QStringLiteral("600111222"));
        f.txtNombre[9]->setFocus();
        f.FbTeclado[0]->click();
        EXPECT_EQ(f.txtNombre[9]->text(), QStringLiteral("600111222"));
        // Touched, the notes open their editor over the panel with their
        // text, "Grabar" and "Salir" hidden; the letters go there, ENTER
        // starts a new line, and "Aceptar" puts the text back.
        f.txtObservaciones->setPlainText(QStringLiteral("Llamar"));
        // The click goes to the viewport because a QPlainTextEdit receives its mouse events there
        // and not on the outer widget.
        QTest::mouseClick(f.txtObservaciones->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        ASSERT_TRUE(f.Frame11->isVisible());
        EXPECT_TRUE(f.txtNotas->hasFocus());
        EXPECT_EQ(f.txtNotas->toPlainText(), QStringLiteral("Llamar"));
        EXPECT_FALSE(f.FpGrabar->isVisible());
        EXPECT_FALSE(f.FpSalir->isVisible());
        EXPECT_GE(f.Frame11->width(), f.FrameCentrado->width());
        f.FbTeclado[2]->click();  // E
        EXPECT_EQ(f.txtNotas->toPlainText(), QStringLiteral("LlamarE"));
        // The phone box had the focus before the notes were touched. It is checked again to show
        // that the letters now go to the editor and no longer to the last field used.
        EXPECT_EQ(f.txtNombre[9]->text(), QStringLiteral("600111222"));
        f.FpEnter->click();
        f.FbTeclado[0]->click();  // Q
        EXPECT_EQ(f.txtNotas->toPlainText(), QStringLiteral("LlamarE\nQ"));
        // The editor works on a copy: the notes on the form keep their old text until the accept
        // key puts the new one back.
        EXPECT_EQ(f.txtObservaciones->toPlainText(), QStringLiteral("Llamar"));
        f.fpBtn7->click();
        EXPECT_FALSE(f.Frame11->isVisible());
        EXPECT_TRUE(f.FpGrabar->isVisible());
        EXPECT_TRUE(f.FpSalir->isVisible());
        EXPECT_EQ(f.txtObservaciones->toPlainText(), QStringLiteral("LlamarE\nQ"));
        // The keys carry their pictures.
        namespace D = ui::FrmDibujosMesas;
        // The pictures are compared as images because QPixmap has no comparison of its own.
        const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {{f.fpBtn7, D::ImageList48(33)},
                                                                 {f.FpSalir, D::ImageList128(1)},
                                                                 {f.FpGrabar, D::NuevosimagenBotones48(6)},
                                                                 {f.Command1, D::NuevosimagenBotones128(2)}};
        for (const auto &[tecla, dibujo] : dibujos)
            EXPECT_EQ(tecla->picture().toImage(), dibujo.toImage()) << tecla->objectName().toStdString();
        // The ENTER walk into the notes opens the editor too.
        f.txtNombre[9]->setFocus();
        f.FpEnter->click();
        EXPECT_TRUE(f.Frame11->isVisible());
        EXPECT_TRUE(f.txtNotas->hasFocus());
        // Closes the editor with the same key as before, so that the next ENTER starts its walk
        // with the notes already accepted.
        f.fpBtn7->click();
        // Past the notes accepted, a new customer's walk goes on to field
        // 11, the notes as they were.
        const QString notas = f.txtObservaciones->toPlainText();
        f.FpEnter->click();
        EXPECT_EQ(QApplication::focusWidget(), f.txtNombre[11]);
        EXPECT_FALSE(f.Frame11->isVisible());
        EXPECT_EQ(f.txtObservaciones->toPlainText(), notas);
        // Elsewhere it walks: from the name to the trade name, then the address.
        f.txtNombre[1]->setFocus();
        f.FpEnter->click();
        // For a new customer the walk stops at the trade name, box 21, between name and address;
        // when editing it goes from box 1 straight to box 2.
        EXPECT_EQ(QApplication::focusWidget(), f.txtNombre[21]);
        f.FpEnter->click();
        EXPECT_EQ(QApplication::focusWidget(), f.txtNombre[2]);
        d.reject();
    });
    EXPECT_EQ(t->dialogs().show(f), QDialog::Rejected);
}

// The four parts share one column, separated by "#", and the place of each part is its meaning. A
// dash fills an empty one, as in "X#-#1+1#P1".
TEST(DatosPeluqueria, PackedInFaxWithADashForAnEmptyPart)
{
    EXPECT_EQ(EmpaquetaDatosPeluqueria({QStringLiteral("X"), QString(), QStringLiteral("1+1"), QStringLiteral("P1")}),
              QStringLiteral("X#-#1+1#P1"));
    struct Caso {
        const char *fax;
        const char *partes;
    } const casos[] = {
        {"X#-#1+1#P1", "X|-|1+1|P1"},
        {"X#20 vol", "X|20 vol||"},
        {"", "|||"},
        {"A#B#C#D#E", "A|B|C|D"},
    };
    for (const Caso &c : casos) {
        const DatosPeluqueria d = LeeDatosPeluqueria(QString::fromUtf8(c.fax));
        EXPECT_EQ(QStringList({d.Producto, d.Oxidacion, d.Mezcla, d.Peluquero}).join(u'|'), QString::fromUtf8(c.partes)) << c.fax;
    }
    const DatosPeluqueria d{QStringLiteral("X"), QStringLiteral("20 vol"), QStringLiteral("1+1"), QStringLiteral("P1")};
    const QString linea = QStringLiteral("Fecha :01/02/2024 Producto X Oxidación 20 vol Mezcla 1+1 Operador P1");
    // The filler text for blank notes is replaced by the treatment line; notes with real content
    // keep it and get the line after a carriage return.
    EXPECT_EQ(AnadeObservacionPeluqueria(QStringLiteral("Sin Observaciones"), QStringLiteral("01/02/2024"), d), linea);
    EXPECT_EQ(AnadeObservacionPeluqueria(QStringLiteral("Alérgica"), QStringLiteral("01/02/2024"), d),
              QStringLiteral("Alérgica\r") + linea);
}

// A hairdresser's customer carries its last colour treatment: the "+ Datos"
// panel shows it as stored, the save packs it into fax with the row and,
// when asked, adds it to the notes.
TEST_P(FichaClienteScreen, TheHairdresserPanelKeepsTheLastColourTreatment)
{
    t->state<ParametrosPantallaVentas>().EsPeluqueria = true;
    inserta(QStringLiteral("5"), QStringLiteral("Ana"));
    // Two parts out of four, so the panel must fill the first two boxes from them and leave the
    // others blank.
    db().execute(QStringLiteral("UPDATE Clientes SET fax = 'Y#10 vol', fechaalta = ? WHERE CodInterno = '5'"), {QDate(2023, 1, 2)});
    // A form in edit mode takes its customer from the current sale, so this must be set before the
    // form is built.
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("5"));
    {
        FrmNuevoCliente f(t.app(), nullptr, ModoCliente::Edicion);
        f.show();
        // isVisibleTo asks whether the key would be seen if the form were, so the answer does not
        // depend on the window really being on screen.
        EXPECT_TRUE(f.Command1->isVisibleTo(&f));
        // The fax column does hold text, but for a hairdresser that text is the treatment, and the
        // fax box must not show it.
        EXPECT_TRUE(f.txtNombre[11]->text().isEmpty());
        f.Command1->click();
        EXPECT_EQ(f.Command1->caption(), QStringLiteral("Atras"));
        // The form cannot be saved while the panel is open. The same key has to be pressed again
        // to go back, as is done below, before the save key returns.
        EXPECT_FALSE(f.FpGrabar->isVisibleTo(&f));
        EXPECT_EQ(f.txtNombre[17]->text(), QStringLiteral("Y"));
        EXPECT_EQ(f.txtNombre[18]->text(), QStringLiteral("10 vol"));
        EXPECT_TRUE(f.txtNombre[19]->text().isEmpty());
        f.txtNombre[17]->setText(QStringLiteral("X"));
        // The emptied part is written in two ways: as a dash in fax, where it must hold its place,
        // and as nothing in the note, which is why that one has two blanks before "Mezcla".
        f.txtNombre[18]->clear();
        f.txtNombre[19]->setText(QStringLiteral("1+1"));
        f.txtNombre[20]->setText(QStringLiteral("P1"));
        // Without this mark the treatment goes to fax alone; with it the line is also added to the
        // notes.
        f.Check1->setChecked(true);
        f.Command1->click();
        EXPECT_TRUE(f.FpGrabar->isVisibleTo(&f));
        f.FpGrabar->click();
    }
    const std::optional<FichaCliente> c = LeeCliente(t.app(), QStringLiteral("5"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->fax, QStringLiteral("X#-#1+1#P1"));
    EXPECT_TRUE(c->Observaciones.startsWith(QStringLiteral("Fecha :"))) << c->Observaciones.toStdString();
    EXPECT_TRUE(c->Observaciones.endsWith(QStringLiteral(" Producto X Oxidación  Mezcla 1+1 Operador P1")))
        << c->Observaciones.toStdString();
    // The treatment stored instead, the trade name stays as it was.
    EXPECT_EQ(c->NombreComercial, QString());

    // A new customer whose treatment date was emptied: the note carries the
    // date as typed.
    {
        FrmNuevoCliente n(t.app(), nullptr, ModoCliente::Nuevo);
        // The highest code is handed to the form before it is shown, so the new customer is
        // numbered 6, the code read back below.
        n.MiMaximoCliente = QStringLiteral("5");
        // Keeps the new customer out of the sale. Customer 5 stays the current one, which the last
        // part of this test needs when it opens the edit form again.
        n.AsignaVenta = false;
        n.show();
        n.txtNombre[1]->setText(QStringLiteral("Rosa"));
        n.Command1->click();
        n.txtNombre[16]->clear();
        n.txtNombre[17]->setText(QStringLiteral("Z"));
        n.Check1->setChecked(true);
        n.Command1->click();
        n.FpGrabar->click();
    }
    // The emptied date leaves nothing between "Fecha :" and the blank before "Producto". It is not
    // replaced by today's date, and the missing parts stay blank.
    EXPECT_EQ(LeeCliente(t.app(), QStringLiteral("6"))->Observaciones,
              QStringLiteral("Fecha : Producto Z Oxidación  Mezcla  Operador "));

    // Outside hairdresser mode there is no panel and fax is the fax box (of 9 characters).
    t->state<ParametrosPantallaVentas>().EsPeluqueria = false;
    FrmNuevoCliente f(t.app(), nullptr, ModoCliente::Edicion);
    f.show();
    EXPECT_FALSE(f.Command1->isVisibleTo(&f));
    // The stored "X#-#1+1#P1" has ten characters, so its final "1" is cut off in the box.
    EXPECT_EQ(f.txtNombre[11]->text(), QStringLiteral("X#-#1+1#P"));
}

// Each opening of the panel reads the stored treatment again, replacing what
// was typed; a record that cannot be read leaves what was typed.
TEST_P(FichaClienteScreen, TheHairdresserPanelRereadsTheRecordOrKeepsWhatWasTyped)
{
    t->state<ParametrosPantallaVentas>().EsPeluqueria = true;
    inserta(QStringLiteral("5"), QStringLiteral("Ana"));
    db().execute(QStringLiteral("UPDATE Clientes SET fax = 'Y#10 vol' WHERE CodInterno = '5'"));
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("5"));
    FrmNuevoCliente f(t.app(), nullptr, ModoCliente::Edicion);
    f.show();
    f.Command1->click();
    // Types over the product, empties the date, then closes and opens the panel. It counts on the
    // panel being open when called, which is why the key is pressed once before the first use.
    const auto reabre = [&f](const QString &producto) {
        f.txtNombre[17]->setText(producto);
        f.txtNombre[16]->clear();
        f.Command1->click();
        f.Command1->click();
    };
    reabre(QStringLiteral("Z"));
    EXPECT_EQ(f.txtNombre[17]->text(), QStringLiteral("Y"));
    // Renaming the table makes the next reading fail without closing the connection. It is put
    // back straight after, before anything else needs it.
    db().execute(QStringLiteral("ALTER TABLE Clientes RENAME TO ClientesAparte"));
    reabre(QStringLiteral("Z"));
    db().execute(QStringLiteral("ALTER TABLE ClientesAparte RENAME TO Clientes"));
    // The panel opened although the reading failed, and no message was expected. The emptied date
    // is filled with today's, the typed "Z" stays, and "10 vol" is left from the earlier
    // successful reading.
    EXPECT_EQ(f.Command1->caption(), QStringLiteral("Atras"));
    EXPECT_EQ(f.txtNombre[16]->text(), t.app().clock().today().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(f.txtNombre[17]->text(), QStringLiteral("Z"));
    EXPECT_EQ(f.txtNombre[18]->text(), QStringLiteral("10 vol"));
}

// The customer "0" opens the panel with its own stored date and no
// treatment, whatever its fax holds.
TEST_P(FichaClienteScreen, TheHairdresserPanelOfCustomerZeroShowsItsDateAlone)
{
    t->state<ParametrosPantallaVentas>().EsPeluqueria = true;
    inserta(QStringLiteral("0"), QStringLiteral("Contado"));
    // The stored date is far from the test clock's day, so the two checks below can tell the
    // customer's own date from a default of today.
    db().execute(QStringLiteral("UPDATE Clientes SET fax = 'Y#10 vol', fechaalta = ? WHERE CodInterno = '0'"),
                 {QDate(2023, 1, 2)});
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("0"));
    FrmNuevoCliente f(t.app(), nullptr, ModoCliente::Edicion);
    f.show();
    // Typed before the panel opens, to show that opening it clears the boxes as well as leaving
    // the stored treatment out.
    f.txtNombre[17]->setText(QStringLiteral("Z"));
    f.Command1->click();
    EXPECT_EQ(f.txtNombre[16]->text(), LeeCliente(t.app(), QStringLiteral("0"))->FechaAlta);
    EXPECT_NE(f.txtNombre[16]->text(), t.app().clock().today().toString(QStringLiteral("dd/MM/yyyy")));
    // Boxes 17 to 20 are the four parts of the treatment; box 16, checked above, is its date.
    for (int i = 17; i <= 20; ++i)
        EXPECT_TRUE(f.txtNombre[i]->text().isEmpty()) << i;
}

// With the currency "SOL" the fax box gives way to the kind of the identity
// document, stored in fax ("RUC" when none is stored); a hairdresser's form
// has no trade name; in orders mode the notes also take other phones.
TEST_P(FichaClienteScreen, TheFormFollowsTheCurrencyTheTradeAndTheOrdersMode)
{
    inserta(QStringLiteral("5"), QStringLiteral("Ana"));
    inserta(QStringLiteral("6"), QStringLiteral("Luis"));
    db().execute(QStringLiteral("UPDATE Clientes SET fax = 'DNI' WHERE CodInterno = '5'"));
    // The currency decides how the form is laid out, so it is set before the form is built.
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("SOL");
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("5"));
    {
        FrmNuevoCliente f(t.app(), nullptr, ModoCliente::Edicion);
        f.show();
        EXPECT_TRUE(f.Combo1->isVisibleTo(&f));
        EXPECT_FALSE(f.txtNombre[11]->isVisibleTo(&f));
        EXPECT_EQ(f.Label14->text(), QStringLiteral("Tip.Doc"));
        EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("DNI"));
        EXPECT_EQ(f.Label12->text(), QStringLiteral("Observacion "));
        EXPECT_TRUE(f.txtNombre[21]->isVisibleTo(&f));
        // Picks a kind other than the stored one, so the save is seen to write what the list shows
        // and not to keep the old value.
        f.Combo1->setCurrentText(QStringLiteral("OTROS"));
        f.FpGrabar->click();
    }
    EXPECT_EQ(LeeCliente(t.app(), QStringLiteral("5"))->fax, QStringLiteral("OTROS"));
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("6"));
    {
        FrmNuevoCliente f(t.app(), nullptr, ModoCliente::Edicion);
        f.show();
        EXPECT_EQ(f.Combo1->currentText(), QStringLiteral("RUC"));
        // Nothing is touched before saving: the default that the list shows is itself written to
        // the row, so opening and saving a customer without a stored kind gives it "RUC".
        f.FpGrabar->click();
    }
    EXPECT_EQ(LeeCliente(t.app(), QStringLiteral("6"))->fax, QStringLiteral("RUC"));

    // Back to another currency, so the fax box returns and the list goes; the hairdresser and
    // orders settings are then checked together on a new form.
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("EURO");
    t->state<ParametrosPantallaVentas>().EsPeluqueria = true;
    t->state<ParametrosCocina>().ModoPedidos = true;
    FrmNuevoCliente f(t.app(), nullptr, ModoCliente::Nuevo);
    f.show();
    EXPECT_FALSE(f.Combo1->isVisibleTo(&f));
    EXPECT_TRUE(f.txtNombre[11]->isVisibleTo(&f));
    EXPECT_FALSE(f.txtNombre[21]->isVisibleTo(&f));
    EXPECT_FALSE(f.Label21->isVisibleTo(&f));
    EXPECT_EQ(f.Label12->text(), QStringLiteral("Observaciones + otros telefonos"));
}

// The derived fixture is a suite of its own and is not covered by the instantiation of its base.
// GoogleTest expands the cases when the run starts, so tests of this fixture written further down
// are included.
TPV_ENGINE_TEST_SUITE(FichaClienteScreen);

// A name typed on the prompt the reservation book's and the budget's
// "Nombre Cliente" open. On its own keys, "Bloq. Mayus." sets the case of
// every letter, the Ñ too. Typed at a keyboard that lacks the Ñ, with the Ñ
// touched here, the on-screen keys follow the keyboard's letters, and Shift
// held over a touch gives the capital.
TEST_P(FichaClienteScreen, ThePromptTypesTheEnyeInTheCaseOfTheOtherLetters)
{
    // Finds the key for a character: "^" stands for the case key, a blank for the space key, and
    // anything else is looked up by caption among the 27 letter keys. The captions follow the case
    // in force, so asking for "e" while the keys show capitals gives null, and the caller's check
    // then fails.
    const auto tecla = [](FrmNuevoCliente &f, QChar c) {
        ui::TouchButton *b = c == u'^' ? f.fpBtn1 : c == u' ' ? f.FpEspacio : nullptr;
        for (int i = 0; !b && i < 27; ++i)
            if (f.FbTeclado[size_t(i)]->caption() == QString(c))
                b = f.FbTeclado[size_t(i)];
        return b;
    };
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &d) {
        auto &f = static_cast<FrmNuevoCliente &>(d);
        // Read as touches: P in capitals, the case key, "eña", a blank, the case key, Ñ, the case
        // key, "and". The result is "Peña Ñand", with each letter in the case its key was showing.
        for (const QChar c : QStringLiteral("P^eña ^Ñ^and")) {
            ui::TouchButton *b = tecla(f, c);
            ASSERT_NE(b, nullptr) << QString(c).toStdString();
            QTest::mouseClick(b, Qt::LeftButton);
        }
        EXPECT_EQ(f.txtTexto->text(), QStringLiteral("Peña Ñand"));
        d.accept();
    });
    EXPECT_EQ(FrmNuevoCliente::pide(t.app(), nullptr, QStringLiteral("Nombre Cliente")),
              std::optional<QString>(QStringLiteral("Peña Ñand")));

    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &d) {
        auto &f = static_cast<FrmNuevoCliente &>(d);
        // Stands for the physical keyboard: the events go straight to the text box, each with its
        // character and with Shift for a capital, and the on-screen keys are not touched.
        const auto escribe = [&f](const QString &texto) {
            for (const QChar c : texto) {
                const bool mayuscula = c.isUpper();
                QTest::sendKeyEvent(QTest::Click, f.txtTexto, Qt::Key(c.toUpper().unicode()), QString(c),
                                    mayuscula ? Qt::ShiftModifier : Qt::NoModifier);
            }
        };
        // Touches an on-screen key, with Shift held if asked. An ASSERT needs a function that
        // returns nothing, and this lambda does; on failure it leaves the lambda alone, not the
        // whole test.
        const auto toca = [&](QChar c, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            ui::TouchButton *b = tecla(f, c);
            ASSERT_NE(b, nullptr) << QString(c).toStdString();
            QTest::mouseClick(b, Qt::LeftButton, mods);
        };
        escribe(QStringLiteral("Pe"));
        // The last letter from the keyboard was a small "e", so the on-screen keys have turned to
        // lower case without being touched. The next line depends on it, since it looks for a key
        // captioned "ñ".
        EXPECT_EQ(f.fpBtn1->caption(), QStringLiteral("Bloq. Minus."));
        toca(u'ñ');
        escribe(QStringLiteral("a "));
        // The key is looked up as "ñ" because the keys still show lower case. Shift changes the
        // letter typed by this touch to "Ñ", and not the captions.
        toca(u'ñ', Qt::ShiftModifier);
        escribe(QStringLiteral("and"));
        EXPECT_EQ(f.txtTexto->text(), QStringLiteral("Peña Ñand"));
        d.accept();
    });
    EXPECT_EQ(FrmNuevoCliente::pide(t.app(), nullptr, QStringLiteral("Nombre Cliente")),
              std::optional<QString>(QStringLiteral("Peña Ñand")));
    t.dialogs().verifyAllShown();
}

} // namespace
} // namespace tpv
