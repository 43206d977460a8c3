// The annulment of a document by its number, printed on the annulment
// printer in its own layouts, against the demo database on both engines:
// ports and raw printers standing on files, a print-job folder and a PDF.
#include "core/formato.h"
#include "core/mensajes.h"
#include "printing/esc_pos.h"
#include "core/operadores.h"
#include "documents/anulacion_documento.h"
#include "documents/anulacion_impresa.h"
#include "documents/copia_puerto_estrecha.h"
#include "documents/copia_spool_estrecha.h"
#include "printing/consultas_documento_impreso.h"
#include "documents/documentos_fixture.h"
#include "documents/opciones.h"
#include "platform/print_output.h"
#include "printing/carga_formatos.h"
#include "printing/documento_guardado.h"
#include "printing/entrada_ticket.h"
#include "printing/fichero_opos.h"
#include "printing/imprimir_documento.h"
#include "printing/pagina_prueba.h"
#include "startup/formas_pago_iva.h"
#include "printing/impresoras_sistema.h"
#include "state/ajustes_caja.h"
#include "state/catalogo_cobros.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/documento_impreso.h"
#include "state/lineas_impresion.h"
#include "state/rutas_opos.h"
#include "support/golden.h"

#include <QDir>
#include <QFile>

namespace tpv::test {

using platform::ScriptedDialogs;

class AnulacionNumeroTest : public DocumentosEmitidosTest
{
protected:
    void SetUp() override
    {
        DocumentosEmitidosTest::SetUp();
        loadSaleState();
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
        auto &impresion = t->state<AjustesImpresion>();
        impresion.PausaImpresion = 0;
        impresion.ImprimeLogo = false;
        // The ports and the raw printer are files standing for the devices.
        const auto puerto = [this](const char *nombre, const QString &fichero) {
            t.folder().write(fichero, QByteArray());
            t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                             QLatin1String(nombre), t.folder().file(fichero));
        };
        puerto("COM2", QStringLiteral("anulacion.prn"));
        puerto("LPT1", QStringLiteral("anulacion.prn"));
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("FicherosComoPuertos"), QStringLiteral("S"));
        t.folder().write(QStringLiteral("TICKET_ANULA.prn"), QByteArray());
        CargaOperadores(t.app());
        // A print-job printer works from the folder of the till's own.
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("CAJA OPOS");
        EstableceRutasOpos(t.app());
        QDir().mkpath(t->state<RutasOpos>().RutaOposTicket);
        auto &sistema = t->state<ImpresorasSistema>();
        sistema.EstaInstalada = [](const QString &nombre) { return nombre == QLatin1String("OFICINA"); };
        sistema.Comienza = [this](platform::PageOutput &salida, const QString &nombre) {
            paginas << nombre;
            return salida.beginPdf(t.folder().file(QStringLiteral("anulacion.pdf")), QStringLiteral("TICKET"));
        };
        t->state<AjustesImpresoras>().ImpresoraFactura = QStringLiteral("OFICINA");
    }

    // The name the annulment printer takes for each route.
    QString impresora(const QString &ruta)
    {
        if (ruta == u"puerto")
            return QStringLiteral("COM2");
        if (ruta == u"lpt")
            return QStringLiteral("LPT1");
        if (ruta == u"spool")
            return t.folder().file(QStringLiteral("TICKET_ANULA.prn"));
        if (ruta == u"opos")
            return QStringLiteral("CAJA OPOS");
        return QStringLiteral("Impresora de oficina");
    }

    QByteArray lee(const QString &fichero)
    {
        QFile f(t.folder().file(fichero));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QByteArray puerto() { return lee(QStringLiteral("anulacion.prn")); }
    QByteArray spool() { return lee(QStringLiteral("TICKET_ANULA.prn")); }
    QByteArray trabajoOpos()
    {
        const QDir dir(t->state<RutasOpos>().RutaOposTicket);
        const QStringList ficheros = dir.entryList(QDir::Files);
        if (ficheros.size() != 1)
            return "<" + QByteArray::number(ficheros.size()) + " trabajos>";
        QFile f(dir.filePath(ficheros[0]));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The document of a case's input (type, payment method, a customer),
    // stored in the open period, and the case's print settings and texts.
    QString preparaCaso(const EntradaGolden &e, int numero)
    {
        // Nothing of the case before.
        t->state<TextosTicket>() = {};
        t->state<ParametrosDocumentos>().ImprimeHora = false;
        t->state<AjustesImpresion>().ImprimirAtendido = false;
        t->state<AjustesImpresion>().LineasFinTicket = 0;
        CargaTicket(t.app(), e);
        CargaTiposIva(t.app());
        const QString codigo = ticket(numero, e.texto("FormaPago"), false, e.texto("Documento"));
        if (e.tiene("Cliente")) {
            const QStringList f = e.campos(QStringLiteral("Cliente"));
            const QString cliente = QStringLiteral("C") + QString::number(numero);
            c().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, Dni, Direccion, CodigoPostal, provincia) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {cliente, cliente, f.value(0), f.value(1), f.value(2), f.value(3), f.value(4)});
            c().execute(QStringLiteral("UPDATE VentasSinZeta SET Cliente = ? WHERE Documento = ?"), {cliente, codigo});
        }
        if (e.tiene("Descuento")) {
            // The sale's discount as the store keeps it, shared over the
            // lines: 10 % off 3,00 at 10 % and 2,50 at 21 % is 2,70 + 2,25.
            c().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET Numerico = 2.70 WHERE Documento = ? AND Linea = 1"),
                        {codigo});
            c().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET Numerico = 2.25, IvaArticulo = 21 "
                                       "WHERE Documento = ? AND Linea = 2"),
                        {codigo});
            c().execute(QStringLiteral("UPDATE VentasSinZeta SET Importe = 4.95, Base = 4.31, Descuento = ?, "
                                       "ImporteDescuento = 0.55 WHERE Documento = ?"),
                        {e.numero("Descuento"), codigo});
        }
        t->state<AjustesImpresion>().TicketCorto = e.siNo("TicketCorto");
        t->state<AjustesImpresoras>().PuertoAnulacion = impresora(e.texto("Ruta"));
        return codigo;
    }

    // Each text drawn, with its top and left in twips.
    static QByteArray textosDibujados(const PaginaPrueba &p)
    {
        QByteArray r;
        for (const auto &e : p.elementos())
            if (e.tipo == SuperficiePagina::Elemento::Texto)
                r += QByteArray::number(qRound(e.twips.top())) + ' ' + QByteArray::number(qRound(e.twips.left())) + '|'
                     + e.texto.toUtf8() + '\n';
        return r;
    }

    QStringList paginas;
};

