/*
 * Writes till cash movements for what the cash machine reports and prints a receipt with them.
 * Some functions get the amount from the caller, others read it from the first line of an answer
 * or withdrawal file; both ways end in graba, which stores the amount without sign and the
 * direction in ENTRADA. Booking comes before receipt and e-mail, so trouble with those leaves the
 * movement stored. The texts GrabaDescuadreCajon stores are what DescuadreCajonRegistrado searches
 * for, so the two must change together.
 */
#include "payment/movimientos_cajon.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/movimientos_caja.h"
#include "core/registro_diario.h"
#include "payment/comprobante_cajon.h"
#include "printing/comprobante_caja.h"
#include "payment/marco_cajon.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "platform/wait.h"
#include "state/parametros_cobro.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <optional>

namespace tpv {

namespace {

// Blank or unreadable text gives no value instead of 0, so callers can tell a missing figure from
// a reported zero.
std::optional<double> numeroMovimientosCajon(const QString &t)
{
    if (t.trimmed().isEmpty())
        return std::nullopt;
    return fmt::parseNumber(t.trimmed());
}

// The sign of importe is dropped here and entrada alone says which way the money went: an
// imbalance of -250 with entrada true is stored as 250 in. A caller must therefore choose entrada
// itself.
void graba(App &app, const QString &tipo, Centimos importe, bool entrada, const QString &responsable)
{
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const QDateTime ahora = app.clock().now();
    MovimientoCaja m;
    m.Z = 0;
    m.TMOVIMI = tipo;
    m.NCaja = app.state<AjustesCaja>().CajaDefecto;
    m.Importe = std::abs(importe);
    m.ENTRADA = entrada;
    m.Fecha = ahora.date();
    m.Hora = ahora.time();
    m.Responsable = responsable;
    GrabaMovimientoCaja(app, m);
}

// The e-mailed copy of a booked movement's receipt; the booking stands
// whatever happens to it.
void correoMovimiento(App &app, Centimos importe, const QString &concepto, const QString &observaciones)
{
    try {
        EnviaComprobanteCajaEmail(app, [&] { AgregaComprobanteInforme(app, TextoNumero(DeCentimos(importe)), concepto, observaciones); });
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Correo movimiento cajon ") + TextoErrorRegistro(e));
    }
}

// One booking of the menu or the float collection with its receipt; the
// menu's also goes by e-mail.
void fondos(App &app, const QString &tipo, Centimos importe, bool entrada, const QString &responsable,
            const QString &concepto, bool correo)
{
    // The stored Responsable is the text plus the amount in currency units, while the e-mail below
    // gets the bare text. If the booking throws, neither receipt nor e-mail goes out.
    graba(app, tipo, importe, entrada, responsable + TextoNumero(DeCentimos(importe)));
    ImprimeComprobanteMovimiento(app, entrada ? QStringLiteral("Entrada de fondos") : QStringLiteral("Retirada de fondos"),
                                 concepto, TextoNumero(DeCentimos(importe)));
    // correoMovimiento catches its own errors, so a failed e-mail for the exit does not keep the
    // entry of the same answer from being booked.
    if (correo)
        correoMovimiento(app, importe, concepto, responsable);
}

} // namespace

// Errors of the booking are handled inside, so a caller such as grabaRetiradaStaker carries on
// after it and gets no exception for a failed booking.
void GrabaRetiradaCassette(App &app, Centimos importe, bool monedas)
{
    if (importe == 0)
        return;
    try {
        graba(app, QStringLiteral("RETIRADA_CASSETTE"), importe, false,
              (monedas ? QStringLiteral("Retirada de staker monedas") : QStringLiteral("Retirada de staker"))
                  + TextoNumero(DeCentimos(std::abs(importe))));
        ImprimeComprobanteMovimiento(app, QStringLiteral("Retirada de cassette"), QStringLiteral("Retirada de cassette"),
                                     FormateaCentimos(std::abs(importe)));
        EscribeLog(app, QStringLiteral("Mov salida Retirada cassette por ") + TextoNumero(DeCentimos(importe)));
    } catch (const std::exception &) {
        const QString aviso = QStringLiteral("No se ha podido registrar la salida del cassete") + u'\r'
                              + QStringLiteral("Seria necesario realizar una salida por valor de ") + FormateaDosDecimales(importe)
                              + QStringLiteral(" para no descuadrar la caja");
        EscribeLog(app, aviso);
        AvisoImportante(app, aviso);
    }
}

// Uses the same RETIRADA_CASSETTE type as the cassette withdrawals; the text in Responsable is
// what tells them apart. There is no test for 0 here: such an amount is booked and printed as
// well.
void GrabaRetiradaHopperMixto(App &app, Centimos importe)
{
    try {
        graba(app, QStringLiteral("RETIRADA_CASSETTE"), importe, false,
              QStringLiteral("Retirada hopper mixto ") + TextoNumero(DeCentimos(std::abs(importe))));
        ImprimeComprobanteMovimiento(app, QStringLiteral("Retirada hopper mixto cassette"),
                                     QStringLiteral("Retirada hopper mixto"), FormateaCentimos(std::abs(importe)));
        EscribeLog(app, QStringLiteral("Mov salida Retirada hopper mixto por ") + TextoNumero(DeCentimos(importe)));
    } catch (const std::exception &) {
        AvisoImportante(app, QStringLiteral("No se ha podido registrar la salida del hopper mixto") + u'\r'
                                 + QStringLiteral("Seria necesario realizar acceder a opciones de cajon -> Eliminar "
                                                  "descuadre caja automatica - Palvo"));
        EscribeLog(app, QStringLiteral("No se ha podido registrar la salida del hopper mixto. Seria necesario realizar "
                                       "una salida por valor de ")
                            + TextoNumero(DeCentimos(importe)) + QStringLiteral(" para no descuadrar la caja"));
    }
}

void GrabaFondosMenuCajon(App &app, const QString &ruta)
{
    try {
        const QString linea = LeePrimeraLineaCajon(ruta);
        // The whole path is searched, folders included, and capitals matter. The result changes
        // the movement type and the texts, not the way the amounts are read.
        const bool cierre = ruta.contains(QLatin1String("CIERRE"));
        const QString tipo = cierre ? QStringLiteral("ZETA_CASHLOGIC") : QStringLiteral("MENU_CAJON");
        const QString textoSalida =
            cierre ? QStringLiteral("Salida fondos CIERRE / FONDO CAJA") : QStringLiteral("Salida menu cajon  ");
        const QString textoEntrada =
            cierre ? QStringLiteral("Entrada fondos CIERRE / FONDO CAJA") : QStringLiteral("Entrada menu cajon ");
        if (linea.isEmpty())
            return;
        const QString t = app.state<ParametrosCobro>().CajonTipo;
        std::optional<double> salida, entrada;
        // These types answer with fields parted by @. The 7 and 6 characters skipped are the
        // lengths of the marks ENTRADA and SALIDA: in "x@ENTRADA5000@SALIDA2000" the entry is 5000
        // and the exit 2000, both in cents.
        if (t == u"2" || t == u"9") {
            const QStringList campos = linea.split(u'@');
            if (campos.size() < 3)
                return;
            entrada = numeroMovimientosCajon(campos[1].mid(7));
            salida = numeroMovimientosCajon(campos[2].mid(6));
        } else {
            // The other types give one figure, between the first # and the next, and it is an
            // exit; entrada stays without a value and no entry is booked.
            if (!linea.contains(u'#'))
                return;
            salida = numeroMovimientosCajon(linea.section(u'#', 1, 1));
            // Except for type "8" the figure is in currency units. It is raised to cents so that
            // the division by 100 below fits both formats: 12.5 becomes 1250 and is booked as
            // 12.50.
            if (salida && t != u"8")
                *salida *= 100;
        }
        // The exit is booked before the entry. If booking the exit throws, the entry of the same
        // answer is not booked.
        if (salida) {
            const Centimos importe = ACentimos(std::abs(*salida / 100));
            if (importe != 0)
                fondos(app, tipo, importe, false, textoSalida, tipo, true);
        }
        if (entrada) {
            const Centimos importe = ACentimos(std::abs(*entrada / 100));
            // An amount that comes to 0 cents leaves no movement and no receipt.
            if (importe != 0)
                fondos(app, tipo, importe, true, textoEntrada, tipo, true);
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("GrabaFondosMenuCajon ") + TextoErrorRegistro(e));
    }
}

void GrabaFondosZetaCajon(App &app, const QString &ruta)
{
    try {
        const QString linea = LeePrimeraLineaCajon(ruta);
        if (linea.isEmpty())
            return;
        const QStringList campos = linea.split(u'@');
        if (campos.size() < 3)
            return;
        const QString concepto = QStringLiteral("CIERRE / FONDO CAJA");
        // The value marked ENTRADA left the till, the one marked SALIDA came in.
        if (const auto e = numeroMovimientosCajon(campos[1].mid(7))) {
            // The directions are the reverse of those in GrabaFondosMenuCajon:
            // "x@ENTRADA5000@SALIDA2000" books 50.00 out here and 20.00 in below.
            const Centimos importe = ACentimos(std::abs(*e / 100));
            if (importe != 0)
                fondos(app, QStringLiteral("ZETA_CASHLOGIC"), importe, false, QStringLiteral("salida fondos z cajon "),
                       concepto, false);
        }
        // Takes the rest of the line after the second @, not just the third field, and then skips
        // the mark SALIDA.
        const auto s = numeroMovimientosCajon(linea.section(u'@', 2).mid(6));
        if (!s)
            return;
        const Centimos importe = ACentimos(std::abs(*s / 100));
        if (importe != 0)
            fondos(app, QStringLiteral("ZETA_CASHLOGIC"), importe, true, QStringLiteral("Entrada fondos Z cajon "),
                   concepto, false);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("GrabaFondosZetaCajon ") + TextoErrorRegistro(e));
    }
}

