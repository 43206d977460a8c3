#pragma once

#include "printing/definicion_ticket.h"
#include "printing/texto_impresora.h"

#include <QChar>
#include <QString>
#include <QStringList>

namespace tpv {

// Pieces shared by the receipt-printer layouts of stored documents: the
// text is one character per byte (ConvierteAcentos), written in the
// Windows code page by the port and the raw job.

// ESC ! n, the print mode.
inline QString ModoImpresion(int n) { return QString(QChar(27)) + u'!' + QChar(n); }

// A header or footer line in the small font (font B): double size, bold,
// or plain; `plano` writes a plain line without the font B around it.
inline QString EstiloLineaPequena(const DefinicionTicket &d, bool plano)
{
    const QString texto = ConvierteAcentos(d.Texto);
    if (d.Expandido)
        return ModoImpresion(29) + texto + ModoImpresion(1);
    if (d.Negrita)
        return ModoImpresion(9) + texto + ModoImpresion(1);
    return plano ? texto : ModoImpresion(1) + texto + ModoImpresion(1);
}

// A header or footer line in the normal font.
inline QString EstiloLineaNormal(const DefinicionTicket &d)
{
    const QString texto = ConvierteAcentos(d.Texto);
    if (d.Expandido)
        return ModoImpresion(32) + texto + ModoImpresion(0);
    if (d.Negrita)
        return ModoImpresion(8) + texto + ModoImpresion(0);
    return texto;
}

// The layout's text, cut into the pieces between which the printer pauses.
class TextoEnTrozos
{
public:
    void linea(const QString &t = {}) { m_actual += t + QStringLiteral("\r\n"); }
    void sinFin(const QString &t) { m_actual += t; }
    // The printer pauses here.
    void pausa()
    {
        m_trozos << m_actual;
        m_actual.clear();
    }
    QStringList trozos()
    {
        m_trozos << m_actual;
        m_actual.clear();
        return m_trozos;
    }

private:
    QString m_actual;
    QStringList m_trozos;
};

} // namespace tpv
