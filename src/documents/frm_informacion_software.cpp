#include "documents/frm_informacion_software.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "documents/acciones_opciones.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "startup/carga_datos_iniciales.h"
#include "state/ajustes_caja.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QVBoxLayout>
#include <QtGlobal>

namespace tpv {

InformacionSoftware DameInformacionSoftware(App &app)
{
    InformacionSoftware i;
    i.Version = TextoVersionPrograma();
    i.Compilacion = QStringLiteral(__DATE__ " " __TIME__) + QStringLiteral(", Qt ") + QLatin1String(qVersion());
    QFile programa(QCoreApplication::applicationFilePath());
    if (programa.open(QIODevice::ReadOnly)) {
        QCryptographicHash md5(QCryptographicHash::Md5);
        if (md5.addData(&programa))
            i.Md5 = QString::fromLatin1(md5.result().toHex());
    }
    i.Motor = EsServidorSql(app) ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLCipher");
    try {
        db::Connection &c = SesionPrincipal(app);
        const db::Recordset r = c.engine() == db::Engine::PostgreSQL
                                    ? c.query(TPV_SQL_SERVIDOR("SELECT version()"))
                                    : c.query(TPV_SQL_ESCRITORIO("SELECT sqlite_version()"));
        if (!r.isEmpty())
            i.VersionMotor = r.value(0).toString();
    } catch (const std::exception &) {
        // A closed or failing database: the version stays unknown.
    }
    i.Datos = TextoDondeEstanDatos(app);
    i.Caja = app.state<AjustesCaja>().CajaDefecto;
    return i;
}

FrmInformacionSoftware::FrmInformacionSoftware(App &app, QWidget *parent)
    : QDialog(parent)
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
    capa->addWidget(Command1);
    connect(Command1, &QAbstractButton::clicked, this, &QDialog::accept);
}

} // namespace tpv
