#pragma once

// What the files of the sale closing share among themselves: the pay keys
// (cierre_venta.cpp), the checks of the table and of the lines against the
// amount collected (cierre_venta_comprobaciones.cpp), the numbering and
// storing of the documents (cierre_venta_grabacion.cpp), and the payments,
// signing, peers and output around the storing (cierre_venta_cobros.cpp).
// Private to those files.

#include "startup/serie_offline.h"
#include "sales/cierre_venta.h"

#include "backoffice/reservas.h"

#include "customers/frm_recarga_t_empresa2.h"
#include "core/bote.h"
#include "documents/abono_tienda.h"
#include "documents/recibo_venta.h"
#include "state/ajustes_conexion.h"
#include "state/estado_tarjeta.h"

#include "customers/bonos.h"
#include "customers/saldo_tarjeta.h"
#include "customers/saldos_clientes.h"

#include "payment/frm_cobro_parcial.h"
#include "state/cobro_parcial.h"

#include "core/base_principal.h"
#include "printing/cola_impresion.h"
#include "printing/documento_guardado.h"
#include "printing/visor_totales.h"
#include "core/app.h"
#include "customers/codigos_postales.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/datos_operador_mesa.h"
#include "core/documento.h"
#include "core/documento_servido.h"
#include "core/descripciones_codigos.h"
#include "core/documentos_venta.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/modifica_linea_mesa.h"
#include "core/mensajes.h"
#include "core/numeracion.h"
#include "core/numeracion_documentos.h"
#include "core/reconexion.h"
#include "core/reparto_division.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "fiscal/cadena_ticketbai.h"
#include "fiscal/importe_letras_peru.h"
#include "fiscal/reglas_ticketbai.h"
#include "orders/cierra_mesa.h"
#include "payment/cobro_cajon.h"
#include "payment/frm_cobrar.h"
#include "payment/pago_tarjeta.h"
#include "payment/vales_devolucion.h"
#include "payment/avisos_zapper.h"
#include "payment/consultas_cobro.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/documento_impreso.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/cargo_habitacion.h"
#include "orders/mesa_abierta.h"
#include "pricing/ofertas_venta.h"
#include "sales/pagos_cajon.h"
#include "sales/salida_cobro.h"
#include "sales/total_mesa.h"
#include "state/totales_venta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/estado_cajon.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_cobro.h"
#include "state/estado_facturacion_certificada.h"
#include "state/catalogo_cobros.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_recever.h"
#include "core/venta_abierta.h"

#include <QStringBuilder>
#include <algorithm>
#include <utility>
#include <numeric>
#include <cmath>


