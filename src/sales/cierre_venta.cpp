#include "startup/serie_offline.h"
#include "sales/cierre_venta.h"

#include "backoffice/reservas.h"

#include "customers/frm_recarga_t_empresa2.h"
#include "core/bote.h"
#include "documents/abono_tienda.h"
#include "documents/recibo_venta.h"
#include "state/ajustes_conexion.h"
#include "state/estado_tarjeta.h"

#include "customers/bonos.h"
#include "customers/saldo_tarjeta.h"
#include "customers/saldos_clientes.h"

#include "payment/frm_cobro_parcial.h"
#include "state/cobro_parcial.h"

#include "core/base_principal.h"
#include "printing/cola_impresion.h"
#include "printing/documento_guardado.h"
#include "printing/visor_totales.h"
#include "core/app.h"
#include "customers/codigos_postales.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/datos_operador_mesa.h"
#include "core/documento.h"
#include "core/documento_servido.h"
#include "core/descripciones_codigos.h"
#include "core/documentos_venta.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/modifica_linea_mesa.h"
#include "core/mensajes.h"
#include "core/numeracion.h"
#include "core/numeracion_documentos.h"
#include "core/reconexion.h"
#include "core/reparto_division.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "fiscal/cadena_ticketbai.h"
#include "fiscal/importe_letras_peru.h"
#include "fiscal/reglas_ticketbai.h"
#include "orders/cierra_mesa.h"
#include "payment/cobro_cajon.h"
#include "payment/frm_cobrar.h"
#include "payment/pago_tarjeta.h"
#include "payment/vales_devolucion.h"
#include "payment/avisos_zapper.h"
#include "payment/consultas_cobro.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/documento_impreso.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/cargo_habitacion.h"
#include "orders/mesa_abierta.h"
#include "pricing/ofertas_venta.h"
#include "sales/pagos_cajon.h"
#include "sales/salida_cobro.h"
#include "sales/total_mesa.h"
#include "state/totales_venta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/estado_cajon.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_cobro.h"
#include "state/estado_facturacion_certificada.h"
#include "state/catalogo_cobros.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_recever.h"
#include "state/estado_venta.h"

#include <QStringBuilder>
#include <algorithm>
#include <utility>
#include <numeric>
#include <cmath>

