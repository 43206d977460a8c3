/*
 * Pays an order line of a table with card points. BuscaTarjetaPuntos finds the card,
 * PuntosNecesarios gives the price in points, and CanjeaPuntosLinea does the exchange in one
 * transaction. The balance found first may be out of date by then, so the exchange relies on its
 * own fresh read. Each refusal returns before the commit, which is what keeps balance, movement
 * record and order line in step.
 */
#include "customers/canje_puntos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/linea_tipo_o.h"
#include "core/marca_cocina_lineas.h"
#include "core/modifica_linea_mesa.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"

#include <QDateTime>

#include <cmath>

namespace tpv {

std::optional<TarjetaPuntos> BuscaTarjetaPuntos(App &app, const QString &codigo)
{
    db::Recordset rs = BasePrincipal(app).session().query(
        TPV_SQL("SELECT CodInterno, Puntos FROM Clientes WHERE Codigo = ? ORDER BY CodInterno"), {codigo});
    if (rs.isEmpty())
        return std::nullopt;
    TarjetaPuntos t;
    t.CodInterno = rs.text(QStringLiteral("CodInterno"));
    t.Puntos = rs.isNull(QStringLiteral("Puntos")) ? 0 : rs.number(QStringLiteral("Puntos"));
    return t;
}

// At a unit price of 250 cents, quantity 1.5 and 10 points per unit of currency, 2500 x 1.5 / 100
// is 37.5, which gives 37 points. A product that lands on 28.9999999999 is lifted to 29 by the
// allowance. For a negative quantity the allowance is subtracted, so -37.5 gives -37.
long long PuntosNecesarios(Centimos punitario, double cantidad, int importePuntos)
{
    // A tiny allowance keeps a fractional quantity's product from falling
    // just short of a whole point.
    const double n = double(punitario * importePuntos) * cantidad / 100.0;
    return static_cast<long long>(n + (n >= 0 ? 1e-9 : -1e-9));
}

bool CanjeaPuntosLinea(App &app, const CanjePuntosLinea &k, QString *motivo)
{
    const auto rechaza = [motivo](const QString &por) {
        if (motivo)
            *motivo = por;
        return false;
    };
    db::Connection &c = BasePrincipal(app).session();
    db::Transaction t(c);
    // PostgreSQL holds the row locked until the transaction ends. The other branch reads without
    // that clause, and the UPDATE further down matches no row if the balance has changed since
    // this read.
    db::Recordset rs =
        c.engine() == db::Engine::PostgreSQL
            ? c.query(TPV_SQL_SERVIDOR("SELECT Puntos FROM Clientes WHERE CodInterno = ? FOR UPDATE"), {k.CodInterno})
            : c.query(TPV_SQL_ESCRITORIO("SELECT Puntos FROM Clientes WHERE CodInterno = ?"), {k.CodInterno});
    if (rs.isEmpty())
        return rechaza(QStringLiteral("La tarjeta ya no existe"));
    // An empty balance is read as 0, in line with the COALESCE in the UPDATE; without that match,
    // a customer with an empty balance would be refused as changed elsewhere.
    const double puntos = rs.isNull(QStringLiteral("Puntos")) ? 0 : rs.number(QStringLiteral("Puntos"));
    const long long necesarios = PuntosNecesarios(k.Punitario, k.Cantidad, k.ImportePuntos);
    if (double(necesarios) > puntos)
        return rechaza(QStringLiteral("No hay puntos suficientes"));
    MarcaLineaTipoO(app, k.Mesa, k.Linea);
    // The balance written names the balance read.
    if (c.execute(TPV_SQL("UPDATE Clientes SET Puntos = ? WHERE CodInterno = ? AND COALESCE(Puntos, 0) = ?"),
                  {puntos - double(necesarios), k.CodInterno, puntos})
        == 0)
        return rechaza(QStringLiteral("Los puntos de la tarjeta han cambiado en otro terminal"));
    const QDateTime ahora = app.clock().now();
    // The line's amount in whole euros, the fraction dropped: the points it
    // takes at one point a euro.
    const long long importe = PuntosNecesarios(k.Punitario, k.Cantidad, 1);
    // The movement stores the points taken, while its text ends in the whole currency amount: a
    // line of 3.75 at 10 points per unit records 37 points and a text ending in 3.
    c.execute(TPV_SQL("INSERT INTO MovPuntos (DNI, Fecha, Hora, Observaciones, movpuntos, Tarjeta) VALUES (?, ?, ?, ?, ?, ?)"),
              {k.Tarjeta, ahora.toString(QStringLiteral("dd/MM/yyyy")), ahora.toString(QStringLiteral("hh:mm:ss")),
               (QStringLiteral("Canje puntos por ") + k.Producto + u' ' + QString::number(importe)).left(100),
               QString::number(necesarios), k.Tarjeta});
    // The description limit includes the seven characters of ".BONO. ", so at most 93 characters
    // of the product name remain.
    CambiosLineaMesa cambios;
    cambios.Punitario = DeCentimos(k.Punitario);
    cambios.Precio = 0;
    cambios.Descripcion = (QStringLiteral(".BONO. ") + k.Producto).left(100);
    // Charged or deleted on another till since the line was opened.
    if (ModificaLineaMesa(app, k.Mesa, k.Linea, cambios) == 0)
        return rechaza(QStringLiteral("La línea ya no está en la mesa: otro terminal la ha cobrado o borrado"));
    MarcaCocinaLineas(app, k.Mesa, true, k.Linea);
    // Must stay last: a return or an exception before this point leaves the whole exchange
    // uncommitted.
    t.commit();
    return true;
}

} // namespace tpv
