#pragma once

#include "platform/print_output.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace tpv {

// The printers installed in the system and the program's current printer
// object (the printer drawn slips go to). Tests replace the two functions.
// Reached through app.state<ImpresorasSistema>().
struct ImpresorasSistema {
    // Name of the current printer object; drawn slips go to it.
    QString ImpresoraActual;
    // Is a printer (print queue) of that name installed?
    std::function<bool(const QString &)> EstaInstalada = platform::queueExists;
    // The device file of the local port an installed printer prints to;
    // "" when it is not on a local port.
    std::function<QString(const QString &)> Puerto = platform::queueDevicePath;
    // An installed printer's queue takes raw bytes only (no driver for pages).
    std::function<bool(const QString &)> EsCruda = platform::queueIsRaw;
    // The installed printers' names, in the system's order.
    std::function<QStringList()> Instaladas = platform::queueNames;
    // The system's default printer; "" when there is none.
    std::function<QString()> Predeterminada = platform::defaultQueueName;
    // Starts a drawn document on the named printer.
    std::function<platform::PrintResult(platform::PageOutput &, const QString &)> Comienza =
        [](platform::PageOutput &salida, const QString &nombre) {
            return salida.beginQueue(nombre, QStringLiteral("TICKET"));
        };

    // What a drawn receipt does when its own printer is not installed.
    enum class SiFalta {
        Actual,         // the current printer (the system's default until one is made current)
        Predeterminada, // the system's default printer, whichever printer drew last
    };

    // The printer a drawn receipt for `nombre` goes to: that printer when
    // installed, and it becomes the current printer; otherwise as `siFalta`
    // says.
    QString DestinoPagina(const QString &nombre, SiFalta siFalta)
    {
        if (!nombre.isEmpty() && EstaInstalada(nombre)) {
            ImpresoraActual = nombre;
            return nombre;
        }
        if (siFalta == SiFalta::Actual && !ImpresoraActual.isEmpty())
            return ImpresoraActual;
        return Predeterminada ? Predeterminada() : QString();
    }
};

} // namespace tpv