namespace tpv {

namespace {

const QChar CRCierreVenta(13);

const db::CommandDef kComandosCierreVenta[] = {
    {"CambioImpreso", 1,
     "UPDATE DefMesas SET Impreso = ?, Norden = ?, Comensales = ?, Operador = ?, MesaAbierta = ? WHERE nMesa = ?",
     nullptr, false},
    {"CambiaClienteMesa", 1, "UPDATE DefMesas SET Cliente = ?, Descuento = ? WHERE nMesa = ?", nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosCierreVenta);

DataEnvironment &entorno(App &app) { return app.state<DataEnvironment>(); }

bool vacio(const QString &codigo) { return codigo.isEmpty() || codigo == u"0"; }

// A closing that cannot go on; its text is what the user is told.
class CierreRechazado : public std::runtime_error
{
public:
    explicit CierreRechazado(const QString &texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString &texto() const { return m_texto; }

private:
    QString m_texto;
};

// The table's lines are no longer the ones the amount charged was made of
// (another till changed them meanwhile): the sale rolls back and the
// payment opens again with the new total.
class MesaCambiada : public std::runtime_error
{
public:
    MesaCambiada() : std::runtime_error("mesa cambiada") {}
};

// One line of a table as charged: its key, article, quantity and amount,
// the quantities and amounts of a line split into units added together.
struct LineaCobrada {
    QString nlinea;
    QString codigo;
    qint64 milesCantidad = 0;
    qint64 milesPrecio = 0;
    bool operator==(const LineaCobrada &) const = default;
};

qint64 milesimas(double v) { return qint64(std::llround(v * 1000)); }

// Lines summed by key (the trimmed line number) into a list kept in key
// order: the units of a line split in two are added together, and its
// article codes joined when they differ.
class SumaCobradas
{
public:
    explicit SumaCobradas(qsizetype lineas) { m_lineas.reserve(lineas); }
    // Going on from lines summed already.
    explicit SumaCobradas(QList<LineaCobrada> lineas) : m_lineas(std::move(lineas)) {}

    void suma(const QString &nlinea, const QString &codigo, double cantidad, double precio)
    {
        const QString clave = nlinea.trimmed();
        const QString articulo = codigo.trimmed();
        auto it = busca(clave);
        if (it == m_lineas.end() || it->nlinea != clave)
            it = m_lineas.insert(it, LineaCobrada{clave, QString()});
        LineaCobrada &l = *it;
        l.codigo = l.codigo.isEmpty() || l.codigo == articulo ? articulo : articulo + u'|' + l.codigo;
        l.milesCantidad += milesimas(cantidad);
        l.milesPrecio += milesimas(precio);
    }

    // The line of that number goes, as if it had never been summed.
    void quita(const QString &nlinea)
    {
        const QString clave = nlinea.trimmed();
        const auto it = busca(clave);
        if (it != m_lineas.end() && it->nlinea == clave)
            m_lineas.erase(it);
    }

    QList<LineaCobrada> lineas() && { return std::move(m_lineas); }

private:
    QList<LineaCobrada>::iterator busca(const QString &clave)
    {
        return std::lower_bound(m_lineas.begin(), m_lineas.end(), clave,
                                [](const LineaCobrada &l, const QString &k) { return l.nlinea < k; });
    }

    QList<LineaCobrada> m_lineas;
};

// The sale's lines in memory, as the amount charged is made of them.
QList<LineaCobrada> lineasCobradas(const QList<LineaTicket> &lineas)
{
    SumaCobradas suma(lineas.size());
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &l = lineas.at(i);
        suma.suma(l.Nlinea, l.Codigo, l.Cantidad, l.Precio);
    }
    return std::move(suma).lineas();
}

// The charged lines with the lines the payment screen stored on the table
// (voucher and card lines), keyed by their stored line numbers.
// Lines it changed (one a customer voucher paid) count as they are now.
QList<LineaCobrada> conLineasAnadidas(const QList<LineaCobrada> &cobradas, const QList<LineaTicket> &anadidas,
                                      const QList<LineaTicket> &cambiadas)
{
    SumaCobradas suma(cobradas);
    for (const LineaTicket &l : cambiadas)
        suma.quita(l.Nlinea);
    for (const LineaTicket &l : cambiadas)
        suma.suma(l.Nlinea, l.Codigo, l.Cantidad, l.Precio);
    for (const LineaTicket &l : anadidas)
        suma.suma(l.Nlinea, l.Codigo, l.Cantidad, l.Precio);
    return std::move(suma).lineas();
}

// The table's stored lines in the same form.
QList<LineaCobrada> lineasCobradas(db::Recordset rs)
{
    if (rs.isEmpty())
        return {};
    SumaCobradas suma(rs.recordCount());
    const int nlinea = rs.column(QStringLiteral("nlinea"));
    const int codigo = rs.column(QStringLiteral("Codigo"));
    const int cantidad = rs.column(QStringLiteral("Cantidad"));
    const int precio = rs.column(QStringLiteral("Precio"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        suma.suma(rs.text(nlinea), rs.text(codigo), rs.number(cantidad), rs.number(precio));
    return std::move(suma).lineas();
}

// The table's row as the pay keys read it (command Impreso).
struct EstadoImpreso {
    QString Norden = QStringLiteral("0");
    QString F12 = QStringLiteral("T");
    QString Prepago = QStringLiteral("0");
    bool Impreso = false;
    bool IvaIncluido = true;
};

// The row (not empty) read into e.
EstadoImpreso filaImpreso(db::Recordset &rs)
{
    EstadoImpreso e;
    rs.moveFirst();
    const QString norden = rs.text(QStringLiteral("Norden")).trimmed();
    e.Norden = norden.isEmpty() ? QStringLiteral("0") : norden;
    e.F12 = rs.text(QStringLiteral("F12")).trimmed().toUpper();
    e.Prepago = rs.text(QStringLiteral("Prepago"));
    e.Impreso = rs.yes(QStringLiteral("Impreso"));
    const bool desactiva = !rs.value(QStringLiteral("DesactivaIva")).isNull() && rs.yes(QStringLiteral("DesactivaIva"));
    e.IvaIncluido = rs.yes(QStringLiteral("IvaIncluido")) != desactiva;
    return e;
}

// The row read into e, the open table's VAT flags noted; throws when the
// table or its place is missing.
EstadoImpreso impresoDe(App &app, const QString &mesa, db::Recordset &rs)
{
    if (rs.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("No existe la mesa %1 o su lugar").arg(mesa));
    const EstadoImpreso e = filaImpreso(rs);
    if (mesa == app.state<EstadoVenta>().MesaActual)
        AnotaIvaMesa(app, mesa, rs);
    return e;
}

EstadoImpreso leeImpreso(App &app, const QString &mesa)
{
    auto &de = entorno(app);
    const QString comando = QStringLiteral("Impreso");
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
    de.run(comando, {mesa});
    db::Recordset &rs = de.rs(comando);
    try {
        const EstadoImpreso e = impresoDe(app, mesa, rs);
        rs.close();
        return e;
    } catch (...) {
        rs.close();
        throw;
    }
}

// The code a table carries decides the document: a document code of 15
// characters is kept; "0" and a pre-ticket printed without number ("TA0")
// take a new number.
bool tieneCodigo(const EstadoImpreso &e) { return e.Norden != u"0" && e.Norden.size() >= 4; }

// On the server the columns of the table's row that the pay keys read
// (impresoDe, AnotaIvaMesa), the total of its stored lines and whether
// a payment of the table is pending confirmation come in one statement;
// empty when it could not be read (the caller reads them apart) or on the
// desktop engine.
struct MesaYTotal {
    EstadoImpreso impreso;
    std::optional<Centimos> importe;  // empty: no line stored
    bool pendientes = true;         // a payment of the table awaits confirmation
};

const QString &sqlMesaYTotal()
{
    return TPV_SQL_SERVIDOR("SELECT Defmesas.Norden, Defmesas.Prepago, Defmesas.Impreso, Defmesas.DesactivaIva, "
                            "LugaresServicios.F12, LugaresServicios.IvaIncluido, "
                            "(SELECT SUM(Precio) FROM mesas WHERE nmesa = ?) AS ImporteLineasMesa, "
                            "CASE WHEN EXISTS (SELECT 1 FROM OperacionesPendientesPago WHERE Mesa = ? "
                            "AND Operacion IN ('V', 'D') AND Resolucion = '') THEN 1 ELSE 0 END AS PendientesPagoMesa "
                            "FROM Defmesas, LugaresServicios WHERE Defmesas.Lugar = LugaresServicios.Codigo "
                            "AND (Defmesas.nMesa = ?)");
}
QVariantList valoresMesaYTotal(const QString &mesa) { return {mesa, mesa.left(50), mesa}; }

std::optional<Centimos> importeDe(db::Recordset &rs)
{
    if (rs.isNull(QStringLiteral("ImporteLineasMesa")))
        return std::nullopt;
    return ACentimos(rs.number(QStringLiteral("ImporteLineasMesa")));
}

MesaYTotal mesaYTotalDe(App &app, const QString &mesa, db::Recordset &rs)
{
    MesaYTotal r;
    r.impreso = impresoDe(app, mesa, rs);
    r.importe = importeDe(rs);
    r.pendientes = rs.number(QStringLiteral("PendientesPagoMesa")) != 0;
    return r;
}

std::optional<MesaYTotal> leeMesaYTotal(App &app, const QString &mesa)
{
    if (!EsServidorSql(app))
        return std::nullopt;
    try {
        db::Recordset rs = SesionPrincipal(app).query(sqlMesaYTotal(), valoresMesaYTotal(mesa));
        if (rs.isEmpty())
            return std::nullopt;
        return mesaYTotalDe(app, mesa, rs);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("leeMesaYTotal ") + TextoErrorRegistro(e));
        return std::nullopt;
    }
}

// The table's row locked: a second till closing the same table waits on it
// and then finds it emptied. Sent with the next statement.
void bloqueaMesa(db::Connection &c, const QString &mesa)
{
    c.executeAhead(TPV_SQL("UPDATE DefMesas SET Impreso = Impreso WHERE nMesa = ?"), {mesa});
}

// The table's row locked and read as sqlMesaYTotal reads it, the total of
// its lines aside (summed from the lines read with it): no row when the
// table or its place is missing.
const QString &sqlBloqueaYLeeMesa()
{
    return TPV_SQL_SERVIDOR("UPDATE DefMesas SET Impreso = DefMesas.Impreso FROM LugaresServicios "
                            "WHERE DefMesas.nMesa = ? AND LugaresServicios.Codigo = DefMesas.Lugar "
                            "RETURNING DefMesas.Norden, DefMesas.Prepago, DefMesas.Impreso, DefMesas.DesactivaIva, "
                            "LugaresServicios.F12, LugaresServicios.IvaIncluido, "
                            "CASE WHEN EXISTS (SELECT 1 FROM OperacionesPendientesPago WHERE Mesa = ? "
                            "AND Operacion IN ('V', 'D') AND Resolucion = '') THEN 1 ELSE 0 END AS PendientesPagoMesa");
}

// The lines' prices added up as SUM(Precio) adds them, then rounded to
// cents: empty when no line has one.
std::optional<Centimos> sumaPrecios(db::Recordset lineas)
{
    if (lineas.isEmpty())
        return std::nullopt;
    const int precio = lineas.column(QStringLiteral("Precio"));
    std::optional<double> suma;
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext())
        if (!lineas.isNull(precio))
            suma = suma.value_or(0) + lineas.number(precio);
    return suma ? std::optional<Centimos>(ACentimos(*suma)) : std::nullopt;
}

// The transaction of a sale opened with the table's row locked and read
// (as leeMesaYTotal reads it) and its lines read, all in the exchange that
// opens it: the sale is then stored in it, with no read of its own before.
struct AperturaCierre {
    explicit AperturaCierre(App &app) : retenidas(std::in_place, app), tx(std::in_place, SesionPrincipal(app)) {}
    // What is logged while the row is locked is written once it is not.
    std::optional<RetieneLog> retenidas;
    std::optional<db::Transaction> tx;
    MesaYTotal leida;
    db::Recordset guardadas;  // the table's lines, as guardaVenta reads them
};

// A delivery note assigned before and paid on the spot goes through the
// payment screen.
bool albaranPorPantalla(App &app, const EstadoImpreso &e)
{
    return tieneCodigo(e) && e.Norden.startsWith(u'A') && app.state<ParametrosDocumentos>().AlbaranPagoContado;
}

// leeMesaYTotal under the table's lock, for the quick cash press on the
// server when nothing between the read and the storing asks the operator or
// a device (no cash machine, customer display, certified invoicing, offers
// or kitchen notices to take off). Empty, with nothing left open or noted,
// when the press has to go the usual way: the read shows the table emptied
// or changed by another till, a payment pending, a delivery note paid
// through the payment screen, or could not be made.
struct AbreTransaccion {};
std::unique_ptr<AperturaCierre> leeMesaYTotal(App &app, const QString &mesa, AbreTransaccion)
{
    if (!EsServidorSql(app) || SesionPrincipal(app).inTransaction())
        return nullptr;
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    if (lineas.size() <= 1 || app.state<EstadoFacturacionCertificada>().FacturacionCertificada
        || app.state<EstadoCajon>().ConCajonAuto || app.state<AjustesDispositivos>().VisorActivo
        || app.state<ParametrosPantallaVentas>().UsarOfertas)
        return nullptr;
    if (app.state<ParametrosCocina>().BotonCocina
        && std::any_of(lineas.cbegin() + 1, lineas.cend(), [](const LineaTicket &l) { return l.TipoArticulo == u"I"; }))
        return nullptr;
    try {
        auto abierta = std::make_unique<AperturaCierre>(app);
        db::Connection &c = SesionPrincipal(app);
        db::Recordset fila;
        c.queryAhead(sqlBloqueaYLeeMesa(), {mesa, mesa.left(50)}, fila);
        abierta->guardadas = DameLineasMesaCobro(app, mesa);
        if (fila.isEmpty() || abierta->guardadas.isEmpty())
            return nullptr;
        fila.moveFirst();
        const std::optional<Centimos> importe = sumaPrecios(abierta->guardadas);
        if (fila.number(QStringLiteral("PendientesPagoMesa")) != 0 || !ImporteMesaAlDia(app, importe)
            || albaranPorPantalla(app, filaImpreso(fila)))
            return nullptr;
        abierta->leida.impreso = impresoDe(app, mesa, fila);
        abierta->leida.importe = importe;
        abierta->leida.pendientes = false;
        return abierta;
    } catch (const std::exception &) {
        // Rolled back: the usual way reads, and tells, again.
        return nullptr;
    }
}

// Everything one document needs besides the shared state.
struct DocumentoACerrar {
    QString mesa;
    EstadoImpreso impreso;
    bool codigoGuardado = false;  // the table's code is kept
    QString serie;
    QList<LineaCobrada> cobradas;  // the lines the amount charged is made of
    // A partial payment: the sale is LineasTicket, lines picked from the
    // table (Nlinea naming each stored line); the table keeps the rest.
    bool parcial = false;
    // A split bill: one document per part, all stored in one transaction.
    QList<ParteDivision> partes;
    // Prices without VAT: the amounts typed for the parts, which share out
    // the net lines; each part then pays its own document's total.
    QList<Centimos> tecleadasPartes;
    QStringList codigosPartes;  // the parts' codes, in part order, once stored
    QList<std::shared_ptr<const FilasVenta>> filasGuardadas;  // the rows written, for the prints
    // The approved charges of the parts paid through the card terminal,
    // each with its part's position, recorded with that part's document.
    QList<std::pair<qsizetype, CargoTarjeta>> cargosPartes;
    // A charge to a hotel room: posted to the hotel once the note is stored.
    CargoHotel hotel;
    // Of the last attempt to store: the code taken, and whether the commit
    // was sent (a lost answer then leaves the outcome to be looked up).
    QString codigo;
    bool confirmando = false;
    bool boteAnotado = false;
    bool conRecargas = false;  // a company-card top-up line is among the stored ones
    bool conAbonoTienda = false;  // a shop credit line ("U") is among the stored ones
    QString pagosQr;  // the order whose QR payments the sale took ("" none)
    Centimos prepago = 0;  // what the seated reservation's prepayment pays of the sale
    Centimos prepagoSobrante = 0;  // what it held beyond the sale, paid back with it
    // What the payment screen chose besides the methods: the lines it adds
    // (vouchers, prepaid card), the vouchers it redeems and the balances it
    // charges, all written with the document.
    QList<LineaTicket> anadidas;
    QList<MovimientoVale> vales;
    QList<MovimientoSaldo> saldos;
    QList<BonoElegido> bonos;
    // Whether a payment of the table awaits confirmation, as read with the
    // table's row; empty when not read, or when a screen came in between.
    std::optional<bool> pendientes;
    // The transaction the table was read in, for the first attempt to store.
    std::unique_ptr<AperturaCierre> abierta;
};

// One line to store, as read from the table's rows or LineasTicket.
struct FuenteLineaDocumento {
    QString Codigo, CodigoFamilia, Descripcion, TipoArticulo, Operador;
    double Cantidad = 0, Punitario = 0, Precio = 0, IvaArticulo = 0;
};

// The lines a document is made of, with their amounts in cents, checked
// against the amount collected; needs no document number, so it runs before
// the series' counter is taken.
struct LineasDocumento {
    QList<FuenteLineaDocumento> lineas;
    TotalesDocumento totales;
    bool ivaIncluido = true;  // the amounts include VAT
    // The equivalence surcharge was charged on top, at these rates.
    bool conRecargo = false;
    QList<double> tipos, recargos;
};

// Whether the table holds no line to store any more (another till charged
// or emptied it meanwhile).
bool CompruebaMesaACero(const LineasDocumento &lineas)
{
    return lineas.lineas.isEmpty();
}

// Whether the lines about to be stored add up to the amount collected, to
// the cent: their totals by the one calculation (VAT added on top where the
// prices are net, the equivalence surcharge where it was charged, the sale's
// discount shared out over them). A table at zero never does.
bool CompruebaTotalDocumento(const LineasDocumento &lineas, Centimos cobrado)
{
    return !CompruebaMesaACero(lineas) && lineas.totales.total == cobrado;
}

// `lineasVenta`: the lines are LineasTicket in every case; otherwise the
// table's rows and the lines the payment added (`anadidas`).
LineasDocumento preparaLineasDocumento(App &app, db::Recordset filasMesa, bool ivaIncluido, bool lineasVenta,
                                       const QList<LineaTicket> &anadidas = {})
{
    auto &venta = app.state<EstadoVenta>();
    auto &cobro = app.state<EstadoCobro>();
    LineasDocumento r;
    QList<FuenteLineaDocumento> &lineas = r.lineas;
    if (!lineasVenta && !app.state<ParametrosPantallaVentas>().UsarOfertas) {
        db::Recordset &rs = filasMesa;
        if (!rs.isEmpty()) {
            const int codigo = rs.column(QStringLiteral("Codigo"));
            const int familia = rs.column(QStringLiteral("CodigoFamilia"));
            const int descripcion = rs.column(QStringLiteral("Descripcion"));
            const int tipo = rs.column(QStringLiteral("TipoArticulo"));
            const int operador = rs.column(QStringLiteral("Operador"));
            const int cantidad = rs.column(QStringLiteral("Cantidad"));
            const int punitario = rs.column(QStringLiteral("Punitario"));
            const int precio = rs.column(QStringLiteral("Precio"));
            const int iva = rs.column(QStringLiteral("IvaArticulo"));
            lineas.reserve(rs.recordCount());
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                lineas << FuenteLineaDocumento{rs.text(codigo), rs.text(familia), rs.text(descripcion), rs.text(tipo),
                                               rs.text(operador), rs.number(cantidad), rs.number(punitario),
                                               rs.number(precio), rs.number(iva)};
        }
        for (const LineaTicket &l : anadidas)
            lineas << FuenteLineaDocumento{l.Codigo, l.CodigoFamilia, l.Descripcion, l.TipoArticulo, l.Operador,
                                           l.Cantidad, l.Punitario, l.Precio, l.IvaArticulo};
    } else {
        for (qsizetype i = 1; i < venta.LineasTicket.size(); ++i) {
            const LineaTicket &l = venta.LineasTicket.at(i);
            lineas << FuenteLineaDocumento{l.Codigo, l.CodigoFamilia, l.Descripcion, l.TipoArticulo, l.Operador,
                                           l.Cantidad, l.Punitario, l.Precio, l.IvaArticulo};
        }
    }

    // The lines to store are the charged ones: their totals, by the one
    // calculation and with the sale's discount shared out over them, must
    // be the amount collected to the cent, offers or not; a difference
    // reopens the payment.
    EntradaTotales entrada;
    entrada.ivaIncluido = ivaIncluido;
    entrada.descuento = venta.DescuentoActual;
    // A customer who pays the equivalence surcharge paid it on top.
    entrada.conRecargo = venta.AplicaRecargoEquivalencia;
    if (entrada.conRecargo) {
        const auto &tipos = app.state<CatalogoCobros>().ListaTiposIva;
        for (qsizetype i = 1; i < tipos.size(); ++i)
            if (!tipos[i].SinTipoIva) {
                entrada.tipos << tipos[i].CodigoIva;
                entrada.recargos << tipos[i].CodigoRecargo;
            }
    }
    r.ivaIncluido = ivaIncluido;
    r.conRecargo = entrada.conRecargo;
    r.tipos = entrada.tipos;
    r.recargos = entrada.recargos;
    entrada.lineas.reserve(lineas.size());
    for (const FuenteLineaDocumento &f : lineas)
        entrada.lineas << LineaTotales{ACentimos(f.Precio), f.IvaArticulo};
    r.totales = CalculaTotales(entrada);
    if (!CompruebaTotalDocumento(r, cobro.TotalACobrar)) {
        EscribeLog(app, lineasVenta
                            ? QStringLiteral("Lineas cobro parcial borrado desde otro equipo")
                            : QStringLiteral("Las lineas no suman lo cobrado ") + FormateaCentimos(cobro.TotalACobrar));
        throw MesaCambiada();
    }
    return r;
}

// The document's rows from its prepared lines, all but their document code.
QList<LineaVenta> filasDocumento(App &app, const LineasDocumento &preparadas)
{
    auto &venta = app.state<EstadoVenta>();
    const bool operaCierre = app.state<AjustesPantallaVentas>().VentasOperaCierre;
    const QString &operadorDefecto = app.state<AjustesCaja>().OperadorDefecto;
    const QString &caja = app.state<AjustesCaja>().CajaDefecto;
    int n = 0;
    QList<LineaVenta> filas;
    filas.reserve(preparadas.lineas.size());
    // A line carries its share of the surcharge: with VAT in the prices its
    // amount includes it (the header's total is the lines' sum), without
    // them the amount is net and the share is added on top as VAT is.
    const bool ivaIncluido = preparadas.totales.cuota == 0 || preparadas.ivaIncluido;
    for (const FuenteLineaDocumento &f : preparadas.lineas) {
        ++n;
        const Centimos recargo = preparadas.totales.recargoLineas.value(n - 1);
        const Centimos centimos = preparadas.totales.lineas.at(n - 1) + (ivaIncluido ? recargo : 0);
        const double precioUnidad = f.Cantidad != 0 ? DeCentimos(centimos) / f.Cantidad : 0;
        QString operador = f.Operador;
        if (operaCierre)
            operador = venta.CodigoOperadorActual;
        else if (vacio(operador))
            operador = operadorDefecto;
        LineaVenta l;
        l.Cantidad = RedondeaTresDecimales(f.Cantidad);
        l.CodigoArticulo = f.Codigo;
        l.CodigoFamilia = f.CodigoFamilia;
        l.Descripcion = f.Descripcion.left(100);
        l.Linea = n;
        l.Numerico = centimos;
        l.Operador = operador;
        l.PUnitario = precioUnidad;
        l.TipoArticulo = f.TipoArticulo;
        l.IvaArticulo = f.IvaArticulo;
        l.Caja = caja;
        l.Recargo = preparadas.conRecargo ? preparadas.totales.tipoRecargoLineas.value(n - 1) : 0;
        l.RecargoImporte = recargo;
        filas << std::move(l);
    }
    return filas;
}

// Whether the parts' amounts are shares of the lines themselves (prices
// with VAT and no surcharge) or of the whole amount, VAT or surcharge
// added per part on its own lines.
bool partesProporcionales(const LineasDocumento &lineas, bool ivaIncluido) { return !ivaIncluido || lineas.conRecargo; }

// The parts' documents as lines and totals: the sale's lines as charged
// (discount shared out) are shared out among the parts in whole cents.
// With VAT included and no surcharge each part's lines add up to its
// amount; otherwise the lines are shared in proportion to the amounts
// typed and each part's VAT (prices without VAT) and equivalence surcharge
// are worked out on its own lines, as for a single sale, so its total may
// differ by a cent from the amount typed. Empty when the parts do not add
// up to the sale.
QList<LineasDocumento> repartePartes(const LineasDocumento &lineas, const QList<Centimos> &importes, bool ivaIncluido)
{
    const bool proporcional = partesProporcionales(lineas, ivaIncluido);
    const QList<Centimos> netos = proporcional ? RepartoProporcional(lineas.totales.sumaLineas(), importes) : importes;
    if (proporcional && std::accumulate(importes.cbegin(), importes.cend(), Centimos(0)) != lineas.totales.total)
        return {};
    const QList<QList<Centimos>> reparto = ReparteLineasPartes(lineas.totales.lineas, netos);
    if (reparto.isEmpty())
        return {};
    const qsizetype n = importes.size();
    QList<LineasDocumento> partes;
    for (qsizetype i = 0; i < n; ++i) {
        LineasDocumento parte;
        parte.ivaIncluido = ivaIncluido;
        parte.conRecargo = lineas.conRecargo;
        parte.tipos = lineas.tipos;
        parte.recargos = lineas.recargos;
        EntradaTotales entrada;
        entrada.ivaIncluido = ivaIncluido;
        entrada.conRecargo = lineas.conRecargo;
        entrada.tipos = lineas.tipos;
        entrada.recargos = lineas.recargos;
        for (qsizetype j = 0; j < lineas.lineas.size(); ++j) {
            const Centimos bruto = lineas.totales.lineas.at(j);
            const Centimos celda = reparto.at(i).at(j);
            if (celda == 0 && bruto != 0)
                continue;
            FuenteLineaDocumento f = lineas.lineas.at(j);
            f.Cantidad = bruto != 0 ? RedondeaTresDecimales(f.Cantidad * double(celda) / double(bruto))
                                    : RedondeaTresDecimales(f.Cantidad / double(n));
            f.Precio = DeCentimos(celda);
            parte.lineas << f;
            entrada.lineas << LineaTotales{celda, f.IvaArticulo};
        }
        parte.totales = CalculaTotales(entrada);
        partes << parte;
    }
    return partes;
}

// A document's header as the closing stores it, made before its code is
// known; the delivery note's collection row with it, when one is written.
struct CabeceraPreparada {
    CabeceraVenta cabecera;
    std::optional<CobroDocumento> cobroAlbaran;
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

// `recargo`: the equivalence surcharge charged on top, which is no part of
// the base of a sale whose prices exclude VAT.
CabeceraPreparada preparaCabecera(App &app, Centimos iva, const QString &serie, const QString &tipo, bool marcaContado,
                                  Centimos recargo = 0)
{
    auto &venta = app.state<EstadoVenta>();
    auto &cobro = app.state<EstadoCobro>();
    CabeceraPreparada r;
    const QDateTime &elegido = app.state<FechaCierreElegida>().Momento;
    const QDateTime ahora = elegido.isValid() ? elegido : app.clock().now();
    if (venta.ComensalesActual.isEmpty())
        venta.ComensalesActual = QStringLiteral("0");

    const Centimos total = cobro.TotalACobrar;
    // A delivery note is recorded as paid cash, on credit, or by COS.
    if (tipo == u"A") {
        const bool noImprime = FormaPagoNoImprime(app, cobro.FormaPagoActual);
        if (app.state<ParametrosDocumentos>().AlbaranPagoContado) {
            if (cobro.FormaPagoActual != u"CRE" && cobro.FormaPagoActual != u"COS" && !noImprime) {
                CobroDocumento cobroAlbaran;
                cobroAlbaran.Anio = ahora.toString(QStringLiteral("yy"));
                cobroAlbaran.FormaCobro = cobro.FormaPagoActual;
                cobroAlbaran.ImporteCobrado = total;
                cobroAlbaran.Ncaja = app.state<AjustesCaja>().CajaDefecto;
                cobroAlbaran.Serie = serie;
                cobroAlbaran.IdCobroPrevision = QStringLiteral("0");
                r.cobroAlbaran = cobroAlbaran;
            }
        } else if (!noImprime && cobro.FormaPagoActual != u"COS" && cobro.FormaPagoActual != u"CON"
                   && cobro.FormaPagoActual != u"CRE") {
            cobro.FormaPagoActual = QStringLiteral("CON");
        }
    }

    // Credit: the amount stays owed.
    Centimos debido = cobro.FormaPagoActual == u"CRE" ? total : 0;
    if (cobro.FormaPago1Venta.isEmpty())
        cobro.FormaPago1Venta = QStringLiteral("CON");
    if (cobro.FormaPago1Venta == u"CRE")
        debido += cobro.ImportePago1;
    if (cobro.FormaPago2Venta.isEmpty())
        cobro.FormaPago2Venta = QStringLiteral("CON");
    if (cobro.FormaPago2Venta == u"CRE")
        debido += cobro.ImportePago2;

    if (vacio(venta.CodigoOperadorActual))
        venta.CodigoOperadorActual = app.state<AjustesCaja>().OperadorDefecto;
    if (vacio(venta.OperadorVenta))
        venta.OperadorVenta = venta.CodigoOperadorActual;
    if (app.state<AjustesPantallaVentas>().VentasOperaCierre)
        venta.OperadorVenta = venta.CodigoOperadorActual;
    const Centimos base = iva > 0 ? total - iva - recargo : total;
    if (venta.ClienteActual.isEmpty()) {
        venta.ClienteActual = QStringLiteral("0");
        app.state<EstadoMesaAbierta>().ClienteDocumento = QStringLiteral("0");
    }

    CabeceraVenta &c = r.cabecera;
    c.Anio = ahora.toString(QStringLiteral("yy"));
    c.Base = base;
    c.Cliente = vacio(venta.ClienteActual) ? QStringLiteral("0") : venta.ClienteActual;
    c.Fecha = ahora.date();
    c.FormaPago = cobro.FormaPagoActual;
    c.Hora = QTime(ahora.time().hour(), ahora.time().minute());
    c.Importe = total;
    c.IVA = iva;
    c.Mesa = venta.MesaActual;
    c.nComensales = int(NumeroDeTexto(venta.ComensalesActual));
    c.Operador = venta.OperadorVenta;
    c.Serie = serie;
    c.Tipo = tipo;
    c.Z = 0;
    c.Caja = app.state<AjustesCaja>().CajaDefecto;
    c.CodImpresion = cobro.ModificadorImpresionVenta;
    c.NumImpresion = cobro.CantidadModificadorVenta;
    c.Descuento = venta.DescuentoActual;
    c.ImporteDescuento = venta.DescuentoActual != 0 ? cobro.ImporteDescontado : 0;
    c.DocumentoAnula = QStringLiteral("0");
    c.FormaPago1 = cobro.FormaPago1Venta;
    c.FormaPago2 = cobro.FormaPago2Venta;
    c.Importe1 = cobro.ImportePago1;
    c.Importe2 = cobro.ImportePago2;
    c.HoraInicio = horaApertura(app.state<EstadoPantallaVentas>().HoraAperturaMesa);
    c.DiaInicio = app.state<EstadoMesaAbierta>().FechaAperturaMesa;
    c.Devido = debido;
    c.Marcado = marcaContado && cobro.FormaPagoActual == u"CON";
    return r;
}

// The delivery note's collection row, once its code is known.
void grabaCobroAlbaran(App &app, CobroDocumento cobro, const QString &codigo)
{
    cobro.NDocumento = codigo;
    cobro.Observaciones = QStringLiteral("Pago ALBARAN  ") + codigo.left(2) + QString::number(codigo.mid(2).toLongLong());
    GrabaCobroDocumento(app, cobro);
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
        l.importe = preparadas.totales.lineas.at(i);
        d.lineas << l;
    }
    return d;
}

// A sale's ticket or invoice enters its series' chain under certified
// invoicing in the store, with its number, so the chain follows the
// numbering; the sale adds its amount in words.
GrabacionDocumento grabacionVenta(App &)
{
    GrabacionDocumento g;
    g.cadena = [](App &a, const QString &codigo) { GrabaImporteEnLetras(a, codigo); };
    return g;
}

// The header of one part: the sale's for the part's amount.
CabeceraPreparada preparaCabeceraDivision(App &app, Centimos iva, const QString &serie, const QString &tipo,
                                          Centimos importeParte, Centimos recargo = 0)
{
    auto &cobro = app.state<EstadoCobro>();
    const Centimos total = cobro.TotalACobrar;
    const QString forma = cobro.FormaPagoActual;
    const QString forma1 = cobro.FormaPago1Venta;
    const QString forma2 = cobro.FormaPago2Venta;
    cobro.TotalACobrar = importeParte;
    const auto restaura = [&] {
        cobro.TotalACobrar = total;
        cobro.FormaPagoActual = forma;
        cobro.FormaPago1Venta = forma1;
        cobro.FormaPago2Venta = forma2;
    };
    try {
        CabeceraPreparada r = preparaCabecera(app, iva, serie, tipo, false, recargo);
        restaura();
        return r;
    } catch (...) {
        restaura();
        throw;
    }
}

// The parts of a split bill, each a document of its own with its number,
// header, lines and collection, inside the sale's transaction, each adding
// up to what its part pays (repartePartes). Answers the last number the
// counter gave ("" none).
QString guardaPartes(App &app, DocumentoACerrar &d, const LineasDocumento &lineas, const QString &tipo)
{
    auto &venta = app.state<EstadoVenta>();
    auto &cobro = app.state<EstadoCobro>();
    const bool conIva = d.impreso.IvaIncluido;
    const qsizetype n = d.partes.size();
    QList<Centimos> importes;
    for (const ParteDivision &p : d.partes) {
        if (p.ImporteParte <= 0)
            throw CierreRechazado(QStringLiteral("Hay una parte de la cuenta sin importe"));
        importes << p.ImporteParte;
    }
    const bool tecleadas = partesProporcionales(lineas, conIva) && d.tecleadasPartes.size() == n;
    const QList<LineasDocumento> documentos = repartePartes(lineas, tecleadas ? d.tecleadasPartes : importes, conIva);
    if (documentos.isEmpty())
        throw CierreRechazado(QStringLiteral("Las partes no suman el total de la venta"));
    // What each part pays was settled before the collection: the lines must
    // still give it.
    for (qsizetype i = 0; i < n; ++i)
        if (documentos.at(i).totales.total != importes.at(i))
            throw MesaCambiada();
    const QList<Centimos> descuentos = RepartoProporcional(lineas.totales.descuento, importes);

    // Covers per part: a whole number, halves to the even one, at least 1.
    const double porParte = NumeroDeTexto(venta.ComensalesActual) / double(n);
    const QString comensalesParte = porParte > 1 ? QString::number(qint64(std::nearbyint(porParte))) : QStringLiteral("1");

    const QString cliente = venta.ClienteActual;
    const QString clienteDocumento = app.state<EstadoMesaAbierta>().ClienteDocumento;
    const QString comensales = venta.ComensalesActual;
    const EstadoCobro guardado = cobro;
    const auto restaura = [&] {
        venta.ClienteActual = cliente;
        app.state<EstadoMesaAbierta>().ClienteDocumento = clienteDocumento;
        venta.ComensalesActual = comensales;
        cobro = guardado;
    };
    QString numeroNuevo;
    d.codigosPartes.clear();
    try {
        for (qsizetype i = 0; i < n; ++i) {
            const ParteDivision &p = d.partes.at(i);
            const LineasDocumento &parte = documentos.at(i);

            const bool conservaCodigo = i == 0 && d.codigoGuardado;
            venta.ClienteActual = vacio(p.CodCli) ? QStringLiteral("0") : p.CodCli;
            app.state<EstadoMesaAbierta>().ClienteDocumento = venta.ClienteActual;
            venta.ComensalesActual = comensalesParte;
            cobro.FormaPagoActual = p.CodFPago;
            cobro.FormaPago1Venta = QStringLiteral("CON");
            cobro.FormaPago2Venta = QStringLiteral("CON");
            cobro.ImportePago1 = 0;
            cobro.ImportePago2 = 0;
            cobro.ModificadorImpresionVenta = p.CodModif;
            cobro.CantidadModificadorVenta = p.CantidadModifica;
            cobro.ImporteDescontado = descuentos.at(i);
            // Without VAT in the prices the header carries the part's VAT,
            // as a single document does.
            const CabeceraPreparada cabecera = preparaCabeceraDivision(
                app, conIva ? 0 : parte.totales.cuota, d.serie, tipo, p.ImporteParte);
            Documento documento = documentoDeVenta(app, cabecera.cabecera, parte, conIva);
            if (conservaCodigo) {
                documento.serie = d.impreso.Norden.mid(1, 1);
                documento.numero = d.impreso.Norden.mid(2);
            }
            // A cash part not printed keeps a mark.
            documento.marcado = !app.state<AjustesImpresion>().ImprimeTicket && !conservaCodigo && p.CodFPago == u"CON";
            GrabacionDocumento grabacion = grabacionVenta(app);
            grabacion.movimientos = [&cabecera, i](App &a, const QString &guardado) {
                if (cabecera.cobroAlbaran)
                    grabaCobroAlbaran(a, *cabecera.cobroAlbaran, guardado);
                RegistraPagoCajon(a, int(i) + 1, guardado);
            };
            const DocumentoGrabado grabado = GrabaDocumento(app, documento, grabacion);
            const QString &codigo = grabado.codigo;
            d.filasGuardadas << grabado.filas;
            if (!grabado.numeroNuevo.isEmpty())
                numeroNuevo = grabado.numeroNuevo;
            EscribeLog(app, QStringLiteral(" Guardando Division documento ") + codigo + u' ' + p.CodFPago);
            d.codigosPartes << codigo;
        }
    } catch (...) {
        restaura();
        throw;
    }
    restaura();
    d.codigo = d.codigosPartes.last();
    app.state<DatosDocumento>().CodigoDocumento = d.codigo;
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
                   conTarjeta ? cliente.TarjetaPuntos : QStringLiteral("sintarjeta")});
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
void retiraLineasCobradas(App &app, const DocumentoACerrar &d, const db::Recordset &guardadas)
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
            const double queda = RedondeaTresDecimales(g->first - l.Cantidad);
            if (queda <= 0) {
                BorraLineaMesa(app, d.mesa, l.Nlinea);
            } else {
                const Centimos precio = g->second == 0 ? 0 : ACentimos(l.Punitario * queda);
                if (ModificaLineaMesa(app, d.mesa, l.Nlinea, queda, precio) != 1)
                    throw MesaCambiada();
            }
        }
        if (DameLineasMesa(app, d.mesa).isEmpty())
            throw CierreRechazado(QStringLiteral("No puede selecionar todos los productos del pedido en el COBRO PARCIAL"));
    } else {
        // The table: not printed, no code, one cover, emptied, then closed as
        // a paid table is (kitchen order number, customer, discount, VAT
        // switch, modified flag, parking remark, lock and kitchen counter).
        if (!VaciaLineasMesa(app, d.mesa))
            throw CierreRechazado(QStringLiteral("No se han podido borrar las líneas de la mesa"));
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
        GrabaBote(app, ApunteBote{app.clock().now(), cobro.FormaPagoActual, cobro.ImporteBote,
                                  app.state<AjustesCaja>().CajaDefecto, venta.CodigoOperadorActual, 0, codigo});
        d.boteAnotado = true;
    }
}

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
    // The transaction the table was read in, or one of its own.
    const std::unique_ptr<AperturaCierre> abierta = std::move(d.abierta);
    // What is logged while the rows are locked is written once they are
    // not: after the commit, or after the rollback on the way out.
    std::optional<RetieneLog> retenidasPropias;
    std::optional<db::Transaction> txPropia;
    db::Recordset guardadas;
    if (abierta) {
        guardadas = std::move(abierta->guardadas);
    } else {
        retenidasPropias.emplace(app);
        txPropia.emplace(c);
        // The table's row first, its lines right after it, in the same
        // exchange with the server.
        bloqueaMesa(c, d.mesa);
        // The customer's vouchers the payment chose are spent, each by one
        // conditional statement, and the lines they pay made free, before
        // the lines are read and checked.
        for (const BonoElegido &b : d.bonos) {
            if (!UsaBono(app, b.Id, b.Cantidad, UsoBono{b.CodigoArticulo, QStringLiteral("Tarjeta")}))
                throw CierreRechazado(QStringLiteral("El bono ya no tiene unidades para ") + b.Descripcion.mid(6));
            CambiosLineaMesa cambios;
            cambios.Precio = 0;
            cambios.Descripcion = b.Descripcion;
            ModificaLineaMesa(app, d.mesa, b.Nlinea, cambios);
        }
        guardadas = DameLineasMesaCobro(app, d.mesa);
    }
    std::optional<RetieneLog> &retenidas = abierta ? abierta->retenidas : retenidasPropias;
    db::Transaction &tx = abierta ? *abierta->tx : *txPropia;
    if (guardadas.isEmpty())
        throw CierreRechazado(QStringLiteral("La mesa ya no tiene líneas: otro terminal la ha cobrado"));
    // Read under the table's row lock (the desktop engine's write lock): the
    // lines stored must be the ones charged.
    if (lineasCobradas(guardadas) != d.cobradas) {
        EscribeLog(app, QStringLiteral("La mesa ha cambiado durante el cobro ") + d.mesa);
        throw MesaCambiada();
    }

    QString tipo = venta.TipoDocumentoVenta;
    if (d.codigoGuardado)
        tipo = d.impreso.Norden.left(1);
    else if (tipo != u"T" && tipo != u"F" && tipo != u"A")
        throw CierreRechazado(QStringLiteral("Tipo de documento desconocido: ") + tipo);
    if (venta.ComensalesActual.isEmpty())
        venta.ComensalesActual = QStringLiteral("0");
    const LineasDocumento lineas = preparaLineasDocumento(app, guardadas, d.impreso.IvaIncluido, d.parcial, d.anadidas);
    d.conRecargas = std::any_of(lineas.lineas.cbegin(), lineas.lineas.cend(),
                                [](const FuenteLineaDocumento &l) { return l.TipoArticulo == u"E"; });
    d.conAbonoTienda = std::any_of(lineas.lineas.cbegin(), lineas.lineas.cend(),
                                   [](const FuenteLineaDocumento &l) { return l.TipoArticulo.trimmed() == u"U"; });

    // Everything that needs no document number goes before the series'
    // counter is taken: its row stays locked to the commit, and every other
    // till selling in the series waits on it.
    apuntaPuntosVenta(app, c);
    gastaValesYSaldos(app, d);
    retiraLineasCobradas(app, d, guardadas);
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
    if (!d.partes.isEmpty()) {
        numeroNuevo = guardaPartes(app, d, lineas, tipo);
        codigo = d.codigo;
        venta.TipoDocumentoVenta = tipo;
    } else {
        // The header and the lines are made before the number is taken: from
        // then on the counter's row is locked, and only their code is left.
        if (cobro.IvaACobrar.isEmpty())
            cobro.IvaACobrar = QStringLiteral("0");
        CabeceraPreparada cabecera;
        {
            // A partial document carries no covers.
            const QString comensales = venta.ComensalesActual;
            if (d.parcial)
                venta.ComensalesActual = QStringLiteral("0");
            // A cash sale not printed keeps a mark.
            const bool marcaSinImprimir = !app.state<AjustesImpresion>().ImprimeTicket && !d.codigoGuardado;
            cabecera = preparaCabecera(app, ACentimos(cobro.IvaACobrar), d.serie, tipo, marcaSinImprimir,
                                       lineas.totales.recargo);
            venta.ComensalesActual = comensales;
        }
        Documento documento = documentoDeVenta(app, cabecera.cabecera, lineas, d.impreso.IvaIncluido);
        documento.vales = d.vales;
        documento.saldos = d.saldos;
        if (d.codigoGuardado) {
            documento.serie = d.impreso.Norden.mid(1, 1);
            documento.numero = d.impreso.Norden.mid(2);
        }
        GrabacionDocumento grabacion = grabacionVenta(app);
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
            if (!d.parcial) {
                auto &pantallaVentas = a.state<EstadoPantallaVentas>();
                if (d.prepago > 0) {
                    const std::optional<Centimos> sobrante = AplicaPrepagoVenta(a, d.mesa, d.prepago);
                    if (!sobrante)
                        throw CierreRechazado(QStringLiteral("El prepago de la reserva ya se ha aplicado"));
                    d.prepagoSobrante = *sobrante;
                } else if (!pantallaVentas.ReservaActiva.trimmed().isEmpty()) {
                    // Paid by two other methods: the prepayment did not pay
                    // and goes back, so the finished reservation keeps none.
                    d.prepagoSobrante = DevuelvePrepagoNoAplicado(a, d.mesa);
                }
                FinalizaReservaMesa(a, pantallaVentas.ReservaActiva, venta.MesaActual, guardado);
                pantallaVentas.ReservaActiva.clear();
            }
        };
        venta.TipoDocumentoVenta = tipo;
        const DocumentoGrabado grabado = GrabaDocumento(app, documento, grabacion);
        codigo = grabado.codigo;
        numeroNuevo = grabado.numeroNuevo;
        d.filasGuardadas << grabado.filas;
        doc.CodigoDocumento = codigo;
        d.codigo = codigo;
    }

    EnlazaOrigenes(app, origenes, codigo);
    anotaBoteVenta(app, d, codigo);

    d.confirmando = true;
    tx.commit();
    // The emergency database's copy of the counter, once the lock is gone,
    // after the held lines are written.
    if (!numeroNuevo.isEmpty() && !enCadena && app.state<AjustesConexion>().ConEmergenciasServidor) {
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
    app.state<EstadoVenta>().HoraPreparacionPedido.clear();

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

// After the commit: the sale in memory is gone, the screen shows the total.
void despuesDeGuardar(App &app, const QString &mesa)
{
    auto &venta = app.state<EstadoVenta>();
    auto &cobro = app.state<EstadoCobro>();
    auto &doc = app.state<DatosDocumento>();
    auto &cierre = app.state<EstadoCierreVenta>();

    venta.LineasTicket = QList<LineaTicket>{LineaTicket{}};
    venta.SiguienteLinea = 1;
    venta.ClienteActual = QStringLiteral("0");
    app.state<EstadoClienteVenta>() = EstadoClienteVenta{};
    app.state<EstadoMesaAbierta>().ClienteDocumento = QStringLiteral("0");
    venta.MesaImpresa = false;
    venta.NumeroTicketMesa.clear();
    venta.DescuentoActual = 0;
    // The closing switched the table's VAT inversion off.
    if (venta.MesaFlagsIva == mesa)
        venta.DesactivaIvaMesa = false;

    const QString total = FormateaCentimos(cobro.TotalACobrar);
    const QString cambio = FormateaCentimos(cobro.CambioVenta);
    const QString lugar = DameDescripcionMesa(app, mesa);
    const QString &moneda = app.state<ParametrosMoneda>().SimboloMoneda;
    const QChar espacio(u' ');
    if (app.state<EstadoCajon>().ConCajonAuto)
        cierre.LblUltimaVenta = QStringLiteral("Ult.") % total % espacio % moneda % CRCierreVenta % QStringLiteral("en ") % lugar;
    else
        cierre.LblUltimaVenta = QStringLiteral("Ult.") % total % espacio % moneda % QStringLiteral(" devol. ") % cambio
                                % espacio % moneda % CRCierreVenta % QStringLiteral("en ") % lugar;
    cierre.TextoBotonTotal = QStringLiteral("Total  ") % total % espacio % moneda % CRCierreVenta % CRCierreVenta
                             % QStringLiteral("Devol. ") % cambio % espacio % moneda;
    MuestraBotonTotal(app, true);
    ImprimeMensajeTotales(app, cierre.TextoBotonTotal, QStringLiteral("Total  ") + total,
                          QStringLiteral("Devolución ") + cambio);

    auto &impreso = app.state<DocumentoImpreso>();
    impreso.NumeroDocumentoImpreso = cierre.NumeroDocumentoMesa;
    impreso.DesdeRegistro = false;
    impreso.TipoDocumentoImpreso = venta.TipoDocumentoVenta;
    impreso.MesaDocumento = mesa;
    impreso.ComensalesDocumento = venta.ComensalesActual;
    (void)doc;
}

// Shared end of a failed closing: the user is told, the day log keeps it.
FinCierre fallo(App &app, const QString &lugar, const QString &texto)
{
    app.state<AjustesImpresion>().ImprimeTicket = app.state<AjustesImpresion>().ImprimeTicketFijo;
    Aviso(app, texto);
    EscribeLog(app, lugar + texto);
    return FinCierre::Fallida;
}

// Under certified invoicing the stored ticket or invoice enters the chain of
// its series and goes to the signing program after the earlier documents
// still pending; it prints once signed. A signature that is late leaves the
// document pending for the next signing; the sale stays stored whatever
// happens here.
void firmaVentaCierre(App &app)
{
    if (!app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
        return;
    const auto &cierre = app.state<EstadoCierreVenta>();
    if (cierre.CodigosCertificados.isEmpty())
        return;
    auto &cadena = app.state<EstadoCadenaTicketBai>();
    const auto anterior = cadena.ImprimeDocumentoCertificado;
    const QString codigo = cierre.CodigoDocumento;
    bool salida = false;
    if (!anterior)
        cadena.ImprimeDocumentoCertificado = [codigo, &salida](App &a, const QString &documento, bool firmado) {
            if (documento != codigo) {
                // An earlier document signed now prints with its identifier.
                if (firmado)
                    ImprimeDocumentoFirmado(a, documento);
                return;
            }
            salida = true;
            SalidaTrasFirma(a, firmado);
        };
    const auto r = IntentaPaso(app, QStringLiteral("Error al firmar la venta "),
                               [&] { FirmaDocumentosCertificados(app, cierre.CodigosCertificados); });
    cadena.ImprimeDocumentoCertificado = anterior;
    // The drawer still opens when the document could not go to the signing.
    if (!anterior && !salida)
        SalidaTrasFirma(app, false);
    if (!r)
        Aviso(app, QStringLiteral("La venta está guardada y queda pendiente de firma: ") + r.error());
}

// What the card terminal charges for the sale: the card part with its tip
// and any difference handed back in cash.
QString importeTarjetaCierre(App &app)
{
    const auto &cobro = app.state<EstadoCobro>();
    Centimos importe = cobro.TotalACobrar + cobro.ImporteBote + cobro.DevolucionEfectivo;
    if (cobro.FormaPagoActual == u"XXX")
        importe = cobro.FormaPago1Venta == u"TAR" ? cobro.ImportePago1 + cobro.ImporteBote
                                                  : cobro.ImportePago2;
    return FormateaCentimos(importe);
}

// The failure left the main connection without its server.
bool conexionPerdidaCierre(App &app, const std::exception &e)
{
    const auto *error = dynamic_cast<const db::DbError *>(&e);
    return (error && error->kind() == db::ErrorKind::ConnectionLost) || !BasePrincipal(app).isOpen();
}

// A closing that failed before anything was stored because the link was
// lost: told as any failure, then the till reconnects, so that the
// operator's next press finds a working connection.
FinCierre falloAntesDeGuardar(App &app, const std::exception &e, const QString &lugar, const QString &texto)
{
    const FinCierre fin = fallo(app, lugar, texto);
    if (conexionPerdidaCierre(app, e)) {
        try {
            ReconectaBaseDatos(app);
        } catch (const std::exception &otro) {
            EscribeLog(app, QStringLiteral("Reconexion tras el cobro fallido ") + TextoErrorRegistro(otro));
        }
    }
    return fin;
}

// Runs of a sale's store over a link that keeps dropping before the
// operator is told it was not stored.
constexpr int kIntentosVenta = 5;

// Whether the document is stored in the open period; a read cut by the link
// reconnects and reads again. Nothing when it could not be known.
std::optional<bool> ventaGuardada(App &app, const QString &codigo)
{
    if (codigo.isEmpty())
        return false;
    for (int intento = 1;; ++intento) {
        try {
            return !SesionPrincipal(app)
                        .query(TPV_SQL("SELECT Documento FROM VentasSinZeta WHERE Documento = ?"), {codigo})
                        .isEmpty();
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("No se puede comprobar la venta ") + codigo + u' ' + TextoErrorRegistro(e));
            if (!conexionPerdidaCierre(app, e) || intento >= kIntentosVenta)
                return std::nullopt;
            ReconectaBaseDatos(app);
        }
    }
}

// After the commit: the stored delivery note's charge goes to the guest's
// room in the hotel database, under the series letter, the type letter and
// the number; the note prints with the room. A charge that cannot be posted
// leaves the note stored, and the operator is told to post it by hand.
void cargaHabitacion(App &app, const DocumentoACerrar &d)
{
    const QString codigo = d.codigo;
    const QString referencia = d.serie + codigo.left(1) + QString::number(codigo.mid(1 + d.serie.size()).toLongLong());
    auto &impreso = app.state<DocumentoImpreso>();
    impreso.HabitacionHotel = d.hotel.HabitacionHotel;
    impreso.ClienteHotel = d.hotel.ClienteHotel;
    impreso.ApellidosClienteHotel = d.hotel.ApellidosClienteHotel;
    impreso.DniClienteHotel = d.hotel.DniClienteHotel;
    const auto r = IntentaPaso(app, QStringLiteral("Error al cargar a la habitacion "),
                               [&] { GrabaCargoHabitacion(app, d.hotel, referencia); });
    if (!r)
        Aviso(app, QStringLiteral("La venta está guardada como ") + codigo + QStringLiteral(", pero no se ha podido cargar a la habitación ")
                       + d.hotel.HabitacionHotel + QStringLiteral(": ") + r.error());
}

// The output of a split bill: each part's stored document printed on the
// printer of its type with its own payment, in part order; the printer
// rests PausaImpresion after every fourth document.
void salidaPartes(App &app, const DocumentoACerrar &d)
{
    auto &cobro = app.state<EstadoCobro>();
    auto &datos = app.state<DatosDocumento>();
    auto &cierre = app.state<EstadoCierreVenta>();
    auto &impreso = app.state<DocumentoImpreso>();
    impreso.DivisorCuenta = int(d.partes.size());
    int seguidos = 0;
    for (qsizetype i = 0; i < d.partes.size() && i < d.codigosPartes.size(); ++i) {
        const ParteDivision &p = d.partes.at(i);
        cierre.CodigoDocumento = d.codigosPartes.at(i);
        cierre.NumeroDocumentoMesa = QString::number(cierre.CodigoDocumento.mid(2).toLongLong());
        impreso.NumeroDocumentoImpreso = cierre.NumeroDocumentoMesa;
        impreso.DesdeRegistro = false;
        cobro.FormaPagoActual = p.CodFPago;
        cobro.DescripcionFormaPagoDocumento = p.DescripcionFPago;
        cobro.HayPropina = false;
        datos.EntregadoDocumento = p.ImporteParte;
        datos.CambioDocumento = 0;
        SalidaTrasCobro(app);
        if (++seguidos > 3 && i + 1 < d.partes.size()) {
            // The rest comes between the prints, wherever they run.
            EncolaImpresion(app, [pausa = app.state<AjustesImpresion>().PausaImpresion] { Espera(pausa); });
            seguidos = 0;
        }
    }
    impreso.DivisorCuenta = 1;
}

// A customer whose tax number cannot go into a certified record: the
// document is refused before anything is charged or stored.
std::optional<FinCierre> rechazoNifCierre(App &app, const DocumentoACerrar &d, const QString &lugarError)
{
    const QString tipo = d.codigoGuardado ? d.impreso.Norden.left(1) : app.state<EstadoVenta>().TipoDocumentoVenta;
    const auto rechazo = [&](const QString &cliente) -> std::optional<FinCierre> {
        const auto nif = AtrapaPaso([&] { return NifClienteCertificable(app, tipo, cliente); });
        if (!nif)
            return fallo(app, lugarError, QStringLiteral("Error al cerrar ventas ") + nif.error());
        if (!nif.valor())
            return fallo(app, lugarError, TextoNifNoValido());
        return std::nullopt;
    };
    if (d.partes.isEmpty()) {
        if (auto fin = rechazo(app.state<EstadoVenta>().ClienteActual))
            return fin;
    }
    for (const ParteDivision &p : d.partes)
        if (auto fin = rechazo(p.CodCli))
            return fin;
    return std::nullopt;
}

// Refunds the charges the parts of a split bill took; the sale was not
// stored.
void devuelveCargosPartes(App &app, DocumentoACerrar &d)
{
    for (const auto &[parte, cargo] : std::exchange(d.cargosPartes, {}))
        DevuelveCargoTarjeta(app, cargo);
}

// Each part of a split bill paid through the card terminal is charged its
// own amount, as a whole bill is, before the transaction: when one is not
// approved, those already approved are refunded and nothing is stored.
bool cobraTarjetaPartes(App &app, DocumentoACerrar &d)
{
    d.cargosPartes.clear();
    for (qsizetype i = 0; i < d.partes.size(); ++i) {
        const ParteDivision &p = d.partes.at(i);
        if (!EsPagoTarjetaIntegrada(app, p.CodFPago, QStringLiteral("CON"), QStringLiteral("CON")))
            continue;
        const auto cargo = AutorizaCargoTarjeta(
            app, FormateaCentimos(p.ImporteParte),
            ReferenciaVentaTarjeta(app, app.state<EstadoVenta>().TipoDocumentoVenta + d.serie));
        if (!cargo) {
            devuelveCargosPartes(app, d);
            return false;
        }
        d.cargosPartes.append({i, *cargo});
    }
    return true;
}

// The card and the cash machine collect before the sale is stored: an
// operation of this sale whose outcome is not known is settled first; a
// refused, failed or cancelled charge leaves nothing collected. False when
// the payment did not go through.
bool cobraAntesDeGuardar(App &app, DocumentoACerrar &d, int documentos)
{
    // A card or cash-machine operation of this sale whose outcome is not
    // known is settled with the operator before any new payment.
    {
        const auto &cobro = app.state<EstadoCobro>();
        const bool conTarjeta = d.partes.isEmpty()
                                && EsPagoTarjetaIntegrada(app, cobro.FormaPagoActual, cobro.FormaPago1Venta, cobro.FormaPago2Venta);
        if (!ResuelvePendientesVenta(app, d.mesa, conTarjeta ? importeTarjetaCierre(app) : QString(), d.pendientes))
            return false;
    }
    // The machine collects the cash before the transaction opens.
    IniciaPagosCajon(app);
    if (d.partes.isEmpty()) {
        AñadePagoCajon(app, app.state<DatosDocumento>(), app.state<EstadoVenta>().LineasTicket);
    } else {
        // One collection per part, each for its own amount and method.
        for (const ParteDivision &p : d.partes) {
            DatosDocumento parte = app.state<DatosDocumento>();
            parte.ImporteDocumento = p.ImporteParte;
            parte.BaseDocumento = parte.ImporteDocumento;
            parte.FormaPagoDocumento = p.CodFPago;
            parte.FormaPago1Documento = QStringLiteral("CON");
            parte.FormaPago2Documento = QStringLiteral("CON");
            parte.BoteDocumento = 0;
            AñadePagoCajon(app, parte, app.state<EstadoVenta>().LineasTicket);
        }
    }
    for (int i = 1; i <= documentos; ++i) {
        if (!CobraDocumentoCajon(app, i)) {
            DevuelvePagosCajon(app);
            return false;
        }
    }
    const PagoCajon &pago = app.state<EstadoPagosCajon>().PagosCajon.at(1);
    if (d.partes.isEmpty() && !pago.Documento.OperacionCajon.isEmpty()) {
        auto &doc = app.state<DatosDocumento>();
        doc.OperacionCajon = pago.Documento.OperacionCajon;
        doc.EntregadoDocumento = pago.Documento.EntregadoDocumento;
        doc.CambioDocumento = pago.Documento.CambioDocumento;
    }
    // The card is charged before the transaction too: a refused, failed or
    // cancelled charge never counts as paid and leaves the table open.
    if (d.partes.isEmpty()) {
        const auto &cobro = app.state<EstadoCobro>();
        // The amount and the reference (it names the till): made only when a card is charged.
        const bool conTarjeta = EsPagoTarjetaIntegrada(app, cobro.FormaPagoActual, cobro.FormaPago1Venta,
                                                       cobro.FormaPago2Venta);
        const auto referencia = [&] {
            return ReferenciaVentaTarjeta(app, d.codigoGuardado ? d.impreso.Norden
                                                                : app.state<EstadoVenta>().TipoDocumentoVenta + d.serie);
        };
        if (!CobraTarjetaVenta(app, cobro.FormaPagoActual, cobro.FormaPago1Venta, cobro.FormaPago2Venta,
                               conTarjeta ? importeTarjetaCierre(app) : QString(), conTarjeta ? referencia() : QString())) {
            EscribeLog(app, QStringLiteral("Cobro con tarjeta no realizado: la venta no se guarda"));
            DevuelvePagosCajon(app);
            return false;
        }
    } else if (!cobraTarjetaPartes(app, d)) {
        EscribeLog(app, QStringLiteral("Cobro con tarjeta no realizado: la venta no se guarda"));
        DevuelvePagosCajon(app);
        return false;
    }
    // Cash handed back for a card charged above the amount leaves the
    // machine only after the card paid; when the machine cannot pay it out
    // the charge goes back and the sale stays open.
    {
        auto &cobro = app.state<EstadoCobro>();
        if (cobro.DevolucionCajonTrasTarjeta) {
            cobro.DevolucionCajonTrasTarjeta = false;
            if (cobro.DevolucionEfectivo > 0 && !DevuelveCambioCajon(app, cobro.DevolucionEfectivo)) {
                DevuelveTarjetaVenta(app);
                DevuelvePagosCajon(app);
                return false;
            }
        }
    }
    return true;
}

// Cash handed back for a payment above the amount leaves the machine only
// now that the sale is stored; a payout that fails is told to the operator,
// who hands it back by hand.
void devuelveCambioTrasGuardar(App &app)
{
    auto &cobro = app.state<EstadoCobro>();
    if (cobro.DevolucionCajonTrasGuardar) {
        cobro.DevolucionCajonTrasGuardar = false;
        if (cobro.DevolucionEfectivo > 0 && !DevuelveCambioCajon(app, cobro.DevolucionEfectivo)) {
            EscribeLog(app, QStringLiteral("Devolución del cajón no hecha tras guardar la venta: ")
                                + FormateaCentimos(cobro.DevolucionEfectivo));
            Aviso(app, QStringLiteral("La venta está guardada. Entregue a mano ")
                           + FormateaCentimos(cobro.DevolucionEfectivo) + QStringLiteral(" de cambio."));
        }
    }
}

// The electronic receipts of the stored sale: the card terminal's, or the
// one the receipt identifier taken on the payment screen asks for.
void enviaRecibosElectronicos(App &app, const DocumentoACerrar &d, QString importeTarjeta)
{
    // A sale the card terminal charged sends its electronic receipt.
    if (!importeTarjeta.isEmpty()) {
        const QString documento = app.state<EstadoCierreVenta>().CodigoDocumento;
        QString sinCambio = QStringLiteral("0");
        IntentaPaso(app, QStringLiteral("Recibo electronico "), [&] {
            EnviarReceverSiProcede(app, documento.left(1), documento.mid(1, 1), documento.mid(2), importeTarjeta, sinCambio);
        });
    }
    // The receipt identifier taken on the payment screen sends the stored
    // documents that neither the card terminal nor the cash machine sent
    // already; it serves this sale only.
    {
        auto &recever = app.state<EstadoRecever>().ClienteRecever;
        if (!vacio(recever.trimmed()) && importeTarjeta.isEmpty()) {
            const QStringList codigos = d.codigosPartes.isEmpty() ? QStringList{d.codigo} : d.codigosPartes;
            const auto &pagos = app.state<EstadoPagosCajon>().PagosCajon;
            for (qsizetype i = 0; i < codigos.size(); ++i) {
                if (i + 1 < pagos.size() && !pagos.at(i + 1).Documento.OperacionCajon.isEmpty())
                    continue;
                const QString documento = codigos.at(i);
                QString pagado = FormateaCentimos(app.state<DatosDocumento>().EntregadoDocumento);
                QString cambio = FormateaCentimos(app.state<DatosDocumento>().CambioDocumento);
                IntentaPaso(app, QStringLiteral("Recibo electronico "), [&] {
                    EnviarReceverSiProcede(app, documento.left(1), documento.mid(1, 1), documento.mid(2), pagado, cambio);
                });
            }
        }
        recever.clear();
    }
}

// The common tail of both keys: the cash machine, the card terminal, the
// transaction, the output. Nothing when the table's lines changed under the
// payment: the sale is rolled back, the payments returned, and the payment
// opens again.
// The seated reservation's prepayment pays its part of a whole sale: a
// single method becomes two, the prepayment first and the method chosen for
// the rest (the payment screen has made them so already). A sale paid with
// two other methods (the QR payments received and another) has no place
// for it: the store pays it back (DevuelvePrepagoNoAplicado).
void pagaConPrepago(App &app, DocumentoACerrar &d)
{
    auto &cobro = app.state<EstadoCobro>();
    d.prepago = 0;
    const bool conPrepago = cobro.FormaPagoActual == u"XXX" && cobro.FormaPago1Venta == kFormaPagoPrepago;
    if (d.parcial || !d.partes.isEmpty()) {
        if (conPrepago)
            throw CierreRechazado(QStringLiteral("El prepago de la reserva no se aplica a un cobro dividido"));
        return;
    }
    if (conPrepago) {
        d.prepago = cobro.ImportePago1;
        return;
    }
    // Only a table opened with a reservation is looked at (no statement
    // otherwise).
    if (cobro.FormaPagoActual == u"XXX" || cobro.TotalACobrar <= 0
        || app.state<EstadoPantallaVentas>().ReservaActiva.trimmed().isEmpty())
        return;
    const Centimos disponible = PrepagoDisponibleMesa(app, d.mesa);
    if (disponible <= 0)
        return;
    auto &doc = app.state<DatosDocumento>();
    const QString forma = cobro.FormaPagoActual.isEmpty() ? QStringLiteral("CON") : cobro.FormaPagoActual;
    d.prepago = std::min(disponible, cobro.TotalACobrar);
    cobro.FormaPagoActual = QStringLiteral("XXX");
    cobro.FormaPago1Venta = kFormaPagoPrepago;
    cobro.ImportePago1 = d.prepago;
    cobro.FormaPago2Venta = forma;
    cobro.ImportePago2 = cobro.TotalACobrar - d.prepago;
    cobro.ImporteEntregado = cobro.ImportePago2;
    doc.FormaPagoDocumento = cobro.FormaPagoActual;
    doc.FormaPago1Documento = cobro.FormaPago1Venta;
    doc.FormaPago2Documento = forma;
    doc.EntregadoDocumento = cobro.ImportePago2;
}

// The prepayment's surplus, recorded as paid back with the sale, is handed
// over: through the cash machine when the till has one.
void devuelveSobrantePrepago(App &app, const DocumentoACerrar &d)
{
    if (d.prepagoSobrante <= 0)
        return;
    if (app.state<EstadoCajon>().ConCajonAuto && !DevuelveCambioCajon(app, d.prepagoSobrante))
        return;
    Aviso(app, (d.prepago > 0 ? QStringLiteral("Resto del prepago devuelto en efectivo: ")
                              : QStringLiteral("Prepago devuelto en efectivo: "))
                   + FormateaCentimos(d.prepagoSobrante));
}

std::optional<FinCierre> cierra(App &app, DocumentoACerrar &d, const QString &lugarError)
{
    try {
        pagaConPrepago(app, d);
    } catch (const CierreRechazado &e) {
        d.abierta.reset();
        return fallo(app, lugarError, e.texto());
    } catch (const std::exception &e) {
        d.abierta.reset();
        return fallo(app, lugarError, QStringLiteral("Error al cerrar ventas ") + TextoError(e));
    }
    // A transaction opened with the table's read is kept only when nothing
    // below talks to the operator or a device before the sale is stored.
    if (d.abierta) {
        const auto &cobro = app.state<EstadoCobro>();
        if (d.pendientes != false || !d.partes.isEmpty() || cobro.DevolucionCajonTrasTarjeta
            || app.state<EstadoFacturacionCertificada>().FacturacionCertificada || app.state<EstadoCajon>().ConCajonAuto
            || EsPagoTarjetaIntegrada(app, cobro.FormaPagoActual, cobro.FormaPago1Venta, cobro.FormaPago2Venta))
            d.abierta.reset();
    }
    if (auto fin = rechazoNifCierre(app, d, lugarError))
        return fin;
    const int documentos = d.partes.isEmpty() ? 1 : int(d.partes.size());
    if (!cobraAntesDeGuardar(app, d, documentos))
        return FinCierre::Cancelada;
    const auto devuelveCobro = [&] {
        DevuelvePagosCajon(app);
        DevuelveTarjetaVenta(app);
        devuelveCargosPartes(app, d);
    };
    // The lines the storing and what follows it log come in a burst: the
    // day log's file is looked up once for them.
    LoteLog lote(app);
    // A connection lost while the sale is stored rolls the whole sale back;
    // once reconnected the sale is stored again from the start, once.
    for (int intento = 1;; ++intento) {
        try {
            guardaVenta(app, d);
            anotaVentaGuardada(app, d);
            break;
        } catch (const MesaCambiada &) {
            devuelveCobro();
            return std::nullopt;
        } catch (const std::exception &e) {
            if (!conexionPerdidaCierre(app, e)) {
                devuelveCobro();
                if (const auto *r = dynamic_cast<const CierreRechazado *>(&e))
                    return fallo(app, lugarError, r->texto());
                EscribeLog(app, QStringLiteral("f12") + TextoErrorRegistro(e));
                EscribeLog(app, QStringLiteral("Se cancela el pago"));
                return fallo(app, lugarError, QStringLiteral("Error al cerrar ventas ") + TextoError(e));
            }
            EscribeLog(app, QStringLiteral("Conexion perdida al guardar la venta, se deshace: ") + TextoErrorRegistro(e));
            const bool enServidor = !app.state<AjustesConexion>().ModoOffline;
            ReconectaBaseDatos(app);
            const bool conectada = BasePrincipal(app).isOpen();
            // Moved onto the offline database: the sale is stored there in
            // the till's offline series, from the lines the till carried.
            if (enServidor && app.state<AjustesConexion>().ModoOffline) {
                d.serie = app.state<AjustesCaja>().SerieTerminal;
                d.cobradas = lineasCobradas(app.state<EstadoVenta>().LineasTicket);
            }
            // The commit was sent and its answer lost: the database tells
            // whether the sale is stored, and until it does nothing is
            // stored again nor any payment given back.
            if (conectada && d.confirmando) {
                const std::optional<bool> guardada = ventaGuardada(app, d.codigo);
                if (!guardada) {
                    EscribeLog(app, QStringLiteral("No se sabe si la venta quedó guardada ") + d.codigo);
                    return fallo(app, lugarError,
                                 QStringLiteral("Se ha perdido la conexión mientras se guardaba la venta ") + d.codigo
                                     + QStringLiteral(" y no se ha podido comprobar si quedó guardada. "
                                                      "Cuando vuelva la conexión, mire la mesa y los tickets antes de cobrarla de nuevo."));
                }
                if (*guardada) {
                    EscribeLog(app, QStringLiteral("La venta se guardó antes de perder la conexión ") + d.codigo);
                    anotaVentaGuardada(app, d);
                    break;
                }
            }
            if (conectada && intento < kIntentosVenta) {
                EscribeLog(app, QStringLiteral("Se repite la venta tras reconectar"));
                continue;
            }
            devuelveCobro();
            return fallo(app, lugarError,
                         QStringLiteral("Se ha perdido la conexión con la base de datos mientras se guardaba la venta. "
                                        "La venta no se ha guardado y la mesa sigue abierta: cóbrela de nuevo."));
        }
    }
    // The QR payments the sale took are handled now that it is stored.
    if (!d.pagosQr.isEmpty())
        IntentaPaso(app, QStringLiteral("MarcaZapperTratado "), [&] { MarcaZapperTratado(app, d.pagosQr); });
    // The postcode of the stored documents, when the setting asks for it.
    if (app.state<ParametrosCocina>().CodigoPostalPedir)
        PideCodigoPostalDocumentos(app, d.codigosPartes.isEmpty() ? QStringList{d.codigo} : d.codigosPartes);
    for (int i = 1; i <= documentos; ++i) {
        DesmarcaPagoCajon(app, i);
        AnotaPagoCajon(app, i);
    }
    devuelveCambioTrasGuardar(app);
    devuelveSobrantePrepago(app, d);
    // The approved charge is recorded with the stored document; the sale
    // stays stored when the record cannot be written, and the operator is told.
    QString importeTarjeta = app.state<EstadoTarjeta>().CargoVentaImporte;
    if (const auto r = IntentaPaso(app, QStringLiteral("Error al registrar el cobro con tarjeta "),
                                   [&] { RegistraTarjetaVenta(app, app.state<EstadoCierreVenta>().CodigoDocumento); });
        !r)
        Aviso(app, QStringLiteral("La venta está guardada, pero no se pudo registrar el cobro con tarjeta: ") + r.error());
    for (const auto &[parte, cargo] : std::exchange(d.cargosPartes, {})) {
        if (const auto r = IntentaPaso(app, QStringLiteral("Error al registrar el cobro con tarjeta "),
                                       [&] { RegistraCargoTarjeta(app, cargo, d.codigosPartes.value(parte)); });
            !r)
            Aviso(app, QStringLiteral("La venta está guardada, pero no se pudo registrar el cobro con tarjeta: ")
                           + r.error());
    }
    enviaRecibosElectronicos(app, d, importeTarjeta);
    EscribeLog(app, QStringLiteral("Estoy despues de transaccion ok"));
    recargasVendidas(app, d);
    despuesDeGuardar(app, d.mesa);
    if (!d.hotel.HabitacionHotel.isEmpty())
        cargaHabitacion(app, d);
    if (d.partes.isEmpty())
        SalidaTrasCobro(app);
    else
        salidaPartes(app, d);
    firmaVentaCierre(app);
    // A sale of shop credit lines is credited back at once.
    if (d.conAbonoTienda)
        AbonaVentaTienda(app, d.codigosPartes.isEmpty() ? QStringList{d.codigo} : d.codigosPartes);
    app.state<EstadoCobro>().DivisorCuenta = 1;
    if (!d.hotel.HabitacionHotel.isEmpty()) {
        auto &impreso = app.state<DocumentoImpreso>();
        impreso.HabitacionHotel.clear();
        impreso.ClienteHotel.clear();
        impreso.ApellidosClienteHotel.clear();
        impreso.DniClienteHotel.clear();
    }
    app.state<AjustesImpresion>().ImprimeTicket = app.state<AjustesImpresion>().ImprimeTicketFijo;
    return FinCierre::Cobrada;
}

// The payment the screen settled, into the sale's payment state that the
// closing stores and prints.
void guardaResultadoCobro(App &app, const ResultadoCobro &r)
{
    auto &cobro = app.state<EstadoCobro>();
    auto &doc = app.state<DatosDocumento>();
    cobro.TotalACobrar = r.Total;
    cobro.FormaPagoActual = r.FormaPago;
    cobro.DescripcionFormaPagoDocumento = r.DescripcionFormaPago;
    if (r.Pagos.size() == 2) {
        cobro.FormaPago1Venta = r.Pagos[0].Forma;
        cobro.FormaPago2Venta = r.Pagos[1].Forma;
        cobro.ImportePago1 = r.Pagos[0].Importe;
        cobro.ImportePago2 = r.Pagos[1].Importe;
    }
    cobro.HayPropina = r.Propina > 0;
    cobro.ImportePropina = r.Propina;
    cobro.DevolucionEfectivo = r.DevolucionEfectivo;
    cobro.DevolucionCajonTrasTarjeta = r.DevolucionTrasTarjeta;
    doc.ImporteDocumento = r.Total;
    doc.EntregadoDocumento = r.Entregado;
    doc.CambioDocumento = r.Cambio;
}

// Steps shared by both keys before the payment: the table still holds its
// lines, it is read, the totals are made.
std::optional<FinCierre> preparaCierre(App &app, DocumentoACerrar &d)
{
    auto &venta = app.state<EstadoVenta>();
    auto &cobro = app.state<EstadoCobro>();
    auto &doc = app.state<DatosDocumento>();
    d.mesa = venta.MesaActual;
    // Offline without a series of its own a number would collide with
    // another till's.
    if (const auto &aj = app.state<AjustesConexion>(); aj.ModoOffline && aj.VentaOfflineSinSerie)
        return fallo(app, QStringLiteral("Venta OFFLINE sin serie: "), TextoVentaOfflineSinSerie());

    QString mesa = d.mesa;
    const std::optional<MesaYTotal> leida = d.abierta ? d.abierta->leida : leeMesaYTotal(app, mesa);
    bool recargada = false;
    if (leida ? TavaciaMesaConImporte(app, mesa, leida->importe, &recargada) : TavaciaMesa(app, mesa)) {
        // Another till has settled the table: nothing is left to pay.
        venta.LineasTicket = QList<LineaTicket>{LineaTicket{}};
        venta.SiguienteLinea = 1;
        return FinCierre::MesaVaciada;
    }
    MuestraBotonTotal(app, false);
    BorrarOrdenesCocina(app, d.mesa);
    if (estalamesavacia(app)) {
        CierraMesaSinLineas(app, d.mesa);
        return FinCierre::SinLineas;
    }
    // A table reloaded because another till changed it is read again.
    d.impreso = leida && !recargada ? leida->impreso : leeImpreso(app, d.mesa);
    if (leida)
        d.pendientes = leida->pendientes;
    d.codigoGuardado = tieneCodigo(d.impreso);
    cobro.TicketAsignado = d.codigoGuardado ? d.impreso.Norden : QString();
    cobro.TipoDocumentoElegido = d.codigoGuardado ? d.impreso.Norden.left(1) : d.impreso.F12;
    venta.TipoDocumentoVenta = cobro.TipoDocumentoElegido;
    venta.AplicaRecargoEquivalencia = false;

    cobro.DosFormasPago = false;
    cobro.ImporteBote = 0;
    cobro.ImpresoraElegida.clear();
    cobro.DivisorCuenta = 1;
    cobro.DevolucionEfectivo = 0;
    cobro.DevolucionCajonTrasTarjeta = false;
    cobro.DevolucionCajonTrasGuardar = false;
    app.state<EstadoClienteVenta>().ApuntaPuntos = false;
    doc = DatosDocumento{};
    venta.DescuentoActual = 0;
    cobro.DescuentoDocumento = 0;
    cobro.ImporteDescuentoDocumento = 0;
    cobro.ImporteDescontado = 0;
    app.state<EstadoCierreVenta>() = EstadoCierreVenta{};
    CalculaTotalesVenta(app, d.impreso.IvaIncluido);
    d.serie = app.state<AjustesCaja>().SerieTerminal;
    // No payment starts while another till signs in this series.
    if (app.state<EstadoFacturacionCertificada>().FacturacionCertificada)
        InsertaDocumentoConcatenaBloqueoPrevio(app, QString());
    d.cobradas = lineasCobradas(venta.LineasTicket);
    return std::nullopt;
}

// The table's lines changed while it was being paid: they are loaded again
// and the operator is told before the payment opens with the new total.
QString reabreCobro(App &app, const QString &mesa)
{
    QString m = mesa;
    RecargaMesa(app, m);
    return QStringLiteral("La cuenta ha cambiado en otro terminal mientras se cobraba y la venta no se ha guardado. "
                          "Nuevo total: ");
}

FinCierre cobraMesa(App &app, QString aviso);

} // namespace

