#include "payment/intercambio_tarjeta.h"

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
    const QString operacion = entrada(peticion, 2).trimmed().toUpper() == u"D" ? QStringLiteral("D") : QStringLiteral("V");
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

QStringList TrazaRespuestaTarjeta(const QStringList &respuesta)
{
    QStringList lineas;
    for (int i = 0; i < kEntradasRespuestaTarjeta - 1; ++i)
        lineas << QString::fromUtf8(kCampos[i].etiqueta) + entrada(respuesta, i + 1);
    return lineas;
}

QStringList IntercambioTarjeta::ejecuta(const QStringList &peticion, int esperaConexionMs, int esperaRespuestaMs)
{
    auto dice = [this](const QString &texto) {
        if (traza)
            traza(texto);
    };
    auto haCancelado = [this] { return cancelado && cancelado(); };

    QString error;
    const std::optional<QByteArray> registro = ComponePeticionTarjeta(peticion, error);
    if (!registro)
        return RespuestaFalloTarjeta(error);
    const QString direccion = entrada(peticion, 0).trimmed();
    bool ok = false;
    const int puerto = entrada(peticion, 1).trimmed().toInt(&ok);
    if (direccion.isEmpty() || !ok || puerto <= 0 || puerto > 65535)
        return RespuestaFalloTarjeta(QStringLiteral("Dirección o puerto de la pasarela no válidos"));

    QTcpSocket socket;
    bool fallo = false;
    QString motivoFallo;
    QObject::connect(&socket, &QAbstractSocket::errorOccurred, &socket, [&](QAbstractSocket::SocketError e) {
        // The gateway closing after its answer is how an exchange ends.
        if (e == QAbstractSocket::RemoteHostClosedError)
            return;
        fallo = true;
        motivoFallo = socket.errorString();
    });
    socket.connectToHost(direccion, quint16(puerto));
    const auto conectado = platform::waitUntil(
        [&] { return fallo || socket.state() == QAbstractSocket::ConnectedState; }, esperaConexionMs, 5, haCancelado);
    if (conectado == platform::WaitResult::Cancelled) {
        socket.abort();
        return RespuestaCanceladaTarjeta();
    }
    if (fallo) {
        dice(QStringLiteral("ERROR") + motivoFallo);
        return RespuestaFalloTarjeta(motivoFallo);
    }
    if (conectado == platform::WaitResult::TimedOut) {
        socket.abort();
        dice(QStringLiteral("No Esta Conectado"));
        return RespuestaFalloTarjeta(QStringLiteral("No se pudo conectar con la pasarela de pago"));
    }
    dice(QStringLiteral("CONECTADO"));
    socket.write(*registro);
    dice(QStringLiteral("Enviado"));

    QByteArray recibido;
    bool cerrado = false;
    QObject::connect(&socket, &QAbstractSocket::disconnected, &socket, [&] { cerrado = true; });
    const auto leido = platform::waitUntil(
        [&] {
            recibido += socket.readAll();
            return recibido.size() >= kLargoRespuestaTarjeta || cerrado || fallo;
        },
        esperaRespuestaMs, 5, haCancelado);
    recibido += socket.readAll();
    socket.abort();
    if (recibido.size() >= kLargoRespuestaTarjeta) {
        dice(QStringLiteral("RECIBIDO"));
        const QStringList respuesta = CortaRespuestaTarjeta(recibido);
        for (const QString &linea : TrazaRespuestaTarjeta(respuesta))
            dice(linea);
        return respuesta;
    }
    if (leido == platform::WaitResult::Cancelled)
        return RespuestaCanceladaTarjeta();
    if (fallo) {
        dice(QStringLiteral("ERROR") + motivoFallo);
        return RespuestaFalloTarjeta(motivoFallo);
    }
    if (cerrado) {
        dice(QStringLiteral("DESCONECTADO"));
        return RespuestaFalloTarjeta(recibido.isEmpty()
                                         ? QStringLiteral("La pasarela cerró la conexión sin responder")
                                         : QStringLiteral("Respuesta incompleta de la pasarela"));
    }
    return RespuestaFalloTarjeta(QStringLiteral("La pasarela no respondió a tiempo"));
}

} // namespace tpv
