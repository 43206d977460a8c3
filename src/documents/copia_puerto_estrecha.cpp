/*
 * Lays out a stored document as a 40-column receipt and writes it to a printer port.
 * TextoCopiaPuertoEstrecha reads the document, its lines and the settings from the shared state,
 * which must be prepared beforehand, and returns the text cut into pieces. ImprimeTrozosPuerto
 * takes any function that makes such pieces, runs it before turning to the port, and writes them
 * with a wait in between. ImprimeCopiaPuertoEstrecho joins the two.
 */
#include "documents/copia_puerto_estrecha.h"

#include "documents/bloques_copia_estrecha.h"
#include "documents/texto_puerto.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/descripciones_codigos.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "core/numero_coma.h"
#include "core/totales_documento.h"
#include "core/registro_diario.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "printing/cliente_impreso.h"
#include "printing/comandos_impresora.h"
#include "printing/definicion_ticket.h"
#include "printing/documento_guardado.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/texto_impresora.h"
#include "printing/ticket_estrecho.h"
#include "services/tabla_pincode.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/catalogo_cobros.h"
#include "state/documento_impreso.h"
#include "state/lineas_impresion.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"

#include <stdexcept>

namespace tpv {

namespace {

QString regla() { return QString(40, u'_'); }

// The two rules print even when the customer cannot be found, with nothing between them. The
// province is left out in orders mode.
void bloqueCliente(App &app, TextoEnTrozos &r, const DocumentoImpreso &doc)
{
    r.linea(regla());
    if (const auto cliente = LeeClienteImpreso(app, doc.ClienteDocumento)) {
        DatosClienteCopiaEstrecha(app, r, doc, *cliente);
        if (!app.state<ParametrosCocina>().ModoPedidos && !cliente->Provincia.trimmed().isEmpty())
            r.linea(ConvierteAcentos(cliente->Provincia));
    }
    r.linea(regla());
}

} // namespace

QStringList TextoCopiaPuertoEstrecha(App &app)
{
    const auto &doc = app.state<DocumentoImpreso>();
    const auto &pd = app.state<ParametrosDocumentos>();
    const auto &impresion = app.state<AjustesImpresion>();
    // Not const: the loop below rounds the quantities in the shared list itself, so later readers
    // of LineasImprimir see the rounded values.
    auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    QString lugar;
    // Also fills `lugar`, which the header and the footer of the table's place need, so it has to
    // run before both.
    const QString mesa = DameDescripcionMesaImpresion(app, doc.MesaDocumento, lugar);
    TextoEnTrozos r;

    // The whole ticket in the small font; header lines of the till and of
    // the table's place.
    r.sinFin(ModoImpresion(1));
    CabeceraCopiaEstrecha(app, r, lugar);
    // "0" is the code for no customer.
    if (doc.ClienteDocumento != u"0")
        bloqueCliente(app, r, doc);

    // Title, table and waiter.
    QString fecha = doc.FechaDocumento;
    // Hours and minutes only: "14:05:33" gives "14:05".
    if (pd.ImprimeHora)
        fecha += u' ' + doc.HoraDocumento.left(5);
    const QString &tipo = doc.TipoDocumentoImpreso;
    const QString nombre = tipo == u"T" ? pd.TextoDocT : tipo == u"F" ? pd.TextoDocF : tipo == u"A" ? pd.TextoDocA : QString();
    // A document of any other kind prints no title line, and so no number or date either.
    if (tipo == u"T" || tipo == u"F" || tipo == u"A")
        r.linea(AlineaIzquierda(nombre + u':' + TextoNumeroComa(NumeroDeTexto(doc.NumeroDocumentoImpreso)), 20) + u' '
                + fecha);
    MesaCamareroCopiaEstrecha(app, r, mesa);

    // The lines, a pause after every twelve printed.
    r.linea(ModoImpresion(129) + QStringLiteral("Cant   Articulo                     PVP") + ModoImpresion(1));
    // Each line's points weighted by its amount.
    const double puntos = PuntosDeLineas(lineas).ponderados;
    // Runs parallel to `lineas`: the amount printed for line i is read from element i here, so
    // both lists must keep the same length and order.
    const QList<LineaTicket> impresas = LineasImprimirAntesDescuento(app);
    int seguidas = 0;
    // Element 0 is not a line of the document; the lines start at 1.
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        LineaTicket &l = lineas[i];
        // Skipped before the counter, so a line left out does not bring the next pause nearer.
        if (l.TipoArticulo == u"W" && l.Precio == 0)
            continue;
        l.Cantidad = RedondeaDosDecimales(l.Cantidad);
        if (l.TipoArticulo == u"Z") {
            r.linea(u' ' + AlineaIzquierda(ConvierteAcentos(l.Descripcion.left(38)), 38));
        } else {
            // A line of type "A" prints the configured text instead of its own description, if
            // there is one.
            const QString texto = l.TipoArticulo == u"A" && !pd.ConceptoTiempo.isEmpty() ? pd.ConceptoTiempo : l.Descripcion;
            // The columns fill the width exactly: 3 for the quantity, 29 for the description, 6
            // for the amount and two blanks make 40.
            r.linea(AlineaDerecha(TextoNumeroComa(l.Cantidad), 3) + u' '
                    + AlineaIzquierda(ConvierteAcentos(texto.left(29)), 29) + u' '
                    + AlineaDerecha(FormateaCentimos(ACentimos(double{impresas.at(i).Precio})), 6));
        }
        // With 30 printed lines the pauses fall after the 12th and the 24th; the one after the
        // loop closes the last six.
        if (++seguidas == 12) {
            r.pausa();
            seguidas = 0;
        }
    }
    r.pausa();
    r.linea(regla());