bool PreciosConIva(App &app, const QString &mesa)
{
    if (const auto anotado = PreciosConIvaAnotados(app, mesa))
        return *anotado;
    return leeImpreso(app, mesa).IvaIncluido;
}

FinCierre CobraMesa(App &app) { return cobraMesa(app, QString()); }

namespace {

// A sale of entrance tickets, where the till prints them: one document per
// ticket, each printed as "Entradas", the amount shared out equally (the
// last taking the odd cents). Not for a card paid through the terminal,
// which charges the sale once: that sale stays one document.
QList<ParteDivision> partesEntradas(App &app, const DocumentoACerrar &d, const ResultadoCobro &r)
{
    if (!app.state<AjustesImpresion>().ImprimeEntradas || d.parcial || !d.impreso.IvaIncluido)
        return {};
    const auto &cobro = app.state<EstadoCobro>();
    if (EsPagoTarjetaIntegrada(app, cobro.FormaPagoActual, cobro.FormaPago1Venta, cobro.FormaPago2Venta))
        return {};
    double entradas = 0;
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (lineas.at(i).TipoArticulo == u"G")
            entradas += lineas.at(i).Cantidad;
    const qint64 n = qint64(std::floor(entradas + 1e-9));
    if (n <= 1 || n > 50 || r.Total <= 0)
        return {};
    QList<ParteDivision> partes;
    const Centimos unidad = r.Total / n;
    for (qint64 i = 0; i < n; ++i) {
        ParteDivision p;
        p.CodModif = QStringLiteral("Entradas");
        p.CantidadModifica = QStringLiteral("1");
        p.CodCli = vacio(app.state<EstadoVenta>().ClienteActual) ? QStringLiteral("0") : app.state<EstadoVenta>().ClienteActual;
        p.CodFPago = cobro.FormaPagoActual == u"XXX" ? QStringLiteral("CON") : cobro.FormaPagoActual;
        p.DescripcionFPago = cobro.DescripcionFormaPagoDocumento;
        p.ImporteParte = i + 1 == n ? r.Total - unidad * (n - 1) : unidad;
        p.ImporteInicialParte = p.ImporteParte;
        p.ImporteTotalDivision = r.Total;
        partes << p;
    }
    if (partes.constLast().ImporteParte <= 0 || unidad <= 0)
        return {};
    return partes;
}

// The payment screen and what it settled, into the sale's state; an end
// when the operator left it.
std::optional<FinCierre> pantallaCobro(App &app, DocumentoACerrar &d)
{
    auto &venta = app.state<EstadoVenta>();
    auto &cobro = app.state<EstadoCobro>();
    auto &doc = app.state<DatosDocumento>();
    // The payment screen.
    const bool impresa = d.codigoGuardado && d.impreso.Impreso;
    app.state<AjustesImpresion>().ImprimeTicket = app.state<AjustesImpresion>().ImprimeTicketFijo;
    // What the screen does may leave a payment pending: it is read again.
    d.pendientes.reset();
    FrmCobrar pantalla(app);
    pantalla.Inicializar = false;
    pantalla.TicketAsignado = cobro.TicketAsignado;
    pantalla.Impreso = impresa;
    pantalla.TipoImpresionEsAlbaran = impresa ? d.impreso.Norden.startsWith(u'A') : true;
    pantalla.ImporteSinIva = cobro.ImporteSinIva;
    pantalla.ComoTaIva = d.impreso.IvaIncluido;
    pantalla.PAgoParcial = d.parcial;
    pantalla.ImportePrepagado = d.parcial || app.state<EstadoPantallaVentas>().ReservaActiva.trimmed().isEmpty()
                                    ? 0
                                    : PrepagoDisponibleMesa(app, d.mesa);
    RefrescaPantallaVentas(app);
    app.dialogs().show(pantalla);
    if (!pantalla.Resultado()) {
        app.state<AjustesImpresion>().ImprimeTicket = app.state<AjustesImpresion>().ImprimeTicketFijo;
        return FinCierre::Cancelada;
    }
    const ResultadoCobro &resultado = *pantalla.Resultado();
    // A type change on the screen drops the table's code unless the
    // document stays a delivery note.
    if (d.codigoGuardado && venta.TipoDocumentoVenta != u"A" && pantalla.TipoImpresionEsAlbaran)
        d.codigoGuardado = false;
    if (d.codigoGuardado && venta.TipoDocumentoVenta != d.impreso.Norden.left(1))
        d.codigoGuardado = false;
    if (cobro.CierraComoAlbaran)
        venta.TipoDocumentoVenta = QStringLiteral("A");

    // The sale's amounts with the screen's offers and discount, then
    // the payment the screen settled; the lines stored must add up to
    // its amount.
    CalculaTotalesVenta(app, d.impreso.IvaIncluido);
    guardaResultadoCobro(app, resultado);
    d.cobradas = conLineasAnadidas(d.cobradas, {}, resultado.LineasCambiadas);
    d.anadidas = resultado.LineasAnadidas;
    d.vales = resultado.Vales;
    d.saldos = resultado.Saldos;
    d.bonos = resultado.Bonos;
    d.partes = resultado.Partes;
    d.hotel = resultado.Hotel;
    d.pagosQr = resultado.PagosQrDe;
    if (d.partes.isEmpty() && d.hotel.HabitacionHotel.isEmpty())
        d.partes = partesEntradas(app, d, resultado);
    // Prices without VAT, or a customer paying the equivalence surcharge:
    // each part pays its own document's total, known before anything is
    // collected.
    d.tecleadasPartes.clear();
    if (!d.partes.isEmpty() && (!d.impreso.IvaIncluido || venta.AplicaRecargoEquivalencia)) {
        for (const ParteDivision &p : d.partes)
            d.tecleadasPartes << p.ImporteParte;
        const QList<LineasDocumento> documentos =
            repartePartes(preparaLineasDocumento(app, DameLineasMesa(app, d.mesa), d.impreso.IvaIncluido, d.parcial),
                          d.tecleadasPartes, d.impreso.IvaIncluido);
        if (documentos.isEmpty())
            throw CierreRechazado(QStringLiteral("Las partes no suman el total de la venta"));
        for (qsizetype i = 0; i < d.partes.size(); ++i)
            d.partes[i].ImporteParte = documentos.at(i).totales.total;
    }
    // A part paid with a prepaid card is taken off its balance with the
    // sale, in its transaction: a balance spent meanwhile refuses the sale
    // whole and nothing is taken.
    for (const ParteDivision &p : std::as_const(d.partes))
        if (p.CodFPago == u"TJE")
            d.saldos << MovimientoSaldo{p.CodCli, p.ImporteParte,
                                        QStringLiteral("Pago Div. ") + app.state<ParametrosDocumentos>().TextoDocF,
                                        p.NombreCliente};
    cobro.DivisorCuenta = d.partes.isEmpty() ? 1 : int(d.partes.size());
    cobro.ImporteBote = cobro.HayPropina ? cobro.ImportePropina : 0;
    doc.ImporteDocumento = cobro.TotalACobrar;
    doc.FormaPagoDocumento = cobro.FormaPagoActual;
    doc.BoteDocumento = cobro.ImporteBote;
    cobro.CambioVenta = doc.CambioDocumento;
    return std::nullopt;
}

// One pass of the pay key; `aviso`, when given, is shown before the payment
// screen followed by the total to pay. Nothing when the payment must open
// again.
std::optional<FinCierre> cobraMesaUnaVez(App &app, const QString &aviso)
{
    auto &cobro = app.state<EstadoCobro>();
    DocumentoACerrar d;
    try {
        if (auto fin = preparaCierre(app, d))
            return *fin;
        if (!aviso.isEmpty())
            Aviso(app, aviso + FormateaCentimos(cobro.TotalACobrar) + u' ' + app.state<ParametrosMoneda>().SimboloMoneda);

        if (const auto fin = pantallaCobro(app, d))
            return *fin;
    } catch (const std::exception &e) {
        return falloAntesDeGuardar(app, e, QStringLiteral("Error pago contado "), QStringLiteral("Error al cerrar ventas ") + TextoError(e));
    }
    return cierra(app, d, QStringLiteral("Error pago contado "));
}

FinCierre cobraMesa(App &app, QString aviso)
{
    for (;;) {
        if (const auto fin = cobraMesaUnaVez(app, aviso))
            return *fin;
        aviso = reabreCobro(app, app.state<EstadoVenta>().MesaActual);
    }
}

} // namespace

