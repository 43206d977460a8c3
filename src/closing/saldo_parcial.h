#pragma once

#include "closing/impresion_x.h"
#include "closing/informe_x.h"

#include <QString>

namespace tpv {

class App;

// What the X screen hands over when the operator confirms the report: the
// till, the report computed for it and the cash count entered.
struct ResultadoX {
    QString Caja;
    bool Ciega = false;     // the figures stayed hidden
    int NumeroX = 0;
    ModeloX Modelo;
    ConteoPantallaX Conteo;
};

// Prints the X on the receipt printer's route: a port, a print-job printer,
// a raw printer known by name, else a page drawn on the invoice printer.
// False with the reason in `error` when it could not be printed.
bool ImprimeSaldoParcial(App &app, const ResultadoX &x, QString &error);

// Whether the route the X prints on stores a count by denomination left
// unconfirmed (the short port layout, the print-job printer and the page
// do; the port's full and blind layouts and the raw printer do not).
bool GrabaConteoSinConfirmar(App &app, const ResultadoX &x);

// Stores the X (its cash count and the till's X counter) in one transaction.
// Throws db::DbError, having stored nothing.
void GrabaSaldoParcial(App &app, const ResultadoX &x);

// After the X is stored: the report to the e-mail outbox and its figures to
// the CCTV link, each when configured.
void EnviaSaldoParcial(App &app, const ResultadoX &x);

} // namespace tpv
