// A chapter of the end-to-end walk: certified invoicing on the demo bar.
// ANA, the manager, sells two tapas, gives back the second one from the options key
// (a refund: the signing program gets a rectifying invoice naming the
// ticket it corrects), refunds the first one whole ("Documento Completo":
// a rectifying invoice of its own number too), and cancels a third one as
// issued by mistake (the signing program gets the cancellation record of
// that ticket, under a counter-entry that takes no ticket number), gives a
// tapa back as a voucher (a rectifying invoice paid by the voucher) and
// spends it on a later sale (paid in part by the voucher: the sale is
// declared whole), invoices two tickets to a customer from the customer
// accounts screen while another till signs in the series (the invoice
// waits for it before it takes its number; a substitution invoice naming
// both; the day's sales count them once) and, the customer being the wrong one, takes that
// invoice back whole (a rectifying invoice that undoes it and frees the
// tickets). Every number of the series has its one record, and each
// series and number of the records names one document.
#include "startup/dialogo_acceso.h"
#include "startup/acceso_inicio.h"
#include "caja_demo.h"
#include "recorrido_demo.h"
#include "closing/informe_x.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "core/sistema.h"
#include "access/frm_apertura_sesion.h"
#include "documents/frm_informacion_software.h"
#include "documents/frm_opciones.h"
#include "documents/frm_opciones_anulacion.h"
#include "documents/frm_selecciona_lineas_dar_baja.h"
#include "documents/frm_tipo.h"
#include "documents/frm_ver_documento.h"
#include "documents/frm_ver_documentos.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_dos_cobros.h"
#include "core/formato.h"
#include "customers/frm_control_clientes.h"
#include "fiscal/encriptado.h"
#include "fiscal/programa_firma.h"
#include "fiscal/cadena_ticketbai.h"
#include "fiscal/ticketbai.h"
#include "sales/frm_ventas_tactil_super.h"
#include "startup/frm_inicio.h"
#include "state/ajustes_caja.h"
#include "state/estado_facturacion_certificada.h"
#include "core/venta_abierta.h"
#include "state/parametros_documentos.h"
#include "support/dialog_script.h"
#include "support/firma_falsa.h"
#include "support/series_certificadas.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QCheckBox>
#include <QLabel>
#include <QDialog>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// Fixture whose members carry results from one step of the walk to a later one: the signing
// double, the voucher and its amount, the invoice and the tickets it replaced. The steps build on
// the stored documents of those before them, so none can be moved or run alone.
class RecorridoTicketBai : public test::RecorridoConImpresora
{
protected:
    // The start form's timer is stopped before the form goes, and both the form and the signing
    // double, which was built on app and the connection, are dropped before the base fixture tears
    // down. The null check covers a walk that ended up without a start form.
    void TearDown() override
    {
        if (inicio)
            inicio->Timer2->stop();
        inicio.reset();
        firma.reset();
        RecorridoDemo::TearDown();
    }

    db::Connection &c() { return base(); }

    // Sorts on the text of the code, so this is the highest code and not the newest row. TA codes
    // sort after NA and FA ones, so a cancellation or an invoice stored later leaves the answer at
    // the last ticket. With no sales it is an empty string.
    QString ultimoDocumento()
    {
        const db::Recordset rs = c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta ORDER BY Documento DESC"));
        return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Documento"));
    }

    // A tapa sold for cash; its code.
    QString vendeTapa()
    {
        // Article 0303 is typed and entered with Return as one line, then the cash key closes the
        // sale. The new ticket has the highest TA code, which is why ultimoDocumento can return
        // it.
        auto &v = ventas();
        QTest::keyClicks(v.TxtCodigo, QStringLiteral("0303"));
        QTest::keyClick(v.TxtCodigo, Qt::Key_Return);
        // The takeaway question comes up only on some settings, so it is scripted only then, and
        // before the cash key that would raise it. Command2 is its no.
        if (PreguntaParaLlevar(*app))
            dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
        QTest::mouseClick(v.FpContado, Qt::LeftButton);
        return ultimoDocumento();
    }

