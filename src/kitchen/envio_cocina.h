#pragma once

#include "core/numero_pedido.h"
#include "state/estado_envio_cocina.h"
#include "state/linea_ticket.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace tpv {

class App;
struct ImpresoraRemota;

// The kitchen send: the lines of the open table that the kitchen has not
// received yet go to the printers (or the kitchen screen) of their
// preparation places, the office printers get their copy, and the lines that
// reached their places are marked as sent.

// The kitchen flags of the open table's stored lines, read once, answering
// as EstaEnCocina does (lines joined with "#" are all asked; a line the
// table does not hold counts as sent). Reading throws db::DbError.
class FlagsCocina
{
public:
    explicit FlagsCocina(App &app);
    bool enCocina(const QString &lineas) const;

private:
    QHash<qint64, bool> m_flags;
};

// ------------------------------------------------------------ helpers

// Some line of LineasTicket holds the record's code inside its place text
// (substring test; the kitchen flag is not looked at).
bool HayLineasParaImpresora(App &app, const ImpresoraRemota &impresora);

// Registers the kitchen send's wait (EsperaEnvioCocina): Espera.
void RegistraEsperaEnvioCocina(App &app);
// Some line with a place other than "0" is not in the kitchen (memory flag).
bool HayAlgoNuevoEnLaComanda(App &app);
// Every line of the table has its stored kitchen flag. A read failure
// writes a day-log line naming this function and counts as not sent
// (false, unless the table has no lines).
bool EstaTodoImpreso(App &app);
// No line with a place other than "0" is without its stored kitchen flag.
bool NadaNuevoParaCocina(App &app);
// The name equals an office printer (ImpresorasOffice), both upper-cased.
bool EstaEnPuertosOffice(App &app, const QString &nombre);
// The upper-cased code occurs inside an entry of SiguientesPlatos.
bool CodigoEstaEnSiguientesPlatos(App &app, const QString &codigo);
// The printer takes next-course notices: its name occurs inside an entry of
// SiguientesPlatos, or the first kitchen printer of that name has a code
// that does.
bool NombreImpresoraEstaEnSiguientesPlatos(App &app, const QString &nombre);
// Merges the lines of LineasCocina equal in article, description, course,
// qualifiers and kitchen flag (weighed "W" and fast-food "F" lines stay
// apart) into one line with the summed quantity; Nlinea joins the members'
// numbers with "#". A line without a course is given course "0".
void AgrupaLineasCocina(App &app);
// LineasCocina made afresh from LineasTicket, merged when CocinaAgrupacion is on.
void PreparaLineasCocina(App &app);
// The course code is one of the course types held in memory.
bool EsCursoConocido(App &app, const QString &grupo);
// The line belongs to the no-course block: course 0, or a course that is not
// among the course types (so it is printed rather than lost).
bool VaSinCurso(App &app, const QString &grupo);

// The kitchen text of a line: the line's description for set-menu dishes
// ("P") and weighed lines ("W"), else the article's kitchen text, unless
// that is "VARIOS" (any case).
QString TextoCocinaLinea(App &app, const LineaTicket &linea);

// The kitchen printer profile of the table: CocinaPerfil when it is not 0;
// with 0, the Codigo of the first profile of ImpresorasRemotasPerfiles whose
// days and hours cover the present moment and whose places are empty or name
// the table's service place; 1 when none does, that profile is 0, or the
// profiles cannot be read (logged).
int DamePerfilImpresorasRemotas(App &app, const QString &mesa);
// The table's service place is one of the comma-separated place names
// (exact text); an empty list, or a table without a row, answers true.
bool EstaMesaEnLugares(App &app, const QString &lugares, const QString &mesa);
// The parameter COCINA_PERFIL as a number; 1 when missing or not a number.
int DamePerfilCocina(App &app);

// ------------------------------------------------------------ sends

// The per-place send. The table's new lines are first claimed for it under
// the table's lock (a table another till settled meanwhile sends nothing;
// the kitchen key tells so); each kitchen printer record of the active
// profile that serves a line gets its renderer; the office printers their
// part; then the lines are marked as sent, except the lines of a place
// whose printer did not take its ticket: those are given back as new, the
// operator is told, and a later send delivers them. Errors end the send
// with "Error al mandar productos cocina" and give the lines back.
void EnviaCocinaPorLugares(App &app, bool automatico);

// What the sales screen does around a send.
struct AccionesEnvioCocina {
    std::function<void()> MuestraMensajeEnviado;  // arms the after-send message
    std::function<void()> MarcaGridEnviado;       // paints the grid in the sent colour
};

// The split send (COCINA_MULT_DOC): port printers only, each place's lines
// as separate numbered tickets; no kitchen screen, no installed printer, no
// after-send timer and no kitchen-send counter. The take-away question
// asks whether or not something is new and adds no delivery charge; the
// office copy goes while some line is not in the kitchen, never the next
// courses. A send of the key says "Productos en su lugar de Preparación" at
// once. The orders table ends on the table plan when tables are charged
// from it (CobrarPlaning), else on the default table.
void EnviaCocinaPorPartes(App &app, bool automatico);


// The send COCINA_MULT_DOC chooses: the split one, or the per-place one
// followed by the armed after-send message.
void EnviaCocina(App &app, bool automatico, const AccionesEnvioCocina &acciones = {});

// The kitchen key: take-away and preparation-time questions, order number,
// camera event, the send, the grid in the sent colour. Nothing on an empty
// table.
void EnvioPreparacion(App &app, const AccionesEnvioCocina &acciones = {});
// The automatic send before payment and other actions: runs the send when
// the settings ask for it and the table holds new kitchen lines.
void EnvioAutococina(App &app, const AccionesEnvioCocina &acciones = {});
// Whether EnvioAutococina would send the open table's lines now: the
// settings ask for it on this table (CocinaAuto, on the default table also
// CocinaAutoBarra, or CocinaCodBarras) and a line is new to the kitchen.
bool EnvioAutococinaPendiente(App &app);
// Adds the delivery article to the table once (server database only).
void MeteArticuloReparto(App &app, const QString &codigo, const QString &mesa);

} // namespace tpv
