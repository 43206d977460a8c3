// The CCTV account of a settled or pre-printed document, in both camera
// layouts, and its road from a settled sale to the camera queue, on the demo
// database of both engines.
#include "documents/camaras_documento.h"
#include "documents/documentos_fixture.h"
#include "sales/cierre_venta.h"
#include "startup/formas_pago_iva.h"
#include "sales/salida_cobro.h"
#include "services/cola_camaras.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/documento_impreso.h"
#include "state/estado_camaras.h"
#include "state/estado_cobro.h"
#include "state/lineas_impresion.h"
#include "state/parametros_cobro.h"
#include "state/parametros_cocina.h"
#include "support/eventos_camaras_prueba.h"

namespace tpv::test {

namespace {

// One camera event cut down to what these tests compare: its type and the texts in slots 4 and 5
// of the ten that an EventoCamaras carries.
struct Evento {
    short tipo;
    QString texto;
    // Slot 5 is normally an operator's name, but the COBRADO event of the per-part layout repeats
    // its own text there, and the expected lists below rely on that.
    QString operador;
};

// EXPECT_EQ on two QList<Evento> compares element by element through this operator, so a field
// added to Evento must be added here too or differences in it pass unnoticed.
bool operator==(const Evento &a, const Evento &b)
{
    return a.tipo == b.tipo && a.texto == b.texto && a.operador == b.operador;
}

// GoogleTest finds this printer by argument-dependent lookup, so it has to stay in the same
// namespace as Evento; without it a failed comparison would not show readable fields.
void PrintTo(const Evento &e, std::ostream *os)
{
    *os << e.tipo << " [" << e.texto.toStdString() << "] op=" << e.operador.toStdString();
}

} // namespace

// Fixture that puts a known document straight into the application state, so the camera texts can
// be checked without making a sale first. Tests change single fields of it and then read the
// result through eventos() or bloque().
class CamarasDocumentoTest : public DocumentosEmitidosTest
{
protected:
    void SetUp() override
    {
        // The base set-up goes first because preparaDocumento() writes into the state of the
        // application it creates.
        DocumentosEmitidosTest::SetUp();
        preparaDocumento();
    }

    // A ticket of two lines paid in cash, 10,00 handed over, 6,60 back.
    void preparaDocumento()
    {
        // Settings are restored along with the document, since tests switch some of them and call
        // this function again to get back to the starting point.
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<EstadoVenta>().PonMesaActual(QStringLiteral("3"));
        t->state<ParametrosCocina>().ModoPedidos = false;
        t->state<AjustesImpresion>().ImprimirComensales = true;
        // A coffee, quantity 2, amount 2,40; a water, quantity 1, amount 1.
        auto &lineas = t->state<EstadoLineasImpresion>().LineasImprimir;
        // Index 0 is an empty placeholder and the real lines start at 1; the expected texts show
        // the coffee and the water and nothing for the blank entry.
        lineas = QList<LineaTicket>{LineaTicket{}};
        LineaTicket cafe;
        cafe.Descripcion = QStringLiteral("Café con leche largo de máquina");
        cafe.Cantidad = 2;
        // This is the amount of the whole line, not of one unit: 2,40 for two coffees plus 1,00
        // for the water gives the 340 cents set as the document total.
        cafe.Precio = 2.4;
        LineaTicket agua;
        agua.Descripcion = QStringLiteral("Agua");
        agua.Cantidad = 1;
        agua.Precio = 1;
        lineas << cafe << agua;
        // Assigning a fresh object clears fields that a previous case set, such as the customer or
        // CambioNoDevuelto, which are not assigned again below.
        doc() = DocumentoImpreso{};
        doc().CodigoDocumento = QStringLiteral("TA0000000000027");
        doc().TipoDocumentoImpreso = QStringLiteral("T");
        doc().NombreOperadorDocumento = QStringLiteral("ANA");
        doc().MesaDocumento = QStringLiteral("3");
        doc().ComensalesDocumento = QStringLiteral("1");
        // Document amounts are whole cents, unlike the decimal line prices above: 1000 handed over
        // less 340 leaves the 660 of change.
        doc().ImporteDocumento = 340;
        doc().FormaPagoDocumento = QStringLiteral("Forma de cobro CONTADO");
        doc().ImprimirEntregado = true;
        doc().EntregadoDocumento = 1000;
        doc().CambioDocumento = 660;
    }

    // Returns the live object in the application state, so a change made through it is seen by the
    // next call that builds the events.
    DocumentoImpreso &doc() { return t->state<DocumentoImpreso>(); }

