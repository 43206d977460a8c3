#pragma once

#include "state/centimos.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

namespace tpv {

// "Resultado sorteo o promoción": the amount a draw or promotion gives on
// an earlier ticket or invoice, as a percentage of that document's amount
// or as an amount of at most it. "Documento" picks the document (kind, then
// number) and fills in its amount; the keypad types into the box last
// touched. A percentage decides over an amount.
// Resultado() holds the answer once the accept key closed it.
// What the offer screen answered on accept.
struct ResultadoOferta {
    Centimos Importe = 0;  // the offer amount, as Label4 shows it
    QString Documento;     // the code of the document picked, as Documento()
};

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

    // The answer: empty unless the accept key closed the screen.
    const std::optional<ResultadoOferta> &Resultado() const { return m_resultado; }
    // The code of the document last picked (kind, series, number without
    // zeros); "" when none, or once the kind chooser is opened again.
    const QString &Documento() const { return m_documento; }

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
    QString m_documento;
    std::optional<ResultadoOferta> m_resultado;
};

} // namespace tpv
