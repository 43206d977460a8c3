/*
 * Writes shop credit notes and draw vouchers from the state of the running till. A credit note
 * loads the issued document, stores the correction and prints it, with the till's series swapped
 * for the document's meanwhile; AbonaVentaTienda first picks out the documents that need one.
 * Loading and storing go through IntentaPaso, so an error there becomes a message or a skipped
 * document. The code of a stored note or voucher goes into EstadoCierreVenta.
 */
#include "documents/abono_tienda.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/lineas_impresion_cocina.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "documents/documentos_emitidos.h"
#include "documents/opciones.h"
#include "platform/vb_format.h"
#include "state/ajustes_caja.h"
#include "state/estado_cierre_venta.h"
#include "core/venta_abierta.h"

#include <QScopeGuard>


namespace tpv {

std::optional<QString> CmdAbonotiendaEnAuto(App &app, const QString &documento)
{
    auto &caja = app.state<AjustesCaja>();
    // Copied by value before the swap; the guard below puts it back on every return and on an
    // exception, or later documents would be numbered in the wrong series.
    const QString serieCaja = caja.SerieTerminal;
    const auto devuelveSerie = qScopeGuard([&caja, serieCaja] { caja.SerieTerminal = serieCaja; });
    // The series is the second character of the document code: "AB57" gives "B".
    const QString serie = documento.mid(1, 1);
    caja.SerieTerminal = serie;

    const QString prefijo = QStringLiteral("CmdAbonotiendaEnAuto ");
    const auto cargado = IntentaPaso(app, prefijo, [&] { return CargaDocumentoEmitido(app, documento); });
    // Two failures meet here: the outer value is missing when loading threw, the inner one when
    // there is no such document; only the first has an error text to add to the message.
    if (!cargado || !cargado.valor()) {
        Aviso(app, QStringLiteral("No se ha podido hacer el abono: no existe el documento ") + documento
                       + (cargado ? QString() : QStringLiteral(" (") + cargado.error() + u')'));
        return std::nullopt;
    }
    const auto &venta = app.state<EstadoVenta>();
    Rectificacion r;
    r.tipo = QStringLiteral("A");
    r.serie = serie;
    r.abonoTienda = true;
    r.conDevolucionDinero = false;
    r.operador = venta.CodigoOperadorActual;
    r.caja = caja.CajaDefecto;
    r.mesa = venta.MesaActual;
    const auto guardado = IntentaPaso(app, prefijo, [&] { return GuardaRectificacion(app, *cargado.valor(), r); });
    if (!guardado) {
        Aviso(app, QStringLiteral("No se ha podido guardar el abono del documento ") + documento + QStringLiteral(": ")
                       + guardado.error());
        return std::nullopt;
    }
    const QString codigo = guardado.valor().codigo;
    // The credit note is the last document: the repeat key prints it again.
    app.state<EstadoCierreVenta>().CodigoDocumento = codigo;
    EscribeLog(app, QStringLiteral("Abono parcial del ") + documento + QStringLiteral(" x el ") + codigo);
    REpiteUltimoDoc(app, codigo);
    return codigo;
}

void AbonaVentaTienda(App &app, const QStringList &documentos)
{
    for (const QString &documento : documentos) {
        const auto cargado = IntentaPaso(app, QStringLiteral("AbonaVentaTienda "), [&] { return CargaDocumentoEmitido(app, documento); });
        // A document that cannot be loaded is skipped, so the others still get their credit notes.
        if (!cargado || !cargado.valor())
            continue;
        if (!HayLineasTipoU(cargado.valor()->lineas))
            continue;
        // The credit note has already been printed once inside the call; this is the extra copy.
        if (const auto abono = CmdAbonotiendaEnAuto(app, documento))
            REpiteUltimoDoc(app, *abono, {}, true);
    }
}

std::optional<QString> CmdAbonotiendaEnAuto_ParaSorteo(App &app, const QString &ImporteTotal, const QString &DescripcionArt,
                                                       const QString &IvaARt, const QString &CodigoArt,
                                                       const QString &CodigoFam)
{
    const auto &venta = app.state<EstadoVenta>();
    const auto &caja = app.state<AjustesCaja>();
    ValeSorteo v;
    v.importe = ACentimos(ImporteTotal);
    v.descripcion = DescripcionArt;
    // A rate that does not parse counts as 0 and does not stop the voucher.
    v.tipoIva = fmt::parseNumber(IvaARt).value_or(0);
    v.codigo = CodigoArt;
    v.familia = CodigoFam;
    v.serie = caja.SerieTerminal;
    v.operador = venta.CodigoOperadorActual;
    v.caja = caja.CajaDefecto;
    v.mesa = venta.MesaActual;
    const auto guardado = IntentaPaso(app, QStringLiteral("CmdAbonotiendaEnAuto_ParaSorteo "),
                                      [&] { return GuardaValeSorteo(app, v); });
    if (!guardado) {
        Aviso(app, QStringLiteral("No se ha podido guardar el vale del sorteo: ") + guardado.error());
        return std::nullopt;
    }
    // The voucher is the last document: the repeat key prints it again.
    app.state<EstadoCierreVenta>().CodigoDocumento = guardado.valor().codigo;
    return guardado.valor().codigo;
}

} // namespace tpv
