#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QtGlobal>

namespace tpv {

// The catalogue lists the start-up load fills for the rest of the run; the
// sales screen reads them on the UI thread. Slots are numbered from 0: a list
// filled from rows 1..N keeps slot 0 empty, one filled from rows 0..N-1 keeps
// its last slot empty, and readers rely on those empty slots.

// One family of maestrofamilia, for the look-ups by code.
struct DatosFamilia {
    QString Codigo;
    QString Descripcion;
    QString DTactil;
    QString TipoCalifica;  // "0" when the column is null
};

// One family button of one till (familiacaja joined with maestrofamilia).
struct BotonFamilia {
    QString Codigo;
    QString Descripcion;
    QString DTactil;
    QString Dibujo;      // picture path, or "SINFOTO"
    QString Color;       // decimal screen colour (red in the low byte)
    QString ColorTexto;
    qint16 Norden = 0;   // position on the till
    qint16 NCaja = 0;    // till whose panels show the family
    qint16 TipoCalifica = 0;
    QString Padre;       // parent family; "XX" for a top-level one
    bool VerEnBarra = false;
    bool Invent = false;
};

// A time window of the article buttons (rapidoshorario): the articles whose
// mostrarcontarifa is Codigo are offered from HoraIni to HoraFin; a start
// later than the end runs across midnight.
struct FranjaRapidos {
    QTime HoraIni{0, 0};
    QTime HoraFin{0, 0};
    QString Codigo;
};

// A button of the combined-drinks screen; its prices in cents (the same
// integer as core's Centimos).
struct BotonCombinado {
    QString Codigo;
    QString Descripcion;
    QString DescripcionTactil;
    QString Foto;        // picture path; "" for none
    qint16 Orden = 0;
    QString Color;
    QString ColorTexto;
    // The prices of tariffs 1..10, in cents.
    qint64 Pvp1 = 0;
    qint64 Pvp2 = 0;
    qint64 Pvp3 = 0;
    qint64 Pvp4 = 0;
    qint64 Pvp5 = 0;
    qint64 Pvp6 = 0;
    qint64 Pvp7 = 0;
    qint64 Pvp8 = 0;
    qint64 Pvp9 = 0;
    qint64 Pvp10 = 0;
};

// Reached through app.state<CatalogoInicio>().
struct CatalogoInicio {
    // Every family, slots 1..N in the database's order.
    QList<DatosFamilia> ListaFamilias{DatosFamilia{}};
    // The family buttons by till, position and caption, slots 1..N; a
    // family shown on two tills is listed twice.
    QList<BotonFamilia> ListaFamiliasCaja{BotonFamilia{}};
    // Slots 1..N; an empty table gives the whole-day window "T".
    QList<FranjaRapidos> ListaRapidosHorario{FranjaRapidos{}};
    // Holidays as "dd/mm/yyyy", slots 1..N.
    QStringList ListaFestivos{QString()};
    // The auxiliaries: slot 0 "0003", 1 "0001", 2 "0006", 3 the free slot
    // "X" that takes the spirit the operator chooses.
    QList<BotonCombinado> ListaCombinados;
    // Mixers, slots 0..N-1 (the last slot empty).
    QList<BotonCombinado> ListaRefrescos;
    // Combined drinks by code, slots 0..N-1 (the last slot empty). The base
    // articles are not listed: they are looked up in the catalogue in memory
    // by code (DameArticuloBase).
    QList<BotonCombinado> ListaBebidasCombinadas;
    // How far the last load of these lists reached the base articles: all
    // of them (true, BasesAntesDe empty), those whose code comes before
    // BasesAntesDe (the base that failed the load), or none (false: the
    // load failed before them).
    bool BasesCargadas = true;
    QString BasesAntesDe;
};

} // namespace tpv
