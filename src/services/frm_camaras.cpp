#include "services/frm_camaras.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "platform/vb_format.h"
#include "services/enlace_camaras.h"
#include "state/ajustes_dispositivos.h"
#include "state/parametros_cobro.h"
#include "ui/colocados.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QLabel>

#include <cmath>

namespace tpv {

QString PuertoAccesoCamaras(const QString &camarasPuerto, bool *sinDosPuntos)
{
    const qsizetype dosPuntos = camarasPuerto.indexOf(u':');
    if (sinDosPuntos)
        *sinDosPuntos = dosPuntos < 0;
    const QString puerto = dosPuntos < 0 ? camarasPuerto : camarasPuerto.left(dosPuntos);
    const std::optional<double> n = fmt::parseNumber(puerto);
    const double valor = n && std::isfinite(*n) && std::abs(*n) < 1e9 ? std::trunc(*n) : 0;
    return QString::number(qlonglong(valor) + 1);
}

FrmCamaras::FrmCamaras(App &app, bool soloVideo, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmCamaras"));
    setWindowTitle(QStringLiteral("Visualizar camaras"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(ui::twips(9000), ui::twips(6600));
    setStyleSheet(QStringLiteral("QDialog { background: black; } QLabel, QCheckBox { color: white; }"));
    const QFont letra = ui::dialogFont(12, true);

    Label1 = new QLabel(QStringLiteral("Seleccione camara  a visionar"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(ui::twipsRect(240, 120, 8500, 450));
    Label1->setFont(ui::dialogFont(14, true));
    for (int i = 0; i < int(Command1.size()); ++i) {
        auto *b = new ui::TouchButton(QString(), this);
        b->setObjectName(QStringLiteral("Command1_%1").arg(i));
        b->setGeometry(ui::twipsRect(240 + i * 1700, 720, 1600, 1100));
        b->setFont(letra);
        connect(b, &QAbstractButton::clicked, this, [this, i] { pulsaCamara(i); });
        Command1[size_t(i)] = b;
    }
    Check1 = new QCheckBox(QStringLiteral("Activar para ver grabaciones"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(ui::twipsRect(240, 2000, 6000, 600));
    Check1->setFont(letra);
    Frame1 = ui::Nombrado<QFrame>(this, QStringLiteral("Frame1"));
    Frame1->setGeometry(ui::twipsRect(240, 2700, 8500, 2300));
    Frame1->hide();
    DTPicker1 = ui::Nombrado<QDateEdit>(Frame1, QStringLiteral("DTPicker1"));
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setGeometry(ui::twipsRect(0, 0, 3000, 700));
    DTPicker1->setFont(letra);
    auto campoHora = [&](const char *nombre, int x) {
        auto *t = new ui::TouchEdit(Frame1);
        t->setObjectName(QLatin1String(nombre));
        t->setReadOnly(true);
        t->setAlignment(Qt::AlignCenter);
        t->setGeometry(ui::twipsRect(x, 0, 900, 700));
        t->setFont(letra);
        t->setText(QStringLiteral("00"));
        t->installEventFilter(this);
        return t;
    };
    Text1 = campoHora("Text1", 3300);
    Text2 = campoHora("Text2", 4300);
    Text3 = campoHora("Text3", 5300);
    Label4 = new QLabel(QStringLiteral("Una vez selecionada la hora y fecha, pulse la camara de la q quieres ver la grabacion."), Frame1);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setWordWrap(true);
    Label4->setGeometry(ui::twipsRect(0, 900, 8400, 1200));
    connect(Check1, &QCheckBox::toggled, Frame1, &QWidget::setVisible);
    Label2 = ui::Nombrado<QLabel>(this, QStringLiteral("Label2"));
    Label2->setGeometry(ui::twipsRect(240, 5300, 5600, 500));
    Command2 = new ui::TouchButton(QStringLiteral("Salir"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(ui::twipsRect(6600, 5100, 2100, 1300));
    Command2->setFont(letra);
    Command2->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    connect(Command2, &QAbstractButton::clicked, this, &QDialog::reject);

    // Load.
    if (soloVideo)
        Check1->setEnabled(false);
    const QDateTime ahora = app.clock().now();
    Text1->setText(ahora.toString(QStringLiteral("HH")));
    Text2->setText(ahora.toString(QStringLiteral("mm")));
    Text3->setText(ahora.toString(QStringLiteral("ss")));
    DTPicker1->setDate(ahora.date());
    bool sinDosPuntos = false;
    m_puertoAcceso = PuertoAccesoCamaras(app.state<AjustesDispositivos>().CamarasPuerto, &sinDosPuntos);
    if (sinDosPuntos)
        Aviso(app, QStringLiteral("Falta definir correctamente el puerto, para este tipo de camara seria puerto:nºcamara ej 12345:01"));
    Label2->setText(QStringLiteral("Acesso mediante el puerto ") + m_puertoAcceso);
    const auto &c = app.state<ParametrosCobro>();
    const QString nombres[] = {c.Cam01Nombre, c.Cam02Nombre, c.Cam03Nombre, c.Cam04Nombre, c.Cam05Nombre, c.Cam06Nombre};
    size_t libre = 0;
    for (int k = 0; k < 6 && libre < Command1.size(); ++k) {
        if (nombres[k].isEmpty())
            continue;
        Command1[libre]->setCaption(nombres[k]);
        Command1[libre]->setProperty("tag", QStringLiteral("%1").arg(k + 1, 2, 10, QChar(u'0')));
        ++libre;
    }
}

bool FrmCamaras::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (watched == Text1 || watched == Text2 || watched == Text3) {
            pideHora(watched == Text1 ? 0 : watched == Text2 ? 1 : 2);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void FrmCamaras::pideHora(int campo)
{
    ui::TouchEdit *texto = campo == 0 ? Text1 : campo == 1 ? Text2 : Text3;
    const QString titulo =
        campo == 0 ? QStringLiteral("HORAS") : campo == 1 ? QStringLiteral("MINUTOS") : QStringLiteral("SEGUNDOS");
    const auto r = FrmCambiaCantidad::pide(m_app, this, titulo, texto->text(), QStringLiteral("NONEGATIVOSNOCANCELAR"));
    const std::optional<double> n = fmt::parseNumber(r.Valor);
    if (!n || !std::isfinite(*n) || *n < 0)
        return;
    const int valor = int(std::trunc(*n));
    if (valor < (campo == 0 ? 24 : 60))
        texto->setText(QStringLiteral("%1").arg(valor, 2, 10, QChar(u'0')));
}

void FrmCamaras::pulsaCamara(int indice)
{
    if (indice < 0 || indice >= int(Command1.size()))
        return;
    // The busy pointer while the request is queued; the notice puts the arrow back.
    PonPunteroEspera();
    const QString camara = Command1[size_t(indice)]->property("tag").toString();
    const QString ip = m_app.state<AjustesDispositivos>().CamarasIp;
    QString mensaje;
    if (Check1->isChecked()) {
        const QString hora = QStringLiteral("%1%2%3")
                                 .arg(Text1->text().toInt(), 2, 10, QChar(u'0'))
                                 .arg(Text2->text().toInt(), 2, 10, QChar(u'0'))
                                 .arg(Text3->text().toInt(), 2, 10, QChar(u'0'));
        const QString fecha = DTPicker1->date().toString(QStringLiteral("ddMMyyyy"));
        PideGrabacionCamaras(m_app, ip, camara, u'#' + fecha + u'#' + hora + u'#', m_puertoAcceso);
        mensaje = QStringLiteral("En breve obtendra la grabación");
    } else {
        PideVideoCamaras(m_app, ip, camara, m_puertoAcceso);
        mensaje = QStringLiteral("En breve obtendra video real ");
    }
    AvisoTemporal(m_app, mensaje);
}

} // namespace tpv