FinCierre CobraParcial(App &app)
{
    auto &venta = app.state<EstadoVenta>();
    DocumentoACerrar d;
    d.parcial = true;
    QList<LineaTicket> tabla;
    try {
        if (app.state<AjustesCaja>().PedidosMesa == venta.MesaActual && app.state<ParametrosCocina>().ModoPedidos) {
            Aviso(app, QStringLiteral("Boton no habilitado en pedidos, seleccione preticket"));
            return FinCierre::Cancelada;
        }
        if (auto fin = preparaCierre(app, d))
            return *fin;
        tabla = venta.LineasTicket;
        QList<LineaTicket> elegidas;
        {
            FrmCobroParcial picker(app, d.mesa);
            app.dialogs().show(picker);
            if (!picker.Resultado())
                return FinCierre::Cancelada;
            elegidas = *picker.Resultado();
        }
        // The picked lines are the sale; it takes a number of its own.
        d.codigoGuardado = false;
        app.state<EstadoCobro>().TicketAsignado.clear();
        venta.LineasTicket = elegidas;
        venta.TipoDocumentoVenta = d.impreso.F12;
        CalculaTotalesVenta(app, d.impreso.IvaIncluido);
        if (const auto fin = pantallaCobro(app, d)) {
            venta.LineasTicket = tabla;
            return *fin;
        }
    } catch (const std::exception &e) {
        if (!tabla.isEmpty())
            venta.LineasTicket = tabla;
        return falloAntesDeGuardar(app, e, QStringLiteral("Error pago contado "), QStringLiteral("Error al cerrar ventas ") + TextoError(e));
    }
    const auto fin = cierra(app, d, QStringLiteral("Error pago contado "));
    // What is left of the table, whatever the outcome.
    QString mesa = d.mesa;
    IntentaPaso(app, QStringLiteral("RecargaMesa "), [&] { RecargaMesa(app, mesa); });
    if (!fin) {
        Aviso(app, QStringLiteral("La cuenta ha cambiado en otro terminal mientras se cobraba y el cobro parcial no se "
                                  "ha guardado."));
        return FinCierre::Cancelada;
    }
    return *fin;
}

