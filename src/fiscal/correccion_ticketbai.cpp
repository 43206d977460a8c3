/*
 * Stateless rules that choose a correction's record type, its rectification code, and the
 * operation read back from a stored rectification.
 */
#include "fiscal/correccion_ticketbai.h"

#include "core/cadena_certificada.h"

namespace tpv {

RegistroCorreccion DecideRegistroCorreccion(const CorreccionTicketBai &correccion)
{
    // Any operation other than EmitidoPorError yields a rectifying invoice.
    return correccion.operacion == OperacionCorreccion::EmitidoPorError ? RegistroCorreccion::AnulacionTicketBai
                                                                         : RegistroCorreccion::FacturaRectificativa;
}

QString CodigoRectificativaTicketBai(const QString &corregido)
{
    // Only the first character counts, case-sensitively: "T..." gives R5, while "F...", "t..." or
    // an empty code gives R1.
    return corregido.startsWith(u'T') ? QStringLiteral("R5") : QStringLiteral("R1");
}

OperacionCorreccion OperacionDeRectificacionGuardada(const QString &documento, const QString &rectificacion,
                                                     const QString &anula)
{
    // Devolucion is the fallback, so no third operation can be read back.
    return AnulaEmitidoPorError(documento, rectificacion, anula) ? OperacionCorreccion::EmitidoPorError
                                                                  : OperacionCorreccion::Devolucion;
}

} // namespace tpv
