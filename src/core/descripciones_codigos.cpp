/*
 * Turns codes of articles, families, tills, customers and payment methods into texts for display.
 * The first four go through commands registered here and run by name on DataEnvironment, while
 * payment methods come from the list in CatalogoCobros without a query. Each look-up has its own
 * fallback, and they differ in whether a database error is passed on or hidden behind it.
 */
#include "core/descripciones_codigos.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/base_principal.h"
#include "platform/command_catalog.h"
#include "platform/statement_registry.h"
#include "state/catalogo_cobros.h"

#include <optional>

namespace tpv {

namespace {

// The names are the keys the functions below pass to DataEnvironment, and the fields they read
// must stay in the SELECT lists. DevuelveArticulo serves both article look-ups.
const db::CommandDef kComandosDescripciones[] = {
    {"DevuelveArticulo", 1,
     "SELECT Calificador, CodigoFamilia, Descripcion, DescripcionTactil, FechaCaducidad, FechaCreacion, Costo, "
     "IVAarticulo, IvaCompra, LugarPreparacion, PararCantidad, PVP1, PVP2, PVP3, PVP4, PVP5, Stock, StockMax, "
     "StockMin, TipoArticulo, Vendible, Almacen, Foto, CodigoBarras, Puntos, EsCompra FROM MaestroArticulos "
     "WHERE (Codigo = ?)",
     nullptr, true},
    {"NombreCaja", 1, "SELECT DescripcionCaja FROM Cajas WHERE ncaja=?", nullptr, true},
    {"BuscaCliente", 1, "SELECT Dni, Nombre FROM Clientes WHERE (CodInterno = ?)", nullptr, true},
    {"NombreTactilFamilia", 1, "SELECT DTactil FROM MaestroFamilia WHERE (Codigo = ?)", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosDescripciones);

// Returns a pointer into the shared list, or null for an unknown code, which each caller has to
// test before use.
const FormaPagoLista *formaPago(App &app, const QString &codigo)
{
    const auto &lista = app.state<CatalogoCobros>().ListaFormasPago;
    // Entry 0 is never compared; with a repeated code the lowest index wins.
    for (qsizetype i = 1; i < lista.size(); ++i)
        if (lista.at(i).Codigo == codigo)
            return &lista.at(i);
    return nullptr;
}

} // namespace

QString DameDescripcionTactilArticulo(App &app, const QString &codigo)
{
    const auto v = app.state<DataEnvironment>().firstValue(QStringLiteral("DevuelveArticulo"), {codigo},
                                                           QStringLiteral("DescripcionTactil"));
    // A missing article and a null text end alike in one blank, whereas DameDescripcionArticulo
    // keeps its fallback for a missing article.
    return v && !v->isNull() ? v->toString() : QStringLiteral(" ");
}

QString DameDescripcionArticulo(App &app, const QString &codigo)
{
    const auto v = app.state<DataEnvironment>().firstValue(QStringLiteral("DevuelveArticulo"), {codigo},
                                                           QStringLiteral("Descripcion"));
    return v ? v->toString() : QStringLiteral("Articulo Borrado");
}

QString DameDescripcionTactilFamilia(App &app, const QString &codigo)
{
    try {
        const auto v = app.state<DataEnvironment>().firstValue(QStringLiteral("NombreTactilFamilia"), {codigo},
                                                               QStringLiteral("DTactil"));
        // No row, a null text and a caught exception all end at the return after the try block.
        if (v && !v->isNull())
            return v->toString();
    } catch (const std::exception &) {
    }
    return QStringLiteral("Familia No Codificada");
}

QString DameNombreCaja(App &app, const QString &caja)
{
    const auto v = app.state<DataEnvironment>().firstValue(QStringLiteral("NombreCaja"), {caja},
                                                           QStringLiteral("DescripcionCaja"));
    return v ? v->toString() : QStringLiteral("Sin Nombre");
}

QString DameDescripcionFormaPago(App &app, const QString &codigo)
{
    // Tested before the list, so "xxx" gives "Multi." even if a listed method had that code.
    if (codigo.compare(u"XXX", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Multi.");
    const FormaPagoLista *f = formaPago(app, codigo);
    // An unknown code is shown as it came, so the reader still sees which one it was.
    return f ? f->Descripcion : codigo;
}

QString DameTipoImpresionFormaPago(App &app, const QString &codigo)
{
    const FormaPagoLista *f = formaPago(app, codigo);
    return f ? f->TipoImpresion : QStringLiteral("F");
}

bool FormaPagoNoImprime(App &app, const QString &codigo)
{
    const FormaPagoLista *f = formaPago(app, codigo);
    // The null test comes first, so an unknown method counts as printing, in line with the "F"
    // given above.
    return f && f->TipoImpresion == u"N";
}

DatosNombre DameNombreDniCliente(App &app, const QString &codigo)
{
    // Answered before the query, so this code needs no database. The values follow the field order
    // of DatosNombre: Dato, Nombre, Extra.
    if (codigo == u"0")
        return {QStringLiteral("0"), QStringLiteral("Cliente Varios"), QStringLiteral(" ")};
    return app.state<DataEnvironment>().readOnce(QStringLiteral("BuscaCliente"), {codigo}, [](db::Recordset &rs) {
        // These values stand unless a row is found. A customer "Ana" with a null Dni replaces all
        // three and gives "", "Ana", "Ana".
        DatosNombre d{QStringLiteral("0"), QStringLiteral("Cliente Borrado"), QStringLiteral(" ")};
        if (!rs.isEmpty()) {
            d.Nombre = rs.text(QStringLiteral("Nombre"));
            d.Dato = rs.isNull(QStringLiteral("Dni")) ? QString() : rs.text(QStringLiteral("Dni"));
            d.Extra = d.Nombre;
        }
        return d;
    });
}

bool HayFormasSoloPagos(App &app)
{
    try {
        // Only whether a row comes back matters; the order of the rows does not affect the result.
        return !BasePrincipal(app)
                    .execute(TPV_SQL("SELECT Codigo FROM FormasPago WHERE SoloPagos = ? ORDER BY orden, descripcion"), {true})
                    .isEmpty();
    } catch (const std::exception &) {
        // A failed query reads the same as having no such method, so callers cannot tell the two
        // apart.
        return false;
    }
}

} // namespace tpv
