/*
 * Exercises the browser of documents not yet closed, the corrections it saves, the document view
 * and the choice of how to annul. A test issues tickets, shapes their rows with SQL, opens a
 * window and then reads the tables and the audit rows back. LeeDocumentosSinCierre supplies the
 * lines listed, CorrigeDocumento changes a header and CorreccionesDelDocumento returns what was
 * noted; on leaving, the browser's Resultado names the way out and the document. Order matters
 * twice: rows must be in place before a browser is built, since it lists them on construction, and
 * the answers to dialogs are queued before the call that opens them.
 */
#include "closing/informe_x.h"
#include "customers/frm_clientes2.h"
#include "payment/cobro_debidos.h"
#include "payment/frm_avisos_zapper.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "core/formato.h"
#include "documents/documentos_fixture.h"
#include "documents/documentos_sin_cierre.h"
#include "documents/frm_ver_documento.h"
#include "documents/frm_opciones.h"
#include "documents/frm_opciones_anulacion.h"
#include "documents/frm_ver_documentos.h"
#include "documents/opciones.h"
#include "rights/clave_operacion.h"
#include "rights/frm_clave.h"
#include "rights/operadores_huella.h"
#include "startup/formas_pago_iva.h"
#include "support/teclea_clave.h"
#include "state/estado_cajon.h"
#include "state/estado_cierre_venta.h"
#include "state/estado_facturacion_certificada.h"
#include "state/estado_pedido_cliente.h"
#include "state/identificacion_operador.h"
#include "state/ajustes_pantalla_ventas.h"
#include "access/login_camarero.h"
#include "core/operadores.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QCheckBox>
#include <QListWidget>
#include <QColor>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QHash>
#include <QTableWidget>

#include <functional>
#include <latch>
#include <thread>

namespace tpv::test {

// The documents browser of the open period: its listing, the corrections
// with their audit rows, the marks and the documents it hands back.
class NavegadorDocumentosTest : public DocumentosEmitidosTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, as the rows below are added to the database it prepares.
        // They must be in the tables before the state, the payment methods and the operators are
        // loaded, or the browser would not know the methods CRE and ZAP nor the till TPV2.
        DocumentosEmitidosTest::SetUp();
        c().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, Orden) VALUES ('CRE', 'CREDITO', 3)"));
        c().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, Orden) VALUES ('ZAP', 'QR', 4)"));
        c().execute(QStringLiteral("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('2', 'TPV2')"));
        loadStartupState();
        CargaFormasCobro(t.app());
        CargaOperadoresHuellas(t.app());
        // The administrator: bringing back asks no password.
        t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    }

    // A copy of ticket `numero` moved to another till or type.
    QString otro(int numero, const QString &caja, const QString &tipo)
    {
        // The ticket is issued in the usual way and only its header is then changed. The code
        // returned stays as issued, so a document turned into type F or A is still found by its
        // ticket code.
        const QString codigo = ticket(numero);
        c().execute(QStringLiteral("UPDATE VentasSinZeta SET Caja = ?, Tipo = ? WHERE Documento = ?"), {caja, tipo, codigo});
        return codigo;
    }

    QString campo(const QString &codigo, const QString &columna)
    {
        // A document that is not in the table gives "-", which cannot be confused with a column
        // that is empty. Values are trimmed, so padding in a stored text does not matter to the
        // comparisons.
        const db::Recordset rs = c().query(QStringLiteral("SELECT * FROM VentasSinZeta WHERE Documento = ?"), {codigo});
        return rs.isEmpty() ? QStringLiteral("-") : rs.text(columna).trimmed();
    }

    static QStringList documentosListados(const QList<FilaDocumentoSinCierre> &filas)
    {
        // Folds the neighbouring lines of a document into one code. Only neighbours are folded: if
        // a document's lines were split by another document, its code would appear twice and the
        // comparison would fail, so this also checks the order of the listing.
        QStringList r;
        for (const auto &f : filas)
            if (r.isEmpty() || r.last() != f.Documento)
                r << f.Documento;
        return r;
    }

    static QString columna(FrmVerDocumentos &b, int columna)
    {
        // Joins one column from row 1 down, as row 0 holds the titles. Total rows are included and
        // usually add an empty part: two documents of two lines give "NO|NO||SI|SI|", the last bar
        // standing before the second total row.
        QStringList r;
        for (int f = 1; f < b.MshVerDatos->rowCount(); ++f)
            r << b.MshVerDatos->texto(f, columna);
        return r.join(u'|');
    }

    static int filaDe(FrmVerDocumentos &b, const QString &codigo)
    {
        // Gives the first row of the document, which is its first line, or -1 if it is not listed.
        // Its second line is the row after and, for a ticket of two lines, the total row comes
        // after that.
        for (int f = 1; f < b.MshVerDatos->rowCount(); ++f)
            if (b.MshVerDatos->texto(f, 0) == codigo)
                return f;
        return -1;
    }

    // Answers one question, the next FrmMensaje, with its Command1 button. An action that asks
    // twice needs two calls or a second handler.
    void yes() { t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))); }
};

TEST_P(NavegadorDocumentosTest, TheListingFollowsTheTillAndTypeFilters)
{
    // One document for each filter: a ticket of till 1, one of till 2, and two of till 1 moved to
    // types X and F.
    const QString a = ticket(1);
    const QString b = otro(2, QStringLiteral("2"), QStringLiteral("T"));
    const QString x = otro(3, QStringLiteral("1"), QStringLiteral("X"));
    const QString f = otro(4, QStringLiteral("1"), QStringLiteral("F"));
    // A header without lines is never listed.
    c().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta WHERE Documento = ?"), {ticket(5)});
    // Nor a document of a closed period.
    ticket(6, QStringLiteral("CON"), true);

    // TODAS stands for the tills together and an empty type for no type filter. The X document
    // belongs to till 1 and yet is not expected under till 1 without a type: it comes with TODAS.
    // A till without documents gives an empty list.
    const struct {
        const char *caja, *tipo;
        QStringList esperados;
    } casos[] = {
        {"TODAS", "", {a, b, x, f}},
        {"1", "", {a, f}},
        {"2", "", {b}},
        {"1", "F", {f}},
        {"TODAS", "X", {x}},
        {"3", "", {}},
    };
    for (const auto &caso : casos) {
        const auto filas = LeeDocumentosSinCierre(t.app(), QString::fromUtf8(caso.caja), QString::fromUtf8(caso.tipo));
        EXPECT_EQ(documentosListados(filas), caso.esperados) << caso.caja << ' ' << caso.tipo;
    }
    // Till 1 lists the ticket and the F document with two lines each, hence four rows. The size is
    // asserted because the rows are then read by index.
    const auto filas = LeeDocumentosSinCierre(t.app(), QStringLiteral("1"), QString());
    ASSERT_EQ(filas.size(), 4);
    EXPECT_EQ(filas.first().Descripcion, QStringLiteral("Café"));
    EXPECT_EQ(filas.at(1).Descripcion, QStringLiteral("Tostada"));
    // The amounts come in cents: the header's total on every line, each
    // line's own amount.
    EXPECT_EQ(filas.first().Importe, 550);
    // The two lines, 300 and 250 cents, add up to the 550 that the header's total shows on each of
    // them.
    EXPECT_EQ(filas.first().Numerico, 300);
    EXPECT_EQ(filas.at(1).Numerico, 250);
}

// The type key steps through every type the period can hold, the
// counter-entries of documents cancelled as issued by mistake included,
// and back to all of them.
// The correction panel's headings read whole at the size the browser opens.
TEST_P(NavegadorDocumentosTest, TheCorrectionPanelsHeadingsAreWhole)
{
    // The window is shown before measuring, so that the labels have the width the layout gives
    // them.
    FrmVerDocumentos b(t.app());
    b.show();
    // A heading fits when the width of its text in the label's own font is no more than the width
    // inside the label's margins.
    for (const QLabel *l : {b.Label1, b.Label2}) {
        EXPECT_LE(QFontMetrics(l->font()).horizontalAdvance(l->text()), l->contentsRect().width())
            << l->text().toStdString();
    }
    EXPECT_EQ(b.Label2->text(), QStringLiteral("Modifica cantidades y descriptores"));
}

TEST_P(NavegadorDocumentosTest, TheTypeKeyStepsThroughEveryTypeMistakesIncluded)
{
    // One document for each type the key stops at, issued in the order in which the unfiltered
    // listing must show them.
    const QString tk = ticket(1);
    const QString al = otro(2, QStringLiteral("1"), QStringLiteral("A"));
    const QString fa = otro(3, QStringLiteral("1"), QStringLiteral("F"));
    const QString an = otro(4, QStringLiteral("1"), QStringLiteral("N"));
    FrmVerDocumentos b(t.app());
    // Reads the grid again at each call, so it follows the reload made by the key. Empty codes,
    // those of the total rows, are dropped and each document is kept once.
    const auto listados = [&] {
        QStringList r;
        for (const QString &c : columna(b, FrmVerDocumentos::ColDocumento).split(u'|'))
            if (!c.isEmpty() && !r.contains(c))
                r << c;
        return r;
    };
    EXPECT_EQ(listados(), (QStringList{tk, al, fa, an}));
    const struct {
        const char *texto;
        QStringList esperados;
    } pasos[] = {{"Mostrar Albaran", {al}},
                 {"Mostrar Ticket", {tk}},
                 {"Mostrar Factura", {fa}},
                 {"Mostrar Anulación por error", {an}},
                 {"Mostrar TODOS", {tk, al, fa, an}}};
    for (const auto &paso : pasos) {
        b.CambiaFiltroTipo();
        EXPECT_EQ(b.SonicClickUltra1->caption(), QString::fromUtf8(paso.texto));
        EXPECT_EQ(listados(), paso.esperados) << paso.texto;
    }
}

