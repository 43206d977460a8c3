#include "services/enlace_camaras.h"

#include "services/control_procesos.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/connection.h"
#include "platform/device_ports.h"
#include "platform/print_output.h"
#include "services/cola_camaras.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/errores_dispositivo.h"
#include "state/parametros_cobro.h"
#include "ui/mensajes_pantalla.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringEncoder>

#include <memory>

namespace tpv {

namespace {

// What the link holds open for the run. Reached through
// app.state<EnlaceCamarasAbierto>().
struct EnlaceCamarasAbierto {
    std::unique_ptr<db::Connection> ConexionCamaras;
    std::unique_ptr<Stack> cola;
};

const QString &sqlFilaCamaras(bool aux)
{
    static const QString camaras = QStringLiteral(
        "INSERT INTO Camaras (Aux1, Enviado, Fecha, Hora, IP, Observaciones, PUERTO, TextoEnvio, TPV) "
        "VALUES (?, 0, ?, ?, ?, ?, ?, ?, ?)");
    static const QString camaraaux = QString(camaras).replace(QStringLiteral("INTO Camaras "), QStringLiteral("INTO Camaraaux "));
    return aux ? camaraaux : camaras;
}

void encola(App &app, const QString &peticion)
{
    Stack &cola = ColaCamaras(app);
    cola.Text1->setText(peticion);
    cola.FIFOIn_Click();
}

// A device error told to the day log, while fewer than ten were.
void logErrorDispositivo(App &app, const QString &porque)
{
    int &cuenta = app.state<ErroresDispositivo>().ContadorErroresDispositivo;
    if (cuenta >= 10)
        return;
    EscribeLog(app, QStringLiteral("Error al imprimir en la camara ") + porque);
    ++cuenta;
}

// The text in the system's single-byte code page (Windows-1252).
QByteArray enCodigoSistema(const QString &texto)
{
    QStringEncoder cp1252("windows-1252");
    if (cp1252.isValid()) {
        QByteArray bytes = cp1252.encode(texto);
        if (!cp1252.hasError())
            return bytes;
    }
    return texto.toLatin1();
}

} // namespace

Stack &ColaCamaras(App &app)
{
    auto &enlace = app.state<EnlaceCamarasAbierto>();
    if (!enlace.cola)
        enlace.cola = std::make_unique<Stack>(app);
    return *enlace.cola;
}

void AbreEnlaceCamaras(App &app)
{
    auto &estado = app.state<EstadoCamaras>();
    estado.ConCamaras = app.state<AjustesDispositivos>().UsaCamaras;
    if (!estado.ConCamaras)
        return;
    const short tipo = app.state<ParametrosCobro>().CamaraSegurTipo;
    if (tipo == 2 || tipo == 4)
        return;
    if (tipo == 3) {
        EscribeBuzonCamaras(app, QStringLiteral("NO"));
        ColaCamaras(app);
        return;
    }
    const QString fichero = app.folder().file(QString::fromLatin1(kBaseEnlaceCamaras));
    if (!QFileInfo::exists(fichero)) {
        AvisoImportante(app, QStringLiteral("No se ha encontrado la BD ") + QString::fromLatin1(kBaseEnlaceCamaras).toUpper()
                                 + QStringLiteral(" , se desactiva el enlaze con las camaras"));
        estado.ConCamaras = false;
        return;
    }
    // No built-in secret: the file is keyed with the installation's own
    // desktop key, which the camera program shares.
    app.state<EnlaceCamarasAbierto>().ConexionCamaras =
        db::openConnection(db::ConnectionString::desktop(fichero, app.state<AjustesConexion>().ClaveBasesDatos));
    PulsoEnlaceCamaras(app);
}

void PulsoEnlaceCamaras(App &) {}

void ArrancaControlCamaras(App &app)
{
    // The link of kind 2 works without the camera program.
    if (app.state<ParametrosCobro>().CamaraSegurTipo == 2)
        return;
    const QString programa = QStringLiteral("ControlCamaras.exe");
    // One camera program serves the machine, whoever started it.
    if (EstaEnEjecucion(app, programa))
        return;
    const QString ruta = app.folder().file(programa);
    // A missing program is no news: the sales screen's clock asks again at
    // every tick. Watched: started again by that clock when it stops.
    // One that does not start is told to the day log only.
    AvisoFalloCompanero callado;
    callado.callado = true;
    callado.registro = QStringLiteral("problema al buscar el proceso camaras");
    if (QFileInfo(ruta).isFile())
        ArrancaCompanero(app, ruta, {}, app.folder().path(), true, callado);
}

void CierraEnlaceCamaras(App &app)
{
    const short tipo = app.state<ParametrosCobro>().CamaraSegurTipo;
    if (tipo == 2 || tipo == 4)
        return;
    try {
        TerminaProceso(app, QStringLiteral("ControlCamaras.exe"));
        if (tipo == 3)
            TerminaProceso(app, QStringLiteral("ControlCamarasFunciones.exe"));
        auto &enlace = app.state<EnlaceCamarasAbierto>();
        if (tipo != 3 && enlace.ConexionCamaras && enlace.ConexionCamaras->isOpen())
            enlace.ConexionCamaras->close();
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("CierraEnlaceCamaras ") + TextoErrorRegistro(e));
    }
}

