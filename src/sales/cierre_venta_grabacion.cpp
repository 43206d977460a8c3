#include "sales/cierre_venta_interno.h"
#include "sales/borrado_camaras.h"

#include "core/formato.h"
#include "core/lineas_impresion_cocina.h"

#include "orders/traspaso_mesa.h"
#include "payment/control_cajon.h"
#include "printing/consultas_documento_impreso.h"

#include <QSet>

namespace tpv {

namespace {

// The lines the payment changed, written on the table's rows: each stored
// line rewritten while it still holds what the payment read of it (another
// till's change to it meanwhile refuses the sale), and the further units of
// a line split into single units stored as copies of its row. Answers the
// lines to check the table against, with the new rows' numbers.
QList<LineaCobrada> escribeLineasCambiadas(App &app, const DocumentoACerrar &d)
{
    QSet<QString> escritas;
    QList<LineaTicket> guardadas;
    for (LineaTicket l : std::as_const(d.cambiadas)) {
        CambiosLineaMesa cambios;
        cambios.Cantidad = l.Cantidad;
        cambios.Precio = l.Precio;
        cambios.Descripcion = l.Descripcion;
        const QString fila = l.Nlinea.trimmed();
        if (escritas.contains(fila)) {
            cambios.Punitario = l.Punitario;
            const qint64 nueva = CopiaLineaMesa(app, d.mesa, fila, cambios);
            if (nueva == 0)
                throw MesaCambiada();
            l.Nlinea = QString::number(nueva);
        } else {
            escritas.insert(fila);
            for (const LineaTicket &leida : std::as_const(d.leidas))
                if (leida.Nlinea.trimmed() == fila) {
                    cambios.CantidadLeida = leida.Cantidad;
                    cambios.PrecioLeido = leida.Precio;
                    break;
                }
            if (ModificaLineaMesa(app, d.mesa, fila, cambios) != 1)
                throw MesaCambiada();
        }
        guardadas << l;
    }
    return conLineasAnadidas(d.cobradas, {}, guardadas);
}

// A document's header as the closing stores it, made before its code is
// known; the delivery note's collection row with it, when one is written.
struct CabeceraPreparada {
    CabeceraVenta cabecera;
    std::optional<CobroDocumento> cobroAlbaran;
    // A split part's day-log lines of the making, written with its header.
    QStringList registro;
};

// "HH:mm" read as QTime::fromString reads it; the table's opening time is
// the same text sale after sale, so the last one read is kept.
QTime horaApertura(const QString &texto)
{
    thread_local QString ultimo;
    thread_local QTime hora;
    if (texto.isNull() || texto != ultimo) {
        hora = QTime::fromString(texto, QStringLiteral("HH:mm"));
        ultimo = texto;
    }
    return hora;
}

// What a document's header is made of: the open sale's own, or a split
// part's, which is built from the part and never passes through the open
// sale. `recargo`: the equivalence surcharge charged on top, which is no
// part of the base of a sale whose prices exclude VAT. `parcial`: a partial
// payment's document, whose delivery note is not paid at the table: it
// keeps the method the payment screen left and books no collection.
struct EntradaCabecera {
    Centimos total = 0, iva = 0, recargo = 0;
    QString serie, tipo;
    QString forma, forma1, forma2;  // the methods as chosen
    Centimos importe1 = 0, importe2 = 0;
    QString cliente;  // internal code, "0" or empty: none
    QString comensales;
    double porcentajeDescuento = 0;  // a rate, not money; the money it takes off is importeDescontado
    Centimos importeDescontado = 0;
    QString codImpresion, numImpresion;
    bool marcaContado = false;
    bool parcial = false;
};

// The open sale's operator settled before its documents are made: their
// headers and, closing with the collecting operator, their lines read it.
void fijaOperadorVenta(App &app)
{
    auto &venta = app.state<EstadoVenta>();
    if (vacio(venta.CodigoOperadorActual))
        venta.PonCodigoOperadorActual(app.state<AjustesCaja>().OperadorDefecto);
    if (vacio(venta.OperadorVenta) || app.state<AjustesPantallaVentas>().VentasOperaCierre)
        venta.PonOperadorVenta(venta.CodigoOperadorActual);
}

// The header from what it is made of; writes no state. A delivery note
// settles its method (cash in place of one it is not booked under) and its
// collection row; the header's methods are the settled ones.
CabeceraPreparada cabeceraDe(App &app, const EntradaCabecera &e)
{
    const auto &venta = app.state<EstadoVenta>();
    CabeceraPreparada r;
    const QDateTime ahora = app.clock().now();
    QString forma = e.forma;
    // A delivery note is recorded as paid cash, on credit, or by COS.
    if (e.tipo == u"A" && !e.parcial) {
        const bool noImprime = FormaPagoNoImprime(app, forma);
        if (app.state<ParametrosDocumentos>().AlbaranPagoContado) {
            // A note that gives a return voucher back books no collection.
            if (forma != u"CRE" && forma != u"COS" && !noImprime && !HayLineasTipoD(venta.LineasTicket)) {
                CobroDocumento cobroAlbaran;
                cobroAlbaran.Anio = ahora.toString(QStringLiteral("yy"));
                cobroAlbaran.FormaCobro = forma;
                cobroAlbaran.ImporteCobrado = e.total;
                cobroAlbaran.Ncaja = app.state<AjustesCaja>().CajaDefecto;
                cobroAlbaran.Serie = e.serie;
                cobroAlbaran.IdCobroPrevision = QStringLiteral("0");
                r.cobroAlbaran = cobroAlbaran;
            }
        } else if (!noImprime && forma != u"COS" && forma != u"CON" && forma != u"CRE") {
            forma = QStringLiteral("CON");
        }
    }
    const QString forma1 = e.forma1.isEmpty() ? QStringLiteral("CON") : e.forma1;
    const QString forma2 = e.forma2.isEmpty() ? QStringLiteral("CON") : e.forma2;
    // Credit: the amount stays owed.
    Centimos debido = forma == u"CRE" ? e.total : 0;
    if (forma1 == u"CRE")
        debido += e.importe1;
    if (forma2 == u"CRE")
        debido += e.importe2;

    CabeceraVenta &c = r.cabecera;
    c.Anio = ahora.toString(QStringLiteral("yy"));
    c.Base = e.iva > 0 ? e.total - e.iva - e.recargo : e.total;
    c.Cliente = vacio(e.cliente) ? QStringLiteral("0") : e.cliente;
    c.Fecha = ahora.date();
    c.FormaPago = forma;
    c.Hora = QTime(ahora.time().hour(), ahora.time().minute());
    c.Importe = e.total;
    c.IVA = e.iva;
    c.Mesa = venta.MesaActual;
    c.nComensales = int(NumeroDeTexto(e.comensales));
    c.Operador = venta.OperadorVenta;
    c.Serie = e.serie;
    c.Tipo = e.tipo;
    c.Z = 0;
    c.Caja = app.state<AjustesCaja>().CajaDefecto;
    c.CodImpresion = e.codImpresion;
    c.NumImpresion = e.numImpresion;
    c.Descuento = e.porcentajeDescuento;
    c.ImporteDescuento = e.porcentajeDescuento != 0 ? e.importeDescontado : 0;
    c.DocumentoAnula = QStringLiteral("0");
    c.FormaPago1 = forma1;
    c.FormaPago2 = forma2;
    c.Importe1 = e.importe1;
    c.Importe2 = e.importe2;
    c.HoraInicio = horaApertura(app.state<EstadoPantallaVentas>().HoraAperturaMesa);
    c.DiaInicio = app.state<EstadoMesaAbierta>().FechaAperturaMesa;
    c.Devido = debido;
    c.Marcado = e.marcaContado && forma == u"CON";
    return r;
}

// What the open sale's own document is made of, its empty values settled
// first as the later steps of its closing read them.
EntradaCabecera entradaVenta(App &app, Centimos iva, const QString &serie, const QString &tipo, bool marcaContado,
                             Centimos recargo = 0)
{
    auto &venta = app.state<EstadoVenta>();
    const auto &cobro = app.state<EstadoCobro>();
    if (venta.ComensalesActual.isEmpty())
        venta.PonComensalesActual(QStringLiteral("0"));
    if (venta.ClienteActual.isEmpty()) {
        venta.PonClienteActual(QStringLiteral("0"));
        app.state<EstadoMesaAbierta>().ClienteDocumento = QStringLiteral("0");
    }
    EntradaCabecera e;
    e.total = cobro.TotalACobrar;
    e.iva = iva;
    e.recargo = recargo;
    e.serie = serie;
    e.tipo = tipo;
    e.forma = cobro.FormaPagoActual;
    e.forma1 = cobro.FormaPago1Venta;
    e.forma2 = cobro.FormaPago2Venta;
    e.importe1 = cobro.ImportePago1;
    e.importe2 = cobro.ImportePago2;
    e.cliente = venta.ClienteActual;
    e.comensales = venta.ComensalesActual;
    e.porcentajeDescuento = venta.DescuentoActual;
    e.importeDescontado = cobro.ImporteDescontado;
    e.codImpresion = cobro.ModificadorImpresionVenta;
    e.numImpresion = cobro.CantidadModificadorVenta;
    e.marcaContado = marcaContado;
    return e;
}

// The open sale's header; the methods it settled are the payment's from
// then on (the print and the cash rows read them).
CabeceraPreparada preparaCabecera(App &app, const EntradaCabecera &e)
{
    CabeceraPreparada r = cabeceraDe(app, e);
    auto &cobro = app.state<EstadoCobro>();
    cobro.FormaPagoActual = r.cabecera.FormaPago;
    cobro.FormaPago1Venta = r.cabecera.FormaPago1;
    cobro.FormaPago2Venta = r.cabecera.FormaPago2;
    return r;
}

// A cash document collected without a cash machine keeps what was handed
// over and the change, as the machine's collections do, for its reprints.
// It is written once the sale is committed, so the series' counter is held
// no longer; a failure costs the sale nothing: it is written to the day log.
void anotaCobroSinCajon(App &app, const QString &codigo, const QString &forma, Centimos entregado, Centimos cambio)
{
    if (app.state<EstadoCajon>().ConCajonAuto || forma != u"CON")
        return;
    GrabaCobroManualTrasCommit(app, codigo, FormateaCentimos(entregado), FormateaCentimos(cambio),
                               QStringLiteral("Cajon Manual"));
}

// The delivery note's collection row, once its code is known.
void grabaCobroAlbaran(App &app, CobroDocumento cobro, const QString &codigo)
{
    cobro.NDocumento = codigo;
    cobro.Observaciones = QStringLiteral("Pago ALBARAN  ") + codigo.left(2) + QString::number(codigo.mid(2).toLongLong());
    GrabaCobroDocumento(app, cobro);
}

// The collection a delivery note paid at once was stored with, kept for
// its payment receipt.
void anotaCobroAlbaran(DocumentoACerrar &d, const CabeceraPreparada &cabecera, const QString &codigo)
{
    if (!cabecera.cobroAlbaran)
        return;
    CobroDocumento c = *cabecera.cobroAlbaran;
    c.NDocumento = codigo;
    d.cobrosAlbaran << c;
}

// The sale's document as the store takes it: the prepared header, and the
// lines as charged (the sale's discount shared out over them already).
Documento documentoDeVenta(App &app, const CabeceraVenta &c, const LineasDocumento &preparadas, bool ivaIncluido)
{
    Documento d = DocumentoDeCabecera(c);
    d.ivaIncluido = ivaIncluido;
    d.conRecargo = preparadas.conRecargo;
    d.tipos = preparadas.tipos;
    d.recargos = preparadas.recargos;
    const QList<LineaVenta> filas = filasDocumento(app, preparadas);
    d.lineas.reserve(filas.size());
    for (qsizetype i = 0; i < filas.size(); ++i) {
        LineaDocumento l = LineaDocumentoDeVenta(filas.at(i));
        l.observaciones = filas.at(i).Observaciones;
        l.importe = preparadas.totales.lineas.at(i);
        // The line's surcharge rate, its article's or its VAT rate's.
        l.tipoRecargo = filas.at(i).Recargo;
        // A line charged its own amount keeps its own unit price (the
        // article's first price, the litre's), as filasDocumento gives it.
        const FuenteLineaDocumento &f = preparadas.lineas.at(i);
        if (f.Punitario != 0 && filas.at(i).PUnitario == f.Punitario && f.Punitario != l.PrecioUnidad())
            l.FijaPrecio(f.Punitario);
        d.lineas << l;
    }
    return d;
}

// A sale's ticket or invoice enters its series' chain under certified
// invoicing in the store, with its number, so the chain follows the
// numbering; the sale adds its amount in words, with the value of its free
// lines and of its service lines beside them (the service lines of a sale
// priced by offers at their amounts charged). A partial payment's document
// is named so in the day log.
GrabacionDocumento grabacionVenta(App &, const LineasDocumento &lineas, bool parcial)
{
    Centimos gratuitas = 0, servicios = 0;
    for (const FuenteLineaDocumento &l : lineas.lineas) {
        if (l.Precio == 0)
            gratuitas += ACentimos(l.Cantidad * l.Punitario);
        if (l.TipoArticulo == u"8")
            servicios += lineas.serviciosPorImporte ? ACentimos(l.Precio) : ACentimos(l.Cantidad * l.Punitario);
    }
    GrabacionDocumento g;
    g.cobroParcial = parcial;
    // The words are made from the header before the number; only their row
    // is written once the code is known.
    auto texto = std::make_shared<std::optional<ImporteEnLetrasDocumento>>();
    g.antesDelNumero = [texto](App &a, const CabeceraVenta &c) {
        *texto = ImporteEnLetrasDe(a, c.Importe, c.DocumentoAnula);
    };
    g.cadena = [texto, gratuitas, servicios](App &a, const QString &codigo) {
        if (!*texto)
            return;
        GrabaImporteEnLetras(a, codigo, **texto);
        ActualizaImporteTexto(a, codigo, gratuitas, servicios);
    };
    return g;
}

// A part's header in the day log: its 29 values in the order its row is
// written, separated by blanks, the date standing for the year.
QString valoresCabecera(const CabeceraVenta &c)
{
    const auto importe = [](Centimos x) { return TextoNumero(DeCentimos(x)); };
    const QString fecha = c.Fecha.toString(QStringLiteral("dd/MM/yy"));
    const QStringList valores{fecha,
                              importe(c.Base),
                              c.Cliente,
                              c.Documento,
                              fecha,
                              c.FormaPago,
                              c.Hora.toString(QStringLiteral("HH:mm")),
                              importe(c.Importe),
                              importe(c.IVA),
                              c.Mesa,
                              QString::number(c.nComensales),
                              c.Numero,
                              c.Operador,
                              c.Serie,
                              c.Tipo,
                              QString::number(c.Z),
                              c.Caja,
                              c.CodImpresion,
                              c.NumImpresion,
                              TextoNumero(c.Descuento),
                              importe(c.ImporteDescuento),
                              c.DocumentoAnula,
                              c.FormaPago1,
                              c.FormaPago2,
                              importe(c.Importe1),
                              importe(c.Importe2),
                              c.HoraInicio.toString(QStringLiteral("HH:mm:ss")),
                              c.DiaInicio.toString(QStringLiteral("dd/MM/yyyy")),
                              importe(c.Devido)};
    return valores.join(u' ');
}

// The header of one part, made from the part alone, with the day-log
// lines of its making: the methods its header settled, and how many parts
// the bill was split into.
CabeceraPreparada preparaCabeceraDivision(App &app, const EntradaCabecera &e, int partes)
{
    CabeceraPreparada r = cabeceraDe(app, e);
    CabeceraVenta &c = r.cabecera;
    // A delivery note not paid at once took cash in place of its method
    // for its collection; its header keeps the method it arrived with.
    const QString asentada = c.FormaPago;
    if (e.tipo == u"A" && !app.state<ParametrosDocumentos>().AlbaranPagoContado && asentada != e.forma)
        r.registro << QStringLiteral("Cambio tipo A y tipodecobroalbaran");
    c.FormaPago = e.forma;
    r.registro << QStringLiteral("5  ") + asentada + u' ' + c.FormaPago1 + u' ' + c.FormaPago2 + u' '
                      + TextoNumero(DeCentimos(c.Importe1)) + u' ' + TextoNumero(DeCentimos(c.Importe2));
    r.registro << QStringLiteral(" Pasamos los datos a doc . Ndividor ") + QString::number(partes);
    return r;
}

// The parts of a split bill the cash machine did not collect stay on the
// table, emptied by the sale in this transaction: each line of their share
// comes back with its part's quantity and amount, already sent to the
// kitchen. A code the table held for the bill stays with them.
void dejaPendientesEnMesa(App &app, const DocumentoACerrar &d, const QList<LineasDocumento> &pendientes,
                          bool conCodigo)
{
    const QDateTime ahora = app.clock().now();
    const QString caja = app.state<AjustesCaja>().CajaDefecto;
    // The lines go back on their own: no set menu of the sale is theirs.
    auto &enlaces = app.state<EstadoLineasMesa>();
    enlaces = EstadoLineasMesa{};
    for (const LineasDocumento &parte : pendientes) {
        for (const FuenteLineaDocumento &f : parte.lineas) {
            LineaMesaNueva l;
            l.Caja = caja;
            l.Calificador5 = f.Calificador5;
            l.Cantidad = f.Cantidad;
            l.Cocina = true;
            l.Codigo = f.Codigo;
            l.CodigoFamilia = f.CodigoFamilia;
            l.Descripcion = f.Descripcion;
            l.Fecha = ahora.date().toString(QStringLiteral("dd/MM/yy"));
            l.Grupo = 0;
            l.Hora = ahora.time().toString(QStringLiteral("HH:mm:ss"));
            l.IvaArticulo = f.IvaArticulo;
            l.NMESA = d.mesa;
            l.Operador = f.Operador;
            l.Precio = f.Precio;
            l.Punitario = f.Punitario;
            l.TipoArticulo = f.TipoArticulo;
            InsertaLineaMesa(app, l);
        }
    }
    enlaces = EstadoLineasMesa{};
    // The table stays open with them, under its row lock this sale holds.
    if (conCodigo)
        SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET MesaAbierta = ?, Impreso = ?, Norden = ? WHERE nMesa = ?"),
                                     {true, d.impreso.Impreso, d.impreso.Norden, d.mesa});
    else
        SesionPrincipal(app).execute(TPV_SQL("UPDATE DefMesas SET MesaAbierta = ? WHERE nMesa = ?"), {true, d.mesa});
    EscribeLog(app, QStringLiteral("Quedan en la mesa ") + d.mesa + QStringLiteral(" las partes no cobradas: ")
                        + QString::number(pendientes.size()));
}

// The parts of a split bill, each a document of its own with its number,
// header, lines and collection, inside the sale's transaction, each adding
// up to what its part pays (repartePartes). Answers the last number the
// counter gave ("" none).
QString guardaPartes(App &app, DocumentoACerrar &d, const LineasDocumento &lineas, const QString &tipo)
{
    const auto &venta = app.state<EstadoVenta>();
    const bool conIva = d.impreso.IvaIncluido;
    // The lines are shared out over every part the bill was split into,
    // those the cash machine did not collect too.
    const bool conPendientes = !d.parteCancelada.isEmpty();
    const QList<ParteDivision> &todas = conPendientes ? d.partesCuenta : d.partes;
    const QList<Centimos> &tecleadasTodas = conPendientes ? d.tecleadasCuenta : d.tecleadasPartes;
    const qsizetype total = todas.size();
    QList<Centimos> importes;
    for (const ParteDivision &p : todas) {
        if (p.ImporteParte <= 0)
            throw CierreRechazado(QStringLiteral("Hay una parte de la cuenta sin importe"));
        importes << p.ImporteParte;
    }
    const bool tecleadas = partesProporcionales(lineas, conIva) && tecleadasTodas.size() == total;
    const QList<LineasDocumento> repartidas = repartePartes(lineas, tecleadas ? tecleadasTodas : importes, conIva);
    if (repartidas.isEmpty())
        throw CierreRechazado(QStringLiteral("Las partes no suman el total de la venta"));
    // What each part pays was settled before the collection: the lines must
    // still give it.
    for (qsizetype i = 0; i < total; ++i)
        if (repartidas.at(i).totales.total != importes.at(i))
            throw MesaCambiada();
    const QList<Centimos> descuentosTodas = RepartoProporcional(lineas.totales.descuento, importes);
    // The parts stored, and the lines of those left pending.
    QList<LineasDocumento> documentos;
    QList<Centimos> descuentos;
    QList<LineasDocumento> pendientes;
    for (qsizetype i = 0; i < total; ++i) {
        if (conPendientes && d.parteCancelada.value(i)) {
            pendientes << repartidas.at(i);
            continue;
        }
        documentos << repartidas.at(i);
        descuentos << descuentosTodas.at(i);
    }
    const qsizetype n = d.partes.size();
    if (documentos.size() != n)
        throw CierreRechazado(QStringLiteral("Las partes no suman el total de la venta"));
    // The table's code goes with its first part; when that part is left
    // pending, the code stays with it on the table.
    const bool codigoPendiente = conPendientes && d.codigoGuardado && d.parteCancelada.value(0);

    // Covers per part: a whole number, halves to the even one, at least 1.
    const double porParte = NumeroDeTexto(venta.ComensalesActual) / double(total);
    const QString comensalesParte = porParte > 1 ? QString::number(qint64(std::nearbyint(porParte))) : QStringLiteral("1");

    QString numeroNuevo;
    d.codigosPartes.clear();
    for (qsizetype i = 0; i < n; ++i) {
        const ParteDivision &p = d.partes.at(i);
        const LineasDocumento &parte = documentos.at(i);
        const bool conservaCodigo = i == 0 && d.codigoGuardado && !codigoPendiente;
        const int entradaCajon = d.entradasCajon.value(i, int(i) + 1);

        EntradaCabecera e;
        e.total = p.ImporteParte;
        // Without VAT in the prices the header carries the part's VAT, as a
        // single document does.
        e.iva = conIva ? 0 : parte.totales.cuota;
        e.serie = d.serie;
        e.tipo = tipo;
        e.forma = p.CodFPago;
        e.forma1 = e.forma2 = QStringLiteral("CON");
        // The prepayment's share first, the part's method the rest.
        if (p.Prepago > 0) {
            e.forma = QStringLiteral("XXX");
            e.forma1 = kFormaPagoPrepago;
            e.importe1 = p.Prepago;
            e.forma2 = p.CodFPago;
            e.importe2 = p.ImporteParte - p.Prepago;
        }
        e.cliente = vacio(p.CodCli) ? QStringLiteral("0") : p.CodCli;
        e.comensales = comensalesParte;
        e.codImpresion = p.CodModif;
        e.numImpresion = p.CantidadModifica;
        // A payer chosen for the part with a discount of their own gets it
        // on the part's document: the percentage, and what it takes off
        // before the amount the part pays. Otherwise the sale's discount,
        // shared out in proportion.
        const Centimos descuentoParte = DescuentoQueDeja(parte.totales.total, p.DescuentoParte);
        e.porcentajeDescuento = descuentoParte != 0 ? p.DescuentoParte : venta.DescuentoActual;
        e.importeDescontado = descuentoParte != 0 ? descuentoParte : descuentos.at(i);
        const CabeceraPreparada cabecera = preparaCabeceraDivision(app, e, int(n));
        Documento documento = documentoDeVenta(app, cabecera.cabecera, parte, conIva);
        if (conservaCodigo) {
            documento.serie = d.impreso.Norden.mid(1, 1);
            documento.numero = d.impreso.Norden.mid(2);
        }
        // A cash part not printed keeps a mark.
        documento.marcado = !app.state<AjustesImpresion>().ImprimeTicket && !conservaCodigo && e.forma == u"CON";
        GrabacionDocumento grabacion = grabacionVenta(app, parte, d.parcial);
        grabacion.division = true;
        // A part stores no amount in words.
        grabacion.antesDelNumero = nullptr;
        grabacion.cadena = nullptr;
        // The part's header between two lines naming it with the method it
        // arrived with.
        grabacion.registroDivision = [&cabecera, forma = e.forma](App &a, const CabeceraVenta &c, bool escrita) {
            EscribeLog(a, QStringLiteral(" Guardando Division documento ") + c.Documento + u' ' + forma);
            if (escrita)
                return;
            for (const QString &linea : cabecera.registro)
                EscribeLog(a, linea);
            EscribeLog(a, valoresCabecera(c));
        };
        grabacion.movimientos = [&cabecera, entradaCajon](App &a, const QString &guardado) {
            if (cabecera.cobroAlbaran)
                grabaCobroAlbaran(a, *cabecera.cobroAlbaran, guardado);
            RegistraPagoCajon(a, entradaCajon, guardado);
        };
        const DocumentoGrabado grabado = GrabaDocumento(app, documento, grabacion);
        const QString &codigo = grabado.codigo;
        d.filasGuardadas << grabado.filas;
        anotaCobroAlbaran(d, cabecera, codigo);
        if (!grabado.numeroNuevo.isEmpty())
            numeroNuevo = grabado.numeroNuevo;
        d.codigosPartes << codigo;
    }
    d.codigo = d.codigosPartes.last();
    app.state<DatosDocumento>().CodigoDocumento = d.codigo;
    if (!pendientes.isEmpty())
        dejaPendientesEnMesa(app, d, pendientes, codigoPendiente);
    return numeroNuevo;
}

// The loyalty points the payment booked to the customer, in the sale's
// transaction.
void apuntaPuntosVenta(App &app, db::Connection &c)
{
    auto &cobro = app.state<EstadoCobro>();
    auto &cliente = app.state<EstadoClienteVenta>();
    if (cliente.ApuntaPuntos) {
        const QDateTime ahora = app.clock().now();
        const bool conTarjeta = !vacio(cliente.TarjetaPuntos) && cobro.PuntosVenta >= 1;
        if (conTarjeta)
            c.execute(TPV_SQL("UPDATE Clientes SET Puntos = COALESCE(Puntos, 0) + ? WHERE Codigo = ?"),
                      {cobro.PuntosVenta, cliente.TarjetaPuntos});
        else
            c.execute(TPV_SQL("UPDATE Clientes SET Puntos = COALESCE(Puntos, 0) + ? WHERE CodInterno = ?"),
                      {cobro.PuntosVenta, cliente.ClientePuntos});
        c.execute(TPV_SQL("INSERT INTO MovPuntos (DNI, Fecha, Hora, Observaciones, movpuntos, Tarjeta) VALUES (?, ?, ?, ?, ?, ?)"),
                  {cliente.ClientePuntos, ahora.toString(QStringLiteral("dd/MM/yyyy")), ahora.toString(QStringLiteral("HH:mm:ss")),
                   QStringLiteral("Incrementa puntos desde Ventas"), QString::number(cobro.PuntosVenta),
                   conTarjeta && !cliente.MovimientoSinTarjeta ? cliente.TarjetaPuntos : QStringLiteral("sintarjeta")});
    }
}

// The vouchers and balances the payment chose, spent with the sale.
void gastaValesYSaldos(App &app, const DocumentoACerrar &d)
{
    // The vouchers the payment took are redeemed and the balances it
    // charged are charged with the sale: once, by one conditional statement
    // each, so that another till that took them first makes this sale fail
    // whole.
    for (const MovimientoVale &v : d.vales)
        if (!MarcaValeRedimido(app, v.documento))
            throw CierreRechazado(QStringLiteral("El vale ") + NumeroCortoVale(v.documento)
                                  + QStringLiteral(" ya se ha canjeado en otro terminal"));
    for (const MovimientoSaldo &s : d.saldos) {
        // A company card's charge, and a split part's, keeps its movement row.
        if (s.descripcion.isEmpty()) {
            if (DescuentaSaldoTarjeta(app, s.tarjeta, s.importe).Estado != EstadoSaldo::Hecho)
                throw CierreRechazado(QStringLiteral("No dispone de saldo"));
            continue;
        }
        QString motivo;
        if (!DescuentaSaldoCliente(app, s.tarjeta, s.importe, s.nombre, s.descripcion, &motivo))
            throw CierreRechazado(motivo);
    }
}

// The table after its sale: the lines paid leave it (a partial payment
// leaves what was not paid), or it is emptied and closed as a paid table.
// With `borrado`, the emptying's delete goes with the next statements and
// the caller asks LineasLeidasBorradas before its commit.
void retiraLineasCobradas(App &app, const DocumentoACerrar &d, const db::Recordset &guardadas,
                          BorradoLineasLeidas *borrado)
{
    auto &venta = app.state<EstadoVenta>();
    if (d.parcial) {
        // The picked quantities leave the table with their document: a line
        // picked whole goes, another keeps what was not paid.
        QHash<QString, std::pair<double, double>> guardada;  // nlinea -> quantity, amount
        db::Recordset rs = guardadas;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            guardada.insert(rs.text(QStringLiteral("nlinea")).trimmed(),
                            {rs.number(QStringLiteral("Cantidad")), rs.number(QStringLiteral("Precio"))});
        for (qsizetype i = 1; i < venta.LineasTicket.size(); ++i) {
            const LineaTicket &l = venta.LineasTicket.at(i);
            // A line the payment added is not on the table.
            if (l.Nlinea.trimmed().isEmpty())
                continue;
            const auto g = guardada.constFind(l.Nlinea.trimmed());
            if (g == guardada.cend() || l.Cantidad > g->first + 1e-9)
                throw MesaCambiada();
            // Each write names the quantity and amount read: a line another
            // till's editor changed since is left alone and the sale rolls
            // back.
            const double queda = RedondeaTresDecimales(g->first - l.Cantidad);
            const Centimos leido = ACentimos(g->second);
            if (queda <= 0) {
                if (!BorraLineaMesaCantidadLeida(app, d.mesa, l.Nlinea, g->first, leido))
                    throw MesaCambiada();
            } else {
                const Centimos precio = g->second == 0 ? 0 : ACentimos(l.Punitario * queda);
                if (!CambiaLineaMesaLeida(app, d.mesa, l.Nlinea, g->first, leido, queda, precio))
                    throw MesaCambiada();
            }
        }
        if (DameLineasMesa(app, d.mesa).isEmpty())
            throw CierreRechazado(QStringLiteral("No puede selecionar todos los productos del pedido en el COBRO PARCIAL"));
    } else {
        // The table: not printed, no code, one cover, the lines charged gone
        // (a line another till added meanwhile stays, uncharged), then
        // closed as a paid table is (kitchen order number, customer,
        // discount, VAT switch, modified flag, parking remark, lock and
        // kitchen counter). A line charged that another till changed since
        // rolls the sale back.
        if (borrado)
            BorraLineasLeidasConSiguiente(app, d.mesa, guardadas, *borrado);
        else if (!BorraLineasLeidas(app, d.mesa, guardadas))
            throw MesaCambiada();
        CierraMesaCobradaEnTransaccion(app, d.mesa, venta.CodigoOperadorActual);
    }
}

// The tip of the sale, in the tips jar with the document it came with.
void anotaBoteVenta(App &app, DocumentoACerrar &d, const QString &codigo)
{
    auto &venta = app.state<EstadoVenta>();
    auto &cobro = app.state<EstadoCobro>();
    // A tip stays in the tips jar unless the card terminal took it; its row
    // names the document it came with. A split bill shares it out equally
    // among its parts to the cent, one row per part with its method.
    if (cobro.ImporteBote > 0 && !d.codigosPartes.isEmpty()) {
        const QList<Centimos> partes = RepartoProporcional(cobro.ImporteBote,
                                                           QList<Centimos>(d.codigosPartes.size(), 1));
        for (qsizetype i = 0; i < d.codigosPartes.size() && i < d.partes.size(); ++i) {
            const QString &forma = d.partes.at(i).CodFPago;
            if (partes.at(i) > 0 && !EsPagoTarjetaIntegrada(app, forma, QStringLiteral("CON"), QStringLiteral("CON")))
                GrabaBote(app, ApunteBote{app.clock().now(), forma, partes.at(i),
                                          app.state<AjustesCaja>().CajaDefecto, venta.CodigoOperadorActual, 0,
                                          d.codigosPartes.at(i)});
        }
        d.boteAnotado = true;
    } else if (cobro.ImporteBote > 0
               && !EsPagoTarjetaIntegrada(app, cobro.FormaPagoActual, cobro.FormaPago1Venta, cobro.FormaPago2Venta)) {
        // A note charged to a room is owed ("CRE"); the tip left with it is
        // not: it goes in under the header's second method ("CON" for one).
        const QString forma = d.hotel.HabitacionHotel.isEmpty() ? cobro.FormaPagoActual : cobro.FormaPago2Venta;
        GrabaBote(app, ApunteBote{app.clock().now(), forma, cobro.ImporteBote,
                                  app.state<AjustesCaja>().CajaDefecto, venta.CodigoOperadorActual, 0, codigo});
        d.boteAnotado = true;
    }
}

// The seated reservation of the table ends with the sale that pays the
// table off, in its transaction: its prepayment pays the shares given
// (document or table, amount) once, and what it held beyond them goes back;
// a sale it did not pay (two other methods) has it all paid back.
void terminaReservaMesa(App &app, DocumentoACerrar &d, const QList<std::pair<QString, Centimos>> &partes,
                        const QString &documento)
{
    auto &pantallaVentas = app.state<EstadoPantallaVentas>();
    if (pantallaVentas.ReservaActiva.trimmed().isEmpty() && d.prepago <= 0)
        return;
    // Paid back by the methods that took it, handed over once committed.
    d.devolucionesPrepago.clear();
    if (d.prepago > 0) {
        const std::optional<Centimos> sobrante = AplicaPrepagoPartes(app, d.mesa, partes, &d.devolucionesPrepago);
        if (!sobrante)
            throw CierreRechazado(QStringLiteral("El prepago de la reserva ya se ha aplicado"));
        d.prepagoSobrante = *sobrante;
    } else {
        d.prepagoSobrante = DevuelvePrepagoNoAplicado(app, d.mesa, &d.devolucionesPrepago);
    }
    if (!FinalizaReservaMesa(app, pantallaVentas.ReservaActiva, app.state<EstadoVenta>().MesaActual, documento))
        EscribeLog(app, QStringLiteral("La reserva ") + pantallaVentas.ReservaActiva.trimmed()
                            + QStringLiteral(" ya no estaba sentada: se deja como estaba"));
    pantallaVentas.ReservaActiva.clear();
}

} // namespace

