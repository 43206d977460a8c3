/*
 * Prints the document in progress, as receipt, invoice or delivery note, on whichever printer its
 * kind or the request names, or saves it as a PDF. ImprimeDocumentoPorTipo empties the print
 * queue, puts the lines in order and then chooses between text mode, a port and the other
 * printers. For the last two, salidasDocumento prepares one function per route and ImprimeEnRuta
 * runs the one that fits, once per copy. The document value is read on first use and shared by the
 * copies. Drawing goes block by block, and a block that throws is logged while the rest still
 * print. SinValorar lives in the shared state and is cleared after a document is drawn, so it has
 * to be read before that.
 */
#include "printing/imprimir_documento.h"

#include "printing/agrupa_lineas.h"
#include "printing/cola_impresion.h"
#include "printing/cargo_habitacion_impreso.h"
#include "printing/documento_texto.h"
#include "printing/lineas_estilo.h"
#include "printing/ticket_estrecho.h"
#include "state/ajustes_impresion.h"

#include "printing/bloques_documento.h"
#include "printing/bloques_recibo.h"
#include "printing/bloques_simples.h"
#include "printing/cabecera_factura.h"
#include "printing/rollo_pdf.h"
#include "printing/ruta_impresion.h"
#include "state/parametros_documentos.h"
#include "state/documento_impreso.h"
#include "state/formato_factura.h"
#include "printing/spool_impresora.h"
#include "printing/superficie_pagina.h"
#include "printing/ticket_opos.h"
#include "printing/ticket_puerto.h"
#include "printing/ticket_spool.h"

#include "core/documento.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/sistema.h"
#include "core/registro_diario.h"
#include "platform/print_output.h"
#include "printing/impresoras_sistema.h"
#include "printing/impresora_pdf.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cobro.h"
#include "state/totales_venta.h"

#include <QFile>

#include <memory>
#include <optional>

namespace tpv {

// A printer chosen at payment wins over the printers set for each kind. The empty answer for other
// kinds is a valid one: DestinoPagina turns it into the current printer, or the system's default
// when there is none.
QString ImpresoraDelTipo(App &app, const QString &tipo)
{
    const QString elegida = app.state<EstadoCobro>().ImpresoraElegida;
    if (!elegida.isEmpty())
        return elegida;
    if (tipo == QLatin1String("F"))
        return app.state<AjustesImpresoras>().ImpresoraFactura;
    if (tipo == QLatin1String("A"))
        return app.state<AjustesImpresoras>().ImpresoraAlbaranes;
    if (tipo == QLatin1String("T"))
        return app.state<AjustesImpresoras>().PuertoTicket;
    // Any other kind has no printer of its own: it is drawn on the current
    // page printer.
    return {};
}

bool EsPuertoImpresora(const QString &impresora)
{
    return RutaDeImpresora(impresora) == RutaImpresion::Puerto;
}

namespace {

// The document's blocks drawn with the invoice-format layout: the layout's
// header holds the customer and the title, its footer the payments, the
// footer texts and the QR. Each block that fails is logged and the next
// one still prints.
struct PaginaDocumento final : BloquesRecibo {
    // The line options are worked out once, here, so that lines and totals agree on whether
    // amounts are shown. This happens outside bloque, so an exception from it leaves the
    // constructor and stops the whole document.
    PaginaDocumento(App &app, SuperficiePagina &sup, const Documento &d, bool ivaIncluido, bool esPreticket)
        : app(app), sup(sup), d(d), ivaIncluido(ivaIncluido), esPreticket(esPreticket)
        , opciones(OpcionesLineasEnImpresion(app, d, esPreticket))
    {
    }

    // A document printed from its stored record gets that record's header.
    void cabecera() override
    {
        bloque([&] {
            if (!esPreticket && app.state<DocumentoImpreso>().DesdeRegistro)
                ImprimeCabeceraFacturaGuardada(app, sup, d);
            else
                ImprimeCabeceraFactura(app, sup, d, esPreticket);
        });
    }
    void cliente() override {}
    void titulo() override {}
    void lineas() override
    {
        const FormatoDocumento &f = app.state<FormatoFactura>().Factura;
        bloque([&] {
            ImprimeLineasDocumento(app, sup, d, f.Documento, opciones, false, f.AltoCabecera, f.AltoCuerpo);
        });
    }
    void totales() override
    {
        bloque([&] { ImprimeTotalesDocumento(app, sup, d, ivaIncluido, esPreticket, opciones.sinValorar); });
    }
    void pagos() override {}
    void pie() override {}
    void qr() override {}

