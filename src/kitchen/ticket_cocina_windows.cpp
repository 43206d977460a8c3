// The kitchen ticket drawn with fonts on an installed printer.
#include "core/fuente_impresion.h"
#include "kitchen/ticket_cocina.h"

#include "core/app.h"
#include "core/descripcion_caja.h"
#include "core/descripcion_calificador.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "state/estado_curso_actual.h"
#include "platform/print_output.h"
#include "platform/vb_format.h"
#include "printing/bloques_recibo.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "kitchen/envio_cocina.h"
#include "orders/mesa_abierta.h"
#include "kitchen/impresoras_cocina.h"
#include "printing/impresora_pdf.h"
#include "printing/impresoras_sistema.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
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

// Twips in one centimetre (1440 per inch). Row positions are kept in centimetres and horizontal
// positions in twips, so this factor is applied to rows only.
constexpr double kCm = 567;  // twips

// Rows placed in twips on the page, the font kept from row to row as the
// printer object kept it.
class LienzoTicketCocinaWindows
{
public:
    // The scale is device pixels per twip: at 600 dpi it is 600 / 1440, about 0.417, so one
    // centimetre (567 twips) is about 236 pixels. The output must already be started, because its
    // painter and its printer's resolution are read here.
    explicit LienzoTicketCocinaWindows(platform::PageOutput &salida)
        : m_p(salida.painter()), m_escala(salida.printer().resolution() / 1440.0),
          m_ancho(salida.printer().pageRect(QPrinter::DevicePixel).width() / m_escala)
    {
    }
    void fuente(const QString &nombre) { m_f.setFamily(FamiliaImpresion(nombre)); m_p.setFont(m_f); }
    // A size of zero or less is ignored and the previous one stays. Each setter hands the font to
    // the painter again, since the painter keeps its own copy and would not see a change made to
    // m_f alone.
    void tamano(double puntos) { if (puntos > 0) { m_f.setPointSizeF(puntos); m_p.setFont(m_f); } }
    void negrita(bool on) { m_f.setBold(on); m_p.setFont(m_f); }
    double tamanoActual() const { return m_f.pointSizeF(); }
    double ancho() const { return m_ancho; }
    // Height of a row in the current font, in twips. The metrics are taken against the painter's
    // device, so they follow the printer's resolution and not the screen's.
    double alto() const { return QFontMetricsF(m_p.font(), m_p.device()).height() / m_escala; }
    double anchoTexto(const QString &t) const { return QFontMetricsF(m_p.font(), m_p.device()).horizontalAdvance(t) / m_escala; }
    // Takes x in twips and the top of the row in centimetres. drawText places the baseline, so the
    // ascent is added; rows of different sizes given the same `fila` therefore line up at the top.
    void texto(double x, double fila, const QString &t)
    {
        const QFontMetricsF m(m_p.font(), m_p.device());
        m_p.drawText(QPointF(x * m_escala, fila * kCm * m_escala + m.ascent()), t);
    }
    // Draws from the left edge; the length is in twips but the height on the page is in
    // centimetres.
    void raya(double largo, double filaCm)
    {
        m_p.setPen(QColor(0, 0, 0));
        m_p.drawLine(QPointF(0, filaCm * kCm * m_escala), QPointF(largo * m_escala, filaCm * kCm * m_escala));
    }

private:
    QPainter &m_p;
    double m_escala;
    // Printable width in twips. It is computed from m_escala, so it must stay declared after it:
    // members are initialised in declaration order.
    double m_ancho;
    QFont m_f{FamiliaImpresion()};
};

// Point sizes derived from the ticket's base size, chosen once in the constructor of the drawn
// ticket.
struct Tamanos {
    double grande, mediano, normal, pequeno;
};

