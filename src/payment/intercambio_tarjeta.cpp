#include "payment/intercambio_tarjeta.h"

#include "payment/registro_tarjeta.h"
#include "platform/wait.h"

#include <QTcpSocket>

namespace tpv {

namespace {

struct CampoIntercambioTarjeta {
    int inicio;  // 1-based
    int largo;
    const char *etiqueta;
};

const CampoIntercambioTarjeta kCampos[kEntradasRespuestaTarjeta - 1] = {
    {8, 1, "Tipo operación :"},
    {9, 20, "Nº comercio :"},
    {29, 10, "TCod :"},
    {39, 8, "Fecha :"},
    {47, 4, "Hora :"},
    {51, 1, "Resultado :"},
    {52, 10, "Codigo resultado :"},
    {62, 10, "Nº autorización :"},
    {72, 10, "noppaytef :"},
    {92, 10, "Importe :"},
    {102, 20, "Nº tarjeta:"},
    {122, 1, "Firma :"},
    {123, 50, "Texto resultado :"},
    {173, 1, "Modo autorización :"},
    {174, 2, "Respuesta autorización :"},
    {176, 1, "Modo entrada datos :"},
    {177, 1, "Modo verificación usuario :"},
    {178, 20, "HCP :"},
    {198, 20, "Id aplicación :"},
    {218, 20, "Etiq aplicación :"},
    {238, 2, "Tipo tarjeta :"},
};

constexpr int kCampoResultado = 6;
constexpr int kCampoTexto = 13;
constexpr int kCampoTarjeta = 11;

QString entrada(const QStringList &lista, int i)
{
    return i < lista.size() ? lista.at(i) : QString();
}

bool soloDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Single-byte text: what Latin-1 cannot hold becomes '?'.
QByteArray unByte(const QString &texto)
{
    return texto.toLatin1();
}

} // namespace

std::optional<QByteArray> ComponePeticionTarjeta(const QStringList &peticion, QString &error)
{
    const QString letra = entrada(peticion, 2).trimmed().toUpper();
    const QString operacion = letra == u"D" || letra == u"X" ? letra : QStringLiteral("V");
    const QString lector = entrada(peticion, 3);
    const QString importe = entrada(peticion, 4);
    const QString referencia = entrada(peticion, 5);
    const QString terminal = entrada(peticion, 6);
    if (lector.size() > 10) {
        error = QStringLiteral("El código de lector tiene más de 10 caracteres");
        return std::nullopt;
    }
    if (!soloDigitos(importe) || importe.size() > 10) {
        error = QStringLiteral("El importe «%1» no es un número de céntimos válido").arg(importe);
        return std::nullopt;
    }
    if (referencia.size() > 84) {
        error = QStringLiteral("La referencia tiene más de 84 caracteres");
        return std::nullopt;
    }
    if (terminal.size() > 10) {
        error = QStringLiteral("El código de terminal tiene más de 10 caracteres");
        return std::nullopt;
    }
    const QString registro = QStringLiteral("#EMV01#") + operacion + lector.leftJustified(10, u' ')
                           + QString(134, u' ') + importe.rightJustified(10, u'0')
                           + referencia.leftJustified(84, u' ') + terminal.rightJustified(10, u' ');
    return unByte(registro);
}

QStringList CortaRespuestaTarjeta(const QByteArray &respuesta)
{
    QString texto = QString::fromLatin1(respuesta.left(kLargoRespuestaTarjeta));
    for (QChar &c : texto)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u' ';
    QStringList lista;
    lista << QString();
    for (const CampoIntercambioTarjeta &campo : kCampos)
        lista << texto.mid(campo.inicio - 1, campo.largo);
    const QString letra = lista.at(kCampoResultado);
    const QString resultado = lista.at(kCampoTexto);
    QString codigo;
    if (letra == u"A")
        codigo = QStringLiteral("000");
    else if (letra == u"D")
        codigo = QStringLiteral("001");
    else if (letra == u"F")
        codigo = QStringLiteral("003");
    lista[0] = codigo.isEmpty() ? resultado : codigo + u' ' + resultado;
    return lista;
}

QStringList RespuestaFalloTarjeta(const QString &motivo)
{
    QStringList lista(kEntradasRespuestaTarjeta, QString());
    lista[0] = QStringLiteral("003 ") + motivo;
    return lista;
}

QStringList RespuestaCanceladaTarjeta()
{
    QStringList lista(kEntradasRespuestaTarjeta, QString());
    lista[0] = QStringLiteral("003 Cancelador por usuario");
    return lista;
}

QStringList RespuestaDesconocidaTarjeta(const QString &motivo)
{
    QStringList lista(kEntradasRespuestaTarjeta, QString());
    lista[0] = QStringLiteral("004 ") + motivo;
    return lista;
}

QStringList TrazaRespuestaTarjeta(const QStringList &respuesta)
{
    QStringList lineas;
    for (int i = 0; i < kEntradasRespuestaTarjeta - 1; ++i) {
        const QString valor = i + 1 == kCampoTarjeta ? EnmascaraTarjeta(entrada(respuesta, i + 1)) : entrada(respuesta, i + 1);
        lineas << QString::fromUtf8(kCampos[i].etiqueta) + valor;
    }
    return lineas;
}

bool CuadraRespuestaTarjeta(const QStringList &respuesta, const QStringList &peticion, QString &motivo)
{
    QString pedida = entrada(peticion, 2).trimmed().toUpper();
    if (pedida != u"D" && pedida != u"X")
        pedida = QStringLiteral("V");
    if (entrada(respuesta, 1).trimmed().toUpper() != pedida) {
        motivo = QStringLiteral("operación %1 en lugar de %2").arg(entrada(respuesta, 1).trimmed(), pedida);
        return false;
    }
    if (entrada(respuesta, 3).trimmed() != entrada(peticion, 6).trimmed()) {
        motivo = QStringLiteral("terminal %1 en lugar de %2")
                     .arg(entrada(respuesta, 3).trimmed(), entrada(peticion, 6).trimmed());
        return false;
    }
    const QString importe = entrada(respuesta, 10).trimmed();
    bool ok = soloDigitos(importe) && importe.size() <= 10;
    const qlonglong centimos = ok ? importe.toLongLong(&ok) : 0;
    bool okPedido = false;
    const qlonglong pedido = entrada(peticion, 4).trimmed().toLongLong(&okPedido);
    if (!ok || !okPedido || centimos != pedido) {
        motivo = QStringLiteral("importe %1 en lugar de %2").arg(importe, entrada(peticion, 4).trimmed());
        return false;
    }
    return true;
}

DesenlaceTarjeta DesenlaceRespuestaTarjeta(const QStringList &respuesta, const QStringList &peticion, QString &motivo)
{
    const QString letra = entrada(respuesta, kCampoResultado);
    if (letra == u"D" || letra == u"F")
        return DesenlaceTarjeta::Rechazado;
    if (letra != u"A") {
        motivo = QStringLiteral("Respuesta ilegible de la pasarela (resultado «%1»)").arg(letra);
        return DesenlaceTarjeta::Desconocido;
    }
    QString diferencia;
    if (!CuadraRespuestaTarjeta(respuesta, peticion, diferencia)) {
        motivo = QStringLiteral("Aprobación que no corresponde a la petición: ") + diferencia;
        return DesenlaceTarjeta::Desconocido;
    }
    return DesenlaceTarjeta::Aprobado;
}

void IntercambioTarjeta::dice(const QString &texto)
{
    if (traza)
        traza(texto);
}

IntercambioTarjeta::Fin IntercambioTarjeta::intercambia(const QString &direccion, quint16 puerto,
                                                        const QByteArray &registro, int esperaConexionMs,
                                                        int esperaRespuestaMs, bool cancelable, QByteArray &recibido,
                                                        bool &enviado, QString &error)
{
    auto haCancelado = [this, cancelable] { return cancelable && cancelado && cancelado(); };
    enviado = false;
    QTcpSocket socket;
    bool fallo = false;
    bool cerrado = false;
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &socket, [&](QAbstractSocket::SocketError e) {
        // The gateway closing after its answer is how an exchange ends.
        if (e == QAbstractSocket::RemoteHostClosedError)
            return;
        fallo = true;
        error = socket.errorString();
    });
    QObject::connect(&socket, &QAbstractSocket::disconnected, &socket, [&] { cerrado = true; });
    socket.connectToHost(direccion, puerto);
    const auto conectado = platform::waitUntil(
        [&] { return fallo || socket.state() == QAbstractSocket::ConnectedState; }, esperaConexionMs, 5, haCancelado);
    if (conectado == platform::WaitResult::Cancelled) {
        socket.abort();
        return Fin::Cancelada;
    }
    if (fallo) {
        dice(QStringLiteral("ERROR") + error);
        return Fin::NoConecta;
    }
    if (conectado == platform::WaitResult::TimedOut) {
        socket.abort();
        dice(QStringLiteral("No Esta Conectado"));
        error = QStringLiteral("No se pudo conectar con la pasarela de pago");
        return Fin::NoConecta;
    }
    dice(QStringLiteral("CONECTADO"));
    // From the first byte written the gateway may act on the request.
    enviado = true;
    socket.write(registro);
    dice(QStringLiteral("Enviado"));

