// Goods receipts through the one document store: many receipts drawn at
// random, each stored header checked against its lines, the one totals
// calculation and the stock it moved; read back as the same value.
#include "core/documento.h"
#include "core/documento_entrada.h"

#include "support/imprime_qstring.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QHash>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using namespace tpv;

class DocumentoEntradaTest : public test::AppTest
{
protected:
    // Each article starts with a stock of 7 that no warehouse row accounts for, and a cost of 0.
    // The tests lean on both: a 7 still there shows that nothing moved, and an accepted receipt
    // replaces it with the warehouses' sum.
    void SetUp() override
    {
        AppTest::SetUp();
        for (const QString &a : kArticulos)
            db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, Stock, Costo) VALUES (?, ?, 7, 0)"),
                         {a, QStringLiteral("Artículo ") + a});
        db().execute(QStringLiteral("INSERT INTO Proveedores (CIF, Nombre) VALUES ('A1', 'PROV1'), ('A17', 'PROV2')"));
    }

    // The query must name its result column v, here and in numero().
    qint64 entero(const QString &sql, const QVariantList &p = {})
    {
        return db().query(sql, p).integer(QStringLiteral("v"));
    }
    double numero(const QString &sql, const QVariantList &p = {})
    {
        return db().query(sql, p).number(QStringLiteral("v"));
    }

    const QStringList kArticulos{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
};

// The supplier's name has to match the row SetUp() inserted, because the value is compared whole
// after reading back. A code other than A1 gets PROV2, the empty one of the refusal test included.
Documento entrada(const char *cif, const QString &numero)
{
    Documento d;
    d.clase = ClaseDocumento::EntradaMercancia;
    d.ivaIncluido = false;
    d.numero = numero;
    d.fecha = QDateTime(QDate(2026, 12, 29), QTime(0, 0));
    d.entrada.proveedor = QString::fromLatin1(cif);
    d.entrada.nombreProveedor = d.entrada.proveedor == u"A1" ? QStringLiteral("PROV1") : QStringLiteral("PROV2");
    d.entrada.almacen = QStringLiteral("CENTRAL");
    return d;
}

// precio is in ten-thousandths of the currency unit and importe in cents, after the discount. One
// unit at 20000 less 10 % is 2.00 - 0.20 = 1.80, so 180. The price goes with cantidad, not with
// the stock units inside it: two cases of 12 at 15000 come to 300, not 3600.
LineaDocumento linea(const QString &codigo, double cantidad, double unidades, qint64 precio, double dto, double iva)
{
    LineaDocumento l;
    l.codigo = codigo;
    l.descripcion = QStringLiteral("Artículo ") + codigo;
    l.cantidad = cantidad;
    l.unidadesFactor = unidades;
    l.factor = unidades == 1 ? QStringLiteral("0") : QStringLiteral("CAJA");
    l.precioCompra = precio;
    l.descuento = dto;
    l.tipoIva = iva;
    const double bruto = cantidad * double(precio) / 10000.0;
    l.importe = ACentimos(bruto - bruto * dto / 100.0);
    return l;
}

