#pragma once

#include "catalogue/dialogo_constructor.h"
#include "core/totales_documento.h"
#include "customers/recarga_tarjeta.h"
#include "ui/declaraciones_pantalla.h"

#include <optional>

namespace tpv {

// The company card top-up of a sold top-up line: the customer has paid the
// line with the sale; the operator finds the card (typed, read or picked:
// "Buscar"), checks the holder and confirms, and the balance is credited in
// one transaction. The amount is the quantity times the article's second
// price (Pvp2), or times the line's price when it has none. A line priced
// 0 exchanges the holder's points for balance. Set before it is shown:
// PVP, CodigoArticulo, LaCantidad, NifCliente, DescripcionArticulo.
// Resultado() is true after a credited top-up, false otherwise.
class frmRecargaTEmpresa2 : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit frmRecargaTEmpresa2(App &app, QWidget *parent = nullptr);

    bool Resultado() const { return m_recargada; }

    double PVP = 0;
    QString CodigoArticulo;
    QString LaCantidad;
    QString NifCliente;
    QString DescripcionArticulo;

    QLineEdit *txtCodigoTarjeta = nullptr;
    ui::TouchButton *Command1 = nullptr;  // "Buscar"
    QLabel *lblCliente = nullptr;
    QLabel *LblNombre = nullptr;
    QLabel *lblSaldo = nullptr;
    QLabel *Label3 = nullptr;      // the points line
    QLabel *lblRecarga = nullptr;  // the amount
    ui::TouchButton *CmdAceptar = nullptr;
    ui::TouchButton *cmdCancelar = nullptr;

    bool RecargaConPuntos() const { return m_conPuntos; }
    // The amount to credit, in cents.
    Centimos ImporteRecarga() const { return m_importe; }
    void BuscaClienteTarjeta();
    void Aceptar();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Buscar();
    bool m_cargada = false;
    bool m_conPuntos = false;
    Centimos m_importe = 0;
    bool m_recargada = false;
    std::optional<RecargaTarjeta> m_tarjeta;
    QString m_numero;
};

// Shows the top-up screen for one sold line of a top-up article; a top-up
// not made shows "recarga cancelada". The sale stands either way.
void RecargaTarjetaEmpresa(App &app, const QString &codigo, double cantidad, double pvp, const QString &descripcion,
                           const QString &cliente);

} // namespace tpv
