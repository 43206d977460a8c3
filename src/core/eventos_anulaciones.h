#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

namespace tpv {

class App;
namespace db {
class Connection;
}

// Event rows of the audit table Anulaciones: annulments of issued documents
// and lines, annulments tried without validating the drawer, re-issues and
// drawer events. Every row has quantity 1, both printed flags set, place
// "000", Z 0, family "00" (so the closings' cancellation totals leave it
// out), this till (CajaDefecto) and the name of the operator at work, with
// today's date and the time. A failure is told with the writer's own notice
// (its text, a carriage return and the error) and the caller goes on.

// "*** ANULA LINEA DOC": the first 75 characters of the text; the amount
// in cents.
void GrabaAnulacionLinea(App &app, const QString &texto, qint64 centimos);
// "*** ANULA DOC": the same for a whole document.
void GrabaAnulacionDocumento(App &app, const QString &texto, qint64 centimos);
// The row of GrabaAnulacionDocumento (documentoEntero) or of
// GrabaAnulacionLinea written on `c`, within the caller's transaction, for
// till `caja` at `cuando`: a failure reaches the caller, so the annulment
// and its row stand or fall together.
void GrabaAnulacionEnTransaccion(App &app, db::Connection &c, const QString &texto, qint64 centimos, bool documentoEntero,
                                 const QString &caja, const QDateTime &cuando);
// "*** Intento anulacion sin validar cajon " followed by the text, whole.
void GrabaIntentoAnulacion(App &app, const QString &texto);
// The prefix (such as "Repite doc ") followed by the text, whole.
void GrabaRegistroAnulaciones(App &app, const QString &texto, const QString &prefijo);
// "*** Apertura cajon": a manual drawer opening, written on `c` within the
// caller's transaction at `cuando`; a failure reaches the caller.
void GrabaEventoAperturaCajon(App &app, db::Connection &c, const QDateTime &cuando);
// "*** Cerrado cajon": the drawer seen closed.
void GrabaCierreCajon(App &app);

} // namespace tpv