// The golden cases: a ticket on a port, on credit in the narrow port
// layout, an invoice with a customer in the narrow raw layout, a delivery
// note drawn on the invoice printer, a discounted ticket at two rates in
// the 80 mm raw layout.
TEST_P(AnulacionNumeroTest, EachLayoutPrintsTheStoredAnnulment)
{
    int numero = 41;
    for (const char *caso : {"anulacion_puerto", "anulacion_puerto_estrecha", "anulacion_spool_estrecha", "anulacion_pagina",
                             "anulacion_spool"}) {
        SCOPED_TRACE(caso);
        const EntradaGolden e{QLatin1String(caso)};
        const QString original = preparaCaso(e, numero++);
        const QString ruta = e.texto("Ruta");
        if (ruta == u"pagina")
            CargaFormatoFactura(t.app());
        const QString nuevo = AnulaTicketNumero(t.app(), original.left(1) + QStringLiteral("A") + original.mid(2));
        ASSERT_TRUE(nuevo.startsWith(original.left(2))) << nuevo.toStdString();
        if (ruta == u"puerto") {
            EXPECT_TRUE(matchesGolden(puerto(), QLatin1String(caso) + QStringLiteral("/puerto.prn")));
        } else if (ruta == u"spool") {
            EXPECT_TRUE(matchesGolden(spool(), QLatin1String(caso) + QStringLiteral("/spool.prn")));
        } else {
            EXPECT_EQ(paginas, QStringList{QStringLiteral("OFICINA")});
            EXPECT_GT(QFile(t.folder().file(QStringLiteral("anulacion.pdf"))).size(), 0);
            // The page as it is drawn from the stored annulment.
            ASSERT_TRUE(PreparaDocumentoGuardado(t.app(), nuevo, true));
            PaginaPrueba p;
            DibujaAnulacionPagina(t.app(), p.sup());
            EXPECT_TRUE(matchesGolden(textosDibujados(p), QLatin1String(caso) + QStringLiteral("/pagina.txt")));
        }
        QFile::resize(t.folder().file(QStringLiteral("anulacion.prn")), 0);
        QFile::resize(t.folder().file(QStringLiteral("TICKET_ANULA.prn")), 0);
    }
}

