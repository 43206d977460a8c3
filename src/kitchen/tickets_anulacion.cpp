/*
 * Prints the slips that tell the kitchen or the office that a line was cancelled or changed, as
 * text to a port, as text through the spooler or as a drawn page. ImprimeAvisoLinea chooses the
 * path from the kind of notice and the output. Each path checks the quantity, gathers the texts
 * into a Contenido and lays them out; change slips add the line as the editor found it, so they
 * depend on the state of the line editor. Printing failures are logged, shown to the user and
 * answered with false, while a quantity that is not a number mostly goes on to the caller as an
 * exception.
 */
#include "kitchen/tickets_anulacion.h"
#include "core/fuente_impresion.h"
#include "kitchen/salida_ticket_cocina.h"
#include "printing/impresoras_sistema.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/descripcion_caja.h"
#include "core/descripcion_calificador.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/sistema.h"
#include "platform/db_error.h"
#include "platform/vb_format.h"
#include "printing/cajon_impresora.h"
#include "printing/comandos_impresora.h"
#include "printing/esc_pos.h"
#include "state/formato_factura.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/superficie_pagina.h"
#include "printing/texto_impresora.h"
#include "state/estado_frm_modificar_linea.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "kitchen/impresoras_cocina.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cocina.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cocina.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <cmath>
#include <functional>
#include <optional>

