#include "backoffice/presupuestos.h"

#include "backoffice/reservas.h"

#include "core/documento.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/base_principal.h"
#include "core/formato.h"
#include "core/sondas_columnas.h"
#include "core/sub_transaction.h"
#include "core/registro_diario.h"
#include "core/errores.h"

#include "platform/connection.h"
#include "platform/statement_registry.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace tpv {

namespace {

const QString kLetrasDias = QStringLiteral("LMXJVSD");

Presupuesto cabeceraPresupuestoDe(const db::Recordset &rs)
{
    Presupuesto p;
    p.npre = rs.integer(QStringLiteral("npre"));
    p.NombreCliente = rs.text(QStringLiteral("NombreCliente"));
    p.DniCliente = rs.text(QStringLiteral("DniCliente")).trimmed();
    if (p.DniCliente.isEmpty())
        p.DniCliente = QStringLiteral("0");
    if (rs.hasField(QStringLiteral("NifCliente")))
        p.NifCliente = rs.text(QStringLiteral("NifCliente")).trimmed();
    p.Telefono = rs.text(QStringLiteral("Telefono"));
    p.Fecha = LeeFechaReserva(rs.value(QStringLiteral("Fecha")));
    p.Hora = rs.text(QStringLiteral("Hora")).trimmed();
    p.FechaHora = rs.value(QStringLiteral("FechaHora")).toDateTime();
    p.Operador = rs.text(QStringLiteral("Operador"));
    p.Observaciones = rs.text(QStringLiteral("Observaciones"));
    p.base = ACentimos(rs.number(QStringLiteral("base")));
    p.IVa = ACentimos(rs.number(QStringLiteral("IVa")));
    p.total = ACentimos(rs.number(QStringLiteral("total")));
    p.IvaIncluido = rs.yes(QStringLiteral("IvaIncluido"));
    p.Cerrado = rs.yes(QStringLiteral("Cerrado"));
    p.impreso = rs.yes(QStringLiteral("impreso"));
    p.DocAsociado = rs.text(QStringLiteral("DocAsociado"));
    p.SeRepite = rs.isNull(QStringLiteral("SeRepite")) ? kSinRepeticion : rs.text(QStringLiteral("SeRepite"));
    p.PreparadoFacturar = int(rs.integer(QStringLiteral("PreparadoFacturar")));
    p.Revision = int(rs.integer(QStringLiteral("Revision")));
    return p;
}

QList<Presupuesto> cabecerasPresupuestoDe(db::Recordset rs)
{
    QList<Presupuesto> lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lista << cabeceraPresupuestoDe(rs);
    return lista;
}

bool antesEnLista(const Presupuesto &a, const Presupuesto &b)
{
    if (a.Fecha != b.Fecha)
        return a.Fecha < b.Fecha;
    if (a.Hora != b.Hora)
        return a.Hora < b.Hora;
    return a.NombreCliente.compare(b.NombreCliente, Qt::CaseInsensitive) < 0;
}

// The budget's own fields and where its document keeps them, a pair at a
// time: `f(budget field, document field)`, for either direction.
template <class P, class B, class F> void datosPropios(P &p, B &b, F &&f)
{
    f(p.NombreCliente, b.nombreCliente);
    f(p.Telefono, b.telefono);
    f(p.Fecha, b.dia);
    f(p.Hora, b.hora);
    f(p.Observaciones, b.observaciones);
    f(p.SeRepite, b.seRepite);
    f(p.Cerrado, b.cerrado);
    f(p.impreso, b.impreso);
    f(p.DocAsociado, b.docAsociado);
    f(p.PreparadoFacturar, b.preparadoFacturar);
    f(p.Revision, b.revision);
}

// The fields a budget line and a document line share, paired the same way
// (the observation aside: the budget writes "-" for none).
template <class L, class X, class F> void camposLinea(L &l, X &x, F &&f)
{
    f(l.linea, x.posicion);
    f(l.Codigo, x.codigo);
    f(l.Producto, x.descripcion);
    f(l.cantidad, x.cantidad);
    f(l.Punitario, x.precio);
    f(l.DescuentoLinea, x.descuento);
    f(l.Precio, x.importe);
    f(l.IvaProducto, x.tipoIva);
    f(l.TipoArticulo, x.tipoArticulo);
}

} // namespace

