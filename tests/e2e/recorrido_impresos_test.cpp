// The printed forms chapter of the walk: on the demo bar a till whose
// receipt printer is a port and that prints the short receipt sells at the
// counter by quick cash and gets the narrow receipt of the stored ticket
// once the press has returned (the print waits in the print queue until the
// event loop runs); the repeat key prints that ticket again, and with no sale of its own it
// asks the kind and tells that there is no invoice to repeat instead of
// printing another document. A till whose receipt printer is a page
// printer named by its ticket-printer keyword draws the sale with the
// ticket-size layout. A till that prints its invoices on a slip printer
// pays a table as an invoice for a customer and gets the invoice in text
// mode on the slip port, laid out by the slip layout of the demo, and a
// copy of it without amounts from the options key's repeat. A sale the
// cash machine collects without the till waiting is printed once the
// machine confirms it. A receipt the printer of a print queue jams on after
// the queue took it is told, and sent again when the operator says so; one
// that does not get through to its port is offered again.
#include "access/frm_camarero_pulsera.h"
#include "startup/acceso_inicio.h"
#include "startup/dialogo_acceso.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "customers/frm_clientes2.h"
#include "payment/frm_cobrar.h"
#include "printing/carga_formatos.h"
#include "documents/frm_tipo.h"
#include "ui/frm_selecc_tipo_repetir.h"
#include "documents/frm_opciones.h"
#include "core/documento.h"
#include "core/totales_documento.h"
#include "payment/control_cajon.h"
#include "payment/frm_control_cajon_auto.h"
#include "payment/maquina_falsa.h"
#include "payment/pago_cajon.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/estado_cajon.h"
#include "state/parametros_cobro.h"
#include "orders/selector_mesa.h"
#include "platform/machine_settings.h"
#include "printing/bloques_documento.h"
#include "printing/cola_impresion.h"
#include "printing/impresoras_sistema.h"
#include "printing/seguimiento_impresion.h"
#include "sales/cierre_venta.h"
#include "sales/frm_ventas_tactil_super.h"
#include "startup/frm_inicio.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/ajustes_impresoras.h"
#include "support/dialog_script.h"
#include "support/servidor_ipp.h"
#include "ui/touch_button.h"

#include "recorrido_demo.h"

#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class RecorridoImpresos : public test::RecorridoConImpresora
{
protected:
    // A counter sale of the first article by quick cash; its document. The
    // press returns with the sale stored and its print queued (`enCola`,
    // and what the receipt printer held then in `alVolver`); the print
    // comes out once the event loop runs.
    QString ventaContado()
    {
        QTest::mouseClick(ventas().FpbTotal, Qt::LeftButton);
        QTest::mouseClick(ventas().panelArticulos->BtArticulo[0], Qt::LeftButton);
        QTest::mouseClick(ventas().FpContado, Qt::LeftButton);
        enCola = HayImpresionPendiente(*app);
        alVolver = leido(impresora);
        esperaImpresion();
        return app->state<EstadoCierreVenta>().CodigoDocumento;
    }

    void esperaImpresion()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return !HayImpresionPendiente(*app); }, 10000));
    }

    QStringList paginas;  // the page printers drawn on
    bool enCola = false;
    QByteArray alVolver;
};

// On the desktop file and on the server.
using RecorridoImpresosEnMotores = test::EnCadaMotor<RecorridoImpresos>;

