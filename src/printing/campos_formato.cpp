/*
 * Draws the single items of a print layout (text fields, lines, boxes, pictures) on a page
 * surface, turning the layout's centimetres into twips. ImprimeCampo leaves the height of the text
 * it wrote in AltoUltimoTexto, and AvanceFilaTexto turns that into the step to the next row, so
 * the step must be asked for before another field is printed. ImprimeLineasPieDefinicion repeats
 * that pair for the footer lines. Font and colour stay set on the surface between calls.
 */
#include "printing/campos_formato.h"

#include "printing/superficie_pagina.h"

#include "core/app.h"
#include "core/error_programa.h"
#include "core/formato.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/vb_format.h"
#include "platform/wait.h"
#include "printing/definicion_ticket.h"
#include "state/parametros_pantalla_ventas.h"

#include <QFileInfo>
#include <QImage>

namespace tpv {

namespace {

// 1440 twips to the inch over 2.54 cm gives 566.9, rounded up.
constexpr double kTwipsCmCampo = 567.0;

bool esNumeroTextoCampo(const QString &texto) { return fmt::parseNumber(texto).has_value(); }

} // namespace

QString DameMascaraX(int cuenta) { return cuenta < 1 ? QString() : QString(cuenta, u'X'); }

double DameColumnaAlineada(SuperficiePagina &sup, const QString &texto, double ancho, bool centrado,
                           const QString &fuente, double tamano, bool negrita)
{
    // The font must be set before measuring, and stays set afterwards. The result is in cm: with
    // ancho 8 and a text 1134 twips (2 cm) wide, the column is 3 when centred and 6 when
    // right-aligned.
    sup.ponFuente(fuente, tamano, negrita);
    const double anchoTexto = sup.anchoTexto(texto);
    if (centrado)
        return ancho / 2 - anchoTexto / kTwipsCmCampo / 2;
    return ancho - anchoTexto / kTwipsCmCampo;
}

void ImprimeCampo(App &app, SuperficiePagina &sup, const CampoFormato &campo, const QString &texto, double fila,
                  bool tresDecimales, bool centrado)
{
    const bool tienda = app.state<ParametrosPantallaVentas>().EsTienda;
    const double tamano = campo.Tamano == 0 ? 9 : campo.Tamano;

    // 1. The unit after a number: from its first blank on.
    QString sufijo;
    // trimmed() runs before the blank is put in front, so the unit is parted by one blank however
    // many the text had: "3  kg" gives " kg".
    if (campo.EsNumero && texto.contains(u' '))
        sufijo = u' ' + texto.mid(texto.indexOf(u' ')).trimmed();

    // 2-3. Column and printer set-up.
    double columna = campo.Columna;
    if (centrado)
        columna = DameColumnaAlineada(sup, texto, app.state<FormatoFactura>().Ticket.AnchoPapel, true, campo.Fuente,
                                      tamano, campo.Negrita);
    double x = columna * kTwipsCmCampo;
    const double y = fila * kTwipsCmCampo;
    // Needed without centring too, since the widths and the height measured below depend on the
    // font.
    sup.ponFuente(campo.Fuente, tamano, campo.Negrita);
    // A colour text that ColorFormato cannot read leaves the surface's current colour in force;
    // DibujaLinea throws in that case.
    if (campo.Color.isEmpty())
        sup.ponColor(Qt::black);
    else if (const auto c = ColorFormato(campo.Color))
        sup.ponColor(*c);

    // 4-5. What is printed.
    const bool numero = campo.EsNumero && esNumeroTextoCampo(texto);
    QString salida;
    if (numero && campo.Alto != 0) {
        // For a number, Alto is the field's width in characters. Numbers are right-aligned by
        // comparing masks: with Alto 8 and a formatted text of 5 characters, "XXXXX,XX" less
        // "XX,XX" moves x right by three X widths. A number longer than the field moves left
        // instead.
        const int n = int(campo.Alto);
        const int largo = int(FormateaTextoDosDecimales(app, texto).size());
        const QString mascara = tienda ? QStringLiteral(",XXX") : QStringLiteral(",XX");
        const double anchoCampo = sup.anchoTexto(DameMascaraX(n - 3) + mascara) / kTwipsCmCampo;
        const double anchoTexto = sup.anchoTexto(DameMascaraX(largo - 3) + mascara) / kTwipsCmCampo;
        x = (anchoCampo - anchoTexto + columna) * kTwipsCmCampo;
        if (!campo.FormatoDecimal) {
            // The text goes out whole, its unit included, so sufijo is not added.
            salida = texto;
        } else if (!tienda) {
            salida = FormateaTextoDosDecimales(app, texto) + sufijo;
        } else if (tresDecimales) {
            salida = FormateaTextoTresDecimales(app, texto) + sufijo;
        } else {
            const double v = fmt::parseNumber(texto).value_or(0);
            // Three decimals are used only when the third one counts: 1.255 rounds to 1.26 and
            // 1.255, which differ, while 1.5 is the same both ways and keeps two.
            if (fmt::roundHalfAway(v, 2) != fmt::roundHalfAway(v, 3))
                salida = FormateaTextoTresDecimales(app, texto);
            else
                salida = FormateaTextoDosDecimales(app, texto) + sufijo;
        }
    } else if (numero) {
        salida = (campo.FormatoDecimal ? FormateaTextoDosDecimales(app, texto) : texto).left(50);
        sufijo.clear();
    } else {
        // Here Alto is the greatest number of characters printed, 0 meaning no cut.
        salida = campo.Alto == 0 ? texto : texto.left(int(campo.Alto));
        sufijo.clear();
    }

    // 6-7. The height kept for the row advance, and the text.
    sup.AltoUltimoTexto = sup.altoTexto(salida);
    sup.escribe(x, y, salida);
}

void DibujaLinea(SuperficiePagina &sup, bool esLinea, double columna, double fila, double tamano, double alto,
                 const QString &color, const QString &relleno)
{
    // A layout's line or box saved without a colour draws black instead of
    // breaking off the whole page; any other text that is not a number throws.
    const auto c = ColorFormato(color.isEmpty() ? QStringLiteral("0") : color);
    if (!c)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    sup.ponColor(*c);
    // alto is the end column of a line but the width of a box: with columna 2 and alto 5, the line
    // ends at 5 cm and the box at 7 cm.
    if (esLinea) {
        sup.linea(columna * kTwipsCmCampo, fila * kTwipsCmCampo, alto * kTwipsCmCampo, fila * kTwipsCmCampo);
        return;
    }
    sup.caja(QRectF(QPointF(columna * kTwipsCmCampo, fila * kTwipsCmCampo),
                    QPointF((columna + alto) * kTwipsCmCampo, (fila + tamano) * kTwipsCmCampo)),
             *c, relleno.isEmpty());
}

void ImprimeGrafico(App &app, SuperficiePagina &sup, double columna, double fila, double tamano, double alto,
                    const QString &ruta)
{
    const QString parametros = QStringLiteral("Col ") + TextoNumero(columna) + QStringLiteral(" Fila ") + TextoNumero(fila)
                               + QStringLiteral(" Largo ") + TextoNumero(tamano) + QStringLiteral(" Alto ")
                               + TextoNumero(alto) + QStringLiteral(" Ruta ") + ruta;
    if (ruta.isEmpty() || !QFileInfo::exists(ruta)) {
        EscribeLog(app, QStringLiteral("No se encuentra la ruta del logo ") + ruta);
        return;
    }
    // The file is read afresh up to five times, with a wait after each of the first four failures;
    // the fifth is logged and the page goes on without the picture.
    for (int intento = 0;; ++intento) {
        const QImage imagen(ruta);
        if (!imagen.isNull()) {
            // alto is the width and tamano the height; if either is 0 an invalid QSizeF is passed
            // instead of a size.
            const QSizeF tam = (tamano != 0 && alto != 0) ? QSizeF(alto * kTwipsCmCampo, tamano * kTwipsCmCampo) : QSizeF();
            sup.imagen(columna * kTwipsCmCampo, fila * kTwipsCmCampo, tam, imagen, ruta);
            return;
        }
        if (intento >= 4) {
            EscribeLog(app, parametros);
            EscribeLog(app, QStringLiteral("error al imprimir grafico . Ruta logo ") + ruta + QStringLiteral(" .")
                                + QStringLiteral("No es una imagen"));
            return;
        }
        EscribeLog(app, QStringLiteral("Error al imprimir grafico. Intento ") + QString::number(intento));
        EscribeLog(app, parametros);
        platform::sleepKeepingAlive(10);
    }
}

double AvanceFilaTexto(const SuperficiePagina &sup) { return DameAltoLineaImpresa(sup.AltoUltimoTexto); }

double ImprimeLineasPieDefinicion(App &app, SuperficiePagina &sup, const DisenoFormato &pie, double fila)
{
    const auto &defs = app.state<TextosTicket>().DefinicionesTicket;
    for (int n = 1; n <= 6; ++n) {
        // The ticket definition only switches the line on; the text printed is the layout field's
        // own. A line without definition text or without a matching field leaves no gap, as fila
        // moves only after printing.
        if (defs[std::size_t(n - 1)].Texto.isEmpty())
            continue;
        const QString clave = QStringLiteral("PIE") + QString::number(n);
        for (const CampoFormato &c : pie)
            if (c.TipoDato == clave) {
                ImprimeCampo(app, sup, c, c.Texto, fila, false, true);
                fila += AvanceFilaTexto(sup);
                // With a repeated keyword only the first field is printed.
                break;
            }
    }
    return fila;
}

} // namespace tpv
