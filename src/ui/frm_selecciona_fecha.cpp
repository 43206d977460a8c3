/*
 * Holds two dialogs with no cancel path, one for a date and one for a day and hour. Both start
 * from the application's clock and take typed numbers from the numeric keypad. The captions double
 * as working values, except the month, whose number is kept apart because its caption is a name.
 * The full check waits for Command1_Click(), which refuses an invalid date or time with the dialog
 * still open, and otherwise stores the result and accepts.
 */
#include "ui/frm_selecciona_fecha.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/mensajes.h"
#include "platform/vb_format.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QLabel>
#include <QDateEdit>
#include <QTime>

namespace tpv {

namespace {

QString nombreMes(int mes)
{
    // Only the month matters here: day 1 exists in all twelve and the year is a filler. The month
    // must be 1 to 12, or the date is invalid.
    return fmt::formatVb(QDate(2004, mes, 1), QStringLiteral("mmmm"));
}

} // namespace

FrmSeleccionaFecha::FrmSeleccionaFecha(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmSeleccionaFecha"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(561, 202);
    ui::applyDialogStyle(*this, QColor(64, 64, 64));
    const QDate hoy = app.clock().today();

    Label4 = new QLabel(QStringLiteral("Seleccione la fecha de hoy. Pulsando en Dia, mes año"), this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Label4->setGeometry(10, 8, 541, 30);
    Label4->setFont(ui::dialogFont(12, true));
    Label4->setStyleSheet(QStringLiteral("color: white;"));

    const auto etiqueta = [this](const char *nombre, const QString &texto, int x, int ancho) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setGeometry(x, 50, ancho, 60);
        b->setFont(ui::dialogFont(20, true));
        return b;
    };
    m_mes = QString::number(hoy.month());
    Label1 = etiqueta("Label1", hoy.toString(QStringLiteral("dd")), 10, 110);
    Label2 = etiqueta("Label2", nombreMes(hoy.month()), 130, 270);
    Label3 = etiqueta("Label3", hoy.toString(QStringLiteral("yyyy")), 410, 141);

    Command1 = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(326, 122, 225, 70);
    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(45));

    connect(Label1, &QAbstractButton::clicked, this, &FrmSeleccionaFecha::Label1_Click);
    connect(Label2, &QAbstractButton::clicked, this, &FrmSeleccionaFecha::Label2_Click);
    connect(Label3, &QAbstractButton::clicked, this, &FrmSeleccionaFecha::Label3_Click);
    connect(Command1, &QAbstractButton::clicked, this, &FrmSeleccionaFecha::Command1_Click);
}

QString FrmSeleccionaFecha::teclado(const QString &titulo, const QString &inicial)
{
    // Clears the prompt, or an earlier "FECHA INCORRECTA", before a new entry.
    Label4->clear();
    // A cancelled keypad answers the value it started from.
    return FrmCambiaCantidad::pide(m_app, this, titulo, inicial, QStringLiteral("NONEGATIVOS")).Valor;
}

void FrmSeleccionaFecha::Label1_Click()
{
    // The day is shown as the keypad gives it, unchecked: whether 31 is good depends on the month
    // and year, which may still change.
    Label1->setCaption(teclado(QStringLiteral("Día del Mes"), Label1->caption()));
}

void FrmSeleccionaFecha::Label2_Click()
{
    // The month typed is the date's month, whatever it is: one that is no
    // month shows as typed and "Aceptar" refuses it.
    m_mes = teclado(QStringLiteral("Mes del año"), m_mes);
    bool ok = false;
    const int n = m_mes.toInt(&ok);
    // Typing 2 shows the second month's name while m_mes keeps the number; 13 shows as 13.
    Label2->setCaption(ok && n >= 1 && n <= 12 ? nombreMes(n) : m_mes);
}

void FrmSeleccionaFecha::Label3_Click()
{
    bool ok = false;
    int anio = teclado(QStringLiteral("Año con 4 digitos"), Label3->caption()).toInt(&ok);
    // Text that is no number, or a negative one, leaves the year as it was.
    if (!ok || anio < 0)
        return;
    // Two digits as dates are read: up to 29 this century, else the last.
    if (anio < 30)
        anio += 2000;
    else if (anio < 100)
        anio += 1900;
    // 24 becomes 2024 and 85 becomes 1985; 850 is kept and shows as 0850.
    Label3->setCaption(QString::number(anio).rightJustified(4, u'0'));
}

void FrmSeleccionaFecha::Command1_Click()
{
    bool d = false, m = false, a = false;
    const int anio = Label3->caption().toInt(&a);
    // The conversions also set m and d, so the flags can be tested only after this line. QDate
    // takes the numbers as they come and is invalid for a day such as 31 of month 2.
    const QDate fecha(anio, m_mes.toInt(&m), Label1->caption().toInt(&d));
    // A year of more than four digits is no date the till can read back.
    if (!d || !m || !a || anio > 9999 || !fecha.isValid()) {
        Label4->setText(QStringLiteral("FECHA INCORRECTA"));
        return;
    }
    AvisoTemporal(m_app, QStringLiteral("Fecha cambiada correctamente"));
    m_resultado = fecha;
    QDialog::accept();
}

// QDialog sends Escape and the window's close request here, so the empty body keeps the dialog
// open.
void FrmSeleccionaFecha::reject()
{
    // No way out but "Aceptar".
}

QTime HoraDelDia(const QString &texto)
{
    const QStringList partes = texto.trimmed().split(u':');
    // Exactly two parts are needed: "9" gives one and "9:05:30" three, and both answer an invalid
    // time.
    if (partes.size() != 2)
        return {};
    bool h = false, m = false;
    const int horas = partes[0].toInt(&h);
    const int minutos = partes[1].toInt(&m);
    // QTime checks the ranges itself: 9:75 comes out invalid, while 9:5 is 09:05.
    return h && m ? QTime(horas, minutos) : QTime();
}

FRmCambioFechaHora::FRmCambioFechaHora(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FRmCambioFechaHora"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(585, 201);
    ui::applyDialogStyle(*this, QColor(64, 64, 64));
    // One reading serves both the date and the time, so they cannot fall on either side of
    // midnight.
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
    // The year is left out of the field's text but stays in dtPicker->date().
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
    // The minutes are asked even after a cancelled hour; the joined text, such as 9:5, is checked
    // only by Command1_Click().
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
    // The seconds are zero, as HoraDelDia() reads only hours and minutes.
    m_resultado = QDateTime(dtPicker->date(), HoraDelDia(Label1->caption()));
    QDialog::accept();
}

void FRmCambioFechaHora::reject()
{
    // No way out but "Aceptar".
}

} // namespace tpv
