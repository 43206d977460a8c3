// The options screen and the commands that take issued documents back,
// against the demo database on both engines, a port printer file and a
// fake card gateway.
#include "core/base_principal.h"
#include "core/mensajes.h"
#include "core/documentos_venta.h"
#include "closing/informe_x.h"
#include "closing/cierre_z.h"
#include "rights/frm_clave.h"
#include "rights/clave_operacion.h"
#include "rights/operadores_huella.h"
#include "documents/acciones_opciones.h"
#include "documents/anulacion_documento.h"
#include "documents/copia_email.h"
#include "documents/copia_puerto_estrecha.h"
#include "printing/impresora_pdf.h"
#include "services/buzon_email.h"
#include "state/estado_cierre_venta.h"
#include "state/estado_dispositivos_inicio.h"
#include "printing/documento_guardado.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_cobro.h"
#include "state/estado_facturacion_certificada.h"
#include "documents/documentos_fixture.h"
#include "documents/frm_opciones.h"
#include "documents/frm_opciones_anulacion.h"
#include "core/formato.h"
#include "documents/frm_selecciona_lineas_dar_baja.h"
#include "documents/documentos_emitidos.h"
#include "documents/frm_tarifas.h"
#include "documents/frm_tipo.h"
#include "payment/frm_cobro_debidos.h"
#include "ui/frm_dibujos_mesas.h"
#include "documents/frm_ver_documento.h"
#include "orders/frm_mensaje_cliente_seleccionado.h"
#include "documents/frm_asocia_albaran_cliente.h"
#include "customers/frm_clientes2.h"
#include "customers/frm_muestra_prepago.h"
#include "customers/frm_consumos.h"
#include "state/ajustes_caja.h"
#include "state/parametros_documentos.h"
#include "state/parametros_cocina.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_avisos_web.h"
#include "documents/opciones.h"
#include "documents/recibo_anulacion.h"
#include "documents/recibo_venta.h"
#include "state/email_documento.h"
#include "state/estado_recever.h"
#include "state/documento_impreso.h"
#include "payment/ajustes_tarjeta.h"
#include "startup/formas_pago_iva.h"
#include "startup/parametros_locales.h"
#include "startup/mesas_lugares_zonas.h"
#include "printing/definicion_ticket.h"
#include "state/estado_venta.h"
#include "payment/pasarela_falsa.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_tarjeta.h"
#include "support/ajustes_tarjeta_prueba.h"
#include "support/golden.h"
#include "support/responde_mensaje.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "core/lineas_mesa.h"
#include "core/sistema.h"
#include "core/registro_diario.h"
#include "documents/acciones_sistema.h"
#include "documents/frm_informacion_software.h"
#include "customers/frm_nuevo_cliente.h"
#include "ui/boton_flotante.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/despacho_cocina.h"
#include "state/interruptores_inicio.h"
#include "state/ajustes_conexion.h"
#include "core/conexiones.h"
#include "core/reconexion.h"
#include "state/espera_sin_conexion.h"
#include "support/sesion_cortada.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/estado_camaras.h"
#include "support/eventos_camaras_prueba.h"
#include "support/teclea_clave.h"
#include "support/lineas_prueba.h"
#include "core/nombre_foto_operador.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include "payment/maquina_falsa.h"
#include "payment/operaciones_pendientes.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/estado_cajon.h"
#include "printing/fichero_opos.h"
#include "state/rutas_opos.h"
#include <QFileInfo>
#include <QDir>
#include <QLabel>
#include <QTableWidget>
#include <QTest>
#include <QCheckBox>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <latch>
#include <mutex>
#include <optional>
#include <thread>

namespace tpv::test {

using platform::ScriptedDialogs;

class AnulacionDocumentoTest : public DocumentosEmitidosTest
{
protected:
    void SetUp() override
    {
        DocumentosEmitidosTest::SetUp();
        loadSaleState();
        test::CargaAjustesTarjetaPrueba(t);
        // The receipt printer COM1 is a file standing for the device.
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM1"),
                                         t.folder().file(QStringLiteral("TICKET.prn")));
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("FicherosComoPuertos"), QStringLiteral("S"));
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    }

    QByteArray impreso()
    {
        QFile f(t.folder().file(QStringLiteral("TICKET.prn")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    void aviso(const QString &texto)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
    }
    // An important notice: its keys show only after a countdown.
    void avisoImportante(const QString &texto)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            d.accept();
        });
    }
    // The refunds written for the document taken back: means, cents, outcome.
    QStringList plan()
    {
        QStringList filas;
        db::Recordset rs = c().query(QStringLiteral("SELECT Operacion, Importe, Resolucion FROM OperacionesPendientesPago "
                                                    "WHERE Dispositivo = 'DEVOLUCION' ORDER BY nlinea"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            filas << rs.text(QStringLiteral("Operacion")) + u' ' + rs.text(QStringLiteral("Importe")) + u' '
                         + rs.text(QStringLiteral("Resolucion"));
        return filas;
    }
    // The key of the customer notes screen that opens the customer list;
    // `enLista` then works that list.
    void abreListaClientes(std::function<void(FrmClientes2 &)> enLista)
    {
        t.dialogs().expect(QStringLiteral("FrmAsociaAlbaranCliente"),
                           [](QDialog &d) { static_cast<FrmAsociaAlbaranCliente &>(d).SonicClickUltra1->click(); });
        t.dialogs().expect(QStringLiteral("FrmClientes2"),
                           [enLista](QDialog &d) { enLista(static_cast<FrmClientes2 &>(d)); });
    }
    void respuesta(const QString &texto, bool si)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, texto, si](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, texto);
            ScriptedDialogs::clickButton(si ? QStringLiteral("Command1") : QStringLiteral("Command2"))(d);
        });
    }

    // The customer confirmation screen asks whether the customer chosen is
    // right; answered `si` or not.
    void confirmaCliente(bool si)
    {
        t.dialogs().expect(QStringLiteral("FrmMensajeClienteSeleccionado"), [si](QDialog &d) {
            auto &dlg = static_cast<FrmMensajeClienteSeleccionado &>(d);
            EXPECT_EQ(dlg.LblMensaje->text(), QStringLiteral("¿Es correcto el Cliente ?"));
            EXPECT_FALSE(dlg.lblCliente[0]->text().isEmpty());
            (si ? dlg.Command1 : dlg.Command2)->click();
        });
    }

    // The card terminal, PasarelaFalsa `p`, is the one the till asks.
    void apuntaA(const PasarelaFalsa &p) { t->state<EstadoTarjeta>().DatosPeticionTarjeta[1] = QString::number(p.puerto()); }

    // The card screen asks for the refund `peticion`, the card fails and
    // the operator does not pass it again.
    void tarjetaFallaSinReintento(const QString &peticion)
    {
        aviso(peticion);
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        test::AceptaFalloImpresion(t);
        aviso(QStringLiteral("Fallo al pasar la tarjeta"));
        respuesta(QStringLiteral("¿Desea volver a pasar la tarjeta para la devolución?"), false);
    }
};

// A copy asked for with the number short of its zeros finds the document;
// a link lost under its read is told, got back, and the copy printed once
// and the document's mark cleared for this till.
TEST_P(AnulacionDocumentoTest, ACopyRecoversALostLinkAndPrintsOnce)
{
    const QString codigo = ticket(43);
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Marcado = ? WHERE Documento = ?"), {true, codigo});
    t->state<EstadoConexiones>().CadenaConexionPrincipal = connectionString();
    t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
    t->state<EstadoReconexion>().EsperaIntentoMs = 0;
    t->state<EsperaSinConexion>().Milisegundos = 0;
    auto &cortada = SesionCortada::envuelve(t->state<DataEnvironment>().Connection1());
    // The wrapped session goes with the reconnection: the cut is told here.
    bool cortadaAntes = false;
    cortada.avisaCorte = &cortadaAntes;
    bool cortar = true;
    cortada.respuestaPerdida = [&cortar](const QString &sql) {
        const bool corta = cortar && sql.contains(QStringLiteral("FROM VentasSinZeta WHERE Documento"));
        cortar = cortar && !corta;
        return corta;
    };
    QStringList avisos;
    for (int i = 0; i < 3; ++i)
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
            avisos << t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), QStringLiteral("TA43")));
    t.dialogs().verifyAllShown();

    EXPECT_TRUE(cortadaAntes);
    EXPECT_EQ(avisos.value(0), QStringLiteral("base de datos sin conexion") + QChar(13) + QStringLiteral("Por favor espere ...."))
        << avisos.join(u'|').toStdString();
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("No hay conexion con base de datos Carga mesa"))) << t.dayLog().toStdString();
    EXPECT_EQ(impreso().count("Tostada"), 1) << impreso().toStdString();
    const db::Recordset rs = c().query(QStringLiteral("SELECT Marcado FROM VentasSinZeta WHERE Documento = ?"), {codigo});
    EXPECT_FALSE(rs.yes(QStringLiteral("Marcado")));
}

TEST_P(AnulacionDocumentoTest, ACopyPrintsTheStoredDocumentOnItsPortPrinter)
{
    const QString codigo = ticket(41);
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    EXPECT_TRUE(matchesGolden(impreso(), QStringLiteral("copia_ticket/puerto.prn")));
    // Nothing of the stored document changes.
    EXPECT_EQ(cabecera(codigo), QStringLiteral("5.5 0 5 0 TA vigente"));
    // A code that is stored nowhere prints nothing and says so.
    aviso(QStringLiteral("No existe el documento TA0000000000099"));
    EXPECT_FALSE(REpiteUltimoDoc(t.app(), QStringLiteral("TA0000000000099")));
    // An invoice on a till with no invoice printer goes to the receipt printer.
    t->state<AjustesImpresoras>().ImpresoraFactura.clear();
    const qsizetype antes = impreso().size();
    const QString factura = ticket(42, QStringLiteral("CON"), false, QStringLiteral("F"));
    EXPECT_TRUE(REpiteUltimoDoc(t.app(), factura));
    EXPECT_TRUE(impreso().mid(antes).contains("Tostada")) << impreso().mid(antes).toStdString();
    // The copy reads its table from the database: a table deleted since
    // prints an empty description.
    c().execute(QStringLiteral("DELETE FROM DefMesas WHERE nMesa = '1'"));
    const qsizetype sinMesa = impreso().size();
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    const QByteArray copia = impreso().mid(sinMesa);
    EXPECT_TRUE(copia.contains("\r\n" + QByteArray(27, ' ') + "\r\n")) << copia.toStdString();
    EXPECT_FALSE(copia.contains("Mesa")) << copia.toStdString();
    // A till without a printer of its kind prints nothing; an invoice the
    // customer accounts print ("¿Desea imprimir la Factura?" answered yes)
    // says so.
    t->state<AjustesImpresoras>().PuertoTicket.clear();
    t->state<AjustesImpresoras>().ImpresoraFactura.clear();
    aviso(QStringLiteral("No se ha impreso el documento ") + codigo + u'\r'
          + QStringLiteral("No hay impresora para este tipo de documento"));
    EXPECT_FALSE(ImprimeFacturaImpresora(t.app(), codigo, t->state<AjustesImpresoras>().ImpresoraFactura));
    t.dialogs().verifyAllShown();
}

// The copy chooser names where the copy goes and offers the VAT breakdown,
// asked for that copy only.
TEST_P(AnulacionDocumentoTest, ACopyAskedWithTheVatBreakdownPrintsItsBases)
{
    const QString codigo = ticket(41);
    t->state<EstadoVenta>().PonCodigoOperadorActual({});
    for (const bool desglose : {true, false}) {
        SCOPED_TRACE(desglose);
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        if (DebePedirClave(t.app(), QString(), QStringLiteral("C_REPITE")))
            test::TecleaClave(t, QStringLiteral("1234"));
        t.dialogs().expect(QStringLiteral("FrmTipo"), [&](QDialog &d) {
            auto &tipo = static_cast<FrmTipo &>(d);
            EXPECT_EQ(tipo.Frame2->text(), QStringLiteral("Seleccione lugar por donde emitir la Copia"));
            EXPECT_EQ(tipo.Label2->text(), QStringLiteral("Si no se marca nada, la copia saldra por la impresora por defecto"));
            EXPECT_EQ(tipo.Check1->text(), QStringLiteral("Seleccionar para desglose IVA"));
            if (desglose) {
                tipo.Check1->click();
                tipo.Check1->click();  // un-ticked: the breakdown stays asked for
            }
            tipo.CmdTicket->click();
        });
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("41"));
            d.accept();
        });
        CmdRepetirClick(t.app(), nullptr, QString());
        t.dialogs().verifyAllShown();
        // The copy's one totals block carries the bases either way.
        const QByteArray copia = impreso();
        EXPECT_TRUE(copia.contains("Base     ")) << copia.toStdString();
        EXPECT_TRUE(copia.contains("TOTAL IVA incluido")) << copia.toStdString();
    }
    EXPECT_FALSE(t->state<DocumentoImpreso>().DesgloseIvaSolicitado);
}

// A copy on a raw ticket printer carries a guest Wi-Fi code of its own, as
// the port printer's does.
TEST_P(AnulacionDocumentoTest, ARawCopyCarriesItsOwnWifiCode)
{
    const QString codigo = ticket(41);
    c().execute(QStringLiteral("INSERT INTO PinCode (Codigo) VALUES ('ABCDE12345')"));
    t->state<AjustesDispositivos>().PincodeDireccion = QStringLiteral("https://claves.example");
    t->state<AjustesImpresoras>().PuertoTicket = t.folder().file(QStringLiteral("TICKET.prn"));
    t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    const QByteArray copia = impreso();
    EXPECT_TRUE(copia.contains("\x1b!\x08 Claves de acceso a la WIFI \x1b!\x00\r\n\r\n Usuario:ABCDE Contrase\xa4"
                               "a:12345\r\n"))
        << copia.toStdString();
    EXPECT_EQ(c().query(QStringLiteral("SELECT Codigo FROM PinCode")).recordCount(), 0);
}

// A copy on a COM port writes its place's and customer's foot rows in the
// standard style and has neither signature box nor guest Wi-Fi code; a raw
// printer's copy keeps its own layout, its box and takes a code.
TEST_P(AnulacionDocumentoTest, ACopyOnAPortEndsInTheStandardStyleWithoutBoxOrWifiCode)
{
    c().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre) VALUES ('C41', 'C41', 'Ana')"));
    c().execute(QStringLiteral("INSERT INTO PinCode (Codigo) VALUES ('ABCDE12345')"));
    t->state<AjustesDispositivos>().PincodeDireccion = QStringLiteral("https://claves.example");
    t->state<ParametrosDocumentos>().ImprimeFirmaAlb = true;
    t->state<ParametrosDocumentos>().AlbaranPagoContado = false;
    auto &tt = t->state<TextosTicket>();
    tt.LineasPieLugar = {DefinicionTicket{QString(), QStringLiteral("Pie grande"), false, true}};
    tt.HayLineasPieLugar = true;
    tt.LineasCliente = {DefinicionTicket{QString(), QStringLiteral("Socio"), false, true}};
    tt.HayLineasCliente = true;
    const struct {
        bool puerto;
        QByteArray pie, cliente;
    } casos[] = {{true, QByteArray("\x1b! Pie grande\x1b!\x00", 16), QByteArray("\x1b! Socio\x1b!\x00", 11)},
                 {false, QByteArray("Pie grande"), QByteArray("\x1b!\x01Socio\x1b!\x00", 11)}};
    int numero = 60;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.puerto ? "COM1" : "raw");
        const QString codigo = ticket(++numero, QStringLiteral("CON"), false, QStringLiteral("A"));
        c().execute(QStringLiteral("UPDATE VentasSinZeta SET Cliente = 'C41' WHERE Documento = ?"), {codigo});
        auto &i = t->state<AjustesImpresoras>();
        i.PuertoTicket = caso.puerto ? QStringLiteral("COM1") : t.folder().file(QStringLiteral("TICKET.prn"));
        i.ImpresoraAlbaranes = i.PuertoTicket;
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
        const QByteArray copia = impreso();
        EXPECT_TRUE(copia.contains(caso.pie)) << copia.toStdString();
        EXPECT_TRUE(copia.contains(caso.cliente)) << copia.toStdString();
        EXPECT_EQ(copia.contains("FIRMA "), !caso.puerto) << copia.toStdString();
        EXPECT_EQ(copia.contains("Claves de acceso a la WIFI"), !caso.puerto) << copia.toStdString();
        EXPECT_EQ(c().query(QStringLiteral("SELECT Codigo FROM PinCode")).recordCount(), caso.puerto ? 1 : 0);
    }
}

// A copy names its stored payment method: the raw copy whatever the
// receipt setting says (a delivery note not paid at once only with it), the
// port copies and the narrow raw copy only with it.
TEST_P(AnulacionDocumentoTest, ACopyNamesItsPaymentMethodAsItsPrinterRuleSays)
{
    struct Caso {
        bool bruta, estrecha;
        const char *tipo, *forma;
        bool imprimeForma;
        const char *linea;  // the method line printed, none when null
    } casos[] = {{true, false, "T", "CON", false, "EFECTIVO        "}, {true, false, "A", "CON", false, nullptr},
                 {true, false, "A", "CON", true, "EFECTIVO        "}, {false, false, "T", "CON", false, nullptr},
                 {false, false, "T", "CON", true, "EFECTIVO        "}, {false, true, "T", "CON", true, "EFECTIVO        "},
                 // On credit (a method the catalogue does not describe): the method
                 // line as above and the credit note.
                 {true, false, "T", "CRE", false, "CRE             "}, {false, false, "T", "CRE", false, nullptr},
                 {false, true, "T", "CRE", true, "CRE             "}, {true, true, "T", "CRE", true, "CRE             "},
                 // The narrow raw copy: the method with the setting, as the narrow port's.
                 {true, true, "T", "CON", true, "EFECTIVO        "}, {true, true, "T", "CON", false, nullptr}};
    t->state<ParametrosDocumentos>().AlbaranPagoContado = false;
    int numero = 80;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.bruta ? "bruta " : "puerto ") + (caso.estrecha ? "estrecha " : "") + caso.tipo + caso.forma
                     + (caso.imprimeForma ? " con" : " sin"));
        const QString codigo = ticket(++numero, QString::fromLatin1(caso.forma), false, QString::fromLatin1(caso.tipo));
        auto &i = t->state<AjustesImpresoras>();
        i.PuertoTicket = caso.bruta ? t.folder().file(QStringLiteral("TICKET.prn")) : QStringLiteral("COM1");
        i.ImpresoraFactura = i.ImpresoraAlbaranes = i.PuertoTicket;
        t->state<AjustesImpresion>().ImprimirFcobro = caso.imprimeForma;
        t->state<AjustesImpresion>().TicketCorto = caso.estrecha;
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
        const QByteArray copia = impreso();
        EXPECT_EQ(copia.contains("Cant   Articulo                     PVP"), caso.estrecha);  // the narrow layout's heading
        for (const char *forma : {"EFECTIVO        ", "CRE             "})
            EXPECT_EQ(copia.contains(QByteArray("\r\n") + forma + "\r\n"), caso.linea && qstrcmp(caso.linea, forma) == 0)
                << forma << copia.toStdString();
        EXPECT_EQ(copia.contains("\r\nForma de cobro CREDITO\r\n"), qstrcmp(caso.forma, "CRE") == 0) << copia.toStdString();
    }
    t->state<AjustesImpresion>().TicketCorto = false;
}

// A copy on the port printer prints one totals block whatever the type:
// the VAT breakdown, the short rule, the discount as it stands and the
// total, labelled by whether the document carries its VAT apart.
TEST_P(AnulacionDocumentoTest, ACopyOnThePortPrintsOneTotalsBlockForEveryType)
{
    struct Caso {
        const char *tipo;
        double iva, importe, descuento, importeDescuento;  // as the header stores them, in euros
        const char *etiqueta, *lineaDescuento, *total;
    };
    const Caso casos[] = {
        {"T", 0, 5.5, 0, 0, "TOTAL IVA incluido    ", nullptr, "5,50"},
        {"F", 0, 5.5, 10, 0.55, "TOTAL IVA incluido    ", "Dto 10% -0,55", "5,50"},
        {"A", 0.55, 6.05, 0, 0, "Total    ", nullptr, "6,05"},
        {"T", 0.55, 6.05, -5, -0.28, "Total     ", "Spl -5% 0,28", "6,05"},
    };
    int numero = 60;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + " " + std::to_string(caso.iva) + " " + std::to_string(caso.descuento));
        const QString codigo = ticket(++numero, QStringLiteral("CON"), false, QString::fromLatin1(caso.tipo));
        c().execute(QStringLiteral("UPDATE VentasSinZeta SET IVA = ?, Importe = ?, Descuento = ?, ImporteDescuento = ? "
                                   "WHERE Documento = ?"),
                    {caso.iva, caso.importe, caso.descuento, caso.importeDescuento, codigo});
        // Every kind goes to the receipt port.
        auto &i = t->state<AjustesImpresoras>();
        i.ImpresoraFactura = i.ImpresoraAlbaranes = QStringLiteral("COM1");
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
        const QByteArray copia = impreso();
        const QByteArray base = (AlineaDerecha(QStringLiteral("Base     "), 31)
                                 + AlineaDerecha(caso.iva == 0 ? QStringLiteral("5,00") : QStringLiteral("5,50"), 11))
                                    .toLatin1();
        EXPECT_TRUE(copia.contains(base + "\r\n")) << copia.toStdString();
        EXPECT_TRUE(copia.contains(AlineaDerecha(QString(10, u'_'), 42).toLatin1() + "\r\n")) << copia.toStdString();
        EXPECT_EQ(copia.contains("Dto ") || copia.contains("Spl "), caso.lineaDescuento != nullptr);
        if (caso.lineaDescuento) {
            EXPECT_TRUE(copia.contains(QByteArray("\r\n") + caso.lineaDescuento + "\r\n")) << copia.toStdString();
        }
        const QByteArray total = (AlineaDerecha(QString::fromLatin1(caso.etiqueta), 29) + QStringLiteral("\x1b!\x18")
                                  + AlineaDerecha(QString::fromLatin1(caso.total), 11))
                                     .toLatin1();
        EXPECT_TRUE(copia.contains(total)) << copia.toStdString();
    }
}

// A copy on a raw printer is as wide as the printer it goes to, known by
// its name, whatever the document's type.
TEST_P(AnulacionDocumentoTest, ARawCopyTakesTheWidthOfThePrinterItGoesTo)
{
    auto &i = t->state<AjustesImpresoras>();
    i.PuertoTicket = t.folder().file(QStringLiteral("TICKET.prn"));
    i.ImpresoraFactura = t.folder().file(QStringLiteral("FACTURATICKET.prn"));
    i.ImpresoraAlbaranes = t.folder().file(QStringLiteral("ALBARANTICKET.prn"));
    i.AnchoTicket = QStringLiteral("42");
    i.AnchoFactura = QStringLiteral("32");
    i.AnchoAlbaran = QStringLiteral("36");
    struct Caso {
        const char *tipo, *fichero;
        int ancho;
    };
    const Caso casos[] = {
        {"T", "FACTURATICKET.prn", 32}, {"F", "TICKET.prn", 42}, {"T", "ALBARANTICKET.prn", 36}, {"A", "FACTURATICKET.prn", 32}};
    int numero = 70;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + " " + caso.fichero);
        const QString codigo = ticket(++numero, QStringLiteral("CON"), false, QString::fromLatin1(caso.tipo));
        const QString fichero = QString::fromLatin1(caso.fichero);
        t.folder().write(fichero, QByteArray());
        ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo, t.folder().file(fichero)));
        QFile f(t.folder().file(fichero));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray copia = f.readAll();
        EXPECT_TRUE(copia.contains("\r\n" + QByteArray(caso.ancho, '-') + "\r\n")) << copia.toStdString();
        EXPECT_FALSE(copia.contains(QByteArray(caso.ancho + 1, '-'))) << copia.toStdString();
    }
}

// The customer block of a port copy: a customer no longer stored leaves its
// two rules with nothing between them (the copy still prints); in orders
// mode the province is left out.
TEST_P(AnulacionDocumentoTest, APortCopyCustomerBlockForAMissingCustomerAndInOrdersMode)
{
    c().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, provincia) VALUES ('C41', 'C41', 'Ana', 'Bizkaia')"));
    struct Caso {
        const char *cliente;
        bool pedidos, provincia;
    };
    const Caso casos[] = {{"C41", false, true}, {"C41", true, false}, {"BORRADO", false, false}};
    int numero = 80;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(std::string(caso.cliente) + (caso.pedidos ? " pedidos" : ""));
        const QString codigo = ticket(++numero);
        c().execute(QStringLiteral("UPDATE VentasSinZeta SET Cliente = ? WHERE Documento = ?"),
                    {QString::fromLatin1(caso.cliente), codigo});
        t->state<ParametrosCocina>().ModoPedidos = caso.pedidos;
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
        const QByteArray copia = impreso();
        EXPECT_EQ(copia.contains("Bizkaia"), caso.provincia) << copia.toStdString();
        const QByteArray regla(42, '_');
        EXPECT_EQ(copia.contains(regla + "\r\n" + regla + "\r\n"), QByteArray(caso.cliente) == "BORRADO")
            << copia.toStdString();
    }
}

