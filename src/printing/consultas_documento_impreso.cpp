/*
 * Answers what a printout needs to know about its document: which kinds of line it holds, how many
 * entry tickets, which document it annuls and until when its vouchers are valid. The line queries
 * read either the shared LineasImprimir or a list passed in, and change neither.
 */
#include "printing/consultas_documento_impreso.h"

#include "core/app.h"
#include "platform/vb_format.h"
#include "printing/texto_impresora.h"
#include "state/lineas_impresion.h"
#include "state/parametros_documentos.h"

#include <QDate>
#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace tpv {

namespace {

// Index 0 is a placeholder and is skipped, so a list with nothing else in it gives false. The
// search stops at the first match.
template<class Cond>
bool algunaLineaImpresa(App &app, Cond &&cond)
{
    const auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (cond(lineas[i]))
            return true;
    return false;
}

} // namespace

bool HayLineasVale(App &app)
{
    return algunaLineaImpresa(app, [](const LineaTicket &l) {
        return l.TipoArticulo == QLatin1String("D") || l.TipoArticulo == QLatin1String("J");
    });
}

bool EsTicketRegalo(App &app)
{
    const QString regalo = app.state<ParametrosDocumentos>().TextoTicketRegalo;
    return algunaLineaImpresa(app, [&](const LineaTicket &l) { return l.Descripcion.compare(regalo, Qt::CaseInsensitive) == 0; });
}

bool HayLineasEntrada(App &app)
{
    return algunaLineaImpresa(app, [](const LineaTicket &l) { return l.TipoArticulo == QLatin1String("G"); });
}

bool HayLineasTipoD(const QList<LineaTicket> &lineas)
{
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (lineas.at(i).TipoArticulo == QLatin1String("D"))
            return true;
    return false;
}

int CuentaEntradas(const QList<LineaTicket> &lineas)
{
    double entradas = 0;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (lineas.at(i).TipoArticulo == QLatin1String("G"))
            entradas = std::nearbyint(entradas + lineas.at(i).Cantidad);
    // Clamped to the signed 16-bit range before the cast: 40000 comes back as 32767.
    return int(std::clamp(entradas, -32768.0, 32767.0));
}

double NumeroDocumentoAnulado(const QString &documentoAnulado)
{
    const QString t = documentoAnulado.trimmed();
    // A leading letter marks a whole code, whose first two characters are dropped: "TA000123" and
    // "000123" both give 123.
    const QString numero = t.size() > 2 && t.at(0).isLetter() ? t.mid(2) : t;
    return fmt::parseNumber(numero).value_or(0);
}

QString TextoCaducidadVale(App &app)
{
    // The first eight characters are the dd/MM/yy date that PreparaDocumentoGuardado writes.
    return TextoCaducidadVale(app, fmt::parseDateTime(app.state<DocumentoImpreso>().FechaDocumento.left(8)).toDate());
}

QString TextoCaducidadVale(App &app, const QDate &fecha)
{
    const int dias = app.state<ParametrosDocumentos>().DiasDevolucion;
    if (dias == 0)
        return QStringLiteral("Este Vale no tiene caducidad");
    // Calendar days, running over month ends: 20 January plus 15 days is 4 February.
    const QDate d = fecha.addDays(dias);
    return QStringLiteral("Este Vale caduca el ")
           + ConvierteAcentos(fmt::formatDateTime(d.startOfDay(), QStringLiteral("ddd dd/mmm/yyyy")));
}

} // namespace tpv