    // Keeps a failure inside its own block. Only std::exception and what derives from it is
    // caught; anything else thrown ends the document.
    template<class F>
    void bloque(F &&paso)
    {
        try {
            paso();
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("imprimir factura") + TextoErrorRegistro(e));
        }
    }

    // The three references belong to the caller and must outlive this object, which is built for a
    // single drawing.
    App &app;
    SuperficiePagina &sup;
    const Documento &d;
    bool ivaIncluido;
    bool esPreticket;
    OpcionesLineasDocumento opciones;
};

// The document value of a request, read once when a route first needs it.
class DocumentoDePeticion
{
public:
    // A document given by the request is used as it is, and nothing is then read from the state.
    DocumentoDePeticion(App &app, bool ivaIncluido, std::optional<Documento> documento)
        : m_app(app), m_ivaIncluido(ivaIncluido), m_documento(std::move(documento))
    {
    }
    // The reference stays good as long as this object does. If reading throws, nothing is kept and
    // the next call tries again.
    const Documento &valor()
    {
        if (!m_documento)
            m_documento = DocumentoEnImpresion(m_app, m_ivaIncluido);
        return *m_documento;
    }

private:
    App &m_app;
    bool m_ivaIncluido;
    std::optional<Documento> m_documento;
};

// Declared ahead because the page route below calls it. A null `documento` makes it read the
// document itself.
bool imprimeDocumentoPagina(App &app, const QString &impresora, bool ivaIncluido, bool esPreticket, const QString &tipo,
                            bool anulacion, DocumentoDePeticion *documento);

// The prepared document on every route: the port receipt, the whole
// document as one print job, the sales ticket as a raw job, the drawn page.
// `propia` is the printer the request names itself: the port receipts go
// to it rather than to the receipt port.
SalidasImpresion salidasDocumento(App &app, const QString &impresora, bool ivaIncluido, bool esPreticket,
                                   const QString &tipo, const QString &propia,
                                   const std::shared_ptr<DocumentoDePeticion> &documento)
{
    // The functions run after this one has returned, so they hold their texts by value and share
    // ownership of the document; only the application object is held by reference and must outlive
    // them.
    SalidasImpresion s;
    s.puerto = [&app, impresora, ivaIncluido, esPreticket, propia, documento] {
        // A short-receipt till prints the narrow receipt of the document
        // value on its receipt port; a copy without prices and an
        // annulment keep the receipt's layout.
        auto &doc = app.state<DocumentoImpreso>();
        // A sale charged to a hotel room prints the receipt the guest signs.
        if (!esPreticket && !doc.HabitacionHotel.trimmed().isEmpty()) {
            const bool ok = ImprimirCargoHabitacion(app, ivaIncluido, esPreticket, propia);
            // The room data serves one print. It is cleared even when that print failed, so that
            // the next receipt is not taken for a room charge.
            doc.ClienteHotel.clear();
            doc.ApellidosClienteHotel.clear();
            doc.HabitacionHotel.clear();
            return ok;
        }
        // An annulled number that is empty or "0" means that the document annuls nothing.
        if (app.state<AjustesImpresion>().TicketCorto && !doc.SinValorar
            && (doc.DocumentoAnulado.isEmpty() || doc.DocumentoAnulado == u"0")) {
            // A copy, because grouping changes the lines and the shared value must stay ungrouped
            // for the next copy or route.
            Documento d = documento->valor();
            AgrupaLineasDocumento(app, d);
            OpcionesTicketEstrecho o = OpcionesEnImpresion(app, esPreticket);
            o.impresora = propia;
            MarcaPlatosConImporte(app);
            return ImprimirTicketEstrecho(app, d, o);
        }
        return imprimirticket(app, ivaIncluido, esPreticket, impresora);
    };
    s.opos = [&app, impresora, ivaIncluido, esPreticket] {
        return ImprimeTicketOpos(app, ivaIncluido, esPreticket, impresora);
    };
    s.spool = [&app, impresora, ivaIncluido, esPreticket] {
        ImprimeTicketSpool(app, ivaIncluido, esPreticket, impresora);
    };
    s.avisaFallo = true;
    // The captured shared pointer keeps the document alive while the plain pointer is in use.
    // Annulments do not come this way, hence the fixed false.
    s.pagina = [&app, impresora, ivaIncluido, esPreticket, tipo, documento] {
        return imprimeDocumentoPagina(app, impresora, ivaIncluido, esPreticket, tipo, false, documento.get());
    };
    return s;
}

// The raw job of the document; a failure is logged as the invoice's.
bool imprimeEnRutaDocumento(App &app, const QString &impresora, const SalidasImpresion &s)
{
    // An exception counts as one failed copy, so the loops over the copies carry on with the next.
    try {
        return ImprimeEnRuta(app, impresora, s);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("imprimir factura") + TextoErrorRegistro(e));
        return false;
    }
}

} // namespace

