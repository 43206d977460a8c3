#pragma once

#include <QString>

namespace tpv {

class App;

// Taking the next number of a document series. The number is taken with one
// atomic statement on the series' own counter; under certified invoicing the
// numbering lock is taken first, so that the issue order follows the chain.
// The caller stores the number with GrabaSiguienteCodigo (core/numeracion.h),
// which frees the lock.

// The type letter of a kind code: "0"/"F" invoice F, "1"/"T" ticket T,
// "2"/"A" delivery note A, "3"/"4"/"P" P, "5"/"X" certified X, "6"/"N" the
// counter-entry of a document cancelled as issued by mistake N; any other
// code counts as a ticket.
QString LetraTipoDocumento(const QString &tipo);

// Takes the next number of the counter letter + serie (created at 0 when
// missing) as text; with FacturacionCertificada on, the numbering lock
// first. Inside a transaction of Connection1 any failure is logged
// ("error obtener documento") and thrown, so that the transaction rolls back
// whole. Outside one, a lost connection is logged, the connection reopened
// and the step run again; any other failure is shown ("Error al asignar nº
// de ...") and answers an empty text.
QString DameNumeroContador(App &app, const QString &serie, const QString &tipo);

// The next number of the series as plain decimal text, never empty; the
// counter has moved past it already, so no other till can get it. With
// FacturacionCertificada on, numbers whose document is already in
// VentasSinZeta are skipped ("Colision temporal" in the day log). Throws
// db::DbError when no number could be taken after a few attempts (the user
// has been told each time; inside a transaction, the first failure), and
// NumeracionBloqueada at once when the operator
// stops waiting for a numbering lock another till holds.
QString DameSiguienteNumeroDocumento(App &app, const QString &serie, const QString &tipo);

} // namespace tpv
