/*
 * Decides whether a guarded operation may go on, from the operators' loaded rights and the answer
 * given in a password dialog. A caller first asks DebePedirClave and, if that is true,
 * PideClaveOperacion, which checks the right with CompruebaPrivilegio, shows the dialog and judges
 * the answer. PideClaveGrupo judges by group membership instead of by a single right. Dialog texts
 * travel through the shared EstadoDialogos, and the rights come from EstadoOperadoresHuella, which
 * is loaded again when its last load failed.
 */
#include "rights/clave_operacion.h"

#include "rights/frm_clave.h"
#include "rights/frm_clave_huella.h"
#include "rights/lector_huellas.h"
#include "rights/operadores_huella.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "platform/command_catalog.h"
#include "platform/recordset.h"
#include "platform/vb_format.h"

namespace tpv {

namespace {

const db::CommandDef kComandosClaveOperacion[] = {
    {"Claves", 1, "SELECT Valor FROM Claves WHERE codigo=?", nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosClaveOperacion);

// The first right of that code among the operators of that code, or null.
const PermisoGrupo *PermisoOperador(App &app, const QString &codigoOperador, const QString &permiso)
{
    const std::optional<double> codigo = fmt::parseNumber(codigoOperador);
    if (!codigo)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    const QString buscado = permiso.toUpper();
    // The search does not stop at the first operator with this code: if that entry lacks the
    // right, a later one with the same code can supply it. The pointer returned leads into this
    // shared list, so it must not be kept across a reload.
    for (const OperadorHuella &op : app.state<EstadoOperadoresHuella>().ListaOperadoresHuella) {
        if (op.Codigo != *codigo)
            continue;
        for (const PermisoGrupo &p : op.Permisos)
            if (p.IdClaves.toUpper() == buscado)
                return &p;
    }
    return nullptr;
}

const QString kPermisosNoLeidos =
    QStringLiteral("No se han podido leer los permisos de los operadores. Inténtelo de nuevo.");

// The rights are known: a load that failed is tried again first, and while
// it keeps failing nothing is granted.
bool PermisosLeidos(App &app)
{
    if (!app.state<EstadoOperadoresHuella>().CargaFallida)
        return true;
    CargaOperadoresPermisos(app);
    // The flag is read again because the load reports its outcome there.
    return !app.state<EstadoOperadoresHuella>().CargaFallida;
}

// Shows the password dialog titled `texto` and returns its answer.
std::optional<QString> PreguntaClave(App &app, const QString &texto)
{
    // The dialog takes its prompt from this shared field, so it has to be set before the dialog is
    // created.
    app.state<EstadoDialogos>().TextoMensaje = texto;
    return MuestraPantallaClave(app);
}

// True when the group is one of the list's '#'-ended names (whole names).
bool GrupoEnLista(const QString &grupo, const QString &grupos)
{
    // An empty group is refused first, since a list such as "A##" contains an empty name that it
    // would match.
    if (grupo.isEmpty())
        return false;
    // "ADMINISTRADORES#AVANZADOS#" splits into the two names and an empty tail, which the loop
    // leaves out. In "A#B" only A counts, as B has no "#" after it.
    const QStringList nombres = grupos.split(u'#');
    for (int i = 0; i + 1 < nombres.size(); ++i)  // the text after the last '#' ends no name
        if (nombres[i] == grupo)
            return true;
    return false;
}

} // namespace

bool EsValorDeClave(App &app, const QString &permiso, const QString &credencial)
{
    auto &entorno = app.state<DataEnvironment>();
    db::Recordset &rs = entorno.rs(QStringLiteral("Claves"));
    // A recordset left open by an earlier check is closed so that the query runs afresh for this
    // right.
    if (rs.isOpen())
        rs.close();
    entorno.run(QStringLiteral("Claves"), {permiso});
    db::Recordset &claves = entorno.rs(QStringLiteral("Claves"));
    if (claves.eof())
        return false;
    const QString valor = claves.text(QStringLiteral("Valor"));
    // These values are ruled out before the comparison, so an empty answer cannot match a blank
    // key, nor a typed "0" a key of "0".
    if (valor == QLatin1String("0") || valor.trimmed().isEmpty())
        return false;
    return valor == credencial;
}


bool DebePedirClave(App &app, const QString &codigoOperador, const QString &permiso)
{
    if (!PermisosLeidos(app)) {
        EscribeLog(app, QStringLiteral("Permisos no leídos ") + permiso);
        // Answering true does not open the operation: PideClaveOperacion goes on to test the
        // rights itself and refuses while they stay unread.
        return true;
    }
    if (!codigoOperador.isEmpty()) {
        if (const PermisoGrupo *p = PermisoOperador(app, codigoOperador, permiso))
            return p->Permitido ? p->OBligaMeterClave : true;
    }
    // Nobody at work, or no row for the right: a credential decides.
    EscribeLog(app, QStringLiteral("Clave no encontrada ") + permiso);
    return true;
}

bool PermisosDisponibles(App &app, const QString &accion)
{
    if (PermisosLeidos(app))
        return true;
    EscribeLog(app, QStringLiteral("Sin permisos leídos ") + accion);
    Aviso(app, kPermisosNoLeidos);
    return false;
}

bool CompruebaPrivilegio(App &app, const QString &codigoOperador, const QString &permiso)
{
    // This comes before the empty-operator case, so unread rights refuse the operation even with
    // nobody at work.
    if (!PermisosDisponibles(app, permiso))
        return false;
    if (codigoOperador.isEmpty())
        return true;
    const PermisoGrupo *p = PermisoOperador(app, codigoOperador, permiso);
    if (!p)
        return true;
    if (p->Permitido)
        return p->OBligaMeterClave;
    EscribeLog(app, QStringLiteral("Sin privilegios "));
    Aviso(app, QStringLiteral("No tiene privilegios"));
    return false;
}

bool PideClaveOperacion(App &app, const QString &codigoOperador, const QString &permiso, const QString &texto)
{
    if (!CompruebaPrivilegio(app, codigoOperador, permiso))
        return false;
    const std::optional<QString> clave = PreguntaClave(app, texto);
    // No value means the dialog was cancelled, which ends quietly. An empty entry that was
    // accepted is still a value and is judged below.
    if (!clave)
        return false;
    const QString &respuesta = *clave;
    const bool modoHuella = ModoHuella(app);

    // In fingerprint mode a "#" marks a recognised finger, and the operator's code is what stands
    // before it: "12#" gives "12". An answer without "#" is judged below as a typed one.
    if (modoHuella && respuesta.contains(u'#')) {
        const QString operador = respuesta.left(respuesta.indexOf(u'#'));
        if (DamePermisoOperador(app, operador, permiso, true).startsWith(u'1'))
            return true;
        app.state<EstadoDialogos>().TipoMensaje = 1;
        app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("No tiene privilegios");
        EscribeLog(app, QStringLiteral("huella sin provilegios ") + permiso);
        MuestraMensaje(app);
        return false;
    }

    // The operators' rights are tried first; the Claves table is queried only when they do not
    // accept the answer.
    if (CompruebaPermiso(app, respuesta, permiso, codigoOperador) == QLatin1String("1")
        || EsValorDeClave(app, permiso, respuesta)) {
        if (!modoHuella)
            EscribeLog(app, permiso + QStringLiteral(" Ok"));
        return true;
    }
    Aviso(app, QStringLiteral("Clave No VALIDA"));
    // The log gets the name of the right and never the answer typed.
    EscribeLog(app, QStringLiteral("Fallo ") + permiso);
    return false;
}

bool PideClaveGrupo(App &app, const QString &texto, const QString &grupos)
{
    const std::optional<QString> clave = PreguntaClave(app, texto);
    if (!clave)
        return false;
    const QString &respuesta = *clave;
    QString grupo;
    if (ModoHuella(app)) {
        // Unlike PideClaveOperacion, this does not fall back to a typed answer in fingerprint
        // mode: without a recognised finger it is refused, with no message.
        if (!respuesta.contains(u'#'))
            return false;
        grupo = DameGrupoOperadorLista(app, respuesta.left(respuesta.indexOf(u'#')), true);
    } else {
        grupo = DameGrupoOperadorLista(app, respuesta, false);
    }
    // An operator for whom no group is found gives an empty name, if the lookup returns one, and
    // GrupoEnLista refuses that.
    return GrupoEnLista(grupo, grupos);
}

std::optional<QString> MuestraPantallaClave(App &app)
{
    if (ModoHuella(app)) {
        FrmClaveHuella dialogo(app);
        app.dialogs().show(dialogo);
        // The answer is read while the dialog object still exists; it is destroyed on return.
        return dialogo.Respuesta();
    }
    FrmClave dialogo(app);
    app.dialogs().show(dialogo);
    return dialogo.Respuesta();
}

} // namespace tpv
