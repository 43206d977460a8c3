#include "sales/cierre_venta_interno.h"
#include "core/descripcion_calificador.h"
#include "core/sistema.h"
#include "customers/recargo_equivalencia.h"

namespace tpv {

namespace {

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

} // namespace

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

namespace {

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

} // namespace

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

namespace {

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

} // namespace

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

namespace {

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

} // namespace

// A delivery note assigned before and paid on the spot goes through the
// payment screen.
bool albaranPorPantalla(App &app, const EstadoImpreso &e)
{
    return tieneCodigo(e) && e.Norden.startsWith(u'A') && app.state<ParametrosDocumentos>().AlbaranPagoContado;
}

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

namespace {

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

} // namespace

// `lineasVenta` (a partial payment): the lines are LineasTicket in every
// case; otherwise the table's rows and the lines the payment added
// (`anadidas`). `division`: the lines of a split bill, whose descriptions
// are stored as the lines hold them.
LineasDocumento preparaLineasDocumento(App &app, db::Recordset filasMesa, bool ivaIncluido, bool lineasVenta,
                                       const QList<LineaTicket> &anadidas, bool division)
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
            const int calificador = rs.columnIndex(QStringLiteral("Calificador5"));
            lineas.reserve(rs.recordCount());
            for (rs.moveFirst(); !rs.eof(); rs.moveNext())
                lineas << FuenteLineaDocumento{rs.text(codigo),       rs.text(familia),       rs.text(descripcion),
                                               rs.text(tipo),         rs.text(operador),      rs.number(cantidad),
                                               rs.number(punitario),  rs.number(precio),      rs.number(iva),
                                               calificador >= 0 ? int(rs.number(calificador)) : 0};
        }
        for (const LineaTicket &l : anadidas)
            lineas << FuenteLineaDocumento{l.Codigo,   l.CodigoFamilia, l.Descripcion, l.TipoArticulo, l.Operador,
                                           l.Cantidad, l.Punitario,     l.Precio,      l.IvaArticulo,  l.Calificador5};
    } else {
        // The sale's own lines, as offers priced them, are stored without
        // the leading count of dishes sent ("{2} ") the next courses put.
        const bool sinCuentaEnviados = !lineasVenta && !division;
        r.serviciosPorImporte = !lineasVenta;
        for (qsizetype i = 1; i < venta.LineasTicket.size(); ++i) {
            const LineaTicket &l = venta.LineasTicket.at(i);
            const QString descripcion =
                sinCuentaEnviados && l.Descripcion.startsWith(u'{') ? DameTextoTrasLlave(l.Descripcion) : l.Descripcion;
            lineas << FuenteLineaDocumento{l.Codigo,   l.CodigoFamilia, descripcion,  l.TipoArticulo, l.Operador,
                                           l.Cantidad, l.Punitario,     l.Precio,     l.IvaArticulo,  l.Calificador5};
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
    r.operadorCierre = lineasVenta;
    r.largoDescripcion = lineasVenta ? 50 : 100;
    r.conRecargo = entrada.conRecargo;
    r.tipos = entrada.tipos;
    r.recargos = entrada.recargos;
    entrada.lineas.reserve(lineas.size());
    for (const FuenteLineaDocumento &f : lineas)
        entrada.lineas << LineaTotales{ACentimos(f.Precio), f.IvaArticulo,
                                       entrada.conRecargo ? DameRecargoArticulo(app, f.Codigo) : 0};
    r.totales = CalculaTotales(entrada);
    if (!CompruebaTotalDocumento(r, cobro.TotalACobrar)) {
        // A partial payment's picked lines that no longer give what was
        // collected cancel the closing; a whole sale's reopen the payment.
        if (lineasVenta) {
            EscribeLog(app, QStringLiteral("Lineas cobro parcial borrado desde otro equipo"));
            throw CierreRechazado(kTextoCierreCancelado);
        }
        EscribeLog(app, QStringLiteral("Las lineas no suman lo cobrado ") + FormateaCentimos(cobro.TotalACobrar));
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
    const bool tienda = app.state<ParametrosPantallaVentas>().EsTienda;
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
        // The line's own unit price (the article's, the litre's) while it is
        // charged its own amount; one the sale's discount, an offer or a
        // surcharge changed keeps the price it was charged at.
        const bool importePropio = centimos == ACentimos(f.Precio) && f.Punitario != 0;
        const double precioUnidad = f.Cantidad == 0 ? 0 : importePropio ? f.Punitario : DeCentimos(centimos) / f.Cantidad;
        QString operador = f.Operador;
        if (operaCierre || preparadas.operadorCierre)
            operador = venta.CodigoOperadorActual;
        else if (vacio(operador))
            operador = operadorDefecto;
        LineaVenta l;
        l.Cantidad = RedondeaTresDecimales(f.Cantidad);
        l.CodigoArticulo = f.Codigo;
        l.CodigoFamilia = f.CodigoFamilia;
        l.Descripcion = f.Descripcion.left(preparadas.largoDescripcion);
        l.Linea = n;
        l.Numerico = centimos;
        l.Operador = operador;
        l.PUnitario = precioUnidad;
        l.TipoArticulo = f.TipoArticulo;
        l.IvaArticulo = f.IvaArticulo;
        l.Caja = caja;
        l.Recargo = preparadas.conRecargo ? preparadas.totales.tipoRecargoLineas.value(n - 1) : 0;
        l.RecargoImporte = recargo;
        // A shop keeps the line's qualifier as its remark.
        if (tienda && f.Calificador5 != 0)
            l.Observaciones = DameDescripcionCalificador(app, f.Calificador5);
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
            entrada.lineas << LineaTotales{celda, f.IvaArticulo,
                                           lineas.conRecargo ? lineas.totales.tipoRecargoLineas.value(j) : 0};
        }
        parte.totales = CalculaTotales(entrada);
        partes << parte;
    }
    return partes;
}

} // namespace tpv