// A raw copy is the stored document's alone: a blank line after its totals
// and another before its foot, the delivery note's signature box under a
// hotel link too, and not the guest of a room charge waiting for its
// receipt, who stays for it.
TEST_P(AnulacionDocumentoTest, ARawCopyEndsAsItsOwnDocumentWhateverTheSaleOnScreen)
{
    t->state<ParametrosDocumentos>().ImprimeFirmaAlb = true;
    t->state<ParametrosDocumentos>().AlbaranPagoContado = false;
    auto &i = t->state<AjustesImpresoras>();
    i.PuertoTicket = i.ImpresoraAlbaranes = t.folder().file(QStringLiteral("TICKET.prn"));
    const QByteArray raya = QByteArray(42, '-') + "\r\n";
    const QByteArray fin = QByteArray("\r\n").repeated(2 + t->state<AjustesImpresion>().LineasFinTicket) + "\x1bi\r\n";
    const struct {
        bool hotel, sinValorar;
        QByteArray tras;  // what follows the last breakdown line
    } casos[] = {{false, false, "0,50\r\n\r\n\r\n\x1b!\x08                  FIRMA"},
                 {true, false, "0,50\r\n\r\n\r\n\x1b!\x08                  FIRMA"},
                 {false, true, ""}};
    int numero = 40;
    for (const auto &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.hotel << caso.sinValorar);
        const QString codigo = ticket(++numero, QStringLiteral("CON"), false, QStringLiteral("A"));
        t->state<AjustesConexion>().ConHotel = caso.hotel;
        auto &d = t->state<DocumentoImpreso>();
        d.ClienteHotel = QStringLiteral("Luis");
        d.HabitacionHotel = QStringLiteral("12");
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo, {}, caso.sinValorar));
        const QByteArray copia = impreso();
        if (!caso.tras.isEmpty()) {
            EXPECT_TRUE(copia.contains(caso.tras)) << copia.toStdString();
        }
        // Priced, the box's closing rule; unpriced, the rule after the lines.
        EXPECT_TRUE(copia.endsWith(raya + fin)) << copia.toStdString();
        EXPECT_FALSE(copia.contains("Habitacion")) << copia.toStdString();
        EXPECT_EQ(t->state<DocumentoImpreso>().ClienteHotel, QStringLiteral("Luis"));
    }
    t->state<AjustesConexion>().ConHotel = false;
}

// A copy asked on the repeat key prints the customer its stored document
// holds and none other: a document without one prints no customer, whatever
// customer the sale open on the screen has, on the port, the raw job and
// the print job.
TEST_P(AnulacionDocumentoTest, ACopyPrintsOnlyTheCustomerItsDocumentHolds)
{
    c().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre) VALUES ('C51', 'C51', 'Eva Abierta'), "
                               "('C52', 'C52', 'Ana Guardada')"));
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("C51"));
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("CAJA OPOS");
    EstableceRutasOpos(t.app());
    const QString trabajos = t->state<RutasOpos>().RutaOposTicket;
    ASSERT_FALSE(trabajos.isEmpty());
    QDir().mkpath(trabajos);
    const auto salida = [&](const QString &ruta) -> QString {
        if (ruta == u"COM1")
            return QString::fromLatin1(impreso());
        if (ruta == u"CAJA OPOS") {
            QString todo;
            for (const QString &f : QDir(trabajos).entryList(QDir::Files)) {
                QFile job(QDir(trabajos).filePath(f));
                job.open(QIODevice::ReadOnly);
                todo += QString::fromLatin1(job.readAll());
            }
            return todo;
        }
        return QString::fromLatin1(impreso());  // the raw job written to its file
    };
    const QString rutas[] = {QStringLiteral("COM1"), t.folder().file(QStringLiteral("TICKET.prn")), QStringLiteral("CAJA OPOS")};
    int numero = 50;
    for (const QString &ruta : rutas) {
        for (const char *cliente : {"", "C52"}) {
            SCOPED_TRACE(ruta.toStdString() + " / " + cliente);
            const QString codigo = ticket(++numero);
            c().execute(QStringLiteral("UPDATE VentasSinZeta SET Cliente = ? WHERE Documento = ?"),
                        {QString::fromLatin1(cliente), codigo});
            t->state<AjustesImpresoras>().PuertoTicket = ruta;
            t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
            for (const QString &f : QDir(trabajos).entryList(QDir::Files))
                QFile::remove(QDir(trabajos).filePath(f));
            if (DebePedirClave(t.app(), t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("C_REPITE")))
                test::TecleaClave(t, QStringLiteral("1234"));
            t.dialogs().expect(QStringLiteral("FrmTipo"), [](QDialog &d) { static_cast<FrmTipo &>(d).CmdTicket->click(); });
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [numero](QDialog &d) {
                static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QString::number(numero));
                d.accept();
            });
            CmdRepetirClick(t.app(), nullptr, QString());
            t.dialogs().verifyAllShown();
            const QString copia = salida(ruta);
            EXPECT_TRUE(copia.contains(QStringLiteral("Tostada"))) << copia.toStdString();
            EXPECT_FALSE(copia.contains(QStringLiteral("Eva Abierta"))) << copia.toStdString();
            EXPECT_EQ(copia.contains(QStringLiteral("Ana Guardada")), *cliente != 0) << copia.toStdString();
        }
    }
}

// A raw copy without prices goes from the rule after its lines to the foot:
// no payment, totals or breakdown.
TEST_P(AnulacionDocumentoTest, ARawCopyWithoutPricesLeavesTheTotalsOut)
{
    const QString codigo = ticket(41);
    t->state<AjustesImpresoras>().PuertoTicket = t.folder().file(QStringLiteral("TICKET.prn"));
    t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo, {}, true));
    const QByteArray copia = impreso();
    EXPECT_FALSE(copia.contains("Total")) << copia.toStdString();
    EXPECT_FALSE(copia.contains("Base")) << copia.toStdString();
    EXPECT_FALSE(copia.contains("5,50")) << copia.toStdString();
}

// A port copy prints every stored line, a zero amount too, its quantity
// written whole: a decimal comma takes one character off the description
// but on a time line; with the unit price only a quantity past three
// characters does, one per character; a longer description is cut.
TEST_P(AnulacionDocumentoTest, APortCopyFitsTheDescriptionToTheQuantityAndKeepsZeroLines)
{
    CabeceraVenta h;
    h.Documento = QStringLiteral("TA0000000000095");
    h.Numero = QStringLiteral("95");
    h.Serie = QStringLiteral("A");
    h.Tipo = QStringLiteral("T");
    h.Fecha = QDate(2024, 3, 4);
    h.Hora = QTime(9, 30);
    h.Caja = h.Operador = h.Mesa = QStringLiteral("1");
    h.FormaPago = QStringLiteral("CON");
    h.Importe = 6300;
    h.Base = 5727;
    GrabaCabeceraVentaSinZeta(t.app(), h);
    const QString largo = QStringLiteral("Queso de oveja");
    grabaLineas(h, {{"QUESO", "Queso de oveja", "N", 1.5, 3, 10},
                    {"BILLAR", "Queso de oveja", "A", 1.5, 3, 10},
                    {"AGUA", "Agua de la casa", "N", 1, 0, 10},
                    {"VINO", "Queso de oveja", "N", 12.25, 57, 10},
                    {"TABLA", "Tabla de quesos curados de la sierra con membrillo", "N", 1, 0, 10}});
    const auto linea = [&](const QString &cantidad, int ancho, const QString &importe) {
        return (AlineaDerecha(cantidad, 3) + u' ' + AlineaIzquierda(largo.left(ancho), ancho) + u' ' + importe).toLatin1();
    };
    for (const bool unitario : {false, true}) {
        SCOPED_TRACE(unitario);
        t->state<AjustesImpresion>().ImprimePUnitario = unitario;
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        ASSERT_TRUE(REpiteUltimoDoc(t.app(), h.Documento));
        const QByteArray copia = impreso();
        EXPECT_TRUE(copia.contains("Agua de la casa")) << copia.toStdString();
        // A longer description is cut to its column.
        EXPECT_TRUE(copia.contains("Tabla de quesos curados de la s")) << copia.toStdString();
        EXPECT_FALSE(copia.contains("membrillo")) << copia.toStdString();
        if (unitario) {
            EXPECT_TRUE(copia.contains(linea(QStringLiteral("1,5"), 31, AlineaDerecha(QStringLiteral("2,00"), 6) + u' '
                                                                          + AlineaDerecha(QStringLiteral("3,00"), 13))))
                << copia.toStdString();
            EXPECT_TRUE(copia.contains(linea(QStringLiteral("12,25"), 29, AlineaDerecha(QStringLiteral("4,65"), 6) + u' '
                                                                            + AlineaDerecha(QStringLiteral("57,00"), 13))))
                << copia.toStdString();
        } else {
            EXPECT_TRUE(copia.contains(linea(QStringLiteral("1,5"), 30, QStringLiteral("  3,00")))) << copia.toStdString();
            EXPECT_TRUE(copia.contains(linea(QStringLiteral("1,5"), 31, QStringLiteral("  3,00")))) << copia.toStdString();
            EXPECT_TRUE(copia.contains(linea(QStringLiteral("12,25"), 30, QStringLiteral(" 57,00")))) << copia.toStdString();
        }
    }
    t->state<AjustesImpresion>().ImprimePUnitario = false;
}

// A raw copy's quantities: a whole one as the plain number, one with a
// fraction with two decimals (three in a shop); a set menu's dish at 0 is
// left out, with prices or without, unless the dishes are printed; its
// title stands right under the rule, with no blank line between.
TEST_P(AnulacionDocumentoTest, ARawCopyWritesFractionsWithDecimalsAndLeavesFreeMenuDishesOut)
{
    struct Caso {
        bool tienda, sinValorar, platos;
        const char *cantidad;
    };
    const Caso casos[] = {{false, false, false, "1,50"}, {true, false, false, "1,500"},
                          {false, true, false, "1,5"},   {false, false, true, "1,50"}};
    t->state<AjustesImpresoras>().PuertoTicket = t.folder().file(QStringLiteral("TICKET.prn"));
    int numero = 90;
    for (const Caso &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.tienda << caso.sinValorar << caso.platos);
        t->state<ParametrosPantallaVentas>().EsTienda = caso.tienda;
        t->state<ParametrosDocumentos>().ImprimirPlatosMenu = caso.platos;
        CabeceraVenta h;
        h.Documento = QStringLiteral("TA") + QString::number(++numero).rightJustified(13, u'0');
        h.Numero = QString::number(numero);
        h.Serie = QStringLiteral("A");
        h.Tipo = QStringLiteral("T");
        h.Fecha = QDate(2024, 3, 4);
        h.Hora = QTime(9, 30);
        h.Caja = h.Operador = h.Mesa = QStringLiteral("1");
        h.FormaPago = QStringLiteral("CON");
        h.Importe = 600;
        h.Base = 545;
        GrabaCabeceraVentaSinZeta(t.app(), h);
        grabaLineas(h, {{"CAFE", "Cafe", "N", 2, 3, 10}, {"QUESO", "Queso", "N", 1.5, 3, 10},
                        {"POSTRE", "Flan del menu", "P", 1, 0, 10}});
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        ASSERT_TRUE(REpiteUltimoDoc(t.app(), h.Documento, {}, caso.sinValorar));
        const QByteArray copia = impreso();
        EXPECT_TRUE(copia.contains("2 Cafe")) << copia.toStdString();
        EXPECT_TRUE(copia.contains(QByteArray(caso.cantidad) + " Queso")) << copia.toStdString();
        EXPECT_EQ(copia.contains("Flan del menu"), caso.platos) << copia.toStdString();
        // The title follows the rule at once.
        EXPECT_TRUE(copia.contains(QByteArray(42, '-') + "\r\nTicket: ")) << copia.toStdString();
    }
}

// A raw copy writes its entry tickets and the customer's lines as they
// stand, each row in its own mode: entries and their validity in double
// width, customer lines expanded, bold or plain.
TEST_P(AnulacionDocumentoTest, ARawCopyWritesItsEntriesAndCustomerLinesInTheirOwnMode)
{
    const QString codigo = ticket(41);
    c().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET TipoArticulo = 'G' WHERE Documento = ? AND Linea = 1"), {codigo});
    c().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre) VALUES ('C41', 'C41', 'Ana')"));
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Cliente = 'C41' WHERE Documento = ?"), {codigo});
    t->state<AjustesImpresion>().ImprimeEntradas = true;
    auto &tt = t->state<TextosTicket>();
    tt.LineasCliente = {DefinicionTicket{QStringLiteral("cliente1"), QStringLiteral("Socio"), false, true},
                        DefinicionTicket{QStringLiteral("cliente2"), QStringLiteral("Gracias"), true, false},
                        DefinicionTicket{QStringLiteral("cliente3"), QStringLiteral("Vuelva")}};
    tt.HayLineasCliente = true;
    t->state<AjustesImpresoras>().PuertoTicket = t.folder().file(QStringLiteral("TICKET.prn"));
    t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    const QByteArray copia = impreso();
    const QByteArray filas[] = {QByteArray("\r\n\x1b! V A L I D O\x1b!\x00\r\n", 21),
                                QByteArray("\r\n\x1b!\x01Socio\x1b!\x00\r\n", 15),
                                QByteArray("\r\n\x1b!\x08Gracias\x1b!\x00\r\n", 17), QByteArray("\r\nVuelva\r\n")};
    for (const QByteArray &fila : filas)
        EXPECT_TRUE(copia.contains(fila)) << fila.toStdString() << "\n" << copia.toStdString();
}

// A copy whose port printer is not there names the printer it looked for
// in a timed notice, and nothing is printed; a copy in the narrow layout
// says it as every print does.
TEST_P(AnulacionDocumentoTest, ACopyOnAPortThatIsNotThereNamesThePrinter)
{
    const QString codigo = ticket(41);
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM7");
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No se encuentra la impresora COM7"));
        d.accept();
    });
    EXPECT_FALSE(REpiteUltimoDoc(t.app(), codigo));
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(impreso().isEmpty());
}

// A copy prints the heading and foot rows of its own table's place, on the
// port and on a raw printer alike, not the foot rows of the place open on
// the sales screen nor (on the raw printer) those named by the table
// number. The port's copy also heads with the screen place's rows, in the
// small font.
TEST_P(AnulacionDocumentoTest, ACopyPrintsThePlaceRowsOfItsOwnTable)
{
    c().execute(QStringLiteral("DELETE FROM DefMesas WHERE nMesa = '1'"));
    c().execute(QStringLiteral("DELETE FROM LugaresServicios WHERE Codigo IN ('TER', 'SAL')"));
    c().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('TER', 'Terraza'), ('SAL', 'Salon')"));
    c().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion) VALUES ('1', 'TER', 'Mesa 1')"));
    CargaMesas(t.app());
    t->state<EstadoVenta>().PonLugarMesaActual(QStringLiteral("SAL"));
    auto &tt = t->state<TextosTicket>();
    tt.LineasCabeceraLugar = {DefinicionTicket{QStringLiteral("TER"), QStringLiteral("Cabecera terraza")},
                              DefinicionTicket{QStringLiteral("SAL"), QStringLiteral("Cabecera salon"), true},
                              DefinicionTicket{QStringLiteral("1"), QStringLiteral("Cabecera mesa uno")}};
    tt.HayLineasCabeceraLugar = true;
    tt.LineasPieLugar = {DefinicionTicket{QStringLiteral("TER,PLAYA"), QStringLiteral("Pie terraza")},
                         DefinicionTicket{QStringLiteral("SAL"), QStringLiteral("Pie salon")}};
    tt.HayLineasPieLugar = true;
    const QString codigo = ticket(41);
    for (const QString &impresora : {QStringLiteral("COM1"), t.folder().file(QStringLiteral("TICKET.prn"))}) {
        SCOPED_TRACE(impresora.toStdString());
        t->state<AjustesImpresoras>().PuertoTicket = impresora;
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
        const QByteArray copia = impreso();
        EXPECT_TRUE(copia.contains("Cabecera terraza")) << copia.toStdString();
        EXPECT_TRUE(copia.contains("Pie terraza")) << copia.toStdString();
        EXPECT_FALSE(copia.contains("Pie salon")) << copia.toStdString();
        EXPECT_EQ(copia.contains("\x1b!\x09" "Cabecera salon\x1b!\x01"), impresora == u"COM1") << copia.toStdString();
        if (impresora != u"COM1") {
            EXPECT_FALSE(copia.contains("salon")) << copia.toStdString();
        }
        EXPECT_FALSE(copia.contains("Cabecera mesa uno")) << copia.toStdString();
    }
}

// A copy on a port cuts a description longer than its column to the
// column.
TEST_P(AnulacionDocumentoTest, ACopyOnAPortCutsLongDescriptions)
{
    const QString codigo = ticket(41);
    c().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET Descripcion = ? WHERE Documento = ? AND Linea = 1"),
                {QStringLiteral("Bocadillo de jamon iberico con tomate"), codigo});
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    const QByteArray copia = impreso();
    EXPECT_TRUE(copia.contains("\r\n  2 Bocadillo de jamon iberico con    3,00\r\n")) << copia.toStdString();
    EXPECT_FALSE(copia.contains("tomate")) << copia.toStdString();
}

// The table text the stored-document prints share: the description and,
// with the place printed, " en " and the place's name; a table whose place
// has no row, or that is not there, gives no text.
TEST_P(AnulacionDocumentoTest, TheStoredDocumentsTableTextIsWholeOrEmpty)
{
    c().execute(QStringLiteral("DELETE FROM DefMesas WHERE nMesa IN ('1', '2')"));
    c().execute(QStringLiteral("DELETE FROM LugaresServicios WHERE Codigo IN ('TER', 'NOHAY')"));
    c().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre) VALUES ('TER', 'Terraza')"));
    c().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Descripcion) VALUES ('1', 'TER', 'Mesa 1'), "
                               "('2', 'NOHAY', 'Mesa 2')"));
    const struct {
        const char *mesa;
        bool imprimeLugar;
        const char *texto;
        const char *lugar;
    } casos[] = {
        {"1", true, "Mesa 1 en Terraza", "TER"}, {"1", false, "Mesa 1", "TER"},
        {"2", true, "", "NOHAY"},                {"2", false, "Mesa 2", "NOHAY"},
        {"9999", true, "", ""},                  {"9999", false, "", ""},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.mesa) + (caso.imprimeLugar ? " con lugar" : " sin lugar"));
        t->state<ParametrosDocumentos>().ImprimeLugar = caso.imprimeLugar;
        QString lugar;
        EXPECT_EQ(DameDescripcionMesaImpresion(t.app(), QString::fromUtf8(caso.mesa), lugar),
                  QString::fromUtf8(caso.texto));
        EXPECT_EQ(lugar, QString::fromUtf8(caso.lugar));
    }
}

// The invoice-printer key of the copy chooser picks the second invoice
// printer when the till has one, else the invoice printer.
TEST_P(AnulacionDocumentoTest, TheCopyGoesToTheSecondInvoicePrinterWhenThereIsOne)
{
    auto &i = t->state<AjustesImpresoras>();
    i.ImpresoraFactura = QStringLiteral("FACTURAS");
    for (const auto &[aux, elegida] : {std::pair{QStringLiteral("SINIMPRESORA"), QStringLiteral("FACTURAS")},
                                       std::pair{QStringLiteral("OFICINA"), QStringLiteral("OFICINA")}}) {
        i.ImpresoraFacturaAux = aux;
        FrmTipo tipo(t.app(), false, QString());
        tipo.cmdImpresora->click();
        EXPECT_EQ(tipo.ImpresoraElegida, elegida);
    }
}

// A till that prints lines in family order prints every re-issue of a
// stored document so: the copy and the document a device collected.
TEST_P(AnulacionDocumentoTest, ReIssuesPrintTheLinesInFamilyOrderWhenTheTillSortsThem)
{
    const QString codigo = ticket(41);
    c().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET CodigoFamilia = '02' WHERE CodigoArticulo = 'CAFE'"));
    // The coffee (family 2) printed before the toast (family 1).
    const auto cafePrimero = [&] {
        const QByteArray p = impreso();
        const qsizetype cafe = p.indexOf("Caf"), tosta = p.indexOf("Tostada");
        EXPECT_TRUE(cafe >= 0 && tosta >= 0) << p.toStdString();
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        return cafe < tosta;
    };
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    EXPECT_TRUE(cafePrimero());
    t->state<ParametrosPantallaVentas>().OrdenaFamilias = true;
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    EXPECT_FALSE(cafePrimero());
    ASSERT_TRUE(RepiteDocumentoCajonCobro(t.app(), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("41"),
                                          QStringLiteral("0"), QStringLiteral("0")));
    EXPECT_FALSE(cafePrimero());
    // The stored rows keep their order.
    EXPECT_EQ(c().query(QStringLiteral("SELECT CodigoArticulo FROM LineasVentasSinZeta WHERE Linea = 1 AND Documento = ?"),
                        {codigo})
                  .text(QStringLiteral("CodigoArticulo")),
              QStringLiteral("CAFE"));
}

// A short-ticket till prints a copy on its port in the narrow layout: the
// small font, 40 columns, a "Z" line as a note, a "W" line of amount 0
// left out; the printer pauses after every twelve lines printed, after the
// lines and before the footer.
TEST_P(AnulacionDocumentoTest, AShortTicketTillPrintsACopyInTheNarrowLayout)
{
    auto &impresion = t->state<AjustesImpresion>();
    impresion.TicketCorto = true;
    impresion.PausaImpresion = 0;
    const QString codigo = ticket(41);
    const auto linea = [&](int n, const char *tipo, const char *descripcion, double importe) {
        LineaVenta l;
        l.Documento = codigo;
        l.Linea = n;
        l.CodigoArticulo = QStringLiteral("NOTA");
        l.CodigoFamilia = QStringLiteral("01");
        l.Descripcion = QString::fromUtf8(descripcion);
        l.Cantidad = 1;
        l.Numerico = ACentimos(importe);
        l.PUnitario = importe;
        l.Operador = QStringLiteral("1");
        l.TipoArticulo = QString::fromLatin1(tipo);
        l.IvaArticulo = 10;
        l.Caja = QStringLiteral("1");
        GrabaLineaVentaSinZeta(t.app(), l);
    };
    linea(3, "Z", "Sin sal, por favor: la mesa del fondo junto a la ventana", 0);
    linea(4, "W", "Aviso interno", 0);
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    EXPECT_TRUE(matchesGolden(impreso(), QStringLiteral("copia_estrecha/puerto.prn")));
    EXPECT_FALSE(impreso().contains("Aviso interno"));

    // Pauses: three pieces for three lines, four once twelve are printed.
    ASSERT_TRUE(PreparaDocumentoGuardado(t.app(), codigo, true));
    EXPECT_EQ(TextoCopiaPuertoEstrecha(t.app()).size(), 3);
    for (int n = 5; n < 15; ++n)
        linea(n, "N", "Agua", 1);
    ASSERT_TRUE(PreparaDocumentoGuardado(t.app(), codigo, true));
    const QStringList trozos = TextoCopiaPuertoEstrecha(t.app());
    ASSERT_EQ(trozos.size(), 4);
    EXPECT_EQ(trozos.at(1).count(QStringLiteral("\r\n")), 1);  // the thirteenth line
    impresion.TicketCorto = false;
}

// With equal lines grouped on printed documents every route of a copy
// prints a stored document's equal lines as one: the narrow port and raw
// layouts as the standard ones.
TEST_P(AnulacionDocumentoTest, ACopyGroupsEqualLinesOnEveryRoute)
{
    auto &impresion = t->state<AjustesImpresion>();
    impresion.PausaImpresion = 0;
    impresion.ImprimirAgrupar = true;
    const QString codigo = ticket(41);
    LineaVenta l;
    l.Documento = codigo;
    l.Linea = 3;
    l.CodigoArticulo = QStringLiteral("CAFE");
    l.CodigoFamilia = QStringLiteral("01");
    l.Descripcion = QStringLiteral("Café");
    l.Cantidad = 1;
    l.Numerico = 150;
    l.PUnitario = 1.5;
    l.Operador = QStringLiteral("1");
    l.TipoArticulo = QStringLiteral("N");
    l.IvaArticulo = 10;
    l.Caja = QStringLiteral("1");
    GrabaLineaVentaSinZeta(t.app(), l);
    const struct {
        const char *ruta;
        bool corto;
        bool crudo;
    } casos[] = {{"puerto", false, false}, {"puerto estrecho", true, false}, {"crudo estrecho", true, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ruta);
        impresion.TicketCorto = c.corto;
        t->state<AjustesImpresoras>().PuertoTicket =
            c.crudo ? t.folder().file(QStringLiteral("TICKET.prn")) : QStringLiteral("COM1");
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
        const QByteArray copia = impreso();
        EXPECT_EQ(copia.count("Caf"), 1) << copia.toStdString();
        EXPECT_TRUE(copia.contains(" 3 Caf")) << copia.toStdString();
        EXPECT_TRUE(copia.contains("4,50")) << copia.toStdString();
    }
    impresion.TicketCorto = false;
    impresion.ImprimirAgrupar = false;
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
}

