/*
 * Keeps the operators in memory with their cards, rights and fingerprint templates, and answers
 * from that list who someone is and what they may do. CargaOperadores fills it from the database,
 * and the lookups then search it by code, card or group, so a load has to come first.
 * CompruebaPermiso can still ask the database when no loaded operator fits. ReconoceHuella
 * compares a captured finger with the loaded templates, while GuardaHuellaOperador writes to the
 * database only, so a new finger counts after the next load with templates.
 */
#include "rights/operadores_huella.h"

#include "rights/grupo_tablas.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "rights/grupos_usuarios.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "platform/vb_format.h"
#include "platform/statement_registry.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <exception>
#include <optional>

namespace tpv {

namespace {

const QString kOperadores = QStringLiteral("OPERADORES");
// The group lookups return this text for an unknown operator, so callers must compare with it and
// not test for an empty string.
const QString kNoEncontrado = QStringLiteral("-99");

// The operator code as the 16-bit number it is held as; nullopt when the
// text is no number or does not fit.
std::optional<short> CodigoEntero(const QString &texto)
{
    const std::optional<double> valor = fmt::parseNumber(texto);
    if (!valor)
        return std::nullopt;
    // The range is checked after rounding: 12.5 gives 12 and 13.5 gives 14, while 32767.5 becomes
    // 32768 and is refused.
    const double entero = std::nearbyint(*valor);  // to the even integer on a half
    if (entero < -32768 || entero > 32767)
        return std::nullopt;
    return static_cast<short>(entero);
}

// An operator code typed or stored as text, for the lookups that compare by
// number: a code that is no number is a conversion failure for the caller.
double CodigoNumerico(const QString &codigo)
{
    const std::optional<double> valor = fmt::parseNumber(codigo);
    if (!valor)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return *valor;
}

// The code is compared as a double and not rounded, so 12.5 finds nobody even if operator 12
// exists. The pointer leads into the list and is good only until the list changes.
const OperadorHuella *PorCodigo(const QVector<OperadorHuella> &lista, double codigo)
{
    for (const OperadorHuella &op : lista)
        if (op.Codigo == codigo)
            return &op;
    return nullptr;
}

const OperadorHuella *PorTarjeta(const QVector<OperadorHuella> &lista, const QString &tarjeta)
{
    // "0" and "" stand for no card: they are nobody's card code.
    if (tarjeta.isEmpty() || tarjeta == QLatin1String("0"))
        return nullptr;
    for (const OperadorHuella &op : lista)
        if (op.Tarjeta1 == tarjeta || op.Tarjeta2 == tarjeta)
            return &op;
    return nullptr;
}

// Ignores case on both sides. With repeated rows for a right, the first one counts, which is the
// one with the lowest nlinea after LeePermisosGrupo.
const PermisoGrupo *PermisoDe(const OperadorHuella &op, const QString &permiso)
{
    const QString buscado = permiso.toUpper();
    for (const PermisoGrupo &p : op.Permisos)
        if (p.IdClaves.toUpper() == buscado)
            return &p;
    return nullptr;
}

// A database failure is left to the caller, which must not go on with part of the rights.
QVector<PermisoGrupo> LeePermisosGrupo(App &app, const QString &grupo)
{
    QVector<PermisoGrupo> permisos;
    db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT IdClaves, Clave, Permitido, OBligaMeterClave FROM GrupoTablas WHERE IdGrupo = ? "
                       "ORDER BY nlinea"),
        {grupo});
    permisos.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        PermisoGrupo p;
        p.IdClaves = rs.text(QStringLiteral("IdClaves")).toUpper();
        p.Clave = rs.text(QStringLiteral("Clave"));
        p.OBligaMeterClave = rs.yes(QStringLiteral("OBligaMeterClave"));
        p.Permitido = rs.yes(QStringLiteral("Permitido"));
        permisos.append(p);
    }
    return permisos;
}

// Writes the template through the recovery file of the program folder and
// restores it from what was read back.
PlantillaHuellaPtr CargaHuellaOperador(App &app, const QByteArray &datos)
{
    const QString ruta = app.folder().file(QStringLiteral("huella_recupera.fpt"));
    QFile::remove(ruta);
    QFile escrito(ruta);
    if (!escrito.open(QIODevice::WriteOnly) || escrito.write(datos) != datos.size())
        throw std::runtime_error(QStringLiteral("No se puede escribir %1").arg(ruta).toStdString());
    // Closing flushes the buffered bytes, so the second QFile reads the complete template.
    escrito.close();
    QFile leido(ruta);
    if (!leido.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("No se puede leer %1").arg(ruta).toStdString());
    const QByteArray bytes = leido.readAll();
    const auto &lector = app.state<EstadoLectorHuellas>().Lector;
    // With a reader attached the bytes must be valid in its format, and restaura throws if they
    // are not. Without one they are kept as they are.
    return lector ? lector->restaura(bytes) : LectorHuellas::plantillaDe(bytes);
}

