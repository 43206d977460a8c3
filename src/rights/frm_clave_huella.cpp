#include "rights/frm_clave_huella.h"

#include "rights/lector_huellas.h"
#include "rights/operadores_huella.h"
#include "core/app.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"

#include <QLabel>
#include <QTimer>

namespace tpv {

namespace {

constexpr int kAltoNombre = 64;
constexpr int kLadoImagen = 56;

} // namespace

FrmClaveHuella::FrmClaveHuella(App &app, QWidget *parent)
    : FrmClave(app, QStringLiteral("FrmClaveHuella"), kAltoNombre + 8, parent)
{
    const int arriba = arribaExtra();
    IMAGE1 = new QLabel(this);
    IMAGE1->setObjectName(QStringLiteral("IMAGE1"));
    IMAGE1->setGeometry(10, arriba + (kAltoNombre - kLadoImagen) / 2, kLadoImagen, kLadoImagen);
    IMAGE1->setScaledContents(true);
    LblNombre = new QLabel(this);
    LblNombre->setObjectName(QStringLiteral("LblNombre"));
    LblNombre->setGeometry(10 + kLadoImagen + 8, arriba, width() - kLadoImagen - 28, kAltoNombre);
    LblNombre->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    LblNombre->setWordWrap(true);
    LblNombre->setFont(ui::dialogFont(14, true));

    TmrSalida = new QTimer(this);
    TmrSalida->setObjectName(QStringLiteral("TmrSalida"));
    TmrSalida->setSingleShot(true);
    connect(TmrSalida, &QTimer::timeout, this, [this] { QDialog::done(m_resultado); });

    if (const auto &lector = app.state<EstadoLectorHuellas>().Lector)
        connect(lector.get(), &LectorHuellas::capturaCompleta, this, &FrmClaveHuella::HuellaCapturada);
}

FrmClaveHuella::~FrmClaveHuella() = default;

QPixmap FrmClaveHuella::ImageList1(int indice)
{
    switch (indice) {
    case 2:
        return ui::FrmDibujosMesas::ImageList48(46);
    case 3:
        return ui::FrmDibujosMesas::ImageList48(45);
    default:
        return QPixmap();
    }
}

void FrmClaveHuella::load()
{
    FrmClave::load();
    HuellaPendiente.clear();
    LblNombre->clear();
    PonPunteroNormal();
}

void FrmClaveHuella::HuellaCapturada(const QByteArray &muestra, int *estado)
{
    if (TmrSalida->isActive())
        return;  // already answered, closing
    int rechazo = 0;
    const HuellaReconocida huella = ReconoceHuella(m_app, muestra, &rechazo);
    if (estado && rechazo)
        *estado = rechazo;
    if (!huella) {
        LblNombre->setText(QStringLiteral("No hay huellas registradas"));
        IMAGE1->setPixmap(ImageList1(2));
        return;
    }
    const OperadorHuella &op = m_app.state<EstadoOperadoresHuella>().ListaOperadoresHuella[huella.Indice];
    LblNombre->setText(op.Nombre);
    IMAGE1->setPixmap(ImageList1(3));
    HuellaPendiente = QString::number(op.Codigo) + u'#' + op.Grupo;
    pasoAceptar();
}

void FrmClaveHuella::pasoAceptar()
{
    if (TmrSalida->isActive())
        return;
    const QString entrada = txtCantidad->text();
    if (HuellaPendiente.isEmpty() && !EsNumerico(entrada)) {
        txtCantidad->selectAll();
        return;
    }
    m_respuesta = HuellaPendiente.isEmpty() ? entrada : HuellaPendiente;
    cierraTrasPausa(QDialog::Accepted);
}

void FrmClaveHuella::pasoSalir()
{
    if (TmrSalida->isActive())
        return;
    m_respuesta.reset();
    cierraTrasPausa(QDialog::Rejected);
}

void FrmClaveHuella::cierraTrasPausa(int resultado)
{
    m_resultado = resultado;
    setResult(resultado);
    TmrSalida->start(200);
}

} // namespace tpv
