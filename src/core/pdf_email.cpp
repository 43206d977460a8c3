#include "core/pdf_email.h"

#include "core/avisos.h"
#include "core/rutas_ficheros.h"
#include "state/email_documento.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tpv {

QString CarpetaPdfEmail(App &app) { return RutaEnCarpetaPrograma(app, QStringLiteral("pdfemail")); }

bool EsFicheroPdfEmail(const QString &nombre)
{
    const qsizetype punto = nombre.indexOf(u'.');
    const QString extension = punto < 0 ? nombre : nombre.mid(punto + 1);
    return extension.compare(QLatin1String("PDF"), Qt::CaseInsensitive) == 0;
}

void borraTodosPdf(App &app)
{
    const QDir carpeta(CarpetaPdfEmail(app));
    for (const QFileInfo &f : carpeta.entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort))
        if (EsFicheroPdfEmail(f.fileName()) && !QFile::remove(f.absoluteFilePath()))
            return;
}

bool AtiendeEmailPendiente(App &app, const QStringList &enCola, const std::function<void()> &cancela)
{
    auto &email = app.state<EmailDocumento>().EmailCliente;
    QStringList esperando;
    if (!email.isEmpty())
        esperando << email;
    esperando += enCola;
    if (esperando.isEmpty())
        return true;
    const QChar cr(13);
    AvisoTemporal(app, QStringLiteral("Aun esta procesandose el envio un emails de ") + cr + esperando.join(u'#') + cr
                           + QStringLiteral("Espere por favor ..."),
                  true);
    if (!Pregunta(app, QStringLiteral("¿Desea cancelar el envio de emails?")))
        return false;
    email.clear();
    borraTodosPdf(app);
    if (cancela)
        cancela();
    return true;
}

} // namespace tpv
