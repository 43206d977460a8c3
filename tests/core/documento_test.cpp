#include "core/documento.h"
#include "core/documento_entrada.h"

#include "core/base_principal.h"
#include "core/cadena_certificada.h"
#include "core/data_environment.h"
#include "core/documentos_venta.h"
#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "support/lineas_prueba.h"
#include "state/estado_facturacion_certificada.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using tpv::Centimos;
using tpv::ClaseDocumento;
using tpv::Documento;
using tpv::LineaDocumento;

LineaDocumento lineaDoc(const QString &codigo, double cantidad, Centimos importe, double iva)
{
    LineaDocumento l = tpv::test::LineaDocumentoDe(codigo, QStringLiteral("Artículo ") + codigo, cantidad, importe, iva);
    l.familia = QStringLiteral("01");
    l.operador = QStringLiteral("2");
    return l;
}

// Three lines at two rates, 10 % off the document.
Documento documento(ClaseDocumento clase, bool ivaIncluido)
{
    Documento d;
    d.clase = clase;
    d.serie = QStringLiteral("A");
    d.caja = QStringLiteral("3");
    d.fecha = QDateTime(QDate(2024, 3, 5), QTime(10, 15));
    d.diaInicio = QDate(2024, 3, 5);
    d.horaInicio = QTime(9, 50);
    d.operador = QStringLiteral("2");
    d.nombreOperador = QStringLiteral("PILAR");  // read back from the operators
    d.cliente = QStringLiteral("7");
    d.mesa = QStringLiteral("12");
    d.comensales = 3;
    d.ivaIncluido = ivaIncluido;
    d.lineas << lineaDoc(QStringLiteral("CAFE"), 3, 390, 10) << lineaDoc(QStringLiteral("VINO"), 1, 1452, 21)
             << lineaDoc(QStringLiteral("PAN"), 0.5, 105, 10);
    d.AplicaDescuento(10);
    d.lineas[1].precio = 1452;  // a unit price stated beside the discounted amount
    return d;
}

// The document above turned into one that takes it back, as `correccion`
// says (annulling a mistake or refunding a sale): its lines and discount
// negative, naming the ticket it corrects.
Documento rectificativo(bool ivaIncluido, tpv::TipoRectificacion correccion)
{
    Documento d = documento(ClaseDocumento::Ticket, ivaIncluido);
    for (LineaDocumento &l : d.lineas) {
        l.cantidad = -l.cantidad;
        l.importe = -l.importe;
    }
    d.importeDescuento = -d.importeDescuento;
    d.anula = QStringLiteral("TA0000000000009");
    d.correccion = correccion;
    return d;
}

class DocumentoTest : public tpv::test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre) VALUES ('2', 'PILAR')"));
    }

    tpv::App &app() { return t.app(); }
    tpv::db::Connection &sesion() { return t->state<tpv::DataEnvironment>().Connection1().session(); }
    int cuenta(const QString &tabla)
    {
        return int(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM ") + tabla).integer(QStringLiteral("n")));
    }
};

