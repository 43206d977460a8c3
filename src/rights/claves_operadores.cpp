#include "rights/claves_operadores.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

namespace tpv {

void CargaClaves(App &app)
{
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT codigo, valor FROM claves"));
    QVector<DatosClave> lista(1);
    lista.reserve(rs.recordCount() + 1);
    for (; !rs.eof(); rs.moveNext()) {
        DatosClave clave;
        clave.Codigo = rs.text(QStringLiteral("codigo"));
        const QString valor = rs.text(QStringLiteral("valor"));
        if (valor != QLatin1String("0") && !valor.trimmed().isEmpty())
            clave.Valor = valor;
        lista.append(clave);
    }
    app.state<EstadoClavesOperadores>().ListaClaves = std::move(lista);
}

} // namespace tpv
