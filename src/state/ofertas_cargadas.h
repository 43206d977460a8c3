#pragma once

#include <QList>
#include <QString>

namespace tpv {

// One offer of table ofertas.
struct Oferta {
    QString Norden;
    QString Descripcion;
    QString Familia;
    QString Articulo;
    QString Tipo;          // "PESO TARIF": a weight tariff
    bool dtofamilia = false;
    QString HoraInicio;    // "hh:mm", or "NO" for no time limit
    QString HoraFin;
    QString Dias;          // weekday letters L M X J V S D
    double DTo = 0;
    QString DiasFijos;     // "DD/MM" dates separated by "*", or "NO"
    bool SinLimiteHora = false;
    bool SoloClientes = false;
    double artregalo = 0;  // weight tariffs: the weight threshold
};

// The offers lists; element 0 of each stays empty.
// Reached through app.state<OfertasCargadas>().
struct OfertasCargadas {
    QList<Oferta> ListaOfertas{Oferta{}};
    QList<Oferta> OfertasAplicadas{Oferta{}};
    QList<Oferta> OfertasCopia{Oferta{}};
    QList<Oferta> OfertasPeso{Oferta{}};
};

} // namespace tpv
