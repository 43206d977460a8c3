#pragma once

#include <QString>

namespace tpv {

class App;

// Which TicketBAI record a document that takes back another one gets. The
// decision is made here and only here (DecideRegistroCorreccion), from the
// kind of operation:
// - a refund (a partial refund, a return of lines, the whole refund of a
//   sale that took place) is a rectifying invoice by differences naming the
//   invoice it corrects (R5 for a simplified invoice, R1 for a full one);
// - a document issued by mistake, for an operation that never took place,
//   is cancelled with the TicketBAI cancellation record.
// When the kind of operation is not known for certain it is a refund: a
// rectifying invoice keeps the sale and its correction on record, while a
// cancellation would take a real sale off it.

enum class OperacionCorreccion {
    Devolucion,       // the operation took place; all or part of it is given back
    EmitidoPorError,  // the operation never took place
};

enum class RegistroCorreccion {
    FacturaRectificativa,
    AnulacionTicketBai,
};

// What the decision takes: the corrected document (its code: type letter,
// series, number) and the kind of operation. A document value that carries
// the kind of its correction fills `operacion` from it; the annulment rows
// stored today fill it with OperacionDeAnulacionGuardada.
struct CorreccionTicketBai {
    QString corregido;
    OperacionCorreccion operacion = OperacionCorreccion::Devolucion;
};

RegistroCorreccion DecideRegistroCorreccion(const CorreccionTicketBai &correccion);

// The rectifying code of a correction of the document of that code: "R5"
// when it is a simplified invoice (a ticket, "T"), "R1" for a full invoice
// (a return or a reduction of the price, the ordinary ground).
QString CodigoRectificativaTicketBai(const QString &corregido);

// The kind of operation as the stored annulment rows tell it: the whole
// document taken back by the annul key (the original is marked annulled)
// while its period is still open is a document issued by mistake; anything
// else (a partial refund, a return of lines, a shop credit note, a whole
// annulment of a closed day) is a refund.
OperacionCorreccion OperacionDeAnulacionGuardada(bool originalAnulado, bool periodoAbierto);

} // namespace tpv
