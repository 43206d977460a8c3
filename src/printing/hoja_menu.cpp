/*
 * Prints a set menu either as a drawn sheet on a page printer or as a text card on the receipt
 * printer. CargaFormatoMenu fills the shared FormatoMenu layout, and the sheet routines refuse to
 * work until it is marked as loaded. A sheet is drawn as header, dishes and footer, with the
 * current row of the dishes kept in EstadoBloquesImpresion. A card does not use that layout: its
 * blocks are written through a small output interface, with one implementation for the raw print
 * job and one for the port. Failures inside a copy are turned into a reason text, and the two copy
 * loops tell it and return false.
 */
#include "printing/hoja_menu.h"

#include "printing/esc_pos.h"

#include "printing/bloques_documento.h"
#include "printing/bloques_recibo.h"
#include "printing/campos_formato.h"
#include "printing/comandos_impresora.h"
#include "printing/definicion_ticket.h"
#include "printing/esc_pos.h"
#include "printing/impresoras_sistema.h"
#include "printing/lineas_estilo.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/superficie_pagina.h"
#include "printing/texto_impresora.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/numero_coma.h"
#include "platform/db_error.h"
#include "platform/print_output.h"
#include "platform/recordset.h"
#include "platform/vb_format.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/documento_impreso.h"
#include "state/formato_menu.h"
#include "state/lineas_impresion.h"

#include <functional>
#include <optional>