namespace {

// The payment of a sale closed without the payment screen: one method for
// the whole amount, handed over exactly, no change and no tip.
void pagoUnico(App &app, const QString &codigo, const QString &descripcion)
{
    auto &cobro = app.state<EstadoCobro>();
    auto &doc = app.state<DatosDocumento>();
    cobro.FormaPagoActual = codigo;
    cobro.FormaPago1Venta = codigo;
    cobro.FormaPago2Venta = codigo;
    cobro.ImportePago1 = 0;
    cobro.ImportePago2 = 0;
    cobro.CambioVenta = 0;
    cobro.ModificadorImpresionVenta = QStringLiteral("0");
    cobro.CantidadModificadorVenta = QStringLiteral("0");
    cobro.HayPropina = false;
    cobro.ImportePropina = 0;
    cobro.DescripcionFormaPagoDocumento = descripcion;
    doc.ImporteDocumento = cobro.TotalACobrar;
    doc.FormaPagoDocumento = codigo;
    doc.FormaPago1Documento = codigo;
    doc.FormaPago2Documento = codigo;
    doc.EntregadoDocumento = cobro.TotalACobrar;
    doc.CambioDocumento = 0;
    cobro.ImporteEntregado = cobro.TotalACobrar;
    cobro.ImporteDevolucion = 0;
}

// pagoUnico under the name the payment methods list gives `codigo` (its
// last entry of that code), `sinListar` when it lists none.
void pagoUnicoListado(App &app, const QString &codigo, const QString &sinListar)
{
    QString descripcion = sinListar;
    for (const FormaPagoLista &f : app.state<CatalogoCobros>().ListaFormasPago)
        if (f.Codigo == codigo)
            descripcion = f.Descripcion;
    pagoUnico(app, codigo, descripcion);
}

} // namespace