// Each kind the sales rows hold is stored numbered from its series' counter
// and read back as the same value; the stored header, lines and payments
// add up to the one totals calculation.
TEST_P(DocumentoTest, EachStoredKindReadsBackAsTheSameValueAndAddsUp)
{
    struct Caso {
        ClaseDocumento clase;
        bool ivaIncluido;
        QList<tpv::PagoDocumento> pagos;  // empty: cash for the whole
        QString prefijo;
    };
    const QList<Caso> casos = {
        {ClaseDocumento::Ticket, true, {}, QStringLiteral("TA")},
        {ClaseDocumento::Factura, false, {{QStringLiteral("CON"), 1000}, {QStringLiteral("CRE"), -1}},
         QStringLiteral("FA")},
        {ClaseDocumento::Albaran, true, {{QStringLiteral("CRE"), -1}}, QStringLiteral("AA")},
        {ClaseDocumento::Certificado, true, {{QStringLiteral("TAR"), -1}}, QStringLiteral("XA")},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.prefijo.toStdString());
        for (const int vez : {1, 2}) {
            Documento d = documento(caso.clase, caso.ivaIncluido);
            const tpv::TotalesDocumento tot = d.Totales();
            Centimos pagado = 0;
            for (tpv::PagoDocumento p : caso.pagos) {
                p.importe = p.importe < 0 ? tot.total - pagado : p.importe;
                pagado += p.importe;
                d.pagos << p;
            }
            if (d.pagos.isEmpty())
                d.pagos << tpv::PagoDocumento{QStringLiteral("CON"), tot.total};
            if (caso.clase == ClaseDocumento::Albaran)
                d.cobros << tpv::CobroApunte{QStringLiteral("CON"), 500, 0, QStringLiteral("Pago ALBARAN"), {}};

            const tpv::DocumentoGrabado g = tpv::GrabaDocumento(app(), d);
            EXPECT_EQ(g.codigo, caso.prefijo + QStringLiteral("%1").arg(vez, 13, 10, QLatin1Char('0')));
            EXPECT_EQ(g.numeroNuevo, QString::number(vez));
            EXPECT_EQ(d.Codigo(), g.codigo);

            const std::optional<Documento> leido = tpv::LeeDocumento(app(), g.codigo);
            ASSERT_TRUE(leido.has_value());
            EXPECT_EQ(leido->lineas, d.lineas);
            EXPECT_EQ(leido->pagos, d.pagos);
            EXPECT_EQ(leido->cobros, d.cobros);
            EXPECT_TRUE(*leido == d);

            // header = sum of lines (+ VAT when excluded) = breakdown = payments
            const tpv::db::Recordset h =
                db().query(QStringLiteral("SELECT Importe, Base, IVA, Devido, ImporteDescuento FROM VentasSinZeta "
                                          "WHERE Documento = ?"),
                           {g.codigo});
            const tpv::db::Recordset s = db().query(
                QStringLiteral("SELECT SUM(Numerico) AS s FROM LineasVentasSinZeta WHERE Documento = ?"), {g.codigo});
            EXPECT_EQ(tpv::ACentimos(h.number(QStringLiteral("Importe"))), tot.total);
            EXPECT_EQ(tpv::ACentimos(s.number(QStringLiteral("s"))) + (caso.ivaIncluido ? 0 : tot.cuota), tot.total);
            EXPECT_EQ(tot.base + tot.cuota, tot.total);
            EXPECT_EQ(tpv::ACentimos(h.number(QStringLiteral("Devido"))), d.Debido());
            EXPECT_EQ(tpv::ACentimos(h.number(QStringLiteral("ImporteDescuento"))), d.importeDescuento);
            Centimos pagos = 0;
            for (const tpv::PagoDocumento &p : leido->pagos)
                pagos += p.importe;
            EXPECT_EQ(pagos, tot.total);
        }
    }
}

TEST_P(DocumentoTest, DiscountIsSharedOutOnceAndTheTotalsFollowTheLines)
{
    Documento d = documento(ClaseDocumento::Ticket, true);
    // 3,90 + 14,52 + 1,05 = 19,47, less 10 % = 17,52 (17,523 rounded)
    EXPECT_EQ(d.Totales().total, 1752);
    EXPECT_EQ(d.importeDescuento, 195);
    Centimos suma = 0;
    for (const LineaDocumento &l : d.lineas)
        suma += l.importe;
    EXPECT_EQ(suma, 1752);
    EXPECT_DOUBLE_EQ(d.lineas.at(0).PrecioUnidad(), tpv::DeCentimos(d.lineas.at(0).importe) / 3);
}

// Inside the caller's transaction the document is part of it: a rollback
// leaves nothing stored, and the number taken goes back with it.
TEST_P(DocumentoTest, CallersTransactionHoldsTheDocumentAndItsHooks)
{
    QStringList llamadas;
    tpv::GrabacionDocumento g;
    g.cadena = [&](tpv::App &, const QString &codigo) { llamadas << QStringLiteral("cadena ") + codigo; };
    g.movimientos = [&](tpv::App &a, const QString &codigo) {
        EXPECT_TRUE(tpv::SesionPrincipal(a).inTransaction());
        llamadas << QStringLiteral("movimientos ") + codigo;
    };
    {
        tpv::db::Transaction tx(sesion());
        Documento d = documento(ClaseDocumento::Ticket, true);
        d.pagos << tpv::PagoDocumento{QStringLiteral("CON"), d.Totales().total};
        EXPECT_EQ(tpv::GrabaDocumento(app(), d, g).codigo, QStringLiteral("TA0000000000001"));
    }
    EXPECT_EQ(llamadas, (QStringList{QStringLiteral("cadena TA0000000000001"), QStringLiteral("movimientos TA0000000000001")}));
    EXPECT_EQ(cuenta(QStringLiteral("VentasSinZeta")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("LineasVentasSinZeta")), 0);

    // A movement that fails takes the whole document back.
    g.movimientos = [](tpv::App &, const QString &) {
        throw tpv::db::DbError(tpv::db::ErrorKind::Other, QStringLiteral("saldo insuficiente"));
    };
    Documento d = documento(ClaseDocumento::Ticket, true);
    EXPECT_THROW(tpv::GrabaDocumento(app(), d, g), tpv::db::DbError);
    EXPECT_TRUE(d.numero.isEmpty());
    EXPECT_EQ(cuenta(QStringLiteral("VentasSinZeta")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("LineasVentasSinZeta")), 0);
    EXPECT_FALSE(tpv::LeeDocumento(app(), QStringLiteral("TA0000000000001")).has_value());
}

