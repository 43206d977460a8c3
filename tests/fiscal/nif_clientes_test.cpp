// The customers' tax numbers under certified invoicing: the normalisation
// and the one-time revision of the customer file, on both engines.
#include "core/data_environment.h"
#include "fiscal/certificada_fixture.h"
#include "fiscal/nif_clientes.h"
#include "fiscal/reglas_ticketbai.h"

#include <QDialog>
#include <QMessageBox>

namespace tpv {
namespace {

TEST(NifClientes, NormalisedOnlyWhenTheWholeTextIsAValidNumber)
{
    struct Caso {
        const char *tecleado;
        const char *queda;      // the caller's text afterwards
        const char *devuelto;   // empty: refused
    };
    const Caso casos[] = {
        {" 12.345.678-z ", "12345678Z", "12345678Z"},
        {"x-1234567:l", "X1234567L", "X1234567L"},
        {"B/123,456\\74", "B12345674", "B12345674"},
        {"ES B-1234567-4", "ESB12345674", ""},  // more around the number
        {"B1234567|4", "B1234567|4", ""},       // a character of no tax number
        {"12345678A", "12345678A", "12345678A"},  // the shape only: no check letter worked out
        {"1234567Z", "1234567Z", ""},            // seven digits
        {"12345", "12345", ""},
        {"0", "0", "0"},                        // the generic customer
    };
    for (const Caso &c : casos) {
        QString nif = QString::fromUtf8(c.tecleado);
        EXPECT_EQ(NormalizaNif(nif), QString::fromUtf8(c.devuelto)) << c.tecleado;
        EXPECT_EQ(nif, QString::fromUtf8(c.queda)) << c.tecleado;
    }
    EXPECT_EQ(RellenaCerosIzquierda(QStringLiteral("1234567"), 8), QStringLiteral("01234567"));
    EXPECT_EQ(RellenaCerosIzquierda(QStringLiteral("123456789"), 8), QString());
    EXPECT_EQ(RellenaCerosIzquierda(QString(), 3), QStringLiteral("000"));
}

class RevisaNifTest : public test::CertificadaTest
{
};

// The letter of 7 or 8 digits; any other length is told and gives none
// (an unexpected box fails the test).
TEST_P(RevisaNifTest, TheDniLetterNeedsSevenOrEightDigits)
{
    EXPECT_EQ(CalculaLetraDni(t.app(), QStringLiteral("12345678")), QStringLiteral("Z"));
    EXPECT_EQ(CalculaLetraDni(t.app(), QStringLiteral("1234567")), QStringLiteral("L"));
    EXPECT_EQ(CalculaLetraDni(t.app(), QStringLiteral("1234567A")), QString());
    for (const char *numero : {"123456", "123456789", ""}) {
        bool dicho = false;
        t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
            EXPECT_EQ(static_cast<QMessageBox &>(d).text(), QStringLiteral("ERROR : el DNI debe de tener 7 o 8 números"));
            dicho = true;
            d.accept();
        });
        EXPECT_EQ(CalculaLetraDni(t.app(), QString::fromUtf8(numero)), QString()) << numero;
        EXPECT_TRUE(dicho) << numero;
    }
}

