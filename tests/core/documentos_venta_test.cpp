/*
 * Builds sales documents from fixed sample values, writes them through the tpv functions under
 * test and reads the tables back with plain SQL. The expected numbers follow from the builders
 * cabecera, linea and cobro, so changing a value there also changes what several tests must
 * assert. Amounts are integer cents in the structures and decimal euros in the tables, and both
 * sides are compared. Tests about atomicity open a transaction on the same session the functions
 * write through, while the others call them without one.
 */
#include "core/data_environment.h"
#include "support/imprime_qstring.h"
#include "core/documentos_venta.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <utility>

// Readable failure messages.

namespace {

using tpv::CabeceraVenta;
using tpv::CobroDocumento;
using tpv::LineaVenta;
using tpv::db::DbError;
using tpv::db::Recordset;

// The document code supplies three fields: "TA0000000000123" gives Tipo "T", Serie "A" and Numero
// "123". The amounts agree with each other in cents: Base 1136 + IVA 114 = 1250, and Importe1 500
// + Importe2 750 = 1250. Z, Cliente and DocumentoAnula are left as the structure creates them,
// which the read-back test relies on.
CabeceraVenta cabecera(const QString &documento)
{
    CabeceraVenta c;
    c.Anio = QStringLiteral("24");
    c.Base = 1136;
    c.Documento = documento;
    c.Fecha = QDate(2024, 3, 5);
    c.FormaPago = QStringLiteral("XXX");
    c.Hora = QTime(10, 15);
    c.Importe = 1250;
    c.IVA = 114;
    c.Mesa = QStringLiteral("12");
    c.nComensales = 4;
    // Going through an integer drops the zero padding. A code whose tail is not a number would
    // give "0", because toLongLong returns 0 when it fails.
    c.Numero = QString::number(documento.mid(2).toLongLong());
    c.Operador = QStringLiteral("2");
    c.Serie = documento.mid(1, 1);
    c.Tipo = documento.left(1);
    c.Caja = QStringLiteral("3");
    c.Descuento = 10;
    c.ImporteDescuento = 139;
    c.FormaPago1 = QStringLiteral("CON");
    c.FormaPago2 = QStringLiteral("TAR");
    c.Importe1 = 500;
    c.Importe2 = 750;
    c.HoraInicio = QTime(9, 50);
    c.DiaInicio = QDate(2024, 3, 5);
    c.Devido = 25;
    return c;
}

// Numerico agrees with the other values: 2.5 units at 1.5 make 3.75, held as 375 cents. The
// accented texts make a loss of encoding on the way to the table or back visible. The caller picks
// n, which the tests use to sort the lines.
LineaVenta linea(const QString &documento, int n)
{
    LineaVenta l;
    l.Cantidad = 2.5;
    l.CodigoArticulo = QStringLiteral("CAFE");
    l.CodigoFamilia = QStringLiteral("01");
    l.Descripcion = QStringLiteral("Café con leche");
    l.Documento = documento;
    l.Linea = n;
    l.Numerico = 375;
    l.Operador = QStringLiteral("2");
    l.PUnitario = 1.5;
    l.TipoArticulo = QStringLiteral("N");
    l.IvaArticulo = 10;
    l.Caja = QStringLiteral("3");
    l.Recargo = 1.4;
    l.RecargoImporte = 5;
    l.Observaciones = QStringLiteral("sin azúcar");
    return l;
}

// ImporteCobrado 1225 and ImporteDebido 25 add up to the 1250 of the header. Without a second
// argument IdCobroPrevision receives a null QString, one of the cases
// PlannedPaymentZeroIsStoredEmpty covers.
CobroDocumento cobro(const QString &documento, const QString &prevision = {})
{
    CobroDocumento c;
    c.Anio = QStringLiteral("24");
    c.FormaCobro = QStringLiteral("CON");
    c.ImporteCobrado = 1225;
    c.ImporteDebido = 25;
    c.NDocumento = documento;
    c.Ncaja = QStringLiteral("3");
    c.Observaciones = QStringLiteral("resto a cuenta");
    c.Serie = QStringLiteral("A");
    c.IdCobroPrevision = prevision;
    return c;
}

class DocumentosVentaTest : public tpv::test::AppTest
{
protected:
    tpv::App &app() { return t.app(); }
    // A transaction opened on this session encloses what the tpv functions write through app(),
    // which is how a test can commit or undo several of their calls together.
    tpv::db::Connection &sesion() { return t->state<tpv::DataEnvironment>().Connection1().session(); }

