/*
 * Answers which group a user code belongs to and what that group may do, from lists loaded earlier
 * into the app state. The yes/no checks compare the group found by GrupoDe with fixed names, so an
 * unknown code, which gives an empty group, fails them. DameGrupoOperador goes on to the
 * operators' cards when the user list gives no group. The functions only read the lists, so their
 * answers follow the latest load.
 */
#include "rights/grupos_usuarios.h"

#include "rights/claves_operadores.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "platform/command_catalog.h"
#include "platform/recordset.h"

namespace tpv {

namespace {

// The first entry that accepts the code wins, so the order of the list matters when a code is in
// several. Entries are used from index 1; entry 0 is skipped.
QString GrupoDe(App &app, const QString &codigo)
{
    const auto &lista = app.state<EstadoGruposUsuarios>().ListaGruposUsuarios;
    for (int i = 1; i < lista.size(); ++i) {
        if (EstaEnLista(lista[i].Usuario, codigo))
            return lista[i].Grupo;
    }
    return QString();
}

} // namespace


QString DameGrupoOperador(App &app, const QString &codigo)
{
    if (codigo.isEmpty() || codigo == QLatin1String("0"))
        return QString();
    const QString grupo = GrupoDe(app, codigo);
    if (!grupo.isEmpty())
        return grupo;
    for (const OperadorHuella &op : app.state<EstadoOperadoresHuella>().ListaOperadoresHuella) {
        if (op.Tarjeta1 == codigo || op.Tarjeta2 == codigo)
            return op.Grupo;
    }
    return QString();
}

bool EsUsuarioAdministrador(App &app, const QString &codigo)
{
    return GrupoDe(app, codigo) == QLatin1String("ADMINISTRADORES");
}

bool EsUsuarioPrivilegiado(App &app, const QString &codigo)
{
    const QString g = GrupoDe(app, codigo);
    return g == QLatin1String("AVANZADOS") || g == QLatin1String("ADMINISTRADORES") || g == QLatin1String("FRANQUICIADOS");
}

bool EsUsuarioDeGrupo(App &app, const QString &codigo)
{
    const QString g = GrupoDe(app, codigo);
    return g == QLatin1String("AVANZADOS") || g == QLatin1String("ADMINISTRADORES") || g == QLatin1String("OPERADORES")
        || g == QLatin1String("FRANQUICIADOS");
}

bool EsUsuarioAvanzado(App &app, const QString &codigo)
{
    return GrupoDe(app, codigo) == QLatin1String("AVANZADOS");
}

// Walks the list itself instead of calling GrupoDe, whose empty result would not tell a known user
// with an empty group (0 here) from a code found nowhere (10).
quint8 DameNivelAcceso(App &app, const QString &codigo)
{
    const auto &lista = app.state<EstadoGruposUsuarios>().ListaGruposUsuarios;
    for (int i = 1; i < lista.size(); ++i) {
        if (!EstaEnLista(lista[i].Usuario, codigo))
            continue;
        const QString &g = lista[i].Grupo;
        if (g == QLatin1String("SUPERUSUARIO") || g == QLatin1String("ADMINISTRADORES"))
            return 2;
        if (g == QLatin1String("FRANQUICIADOS"))
            return 3;
        if (g == QLatin1String("AVANZADOS"))
            return 1;
        return 0;
    }
    return 10;
}

QString BuscaOperadorEnListaHuellas(App &app, const QString &grupo)
{
    for (const OperadorHuella &op : app.state<EstadoOperadoresHuella>().ListaOperadoresHuella) {
        if (op.Grupo == grupo)
            return QString::number(op.Codigo);
    }
    return QString();
}

QString DameValorClave(App &app, const QString &clave)
{
    const auto &claves = app.state<EstadoClavesOperadores>().ListaClaves;
    // Like the user list, this one is read from index 1.
    for (int i = 1; i < claves.size(); ++i) {
        if (claves[i].Codigo == clave)
            return claves[i].Valor;
    }
    return QString();
}

bool EsClaveCorrecta(App &app, const QString &clave, const QString &codigo)
{
    return EstaEnLista(DameValorClave(app, clave), codigo);
}

} // namespace tpv
