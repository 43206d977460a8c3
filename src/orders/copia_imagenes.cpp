#include "orders/copia_imagenes.h"

#include "core/app.h"
#include "core/ficheros_carpeta.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "services/carta_web.h"
#include "services/programa_servidor.h"
#include "state/ajustes_conexion.h"

#include <QDir>
#include <QFileInfo>

namespace tpv {

namespace {

// The copy of the pictures kept on the computer that holds the data.
QString carpetaImagenesServidor(App &app)
{
    return ConstruyeRuta(app.folder().path(), QStringLiteral("Imagenes_servidor"), false);
}

} // namespace

void CopiaImagenesPalvo(App &app, bool fuerza)
{
    // A source that is there but cannot be copied logs the reason first.
    const auto copia = [&app](const QString &origen, const QString &destino) {
        QString error;
        if (CopiaCarpetaImagenes(origen, destino, &error))
            return;
        if (QFileInfo(origen).isDir())
            EscribeLog(app, error);
        EscribeLog(app, QStringLiteral("no se puede copiar ") + origen);
    };
    try {
        EscribeLog(app, QStringLiteral("Iniciando copia de imagenes"));
        // The master folder lives in the program folder, not at the root
        // of the file system.
        const QString programa = app.folder().path();
        const QString maestra = ConstruyeRuta(programa, QStringLiteral("imagenes_palvo"), false);
        if (ExisteCarpetaWeb(app, true))
            copia(maestra, ConstruyeRuta(programa, QStringLiteral("web/html/imagenes_palvo"), false));
        const QString servidor = app.state<AjustesConexion>().RutaServidorDatos.trimmed();
        const bool tengoDatos = servidor.toUpper() == u"LOCAL"
                                || servidor.compare(DameNombreEquipo(app), Qt::CaseInsensitive) == 0;
        if (tengoDatos)
            copia(maestra, carpetaImagenesServidor(app));
        if (fuerza && !tengoDatos) {
            // The data server's folder as mounted here; a bare host name
            // names no folder of this machine.
            const QString delServidor = ConstruyeRuta(servidor, QStringLiteral("imagenes_palvo"), false);
            if (QDir::isAbsolutePath(delServidor))
                copia(delServidor, maestra);
            else
                EscribeLog(app, QStringLiteral("no se puede copiar ") + delServidor);
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral(" Error creando copias de imagenes palvo"));
        EscribeLog(app, TextoErrorRegistro(e));
    }
}

bool ExisteCarpetaImagenesServidor(App &app)
{
    return QFileInfo(carpetaImagenesServidor(app)).isDir();
}

} // namespace tpv
