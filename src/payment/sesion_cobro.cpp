/*
 * Does the arithmetic of one sale's payment in whole cents, apart from the widgets. Prepara loads
 * the amount to pay and the methods; after that, counted pieces, a typed amount, a new total or a
 * discount each change one side, and every path ends in calculaCambio, which keeps the change
 * equal to tendered minus total. ConfiguraMonedasBilletes has to run before keys are pressed,
 * because keys start hidden with no value and hidden keys add nothing.
 */
#include "payment/sesion_cobro.h"

#include "core/formato.h"
#include "platform/vb_format.h"

namespace tpv {

namespace {

// The position in these arrays is the index that PulsaBillete and PulsaMoneda receive, so
// reordering the values changes what each key counts.
constexpr std::array<Centimos, SesionCobro::kBilletes> kBilletesEuro{50000, 20000, 10000, 5000, 2000, 1000, 500};
constexpr std::array<Centimos, SesionCobro::kMonedas> kMonedasEuro{200, 100, 50, 20, 10, 5, 2, 1};
// The sol set has five notes and seven coins on show; the 0,02 coin keeps
// its value but no key.
constexpr std::array<Centimos, 5> kBilletesSol{20000, 10000, 5000, 2000, 1000};
constexpr std::array<Centimos, SesionCobro::kMonedas> kMonedasSol{500, 200, 100, 50, 20, 10, 5, 2};

} // namespace

QList<FormaCobroPantalla> SesionCobro::FormasListadas(const QList<FormaPagoLista> &lista)
{
    QList<FormaCobroPantalla> formas;
    // The entry at index 0 is never listed, whatever it holds.
    for (qsizetype i = 1; i < lista.size(); ++i) {
        const FormaPagoLista &f = lista.at(i);
        if (f.Oculta || f.Codigo.compare(u"ZAP", Qt::CaseInsensitive) == 0 || f.Codigo.isEmpty())
            continue;
        // EligeForma takes positions in this filtered list, which differ from those in the list
        // received.
        formas.append({f.Codigo, f.Descripcion, f.TipoImpresion});
    }
    return formas;
}

bool SesionCobro::FormaCobroNoPermitida(const QString &tipoDocumento, const QString &tipoImpresion)
{
    return tipoImpresion == u"N" && tipoDocumento != u"A";
}

QString SesionCobro::TextoCambio(Centimos cambio)
{
    // Money missing reads as an amount ("-3,50"); change to give back as the
    // plain number ("1,5", "0").
    if (cambio < 0)
        return FormateaDosDecimales(DeCentimos(cambio));
    return TextoNumero(DeCentimos(cambio));
}

void SesionCobro::ConfiguraMonedasBilletes(bool sol)
{
    for (int i = 0; i < kBilletes; ++i) {
        if (sol) {
            // The sol set is shorter than the loop, so the bound is tested before indexing; the
            // last two keys get value 0 and are hidden.
            m_billetes[size_t(i)].Valor = i < int(kBilletesSol.size()) ? kBilletesSol[size_t(i)] : 0;
            m_billetes[size_t(i)].Visible = i < int(kBilletesSol.size());
        } else {
            m_billetes[size_t(i)].Valor = kBilletesEuro[size_t(i)];
            m_billetes[size_t(i)].Visible = true;
        }
    }
    for (int i = 0; i < kMonedas; ++i) {
        m_monedas[size_t(i)].Valor = sol ? kMonedasSol[size_t(i)] : kMonedasEuro[size_t(i)];
        m_monedas[size_t(i)].Visible = !sol || i < kMonedas - 1;
    }
}

void SesionCobro::Prepara(Centimos total, const QList<FormaCobroPantalla> &formas)
{
    m_formas = formas;
    m_formaActual = 0;
    m_formaOculta.reset();
    m_rechazo.clear();
    // The total has to be set before Limpia, which copies it to the tendered amount. The document
    // type and the keys' face values carry over from the previous sale.
    m_total = total;
    Limpia();
}

template <size_t N>
void SesionCobro::anadePieza(std::array<TeclaDinero, N> &teclas, int indice)
{
    if (indice < 0 || size_t(indice) >= N)
        return;
    ++teclas[size_t(indice)].Piezas;
    m_limpiarVisible = true;
    // The sum is rebuilt from the pieces, so a key press replaces an amount typed before it. One
    // 20 note and one 5 note against a total of 2230 give 2500 tendered and 270 change.
    calculaEntregado();
}

void SesionCobro::PulsaBillete(int indice) { anadePieza(m_billetes, indice); }

void SesionCobro::PulsaMoneda(int indice) { anadePieza(m_monedas, indice); }

void SesionCobro::Limpia()
{
    for (auto &t : m_billetes)
        t.Piezas = 0;
    for (auto &t : m_monedas)
        t.Piezas = 0;
    m_limpiarVisible = false;
    // With nothing counted the payment is taken as exact, so the change is 0 and no money is
    // missing.
    m_entregado = m_total;
    calculaCambio();
}

void SesionCobro::PonImporteEntregado(Centimos entregado)
{
    // The counted pieces are kept, and the next key press brings their sum back in place of this
    // amount.
    m_entregado = entregado;
    calculaCambio();
}

void SesionCobro::CambiaTotal(Centimos total)
{
    m_total = total;
    calculaCambio();
}

Centimos SesionCobro::AplicaDescuento(Centimos importe, double porcentaje)
{
    const Centimos bruto = importe;
    // The discount is worked out on the amount passed in, not on m_total, so a second call
    // replaces the first discount instead of adding to it. For 1999 at 10 % the total becomes 1799
    // and the answer is 200; subtracting the converted total makes both parts add up to the
    // original.
    m_total = ACentimos(DeCentimos(bruto) - DeCentimos(bruto) * porcentaje / 100);
    Limpia();
    return bruto - m_total;
}

QString SesionCobro::TextoPanelCliente(const QString &codigo, const QString &textoNif, const QString &dni,
                                       const QString &nombre, double descuento, bool conPuntos, qint32 puntos)
{
    const QChar cr(13);
    QString texto = QStringLiteral("Cliente ") + cr + QStringLiteral("Codigo: ") + codigo + cr + textoNif + QStringLiteral(": ")
                    + dni + cr + QStringLiteral("Nombre: ") + nombre + cr + QStringLiteral("Descuento: ")
                    + fmt::formatNumber(descuento, QString()) + QStringLiteral(" %");
    if (conPuntos)
        texto += cr + QStringLiteral("Puntos Existentes: ") + QString::number(puntos);
    return texto;
}

FormaCobroPantalla SesionCobro::Forma() const
{
    // A method chosen by its own key takes precedence over the listed one, whose index is kept
    // meanwhile.
    if (m_formaOculta)
        return *m_formaOculta;
    if (m_formaActual < 0 || m_formaActual >= m_formas.size())
        return {};
    return m_formas.at(m_formaActual);
}

void SesionCobro::EligeForma(int indice)
{
    // An index outside the list changes nothing, so a hidden method stays in force too.
    if (indice >= 0 && indice < m_formas.size()) {
        m_formaActual = indice;
        m_formaOculta.reset();
    }
}

void SesionCobro::calculaEntregado()
{
    // Rebuilt from every key on each press: nothing carries over.
    Centimos suma = 0;
    for (const auto &t : m_billetes)
        if (t.Visible)
            suma += t.Piezas * t.Valor;
    for (const auto &t : m_monedas)
        if (t.Visible)
            suma += t.Piezas * t.Valor;
    m_entregado = suma;
    calculaCambio();
}

void SesionCobro::calculaCambio()
{
    m_cambio = m_entregado - m_total;
}

} // namespace tpv