// A stored invoice printed again on the invoice printer: the header of its
// stored record (its own customer, the number without leading zeros), then
// the lines and totals of the invoice layout.
TEST_P(AnulacionNumeroTest, AStoredInvoiceIsDrawnWithItsRecordsHeader)
{
    const EntradaGolden e{QStringLiteral("factura_guardada")};
    const QString codigo = preparaCaso(e, 61);
    CargaFormatoFactura(t.app());
    ASSERT_TRUE(PreparaDocumentoGuardado(t.app(), codigo, true));
    t->state<ImpresorasSistema>().ImpresoraActual = QStringLiteral("OFICINA");
    ASSERT_TRUE(ImprimeDocumentoPorTipo(t.app(), QStringLiteral("F"), true, false));
    EXPECT_EQ(paginas, QStringList{QStringLiteral("OFICINA")});
    ASSERT_TRUE(PreparaDocumentoGuardado(t.app(), codigo, true));
    PaginaPrueba p;
    DibujaDocumentoPagina(t.app(), p.sup(), true, false);
    EXPECT_TRUE(matchesGolden(textosDibujados(p), QStringLiteral("factura_guardada/pagina.txt")));
}

// The customer accounts print a stored invoice on a page printer that
// takes the ticket-size layout under the header of its stored record; the
// same printer gives any other copy the ticket-size header.
TEST_P(AnulacionNumeroTest, ACustomerAccountInvoiceOnATicketSizePrinterKeepsItsRecordsHeader)
{
    const EntradaGolden e{QStringLiteral("factura_cuenta_ticket")};
    const QString codigo = preparaCaso(e, 62);
    CargaFormatoFactura(t.app());
    t->state<AjustesImpresoras>().NombreTicketWin2 = QStringLiteral("OFICINA");
    t->state<AjustesImpresoras>().TicketDefWindows = true;
    ASSERT_TRUE(ImprimeFacturaImpresora(t.app(), codigo, QStringLiteral("OFICINA")));
    EXPECT_EQ(paginas, QStringList{QStringLiteral("OFICINA")});
    EXPECT_FALSE(t->state<DocumentoImpreso>().CuentaCliente);

    ASSERT_TRUE(PreparaDocumentoGuardado(t.app(), codigo, true));
    t->state<DocumentoImpreso>().CuentaCliente = true;
    PaginaPrueba cuenta;
    DibujaDocumentoFormatoTicket(t.app(), cuenta.sup(), true, false);
    const QByteArray dibujado = textosDibujados(cuenta);
    EXPECT_TRUE(matchesGolden(dibujado, QStringLiteral("factura_cuenta_ticket/pagina.txt")));
    EXPECT_TRUE(dibujado.contains("BAR LUIS"));
    t->state<DocumentoImpreso>().CuentaCliente = false;
    PaginaPrueba copia;
    DibujaDocumentoFormatoTicket(t.app(), copia.sup(), true, false);
    EXPECT_NE(textosDibujados(copia), dibujado);
}

// What is printed is what was stored: the annulling document's own
// negative amounts, lines and total, and the number it annuls.
TEST_P(AnulacionNumeroTest, ThePrintedAmountsAreTheStoredOnes)
{
    const QString original = ticket(41);
    t->state<AjustesImpresoras>().PuertoAnulacion = QStringLiteral("COM2");
    const QString nuevo = AnulaTicketNumero(t.app(), QStringLiteral("TA41"));
    ASSERT_FALSE(nuevo.isEmpty());
    EXPECT_EQ(cabecera(nuevo), QStringLiteral("-5.5 0 -5.5 ") + original + QStringLiteral(" TA vigente"));
    EXPECT_EQ(cabecera(original), QStringLiteral("5.5 0 5 0 TA anulado"));
    const QByteArray impreso = puerto();
    EXPECT_TRUE(impreso.contains(" -2 Caf\x82"));
    EXPECT_TRUE(impreso.contains("-3,00\r\n"));
    EXPECT_TRUE(impreso.contains("-2,50\r\n"));
    EXPECT_TRUE(impreso.contains(QByteArrayLiteral("      -5,50\x1b!\x00\r\n"))) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("n Doc.41"));
    // The only amount above zero is the one paid back.
    const QByteArray devolucion = QByteArrayLiteral("Devoluci\xa2n     5,50\r\n");
    EXPECT_TRUE(impreso.contains(devolucion)) << impreso.toStdString();
    EXPECT_FALSE(QByteArray(impreso).replace(devolucion, QByteArray()).contains(" 5,5"));

    // A customer's discount: the subtotal before it, the discount given
    // back and the stored total add up.
    const QString conDescuento = ticket(42);
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Cliente = 'C9', Descuento = 10, ImporteDescuento = 0.61 "
                               "WHERE Documento = ?"),
                {conDescuento});
    QFile::resize(t.folder().file(QStringLiteral("anulacion.prn")), 0);
    ASSERT_FALSE(AnulaTicketNumero(t.app(), QStringLiteral("TA42")).isEmpty());
    const QByteArray descontado = puerto();
    // A customer code that finds no customer leaves the block's three rules.
    const QByteArray regla = QByteArray(42, '_') + "\r\n";
    EXPECT_TRUE(descontado.contains(regla + regla + regla)) << descontado.toStdString();
    EXPECT_FALSE(impreso.contains(regla + regla)) << impreso.toStdString();
    EXPECT_TRUE(descontado.contains("   SubTotal IVA incluido       -6,11\r\n")) << descontado.toStdString();
    EXPECT_TRUE(descontado.contains("Descuento                    0,61\r\n")) << descontado.toStdString();
    EXPECT_TRUE(descontado.contains(QByteArrayLiteral("Total                 \x1b!\x18      -5,50\x1b!\x00\r\n")))
        << descontado.toStdString();
}

