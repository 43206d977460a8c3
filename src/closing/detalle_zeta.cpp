#include "closing/detalle_zeta.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/descripciones_codigos.h"
#include "core/nombre_foto_operador.h"
#include "core/totales_documento.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

#include <QHash>

namespace tpv {

void LeeResumenDocumentosZeta(App &app, const QString &caja, QList<DocumentoEmitidoZeta> &documentos)
{
    // One read for every document of the period: its lines summed by rate,
    // its header's VAT mark and its customer's tax id.
    db::Recordset rs = BasePrincipal(app).session().query(
        TPV_SQL("SELECT VentasSinZeta.Documento, VentasSinZeta.IVA, VentasSinZeta.Cliente, Clientes.CodInterno, "
                "Clientes.Dni, LineasVentasSinZeta.IvaArticulo, SUM(LineasVentasSinZeta.Numerico) AS Numerico, "
                "SUM(LineasVentasSinZeta.RecargoImporte) AS Recargo, COUNT(LineasVentasSinZeta.Documento) AS Lineas "
                "FROM VentasSinZeta LEFT JOIN LineasVentasSinZeta ON LineasVentasSinZeta.Documento = VentasSinZeta.Documento "
                "LEFT JOIN Clientes ON Clientes.CodInterno = VentasSinZeta.Cliente "
                "WHERE VentasSinZeta.Caja = ? AND VentasSinZeta.Z = 0 "
                "GROUP BY VentasSinZeta.Documento, VentasSinZeta.IVA, VentasSinZeta.Cliente, Clientes.CodInterno, "
                "Clientes.Dni, LineasVentasSinZeta.IvaArticulo "
                "ORDER BY VentasSinZeta.Documento, LineasVentasSinZeta.IvaArticulo"),
        {caja});
    QHash<QString, DocumentoEmitidoZeta *> porCodigo;
    for (DocumentoEmitidoZeta &d : documentos)
        porCodigo.insert(d.Codigo, &d);
    struct Leido {
        EntradaTotales entrada;
        Centimos recargo = 0;
        QString nif;
        bool conLineas = false;
    };
    QHash<QString, Leido> leidos;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString codigo = rs.text(QStringLiteral("Documento"));
        auto it = leidos.find(codigo);
        if (it == leidos.end()) {
            Leido l;
            // A header IVA of 0 means prices with VAT in them.
            l.entrada.ivaIncluido = rs.number(QStringLiteral("IVA")) == 0;
            const QString cliente = rs.text(QStringLiteral("Cliente"));
            if (!cliente.isEmpty() && cliente != QLatin1String("0"))
                l.nif = rs.isNull(QStringLiteral("CodInterno")) ? QStringLiteral("0")
                        : rs.isNull(QStringLiteral("Dni"))     ? QString()
                                                               : rs.text(QStringLiteral("Dni"));
            it = leidos.insert(codigo, l);
        }
        if (rs.integer(QStringLiteral("Lineas")) == 0)
            continue;
        const Centimos recargo = ACentimos(rs.number(QStringLiteral("Recargo")));
        const Centimos numerico = ACentimos(rs.number(QStringLiteral("Numerico")));
        // With VAT in the prices the stored amounts hold their surcharge.
        it->entrada.lineas << LineaTotales{it->entrada.ivaIncluido ? numerico - recargo : numerico,
                                           rs.number(QStringLiteral("IvaArticulo"))};
        it->recargo += recargo;
        it->conLineas = true;
    }
    for (auto it = leidos.cbegin(); it != leidos.cend(); ++it) {
        DocumentoEmitidoZeta *d = porCodigo.value(it.key());
        if (!d)
            continue;
        const TotalesDocumento t = CalculaTotales(it->entrada);
        d->Base = t.base;
        d->Cuota = t.cuota;
        d->Recargo = it->recargo;
        // A document without lines keeps its stored amount.
        d->Total = it->conLineas ? t.base + t.cuota + it->recargo : d->Importe;
        d->Nif = it->nif;
    }
}

