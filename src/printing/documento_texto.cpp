/*
 * Lays out a sales document as rows of characters and sends the resulting bytes to a printer port
 * or a print queue. The document's values fill three grids of cells, the grids become pages of
 * styled lines, and the pages become one byte string, complete before a port is opened. Fields are
 * placed in layout order, so a later field wins where two share a cell. The steps from grids to
 * bytes take no App; the till's state is needed to fill the grids and to choose the printer. The
 * overload for the document in print collects its payment data first and clears SinValorar at the
 * end.
 */
#include "printing/documento_texto.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/datos_operador_mesa.h"
#include "core/documento_servido.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "platform/device_ports.h"
#include "platform/print_output.h"
#include "printing/agrupa_lineas.h"
#include "printing/cliente_impreso.h"
#include "printing/esc_pos.h"
#include "printing/imprimir_documento.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/ticket_estrecho.h"
#include "printing/texto_impresora.h"
#include "printing/ticket_puerto.h"
#include "state/ajustes_impresoras.h"
#include "state/documento_impreso.h"
#include "state/formato_factura.h"

#include <cmath>

namespace tpv {

namespace {

// An amount of the collection with two decimals; empty when none was noted.
QString importeAnotado(const std::optional<Centimos> &importe)
{
    return importe ? FormateaCentimos(*importe) : QString();
}

// A blank for a number that is not negative, a minus sign for one that is,
// then its shortest decimal form with "." and no zero before the point.
QString formaFija(double x)
{
    // Fifteen significant digits hide binary rounding noise, so 0.1 stays "0.1". Only a leading
    // "0." loses its zero: 0.5 gives " .5", -0.25 gives "-.25", and a plain 0 stays " 0".
    QString cifras = QString::number(std::fabs(x), 'g', 15);
    if (cifras.startsWith(QLatin1String("0.")))
        cifras.remove(0, 1);
    return (x < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + cifras;
}

// The leading numeric part of a document number; 0 when there is none.
double numeroDelTexto(const QString &texto)
{
    // Counts the digits at the start and converts just those: "12/3" gives 12, and a text that
    // starts with a letter gives 0.
    qsizetype n = 0;
    const QString t = texto.trimmed();
    while (n < t.size() && t.at(n).isDigit())
        ++n;
    return n == 0 ? 0 : t.left(n).toDouble();
}

// Both sizes get one extra, since rows and columns run from 0 up to and including the measure. A
// negative size counts as 0, so row 0 and column 0 exist in every grid.
RejillaTexto rejillaVacia(int filas, int columnas)
{
    return RejillaTexto(qMax(filas, 0) + 1, QList<CeldaTexto>(qMax(columnas, 0) + 1));
}

// The field's cell at (fila, columna) of the grid, when inside it.
void coloca(RejillaTexto &rejilla, int fila, const CampoFormato &c, const QString *texto, bool ajusta = false)
{
    // A field outside the grid is dropped without a trace. With a null `texto` the cell takes the
    // field's style and width but keeps the text it already had.
    const int columna = MedidaTexto(c.Columna);
    if (fila < 0 || fila >= rejilla.size() || columna < 0 || columna >= rejilla.at(fila).size())
        return;
    CeldaTexto &celda = rejilla[fila][columna];
    celda.Negrita = c.Negrita;
    celda.EsNumero = c.EsNumero;
    // The layout's Alto is the width in characters here. MedidaTexto can return up to 1e9, so the
    // value is bounded before it is narrowed to short.
    celda.Ancho = short(qBound(-32768, MedidaTexto(c.Alto), 32767));
    celda.Ajusta = ajusta && !c.EsNumero;
    if (texto)
        celda.Texto = *texto;
}

// The body's rows with each description longer than its width broken at
// word ends into rows of its own below its line, in its column, as the
// drawn page wraps it: nothing of it is cut ("Vino tinto crianza").
RejillaTexto cuerpoAjustado(const RejillaTexto &cuerpo)
{
    RejillaTexto filas;
    for (qsizetype j = 0; j < cuerpo.size(); ++j) {
        QList<CeldaTexto> fila = cuerpo.at(j);
        QList<QList<CeldaTexto>> siguen;
        for (qsizetype c = 0; c < fila.size(); ++c) {
            CeldaTexto &celda = fila[c];
            // A width of 0 or less means no limit, so such a cell is left whole, as is a text that
            // already fits.
            if (!celda.Ajusta || celda.Ancho <= 0 || celda.Texto.size() <= celda.Ancho)
                continue;
            const QStringList partes = PartesTexto(celda.Texto, celda.Ancho, celda.Ancho);
            celda.Texto = partes.value(0);
            for (qsizetype k = 1; k < partes.size(); ++k) {
                // Continuation rows are added only as needed and shared by the columns of the
                // line: if one column breaks into 2 parts and another into 3, the line gets 2
                // extra rows, not 3. Part k goes to siguen[k - 1], as part 0 stays in the line
                // itself.
                if (siguen.size() < k)
                    siguen.append(QList<CeldaTexto>(fila.size()));
                CeldaTexto resto = celda;
                resto.Texto = partes.at(k);
                // ComponeFilaTexto makes a whole row bold from one bold cell, so clearing this
                // keeps the continuation rows at normal height.
                resto.Negrita = false;
                siguen[k - 1][c] = resto;
            }
        }
        filas.append(fila);
        filas.append(siguen);
    }
    return filas;
}

// The bytes on one port: false with the reason when they did not get
// through; `ocupado` when the port is held by the program or another holder.
bool escribePuerto(App &app, const QString &puerto, const QByteArray &bytes, QString &error, bool &ocupado)
{
    ocupado = false;
    const QString dispositivo = platform::devicePathForPort(app.machineSettings(), puerto);
    if (dispositivo.isEmpty()) {
        error = QStringLiteral("El puerto %1 no es valido").arg(puerto);
        return false;
    }
    // Checked before opening, so that a port this program already holds is reported as busy and
    // the caller can turn to another one.
    if (platform::deviceOpenInProcess(dispositivo)) {
        ocupado = true;
        error = QStringLiteral("El puerto %1 está ocupado").arg(puerto);
        return false;
    }
    platform::DeviceOutput salida;
    platform::PrintResult r = salida.open(dispositivo);
    if (!r) {
        ocupado = r.busy;
        error = r.error;
        return false;
    }
    r = salida.write(bytes);
    // The device is closed even after a failed write, and a failure to close also counts as not
    // printed. The write's reason is preferred when both fail. `ocupado` stays false here, so
    // these failures do not send the document to the receipt port.
    const platform::PrintResult fin = salida.close();
    if (!r || !fin) {
        error = !r ? r.error : fin.error;
        return false;
    }
    return true;
}

} // namespace

int MedidaTexto(double medida)
{
    if (!std::isfinite(medida))
        return 0;
    // The bound comes before the conversion because a double outside the range of int has no
    // defined result. Halves go to the even neighbour under the default rounding mode: 2.5 gives 2
    // and 3.5 gives 4.
    return int(qBound(-1e9, std::nearbyint(medida), 1e9));
}

// Measures are rounded and raised to at least 0 first, since they size the grids. A field's
// `texto` without a value leaves its cell untouched, while an empty string is placed and replaces
// what an earlier field put there.
RejillasTexto RellenaRejillasTexto(App &app, const Documento &d, const FormatoDocumento &formato,
                                   const DatosDocumentoTexto &datos)
{
    RejillasTexto r;
    r.CabeceraAlto = qMax(MedidaTexto(formato.AltoCabecera), 0);
    r.CuerpoAlto = qMax(MedidaTexto(formato.AltoCuerpo), 0);
    r.PieAlto = qMax(MedidaTexto(formato.AltoPie), 0);
    r.AnchoPapel = qMax(MedidaTexto(formato.AnchoPapel), 0);
    r.RejillaCabecera = rejillaVacia(r.CabeceraAlto, r.AnchoPapel);
    r.RejillaCuerpo = rejillaVacia(int(d.lineas.size()), r.AnchoPapel);
    r.RejillaPie = rejillaVacia(r.PieAlto, r.AnchoPapel);

    // The customer: a missing row leaves the texts empty; a missing or null
    // discount leaves the document's own.
    std::optional<ClienteImpreso> cliente;
    if (HayCliente(d.cliente)) {
        try {
            // A failed read is logged and the print goes on with blank customer texts and the
            // document's own discount.
            cliente = LeeClienteImpreso(app, d.cliente);
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("imprimir documento texto: ") + QString::fromUtf8(e.what()));
        }
    }
    double porcentajeDescuento = d.descuento;
    if (cliente && !cliente->Descuento.isNull())
        porcentajeDescuento = cliente->Descuento.toDouble();
    const ClienteImpreso c = cliente.value_or(ClienteImpreso{});