// The drawn kitchen ticket of one place, block by block: the place heading
// and take-away label, the table and its people, the courses and their
// lines, the end mark. With no new line for the place (`principal` false)
// it is the next-courses notice.
class TicketCocinaDibujado final : public BloquesRecibo
{
public:
    // Keeps references to the printer entry, the flags and the canvas, so all three must outlive
    // the ticket. The canvas font is set here, before any block draws.
    TicketCocinaDibujado(App &app, const ImpresoraRemota &p, const QString &nombre, const FlagsCocina &flags,
                         LienzoTicketCocinaWindows &l, bool principal)
        : m_app(app), m_p(p), m_nombre(nombre), m_flags(flags), m_l(l), m_principal(principal)
    {
        m_r = p.espaciocab > 0 ? p.espaciocab : 0;
        // A setting of -1 selects Courier New at 9 points; 8 to 16 is used as the Arial size;
        // anything else falls back to Arial 9.
        const short t = app.state<ParametrosCocina>().TamanoCocina;
        l.fuente(t == -1 ? QStringLiteral("Courier New") : QStringLiteral("ARIAL"));
        l.tamano(t == -1 ? 9 : (t >= 8 && t <= 16 ? t : 9));
        const double s = l.tamanoActual();
        // With a base of 10 points the ticket uses 15, 12.5, 10 and 8.33, while the notice uses
        // 12.5, 11, 10 and 8.33.
        m_z = principal ? Tamanos{s * 1.5, s * 1.25, s, s / 1.2} : Tamanos{s * 1.25, s * 1.1, s, s / 1.2};
    }

    void cabecera() override;
    void cliente() override {}
    void titulo() override;
    void lineas() override;
    void totales() override {}
    void pagos() override {}
    void pie() override;
    void qr() override {}

    int contadas() const { return m_contadas; }

private:
    void item(LineaTicket &ln, bool conCurso);

    App &m_app;
    const ImpresoraRemota &m_p;
    const QString m_nombre;
    const FlagsCocina &m_flags;
    LienzoTicketCocinaWindows &m_l;
    const bool m_principal;
    // Top of the current row in centimetres, shared by all the blocks. Each block moves it down
    // and leaves it for the next one, so a block's position depends on what was drawn before it.
    double m_r = 0;
    Tamanos m_z{};
    // Item lines drawn so far. It is meaningful to the caller only after the blocks have run, and
    // pie() reads it to learn whether the place got anything.
    int m_contadas = 0;
};

void TicketCocinaDibujado::cabecera()
{
    const auto &pv = m_app.state<EstadoPantallaVentas>();
    const QString codigo = TextoImprimible(m_p.Codigo);
    m_l.negrita(true);
    if (m_principal) {
        m_l.tamano(m_z.grande);
        // A resend prints the place code even when CocinaNombre is off; otherwise that setting
        // decides.
        if (pv.ReenvioCocina)
            m_l.texto(kCm, m_r, QStringLiteral("REENVIO ") + codigo);
        else if (m_app.state<ParametrosCocina>().CocinaNombre)
            m_l.texto(kCm, m_r, codigo);
    } else if (m_app.state<ParametrosCocina>().CocinaNombre) {
        m_l.tamano(m_z.mediano);
        m_l.texto(kCm, m_r, codigo);
    }
    m_l.raya(1701, m_r - 0.5);
    // The half centimetre is added whenever the till works with take-away orders, even if this one
    // is not; only the label itself depends on the order.
    if (PreguntaParaLlevar(m_app) && m_app.state<AjustesPantallaVentas>().ActivarParaLlevar) {
        m_r += 0.5;
        if (pv.EstePedidoParaLlevar) {
            m_l.tamano(m_z.mediano);
            m_l.texto(1, m_r, QStringLiteral("   ") + TextoImprimible(m_app.state<ParametrosCocina>().CocinaLlevar));
            m_r += 0.2;
        }
    }
    const QString hora = m_app.state<EstadoVenta>().HoraPreparacionPedido.trimmed();
    if (m_principal && !hora.isEmpty()) {
        m_l.tamano(m_z.mediano);
        m_r += 0.3;
        m_l.texto(1, m_r, QStringLiteral("Hora Prepara ") + TextoImprimible(hora));
        m_r += 0.4;
    }
}