// On a raw spooler receipt printer a short-ticket till prints the copy in
// the narrow layout of its own, one job: the small font, the heading
// underlined, each rate's breakdown and the total in double height, the
// cut; a copy without values has its lines at 0,00 and no totals.
TEST_P(AnulacionDocumentoTest, AShortTicketTillPrintsACopyInTheNarrowLayoutOnARawPrinter)
{
    auto &impresion = t->state<AjustesImpresion>();
    impresion.TicketCorto = true;
    impresion.PausaImpresion = 0;
    t->state<AjustesImpresoras>().PuertoTicket = t.folder().file(QStringLiteral("TICKET.prn"));
    const QString codigo = ticket(41);
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    const QByteArray copia = impreso();
    EXPECT_TRUE(copia.contains("\x1b!\x81" "Cant   Articulo                     PVP\x1b!\x01")) << copia.toStdString();
    EXPECT_TRUE(copia.contains("Ticket")) << copia.toStdString();
    EXPECT_TRUE(matchesGolden(copia, QStringLiteral("copia_spool_estrecha/spool.prn")));

    // A document that stores its VAT apart (prices without VAT) closes with
    // the rates' breakdown and the plain total line instead.
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET IVA = ? WHERE Documento = ?"), {0.5, codigo});
    t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    const QByteArray neta = impreso();
    EXPECT_TRUE(neta.contains("                  Total    \x1b!\x11")) << neta.toStdString();
    EXPECT_FALSE(neta.contains("TOTAL ")) << neta.toStdString();
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET IVA = ? WHERE Documento = ?"), {0, codigo});

    t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo, {}, true));
    const QByteArray sinValores = impreso();
    EXPECT_TRUE(sinValores.contains("  2 Caf")) << sinValores.toStdString();
    EXPECT_TRUE(sinValores.contains("  0,00\r\n")) << sinValores.toStdString();
    EXPECT_FALSE(sinValores.contains("Total")) << sinValores.toStdString();
    EXPECT_FALSE(sinValores.contains("5,50")) << sinValores.toStdString();
    impresion.TicketCorto = false;
}

// A copy states the points its lines earn weighted by their amounts (the
// coffees 3,00 at 2 points, the toast 2,50 at 1: 8,5, where the bare points
// add to 3), on the port in both layouts and on a raw printer; a copy
// without values states none.
TEST_P(AnulacionDocumentoTest, ACopyStatesItsLinesPointsWeightedByTheirAmounts)
{
    t->state<AjustesCaja>().TarjetaPuntos = true;
    t->state<AjustesImpresion>().PausaImpresion = 0;
    c().execute(QStringLiteral("DELETE FROM MaestroArticulos WHERE Codigo IN ('CAFE', 'TOSTA')"));
    c().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, Puntos) VALUES "
                               "('CAFE', 'Café', 2), ('TOSTA', 'Tostada', 1)"));
    const QString codigo = ticket(41);
    const QString crudo = t.folder().file(QStringLiteral("TICKET.prn"));
    const struct {
        bool corto, enCrudo, sinValorar;
        const char *puntos;  // nullptr: no points line
    } casos[] = {{false, false, false, "Ha obtenido 8,5 Puntos\r\n"}, {true, false, false, "Ha obtenido 8,5 Puntos\r\n"},
                 {true, true, false, "Ha obtenido 8,5 Puntos\r\n"},   {false, false, true, nullptr},
                 {true, false, true, nullptr},                            {true, true, true, nullptr}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.corto << caso.enCrudo << caso.sinValorar);
        t->state<AjustesImpresion>().TicketCorto = caso.corto;
        t->state<AjustesImpresoras>().PuertoTicket = caso.enCrudo ? crudo : QStringLiteral("COM1");
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo, {}, caso.sinValorar));
        const QByteArray copia = impreso();
        ASSERT_TRUE(copia.contains("Tostada")) << copia.toStdString();
        if (caso.puntos)
            EXPECT_TRUE(copia.contains(caso.puntos)) << copia.toStdString();
        else
            EXPECT_FALSE(copia.contains("Ha obtenido")) << copia.toStdString();
    }
    t->state<AjustesImpresion>().TicketCorto = false;
    t->state<AjustesCaja>().TarjetaPuntos = false;
}

TEST_P(AnulacionDocumentoTest, ACopyOfAClosedPeriodDocumentLeavesAnAuditRow)
{
    const QString codigo = ticket(12, QStringLiteral("CON"), true);
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    EXPECT_TRUE(impreso().contains(" Ticket:12 ")) << impreso().toStdString();
    const db::Recordset rs = c().query(QStringLiteral("SELECT Descripcion FROM Anulaciones"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("Repite doc ") + codigo);
}

TEST_P(AnulacionDocumentoTest, ACardRefundTheTerminalDoesNotConfirmWritesNothing)
{
    const QString codigo = ticket(41, QStringLiteral("TAR"));
    PasarelaFalsa pasarela(respuestaPasarela('D', "DENEGADA", "D"));
    apuntaA(pasarela);
    const int antes = documentos();
    tarjetaFallaSinReintento(QStringLiteral("Tarjeta para la devolucion  Tarjeta mal registrada\r 5,50€"));
    avisoImportante(QStringLiteral("No se ha devuelto nada: la tarjeta no ha devuelto 5,50."));
    EXPECT_FALSE(ProcesoAnulacionDocumentoCompleto(t.app(), codigo));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(documentos(), antes);
    EXPECT_EQ(plan(), QStringList{QStringLiteral("T 550 NO DEVUELTA")});
    // The claim is let go: the document can be annulled later.
    EXPECT_EQ(cabecera(codigo), QStringLiteral("5.5 0 5 0 TA vigente"));
    EXPECT_EQ(AnulacionNoPermitida(t.app(), codigo), QString());
}

TEST_P(AnulacionDocumentoTest, AWholeAnnulmentPaidByCardGivesTheMoneyBackThenWritesAndPrints)
{
    const QString codigo = ticket(41, QStringLiteral("TAR"));
    PasarelaFalsa pasarela(respuestaPasarela('A', "DEVUELTA", "D"));
    apuntaA(pasarela);
    // The operator is shown the card that paid the document.
    c().execute(QStringLiteral("INSERT INTO TARJETA_VENTAS (doc, NTarjeta, NombreAplicacion) VALUES (?, ?, ?)"),
                {codigo, QStringLiteral(" ************1234 "), QStringLiteral(" VISA CLASICA ")});
    aviso(QStringLiteral("Tarjeta para la devolucion ************1234 VISA CLASICA\r 5,50€"));
    t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
    const qsizetype antes = impreso().size();
    EXPECT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), codigo));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(pasarela.cobrado(), -550);
    const db::Recordset rs = c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?"), {codigo});
    ASSERT_EQ(rs.recordCount(), 1);
    // The refund written first is completed with the annulling document.
    EXPECT_EQ(plan(), QStringList{QStringLiteral("T 550 ANOTADA")});
    EXPECT_TRUE(DevolucionesSinDocumento(t.app()).empty());
    EXPECT_EQ(cabecera(rs.text(QStringLiteral("Documento"))), QStringLiteral("-5.5 0 -5.5 ") + codigo + QStringLiteral(" TA vigente"));
    EXPECT_TRUE(matchesGolden(impreso().mid(antes), QStringLiteral("anulacion_ticket/puerto.prn")));
    // The annulling document is the one the repeat key prints again.
    EXPECT_EQ(t->state<EstadoCierreVenta>().CodigoDocumento, rs.text(QStringLiteral("Documento")));
}

TEST_P(AnulacionDocumentoTest, TheCardRefundNoticeWritesTheAmountAsTheDatabaseDoes)
{
    const QString codigo = ticket(43, QStringLiteral("TAR"));
    PasarelaFalsa pasarela(respuestaPasarela('A', "DEVUELTA", "D"));
    apuntaA(pasarela);
    aviso(QStringLiteral("Tarjeta para la devolucion  Tarjeta mal registrada\r ")
          + (EsServidorSql(t.app()) ? QStringLiteral("1234,50€") : QStringLiteral("1.234,50€")));
    t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
    EXPECT_TRUE(AnulaPagoTarjeta(t.app(), codigo, 123450));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(pasarela.cobrado(), -123450);
}

// The card gives back the card share the credit note records, one figure:
// the stored card share of the original, limited to what is refunded. What
// the terminal's own movements say it collected (a tip charged with the
// sale, an earlier refund) does not change it.
struct CasoTarjetaDevuelta {
    const char *nombre;
    const char *forma;          // the sale's method; "XXX": 2,50 cash and 3,00 card
    double cobradoTerminal;     // the terminal's "VENTA PAY" for the sale; 0 none
    double devueltoTerminal;    // its "DEVOLUCION PAY" already; 0 none
    int filaDevuelta;           // -1: annulled whole; else the line refunded
    Centimos tarjeta;           // what the card gives back and the credit note records
};

TEST_P(AnulacionDocumentoTest, TheCardRefundIsTheCardShareTheCreditNoteRecords)
{
    const CasoTarjetaDevuelta casos[] = {
        {"whole, a tip charged with it", "TAR", 6, 0, -1, 550},
        {"whole, paid by cash and card", "XXX", 0, 0, -1, 300},
        {"one line, the terminal gave part back already", "TAR", 5.5, 4, 1, 250},
    };
    int numero = 60;
    for (const CasoTarjetaDevuelta &k : casos) {
        SCOPED_TRACE(k.nombre);
        const QString codigo = ticket(++numero, k.forma);
        if (QLatin1String(k.forma) == u"XXX")
            c().execute(QStringLiteral("UPDATE VentasSinZeta SET FormaPago1 = 'CON', Importe1 = 2.5, FormaPago2 = 'TAR', "
                                       "Importe2 = 3 WHERE Documento = ?"),
                        {codigo});
        const auto movimiento = [&](const char *descripcion, double importe) {
            if (importe != 0)
                c().execute(QStringLiteral("INSERT INTO movimiento (CodigoCliente, Descripcion, Fecha, Hora, importe, "
                                           "NombreCliente, numerodocumento) VALUES ('0', ?, '04/03/24', '09:30', ?, ' ', ?)"),
                            {QString::fromLatin1(descripcion), importe, codigo});
        };
        movimiento("VENTA PAY", k.cobradoTerminal);
        movimiento("DEVOLUCION PAY", k.devueltoTerminal);
        PasarelaFalsa pasarela(respuestaPasarela('A', "DEVUELTA", "D"));
        apuntaA(pasarela);
        if (k.filaDevuelta >= 0) {
            // The refund key asks for the annulment right.
            if (DebePedirClave(t.app(), t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("C_ANULA")))
                test::TecleaClave(t, QStringLiteral("1234"));
            t.dialogs().expect(QStringLiteral("FrmSeleccionaLineasDarBaja"), [&](QDialog &dlg) {
                auto &s = static_cast<FrmSeleccionaLineasDarBaja &>(dlg);
                s.MarcaFila(k.filaDevuelta);
                s.CmdAceptar->click();
            });
            respuesta(QStringLiteral("¿Desea devolucion de dinero?"), true);
        }
        aviso(QStringLiteral("Tarjeta para la devolucion  Tarjeta mal registrada\r ")
              + FormateaCentimos(k.tarjeta) + QStringLiteral("€"));
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        if (k.filaDevuelta >= 0)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::accept());
        if (k.filaDevuelta >= 0)
            cmdabonotienda(t.app(), nullptr, codigo);
        else
            EXPECT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), codigo));
        t.dialogs().verifyAllShown();
        EXPECT_EQ(pasarela.cobrado(), -k.tarjeta);
        const db::Recordset rs =
            c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?"), {codigo});
        ASSERT_EQ(rs.recordCount(), 1);
        const std::optional<Documento> abono = LeeDocumento(t.app(), rs.text(QStringLiteral("Documento")));
        ASSERT_TRUE(abono);
        EXPECT_EQ(ImporteTarjetaAbono(*abono), k.tarjeta);
    }
}

TEST_P(AnulacionDocumentoTest, ARefusedCardRefundStopsBeforeTheCashMachinePaysAnything)
{
    // 2,50 in cash through the machine and 3,00 by card.
    const QString codigo = ticket(42, QStringLiteral("XXX"));
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET FormaPago1 = 'CON', Importe1 = 2.5, FormaPago2 = 'TAR', "
                               "Importe2 = 3 WHERE Documento = ?"),
                {codigo});
    auto &aj = t->state<AjustesCajonAutomatico>();
    aj.CajonRuta = QStringLiteral("cash");
    aj.CajonRutaResult = QStringLiteral("cash\\result");
    t->state<EstadoCajon>().ConCajonAuto = true;
    MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
    PasarelaFalsa pasarela(respuestaPasarela('D', "DENEGADA", "D"));
    apuntaA(pasarela);
    tarjetaFallaSinReintento(QStringLiteral("Tarjeta para la devolucion  Tarjeta mal registrada\r 3,00€"));
    avisoImportante(QStringLiteral("No se ha devuelto nada: la tarjeta no ha devuelto 3,00. El cajón no ha pagado."));
    EXPECT_FALSE(ProcesoAnulacionDocumentoCompleto(t.app(), codigo));
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(maquina.tomados.isEmpty());
    EXPECT_TRUE(QDir(t.folder().file(QStringLiteral("cash"))).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(plan(), (QStringList{QStringLiteral("T 300 NO DEVUELTA"), QStringLiteral("E 250 NO DEVUELTA")}));
    EXPECT_EQ(cabecera(codigo), QStringLiteral("5.5 0 5 0 TA vigente"));
}

TEST_P(AnulacionDocumentoTest, MoneyPaidBackWhoseAnnulmentCannotBeWrittenStaysOnRecordForTheClosing)
{
    const QString codigo = ticket(43, QStringLiteral("TAR"));
    PasarelaFalsa pasarela(respuestaPasarela('A', "DEVUELTA", "D"));
    apuntaA(pasarela);
    // The store refuses the rectifying document's header (the server's
    // database is shared by the tests: the trigger goes with this one).
    struct QuitaFallo {
        db::Connection &c;
        ~QuitaFallo()
        {
            c.executeScript(c.engine() == db::Engine::SQLite
                                ? QStringLiteral("DROP TRIGGER IF EXISTS falla")
                                : QStringLiteral("DROP TRIGGER IF EXISTS falla ON VentasSinZeta; DROP FUNCTION IF EXISTS falla()"));
        }
    } quita{c()};
    if (c().engine() == db::Engine::SQLite)
        c().executeScript(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON VentasSinZeta "
                                         "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    else
        c().executeScript(QStringLiteral("CREATE FUNCTION falla() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                                         "RAISE EXCEPTION 'disco lleno'; END $f$; "
                                         "CREATE TRIGGER falla BEFORE INSERT ON VentasSinZeta FOR EACH ROW "
                                         "EXECUTE FUNCTION falla()"));
    aviso(QStringLiteral("Tarjeta para la devolucion  Tarjeta mal registrada\r 5,50€"));
    t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("No se ha podido anular el documento")));
        d.accept();
    });
    avisoImportante(QStringLiteral("Se ha devuelto 5,50 con tarjeta, pero no se ha podido guardar el documento: queda anotado "
                         "para el cierre."));
    EXPECT_FALSE(ProcesoAnulacionDocumentoCompleto(t.app(), codigo));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(pasarela.cobrado(), -550);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error al anular documento completo ") + codigo + u' '));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("disco lleno")));
    EXPECT_EQ(plan(), QStringList{QStringLiteral("T 550 DEVUELTA")});
    // The X and the Z show it until it is settled.
    const auto sinDocumento = DevolucionesSinDocumento(t.app());
    ASSERT_EQ(sinDocumento.size(), 1u);
    EXPECT_EQ(sinDocumento[0].Referencia, codigo);
    EXPECT_EQ(sinDocumento[0].Centimos, 550);
}

TEST_P(AnulacionDocumentoTest, TheOptionsGridPlacesTheOfferedButtonsFiveToARow)
{
    // Everything offered (the tips jar and the cash machine exclude each
    // other): 33 buttons and the back-office one thirteenth.
    OfertaOpciones todo;
    todo.ConFacturacionCertificada = todo.EsSqlServerConCorreo = todo.MusicaActiva = todo.MostrarDesactivaIva = true;
    todo.MostrarTodasFamilias = todo.ConRepartoOnline = true;
    FrmOpciones lleno(t.app(), todo);
    ASSERT_EQ(lleno.BotonesOpciones.size(), 1 + 34);
    EXPECT_EQ(lleno.BotonesOpciones.at(13), lleno.Command6);
    EXPECT_EQ(lleno.BotonesOpciones.at(14), lleno.Command3);
    EXPECT_EQ(lleno.BotonesOpciones.last(), lleno.cmdCancelar);
    // Place 13 is the third column of the third row; "Salir" the fourth of the seventh.
    EXPECT_EQ(lleno.Command6->x(), lleno.BotonesOpciones.at(3)->x());
    EXPECT_EQ(lleno.Command6->y(), lleno.BotonesOpciones.at(11)->y());
    EXPECT_EQ(lleno.cmdCancelar->x(), lleno.BotonesOpciones.at(4)->x());
    EXPECT_GT(lleno.cmdCancelar->y(), lleno.BotonesOpciones.at(30)->y());
    EXPECT_FALSE(lleno.Command9->isEnabled());

    // A button not offered takes no place: the next one closes the gap.
    OfertaOpciones poco;
    poco.BotonCocina = false;
    FrmOpciones corto(t.app(), poco);
    EXPECT_TRUE(corto.Command2->isHidden());
    EXPECT_EQ(corto.command4->pos(), lleno.Command2->pos());
    EXPECT_TRUE(corto.Command9->isEnabled());
}

// Each opening builds the screen afresh: a caption a key changed and a
// setting changed since the last opening show as they now stand.
TEST_P(AnulacionDocumentoTest, EachOpeningShowsTheCaptionsAndKeysAsTheyNowStand)
{
    t->state<AjustesPantallaVentas>().MostrarTodasFamilias = true;
    t->state<EstadoPantallaVentas>().TodasFamilias = false;
    t.dialogs().expect(QStringLiteral("frmopciones"), [](QDialog &d) {
        auto &o = static_cast<FrmOpciones &>(d);
        EXPECT_EQ(o.Command19->caption(), QStringLiteral("Mostrar Todas Las Familias"));
        EXPECT_FALSE(o.Command2->isHidden());
        o.Command19->click();
    });
    EXPECT_EQ(MuestraOpciones(t.app(), nullptr, QString()).Codigo, QStringLiteral("TODASFAMILIAS"));
    t.dialogs().verifyAllShown();
    ASSERT_TRUE(t->state<EstadoPantallaVentas>().TodasFamilias);

    t->state<ParametrosCocina>().BotonCocina = false;
    t.dialogs().expect(QStringLiteral("frmopciones"), [](QDialog &d) {
        auto &o = static_cast<FrmOpciones &>(d);
        EXPECT_EQ(o.Command19->caption(), QStringLiteral("Mostrar Las Familias Originales"));
        EXPECT_TRUE(o.Command2->isHidden());
        o.cmdCancelar->click();
    });
    MuestraOpciones(t.app(), nullptr, QString());
    t.dialogs().verifyAllShown();
}

// The automatic budget station: the grid cannot be pressed, the budget
// search opens by itself a moment after the screen, and the screen ends
// with it even when nothing was chosen (no code, the customer kept).
TEST_P(AnulacionDocumentoTest, TheBudgetStationOpensTheBudgetSearchAndEndsWithIt)
{
    const QString marca = t->folder().file(QStringLiteral("PresupuestosAuto.dat"));
    {
        QFile f(marca);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("7"));
    bool buscado = false;
    t.dialogs().expect(QStringLiteral("frmopciones"), [&](QDialog &d) {
        auto &o = static_cast<FrmOpciones &>(d);
        EXPECT_FALSE(o.FrameCentrado->isEnabled());
        EXPECT_FALSE(o.cmdCancelar->isEnabled());
        ASSERT_TRUE(o.Timer1->isActive());
        EXPECT_EQ(o.Timer1->interval(), 200);
        t.dialogs().expect(QStringLiteral("FrmBuscaPresupuesto"), [&](QDialog &b) {
            buscado = true;
            b.reject();
        });
        QTRY_VERIFY_WITH_TIMEOUT(!o.Timer1->isActive() && buscado, 2000);
        EXPECT_EQ(o.result(), int(QDialog::Accepted));
    });
    const ResultadoOpciones r = MuestraOpciones(t.app(), nullptr, QString());
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(buscado);
    EXPECT_EQ(r.Codigo, QString());
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("7"));
    QFile::remove(marca);

    // Without the station's mark the grid is live and nothing opens alone.
    t.dialogs().expect(QStringLiteral("frmopciones"), [](QDialog &d) {
        auto &o = static_cast<FrmOpciones &>(d);
        EXPECT_TRUE(o.FrameCentrado->isEnabled());
        EXPECT_FALSE(o.Timer1->isActive());
        o.cmdCancelar->click();
    });
    MuestraOpciones(t.app(), nullptr, QString());
    t.dialogs().verifyAllShown();
}

// The system keys: "Reiniciar IP" without an address service says so, and
// "Soporte" asks first; the screen stays after both.
TEST_P(AnulacionDocumentoTest, TheSystemKeysTellAndTheScreenStays)
{
    t.dialogs().expect(QStringLiteral("frmopciones"), [this](QDialog &d) {
        auto &o = static_cast<FrmOpciones &>(d);
        aviso(QStringLiteral("No hay servicio de IP pública configurado"));
        o.SonicClickUltra5->click();
        EXPECT_TRUE(o.isVisible());
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea solicitar ayuda online?"));
            EXPECT_TRUE(t->state<EstadoFrmMensaje>().EsImportante);
            m.reject();
        });
        o.fpEmer->click();
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &m) { m.accept(); });
        t.dialogs().expect(QStringLiteral("Form1"), ScriptedDialogs::reject());
        o.fpEmer->click();
        EXPECT_TRUE(o.isVisible());
        o.cmdCancelar->click();
    });
    t->state<EstadoVenta>().PonClienteActual(QStringLiteral("7"));
    MuestraOpciones(t.app(), nullptr, QString());
    t.dialogs().verifyAllShown();
    // "Salir" leaves the sale without customer.
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QString());
}

// The customer accounts key asks for the right PAGOS_CLI: refused, the
// screen stays and says so; the right key opens the accounts over the
// options screen, which stays open once they close, as it does after the
// set-menu composition.
TEST_P(AnulacionDocumentoTest, TheCustomerAccountsKeyAsksForItsRight)
{
    t->state<EstadoVenta>().PonCodigoOperadorActual({});
    t.dialogs().expect(QStringLiteral("frmopciones"), [this](QDialog &d) {
        auto &o = static_cast<FrmOpciones &>(d);
        t.dialogs().expect(QStringLiteral("FrmClave"), ScriptedDialogs::reject());
        aviso(QStringLiteral("No tiene privilegios para acceder a esta zona"));
        o.Command12->click();
        EXPECT_TRUE(o.isVisible());
        test::TecleaClave(t, QStringLiteral("1234"));
        t.dialogs().expect(QStringLiteral("FrmControlClientes"), ScriptedDialogs::reject());
        o.Command12->click();
        EXPECT_TRUE(o.isVisible());
        t.dialogs().expect(QStringLiteral("FrmConfiguraMenu"), ScriptedDialogs::reject());
        o.Command24->click();
        EXPECT_TRUE(o.isVisible());
        EXPECT_EQ(o.Accion, AccionOpciones::Salir);
        o.cmdCancelar->click();
    });
    MuestraOpciones(t.app(), nullptr, QString());
    t.dialogs().verifyAllShown();
}

// With the camera link on, a whole annulment tells the CCTV queue the
// annulling document and each of its lines, and every copy printed again
// (the annulment's own print too) is one event; with it off nothing is
// queued.
TEST_P(AnulacionDocumentoTest, AnAnnulmentAndACopyAreTheCamerasEvents)
{
    const auto tipos = [&] { return test::TomaEventosCamaras(t.app()); };
    const QString codigo = ticket(41);
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo));
    ASSERT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), codigo));
    EXPECT_EQ(tipos(), QStringList());

    test::ConCamarasEnCola(t.app());
    const QString otro = ticket(42);
    ASSERT_TRUE(REpiteUltimoDoc(t.app(), otro));
    EXPECT_EQ(tipos(), QStringList{QStringLiteral("Repite ") + otro + QStringLiteral(" 5,50")});
    ASSERT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), otro));
    const QString anula = c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?"), {otro})
                              .text(QStringLiteral("Documento"));
    const QStringList lineas = tipos();
    ASSERT_EQ(lineas.size(), 4) << lineas.join(u'\n').toStdString();
    const QString compacto = anula.left(2) + QString::number(anula.mid(2).toLongLong());
    EXPECT_EQ(lineas.at(0), QStringLiteral("Anula ") + compacto + QStringLiteral("*1 -5,50"));
    EXPECT_EQ(lineas.at(1), QStringLiteral("--2 Café"));
    EXPECT_EQ(lineas.at(2), QStringLiteral("--1 Tostada"));
    EXPECT_TRUE(lineas.at(3).startsWith(QStringLiteral("Repite ") + anula + u' '));
    t->state<EstadoCamaras>().ConCamaras = false;
}