    const auto leido = platform::waitUntil(
        [&] {
            recibido += socket.readAll();
            return recibido.size() >= kLargoRespuestaTarjeta || cerrado || fallo;
        },
        esperaRespuestaMs, 5, haCancelado);
    recibido += socket.readAll();
    // Aborting reports a disconnection of its own: read the state first.
    const bool falloAntes = fallo;
    const bool cerradoAntes = cerrado;
    socket.abort();
    fallo = falloAntes;
    cerrado = cerradoAntes;
    // A whole answer is the outcome, whatever else happened meanwhile.
    if (recibido.size() >= kLargoRespuestaTarjeta)
        return Fin::Respuesta;
    if (leido == platform::WaitResult::Cancelled)
        return Fin::Cancelada;
    if (fallo) {
        dice(QStringLiteral("ERROR") + error);
        return Fin::Error;
    }
    if (cerrado) {
        dice(QStringLiteral("DESCONECTADO"));
        return recibido.isEmpty() ? Fin::Cerrada : Fin::Corta;
    }
    return recibido.isEmpty() ? Fin::Tiempo : Fin::Corta;
}

QStringList IntercambioTarjeta::ejecuta(const QStringList &peticion, int esperaConexionMs, int esperaRespuestaMs)
{
    desenlace = DesenlaceTarjeta::NoEnviado;
    motivo.clear();
    peticionNoValida = false;
    QString error;
    const std::optional<QByteArray> registro = ComponePeticionTarjeta(peticion, error);
    if (!registro) {
        motivo = error;
        peticionNoValida = true;
        return RespuestaFalloTarjeta(error);
    }
    const QString direccion = entrada(peticion, 0).trimmed();
    bool ok = false;
    const int puerto = entrada(peticion, 1).trimmed().toInt(&ok);
    if (direccion.isEmpty() || !ok || puerto <= 0 || puerto > 65535) {
        motivo = direccion.isEmpty()
                   ? QStringLiteral("No hay dirección de la pasarela de pago en los ajustes de tarjeta")
                   : QStringLiteral("El puerto «%1» de la pasarela de pago no es válido").arg(entrada(peticion, 1));
        peticionNoValida = true;
        return RespuestaFalloTarjeta(motivo);
    }

    QByteArray recibido;
    bool enviado = false;
    const Fin fin = intercambia(direccion, quint16(puerto), *registro, esperaConexionMs, esperaRespuestaMs, true,
                                recibido, enviado, error);
    if (fin == Fin::Respuesta) {
        dice(QStringLiteral("RECIBIDO"));
        QStringList respuesta = CortaRespuestaTarjeta(recibido);
        recibida = respuesta;
        for (const QString &linea : TrazaRespuestaTarjeta(respuesta))
            dice(linea);
        desenlace = DesenlaceRespuestaTarjeta(respuesta, peticion, motivo);
        if (desenlace == DesenlaceTarjeta::Desconocido) {
            dice(motivo);
            return RespuestaDesconocidaTarjeta(motivo);
        }
        return respuesta;
    }
    if (!enviado) {
        if (fin == Fin::Cancelada)
            return RespuestaCanceladaTarjeta();
        motivo = error;
        return RespuestaFalloTarjeta(error);
    }
    if (fin == Fin::Cancelada) {
        // The terminal may be charging the card: it is told to cancel.
        dice(QStringLiteral("Cancelando la operación en el terminal"));
        QStringList cancelacion = peticion;
        cancelacion[2] = QStringLiteral("X");
        const std::optional<QByteArray> registroX = ComponePeticionTarjeta(cancelacion, error);
        QByteArray respuestaX;
        bool enviadoX = false;
        const Fin finX = registroX ? intercambia(direccion, quint16(puerto), *registroX, esperaConexionMs,
                                                 esperaRespuestaMs, false, respuestaX, enviadoX, error)
                                   : Fin::Error;
        if (finX == Fin::Respuesta) {
            const QStringList r = CortaRespuestaTarjeta(respuestaX);
            QString diferencia;
            if (DesenlaceRespuestaTarjeta(r, cancelacion, diferencia) == DesenlaceTarjeta::Aprobado) {
                dice(QStringLiteral("Operación cancelada en el terminal"));
                desenlace = DesenlaceTarjeta::Rechazado;
                motivo = QStringLiteral("Cancelador por usuario");
                return RespuestaCanceladaTarjeta();
            }
        }
        desenlace = DesenlaceTarjeta::Desconocido;
        motivo = QStringLiteral("Cancelada sin confirmación del terminal");
        dice(motivo);
        return RespuestaDesconocidaTarjeta(motivo);
    }
    desenlace = DesenlaceTarjeta::Desconocido;
    switch (fin) {
    case Fin::Tiempo:
        motivo = QStringLiteral("La pasarela no respondió a tiempo");
        break;
    case Fin::Cerrada:
        motivo = QStringLiteral("La pasarela cerró la conexión sin responder");
        break;
    case Fin::Corta:
        motivo = QStringLiteral("Respuesta incompleta de la pasarela");
        break;
    default:
        motivo = QStringLiteral("Conexión con la pasarela perdida: ") + error;
        break;
    }
    return RespuestaDesconocidaTarjeta(motivo);
}

} // namespace tpv
