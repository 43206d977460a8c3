#include "documents/frm_informacion_software.h"

#include "core/app.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tpv {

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
