/*
 * Registers the named commands for the ParametrosLocales table and runs them by name through
 * DataEnvironment, to clear out old keys and to store the closing date.
 */
#include "core/comandos_parametros_locales.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/registro_diario.h"

#include "platform/db_error.h"

namespace tpv {

namespace {

// Values are bound by position, so callers must follow the order of the question marks:
// CambiaParametro takes the value first and the key second.
const db::CommandDef kComandosParametrosLocales[] = {
    {"ParametroLocal", 2, "SELECT Codigo, Descripcion, Valor FROM ParametrosLocales WHERE Codigo = ?", nullptr, true},
    {"AñadeParametro", 2, "INSERT INTO ParametrosLocales (Codigo, Descripcion, Valor) VALUES (?,?,?)", nullptr, false},
    {"BorraParametro", 2, "DELETE FROM ParametrosLocales WHERE Codigo = ?", nullptr, false},
    {"CambiaParametro", 2, "UPDATE ParametrosLocales SET Valor = ? WHERE (Codigo = ?)", nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosParametrosLocales);

// A key listed here loses its row whenever the clean-up runs, so none that is still read may be
// added.
const char *const kClavesObsoletas[] = {
    "ACTIVAR_NOCTURNA", "ALMENDEFECTO", "CAMARERO_GRAFICO", "PEDIRCAMARERO", "CAMARERO",
    "OPERADOR",         "LOGOFACTUAS",  "NFACTURASF1",      "PEDIR_CAMARERO", "TACTIL",
    "PEDIR_OPERADOR",   "DIAS_FIN_SEMANA", "TARIFA_FESTIVO", "HORARIO_FIN",
};

} // namespace

void BorraParametrosLocalesObsoletos(App &app)
{
    auto &de = app.state<DataEnvironment>();
    for (const char *clave : kClavesObsoletas) {
        // The try sits inside the loop so that one failed delete does not end it. Only DbError is
        // caught; another exception would stop the remaining deletes.
        try {
            de.run(QStringLiteral("BorraParametro"), {QString::fromLatin1(clave)});
        } catch (const db::DbError &) {
            // The next key is deleted all the same.
        }
    }
}

void GrabaUltimaFecha(App &app)
{
    auto &de = app.state<DataEnvironment>();
    const QString hoy = app.clock().today().toString(QStringLiteral("dd/MM/yy"));
    const QString clave = QStringLiteral("ULTIMAFECHA");
    de.run(QStringLiteral("ParametroLocal"), {clave});
    // The count is taken before the recordset is closed, and it decides between changing the row
    // and adding it.
    const bool existe = de.rs(QStringLiteral("ParametroLocal")).recordCount() > 0;
    de.rs(QStringLiteral("ParametroLocal")).close();
    if (existe)
        de.run(QStringLiteral("CambiaParametro"), {hoy, clave});
    else
        de.run(QStringLiteral("AñadeParametro"), {clave, QStringLiteral("Fecha del ultimo cierre"), hoy});
}

} // namespace tpv
