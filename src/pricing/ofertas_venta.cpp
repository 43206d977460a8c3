#include "pricing/ofertas_venta.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/franja_horaria.h"
#include "core/lectura_ofertas.h"
#include "core/sistema.h"
#include "core/totales_documento.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "pricing/tarifas.h"
#include "printing/totales_iva.h"
#include "printing/visor_cliente.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/estado_cobro.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace tpv {

namespace {

bool sinOfertasCliente(const QString &noferta)
{
    const QString t = noferta.trimmed();
    return t.isEmpty() || t == u"0" || t.compare(u"NO", Qt::CaseInsensitive) == 0;
}

// The digit at a position of the offer's kind. A kind without a digit
// there is an offer set up wrong: the error reaches the offer procedure,
// which logs it and leaves the sale's lines as they were.
int digitoTipo(const QString &tipo, int posicion)
{
    if (posicion >= tipo.size() || !tipo.at(posicion).isDigit())
        throw std::invalid_argument(
            (QStringLiteral("Tipo de oferta no válido: ") + tipo).toStdString());
    return tipo.at(posicion).digitValue();
}

bool esTarifa(const Oferta &o) { return o.Tipo.trimmed().compare(u"N PVP", Qt::CaseInsensitive) == 0; }

bool esDescuentoGlobal(const Oferta &o) { return o.Tipo.trimmed().compare(u"DTO GLOBAL", Qt::CaseInsensitive) == 0; }

// A line's amount less an offer's discount percentage, to the cent.
Centimos importeConDescuento(const LineaTicket &l, double porcentaje)
{
    return ACentimos(l.Precio - l.Precio * porcentaje / 100);
}

// One group of an offer over the lines that pass the filter, from the given
// line on. The discounted line of an article's percentage offer is written
// as the free units are ("<offer> <line>"); a family's keeps its own text
// first ("<line> <offer>").
template <typename Filtro>
bool aplicaGrupo(QList<LineaTicket> &lineas, int linea, const Oferta &oferta, Filtro admite, bool ofertaDelante)
{
    if (oferta.Descripcion.trimmed() == u"NO" || linea < 1 || linea >= lineas.size())
        return false;
    const QString descripcion = oferta.Descripcion;
    if (esDescuentoGlobal(oferta)) {
        LineaTicket &l = lineas[linea];
        if (l.Precio <= 0 || l.MarcaOferta || !admite(l))
            return false;
        l.Precio = DeCentimos(importeConDescuento(l, oferta.DTo));
        l.Descripcion = (l.Descripcion.left(qMax(0, 49 - int(descripcion.size()))) + u' ' + descripcion).left(50);
        l.MarcaOferta = true;
        return true;
    }
    const int n = digitoTipo(oferta.Tipo, 0);
    if (n < 1)
        return false;
    const bool unidades = oferta.Tipo.size() > 1 && oferta.Tipo.at(1).toUpper() == u'X';
    const int pagadas = unidades ? digitoTipo(oferta.Tipo, 2) : 0;
    if (unidades && pagadas >= n)
        return false;

    QList<int> grupo;
    for (int i = linea; i < lineas.size() && grupo.size() < n; ++i) {
        const LineaTicket &l = lineas.at(i);
        if (l.Precio > 0 && !l.MarcaOferta && admite(l))
            grupo << i;
    }
    if (grupo.size() < n)
        return false;
    if (unidades) {
        for (int k = pagadas; k < n; ++k) {
            LineaTicket &l = lineas[grupo.at(k)];
            l.Precio = 0;
            l.Descripcion = (descripcion + u' ' + l.Descripcion).left(50);
        }
    } else {
        LineaTicket &l = lineas[grupo.last()];
        l.Precio = DeCentimos(importeConDescuento(l, oferta.DTo));
        l.Descripcion = ofertaDelante
                            ? (descripcion + u' ' + l.Descripcion).left(50)
                            : (l.Descripcion.left(qMax(0, 49 - int(descripcion.size()))) + u' ' + descripcion).left(50);
    }
    for (int i : grupo)
        lineas[i].MarcaOferta = true;
    return true;
}

// A tariff offer that takes a line (one the whole sale's tariff, the first
// tariff offer of the list, left aside): the whole sale is re-priced at the
// offer's tariff, with nothing put before the descriptions.
bool aplicaTarifaDeLinea(App &app, QList<LineaTicket> &lineas, const Oferta &oferta)
{
    if (oferta.Descripcion.trimmed() == u"NO" || !(oferta.DTo > 0))
        return false;
    auto &venta = app.state<EstadoVenta>();
    venta.SustituyeLineas(lineas);
    QString prefijo;
    AplicaTarifaLineas(app, fmt::formatNumber(oferta.DTo, QString()), prefijo, 99);
    lineas = venta.LineasTicket;
    return true;
}

// The offers of a list applied line by line (lines with an amount above 0
// and no mark), the first offer that takes a line deciding.
bool aplicaOfertasLineaALinea(App &app, QList<LineaTicket> &lineas, const QList<Oferta> &ofertas)
{
    bool aplicada = false;
    const int ultima = int(lineas.size()) - 1;
    for (int i = 1; i <= ultima; ++i) {
        const LineaTicket &l = lineas.at(i);
        if (l.Precio <= 0 || l.MarcaOferta)
            continue;
        const OfertaEncontrada e = BuscaOfertaArticulo(ofertas, l.Codigo, l.CodigoFamilia);
        if (e.NoEncontrada)
            continue;
        const Oferta &o = ofertas.at(e.IndiceOferta.toInt());
        if (!e.PorFamilia && esTarifa(o)) {
            aplicada = aplicaTarifaDeLinea(app, lineas, o) || aplicada;
            continue;
        }
        aplicada = (e.PorFamilia ? AplicaOfertaFamilia(lineas, i, o) : AplicaOfertaArticulo(lineas, i, o)) || aplicada;
    }
    return aplicada;
}

// The lines split into units, then re-priced at a tariff offer's tariff or
// taken by the offers line by line. Answers the lines when something
// changed.
bool aplicaOfertas(App &app, const QList<Oferta> &ofertas, const QString &prefijoTarifa, short maximoTarifa)
{
    auto &venta = app.state<EstadoVenta>();
    const QList<LineaTicket> copia = venta.LineasTicket;
    QList<LineaTicket> lineas = copia;
    DesglosaLineasUnidades(lineas);
    bool aplicada = false;
    const int tarifa = DameOfertaNPvp(ofertas);
    if (tarifa >= 1) {
        venta.SustituyeLineas(lineas);
        QString prefijo = prefijoTarifa;
        try {
            AplicaTarifaLineas(app, QString::number(tarifa), prefijo, maximoTarifa);
        } catch (...) {
            venta.SustituyeLineas(copia);
            throw;
        }
        lineas = venta.LineasTicket;
        aplicada = true;
    } else {
        try {
            aplicada = aplicaOfertasLineaALinea(app, lineas, ofertas);
        } catch (...) {
            venta.SustituyeLineas(copia);
            throw;
        }
    }
    venta.SustituyeLineas(aplicada ? lineas : copia);
    return aplicada;
}

void subeDescuentoGlobal(App &app)
{
    auto &venta = app.state<EstadoVenta>();
    const double global = DameDescuentoGlobal(app);
    if (venta.DescuentoActual < global)
        venta.PonDescuentoActual(global);
}

} // namespace

