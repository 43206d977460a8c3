#pragma once

#include "closing/cierre_z.h"
#include "closing/cierre_z_ciega.h"
#include "closing/datos_caja.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tpv {

class App;

// How one till's closing ended, once its transaction is over.
struct CierreCajaZHecho {
    DatosCierreZ Datos;
    bool Hecho = false;
    ResultadoCierreZ Resultado;  // when done: the report starts with what went before it
    QString Error;               // when not
    EtapaCierreZ Etapa;          // where it stopped, when not
    long NumeroError = 0;        // the failure's number (NumeroError), when not
};

// Runs one till's closing in its own transaction (RealizaCierreCaja) and
// puts `antes` in front of its report. Never throws: a failure comes back
// with its text, logged. The day log names `cajaRegistro` as the till whose
// run begins (the closed till when empty): the Z screen's single closing
// names this terminal's till, whose session it closes.
CierreCajaZHecho CierraCajaZ(App &app, const DatosCierreZ &datos, const QStringList &antes = {},
                             const QString &cajaRegistro = {});

// What the Z screen asks for a closing of every till.
struct PeticionCierreTodasZ {
    QList<CajaListada> Cajas;  // every till, with the name the screen lists
    bool Test = false;
    bool ModoContarDinero = false;
    // What the screen counted in all tills: the count by denomination
    // (first text empty: none), the cash and its difference from what all
    // of them should hold. Every till's report shows them.
    ConteoDinero Conteo{};
    Centimos Contado = 0;
    Centimos Descuadre = 0;
    QDateTime Inicio;          // the session start of a till whose session row has none
    QDate FechaPantalla;       // the day the closing screen was opened on
    // Each till's transaction reports its stages here, as a single till's does.
    std::function<void(int)> EtapaCierre;
};

// Closes every till with sales in turn, each in its own transaction, taking
// out the cash each should hold; a till without sales is not closed, but
// its session is (not in a test closing). The summary of all tills goes in
// front of the first report made; a summary that cannot be made is told to
// the operator. After each till's transaction, `trasCierre` gets its
// outcome: what is shown, printed and sent follows from there.
void CierraTodasCajasZ(App &app, const PeticionCierreTodasZ &peticion,
                       const std::function<void(const CierreCajaZHecho &)> &trasCierre);

// The start of a till's session as its closing records it: the session
// row's, else now.
QDateTime InicioSesionCierre(App &app, const QString &caja);

// How one till's blind closing ended, once its transaction is over.
struct CierreCajaCiegaHecho {
    DatosCierreCiego Datos;
    bool Hecho = false;
    ResultadoCierreCiego Resultado;  // when done
    QString Error;                   // when not
    long NumeroError = 0;            // the failure's number (NumeroError), when not
    bool AntesDeTransaccion = false; // the failure came before the till's transaction began
};

// Runs one till's blind closing in its own transaction (RealizaCierreCiego).
// Never throws: a failure comes back with its text, logged.
CierreCajaCiegaHecho CierraUnaCajaCiega(App &app, const DatosCierreCiego &datos);

// How a blind closing of every till ended.
struct CierreTodasCiegaHecho {
    bool Hecho = true;          // every till with sales was closed
    bool TotalesLeidos = true;  // false: the figures of a till could not be read and the run stopped there
    QString ErrorTotales;       // why
};

// The blind closing of every till of `cajas` in turn, each in its own
// transaction, with the screen's figures of `base` (the cash carried over
// included) and its session closed. A till without sales only has its
// session closed, and `sinVentas` gets the till and the Z number it would
// take. After each till's transaction `trasCierre` gets its outcome and
// answers whether the run goes on; the run stops at a till whose figures
// cannot be read.
CierreTodasCiegaHecho CierraTodasCajasCiega(App &app, const DatosCierreCiego &base, const QStringList &cajas,
                                            const std::function<bool(const CierreCajaCiegaHecho &)> &trasCierre,
                                            const std::function<void(const QString &, int)> &sinVentas = {});

} // namespace tpv
