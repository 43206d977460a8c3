#include "startup/datos_varios.h"

#include "core/base_principal.h"
#include "core/sondas_base.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

// The parameters copied, in order, and the column each fills.
const struct {
    const char *codigo;
    const char *columna;
} kParametrosFiscales[] = {
    {"P_NOMCOMERCIAL", "NomComercial"},
    {"P_EMPDIRECCION", "EmpDireccion"},
    {"P_DISTRITO", "Distrito"},
    {"P_DEPARTAMENTO", "Departamento"},
    {"P_TIPO_OP", "Tipo_op"},
    {"P_CODANEXO", "codanexo"},
    {"P_GUIAREM", "guiarem"},
    {"P_DETRACCION_CTABN", "detraccion_ctaBN"},
    {"P_DETRACCION_COD", "detraccion_cod"},
    {"P_DETRACCION_PORCENT", "detraccion_porcent"},
    {"_PROVINCIA", "Provincia"},
    {"_NIF", "EmpRuc"},
    {"_NOMBRE", "EmpRazonSoc"},
};

} // namespace

void CopiaParametroDatosVarios(App &app, const QString &codigo, const QString &columna)
{
    const char *nombre = nullptr;
    for (const auto &p : kParametrosFiscales)
        if (columna.compare(QLatin1String(p.columna), Qt::CaseInsensitive) == 0)
            nombre = p.columna;
    if (!nombre)
        return;
    DataConnection &c1 = BasePrincipal(app);
    db::Recordset rs = c1.execute(TPV_SQL("SELECT Valor FROM Parametros WHERE UPPER(Codigo) = UPPER(?)"), {codigo});
    if (rs.isEmpty() || rs.isNull(QStringLiteral("Valor")))
        return;
    const QString valor = rs.text(QStringLiteral("Valor"));
    if (valor.isEmpty())
        return;
    if (QLatin1String(nombre) == QLatin1String("detraccion_porcent")) {
        bool entero = false;
        const int n = valor.trimmed().toInt(&entero);
        if (!entero)
            throw db::DbError(db::ErrorKind::Other, QStringLiteral("El porcentaje de detraccion no es un numero entero: ") + valor);
        c1.execute(TPV_SQL("UPDATE DatosVarios SET detraccion_porcent = ?"), {n});
        return;
    }
    c1.execute(TPV_SQL_PLANTILLA("UPDATE DatosVarios SET %1 = ?", "NomComercial").arg(QLatin1String(nombre)), {valor});
}

void LeeDatosVarios(App &app)
{
    if (!ExisteTabla(app, QStringLiteral("DatosVarios")))
        return;
    DataConnection &c1 = BasePrincipal(app);
    db::Recordset rs = c1.execute(TPV_SQL("SELECT * FROM DatosVarios"));
    if (rs.isEmpty()) {
        // A placeholder trade name; the copies below overwrite it.
        c1.execute(TPV_SQL("INSERT INTO DatosVarios (NomComercial) VALUES (?)"), {QStringLiteral("hola")});
    }
    for (const auto &p : kParametrosFiscales) {
        try {
            CopiaParametroDatosVarios(app, QString::fromLatin1(p.codigo), QString::fromLatin1(p.columna));
        } catch (const db::DbError &e) {
            EscribeLog(app, QStringLiteral("DatosVarios ") + QString::fromLatin1(p.codigo) + u' ' + TextoErrorRegistro(e));
        }
    }
    rs = c1.execute(TPV_SQL("SELECT * FROM DatosVarios"));
    auto &d = app.state<DatosVarios>();
    if (rs.isEmpty())
        return;
    d.Leidos = true;
    d.EmpRazonSoc = rs.text(QStringLiteral("EmpRazonSoc"));
    d.NomComercial = rs.text(QStringLiteral("NomComercial"));
    d.EmpDireccion = rs.text(QStringLiteral("EmpDireccion"));
    d.Provincia = rs.text(QStringLiteral("Provincia"));
    d.Distrito = rs.text(QStringLiteral("Distrito"));
    d.Departamento = rs.text(QStringLiteral("Departamento"));
    d.EmpRuc = rs.text(QStringLiteral("EmpRuc"));
    d.Tipo_op = rs.text(QStringLiteral("Tipo_op"));
    d.codanexo = rs.text(QStringLiteral("codanexo"));
    d.guiarem = rs.text(QStringLiteral("guiarem"));
    d.detraccion_ctaBN = rs.text(QStringLiteral("detraccion_ctaBN"));
    d.detraccion_cod = rs.text(QStringLiteral("detraccion_cod"));
    d.detraccion_porcent = int(rs.integer(QStringLiteral("detraccion_porcent")));
    d.ImpuestoServicio = rs.number(QStringLiteral("ImpuestoServicio"));
}

} // namespace tpv