void DesglosaLineasUnidades(QList<LineaTicket> &lineas)
{
    const qsizetype ultima = lineas.size() - 1;
    for (qsizetype i = 1; i <= ultima; ++i) {
        LineaTicket &l = lineas[i];
        if (l.Cantidad <= 1 || l.Cantidad != std::floor(l.Cantidad))
            continue;
        const int unidades = int(l.Cantidad);
        const double unitario = l.Precio == 0 ? 0 : l.Punitario;
        l.Cantidad = 1;
        l.Precio = unitario;
        const LineaTicket unidad = l;
        for (int k = 1; k < unidades; ++k)
            lineas.append(unidad);
    }
}

OfertaEncontrada BuscaOfertaArticulo(const QList<Oferta> &ofertas, const QString &codigo, const QString &familia)
{
    OfertaEncontrada e;
    for (qsizetype i = 1; i < ofertas.size(); ++i) {
        const Oferta &o = ofertas.at(i);
        const bool todos = o.Articulo == u"N PVP" || o.Articulo == u"XXX";
        const bool articulo = !o.dtofamilia && !codigo.isEmpty() && o.Articulo == codigo;
        const bool porFamilia = o.dtofamilia && !familia.isEmpty() && o.Familia == familia;
        if (todos || articulo || porFamilia) {
            e.PorFamilia = porFamilia && !todos && !articulo;
            e.NoEncontrada = false;
            e.CodigoOferta = QString::number(o.Norden.trimmed().toLongLong());
            e.IndiceOferta = QString::number(i);
            return e;
        }
    }
    return e;
}

