#include "core/modificadores_impresion.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"

namespace tpv {

QList<ModificadorImpresion> DameModificadoresImpresion(App &app)
{
    db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT Codigo, Descripcion FROM ModificadoresImpresion"));
    QList<ModificadorImpresion> lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lista << ModificadorImpresion{int(rs.integer(QStringLiteral("Codigo"))), rs.text(QStringLiteral("Descripcion"))};
    return lista;
}

std::optional<int> NuevoModificadorImpresion(App &app, const QString &descripcion)
{
    constexpr int kUltimoCodigo = 32767;
    for (int intento = 0; intento < 5; ++intento) {
        const db::Recordset rs =
            SesionPrincipal(app).query(TPV_SQL("SELECT MAX(Codigo) AS ultimo FROM ModificadoresImpresion"));
        const qlonglong ultimo = rs.isEmpty() || rs.isNull(QStringLiteral("ultimo")) ? 0 : rs.integer(QStringLiteral("ultimo"));
        if (ultimo >= kUltimoCodigo)
            return std::nullopt;
        const int codigo = int(ultimo + 1);
        try {
            SesionPrincipal(app).execute(TPV_SQL("INSERT INTO ModificadoresImpresion (Codigo, Descripcion) VALUES (?, ?)"),
                                         {codigo, descripcion});
            return codigo;
        } catch (const db::DbError &e) {
            if (e.kind() != db::ErrorKind::Constraint)
                throw;
        }
    }
    throw db::DbError(db::ErrorKind::Conflict, QStringLiteral("No se ha podido numerar el modificador de impresión"));
}

} // namespace tpv