// Number, header, lines, payment rows, the table reset and emptied: one
// transaction. Answers the stored code; throws on any failure, leaving the
// database as it was.
QString guardaVenta(App &app, DocumentoACerrar &d)
{
    auto &venta = app.state<EstadoVenta>();
    auto &cobro = app.state<EstadoCobro>();
    auto &doc = app.state<DatosDocumento>();
    db::Connection &c = SesionPrincipal(app);

    d.codigo.clear();
    d.confirmando = false;
    d.boteAnotado = false;
    EscribeLog(app, QStringLiteral("Transaccion Ini"));
    // The emptying of the table, answered with the statements after it:
    // kept past the transaction, whose rollback drops it unsent.
    BorradoLineasLeidas borrado;
    // The transaction the table was read in, or one of its own.
    const std::unique_ptr<AperturaCierre> abierta = std::move(d.abierta);
    // Only a transaction of this sale's own is rolled back on the way out
    // (an inner one leaves what was sent ahead for the outer one).
    const bool exterior = abierta || !c.inTransaction();
    // What is logged while the rows are locked is written once they are
    // not: after the commit, or after the rollback on the way out.
    std::optional<RetieneLog> retenidasPropias;
    std::optional<db::Transaction> txPropia;
    db::Recordset guardadas;
    QList<LineaCobrada> esperadas = d.cobradas;
    if (abierta) {
        guardadas = std::move(abierta->guardadas);
    } else {
        retenidasPropias.emplace(app);
        txPropia.emplace(c);
        // The table's row first, its lines right after it, in the same
        // exchange with the server.
        bloqueaMesa(c, d.mesa);
        // The customer's vouchers the payment chose are spent, each by one
        // conditional statement, and the lines the payment changed (made
        // free, a unit more) written as it showed them, before the lines
        // are read and checked.
        for (const BonoElegido &b : d.bonos)
            if (!UsaBono(app, b.Id, b.Cantidad, UsoBono{b.CodigoArticulo, QStringLiteral("Tarjeta")}))
                throw CierreRechazado(QStringLiteral("El bono ya no tiene unidades para ") + b.Descripcion.mid(6));
        esperadas = escribeLineasCambiadas(app, d);
        guardadas = DameLineasMesaCobro(app, d.mesa);
    }
    std::optional<RetieneLog> &retenidas = abierta ? abierta->retenidas : retenidasPropias;
    db::Transaction &tx = abierta ? *abierta->tx : *txPropia;
    if (guardadas.isEmpty()) {
        // The lines a partial payment picked were taken off at another till.
        if (d.parcial) {
            EscribeLog(app, QStringLiteral("Lineas cobro parcial borrado desde otro equipo"));
            throw CierreRechazado(kTextoCierreCancelado);
        }
        throw CierreRechazado(QStringLiteral("La mesa ya no tiene líneas: otro terminal la ha cobrado"));
    }
    // Read under the table's row lock (the desktop engine's write lock): the
    // lines stored must be the ones charged.
    if (lineasCobradas(guardadas) != esperadas) {
        EscribeLog(app, QStringLiteral("La mesa ha cambiado durante el cobro ") + d.mesa);
        throw MesaCambiada();
    }

    QString tipo = venta.TipoDocumentoVenta;
    if (d.codigoGuardado)
        tipo = d.impreso.Norden.left(1);
    else if (tipo != u"T" && tipo != u"F" && tipo != u"A")
        throw CierreRechazado(QStringLiteral("Tipo de documento desconocido: ") + tipo);
    if (venta.ComensalesActual.isEmpty())
        venta.PonComensalesActual(QStringLiteral("0"));
    const LineasDocumento lineas = preparaLineasDocumento(app, guardadas, d.impreso.IvaIncluido, d.parcial, d.anadidas,
                                                          !d.partes.isEmpty());
    d.conRecargas = std::any_of(lineas.lineas.cbegin(), lineas.lineas.cend(),
                                [](const FuenteLineaDocumento &l) { return l.TipoArticulo == u"E"; });
    d.conAbonoTienda = HayLineasTipoU(lineas.lineas);

    // Everything that needs no document number goes before the series'
    // counter is taken: its row stays locked to the commit, and every other
    // till selling in the series waits on it.
    apuntaPuntosVenta(app, c);
    gastaValesYSaldos(app, d);
    retiraLineasCobradas(app, d, guardadas, exterior ? &borrado : nullptr);
    // A budget's own table: the first document paid from it, a partial
    // payment too, serves the budget (the table's later payments are the
    // rest of that serving), refused when another till served it meanwhile.
    QStringList origenes;
    if (const qint64 npre = PresupuestoDeMesa(d.mesa); npre != 0 && !PresupuestoServidoEnMesa(app, npre, d.mesa))
        origenes << QStringLiteral("PRE") + QString::number(npre);
    try {
        MarcaOrigenesServidos(app, origenes);
    } catch (const DocumentoYaServido &e) {
        throw CierreRechazado(e.mensaje());
    }

    const bool enCadena = app.state<EstadoFacturacionCertificada>().FacturacionCertificada;
    QString codigo;
    QString numeroNuevo;
    d.filasGuardadas.clear();
    d.cobrosAlbaran.clear();
    fijaOperadorVenta(app);
    if (!d.partes.isEmpty()) {
        numeroNuevo = guardaPartes(app, d, lineas, tipo);
        codigo = d.codigo;
        venta.PonTipoDocumentoVenta(tipo);
        QList<std::pair<QString, Centimos>> partesPrepago;
        for (qsizetype i = 0; i < d.partes.size() && i < d.codigosPartes.size(); ++i)
            partesPrepago.append({d.codigosPartes.at(i), d.partes.at(i).Prepago});
        terminaReservaMesa(app, d, partesPrepago, d.codigosPartes.value(0));
    } else {
        // The header and the lines are made before the number is taken: from
        // then on the counter's row is locked, and only their code is left.
        if (cobro.IvaACobrar.isEmpty())
            cobro.IvaACobrar = QStringLiteral("0");
        // A cash sale not printed keeps a mark.
        const bool marcaSinImprimir = !app.state<AjustesImpresion>().ImprimeTicket && !d.codigoGuardado;
        EntradaCabecera entrada =
            entradaVenta(app, ACentimos(cobro.IvaACobrar), d.serie, tipo, marcaSinImprimir, lineas.totales.recargo);
        // A partial document carries no covers.
        if (d.parcial)
            entrada.comensales = QStringLiteral("0");
        entrada.parcial = d.parcial;
        const CabeceraPreparada cabecera = preparaCabecera(app, entrada);
        Documento documento = documentoDeVenta(app, cabecera.cabecera, lineas, d.impreso.IvaIncluido);
        documento.vales = d.vales;
        documento.saldos = d.saldos;
        if (d.codigoGuardado) {
            documento.serie = d.impreso.Norden.mid(1, 1);
            documento.numero = d.impreso.Norden.mid(2);
        }
        GrabacionDocumento grabacion = grabacionVenta(app, lineas, d.parcial);
        grabacion.movimientos = [&](App &a, const QString &guardado) {
            if (cabecera.cobroAlbaran)
                grabaCobroAlbaran(a, *cabecera.cobroAlbaran, guardado);
            // Cash given back for a non-cash payment's difference.
            if (cobro.DevolucionEfectivo > 0) {
                const QDateTime ahora = a.clock().now();
                c.execute(TPV_SQL("INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA, Fecha, Hora, Responsable) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                          {0, QStringLiteral("DEVOLUCION"), a.state<AjustesCaja>().CajaDefecto, DeCentimos(cobro.DevolucionEfectivo),
                           false, ahora.date(), ahora.time().toString(QStringLiteral("HH:mm:ss")),
                           (QStringLiteral("Devolucion ") + cobro.DescripcionFormaPagoDocumento + u'#' + guardado.mid(1))
                               .left(100)});
            }
            // What the cash machine collected is booked with the sale.
            RegistraPagoCajon(a, 1, guardado);
            // The seated reservation of the table ends with its sale, which
            // uses its prepayment once.
            if (!d.parcial)
                terminaReservaMesa(a, d, {{d.mesa, d.prepago}}, guardado);
        };
        venta.PonTipoDocumentoVenta(tipo);
        const DocumentoGrabado grabado = GrabaDocumento(app, documento, grabacion);
        codigo = grabado.codigo;
        numeroNuevo = grabado.numeroNuevo;
        d.filasGuardadas << grabado.filas;
        anotaCobroAlbaran(d, cabecera, codigo);
        doc.CodigoDocumento = codigo;
        d.codigo = codigo;
    }

    // A line charged that another till changed since rolls the sale back.
    if (!LineasLeidasBorradas(app, borrado))
        throw MesaCambiada();
    EnlazaOrigenes(app, origenes, codigo);
    anotaBoteVenta(app, d, codigo);

    // The manual collection rows follow the commit, on their own: a row
    // that fails is logged and the sale stands.
    if (d.partes.isEmpty()) {
        anotaCobroSinCajon(app, codigo, cobro.FormaPagoActual, doc.EntregadoDocumento, doc.CambioDocumento);
    } else {
        // A part is handed over as its amount, without change; one the
        // reservation's prepayment shares is paid by two methods.
        for (qsizetype i = 0; i < d.partes.size() && i < d.codigosPartes.size(); ++i)
            if (d.partes.at(i).Prepago == 0)
                anotaCobroSinCajon(app, d.codigosPartes.at(i), d.partes.at(i).CodFPago, d.partes.at(i).ImporteParte, 0);
    }
    d.confirmando = true;
    tx.commit();
    // The emergency database's copy of the counter, once the lock is gone,
    // after the held lines are written.
    if (!numeroNuevo.isEmpty() && !enCadena && app.state<AjustesConexion>().ContadoresOfflineActivos) {
        retenidas.reset();
        GrabaCodigoEmergencias(app, numeroNuevo, tipo + d.serie);
    }
    // Otherwise this line joins the held ones, in their write.
    EscribeLog(app, QStringLiteral("Transaccion ok"));
    retenidas.reset();
    return codigo;
}

