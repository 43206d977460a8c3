#pragma once

#include "printing/texto_impresora.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace tpv {

class App;
class PuertoImpresora;
struct LineaTicket;

// What the raw kitchen and office tickets share: their print modes, their
// quantities, the qualifier texts of a line and the writer of their lines.

// ESC ! n: the print mode byte of a ticket row.
QString ModoTicketCocina(int n);

// A quantity in its plain number form ("1", "0,5").
QString CantidadTicketCocina(double valor);

// The descriptions of the line's qualifiers 1 to 5 that are set, in order,
// each passed through `convierte` (by default converted for a raw printer).
QStringList CalificadoresTicketCocina(App &app, const LineaTicket &l,
                                      QString (*convierte)(const QString &) = ConvierteAcentos);

// The take-away or dine-in label of a kitchen or office ticket header, when
// the take-away question applies (`aplica`): a take-away order always has
// its row (COCINA_LLEVAR, even empty); dine-in only a COCINA_SALA that says
// something. None: no row.
std::optional<QString> EtiquetaLlevarTicketCocina(App &app, bool aplica);

// Lines to an open port (`puerto`) or, without one, to the open raw spooler
// job. The first failed write is kept and later writes are skipped, so
// what got through is what prints.
class SalidaTicketCocina
{
public:
    SalidaTicketCocina(App &app, PuertoImpresora *puerto) : m_app(app), m_puerto(puerto) {}
    void linea(const QString &texto = {});  // the text, then CR LF
    void codigo(const QString &texto);      // no line end
    bool ok() const { return m_ok; }

private:
    App &m_app;
    PuertoImpresora *m_puerto;
    bool m_ok = true;
};

} // namespace tpv