FinCierre CobraContado(App &app)
{
    auto &venta = app.state<EstadoVenta>();
    DocumentoACerrar d;
    try {
        if (app.state<AjustesCaja>().PedidosMesa == venta.MesaActual && app.state<ParametrosCocina>().ModoPedidos) {
            Aviso(app, QStringLiteral("Boton no habilitado en pedidos, seleccione preticket"));
            return FinCierre::Cancelada;
        }
        // Read under the table's lock when the sale can be stored at once.
        d.abierta = leeMesaYTotal(app, venta.MesaActual, AbreTransaccion{});
        if (auto fin = preparaCierre(app, d))
            return *fin;
        if (albaranPorPantalla(app, d.impreso)) {
            d.abierta.reset();
            return CobraMesa(app);
        }
        if (!d.impreso.Impreso && d.codigoGuardado)
            d.codigoGuardado = false;
        // The offers in force take the lines before the amounts are made.
        if (AplicaOfertasVenta(app) || app.state<EstadoVenta>().DescuentoActual != 0)
            CalculaTotalesVenta(app, d.impreso.IvaIncluido);

        pagoUnico(app, QStringLiteral("CON"), QStringLiteral("Contado"));
        app.state<AjustesImpresion>().ImprimeTicket = app.state<AjustesImpresion>().ImprimeContado;
    } catch (const std::exception &e) {
        d.abierta.reset();
        return falloAntesDeGuardar(app, e, QStringLiteral("Error pago contado "), QStringLiteral("Error pago contado.") + TextoError(e));
    }
    if (const auto fin = cierra(app, d, QStringLiteral("Error pago contado ")))
        return *fin;
    // The amount no longer matches the table: the payment screen takes over
    // with the new total.
    return cobraMesa(app, reabreCobro(app, d.mesa));
}