TEST_P(NavegadorDocumentosTest, EachLineCarriesItsDocumentsDateAndTimeWhereverTheyRepeatOrChange)
{
    // Documents sharing their date and time, their date only, their time
    // only, and one without a time, each of two lines.
    const struct {
        // Each case differs from the one before in one chosen way: 2 repeats both cells, 3 changes
        // the time, 4 the date, 5 loses the time, and 6 has a new date and a time with seconds.
        int numero;
        QDate fecha;
        QTime hora;
    } casos[] = {
        {1, QDate(2024, 3, 4), QTime(9, 30)},
        {2, QDate(2024, 3, 4), QTime(9, 30)},
        {3, QDate(2024, 3, 4), QTime(10, 15)},
        {4, QDate(2024, 3, 5), QTime(10, 15)},
        {5, QDate(2024, 3, 5), QTime()},
        {6, QDate(2024, 3, 6), QTime(10, 15, 30)},
    };
    // Keyed by the code that ticket() returns, so the check below does not depend on the order in
    // which the documents are listed.
    QHash<QString, std::pair<QDate, QTime>> esperado;
    for (const auto &caso : casos) {
        const QString codigo = ticket(caso.numero);
        // An invalid QTime is written as NULL. The listing must give it back as an invalid time
        // and must not carry down the 10:15 of the document above.
        c().execute(QStringLiteral("UPDATE VentasSinZeta SET Fecha = ?, Hora = ? WHERE Documento = ?"),
                    {caso.fecha, caso.hora.isValid() ? QVariant(caso.hora) : QVariant(), codigo});
        esperado[codigo] = {caso.fecha, caso.hora};
    }
    const auto filas = LeeDocumentosSinCierre(t.app(), QStringLiteral("TODAS"), QString());
    // Six documents of two lines each.
    ASSERT_EQ(filas.size(), 12);
    for (const auto &f : filas) {
        EXPECT_EQ(f.Fecha, esperado.value(f.Documento).first) << f.Documento.toStdString();
        EXPECT_EQ(f.Hora, esperado.value(f.Documento).second) << f.Documento.toStdString();
    }
}

// A line takes the cells of the row above when they are the same bytes:
// every line must still carry its own document's cells, trimmed as read.
TEST_P(NavegadorDocumentosTest, EachLineCarriesItsDocumentsCellsWhereverTheyRepeatOrChange)
{
    // The last two columns are the values expected after reading. Documents 3 and 4 hold "EF " and
    // "EF", different bytes that must both read "EF"; the code annulled loses its leading space,
    // and a NULL there reads as "0".
    const struct {
        int numero;
        const char *formaPago, *mesa, *operador, *anula;  // anula null: none
        const char *formaPagoLeida, *anulaLeida;
    } casos[] = {
        {1, "TAR", "10", "1", nullptr, "TAR", "0"},
        {2, "TAR", "10", "1", nullptr, "TAR", "0"},
        {3, "EF ", "10", "1", nullptr, "EF", "0"},
        {4, "EF", "11", "1", " 0000000000001", "EF", "0000000000001"},
        {5, "EF", "11", "2", " 0000000000001", "EF", "0000000000001"},
        {6, "CRE", "", "2", nullptr, "CRE", "0"},
    };
    // Maps a document's code to the index of its case, as the codes are known only once the
    // tickets are issued.
    QHash<QString, int> caso;
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const auto &k = casos[i];
        const QString codigo = ticket(k.numero);
        // A null `anula` becomes a null QVariant and so a NULL column, which is not the same as an
        // empty text.
        c().execute(QStringLiteral("UPDATE VentasSinZeta SET FormaPago = ?, Mesa = ?, Operador = ?, DocumentoAnula = ? "
                                   "WHERE Documento = ?"),
                    {QString::fromUtf8(k.formaPago), QString::fromUtf8(k.mesa), QString::fromUtf8(k.operador),
                     k.anula ? QVariant(QString::fromUtf8(k.anula)) : QVariant(), codigo});
        caso[codigo] = i;
    }
    const auto filas = LeeDocumentosSinCierre(t.app(), QStringLiteral("TODAS"), QString());
    ASSERT_EQ(filas.size(), 2 * qsizetype(std::size(casos)));
    for (const auto &f : filas) {
        SCOPED_TRACE(f.Documento.toStdString());
        // Needed before the lookup: value() gives 0 for an unknown key, so a document that does
        // not belong here would be compared with the first case.
        ASSERT_TRUE(caso.contains(f.Documento));
        const auto &k = casos[caso.value(f.Documento)];
        EXPECT_EQ(f.FormaPago, QString::fromUtf8(k.formaPagoLeida));
        EXPECT_EQ(f.Mesa, QString::fromUtf8(k.mesa));
        EXPECT_EQ(f.Operador, QString::fromUtf8(k.operador));
        EXPECT_EQ(f.DocumentoAnula, QString::fromUtf8(k.anulaLeida));
        EXPECT_EQ(f.Caja, QStringLiteral("1"));
    }
    // Each document's lines keep their own descriptions.
    EXPECT_EQ(filas.first().Descripcion, QStringLiteral("Café"));
    EXPECT_EQ(filas.at(1).Descripcion, QStringLiteral("Tostada"));
}

TEST_P(NavegadorDocumentosTest, ACorrectionChangesOnlyItsFieldsAndLeavesAnAuditRowPerChange)
{
    const QString doc = ticket(7);
    // Header and lines as they were issued, to compare after two corrections. The payment method
    // and the operator do change in between, so the header text compared must not include them.
    const QString antes = cabecera(doc);
    const QStringList lineasAntes = lineas(doc);

    // A correction carries only the fields to change; those not set are left as they are. Here
    // three are set, and the one equal to the stored value must not be noted.
    CorreccionDocumento aCredito;
    aCredito.FormaPago = QStringLiteral("CRE");
    aCredito.CodImpresion = QStringLiteral("0");  // unchanged: no audit row
    aCredito.Operador = QStringLiteral("2");
    // The last argument is the operator who makes the correction, which is the one the audit rows
    // name. It is independent of the Operador field, the operator written on the document.
    ASSERT_EQ(CorrigeDocumento(t.app(), doc, aCredito, QStringLiteral("2")), ResultadoCorreccion::Hecha);
    EXPECT_EQ(campo(doc, QStringLiteral("FormaPago")), QStringLiteral("CRE"));
    EXPECT_EQ(campo(doc, QStringLiteral("Devido")).toDouble(), 5.5);  // the amount owed is the document's
    EXPECT_EQ(campo(doc, QStringLiteral("Operador")), QStringLiteral("2"));

    // Moving away from credit must clear what is owed. The opening time and day had no value, so
    // their audit rows start from an empty one.
    CorreccionDocumento aTarjeta;
    aTarjeta.FormaPago = QStringLiteral("TAR");
    aTarjeta.HoraInicio = QTime(8, 5);
    aTarjeta.DiaInicio = QDate(2024, 3, 4);
    ASSERT_EQ(CorrigeDocumento(t.app(), doc, aTarjeta, QStringLiteral("1")), ResultadoCorreccion::Hecha);
    EXPECT_EQ(campo(doc, QStringLiteral("Devido")).toDouble(), 0.0);

    QStringList audit;
    for (const CorreccionAnotada &a : CorreccionesDelDocumento(t.app(), doc))
        audit << a.Campo + u':' + a.ValorAnterior + QStringLiteral("->") + a.ValorNuevo + u'@' + a.Operador;
    // The rows come in the order written. Devido is not a field of the correction: it follows from
    // the payment method, from 0,00 to 5,50 on turning to credit and back again, and each of those
    // changes is noted under the operator who caused it.
    EXPECT_EQ(audit, (QStringList{QStringLiteral("FormaPago:CON->CRE@2"), QStringLiteral("Devido:0,00->5,50@2"),
                                  QStringLiteral("Operador:1->2@2"), QStringLiteral("FormaPago:CRE->TAR@1"),
                                  QStringLiteral("Devido:5,50->0,00@1"), QStringLiteral("HoraInicio:->08:05@1"),
                                  QStringLiteral("DiaInicio:->04/03/2024@1")}));
    // Number, amounts and lines stay as issued.
    EXPECT_EQ(cabecera(doc), antes);
    EXPECT_EQ(lineas(doc), lineasAntes);

    // Nothing to correct outside the open period.
    const QString cerrado = ticket(8, QStringLiteral("CON"), true);
    // The document exists, but in a closed period, so the answer is NoExiste and no audit row is
    // left.
    EXPECT_EQ(CorrigeDocumento(t.app(), cerrado, aCredito, QStringLiteral("1")), ResultadoCorreccion::NoExiste);
    EXPECT_TRUE(CorreccionesDelDocumento(t.app(), cerrado).isEmpty());
}