Centimos CalculaLineaPresupuesto(double cantidad, Centimos punitario, double descuento)
{
    const double bruto = DeCentimos(punitario) * cantidad;
    return ACentimos(bruto - bruto * (descuento / 100.0));
}

TotalesDocumento TotalesPresupuesto(const Presupuesto &p)
{
    EntradaTotales e;
    e.ivaIncluido = p.IvaIncluido;
    for (const LineaPresupuesto &l : p.lineas)
        e.lineas << LineaTotales{l.Precio, l.IvaProducto};
    return CalculaTotales(e);
}

void AplicaTotalesPresupuesto(Presupuesto &p)
{
    const TotalesDocumento t = TotalesPresupuesto(p);
    p.total = t.total;
    p.base = p.IvaIncluido ? t.total : t.base;
    p.IVa = p.IvaIncluido ? 0 : t.cuota;
}

QString ComponeObservacionesPresupuesto(const QDate &marca, const QString &hora, const QString &texto)
{
    return marca.toString(QStringLiteral("dd/MM/yyyy")) + u' ' + hora + u'*' + texto;
}

ObservacionesPresupuesto SeparaObservacionesPresupuesto(const QString &guardado)
{
    ObservacionesPresupuesto o;
    const QDate marca = QDate::fromString(guardado.left(10), QStringLiteral("dd/MM/yyyy"));
    const qsizetype estrella = guardado.indexOf(u'*');
    if (!marca.isValid() || estrella < 0) {
        o.texto = guardado;
        return o;
    }
    o.marca = marca;
    const QString hora = guardado.mid(11, 5);
    if (QTime::fromString(hora, QStringLiteral("HH:mm")).isValid())
        o.hora = hora;
    o.texto = guardado.mid(estrella + 1);
    return o;
}

QString DameDiasRepite(const QList<bool> &dias)
{
    QStringList flags;
    for (int k = 0; k < 7; ++k)
        flags << (k < dias.size() && dias[k] ? QStringLiteral("1") : QStringLiteral("0"));
    return flags.join(u'#');
}

QList<bool> MarcaDiasRepite(const QString &seRepite)
{
    const QStringList partes = seRepite.split(u'#');
    QList<bool> dias;
    for (int k = 0; k < 7; ++k)
        dias << (k < partes.size() && partes[k].trimmed() == u"1");
    return dias;
}

QString DameLetrasRepite(const QString &seRepite)
{
    const QList<bool> dias = MarcaDiasRepite(seRepite);
    QString letras;
    for (int k = 0; k < 7; ++k)
        if (dias[k])
            letras += kLetrasDias[k];
    return letras;
}

bool RepiteEnDia(const QString &seRepite, const QDate &dia)
{
    return dia.isValid() && MarcaDiasRepite(seRepite)[dia.dayOfWeek() - 1];
}

void AgregaCamposPresupuesto(App &app)
{
    const auto anade = [&app](const char *campo) {
        if (ExisteCampoEnTabla(app, QLatin1String(campo), QStringLiteral("presupuesto")))
            return false;
        try {
            AnadeColumnaDelEsquema(app, QStringLiteral("presupuesto"), QLatin1String(campo));
            return true;
        } catch (const std::exception &) {
            return false;  // the screen opens all the same
        }
    };
    anade("FechaHora");
    if (anade("SeRepite")) {
        try {
            SesionPrincipal(app).execute(TPV_SQL("UPDATE presupuesto SET SeRepite = '0#0#0#0#0#0#0'"));
        } catch (const std::exception &) {
        }
    }
    anade("PreparadoFacturar");
    anade("Revision");
}

qint64 SiguienteNumeroPresupuesto(App &app)
{
    db::Connection &c = SesionPrincipal(app);
    const qint64 contador =
        c.query(TPV_SQL("SELECT COALESCE(MAX(Numero), 0) AS n FROM ContadorDocumentos WHERE Codigo = 'PRE'"))
            .integer(QStringLiteral("n"));
    const qint64 mayor = c.query(TPV_SQL("SELECT COALESCE(MAX(npre), 0) AS n FROM presupuesto WHERE npre < ?"),
                                 {kPrimerPresupuestoAjeno})
                             .integer(QStringLiteral("n"));
    return std::max(contador, mayor) + 1;
}