FinCierre CobraConFecha(App &app, const QDateTime &momento)
{
    DocumentoACerrar d;
    struct Fecha {
        App &app;
        ~Fecha() { app.state<FechaCierreElegida>().Momento = QDateTime(); }
    } fecha{app};
    app.state<FechaCierreElegida>().Momento = QDateTime(momento.date(), QTime(momento.time().hour(), momento.time().minute()));
    try {
        if (auto fin = preparaCierre(app, d))
            return *fin;
        // A table that brought a delivery-note code keeps it; any other
        // closes as a new delivery note.
        if (!(d.codigoGuardado && d.impreso.Norden.startsWith(u'A'))) {
            d.codigoGuardado = false;
            app.state<EstadoVenta>().TipoDocumentoVenta = QStringLiteral("A");
            app.state<EstadoCobro>().TipoDocumentoElegido = QStringLiteral("A");
        }
        pagoUnicoListado(app, QStringLiteral("CRE"), QStringLiteral("Credito"));
        app.state<AjustesImpresion>().ImprimeTicket = true;
    } catch (const std::exception &e) {
        return fallo(app, QStringLiteral("Error pago albaranes "), QStringLiteral("Error pago albaranes ") + TextoError(e));
    }
    if (const auto fin = cierra(app, d, QStringLiteral("Error pago albaranes ")))
        return *fin;
    return FinCierre::Fallida;
}

