/*
 * Builds the texts that name a document on paper, in a titled or a compact form, and picks the
 * series to show. Under certified invoicing the series comes from the document's record and not
 * from the caller.
 */
#include "printing/numero_documento.h"

#include "core/app.h"
#include "core/cadena_certificada.h"
#include "core/documento.h"
#include "core/errores.h"
#include "state/estado_facturacion_certificada.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"

namespace tpv {

QString DameTextoNumeroDocumento(App &app, const QString &tipo, const QString &serie, const QString &numero,
                                 bool serieFija)
{
    // Kind "F", series "A" and number "123" give "FA01-123", or "FC01-123" with serieFija, which
    // has no effect in the titled form below.
    if (app.state<ParametrosMoneda>().TipoMoneda == QLatin1String("SOL"))
        return tipo.left(1) + (serieFija ? QStringLiteral("C") : serie) + QStringLiteral("01-") + numero;
    QString nombre = tipo;
    if (tipo == QLatin1String("T"))
        nombre = app.state<ParametrosDocumentos>().TextoDocT;
    else if (tipo == QLatin1String("A"))
        nombre = app.state<ParametrosDocumentos>().TextoDocA;
    else if (tipo == QLatin1String("F"))
        nombre = app.state<ParametrosDocumentos>().TextoDocF;
    return nombre + QStringLiteral(": ") + serie + u'/' + numero;
}

QString SerieImpresaDocumento(App &app, const QString &codigo, const QString &serie)
{
    if (!app.state<EstadoFacturacionCertificada>().FacturacionCertificada || serie.isEmpty()
        || !(codigo.startsWith(u'T') || codigo.startsWith(u'F')) || codigo.mid(2).toLongLong() <= 0)
        return serie;
    // If the record's series cannot be obtained, the one worked out from the code alone is used,
    // so printing goes on.
    const auto r = AtrapaPaso([&] { return SerieDeclaradaRegistro(app, codigo, serie); });
    return r ? r.valor() : SerieDeclarada(codigo);
}

QString PrefijoSerieCertificada(App &app, const Documento &d)
{
    // These cases must leave here, because SerieImpresaDocumento would hand back the plain series
    // and a slash would follow it.
    if (!app.state<EstadoFacturacionCertificada>().FacturacionCertificada
        || (d.clase != ClaseDocumento::Ticket && d.clase != ClaseDocumento::Factura) || d.serie.isEmpty()
        || d.numero.toLongLong() <= 0)
        return {};
    return SerieImpresaDocumento(app, d.Codigo(), d.serie) + u'/';
}

} // namespace tpv