// A number whose document exists already is skipped; a document that comes
// numbered keeps its number; kinds the sales rows do not hold and empty
// documents are refused before any number is taken.
TEST_P(DocumentoTest, NumberingSkipsTakenNumbersAndRefusalsTakeNone)
{
    Documento previo = documento(ClaseDocumento::Ticket, true);
    previo.numero = QStringLiteral("1");
    EXPECT_EQ(tpv::GrabaDocumento(app(), previo).numeroNuevo, QString());
    EXPECT_EQ(previo.Codigo(), QStringLiteral("TA0000000000001"));

    Documento d = documento(ClaseDocumento::Ticket, true);
    EXPECT_EQ(tpv::GrabaDocumento(app(), d).codigo, QStringLiteral("TA0000000000002"));

    // A goods receipt or supplier order names its supplier; a receipt comes
    // numbered with the supplier's number.
    Documento pedido = documento(ClaseDocumento::PedidoProveedor, true);
    EXPECT_THROW(tpv::GrabaDocumento(app(), pedido), tpv::EntradaRechazada);
    Documento entrada = documento(ClaseDocumento::EntradaMercancia, true);
    EXPECT_THROW(tpv::GrabaDocumento(app(), entrada), tpv::EntradaRechazada);
    EXPECT_EQ(cuenta(QStringLiteral("EntradaMercancia")), 0);
    EXPECT_EQ(cuenta(QStringLiteral("pedidos")), 0);
    Documento vacio = documento(ClaseDocumento::Ticket, true);
    vacio.lineas.clear();
    EXPECT_THROW(tpv::GrabaDocumento(app(), vacio), tpv::db::DbError);

    Documento siguiente = documento(ClaseDocumento::Ticket, true);
    EXPECT_EQ(tpv::GrabaDocumento(app(), siguiente).codigo, QStringLiteral("TA0000000000003"));
    EXPECT_EQ(cuenta(QStringLiteral("VentasSinZeta")), 3);
}

// A unit price with a third decimal is stored and read back to the
// thousandth, beside its amount in cents; a price in whole cents keeps no
// thousandths, and a line without a stated price reads back without one.
TEST_P(DocumentoTest, AUnitPriceWithAThirdDecimalReadsBackWhole)
{
    const struct {
        double unidad;
        double cantidad;
        Centimos importe;
        Centimos precio;
        qint64 milesimas;
    } casos[] = {{0.333, 3, 100, 33, 333}, {1.459, 10, 1459, 0, 0}, {1.25, 2, 250, 0, 0}, {2.005, 1, 201, 201, 2005}};
    Documento d = documento(ClaseDocumento::Ticket, true);
    d.lineas.clear();
    d.descuento = 0;
    d.importeDescuento = 0;
    for (const auto &c : casos) {
        LineaDocumento l = lineaDoc(QStringLiteral("CLAVOS"), c.cantidad, c.importe, 21);
        l.FijaPrecio(c.unidad);
        d.lineas << l;
    }
    d.pagos << tpv::PagoDocumento{QStringLiteral("CON"), d.Totales().total};
    const QString codigo = tpv::GrabaDocumento(app(), d).codigo;
    const std::optional<Documento> leido = tpv::LeeDocumento(app(), codigo);
    ASSERT_TRUE(leido.has_value());
    ASSERT_EQ(leido->lineas.size(), qsizetype(std::size(casos)));
    for (qsizetype i = 0; i < leido->lineas.size(); ++i) {
        const auto &c = casos[i];
        SCOPED_TRACE(c.unidad);
        const LineaDocumento &l = leido->lineas.at(i);
        EXPECT_EQ(l.importe, c.importe);
        EXPECT_EQ(l.precio, c.precio);
        EXPECT_EQ(l.precioMilesimas, c.milesimas);
        EXPECT_DOUBLE_EQ(l.PrecioUnidad(), c.unidad);
    }
}