// The revision stores what can be made valid, shows each customer that
// cannot (left as it was), skips foreign customers, and runs once.
TEST_P(RevisaNifTest, StoresTheNormalisedNumbersShowsTheRestAndRunsOnce)
{
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES ('0', '0', 'Contado', '0')"));
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES ('1', '1', 'Ana', '12.345.678-Z')"));
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES ('2', '2', 'Sin', '')"));
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES ('3', '3', 'Mal', 'B123456|')"));
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, exportacioncero) "
                                "VALUES ('4', '4', 'Jean', 'FR 123', ?)"),
                 {isServer() ? 1 : -1});
    QStringList mostrados;
    for (int i = 0; i < 2; ++i)
        t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
            mostrados << static_cast<QMessageBox &>(d).text();
            d.accept();
        });
    RevisaNifClientes(t.app());
    t.dialogs().verifyAllShown();
    const auto dni = [&](const char *codigo) {
        return db().query(QStringLiteral("SELECT Dni FROM Clientes WHERE CodInterno = ?"), {QLatin1String(codigo)})
            .text(QStringLiteral("Dni"));
    };
    EXPECT_EQ(dni("1"), QStringLiteral("12345678Z"));
    EXPECT_EQ(dni("2"), QString());
    EXPECT_EQ(dni("3"), QStringLiteral("B123456|"));
    EXPECT_EQ(dni("4"), QStringLiteral("FR 123"));
    EXPECT_EQ(mostrados, QStringList({QStringLiteral("Revisa el cliente con codigo interno 2 Sin nif/dni "),
                                      QStringLiteral("Revisa el cliente con codigo interno 3 Mal nif/dni B123456|")}));
    EXPECT_EQ(db().query(QStringLiteral("SELECT Observaciones FROM Clientes WHERE CodInterno = '0'"))
                  .text(QStringLiteral("Observaciones")),
              QStringLiteral("Certificados"));
    // Marked: nothing is shown again.
    RevisaNifClientes(t.app());
    t.dialogs().verifyAllShown();
}

// A database without the generic customer (the demo's) keeps the mark all
// the same: the wrong number is told once, not at every start.
TEST_P(RevisaNifTest, WithoutTheGenericCustomerTheRevisionRunsOnce)
{
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES ('3', '3', 'Mal', 'B9500000')"));
    t.dialogs().expect(QStringLiteral("QMessageBox"), platform::ScriptedDialogs::accept());
    RevisaNifClientes(t.app());
    t.dialogs().verifyAllShown();
    RevisaNifClientes(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(db().query(QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = 'NIF_CLIENTES_REVISADOS'"))
                  .text(QStringLiteral("Valor")),
              QStringLiteral("Certificados"));
}

// Whether a sale's customer may go on a certified document: by the tax
// number's pattern, except a code without a row or a foreign customer,
// which pass whatever the number; a database that cannot answer refuses.
TEST_P(RevisaNifTest, TheCustomerCheckPassesUnknownAndForeignCustomersAndRefusesOnError)
{
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni) VALUES ('5', '5', 'Ana', '12345678Z')"));
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, exportacioncero) "
                                "VALUES ('6', '6', 'Jean', 'FR 123', ?)"),
                 {isServer() ? 1 : -1});
    const struct {
        const char *nif;
        const char *codigo;
        bool usable;
    } casos[] = {
        {"12345678Z", "", true}, {"1234567Z", "", false}, {"", "", false},        {"12345678Z", "5", true},
        {"1234567Z", "5", false}, {"FR 123", "6", true},  {"1234567Z", "99", true},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CompruebaNifCliente(t.app(), QString::fromLatin1(c.nif), QString::fromLatin1(c.codigo)), c.usable)
            << c.nif << " / " << c.codigo;
    db().execute(QStringLiteral("ALTER TABLE Clientes RENAME TO ClientesAparte"));
    EXPECT_FALSE(CompruebaNifCliente(t.app(), QStringLiteral("12345678Z"), QStringLiteral("5")));
    EXPECT_TRUE(CompruebaNifCliente(t.app(), QStringLiteral("12345678Z"), QString()));  // no row read
}

// The demo's customers all carry valid tax numbers: the revision shows
// nothing (an unexpected notice fails the test).
class RevisaNifDemoTest : public test::AppTest
{
protected:
    bool withDemoData() const override { return true; }
};

TEST_P(RevisaNifDemoTest, TheDemoCustomersNeedNoRevision)
{
    RevisaNifClientes(t.app());
    t.dialogs().verifyAllShown();
}

TPV_ENGINE_TEST_SUITE(RevisaNifDemoTest);
TPV_ENGINE_TEST_SUITE(RevisaNifTest);

} // namespace
} // namespace tpv
