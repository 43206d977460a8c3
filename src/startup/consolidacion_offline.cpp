/*
 * Brings what a till stored in its offline database back into the main one and removes the
 * transferred rows from the offline side. SincronizaBaseOffline picks the two connections,
 * SincronizaBaseOfflineEn stops early while tables or parked documents are pending, and
 * ConsolidarVentas runs one Consolidacion: sales documents, then carried table lines, then loose
 * rows such as cash movements. Documents and loose rows are committed on the main database
 * together with a mark in ConsolidacionOffline, and deleted offline afterwards, so an interrupted
 * run can be repeated without inserting them twice. The final answer depends on what is left
 * offline.
 */
#include "startup/consolidacion_offline.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"
#include "startup/base_offline.h"
#include "startup/servicios_arranque.h"
#include "printing/frm_imprimir.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QUuid>

#include <optional>

namespace tpv {

namespace {

// A row of a recordset as statement parameters.
QVariantList FilaComoLista(const db::Recordset::Row &fila)
{
    return QVariantList(fila.begin(), fila.end());
}

// Built on the first call and kept until the program ends. TablaDeclaradaConsolidacion hands out
// pointers into this vector, so it must stay static and unmodified.
const std::vector<db::SchemaTable> &EsquemaConsolidacion()
{
    static const std::vector<db::SchemaTable> esquema = db::currentSchema();
    return esquema;
}

// The name is matched without regard to case. Returns nullptr for a table the schema does not
// declare; otherwise the pointer stays valid, as it points into the static schema.
const db::SchemaTable *TablaDeclaradaConsolidacion(const QString &tabla)
{
    for (const db::SchemaTable &t : EsquemaConsolidacion())
        if (t.name.compare(tabla, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

// The declared columns of the table that both databases have, counters
// left out (the receiving database numbers its own rows). Names come from
// the built-in schema only.
QStringList ColumnasComunes(const QString &tabla, db::Connection &a, db::Connection &b)
{
    // An undeclared table is an error here, not an empty list: the names returned are pasted into
    // SQL text, so they have to come from the schema.
    const db::SchemaTable *t = TablaDeclaradaConsolidacion(tabla);
    if (!t)
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("La tabla %1 no está en el esquema").arg(tabla));
    const QStringList enA = a.columnNames(tabla);
    const QStringList enB = b.columnNames(tabla);
    QStringList comunes;
    // The result keeps the order and spelling of the schema. A column that one of the databases
    // lacks is dropped without notice, so a field added by an upgrade on one side does not stop
    // the copy. Callers use the same list to read and to insert, which keeps values and columns
    // aligned by position.
    for (const db::SchemaColumn &c : t->columns)
        if (c.type != db::ColumnType::Identity && enA.contains(c.name, Qt::CaseInsensitive)
            && enB.contains(c.name, Qt::CaseInsensitive))
            comunes << c.name;
    return comunes;
}

// One placeholder per column: 3 gives "?, ?, ?".
QString MarcasParametros(int n)
{
    QStringList m;
    for (int i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}

// `valores` must hold one value per entry of `columnas`, in the same order. The values are bound
// as parameters, but the table and column names become part of the statement, so pass names from
// the schema or constants, not data.
void InsertaFila(db::Connection &conn, const QString &tabla, const QStringList &columnas, const QVariantList &valores)
{
    conn.execute(TPV_SQL_PLANTILLA("INSERT INTO %1 (%2) VALUES (%3)", "VentasSinZeta|Documento, Caja|?, ?")
                     .arg(tabla, columnas.join(QStringLiteral(", ")), MarcasParametros(int(columnas.size()))),
                 valores);
}

// The rows of `tabla` whose `clave` is the value, the given columns.
db::Recordset FilasPorClave(db::Connection &conn, const QString &tabla, const QStringList &columnas, const QString &clave,
                    const QVariant &valor)
{
    return conn.query(TPV_SQL_PLANTILLA("SELECT %1 FROM %2 WHERE %3 = ?", "Documento, Caja|VentasSinZeta|Documento")
                          .arg(columnas.join(QStringLiteral(", ")), tabla, clave),
                      {valor});
}

void BorraPorClave(db::Connection &conn, const QString &tabla, const QString &clave, const QVariant &valor)
{
    conn.execute(TPV_SQL_PLANTILLA("DELETE FROM %1 WHERE %2 = ?", "VentasSinZeta|Documento").arg(tabla, clave), {valor});
}

// Origen is part of the key because separate offline databases can use the same document number or
// row number; a mark left by one must not hide the row of another. `tabla` has to be spelled
// exactly as it was when AnotaConsolidado wrote the mark.
bool YaConsolidado(db::Connection &principal, const QString &origen, const QString &tabla, const QString &clave)
{
    return !principal
                .query(TPV_SQL("SELECT 1 FROM ConsolidacionOffline WHERE Origen = ? AND Tabla = ? AND Clave = ?"),
                       {origen, tabla, clave})
                .isEmpty();
}

// Call it inside the same transaction on the main database that stores the row. If the mark were
// committed apart, a stop in between would leave either a row that is inserted again or a mark for
// a row that never arrived.
void AnotaConsolidado(App &app, db::Connection &principal, const QString &origen, const QString &tabla, const QString &clave)
{
    principal.execute(TPV_SQL("INSERT INTO ConsolidacionOffline (Origen, Tabla, Clave, Fecha) VALUES (?, ?, ?, ?)"),
                      {origen, tabla, clave, app.clock().now()});
}

// The offline database's own id, made once.
QString OrigenOffline(db::Connection &offline)
{
    db::Transaction tx(offline);
    // An id that is already stored is returned unchanged, and nothing needs committing on that
    // path. The id has to stay the same from run to run, since the marks in ConsolidacionOffline
    // are looked up by it; a new one would make rows already transferred look new.
    const db::Recordset rs = offline.query(TPV_SQL("SELECT Id FROM IdentidadBaseOffline"));
    if (!rs.isEmpty())
        return rs.text(QStringLiteral("Id"));
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    offline.execute(TPV_SQL("INSERT INTO IdentidadBaseOffline (Id) VALUES (?)"), {id});
    tx.commit();
    return id;
}

// Case is ignored, and -1 means the column is not in the list, which happens when ColumnasComunes
// dropped it.
int PosicionColumna(const QStringList &columnas, const char *nombre)
{
    for (int i = 0; i < columnas.size(); ++i)
        if (columnas.at(i).compare(QLatin1String(nombre), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// A code one above the largest whole-number code shorter than seven
// characters.
QString NuevoCodigoCliente(db::Connection &principal)
{
    // Codes that are not whole numbers are skipped, and so are those of seven or more characters,
    // leading zeros included. With "7", "0041", "1234567" and "A9" the largest counted is 41 and
    // the result is "42"; with no countable code the result is "1". The query runs on the main
    // connection, so it also sees customers inserted earlier in the transaction still open there.
    long long maximo = 0;
    for (db::Recordset rs = principal.query(TPV_SQL("SELECT CodInterno FROM Clientes")); !rs.eof(); rs.moveNext()) {
        const QString codigo = rs.text(QStringLiteral("CodInterno")).trimmed();
        bool ok = false;
        const long long n = codigo.toLongLong(&ok);
        if (ok && codigo.size() < 7 && n > maximo)
            maximo = n;
    }
    return QString::number(maximo + 1);
}

// One run of the transfer. The object holds references to both connections, which must outlive it,
// and gathers its counts and its customer cache in members, so a new object is made for each run.
// Work on the main database is committed first and the offline deletion follows in a second
// transaction: the two databases share no transaction, and this order means a stop in between
// leaves a duplicate that the marks recognise, not a loss.
class Consolidacion
{
public:
    Consolidacion(App &app, db::Connection &offline, db::Connection &principal)
        : m_app(app), m_offline(offline), m_principal(principal)
    {
    }

    // The steps depend on each other, so keep their order. An exception does not leave this
    // method: it ends the run and its text goes into the result. Batches committed before the
    // failure stay transferred, and the next run carries on with what is still offline.
    ResultadoConsolidacion corre()
    {
        try {
            // Databases made before these two tables existed get them here.
            for (const char *tabla : {"ConsolidacionOffline", "IdentidadBaseOffline", "LineasMesaTraidas",
                                      "DocumentosOfflineApartados"}) {
                const db::SchemaTable *t = TablaDeclaradaConsolidacion(QString::fromLatin1(tabla));
                db::applySchema(m_principal, {*t});
                db::applySchema(m_offline, {*t});
            }
            m_origen = OrigenOffline(m_offline);
            MuestraEstadoArranque(m_app, QStringLiteral("Sincronizando"));
            EscribeLog(m_app, QStringLiteral("Comenzamos el proceso"));
            // The numbers are collected before the loop starts because documento_ deletes from the
            // very table being read. Their order also matters: for a table charged on both sides,
            // it decides which document counts as the first.
            QStringList documentos;
            for (db::Recordset rs = m_offline.query(TPV_SQL("SELECT Documento FROM VentasSinZeta ORDER BY Documento"));
                 !rs.eof(); rs.moveNext())
                documentos << rs.text(QStringLiteral("Documento"));
            // Must be worked out before lineasTraidas, which deletes the carried lines from the
            // main database and forgets them offline. Done later, a line removed by this run could
            // not be told from one charged at another till.
            m_mesasCobradasFuera = mesasCobradasFuera();
            for (const QString &documento : documentos)
                documento_(documento);
            lineasTraidas();
            MuestraEstadoArranque(m_app, QStringLiteral("Pasando movimientos "));
            filasSueltas(QStringLiteral("MovCaja"), QStringLiteral("Codigo"));
            ConsolidaContadores(m_offline, m_principal);
            filasSueltas(QStringLiteral("ControlTicketsCajon"), QStringLiteral("nlinea"));
            filasSueltas(QStringLiteral("ControlTicketsCajonCobrosManuales"), QStringLiteral("nlinea"));
            // A control table named without the "s" that the program never
            // makes: where an offline database holds one, its rows travel too.
            if (const QString otra = QStringLiteral("controlticketcajon"); m_offline.tableExists(otra))
                copiaSueltas(otra, QStringLiteral("nlinea"),
                             {QStringLiteral("doc"), QStringLiteral("tarjetas"), QStringLiteral("fecha")});
            MuestraEstadoArranque(m_app, QString());
            EscribeLog(m_app, QStringLiteral("Sincronizacion correcta"));
        } catch (const std::exception &e) {
            // The error text is never left empty on failure, so an empty one in the result means
            // that the run reached its end.
            m_resultado.error = TextoError(e);
            if (m_resultado.error.isEmpty())
                m_resultado.error = QStringLiteral("error");
            MuestraEstadoArranque(m_app, QStringLiteral("Fallo sincronizacion"));
            EscribeLog(m_app, QStringLiteral("Fallo sincronizacion"));
            EscribeLog(m_app, m_resultado.error);
        }
        return m_resultado;
    }

private:
    // One document, whole, in one transaction on the main database; then
    // gone from the offline one.
    void documento_(const QString &documento)
    {
        // There are four outcomes: already brought in, charged elsewhere, number taken, or a
        // normal copy. In each, the first transaction commits on the main database before the
        // second one clears the offline rows. For example, if the program stops after document 105
        // is committed but before it is deleted offline, the next run finds its mark, adds one to
        // yaTraidos and just repeats the deletion.
        const QString tabla = QStringLiteral("VentasSinZeta");
        {
            db::Transaction tx(m_principal);
            // This test has to come first. A document that an earlier run copied is present in the
            // main database under its own number, so the number check further down would otherwise
            // take it for a clash and set it aside.
            if (YaConsolidado(m_principal, m_origen, tabla, documento)) {
                ++m_resultado.yaTraidos;
            } else if (const QString mesa = mesaDocumento(documento); m_mesasCobradasFuera.contains(mesa)) {
                // The first document of the table here charged its carried lines.
                m_mesasCobradasFuera.remove(mesa);
                // The table was taken out of the set just before, so later documents of the same
                // table follow the normal path: if table 5 has offline documents 105 and 108, 105
                // is set aside and 108 is copied as a sale.
                apartaCobradoFuera(documento, mesa);
            } else if (!m_principal
                            .query(TPV_SQL("SELECT 1 FROM VentasSinZeta WHERE Documento = ? "
                                           "UNION ALL SELECT 1 FROM Ventas WHERE Documento = ?"),
                                   {documento, documento})
                            .isEmpty()) {
                // Another document holds this number: neither is changed. The
                // offline one is kept aside whole, once, so that the till does
                // not stay on the fallback for it at every start.
                apartaDocumento(documento, mesa, QStringLiteral("Su número ya existe en la base principal para otro documento"));
                m_resultado.apartados << documento;
                EscribeLog(m_app, QStringLiteral("El documento ") + documento
                                      + QStringLiteral(" ya existe en la base principal; se guarda aparte en "
                                                       "DocumentosOfflineApartados"));
            } else {
                EscribeLog(m_app, QStringLiteral("Clientes nuevos?"));
                const QStringList cabecera = ColumnasComunes(tabla, m_offline, m_principal);
                const db::Recordset rs = FilasPorClave(m_offline, tabla, cabecera, QStringLiteral("Documento"), documento);
                // Leaving here drops the open transaction with nothing written, and the offline
                // deletion below is skipped as well.
                if (rs.isEmpty())
                    return;  // gone meanwhile
                QVariantList valores = FilaComoLista(rs.row(0));
                const int cliente = PosicionColumna(cabecera, "Cliente");
                // The customer code is translated before the header is inserted, because the same
                // code may belong to somebody else in the main database. A customer created on the
                // way is part of this transaction and disappears with it if the document fails.
                if (cliente >= 0)
                    valores[cliente] = clienteEnPrincipal(valores.at(cliente).toString());
                EscribeLog(m_app, QStringLiteral("Pasando documento ") + documento);
                MuestraEstadoArranque(m_app, QStringLiteral("Sincronizando ") + documento);
                InsertaFila(m_principal, tabla, cabecera, valores);
                copiaFilas(QStringLiteral("LineasVentasSinZeta"), QStringLiteral("Documento"), documento);
                copiaFilas(QStringLiteral("Cobros"), QStringLiteral("NDocumento"), documento);
                // An invoice in place of tickets keeps naming them.
                copiaFilas(QStringLiteral("TicketsSustituidos"), QStringLiteral("Factura"), documento);
                AnotaConsolidado(m_app, m_principal, m_origen, tabla, documento);
                ++m_resultado.documentos;
            }
            tx.commit();
        }
        // The first transaction is already closed, as its block has ended. All the branches that
        // commit above come here, including those that set the document aside, so the document
        // does not turn up again at the next start.
        db::Transaction tx(m_offline);
        BorraPorClave(m_offline, QStringLiteral("LineasVentasSinZeta"), QStringLiteral("Documento"), documento);
        BorraPorClave(m_offline, QStringLiteral("Cobros"), QStringLiteral("NDocumento"), documento);
        BorraPorClave(m_offline, QStringLiteral("TicketsSustituidos"), QStringLiteral("Factura"), documento);
        BorraPorClave(m_offline, tabla, QStringLiteral("Documento"), documento);
        tx.commit();
    }

    // The lines the till carried from a table of the main database: each
    // one no longer on the offline table (charged there, so in a document
    // carried above, or taken off) leaves the main database's table, so
    // that the main database holds it once. A line still open offline
    // stays on both tables until it is settled (the synchronisation waits
    // for open tables).
    void lineasTraidas()
    {
        // The rows are used by position below: 0 is the offline line number, 1 the main line
        // number, 2 the table and 3 the line key.
        const db::Recordset rs = m_offline.query(
            TPV_SQL("SELECT t.NlineaOffline, t.NlineaPrincipal, t.nmesa, t.ClaveLinea FROM LineasMesaTraidas t "
                    "WHERE NOT EXISTS (SELECT 1 FROM mesas m WHERE m.nlinea = t.NlineaOffline) ORDER BY t.NlineaOffline"));
        if (rs.isEmpty())
            return;
        {
            db::Transaction tx(m_principal);
            for (int i = 0; i < rs.recordCount(); ++i) {
                const db::Recordset::Row &fila = rs.row(i);
                // A main line number of 0 matches no line there, so the first deletion is skipped
                // and the key is what can find the line. Both deletions also require the table
                // number, so a line with the same number or key on another table is left alone.
                if (fila.at(1).toLongLong() != 0)
                    m_principal.execute(TPV_SQL("DELETE FROM mesas WHERE nlinea = ? AND nmesa = ?"), {fila.at(1), fila.at(2)});
                // A line sent to the server as it went silent: gone from
                // there too if the server stored it.
                if (!fila.at(3).toString().trimmed().isEmpty())
                    m_principal.execute(TPV_SQL("DELETE FROM mesas WHERE ClaveLinea = ? AND nmesa = ?"),
                                        {fila.at(3).toString().trimmed(), fila.at(2)});
                // A table left without lines is no longer open there.
                m_principal.execute(TPV_SQL("UPDATE DefMesas SET MesaAbierta = 0 WHERE nMesa = ? "
                                            "AND NOT EXISTS (SELECT 1 FROM mesas WHERE nmesa = ?)"),
                                    {fila.at(2).toString().trimmed(), fila.at(2).toString().trimmed()});
            }
            tx.commit();
        }
        EscribeLog(m_app, QStringLiteral("Lineas de mesa cobradas en OFFLINE quitadas de la base principal: %1")
                              .arg(rs.recordCount()));
        // The carried-line records are forgotten after the main database has committed. If this
        // part fails, the next run repeats the deletions above, which then find nothing to delete.
        db::Transaction tx(m_offline);
        for (int i = 0; i < rs.recordCount(); ++i)
            BorraPorClave(m_offline, QStringLiteral("LineasMesaTraidas"), QStringLiteral("NlineaOffline"), rs.row(i).at(0));
        tx.commit();
    }

    // The tables whose lines carried from the main database are no longer
    // on the offline table (charged or taken off here) and no longer on the
    // main database's table either: another till charged them there.
    QSet<QString> mesasCobradasFuera()
    {
        QSet<QString> mesas;
        const db::Recordset rs = m_offline.query(
            TPV_SQL("SELECT t.NlineaPrincipal, t.nmesa FROM LineasMesaTraidas t WHERE t.NlineaPrincipal <> 0 "
                    "AND NOT EXISTS (SELECT 1 FROM mesas m WHERE m.nlinea = t.NlineaOffline)"));
        for (int i = 0; i < rs.recordCount(); ++i) {
            const QString mesa = rs.row(i).at(1).toString().trimmed();
            if (!mesas.contains(mesa)
                && m_principal.query(TPV_SQL("SELECT 1 FROM mesas WHERE nlinea = ? AND nmesa = ?"), {rs.row(i).at(0), mesa})
                       .isEmpty())
                mesas.insert(mesa);
        }
        return mesas;
    }

    QString mesaDocumento(const QString &documento)
    {
        // Trimmed so that it compares equal to the trimmed table numbers in m_mesasCobradasFuera.
        // A document that is gone gives an empty string.
        const db::Recordset rs = m_offline.query(TPV_SQL("SELECT Mesa FROM VentasSinZeta WHERE Documento = ?"), {documento});
        return rs.isEmpty() ? QString() : rs.text(QStringLiteral("Mesa")).trimmed();
    }

    // The rows of `tabla` whose `clave` is the value, as JSON objects by column.
    QJsonArray filasJson(const QString &tabla, const QString &clave, const QString &valor)
    {
        // Just the columns shared by both databases are written, so counters do not appear in the
        // stored JSON.
        const QStringList columnas = ColumnasComunes(tabla, m_offline, m_principal);
        const db::Recordset rs = FilasPorClave(m_offline, tabla, columnas, clave, valor);
        QJsonArray filas;
        for (int i = 0; i < rs.recordCount(); ++i) {
            QJsonObject fila;
            for (int c = 0; c < columnas.size(); ++c)
                fila.insert(columnas.at(c), QJsonValue::fromVariant(rs.row(i).at(c)));
            filas.append(fila);
        }
        return filas;
    }

    // The document is kept whole on the main database beside the sales, and
    // recorded as brought back so that no run brings it in.
    void apartaCobradoFuera(const QString &documento, const QString &mesa)
    {
        const QString motivo = QStringLiteral("Cobró en OFFLINE las líneas de la mesa %1, que ya estaban cobradas en la "
                                              "base principal")
                                   .arg(mesa);
        apartaDocumento(documento, mesa, motivo);
        // Kept in a list apart from `apartados` because the user gets a different notice for
        // these: the customer has paid twice and the money has to be returned.
        m_resultado.cobradosFuera << QStringLiteral("%1 mesa %2").arg(documento, mesa);
        EscribeLog(m_app, QStringLiteral("El documento %1 de OFFLINE se aparta: ").arg(documento) + motivo);
    }

    // The document whole (header, lines, payments) in DocumentosOfflineApartados
    // of the main database, recorded as brought back.
    void apartaDocumento(const QString &documento, const QString &mesa, const QString &motivo)
    {
        // Contenido is one JSON object: "cabecera" holds the header row, or null when there is
        // none, while "lineas" and "cobros" are arrays that may be empty. The method opens no
        // transaction; it relies on the one in documento_, so that the stored copy and its mark
        // are committed together.
        QJsonObject contenido;
        const QJsonArray cabecera = filasJson(QStringLiteral("VentasSinZeta"), QStringLiteral("Documento"), documento);
        contenido.insert(QStringLiteral("cabecera"), cabecera.isEmpty() ? QJsonValue() : cabecera.at(0));
        contenido.insert(QStringLiteral("lineas"), filasJson(QStringLiteral("LineasVentasSinZeta"), QStringLiteral("Documento"), documento));
        contenido.insert(QStringLiteral("cobros"), filasJson(QStringLiteral("Cobros"), QStringLiteral("NDocumento"), documento));
        m_principal.execute(TPV_SQL("INSERT INTO DocumentosOfflineApartados (Origen, Documento, Mesa, Motivo, Fecha, Contenido) "
                                    "VALUES (?, ?, ?, ?, ?, ?)"),
                            {m_origen, documento, mesa, motivo, m_app.clock().now(),
                             QString::fromUtf8(QJsonDocument(contenido).toJson(QJsonDocument::Compact))});
        // The mark is the same one a copied document gets, so YaConsolidado recognises both and a
        // repeated run does not set the document aside twice.
        AnotaConsolidado(m_app, m_principal, m_origen, QStringLiteral("VentasSinZeta"), documento);
    }

    // Runs inside the transaction of documento_, so lines and payments arrive with their header or
    // not at all. No rows is a normal case and inserts nothing.
    void copiaFilas(const QString &tabla, const QString &clave, const QString &valor)
    {
        const QStringList columnas = ColumnasComunes(tabla, m_offline, m_principal);
        const db::Recordset rs = FilasPorClave(m_offline, tabla, columnas, clave, valor);
        for (int i = 0; i < rs.recordCount(); ++i)
            InsertaFila(m_principal, tabla, columnas, FilaComoLista(rs.row(i)));
    }

    // The document's customer as the main database knows it: the same code
    // when it holds that customer (same DNI) or lacks the code, the code of
    // the customer with the same DNI, or a new code.
    QString clienteEnPrincipal(const QString &codigo)
    {
        // An empty code or "0" is passed through without looking for a customer.
        const QString limpio = codigo.trimmed();
        if (limpio.isEmpty() || limpio == u"0")
            return codigo;
        // A customer with several documents is resolved once per run. Without the cache, one that
        // was given a new code could be created again for the next document, for instance when it
        // has no DNI to be found by. A rollback cannot leave a stale entry in use, because the
        // exception behind it ends the run.
        if (const auto visto = m_clientes.constFind(codigo); visto != m_clientes.constEnd())
            return *visto;
        const QString tabla = QStringLiteral("Clientes");
        const QStringList columnas = ColumnasComunes(tabla, m_offline, m_principal);
        const db::Recordset rs = FilasPorClave(m_offline, tabla, columnas, QStringLiteral("CodInterno"), codigo);
        // With no such customer offline there is nothing to compare or copy, so the document keeps
        // its code.
        if (rs.isEmpty())
            return codigo;
        QVariantList valores = FilaComoLista(rs.row(0));
        const int dni = PosicionColumna(columnas, "Dni");
        const QString dniOffline = dni >= 0 ? valores.at(dni).toString().trimmed() : QString();
        QString final;
        const db::Recordset mismo = m_principal.query(TPV_SQL("SELECT Dni FROM Clientes WHERE CodInterno = ?"), {codigo});
        // Two blank DNIs count as equal, so a customer without DNI is matched by code alone.
        if (!mismo.isEmpty() && mismo.text(QStringLiteral("Dni")).trimmed().compare(dniOffline, Qt::CaseInsensitive) == 0) {
            final = codigo;
        } else if (!dniOffline.isEmpty()) {
            // A DNI match wins over a free code. If offline customer 12 has a DNI that the main
            // database holds under 30, the document goes to 30, even when code 12 is unused there.
            // When several customers share the DNI, the first in code order is taken.
            const db::Recordset porDni = m_principal.query(TPV_SQL("SELECT CodInterno FROM Clientes WHERE Dni = ? ORDER BY CodInterno"),
                                                           {dniOffline});
            if (!porDni.isEmpty())
                final = porDni.text(QStringLiteral("CodInterno"));
        }
        if (final.isEmpty()) {
            // Reached when neither code nor DNI identified the customer. If 12 is free in the main
            // database it is kept; if it belongs to another person and the largest counted code is
            // 57, the customer is created as 58.
            final = mismo.isEmpty() ? codigo : NuevoCodigoCliente(m_principal);
            valores[PosicionColumna(columnas, "CodInterno")] = final;
            EscribeLog(m_app, QStringLiteral("Creando cliente ") + final);
            MuestraEstadoArranque(m_app, QStringLiteral("Creando nuevo cliente "));
            InsertaFila(m_principal, tabla, columnas, valores);
        }
        m_clientes.insert(codigo, final);
        return final;
    }

    // Rows that travel on their own: all in one transaction on the main
    // database, each recorded by its offline key, then removed offline.
    void filasSueltas(const QString &tabla, const QString &clave)
    {
        // A table absent from either database is skipped quietly, so older databases do not make
        // the run fail.
        if (!m_offline.tableExists(tabla) || !m_principal.tableExists(tabla))
            return;
        copiaSueltas(tabla, clave, ColumnasComunes(tabla, m_offline, m_principal));
    }

    // `columnas` is a parameter because ColumnasComunes throws for a table outside the schema;
    // corre names the columns itself for such a table.
    void copiaSueltas(const QString &tabla, const QString &clave, const QStringList &columnas)
    {
        const db::Recordset rs = m_offline.query(
            TPV_SQL_PLANTILLA("SELECT %1, %2 FROM %3 ORDER BY %1", "Codigo|Z, Importe|MovCaja")
                .arg(clave, columnas.join(QStringLiteral(", ")), tabla));
        if (rs.isEmpty())
            return;
        QVariantList hechas;
        {
            db::Transaction tx(m_principal);
            for (int i = 0; i < rs.recordCount(); ++i) {
                QVariantList fila = FilaComoLista(rs.row(i));
                // The key was selected in front of the other columns, so taking it off leaves the
                // values lined up with `columnas`. It serves as the mark and for the offline
                // deletion, and is not inserted through this position.
                const QVariant id = fila.takeFirst();
                if (!YaConsolidado(m_principal, m_origen, tabla, id.toString())) {
                    InsertaFila(m_principal, tabla, columnas, fila);
                    AnotaConsolidado(m_app, m_principal, m_origen, tabla, id.toString());
                    ++m_resultado.filas;
                }
                // Rows that already had a mark are listed too: an earlier run stored them but did
                // not get to delete them offline.
                hechas << id;
            }
            tx.commit();
        }
        db::Transaction tx(m_offline);
        for (const QVariant &id : hechas)
            BorraPorClave(m_offline, tabla, clave, id);
        tx.commit();
    }

    App &m_app;
    db::Connection &m_offline;
    db::Connection &m_principal;
    QString m_origen;
    QHash<QString, QString> m_clientes;  // offline code -> main code, this run
    QSet<QString> m_mesasCobradasFuera;  // tables charged on both sides, whose offline document is set aside
    ResultadoConsolidacion m_resultado;
};

// Stops at the first table that has a row. A missing table counts as empty. A table that cannot be
// read counts as filled when `fallaComoLlena` is true, and otherwise is passed over in favour of
// the next one.
bool AlgunaTablaOfflineConFilas(db::Connection &conn, std::initializer_list<const char *> tablas, bool fallaComoLlena)
{
    for (const char *tabla : tablas) {
        const QString nombre = QString::fromLatin1(tabla);
        try {
            if (conn.tableExists(nombre)
                && !conn.query(TPV_SQL_PLANTILLA("SELECT 1 FROM %1 LIMIT 1", "VentasSinZeta").arg(nombre)).isEmpty())
                return true;
        } catch (const db::DbError &) {
            if (fallaComoLlena)
                return true;
        }
    }
    return false;
}

} // namespace

ResultadoConsolidacion ConsolidarVentas(App &app, db::Connection &offline, db::Connection &principal)
{
    return Consolidacion(app, offline, principal).corre();
}

// A failed read answers true, so doubt about open work holds the synchronisation back.
bool HayDatosPendientesOffline(db::Connection &conn)
{
    return AlgunaTablaOfflineConFilas(conn, {"mesas", "Aparcados", "AparcadosPedidos"}, true);
}

// True needs each listed table to be empty or missing; a read failure gives false. Zetas is looked
// at although Consolidacion does not move its rows, so a row there keeps the answer at false.
bool OfflineEnBlanco(db::Connection &conn)
{
    return !AlgunaTablaOfflineConFilas(conn, {"Zetas", "VentasSinZeta", "mesas", "Aparcados", "AparcadosPedidos",
                                               "LineasMesaTraidas"},
                                       true);
}

bool SincronizaBaseOffline(App &app)
{
    auto &de = app.state<DataEnvironment>();
    try {
        // Here Connection1 is the offline side and Connection7 the main database; swapping them
        // would reverse the direction of the transfer. SincronizaBaseOfflineEn catches its own
        // exceptions, so the handler below serves for failures in obtaining the sessions.
        return SincronizaBaseOfflineEn(app, de.Connection1().session(), de.Connection7().session());
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Fallo sincronizacion: ") + TextoErrorRegistro(e));
        return false;
    }
}

bool SincronizaBaseOfflineEn(App &app, db::Connection &offline, db::Connection &principal)
{
    try {
        // Checked before anything is written, so both databases are unchanged when the user is
        // asked to close the pending documents. It also gives lineasTraidas its footing: with no
        // lines left in the offline `mesas`, each carried line counts as settled.
        if (HayDatosPendientesOffline(offline)) {
            AvisoImportante(app, QStringLiteral("Tiene documentos pendientes de cerrar. Cierre todos los documentos, "
                                                "reinicie el ventas para sincronizar los datos"));
            return false;
        }
        const ResultadoConsolidacion r = ConsolidarVentas(app, offline, principal);
        if (!r.cobradosFuera.isEmpty()) {
            QStringList lista{QStringLiteral("Documentos de OFFLINE apartados: cobraron mesas ya cobradas en la base "
                                             "principal"),
                              QString()};
            lista << r.cobradosFuera;
            AvisoImportante(app, QStringLiteral("Mesas cobradas dos veces: ") + r.cobradosFuera.join(QStringLiteral(", "))
                                     + QStringLiteral(". Se cobraron en la base principal (en otro terminal, o en este justo "
                                                      "antes de perder el servidor) y otra vez en OFFLINE. Esos documentos "
                                                      "no se han pasado a las ventas: "
                                                      "se guardan aparte, enteros, en DocumentosOfflineApartados. Devuelva el "
                                                      "cobro al cliente."));
            MuestraListadoPreparado(app, lista);
        }
        if (!r.apartados.isEmpty()) {
            // However many there are, the list scrolls in the listing viewer.
            AvisoImportante(app, QStringLiteral("%1 documentos de la base de OFFLINE tienen un número que ya existe en la "
                                                "base principal: no se han pasado a las ventas, se guardan aparte, "
                                                "enteros, en DocumentosOfflineApartados; se muestran a continuación.")
                                     .arg(r.apartados.size()));
            QStringList lista{QStringLiteral("Documentos de OFFLINE apartados (su número ya existe en la base principal)"),
                              QString()};
            lista << r.apartados;
            MuestraListadoPreparado(app, lista);
        }
        // The answer is read back from the offline tables instead of being taken from the counts,
        // so a document that stayed behind gives false. Documents set aside do not, as they have
        // been deleted offline by then.
        return OfflineEnBlanco(offline);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Fallo sincronizacion: ") + TextoErrorRegistro(e));
        return false;
    }
}

} // namespace tpv
