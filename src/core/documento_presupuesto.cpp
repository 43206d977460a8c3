/*
 * Stores a budget and reads it back, as one row of presupuesto plus its rows of LineasPresupuesto.
 * A save takes one of two paths, chosen by whether the document has a number: without one it takes
 * the counter's next and inserts, with one it overwrites the row and replaces the lines. The
 * overwrite depends on the revision that the reading put into the document, so a budget must be
 * read, changed and saved with that revision untouched. No transaction is opened here: counter,
 * header and lines stand or fall together only inside the caller's.
 */
#include "core/documento_presupuesto.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/fechas.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

// The number the counter gives next, never below the highest stored one
// under kPrimerPresupuestoAjeno; the counter's row stays locked to the
// commit, so two tills never take one number.
qint64 tomaNumeroPresupuesto(db::Connection &c)
{
    // The server raises the counter and answers the new number in one statement. With the counter
    // at 7 and a highest stored budget of 12, GREATEST gives 12 and the budget takes 13; a stored
    // 10000 is left out by the npre < ? condition.
    if (c.engine() == db::Engine::PostgreSQL) {
        // The update below needs a row to work on, so the first call makes it at 0; with no
        // budgets stored either, the first number is 1. Later calls hit the conflict and change
        // nothing.
        c.execute(TPV_SQL_SERVIDOR("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('PRE', 0) "
                                   "ON CONFLICT (Codigo) DO NOTHING"));
        return c.query(TPV_SQL_SERVIDOR("UPDATE ContadorDocumentos SET Numero = GREATEST(COALESCE(Numero, 0), "
                                        "(SELECT COALESCE(MAX(npre), 0) FROM presupuesto WHERE npre < ?)) + 1 "
                                        "WHERE Codigo = 'PRE' RETURNING Numero"),
                       {kPrimerPresupuestoAjeno})
            .integer(QStringLiteral("Numero"));
    }
    c.execute(TPV_SQL_ESCRITORIO("INSERT OR IGNORE INTO ContadorDocumentos (Codigo, Numero) VALUES ('PRE', 0)"));
    // MAX with two arguments is the desktop engine's GREATEST; the inner MAX(npre) is the
    // aggregate over the table.
    c.execute(TPV_SQL_ESCRITORIO("UPDATE ContadorDocumentos SET Numero = MAX(COALESCE(Numero, 0), "
                                 "(SELECT COALESCE(MAX(npre), 0) FROM presupuesto WHERE npre < ?)) + 1 "
                                 "WHERE Codigo = 'PRE'"),
              {kPrimerPresupuestoAjeno});
    // Read back after the update, so it is this transaction's own number.
    return c.query(TPV_SQL("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'PRE'")).integer(QStringLiteral("Numero"));
}

} // namespace