void LeeDetalleZeta(App &app, const QString &caja, FigurasZeta &f)
{
    db::Connection &con = BasePrincipal(app).session();
    QHash<QString, QString> formas;
    QList<QString> orden;
    db::Recordset fp = con.query(TPV_SQL("SELECT Codigo, Descripcion FROM FormasPago ORDER BY Orden, Descripcion"));
    for (fp.moveFirst(); !fp.eof(); fp.moveNext()) {
        const QString codigo = fp.text(QStringLiteral("Codigo"));
        formas.insert(codigo, fp.text(QStringLiteral("Descripcion")));
        orden.append(codigo);
    }
    const auto forma = [&](const QString &codigo) { return formas.value(codigo, codigo); };

    // One pass over the period's documents gives the counts per method and
    // the list of documents issued.
    QHash<QString, CuentaFormaPago> porForma;
    QHash<QString, QString> clientes;
    db::Recordset docs = con.query(
        TPV_SQL("SELECT Documento, Fecha, Importe, FormaPago, FormaPago1, FormaPago2, Importe1, Importe2, Cliente "
                "FROM VentasSinZeta WHERE Caja = ? AND Z = 0 ORDER BY Documento"),
        {caja});
    for (docs.moveFirst(); !docs.eof(); docs.moveNext()) {
        const QString codigo = docs.text(QStringLiteral("FormaPago"));
        const Centimos importe = ACentimos(docs.number(QStringLiteral("Importe")));
        DocumentoEmitidoZeta d;
        const QString documento = docs.text(QStringLiteral("Documento"));
        d.Documento = documento.left(2) + QString::number(documento.mid(2).toLongLong());
        d.Importe = importe;
        d.Fecha = docs.value(QStringLiteral("Fecha")).toDate();
        d.Codigo = documento;
        if (codigo == QLatin1String("XXX")) {
            const QString uno = docs.text(QStringLiteral("FormaPago1"));
            const QString dos = docs.text(QStringLiteral("FormaPago2"));
            d.FormaPago = forma(uno) + u'/' + forma(dos);
            for (const auto &[c, campo] : {std::pair{uno, "Importe1"}, std::pair{dos, "Importe2"}}) {
                CuentaFormaPago &k = porForma[c];
                ++k.Documentos;
                k.Importe += ACentimos(docs.number(QString::fromLatin1(campo)));
            }
        } else {
            d.FormaPago = forma(codigo);
            CuentaFormaPago &k = porForma[codigo];
            ++k.Documentos;
            k.Importe += importe;
        }
        const QString cliente = docs.text(QStringLiteral("Cliente"));
        if (!cliente.isEmpty() && cliente != QLatin1String("0")) {
            auto it = clientes.find(cliente);
            if (it == clientes.end())
                it = clientes.insert(cliente, DameNombreDniCliente(app, cliente).Nombre);
            d.Cliente = *it;
        }
        f.DocumentosEmitidos.append(d);
    }
    LeeResumenDocumentosZeta(app, caja, f.DocumentosEmitidos);
    for (const QString &codigo : orden) {
        auto it = porForma.find(codigo);
        if (it == porForma.end())
            continue;
        it->Codigo = codigo;
        it->Descripcion = forma(codigo);
        f.DocumentosFormaPago.append(*it);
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

    db::Recordset aperturas = con.query(
        TPV_SQL("SELECT Operador, COUNT(*) AS Veces FROM AperturaCajon WHERE Z = 0 AND Caja = ? GROUP BY Operador "
                "ORDER BY Operador"),
        {caja});
    for (aperturas.moveFirst(); !aperturas.eof(); aperturas.moveNext())
        f.AperturasOperador.append({DameNombreFotoOperador(app, aperturas.text(QStringLiteral("Operador"))).Nombre,
                                    int(aperturas.integer(QStringLiteral("Veces")))});

    db::Recordset invitaciones = con.query(
        TPV_SQL("SELECT Operadores.Nombre, COUNT(LineasVentasSinZeta.CodigoArticulo) AS nveces "
                "FROM LineasVentasSinZeta, Operadores WHERE LineasVentasSinZeta.Operador = Operadores.Codigo "
                "AND (LineasVentasSinZeta.TipoArticulo IS NULL OR LineasVentasSinZeta.TipoArticulo <> 'P') "
                "AND LineasVentasSinZeta.Descripcion LIKE 'Invita.%' AND LineasVentasSinZeta.Z = 0 "
                "AND LineasVentasSinZeta.Caja = ? GROUP BY Operadores.Nombre ORDER BY Operadores.Nombre"),
        {caja});
    for (invitaciones.moveFirst(); !invitaciones.eof(); invitaciones.moveNext())
        f.InvitacionesOperador.append(
            {invitaciones.text(QStringLiteral("Nombre")), int(invitaciones.integer(QStringLiteral("nveces")))});

    const db::Recordset cancelados = con.query(
        TPV_SQL("SELECT SUM(CASE WHEN Impreso <> 0 OR ImpresoLugar <> 0 THEN 1 ELSE 0 END) AS nImpresos, "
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

} // namespace tpv
