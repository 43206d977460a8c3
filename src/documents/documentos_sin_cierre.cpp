/*
 * Reads and corrects open-period documents through the session that SesionPrincipal returns. The
 * list, audit and lookup functions each run their own query and return plain values, so no result
 * outlives its call. CorrigeDocumento is the central write: it holds the row, gathers the
 * requested changes as old and new texts, then updates and audits the ones that differ inside one
 * transaction. DescripcionFormaPago reads the catalogue kept in the application state, while the
 * short code and the typed time and date are worked out from their arguments alone.
 */
#include "documents/documentos_sin_cierre.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/formato.h"
#include "platform/filas_consulta.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"
#include "state/catalogo_cobros.h"
#include "state/estado_facturacion_certificada.h"

#include <QDateTime>

#include <algorithm>
#include <optional>
#include <string>

namespace tpv {

namespace {

// An invalid time or date gives an empty text, so a column without a value is compared and audited
// as blank in CorrigeDocumento.
QString textoHora(const QTime &h) { return h.isValid() ? h.toString(QStringLiteral("HH:mm")) : QString(); }
QString textoFecha(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// A whole number typed on the keypad; -1 when it is none.
int entero(const QString &texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : -1;
}

} // namespace

QList<FilaDocumentoSinCierre> LeeDocumentosSinCierre(App &app, const QString &caja, const QString &tipo)
{
    // The flag is bound as 1 or 0 and switches off the whole till condition, including its
    // exclusion of type X. With a till number, asking for type "X" therefore lists nothing.
    const bool todas = caja == u"TODAS";
    const QString &sql =
        TPV_SQL("SELECT VentasSinZeta.Documento, VentasSinZeta.Fecha, VentasSinZeta.FormaPago, VentasSinZeta.Hora, "
                "VentasSinZeta.Importe, LineasVentasSinZeta.Descripcion, LineasVentasSinZeta.Cantidad, "
                "LineasVentasSinZeta.Numerico, VentasSinZeta.Operador, VentasSinZeta.Mesa, VentasSinZeta.DocumentoAnula, "
                "VentasSinZeta.Marcado, VentasSinZeta.Caja, VentasSinZeta.Tipo, LineasVentasSinZeta.Operador AS OperLinea "
                "FROM LineasVentasSinZeta, VentasSinZeta WHERE LineasVentasSinZeta.Documento = VentasSinZeta.Documento "
                "AND (? = 1 OR (VentasSinZeta.Caja = ? AND VentasSinZeta.Tipo <> 'X')) "
                "AND (? = '' OR VentasSinZeta.Tipo = ?) "
                "ORDER BY VentasSinZeta.Fecha, VentasSinZeta.Hora, LineasVentasSinZeta.Documento, LineasVentasSinZeta.Linea");
    // Each row read in place into its line as the statement steps (no
    // result held as values), each column found once: a month holds
    // hundreds of thousands of lines.
    QList<FilaDocumentoSinCierre> filas;
    // Column positions in the result. The members are all int, so the initialiser below must list
    // them in this same order: a swapped pair would still compile and read the wrong column.
    struct Columnas {
        int documento, fecha, hora, formaPago, importe, descripcion, cantidad, numerico, operador, mesa,
            documentoAnula, marcado, caja, tipo, operLinea;
    };
    // Filled on the first row, because the column names arrive with the row callback; a result
    // without rows never needs it.
    std::optional<Columnas> c;
    // The bytes each repeated column had in the row above, when it had some.
    struct Celda {
        std::string bytes;
        bool valida = false;
    };
    // One slot per column that goes through `repite`, numbered 0 to 10 in the calls below. Two
    // columns sharing a slot would compare against each other's bytes, and another cached column
    // needs the array enlarged.
    Celda celdas[11];
    db::forEachTypedRow(SesionPrincipal(app), sql, {todas ? 1 : 0, caja, tipo, tipo},
                        [&](const QStringList &nombres, const db::RowReader &fila) {
        if (!c) {
            const db::ColumnsByName columna(nombres);
            c = Columnas{columna(QStringLiteral("Documento")), columna(QStringLiteral("Fecha")),
                         columna(QStringLiteral("Hora")), columna(QStringLiteral("FormaPago")),
                         columna(QStringLiteral("Importe")), columna(QStringLiteral("Descripcion")),
                         columna(QStringLiteral("Cantidad")), columna(QStringLiteral("Numerico")),
                         columna(QStringLiteral("Operador")), columna(QStringLiteral("Mesa")),
                         columna(QStringLiteral("DocumentoAnula")), columna(QStringLiteral("Marcado")),
                         columna(QStringLiteral("Caja")), columna(QStringLiteral("Tipo")),
                         columna(QStringLiteral("OperLinea"))};
        }
        // The line is appended first and filled in place. `arriba` is taken after that, since
        // growing the list may move its elements and leave an earlier pointer dangling.
        FilaDocumentoSinCierre &f = filas.emplace_back();
        const FilaDocumentoSinCierre *arriba = filas.size() > 1 ? &filas.at(filas.size() - 2) : nullptr;
        // A document's lines repeat its cells: a cell whose bytes are the
        // ones the row above had in that column takes that row's value (its
        // very string, shared), with nothing decoded or allocated again.
        const auto repite = [&](Celda &celda, int columna, auto campo) {
            // Compares the raw bytes, before any trimming or conversion, so equal bytes stand for
            // equal finished fields. For three lines of one document, the first decodes the date
            // and the other two copy it from the line above.
            QByteArrayView utf8;
            const bool leida = fila.utf8Cell(columna, utf8);
            const bool igual = leida && arriba && celda.valida && QByteArrayView(celda.bytes) == utf8;
            if (igual)
                f.*campo = arriba->*campo;
            // A cell that could not be read as bytes marks the slot as not valid, so the next row
            // decodes its own value instead of matching bytes left from an older row.
            celda.valida = leida;
            if (leida && !igual)
                celda.bytes.assign(utf8.data(), size_t(utf8.size()));
            // False tells the caller that the field is still unset and must be decoded from the
            // row.
            return igual;
        };
        using F = FilaDocumentoSinCierre;
        if (!repite(celdas[0], c->documento, &F::Documento))
            f.Documento = fila.text(c->documento);
        if (!repite(celdas[1], c->fecha, &F::Fecha))
            f.Fecha = fila.value(c->fecha).toDate();
        if (!repite(celdas[2], c->hora, &F::Hora))
            f.Hora = fila.value(c->hora).toTime();
        if (!repite(celdas[3], c->formaPago, &F::FormaPago))
            f.FormaPago = fila.text(c->formaPago).trimmed();
        // The amounts, the quantity and the mark are read on every row, without a slot.
        f.Importe = ACentimos(fila.number(c->importe));
        if (!repite(celdas[4], c->descripcion, &F::Descripcion))
            f.Descripcion = fila.text(c->descripcion);
        f.Cantidad = fila.number(c->cantidad);
        f.Numerico = ACentimos(fila.number(c->numerico));
        if (!repite(celdas[5], c->operador, &F::Operador))
            f.Operador = fila.text(c->operador);
        if (!repite(celdas[6], c->mesa, &F::Mesa))
            f.Mesa = fila.text(c->mesa);
        // A null is listed as "0", the same text that GrabaMarcasDocumentos tests for a document
        // that annuls nothing.
        if (!repite(celdas[7], c->documentoAnula, &F::DocumentoAnula))
            f.DocumentoAnula = fila.isNull(c->documentoAnula) ? QStringLiteral("0") : fila.text(c->documentoAnula).trimmed();
        f.Marcado = !fila.isNull(c->marcado) && db::yesCell(fila, c->marcado);
        if (!repite(celdas[8], c->caja, &F::Caja))
            f.Caja = fila.text(c->caja);
        if (!repite(celdas[9], c->tipo, &F::Tipo))
            f.Tipo = fila.text(c->tipo);
        if (!repite(celdas[10], c->operLinea, &F::OperLinea))
            f.OperLinea = fila.text(c->operLinea);
    });
    return filas;
}

QList<CajaLista> LeeCajas(App &app)
{
    // The till number is trimmed because it serves as a key, while the description stays as
    // stored.
    db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT ncaja, DescripcionCaja FROM Cajas ORDER BY ncaja"));
    QList<CajaLista> cajas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        cajas << CajaLista{rs.text(QStringLiteral("ncaja")).trimmed(), rs.text(QStringLiteral("DescripcionCaja"))};
    return cajas;
}

QList<FormaPagoCorreccion> FormasPagoCorreccion(App &app, bool conCajonAuto)
{
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Descripcion, Codigo, TipoImpresion, Orden FROM FormasPago ORDER BY Orden, Descripcion"));
    QList<FormaPagoCorreccion> formas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // Trimmed before the comparisons, so that a code padded with blanks is still recognised
        // and left out, and the caller receives it without the padding.
        const QString codigo = rs.text(QStringLiteral("Codigo")).trimmed();
        if (codigo.compare(u"ZAP", Qt::CaseInsensitive) == 0)
            continue;
        if (conCajonAuto && codigo.compare(u"CON", Qt::CaseInsensitive) == 0)
            continue;
        formas << FormaPagoCorreccion{codigo, rs.text(QStringLiteral("Descripcion"))};
    }
    return formas;
}

QStringList ListaModificadoresImpresion(App &app)
{
    db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT Codigo, Descripcion FROM ModificadoresImpresion ORDER BY Codigo"));
    // The fixed entry takes index 0, so the first modifier by Codigo is at index 1, the second at
    // 2, and so on.
    QStringList lista{QStringLiteral("Sin Modificador")};
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lista << rs.text(QStringLiteral("Descripcion"));
    return lista;
}

QString DescripcionFormaPago(App &app, const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (c.compare(u"XXX", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Multi.");
    // Catalogue entries without a code are passed over, or a blank `codigo` would take the
    // description of one of them. A code that is not found comes back trimmed.
    for (const FormaPagoLista &f : app.state<CatalogoCobros>().ListaFormasPago)
        if (!f.Codigo.isEmpty() && f.Codigo.compare(c, Qt::CaseInsensitive) == 0)
            return f.Descripcion;
    return c;
}

ResultadoCorreccion CorrigeDocumento(App &app, const QString &codigo, const CorreccionDocumento &cambio,
                                     const QString &operador)
{
    // True when the request carries nothing but the opening time or date, or nothing at all. A new
    // field in CorreccionDocumento must be added here too, or it would pass under certified
    // invoicing.
    const bool soloApertura = !cambio.FormaPago && !cambio.CodImpresion && !cambio.NumImpresion && !cambio.Operador
                              && !cambio.Cliente;
    if (app.state<EstadoFacturacionCertificada>().FacturacionCertificada && !soloApertura)
        return ResultadoCorreccion::Certificada;

    db::Connection &c = SesionPrincipal(app);
    // Opened before the read so that the row lock lasts until the commit. The early returns below
    // all come before the first UPDATE, so they leave nothing to undo.
    db::Transaction tx(c);
    // The row is held first, as a collection of its debt waits on it, so
    // that the collections read next are all there are and none comes in
    // before the debt is rewritten.
    const db::Recordset rs =
        c.engine() == db::Engine::PostgreSQL
            ? c.query(TPV_SQL_SERVIDOR("SELECT FormaPago, CodImpresion, NumImpresion, Operador, Cliente, HoraInicio, "
                                       "DiaInicio, Devido, Importe FROM VentasSinZeta WHERE Documento = ? FOR UPDATE"),
                      {codigo})
            : c.query(TPV_SQL_ESCRITORIO("SELECT FormaPago, CodImpresion, NumImpresion, Operador, Cliente, HoraInicio, "
                                         "DiaInicio, Devido, Importe FROM VentasSinZeta WHERE Documento = ?"),
                      {codigo});
    if (rs.isEmpty())
        return ResultadoCorreccion::NoExiste;

    // One pending change: the column name, both texts for the comparison and the audit row, and
    // the typed value that is bound in the UPDATE. Gathering them first means that a refusal is
    // decided before anything is written.
    struct Campo {
        QString nombre;
        QString antes;
        QString despues;
        QVariant valor;
    };
    QList<Campo> campos;
    const auto anade = [&](const QString &nombre, const QString &antes, const QString &despues, const QVariant &valor) {
        campos << Campo{nombre, antes, despues, valor};
    };
    const auto texto = [&](const char *col) { return rs.text(QLatin1String(col)).trimmed(); };
    // The stored method sent again, even in another letter case, counts as no change and leaves
    // Devido alone as well.
    if (cambio.FormaPago && cambio.FormaPago->compare(texto("FormaPago"), Qt::CaseInsensitive) != 0) {
        // What was collected stays collected: on credit the document owes
        // the rest; another method would count the collected part twice in
        // the X (once as its sale, once as its collection), so it is refused.
        const Centimos cobrado = ACentimos(
            c.query(TPV_SQL("SELECT COALESCE(SUM(ImporteCobrado), 0) AS s FROM Cobros WHERE NDocumento = ?"), {codigo})
                .number(QStringLiteral("s")));
        // The sum above takes in every collection of the document, whatever its Z, unlike
        // TieneCobrosAbiertos. Any nonzero sum leaves credit as the one method accepted.
        const bool aCredito = cambio.FormaPago->compare(u"CRE", Qt::CaseInsensitive) == 0;
        if (cobrado != 0 && !aCredito)
            return ResultadoCorreccion::ConCobros;
        anade(QStringLiteral("FormaPago"), texto("FormaPago"), *cambio.FormaPago, *cambio.FormaPago);
        const Centimos importe = ACentimos(rs.number(QStringLiteral("Importe")));
        // With an amount of 50.00 and 20.00 collected, credit gives 5000 - 2000 = 3000 cents owed;
        // with 60.00 collected the result is held at 0 instead of going negative. Any other method
        // gets here only with nothing collected, and owes 0.
        const Centimos devido = aCredito ? std::max<Centimos>(0, importe - cobrado) : 0;
        // Both texts go through the same formatter, so a debt that stays the same compares equal
        // and produces neither an UPDATE nor an audit row.
        anade(QStringLiteral("Devido"), FormateaCentimos(ACentimos(rs.number(QStringLiteral("Devido")))),
              FormateaCentimos(devido), DeCentimos(devido));
    }
    if (cambio.CodImpresion)
        anade(QStringLiteral("CodImpresion"), texto("CodImpresion"), *cambio.CodImpresion, *cambio.CodImpresion);
    if (cambio.NumImpresion)
        anade(QStringLiteral("NumImpresion"), texto("NumImpresion"), *cambio.NumImpresion, *cambio.NumImpresion);
    if (cambio.Operador)
        anade(QStringLiteral("Operador"), texto("Operador"), *cambio.Operador, *cambio.Operador);
    if (cambio.Cliente)
        anade(QStringLiteral("Cliente"), texto("Cliente"), *cambio.Cliente, *cambio.Cliente);
    // Compared as hours and minutes: a stored 10:15:40 and a new 10:15 both read "10:15" and count
    // as unchanged.
    if (cambio.HoraInicio)
        anade(QStringLiteral("HoraInicio"), textoHora(rs.value(QStringLiteral("HoraInicio")).toTime()),
              textoHora(*cambio.HoraInicio), *cambio.HoraInicio);
    if (cambio.DiaInicio)
        anade(QStringLiteral("DiaInicio"), textoFecha(rs.value(QStringLiteral("DiaInicio")).toDate()),
              textoFecha(*cambio.DiaInicio), *cambio.DiaInicio);

    // Taken once, so that all audit rows of one correction carry the same date and time.
    const QDateTime ahora = app.clock().now();
    const QString caja = app.state<AjustesCaja>().CajaDefecto;
    // The names tested here must match those given to `anade`. A new field needs its own branch,
    // because the INSERT after the chain runs for any changed field, and without the branch it
    // would audit a change that was not made.
    for (const Campo &f : campos) {
        if (f.antes == f.despues)
            continue;
        // One statement per column keeps every text bound and literal.
        if (f.nombre == u"FormaPago")
            c.execute(TPV_SQL("UPDATE VentasSinZeta SET FormaPago = ? WHERE Documento = ?"), {f.valor, codigo});
        else if (f.nombre == u"Devido")
            c.execute(TPV_SQL("UPDATE VentasSinZeta SET Devido = ? WHERE Documento = ?"), {f.valor, codigo});
        else if (f.nombre == u"CodImpresion")
            c.execute(TPV_SQL("UPDATE VentasSinZeta SET CodImpresion = ? WHERE Documento = ?"), {f.valor, codigo});
        else if (f.nombre == u"NumImpresion")
            c.execute(TPV_SQL("UPDATE VentasSinZeta SET NumImpresion = ? WHERE Documento = ?"), {f.valor, codigo});
        else if (f.nombre == u"Operador")
            c.execute(TPV_SQL("UPDATE VentasSinZeta SET Operador = ? WHERE Documento = ?"), {f.valor, codigo});
        else if (f.nombre == u"Cliente")
            c.execute(TPV_SQL("UPDATE VentasSinZeta SET Cliente = ? WHERE Documento = ?"), {f.valor, codigo});
        else if (f.nombre == u"HoraInicio")
            c.execute(TPV_SQL("UPDATE VentasSinZeta SET HoraInicio = ? WHERE Documento = ?"), {f.valor, codigo});
        else if (f.nombre == u"DiaInicio")
            c.execute(TPV_SQL("UPDATE VentasSinZeta SET DiaInicio = ? WHERE Documento = ?"), {f.valor, codigo});
        // Written next to its UPDATE and in the same transaction, so a value and its audit row are
        // stored together or not at all.
        c.execute(TPV_SQL("INSERT INTO CorreccionesDocumento (Documento, Campo, ValorAnterior, ValorNuevo, Operador, "
                          "Fecha, Hora, Caja) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {codigo, f.nombre, f.antes, f.despues, operador, ahora.date(), ahora.time().toString(QStringLiteral("HH:mm:ss")),
                   caja});
    }
    tx.commit();
    return ResultadoCorreccion::Hecha;
}

QList<CorreccionAnotada> CorreccionesDelDocumento(App &app, const QString &codigo)
{
    // Sorted by Codigo, which the INSERT in CorrigeDocumento does not supply and so leaves to the
    // database.
    db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Campo, ValorAnterior, ValorNuevo, Operador FROM CorreccionesDocumento WHERE Documento = ? "
                "ORDER BY Codigo"),
        {codigo});
    QList<CorreccionAnotada> r;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        r << CorreccionAnotada{rs.text(QStringLiteral("Campo")), rs.text(QStringLiteral("ValorAnterior")),
                               rs.text(QStringLiteral("ValorNuevo")), rs.text(QStringLiteral("Operador"))};
    return r;
}

void GrabaMarcasDocumentos(App &app, const QList<std::pair<QString, bool>> &marcas)
{
    db::Connection &c = SesionPrincipal(app);
    db::Transaction tx(c);
    // The conditions on method and annulment sit in the UPDATE itself, so a pair for any other
    // document changes no row and raises no error. If a code comes twice, the later mark stays.
    for (const auto &[codigo, marcado] : marcas)
        c.execute(TPV_SQL("UPDATE VentasSinZeta SET Marcado = ? WHERE Documento = ? AND FormaPago = 'CON' "
                          "AND DocumentoAnula = '0'"),
                  {marcado, codigo});
    tx.commit();
}

bool TieneCobrosAbiertos(App &app, const QString &codigo)
{
    // Only the existence of a row matters here, not the amount collected.
    return !SesionPrincipal(app)
                .query(TPV_SQL("SELECT NDocumento FROM Cobros WHERE NDocumento = ? AND Z = 0"), {codigo})
                .isEmpty();
}

QString CodigoCorto(const QString &codigo)
{
    if (codigo.trimmed().isEmpty())
        return QStringLiteral("0");
    // The first two characters are kept as they are and the rest is read as a number: "AB000123"
    // gives "AB123". A rest that is missing or not numeric reads as 0, so "AB" gives "AB0".
    return codigo.left(2) + QString::number(codigo.mid(2).trimmed().toLongLong());
}

std::optional<QTime> HoraDesdePartes(const QString &hora, const QString &minutos)
{
    // A part that is not a number becomes -1, which QTime rejects like any hour or minute out of
    // range. "9" and "5" give 09:05; "24" and "0" give nothing.
    const QTime t(entero(hora), entero(minutos));
    if (!t.isValid())
        return std::nullopt;
    return t;
}

std::optional<QDate> FechaDesdePartes(const QString &dia, const QString &mes, const QString &anio)
{
    const QDate d(entero(anio), entero(mes), entero(dia));
    // QDate accepts years such as 24 and even -1, so the year needs its own limit: "24" is refused
    // instead of meaning the first century, and so is text that `entero` turned into -1. A day
    // that the month lacks, such as 31 of February, already fails isValid.
    if (!d.isValid() || entero(anio) < 1000)
        return std::nullopt;
    return d;
}

QString NombreClienteDocumento(App &app, const QString &cliente)
{
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT Nombre FROM Clientes WHERE CodInterno = ?"), {cliente.trimmed()});
    // The fallback depends on the row being absent; a customer stored with a blank name returns
    // that name.
    return rs.isEmpty() ? QStringLiteral("Cliente Borrado") : rs.text(QStringLiteral("Nombre"));
}

QString DameFacturaQueContengaEsteAlbaran(App &app, const QString &codigo, const QString &cliente)
{
    db::Connection &c = SesionPrincipal(app);
    const QString patron = codigo + u'%';
    // Both queries give their columns the same aliases, so the return below can read either
    // result.
    db::Recordset rs = c.query(
        TPV_SQL("SELECT VentasSinZeta.Serie AS LaSerie, VentasSinZeta.Tipo AS LAtipo, VentasSinZeta.Numero AS LaNumero "
                "FROM LineasVentasSinZeta, VentasSinZeta WHERE LineasVentasSinZeta.Documento = VentasSinZeta.Documento "
                "AND LineasVentasSinZeta.CodigoArticulo = '0098' AND VentasSinZeta.Cliente = ? "
                "AND LineasVentasSinZeta.Descripcion LIKE ?"),
        {cliente, patron});
    // The tables of closed sales are searched only when the open period has no match, so an open
    // invoice wins over a closed one.
    if (rs.isEmpty())
        rs = c.query(TPV_SQL("SELECT Ventas.Serie AS LaSerie, Ventas.Tipo AS LAtipo, Ventas.Numero AS LaNumero "
                             "FROM LineasVentas, Ventas WHERE LineasVentas.Documento = Ventas.Documento "
                             "AND LineasVentas.CodigoArticulo = '0098' AND Ventas.Cliente = ? "
                             "AND LineasVentas.Descripcion LIKE ?"),
                     {cliente, patron});
    if (rs.isEmpty())
        return {};
    // The parts are joined without separator or padding: a type "A", series "B" and number "12"
    // give "AB12".
    return rs.text(QStringLiteral("LAtipo")).trimmed() + rs.text(QStringLiteral("LaSerie")).trimmed()
           + rs.text(QStringLiteral("LaNumero")).trimmed();
}

} // namespace tpv
