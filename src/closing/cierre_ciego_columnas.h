#pragma once

#include "closing/cierre_z_todas.h"

#include <QString>

namespace tpv {

class App;

// The blind Z closing printed in the "#" column layout of the raw ticket
// printer: the figures of the open period are those the blind closing's
// transaction worked out (RealizaCierreCiego), and the summary lays them
// out in columns over the receipt width; the expected cash never appears.

// Prints the summary of a committed blind closing as one raw job on the
// receipt printer, the logo first when ImprimeLogo is on, and without a
// cash machine writes its cash count to the day log. False, with the
// reason, when the job did not get through. With `anchoCompleto` its
// rules take in the margin and its count the whole width
// (LineasZetaCiegaSpool).
bool ImprimeResumenCiegoColumnas(App &app, const DatosCierreCiego &datos, const ResultadoCierreCiego &resultado,
                                 QString &error, bool anchoCompleto = false);

// How a blind column closing ended: the closing, then its printout.
struct CierreCiegoColumnas {
    CierreCajaCiegaHecho Cierre;
    bool Impreso = false;
    bool AlBuzon = false;  // the report was handed to the outbox
    QString Error;  // why the closing or its printout failed
};

// Closes the till blind through the one blind closing (CierraUnaCajaCiega),
// prints its summary in columns, its rules over the margin and the width and
// its count over the whole width (not in the automatic blind closing) and
// hands its report to the outbox (EnviaCierreCiegoAlBuzon).
CierreCiegoColumnas ImprimeCierreCiegoColumnas(App &app, const DatosCierreCiego &datos);

} // namespace tpv