Documento DocumentoDePresupuesto(const Presupuesto &p)
{
    Documento d;
    d.clase = ClaseDocumento::Presupuesto;
    d.numero = p.npre > 0 ? QString::number(p.npre) : QString();
    d.cliente = p.DniCliente.isEmpty() ? QStringLiteral("0") : p.DniCliente;
    d.fecha = p.FechaHora;
    d.operador = p.Operador;
    d.ivaIncluido = p.IvaIncluido;
    datosPropios(p, d.presupuesto, [](const auto &de, auto &a) { a = de; });
    for (const LineaPresupuesto &l : p.lineas) {
        LineaDocumento x;
        camposLinea(l, x, [](const auto &de, auto &a) { a = de; });
        x.observaciones = l.Observacion;
        d.lineas << x;
    }
    return d;
}

Presupuesto PresupuestoDeDocumento(const Documento &d)
{
    Presupuesto p;
    p.npre = d.numero.toLongLong();
    p.DniCliente = d.cliente.isEmpty() ? QStringLiteral("0") : d.cliente;
    p.FechaHora = d.fecha;
    p.Operador = d.operador;
    p.IvaIncluido = d.ivaIncluido;
    datosPropios(p, d.presupuesto, [](auto &a, const auto &de) { a = de; });
    for (const LineaDocumento &x : d.lineas) {
        LineaPresupuesto l;
        camposLinea(l, x, [](auto &a, const auto &de) { a = de; });
        l.Observacion = x.observaciones.isEmpty() ? QStringLiteral("-") : x.observaciones;
        p.lineas << l;
    }
    const TotalesDocumento t = d.Totales();
    p.total = t.total;
    p.base = p.IvaIncluido ? t.total : t.base;
    p.IVa = p.IvaIncluido ? 0 : t.cuota;
    return p;
}

GrabacionPresupuesto GrabaPresupuesto(App &app, Presupuesto &p)
{
    Documento d = DocumentoDePresupuesto(p);
    const QDateTime ahora = app.clock().now();
    d.fecha = ahora.addMSecs(-ahora.time().msec());
    try {
        GrabaDocumento(app, d);
    } catch (const PresupuestoModificado &) {
        return GrabacionPresupuesto::ModificadoEnOtraCaja;
    }
    p = PresupuestoDeDocumento(d);
    return GrabacionPresupuesto::Grabado;
}

QString DameDescuentoCliente(App &app, const QString &codigo)
{
    try {
        const db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT Descuento FROM Clientes WHERE CodInterno = ?"),
                                                            {codigo});
        if (rs.isEmpty() || rs.isNull(QStringLiteral("Descuento")))
            return QStringLiteral("0");
        return QString::number(rs.number(QStringLiteral("Descuento")), 'g', 15).replace(u'.', u',');
    } catch (const std::exception &) {
        return QStringLiteral("0");
    }
}

std::optional<Presupuesto> LeePresupuesto(App &app, qint64 npre)
{
    const std::optional<Documento> d = LeeDocumento(app, QStringLiteral("PRE") + QString::number(npre));
    if (!d)
        return std::nullopt;
    // The totals stored with the header stand for the list's budgets; the
    // lines give the same.
    return PresupuestoDeDocumento(*d);
}

BorradoPresupuesto BorraPresupuesto(App &app, qint64 npre)
{
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tr(c);
    // The header first, only while no document has served it: serving
    // takes the same row, so a till serving it meanwhile either waits here
    // or has left it served, and then nothing is deleted.
    if (c.execute(TPV_SQL("DELETE FROM presupuesto WHERE npre = ? AND COALESCE(DocAsociado, '0') IN ('', '0')"), {npre})
        != 1)
        return c.query(TPV_SQL("SELECT npre FROM presupuesto WHERE npre = ?"), {npre}).isEmpty()
                   ? BorradoPresupuesto::NoExiste
                   : BorradoPresupuesto::Servido;
    c.execute(TPV_SQL("DELETE FROM LineasPresupuesto WHERE npre = ?"), {npre});
    tr.commit();
    return BorradoPresupuesto::Borrado;
}

void GrabaComoImpreso(App &app, qint64 npre, bool impreso)
{
    SesionPrincipal(app).execute(TPV_SQL("UPDATE presupuesto SET impreso = ? WHERE npre = ?"), {impreso, npre});
}