    // Payment, VAT breakdown and total.
    const QString forma = FormaPagoCopiaGuardada(app);
    // The payment lines take the description, while the code itself is kept for the "CRE" check
    // further down.
    PagosCopiaEstrecha(app, r, DameDescripcionFormaPago(app, forma));
    DesgloseIvaCopiaEstrecha(app, r);
    r.linea(AlineaDerecha(QString(10, u'_'), 40));
    // The sign of the rate picks the label: above 0 a discount, below 0 a surcharge. The amount
    // prints with its sign turned, so a rate of 10 with 200 cents taken off gives "Dto 10% -2,00".
    const double porcentajeDescuento = doc.DescuentoDocumento;
    // double{}: reads that stop compiling should the amounts be held in cents.
    if (porcentajeDescuento != 0)
        r.linea((porcentajeDescuento > 0 ? QStringLiteral("Dto ") : QStringLiteral("Spl ")) + TextoNumeroComa(porcentajeDescuento)
                + QStringLiteral("% ") + FormateaCentimos(-doc.ImporteDescontado));
    // Only the amount and the euro sign are in double height; the closing mode 1 returns to the
    // small font, without which the rest of the ticket would stay tall.
    r.linea(AlineaDerecha(porcentajeDescuento != 0 ? QStringLiteral("Total     ") : QStringLiteral("Total    "), 27)
            + ModoImpresion(17) + AlineaDerecha(FormateaCentimos(doc.ImporteDocumento), 11)
            + DameCodigoEuro(app, 1) + ModoImpresion(1));
    r.linea();
    if (forma == u"CRE")
        r.linea(QStringLiteral("Forma de cobro CREDITO"));
    if (puntos > 0 && app.state<AjustesCaja>().TarjetaPuntos)
        r.linea(QStringLiteral("Ha obtenido ") + TextoNumeroComa(puntos) + QStringLiteral(" Puntos"));

    ClaveWifiCopiaEstrecha(app, r);
    r.pausa();

    // Footer lines of the till, of the table's place and for a customer.
    PieTicketCopiaEstrecha(app, r);
    PieLugarClienteCopiaEstrecha(app, r, lugar);
    // Blank lines that feed the paper before the cut.
    for (int k = 0; k < impresion.LineasFinTicket; ++k)
        r.linea();
    return r.trozos();
}

bool ImprimeTrozosPuerto(App &app, const QString &puerto, const std::function<QStringList()> &texto, bool logo)
{
    return AvisaFalloImpresion(app, [&] {
        // The text is complete before the port is used: if making it fails, nothing has been
        // printed, not even the logo.
        const QStringList trozos = texto();
        ImprimeEnPuerto(app, puerto, [&](PuertoImpresora &salida) {
            if (logo)
                ImprimeLogoPuerto(app, salida, app.state<DocumentoImpreso>().TipoDocumentoImpreso);
            const int pausa = app.state<AjustesImpresion>().PausaImpresion;
            for (qsizetype i = 0; i < trozos.size(); ++i) {
                // The wait goes between pieces, not before the first or after the last: three
                // pieces wait twice. A setting of 0 writes them without a break.
                if (i > 0 && pausa > 0)
                    Espera(pausa);
                salida.escribe(trozos.at(i));
            }
        });
    });
}

bool ImprimeCopiaPuertoEstrecho(App &app, const QString &puerto)
{
    // The layout is passed as a function, not as finished text, so that a failure while making it
    // is also caught and reported by ImprimeTrozosPuerto.
    return ImprimeTrozosPuerto(app, puerto, [&] { return TextoCopiaPuertoEstrecha(app); },
                               app.state<AjustesImpresion>().ImprimeLogo);
}

} // namespace tpv