// A credit ticket of 5,50 with 2,00 collected in cash: a correction keeps
// the collection. Saved again as credit (as the browser saves every
// correction with the method shown) it still owes 3,50; another method
// would count the 2,00 twice in the X and is refused, nothing changed.
TEST_P(NavegadorDocumentosTest, ACorrectionKeepsTheCollectionsAlreadyTaken)
{
    const QString doc = ticket(20, QStringLiteral("CRE"));
    // The whole 5,50 is set as owed before the collection, which is given in cents: 200 of 550,
    // leaving 350.
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Devido = 5.5 WHERE Documento = ?"), {doc});
    ASSERT_EQ(GrabaCobroDebido(t.app(), LeeDocumentoDebido(t.app(), doc), QStringLiteral("CON"), 200, QString(), QString()),
              ResultadoCobroDebido::Hecho);
    // Computes the X of till 1 again at each call, so the cash can be compared before and after
    // every correction.
    const auto efectivo = [&] { return CalculaModeloX(t.app(), QStringLiteral("1")).TotalesContado; };
    const Centimos xAntes = efectivo();
    // Credit is saved again after the two refusals, which shows that a refused correction leaves
    // the document able to be corrected.
    const struct {
        const char *forma;
        ResultadoCorreccion resultado;
        const char *formaDespues;
    } casos[] = {
        {"CRE", ResultadoCorreccion::Hecha, "CRE"},
        {"CON", ResultadoCorreccion::ConCobros, "CRE"},
        {"TAR", ResultadoCorreccion::ConCobros, "CRE"},
        {"CRE", ResultadoCorreccion::Hecha, "CRE"},
    };
    for (const auto &caso : casos) {
        CorreccionDocumento cambio;
        cambio.FormaPago = QString::fromLatin1(caso.forma);
        // A second field goes with the payment method, because the browser also saves several at
        // once. It does not change the outcome: with collections taken, a method other than credit
        // is refused whatever comes with it.
        cambio.CodImpresion = QStringLiteral("Regalo");
        EXPECT_EQ(CorrigeDocumento(t.app(), doc, cambio, QStringLiteral("1")), caso.resultado) << caso.forma;
        EXPECT_EQ(campo(doc, QStringLiteral("FormaPago")), QString::fromLatin1(caso.formaDespues)) << caso.forma;
        // Compared in cents to avoid an exact comparison of decimals: 550 less the 200 collected
        // is 350 in the four cases, whether the correction was made or refused.
        EXPECT_EQ(ACentimos(campo(doc, QStringLiteral("Devido")).toDouble()), 350) << caso.forma;
        EXPECT_EQ(efectivo(), xAntes) << caso.forma;
    }
    // A cash ticket turned to credit owes its whole amount.
    const QString contado = ticket(21);
    // The counterpart without collections: turning cash to credit makes the whole 550 owed.
    CorreccionDocumento aCredito;
    aCredito.FormaPago = QStringLiteral("CRE");
    ASSERT_EQ(CorrigeDocumento(t.app(), contado, aCredito, QStringLiteral("1")), ResultadoCorreccion::Hecha);
    EXPECT_EQ(ACentimos(campo(contado, QStringLiteral("Devido")).toDouble()), 550);
    // No audit row for what a refused correction would have changed.
    for (const CorreccionAnotada &a : CorreccionesDelDocumento(t.app(), doc))
        EXPECT_NE(a.Campo, QStringLiteral("FormaPago"));
}

// One till turns a credit ticket to cash while another collects 2,00 of
// it: one wins, the other changes nothing, and the cash both X count with
// what is still owed is the ticket's 5,50.
TEST_P(NavegadorDocumentosTest, ACorrectionAndACollectionAtOnceCountTheMoneyOnce)
{
    if (!isServer())
        GTEST_SKIP() << "one till alone writes the desktop database";
    // A second application over the same database, with a state of its own. It needs its own
    // payment methods, and it works as till 2, so that the two threads share the database and not
    // the state.
    TestApp otra(connectionString());
    CargaFormasCobro(otra.app());
    otra->state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
    otra->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    // Incremented before each use, so the eight rounds, two orders by four delays, issue tickets
    // 31 to 38 and never repeat a number.
    int numero = 30;
    for (const bool corrigePrimero : {true, false})
        for (const int retraso : {0, 10, 40, 80}) {
            // Names the round in a failure: which of the two starts first and by how many
            // milliseconds the other is held back.
            const std::string que = (corrigePrimero ? "corrige, cobra +" : "cobra, corrige +") + std::to_string(retraso);
            // Moves what earlier rounds left, documents and collections, out of the open period.
            // Otherwise the X of the tills would add up the money of several rounds and the 550
            // below would not hold.
            c().execute(QStringLiteral("UPDATE VentasSinZeta SET Z = 9 WHERE Z = 0"));
            c().execute(QStringLiteral("UPDATE Cobros SET Z = 9 WHERE Z = 0"));
            const QString doc = ticket(++numero, QStringLiteral("CRE"));
            c().execute(QStringLiteral("UPDATE VentasSinZeta SET Devido = 5.5 WHERE Documento = ?"), {doc});
            // Read before the threads start, like a till that already shows the document. If the
            // correction goes in first, this copy is out of date and the collection must answer
            // Cambiado.
            const DocumentoDebido mostrado = LeeDocumentoDebido(otra.app(), doc);
            // Each thread writes only its own result, and both are read after the joins, so they
            // need no lock.
            ResultadoCorreccion corregido{};
            ResultadoCobroDebido cobrado{};
            // Both threads wait here until the other is ready. Without it the time taken to start
            // a thread would blur the delays, the shortest of which are 0 and 10 ms.
            std::latch salida(2);
            std::thread t1([&] {
                salida.arrive_and_wait();
                if (!corrigePrimero)
                    std::this_thread::sleep_for(std::chrono::milliseconds(retraso));
                CorreccionDocumento cambio;
                cambio.FormaPago = QStringLiteral("CON");
                corregido = CorrigeDocumento(t.app(), doc, cambio, QStringLiteral("1"));
            });
            std::thread t2([&] {
                salida.arrive_and_wait();
                if (corrigePrimero)
                    std::this_thread::sleep_for(std::chrono::milliseconds(retraso));
                cobrado = GrabaCobroDebido(otra.app(), mostrado, QStringLiteral("CON"), 200, QString(), QString());
            });
            t1.join();
            t2.join();
            const bool corrige = corregido == ResultadoCorreccion::Hecha;
            const bool cobra = cobrado == ResultadoCobroDebido::Hecho;
            // Exactly one of the two goes through, whatever the delay; the next two checks fix the
            // answer that the other one gets.
            EXPECT_NE(corrige, cobra) << que;
            EXPECT_EQ(corrige ? ResultadoCobroDebido::Cambiado : ResultadoCobroDebido::Hecho, cobrado) << que;
            EXPECT_EQ(cobra ? ResultadoCorreccion::ConCobros : ResultadoCorreccion::Hecha, corregido) << que;
            // If the correction wins, the cash is 550 and nothing is owed. If the collection wins,
            // the cash is 200 and 350 is still owed. Both X are added, since either till may have
            // taken the money, and the total is 550 in both cases.
            const Centimos enCajas = CalculaModeloX(t.app(), QStringLiteral("1")).TotalesContado
                                     + CalculaModeloX(t.app(), QStringLiteral("2")).TotalesContado;
            EXPECT_EQ(enCajas + ACentimos(campo(doc, QStringLiteral("Devido")).toDouble()), 550) << que;
            EXPECT_EQ(campo(doc, QStringLiteral("FormaPago")), corrige ? QStringLiteral("CON") : QStringLiteral("CRE")) << que;
        }
}

TEST_P(NavegadorDocumentosTest, CertifiedInvoicingAllowsOnlyTheOpeningTime)
{
    const QString doc = ticket(9);
    // Set after the ticket is issued, so only the corrections run under certified invoicing.
    t->state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
    // Four corrections, each with one field that certified invoicing refuses and with the opening
    // time, which is allowed alone. A refusal must be complete: the time sent along must not be
    // written either, as the empty audit below shows.
    for (const auto &cambio : [] {
             QList<CorreccionDocumento> r(4);
             r[0].FormaPago = QStringLiteral("TAR");
             r[1].Operador = QStringLiteral("2");
             r[2].Cliente = QStringLiteral("5");
             r[3].CodImpresion = QStringLiteral("Regalo");
             for (auto &c : r)
                 c.HoraInicio = QTime(9, 0);  // not enough to let the others through
             return r;
         }())
        EXPECT_EQ(CorrigeDocumento(t.app(), doc, cambio, QStringLiteral("1")), ResultadoCorreccion::Certificada);
    EXPECT_TRUE(CorreccionesDelDocumento(t.app(), doc).isEmpty());
    EXPECT_EQ(campo(doc, QStringLiteral("FormaPago")), QStringLiteral("CON"));

    // The same kind of correction with nothing but the time goes through, and leaves one audit row
    // because no day was given.
    CorreccionDocumento apertura;
    apertura.HoraInicio = QTime(9, 15);
    EXPECT_EQ(CorrigeDocumento(t.app(), doc, apertura, QStringLiteral("1")), ResultadoCorreccion::Hecha);
    EXPECT_EQ(CorreccionesDelDocumento(t.app(), doc).size(), 1);
}