void AvisaFalloHuella(App &app, const QString &descripcion)
{
    // A plain notice: the caller's prompt and message kind are kept.
    auto &dialogos = app.state<EstadoDialogos>();
    const QString texto = dialogos.TextoMensaje;
    const short tipo = dialogos.TipoMensaje;
    Aviso(app, descripcion);
    dialogos.TextoMensaje = texto;
    dialogos.TipoMensaje = tipo;
}

// A load that failed empties the lists and says so; guarded operations
// refuse until a later load succeeds.
void FalloCarga(App &app, const QString &motivo)
{
    auto &estado = app.state<EstadoOperadoresHuella>();
    estado.ListaOperadoresHuella.clear();
    estado.CargaFallida = true;
    EscribeLog(app, QStringLiteral("No se han podido leer los operadores y sus permisos: ") + motivo);
}

// The day log names each group in use that lacks a row for a right the
// program checks (such a right asks for a password): at the start-up's
// load, and again only when the list changes.
void AvisaPermisosSinFila(App &app)
{
    QStringList faltan;
    QSet<QString> vistos;
    for (const OperadorHuella &op : app.state<EstadoOperadoresHuella>().ListaOperadoresHuella) {
        // Operators of the same group get the same rights in a load, so one of them stands for the
        // group.
        if (vistos.contains(op.Grupo))
            continue;
        vistos.insert(op.Grupo);
        QStringList derechos;
        for (const QString &derecho : DerechosComprobados())
            if (!PermisoDe(op, derecho))
                derechos << derecho;
        if (!derechos.isEmpty())
            faltan << op.Grupo + QStringLiteral(": ") + derechos.join(QStringLiteral(", "));
    }
    QString &anterior = app.state<EstadoOperadoresHuella>().AvisoPermisosSinFila;
    const QString aviso = faltan.join(QStringLiteral("; "));
    if (!aviso.isEmpty() && aviso != anterior)
        EscribeLog(app, QStringLiteral("Permisos sin fila en GrupoTablas (se pedirá clave): ") + aviso);
    // Stored even when empty, so a gap that is closed and later opens again is logged again.
    anterior = aviso;
}