bool HayPedidosDia(App &app, const QDate &dia)
{
    return !SesionPrincipal(app)
                .query(TPV_SQL("SELECT v.Documento FROM VentasSinZeta v INNER JOIN LineasVentasSinZeta l "
                               "ON l.Documento = v.Documento WHERE v.Fecha = ? AND v.FormaPago = 'PED'"),
                       {dia})
                .isEmpty();
}

QList<PresupuestoListado> BuscaPresupuestos(App &app, const BusquedaPresupuestos &b)
{
    db::Connection &c = SesionPrincipal(app);
    const QString patron = b.texto.isEmpty() ? QStringLiteral("%") : u'%' + b.texto + u'%';
    // The prompt offers the budget's number: a text that is one finds it.
    const QString numero = b.texto.trimmed();
    QList<Presupuesto> filas;
    QList<PresupuestoListado> lista;
    if (b.todos) {
        filas = cabecerasPresupuestoDe(c.query(TPV_SQL("SELECT * FROM presupuesto WHERE (NombreCliente LIKE ? OR Operador LIKE ? "
                                            "OR Telefono LIKE ? OR CAST(npre AS TEXT) = ?) ORDER BY Fecha, Hora, NombreCliente"),
                                    {patron, patron, patron, numero}));
        for (const Presupuesto &p : filas)
            lista << PresupuestoListado{p, false};
        return lista;
    }
    const QDate desde = b.sieteDias ? b.dia.addDays(-1) : b.dia;
    const QDate hasta = b.sieteDias ? b.dia.addDays(7) : b.dia;
    filas = cabecerasPresupuestoDe(c.query(TPV_SQL("SELECT * FROM presupuesto WHERE (Fecha BETWEEN ? AND ? OR "
                                        "(SeRepite IS NOT NULL AND SeRepite <> '0#0#0#0#0#0#0')) AND "
                                        "(NombreCliente LIKE ? OR Operador LIKE ? OR Telefono LIKE ? OR CAST(npre AS TEXT) = ?)"),
                                {desde, hasta, patron, patron, patron, numero}));
    for (Presupuesto &p : filas) {
        const bool enRango = p.Fecha >= desde && p.Fecha <= hasta;
        // A repeating budget is listed on the chosen day's weekday as that
        // day's occurrence; its stored day is left as it is.
        if (RepiteEnDia(p.SeRepite, b.dia) && p.Fecha != b.dia) {
            p.Fecha = b.dia;
            lista << PresupuestoListado{p, true};
        } else if (enRango) {
            lista << PresupuestoListado{p, false};
        }
    }
    std::stable_sort(lista.begin(), lista.end(), [](const PresupuestoListado &x, const PresupuestoListado &y) {
        return antesEnLista(x.cabecera, y.cabecera);
    });
    return lista;
}

QList<Presupuesto> ListaPresupuestos(App &app, const std::optional<QString> &busqueda)
{
    db::Connection &c = SesionPrincipal(app);
    // With the customer's tax number, which the list shows under "NIF/DNI".
    // A search finds the budget of that very number and those whose name
    // or phone hold the text: an empty one those with either at all.
    const QString texto = busqueda.value_or(QString());
    if (!busqueda || texto.trimmed() == u"*")
        return cabecerasPresupuestoDe(c.query(TPV_SQL("SELECT presupuesto.*, Clientes.Dni AS NifCliente FROM presupuesto "
                                                      "LEFT JOIN Clientes ON Clientes.CodInterno = presupuesto.DniCliente "
                                                      "ORDER BY presupuesto.npre")));
    const QString patron = u'%' + texto.trimmed() + u'%';
    return cabecerasPresupuestoDe(c.query(TPV_SQL("SELECT presupuesto.*, Clientes.Dni AS NifCliente FROM presupuesto "
                                                  "LEFT JOIN Clientes ON Clientes.CodInterno = presupuesto.DniCliente "
                                                  "WHERE CAST(presupuesto.npre AS TEXT) LIKE ? "
                                                  "OR (presupuesto.NombreCliente LIKE ? AND presupuesto.NombreCliente <> '') "
                                                  "OR (presupuesto.Telefono LIKE ? AND presupuesto.Telefono <> '') "
                                                  "ORDER BY presupuesto.npre"),
                               {texto.trimmed(), patron, patron}));
}

