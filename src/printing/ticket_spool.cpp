#include "printing/ticket_spool.h"

#include "core/totales_documento.h"
#include "core/descripciones_codigos.h"

#include "printing/cajon_dinero.h"
#include "printing/cliente_impreso.h"
#include "printing/comandos_impresora.h"
#include "printing/definicion_ticket.h"
#include "printing/bloques_documento.h"
#include "printing/agrupa_lineas.h"
#include "printing/bloques_recibo.h"
#include "printing/consultas_documento_impreso.h"
#include "printing/esc_pos.h"
#include "printing/numero_documento.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "printing/ticket_estrecho.h"

#include "backoffice/listados.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/datos_operador_mesa.h"
#include "core/estado_mesas.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/numeracion.h"
#include "core/registro_diario.h"
#include "platform/print_output.h"
#include "platform/vb_format.h"
#include "state/lineas_impresion.h"
#include "services/qr_recibo.h"
#include "services/tabla_pincode.h"
#include "fiscal/impresion_ticketbai.h"
#include "printing/qr_ticketbai.h"
#include "printing/qr_zapper_impreso.h"
#include "state/estado_facturacion_certificada.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <optional>

namespace tpv {

namespace {

// A whole number setting; `defecto` when it is not one.
int enteroSpool(const QString &texto, int defecto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : defecto;
}

// The text of one cell from data: Spanish letters for the printer, no
// control bytes, and no "#", which would split the cell.
QString celdaSpool(const QString &texto) { return ConvierteAcentos(texto).replace(u'#', u' '); }

// A composed row as segments: each ESC ! n in it starts a stretch in mode
// n; the text before the first goes on in the mode in force.
QList<SegmentoImpreso> segmentosDeFila(const QString &fila)
{
    QList<SegmentoImpreso> out{SegmentoImpreso{}};
    for (qsizetype i = 0; i < fila.size(); ++i) {
        if (fila.at(i) == QChar(27) && i + 2 < fila.size() && fila.at(i + 1) == u'!') {
            out << SegmentoImpreso{QString(), int(fila.at(i + 2).unicode())};
            i += 2;
        } else {
            out.last().texto += fila.at(i);
        }
    }
    if (out.size() > 1 && out.first().texto.isEmpty())
        out.removeFirst();
    return out;
}

// A composed row's cells as segments: a cell in a mode of its own is a
// segment in that mode followed by the plain mode; cells without one go on
// in the segment before them.
QList<SegmentoImpreso> segmentosDeCeldas(const QList<CeldaColumna> &celdas)
{
    QList<SegmentoImpreso> out{SegmentoImpreso{}};
    for (const CeldaColumna &c : celdas) {
        if (c.modo < 0) {
            out.last().texto += c.texto;
        } else {
            out << SegmentoImpreso{c.texto, c.modo};
            out << SegmentoImpreso{QString(), 0};
        }
    }
    if (out.size() > 1 && out.first().texto.isEmpty())
        out.removeFirst();
    return out;
}

// The lines of one print as styled lines, written to the job when
// something else is written to it (the logo, the cut, the end of the job)
// and when the print stops.
class EscritorTicketSpool
{
public:
    EscritorTicketSpool(App &app, int ancho, int margen) : m_app(app), m_ancho(ancho), m_margen(margen) {}

    int ancho() const { return m_ancho; }
    int margen() const { return m_margen; }

    void compuesta(const QString &celdas, const QString &alineaciones, const QString &tamanos)
    {
        m_doc.segmentos(segmentosDeCeldas(CeldasLineaColumnas(celdas, alineaciones, m_ancho, tamanos, m_margen)));
        m_trasRaya = false;
    }
    void plana(const QString &texto)
    {
        m_doc.segmentos(segmentosDeFila(texto));
        m_trasRaya = false;
    }
    // A rule; never a second one right under another (blocks left empty).
    void raya()
    {
        if (m_trasRaya)
            return;
        plana(m_formaCuenta ? RepiteCadena(QStringLiteral("_"), 42) : RepiteCadena(QStringLiteral("-"), m_ancho));
        m_trasRaya = true;
    }
    // A rule also right under another: the customer block is closed by a
    // rule of its own and then by the head's.
    void rayaSiempre()
    {
        m_trasRaya = false;
        raya();
    }
    // The customer accounts' form: its rules are 42 underscores and its
    // heading and closing rows plain.
    void formaCuenta() { m_formaCuenta = true; }
    // The lines go to `salida`, for a receipt port, instead of the raw job.
    void aPuerto(QStringList &salida) { m_puerto = &salida; }
    bool enPuerto() const { return m_puerto != nullptr; }
    void blanca() { plana(QString()); }
    // A line that only sets the print mode.
    void modo(int n) { m_doc.lineas << CambioModo(n); }

    // A definition row in its own style: expanded, bold or normal, centred.
    void fila(const DefinicionTicket &d)
    {
        if (m_formaCuenta) {
            // Left as written, expanded or bold in a mode of their own.
            const int n = d.Expandido ? 32 : (d.Negrita ? 8 : -1);
            plana(n < 0 ? celdaSpool(d.Texto)
                        : escpos::printModeText(n) + celdaSpool(d.Texto) + escpos::printModeText(0));
            return;
        }
        compuesta(celdaSpool(d.Texto).trimmed(), QStringLiteral("1"),
                  d.Expandido ? QStringLiteral("2") : (d.Negrita ? QStringLiteral("1") : QString()));
    }

    // The EAN-13 of the document as the printer's own barcode.
    void barras(const QString &codigo)
    {
        if (codigo.isEmpty())
            return;
        m_doc.codigoBarras(codigo);
        m_trasRaya = false;
    }

