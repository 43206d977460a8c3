// Where a stored document is, whether money was collected against it, and
// what its lines hold.
#include "core/estado_documentos.h"

#include "support/test_app.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Each helper writes one raw row by SQL, so the functions under test read data that none of them
// stored. The tests treat VentasSinZeta as the open period and Ventas as the closed ones; Cobros
// holds the collections on its own, with no need for a stored document.
class EstadoDocumentosTest : public test::AppTest
{
protected:
    // Builds the whole key of a document in series A: doc("T", "1") gives TA0000000000001, the
    // number filled with zeros on the left to 13 digits.
    static QString doc(const char *tipo, const char *numero)
    {
        return QString::fromLatin1(tipo) + QStringLiteral("A") + QStringLiteral("%1").arg(QString::fromLatin1(numero), 13, u'0');
    }
    void abierto(const QString &d, int z = 0, const QString &caja = QStringLiteral("1"))
    {
        db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Z, Caja) VALUES (?, ?, ?)"), {d, z, caja});
    }
    void cerrado(const QString &d) { db().execute(QStringLiteral("INSERT INTO Ventas (Documento, Z, Caja) VALUES (?, 3, '1')"), {d}); }
    void cobro(const QString &d) { db().execute(QStringLiteral("INSERT INTO Cobros (NDocumento, Ncaja) VALUES (?, '1')"), {d}); }
    void linea(const char *tabla, const QString &d, const char *articulo, double numerico)
    {
        db().execute(QStringLiteral("INSERT INTO %1 (Documento, CodigoArticulo, Numerico) VALUES (?, ?, ?)").arg(QLatin1String(tabla)),
                     {d, QString::fromLatin1(articulo), numerico});
    }
};

TEST_P(EstadoDocumentosTest, LocationAndCollections)
{
    abierto(doc("T", "1"));
    cerrado(doc("T", "1"));   // in both: the open period wins
    cerrado(doc("T", "2"));
    cobro(doc("T", "2"));
    cobro(doc("A", "9"));     // nowhere, but collected
    abierto(doc("T", "3"));

    // The number is passed both short ("1") and already filled to 13 digits, and both forms must
    // find the same key. An open document answers SINZETA to the collection question too, as T 3
    // shows without any Cobros row.
    const struct {
        const char *tipo, *numero, *donde, *cobrado;
    } casos[] = {
        {"T", "1", "SINZETA", "SINZETA"},
        {"T", "0000000000002", "ZETA", "HAYCOBRO"},
        {"A", "9", "NO", "HAYCOBRO"},
        {"T", "3", "SINZETA", "SINZETA"},
        {"F", "1", "NO", "NO"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + c.numero);
        const QString tipo = QString::fromLatin1(c.tipo), numero = QString::fromLatin1(c.numero);
        EXPECT_EQ(DondeEstaDocumento(t.app(), tipo, QStringLiteral("A"), numero), QString::fromLatin1(c.donde));
        EXPECT_EQ(CompruebaDocumentoCobrado(t.app(), tipo, QStringLiteral("A"), numero), QString::fromLatin1(c.cobrado));
    }
    // Takes the whole key instead of type, series and number. A 9 counts as paid through its
    // Cobros row alone, though no sales table holds it.
    EXPECT_TRUE(AlbaranEstaPagado(t.app(), doc("A", "9")));
    EXPECT_FALSE(AlbaranEstaPagado(t.app(), doc("T", "3")));
}

TEST_P(EstadoDocumentosTest, OpenPeriodDocumentsOfATill)
{
    // A row in VentasSinZeta counts as open only while its Z is 0, so this one leaves till 1 with
    // nothing pending.
    abierto(doc("T", "1"), 4, QStringLiteral("1"));   // stamped with a Z
    abierto(doc("T", "2"), 0, QStringLiteral("2"));
    EXPECT_FALSE(HayDocumentosSinZeta(t.app(), QStringLiteral("1")));
    EXPECT_TRUE(HayDocumentosSinZeta(t.app(), QStringLiteral("2")));
    EXPECT_FALSE(HayDocumentosSinZeta(t.app(), QStringLiteral("3")));
}

TEST_P(EstadoDocumentosTest, TheLineTestsReadTheOpenLinesFirst)
{
    // f1 has lines in both tables, f2 only closed ones and f3 none. Finding open lines settles
    // which table is read, and the two are not merged: otherwise the -5 of f1 would turn its
    // answers to true. With no lines at all, both answers are false.
    const QString f1 = doc("F", "1"), f2 = doc("F", "2"), f3 = doc("F", "3");
    linea("LineasVentasSinZeta", f1, "0001", 2);
    linea("LineasVentas", f1, "0098", -5);   // never looked at: f1 has open lines
    linea("LineasVentas", f2, "0001", 1);
    linea("LineasVentas", f2, "0098", -1);
    EXPECT_FALSE(DocumentoConLineasNegativas(t.app(), f1));
    EXPECT_FALSE(DocumentoTieneAlbaranes(t.app(), f1));
    EXPECT_TRUE(DocumentoConLineasNegativas(t.app(), f2));
    EXPECT_TRUE(DocumentoTieneAlbaranes(t.app(), f2));
    EXPECT_FALSE(DocumentoConLineasNegativas(t.app(), f3));
    EXPECT_FALSE(DocumentoTieneAlbaranes(t.app(), f3));
}

TPV_ENGINE_TEST_SUITE(EstadoDocumentosTest);

} // namespace
} // namespace tpv
