#include "payment/sesion_dos_cobros.h"

#include "core/formato.h"

namespace tpv {

QList<FormaCobroPantalla> SesionDosCobros::FormasOfrecidas(const QList<FormaPagoLista> &lista)
{
    QList<FormaCobroPantalla> formas;
    for (qsizetype i = 1; i < lista.size(); ++i) {
        const FormaPagoLista &f = lista.at(i);
        if (f.Codigo.isEmpty() || f.Codigo.compare(u"ZAP", Qt::CaseInsensitive) == 0)
            continue;
        if (AdmiteFormaPago(f.TipoImpresion, f.Codigo))
            formas.append({f.Codigo, f.Descripcion, f.TipoImpresion});
    }
    return formas;
}

void SesionDosCobros::Prepara(Centimos total, const QList<FormaCobroPantalla> &formas)
{
    m_formas = formas;
    m_total = total;
    m_importe1 = m_total;
    m_importe2 = 0;
    m_cambio = 0;
    m_pagoFijo = false;
    m_pago2Fijo = false;
    m_forma1 = m_forma2 = 0;
    for (int i = 0; i < formas.size(); ++i)
        if (formas.at(i).Codigo == u"CON") {
            m_forma1 = m_forma2 = i;
            break;
        }
}

void SesionDosCobros::FijaPagoQr(const FormaCobroPantalla &qr, Centimos pagado)
{
    m_formas.prepend(qr);
    m_forma1 = 0;
    ++m_forma2;
    PonImporte1(pagado);
    m_pagoFijo = true;
}

void SesionDosCobros::FijaPagoRecibido2(const FormaCobroPantalla &pagada, Centimos pagado)
{
    m_formas.append(pagada);
    m_forma2 = int(m_formas.size()) - 1;
    m_importe2 = pagado;
    m_importe1 = m_total - pagado;
    m_cambio = 0;
    m_pago2Fijo = true;
}

void SesionDosCobros::CambiaTotal(Centimos total)
{
    m_total = total;
    m_importe1 = m_pago2Fijo ? m_total - m_importe2 : m_total;
    if (!m_pago2Fijo)
        m_importe2 = 0;
    m_cambio = 0;
}

void SesionDosCobros::PonTotal(Centimos total)
{
    m_total = total;
    m_cambio = 0;
}

void SesionDosCobros::EligeForma1(int indice)
{
    // Beside a payment received, method 1 is any method but that one.
    if (indice >= 0 && indice < m_formas.size() && !(m_pago2Fijo && indice == m_forma2))
        m_forma1 = indice;
    if (m_pago2Fijo && Forma1().Codigo != u"CON")
        m_cambio = 0;
}

void SesionDosCobros::EligeForma2(int indice)
{
    if (indice >= 0 && indice < m_formas.size() && !m_pago2Fijo)
        m_forma2 = indice;
    // Only cash gives change.
    if (!m_pago2Fijo && Forma2().Codigo != u"CON")
        m_cambio = 0;
}

bool SesionDosCobros::PonImporte1(Centimos importe)
{
    m_cambio = 0;
    m_importe1 = importe;
    if (m_pago2Fijo) {
        // The payment received stays as it came: cash beyond the rest is
        // change, any other excess does not add up.
        const Centimos resto = m_total - m_importe2;
        if (Forma1().Codigo == u"CON" && resto >= 0 && importe > resto) {
            m_importe1 = resto;
            m_cambio = importe - resto;
        }
        return Cuadra();
    }
    m_importe2 = m_total - m_importe1;
    return Cuadra();
}

bool SesionDosCobros::PonImporte2(Centimos importe)
{
    if (m_pago2Fijo)
        return Cuadra();
    const Centimos resto = m_total - m_importe1;
    m_cambio = 0;
    m_importe2 = importe;
    if (m_pagoFijo && Forma2().Codigo == u"CON" && resto >= 0 && importe > resto) {
        m_importe2 = resto;
        m_cambio = importe - resto;
    }
    return Cuadra();
}

bool SesionDosCobros::Cuadra() const
{
    return m_importe1 >= 0 && m_importe2 >= 0 && m_importe1 + m_importe2 == m_total;
}

FormaCobroPantalla SesionDosCobros::Forma1() const
{
    return m_forma1 >= 0 && m_forma1 < m_formas.size() ? m_formas.at(m_forma1) : FormaCobroPantalla{};
}

FormaCobroPantalla SesionDosCobros::Forma2() const
{
    return m_forma2 >= 0 && m_forma2 < m_formas.size() ? m_formas.at(m_forma2) : FormaCobroPantalla{};
}

QString SesionDosCobros::Rechazo() const
{
    if (Forma1().Codigo == Forma2().Codigo)
        return QStringLiteral(" No se puede cerrar la venta con dos formas de pago iguales");
    if (!Cuadra())
        return QStringLiteral("Imposible cobrar, la cantidad marcada, es distinta al IMPORTE TOTAL");
    return QString();
}

QString SesionDosCobros::FormaPagoVenta() const
{
    if (m_importe1 == 0 && m_importe2 > 0)
        return Forma2().Codigo;
    return QStringLiteral("XXX");
}

} // namespace tpv