// A withdrawal the drawer's program left in the file `ruta`: the file is
// taken away, its amount recorded as a cassette withdrawal (of coins or of
// notes) and logged after `textoLog`.
static void grabaRetiradaStaker(App &app, const QString &ruta, bool monedas, const QString &textoLog)
{
    const QString linea = LeePrimeraLineaCajon(ruta);
    // The file goes before its amount is checked, so the same withdrawal cannot be found and
    // booked again at the next look.
    QFile::remove(ruta);
    const auto importe = numeroMovimientosCajon(linea);
    // The exception ends the look in MirarSiHayMovStaker, which logs it. If it came from the notes
    // file, the coins file stays in place for the next call.
    if (!importe)
        throw std::runtime_error(QFileInfo(ruta).fileName().toStdString() + " no es un número");
    // The file holds currency units, not cents: a line "20" is booked as 2000 cents.
    GrabaRetiradaCassette(app, ACentimos(*importe), monedas);
    platform::sleepKeepingAlive(500);
    EscribeLog(app, textoLog + linea);
}

void MirarSiHayMovStaker(App &app)
{
    const auto tipo = fmt::parseNumber(app.state<ParametrosCobro>().CajonTipo);
    const bool c5 = QFile::exists(app.folder().file(QStringLiteral("palvoglory_c5.dat")));
    // The till must serve the machine in either case; the type or the palvoglory_c5.dat file then
    // lets it through. A CajonTipo that is not a number just fails the type test.
    if (!((tipo && (*tipo == 6 || *tipo == 8)) || c5) || !app.state<AjustesCajonAutomatico>().CajonServidor)
        return;
    try {
        const QString billetes = app.folder().file(QStringLiteral("valor_retirada_staker.dat"));
        if (QFile::exists(billetes)) {
            // While STAKER_NO.DAT exists, a notes withdrawal is logged and its file deleted
            // without a booking. The coins file below does not depend on it.
            if (QFile::exists(app.folder().file(QStringLiteral("STAKER_NO.DAT")))) {
                EscribeLog(app, QStringLiteral("Encontramos retirada staker pero no se puede ejecutar"));
                QFile::remove(billetes);
            } else {
                grabaRetiradaStaker(app, billetes, false, QStringLiteral("Encontramos retirada staker"));
            }
        }
        const QString monedas = app.folder().file(QStringLiteral("valor_retirada_staker_monedas.dat"));
        if (QFile::exists(monedas)) {
            grabaRetiradaStaker(app, monedas, true, QStringLiteral("Encontramos retirada staker monedas"));
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Fallo en MirarSiHayMovStaker. ") + TextoErrorRegistro(e));
    }
}

// Errors are left to the caller: RegistraRespuestaPagoCajon catches them to keep the booking for a
// later try. An extra of 0 does nothing.
void GrabaDescuadreCajon(App &app, Centimos extra, const QString &clave)
{
    if (extra > 0) {
        graba(app, QStringLiteral("DESCUADRE_CAJON"), extra, false, QStringLiteral("Fondos añadidos en doc ") + clave);
        EscribeLog(app, QStringLiteral("Fondos pagos manuales  ") + TextoNumero(DeCentimos(extra)) + clave);
        ImprimeComprobanteMovimiento(app, QStringLiteral("Anadir fondos"), QStringLiteral("Añadir fondos"),
                                     TextoNumero(DeCentimos(std::abs(extra))));
        correoMovimiento(app, extra, QStringLiteral("Anadir fondos"), QStringLiteral("Fondos añadidos en doc ") + clave);
    } else if (extra < 0) {
        // The negative amount is passed as it is, since graba drops the sign: -250 is stored as
        // 250 with ENTRADA true.
        graba(app, QStringLiteral("DESCUADRE_CAJON"), extra, true, QStringLiteral("Pago manual en doc ") + clave);
        ImprimeComprobanteMovimiento(app, QStringLiteral("Salida fondos"), QStringLiteral("Cobro manual"),
                                     TextoNumero(DeCentimos(extra)));
        correoMovimiento(app, extra, QStringLiteral("Cobro manual"), QStringLiteral("Cobro manual doc ") + clave);
        EscribeLog(app, QStringLiteral("Fondos que pagados manualmente  ") + TextoNumero(DeCentimos(extra)) + clave);
    }
}

// Compares the full Responsable text, so the wording and the key must match what
// GrabaDescuadreCajon stored. It lets a retry see that the movement was stored although a later
// step, such as the receipt, failed.
bool DescuadreCajonRegistrado(App &app, const QString &clave)
{
    return !SesionPrincipal(app)
                .query(TPV_SQL("SELECT Responsable FROM MovCaja WHERE TMOVIMI = 'DESCUADRE_CAJON' AND "
                               "(Responsable = ? OR Responsable = ?)"),
                       {QStringLiteral("Fondos añadidos en doc ") + clave, QStringLiteral("Pago manual en doc ") + clave})
                .isEmpty();
}

} // namespace tpv