void TicketCocinaDibujado::titulo()
{
    const auto &pv = m_app.state<EstadoPantallaVentas>();
    const auto &venta = m_app.state<EstadoVenta>();
    const auto &cocina = m_app.state<ParametrosCocina>();
    const QString mesa = TextoImprimible(pv.DefinicionMesaActual.toUpper());
    const QString lugar = TextoImprimible(m_app.state<EstadoMesaAbierta>().LugarServicio);
    if (cocina.CocinaLugar) {
        m_r += m_principal ? 1 : 0.5;
        m_l.negrita(true);
        m_l.tamano(m_principal ? m_z.grande : m_z.mediano);
        m_l.texto(0, m_r, m_principal ? mesa + u'(' + lugar + u')' : mesa + QStringLiteral(" de ") + lugar);
        m_l.negrita(false);
        if (m_principal)
            m_r += 0.5;
    }
    // Covers that are empty or not a number count as 0, so the row appears only from 2 covers up.
    if (m_app.state<AjustesImpresion>().ImprimirComensales && fmt::parseNumber(venta.ComensalesActual).value_or(0) > 1) {
        m_l.tamano(m_z.normal);
        m_r += 0.5;
        m_l.texto(0, m_r, QStringLiteral("Comensales ") + TextoImprimible(venta.ComensalesActual));
    }
    if (cocina.CocinaResponsable) {
        m_r += 0.5;
        m_l.tamano(m_z.normal);
        const QDateTime ahora = m_app.clock().now();
        QString fila = TextoImprimible(DameNombreFotoOperador(m_app, venta.CodigoOperadorActual).Nombre) + u' '
                       + ahora.toString(QStringLiteral("HH:mm"));
        // Only the next-courses notice carries the date; the main ticket shows just the time.
        if (!m_principal)
            fila += u' ' + ahora.toString(QStringLiteral("dd/MM/yy"));
        m_l.texto(0, m_r, fila);
    }
    if (cocina.CocinaDesde) {
        m_r += 0.5;
        m_l.negrita(false);
        m_l.tamano(m_z.pequeno);
        m_l.texto(0, m_r, QStringLiteral("Enviado desde ")
                              + TextoImprimible(DameDescripcionCaja(m_app, m_app.state<AjustesCaja>().CajaDefecto)));
    }
    if (cocina.ModoPedidos) {
        m_r += 0.5;
        m_l.negrita(true);
        m_l.tamano(m_z.grande);
        m_l.texto(0, m_r, QStringLiteral("         Nº pedido ") + TextoImprimible(DamePedidoMesa(m_app, venta.MesaActual)));
    }
}

// Draws one line and its qualifiers, moving m_r down before each row so that it ends on the last
// row drawn. `conCurso` tells whether the line stands under a course header, the only case in
// which the menu prefix is added.
void TicketCocinaDibujado::item(LineaTicket &ln, bool conCurso)
{
    const auto &docs = m_app.state<ParametrosDocumentos>();
    ++m_contadas;
    m_r += 0.5;
    m_l.tamano(m_z.normal);
    m_l.negrita(ln.Cantidad != 1);
    const QString menu = docs.TextoMenu.isEmpty() ? QStringLiteral(" ") : PrefijoPlatoMenu(docs.TextoMenu);
    // The line is changed in the shared kitchen list, not in a copy. The comparison keeps the
    // prefix from being added twice, and the change must come before TextoCocinaLinea reads the
    // line.
    if (conCurso && ln.TipoArticulo == u"P" && ln.Descripcion.left(menu.size()) != menu)
        ln.Descripcion = menu + ln.Descripcion;
    const QString texto = TextoImprimible(TextoCocinaLinea(m_app, ln));
    const QString q = fmt::formatNumber(ln.Cantidad, QString());
    if (ln.TipoArticulo == u"W") {
        // A "W" line is indented one centimetre and shows its quantity only when it is not 1 or
        // -1: a quantity of 2 gives "2 " before the text.
        m_l.texto(kCm, m_r, std::abs(ln.Cantidad) == 1 ? texto : q + u' ' + texto);
    } else {
        // Weight and size must be settled before the text is split, because the widths are
        // measured with the font in force.
        m_l.negrita(false);
        const QString completo = q + QStringLiteral("  ") + texto;
        const QStringList filas = FilasTextoAncho(completo, QString(q.size() + 3, u' '), m_l.ancho(),
                                                  [this](const QString &t) { return m_l.anchoTexto(t); });
        for (qsizetype i = 0; i < filas.size(); ++i) {
            // The step between wrapped rows grows with the font: a height of 230 twips gives 0.35
            // cm, and 460 gives 0.7 cm.
            if (i > 0)
                m_r += 0.35 * m_l.alto() / 230;
            m_l.texto(0, m_r, filas.at(i));
        }
    }
    // A zero is an empty slot and is skipped without ending the loop, so qualifiers after a gap
    // still print.
    for (const short c : {ln.Calificador1, ln.Calificador2, ln.Calificador3, ln.Calificador4, ln.Calificador5}) {
        if (c == 0)
            continue;
        m_r += 0.5;
        m_l.tamano(m_z.normal);
        m_l.negrita(false);
        m_l.texto(kCm, m_r, QStringLiteral("> ") + TextoImprimible(DameDescripcionCalificador(m_app, c)));
    }
}