// What a stored sale leaves in memory once its commit is known to have
// reached the database.
void anotaVentaGuardada(App &app, const DocumentoACerrar &d)
{
    const QString &codigo = d.codigo;
    const QString numeroSinCeros = QString::number(codigo.mid(2).toLongLong());
    app.state<EstadoClienteVenta>().ApuntaPuntos = false;
    if (d.boteAnotado)
        app.state<EstadoCobro>().ImporteBote = 0;
    app.state<EstadoPantallaVentas>().ModificadaTrasPreticket = false;
    app.state<EstadoVenta>().PonHoraPreparacionPedido({});

    auto &cierre = app.state<EstadoCierreVenta>();
    cierre.CodigoDocumento = codigo;
    cierre.NumeroDocumentoMesa = numeroSinCeros;
    cierre.Serie = d.serie;
    cierre.IvaIncluido = d.impreso.IvaIncluido;
    app.state<DocumentosGuardadosImpresion>().Recientes = d.filasGuardadas;
    const auto anota = [&](const QString &c) {
        if (c.startsWith(u'T') || c.startsWith(u'F'))
            cierre.CodigosCertificados << c;
    };
    if (d.codigosPartes.isEmpty())
        anota(codigo);
    for (const QString &c : d.codigosPartes)
        anota(c);
}

