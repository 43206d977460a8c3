#pragma once

#include "core/documento.h"
#include "core/totales_documento.h"
#include "customers/bonos.h"
#include "payment/frm_div_fac.h"
#include "payment/frm_dos_cobros.h"
#include "payment/sesion_cobro.h"
#include "state/cargo_hotel.h"
#include "state/linea_ticket.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <array>
#include <optional>

namespace tpv {

struct ValeDevolucion;

// One payment method of a settled payment and the amount it pays.
struct PagoCobro {
    QString Forma;          // method code
    Centimos Importe = 0;
};

// What the payment screen settled, from its payment session's numbers, in
// whole cents: the caller stores it with the document.
struct ResultadoCobro {
    QString TipoDocumento;          // "T", "F" or "A"
    bool CierraComoAlbaran = false; // the method closes the sale as a delivery note
    QString FormaPago;              // method code; "XXX" two methods
    QString DescripcionFormaPago;   // the method's name as printed
    QList<PagoCobro> Pagos;         // one method, or the two of a two-method payment
    Centimos Total = 0;             // amount charged
    Centimos Entregado = 0;         // amount handed
    Centimos Cambio = 0;            // change handed back (0 when it is left as a tip)
    Centimos Propina = 0;
    Centimos DevolucionEfectivo = 0;  // cash given back for a non-cash method's difference
    bool DevolucionTrasTarjeta = false;  // ... paid out by the cash machine once the card is approved
    QString Cliente;                // customer code; "0" none
    double Descuento = 0;           // percent
    Centimos ImporteDescuento = 0;
    // A split bill: one part per document, adding up to Total (empty: one document).
    QList<ParteDivision> Partes;
    // A charge to a hotel room (HabitacionHotel empty: none): the sale
    // closes as a delivery note and the charge goes to the hotel.
    CargoHotel Hotel;
    // Lines the payment adds to the sale (return voucher and prepaid card
    // lines): stored with the document, never on the table.
    QList<LineaTicket> LineasAnadidas;
    // The return vouchers the payment takes and the prepaid balances it
    // charges: written in the transaction that stores the document.
    QList<MovimientoVale> Vales;
    QList<MovimientoSaldo> Saldos;
    // The customer's vouchers that pay lines of the table (LineasCambiadas):
    // spent, and the lines made free, in the same transaction.
    QList<BonoElegido> Bonos;
    // Lines the screen changed on the table (a line a customer voucher
    // paid), as stored now: a stored line split into single units appears
    // once for each unit, the first rewriting its row, the rest stored as
    // copies of it. LineasLeidas: each of those stored lines as the screen
    // read it; its row is rewritten only while it still holds that.
    QList<LineaTicket> LineasCambiadas;
    QList<LineaTicket> LineasLeidas;
    // The order whose QR payments, received before, pay part of the sale:
    // they are marked as handled once the sale is stored ("" none).
    QString PagosQrDe;
};

// The payment screen: settles the sale of the open table. The caller sets
// the shared sale values (EstadoCobro, EstadoVenta) and the public members
// below and shows it through the dialog service: Resultado() is empty when
// it was left with the exit key; otherwise it holds the payment, worked out
// from the payment session (never read back from the labels), and the
// caller stores it.
//
// The screen decides and writes nothing to the database: what the payment
// leaves to record (a cash refund, a tip) is handed to the closing of the
// sale, which stores it with the document.
class FrmCobrar : public QDialog
{
    Q_OBJECT

public:
    explicit FrmCobrar(App &app, QWidget *parent = nullptr);
    ~FrmCobrar() override;

    // Set by the caller before showing the screen.
    bool PAgoParcial = false;            // partial payment: no exit or split key
    bool Impreso = false;                // the sale's document is printed already: its type stays
    bool TipoImpresionEsAlbaran = true;  // with Impreso: the printed document is a delivery note
    Centimos ImporteSinIva = 0;          // base of the sale; set again by the closing step
    bool ComoTaIva = true;               // the sale's prices include VAT
    QString TicketAsignado;              // code already assigned to the table; "" none
    // False asks the screen to prepare itself for a new sale when it shows.
    bool Inicializar = false;
    bool EstaCargado = false;            // false while the preparation runs

    SesionCobro &sesion() { return m_sesion; }
    // The payment settled by the pay key, the two-method or the hotel
    // screen; empty while none is (the screen left or still open).
    const std::optional<ResultadoCobro> &Resultado() const { return m_resultado; }

