#pragma once

#include "catalogue/dialogo_constructor.h"
#include "core/ajustes_maquina.h"
#include "state/centimos.h"
#include "ui/declaraciones_pantalla.h"

#include <QString>

#include <optional>

namespace tpv {

// The discount per litre the fuel dialog offers, as number text (always
// stored negative), and whether it opens with the discount applied.
inline const Ajuste<QString> kDescuentoGasolina{"ValoresDefecto", "DescuentoGasolina", QStringLiteral("0,00")};
inline const Ajuste<QString> kDescuentoGasolinaActivo{"ValoresDefecto", "DescuentoGasolinaActivo", QStringLiteral("NO")};

// Sets the first price PVP1 of the article in the article master. Throws
// db::DbError.
void CambiaPvpGasolina(App &app, const QString &codigo, double precio);

// The money of one fuel sale, in cents, worked out once for the dialog and
// for the lines it makes: the fuel line's amount (litres x price) and, with
// the per-litre discount, the discount line's, which together are the
// amount paid to the cent.
struct ImportesGasolina {
    double Litros = 0;          // as entered or as the amount paid gives them
    Centimos Combustible = 0;   // the fuel line
    Centimos Descuento = 0;     // the discount line (0 or negative)
    Centimos Pagado = 0;        // Combustible + Descuento
};
// Litres entered: each line is its quantity x price to the cent.
// `descuentoLitro` is the discount per litre as a positive amount, 0 when
// none is applied.
ImportesGasolina ImportesPorLitros(double litros, double precio, double descuentoLitro);
// An amount paid entered: the litres it buys at the price less the
// discount; without discount the fuel line is the amount paid, with it the
// fuel line is litres x price and the discount line what is left to the
// amount paid. Nothing when the price less the discount is not above 0.
std::optional<ImportesGasolina> ImportesPorPagado(Centimos pagado, double precio, double descuentoLitro);

// What the fuel dialog answered. A sale (Venta) when it was accepted; a new
// price (NuevoPrecio) when a price change was completed, which closes it
// without a sale; neither when it was cancelled or closed otherwise.
struct VentaGasolina {
    QString Litros;             // the litres cut (not rounded) to two decimals
    Centimos Importe = 0;       // the fuel line's amount
    QString Matricula;          // the plate, "" when none
    QString Descuento;          // the discount box when applied, else ""
    Centimos ImporteDescuento = 0;  // the discount line's amount when applied
};
struct ResultadoGasolina {
    std::optional<VentaGasolina> Venta;
    std::optional<QString> NuevoPrecio;  // as typed; already stored as the article's price
};

// The fuel sale dialog for the article `codigo` titled with its name, at
// the price per litre `precio`. The litres (txtCantidad), amount paid
// (Text2), price (Text1) and plate (Text3) boxes are touch fields: a press
// opens the keypad or the keyboard. The litres and the amount are coupled,
// the one entered last decides the other (the amount less the discount per
// litre when it is applied). "Aplicar descuento" (Check1) and the price
// need the code of a privileged user.
//
// Accept without litres says so and stays open. Resultado() is read after
// it has closed; pide() shows it and returns that.
class FrmGasolina : public DialogoConstructor
{
    Q_OBJECT

public:
    FrmGasolina(App &app, const QString &titulo, const QString &codigo, const QString &precio,
                QWidget *parent = nullptr);

    static ResultadoGasolina pide(App &app, QWidget *parent, const QString &titulo, const QString &codigo,
                                  const QString &precio);
    const ResultadoGasolina &Resultado() const { return m_resultado; }

    QLabel *Label1;          // the title
    QLineEdit *txtCantidad;  // "Cantidad": litres
    QLineEdit *Text1;        // "Precio Litro"
    QLineEdit *Text2;        // "Pagado"
    QCheckBox *Check1;       // "Aplicar descuento"
    QLineEdit *Text4;        // "Importe € Litro Dto"
    QLineEdit *Text3;        // "Matricula"
    ui::TouchButton *Command1;     // clears the plate
    ui::TouchButton *Aceptarr[4];  // 0 "Aceptar", 3 "Cancelar"

    QString CodigoArticulo;
    bool Cargando = false;

    void txtCantidad_Click();
    void Text2_Click();
    void Text1_Click();
    void Check1_Click();
    void Text3_Click();
    void Command1_Click();

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void carga();
    double precioLitro() const;
    double descuentoLitro() const;
    // The numeric keypad with the prompt and start value; the number
    // accepted, nothing when cancelled.
    std::optional<QString> teclado(const QString &titulo, const QString &inicio);
    // The session keypad's code, true for a privileged user's.
    bool clavePrivilegiada(const QString &titulo);
    void muestraBotones(bool visibles);
    // The sale as the boxes stand: from the amount paid when it was entered
    // last, else from the litres; nothing without litres.
    std::optional<ImportesGasolina> importes() const;
    // The box not entered last follows the one that was.
    void recalcula();

    QString m_titulo;
    QString m_precio;
    bool m_cargado = false;
    bool m_porPagado = false;  // the amount paid was entered last
    ResultadoGasolina m_resultado;
};

} // namespace tpv
