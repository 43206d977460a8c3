#pragma once

#include "core/totales_documento.h"

#include <QDateTime>
#include <QString>

namespace tpv {

class App;

// One tip in the tips jar: the payment method it was paid by, the till, the
// person it is for and the document it came with ('' when none). Z stays 0
// while the tip belongs to the open period.
struct ApunteBote {
    QDateTime Momento;
    QString FormaPago;
    Centimos Importe = 0;
    QString NCaja;
    QString Responsable;
    qlonglong Z = 0;
    QString Documento;
};

// Writes the tip on the main session, inside the caller's transaction when
// one is open; a failure reaches the caller.
void GrabaBote(App &app, const ApunteBote &bote);

} // namespace tpv
