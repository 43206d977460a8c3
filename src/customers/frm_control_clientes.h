#pragma once

#include "customers/cuentas_clientes.h"
#include "customers/frm_cobro_debidos2.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <array>
#include <functional>

class QColor;

namespace tpv {

// "Control de Pagos de Clientes": the customers (grid Clientes), the pending
// delivery notes of the chosen one (grid MshAlbaran, dated between Label2
// and label4, under the filter Option1), their marks, their invoicing into
// one invoice ("Grabar"), its preview ("Visualiza"), the cash collection of
// the marked unpaid ones ("Cobrar albaranes", on FrmCobroDebidos2), the invoicing of several
// marked customers at once ("Selección múltiple clientes"), and the
// customer's credit documents (grid MshCredito), each collected or refunded
// on the debt screen. The cash machine and the printing of the invoice are
// AccionesCuentasClientes.
class FrmControlClientes : public QDialog
{
    Q_OBJECT

public:
    explicit FrmControlClientes(App &app, QWidget *parent = nullptr);


    QTableWidget *Clientes = nullptr;
    QTableWidget *MshAlbaran = nullptr;
    QDateEdit *Label2 = nullptr;  // from
    QDateEdit *label4 = nullptr;  // to
    QLabel *Label6 = nullptr;     // amount of the listed notes
    QTableWidget *MshCredito = nullptr;
    QLabel *Label7 = nullptr;     // title over MshCredito
    QLabel *Label5 = nullptr;     // amount of the credit documents
    QCheckBox *Check1 = nullptr;  // shown with the several-customers mode
    std::array<QRadioButton *, 4> Option1{};
    QComboBox *CmdFormaPago1 = nullptr;
    QStringList List1;            // payment method codes beside CmdFormaPago1
    ui::TouchButton *Command2 = nullptr;          // "Grabar"
    ui::TouchButton *Command3 = nullptr;          // "Buscar"
    ui::TouchButton *command4 = nullptr;          // marks every note
    ui::TouchButton *Command5 = nullptr;          // "Visualiza"
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Cobrar albaranes"
    ui::TouchButton *SonicClickUltra2 = nullptr;  // "Selección múltiple clientes"
    ui::TouchButton *CmdFacturaTickets = nullptr; // "Facturar tickets"
    ui::TouchButton *Command6 = nullptr;          // fuel discount per litre
    ui::TouchButton *Command1 = nullptr;          // "Salir"
    ui::TouchButton *cmdArriba = nullptr;         // the customer above
    ui::TouchButton *cmdabajo = nullptr;          // the customer below
    QTimer *Timer2 = nullptr;                     // relists the customer 300 ms after a change of period

    // Grid columns of MshAlbaran.
    static constexpr int kColNumero = 1, kColFecha = 2, kColHora = 3, kColPax = 4, kColImporte = 6, kColMarca = 7, kColPagado = 10;
    // Grid columns of MshCredito.
    static constexpr int kColCreditoDocumento = 0, kColCreditoImporte = 3, kColCreditoDebido = 5;

    QString ClienteCodigo;  // internal code of the chosen customer
    // Fuel in the marked notes and its discount: DescuentoLitro is the one
    // typed (0: from the settings; kSinDescuentoLitro: none), until another
    // customer is chosen.
    double LitrosGasoleo = 0;
    double DescuentoLitro = 0;
    DescuentoGasoleo Gasoleo;
    QString FormaPagoFactura;

