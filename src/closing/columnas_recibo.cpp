/*
 * Gives closing reports the receipt layout and texts they share: columns, company header and
 * document names. The settings are read from the app's state at each call, so a change shows in
 * the next report.
 */
#include "closing/columnas_recibo.h"

#include "core/app.h"
#include "core/formato.h"
#include "platform/vb_format.h"
#include "printing/definicion_ticket.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_documentos.h"

#include <QtGlobal>

#include <algorithm>

namespace tpv {

ColumnasRecibo LeeColumnasRecibo(App &app)
{
    const auto ancho = fmt::parseNumber(app.state<AjustesImpresoras>().AnchoTicket);
    ColumnasRecibo c;
    c.margen = MargenTicketEntero(app.state<ParametrosDocumentos>().MargenTicket);
    // The margin comes off the fallback width too: with a margin of 2, a setting of "42" leaves 40
    // columns and an unreadable one leaves 38.
    c.ancho = (ancho && *ancho > c.margen ? int(*ancho) : 40) - c.margen;
    return c;
}

QStringList LineasCabeceraTicket(App &app)
{
    QStringList l;
    const auto &defs = app.state<TextosTicket>().DefinicionesTicket;
    for (int i = 0; i <= 5; ++i)
        if (defs[size_t(i)].Mostrar && !defs[size_t(i)].Texto.trimmed().isEmpty())
            l << defs[size_t(i)].Texto.trimmed();
    return l;
}

QStringList CabeceraEmpresaRecibo(App &app, bool codigoImpresora)
{
    QStringList textos = LineasCabeceraTicket(app);
    if (textos.isEmpty()) {
        const auto &pg = app.state<ParametrosDocumentos>();
        textos = {pg.EmpresaNombre, pg.EmpresaNif,
                  pg.EmpresaCodigoPostal.trimmed().isEmpty() ? QString() : QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal,
                  pg.EmpresaPoblacion, pg.EmpresaProvincia};
        textos.removeIf([](const QString &t) { return t.trimmed().isEmpty(); });
    }
    QStringList l;
    for (const QString &t : textos)
        l << AlineaDerecha(codigoImpresora ? ConvierteAcentos(t) : t, 20);
    // The result is never empty, so a caller can count on a first line.
    if (l.isEmpty())
        l << QString();  // the logo's line
    return l;
}

QString SerieNumeroDocumento(const QString &codigo)
{
    // The same reading as every screen's (LeeCodigoDocumento), shown as the
    // receipt names a document: series, slash, number.
    const auto partes = LeeCodigoDocumento(codigo);
    // mid(1) drops the kind letter, so exactly two letters are needed: a code with one letter
    // would otherwise read "/12", with no series.
    if (!partes || partes->letras.size() != 2)
        return codigo;
    return partes->letras.mid(1) + u'/' + partes->numero;
}

} // namespace tpv