TEST_P(RecorridoImpresosEnMotores, AShortReceiptTillPrintsTheNarrowReceiptAndRepeatsIt)
{
    entra();
    dialogos->verifyAllShown();

    // The till's settings: the receipt printer on COM1, the short receipt.
    app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    app->state<AjustesImpresion>().TicketCorto = true;
    app->state<AjustesImpresion>().PausaImpresion = 0;

    // A counter sale by quick cash: the narrow receipt of the stored ticket,
    // printed once the press has returned, with the points its article
    // earns on a till with points cards.
    app->state<AjustesCaja>().TarjetaPuntos = true;
    app->state<DataEnvironment>().Connection1().session().execute(QStringLiteral("UPDATE MaestroArticulos SET Puntos = 2"));
    const QString codigo = ventaContado();
    ASSERT_FALSE(codigo.isEmpty());
    EXPECT_TRUE(enCola);
    EXPECT_FALSE(alVolver.contains("Cant   Articulo")) << alVolver.toStdString();
    const QByteArray ticket = leido(impresora);
    EXPECT_TRUE(ticket.contains("Cant   Articulo                     PVP")) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains("Ticket: 1")) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains("Base     ")) << ticket.toStdString();
    EXPECT_TRUE(ticket.contains("Ha obtenido 2 Puntos")) << ticket.toStdString();

    // The repeat key prints the sale's ticket again.
    const qsizetype antes = leido(impresora).size();
    ventas().Command8->click();
    EXPECT_GT(leido(impresora).size(), antes);
    EXPECT_TRUE(leido(impresora).mid(antes).contains("1")) << leido(impresora).mid(antes).toStdString();
    // The copy of the stored ticket weights each line's points by its
    // amount: 2 points at 1,50.
    EXPECT_TRUE(leido(impresora).mid(antes).contains("Ha obtenido 3 Puntos")) << leido(impresora).mid(antes).toStdString();
    app->state<AjustesCaja>().TarjetaPuntos = false;

    // With no sale of its own it asks the kind; no invoice exists: told,
    // and nothing prints. Without the picture grid of operators the screen
    // then asks who goes on selling.
    app->state<EstadoCierreVenta>().CodigoDocumento.clear();
    app->state<AjustesPantallaVentas>().OperadorGrafico = false;
    espera(QStringLiteral("FrmSeleccTipoRepetir"), [](QDialog &d) {
        auto &tipo = static_cast<FrmSeleccTipoRepetir &>(d);
        EXPECT_EQ(tipo.LblMensaje->text(), QStringLiteral("Seleccione el tipo de documento que desea repetir"));
        tipo.Command2->click();
    });
    dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No existen Factura para repetir"));
        d.accept();
    });
    espera(QStringLiteral("FrmCamareroPulsera"), [](QDialog &d) { static_cast<FrmCamareroPulsera &>(d).Cancelar->click(); });
    const qsizetype antesFactura = leido(impresora).size();
    ventas().Command8->click();
    dialogos->verifyAllShown();
    EXPECT_EQ(leido(impresora).size(), antesFactura);

    // "Salir" repeats nothing and tells nothing; the ticket kind repeats
    // the till's last ticket.
    espera(QStringLiteral("FrmSeleccTipoRepetir"), [](QDialog &d) { static_cast<FrmSeleccTipoRepetir &>(d).Command4->click(); });
    espera(QStringLiteral("FrmCamareroPulsera"), [](QDialog &d) { static_cast<FrmCamareroPulsera &>(d).Cancelar->click(); });
    ventas().Command8->click();
    dialogos->verifyAllShown();
    EXPECT_EQ(leido(impresora).size(), antesFactura);
    espera(QStringLiteral("FrmSeleccTipoRepetir"), [](QDialog &d) { static_cast<FrmSeleccTipoRepetir &>(d).Command1->click(); });
    espera(QStringLiteral("FrmCamareroPulsera"), [](QDialog &d) { static_cast<FrmCamareroPulsera &>(d).Cancelar->click(); });
    ventas().Command8->click();
    dialogos->verifyAllShown();
    EXPECT_GT(leido(impresora).size(), antesFactura);
    EXPECT_TRUE(leido(impresora).mid(antesFactura).contains("Ticket:1")) << leido(impresora).mid(antesFactura).toStdString();
    app->state<AjustesPantallaVentas>().OperadorGrafico = true;
}

