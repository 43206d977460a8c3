#include "documents/documentos_fixture.h"
#include "support/cabecera_ticket.h"

namespace tpv::test {

TEST_P(DocumentosEmitidosTest, AWholeAnnulmentIsANewNegativeDocumentThatNamesTheOriginal)
{
    const QString original = ticket(41);
    const auto doc = CargaDocumentoEmitido(t.app(), original);
    ASSERT_TRUE(doc);
    EXPECT_EQ(AnulacionNoPermitida(t.app(), original), QString());

    const DocumentoRectificativo r = GuardaRectificacion(t.app(), *doc, completa());
    EXPECT_TRUE(r.codigo.startsWith(QStringLiteral("TA")));
    EXPECT_NE(r.codigo, original);
    EXPECT_EQ(r.total, -550);
    // Its header is worked out from its lines, as every stored document's: with
    // VAT in the prices the base is the amount.
    EXPECT_EQ(cabecera(r.codigo), QStringLiteral("-5.5 0 -5.5 ") + original + QStringLiteral(" TA vigente"));
    EXPECT_EQ(lineas(r.codigo), (QStringList{QStringLiteral("CAFEx-2=-3(1.5) N 1 Café"),
                                             QStringLiteral("TOSTAx-1=-2.5(2.5) N 1 Tostada")}));
    // The original keeps its amounts and lines; only its flag tells.
    EXPECT_EQ(cabecera(original), QStringLiteral("5.5 0 5 0 TA anulado"));
    EXPECT_EQ(lineas(original).size(), 2);
    const db::Recordset audit =
        c().query(QStringLiteral("SELECT Descripcion, Pvp, nMesa, LugarServicio, Cantidad FROM Anulaciones WHERE Familia = '00'"));
    ASSERT_EQ(audit.recordCount(), 1);
    // It names the annulling document, its number without zeros.
    EXPECT_EQ(audit.text(QStringLiteral("Descripcion")), r.codigo.left(2) + QString::number(r.codigo.mid(2).toLongLong()));
    // The event row's own form: its tag where a table number would go.
    EXPECT_EQ(audit.text(QStringLiteral("nMesa")), QStringLiteral("*** ANULA DOC"));
    EXPECT_EQ(audit.text(QStringLiteral("LugarServicio")), QStringLiteral("000"));
    EXPECT_DOUBLE_EQ(audit.number(QStringLiteral("Pvp")), -5.5);
    EXPECT_DOUBLE_EQ(audit.number(QStringLiteral("Cantidad")), 1);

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
    EXPECT_EQ(ImporteLineasDevolver(*doc, {{0, 1}, {1, 1}}, {2, 1}), 400);

    // With money back: a ticket of the same series.
    const auto conDinero = GuardaRectificacion(t.app(), *doc, parcial({{0, 1}}, true));
    EXPECT_TRUE(conDinero.codigo.startsWith(QStringLiteral("TA")));
    EXPECT_EQ(cabecera(conDinero.codigo), QStringLiteral("-1.5 0 -1.5 ") + original + QStringLiteral(" TA vigente"));
    EXPECT_EQ(lineas(conDinero.codigo), QStringList{QStringLiteral("CAFEx-1=-1.5(1.5) D 1 (Devol TA41) Café")});
    EXPECT_EQ(c().query(QStringLiteral("SELECT Descripcion FROM Anulaciones WHERE Familia = '00'")).text(QStringLiteral("Descripcion")),
              QStringLiteral("Abono parcial del TA41 x el TA") + QString::number(conDinero.codigo.mid(2).toLongLong()));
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

// A refund is worked out from the stored document by the one totals
// calculation: at a place whose prices exclude VAT a 14,52 bottle (12,00
// and 2,52 of VAT) comes back as 14,52 with its VAT (it came back as 12,00
// without any), and so does the voucher a refund without money back is;
// a surcharge customer's lines come back with their surcharge; the refunds
// of a line, one unit at a time, add up to it.
TEST_P(DocumentosEmitidosTest, APartialRefundIsWorkedOutFromTheStoredDocument)
{
    const auto documento = [&](int numero, double importe, double iva, double base,
                               std::initializer_list<LineaPrueba> lineas) {
        CabeceraVenta h = test::CabeceraTicketDe(numero);
        h.Importe = ACentimos(importe);
        h.IVA = ACentimos(iva);
        h.Base = ACentimos(base);
        GrabaCabeceraVentaSinZeta(t.app(), h);
        grabaLineas(h, lineas);
        return h.Documento;
    };
    const QString vino = documento(51, 17.82, 2.82, 15, {{"VINO", "Vino", "N", 1, 12, 21}, {"AGUA", "Agua", "N", 3, 3, 10}});
    // With VAT in the prices, surcharge 1,4 % on the base: 1,20 + 0,02 a line.
    const QString recargo = documento(52, 2.44, 0, 2.44, {{"CAFE", "Café", "N", 1, 1.22, 10}, {"CAFE", "Café", "N", 1, 1.22, 10}});
    c().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET Recargo = 1.4, RecargoImporte = 0.02 WHERE Documento = ?"), {recargo});

    struct Caso {
        QString original;
        QList<LineaADevolver> lineas;
        bool conDinero;
        const char *cabecera;
        QStringList lineasGuardadas;
    };
    const Caso casos[] = {
        {vino, {{0, 1}}, true, "-14.52 -2.52 -12", {QStringLiteral("VINOx-1=-12(12) D 1 (Devol TA51) Vino")}},
        // Without money back: a voucher worth what was paid.
        {vino, {{1, 1}}, false, "-1.1 -0.1 -1", {QStringLiteral("AGUAx-1=-1(1) D 2 (Devol TA51) Agua")}},
        {vino, {{1, 1}}, true, "-1.1 -0.1 -1", {QStringLiteral("AGUAx-1=-1(1) D 1 (Devol TA51) Agua")}},
        {vino, {{1, 1}}, true, "-1.1 -0.1 -1", {QStringLiteral("AGUAx-1=-1(1) D 1 (Devol TA51) Agua")}},
        {recargo, {{1, 1}}, true, "-1.22 0 -1.22", {QStringLiteral("CAFEx-1=-1.22(1.22) D 1 (Devol TA52) Café")}},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.cabecera);
        const auto doc = CargaDocumentoEmitido(t.app(), caso.original);
        ASSERT_TRUE(doc);
        const QList<double> quedan = CantidadesDevolvibles(t.app(), *doc);
        const Centimos importe = ImporteLineasDevolver(*doc, caso.lineas, quedan);
        const auto r = GuardaRectificacion(t.app(), *doc, parcial(caso.lineas, caso.conDinero));
        EXPECT_EQ(cabecera(r.codigo).section(u' ', 0, 2), QString::fromUtf8(caso.cabecera));
        EXPECT_EQ(r.total, -importe);
        EXPECT_EQ(r.total, ACentimos(cabecera(r.codigo).section(u' ', 0, 0).toDouble()));
        EXPECT_EQ(lineas(r.codigo), caso.lineasGuardadas);
    }
    // The three units of the water came back at 1,00 each: 3,00 in all, VAT 0,30.
    const db::Recordset devuelto = c().query(
        QStringLiteral("SELECT SUM(Importe) AS Importe, SUM(IVA) AS IVA FROM VentasSinZeta WHERE DocumentoAnula = ?"), {vino});
    EXPECT_EQ(ACentimos(devuelto.number(QStringLiteral("Importe"))), -1452 - 330);
    EXPECT_EQ(ACentimos(devuelto.number(QStringLiteral("IVA"))), -252 - 30);
    const db::Recordset lineaRecargo = c().query(
        QStringLiteral("SELECT Recargo, RecargoImporte FROM LineasVentasSinZeta l INNER JOIN VentasSinZeta v "
                       "ON v.Documento = l.Documento WHERE v.DocumentoAnula = ?"),
        {recargo});
    EXPECT_EQ(lineaRecargo.number(QStringLiteral("Recargo")), 1.4);
    EXPECT_EQ(ACentimos(lineaRecargo.number(QStringLiteral("RecargoImporte"))), -2);

    // The shop credit note of a sale whose prices exclude VAT gives its VAT
    // back too (it gave back the base alone, 15,00 of 17,82).
    const QString tienda = documento(53, 17.82, 2.82, 15, {{"VALE", "Vale", "U", 1, 12, 21}, {"AGUA", "Agua", "N", 3, 3, 10}});
    Rectificacion abono = parcial({}, false);
    abono.abonoTienda = true;
    const auto credito = GuardaRectificacion(t.app(), *CargaDocumentoEmitido(t.app(), tienda), abono);
    EXPECT_EQ(cabecera(credito.codigo).section(u' ', 0, 2), QStringLiteral("-17.82 -2.82 -15"));
    EXPECT_EQ(credito.total, -1782);
    EXPECT_EQ(lineas(credito.codigo), (QStringList{QStringLiteral("VALEx-1=-12(12) D 1 Vale"),
                                                   QStringLiteral("AGUAx-3=-3(1) N 1 Agua")}));
    EXPECT_EQ(LeeDocumento(t.app(), credito.codigo)->correccion, TipoRectificacion::Devolucion);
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
    // Its header is worked out from its lines, as every stored document's: with
    // VAT in the prices the base is the amount.
    EXPECT_EQ(cabecera(r.codigo), QStringLiteral("-5.5 0 -5.5 ") + original + QStringLiteral(" TA vigente"));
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

// A claim left by a till that stopped half-way lapses once it has not been
// confirmed for a while: another till may then claim the document, and
// the till that left it can neither confirm nor clear the new claim. A
// flag left without any claim holds nothing. The document itself never
// changes.
TEST_P(DocumentosEmitidosTest, AClaimLeftByAStoppedTillLapses)
{
    const QString original = ticket(41);
    const auto doc = CargaDocumentoEmitido(t.app(), original);
    ASSERT_TRUE(doc);
    t->clock().set(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    const auto primera = ReservaAnulacion(t.app(), *doc);
    ASSERT_TRUE(primera);
    const qint64 minuto = 60 * 1000;
    const struct {
        qint64 pasa;     // minutes since the claim was last confirmed
        bool libre;      // another till may claim it
    } casos[] = {{0, false}, {kMinutosReservaAnulacion - 1, false}, {kMinutosReservaAnulacion + 1, true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.pasa);
        t->clock().set(QDateTime(QDate(2026, 3, 2), QTime(10, 0)).addSecs(caso.pasa * 60));
        EXPECT_EQ(AnulacionNoPermitida(t.app(), original).isEmpty(), caso.libre);
    }
    // Confirming renews it.
    t->clock().set(QDateTime(QDate(2026, 3, 2), QTime(10, 10)));
    EXPECT_TRUE(ConfirmaAnulacion(t.app(), *doc, *primera));
    t->clock().advance((kMinutosReservaAnulacion - 1) * minuto);
    EXPECT_FALSE(ReservaAnulacion(t.app(), *doc));
    // Lapsed: a second till takes it over; the first one's claim is gone.
    t->clock().advance(2 * minuto);
    const auto segunda = ReservaAnulacion(t.app(), *doc);
    ASSERT_TRUE(segunda);
    EXPECT_NE(*segunda, *primera);
    EXPECT_FALSE(ConfirmaAnulacion(t.app(), *doc, *primera));
    LiberaAnulacion(t.app(), *doc, *primera);
    EXPECT_EQ(AnulacionNoPermitida(t.app(), original), QStringLiteral("El documento se está anulando en otra caja"));
    EXPECT_EQ(cabecera(original), QStringLiteral("5.5 0 5 0 TA anulado"));
    LiberaAnulacion(t.app(), *doc, *segunda);
    EXPECT_EQ(cabecera(original), QStringLiteral("5.5 0 5 0 TA vigente"));

    // A flag without a claim (set by a program that kept none).
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET EstoyAnulado = ? WHERE Documento = ?"), {true, original});
    EXPECT_EQ(AnulacionNoPermitida(t.app(), original), QString());
    ASSERT_TRUE(ReservaAnulacion(t.app(), *doc));
    EXPECT_FALSE(ReservaAnulacion(t.app(), *doc));
    // An annulled document is never claimed again, however old its claim.
    GuardaRectificacion(t.app(), *doc, completa());
    t->clock().advance(60 * minuto);
    EXPECT_FALSE(ReservaAnulacion(t.app(), *doc));
    EXPECT_FALSE(AnulacionNoPermitida(t.app(), original).isEmpty());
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
