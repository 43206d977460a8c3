#pragma once

#include "core/totales_documento.h"
#include "state/catalogo_cobros.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace tpv {

// One payment method as the payment screen lists it.
struct FormaCobroPantalla {
    QString Codigo;
    QString Descripcion;
    QString TipoImpresion;  // "N": the method closes the sale as a delivery note
};

// A coin or note key: its face value, whether it is shown, and the pieces
// counted on it. Only shown keys count.
struct TeclaDinero {
    Centimos Valor = 0;  // face value in cents
    bool Visible = false;
    int Piezas = 0;
};

// The payment of one sale as the payment screen holds it, without widgets:
// the amount to pay, the document type and method chosen, the coins and
// notes counted or the amount typed, and the change. Amounts are whole
// cents; the texts are only what the screen shows of them.
class SesionCobro
{
public:
    static constexpr int kBilletes = 7;
    static constexpr int kMonedas = 8;

    // The methods the screen lists, in the cache's order: all but "ZAP" (QR
    // payments, settled elsewhere) and those ordered 100 or more.
    static QList<FormaCobroPantalla> FormasListadas(const QList<FormaPagoLista> &lista);
    // A method of print type "N" fits only a delivery note ("A").
    static bool FormaCobroNoPermitida(const QString &tipoDocumento, const QString &tipoImpresion);
    // The change as the screen shows it: money missing with two decimals
    // ("-3,50"), change to give back as the plain number ("1,5", "3,4", "0").
    static QString TextoCambio(Centimos cambio);

    // Face values of the keys: the euro set, or the sol set (TipoMoneda
    // "SOL"), where the 0,02 coin and the 5 and 10 notes stay hidden.
    void ConfiguraMonedasBilletes(bool sol);

    // A new sale: the amount to pay and the methods; the counts are cleared,
    // the tendered amount is the amount to pay and the first method is
    // chosen.
    void Prepara(Centimos total, const QList<FormaCobroPantalla> &formas);

    // One more piece on a note or coin key; the tendered amount is the sum
    // of all counted pieces.
    void PulsaBillete(int indice);
    void PulsaMoneda(int indice);
    // Forgets the counts: the tendered amount is the amount to pay again.
    void Limpia();
    // An amount typed on the keypad.
    void PonImporteEntregado(Centimos entregado);
    // A new amount to pay (a discount taken off), the tendered amount kept.
    void CambiaTotal(Centimos total);
    // A discount in percent on the amount before discounts: the amount to
    // pay becomes that amount less the discount (two decimals) and the
    // counts are cleared. Answers the amount taken off.
    Centimos AplicaDescuento(Centimos importe, double porcentaje);

    // The customer panel: code, tax identifier (under the currency's name
    // for it), name, discount and, for a points card, the points held.
    static QString TextoPanelCliente(const QString &codigo, const QString &textoNif, const QString &dni,
                                     const QString &nombre, double descuento, bool conPuntos, qint32 puntos);

    Centimos TotalCentimos() const { return m_total; }
    Centimos EntregadoCentimos() const { return m_entregado; }
    Centimos CambioCentimos() const { return m_cambio; }
    bool FaltaDinero() const { return m_cambio < 0; }
    bool LimpiarVisible() const { return m_limpiarVisible; }
    // The tip key is offered when there is change to leave.
    bool PropinaVisible() const { return m_cambio > 0; }

    const std::array<TeclaDinero, kBilletes> &Billetes() const { return m_billetes; }
    const std::array<TeclaDinero, kMonedas> &Monedas() const { return m_monedas; }

    const QList<FormaCobroPantalla> &Formas() const { return m_formas; }
    int FormaActual() const { return m_formaActual; }
    // The chosen method; an empty one when the list is empty.
    FormaCobroPantalla Forma() const;
    void EligeForma(int indice);
    // A method the list leaves out (ordered 100 or more) chosen by its own
    // key, such as the ordered delivery note's "PED"; in force until a
    // listed method is chosen or a new sale starts.
    void EligeFormaOculta(const FormaCobroPantalla &forma) { m_formaOculta = forma; }

    QString TipoDocumento() const { return m_tipo; }
    void EligeTipo(const QString &tipo) { m_tipo = tipo; }

    // Why the pay key refuses ("No permitido", "NO TARJETAS PREPAGO"); empty
    // when paying is allowed.
    QString Rechazo() const { return m_rechazo; }
    void Rechaza(const QString &motivo) { m_rechazo = motivo; }

private:
    // One more piece of the note or coin at `indice`; nothing outside the keys.
    template <size_t N>
    void anadePieza(std::array<TeclaDinero, N> &teclas, int indice);
    void calculaEntregado();
    void calculaCambio();

    Centimos m_total = 0;
    Centimos m_entregado = 0;
    Centimos m_cambio = 0;
    bool m_limpiarVisible = false;
    std::array<TeclaDinero, kBilletes> m_billetes{};
    std::array<TeclaDinero, kMonedas> m_monedas{};
    QList<FormaCobroPantalla> m_formas;
    int m_formaActual = 0;
    std::optional<FormaCobroPantalla> m_formaOculta;
    QString m_tipo;
    QString m_rechazo;
};

} // namespace tpv