// Each top-up article sold (type "E") credits a company card, now that the
// sale paying it is stored; the sale stands whatever the top-up does.
void recargasVendidas(App &app, const DocumentoACerrar &d)
{
    if (!d.conRecargas)
        return;
    struct Recarga {
        QString codigo, descripcion;
        double cantidad = 0, pvp = 0;
    };
    const QString cliente = app.state<EstadoVenta>().ClienteActual;
    for (const QString &documento : d.codigosPartes.isEmpty() ? QStringList{d.codigo} : d.codigosPartes) {
        const auto recargas = AtrapaPaso([&] {
            QList<Recarga> r;
            db::Recordset rs = SesionPrincipal(app).query(
                TPV_SQL("SELECT CodigoArticulo, Descripcion, Cantidad, PUnitario FROM LineasVentasSinZeta "
                        "WHERE Documento = ? AND TipoArticulo = 'E' ORDER BY Linea"),
                {documento});
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                r << Recarga{rs.text(QStringLiteral("CodigoArticulo")), rs.text(QStringLiteral("Descripcion")),
                             rs.number(QStringLiteral("Cantidad")), rs.number(QStringLiteral("PUnitario"))};
            return r;
        });
        if (!recargas) {
            EscribeLog(app, QStringLiteral("Recargas de la venta ") + documento + u' ' + recargas.registro());
            continue;
        }
        for (const Recarga &r : recargas.valor())
            RecargaTarjetaEmpresa(app, r.codigo, r.cantidad, r.pvp, r.descripcion, cliente);
    }
}