FinCierre CobraTarjeta(App &app)
{
    auto &venta = app.state<EstadoVenta>();
    DocumentoACerrar d;
    try {
        // A QR payment already received for the table's document, or a
        // customer who pays the equivalence surcharge: only the payment
        // screen settles them.
        const EstadoImpreso impreso = leeImpreso(app, venta.MesaActual);
        if (tieneCodigo(impreso) && DameImportePagadoZapper(app, impreso.Norden) > 0)
            return CobraMesa(app);
        const QString cliente = venta.ClienteActual;
        if (!cliente.isEmpty() && cliente != u"0" && BuscaClienteCobro(app, cliente).RecargoEquivalencia)
            return CobraMesa(app);
        if (app.state<AjustesCaja>().PedidosMesa == venta.MesaActual && app.state<ParametrosCocina>().ModoPedidos) {
            Aviso(app, QStringLiteral("Boton no habilitado en pedidos, seleccione preticket"));
            return FinCierre::Cancelada;
        }
        if (auto fin = preparaCierre(app, d))
            return *fin;
        if (d.codigoGuardado && d.impreso.Norden.startsWith(u'A') && app.state<ParametrosDocumentos>().AlbaranPagoContado)
            return CobraMesa(app);
        // More than one event ticket is shared out on the payment screen.
        if (app.state<AjustesImpresion>().ImprimeEntradas) {
            double entradas = 0;
            for (qsizetype i = 1; i < venta.LineasTicket.size(); ++i)
                if (venta.LineasTicket.at(i).TipoArticulo == u"G")
                    entradas += venta.LineasTicket.at(i).Cantidad;
            if (entradas > 1)
                return CobraMesa(app);
        }
        if (!d.impreso.Impreso && d.codigoGuardado)
            d.codigoGuardado = false;
        if (AplicaOfertasVenta(app) || venta.DescuentoActual != 0)
            CalculaTotalesVenta(app, d.impreso.IvaIncluido);

        pagoUnicoListado(app, QStringLiteral("TAR"), QStringLiteral("Tarjeta"));
        app.state<AjustesImpresion>().ImprimeTicket = app.state<AjustesImpresion>().ImprimeTicketFijo;
    } catch (const std::exception &e) {
        return falloAntesDeGuardar(app, e, QStringLiteral("Error pago contado "), QStringLiteral("Error pago tarjeta.") + TextoError(e));
    }
    if (const auto fin = cierra(app, d, QStringLiteral("Error pago contado ")))
        return *fin;
    return cobraMesa(app, reabreCobro(app, d.mesa));
}

FinCierre CobraPedidoOnline(App &app, const QString &forma)
{
    DocumentoACerrar d;
    const QString codigo = forma.trimmed().isEmpty() ? QStringLiteral("CON") : forma.trimmed();
    try {
        if (auto fin = preparaCierre(app, d))
            return *fin;
        // A delivery note assigned before, paid on the spot, goes through
        // the payment screen.
        if (d.codigoGuardado && d.impreso.Norden.startsWith(u'A') && app.state<ParametrosDocumentos>().AlbaranPagoContado)
            return CobraMesa(app);
        if (!d.impreso.Impreso && d.codigoGuardado)
            d.codigoGuardado = false;
        // A table without its number whose mark is "A" or "TA0" takes the
        // document type of a method that prints.
        const bool tipoDeLaForma = d.impreso.Norden == u"A" || d.impreso.Norden == u"TA0";
        QString descripcion = codigo == u"CON" ? QStringLiteral("Contado") : codigo;
        for (const FormaPagoLista &f : app.state<CatalogoCobros>().ListaFormasPago)
            if (f.Codigo == codigo) {
                descripcion = f.Descripcion;
                if (tipoDeLaForma && (f.TipoImpresion == u"T" || f.TipoImpresion == u"F")) {
                    app.state<EstadoVenta>().TipoDocumentoVenta = f.TipoImpresion;
                } else if (f.TipoImpresion == u"A") {
                    if (d.codigoGuardado && !d.impreso.Norden.startsWith(u'A'))
                        d.codigoGuardado = false;
                    app.state<EstadoVenta>().TipoDocumentoVenta = QStringLiteral("A");
                }
            }
        // An order keeps the prices it was taken at: the till's offers do
        // not apply to it.
        if (app.state<EstadoVenta>().DescuentoActual != 0)
            CalculaTotalesVenta(app, d.impreso.IvaIncluido);
        pagoUnico(app, codigo, descripcion);
    } catch (const std::exception &e) {
        return fallo(app, QStringLiteral("Error cobro pedido "), QStringLiteral("Error cobro pedido.") + TextoError(e));
    }
    if (const auto fin = cierra(app, d, QStringLiteral("Error cobro pedido ")))
        return *fin;
    return cobraMesa(app, reabreCobro(app, d.mesa));
}

} // namespace tpv
