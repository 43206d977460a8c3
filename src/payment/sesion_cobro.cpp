#include "payment/sesion_cobro.h"

#include "core/formato.h"
#include "platform/vb_format.h"

namespace tpv {

namespace {

constexpr std::array<double, SesionCobro::kBilletes> kBilletesEuro{500, 200, 100, 50, 20, 10, 5};
constexpr std::array<double, SesionCobro::kMonedas> kMonedasEuro{2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01};
// The sol set has five notes and seven coins on show; the 0,02 coin keeps
// its value but no key.
constexpr std::array<double, 5> kBilletesSol{200, 100, 50, 20, 10};
constexpr std::array<double, SesionCobro::kMonedas> kMonedasSol{5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02};

} // namespace

QList<FormaCobroPantalla> SesionCobro::FormasListadas(const QList<FormaPagoLista> &lista)
{
    QList<FormaCobroPantalla> formas;
    for (qsizetype i = 1; i < lista.size(); ++i) {
        const FormaPagoLista &f = lista.at(i);
        if (f.Oculta || f.Codigo.compare(u"ZAP", Qt::CaseInsensitive) == 0 || f.Codigo.isEmpty())
            continue;
        formas.append({f.Codigo, f.Descripcion, f.TipoImpresion});
    }
    return formas;
}

bool SesionCobro::FormaCobroNoPermitida(const QString &tipoDocumento, const QString &tipoImpresion)
{
    return tipoImpresion == u"N" && tipoDocumento != u"A";
}

QString SesionCobro::TextoCambio(double cambio)
{
    return FormateaDosDecimales(cambio);
}

void SesionCobro::ConfiguraMonedasBilletes(bool sol)
{
    for (int i = 0; i < kBilletes; ++i) {
        if (sol) {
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

void SesionCobro::Prepara(double total, const QList<FormaCobroPantalla> &formas)
{
    m_formas = formas;
    m_formaActual = 0;
    m_rechazo.clear();
    m_total = ACentimos(total);
    for (auto &t : m_billetes)
        t.Piezas = 0;
    for (auto &t : m_monedas)
        t.Piezas = 0;
    m_limpiarVisible = false;
    m_entregado = m_total;
    calculaCambio();
}

template <size_t N>
void SesionCobro::anadePieza(std::array<TeclaDinero, N> &teclas, int indice)
{
    if (indice < 0 || size_t(indice) >= N)
        return;
    ++teclas[size_t(indice)].Piezas;
    m_limpiarVisible = true;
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
    m_entregado = m_total;
    calculaCambio();
}

void SesionCobro::PonImporteEntregado(double entregado)
{
    m_entregado = ACentimos(entregado);
    calculaCambio();
}

void SesionCobro::CambiaTotal(double total)
{
    m_total = ACentimos(total);
    calculaCambio();
}

double SesionCobro::AplicaDescuento(double importe, double porcentaje)
{
    const Centimos bruto = ACentimos(importe);
    m_total = ACentimos(DeCentimos(bruto) - DeCentimos(bruto) * porcentaje / 100);
    Limpia();
    return DeCentimos(bruto - m_total);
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
    if (m_formaActual < 0 || m_formaActual >= m_formas.size())
        return {};
    return m_formas.at(m_formaActual);
}

void SesionCobro::EligeForma(int indice)
{
    if (indice >= 0 && indice < m_formas.size())
        m_formaActual = indice;
}

void SesionCobro::calculaEntregado()
{
    // Rebuilt from every key on each press: nothing carries over.
    Centimos suma = 0;
    for (const auto &t : m_billetes)
        if (t.Visible)
            suma += t.Piezas * ACentimos(t.Valor);
    for (const auto &t : m_monedas)
        if (t.Visible)
            suma += t.Piezas * ACentimos(t.Valor);
    m_entregado = suma;
    calculaCambio();
}

void SesionCobro::calculaCambio()
{
    m_cambio = m_entregado - m_total;
}

} // namespace tpv
