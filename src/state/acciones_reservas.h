#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

class QWidget;

namespace tpv {

class App;

// What the reservation screens need of the subsystems above them: the
// table plan, the customer picker, the on-screen keyboard, the receipt
// printer and the e-mail outbox. A service (core/servicios.h) the sales
// layer registers at start-up.
class AccionesReservas
{
public:
    virtual ~AccionesReservas() = default;
    // The table plan in reservation mode for that day and time: the table
    // touched, or empty when the plan was left without one.
    virtual QString EligeMesa(App &, QWidget *parent, const QDate &, const QTime &) = 0;
    // The table plan on its own, graphic with PlaningGrafico, else the
    // list; its answer is not used.
    virtual void MuestraPlano(App &, QWidget *parent) = 0;
    // The customer picker: true when it was closed with a customer, whose
    // internal code is then EstadoVenta::ClienteActual.
    virtual bool EligeCliente(App &, QWidget *parent) = 0;
    // The on-screen keyboard prompt with a title and a starting text: true
    // and the typed text in `texto` when accepted.
    virtual bool PideTexto(App &, QWidget *parent, const QString &titulo, QString &texto) = 0;
    // The budget search: true with one budget's number in `numero`.
    virtual bool BuscaPresupuesto(App &, QWidget *parent, QString &numero) = 0;
    // Prints plain lines on the receipt printer (the first one empty); with
    // `cabecera` (the editor's copy) a raw ticket printer first gets the
    // stored logo and the till's ticket header lines.
    virtual void ImprimeTicket(App &, const QStringList &lineas, bool cabecera) = 0;
    // Queues the lines (from the second on) in the e-mail outbox under the
    // subject, for the addresses joined by "#" (empty: none). False when it
    // could not be written.
    virtual bool EnviaEmail(App &, const QString &asunto, const QStringList &lineas, const QString &direcciones) = 0;
};

} // namespace tpv
