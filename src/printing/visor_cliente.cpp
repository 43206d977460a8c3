/*
 * Sends one text at a time to the customer display, either as a raw print job or over a serial
 * port. EscribeVisor prepares the text for the display kind, then picks the route by whether the
 * port name starts with "COM"; Protocolo builds the bytes for the serial route. The port or
 * printer is opened for each text and closed again, so nothing stays held between calls. A failure
 * on either route clears VisorActivo, and later calls return at once.
 */
#include "printing/visor_cliente.h"

#include "printing/texto_impresora.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "platform/device_ports.h"
#include "platform/print_output.h"
#include "printing/spool_impresora.h"
#include "state/ajustes_dispositivos.h"

#include <QSerialPort>

namespace tpv {

namespace {

const QByteArray kCrLf("\r\n");

QString Ajusta40(const QString &texto)
{
    return texto.size() >= 40 ? texto.left(40) : texto + QString(40 - texto.size(), u' ');
}

QByteArray Bytes(const QString &texto)
{
    // Latin-1 gives one byte per character, so a text padded to 40 characters is also 40 bytes
    // long.
    return texto.toLatin1();
}

// What the display of that kind gets for the (prepared) text.
QByteArray Protocolo(const QString &tipo, QString &texto)
{
    // The text is padded or cut in place for some kinds, and the caller of EscribeVisor sees that
    // change.
    QByteArray out;
    if (tipo == QLatin1String("0")) {
        out += QByteArray("\x0b") + kCrLf + QByteArray("\x0c") + kCrLf + QByteArray("\x0d") + kCrLf;
        texto = Ajusta40(texto);
        out += Bytes(texto) + kCrLf;
    } else if (tipo == QLatin1String("1")) {
        out += QByteArray("\x1bR\x07", 3);
        // A text that fits one line clears the screen and starts at the top left. A longer one is
        // split after character 20, each part placed at the start of its own row.
        if (texto.size() <= 20) {
            out += QByteArray("\x1b[2J") + QByteArray("\x1b[1;1H") + Bytes(texto);
        } else {
            out += QByteArray("\x1b[1;1H") + Bytes(texto.left(20)) + QByteArray("\x1b[2;1H") + Bytes(texto.mid(20, 40));
        }
    } else if (tipo == QLatin1String("5")) {
        texto = Ajusta40(texto);
        // The halves go out swapped, characters 21 to 40 first: "HOLA" padded to 40 is sent as 20
        // blanks, then "HOLA" and 16 blanks.
        out += Bytes(texto.mid(20, 20) + texto.left(20)) + kCrLf;
    } else if (tipo == QLatin1String("6")) {
        out += QByteArray("\x0b") + kCrLf;
        if (texto.size() > 40) {
            texto = texto.left(40);
            out += Bytes(texto) + kCrLf;
        } else {
            texto = Ajusta40(texto);
            out += Bytes(texto.mid(20, 20) + texto.left(20)) + kCrLf;
        }
    } else {
        out += Bytes(texto) + kCrLf;
    }
    return out;
}

} // namespace

void EscribeVisor(App &app, QString &texto)
{
    auto &aj = app.state<AjustesDispositivos>();
    if (!aj.VisorActivo)
        return;
    const QString tipo = aj.TipoVisor;
    if (!aj.PuertoVisor.isEmpty() && tipo != QLatin1String("2")) {
        if (tipo == QLatin1String("0") || tipo == QLatin1String("4") || tipo == QLatin1String("5") || tipo == QLatin1String("6"))
            texto = TextoVisor(texto);
        else
            texto = texto.trimmed();
    }
    if (texto.isEmpty())
        return;
    // Forty asterisks ask for a blank display. They are turned into blanks only after the trimming
    // and the empty check above, which would discard a text of blanks for the kinds that are
    // trimmed.
    if (texto == QString(40, u'*'))
        texto = QString(40, u' ');

    if (!aj.PuertoVisor.startsWith(QLatin1String("COM"))) {
        // A display behind a printer name: a raw job of its own, apart from
        // the ticket printer's, with the 40 characters and no line end.
        platform::RawPrinter visor;
        if (!visor.open(app.machineSettings(), aj.PuertoVisor)) {
            EscribeLog(app, QStringLiteral("El visor :") + aj.PuertoVisor + QStringLiteral(" no esta reconocida O DISPONIBLE"));
            aj.VisorActivo = false;
            return;
        }
        visor.startDocument(QLatin1String(kDocumentoSpool));
        texto = Ajusta40(texto);
        platform::PrintResult r = visor.write(Bytes(texto));
        // The job is closed even when the write failed, and the write's error is the one kept; the
        // result of closing counts only after a good write.
        const platform::PrintResult cierre = visor.close();
        if (r.ok)
            r = cierre;
        if (!r.ok) {
            EscribeLog(app, QStringLiteral("Log imiime visor ") + r.error);
            aj.VisorActivo = false;
        }
        return;
    }

    QSerialPort puerto;
    puerto.setPortName(platform::devicePathForPort(app.machineSettings(), aj.PuertoVisor));
    const QByteArray datos = Protocolo(tipo, texto);
    QString error;
    if (puerto.portName().isEmpty())
        error = QStringLiteral("Puerto no valido ") + aj.PuertoVisor;
    else if (!puerto.open(QIODevice::WriteOnly))
        error = puerto.errorString();
    else if (puerto.write(datos) != datos.size())
        error = puerto.errorString();
    else {
        // QSerialPort buffers what it is given, so this waits until the buffer is empty, up to a
        // second per pass. A pass without progress ends the loop, and bytes still left count as a
        // failure.
        while (puerto.bytesToWrite() > 0 && puerto.waitForBytesWritten(1000)) {
        }
        if (puerto.bytesToWrite() > 0)
            error = puerto.errorString();
    }
    if (puerto.isOpen())
        puerto.close();
    if (!error.isEmpty()) {
        EscribeLog(app, QStringLiteral("Log imiime visor ") + error);
        aj.VisorActivo = false;
    }
}

void DespedidaVisor(App &app)
{
    // Each text is a copy because EscribeVisor rewrites its argument. The 35 blanks plus the five
    // letters of the word fill exactly 40 places.
    for (QString texto : {QString(40, u' '), QString(35, u' ') + QStringLiteral("ADIOS"),
                          QStringLiteral("*****   PALVÓ  ********** Software *****"), QString(40, u'*')})
        EscribeVisor(app, texto);
}

} // namespace tpv