void TicketCocinaDibujado::lineas()
{
    if (!m_principal)
        return;
    // Must run before the list is walked; the items below come from LineasCocina and not from the
    // ticket's own lines.
    PreparaLineasCocina(m_app);
    auto &lineas = m_app.state<EstadoEnvioCocina>().LineasCocina;
    m_r += 0.5;
    // Puts every line in group 0, so a course with any other code finds no lines and prints no
    // header. Entry 0 is left out, as in the other loops over these lists.
    if (m_app.state<ParametrosDocumentos>().TextoMenuSinMen)
        for (qsizetype k = 1; k < lineas.size(); ++k)
            lineas[k].Grupo = QStringLiteral("0");
    m_l.negrita(false);
    m_l.tamano(m_z.normal);
    const auto &tipos = m_app.state<CursoActual>().ListaTiposPlatos;
    // Goes course by course in the order of ListaTiposPlatos, and within each course in the order
    // of the list.
    for (qsizetype t = 1; t < tipos.size(); ++t) {
        bool cabecera = false;
        for (qsizetype k = 1; k < lineas.size(); ++k) {
            LineaTicket &ln = lineas[k];
            if (!ln.Lugarpreparacion.contains(m_p.Codigo) || ln.Grupo != tipos.at(t).Codigo
                || m_flags.enCocina(ln.Nlinea))
                continue;
            // The header waits for the first matching line, so a course with nothing for this
            // place leaves no empty title. Its rule is drawn 0.5 cm below the title row, the same
            // height at which item() then starts the first line: title at 3, rule and item at 3.5.
            if (!cabecera) {
                m_r += 0.5;
                m_l.fuente(QStringLiteral("ARIAL"));
                m_l.tamano(m_z.mediano);
                m_l.negrita(true);
                m_l.texto(283.5, m_r, TextoImprimible(tipos.at(t).Descripcion));
                m_l.tamano(m_z.normal);
                m_l.negrita(false);
                m_l.raya(5670, m_r + 0.5);
                cabecera = true;
            }
            item(ln, true);
        }
    }
    m_r += 0.5;
    m_l.tamano(m_z.mediano);
    m_l.negrita(false);
    // The row of asterisks separates the courses from the lines without one, and is drawn even
    // when either part is empty.
    m_l.texto(0, m_r, QString(39, u'*'));
    for (qsizetype k = 1; k < lineas.size(); ++k) {
        LineaTicket &ln = lineas[k];
        if (VaSinCurso(m_app, ln.Grupo) && ln.Lugarpreparacion.contains(m_p.Codigo) && !m_flags.enCocina(ln.Nlinea))
            item(ln, false);
    }
}

