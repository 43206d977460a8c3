#pragma once

#include "platform/print_output.h"

#include <QByteArray>
#include <QString>

namespace tpv {

class App;

// A printer port opened as a file for output, as the Windows till opened
// LPTn and COMn under a file number: the port name goes to its device file
// (device_ports.h; an absolute device path is taken as it is). Texts are
// written in the Windows code page, so the bytes ConvierteAcentos made reach
// the printer unchanged. Every call tells whether its bytes got through;
// after a failure the later writes fail at once, and cierra() reports
// whether the whole output got through.
class PuertoImpresora
{
public:
    // A document to print begins with the job start (escpos::jobStart); a
    // bare drawer pulse (`documento` false) without.
    bool abre(App &app, const QString &puerto, bool documento = true);
    bool escribe(const QString &texto);             // no line end
    bool escribeLinea(const QString &texto = {});   // the text, then CR LF
    bool escribeBytes(const QByteArray &bytes);
    bool cierra();

    bool abierto() const { return m_salida.isOpen(); }
    // Why the last failing call failed; empty when none failed.
    const QString &error() const { return m_error; }

private:
    bool anota(const platform::PrintResult &r);

    platform::DeviceOutput m_salida;
    QString m_error;
    bool m_inicioPendiente = false;  // the job start goes before the first bytes
};

} // namespace tpv
