#pragma once

#include <QDialog>
#include <QString>

#include <array>

class QGroupBox;
class QLabel;

namespace tpv {

class App;
namespace ui {
class TouchButton;
class TouchEdit;
} // namespace ui

// "Resultado sorteo o promoción": the amount a draw or promotion gives on
// an earlier ticket or invoice, as a percentage of that document's amount
// or as an amount of at most it. "Documento" picks the document (kind, then
// number) and fills in its amount; the keypad types into the box last
// touched. A percentage decides over an amount.
// After it closes: DialogoCancelado; on accept ValorDevuelto holds the
// offer amount as shown in Label4 ("1.234,56") and ModoDialogo the code of
// the document last picked (kind, series, number without zeros), "" none.
class FrmCambiaCantidadOferta : public QDialog
{
    Q_OBJECT

public:
    // `ultimoDocumento`: the last document closed at this till (type,
    // series, 13-digit number), offered in the kind chooser; "" none.
    FrmCambiaCantidadOferta(App &app, const QString &ultimoDocumento, QWidget *parent = nullptr);

    QGroupBox *Frame1;
    QLabel *LblTitulo, *Label1, *Label3, *Label2, *Label4;
    // 0 the document's amount, 1 the percentage, 2 the amount
    std::array<ui::TouchEdit *, 3> txtCantidad;
    std::array<ui::TouchButton *, 10> Numeros;  // index = digit
    // 0 accept, 1 back, 2 sign (never shown), 3 cancel, 4 decimal separator
    std::array<ui::TouchButton *, 5> Aceptarr;
    ui::TouchButton *Command3;  // "Documento"

    int CampoActivo = 0;  // the box the keypad writes into

    void AceptaOferta();
    void CancelaOferta();
    void CalculaImporteOferta();
    void Command3_Click();

    void accept() override { AceptaOferta(); }
    void reject() override { CancelaOferta(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void CargaImporteDocumento(const QString &donde, const QString &tipo, const QString &serie, const QString &numero);
    void pideNumero(const QString &tipo, const QString &nombre, const QString &noExiste);
    void escribe(const QString &texto);

    App &m_app;
    QString m_ultimoDocumento;
};

} // namespace tpv
