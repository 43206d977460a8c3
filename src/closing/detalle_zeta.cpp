#include "closing/detalle_zeta.h"
#include "closing/periodo_cierre.h"
#include "closing/formas_pago_cierre.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/descripciones_codigos.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "core/totales_documento.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace tpv {

namespace {

// One document's rows of the summary statements: its header's stored
// totals, its customer's tax id and its lines summed by rate.
struct TotalesLeidos {
    Centimos importe = 0, base = 0, iva = 0, recargoLineas = 0;
    EntradaTotales incluido;  // the lines, as amounts with VAT in them
    QString nif;
};

// Each document of the period, its lines summed rate by rate, in rising
// rate.
QHash<QString, TotalesLeidos> leeTotales(const PeriodoCierre &periodo)
{
    QHash<QString, TotalesLeidos> leidos;
    struct Suma {
        double numerico = 0, recargo = 0;
    };
    QMap<double, Suma> porTipo;
    for (const DocumentoPeriodoCierre &d : periodo.Documentos) {
        if (leidos.contains(d.Documento))
            continue;
        TotalesLeidos l;
        l.importe = d.Importe;
        l.base = d.Base;
        l.iva = ACentimos(d.Iva.value_or(0));
        if (NombraCliente(d.Cliente))
            l.nif = !d.ClienteConFicha ? QStringLiteral("0") : d.Dni.value_or(QString());
        porTipo.clear();
        for (size_t i = d.PrimeraLinea; i < d.FinLineas; ++i) {
            const LineaPeriodoCierre &linea = periodo.Lineas[i];
            Suma &suma = porTipo[linea.IvaArticulo];
            suma.numerico += linea.Numerico.value_or(0);
            suma.recargo += linea.RecargoImporte.value_or(0);
        }
        for (auto it = porTipo.cbegin(); it != porTipo.cend(); ++it) {
            const Centimos recargo = ACentimos(it->recargo);
            // With VAT in the prices the stored amounts hold their surcharge.
            l.incluido.lineas << LineaTotales{ACentimos(it->numerico) - recargo, it.key()};
            l.recargoLineas += recargo;
        }
        leidos.insert(d.Documento, l);
    }
    return leidos;
}

// The document's own stored totals: its amount is the total. A header VAT
// amount (prices without VAT) gives the base and VAT as stored, the
// surcharge being the rest; with VAT in the prices (header VAT 0) the
// header holds no split, so the VAT in the amount is taken from its stored
// lines rate by rate, as the Z's VAT table takes it.
void ponTotales(const TotalesLeidos &l, DocumentoEmitidoZeta &d)
{
    d.Total = l.importe;
    if (l.iva != 0) {
        d.Base = l.base;
        d.Cuota = l.iva;
        d.Recargo = l.importe - l.base - l.iva;
    } else {
        d.Cuota = l.incluido.lineas.isEmpty() ? 0 : CalculaTotales(l.incluido).cuota;
        d.Recargo = l.recargoLineas;
        d.Base = l.importe - d.Cuota - d.Recargo;
    }
    d.Nif = l.nif;
}

} // namespace

bool NombraCliente(const QString &cliente) { return !cliente.isEmpty() && cliente != QLatin1String("0"); }

void LeeResumenDocumentosZeta(db::Recordset &lineas, QList<DocumentoEmitidoZeta> &documentos)
{
    LeeResumenDocumentosZeta(PeriodoCierreDe(lineas), documentos);
}

void LeeResumenDocumentosZeta(const PeriodoCierre &periodo, QList<DocumentoEmitidoZeta> &documentos)
{
    const QHash<QString, TotalesLeidos> leidos = leeTotales(periodo);
    for (DocumentoEmitidoZeta &d : documentos)
        if (const auto it = leidos.constFind(d.Codigo); it != leidos.cend())
            ponTotales(*it, d);
}

std::optional<DocumentoEmitidoZeta> LeeResumenDocumento(App &app, const QString &codigo)
{
    const QHash<QString, TotalesLeidos> leidos = leeTotales(LeeDocumentoPeriodoCierre(app, codigo));
    if (!leidos.contains(codigo))
        return std::nullopt;
    DocumentoEmitidoZeta d;
    d.Codigo = codigo;
    ponTotales(leidos.value(codigo), d);
    return d;
}

void LeeDetalleZeta(App &app, const QString &caja, FigurasZeta &f, db::Recordset &lineas)
{
    LeeDetalleZeta(app, caja, f, PeriodoCierreDe(lineas));
}