bool AplicaOfertaArticulo(QList<LineaTicket> &lineas, int linea, const Oferta &oferta)
{
    // A tariff offer re-prices the whole sale, not one group of lines: the
    // line-by-line pass does that for it.
    if (esDescuentoGlobal(oferta) || esTarifa(oferta))
        return false;
    const bool todos = oferta.Articulo == u"XXX";
    return aplicaGrupo(
        lineas, linea, oferta, [&](const LineaTicket &l) { return todos || l.Codigo == oferta.Articulo; }, true);
}

bool AplicaOfertaFamilia(QList<LineaTicket> &lineas, int linea, const Oferta &oferta)
{
    if (oferta.Articulo == u"XXX")
        return false;
    return aplicaGrupo(
        lineas, linea, oferta, [&](const LineaTicket &l) { return l.CodigoFamilia == oferta.Familia; }, false);
}

int DameOfertaNPvp(const QList<Oferta> &ofertas)
{
    for (qsizetype i = 1; i < ofertas.size(); ++i)
        if (esTarifa(ofertas.at(i)))
            return int(std::nearbyint(ofertas.at(i).DTo));
    return 0;
}

double DameDescuentoGlobal(App &app)
{
    if (!app.state<ParametrosPantallaVentas>().UsarOfertas)
        return 0;
    // The last global discount of the list in force wins; an offer whose
    // schedule cannot be read leaves the sale without any.
    double descuento = 0;
    const QList<Oferta> &lista = app.state<OfertasCargadas>().ListaOfertas;
    try {
        for (qsizetype i = 1; i < lista.size(); ++i) {
            const Oferta &o = lista.at(i);
            if (esDescuentoGlobal(o) && o.Articulo == u"XXXX" && OfertaEnVigor(app, o))
                descuento = o.DTo;
        }
    } catch (const std::exception &) {
        return 0;
    }
    return descuento;
}

void CargaOfertasVigentes(App &app, const QStringList &codigos)
{
    auto &cargadas = app.state<OfertasCargadas>();
    cargadas.ListaOfertas = cargadas.OfertasCopia;
    QList<Oferta> aplicadas{Oferta{}};
    for (qsizetype i = 1; i < cargadas.ListaOfertas.size(); ++i) {
        const Oferta &o = cargadas.ListaOfertas.at(i);
        for (qsizetype k = 1; k < codigos.size() && codigos.at(k) != u"0"; ++k)
            if (o.Norden == codigos.at(k)) {
                if (OfertaEnVigor(app, o))
                    aplicadas << o;
                break;
            }
    }
    // Nothing qualifying leaves the former list as it was.
    if (aplicadas.size() > 1)
        cargadas.OfertasAplicadas = aplicadas;
}