namespace {
void muestraTotalVenta(App &app, const DocumentoACerrar &d);
} // namespace

// After the commit: the sale in memory is gone, the screen shows the total.
void despuesDeGuardar(App &app, const DocumentoACerrar &d)
{
    auto &venta = app.state<EstadoVenta>();
    auto &doc = app.state<DatosDocumento>();
    auto &cierre = app.state<EstadoCierreVenta>();
    const QString &mesa = d.mesa;

    // A partial payment leaves the rest on the table for the same customer;
    // one charged to a hotel room leaves it nobody's, in the table's row too.
    const QString cliente = venta.ClienteActual;
    const bool alHotel = !d.hotel.HabitacionHotel.isEmpty();
    venta.TrasGuardarDocumento(mesa);
    if (d.parcial && alHotel)
        IntentaPaso(app, QStringLiteral("CambiaClienteMesa "), [&] {
            PonClienteMesa(app, QStringLiteral("0"), 0, mesa, ClienteDeMesa::MesaDeLaPantalla);
        });
    if (d.parcial && !alHotel && !vacio(cliente)) {
        venta.PonClienteActual(cliente);
    } else {
        app.state<EstadoClienteVenta>() = EstadoClienteVenta{};
        app.state<EstadoMesaAbierta>().ClienteDocumento = QStringLiteral("0");
    }

    // A partial payment charged to a room shows no total: the button stays
    // hidden, as the partial key left it, with the table's rest on screen.
    if (!(d.parcial && alHotel))
        muestraTotalVenta(app, d);

    auto &impreso = app.state<DocumentoImpreso>();
    impreso.NumeroDocumentoImpreso = cierre.NumeroDocumentoMesa;
    impreso.DesdeRegistro = false;
    impreso.TipoDocumentoImpreso = venta.TipoDocumentoVenta;
    impreso.MesaDocumento = mesa;
    impreso.ComensalesDocumento = venta.ComensalesActual;
    // The sale's text leaves the CCTV overlay a while after.
    ProgramaBorradoCamaras(app);
    (void)doc;
}