// Builds the new list aside and puts it in place only when every row has been read. A failure to
// read the operators or a group's rights goes through FalloCarga, which leaves the list empty.
// Without conHuellas the new entries carry no templates, so those of the previous list are
// dropped.
void CargaOperadores(App &app, bool conHuellas)
{
    auto &lista = app.state<EstadoOperadoresHuella>().ListaOperadoresHuella;
    if (conHuellas) {
        lista.clear();
        try {
            ActualizaGrupoTablas(app);
        } catch (const std::exception &) {
            // The operators are loaded with the rights there are.
        }
    }
    db::Recordset rs;
    try {
        rs = BasePrincipal(app).execute(TPV_SQL("SELECT * FROM Operadores"));
    } catch (const std::exception &e) {
        FalloCarga(app, TextoError(e));
        return;
    }
    QVector<OperadorHuella> nueva;
    nueva.reserve(rs.recordCount());
    // Rights already read in this load, by group, so each group is queried once however many
    // operators it has.
    QHash<QString, QVector<PermisoGrupo>> permisosLeidos;
    for (; !rs.eof(); rs.moveNext()) {
        OperadorHuella op;
        // An operator with a null group counts as a member of OPERADORES.
        const QString grupo = rs.isNull(QStringLiteral("IdGrupo")) ? kOperadores : rs.text(QStringLiteral("IdGrupo"));
        if (const std::optional<short> codigo = CodigoEntero(rs.text(QStringLiteral("Codigo")))) {
            op.Codigo = *codigo;
            if (rs.isNull(QStringLiteral("codigoBarras"))) {
                op.Tarjeta1 = QStringLiteral("0");
                op.Tarjeta2 = QStringLiteral("0");
            } else {
                const QString tarjetas = rs.text(QStringLiteral("codigoBarras"));
                const qsizetype estrella = tarjetas.indexOf(u'*');
                // The column holds up to two cards split at the first asterisk: "123*456" gives
                // "123" and "456", and "123" alone gives "123" and "0". In "123*" the second card
                // is empty, which PorTarjeta treats like "0".
                if (estrella >= 0) {
                    op.Tarjeta1 = tarjetas.left(estrella);
                    op.Tarjeta2 = tarjetas.mid(estrella + 1);
                } else {
                    op.Tarjeta1 = tarjetas.isEmpty() ? QStringLiteral("0") : tarjetas;
                    op.Tarjeta2 = QStringLiteral("0");
                }
            }
            op.Nombre = rs.text(QStringLiteral("Nombre"));
            op.Grupo = grupo;
        }
        // A code that is no 16-bit number leaves the entry blank but for its rights.
        if (conHuellas) {
            // Slots are numbered from 1 to 10, here and in the other loops over Huellas.
            for (int hueco = 1; hueco <= 10; ++hueco) {
                const QString columna = ColumnaHuella(hueco);
                if (!rs.hasField(columna) || rs.isNull(columna))
                    continue;
                try {
                    op.Huellas[hueco] = CargaHuellaOperador(app, rs.value(columna).toByteArray());
                } catch (const std::exception &e) {
                    // One bad template costs only its own slot: the notice is shown, the slot
                    // stays empty and the load goes on.
                    AvisaFalloHuella(app, TextoError(e));
                }
            }
        }
        auto leidos = permisosLeidos.find(grupo);
        if (leidos == permisosLeidos.end()) {
            QVector<PermisoGrupo> permisos;
            try {
                permisos = LeePermisosGrupo(app, grupo);
            } catch (const std::exception &e) {
                // Rights half read are no rights: nothing is granted on them.
                FalloCarga(app, TextoError(e));
                return;
            }
            leidos = permisosLeidos.insert(grupo, permisos);
        }
        // Looked up with the local group and not with op.Grupo, which is blank when the code was
        // refused.
        op.Permisos = *leidos;
        nueva.append(std::move(op));
    }
    lista = std::move(nueva);
    app.state<EstadoOperadoresHuella>().CargaFallida = false;
    AvisaPermisosSinFila(app);
}

} // namespace

// Column names go by powers of two: slot 1 is Huella1, slot 4 is Huella8 and slot 10 is Huella512.
// The slot must be from 1 to 10.
QString ColumnaHuella(int hueco)
{
    return QStringLiteral("Huella") + QString::number(1 << (hueco - 1));
}

void CargaOperadoresPermisos(App &app)
{
    CargaOperadores(app, false);
}

void CargaOperadoresHuellas(App &app)
{
    CargaOperadores(app, true);
}

// Fills the first slot that is null or empty and returns its number. The result is 0 both for an
// unknown operator and for one whose ten slots are taken; nothing is written then.
int GuardaHuellaOperador(App &app, const QString &codigo, const QByteArray &datos)
{
    // A column name cannot be a bound parameter, so there is one statement per slot. Their order
    // must follow ColumnaHuella, because slot n uses entry n - 1.
    static const QString kEscribe[10] = {
        TPV_SQL("UPDATE Operadores SET Huella1 = ? WHERE Codigo = ?"),
        TPV_SQL("UPDATE Operadores SET Huella2 = ? WHERE Codigo = ?"),
        TPV_SQL("UPDATE Operadores SET Huella4 = ? WHERE Codigo = ?"),
        TPV_SQL("UPDATE Operadores SET Huella8 = ? WHERE Codigo = ?"),
        TPV_SQL("UPDATE Operadores SET Huella16 = ? WHERE Codigo = ?"),
        TPV_SQL("UPDATE Operadores SET Huella32 = ? WHERE Codigo = ?"),
        TPV_SQL("UPDATE Operadores SET Huella64 = ? WHERE Codigo = ?"),
        TPV_SQL("UPDATE Operadores SET Huella128 = ? WHERE Codigo = ?"),
        TPV_SQL("UPDATE Operadores SET Huella256 = ? WHERE Codigo = ?"),
        TPV_SQL("UPDATE Operadores SET Huella512 = ? WHERE Codigo = ?"),
    };
    auto &base = BasePrincipal(app);
    db::Recordset rs = base.execute(
        TPV_SQL("SELECT Huella1, Huella2, Huella4, Huella8, Huella16, Huella32, Huella64, Huella128, Huella256, "
                "Huella512 FROM Operadores WHERE Codigo = ?"),
        {codigo});
    if (rs.eof())
        return 0;
    for (int hueco = 1; hueco <= 10; ++hueco) {
        const QString columna = ColumnaHuella(hueco);
        if (!rs.isNull(columna) && !rs.value(columna).toByteArray().isEmpty())
            continue;
        base.execute(kEscribe[hueco - 1], {datos, codigo});
        return hueco;
    }
    return 0;
}