bool EsPaginaFormatoTicket(App &app, const QString &impresora)
{
    // Only a till whose receipts go through page printers uses the layout;
    // there, with no keyword set, every page printer takes it.
    return app.state<AjustesImpresoras>().TicketDefWindows && EsImpresoraFormatoTicket(app, impresora);
}

// Reads the document before any block starts, so a failure to read it reaches the caller instead
// of being logged and passed over.
void DibujaDocumentoFormatoTicket(App &app, SuperficiePagina &sup, bool ivaIncluido, bool esPreticket)
{
    DibujaDocumentoFormatoTicket(app, sup, DocumentoEnImpresion(app, ivaIncluido), ivaIncluido, esPreticket);
}

void DibujaDocumentoFormatoTicket(App &app, SuperficiePagina &sup, const Documento &d, bool ivaIncluido, bool esPreticket)
{
    // Each step is run on its own, so a header that throws still leaves the lines and totals on
    // the paper.
    const auto bloque = [&app](auto &&paso) {
        try {
            paso();
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("imprimir factura") + TextoErrorRegistro(e));
        }
    };
    // The customer accounts print their stored documents under the header
    // of the stored record, the ticket-size lines below it.
    const auto &doc = app.state<DocumentoImpreso>();
    // All three must hold: not a pre-ticket, printed from its record, and asked for by the
    // customer accounts. A stored document printed from elsewhere keeps the ticket header.
    const bool guardada = !esPreticket && doc.DesdeRegistro && doc.CuentaCliente;
    if (guardada)
        bloque([&] { ImprimeCabeceraFacturaGuardada(app, sup, d); });
    else
        bloque([&] { ImprimeCabeceraFormatoTicket(app, sup, d, esPreticket); });
    const FormatoDocumento &f = app.state<FormatoFactura>().Ticket;
    // Taken before the blocks run and before SinValorar is cleared at the end; the totals reuse
    // the same value as the lines.
    const OpcionesLineasDocumento opciones = OpcionesLineasEnImpresion(app, d, esPreticket);
    bloque([&] {
        // The header height has to match the header drawn above: the invoice layout's under a
        // stored record, else the shared AltoCabeceraFactura, read only after the header block has
        // run.
        ImprimeLineasDocumento(app, sup, d, f.Documento, opciones, true,
                               guardada ? app.state<FormatoFactura>().Factura.AltoCabecera
                                        : app.state<EstadoBloquesImpresion>().AltoCabeceraFactura,
                               f.AltoCuerpo);
    });
    bloque([&] { ImprimeTotalesTicket(app, sup, d, ivaIncluido, esPreticket, opciones.sinValorar); });
    // A copy without amounts is one document only.
    app.state<DocumentoImpreso>().SinValorar = false;
}

void DibujaDocumentoPagina(App &app, SuperficiePagina &sup, bool ivaIncluido, bool esPreticket)
{
    DibujaDocumentoPagina(app, sup, DocumentoEnImpresion(app, ivaIncluido), ivaIncluido, esPreticket);
}

void DibujaDocumentoPagina(App &app, SuperficiePagina &sup, const Documento &d, bool ivaIncluido, bool esPreticket)
{
    // The object only says how each block is drawn; their order is decided by
    // ImprimeBloquesRecibo.
    PaginaDocumento bloques{app, sup, d, ivaIncluido, esPreticket};
    ImprimeBloquesRecibo(bloques);
    // A copy without amounts is one document only.
    app.state<DocumentoImpreso>().SinValorar = false;
}

