/*
 * Looks a balance up by Codigo, charges one by CodInterno and joins a customer's contact fields
 * into one text. The charge itself is left to DescuentaSaldoTarjeta, whose state becomes true or a
 * reason in words. The balance look-up lets database errors through, while the contact look-up
 * turns them into log lines and an empty text.
 */
#include "customers/saldos_clientes.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/statement_registry.h"

#include <QStringList>

namespace tpv {

SaldoCliente DameSaldoClientePorCodigo(App &app, const QString &codigo)
{
    db::Recordset rs = BasePrincipal(app).execute(TPV_SQL("SELECT SaldoActual FROM Clientes WHERE Codigo = ?"), {codigo});
    SaldoCliente r;
    if (rs.isEmpty())
        return r;
    r.Existe = true;
    r.Saldo = rs.isNull(QStringLiteral("SaldoActual")) ? 0 : ACentimos(rs.number(QStringLiteral("SaldoActual")));
    return r;
}

bool DescuentaSaldoCliente(App &app, const QString &codInterno, Centimos importe, const QString &nombre,
                           const QString &descripcion, QString *motivo)
{
    // Must live until the call below returns, as only its address is passed.
    const MovimientoTarjeta fila{nombre, descripcion, QStringLiteral("0")};
    QString texto;
    switch (DescuentaSaldoTarjeta(app, codInterno, importe, &fila).Estado) {
    case EstadoSaldo::Hecho:
        return true;
    case EstadoSaldo::SinCliente:
        texto = QStringLiteral("No hay un cliente con ese codigo");
        break;
    case EstadoSaldo::Insuficiente:
        texto = QStringLiteral("No dispone de saldo");
        break;
    }
    // Without `motivo` the caller gets no reason to show, so the operator is told here.
    if (motivo)
        *motivo = texto;
    else
        Aviso(app, texto);
    return false;
}

QString DameClienteEnCho(App &app, const QString &codInterno)
{
    try {
        db::Recordset rs = BasePrincipal(app).execute(
            TPV_SQL("SELECT Telefono, Nombre, Direccion, poblacion FROM Clientes WHERE CodInterno = ?"), {codInterno});
        if (rs.isEmpty()) {
            EscribeLog(app, QStringLiteral("no existe cliente en DameClienteEnCho"));
            return QString();
        }
        // An empty field keeps its place: a customer without address gives "600#Bar##Toledo".
        return QStringList{rs.text(QStringLiteral("Telefono")), rs.text(QStringLiteral("Nombre")),
                           rs.text(QStringLiteral("Direccion")), rs.text(QStringLiteral("poblacion"))}
            .join(u'#');
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Err en  DameClienteEnCho"));
        EscribeLog(app, TextoErrorRegistro(e));
        return QString();
    }
}

void ConsultaClienteEnCho(App &app, const QString &codInterno, const QString &pedido)
{
    // `pedido` plays no part in the look-up.
    Q_UNUSED(pedido);
    (void)DameClienteEnCho(app, codInterno);
}

} // namespace tpv
