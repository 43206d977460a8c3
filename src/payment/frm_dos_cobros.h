#pragma once

#include "core/documento.h"
#include "ui/declaraciones_pantalla.h"

#include "payment/sesion_dos_cobros.h"

#include <QColor>
#include <QDialog>

#include <functional>
#include <optional>

namespace tpv {

// What the two-method screen settled: the two methods, what each pays, in
// cents, and the company card's charges it chose.
struct ResultadoDosCobros {
    QString Forma1;
    Centimos Importe1 = 0;
    QString Forma2;
    Centimos Importe2 = 0;
    QList<MovimientoSaldo> SaldosTarjetaEmpresa;
    // Cash handed over beyond the second amount: the change.
    Centimos Cambio = 0;
};

// The screen for paying with two payment methods, opened by the payment
// screen's "2 Cobros" key with the amount to collect in TotalACobrar. The
// operator picks a method in each list and splits the amount between them;
// confirming leaves the two methods and amounts in EstadoCobro
// (FormaPagoActual "XXX", FormaPago1Venta, FormaPago2Venta, ImportePago1,
// ImportePago2, DosFormasPago) and the document fields in DatosDocumento,
// and Resultado() holds them; the exit key leaves Resultado() empty. Like
// the payment screen it writes nothing to the database: the points it books
// are stored by the sale closing.
class Frm2Cobros : public QDialog
{
    Q_OBJECT

public:
    explicit Frm2Cobros(App &app, QWidget *parent = nullptr);

    SesionDosCobros &sesion() { return m_sesion; }
    // Set by the opener: the sale's document is printed already, its type
    // stays (the type list is hidden).
    bool Impreso = false;
    // The payment confirmed; empty while none is (left, or still open).
    const std::optional<ResultadoDosCobros> &Resultado() const { return m_resultado; }
    // False while a company card's charge started by the pay key did not go through.
    bool resultadoTarjetaEmpresa = true;
    // The company card's charges the payment chose (one a method paid by
    // it), written with the sale.
    QList<MovimientoSaldo> SaldosTarjetaEmpresa;

    QFrame *FrameCentrado = nullptr;
    QLabel *Label2 = nullptr;              // "Total a cobrar"
    ui::TouchButton *Label1 = nullptr;     // the amount to collect; pressed to type amount 1
    QLabel *Label4 = nullptr;              // "Pago nº 1"
    ui::TouchButton *LblCobradoA = nullptr;
    QLabel *Label5 = nullptr;              // "Pago nº 2"
    ui::TouchButton *LblCobradoB = nullptr;
    QLabel *Label3 = nullptr;              // "Devolver"
    QLabel *LblDevuelto = nullptr;         // always "0"
    QLabel *Label6 = nullptr;              // the chosen methods
    QComboBox *CmdPago1 = nullptr;
    QComboBox *CmdPago2 = nullptr;
    QTableWidget *Tipo = nullptr;          // ticket or invoice
    QLabel *LblClientes = nullptr;
    ui::TouchButton *CmdCobrar = nullptr;
    ui::TouchButton *cmdSalir = nullptr;
    ui::TouchButton *CmdModifica = nullptr;  // prints the sale as one descriptor line
    ui::TouchButton *CmdPax = nullptr;
    ui::TouchButton *CmdClientes = nullptr;
    QLineEdit *txtTarjeta = nullptr;       // card box: a customer card read or typed
    ui::TouchButton *CmdPuntos = nullptr;  // empties the card box for a new reading
    // The customer attached last came from the card box: the sale's points
    // are booked to that card.
    bool ClientePorTarjeta = false;

    // The screen's steps, also run by scripts and tests.
    void EligePago1(int indice);
    void EligePago2(int indice);
    void PideImportePago1();
    void PideImportePago2();
    void PonImportePago1(Centimos importe);
    void PonImportePago2(Centimos importe);
    void CmdCobrar_Click();
    void CmdClientes_Click();
    // The card box's look-up, run on every change of its text: the customer
    // of that card code is attached to the sale with its discount (for the
    // document and its points); a code no customer has, or an emptied box,
    // takes the customer and the discount off. The amount to collect is
    // then worked out again by RecalculaTotal; the two amounts stay as they
    // were entered, to be entered again when they no longer add up.
    void BuscaClienteTarjeta();
    // Set by the opener: works the sale's amount out again from its lines
    // with the customer and discount now attached, and gives it.
    std::function<Centimos()> RecalculaTotal;
    void CmdPax_Click();

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    // Method 1 becomes the payment already made (`forma`, named after the
    // payment methods list or `nombre`) with its amount, neither of which
    // can be changed; method 2 pays the rest.
    void fijaPagoHecho(const QString &forma, const QString &nombre, Centimos pagado);
    // Method 2 becomes the payment already received (`nombre`, the only
    // entry of its list) with its amount, neither of which can be changed;
    // method 1, chosen among the others, pays the rest.
    void fijaPagoRecibidoSegundo(const QString &forma, const QString &nombre, Centimos pagado);
    // The screen of a payment already received books the sale's points only
    // to a customer whose card was read on it.
    bool m_puntosSoloPorTarjeta = false;
    // The back colour of the document types not chosen (light grey unless
    // set); the chosen one is blue.
    void ponFondoTipoSinElegir(const QColor &color);

private:
    // Records the customer and discount on the open table (MesaActual).
    void anotaClienteMesa(const QString &cliente, double descuento);
    void muestraImportes();
    void muestraCliente();
    void eligeTipo(int fila);
    bool tecleaImporte(const QString &titulo, Centimos inicial, Centimos &importe);
    // Gives the list the focus with its drop-down open.
    void enfocaLista(QComboBox *lista);

    App &m_app;
    // A list opens its drop-down on the focus once the screen's own first
    // focus has been placed: the screen never shows with a list open.
    bool m_listasAbrenAlFoco = false;
    QColor m_fondoTipoSinElegir{224, 224, 224};
    int m_filaTipo = 0;
    SesionDosCobros m_sesion;
    std::optional<ResultadoDosCobros> m_resultado;
};

// The two-method screen for a sale whose QR payments were received
// already: the caller sets PagadoZapper (the amount received) and shows it;
// method 2 is the QR payment of that amount ("ZAPPER") and method 1 pays the
// rest. A reservation's prepayment or a voucher (FormaPagada) is method 1
// instead, method 2 paying the rest. It leaves what the two-method screen
// leaves.
class FRm2CobrosZapper : public Frm2Cobros
{
    Q_OBJECT

public:
    explicit FRm2CobrosZapper(App &app, QWidget *parent = nullptr);

    Centimos PagadoZapper = 0;
    // The method of the amount already received: the QR payments, or a
    // reservation's prepayment ("PRE").
    QString FormaPagada = QStringLiteral("ZAP");

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_fijado = false;
};

} // namespace tpv
