#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>

class QWidget;

namespace tpv {

class App;

// What the reservation screens need of the subsystems above them: the
// table plan, the customer picker, the on-screen keyboard, the receipt
// printer and the e-mail outbox. The sales layer installs them at start-up;
// one left empty answers "Opción no disponible".
// Reached through app.state<AccionesReservas>().
struct AccionesReservas {
    // The table plan in reservation mode for that day and time: the table
    // touched, or empty when the plan was left without one.
    std::function<QString(App &, QWidget *parent, const QDate &, const QTime &)> EligeMesa;
    // The customer picker: true when it was closed with a customer, whose
    // internal code is then EstadoVenta::ClienteActual.
    std::function<bool(App &, QWidget *parent)> EligeCliente;
    // The on-screen keyboard prompt with a title and a starting text: true
    // and the typed text in `texto` when accepted.
    std::function<bool(App &, QWidget *parent, const QString &titulo, QString &texto)> PideTexto;
    // The budget search: true with one budget's number in `numero`.
    std::function<bool(App &, QWidget *parent, QString &numero)> BuscaPresupuesto;
    // Prints plain lines on the receipt printer (the first one empty).
    std::function<void(App &, const QStringList &lineas)> ImprimeTicket;
    // Queues the lines (from the second on) in the e-mail outbox under the
    // subject, for the addresses joined by "#" (empty: none). False when it
    // could not be written.
    std::function<bool(App &, const QString &asunto, const QStringList &lineas, const QString &direcciones)> EnviaEmail;
};

} // namespace tpv