// The electronic receipt of an annulment: one JSON line for the connector,
// numbers with the engine's decimal mark (an amount handed over that was not
// noted is written "0", as any number that is none), quotes in a
// description escaped.
TEST_P(AnulacionDocumentoTest, AnAnnulmentOfAnElectronicReceiptIsSentToTheConnector)
{
    const QString codigo = ticket(41);
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET ReceverQr = 'QR123', ReceverQrCliente = 'C9' WHERE Documento = ?"), {codigo});
    c().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET Descripcion = ? WHERE Documento = ? AND Linea = 1"),
                {QStringLiteral("Café \"solo\" d'Ana"), codigo});
    // Without the connector's folder nothing is written.
    ASSERT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), codigo));
    const QString anulacion = c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?"), {codigo})
                                  .text(QStringLiteral("Documento"));
    EXPECT_FALSE(QDir(t.folder().file(QStringLiteral("ConectorRecever/INPUT"))).exists());

    QDir().mkpath(t.folder().file(QStringLiteral("ConectorRecever")));
    // The receipt carries the annulment's time to the second.
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Hora = ? WHERE Documento = ?"),
                {QDateTime(QDate(2024, 3, 5), QTime(10, 0, 17)), anulacion});
    const QString d = isServer() ? QStringLiteral(".") : QStringLiteral(",");
    const QString esperado =
        QStringLiteral("{\"tipo\":\"ticket\",\"qr\":\"C9\",\"doc\":\"") + anulacion
        + QStringLiteral("\",\"fecha\":\"05/03/2024 10:00:17\",\"devolucion\":\"QR123\",\"total\":\"-5%1 5\",\"recibido\":\"0\","
                         "\"cambio\":\"0\",\"subtotal\":\"-5\",\"iva\":{\"10\":\"-0%1 5\"},\"lineas\":["
                         "{\"cantidad\":\"-2\",\"precioUnitario\":\"1%1 5\",\"descripcion\":\"Café \\\"solo\\\" d'Ana\",\"precio\":\"-3\"},"
                         "{\"cantidad\":\"-1\",\"precioUnitario\":\"2%1 5\",\"descripcion\":\"Tostada\",\"precio\":\"-2%1 5\"}],"
                         "\"datos_fiscales\":[],\"mensaje\":\"Gracias por su visita\"}")
              .arg(d)
              .remove(u' ');
    EXPECT_EQ(TextoReceverAnulacion(t.app(), anulacion, QStringLiteral("QR123"), QStringLiteral("C9")).remove(u' '),
              esperado);
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
    ASSERT_TRUE(GeneraFicheroReceverAnulacion(t.app(), anulacion, QStringLiteral("QR123"), QStringLiteral("C9")));
    QFile f(t.folder().file(QStringLiteral("ConectorRecever/INPUT/ticket-05032024100000.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray escrito = f.readAll();
    EXPECT_TRUE(escrito.endsWith("}\r\n"));
    EXPECT_TRUE(escrito.contains("Caf\xe9 \\\"solo\\\" d'Ana"));
}

// The electronic receipt of a sale or a copy: the connector's line as it
// lays it out, blanks included, the stored time to the second, the series
// and number without leading zeros; a delivery note, a budget or a
// pro-forma writes nothing, and neither does a till without the connector.
TEST_P(AnulacionDocumentoTest, TheReceiptOfASaleIsTheConnectorsLine)
{
    const QString codigo = ticket(41);
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Hora = ? WHERE Documento = ?"),
                {QDateTime(QDate(2024, 3, 4), QTime(9, 30, 17)), codigo});
    c().execute(QStringLiteral("UPDATE LineasVentasSinZeta SET Descripcion = ? WHERE Documento = ? AND Linea = 1"),
                {QStringLiteral(" Café d'Ana"), codigo});
    const QString entrada = t.folder().file(QStringLiteral("ConectorRecever/INPUT"));
    ASSERT_TRUE(PreparaCopiaGuardada(t.app(), codigo, true));
    EXPECT_FALSE(GeneraFicheroRecever(t.app(), codigo, QStringLiteral("QR7")));
    EXPECT_FALSE(QDir(entrada).exists());

    QDir().mkpath(t.folder().file(QStringLiteral("ConectorRecever")));
    for (const char *otro : {"AA0000000000041", "PA0000000000041", "XA0000000000041"}) {
        SCOPED_TRACE(otro);
        EXPECT_FALSE(GeneraFicheroRecever(t.app(), QString::fromLatin1(otro), QStringLiteral("QR7")));
        EXPECT_FALSE(QDir(entrada).exists());
    }
    const QString d = isServer() ? QStringLiteral(".") : QStringLiteral(",");
    const QString esperado =
        QStringLiteral("{\"tipo\":\"ticket\",\"qr\":\"QR7\",\"doc\":\"A41\",\"fecha\":\"04/03/2024 09:30:17\", "
                       "\"total\": \"5@5\",\"recibido\":\"0\",\"cambio\":\"0\",\"subtotal\": \"5\",\"iva\":{\"10\":\"0@5\"},"
                       "\"lineas\":[ {\"cantidad\":\"2\",\"precioUnitario\": \"1@5\",\"descripcion\":\" Café d'Ana\",\"precio\": \"3\" } , "
                       "{\"cantidad\":\"1\",\"precioUnitario\": \"2@5\",\"descripcion\":\"Tostada\",\"precio\": \"2@5\" }],"
                       "\"datos_fiscales\" :[],\"mensaje\": \"Gracias por su visita\" }")
            .replace(u'@', d);
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
    ASSERT_TRUE(GeneraFicheroRecever(t.app(), codigo, QStringLiteral("QR7")));
    t.dialogs().verifyAllShown();
    const QStringList escritos = QDir(entrada).entryList(QDir::Files);
    ASSERT_EQ(escritos.size(), 1);
    QFile f(QDir(entrada).filePath(escritos.first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(f.readAll()), esperado + QStringLiteral("\r\n"));
}

// "Recupera lineas doc": a stored ticket chosen by type and number, of the
// open or a closed period, hands its lines over; one stored nowhere is told.
TEST_P(AnulacionDocumentoTest, TheLinesOfAStoredDocumentAreHandedToTheSale)
{
    ticket(41);
    ticket(12, QStringLiteral("CON"), true);
    for (const QString &numero : {QStringLiteral("41"), QStringLiteral("12")}) {
        t.dialogs().expect(QStringLiteral("FrmTipo"), ScriptedDialogs::clickButton(QStringLiteral("CmdTicket")));
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [&](QDialog &d) {
            EXPECT_EQ(static_cast<FrmCambiaCantidad &>(d).txtCantidad->text(), QStringLiteral("41"));
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(numero);
            static_cast<FrmCambiaCantidad &>(d).accept();
        });
        const ResultadoOpciones r = TraerDatosDocumento(t.app(), nullptr, QString());
        t.dialogs().verifyAllShown();
        EXPECT_EQ(r.DocumentoTraido, QStringLiteral("TA") + numero.rightJustified(13, u'0'));
        ASSERT_EQ(r.LineasTraer.size(), 2);
        EXPECT_EQ(r.LineasTraer.at(1).CodigoArticulo, QStringLiteral("TOSTA"));
    }
    t.dialogs().expect(QStringLiteral("FrmTipo"), ScriptedDialogs::clickButton(QStringLiteral("CmdTicket")));
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [&](QDialog &d) {
        static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("99"));
        static_cast<FrmCambiaCantidad &>(d).accept();
    });
    aviso(QStringLiteral("No existe el Ticket, en el resumen de Ventas"));
    EXPECT_TRUE(TraerDatosDocumento(t.app(), nullptr, QString()).LineasTraer.isEmpty());
    // Cancelled: nothing.
    t.dialogs().expect(QStringLiteral("FrmTipo"), ScriptedDialogs::clickButton(QStringLiteral("cmdCancelar")));
    EXPECT_TRUE(TraerDatosDocumento(t.app(), nullptr, QString()).LineasTraer.isEmpty());
    t.dialogs().verifyAllShown();
}

// The print switches are stored in the local settings and told to the
// sales screen; under certified invoicing they stay on.
TEST_P(AnulacionDocumentoTest, ThePrintSwitchesAreStoredAndReturnTheirCode)
{
    auto &a = t->state<AjustesImpresion>();
    a.ImprimeTicket = a.ImprimeTicketFijo = true;
    const auto valor = [this](const char *codigo) {
        return t->state<DataEnvironment>().Connection2().session()
            .query(QStringLiteral("SELECT Valor FROM ParametrosLocales WHERE Codigo = ?"), {QString::fromLatin1(codigo)})
            .text(QStringLiteral("Valor"));
    };
    CreaParametrosLocales(t.app());
    AbreConexionLocal(t.app());
    const FinAccionOpciones f = CambiaImprimeTicket(t.app());
    EXPECT_TRUE(f.cierra);
    EXPECT_EQ(f.codigo, QStringLiteral("CAMBIOTICKET"));
    EXPECT_FALSE(a.ImprimeTicket);
    EXPECT_FALSE(a.ImprimeTicketFijo);
    EXPECT_EQ(valor("IMPRIME_TICKET"), QStringLiteral("N"));
    t->state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
    EXPECT_FALSE(CambiaImprimeTicket(t.app()).cierra);
    EXPECT_TRUE(a.ImprimeTicket);
    EXPECT_FALSE(a.ImprimeTicketFijo);
    EXPECT_EQ(valor("IMPRIME_TICKET"), QStringLiteral("N"));
}

// The discount of the open table: up to 100 is applied and stored, more is
// refused, a cancelled keypad changes nothing and keeps the screen.
TEST_P(AnulacionDocumentoTest, TheTableDiscountIsAppliedUpToAHundred)
{
    // ANA has every right.
    CargaOperadoresHuellas(t.app());
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    t->state<EstadoVenta>().PonMesaActual(QStringLiteral("1"));
    const auto descuento = [this] {
        return c().query(QStringLiteral("SELECT Descuento FROM DefMesas WHERE nMesa = '1'")).number(QStringLiteral("Descuento"));
    };
    const struct {
        const char *tecleado;
        bool cancela;
        const char *aviso;
        bool cierra;
        double guardado;
    } casos[] = {
        {"100", false, "Se aplica un descuento del 100%", true, 100},
        {"100,01", false, "El importe es mayor al 100%", true, 100},
        {"7,5", false, "Se aplica un descuento del 7,5%", true, 7.5},
        {"", true, nullptr, false, 7.5},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
            auto &k = static_cast<FrmCambiaCantidad &>(d);
            if (caso.cancela) {
                k.reject();
                return;
            }
            k.txtCantidad->setText(QString::fromUtf8(caso.tecleado));
            k.accept();
        });
        if (caso.aviso)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this, &caso](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(caso.aviso));
                d.accept();
            });
        EXPECT_EQ(DescuentoMesaOpciones(t.app(), nullptr).cierra, caso.cierra);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(descuento(), caso.guardado);
    }
    EXPECT_EQ(t->state<EstadoVenta>().DescuentoActual, 7.5);
}

// The tips jar takes a positive cash amount only.
TEST_P(AnulacionDocumentoTest, TheTipsJarTakesAPositiveAmount)
{
    for (const char *importe : {"0", "5,20"}) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QString::fromLatin1(importe));
            static_cast<FrmCambiaCantidad &>(d).accept();
        });
        EXPECT_FALSE(AnadeBoteOpciones(t.app(), nullptr).cierra);
    }
    const db::Recordset rs = c().query(QStringLiteral("SELECT Importe, FormaPago, Responsable, Documento FROM bote"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.number(QStringLiteral("Importe")), 5.2);
    EXPECT_EQ(rs.text(QStringLiteral("Responsable")), QStringLiteral("Propina LUIS"));
    // A tip put in by hand came with no document.
    EXPECT_EQ(rs.text(QStringLiteral("Documento")), QString());
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) { static_cast<FrmCambiaCantidad &>(d).reject(); });
    EXPECT_TRUE(AnadeBoteOpciones(t.app(), nullptr).cierra);
}

// The VAT toggle of the open table: the caption follows the place's prices
// and the table's flag, and two presses bring the flag back.
TEST_P(AnulacionDocumentoTest, TheVatToggleTurnsTheTablesPricesRoundAndBack)
{
    t->state<EstadoVenta>().PonMesaActual(QStringLiteral("1"));
    const QString lugar = c().query(QStringLiteral("SELECT Lugar FROM DefMesas WHERE nMesa = '1'")).text(QStringLiteral("Lugar"));
    const struct {
        bool incluido;
        int desactiva;  // -1 null
        bool ivaDesactivado;
        bool guardado;  // DesactivaIva after one press
    } casos[] = {
        {true, -1, false, false},
        {true, 1, false, false},
        {true, 0, true, true},
        {false, 1, true, false},
        {false, 0, false, true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.incluido << ' ' << caso.desactiva);
        c().execute(QStringLiteral("UPDATE LugaresServicios SET IvaIncluido = ? WHERE Codigo = ?"), {caso.incluido, lugar});
        c().execute(QStringLiteral("UPDATE DefMesas SET DesactivaIva = ? WHERE nMesa = '1'"),
                    {caso.desactiva < 0 ? QVariant() : QVariant(caso.desactiva == 1)});
        IvaMesaOpciones iva = EstaDesactivadoIva(t.app(), QStringLiteral("1"));
        EXPECT_EQ(iva.IvaIncluidoLugar, caso.incluido);
        EXPECT_EQ(iva.IvaDesactivado, caso.ivaDesactivado);
        const auto guardado = [this] {
            return c().query(QStringLiteral("SELECT DesactivaIva FROM DefMesas WHERE nMesa = '1'")).yes(QStringLiteral("DesactivaIva"));
        };
        const FinAccionOpciones f = CambiaIvaMesa(t.app(), iva);
        EXPECT_TRUE(f.cierra);
        EXPECT_EQ(f.codigo, QStringLiteral("CAMBIOIVA"));
        EXPECT_EQ(guardado(), caso.guardado);
        // The next opening reads the new state; its press turns it back.
        IvaMesaOpciones otra = EstaDesactivadoIva(t.app(), QStringLiteral("1"));
        EXPECT_EQ(otra.IvaDesactivado, !caso.ivaDesactivado);
        CambiaIvaMesa(t.app(), otra);
        EXPECT_EQ(guardado(), !caso.guardado);
    }
    // On the screen the caption says what a press does.
    t->state<ParametrosPantallaVentas>().MostrarDesactivaIva = true;
    OfertaOpciones o;
    o.MostrarDesactivaIva = true;
    FrmOpciones pantalla(t.app(), o);
    EXPECT_EQ(pantalla.Command13->caption(), QStringLiteral("Desactivar IVA"));
}

// The kitchen resend marks every stored line of the table unsent; No
// leaves everything as it was.
TEST_P(AnulacionDocumentoTest, TheKitchenResendMarksTheTableUnsent)
{
    auto &venta = t->state<EstadoVenta>();
    venta.PonMesaActual(QStringLiteral("1"));
    LineaMesaNueva l = test::LineaMesaDe(QStringLiteral("1"), QStringLiteral("0001"), QStringLiteral("CAFE"), 1, 1.2, 1.2);
    l.Cocina = true;
    l.Fecha = QStringLiteral("05/03/24");
    l.Hora = QStringLiteral("10:00:00");
    const qint64 n = InsertaLineaMesa(t.app(), l);
    LineaTicket enCocina;
    enCocina.Cocina = true;
    venta.AnadeAlFinal(enCocina);

    respuesta(QStringLiteral("¿Desea Reenviar los productos a su lugar de preparación?"), false);
    EXPECT_FALSE(ReenviaOrdenCocina(t.app()).cierra);
    EXPECT_TRUE(DameCocinaLineasMesa(t.app(), QStringLiteral("1")).value(n));
    EXPECT_FALSE(t->state<EstadoPantallaVentas>().ReenvioCocina);

    respuesta(QStringLiteral("¿Desea Reenviar los productos a su lugar de preparación?"), true);
    const FinAccionOpciones f = ReenviaOrdenCocina(t.app());
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(f.cierra);
    EXPECT_EQ(f.codigo, QStringLiteral("REENVIO"));
    EXPECT_FALSE(DameCocinaLineasMesa(t.app(), QStringLiteral("1")).value(n, true));
    EXPECT_FALSE(venta.LineasTicket.last().Cocina);
    EXPECT_TRUE(t->state<EstadoPantallaVentas>().ReenvioCocina);
}

// The back office starts from the program folder, with no shell; a missing
// program is named in the notice.
TEST_P(AnulacionDocumentoTest, TheBackOfficeStartsFromTheProgramFolderOrIsNamedMissing)
{
    CargaOperadoresHuellas(t.app());
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    const QString ruta = t.folder().file(QStringLiteral("backoffice"));
    aviso(QStringLiteral("La ruta ") + ruta
          + QStringLiteral("\r no es valida\rLa ruta sera cambiada en backoffice -> actualizar base de datos"));
    EXPECT_FALSE(AccesoBackOffice(t.app()));
    t.dialogs().verifyAllShown();

    const QString marca = t.folder().file(QStringLiteral("arrancado"));
    t.folder().write(QStringLiteral("backoffice"), ("#!/bin/sh\ntouch '" + marca + "'\n").toUtf8());
    QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(AccesoBackOffice(t.app()));
    QElapsedTimer reloj;
    reloj.start();
    while (!QFileInfo::exists(marca) && reloj.elapsed() < 5000)
        QThread::msleep(10);
    EXPECT_TRUE(QFileInfo::exists(marca));
}

// A gift ticket is one line with the gift text and no prices; a document
// stored under a print modifier prints the modifier's line. Neither changes
// the stored document.
TEST_P(AnulacionDocumentoTest, AGiftTicketAndAPrintModifierPrintOneLine)
{
    const QString codigo = ticket(41);
    const struct {
        const char *modificador, *cantidad;
        bool regalo;
        const char *linea;  // the one line printed, "" the real lines
        bool precios;
    } casos[] = {
        {"0", "0", false, "", true},
        {"0", "0", true, "Ticket Regalo", false},
        {"Comida empresa", "3", false, "3 Comida empresa", true},
        {"Comida empresa", "3", true, "Ticket Regalo", false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.modificador << ' ' << caso.regalo);
        c().execute(QStringLiteral("UPDATE VentasSinZeta SET CodImpresion = ?, NumImpresion = ? WHERE Documento = ?"),
                    {QString::fromUtf8(caso.modificador), QString::fromLatin1(caso.cantidad), codigo});
        const qsizetype antes = impreso().size();
        ASSERT_TRUE(REpiteUltimoDoc(t.app(), codigo, {}, false, caso.regalo));
        const QByteArray copia = impreso().mid(antes);
        const bool reales = !*caso.linea;
        EXPECT_EQ(copia.contains("Tostada"), reales) << copia.toStdString();
        if (!reales) {
            EXPECT_TRUE(copia.contains(caso.linea)) << copia.toStdString();
        }
        EXPECT_EQ(copia.contains("5,50"), caso.precios) << copia.toStdString();
        EXPECT_EQ(cabecera(codigo), QStringLiteral("5.5 0 5 0 TA vigente"));
        const db::Recordset rs = c().query(QStringLiteral("SELECT CodImpresion FROM VentasSinZeta WHERE Documento = ?"), {codigo});
        EXPECT_EQ(rs.text(QStringLiteral("CodImpresion")), QString::fromUtf8(caso.modificador));
    }
}

// A whole annulment of a document stored under a print modifier keeps the
// modifier and turns its copies, as it turns the lines' quantities.
TEST_P(AnulacionDocumentoTest, AWholeAnnulmentTurnsThePrintModifiersCopies)
{
    const QString codigo = ticket(41);
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET CodImpresion = ?, NumImpresion = ? WHERE Documento = ?"),
                {QStringLiteral("Comida empresa"), QStringLiteral("3"), codigo});
    ASSERT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), codigo));
    const db::Recordset rs = c().query(
        QStringLiteral("SELECT CodImpresion, NumImpresion FROM VentasSinZeta WHERE DocumentoAnula = ?"), {codigo});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("CodImpresion")), QStringLiteral("Comida empresa"));
    EXPECT_EQ(rs.text(QStringLiteral("NumImpresion")).trimmed(), QStringLiteral("-3"));
}

// The kind chooser answers the kind of the key pressed; "Salir" or any other
// close answers nothing.
TEST_P(AnulacionDocumentoTest, TheKindChooserAnswersTheKeyPressedOrNothing)
{
    struct Caso {
        const char *tecla;
        std::optional<QString> tipo;
    } const casos[] = {{"CmdTicket", QStringLiteral("T")}, {"CmdFactura", QStringLiteral("F")},
                       {"cMDaLBARAN", QStringLiteral("A")}, {"Command1", QStringLiteral("U")},
                       {"cmdCancelar", std::nullopt}, {nullptr, std::nullopt}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tecla ? caso.tecla : "reject");
        FrmTipo tipo(t.app(), false, QStringLiteral("TA7"));
        t.dialogs().expect(QStringLiteral("FrmTipo"), caso.tecla ? ScriptedDialogs::clickButton(QString::fromLatin1(caso.tecla))
                                                                 : ScriptedDialogs::reject());
        t->dialogs().show(tipo);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(tipo.Resultado(), caso.tipo);
    }
}

// The debt collection screen opened with no document asks its kind on this
// chooser, in its short form: the question on it, only the ticket, invoice
// and delivery note keys and "Salir"; the kind chosen asks that kind's
// number, "Salir" leaves the screen empty.
TEST_P(AnulacionDocumentoTest, TheDebtScreenAsksTheKindOnTheKindChooser)
{
    RegistraEleccionTipoDocumento(t.app());
    t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("antes");
    const struct {
        const char *tecla;
        const char *numero;  // the keypad's question; nullptr: none asked
    } casos[] = {{"CmdFactura", "¿Qué nº de Factura que desea Cobrar?"},
                 {"cMDaLBARAN", "¿Qué nº de Albaran que desea Cobrar?"},
                 {"cmdCancelar", nullptr}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecla);
        FrmCobroDebidos cobro(t.app());
        t.dialogs().expect(QStringLiteral("FrmCobroDebidos"), [&](QDialog &d) {
            QCoreApplication::processEvents();
            if (d.isVisible())
                d.reject();
        });
        t.dialogs().expect(QStringLiteral("FrmTipo"), [&](QDialog &d) {
            auto &tipo = static_cast<FrmTipo &>(d);
            EXPECT_EQ(tipo.Label1->text(), QStringLiteral("¿Qué Tipo de documento desea Cobrar?"));
            QStringList visibles;
            for (const auto *b : d.findChildren<ui::TouchButton *>())
                if (!b->isHidden())
                    visibles << b->objectName();
            visibles.sort();
            EXPECT_EQ(visibles, (QStringList{QStringLiteral("CmdFactura"), QStringLiteral("CmdTicket"),
                                             QStringLiteral("cMDaLBARAN"), QStringLiteral("cmdCancelar")}));
            ScriptedDialogs::clickButton(QString::fromLatin1(c.tecla))(d);
        });
        if (c.numero)
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &k) {
                EXPECT_EQ(static_cast<FrmCambiaCantidad &>(k).lblTitulo->text(), QString::fromUtf8(c.numero));
                k.reject();
            });
        t->dialogs().show(cobro);
        t.dialogs().verifyAllShown();
    }
    // The question asked leaves the one held before it.
    EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("antes"));
}

// Each key of the kind chooser shows its picture of the drawings store.
TEST_P(AnulacionDocumentoTest, TheKindChooserKeysShowTheirPictures)
{
    namespace D = ui::FrmDibujosMesas;
    FrmTipo tipo(t.app(), false, QStringLiteral("TA7"));
    const struct {
        ui::TouchButton *tecla;
        QPixmap dibujo;
    } casos[] = {
        {tipo.CmdTicket, D::NuevosimagenBotones128(2)},   {tipo.CmdFactura, D::NuevosimagenBotones128(2)},
        {tipo.cMDaLBARAN, D::NuevosimagenBotones128(2)},  {tipo.Command1, D::NuevosimagenBotones128(2)},
        {tipo.Check2, D::NuevosimagenBotones128(2)},      {tipo.SonicClickUltra1, D::NuevosimagenBotones128(2)},
        {tipo.cmdCancelar, D::ImageList128(1)},           {tipo.CmdPuerto, D::ImageList128(26)},
        {tipo.cmdImpresora, D::ImageList128(10)},         {tipo.BtnEmail, D::ImageList2(1)},
        {tipo.SonicClickUltra2, D::ImageList2(2)},
    };
    for (const auto &c : casos) {
        ASSERT_FALSE(c.dibujo.isNull()) << c.tecla->objectName().toStdString();
        EXPECT_EQ(c.tecla->picture().toImage(), c.dibujo.toImage()) << c.tecla->objectName().toStdString();
    }
}

