/*
 * Shows the session keypad, then walks the Usuarios rows for the typed code, accepting it only in
 * the two privileged groups. The recordset is shared through DataEnvironment, so it is closed
 * before the query and again on leaving.
 */
#include "access/clave_administrador.h"

#include "access/frm_apertura_sesion.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "platform/recordset.h"

namespace tpv {

namespace {

// Closes the recordset of a named command on every way out.
struct CierraAlSalir {
    db::Recordset &rs;
    ~CierraAlSalir()
    {
        if (rs.isOpen())
            rs.close();
    }
};

} // namespace

bool PideClaveAdministrador(App &app, const QString &texto)
{
    auto &dialogos = app.state<EstadoDialogos>();
    dialogos.TextoMensaje = texto;
    int resultado = 0;
    QString codigo;
    {
        // The block destroys the keypad before the database is read; only the copied code outlives
        // it.
        FrmAperturaSesion teclado(app);
        resultado = app.dialogs().show(teclado);
        codigo = teclado.Resultado().Respuesta;
    }
    if (resultado != QDialog::Accepted || codigo.isEmpty())
        return false;

    auto &entorno = app.state<DataEnvironment>();
    db::Recordset &rs = entorno.rs(QStringLiteral("Usuarios"));
    if (rs.isOpen())
        rs.close();
    entorno.run(QStringLiteral("Usuarios"));
    CierraAlSalir cierra{entorno.rs(QStringLiteral("Usuarios"))};
    db::Recordset &usuarios = entorno.rs(QStringLiteral("Usuarios"));
    for (usuarios.moveFirst(); !usuarios.eof(); usuarios.moveNext()) {
        const QString grupo = usuarios.text(QStringLiteral("Grupo"));
        // The comparison is exact, so a typed "ana" does not match a stored "ANA".
        if ((grupo == QLatin1String("AVANZADOS") || grupo == QLatin1String("ADMINISTRADORES"))
            && usuarios.text(QStringLiteral("Usuario")) == codigo)
            return true;
    }
    return false;
}

} // namespace tpv