// A credit note names what it annuls and says whether it annuls a mistaken
// document or refunds a sale; the closed period's rows are read too.
TEST_P(DocumentoTest, CreditNoteAndClosedPeriodReadBack)
{
    Documento d = rectificativo(true, tpv::TipoRectificacion::Anulacion);
    d.pagos << tpv::PagoDocumento{QStringLiteral("CON"), d.Totales().total};
    const QString codigo = tpv::GrabaDocumento(app(), d).codigo;
    EXPECT_TRUE(d.EsAbono());
    EXPECT_EQ(d.Totales().total, -1752);

    // The Z's copy of the rows, as the closing makes it.
    tpv::CabeceraVenta h = tpv::CabeceraVenta::desdeRegistro(db().query(QStringLiteral("SELECT * FROM VentasSinZeta")));
    h.Z = 4;
    tpv::GrabaCabeceraVentaZeta(app(), h);
    tpv::db::Recordset filas = db().query(QStringLiteral("SELECT * FROM LineasVentasSinZeta"));
    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        tpv::LineaVenta l = tpv::LineaVenta::desdeRegistro(filas);
        l.Z = 4;
        tpv::GrabaLineaVentaZeta(app(), l);
    }
    db().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta"));
    db().execute(QStringLiteral("DELETE FROM VentasSinZeta"));
    const std::optional<Documento> leido = tpv::LeeDocumento(app(), codigo);
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->anula, d.anula);
    EXPECT_EQ(leido->correccion, tpv::TipoRectificacion::Anulacion);
    EXPECT_EQ(leido->lineas, d.lineas);
    EXPECT_EQ(leido->Totales().total, -1752);
}

// Under certified invoicing the store gives each ticket or invoice the
// chain record its stored header says (worked out from the value before
// the number is taken), and none to a delivery note.
TEST_P(DocumentoTest, TheChainRecordIsTheOneTheStoredHeaderGives)
{
    app().state<tpv::EstadoFacturacionCertificada>().FacturacionCertificada = true;
    struct Caso {
        Documento documento;
        int registro;  // -1: no chain row
    };
    Documento albaran = documento(ClaseDocumento::Albaran, true);
    const QList<Caso> casos = {
        {documento(ClaseDocumento::Ticket, true), 0},
        {documento(ClaseDocumento::Factura, false), 0},
        {rectificativo(true, tpv::TipoRectificacion::Anulacion), 2},
        {rectificativo(true, tpv::TipoRectificacion::Devolucion), 0},
        {albaran, -1},
    };
    for (Caso c : casos) {
        c.documento.pagos << tpv::PagoDocumento{QStringLiteral("CON"), c.documento.Totales().total};
        const QString codigo = tpv::GrabaDocumento(app(), c.documento).codigo;
        SCOPED_TRACE(codigo.toStdString());
        const tpv::db::Recordset rs =
            db().query(QStringLiteral("SELECT TipoRegistro FROM FCertificadaConcatena WHERE Documento = ?"), {codigo});
        EXPECT_EQ(rs.isEmpty() ? -1 : int(rs.integer(QStringLiteral("TipoRegistro"))), c.registro);
        const std::optional<tpv::RegistroCadena> leido = tpv::RegistroEnCadena(app(), codigo);
        EXPECT_EQ(leido ? int(*leido) : -1, c.registro);
    }
}

// A refund at a place whose prices exclude VAT: its header carries the
// VAT and the base turned (a negative VAT once left the base at the total).
TEST_P(DocumentoTest, ARefundWithoutVatInItsPricesStoresItsBaseAndVat)
{
    Documento d = rectificativo(false, tpv::TipoRectificacion::Devolucion);
    const tpv::TotalesDocumento t = d.Totales();
    d.pagos << tpv::PagoDocumento{QStringLiteral("CON"), t.total};
    const QString codigo = tpv::GrabaDocumento(app(), d).codigo;
    const tpv::db::Recordset cab = db().query(QStringLiteral("SELECT Importe, IVA, Base, Rectificacion FROM VentasSinZeta "
                                                             "WHERE Documento = ?"), {codigo});
    ASSERT_LT(t.cuota, 0);
    EXPECT_EQ(tpv::ACentimos(cab.number(QStringLiteral("Importe"))), t.total);
    EXPECT_EQ(tpv::ACentimos(cab.number(QStringLiteral("IVA"))), t.cuota);
    EXPECT_EQ(tpv::ACentimos(cab.number(QStringLiteral("Base"))), t.total - t.cuota - t.recargo);
    EXPECT_EQ(cab.text(QStringLiteral("Rectificacion")), QStringLiteral("D"));
    EXPECT_EQ(tpv::LeeDocumento(app(), codigo)->correccion, tpv::TipoRectificacion::Devolucion);
}