QList<Presupuesto> PresupuestosDelDia(App &app, const QDate &desde, const QDate &hasta)
{
    db::Connection &c = SesionPrincipal(app);
    QList<Presupuesto> filas = cabecerasPresupuestoDe(c.query(
        TPV_SQL("SELECT * FROM presupuesto WHERE Cerrado = 0 AND (Fecha BETWEEN ? AND ? OR "
                "(SeRepite IS NOT NULL AND SeRepite <> '0#0#0#0#0#0#0')) ORDER BY npre"),
        {desde, hasta}));
    QList<Presupuesto> lista;
    for (Presupuesto &p : filas) {
        bool entra = p.Fecha >= desde && p.Fecha <= hasta;
        for (QDate d = desde; !entra && d <= hasta && d.isValid(); d = d.addDays(1))
            entra = RepiteEnDia(p.SeRepite, d);
        if (!entra)
            continue;
        if (std::optional<Presupuesto> leido = LeePresupuesto(app, p.npre))
            lista << *leido;
    }
    return lista;
}

QList<GrupoProduccion> ProduccionPresupuestos(App &app, const QDate &desde, const QDate &hasta)
{
    db::Connection &c = SesionPrincipal(app);
    // Per article (code and description as written on the line), the
    // quantities of each customer, from the budgets of the days.
    QList<ProductoProduccion> productos;
    for (const Presupuesto &p : PresupuestosDelDia(app, desde, hasta)) {
        for (const LineaPresupuesto &l : p.lineas) {
            auto it = std::find_if(productos.begin(), productos.end(), [&](const ProductoProduccion &x) {
                return x.codigo == l.Codigo && x.descripcion == l.Producto;
            });
            if (it == productos.end()) {
                productos << ProductoProduccion{l.Producto, l.Codigo, 0, {}};
                it = productos.end() - 1;
            }
            it->total += l.cantidad;
            auto cl = std::find_if(it->clientes.begin(), it->clientes.end(),
                                   [&](const QPair<QString, double> &x) { return x.first == p.NombreCliente; });
            if (cl == it->clientes.end())
                it->clientes << qMakePair(p.NombreCliente, l.cantidad);
            else
                cl->second += l.cantidad;
        }
    }
    for (ProductoProduccion &p : productos)
        std::stable_sort(p.clientes.begin(), p.clientes.end(),
                         [](const QPair<QString, double> &a, const QPair<QString, double> &b) { return a.second > b.second; });
    std::stable_sort(productos.begin(), productos.end(),
                     [](const ProductoProduccion &a, const ProductoProduccion &b) { return a.total > b.total; });
    const auto padreDe = [&c](const QString &codigo) -> QString {
        const db::Recordset a =
            c.query(TPV_SQL("SELECT TipoArticulo, Descripcion FROM MaestroArticulos WHERE Codigo = ?"), {codigo});
        if (a.isEmpty() || a.text(QStringLiteral("TipoArticulo")) != u"C")
            return {};
        const db::Recordset p =
            c.query(TPV_SQL("SELECT Descripcion FROM MaestroArticulos WHERE Codigo = ?"), {codigo.left(4)});
        return p.isEmpty() ? QString() : p.text(QStringLiteral("Descripcion"));
    };
    QList<GrupoProduccion> grupos;
    for (const ProductoProduccion &p : productos) {
        if (p.descripcion.isEmpty())
            continue;
        const QString padre = padreDe(p.codigo);
        auto g = padre.isEmpty() ? grupos.end()
                                 : std::find_if(grupos.begin(), grupos.end(),
                                                [&](const GrupoProduccion &x) { return x.padre == padre; });
        if (g == grupos.end())
            grupos << GrupoProduccion{padre, {p}};
        else
            g->productos << p;
    }
    return grupos;
}

