#pragma once

#include "core/totales_documento.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace tpv {

// One share of a split bill: one document, paid by one payer.
struct ParteDivision {
    QString TicketParte;                       // code already assigned to the sale (first part only)
    QString CodModif = QStringLiteral("0");    // text printed in place of the lines; "0" none
    QString CantidadModifica = QStringLiteral("0");
    QString CodCli = QStringLiteral("0");      // customer's internal code; "0" none
    QString CodFPago = QStringLiteral("CON");  // payment-method code
    QString DescripcionFPago;                  // its name as printed
    Centimos ImporteParte = 0;                 // what this part pays
    Centimos ImporteTotalDivision = 0;         // the whole bill
    Centimos ImporteInicialParte = 0;          // the equal share it started from
    double DescuentoParte = 0;                 // discount percent of the customer chosen for it
    QString NombreCliente;                     // the customer's name as shown
    Centimos Prepago = 0;                      // of ImporteParte, what the table's prepayment pays
};

// The split screen: one row per part of the bill, starting from equal
// shares (the last one taking the odd cents). The operator changes a
// part's amount, customer, print descriptor or payment method; "Cobrar" is
// enabled only while the parts add up exactly to the total. A part paid
// with a prepaid card ("TJE") is held to the card's balance. It writes
// nothing: accepting hands the parts back in Resultado(), empty when the
// screen is left; a prepaid part is taken off its balance with the sale.
class FrmDivFac : public QDialog
{
    Q_OBJECT

public:
    explicit FrmDivFac(App &app, QWidget *parent = nullptr);

    // Set by the opener before the screen is shown.
    int TotalDoc = 1;          // number of parts, 1 to 50
    Centimos ImporteTot = 0;     // the bill's total
    Centimos ImporteUniFac = 0;  // the equal share
    QString TicketAsignado;    // code already assigned to the sale; "" none

    QFrame *FrameCentrado = nullptr;
    QTableWidget *Traspaso = nullptr;           // heading row 0, one row per part
    QLabel *Label4 = nullptr;                   // "Importe Total "
    QLabel *Label1 = nullptr;                   // total
    QLabel *Label5 = nullptr;                   // "Dinero  marcado"
    QLabel *Label2 = nullptr;                   // sum of the parts
    QLabel *Label6 = nullptr;                   // "Dinero  Restante"
    QLabel *Label3 = nullptr;                   // remainder
    QFrame *Line1 = nullptr;
    ui::TouchButton *fpBtn1 = nullptr;          // "Cobrar"
    ui::TouchButton *FpSalir = nullptr;         // "Salir"
    ui::TouchButton *SonicClickUltra1 = nullptr;  // "Pausar entre pagos"

    // The screen's steps, also run by scripts and tests.
    void PreparaRejillaDivision();
    void ActualizaTotalesDivision();
    void PulsaCelda(int fila, int columna);     // a click on a cell of Traspaso
    void fpBtn1_Click();
    void FpSalir_Click();
    void SonicClickUltra1_Click();

    // The parts accepted, in grid order; empty while none are (left, or
    // still open).
    const std::optional<QList<ParteDivision>> &Resultado() const { return m_partes; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void reject() override;

private:
    QString celda(int fila, int columna) const;
    void ponCelda(int fila, int columna, const QString &texto);
    Centimos importeFila(int fila) const;
    void editaImporte(int fila);
    void eligeCliente(int fila);
    void eligeModificador(int fila);
    void eligeForma(int fila);
    // The prepaid card's balance of the part's customer; nullopt when it
    // cannot be read (told).
    std::optional<Centimos> saldoParte(int fila);
    // A prepaid part's amount above its balance: adapted to it when the
    // operator says so. False when the amount does not stand.
    bool ajustaASaldo(int fila, Centimos importe, Centimos saldo);
    bool saldosCubrenPartes();

    App &m_app;
    std::optional<QList<ParteDivision>> m_partes;
};

// A payment method picked: its code and its name.
struct FormaElegida {
    QString Codigo;
    QString Descripcion;
};

// The payment-method picker of the split screen: every method but "COS"
// (or but those in `fuera`, and without the hidden ones unless
// `conOcultas`). A click on a row closes it with that method in
// Resultado(); "Cancelar" leaves Resultado() empty.
class FrmDevForma : public QDialog
{
    Q_OBJECT

public:
    explicit FrmDevForma(App &app, QWidget *parent = nullptr, const QStringList &fuera = {QStringLiteral("COS")},
                         bool conOcultas = true);

    QTableWidget *FormasCobro = nullptr;
    ui::TouchButton *Command1 = nullptr;  // "Cancelar"

    void EligeFila(int fila);             // 1 = first method
    void Command1_Click();

    const std::optional<FormaElegida> &Resultado() const { return m_forma; }

protected:
    void reject() override;

private:
    App &m_app;
    std::optional<FormaElegida> m_forma;
};

} // namespace tpv