// The copy chooser's gift ticket, offered in shop mode: it asks for a copy
// without prices; turned off again, the copy stays without prices.
TEST_P(AnulacionDocumentoTest, TheGiftTicketChoiceAsksForACopyWithoutPrices)
{
    EXPECT_TRUE(FrmTipo(t.app(), false, QString()).SonicClickUltra1->isHidden());
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    EXPECT_TRUE(FrmTipo(t.app(), true, QString()).SonicClickUltra1->isHidden());
    FrmTipo tipo(t.app(), false, QString());
    EXPECT_FALSE(tipo.SonicClickUltra1->isHidden());
    tipo.SonicClickUltra1->click();
    EXPECT_TRUE(tipo.CopiaTicketRegalo);
    EXPECT_TRUE(tipo.CopiaSinValorar);
    EXPECT_EQ(tipo.SonicClickUltra1->foreColor(), QColor(255, 0, 0));
    // "Sin valorar" pressed now turns itself on (red edge), then off (black
    // edge): the gift ticket stays.
    EXPECT_FALSE(tipo.Check2->borderColor().isValid());
    tipo.Check2->click();
    EXPECT_TRUE(tipo.CopiaSinValorar);
    EXPECT_EQ(tipo.Check2->borderColor(), QColor(255, 0, 0));
    tipo.Check2->click();
    EXPECT_FALSE(tipo.CopiaSinValorar);
    EXPECT_EQ(tipo.Check2->borderColor(), QColor(0, 0, 0));
    EXPECT_TRUE(tipo.CopiaTicketRegalo);
    tipo.Check2->click();
    tipo.SonicClickUltra1->click();
    EXPECT_FALSE(tipo.CopiaTicketRegalo);
    EXPECT_TRUE(tipo.CopiaSinValorar);
    EXPECT_EQ(tipo.SonicClickUltra1->foreColor(), QColor(0x1C, 0x1C, 0x1C));
}

// "Recever" of the copy chooser: the identifier typed goes with the copy of
// a ticket, which is then sent to the e-receipt connector and not printed;
// the identifier serves that copy only. A cancelled prompt types nothing and
// the kind can still be chosen.
TEST_P(AnulacionDocumentoTest, ACopyWithATypedReceiptIdentifierIsSentNotPrinted)
{
    QDir().mkpath(t.folder().file(QStringLiteral("ConectorRecever")));
    const QString codigo = ticket(41);
    t->state<EstadoVenta>().PonCodigoOperadorActual({});
    const auto teclado = [this](const QString &valor, const QString &pantalla = QStringLiteral("FrmCambiaCantidad2")) {
        t.dialogs().expect(pantalla, [this, valor](QDialog &d) {
            if (valor.isEmpty()) {
                d.reject();
                return;
            }
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(valor);
            d.accept();
        });
    };
    for (const bool cancela : {true, false}) {
        SCOPED_TRACE(cancela);
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        if (DebePedirClave(t.app(), QString(), QStringLiteral("C_REPITE")))
            test::TecleaClave(t, QStringLiteral("1234"));
        t.dialogs().expect(QStringLiteral("FrmTipo"), [&](QDialog &d) {
            auto &tipo = static_cast<FrmTipo &>(d);
            EXPECT_FALSE(tipo.SonicClickUltra2->isHidden());
            tipo.SonicClickUltra2->click();
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Qué Tipo de documento desea Repetir?"));
            tipo.CmdTicket->click();
        });
        teclado(cancela ? QString() : QStringLiteral("778899"));
        teclado(QStringLiteral("41"), QStringLiteral("FrmCambiaCantidad2"));
        if (!cancela)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
        CmdRepetirClick(t.app(), nullptr, QString());
        t.dialogs().verifyAllShown();
        EXPECT_EQ(impreso().isEmpty(), !cancela);
        EXPECT_EQ(t->state<EstadoRecever>().ClienteRecever, QString());
    }
    QDir entrada(t.folder().file(QStringLiteral("ConectorRecever/INPUT")));
    ASSERT_EQ(entrada.entryList(QDir::Files).size(), 1);
    QFile f(entrada.filePath(entrada.entryList(QDir::Files).first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A sale's receipt names it by series and number, without the leading zeros.
    EXPECT_TRUE(f.readAll().contains("\"qr\":\"778899\",\"doc\":\"" + codigo.mid(1, 1).toLatin1()
                                     + QByteArray::number(codigo.mid(2).toLongLong()) + "\""));
    f.close();

    // Two receipts sent within one second each get a file of their own.
    t->clock().useSystemTime();
    for (int i = 0; i < 2; ++i) {
        if (DebePedirClave(t.app(), QString(), QStringLiteral("C_REPITE")))
            test::TecleaClave(t, QStringLiteral("1234"));
        t.dialogs().expect(QStringLiteral("FrmTipo"), [&](QDialog &d) {
            auto &tipo = static_cast<FrmTipo &>(d);
            tipo.SonicClickUltra2->click();
            tipo.CmdTicket->click();
        });
        teclado(QStringLiteral("778899"));
        teclado(QStringLiteral("41"), QStringLiteral("FrmCambiaCantidad2"));
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
        CmdRepetirClick(t.app(), nullptr, QString());
        t.dialogs().verifyAllShown();
    }
    const QStringList ficheros = entrada.entryList(QDir::Files);
    ASSERT_EQ(ficheros.size(), 3);
    for (const QString &nombre : ficheros) {
        QFile g(entrada.filePath(nombre));
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_EQ(g.readAll().count("\r\n"), 1) << nombre.toStdString();
    }
}

// A copy with a receipt identifier: a ticket or an invoice goes to the
// connector unprinted, a delivery note has no receipt and is neither
// printed nor sent; without an identifier the delivery note prints. The
// identifier serves one copy.
TEST_P(AnulacionDocumentoTest, ADeliveryNoteCopyWithAnIdentifierIsNeitherPrintedNorSent)
{
    QDir().mkpath(t.folder().file(QStringLiteral("ConectorRecever")));
    auto &impresoras = t->state<AjustesImpresoras>();
    impresoras.ImpresoraFactura = impresoras.ImpresoraAlbaranes = QStringLiteral("COM1");
    const QString entrada = t.folder().file(QStringLiteral("ConectorRecever/INPUT"));
    const struct {
        const char *tipo, *qr;
        bool impreso, enviado;
    } casos[] = {{"T", "55", false, true}, {"F", "55", false, true}, {"A", "55", false, false}, {"A", "", true, false}};
    int numero = 60;
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + caso.qr);
        const QString codigo = ticket(++numero, QStringLiteral("CON"), false, QString::fromLatin1(caso.tipo));
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        QDir(entrada).removeRecursively();
        t->state<EstadoRecever>().ClienteRecever = QString::fromLatin1(caso.qr);
        if (*caso.qr)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
        EXPECT_EQ(REpiteUltimoDoc(t.app(), codigo), caso.enviado || caso.impreso);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(!impreso().isEmpty(), caso.impreso);
        EXPECT_EQ(!QDir(entrada).entryList(QDir::Files).isEmpty(), caso.enviado);
        EXPECT_EQ(t->state<EstadoRecever>().ClienteRecever, QString());
    }
}

// The choice of how much to take back: "Salir" ends the command at once;
// the choice closed without a key goes on to the whole annulment, whose
// own type chooser comes next.
TEST_P(AnulacionDocumentoTest, TheAnnulChoiceClosedWithoutAKeyAnnulsTheWholeDocument)
{
    t->state<ParametrosDocumentos>().AnulacionOpciones = true;
    t->state<EstadoVenta>().PonCodigoOperadorActual({});
    for (const bool salir : {true, false}) {
        SCOPED_TRACE(salir);
        t.dialogs().expect(QStringLiteral("FrmOpcionesAnulacion"), [salir](QDialog &d) {
            auto &opciones = static_cast<FrmOpcionesAnulacion &>(d);
            salir ? opciones.Command3->click() : opciones.reject();
        });
        if (!salir) {
            if (DebePedirClave(t.app(), QString(), QStringLiteral("C_ANULA")))
                test::TecleaClave(t, QStringLiteral("1234"));
            t.dialogs().expect(QStringLiteral("FrmTipo"), [this](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Qué Tipo de documento desea Anular?"));
                d.reject();
            });
        }
        CmdAbonoClick(t.app(), nullptr);
        t.dialogs().verifyAllShown();
    }
    t->state<ParametrosDocumentos>().AnulacionOpciones = false;
}

// The repeat command copies a document by kind and number with the kind's
// own rules: only a ticket goes to a receipt identifier (an invoice or a
// delivery note prints and leaves the identifier for the next receipt); a
// delivery note is never a gift ticket, sends no CCTV event and keeps its
// mark; an open-period ticket's event goes only with its print; a
// closed-period ticket's mark is cleared in Ventas, a closed invoice's not.
TEST_P(AnulacionDocumentoTest, TheRepeatCommandKeepsEachKindsRules)
{
    QDir().mkpath(t.folder().file(QStringLiteral("ConectorRecever")));
    const QString entrada = t.folder().file(QStringLiteral("ConectorRecever/INPUT"));
    auto &impresoras = t->state<AjustesImpresoras>();
    impresoras.ImpresoraFactura = impresoras.ImpresoraAlbaranes = QStringLiteral("COM1");
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    t->state<EstadoVenta>().PonCodigoOperadorActual({});
    test::ConCamarasEnCola(t.app());
    const struct {
        const char *tipo;
        bool cerrado;
        const char *qr;
        bool impreso, enviado, camaras, marcado;
    } casos[] = {
        {"T", false, "55", false, true, false, true}, {"T", false, "", true, false, true, false},
        {"T", true, "55", false, true, true, true},   {"T", true, "", true, false, true, false},
        {"F", false, "55", true, false, true, false}, {"F", true, "", true, false, true, true},
        {"A", false, "55", true, false, false, true}, {"A", true, "", true, false, false, true},
    };
    int numero = 70;
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.tipo) + (caso.cerrado ? " cerrado " : " abierto ") + caso.qr);
        const QString tipoDoc = QString::fromLatin1(caso.tipo);
        const QString codigo = ticket(++numero, QStringLiteral("CON"), caso.cerrado, tipoDoc);
        const QString tabla = caso.cerrado ? QStringLiteral("Ventas") : QStringLiteral("VentasSinZeta");
        c().execute(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET Marcado = ? WHERE Documento = ?"), {true, codigo});
        t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        QDir(entrada).removeRecursively();
        test::TomaEventosCamaras(t.app());
        t->state<EstadoRecever>().ClienteRecever = QString::fromLatin1(caso.qr);
        if (DebePedirClave(t.app(), QString(), QStringLiteral("C_REPITE")))
            test::TecleaClave(t, QStringLiteral("1234"));
        t.dialogs().expect(QStringLiteral("FrmTipo"), [&](QDialog &d) {
            auto &tipo = static_cast<FrmTipo &>(d);
            tipo.SonicClickUltra1->click();
            (tipoDoc == u"T" ? tipo.CmdTicket : tipoDoc == u"F" ? tipo.CmdFactura : tipo.cMDaLBARAN)->click();
        });
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [&](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QString::number(numero));
            d.accept();
        });
        if (caso.enviado)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
        CmdRepetirClick(t.app(), nullptr, QString());
        t.dialogs().verifyAllShown();
        const QByteArray copia = impreso();
        EXPECT_EQ(!copia.isEmpty(), caso.impreso);
        EXPECT_EQ(copia.contains("Ticket Regalo"), caso.impreso && tipoDoc != u"A") << copia.toStdString();
        EXPECT_EQ(!QDir(entrada).entryList(QDir::Files).isEmpty(), caso.enviado);
        EXPECT_EQ(!test::TomaEventosCamaras(t.app()).isEmpty(), caso.camaras);
        EXPECT_EQ(c().query(QStringLiteral("SELECT Marcado FROM ") + tabla + QStringLiteral(" WHERE Documento = ?"), {codigo})
                      .yes(QStringLiteral("Marcado")),
                  caso.marcado);
        EXPECT_EQ(t->state<EstadoRecever>().ClienteRecever,
                  caso.enviado ? QString() : QString::fromLatin1(caso.qr));
    }
    t->state<EstadoCamaras>().ConCamaras = false;
}

// The copy chooser's e-mail key mails a document as a PDF: it is offered
// where the payment screen offers its own (the outbox folder, or an outside
// PDF printer for mail named), not where only reports can be mailed
// (the Telegram copy), and never for an annulment.
TEST_P(AnulacionDocumentoTest, TheCopyChoosersEMailKeyIsOfferedWhereADocumentCanBeMailed)
{
    const struct {
        const char *caso;
        bool carpeta;
        const char *impresoraPdf;
        bool telegram;
        bool anulacion;
        bool ofrecida;
    } casos[] = {
        {"nothing set", false, "", false, false, false},
        {"outbox folder", true, "", false, false, true},
        {"PDF printer for mail", false, "PDF24", false, false, true},
        {"blank PDF printer", false, "   ", false, false, false},
        {"Telegram copy only", false, "", true, false, false},
        {"annulment", true, "PDF24", false, true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        t->state<DispositivosInicio>().EnvioEmailCarpeta = c.carpeta;
        t->state<AjustesImpresoras>().ImpresoraFacturaPdf = QString::fromLatin1(c.impresoraPdf);
        t->state<AjustesCaja>().ConTelegram = c.telegram;
        FrmTipo tipo(t.app(), c.anulacion, QString());
        EXPECT_EQ(!tipo.BtnEmail->isHidden(), c.ofrecida);
    }
}

// The copy chooser's e-mail key, with the outbox in use: a PDF mail of an
// earlier document still waiting is told and kept unless the operator
// cancels it; the addresses typed and confirmed (one without "@" refuses
// the list), and the copy drawn as a PDF left in the outbox under the
// addresses and the installation code. Without the outbox the key is not
// offered.
TEST_P(AnulacionDocumentoTest, ACopyIsEMailedThroughTheOutbox)
{
    {
        FrmTipo tipo(t.app(), false, QString());
        EXPECT_TRUE(tipo.BtnEmail->isHidden());
    }
    const QString buzon = t.folder().file(QStringLiteral("buzon"));
    t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
    t->state<AjustesCaja>().CarpetaEmail = buzon;
    InstalaImpresoraPdf(t.app());
    const auto direccion = [&](const char *texto, bool mas) {
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [this, texto](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Direccion email"));
            static_cast<FrmNuevoCliente &>(d).txtTexto->setText(QString::fromLatin1(texto));
            d.accept();
        });
        respuesta(QStringLiteral("¿Es correcto ") + QString::fromLatin1(texto) + QStringLiteral(" ?"), true);
        respuesta(QStringLiteral("¿Enviar email a mas direcciónes?"), mas);
    };
    {
        FrmTipo tipo(t.app(), false, QString());
        ASSERT_FALSE(tipo.BtnEmail->isHidden());
        auto &pendiente = t->state<EmailDocumento>().EmailCliente;
        pendiente = QStringLiteral("antes@bar.es");
        for (const bool cancela : {false, true}) {
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                          QStringLiteral("Aun esta procesandose el envio un emails de \rantes@bar.es\rEspere por favor ..."));
                d.accept();
            });
            respuesta(QStringLiteral("¿Desea cancelar el envio de emails?"), cancela);
            if (cancela)
                direccion("ana@bar.es", false);
            tipo.BtnEmail->click();
            t.dialogs().verifyAllShown();
            EXPECT_EQ(pendiente, cancela ? QString() : QStringLiteral("antes@bar.es"));
            EXPECT_EQ(tipo.EmailCopia, cancela ? QStringLiteral("ana@bar.es") : QString());
        }
        direccion("ana@bar.es", true);
        direccion("luis@bar.es", false);
        tipo.BtnEmail->click();
        EXPECT_EQ(tipo.EmailCopia, QStringLiteral("ana@bar.es#luis@bar.es"));
        direccion("ana@bar.es", true);
        direccion("luis", false);
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Direcciones de email no validas"));
            d.accept();
        });
        tipo.BtnEmail->click();
        EXPECT_EQ(tipo.EmailCopia, QString());
        t.dialogs().verifyAllShown();
    }
    const QString codigo = ticket(41);
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
    ASSERT_TRUE(EnviaCopiaEmail(t.app(), codigo, QStringLiteral("ana@bar.es#luis@bar.es")));
    t.dialogs().verifyAllShown();
    const QStringList enviados = QDir(buzon).entryList(QDir::Files);
    ASSERT_EQ(enviados, QStringList{NombreAdjuntoBuzon(t.app(), QStringLiteral("ana@bar.es;luis@bar.es"),
                                                       codigo + QStringLiteral(".pdf"))});
    QFile pdf(QDir(buzon).filePath(enviados.first()));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_TRUE(QDir(CarpetaImpresionesPdf(t.app())).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty());
    t->state<DispositivosInicio>().EnvioEmailCarpeta = false;
}

// "Recever" of the annulment chooser: the scanned receipt code finds its
// document, open or closed period, and the chooser closes with its whole
// code; an unknown code says so and the chooser stays.
TEST_P(AnulacionDocumentoTest, TheAnnulmentChooserFindsADocumentByItsScannedReceipt)
{
    const QString abierto = ticket(41);
    const QString cerrado = ticket(42, QStringLiteral("CON"), true);
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET ReceverQr = 'QR-A1' WHERE Documento = ?"), {abierto});
    c().execute(QStringLiteral("UPDATE Ventas SET ReceverQr = 'QR-C2' WHERE Documento = ?"), {cerrado});
    const struct {
        const char *escaneado;
        QString documento;  // "" not found
    } casos[] = {{"QR-A1", abierto}, {"QR-C2", cerrado}, {"QR-X9", QString()}, {"' OR ''='", QString()}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.escaneado);
        t->state<EstadoDialogos>().TextoMensaje = QStringLiteral("¿Qué Tipo de documento desea Anular?");
        FrmTipo tipo(t.app(), true, QString());
        EXPECT_FALSE(tipo.SonicClickUltra2->isHidden());
        EXPECT_FALSE(tipo.SonicClickUltra2->borderColor().isValid());
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Escanea doc a anular"));
            static_cast<FrmNuevoCliente &>(d).txtTexto->setText(QString::fromLatin1(caso.escaneado));
            d.accept();
        });
        if (caso.documento.isEmpty())
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                          QStringLiteral("Documento recever no encontrado, intente anular el documento con el numero documento"));
                d.accept();
            });
        tipo.SonicClickUltra2->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(tipo.result() == QDialog::Accepted, !caso.documento.isEmpty());
        EXPECT_EQ(tipo.Resultado(), caso.documento.isEmpty() ? std::nullopt : std::optional<QString>(caso.documento));
        EXPECT_EQ(tipo.ReceverQrAnulacion, QString::fromLatin1(caso.escaneado));
        // A code read paints the scan key's edge red, found or not.
        EXPECT_EQ(tipo.SonicClickUltra2->borderColor(), QColor(255, 0, 0));
    }
}

// The sale's customer from the options screen: a cancelled pick or a No
// leaves the sale without customer; a Yes stores it on the table.
TEST_P(AnulacionDocumentoTest, TheSalesCustomerIsStoredOnTheTableOnlyWhenConfirmed)
{
    auto &venta = t->state<EstadoVenta>();
    venta.PonMesaActual(QStringLiteral("1"));
    const auto clienteMesa = [this] {
        return c().query(QStringLiteral("SELECT Cliente FROM DefMesas WHERE nMesa = '1'")).text(QStringLiteral("Cliente"));
    };
    QString elegido;
    const struct {
        bool elige, confirma;
    } casos[] = {{false, false}, {true, false}, {true, true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.elige << caso.confirma);
        venta.PonClienteActual(QStringLiteral("7"));
        abreListaClientes([&](FrmClientes2 &picker) {
            if (!caso.elige) {
                picker.cmdSalir->click();
                return;
            }
            picker.MostrarTodos();
            ASSERT_FALSE(picker.Clientes().isEmpty());
            elegido = picker.Clientes().first().CodInterno;
            picker.EligeCliente(0);
        });
        if (caso.elige)
            confirmaCliente(caso.confirma);
        if (!caso.confirma)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Se anula el cliente"));
                d.accept();
            });
        EXPECT_TRUE(OpcionesClientes(t.app(), nullptr).cierra);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(venta.ClienteActual, caso.confirma ? elegido : QStringLiteral("0"));
        EXPECT_EQ(clienteMesa(), caso.confirma ? elegido : QStringLiteral("0"));
    }
}

// A confirmed customer's discount comes off the amount to collect and goes to
// the table with it; a customer without discount leaves the amount taken off
// as it was. With certified invoicing off no tax id is checked.
TEST_P(AnulacionDocumentoTest, TheConfirmedCustomersDiscountIsTakenOffAndStoredOnTheTable)
{
    auto &venta = t->state<EstadoVenta>();
    auto &cobro = t->state<EstadoCobro>();
    venta.PonMesaActual(QStringLiteral("1"));
    const struct {
        double descuento;
        qint64 descontado;  // cents, 123 the value left before
    } casos[] = {{10, 500}, {12.5, 625}, {0, 123}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.descuento);
        venta.PonClienteActual(QStringLiteral("0"));
        cobro.TotalACobrar = 5000;
        cobro.ImporteDescontado = 123;
        abreListaClientes([&](FrmClientes2 &picker) {
            picker.MostrarTodos();
            ASSERT_FALSE(picker.Clientes().isEmpty());
            // A tax id that fails the check: not looked at here.
            c().execute(QStringLiteral("UPDATE Clientes SET Descuento = ?, Dni = '12345678X' WHERE CodInterno = ?"),
                        {caso.descuento, picker.Clientes().first().CodInterno});
            picker.MostrarTodos();
            picker.EligeCliente(0);
        });
        confirmaCliente(true);
        EXPECT_TRUE(OpcionesClientes(t.app(), nullptr).cierra);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(venta.DescuentoActual, caso.descuento);
        EXPECT_EQ(cobro.ImporteDescontado, caso.descontado);
        EXPECT_EQ(c().query(QStringLiteral("SELECT Descuento FROM DefMesas WHERE nMesa = '1'")).number(QStringLiteral("Descuento")),
                  caso.descuento);
        // The question is left in the message text, which no result code matches.
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Es correcto el Cliente ?"));
    }
}

// Under certified invoicing a customer whose tax id fails is refused with the
// important notice, before any confirmation: the sale is left without
// customer, the table keeps its own and the options screen stays.
TEST_P(AnulacionDocumentoTest, ACustomerWithABadTaxIdIsRefusedWithAnImportantNotice)
{
    t->state<EstadoFacturacionCertificada>().FacturacionCertificada = true;
    auto &venta = t->state<EstadoVenta>();
    venta.PonMesaActual(QStringLiteral("1"));
    venta.PonClienteActual(QStringLiteral("7"));
    c().execute(QStringLiteral("UPDATE DefMesas SET Cliente = '0' WHERE nMesa = '1'"));
    abreListaClientes([&](FrmClientes2 &picker) {
        picker.MostrarTodos();
        ASSERT_FALSE(picker.Clientes().isEmpty());
        // Seven digits and a letter: no shape of a tax number.
        c().execute(QStringLiteral("UPDATE Clientes SET Dni = '1234567X' WHERE CodInterno = ?"),
                    {picker.Clientes().first().CodInterno});
        picker.MostrarTodos();
        picker.EligeCliente(0);
    });
    bool importante = false;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("No se puede usar este cliente el CIF/NIF no cumple los requisitos. Modifique el CIF/NIF en la ficha"));
        importante = t->state<EstadoFrmMensaje>().EsImportante;
        d.accept();
    });
    EXPECT_FALSE(OpcionesClientes(t.app(), nullptr).cierra);
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(importante);
    EXPECT_EQ(venta.ClienteActual, QStringLiteral("0"));
    EXPECT_EQ(t->state<EstadoClienteVenta>().CodigoClienteVenta, QStringLiteral("0"));
    EXPECT_EQ(c().query(QStringLiteral("SELECT Cliente FROM DefMesas WHERE nMesa = '1'")).text(QStringLiteral("Cliente")).trimmed(),
              QStringLiteral("0"));
}

// A past sale taken over in the customer's consumption history: once the
// customer is confirmed, its lines are handed to the sale ("TRAERDATOSOLD");
// a No brings nothing.
TEST_P(AnulacionDocumentoTest, APastSaleOfTheChosenCustomerIsBroughtIntoTheSale)
{
    const QString pasado = ticket(41, QStringLiteral("CON"), true);
    t->state<EstadoVenta>().PonMesaActual(QStringLiteral("1"));
    for (const bool confirma : {false, true}) {
        SCOPED_TRACE(confirma);
        t.dialogs().expect(QStringLiteral("frmopciones"),
                           [](QDialog &d) { static_cast<FrmOpciones &>(d).Command8->click(); });
        abreListaClientes([&](FrmClientes2 &picker) {
            picker.MostrarTodos();
            ASSERT_FALSE(picker.Clientes().isEmpty());
            // The past sale is the first customer's; its history's transfer key
            // takes it over.
            c().execute(QStringLiteral("UPDATE Ventas SET Cliente = ? WHERE Documento = ?"),
                        {picker.Clientes().at(0).CodInterno, pasado});
            picker.TocaFila(0);
            picker.Command3->click();
        });
        t.dialogs().expect(QStringLiteral("FrmConsumos"),
                           [](QDialog &h) { static_cast<FrmConsumos &>(h).CmdTranspaso->click(); });
        confirmaCliente(confirma);
        if (!confirma)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
        const ResultadoOpciones r = MuestraOpciones(t.app(), nullptr, QString());
        t.dialogs().verifyAllShown();
        EXPECT_EQ(r.Codigo, confirma ? QStringLiteral("TRAERDATOSOLD") : QString());
        EXPECT_EQ(r.LineasTraer.size(), confirma ? 2 : 0);
        if (confirma) {
            EXPECT_EQ(r.DocumentoTraido, pasado);
        }
    }

    // A customer chosen straight from the list brings nothing.
    t.dialogs().expect(QStringLiteral("frmopciones"), [](QDialog &d) { static_cast<FrmOpciones &>(d).Command8->click(); });
    abreListaClientes([](FrmClientes2 &picker) {
        picker.MostrarTodos();
        picker.EligeCliente(0);
    });
    confirmaCliente(true);
    const ResultadoOpciones r = MuestraOpciones(t.app(), nullptr, QString());
    t.dialogs().verifyAllShown();
    EXPECT_NE(r.Codigo, QStringLiteral("TRAERDATOSOLD"));
    EXPECT_TRUE(r.LineasTraer.isEmpty());
    EXPECT_TRUE(r.DocumentoTraido.isEmpty());
}

