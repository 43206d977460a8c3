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

// The first row's field of a named command run with the code; nothing when
// it gives no row. The command's recordset is closed again.
std::optional<QVariant> primerCampo(App &app, const char *nombre, const QString &codigo, const char *campo)
{
    auto &de = app.state<DataEnvironment>();
    const QString comando = QLatin1String(nombre);
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
    de.run(comando, {codigo});
    db::Recordset &rs = de.rs(comando);
    std::optional<QVariant> valor;
    if (!rs.isEmpty())
        valor = rs.value(QLatin1String(campo));
    rs.close();
    return valor;
}

const FormaPagoLista *formaPago(App &app, const QString &codigo)
{
    const auto &lista = app.state<CatalogoCobros>().ListaFormasPago;
    for (qsizetype i = 1; i < lista.size(); ++i)
        if (lista.at(i).Codigo == codigo)
            return &lista.at(i);
    return nullptr;
}

} // namespace

QString DameDescripcionTactilArticulo(App &app, const QString &codigo)
{
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("DevuelveArticulo");
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
    de.run(comando, {codigo});
    db::Recordset &rs = de.rs(comando);
    QString texto = QStringLiteral(" ");
    if (!rs.isEmpty() && !rs.isNull(QStringLiteral("DescripcionTactil")))
        texto = rs.text(QStringLiteral("DescripcionTactil"));
    rs.close();
    return texto;
}

QString DameDescripcionArticulo(App &app, const QString &codigo)
{
    const auto v = primerCampo(app, "DevuelveArticulo", codigo, "Descripcion");
    return v ? v->toString() : QStringLiteral("Articulo Borrado");
}

QString DameDescripcionTactilFamilia(App &app, const QString &codigo)
{
    try {
        const auto v = primerCampo(app, "NombreTactilFamilia", codigo, "DTactil");
        if (v && !v->isNull())
            return v->toString();
    } catch (const std::exception &) {
    }
    return QStringLiteral("Familia No Codificada");
}

QString DameNombreCaja(App &app, const QString &caja)
{
    const auto v = primerCampo(app, "NombreCaja", caja, "DescripcionCaja");
    return v ? v->toString() : QStringLiteral("Sin Nombre");
}

QString DameDescripcionFormaPago(App &app, const QString &codigo)
{
    if (codigo.compare(u"XXX", Qt::CaseInsensitive) == 0)
        return QStringLiteral("Multi.");
    const FormaPagoLista *f = formaPago(app, codigo);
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
    return f && f->TipoImpresion == u"N";
}

DatosNombre DameNombreDniCliente(App &app, const QString &codigo)
{
    if (codigo == u"0")
        return {QStringLiteral("0"), QStringLiteral("Cliente Varios"), QStringLiteral(" ")};
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("BuscaCliente");
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
    de.run(comando, {codigo});
    db::Recordset &rs = de.rs(comando);
    DatosNombre d{QStringLiteral("0"), QStringLiteral("Cliente Borrado"), QStringLiteral(" ")};
    if (!rs.isEmpty()) {
        d.Nombre = rs.text(QStringLiteral("Nombre"));
        d.Dato = rs.isNull(QStringLiteral("Dni")) ? QString() : rs.text(QStringLiteral("Dni"));
        d.Extra = d.Nombre;
    }
    rs.close();
    return d;
}

bool HayFormasSoloPagos(App &app)
{
    try {
        return !BasePrincipal(app)
                    .execute(TPV_SQL("SELECT Codigo FROM FormasPago WHERE SoloPagos = ? ORDER BY orden, descripcion"), {true})
                    .isEmpty();
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace tpv