TEST_P(NavegadorDocumentosTest, TheBrowserShowsMarksAndAnnulledDocumentsAndWritesTheToggles)
{
    // Four kinds of mark are prepared: a card ticket shows NOCONTADO, a marked cash one SI, an
    // annulled one ANULADO, and the document that annuls it shows the code of the annulled one.
    const QString tarjeta = ticket(10, QStringLiteral("TAR"));
    const QString marcado = ticket(11);
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Marcado = ? WHERE Documento = ?"), {true, marcado});
    const QString anulado = ticket(12);
    const auto doc = CargaDocumentoEmitido(t.app(), anulado);
    ASSERT_TRUE(doc);
    // The annulment writes a document of its own, which is why the browser lists four documents
    // although three tickets were issued.
    const QString anula = GuardaRectificacion(t.app(), *doc, completa()).codigo;

    FrmVerDocumentos b(t.app());
    EXPECT_EQ(b.CajaElegida, QStringLiteral("1"));
    EXPECT_EQ(b.Cajas->currentText(), QStringLiteral("TPV1"));
    // Two lines and a total row per document; the mark state in column 9.
    EXPECT_EQ(columna(b, FrmVerDocumentos::ColMarca),
              QStringLiteral("NOCONTADO|NOCONTADO||SI|SI||ANULADO|ANULADO||") + anulado + u'|' + anulado + u'|');
    // Index 2 is the third row, the total row of the card ticket, which carries the description of
    // its payment method.
    EXPECT_EQ(columna(b, FrmVerDocumentos::ColDescripcion).split(u'|').at(2), QStringLiteral("Total TARJETA"));
    // Never ZAP; CON only while the cash machine is off.
    EXPECT_EQ(b.List1.mid(0, 3), (QStringList{QStringLiteral("CON"), QStringLiteral("TAR"), QStringLiteral("CRE")}));
    EXPECT_FALSE(b.List1.contains(QStringLiteral("ZAP")));
    t->state<EstadoCajon>().ConCajonAuto = true;
    // The flag alone does not alter a list already filled; the methods must be loaded again for
    // CON to drop out.
    b.CargaFormasPago();
    EXPECT_FALSE(b.List1.contains(QStringLiteral("CON")));
    EXPECT_EQ(b.List1.first(), QStringLiteral("TAR"));
    t->state<EstadoCajon>().ConCajonAuto = false;

    // A card document, an annulled one and a total row cannot be toggled.
    for (int fila : {filaDe(b, tarjeta), filaDe(b, anulado), 3}) {
        // A toggle acts on the row last clicked, so each attempt selects its row first. Row 3 is
        // the total row of the first document.
        b.ClickRejilla(fila, 2);
        b.CambiaMarca();
    }
    EXPECT_FALSE(b.MarcasCambiadas);
    // Toggled twice, then once: written once each, with the final state.
    b.ClickRejilla(filaDe(b, marcado), 2);
    b.CambiaMarca();
    // The cursor moves to the code of the document's last line.
    EXPECT_EQ(b.MshVerDatos->currentRow(), filaDe(b, marcado) + 1);
    EXPECT_EQ(b.MshVerDatos->currentColumn(), int(FrmVerDocumentos::ColDocumento));
    b.CambiaMarca();
    // The third press in all: from SI the mark goes to NO, back to SI, and ends at NO.
    b.CambiaMarca();
    EXPECT_TRUE(b.MarcasCambiadas);
    // Leaving with Salir hands back no document. The table must by then hold the final state,
    // which is not marked.
    b.Salir();
    EXPECT_EQ(b.Resultado().Salida, SalidaVerDocumentos::Salir);
    EXPECT_EQ(b.Resultado().Documento, QString());
    EXPECT_FALSE(c().query(QStringLiteral("SELECT Marcado FROM VentasSinZeta WHERE Documento = ?"), {marcado}).yes(QStringLiteral("Marcado")));
}

// The grid is a view over the rows read: every cell comes from its model,
// total rows are coloured, a toggle touches only its document's rows, and
// each reload keeps the hidden title row and columns.
TEST_P(NavegadorDocumentosTest, TheGridIsAViewOverTheRowsRead)
{
    const QString primero = ticket(21);
    const QString segundo = ticket(22);
    FrmVerDocumentos b(t.app());
    QAbstractItemModel *m = b.MshVerDatos->model();
    // One title row and, for each of the two documents, two lines and a total row: seven in all.
    ASSERT_EQ(m->rowCount(), 1 + 2 * 3);
    ASSERT_EQ(m->columnCount(), int(FrmVerDocumentos::NumColumnas));
    // The document's code shows as the staff read it ("TA21"); the grid
    // keeps it whole.
    for (int f = 0; f < m->rowCount(); ++f)
        for (int col = 0; col < m->columnCount(); ++col) {
            // texto() gives the cell as kept and the model gives it as displayed. They differ only
            // in the code column below the title row, where the model shows the short form.
            const QString texto = b.MshVerDatos->texto(f, col);
            EXPECT_EQ(m->data(m->index(f, col)).toString(),
                      f > 0 && col == FrmVerDocumentos::ColDocumento ? NumeroDocumentoLegible(texto) : texto)
                << f << ' ' << col;
        }
    EXPECT_EQ(m->data(m->index(1, FrmVerDocumentos::ColDocumento)).toString(), QStringLiteral("TA21"));
    EXPECT_EQ(b.MshVerDatos->texto(0, FrmVerDocumentos::ColDocumento), QString::fromUtf8("NºDocumento"));
    EXPECT_EQ(b.MshVerDatos->texto(1, FrmVerDocumentos::ColDocumento), primero);
    EXPECT_EQ(b.MshVerDatos->texto(3, FrmVerDocumentos::ColMarcaCambiada), QString());
    // Row 3 is a total row and has its own background. Row 2 is a line and must give no colour at
    // all.
    EXPECT_EQ(m->data(m->index(3, FrmVerDocumentos::ColDescripcion), Qt::BackgroundRole).value<QColor>(), QColor(28, 28, 28));
    EXPECT_FALSE(m->data(m->index(2, FrmVerDocumentos::ColDescripcion), Qt::BackgroundRole).isValid());
    // The last row is the current one after a load.
    EXPECT_EQ(b.MshVerDatos->currentRow(), m->rowCount() - 1);
    // A document's code, date, time, operator and table stand once beside
    // its two lines; the description and the total rows stand alone.
    const auto unidas = [&] {
        QStringList r;
        for (int f = 1; f < m->rowCount(); ++f)
            r << QString::number(b.MshVerDatos->rowSpan(f, FrmVerDocumentos::ColDocumento))
                     + QString::number(b.MshVerDatos->rowSpan(f, FrmVerDocumentos::ColFecha))
                     + QString::number(b.MshVerDatos->rowSpan(f, FrmVerDocumentos::ColHora))
                     + QString::number(b.MshVerDatos->rowSpan(f, FrmVerDocumentos::ColOperador))
                     + QString::number(b.MshVerDatos->rowSpan(f, FrmVerDocumentos::ColMesa))
                     + QString::number(b.MshVerDatos->rowSpan(f, FrmVerDocumentos::ColDescripcion));
        return r.join(u'|');
    };
    EXPECT_EQ(unidas().section(u'|', 0, 0), QStringLiteral("222221"));
    // Parts 2 and 3 are rows 3 and 4: the first document's total row, and the first line of the
    // second document, where the joining starts again.
    EXPECT_EQ(unidas().section(u'|', 2, 3), QStringLiteral("111111|222221"));

    QList<int> cambiadas;
    // Notes the first row of each change the model announces. One toggle must announce rows 4 and
    // 5, the lines of the second document, one by one and nothing else, so the view does not
    // redraw the whole grid.
    QObject::connect(m, &QAbstractItemModel::dataChanged, m,
                     [&](const QModelIndex &desde, const QModelIndex &) { cambiadas << desde.row(); });
    b.ClickRejilla(filaDe(b, segundo), 2);
    b.CambiaMarca();
    EXPECT_EQ(cambiadas, (QList<int>{4, 5}));
    EXPECT_EQ(columna(b, FrmVerDocumentos::ColMarca), QStringLiteral("NO|NO||SI|SI|"));
    // The mark shows on both lines, but the flag of a changed mark is set on the document's first
    // line only, so each document counts once.
    EXPECT_EQ(columna(b, FrmVerDocumentos::ColMarcaCambiada), QStringLiteral("0|0||1|0|"));

    // The two reloads run one after the other on the same browser: first every till, then the next
    // type, delivery notes, of which there are none. The second leaves just the title row.
    for (const auto &recarga : {std::function<void()>([&] { b.EligeCaja(0); }), std::function<void()>([&] { b.CambiaFiltroTipo(); })}) {
        recarga();
        EXPECT_TRUE(b.MshVerDatos->isRowHidden(0));
        // Every till lists both again; no delivery note lists nothing joined.
        EXPECT_EQ(unidas().section(u'|', 0, 0), m->rowCount() > 1 ? QStringLiteral("222221") : QString());
        // A reload rebuilds the rows, and the hidden title row, the hidden columns and the widths
        // must survive it. The widths are those of MSHFlexGrid1, so the columns of both grids stay
        // aligned.
        EXPECT_TRUE(b.MshVerDatos->isColumnHidden(FrmVerDocumentos::ColImporte));
        EXPECT_FALSE(b.MshVerDatos->isColumnHidden(FrmVerDocumentos::ColDescripcion));
        EXPECT_EQ(b.MshVerDatos->columnWidth(FrmVerDocumentos::ColDescripcion), b.MSHFlexGrid1->columnWidth(FrmVerDocumentos::ColDescripcion));
    }
}