namespace tpv {

namespace {

// ------------------------------------------------------------ the layout

void avisoFormatoMenu(App &app, const QString &porque)
{
    Aviso(app, QStringLiteral("Error al Inicializar el Formato menu.") + QChar(13) + porque);
}

// One step of the load: a failure is told and the load goes on.
bool pasoFormatoMenu(App &app, const std::function<void()> &paso)
{
    try {
        paso();
        return true;
    } catch (const std::exception &e) {
        // A link that drops under the load is the caller's to retry and tell, once.
        if (EnlaceCaidoEnPaso(app, e))
            throw;
        avisoFormatoMenu(app, TextoError(e));
        return false;
    }
}

// A column that must not be null; a null one is told and stays empty.
template<class T>
void columnaFormatoMenu(App &app, const db::Recordset &rs, const QString &columna, T &destino,
                        const std::function<T()> &lee)
{
    // Null is tested before reading so that the notice can name the column. The destination is not
    // touched, so a freshly built field keeps its default.
    if (rs.isNull(columna)) {
        avisoFormatoMenu(app, QStringLiteral("Uso no válido de Null (%1)").arg(columna));
        return;
    }
    // Reading is a step of its own inside the section's step: one unreadable value is told and the
    // remaining columns of the row are still read.
    pasoFormatoMenu(app, [&] { destino = lee(); });
}

// Loads one part of the layout, one field per row. The rows gather in a local list that replaces
// the section at the end, so a failure halfway leaves the former section whole.
void seccionFormatoMenu(App &app, const QString &comando, DisenoFormato &seccion)
{
    auto &de = app.state<DataEnvironment>();
    pasoFormatoMenu(app, [&] {
        // A load that failed midway leaves its recordset open; it is closed here before the
        // command runs again.
        if (de.rs(comando).isOpen())
            de.rs(comando).close();
        de.run(comando, {QString::number(kNumeroFormatoMenu)});
        db::Recordset &rs = de.rs(comando);
        DisenoFormato leida;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            CampoFormato c;
            // The std::function type is spelled out because T is also deduced from this argument,
            // and a bare lambda would not match it.
            const auto numero = [&](const QString &col) { return std::function<double()>([&rs, col] { return rs.number(col); }); };
            const auto texto = [&](const QString &col) { return std::function<QString()>([&rs, col] { return rs.text(col); }); };
            // A null switch counts as no, without a notice.
            const auto si = [&](const QString &col) { return !rs.isNull(col) && rs.yes(col); };
            // Alto, Color and Texto may be null and take a silent default. The columns read
            // through columnaFormatoMenu are told when null.
            c.Alto = rs.isNull(QStringLiteral("Alto")) ? 0 : rs.number(QStringLiteral("Alto"));
            columnaFormatoMenu(app, rs, QStringLiteral("Columna"), c.Columna, numero(QStringLiteral("Columna")));
            columnaFormatoMenu(app, rs, QStringLiteral("Fuente"), c.Fuente, texto(QStringLiteral("Fuente")));
            columnaFormatoMenu(app, rs, QStringLiteral("Tamano"), c.Tamano, numero(QStringLiteral("Tamano")));
            c.Color = rs.isNull(QStringLiteral("Color")) ? QStringLiteral("0") : rs.text(QStringLiteral("Color"));
            c.Texto = rs.isNull(QStringLiteral("Texto")) ? QString() : rs.text(QStringLiteral("Texto"));
            columnaFormatoMenu(app, rs, QStringLiteral("TipoDato"), c.TipoDato, texto(QStringLiteral("TipoDato")));
            columnaFormatoMenu(app, rs, QStringLiteral("Fila"), c.Fila, numero(QStringLiteral("Fila")));
            c.EsNumero = si(QStringLiteral("EsNumero"));
            c.Negrita = si(QStringLiteral("Negrita"));
            c.FormatoDecimal = si(QStringLiteral("FormatoDecimal"));
            leida.append(c);
        }
        rs.close();
        // Reached only when the row loop and the close went through without throwing.
        seccion = leida;
    });
}

// ------------------------------------------------------------ the sheet

const FormatoMenu &formatoCargadoMenu(App &app)
{
    // The sheet's three parts get the layout through this check. Inside ImprimeHojasMenu the
    // exception becomes the notice of a failed print.
    const auto &f = app.state<FormatoMenu>();
    if (!f.Cargado)
        throw ErrorPrograma(ErrorPrograma::kArgumentoNoValido, QStringLiteral("No hay formato de menú (98)"));
    return f;
}

// Lines, boxes and pictures of the header and footer.
bool dibujoHojaMenu(App &app, SuperficiePagina &sup, const CampoFormato &c, bool conCajas)
{
    // True means the field was a drawing and is finished; false hands it back to the caller to be
    // treated as text. With conCajas false a box is handed back too, and the footer, which knows
    // no such text type, prints nothing for it.
    if (c.TipoDato == u"LINEA") {
        DibujaLinea(sup, true, c.Columna, c.Fila, c.Tamano, c.Alto, c.Color, c.Texto);
    } else if (conCajas && c.TipoDato == u"CUADRADO") {
        // A box gets a fixed fill word in place of the field's Texto, which just the line above
        // passes on.
        DibujaLinea(sup, false, c.Columna, c.Fila, c.Tamano, c.Alto, c.Color, QStringLiteral("SinRelleno"));
    } else if (conCajas && c.TipoDato == u"CUADRADORELLENO") {
        DibujaLinea(sup, false, c.Columna, c.Fila, c.Tamano, c.Alto, c.Color, QString());
    } else if (c.TipoDato == u"LOGO") {
        ImprimeGrafico(app, sup, c.Columna, c.Fila, c.Tamano, c.Alto, c.Texto);
    } else {
        return false;
    }
    return true;
}

// ------------------------------------------------------------ the text card

// Where the card's lines go, each as its route writes a styled line: the
// raw job or the port.
class SalidaCartaMenu
{
public:
    virtual ~SalidaCartaMenu() = default;
    virtual void linea(const LineaImpresa &l) = 0;
    // Overriding the other linea in a derived class hides this overload, which is why both classes
    // bring it back with using.
    void linea(const QString &texto = {}) { linea(LineaImpresa{ClaseLineaImpresa::Texto, texto, {}, {}}); }
    // The mode set with no line end after it.
    virtual void sinFin(const LineaImpresa &l) = 0;
    virtual void logo() = 0;
    virtual void corte() = 0;
    // Lets the blocks vary what they send, since the two routes differ in their opening and in the
    // date lines.
    virtual bool esPuerto() const = 0;
};

// Writes into the print job that is already open, so it is created inside the callback of
// ImprimeTrabajoSpool.
class SpoolCartaMenu : public SalidaCartaMenu
{
public:
    explicit SpoolCartaMenu(App &app) : m_app(app) {}
    using SalidaCartaMenu::linea;
    void linea(const LineaImpresa &l) override { EscribeLineaSpool(m_app, LineaConModos(l)); }
    // WritePrinter is used directly because EscribeLineaSpool is the call for whole lines.
    void sinFin(const LineaImpresa &l) override { WritePrinter(m_app, escpos::ansi(LineaConModos(l))); }
    void logo() override { ImprimeLogoSpool(m_app, QStringLiteral("T")); }
    void corte() override { CortaPapelSpool(m_app); }
    bool esPuerto() const override { return false; }

private:
    App &m_app;
};

// Borrows an open port and neither opens nor closes it; copiaCartaMenu does both and keeps the
// port alive meanwhile.
class PuertoCartaMenu : public SalidaCartaMenu
{
public:
    PuertoCartaMenu(App &app, PuertoImpresora &p) : m_app(app), m_p(p) {}
    using SalidaCartaMenu::linea;
    void linea(const LineaImpresa &l) override { m_p.escribeLinea(LineaConModos(l)); }
    void sinFin(const LineaImpresa &l) override { m_p.escribe(LineaConModos(l)); }
    void logo() override { ImprimeLogoPuerto(m_app, m_p, QStringLiteral("T")); }
    void corte() override { CortaPapelPuerto(m_app, m_p); }
    bool esPuerto() const override { return true; }

private:
    App &m_app;
    PuertoImpresora &m_p;
};

// The card as the blocks of a receipt.
class BloquesCartaMenu : public BloquesRecibo
{
public:
    // Keeps references to the output and the card lines, so both must outlive this object. It is
    // built afresh for each copy.
    BloquesCartaMenu(App &app, SalidaCartaMenu &s, const QStringList &lineas, const QString &precio)
        : m_app(app), m_s(s), m_lineas(lineas), m_precio(precio)
    {
    }

