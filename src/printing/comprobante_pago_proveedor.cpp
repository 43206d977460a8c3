/*
 * Prints the voucher for money paid out of the till to a supplier. ImprimeComprobantePagoProveedor
 * builds the raw text lines first, then hands ImprimeEnRuta one callback per route. The spool and
 * port callbacks send those lines, while the page callback lays out its own texts from the same
 * arguments, so a change of wording has to be made in both places. Failures that the callbacks or
 * the route report leave as std::runtime_error.
 */
#include "printing/comprobante_pago_proveedor.h"

#include "core/fuente_impresion.h"
#include "core/app.h"
#include "core/descripcion_caja.h"
#include "core/totales_documento.h"
#include "platform/print_output.h"
#include "platform/vb_format.h"
#include "printing/comprobante_caja.h"
#include "printing/impresoras_sistema.h"
#include "printing/lineas_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/texto_impresora.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace tpv {

namespace {

const QString kTituloComprobanteProveedor = QStringLiteral("Comprobante de movimientos de la caja");

// ESC ! n, the ESC/POS print mode: 8 is emphasised, 32 double width, 0 normal. With n = 0 the
// string holds a NUL character, so it must travel by length and not as a C string.
QString modoComprobanteProveedor(int n) { return QString(QChar(27)) + u'!' + QChar(n); }

[[noreturn]] void falloComprobanteProveedor(const QString &por) { throw std::runtime_error(por.toStdString()); }

} // namespace

QStringList LineasComprobantePagoProveedor(App &app, const QString &operador, const QString &proveedor,
                                  const QString &observaciones, qint64 centimos)
{
    // One clock reading gives both the date and the time, so they cannot fall on either side of
    // midnight.
    const QDateTime ahora = app.clock().now();
    const QString raya(32, u'_');
    const QString caja = TextoImprimible(DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto));
    // Each line that sets mode 8 or 32 ends with mode 0, otherwise the emphasis would run on into
    // the lines after it.
    QStringList l{raya,
                  QString(),
                  QString(),
                  modoComprobanteProveedor(8) + kTituloComprobanteProveedor + modoComprobanteProveedor(0),
                  modoComprobanteProveedor(32) + ConvierteAcentos(caja) + modoComprobanteProveedor(0),
                  QString(),
                  ConvierteAcentos(fmt::formatDateTime(ahora, QStringLiteral("dddd dd mmmm yyyy"))),
                  QStringLiteral(" a las ") + fmt::formatDateTime(ahora, QStringLiteral("hh:mm")),
                  QStringLiteral("Pago a proveedor : "),
                  ConvierteAcentos(TextoImprimible(proveedor)) + u' ',
                  modoComprobanteProveedor(32) + FormateaCentimos(centimos) + modoComprobanteProveedor(0),
                  ConvierteAcentos(QStringLiteral("Operador actual ") + TextoImprimible(operador)),
                  ConvierteAcentos(QStringLiteral("Observaciones : ") + TextoImprimible(observaciones))};
    return l + LineasFinComprobante(app, raya);
}

void ImprimeComprobantePagoProveedor(App &app, const QString &operador, const QString &proveedor, const QString &observaciones,
                            qint64 centimos)
{
    const QString nombre = app.state<AjustesImpresoras>().PuertoTicket;
    const QStringList lineas = LineasComprobantePagoProveedor(app, operador, proveedor, observaciones, centimos);
    QString error;
    SalidasImpresion s;
    // The callbacks and this pointer refer to locals of this call, so `s` must not outlive it.
    s.error = &error;
    s.spool = [&] { EscribeLineasSpool(app, lineas); };
    // A port failure leaves by exception with its own reason, so this callback returns nothing but
    // true.
    s.puerto = [&] {
        if (QString e; !ImprimeLineasPuerto(app, lineas, e))
            falloComprobanteProveedor(e);
        return true;
    };
    // Draws from the arguments and not from `lineas`, whose ESC sequences mean nothing to
    // QPainter.
    s.pagina = [&] {
        // The first installed printer whose name in capitals is the receipt
        // printer setting; else the current printer.
        auto &sistema = app.state<ImpresorasSistema>();
        QString propia;
        for (const QString &instalada : sistema.Instaladas())
            if (instalada.toUpper() == nombre) {
                propia = instalada;
                break;
            }
        const QString destino = sistema.DestinoPagina(propia, ImpresorasSistema::SiFalta::Actual);
        platform::PageOutput salida;
        if (auto res = sistema.Comienza(salida, destino); !res)
            falloComprobanteProveedor(res.error);
        QPainter &p = salida.painter();
        QFont f = FuenteImpresion(QString(), 12);
        f.setBold(true);
        p.setFont(f);
        // Positions are in twips, 1440 to the inch, and this factor turns them into device dots:
        // 567 twips is 1 cm, about 80 dots at 203 dpi.
        const double escala = salida.printer().resolution() / 1440.0;
        const QDateTime ahora = app.clock().now();
        const QStringList textos{
            DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto),
            fmt::formatDateTime(ahora, QStringLiteral("dddd dd mmmm yyyy")) + QStringLiteral(" a las ")
                + fmt::formatDateTime(ahora, QStringLiteral("hh:mm")),
            QStringLiteral("Pago a proveedor"),
            proveedor + u' ',
            FormateaCentimos(centimos) + u' ',
            QStringLiteral("Operador actual ") + operador,
            QStringLiteral("Observaciones : ") + observaciones,
        };
        // drawText places the baseline, so the ascent is added to make the given height the top of
        // the text.
        p.drawText(QPointF(567 * escala, 567 * escala + p.fontMetrics().ascent()), kTituloComprobanteProveedor);
        for (int i = 0; i < textos.size(); ++i) {
            // Bold ends at index 5, the operator, so inserting or removing an entry in `textos`
            // before it means changing this number. Rows are 283.5 twips (0.5 cm) apart: row 5
            // starts at 850.5 + 1417.5 = 2268 twips, 4 cm down.
            if (i == 5) {
                f.setBold(false);
                p.setFont(f);
            }
            p.drawText(QPointF(0, (850.5 + 283.5 * i) * escala + p.fontMetrics().ascent()), TextoImprimible(textos[i]));
        }
        // Ending the job can fail too, and is checked so that an unfinished page is not taken as
        // printed.
        if (auto res = salida.end(); !res)
            falloComprobanteProveedor(res.error);
        return true;
    };
    // Reached with false when the route failed without throwing; its reason is used if it left one
    // in `error`.
    if (!ImprimeEnRuta(app, nombre, s))
        falloComprobanteProveedor(error.isEmpty() ? QStringLiteral("No se ha podido imprimir en ") + nombre : error);
}

} // namespace tpv
