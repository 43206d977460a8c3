/*
 * Draws the blind closing's summary on a page by handing a set of receipt blocks to
 * `ImprimeBloquesRecibo`, which calls them back. The blocks share a vertical position that `linea`
 * moves down after each text, and a font that stays in force until a block changes it, so the
 * result depends on the order in which they are called. The print function wraps the drawing in a
 * closing page job on the receipt printer.
 */
#include "closing/pagina_z_ciega.h"
#include "closing/pagina_cierre.h"

#include "core/app.h"
#include "core/formato.h"
#include "printing/bloques_recibo.h"
#include "printing/carga_formatos.h"
#include "printing/superficie_pagina.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_cajon.h"
#include "state/parametros_documentos.h"

#include <QLocale>
#include <QPainter>

namespace tpv {

namespace {

// Label and amount make 39 characters, which line up because the page's font is monospaced.
QString importePaginaCiega(const QString &etiqueta, const QString &importe)
{
    return AlineaIzquierda(etiqueta, 29) + AlineaDerecha(importe, 10);
}

// The summary on a page: the title at the top, then one line every 0.3 cm
// from the first column of the document lines.
struct ZetaCiegaPagina final : BloquesRecibo {
    // Page units in a centimetre; `y` is kept in centimetres and multiplied on drawing, so 1.5
    // becomes 850.5.
    static constexpr double cm = 567;
    App &app;
    SuperficiePagina &p;
    const DatosCierreCiego &d;
    const ResultadoCierreCiego &r;
    const ParametrosDocumentos &pg;
    const double margen;
    double y = 1.5;

    ZetaCiegaPagina(App &a, SuperficiePagina &pagina, const DatosCierreCiego &datos, const ResultadoCierreCiego &resultado)
        : app(a), p(pagina), d(datos), r(resultado), pg(a.state<ParametrosDocumentos>()),
          margen(DamePrimeraColumnaLineas(a) * cm)
    {
    }
    void linea(const QString &texto)
    {
        p.escribe(margen, y * cm, texto);
        y += 0.3;
    }

    // The title is placed on its own and does not move `y`. The bold set here for the company
    // lines lasts until `lineas` turns it off.
    void cabecera() override
    {
        p.ponFuente(QStringLiteral("Courier New"), 12, true);
        p.escribe(2 * cm, 0.5 * cm, d.TodasCajas ? QStringLiteral("Cierre de todas las cajas") : d.TituloZeta);
        p.ponFuente(QStringLiteral("Courier New"), 9, true);
        linea(AlineaDerecha(pg.EmpresaNombre, 20));
        linea(AlineaDerecha(pg.EmpresaNif, 20));
        linea(AlineaDerecha(QStringLiteral("Cp: ") + pg.EmpresaCodigoPostal, 20));
        linea(AlineaDerecha(pg.EmpresaPoblacion, 20));
        linea(AlineaDerecha(pg.EmpresaProvincia, 20));
    }
    void cliente() override {}
    void titulo() override
    {
        linea(QStringLiteral("De la caja ") + d.NombreEntrada);
        // The screen's date, "DD/MM/YY", in this century.
        QDate fecha = QDate::fromString(d.Fecha, QStringLiteral("dd/MM/yy"));
        if (fecha.isValid() && fecha.year() < 2000)
            fecha = fecha.addYears(100);
        linea(QLocale(QLocale::Spanish, QLocale::Spain).toString(fecha, QStringLiteral("dddd, d MMM yyyy"))
              + QStringLiteral(" a las ") + app.clock().time().toString(QStringLiteral("HH:mm:ss")));
    }
    void lineas() override
    {
        linea(AlineaIzquierda(QStringLiteral("Cuadre Caja"), 29));
        p.ponFuente(QStringLiteral("Courier New"), 9, false);
        // An empty first text means there is no count by coin to show, and the whole breakdown is
        // skipped. Otherwise only the denominations with a quantity get a line.
        if (!d.Conteo[0].Texto.isEmpty())
            for (const MonedaConteo &m : d.Conteo)
                if (m.Cantidad > 0)
                    linea(AlineaIzquierda(m.Texto, 7) + AlineaDerecha(QString::number(m.Cantidad), 4));
    }
    // The counted and withdrawn amounts arrive as text and are converted for the arithmetic. With
    // 500.00 counted and 300.00 withdrawn, the balance is 200.00.
    void totales() override
    {
        // With a cash machine the machine's own count stands; no figures.
        if (app.state<EstadoCajon>().ConCajonAuto)
            return;
        const Centimos contado = ImporteCeldaCiega(d.Contado);
        const Centimos retirado = ImporteCeldaCiega(d.Retirado);
        const Centimos teorico = TeoricoCierreCiego(d, r);
        linea(importePaginaCiega(QStringLiteral("TOTAL"), FormateaTextoDosDecimales(app, d.DineroContado)));
        linea(importePaginaCiega(QStringLiteral("Total Dinero en caja"), FormateaTextoDosDecimales(app, d.Contado)));
        linea(importePaginaCiega(QStringLiteral("Total Dinero Retirado"), FormateaTextoDosDecimales(app, d.Retirado)));
        linea(importePaginaCiega(QStringLiteral("Total Saldo en caja"), FormateaCentimos(contado - retirado)));
        // The theoretical amount has its own switch, separate from the one for the difference, so
        // either can appear without the other. The extra 0.3 leaves a blank line after it.
        if (app.state<AjustesPantallaVentas>().MostrarCajaZCiega) {
            linea(importePaginaCiega(QStringLiteral("TOTAL TEORICO"), FormateaCentimos(teorico)));
            y += 0.3;
        }
        // Counted less theoretical: 500.00 against 510.00 prints -10.00, so a shortage is
        // negative.
        if (app.state<AjustesImpresion>().ZCiegaDescuadre)
            linea(importePaginaCiega(QStringLiteral("Descuadre"), FormateaCentimos(contado - teorico)));
    }
    void pagos() override {}
    void pie() override {}
    void qr() override {}
};

} // namespace

void DibujaZetaCiegaPagina(App &app, SuperficiePagina &p, const DatosCierreCiego &d, const ResultadoCierreCiego &r)
{
    // Holds references to the arguments, so it must not outlive this call.
    ZetaCiegaPagina z(app, p, d, r);
    ImprimeBloquesRecibo(z);
}

bool ImprimeZetaCiegaPagina(App &app, const DatosCierreCiego &d, const ResultadoCierreCiego &r, QString &error)
{
    return ImprimePaginaCierre(
        app, app.state<AjustesImpresoras>().PuertoTicket.trimmed(), QStringLiteral("Z"),
        [&](SuperficiePagina &pagina) { DibujaZetaCiegaPagina(app, pagina, d, r); }, error);
}

} // namespace tpv