    void cabecera() override
    {
        // The port route sets mode 0 before anything else is written, so the logo and header lines
        // do not start in a mode left from before.
        if (m_s.esPuerto())
            m_s.sinFin(CambioModo(0));
        if (m_app.state<AjustesImpresion>().ImprimeLogo)
            m_s.logo();
        // Entries 0 to 5 of the till's texts are the header and 6 to 10, used by pie, the footer.
        definiciones(0, 5);
    }
    void cliente() override {}
    void titulo() override
    {
        // The card carries the current day of the application's clock. FechaDocumento is printed
        // on the sheet, not here.
        const QString fecha = fmt::formatDateTime(m_app.clock().now(), QStringLiteral("dddd, d mmmm yyyy"));
        // The port gets one near-blank line and the date as formatted. The job gets three empty
        // lines, the date in capitals with its accents converted, and two more empty lines.
        if (m_s.esPuerto()) {
            m_s.linea(QStringLiteral("  "));
            m_s.linea(QStringLiteral("  ") + fecha);
        } else {
            for (int i = 0; i < 3; ++i)
                m_s.linea();
            m_s.linea(QStringLiteral("  ") + ConvierteAcentos(fecha.toUpper()));
            m_s.linea();
            m_s.linea();
        }
        m_s.linea(LineaEnModo(140, QStringLiteral("       Articulo                       PVP ")));
        const QString &menu = m_app.state<DocumentoImpreso>().NombreClienteDocumento;
        // Four blanks, 28 for the name, one blank and 9 for the price make a line of 42. A name of
        // 35 characters loses its last 7, so the price stays in its column. The price is the text
        // given by the caller, not ImporteDocumento.
        m_s.linea(QStringLiteral("    ") + AlineaIzquierda(ConvierteAcentos(menu.left(28)), 28) + u' '
                  + AlineaDerecha(FormateaTextoDosDecimales(m_app, m_precio), 9));
        m_s.linea();
    }
    void lineas() override
    {
        for (const QString &l : m_lineas)
            m_s.linea(ConvierteAcentos(l));
        m_s.linea();
    }
    void totales() override {}
    void pagos() override {}
    void pie() override { definiciones(6, 10); }
    // Prints no code: the card uses this block for the closing feed and cut, so it must run after
    // pie or the footer would fall beyond the cut.
    void qr() override
    {
        // Two lines fewer than the setting: 6 feeds 4 lines, and 2 or less feeds none because the
        // loop does not start.
        for (int i = 0; i < int(m_app.state<AjustesImpresion>().LineasFinTicket) - 2; ++i)
            m_s.linea();
        m_s.corte();
    }

private:
    void definiciones(int desde, int hasta)
    {
        const auto &defs = m_app.state<TextosTicket>().DefinicionesTicket;
        // Both ends are included. Entries not marked to be shown are passed over and leave no
        // blank line.
        for (int i = desde; i <= hasta; ++i) {
            const DefinicionTicket &d = defs.at(size_t(i));
            if (!d.Mostrar)
                continue;
            const QString texto = ConvierteAcentos(d.Texto);
            // Tested before Negrita, so a text with both switches is printed in mode 32 alone.
            if (d.Expandido)
                m_s.linea(LineaEnModo(32, texto));
            else if (d.Negrita)
                m_s.linea(LineaEnModo(8, texto));
            else
                m_s.linea(texto);
        }
    }

