#include "services/asistencia_remota.h"

#include "core/app.h"
#include "core/rutas_ficheros.h"
#include "core/sistema.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tpv {

QString ProgramaSoporte(App &app, int n)
{
    if (n == 1) {
        const QString uno = RutaEnCarpetaPrograma(app, QStringLiteral("soportepalvo1.exe"));
        return QFileInfo(uno).isFile() ? uno : RutaEnCarpetaPrograma(app, QStringLiteral("soportepalvo.exe"));
    }
    return RutaEnCarpetaPrograma(app, QStringLiteral("soportepalvo%1.exe").arg(n));
}

Form1::Form1(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Asistencia remota"));
    setModal(true);
    FrmSoporte = new QFrame(this);
    FrmSoporte->setObjectName(QStringLiteral("FrmSoporte"));
    const auto boton = [this](const char *nombre, const QString &texto, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(texto, FrmSoporte);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setPicture(dibujo);
        return b;
    };
    Command7 = boton("Command7", QStringLiteral("Soporte 1"), ui::FrmDibujosMesas::NuevosimagenBotones128(3));
    Command2 = boton("Command2", QStringLiteral("Soporte 2"), ui::FrmDibujosMesas::NuevosimagenBotones128(3));
    SonicClickUltra1 = boton("SonicClickUltra1", QStringLiteral("Soporte 3"), ui::FrmDibujosMesas::NuevosimagenBotones128(3));
    Command1 = boton("Command1", QStringLiteral("Salir"), ui::FrmDibujosMesas::ImageList48(1));
    CmdSalir = Command1;
    connect(Command7, &ui::TouchButton::clicked, this, [this] { arranca(ProgramaSoporte(m_app, 1)); });
    connect(Command2, &ui::TouchButton::clicked, this, [this] { arranca(ProgramaSoporte(m_app, 2)); });
    connect(SonicClickUltra1, &ui::TouchButton::clicked, this, [this] { arranca(ProgramaSoporte(m_app, 3)); });
    connect(Command1, &ui::TouchButton::clicked, this, &QDialog::accept);
    auto *fila = new QHBoxLayout(FrmSoporte);
    for (ui::TouchButton *b : {Command7, Command2, SonicClickUltra1, Command1})
        fila->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FrmSoporte);
}

void Form1::arranca(const QString &programa)
{
    if (QFileInfo(programa).isFile())
        IniciaProceso(m_app, programa, {}, m_app.folder().path());
    accept();
}

void MuestraAsistenciaRemota(App &app)
{
    Form1 pantalla(app);
    app.dialogs().show(pantalla);
}

} // namespace tpv