    QFrame *FrameCentrado = nullptr;
    QFrame *Frame1 = nullptr;                         // coin and note keys
    std::array<ui::TouchButton *, SesionCobro::kBilletes> fpBilletes{};
    std::array<ui::TouchButton *, SesionCobro::kMonedas> fpMonedas{};
    ui::TouchButton *fpBtn2 = nullptr;                // "Limpiar"
    QLabel *Label2 = nullptr;                         // "TOTAL A PAGAR"
    ui::TouchButton *Label1 = nullptr;                // amount to pay; pressed to type the tendered amount
    QLabel *Label4 = nullptr;                         // "TOTAL ENTREGADO"
    QLabel *lblTotalCobrado = nullptr;                // amount tendered
    QLabel *Label5 = nullptr;                         // "DEVOLUCIÓN" / "Devolver"
    QLabel *Label3 = nullptr;                         // change
    QLabel *Label6 = nullptr;                         // the chosen method
    QLabel *Label7 = nullptr;                         // currency signs
    QLabel *Label8 = nullptr;
    QLabel *Label9 = nullptr;
    QLabel *Label10 = nullptr;                        // amount per cover
    QLabel *LblClientes = nullptr;                    // customer panel
    QLabel *lblPuntos = nullptr;                      // points of the sale
    QTableWidget *FormasCobro = nullptr;              // payment methods
    QTableWidget *Tipo = nullptr;                     // document type
    ui::TouchButton *cmdArriba = nullptr;             // scroll the method grid, shown with
    ui::TouchButton *cmdabajo = nullptr;              // more than nine methods
    ui::TouchButton *CmdCobrar = nullptr;             // "Cobrar"
    ui::TouchButton *cmdSalir = nullptr;              // "Salir"
    ui::TouchButton *Option1 = nullptr;               // "Sin Valorar"
    ui::TouchButton *BtnPedidos = nullptr;            // "Pedido" (shops): closes as an ordered delivery note
    ui::TouchButton *CmdPuerto = nullptr;             // "Ticket": Tag "1" when the receipt printer is the chosen kind
    ui::TouchButton *cmdImpresora = nullptr;          // "Factura": Tag "1" when a page printer is
    ui::TouchButton *CmdImprimir = nullptr;           // "Imprimir - SI" / "Imprimir - NO"
    ui::TouchButton *SonicClickUltra2 = nullptr;      // "Recever": the sale's electronic-receipt identifier
    ui::TouchButton *SonicClickUltra1 = nullptr;      // "Propina"
    ui::TouchButton *CmdClientes = nullptr;           // "Clientes": attaches a customer
    ui::TouchButton *CmdCobro2 = nullptr;             // "2 Cobros": two payment methods
    ui::TouchButton *CmdDivide = nullptr;             // "Div Factura": split the bill
    ui::TouchButton *CmdPax = nullptr;                // covers
    ui::TouchButton *CmdHotel = nullptr;              // "Hotel": charge to a room
    ui::TouchButton *CmdModifica = nullptr;           // "Modifica": the print modifier picker
    ui::TouchButton *CmdSinDescuento = nullptr;        // the sale's discount in percent
    ui::TouchButton *fpBtn1 = nullptr;                // "Tarjeta prepago": pays from the customer's balance
    ui::TouchButton *FpTarjetaRegalo = nullptr;       // "Vale Devol...": redeems a return voucher
    ui::TouchButton *CmdPuntos = nullptr;             // "Puntos" / "Valida Entradas" / "N entradas n"
    QLineEdit *txtTarjeta = nullptr;                  // card box: a customer card, entry or voucher code read or typed
    QLabel *LblTarjetaSaldo = nullptr;                // prepaid balance of the card read
    QLabel *Label11 = nullptr;                        // "N entradas n"
    QTimer *Timer1 = nullptr;                         // reads the card box 250 ms after its last change
    QTimer *Timer2 = nullptr;                         // the QR payments notice, 200 ms after the preparation
    Centimos ImportePagadoZapper = 0;                   // QR payments received for TicketAsignado
    // What the table's reservation prepaid (set by the caller): shown as paid,
    // and only the rest is asked for.
    Centimos ImportePrepagado = 0;
    ui::TouchButton *CmdPreVisualizar = nullptr;      // "Visualizar": the print preview of the sale
    ui::TouchButton *BtnEmail = nullptr;              // "Email": addresses the document is mailed to
    QCheckBox *Check1 = nullptr;                      // "Mostrar desglose <tax>"
    int NumeroEntradas = 0;                           // entries validated on this screen

