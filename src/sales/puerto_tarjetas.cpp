#include "sales/puerto_tarjetas.h"
#include "rights/frm_clave.h"
#include "access/frm_clave2.h"
#include "access/frm_control_presencia.h"
#include "access/login_camarero.h"
#include "access/puerto_pulsera.h"
#include "ui/caja_tarjeta.h"
#include "ui/touch_edit.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"
#include "platform/device_ports.h"
#include "sales/busqueda_codigo.h"
#include "sales/codigo_tactil.h"
#include "state/estado_pantalla_ventas.h"
#include "state/ajustes_dispositivos.h"
#include "state/parametros_pantalla_ventas.h"
#include "startup/conexion_principal.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QWidget>

#include <utility>

namespace tpv {

namespace {

constexpr int kLongitudCodigo = 30;      // what the sales screen looks up
constexpr int kLongitudPresencia = 45;   // what the attendance screen takes

// The number a read starts with, written as a number: leading blanks and
// zeros and whatever follows the number dropped; "0" when it starts with
// no number ("00042" gives "42", "12.50X" gives "12.5").
QString valorNumericoInicial(const QString &lectura)
{
    static const QRegularExpression numero(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?"));
    const auto m = numero.match(lectura);
    QString entero = m.captured(2);
    QString decimales = m.captured(3);
    while (entero.startsWith(u'0'))
        entero.remove(0, 1);
    while (decimales.endsWith(u'0'))
        decimales.chop(1);
    if (entero.isEmpty() && decimales.isEmpty())
        return QStringLiteral("0");
    QString texto = entero.isEmpty() ? QStringLiteral("0") : entero;
    if (!decimales.isEmpty())
        texto += u'.' + decimales;
    return m.captured(1) == u"-" ? u'-' + texto : texto;
}

// The sales screen is on screen with nothing modal over it.
bool pantallaVentasActiva()
{
    if (QApplication::activeModalWidget() != nullptr)
        return false;
    const auto ventanas = QApplication::topLevelWidgets();
    for (const QWidget *w : ventanas)
        if (w->objectName() == u"FrmVentasTactilSuper" && w->isVisible())
            return true;
    return false;
}

// The operator screen on show (attendance, waiter identification, password
// keypad): shown modally, it is the screen in front.
QWidget *pantallaOperadorEnFrente()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible()
            && (qobject_cast<FrmControlPresencia *>(w) || qobject_cast<FrmLoginCamarero *>(w) || qobject_cast<FrmClave *>(w)
                || qobject_cast<FrmClave2 *>(w)))
            return w;
    return nullptr;
}

// The screen in front that takes operator cards: the read goes into its
// code box (the attendance screen its first 45 characters, the password
// keypad the number it starts with, the others its first 30, trimmed) and
// its identification runs. False when no such screen is in front.
bool entregaAPantallaOperador(QWidget *frente, const QString &lectura)
{
    const QString codigo = lectura.left(kLongitudCodigo).trimmed();
    if (auto *presencia = qobject_cast<FrmControlPresencia *>(frente)) {
        presencia->Text1->setText(lectura.left(kLongitudPresencia));
        presencia->MarcaOperadorTarjetas();
        return true;
    }
    if (auto *login = qobject_cast<FrmLoginCamarero *>(frente)) {
        login->txtCodigo->setText(codigo);
        login->accept();
        return true;
    }
    if (auto *clave2 = qobject_cast<FrmClave2 *>(frente)) {
        clave2->Text1->setText(valorNumericoInicial(lectura));
        clave2->MarcaOperadorTarjetas();
        return true;
    }
    if (auto *clave = qobject_cast<FrmClave *>(frente)) {
        clave->txtCantidad->setText(codigo);
        clave->MarcaOperadorTarjetas();
        return true;
    }
    return false;
}

// The card box of the screen in front (the payment screens, the voucher
// screens): a visible line edit marked with the property "cajaTarjeta", in
// the modal screen in front, else in the screen on top of those open,
// else in the last shown dialog that has one.
QLineEdit *cajaTarjeta(QWidget *pantalla)
{
    if (pantalla == nullptr || !pantalla->isVisible())
        return nullptr;
    const auto cajas = pantalla->findChildren<QLineEdit *>();
    for (QLineEdit *caja : cajas)
        if (ui::EsCajaTarjeta(caja) && caja->isVisible() && caja->isEnabled())
            return caja;
    return nullptr;
}

QLineEdit *cajaTarjetaEnFrente(App &app)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return cajaTarjeta(modal);
    // The screen on top of the others opened over it, not one behind it.
    if (QDialog *encima = app.dialogs().top())
        return cajaTarjeta(encima);
    QLineEdit *caja = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QDialog *>(w) != nullptr)
            if (QLineEdit *c = cajaTarjeta(w))
                caja = c;
    return caja;
}

void falloScaner(App &app, const QString &error)
{
    Aviso(app, QStringLiteral("Fallo con el scaner. ") + error);
}