void DibujaAnulacionPagina(App &app, SuperficiePagina &sup)
{
    const auto bloque = [&app](auto &&paso) {
        try {
            paso();
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("imprimir factura") + TextoErrorRegistro(e));
        }
    };
    // Declared outside the blocks because three of them share it. If reading fails, it stays empty
    // and the following blocks still run.
    Documento d;
    bloque([&] { d = DocumentoEnImpresion(app, true); });
    bloque([&] { ImprimeCabeceraFacturaTicketBai(app, sup, d); });
    bloque([&] { ImprimeLineasSimple(app, sup, d, app.state<FormatoFactura>().Factura.Documento); });
    // The last argument tells whether the sale's tax total is other than zero.
    bloque([&] { ImprimeTotalesSimple(app, sup, app.state<EstadoTotalesVenta>().TotalesVenta.Cuota != 0); });
}

namespace {

// Draws one document from start to end: finds the printer, starts the output, picks the layout and
// closes. A printer that does not start is logged and gives false before anything is drawn.
bool imprimeDocumentoPagina(App &app, const QString &impresora, bool ivaIncluido, bool esPreticket, const QString &tipo,
                            bool anulacion, DocumentoDePeticion *documento)
{
    auto &sistema = app.state<ImpresorasSistema>();
    // This also changes state: a printer that is installed becomes the current one, and later
    // documents without a printer of their own go to it.
    const QString pagina = sistema.DestinoPagina(impresora, ImpresorasSistema::SiFalta::Actual);
    // A ticket on the PDF printer comes out as the receipt printer prints it.
    if (tipo == u"T" && pagina.compare(kImpresoraPdf, Qt::CaseInsensitive) == 0)
        return ImprimeTicketRolloPdf(app, ivaIncluido, esPreticket);
    platform::PageOutput salida;
    // Must be set before Comienza, whose PDF hook takes the name and empties it. The pre-ticket is
    // tested first, so one of kind "F" is named "Preticket", not "Factura".
    app.state<NombreImpresionPdf>().Nombre = esPreticket    ? QStringLiteral("Preticket")
                                           : tipo == u"F" ? QStringLiteral("Factura")
                                           : tipo == u"A" ? QStringLiteral("Albaran")
                                                          : QStringLiteral("Ticket");
    const platform::PrintResult inicio = sistema.Comienza(salida, pagina);
    if (!inicio) {
        EscribeLog(app, QStringLiteral("imprimir factura") + inicio.error);
        return false;
    }
    // The page-break function holds a reference to `salida`, which therefore has to be declared
    // first and outlive the surface.
    SuperficiePagina sup(salida.painter(), [&salida] { return bool(salida.newPage()); });
    // Costs nothing when it is not needed: the document is read only if valor() is called, which
    // the annulment drawing never does.
    DocumentoDePeticion propio(app, ivaIncluido, std::nullopt);
    DocumentoDePeticion &d = documento ? *documento : propio;
    // The layout follows the printer asked for, not the one DestinoPagina may have put in its
    // place. This test comes before the annulment's, so on a ticket-format printer an annulment
    // also takes the ticket layout.
    if (EsPaginaFormatoTicket(app, impresora))
        DibujaDocumentoFormatoTicket(app, sup, d.valor(), ivaIncluido, esPreticket);
    else if (anulacion)
        DibujaAnulacionPagina(app, sup);
    else
        DibujaDocumentoPagina(app, sup, d.valor(), ivaIncluido, esPreticket);
    const platform::PrintResult fin = salida.end();
    if (!fin)
        EscribeLog(app, QStringLiteral("imprimir factura") + fin.error);
    // Tells whether the output was closed without error. A block that failed and was logged does
    // not make it false.
    return bool(fin);
}

} // namespace

bool ImprimeDocumentoPagina(App &app, const QString &impresora, bool ivaIncluido, bool esPreticket, const QString &tipo)
{
    return imprimeDocumentoPagina(app, impresora, ivaIncluido, esPreticket, tipo, false, nullptr);
}

// The annulment is never a pre-ticket, and its document is read with prices including tax whatever
// `ivaIncluido` says, unless the ticket layout is used.
bool ImprimeAnulacionPagina(App &app, const QString &impresora, bool ivaIncluido, const QString &tipo)
{
    return imprimeDocumentoPagina(app, impresora, ivaIncluido, false, tipo, true, nullptr);
}