// Blanks the text fields of the shared record and returns a reference to it, so what the caller
// writes is seen by everyone who reads OperadorIdentificado.
OperadorHuella &EmpiezaLecturaHuella(App &app)
{
    OperadorHuella &identificado = app.state<EstadoOperadoresHuella>().OperadorIdentificado;
    identificado.Nombre.clear();
    identificado.Tarjeta1.clear();
    identificado.Tarjeta2.clear();
    identificado.Grupo.clear();
    return identificado;
}

// Stops at the first template that matches. *estado becomes 1 at each one that does not, so a
// match on the third template also leaves it at 1: the returned position tells whether the finger
// was recognised. Indice is a place in the current list and loses its meaning after a reload.
// estado may be null.
HuellaReconocida ReconoceHuella(App &app, const QByteArray &muestra, int *estado)
{
    HuellaReconocida encontrada;
    const auto &lector = app.state<EstadoLectorHuellas>().Lector;
    if (!lector)
        return encontrada;
    const auto &lista = app.state<EstadoOperadoresHuella>().ListaOperadoresHuella;
    for (int i = 0; i < lista.size(); ++i) {
        for (int hueco = 1; hueco <= 10; ++hueco) {
            const PlantillaHuellaPtr &plantilla = lista[i].Huellas[hueco];
            if (!plantilla)
                continue;
            if (lector->verifica(muestra, *plantilla)) {
                encontrada.Indice = i;
                encontrada.Hueco = hueco;
                return encontrada;
            }
            if (estado)
                *estado = 1;
        }
    }
    return encontrada;
}

// Copies the operator found into the shared record and returns a copy of that record. An unknown
// code leaves the record as it was, so the previous content comes back. Throws when the code is no
// number.
OperadorHuella DameRegistroOperador(App &app, const QString &codigo)
{
    auto &estado = app.state<EstadoOperadoresHuella>();
    if (const OperadorHuella *op = PorCodigo(estado.ListaOperadoresHuella, CodigoNumerico(codigo)))
        estado.OperadorIdentificado = *op;
    return estado.OperadorIdentificado;
}

bool TienePermiso(App &app, const QString &codigo, const QString &permiso)
{
    const double numero = CodigoNumerico(codigo);
    for (const OperadorHuella &op : app.state<EstadoOperadoresHuella>().ListaOperadoresHuella) {
        if (op.Codigo != numero)
            continue;
        // An entry without a row for the right does not end the search: a later entry with the
        // same code may have one. The log line is written only when none has.
        if (const PermisoGrupo *p = PermisoDe(op, permiso))
            return p->Permitido;
    }
    EscribeLog(app, QStringLiteral("Clave no encontrada ") + permiso);
    return false;
}

// Joins the answer of CompruebaPermiso and the group with a hash sign: "1#AVANZADOS" when granted,
// "#AVANZADOS" when not. An operator that is not found gives "-99" with no hash sign.
QString DamePermisoOperador(App &app, const QString &clave, const QString &permiso, bool esCodigo)
{
    const auto &lista = app.state<EstadoOperadoresHuella>().ListaOperadoresHuella;
    const OperadorHuella *op = esCodigo ? PorCodigo(lista, CodigoNumerico(clave)) : PorTarjeta(lista, clave);
    if (!op)
        return kNoEncontrado;
    const QString grupo = op->Grupo;  // the list may be reloaded below
    return CompruebaPermiso(app, grupo, permiso, QString()) + u'#' + grupo;
}

QString DameGrupoOperadorLista(App &app, const QString &clave, bool esCodigo)
{
    const auto &lista = app.state<EstadoOperadoresHuella>().ListaOperadoresHuella;
    const OperadorHuella *op = esCodigo ? PorCodigo(lista, CodigoNumerico(clave)) : PorTarjeta(lista, clave);
    return op ? op->Grupo : kNoEncontrado;
}