    for (const CampoFormato &campo : formato.Cabecera) {
        const QString &tipo = campo.TipoDato;
        std::optional<QString> texto;
        if (tipo == u"TIPODOCUMENTO") {
            switch (d.clase) {
            case ClaseDocumento::Ticket: texto = QStringLiteral("Ticket"); break;
            case ClaseDocumento::Albaran: texto = QStringLiteral("Albaran"); break;
            case ClaseDocumento::Factura: texto = QStringLiteral("Factura"); break;
            case ClaseDocumento::Presupuesto: texto = QStringLiteral("Presupuesto"); break;
            default: break;
            }
            // Placed here and not at the end of the loop because a class without a name still
            // passes its style to the cell, with a null text.
            coloca(r.RejillaCabecera, MedidaTexto(campo.Fila), campo, texto ? &*texto : nullptr);
            continue;
        }
        if (tipo == u"TEXTO")
            texto = campo.Texto;
        else if (tipo.startsWith(u"CABECERA")) {
            // The issuer's lines as the till's receipt header gives them
            // (PonTextosTicketEnFormato); a line left off takes no cell, so
            // the empty ones added to every layout cover nothing.
            if (!campo.Texto.trimmed().isEmpty())
                texto = campo.Texto.trimmed();
        } else if (tipo == u"CODIGOPOSTAL")
            texto = c.CodigoPostal;
        else if (tipo == u"COMENSALES")
            texto = QString::number(d.comensales);
        else if (tipo == u"DESCUENTO")
            texto = formaFija(porcentajeDescuento);
        else if (tipo == u"DIRECCION")
            texto = c.Direccion;
        else if (tipo == u"DNI")
            texto = c.Dni;
        else if (tipo == u"FECHA")
            // A budget is dated by the day it is for.
            texto = (d.clase == ClaseDocumento::Presupuesto ? d.presupuesto.dia : d.fecha.date()).toString(QStringLiteral("dd/MM/yy"));
        else if (tipo == u"NDOCUMENTO")
            texto = formaFija(numeroDelTexto(d.numero));
        else if (tipo == u"NMESA")
            texto = DameDescripcionMesa(app, MesaDelDocumento(d));
        else if (tipo == u"NOMBRE")
            texto = c.Nombre;
        else if (tipo == u"POBLACION")
            texto = c.Poblacion;
        else if (tipo == u"TELEFONO")
            texto = c.Telefono;
        if (texto)
            coloca(r.RejillaCabecera, MedidaTexto(campo.Fila), campo, &*texto);
    }