// Packs its arguments into a request and leaves the request's other fields, the copies among them,
// at their defaults.
bool ImprimirDocumentoImpresora(App &app, bool ivaIncluido, bool esPreticket, const QString &tipo)
{
    PeticionImpresion p;
    p.tipo = tipo;
    p.preciosConIva = ivaIncluido;
    p.esPreticket = esPreticket;
    return ImprimirDocumentoImpresora(app, p);
}

bool ImprimirDocumentoImpresora(App &app, const PeticionImpresion &p)
{
    const QString impresora = ImpresoraDePeticion(app, p);
    // Stays empty when the request names no printer, while `impresora` then holds the one for the
    // kind. The two are kept apart because the receipts must know whether the printer was asked
    // for by name.
    const QString propia = p.impresora.trimmed().isEmpty() ? QString() : p.impresora;
    SalidasImpresion s = salidasDocumento(app, impresora, p.preciosConIva, p.esPreticket, p.tipo, propia,
                                          std::make_shared<DocumentoDePeticion>(app, p.preciosConIva, p.documento));
    // Called for a printer that is not a port: a port name is drawn on.
    s.puerto = s.pagina;
    bool ok = true;
    // A count of zero or less still prints once. The call stands before `&& ok` so that every copy
    // is tried: if the second of three fails, the third is still printed and the result is false.
    for (int i = 0; i < qMax(p.copias, 1); ++i)
        ok = imprimeEnRutaDocumento(app, impresora, s) && ok;
    return ok;
}

bool EsFormatoEnCaracteres(const FormatoDocumento &f)
{
    // A width beyond the widest page in centimetres is taken as a count of characters. A width
    // equal to the limit is still centimetres.
    return f.AnchoPapel > kAnchoMaximoPaginaCm;
}

// A document that cannot be read is logged and the PDF is still made, from an empty Documento.
QString ImprimirFacturaPdf(App &app, bool ivaIncluido, bool esPreticket, const QString &tipo)
{
    (void)tipo;
    Documento d;
    try {
        d = DocumentoEnImpresion(app, ivaIncluido);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("imprimir factura pdf") + TextoErrorRegistro(e));
    }
    return ImprimirFacturaPdf(app, d, ivaIncluido, esPreticket);
}

// Returns the path of the finished PDF, or an empty text when it could not be started or closed,
// so a caller need only test for empty.
QString ImprimirFacturaPdf(App &app, const Documento &d, bool ivaIncluido, bool esPreticket)
{
    const QString lugar = QStringLiteral("imprimir factura pdf");
    const QString codigo = app.state<DocumentoImpreso>().CodigoDocumento;
    platform::PageOutput salida;
    QString ruta;
    // Starts the file directly instead of through Comienza, so neither the current printer nor the
    // pending PDF name is touched. The code is reduced to characters fit for a file name:
    // "A-2024/15" becomes "A-202415" after the time.
    const platform::PrintResult inicio = ComienzaImpresionPdf(app, salida, codigo.isEmpty() ? QStringLiteral("Email") : codigo, &ruta);
    if (!inicio) {
        EscribeLog(app, lugar + inicio.error);
        return {};
    }
    SuperficiePagina sup(salida.painter(), [&salida] { return bool(salida.newPage()); });
    const auto bloque = [&](auto &&paso) {
        try {
            paso();
        } catch (const std::exception &e) {
            EscribeLog(app, lugar + TextoErrorRegistro(e));
        }
    };
    const FormatoDocumento &email = app.state<FormatoFactura>().Email;
    if (EsFormatoEnCaracteres(email)) {
        // A slip layout counts rows and columns in characters: its text
        // rows, as the slip prints them, drawn in a fixed-pitch font.
        bloque([&] {
            Documento agrupado = d;
            AgrupaLineasDocumento(app, agrupado);
            const auto &imp = app.state<DocumentoImpreso>();
            DatosDocumentoTexto datos;
            // A quotation has no payment yet, so its payment fields keep their defaults.
            if (d.clase != ClaseDocumento::Presupuesto) {
                datos.formaPago = imp.FormaPagoDocumento;
                datos.entregado = imp.EntregadoDocumento;
                datos.cambio = imp.CambioDocumento;
            }
            datos.sinValorar = imp.SinValorar;
            const QList<DocumentoEstilo> paginas = PaginasDocumentoTexto(RellenaRejillasTexto(app, agrupado, email, datos));
            for (qsizetype i = 0; i < paginas.size(); ++i) {
                // Breaks go between pages only: three pages need two. When a new page is refused,
                // the loop stops and the pages already drawn remain.
                if (i > 0 && !sup.saltoPagina())
                    break;
                DibujaImpreso(app, sup, paginas.at(i));
            }
        });
    } else {
        bloque([&] { ImprimeCabeceraFacturaEmail(app, sup, d, esPreticket); });
        // Declared outside the blocks because lines and totals both use it; if working it out
        // fails, both go on with the default options.
        OpcionesLineasDocumento opciones;
        bloque([&] { opciones = OpcionesLineasEnImpresion(app, d, esPreticket); });
        bloque([&] { ImprimeLineasFacturaPdf(app, sup, d, opciones); });
        bloque([&] { ImprimeTotalesFacturaPdf(app, sup, d, ivaIncluido, opciones.sinValorar); });
    }
    // A copy without amounts is one document only.
    app.state<DocumentoImpreso>().SinValorar = false;
    const platform::PrintResult fin = salida.end();
    if (!fin) {
        EscribeLog(app, lugar + fin.error);
        // The file is taken away when closing fails, so that no incomplete PDF stays in the
        // folder.
        QFile::remove(ruta);
        return {};
    }
    return ruta;
}