QList<LineaPresupuesto> LineasComponentesPresupuesto(App &app, const QString &tipo, double cantidad,
                                                     const MatrizLineas &componentes)
{
    const auto linea = [](const QString &codigo, const QString &producto, double unidades, Centimos precio, double iva,
                          const QString &letra) {
        LineaPresupuesto l;
        l.Codigo = codigo;
        l.Producto = producto;
        l.cantidad = unidades;
        l.Punitario = precio;
        l.Precio = CalculaLineaPresupuesto(unidades, precio, 0);
        l.IvaProducto = iva;
        l.TipoArticulo = letra;
        return l;
    };
    QList<LineaPresupuesto> lineas;
    if (tipo == u"F") {
        const auto &cocina = app.state<ParametrosCocina>();
        for (int j = 1; j <= MatrizLineas::kLimite; ++j) {
            const LineaTicket c = componentes.entrada(1, j);
            if (c.Codigo.isEmpty())
                break;
            if (c.Cantidad == 0)
                continue;
            const QString palabra = c.Cantidad > 0 ? cocina.TextoConFast : cocina.TextoSinFast;
            // A removed component goes once an article; a double extra twice.
            lineas << linea(c.Codigo, palabra + u' ' + c.Descripcion, cantidad * std::abs(c.Cantidad), ACentimos(c.Precio),
                            c.IvaArticulo, c.TipoArticulo.isEmpty() ? QStringLiteral("W") : c.TipoArticulo);
        }
        return lineas;
    }
    if (tipo != u"M")
        return lineas;
    const bool pvp10 = app.state<ParametrosFilasCreadas>().MenuLineaPvp10 == u"S";
    const QString prefijo = app.state<ParametrosPantallaVentas>().EsTienda ? QStringLiteral(" --- ")
                                                                          : PrefijoPlatoMenu(app.state<ParametrosDocumentos>().TextoMenu);
    for (int curso = 1; curso <= MatrizLineas::kLimite; ++curso) {
        for (int j = 1; j <= MatrizLineas::kLimite; ++j) {
            const LineaTicket plato = componentes.entrada(curso, j);
            if (plato.Codigo.isEmpty())
                break;
            if (plato.Cantidad == 0)
                continue;
            const FichaArticulo a = DameFichaArticuloDesdeBase(app, plato.Codigo);
            const bool existe = !a.Codigo.isEmpty();
            const bool extra = plato.TipoArticulo == u"W";
            Centimos precio = 0;
            Centimos precioMenu = plato.PrecioMenu;
            QString descripcion;
            if (extra) {
                descripcion = plato.Descripcion;
                if (plato.Cantidad > 0) {
                    precio = ACentimos(plato.Precio);
                    if (pvp10)
                        precioMenu = precio;
                }
            } else {
                descripcion = prefijo + (existe ? a.Descripcion : plato.Descripcion);
            }
            if (pvp10)
                precio = existe && a.TipoArticulo == u"F" ? ACentimos(a.Pvp10) : precioMenu;
            lineas << linea(plato.Codigo, descripcion, plato.Cantidad, precio,
                            existe ? a.IvaArticulo : plato.IvaArticulo,
                            plato.TipoArticulo.isEmpty() ? QStringLiteral("P") : plato.TipoArticulo);
        }
    }
    return lineas;
}

QString DescripcionLineaPresupuesto(const LineaPresupuesto &l)
{
    if (l.DescuentoLinea > 0)
        return QStringLiteral("Dto ") + TextoNumero(l.DescuentoLinea) + QStringLiteral("% ") + l.Producto;
    return l.Producto;
}

void ActivaDesgloseAlbPanad(App &app, bool activo)
{
    try {
        db::Connection &c = SesionPrincipal(app);
        SubTransaction t(c);
        c.execute(c.engine() == db::Engine::PostgreSQL
                      ? TPV_SQL_SERVIDOR("INSERT INTO Parametros (Codigo, Descripcion, Valor) "
                                         "SELECT 'DESGLOSE_ALB_PANAD', 'Facturacion panaderia.Articulos 6 tipos', 'N' "
                                         "WHERE NOT EXISTS (SELECT 1 FROM Parametros WHERE Codigo = 'DESGLOSE_ALB_PANAD') "
                                         "ON CONFLICT DO NOTHING")
                      : TPV_SQL("INSERT INTO Parametros (Codigo, Descripcion, Valor) "
                                "SELECT 'DESGLOSE_ALB_PANAD', 'Facturacion panaderia.Articulos 6 tipos', 'N' "
                                "WHERE NOT EXISTS (SELECT 1 FROM Parametros WHERE Codigo = 'DESGLOSE_ALB_PANAD')"));
        c.execute(TPV_SQL("UPDATE Parametros SET Valor = ? WHERE Codigo = 'DESGLOSE_ALB_PANAD'"),
                  {activo ? QStringLiteral("S") : QStringLiteral("N")});
        t.commit();
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("ActivaDesgloseAlbPanad ") + TextoErrorRegistro(e));
    }
    app.state<ParametrosDocumentos>().DesgloseAlbPanad = activo;
}

} // namespace tpv
