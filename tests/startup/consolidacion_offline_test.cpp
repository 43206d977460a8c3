// Offline work brought back into the main database: every document whole
// and exactly once, also when a run stops half way and is run again; a
// number the main database already holds is reported and kept aside.
#include "startup/consolidacion_offline.h"
#include "startup/base_offline.h"

#include "platform/schema.h"
#include "core/data_environment.h"

#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/filas_texto.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Fixture with two databases on the same engine: db(), from the base class, plays the main
// database and offline() the one the till used while cut off. A case seeds both, usually runs
// ConsolidarVentas from offline to main, and then compares the rows on both sides as text. Most
// cases run it again, since a repeated run must change nothing.
class ConsolidacionOfflineTest : public test::EngineTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first: the lines below use engine() and connectionString(),
        // which belong to it.
        EngineTest::SetUp();
        // The offline database starts with no tables and gets them from applySchema, so the case
        // can insert at once into the tables it needs.
        m_offline = std::make_unique<test::TestDatabase>(engine(), test::Schema::Empty);
        db::applySchema(offline());
        // The app is connected to the main database by its connection string, while the cases read
        // and write through db().
        t.connectMain(connectionString());
    }

    // Valid only after SetUp; before that m_offline is null and this would dereference it.
    db::Connection &offline() { return m_offline->conn(); }

    // A document of the open period with its lines and a payment.
    static void documento(db::Connection &conn, const QString &numero, const QString &cliente, double importe,
                          int lineas = 2)
    {
        // Numero is the document without its first character, so "A10" gives Numero "10"; Serie
        // stays 'A' whatever the document is called. The doubled quotes in the literal store a
        // single apostrophe, Terraza d'Ana, so that a copy which fails to quote its texts shows
        // up.
        conn.execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Serie, Numero, Cliente, Importe, Caja, Mesa, Fecha) "
                                    "VALUES (?, 'A', ?, ?, ?, '1', 'Terraza d''Ana', '2024-03-05')"),
                     {numero, numero.mid(1), cliente, importe});
        // The amount is split evenly, so the sum of Numerico gives back Importe: 7.5 over 3 lines
        // is 2.5 each. A lost or doubled line therefore changes both the count and the sum in
        // resumen().
        for (int i = 1; i <= lineas; ++i)
            conn.execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, Descripcion, "
                                        "Cantidad, PUnitario, Numerico) VALUES (?, ?, 'A1', 'caña ''fría''', 1, ?, ?)"),
                         {numero, i, importe / lineas, importe / lineas});
        // One payment for the full amount, tied to the document by NDocumento rather than
        // Documento.
        conn.execute(QStringLiteral("INSERT INTO Cobros (NDocumento, FormaCobro, ImporteCobrado, Ncaja) VALUES (?, 'EF', ?, '1')"),
                     {numero, importe});
    }

    static std::vector<QStringList> filas(db::Connection &conn, const QString &sql) { return test::FilasTexto(conn, sql); }
    // Reads the first column of the first row, so the query must return at least one row, as
    // COUNT(*) does even on an empty table.
    static int cuenta(db::Connection &conn, const QString &sql) { return conn.query(sql).value(0).toInt(); }

    // What the main database holds of the documents, their lines and payments.
    std::vector<QStringList> resumen()
    {
        // Lines and payments are counted in subqueries rather than joined, because a join would
        // multiply them: 2 lines and 2 payments would read as 4 of each. A document without lines
        // still appears, with a count of 0. The line count is column 4, which one case reads by
        // position.
        return filas(db(), QStringLiteral(
                               "SELECT v.Documento, v.Cliente, v.Importe, v.Mesa, "
                               "(SELECT COUNT(*) FROM LineasVentasSinZeta l WHERE l.Documento = v.Documento), "
                               "(SELECT SUM(l.Numerico) FROM LineasVentasSinZeta l WHERE l.Documento = v.Documento), "
                               "(SELECT COUNT(*) FROM Cobros c WHERE c.NDocumento = v.Documento) "
                               "FROM VentasSinZeta v ORDER BY v.Documento"));
    }

    // A trigger that refuses one document's rows, on insert or delete.
    static void fallaCon(db::Connection &conn, const QString &tabla, const QString &documento, bool alBorrar)
    {
        // SQLite puts the condition and the refusal in the trigger itself; the other branch needs
        // a separate PL/pgSQL function that the trigger calls.
        if (conn.engine() == db::Engine::SQLite) {
            // For an insert refused on T2 this reads BEFORE INSERT ... WHEN NEW.Documento = 'T2'.
            // A delete has no NEW row, so the condition looks at OLD instead. RAISE(ABORT) undoes
            // the failing statement but leaves an open transaction open, so undoing the rest of
            // the document falls to the code under test.
            conn.executeScript(QStringLiteral("CREATE TRIGGER falla BEFORE %1 ON %2 WHEN %3.Documento = '%4' "
                                              "BEGIN SELECT RAISE(ABORT, 'caida'); END")
                                   .arg(alBorrar ? QStringLiteral("DELETE") : QStringLiteral("INSERT"), tabla,
                                        alBorrar ? QStringLiteral("OLD") : QStringLiteral("NEW"), documento));
            return;
        }
        // The function must return the row for the documents it lets through: a BEFORE trigger
        // that returns null makes PostgreSQL skip the row silently. In a delete NEW is null, hence
        // OLD both in the test and in the return.
        conn.executeScript(QStringLiteral("CREATE FUNCTION falla() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                                          "IF %1.Documento = '%2' THEN RAISE EXCEPTION 'caida'; END IF; RETURN %1; END $f$; "
                                          "CREATE TRIGGER falla BEFORE %3 ON %4 FOR EACH ROW EXECUTE FUNCTION falla()")
                               .arg(alBorrar ? QStringLiteral("OLD") : QStringLiteral("NEW"), documento,
                                    alBorrar ? QStringLiteral("DELETE") : QStringLiteral("INSERT"), tabla));
    }
    static void quitaFallo(db::Connection &conn, const QString &tabla)
    {
        // PostgreSQL names the table when dropping a trigger, and the function goes second because
        // the trigger depends on it. Both must go, since the next case creates them again under
        // the same name.
        if (conn.engine() == db::Engine::SQLite)
            conn.executeScript(QStringLiteral("DROP TRIGGER falla"));
        else
            conn.executeScript(QStringLiteral("DROP TRIGGER falla ON %1; DROP FUNCTION falla()").arg(tabla));
    }

    // Members are destroyed in reverse order, so the offline database goes before the app.
    test::TestApp t;
    std::unique_ptr<test::TestDatabase> m_offline;
};

