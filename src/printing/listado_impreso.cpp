/*
 * Sends a viewer listing to paper or by e-mail. ImprimeListadoVisor picks the route from the
 * printer's name: port, raw spooler job or drawn page. The two text routes share lineaTexto,
 * PreparaFechasCortas and PausaTrasLineaVisor, so a listing reads alike on both, while the page
 * route draws the plain texts without shortening dates. The e-mail functions ask for addresses
 * through pideDireccion and leave them in DestinoEmail. InstalaImpresionListados puts all this
 * behind the ImpresionListados service.
 */
#include "printing/listado_impreso.h"

#include "printing/lineas_estilo.h"

#include "backoffice/listados.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/direccion_correo.h"
#include "core/errores.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "customers/frm_nuevo_cliente.h"
#include "platform/print_output.h"
#include "platform/vb_format.h"
#include "printing/comandos_impresora.h"
#include "printing/frm_imprimir.h"
#include "printing/impresora_pdf.h"
#include "printing/impresoras_sistema.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/superficie_pagina.h"
#include "printing/texto_impresora.h"
#include "services/buzon_email.h"
#include "services/cola_correo.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/destino_email.h"
#include "core/servicios.h"

#include <QDate>
#include <QDir>
#include <QRegularExpression>

#include <optional>

namespace tpv {

namespace {

// The small print the listing is written in, as the routes write it.
QString modoPequena() { return LineaConModos(CambioModo(1)); }
constexpr double kCm = 567.0;
constexpr int kLineasPagina = 48;

// The printer's code page for the text, the printer codes kept as they are.
QString paraImpresora(const QString &linea)
{
    // Text is gathered in tramo and converted run by run, so that ConvierteAcentos never sees the
    // characters of a code.
    QString out;
    QString tramo;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        // A code is ESC and the two characters after it. In "Té", ESC ! 1, "más", the first run is
        // converted, three characters are copied as they are and the loop goes on at the "m". An
        // ESC with fewer than two characters after it is handled as text.
        if (linea[i] == QChar(27) && i + 2 < linea.size()) {
            out += ConvierteAcentos(tramo) + linea.mid(i, 3);
            tramo.clear();
            i += 2;
        } else {
            tramo += linea[i];
        }
    }
    return out + ConvierteAcentos(tramo);
}

// One listing line for a text printer: as built, with its codes, else the
// composed columns; in the printer's code page.
QString lineaTexto(const ListadoVisor &listado, int i)
{
    const LineaVisor &l = listado.Lineas.at(i);
    return l.TextoCodigos.isEmpty() ? ConvierteAcentos(ComponeLineaVisor(listado, i)) : paraImpresora(l.TextoCodigos);
}

// A date as the listings write it: short ("05/01/24") or long, with or
// without the weekday ("lunes, 5 enero 2024", "5 de enero de 2024").
std::optional<QDate> leeFechaListado(const QString &texto)
{
    const QString t = QuitaDiaSemana(texto.trimmed()).trimmed();
    static const QRegularExpression larga(QStringLiteral("^(\\d{1,2}) +(?:de +)?(\\p{L}+) +(?:de +)?(\\d{4})$"));
    if (const auto m = larga.match(t); m.hasMatch()) {
        static const QStringList meses{QStringLiteral("enero"),   QStringLiteral("febrero"), QStringLiteral("marzo"),
                                       QStringLiteral("abril"),   QStringLiteral("mayo"),    QStringLiteral("junio"),
                                       QStringLiteral("julio"),   QStringLiteral("agosto"),  QStringLiteral("septiembre"),
                                       QStringLiteral("octubre"), QStringLiteral("noviembre"), QStringLiteral("diciembre")};
        // An unknown month name gives -1 and so month 0, which makes no valid date; "31 febrero
        // 2024" finds its month but fails isValid. Neither goes on to parseDateTime.
        const qsizetype mes = meses.indexOf(m.captured(2).toLower());
        const QDate d(m.captured(3).toInt(), int(mes) + 1, m.captured(1).toInt());
        if (mes >= 0 && d.isValid())
            return d;
        return std::nullopt;
    }
    // A separator is required so that plain numbers and words are not offered to parseDateTime as
    // dates.
    if (!t.contains(u'/') && !t.contains(u'-'))
        return std::nullopt;
    const QVariant v = fmt::parseDateTime(t);
    // Only a QDate counts; a result of any other type leaves the line as it was.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return std::nullopt;
}

} // namespace

