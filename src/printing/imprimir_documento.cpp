#include "printing/imprimir_documento.h"

#include "printing/bloques_documento.h"
#include "printing/cabecera_factura.h"
#include "state/documento_impreso.h"
#include "state/formato_factura.h"
#include "printing/spool_impresora.h"
#include "printing/superficie_pagina.h"
#include "printing/ticket_opos.h"
#include "printing/ticket_puerto.h"
#include "printing/ticket_spool.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/print_output.h"
#include "printing/impresoras_sistema.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cobro.h"

namespace tpv {

QString ImpresoraDelTipo(App &app, const QString &tipo)
{
    const QString elegida = app.state<EstadoCobro>().ImpresoraElegida;
    if (!elegida.isEmpty())
        return elegida;
    if (tipo == QLatin1String("F"))
        return app.state<AjustesImpresoras>().ImpresoraFactura;
    if (tipo == QLatin1String("A"))
        return app.state<AjustesImpresoras>().ImpresoraAlbaranes;
    return app.state<AjustesImpresoras>().PuertoTicket;
}

bool EsPuertoImpresora(const QString &impresora)
{
    return impresora.startsWith(QLatin1String("LPT")) || impresora.startsWith(QLatin1String("COM"));
}

bool ImprimirDocumentoImpresora(App &app, bool ivaIncluido, bool esPreticket, const QString &tipo)
{
    const QString impresora = ImpresoraDelTipo(app, tipo);
    if (EsImpresoraOpos(impresora))
        return ImprimeTicketOpos(app, ivaIncluido, esPreticket, impresora);
    if (EsImpresoraTicket(impresora)) {
        try {
            return ImprimeDocumentoSpool(app, impresora, ivaIncluido, esPreticket);
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("imprimir factura") + TextoError(e));
            return false;
        }
    }

    auto &sistema = app.state<ImpresorasSistema>();
    const QString pagina = sistema.EstaInstalada && sistema.EstaInstalada(impresora) ? impresora : sistema.ImpresoraActual;
    platform::PageOutput salida;
    const platform::PrintResult inicio = sistema.Comienza(salida, pagina);
    if (!inicio) {
        EscribeLog(app, QStringLiteral("imprimir factura") + inicio.error);
        return false;
    }
    const FormatoDocumento &f = app.state<FormatoFactura>().Factura;
    SuperficiePagina sup(salida.painter(), [&salida] { return bool(salida.newPage()); });
    // Each block that fails is logged and the next one still prints.
    auto bloque = [&](auto &&paso) {
        try {
            paso();
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("imprimir factura") + TextoError(e));
        }
    };
    bloque([&] { ImprimeCabeceraFactura(app, sup, esPreticket); });
    bloque([&] { ImprimeLineasDocumento(app, sup, f.Documento, esPreticket, false, f.AltoCabecera, f.AltoCuerpo); });
    bloque([&] { ImprimeTotalesDocumento(app, sup, ivaIncluido, esPreticket); });
    const platform::PrintResult fin = salida.end();
    if (!fin)
        EscribeLog(app, QStringLiteral("imprimir factura") + fin.error);
    return bool(fin);
}

bool ImprimeDocumentoPorTipo(App &app, const QString &tipo, bool preciosConIva, bool esPreticket, int copias)
{
    const QString impresora = ImpresoraDelTipo(app, tipo);
    const bool puerto = EsPuertoImpresora(impresora);
    bool ok = true;
    for (int i = 0; i < qMax(copias, 1); ++i) {
        if (puerto) {
            // The receipt goes to the port of the printer of its kind.
            ok = imprimirticket(app, preciosConIva, esPreticket, impresora) && ok;
        } else {
            ok = ImprimirDocumentoImpresora(app, preciosConIva, esPreticket, tipo) && ok;
        }
    }
    return ok;
}

} // namespace tpv