// The table's delivery note linked to a prepaid invoice: a table not
// printed takes the next delivery-note number, a picker left clears the
// links, a table printed as a ticket is refused, and a table whose document
// another till changed meanwhile is left as it was.
TEST_P(AnulacionDocumentoTest, TheTablesDeliveryNoteIsLinkedToTheChosenPrepaidInvoice)
{
    auto &venta = t->state<EstadoVenta>();
    venta.PonMesaActual(QStringLiteral("1"));
    const QString serie = t->state<AjustesCaja>().SerieTerminal;
    c().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Fecha, Importe, Cliente, Tipo, Serie) "
                               "VALUES ('FA0000000000010', ?, 500, 'C40', 'F', 'A')"),
                {QDate(2024, 3, 1)});
    c().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, Numerico) "
                               "VALUES ('FA0000000000010', 1, '0099', 500)"));
    const auto norden = [this] {
        return c().query(QStringLiteral("SELECT Norden FROM DefMesas WHERE nMesa = '1'")).text(QStringLiteral("Norden"));
    };
    const auto enlaces = [this] {
        QStringList l;
        db::Recordset rs = c().query(QStringLiteral("SELECT Albaran, Factura, Nif FROM LineasPagosAnticipados ORDER BY Albaran"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            l << rs.text(QStringLiteral("Albaran")) + u' ' + rs.text(QStringLiteral("Factura")) + u' '
                     + rs.text(QStringLiteral("Nif"));
        return l;
    };
    const auto elige = [this](const std::function<void()> &antes = {}) {
        t.dialogs().expect(QStringLiteral("FrmMuestraPrepago"), [antes](QDialog &d) {
            if (antes)
                antes();
            auto &picker = static_cast<FrmMuestraPrepago &>(d);
            picker.MarcaFila(0);
            picker.Command1->click();
        });
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
    };
    c().execute(QStringLiteral("UPDATE DefMesas SET Norden = '0', Impreso = ?, Prepago = 'FA0000000000010' WHERE nMesa = '1'"),
                {false});
    elige();
    AsociaAlbaranPrepago(t.app(), nullptr);
    t.dialogs().verifyAllShown();
    const QString albaran = norden();
    EXPECT_EQ(albaran.size(), 15);
    EXPECT_TRUE(albaran.startsWith(QStringLiteral("A") + serie)) << albaran.toStdString();
    EXPECT_EQ(enlaces(), QStringList{albaran + QStringLiteral(" FA0000000000010 C40")});

    // Another till prints the table as a ticket while the picker is open:
    // nothing is linked.
    elige([this] { c().execute(QStringLiteral("UPDATE DefMesas SET Norden = 'TA0000000000005' WHERE nMesa = '1'")); });
    aviso(QStringLiteral("Otro terminal ha cambiado el albarán de esta mesa mientras se elegía la factura. "
                         "No se ha cambiado nada: vuelva a asociarla si hace falta."));
    AsociaAlbaranPrepago(t.app(), nullptr);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(enlaces().size(), 1);

    // Printed as a ticket: refused before any pick.
    aviso(QStringLiteral("El documento ya esta impreso con un formato distinto a Albaran\rNo se le puede asociar una "
                         "factura de prepago"));
    AsociaAlbaranPrepago(t.app(), nullptr);
    t.dialogs().verifyAllShown();

    // The picker left: the note's links and the table's prepaid mark go.
    c().execute(QStringLiteral("UPDATE DefMesas SET Norden = ? WHERE nMesa = '1'"), {albaran});
    t.dialogs().expect(QStringLiteral("FrmMuestraPrepago"), [](QDialog &d) { d.reject(); });
    AsociaAlbaranPrepago(t.app(), nullptr);
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(enlaces().isEmpty());
    EXPECT_EQ(c().query(QStringLiteral("SELECT Prepago FROM DefMesas WHERE nMesa = '1'")).text(QStringLiteral("Prepago")),
              QStringLiteral("0"));
    EXPECT_EQ(norden(), albaran);
}

// The customer of the table's delivery note: a table not printed takes the
// next delivery-note number, one that is a delivery note keeps it, one
// printed as a ticket is refused and left as it was.
TEST_P(AnulacionDocumentoTest, TheTablesDeliveryNoteTakesItsCustomerAndOneNumber)
{
    auto &venta = t->state<EstadoVenta>();
    venta.PonMesaActual(QStringLiteral("1"));
    const QString serie = t->state<AjustesCaja>().SerieTerminal;
    const auto fila = [this] {
        const db::Recordset rs = c().query(QStringLiteral("SELECT Cliente, Impreso, Norden FROM DefMesas WHERE nMesa = '1'"));
        return rs.text(QStringLiteral("Cliente")) + u' ' + (rs.yes(QStringLiteral("Impreso")) ? u'1' : u'0') + u' '
               + rs.text(QStringLiteral("Norden"));
    };
    QString elegido;
    const auto elige = [&] {
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [&](QDialog &d) {
            auto &picker = static_cast<FrmClientes2 &>(d);
            picker.MostrarTodos();
            ASSERT_FALSE(picker.Clientes().isEmpty());
            elegido = picker.Clientes().last().CodInterno;
            picker.EligeCliente(int(picker.Clientes().size() - 1));
        });
    };
    c().execute(QStringLiteral("UPDATE DefMesas SET Norden = '0', Impreso = ? WHERE nMesa = '1'"), {false});
    elige();
    EXPECT_TRUE(AsignaClienteAlbaranMesa(t.app(), nullptr).cierra);
    t.dialogs().verifyAllShown();
    const QString albaran = fila().section(u' ', 2);
    EXPECT_TRUE(albaran.startsWith(QStringLiteral("A") + serie)) << albaran.toStdString();
    EXPECT_EQ(albaran.size(), 15);
    EXPECT_EQ(fila(), elegido + QStringLiteral(" 1 ") + albaran);

    // A second assignment keeps the number.
    elige();
    AsignaClienteAlbaranMesa(t.app(), nullptr);
    EXPECT_EQ(fila(), elegido + QStringLiteral(" 1 ") + albaran);

    // A table printed as a ticket is refused before any pick.
    c().execute(QStringLiteral("UPDATE DefMesas SET Norden = 'TA0000000000005' WHERE nMesa = '1'"));
    aviso(QStringLiteral("El documento ya esta impreso con un formato distinto a Albaran"));
    AsignaClienteAlbaranMesa(t.app(), nullptr);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(fila(), elegido + QStringLiteral(" 1 TA0000000000005"));

    // Another till gives the table a delivery note while this one's picker
    // is open: this till takes no number and clears nothing, and is told.
    const auto contador = [&] {
        return c().query(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = ?"), {QStringLiteral("A") + serie})
            .integer(QStringLiteral("Numero"));
    };
    for (const bool cancela : {false, true}) {
        c().execute(QStringLiteral("UPDATE DefMesas SET Cliente = '0', Impreso = ?, Norden = '0' WHERE nMesa = '1'"), {false});
        const qlonglong antes = contador();
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [&](QDialog &d) {
            c().execute(QStringLiteral("UPDATE DefMesas SET Cliente = ?, Impreso = ?, Norden = ? WHERE nMesa = '1'"),
                        {elegido, true, albaran});
            auto &picker = static_cast<FrmClientes2 &>(d);
            if (cancela) {
                picker.cmdSalir->click();
                return;
            }
            picker.MostrarTodos();
            picker.EligeCliente(int(picker.Clientes().size() - 1));
        });
        aviso(QStringLiteral("Otro terminal ha cambiado el albarán de esta mesa mientras se elegía el cliente. "
                             "No se ha cambiado nada: vuelva a asignarlo si hace falta."));
        AsignaClienteAlbaranMesa(t.app(), nullptr);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(fila(), elegido + QStringLiteral(" 1 ") + albaran) << cancela;
        EXPECT_EQ(contador(), antes) << cancela;
    }

    // A cancelled pick clears the assignment.
    c().execute(QStringLiteral("UPDATE DefMesas SET Norden = ? WHERE nMesa = '1'"), {albaran});
    t.dialogs().expect(QStringLiteral("FrmClientes2"), [](QDialog &d) { static_cast<FrmClientes2 &>(d).cmdSalir->click(); });
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Se borrar la asignación"));
        d.accept();
    });
    AsignaClienteAlbaranMesa(t.app(), nullptr);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(fila(), QStringLiteral("0 0 0"));
}

// The electronic receipt of a sale the machine collected goes out only for
// a ticket or invoice whose customer has a receipt code; the print state
// and the sale's customer are left as they were.
TEST_P(AnulacionDocumentoTest, ASettledSaleSendsItsReceiptToTheCustomersCode)
{
    QDir().mkpath(t.folder().file(QStringLiteral("ConectorRecever")));
    const QString codigo = ticket(41);
    const QString cliente = c().query(QStringLiteral("SELECT CodInterno FROM Clientes ORDER BY CodInterno")).text(QStringLiteral("CodInterno"));
    ASSERT_FALSE(cliente.isEmpty());
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Cliente = ?, Marcado = ? WHERE Documento = ?"), {cliente, true, codigo});
    const QString carpeta = t.folder().file(QStringLiteral("ConectorRecever/INPUT"));
    const auto ficheros = [&] { return QDir(carpeta).entryList(QDir::Files).size(); };
    auto &doc = t->state<DocumentoImpreso>();
    const struct {
        const char *qr;
        const char *numero;
        bool enviado;
    } casos[] = {
        {"", "41", false},      // the customer has no code
        {"QR77", "99", false},  // no such document
        {"QR77", "41", true},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        c().execute(QStringLiteral("UPDATE Clientes SET ReceverQr = ? WHERE CodInterno = ?"), {QString::fromLatin1(caso.qr), cliente});
        doc.CodigoDocumento = QStringLiteral("TA0000000000007");
        t->state<EstadoVenta>().PonClienteActual(QStringLiteral("5"));
        const int antes = int(ficheros());
        if (caso.enviado)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
        QString pagado = QStringLiteral("10");
        QString cambio = QStringLiteral("0");
        EnviarReceverSiProcede(t.app(), QStringLiteral("T"), QStringLiteral("A"), QString::fromLatin1(caso.numero), pagado, cambio);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(ficheros(), antes + (caso.enviado ? 1 : 0));
        EXPECT_EQ(cambio, QString());
        EXPECT_FALSE(pagado.isEmpty());
        EXPECT_EQ(doc.CodigoDocumento, QStringLiteral("TA0000000000007"));
        EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("5"));
    }
    QDir entrada(carpeta);
    QFile f(entrada.filePath(entrada.entryList(QDir::Files).first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray escrito = f.readAll();
    EXPECT_TRUE(escrito.contains("\"qr\":\"QR77\",\"doc\":\"" + codigo.mid(1, 1).toLatin1()
                                 + QByteArray::number(codigo.mid(2).toLongLong()) + "\""))
        << escrito.toStdString();
    EXPECT_FALSE(escrito.contains("devolucion")) << escrito.toStdString();
    EXPECT_FALSE(c().query(QStringLiteral("SELECT Marcado FROM VentasSinZeta WHERE Documento = ?"), {codigo}).yes(QStringLiteral("Marcado")));
}

// Where the till groups equal lines, the receipt of a settled sale lists
// them folded as its printed ticket does; otherwise one by one.
TEST_P(AnulacionDocumentoTest, ASettledSalesReceiptGroupsItsLinesAsTheTicketPrints)
{
    QDir().mkpath(t.folder().file(QStringLiteral("ConectorRecever")));
    const QString carpeta = t.folder().file(QStringLiteral("ConectorRecever/INPUT"));
    t->state<EstadoRecever>().ClienteRecever = QStringLiteral("QR5");
    int numero = 70;
    for (const bool agrupa : {false, true}) {
        SCOPED_TRACE(agrupa ? "grouped" : "one by one");
        t->state<AjustesImpresion>().ImprimirAgrupar = agrupa;
        const QString codigo = ticket(++numero);
        c().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta WHERE Documento = ?"), {codigo});
        CabeceraVenta h;
        h.Documento = codigo;
        grabaLineas(h, {{"CAFE", "Café", "N", 1, 1.5, 10}, {"TOSTA", "Tostada", "N", 1, 2.5, 10},
                        {"CAFE", "Café", "N", 1, 1.5, 10}});
        QDir(carpeta).removeRecursively();
        QDir().mkpath(carpeta);
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
        QString pagado = QStringLiteral("10");
        QString cambio = QStringLiteral("0");
        EnviarReceverSiProcede(t.app(), QStringLiteral("T"), QStringLiteral("A"), QString::number(numero), pagado, cambio);
        t.dialogs().verifyAllShown();
        QDir entrada(carpeta);
        ASSERT_EQ(entrada.entryList(QDir::Files).size(), 1);
        QFile f(entrada.filePath(entrada.entryList(QDir::Files).first()));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString escrito = QString::fromLatin1(f.readAll());
        EXPECT_EQ(escrito.count(QStringLiteral("\"descripcion\":\"Caf")), agrupa ? 1 : 2) << escrito.toStdString();
        EXPECT_EQ(escrito.count(QStringLiteral("\"descripcion\":\"Tostada\"")), 1);
    }
}

// The identifier typed for the sale serves a document without customer; a
// customer without an identifier gets nothing even with one typed. The
// typed identifier is kept for the sale and never stored in the document.
TEST_P(AnulacionDocumentoTest, ADocumentWithoutCustomerSendsItsReceiptToTheTypedIdentifier)
{
    QDir().mkpath(t.folder().file(QStringLiteral("ConectorRecever")));
    const QString codigo = ticket(41);
    const QString cliente = c().query(QStringLiteral("SELECT CodInterno FROM Clientes ORDER BY CodInterno")).text(QStringLiteral("CodInterno"));
    c().execute(QStringLiteral("UPDATE Clientes SET ReceverQr = '' WHERE CodInterno = ?"), {cliente});
    const QString carpeta = t.folder().file(QStringLiteral("ConectorRecever/INPUT"));
    const auto ficheros = [&] { return QDir(carpeta).entryList(QDir::Files).size(); };
    const struct {
        QString clienteDoc;
        const char *tecleado;
        bool enviado;
    } casos[] = {{QStringLiteral("0"), "", false}, {QStringLiteral("0"), "0", false}, {cliente, "TECLEADO1", false},
                 {QStringLiteral("0"), "TECLEADO1", true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        c().execute(QStringLiteral("UPDATE VentasSinZeta SET Cliente = ? WHERE Documento = ?"), {caso.clienteDoc, codigo});
        t->state<EstadoRecever>().ClienteRecever = QString::fromLatin1(caso.tecleado);
        const int antes = int(ficheros());
        if (caso.enviado)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
        QString pagado = QStringLiteral("0");
        QString cambio = QStringLiteral("0");
        EnviarReceverSiProcede(t.app(), QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("41"), pagado, cambio);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(ficheros(), antes + (caso.enviado ? 1 : 0));
        EXPECT_EQ(t->state<EstadoRecever>().ClienteRecever, QString::fromLatin1(caso.tecleado));
    }
    QDir entrada(carpeta);
    QFile f(entrada.filePath(entrada.entryList(QDir::Files).first()));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\"qr\":\"TECLEADO1\""));
    const db::Recordset rs = c().query(QStringLiteral("SELECT ReceverQr, Cliente FROM VentasSinZeta WHERE Documento = ?"), {codigo});
    EXPECT_EQ(rs.text(QStringLiteral("ReceverQr")).trimmed(), QString());
}

// A partial refund with money back of a sale the prepaid card paid gives
// the refund back to the card, with its movement row; without money back,
// or for a sale paid otherwise, the balance stays.
TEST_P(AnulacionDocumentoTest, APartialRefundOfAPrepaidSaleGoesBackToTheCard)
{
    c().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, SaldoActual) VALUES ('PRE1', 'T1', 'Ana', 10)"));
    const auto saldo = [this] {
        return c().query(QStringLiteral("SELECT SaldoActual FROM Clientes WHERE CodInterno = 'PRE1'")).number(QStringLiteral("SaldoActual"));
    };
    const struct {
        int numero;
        const char *forma;
        bool conDinero;
        double devuelto;
    } casos[] = {{61, "TJE", true, 1.5}, {62, "TJE", false, 0}, {63, "CON", true, 0}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        const QString codigo = ticket(caso.numero, QString::fromLatin1(caso.forma));
        c().execute(QStringLiteral("UPDATE VentasSinZeta SET Cliente = 'PRE1' WHERE Documento = ?"), {codigo});
        const double antes = saldo();
        const int movimientos = c().query(QStringLiteral("SELECT Id FROM Movimiento")).recordCount();
        const auto doc = CargaDocumentoEmitido(t.app(), codigo);
        ASSERT_TRUE(doc);
        // One of the two coffees (3,00 the line) given back.
        EXPECT_EQ(GuardaRectificacion(t.app(), *doc, parcial({{0, 1}}, caso.conDinero)).devolucionesPrepago,
                  caso.devuelto > 0 ? 1 : 0);
        EXPECT_DOUBLE_EQ(saldo(), antes + caso.devuelto);
        db::Recordset rs = c().query(QStringLiteral("SELECT * FROM Movimiento ORDER BY Id"));
        ASSERT_EQ(rs.recordCount(), movimientos + (caso.devuelto > 0 ? 1 : 0));
        if (caso.devuelto > 0) {
            rs.moveLast();
            EXPECT_EQ(rs.text(QStringLiteral("Descripcion")), QStringLiteral("Anulacion "));
            EXPECT_DOUBLE_EQ(rs.number(QStringLiteral("importe")), caso.devuelto);
        }
    }
    // From the refund key: one coffee given back with money, the card told.
    const QString codigo = ticket(64, QStringLiteral("TJE"));
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Cliente = 'PRE1' WHERE Documento = ?"), {codigo});
    const double antes = saldo();
    if (DebePedirClave(t.app(), t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("C_ANULA")))
        test::TecleaClave(t, QStringLiteral("1234"));
    t.dialogs().expect(QStringLiteral("FrmSeleccionaLineasDarBaja"), [&](QDialog &dlg) {
        auto &s = static_cast<FrmSeleccionaLineasDarBaja &>(dlg);
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("1"));
            d.accept();
        });
        s.SeleccionaLineaDarBaja(0);
        respuesta(QStringLiteral("¿Desea devolucion de dinero?"), true);
        avisoImportante(QStringLiteral("Devolución realizada en la tarjeta prepago"));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
        s.CmdAceptar->click();
    });
    cmdabonotienda(t.app(), nullptr, codigo);
    t.dialogs().verifyAllShown();
    EXPECT_DOUBLE_EQ(saldo(), antes + 1.5);
}

// A whole annulment gives back to the customer's balance what the prepaid
// card paid, alone or as one of two methods, with its movement row; a
// customer that no longer exists gets nothing. Closed periods too.
TEST_P(AnulacionDocumentoTest, AWholeAnnulmentGivesThePrepaidPartBackToTheCard)
{
    c().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Codigo, Nombre, SaldoActual) VALUES ('PRE1', 'T1', 'Ana', 10)"));
    const auto saldo = [this] {
        return c().query(QStringLiteral("SELECT SaldoActual FROM Clientes WHERE CodInterno = 'PRE1'")).number(QStringLiteral("SaldoActual"));
    };
    // Each refund is a movement of its own: both methods of a two-method
    // document paid by the card give two.
    const struct {
        int numero;
        const char *forma, *forma1, *forma2, *cliente;
        bool cerrado;
        double devuelto;
        QStringList textos;
    } casos[] = {
        {51, "TJE", "", "", "PRE1", false, 5.5, {QStringLiteral("Anulación - TA51")}},
        {52, "XXX", "CON", "TJE", "PRE1", false, 3.5, {QStringLiteral("Anulacion FPago 2")}},
        {53, "XXX", "TJE", "CON", "PRE1", true, 2, {QStringLiteral("Anulacion FPago 1")}},
        {54, "CON", "", "", "PRE1", false, 0, {}},
        {55, "TJE", "", "", "BORRADO", false, 0, {}},
        {57, "XXX", "TJE", "TJE", "PRE1", false, 5.5,
         {QStringLiteral("Anulacion FPago 1"), QStringLiteral("Anulacion FPago 2")}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.numero);
        const QString codigo = ticket(caso.numero, QString::fromLatin1(caso.forma), caso.cerrado);
        c().execute(caso.cerrado ? QStringLiteral("UPDATE Ventas SET FormaPago1 = ?, FormaPago2 = ?, Importe1 = 2, Importe2 = 3.5, "
                                                  "Cliente = ? WHERE Documento = ?")
                                 : QStringLiteral("UPDATE VentasSinZeta SET FormaPago1 = ?, FormaPago2 = ?, Importe1 = 2, "
                                                  "Importe2 = 3.5, Cliente = ? WHERE Documento = ?"),
                    {QString::fromLatin1(caso.forma1), QString::fromLatin1(caso.forma2), QString::fromLatin1(caso.cliente), codigo});
        const double antes = saldo();
        const int movimientos = c().query(QStringLiteral("SELECT Id FROM Movimiento")).recordCount();
        const auto doc = CargaDocumentoEmitido(t.app(), codigo);
        ASSERT_TRUE(doc);
        EXPECT_EQ(GuardaRectificacion(t.app(), *doc, completa()).devolucionesPrepago, caso.textos.size());
        EXPECT_DOUBLE_EQ(saldo(), antes + caso.devuelto);
        db::Recordset rs = c().query(QStringLiteral("SELECT * FROM Movimiento ORDER BY Id"));
        ASSERT_EQ(rs.recordCount(), movimientos + caso.textos.size());
        QStringList textos;
        double importe = 0;
        int fila = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (fila++ >= movimientos) {
                EXPECT_EQ(rs.text(QStringLiteral("CodigoCliente")), QStringLiteral("PRE1"));
                textos << rs.text(QStringLiteral("Descripcion"));
                importe += rs.number(QStringLiteral("importe"));
            }
        EXPECT_EQ(textos, caso.textos);
        EXPECT_DOUBLE_EQ(importe, caso.devuelto);
    }
    // Annulled from the options, each refund is told once it is stored.
    {
        const QString dos = ticket(58, QStringLiteral("XXX"));
        c().execute(QStringLiteral("UPDATE VentasSinZeta SET FormaPago1 = 'TJE', FormaPago2 = 'TJE', Importe1 = 2, "
                                   "Importe2 = 3.5, Cliente = 'PRE1' WHERE Documento = ?"),
                    {dos});
        avisoImportante(QStringLiteral("Devolución realizada en la tarjeta prepago"));
        avisoImportante(QStringLiteral("Devolución realizada en la tarjeta prepago"));
        EXPECT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), dos));
        t.dialogs().verifyAllShown();
    }
    // A refund without money back leaves the card alone.
    const QString codigo = ticket(56, QStringLiteral("TJE"));
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Cliente = 'PRE1' WHERE Documento = ?"), {codigo});
    const double antes = saldo();
    GuardaRectificacion(t.app(), *CargaDocumentoEmitido(t.app(), codigo), parcial({{0, 1}}, false));
    EXPECT_DOUBLE_EQ(saldo(), antes);
}

