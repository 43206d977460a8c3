// The kitchen ticket drawn with fonts on an installed printer.
#include "sales/ticket_cocina.h"

#include "core/app.h"
#include "core/descripcion_caja.h"
#include "core/descripcion_calificador.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "state/curso_actual.h"
#include "platform/print_output.h"
#include "platform/vb_format.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "sales/envio_cocina.h"
#include "sales/estado_mesa_abierta.h"
#include "sales/impresoras_cocina.h"
#include "printing/impresora_pdf.h"
#include "printing/impresoras_sistema.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_venta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <cmath>

namespace tpv {

namespace {

// One centimetre: 1440 twips to the inch, divided by 2.54, is about 567.
constexpr double kCm = 567;  // twips

// Rows placed in twips on the page, the font kept from row to row as the
// printer object kept it.
class LienzoTicketCocinaWindows
{
public:
    // m_escala is device pixels per twip: at 203 dpi it is 203 / 1440, about 0.141, so a
    // centimetre takes some 80 pixels. Page width is divided by it, to be compared with text
    // widths in twips.
    explicit LienzoTicketCocinaWindows(platform::PageOutput &salida)
        : m_p(salida.painter()), m_escala(salida.printer().resolution() / 1440.0),
          m_ancho(salida.printer().pageRect(QPrinter::DevicePixel).width() / m_escala)
    {
    }
    void fuente(const QString &nombre) { m_f.setFamily(nombre); m_p.setFont(m_f); }
    // A size of zero or less is ignored and the current one stays. Like the other setters, it
    // changes m_f and hands the whole font to the painter, so family, size and weight add up.
    void tamano(double puntos) { if (puntos > 0) { m_f.setPointSizeF(puntos); m_p.setFont(m_f); } }
    void negrita(bool on) { m_f.setBold(on); m_p.setFont(m_f); }
    double tamanoActual() const { return m_f.pointSizeF(); }
    double ancho() const { return m_ancho; }
    double alto() const { return QFontMetricsF(m_p.font(), m_p.device()).height() / m_escala; }
    double anchoTexto(const QString &t) const { return QFontMetricsF(m_p.font(), m_p.device()).horizontalAdvance(t) / m_escala; }
    // x is in twips but fila in centimetres. drawText places the baseline, so the ascent is added
    // to make fila the top of the text, whatever the font size.
    void texto(double x, double fila, const QString &t)
    {
        const QFontMetricsF m(m_p.font(), m_p.device());
        m_p.drawText(QPointF(x * m_escala, fila * kCm * m_escala + m.ascent()), t);
    }
    // Here too the units differ: largo is in twips and filaCm in centimetres.
    void raya(double largo, double filaCm)
    {
        m_p.setPen(QColor(0, 0, 0));
        m_p.drawLine(QPointF(0, filaCm * kCm * m_escala), QPointF(largo * m_escala, filaCm * kCm * m_escala));
    }

private:
    QPainter &m_p;
    // Must stay declared before m_ancho, whose initial value is computed from it; members are
    // initialised in the order of declaration.
    double m_escala;
    double m_ancho;
    QFont m_f{QStringLiteral("ARIAL")};
};

struct Tamanos {
    double grande, mediano, normal, pequeno;
};

} // namespace

// Prints one of two tickets on the current printer: the order's new lines for p, or the bare call
// for the next courses. The answer is false only when the page could not be started or ended or an
// exception came; with nothing to print it is true. impreso becomes true only when at least one
// order line was drawn, so the call for the next courses leaves it false.
bool ImprimirCocinaWindows(App &app, const ImpresoraRemota &p, const QString &nombre, bool &impreso)
{
    impreso = false;
    auto &sistema = app.state<ImpresorasSistema>();
    const auto &pv = app.state<EstadoPantallaVentas>();
    const auto &venta = app.state<EstadoVenta>();
    platform::PageOutput salida;
    bool entregado = true;
    try {
        const FlagsCocina flags(app);
        const auto &lineasTicket = venta.LineasTicket;
        bool principal = false;
        // Looks for one line that is prepared at this place and not yet marked as in the kitchen,
        // and stops at the first. Element 0 is not an order line here, as in the other loops,
        // which also start at 1.
        for (qsizetype i = 1; i < lineasTicket.size() && !principal; ++i)
            principal = lineasTicket.at(i).Lugarpreparacion.contains(p.Codigo) && !flags.enCocina(lineasTicket.at(i).Nlinea);
        // The next-courses ticket is for an order with nothing new at all: new lines for another
        // printer are enough to hold it back.
        const bool siguientes = !principal && !HayAlgoNuevoEnLaComanda(app) && NombreImpresoraEstaEnSiguientesPlatos(app, nombre);
        if (principal || siguientes) {
            app.state<NombreImpresionPdf>().Nombre = QStringLiteral("Cocina");
            // A page that cannot be started is logged and ends the call at once, so the closing
            // step at the end of the function has to be made here as well.
            if (auto r = sistema.Comienza(salida, sistema.ImpresoraActual); !r) {
                EscribeLog(app, QStringLiteral("imprimirCocina ") + r.error);
                CortaYAbreCajonSpool(app, nombre);
                return false;
            }
            LienzoTicketCocinaWindows l(salida);
            // r is the current row in centimetres, counted from the top of the page. Each block
            // adds its own spacing before or after it draws, so leaving out a block moves up all
            // that follows.
            double r = p.espaciocab > 0 ? p.espaciocab : 0;
            const short t = app.state<ParametrosCocina>().TamanoCocina;
            l.fuente(t == -1 ? QStringLiteral("Courier New") : QStringLiteral("ARIAL"));
            // -1 selects Courier New at 9 points; 8 to 16 are used as they are, and any other
            // value, such as 20, falls back to 9.
            l.tamano(t == -1 ? 9 : (t >= 8 && t <= 16 ? t : 9));
            const double s = l.tamanoActual();
            // Every size derives from the base. With 9 points the order ticket uses 13.5, 11.25, 9
            // and 7.5, and the next-courses ticket 11.25, 9.9, 9 and 7.5.
            const Tamanos z = principal ? Tamanos{s * 1.5, s * 1.25, s, s / 1.2} : Tamanos{s * 1.25, s * 1.1, s, s / 1.2};
            const QString pedido = TextoImprimible(DamePedidoMesa(app, venta.MesaActual));
            const QString operador = TextoImprimible(DameNombreFotoOperador(app, venta.CodigoOperadorActual).Nombre);
            const QDateTime ahora = app.clock().now();
            const QString mesa = TextoImprimible(pv.DefinicionMesaActual.toUpper());
            const QString lugar = TextoImprimible(app.state<EstadoMesaAbierta>().LugarServicio);
            const QString codigo = TextoImprimible(p.Codigo);

            l.negrita(true);
            if (principal) {
                l.tamano(z.grande);
                if (pv.ReenvioCocina)
                    l.texto(kCm, r, QStringLiteral("REENVIO ") + codigo);
                else if (app.state<ParametrosCocina>().CocinaNombre)
                    l.texto(kCm, r, codigo);
            } else if (app.state<ParametrosCocina>().CocinaNombre) {
                l.tamano(z.mediano);
                l.texto(kCm, r, codigo);
            }
            l.raya(1701, r - 0.5);
            if (PreguntaParaLlevar(app) && app.state<AjustesPantallaVentas>().ActivarParaLlevar) {
                r += 0.5;
                if (pv.EstePedidoParaLlevar) {
                    l.tamano(z.mediano);
                    l.texto(1, r, QStringLiteral("   ") + TextoImprimible(app.state<ParametrosCocina>().CocinaLlevar));
                    r += 0.2;
                }
            }
            const QString hora = app.state<EstadoDialogos>().HoraPreparacion.trimmed();
            if (principal && !hora.isEmpty()) {
                l.tamano(z.mediano);
                r += 0.3;
                l.texto(1, r, QStringLiteral("Hora Prepara ") + TextoImprimible(hora));
                r += 0.4;
            }
            if (app.state<ParametrosCocina>().CocinaLugar) {
                if (principal) {
                    r += 1;
                    l.negrita(true);
                    l.tamano(z.grande);
                    l.texto(0, r, mesa + u'(' + lugar + u')');
                    l.negrita(false);
                    r += 0.5;
                } else {
                    r += 0.5;
                    l.negrita(true);
                    l.tamano(z.mediano);
                    l.texto(0, r, mesa + QStringLiteral(" de ") + lugar);
                    l.negrita(false);
                }
            }
            // The row appears from two diners up; a text that is not a number counts as 0 and
            // prints nothing.
            if (app.state<AjustesImpresion>().ImprimirComensales && fmt::parseNumber(venta.ComensalesActual).value_or(0) > 1) {
                l.tamano(z.normal);
                r += 0.5;
                l.texto(0, r, QStringLiteral("Comensales ") + TextoImprimible(venta.ComensalesActual));
            }
            if (app.state<ParametrosCocina>().CocinaResponsable) {
                r += 0.5;
                l.tamano(z.normal);
                QString fila = operador + u' ' + ahora.toString(QStringLiteral("HH:mm"));
                if (!principal)
                    fila += u' ' + ahora.toString(QStringLiteral("dd/MM/yy"));
                l.texto(0, r, fila);
            }
            if (app.state<ParametrosCocina>().CocinaDesde) {
                r += 0.5;
                l.negrita(false);
                l.tamano(z.pequeno);
                l.texto(0, r, QStringLiteral("Enviado desde ")
                                  + TextoImprimible(DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto)));
            }
            if (app.state<ParametrosCocina>().ModoPedidos) {
                r += 0.5;
                l.negrita(true);
                l.tamano(z.grande);
                l.texto(0, r, QStringLiteral("         Nº pedido ") + pedido);
            }

            int contadas = 0;
            if (principal) {
                PreparaLineasCocina(app);
                // The rows are drawn from LineasCocina, while the choice of ticket looked at
                // LineasTicket. The loops below change these lines in place, not a copy.
                auto &lineas = app.state<EstadoEnvioCocina>().LineasCocina;
                r += 0.5;
                if (app.state<ParametrosDocumentos>().TextoMenuSinMen)
                    for (qsizetype k = 1; k < lineas.size(); ++k)
                        lineas[k].Grupo = QStringLiteral("0");
                l.negrita(false);
                l.tamano(z.normal);
                // Draws one order line and its qualifiers and moves r on, so the callers add no
                // spacing between lines. conCurso is true for lines under a course heading, the
                // only ones that can get the menu text.
                const auto item = [&](LineaTicket &ln, bool conCurso) {
                    ++contadas;
                    r += 0.5;
                    l.tamano(z.normal);
                    // This bold lasts only for lines of type W; the other branch switches it off
                    // before measuring and drawing.
                    l.negrita(ln.Cantidad != 1);
                    const QString menu = app.state<ParametrosDocumentos>().TextoMenu.isEmpty() ? QStringLiteral(" ") : app.state<ParametrosDocumentos>().TextoMenu;
                    // The text is put in front only when it is not there already, so a line that
                    // passes again does not get it twice. An empty TextoMenu counts as one blank.
                    if (conCurso && ln.TipoArticulo == u"P" && ln.Descripcion.left(menu.size()) != menu)
                        ln.Descripcion = menu + ln.Descripcion;
                    const QString texto = TextoImprimible(TextoCocinaLinea(app, ln));
                    const QString q = fmt::formatNumber(ln.Cantidad, QString());
                    // These lines start one centimetre in, and their quantity is shown only when
                    // it is not 1 or -1.
                    if (ln.TipoArticulo == u"W") {
                        l.texto(kCm, r, std::abs(ln.Cantidad) == 1 ? texto : q + u' ' + texto);
                    } else {
                        l.negrita(false);
                        const QString completo = (q + QStringLiteral("  ") + texto).left(75);
                        if (l.anchoTexto(completo) <= l.ancho()) {
                            l.texto(0, r, completo);
                        } else {
                            // Cut where the room ends, at the last blank past the first third.
                            qsizetype corte = completo.size();
                            // Shortens the text one character at a time until it fits the page in
                            // the current font, so the font must be set before this.
                            while (corte > 0 && l.anchoTexto(completo.left(corte)) > l.ancho())
                                --corte;
                            const qsizetype blanco = completo.lastIndexOf(u' ', corte - 1);
                            // If 18 characters of "2  Solomillo con patatas" fit, the last blank
                            // is at 16, past 24 / 3 = 8, and the row ends after "con". A blank
                            // within the first third is passed over and the word is cut, which
                            // keeps the blanks after the quantity from leaving a nearly empty row.
                            if (blanco > completo.size() / 3)
                                corte = blanco;
                            l.texto(0, r, completo.left(corte));
                            // The second row follows the font's height: 230 twips give a step of
                            // 0.35 cm, 345 twips about 0.53 cm.
                            r += 0.35 * l.alto() / 230;
                            // The rest is indented by the quantity's length plus three blanks and
                            // may run past the page width, as it is not measured again.
                            l.texto(0, r, QString(q.size() + 3, u' ') + completo.mid(corte).trimmed());
                        }
                    }
                    for (const short c : {ln.Calificador1, ln.Calificador2, ln.Calificador3, ln.Calificador4, ln.Calificador5}) {
                        // A zero is an unused place and is passed over, not taken as the end, so a
                        // qualifier after a gap is still printed.
                        if (c == 0)
                            continue;
                        r += 0.5;
                        l.tamano(z.normal);
                        l.negrita(false);
                        l.texto(kCm, r, QStringLiteral("> ") + TextoImprimible(DameDescripcionCalificador(app, c)));
                    }
                };
                const auto &tipos = app.state<CursoActual>().ListaTiposPlatos;
                // Lines come out in the order of ListaTiposPlatos, not in the order they were
                // entered; within a course they keep their own order.
                for (qsizetype t2 = 1; t2 < tipos.size(); ++t2) {
                    bool cabecera = false;
                    for (qsizetype k = 1; k < lineas.size(); ++k) {
                        LineaTicket &ln = lineas[k];
                        if (!ln.Lugarpreparacion.contains(p.Codigo) || ln.Grupo != tipos.at(t2).Codigo
                            || flags.enCocina(ln.Nlinea))
                            continue;
                        // The heading waits for the first line that matches, so a course with
                        // nothing for this printer leaves no trace on the ticket.
                        if (!cabecera) {
                            r += 0.5;
                            l.fuente(QStringLiteral("ARIAL"));
                            l.tamano(z.mediano);
                            l.negrita(true);
                            l.texto(283.5, r, TextoImprimible(tipos.at(t2).Descripcion));
                            l.tamano(z.normal);
                            l.negrita(false);
                            l.raya(5670, r + 0.5);
                            cabecera = true;
                        }
                        item(ln, true);
                    }
                }
                r += 0.5;
                l.tamano(z.mediano);
                l.negrita(false);
                l.texto(0, r, QString(39, u'*'));
                // Second pass for the lines outside the courses, printed below the row of
                // asterisks with the same test on place and kitchen mark.
                for (qsizetype k = 1; k < lineas.size(); ++k) {
                    LineaTicket &ln = lineas[k];
                    if (VaSinCurso(app, ln.Grupo) && ln.Lugarpreparacion.contains(p.Codigo) && !flags.enCocina(ln.Nlinea))
                        item(ln, false);
                }
                // Reached when LineasTicket had a line for this printer but the loops over
                // LineasCocina drew none.
                if (contadas == 0 && NombreImpresoraEstaEnSiguientesPlatos(app, nombre) && !HayAlgoNuevoEnLaComanda(app)) {
                    r += 0.5;
                    l.tamano(z.mediano);
                    l.texto(0, r, QStringLiteral("MARCHANDO SIGUIENTES PLATOS"));
                    r += 0.5;
                    l.raya(5670, r + 0.5);
                }
                r += 0.5;
                // The foot space counts in half centimetres here and in whole ones on the
                // next-courses ticket: a value of 4 adds 2 cm here and 4 cm there. The sign drawn
                // after it puts content below the blank space.
                if (p.espaciopie > 0)
                    r += p.espaciopie * 0.5;
                l.texto(0, r, QStringLiteral("-"));
            } else {
                r += 0.5;
                l.tamano(z.grande);
                l.negrita(false);
                l.texto(0, r, QStringLiteral("MARCHANDO SIGUIENTES PLATOS"));
                r += 0.5;
                l.raya(5670, r + 0.5);
                r += 0.5;
                if (p.espaciopie > 0)
                    r += p.espaciopie;
                l.texto(0, r, QStringLiteral(">"));
            }
            // Set before the page is ended: if the end fails, impreso can be true while the answer
            // is false, so the caller needs both values.
            impreso = contadas > 0;
            if (auto fin = salida.end(); !fin) {
                EscribeLog(app, QStringLiteral("imprimirCocina ") + fin.error);
                entregado = false;
            }
        }
    } catch (const std::exception &e) {
        // An error in the middle of drawing leaves the page open; it is ended here before the
        // error is logged.
        if (salida.isActive())
            salida.end();
        EscribeLog(app, QStringLiteral("imprimirCocina ") + TextoError(e));
        entregado = false;
    }
    // Runs after a printed ticket, after an error and also when there was nothing to print.
    CortaYAbreCajonSpool(app, nombre);
    return entregado;
}

} // namespace tpv
