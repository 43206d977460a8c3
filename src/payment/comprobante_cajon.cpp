#include "payment/comprobante_cajon.h"

#include "printing/esc_pos.h"

#include "core/app.h"
#include "core/descripcion_caja.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/vb_format.h"
#include "printing/comandos_impresora.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "printing/pagina_recibo.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_venta.h"


#include <stdexcept>

namespace tpv {

namespace {

const QString kTituloComprobanteCajon = QStringLiteral("Comprobante de movimientos de la caja");

struct Textos {
    QString caja, fecha, hora, importe, operador;
};

Textos textos(App &app, const QString &importe)
{
    const QDateTime ahora = app.clock().now();
    Textos t;
    t.caja = DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto);
    t.fecha = fmt::formatDateTime(ahora, QStringLiteral("dddd dd mmmm yyyy"));
    t.hora = QStringLiteral(" a las ") + fmt::formatDateTime(ahora, QStringLiteral("hh:mm"));
    t.importe = FormateaTextoDosDecimales(app, importe);
    t.operador = QStringLiteral("Operador actual ") + app.state<EstadoVenta>().NombreOperadorActual;
    return t;
}

QString modoComprobanteCajon(int n) { return escpos::printModeText(n); }

// The raw layout; linea9 is the kind-of-movement line.
QStringList lineasRaw(App &app, const Textos &t, const QString &linea9, const QString &concepto,
                      const QString &operador, const QString &observaciones)
{
    const QString raya = RepiteCadena(QStringLiteral("_"), 32);
    QStringList l{raya,
                  QString(),
                  QString(),
                  modoComprobanteCajon(8) + kTituloComprobanteCajon + modoComprobanteCajon(0),
                  modoComprobanteCajon(32) + TextoImprimible(t.caja) + modoComprobanteCajon(0),
                  QString(),
                  ConvierteAcentos(t.fecha),
                  t.hora,
                  ConvierteAcentos(linea9),
                  modoComprobanteCajon(32) + t.importe + modoComprobanteCajon(0),
                  ConvierteAcentos(QStringLiteral("en concepto de ") + concepto),
                  ConvierteAcentos(operador),
                  ConvierteAcentos(QStringLiteral("Observaciones : ") + observaciones),
                  raya,
                  QString(),
                  QString()};
    for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket; ++i)
        l.append(QString());
    return l;
}

void imprimePuertoComprobanteCajon(App &app, const QString &nombre, const QStringList &lineas)
{
    PuertoImpresora puerto;
    if (!puerto.abre(app, nombre))
        throw std::runtime_error(puerto.error().toStdString());
    for (const QString &l : lineas)
        puerto.escribeLinea(l);
    CortaPapelPuerto(app, puerto);
    if (!puerto.cierra())
        throw std::runtime_error(puerto.error().toStdString());
}

// Texts at twip positions from the page's top-left corner.
void imprimeDibujadoComprobanteCajon(App &app, const QList<QPair<double, QString>> &lineas)
{
    DibujaPaginaRecibo(app, app.state<AjustesImpresoras>().PuertoTicket, [&](const EscribeEnTwips &en, double) {
        double x = 567;
        for (const auto &[y, texto] : lineas) {
            en(x, y, texto);
            x = 1;
        }
    });
}

QList<QPair<double, QString>> lineasDibujadas(const Textos &t, const QString &linea9, const QString &concepto,
                                               const QString &observaciones, bool cuadre)
{
    QList<QPair<double, QString>> l{{567, kTituloComprobanteCajon}, {850.5, t.caja}, {1134, t.fecha + t.hora}};
    if (cuadre) {
        l += {{1417.5, linea9 + t.importe}, {1700.5, concepto}, {1984.5, t.operador},
              {2268, QStringLiteral("Observaciones : ") + observaciones}};
    } else {
        l += {{1417.5, linea9 + t.importe}, {1701, t.operador},
              {1984.5, QStringLiteral("Observaciones : ") + observaciones}};
    }
    return l;
}

void imprimeComprobanteCajon(App &app, const Textos &t, const QString &linea9, const QString &concepto, const QString &operador,
             const QString &observaciones, bool cuadre)
{
    const QString nombre = app.state<AjustesImpresoras>().PuertoTicket;
    SalidasImpresion s;
    s.puerto = [&] {
        imprimePuertoComprobanteCajon(app, nombre, lineasRaw(app, t, linea9, concepto, operador, observaciones));
        return true;
    };
    s.spool = [&] {
        for (const QString &l : lineasRaw(app, t, linea9, concepto, operador, observaciones))
            EscribeLineaSpool(app, l);
        CortaPapelSpool(app);
    };
    s.pagina = [&] {
        imprimeDibujadoComprobanteCajon(app, lineasDibujadas(t, linea9, concepto, observaciones, cuadre));
        return true;
    };
    ImprimeEnRuta(app, nombre, s);
}

void agrega(App &app, const QStringList &lineas)
{
    for (const QString &l : lineas)
        AgregaLineaInforme(app, l);
}

} // namespace

void ImprimeComprobanteMovimiento(App &app, const QString &observaciones, const QString &concepto,
                                  const QString &importe)
{
    try {
        const Textos t = textos(app, importe);
        // The kind-of-movement line of this receipt is its observations.
        imprimeComprobanteCajon(app, t, observaciones, concepto, t.operador, observaciones, false);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("ImprimeComprobanteMovimiento ") + TextoError(e));
    }
}

void ImprimeComprobanteCuadre(App &app, const QString &importe, const QString &tipo, const QString &concepto,
                              const QString &observaciones)
{
    const Textos t = textos(app, importe);
    imprimeComprobanteCajon(app, t, tipo + QStringLiteral(" de "), concepto, t.operador, observaciones, true);
}

void AgregaComprobanteInforme(App &app, const QString &importe, const QString &concepto,
                              const QString &observaciones)
{
    const Textos t = textos(app, importe);
    const QString raya(62, u'-');
    agrega(app, {raya, QStringLiteral("Movimiento caja desde ") + DameNombreEquipo(app), QString(), kTituloComprobanteCajon, t.caja,
                 QString(), t.fecha, t.hora, t.importe, t.operador, QString(), concepto,
                 QStringLiteral("Observaciones : ") + observaciones, raya, QString(), QString()});
}

void AgregaComprobanteCuadreInforme(App &app, const QString &importe, const QString &tipo,
                                    const QString &concepto, const QString &observaciones)
{
    const Textos t = textos(app, importe);
    const QString raya(62, u'-');
    agrega(app, {raya, QStringLiteral("Movimiento caja desde ") + DameNombreEquipo(app), QString(), kTituloComprobanteCajon, t.caja,
                 QString(), t.fecha, t.hora, tipo + QStringLiteral(" de "), t.importe, t.operador, QString(), concepto,
                 QStringLiteral("Observaciones : ") + observaciones, raya, QString(), QString()});
}

} // namespace tpv
