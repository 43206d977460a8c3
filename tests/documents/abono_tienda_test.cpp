// The delivery notes the till writes by itself: the shop credit note of a
// sale of shop credit lines and the voucher of a draw prize, on both
// engines, printed on a port printer file.
#include "documents/abono_tienda.h"
#include "documents/documentos_fixture.h"
#include "support/caja_certificada.h"
#include "startup/formas_pago_iva.h"
#include "state/ajustes_caja.h"
#include "state/estado_cierre_venta.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/dialog_script.h"
#include "support/cabecera_ticket.h"

#include <QFile>
#include <QScopeGuard>

namespace tpv::test {

using platform::ScriptedDialogs;

class AbonoTiendaTest : public DocumentosEmitidosTest
{
protected:
    void SetUp() override
    {
        DocumentosEmitidosTest::SetUp();
        loadSaleState();
        t->state<EstadoVenta>().PonMesaActual(QStringLiteral("4"));
        // Delivery notes print on COM1, a file standing for the device.
        impresora = ImpresoraTicketEnCom1(t);
        ASSERT_FALSE(impresora.isEmpty());
    }

    QByteArray impreso()
    {
        QFile f(impresora);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void aviso(const QString &empieza)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, empieza](QDialog &d) {
            const QString texto = t->state<EstadoDialogos>().TextoMensaje;
            EXPECT_TRUE(texto.startsWith(empieza)) << texto.toStdString();
            ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
    }

    // Ticket T<serie>7 of a shop: a coffee, a toast and a gift voucher of
    // 10,00 (a shop credit line "U"), 15,50 in all.
    QString ventaConVale(const QString &serie)
    {
        CabeceraVenta h = test::CabeceraTicketDe(7, serie);
        h.Fecha = QDate(2024, 3, 5);
        h.Mesa = QStringLiteral("4");
        h.FormaPago = QStringLiteral("TAR");
        h.Importe = 1550;
        h.Base = 1550;
        GrabaCabeceraVentaSinZeta(t.app(), h);
        grabaLineas(h, {{"CAFE", "Café", "N", 2, 3, 10}, {"TOSTA", "Tostada", "N", 1, 2.5, 10}, {"0902", "Vale regalo", "U", 1, 10, 21}});
        return h.Documento;
    }

    QString formaPago(const QString &codigo)
    {
        const db::Recordset rs =
            c().query(QStringLiteral("SELECT FormaPago, FormaPago1, FormaPago2, Mesa, Operador FROM VentasSinZeta WHERE Documento = ?"), {codigo});
        return rs.text(QStringLiteral("FormaPago")) + u' ' + rs.text(QStringLiteral("FormaPago1")) + u' '
               + rs.text(QStringLiteral("FormaPago2")) + QStringLiteral(" mesa ") + rs.text(QStringLiteral("Mesa"))
               + QStringLiteral(" op ") + rs.text(QStringLiteral("Operador"));
    }

    // The table is out of reach until the returned guard goes.
    auto sinTabla(const QString &tabla)
    {
        c().execute(QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral(" RENAME TO ") + tabla + QStringLiteral("Fuera"));
        return qScopeGuard([this, tabla] {
            c().execute(QStringLiteral("ALTER TABLE ") + tabla + QStringLiteral("Fuera RENAME TO ") + tabla);
        });
    }

    QString impresora;

