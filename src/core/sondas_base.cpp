#include "core/sondas_base.h"

#include "core/avisos.h"
#include "core/base_principal.h"
#include "state/ajustes_conexion.h"

#include "core/app.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/mensajes.h"

#include <QFileInfo>

namespace tpv {

namespace {

bool existeEn(DataConnection &conexion, const QString &tabla)
{
    if (!EsNombreTablaValido(tabla))
        return false;
    try {
        // The engine's own catalogue: a failed trial select would abort an
        // open transaction on the server.
        return conexion.isOpen() && conexion.session().tableExists(tabla);
    } catch (...) {
        return false;
    }
}

} // namespace

bool SoloCaracteresIdentificador(const QString &nombre)
{
    for (const QChar c : nombre) {
        const bool letra = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (!letra && !(c >= u'0' && c <= u'9') && c != u'_')
            return false;
    }
    return true;
}

bool EsNombreTablaValido(const QString &nombre)
{
    return !nombre.isEmpty() && nombre.size() <= 128 && SoloCaracteresIdentificador(nombre);
}

bool ExisteTabla(App &app, const QString &tabla)
{
    return existeEn(BasePrincipal(app), tabla);
}

bool ExisteTablaEmergencias(App &app, const QString &tabla)
{
    return existeEn(app.state<DataEnvironment>().Connection4(), tabla);
}

namespace {

void AvisoBaseDanada(App &app, const QString &ruta)
{
    Aviso(app, QStringLiteral("La base de datos ") + ruta + QStringLiteral(" esta dañada y no se puede recuperar"));
}

} // namespace

bool AbreBaseDatosMdbEn(App &app, const QString &ruta, DataConnection &conexion)
{
    if (app.state<AjustesConexion>().EsSqlServer)
        return true;
    if (!QFileInfo(ruta).isFile())
        return false;
    try {
        if (conexion.isOpen())
            conexion.close();
        conexion.setConnectionString(CadenaConexionBaseDatos(app, ruta));
        conexion.open();
        return true;
    } catch (...) {
        AvisoBaseDanada(app, ruta);
        try {
            if (conexion.isOpen())
                conexion.close();
        } catch (...) {
        }
        return false;
    }
}

bool CompruebaBaseDatosMdb(App &app, const QString &ruta)
{
    const auto &ajustes = app.state<AjustesConexion>();
    if (ajustes.EsSqlServer)
        return true;
    if (!QFileInfo(ruta).isFile())
        return false;
    DataConnection &c4 = app.state<DataEnvironment>().Connection4();
    try {
        if (c4.isOpen())
            c4.close();
        QString ruta2 = ruta;
        ruta2.replace(u'"', QLatin1String("\"\""));
        QString clave = ajustes.ClaveBasesDatos;
        clave.replace(u'"', QLatin1String("\"\""));
        // Values quoted so that a ';' in the path or the password stays in its value.
        c4.setConnectionString(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"%1\"; "
                                              "Jet OLEDB:DataBase Password=\"%2\"")
                                   .arg(ruta2, clave));
        c4.open();
        c4.close();
        return true;
    } catch (...) {
        AvisoBaseDanada(app, ruta);
        try {
            if (c4.isOpen())
                c4.close();
        } catch (...) {
        }
        return false;
    }
}

} // namespace tpv