// Sixty receipts of one to seven lines at up to four rates, some of them
// invoices, some of the channel without VAT, over two warehouses: the
// header's totals and slots are the lines' sums and d.Totales(), the
// invoice row repeats them, the value reads back whole, and each article's
// stock in each warehouse and in the master is what the lines brought (on
// top of what it held), its cost their average per stock unit.
TEST_P(DocumentoEntradaTest, StoredHeaderLinesAndStockAgreeForRandomReceipts)
{
    // The fixed seed gives one build the same receipts on each run, so a failing n can be
    // repeated. Adding or moving a call to entre() changes the receipts after it.
    std::mt19937 azar(75);
    const auto entre = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(azar); };
    const double tipos[] = {0, 4, 10, 21};
    const double unidades[] = {1, 6, 12, 0.5};
    // These three run on over all the receipts, as the database does, so each round checks the
    // accumulated stock and cost and not just the last receipt's.
    QHash<QString, double> stock;                         // warehouse + "|" + article
    QHash<QString, double> unidadesArticulo, pagado;      // article: units, cents with VAT
    for (int n = 1; n <= 60; ++n) {
        // The blanks round the number are deliberate: the key and d.numero are expected without
        // them further down.
        Documento d = entrada(n % 3 ? "A1" : "A17", QStringLiteral(" F-%1 ").arg(n));
        d.entrada.almacen = n % 2 ? QStringLiteral("CENTRAL") : QStringLiteral("BAR");
        // A multiple of 4 is even, so the invoices all fall to BAR; 28 and 56 are also multiples
        // of 7 and cover an invoice in the channel without VAT.
        d.entrada.esFactura = n % 4 == 0;
        d.entrada.canal = n % 7 == 0 ? QStringLiteral("1") : QStringLiteral("0");
        d.entrada.portes = entre(0, 900);
        const int nLineas = entre(1, 7);
        // Quantities run from 0.5 to 20 in halves and discounts from 0 to 15 % in fives. With
        // three articles and up to seven lines, an article can come twice in one receipt, with
        // different units per case.
        for (int i = 0; i < nLineas; ++i)
            d.lineas << linea(kArticulos[entre(0, 2)], entre(1, 40) / 2.0, unidades[entre(0, 3)], entre(0, 250000),
                              entre(0, 3) * 5.0, tipos[entre(0, 3)]);
        SCOPED_TRACE(n);
        // Taken before storing, so the expected figures come from the value as it was given.
        const TotalesDocumento tot = d.Totales();
        const DocumentoGrabado g = GrabaDocumento(t.app(), d);
        ASSERT_EQ(g.codigo, ClaveEntradaMercancia(d.entrada.proveedor, QStringLiteral("F-%1").arg(n)));
        // Storing writes the trimmed number back into d; the comparison with the value read back
        // relies on it.
        EXPECT_EQ(d.numero, QStringLiteral("F-%1").arg(n));

        const db::Recordset h = db().query(QStringLiteral("SELECT * FROM EntradaMercancia WHERE NumeroEntrada = ?"), {g.codigo});
        ASSERT_FALSE(h.isEmpty());
        EXPECT_EQ(h.integer(QStringLiteral("Base")), tot.base);
        EXPECT_EQ(h.integer(QStringLiteral("Iva")), tot.cuota);
        EXPECT_EQ(h.integer(QStringLiteral("Total")), tot.base + tot.cuota);
        Centimos bases = 0, cuotas = 0;
        // Which rate lands in which slot is left open: each slot must add up by itself, and the
        // slots together must give the header, so a slot not in use has to count as zero.
        for (int k = 1; k <= kMaximoIvasEntrada; ++k) {
            const Centimos b = h.integer(QStringLiteral("Base%1").arg(k)), c = h.integer(QStringLiteral("Iva%1").arg(k));
            EXPECT_EQ(h.integer(QStringLiteral("Total%1").arg(k)), b + c);
            bases += b;
            cuotas += c;
        }
        EXPECT_EQ(bases, tot.base);
        EXPECT_EQ(cuotas, tot.cuota);
        if (d.entrada.canal == u"1") {
            EXPECT_EQ(tot.cuota, 0);
        }
        // The sums must agree to the cent, so rounding line by line may not drift from the
        // header's totals.
        const db::Recordset s = db().query(
            QStringLiteral("SELECT SUM(Bruto) AS b, SUM(IvaTotal) AS c, COUNT(*) AS n FROM LineasEntradaMercancia "
                           "WHERE NumeroEntrada = ?"),
            {g.codigo});
        EXPECT_EQ(s.integer(QStringLiteral("b")), tot.base);
        EXPECT_EQ(s.integer(QStringLiteral("c")), tot.cuota);
        EXPECT_EQ(s.integer(QStringLiteral("n")), nLineas);
        // An invoice has a second row in the same table, under its own key and marked Esfactura =
        // 1, beside the receipt's row.
        if (d.entrada.esFactura) {
            EXPECT_EQ(entero(QStringLiteral("SELECT Total AS v FROM EntradaMercancia WHERE NumeroEntrada = ? AND Esfactura = 1"),
                             {ClaveFacturaProveedor(d.entrada.proveedor, d.numero)}),
                      tot.total);
        }

        const std::optional<Documento> leido = LeeDocumento(t.app(), g.codigo);
        ASSERT_TRUE(leido.has_value());
        // Lines and supplier data are compared first so that a failure shows which part differs;
        // the last comparison takes in the rest.
        EXPECT_EQ(leido->lineas, d.lineas);
        EXPECT_EQ(leido->entrada, d.entrada);
        EXPECT_TRUE(*leido == d);

        // The expected stock and cost are built from the stored lines, already checked against the
        // totals and the value, and then held against what the store moved.
        const db::Recordset lineas =
            db().query(QStringLiteral("SELECT CodigoProducto, Bruto, IvaTotal, CantidadEntradaTotal FROM "
                                      "LineasEntradaMercancia WHERE NumeroEntrada = ?"),
                       {g.codigo});
        for (db::Recordset r = lineas; !r.eof(); r.moveNext()) {
            const QString a = r.text(QStringLiteral("CodigoProducto"));
            stock[d.entrada.almacen + u'|' + a] += r.number(QStringLiteral("CantidadEntradaTotal"));
            unidadesArticulo[a] += r.number(QStringLiteral("CantidadEntradaTotal"));
            pagado[a] += double(r.integer(QStringLiteral("Bruto")) + r.integer(QStringLiteral("IvaTotal")));
        }
        for (const QString &a : kArticulos) {
            double total = 0;
            for (const QString &almacen : {QStringLiteral("CENTRAL"), QStringLiteral("BAR")}) {
                const QString clave = almacen + u'|' + a;
                // No receipt has brought this article to this warehouse yet, so there may be no
                // row to read.
                if (!stock.contains(clave))
                    continue;
                EXPECT_NEAR(numero(QStringLiteral("SELECT Stock AS v FROM AlmacenProductos WHERE CodigoAlmacen = ? AND "
                                                  "CodigoProducto = ?"),
                                   {almacen, a}),
                            stock[clave], 1e-9)
                    << clave.toStdString();
                total += stock[clave];
            }
            // An article not yet received still has its starting stock and cost, and the average
            // below would divide by zero.
            if (unidadesArticulo.value(a) == 0)
                continue;
            // The master's stock is the sum over its warehouses, whatever it held before.
            EXPECT_NEAR(numero(QStringLiteral("SELECT Stock AS v FROM MaestroArticulos WHERE Codigo = ?"), {a}), total, 1e-9);
            // The cost includes VAT and spans both warehouses. Two cases of 12 for 300 cents plus
            // 30 of VAT give 330 / 100 / 24 = 0.1375 a unit; the 7 units held at the start do not
            // weigh in.
            EXPECT_NEAR(numero(QStringLiteral("SELECT Costo AS v FROM MaestroArticulos WHERE Codigo = ?"), {a}),
                        pagado[a] / 100.0 / unidadesArticulo[a], 1e-9)
                << a.toStdString();
        }
    }
    // One invoice row for each n divisible by 4: 60 / 4 = 15. The receipts' own rows must not be
    // marked as invoices, or the count would be higher.
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) AS v FROM EntradaMercancia WHERE Esfactura = 1")), 15);
}