// One read handed to the screen in front; dropped when none takes it.
void entregaLectura(App &app, const QString &texto)
{
    // The attendance, waiter and password screens take the card read.
    if (entregaAPantallaOperador(pantallaOperadorEnFrente(), texto))
        return;
    // A screen with a card box takes the read there, as much of it as the
    // box takes; its own change handler resolves it.
    if (QLineEdit *caja = cajaTarjetaEnFrente(app)) {
        caja->setText(ui::LecturaParaCaja(caja, texto));
        return;
    }
    if (!pantallaVentasActiva())
        return;
    auto &p = app.state<EstadoPantallaVentas>();
    p.TxtCodigo = texto.left(kLongitudCodigo).trimmed();
    if (p.TxtCodigo.isEmpty())
        return;
    if (!app.state<ParametrosPantallaVentas>().EsTienda) {
        VerificaCodigo(app);
        return;
    }
    ArticuloBoton articulo = VerificaEtiquetaPeso(app, p.TxtCodigo);
    // A read that names no article is told, never dropped in silence.
    if (articulo.Descripcion.isEmpty()) {
        Aviso(app, QStringLiteral("No se encuentro el articulo. ") + p.TxtCodigo);
        return;
    }
    p.TxtCodigo = articulo.Codigo;
    VerificaCodigoTactil(app, articulo);
}

} // namespace

void AbrePuertoTarjetas(App &app)
{
    auto &lector = app.state<PuertoTarjetas>();
    CierraPuertoTarjetas(app);
    const QString numero = app.state<AjustesDispositivos>().PuertoScaner.trimmed();
    if (numero.isEmpty())
        return;
    const QString nombre = QStringLiteral("COM") + numero;
    const QString dispositivo = platform::isPortName(nombre)
                                    ? platform::devicePathForPort(app.machineSettings(), nombre)
                                    : QString();
    if (!lector.MSTarjetas) {
        lector.MSTarjetas = std::make_unique<QSerialPort>();
        QObject::connect(lector.MSTarjetas.get(), &QSerialPort::readyRead, [&app] { MSTarjetas_OnComm(app); });
    }
    QSerialPort &puerto = *lector.MSTarjetas;
    platform::SerialSettings linea;
    platform::parseSerialSettings(QStringLiteral("9600,n,8,1"), linea);
    platform::applySerialSettings(puerto, linea, QSerialPort::NoFlowControl);
    puerto.setPortName(dispositivo);
    if (dispositivo.isEmpty() || !puerto.open(QIODevice::ReadOnly)) {
        EscribeLog(app, QStringLiteral("Fallo con el scaner. ") + nombre + u' ' + puerto.errorString());
        falloScaner(app, dispositivo.isEmpty() ? QStringLiteral("No existe el puerto ") + nombre : puerto.errorString());
        return;
    }
    if (!lector.TimerTarjetas2) {
        lector.TimerTarjetas2 = std::make_unique<QTimer>();
        lector.TimerTarjetas2->setSingleShot(true);
        QObject::connect(lector.TimerTarjetas2.get(), &QTimer::timeout, [&app] { TimerTarjetas2_Timer(app); });
    }
}

void CierraPuertoTarjetas(App &app)
{
    auto &lector = app.state<PuertoTarjetas>();
    if (lector.TimerTarjetas2)
        lector.TimerTarjetas2->stop();
    if (lector.MSTarjetas && lector.MSTarjetas->isOpen())
        lector.MSTarjetas->close();
    lector.BufferTarjetas.clear();
}

void MSTarjetas_OnComm(App &app)
{
    auto &lector = app.state<PuertoTarjetas>();
    if (!lector.MSTarjetas || !lector.TimerTarjetas2)
        return;
    const QByteArray llegada = lector.MSTarjetas->readAll();
    if (llegada.isEmpty())
        return;
    AnadeCaracteresLector(lector.BufferTarjetas, llegada, [] {});
    lector.TimerTarjetas2->start(app.state<PuertoPulsera>().TiempoRespScaner);
}

void TimerTarjetas2_Timer(App &app)
{
    auto &lector = app.state<PuertoTarjetas>();
    // While the main database is lost the read waits, and what arrives
    // meanwhile joins it.
    if (!app.state<EstadoReconexion>().ConexionActiva) {
        if (lector.TimerTarjetas2)
            lector.TimerTarjetas2->start(app.state<PuertoPulsera>().TiempoRespScaner);
        return;
    }
    if (lector.TimerTarjetas2)
        lector.TimerTarjetas2->stop();
    // Taken whole: the next read starts afresh whatever the screens do
    // with this one.
    const QString lectura = std::exchange(lector.BufferTarjetas, QString());
    static const QRegularExpression finLinea(QStringLiteral("[\\r\\n]"));
    const QString descartada = QString::fromLatin1(kLecturaDescartada).chopped(1);
    // Two codes read inside one wait are two reads.
    for (const QString &texto : lectura.split(finLinea, Qt::SkipEmptyParts)) {
        if (texto.trimmed().isEmpty() || texto == descartada)
            continue;
        IntentaPaso(app, QStringLiteral("timertarjetas2"), [&] { entregaLectura(app, texto); });
    }
}

} // namespace tpv
