/*
 * Finds the open tables whose agreed time has run out and records that they were warned.
 * CargaAvisosMesas passes each open, unwarned row through MesaPasadaDeHora and keeps the stored
 * Hora and HoraFin texts in the result. MarcaMesaAvisada compares those same texts in its UPDATE,
 * so they must reach it exactly as read and not as the formatted Inicio and Fin.
 */
#include "orders/avisos_mesas.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/datos_operador_mesa.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "core/registro_diario.h"
#include "platform/statement_registry.h"
#include "orders/tiempo_mesas.h"

namespace tpv {

namespace {

QString hhmm(const QTime &t) { return t.toString(QStringLiteral("HH:mm")); }

} // namespace

bool MesaPasadaDeHora(const QTime &inicio, const QTime &fin, const QTime &ahora)
{
    if (fin > inicio)
        return ahora >= fin;
    // From 22:00 to 01:00, 23:30 is running by the first test and 00:30 by the second, while 01:00
    // and 12:00 fail both and count as past. An end equal to the start also lands here.
    const bool enCurso = inicio < ahora || (ahora < fin && ahora > QTime(0, 0));
    return !enCurso;
}

QList<AvisoMesa> CargaAvisosMesas(App &app)
{
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT Avisado, nMesa, MesaAbierta, HoraFin, Hora, Fecha FROM DefMesas "
                "WHERE MesaAbierta = ? AND Avisado = ? ORDER BY HoraFin"),
        {true, false});
    const QDateTime reloj = app.clock().now();
    const QDate hoy = reloj.date();
    // Seconds are dropped so that the comparison is minute against minute: 14:30:45 counts as
    // 14:30.
    const QTime ahora(reloj.time().hour(), reloj.time().minute());
    QList<AvisoMesa> avisos;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString horaFin = rs.text(QStringLiteral("HoraFin")).trimmed();
        if (rs.isNull(QStringLiteral("HoraFin")) || horaFin.compare(u"SinHora", Qt::CaseInsensitive) == 0)
            continue;
        const auto inicio = HoraMinutos(rs.text(QStringLiteral("Hora")));
        const auto fin = HoraMinutos(horaFin);
        if (!inicio || !fin) {
            EscribeLog(app, QStringLiteral("CargaAvisosMesas mesa %1 sin hora válida").arg(rs.text(QStringLiteral("nMesa"))));
            continue;
        }
        if (!MesaPasadaDeHora(*inicio, *fin, ahora))
            continue;
        const QVariant fecha = rs.value(QStringLiteral("Fecha"));
        // A row without a date counts as opened today, which keeps Extra computable.
        const QDate abierta = fecha.isNull() ? hoy : fecha.toDate();
        AvisoMesa a;
        a.nMesa = rs.text(QStringLiteral("nMesa"));
        a.HoraLeida = rs.text(QStringLiteral("Hora"));
        a.HoraFinLeida = rs.text(QStringLiteral("HoraFin"));
        a.Descripcion = DameDescripcionMesa(app, a.nMesa);
        a.Inicio = hhmm(*inicio);
        a.Fin = hhmm(*fin);
        a.Extra = CalculaTiempoTranscurrido(abierta.isValid() ? abierta : hoy, hoy, *fin, ahora);
        avisos.append(a);
    }
    return avisos;
}

bool MarcaMesaAvisada(App &app, const AvisoMesa &aviso, bool avisado)
{
    // One changed row means that this call set the mark; zero means that some condition no longer
    // held.
    return SesionPrincipal(app).execute(
               TPV_SQL("UPDATE DefMesas SET Avisado = ? WHERE nMesa = ? AND MesaAbierta = ? AND Avisado = ? "
                       "AND Hora = ? AND HoraFin = ?"),
               {avisado, aviso.nMesa, true, false, aviso.HoraLeida, aviso.HoraFinLeida})
           == 1;
}

} // namespace tpv
