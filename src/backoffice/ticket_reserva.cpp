/*
 * Builds reservation confirmations as lines appended to the caller's buffer, then passes that
 * buffer on for printing or e-mail. Both block builders share the heading and the closing line and
 * never clear the buffer, so blocks can follow one another in it. Addresses are collected without
 * a validity check, which comes only on sending. Keyboard, printer and e-mail are reached through
 * the AccionesReservas service.
 */
#include "backoffice/ticket_reserva.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/direccion_correo.h"
#include "state/acciones_reservas.h"
#include "core/servicios.h"

#include <QLocale>

namespace tpv {

namespace {

void cabecera(QStringList &l, int guiones, const DatosTicketReserva &d)
{
    // The explicit locale keeps day and month names in Spanish whatever the till's own locale; an
    // invalid date or time still takes its line, left empty.
    l << QString(guiones, u'-') << QStringLiteral("Reserva n ") + d.Numero
      << QLocale(QLocale::Spanish, QLocale::Spain).toString(d.Fecha, QStringLiteral("dddd dd MMMM yyyy"))
      << d.Hora.toString(QStringLiteral("HH:mm"));
}

QString pie(const QDateTime &ahora)
{
    return QStringLiteral("Reserva realizada  ") + ahora.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace

void EnvioEmailReserva(QStringList &l, const DatosTicketReserva &d, bool tiendaOPeluqueria, const QDateTime &ahora)
{
    cabecera(l, 40, d);
    l << QStringLiteral("nombre:") << d.Nombre;
    // Shop and hairdresser modes add the table text even when blank; otherwise label and value are
    // left out together.
    if (tiendaOPeluqueria)
        l << d.Mesa;
    else if (!d.Mesa.trimmed().isEmpty())
        l << QStringLiteral("Mesa reservada:") << d.Mesa;
    if (!tiendaOPeluqueria && !d.Personas.isEmpty())
        l << QStringLiteral("Comensales ") + d.Personas;
    if (!d.Observaciones.trimmed().isEmpty())
        l << QString() << QStringLiteral("Observaciones : ") << d.Observaciones;
    l << QString() << pie(ahora) << QStringLiteral("-");
}

void EnvioEmailReservaBusqueda(QStringList &l, const DatosTicketReserva &d, const QDateTime &ahora)
{
    cabecera(l, 32, d);
    l << QStringLiteral("Nombre reserva ") << d.Nombre;
    if (!d.Telefono.isEmpty())
        l << QStringLiteral("Telefono ") + d.Telefono;
    if (!d.Mesa.trimmed().isEmpty())
        l << QStringLiteral("Mesa reservada") << d.Mesa;
    if (!d.Personas.isEmpty())
        l << QStringLiteral("Comensales ") + d.Personas;
    if (!d.Observaciones.trimmed().isEmpty())
        l << QStringLiteral("Observaciones ") << d.Observaciones;
    l << QString() << pie(ahora);
}

bool DireccionesEmailValidas(const QStringList &direcciones)
{
    if (direcciones.isEmpty())
        return false;
    for (const QString &d : direcciones)
        if (!ErrorDireccionCorreo(d).isEmpty())
            return false;
    return true;
}

QStringList PideDireccionesEmail(App &app, QWidget *parent, const QString &propuesta)
{
    QStringList lista;
    do {
        // Each pass starts again from the proposal, so accepting it twice lists it twice.
        QString texto = propuesta.trimmed();
        // Cancelling the keyboard skips the confirmation; either refusal adds nothing, yet the
        // question about more addresses still follows, so the list can end empty.
        if (Servicio<AccionesReservas>(app).PideTexto(app, parent, QStringLiteral("Direccion email"), texto) &&
            Pregunta(app, QStringLiteral("¿Es correcto ") + texto + QStringLiteral(" ?")))
            lista << SinBlancosCorreo(texto);
    } while (Pregunta(app, QStringLiteral("¿Enviar email a mas direcciónes?")));
    return lista;
}

void ImprimeTicketReserva(App &app, const QStringList &lineas, bool cabecera)
{
    Servicio<AccionesReservas>(app).ImprimeTicket(app, lineas, cabecera);
}

bool EnviaEmailReserva(App &app, const QStringList &lineas, const QStringList &direcciones, bool sinDireccion)
{
    // With `sinDireccion` the list goes on unchecked, so an empty one passes.
    if (!sinDireccion && !DireccionesEmailValidas(direcciones)) {
        AvisoTemporal(app, QStringLiteral("Direcciones de email no validas"));
        return false;
    }
    // The addresses travel as one string: A and B become "A#B".
    return Servicio<AccionesReservas>(app).EnviaEmail(app, QStringLiteral("Reserva"), lineas, direcciones.join(u'#'));
}

} // namespace tpv
