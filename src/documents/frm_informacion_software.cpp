#include "documents/frm_informacion_software.h"

#include "access/clave_operacion.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "fiscal/informacion_certificada.h"
#include "fiscal/programa_firma.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace tpv {

FrmInformacionSoftware::FrmInformacionSoftware(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmInformacionSoftware"));
    setWindowTitle(QStringLiteral("Información del software"));
    setModal(true);
    ui::applyDialogStyle(*this, QColor(28, 28, 28));
    const InformacionSoftware i = DameInformacionSoftware(app);
    const auto fila = [](const QString &nombre, const QString &valor) {
        return QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>").arg(nombre.toHtmlEscaped(), valor.toHtmlEscaped());
    };
    LblDatos = new QLabel(this);
    LblDatos->setObjectName(QStringLiteral("LblDatos"));
    LblDatos->setStyleSheet(QStringLiteral("color: white;"));
    LblDatos->setTextFormat(Qt::RichText);
    LblDatos->setTextInteractionFlags(Qt::TextSelectableByMouse);
    LblDatos->setText(QStringLiteral("<table cellspacing=6>") + fila(QStringLiteral("Versión"), i.Version)
                      + fila(QStringLiteral("Compilación"), i.Compilacion) + fila(QStringLiteral("MD5"), i.Md5)
                      + fila(QStringLiteral("Base de datos"),
                             i.VersionMotor.isEmpty() ? i.Motor : i.Motor + QStringLiteral(" (") + i.VersionMotor + u')')
                      + fila(QStringLiteral("Datos"), i.Datos) + fila(QStringLiteral("Caja"), i.Caja)
                      + QStringLiteral("</table>"));
    LblDatos->setFont(ui::dialogFont(11, false));
    Command1 = new ui::TouchButton(QStringLiteral("Salir"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setFont(ui::dialogFont(11, true));
    Command1->setMinimumHeight(60);
    auto *capa = new QVBoxLayout(this);
    capa->addWidget(LblDatos);
    const DatosCertificacion datos = CargaDatosCertificacion(app);
    if (datos.hay) {
        Frame1 = new QGroupBox(QStringLiteral("Datos cliente certificado"), this);
        Frame1->setObjectName(QStringLiteral("Frame1"));
        Frame1->setStyleSheet(QStringLiteral("color: white;"));
        LblCertificado = new QLabel(Frame1);
        LblCertificado->setObjectName(QStringLiteral("LblCertificado"));
        LblCertificado->setTextFormat(Qt::RichText);
        LblCertificado->setFont(ui::dialogFont(10, false));
        Text2 = new QLabel(Frame1);
        Text2->setObjectName(QStringLiteral("Text2"));
        Text2->setWordWrap(true);
        Text2->setFont(ui::dialogFont(10, true));
        auto *c1 = new QVBoxLayout(Frame1);
        c1->addWidget(LblCertificado);
        c1->addWidget(Text2);
        capa->addWidget(Frame1);

        Frame2 = new QGroupBox(this);
        Frame2->setObjectName(QStringLiteral("Frame2"));
        Frame2->setStyleSheet(QStringLiteral("color: white;"));
        auto *c2 = new QVBoxLayout(Frame2);
        const auto caja = [&](const char *nombre, const char *texto) {
            auto *c = new QCheckBox(QString::fromUtf8(texto), Frame2);
            c->setObjectName(QLatin1String(nombre));
            c->setEnabled(false);
            c2->addWidget(c);
            return c;
        };
        Check5 = caja("Check5", "Generador Qr presente");
        Check2 = caja("Check2", "Programa de firmas presente");
        Check3 = caja("Check3", "Programa de firmas corriendo");
        Check4 = caja("Check4", "Tpv envia firmas");
        capa->addWidget(Frame2);

        SonicClickUltra1 = new ui::TouchButton(QStringLiteral("Reiniciar el programa de firmas"), this);
        SonicClickUltra1->setObjectName(QStringLiteral("SonicClickUltra1"));
        Command3 = new ui::TouchButton(QStringLiteral("Activar o desactivar envío desde este equipo"), this);
        Command3->setObjectName(QStringLiteral("Command3"));
        auto *botones = new QHBoxLayout;
        for (ui::TouchButton *b : {SonicClickUltra1, Command3}) {
            b->setFont(ui::dialogFont(10, true));
            b->setMinimumHeight(60);
            botones->addWidget(b);
        }
        capa->addLayout(botones);
        connect(SonicClickUltra1, &QAbstractButton::clicked, this, [this] { reiniciaFirmas(); });
        connect(Command3, &QAbstractButton::clicked, this, [this] { cambiaEnvio(); });

        const auto f = [&](const QString &nombre, const QString &valor) { return fila(nombre, valor); };
        const QLocale es(QLocale::Spanish, QLocale::Spain);
        QString t = QStringLiteral("<table cellspacing=4>") + f(QStringLiteral("Activar"), datos.activo ? QStringLiteral("Sí") : QStringLiteral("No"))
                    + f(QStringLiteral("Certificado"), datos.tipoCertificado) + f(QStringLiteral("Territorio"), datos.territorio)
                    + f(QStringLiteral("Fecha de alta"), datos.fechaAlta.isValid() ? datos.fechaAlta.toString(QStringLiteral("dd/MM/yyyy")) : QString())
                    + f(QStringLiteral("Envío"), datos.urlFacturas) + f(QStringLiteral("Anulación"), datos.urlAnulaciones)
                    + f(QStringLiteral("Verificación"), datos.urlVerificacion);
        if (!datos.urlVerifica.isEmpty())
            t += f(QStringLiteral("Verifica"), datos.urlVerifica);
        if (datos.caducaCertificado.isValid())
            t += f(QStringLiteral("Fecha caducidad certificado"), es.toString(datos.caducaCertificado, QStringLiteral("dddd, dd MMMM yyyy")));
        t += f(QStringLiteral("Razon Social e Identificación fiscal:"), datos.nombreComercial + u' ' + datos.cif);
        if (!datos.apellido1.isEmpty())
            t += f(QStringLiteral("Apellidos y nombre"), datos.apellido1 + u' ' + datos.apellido2 + QStringLiteral(", ") + datos.nombre);
        LblCertificado->setText(t + QStringLiteral("</table>"));
        Text2->setText(DameAvisoDocumentosRechazados(app, false));
        ActualizaEstadoFirmas();
    }
    capa->addWidget(Command1);
    connect(Command1, &QAbstractButton::clicked, this, &QDialog::accept);
}

void FrmInformacionSoftware::ActualizaEstadoFirmas()
{
    if (!Frame2)
        return;
    const EstadoFirmas e = tpv::ActualizaEstadoFirmas(m_app);
    Check2->setChecked(e.programaFirma);
    Check5->setChecked(e.generadorQr);
    Check3->setChecked(e.firmaCorriendo);
    Check4->setChecked(e.envioDatos);
}

void FrmInformacionSoftware::reiniciaFirmas()
{
    if (!Pregunta(m_app, QStringLiteral("¿ Quieres reiniciar el sistema de firmas?")))
        return;
    ReiniciaProgramaFirma(m_app);
    ActualizaEstadoFirmas();
}

void FrmInformacionSoftware::cambiaEnvio()
{
    // The key of a member of the groups, checked as every operation key is.
    if (!PideClaveGrupo(m_app, QStringLiteral("Clave administrador o avanzado"), QStringLiteral("ADMINISTRADORES#AVANZADOS#")))
        return;
    const QString accion = Check4->isChecked() ? QStringLiteral("DESACTIVAR") : QStringLiteral("ACTIVAR");
    const QString aviso = QStringLiteral("Se va a ") + accion + QStringLiteral(" el envio de datos desde este tpv") + QChar(13)
                          + QStringLiteral("Solo puede tener un equipo que envie los datos");
    EscribeLog(m_app, aviso);
    Aviso(m_app, aviso);
    if (!Pregunta(m_app, QStringLiteral("¿ ") + accion + QStringLiteral("  el envio de datos desde este equipo?") + QChar(13)
                             + QStringLiteral("¿Desea continuar?")))
        return;
    ActivaEnvioDatos(m_app, !Check4->isChecked());
    ReiniciaProgramaFirma(m_app);
    ActualizaEstadoFirmas();
}

} // namespace tpv