// Carries one of several kinds of offline work at once: documents, a ticket substitution, a cash
// movement and counters. The main database already has a document and counters of its own, which
// must come through unharmed.
TEST_P(ConsolidacionOfflineTest, EveryDocumentArrivesWholeAndExactlyAndASecondRunAddsNothing)
{
    documento(offline(), QStringLiteral("A10"), QStringLiteral("0"), 12.5);
    // Three lines instead of two, so that lines ending up under the wrong document would show in
    // the counts.
    documento(offline(), QStringLiteral("A11"), QStringLiteral("0"), 7.5, 3);
    // A11 standing for an invoice in place of a ticket: it keeps naming it.
    offline().execute(QStringLiteral("INSERT INTO TicketsSustituidos (Ticket, Factura) VALUES ('T10', 'A11')"));
    offline().execute(QStringLiteral("INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, Responsable) VALUES (0, 'SALIDA', '1', 20, 'Ana')"));
    offline().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('AA', 11)"));
    offline().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('FA', 3)"));
    // The higher number wins for each code: AA has 9 here and 11 offline, so it ends at 11; FA has
    // 8 here and 3 offline, so it stays at 8. Going back would hand out numbers already used.
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('AA', 9)"));
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('FA', 8)"));
    // A document the main database had before the run; its row must come out of it unchanged.
    documento(db(), QStringLiteral("A09"), QStringLiteral("0"), 1);

    // A failure comes back in the result, through completa() and error, so the checks print the
    // error text when the run did not finish.
    const ResultadoConsolidacion r = ConsolidarVentas(t.app(), offline(), db());
    EXPECT_TRUE(r.completa()) << r.error.toStdString();
    EXPECT_EQ(r.documentos, 2);
    // The offline database also held a substitution and two counters besides the cash movement, so
    // not every carried row adds to filas.
    EXPECT_EQ(r.filas, 1);
    // Columns follow resumen(): document, customer, amount, table, number of lines, sum of the
    // lines, number of payments. The line counts 2 + 2 + 3 are also the 7 descriptions counted
    // below.
    const std::vector<QStringList> esperado{{"A09", "0", "1", "Terraza d'Ana", "2", "1", "1"},
                                            {"A10", "0", "12.5", "Terraza d'Ana", "2", "12.5", "1"},
                                            {"A11", "0", "7.5", "Terraza d'Ana", "3", "7.5", "1"}};
    EXPECT_EQ(resumen(), esperado);
    // Texts arrive exactly as written, quotes and accents included.
    EXPECT_EQ(cuenta(db(), QStringLiteral("SELECT COUNT(*) FROM LineasVentasSinZeta WHERE Descripcion = 'caña ''fría'''")), 7);
    EXPECT_EQ(filas(db(), QStringLiteral("SELECT TMOVIMI, Importe, Responsable FROM MovCaja")),
              (std::vector<QStringList>{{"SALIDA", "20", "Ana"}}));
    // Counters only move forward.
    EXPECT_EQ(filas(db(), QStringLiteral("SELECT Codigo, Numero FROM ContadorDocumentos WHERE Codigo IN ('AA', 'FA') ORDER BY Codigo")),
              (std::vector<QStringList>{{"AA", "11"}, {"FA", "8"}}));
    EXPECT_TRUE(OfflineEnBlanco(offline()));
    // Lines and payments are counted by themselves, so that rows left behind without their
    // document would be noticed.
    EXPECT_EQ(cuenta(offline(), QStringLiteral("SELECT COUNT(*) FROM LineasVentasSinZeta")), 0);
    EXPECT_EQ(cuenta(offline(), QStringLiteral("SELECT COUNT(*) FROM Cobros")), 0);
    EXPECT_EQ(cuenta(offline(), QStringLiteral("SELECT COUNT(*) FROM MovCaja")), 0);
    EXPECT_EQ(filas(db(), QStringLiteral("SELECT Ticket, Factura FROM TicketsSustituidos")),
              (std::vector<QStringList>{{"T10", "A11"}}));
    EXPECT_EQ(cuenta(offline(), QStringLiteral("SELECT COUNT(*) FROM TicketsSustituidos")), 0);

    // The offline database is blank by now, so there is nothing to carry. The three figures are
    // counts, so a sum of 0 means that each of them is 0.
    const ResultadoConsolidacion otra = ConsolidarVentas(t.app(), offline(), db());
    EXPECT_TRUE(otra.completa()) << otra.error.toStdString();
    EXPECT_EQ(otra.documentos + otra.filas + otra.yaTraidos, 0);
    EXPECT_EQ(resumen(), esperado);
    // resumen() does not look at cash movements, so a movement brought in twice would only show
    // here.
    EXPECT_EQ(cuenta(db(), QStringLiteral("SELECT COUNT(*) FROM MovCaja")), 1);
}