    App &m_app;
    SalidaCartaMenu &m_s;
    const QStringList &m_lineas;
    QString m_precio;
};

// NoDisponible is kept apart from Fallo because the spool routine has already told it: the caller
// goes on with the next copy and adds no second notice.
enum class CopiaMenu { Impresa, NoDisponible, Fallo };

// One copy of the text card on the receipt printer, by its route.
CopiaMenu copiaCartaMenu(App &app, const QStringList &lineas, const QString &precio, QString &error)
{
    const QString puertoTicket = app.state<AjustesImpresoras>().PuertoTicket;
    // Starts as a failure, so a route that returns early counts as one unless it says otherwise.
    CopiaMenu resultado = CopiaMenu::Fallo;
    SalidasImpresion s;
    // Both routes are prepared here and ImprimeEnRuta decides which to run from the port name.
    // They leave their outcome in resultado and error, which is why its return value is not used
    // below.
    s.puerto = [&] {
        PuertoImpresora puerto;
        try {
            // A port that does not open counts as Fallo, unlike an unavailable printer on the job
            // route, so it stops the remaining copies.
            if (!puerto.abre(app, puertoTicket)) {
                error = puerto.error();
                return false;
            }
            PuertoCartaMenu salida(app, puerto);
            BloquesCartaMenu bloques(app, salida, lineas, precio);
            ImprimeBloquesRecibo(bloques);
        } catch (const std::exception &e) {
            // The port is closed before leaving, so that a copy broken off halfway does not keep
            // it open.
            if (puerto.abierto())
                puerto.cierra();
            error = TextoError(e);
            return false;
        }
        // Closing can fail as well, and the copy counts as printed only after it succeeds.
        if (!puerto.cierra()) {
            error = puerto.error();
            return false;
        }
        resultado = CopiaMenu::Impresa;
        return true;
    };
    s.trabajo = [&] {
        // The callback writes the whole card inside one job. AvisoImpresora::Aviso has the spool
        // routine tell an unavailable printer itself, so no reason is copied in that case.
        const ResultadoSpool r = ImprimeTrabajoSpool(app, puertoTicket, [&] {
            SpoolCartaMenu salida(app);
            BloquesCartaMenu bloques(app, salida, lineas, precio);
            ImprimeBloquesRecibo(bloques);
        }, AvisoImpresora::Aviso);
        if (!r.abierta)
            resultado = CopiaMenu::NoDisponible;
        else if (r.ok)
            resultado = CopiaMenu::Impresa;
        else
            error = r.error;
        return r.ok;
    };
    try {
        ImprimeEnRuta(app, puertoTicket, s);
    } catch (const std::exception &e) {
        // Overrides whatever a route had set: an exception that gets this far makes the copy a
        // failure.
        error = TextoError(e);
        resultado = CopiaMenu::Fallo;
    }
    return resultado;
}

} // namespace

QString TextoFalloMenu(const QString &porque)
{
    return QStringLiteral("Fallo al Imprimir menus,") + QChar(13) + porque;
}

