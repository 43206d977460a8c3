#pragma once

#include <QString>

namespace tpv {

namespace db {
class Connection;
}

class App;

// The named steps that bring an older main database to the program's
// layout. Each step tests before it changes, runs in one transaction of its
// own on the main database (Connection1), holding the schema turn so that
// tills starting together on the server apply it one after the other, and
// fills what it added. A step that fails changes nothing, writes one
// day-log line and returns false; the next step still runs. Every step can
// run again on an upgraded database and then changes nothing.

// OrdenesImpresion.operador (''), added when missing.
bool AgregaOperadorOrdenesImpresion(App &app);
// Aparcados.Responsable, filled from each row's Operador when added.
bool CreaCampoResponsableAparcados(App &app);
// ReferenciaLinea (and, on the server, IdTemporal set to 0) of the open-table
// lines; ReferenciaLinea and Nlinea_mesa of parked tickets and orders. Each
// column is a step of its own.
bool CreaCamposReferenciaLinea(App &app);
// SerieOffline of the terminals working now (EquiposRedOnline).
bool CreaCampoSerieOffline(App &app);
// VentasSinZeta and Ventas.Rectificacion (what a credit note does to the
// document it names), added when missing; checked at every start, since
// every document written stores it.
bool CreaCampoRectificacion(App &app);
// The closing mark of prepayment rows, added at any start that lacks it;
// the rows already there are marked as closed before the new ones.
bool CreaZetaPrepagos(App &app);
// The reservation columns (Reservas.nReserva, filled from each row's id
// when added, and every later column of the reservation book, with their
// declared defaults) and LugaresServicios.reservasolopalvo, each a step of
// its own when missing.
bool CreaCamposReservasPlano(App &app);
// DefMesas.CantidadEnvioCocina, 0 on every table when added.
bool CreaCampoEnvioCocina(App &app);
// Server: mesas.CantidadPedida as a real number (an older whole-number
// column keeps its values), added with 0 when missing.
bool ConvierteCantidadPedida(App &app);
// VentasSinZeta and Ventas.nComensales widened from a small whole number
// (server), and Aparcados.grupo added when missing.
bool ActualizaComensalesVentas(App &app);

// Sales lines (LineasVentas, then LineasVentasSinZeta) whose unit price holds
// the quantity: where the line amount gives another price (compared at two
// decimals), PUnitario becomes amount / quantity. Amounts, quantities and
// document totals are never changed. Returns the lines repaired, -1 when
// the step failed.
int CorrigePrecioUnitarioLineas(App &app);
// The tables IVASTOTALES and MesasBorradas, each when missing.
bool CreaTablasIvasTotales(App &app);

// The batch tables and article barcodes 2 to 6 (while codigobarras2 is
// missing), MaestroFamilia.Padre, then ActualizaCalificadores.
bool ActualizaEstructuraArticulosFamilias(App &app);
// AlmacenProductos.FechaHora (the time of the upgrade) and Remoto (0).
bool CreaCamposAlmacenProductos(App &app);
// Families without parent (Padre null) get "XX".
bool RellenaPadreFamilias(App &app);
// The article "0099" that carries prepayments, when missing.
bool CreaArticuloPrepago(App &app);

// Converts the flat list of line qualifiers into groups once (the three
// groups "Comidas", "Bebidas", "Otros" by code 0-49, 50-99, 100-999; a code
// outside them keeps its row as it is), moves each family's TipoCalifica to
// its articles' CalificadorDefecto once, and makes MaestroFamilia.TipoCalifica
// text. Failures go to the day log as "Error al actualizar los
// calificadores. " and the error.
bool ActualizaCalificadores(App &app);

// Ventas and VentasSinZeta.EstoyAnulado, added when missing, then every
// flag derived again from the annulling documents (RecalculaEstoyAnulado):
// a document is annulled when another one names it in DocumentoAnula.
// The busy pointer is shown meanwhile; the default arrow is back after.
bool CreaEstoyAnulado(App &app);
// Server only: the id columns of the four sales tables, and the key
// constraints named like "lineasve" of the two line tables, are dropped
// where an older database still has them; each statement that fails is
// passed over.
bool QuitaIdVentas(App &app);
bool RecalculaEstoyAnulado(App &app);

// Translation tables (server only), each when missing.
bool CreaTablasIdiomas(App &app);

// Default values of customer fields left null by older versions (server only).
bool RellenaNulosClientes(App &app);
// The description of the parameter CAJON_TIPO.
bool ActualizaDescripcionCajonTipo(App &app);
// DefMesas.MaxPax and MinPax; when MaxPax is added, every table takes its
// capacity from its picture (ActualizaCapacidadMesas); MinPax added alone
// starts at 0 and the stored MaxPax stay.
bool CreaCamposCapacidadMesas(App &app);
bool ActualizaCapacidadMesas(App &app);
// Capacity "max#min" of a table drawn with that picture number; a text that
// is not a number becomes "1".
QString DameCapacidadSegunFoto(QString &foto);

// Web menu and ordering tablets: DefMesas.AvisoCartaOnline ('00000000') and
// AvisoFechaHora (the day of the upgrade, at midnight), mesas.sesion,
// FormasPago.VisiblesTablets and MaestroArticulos.VerCartaVirtual (1 on the
// rows stored). An older server's text mesas.nmesa becomes a whole number:
// the number a text begins with, 0 when it begins with none.
// The budget number of an older database becomes a whole-number primary
// key where the rows allow it (no repeated, empty or non-numeric number):
// on the server its type and key are changed in place, on a desktop file
// the table is made again as declared with every row. A database that
// refuses it keeps its table as it was, the reason in the day log.
bool ConvierteNumeroPresupuesto(App &app);
bool ActualizaEstructuraCartaVirtual(App &app);
// Zetas.Sincronizado and the erp flags of articles, families and customers.
bool AgregaCamposErp(App &app);
// MaestroArticulos.TextoImpresoraRemota, filled once with each article's
// touch caption, or its description where the caption is empty.
bool CreaTextoImpresoraRemota(App &app);
// DefMesas.OperadorBloqueo, the operator holding the table (''). On the
// server a failure is told in a box and turns table locking off.
bool CreaBloqueoMesas(App &app);
// The ten fingerprint columns of Operadores and IdGrupo.
bool AgregaCamposHuellaOperadores(App &app);
// Each table when missing.
bool CreaTablaMesas(App &app);
bool CreaTablaAvisoWeb(App &app);
bool CreaTablaAvisoCocina(App &app);
bool CreaTablaControlPresencia(App &app);
// The kitchen-screen rows' table number as text ("T3", "Barra 2"): an
// older table that kept it as a number gets the declared text column,
// each stored number kept as its text (12 becomes "12").
bool ConvierteMesaAvisoCocina(App &app);
// Online menu and orders: sales-line observations, the menu tables, the
// articles' online columns (Online 1 on the articles stored), the
// forecast-payment links, PedidoOnline, the group "Temporales" (orden 99)
// once, the order-line columns, allergens, then the menu colours and
// other-language texts. Each part runs on its own; a failed part writes
// "Fallo al insertar observaciones o modificaciones para la venta online. "
// and its error to the day log, and the next part runs.
bool ActualizaEstructuraPedidosOnline(App &app);
// The switch RECARGO_EQUIVALENCIA when missing, then the equivalence
// surcharge columns of sales lines, customers, articles and VAT rates; the
// rates 5.2, 1.4 and 0.5 of VAT 21, 10 and 4 only in the run
// that adds the article or VAT-rate column.
bool CreaRecargoEquivalencia(App &app);
// Prepayments an older release kept as the amount typed on a reservation
// become prepayment takings (ConviertePrepagosTecleados), the takings
// table made first when missing; `convertidas` gets how many.
bool ConviertePrepagosReservas(App &app, int *convertidas = nullptr);
// The schema version whose databases start with the default kitchen
// printer profile.
inline constexpr int kVersionPerfilCocinaDefecto = 48;
// On a database below that version: ImpresorasRemotasPerfiles as declared
// and its default profile, codigo 1 "Defecto" every day from "00:00" to
// "23:59" in every place, unless a profile with code 1 is there already.
// Added last, it changes no table's profile: with no other profile that
// applies the choice is 1 already.
bool CreaPerfilCocinaDefecto(App &app);
// Customers' null bank account, bank and fax become "-", a null trade name
// the name. In hairdresser mode each customer's fax then holds
// "CCC#banco#NombreComercial#fax", packed only once.
bool ActualizaFaxClientes(App &app);

// ImpresorasRemotasDefecto in the main database, seeded once from the
// till's kitchen printer codes ("COCINA" and "BEBIDAS" when it has none);
// unless soloTabla, the columns of the local ImpresorasCocina, each set on
// every row when it is added. Goes on after a failed statement.
void ActualizaImpresorasRemotas(App &app, bool soloTabla);

// Inside the caller's transaction on the local settings file, once its
// ImpresorasCocina has the group column: every printer in profile 1 and the
// empty values of the older rows given their defaults (no direct printing,
// no emergency use, "-" for the remote computer and port, no spacing). The
// table is changed in place, never dropped, so a rolled-back failure keeps
// it and its rows whole.
void RehaceTablaImpresorasCocina(db::Connection &conn);

} // namespace tpv