namespace {

// The walk both loaders end with: the offers in force now of ListaOfertas
// become OfertasAplicadas; with none, it keeps what it held.
void aplicaListaCargada(App &app, const QString &textoLog)
{
    IntentaPaso(app, textoLog, [&] {
        auto &cargadas = app.state<OfertasCargadas>();
        QList<Oferta> enVigor{Oferta{}};
        // Each offer is tested on its own: one set up wrong is logged and
        // the others still count.
        for (qsizetype i = 1; i < cargadas.ListaOfertas.size(); ++i) {
            const Oferta &o = cargadas.ListaOfertas.at(i);
            if (IntentaPaso(app, textoLog, [&] { return OfertaEnVigor(app, o); }).valorO(false))
                enVigor << o;
        }
        if (enVigor.size() > 1)
            cargadas.OfertasAplicadas = enVigor;
    });
}

} // namespace

void CargaTodasOfertasCliente(App &app, db::Recordset &rs)
{
    const QString textoLog = QStringLiteral("CargaTodasOfertasCliente");
    IntentaPaso(app, textoLog, [&] {
        QList<Oferta> lista{Oferta{}};
        if (rs.recordCount() > 0)
            rs.moveFirst();
        for (int k = 1; !rs.eof(); rs.moveNext(), ++k) {
            Oferta o = LeeOferta(rs);
            o.Norden = QString::number(k);
            lista << o;
        }
        app.state<OfertasCargadas>().ListaOfertas = lista;
    });
    aplicaListaCargada(app, textoLog);
}

void CargaTodasOfertas(App &app)
{
    const QString textoLog = QStringLiteral("CargaTodasOfertas");
    IntentaPaso(app, textoLog, [&] {
        QList<Oferta> lista{Oferta{}};
        db::Recordset rs = BasePrincipal(app).execute(
            TPV_SQL("SELECT Norden, HoraInicio, HoraFin, SinLimiteHora, Tipo, Familia, DtoFamilia, Dto, DiasFijos, "
                    "Dias, Descripcion, Articulo, SoloClientes FROM Ofertas WHERE NOT (SoloClientes <> 0) "
                    "ORDER BY DtoFamilia DESC"));
        for (; !rs.eof(); rs.moveNext())
            lista << LeeOferta(rs);
        rs.close();
        app.state<OfertasCargadas>().ListaOfertas = lista;
    });
    aplicaListaCargada(app, textoLog);
}

QString DameCodigosOfertasVigentes(App &app)
{
    QStringList codigos;
    const QList<Oferta> &copia = app.state<OfertasCargadas>().OfertasCopia;
    for (qsizetype i = 1; i < copia.size(); ++i)
        if (!copia.at(i).SoloClientes && OfertaEnVigor(app, copia.at(i)))
            codigos << copia.at(i).Norden;
    return codigos.join(u'*');
}

bool TieneListaOfertas(App &app, const QString &codInterno)
{
    const db::Recordset cliente =
        BasePrincipal(app).session().query(TPV_SQL("SELECT noferta FROM Clientes WHERE CodInterno = ?"), {codInterno});
    return !cliente.isEmpty() && !cliente.isNull(QStringLiteral("noferta"));
}

