#pragma once

#include "core/totales_documento.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <array>

namespace tpv {

// The debt instalment plan ("Añade Gasto o Ingreso"), opened from the debt
// collection screen with "Fraccionar cobros" ticked. The inputs are the
// public members set before it is shown. A scheme ("30-60", "30-60-90",
// "30-60-90-120" monthly from the base date, or "Nº Pagos" undated rows)
// makes the rows; each row's date, amount and observation are set in the
// instalment editor (FrmModificaPago). Accepting needs the amounts to add
// up to the total to the cent; the complete rows are then written together
// as planned incomes of the document in PrevisionDePagos, or none is.
class FrmAnadePagoInfreso : public QDialog
{
    Q_OBJECT

public:
    explicit FrmAnadePagoInfreso(App &app, QWidget *parent = nullptr);

    QString DocumentoAFraccionar;
    QString ClienteAFraccionar = QStringLiteral("0");
    QString NombreClienteAFraccionar;
    Centimos ImporteAFraccionar = 0;
    QString ObservacionAFraccionar;
    QString FormaPagoAFraccionar;
    QString IdCobroAFraccionar;
    bool IngresoPorFacturaCredito = false;

    QLineEdit *Text1 = nullptr;    // description
    QLineEdit *Text2 = nullptr;    // total
    QLineEdit *Text3 = nullptr;    // who pays
    QDateEdit *DtFechaInicio = nullptr;
    QGroupBox *FrameFechas = nullptr;
    std::array<QRadioButton *, 4> ChPagos{};
    QLineEdit *Text4 = nullptr;    // number of instalments
    QTableWidget *MSHFlexGrid1 = nullptr;
    QLabel *Label5 = nullptr;
    ui::TouchButton *CmdCobrar = nullptr;
    ui::TouchButton *cmdSalir = nullptr;

    // Opens the editor for the instalment row (0 = the first); `porTeclado`
    // offers today for an undated row, a touch the base date.
    void EditaApunte(int fila, bool porTeclado);
    void EligeEsquema(int k);
    void Aceptar();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void cabecera(int filas);
    void filasPorNumero(const QString &texto);
    bool CompruebaDatosApunte();
    QString CalculaRestoVencimientos() const;
    void notifica(const QString &texto);

    App &m_app;
};

// The name the debt collection screen opens.
using FrmAñadePagoInfreso = FrmAnadePagoInfreso;

} // namespace tpv