QString EscribePresupuesto(App &app, Documento &d)
{
    // Refused before a number is taken or the stored lines are deleted.
    if (d.lineas.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("El documento no tiene líneas"));
    db::Connection &c = SesionPrincipal(app);
    // One line of 1000 cents at 21% without VAT gives base 10.00, VAT 2.10 and total 12.10. The
    // same 12.10 with VAT included is stored as base 12.10, VAT 0 and total 12.10.
    const TotalesDocumento t = d.Totales();
    // The header list that follows holds 17 values in the order of the placeholders of both
    // statements below. Each statement then appends two of its own, so a new column has to go in
    // the same place in all three.
    const DatosPresupuesto &p = d.presupuesto;
    // With VAT included the whole total is the base and no VAT is stored.
    const QVariantList cabecera{p.nombreCliente, d.cliente.isEmpty() ? QStringLiteral("0") : d.cliente, p.telefono,
                                p.dia, p.hora, d.fecha, d.operador, p.observaciones,
                                DeCentimos(d.ivaIncluido ? t.total : t.base), DeCentimos(d.ivaIncluido ? 0 : t.cuota),
                                DeCentimos(t.total), d.ivaIncluido, p.cerrado, false, QStringLiteral("0"), p.seRepite,
                                p.preparadoFacturar};
    QString numeroNuevo;
    // An empty number reads as 0 here and is replaced as soon as the counter gives one.
    qint64 npre = d.numero.toLongLong();
    if (d.numero.isEmpty()) {
        npre = tomaNumeroPresupuesto(c);
        numeroNuevo = QString::number(npre);
        QVariantList v = cabecera;
        v << 1 << npre;
        c.execute(TPV_SQL("INSERT INTO presupuesto (NombreCliente, DniCliente, Telefono, Fecha, Hora, FechaHora, "
                          "Operador, Observaciones, base, IVa, total, IvaIncluido, Cerrado, impreso, DocAsociado, "
                          "SeRepite, PreparadoFacturar, Revision, npre) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  v);
        // Matches the 1 just inserted, so the same document can be saved again without being read
        // first.
        d.presupuesto.revision = 1;
    } else {
        // Written only over the very revision this till read. A budget
        // served keeps its closed mark and the document that served it.
        QVariantList v = cabecera;
        v << npre << p.revision;
        // A budget read at revision 4 and saved meanwhile by another till stands at 5: no row
        // matches, and the exception leaves before its lines are touched. A number that is not
        // stored ends the same way.
        if (c.execute(TPV_SQL("UPDATE presupuesto SET NombreCliente = ?, DniCliente = ?, Telefono = ?, Fecha = ?, "
                              "Hora = ?, FechaHora = ?, Operador = ?, Observaciones = ?, base = ?, IVa = ?, total = ?, "
                              "IvaIncluido = ?, Cerrado = CASE WHEN COALESCE(DocAsociado, '0') IN ('', '0') THEN ? ELSE Cerrado END, "
                              "impreso = ?, "
                              "DocAsociado = CASE WHEN COALESCE(DocAsociado, '0') IN ('', '0') THEN ? ELSE DocAsociado END, "
                              "SeRepite = ?, "
                              "PreparadoFacturar = ?, Revision = COALESCE(Revision, 0) + 1 "
                              "WHERE npre = ? AND COALESCE(Revision, 0) = ?"),
                      v)
            != 1)
            throw PresupuestoModificado();
        // Keeps step with the + 1 of the statement, for the next save of this document.
        ++d.presupuesto.revision;
        // The lines are not compared one by one: all go and the document's are inserted, so a line
        // taken out of the document disappears here.
        c.execute(TPV_SQL("DELETE FROM LineasPresupuesto WHERE npre = ?"), {npre});
    }
    int posicion = 0;
    for (const LineaDocumento &l : d.lineas) {
        // Positions must rise from line to line. A line keeps its own when it is above the last
        // one used, else it takes the next: 1, 4, 0, 2 are stored as 1, 4, 5, 6.
        posicion = l.posicion > posicion ? l.posicion : posicion + 1;
        c.execute(TPV_SQL("INSERT INTO LineasPresupuesto (npre, linea, Codigo, Producto, Observacion, cantidad, "
                          "Punitario, DescuentoLinea, Precio, IvaProducto, TipoArticulo) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {npre, posicion, l.codigo, l.descripcion.left(100),
                   l.observaciones.isEmpty() ? QStringLiteral("-") : l.observaciones.left(255), l.cantidad,
                   DeCentimos(l.precio), l.descuento, DeCentimos(l.importe), l.tipoIva, l.tipoArticulo.left(2)});
    }
    d.numero = QString::number(npre);
    // The row was written with impreso false, so a save clears the printed mark and the document
    // must say the same.
    d.presupuesto.impreso = false;
    d.presupuesto.docAsociado = QStringLiteral("0");
    return numeroNuevo;
}

std::optional<Documento> LeePresupuestoGuardado(App &app, qint64 npre)
{
    db::Connection &c = SesionPrincipal(app);
    const db::Recordset rs = c.query(TPV_SQL("SELECT * FROM presupuesto WHERE npre = ?"), {npre});
    if (rs.isEmpty())
        return std::nullopt;
    Documento d;
    d.clase = ClaseDocumento::Presupuesto;
    d.numero = QString::number(rs.integer(QStringLiteral("npre")));
    d.cliente = rs.text(QStringLiteral("DniCliente")).trimmed();
    // "0" stands for no customer, the value the save writes for an empty one.
    if (d.cliente.isEmpty())
        d.cliente = QStringLiteral("0");
    d.fecha = rs.value(QStringLiteral("FechaHora")).toDateTime();
    d.operador = rs.text(QStringLiteral("Operador"));
    // A budget keeps the name of the operator it was made under.
    d.nombreOperador = d.operador;
    d.ivaIncluido = rs.yes(QStringLiteral("IvaIncluido"));
    DatosPresupuesto &p = d.presupuesto;
    p.nombreCliente = rs.text(QStringLiteral("NombreCliente"));
    p.telefono = rs.text(QStringLiteral("Telefono"));
    p.dia = DiaGuardado(rs.value(QStringLiteral("Fecha")));
    p.hora = rs.text(QStringLiteral("Hora")).trimmed();
    p.observaciones = rs.text(QStringLiteral("Observaciones"));
    p.seRepite = rs.isNull(QStringLiteral("SeRepite")) ? QStringLiteral("0#0#0#0#0#0#0") : rs.text(QStringLiteral("SeRepite"));
    p.cerrado = rs.yes(QStringLiteral("Cerrado"));
    p.impreso = rs.yes(QStringLiteral("impreso"));
    p.docAsociado = rs.text(QStringLiteral("DocAsociado"));
    p.preparadoFacturar = int(rs.integer(QStringLiteral("PreparadoFacturar")));
    p.revision = int(rs.integer(QStringLiteral("Revision")));
    db::Recordset lineas = c.query(TPV_SQL("SELECT * FROM LineasPresupuesto WHERE npre = ? ORDER BY linea"), {npre});
    for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext()) {
        LineaDocumento l;
        l.posicion = int(lineas.integer(QStringLiteral("linea")));
        l.codigo = lineas.text(QStringLiteral("Codigo"));
        l.descripcion = lineas.text(QStringLiteral("Producto"));
        l.observaciones = lineas.text(QStringLiteral("Observacion"));
        l.cantidad = lineas.number(QStringLiteral("cantidad"));
        l.precio = ACentimos(lineas.number(QStringLiteral("Punitario")));
        l.descuento = lineas.number(QStringLiteral("DescuentoLinea"));
        // The amount comes from the row and is not worked out again from price, units and
        // discount, so reading cannot change a stored total by a rounding.
        l.importe = ACentimos(lineas.number(QStringLiteral("Precio")));
        l.tipoIva = lineas.number(QStringLiteral("IvaProducto"));
        l.tipoArticulo = lineas.isNull(QStringLiteral("TipoArticulo")) ? QStringLiteral("O")
                                                                         : lineas.text(QStringLiteral("TipoArticulo"));
        d.lineas << l;
    }
    return d;
}

} // namespace tpv