QString QuitaDiaSemana(const QString &texto)
{
    // In a text such as "10,5 %" the comma is a decimal one, so nothing may be cut off.
    if (texto.contains(u'%'))
        return texto;
    const qsizetype coma = texto.indexOf(u',');
    return coma < 0 ? texto : texto.mid(coma + 2);
}

ListadoVisor PreparaFechasCortas(ListadoVisor listado)
{
    if (listado.ColumnasVisor.size() == 4)
        listado.ColumnasVisor = {QStringLiteral("0"), QStringLiteral("6"), QStringLiteral("10"), QStringLiteral("15")};
    qsizetype desde = 1;
    for (qsizetype i = 1; i < listado.Lineas.size(); ++i)
        if (listado.Lineas.at(i).Texto.toUpper() == u"FECHA") {
            desde = i + 1;
            break;
        }
    for (qsizetype i = desde; i < listado.Lineas.size(); ++i) {
        LineaVisor &l = listado.Lineas[i];
        if (const auto fecha = leeFechaListado(l.Texto)) {
            l.Texto = fecha->toString(QStringLiteral("dd/MM/yy"));
            // lineaTexto prefers TextoCodigos whenever it is filled, so the short date has to go
            // there as well; left alone, the long date would still be printed.
            l.TextoCodigos = l.Texto;
        }
    }
    return listado;
}

bool PausaTrasLineaVisor(int n, bool ticketCorto, bool spool)
{
    // Guards the remainders below: 0 % 12 is 0 and would count as a pause.
    if (n <= 0)
        return false;
    if (ticketCorto)
        return n % 12 == 0;
    return spool && n % 50 == 0;
}

// The lambda writes the listing while ImprimeTrabajoSpool has the job open, so the spool calls
// belong inside it. AvisoImpresora::Ninguno leaves the notice to this method.
bool ImprimeVisorSpool(App &app, const ListadoVisor &visor, const QString &impresora)
{
    const ListadoVisor listado = visor.IvaRepercutido ? PreparaFechasCortas(visor) : visor;
    const auto &ai = app.state<AjustesImpresion>();
    const ResultadoSpool r = ImprimeTrabajoSpool(
        app, impresora,
        [&] {
            EscribeLineaSpool(app, modoPequena());
            EscribeLineaSpool(app, ConvierteAcentos(listado.TituloListado));
            EscribeLineaSpool(app, QString());
            EscribeLineaSpool(app, QString());
            EscribeLineaSpool(app, modoPequena());
            for (int i = 0; i < listado.Lineas.size(); ++i) {
                EscribeLineaSpool(app, lineaTexto(listado, i));
                if (PausaTrasLineaVisor(i + 1, ai.TicketCorto, true))
                    Espera(ai.PausaImpresion);
            }
            for (int i = 0; i < 4; ++i)
                EscribeLineaSpool(app, QString());
            EscribeLineaSpool(app, modoPequena());
            CortaPapelSpool(app);
        },
        AvisoImpresora::Ninguno, true);
    // The printer is opened by the name chosen; the notice names it in
    // capitals, as the port route does.
    if (!r.abierta)
        Aviso(app, TextoImpresoraNoDisponible(impresora.toUpper()));
    return r.ok;
}