TEST_P(RecorridoImpresosEnMotores, AReceiptThatDoesNotGetThroughIsOfferedAgain)
{
    entra();
    app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    app->state<AjustesImpresion>().PausaImpresion = 0;
    // The receipt printer is switched off: its device is not there.
    ASSERT_TRUE(QFile::remove(impresora));
    QStringList avisos;
    const auto anota = [&](QDialog &d) {
        avisos << app->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    };
    // The failure is told; the stored sale is offered again, and the
    // operator switches the printer on before saying yes.
    dialogos->expect(QStringLiteral("FrmMensaje"), anota);
    dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        QFile(impresora).open(QIODevice::WriteOnly);
        anota(d);
    });
    const QString codigo = ventaContado();
    ASSERT_FALSE(codigo.isEmpty());
    dialogos->verifyAllShown();
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Fallo al Imprimir"))) << avisos[0].toStdString();
    EXPECT_EQ(avisos[1], QStringLiteral("El documento no se ha impreso en la impresora COM1. ¿Desea intentarlo otra vez?"));
    const QByteArray ticket = leido(impresora);
    EXPECT_EQ(ticket.count("BAR LA PLAZA"), 1) << ticket.toStdString();
}

TEST_P(RecorridoImpresosEnMotores, AReceiptThePrinterDoesNotPrintIsToldAndSentAgain)
{
    entra();
    // The receipts go as raw jobs to the queue CAJA_TICKET of the print
    // server, whose printer jams after it has taken each job.
    test::ServidorIpp servidor({QStringLiteral("CAJA_TICKET:aborta")}, 0.1);
    ASSERT_NE(servidor.port(), 0);
    app->state<SeguimientoImpresion>().IntervaloMs = 50;
    app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("CAJA_TICKET");
    app->state<AjustesImpresion>().PausaImpresion = 0;

    // The sale is stored and the screen is free while the job is followed;
    // the jam is told once, "Sí" sends the receipt again, and when that one
    // jams too "No" leaves it.
    QStringList preguntas;
    for (const bool si : {true, false})
        dialogos->expect(QStringLiteral("FrmMensaje"), [&, si](QDialog &d) {
            preguntas << app->state<EstadoDialogos>().TextoMensaje;
            si ? d.accept() : d.reject();
        });
    const QString codigo = ventaContado();
    ASSERT_FALSE(codigo.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return preguntas.size() == 2 && TrabajosEnSeguimiento(*app) == 0; }, 15000));
    dialogos->verifyAllShown();
    ASSERT_EQ(preguntas.size(), 2);
    EXPECT_TRUE(preguntas[0].startsWith(QStringLiteral("La impresora CAJA_TICKET no ha impreso el trabajo TICKET: Atasco de papel.")))
        << preguntas[0].toStdString();
    const QList<QByteArray> recibos = servidor.documentos(QStringLiteral("CAJA_TICKET"));
    ASSERT_EQ(recibos.size(), 2);
    EXPECT_EQ(recibos[1], recibos[0]);
    EXPECT_TRUE(recibos[0].contains("BAR LA PLAZA")) << recibos[0].toStdString();
}

