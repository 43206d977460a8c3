#include "services/buzon_email.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "state/dispositivos_inicio.h"
#include "state/ajustes_caja.h"
#include "state/parametros_documentos.h"

#include <QDir>
#include <QFile>

namespace tpv {

namespace {

// Appends the lines as 8-bit text with CR LF: the printer code-page
// characters of the reports reach the mail program as single bytes.
bool anadeLineasBuzon(const QString &ruta, const QStringList &lineas, const QString &primeraSiNuevo)
{
    QFile f(ruta);
    const bool nuevo = !f.exists();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    QByteArray bytes;
    if (nuevo && !primeraSiNuevo.isNull())
        bytes += primeraSiNuevo.toLatin1() + "\r\n";
    for (const QString &l : lineas)
        bytes += l.toLatin1() + "\r\n";
    const bool ok = f.write(bytes) == bytes.size() && f.flush();
    f.close();
    return ok && f.error() == QFileDevice::NoError;
}

} // namespace

bool BuzonEmailActivo(App &app)
{
    return app.state<DispositivosInicio>().EnvioEmailCarpeta || app.state<AjustesCaja>().ConTelegram;
}

bool EnviaListadoEmail(App &app, bool conCabecera, QString &asunto, const QString &carpeta, const QString &sufijo,
                       const QStringList &lineas)
{
    const bool email = app.state<DispositivosInicio>().EnvioEmailCarpeta;
    const bool telegram = app.state<AjustesCaja>().ConTelegram;
    if (!email && !telegram)
        return true;
    if (!sufijo.isEmpty())
        asunto += u'#' + sufijo;
    asunto.replace(u'/', u'-').replace(u':', u'_').replace(u'\\', u'_');
    const QStringList cuerpo = lineas.mid(1);
    bool ok = true;
    if (email) {
        QStringList texto;
        if (conCabecera) {
            const auto &pd = app.state<ParametrosDocumentos>();
            for (const QString &c : {pd.CabListado1, pd.CabListado2, pd.CabListado3, pd.CabListado4, pd.CabListado5,
                                     pd.CabListado6, pd.CabListado7})
                if (!c.trimmed().isEmpty())
                    texto << c;
        }
        texto << cuerpo;
        QString destino = carpeta;
        destino.replace(u'\\', u'/');
        ok = QDir().mkpath(destino)
             && anadeLineasBuzon(destino + u'/' + asunto + QStringLiteral(".txt"), texto, QString());
    }
    if (ok && telegram) {
        const QString destino = DameRutaPrograma(app) + QStringLiteral("/Telegram/Envio");
        ok = QDir().mkpath(destino) && anadeLineasBuzon(destino + u'/' + asunto + QStringLiteral(".txt"), cuerpo, asunto);
    }
    if (!ok)
        EscribeLog(app, QStringLiteral("No se puede enviar a la carpeta email"));
    return ok;
}

} // namespace tpv