// A stored refund's breakdown is its negative bases and VAT: the
// annulment's own layouts and the stored document's narrow copies print
// each rate of it, as they print a sale's.
TEST_P(AnulacionNumeroTest, AStoredRefundPrintsEachRatesBaseAndVatInEveryLayout)
{
    t->state<AjustesImpresoras>().PuertoAnulacion = QStringLiteral("COM2");
    const QString original = ticket(41);
    const QString nuevo = AnulaTicketNumero(t.app(), QStringLiteral("TA41"));
    ASSERT_FALSE(nuevo.isEmpty());
    ASSERT_TRUE(PreparaDocumentoGuardado(t.app(), nuevo, true));
    qsizetype conBase = 0;
    QStringList importes;  // each rate's base and VAT
    for (const GrupoIva &g : t->state<CatalogoCobros>().ListaTiposIva)
        if (g.Base != 0) {
            ASSERT_LT(g.Base, 0);
            ++conBase;
            importes << FormateaCentimos(g.Base) << FormateaCentimos(g.Cuota);
        }
    ASSERT_GT(conBase, 0);
    t->state<DocumentoImpreso>().TipoDocumentoImpreso = QStringLiteral("F");
    const auto cuenta = [&](bool ivaIncluido) {
        QString texto;
        for (const auto &e : ElementosCuentaClienteOpos(t.app(), ivaIncluido))
            texto += e.second + u'\n';
        return texto;
    };
    const struct {
        const char *disposicion;
        QString texto;
    } casos[] = {
        {"anulacion puerto", TextoAnulacion(t.app(), FormaAnulacion::Puerto, true).join(QString())},
        {"anulacion puerto estrecha", TextoAnulacion(t.app(), FormaAnulacion::PuertoEstrecho, true).join(QString())},
        {"anulacion spool", TextoAnulacion(t.app(), FormaAnulacion::Spool, true).join(QString())},
        {"anulacion spool estrecha", TextoAnulacion(t.app(), FormaAnulacion::SpoolEstrecho, true).join(QString())},
        {"copia puerto estrecha", TextoCopiaPuertoEstrecha(t.app()).join(QString())},
        {"copia spool estrecha", TextoCopiaSpoolEstrecha(t.app(), false).join(QString())},
        {"cuenta opos", cuenta(false)},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.disposicion);
        EXPECT_EQ(c.texto.count(QStringLiteral("Base")), conBase) << c.texto.toStdString();
        for (const QString &importe : importes)
            EXPECT_TRUE(c.texto.contains(importe)) << c.texto.toStdString();
    }
}

