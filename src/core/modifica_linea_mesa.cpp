#include "core/modifica_linea_mesa.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/totales_documento.h"
#include "platform/db_error.h"
#include "state/ajustes_conexion.h"
#include "platform/statement_registry.h"

#include <QStringList>
#include <QVariantList>

namespace tpv {

namespace {

qint64 numeroDe(const QString &linea)
{
    bool ok = false;
    const qint64 numero = linea.trimmed().toLongLong(&ok);
    if (!ok)
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("«%1» no es un número de línea").arg(linea));
    return numero;
}

// The "column = ?" pairs of the fields given, and their values.
QStringList camposDe(const CambiosLineaMesa &cambios, QVariantList &valores)
{
    QStringList campos;
    const auto pon = [&](const char *columna, const auto &valor) {
        if (valor) {
            campos << QString::fromLatin1(columna) + QStringLiteral(" = ?");
            valores << QVariant::fromValue(*valor);
        }
    };
    pon("Punitario", cambios.Punitario);
    pon("Cantidad", cambios.Cantidad);
    // A line's amount is kept in whole cents, by the rounding of the totals:
    // the table read again is the table in memory.
    std::optional<double> precio;
    if (cambios.Precio)
        precio = DeCentimos(ACentimos(*cambios.Precio));
    pon("Precio", precio);
    // An empty text keeps the stored one: a line's text or course is never
    // blanked by an update.
    const auto texto = [](const std::optional<QString> &v) { return v && !v->isEmpty() ? v : std::nullopt; };
    pon("Descripcion", texto(cambios.Descripcion));
    pon("Grupo", texto(cambios.Grupo));
    for (int i = 0; i < 5; ++i) {
        if (cambios.Calificador[i]) {
            campos << QStringLiteral("Calificador%1 = ?").arg(i + 1);
            valores << int(*cambios.Calificador[i]);
        }
    }
    return campos;
}

// The conditions on what the caller read, with their values.
QString guardaDe(const CambiosLineaMesa &cambios, QVariantList &valores)
{
    QString guarda;
    // Quantities equal within a millionth, amounts within half a cent.
    if (cambios.CantidadLeida) {
        guarda += QStringLiteral(" AND ABS(Cantidad - ?) < 0.000001");
        valores << *cambios.CantidadLeida;
    }
    if (cambios.PrecioLeido) {
        guarda += QStringLiteral(" AND ABS(Precio - ?) < 0.005");
        valores << *cambios.PrecioLeido;
    }
    if (cambios.DescripcionLeida) {
        guarda += QStringLiteral(" AND COALESCE(Descripcion, '') = ?");
        valores << *cambios.DescripcionLeida;
    }
    return guarda;
}

} // namespace

int ModificaLineaMesa(App &app, const QString &mesa, const QString &linea, const CambiosLineaMesa &cambios)
{
    const qint64 numero = numeroDe(linea);
    QVariantList valores;
    const QStringList campos = camposDe(cambios, valores);
    if (campos.isEmpty())
        return 0;

    const bool servidor = app.state<AjustesConexion>().EsSqlServer;
    QString sql;
    if (servidor) {
        sql = TPV_SQL_SERVIDOR_PLANTILLA("UPDATE mesas SET %1 WHERE nmesa = ? AND nlinea = ?%2",
                                         "Punitario = ?, Cantidad = ?, Precio = ?, Descripcion = ?, Grupo = ?, Calificador1 = ?, "
                                                "Calificador5 = ?| AND ABS(Cantidad - ?) < 0.000001 AND ABS(Precio - ?) < 0.005 "
                                                "AND COALESCE(Descripcion, '') = ?")
                  .arg(campos.join(QStringLiteral(", ")));
        valores << mesa;
    } else {
        AseguraTablaLineasMesa(app, mesa);
        sql = TPV_SQL_ESCRITORIO_PLANTILLA("UPDATE %1 SET %2 WHERE nlinea = ?%3",
                                           "\"1\"|Punitario = ?, Cantidad = ?, Precio = ?, Descripcion = ?, "
                                           "Grupo = ?, Calificador1 = ?, Calificador5 = ?| AND ABS(Cantidad - ?) < 0.000001 "
                                           "AND ABS(Precio - ?) < 0.005 AND COALESCE(Descripcion, '') = ?")
                  .arg(NombreTablaLineasMesa(mesa), campos.join(QStringLiteral(", ")));
    }
    valores << numero;
    sql = sql.arg(guardaDe(cambios, valores));
    return BasePrincipal(app).session().execute(sql, valores);
}

int ModificaLineasReferencia(App &app, const QString &mesa, const QString &referida, const CambiosLineaMesa &cambios)
{
    const qint64 numero = numeroDe(referida);
    QVariantList valores;
    const QStringList campos = camposDe(cambios, valores);
    if (campos.isEmpty())
        return 0;

    QString sql;
    if (app.state<AjustesConexion>().EsSqlServer) {
        sql = TPV_SQL_SERVIDOR_PLANTILLA("UPDATE mesas SET %1 WHERE referencialinea = ? AND nmesa = ?",
                                         "Punitario = ?, Cantidad = ?, Precio = ?, Descripcion = ?, Grupo = ?, Calificador1 = ?, "
                                                "Calificador5 = ?")
                  .arg(campos.join(QStringLiteral(", ")));
        valores << numero << mesa;
    } else {
        AseguraTablaLineasMesa(app, mesa);
        sql = TPV_SQL_ESCRITORIO_PLANTILLA("UPDATE %1 SET %2 WHERE referencialinea = ?",
                                           "\"1\"|Punitario = ?, Cantidad = ?, Precio = ?, Descripcion = ?, "
                                           "Grupo = ?, Calificador1 = ?, Calificador5 = ?")
                  .arg(NombreTablaLineasMesa(mesa), campos.join(QStringLiteral(", ")));
        valores << numero;
    }
    return BasePrincipal(app).session().execute(sql, valores);
}

} // namespace tpv
