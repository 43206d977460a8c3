#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tpv {

class App;
class MatrizLineas;
class SuperficiePagina;
struct CambioPlatoEnviado;
struct LineaTicket;

// The kitchen lines of the set-menu change notices, each addressed to the
// preparation places of its dish. Up to 100 lines; later ones are dropped.
struct LineasAvisoMenu {
    static constexpr int kMaximo = 100;
    QStringList Textos;
    QStringList Lugares;

    void AnotaLineaCocina(const QString &texto, const QString &lugar);
    // The places of a line hold the printer code (upper case both).
    bool HayLineasParaImpresora(const QString &codigo) const;
    // The lines for the printer code, in the order they were noted.
    QStringList LineasDe(const QString &codigo) const;
};

// Same course, article and five qualifiers (quantities not compared).
bool MismaLineaMenu(const LineaTicket &a, const LineaTicket &b);

// The cancelled notice ("Se ha ANULADO el siguiente articulo") of a dish, or
// the changed notice ("Se ha MODIFICADO el siguiente articulo") of a dish
// before and after, noted for the places of the dish as it was.
void AnotaAnulacionPlato(App &app, LineasAvisoMenu &lineas, const LineaTicket &plato);
void AnotaModificacionPlato(App &app, LineasAvisoMenu &lineas, const LineaTicket &antes, const LineaTicket &ahora);

// Pairs every sent dish of the menu before the change (each with its stored
// line number) with the dish it is now: the record with the same line
// number, else an unpaired record of the same article. Answers the records
// now, index by index; an empty article where the dish is gone.
QList<LineaTicket> EmparejaPlatos(const QList<LineaTicket> &originales, const MatrizLineas &actuales);

// The notices of the sent dishes (quantity above 0) that changed: gone or
// now of quantity 0, cancelled; another course, article or qualifiers,
// changed. Dishes whose line number is in `avisados` are left out.
void CompruebaCambiosPlatos(App &app, const QList<LineaTicket> &originales, const MatrizLineas &actuales,
                            const QSet<QString> &avisados, LineasAvisoMenu &lineas);

// The drawn slip of a printer's notice lines: place, rule, order number
// (orders mode), table (without the take-away option), operator, time,
// "Enviado desde " and the lines.
void DibujaAvisoMenu(App &app, SuperficiePagina &p, const QString &lugar, const QStringList &lineas);

// The drawn slips of a dish the review changed: cancelled ("Anulación del
// siguiente Producto") and changed ("Modificación del siguiente Producto",
// the dish after, then "Articulo Original" and the dish before).
void DibujaAnulacionPlato(App &app, SuperficiePagina &p, const QString &lugar, const LineaTicket &plato);
void DibujaModificacionPlato(App &app, SuperficiePagina &p, const QString &lugar, const LineaTicket &original,
                             const LineaTicket &modificado);

// Tells the kitchen of a stored set-menu change: each change the review
// made to a sent dish goes to every kitchen printer entry of the dish's
// places (drawn slip, or its notice lines on a port or raw printer), then
// the other changes of sent dishes (CompruebaCambiosPlatos) go, each
// printer entry's lines on one slip. Each slip goes by the kitchen print
// route; one that fails is told where it fails and the others still go.
// When anything was sent the operator reads "Producto Modificado en cocina
// . Correctamente", or, when some slip failed, the notice that the kitchen
// was not told. True when every slip went out.
bool AvisaCambiosMenu(App &app, const QList<LineaTicket> &originales, const MatrizLineas &actuales,
                      const QList<CambioPlatoEnviado> &cambios);

} // namespace tpv
