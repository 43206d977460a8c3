#pragma once

#include "state/linea_ticket.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

// State of the kitchen send, read by the renderers.
// Reached through app.state<EstadoEnvioCocina>().
struct EstadoEnvioCocina {
    // The kitchen key asked the take-away question in this send already.
    bool PreguntaLlevarHecha = false;
    // The key asks whether to change the preparation time (machine setting
    // EnvioHoraPedir of ValoresDefecto; the delivery-customer screen sets it).
    bool EnvioHoraPedir = false;
    // The kitchen lines of the renderer at work, from index 1: a copy of
    // LineasTicket, equal lines merged when CocinaAgrupacion is on.
    QList<LineaTicket> LineasCocina{LineaTicket{}};
    // The kitchen texts of the send's articles by code, read before its
    // first slip, so that no slip stops half printed for a read; empty
    // outside a send.
    QHash<QString, QString> TextosCocina;
    // The places whose printer did not take the last send ("" when all did).
    QStringList LugaresSinEnviar;
};

// How the send waits between a port ticket and a drawn one. A service
// (core/servicios.h) the kitchen registers at start-up; tests make it
// instant.
class EsperaEnvioCocina
{
public:
    virtual ~EsperaEnvioCocina() = default;
    virtual void Espera(int ms) = 0;
};

} // namespace tpv