// Writes straight to the port. Unlike the spooler form, the small-print code goes out with
// escribe, without a line end, so it takes up no line of paper.
bool ImprimeVisorPuerto(App &app, const ListadoVisor &visor, const QString &puerto)
{
    const ListadoVisor listado = visor.IvaRepercutido ? PreparaFechasCortas(visor) : visor;
    PuertoImpresora p;
    if (!p.abre(app, puerto.toUpper())) {
        Aviso(app, TextoImpresoraNoDisponible(puerto.toUpper()));
        return false;
    }
    p.escribe(modoPequena());
    p.escribeLinea(ConvierteAcentos(listado.TituloListado));
    p.escribeLinea();
    p.escribeLinea();
    p.escribe(modoPequena());
    const auto &ai = app.state<AjustesImpresion>();
    for (int i = 0; i < listado.Lineas.size(); ++i) {
        p.escribeLinea(lineaTexto(listado, i));
        if (PausaTrasLineaVisor(i + 1, ai.TicketCorto, false))
            Espera(ai.PausaImpresion);
    }
    for (int i = 0; i < 4; ++i)
        p.escribeLinea();
    p.escribe(modoPequena());
    // The cut has to go out before cierra, whose result decides whether the job is reported as
    // printed.
    CortaPapelPuerto(app, p);
    if (!p.cierra()) {
        Aviso(app, TextoFalloImpresion(p.error()));
        return false;
    }
    return true;
}

// Places each line by its index on the page: index 0 at 3 cm, index 47 at 26.5 cm. The title is
// drawn once, ahead of the loop, so later pages leave that space empty.
void DibujaListadoVisor(App &app, SuperficiePagina &pagina, const ListadoVisor &listado)
{
    const bool izquierda = app.state<AjustesImpresoras>().TicketDefWindows;
    pagina.ponFuente(QStringLiteral("Courier New"), 9, false);
    pagina.escribe(0, 0, listado.TituloListado);
    int enPagina = 0;
    for (const LineaVisor &l : listado.Lineas) {
        // Tested before drawing, so a listing of exactly 48 lines ends on its first page without a
        // blank second one.
        if (enPagina == kLineasPagina) {
            pagina.saltoPagina();
            enPagina = 0;
        }
        const double y = 3 * kCm + enPagina * 0.5 * kCm;
        pagina.ponFuente(QStringLiteral("Courier New"), 8, l.Negrita);
        for (const QString &columna : listado.ColumnasVisor) {
            const double x = izquierda ? 0 : fmt::parseNumber(columna).value_or(0) * kCm;
            pagina.escribe(x, y, l.Texto);
        }
        ++enPagina;
    }
}

// The order of the tests matters: a name such as "COM1 TICKET" goes to the port, since its first
// three letters are checked before EsImpresoraTicket.
bool ImprimeListadoVisor(App &app, const ListadoVisor &listado, const QString &impresora)
{
    const QString prefijo = impresora.left(3).toUpper();
    if (prefijo == u"COM" || prefijo == u"LPT")
        return ImprimeVisorPuerto(app, listado, impresora);
    if (EsImpresoraTicket(impresora))
        return ImprimeVisorSpool(app, listado, impresora);
    auto &sistema = app.state<ImpresorasSistema>();
    // EstaInstalada may be unset, so it is tested before the call. For a printer not installed
    // ImpresoraActual keeps its value; for an installed one the change outlasts this job.
    if (sistema.EstaInstalada && sistema.EstaInstalada(impresora))
        sistema.ImpresoraActual = impresora;
    app.state<NombreImpresionPdf>().Nombre = QStringLiteral("Listado");
    return DibujaEnImpresoraActual(app, [&](SuperficiePagina &pagina) { DibujaListadoVisor(app, pagina, listado); });
}

namespace {

// The keyboard prompt with the question, under the window title when one
// is given; the answer without blanks around it, nothing when cancelled.
std::optional<QString> pideDireccion(App &app, const QString &pregunta, const QString &propuesta = {},
                                     const QString &ventana = {})
{
    std::optional<QString> texto;
    // Without a window title pide does it all. With one, the prompt is built here to set that
    // title, and the question is put in TextoMensaje before the prompt is made.
    if (ventana.isEmpty()) {
        texto = FrmNuevoCliente::pide(app, nullptr, pregunta, propuesta);
    } else {
        app.state<EstadoDialogos>().TextoMensaje = pregunta;
        FrmNuevoCliente prompt(app, nullptr);
        prompt.Inicial = propuesta;
        prompt.setWindowTitle(ventana);
        app.dialogs().show(prompt);
        texto = prompt.Resultado();
    }
    // Cancelled and blank must stay apart: nullopt ends the sending, while an empty string means
    // the default address to both e-mail functions.
    if (!texto)
        return std::nullopt;
    return SinBlancosCorreo(*texto);
}

} // namespace