    // The lines made so far, to the job: each row with its modes, a barcode
    // as the printer's command.
    void escribe()
    {
        const QStringList filas = LineasConModos(m_doc);
        for (qsizetype i = 0; i < filas.size(); ++i) {
            const LineaImpresa &l = m_doc.lineas.at(i);
            const QString fila = l.clase == ClaseLineaImpresa::CodigoBarras ? escpos::ean13Text(l.texto) : filas.at(i);
            if (m_puerto)
                *m_puerto << fila;
            else
                EscribeLineaSpool(m_app, fila);
        }
        m_doc.lineas.clear();
    }

private:
    App &m_app;
    int m_ancho;
    int m_margen;
    DocumentoEstilo m_doc;
    bool m_trasRaya = false;
    bool m_formaCuenta = false;
    QStringList *m_puerto = nullptr;
};

int anchoDocumentoSpool(App &app, const QString &tipo)
{
    const auto &imp = app.state<AjustesImpresoras>();
    const QString ancho = tipo == u"A" ? imp.AnchoAlbaran : (tipo == u"F" ? imp.AnchoFactura : imp.AnchoTicket);
    return enteroSpool(ancho, 42);
}

// A copy takes the width of the printer it goes to, known by its name: a
// copy sent to a chosen printer is as wide as that printer.
int anchoCopiaSpool(App &app, const QString &impresora)
{
    const auto &imp = app.state<AjustesImpresoras>();
    const QString ancho = impresora == imp.ImpresoraAlbaranes ? imp.AnchoAlbaran
                          : impresora == imp.ImpresoraFactura ? imp.AnchoFactura
                                                              : imp.AnchoTicket;
    return enteroSpool(ancho, 42);
}

// The document value and the options of one print, and the flags that
// live only for it.
struct TicketSpool final : BloquesRecibo {
    TicketSpool(App &app, const Documento &d, const OpcionesTicketEstrecho &o, QString impresora, EscritorTicketSpool &w)
        : app(app)
        , d(d)
        , o(o)
        , tot(TotalesImpresos(d))
        , ivaIncluido(d.ivaIncluido)
        , esPreticket(o.esPreticket)
        , impresora(std::move(impresora))
        , w(w)
    {
    }

    App &app;
    const Documento &d;
    const OpcionesTicketEstrecho &o;
    TotalesDocumento tot;
    bool ivaIncluido;
    bool esPreticket;
    QString impresora;
    EscritorTicketSpool &w;
    QString etiquetaDescuento{};
    double porcentajeDescuento = 0;
    QString codigoCliente{};
    std::optional<ClienteImpreso> datosCliente{};
    bool clienteImpreso = false;
    bool barrasVale = false;
    double puntos = 0;

    void cabecera() override;
    void totalesCuenta(const QString &tipo, const QString &nombreImpuesto);
    void clienteCuenta();
    void lineasCuenta();
    void cliente() override;
    void titulo() override;
    void lineas() override;
    void totales() override;
    void pagos() override;
    void pie() override;
    void qr() override;