    // Sets the camera system, builds the events for the document now in the state and reduces each
    // one to an Evento. The chosen system stays set after the call.
    QList<Evento> eventos(short sistema, bool preticket = false)
    {
        t->state<ParametrosCobro>().CamaraSegurTipo = sistema;
        QList<Evento> l;
        for (const EventoCamaras &e : EventosDocumentoCamaras(t.app(), preticket)) {
            // EXPECT rather than ASSERT, because the fatal form returns without a value and cannot
            // be used in a function that returns a list.
            EXPECT_EQ(e.textos.size(), 10);
            l.append({e.tipo, e.textos.value(4), e.textos.value(5)});
        }
        return l;
    }

    // Text of the single event, of type 15, that camera system 3 receives. With an empty list,
    // value(0) yields a default Evento, so the test reports failures instead of reading out of
    // range.
    QString bloque(bool preticket = false)
    {
        const QList<Evento> l = eventos(3, preticket);
        EXPECT_EQ(l.size(), 1);
        EXPECT_EQ(l.value(0).tipo, 15);
        return l.value(0).texto;
    }
};

// Camera system 3: the header line only before "#", the description after
// it; sale lines and payment lines on both sides.
TEST_P(CamarasDocumentoTest, TheWholeDocumentTravelsAsOneTextBlock)
{
    // The description takes 24 characters: this one is cut after "largo de ", while "Agua" below
    // is filled with spaces to the same width, so both amounts start in the same column. Line
    // amounts drop trailing zeros, giving 2,4 and not 2,40.
    const QString cafe = QStringLiteral("2 Café con leche largo de 2,4");
    const QString agua = QStringLiteral("1 Agua                    1");
    const QString pago = QStringLiteral("|COBRADO 10,00|DEVOLUCION 6,60");
    // Before the "#" the code is shortened, TA0000000000027 to TA27, and followed by the
    // document's operator; after it the full code stands without a name.
    EXPECT_EQ(bloque(), QStringLiteral("Ticket TA27 ANA||") + cafe + u'|' + agua + pago + QStringLiteral("#Ticket TA0000000000027|")
                            + cafe + u'|' + agua + pago);
    const QList<Evento> l = eventos(3);
    ASSERT_EQ(l.size(), 1);
    // In this layout slot 5 names LUIS although the document belongs to ANA, whose name travels
    // inside the text; the other systems put ANA in the slot.
    EXPECT_EQ(l.at(0).operador, QStringLiteral("LUIS"));  // the operator at the till

    // Each case alters the standard cash document and gives the payment text expected from it. The
    // credit case wins over the recorded amounts, which are still switched on there, but only for
    // the exact text CREDITO: "CREDITO 30" yields no payment line at all.
    struct Caso {
        const char *nombre;
        std::function<void(DocumentoImpreso &)> prepara;
        QString pagos;  // what follows the lines on each side
    } casos[] = {
        {"credit", [](DocumentoImpreso &d) { d.FormaPagoDocumento = QStringLiteral("Forma de cobro CREDITO"); },
         QStringLiteral("|FORMA PAGO Forma de cobro CREDITO")},
        {"tip", [](DocumentoImpreso &d) { d.CambioNoDevuelto = true; }, QStringLiteral("|COBRADO 10,00")},
        {"card", [](DocumentoImpreso &d) {
             // With the handed-over amount switched off, the form of payment is named instead of
             // COBRADO and DEVOLUCION.
             d.ImprimirEntregado = false;
             d.FormaPagoDocumento = QStringLiteral("Forma de cobro TARJETA");
         }, QStringLiteral("|FORMA PAGO Forma de cobro TARJETA")},
        {"other credit", [](DocumentoImpreso &d) { d.FormaPagoDocumento = QStringLiteral("Forma de cobro CREDITO 30"); },
         QString()},
    };
    for (const Caso &c : casos) {
        // Without this reset the changes of one case would carry over into the next, as they all
        // work on the same state object.
        preparaDocumento();
        c.prepara(doc());
        EXPECT_EQ(bloque(), QStringLiteral("Ticket TA27 ANA||") + cafe + u'|' + agua + c.pagos
                                + QStringLiteral("#Ticket TA0000000000027|") + cafe + u'|' + agua + c.pagos)
            << c.nombre;
    }
    // A delivery note carries no payment at all.
    preparaDocumento();
    // Type and code change together because the header takes its word from the type and its number
    // from the code. The cash amounts are still set, so their absence from the text is due to the
    // type.
    doc().TipoDocumentoImpreso = QStringLiteral("A");
    doc().CodigoDocumento = QStringLiteral("AA0000000000005");
    EXPECT_EQ(bloque(), QStringLiteral("Albaran AA5 ANA ||") + cafe + u'|' + agua + QStringLiteral("#Albaran AA0000000000005|")
                            + cafe + u'|' + agua);
}

// A pre-ticket: header, order number, customer and covers, no lines and no
// payment; one line only reads L1 "|#" description.
TEST_P(CamarasDocumentoTest, APreTicketCarriesItsHeaderOrderCustomerAndCovers)
{
    doc().ClienteDocumento = QStringLiteral("1001");
    doc().ComensalesDocumento = QStringLiteral("4");
    t->state<ParametrosCocina>().ModoPedidos = true;
    // The order number is read from the table's row in the database, so it is planted in the row
    // of table 3, the one preparaDocumento() uses.
    c().execute(QStringLiteral("UPDATE DefMesas SET NPedido = 77 WHERE nMesa = '3'"));
    EXPECT_EQ(bloque(true), QStringLiteral("PRE Ticket TA27 ANA||N pedido: 77|Cliente Bar Cliente Habitual cod cliente 1001"
                                           "|COMENSALES 4#PRE Ticket TA0000000000027|N pedido: 77"
                                           "|Cliente Bar Cliente Habitual cod cliente 1001|COMENSALES 4"));
    // Covers only above one and with the setting on.
    preparaDocumento();
    // The reset has removed the customer and turned ModoPedidos off. The row of table 3 still
    // holds order 77, so the missing order number below shows that the setting decides. Four
    // covers would print if ImprimirComensales were on.
    doc().ComensalesDocumento = QStringLiteral("4");
    t->state<AjustesImpresion>().ImprimirComensales = false;
    EXPECT_EQ(bloque(true), QStringLiteral("PRE Ticket TA27 ANA|#PRE Ticket TA0000000000027"));
    preparaDocumento();
    // An invoice pre-ticket has a colon before its short code, "PRE Factura:FB120", but a space
    // before the full one. Covers are back at 1 and so are left out.
    doc().TipoDocumentoImpreso = QStringLiteral("F");
    doc().CodigoDocumento = QStringLiteral("FB0000000000120");
    EXPECT_EQ(bloque(true), QStringLiteral("PRE Factura:FB120 ANA|#PRE Factura FB0000000000120"));
}

// Every other camera system: one event for each thing the document says.
TEST_P(CamarasDocumentoTest, OtherSystemsGetOneEventForEachPart)
{
    doc().ClienteDocumento = QStringLiteral("1002");
    doc().ComensalesDocumento = QStringLiteral("2");
    const QString ana = QStringLiteral("ANA");
    // Order matters in this comparison: document, customer, covers, handed over, change. The
    // document event has type 2 and the parts that follow have type 22.
    EXPECT_EQ(eventos(0), (QList<Evento>{{2, QStringLiteral("Ticket:TA27"), ana},
                                         {22, QStringLiteral("Eventos Norte S.L."), ana},
                                         {22, QStringLiteral("COMENSALES 2"), ana},
                                         {22, QStringLiteral("COBRADO 10,00"), QStringLiteral("COBRADO 10,00")},
                                         {22, QStringLiteral("DEVOLUCION 6,60"), ana}}));
    // The raw event is checked once with all ten texts, still under system 0 as left by eventos().
    // Slot 1 is the total, 340 cents written as "3,4", and slots with no content here hold a dash.
    const QList<EventoCamaras> crudos = EventosDocumentoCamaras(t.app(), false);
    EXPECT_EQ(crudos.at(0).textos, (QStringList{QStringLiteral("TA0000000000027"), QStringLiteral("3,4"), QStringLiteral("-"),
                                                QStringLiteral("-"), QStringLiteral("Ticket:TA27"), ana, QStringLiteral("3"),
                                                QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("-")}));

    // These cases start from the standard document, which has no customer and one cover, so
    // neither of those events appears. What varies is the payment part and the heading.
    struct Caso {
        const char *nombre;
        std::function<void(DocumentoImpreso &)> prepara;
        // Passed on to EventosDocumentoCamaras; a pre-ticket yields no payment events even though
        // the amounts are set in the document.
        bool preticket;
        // The table receipt is the exception in this list: its single event has type 22, with no
        // type 2 event before it.
        QList<Evento> esperado;
    } casos[] = {
        {"pre-ticket", [](DocumentoImpreso &) {}, true, {{2, QStringLiteral("PRE Ticket:TA27"), ana}}},
        {"credit", [](DocumentoImpreso &d) { d.FormaPagoDocumento = QStringLiteral("Forma de cobro CREDITO"); }, false,
         {{2, QStringLiteral("Ticket:TA27"), ana}, {22, QStringLiteral("FORMA PAGO Forma de cobro CREDITO"), ana}}},
        {"card, no amounts recorded", [](DocumentoImpreso &d) { d.ImprimirEntregado = false; }, false,
         {{2, QStringLiteral("Ticket:TA27"), ana}}},
        {"tip", [](DocumentoImpreso &d) { d.CambioNoDevuelto = true; }, false,
         {{2, QStringLiteral("Ticket:TA27"), ana}, {22, QStringLiteral("COBRADO 10,00"), QStringLiteral("COBRADO 10,00")}}},
        {"delivery note", [](DocumentoImpreso &d) {
             d.TipoDocumentoImpreso = QStringLiteral("A");
             d.CodigoDocumento = QStringLiteral("AA0000000000005");
         }, false, {{2, QStringLiteral("Albaran:AA5"), ana}}},
        {"table receipt", [](DocumentoImpreso &d) { d.TipoDocumentoImpreso = QStringLiteral("M"); }, true,
         {{22, QStringLiteral("Recibo mesa"), ana}}},
    };
    for (const Caso &c : casos) {
        preparaDocumento();
        c.prepara(doc());
        EXPECT_EQ(eventos(0, c.preticket), c.esperado) << c.nombre;
    }
}

// A settled sale tells the camera queue its stored document with the
// payment it was settled by; with the link off nothing is queued.
TEST_P(CamarasDocumentoTest, ASettledSaleReachesTheCameraQueue)
{
    loadSaleState();
    const QString codigo = ticket(27);
    // Ticket printing is off for both calls, so the cameras must get the document even when no
    // paper comes out.
    t->state<AjustesImpresion>().ImprimeTicket = false;
    t->state<EstadoCierreVenta>().CodigoDocumento = codigo;
    t->state<EstadoVenta>().PonTipoDocumentoVenta(QStringLiteral("T"));
    auto &cobro = t->state<EstadoCobro>();
    cobro.FormaPagoActual = QStringLiteral("CON");
    cobro.DescripcionFormaPagoDocumento = QStringLiteral("CONTADO");
    // Cents again: 2000 handed over for a ticket of 5,50, the sum of its lines at 3 and 2,5,
    // leaves 1450. These figures must reappear as 20,00 and 14,50.
    t->state<DatosDocumento>().EntregadoDocumento = 2000;
    t->state<DatosDocumento>().CambioDocumento = 1450;
    FIFOStack &cola = ColaCamaras(t.app()).cola();
    // The first run is made with the camera link off; a null string from Pop() means the queue is
    // empty.
    SalidaTrasCobro(t.app());
    EXPECT_TRUE(cola.Pop().isNull());

    ConCamarasEnCola(t.app());
    SalidaTrasCobro(t.app());
    const QString primero = cola.Pop();
    ASSERT_FALSE(primero.isEmpty()) << t.dayLog().toStdString();
    // The "#Ticket" right after the change proves the payment closes the first half of the block,
    // and the "|" after the code that the lines follow in the second half.
    EXPECT_TRUE(primero.contains(QStringLiteral("|COBRADO 20,00|DEVOLUCION 14,50#Ticket ") + codigo + u'|'))
        << primero.toStdString();
    // These are the lines of the stored ticket, not the long coffee and the water that the fixture
    // had put in the print lines.
    EXPECT_TRUE(primero.contains(QStringLiteral("|2 Café                    3|1 Tostada                 2,5|")))
        << primero.toStdString();
    // Takes out whatever else was queued until Pop() returns null, so nothing is left waiting when
    // the test ends.
    while (!cola.Pop().isNull()) {
    }
    t->state<EstadoCamaras>().ConCamaras = false;
}

// The events go out one by one: when the customer of a pre-ticket cannot
// be read, the document event already sent stays sent and the failure
// reaches the day log.
TEST_P(CamarasDocumentoTest, AFailedCustomerReadLeavesTheEventsBeforeItSent)
{
    // A system other than 3, so the document leaves as separate events; with one single block
    // there would be no earlier event to keep.
    t->state<ParametrosCobro>().CamaraSegurTipo = 4;
    // A plain file name as the port makes the output land in the test folder, where it can be read
    // back.
    t->state<AjustesDispositivos>().CamarasPuerto = QStringLiteral("camaras.txt");
    t->state<EstadoCamaras>().ConCamaras = true;
    doc().ClienteDocumento = QStringLiteral("1002");
    // Removing the table makes the customer lookup fail after the document event has gone out. The
    // call must not let the error escape, as the test goes on to read the file and the log.
    c().execute(QStringLiteral("DROP TABLE Clientes"));
    EnviaDocumentoCamaras(t.app(), true);
    QFile f(t.folder().file(QStringLiteral("camaras.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << t.dayLog().toStdString();
    const QString escrito = QString::fromLatin1(f.readAll());
    EXPECT_TRUE(escrito.contains(QStringLiteral("PRE Ticket:TA27"))) << escrito.toStdString();
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("error camaras "))) << t.dayLog().toStdString();
    t->state<EstadoCamaras>().ConCamaras = false;
}

TPV_ENGINE_TEST_SUITE(CamarasDocumentoTest);

} // namespace tpv::test