// Refusals write nothing and leave the value as it was given; the same
// document number of another supplier is another document.
TEST_P(DocumentoEntradaTest, RefusedReceiptsWriteNothing)
{
    // The one receipt here that is stored before the refusals; the counts of 1 after the loop are
    // this header and its line.
    Documento primera = entrada("A1", QStringLiteral("77"));
    primera.lineas << linea(QStringLiteral("A"), 1, 1, 10000, 0, 21);
    GrabaDocumento(t.app(), primera);
    Documento seis = entrada("A1", QStringLiteral("80"));
    // Six different rates, one more than the header has slots for.
    for (double iva : {0.0, 4.0, 5.0, 7.0, 10.0, 21.0})
        seis.lineas << linea(QStringLiteral("B"), 1, 1, 10000, 0, iva);
    Documento sinProveedor = entrada("", QStringLiteral("81"));
    sinProveedor.lineas = primera.lineas;
    Documento sinNumero = entrada("A1", QStringLiteral("  "));
    sinNumero.lineas = primera.lineas;
    // With its blank trimmed this is 77 again. Its line is of article B, so a stock movement that
    // slipped through would show in B.
    Documento repetida = entrada("A1", QStringLiteral(" 77"));
    repetida.lineas << linea(QStringLiteral("B"), 1, 1, 10000, 0, 21);
    const struct {
        Documento d;
        const char *texto;
    } casos[] = {
        {sinProveedor, "No se ha elegido proveedor"},
        {sinNumero, "Falta el número de documento del proveedor"},
        {repetida, "Ya existe el documento 77 de este proveedor"},
        {seis, "No se puede grabar la entrada de mercancia.Existen mas de 5 IVAs"},
    };
    for (const auto &c : casos) {
        // Storing may write into the document it is given, so each case works on a copy and the
        // original stays for comparison.
        Documento d = c.d;
        try {
            GrabaDocumento(t.app(), d);
            ADD_FAILURE() << c.texto;
        } catch (const EntradaRechazada &r) {
            EXPECT_EQ(QString::fromUtf8(r.what()), QString::fromUtf8(c.texto));
        }
        // The number must keep its blanks after a refusal: " 77" may not come back as "77".
        EXPECT_EQ(d.numero, c.d.numero);
    }
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) AS v FROM EntradaMercancia")), 1);
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) AS v FROM LineasEntradaMercancia")), 1);
    EXPECT_EQ(numero(QStringLiteral("SELECT Stock AS v FROM MaestroArticulos WHERE Codigo = 'B'")), 7);
    // A17 with 7 and A1 with 77 would both read A177 if simply joined; the # in the key keeps them
    // apart.
    Documento otra = entrada("A17", QStringLiteral("7"));
    otra.lineas = primera.lineas;
    EXPECT_EQ(GrabaDocumento(t.app(), otra).codigo, QStringLiteral("A17#7"));
    // A1#77 exists, but a key has to match whole, not by its beginning.
    EXPECT_FALSE(LeeDocumento(t.app(), QStringLiteral("A1#7")).has_value());
}

