#include "backoffice/frm_reserva.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/touch_button.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tpv {

namespace {

ui::TouchButton *boton(QWidget *padre, const char *nombre, const QString &texto)
{
    auto *b = new ui::TouchButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setMinimumHeight(56);
    return b;
}

QString textoReserva(const Reserva &r)
{
    const QTime fin = CalcularFinReserva(r.Hora, QTime(0, 0).addSecs(r.DuracionMin * 60));
    return QStringLiteral("%1 %2->%3  %4  %5 pax  %6")
        .arg(r.nReserva)
        .arg(r.Hora.toString(QStringLiteral("HH:mm")), fin.toString(QStringLiteral("HH:mm")),
             r.Mesa == u"-1" ? QStringLiteral("Sin mesa") : QStringLiteral("Mesa ") + r.Mesa)
        .arg(r.Personas)
        .arg(r.NombreCliente);
}

} // namespace

frmReserva::frmReserva(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("frmReserva"));
    setWindowTitle(QStringLiteral("Reservas"));
    resize(980, 640);
    auto *layout = new QHBoxLayout(this);

    auto *izquierda = new QVBoxLayout;
    dtPicker = new QDateEdit(this);
    dtPicker->setObjectName(QStringLiteral("dtPicker"));
    dtPicker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    dtPicker->setCalendarPopup(true);
    LstReservas = new QListWidget(this);
    LstReservas->setObjectName(QStringLiteral("LstReservas"));
    izquierda->addWidget(dtPicker);
    izquierda->addWidget(LstReservas, 1);
    layout->addLayout(izquierda, 3);

    auto *derecha = new QVBoxLayout;
    auto *campos = new QFormLayout;
    mskHoraInicio = new QTimeEdit(this);
    mskHoraInicio->setObjectName(QStringLiteral("mskHoraInicio"));
    mskHoraInicio->setDisplayFormat(QStringLiteral("HH:mm"));
    ComboDuracionHoras = new QComboBox(this);
    ComboDuracionHoras->setObjectName(QStringLiteral("ComboDuracionHoras"));
    const bool tienda = m_app.state<ParametrosPantallaVentas>().EsTienda;
    for (int h = 0; h <= (tienda ? 5 : 8); ++h)
        ComboDuracionHoras->addItem(QString::number(h));
    ComboDuracionHoras->setCurrentIndex(2);
    ComboDuracionMinutos = new QComboBox(this);
    ComboDuracionMinutos->setObjectName(QStringLiteral("ComboDuracionMinutos"));
    for (const char *m : {"00", "15", "30", "45"})
        ComboDuracionMinutos->addItem(QString::fromLatin1(m));
    auto *duracion = new QHBoxLayout;
    duracion->addWidget(ComboDuracionHoras);
    duracion->addWidget(new QLabel(QStringLiteral("h"), this));
    duracion->addWidget(ComboDuracionMinutos);
    duracion->addWidget(new QLabel(QStringLiteral("min"), this));
    txtHoraFin = new QLabel(this);
    txtHoraFin->setObjectName(QStringLiteral("txtHoraFin"));
    txtNombre = new QLineEdit(this);
    txtNombre->setObjectName(QStringLiteral("txtNombre"));
    txtNombre->setMaxLength(50);
    txtNumeroComensales = new QLineEdit(QStringLiteral("1"), this);
    txtNumeroComensales->setObjectName(QStringLiteral("txtNumeroComensales"));
    txtMesa = new QLabel(this);
    txtMesa->setObjectName(QStringLiteral("txtMesa"));
    btnBuscarMesa = boton(this, "btnBuscarMesa", QStringLiteral("Busca mesa"));
    auto *mesa = new QHBoxLayout;
    mesa->addWidget(txtMesa, 1);
    mesa->addWidget(btnBuscarMesa);
    txtMotivo = new QLineEdit(this);
    txtMotivo->setObjectName(QStringLiteral("txtMotivo"));
    campos->addRow(QStringLiteral("Hora"), mskHoraInicio);
    campos->addRow(QStringLiteral("Duración"), duracion);
    campos->addRow(QStringLiteral("Hasta"), txtHoraFin);
    campos->addRow(QStringLiteral("Nombre"), txtNombre);
    campos->addRow(QStringLiteral("Personas"), txtNumeroComensales);
    campos->addRow(QStringLiteral("Mesa"), mesa);
    campos->addRow(QStringLiteral("Motivo de la cancelación"), txtMotivo);
    derecha->addLayout(campos);
    derecha->addStretch(1);
    btnNuevo = boton(this, "btnNuevo", QStringLiteral("Nuevo"));
    btnGrabar = boton(this, "btnGrabar", QStringLiteral("Grabar"));
    SonicClickUltra2 = boton(this, "SonicClickUltra2", QStringLiteral("Cancelar la reserva"));
    cmdSalir = boton(this, "cmdSalir", QStringLiteral("Salir"));
    auto *botones = new QHBoxLayout;
    for (ui::TouchButton *b : {btnNuevo, btnGrabar, SonicClickUltra2, cmdSalir})
        botones->addWidget(b);
    derecha->addLayout(botones);
    layout->addLayout(derecha, 2);

    connect(dtPicker, &QDateEdit::dateChanged, this, &frmReserva::CargaDia);
    connect(mskHoraInicio, &QTimeEdit::timeChanged, this, &frmReserva::CalculaHoraFin);
    connect(ComboDuracionHoras, &QComboBox::currentIndexChanged, this, &frmReserva::CalculaHoraFin);
    connect(ComboDuracionMinutos, &QComboBox::currentIndexChanged, this, &frmReserva::CalculaHoraFin);
    connect(btnBuscarMesa, &QAbstractButton::clicked, this, &frmReserva::btnBuscarMesa_Click);
    connect(btnNuevo, &QAbstractButton::clicked, this, &frmReserva::btnNuevo_Click);
    connect(btnGrabar, &QAbstractButton::clicked, this, &frmReserva::btnGrabar_Click);
    connect(SonicClickUltra2, &QAbstractButton::clicked, this, &frmReserva::SonicClickUltra2_Click);
    connect(cmdSalir, &QAbstractButton::clicked, this, [this] {
        m_app.state<EstadoDialogos>().DialogoCancelado = !m_grabada;
        if (m_grabada)
            accept();
        else
            reject();
    });
    m_app.state<EstadoDialogos>().DialogoCancelado = true;
}

