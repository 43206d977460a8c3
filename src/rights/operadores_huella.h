#pragma once

#include "rights/lector_huellas.h"

#include <QString>
#include <QVector>
#include <array>

namespace tpv {

class App;

// One right of a permission group: one row of GrupoTablas.
struct PermisoGrupo {
    QString IdClaves;               // right code, upper case
    QString Clave;                  // the password that opens it for the group
    bool Permitido = false;         // granted to the group
    bool OBligaMeterClave = false;  // granted only after the password
};

// One operator of table Operadores with its permission group and rights.
struct OperadorHuella {
    short Codigo = 0;
    QString Nombre;
    QString Tarjeta1;  // first card or wristband code, "0" when none
    QString Tarjeta2;  // second card or wristband code, "0" when none
    // Fingerprint template slots 1 to 10 (index = slot; index 0 unused):
    // slot 1 Huella1, 2 Huella2, 3 Huella4 ... 10 Huella512. Null = none.
    std::array<PlantillaHuellaPtr, 11> Huellas;
    QString Grupo;     // permission group, "OPERADORES" when the row has none
    QVector<PermisoGrupo> Permisos;  // the group's rights, in reading order
};

// The operators with their rights, loaded by CargaOperadoresPermisos or
// CargaOperadoresHuellas. Reached through app.state<EstadoOperadoresHuella>().
struct EstadoOperadoresHuella {
    // One entry per row of Operadores, in reading order, from index 0.
    // Lookups take the first match.
    QVector<OperadorHuella> ListaOperadoresHuella;
    // The operator last identified (empty record until one is).
    OperadorHuella OperadorIdentificado;
    // The last load could not read Operadores or a group's rights: the
    // lists are not to be trusted, and guarded operations refuse until a
    // load succeeds.
    bool CargaFallida = false;
    // The last list of rights without a row written to the day log, so a
    // reload that finds the same says nothing more.
    QString AvisoPermisosSinFila;
};

// The fingerprint column of a template slot (1..10): "Huella1" ... "Huella512".
QString ColumnaHuella(int hueco);

// Rebuilds ListaOperadoresHuella from Operadores with the group rights of
// GrupoTablas and without fingerprint templates. Nothing is shown; when
// Operadores or a group's rights cannot be read the list ends empty and
// CargaFallida is set (the day log says why).
void CargaOperadoresPermisos(App &app);
// Runs ActualizaGrupoTablas (a failure of it is passed over), then rebuilds
// ListaOperadoresHuella with the group rights and the fingerprint
// templates. A template that cannot be restored shows its failure in a
// message and leaves its slot empty.
void CargaOperadoresHuellas(App &app);

// Stores an enrolled print (the reader's own bytes) in the first empty
// template slot of the operator with that code; returns the slot, or 0 when
// his ten slots are full or no operator has that code. Database errors reach
// the caller. The lists are not reloaded.
int GuardaHuellaOperador(App &app, const QString &codigo, const QByteArray &datos);

// The fingerprint scan of the screens with the reader: the captured finger
// is verified against every stored template, operators in list order and
// slots in ascending order; the first match wins. Each template that does
// not match sets *estado to 1 (when given). Needs a reader attached
// (EstadoLectorHuellas); without one nothing is recognised.
struct HuellaReconocida {
    int Indice = -1;  // entry of ListaOperadoresHuella, -1 when none matched
    int Hueco = 0;    // template slot 1..10 that matched
    explicit operator bool() const { return Indice >= 0; }
};
HuellaReconocida ReconoceHuella(App &app, const QByteArray &muestra, int *estado = nullptr);
// A fingerprint reading starts: the operator identified last loses his
// name, card codes and group; answers his record, which a match then fills.
OperadorHuella &EmpiezaLecturaHuella(App &app);

// --- Questions on the loaded lists. None of them prompts the user. ---
// Operator codes given as text match by number ("007" is operator 7);
// card codes, group names and passwords match as exact text; right codes
// match in upper case.

// The record of the operator with that code, which also becomes
// OperadorIdentificado; an unknown code returns OperadorIdentificado as it was.
OperadorHuella DameRegistroOperador(App &app, const QString &codigo);
// Whether the operator's group grants the right; false, with the day-log
// line "Clave no encontrada <right>", when the group has no such right.
bool TienePermiso(App &app, const QString &codigo, const QString &permiso);
// "1#<group>" when the group of the operator found by code (esCodigo) or by
// card code grants the right, "#<group>" when not, "-99" when none is found.
QString DamePermisoOperador(App &app, const QString &clave, const QString &permiso, bool esCodigo);
// The group of the operator found by code (esCodigo) or card; "-99" when none.
QString DameGrupoOperadorLista(App &app, const QString &clave, bool esCodigo);
// The code of the operator found by code (esCodigo) or card; "" when none.
QString DameCodigoOperadorLista(App &app, const QString &clave, bool esCodigo);
// The group of a typed credential: an operator's card code, else a user of
// Usuarios (SUPERUSUARIO and FRANQUICIADO count as ADMINISTRADORES); "" when
// none. The users are those last loaded (RsUsuariosGrupos, held in
// ListaGruposUsuarios); the database is not read again.
QString DameGrupoCredenciales(App &app, const QString &credencial);
// The central rights decision: "1" when the credential grants the right,
// else "". The credential may be a group name, a member's card code, or the
// password of the right in the group of the operator at work (codigoOperador).
// A credential that fits no loaded operator is judged from GrupoTablas.
// Never throws: a failing step counts as not granted.
QString CompruebaPermiso(App &app, const QString &credencial, const QString &permiso,
                         const QString &codigoOperador);

} // namespace tpv
