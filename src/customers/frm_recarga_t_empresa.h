#pragma once

#include "catalogue/dialogo_constructor.h"
#include "customers/recarga_tarjeta.h"
#include "ui/declaraciones_pantalla.h"

#include <QStringList>

#include <optional>

namespace tpv {

// The card top-up screen. Set before it is shown: RecargaConPuntos (the
// customer's loyalty points are turned into balance) and PVP (the amount).
// The operator finds the card (typed, read or picked: "Buscar"), chooses
// the payment method and confirms; the balance, its movement and, with
// points, the points reset are stored in one transaction and the screen
// closes with Resultado() true and TipoCobro1 the method chosen. Leaving
// answers false.
class frmRecargaTEmpresa : public DialogoConstructor
{
    Q_OBJECT

public:
    explicit frmRecargaTEmpresa(App &app, QWidget *parent = nullptr);

    // True once a top-up was stored.
    bool Resultado() const { return m_recargada; }
    // Closes the screen with the top-up done, as Aceptar does once it is
    // stored.
    void accept() override;

    bool RecargaConPuntos = false;
    double PVP = 0;
    QString TipoCobro1;

    QLineEdit *txtCodigoTarjeta = nullptr;
    ui::TouchButton *Command1 = nullptr;  // "Buscar"
    QLabel *lblCliente = nullptr;
    QLabel *lblNombre = nullptr;
    QLabel *lblSaldo = nullptr;
    QLabel *Label3 = nullptr;     // the points line
    QLabel *lblRecarga = nullptr; // the amount
    QComboBox *CmdPago1 = nullptr;
    QStringList List1;            // the codes beside CmdPago1
    ui::TouchButton *cmdAceptar = nullptr;
    ui::TouchButton *cmdCancelar = nullptr;

    void BuscaTarjeta();
    void Aceptar();

protected:
    // The query screen: the same lookup, nothing to pay and nothing written.
    frmRecargaTEmpresa(App &app, bool consulta, QWidget *parent);
    void showEvent(QShowEvent *event) override;
    // Shows the customer found (or, with nothing, empties the labels).
    void MuestraDatosTarjeta();
    // Finds the customer the picker left in ClienteActual by internal code.
    void buscaPorCodInterno();
    const bool m_consulta = false;

private:
    std::optional<RecargaTarjeta> m_tarjeta;
    bool m_leida = true;  // the last lookup answered (a failed one told its error)
    QString m_numero;
    bool m_recargada = false;
};

// The card balance query: the customer, balance and points of a card (or
// of the customer picked, card or not), changing nothing. ClienteActual is
// the customer found ("0" after a failed lookup); it closes by Cancelar.
class frmRecargaTEmpresaConsulta : public frmRecargaTEmpresa
{
    Q_OBJECT

public:
    explicit frmRecargaTEmpresaConsulta(App &app, QWidget *parent = nullptr);

    // The customer the picker left marked, by internal code.
    void BuscaClienteMarcado() { buscaPorCodInterno(); }
};

} // namespace tpv
