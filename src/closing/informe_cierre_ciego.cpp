/*
 * Builds the lines of a blind Z closing report and, in the same pass, fills the totals and
 * document counts that go beside them. Figures already calculated for the Z can be passed in;
 * otherwise they are calculated here first, and both ways end in the same line builder. Two
 * further functions answer single questions about documents: the summary line of one, and the
 * amount of one type for a till.
 */
#include "closing/informe_cierre_ciego.h"

#include "closing/cierre_z.h"
#include "closing/detalle_zeta.h"
#include "closing/informe_x.h"
#include "closing/informes_zeta.h"
#include "closing/listados_cierre.h"
#include "core/app.h"
#include "core/base_principal.h"
#include "core/documentos_venta.h"
#include "core/fechas.h"
#include "core/formato.h"
#include "core/nombre_foto_operador.h"
#include "core/totales_documento.h"
#include "core/venta_contada.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/parametros_cierre.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"

#include <QHash>
#include <QLocale>

#include <algorithm>
#include <type_traits>

namespace tpv {

namespace {

QString RCiego(const QString &t, int n) { return AlineaDerecha(t, n); }

// The closing date is the text given in the request, while the time beside it is read from the
// clock when the heading is built.
void cabeceraCiego(App &app, const PeticionCierreCiego &p, QStringList &l)
{
    const auto &pg = app.state<ParametrosDocumentos>();
    l << RCiego(pg.EmpresaNombre, 20) << RCiego(pg.EmpresaNif, 20) << RCiego(QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal, 20)
      << RCiego(pg.EmpresaPoblacion, 20) << RCiego(pg.EmpresaProvincia, 20) << p.TituloCierre;
    l << QStringLiteral("Sesion Abierta el ") + p.FechaInicioSesion.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"))
             + QStringLiteral(" Fecha y hora del cierre de caja ") + p.Fecha + u' '
             + app.clock().time().toString(QStringLiteral("HH:mm:ss"));
}

QStringList lineasCierreCajaCiego(App &app, const PeticionCierreCiego &p, const FigurasZeta &f,
                                  FigurasCierreCiego &figuras)
{
    // The amounts below are added with +=, so a structure that the caller uses again has to start
    // from zero.
    figuras = FigurasCierreCiego{};
    for (const SumaMovimiento &m : f.Entradas)
        figuras.ImporteEntradas += m.Importe;
    for (const SumaMovimiento &m : f.Salidas)
        figuras.ImporteSalidas += m.Importe;
    // Matched to the ranges by position, so this order must stay that of f.Rangos. Three ranges
    // with 12, 3 and 0 documents give "12", "3" and "0" and leave the fourth count at its initial
    // "0"; ranges beyond the fourth are ignored.
    QString *cuentas[] = {&figuras.NumeroTickets, &figuras.NumeroFacturas, &figuras.NumeroAlbaranes,
                          &figuras.NumeroAnulacionesError};
    for (qsizetype i = 0; i < f.Rangos.size() && i < qsizetype(std::size(cuentas)); ++i)
        *cuentas[i] = QString::number(f.Rangos[i].Cuantos);
    QStringList l;
    cabeceraCiego(app, p, l);
    // With the short receipt layout the report waits once, after the
    // sales by operator.
    const auto avanza = [&app, &p](int valor) {
        // The callback is optional, and calling an empty std::function would throw.
        if (p.Progreso)
            p.Progreso(valor);
        if (const auto &ai = app.state<AjustesImpresion>(); valor == 20 && ai.TicketCorto)
            Espera(ai.PausaImpresion);
    };
    l << LineasZetaCiega(app, f, avanza);
    // Uses the till of the figures, not the one in the request.
    if (app.state<ParametrosFilasCreadas>().MailDetalleMov)
        l << ListadoMovimientosCaja(app, f.Caja, 0);
    l << QStringLiteral("*********") << QStringLiteral("****************") << QStringLiteral("*********");
    // The family sales come after the stars, so the stars are the last lines only when this
    // setting is off.
    if (app.state<ParametrosCierre>().MailVentas)
        l << f.VentasFamilias;
    return l;
}

} // namespace

QStringList GeneraCierreCajaCiego(App &app, const PeticionCierreCiego &p, FigurasCierreCiego &figuras,
                                  const FigurasZeta *zeta)
{
    // With figures given, the request supplies only the heading and the progress callback; its
    // till is not used.
    if (zeta)
        return lineasCierreCajaCiego(app, p, *zeta, figuras);
    DatosCierreZ d;
    d.CajaZeta = p.CajaCierre;
    d.NombreCajaZeta = p.NombreCaja;
    d.FechaInicioSesion = p.FechaInicioSesion;
    return lineasCierreCajaCiego(app, p, CalculaFigurasZeta(app, d, nullptr, false), figuras);
}

QString DameResumenDocumento(App &app, const QString &tipo, const QString &serie, const QString &numero,
                             const QString &cliente)
{
    // The document's own stored totals, so that the list adds up to what
    // was sold.
    std::optional<DocumentoEmitidoZeta> d = LeeResumenDocumento(app, tipo + serie + numero.rightJustified(13, u'0'));
    if (!d)
        return QString();
    // Whether the line names a customer depends on the argument, so this is set before the text is
    // made.
    d->ConCliente = NombraCliente(cliente);
    return TextoResumenDocumento(*d);
}

// The number of documents, not their amount, decides whether the type counts as having none.
QString DameImporteVentasTipo(App &app, const QString &tipo, const QString &caja)
{
    // The amount of the type's range of the Z, every series of the till.
    const RangoTipo r = RangoDocumentos(app, tipo, caja, SerieZeta(app, caja));
    return r.Cuantos == 0 ? QStringLiteral("0") : QString::number(DeCentimos(r.Importe));
}

} // namespace tpv
