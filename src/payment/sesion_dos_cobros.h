#pragma once

#include "payment/sesion_cobro.h"

#include <QList>
#include <QString>

namespace tpv {

// A payment split between two methods, as the two-method screen holds it,
// without widgets. The two amounts must add up to the amount to collect.
// Once a payment already made fixes one amount (the QR payments amount 2,
// a prepayment or a voucher amount 1), cash as the other method takes what
// is handed over: its amount is the rest and the excess is the change.
// Otherwise no cash is tendered and no change is given. Amounts are whole
// cents.
class SesionDosCobros
{
public:
    // The methods offered in both lists, in the cache's order: cash, and
    // every method that prints (print type not "N"), but QR payments.
    static QList<FormaCobroPantalla> FormasOfrecidas(const QList<FormaPagoLista> &lista);

    // A new payment: amount 1 is the whole amount, amount 2 zero, and both
    // lists stand on cash (the first method when there is none).
    void Prepara(Centimos total, const QList<FormaCobroPantalla> &formas);

    // QR payments already received pay amount 1: the QR method goes first
    // in the list and is method 1; method 2 (cash) pays the rest.
    void FijaPagoQr(const FormaCobroPantalla &qr, Centimos pagado);
    // A payment already received pays amount 2 and stays as received: its
    // method goes last in the list and is method 2; method 1 pays the rest,
    // cash handed over beyond it giving change.
    void FijaPagoRecibido2(const FormaCobroPantalla &pagada, Centimos pagado);
    // Amount 2 is a payment already received, which nothing changes.
    bool Pago2Fijo() const { return m_pago2Fijo; }

    // A new amount to collect (a customer's discount changed it): amount 1
    // takes it whole, amount 2 is 0 (or what was received, amount 1 then the
    // rest); the methods stay.
    void CambiaTotal(Centimos total);
    // A new amount to collect that leaves the amounts as they were entered
    // (a card read in the card box): until they are entered again to add up
    // to it, the payment is refused. No change is shown.
    void PonTotal(Centimos total);

    void EligeForma1(int indice);
    void EligeForma2(int indice);
    // Amount 1 typed: amount 2 follows from it, unless it was received
    // already. Answers whether the two add up to the total with amount 2 not
    // negative.
    bool PonImporte1(Centimos importe);
    // Amount 2 typed: amount 1 stays. Answers whether the two add up. Cash
    // handed over beyond the rest of a fixed amount 1 is taken whole.
    bool PonImporte2(Centimos importe);

    Centimos TotalCentimos() const { return m_total; }
    Centimos Importe1Centimos() const { return m_importe1; }
    Centimos Importe2Centimos() const { return m_importe2; }
    // What was handed over for method 2 and the change it leaves.
    Centimos Entregado2Centimos() const { return m_importe2 + m_cambio; }
    Centimos CambioCentimos() const { return m_cambio; }
    bool Cuadra() const;
    const QList<FormaCobroPantalla> &Formas() const { return m_formas; }
    int Indice1() const { return m_forma1; }
    int Indice2() const { return m_forma2; }
    FormaCobroPantalla Forma1() const;
    FormaCobroPantalla Forma2() const;

    // Why the pay key refuses: two equal methods, or amounts that do not
    // add up to the total; empty when the payment can be confirmed.
    QString Rechazo() const;
    // The sale's method: "XXX" for two methods, the second one's code when
    // the first amount is 0 and the second is not.
    QString FormaPagoVenta() const;
    // Both amounts are above 0.
    bool DosFormasPago() const { return m_importe1 > 0 && m_importe2 > 0; }

private:
    Centimos m_total = 0;
    Centimos m_importe1 = 0;
    Centimos m_importe2 = 0;
    QList<FormaCobroPantalla> m_formas;
    int m_forma1 = 0;
    int m_forma2 = 0;
    bool m_pagoFijo = false;
    bool m_pago2Fijo = false;
    Centimos m_cambio = 0;
};

} // namespace tpv