// The printer's name chooses the layout: a port by its first three
// letters exactly (narrow with TicketCorto), a raw printer ("TICKET") the
// narrow raw layout or the sales ticket's, "OPOS" a print job, any other
// name the drawn page of the invoice printer.
TEST_P(AnulacionNumeroTest, ThePrinterNameChoosesTheLayout)
{
    const struct {
        const char *ruta;
        bool corto;
        const char *ve;  // where the annulment went
    } casos[] = {
        {"puerto", false, "puerto"}, {"lpt", false, "puerto"},   {"puerto", true, "puerto estrecho"},
        {"spool", true, "spool estrecho"}, {"spool", false, "spool"}, {"opos", false, "opos"},
        {"pagina", false, "pagina"},
    };
    int numero = 50;
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.ruta) + (caso.corto ? " corto" : ""));
        QFile::resize(t.folder().file(QStringLiteral("anulacion.prn")), 0);
        QFile::resize(t.folder().file(QStringLiteral("TICKET_ANULA.prn")), 0);
        paginas.clear();
        t->state<AjustesImpresion>().TicketCorto = caso.corto;
        t->state<AjustesImpresoras>().PuertoAnulacion = impresora(QLatin1String(caso.ruta));
        const QString original = ticket(numero++);
        ASSERT_FALSE(AnulaTicketNumero(t.app(), QStringLiteral("TA") + original.mid(2)).isEmpty());
        const QByteArray enPuerto = puerto();
        const QByteArray enSpool = spool();
        const QString ve = QLatin1String(caso.ve);
        EXPECT_EQ(!enPuerto.isEmpty(), ve.startsWith(u"puerto"));
        EXPECT_EQ(!enSpool.isEmpty(), ve.startsWith(u"spool"));
        EXPECT_EQ(paginas.size(), ve == u"pagina" ? 1 : 0);
        // The narrow layouts go into font B after the heading.
        if (ve == u"puerto") {
            EXPECT_TRUE(enPuerto.contains("\x1b! Anulaci\xa2n Doc.")) << enPuerto.toStdString();
        }
        if (ve == u"puerto estrecho") {
            EXPECT_TRUE(enPuerto.contains("\x1b!\x1d" "Anulaci\xa2n Doc.")) << enPuerto.toStdString();
        }
        if (ve == u"spool estrecho") {
            EXPECT_TRUE(enSpool.startsWith(escpos::jobStart() + "\x1b!\x01\r\n")) << enSpool.toStdString();
        }
        if (ve == u"spool") {
            EXPECT_FALSE(enSpool.startsWith(escpos::jobStart() + "\x1b!\x01\r\n"));
        }
        if (ve == u"opos") {
            EXPECT_TRUE(trabajoOpos().contains("CORTE"));
        }
    }
}

// A document of a closed period, or one not stored, is refused with the
// result "0"; one that is annulled already with "" and the reason.
TEST_P(AnulacionNumeroTest, OnlyADocumentOfTheOpenPeriodIsAnnulled)
{
    t->state<AjustesImpresoras>().PuertoAnulacion = QStringLiteral("COM2");
    ticket(12, QStringLiteral("CON"), true);
    const auto aviso = [this](const QString &texto) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
    };
    aviso(QStringLiteral("No existe el Ticket nº 12."));
    EXPECT_EQ(AnulaTicketNumero(t.app(), QStringLiteral("TA12")), QStringLiteral("0"));
    aviso(QStringLiteral("No existe el Ticket nº 99."));
    EXPECT_EQ(AnulaTicketNumero(t.app(), QStringLiteral("TA99")), QStringLiteral("0"));
    ticket(41);
    ASSERT_FALSE(AnulaTicketNumero(t.app(), QStringLiteral("TA41")).isEmpty());
    const int antes = documentos();
    const qsizetype impreso = puerto().size();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    EXPECT_EQ(AnulaTicketNumero(t.app(), QStringLiteral("TA41")), QString());
    t.dialogs().verifyAllShown();
    EXPECT_EQ(documentos(), antes);
    EXPECT_EQ(puerto().size(), impreso);
}

// The narrow layouts pause after every twelve lines, after the lines and
// after the totals: 25 lines make five pieces; the standard layout one.
TEST_P(AnulacionNumeroTest, TheNarrowLayoutsPauseEveryTwelveLines)
{
    auto &lineas = t->state<EstadoLineasImpresion>().LineasImprimir;
    lineas = {LineaTicket{}};
    for (int i = 0; i < 25; ++i) {
        LineaTicket l;
        l.Cantidad = -1;
        l.Precio = -1;
        l.Descripcion = QStringLiteral("Agua");
        lineas << l;
    }
    t->state<DocumentoImpreso>().TipoDocumentoImpreso = QStringLiteral("T");
    for (const FormaAnulacion forma : {FormaAnulacion::PuertoEstrecho, FormaAnulacion::SpoolEstrecho}) {
        const QStringList trozos = TextoAnulacion(t.app(), forma, true);
        ASSERT_EQ(trozos.size(), 5);
        EXPECT_EQ(trozos.at(1).count(QStringLiteral("Agua")), 12);
        EXPECT_EQ(trozos.at(2).count(QStringLiteral("Agua")), 1);
        EXPECT_TRUE(trozos.at(3).contains(QStringLiteral("TOTAL ")));
    }
    EXPECT_EQ(TextoAnulacion(t.app(), FormaAnulacion::Puerto, true).size(), 1);
}