    // The options key, the annul key, the kind of taking back, the ticket
    // by its number.
    void tomaDeVuelta(const QString &ticket, bool completa)
    {
        // Only two of the kinds fit the flag: true takes the whole ticket back, false goes line by
        // line. The cancellation of a mistaken ticket needs the overload below.
        tomaDeVuelta(ticket, completa ? &FrmOpcionesAnulacion::Command1 : &FrmOpcionesAnulacion::Command2);
    }
    // Takes the key of FrmOpcionesAnulacion as a pointer to member, so the caller names the kind
    // of taking back before that window exists. The dialogs are all scripted first and the options
    // key is pressed last, since that press sets off the whole chain.
    void tomaDeVuelta(const QString &ticket, ui::TouchButton *FrmOpcionesAnulacion::*clase)
    {
        // The keypad wants the bare number: the two letters of the series are cut off and the
        // conversion drops leading zeros, so a code such as TA0012 is typed as 12.
        const QString numero = QString::number(ticket.mid(2).toLongLong());
        eligeAbono(numero, clase);
        if (clase != &FrmOpcionesAnulacion::Command2) {
            espera(QStringLiteral("FrmVerDocumento"), [&](QDialog &d) { pulsa(static_cast<FrmVerDocumento &>(d).CmdAceptar); });
        } else {
            devuelveLinea(0);
        }
        pulsa(ventas().CmdOpciones);
    }

    // Stands in for the signing program. Its registros map gives the XML record by document code,
    // and an empty value for a document that was never signed, so a check with contains fails in
    // that case too.
    std::unique_ptr<test::FirmaTicketBaiFalsa> firma;
    // Code of the refund ticket that serves as the voucher, set by the step that gives the tapa
    // back and typed by the one that spends it.
    QString vale;
    // Kept as stored on the refund ticket, so it is below zero: a voucher worth 2.50 is -250 here.
    // Places that need its face value negate it.
    Centimos importeVale = 0;
    QString factura;
    // The two tickets behind the invoice; the step that takes the invoice back checks that both
    // are free again.
    QStringList sustituidos;
};

// On the desktop file and on the server.
using RecorridoTicketBaiEnMotores = test::EnCadaMotor<RecorridoTicketBai>;