void TicketCocinaDibujado::pie()
{
    if (!m_principal) {
        m_r += 0.5;
        m_l.tamano(m_z.grande);
        m_l.negrita(false);
        m_l.texto(0, m_r, QStringLiteral("MARCHANDO SIGUIENTES PLATOS"));
        m_r += 0.5;
        m_l.raya(5670, m_r + 0.5);
        m_r += 0.5;
        // The notice leaves the whole foot space, the main ticket half of it: a setting of 2 gives
        // 2 cm here and 1 cm there. The closing mark goes below that gap, so it is the lowest
        // thing drawn.
        if (m_p.espaciopie > 0)
            m_r += m_p.espaciopie;
        m_l.texto(0, m_r, QStringLiteral(">"));
        return;
    }
    // `principal` was decided on the ticket's lines while the count comes from LineasCocina, so a
    // main ticket can get here without having drawn an item.
    if (m_contadas == 0 && NombreImpresoraEstaEnSiguientesPlatos(m_app, m_nombre) && !HayAlgoNuevoEnLaComanda(m_app)) {
        m_r += 0.5;
        m_l.tamano(m_z.mediano);
        m_l.texto(0, m_r, QStringLiteral("MARCHANDO SIGUIENTES PLATOS"));
        m_r += 0.5;
        m_l.raya(5670, m_r + 0.5);
    }
    m_r += 0.5;
    if (m_p.espaciopie > 0)
        m_r += m_p.espaciopie * 0.5;
    m_l.texto(0, m_r, QStringLiteral("-"));
}

} // namespace

bool ImprimirCocinaWindows(App &app, const ImpresoraRemota &p, const QString &nombre, bool &impreso)
{
    impreso = false;
    auto &sistema = app.state<ImpresorasSistema>();
    // Declared outside the try so that the handler can still close a page left open by an
    // exception.
    platform::PageOutput salida;
    bool entregado = true;
    try {
        const FlagsCocina flags(app);
        const auto &lineasTicket = app.state<EstadoVenta>().LineasTicket;
        bool principal = false;
        // One pending line for the place is enough to choose the main ticket, so the search stops
        // at the first. The test is the same as the one lineas() uses to pick what it draws.
        for (qsizetype i = 1; i < lineasTicket.size() && !principal; ++i)
            principal = lineasTicket.at(i).Lugarpreparacion.contains(p.Codigo) && !flags.enCocina(lineasTicket.at(i).Nlinea);
        const bool siguientes = !principal && !HayAlgoNuevoEnLaComanda(app) && NombreImpresoraEstaEnSiguientesPlatos(app, nombre);
        // With neither a ticket nor a notice due, no page is started, yet the cut call at the end
        // still runs and the result is true.
        if (principal || siguientes) {
            app.state<NombreImpresionPdf>().Nombre = QStringLiteral("Cocina");
            if (auto r = sistema.Comienza(salida, sistema.DestinoPagina(QString(), ImpresorasSistema::SiFalta::Actual)); !r) {
                EscribeLog(app, QStringLiteral("imprimirCocina ") + r.error);
                CortaYAbreCajonSpool(app, nombre);
                return false;
            }
            LienzoTicketCocinaWindows l(salida);
            TicketCocinaDibujado ticket(app, p, nombre, flags, l, principal);
            ImprimeBloquesRecibo(ticket);
            // Set before the page is closed, so a failure in closing can return false with
            // `impreso` true. An exception while drawing leaves it false.
            impreso = ticket.contadas() > 0;
            if (auto fin = salida.end(); !fin) {
                EscribeLog(app, QStringLiteral("imprimirCocina ") + fin.error);
                entregado = false;
            }
        }
    } catch (const std::exception &e) {
        if (salida.isActive())
            salida.end();
        EscribeLog(app, QStringLiteral("imprimirCocina ") + TextoErrorRegistro(e));
        entregado = false;
    }
    // Comes after the page has been ended on both the normal and the exception path, so the cut is
    // requested once the drawing job is closed. The early return above makes the same call itself.
    CortaYAbreCajonSpool(app, nombre);
    return entregado;
}

} // namespace tpv
