#pragma once

#include "closing/cierre_z.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tpv {

class App;
class SuperficiePagina;

// What the closing screen tells about every till at once: the open-period
// sales of each till with their sum, and whether any till still has its
// session open. Both only read.

// The open-period sales of one till: every document but delivery notes.
struct VentasDeCaja {
    QString Caja;
    QString Descripcion;
    Centimos Total = 0;
};

// The open-period sales of the till `caja` (0 when it has none).
Centimos TotalVentasCaja(App &app, const QString &caja);
// Every till of Cajas with its sales, by till number.
QList<VentasDeCaja> CalculaVentasCajas(App &app);

// The listing on the receipt port: the company, "Ventas por Cajas" with the
// time and date, a line per till, "Acumulado de todas las Cajas" and the
// sum in bold, the feed.
QStringList LineasVentasCajasPuerto(App &app, const QList<VentasDeCaja> &cajas, const QDateTime &cuando);
// The same listing drawn on a page in "Courier New" 9 points.
void DibujaVentasCajas(App &app, SuperficiePagina &pagina, const QList<VentasDeCaja> &cajas, const QDateTime &cuando);

// The listing on the receipt printer's port, or on the invoice printer
// (ImpresoraFactura when installed, else the current printer). False, with
// the reason, when it could not be printed.
bool ImprimeVentasCajasPuerto(App &app, QString &error);
bool ImprimeVentasCajasImpresora(App &app, QString &error);

// True when no till of Cajas has its session open; a till without a session
// row counts as closed.
bool CompruebaSesionesCerradas(App &app);
// The tills of Cajas whose session is open, by till number.
QStringList CajasConSesionAbierta(App &app);

// The cash figures the closing screen shows for a till: its sales, its cash
// sales, the money put in and taken out, as the live closing counts them.
struct TotalesCajaCierre {
    Centimos VentasTotales = 0;
    Centimos VentasContado = 0;
    Centimos EntradasCaja = 0;
    Centimos SalidasCaja = 0;
    Centimos Teorico() const { return EntradasCaja + VentasContado - SalidasCaja; }
};
TotalesCajaCierre CalculaTotalesCajaCierre(App &app, const QString &caja);

} // namespace tpv
