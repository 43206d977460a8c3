#include "startup/dialogo_acceso_huella.h"

#include "access/accesos_fallidos.h"
#include "rights/lector_huellas.h"
#include "rights/operadores_huella.h"
#include "core/app.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_style.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QTimer>

namespace tpv {

namespace {

// The pictures of the three display states.
QPixmap imagenEspera() { return ui::FrmDibujosMesas::ImageList48(50); }
QPixmap imagenFallida() { return ui::FrmDibujosMesas::ImageList48(46); }
QPixmap imagenReconocida() { return ui::FrmDibujosMesas::ImageList48(45); }

} // namespace

VerificationDialog2::VerificationDialog2(App &app, FrmInicio *inicio, QWidget *parent)
    : VerificationDialog2Sinhuella(app, inicio, QStringLiteral("VerificationDialog2"), parent)
{
    IMAGE1 = new QLabel(FrameCentrado);
    IMAGE1->setObjectName(QStringLiteral("IMAGE1"));
    IMAGE1->setFixedSize(48, 48);
    LblNombre = new QLabel(FrameCentrado);
    LblNombre->setObjectName(QStringLiteral("LblNombre"));
    LblNombre->setFont(ui::dialogFont(14, true));
    LblNombre->setAlignment(Qt::AlignCenter);
    lblmasdatos = new QLabel(FrameCentrado);
    lblmasdatos->setObjectName(QStringLiteral("lblmasdatos"));
    lblmasdatos->setAlignment(Qt::AlignCenter);
    if (auto *columna = qobject_cast<QBoxLayout *>(FrameCentrado->layout())) {
        auto *fila = new QHBoxLayout;
        fila->addWidget(IMAGE1);
        auto *textos = new QVBoxLayout;
        textos->addWidget(LblNombre);
        textos->addWidget(lblmasdatos);
        fila->addLayout(textos, 1);
        columna->insertLayout(5, fila);
    }
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer2, &QTimer::timeout, this, &VerificationDialog2::Timer2_Timer);
    muestraEspera();

    if (const auto &lector = m_app.state<EstadoLectorHuellas>().Lector)
        connect(lector.get(), &LectorHuellas::capturaCompleta, this, &VerificationDialog2::capturaCompleta);
}

VerificationDialog2::~VerificationDialog2() = default;

void VerificationDialog2::muestraEspera()
{
    IMAGE1->setPixmap(imagenEspera());
    LblNombre->clear();
    lblmasdatos->clear();
}

void VerificationDialog2::antesEntradaAutomatica()
{
    muestraEspera();
    tIMEReNTRADA->stop();
}

void VerificationDialog2::capturaCompleta(const QByteArray &muestra, int *estado)
{
    OperadorHuella &identificado = EmpiezaLecturaHuella(m_app);
    HayHuellaActiva = false;
    TagCantidad.clear();

    if (const HuellaReconocida huella = ReconoceHuella(m_app, muestra, estado)) {
        const OperadorHuella &operador = m_app.state<EstadoOperadoresHuella>().ListaOperadoresHuella[huella.Indice];
        IMAGE1->setPixmap(imagenReconocida());
        LblNombre->setText(operador.Nombre);
        lblmasdatos->setText(operador.Nombre + u'\r' + QStringLiteral("nº dedo : ") + QString::number(huella.Hueco));
        identificado = operador;
        HayHuellaActiva = true;
        Timer2->start(1000);
        TagCantidad = QString::number(identificado.Codigo);
        ValidaCodigoEntrada();
        return;
    }
    RegistraAccesoFallido(m_app, QStringLiteral("huella"), QStringLiteral("el acceso"),
                          QStringLiteral("huella no reconocida"));
    IMAGE1->setPixmap(imagenFallida());
    LblNombre->setText(QStringLiteral("No hay huellas registradas"));
    lblmasdatos->setText(QStringLiteral("Huella no registrada"));
    Timer2->start(1000);
}

void VerificationDialog2::Timer2_Timer()
{
    Timer2->stop();
    muestraEspera();
}

QString VerificationDialog2::lineaReinicioCajon() const
{
    return QStringLiteral("Reiniciando sistema de canjon desde boton inicio ...");
}

} // namespace tpv
