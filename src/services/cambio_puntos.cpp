/*
 * Turns points into card balance in three nested steps: a date gate, a loop over the customers and
 * one customer's exchange. The gate compares the stored date with today, starts the loop and then
 * stores today. Errors of a single exchange are caught in the innermost step, so one failed card
 * does not stop the ones after it.
 */
#include "services/cambio_puntos.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "customers/recarga_tarjeta.h"
#include "platform/statement_registry.h"
#include "services/aviso_recarga.h"
#include "services/buzon_email.h"
#include "state/parametros_moneda.h"

#include <QDate>
#include <QList>
#include <QPair>

#include <exception>

namespace tpv {

namespace {

const QString kFormatoFecha = QStringLiteral("dd/MM/yyyy");

} // namespace

void CompruebaCambioPuntosEuros(App &app)
{
    const QDate hoy = app.clock().today();
    const QDate ultima =
        QDate::fromString(LeeAjuste(app, "ValoresDefecto", QStringLiteral("FechaCambioPuntosEuros")), kFormatoFecha);
    // No date stored: today stands in for it, so the week never ends and
    // nothing is exchanged or stored.
    if ((ultima.isValid() ? ultima : hoy).addDays(7) >= hoy)
        return;
    // The date below is stored even after an error caught here, so a failed run waits out the same
    // interval as a good one and is not repeated at the next closing.
    try {
        CambiaPuntosEurosClientes(app);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("CambiaPuntosEurosClientes ") + TextoErrorRegistro(e));
    }
    GuardaAjuste(app, "ValoresDefecto", QStringLiteral("FechaCambioPuntosEuros"), hoy.toString(kFormatoFecha));
}

int CambiaPuntosEurosClientes(App &app)
{
    // The customers are copied out first, so the recordset is gone before the exchanges start
    // changing Puntos, the column it filters on.
    QList<QPair<QString, QString>> clientes;
    for (db::Recordset rs = SesionPrincipal(app).query(
             TPV_SQL("SELECT Codigo, Email FROM Clientes WHERE CodInterno <> '0' AND Puntos > 0 ORDER BY CodInterno"));
         !rs.eof(); rs.moveNext())
        clientes.append({rs.text(QStringLiteral("Codigo")), rs.text(QStringLiteral("Email"))});
    int cambiados = 0;
    for (const auto &[tarjeta, email] : clientes)
        if (CambiaPuntosEurosCliente(app, tarjeta, email))
            ++cambiados;
    return cambiados;
}

bool CambiaPuntosEurosCliente(App &app, const QString &tarjeta, const QString &email)
{
    RecargaTarjeta r;
    try {
        r = CanjeaPuntosPorSaldo(
            app, tarjeta, [&app](double puntos) { return DameValorPuntos(app, puntos); },
            app.state<ParametrosMoneda>().SimboloMoneda, true);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Error en la recarga. Intentelo otra vez"));
        Aviso(app, TextoError(e));
        return false;
    }
    // Reached only once the exchange has succeeded, so r is filled in for the notice; a customer
    // without a usable address still counts as exchanged.
    const QString direccion = DameEmailValido(email);
    if (!direccion.isEmpty())
        IntentaPaso(app, QStringLiteral("Aviso de recarga "),
                    [&] { EnviaAvisoRecargaTarjeta(app, direccion, r.Nombre, r.Importe, r.SaldoNuevo); });
    return true;
}

} // namespace tpv