// A trigger on one of the two databases makes the first run fail at T2; the trigger is then
// removed and the run repeated. The end state must be the same wherever the first run stopped.
TEST_P(ConsolidacionOfflineTest, ARunThatStopsHalfWayIsRunAgainWithNothingLostAndNothingDoubled)
{
    // Where the first run stops: the main database refuses the second
    // document, or the second document reached the main database and the
    // offline one could not let it go.
    const struct {
        const char *caso;
        // Chooses the database that gets the trigger: true for the main one, false for the offline
        // one.
        bool enPrincipal;
        const char *tabla;
        bool alBorrar;
    } casos[] = {
        {"main refuses a line", true, "LineasVentasSinZeta", false},
        {"offline keeps a carried document", false, "LineasVentasSinZeta", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Both cases share one fixture and reuse T1 to T3, so whatever the first leaves on either
        // side has to go. That includes ConsolidacionOffline, whose rows would otherwise carry
        // over into the second case.
        for (const char *tabla : {"VentasSinZeta", "LineasVentasSinZeta", "Cobros", "MovCaja", "ConsolidacionOffline"}) {
            db().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
            offline().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(tabla)));
        }
        documento(offline(), QStringLiteral("T1"), QStringLiteral("0"), 10);
        // The document the trigger refuses. T1 and T3 stand around it to show that its failure
        // neither loses nor doubles the others.
        documento(offline(), QStringLiteral("T2"), QStringLiteral("0"), 20);
        documento(offline(), QStringLiteral("T3"), QStringLiteral("0"), 30);
        offline().execute(QStringLiteral("INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe) VALUES (0, 'SALIDA', '1', 5)"));
        db::Connection &donde = c.enPrincipal ? db() : offline();
        fallaCon(donde, QString::fromLatin1(c.tabla), QStringLiteral("T2"), c.alBorrar);

        const ResultadoConsolidacion primera = ConsolidarVentas(t.app(), offline(), db());
        EXPECT_FALSE(primera.completa());
        // The failure must also reach the day log, not just the result handed to the caller.
        EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Fallo sincronizacion")));
        // Nothing half written: a document is in the main database whole or not at all.
        for (const QStringList &f : resumen())
            EXPECT_EQ(f.at(4), QStringLiteral("2")) << f.join(u' ').toStdString();
        // The cash movement has not arrived in either case when a document stops the run. It must
        // still be offline, because the later runs have to bring it in exactly once.
        EXPECT_EQ(cuenta(db(), QStringLiteral("SELECT COUNT(*) FROM MovCaja")), 0);
        EXPECT_FALSE(OfflineEnBlanco(offline()));

        // The trigger has to go before the second run, or T2 would be refused again.
        quitaFallo(donde, QString::fromLatin1(c.tabla));
        const ResultadoConsolidacion segunda = ConsolidarVentas(t.app(), offline(), db());
        EXPECT_TRUE(segunda.completa()) << segunda.error.toStdString();
        // When the main database refused T2, nothing of it was there and the second run brings it
        // in as new: 0. When the offline side could not delete it, T2 was already in the main
        // database and still offline, so the second run must recognise it as its own earlier work
        // and not as a number clash: 1.
        EXPECT_EQ(segunda.yaTraidos, c.enPrincipal ? 0 : 1);
        // A third run with nothing left to carry; the exact comparison below would show any row it
        // added.
        ConsolidarVentas(t.app(), offline(), db());

        EXPECT_EQ(resumen(), (std::vector<QStringList>{{"T1", "0", "10", "Terraza d'Ana", "2", "10", "1"},
                                                       {"T2", "0", "20", "Terraza d'Ana", "2", "20", "1"},
                                                       {"T3", "0", "30", "Terraza d'Ana", "2", "30", "1"}}));
        EXPECT_EQ(cuenta(db(), QStringLiteral("SELECT COUNT(*) FROM MovCaja")), 1);
        EXPECT_TRUE(OfflineEnBlanco(offline()));
    }
}