QString ImpresoraDePeticion(App &app, const PeticionImpresion &p)
{
    // A name made only of spaces counts as none; any other is passed on exactly as written, spaces
    // included.
    return p.impresora.trimmed().isEmpty() ? ImpresoraDelTipo(app, p.tipo) : p.impresora;
}

bool ImprimeDocumentoPorTipo(App &app, const PeticionImpresion &p)
{
    // The prints queued before this one come out first.
    VaciaColaImpresion(app);
    const QString impresora = ImpresoraDePeticion(app, p);
    const QString propia = p.impresora.trimmed().isEmpty() ? QString() : p.impresora;
    // Has to stay ahead of the three branches below, because each of them prints the lines as this
    // call leaves them.
    ordenarparaimprimir1(app);
    // A slip printer takes the document in text mode, once (a pre-ticket
    // once a copy).
    if (UsaDocumentoTexto(app, p.tipo, impresora)) {
        // Done once, before the text is printed and outside the copies loop. A pre-ticket takes no
        // payment, so it leaves the drawer shut.
        if (!p.esPreticket)
            AbreCajonParaCobro(app);
        bool ok = true;
        for (int i = 0; i < (p.esPreticket ? qMax(p.copias, 1) : 1); ++i)
            ok = ImprimeDocumentoTexto(app, p.preciosConIva, propia) && ok;
        return ok;
    }
    // Any printer but a port takes the document output path.
    if (!EsPuertoImpresora(impresora))
        return ImprimirDocumentoImpresora(app, p);
    // Here the port function is used as built, with its room-charge and narrow receipts;
    // ImprimirDocumentoImpresora replaces it with the drawn page.
    const SalidasImpresion s =
        salidasDocumento(app, impresora, p.preciosConIva, p.esPreticket, p.tipo, propia,
                         std::make_shared<DocumentoDePeticion>(app, p.preciosConIva, p.documento));
    bool ok = true;
    for (int i = 0; i < qMax(p.copias, 1); ++i)
        ok = imprimeEnRutaDocumento(app, impresora, s) && ok;
    return ok;
}

bool PreguntaRepetirImpresion(App &app, const QString &tipo)
{
    // Looks up the printer by kind alone. Without a name there is nothing to retry on, so the
    // answer is no and the user is not asked.
    const QString impresora = ImpresoraDelTipo(app, tipo).trimmed();
    if (impresora.isEmpty())
        return false;
    return Pregunta(app, QStringLiteral("El documento no se ha impreso en la impresora %1. ¿Desea intentarlo otra vez?")
                             .arg(impresora));
}

bool ImprimeDocumentoPorTipo(App &app, const QString &tipo, bool preciosConIva, bool esPreticket, int copias)
{
    PeticionImpresion p;
    p.tipo = tipo;
    p.preciosConIva = preciosConIva;
    p.esPreticket = esPreticket;
    p.copias = copias;
    return ImprimeDocumentoPorTipo(app, p);
}

} // namespace tpv
