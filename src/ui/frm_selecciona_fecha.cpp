#include "ui/frm_selecciona_fecha.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/mensajes.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QDateEdit>
#include <QSpinBox>
#include <QTime>
#include <QVBoxLayout>

namespace tpv {

FrmSeleccionaFecha::FrmSeleccionaFecha(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmSeleccionaFecha"));
    setWindowTitle(QStringLiteral("Fecha"));
    auto *layout = new QGridLayout(this);
    const QDate hoy = app.clock().today();
    const auto caja = [this](int min, int max, int valor) {
        auto *s = new QSpinBox(this);
        s->setRange(min, max);
        s->setValue(valor);
        s->setMinimumSize(110, 60);
        ui::AgrandaLetra(*s, 20);
        return s;
    };
    Dia = caja(1, 31, hoy.day());
    Mes = caja(1, 12, hoy.month());
    Anio = caja(2000, 2099, hoy.year());
    layout->addWidget(new QLabel(QStringLiteral("Día"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Mes"), this), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Año"), this), 0, 2);
    layout->addWidget(Dia, 1, 0);
    layout->addWidget(Mes, 1, 1);
    layout->addWidget(Anio, 1, 2);
    Aceptar = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    Cancelar = new ui::TouchButton(QStringLiteral("Cancelar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Aceptar->setMinimumHeight(60);
    Cancelar->setMinimumHeight(60);
    layout->addWidget(Aceptar, 2, 0, 1, 2);
    layout->addWidget(Cancelar, 2, 2);

    connect(Aceptar, &QAbstractButton::clicked, this, [this] {
        const QDate fecha(Anio->value(), Mes->value(), Dia->value());
        if (!fecha.isValid()) {
            Aviso(m_app, QStringLiteral("FECHA INCORRECTA"));
            return;
        }
        m_resultado = fecha;
        accept();
    });
    connect(Cancelar, &QAbstractButton::clicked, this, [this] {
        m_resultado.reset();
        reject();
    });
}

QTime HoraDelDia(const QString &texto)
{
    const QStringList partes = texto.trimmed().split(u':');
    if (partes.size() != 2)
        return {};
    bool h = false, m = false;
    const int horas = partes[0].toInt(&h);
    const int minutos = partes[1].toInt(&m);
    return h && m ? QTime(horas, minutos) : QTime();
}

FRmCambioFechaHora::FRmCambioFechaHora(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FRmCambioFechaHora"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(585, 201);
    ui::applyDialogStyle(*this, QColor(64, 64, 64));
    const QDateTime ahora = app.clock().now();

    Label2 = new QLabel(QStringLiteral("Selecciones nueva hora y día para los albaranes"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(10, 8, 565, 30);
    Label2->setFont(ui::dialogFont(12, true));
    Label2->setStyleSheet(QStringLiteral("color: white;"));

    dtPicker = new QDateEdit(ahora.date(), this);
    dtPicker->setObjectName(QStringLiteral("dtPicker"));
    dtPicker->setGeometry(10, 50, 330, 60);
    dtPicker->setCalendarPopup(true);
    dtPicker->setDisplayFormat(QStringLiteral("dddd dd MMMM"));
    dtPicker->setFont(ui::dialogFont(14, true));

    Label1 = new ui::TouchButton(ahora.time().toString(QStringLiteral("HH:mm")), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(350, 50, 225, 60);
    Label1->setFont(ui::dialogFont(22, true));

    Command1 = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(350, 122, 225, 70);
    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(45));

    connect(Label1, &QAbstractButton::clicked, this, &FRmCambioFechaHora::Label1_Click);
    connect(Command1, &QAbstractButton::clicked, this, &FRmCambioFechaHora::Command1_Click);
}

void FRmCambioFechaHora::Label1_Click()
{
    const QStringList partes = Label1->caption().split(u':');
    QString horas = partes.value(0);
    QString minutos = partes.value(1);
    // Each part on the keypad; a cancelled keypad keeps its part.
    const auto pide = [&](const QString &titulo, QString &parte) {
        parte = FrmCambiaCantidad::pide(m_app, this, titulo, parte).Valor;
    };
    pide(QStringLiteral("Hora"), horas);
    pide(QStringLiteral("Minutos"), minutos);
    Label1->setCaption(horas + u':' + minutos);
}

void FRmCambioFechaHora::Command1_Click()
{
    // The hour goes into the documents' time: it must be a time of day.
    if (!HoraDelDia(Label1->caption()).isValid()) {
        Aviso(m_app, QStringLiteral("Hora incorrecta"));
        return;
    }
    m_resultado = QDateTime(dtPicker->date(), HoraDelDia(Label1->caption()));
    QDialog::accept();
}

void FRmCambioFechaHora::reject()
{
    // No way out but "Aceptar".
}

} // namespace tpv