std::optional<db::Recordset> DameOfertasCliente(App &app, const QString &codInterno)
{
    db::Connection &c = BasePrincipal(app).session();
    const db::Recordset cliente =
        c.query(TPV_SQL("SELECT noferta FROM Clientes WHERE CodInterno = ?"), {codInterno});
    if (cliente.isEmpty() || cliente.isNull(QStringLiteral("noferta")))
        return std::nullopt;
    const QString noferta = cliente.text(QStringLiteral("noferta"));
    if (sinOfertasCliente(noferta))
        return std::nullopt;
    // The list holds at most 31 numbers: a longer one is set up wrong and
    // no offer of it is taken.
    const qsizetype piezas = noferta.count(u'*') + (noferta.endsWith(u'*') ? 0 : 1);
    if (piezas > 31)
        throw std::invalid_argument(
            (QStringLiteral("Lista de ofertas del cliente con más de 31 ofertas: ") + codInterno).toStdString());
    QStringList numeros;
    PartePorAsteriscos(noferta, numeros);
    // Read one by one, so that the rows come in the order the customer
    // lists them: that order decides between two offers on one line.
    const QStringList columnas{QStringLiteral("Norden"),      QStringLiteral("Descripcion"), QStringLiteral("Familia"),
                               QStringLiteral("Articulo"),    QStringLiteral("Tipo"),        QStringLiteral("dtofamilia"),
                               QStringLiteral("HoraInicio"),  QStringLiteral("HoraFin"),     QStringLiteral("Dias"),
                               QStringLiteral("DTo"),         QStringLiteral("DiasFijos"),   QStringLiteral("SinLimiteHora"),
                               QStringLiteral("SoloClientes")};
    std::vector<db::Recordset::Row> filas;
    for (int k = 1; k < numeros.size(); ++k) {
        const QString numero = numeros.at(k).trimmed();
        if (numero.isEmpty() || numero == u"0")
            continue;
        db::Recordset rs = c.query(TPV_SQL("SELECT Norden, Descripcion, Familia, Articulo, Tipo, dtofamilia, HoraInicio, "
                                           "HoraFin, Dias, DTo, DiasFijos, SinLimiteHora, SoloClientes "
                                           "FROM ofertas WHERE Norden = ?"),
                                   {numero});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            db::Recordset::Row fila;
            fila.reserve(columnas.size());
            for (int i = 0; i < int(columnas.size()); ++i)
                fila.push_back(rs.value(i));
            filas.push_back(std::move(fila));
        }
    }
    return db::Recordset(columnas, std::move(filas));
}

namespace {

// Runs `aplica` (true when it applied an offer). A failure puts the sale's
// lines back as they were, is logged after `textoLog` and answers false.
template <class Aplica>
bool aplicaOVuelveAtras(App &app, const QString &textoLog, Aplica aplica)
{
    auto &venta = app.state<EstadoVenta>();
    const QList<LineaTicket> copia = venta.LineasTicket;
    const auto r = IntentaPaso(app, textoLog, aplica);
    if (!r)
        venta.SustituyeLineas(copia);
    return r.valorO(false);
}

} // namespace

bool pasabonocliente(App &app, const QString &cliente)
{
    return aplicaOVuelveAtras(app, QStringLiteral("error pasabonocliente "), [&] {
        bool aplicada = false;
        auto &cargadas = app.state<OfertasCargadas>();
        std::optional<db::Recordset> propias = DameOfertasCliente(app, cliente);
        // The customer's own offers are the list the global discount reads;
        // a customer naming none keeps the one of every sale.
        QList<Oferta> enVigor{Oferta{}};
        if (propias) {
            // Only the customer's offers in force take her lines: the list in
            // force is emptied for the load and put back after it.
            const QList<Oferta> guardadas = cargadas.OfertasAplicadas;
            cargadas.OfertasAplicadas = {Oferta{}};
            CargaTodasOfertasCliente(app, *propias);
            enVigor = cargadas.OfertasAplicadas;
            cargadas.OfertasAplicadas = guardadas;
        } else {
            cargadas.ListaOfertas = cargadas.OfertasCopia;
        }
        if (enVigor.size() > 1) {
            // The sundry customer at an event re-prices one entry only.
            const bool entrada = cliente == u"9999-999" && app.state<AjustesImpresion>().ImprimeEntradas;
            aplicada = aplicaOfertas(app, enVigor, entrada ? QStringLiteral("Dto.Entrada ") : QString(), entrada ? 1 : 99);
        }
        subeDescuentoGlobal(app);
        return aplicada;
    });
}

