/*
 * Chooses by printer model the bytes that cut the paper and print a stored logo, and by currency
 * and page setting the ones that stand for the euro. The full cut and the logo are built by
 * private helpers that take the kind of output, and the spooler and port functions send what these
 * return. An empty sequence means that the model gets no command, so the cut functions test for it
 * before writing. ImprimeEnPuerto puts the port steps in order: open, let the caller write, cut,
 * close.
 */
#include "printing/comandos_impresora.h"

#include "printing/esc_pos.h"
#include "printing/puerto_impresora.h"
#include "printing/spool_impresora.h"

#include "core/app.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/parametros_moneda.h"

#include <stdexcept>

namespace tpv {

namespace {

using escpos::Builder;
using escpos::ESC;
using escpos::FS;
using escpos::GS;
using escpos::US;

// One model can need different bytes on each output, and the line end is added for the spooler
// alone, so the helpers must be told where their bytes will go.
enum class Salida { Spool, Puerto };

const QString &modelo(App &app)
{
    return app.state<AjustesImpresoras>().ModeloImpresora;
}

bool esModelo(const QString &m, std::initializer_list<const char *> nombres)
{
    for (const char *n : nombres)
        if (m == QLatin1String(n))
            return true;
    return false;
}

// SINCORTE returns before the line end is added, so that its result is really empty and the
// callers skip the write. TMT70 gives GS V 0 CR LF on the spooler, five bytes, and the first three
// on a port.
QByteArray corteTotal(const QString &m, Salida salida)
{
    if (m == QLatin1String("SINCORTE"))
        return {};
    Builder b;
    if (m == QLatin1String("SINCORTEPARCIAL"))
        b.bytes({salida == Salida::Spool ? GS : ESC, 'i'});
    else if (esModelo(m, {"TMT70", "SEIKO"}))
        b.bytes({GS, 'V', 0});
    else
        b.bytes({ESC, 'i'});
    if (salida == Salida::Spool)
        b.bytes({'\r', '\n'});
    return b.data();
}

// The number n matters in the last branch alone: with LogoTicket 2, type "T" on an unlisted model
// asks for stored logo 2, while TMT70 prints the same key whatever n is. TOSHIBA on a port also
// falls through to that branch.
QByteArray logo(App &app, const QString &tipo, Salida salida)
{
    const auto &impresion = app.state<AjustesImpresion>();
    const auto &impresoras = app.state<AjustesImpresoras>();
    const int n = tipo == QLatin1String("T") ? impresion.LogoTicket : tipo == QLatin1String("F") ? impresion.LogoFacturas : impresion.LogoAlbaran;
    const QString &m = impresoras.ModeloImpresora;
    const bool spool = salida == Salida::Spool;
    // In the GS ( L sequences the pair 6, 0 is the count of the bytes after it, low byte first;
    // adding or removing a parameter means changing it too.
    Builder b;
    if (m == QLatin1String("CUSTON"))
        b.bytes({ESC, 250, 1, 1, 1, 0, 250});
    else if (m == QLatin1String("TOSHIBA") && spool)
        b.bytes({US, 48, 3, 1});
    else if (m == QLatin1String("TMT70"))
        b.bytes({GS, '(', 'L', 6, 0, 48, 69, 32, 32, 1, 1});
    else if (m == QLatin1String("TMT20"))
        b.bytes(spool ? std::initializer_list<int>{GS, '(', 'L', 6, 0, 48, 69, 40, 32, 1, 1}
                      : std::initializer_list<int>{GS, '(', 'L', 6, 0, 48, 73, 48, 48, 1, 1});
    else
        b.storedLogo(n);
    if (spool)
        b.bytes({'\r', '\n'});
    return b.data();
}

} // namespace

// The first test that matches wins: currency SOL comes before the selector, and selector 9 before
// PaginaCodigoEuro. Latin-1 maps each byte to the character of the same code, so the text carries
// the bytes unchanged.
QString DameCodigoEuro(App &app, int selector)
{
    const auto &pg = app.state<ParametrosMoneda>();
    if (pg.TipoMoneda == QLatin1String("SOL"))
        return QStringLiteral(" ");
    if (selector == 9)
        return QStringLiteral(" ") + QString::fromLatin1(Builder().bytes({ESC, 't', 19, 213, ESC, 't'}).data());
    const QString &pagina = app.state<AjustesImpresion>().PaginaCodigoEuro;
    if (pagina == QLatin1String("0"))
        return {};
    // The euro in table 19, then back to the body's table.
    if (pagina == QLatin1String("1"))
        return QString::fromLatin1(
            Builder().bytes({ESC, 't', 19, 213, ESC, 't', escpos::tableNumber(escpos::kBodyPage)}).data());
    // The currency sign in the Windows table, where the euro is byte 128,
    // then back to the body's table.
    if (pagina == QLatin1String("9"))
        return QString::fromLatin1(Builder().codePage(escpos::CodePage::WPC1252).data()) + pg.SimboloMoneda
            + QString::fromLatin1(Builder().codePage(escpos::kBodyPage).data());
    return ConvierteListaBytes(pagina);
}

// One bad number discards the whole result, including the bytes already converted: "27,,19" and
// "27,300" both give the empty text. An empty list splits into one empty number and ends the same
// way.
QString ConvierteListaBytes(const QString &lista)
{
    QString out;
    for (const QString &numero : lista.split(QLatin1Char(','))) {
        // The digits are checked by hand because toInt would also take a sign or surrounding
        // blanks; its own flag then catches a number too long for an int.
        bool ok = !numero.isEmpty();
        for (const QChar c : numero)
            ok = ok && c >= u'0' && c <= u'9';
        const int valor = ok ? numero.toInt(&ok) : 0;
        if (!ok || valor > 255)
            return {};
        out += QChar(valor);
    }
    return out;
}

void CortaPapelSpool(App &app)
{
    const QByteArray bytes = corteTotal(modelo(app), Salida::Spool);
    if (!bytes.isEmpty())
        WritePrinter(app, bytes);
}

void CortaPapelPuerto(App &app, PuertoImpresora &puerto)
{
    const QByteArray bytes = corteTotal(modelo(app), Salida::Puerto);
    if (!bytes.isEmpty())
        puerto.escribeBytes(bytes);
}

// The opening failure is thrown before `escribe` has run, so a caller that catches PuertoNoAbierto
// can print elsewhere without a duplicate. If `escribe` throws, the cut is skipped.
void ImprimeEnPuerto(App &app, const QString &nombre, const std::function<void(PuertoImpresora &)> &escribe)
{
    PuertoImpresora puerto;
    if (!puerto.abre(app, nombre))
        throw PuertoNoAbierto(puerto.error().toStdString());
    escribe(puerto);
    CortaPapelPuerto(app, puerto);
    if (!puerto.cierra())
        throw std::runtime_error(puerto.error().toStdString());
}

// SINCORTEPARCIAL, TMT70 and SEIKO get the same bytes here as for a full cut on a port; the
// remaining models get ESC m instead of ESC i.
void CortaParcialPuerto(App &app, PuertoImpresora &puerto)
{
    const QString &m = modelo(app);
    if (m == QLatin1String("SINCORTE"))
        return;
    Builder b;
    if (m == QLatin1String("SINCORTEPARCIAL"))
        b.bytes({ESC, 'i'});
    else if (esModelo(m, {"TMT70", "SEIKO"}))
        b.bytes({GS, 'V', 0});
    else
        b.bytes({ESC, 'm'});
    puerto.escribeBytes(b.data());
}

void ImprimeLogoSpool(App &app, const QString &tipoDocumento)
{
    WritePrinter(app, logo(app, tipoDocumento, Salida::Spool));
}

void ImprimeLogoPuerto(App &app, PuertoImpresora &puerto, const QString &tipoDocumento)
{
    puerto.escribeBytes(logo(app, tipoDocumento, Salida::Puerto));
}

} // namespace tpv