TEST_P(RecorridoImpresosEnMotores, ATicketSizePagePrinterDrawsTheSaleWithTheTicketLayout)
{
    entra();
    // The till's settings: the receipts go to the page printer ROLLO80,
    // which the keyword ROLLO names a ticket-size printer; a PDF stands
    // for it.
    app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("ROLLO80");
    app->state<AjustesImpresoras>().NombreTicketWin2 = QStringLiteral("ROLLO");
    app->state<AjustesImpresion>().TicketCorto = false;
    app->state<AjustesImpresion>().PausaImpresion = 0;
    const QString pdf = carpeta.filePath(QStringLiteral("rollo80.pdf"));
    auto &sistema = app->state<ImpresorasSistema>();
    sistema.EstaInstalada = [](const QString &nombre) { return nombre == u"ROLLO80"; };
    sistema.Comienza = [this, pdf](platform::PageOutput &salida, const QString &nombre) {
        paginas << nombre;
        return salida.beginPdf(pdf, QStringLiteral("TICKET"));
    };
    // Only a till whose receipts go through page printers uses the
    // ticket-size layout; the other one draws the invoice layout there.
    for (const bool defWindows : {false, true}) {
        SCOPED_TRACE(defWindows);
        app->state<AjustesImpresoras>().TicketDefWindows = defWindows;
        app->state<EstadoBloquesImpresion>().AltoCabeceraFactura = -1;
        paginas.clear();
        QFile::remove(pdf);
        QTest::mouseClick(ventas().FpbTotal, Qt::LeftButton);
        QTest::mouseClick(ventas().panelArticulos->BtArticulo[0], Qt::LeftButton);
        QTest::mouseClick(ventas().FpContado, Qt::LeftButton);
        ASSERT_FALSE(app->state<EstadoCierreVenta>().CodigoDocumento.isEmpty());
        esperaImpresion();
        EXPECT_EQ(paginas, QStringList{QStringLiteral("ROLLO80")});
        EXPECT_GT(QFile(pdf).size(), 0);
        // The ticket-size header ran and set where its lines began.
        EXPECT_EQ(app->state<EstadoBloquesImpresion>().AltoCabeceraFactura >= 0, defWindows);
    }
}

TEST_P(RecorridoImpresosEnMotores, ASlipTillPrintsTheInvoiceInTextMode)
{
    entra();
    // The invoices go to the slip printer on COM2, in the demo's slip layout.
    const QString slip = carpeta.filePath(QStringLiteral("com2.prn"));
    QFile(slip).open(QIODevice::WriteOnly);
    app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"), QStringLiteral("COM2"),
                                       slip);
    app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    app->state<AjustesImpresoras>().ImpresoraFactura = QStringLiteral("COM2");
    app->state<AjustesImpresoras>().FacturasSlip = true;
    app->state<AjustesImpresoras>().NumeroFormatoFactura = 2;
    CargaFormatoFactura(*app);
    app->state<AjustesImpresion>().PausaImpresion = 0;

    QTest::mouseClick(ventas().FpbTotal, Qt::LeftButton);
    QTest::mouseClick(ventas().panelArticulos->BtArticulo[0], Qt::LeftButton);
    espera(QStringLiteral("FrmCobrar"), [this](QDialog &d) {
        auto &cobrar = static_cast<FrmCobrar &>(d);
        cobrar.SeleccionaTipoPorLetra(QStringLiteral("F"));
        dialogos->expect(QStringLiteral("FrmClientes2"), [](QDialog &c) {
            auto &selector = static_cast<FrmClientes2 &>(c);
            selector.Buscar(QStringLiteral("Habitual"));
            ASSERT_EQ(selector.Clientes().size(), 1);
            selector.EligeCliente(0);
        });
        cobrar.CmdClientes->click();
        cobrar.CmdCobrar->click();
    });
    QTest::mouseClick(ventas().CmdF12, Qt::LeftButton);
    esperaImpresion();
    dialogos->verifyAllShown();
    const QString codigo = app->state<EstadoCierreVenta>().CodigoDocumento;
    ASSERT_TRUE(codigo.startsWith(u'F')) << codigo.toStdString();

    // The slip selected, the small font set as a command, the layout's
    // first header row and last footer row, the customer; nothing of it
    // on the receipt printer.
    const QByteArray factura = [&] {
        QFile f(slip);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_TRUE(factura.contains(QByteArray("\x1b" "c0\x04\r\n\x1b!\x01", 8))) << factura.toStdString();
    EXPECT_FALSE(factura.contains(QByteArray("\x1b!\r\n", 4)));
    // Headed by the till's receipt header: the bar, its company and tax number.
    EXPECT_TRUE(factura.contains("BAR LA PLAZA")) << factura.toStdString();
    EXPECT_TRUE(factura.contains("NIF B12345674")) << factura.toStdString();
    EXPECT_FALSE(factura.contains("BAR DEMO"));
    EXPECT_TRUE(factura.contains("Factura  " + QByteArray::number(codigo.mid(2).toLongLong()))) << factura.toStdString();
    EXPECT_TRUE(factura.contains("Bar Cliente Habitual")) << factura.toStdString();
    EXPECT_TRUE(factura.contains("Gracias por su visita")) << factura.toStdString();
    EXPECT_TRUE(factura.endsWith(QByteArray("\x1b" "c0\x02", 4)));
    EXPECT_FALSE(leido(impresora).contains("BAR LA PLAZA"));

    // A copy of that invoice without amounts, asked on the options key's
    // repeat on the invoice printer: the slip again, with the lines and no
    // total.
    QFile(slip).open(QIODevice::WriteOnly | QIODevice::Truncate);
    espera(QStringLiteral("frmopciones"), [](QDialog &d) {
        QTest::mouseClick(static_cast<FrmOpciones &>(d).CmdRepetir, Qt::LeftButton);
    });
    espera(QStringLiteral("FrmTipo"), [](QDialog &d) {
        auto &tipo = static_cast<FrmTipo &>(d);
        QTest::mouseClick(tipo.cmdImpresora, Qt::LeftButton);
        QTest::mouseClick(tipo.Check2, Qt::LeftButton);
        QTest::mouseClick(tipo.CmdFactura, Qt::LeftButton);
    });
    espera(QStringLiteral("FrmCambiaCantidad2"), [](QDialog &d) { d.accept(); });
    QTest::mouseClick(ventas().CmdOpciones, Qt::LeftButton);
    dialogos->verifyAllShown();
    const QByteArray copia = leido(slip);
    EXPECT_TRUE(copia.contains("Bar Cliente Habitual")) << copia.toStdString();
    EXPECT_TRUE(copia.contains("Gracias por su visita")) << copia.toStdString();
    // Amounts of the original that the copy leaves out.
    const QByteArray total = FormateaCentimos(LeeDocumento(*app, codigo)->Totales().total).toLatin1();
    EXPECT_TRUE(factura.contains(total)) << total.toStdString();
    EXPECT_FALSE(copia.contains(total)) << copia.toStdString();
}