void GrabaEventoCamaras(App &app, const QString &Aux1, const QString &IP, const QString &Observaciones,
                        const QString &puerto, const QString &texto, const QString &TPV, const QString &camara)
{
    const short tipo = app.state<ParametrosCobro>().CamaraSegurTipo;
    if (tipo == 2) {
        ImprimeTextoCamaras(app, QString::fromLatin1(kImpresoraCamaras), texto);
        return;
    }
    if (tipo == 3) {
        encola(app, QStringLiteral("#G#") + camara + u'#' + texto + u'#' + texto + QStringLiteral("#@@") + IP + QStringLiteral("{}") + puerto);
        return;
    }
    if (tipo == 4) {
        ImprimeTextoCamaras(app, puerto, texto);
        return;
    }
    auto &enlace = app.state<EnlaceCamarasAbierto>();
    if (!enlace.ConexionCamaras || !enlace.ConexionCamaras->isOpen())
        throw ErrorPrograma(91, QStringLiteral("El enlace con las camaras no esta abierto"));
    for (bool aux : {false, true}) {
        const QDateTime ahora = app.clock().now();
        enlace.ConexionCamaras->execute(sqlFilaCamaras(aux), {Aux1, ahora.toString(QStringLiteral("dd/MM/yyyy")),
                                                             ahora.toString(QStringLiteral("HH:mm")), IP, Observaciones,
                                                             puerto, texto, TPV});
    }
    EscribeBuzonCamaras(app, QString());
}

void ImprimeTextoCamaras(App &app, const QString &destino, const QString &texto)
{
    try {
        if (destino == QLatin1String(kImpresoraCamaras)) {
            if (!platform::queueExists(destino)) {
                // Told for every text it loses, so the missing printer is
                // seen while it is missing.
                CajaSistema(app, QMessageBox::NoIcon, QString(),
                            QStringLiteral("La impresora de camaras ") + destino
                                + QStringLiteral(" no esta reconocida o no esta DISPONIBLE"));
                return;
            }
            const platform::PrintResult r =
                platform::printRawToQueue(destino, enCodigoSistema(texto + QStringLiteral("\r\n")), QStringLiteral("TICKET"));
            if (!r)
                logErrorDispositivo(app, r.error);
            return;
        }
        const QByteArray linea = enCodigoSistema(texto.trimmed() + QStringLiteral("\r\n"));
        const QString dispositivo = platform::devicePathForPort(app.machineSettings(), destino);
        if (!dispositivo.isEmpty()) {
            const platform::PrintResult r = platform::writeToDevice(dispositivo, linea);
            if (!r)
                logErrorDispositivo(app, r.error);
            return;
        }
        // A file in the program folder, which holds the last text only.
        const auto ruta = app.folder().inside(destino);
        if (!ruta) {
            logErrorDispositivo(app, QStringLiteral("destino no valido: ") + destino);
            return;
        }
        QSaveFile f(*ruta);
        if (!f.open(QIODevice::WriteOnly) || f.write(linea) != linea.size() || !f.commit())
            logErrorDispositivo(app, f.errorString());
    } catch (const std::exception &e) {
        logErrorDispositivo(app, TextoError(e));
    }
}

void PideGrabacionCamaras(App &app, const QString &IP, const QString &camara, const QString &fechaHora,
                          const QString &puerto)
{
    encola(app, QStringLiteral("#P#") + camara + fechaHora + QStringLiteral("@@") + IP + QStringLiteral("{}") + puerto);
}

void PideVideoCamaras(App &app, const QString &IP, const QString &camara, const QString &puerto)
{
    encola(app, QStringLiteral("#N#") + camara + QStringLiteral("#@@") + IP + QStringLiteral("{}") + puerto);
}

} // namespace tpv
