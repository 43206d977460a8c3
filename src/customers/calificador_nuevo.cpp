#include "customers/calificador_nuevo.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "platform/connection.h"
#include "platform/statement_registry.h"

#include <QSet>

namespace tpv {

QString DameCodigoCalificadorLibre(App &app, const QStringList &codigos)
{
    QSet<int> tomados;
    for (const QString &c : codigos) {
        bool ok = false;
        const double n = c.trimmed().toDouble(&ok);
        if (ok)
            tomados.insert(int(n));
    }
    for (int n = 1; n <= 999; ++n)
        if (!tomados.contains(n)) {
            const QString codigo = QString::number(n);
            SesionPrincipal(app).execute(TPV_SQL("DELETE FROM Calificadores WHERE Codigo = ?"), {codigo});
            return codigo;
        }
    return {};
}

ResultadoNuevoCalificador GrabaNuevoCalificador(App &app, const QStringList &codigos, const QString &grupo,
                                                const QString &texto)
{
    const QString codigo = DameCodigoCalificadorLibre(app, codigos);
    if (codigo.isEmpty())
        return ResultadoNuevoCalificador::Lleno;
    const QString descripcion = texto.trimmed().left(20);
    db::Connection &c = SesionPrincipal(app);
    db::Recordset rs = c.query(TPV_SQL("SELECT Descripcion FROM Calificadores WHERE grupo_id = ?"), {grupo.toInt()});
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (rs.text(QStringLiteral("Descripcion")).toUpper() == descripcion.toUpper())
            return ResultadoNuevoCalificador::Existe;
    c.execute(TPV_SQL("INSERT INTO Calificadores (Codigo, Descripcion, grupo_id, Autoborrado, orden) VALUES (?, ?, ?, ?, ?)"),
              {codigo, descripcion, grupo.toInt(), false, codigo.toInt()});
    return ResultadoNuevoCalificador::Creado;
}

} // namespace tpv
