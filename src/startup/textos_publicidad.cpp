#include "startup/textos_publicidad.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "fiscal/encriptado.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "platform/schema.h"
#include "platform/statement_registry.h"
#include "core/sondas_base.h"
#include "state/lineas_publicidad.h"
#include "state/parametros_documentos.h"

namespace tpv {

namespace {

QStringList textosPorDefecto()
{
    return {QStringLiteral("TPV"), QStringLiteral("Soporte: consulte a su distribuidor"), QString(),
            QStringLiteral("Soporte: consulte a su distribuidor")};
}

QStringList desdeIndiceUno(const QStringList &textos) { return QStringList{QString()} + textos; }

} // namespace

QStringList TextosPublicidadDistribuidor(const QString &codigoDistribuidor)
{
    if (codigoDistribuidor == u"XXX")
        return QStringList(6, QString());
    return textosPorDefecto();
}

void LeerPubli(App &app)
{
    auto &lineas = app.state<LineasPublicidad>().LineasPubli;
    const QStringList propios = TextosPublicidadDistribuidor(app.state<ParametrosDocumentos>().CodigoDistribuidor);
    try {
        db::Connection &c = SesionPrincipal(app);
        const QString clave = DameClavesEncriptado(app).ClavePublicidad;
        if (!ExisteTabla(app, QStringLiteral("publicidad"))) {
            for (const db::SchemaTable &t : db::currentSchema())
                if (t.name.compare(QStringLiteral("publicidad"), Qt::CaseInsensitive) == 0)
                    db::applySchema(c, {t});
        }
        db::Recordset rs = c.query(TPV_SQL("SELECT Texto FROM publicidad ORDER BY id"));
        // The declared schema makes the table, empty, with every new
        // database: an empty table is one no start has seeded yet.
        if (rs.isEmpty()) {
            for (const QString &texto : propios)
                c.execute(TPV_SQL("INSERT INTO publicidad (Texto) VALUES (?)"), {EncriptaTexto(texto, clave)});
            lineas = desdeIndiceUno(propios);
            return;
        }
        QStringList leidos;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            leidos << DesencriptaTexto(rs.text(QStringLiteral("Texto")).trimmed(), clave);
        lineas = desdeIndiceUno(leidos);
    } catch (const std::exception &) {
        lineas = desdeIndiceUno(textosPorDefecto());
    }
}

} // namespace tpv
