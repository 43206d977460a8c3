#pragma once

#include "core/app.h"
#include "services/cola_camaras.h"
#include "services/enlace_camaras.h"
#include "state/estado_camaras.h"
#include "state/parametros_cobro.h"

#include <QStringList>

namespace tpv::test {

// The CCTV link on, as a request camera system (type 3), so that the texts
// of the events a test causes wait in the till's camera request queue.
inline void ConCamarasEnCola(App &app)
{
    app.state<EstadoCamaras>().ConCamaras = true;
    app.state<ParametrosCobro>().CamaraSegurTipo = 3;
}

// The event texts queued so far, oldest first, taken off the queue.
inline QStringList TomaEventosCamaras(App &app)
{
    QStringList textos;
    FIFOStack &cola = ColaCamaras(app).cola();
    for (QString peticion = cola.Pop(); !peticion.isNull(); peticion = cola.Pop())
        textos << peticion.section(u'#', 3, 3);  // "#G#camera#text#text#@@..."
    return textos;
}

} // namespace tpv::test