void LeeDetalleZeta(App &app, const QString &caja, FigurasZeta &f, const PeriodoCierre &periodo)
{
    db::Connection &con = BasePrincipal(app).session();
    QHash<QString, QString> formas;
    QList<QString> orden;
    // Methods of print type "N", or of none: counted in no sales figure.
    QSet<QString> sinVenta;
    for (const FormaPagoCierre &fp : FormasPagoCierre(app)) {
        formas.insert(fp.Codigo, fp.Descripcion);
        orden.append(fp.Codigo);
        if (!fp.CuentaVentas)
            sinVenta.insert(fp.Codigo);
    }
    const auto forma = [&](const QString &codigo) { return formas.value(codigo, codigo); };

    // One pass over the period's documents as the closing read them gives
    // the counts per method and the list of documents issued.
    QHash<QString, CuentaFormaPago> porForma;
    QHash<QString, CuentaFormaPago> consumos;  // the print-type "N" methods' documents
    QHash<QString, QString> clientes;
    for (const DocumentoPeriodoCierre &p : periodo.Documentos) {
        const QString &codigo = p.FormaPago;
        const Centimos importe = p.Importe;
        const int venta = p.CuentaIva ? 1 : 0;
        DocumentoEmitidoZeta d;
        const QString &documento = p.Documento;
        d.Documento = documento.left(2) + QString::number(documento.mid(2).toLongLong());
        d.Importe = importe;
        d.Fecha = p.Fecha;
        d.Codigo = documento;
        if (codigo == QLatin1String("XXX")) {
            const QString &uno = p.FormaPago1;
            const QString &dos = p.FormaPago2;
            d.FormaPago = forma(uno) + u'/' + forma(dos);
            d.DosFormas = true;
            for (const auto &[c, parte] : {std::pair{uno, p.Importe1}, std::pair{dos, p.Importe2}}) {
                CuentaFormaPago &k = porForma[c];
                ++k.Documentos;
                k.DocumentosVenta += venta;
                k.Importe += parte;
            }
        } else {
            d.FormaPago = forma(codigo);
            CuentaFormaPago &k = porForma[codigo];
            ++k.Documentos;
            k.DocumentosVenta += venta;
            k.Importe += importe;
            // A method of print type "N" sums its documents paid wholly
            // with it, an invoice in place of tickets left out.
            if (sinVenta.contains(codigo) && p.NoSustituye) {
                CuentaFormaPago &n = consumos[codigo];
                ++n.Documentos;
                ++n.DocumentosVenta;
                n.Importe += importe;
            }
        }
        const QString &cliente = p.Cliente;
        if (NombraCliente(cliente)) {
            auto it = clientes.find(cliente);
            if (it == clientes.end())
                it = clientes.insert(cliente, DameNombreDniCliente(app, cliente).Nombre);
            d.Cliente = *it;
            d.ConCliente = true;
        }
        f.DocumentosEmitidos.append(d);
    }
    LeeResumenDocumentosZeta(periodo, f.DocumentosEmitidos);
    // Every method, one no document names too (its count 0).
    for (const QString &codigo : orden) {
        CuentaFormaPago k = porForma.value(codigo);
        k.Codigo = codigo;
        k.Descripcion = forma(codigo);
        f.DocumentosFormaPago.append(k);
        if (const auto n = consumos.constFind(codigo); n != consumos.cend()) {
            CuentaFormaPago c = *n;
            c.Codigo = codigo;
            c.Descripcion = k.Descripcion;
            f.ConsumosFormaPago.append(c);
        }
    }

    db::Recordset cobros = con.query(
        TPV_SQL("SELECT FormaCobro, SUM(ImporteCobrado) AS Cobrado, COUNT(NDocumento) AS n FROM Cobros "
                "WHERE Z = 0 AND NCaja = ? GROUP BY FormaCobro"),
        {caja});
    QHash<QString, CuentaFormaPago> porCobro;
    for (cobros.moveFirst(); !cobros.eof(); cobros.moveNext()) {
        const QString codigo = cobros.text(QStringLiteral("FormaCobro"));
        porCobro.insert(codigo, {codigo, forma(codigo), int(cobros.integer(QStringLiteral("n"))),
                                 ACentimos(cobros.number(QStringLiteral("Cobrado")))});
    }
    for (const QString &codigo : orden)
        if (porCobro.contains(codigo) && porCobro[codigo].Documentos > 0)
            f.CobrosFormaPago.append(porCobro.take(codigo));

    // The openings of the till being closed, the ones its closing stamps,
    // whichever terminal closes it.
    db::Recordset aperturas = con.query(
        TPV_SQL("SELECT Operador, COUNT(*) AS Veces FROM AperturaCajon WHERE Z = 0 AND Caja = ? GROUP BY Operador "
                "ORDER BY Operador"),
        {caja});
    for (aperturas.moveFirst(); !aperturas.eof(); aperturas.moveNext())
        f.AperturasOperador.append({DameNombreFotoOperador(app, aperturas.text(QStringLiteral("Operador"))).Nombre,
                                    int(aperturas.integer(QStringLiteral("Veces")))});
    // The reports list the openings by the operator's name.
    std::stable_sort(f.AperturasOperador.begin(), f.AperturasOperador.end(),
                     [](const VecesOperador &a, const VecesOperador &b) { return a.Nombre < b.Nombre; });

    db::Recordset invitaciones = con.query(
        TPV_SQL("SELECT Operadores.Nombre, COUNT(LineasVentasSinZeta.CodigoArticulo) AS nveces "
                "FROM LineasVentasSinZeta, Operadores WHERE LineasVentasSinZeta.Operador = Operadores.Codigo "
                "AND (LineasVentasSinZeta.TipoArticulo IS NULL OR LineasVentasSinZeta.TipoArticulo <> 'P') "
                "AND LineasVentasSinZeta.Descripcion LIKE 'Invita.%' AND LineasVentasSinZeta.Z = 0 "
                "AND LineasVentasSinZeta.Caja = ? GROUP BY Operadores.Codigo, Operadores.Nombre "
                "ORDER BY Operadores.Nombre, Operadores.Codigo"),
        {caja});
    for (invitaciones.moveFirst(); !invitaciones.eof(); invitaciones.moveNext())
        f.InvitacionesOperador.append(
            {invitaciones.text(QStringLiteral("Nombre")), int(invitaciones.integer(QStringLiteral("nveces")))});

    const db::Recordset cancelados = con.query(
        TPV_SQL("SELECT SUM(CASE WHEN Impreso <> 0 THEN 1 ELSE 0 END) AS nImpresos, "
                "SUM(CASE WHEN ImpresoLugar <> 0 THEN 1 ELSE 0 END) AS nCocina, "
                "SUM(CASE WHEN Impreso = 0 AND ImpresoLugar = 0 THEN 1 ELSE 0 END) AS nSinImprimir "
                "FROM Anulaciones WHERE Familia <> '00' AND Z = 0 AND Caja = ?"),
        {caja});
    if (!cancelados.isEmpty()) {
        f.CanceladosImpresos = int(cancelados.integer(QStringLiteral("nImpresos")));
        f.CanceladosSinImprimir = int(cancelados.integer(QStringLiteral("nSinImprimir")));
        f.CanceladosCocina = int(cancelados.integer(QStringLiteral("nCocina")));
    }

    // Documents of no amount or less that annul nothing.
    db::Recordset ceros = con.query(
        TPV_SQL("SELECT Documento, Fecha, Hora, Importe, Numero, Serie, Tipo FROM VentasSinZeta "
                "WHERE DocumentoAnula = '0' AND Importe <= 0 AND Z = 0 AND Caja = ? ORDER BY Documento"),
        {caja});
    for (ceros.moveFirst(); !ceros.eof(); ceros.moveNext()) {
        const QVariant hora = ceros.value(QStringLiteral("Hora"));
        f.DocumentosImporteCero.append(
            {ceros.text(QStringLiteral("Tipo")), ceros.text(QStringLiteral("Serie")), ceros.text(QStringLiteral("Numero")),
             ceros.value(QStringLiteral("Fecha")).toDate(),
             hora.userType() == QMetaType::QTime ? hora.toTime().toString(QStringLiteral("HH:mm")) : hora.toString().left(5),
             ACentimos(ceros.number(QStringLiteral("Importe")))});
    }
}

QString TextoResumenDocumento(const DocumentoEmitidoZeta &d)
{
    QString texto = AlineaDerecha(FormateaCentimos(d.Base), 6) + u' ' + AlineaDerecha(FormateaCentimos(d.Cuota), 6)
                    + u' ' + AlineaDerecha(FormateaCentimos(d.Total), 8);
    if (d.ConCliente)
        texto += QStringLiteral(" (") + d.Nif + u')';
    if (d.Recargo != 0)
        texto += QStringLiteral(" Recargo ") + FormateaCentimos(d.Recargo);
    return texto;
}

} // namespace tpv
