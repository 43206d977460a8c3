/*
 * Turns a Documento held in memory into database rows and back. On the way out GrabaDocumento
 * opens or joins a transaction, and escribe computes the totals, builds the rows, takes the
 * number, stores everything and then runs the chain step and the caller's hooks. On the way in
 * LeeDocumento finds the header and its lines, and DocumentoDeFilas undoes what cabeceraDe and
 * filasDe folded into them. The code built by Codigo joins header, lines and collections, so it
 * must be final before the rows are stored. Amounts are whole cents in memory.
 */
#include "core/documento.h"
#include "core/documento_entrada.h"
#include "core/documento_presupuesto.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/cadena_certificada.h"
#include "core/documentos_venta.h"
#include "core/nombre_foto_operador.h"
#include "core/formato.h"
#include "core/numeracion.h"
#include "core/numeracion_documentos.h"
#include "core/numeros_emitidos.h"
#include "core/registro_diario.h"

#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "state/ajustes_conexion.h"
#include "state/estado_facturacion_certificada.h"

#include <cmath>
#include <numeric>

namespace tpv {

namespace {

struct LetraClase {
    ClaseDocumento clase;
    QChar letra;
};
// Read in both directions, by class and by letter, so each letter may stand here once. A class
// left out has no letter, and escribe then refuses to store it among the sales.
constexpr LetraClase kLetrasClase[] = {
    {ClaseDocumento::Ticket, u'T'},
    {ClaseDocumento::Factura, u'F'},
    {ClaseDocumento::Albaran, u'A'},
    {ClaseDocumento::Certificado, u'X'},
    {ClaseDocumento::AnulacionPorError, u'N'},
};

// "0" is what cabeceraDe writes when no document is cancelled, so reading back must take it as
// none.
bool vacioOCero(const QString &codigo) { return codigo.trimmed().isEmpty() || codigo.trimmed() == u"0"; }

QString LetraCorreccion(TipoRectificacion c)
{
    switch (c) {
    case TipoRectificacion::Devolucion:
        return QStringLiteral("D");
    case TipoRectificacion::Anulacion:
        return QStringLiteral("A");
    case TipoRectificacion::Sustitucion:
        return QStringLiteral("S");
    case TipoRectificacion::DeshaceSustitucion:
        return QStringLiteral("R");
    case TipoRectificacion::Ninguna:
        break;
    }
    // A credit note that does not say is a refund.
    return QStringLiteral("D");
}

db::DbError rechazoDocumento(const QString &texto) { return db::DbError(db::ErrorKind::Other, texto); }

// The header row of the document as the sales rows hold it.
CabeceraVenta cabeceraDe(const Documento &d, const TotalesDocumento &t)
{
    CabeceraVenta c;
    c.Anio = d.fecha.toString(QStringLiteral("yy"));
    // With VAT on top, a total of 12620 with cuota 2100 and recargo 520 gives Base 10000. With VAT
    // included, IVA is 0 and Base is the whole 12620.
    c.Importe = t.total;
    // With VAT included the header carries none; the breakdown comes from
    // the lines.
    c.IVA = d.ivaIncluido ? 0 : t.cuota;
    // The surcharge goes on top of the base, as the VAT does (a credit
    // note's VAT is negative).
    c.Base = c.IVA != 0 ? t.total - t.cuota - t.recargo : c.Importe;
    c.Cliente = d.cliente.isEmpty() ? QStringLiteral("0") : d.cliente;
    // Empty for a document not numbered yet, and Numero is then "0"; escribe replaces both once
    // the number is known.
    c.Documento = d.Codigo();
    c.Fecha = d.fecha.date();
    c.Hora = d.fecha.time();
    c.Mesa = d.mesa;
    c.nComensales = d.comensales;
    c.Numero = QString::number(d.numero.toLongLong());
    c.Operador = d.operador;
    c.Serie = d.serie;
    c.Tipo = LetraClaseDocumento(d.clase);
    c.Z = 0;
    c.Caja = d.caja;
    c.CodImpresion = d.codImpresion;
    c.NumImpresion = d.numImpresion;
    c.Descuento = d.descuento;
    c.ImporteDescuento = d.importeDescuento;
    c.DocumentoAnula = d.EsAbono() ? d.anula : QStringLiteral("0");
    // A substitution keeps its letter even when the document is no credit note; an ordinary sale
    // has an empty one. DocumentoDeFilas relies on this when it tests "S" first.
    c.Rectificacion = d.EsAbono() || d.correccion == TipoRectificacion::Sustitucion ? LetraCorreccion(d.correccion)
                                                                                  : QString();
    // One method: the header names it; two: "XXX" and each with its amount.
    c.FormaPago1 = QStringLiteral("CON");
    c.FormaPago2 = QStringLiteral("CON");
    // No payment at all falls through to "CON" below; more than two never get here from escribe,
    // which refuses them first.
    if (d.pagos.size() == 1) {
        c.FormaPago = d.pagos.first().forma;
    } else if (d.pagos.size() == 2) {
        c.FormaPago = QStringLiteral("XXX");
        c.FormaPago1 = d.pagos.at(0).forma;
        c.FormaPago2 = d.pagos.at(1).forma;
        c.Importe1 = d.pagos.at(0).importe;
        c.Importe2 = d.pagos.at(1).importe;
    } else {
        c.FormaPago = QStringLiteral("CON");
    }
    c.HoraInicio = d.horaInicio;
    c.DiaInicio = d.diaInicio;
    c.Devido = d.Debido();
    c.Marcado = d.marcado;
    return c;
}

// The totals must come from this same document: their lists are read by position, one entry for
// each line.
QList<LineaVenta> filasDe(const Documento &d, const TotalesDocumento &t)
{
    QList<LineaVenta> filas;
    filas.reserve(d.lineas.size());
    // A line carries its share of the surcharge the document charges:
    // inside its amount when the header carries no VAT (the lines then add
    // up to the total), on top of it otherwise. A document that charges none
    // keeps what its lines say.
    const bool dentro = d.conRecargo && (d.ivaIncluido || t.cuota == 0);
    int n = 0;
    for (const LineaDocumento &l : d.lineas) {
        LineaVenta f;
        f.Cantidad = RedondeaTresDecimales(l.cantidad);
        f.CodigoArticulo = l.codigo;
        f.CodigoFamilia = l.familia;
        // Longer texts are cut, here to 100 characters and the observations to 200, so a document
        // read back can hold less than the one saved.
        f.Descripcion = l.descripcion.left(100);
        f.Documento = d.Codigo();
        // Lines count from 1. The increment must stay ahead of the n - 1 lookups that follow.
        f.Linea = ++n;
        const Centimos recargo = d.conRecargo ? t.recargoLineas.at(n - 1) : l.recargo;
        // A line of 1000 with a surcharge of 52 is stored as 1052 when the share goes inside, as
        // 1000 otherwise; RecargoImporte says 52 in both cases, which lets the reader take it out
        // again.
        f.Numerico = t.lineas.at(n - 1) + (dentro ? recargo : 0);
        f.Operador = l.operador;
        f.PUnitario = l.PrecioUnidad();
        f.TipoArticulo = l.tipoArticulo;
        f.IvaArticulo = l.tipoIva;
        f.Caja = d.caja;
        f.Recargo = d.conRecargo ? t.tipoRecargoLineas.at(n - 1) : l.tipoRecargo;
        f.RecargoImporte = recargo;
        f.Observaciones = l.observaciones.left(200);
        filas << std::move(f);
    }
    return filas;
}

// The document's number, or the next free one of its series when a document
// holds it already (each collision takes a further number).
void numeroLibre(App &app, Documento &d, const QString &letra)
{
    const QString codigo = CompruebaDocumentoLibre(app, d.Codigo(), d.serie, letra);
    if (codigo.isEmpty())
        throw rechazoDocumento(QStringLiteral("Ojo.Datos de Factura en blanco"));
    // The code is letter, series and padded number; taking the last 13 characters drops the first
    // two whatever the length of the series.
    d.numero = codigo.right(13);
}

// Takes the document's number from its series' counter (the document is
// known to be free once it is taken); answers the number taken.
QString numera(App &app, Documento &d, const QString &letra, bool enCadena)
{
    // Two ways to a number: the combined statement, which also answers whether the document is
    // free, or the plain counter when that gives nothing or certified invoicing is on. On the
    // second way libre stays false, so the check further down is made.
    QString numero;
    bool libre = false;
    if (!enCadena) {
        // On the server the statement that takes the number also tells
        // whether its document is free.
        if (const auto n = AvanzaContadorDocumentosLibre(app, LetraTipoDocumento(CodigoTipoDocumento(letra)) + d.serie,
                                                         letra + d.serie)) {
            numero = QString::number(n->numero);
            libre = !n->ocupado;
        }
    }
    if (numero.isEmpty())
        numero = DameSiguienteNumeroDocumento(app, d.serie, CodigoTipoDocumento(letra));
    // Under certified invoicing the store frees the numbering lock.
    if (enCadena)
        GrabaSiguienteCodigo(app, numero, letra + d.serie);
    // Codigo reads d.numero, so it has to be set before the code is checked.
    d.numero = RellenaCeros(numero);
    if (!libre || !EsNumeroDocumentoValido(d.Codigo()))
        numeroLibre(app, d, letra);
    // This is the counter's number, not always the document's: if 41 was taken and numeroLibre
    // moved on to 42, d.numero ends in 42 and the answer is still "41".
    return numero;
}

// Runs inside an open transaction and changes d.numero as well as r. Quotes and purchases leave
// early through their own writers, so their r.filas stays null.
void escribe(App &app, Documento &d, const GrabacionDocumento &g, DocumentoGrabado &r)
{
    if (d.clase == ClaseDocumento::Presupuesto) {
        r.numeroNuevo = EscribePresupuesto(app, d);
        r.codigo = d.Codigo();
        return;
    }
    if (EsClaseCompra(d.clase)) {
        EscribeEntradaMercancia(app, d);
        r.codigo = d.Codigo();
        return;
    }
    const QString letra = LetraClaseDocumento(d.clase);
    // These refusals come before the counter is touched, so a document that cannot be stored uses
    // up no number.
    if (letra.isEmpty())
        throw rechazoDocumento(QStringLiteral("Esta clase de documento no se guarda en las ventas"));
    if (d.lineas.isEmpty())
        throw rechazoDocumento(QStringLiteral("El documento no tiene líneas"));
    // The header has room for two methods with their amounts, FormaPago1 and FormaPago2.
    if (d.pagos.size() > 2)
        throw rechazoDocumento(QStringLiteral("Un documento se paga con dos formas de pago a lo sumo"));
    // Everything made before the number is taken: from then on the
    // counter's row is locked to the commit, and every other till of the
    // series waits on it. The rows are made without their code, which is
    // filled in once the number is known.
    const TotalesDocumento t = d.Totales();
    // Read once, so that the way of numbering and the decision to make a chain record cannot
    // differ within one document.
    const bool enCadena = app.state<EstadoFacturacionCertificada>().FacturacionCertificada;
    CabeceraVenta cabecera = cabeceraDe(d, t);
    QList<CobroDocumento> cobros;
    cobros.reserve(d.cobros.size());
    for (const CobroApunte &a : d.cobros) {
        CobroDocumento cobro;
        cobro.Anio = cabecera.Anio;
        cobro.FormaCobro = a.forma;
        cobro.ImporteCobrado = a.cobrado;
        cobro.ImporteDebido = a.debido;
        cobro.Ncaja = d.caja;
        cobro.Observaciones = a.observaciones;
        cobro.Serie = d.serie;
        // "0" stands for no forecast, as it does for the client and the cancelled document in the
        // header.
        cobro.IdCobroPrevision = a.prevision.isEmpty() ? QStringLiteral("0") : a.prevision;
        cobros << std::move(cobro);
    }
    // The header slot stays blank for now, because the local one is still completed and passed to
    // the hooks; it is moved in after storing.
    auto filas = std::make_shared<FilasVenta>(FilasVenta{CabeceraVenta{}, filasDe(d, t)});
    // Its chain record follows from the value: nothing is read back.
    const std::optional<RegistroCadena> registro =
        enCadena ? RegistroDeValores(letra, cabecera.Rectificacion, cabecera.DocumentoAnula) : std::nullopt;
    // The hook must run before the statements are built, as their values are bound from this
    // header. A new document has no code yet at this point.
    if (g.antesDelNumero)
        g.antesDelNumero(app, cabecera);
    // The statements' values bound now; only the code is put in later.
    SentenciasDocumentoVenta sentencias(cabecera, filas->lineas, cobros);

    // A number given by the caller is kept unless another document holds it. r.numeroNuevo then
    // stays empty, which tells GrabaDocumento that no counter number was taken.
    if (d.numero.isEmpty())
        r.numeroNuevo = numera(app, d, letra, enCadena);
    else
        numeroLibre(app, d, letra);
    r.codigo = d.Codigo();
    cabecera.Documento = r.codigo;
    // Going through an integer drops the padding: "0042" becomes "42". The code keeps its zeros.
    cabecera.Numero = QString::number(d.numero.toLongLong());
    for (LineaVenta &f : filas->lineas)
        f.Documento = r.codigo;

    // The four branches store the same rows and differ in their log texts and in the split hook.
    // The order counts when several flags are set: cobroParcial wins over fechaElegida, and either
    // one keeps registroDivision from being called.
    if (g.cobroParcial) {
        EscribeLog(app, QStringLiteral(" Guardando C.Parcial documento ") + r.codigo);
        sentencias.Graba(app, r.codigo, cabecera.Numero);
        EscribeLog(app, QStringLiteral(" Guardando C.Parcial Terminado"));
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda Linea Cobro parcial documento ") + r.codigo);
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda Linea Cobro parcial Finalizado"));
    } else if (g.fechaElegida) {
        EscribeLog(app, QStringLiteral(" Guardando Datos Fecha documento ") + r.codigo);
        sentencias.Graba(app, r.codigo, cabecera.Numero);
        EscribeLog(app, QStringLiteral(" Guardando Datos Fecha documento Terminado"));
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda Linea documento ") + r.codigo);
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda Linea documento Finalizada"));
    } else if (g.division) {
        // Called twice around the storing, with false before the rows exist and true once they are
        // written.
        if (g.registroDivision)
            g.registroDivision(app, cabecera, false);
        sentencias.Graba(app, r.codigo, cabecera.Numero);
        if (g.registroDivision)
            g.registroDivision(app, cabecera, true);
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda Linea division documento ") + r.codigo);
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda Linea division documento Finalizado"));
    } else {
        EscribeLog(app, QStringLiteral(" Guardando documento ") + r.codigo);
        sentencias.Graba(app, r.codigo, cabecera.Numero);
        EscribeLog(app, QStringLiteral("Proceso terminado Guardando documento "));
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda Linea documento ") + r.codigo);
        EscribeLog(app, QStringLiteral(" Guardando Datos comanda Linea documento Finalizada"));
    }
    // The local header is moved away here and must not be read below this line; later steps use
    // r.codigo.
    filas->cabecera = std::move(cabecera);
    // A filled r.filas marks a stored sale: GrabaDocumento tests it before noting the number as
    // issued.
    r.filas = std::move(filas);
    // Under certified invoicing every path that stores a ticket or invoice
    // gives it its place in the chain here, with the document.
    if (registro)
        EntraEnCadenaCertificada(app, r.codigo, *registro);
    // Both hooks run with the rows written but before the commit, so an exception from either
    // keeps the document from being committed here.
    if (g.cadena)
        g.cadena(app, r.codigo);
    if (g.movimientos)
        g.movimientos(app, r.codigo);
}

} // namespace

QString LetraClaseDocumento(ClaseDocumento clase)
{
    for (const LetraClase &l : kLetrasClase)
        if (l.clase == clase)
            return QString(l.letra);
    return {};
}

std::optional<ClaseDocumento> ClaseDeLetra(const QString &letra)
{
    // Blanks and letter case do not matter: " f " gives Factura. An empty or longer text gives no
    // class.
    const QString t = letra.trimmed().toUpper();
    for (const LetraClase &l : kLetrasClase)
        if (t.size() == 1 && t.at(0) == l.letra)
            return l.clase;
    return std::nullopt;
}

double LineaDocumento::PrecioUnidad() const
{
    // The finest price wins: thousandths first (1235 gives 1.235), then cents, and with neither
    // the amount shared over the quantity, so 1000 cents for 4 units give 2.5. A quantity of 0
    // gives 0 instead of a division by zero.
    if (precioMilesimas != 0)
        return double(precioMilesimas) / 1000;
    if (precio != 0)
        return DeCentimos(precio);
    return cantidad != 0 ? DeCentimos(importe) / cantidad : 0;
}

void LineaDocumento::FijaPrecio(double unidad)
{
    // Rounded to an integer because a product such as 1.235 * 1000 need not be exact in a double,
    // and the remainder test below needs a whole number.
    const qint64 milesimas = std::llround(RedondeaTresDecimales(unidad) * 1000);
    precio = ACentimos(unidad);
    // Thousandths are kept only when cents cannot hold the price: 2.50 gives 2500 and leaves 0
    // here, 1.235 gives 1235 and stays. Writing the 0 also clears an earlier finer price, which
    // PrecioUnidad would otherwise prefer.
    precioMilesimas = milesimas % 10 != 0 ? milesimas : 0;
}

// An empty result means the document cannot be named yet, for lack of a number, a supplier on a
// purchase, or a letter for its class.
QString Documento::Codigo() const
{
    if (clase == ClaseDocumento::Presupuesto)
        return numero.isEmpty() ? QString() : QStringLiteral("PRE") + numero;
    if (EsClaseCompra(clase))
        return numero.isEmpty() || entrada.proveedor.isEmpty() ? QString() : ClaveEntradaMercancia(entrada.proveedor, numero);
    const QString letra = LetraClaseDocumento(clase);
    if (numero.isEmpty() || letra.isEmpty())
        return {};
    // Padded here as well, since numero may have been given without its zeros.
    return letra + serie + RellenaCeros(numero);
}

// No discount is passed on: AplicaDescuento has already written it into the line amounts, and
// passing it again would take it off twice.
TotalesDocumento Documento::Totales() const
{
    EntradaTotales e;
    e.ivaIncluido = ivaIncluido;
    e.conRecargo = conRecargo;
    e.tipos = tipos;
    e.recargos = recargos;
    e.lineas.reserve(lineas.size());
    for (const LineaDocumento &l : lineas) {
        e.lineas << LineaTotales{l.importe, l.tipoIva, l.tipoRecargo};
        // The test looks at the document's own list, which stays empty throughout, while e.tipos
        // grows. Lines at 21, 10 and 21 give the rates 21 and 10, each with the surcharge rate of
        // the first line that has it; the two lists must keep the same order.
        if (tipos.isEmpty() && !e.tipos.contains(l.tipoIva)) {
            e.tipos << l.tipoIva;
            e.recargos << l.tipoRecargo;
        }
    }
    TotalesDocumento t = CalculaTotales(e);
    // On this channel a purchase carries no VAT: a base of 10000 with a cuota of 2100 ends with a
    // total of 10000. Groups and document are changed together so that the breakdown still agrees
    // with the total.
    if (EsClaseCompra(clase) && entrada.canal == u"1") {
        for (GrupoTotales &g : t.grupos) {
            g.cuota = 0;
            g.total = g.base;
            for (RecargoTotales &r : g.recargos)
                r.cuotaIva = 0;
        }
        t.cuota = 0;
        t.total = t.base;
        t.bruto = t.sumaLineas();
        t.descuento = 0;
    }
    return t;
}

Centimos Documento::Debido() const
{
    // Only the part paid as "CRE" is owed: 500 in "CON" and 1500 in "CRE" give 1500.
    return std::accumulate(pagos.cbegin(), pagos.cend(), Centimos(0), [](Centimos s, const PagoDocumento &p) {
        return p.forma == u"CRE" ? s + p.importe : s;
    });
}

// Overwrites the line amounts with the discounted ones, so it expects them undiscounted.
void Documento::AplicaDescuento(double porcentaje)
{
    descuento = porcentaje;
    // Only the discount fields are cleared; the line amounts stay as they are.
    if (porcentaje == 0) {
        importeDescuento = 0;
        return;
    }
    EntradaTotales e;
    e.ivaIncluido = ivaIncluido;
    e.conRecargo = conRecargo;
    e.descuento = porcentaje;
    for (const LineaDocumento &l : lineas)
        e.lineas << LineaTotales{l.importe, l.tipoIva};
    e.tipos = tipos;
    e.recargos = recargos;
    const TotalesDocumento t = CalculaTotales(e);
    // The totals list the lines in the order they were passed, so the position is enough to match
    // them.
    for (qsizetype i = 0; i < lineas.size(); ++i)
        lineas[i].importe = t.lineas.at(i);
    importeDescuento = t.descuento;
}

DocumentoGrabado GrabaDocumento(App &app, Documento &d, const GrabacionDocumento &grabacion)
{
    db::Connection &c = SesionPrincipal(app);
    DocumentoGrabado r;
    // Kept because escribe writes the number into the caller's document before anything is
    // committed.
    const QString numeroDado = d.numero;
    // The till keeps, outside the database, every sales number it stored
    // (once committed), so that an older database put in its place never
    // issues it again.
    const auto anota = [&] {
        // Code, table and amount are copied into the callback: when the caller owns the
        // transaction it runs after this function has returned, and r is gone by then. The
        // application is held by reference and must still exist.
        if (r.filas)
            c.afterCommit([&app, codigo = r.codigo, mesa = r.filas->cabecera.Mesa, importe = r.filas->cabecera.Importe] {
                AnotaDocumentoEmitido(app, codigo, mesa, importe);
            });
    };
    // Inside a caller's transaction neither the commit nor the undoing happens here. On an
    // exception d.numero keeps what escribe put there, and the emergency counter below is not
    // written.
    if (c.inTransaction()) {
        escribe(app, d, grabacion, r);
        anota();
        return r;
    }
    try {
        db::Transaction tx(c);
        escribe(app, d, grabacion, r);
        anota();
        tx.commit();
    } catch (...) {
        // Without this a second try would take the number of the failed attempt for one given by
        // the caller, and would not ask the counter.
        d.numero = numeroDado;
        throw;
    }
    // After the commit, so the offline counter only follows numbers really stored, and only those
    // newly taken from a series' counter.
    if (!r.numeroNuevo.isEmpty() && d.clase != ClaseDocumento::Presupuesto
        && !app.state<EstadoFacturacionCertificada>().FacturacionCertificada
        && app.state<AjustesConexion>().ContadoresOfflineActivos)
        GrabaCodigoEmergencias(app, r.numeroNuevo, LetraClaseDocumento(d.clase) + d.serie);
    return r;
}

// Fills only what the header says directly. Number, VAT mode, correction and lines are left for
// DocumentoDeFilas or another caller to set.
Documento DocumentoDeCabecera(const CabeceraVenta &h)
{
    Documento d;
    // An unknown letter becomes a ticket here; LeeDocumento turns such headers away before it gets
    // this far.
    d.clase = ClaseDeLetra(h.Tipo).value_or(ClaseDocumento::Ticket);
    d.serie = h.Serie;
    d.caja = h.Caja;
    d.fecha = QDateTime(h.Fecha, h.Hora);
    d.diaInicio = h.DiaInicio;
    d.horaInicio = h.HoraInicio;
    d.operador = h.Operador;
    d.cliente = h.Cliente;
    d.mesa = h.Mesa;
    d.comensales = h.nComensales;
    d.descuento = h.Descuento;
    d.importeDescuento = h.ImporteDescuento;
    d.codImpresion = h.CodImpresion;
    d.numImpresion = h.NumImpresion;
    d.marcado = h.Marcado;
    // "XXX" marks two methods, each with its amount; otherwise the single method takes the whole
    // total.
    if (h.FormaPago == u"XXX")
        d.pagos = {{h.FormaPago1, h.Importe1}, {h.FormaPago2, h.Importe2}};
    else
        d.pagos = {{h.FormaPago, h.Importe}};
    return d;
}

// Amount, price, surcharge and observations are not copied; the caller sets them, because the
// stored amount may include the surcharge.
LineaDocumento LineaDocumentoDeVenta(const LineaVenta &f)
{
    LineaDocumento l;
    l.codigo = f.CodigoArticulo;
    l.familia = f.CodigoFamilia;
    l.descripcion = f.Descripcion;
    l.tipoArticulo = f.TipoArticulo;
    l.operador = f.Operador;
    l.cantidad = f.Cantidad;
    l.tipoIva = f.IvaArticulo;
    return l;
}

Documento DocumentoDeFilas(const CabeceraVenta &h, const QList<LineaVenta> &lineas)
{
    Documento d = DocumentoDeCabecera(h);
    // Same cut as in numeroLibre: the padded number is the end of the code.
    d.numero = h.Documento.right(13);
    // The header carries VAT only when the prices exclude it.
    d.ivaIncluido = h.IVA == 0;
    d.anula = vacioOCero(h.DocumentoAnula) ? QString() : h.DocumentoAnula;
    // Tested before EsAbono because a substitution need not be a credit note. For a credit note,
    // any letter other than "S", "A" or "R" reads as a refund.
    if (h.Rectificacion == u"S")
        d.correccion = TipoRectificacion::Sustitucion;
    else if (d.EsAbono())
        d.correccion = h.Rectificacion == u"A"   ? TipoRectificacion::Anulacion
                       : h.Rectificacion == u"R" ? TipoRectificacion::DeshaceSustitucion
                                                 : TipoRectificacion::Devolucion;
    for (const LineaVenta &f : lineas) {
        LineaDocumento l = LineaDocumentoDeVenta(f);
        l.observaciones = f.Observaciones;
        // Rate and share must be set before the amount, which is worked out from them: a stored
        // 1052 with a share of 52 gives back 1000.
        l.tipoRecargo = f.Recargo;
        l.recargo = f.RecargoImporte;
        // The line's amount without its surcharge share, which it holds when
        // the header carries no VAT and the line a surcharge rate.
        l.importe = f.Numerico - (d.ivaIncluido && l.tipoRecargo != 0 ? l.recargo : 0);
        // No price is set yet, so PrecioUnidad answers amount over quantity. 1000 cents for 4
        // units give 2.5: a stored 2.5 needs no price of its own, a stored 2.75 is fixed
        // explicitly. The amount has to be in place first.
        if (f.PUnitario != l.PrecioUnidad())
            l.FijaPrecio(f.PUnitario);
        // One line with a surcharge rate is enough to mark the whole document.
        d.conRecargo = d.conRecargo || l.tipoRecargo != 0;
        d.lineas << l;
    }
    return d;
}

std::optional<Documento> LeeDocumento(App &app, const QString &codigo)
{
    // Quotes and purchases are told apart by the form of the code and have their own readers;
    // everything else is looked up among the sales.
    if (codigo.startsWith(QLatin1String("PRE")))
        return LeePresupuestoGuardado(app, codigo.mid(3).toLongLong());
    if (EsCodigoEntradaMercancia(codigo))
        return LeeEntradaGuardada(app, codigo);
    db::Connection &c = SesionPrincipal(app);
    db::Recordset cab = c.query(TPV_SQL("SELECT * FROM VentasSinZeta WHERE Documento = ?"), {codigo});
    // Remembers which header table answered, so that the lines are read from its partner and not
    // from the other pair.
    bool abierto = true;
    if (cab.isEmpty()) {
        cab = c.query(TPV_SQL("SELECT * FROM Ventas WHERE Documento = ?"), {codigo});
        abierto = false;
    }
    if (cab.isEmpty())
        return std::nullopt;
    cab.moveFirst();
    const CabeceraVenta h = CabeceraVenta::desdeRegistro(cab);
    // A header with a letter outside the table is answered like a missing document.
    if (!ClaseDeLetra(h.Tipo))
        return std::nullopt;

    db::Recordset rs = abierto
                           ? c.query(TPV_SQL("SELECT * FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"), {codigo})
                           : c.query(TPV_SQL("SELECT * FROM LineasVentas WHERE Documento = ? ORDER BY Linea"), {codigo});
    QList<LineaVenta> filas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        filas << LineaVenta::desdeRegistro(rs);
    Documento d = DocumentoDeFilas(h, filas);
    // The sales rows hold only the operator's code, so the name is looked up separately.
    d.nombreOperador = DameNombreFotoOperadorBorrado(app, d.operador).Nombre;

    // Collections are in one table whether the sale is open or closed. The sort gives them a
    // steady order, and their decimal amounts are turned into cents.
    db::Recordset cobros = c.query(TPV_SQL("SELECT * FROM Cobros WHERE NDocumento = ? "
                                                  "ORDER BY FormaCobro, ImporteCobrado, ImporteDebido"), {codigo});
    for (cobros.moveFirst(); !cobros.eof(); cobros.moveNext())
        d.cobros << CobroApunte{cobros.text(QStringLiteral("FormaCobro")),
                                ACentimos(cobros.number(QStringLiteral("ImporteCobrado"))),
                                ACentimos(cobros.number(QStringLiteral("ImporteDebido"))),
                                cobros.text(QStringLiteral("Observaciones")),
                                cobros.text(QStringLiteral("IdCobroPrevision"))};
    return d;
}

} // namespace tpv