// Unlike DameGrupoOperadorLista, gives an empty string when nobody is found.
QString DameCodigoOperadorLista(App &app, const QString &clave, bool esCodigo)
{
    const auto &lista = app.state<EstadoOperadoresHuella>().ListaOperadoresHuella;
    const OperadorHuella *op = esCodigo ? PorCodigo(lista, CodigoNumerico(clave)) : PorTarjeta(lista, clave);
    return op ? QString::number(op->Codigo) : QString();
}

// Cards come before user names. The user name is compared whole, after trimming, and the card as
// it was typed.
QString DameGrupoCredenciales(App &app, const QString &credencial)
{
    if (const OperadorHuella *op = PorTarjeta(app.state<EstadoOperadoresHuella>().ListaOperadoresHuella, credencial))
        return op->Grupo;
    const QString usuario = credencial.trimmed();
    const auto &usuarios = app.state<EstadoGruposUsuarios>().ListaGruposUsuarios;
    for (int i = 1; i < usuarios.size(); ++i) {
        if (usuarios[i].Usuario != usuario)
            continue;
        const QString &grupo = usuarios[i].Grupo;
        // These groups are reported under the administrators' name; others come back as stored.
        if (grupo == QLatin1String("SUPERUSUARIO") || grupo == QLatin1String("FRANQUICIADO"))
            return QStringLiteral("ADMINISTRADORES");
        return grupo;
    }
    return QString();
}

// Returns "1" when the right is granted and an empty string otherwise. The credential is tried as
// a group name, then as a card, and only then is codigoOperador used to find the operator. With
// credential "4321" and operator "7", if no group or card is "4321", operator 7's rights are
// checked and "4321" serves as the typed key.
QString CompruebaPermiso(App &app, const QString &credencial, const QString &permiso, const QString &codigoOperador)
{
    const QString si = QStringLiteral("1");
    const QString derecho = permiso.toUpper();
    const auto &lista = app.state<EstadoOperadoresHuella>().ListaOperadoresHuella;

    const OperadorHuella *op = nullptr;
    // Any operator of the group will do, since they share the same rights.
    for (const OperadorHuella &o : lista)
        if (o.Grupo == credencial) {
            op = &o;
            break;
        }
    if (!op)
        op = PorTarjeta(lista, credencial);
    if (!op && !codigoOperador.isEmpty()) {
        // A code that is no number is passed over here, where the other lookups throw.
        if (const std::optional<double> numero = fmt::parseNumber(codigoOperador))
            op = PorCodigo(lista, *numero);
    }

    if (op) {
        const PermisoGrupo *p = PermisoDe(*op, derecho);
        // Once an operator is found, a right without a row is a refusal; the database is not
        // asked.
        if (!p || !p->Permitido)
            return QString();
        if (!p->OBligaMeterClave)
            return si;
        // The right wants its key, so the credential itself must equal it. A group name or card
        // that found the operator is not enough unless it is also the key.
        return credencial == p->Clave ? si : QString();
    }

    // No loaded operator fits: the rights table alone decides.
    try {
        auto &c1 = BasePrincipal(app);
        db::Recordset grupo = c1.execute(
            TPV_SQL("SELECT IdGrupo, IdClaves, Permitido FROM GrupoTablas WHERE IdGrupo = ? ORDER BY nlinea"),
            {credencial});
        // Rows for this group mean the credential was a group name, and they settle the answer: a
        // right missing among them is refused.
        if (!grupo.isEmpty()) {
            for (; !grupo.eof(); grupo.moveNext())
                if (grupo.text(QStringLiteral("IdClaves")).toUpper() == derecho)
                    return grupo.yes(QStringLiteral("Permitido")) ? si : QString();
            return QString();
        }
        // No such group, so the credential is now taken as the key of the right.
        db::Recordset filas = c1.execute(
            TPV_SQL("SELECT IdClaves, Clave, Permitido FROM GrupoTablas WHERE IdClaves = ? ORDER BY nlinea"),
            {derecho});
        for (; !filas.eof(); filas.moveNext()) {
            // Skips rows whose stored name is not exactly the upper-case one.
            if (filas.text(QStringLiteral("IdClaves")) != derecho)
                continue;
            // Only the first row of the right is looked at.
            return filas.text(QStringLiteral("Clave")) == credencial && filas.yes(QStringLiteral("Permitido"))
                       ? si
                       : QString();
        }
        return QString();
    } catch (const std::exception &) {
        // A database failure counts as a refusal.
        return QString();
    }
}

} // namespace tpv
