/*
 * Answers questions about a stored document by looking its text up in the open-period tables, the
 * closed-period tables and Cobros. The header lookups and the line scan query the main connection
 * directly, open period first. The collection and pending-document questions run named commands
 * whose recordsets live in the shared DataEnvironment and are closed after reading. Only the line
 * questions swallow failures.
 */
#include "core/estado_documentos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

#include <functional>

namespace tpv {

namespace {

const db::CommandDef kComandosEstadoDocumentos[] = {
    {"ExisteAlbaranPagado", 1, "SELECT NDocumento FROM Cobros WHERE ndocumento=?", nullptr, true},
    {"DimeSiHayDocumentos", 1, "SELECT COUNT(Documento) AS Cuantos FROM VentasSinZeta WHERE z = 0 AND caja = ?", nullptr,
     true},
};
TPV_REGISTER_COMMANDS(kComandosEstadoDocumentos);

// Runs the named command and answers whether it gave rows; its recordset
// is closed again.
bool hayFilas(App &app, const char *comando, const QVariantList &parametros)
{
    auto &de = app.state<DataEnvironment>();
    const QString nombre = QLatin1String(comando);
    de.run(nombre, parametros);
    // This is a reference to the environment's own recordset, so the count has to be taken before
    // close().
    db::Recordset &rs = de.rs(nombre);
    const bool hay = rs.recordCount() > 0;
    rs.close();
    return hay;
}

// Feeds the document's lines to prueba until one passes. The closed-period table is read only when
// the open-period one gave no rows, so lines of the two are never mixed. An exception thrown by
// prueba itself also ends as false, so false does not prove that no line matches.
bool algunaLinea(App &app, const QString &documento, const std::function<bool(const db::Recordset &)> &prueba)
{
    try {
        DataConnection &c = BasePrincipal(app);
        db::Recordset rs = c.execute(
            TPV_SQL("SELECT CodigoArticulo, Numerico FROM LineasVentasSinZeta WHERE Documento = ?"), {documento});
        if (rs.isEmpty())
            rs = c.execute(TPV_SQL("SELECT CodigoArticulo, Numerico FROM LineasVentas WHERE Documento = ?"), {documento});
        for (; !rs.eof(); rs.moveNext())
            if (prueba(rs))
                return true;
    } catch (const std::exception &) {
    }
    return false;
}

} // namespace

QString DondeEstaDocumento(App &app, const QString &tipo, const QString &serie, const QString &numero)
{
    return DondeEstaDocumento(app, tipo + serie + RellenaCeros(numero));
}

QString DondeEstaDocumento(App &app, const QString &documento)
{
    DataConnection &c = BasePrincipal(app);
    if (!c.execute(TPV_SQL("SELECT Documento FROM VentasSinZeta WHERE Documento = ?"), {documento}).isEmpty())
        return QStringLiteral("SINZETA");
    if (!c.execute(TPV_SQL("SELECT Documento FROM Ventas WHERE Documento = ?"), {documento}).isEmpty())
        return QStringLiteral("ZETA");
    return QStringLiteral("NO");
}

QString CompruebaDocumentoCobrado(App &app, const QString &tipo, const QString &serie, const QString &numero)
{
    // The location is looked up first even though a collection overrides it, so a failure there
    // reaches the caller in either case. A document with no header in either table but with a row
    // in Cobros gives "HAYCOBRO", not "NO".
    const QString donde = DondeEstaDocumento(app, tipo, serie, numero);
    return AlbaranEstaPagado(app, tipo + serie + RellenaCeros(numero)) ? QStringLiteral("HAYCOBRO") : donde;
}

bool AlbaranEstaPagado(App &app, const QString &documento)
{
    return hayFilas(app, "ExisteAlbaranPagado", {documento});
}

bool HayDocumentosSinZeta(App &app, const QString &caja)
{
    auto &de = app.state<DataEnvironment>();
    de.run(QStringLiteral("DimeSiHayDocumentos"), {caja});
    db::Recordset &rs = de.rs(QStringLiteral("DimeSiHayDocumentos"));
    // COUNT gives a row even when nothing matches, so the number itself is tested; counting rows
    // as hayFilas does would answer true for a till with 0 documents.
    const bool hay = !rs.eof() && !rs.isNull(QStringLiteral("Cuantos")) && rs.integer(QStringLiteral("Cuantos")) > 0;
    rs.close();
    return hay;
}

bool DocumentoConLineasNegativas(App &app, const QString &documento)
{
    return algunaLinea(app, documento, [](const db::Recordset &rs) { return rs.number(QStringLiteral("Numerico")) < 0; });
}

bool DocumentoTieneAlbaranes(App &app, const QString &documento)
{
    return algunaLinea(app, documento,
                       [](const db::Recordset &rs) { return rs.text(QStringLiteral("CodigoArticulo")) == u"0098"; });
}

} // namespace tpv
