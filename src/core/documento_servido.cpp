/*
 * Turns stored documents into a new one and keeps any of them from being used twice.
 * SirveDocumento marks the origins with conditional updates or deletes, reads them, copies or
 * composes their lines into the new document, stores it and links the budgets to its code. The
 * marks come first because their row counts decide who wins between two tills, and a refusal is an
 * exception that has to undo the whole transaction. MarcaOrigenesServidos and EnlazaOrigenes offer
 * the first and last steps to callers that store the document themselves. The table functions
 * translate between a budget's number and the nine-digit table that belongs to it.
 */
#include "core/documento_servido.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/numeracion.h"
#include "platform/connection.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/ajustes_conexion.h"
#include "state/estado_facturacion_certificada.h"

#include <optional>

namespace tpv {

DocumentoYaServido::DocumentoYaServido(const QString &origen, const QString &mensaje)
    : std::runtime_error(mensaje.toStdString()), m_origen(origen)
{
}

namespace {

// The prefix has three letters, which is why the number is read with mid(3) everywhere below.
bool esPresupuesto(const QString &codigo) { return codigo.startsWith(QLatin1String("PRE")); }

// The trailing space belongs to the prefix, so cutting the prefix off "APARCADO 15" leaves just
// "15" to be read as a number.
const QString kOrigenAparcado = QStringLiteral("APARCADO ");
const QString kOrigenPedido = QStringLiteral("PEDIDO ");

// A parked ticket or order is parked while its rows exist: bringing it to a
// sale takes them away, once, by one conditional statement.
bool marcaAparcado(db::Connection &c, const QString &codigo)
{
    // Answers true when the code was a parked one and its rows are gone, false when it is another
    // kind of code for the caller to handle. A number that cannot be read is refused like rows
    // already taken, without running the delete.
    bool ok = false;
    if (codigo.startsWith(kOrigenAparcado)) {
        const qint64 n = codigo.mid(kOrigenAparcado.size()).toLongLong(&ok);
        if (!ok || c.execute(TPV_SQL("DELETE FROM Aparcados WHERE Aparcado = ?"), {n}) == 0)
            throw DocumentoYaServido(codigo, QStringLiteral("Datos borrados por otro usuario"));
        return true;
    }
    if (codigo.startsWith(kOrigenPedido)) {
        const qint64 n = codigo.mid(kOrigenPedido.size()).toLongLong(&ok);
        if (!ok || c.execute(TPV_SQL("DELETE FROM AparcadosPedidos WHERE Aparcado = ?"), {n}) == 0)
            throw DocumentoYaServido(codigo, QStringLiteral("El pedido ya no está aparcado"));
        return true;
    }
    return false;
}

// How an origin is named to the operator.
QString nombreOrigen(const QString &codigo)
{
    if (esPresupuesto(codigo))
        return QStringLiteral("El presupuesto ") + codigo.mid(3);
    // The first two characters stay and the rest loses its leading zeros: "AB000045" is shown as
    // "AB45".
    return QStringLiteral("El albarán ") + codigo.left(2) + QString::number(codigo.mid(2).toLongLong());
}

// Throws why the budget cannot be served: missing, or served (always when
// `servido`, else when its closed mark says so).
void rechazaPresupuesto(db::Connection &c, qint64 npre, bool servido)
{
    const QString codigo = QStringLiteral("PRE") + QString::number(npre);
    const db::Recordset rs = c.query(TPV_SQL("SELECT Cerrado, DocAsociado FROM presupuesto WHERE npre = ?"), {npre});
    if (rs.isEmpty())
        throw DocumentoYaServido(codigo, QStringLiteral("No existe el presupuesto ") + QString::number(npre));
    // Only the check made ahead of serving can leave here; marcaServido passes true because its
    // update has already failed to find the budget pending.
    if (!servido && !rs.yes(QStringLiteral("Cerrado")))
        return;
    const QString doc = rs.text(QStringLiteral("DocAsociado")).trimmed();
    throw DocumentoYaServido(codigo, nombreOrigen(codigo) + QStringLiteral(" ya está servido")
                                         + (doc.isEmpty() || doc == u"0" ? QString() : QStringLiteral(" en ") + doc));
}

// Marks the origin served, or refuses it. The conditional statement takes
// the row's lock, so a till serving it at the same time waits here and then
// finds it served.
void marcaServido(db::Connection &c, const QString &codigo, const QString &cliente)
{
    // Parked codes have to be tried first: "APARCADO 15" also begins with the A that marks a
    // delivery note further down.
    if (marcaAparcado(c, codigo))
        return;
    if (esPresupuesto(codigo)) {
        const qint64 npre = codigo.mid(3).toLongLong();
        // The revision moves on: an editor still holding the budget open
        // cannot write it back unserved.
        if (c.execute(TPV_SQL("UPDATE presupuesto SET Cerrado = ?, Revision = COALESCE(Revision, 0) + 1 "
                              "WHERE npre = ? AND COALESCE(Cerrado, 0) = 0"),
                      {c.yesValue(), npre})
            == 1)
            return;
        // Throws in every case when given true, so a budget does not fall through to the delivery
        // note part.
        rechazaPresupuesto(c, npre, true);
    }
    if (!codigo.startsWith(u'A'))
        throw DocumentoYaServido(codigo, QStringLiteral("No se puede servir el documento ") + codigo);
    // A delivery note of the open period or of a closed one, not annulled,
    // not invoiced yet (Procesado), of the customer asked for.
    const bool conCliente = !cliente.isEmpty();
    // The customer goes last because its condition closes the statement; without a customer both
    // the condition and the value are left out.
    const QVariantList args = conCliente ? QVariantList{c.yesValue(), codigo, cliente} : QVariantList{c.yesValue(), codigo};
    // The count is the answer: a note that is missing, annulled, invoiced or of another customer
    // changes no row. The open period is tried first and Ventas only when it gave nothing.
    int n = conCliente ? c.execute(TPV_SQL("UPDATE VentasSinZeta SET Procesado = ? WHERE Documento = ? AND Tipo = 'A' "
                                           "AND DocumentoAnula = '0' AND COALESCE(Procesado, 0) = 0 AND Cliente = ?"),
                                   args)
                       : c.execute(TPV_SQL("UPDATE VentasSinZeta SET Procesado = ? WHERE Documento = ? AND Tipo = 'A' "
                                           "AND DocumentoAnula = '0' AND COALESCE(Procesado, 0) = 0"),
                                   args);
    if (n == 0)
        n = conCliente ? c.execute(TPV_SQL("UPDATE Ventas SET Procesado = ? WHERE Documento = ? AND Tipo = 'A' "
                                           "AND DocumentoAnula = '0' AND COALESCE(Procesado, 0) = 0 AND Cliente = ?"),
                                   args)
                       : c.execute(TPV_SQL("UPDATE Ventas SET Procesado = ? WHERE Documento = ? AND Tipo = 'A' "
                                           "AND DocumentoAnula = '0' AND COALESCE(Procesado, 0) = 0"),
                                   args);
    // More than one row is refused as well as none, and the caller's rollback then takes back the
    // marks already made.
    if (n != 1)
        throw DocumentoYaServido(codigo, nombreOrigen(codigo) + QStringLiteral(" ya no está pendiente"));
}

// The origins marked, the document composed and stored, the budgets
// linked to it; inside the open transaction.
DocumentoServido sirve(App &app, const PeticionServicio &p)
{
    // Marking before reading means the origins read below are already held by this transaction.
    MarcaOrigenesServidos(app, p.origenes, p.cliente);
    QList<Documento> origenes;
    for (const QString &codigo : p.origenes) {
        std::optional<Documento> o = LeeDocumento(app, codigo);
        if (!o)
            throw DocumentoYaServido(codigo, QStringLiteral("No existe el documento ") + codigo);
        origenes << std::move(*o);
    }
    DocumentoServido r;
    Documento &d = r.documento;
    // The template gives the header only; lines or payments left in it are dropped. The origins
    // are kept as one text, such as "PRE12#PRE13".
    d = p.plantilla;
    d.lineas.clear();
    d.pagos.clear();
    d.origen = p.origenes.join(u'#');
    // A composer takes over the whole job, payments included: the payment for the total is added
    // only on the other path.
    if (p.compone) {
        p.compone(app, origenes, d);
    } else {
        // Each origin is compared with the first, since one document has a single ivaIncluido and
        // amounts of both kinds could not be added up.
        for (qsizetype i = 0; i < origenes.size(); ++i) {
            if (i > 0 && origenes.at(i).ivaIncluido != origenes.first().ivaIncluido)
                throw DocumentoYaServido(p.origenes.at(i),
                                         QStringLiteral("No se pueden servir juntos documentos con el IVA incluido y sin él"));
            AnadeLineasOrigen(origenes.at(i), d, i == 0);
        }
        // Has to follow the copying, because the total comes from the lines now in the document.
        d.pagos << PagoDocumento{p.formaPago.isEmpty() ? QStringLiteral("CON") : p.formaPago, d.Totales().total};
    }
    r.grabado = GrabaDocumento(app, d, p.grabacion);
    // The link needs the new document's code, which is known only after it is stored.
    EnlazaOrigenes(app, p.origenes, r.grabado.codigo);
    return r;
}

// The largest number that fits the seven digits of a budget's table.
constexpr qint64 kMaximoPresupuestoMesa = 9999999;

} // namespace

// The origins are marked in list order. A code that appears twice is refused at its second turn,
// because its first mark left nothing pending.
void MarcaOrigenesServidos(App &app, const QStringList &origenes, const QString &cliente)
{
    db::Connection &c = SesionPrincipal(app);
    for (const QString &codigo : origenes)
        marcaServido(c, codigo, cliente);
}

void EnlazaOrigenes(App &app, const QStringList &origenes, const QString &codigo)
{
    db::Connection &c = SesionPrincipal(app);
    // Only budgets have a DocAsociado to fill; other origins are passed over.
    for (const QString &origen : origenes)
        if (esPresupuesto(origen))
            c.execute(TPV_SQL("UPDATE presupuesto SET DocAsociado = ? WHERE npre = ?"), {codigo, origen.mid(3).toLongLong()});
}

void CompruebaPresupuestoPendiente(App &app, qint64 npre) { rechazaPresupuesto(SesionPrincipal(app), npre, false); }

bool PresupuestoServidoEnMesa(App &app, qint64 npre, const QString &mesa)
{
    db::Connection &c = SesionPrincipal(app);
    const db::Recordset rs = c.query(TPV_SQL("SELECT Cerrado, DocAsociado FROM presupuesto WHERE npre = ?"), {npre});
    if (rs.isEmpty() || !rs.yes(QStringLiteral("Cerrado")))
        return false;
    const QString doc = rs.text(QStringLiteral("DocAsociado")).trimmed();
    if (doc.isEmpty() || doc == u"0")
        return false;
    // The serving document may be in the open period or already in a closed one, so both tables
    // are asked, the second only when the first has no match.
    return !c.query(TPV_SQL("SELECT Documento FROM VentasSinZeta WHERE Documento = ? AND Mesa = ?"), {doc, mesa}).isEmpty()
           || !c.query(TPV_SQL("SELECT Documento FROM Ventas WHERE Documento = ? AND Mesa = ?"), {doc, mesa}).isEmpty();
}

QString MesaPresupuesto(qint64 npre)
{
    // A larger number would make a longer table name, which EsMesaPresupuesto would not recognise.
    // Budget 123 gets "990000123".
    if (npre <= 0 || npre > kMaximoPresupuestoMesa)
        throw DocumentoYaServido(QStringLiteral("PRE") + QString::number(npre),
                                 QStringLiteral("El presupuesto ") + QString::number(npre) + QStringLiteral(" no puede llevarse a una mesa"));
    return QStringLiteral("99") + QString::number(npre).rightJustified(7, u'0');
}

bool EsMesaPresupuesto(const QString &mesa)
{
    const QString m = mesa.trimmed();
    if (m.size() != 9 || !m.startsWith(QStringLiteral("99")))
        return false;
    bool ok = false;
    const qint64 npre = m.mid(2).toLongLong(&ok);
    // The sign and zero are checked because "99-000012" and "990000000" also have nine characters.
    return ok && npre > 0 && npre <= kMaximoPresupuestoMesa;
}

QString MesaDelDocumento(const Documento &d)
{
    if (d.clase != ClaseDocumento::Presupuesto)
        return d.mesa;
    bool ok = false;
    const qint64 npre = d.numero.trimmed().toLongLong(&ok);
    // The range is tested before the call, as MesaPresupuesto throws outside it; such a budget
    // falls back on the table it carries.
    return ok && npre > 0 && npre <= kMaximoPresupuestoMesa ? MesaPresupuesto(npre) : d.mesa;
}

QString OrigenAparcado(qint64 aparcado) { return kOrigenAparcado + QString::number(aparcado); }

QString OrigenPedidoAparcado(qint64 aparcado) { return kOrigenPedido + QString::number(aparcado); }

void ReclamaAparcado(App &app, const QString &origen)
{
    try {
        // Only the refusal is translated; a database error passes through as it is.
        MarcaOrigenesServidos(app, {origen});
    } catch (const DocumentoYaServido &e) {
        throw db::DbError(db::ErrorKind::Other, e.mensaje());
    }
}

qint64 PresupuestoDeMesa(const QString &mesa)
{
    // The text is compared without trimming, so a table with spaces around it answers 0 here
    // although EsMesaPresupuesto accepts it.
    if (mesa.size() != 9 || !mesa.startsWith(QLatin1String("99")))
        return 0;
    bool ok = false;
    const qint64 n = mesa.mid(2).toLongLong(&ok);
    return ok && n > 0 ? n : 0;
}

void AnadeLineasOrigen(const Documento &origen, Documento &destino, bool primero)
{
    if (primero) {
        destino.ivaIncluido = origen.ivaIncluido;
        // A customer already chosen for the new document wins over the origin's.
        if (destino.cliente.isEmpty() || destino.cliente == u"0")
            destino.cliente = origen.cliente;
    }
    // Kinds with a letter are those kept in the sales rows.
    const bool filasVenta = !LetraClaseDocumento(destino.clase).isEmpty();
    // Each line is taken by value, so the new description does not reach the origin.
    for (LineaDocumento l : origen.lineas) {
        if (filasVenta && l.descuento > 0)
            l.descripcion = (QStringLiteral("Dto ") + fmt::formatNumber(l.descuento, QString()) + QStringLiteral("% ")
                             + l.descripcion)
                                .left(50);
        destino.lineas << l;
    }
    // One origin with surcharge is enough to give it to the whole document.
    destino.conRecargo = destino.conRecargo || origen.conRecargo;
    // Both lists come from the same origin, the first that has any, because a surcharge is found
    // by the position of its VAT rate.
    if (destino.tipos.isEmpty()) {
        destino.tipos = origen.tipos;
        destino.recargos = origen.recargos;
    }
}

DocumentoServido SirveDocumento(App &app, const PeticionServicio &peticion)
{
    if (peticion.origenes.isEmpty())
        throw DocumentoYaServido(QString(), QStringLiteral("No hay documentos seleccionados"));
    db::Connection &c = SesionPrincipal(app);
    // Inside a caller's transaction nothing is committed here, and the emergency copy of the
    // counter below is not made either.
    if (c.inTransaction())
        return sirve(app, peticion);
    DocumentoServido r;
    {
        // An exception from sirve leaves this block before the commit.
        db::Transaction tx(c);
        r = sirve(app, peticion);
        tx.commit();
    }
    const Documento &d = r.documento;
    // The emergency database's copy of the counter, once the lock is gone.
    if (!r.grabado.numeroNuevo.isEmpty() && !app.state<EstadoFacturacionCertificada>().FacturacionCertificada
        && app.state<AjustesConexion>().ContadoresOfflineActivos)
        GrabaCodigoEmergencias(app, r.grabado.numeroNuevo, LetraClaseDocumento(d.clase) + d.serie);
    return r;
}

} // namespace tpv
