#include "sales/balanza_ventas.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "platform/device_ports.h"
#include "platform/vb_format.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/ajustes_dispositivos.h"
#include "state/estado_balanza.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_moneda.h"
#include "ui/frm_cambia_cantidad.h"

#include <QApplication>
#include <QSerialPort>
#include <QWidget>

namespace tpv {

namespace {

int tipoBalanza(App &app)
{
    bool ok = false;
    const int tipo = app.state<AjustesDispositivos>().BalanzaTipo.trimmed().toInt(&ok);
    return ok ? tipo : -1;
}

// The number of a formatted weight without the trailing zeros of its decimals.
QString pesoComoNumero(const QString &formateado)
{
    const double valor = fmt::parseNumber(formateado).value_or(0);
    return fmt::formatNumber(valor, QString());
}

void entregaPeso(App &app, const QString &peso)
{
    auto &pv = app.state<EstadoPantallaVentas>();
    bool teclado = false;
    for (QWidget *w : QApplication::topLevelWidgets())
        teclado |= w->isVisible() && qobject_cast<FrmCambiaCantidad *>(w) != nullptr;
    if (teclado) {
        pv.Label7 = peso;
        if (const auto &muestra = app.state<EstadoBalanza>().MuestraPeso)
            muestra(app, peso, std::nullopt);
        return;
    }
    if (QApplication::activeModalWidget())
        return;  // another screen is in front
    pv.TxtCantidadPeso = pesoComoNumero(peso);
    pv.Label7 = peso;
    if (const auto &refresca = app.state<AccionesPantallaVentas>().Refresca)
        refresca(app);
}

} // namespace

std::optional<QString> TramaPesoBalanza(App &app, const QByteArray &recibido, int tipo)
{
    if (recibido.isEmpty())
        return std::nullopt;
    const bool completo = recibido.endsWith('\r')
        || (tipo == 4 && recibido.size() >= 4
            && (recibido.at(recibido.size() - 4) == ',' || recibido.at(recibido.size() - 4) == '.'));
    if (!completo)
        return std::nullopt;
    const bool coma = app.state<ParametrosMoneda>().ComaDecimal;
    QString peso;
    for (const char c : recibido) {
        if (c >= '0' && c <= '9')
            peso += QLatin1Char(c);
        else if (c == '.')
            peso += coma ? u',' : u'.';
    }
    return FormateaTextoPeso(app, peso);
}

bool ArrancaBalanzaVentas(App &app)
{
    auto &pv = app.state<EstadoPantallaVentas>();
    const QString puerto = app.state<AjustesDispositivos>().PuertoBalanza.trimmed().toUpper();
    if (!puerto.startsWith(QStringLiteral("COM")) && !puerto.startsWith(QStringLiteral("LPT"))) {
        pv.Label7Visible = false;
        return false;
    }
    EscribeLog(app, QStringLiteral("Arrancamos Balanzas"));
    auto &b = app.state<BalanzaVentas>();
    ParaBalanzaVentas(app);
    if (!b.comCardReader) {
        b.comCardReader = std::make_unique<QSerialPort>();
        QObject::connect(b.comCardReader.get(), &QSerialPort::readyRead, [&app] { comCardReader_OnComm(app); });
    }
    const QString dispositivo =
        platform::isPortName(puerto) ? platform::devicePathForPort(app.machineSettings(), puerto) : QString();
    platform::SerialSettings linea;
    platform::parseSerialSettings(QStringLiteral("9600,n,8,1"), linea);
    platform::applySerialSettings(*b.comCardReader, linea, QSerialPort::NoFlowControl);
    b.comCardReader->setPortName(dispositivo);
    if (dispositivo.isEmpty() || !b.comCardReader->open(QIODevice::ReadWrite)) {
        EscribeLog(app, QStringLiteral("Error al abrir balanza ") + puerto + u' ' + b.comCardReader->errorString());
        pv.Label7Visible = false;
        return false;
    }
    pv.Label7Visible = true;
    b.BufferBalanza.clear();
    if (tipoBalanza(app) == 4) {
        if (!b.TmrBalanzaEpelsa) {
            b.TmrBalanzaEpelsa = std::make_unique<QTimer>();
            QObject::connect(b.TmrBalanzaEpelsa.get(), &QTimer::timeout, [&app] {
                IntentaPaso(app, QStringLiteral("tmrbalanzaepelsa_timer"), [&] {
                    auto &bal = app.state<BalanzaVentas>();
                    if (bal.comCardReader && bal.comCardReader->isOpen())
                        bal.comCardReader->write("$\r\n");
                });
            });
        }
        b.TmrBalanzaEpelsa->start(150);
    }
    return true;
}

void ParaBalanzaVentas(App &app)
{
    auto &b = app.state<BalanzaVentas>();
    if (b.TmrBalanzaEpelsa)
        b.TmrBalanzaEpelsa->stop();
    if (b.comCardReader && b.comCardReader->isOpen())
        b.comCardReader->close();
    b.BufferBalanza.clear();
}

void comCardReader_OnComm(App &app)
{
    auto &b = app.state<BalanzaVentas>();
    if (!b.comCardReader)
        return;
    const QByteArray llegado = b.comCardReader->readAll();
    const int tipo = tipoBalanza(app);
    if (tipo != 0 && tipo != 4)
        return;
    try {
        // A text may arrive in pieces: it is framed once it is complete.
        b.BufferBalanza += llegado;
        if (const auto peso = TramaPesoBalanza(app, b.BufferBalanza, tipo)) {
            b.BufferBalanza.clear();
            entregaPeso(app, *peso);
        }
    } catch (const std::exception &e) {
        if (b.ErroresLecturaBalanza < 10) {
            ++b.ErroresLecturaBalanza;
            EscribeLog(app, QStringLiteral("Error al leer datos balanza ") + TextoError(e));
        }
    }
}

} // namespace tpv