// The same number on both sides with different contents is a clash, unlike a document that an
// earlier run had carried. The amounts 99 and 15 tell the two A20 apart.
TEST_P(ConsolidacionOfflineTest, ANumberTheMainDatabaseHoldsIsReportedAndKeptAsideWholeOnce)
{
    documento(db(), QStringLiteral("A20"), QStringLiteral("0"), 99);
    documento(offline(), QStringLiteral("A20"), QStringLiteral("0"), 15);
    documento(offline(), QStringLiteral("A21"), QStringLiteral("0"), 16);

    const ResultadoConsolidacion r = ConsolidarVentas(t.app(), offline(), db());
    // A clash does not make the run incomplete: the document goes to apartados and A21 is still
    // brought in.
    EXPECT_TRUE(r.completa()) << r.error.toStdString();
    EXPECT_EQ(r.apartados, QStringList{QStringLiteral("A20")});
    // A20 keeps the 99 of the main database; the 15 from offline must neither replace it nor be
    // added to it.
    EXPECT_EQ(resumen(), (std::vector<QStringList>{{"A20", "0", "99", "Terraza d'Ana", "2", "99", "1"},
                                                   {"A21", "0", "16", "Terraza d'Ana", "2", "16", "1"}}));
    // Kept whole in the main database, apart from the sales; the offline
    // database is blank, so the next start stays on the main one.
    const std::vector<QStringList> aparte =
        filas(db(), QStringLiteral("SELECT Documento, Mesa, Motivo FROM DocumentosOfflineApartados"));
    // Motivo is compared word for word, so a change in the wording of the reason has to be made
    // here too.
    EXPECT_EQ(aparte, (std::vector<QStringList>{{"A20", "Terraza d'Ana",
                                                 "Su número ya existe en la base principal para otro documento"}}));
    const QString contenido =
        db().query(QStringLiteral("SELECT Contenido FROM DocumentosOfflineApartados")).value(0).toString();
    // The quoted name shows that the lines are part of the kept content, not just the header of
    // the document.
    EXPECT_TRUE(contenido.contains(QStringLiteral("\"lineas\""))) << contenido.toStdString();
    EXPECT_TRUE(OfflineEnBlanco(offline()));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("El documento A20 ya existe en la base principal")));

    const ResultadoConsolidacion otra = ConsolidarVentas(t.app(), offline(), db());
    // A20 left the offline database when it was kept aside, so the second run does not meet it
    // again and neither reports it nor stores it twice.
    EXPECT_TRUE(otra.apartados.isEmpty());
    EXPECT_EQ(cuenta(db(), QStringLiteral("SELECT COUNT(*) FROM DocumentosOfflineApartados")), 1);
    EXPECT_EQ(cuenta(db(), QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")), 2);
}

// A customer code may mean different people in the two databases, so a document cannot simply keep
// its code. The cases cover the same person under the same code, a code taken by someone else, the
// same person under another code, and an unknown customer.
TEST_P(ConsolidacionOfflineTest, EachDocumentPointsAtItsCustomerInTheMainDatabase)
{
    const auto cliente = [](db::Connection &conn, const char *codigo, const char *nombre, const char *dni) {
        conn.execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Dni) VALUES (?, ?, ?)"),
                     {QString::fromLatin1(codigo), QString::fromUtf8(nombre), QString::fromLatin1(dni)});
    };
    cliente(db(), "7", "Ana", "111A");       // known under the same code
    cliente(db(), "8", "Otro", "999Z");      // code 8 belongs to someone else in the main database
    cliente(db(), "42", "Luis", "222B");     // Luis is known under another code
    cliente(db(), "ABCDEFGH", "Largo", "");  // long codes do not count for a new code
    cliente(offline(), "7", "Ana", "111A");
    // Code 8 is Otro in the main database, so Eva needs a new code there.
    cliente(offline(), "8", "Eva Núñez", "333C");
    cliente(offline(), "9", "Luis", "222B");
    // Unknown in the main database, where code 10 is free, so the customer is added under that
    // same code.
    cliente(offline(), "10", "Pío", "444D");
    // Eva becomes 43: the highest short code is 42, ABCDEFGH is left out, and 42 + 1 = 43. B6
    // names her again and must get the same 43 instead of a second new customer. Customer 0 in B1
    // stays 0.
    const struct {
        const char *documento;
        const char *cliente;
        const char *esperado;
    } casos[] = {{"B1", "0", "0"}, {"B2", "7", "7"}, {"B3", "8", "43"}, {"B4", "9", "42"}, {"B5", "10", "10"}, {"B6", "8", "43"}};
    for (const auto &c : casos)
        documento(offline(), QString::fromLatin1(c.documento), QString::fromLatin1(c.cliente), 1, 1);

    const ResultadoConsolidacion r = ConsolidarVentas(t.app(), offline(), db());
    EXPECT_TRUE(r.completa()) << r.error.toStdString();
    for (const auto &c : casos)
        EXPECT_EQ(db().query(QStringLiteral("SELECT Cliente FROM VentasSinZeta WHERE Documento = ?"), {QString::fromLatin1(c.documento)})
                      .value(0)
                      .toString(),
                  QString::fromLatin1(c.esperado))
            << c.documento;
    // Ordered by name, so Eva with 43 comes before Pío with 10.
    EXPECT_EQ(filas(db(), QStringLiteral("SELECT CodInterno, Nombre, Dni FROM Clientes WHERE CodInterno IN ('10', '43') ORDER BY Nombre")),
              (std::vector<QStringList>{{"43", "Eva Núñez", "333C"}, {"10", "Pío", "444D"}}));
    // Four customers were there and two were added, Eva and Pío; Ana and Luis were matched, not
    // copied.
    EXPECT_EQ(cuenta(db(), QStringLiteral("SELECT COUNT(*) FROM Clientes")), 6);
}