// The heights come first and decide whether there is a layout at all; the three sections follow,
// each in its own step, so one that fails does not keep the others from loading.
void CargaFormatoMenu(App &app)
{
    auto &f = app.state<FormatoMenu>();
    auto &de = app.state<DataEnvironment>();
    const QString dimensiones = QStringLiteral("DevuelveDimensionesFactura");
    bool hayDimensiones = false;
    pasoFormatoMenu(app, [&] {
        if (de.rs(dimensiones).isOpen())
            de.rs(dimensiones).close();
        de.run(dimensiones, {QString::number(kNumeroFormatoMenu)});
        hayDimensiones = !de.rs(dimensiones).isEmpty();
    });
    // Covers both a query that failed, already told by its step, and one without rows, which is
    // silent. Heights go to 0 and Cargado is left as it is.
    if (!hayDimensiones) {
        f.AltoCabeceraMenu = f.AltoCuerpoMenu = f.AltoPieMenu = 0;
        return;
    }
    db::Recordset &rs = de.rs(dimensiones);
    // Pairs each column with the height it fills. A null height is told and keeps its former
    // value.
    for (auto [columna, destino] : {std::pair{"CabeceraAlto", &f.AltoCabeceraMenu}, {"CuerpoAlto", &f.AltoCuerpoMenu},
                                    {"PieAlto", &f.AltoPieMenu}}) {
        const QString c = QString::fromLatin1(columna);
        columnaFormatoMenu<double>(app, rs, c, *destino, [&rs, c] { return rs.number(c); });
    }
    rs.close();
    // Set before the sections are read, so a section that fails does not block printing: the sheet
    // comes out with what that section holds.
    f.Cargado = true;
    seccionFormatoMenu(app, QStringLiteral("DevuelveCabeceraFactura"), f.DisenoCabeceraMenu);
    seccionFormatoMenu(app, QStringLiteral("DevuelveCuerpoFactura"), f.DisenoDocumentoMenu);
    seccionFormatoMenu(app, QStringLiteral("DevuelvePieFactura"), f.DisenoPieMenu);
}

void ImprimeCabeceraMenu(App &app, SuperficiePagina &sup)
{
    const auto &doc = app.state<DocumentoImpreso>();
    // The field is copied because its colour is changed below; the loaded layout must stay as it
    // is for the next sheet.
    for (CampoFormato c : formatoCargadoMenu(app).DisenoCabeceraMenu) {
        // Drawings leave the loop here, before the colour is replaced, and so keep the colour of
        // their own field.
        if (dibujoHojaMenu(app, sup, c, true))
            continue;
        QString texto;
        if (c.TipoDato == u"TEXTO")
            texto = c.Texto;
        else if (c.TipoDato == u"DESCRIPCION")
            texto = c.Texto + u' ' + doc.NombreClienteDocumento;
        else if (c.TipoDato == u"FECHA")
            texto = c.Texto + u' ' + doc.FechaDocumento;
        else if (c.TipoDato == u"OBSERVACIONES")
            texto = QString();
        else
            continue;
        // Header texts are always printed in the layouts' colour 4.
        c.Color = QStringLiteral("4");
        // Placed at the field's own row, so the order of the header fields does not move them.
        ImprimeCampo(app, sup, c, texto, c.Fila);
    }
}

void ImprimePlatosMenu(App &app, SuperficiePagina &sup)
{
    const FormatoMenu &f = formatoCargadoMenu(app);
    auto &bloques = app.state<EstadoBloquesImpresion>();
    // The row and both sums are shared print state, so they are set again for each sheet. Without
    // this the second copy would start where the first one ended.
    bloques.FilaImpresionActual = f.AltoCabeceraMenu;
    bloques.ImporteSumaYSigue = 0;
    bloques.TotalDescuentoUnitario = 0;
    // Stands in when the layout has no PVP field; with several, the last one is used.
    CampoFormato pvp;
    pvp.Color = QString();
    for (const CampoFormato &c : f.DisenoDocumentoMenu)
        if (c.TipoDato == u"PVP")
            pvp = c;
    // Forced on whatever the layout says, so a supplement is treated as a number with decimals.
    pvp.EsNumero = true;
    pvp.FormatoDecimal = true;
    // The row advance follows the height of the text just placed.
    const auto avance = [&](double factor) {
        // A text 230 high counts as 1: a heading then advances 0.4 + 0.5 = 0.9 rows and a dish
        // 0.35 + 0.5 = 0.85. It must run after ImprimeCampo, as the height measured is that of the
        // font in use.
        const double alto = sup.altoTexto(QStringLiteral("Linea")) / 230.0;
        bloques.FilaImpresionActual += alto * factor + 0.5;
    };
    for (const LineaTicket &l : app.state<EstadoLineasImpresion>().LineasImprimir) {
        // The family code alone tells a heading from a dish, so a dish that carries one would
        // print as a heading without its name or supplement.
        const bool esCurso = !l.CodigoFamilia.isEmpty();
        // The line goes through the whole layout, and each matching field prints it and moves the
        // row down. A layout without the matching field prints nothing for the line and takes no
        // space.
        for (const CampoFormato &c : f.DisenoDocumentoMenu) {
            if (esCurso && c.TipoDato == u"GRUPO") {
                ImprimeCampo(app, sup, c, l.CodigoFamilia, bloques.FilaImpresionActual);
                avance(0.4);
            } else if (!esCurso && c.TipoDato == u"NOMBRE_PLATO") {
                ImprimeCampo(app, sup, c, l.Descripcion, bloques.FilaImpresionActual);
                // The supplement goes on the dish's row, so it is placed before the advance.
                if (l.Precio != 0)
                    ImprimeCampo(app, sup, pvp, FormateaDosDecimalesSegunBase(app, l.Precio), bloques.FilaImpresionActual);
                avance(0.35);
            }
        }
    }
}