void EnviaListadoVisorEmail(App &app, const ListadoVisor &listado)
{
    QStringList lineas;
    for (int i = 0; i < listado.Lineas.size(); ++i)
        lineas << ComponeLineaVisor(listado, i);
    const auto direccion =
        pideDireccion(app, QStringLiteral("Introduzca una nueva dirección email. En blanco para enviar al email por defecto"));
    if (!direccion)
        return;
    QString error;
    const QStringList direcciones = LeeDireccionesCorreo(*direccion, &error);
    if (!error.isEmpty()) {
        Aviso(app, error);
        return;
    }
    // An empty list leaves EmailDestinatario as it was.
    if (!direcciones.isEmpty())
        app.state<DestinoEmail>().EmailDestinatario = direcciones.join(u';');
    const QString pregunta = direccion->isEmpty() ? QStringLiteral("¿Enviar mensaje a direccion por defecto?")
                                                  : QStringLiteral("¿Enviar mensaje a ") + *direccion + QStringLiteral("  ?");
    // EnviaEmail is given the lines and the subject but no recipient, so EmailDestinatario has to
    // be set before this call.
    if (Pregunta(app, pregunta))
        EnviaEmail(app, lineas, QStringLiteral("Cierre de caja"));
}

bool EnviaFicheroListado(App &app, const QString &fichero, const QString &adjunto)
{
    const auto direcciones = pideDireccion(app, QStringLiteral("Introduzca una dirección email. ( varias direcciones "
                                                               "separadas por ;)")
                                                    + QChar(10)
                                                    + QStringLiteral("dejar en blanco envia email a dirección por defecto"),
                                            {}, QStringLiteral("Introduzca datos"));
    if (!direcciones)
        return false;
    QString error;
    const QStringList lista = LeeDireccionesCorreo(*direcciones, &error);
    if (!error.isEmpty()) {
        Aviso(app, error + QStringLiteral(": el fichero queda en ") + QDir::toNativeSeparators(fichero));
        return false;
    }
    if (!lista.isEmpty())
        app.state<DestinoEmail>().EmailDestinatario = lista.join(u';');
    if (CorreoSmtpConfigurado(app)) {
        const ResultadoSmtp r = EnviaCorreo(app, adjunto, QStringLiteral("Le enviamos adjunto ") + adjunto + u'.', {fichero},
                                            lista, QStringLiteral("Listado enviado por email"));
        // A failure that is not permanent leaves the message waiting in the queue, so it counts as
        // success; a permanent one returns false.
        return r.enviado || !r.permanente;
    }
    // An empty result means that no copy was left in the outbox.
    if (DejaAdjuntoBuzon(app, lista.join(u';'), fichero, adjunto).isEmpty()) {
        Aviso(app, QStringLiteral("No se puede enviar a la carpeta email"));
        return false;
    }
    return true;
}

namespace {

// Adapter without state: each method passes its arguments on to the function that does the work,
// so code that knows just ImpresionListados can print, mail and preview.
class ImpresionListadosImpresora final : public ImpresionListados
{
public:
    bool Imprime(App &app, const ListadoVisor &l, const QString &impresora) override
    {
        return ImprimeListadoVisor(app, l, impresora);
    }
    void Envia(App &app, const ListadoVisor &l) override { EnviaListadoVisorEmail(app, l); }
    bool EnviaFichero(App &app, const QString &fichero, const QString &adjunto) override
    {
        return EnviaFicheroListado(app, fichero, adjunto);
    }
    std::optional<QString> PideTexto(App &app, const QString &pregunta, const QString &propuesta) override
    {
        return pideDireccion(app, pregunta, propuesta);
    }
    void MuestraPreparado(App &app, const QStringList &lineas, QWidget *parent) override
    {
        MuestraListadoPreparado(app, lineas, parent);
    }
    void MuestraLineas(App &app, const QList<LineaTicket> &lineas, const QString &anadido, QWidget *parent) override
    {
        MuestraLineasDocumento(app, lineas, anadido, parent);
    }
};

} // namespace

void InstalaImpresionListados(App &app)
{
    RegistraServicio<ImpresionListados>(app, std::make_shared<ImpresionListadosImpresora>());
}

} // namespace tpv