// The lines a till carried from a table of the main database when the server
// went: each one charged offline (its document brought back) leaves the
// main database's table; one still open offline stays on both, and the
// offline database is not blank until it is settled. A second run changes
// nothing.
TEST_P(ConsolidacionOfflineTest, ALineChargedOfflineLeavesTheMainTableAndOneStillOpenStays)
{
    QList<qlonglong> principal;
    for (const char *codigo : {"A1", "A2", "A3"}) {
        db().execute(QStringLiteral("INSERT INTO mesas (nmesa, codigo, cantidad, precio) VALUES (5, ?, 1, 2.5)"),
                     {QString::fromLatin1(codigo)});
        // The database assigns nlinea, and nothing else inserts meanwhile, so the highest number
        // is that of the line just added.
        principal << db().query(QStringLiteral("SELECT MAX(nlinea) FROM mesas")).row(0).at(0).toLongLong();
    }
    // A4 was added on the main table by the other till: not this till's.
    db().execute(QStringLiteral("INSERT INTO mesas (nmesa, codigo, cantidad, precio) VALUES (5, 'A4', 1, 1)"));
    for (int i = 0; i < 3; ++i)
        offline().execute(QStringLiteral("INSERT INTO LineasMesaTraidas (NlineaOffline, NlineaPrincipal, nmesa) VALUES (?, ?, '5')"),
                          {100 + i, principal.at(i)});
    // A1 and A2 charged offline in one ticket; A3 still on the offline table.
    documento(offline(), QStringLiteral("Z01"), QStringLiteral("0"), 5);
    offline().execute(QStringLiteral("INSERT INTO mesas (nlinea, nmesa, codigo, cantidad, precio) VALUES (102, 5, 'A3', 1, 2.5)"));

    // Both passes expect the same result: what the first run settled stays settled, and the open
    // line stays open.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const ResultadoConsolidacion r = ConsolidarVentas(t.app(), offline(), db());
        EXPECT_TRUE(r.completa()) << r.error.toStdString();
        EXPECT_EQ(filas(db(), QStringLiteral("SELECT codigo FROM mesas ORDER BY codigo")),
                  (std::vector<QStringList>{{"A3"}, {"A4"}}));
        EXPECT_EQ(cuenta(db(), QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta WHERE Documento = 'Z01'")), 1);
        // The pairs of the two charged lines are gone, while 102 is kept so that a later run can
        // still find the main line of A3.
        EXPECT_EQ(filas(offline(), QStringLiteral("SELECT NlineaOffline FROM LineasMesaTraidas")),
                  (std::vector<QStringList>{{"102"}}));
        EXPECT_FALSE(OfflineEnBlanco(offline()));
    }
    // A3 charged too: it leaves the main table and the offline database is blank.
    offline().execute(QStringLiteral("DELETE FROM mesas"));
    documento(offline(), QStringLiteral("Z02"), QStringLiteral("0"), 2.5, 1);
    EXPECT_TRUE(ConsolidarVentas(t.app(), offline(), db()).completa());
    // A4 is still there after both tickets, because no pair ever pointed at it.
    EXPECT_EQ(filas(db(), QStringLiteral("SELECT codigo FROM mesas")), (std::vector<QStringList>{{"A4"}}));
    EXPECT_TRUE(OfflineEnBlanco(offline()));
}

// The table the till carried, charged offline with every line: once its
// lines leave the main database's table, the table is no longer open there.
TEST_P(ConsolidacionOfflineTest, ATableWhoseCarriedLinesWereAllChargedOfflineIsNoLongerOpen)
{
    // The table starts marked as open, and its one line is the carried one, so nothing remains on
    // it after the run.
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion, MesaAbierta) VALUES ('7', 'SAL', 'Mesa 7', 1)"));
    db().execute(QStringLiteral("INSERT INTO mesas (nmesa, codigo, cantidad, precio) VALUES (7, 'A1', 1, 2.5)"));
    const qlonglong linea = db().query(QStringLiteral("SELECT MAX(nlinea) FROM mesas")).row(0).at(0).toLongLong();
    offline().execute(QStringLiteral("INSERT INTO LineasMesaTraidas (NlineaOffline, NlineaPrincipal, nmesa) VALUES (100, ?, '7')"),
                      {linea});
    documento(offline(), QStringLiteral("Z01"), QStringLiteral("0"), 2.5, 1);
    EXPECT_TRUE(ConsolidarVentas(t.app(), offline(), db()).completa());
    EXPECT_EQ(cuenta(db(), QStringLiteral("SELECT COUNT(*) FROM mesas WHERE nmesa = '7'")), 0);
    // Any value other than 0 counts as open, so this does not depend on how a true value is
    // stored.
    EXPECT_EQ(cuenta(db(), QStringLiteral("SELECT COUNT(*) FROM DefMesas WHERE nMesa = '7' AND MesaAbierta <> 0")), 0);
}