// Within one document, neighbours whose operators show one name are joined
// (two codes of one name too), a different name breaks the run and an
// empty one is never joined; the document's own cells span all its lines.
TEST_P(NavegadorDocumentosTest, EqualCellsAreJoinedByWhatTheyShow)
{
    // Tickets 42 and 43 give their lines to this one. Their line numbers are raised by 2 and by 4,
    // so 1 and 2 become 3 and 4, then 5 and 6, and no number is used twice in the document.
    const QString doc = ticket(41);
    // Six lines in one document: those of two more tickets moved into it.
    for (const int otro : {42, 43})
        c().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET Documento = ?, Linea = Linea + ? WHERE Documento = ?"),
                    {doc, (otro - 41) * 2, ticket(otro)});
    // Two codes share the name Pepa and one has an empty name, the two cases in which comparing
    // codes would join differently from comparing what is shown.
    for (const auto &[codigo, nombre] : {std::pair{"71", "Pepa"}, {"72", "Pepa"}, {"73", "Luis"}, {"74", ""}})
        c().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre) VALUES (?, ?)"),
                    {QString::fromUtf8(codigo), QString::fromUtf8(nombre)});
    const char *const operadores[] = {"71", "72", "72", "73", "74", "74"};
    for (int linea = 1; linea <= 6; ++linea)
        c().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET Operador = ? WHERE Documento = ? AND Linea = ?"),
                    {QString::fromUtf8(operadores[linea - 1]), doc, linea});
    const QString siguiente = ticket(44);

    FrmVerDocumentos b(t.app());
    // The title row, six lines with their total, and the next ticket's two lines with theirs: 1 +
    // 7 + 3.
    ASSERT_EQ(b.MshVerDatos->rowCount(), 1 + 7 + 3);
    // After Luis come three empty cells: the two lines of the operator without a name, and the
    // total row.
    EXPECT_EQ(columna(b, FrmVerDocumentos::ColOperador), QStringLiteral("Pepa|Pepa|Pepa|Luis||||ANA|ANA|"));
    using F = FrmVerDocumentos;
    const auto unidas = [&](int col) {
        QStringList r;
        for (int f = 1; f < b.MshVerDatos->rowCount(); ++f)
            r << QString::number(b.MshVerDatos->rowSpan(f, col));
        return r.join(QString());
    };
    // One digit for each row from 1 to 10. In the operator column the three Pepa lines join as
    // 333, then Luis, the two empty names and the total row stay at 1, and the next ticket gives
    // 22 and 1. The document's own cells span its six lines.
    const struct {
        int columna;
        const char *esperadas;
    } casos[] = {
        {F::ColDocumento, "6666661221"},
        {F::ColFecha, "6666661221"},
        {F::ColHora, "6666661221"},
        {F::ColMesa, "6666661221"},
        {F::ColOperador, "3331111221"},
        {F::ColDescripcion, "1111111111"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(unidas(caso.columna), QString::fromUtf8(caso.esperadas)) << caso.columna;
    EXPECT_EQ(b.MshVerDatos->texto(8, F::ColDocumento), siguiente);
}

TEST_P(NavegadorDocumentosTest, SavingFromThePanelCorrectsTheSelectedDocumentOnly)
{
    const QString doc = ticket(13);
    FrmVerDocumentos b(t.app());
    // A total row is no document.
    b.ClickRejilla(3, 2);
    // With a total row selected, saving is answered by a timed notice and not by the question, and
    // nothing is written.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    b.Grabar();
    EXPECT_TRUE(CorreccionesDelDocumento(t.app(), doc).isEmpty());

    b.ClickRejilla(1, 2);
    EXPECT_EQ(b.FormaPagoElegida, QStringLiteral("CON"));  // follows the row
    // Index 1 is TAR, the list being CON, TAR, CRE. Moving the combo only changes what it shows
    // here; EligeFormaPago is called as well, to take the choice over.
    b.CmdFCobro->setCurrentIndex(1);
    b.EligeFormaPago(1);
    // Answered no: nothing written.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command2")));
    b.Grabar();
    EXPECT_EQ(campo(doc, QStringLiteral("FormaPago")), QStringLiteral("CON"));
    // The choice made before answering no is still on the panel, so saving again with a yes writes
    // it without picking it a second time.
    yes();
    b.Grabar();
    EXPECT_EQ(campo(doc, QStringLiteral("FormaPago")), QStringLiteral("TAR"));
    // The panel saves its other fields too, but they equal the stored ones, so the payment method
    // is the only change noted.
    ASSERT_EQ(CorreccionesDelDocumento(t.app(), doc).size(), 1);
    EXPECT_EQ(CorreccionesDelDocumento(t.app(), doc).first().Campo, QStringLiteral("FormaPago"));
    // Listed again: the total row names the new method.
    EXPECT_EQ(columna(b, FrmVerDocumentos::ColDescripcion).split(u'|').at(2), QStringLiteral("Total TARJETA"));
}

// The panel's modifier is saved with its quantity: none saves "0" and "0";
// a chosen one with a quantity that is no number above 0 saves "1".
TEST_P(NavegadorDocumentosTest, SavingWritesThePanelsModifierAndItsQuantity)
{
    const QString doc = ticket(13);
    // Inserted before any browser is built, so that it is among the entries of Combo1.
    c().execute(QStringLiteral("INSERT INTO ModificadoresImpresion (Codigo, Descripcion) VALUES (1, 'Consumición')"));
    // The first two columns are what the panel holds, the last two what must be stored. Without a
    // modifier the quantity typed is ignored: 3 is stored as "0". With one, "0", an empty text and
    // "dos" become "1".
    const struct {
        const char *modificador;
        const char *cantidad;
        const char *codigo;
        const char *numero;
    } casos[] = {
        {"Consumición", "3", "Consumición", "3"},
        {"Sin Modificador", "3", "0", "0"},
        {"Consumición", "0", "Consumición", "1"},
        {"Consumición", "", "Consumición", "1"},
        {"Consumición", "dos", "Consumición", "1"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.modificador) + " x '" + k.cantidad + "'");
        // A new browser per case over the same document, so each case starts from the values the
        // previous one stored and must overwrite them.
        FrmVerDocumentos b(t.app());
        b.ClickRejilla(1, 2);
        // findText gives -1 when the entry is not there, and setting that index would leave the
        // combo with nothing chosen.
        const int i = b.Combo1->findText(QString::fromUtf8(k.modificador));
        ASSERT_GE(i, 0);
        b.Combo1->setCurrentIndex(i);
        b.Text1->setCaption(QString::fromUtf8(k.cantidad));
        yes();
        b.Grabar();
        t.dialogs().verifyAllShown();
        // The document keeps the modifier's description as its code, not the number 1 the modifier
        // has in its own table.
        EXPECT_EQ(campo(doc, QStringLiteral("CodImpresion")), QString::fromUtf8(k.codigo));
        EXPECT_EQ(campo(doc, QStringLiteral("NumImpresion")), QString::fromUtf8(k.numero));
    }
}

TEST_P(NavegadorDocumentosTest, AWaitersCorrectionsAskForTheRightOfCorrections)
{
    const QString doc = ticket(13);
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));  // LUIS, a waiter
    // Queues the password window: nullptr closes it unanswered, a text is typed and accepted. The
    // handler also checks that the right being asked for is that of corrections.
    const auto clave = [this](const char *respuesta) {
        t.dialogs().expect(QStringLiteral("FrmClave"), [this, respuesta](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Permisos para corregir documentos"));
            if (!respuesta) {
                d.reject();
                return;
            }
            static_cast<FrmClave &>(d).txtCantidad->setText(QString::fromUtf8(respuesta));
            d.accept();
        });
    };
    FrmVerDocumentos b(t.app());
    b.ClickRejilla(1, 2);
    // A real change is prepared first; without it, nothing written could simply mean there was
    // nothing to save.
    b.CmdFCobro->setCurrentIndex(1);
    b.EligeFormaPago(1);
    // Left without the password, each correction stops before its question.
    for (void (FrmVerDocumentos::*correccion)() :
         {&FrmVerDocumentos::Grabar, &FrmVerDocumentos::CambiaCliente, &FrmVerDocumentos::CambiaFechaHora}) {
        // Only the password window is queued for each of the three corrections, since refusing it
        // must end the action before any question or picker opens.
        clave(nullptr);
        (b.*correccion)();
        t.dialogs().verifyAllShown();
    }
    EXPECT_EQ(campo(doc, QStringLiteral("FormaPago")), QStringLiteral("CON"));
    EXPECT_TRUE(CorreccionesDelDocumento(t.app(), doc).isEmpty());
    // The group's password lets it through, audited as before.
    clave("1234");
    // The question about saving comes after the password, so its answer is queued second.
    yes();
    b.Grabar();
    EXPECT_EQ(campo(doc, QStringLiteral("FormaPago")), QStringLiteral("TAR"));
    EXPECT_EQ(CorreccionesDelDocumento(t.app(), doc).size(), 1);
}

// The delivery key of the operator panel offers the delivery drivers only,
// the operator key the room staff; neither choice outlives its picker.
TEST_P(NavegadorDocumentosTest, TheDeliveryOperatorKeyOffersTheDeliveryDriversOnly)
{
    // First everyone is made active and taken off deliveries, then operator 2 alone is put on
    // them, so the driver list has exactly one entry.
    c().execute(QStringLiteral("UPDATE Operadores SET Activo = ?, Reparto = ?"), {true, false});
    c().execute(QStringLiteral("UPDATE Operadores SET Reparto = ? WHERE Codigo = '2'"), {true});
    // The operators are loaded once into memory, so they must be read again after the table has
    // been changed.
    CargaOperadores(t.app());
    // The graphic picker is needed, as its list is what the handler below reads.
    t->state<AjustesPantallaVentas>().OperadorGrafico = true;
    t->state<EstadoIdentificacionOperador>().IdentificacionDesactivada = true;  // no card code asked
    FrmVerDocumentos b(t.app());
    // Both keys are pressed on the same browser, delivery first, so a filter left on by the first
    // would show in the list of the second.
    const struct {
        ui::TouchButton *tecla;
        bool reparto;
    } casos[] = {{b.FpPedidos, true}, {b.CmdOperador, false}};
    for (const auto &k : casos) {
        // Captured by reference: the handler runs during the click below, while this list is still
        // alive.
        QStringList ofrecidos;
        t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [&ofrecidos](QDialog &d) {
            auto &picker = static_cast<FrmCamareroGrafico &>(d);
            for (int i = 0; i < picker.Lista->count(); ++i)
                ofrecidos << picker.Lista->item(i)->data(Qt::UserRole).toString();
            picker.Lista->setCurrentRow(0);
            picker.Aceptar->click();
        });
        k.tecla->click();
        t.dialogs().verifyAllShown();
        ASSERT_FALSE(ofrecidos.isEmpty());
        EXPECT_EQ(ofrecidos.contains(QStringLiteral("2")), k.reparto) << ofrecidos.join(u',').toStdString();
        // Holds in both directions: the delivery key offers operator 2 and nobody else, and the
        // operator key must offer some other list, from which the line above rules out operator 2.
        EXPECT_EQ(k.reparto, ofrecidos == QStringList{QStringLiteral("2")});
        EXPECT_EQ(b.OperadorElegido, ofrecidos.first());
        EXPECT_EQ(b.EligeReparto, k.reparto);
        // The restriction lives in state shared with other screens, so it must be off again once
        // the picker has closed.
        EXPECT_FALSE(t->state<EstadoPedidoCliente>().SoloRepartidores);
    }
}

