#include "core/data_environment.h"
#include "core/documentos_venta.h"
#include "documents/documentos_emitidos.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "state/estado_venta.h"
#include "support/imprime_qstring.h"
#include "support/till_test.h"

#include <gtest/gtest.h>

namespace tpv::test {

// Issued documents taken back on the demo bar: the rectifying document is
// new, numbered in its series, negative, and names the original, which
// keeps its number, lines and amounts.
class DocumentosEmitidosTest : public TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        t->state<EstadoVenta>().CodigoOperadorActual = QStringLiteral("2");
        t->state<EstadoVenta>().NombreOperadorActual = QStringLiteral("LUIS");
    }

    db::Connection &c() { return t->state<DataEnvironment>().Connection1().session(); }

    // Ticket TA<numero> paid `forma`: two coffees at 1,50 and a toast at
    // 2,50, VAT 10 % included (0,50 of 5,50).
    QString ticket(int numero, const QString &forma = QStringLiteral("CON"), bool cerrado = false)
    {
        CabeceraVenta h;
        h.Anio = QStringLiteral("24");
        h.Documento = QStringLiteral("TA") + QString::number(numero).rightJustified(13, u'0');
        h.Numero = QString::number(numero);
        h.Serie = QStringLiteral("A");
        h.Tipo = QStringLiteral("T");
        h.Fecha = QDate(2024, 3, 4);
        h.Hora = QTime(9, 30);
        h.Caja = QStringLiteral("1");
        h.Operador = QStringLiteral("1");
        h.Mesa = QStringLiteral("1");
        h.FormaPago = forma;
        h.Importe = 5.5;
        h.Base = 5;
        h.IVA = 0;
        h.nComensales = 2;
        h.Z = cerrado ? 7 : 0;
        cerrado ? GrabaCabeceraVentaZeta(t.app(), h) : GrabaCabeceraVentaSinZeta(t.app(), h);
        const struct {
            const char *codigo, *descripcion;
            double cantidad, importe;
        } lineas[] = {{"CAFE", "Café", 2, 3}, {"TOSTA", "Tostada", 1, 2.5}};
        int n = 0;
        for (const auto &d : lineas) {
            LineaVenta l;
            l.Documento = h.Documento;
            l.Linea = ++n;
            l.CodigoArticulo = QString::fromUtf8(d.codigo);
            l.CodigoFamilia = QStringLiteral("01");
            l.Descripcion = QString::fromUtf8(d.descripcion);
            l.Cantidad = d.cantidad;
            l.Numerico = d.importe;
            l.PUnitario = d.importe / d.cantidad;
            l.Operador = QStringLiteral("1");
            l.TipoArticulo = QStringLiteral("N");
            l.IvaArticulo = 10;
            l.Caja = QStringLiteral("1");
            l.Z = h.Z;
            cerrado ? GrabaLineaVentaZeta(t.app(), l) : GrabaLineaVentaSinZeta(t.app(), l);
        }
        return h.Documento;
    }

    Rectificacion completa()
    {
        Rectificacion r;
        r.tipo = QStringLiteral("T");
        r.serie = QStringLiteral("A");
        r.completa = true;
        r.operador = QStringLiteral("2");
        r.caja = QStringLiteral("1");
        return r;
    }

    Rectificacion parcial(QList<LineaADevolver> lineas, bool conDinero)
    {
        Rectificacion r = completa();
        r.completa = false;
        r.tipo = conDinero ? QStringLiteral("T") : QStringLiteral("A");
        r.conDevolucionDinero = conDinero;
        r.lineas = lineas;
        r.mesa = QStringLiteral("3");
        return r;
    }

    // Header of a document: amount, VAT, base, annulled document, type, flag.
    QString cabecera(const QString &codigo, bool cerrado = false)
    {
        const db::Recordset rs = c().query(cerrado ? QStringLiteral("SELECT * FROM Ventas WHERE Documento = ?")
                                                   : QStringLiteral("SELECT * FROM VentasSinZeta WHERE Documento = ?"),
                                           {codigo});
        if (rs.isEmpty())
            return QStringLiteral("-");
        return QString::number(rs.number(QStringLiteral("Importe"))) + u' ' + QString::number(rs.number(QStringLiteral("IVA")))
               + u' ' + QString::number(rs.number(QStringLiteral("Base"))) + u' ' + rs.text(QStringLiteral("DocumentoAnula"))
               + u' ' + rs.text(QStringLiteral("Tipo")) + rs.text(QStringLiteral("Serie")) + u' '
               + (rs.yes(QStringLiteral("EstoyAnulado")) ? QStringLiteral("anulado") : QStringLiteral("vigente"));
    }

    // Lines: article x quantity = amount (unit price), type, description.
    QStringList lineas(const QString &codigo, bool cerrado = false)
    {
        QStringList r;
        db::Recordset rs = c().query(cerrado ? QStringLiteral("SELECT * FROM LineasVentas WHERE Documento = ? ORDER BY Linea")
                                             : QStringLiteral("SELECT * FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"),
                                     {codigo});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            r << rs.text(QStringLiteral("CodigoArticulo")) + u'x' + QString::number(rs.number(QStringLiteral("Cantidad"))) + u'='
                     + QString::number(rs.number(QStringLiteral("Numerico"))) + u'(' + QString::number(rs.number(QStringLiteral("PUnitario")))
                     + QStringLiteral(") ") + rs.text(QStringLiteral("TipoArticulo")) + u' ' + rs.text(QStringLiteral("Operador"))
                     + u' ' + rs.text(QStringLiteral("Descripcion"));
        return r;
    }

    int documentos() { return c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).recordCount(); }
};