    // Paid and change, or the credit sale.
    void pagado();
};

void TicketSpool::cabecera()
{
    const auto &caja = app.state<AjustesCaja>();
    const auto &pc = app.state<ParametrosCocina>();
    const auto &tt = app.state<TextosTicket>();

    // Entry: the drawer of a sale not taken in cash by the cash machine.
    // A receipt port gets its logo from its writer, and no drawer.
    if (!w.enPuerto()) {
        if (o.cajonAutomatico && !esPreticket) {
            const QString &forma = o.formaPagoActual;
            if (forma != u"XXX" && forma != u"COS" && forma != u"CON")
                AbreCajonEnTicket(app);
        }
        w.modo(0);

        if (app.state<AjustesImpresion>().ImprimeLogo) {
            w.escribe();
            ImprimeLogoSpool(app, LetraClaseDocumento(d.clase));
        }
    }

    for (int i = 0; i <= 5; ++i)
        if (tt.DefinicionesTicket[size_t(i)].Mostrar)
            w.fila(tt.DefinicionesTicket[size_t(i)]);
    // A sale heads with the rows named by its table; a copy with those of
    // its table's place.
    const QString lugar = o.copia ? o.lugar : d.mesa;
    if (tt.HayLineasCabeceraLugar && !o.cuentaCliente)
        for (const DefinicionTicket &def : tt.LineasCabeceraLugar)
            if (def.CodigoLugar == lugar)
                w.fila(def);

    // Order heading.
    if (o.mesaVenta == caja.MesaDefecto || esPreticket) {
        if (pc.ModoPedidos && !o.pedido.isEmpty() && o.pedido != u"0") {
            w.blanca();
            w.compuesta(ConvierteAcentos(QStringLiteral("Nº PEDIDO ")) + o.pedido, QStringLiteral("1"),
                        QStringLiteral("2"));
            w.blanca();
        }
        if (o.mesaVenta == caja.PedidosMesa) {
            if (!o.horaPreparacion.isEmpty())
                w.compuesta(QStringLiteral("Hora prepara ") + celdaSpool(o.horaPreparacion), QStringLiteral("1"), QStringLiteral("1"));
            w.compuesta(celdaSpool(o.paraLlevar ? pc.CocinaLlevar : pc.CocinaSala),
                        QStringLiteral("1"), QStringLiteral("2"));
        }
    }
}

// The customer accounts' block: the name in bold and the tax id on one
// line, then the address, the post code and the province each after two
// blanks, between rules.
void TicketSpool::clienteCuenta()
{
    if (!HayCliente(codigoCliente))
        return;
    w.raya();
    datosCliente = LeeClienteImpreso(app, codigoCliente);
    if (datosCliente) {
        const ClienteImpreso &c = *datosCliente;
        const auto modo = [](int n) { return QString(QChar(27)) + u'!' + QChar(n); };
        clienteImpreso = true;
        w.plana(QStringLiteral("   ") + modo(8) + celdaSpool(c.Nombre) + QStringLiteral("  ") + celdaSpool(c.Dni) + modo(0));
        if (!c.Direccion.trimmed().isEmpty())
            w.plana(QStringLiteral("  ") + celdaSpool(c.Direccion));
        if (!c.CodigoPostalNulo && !c.CodigoPostal.trimmed().isEmpty())
            w.plana(QStringLiteral("  ") + celdaSpool(c.CodigoPostal));
        if (!c.Provincia.trimmed().isEmpty())
            w.plana(QStringLiteral("  ") + celdaSpool(c.Provincia));
    }
    // The rule after the customer stands also when the code finds none.
    w.rayaSiempre();
}

void TicketSpool::cliente()
{
    if (o.cuentaCliente) {
        clienteCuenta();
        return;
    }
    const auto &caja = app.state<AjustesCaja>();
    const auto &pd = app.state<ParametrosDocumentos>();
    const auto &pc = app.state<ParametrosCocina>();

    // Customer. A code that finds no customer prints no customer block.
    if (HayCliente(codigoCliente)) {
        datosCliente = LeeClienteImpreso(app, codigoCliente);
        if (datosCliente) {
            const ClienteImpreso &c = *datosCliente;
            clienteImpreso = true;
            const QString izq = QStringLiteral("0");
            w.raya();
            w.compuesta(celdaSpool(c.Nombre), izq, izq);
            if (o.mesaVenta != caja.PedidosMesa || !pc.ModoPedidos)
                w.compuesta(celdaSpool(c.Dni), izq, izq);
            else if (!c.TelefonoNulo)
                w.compuesta(QStringLiteral("Tlf: ") + celdaSpool(c.Telefono), izq, izq);
            if (!c.Direccion.trimmed().isEmpty())
                w.compuesta(celdaSpool(c.Direccion), izq, izq);
            if (c.PoblacionNula) {
                if (!c.CodigoPostalNulo && !c.CodigoPostal.trimmed().isEmpty())
                    w.compuesta(celdaSpool(c.CodigoPostal), izq, izq);
            } else if (c.CodigoPostalNulo || c.CodigoPostal.trimmed().isEmpty()) {
                // A town with an empty postcode prints alone, as with none.
                if (!c.Poblacion.trimmed().isEmpty())
                    w.compuesta(celdaSpool(c.Poblacion), izq, izq);
            } else {
                w.compuesta(celdaSpool(c.Poblacion) + QStringLiteral("  ") + celdaSpool(c.CodigoPostal), izq, izq);
            }
            if (!c.Provincia.trimmed().isEmpty())
                w.compuesta(celdaSpool(c.Provincia), izq, izq);
            if (caja.TarjetaPuntos && !c.Puntos.isNull()) {
                if (c.Puntos.toDouble() > 0)
                    w.compuesta(QStringLiteral("Puntos Acumulados ") + TextoNumero(c.Puntos.toDouble()),
                                QStringLiteral("1"), izq);
                if (!c.SaldoActual.isNull() && c.SaldoActual.toDouble() > 0)
                    w.compuesta(QStringLiteral("** Saldo tarjeta prepago  ") + FormateaCentimos(ACentimos(c.SaldoActual.toDouble()))
                                    + QStringLiteral(" ***"),
                                QStringLiteral("1"), izq);
            }
            if (pd.ImprimeObserva) {
                const QString o = c.Observaciones;
                if (!o.trimmed().isEmpty() && o != u"-"
                    && o.compare(QLatin1String("Sin observaciones"), Qt::CaseInsensitive) != 0)
                    w.compuesta(celdaSpool(o), QStringLiteral("1"), izq);
            }
            w.raya();
        }
    }
}

void TicketSpool::titulo()
{
    const auto &caja = app.state<AjustesCaja>();
    const auto &pd = app.state<ParametrosDocumentos>();

    if (clienteImpreso && !o.cuentaCliente)
        w.rayaSiempre();
    else
        w.raya();
    // The time goes after the date of this print only: a second copy of
    // the same document must not show it twice.
    QString fecha = d.fecha.date().toString(QStringLiteral("dd/MM/yy"));
    if (pd.ImprimeHora)
        fecha += u' ' + d.fecha.time().toString(QStringLiteral("HH:mm"));
    if (o.mesaVenta == caja.PedidosMesa)
        clienteImpreso = false;
    // A sale leaves a blank line under the rule; a copy goes straight on
    // to its title.
    if (!o.cuentaCliente && !o.copia)
        w.blanca();

    // Document number, or the pre-ticket title.
    const QString tipo = LetraClaseDocumento(d.clase);
    if (!esPreticket || (!d.serie.isEmpty() && d.numero.toLongLong() != 0)) {
        if (o.cuentaCliente && (tipo == u"A" || tipo == u"T" || tipo == u"F")) {
            const QString numero = QString::number(d.numero.toLongLong());
            // On a receipt port the name and the number alone; the raw job
            // names the series too.
            const QString nombre = tipo == u"A" ? pd.TextoDocA : tipo == u"T" ? pd.TextoDocT : pd.TextoDocF;
            const QString texto =
                w.enPuerto() ? nombre + u':' + numero
                             : DameTextoNumeroDocumento(app, tipo, SerieImpresaDocumento(app, d.Codigo(), d.serie), numero, false);
            w.plana(AlineaIzquierda(u' ' + celdaSpool(texto), 27) + u' ' + celdaSpool(fecha));
        } else if (tipo == u"A" || tipo == u"T" || tipo == u"F") {
            const QString numero = QString::number(d.numero.toLongLong());
            w.compuesta(celdaSpool(DameTextoNumeroDocumento(app, tipo, SerieImpresaDocumento(app, d.Codigo(), d.serie), numero, false))
                            + QStringLiteral("##") + celdaSpool(fecha),
                        QStringLiteral("0#0#2"), QString());
        }
    } else {
        w.compuesta(celdaSpool(pd.TextoPreticket) + u'#' + celdaSpool(fecha), QStringLiteral("0#2"), QString());
    }

    // Table, covers and waiter.
    const QString mesa = celdaSpool(DameDescripcionMesa(app, d.mesa));
    const bool comensales = d.comensales > 1 && app.state<AjustesImpresion>().ImprimirComensales;
    if (o.cuentaCliente)
        w.plana(AlineaIzquierda(u' ' + mesa, 27)
                + (comensales ? QStringLiteral(" Comensales:") + QString::number(d.comensales) : QString()));
    else if (comensales)
        w.compuesta(mesa + QStringLiteral("#Comensales:") + QString::number(d.comensales), QStringLiteral("0#2"),
                    QString());
    else
        w.compuesta(mesa, QStringLiteral("0"), QString());
    if (app.state<AjustesImpresion>().ImprimirAtendido && o.cuentaCliente)
        w.plana(QStringLiteral(" Atendido por ") + celdaSpool(DameNombreFotoOperador(app, d.operador).Nombre));
    else if (app.state<AjustesImpresion>().ImprimirAtendido)
        w.compuesta(QStringLiteral("Atendido por ") + celdaSpool(DameNombreFotoOperador(app, d.operador).Nombre),
                    QStringLiteral("0"), QString());

    // The annulment reference and the vouchers each stand between rules of
    // their own, and the column heading has its own rule over it: a sale
    // keeps every one of them, so either block is followed by two. The
    // customer accounts' form prints a single rule where two meet. A copy
    // puts one rule over the vouchers' validity and the heading's own under
    // it, so a copy whose vouchers print no validity shows both rules.
    const bool reglasPropias = !o.copia && !o.cuentaCliente;
    const bool copiaConVales = o.copia && !o.cuentaCliente && o.lineasVale;
    const auto regla = [&] {
        if (reglasPropias)
            w.rayaSiempre();
        else
            w.raya();
    };

    // Annulment reference.
    if (d.EsAbono() && tipo != u"A") {
        // A stored annulment names the whole code: its number prints.
        const QString &a = d.anula;
        const auto valor = fmt::parseNumber(a.size() > 2 && a.at(0).isLetter() ? a.mid(2) : a);
        w.raya();
        w.compuesta(ConvierteAcentos(QStringLiteral("Anulación Doc.")) + (valor ? TextoNumero(*valor) : celdaSpool(a)),
                    QStringLiteral("1"), QStringLiteral("0"));
        w.raya();
    }

    // Vouchers: their validity on a delivery note (underlined on a copy),
    // and its barcode.
    if (o.lineasVale) {
        regla();
        if (tipo == u"A") {
            if (!o.ticketRegalo) {
                w.compuesta(TextoCaducidadVale(app, d.fecha.date()), QStringLiteral("1"),
                            o.copia ? QStringLiteral("3") : QStringLiteral("1"));
            }
            barrasVale = true;
        }
        if (!copiaConVales)
            regla();
    }
    if (copiaConVales)
        w.rayaSiempre();
    else
        regla();
}

// The customer accounts' article lines, with no column heading: the
// quantity in 3, the description's first 31 characters in 31 and the
// amount in 6; a text line its first 38 characters after a blank.
void TicketSpool::lineasCuenta()
{
    for (const LineaDocumento &l : LineasImpresas(d, o)) {
        if (l.tipoArticulo == u"Z")
            w.plana(u' ' + AlineaIzquierda(celdaSpool(l.descripcion.left(38)), 38));
        else
            w.plana(AlineaDerecha(TextoNumero(l.cantidad), 3) + u' '
                    + AlineaIzquierda(celdaSpool(l.descripcion.left(31)), 31) + u' '
                    + AlineaDerecha(FormateaCentimos(l.importe), 6));
    }
    w.raya();
}

void TicketSpool::lineas()
{
    if (o.cuentaCliente) {
        lineasCuenta();
        return;
    }
    const auto &pd = app.state<ParametrosDocumentos>();
    const bool sinValorar = o.sinValorar;

    w.compuesta(pd.TickVerOpera ? QStringLiteral("Oper Cant   Articulo##Punit#PVP") : QStringLiteral("Cant   Articulo##Punit#PVP"),
                QStringLiteral("0#0#2#2"), QStringLiteral("1#1#1#1"));
    w.raya();

    for (const LineaDocumento &l : LineasImpresas(d, o)) {
        QString prefijo;
        if (pd.TickVerOpera)
            prefijo = u' ' + celdaSpool(DameNombreFotoOperador(app, l.operador).Nombre.trimmed().left(3).toUpper()) + u' ';
        if (l.tipoArticulo == u"W" && l.importe == 0)
            continue;
        // A set menu's dish at 0 is left out of a copy before its prices are
        // taken off; a sale without values prints it with the rest.
        const bool platoSinImporte = l.tipoArticulo == u"P" && l.importe == 0 && !pd.ImprimirPlatosMenu;
        if (o.copia && platoSinImporte)
            continue;
        if (sinValorar) {
            const QString cantidad = TextoNumero(l.cantidad) + u' ';
            const QStringList partes = PartesTexto(celdaSpool(l.descripcion), w.ancho() - int(cantidad.size()), w.ancho() - 4);
            w.compuesta(cantidad + partes.first(), QStringLiteral("0"), QString());
            for (qsizetype k = 1; k < partes.size(); ++k)
                w.plana(QString(w.margen() + 4, u' ') + partes.at(k));
            // A copy keeps a shop line's remarks.
            if (o.copia && app.state<ParametrosPantallaVentas>().EsTienda && !l.observaciones.isEmpty())
                w.compuesta(celdaSpool(l.observaciones), QStringLiteral("1"), QStringLiteral("0"));
            continue;
        }
        if (platoSinImporte)
            continue;
        // An invoice made from delivery notes: each note's heading is text
        // alone, and its detail lines ("0098", described "_...") print only
        // when the till breaks the notes down.
        if (l.tipoArticulo == u"Z") {
            w.plana(u' ' + AlineaIzquierda(celdaSpool(l.descripcion.left(38)), 38));
            if (app.state<ParametrosPantallaVentas>().EsTienda && !l.observaciones.isEmpty())
                w.compuesta(celdaSpool(l.observaciones), QStringLiteral("1"), QStringLiteral("0"));
            continue;
        }
        if (l.tipoArticulo != u"A" && l.codigo == QLatin1String("0098") && l.descripcion.startsWith(u'_')
            && !pd.DesgloseAlbaImp)
            continue;
        const double cantidad = o.divisorCuenta >= 2 ? RedondeaDosDecimales(l.cantidad) : l.cantidad;
        // A copy writes a quantity with a fraction with two decimals, three
        // in a shop; a sale and every whole quantity as the plain number.
        const QString cantidadTexto = !o.copia || cantidad == std::trunc(cantidad)
                                          ? TextoNumero(cantidad)
                                          : app.state<ParametrosPantallaVentas>().EsTienda
                                                ? FormateaTextoTresDecimales(app, TextoNumero(cantidad))
                                                : FormateaTextoDosDecimales(app, TextoNumero(cantidad));
        QString descripcion;
        QString importe;
        bool conDetalle = false;
        if (l.tipoArticulo == u"A" && !pd.ConceptoTiempo.isEmpty()) {
            descripcion = pd.ConceptoTiempo;
            importe = FormateaCentimos(l.importe);
        } else if (l.importe == 0 && !pd.TextoInvitacion.isEmpty() && l.descripcion.startsWith(pd.TextoInvitacion)) {
            // A copy prints a time line invited as the invitation at 0.
            const bool tiempoEnCopia = o.copia && l.tipoArticulo == u"A";
            descripcion = tiempoEnCopia ? pd.TextoInvitacion : l.descripcion.mid(pd.TextoInvitacion.size());
            importe = tiempoEnCopia ? FormateaTextoDosDecimales(app, QStringLiteral("0")) : celdaSpool(pd.TextoInvitacion);
        } else {
            descripcion = l.descripcion;
            importe = FormateaTextoDosDecimales(app, TextoNumero(DeCentimos(l.importe)));
            conDetalle = true;
        }
        // The quantity and description take the first two of four columns;
        // a longer description goes on below, whole.
        QString inicio = prefijo + AlineaDerecha(cantidadTexto, 3) + u' ';
        while (inicio.startsWith(u' '))
            inicio.remove(0, 1);
        // As wide as the layout makes those two columns (halves rounded to
        // even), so that no letter is cut off at the column's end.
        const int anchoDescripcion = 2 * int(std::nearbyint(w.ancho() / 4.0)) - int(inicio.size());
        const QStringList partes = PartesTexto(celdaSpool(descripcion), anchoDescripcion, w.ancho() - 4);
        w.compuesta(inicio + partes.first() + QStringLiteral("##") + FormateaDosDecimales(l.PrecioUnidad()) + u'#' + importe,
                    QStringLiteral("0#0#2#2"), QStringLiteral("0#0#0#0"));
        for (qsizetype k = 1; k < partes.size(); ++k)
            w.plana(QString(w.margen() + 4, u' ') + partes.at(k));
        if (app.state<ParametrosPantallaVentas>().EsTienda && !l.observaciones.isEmpty())
            w.compuesta(celdaSpool(l.observaciones), QStringLiteral("1"), QStringLiteral("0"));
        const double porcentaje = conDetalle ? DamePorcentajeDescuento(descripcion) : 0;
        if (porcentaje != 0) {
            // The unit price before the discount, and what the discount took
            // off the line, as money.
            const Centimos sinDescuento = DamePrecioSinDescuento(porcentaje, l.PrecioUnidad());
            const QString precio = QStringLiteral("Dto ") + cantidadTexto + QStringLiteral(" x ") + FormateaCentimos(sinDescuento)
                                   + QStringLiteral("€");
            const QString descontado = QStringLiteral("Importe dto -")
                                       + FormateaCentimos(ACentimos(cantidad * DeCentimos(sinDescuento)) - l.importe)
                                       + QStringLiteral("€");
            // A narrow roll takes the two halves on two lines, never cut.
            if (precio.size() + 1 + descontado.size() + 4 <= w.ancho())
                w.compuesta(precio + u' ' + descontado, QStringLiteral("1"), QStringLiteral("0"));
            else {
                w.compuesta(precio, QStringLiteral("1"), QStringLiteral("0"));
                w.compuesta(descontado, QStringLiteral("1"), QStringLiteral("0"));
            }
        }
    }

    if (pd.ImprimirGrupo && o.divisorCuenta == 1) {
        w.blanca();
        w.blanca();
        for (const GrupoImpresionDocumento &g : GruposImpresionDocumento(app, d))
            if (g.cantidad > 0)
                w.compuesta(QStringLiteral("->") + (celdaSpool(g.descripcion) + QString(42, u'_')).left(20)
                                + FormateaCentimos(g.importe),
                            QStringLiteral("0"), QStringLiteral("1"));
    }
    w.raya();
}

void TicketSpool::totales()
{
    // A copy without prices (a gift ticket) shows no amount at all.
    if (o.copia && o.sinValorar)
        return;
    const auto &pd = app.state<ParametrosDocumentos>();
    const QString tipo = LetraClaseDocumento(d.clase);
    const bool imprimeForma = app.state<AjustesImpresion>().ImprimirFcobro;
    const auto pago = [&](int i) { return FormateaCentimos(i < d.pagos.size() ? d.pagos.at(i).importe : 0); };
    // A copy's one method is the stored document's, by its description.
    const auto formaCopia = [&] {
        return d.pagos.isEmpty() ? o.formaPagoDocumento : DameDescripcionFormaPago(app, d.pagos.first().forma);
    };

    // Payment method lines. A copy names its one method whatever the
    // setting, and a delivery note's only with it, as it stands; the
    // customer accounts' form only a payment in two methods.
    if (o.cuentaCliente) {
        if (o.nombresPago.size() == 2)
            for (int i = 0; i < 2; ++i)
                w.plana(AlineaIzquierda(celdaSpool(o.nombresPago.at(i)), 16) + AlineaDerecha(pago(i), 11));
    } else if (tipo != u"A" || pd.AlbaranPagoContado) {
        if (o.nombresPago.size() == 2) {
            w.plana(AlineaIzquierda(celdaSpool(o.nombresPago.at(0)), 16) + AlineaDerecha(pago(0), 11));
            w.plana(AlineaIzquierda(celdaSpool(o.nombresPago.at(1)), 16) + AlineaDerecha(pago(1), 11) + QStringLiteral("\r\n"));
        } else if (o.copia) {
            w.plana(AlineaIzquierda(celdaSpool(formaCopia()), 16));
        } else if (imprimeForma) {
            w.plana(AlineaIzquierda(o.formaPagoDocumento.isEmpty() ? QStringLiteral("Pendiente de Cobro")
                                                                   : celdaSpool(o.formaPagoDocumento),
                                    16));
        }
    } else if (imprimeForma && o.copia) {
        w.plana(AlineaIzquierda(celdaSpool(formaCopia()), 16));
    } else if (imprimeForma && !o.formaPagoDocumento.contains(QLatin1String("CONTADO"))) {
        w.plana(AlineaIzquierda(celdaSpool(o.formaPagoDocumento), 16));
    }
    // A copy names what was handed over and the change on one line, for
    // every type.
    if (o.copia && o.entregadoAnotado && o.entregado > 0)
        w.plana(QStringLiteral("Pagado ") + FormateaCentimos(o.entregado) + QStringLiteral(" Devoluci") + QChar(162)
                + QStringLiteral("n ") + FormateaCentimos(o.cambio));

    auto lineaDescuento = [&](const QString &alineacion) {
        if (porcentajeDescuento != 0)
            w.compuesta(etiquetaDescuento + TextoNumero(porcentajeDescuento) + QStringLiteral("% ")
                            + FormateaCentimos(-tot.descuento),
                        alineacion, QStringLiteral("1"));
    };
    const QString nombreImpuesto = celdaSpool(pd.TextoNombImpuesto);
    if (o.cuentaCliente) {
        totalesCuenta(tipo, nombreImpuesto);
        return;
    }
    const QString textoTotal = QStringLiteral("Total ") + celdaSpool(pd.TextoImpuestos) + u'#' + FormateaCentimos(tot.total)
                               + QStringLiteral("€");
    if (ivaIncluido) {
        lineaDescuento(QStringLiteral("2"));
        w.compuesta(textoTotal, QStringLiteral("2#2"), QStringLiteral("1#2"));
        w.blanca();
        for (const GrupoTotales &g : tot.grupos)
            if (BaseEnDesglose(g.base)) {
                w.plana(AlineaIzquierda(QStringLiteral("Base "), 9) + AlineaDerecha(FormateaCentimos(g.base), 11));
                w.plana(AlineaIzquierda(nombreImpuesto + u' ' + TextoNumero(g.tipoIva) + u'%', 9)
                        + AlineaDerecha(FormateaCentimos(g.cuota), 11));
            }
        w.blanca();
    } else {
        for (const GrupoTotales &g : tot.grupos)
            if (BaseEnDesglose(g.base)) {
                w.compuesta(QStringLiteral("Base#") + FormateaCentimos(g.base), QStringLiteral("2#2"),
                            QStringLiteral("1#1"));
                w.compuesta(nombreImpuesto + u' ' + TextoNumero(g.tipoIva) + QStringLiteral(" %#")
                                + FormateaCentimos(g.cuota),
                            QStringLiteral("2#2"), QStringLiteral("1#1"));
            }
        w.compuesta(QString(10, u'_'), QStringLiteral("2"), QStringLiteral("1"));
        lineaDescuento(QStringLiteral("2"));
        w.compuesta(textoTotal, QStringLiteral("1#2"), QStringLiteral("1#2"));
    }

    bool hayRecargo = false;
    for (const GrupoTotales &g : tot.grupos)
        hayRecargo = hayRecargo || g.cuotaRecargo != 0;
    if (hayRecargo) {
        w.compuesta(QStringLiteral("Recargo equivalencia "), QStringLiteral("0"), QString());
        for (const GrupoTotales &g : tot.grupos)
            for (const RecargoTotales &x : g.recargos)
                if (x.cuota != 0)
                    w.plana(AlineaIzquierda(u' ' + TextoNumero(x.tipo) + u'%', 9)
                            + AlineaDerecha(FormateaCentimos(x.cuota), 11));
    }
}

// The customer accounts' totals: a delivery note or an invoice always with
// its breakdown, a ticket without VAT with one total line; labels in 31
// columns, amounts in 11, the total in the large mode, no currency sign.
void TicketSpool::totalesCuenta(const QString &tipo, const QString &nombreImpuesto)
{
    const auto &pd = app.state<ParametrosDocumentos>();
    const auto modo = [](int n) { return QString(QChar(27)) + u'!' + QChar(n); };
    const auto fila = [](const QString &etiqueta, Centimos importe) {
        return AlineaDerecha(etiqueta, 31) + AlineaDerecha(FormateaCentimos(importe), 11);
    };
    const auto total = [&](const QString &etiqueta, Centimos importe) {
        w.plana(AlineaDerecha(etiqueta, 31) + modo(24) + AlineaDerecha(FormateaCentimos(importe), 11) + modo(0));
    };
    if (tipo == u"T" && ivaIncluido) {
        if (porcentajeDescuento != 0) {
            w.plana(fila(QStringLiteral("SubTotal ") + celdaSpool(pd.TextoImpuestos) + u' ', tot.total + tot.descuento));
            w.plana(fila(QStringLiteral("Dto ") + TextoNumero(porcentajeDescuento) + QStringLiteral("% "), tot.descuento));
            total(QStringLiteral("Total                 "), tot.total);
        } else {
            total(QStringLiteral("TOTAL ") + celdaSpool(pd.TextoImpuestos) + QStringLiteral("    "), tot.total);
        }
        return;
    }
    if (tipo != u"T" && tipo != u"F" && tipo != u"A")
        return;
    for (const GrupoTotales &g : tot.grupos)
        if (BaseEnDesglose(g.base)) {
            w.plana(fila(QStringLiteral("Base     "), g.base));
            w.plana(fila(nombreImpuesto + u' ' + TextoNumero(g.tipoIva) + QStringLiteral(" %  "), g.cuota));
        }
    w.plana(AlineaDerecha(QString(10, u'_'), 42));
    if (porcentajeDescuento != 0) {
        w.plana(fila(QStringLiteral("SubTotal  "), tot.total + tot.descuento));
        w.plana(fila(QStringLiteral("Dto ") + TextoNumero(porcentajeDescuento) + QStringLiteral("% "), -tot.descuento));
        w.plana(fila(QStringLiteral("Total     "), tot.total));
    } else {
        total(QStringLiteral("Total    "), tot.total);
    }
}

void TicketSpool::pagado()
{
    const QString tipo = LetraClaseDocumento(d.clase);

    if (o.copia && !d.pagos.isEmpty() && d.pagos.first().forma == u"CRE") {
        // A copy is on credit by its stored method.
        w.plana(QStringLiteral("Forma de cobro CREDITO"));
    } else if (o.formaPagoDocumento.contains(QLatin1String("CREDITO"))) {
        w.compuesta(celdaSpool(o.formaPagoDocumento), QStringLiteral("0"), QStringLiteral("1"));
    } else if (d.EsAbono() && tipo != u"A") {
        // What the refund paid back to the customer.
        w.plana(QStringLiteral("Devoluci") + QChar(162) + QStringLiteral("n ") + AlineaDerecha(FormateaCentimos(-tot.total), 8));
    } else if (!o.copia && tipo != u"A" && o.cobroDesdePantalla && !o.cajonAutomatico) {
        w.plana(QStringLiteral("Pagado     ") + AlineaDerecha(FormateaCentimos(o.entregado), 8));
        if (!o.propina)
            w.plana(QStringLiteral("Devoluci") + QChar(162) + QStringLiteral("n ")
                    + AlineaDerecha(FormateaCentimos(o.cambio), 8));
    }
}

void TicketSpool::pagos()
{
    // The customer accounts' form ends with its totals.
    if ((o.copia && o.sinValorar) || o.cuentaCliente)
        return;
    const auto &pd = app.state<ParametrosDocumentos>();
    const QString tipo = LetraClaseDocumento(d.clase);
    const auto &caja = app.state<AjustesCaja>();

    // A copy leaves a blank line between its totals and what follows.
    if (o.copia)
        w.blanca();
    if (!esPreticket)
        pagado();

    if (puntos > 0 && caja.TarjetaPuntos)
        w.plana(QStringLiteral("Ha obtenido ") + TextoNumero(puntos) + QStringLiteral(" Puntos"));
    const Centimos saldo = HayCliente(codigoCliente) ? DameSaldoActualCliente(app, codigoCliente) : 0;
    if (saldo != 0) {
        w.blanca();
        w.plana(QStringLiteral(" ** Saldo tarjeta prepago ") + FormateaCentimos(saldo) + QStringLiteral(" **"));
    }

    // The guest's block belongs to the charge to the room; a copy keeps the
    // delivery note's signature box whatever the hotel link.
    if (app.state<AjustesConexion>().ConHotel && !o.copia) {
        if (HayClienteHotel(o)) {
            w.blanca();
            w.raya();
            w.plana(QStringLiteral("Cliente   : ") + celdaSpool(o.clienteHotel) + u' ' + celdaSpool(o.apellidosClienteHotel));
            w.plana(QStringLiteral("Habitacion: ") + celdaSpool(o.habitacionHotel));
            for (int k = 0; k < 5; ++k)
                w.blanca();
            w.raya();
            for (int k = 0; k < 4; ++k)
                w.blanca();
        }
    } else if (tipo == u"A" && !esPreticket && pd.ImprimeFirmaAlb) {
        w.compuesta(QStringLiteral("FIRMA"), QStringLiteral("1"), QStringLiteral("1"));
        w.raya();
        for (int k = 0; k < 4; ++k)
            w.blanca();
        w.raya();
    }
}

void TicketSpool::pie()
{
    const auto &pd = app.state<ParametrosDocumentos>();
    const auto &caja = app.state<AjustesCaja>();
    const auto &tt = app.state<TextosTicket>();
    const QString tipo = LetraClaseDocumento(d.clase);

    // Every copy, priced or not, sets its foot one line further down.
    if (o.copia && !o.cuentaCliente)
        w.blanca();
    if (o.formaPagoDocumento != u"Forma de cobro CONSUMO PROPIO") {
        w.blanca();
        for (int i = 6; i <= 10; ++i)
            if (tt.DefinicionesTicket[size_t(i)].Mostrar)
                w.fila(tt.DefinicionesTicket[size_t(i)]);
        // The accounts' form closes with those rows alone.
        if (o.cuentaCliente)
            return;

        const bool conNumero = d.numero.toLongLong() != 0;
        auto barras = [&] {
            QString numero = d.numero;
            w.barras(DameCodigoBarrasDocumento(app, tipo, caja.SerieTerminal, numero));
        };
        // A copy's entry tickets: every line's short text, the day it is
        // valid for and the barcode, in double width.
        const auto ancha = [&](const QString &texto) {
            w.plana(escpos::printModeText(32) + celdaSpool(texto) + escpos::printModeText(0));
        };
        if (o.copia && app.state<AjustesImpresion>().ImprimeEntradas && !o.entradas.isEmpty()) {
            w.blanca();
            w.raya();
            w.blanca();
            for (const QString &entrada : o.entradas)
                ancha(entrada);
            w.blanca();
            ancha(QStringLiteral("V A L I D O"));
            QDate valido = d.fecha.date();
            if (EsHoraDiaAnterior(app, QTime(d.fecha.time().hour(), d.fecha.time().minute())))
                valido = valido.addDays(-1);
            ancha(fmt::formatDateTime(valido.startOfDay(), QStringLiteral("ddd dd mmm yyyy")));
            if (conNumero)
                barras();
        } else if (app.state<AjustesImpresion>().ImprimeEntradas && !o.entradas.isEmpty()) {
            w.blanca();
            w.raya();
            w.blanca();
            for (const QString &entrada : o.entradas)
                w.compuesta(celdaSpool(entrada), QStringLiteral("1"), QStringLiteral("3"));
            w.blanca();
            w.compuesta(QStringLiteral("V A L I D O"), QStringLiteral("1"), QStringLiteral("3"));
            QDate valido = d.fecha.date();
            if (EsHoraDiaAnterior(app, QTime(d.fecha.time().hour(), d.fecha.time().minute())))
                valido = valido.addDays(-1);
            w.compuesta(celdaSpool(fmt::formatDateTime(valido.startOfDay(), QStringLiteral("ddd dd mmm yyyy"))),
                        QStringLiteral("1"), QStringLiteral("1"));
            if (pd.ImprimeEntradasCod && conNumero)
                barras();
        }
        if (barrasVale && conNumero)
            barras();

        for (const DefinicionTicket &def : LineasPieDelLugar(tt, o.lugar))
            w.fila(def);
        if (HayCliente(codigoCliente) && tt.HayLineasCliente)
            for (const DefinicionTicket &def : tt.LineasCliente) {
                // A copy writes them as they stand, in their own mode.
                if (!o.copia)
                    w.fila(def);
                else if (def.Expandido || def.Negrita)
                    w.plana(escpos::printModeText(def.Expandido ? 1 : 8) + celdaSpool(def.Texto) + escpos::printModeText(0));
                else
                    w.plana(celdaSpool(def.Texto));
            }
    }
    if (UsaLineasPreticket(app, true, esPreticket, clienteImpreso))
        for (const DefinicionTicket &def : tt.LineasPreticket)
            w.fila(def);

    // Internet-access codes: each receipt takes one from the store.
    if (!app.state<AjustesDispositivos>().PincodeDireccion.trimmed().isEmpty()) {
        const QString clave = SacaPinCode(app);
        if (!clave.isEmpty()) {
            w.blanca();
            w.plana(escpos::printModeText(8) + QStringLiteral(" Claves de acceso a la WIFI ") + escpos::printModeText(0));
            w.blanca();
            w.plana(u' ' + celdaSpool(clave));
        }
    }
}

void TicketSpool::qr()
{
    const QString tipo = LetraClaseDocumento(d.clase);
    if (w.enPuerto()) {
        for (int k = 0; k < app.state<AjustesImpresion>().LineasFinTicket; ++k)
            w.blanca();
        w.escribe();
        return;
    }

    // A signed certified document: its TicketBAI identifier, cut between
    // its pieces when it does not fit the line, then its QR picture as a job
    // of its own on the same printer, which ends the receipt.
    if (!esPreticket && app.state<EstadoFacturacionCertificada>().FacturacionCertificada
        && !o.codigoDocumento.isEmpty()) {
        const QString imagen = generaDAtosFicheroQrTBAI(app, o.codigoDocumento);
        auto &fc = app.state<EstadoFacturacionCertificada>();
        auto &doc = app.state<DocumentoImpreso>();
        doc.TicketBaiId = fc.TicketBaiId;
        doc.TicketBaiQr = fc.TicketBaiQr;
        if (!fc.TicketBaiId.isEmpty()) {
            if (PartirHuellaTbaiTexto(fc.TicketBaiIdLinea1, fc.TicketBaiIdLinea2, fc.TicketBaiId, w.ancho()) > 1) {
                w.plana(fc.TicketBaiIdLinea1);
                w.plana(fc.TicketBaiIdLinea2);
            } else {
                w.plana(fc.TicketBaiId);
            }
            if (!imagen.isEmpty() && QFile::exists(imagen)) {
                w.escribe();
                ClosePrinter(app);
                ImprimeQrTicketBai(app, impresora, imagen);
                return;
            }
        }
    }

    // End of the job: the receipt QR when its picture came, else feed and cut.
    if (tipo != u"A" && tot.total > 0) {
        const QString imagen = generaDAtosFicheroQr(app, o.codigoDocumento, tot.total, d.mesa,
                                                    DameNombreFotoOperador(app, d.operador).Nombre);
        if (!imagen.isEmpty() && QFile::exists(imagen)) {
            w.escribe();
            ClosePrinter(app);
            imprimeQR(app, impresora, imagen);
            return;
        }
    }
    for (int k = 0; k < app.state<AjustesImpresion>().LineasFinTicket; ++k)
        w.blanca();
    w.escribe();
    CortaPapelSpool(app);
    ClosePrinter(app);
}

} // namespace

namespace {

// The writer of one print, as wide as its printer takes.
EscritorTicketSpool escritorDe(App &app, const Documento &d, const OpcionesTicketEstrecho &o, const QString &nombreImpresora)
{
    const int margen = MargenTicketEntero(app.state<ParametrosDocumentos>().MargenTicket);
    const int ancho = o.copia ? anchoCopiaSpool(app, nombreImpresora) : anchoDocumentoSpool(app, LetraClaseDocumento(d.clase));
    EscritorTicketSpool w(app, qMax(0, ancho - margen), margen);
    if (o.cuentaCliente)
        w.formaCuenta();
    return w;
}

// Every block of the document into `w`.
void imprimeBloques(App &app, const Documento &d, const OpcionesTicketEstrecho &o, const QString &nombreImpresora,
                    EscritorTicketSpool &w)
{
    app.state<AjustesImpresion>().ImprimePUnitario = true;
    TicketSpool t{app, d, o, nombreImpresora, w};
    // A refund carries its sale's discount turned: it is still that
    // discount, given back.
    t.porcentajeDescuento = d.EsAbono() ? -d.descuento : d.descuento;
    t.etiquetaDescuento = t.porcentajeDescuento > 0 ? QStringLiteral("Dto ")
                          : (t.porcentajeDescuento < 0 ? QStringLiteral("Spl ") : QString());
    t.codigoCliente = d.cliente;
    t.puntos = o.sinValorar ? 0 : d.puntos.ponderados;
    ImprimeBloquesRecibo(t);
}

// The document being printed and the options of its print, with what the
// print leaves in the print lines.
void preparaImpresion(App &app, bool ivaIncluido, bool esPreticket, Documento &d, OpcionesTicketEstrecho &o)
{
    const DocumentoImpreso &imp = app.state<DocumentoImpreso>();
    auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        LineaTicket &l = lineas[i];
        if (l.TipoArticulo == u"W" && l.Precio == 0)
            continue;
        if (imp.SinValorar) {
            l.Punitario = 0;
            l.Precio = 0;
        }
        if (!imp.SinValorar && l.TipoArticulo == u"P"
            && (l.Precio != 0 || app.state<ParametrosDocumentos>().ImprimirPlatosMenu))
            l.TipoArticulo = QStringLiteral("PP");
    }
    d = DocumentoEnImpresion(app, ivaIncluido);
    AgrupaLineasDocumento(app, d);
    o = OpcionesEnImpresion(app, esPreticket);
}

} // namespace

