#pragma once

#include "state/linea_ticket.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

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
    // While a send prints: the kitchen flag of each stored line of the
    // table as its claim left it (false only for the lines it claimed), read
    // by the renderers instead of the database.
    std::optional<QHash<qint64, bool>> FlagsEnvio;
    // A send is between its claim and its marking: another send started
    // meanwhile (a key pressed during a printer's wait) does nothing.
    bool EnvioEnCurso = false;
    // The last send found the table without lines (another till settled or
    // emptied it): nothing was printed and the screen's lines were dropped.
    bool MesaVaciada = false;
    // The last send gave back lines of a failed place that another till
    // had closed meanwhile: those dishes are sold and not in the kitchen.
    bool CerradaDuranteEnvio = false;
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
