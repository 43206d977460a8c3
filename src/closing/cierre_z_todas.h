#pragma once

#include "closing/cierre_z.h"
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
};

// Runs one till's closing in its own transaction (RealizaCierreCaja) and
// puts `antes` in front of its report. Never throws: a failure comes back
// with its text, logged.
CierreCajaZHecho CierraCajaZ(App &app, const DatosCierreZ &datos, const QStringList &antes = {});

// What the Z screen asks for a closing of every till.
struct PeticionCierreTodasZ {
    QList<CajaListada> Cajas;  // every till, with the name the screen lists
    bool Test = false;
    bool ModoContarDinero = false;
    QDateTime Inicio;          // the session start of a till whose session row has none
};

// Closes every till with sales in turn, each in its own transaction, taking
// out the cash each should hold; a till without sales is not closed, but
// its session is (not in a test closing). The summary of all tills goes in
// front of the first report made; a summary that cannot be made is told to
// the operator. After each till's transaction, `trasCierre` gets its
// outcome: what is shown, printed and sent follows from there.
void CierraTodasCajasZ(App &app, const PeticionCierreTodasZ &peticion,
                       const std::function<void(const CierreCajaZHecho &)> &trasCierre);

} // namespace tpv
