#include "payment/pinpad_tarjeta.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "payment/registro_tarjeta.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/estado_tarjeta.h"

#include <QDir>
#include <QFile>

#include <cmath>

#include <cstdio>

namespace tpv {

QString RutaEnvioTarjetas(App &app)
{
    const QString ajuste = app.state<AjustesDispositivos>().TarjetaRuta.trimmed();
    if (ajuste.isEmpty() || ajuste == u"-99")
        return app.folder().file(QStringLiteral("Tarjetas/t_envio"));
    return QDir::fromNativeSeparators(ajuste);
}

bool EnviaImportePinpad(App &app, const QString &importe, const QString &documento)
{
    if (!app.state<EstadoTarjeta>().ConPagoTarjetas)
        return true;
    auto &d = app.state<EstadoDialogos>();
    d.TextoMensaje = QStringLiteral("Enviando datos al pinpad...");
    frmmensajetiemposhow(app);
    // The amount to the cent: one that rounds to nothing is no charge.
    const Centimos centimos = ACentimos(importe.trimmed());
    bool ok = true;
    if (centimos != 0) {
        if (centimos < 0) {
            EscribeLog(app, QStringLiteral("Pasamos importe negativo a la tarjeta. Raro raro"));
            EscribeLog(app, documento);
        }
        // The document code names the file: it must stay a plain name.
        if (documento.isEmpty() || documento.contains(u'/') || documento.contains(u'\\') || documento.contains(u"..")) {
            ok = false;
        } else {
            const QString carpeta = RutaEnvioTarjetas(app);
            const QString ruta = QDir(carpeta).filePath(documento + QStringLiteral("V.txt"));
            const QByteArray linea = QByteArray::number(centimos) + "\r\n";
            // The whole file, earlier lines and this one, is written under a
            // name the pinpad program ignores and then put in place at once.
            QByteArray datos;
            if (QFile previo(ruta); previo.exists())
                ok = previo.open(QIODevice::ReadOnly) && ((datos = previo.readAll()), true);
            datos += linea;
            const QString temporal = QDir(carpeta).filePath(u'~' + documento + QStringLiteral("V.txt.tmp"));
            QFile f(temporal);
            ok = ok && f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size() && f.flush();
            f.close();
            ok = ok && std::rename(QFile::encodeName(temporal).constData(), QFile::encodeName(ruta).constData()) == 0;
            if (!ok)
                QFile::remove(temporal);
        }
        if (!ok)
            EscribeLog(app, QStringLiteral("No se pudo enviar el importe al pinpad ") + documento);
    }
    if (ok) {
        QString codigo = documento;
        AnotaTarjetaTratada(app, codigo);
    }
    PonPunteroNormal();
    return ok;
}

bool HayAvisosCartaAbiertos(App &app)
{
    if (!app.state<AjustesConexion>().EsSqlServer)
        return false;
    return !BasePrincipal(app)
                .session()
                .query(TPV_SQL_SERVIDOR("SELECT nlinea FROM mesas WHERE Operador = 'C' LIMIT 1"))
                .isEmpty();
}

} // namespace tpv