namespace tpv {

namespace {

const QString kTitulo = QStringLiteral("Anulación del siguiente Producto");

QString conv(const QString &texto) { return ConvierteAcentos(texto); }

// The quantity as the slips print it; not a number fails before any output.
QString cantidadImpresa(const QString &cantidad)
{
    // Several callers use this just for its exception and drop the text: called outside their try
    // block, it lets a bad quantity reach their own caller instead of being reported as a printer
    // failure.
    return fmt::formatNumber(NumeroTextoOError(cantidad), QString());
}

// What every slip prints besides the place and the title.
struct Contenido {
    QString pedido;
    QString mesa;
    QString operador;
    QString horaFecha;
    QString caja;
    bool hayCurso = false;  // the course code is not numerically 0
    QString curso;
    QString cantidad;
    QString producto;
    // Index 0 stays unused so that the index is the qualifier's number.
    QString calificadores[6];  // 1 to 5
    bool hayCalificador[6] = {};  // the code is not 0
    // The line as it was when the line editor opened (change slips only).
    bool hayCursoOriginal = false;
    QString cursoOriginal;
    QString cantidadOriginal;
    QString calificadoresOriginal[6];
    bool hayCalificadorOriginal[6] = {};
};

// Adds to the content the line as the line editor found it (LineaAviso).
void conOriginal(App &app, Contenido &c)
{
    const LineaTicket &antes = app.state<EstadoFrmModificarLinea>().LineaAviso;
    // A code that does not parse counts as 0: "3" has a course, while "0" and an empty text have
    // none.
    c.hayCursoOriginal = fmt::parseNumber(antes.Grupo).value_or(0) != 0;
    if (c.hayCursoOriginal)
        c.cursoOriginal = TextoImprimible(DameDescripcionTipoPlato(app, antes.Grupo));
    // The stored quantity is a number already, so it needs no check, unlike the text that
    // contenido receives.
    c.cantidadOriginal = fmt::formatNumber(antes.Cantidad, QString());
    // The leading 0 fills the unused index, so codigos[i] is qualifier i.
    const short codigos[6] = {0, antes.Calificador1, antes.Calificador2, antes.Calificador3, antes.Calificador4,
                              antes.Calificador5};
    for (int i = 1; i <= 5; ++i) {
        c.hayCalificadorOriginal[i] = codigos[i] != 0;
        if (codigos[i] != 0)
            c.calificadoresOriginal[i] = TextoImprimible(DameDescripcionCalificador(app, codigos[i]));
    }
}

// Gathers the texts of the new or cancelled line from the arguments, the line editor, the sale
// screen and the settings. `grupo` is changed for the caller too: an empty code comes back as "0".
// The database lookups happen here, so callers that want no output on a failed lookup must call
// this before they open the printer.
Contenido contenido(App &app, QString &grupo, const QString &cantidadTexto, const QString &producto)
{
    Contenido c;
    // Comes first so that a bad quantity throws before `grupo` is touched.
    c.cantidad = cantidadImpresa(cantidadTexto);
    if (grupo.isEmpty())
        grupo = QStringLiteral("0");
    const auto &dialogo = app.state<EstadoFrmModificarLinea>();
    // Stored texts print as text only: a control byte in them would be a
    // printer command.
    c.pedido = TextoImprimible(DamePedidoMesa(app, app.state<EstadoVenta>().MesaActual));
    // The table and the operator come from the line editor's own copies, not from the sale screen.
    c.mesa = TextoImprimible(dialogo.AuxDefinicionMesaActual + QStringLiteral(" de ") + dialogo.AuxLugarServicio);
    c.operador = TextoImprimible(dialogo.CamareroActualNombre);
    const QDateTime ahora = app.clock().now();
    // The change slips cut this text with left(5) and right(8), so it has to keep the hour in the
    // first five characters and the date in the last eight: "21:07   05/03/24" gives "21:07" and
    // "05/03/24".
    c.horaFecha = ahora.toString(QStringLiteral("HH:mm")) + QStringLiteral("   ") + ahora.toString(QStringLiteral("dd/MM/yy"));
    c.caja = TextoImprimible(DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto));
    c.hayCurso = fmt::parseNumber(grupo).value_or(0) != 0;
    if (c.hayCurso)
        c.curso = TextoImprimible(DameDescripcionTipoPlato(app, grupo));
    c.producto = TextoImprimible(producto);
    const auto &pendientes = app.state<EstadoPantallaVentas>().CalificadoresPendientes;
    for (int i = 1; i <= 5; ++i) {
        // The pending list may be short: with three elements, qualifiers 1 and 2 are read and 3 to
        // 5 count as 0, that is, none.
        const short codigo = i < pendientes.size() ? pendientes.at(i) : short(0);
        c.hayCalificador[i] = codigo != 0;
        if (codigo != 0)
            c.calificadores[i] = TextoImprimible(DameDescripcionCalificador(app, codigo));
    }
    return c;
}

// The user is told why a slip did not print, and the day log keeps it.
void informaFallo(App &app, const QString &lugarLog, const QString &error)
{
    // Logged before it is shown, so the log has the reason while the notice is still on the
    // screen.
    EscribeLog(app, lugarLog + error);
    Aviso(app, error);
}

// A lost link is told in Spanish; the library's text goes to the log.
void informaFallo(App &app, const QString &lugarLog, const std::exception &error)
{
    EscribeLog(app, lugarLog + TextoErrorRegistro(error));
    Aviso(app, TextoError(error));
}

// ------------------------------------------------------------ text slips

enum class Forma { CocinaPuerto, CocinaSpool, OfficePuerto, OfficeSpool };

// Where the text lines go: a port or the spooler job.
class Emisor
{
public:
    virtual ~Emisor() = default;
    // The default text is declared here alone. The layout functions call through Emisor &, and a
    // default argument follows the static type, so the overrides need none.
    virtual void linea(const QString &texto = {}) = 0;
    virtual void sinFin(const QString &texto) = 0;  // no line end
    virtual void cajon() = 0;
    virtual void corte() = 0;
    // An output that does not tell the two cuts apart gets the normal one; the spooler relies on
    // this.
    virtual void corteParcial() { corte(); }
};

// Sends the rows straight to a port that the caller has opened and later closes. It keeps no error
// of its own: imprimePuerto judges the slip by what closing the port answers.
class EmisorPuerto : public Emisor
{
public:
    EmisorPuerto(App &app, PuertoImpresora &p) : m_app(app), m_p(p) {}
    void linea(const QString &texto) override { m_p.escribeLinea(texto); }
    void sinFin(const QString &texto) override { m_p.escribe(texto); }
    void cajon() override { AbreCajonPuerto(m_app, m_p); }
    // On a port both cuts are the partial one.
    void corte() override { CortaParcialPuerto(m_app, m_p); }
    void corteParcial() override { CortaParcialPuerto(m_app, m_p); }

private:
    App &m_app;
    PuertoImpresora &m_p;
};

// Sends the rows to the spooler job that is running, so it may be used only inside the body given
// to ImprimeTrabajoSpool. Write failures are noted, not thrown, and imprimeSpool reads them after
// the job.
class EmisorSpool : public Emisor
{
public:
    explicit EmisorSpool(App &app) : m_app(app) {}
    void linea(const QString &texto) override { anota([&] { EscribeLineaSpool(m_app, texto); }); }
    void sinFin(const QString &texto) override { anota([&] { WritePrinter(m_app, escpos::ansi(texto)); }); }
    void cajon() override { anota([&] { AbreCajonSpool(m_app); }); }
    void corte() override { anota([&] { CortaPapelSpool(m_app); }); }
    // The first failed write, empty when all got through.
    const QString &error() const { return m_error; }

private:
    template<class F>
    void anota(F &&escribe)
    {
        // The write tells nothing back, so its outcome is read from the shared spool state right
        // after it. Later writes still run once one has failed, but the first reason is the one
        // kept, as it is nearest to the cause.
        escribe();
        const auto &spool = m_app.state<EstadoSpool>();
        if (!spool.ImpresoraAbierta && m_error.isEmpty())
            m_error = spool.ErrorImpresora.isEmpty() ? QStringLiteral("Fallo al escribir en la impresora")
                                                     : spool.ErrorImpresora;
    }
    App &m_app;
    QString m_error;
};

void escribeAnulacion(App &app, Emisor &e, Forma forma, const QString &lugarDado, const Contenido &c)
{
    // The place name is a stored text as well, so it is cleared of control bytes before it is
    // joined to mode codes.
    const QString lugar = TextoImprimible(lugarDado);
    const auto &pg = app.state<ParametrosCocina>();
    const auto &pantallaLocal = app.state<AjustesPantallaVentas>();
    const auto &cocinaLocal = app.state<AjustesCocina>();
    const auto &impresion = app.state<AjustesImpresion>();
    const bool cocina = forma == Forma::CocinaPuerto || forma == Forma::CocinaSpool;
    const bool puerto = forma == Forma::CocinaPuerto || forma == Forma::OfficePuerto;

    // Only the kitchen forms send the drawer command twice for CocinaSonido; on the change slip
    // the office does so too.
    if (cocina && pg.CocinaSonido) {
        e.cajon();
        e.cajon();
    }
    // On a port the mode goes out without a line end, so it takes no paper. Spooler rows carry
    // their mode inside the line.
    if (puerto)
        e.sinFin(ModoTicketCocina(21));
    if (forma == Forma::CocinaPuerto)
        e.sinFin(ModoTicketCocina(32));
    if (cocina && pg.CocinaNombre)
        e.linea(forma == Forma::CocinaPuerto ? lugar : ModoTicketCocina(32) + lugar + ModoTicketCocina(0));
    if (forma == Forma::CocinaSpool)
        e.linea();
    if (forma == Forma::OfficeSpool) {
        e.linea();
        e.linea();
    }
    // The kitchen port was in mode 32 for the place name and has to go back to 21 before the
    // title. The kitchen spooler form wraps the title, and both office forms print it as it comes.
    if (forma == Forma::CocinaPuerto) {
        e.sinFin(ModoTicketCocina(21));
        e.linea(conv(kTitulo));
    } else if (forma == Forma::CocinaSpool) {
        e.linea(ModoTicketCocina(21) + conv(kTitulo) + ModoTicketCocina(0));
    } else {
        e.linea(conv(kTitulo));
    }
    e.linea(QString(32, u'-'));
    if (pg.ModoPedidos) {
        if (forma == Forma::CocinaSpool)
            e.linea(ModoTicketCocina(32) + conv(QStringLiteral(" Nº pedido ")) + c.pedido + ModoTicketCocina(0));
        else
            e.linea(conv(QStringLiteral("      Nº pedido ")) + c.pedido);
    }
    // With take-away active the slip leaves out the table row.
    if (!pantallaLocal.ActivarParaLlevar)
        e.linea(conv(c.mesa));
    e.linea(conv(c.operador));
    e.linea(c.horaFecha);
    e.linea();
    if (pg.CocinaDesde)
        e.linea(conv(QStringLiteral("Enviado desde ") + c.caja));
    // Sets the mode for the course and the item on a port: a setting of exactly 1 gives mode 8,
    // any other value 21.
    if (forma == Forma::CocinaPuerto)
        e.sinFin(pg.TamanoCocina == 1 ? ModoTicketCocina(8) : ModoTicketCocina(21));
    else if (forma == Forma::OfficePuerto)
        e.sinFin(cocinaLocal.OfficeGrande == 1 ? ModoTicketCocina(8) : ModoTicketCocina(21));
    e.linea();
    if (c.hayCurso) {
        if (puerto)
            e.linea(QStringLiteral("   ") + conv(c.curso));
        else
            e.linea(ModoTicketCocina(8) + QStringLiteral("   ") + conv(c.curso) + ModoTicketCocina(0));
    }
    const QString item = c.cantidad + QStringLiteral(" ") + conv(c.producto);
    // The kitchen spooler form wraps the item in its mode; the port forms rely on the mode sent
    // above.
    e.linea(forma == Forma::CocinaSpool ? ModoTicketCocina(21) + item + ModoTicketCocina(0) : item);
    for (int i = 1; i <= 4; ++i)
        if (c.hayCalificador[i])
            e.linea(QStringLiteral("  - ") + conv(c.calificadores[i]));
    // Kept out of the loop for its second dash: the row starts with "  - - ".
    if (c.hayCalificador[5])
        e.linea(QStringLiteral("  - ") + conv(QStringLiteral("- ") + c.calificadores[5]));
    e.linea();
    // The kitchen spooler form leaves out the footer rows. A PieAltoFactura of 2.5 rounds to three
    // rows, and a negative value gives none.
    if (forma != Forma::CocinaSpool) {
        const int pie = int(fmt::roundHalfAway(app.state<FormatoFactura>().PieAltoFactura, 0));
        for (int i = 0; i < pie; ++i)
            e.linea();
    }
    // With three footer rows and a LineasFinTicket of 4, this makes nine blank rows before the cut
    // counting the one after the qualifiers, or six on the kitchen spooler form.
    for (int i = 0; i < impresion.LineasFinTicket + 1; ++i)
        e.linea();
    e.corte();
}

const QString kTituloModificacion = QStringLiteral("Modificación del siguiente Producto");

void escribeModificacion(App &app, Emisor &e, Forma forma, const QString &lugarDado, const Contenido &c)
{
    const QString lugar = TextoImprimible(lugarDado);
    const auto &pg = app.state<ParametrosCocina>();
    const bool puerto = forma == Forma::CocinaPuerto || forma == Forma::OfficePuerto;
    // Through the spooler a mode goes out as a line of its own, so each call there also takes a
    // row of paper; on a port it takes none.
    const auto modo = [&](int n) {
        if (puerto)
            e.sinFin(ModoTicketCocina(n));
        else
            e.linea(ModoTicketCocina(n));
    };
    if (puerto)
        e.sinFin(ModoTicketCocina(21));
    if (pg.CocinaSonido) {
        e.cajon();
        e.cajon();
    }
    // Set even when the place name is not printed; the 21 below always follows it, so the title
    // does not depend on CocinaNombre.
    modo(32);
    if (pg.CocinaNombre)
        e.linea(lugar);
    modo(21);
    e.linea();
    e.linea(forma == Forma::CocinaSpool ? conv(kTituloModificacion) + ModoTicketCocina(0) : conv(kTituloModificacion));
    e.linea();
    e.linea(c.mesa);
    // The pieces of horaFecha are joined again with two spaces between them instead of three.
    e.linea((puerto ? c.operador : conv(c.operador)) + u' ' + c.horaFecha.left(5) + QStringLiteral("  ")
            + c.horaFecha.right(8));
    if (pg.CocinaDesde)
        e.linea(QStringLiteral("Enviado desde ") + c.caja);
    if (forma == Forma::CocinaPuerto)
        e.sinFin(pg.TamanoCocina == 1 ? ModoTicketCocina(8) : ModoTicketCocina(21));
    else if (forma == Forma::OfficePuerto)
        e.sinFin(app.state<AjustesCocina>().OfficeGrande == 1 ? ModoTicketCocina(8) : ModoTicketCocina(21));
    e.linea();
    if (c.hayCurso)
        e.linea(c.curso);
    e.linea(c.cantidad + u' ' + c.producto);
    for (int i = 1; i <= 5; ++i)
        if (c.hayCalificador[i])
            e.linea((forma == Forma::CocinaSpool ? QStringLiteral(" - ") : QStringLiteral("- ")) + c.calificadores[i]);
    e.linea();
    e.linea(QStringLiteral("Articulo Original"));
    e.linea();
    if (c.hayCursoOriginal)
        e.linea(c.cursoOriginal);
    // The original half repeats the same product name, because the editor's old line supplies just
    // the course, the quantity and the qualifiers.
    e.linea(c.cantidadOriginal + u' ' + c.producto);
    for (int i = 1; i <= 5; ++i)
        if (c.hayCalificadorOriginal[i])
            e.linea(QStringLiteral("- ") + c.calificadoresOriginal[i]);
    e.linea();
    const int pie = int(fmt::roundHalfAway(app.state<FormatoFactura>().PieAltoFactura, 0));
    for (int i = 0; i < pie; ++i)
        e.linea();
    // A LineasFinTicket of 4 gives six rows on a port and seven through the spooler, after the
    // footer rows.
    const int fin = app.state<AjustesImpresion>().LineasFinTicket + 2 + (puerto ? 0 : 1);
    for (int i = 0; i < fin; ++i)
        e.linea();
    // The port gets the partial cut and the spooler the normal one.
    if (puerto)
        e.corteParcial();
    else
        e.corte();
}

bool imprimePuerto(App &app, Forma forma, const QString &lugar, QString &grupo, const QString &cantidad,
                   const QString &producto, const QString &impresora, const QString &puertoVirtual,
                   bool modificacion = false)
{
    // A quantity that is not a number reaches the caller, except on the
    // office change slip, which logs it like any other failure (the
    // conversion in `contenido` below).
    if (!modificacion || forma == Forma::CocinaPuerto)
        cantidadImpresa(cantidad);
    // The log label tells the kind of slip and the place apart; the same text heads each failure
    // reported below.
    const QString lugarLog = modificacion ? (forma == Forma::CocinaPuerto ? QStringLiteral("Imprimir cocina modificacion anulacion ")
                                                                          : QStringLiteral("Imprimir Office modificacion puerto "))
                             : forma == Forma::CocinaPuerto ? QStringLiteral("err imprimircodinaAnulacion puerto")
                                                            : QStringLiteral("Imprimir Office anulacion ");
    const QString destino = PuertoImpresoraRemota(impresora, puertoVirtual);
    // Declared outside the try block so that the handler can still close it.
    PuertoImpresora puerto;
    try {
        // All texts are gathered before the port is opened, so a failed lookup leaves nothing on
        // the paper.
        Contenido c = contenido(app, grupo, cantidad, producto);
        if (modificacion)
            conOriginal(app, c);
        if (!puerto.abre(app, destino)) {
            informaFallo(app, lugarLog, puerto.error());
            return false;
        }
        EmisorPuerto e(app, puerto);
        if (modificacion)
            escribeModificacion(app, e, forma, lugar, c);
        else
            escribeAnulacion(app, e, forma, lugar, c);
    } catch (const std::exception &ex) {
        // The exception may come from before the opening. The result of this close is not looked
        // at, since the exception is what gets reported.
        if (puerto.abierto())
            puerto.cierra();
        informaFallo(app, lugarLog, ex);
        return false;
    }
    // The normal path closes here, outside the try block, and a failing close makes the slip count
    // as not printed.
    if (!puerto.cierra()) {
        informaFallo(app, lugarLog, puerto.error());
        return false;
    }
    return true;
}

bool imprimeSpool(App &app, Forma forma, const QString &lugar, QString &grupo, const QString &cantidad,
                  const QString &producto, const QString &impresora, bool modificacion = false)
{
    // Outside the try block for both kinds of slip, so a bad quantity reaches the caller here even
    // on the office change slip.
    cantidadImpresa(cantidad);
    const QString lugarLog = modificacion ? (forma == Forma::CocinaSpool ? QStringLiteral("Imprimir cocina modificacion ")
                                                                         : QStringLiteral("Imprimir Office modificacion "))
                             : forma == Forma::CocinaSpool ? QStringLiteral("err imprimircodinaAnulacion puerto")
                                                           : QStringLiteral("Imprimir Office anulacion ");
    try {
        Contenido c = contenido(app, grupo, cantidad, producto);
        if (modificacion)
            conOriginal(app, c);
        // Lives outside the job so that its first error can be read once the job has ended.
        EmisorSpool e(app);
        const ResultadoSpool r = ImprimeTrabajoSpool(
            app, impresora,
            [&] {
                if (modificacion)
                    escribeModificacion(app, e, forma, lugar, c);
                else
                    escribeAnulacion(app, e, forma, lugar, c);
            },
            AvisoImpresora::LogYAviso);
        // The job was asked to log and tell a printer that does not open, so telling it again here
        // would show the user two notices.
        if (!r.abierta)
            return false;
        // A failed write is the nearer cause, so its reason goes before that of the job.
        if (!e.error().isEmpty() || !r.ok) {
            informaFallo(app, lugarLog, e.error().isEmpty() ? r.error : e.error());
            return false;
        }
    } catch (const std::exception &ex) {
        informaFallo(app, lugarLog, ex);
        return false;
    }
    return true;
}

// ------------------------------------------------------------ drawn slips

// Draws in twips on the printer page, as the printer object was drawn on.
class Lienzo
{
public:
    // There are 1440 twips to the inch: at 600 dots per inch a centimetre of 567 twips becomes
    // 236.25 dots. The painter belongs to the page output, which must outlive this object.
    explicit Lienzo(platform::PageOutput &salida)
        : m_p(salida.painter()), m_escala(salida.printer().resolution() / 1440.0)
    {
        m_fuente = FuenteImpresion(QString(), 10);
        m_p.setFont(m_fuente);
    }
    // The painter keeps its own copy of the font, so a change to m_fuente has no effect until it
    // is set again.
    void negrita(bool on) { m_fuente.setBold(on); m_p.setFont(m_fuente); }
    void tamano(double puntos)
    {
        // A size of 0 or less keeps the size in force.
        if (puntos > 0) {
            m_fuente.setPointSizeF(puntos);
            m_p.setFont(m_fuente);
        }
    }
    void texto(double x, double y, const QString &t)
    {
        // drawText places the baseline, while y here is the top of the text, so the ascent is
        // added. Measuring on the painter's device gives the ascent in printer dots.
        const QFontMetricsF m(m_p.font(), m_p.device());
        m_p.drawText(QPointF(x * m_escala, y * m_escala + m.ascent()), t);
    }
    void raya(double y)
    {
        m_p.setPen(QColor(0, 0, 0));
        // The rule is 5670 twips long, ten centimetres.
        m_p.drawLine(QPointF(0, y * m_escala), QPointF(5670 * m_escala, y * m_escala));
    }

private:
    QPainter &m_p;
    double m_escala;
    QFont m_fuente;
};

// A drawn slip on the current printer object, told with `lugarLog` and
// false when it fails: `prepara` runs before the page is begun, `dibuja`
// draws on it.
bool enPagina(App &app, const QString &lugarLog, const std::function<void()> &prepara,
              const std::function<void(platform::PageOutput &)> &dibuja)
{
    auto &sistema = app.state<ImpresorasSistema>();
    platform::PageOutput salida;
    try {
        // An empty function is allowed and skipped. What runs here and throws does so before a
        // document exists, so no blank page comes out.
        if (prepara)
            prepara();
        if (auto r = sistema.Comienza(salida, sistema.DestinoPagina(QString(), ImpresorasSistema::SiFalta::Actual)); !r) {
            informaFallo(app, lugarLog, r.error);
            return false;
        }
        dibuja(salida);
    } catch (const std::exception &ex) {
        // The exception may come from `prepara` or from the drawing; a document that was begun is
        // ended before the failure is told.
        if (salida.isActive())
            salida.end();
        informaFallo(app, lugarLog, ex);
        return false;
    }
    // Ending the document can fail as well, and then the slip does not count as printed.
    if (auto r = salida.end(); !r) {
        informaFallo(app, lugarLog, r.error);
        return false;
    }
    return true;
}

void dibujaAnulacion(App &app, platform::PageOutput &salida, bool office, const QString &lugar, const Contenido &c)
{
    const auto &pg = app.state<ParametrosCocina>();
    const auto &pantallaLocal = app.state<AjustesPantallaVentas>();
    const auto &cocinaLocal = app.state<AjustesCocina>();
    Lienzo l(salida);
    constexpr double cm = 567;
    // Row counter in centimetres, advanced before a header row is written. The kitchen slip has
    // the place on top and its rule at 1 cm, so it starts at 0.5; the office slip has no place,
    // its rule is at 0.5 and it starts at 0.
    double fila;
    if (!office) {
        l.negrita(true);
        l.texto(567, 0, lugar);
        l.tamano(11);
        l.texto(0, 283.5, kTitulo);
        l.raya(567);
        fila = 0.5;
    } else {
        l.negrita(true);
        l.tamano(11);
        l.texto(0, 0, kTitulo);
        l.raya(283.5);
        fila = 0;
    }
    double x = 0;
    if (pg.ModoPedidos) {
        fila += 0.6;
        l.negrita(true);
        if (office)
            l.tamano(12);
        l.texto(1, fila * cm, QStringLiteral("      Nº pedido ") + c.pedido);
    }
    // A row that is left out does not advance the counter, so the rows below close up.
    if (!pantallaLocal.ActivarParaLlevar) {
        fila += 0.5;
        l.texto(x, fila * cm, c.mesa);
    }
    fila += 0.5;
    l.texto(x, fila * cm, c.operador);
    fila += 0.5;
    l.texto(x, fila * cm, c.horaFecha);
    l.negrita(false);
    if (office)
        l.tamano(10);
    fila += 0.5;
    l.texto(x, fila * cm, QStringLiteral("Enviado desde ") + c.caja);
    fila += 0.5;
    if (c.hayCurso) {
        l.negrita(true);
        if (office)
            l.tamano(11);
        l.texto(283.5, fila * cm, c.curso);
        // The course takes a double step, so an item with a course stands a centimetre lower than
        // one without.
        fila += 1;
    }
    l.negrita(false);
    if (office)
        l.tamano(cocinaLocal.OfficeGrande);
    l.texto(0, fila * cm, c.cantidad + QStringLiteral(" ") + c.producto);
    for (int i = 1; i <= 5; ++i) {
        if (!c.hayCalificador[i])
            continue;
        fila += 0.5;
        l.tamano(office ? cocinaLocal.OfficeGrande : pg.TamanoCocina);
        l.negrita(false);
        l.texto(567, fila * cm, QStringLiteral("- ") + c.calificadores[i]);
    }
}

bool dibuja(App &app, bool office, const QString &lugar, QString &grupo, const QString &cantidad,
            const QString &producto)
{
    cantidadImpresa(cantidad);
    // A kitchen slip for a place whose name contains "OFFICE", in capitals, is not drawn and
    // answers true, so the caller sees no failure.
    if (!office && lugar.contains(QStringLiteral("OFFICE")))
        return true;
    // Filled by the first function and read by the second; enPagina runs them in that order.
    Contenido c;
    return enPagina(
        app, QStringLiteral("Imprimir anulacion Windows "), [&] { c = contenido(app, grupo, cantidad, producto); },
        [&](platform::PageOutput &salida) { dibujaAnulacion(app, salida, office, lugar, c); });
}

// Some line of the open table stands for this place and all the table lines
// it stands for are sent (EstaEnCocina). The kitchen flags of the table are
// read once for all of them.
bool lugarEnviado(App &app, const QString &lugar)
{
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    // The lines of the place are collected first, so the database is not read when there are none.
    QStringList delLugar;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (lineas.at(i).Lugarpreparacion == lugar)
            delLugar << lineas.at(i).Nlinea;
    if (delLugar.isEmpty())
        return false;
    // Stays empty when the read fails; EstaEnCocina then gets the reason in `fallo`. A database
    // error is held back this way, other exceptions go on to the caller.
    std::optional<QHash<qint64, bool>> cocina;
    QString fallo;
    try {
        cocina = DameCocinaLineasMesa(app, app.state<EstadoVenta>().MesaActual);
    } catch (const db::DbError &e) {
        fallo = e.message();
    }
    // One entry of the place that is in the kitchen is enough.
    for (const QString &nlinea : delLugar)
        if (EstaEnCocina(app, nlinea, cocina, fallo))
            return true;
    return false;
}

} // namespace