// The customer picked in the picker and confirmed becomes the document's;
// leaving the picker or answering no changes nothing, and the sale keeps
// its own customer either way.
TEST_P(NavegadorDocumentosTest, ChangingTheCustomerStoresTheOneChosenAndConfirmed)
{
    const QString doc = ticket(13);
    c().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Telefono) VALUES ('C30', 'Luisa Habitual', '600111222')"));
    // The stored customer is read first, so that the two cases without a change are compared with
    // what was really there.
    const QString antes = campo(doc, QStringLiteral("Cliente"));
    const struct {
        const char *caso;
        bool elige;
        bool confirma;
        bool cambia;
    } casos[] = {
        {"picker left", false, false, false},
        {"not confirmed", true, false, false},
        {"confirmed", true, true, true},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        // Set to a known value for each case, so that a customer leaking from the picker into the
        // current sale would be noticed.
        t->state<EstadoVenta>().PonClienteActual(QStringLiteral("0"));
        FrmVerDocumentos b(t.app());
        b.ClickRejilla(1, 2);
        // Answers the question that comes before the picker. The confirmation of the customer is a
        // second question, queued below only when one is chosen.
        yes();
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [&](QDialog &d) {
            auto &picker = static_cast<FrmClientes2 &>(d);
            // The search narrows the list to the customer inserted above, so index 0 in
            // EligeCliente is that one.
            picker.Buscar(QStringLiteral("Luisa"));
            if (k.elige)
                picker.EligeCliente(0);
            else
                picker.cmdSalir->click();
        });
        if (k.elige)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿ Es correcto el cliente  Luisa Habitual ? "));
                platform::ScriptedDialogs::clickButton(k.confirma ? QStringLiteral("Command1") : QStringLiteral("Command2"))(m);
            });
        b.CambiaCliente();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(campo(doc, QStringLiteral("Cliente")), k.cambia ? QStringLiteral("C30") : antes);
        // One audit row for the confirmed change and none for the others, each case having reached
        // the document through the same browser action.
        EXPECT_EQ(CorreccionesDelDocumento(t.app(), doc).size(), k.cambia ? 1 : 0);
        EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("0"));
    }
}

TEST_P(NavegadorDocumentosTest, TheBrowserHandsBackTheDocumentToAnnulRepeatOrBringBack)
{
    const QString doc = ticket(123);
    {
        FrmVerDocumentos b(t.app());
        b.ClickRejilla(1, 2);
        yes();
        b.Anula();
        EXPECT_EQ(b.Resultado().Salida, SalidaVerDocumentos::Anulacion);
        // An annulment hands back the short code, while repeating and bringing back hand back the
        // code as stored.
        EXPECT_EQ(b.Resultado().Documento, QStringLiteral("TA123"));
    }
    {
        FrmVerDocumentos b(t.app());
        b.ClickRejilla(1, 2);
        // Repeating asks for no confirmation, so no answer is queued.
        b.Repite();
        EXPECT_EQ(b.Resultado().Salida, SalidaVerDocumentos::Repeticion);
        EXPECT_EQ(b.Resultado().Documento, doc);
    }
    {
        // A repeat from a total row hands back nothing.
        FrmVerDocumentos b(t.app());
        // The total row belongs to no document, so the way out stays at Salir and the code stays
        // empty.
        b.ClickRejilla(3, 2);
        b.Repite();
        EXPECT_EQ(b.Resultado().Salida, SalidaVerDocumentos::Salir);
        EXPECT_EQ(b.Resultado().Documento, QString());
    }
    {
        FrmVerDocumentos b(t.app());
        b.ClickRejilla(1, 2);
        yes();
        b.TraeDatos();
        EXPECT_EQ(b.Resultado().Salida, SalidaVerDocumentos::TraerDatos);
        EXPECT_EQ(b.Resultado().Documento, doc);
    }
    // A document with open collections stays, and so do its collections.
    CobroDocumento cobro;
    // A collection for the whole 550 cents still in the open period, recorded on till 1, which is
    // what must stop the document from being brought back.
    cobro.NDocumento = doc;
    cobro.FormaCobro = QStringLiteral("CON");
    cobro.ImporteCobrado = 550;
    cobro.Ncaja = QStringLiteral("1");
    GrabaCobroDocumento(t.app(), cobro);
    {
        FrmVerDocumentos b(t.app());
        b.ClickRejilla(1, 2);
        yes();
        // The second message is the refusal, after the yes to the question. The browser is not
        // closed by it, so the dialog's result is still 0.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::accept());
        b.TraeDatos();
        EXPECT_EQ(b.Resultado().Salida, SalidaVerDocumentos::Salir);
        EXPECT_EQ(b.result(), 0);
    }
    EXPECT_TRUE(TieneCobrosAbiertos(t.app(), doc));
}

// A document printed again from the browser becomes the last document:
// the browser opens again, and the repeat keys then print that copy.
TEST_P(NavegadorDocumentosTest, ADocumentPrintedAgainBecomesTheLastDocument)
{
    loadSaleState();
    const QString doc = ticket(123);
    // The ticket printer is pointed at a file in the test's folder, created empty, so that any
    // size above zero comes from this printing.
    t->state<AjustesImpresoras>().PuertoTicket = t.folder().file(QStringLiteral("TICKET.prn"));
    t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
    // Another document is the last one beforehand, so the final check shows that the code was
    // replaced.
    t->state<EstadoCierreVenta>().CodigoDocumento = QStringLiteral("TA0000000000001");
    t.dialogs().expect(QStringLiteral("FrmVerDocumentos"), [](QDialog &d) {
        auto &b = static_cast<FrmVerDocumentos &>(d);
        b.ClickRejilla(1, 2);
        b.Repite();
    });
    // Repeating closes the browser and opens it again. This second handler leaves it, otherwise
    // DocumentosSinCierre would go on waiting for an answer.
    t.dialogs().expect(QStringLiteral("FrmVerDocumentos"), [](QDialog &d) { static_cast<FrmVerDocumentos &>(d).Salir(); });
    DocumentosSinCierre(t.app(), nullptr);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(t->state<EstadoCierreVenta>().CodigoDocumento, doc);
    EXPECT_GT(QFileInfo(t.folder().file(QStringLiteral("TICKET.prn"))).size(), 0);
}

// A delivery note brought back from the browser reopens into the table
// only while the table's own document has not been issued; refused, the
// options screen it was asked from stays open.
TEST_P(NavegadorDocumentosTest, ADeliveryNoteComesBackOnlyIntoATableNotIssued)
{
    // Issued directly as type A, a delivery note, in the open period.
    const QString albaran = ticket(124, QStringLiteral("CON"), false, QStringLiteral("A"));
    t->state<EstadoVenta>().PonMesaActual(QStringLiteral("1"));
    for (const bool impresa : {true, false}) {
        SCOPED_TRACE(impresa);
        // The table's flag decides the round: first as issued, so that bringing back is refused,
        // then as not issued.
        c().execute(QStringLiteral("UPDATE DefMesas SET Impreso = ? WHERE nMesa = '1'"), {impresa});
        QString dicho;
        bool opcionesOtraVez = false;
        t.dialogs().expect(QStringLiteral("frmopciones"), [](QDialog &d) { static_cast<FrmOpciones &>(d).Command10->click(); });
        // The password window opens only if the operator needs it for this right, so the same
        // check decides whether to queue an answer. One queued in vain would make verifyAllShown
        // fail.
        if (DebePedirClave(t.app(), t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("VER_DOC")))
            test::TecleaClave(t, QStringLiteral("1234"));
        t.dialogs().expect(QStringLiteral("FrmVerDocumentos"), [&, impresa](QDialog &d) {
            auto &b = static_cast<FrmVerDocumentos &>(d);
            b.ClickRejilla(1, 2);
            yes();
            b.TraeDatos();
            // The refusal comes once the browser has closed.
            if (impresa)
                t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
                    dicho = t->state<EstadoDialogos>().TextoMensaje;
                    m.accept();
                    // Queued from inside the refusal's handler, because the options screen comes
                    // back only after it. Cancelling it there lets MuestraOpciones return.
                    t.dialogs().expect(QStringLiteral("frmopciones"), [&](QDialog &o) {
                        opcionesOtraVez = true;
                        static_cast<FrmOpciones &>(o).cmdCancelar->click();
                    });
                });
        });
        const ResultadoOpciones r = MuestraOpciones(t.app(), nullptr, QString());
        t.dialogs().verifyAllShown();
        EXPECT_EQ(opcionesOtraVez, impresa);
        // Refused, the call returns neither lines nor a code; allowed, it returns both.
        EXPECT_EQ(r.LineasTraer.isEmpty(), impresa);
        EXPECT_EQ(dicho, impresa ? QStringLiteral("No se puede traer datos, Documento emitido") : QString());
        EXPECT_EQ(r.DocumentoTraido, impresa ? QString() : albaran);
    }
    // Counted after the two rounds: only the refused one leaves an entry in the day's log.
    EXPECT_EQ(t.dayLog().count(QStringLiteral("intento de traer datos con doc impreso")), 1);
}

