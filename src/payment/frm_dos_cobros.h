#pragma once

#include "payment/sesion_dos_cobros.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace tpv {

class App;

namespace ui {
class TouchButton;
}

// The screen for paying with two payment methods, opened by the payment
// screen's "2 Cobros" key with the amount to collect in TotalACobrar. The
// operator picks a method in each list and splits the amount between them;
// confirming leaves the two methods and amounts in EstadoCobro
// (FormaPagoActual "XXX", FormaPago1Venta, FormaPago2Venta, ImportePago1,
// ImportePago2, DosFormasPago), the document fields in DatosDocumento and
// DialogoCancelado false; the exit key leaves DialogoCancelado true. Like
// the payment screen it writes nothing to the database: the points it books
// are stored by the sale closing.
class Frm2Cobros : public QDialog
{
    Q_OBJECT

public:
    explicit Frm2Cobros(App &app, QWidget *parent = nullptr);

    SesionDosCobros &sesion() { return m_sesion; }
    // False while a company card's charge started by the pay key did not go through.
    bool resultadoTarjetaEmpresa = true;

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
    // The customer attached last came from the card box: the sale's points
    // are booked to that card.
    bool ClientePorTarjeta = false;

    // The screen's steps, also run by scripts and tests.
    void EligePago1(int indice);
    void EligePago2(int indice);
    void PideImportePago1();
    void PideImportePago2();
    void PonImportePago1(double importe);
    void PonImportePago2(double importe);
    void CmdCobrar_Click();
    void CmdClientes_Click();
    // The card box's look-up, run on every change of its text: the customer
    // of that card code is attached to the sale (for the document and its
    // points; the amount, settled on the payment screen, stays); a code no
    // customer has takes the customer off.
    void BuscaClienteTarjeta();
    void CmdPax_Click();

    void reject() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void muestraImportes();
    void muestraCliente();
    void eligeTipo(int fila);
    bool tecleaImporte(const QString &titulo, double inicial, double &importe);

    App &m_app;
    SesionDosCobros m_sesion;
};

} // namespace tpv
