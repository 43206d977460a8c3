#pragma once

#include <QString>

namespace tpv {

class App;

// The QR payments' records and what they pay (table Zapper; the closings
// are in cierre_zapper.h): the intake's steps for one result file of the QR
// payment program, its receipt, and a closed document named by a payment.

// The ZapperId (field 18) of a payment file; "" when it has fewer than 20
// fields or cannot be read.
QString LeeIdFicheroZapper(App &app, const QString &ruta);
bool ExisteZapperId(App &app, const QString &id);

// Records the payment of the file in table Zapper and prints its receipt;
// answers the order reference and the invoiced amount as read, both empty
// when the file could not be recorded. Never throws.
struct PagoZapperGrabado {
    QString referencia;
    QString facturado;
};
PagoZapperGrabado GrabaPagoZapper(App &app, const QString &ruta);

// Finds what the reference names and closes it when the payments cover it;
// tells the operator otherwise. Throws db::DbError.
void AsignaPagoZapper(App &app, const QString &referencia, const QString &facturado);

// A closed document named by a QR payment: a provisional document (its code
// begins with "X", not yet numbered) goes back to parking, in one
// transaction, under its own code as the parked ticket's order reference;
// an issued document is never taken out of the sales records: false, and
// the operator is told that the payment stays recorded.
bool PasaDocumentoAParking(App &app, const QString &referencia);

// Whether the open period holds `codigo` as a provisional document: by its
// row (type "X", never signed), never by the letters of its code.
bool EsDocumentoProvisional(App &app, const QString &codigo);

// Whose a parked ticket made of a closed document is: the document's own
// operator, or the operator of its first line.
enum class ResponsableAparcado { OperadorDocumento, PrimeraLinea };

// A provisional document of the open period turned back into a parked
// ticket in one transaction: its lines copied under a new parked number
// (order reference `norden`, note `observaciones`, responsible operator as
// `responsable` says), then the document and its lines deleted. 0 when the
// document is not there or is not provisional (nothing moved). Throws
// db::DbError.
// `mesa` and `comensales`, when given, receive the document's table and covers.
int AparcaDocumentoCerrado(App &app, const QString &codigo, const QString &norden, const QString &observaciones,
                           ResponsableAparcado responsable, QString *mesa = nullptr, int *comensales = nullptr);

// The receipt "Pago recibido por zapper" on the receipt printer; errors
// reach the caller.
void ImprimePagoZapper(App &app, const QString &pagado, const QString &mesa, const QString &cliente,
                       const QString &observaciones);

} // namespace tpv