// A sale paid at the cash machine without waiting for it: when the machine
// confirms it, the monitor records the collection and the sales screen
// prints the document on the receipt printer.
TEST_P(RecorridoImpresosEnMotores, ADocumentTheCashMachineCollectsIsPrinted)
{
    entra();
    app->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    app->state<AjustesImpresion>().TicketCorto = false;
    app->state<AjustesImpresion>().PausaImpresion = 0;
    const QString codigo = ventaContado();
    ASSERT_FALSE(codigo.isEmpty());
    QFile(impresora).open(QIODevice::WriteOnly | QIODevice::Truncate);

    auto &aj = app->state<AjustesCajonAutomatico>();
    aj.CajonRuta = QStringLiteral("cash");
    aj.CajonRutaResult = QStringLiteral("cash\\result");
    app->state<ParametrosCobro>().CajonTipo = QStringLiteral("2");
    app->state<EstadoCajon>().ConCajonAuto = true;
    test::MaquinaFalsa maquina(carpeta.filePath(QStringLiteral("cash")), carpeta.filePath(QStringLiteral("cash/result")));
    maquina.responde(u'V', QStringLiteral(".OK"), "#2000#0#0#0");
    ASSERT_TRUE(CrearFicheroPagoCashDro(*app, QStringLiteral("20"), codigo));
    MuestraMonitorCajon(*app, &ventas());
    ASSERT_TRUE(QTest::qWaitFor([&] { return leido(impresora).contains("Ticket"); }, 10000)) << leido(impresora).toStdString();
    EXPECT_TRUE(leido(impresora).contains(QByteArray::number(codigo.mid(2).toLongLong())));
    EXPECT_TRUE(ExisteDocumentoControlCajon(*app, codigo));
    CierraControlCajonAuto(*app);
}

TPV_ENGINE_TEST_SUITE(RecorridoImpresosEnMotores);

} // namespace
} // namespace tpv