namespace tpv {

const QChar CRCierreVenta(13);

DataEnvironment &entorno(App &app);

bool vacio(const QString &codigo);

// A closing that cannot go on; its text is what the user is told.
// The notice of a closing cancelled because the lines to store no longer
// give what was collected.
inline const QString kTextoCierreCancelado = QStringLiteral("Error al cerrar el documento. Intentelo otra vez");

class CierreRechazado : public std::runtime_error
{
public:
    explicit CierreRechazado(const QString &texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString &texto() const { return m_texto; }

private:
    QString m_texto;
};

// The table's lines are no longer the ones the amount charged was made of
// (another till changed them meanwhile): the sale rolls back and the
// payment opens again with the new total.
class MesaCambiada : public std::runtime_error
{
public:
    MesaCambiada() : std::runtime_error("mesa cambiada") {}
};

// One line of a table as charged: its key, article, quantity and amount,
// the quantities and amounts of a line split into units added together.
struct LineaCobrada {
    QString nlinea;
    QString codigo;
    qint64 milesCantidad = 0;
    qint64 milesPrecio = 0;
    bool operator==(const LineaCobrada &) const = default;
};

QList<LineaCobrada> lineasCobradas(const QList<LineaTicket> &lineas);

QList<LineaCobrada> conLineasAnadidas(const QList<LineaCobrada> &cobradas, const QList<LineaTicket> &anadidas,
                                      const QList<LineaTicket> &cambiadas);

QList<LineaCobrada> lineasCobradas(db::Recordset rs);

// The table's row as the pay keys read it (command Impreso).
struct EstadoImpreso {
    QString Norden = QStringLiteral("0");
    QString F12 = QStringLiteral("T");
    QString Prepago = QStringLiteral("0");
    bool Impreso = false;
    bool IvaIncluido = true;
};

EstadoImpreso leeImpreso(App &app, const QString &mesa);

bool tieneCodigo(const EstadoImpreso &e);

// On the server the columns of the table's row that the pay keys read
// (impresoDe, AnotaIvaMesa), the total of its stored lines and whether
// a payment of the table is pending confirmation come in one statement;
// empty when it could not be read (the caller reads them apart) or on the
// desktop engine.
struct MesaYTotal {
    EstadoImpreso impreso;
    std::optional<Centimos> importe;  // empty: no line stored
    bool pendientes = true;         // a payment of the table awaits confirmation
};

std::optional<MesaYTotal> leeMesaYTotal(App &app, const QString &mesa);

void bloqueaMesa(db::Connection &c, const QString &mesa);

// The transaction of a sale opened with the table's row locked and read
// (as leeMesaYTotal reads it) and its lines read, all in the exchange that
// opens it: the sale is then stored in it, with no read of its own before.
struct AperturaCierre {
    explicit AperturaCierre(App &app) : retenidas(std::in_place, app), tx(std::in_place, SesionPrincipal(app)) {}
    // What is logged while the row is locked is written once it is not.
    std::optional<RetieneLog> retenidas;
    std::optional<db::Transaction> tx;
    MesaYTotal leida;
    db::Recordset guardadas;  // the table's lines, as guardaVenta reads them
};

bool albaranPorPantalla(App &app, const EstadoImpreso &e);

// leeMesaYTotal under the table's lock, for the quick cash press on the
// server when nothing between the read and the storing asks the operator or
// a device (no cash machine, customer display, certified invoicing, offers
// or kitchen notices to take off). Empty, with nothing left open or noted,
// when the press has to go the usual way: the read shows the table emptied
// or changed by another till, a payment pending, a delivery note paid
// through the payment screen, or could not be made.
struct AbreTransaccion {};

std::unique_ptr<AperturaCierre> leeMesaYTotal(App &app, const QString &mesa, AbreTransaccion);

// Everything one document needs besides the shared state.
struct DocumentoACerrar {
    QString mesa;
    EstadoImpreso impreso;
    bool codigoGuardado = false;  // the table's code is kept
    QString serie;
    QList<LineaCobrada> cobradas;  // the lines the amount charged is made of
    // A partial payment: the sale is LineasTicket, lines picked from the
    // table (Nlinea naming each stored line); the table keeps the rest.
    bool parcial = false;
    // A split bill: one document per part, all stored in one transaction.
    QList<ParteDivision> partes;
    // Prices without VAT: the amounts typed for the parts, which share out
    // the net lines; each part then pays its own document's total.
    QList<Centimos> tecleadasPartes;
    QStringList codigosPartes;  // the parts' codes, in part order, once stored
    // A split bill some of whose parts the cash machine did not collect:
    // `partes` keeps the parts collected; these, every part as the bill was
    // split (with its typed amount), which of them were not collected and,
    // for each collected part, its entry in the cash-machine list. The parts
    // not collected leave their share of the lines on the table.
    QList<ParteDivision> partesCuenta;
    QList<Centimos> tecleadasCuenta;
    QList<bool> parteCancelada;
    QList<int> entradasCajon;
    QList<std::shared_ptr<const FilasVenta>> filasGuardadas;  // the rows written, for the prints
    // The collections of the delivery notes paid at once, each with its
    // note's code: their payment receipts print once the sale is committed.
    QList<CobroDocumento> cobrosAlbaran;
    // The approved charges of the parts paid through the card terminal,
    // each with its part's position, recorded with that part's document.
    QList<std::pair<qsizetype, CargoTarjeta>> cargosPartes;
    // A charge to a hotel room: posted to the hotel once the note is stored.
    CargoHotel hotel;
    // Closed by the quick cash or the card key, without the payment screen:
    // the last sale is told without change.
    bool sinPantalla = false;
    // An order paid elsewhere, closed from a batch of parked orders: its
    // drawer opens whatever the cash machine says.
    bool pagadoFuera = false;
    // The table's kitchen notices stay with the sale and go into the
    // document (an order paid elsewhere carries them to its ticket).
    bool conservaOrdenesCocina = false;
    // Of the last attempt to store: the code taken, and whether the commit
    // was sent (a lost answer then leaves the outcome to be looked up).
    QString codigo;
    bool confirmando = false;
    bool boteAnotado = false;
    bool conRecargas = false;  // a company-card top-up line is among the stored ones
    bool conAbonoTienda = false;  // a shop credit line ("U") is among the stored ones
    bool aparcadaCancelada = false;  // its cancelled collection sent the lines to parking
    QString pagosQr;  // the order whose QR payments the sale took ("" none)
    Centimos prepago = 0;  // what the seated reservation's prepayment pays of the sale
    Centimos prepagoSobrante = 0;  // what it held beyond the sale, paid back with it
    QList<DevolucionPrepago> devolucionesPrepago;  // that refund by the methods that took it
    // What the payment screen chose besides the methods: the lines it adds
    // (vouchers, prepaid card), the vouchers it redeems and the balances it
    // charges, all written with the document.
    QList<LineaTicket> anadidas;
    QList<MovimientoVale> vales;
    QList<MovimientoSaldo> saldos;
    QList<BonoElegido> bonos;
    // The table's lines the payment changed (paid by a voucher, a unit
    // more, split into single units), written as they are here before the
    // lines are checked; `leidas`, each of them as the payment read it.
    QList<LineaTicket> cambiadas;
    QList<LineaTicket> leidas;
    // Whether a payment of the table awaits confirmation, as read with the
    // table's row; empty when not read, or when a screen came in between.
    std::optional<bool> pendientes;
    // The transaction the table was read in, for the first attempt to store.
    std::unique_ptr<AperturaCierre> abierta;
};

// One line to store, as read from the table's rows or LineasTicket.
struct FuenteLineaDocumento {
    QString Codigo, CodigoFamilia, Descripcion, TipoArticulo, Operador;
    double Cantidad = 0, Punitario = 0, Precio = 0, IvaArticulo = 0;
    int Calificador5 = 0;  // the shop's qualifier of the line, 0 none
};

// The lines a document is made of, with their amounts in cents, checked
// against the amount collected; needs no document number, so it runs before
// the series' counter is taken.
struct LineasDocumento {
    QList<FuenteLineaDocumento> lineas;
    TotalesDocumento totales;
    bool ivaIncluido = true;  // the amounts include VAT
    // The equivalence surcharge was charged on top, at these rates.
    bool conRecargo = false;
    QList<double> tipos, recargos;
    // A partial payment's lines are stored with the operator who collects
    // them, not with the ones who added them to the table.
    bool operadorCierre = false;
    // How much of each line's description is stored: a partial payment's
    // lines keep their first 50 characters.
    int largoDescripcion = 100;
    // The sale's own lines as offers priced them: a service line counts at
    // its amount charged, not at units by unit price.
    bool serviciosPorImporte = false;
};

LineasDocumento preparaLineasDocumento(App &app, db::Recordset filasMesa, bool ivaIncluido, bool lineasVenta,
                                       const QList<LineaTicket> &anadidas = {}, bool division = false);

QList<LineaVenta> filasDocumento(App &app, const LineasDocumento &preparadas);

bool partesProporcionales(const LineasDocumento &lineas, bool ivaIncluido);

QList<LineasDocumento> repartePartes(const LineasDocumento &lineas, const QList<Centimos> &importes, bool ivaIncluido);

// A return voucher worth more than the sale was redeemed on the payment
// screen: its line of kind "D" makes the stored document the customer's
// new voucher.
bool dejaValeNuevo(const DocumentoACerrar &d);

QString guardaVenta(App &app, DocumentoACerrar &d);

void anotaVentaGuardada(App &app, const DocumentoACerrar &d);

void recargasVendidas(App &app, const DocumentoACerrar &d);

void despuesDeGuardar(App &app, const DocumentoACerrar &d);

FinCierre fallo(App &app, const QString &lugar, const QString &texto);

void firmaVentaCierre(App &app);

bool conexionPerdidaCierre(App &app, const std::exception &e);

FinCierre falloAntesDeGuardar(App &app, const std::exception &e, const QString &lugar, const QString &texto);

// Runs of a sale's store over a link that keeps dropping before the
// operator is told it was not stored.
constexpr int kIntentosVenta = 5;

std::optional<bool> ventaGuardada(App &app, const QString &codigo);

void cargaHabitacion(App &app, const DocumentoACerrar &d);

void salidaPartes(App &app, const DocumentoACerrar &d);

// After a split bill is stored: the parts the cash machine did not collect,
// left on the table, are parked when the till parks what the machine did
// not collect, else the operator is told they wait on the table.
void partesPendientesTrasGuardar(App &app, const DocumentoACerrar &d);

std::optional<FinCierre> rechazoNifCierre(App &app, const DocumentoACerrar &d, const QString &lugarError);

void devuelveCargosPartes(App &app, DocumentoACerrar &d);

bool cobraAntesDeGuardar(App &app, DocumentoACerrar &d, int documentos);

void devuelveCambioTrasGuardar(App &app);
void enviaComprobanteDevolucion(App &app, const DocumentoACerrar &d);

void enviaRecibosElectronicos(App &app, const DocumentoACerrar &d, QString importeTarjeta);

void pagaConPrepago(App &app, DocumentoACerrar &d);

void devuelveSobrantePrepago(App &app, const DocumentoACerrar &d);


} // namespace tpv
