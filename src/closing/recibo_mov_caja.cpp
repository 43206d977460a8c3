#include "closing/recibo_mov_caja.h"

#include "core/app.h"
#include "core/descripcion_caja.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/vb_format.h"
#include "printing/comprobante_caja.h"
#include "printing/lineas_impresora.h"
#include "printing/pagina_recibo.h"
#include "printing/ruta_impresion.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_impresoras.h"
#include "core/venta_abierta.h"

#include <tuple>

#include <stdexcept>

namespace tpv {

namespace {

// The texts every output of the receipt shares.
struct TextosReciboMov {
    QString caja, fecha, hora, importe, operador;
};

TextosReciboMov textosReciboMov(App &app, const ReciboMovimiento &r)
{
    const QDateTime ahora = app.clock().now();
    TextosReciboMov t;
    t.caja = TextoImprimible(DameDescripcionCaja(app, r.caja));
    t.fecha = fmt::formatDateTime(ahora, QStringLiteral("dddd dd mmmm yyyy"));
    t.hora = fmt::formatDateTime(ahora, QStringLiteral("hh:mm"));
    t.importe = FormateaTextoDosDecimales(app, r.importe);
    t.operador = TextoImprimible(app.state<EstadoVenta>().NombreOperadorActual);
    return t;
}

// The movement's own texts (type, concept, remarks) without control bytes.
ReciboMovimiento Imprimible(ReciboMovimiento r)
{
    r.tipo = TextoImprimible(r.tipo);
    r.concepto = TextoImprimible(r.concepto);
    r.observaciones = TextoImprimible(r.observaciones);
    return r;
}

// The receipt's texts as the shared text routes take them.
TextosComprobanteCaja comprobante(const TextosReciboMov &t, const ReciboMovimiento &r)
{
    return {t.caja,
            t.fecha,
            QStringLiteral(" a las ") + t.hora,
            r.concepto + QStringLiteral(" de "),
            t.importe,
            r.tipo,
            QStringLiteral("Operador actual ") + t.operador,
            r.observaciones};
}

[[noreturn]] void falloReciboMov(const QString &por) { throw std::runtime_error(por.toStdString()); }

void dibujaReciboMov(App &app, const TextosReciboMov &t, const ReciboMovimiento &r)
{
    DibujaPaginaRecibo(app, app.state<AjustesImpresoras>().PuertoTicket, [&](const EscribeEnTwips &en, double alto) {
        // Twips from the top; the title alone is indented.
        const QList<std::tuple<double, double, QString>> textos{
            {567, 567, kTituloComprobanteCaja},
            {0, 850.5, t.caja},
            {0, 1134, t.fecha + QStringLiteral(" a las ") + t.hora},
            {0, 1417.5, r.concepto + QStringLiteral(" de ") + t.importe},
            {0, 1417.5 + alto, r.tipo},
            {0, 1984.5, QStringLiteral("Operador actual ") + t.operador},
            {0, 2268, QStringLiteral("Observaciones : ") + r.observaciones},
        };
        for (const auto &[x, y, texto] : textos)
            en(x, y, texto);
    });
}

} // namespace

QStringList LineasReciboMovimiento(App &app, const ReciboMovimiento &r)
{
    const TextosReciboMov t = textosReciboMov(app, r);
    return LineasRawComprobanteCaja(app, comprobante(t, r), ConvierteAcentos(t.caja));
}

void ImprimeReciboMovimiento(App &app, const ReciboMovimiento &dado)
{
    const ReciboMovimiento r = Imprimible(dado);
    const QString nombre = app.state<AjustesImpresoras>().PuertoTicket;
    SalidasImpresion s;
    s.opos = [&] {
        ImprimeReciboMovimientoOpos(app, r);
        return true;
    };
    s.spool = [&] { EscribeLineasSpool(app, LineasReciboMovimiento(app, r)); };
    s.puerto = [&] {
        if (QString error; !ImprimeLineasPuerto(app, LineasReciboMovimiento(app, r), error))
            falloReciboMov(error);
        return true;
    };
    s.pagina = [&] {
        dibujaReciboMov(app, textosReciboMov(app, r), r);
        return true;
    };
    ImprimeEnRuta(app, nombre, s);
}

void ImprimeReciboMovimientoOpos(App &app, const ReciboMovimiento &dado)
{
    const ReciboMovimiento r = Imprimible(dado);
    const TextosReciboMov t = textosReciboMov(app, r);
    const QList<ElementoOpos> elementos{
        {9, 4, 1, QStringLiteral("-")},
        {1, 3, 1, QStringLiteral("Movimiento caja desde ") + ConvierteAcentos(DameNombreEquipo(app))},
        {1, 3, 2, QString()},
        {1, 1, 2, kTituloComprobanteCaja},
        {1, 1, 2, t.caja},
        {1, 3, 2, QString()},
        {1, 1, 2, t.fecha},
        {1, 1, 2, QStringLiteral(" a las ") + t.hora},
        {1, 1, 2, r.concepto + QStringLiteral(" de ")},
        {1, 4, 2, t.importe},
        {1, 1, 2, QStringLiteral("Operador actual ") + ConvierteAcentos(t.operador)},
        {1, 3, 2, QString()},
        {1, 2, 2, r.tipo},
        {1, 1, 2, QStringLiteral("Observaciones : ") + ConvierteAcentos(r.observaciones)},
        {9, 4, 1, QStringLiteral("-")},
        {99, 4, 1, QString()},
    };
    if (QString error; !ImprimeElementosOpos(app, elementos, error))
        falloReciboMov(error);
}

void PreparaEmailMovimiento(App &app, const ReciboMovimiento &dado)
{
    const ReciboMovimiento r = Imprimible(dado);
    for (const QString &l : LineasCorreoComprobanteCaja(app, comprobante(textosReciboMov(app, r), r)))
        AgregaLineaInforme(app, l);
}

} // namespace tpv