    // The table name is joined into the SQL text because a placeholder can stand for a value but
    // not for a table, so pass only fixed names.
    int cuenta(const QString &tabla)
    {
        return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabla).integer(QStringLiteral("n")));
    }

    // The file name carries the day, 05-03-24, so it must stay in step with the date of the test
    // clock. A log that does not exist gives an empty string, and a contains() check on it then
    // fails normally.
    QString diario()
    {
        const auto bytes = t.folder().read(QStringLiteral("log_050324.dat"));
        return bytes ? QString::fromUtf8(*bytes) : QString();
    }
};

TEST_P(DocumentosVentaTest, DocumentIsStoredWithTypedValuesAndReadsBackWhole)
{
    const QString doc = QStringLiteral("TA0000000000123");
    {
        // The inner block ends the transaction before the checks start, so they read committed
        // rows.
        tpv::db::Transaction tr(sesion());
        tpv::GrabaCabeceraVentaSinZeta(app(), cabecera(doc));
        tpv::GrabaLineaVentaSinZeta(app(), linea(doc, 1));
        tpv::GrabaLineaVentaSinZeta(app(), linea(doc, 2));
        tpv::GrabaCobroDocumento(app(), cobro(doc));
        tr.commit();
    }

    const Recordset rs = db().query(QStringLiteral("SELECT * FROM VentasSinZeta"));
    ASSERT_EQ(rs.recordCount(), 1);
    // The column types are checked apart from the values, since a date or an amount kept as text
    // could still convert to the expected value. Numero is meant to be text even though it holds
    // digits.
    EXPECT_EQ(rs.value(QStringLiteral("Fecha")).typeId(), QMetaType::QDate);
    EXPECT_EQ(rs.value(QStringLiteral("Hora")).typeId(), QMetaType::QTime);
    EXPECT_EQ(rs.value(QStringLiteral("Importe")).typeId(), QMetaType::Double);
    EXPECT_EQ(rs.value(QStringLiteral("nComensales")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(rs.value(QStringLiteral("Numero")).typeId(), QMetaType::QString);
    EXPECT_FALSE(rs.yes(QStringLiteral("EstoyAnulado")));
    EXPECT_FALSE(rs.yes(QStringLiteral("Marcado")));
    EXPECT_FALSE(rs.yes(QStringLiteral("Procesado")));
    // The amounts held in cents are stored as euros.
    EXPECT_EQ(rs.number(QStringLiteral("Importe")), 12.5);
    EXPECT_EQ(rs.number(QStringLiteral("Base")), 11.36);
    EXPECT_EQ(rs.number(QStringLiteral("Importe2")), 7.5);
    EXPECT_EQ(rs.number(QStringLiteral("Devido")), 0.25);

    // No move comes first: the record is read from the row the fresh recordset stands on. The
    // lines below are read the same way, and ORDER BY makes that row Linea 1.
    const CabeceraVenta leida = CabeceraVenta::desdeRegistro(rs);
    const CabeceraVenta escrita = cabecera(doc);
    EXPECT_EQ(leida.Anio, escrita.Anio);
    EXPECT_EQ(leida.Documento, doc);
    EXPECT_EQ(leida.Fecha, escrita.Fecha);
    EXPECT_EQ(leida.Hora, escrita.Hora);
    EXPECT_EQ(leida.HoraInicio, escrita.HoraInicio);
    EXPECT_EQ(leida.DiaInicio, escrita.DiaInicio);
    // Read back in cents, each to the cent it was written with.
    const std::pair<tpv::Centimos, tpv::Centimos> importes[] = {
        {leida.Importe, 1250}, {leida.Base, 1136},    {leida.IVA, 114},   {leida.ImporteDescuento, 139},
        {leida.Importe1, 500}, {leida.Importe2, 750}, {leida.Devido, 25},
    };
    // An amount such as 11.36 has no exact binary form, so a conversion to cents that cut off
    // decimals instead of rounding could come back one cent short.
    for (const auto &[leido, esperado] : importes)
        EXPECT_EQ(leido, esperado);
    EXPECT_EQ(leida.nComensales, 4);
    EXPECT_EQ(leida.Numero, QStringLiteral("123"));
    // Z, Cliente and DocumentoAnula were not set by the builder, so these three checks fix what an
    // unfilled header reads back as: 0 for the number and "0" for the texts.
    EXPECT_EQ(leida.Z, 0);
    EXPECT_EQ(leida.Cliente, QStringLiteral("0"));
    EXPECT_EQ(leida.DocumentoAnula, QStringLiteral("0"));
    EXPECT_EQ(leida.FormaPago2, QStringLiteral("TAR"));

    Recordset lineas = db().query(QStringLiteral("SELECT * FROM LineasVentasSinZeta ORDER BY Linea"));
    ASSERT_EQ(lineas.recordCount(), 2);
    const LineaVenta l = LineaVenta::desdeRegistro(lineas);
    EXPECT_EQ(l.Linea, 1);
    EXPECT_EQ(l.Cantidad, 2.5);
    EXPECT_EQ(l.Recargo, 1.4);
    EXPECT_EQ(l.RecargoImporte, 5);
    EXPECT_EQ(l.Descripcion, QStringLiteral("Café con leche"));
    EXPECT_EQ(l.Observaciones, QStringLiteral("sin azúcar"));
    EXPECT_EQ(l.Z, 0);

    const Recordset cobros = db().query(QStringLiteral("SELECT * FROM Cobros"));
    ASSERT_EQ(cobros.recordCount(), 1);
    EXPECT_EQ(cobros.number(QStringLiteral("ImporteCobrado")), 12.25);
    EXPECT_EQ(cobros.number(QStringLiteral("ImporteDebido")), 0.25);
    EXPECT_EQ(cobros.text(QStringLiteral("NDocumento")), doc);
    EXPECT_EQ(cobros.integer(QStringLiteral("Z")), 0);
}

// The lines of a document written together are the rows written one at a
// time, each with its own values, whatever their number (one statement
// holds at most 50).
TEST_P(DocumentosVentaTest, LinesWrittenTogetherAreTheRowsWrittenOneByOne)
{
    // The sizes surround the limit of 50: 1 and 3 stay below it, 50 fills one statement exactly,
    // 51 leaves a single row over and 103 needs 50 + 50 + 3.
    for (const int n : {1, 3, 50, 51, 103}) {
        SCOPED_TRACE(n);
        // The rounds share one database, so the rows of the previous size must go or the count
        // would include them.
        db().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
        // The count is padded to four digits to keep the usual code length: 51 gives
        // "TA0000000000051".
        const QString doc = QStringLiteral("TA000000000%1").arg(n, 4, 10, QLatin1Char('0'));
        QList<LineaVenta> lineas;
        for (int i = 1; i <= n; ++i) {
            LineaVenta l = linea(doc, i);
            // Quantity, amount and description follow the line number, so values bound to the
            // wrong row or column show up instead of matching by chance.
            l.Cantidad = i;
            l.Numerico = i;
            l.Descripcion = QStringLiteral("Línea %1").arg(i);
            lineas << l;
        }
        {
            tpv::db::Transaction tr(sesion());
            tpv::GrabaLineasVentaSinZeta(app(), lineas);
            tr.commit();
        }
        Recordset rs = db().query(QStringLiteral("SELECT * FROM LineasVentasSinZeta ORDER BY Linea"));
        ASSERT_EQ(rs.recordCount(), n);
        int i = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            ++i;
            const LineaVenta l = LineaVenta::desdeRegistro(rs);
            EXPECT_EQ(l.Linea, i);
            EXPECT_EQ(l.Documento, doc);
            EXPECT_EQ(l.Cantidad, double(i));
            EXPECT_EQ(l.Numerico, i);
            // The decimal columns hold euros.
            EXPECT_NEAR(rs.number(QStringLiteral("Numerico")), 0.01 * i, 1e-9);
            // The tolerance is for binary fractions; the 0.05 is the builder's RecargoImporte of 5
            // cents.
            EXPECT_NEAR(rs.number(QStringLiteral("RecargoImporte")), 0.05, 1e-9);
            EXPECT_EQ(l.Descripcion, QStringLiteral("Línea %1").arg(i));
            EXPECT_EQ(l.Observaciones, QStringLiteral("sin azúcar"));
            EXPECT_EQ(l.RecargoImporte, 5);
            EXPECT_EQ(l.Caja, QStringLiteral("3"));
        }
    }
}

TEST_P(DocumentosVentaTest, ClosingCopiesTheDocumentIntoTheClosedPeriodOncePerZ)
{
    const QString doc = QStringLiteral("FA0000000000007");
    tpv::GrabaCabeceraVentaSinZeta(app(), cabecera(doc));
    tpv::GrabaLineaVentaSinZeta(app(), linea(doc, 1));

    // The closed copy starts from the stored open document, not from the builder, so a field lost
    // in reading would be missing in the copy too.
    CabeceraVenta c = CabeceraVenta::desdeRegistro(db().query(QStringLiteral("SELECT * FROM VentasSinZeta")));
    c.Z = 5;
    // Marcado is raised only here while Procesado stays down, so the checks on the copy can tell
    // the two flags apart.
    c.Marcado = true;
    LineaVenta l = LineaVenta::desdeRegistro(db().query(QStringLiteral("SELECT * FROM LineasVentasSinZeta")));
    l.Z = 5;
    tpv::GrabaCabeceraVentaZeta(app(), c);
    tpv::GrabaLineaVentaZeta(app(), l);

    const Recordset ventas = db().query(QStringLiteral("SELECT * FROM Ventas"));
    ASSERT_EQ(ventas.recordCount(), 1);
    const CabeceraVenta copia = CabeceraVenta::desdeRegistro(ventas);
    EXPECT_EQ(copia.Z, 5);
    EXPECT_TRUE(copia.Marcado);
    EXPECT_FALSE(copia.Procesado);
    EXPECT_EQ(copia.Importe, 1250);
    EXPECT_EQ(copia.Fecha, QDate(2024, 3, 5));
    EXPECT_EQ(copia.Tipo, QStringLiteral("F"));
    const LineaVenta copiaLinea = LineaVenta::desdeRegistro(db().query(QStringLiteral("SELECT * FROM LineasVentas")));
    EXPECT_EQ(copiaLinea.Z, 5);
    EXPECT_EQ(copiaLinea.Numerico, 375);
    EXPECT_EQ(copiaLinea.RecargoImporte, 5);
    EXPECT_DOUBLE_EQ(db().query(QStringLiteral("SELECT Numerico FROM LineasVentas")).number(QStringLiteral("Numerico")), 3.75);
    EXPECT_EQ(copiaLinea.Documento, doc);

    // The header for Z 5 is already in Ventas, so the repeat must throw. ADD_FAILURE is reached
    // only when the call returns normally, and the handler then checks that a constraint refused
    // it and not some other error.
    try {
        tpv::GrabaCabeceraVentaZeta(app(), c);
        ADD_FAILURE() << "the same document was copied twice into one Z";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), tpv::db::ErrorKind::Constraint);
    }
}