    // These lines carry their amounts from before the document's discount, while the footer's
    // totals come from the document itself.
    const QList<LineaDocumento> lineas = LineasAntesDescuento(d);
    for (qsizetype j = 0; j < lineas.size(); ++j) {
        const LineaDocumento &l = lineas.at(j);
        for (const CampoFormato &campo : formato.Documento) {
            const QString &tipo = campo.TipoDato;
            std::optional<QString> texto;
            if (tipo == u"TEXTO")
                texto = campo.Texto;
            else if (tipo == u"CANTIDAD")
                texto = TextoNumero(l.cantidad);
            else if (tipo == u"CODIGO")
                texto = l.codigo;
            else if (tipo == u"DESCRIPCION")
                texto = l.descripcion;
            else if (tipo == u"IMPORTE" && !datos.sinValorar)
                texto = FormateaCentimos(l.importe);
            else if (tipo == u"PUNITARIO" && !datos.sinValorar)
                texto = FormateaDosDecimales(l.PrecioUnidad());
            // A body field's own Fila is not used: line j goes to row j + 1, as row 0 stays empty.
            // Only the description may wrap.
            if (texto)
                coloca(r.RejillaCuerpo, int(j) + 1, campo, &*texto, tipo == u"DESCRIPCION");
        }
    }