// The carried lines of table 5 were charged offline while another till
// charged them on the main database: the offline document is kept whole
// beside the sales, reported, and not brought in; the table's other offline
// document comes in as any other. A line sent to the server as it went
// silent (known by its key only) leaves the main table once charged offline.
TEST_P(ConsolidacionOfflineTest, ATableChargedOnBothSidesKeepsItsOfflineDocumentAsideAndALineKnownByItsKeyLeaves)
{
    // Two lines on table 6 that differ in their key. Only k-9 is among the carried lines, so A9
    // has to leave and A8 has to stay.
    db().execute(QStringLiteral("INSERT INTO mesas (nmesa, codigo, cantidad, precio, ClaveLinea) VALUES (6, 'A9', 1, 1, 'k-9')"));
    db().execute(QStringLiteral("INSERT INTO mesas (nmesa, codigo, cantidad, precio, ClaveLinea) VALUES (6, 'A8', 1, 1, 'k-8')"));
    const struct {
        int offline;
        int principal;
        const char *mesa;
        const char *clave;
    } traidas[] = {{100, 41, "5", ""}, {101, 42, "5", ""}, {102, 0, "6", "k-9"}};
    for (const auto &l : traidas)
        offline().execute(QStringLiteral("INSERT INTO LineasMesaTraidas (NlineaOffline, NlineaPrincipal, nmesa, ClaveLinea) "
                                         "VALUES (?, ?, ?, ?)"),
                          {l.offline, l.principal, QString::fromLatin1(l.mesa), QString::fromLatin1(l.clave)});
    // documento() writes a fixed table name, so the real table is set afterwards; the case depends
    // on matching documents to tables 5 and 6.
    const auto enMesa = [](db::Connection &conn, const char *numero, const char *mesa) {
        documento(conn, QString::fromLatin1(numero), QStringLiteral("0"), 5);
        conn.execute(QStringLiteral("UPDATE VentasSinZeta SET Mesa = ? WHERE Documento = ?"),
                     {QString::fromLatin1(mesa), QString::fromLatin1(numero)});
    };
    enMesa(offline(), "TY1", "5");  // charged lines 41 and 42, gone from the main table too
    enMesa(offline(), "TY2", "5");  // the table's next party
    enMesa(offline(), "TY3", "6");  // charged the line known by its key

    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        const ResultadoConsolidacion r = ConsolidarVentas(t.app(), offline(), db());
        EXPECT_TRUE(r.completa()) << r.error.toStdString();
        // Only TY1 is held back although TY2 is on table 5 as well: the carried lines account for
        // one document, not for everything later sold at that table. The second run reports
        // nothing, as TY1 is no longer offline.
        EXPECT_EQ(r.cobradosFuera, vez == 0 ? QStringList{QStringLiteral("TY1 mesa 5")} : QStringList{});
        EXPECT_EQ(filas(db(), QStringLiteral("SELECT Documento FROM VentasSinZeta ORDER BY Documento")),
                  (std::vector<QStringList>{{"TY2"}, {"TY3"}}));
        const std::vector<QStringList> aparte =
            filas(db(), QStringLiteral("SELECT Documento, Mesa, Contenido FROM DocumentosOfflineApartados"));
        // An assertion that ends the case, because the lines below read the first row.
        ASSERT_EQ(aparte.size(), 1u);
        EXPECT_EQ(aparte.at(0).mid(0, 2), (QStringList{QStringLiteral("TY1"), QStringLiteral("5")}));
        // Both lines must be in the kept content, with their apostrophes single as in the stored
        // text.
        EXPECT_EQ(aparte.at(0).at(2).count(QStringLiteral("caña 'fría'")), 2) << aparte.at(0).at(2).toStdString();
        EXPECT_EQ(filas(db(), QStringLiteral("SELECT codigo FROM mesas")), (std::vector<QStringList>{{"A8"}}));
        EXPECT_TRUE(OfflineEnBlanco(offline()));
    }
}

// The two questions differ. A parked ticket makes the offline data pending and not blank; a row in
// Zetas leaves it not blank but not pending.
TEST_P(ConsolidacionOfflineTest, OpenTablesOrParkedTicketsStopTheSynchronisation)
{
    EXPECT_FALSE(HayDatosPendientesOffline(offline()));
    offline().execute(QStringLiteral("INSERT INTO Aparcados (Aparcado, Codigo) VALUES (1, 'A1')"));
    EXPECT_TRUE(HayDatosPendientesOffline(offline()));
    EXPECT_FALSE(OfflineEnBlanco(offline()));
    offline().execute(QStringLiteral("DELETE FROM Aparcados"));
    offline().execute(QStringLiteral("INSERT INTO Zetas (nCaja) VALUES ('1')"));
    EXPECT_FALSE(HayDatosPendientesOffline(offline()));
    EXPECT_FALSE(OfflineEnBlanco(offline()));
}