namespace {

// The last sale's label, the total button and the customer display's
// totals after a stored sale.
void muestraTotalVenta(App &app, const DocumentoACerrar &d)
{
    auto &cobro = app.state<EstadoCobro>();
    auto &cierre = app.state<EstadoCierreVenta>();
    const QString &mesa = d.mesa;
    const QString total = FormateaCentimos(cobro.TotalACobrar);
    const QString cambio = FormateaCentimos(cobro.CambioVenta);
    const QString lugar = DameDescripcionMesa(app, mesa);
    const QString &moneda = app.state<ParametrosMoneda>().SimboloMoneda;
    const QChar espacio(u' ');
    // The quick cash and card keys tell the sale without change; a note
    // charged to a room neither has change nor names the place.
    QString segundaLinea = QStringLiteral("Devolución ") + cambio;
    if (d.sinPantalla) {
        cierre.LblUltimaVenta = QStringLiteral("Ultima Venta ") % total % espacio % moneda % CRCierreVenta % QStringLiteral("en ") % lugar;
        cierre.TextoBotonTotal = QStringLiteral("Total  ") % total % espacio % moneda;
        segundaLinea = QStringLiteral(" ");
    } else if (!d.hotel.HabitacionHotel.isEmpty() && d.partes.isEmpty()) {
        cierre.LblUltimaVenta = QStringLiteral("Ult.") % total % espacio % moneda;
        cierre.TextoBotonTotal = QStringLiteral("Total  ") % total % espacio % moneda;
        segundaLinea = QStringLiteral("Devolución ") + FormateaCentimos(0);
    } else {
        // A partial payment's label tells the change also with the cash
        // machine.
        if (app.state<EstadoCajon>().ConCajonAuto && !d.parcial)
            cierre.LblUltimaVenta = QStringLiteral("Ult.") % total % espacio % moneda % CRCierreVenta % QStringLiteral("en ") % lugar;
        else
            cierre.LblUltimaVenta = QStringLiteral("Ult.") % total % espacio % moneda % QStringLiteral(" devol. ") % cambio
                                    % espacio % moneda % CRCierreVenta % QStringLiteral("en ") % lugar;
        cierre.TextoBotonTotal = QStringLiteral("Total  ") % total % espacio % moneda % CRCierreVenta % CRCierreVenta
                                 % QStringLiteral("Devol. ") % cambio % espacio % moneda;
    }
    MuestraBotonTotal(app, true);
    ImprimeMensajeTotales(app, cierre.TextoBotonTotal, QStringLiteral("Total  ") + total, segundaLinea);
}

} // namespace

} // namespace tpv
