#pragma once

#include "ui/declaraciones_pantalla.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTime>

namespace tpv {

// The confirmation text of reservations, built in a line buffer whose first
// element stays empty (the paper starts with a blank line; the outbox
// leaves it out), then printed on the receipt printer or queued as e-mail.

// What one block of the text shows.
struct DatosTicketReserva {
    QString Numero;        // as it is printed after "Reserva n "
    QDate Fecha;
    QTime Hora;
    QString Nombre;
    QString Mesa;          // the table's text
    QString Personas;
    QString Observaciones;
    QString Telefono;      // the search's form only
};

// The editor's block (40 dashes, "nombre:", "Mesa reservada:" and the
// persons only outside shop and hairdresser modes, which print the table
// text alone) appended to `lineas`; `ahora` is printed as the moment of
// the reservation.
void EnvioEmailReserva(QStringList &lineas, const DatosTicketReserva &d, bool tiendaOPeluqueria,
                       const QDateTime &ahora);
// The search's block (32 dashes, "Nombre reserva ", the phone).
void EnvioEmailReservaBusqueda(QStringList &lineas, const DatosTicketReserva &d, const QDateTime &ahora);

// Every address holds "@" and, after it, a "."; an empty list is not valid.
bool DireccionesEmailValidas(const QStringList &direcciones);

// The address questions: each pass asks an address on the keyboard
// (starting with `propuesta`) and whether it is right, then whether to send
// to more. The addresses accepted, in order.
QStringList PideDireccionesEmail(App &app, QWidget *parent, const QString &propuesta);

// Prints the buffer on the receipt printer (AccionesReservas); the
// editor's copy (`cabecera`) carries the logo and the ticket header.
void ImprimeTicketReserva(App &app, const QStringList &lineas, bool cabecera);
// Queues the buffer as an e-mail "Reserva" for the addresses (none: the
// outbox's own), after checking each one; "Direcciones de email no validas"
// for a list with a bad or no address. True when queued.
bool EnviaEmailReserva(App &app, const QStringList &lineas, const QStringList &direcciones, bool sinDireccion = false);

} // namespace tpv