    // A press on grid row `fila`: chooses its customer, as muestraCliente
    // does, under the filter "Todos", and in the several-customers mode
    // marks or unmarks it. A press on the customer already shown with all
    // its notes (the filter "Todos") only makes its row current: the marks
    // stay.
    void EligeCliente(int fila);
    // Scrolls the list one row and chooses the customer `paso` rows below
    // (above when negative), never past the first or the last row: at an end
    // the customer of the current row is chosen when it is not the one
    // listed already. No mark changes.
    void MueveCliente(int paso);
    // Marks or unmarks the note of grid row `fila`.
    void MarcaAlbaran(int fila);
    // Lists the chosen customer's pending notes by the filter and period
    // chosen; false, with a message and the list read last kept, when they
    // cannot be read.
    bool CargaAlbaranesPendientes();
    // Both lists of the chosen customer: its pending notes and its credit
    // documents.
    void CargaDocumentosCliente();
    // Offers to collect (or refund) the balance of the credit document of
    // row `fila` on the debt screen, then lists the customer anew.
    void MshCredito_Click(int fila);
    // The invoice the marked notes would make: its lines and total, in the
    // listing viewer.
    void VisualizaAlbaranes();
    // Switches the several-customers mode on or off (off clears the marks).
    void SeleccionMultiple();
    void ActivaFacturacion();
    bool ModoMultiple() const { return m_multiple; }
    // Whether the customer of grid row `fila` is marked for invoicing.
    bool ClienteMarcado(int fila) const;
    // Each marked customer gets one invoice of its pending notes with the
    // tax included and one of those without, printed without asking, each
    // with the fuel discount of the settings when its lines go one by one.
    void FacturaVariosClientes();
    // How the invoice carries the notes' lines: by the settings, line by
    // line for a customer who pays the equivalence surcharge.
    LineasFactura ModoLineas() const;
    // Whether at least one note is marked.
    bool HayAlbaranesMarcados() const;
    void Grabar();
    // The fuel discount key: a discount per litre typed and confirmed works
    // out the discount again with it (0 typed: no discount).
    void Command6_Click();
    // Hands the marked notes that still owe to the collection screen, then
    // lists the customer anew with no note marked.
    void CobrarAlbaranes();
    // Invoices tickets already issued to the chosen customer: their numbers
    // typed, the invoice in their place (FacturaTickets) signed and, when
    // asked, printed. Nothing goes to the cash machine: the tickets were
    // paid.
    void FacturarTickets();
    // The search key: the text and kind typed in the search prompt; once
    // customers are listed the up key is pressed, so that one of them is
    // chosen and its notes listed whatever the kind of search.
    void Buscar();
    // Lists the customers found (an empty text: all of them) and chooses the
    // first whose name begins with the text; finding none keeps the list.
    // True when the list was filled anew.
    bool BuscaClientes(const QString &texto, BusquedaCliente tipo);

private:
    // Chooses the customer of grid row `fila` and lists its notes; the row
    // left turns pale yellow, the row chosen light green.
    void muestraCliente(int fila);
    // EligeCliente without the mark of the several-customers mode.
    void eligeSinMarcar(int fila);
    // Paints and selects grid row `fila` as the chosen one.
    void haceActual(int fila);
    void cargaClientes();
    void llenaClientes();
    void pintaFila(int fila, const QColor &color);
    void cargaCredito();
    void marcaCliente(int fila);
    void desmarcaClientes();
    void imprime(const FacturaDeAlbaranes &f);
    // A stored invoice in cash goes to the automatic cash machine, when on.
    void cobraEnCajon(const FacturaDeAlbaranes &f);
    // The critical box of an invoice that could not be stored: the one of
    // its header or of its lines when their write failed, else "Error grave".
    void cajaFalloFactura(const std::exception &e);
    void cobraConTarjeta(const FacturaDeAlbaranes &f);
    QStringList marcados(bool soloPorCobrar) const;
    // The litres of the marked notes and their discount, shown on Command6.
    void calculaGasoleo(bool forzado = false);
    // Whether the notes' lines go one by one with the settings' fuel
    // discount (the standard breakdown).
    bool descuentoPorAjustes() const;

    App &m_app;
    QList<ClienteCuenta> m_clientes;
    QList<AlbaranPendiente> m_albaranes;
    QList<DocumentoCredito> m_credito;
    bool m_multiple = false;
    int m_filaPintada = -1;
    // While the program itself moves the current row: no customer is chosen by it.
    bool m_sinEleccion = false;
};

} // namespace tpv