    // The screen's steps, also run by scripts and tests.
    void PreparaPantallaCobro();
    // The coin and note keys of the till's currency: face values, pictures
    // and which are shown.
    void ConfiguraMonedasBilletes();
    void BtnPedidos_Click();
    void MarcaTipoYFormaCobro();
    void SeleccionaFila(int fila);                    // a click on a method row (1 = first method)
    void SeleccionaTipoPorLetra(const QString &letra);
    void PulsaBillete(int indice);
    void PulsaMoneda(int indice);
    void Limpiar();
    void Label1_Click();                              // types the tendered amount on the keypad
    void PonImporteEntregado(Centimos entregado);
    void CmdCobrar_Click();
    void cmdSalir_Click();
    void Option1_Click();
    void CmdImprimir_Click();
    // The e-receipt key: the identifier scanned or typed becomes the sale's
    // (EstadoRecever) and the paper receipt is switched off; a cancelled
    // prompt keeps the identifier there was.
    void SonicClickUltra2_Click();
    void CmdPuerto_Click();
    void cmdImpresora_Click();
    // The customer key: picks a customer (or takes it off) and works the
    // amount out again with its offers and discount.
    void CmdClientes_Click();
    // The two-method key: the two-method screen settles the sale and this
    // screen closes with it; leaving that screen comes back here.
    void CmdCobro2_Click();
    // The split key: asks how many documents (at most 50), the split
    // screen shares the bill out, and the pay key runs at once with the
    // parts; leaving the split screen pays as one document.
    void CmdDivide_Click();
    // The tip key: the change becomes the tip (asked first, unless a card
    // is paid through the card terminal); the change then shows 0. The tip
    // stays through the split key, whose parts share it.
    void SonicClickUltra1_Click();
    // The covers key: the number of covers and the amount per cover.
    void CmdPax_Click();
    // The hotel key: a delivery note charged to a guest's room through the
    // room screen of the hotel link; the screen closes with it.
    void CmdHotel_Click();
    // The discount key (right "DESCUENTO"): the discount of the whole sale
    // in percent, typed on the keypad, replacing the one before; the amount
    // to pay is worked out again from the sale's lines.
    void CmdSinDescuento_Click();
    // The prepaid card key: pays the sale, or what the balance covers of
    // it, from the attached customer's prepaid balance; the exit key hides.
    void fpBtn1_Click();
    // Takes the lesser of the balance and the amount to pay off the stored
    // balance (only while it still covers it) and adds the card line.
    bool CobraTarjetaPrepago(const QString &codigo, Centimos saldo, Centimos aPagar, QString &tarjeta);
    // The return voucher key: asks the voucher's number and redeems it.
    void FpTarjetaRegalo_Click();
    // Redeems the unredeemed return voucher of that number (normalised in
    // place) against the sale: its lines take its amount off, and a voucher
    // worth more than the sale makes the sale a delivery note owing the
    // rest. False when there is none or the operator declines.
    bool BuscaValeDevolucion(QString &numero);
    // The return voucher redeemed on this screen; empty when none.
    const QString &DocumentoBuscado() const { return m_documentoBuscado; }
    // A sale whose return voucher is worth more than the goods closes as a
    // delivery note.
    void CompruebaAbonoAlbaran();
    // The card box's reader: a scanned barcode of a document of the till's
    // series (characters 2 and 3 the character code of the series' letter)
    // validates that entry document; any other code goes to
    // AsignaClienteTarjeta. The box is emptied, ready for the next read.
    void LeeTarjeta();
    // Resolves a code read: a customer's card code (its first 50
    // characters are returned), else an entry document's number ("9999-999",
    // one entry counted), else a return voucher's number ("Bono", the
    // voucher applied and the exit key hidden), else "Documento no
    // encontrado" and an empty answer.
    QString TrataDocumentoLeido(QString &codigo);
    // Attaches the customer of that card code (or of the code's entry
    // ticket, the sundry customer) with its offers, card vouchers and
    // discount; a code no customer has takes the customer off. The amount
    // is worked out again from the opening amount.
    void AsignaClienteTarjeta(const QString &codigo);
    // The points/entries key: empties the card box and, with entry tickets
    // in use, validates an entry document by its number (or counts a typed
    // number of entries without one) and attaches the sundry customer.
    void CmdPuntos_Click();
    void EnfocaTarjeta();
    // The preview key: the print preview of the open table's lines.
    void CmdPreVisualizar_Click();
    // The e-mail key: collects the addresses the settled document is mailed
    // to as a PDF (EmailDocumento), proposing the customer's own each time;
    // a mail still waiting may be cancelled first.
    void BtnEmail_Click();
    // QR payments were received for the assigned document before: the
    // operator is told the amount and the QR two-method screen settles the
    // sale; leaving it leaves the payment as well.
    void Timer2_Timer();
    // A points-card customer is attached: the sale's points go to it.
    bool ClienteConTarjeta() const { return m_clienteConTarjeta; }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    // Each time the screen becomes active, on showing and when a child
    // screen it opened closes.
    void Form_Activate();
    void construye();
    void creaTeclasLaterales();
    void creaCajaTarjeta();
    void cargaFormasCobroPantalla();
    void SeleccionaFormaCobro();
    void aplicaTipo(const QString &letra);
    void pintaFilas(QTableWidget *rejilla, int seleccionada);
    // The method grid's arrow keys: the row `paso` away becomes the chosen
    // method (AplicaFormaCobroFila); past the first or last row, nothing.
    void mueveFormaCobro(int paso);
    // Takes the method of the current row without its own rules (no
    // keypad, no customer, no refusal): name, code, delivery-note closing.
    void AplicaFormaCobroFila();
    // The session's chosen method in force: its name on Label6, its code,
    // and whether it closes the sale as a delivery note.
    void ponFormaEnVigor();
    void muestraImportes();
    // The pay key takes the focus once the money tendered covers the amount.
    void enfocaCobrar();
    void TerminaCobro();
    // Tag "1" on the printer key of the kind the printer is, "0" on the other.
    void marcaTeclasImpresora(bool impresoraWindows);
    // The amount to pay from the sale lines as they were when the screen
    // opened: the offers of the sale's customer (or those for any
    // customer), then the discount in DescuentoActual (the customer's or
    // the table's), raised to the global discount offer.
    // `alAbrir`: the screen's opening, whose display line is the text
    // padded to 40 (the later recalculations right-align it).
    void calculaImporteVenta(bool alAbrir = false);
    // The two-method screens work the amount out again from the sale's
    // lines when a customer is attached there, as this screen does.
    void recalculaEn(Frm2Cobros &dos);
    void muestraCliente();
    void quitaCliente();
    // Records the sale's customer and discount on the open table (none:
    // "0" and 0); a failure is told and leaves the table as it was.
    void grabaClienteEnMesa();
    void RestauraCobro();
    // The two-method screen settled the sale: its result (with the company
    // card's charges it chose), and the screen closes.
    void aceptaDosCobros(const ResultadoDosCobros &dos);
    // A new result with what every way of settling shares: the lines and
    // the balances the screen took, the sale's type, method, total paid by
    // that one method, customer and discount.
    ResultadoCobro &empiezaResultado();