void frmReserva::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QDateTime ahora = m_app.clock().now();
    QTime hora = QTime::fromString(forzarhora.trimmed().left(5), QStringLiteral("HH:mm"));
    if (!hora.isValid())
        hora = QTime(ahora.time().hour(), ahora.time().minute());
    {
        const QSignalBlocker b(dtPicker);
        dtPicker->setDate(ahora.date());
    }
    mskHoraInicio->setTime(hora);
    CalculaHoraFin();
    CargaDia();
}

void frmReserva::CargaDia()
{
    LstReservas->clear();
    m_reservas.clear();
    IntentaPaso(m_app, QStringLiteral("Reservas del dia "), [&] { m_reservas = ReservasDelDia(m_app, dtPicker->date()); });
    for (const Reserva &r : m_reservas) {
        auto *item = new QListWidgetItem(textoReserva(r), LstReservas);
        item->setData(Qt::UserRole, r.nReserva);
    }
}

QTime frmReserva::Duracion() const
{
    return QTime(ComboDuracionHoras->currentText().toInt(), ComboDuracionMinutos->currentText().toInt());
}

void frmReserva::CalculaHoraFin()
{
    const QTime fin = CalcularFinReserva(mskHoraInicio->time(), Duracion());
    txtHoraFin->setText(QString::number(fin.hour()) + u':' + fin.toString(QStringLiteral("mm")));
}

void frmReserva::btnNuevo_Click()
{
    txtNombre->clear();
    txtNumeroComensales->setText(QStringLiteral("1"));
    txtMotivo->clear();
    m_mesa = QStringLiteral("-1");
    txtMesa->clear();
    LstReservas->clearSelection();
    txtNombre->setFocus();
}

void frmReserva::btnBuscarMesa_Click()
{
    if (!EligeMesa) {
        Aviso(m_app, QStringLiteral("Opción no disponible"));
        return;
    }
    const QString mesa = EligeMesa(dtPicker->date(), mskHoraInicio->time()).trimmed();
    if (mesa.isEmpty())
        return;
    m_mesa = mesa;
    txtMesa->setText(mesa);
}

bool frmReserva::verificarDatos()
{
    if (txtNombre->text().trimmed().isEmpty()) {
        Aviso(m_app, QStringLiteral("Debe introducir el nombre del cliente"));
        return false;
    }
    const QString personas = txtNumeroComensales->text().trimmed();
    if (personas.isEmpty()) {
        Aviso(m_app, QStringLiteral("Debe introducir el número de Clientes"));
        return false;
    }
    bool ok = false;
    const int n = personas.toInt(&ok);
    if (!ok || n < 0 || n > 32767) {
        Aviso(m_app, QStringLiteral("El número de clientes debe ser un valor numérico"));
        return false;
    }
    return true;
}

void frmReserva::btnGrabar_Click()
{
    if (!verificarDatos())
        return;
    Reserva r;
    r.Fecha = dtPicker->date();
    r.Hora = mskHoraInicio->time();
    const QTime d = Duracion();
    r.DuracionMin = d.hour() * 60 + d.minute();
    r.Personas = txtNumeroComensales->text().trimmed().toInt();
    r.NombreCliente = txtNombre->text().trimmed();
    r.Lugar = LugarReservaMesa(m_app, m_mesa);
    r.Mesa = r.Lugar == u"Sin" ? QStringLiteral("-1") : m_mesa;
    bool colision = false;
    IntentaPaso(m_app, QStringLiteral("Colision reserva "), [&] { colision = ExisteColisionReserva(m_app, r); });
    if (colision && !m_app.state<ParametrosPantallaVentas>().EsTienda &&
        !Pregunta(m_app, QStringLiteral("Se producira una colisión, ¿desea continuar?")))
        return;
    try {
        GrabaReserva(m_app, r);
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("Error al grabar la reserva, por favor intentelo de nuevo más tarde.") +
                         QString::fromUtf8(e.what()));
        return;
    }
    m_grabada = true;
    AvisoTemporal(m_app, QStringLiteral("Reserva grabada con éxito"));
    btnNuevo_Click();
    CargaDia();
}

void frmReserva::SonicClickUltra2_Click()
{
    const QListWidgetItem *item = LstReservas->currentItem();
    if (!item || !item->isSelected()) {
        Aviso(m_app, QStringLiteral("No puede dar pòr terminada un reserva que no existe aun"));
        return;
    }
    if (!Pregunta(m_app, QStringLiteral("¿Desea cancelar la reserva?")))
        return;
    const QString motivo = txtMotivo->text().trimmed();
    if (motivo.isEmpty()) {
        Aviso(m_app, QStringLiteral("Escriba el motivo de la cancelación"));
        return;
    }
    const qint64 n = item->data(Qt::UserRole).toLongLong();
    if (!IntentaPaso(m_app, QStringLiteral("Cancelar reserva "), [&] { CancelaReserva(m_app, n, motivo); }))
        return;
    btnNuevo_Click();
    CargaDia();
}

} // namespace tpv