TEST_P(NavegadorDocumentosTest, TheOpeningTimeIsAskedPartByPartAndCheckedBeforeItIsWritten)
{
    // A card ticket with an opening time and day already stored, so that the parts not answered
    // have a value to fall back on.
    const QString doc = ticket(20, QStringLiteral("TAR"));
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET HoraInicio = ?, DiaInicio = ? WHERE Documento = ?"),
                {QTime(9, 10), QDate(2024, 3, 4), doc});
    // Each keypad answer: a typed value, or nullptr for a cancelled prompt.
    const auto teclea = [this](std::initializer_list<const char *> respuestas) {
        // One keypad per part, in the order asked: hour, minutes, day, month, year. The five are
        // asked even if an early one is wrong, so each call needs five answers.
        for (const char *r : respuestas)
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [r](QDialog &d) {
                auto &k = static_cast<FrmCambiaCantidad &>(d);
                if (!r) {
                    k.reject();
                    return;
                }
                k.txtCantidad->setText(QString::fromUtf8(r));
                k.accept();
            });
    };
    FrmVerDocumentos b(t.app());
    b.ClickRejilla(1, 2);
    // Hour 25 does not exist. The date is a good one, so the notice can only come from the time.
    teclea({"25", "00", "04", "03", "2024"});
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("El formato hora no es correcto. Se cancela el cambio"));
        d.accept();
    });
    b.CambiaFechaHora();
    // Here the time is good, 8 with the stored minutes, and 31 February makes the date fail.
    // Neither half may be written on its own, as the empty audit confirms.
    teclea({"8", nullptr, "31", "02", "2024"});
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("El formato Fecha no es correcto. Se cancela el cambio"));
        d.accept();
    });
    b.CambiaFechaHora();
    EXPECT_TRUE(CorreccionesDelDocumento(t.app(), doc).isEmpty());
    // The cancelled minutes keep the stored ones.
    teclea({"8", nullptr, "29", "02", "2024"});
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("Cambio realizado correctamente. La nueva fecha es 29/02/2024 08:10"));
        d.accept();
    });
    b.CambiaFechaHora();
    QStringList audit;
    for (const CorreccionAnotada &a : CorreccionesDelDocumento(t.app(), doc))
        audit << a.Campo + u':' + a.ValorAnterior + QStringLiteral("->") + a.ValorNuevo;
    // "8" and the stored 10 minutes become 08:10, and 29 February is accepted because 2024 is a
    // leap year. Two rows are noted, one for the time and one for the day.
    EXPECT_EQ(audit, (QStringList{QStringLiteral("HoraInicio:09:10->08:10"), QStringLiteral("DiaInicio:04/03/2024->29/02/2024")}));
    // A marked cash document is left alone, without a word.
    const QString marcado = ticket(21);
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Marcado = ? WHERE Documento = ?"), {true, marcado});
    // A new browser is needed because this ticket was issued after the first one had read its
    // rows.
    FrmVerDocumentos otra(t.app());
    otra.ClickRejilla(filaDe(otra, marcado), 2);
    otra.CambiaFechaHora();
    EXPECT_TRUE(CorreccionesDelDocumento(t.app(), marcado).isEmpty());
}

// Every amount of the document view is money with its two decimals,
// whatever the machine's locale.
TEST_P(NavegadorDocumentosTest, TheDocumentViewShowsEveryAmountWithTwoDecimals)
{
    const auto doc = CargaDocumentoEmitido(t.app(), ticket(30));
    ASSERT_TRUE(doc);
    // Covers cents that need a zero, the thousands dot, a negative amount and zero itself.
    const struct {
        Centimos importe;
        const char *texto;
    } casos[] = {{150, "1,50"}, {1250, "12,50"}, {123456, "1.234,56"}, {-150, "-1,50"}, {0, "0,00"}};
    for (const auto &c : casos) {
        // A copy is altered in memory and nothing is stored: the view shows the document it is
        // given.
        DocumentoEmitido d = *doc;
        // XXX marks a payment split between two methods, which is what fills the two amount labels
        // together.
        d.cabecera.FormaPago = QStringLiteral("XXX");
        d.cabecera.FormaPago1 = QStringLiteral("CON");
        d.cabecera.FormaPago2 = QStringLiteral("TAR");
        // The same amount goes into every field although they do not add up, since what is checked
        // is how each one is written.
        d.cabecera.Importe1 = d.cabecera.Importe2 = d.cabecera.Importe = c.importe;
        d.cabecera.Base = d.cabecera.IVA = d.cabecera.ImporteDescuento = c.importe;
        d.cabecera.Descuento = 10;
        FrmVerDocumento v(t.app(), d, nullptr, false);
        const QString texto = QString::fromUtf8(c.texto);
        for (const QLabel *l : {v.LblPvp1, v.LblPvp2, v.LblBase, v.LblIva, v.LblTotal})
            EXPECT_EQ(l->text(), texto) << l->objectName().toStdString();
        EXPECT_TRUE(v.Text4->text().startsWith(QStringLiteral("Importe Dto ") + texto)) << v.Text4->text().toStdString();
    }
}

TEST_P(NavegadorDocumentosTest, TheDocumentViewShowsPaymentDiscountAndTaxAsStored)
{
    const auto doc = CargaDocumentoEmitido(t.app(), ticket(30));
    ASSERT_TRUE(doc);
    // The view is built without being shown and returned by pointer, because a widget cannot be
    // copied.
    const auto vista = [this](const DocumentoEmitido &d, bool anulacion = false) {
        return std::make_unique<FrmVerDocumento>(t.app(), d, nullptr, anulacion);
    };
    // isVisible() would be false for everything in a window not shown. isVisibleTo() tells whether
    // the widget would appear once its window does.
    const auto visible = [](const QWidget *w) { return w->isVisibleTo(w->window()); };
    {
        DocumentoEmitido d = *doc;
        d.cabecera.Descuento = 10;
        d.cabecera.ImporteDescuento = 220;
        // The line holds the price after the discount and the view shows it before: with 10% off,
        // 9 comes from 10, and 1800 cents come from 20.
        d.lineas[0].PUnitario = 9;
        d.lineas[0].Numerico = 1800;
        const auto v = vista(d);
        EXPECT_EQ(v->Lineas->item(0, 3)->text(), QStringLiteral("10"));
        EXPECT_EQ(v->Lineas->item(0, 4)->text(), QStringLiteral("20"));
        EXPECT_TRUE(visible(v->Text4));
        EXPECT_EQ(v->Text4->text(), QStringLiteral("Importe Dto 2,20€"));
        EXPECT_EQ(v->Text2->text(), QStringLiteral("10 %"));
        // The captions of the till and of the payment frame.
        for (const char *caption : {"Caja", "Forma Cobro", "PAX", "Cliente"}) {
            // Looks for a label by its caption, as these have no member to go through. A caption
            // that exists but is hidden does not count.
            bool hay = false;
            for (const QLabel *l : v->findChildren<QLabel *>())
                hay = hay || (l->text() == QLatin1String(caption) && visible(l));
            EXPECT_TRUE(hay) << caption;
        }
        // No separate tax: "Impuestos incluidos", no base.
        EXPECT_TRUE(v->Check2->isChecked());
        EXPECT_FALSE(visible(v->LblBase));
        EXPECT_FALSE(visible(v->CmdFormaPago2));
        EXPECT_EQ(v->CmdFormaPago1->text(), QStringLiteral("EFECTIVO"));
        EXPECT_EQ(v->LblPvp1->text(), QStringLiteral("5,50"));
        EXPECT_FALSE(visible(v->Label24));
        EXPECT_EQ(v->Label4->text(), QStringLiteral("0,00"));
    }
    {
        DocumentoEmitido d = *doc;
        // Two methods, 200 and 350 cents, with a tax amount and 300 still owed. This turns on what
        // the previous case had hidden: the second method, the base and the pending label.
        d.cabecera.FormaPago = QStringLiteral("XXX");
        d.cabecera.FormaPago1 = QStringLiteral("CON");
        d.cabecera.Importe1 = 200;
        d.cabecera.FormaPago2 = QStringLiteral("TAR");
        d.cabecera.Importe2 = 350;
        d.cabecera.IVA = 50;
        d.cabecera.Devido = 300;
        d.lineas.clear();
        const auto v = vista(d);
        EXPECT_EQ(v->CmdFormaPago1->text() + u' ' + v->LblPvp1->text() + u' ' + v->CmdFormaPago2->text() + u' ' + v->LblPvp2->text(),
                  QStringLiteral("EFECTIVO 2,00 TARJETA 3,50"));
        EXPECT_TRUE(visible(v->LblBase));
        EXPECT_FALSE(v->Check2->isChecked());
        EXPECT_EQ(v->Label24->text(), QStringLiteral("Pendiente de pago 3,00"));
        EXPECT_TRUE(visible(v->Label24));
        EXPECT_EQ(v->Lineas->rowCount(), 0);
        EXPECT_EQ(v->Label4->text(), QStringLiteral("0,00"));
    }
    {
        // A QR payment: refused for an annulment, shown to view.
        DocumentoEmitido d = *doc;
        d.cabecera.FormaPago = QStringLiteral("ZAP");
        EXPECT_TRUE(visible(vista(d)->CmdAceptar));
        // Queued before the view is built, because the refusal comes while it is being
        // constructed. The accept key then stays hidden, so the annulment cannot be confirmed.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No se puede anular esta documento, forma de pago no habilitada"));
            m.accept();
        });
        EXPECT_FALSE(visible(vista(d, true)->CmdAceptar));
    }
}