// Annulling an invoice made from delivery notes frees each note it took in
// (its "0098" line), in whichever period the note is; a "0098" line that
// names no note frees nothing. The notes keep everything else.
TEST_P(AnulacionDocumentoTest, AnAnnulledInvoiceFreesItsDeliveryNotes)
{
    const QString abierto = ticket(61, QStringLiteral("CON"), false, QStringLiteral("A"));
    const QString cerrado = ticket(62, QStringLiteral("CON"), true, QStringLiteral("A"));
    const QString ajeno = ticket(63, QStringLiteral("CON"), false, QStringLiteral("A"));
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Procesado = ? WHERE Tipo = 'A'"), {true});
    c().execute(QStringLiteral("UPDATE Ventas SET Procesado = ? WHERE Tipo = 'A'"), {true});
    const QString factura = ticket(7, QStringLiteral("CON"), false, QStringLiteral("F"));
    const char *descripciones[] = {"AA61-04/03/24", "AA0000000000062-04/03/24", "Dto RDL 6/2022 29-03"};
    int n = 10;
    for (const char *d : descripciones) {
        LineaVenta l;
        l.Documento = factura;
        l.Linea = ++n;
        l.CodigoArticulo = QStringLiteral("0098");
        l.Descripcion = QString::fromLatin1(d);
        l.Cantidad = 1;
        GrabaLineaVentaSinZeta(t.app(), l);
    }
    GuardaRectificacion(t.app(), *CargaDocumentoEmitido(t.app(), factura), completa());
    const auto procesado = [this](const QString &codigo, bool enCerrado) {
        return c().query(enCerrado ? QStringLiteral("SELECT Procesado FROM Ventas WHERE Documento = ?")
                                   : QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Documento = ?"),
                         {codigo}).yes(QStringLiteral("Procesado"));
    };
    EXPECT_FALSE(procesado(abierto, false));
    EXPECT_FALSE(procesado(cerrado, true));
    EXPECT_TRUE(procesado(ajeno, false));
    EXPECT_EQ(cabecera(abierto), QStringLiteral("5.5 0 5 0 AA vigente"));
}

// The annulment of a delivery note charged to a hotel room books the
// reversal once the annulment is stored, under the reference the charge
// was posted with; a reversal that fails leaves the annulment and says so.
TEST_P(AnulacionDocumentoTest, AnAnnulledDeliveryNoteReversesItsRoomCharge)
{
    t->state<AjustesConexion>().ConHotel = true;
    QStringList reversas;
    bool falla = false;
    tpv::test::Ganchos<AccionesPantallaVentas>(t.app()).ExisteAnulacionHotel = [&](App &, const QString &referencia) {
        reversas << referencia;
        if (falla)
            throw std::runtime_error("sin base del hotel");
    };
    EXPECT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), ticket(71, QStringLiteral("CON"), false, QStringLiteral("A"))));
    EXPECT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), ticket(72)));
    EXPECT_EQ(reversas, QStringList{QStringLiteral("AA71")});
    falla = true;
    aviso(QStringLiteral("El documento está anulado, pero no se ha podido anular el cargo a la habitación: sin base del hotel"));
    const QString nota = ticket(73, QStringLiteral("CON"), false, QStringLiteral("A"));
    EXPECT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), nota));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?"), {nota}).recordCount(), 1);
}

// Under the sol currency the annulling ticket is numbered in series "C"
// and names the ticket it annuls; the terminal's series stays its own.
TEST_P(AnulacionDocumentoTest, UnderTheSolCurrencyAnAnnulmentTakesSeriesC)
{
    t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("SOL");
    const QString serie = t->state<AjustesCaja>().SerieTerminal;
    const QString codigo = ticket(123);
    EXPECT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), codigo));
    const db::Recordset rs = c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?"), {codigo});
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_TRUE(rs.text(QStringLiteral("Documento")).startsWith(QStringLiteral("TC"))) << rs.text(QStringLiteral("Documento")).toStdString();
    EXPECT_EQ(rs.text(QStringLiteral("Documento")).size(), 15);
    EXPECT_EQ(t->state<AjustesCaja>().SerieTerminal, serie);
}

// A delivery note paid on the spot, annulled from the annul key of the
// options screen: its cash goes back (through the cash machine when the
// till has one) and a reversing collection of the annulling note takes it
// out of the period, so that the X and the closing's expected cash are as
// before the note was paid; the note's own collection stays stored.
TEST_P(AnulacionDocumentoTest, AnAnnulledPaidDeliveryNoteTakesItsCollectionOutOfTheClosing)
{
    t->state<ParametrosDocumentos>().AlbaranPagoContado = true;
    for (const bool conMaquina : {false, true}) {
        SCOPED_TRACE(conMaquina ? "cajón automático" : "sin cajón");
        const int numero = conMaquina ? 82 : 81;
        std::optional<MaquinaFalsa> maquina;
        if (conMaquina) {
            test::ConCajonAutomatico(t.app());
            maquina.emplace(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
            maquina->responde(u'I', QStringLiteral(".OK"), "10000");
            maquina->responde(u'P', QStringLiteral(".OK"));
        }
        const auto esperado = [this] {
            DatosCierreZ d;
            d.CajaZeta = QStringLiteral("1");
            return std::make_pair(CalculaModeloX(t.app(), QStringLiteral("1")).TotalesContado,
                                  CalculaFigurasZeta(t.app(), d, nullptr, false).Teorico);
        };
        const auto antes = esperado();
        const QString nota = ticket(numero, QStringLiteral("CON"), false, QStringLiteral("A"));
        CobroDocumento cobro;
        cobro.Anio = QStringLiteral("24");
        cobro.FormaCobro = QStringLiteral("CON");
        cobro.ImporteCobrado = 550;
        cobro.NDocumento = nota;
        cobro.Ncaja = QStringLiteral("1");
        cobro.Observaciones = QStringLiteral("Pago ALBARAN  AA") + QString::number(numero);
        cobro.Serie = QStringLiteral("A");
        GrabaCobroDocumento(t.app(), cobro);
        EXPECT_EQ(esperado().first, antes.first + 550);

        t.dialogs().expect(QStringLiteral("frmopciones"), [](QDialog &d) { static_cast<FrmOpciones &>(d).CmdAbono->click(); });
        if (t->state<ParametrosDocumentos>().AnulacionOpciones)
            t.dialogs().expect(QStringLiteral("FrmOpcionesAnulacion"), [](QDialog &d) {
                QTest::mouseClick(static_cast<FrmOpcionesAnulacion &>(d).Command1, Qt::LeftButton);
            });
        if (DebePedirClave(t.app(), t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("C_ANULA")))
            test::TecleaClave(t, QStringLiteral("1234"));
        t.dialogs().expect(QStringLiteral("FrmTipo"), [](QDialog &d) { static_cast<FrmTipo &>(d).cMDaLBARAN->click(); });
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [numero](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QString::number(numero));
            d.accept();
        });
        t.dialogs().expect(QStringLiteral("FrmVerDocumento"),
                           [](QDialog &d) { static_cast<FrmVerDocumento &>(d).CmdAceptar->click(); });
        MuestraOpciones(t.app(), nullptr, QString());
        t.dialogs().verifyAllShown();

        const db::Recordset anula =
            c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?"), {nota});
        ASSERT_EQ(anula.recordCount(), 1);
        const QString anulacion = anula.text(QStringLiteral("Documento"));
        QStringList cobros;
        db::Recordset rs = c().query(QStringLiteral("SELECT NDocumento, FormaCobro, ImporteCobrado, Ncaja, Z FROM Cobros "
                                                    "WHERE NDocumento IN (?, ?) ORDER BY ImporteCobrado DESC"),
                                     {nota, anulacion});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            cobros << (rs.text(QStringLiteral("NDocumento")) == nota ? QStringLiteral("nota ") : QStringLiteral("anulación "))
                          + rs.text(QStringLiteral("FormaCobro")) + u' '
                          + QString::number(ACentimos(rs.number(QStringLiteral("ImporteCobrado")))) + u' '
                          + rs.text(QStringLiteral("Ncaja")) + QStringLiteral(" z") + rs.text(QStringLiteral("Z"));
        EXPECT_EQ(cobros, (QStringList{QStringLiteral("nota CON 550 1 z0"), QStringLiteral("anulación CON -550 1 z0")}));
        EXPECT_EQ(esperado(), antes);
        if (conMaquina) {
            // One payout, keyed by the note's short code.
            EXPECT_EQ(maquina->tomados, QStringList{QStringLiteral("PAA82.txt")});
            ASSERT_EQ(maquina->contenidos.size(), 1);
            EXPECT_EQ(maquina->contenidos[0], QByteArray("550\r\n1\r\n"));
            EXPECT_EQ(plan(), QStringList{QStringLiteral("E 550 ANOTADA")});
        }
    }
}

// The cash of a ticket annulled from the options key goes back through the
// machine as one payout keyed by the ticket's short code, with no levels
// asked first. Refused, the ticket stays as it was and the operator is
// told; annulled again, the earlier refusal left in the answer folder is
// not taken for the new payout's answer.
TEST_P(AnulacionDocumentoTest, TheCashOfAnAnnulmentIsPaidBackUnderTheTicketsShortCode)
{
    test::ConCajonAutomatico(t.app());
    MaquinaFalsa maquina(t.folder().file(QStringLiteral("cash")), t.folder().file(QStringLiteral("cash/result")));
    maquina.responde(u'I', QStringLiteral(".OK"), "10000");
    const QString codigo = ticket(91);
    const struct {
        const char *respuesta;
        bool anulado;
        const char *plan;
    } casos[] = {{".KO", false, "E 550 NO DEVUELTA"}, {".OK", true, "E 550 ANOTADA"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.respuesta);
        maquina.responde(u'P', QString::fromLatin1(caso.respuesta));
        maquina.tomados.clear();
        maquina.contenidos.clear();
        t.dialogs().expect(QStringLiteral("frmopciones"), [](QDialog &d) { static_cast<FrmOpciones &>(d).CmdAbono->click(); });
        if (t->state<ParametrosDocumentos>().AnulacionOpciones)
            t.dialogs().expect(QStringLiteral("FrmOpcionesAnulacion"), [](QDialog &d) {
                QTest::mouseClick(static_cast<FrmOpcionesAnulacion &>(d).Command1, Qt::LeftButton);
            });
        if (DebePedirClave(t.app(), t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("C_ANULA")))
            test::TecleaClave(t, QStringLiteral("1234"));
        t.dialogs().expect(QStringLiteral("FrmTipo"), [](QDialog &d) { static_cast<FrmTipo &>(d).CmdTicket->click(); });
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("91"));
            d.accept();
        });
        t.dialogs().expect(QStringLiteral("FrmVerDocumento"),
                           [](QDialog &d) { static_cast<FrmVerDocumento &>(d).CmdAceptar->click(); });
        if (!caso.anulado)
            aviso(QStringLiteral("Problema al devolver dinero del cajon\rno se puede hacer la devolución"));
        MuestraOpciones(t.app(), nullptr, QString());
        t.dialogs().verifyAllShown();
        EXPECT_EQ(maquina.tomados, QStringList{QStringLiteral("PTA91.txt")});
        EXPECT_EQ(maquina.contenidos, QList<QByteArray>{QByteArray("550\r\n1\r\n")});
        EXPECT_EQ(plan().last(), QString::fromLatin1(caso.plan));
        EXPECT_EQ(c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?"), {codigo})
                      .recordCount(),
                  caso.anulado ? 1 : 0);
    }
    EXPECT_TRUE(QFile::exists(t.folder().file(QStringLiteral("seg_CAJON/PTA91.KO"))));
}

// A number typed on the options key that names no document it may annul:
// the keypad asks by the kind's name, proposing the last number of the
// series, and the notice names the kind; a delivery note of a closed day
// counts as none, with no earlier-day question. The annulment checks come
// first: one they refuse is told by them.
TEST_P(AnulacionDocumentoTest, ANumberThatNamesNoDocumentIsToldByItsKind)
{
    ticket(41);
    ticket(5, QStringLiteral("CON"), true, QStringLiteral("A"));
    const QString anulada = ticket(6, QStringLiteral("CON"), true, QStringLiteral("A"));
    c().execute(QStringLiteral("INSERT INTO Ventas (Documento, Caja, Z, Importe, DocumentoAnula) "
                               "VALUES ('AA0000000000099', '1', 1, -5.5, ?)"),
                {anulada});
    const auto &pd = t->state<ParametrosDocumentos>();
    const struct {
        bool albaran;
        const char *propuesto, *tecleado;
        QString pregunta, aviso;
    } casos[] = {
        {false, "41", "77", QStringLiteral("¿Qué nº de Ticket desea Anular?"), QStringLiteral("No existe ") + pd.TextoDocT + QStringLiteral(" nº77.")},
        {true, "0", "5", QStringLiteral("¿Qué nº de Albaran desea Anular?"), QStringLiteral("No existe ") + pd.TextoDocA + QStringLiteral(" nº 5.")},
        {true, "0", "6", QStringLiteral("¿Qué nº de Albaran desea Anular?"),
         QStringLiteral("El documento ya esta anulado por el documento \rAA0000000000099")}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        t.dialogs().expect(QStringLiteral("frmopciones"), [](QDialog &d) { static_cast<FrmOpciones &>(d).CmdAbono->click(); });
        if (t->state<ParametrosDocumentos>().AnulacionOpciones)
            t.dialogs().expect(QStringLiteral("FrmOpcionesAnulacion"), [](QDialog &d) {
                QTest::mouseClick(static_cast<FrmOpcionesAnulacion &>(d).Command1, Qt::LeftButton);
            });
        if (DebePedirClave(t.app(), t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("C_ANULA")))
            test::TecleaClave(t, QStringLiteral("1234"));
        const bool albaran = caso.albaran;
        t.dialogs().expect(QStringLiteral("FrmTipo"), [albaran](QDialog &d) {
            auto &tipo = static_cast<FrmTipo &>(d);
            (albaran ? tipo.cMDaLBARAN : tipo.CmdTicket)->click();
        });
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [&caso](QDialog &d) {
            auto &k = static_cast<FrmCambiaCantidad &>(d);
            EXPECT_EQ(k.Titulo(), caso.pregunta);
            EXPECT_EQ(k.txtCantidad->text(), QString::fromLatin1(caso.propuesto));
            k.txtCantidad->setText(QString::fromLatin1(caso.tecleado));
            k.accept();
        });
        aviso(caso.aviso);
        MuestraOpciones(t.app(), nullptr, QString());
        t.dialogs().verifyAllShown();
    }
    EXPECT_EQ(c().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE DocumentoAnula IS NOT NULL AND "
                                       "DocumentoAnula <> '' AND DocumentoAnula <> '0'"))
                  .integer(QStringLiteral("n")),
              0);
}

// Two tills writing the annulment of one paid delivery note at once: one
// writes it with its reversing collection, the other writes nothing, and
// the two tills' X count the note's money once between collection and
// reversal.
TEST_P(AnulacionDocumentoTest, TwoTillsAnnullingOnePaidDeliveryNoteReverseItsCollectionOnce)
{
    if (!isServer())
        GTEST_SKIP() << "one till alone writes the desktop database";
    t->state<ParametrosDocumentos>().AlbaranPagoContado = true;
    TestApp otra(connectionString());
    otra->state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
    otra->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    otra->state<ParametrosDocumentos>().AlbaranPagoContado = true;
    int numero = 90;
    for (const int retraso : {0, 5, 20, 60}) {
        SCOPED_TRACE(retraso);
        const QString nota = ticket(++numero, QStringLiteral("CON"), false, QStringLiteral("A"));
        c().execute(QStringLiteral("INSERT INTO Cobros (Anio, FormaCobro, ImporteCobrado, ImporteDebido, NDocumento, Ncaja, "
                                   "Observaciones, Serie, Z) VALUES ('24', 'CON', 5.5, 0, ?, '1', '', 'A', 0)"),
                    {nota});
        const auto doc = CargaDocumentoEmitido(t.app(), nota);
        const auto docOtra = CargaDocumentoEmitido(otra.app(), nota);
        ASSERT_TRUE(doc && docOtra);
        const auto rectificacion = [](const QString &caja) {
            Rectificacion r;
            r.tipo = QStringLiteral("A");
            r.serie = QStringLiteral("A");
            r.completa = true;
            r.operador = QStringLiteral("2");
            r.caja = caja;
            r.cobradoAlbaran = 550;
            return r;
        };
        int escritas = 0;
        std::mutex m;
        std::latch salida(2);
        const auto anula = [&](App &app, const DocumentoEmitido &d, const QString &caja, int espera) {
            salida.arrive_and_wait();
            std::this_thread::sleep_for(std::chrono::milliseconds(espera));
            try {
                GuardaRectificacion(app, d, rectificacion(caja));
                std::lock_guard l(m);
                ++escritas;
            } catch (const db::DbError &) {
            }
        };
        std::thread t1([&] { anula(t.app(), *doc, QStringLiteral("1"), 0); });
        std::thread t2([&] { anula(otra.app(), *docOtra, QStringLiteral("2"), retraso); });
        t1.join();
        t2.join();
        EXPECT_EQ(escritas, 1);
        EXPECT_EQ(c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?"), {nota})
                      .recordCount(),
                  1);
        const db::Recordset suma = c().query(
            QStringLiteral("SELECT SUM(Cobros.ImporteCobrado) AS s, COUNT(*) AS n FROM Cobros WHERE NDocumento = ? "
                           "OR NDocumento IN (SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?)"),
            {nota, nota});
        EXPECT_EQ(suma.integer(QStringLiteral("n")), 2);
        EXPECT_EQ(ACentimos(suma.number(QStringLiteral("s"))), 0);
    }
}

// The sales screen's customers key opens the options straight into the
// customer options; the screen closes when they end and the customer
// chosen stays on the sale. The issued-documents key opens the documents
// browser the same way.
TEST_P(AnulacionDocumentoTest, TheShortcutKeysRunTheirButtonAndCloseTheScreen)
{
    auto &venta = t->state<EstadoVenta>();
    venta.PonMesaActual(QStringLiteral("1"));
    venta.PonClienteActual(QStringLiteral("0"));
    QString elegido;
    t.dialogs().expect(QStringLiteral("frmopciones"), nullptr);
    abreListaClientes([&](FrmClientes2 &picker) {
        picker.MostrarTodos();
        ASSERT_FALSE(picker.Clientes().isEmpty());
        elegido = picker.Clientes().first().CodInterno;
        picker.EligeCliente(0);
    });
    confirmaCliente(true);
    MuestraOpciones(t.app(), nullptr, QString(), AtajoOpciones::Clientes);
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(elegido.isEmpty());
    EXPECT_EQ(venta.ClienteActual, elegido);

    // "Salir" under its title closes the screen too.
    t.dialogs().expect(QStringLiteral("frmopciones"), nullptr);
    t.dialogs().expect(QStringLiteral("FrmAsociaAlbaranCliente"), [](QDialog &d) {
        auto &opciones = static_cast<FrmAsociaAlbaranCliente &>(d);
        EXPECT_EQ(opciones.Label1->text(), QStringLiteral("Opciones con clientes"));
        EXPECT_TRUE(opciones.Label1->isVisibleTo(&opciones));
        // The option keys show the choosers' option picture, "Salir" the back one.
        for (ui::TouchButton *b : {opciones.Command1, opciones.SonicClickUltra1, opciones.SonicClickUltra2})
            EXPECT_EQ(b->picture().toImage(), ui::FrmDibujosMesas::NuevosimagenBotones128(3).toImage());
        EXPECT_EQ(opciones.Command3->text(), QStringLiteral("Salir"));
        EXPECT_EQ(opciones.Command3->picture().toImage(), ui::FrmDibujosMesas::ImageList48(34).toImage());
        opciones.Command3->click();
    });
    MuestraOpciones(t.app(), nullptr, QString(), AtajoOpciones::Clientes);
    t.dialogs().verifyAllShown();

    t.dialogs().expect(QStringLiteral("frmopciones"), nullptr);
    venta.PonCodigoOperadorActual({});
    test::TecleaClave(t, QStringLiteral("1234"));
    t.dialogs().expect(QStringLiteral("FrmVerDocumentos"), ScriptedDialogs::reject());
    MuestraOpciones(t.app(), nullptr, QString(), AtajoOpciones::Documentos);
    t.dialogs().verifyAllShown();
}

// "Nuevo Artículo" opens the catalogue's screen through the sales layer's
// service, over the options screen. The grey note says where the data lives.
TEST_P(AnulacionDocumentoTest, TheNewArticleKeyAndTheDataNote)
{
    int abierto = 0;
    OfertaOpciones o;
    {
        FrmOpciones pantalla(t.app(), o);
        tpv::test::Ganchos<AccionesPantallaVentas>(t.app()).AbreNuevoArticulo = [&](App &, QWidget *parent) {
            EXPECT_EQ(parent, &pantalla);
            ++abierto;
        };
        pantalla.Command5->click();
    }
    t.dialogs().verifyAllShown();
    EXPECT_EQ(abierto, 1);

    auto &cx = t->state<AjustesConexion>();
    cx.NombreBase = QStringLiteral("bar.db");
    const struct {
        bool servidor, offline;
        const char *ruta, *texto;
    } casos[] = {
        {true, false, "", "Servidor: db1 NombreBase: bar.db"},
        {false, false, "/datos", "ruta servidor /datos/bar.db"},
    };
    cx.ServidorSql = QStringLiteral("db1");
    for (const auto &caso : casos) {
        cx.EsSqlServer = caso.servidor;
        cx.ModoOffline = caso.offline;
        cx.RutaServidorDatos = QString::fromLatin1(caso.ruta);
        EXPECT_EQ(TextoDondeEstanDatos(t.app()), QString::fromUtf8(caso.texto));
    }
    cx.EsSqlServer = false;
    cx.RutaServidorDatos = QStringLiteral("LOCAL");
    EXPECT_EQ(TextoDondeEstanDatos(t.app()), QStringLiteral("ruta servidor ") + t.folder().file(QStringLiteral("bar.db")));
    cx.EsSqlServer = true;
    cx.ModoOffline = true;
    EXPECT_TRUE(TextoDondeEstanDatos(t.app()).endsWith(QStringLiteral(" NombreBase: Emergencias")));
    EXPECT_EQ(FrmOpciones(t.app(), o).Label3->text(), TextoDondeEstanDatos(t.app()));
}

// The system buttons restart this till's own companion programs: the QR
// program (its stop marker removed first, never a second copy) with the
// kitchen printers loaded again, and the online-order connector; the
// minimise button asks for its right.
TEST_P(AnulacionDocumentoTest, TheSystemButtonsRestartTheCompanionPrograms)
{
    const auto instala = [this](const QString &ruta) {
        QDir().mkpath(QFileInfo(t.folder().file(ruta)).absolutePath());
        // Each start leaves "x", its first argument and the connector's token.
        t.folder().write(ruta, "#!/bin/sh\necho \"x$1$TPV_DADIVA_TOKEN\" >> arrancado\nexec sleep 30\n");
        QFile(t.folder().file(ruta)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    };
    const auto arranques = [](const QString &carpeta) {
        QFile f(carpeta + QStringLiteral("/arrancado"));
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('x') : 0;
    };
    // Installed as the sales screen starts it: the program beside its own
    // folder, where the old stop marker lies.
    instala(QStringLiteral("qr/qr.exe"));
    QDir().mkpath(t.folder().file(QStringLiteral("qr/qr")));
    const QString marca = t.folder().file(QStringLiteral("qr/qr/muere.qr"));
    t.folder().write(QStringLiteral("qr/qr/muere.qr"), "");
    CreaParametrosLocales(t.app());
    AbreConexionLocal(t.app());
    t->state<DataEnvironment>().Connection2().session().execute(
        QStringLiteral("INSERT INTO ImpresorasCocina (Codigo, Impresora) VALUES ('BARRA', 'LPT2')"));
    t->state<EstadoDespachoCocina>().ListaImpresorasRemotas.clear();
    ReiniciaImpresoraOpos(t.app());
    EXPECT_FALSE(QFileInfo::exists(marca));
    EXPECT_FALSE(t->state<EstadoDespachoCocina>().ListaImpresorasRemotas.isEmpty());
    const QString qr = t.folder().file(QStringLiteral("qr"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return arranques(qr) == 1; }, 5000));
    // Running already: only the printers are loaded again.
    ReiniciaImpresoraOpos(t.app());
    EXPECT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
    EXPECT_TRUE(EstaProcesoEnMarcha(t.app(), QStringLiteral("qr")));
    TerminaProceso(t.app(), QStringLiteral("qr"));

    // Restarted as at start-up: the shop and its token reach it each time.
    instala(QStringLiteral("ConectorDadiva/ConectorDadiva"));
    t->state<InterruptoresInicio>().ConRepartoOnline = true;
    t->state<ParametrosCocina>().DadivaLocal = QStringLiteral("L1");
    t->state<ParametrosCocina>().DadivaToken = QStringLiteral("tok9");
    for (int vez = 1; vez <= 2; ++vez) {
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Proceso realizado"));
            d.accept();
        });
        ReiniciaConectorDadiva(t.app(), 0);
        t.dialogs().verifyAllShown();
        ASSERT_TRUE(QTest::qWaitFor([&] { return arranques(t.folder().file(QStringLiteral("ConectorDadiva"))) == vez; }, 5000));
        // The restart stopped the one it started before.
        EXPECT_EQ(ProcesosEnMarcha(t.app()).size(), 1);
    }
    EXPECT_EQ(t.folder().read(QStringLiteral("ConectorDadiva/arrancado")), QByteArray("xL1tok9\nxL1tok9\n"));
    TerminaProceso(t.app(), QStringLiteral("Conectordadiva"));

    QWidget ventana;
    ventana.show();
    t->state<EstadoVenta>().PonCodigoOperadorActual({});
    t.dialogs().expect(QStringLiteral("FrmClave"), ScriptedDialogs::reject());
    EXPECT_FALSE(MinimizaPrograma(t.app(), &ventana));
    EXPECT_FALSE(ventana.isMinimized());
    test::TecleaClave(t, QStringLiteral("1234"));
    EXPECT_TRUE(MinimizaPrograma(t.app(), &ventana));
    t.dialogs().verifyAllShown();
    // The hide watch minimises the window behind its floating button.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ventana.isMinimized(); }, 3000));
}

