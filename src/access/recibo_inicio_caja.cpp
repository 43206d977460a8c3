/*
 * Prints the receipt for the start of the till by whichever way suits the printer named in
 * PuertoTicket: port, print-job elements, raw spooler or drawn page. Both entry points prepare the
 * texts once, pack one function for each way into SalidasImpresion and let ImprimeEnRuta choose
 * among them. They differ in what a failure does: Imprimerecibo logs it and carries on,
 * ImprimeInicioCaja lets it reach the caller. PasosReciboInicio holds that choice, so the shared
 * bodies run their printing steps through it. Neither prints when ConCajonAuto is set.
 */
#include "access/recibo_inicio_caja.h"

#include "core/fuente_impresion.h"
#include "printing/esc_pos.h"

#include "core/app.h"
#include "core/descripcion_caja.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "printing/comandos_impresora.h"
#include "printing/fichero_opos.h"
#include "printing/lineas_impresora.h"
#include "printing/puerto_impresora.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "printing/texto_impresora.h"
#include "printing/impresoras_sistema.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cajon.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <functional>
#include <optional>
#include <stdexcept>

namespace tpv {

namespace {

// `caja` is empty when the till's description could not be read: the
// receipt then goes without the till's line.
struct TextosReciboInicio {
    // No value and an empty text differ: without a value the line is left out on port, spooler and
    // print job, while an empty text still takes up its line.
    std::optional<QString> caja;
    QString fecha, hora, importe, observacion;
};

TextosReciboInicio textosReciboInicio(App &app, std::optional<QString> caja, const QString &importe,
                                      const QString &observacion)
{
    // Read once, so that date and time belong to the same moment even around midnight.
    const QDateTime ahora = app.clock().now();
    TextosReciboInicio t;
    t.caja = std::move(caja);
    t.fecha = fmt::formatDateTime(ahora, QStringLiteral("dddd dd mmmm yyyy"));
    t.hora = fmt::formatDateTime(ahora, QStringLiteral("hh:mm"));
    // Comes already formatted, because the two entry points format the amount with different
    // functions.
    t.importe = importe;
    t.observacion = observacion;
    return t;
}

// Callers end each styled line with mode 0; without it the style would run on into the next line.
QString modoReciboInicio(int n)
{
    return escpos::printModeText(n);
}

// Runs one step of the receipt: with `atrapa` a failure goes to the day log
// and the receipt carries on, otherwise it reaches the caller.
class PasosReciboInicio
{
public:
    PasosReciboInicio(App &app, bool atrapa) : m_app(app), m_atrapa(atrapa) {}
    void operator()(const std::function<void()> &paso)
    {
        // Without trapping, the exception leaves the body at the failed step and the remaining
        // lines are not printed.
        if (!m_atrapa) {
            paso();
            return;
        }
        try {
            paso();
        } catch (const std::exception &e) {
            EscribeLog(m_app, QStringLiteral("Imprimerecibo ") + TextoErrorRegistro(e));
        }
    }

private:
    App &m_app;
    bool m_atrapa;
};

// Turns an error text into an exception, so that steps which only report false follow the same
// route as those that throw.
void falloReciboInicio(const QString &porque)
{
    throw std::runtime_error(porque.toStdString());
}

void imprimePuertoReciboInicio(App &app, const QString &nombre, const TextosReciboInicio &t, PasosReciboInicio &paso)
{
    PuertoImpresora puerto;
    if (!puerto.abre(app, nombre)) {
        // With trapping this logs one entry and the return below ends the body; without it the
        // exception leaves here.
        paso([&] { falloReciboInicio(puerto.error()); });
        return;
    }
    const QString raya = RepiteCadena(QStringLiteral("_"), 32);
    // Every line is a step of its own: when failures are trapped, one line that fails is logged
    // and the next is still sent.
    const auto linea = [&](const QString &texto) {
        paso([&] {
            if (!puerto.escribeLinea(texto))
                falloReciboInicio(puerto.error());
        });
    };
    linea(raya);
    linea({});
    linea({});
    linea(modoReciboInicio(8) + QStringLiteral("INICIO DE CAJA") + modoReciboInicio(0));
    if (t.caja)
        linea(modoReciboInicio(32) + TextoImprimible(*t.caja) + modoReciboInicio(0));
    linea({});
    linea(ConvierteAcentos(t.fecha));
    linea(QStringLiteral(" a las ") + t.hora);
    linea({});
    linea(modoReciboInicio(32) + t.importe + modoReciboInicio(0));
    linea(t.observacion);
    linea(raya);
    linea({});
    linea({});
    // Added to the two blank lines above: with LineasFinTicket at 3, five blank lines follow the
    // closing rule.
    for (int i = 0; i < app.state<AjustesImpresion>().LineasFinTicket; ++i)
        linea({});
    paso([&] { CortaPapelPuerto(app, puerto); });
    // The close is checked like a line, so an error that shows only then is reported too.
    paso([&] {
        if (!puerto.cierra())
            falloReciboInicio(puerto.error());
    });
}

// The raw spooler body; `finales` blank lines after the closing rule.
void imprimeSpoolReciboInicio(App &app, const TextosReciboInicio &t, int finales, PasosReciboInicio &paso)
{
    const QString raya = RepiteCadena(QStringLiteral("_"), 32);
    // The whole list is built before anything is sent; the loop below then writes each entry as a
    // separate step.
    QStringList lineas{raya, QString(), QString(),
                       modoReciboInicio(8) + QStringLiteral("INICIO DE CAJA") + modoReciboInicio(0)};
    if (t.caja)
        lineas.append(modoReciboInicio(32) + TextoImprimible(*t.caja) + modoReciboInicio(0));
    lineas << QString() << ConvierteAcentos(t.fecha) << QStringLiteral(" a las ") + t.hora << QString()
           << modoReciboInicio(32) + t.importe + modoReciboInicio(0) << t.observacion << raya;
    for (int i = 0; i < finales; ++i)
        lineas.append(QString());
    for (const QString &l : lineas)
        paso([&] { EscribeLineaSpool(app, l); });
    paso([&] { CortaPapelSpool(app); });
}

// The elements go out in a single call, so a failure is reported once for the whole receipt and
// not line by line. The texts carry no print-mode codes here; alignment is given in each element
// instead.
void imprimeOposReciboInicio(App &app, const TextosReciboInicio &t, PasosReciboInicio &paso)
{
    enum { Centrado = 1, Izquierda = 2 };
    QList<ElementoOpos> elementos{{9, 1, Centrado, QStringLiteral("-")},
                                  {1, 3, Centrado, {}},
                                  {1, 3, Centrado, {}},
                                  {1, 3, Centrado, QStringLiteral("INICIO DE CAJA")}};
    if (t.caja)
        elementos.append({1, 3, Centrado, *t.caja});
    elementos << ElementoOpos{1, 3, Centrado, {}} << ElementoOpos{1, 1, Izquierda, ConvierteAcentos(t.fecha)}
              << ElementoOpos{1, 1, Izquierda, QStringLiteral(" a las ") + t.hora} << ElementoOpos{1, 1, Izquierda, {}}
              << ElementoOpos{1, 3, Centrado, t.importe} << ElementoOpos{1, 1, Izquierda, t.observacion}
              << ElementoOpos{9, 1, Centrado, QStringLiteral("-")} << ElementoOpos{99, 4, Centrado, {}};
    paso([&] {
        if (QString error; !ImprimeElementosOpos(app, elementos, error))
            falloReciboInicio(error);
    });
}

void imprimePaginaReciboInicio(App &app, const QString &nombre, const TextosReciboInicio &t, PasosReciboInicio &paso)
{
    auto &sistema = app.state<ImpresorasSistema>();
    // Only an installed name matches: the setting is compared with the
    // installed names in capitals.
    const QString destino =
        sistema.DestinoPagina(nombre == nombre.toUpper() ? nombre : QString(), ImpresorasSistema::SiFalta::Actual);
    platform::PageOutput salida;
    if (auto r = sistema.Comienza(salida, destino); !r) {
        // As with the port, a page that cannot be started is reported as a step and nothing is
        // drawn.
        paso([&] { falloReciboInicio(r.error); });
        return;
    }
    QPainter &p = salida.painter();
    QFont f = FuenteImpresion(QString(), 12);
    f.setBold(true);
    p.setFont(f);
    // Positions are in twips, 1440 to the inch, and this factor turns them into printer dots: at
    // 600 dpi it is about 0.4167, so 567 twips, roughly one centimetre, become some 236 dots.
    const double escala = salida.printer().resolution() / 1440.0;
    // The order matters: the loop recognises the till's description by index 1 and the
    // observations by index 5.
    const QStringList lineas{QStringLiteral("Comprobante de movimientos de la caja"), t.caja.value_or(QString()),
                             t.fecha, t.hora, t.importe, t.observacion};
    for (int i = 0; i < lineas.size(); ++i) {
        // The observations are the last line and the only one not in bold.
        if (i == 5) {
            f.setBold(false);
            p.setFont(f);
        }
        // Without the till's description its place stays blank.
        if (i == 1 && !t.caja)
            continue;
        // One line every 567 twips, from 567 for the first to 3402 for the sixth.
        const double y = 567.0 * (i + 1);
        // drawText places the baseline, so the font's ascent is added to make y the top of the
        // text.
        paso([&] { p.drawText(QPointF(567 * escala, y * escala + p.fontMetrics().ascent()), lineas[i]); });
    }
    paso([&] {
        if (auto r = salida.end(); !r)
            falloReciboInicio(r.error);
    });
}

// The till-start page after a closing: five bold lines, the date and time
// on one of them, the later ones from the left margin.
void imprimePaginaInicioCaja(App &app, const QString &nombre, const TextosReciboInicio &t)
{
    auto &sistema = app.state<ImpresorasSistema>();
    // A name with small letters is passed on as empty: "TICKET" is looked for, "Ticket" is not.
    const QString destino =
        sistema.DestinoPagina(nombre == nombre.toUpper() ? nombre : QString(), ImpresorasSistema::SiFalta::Actual);
    platform::PageOutput salida;
    // Throws directly instead of going through a step, since the caller of this page does not trap
    // failures.
    if (auto r = sistema.Comienza(salida, destino); !r)
        falloReciboInicio(r.error);
    QPainter &p = salida.painter();
    QFont f = FuenteImpresion(QString(), 12);
    f.setBold(true);
    p.setFont(f);
    const double escala = salida.printer().resolution() / 1440.0;
    struct Linea {
        double x, y;
        QString texto;
    };
    // Half the line spacing of the other page, 283.5 twips: 567, 850.5, 1134, 1417.5 and 1701. The
    // till's description keeps its place even when empty.
    const Linea lineas[] = {{567, 567, QStringLiteral("Comprobante de movimientos de la caja")},
                            {1, 850.5, t.caja.value_or(QString())},
                            {0, 1134, t.fecha + QStringLiteral(" a las ") + t.hora},
                            {0, 1417.5, t.importe},
                            {0, 1701, t.observacion}};
    for (const Linea &l : lineas)
        p.drawText(QPointF(l.x * escala, l.y * escala + p.fontMetrics().ascent()), l.texto);
    if (auto r = salida.end(); !r)
        falloReciboInicio(r.error);
}

} // namespace

void Imprimerecibo(App &app, Centimos importe)
{
    if (app.state<EstadoCajon>().ConCajonAuto)
        return;
    // Catches what fails outside a step, such as formatting the amount or choosing the route, so
    // that a printing problem does not interrupt the caller.
    try {
        PasosReciboInicio paso(app, true);
        // A description that cannot be read is told to the day log and the
        // receipt goes on without it.
        std::optional<QString> caja;
        // Has to come before the texts are built, which take this value over by move.
        paso([&] { caja = DameDescripcionCaja(app, app.state<AjustesCaja>().CajaDefecto); });
        const TextosReciboInicio t =
            textosReciboInicio(app, std::move(caja), FormateaDosDecimalesSegunBase(app, importe),
                               QStringLiteral("Observaciones :  Inicio del Dia "));
        const QString nombre = app.state<AjustesImpresoras>().PuertoTicket;
        // The functions below hold references to local variables, so they are valid only until
        // this block ends and must not be kept.
        SalidasImpresion s;
        // Answers true even after failed steps, as those have already been logged.
        s.puerto = [&] { imprimePuertoReciboInicio(app, nombre, t, paso); return true; };
        s.opos = [&] { imprimeOposReciboInicio(app, t, paso); return true; };
        // The raw job gets four blank lines here, whatever LineasFinTicket says.
        s.spool = [&] { imprimeSpoolReciboInicio(app, t, 4, paso); };
        s.pagina = [&] { imprimePaginaReciboInicio(app, nombre, t, paso); return true; };
        ImprimeEnRuta(app, nombre, s);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Imprimerecibo ") + TextoErrorRegistro(e));
    }
}

void ImprimeInicioCaja(App &app, Centimos importe, const QString &caja, const QString &observaciones)
{
    // Only an empty text takes the default; observations given by the caller are printed as they
    // come, without the "Observaciones" heading.
    const QString observacion = observaciones.isEmpty()
                                    ? QStringLiteral("Observaciones :  Inicio del Dia desde Cierre")
                                    : observaciones;
    if (app.state<EstadoCajon>().ConCajonAuto)
        return;
    // The description is read outside any step: if that fails, the error reaches the caller before
    // anything is printed.
    const TextosReciboInicio t =
        textosReciboInicio(app, DameDescripcionCaja(app, caja), FormateaDosDecimales(importe), observacion);
    // No trapping: the first failed step ends the receipt.
    PasosReciboInicio paso(app, false);
    const QString nombre = app.state<AjustesImpresoras>().PuertoTicket;
    SalidasImpresion s;
    // A raw printer's name (a print-job printer's too) takes the raw job,
    // before the port test; there is no job file for this receipt.
    if (!EsImpresoraTicket(nombre))
        s.puerto = [&] { imprimePuertoReciboInicio(app, nombre, t, paso); return true; };
    s.spool = [&] {
        // Matches the port's ending, two blank lines plus the setting: with LineasFinTicket at 3
        // both give five.
        imprimeSpoolReciboInicio(app, t, 2 + app.state<AjustesImpresion>().LineasFinTicket, paso);
    };
    s.pagina = [&] { imprimePaginaInicioCaja(app, nombre, t); return true; };
    ImprimeEnRuta(app, nombre, s);
}

} // namespace tpv