TEST_P(RecorridoTicketBaiEnMotores, RefundsAreRectifiedAndAMistakenTicketIsCancelled)
{
    // Codes of the tickets, filled in by the steps through reference captures. They are declared
    // outside the list because later steps name earlier tickets.
    QString primero, segundo, tercero, cuarto;
    const std::vector<Paso> pasos = {
        {"la entrada de ANA en una caja con facturación certificada",
         [&] {
             entra();
             facturacionCertificadaBizkaia();
             app->state<ParametrosDocumentos>().AnulacionOpciones = true;
             auto &bloqueo = app->state<EstadoCadenaTicketBai>();
             // Keeps the pause on the series lock down to a few milliseconds, so the later step
             // that finds the series held by another till doesn't slow the walk.
             bloqueo.PausaBloqueoMs = 5;
             // Started before the first sale, because the checks of every later sale and refund
             // look for its record in registros.
             firma = std::make_unique<test::FirmaTicketBaiFalsa>(*app, c());
             firma->arranca();
         }},
        {"dos tapas cobradas, cada una firmada",
         [&] {
             primero = vendeTapa();
             segundo = vendeTapa();
             // Had the second sale not been stored, ultimoDocumento would give the first code
             // again. The step stops here, as the record checks below would then pass on the first
             // ticket's record.
             ASSERT_NE(primero, segundo);
             EXPECT_TRUE(firma->registros.value(primero).contains("<T:TicketBai "));
             EXPECT_TRUE(firma->registros.value(segundo).contains("<T:TicketBai "));
         }},
        {"la tapa del segundo ticket devuelta: una factura rectificativa que lo nombra",
         [&] {
             tomaDeVuelta(segundo, false);
             const QString devolucion = ultimoDocumento();
             // The refund is a document with a higher code than the ticket it corrects. The same
             // code again would mean that nothing was stored.
             ASSERT_NE(devolucion, segundo);
             const QByteArray xml = firma->registros.value(devolucion);
             EXPECT_TRUE(xml.contains("<T:TicketBai ")) << xml.toStdString();
             // Tickets are corrected under R5, whether by lines or whole; the refund of the full
             // invoice near the end of the walk is expected under R1 instead.
             EXPECT_TRUE(xml.contains("<FacturaRectificativa><Codigo>R5</Codigo><Tipo>I</Tipo></FacturaRectificativa>"))
                 << xml.toStdString();
             // The record splits a document code in two: the letters go in SerieFactura and the
             // number, without leading zeros, in NumFactura. The expected text is built the same
             // way.
             EXPECT_TRUE(xml.contains("<IDFacturaRectificadaSustituida><SerieFactura>TA</SerieFactura><NumFactura>"
                                      + QByteArray::number(segundo.mid(2).toLongLong()) + "</NumFactura>"))
                 << xml.toStdString();
         }},
        {"el primer ticket devuelto entero: una factura rectificativa de su propio número",
         [&] {
             tomaDeVuelta(primero, true);
             const QString devolucion = ultimoDocumento();
             ASSERT_NE(devolucion, primero);
             const QByteArray xml = firma->registros.value(devolucion);
             EXPECT_TRUE(xml.contains("<T:TicketBai ")) << xml.toStdString();
             // Matched as one unbroken string, so the naming of the original must follow the
             // rectification directly and no other document may come before it in the list.
             EXPECT_TRUE(xml.contains("<FacturaRectificativa><Codigo>R5</Codigo><Tipo>I</Tipo></FacturaRectificativa>"
                                      "<FacturasRectificadasSustituidas><IDFacturaRectificadaSustituida><SerieFactura>TA"
                                      "</SerieFactura><NumFactura>"
                                      + QByteArray::number(primero.mid(2).toLongLong()) + "</NumFactura>"))
                 << xml.toStdString();
             // By now the series holds two sales and two refunds, and the check wants one record
             // for each of their numbers. It is repeated after later steps, so a gap shows up near
             // the step that caused it.
             EXPECT_TRUE(test::SeriesCompletasEnCadena(c()));
         }},
        {"un tercer ticket, emitido por error, anulado como tal: su registro de anulación",
         [&] {
             tercero = vendeTapa();
             tomaDeVuelta(tercero, &FrmOpcionesAnulacion::CmdPorError);
             // The counter-entry is looked up by the ticket it cancels. ultimoDocumento can't find
             // it, because its NA code sorts below the TA tickets.
             const QString anulacion = c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?"),
                                                 {tercero})
                                           .text(QStringLiteral("Documento"));
             // Its own counter: the ticket series gets no number without an issue record.
             EXPECT_TRUE(anulacion.startsWith(QStringLiteral("NA"))) << anulacion.toStdString();
             // The highest ticket code is still the cancelled ticket itself, which shows that the
             // cancellation used up no TA number.
             EXPECT_EQ(ultimoDocumento(), tercero);
             // The record is filed under the NA code of the counter-entry, while the XML inside
             // names the cancelled TA ticket.
             const QByteArray xml = firma->registros.value(anulacion);
             EXPECT_TRUE(xml.contains("<T:AnulaTicketBai xmlns:T='urn:ticketbai:anulacion'")) << xml.toStdString();
             EXPECT_TRUE(xml.contains("<CabeceraFactura><SerieFactura>TA</SerieFactura><NumFactura>"
                                      + QByteArray::number(tercero.mid(2).toLongLong()) + "</NumFactura>"))
                 << xml.toStdString();
             // Type 2 sets a cancellation apart in the chain table. The last step of the walk
             // leaves these rows out by the same value when it gathers the issued documents.
             EXPECT_EQ(c().query(QStringLiteral("SELECT TipoRegistro FROM FCertificadaConcatena WHERE Documento = ?"),
                                 {anulacion})
                           .number(QStringLiteral("TipoRegistro")),
                       2);
         }},
        {"el navegador de documentos muestra la anulación por error con su propio tipo",
         [&] {
             const QString anulacion = c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE DocumentoAnula = ?"),
                                                 {tercero})
                                           .text(QStringLiteral("Documento"));
             QStringList listados;
             QString texto;
             // Both windows are scripted before the options key is pressed: Command10 in the first
             // leads to the document browser, whose own handler is then already waiting.
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).Command10); });
             espera(QStringLiteral("FrmVerDocumentos"), [&](QDialog &d) {
                 auto &b = static_cast<FrmVerDocumentos &>(d);
                 // All, delivery notes, tickets, invoices, mistakes.
                 for (int i = 0; i < 4; ++i)
                     pulsa(b.SonicClickUltra1);
                 // Read after the fourth press, when the filter has moved from all documents to
                 // mistakes. The caption is compared once the windows have closed.
                 texto = b.SonicClickUltra1->caption();
                 // Starts at row 1 to pass over the heading row, and skips rows whose first cell
                 // is blank.
                 for (int f = 1; f < b.MshVerDatos->rowCount(); ++f)
                     if (!b.MshVerDatos->texto(f, 0).isEmpty())
                         listados << b.MshVerDatos->texto(f, 0);
                 pulsa(b.Command2);
             });
             pulsa(ventas().CmdOpciones);
             EXPECT_EQ(texto, QStringLiteral("Mostrar Anulación por error"));
             // A document may take up more than one row, so repeats are dropped. What is left must
             // be the cancellation alone, with no ticket or refund among the mistakes.
             listados.removeDuplicates();
             EXPECT_EQ(listados, QStringList{anulacion});
         }},
        {"la información del software: solo la clave de un administrador abre el envío de datos",
         [&] {
             // The state before the visit. It decides the wording of the question below and must
             // be the same at the end, since the question is answered no.
             const bool enviaba = EsEquipoEnvioDatos(*app);
             // Scripts the next login window with the given code. It has to be called before the
             // key press that opens that window.
             const auto teclea = [this](const char *codigo) {
                 espera(QStringLiteral("FrmAperturaSesion"), [codigo](QDialog &d) {
                     auto &sesion = static_cast<FrmAperturaSesion &>(d);
                     sesion.txtCantidad->setText(QString::fromLatin1(codigo));
                     sesion.AceptarAperturaSesion();
                     // A refused code leaves the login window open, so it is closed by hand;
                     // otherwise the walk would stay inside it. After an accepted code it is no
                     // longer visible and this does nothing.
                     if (d.isVisible())
                         sesion.salir();
                 });
             };
             QString aviso;
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &o = static_cast<FrmOpciones &>(d);
                 pulsa(o.SonicClickUltra8);
                 pulsa(o.cmdCancelar);
             });
             espera(QStringLiteral("FrmInformacionSoftware"), [&](QDialog &d) {
                 auto &info = static_cast<FrmInformacionSoftware &>(d);
                 // An operator's key opens nothing and nothing is said.
                 teclea("2");
                 // First press, with code 2: no message is scripted for it, only the login window.
                 // The second press, with code 1, gets the notice and then the question.
                 pulsa(info.Command3);
                 // The administrator is told and asked; answered no.
                 teclea("1");
                 // The notice's text is saved while it is on screen, and only its opening words
                 // are checked afterwards. Command1 is then pressed to go on to the question.
                 dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
                     aviso = app->state<EstadoDialogos>().TextoMensaje;
                     platform::ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
                 });
                 // The verb is the opposite of the present state: a till that sends data is asked
                 // about DESACTIVAR, one that doesn't about ACTIVAR. The double spaces and the \r
                 // are part of the text to match. Command2 answers no.
                 esperaMensaje(QStringLiteral("¿ ") + QString::fromLatin1(enviaba ? "DESACTIVAR" : "ACTIVAR")
                                   + QStringLiteral("  el envio de datos desde este equipo?\r¿Desea continuar?"),
                               QStringLiteral("Command2"));
                 pulsa(info.Command3);
                 EXPECT_EQ(info.Check4->isChecked(), enviaba);
                 pulsa(info.CmdAceptar);
             });
             pulsa(ventas().CmdOpciones);
             EXPECT_TRUE(aviso.startsWith(QStringLiteral("Se va a "))) << aviso.toStdString();
             EXPECT_EQ(EsEquipoEnvioDatos(*app), enviaba);
         }},
        {"la venta siguiente se encadena a la última factura, no a la anulación",
         [&] {
             cuarto = vendeTapa();
             const QByteArray xml = firma->registros.value(cuarto);
             // The cancellation was signed between these two tickets but is not a link for the
             // next sale. If the cancelled ticket is number 5, the new one is 6 and names 5 as the
             // invoice before it, even though 5 was annulled.
             EXPECT_TRUE(xml.contains("<NumFacturaAnterior>" + QByteArray::number(tercero.mid(2).toLongLong())
                                      + "</NumFacturaAnterior>"))
                 << xml.toStdString();
             EXPECT_EQ(cuarto.mid(2).toLongLong(), tercero.mid(2).toLongLong() + 1);
             EXPECT_TRUE(test::SeriesCompletasEnCadena(c()));
         }},
        {"una tapa devuelta con un vale, sin dinero: una factura rectificativa pagada con el vale",
         [&] {
             const QString venta = vendeTapa();
             // Scripted piece by piece and not through tomaDeVuelta, because the refund must be
             // answered differently after the lines are chosen: no money is handed back.
             eligeAbono(QString::number(venta.mid(2).toLongLong()), &FrmOpcionesAnulacion::Command2);
             espera(QStringLiteral("FrmSeleccionaLineasDarBaja"), [this](QDialog &d) {
                 auto &lineas = static_cast<FrmSeleccionaLineasDarBaja &>(d);
                 lineas.SeleccionaLineaDarBaja(0);  // one tapa: no keypad
                 pulsa(lineas.CmdAceptar);
             });
             // Refusing the money is what turns the refund into a voucher, stored below with the
             // payment form VAL.
             esperaMensaje(QStringLiteral("¿Desea devolucion de dinero?"), QStringLiteral("Command2"));
             dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());  // the refund done
             pulsa(ventas().CmdOpciones);
             // The refund ticket is itself the voucher. It has a TA number like any other ticket,
             // and that number is what the operator types to spend it.
             vale = ultimoDocumento();
             ASSERT_TRUE(vale.startsWith(QStringLiteral("TA"))) << vale.toStdString();
             const db::Recordset v = c().query(
                 QStringLiteral("SELECT Importe, FormaPago, DocumentoAnula FROM VentasSinZeta WHERE Documento = ?"), {vale});
             EXPECT_EQ(v.text(QStringLiteral("FormaPago")), QStringLiteral("VAL"));
             EXPECT_EQ(v.text(QStringLiteral("DocumentoAnula")), venta);
             importeVale = ACentimos(v.number(QStringLiteral("Importe")));
             EXPECT_LT(importeVale, 0);
             const QByteArray xml = firma->registros.value(vale);
             EXPECT_TRUE(xml.contains("<FacturaRectificativa><Codigo>R5</Codigo><Tipo>I</Tipo></FacturaRectificativa>"))
                 << xml.toStdString();
             // The declared totals must match the amount with its minus sign, so the refund lowers
             // what has been declared.
             EXPECT_TRUE(test::TotalesDelRegistro(xml, importeVale));
         }},
        {"el vale gastado en una venta de dos tapas: la venta se declara entera, pagada en parte con el vale",
         [&] {
             const QString caja = app->state<AjustesCaja>().CajaDefecto;
             // The cash figure of the X before the sale. The tickets sold earlier in the walk are
             // already in it, so only the difference afterwards says anything about this sale.
             const Centimos contadoAntes = CalculaModeloX(*app, caja).TotalContado;
             // Two tapas against a voucher for one, so that the voucher covers only part of the
             // sale and the rest is paid in cash.
             for (int i = 0; i < 2; ++i) {
                 QTest::keyClicks(ventas().TxtCodigo, QStringLiteral("0303"));
                 QTest::keyClick(ventas().TxtCodigo, Qt::Key_Return);
                 if (PreguntaParaLlevar(*app))
                     dialogos->expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
             }
             // Taken from the screen while the sale is still open, as the figure that the stored
             // sale, its record and the X are compared with.
             const Centimos total = ACentimos(ventas().LblTotal->text());
             // The keypad, the message and the split payment window are scripted inside this
             // handler, in the order they appear, and only then is the voucher key pressed, which
             // leads through all three.
             espera(QStringLiteral("FrmCobrar"), [&](QDialog &d) {
                 auto &cobrar = static_cast<FrmCobrar &>(d);
                 espera(QStringLiteral("FrmCambiaCantidad"), [this](QDialog &k) {
                     static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QString::number(vale.mid(2).toLongLong()));
                     k.accept();
                 });
                 esperaMensaje(QStringLiteral("Vale por valor de ") + FormateaCentimos(-importeVale) + QStringLiteral(" €\r ¿Desea continuar?"));
                 espera(QStringLiteral("Frm2CobrosVale"), [&](QDialog &q) {
                     // The window goes by the name Frm2CobrosVale but its class is
                     // FRm2CobrosZapper, so the cast depends on that pairing. The voucher must
                     // already be set as the first form of payment, at its face value.
                     auto &dos = static_cast<FRm2CobrosZapper &>(q);
                     EXPECT_EQ(dos.sesion().Forma1().Codigo, QStringLiteral("VAL"));
                     EXPECT_EQ(ACentimos(dos.LblCobradoA->caption()), -importeVale);
                     pulsa(dos.CmdCobrar);
                 });
                 pulsa(cobrar.FpTarjetaRegalo);
             });
             pulsa(ventas().CmdF12);
             const QString venta = ultimoDocumento();
             ASSERT_NE(venta, vale);
             const db::Recordset v = c().query(
                 QStringLiteral("SELECT Importe, FormaPago1, Importe1 FROM VentasSinZeta WHERE Documento = ?"), {venta});
             // The sale keeps its full amount, and the voucher is only the first of its payments.
             // Storing the remainder here would take the returned tapa off twice, as the refund
             // ticket has already lowered the sales.
             EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), total);
             EXPECT_EQ(v.text(QStringLiteral("FormaPago1")), QStringLiteral("VAL"));
             EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe1"))), -importeVale);
             // Procesado marks the voucher as used up.
             EXPECT_TRUE(c().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Documento = ?"), {vale})
                             .yes(QStringLiteral("Procesado")));
             // Declared: the sale whole, the tapa given back once.
             EXPECT_TRUE(test::TotalesDelRegistro(firma->registros.value(venta), total));
             // importeVale is negative, so adding it takes the voucher off: a sale of 500 cents
             // with a voucher of -250 must raise the cash by 250.
             EXPECT_EQ(CalculaModeloX(*app, caja).TotalContado - contadoAntes, total + importeVale);
             EXPECT_TRUE(test::SeriesCompletasEnCadena(c()));
         }},
        {"dos tickets facturados al cliente desde el control de pagos mientras otra caja firma: la factura espera "
         "a la serie, y la que los sustituye los nombra",
         [&] {
             const QString quinto = vendeTapa();
             const QString caja = app->state<AjustesCaja>().CajaDefecto;
             const QString serie = app->state<AjustesCaja>().SerieTerminal;
             // Taken after the fifth ticket is sold and before the invoice is made, so that both
             // tickets are already counted in it.
             const Centimos ventasAntes = CalculaModeloX(*app, caja).TotalVentas;
             const auto numero = [](const QString &d) { return QString::number(d.mid(2).toLongLong()); };
             const auto facturas = [this] {
                 return c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'F'")).recordCount();
             };
             const int antes = facturas();
             // Holds the series in the name of another till, so the invoice finds it busy. The
             // name given here is the one the waiting message shows.
             ASSERT_TRUE(TomaBloqueoConcatena(*app, serie, QStringLiteral("caja dos")));
             espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
                 auto &o = static_cast<FrmOpciones &>(d);
                 pulsa(o.Command12);
                 pulsa(o.cmdCancelar);
             });
             espera(QStringLiteral("FrmControlClientes"), [&](QDialog &d) {
                 auto &cuentas = static_cast<FrmControlClientes &>(d);
                 EXPECT_EQ(cuentas.ClienteCodigo, QStringLiteral("1001"));
                 // The tickets are given by number, separated by a comma; their count comes back
                 // in the question that follows.
                 respondeTexto(numero(cuarto) + QStringLiteral(", ") + numero(quinto));
                 esperaMensaje(QStringLiteral("¿Desea generar una factura con los 2 tickets indicados?"));
                 // No number is taken while the other till signs; it ends,
                 // and ANA keeps waiting.
                 dialogos->expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
                     EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje,
                               QStringLiteral("Esperando que termine caja dos...") + QChar(13)
                                   + QStringLiteral("¿Seguir esperando?"));
                     // Checked while the message is up: the invoice is not yet stored, so it has
                     // not taken a number ahead of the other till.
                     EXPECT_EQ(facturas(), antes);
                     // The other till's signature ends here, inside the handler and before
                     // Command1 chooses to keep waiting. The next try then finds the series free;
                     // if it were still held, the wait would go on.
                     c().execute(QStringLiteral("UPDATE FCertificadaBloqueo SET Bloqueado = 0, QuienBloquea = '' WHERE Serie = ?"),
                                 {serie});
                     ScriptedDialogs::clickButton(QStringLiteral("Command1"))(m);
                 });
                 esperaMensaje(QStringLiteral("¿Desea imprimir la Factura?"), QStringLiteral("Command2"));
                 pulsa(cuentas.CmdFacturaTickets);
                 pulsa(cuentas.Command1);
             });
             pulsa(ventas().CmdOpciones);
             const db::Recordset f = c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta WHERE Tipo = 'F' AND Cliente = '1001'"));
             // Stops the step if there is not exactly one invoice for the customer, because its
             // code is used for the checks below and by the next step.
             ASSERT_EQ(f.recordCount(), 1);
             const QByteArray xml = firma->registros.value(f.text(QStringLiteral("Documento")));
             EXPECT_TRUE(xml.contains("<FacturaEmitidaSustitucionSimplificada>S</FacturaEmitidaSustitucionSimplificada>"))
                 << xml.toStdString();
             for (const QString &t : {cuarto, quinto})
                 EXPECT_TRUE(xml.contains("<SerieFactura>TA</SerieFactura><NumFactura>" + numero(t).toLatin1() + "</NumFactura>"))
                     << t.toStdString();
             // The invoice replaces tickets that were already sold, so it adds nothing: two
             // tickets of 250 cents and their invoice of 500 still count as 500.
             EXPECT_EQ(CalculaModeloX(*app, caja).TotalVentas, ventasAntes);
             EXPECT_TRUE(test::SeriesCompletasEnCadena(c()));
             factura = f.text(QStringLiteral("Documento"));
             sustituidos = {cuarto, quinto};
         }},
        {"la factura, hecha al cliente equivocado, devuelta entera: una rectificativa que la deshace y libera los tickets",
         [&] {
             const QString caja = app->state<AjustesCaja>().CajaDefecto;
             const Centimos ventasAntes = CalculaModeloX(*app, caja).TotalVentas;
             // The way through the windows is written out here because the document is an invoice:
             // Command1 takes it back whole, and FrmTipo has to be answered with the invoice key
             // before its number is typed.
             espera(QStringLiteral("frmopciones"), [this](QDialog &d) { pulsa(static_cast<FrmOpciones &>(d).CmdAbono); });
             espera(QStringLiteral("FrmOpcionesAnulacion"),
                    [this](QDialog &d) { pulsa(static_cast<FrmOpcionesAnulacion &>(d).Command1); });
             espera(QStringLiteral("FrmTipo"), [this](QDialog &d) { pulsa(static_cast<FrmTipo &>(d).CmdFactura); });
             espera(QStringLiteral("FrmCambiaCantidad2"), [this](QDialog &d) {
                 // The window called FrmCambiaCantidad2 is served by the same class as
                 // FrmCambiaCantidad, hence the cast.
                 auto &teclado = static_cast<FrmCambiaCantidad &>(d);
                 teclado.txtCantidad->setText(QString::number(factura.mid(2).toLongLong()));
                 teclado.accept();
             });
             espera(QStringLiteral("FrmVerDocumento"), [&](QDialog &d) { pulsa(static_cast<FrmVerDocumento &>(d).CmdAceptar); });
             pulsa(ventas().CmdOpciones);
             const db::Recordset r = c().query(
                 QStringLiteral("SELECT Documento, Rectificacion FROM VentasSinZeta WHERE DocumentoAnula = ?"), {factura});
             ASSERT_EQ(r.recordCount(), 1);
             EXPECT_EQ(r.text(QStringLiteral("Rectificacion")), QStringLiteral("R"));
             const QByteArray xml = firma->registros.value(r.text(QStringLiteral("Documento")));
             // A full invoice is corrected under R1, and the document named is the FA invoice and
             // not the tickets behind it.
             EXPECT_TRUE(xml.contains("<FacturaRectificativa><Codigo>R1</Codigo><Tipo>I</Tipo></FacturaRectificativa>"))
                 << xml.toStdString();
             EXPECT_TRUE(xml.contains("<SerieFactura>FA</SerieFactura><NumFactura>"
                                      + QByteArray::number(factura.mid(2).toLongLong()) + "</NumFactura>"))
                 << xml.toStdString();
             // Undoing the invoice must not lower the day's sales, since the two tickets stand
             // again as sales of their own: 500 cents before, 500 after.
             EXPECT_EQ(CalculaModeloX(*app, caja).TotalVentas, ventasAntes);
             // The tickets, as issued, may be invoiced again.
             EXPECT_TRUE(c().query(QStringLiteral("SELECT Ticket FROM TicketsSustituidos")).isEmpty());
             // With Procesado cleared and no row left in TicketsSustituidos, nothing ties the
             // tickets to the invoice that was taken back.
             for (const QString &t : sustituidos)
                 EXPECT_FALSE(c().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Documento = ?"), {t})
                                  .yes(QStringLiteral("Procesado")))
                     << t.toStdString();
             EXPECT_TRUE(test::SeriesCompletasEnCadena(c()));
             // No more documents are signed after this point. The double is stopped but not
             // destroyed, as the last step still reads its registros.
             firma->para();
             app->state<EstadoFacturacionCertificada>().FacturacionCertificada = false;
         }},
        {"cada serie y número de los registros nombra un solo documento, y cada corrección a su original",
         [&] {
             // Maps each correcting document to the one it corrects: refunds, the voucher, the
             // cancellation and the invoice taken back. NULL, an empty string and 0 all count as
             // no original, so those rows are left out.
             QMap<QString, QString> corrige;
             db::Recordset r = c().query(QStringLiteral("SELECT Documento, DocumentoAnula FROM VentasSinZeta "
                                                        "WHERE DocumentoAnula IS NOT NULL AND DocumentoAnula NOT IN ('', '0')"));
             for (r.moveFirst(); !r.eof(); r.moveNext())
                 corrige[r.text(QStringLiteral("Documento"))] = r.text(QStringLiteral("DocumentoAnula")).trimmed();
             QStringList cadena;
             // COALESCE keeps rows whose type is NULL, which a plain comparison with 2 would drop
             // in SQL. The order by Id gives the documents in the order they entered the chain.
             db::Recordset filas = c().query(QStringLiteral(
                 "SELECT Documento FROM FCertificadaConcatena WHERE COALESCE(TipoRegistro, 0) <> 2 ORDER BY Id"));
             for (filas.moveFirst(); !filas.eof(); filas.moveNext())
                 cadena << filas.text(QStringLiteral("Documento"));
             // An empty map would leave the check below with no corrections to compare, so it is
             // ruled out first.
             EXPECT_FALSE(corrige.isEmpty());
             EXPECT_TRUE(test::IdentidadesDeLosRegistros(firma->registros, {}, corrige, cadena));
         }},
    };
    recorre(pasos);
}

TPV_ENGINE_TEST_SUITE(RecorridoTicketBaiEnMotores);

} // namespace
} // namespace tpv