// The rows the store answers with are the rows a read of them gives back,
// field by field: the prints of a sale take them instead of reading them.
TEST_P(DocumentoTest, TheRowsTheStoreAnswersWithAreTheRowsReadBack)
{
    const auto base = [] {
        Documento d = documento(ClaseDocumento::Ticket, true);
        d.pagos << tpv::PagoDocumento{QStringLiteral("CON"), d.Totales().total};
        return d;
    };
    struct Caso {
        const char *nombre;
        std::function<Documento()> hace;
    };
    const Caso casos[] = {
        {"ticket", base},
        {"factura sin IVA en los precios, dos formas de pago",
         [] {
             Documento d = documento(ClaseDocumento::Factura, false);
             const Centimos total = d.Totales().total;
             d.pagos << tpv::PagoDocumento{QStringLiteral("CON"), 1000}
                     << tpv::PagoDocumento{QStringLiteral("TAR"), total - 1000};
             return d;
         }},
        {"abono",
         [] {
             Documento d = rectificativo(true, tpv::TipoRectificacion::Devolucion);
             d.pagos << tpv::PagoDocumento{QStringLiteral("CON"), d.Totales().total};
             return d;
         }},
        {"textos largos, tres decimales y modificador de impresión",
         [&base] {
             Documento d = base();
             d.lineas[0].descripcion = QString(120, u'ñ');
             d.lineas[1].observaciones = QString(230, u'x');
             d.lineas[2].FijaPrecio(2.105);
             d.codImpresion = QStringLiteral("5");
             d.numImpresion = QStringLiteral("2");
             return d;
         }},
        // One line goes by the one-row statement; 51 by two, 50 and 1, each
        // given the code the counter answered.
        {"una línea",
         [&base] {
             Documento d = base();
             d.lineas = {d.lineas.first()};
             d.pagos = {tpv::PagoDocumento{QStringLiteral("CON"), d.Totales().total}};
             return d;
         }},
        {"51 líneas",
         [&base] {
             Documento d = base();
             for (int i = 0; d.lineas.size() < 51; ++i)
                 d.lineas << d.lineas.at(i % 3);
             d.pagos = {tpv::PagoDocumento{QStringLiteral("CON"), d.Totales().total}};
             return d;
         }},
        {"recargo de equivalencia",
         [&base] {
             Documento d = base();
             d.conRecargo = true;
             for (LineaDocumento &l : d.lineas)
                 l.tipoRecargo = l.tipoIva == 21 ? 5.2 : 1.4;
             d.pagos = {tpv::PagoDocumento{QStringLiteral("CON"), d.Totales().total}};
             return d;
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        Documento d = caso.hace();
        const tpv::DocumentoGrabado g = tpv::GrabaDocumento(app(), d);
        ASSERT_TRUE(g.filas);
        const tpv::db::Recordset cab =
            db().query(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Documento = ?"), {g.codigo});
        ASSERT_FALSE(cab.isEmpty());
        EXPECT_TRUE(g.filas->cabecera == tpv::CabeceraVenta::desdeRegistro(cab));
        tpv::db::Recordset rs =
            db().query(QStringLiteral("SELECT * FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"), {g.codigo});
        QList<tpv::LineaVenta> lineas;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            lineas << tpv::LineaVenta::desdeRegistro(rs);
        ASSERT_EQ(g.filas->lineas.size(), lineas.size());
        for (qsizetype i = 0; i < lineas.size(); ++i)
            EXPECT_TRUE(g.filas->lineas.at(i) == lineas.at(i)) << "línea " << i + 1;
        EXPECT_EQ(lineas.size(), d.lineas.size());
        EXPECT_EQ(cab.text(QStringLiteral("Numero")), g.numeroNuevo);
    }
}

TPV_ENGINE_TEST_SUITE(DocumentoTest);

} // namespace