    App &m_app;
    SesionCobro m_sesion;
    std::optional<ResultadoCobro> m_resultado;
    bool m_botonPulsado = false;
    bool m_tipoFijo = false;  // the type list was hidden when the two-method screen was left
    QString m_descripcionFormaCobro;
    Centimos m_propinaElegida = 0;
    Centimos m_importeInicial = 0;
    bool m_clienteConTarjeta = false;
    bool m_clienteConOferta = false;
    // The customer key recorded its choice on the open table: leaving the
    // screen keeps that customer instead of the one the sale came with.
    bool m_clienteEnMesa = false;
    // The sale as it was when the screen was prepared, put back on exit.
    QList<LineaTicket> m_lineasAlAbrir;
    QString m_clienteAlAbrir;
    QString m_tarjetaAlAbrir;
    QList<ParteDivision> m_partes;  // the split accepted on the split screen
    // Return vouchers redeemed here: their lines, kept across the amount's
    // recalculations, and their line numbers in the table's store.
    QString m_documentoBuscado;
    QList<MovimientoVale> m_vales;
    QList<MovimientoSaldo> m_saldos;
    QList<BonoElegido> m_bonos;
    std::optional<QList<LineaTicket>> m_lineasAntesBono;  // the lines before the first voucher pass
    QList<LineaTicket> m_lineasVale;
    void quitaVales();
    // A declared voucher pays part of the sale by its method.
    bool pagaConVale(const ValeDevolucion &vale);
    // With vouchers in use, the attached customer's card vouchers are
    // offered every line; a line a voucher takes is free on the table.
    bool AplicaBonosCliente();
    QStringList m_entradasValidadas;  // entry documents validated here; put back on exit
    void quitaEntradas();
    // The stored lines the voucher passes changed: as they are now (a line
    // split into units once for each unit) and as they were read.
    QList<LineaTicket> m_lineasBono;
    QList<LineaTicket> m_lineasLeidasBono;
    void anotaLineasBono();
    // The equivalence surcharge follows the attached customer: the amount
    // to pay includes it while the customer pays it (the panel turns red).
    void AplicaRecargoCliente();
};

} // namespace tpv
