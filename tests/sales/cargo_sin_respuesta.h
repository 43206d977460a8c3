#pragma once

#include "payment/operaciones_pendientes.h"

namespace tpv::test {

// A card charge of 2,50 for the table left pending: the terminal did not answer.
inline void AnotaCargoSinRespuesta(App &app, const QString &mesa)
{
    OperacionPendientePago op;
    op.Dispositivo = QString::fromLatin1(kPendienteTarjeta);
    op.Operacion = QStringLiteral("V");
    op.Referencia = QStringLiteral("TA Caja");
    op.Mesa = mesa;
    op.Centimos = 250;
    op.Motivo = QStringLiteral("Sin respuesta");
    AnotaOperacionPendiente(app, op);
}

} // namespace tpv::test