void ImprimeTicketSpool(App &app, const Documento &d, const OpcionesTicketEstrecho &o, const QString &nombreImpresora)
{
    EscritorTicketSpool w = escritorDe(app, d, o, nombreImpresora);
    try {
        imprimeBloques(app, d, o, nombreImpresora, w);
    } catch (...) {
        // What was made goes out, and the job is never left open.
        if (app.state<EstadoSpool>().HandleImpresora.isOpen()) {
            w.escribe();
            ClosePrinter(app);
        }
        throw;
    }
}

void ImprimeTicketSpool(App &app, bool ivaIncluido, bool esPreticket, const QString &nombreImpresora)
{
    Documento d;
    OpcionesTicketEstrecho o;
    try {
        preparaImpresion(app, ivaIncluido, esPreticket, d, o);
    } catch (...) {
        // The job is never left open.
        if (app.state<EstadoSpool>().HandleImpresora.isOpen())
            ClosePrinter(app);
        throw;
    }
    GastaDatosDeUnaImpresion(app, o);
    ImprimeTicketSpool(app, d, o, nombreImpresora);
}

QStringList LineasCuentaClientePuerto(App &app, bool ivaIncluido)
{
    Documento d;
    OpcionesTicketEstrecho o;
    preparaImpresion(app, ivaIncluido, false, d, o);
    o.cuentaCliente = true;
    GastaDatosDeUnaImpresion(app, o);
    QStringList salida;
    EscritorTicketSpool w = escritorDe(app, d, o, app.state<AjustesImpresoras>().PuertoTicket);
    w.aPuerto(salida);
    imprimeBloques(app, d, o, app.state<AjustesImpresoras>().PuertoTicket, w);
    return salida;
}

bool ImprimeDocumentoSpool(App &app, const QString &nombreImpresora, bool ivaIncluido, bool esPreticket)
{
    return bool(ImprimeTrabajoSpool(
        app, nombreImpresora, [&] { ImprimeTicketSpool(app, ivaIncluido, esPreticket, nombreImpresora); },
        AvisoImpresora::Aviso, true));
}

} // namespace tpv