    // Base and VAT are the document's own breakdown, each rate at its rate.
    const TotalesDocumento tot = d.Totales();
    // Fixed texts are handled before the `sinValorar` check, so they are the only footer fields
    // printed on a document without amounts.
    for (const CampoFormato &campo : formato.Pie) {
        const QString &tipo = campo.TipoDato;
        std::optional<QString> texto;
        if (tipo == u"TEXTO")
            texto = campo.Texto;
        else if (datos.sinValorar)
            continue;
        else if (tipo == u"TOTAL")
            texto = FormateaCentimos(tot.total);
        else if (tipo == u"IVA")
            texto = FormateaCentimos(tot.cuota);
        else if (tipo == u"BASE")
            texto = FormateaCentimos(tot.base);
        else if (tipo == u"FORMAPAGO" && !datos.formaPago.isEmpty())
            texto = datos.formaPago;
        else if (tipo == u"ENTREGADO")
            texto = importeAnotado(datos.entregado);
        else if (tipo == u"DEVOLUCION")
            texto = importeAnotado(datos.cambio);
        // An amount that was not noted arrives as an empty string, not as a missing value, so it
        // blanks its cell; an empty payment method leaves the cell alone.
        if (texto)
            coloca(r.RejillaPie, MedidaTexto(campo.Fila), campo, &*texto);
    }
    return r;
}

FilaTexto ComponeFilaTexto(int fila, const RejillaTexto &rejilla, int anchoPapel)
{
    FilaTexto f;
    if (fila < 0 || fila >= rejilla.size())
        return f;
    const QList<CeldaTexto> &celdas = rejilla.at(fila);
    int c = 0;
    // `paso` counts pieces and `c` counts columns. With "Mesa" in column 0 and "5" in column 6,
    // the first step moves `c` to 4, two blanks follow, and "5" lands in its column. A cell that
    // starts in column 2 would be passed over, and its bold with it.
    for (int paso = 0; paso < anchoPapel && c <= anchoPapel; ++paso) {
        // A row shorter than the paper reads as free cells beyond its end.
        const CeldaTexto celda = c < celdas.size() ? celdas.at(c) : CeldaTexto{};
        QString trozo;
        if (!celda.Texto.isEmpty()) {
            if (celda.Negrita)
                f.Negrita = true;
            // Numbers are padded on the left to keep their column aligned: "12" with width 5 takes
            // five columns. Cutting one would print a wrong amount, so only other texts are
            // shortened.
            if (celda.EsNumero)
                trozo = AlineaDerecha(celda.Texto, qMax<int>(celda.Ancho, 0));
            else
                trozo = celda.Ancho > 0 ? celda.Texto.left(celda.Ancho) : celda.Texto;
        }
        if (trozo.isEmpty()) {
            f.Texto += u' ';
            c += 1;
        } else {
            f.Texto += trozo;
            c += int(trozo.size());
        }
    }
    return f;
}

QList<DocumentoEstilo> PaginasDocumentoTexto(const RejillasTexto &r)
{
    QList<DocumentoEstilo> paginas;
    // Descriptions are wrapped before the pages are counted, so continuation rows take up page
    // space like any other row.
    const RejillaTexto cuerpo = cuerpoAjustado(r.RejillaCuerpo);
    const int lineas = int(cuerpo.size()) - 1;
    // A body height of 0 counts as 1, which keeps the division below valid. The division rounds
    // up: 25 rows at 10 a page make 3 pages, and no rows still make one page with header and
    // footer.
    const int porPagina = qMax(r.CuerpoAlto, 1);
    const int total = qMax(1, (lineas + porPagina - 1) / porPagina);
    const auto fila = [](DocumentoEstilo &p, const FilaTexto &f) {
        EstiloImpreso e;
        e.dobleAlto = f.Negrita;
        p.linea(f.Texto, e);
    };
    for (int n = 0; n < total; ++n) {
        DocumentoEstilo p;
        p.columnas = r.AnchoPapel + 1;
        for (int i = 0; i < r.RejillaCabecera.size(); ++i) {
            const FilaTexto f = ComponeFilaTexto(i, r.RejillaCabecera, r.AnchoPapel);
            if (n > 0 && f.Texto.trimmed().isEmpty())
                p.linea();
            else
                fila(p, f);
        }
        for (int k = 0; k < porPagina; ++k) {
            // Body rows start at 1: with 10 a page, the second page (n = 1) takes rows 11 to 20.
            // Past the last row, empty lines fill the page so that the footer starts at the same
            // height whatever the number of lines.
            const int j = n * porPagina + k + 1;
            if (j <= lineas)
                fila(p, ComponeFilaTexto(j, cuerpo, r.AnchoPapel));
            else
                p.linea();
        }
        if (n == total - 1)
            for (int i = 0; i < r.RejillaPie.size(); ++i)
                fila(p, ComponeFilaTexto(i, r.RejillaPie, r.AnchoPapel));
        paginas << p;
    }
    return paginas;
}

QByteArray BytesDocumentoTexto(const QList<DocumentoEstilo> &paginas)
{
    constexpr int kHoja = 4;        // the slip
    constexpr int kRollo = 2;       // the receipt paper
    constexpr int kPequena = 1;     // the small font
    constexpr int kDobleAlto = 17;  // the small font in double height
    escpos::Builder b(escpos::kBodyPage);
    b.raw(escpos::jobStart());
    for (const DocumentoEstilo &p : paginas) {
        // Each page selects the slip anew because the previous page ended by returning to the
        // receipt paper.
        b.paper(kHoja).line();
        b.printMode(kPequena);
        for (const LineaImpresa &l : p.lineas) {
            // Entries of any other kind are skipped, so they add no row to the slip.
            if (l.clase != ClaseLineaImpresa::Texto)
                continue;
            // The small font is restored right after the row, otherwise the rows below would also
            // print in double height.
            if (l.estilo.dobleAlto)
                b.printMode(kDobleAlto).line(l.texto).printMode(kPequena);
            else
                b.line(l.texto);
        }
        b.paper(kRollo);
    }
    return b.data();
}

bool ImprimeDocumentoTexto(App &app, const Documento &d, const DatosDocumentoTexto &datos)
{
    const auto &imp = app.state<AjustesImpresoras>();
    const QByteArray bytes =
        BytesDocumentoTexto(PaginasDocumentoTexto(RellenaRejillasTexto(app, d, app.state<FormatoFactura>().Factura, datos)));
    // A printer name of only blanks counts as none given and falls back to ImpresoraFactura.
    const QString factura = datos.impresora.trimmed().isEmpty() ? imp.ImpresoraFactura : datos.impresora;
    // A queue name, not a port nor a device file: one raw job.
    if (!EsPuertoImpresora(factura) && !factura.startsWith(u'/')) {
        // The job starts the printer itself.
        const QByteArray inicio = escpos::jobStart();
        // The start sequence is removed from the bytes so that it is not sent twice. This route
        // returns the queue's own result and never turns to the receipt port.
        const QByteArray cuerpo = bytes.startsWith(inicio) ? bytes.mid(inicio.size()) : bytes;
        const ResultadoSpool r = ImprimeTrabajoSpool(
            app, factura, [&] { WritePrinter(app, cuerpo); }, AvisoImpresora::LogYAviso, true);
        return r.ok;
    }
    QString error;
    bool ocupado = false;
    if (escribePuerto(app, factura, bytes, error, ocupado))
        return true;
    if (ocupado) {
        const QString ticket = imp.PuertoTicket;
        const QString codigo = d.numero.isEmpty() ? QString() : QStringLiteral(" ") + d.Codigo();
        // The resolved device paths are compared, not the port names, so two names for the same
        // device do not count as a second printer.
        const bool otroPuerto = EsPuertoImpresora(ticket)
                                && platform::devicePathForPort(app.machineSettings(), ticket)
                                       != platform::devicePathForPort(app.machineSettings(), factura);
        if (!otroPuerto) {
            EscribeLog(app, QStringLiteral("imprimir documento texto: ") + error);
            Aviso(app, QStringLiteral("La impresora de facturas ") + factura + QStringLiteral(" está ocupada: el documento")
                           + codigo + QStringLiteral(" no se ha impreso. Puede repetirlo cuando quede libre."));
            return false;
        }
        Aviso(app, QStringLiteral("La impresora de facturas ") + factura + QStringLiteral(" está ocupada: el documento")
                       + codigo + QStringLiteral(" se imprime en la impresora de tickets ") + ticket + u'.');
        // A failure here replaces `error`, so the message below gives the receipt port's reason,
        // even when that port is busy too.
        if (escribePuerto(app, ticket, bytes, error, ocupado))
            return true;
    }
    InformaFalloImpresora(app, TextoFalloImpresion(error), AvisoImpresora::LogYAviso);
    return false;
}

bool ImprimeDocumentoTexto(App &app, bool PreciosConIva, const QString &impresora)
{
    Documento d = DocumentoEnImpresion(app, PreciosConIva);
    // Grouping works on the local document value, before the grids are sized from its number of
    // lines.
    AgrupaLineasDocumento(app, d);
    const auto &imp = app.state<DocumentoImpreso>();
    DatosDocumentoTexto datos;
    datos.formaPago = imp.FormaPagoDocumento;
    datos.entregado = imp.EntregadoDocumento;
    datos.cambio = imp.CambioDocumento;
    datos.sinValorar = imp.SinValorar;
    datos.impresora = impresora;
    const bool impreso = ImprimeDocumentoTexto(app, d, datos);
    // Cleared whether or not the print succeeded, so the setting does not carry over to the next
    // document. `datos` took its copy beforehand.
    app.state<DocumentoImpreso>().SinValorar = false;
    return impreso;
}

bool UsaDocumentoTexto(App &app, const QString &tipo, const QString &impresora)
{
    // "SLIP" decides alone, whatever the document type or the till's settings; otherwise the type,
    // FacturasSlip and a port as printer are all required.
    if (impresora == u"SLIP")
        return true;
    return tipo == u"F" && app.state<AjustesImpresoras>().FacturasSlip && EsPuertoImpresora(impresora);
}

} // namespace tpv
