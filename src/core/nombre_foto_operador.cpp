#include "core/nombre_foto_operador.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/operadores.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

#include <optional>

namespace tpv {

namespace {

const db::CommandDef kComandosNombreFotoOperador[] = {
    {"CamareroFueraDeLista", 1, "SELECT Nombre, Foto FROM Operadores WHERE (Codigo = ?)", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosNombreFotoOperador);

// The cache's answer; nothing when the code is not a slot of the cache.
std::optional<NombreFotoOperador> enCache(App &app, const QString &codigo)
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    const auto &lista = app.state<EstadoOperadores>().ListaOperadores;
    if (!ok || n < 0 || n >= lista.size())
        return std::nullopt;
    NombreFotoOperador r{QStringLiteral("..."), QStringLiteral("SINFOTO")};
    if (lista[n].Codigo.isEmpty())
        return r;
    r.Nombre = lista[n].Nombre;
    if (!lista[n].Foto.isEmpty() && lista[n].Foto != QLatin1String("NOFOTO"))
        r.Foto = lista[n].Foto;
    return r;
}

// An operator added since the cache was loaded, from Operadores itself.
NombreFotoOperador deLaBase(App &app, const QString &codigo)
{
    NombreFotoOperador r{QStringLiteral("..."), QStringLiteral("SINFOTO")};
    try {
        auto &de = app.state<DataEnvironment>();
        de.run(QStringLiteral("CamareroFueraDeLista"), {codigo});
        const db::Recordset &rs = de.rs(QStringLiteral("CamareroFueraDeLista"));
        if (!rs.eof()) {
            r.Nombre = rs.isNull(QStringLiteral("Nombre")) ? QStringLiteral("Sin Nombre") : rs.text(QStringLiteral("Nombre"));
            if (!rs.isNull(QStringLiteral("Foto")))
                r.Foto = rs.text(QStringLiteral("Foto"));
        }
    } catch (const std::exception &) {
        // printed and shown as an unknown operator
    }
    return r;
}

} // namespace

NombreFotoOperador DameNombreFotoOperador(App &app, const QString &codigo)
{
    // The cache follows the table only as far as its last load: an operator
    // another till added since then is read from the table itself.
    const auto r = enCache(app, codigo);
    if (r && r->Nombre != u"...")
        return *r;
    return deLaBase(app, codigo.trimmed());
}

NombreFotoOperador DameNombreFotoOperadorBorrado(App &app, const QString &codigo)
{
    auto r = enCache(app, codigo);
    if (!r)
        return deLaBase(app, codigo);
    if (r->Nombre == u"...") {
        try {
            const db::Recordset rs = BasePrincipal(app).execute(
                TPV_SQL("SELECT Nombre FROM OperadoresBorrados WHERE Codigo = ?"), {codigo.trimmed()});
            if (!rs.eof() && !rs.isNull(QStringLiteral("Nombre")))
                r->Nombre = rs.text(QStringLiteral("Nombre"));
        } catch (const std::exception &) {
            return deLaBase(app, codigo);
        }
        if (r->Nombre == u"...")
            return deLaBase(app, codigo.trimmed());
    }
    return *r;
}

} // namespace tpv