TEST_P(DocumentosEmitidosTest, AWholeAnnulmentIsANewNegativeDocumentThatNamesTheOriginal)
{
    const QString original = ticket(41);
    const auto doc = CargaDocumentoEmitido(t.app(), original);
    ASSERT_TRUE(doc);
    EXPECT_EQ(AnulacionNoPermitida(t.app(), original), QString());

    const DocumentoRectificativo r = GuardaRectificacion(t.app(), *doc, completa());
    EXPECT_TRUE(r.codigo.startsWith(QStringLiteral("TA")));
    EXPECT_NE(r.codigo, original);
    EXPECT_EQ(r.total, -5.5);
    EXPECT_EQ(cabecera(r.codigo), QStringLiteral("-5.5 0 -5 ") + original + QStringLiteral(" TA vigente"));
    EXPECT_EQ(lineas(r.codigo), (QStringList{QStringLiteral("CAFEx-2=-3(1.5) N 1 Café"),
                                             QStringLiteral("TOSTAx-1=-2.5(2.5) N 1 Tostada")}));
    // The original keeps its amounts and lines; only its flag tells.
    EXPECT_EQ(cabecera(original), QStringLiteral("5.5 0 5 0 TA anulado"));
    EXPECT_EQ(lineas(original).size(), 2);
    const db::Recordset audit = c().query(QStringLiteral("SELECT Descripcion, Pvp FROM Anulaciones WHERE Familia = '00'"));
    ASSERT_EQ(audit.recordCount(), 1);
    EXPECT_EQ(audit.text(QStringLiteral("Descripcion")), QStringLiteral("Anula doc ") + original + QStringLiteral(" x el ") + r.codigo);

    // Never twice, and an annulment is not itself annulled.
    EXPECT_TRUE(AnulacionNoPermitida(t.app(), original).startsWith(QStringLiteral("El documento ya esta anulado por el documento ")));
    EXPECT_TRUE(AnulacionNoPermitida(t.app(), r.codigo).startsWith(QStringLiteral("El documento esta anulando otro documento")));
    const int antes = documentos();
    EXPECT_THROW(GuardaRectificacion(t.app(), *doc, completa()), db::DbError);
    EXPECT_EQ(documentos(), antes);
}

