#include "customers/busca_bonos.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/marca_cocina_lineas.h"
#include "core/modifica_linea_mesa.h"
#include "platform/statement_registry.h"

#include <algorithm>

namespace tpv {

namespace {

QDate fechaBono(const QVariant &v)
{
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

} // namespace

QList<FilaBono> ListaBonos(App &app, const std::optional<QString> &texto)
{
    db::Connection &s = SesionPrincipal(app);
    db::Recordset rs;
    if (!texto) {
        rs = s.query(TPV_SQL("SELECT c.Telefono, b.CodArticuloBono, b.BonoFamilia, b.Observaciones, b.CodigoTarjeta, b.Nombre, "
                             "b.ArticuloBono, c.Nombre AS NombreCliente, b.FechaExpedicion, b.Numero, b.MaxBono "
                             "FROM Bonos b INNER JOIN Clientes c ON c.CodInterno = b.CodigoCliente "
                             "WHERE b.MaxBono > b.Numero AND b.CodigoTarjeta NOT LIKE '*%' AND b.CodigoTarjeta NOT LIKE '+%'"));
    } else if (texto->trimmed().isEmpty()) {
        rs = s.query(TPV_SQL("SELECT c.Telefono, b.CodArticuloBono, b.BonoFamilia, b.Observaciones, b.CodigoTarjeta, b.Nombre, "
                             "b.ArticuloBono, c.Nombre AS NombreCliente, b.FechaExpedicion, b.Numero, b.MaxBono "
                             "FROM Bonos b INNER JOIN Clientes c ON c.CodInterno = b.CodigoCliente"));
    } else {
        const QString patron = u'%' + texto->toUpper() + u'%';
        rs = s.query(TPV_SQL("SELECT c.Telefono, b.CodArticuloBono, b.BonoFamilia, b.Observaciones, b.CodigoTarjeta, b.Nombre, "
                             "b.ArticuloBono, c.Nombre AS NombreCliente, b.FechaExpedicion, b.Numero, b.MaxBono "
                             "FROM Bonos b INNER JOIN Clientes c ON c.CodInterno = b.CodigoCliente "
                             "WHERE UPPER(COALESCE(c.Dni, '')) LIKE ? OR UPPER(COALESCE(c.Telefono, '')) LIKE ? "
                             "OR UPPER(COALESCE(c.Nombre, '')) LIKE ? OR UPPER(COALESCE(b.ArticuloBono, '')) LIKE ?"),
                     {patron, patron, patron, patron});
    }
    QList<FilaBono> lista;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        FilaBono f;
        f.CodigoTarjeta = rs.text(QStringLiteral("CodigoTarjeta"));
        f.Nombre = rs.text(QStringLiteral("Nombre"));
        f.ArticuloBono = rs.text(QStringLiteral("ArticuloBono"));
        f.NombreCliente = rs.text(QStringLiteral("NombreCliente"));
        f.Telefono = rs.text(QStringLiteral("Telefono"));
        f.FechaExpedicion = fechaBono(rs.value(QStringLiteral("FechaExpedicion")));
        f.Numero = rs.number(QStringLiteral("Numero"));
        f.MaxBono = rs.number(QStringLiteral("MaxBono"));
        f.CodArticuloBono = rs.text(QStringLiteral("CodArticuloBono"));
        f.BonoFamilia = rs.yes(QStringLiteral("BonoFamilia"));
        f.Observaciones = rs.text(QStringLiteral("Observaciones"));
        lista << f;
    }
    return lista;
}

void OrdenaBonos(QList<FilaBono> &lista, OrdenBonos orden)
{
    const auto por = [&](auto clave) {
        std::stable_sort(lista.begin(), lista.end(), [&](const FilaBono &a, const FilaBono &b) { return clave(a) < clave(b); });
    };
    switch (orden) {
    case OrdenBonos::Codigo:
        por([](const FilaBono &f) { return f.CodigoTarjeta; });
        break;
    case OrdenBonos::Descripcion:
        por([](const FilaBono &f) { return f.Nombre; });
        break;
    case OrdenBonos::Cliente:
        por([](const FilaBono &f) { return f.NombreCliente; });
        break;
    case OrdenBonos::FechaExpedicion:
        por([](const FilaBono &f) { return f.FechaExpedicion; });
        break;
    }
}

QString NombreClienteListado(const FilaBono &f)
{
    const QString telefono = f.Telefono.trimmed();
    if (telefono.isEmpty() || telefono == u"0")
        return f.NombreCliente;
    return f.NombreCliente + u'(' + telefono + u')';
}

bool UsaBonoEnLinea(App &app, const Bono &bono, const QString &codigoTarjeta, const LineaPagadaBono &linea)
{
    db::Connection &s = SesionPrincipal(app);
    db::Transaction t(s);
    // The screen that pays table lines names no document in the history.
    if (!UsaBono(app, bono.Id, linea.Cantidad, UsoBono{linea.Codigo, codigoTarjeta, QString()}))
        return false;
    CambiosLineaMesa cambios;
    cambios.Punitario = DeCentimos(linea.Punitario);
    cambios.Precio = 0;
    cambios.Descripcion = QStringLiteral(".BONO. ") + linea.Producto;
    if (ModificaLineaMesa(app, linea.Mesa, linea.Linea, cambios) != 1)
        return false;
    MarcaCocinaLineas(app, linea.Mesa, true, linea.Linea);
    t.commit();
    return true;
}

std::optional<QString> NombreClienteCodigo(App &app, const QString &codInterno)
{
    const db::Recordset rs =
        SesionPrincipal(app).query(TPV_SQL("SELECT Nombre FROM Clientes WHERE CodInterno = ?"), {codInterno});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.text(QStringLiteral("Nombre"));
}

std::optional<Centimos> SegundoPrecioArticulo(App &app, const QString &codigo)
{
    const db::Recordset rs = SesionPrincipal(app).query(TPV_SQL("SELECT PVP2 FROM MaestroArticulos WHERE Codigo = ?"), {codigo});
    if (rs.isEmpty())
        return std::nullopt;
    return ACentimos(rs.number(QStringLiteral("PVP2")));
}

} // namespace tpv