void ImprimePieMenu(App &app, SuperficiePagina &sup)
{
    const auto &doc = app.state<DocumentoImpreso>();
    // An amount field puts its own text after the price, while the header fields put theirs before
    // the value. Types not named here print nothing.
    for (const CampoFormato &c : formatoCargadoMenu(app).DisenoPieMenu) {
        if (dibujoHojaMenu(app, sup, c, false))
            continue;
        if (c.TipoDato == u"TEXTO")
            ImprimeCampo(app, sup, c, c.Texto, c.Fila);
        else if (c.TipoDato == u"IMPORTE")
            // The price in as few digits as it needs: the field's own number
            // and decimals switches give it its two decimals.
            ImprimeCampo(app, sup, c, TextoNumeroComa(DeCentimos(doc.ImporteDocumento)) + u' ' + c.Texto, c.Fila);
    }
}

bool ImprimeHojasMenu(App &app, const QString &impresora, int copias)
{
    auto &sistema = app.state<ImpresorasSistema>();
    // Resolved once, so the copies of one call go to the same printer.
    const QString destino = sistema.DestinoPagina(impresora, ImpresorasSistema::SiFalta::Actual);
    for (int i = 0; i < qMax(1, copias); ++i) {
        // Declared outside the try so that the handler can still end a document that was begun.
        platform::PageOutput salida;
        // Being set is what marks the failure, so even an empty reason text counts as one.
        std::optional<QString> error;
        try {
            if (auto r = sistema.Comienza(salida, destino); !r) {
                error = r.error;
            } else {
                SuperficiePagina hoja(salida.painter());
                ImprimeCabeceraMenu(app, hoja);
                ImprimePlatosMenu(app, hoja);
                ImprimePieMenu(app, hoja);
                // The sheet counts as printed only once the document has ended well. An end that
                // gives no reason gets a general one, so the notice is not left blank.
                if (auto fin = salida.end(); !fin)
                    error = fin.error.isEmpty() ? QStringLiteral("la hoja no se ha impreso") : fin.error;
            }
        } catch (const std::exception &e) {
            if (salida.isActive())
                salida.end();
            error = TextoError(e);
        }
        if (error) {
            // With 3 copies and a failure in the second, the first is already out, the third is
            // not tried and the result is false.
            Aviso(app, TextoFalloMenu(*error));
            return false;
        }
    }
    return true;
}

bool ImprimeCartasMenuTicket(App &app, const QStringList &lineasCarta, const QString &precio, int copias)
{
    bool todas = true;
    // A count of 0 or less still prints one card.
    for (int i = 0; i < qMax(1, copias); ++i) {
        QString error;
        switch (copiaCartaMenu(app, lineasCarta, precio, error)) {
        case CopiaMenu::Impresa:
            break;
        case CopiaMenu::NoDisponible:
            // Remembered while the loop goes on: if the second of 3 copies finds no printer, the
            // third is still tried, but the result is false.
            todas = false;
            break;
        case CopiaMenu::Fallo:
            Aviso(app, TextoFalloMenu(error));
            return false;
        }
    }
    return todas;
}

} // namespace tpv