// ------------------------------------------------------------ change slips

void DibujaModificacion(App &app, SuperficiePagina &p, bool office, const QString &lugar, QString &grupo,
                        const QString &cantidad, const QString &producto)
{
    // The texts are gathered here, with the page already begun by the caller, so an exception from
    // a lookup leaves ending the page to that caller.
    Contenido c = contenido(app, grupo, cantidad, producto);
    conOriginal(app, c);
    constexpr double cm = 567;
    // The office size is an offset over 9 points, so an OfficeGrande of 2 gives 11; the kitchen
    // setting is the size itself.
    const double tamanoCalificador =
        office ? app.state<AjustesCocina>().OfficeGrande + 9 : app.state<ParametrosCocina>().TamanoCocina;
    // A size of 0 or less keeps the size in force.
    const auto tamano = [&](double puntos) { return puntos > 0 ? puntos : p.fuente().pointSizeF(); };
    const auto negrita = [&](bool on) { p.ponFuente({}, p.fuente().pointSizeF(), on); };

    p.ponFuente(QStringLiteral("ARIAL"), 12, true);
    p.ponColor(Qt::black);
    if (!office)
        p.escribe(cm, 0, TextoImprimible(lugar));
    // With the title at 0.5 cm and the rule at 1, the table falls on 1.0, the operator on 1.5 and
    // the sender on 2.0. The item is then at 2.5, or at 3.2 below a course.
    double fila = 0.5;
    p.ponFuente({}, 11, true);
    p.escribe(0, 283.5, kTituloModificacion);
    p.linea(0, cm, 5684, cm);
    fila += 0.5;
    p.escribe(0, fila * cm, c.mesa);
    fila += 0.5;
    p.escribe(0, fila * cm, c.operador + u' ' + c.horaFecha.left(5) + QStringLiteral("  ") + c.horaFecha.right(8));
    fila += 0.5;
    p.ponFuente({}, 10, false);
    p.escribe(0, fila * cm, QStringLiteral("Enviado desde ") + c.caja);
    fila += 0.5;
    if (c.hayCurso) {
        p.ponFuente(QStringLiteral("ARIAL"), 11, true);
        p.escribe(283.5, fila * cm, c.curso);
        fila += 0.7;
    }
    p.ponFuente({}, 9, false);
    p.escribe(0, fila * cm, c.cantidad + u' ' + c.producto);
    for (int i = 1; i <= 5; ++i) {
        if (!c.hayCalificador[i])
            continue;
        fila += 0.5;
        p.ponFuente({}, tamano(tamanoCalificador), false);
        p.escribe(cm, fila * cm, QStringLiteral("- ") + c.calificadores[i]);
    }
    fila += 0.5;
    negrita(true);
    if (office)
        p.ponFuente({}, 10, true);
    p.escribe(0, fila * cm, QStringLiteral("Articulo Original"));
    // The course heading follows on the next text row.
    const double siguiente = fila * cm + p.altoTexto(QStringLiteral("Articulo Original"));
    fila += 0.5;
    if (c.hayCursoOriginal) {
        p.ponFuente(QStringLiteral("ARIAL"), office ? 11 : p.fuente().pointSizeF(), true);
        p.escribe(283.5, siguiente, c.cursoOriginal);
        fila += 0.7;
    }
    p.ponFuente({}, office ? 9 : p.fuente().pointSizeF(), false);
    // Written at the counter, not below `siguiente`: the extra 0.7 added for a course is what
    // leaves room for its heading.
    p.escribe(0, fila * cm, c.cantidadOriginal + u' ' + c.producto);
    for (int i = 1; i <= 5; ++i) {
        if (!c.hayCalificadorOriginal[i])
            continue;
        fila += 0.5;
        p.ponFuente({}, office ? tamano(tamanoCalificador) : p.fuente().pointSizeF(), false);
        p.escribe(cm, fila * cm, QStringLiteral("- ") + c.calificadoresOriginal[i]);
    }
    // The footer is kept by moving the counter, half a centimetre for each row: a PieAltoFactura
    // of 3 takes it 1.5 cm down.
    const int pie = int(fmt::roundHalfAway(app.state<FormatoFactura>().PieAltoFactura, 0));
    for (int i = 0; i < pie; ++i)
        fila += 0.5;
    // Moving the counter draws nothing, so this dash is what marks the end of the footer on the
    // page.
    p.escribe(cm, fila * cm, QStringLiteral("- "));
}

