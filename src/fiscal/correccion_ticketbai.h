#pragma once

#include <QString>

namespace tpv {

class App;

// Which TicketBAI record a document that takes back another one gets. The
// decision is made here and only here (DecideRegistroCorreccion), from the
// kind of operation:
// - a refund (a partial refund, a return of lines, the whole refund of a
//   sale that took place, "Documento Completo") is a ticket or invoice of
//   its own number with a rectifying record by differences naming the
//   invoice it corrects (R5 for a simplified invoice, R1 for a full one);
// - a document issued by mistake, for an operation that never took place,
//   chosen as such by an operator holding its own right (C_ANULA_E), is
//   cancelled with the TicketBAI cancellation record, sent under its
//   counter-entry (core/cadena_certificada.h).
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
// series, number) and the kind of operation, filled from the stored rows by
// OperacionDeRectificacionGuardada.
struct CorreccionTicketBai {
    QString corregido;
    OperacionCorreccion operacion = OperacionCorreccion::Devolucion;
};

RegistroCorreccion DecideRegistroCorreccion(const CorreccionTicketBai &correccion);

// The rectifying code of a correction of the document of that code: "R5"
// when it is a simplified invoice (a ticket, "T"), "R1" for a full invoice
// (a return or a reduction of the price, the ordinary ground).
QString CodigoRectificativaTicketBai(const QString &corregido);

// The kind of operation as the stored rows of the correcting document tell
// it (its code, its Rectificacion letter, the document it names): only the
// counter-entry of a ticket or invoice cancelled as issued by mistake
// (letter "A") is one; every other correction ("D", none, an older row
// that does not say) is a refund.
OperacionCorreccion OperacionDeRectificacionGuardada(const QString &documento, const QString &rectificacion,
                                                     const QString &anula);

} // namespace tpv