namespace {

// The offers in force for any customer; a tariff offer puts `prefijoTarifa`
// before the descriptions of the lines it re-prices.
bool ofertasGenerales(App &app, const QString &textoLog, const QString &prefijoTarifa)
{
    return aplicaOVuelveAtras(app, textoLog, [&] {
        const QString vigentes = DameCodigosOfertasVigentes(app);
        if (vigentes.isEmpty())
            return false;
        QStringList codigos;
        PartePorAsteriscos(vigentes, codigos);
        CargaOfertasVigentes(app, codigos);
        const bool aplicada =
            aplicaOfertas(app, app.state<OfertasCargadas>().OfertasAplicadas, prefijoTarifa, 99);
        subeDescuentoGlobal(app);
        return aplicada;
    });
}

} // namespace

bool ofertasclientesvarios(App &app)
{
    return ofertasGenerales(app, QStringLiteral("Error en ofertasclientesvarios "), QStringLiteral("Promo"));
}

bool AplicaOfertasGenerales(App &app)
{
    return ofertasGenerales(app, QStringLiteral("Error en AplicaOfertasGenerales "), QString());
}

bool AplicaOfertasCobro(App &app)
{
    if (!app.state<ParametrosPantallaVentas>().UsarOfertas)
        return false;
    const QString cliente = app.state<EstadoVenta>().ClienteActual;
    if (!cliente.isEmpty() && cliente != u"0")
        return pasabonocliente(app, cliente);
    return AplicaOfertasGenerales(app);
}

bool AplicaOfertasVenta(App &app)
{
    if (!app.state<ParametrosPantallaVentas>().UsarOfertas)
        return false;
    const QString cliente = app.state<EstadoVenta>().ClienteActual;
    if (!cliente.isEmpty() && cliente != u"0")
        return pasabonocliente(app, cliente);
    return ofertasclientesvarios(app);
}

void MuestraTotalOfertasCliente(App &app)
{
    const QString &cliente = app.state<EstadoVenta>().ClienteActual;
    if (!app.state<ParametrosPantallaVentas>().UsarOfertas || !app.state<AjustesDispositivos>().VisorActivo
        || cliente.isEmpty() || cliente == u"0")
        return;
    QString visor = AlineaDerecha(QStringLiteral("Total ") + FormateaCentimos(app.state<EstadoCobro>().TotalACobrar), 40);
    EscribeVisor(app, visor);
}

qint32 CalculaPuntosLineas(const QList<LineaTicket> &lineas)
{
    double puntos = 0;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (lineas.at(i).Precio > 0)
            puntos = std::nearbyint(puntos + lineas.at(i).Puntos * lineas.at(i).Precio);
    return qint32(puntos);
}

void CalculaTotalesVenta(App &app, bool ivaIncluido, bool parcial)
{
    auto &cobro = app.state<EstadoCobro>();
    auto &venta = app.state<EstadoVenta>();
    // The breakdown's totals are the sale's: one calculation for both. A
    // partial payment's open lines are the ones it charges.
    if (parcial)
        CopiaLineasCobroParcial(app);
    const TotalesDocumento t = parcial ? CalculaDesgloseIvaParcial(app, ivaIncluido) : CalculaDesgloseIva(app, ivaIncluido);
    app.state<EstadoTotalesVenta>().TotalesVenta = DameTotalesIva(app, ivaIncluido);
    cobro.TotalACobrar = t.total;
    cobro.IvaACobrar = ivaIncluido ? QStringLiteral("0") : fmt::formatNumber(DeCentimos(t.cuota), QString());
    cobro.ImporteSinIva = ivaIncluido ? t.total : t.base;
    if (venta.DescuentoActual != 0) {
        cobro.ImporteDescontado = t.descuento;
        cobro.DescuentoDocumento = venta.DescuentoActual;
        cobro.ImporteDescuentoDocumento = cobro.ImporteDescontado;
    } else {
        cobro.ImporteDescontado = 0;
        cobro.DescuentoDocumento = 0;
        cobro.ImporteDescuentoDocumento = 0;
    }
    cobro.PuntosVenta = CalculaPuntosLineas(venta.LineasTicket);
}

} // namespace tpv
