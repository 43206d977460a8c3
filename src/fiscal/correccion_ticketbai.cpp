#include "fiscal/correccion_ticketbai.h"

namespace tpv {

RegistroCorreccion DecideRegistroCorreccion(const CorreccionTicketBai &correccion)
{
    return correccion.operacion == OperacionCorreccion::EmitidoPorError ? RegistroCorreccion::AnulacionTicketBai
                                                                         : RegistroCorreccion::FacturaRectificativa;
}

QString CodigoRectificativaTicketBai(const QString &corregido)
{
    return corregido.startsWith(u'T') ? QStringLiteral("R5") : QStringLiteral("R1");
}

OperacionCorreccion OperacionDeAnulacionGuardada(bool originalAnulado, bool periodoAbierto)
{
    return originalAnulado && periodoAbierto ? OperacionCorreccion::EmitidoPorError : OperacionCorreccion::Devolucion;
}

} // namespace tpv