// The 42-column raw layout: normal font throughout, 42-column rules, the
// title only for a document that annuls one and the column heading always,
// a set-menu dish without price and an empty weighed line left out, no
// pauses, and a delivery note with a voucher ends with its barcode.
TEST_P(AnulacionNumeroTest, The42ColumnRawLayoutOfAnAnnulment)
{
    auto &lineas = t->state<EstadoLineasImpresion>().LineasImprimir;
    const auto linea = [](const char *descripcion, const char *tipo, double precio) {
        LineaTicket l;
        l.Cantidad = -1;
        l.Precio = precio;
        l.Descripcion = QString::fromLatin1(descripcion);
        l.TipoArticulo = QString::fromLatin1(tipo);
        return l;
    };
    lineas = {LineaTicket{}, linea("Menu del dia", "M", -12), linea("Ensalada", "P", 0), linea("Suplemento", "P", -2),
              linea("Pesado", "W", 0), linea("Vale", "D", -3)};
    for (int i = 0; i < 20; ++i)
        lineas << linea("Agua", "N", -1);
    auto &doc = t->state<DocumentoImpreso>();
    doc.TipoDocumentoImpreso = QStringLiteral("A");
    doc.NumeroDocumentoImpreso = QStringLiteral("7");
    doc.ClienteDocumento = QStringLiteral("0");
    doc.ImporteDocumento = -3700;
    for (const char *anulado : {"0", "45"}) {
        SCOPED_TRACE(anulado);
        doc.DocumentoAnulado = QString::fromLatin1(anulado);
        const QStringList trozos = TextoAnulacion(t.app(), FormaAnulacion::Spool, true);
        ASSERT_EQ(trozos.size(), 1);  // no pauses
        const QString texto = trozos.first();
        EXPECT_FALSE(texto.contains(QStringLiteral("\x1b!\x01")));
        EXPECT_TRUE(texto.contains(QString(42, u'_') + QStringLiteral("\r\n")));
        EXPECT_FALSE(texto.contains(QStringLiteral("\r\n") + QString(40, u'_') + QStringLiteral("\r\n")));
        EXPECT_EQ(texto.contains(QStringLiteral("\x1b!\x20") + QStringLiteral("Anulaci") + QChar(162) + QStringLiteral("n Doc.45\x1b!\x00")),
                  QByteArray(anulado) == "45");
        EXPECT_EQ(texto.count(QStringLiteral("\x1b!\x8c") + QStringLiteral("Cant   Articulo                       PVP ")), 1);
        EXPECT_TRUE(texto.contains(QStringLiteral("Suplemento"))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("Ensalada")));
        EXPECT_FALSE(texto.contains(QStringLiteral("Pesado")));
        EXPECT_EQ(texto.count(QStringLiteral("Agua")), 20);
        EXPECT_TRUE(texto.contains(QStringLiteral("\x1dk\x02"))) << texto.toStdString();
    }
    // The voucher's validity stands between two 42-column rules, also in
    // the narrow raw layout; a ticket keeps the two rules alone.
    const QString regla = QString(42, u'_') + QStringLiteral("\r\n");
    const QString validez = TextoCaducidadVale(t.app()) + QStringLiteral("\r\n");
    for (const FormaAnulacion forma : {FormaAnulacion::Spool, FormaAnulacion::SpoolEstrecho}) {
        doc.TipoDocumentoImpreso = QStringLiteral("A");
        EXPECT_TRUE(TextoAnulacion(t.app(), forma, true).join(QString()).contains(regla + validez + regla));
        doc.TipoDocumentoImpreso = QStringLiteral("T");
        const QString ticket = TextoAnulacion(t.app(), forma, true).join(QString());
        EXPECT_TRUE(ticket.contains(regla + regla)) << ticket.toStdString();
        EXPECT_FALSE(ticket.contains(validez));
    }
}

TPV_ENGINE_TEST_SUITE(AnulacionNumeroTest);

} // namespace tpv::test