// The hide watch: the marker "ocultame.dat" keeps the window minimised
// behind the floating button; a touch on the button deletes the marker and
// the window comes back. A marker that cannot be written hides nothing and
// keeps the minimise button. The title click shows the button again.
TEST_P(AnulacionDocumentoTest, TheMinimiseButtonHidesTheProgramBehindItsFloatingButton)
{
    t->state<EstadoVenta>().PonCodigoOperadorActual({});
    const auto clave = [this] {
        test::TecleaClave(t, QStringLiteral("1234"));
    };
    QWidget ventana;
    ventana.show();
    const QString marcador = t.folder().file(QStringLiteral("ocultame.dat"));
    // Unwritable: a folder stands where the marker goes.
    QDir().mkpath(marcador);
    clave();
    EXPECT_FALSE(MinimizaPrograma(t.app(), &ventana));
    EXPECT_EQ(ventana.findChild<ui::BotonFlotante *>(), nullptr);
    QDir().rmdir(marcador);

    // The options screen open over the window is hidden with it (its wait
    // ends) and is not shown again when the window comes back.
    t.dialogs().expect(QStringLiteral("frmopciones"), [&](QDialog &d) {
        auto &o = static_cast<FrmOpciones &>(d);
        clave();
        o.SonicClickUltra7->click();
        EXPECT_FALSE(o.SonicClickUltra7->isVisible());
        auto *vigia = ventana.findChild<ui::BotonFlotante *>();
        ASSERT_NE(vigia, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return vigia->VentasOculta(); }, 3000));
        EXPECT_FALSE(o.isVisible());
        EXPECT_EQ(vigia->FormularioOculto(), QStringLiteral("FRMOPCIONES"));
    });
    MuestraOpciones(t.app(), &ventana, QString());
    t.dialogs().verifyAllShown();
    QFile f(marcador);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().trimmed(), QByteArray("Apaga"));
    auto *vigia = ventana.findChild<ui::BotonFlotante *>();
    ASSERT_NE(vigia, nullptr);
    EXPECT_TRUE(ventana.isMinimized());
    EXPECT_TRUE(vigia->Boton->isVisible());
    // The title of the options: the floating button is shown again.
    vigia->Boton->hide();
    t.dialogs().expect(QStringLiteral("frmopciones"), [&](QDialog &d) {
        auto &o = static_cast<FrmOpciones &>(d);
        QTest::mouseClick(o.Label1, Qt::LeftButton);
        EXPECT_TRUE(vigia->Boton->isVisible());
        o.cmdCancelar->click();
    });
    MuestraOpciones(t.app(), &ventana, QString());
    vigia->Boton->click();
    EXPECT_FALSE(QFileInfo::exists(marcador));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vigia->VentasOculta(); }, 3000));
    EXPECT_FALSE(ventana.isMinimized());
    EXPECT_FALSE(vigia->Boton->isVisible());
    EXPECT_FALSE(vigia->TimrBotonFlotante->isActive());

    // Hidden from the window itself: nothing else is hidden. The window
    // brought back by other means ends the watch; the marker stays, and a
    // touch on the button then deletes nothing.
    ASSERT_TRUE(EscribeLineaFichero(QStringLiteral("Apaga"), marcador));
    ventana.activateWindow();
    vigia->Arranca();
    ASSERT_TRUE(QTest::qWaitFor([&] { return vigia->VentasOculta(); }, 3000));
    EXPECT_EQ(vigia->FormularioOculto(), QString());
    ventana.showNormal();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vigia->VentasOculta(); }, 3000));
    EXPECT_FALSE(vigia->TimrBotonFlotante->isActive());
    vigia->Boton->click();
    EXPECT_TRUE(QFileInfo::exists(marcador));

    // A watch started while no marker stands keeps watching: the marker
    // written afterwards hides the window.
    ASSERT_TRUE(QFile::remove(marcador));
    vigia->Arranca();
    QTest::qWait(700);
    EXPECT_TRUE(vigia->TimrBotonFlotante->isActive());
    EXPECT_FALSE(vigia->VentasOculta());
    ASSERT_TRUE(EscribeLineaFichero(QStringLiteral("Apaga"), marcador));
    ASSERT_TRUE(QTest::qWaitFor([&] { return vigia->VentasOculta(); }, 3000));
    EXPECT_TRUE(ventana.isMinimized());
    QFile::remove(marcador);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !vigia->VentasOculta(); }, 3000));
}

// "Versión": what runs and on which database, one line each. "Crear aviso"
// stores a typed notice for the central office (the first 200 characters,
// an apostrophe as typed); a cancelled prompt or "No" stores nothing. The
// QR-payment key opens the notices of the open period.
TEST_P(AnulacionDocumentoTest, TheInformationNoticeAndQrPaymentKeys)
{
    t->state<AjustesCaja>().CajaDefecto = QStringLiteral("3");
    const InformacionSoftware i = DameInformacionSoftware(t.app());
    const bool servidor = c().engine() == db::Engine::PostgreSQL;
    t->state<AjustesConexion>().EsSqlServer = servidor;
    EXPECT_EQ(DameInformacionSoftware(t.app()).Motor, servidor ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLCipher"));
    EXPECT_FALSE(i.VersionMotor.isEmpty());
    EXPECT_EQ(i.Md5.size(), 32);
    EXPECT_EQ(i.Caja, QStringLiteral("3"));
    EXPECT_TRUE(i.Version.contains(QStringLiteral(" versión "))) << i.Version.toStdString();

    const auto avisos = [this] {
        QStringList filas;
        db::Recordset rs = c().query(QStringLiteral(
            "SELECT TIPO, Aviso, NCAJA, Ver_TPV, Ver_Central, LEIDO, FechaLectura FROM AvisoWEB ORDER BY id"));
        for (; !rs.eof(); rs.moveNext())
            filas << rs.text(QStringLiteral("TIPO")) + u' ' + rs.text(QStringLiteral("NCAJA")) + u' '
                         + (rs.yes(QStringLiteral("Ver_TPV")) ? u'1' : u'0') + (rs.yes(QStringLiteral("Ver_Central")) ? u'1' : u'0')
                         + (rs.yes(QStringLiteral("LEIDO")) ? u'1' : u'0') + u' '
                         + rs.value(QStringLiteral("FechaLectura")).toDate().toString(Qt::ISODate) + u' '
                         + rs.text(QStringLiteral("Aviso"));
        return filas;
    };
    const QString largo = QStringLiteral("l'aviso ") + QString(292, u'x');
    const struct {
        bool si;
        bool cancela;
        QString texto;
    } casos[] = {{false, false, QStringLiteral("no")}, {true, true, QStringLiteral("cancelado")}, {true, false, QString()},
                 {true, false, largo}};
    for (const auto &caso : casos) {
        respuesta(QStringLiteral("¿Enviar nuevo mensaje?"), caso.si);
        if (caso.si)
            t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [&](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Escriba el mensaje a enviar"));
                auto &p = static_cast<FrmNuevoCliente &>(d);
                p.txtTexto->setText(caso.texto);
                if (caso.cancela)
                    d.reject();
                else
                    d.accept();
            });
        // A till alone on the desktop database shares no notices: the
        // message is refused and told.
        if (caso.si && !caso.cancela && !caso.texto.isEmpty() && !servidor)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                          QStringLiteral("No se ha podido guardar el aviso. Vuelva a introducirlo"));
                d.accept();
            });
        EnviaMensajeWeb(t.app(), nullptr);
        t.dialogs().verifyAllShown();
    }
    EXPECT_EQ(avisos(), servidor ? QStringList{QStringLiteral("3 3 010 2001-01-01 ") + largo.left(200)} : QStringList{});

    t.dialogs().expect(QStringLiteral("frmopciones"), [this](QDialog &d) {
        auto &o = static_cast<FrmOpciones &>(d);
        t.dialogs().expect(QStringLiteral("FrmAvisosZapper"), [](QDialog &z) { z.reject(); });
        o.SonicClickUltra2->click();
        t.dialogs().expect(QStringLiteral("FrmInformacionSoftware"), [](QDialog &z) {
            auto &info = static_cast<FrmInformacionSoftware &>(z);
            EXPECT_TRUE(info.LblDatos->text().contains(QStringLiteral("Caja")));
            // No certified settings: their frame stays out, the signing
            // state and its two keys are still there.
            EXPECT_FALSE(info.Frame1);
            ASSERT_TRUE(info.Frame2 && info.SonicClickUltra1 && info.Command3);
            EXPECT_FALSE(info.Check2->isChecked());
            EXPECT_FALSE(info.Check4->isChecked());
            z.accept();
        });
        o.SonicClickUltra8->click();
        EXPECT_TRUE(o.isVisible());
        o.cmdCancelar->click();
    });
    MuestraOpciones(t.app(), nullptr, QString());
    t.dialogs().verifyAllShown();

    // A notice that cannot be stored is told and counted among the web-notice failures.
    c().execute(QStringLiteral("DROP TABLE AvisoWEB"));
    respuesta(QStringLiteral("¿Enviar nuevo mensaje?"), true);
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [this](QDialog &d) {
        static_cast<FrmNuevoCliente &>(d).txtTexto->setText(QStringLiteral("Falta cambio"));
        d.accept();
    });
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("No se ha podido guardar el aviso. Vuelva a introducirlo"));
        d.accept();
    });
    EnviaMensajeWeb(t.app(), nullptr);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(t->state<EstadoAvisosWeb>().ErroresAvisosWeb, servidor ? 1 : 2);
}

// "Cambio de tarifa" asks for its right, then the tariff mode window: the
// mode buttons act at once, "Cancelar" stores the check box (cleared at each
// opening), and so does the Escape key; the sales screen is told
// "CAMBIOTARIFA".
TEST_P(AnulacionDocumentoTest, TheTariffKeySwitchesTheTariffModeForThisRun)
{
    auto &p = t->state<ParametrosPantallaVentas>();
    const struct {
        const char *pulsa;  // 1 manual, 2 automatic, P the check box
        bool multi, persistente;
        bool escape = false;  // closed with the Escape key instead of "Cancelar"
    } casos[] = {{"", false, false},         {"1P", true, true},         {"2P", false, true},
                 {"12", false, false},       {"P2", false, false},       {"", false, false, true},
                 {"1P", true, true, true}};
    t->state<EstadoVenta>().PonCodigoOperadorActual({});
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.pulsa);
        p.MultiTarifa = false;
        p.MultiTarifaPersistente = true;
        test::TecleaClave(t, QStringLiteral("1234"));
        t.dialogs().expect(QStringLiteral("FrmTarifas"), [&](QDialog &d) {
            auto &f = static_cast<FrmTarifas &>(d);
            EXPECT_FALSE(f.Check1->isChecked());
            for (const char *c = caso.pulsa; *c; ++c)
                *c == '1' ? f.Command1->click() : *c == '2' ? f.Command2->click() : f.Check1->click();
            EXPECT_TRUE(f.isVisible());
            if (caso.escape) {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(&f, &escape);
            } else {
                f.Command9->click();
            }
        });
        const FinAccionOpciones fin = CambioTarifaOpciones(t.app(), nullptr);
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(fin.cierra);
        EXPECT_EQ(fin.codigo, QStringLiteral("CAMBIOTARIFA"));
        EXPECT_EQ(p.MultiTarifa, caso.multi);
        EXPECT_EQ(p.MultiTarifaPersistente, caso.persistente);
    }
    // Refused right: no window, the options stay open.
    t.dialogs().expect(QStringLiteral("FrmClave"), ScriptedDialogs::reject());
    EXPECT_FALSE(CambioTarifaOpciones(t.app(), nullptr).cierra);
    t.dialogs().verifyAllShown();
}

// The refund key's line picker on a discounted ticket with equal lines
// and a set menu: equal lines one row, each description and amount with
// the discount, the menu chosen with its dishes (a dish alone not), "Todo"
// choosing everything left; the refund stores what was chosen, line by line.
TEST_P(AnulacionDocumentoTest, TheLinePickerGroupsEqualLinesAndTakesASetMenuWithItsDishes)
{
    t->state<AjustesImpresion>().ImprimirAgrupar = true;
    const QString codigo = ticket(60);
    c().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta WHERE Documento = ?"), {codigo});
    c().execute(QStringLiteral("UPDATE VentasSinZeta SET Descuento = 10, Importe = 20.7, Base = 18.82 WHERE Documento = ?"),
                {codigo});
    CabeceraVenta h;
    h.Documento = codigo;
    grabaLineas(h, {{"CAFE", "Café", "N", 1, 1.5, 10},
                    {"MENU", "Menú del día", "M", 2, 20, 10},
                    {"SOPA", "Sopa", "P", 2, 0, 10},
                    {"CAFE", "Café", "N", 1, 1.5, 10},
                    {"FILETE", "Filete", "P", 2, 0, 10}});
    // The chosen quantity of each row, "0" when it is not chosen; a chosen
    // row, and only a chosen one, shows the check picture.
    const auto marcadas = [](FrmSeleccionaLineasDarBaja &s) {
        QStringList m;
        const QImage marca = ui::FrmDibujosMesas::ImageList48(29).toImage();
        for (int f = 0; f < s.Lineas->rowCount(); ++f) {
            const QString cantidad = s.Lineas->item(f, 5)->text();
            const QVariant dibujo = s.Lineas->item(f, 0)->data(Qt::DecorationRole);
            EXPECT_EQ(cantidad != u"0", dibujo.isValid() && dibujo.value<QPixmap>().toImage() == marca) << f;
            EXPECT_TRUE(s.Lineas->item(f, 0)->text().isEmpty());
            m << cantidad;
        }
        return m;
    };
    if (DebePedirClave(t.app(), t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("C_ANULA")))
        test::TecleaClave(t, QStringLiteral("1234"));
    t.dialogs().expect(QStringLiteral("FrmSeleccionaLineasDarBaja"), [&](QDialog &dlg) {
        auto &s = static_cast<FrmSeleccionaLineasDarBaja &>(dlg);
        EXPECT_EQ(s.LblNombre->text(), QStringLiteral("Selecciona lineas a anular"));
        EXPECT_EQ(s.cmdCancelar->caption(), QStringLiteral("Cancelar"));
        ASSERT_EQ(s.Lineas->rowCount(), 4);
        // Six columns: the check picture, the row's number (hidden), the
        // line, what is left of it, its amount and the quantity chosen.
        ASSERT_EQ(s.Lineas->columnCount(), 6);
        EXPECT_TRUE(s.Lineas->isColumnHidden(1));
        EXPECT_EQ(s.Lineas->horizontalHeaderItem(2)->text(), QStringLiteral("Descripción"));
        EXPECT_EQ(s.Lineas->horizontalHeaderItem(5)->text(), QStringLiteral("Cant.->"));
        EXPECT_EQ(s.Lineas->item(1, 1)->text(), QStringLiteral("2"));
        EXPECT_EQ(s.Lineas->item(0, 2)->text(), QStringLiteral("Café Dto 10%"));
        // Quantities as plain numbers; the description is the current cell
        // of the first line from the start.
        const QString dos = QStringLiteral("2");
        EXPECT_EQ(s.Lineas->item(0, 3)->text(), dos);
        EXPECT_EQ(s.Lineas->currentRow(), 0);
        EXPECT_EQ(s.Lineas->currentColumn(), 2);
        EXPECT_EQ(s.Lineas->item(0, 4)->text(), QStringLiteral("2,70"));
        EXPECT_EQ(s.Lineas->item(1, 4)->text(), QStringLiteral("18,00"));
        const QString cero = QStringLiteral("0");
        EXPECT_EQ(marcadas(s), (QStringList{cero, cero, cero, cero}));
        s.MarcaFila(2);
        EXPECT_EQ(marcadas(s), (QStringList{cero, cero, cero, cero})) << "a dish goes only with its menu";
        s.MarcaFila(1);
        EXPECT_EQ(marcadas(s), (QStringList{cero, dos, dos, dos}));
        s.MarcaFila(1);
        EXPECT_EQ(marcadas(s), (QStringList{cero, cero, cero, cero}));
        s.Command2->click();
        EXPECT_EQ(marcadas(s), (QStringList{dos, dos, dos, dos}));
        // A touch on the coffees (two left) asks how many: three are more
        // than there are, one is taken; the menu goes with its dishes.
        s.SeleccionaLineaDarBaja(0);
        EXPECT_EQ(marcadas(s).at(0), QStringLiteral("0")) << "a touch on a chosen line releases it";
        for (const char *tecleado : {"3", "1"}) {
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&, tecleado](QDialog &d) {
                auto &k = static_cast<FrmCambiaCantidad &>(d);
                EXPECT_EQ(k.Titulo(), QStringLiteral("Seleciona la cantidad a traspasar"));
                EXPECT_EQ(k.txtCantidad->text(), QStringLiteral("2"));
                k.txtCantidad->setText(QString::fromLatin1(tecleado));
                k.accept();
            });
            if (QByteArray(tecleado) == "3")
                aviso(QStringLiteral("La cantidad a traspasar es mayor que la cantidad real del producto"));
            s.SeleccionaLineaDarBaja(0);
        }
        EXPECT_EQ(marcadas(s).at(0), QStringLiteral("1"));
        // What follows the picker, queued after the keypads it showed.
        respuesta(QStringLiteral("¿Desea devolucion de dinero?"), false);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
        s.CmdAceptar->click();
    });
    cmdabonotienda(t.app(), nullptr, codigo);
    t.dialogs().verifyAllShown();
    const db::Recordset abono = c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?"), {codigo});
    ASSERT_EQ(abono.recordCount(), 1);
    db::Recordset lineas = c().query(QStringLiteral("SELECT CodigoArticulo, Cantidad FROM LineasVentasSinZeta "
                                                    "WHERE Documento = ? ORDER BY Linea"),
                                     {abono.text(QStringLiteral("Documento"))});
    QStringList devueltas;
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext())
        devueltas << lineas.text(QStringLiteral("CodigoArticulo")) + u' ' + QString::number(lineas.number(QStringLiteral("Cantidad")));
    EXPECT_EQ(devueltas, (QStringList{QStringLiteral("CAFE -1"), QStringLiteral("MENU -2"), QStringLiteral("SOPA -2"),
                                      QStringLiteral("FILETE -2")}));
}

// A line given back whole before shows red and is passed over by a touch
// (without a word) and by "Todo"; the keys carry the transfer picker's
// pictures and the arrows page the list two rows at a time.
TEST_P(AnulacionDocumentoTest, TheLinePickerPassesOverALineGivenBackWholeAndPagesByTwo)
{
    const QString codigo = ticket(65);
    CabeceraVenta h;
    h.Documento = codigo;
    c().execute(QStringLiteral("DELETE FROM LineasVentasSinZeta WHERE Documento = ?"), {codigo});
    grabaLineas(h, {{"CAFE", "Café", "N", 2, 3, 10}, {"TOSTA", "Tostada", "N", 1, 2.5, 10}, {"ZUMO", "Zumo 1", "N", 1, 2, 10},
                    {"ZUMO", "Zumo 2", "N", 1, 2, 10}, {"ZUMO", "Zumo 3", "N", 1, 2, 10}, {"ZUMO", "Zumo 4", "N", 1, 2, 10},
                    {"ZUMO", "Zumo 5", "N", 1, 2, 10}, {"ZUMO", "Zumo 6", "N", 1, 2, 10}, {"ZUMO", "Zumo 7", "N", 1, 2, 10},
                    {"ZUMO", "Zumo 8", "N", 1, 2, 10}, {"ZUMO", "Zumo 9", "N", 1, 2, 10}, {"ZUMO", "Zumo 10", "N", 1, 2, 10},
                    {"ZUMO", "Zumo 11", "N", 1, 2, 10}, {"ZUMO", "Zumo 12", "N", 1, 2, 10}});
    const auto doc = CargaDocumentoEmitido(t.app(), codigo);
    ASSERT_TRUE(doc);
    GuardaRectificacion(t.app(), *doc, parcial({{1, 1}}, true));  // the toast, whole
    const auto quedan = CantidadesDevolvibles(t.app(), *doc);
    FrmSeleccionaLineasDarBaja s(t.app(), *doc, quedan);
    namespace D = ui::FrmDibujosMesas;
    const struct {
        ui::TouchButton *tecla;
        QPixmap dibujo;
    } teclas[] = {{s.CmdAceptar, D::ImageList48(45)}, {s.cmdArriba, D::ImageList48(24)}, {s.cmdabajo, D::ImageList48(25)},
                  {s.cmdCancelar, D::ImageList48(46)}, {s.Command2, D::NuevosimagenBotones128(2)}};
    for (const auto &k : teclas)
        EXPECT_EQ(k.tecla->picture().toImage(), k.dibujo.toImage()) << k.tecla->objectName().toStdString();
    for (int c = 2; c < 5; ++c)
        EXPECT_EQ(s.Lineas->item(1, c)->background().color(), QColor(255, 0, 0)) << c;
    EXPECT_EQ(s.Lineas->item(1, 5)->background().color(), QColor(0, 0, 0));
    EXPECT_EQ(s.Lineas->item(1, 3)->text(), QStringLiteral("0"));
    s.SeleccionaLineaDarBaja(1);  // no keypad, no notice
    t.dialogs().verifyAllShown();
    EXPECT_EQ(s.Lineas->item(1, 5)->text(), QStringLiteral("0"));
    s.Command2->click();
    EXPECT_EQ(s.Lineas->item(0, 5)->text(), QStringLiteral("2"));
    EXPECT_EQ(s.Lineas->item(1, 5)->text(), QStringLiteral("0"));
    EXPECT_EQ(s.Lineas->item(2, 5)->text(), QStringLiteral("1"));

    s.show();
    ASSERT_EQ(s.Lineas->rowAt(0), 0);
    s.cmdArriba->click();  // before the first row: ignored
    EXPECT_EQ(s.Lineas->rowAt(0), 0);
    s.cmdabajo->click();
    EXPECT_EQ(s.Lineas->rowAt(0), 2);
    s.cmdArriba->click();
    EXPECT_EQ(s.Lineas->rowAt(0), 0);
}

// The refund of single lines, from the options key's annul key, runs the
// annulment checks before anything is shown of the document: a document
// another till is annulling, or one that itself takes another back, is
// refused with the checks' notice; one already partly refunded goes on
// to the line picker for what remains.
TEST_P(AnulacionDocumentoTest, TheLinesRefundRunsTheAnnulmentChecksFirst)
{
    t->state<ParametrosDocumentos>().AnulacionOpciones = true;
    const struct {
        const char *caso;
        int numero;
        bool devueltaEnParte;  // a refund of one line written before
        bool reservada;        // claimed by another till's whole annulment
        bool laDevolucion;     // the refund itself is asked for
        QString aviso;         // the refusal, or empty: the picker opens
    } casos[] = {
        {"otra caja la anula", 61, false, true, false, QStringLiteral("El documento se está anulando en otra caja")},
        {"es una devolucion", 62, true, false, true,
         QStringLiteral("El documento esta anulando otro documento  \r No puede anularlo")},
        {"devuelta en parte", 63, true, false, false, QString()},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.caso);
        const QString original = ticket(k.numero);
        auto doc = CargaDocumentoEmitido(t.app(), original);
        ASSERT_TRUE(doc);
        QString pedido = original;
        if (k.devueltaEnParte) {
            const auto r = GuardaRectificacion(t.app(), *doc, parcial({{0, 1}}, true));
            if (k.laDevolucion)
                pedido = r.codigo;
        }
        if (k.reservada) {
            ASSERT_TRUE(ReservaAnulacion(t.app(), *doc));
        }
        const int antes = c().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).number(QStringLiteral("n"));

        t.dialogs().expect(QStringLiteral("frmopciones"), [](QDialog &d) { static_cast<FrmOpciones &>(d).CmdAbono->click(); });
        t.dialogs().expect(QStringLiteral("FrmOpcionesAnulacion"), [](QDialog &d) {
            QTest::mouseClick(static_cast<FrmOpcionesAnulacion &>(d).Command2, Qt::LeftButton);
        });
        if (DebePedirClave(t.app(), t->state<EstadoVenta>().CodigoOperadorActual, QStringLiteral("C_ANULA")))
            test::TecleaClave(t, QStringLiteral("1234"));
        t.dialogs().expect(QStringLiteral("FrmTipo"), [](QDialog &d) { static_cast<FrmTipo &>(d).CmdTicket->click(); });
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [pedido](QDialog &d) {
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QString::number(pedido.mid(2).toLongLong()));
            d.accept();
        });
        if (k.aviso.isEmpty())
            t.dialogs().expect(QStringLiteral("FrmSeleccionaLineasDarBaja"), [](QDialog &d) { d.reject(); });
        else
            aviso(k.aviso);
        MuestraOpciones(t.app(), nullptr, QString());
        t.dialogs().verifyAllShown();
        EXPECT_EQ(c().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).number(QStringLiteral("n")), antes);
        if (k.reservada)
            LiberaAnulacion(t.app(), *doc);
    }
}

TPV_ENGINE_TEST_SUITE(AnulacionDocumentoTest);

} // namespace tpv::test