// A touch on a QR payment of the notices screen shows its document, named
// by the order's code whole or in its short form (type, series, the number
// without its zeros); a code that names no document opens the window
// without document data.
TEST_P(NavegadorDocumentosTest, AQrPaymentNoticeShowsItsDocumentByItsCodeWholeOrShort)
{
    // The notices screen opens the document view through what is registered here, so this comes
    // before the first touch.
    RegistraVisorDocumentos(t.app());
    const QString doc = ticket(123);
    const struct {
        const char *orden;
        bool muestra;
    } casos[] = {{"TA123", true}, {"TA0000000000123", true}, {"TA000123", true}, {"TA124", false}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.orden);
        // Emptied in each round, so the one notice inserted is row 0 of the list.
        c().execute(QStringLiteral("DELETE FROM Zapper"));
        c().execute(QStringLiteral("INSERT INTO Zapper (Z, Tratado, MerchantOrderId, TableName, PaidAmount, InvoicedAmount) "
                                   "VALUES (0, 0, ?, 'Mesa 1', 5.5, 5.5)"),
                    {QString::fromLatin1(caso.orden)});
        // Starts as "?" to tell a window that never opened from one that opened with an empty
        // heading, which is what TA124 must give.
        QString mostrado = QStringLiteral("?");
        FrmAvisosZapper avisos(t.app());
        ASSERT_EQ(avisos.Traspaso->rowCount(), 1);
        t.dialogs().expect(QStringLiteral("FrmVerDocumento"), [&](QDialog &d) {
            auto &v = static_cast<FrmVerDocumento &>(d);
            mostrado = v.LblCabecera->text();
            EXPECT_EQ(v.Label2->text(), caso.muestra ? v.Label2->text() : QStringLiteral("Operador"));
            EXPECT_TRUE(v.CmdAceptar->isVisibleTo(&v));
            v.cmdCancelar->click();
        });
        // The signal is raised directly in place of a touch on the first cell. The row count was
        // asserted above so that the row exists.
        emit avisos.Traspaso->cellClicked(0, 0);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(mostrado, caso.muestra ? doc : QString());
    }
}

// A code no stored document has: the window shows its fields with their
// empty captions, no lines, and both keys close it as usual.
TEST_P(NavegadorDocumentosTest, TheDocumentViewWithoutADocumentShowsItsEmptyCaptions)
{
    for (const bool acepta : {true, false}) {
        SCOPED_TRACE(acepta);
        // nullopt stands for a document not found. It is opened as for an annulment, and the
        // accept key must still be there.
        FrmVerDocumento v(t.app(), std::nullopt, nullptr, true);
        const struct {
            QLabel *etiqueta;
            const char *texto;
        } casos[] = {{v.TxtCliente, ""},     {v.LblNombreCliente, "Operador"}, {v.Label3, "Mesa"},     {v.Label2, "Operador"},
                     {v.LblComensales, "1"}, {v.LblCaja, "Caja"},              {v.LblHora, "Hora"},    {v.Text2, "0%"},
                     {v.Text4, "Importe dto:"}, {v.Label4, "0"},               {v.CmdFormaPago1, "0"}, {v.LblPvp1, "0"},
                     {v.CmdFormaPago2, "0"}, {v.LblPvp2, "0"},                 {v.LblBase, "0"},       {v.LblIva, "0"},
                     {v.LblTotal, "0"},      {v.LblCabecera, ""}};
        for (const auto &c : casos) {
            EXPECT_EQ(c.etiqueta->text(), QString::fromLatin1(c.texto)) << c.etiqueta->objectName().toStdString();
            // These two have an empty text, and whether they are visible is not checked.
            if (c.etiqueta != v.TxtCliente && c.etiqueta != v.LblCabecera) {
                EXPECT_TRUE(c.etiqueta->isVisibleTo(&v)) << c.etiqueta->objectName().toStdString();
            }
        }
        EXPECT_FALSE(v.Label24->isVisibleTo(&v));
        EXPECT_FALSE(v.Label10->isVisibleTo(&v));
        EXPECT_FALSE(v.Check2->isChecked());
        EXPECT_EQ(v.Lineas->rowCount(), 0);
        EXPECT_TRUE(v.CmdAceptar->isVisibleTo(&v));
        (acepta ? v.CmdAceptar : v.cmdCancelar)->click();
        // Both keys close the window, and the result tells them apart: true for accept, false for
        // cancel.
        EXPECT_EQ(v.Resultado(), acepta);
    }
}

// The choice of how to annul: the answer is empty while the window is
// open, whatever it held, and each key leaves its own digit and closes it.
TEST_P(NavegadorDocumentosTest, TheAnnulmentKindChoiceAnswersWithTheDigitOfItsKey)
{
    auto &dialogos = t->state<EstadoDialogos>();
    // The keys are given as pointers to members because a new window is built for each case and
    // the buttons do not exist yet.
    const struct {
        ui::TouchButton *FrmOpcionesAnulacion::*tecla;
        const char *texto;
        const char *respuesta;
    } casos[] = {{&FrmOpcionesAnulacion::Command1, "Documento Completo", "1"},
                 {&FrmOpcionesAnulacion::Command2, "Lineas individuales", "2"},
                 {&FrmOpcionesAnulacion::Command3, "Salir", "3"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.texto);
        // A leftover text is put there on purpose: the constructor must clear it, or a caller
        // could take an old message for an answer.
        dialogos.TextoMensaje = QStringLiteral("ANULACION");
        FrmOpcionesAnulacion opciones(t.app());
        EXPECT_EQ(dialogos.TextoMensaje, QString());
        EXPECT_EQ((opciones.*caso.tecla)->text(), QString::fromUtf8(caso.texto));
        (opciones.*caso.tecla)->click();
        EXPECT_EQ(dialogos.TextoMensaje, QString::fromLatin1(caso.respuesta));
        // The three keys accept the dialog, Salir included, so a caller cannot tell it from the
        // result and has to read the digit: "3" means nothing is to be annulled.
        EXPECT_EQ(opciones.result(), int(QDialog::Accepted));
    }
}

TEST_P(NavegadorDocumentosTest, AnInvoicedDeliveryNoteIsStampedAndNotAnnulled)
{
    const QString albaran = otro(40, QStringLiteral("1"), QStringLiteral("A"));
    // The header takes a delivery note's code, while `albaran` keeps the old one, still needed to
    // find its lines further down.
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Documento = 'AA0000000000040', Cliente = '5', Procesado = ? WHERE Documento = ?"),
                {true, albaran});
    const QString factura = otro(41, QStringLiteral("1"), QStringLiteral("F"));
    // The series and number are set because the invoice is named from its type, series and number:
    // F, A and 41 give FA41.
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Cliente = '5', Serie = 'A', Numero = '41' WHERE Documento = ?"), {factura});
    // This line ties the two documents: an invoice line with article 0098 whose description starts
    // with the delivery note's code. The customer must match too, which is why both headers have
    // customer 5.
    c().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET CodigoArticulo = '0098', Descripcion = 'AA0000000000040 Albaran' "
                               "WHERE Documento = ? AND Linea = 1"),
                {factura});
    EXPECT_EQ(DameFacturaQueContengaEsteAlbaran(t.app(), QStringLiteral("AA0000000000040"), QStringLiteral("5")), QStringLiteral("FA41"));
    // A delivery note that no invoice mentions gives an empty code, and a customer who is not in
    // the table gets a fixed name.
    EXPECT_EQ(DameFacturaQueContengaEsteAlbaran(t.app(), QStringLiteral("AA0000000000099"), QStringLiteral("5")), QString());
    EXPECT_EQ(NombreClienteDocumento(t.app(), QStringLiteral("NOEXISTE")), QStringLiteral("Cliente Borrado"));

    // The header was renamed alone, so the lines must follow it to belong to the document loaded
    // next.
    c().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET Documento = 'AA0000000000040' WHERE Documento = ?"), {albaran});
    const auto doc = CargaDocumentoEmitido(t.app(), QStringLiteral("AA0000000000040"));
    ASSERT_TRUE(doc);
    // Opened for an annulment. The window does open and shows the invoice's code; the refusal
    // comes only on pressing accept.
    FrmVerDocumento v(t.app(), *doc, nullptr, true);
    EXPECT_TRUE(v.Label10->isVisibleTo(&v));
    EXPECT_EQ(v.Label25->text(), QStringLiteral("FA41"));
    EXPECT_EQ(v.TxtCliente->text(), QStringLiteral("5"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Documento facturado, no se puede anular"));
        m.accept();
    });
    v.CmdAceptar->click();
    EXPECT_FALSE(v.Resultado());
    // The window has not closed: no result was given and the dialog still has its initial 0.
    EXPECT_EQ(v.result(), 0);
}

// TEST_P cases run only when their suite is instantiated, so this line has to stay for the tests
// above to run.
TPV_ENGINE_TEST_SUITE(NavegadorDocumentosTest);

// A plain TEST: these functions work on texts alone and need neither the fixture nor a database.
TEST(DocumentosSinCierre, ShortCodesAndOpeningTimeParts)
{
    EXPECT_EQ(CodigoCorto(QStringLiteral("TA0000000000123")), QStringLiteral("TA123"));
    // An empty code does not stay empty: it gives "0".
    EXPECT_EQ(CodigoCorto(QString()), QStringLiteral("0"));
    // The parts are texts as typed. Both ends of the day are valid, while hour 25, minute 60 and a
    // letter give no time.
    const struct {
        const char *h, *m;
        bool valida;
    } horas[] = {{"23", "59", true}, {"00", "00", true}, {"25", "00", false}, {"10", "60", false}, {"x", "1", false}};
    for (const auto &c : horas)
        EXPECT_EQ(HoraDesdePartes(QString::fromUtf8(c.h), QString::fromUtf8(c.m)).has_value(), c.valida) << c.h << ':' << c.m;
    // The date must exist in the calendar: 29 February is valid in 2024 and not in 2023, and there
    // is no month 13. A year of two digits is refused and not completed.
    const struct {
        const char *d, *m, *a;
        bool valida;
    } fechas[] = {{"29", "02", "2024", true}, {"31", "02", "2024", false}, {"29", "02", "2023", false},
                  {"01", "13", "2024", false}, {"01", "01", "24", false}};
    for (const auto &c : fechas)
        EXPECT_EQ(FechaDesdePartes(QString::fromUtf8(c.d), QString::fromUtf8(c.m), QString::fromUtf8(c.a)).has_value(), c.valida)
            << c.d << '/' << c.m << '/' << c.a;
}

} // namespace tpv::test