    int auditorias() { return c().query(QStringLiteral("SELECT Descripcion FROM Anulaciones WHERE Familia = '00'")).recordCount(); }
};

TEST_P(AbonoTiendaTest, ADrawPrizeIsAOneLineVoucherNoteOfTheTillsSeries)
{
    const qsizetype antes = impreso().size();
    const auto vale = CmdAbonotiendaEnAuto_ParaSorteo(t.app(), QStringLiteral("5,00"), QStringLiteral("Premio sorteo TA12"),
                                                      QStringLiteral("21"), QStringLiteral("0901"), QStringLiteral("09"));
    ASSERT_TRUE(vale);
    EXPECT_EQ(*vale, QStringLiteral("AA0000000000001"));
    // The voucher is the document the repeat key prints again.
    EXPECT_EQ(t->state<EstadoCierreVenta>().CodigoDocumento, *vale);
    EXPECT_EQ(cabecera(*vale), QStringLiteral("-5 0 -5 0 AA vigente"));
    EXPECT_EQ(lineas(*vale), QStringList{QStringLiteral("0901x1=-5(5) D 2 Premio sorteo TA12")});
    EXPECT_EQ(formaPago(*vale), QStringLiteral("CON CON CON mesa 4 op 2"));
    EXPECT_EQ(c().query(QStringLiteral("SELECT IvaArticulo FROM LineasVentasSinZeta WHERE Documento = ?"), {*vale})
                  .number(QStringLiteral("IvaArticulo")),
              21);
    // No audit row, and the caller prints it.
    EXPECT_EQ(auditorias(), 0);
    EXPECT_EQ(impreso().size(), antes);

    // The amount as the promotion screen hands it over, thousands and all.
    const auto grande = CmdAbonotiendaEnAuto_ParaSorteo(t.app(), QStringLiteral("1.234,56"), QStringLiteral("Premio sorteo"),
                                                        QStringLiteral("21"), QStringLiteral("0901"), QStringLiteral("09"));
    ASSERT_TRUE(grande);
    EXPECT_EQ(*grande, QStringLiteral("AA0000000000002"));
    EXPECT_EQ(cabecera(*grande), QStringLiteral("-1234.56 0 -1234.56 0 AA vigente"));

    // A prize of nothing, or no number, is refused and stores nothing.
    const int documentosAntes = documentos();
    for (const char *importe : {"0,00", "", "cinco", "-5"}) {
        aviso(QStringLiteral("No se ha podido guardar el vale del sorteo: El premio no tiene importe"));
        EXPECT_FALSE(CmdAbonotiendaEnAuto_ParaSorteo(t.app(), QString::fromLatin1(importe), QStringLiteral("Premio sorteo"),
                                                     QStringLiteral("21"), QStringLiteral("0901"), QStringLiteral("09")))
            << importe;
    }
    EXPECT_EQ(documentos(), documentosAntes);
    EXPECT_EQ(t->state<EstadoCierreVenta>().CodigoDocumento, *grande);
}

TEST_P(AbonoTiendaTest, AFailedVoucherStoresNothingAndSaysSo)
{
    const int antes = documentos();
    const qlonglong contador =
        c().query(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'AA'")).value(QStringLiteral("Numero")).toLongLong();
    // The line cannot be written: the header written before it goes too.
    const auto vuelve = sinTabla(QStringLiteral("LineasVentasSinZeta"));
    aviso(QStringLiteral("No se ha podido guardar el vale del sorteo: "));
    EXPECT_FALSE(CmdAbonotiendaEnAuto_ParaSorteo(t.app(), QStringLiteral("5"), QStringLiteral("Premio sorteo"), QStringLiteral("21"),
                                                 QStringLiteral("0901"), QStringLiteral("09")));
    EXPECT_EQ(documentos(), antes);
    EXPECT_EQ(c().query(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'AA'")).value(QStringLiteral("Numero")).toLongLong(),
              contador);
}

// The credit note takes every line back and names the sale, in shop mode
// too; the sale of another series is credited in that series, and the
// till's series is its own again afterwards, after a refusal as well.
TEST_P(AbonoTiendaTest, TheShopCreditNoteTakesTheWholeSaleBackInItsSeries)
{
    for (const bool tienda : {false, true}) {
        SCOPED_TRACE(tienda ? "tienda" : "bar");
        t->state<ParametrosPantallaVentas>().EsTienda = tienda;
        const QString serie = tienda ? QStringLiteral("C") : QStringLiteral("B");
        const QString venta = ventaConVale(serie);
        const qsizetype antes = impreso().size();
        const int auditoriasAntes = auditorias();

        const auto abono = CmdAbonotiendaEnAuto(t.app(), venta);
        ASSERT_TRUE(abono);
        EXPECT_EQ(*abono, QStringLiteral("A") + serie + QStringLiteral("0000000000001"));
        // The credit note is the document the repeat key prints again.
        EXPECT_EQ(t->state<EstadoCierreVenta>().CodigoDocumento, *abono);
        EXPECT_EQ(t->state<AjustesCaja>().SerieTerminal, QStringLiteral("A"));
        EXPECT_EQ(cabecera(*abono), QStringLiteral("-15.5 0 -15.5 ") + venta + QStringLiteral(" A") + serie + QStringLiteral(" vigente"));
        EXPECT_EQ(lineas(*abono), (QStringList{QStringLiteral("CAFEx-2=-3(1.5) N 1 Café"), QStringLiteral("TOSTAx-1=-2.5(2.5) N 1 Tostada"),
                                               QStringLiteral("0902x-1=-10(10) D 1 Vale regalo")}));
        // No money goes back: paid "CON" under the operator who makes it.
        EXPECT_EQ(formaPago(*abono), QStringLiteral("CON CON CON mesa 4 op 2"));
        EXPECT_EQ(auditorias(), auditoriasAntes + 1);
        EXPECT_EQ(c().query(QStringLiteral("SELECT Pvp FROM Anulaciones WHERE Familia = '00' AND Descripcion = ?"),
                            {QStringLiteral("Abono parcial del ") + venta.left(2) + QString::number(venta.mid(2).toLongLong())
                             + QStringLiteral(" x el A") + serie + QStringLiteral("1")})
                      .number(QStringLiteral("Pvp")),
                  -15.5);
        // The sale itself stays as it was.
        EXPECT_EQ(cabecera(venta), QStringLiteral("15.5 0 15.5 0 T") + serie + QStringLiteral(" vigente"));
        EXPECT_EQ(lineas(venta).size(), 3);
        // Printed at once, as a delivery note of its number.
        const QByteArray copia = impreso().mid(antes);
        EXPECT_TRUE(copia.contains("Vale regalo")) << copia.toStdString();

        // Never credited twice: refused, nothing stored, the series back.
        const int documentosAntes = documentos();
        aviso(QStringLiteral("No se ha podido guardar el abono del documento ") + venta + QStringLiteral(": El documento ya esta anulado"));
        EXPECT_FALSE(CmdAbonotiendaEnAuto(t.app(), venta));
        EXPECT_EQ(documentos(), documentosAntes);
        EXPECT_EQ(auditorias(), auditoriasAntes + 1);
        EXPECT_EQ(t->state<EstadoCierreVenta>().CodigoDocumento, *abono);
        EXPECT_EQ(t->state<AjustesCaja>().SerieTerminal, QStringLiteral("A"));
    }
    // A sale stored nowhere.
    aviso(QStringLiteral("No se ha podido hacer el abono: no existe el documento TB0000000000099"));
    EXPECT_FALSE(CmdAbonotiendaEnAuto(t.app(), QStringLiteral("TB0000000000099")));
    EXPECT_EQ(t->state<AjustesCaja>().SerieTerminal, QStringLiteral("A"));
}

// A failure inside the write (the audit row cannot be stored) rolls the
// whole credit note back: no header, no lines, no number used.
TEST_P(AbonoTiendaTest, AFailedCreditNoteStoresNothing)
{
    const QString venta = ventaConVale(QStringLiteral("B"));
    const int antes = documentos();
    const int lineasAntes = c().query(QStringLiteral("SELECT Documento FROM LineasVentasSinZeta")).recordCount();
    const auto vuelve = sinTabla(QStringLiteral("Anulaciones"));
    aviso(QStringLiteral("No se ha podido guardar el abono del documento ") + venta + QStringLiteral(": "));
    EXPECT_FALSE(CmdAbonotiendaEnAuto(t.app(), venta));
    EXPECT_EQ(documentos(), antes);
    EXPECT_EQ(c().query(QStringLiteral("SELECT Documento FROM LineasVentasSinZeta")).recordCount(), lineasAntes);
    EXPECT_TRUE(c().query(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'AB' AND Numero > 0")).isEmpty());
    EXPECT_EQ(t->state<AjustesCaja>().SerieTerminal, QStringLiteral("A"));
}

TPV_ENGINE_TEST_SUITE(AbonoTiendaTest);

} // namespace tpv::test