TEST_P(DocumentosEmitidosTest, APartialRefundTakesBackNoMoreThanIsLeft)
{
    const QString original = ticket(41);
    const auto doc = CargaDocumentoEmitido(t.app(), original);
    ASSERT_TRUE(doc);
    EXPECT_EQ(CantidadesDevolvibles(t.app(), *doc), (QList<double>{2, 1}));
    EXPECT_EQ(ImporteLineasDevolver(*doc, {{0, 1}, {1, 1}}), 4.0);

    // With money back: a ticket of the same series.
    const auto conDinero = GuardaRectificacion(t.app(), *doc, parcial({{0, 1}}, true));
    EXPECT_TRUE(conDinero.codigo.startsWith(QStringLiteral("TA")));
    EXPECT_EQ(cabecera(conDinero.codigo), QStringLiteral("-1.5 0 -1.5 ") + original + QStringLiteral(" TA vigente"));
    EXPECT_EQ(lineas(conDinero.codigo), QStringList{QStringLiteral("CAFEx-1=-1.5(1.5) D 1 (Devol TA41) Café")});
    EXPECT_EQ(CantidadesDevolvibles(t.app(), *doc), (QList<double>{1, 1}));

    // Without money back: a delivery note under the operator who makes it.
    const auto sinDinero = GuardaRectificacion(t.app(), *doc, parcial({{0, 1}, {1, 1}}, false));
    EXPECT_TRUE(sinDinero.codigo.startsWith(QStringLiteral("AA")));
    EXPECT_EQ(lineas(sinDinero.codigo), (QStringList{QStringLiteral("CAFEx-1=-1.5(1.5) D 2 (Devol TA41) Café"),
                                                     QStringLiteral("TOSTAx-1=-2.5(2.5) D 2 (Devol TA41) Tostada")}));
    EXPECT_EQ(CantidadesDevolvibles(t.app(), *doc), (QList<double>{0, 0}));

    // Nothing is refunded twice, and a refused refund writes nothing.
    const int antes = documentos();
    for (const QList<LineaADevolver> &otra : {QList<LineaADevolver>{{0, 1}}, QList<LineaADevolver>{{1, 0.5}},
                                              QList<LineaADevolver>{}, QList<LineaADevolver>{{5, 1}}})
        EXPECT_THROW(GuardaRectificacion(t.app(), *doc, parcial(otra, true)), db::DbError);
    EXPECT_EQ(documentos(), antes);
    EXPECT_EQ(cabecera(original), QStringLiteral("5.5 0 5 0 TA vigente"));
    // Taken back in part, it is no longer annulled whole.
    EXPECT_FALSE(AnulacionNoPermitida(t.app(), original).isEmpty());
}

TEST_P(DocumentosEmitidosTest, ADocumentOfAClosedPeriodIsTakenBackInTheOpenPeriod)
{
    const QString original = ticket(12, QStringLiteral("CON"), true);
    EXPECT_EQ(DondeEstaDocumento(t.app(), original), QStringLiteral("ZETA"));
    EXPECT_EQ(DondeEstaDocumento(t.app(), QStringLiteral("TA0000000000099")), QStringLiteral("NO"));
    EXPECT_EQ(DondeEstaDocumento(t.app(), ticket(13)), QStringLiteral("SINZETA"));
    const auto doc = CargaDocumentoEmitido(t.app(), original);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->cerrado);
    const auto r = GuardaRectificacion(t.app(), *doc, completa());
    EXPECT_EQ(cabecera(r.codigo), QStringLiteral("-5.5 0 -5 ") + original + QStringLiteral(" TA vigente"));
    EXPECT_EQ(cabecera(original, true), QStringLiteral("5.5 0 5 0 TA anulado"));
    EXPECT_EQ(lineas(original, true).size(), 2);
}

TEST_P(DocumentosEmitidosTest, TheClaimOfAnAnnulmentKeepsASecondTillOut)
{
    const QString original = ticket(41);
    const auto doc = CargaDocumentoEmitido(t.app(), original);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(ReservaAnulacion(t.app(), *doc));
    EXPECT_FALSE(ReservaAnulacion(t.app(), *doc));
    EXPECT_EQ(AnulacionNoPermitida(t.app(), original), QStringLiteral("El documento se está anulando en otra caja"));
    LiberaAnulacion(t.app(), *doc);
    EXPECT_EQ(AnulacionNoPermitida(t.app(), original), QString());
    // The claim stays once the annulling document is written.
    ASSERT_TRUE(ReservaAnulacion(t.app(), *doc));
    GuardaRectificacion(t.app(), *doc, completa());
    LiberaAnulacion(t.app(), *doc);
    EXPECT_EQ(cabecera(original), QStringLiteral("5.5 0 5 0 TA anulado"));
}

TEST_P(DocumentosEmitidosTest, TheNewestNumberOfAKindIsProposed)
{
    EXPECT_EQ(UltimoNumeroDocumento(t.app(), QStringLiteral("T"), QStringLiteral("A")), 0);
    ticket(41);
    ticket(9);
    EXPECT_EQ(UltimoNumeroDocumento(t.app(), QStringLiteral("T"), QStringLiteral("A")), 41);
    EXPECT_EQ(UltimoNumeroDocumento(t.app(), QStringLiteral("F"), QStringLiteral("A")), 0);
    EXPECT_EQ(CodigoDocumentoEmitido(QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("123")), QStringLiteral("TA0000000000123"));
    EXPECT_EQ(CodigoDocumentoEmitido(QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("0000000000123")), QStringLiteral("TA0000000000123"));
}

TPV_ENGINE_TEST_SUITE(DocumentosEmitidosTest);

} // namespace tpv::test