TEST_P(DocumentosVentaTest, SecondDocumentWithTheSameNumberIsRefused)
{
    const QString doc = QStringLiteral("TA0000000000001");
    tpv::GrabaCabeceraVentaSinZeta(app(), cabecera(doc));
    CabeceraVenta otra = cabecera(doc);
    // A different amount makes an overwrite visible: the row must still hold 12.5 at the end, not
    // 99.
    otra.Importe = 9900;
    try {
        tpv::GrabaCabeceraVentaSinZeta(app(), otra);
        ADD_FAILURE() << "a second document took the same number";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), tpv::db::ErrorKind::Constraint);
    }
    EXPECT_EQ(db().query(QStringLiteral("SELECT Importe FROM VentasSinZeta")).number(QStringLiteral("Importe")), 12.5);
}

TEST_P(DocumentosVentaTest, FailedLineLeavesNoHeaderOnceTheCallerRollsBack)
{
    const QString doc = QStringLiteral("TA0000000000002");
    // The stored command for lines is pointed at a table that does not exist, which makes the line
    // write fail on demand while header and payment still work.
    t->state<tpv::DataEnvironment>().commands().setText(
        QStringLiteral("LineasVentasSin"),
        QStringLiteral("INSERT INTO TablaInexistente VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    bool fallo = false;
    try {
        // The transaction lives inside the try block, so unwinding destroys it before the handler
        // runs. The line is written last on purpose: header and payment are already in place when
        // it fails, and commit is not reached.
        tpv::db::Transaction tr(sesion());
        tpv::GrabaCabeceraVentaSinZeta(app(), cabecera(doc));
        tpv::GrabaCobroDocumento(app(), cobro(doc));
        tpv::GrabaLineaVentaSinZeta(app(), linea(doc, 1));
        tr.commit();
    } catch (const DbError &) {
        fallo = true;
    }
    EXPECT_TRUE(fallo);
    EXPECT_FALSE(sesion().inTransaction());
    EXPECT_EQ(cuenta(QStringLiteral("VentasSinZeta")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("Cobros")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("LineasVentasSinZeta")), 0);
}

TEST_P(DocumentosVentaTest, PlannedPaymentZeroIsStoredEmpty)
{
    // Each pair holds the value given and the value stored. "0" stands for no planned payment and
    // becomes empty, a real identifier is kept, and a null string must be stored as empty text.
    const std::pair<QString, QString> casos[] = {
        {QStringLiteral("0"), QString()},
        {QStringLiteral("PREV-17"), QStringLiteral("PREV-17")},
        {QString(), QString()},
    };
    for (const auto &[dado, guardado] : casos) {
        db().execute(QStringLiteral("DELETE FROM Cobros"));
        tpv::GrabaCobroDocumento(app(), cobro(QStringLiteral("TA0000000000003"), dado));
        const Recordset rs = db().query(QStringLiteral("SELECT IdCobroPrevision FROM Cobros"));
        ASSERT_EQ(rs.recordCount(), 1);
        // This check is needed beside the next one because a null and an empty QString compare
        // equal, so the text alone could not reveal a NULL column.
        EXPECT_FALSE(rs.isNull(QStringLiteral("IdCobroPrevision"))) << dado.toStdString();
        EXPECT_EQ(rs.text(QStringLiteral("IdCobroPrevision")), guardado) << dado.toStdString();
    }
}

TEST_P(DocumentosVentaTest, AmountInWordsKeepsOneRowAndItsFailureSpoilsNothing)
{
    const QString doc = QStringLiteral("FA0000000000004");
    // Two writes for one document must leave a single row with the values of the second, including
    // the three fields the first call left empty.
    tpv::GrabaImporteTexto(app(), doc, QStringLiteral("DIEZ CON 00/100"), 18, {}, {}, {});
    tpv::GrabaImporteTexto(app(), doc, QStringLiteral("DOCE CON 50/100"), 18, QStringLiteral("F"), QStringLiteral("3"),
                           QStringLiteral("A"));
    Recordset rs = db().query(QStringLiteral("SELECT * FROM importetexto"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("montoenletras")), QStringLiteral("DOCE CON 50/100"));
    EXPECT_EQ(rs.number(QStringLiteral("impuesto")), 18);
    EXPECT_EQ(rs.text(QStringLiteral("numeroanulacion")), QStringLiteral("3"));

    // Inside the caller's transaction a failed write is logged and the
    // document goes on being written.
    {
        tpv::db::Transaction tr(sesion());
        tpv::GrabaCabeceraVentaSinZeta(app(), cabecera(QStringLiteral("FA0000000000005")));
        // The table is dropped inside the transaction, so the rollback at the end of the block
        // restores it together with its row. The test therefore needs an engine that can undo DROP
        // TABLE.
        sesion().execute(QStringLiteral("DROP TABLE importetexto"));
        tpv::GrabaImporteTexto(app(), QStringLiteral("FA0000000000005"), QStringLiteral("UNO"), 18, {}, {}, {});
        // On PostgreSQL a failed statement blocks the rest of its transaction unless it is undone
        // to a savepoint, so this write shows that the failure above was contained.
        EXPECT_NO_THROW(tpv::GrabaLineaVentaSinZeta(app(), linea(QStringLiteral("FA0000000000005"), 1)));
        // The count is taken on the writing session because the line is not committed yet.
        EXPECT_EQ(sesion().query(QStringLiteral("SELECT COUNT(*) AS n FROM LineasVentasSinZeta")).integer(QStringLiteral("n")), 1);
        // rolled back here: the table comes back
    }
    EXPECT_TRUE(diario().contains(QStringLiteral("GrabaImporteTexto")));
    // The one row left is that of document FA0000000000004, written before the transaction.
    EXPECT_EQ(cuenta(QStringLiteral("importetexto")), 1);
}

TEST_P(DocumentosVentaTest, MarksSetOnlyTheirDocument)
{
    const QString doc = QStringLiteral("AA0000000000006");
    tpv::GrabaCabeceraVentaSinZeta(app(), cabecera(doc));
    // The same code now exists as an open document and as a closed one in Z 2, which lets the
    // later checks show that marking one table leaves the other alone.
    CabeceraVenta cerrada = cabecera(doc);
    cerrada.Z = 2;
    tpv::GrabaCabeceraVentaZeta(app(), cerrada);
    auto marcado = [&] {
        return db().query(QStringLiteral("SELECT Marcado FROM VentasSinZeta")).yes(QStringLiteral("Marcado"));
    };

    // The builder stores till "3", so a call for till "4" with the right document must change
    // nothing.
    tpv::MarcaDocumentoVenta(app(), true, doc, QStringLiteral("4"));  // another till's number
    EXPECT_FALSE(marcado());
    tpv::MarcaDocumentoVenta(app(), true, doc, QStringLiteral("3"));
    EXPECT_TRUE(marcado());
    tpv::MarcaDocumentoVenta(app(), false, doc, QStringLiteral("3"));
    EXPECT_FALSE(marcado());

    tpv::MarcaDocumentoProcesadoSinZeta(app(), QStringLiteral("AA0000000000999"));
    EXPECT_FALSE(db().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta")).yes(QStringLiteral("Procesado")));
    tpv::MarcaDocumentoProcesadoSinZeta(app(), doc);
    EXPECT_TRUE(db().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta")).yes(QStringLiteral("Procesado")));
    // The order matters: the closed row has to be seen unprocessed before the Zeta call marks it.
    EXPECT_FALSE(db().query(QStringLiteral("SELECT Procesado FROM Ventas")).yes(QStringLiteral("Procesado")));
    tpv::MarcaDocumentoProcesadoZeta(app(), doc);
    EXPECT_TRUE(db().query(QStringLiteral("SELECT Procesado FROM Ventas")).yes(QStringLiteral("Procesado")));
}

TEST_P(DocumentosVentaTest, LostLinesCleanupDeletesNothing)
{
    const QString doc = QStringLiteral("TA0000000000008");
    tpv::GrabaCabeceraVentaSinZeta(app(), cabecera(doc));
    tpv::GrabaLineaVentaSinZeta(app(), linea(doc, 1));
    // The till passed is the one the rows carry, so they do not survive merely because another
    // till was asked for.
    tpv::BorraLineasPerdidas(app(), QStringLiteral("3"));
    EXPECT_EQ(cuenta(QStringLiteral("VentasSinZeta")), 1);
    EXPECT_EQ(cuenta(QStringLiteral("LineasVentasSinZeta")), 1);
}

TPV_ENGINE_TEST_SUITE(DocumentosVentaTest);

} // namespace
