#include "services/frm_codigo_pin.h"

#include "core/app.h"
#include "state/ajustes_dispositivos.h"
#include "ui/temporizador.h"
#include "ui/touch_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

namespace tpv {

FRmCodigoPin::FRmCodigoPin(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FRmCodigoPin"));
    setWindowTitle(QString());
    setModal(true);
    setFixedSize(420, 200);
    ui::applyDialogStyle(*this);

    Label3 = new QLabel(QStringLiteral("Sacando PIncode ..."), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(16, 12, 388, 40);
    Label3->setFont(ui::dialogFont(14, true));
    Label3->setAlignment(Qt::AlignCenter);
    const auto caja = [this](const char *nombre, int y) {
        auto *c = new QLineEdit(this);
        c->setObjectName(QLatin1String(nombre));
        c->setGeometry(16, y, 388, 24);
        c->setReadOnly(true);
        return c;
    };
    TxtUrl = caja("TxtUrl", 60);
    Text2 = caja("Text2", 90);
    Text1 = caja("Text1", 120);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(16, 150, 388, 40);

    Inet1 = new QNetworkAccessManager(this);
    Timer1 = ui::Temporizador(this, QStringLiteral("Timer1"), &FRmCodigoPin::Timer1_Timer);
    Timer1->setInterval(100);
    Timer1->setSingleShot(true);
}

void FRmCodigoPin::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    TxtUrl->setText(m_app.state<AjustesDispositivos>().PincodeDireccion.trimmed());
    Timer1->start();
}

void FRmCodigoPin::Timer1_Timer()
{
    Timer1->stop();
    const QUrl direccion(TxtUrl->text());
    if (direccion.isEmpty()) {
        accept();
        return;
    }
    if (!direccion.isValid() || (direccion.scheme() != u"http" && direccion.scheme() != u"https")) {
        m_fallo = QStringLiteral("dirección no válida");
        accept();
        return;
    }
    Text2->setText(QStringLiteral("0"));
    Text1->clear();
    QNetworkRequest peticion(direccion);
    peticion.setTransferTimeout(qMax(1, PlazoMs));
    QNetworkReply *r = Inet1->get(peticion);
    connect(r, &QNetworkReply::finished, this, [this, r] {
        r->deleteLater();
        if (r->error() != QNetworkReply::NoError) {
            Text2->setText(Text2->text() + QStringLiteral(",11"));
            m_fallo = r->errorString();
            accept();
            return;
        }
        Text2->setText(Text2->text() + QStringLiteral(",6"));
        const QString respuesta = QString::fromUtf8(r->read(4096));
        List1->addItem(respuesta);
        Text1->setText(respuesta);
        m_respuesta = respuesta.trimmed();
        accept();
    });
}

} // namespace tpv
