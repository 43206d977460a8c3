#include "documents/copia_spool_estrecha.h"

#include "documents/bloques_copia_estrecha.h"
#include "documents/copia_puerto_estrecha.h"
#include "documents/texto_puerto.h"

#include "core/app.h"
#include "core/descripciones_codigos.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "core/numeracion.h"
#include "core/numero_coma.h"
#include "core/totales_documento.h"
#include "platform/vb_format.h"
#include "printing/cliente_impreso.h"
#include "printing/comandos_impresora.h"
#include "printing/definicion_ticket.h"
#include "printing/documento_guardado.h"
#include "printing/consultas_documento_impreso.h"
#include "printing/esc_pos.h"
#include "printing/numero_documento.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/ticket_spool.h"
#include "printing/ticket_estrecho.h"
#include "printing/trabajo_opos.h"
#include "services/tabla_pincode.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/catalogo_cobros.h"
#include "state/documento_impreso.h"
#include "state/lineas_impresion.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"

#include <QDate>
#include <QTime>

namespace tpv {

namespace {

QString reglaCopiaSpool(int n = 40) { return QString(n, u'_'); }

void clienteCopiaSpool(App &app, TextoEnTrozos &r, const DocumentoImpreso &doc)
{
    r.linea(reglaCopiaSpool());
    if (const auto cliente = LeeClienteImpreso(app, doc.ClienteDocumento)) {
        DatosClienteCopiaEstrecha(app, r, doc, *cliente);
        if (!cliente->Provincia.trimmed().isEmpty())
            r.linea(ConvierteAcentos(cliente->Provincia));
        if (app.state<AjustesCaja>().TarjetaPuntos && !cliente->Puntos.isNull()) {
            if (cliente->Puntos.toDouble() > 0)
                r.linea(QStringLiteral("Puntos Acumulados ") + TextoNumeroComa(cliente->Puntos.toDouble()));
            if (!cliente->SaldoActual.isNull() && cliente->SaldoActual.toDouble() > 0)
                r.linea(QStringLiteral("** Saldo tarjeta prepago  ") + TextoNumeroComa(cliente->SaldoActual.toDouble())
                        + QStringLiteral(" ***"));
        }
        const QString obs = cliente->Observaciones;
        if (app.state<ParametrosDocumentos>().ImprimeObserva && obs != u"-" && !obs.trimmed().isEmpty()
            && obs.compare(QStringLiteral("Sin observaciones"), Qt::CaseInsensitive) != 0)
            r.linea(obs + QStringLiteral("\r\n"));
    }
    r.linea(reglaCopiaSpool());
}

// A total line: the label in the small font, the amount in double height.
QString totalCopiaSpool(App &app, const QString &etiqueta, Centimos importe)
{
    return AlineaDerecha(etiqueta, 27) + ModoImpresion(17) + AlineaDerecha(FormateaCentimos(importe), 11)
           + DameCodigoEuro(app, 1) + ModoImpresion(1);
}

// Entry tickets: what they admit to, the day they are valid, the barcode.
void entradasCopiaSpool(App &app, TextoEnTrozos &r, const DocumentoImpreso &doc, const QList<LineaTicket> &lineas)
{
    const auto &pd = app.state<ParametrosDocumentos>();
    const QString &tipo = doc.TipoDocumentoImpreso;
    r.linea();
    r.linea(reglaCopiaSpool());
    r.linea();
    for (qsizetype i = 1; i < lineas.size(); ++i)
        r.linea(ModoImpresion(29) + ConvierteAcentos(lineas.at(i).DescripcionTactil) + ModoImpresion(0));
    r.linea();
    r.linea();
    r.linea(ModoImpresion(29) + QStringLiteral("V A L I D O") + ModoImpresion(0));
    QDate valido = fmt::parseDateTime(doc.FechaDocumento.left(8)).toDate();
    if (EsHoraDiaAnterior(app, QTime::fromString(doc.HoraDocumento.left(5), QStringLiteral("HH:mm"))))
        valido = valido.addDays(-1);
    r.linea(ModoImpresion(29) + ConvierteAcentos(fmt::formatDateTime(valido.startOfDay(), QStringLiteral("ddd dd mmm yyyy")))
            + ModoImpresion(0));
    if (doc.NumeroDocumentoImpreso != u"0" && pd.ImprimeEntradasCod) {
        QString numero = doc.NumeroDocumentoImpreso;
        r.linea(escpos::ean13Text(DameCodigoBarrasDocumento(app, tipo, app.state<AjustesCaja>().SerieTerminal, numero)));
    }
}

// Where the customer accounts' narrow form goes: a raw spooler job, the
// receipt port, or the print program's job.
enum class SalidaCuentaCliente { Spool, Puerto, Opos };

// An element of size 0 is no text: the printer pauses there (the job for
// the print program has none).
constexpr int kPausaCuenta = 0;

// The customer accounts' narrow form, 40 columns in the printer's small
// font: the till's heading rows, the normal mode and a rule (on the port
// the mode leads the rule's line), the customer between rules, the name and
// number of the document (on the spooler with its series) and its date,
// the table, the waiter, a rule, the lines without column heading, a rule,
// a payment in two methods, the totals by kind of document (a ticket whose
// stored VAT amount is 0 has one total line), a blank line on paper, the
// till's closing rows and the feed before the cut. Each element carries its
// size for the print program's job: 1 up to the number, 4 from the table.
QList<std::pair<int, QString>> elementosCuentaCliente(App &app, bool ivaIncluido, SalidaCuentaCliente salida)
{
    const auto &doc = app.state<DocumentoImpreso>();
    const auto &pd = app.state<ParametrosDocumentos>();
    const auto &impresion = app.state<AjustesImpresion>();
    const auto &tt = app.state<TextosTicket>();
    const auto &tipos = app.state<CatalogoCobros>().ListaTiposIva;
    const bool opos = salida == SalidaCuentaCliente::Opos;
    QList<std::pair<int, QString>> e;
    int tamano = 1;
    const auto el = [&](const QString &texto) { e.append({tamano, texto}); };
    const auto pausa = [&] {
        if (!opos)
            e.append({kPausaCuenta, QString()});
    };

    for (int i = 0; i <= 5; ++i)
        if (tt.DefinicionesTicket[size_t(i)].Mostrar)
            el(EstiloLineaPequena(tt.DefinicionesTicket[size_t(i)], true));
    if (salida == SalidaCuentaCliente::Puerto) {
        el(ModoImpresion(1) + reglaCopiaSpool());
    } else {
        el(ModoImpresion(1));
        el(reglaCopiaSpool());
    }

    // The customer: the bold name with the tax id, then the address, post
    // code and province after two blanks; a rule after a customer code
    // whether or not it finds the customer.
    if (doc.ClienteDocumento != u"0") {
        if (const auto c = LeeClienteImpreso(app, doc.ClienteDocumento)) {
            el(QStringLiteral("   ") + ModoImpresion(9) + ConvierteAcentos(c->Nombre) + QStringLiteral("  ") + c->Dni
               + ModoImpresion(1));
            if (!c->Direccion.trimmed().isEmpty())
                el(QStringLiteral("  ") + ConvierteAcentos(c->Direccion));
            if (!c->CodigoPostalNulo && !c->CodigoPostal.trimmed().isEmpty())
                el(QStringLiteral("  ") + c->CodigoPostal);
            if (!c->Provincia.trimmed().isEmpty())
                el(QStringLiteral("  ") + ConvierteAcentos(c->Provincia));
        }
        el(reglaCopiaSpool());
    }

    // The document's name and number, and its date (with the time when
    // ImprimeHora): the spooler job names its series too.
    const QString &tipo = doc.TipoDocumentoImpreso;
    QString fecha = doc.FechaDocumento;
    if (pd.ImprimeHora)
        fecha = doc.FechaDocumento.left(8) + u' ' + doc.HoraDocumento.left(5);
    const QString numero = TextoNumeroComa(NumeroDeTexto(doc.NumeroDocumentoImpreso));
    if (tipo == u"A" || tipo == u"T" || tipo == u"F") {
        const QString nombre = tipo == u"A" ? pd.TextoDocA : tipo == u"T" ? pd.TextoDocT : pd.TextoDocF;
        const QString codigo = doc.CodigoDocumento.isEmpty() ? doc.CodigoDocumentoOrigen : doc.CodigoDocumento;
        const QString titulo =
            salida == SalidaCuentaCliente::Spool
                ? DameTextoNumeroDocumento(app, tipo, SerieImpresaDocumento(app, codigo, codigo.mid(1, 1)), numero, false)
                : nombre + u':' + numero;
        el(AlineaIzquierda(titulo, 20) + u' ' + fecha);
    }

    // From the table on, the large size.
    tamano = 4;
    QString lugar;
    const QString mesa = AlineaIzquierda(DameDescripcionMesaImpresion(app, doc.MesaDocumento, lugar), 20);
    if (NumeroDeTexto(doc.ComensalesDocumento) > 1 && impresion.ImprimirComensales)
        el(mesa + QStringLiteral(" Comensales:") + doc.ComensalesDocumento);
    else
        el(mesa);
    if (impresion.ImprimirAtendido) {
        const QString camarero = doc.NombreOperadorDocumento.isEmpty()
                                     ? DameNombreFotoOperador(app, doc.OperadorDocumento).Nombre
                                     : doc.NombreOperadorDocumento;
        el(QStringLiteral(" Atendido por ") + ConvierteAcentos(camarero));
    }
    el(reglaCopiaSpool());

    // The lines: a note in 38 after a blank; any other in the quantity's 3
    // (whole, a weighed one too), the description's 29 and the amount's 6;
    // on paper a pause after every twelve.
    const QList<LineaTicket> impresas = LineasImprimirAntesDescuento(app);
    int seguidas = 0;
    for (qsizetype i = 1; i < impresas.size(); ++i) {
        const LineaTicket &l = impresas.at(i);
        if (l.TipoArticulo == u"Z") {
            el(u' ' + AlineaIzquierda(ConvierteAcentos(l.Descripcion.left(38)), 38));
        } else {
            const QString texto = l.TipoArticulo == u"A" && !pd.ConceptoTiempo.isEmpty() ? pd.ConceptoTiempo : l.Descripcion;
            el(AlineaDerecha(TextoNumero(l.Cantidad), 3) + u' ' + AlineaIzquierda(ConvierteAcentos(texto.left(29)), 29)
               + u' ' + AlineaDerecha(FormateaCentimos(ACentimos(double{l.Precio})), 6));
        }
        if (++seguidas == 12) {
            pausa();
            seguidas = 0;
        }
    }
    pausa();
    el(reglaCopiaSpool());

    // Two payment methods, each with its amount.
    if (doc.DosFormasPago) {
        el(AlineaIzquierda(doc.TextoPago1, 16) + AlineaDerecha(FormateaCentimos(doc.ImportePago1), 11));
        el(AlineaIzquierda(doc.TextoPago2, 16) + AlineaDerecha(FormateaCentimos(doc.ImportePago2), 11));
    }

    // Totals: a ticket whose stored VAT amount is 0 (prices with VAT) has
    // one total line; an invoice, a delivery note and a ticket with VAT on
    // top the breakdown of each rate, then the total (a delivery note's in
    // bold) or the discount. The discount rate is the one the stored
    // document took, whichever customer the accounts screen has selected.
    const double porcentaje = doc.DescuentoDocumento;
    const Centimos total = doc.ImporteDocumento;
    const auto fila = [](const QString &etiqueta, Centimos importe) {
        return AlineaDerecha(etiqueta, 29) + AlineaDerecha(FormateaCentimos(importe), 11);
    };
    const auto totalEnModo = [](const QString &etiqueta, Centimos importe, int modo) {
        return AlineaDerecha(etiqueta, 29) + ModoImpresion(modo) + AlineaDerecha(FormateaCentimos(importe), 11)
               + ModoImpresion(1);
    };
    if (tipo == u"T" && ivaIncluido) {
        if (porcentaje != 0) {
            el(fila(QStringLiteral("SubTotal ") + pd.TextoImpuestos + u' ', total + doc.ImporteDescuentoDocumento));
            el(fila(QStringLiteral("Dto ") + TextoNumeroComa(porcentaje) + QStringLiteral("% "), doc.ImporteDescuentoDocumento));
            el(totalEnModo(QStringLiteral("Total                 "), total, 17));
        } else {
            el(totalEnModo(QStringLiteral("TOTAL ") + pd.TextoImpuestos + QStringLiteral("    "), total, 17));
        }
    } else if (tipo == u"T" || tipo == u"F" || tipo == u"A") {
        for (qsizetype k = 1; k < tipos.size(); ++k)
            if (BaseEnDesglose(tipos[k].Base)) {
                el(fila(QStringLiteral("Base     "), tipos[k].Base));
                el(fila(pd.TextoNombImpuesto + u' ' + TextoNumeroComa(tipos[k].CodigoIva) + QStringLiteral(" %  "),
                        tipos[k].Cuota));
            }
        el(AlineaDerecha(reglaCopiaSpool(10), 40));
        if (porcentaje != 0) {
            el(fila(QStringLiteral("SubTotal  "), total + doc.ImporteDescuentoDocumento));
            el(fila(QStringLiteral("Dto ") + TextoNumeroComa(porcentaje) + QStringLiteral("% "), -doc.ImporteDescuentoDocumento));
            el(fila(QStringLiteral("Total     "), total));
        } else {
            el(totalEnModo(QStringLiteral("Total    "), total, tipo == u"A" ? 9 : 17));
        }
    }

    // On paper a blank line; the till's closing rows, then the blank lines
    // before the cut.
    if (!opos) {
        el(QString());
        pausa();
    }
    for (int i = 6; i <= 10; ++i)
        if (tt.DefinicionesTicket[size_t(i)].Mostrar)
            el(EstiloLineaPequena(tt.DefinicionesTicket[size_t(i)], false));
    for (int k = 0; k < impresion.LineasFinTicket; ++k)
        el(QString());
    return e;
}

// The form as the pieces a port or a raw job writes, each line with CR LF.
QStringList trozosCuentaCliente(const QList<std::pair<int, QString>> &elementos)
{
    TextoEnTrozos r;
    for (const auto &[tamano, texto] : elementos) {
        if (tamano == kPausaCuenta)
            r.pausa();
        else
            r.linea(texto);
    }
    return r.trozos();
}

} // namespace

QStringList TextoCopiaSpoolEstrecha(App &app, bool sinValorar)
{
    // The customer accounts' document prints in its own form.
    if (app.state<DocumentoImpreso>().CuentaCliente)
        return trozosCuentaCliente(elementosCuentaCliente(app, IvaIncluidoEnImpresion(app), SalidaCuentaCliente::Spool));
    const auto &doc = app.state<DocumentoImpreso>();
    const auto &pd = app.state<ParametrosDocumentos>();
    const auto &impresion = app.state<AjustesImpresion>();
    const auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    const auto &tipos = app.state<CatalogoCobros>().ListaTiposIva;
    QString lugar;
    const QString mesa = DameDescripcionMesaImpresion(app, doc.MesaDocumento, lugar);
    TextoEnTrozos r;

    r.linea(ModoImpresion(1));
    CabeceraCopiaEstrecha(app, r, lugar);
    if (doc.ClienteDocumento != u"0")
        clienteCopiaSpool(app, r, doc);

    // Title, table and waiter.
    const QString codigo = doc.CodigoDocumento.isEmpty() ? doc.CodigoDocumentoOrigen : doc.CodigoDocumento;
    QString fecha = doc.FechaDocumento;
    if (pd.ImprimeHora)
        fecha = doc.FechaDocumento.left(8) + u' ' + doc.HoraDocumento.left(5);
    const QString &tipo = doc.TipoDocumentoImpreso;
    if (tipo == u"T" || tipo == u"F" || tipo == u"A")
        r.linea(AlineaIzquierda(DameTextoNumeroDocumento(app, tipo, SerieImpresaDocumento(app, codigo, codigo.mid(1, 1)),
                                                         TextoNumeroComa(NumeroDeTexto(doc.NumeroDocumentoImpreso)), false),
                                20)
                + u' ' + fecha);
    MesaCamareroCopiaEstrecha(app, r, mesa);

    // The document it annuls; how long its vouchers are valid.
    if (!doc.DocumentoAnulado.isEmpty() && doc.DocumentoAnulado != u"0") {
        r.linea(reglaCopiaSpool());
        r.linea(ModoImpresion(29) + QStringLiteral("Anulaci") + escpos::byteInText(162) + QStringLiteral("n Doc.")
                + TextoNumeroComa(NumeroDocumentoAnulado(doc.DocumentoAnulado)) + ModoImpresion(1));
        r.linea(reglaCopiaSpool());
    }
    if (HayLineasVale(app)) {
        r.linea(reglaCopiaSpool(42));
        if (tipo == u"A" && !EsTicketRegalo(app))
            r.linea(TextoCaducidadVale(app));
        r.linea(reglaCopiaSpool(42));
    }

    // The lines, a pause after every twelve printed.
    r.linea(ModoImpresion(129) + QStringLiteral("Cant   Articulo                     PVP") + ModoImpresion(1));
    // Each line's points weighted by its amount; a copy without values has
    // its amounts at 0, so it earns none.
    const double puntos = sinValorar ? 0 : PuntosDeLineas(lineas).ponderados;
    const QList<LineaTicket> impresas = LineasImprimirAntesDescuento(app);
    int seguidas = 0;
    for (qsizetype i = 1; i < impresas.size(); ++i) {
        const LineaTicket &l = impresas.at(i);
        if (l.TipoArticulo == u"W" && l.Precio == 0)
            continue;
        // double{}: a read that stops compiling should the price be held in cents.
        const Centimos importe = sinValorar ? 0 : ACentimos(double{l.Precio});
        const QString q = TextoNumeroComa(RedondeaDosDecimales(l.Cantidad));
        if (l.TipoArticulo == u"Z") {
            r.linea(u' ' + AlineaIzquierda(ConvierteAcentos(l.Descripcion.left(38)), 38));
        } else {
            QString texto = l.Descripcion;
            QString cifra = FormateaCentimos(importe);
            if (l.TipoArticulo == u"A" && !pd.ConceptoTiempo.isEmpty()) {
                texto = pd.ConceptoTiempo;
            } else if (!pd.TextoInvitacion.isEmpty() && l.Descripcion.startsWith(pd.TextoInvitacion)
                       && l.Precio == 0) {
                texto = l.Descripcion.mid(pd.TextoInvitacion.size());
                cifra = pd.TextoInvitacion.left(6);
            }
            r.linea(AlineaDerecha(q, 3) + u' ' + AlineaIzquierda(ConvierteAcentos(texto.left(29)), 29) + u' '
                    + AlineaDerecha(cifra, 6));
        }
        if (++seguidas == 12) {
            r.pausa();
            seguidas = 0;
        }
    }
    r.pausa();
    r.linea(reglaCopiaSpool());

    if (!sinValorar) {
        const QString forma = FormaPagoCopiaGuardada(app);
        PagosCopiaEstrecha(app, r, DameDescripcionFormaPago(app, forma));
        // The stored breakdown of each rate; a document of no VAT prints its
        // total first and the short breakdown after it.
        Centimos iva = 0;
        for (qsizetype k = 1; k < tipos.size(); ++k)
            iva += tipos[k].Cuota;
        const double porcentajeDescuento = doc.DescuentoDocumento;
        const QString lineaDescuento = (porcentajeDescuento > 0 ? QStringLiteral("Dto ") : QStringLiteral("Spl "))
                                       + TextoNumeroComa(porcentajeDescuento) + QStringLiteral("% ")
                                       + FormateaCentimos(-doc.ImporteDescuentoDocumento);
        const Centimos total = doc.ImporteDocumento;
        // The document's own stored VAT amount chooses the totals' form: a
        // document whose prices include VAT stores none.
        const auto &guardado = app.state<DocumentosGuardadosImpresion>().EnImpresion;
        const bool sinIvaGuardado = guardado ? guardado->cabecera.IVA == 0 : iva == 0;
        if (sinIvaGuardado) {
            if (porcentajeDescuento != 0)
                r.linea(lineaDescuento);
            r.linea(totalCopiaSpool(app, QStringLiteral("TOTAL ") + pd.TextoImpuestos + QStringLiteral("    "), total));
            r.linea();
            for (qsizetype k = 1; k < tipos.size(); ++k)
                if (BaseEnDesglose(tipos[k].Base)) {
                    r.linea(AlineaIzquierda(QStringLiteral("Base"), 9) + AlineaDerecha(FormateaCentimos(tipos[k].Base), 11));
                    r.linea(AlineaIzquierda(pd.TextoNombImpuesto + u' ' + TextoNumeroComa(tipos[k].CodigoIva) + u'%', 9)
                            + AlineaDerecha(FormateaCentimos(tipos[k].Cuota), 11));
                }
            r.linea();
        } else {
            DesgloseIvaCopiaEstrecha(app, r);
            r.linea(AlineaDerecha(reglaCopiaSpool(10), 40));
            if (porcentajeDescuento != 0)
                r.linea(lineaDescuento);
            r.linea(totalCopiaSpool(app, porcentajeDescuento != 0 ? QStringLiteral("Total     ") : QStringLiteral("Total    "),
                                    total));
        }
        r.linea();
        if (forma == u"CRE")
            r.linea(QStringLiteral("Forma de cobro CREDITO"));
        if (puntos > 0 && app.state<AjustesCaja>().TarjetaPuntos)
            r.linea(QStringLiteral("Ha obtenido ") + TextoNumeroComa(puntos) + QStringLiteral(" Puntos"));
        if (tipo == u"A" && pd.ImprimeFirmaAlb) {
            r.linea(QStringLiteral("FIRMA ") + reglaCopiaSpool(33));
            for (int k = 0; k < 4; ++k)
                r.linea();
            r.linea(reglaCopiaSpool());
        }
        r.pausa();
    }

    r.linea();
    PieTicketCopiaEstrecha(app, r);

    if (impresion.ImprimeEntradas && HayLineasEntrada(app))
        entradasCopiaSpool(app, r, doc, lineas);
    PieLugarClienteCopiaEstrecha(app, r, lugar);
    ClaveWifiCopiaEstrecha(app, r);
    for (int k = 0; k < impresion.LineasFinTicket; ++k)
        r.linea();
    return r.trozos();
}

QList<std::pair<int, QString>> ElementosCuentaClienteOpos(App &app, bool ivaIncluido)
{
    return elementosCuentaCliente(app, ivaIncluido, SalidaCuentaCliente::Opos);
}

bool ImprimeCuentaClienteOpos(App &app, bool ivaIncluido)
{
    // Text elements all centred, then the cut. The print program's text
    // kind carries these lines; its rule kind would print none of them.
    constexpr int kTexto = 1, kCorte = 99, kCentrado = 1;
    TrabajoOpos job(app);
    for (const auto &[tamano, texto] : ElementosCuentaClienteOpos(app, ivaIncluido))
        job.linea(kTexto, tamano, kCentrado, texto);
    job.linea(kCorte, 4, kCentrado, QString());
    return job.envia();
}

bool ImprimeCopiaSpoolEstrecho(App &app, const QString &impresora, bool sinValorar)
{
    const QStringList trozos = TextoCopiaSpoolEstrecha(app, sinValorar);
    const ResultadoSpool r = ImprimeTrabajoSpool(
        app, impresora,
        [&] { EscribeTrozosSpool(app, trozos, app.state<AjustesImpresion>().ImprimeLogo); },
        AvisoImpresora::LogYAviso, true);
    return bool(r);
}

bool IvaIncluidoEnImpresion(App &app)
{
    if (const auto &guardado = app.state<DocumentosGuardadosImpresion>().EnImpresion)
        return guardado->cabecera.IVA == 0;
    Centimos iva = 0;
    const auto &tipos = app.state<CatalogoCobros>().ListaTiposIva;
    for (qsizetype k = 1; k < tipos.size(); ++k)
        iva += tipos[k].Cuota;
    return iva == 0;
}

bool ImprimeFacturaCortaPuerto(App &app)
{
    return ImprimeTrozosPuerto(
        app, app.state<AjustesImpresoras>().PuertoTicket,
        [&] { return trozosCuentaCliente(elementosCuentaCliente(app, IvaIncluidoEnImpresion(app), SalidaCuentaCliente::Puerto)); },
        app.state<AjustesImpresion>().ImprimeLogo);
}

bool ImprimeFacturaPuerto(App &app)
{
    return ImprimeTrozosPuerto(
        app, app.state<AjustesImpresoras>().PuertoTicket,
        [&] {
            QString texto;
            for (const QString &linea : LineasCuentaClientePuerto(app, IvaIncluidoEnImpresion(app)))
                texto += linea + QStringLiteral("\r\n");
            return QStringList{texto};
        },
        app.state<AjustesImpresion>().ImprimeLogo);
}

} // namespace tpv