// The copy goes the other way, from main to offline. Catalogue tables are replaced, some columns
// are reset, and the documents and counters made offline must survive.
TEST_P(ConsolidacionOfflineTest, TheCatalogueIsCopiedExactlyAndTheOfflineWorkIsNeverTouched)
{
    db().executeScript(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion) VALUES ('01', 'Caf\u00e9s d''Ana');"
                                      "INSERT INTO CalificadorGrupo (Id, Descripcion) VALUES (7, 'Comidas');"
                                      "INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', 5);"
                                      "INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('ADMIN', 'A')"));
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, Stock) VALUES ('A1', 'Ca\u00f1a', 40)"));
    // An open table with a Norden of 4; both columns must arrive as 0 offline.
    db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Codigo, MesaAbierta, Norden) VALUES ('1', 1, ?, '4')"), {true});
    // A family the main database does not have: it must disappear, because the copy replaces the
    // table instead of merging into it.
    offline().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion) VALUES ('99', 'vieja')"));
    // Higher than the 5 of the main database. Overwriting it would make the till give out numbers
    // it has already used.
    offline().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', 8)"));
    documento(offline(), QStringLiteral("A30"), QStringLiteral("0"), 3);
    // An operator with fingerprint templates: the operator is copied, the
    // templates are not.
    db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, Huella1, Huella512, IdGrupo) VALUES ('7', 'Ana', ?, ?, 'G')"),
                 {QByteArray("huella-uno"), QByteArray("huella-ultima")});

    // The progress runs from none to every table, one table a step, and
    // within a table from row 0 to each row stored and one past the last.
    QList<std::pair<int, int>> pasos;
    // Keyed in lower case, so the lookups below do not depend on how the copy spells the table
    // names.
    QHash<QString, QList<std::pair<int, int>>> filasTabla;
    CopiaDatosBaseOffline(
        db(), offline(), [&](int hechas, int total) { pasos.append({hechas, total}); },
        [&](const QString &tabla, int fila, int n) { filasTabla[tabla.toLower()].append({fila, n}); });
    // The user EME of group EMER expected below is not in the main database; it comes from the
    // copy or from this call.
    LimpiaEmergencias(t.app(), offline());
    // Stops the case if there were no steps, since the next line reads the first one.
    ASSERT_GT(pasos.size(), 2);
    const int total = pasos.first().second;
    // Both ends are reported, from 0 to total, which makes total + 1 calls.
    EXPECT_EQ(pasos.size(), total + 1);
    for (int i = 0; i < pasos.size(); ++i)
        EXPECT_EQ(pasos.at(i), std::make_pair(i, total));
    // One stored row gives three calls: 0 at the start, 1 for the row and 2 once past it.
    EXPECT_EQ(filasTabla.value(QStringLiteral("maestrofamilia")),
              (QList<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(filasTabla.value(QStringLiteral("usuarios")), (QList<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}}));
    // An empty table still reports its start and its end, here 0 and 1 of 0 rows.
    EXPECT_EQ(filasTabla.value(QStringLiteral("cajas")), (QList<std::pair<int, int>>{{0, 0}, {1, 0}}));
    EXPECT_FALSE(filasTabla.contains(QStringLiteral("ventassinzeta")));  // the offline work is not copied

    EXPECT_EQ(filas(offline(), QStringLiteral("SELECT Codigo, Descripcion FROM MaestroFamilia")),
              (std::vector<QStringList>{{"01", QString::fromUtf8("Caf\u00e9s d'Ana")}}));
    // The article is copied but its stock of 40 is not: offline it starts at 0.
    EXPECT_EQ(filas(offline(), QStringLiteral("SELECT Codigo, Stock FROM MaestroArticulos")),
              (std::vector<QStringList>{{"A1", "0"}}));
    EXPECT_EQ(filas(offline(), QStringLiteral("SELECT nMesa, MesaAbierta, Norden FROM DefMesas")),
              (std::vector<QStringList>{{"1", "0", "0"}}));
    EXPECT_EQ(filas(offline(), QStringLiteral("SELECT Descripcion, Grupo FROM Usuarios ORDER BY Descripcion")),
              (std::vector<QStringList>{{"ADMIN", "A"}, {"EME", "EMER"}}));
    // The CASE turns the two binary columns into a word that can be compared as text: 'sin' when
    // both are null.
    EXPECT_EQ(filas(offline(), QStringLiteral("SELECT Codigo, Nombre, IdGrupo, "
                                              "CASE WHEN Huella1 IS NULL AND Huella512 IS NULL THEN 'sin' ELSE 'con' END "
                                              "FROM Operadores")),
              (std::vector<QStringList>{{"7", "Ana", "G", "sin"}}));
    // Row numbers kept, and new rows number on after them.
    offline().execute(QStringLiteral("INSERT INTO CalificadorGrupo (Descripcion) VALUES ('Otros')"));
    // The copied row keeps its 7 and the new one gets 8. In PostgreSQL a row inserted with its own
    // number does not advance the identity sequence, so the copy has to move it on, or new rows
    // would start from a number unrelated to the copied ones.
    EXPECT_EQ(filas(offline(), QStringLiteral("SELECT Id, Descripcion FROM CalificadorGrupo ORDER BY Id")),
              (std::vector<QStringList>{{"7", "Comidas"}, {"8", "Otros"}}));
    // The offline work and its counters stay as they are.
    EXPECT_EQ(cuenta(offline(), QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")), 1);
    EXPECT_EQ(cuenta(offline(), QStringLiteral("SELECT COUNT(*) FROM LineasVentasSinZeta")), 2);
    EXPECT_EQ(cuenta(offline(), QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'")), 8);
}

// The table name ends up in a statement and cannot be a bound parameter, so only names known to
// the schema are accepted.
TEST_P(ConsolidacionOfflineTest, OnlyATableOfTheSchemaCanBeEmptiedOnTheOfflineDatabase)
{
    offline().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo) VALUES ('01')"));
    // BorraDatosTabla takes the app and not a connection, so Connection7 is first opened on the
    // offline database.
    DataConnection &c7 = t->state<DataEnvironment>().Connection7();
    c7.setConnectionString(m_offline->connectionString());
    c7.open();
    // The name starts with a real table, so a check of the beginning alone would let it pass. The
    // two checks below show that neither part ran: Ventas exists and the family row is still
    // there.
    EXPECT_THROW(BorraDatosTabla(t.app(), QStringLiteral("MaestroFamilia; DROP TABLE Ventas")), db::DbError);
    EXPECT_TRUE(offline().tableExists(QStringLiteral("Ventas")));
    EXPECT_EQ(cuenta(offline(), QStringLiteral("SELECT COUNT(*) FROM MaestroFamilia")), 1);
    // The same table in lower case is accepted, so names are matched without regard to case.
    BorraDatosTabla(t.app(), QStringLiteral("maestrofamilia"));
    EXPECT_EQ(cuenta(offline(), QStringLiteral("SELECT COUNT(*) FROM MaestroFamilia")), 0);
    EXPECT_NO_THROW(CompactaBaseSql(t.app(), QStringLiteral("Emergencias")));
    // Closed before the fixture lets go of the database it is connected to.
    c7.close();
}

// The table is created by hand on both sides, with the types of each engine. Its rows belong to no
// document, so they are carried one by one and counted in filas.
TEST_P(ConsolidacionOfflineTest, AControlTableWithoutTheSTravelsWhereTheOfflineDatabaseHasOne)
{
    const QString ddl = engine() == db::Engine::SQLite
                            ? QStringLiteral("CREATE TABLE controlticketcajon (nlinea INTEGER PRIMARY KEY AUTOINCREMENT, "
                                             "doc text, tarjetas integer, fecha text)")
                            : QStringLiteral("CREATE TABLE controlticketcajon (nlinea integer GENERATED BY DEFAULT AS "
                                             "IDENTITY PRIMARY KEY, doc text, tarjetas smallint, fecha date)");
    offline().executeScript(ddl);
    db().executeScript(ddl);
    // Both tables number from 1, so T1 here and T7 offline have the same nlinea. Carrying that
    // number along would clash with the primary key; the rows need new numbers in the main
    // database.
    db().execute(QStringLiteral("INSERT INTO controlticketcajon (doc, tarjetas, fecha) VALUES ('T1', 0, '2024-03-04')"));
    offline().execute(QStringLiteral("INSERT INTO controlticketcajon (doc, tarjetas, fecha) VALUES ('T7', 1, '2024-03-05')"));
    offline().execute(QStringLiteral("INSERT INTO controlticketcajon (doc, tarjetas, fecha) VALUES ('T8', 0, '2024-03-05')"));

    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        const ResultadoConsolidacion r = ConsolidarVentas(t.app(), offline(), db());
        ASSERT_TRUE(r.completa()) << r.error.toStdString();
        // T7 and T8 travel in the first round; the second finds the offline table empty and adds
        // nothing.
        EXPECT_EQ(r.filas, vuelta == 0 ? 2 : 0);
        EXPECT_EQ(filas(db(), QStringLiteral("SELECT doc, tarjetas FROM controlticketcajon ORDER BY doc")),
                  (std::vector<QStringList>{{"T1", "0"}, {"T7", "1"}, {"T8", "0"}}));
        EXPECT_EQ(cuenta(offline(), QStringLiteral("SELECT COUNT(*) FROM controlticketcajon")), 0);
    }
}

// Needs no database, so it is a plain test outside the fixture.
TEST(QuitaComillas, LowerCaseWithoutApostrophesOrFreeAccents)
{
    // The apostrophe and the free-standing accent U+00B4 are dropped, while letters that carry an
    // accent or tilde keep it and just turn to lower case: É becomes é. A number is turned into
    // its text, 12.5.
    const struct {
        QVariant valor;
        const char *texto;
    } casos[] = {{QStringLiteral("D'Ana \u00b4Pi\u00f1a\u00b4"), "dana pi\u00f1a"},
                 {QVariant(12.5), "12.5"},
                 {QStringLiteral("CAF\u00c9"), "caf\u00e9"}};
    for (const auto &c : casos)
        EXPECT_EQ(QuitaComillas(c.valor), QString::fromUtf8(c.texto)) << c.texto;
}

// Gives the parameterised cases above their engines; without it they would not run.
TPV_ENGINE_TEST_SUITE(ConsolidacionOfflineTest);

} // namespace
} // namespace tpv