// A supplier order is stored as its goods are received and read back as
// an order: without a number it takes the next one over the orders' list
// (leading numbers only), keeps it in the row's order column and moves the
// stock; one order number is one order, whichever the supplier; the same
// number as a receipt of another supplier stays a receipt.
TEST_P(DocumentoEntradaTest, SupplierOrdersNumberedStoredAndReadBack)
{
    // Read as numbers the list holds 7, 12 and 3, so the next is 13. As text '7' would be the
    // highest.
    db().execute(QStringLiteral("INSERT INTO pedidos (npedido, CodProveedor) VALUES ('7', 'X'), ('12', 'X'), ('3A', 'X')"));
    // A blank number is refused in a receipt, but an order takes the next one.
    Documento pedido = entrada("A1", QStringLiteral("  "));
    pedido.clase = ClaseDocumento::PedidoProveedor;
    pedido.lineas << linea(QStringLiteral("A"), 2, 12, 15000, 0, 10) << linea(QStringLiteral("B"), 1, 1, 20000, 10, 21);
    const TotalesDocumento tot = pedido.Totales();
    const DocumentoGrabado g = GrabaDocumento(t.app(), pedido);
    // The number drawn is written back to both fields of the value, without which the comparison
    // with the stored order would fail.
    EXPECT_EQ(pedido.numero, QStringLiteral("13"));
    EXPECT_EQ(g.codigo, QStringLiteral("A1#13"));
    EXPECT_EQ(pedido.entrada.pedido, QStringLiteral("13"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT CodProveedor AS v FROM pedidos WHERE npedido = '13'")).text(QStringLiteral("v")),
              QStringLiteral("A1"));
    EXPECT_EQ(entero(QStringLiteral("SELECT Total AS v FROM EntradaMercancia WHERE NumeroEntrada = 'A1#13'")), tot.total);
    // Two cases of 12 into the warehouse; the master's stock is its warehouses' sum.
    EXPECT_EQ(numero(QStringLiteral("SELECT Stock AS v FROM AlmacenProductos WHERE CodigoProducto = 'A'")), 24);
    // 24 and not 31: the 7 from SetUp() belonged to no warehouse.
    EXPECT_EQ(numero(QStringLiteral("SELECT Stock AS v FROM MaestroArticulos WHERE Codigo = 'A'")), 24);
    const std::optional<Documento> leido = LeeDocumento(t.app(), g.codigo);
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->clase, ClaseDocumento::PedidoProveedor);
    EXPECT_TRUE(*leido == pedido);
    // The order just stored is now in the list, so the next number moves on from 13.
    EXPECT_EQ(SiguienteNumeroPedido(t.app()), QStringLiteral("14"));

    // Another supplier is enough to make a receipt a different document, but not an order.
    Documento otro = entrada("A17", QStringLiteral("13"));
    otro.clase = ClaseDocumento::PedidoProveedor;
    otro.lineas = pedido.lineas;
    try {
        GrabaDocumento(t.app(), otro);
        ADD_FAILURE() << "order number taken twice";
    } catch (const EntradaRechazada &r) {
        EXPECT_EQ(QString::fromUtf8(r.what()), QStringLiteral("Ya existe el pedido 13"));
    }
    EXPECT_EQ(entero(QStringLiteral("SELECT COUNT(*) AS v FROM EntradaMercancia WHERE CodProveedor = 'A17'")), 0);

    // The same supplier and number as the order just refused, now as a receipt, which is accepted.
    Documento albaran = entrada("A17", QStringLiteral("13"));
    albaran.lineas = pedido.lineas;
    GrabaDocumento(t.app(), albaran);
    const std::optional<Documento> recibido = LeeDocumento(t.app(), QStringLiteral("A17#13"));
    ASSERT_TRUE(recibido.has_value());
    // Order 13 is in the list, yet this must not turn a receipt numbered 13 into an order; its
    // order column holds "0", which stands for none.
    EXPECT_EQ(recibido->clase, ClaseDocumento::EntradaMercancia);
    EXPECT_EQ(recibido->entrada.pedido, QStringLiteral("0"));
}

// GoogleTest runs TEST_P bodies only for a suite that has been instantiated, so the fixture has to
// be named here.
TPV_ENGINE_TEST_SUITE(DocumentoEntradaTest);

} // namespace
