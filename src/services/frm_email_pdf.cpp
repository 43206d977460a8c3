#include "services/frm_email_pdf.h"

#include "core/app.h"
#include "core/pdf_email.h"
#include "core/registro_diario.h"
#include "services/buzon_email.h"
#include "services/cola_correo.h"
#include "state/ajustes_impresoras.h"
#include "state/email_documento.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <memory>
#include <utility>

namespace tpv {

namespace {

constexpr int kTurnoPdf = 5000;

struct VentanaEmailPdfAbierta {
    std::unique_ptr<Frm_EmailPdf> ventana;
};

} // namespace

Frm_EmailPdf::Frm_EmailPdf(App &app, QWidget *parent)
    : QWidget(parent)
    , Timer1(new QTimer(this))
    , m_app(app)
{
    setObjectName(QStringLiteral("Frm_EmailPdf"));
    hide();
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kTurnoPdf);
    connect(Timer1, &QTimer::timeout, this, &Frm_EmailPdf::Timer1_Timer);
    Timer1->start();
}

void Frm_EmailPdf::borraTodosPdf() { tpv::borraTodosPdf(m_app); }

void Frm_EmailPdf::Timer1_Timer()
{
    if (m_app.state<EmailDocumento>().EmailCliente.isEmpty())
        return;
    Timer1->stop();
    ProcesaCarpetaPdf(CarpetaPdfEmail(m_app));
}

void Frm_EmailPdf::ProcesaCarpetaPdf(const QString &carpeta)
{
    const QFileInfoList ficheros = QDir(carpeta).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &f : ficheros) {
        QCoreApplication::processEvents();
        CopiaPdfABandeja(f.absoluteFilePath());
    }
    Timer1->start(kTurnoPdf);
}

void Frm_EmailPdf::apartaPdf(const QString &fichero, const QString &motivo)
{
    const QFileInfo f(fichero);
    const QString aparte = f.absolutePath() + QStringLiteral("/sin_enviar");
    const QString destino = aparte + u'/' + f.fileName();
    QDir().mkpath(aparte);
    QFile::remove(destino);
    if (!QFile::rename(fichero, destino))
        QFile::remove(fichero);
    EscribeLog(m_app, motivo + f.fileName());
}

void Frm_EmailPdf::CopiaPdfABandeja(const QString &fichero)
{
    const QString nombre = QFileInfo(fichero).fileName();
    if (!EsFicheroPdfEmail(nombre))
        return;
    auto &email = m_app.state<EmailDocumento>().EmailCliente;
    if (email.isEmpty()) {
        apartaPdf(fichero, QStringLiteral("PDF sin destinatario, apartado en sin_enviar: "));
        return;
    }
    // The request is spent with this file, whatever comes of it.
    QString destino = std::exchange(email, QString());
    destino.replace(u'#', u';');
    bool entregado = false;
    if (CorreoSmtpConfigurado(m_app)) {
        const QString asunto = QFileInfo(fichero).completeBaseName();
        const QString id = EncolaCorreo(m_app, QStringLiteral("Documento ") + asunto,
                                        QStringLiteral("Le enviamos adjunto el documento ") + asunto + u'.', {fichero},
                                        destino.split(u';', Qt::SkipEmptyParts));
        entregado = !id.isEmpty() && QFile::remove(fichero);
        if (!id.isEmpty()) {
            const ResultadoSmtp r = EnviaCorreoEnCola(m_app, id);
            if (!r.enviado)
                AvisaEnvioCorreo(m_app, QStringLiteral("Documento ") + asunto, r, QString());
        }
    } else {
        entregado = !DejaAdjuntoBuzon(m_app, destino, fichero, nombre, true).isEmpty();
    }
    if (entregado)
        EscribeLog(m_app, QStringLiteral("PDF ") + nombre + QStringLiteral(" dejado para email"));
    else if (QFileInfo::exists(fichero))
        apartaPdf(fichero, QStringLiteral("PDF sin poder dejar para email, apartado en sin_enviar: "));
}

Frm_EmailPdf *MuestraEmailPdf(App &app)
{
    if (app.state<AjustesImpresoras>().ImpresoraFacturaPdf.trimmed().isEmpty())
        return nullptr;
    auto &v = app.state<VentanaEmailPdfAbierta>().ventana;
    if (!v)
        v = std::make_unique<Frm_EmailPdf>(app);
    v->borraTodosPdf();
    return v.get();
}

Frm_EmailPdf *VentanaEmailPdf(App &app) { return app.state<VentanaEmailPdfAbierta>().ventana.get(); }

void CierraEmailPdf(App &app) { app.state<VentanaEmailPdfAbierta>().ventana.reset(); }

} // namespace tpv