namespace {

bool dibujaModificacion(App &app, bool office, const QString &lugar, QString &grupo, const QString &cantidad,
                        const QString &producto)
{
    // Checked before enPagina, whose handler would otherwise catch the exception and report it as
    // a printing failure.
    cantidadImpresa(cantidad);
    const QString lugarLog =
        office ? QStringLiteral("Imprimir Office modificacion ") : QStringLiteral("Imprimir cocina modificacion ");
    // Nothing is prepared beforehand: DibujaModificacion gathers its own texts, and enPagina ends
    // the page if that throws.
    return enPagina(app, lugarLog, {}, [&](platform::PageOutput &salida) {
        SuperficiePagina pagina(salida.painter());
        DibujaModificacion(app, pagina, office, lugar, grupo, cantidad, producto);
    });
}

} // namespace

bool ImprimeAvisoLinea(App &app, AvisoLinea aviso, SalidaAviso salida, const QString &lugar, QString &grupo,
                       const QString &cantidad, const QString &producto, const QString &impresora, const QString &,
                       const QString &puertoVirtual)
{
    // The kind of notice is split into two independent answers, who gets the slip and whether it
    // is a change, and the paths below work with those.
    const bool office = aviso == AvisoLinea::AnulacionOffice || aviso == AvisoLinea::ModificacionOffice;
    const bool modificacion = aviso == AvisoLinea::ModificacionCocina || aviso == AvisoLinea::ModificacionOffice;
    switch (salida) {
    case SalidaAviso::Puerto:
        return imprimePuerto(app, office ? Forma::OfficePuerto : Forma::CocinaPuerto, lugar, grupo, cantidad, producto,
                             impresora, puertoVirtual, modificacion);
    case SalidaAviso::Impresora:
        // Only the kitchen cancellation through the spooler asks whether the place was sent; when
        // it was not, there is nothing to take back and the answer is true. The quantity is
        // checked first, so a bad one throws even in that case.
        if (aviso == AvisoLinea::AnulacionCocina) {
            cantidadImpresa(cantidad);
            if (!lugarEnviado(app, lugar))
                return true;
        }
        return imprimeSpool(app, office ? Forma::OfficeSpool : Forma::CocinaSpool, lugar, grupo, cantidad, producto,
                            impresora, modificacion);
    case SalidaAviso::Pagina:
        // The drawn forms go to the current printer object, so the printer and port names are not
        // used here.
        return modificacion ? dibujaModificacion(app, office, lugar, grupo, cantidad, producto)
                            : dibuja(app, office, lugar, grupo, cantidad, producto);
    }
    // Reached just for a value outside the three outputs, which counts as not printed.
    return false;
}

} // namespace tpv
