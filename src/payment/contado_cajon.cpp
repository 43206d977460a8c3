/*
 * Works out how much cash the till should hold and compares it with what the cash machine reports.
 * CalculaContadoCaja gives the expected figure; AjustaInicioCajaCajon books the difference as a
 * movement, while EliminaDescuadreCajon moves real money in or out of the machine instead. Machine
 * commands share EstadoCajon: the command key is stored in ClaveComandoCajon before the call, and
 * an amount is read from ImporteCajon after it, so each result must be taken before the next
 * command. Amounts are whole cents throughout, and a positive difference means that the machine
 * holds less than expected.
 */
#include "payment/contado_cajon.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/movimientos_caja.h"
#include "core/registro_diario.h"
#include "core/venta_contada.h"
#include "payment/comandos_cajon.h"
#include "payment/comprobante_cajon.h"
#include "printing/comprobante_caja.h"
#include "platform/command_catalog.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/ajustes_caja.h"
#include "state/parametros_moneda.h"
#include "state/estado_cajon.h"

#include <cmath>

namespace tpv {

namespace {

// The placeholders are the payment method and then the till, in that order in all three commands.
// The first sums sales with a single method; the other two sum the halves of split sales ("XXX"),
// so no sale is counted twice. A split sale of 30.00 in cash and 20.00 by card adds only its
// 30.00. The names are repeated as text in CalculaContadoCaja and must stay equal.
const db::CommandDef kComandosContado[] = {
    {"Totalzeta", 1,
     "SELECT SUM(Importe) AS Total FROM VentasSinZeta WHERE FormaPago = ? AND Z = 0 AND Caja = ? AND " TPV_CUENTA_COMO_VENTA,
     nullptr, true},
    {"TotalZetaForma1", 1,
     "SELECT SUM(Importe1) AS Total FROM VentasSinZeta WHERE FormaPago = 'XXX' AND FormaPago1 = ? AND Z = 0 "
     "AND Caja = ? AND " TPV_CUENTA_COMO_VENTA,
     nullptr, true},
    {"TotalZetaForma2", 1,
     "SELECT SUM(Importe2) AS Total FROM VentasSinZeta WHERE FormaPago = 'XXX' AND FormaPago2 = ? AND Z = 0 "
     "AND Caja = ? AND " TPV_CUENTA_COMO_VENTA,
     nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosContado);

// Runs a registered command and returns its one figure in cents. The recordset belongs to the
// shared DataEnvironment and outlives this call, so it is closed before the run and again after
// reading.
Centimos total(App &app, const char *comando, const QVariantList &parametros, const char *campo = "Total")
{
    auto &de = app.state<DataEnvironment>();
    const QString nombre = QLatin1String(comando);
    de.rs(nombre).close();
    de.run(nombre, parametros);
    db::Recordset &rs = de.rs(nombre);
    Centimos v = 0;
    // SUM over no rows gives one row holding NULL, not an empty result, so both cases are tested
    // and count as 0.
    if (!rs.eof() && !rs.isNull(QLatin1String(campo)))
        v = ACentimos(rs.number(QLatin1String(campo)));
    rs.close();
    return v;
}

} // namespace

Centimos CalculaContadoCaja(App &app)
{
    const QString caja = app.state<AjustesCaja>().CajaDefecto;
    Centimos ventas = 0;
    // Without a "CON" row among the payment methods, sales add nothing and only the cash movements
    // count.
    const bool hayContado =
        BasePrincipal(app)
            .execute(TPV_SQL("SELECT Codigo FROM FormasPago WHERE Codigo = 'CON'"))
            .recordCount()
        > 0;
    if (hayContado) {
        for (const char *c : {"Totalzeta", "TotalZetaForma1", "TotalZetaForma2"})
            ventas += total(app, c, {QStringLiteral("CON"), caja});
    }
    const MovimientosPeriodoCaja movimientos = MovimientosCajaSinZeta(app, caja);
    // With entries of 100.00, cash sales of 250.00 and exits of 40.00 the result is 31000 cents.
    return movimientos.Entradas + ventas - movimientos.Salidas;
}

void AjustaInicioCajaCajon(App &app)
{
    auto &c = app.state<EstadoCajon>();
    const QString signo = app.state<ParametrosMoneda>().SimboloMoneda;
    EscribeLog(app, QStringLiteral("Calculo Contado Cg"));
    const Centimos contado = CalculaContadoCaja(app);
    // A machine that gave no levels reads as holding this much: no adjustment.
    constexpr Centimos kSinNiveles = 99999900;
    Centimos niveles = 0;
    // Without an automatic machine the levels stay 0, so the whole expected cash becomes the
    // difference.
    if (c.ConCajonAuto) {
        c.ClaveComandoCajon = ClaveNivelesCajon(app);
        const double r = ConsultaNivelesCajon(app, c.ClaveComandoCajon);
        bool sinDatos = false;
        // -1 is the failed query. A machine that answers but reports 0 is treated the same way, as
        // one that gave no data.
        if (r == -1) {
            Aviso(app, QStringLiteral("Problema en consulta niveles del cajon"));
            sinDatos = true;
        } else {
            niveles = c.ImporteCajon;
            sinDatos = niveles == 0;
        }
        if (sinDatos) {
            EscribeLog(app, QStringLiteral("error al sacar datos del cajon"));
            EscribeLog(app, QStringLiteral("no se arranco a tiempo"));
            niveles = kSinNiveles;
        }
    }
    Centimos diferencia = 0;
    // The limit is 999999.00 in cents. At or above it the difference stays 0, so a machine that
    // did not answer cannot cause a huge opening movement.
    if (niveles >= kSinNiveles)
        EscribeLog(app, QStringLiteral("Intento ajustar y el cajon devuelve 999999"));
    else
        diferencia = contado - niveles;
    const QString caja = app.state<AjustesCaja>().CajaDefecto;
    // One opening movement for each open period: once it exists, later calls end here without
    // asking.
    if (ExisteMovimientoCajaSinZeta(app, QStringLiteral("INICIACAJA"), caja))
        return;
    // The sign only selects the wording; the amount shown has none. Expected 310.00 against 300.00
    // in the machine gives +10.00 and asks about an exit, which brings the expected cash down to
    // the machine's level.
    const QString textoPregunta = (diferencia > 0 ? QStringLiteral("¿Es correcto realizar una salida de ")
                                                  : QStringLiteral("¿Es correcto realizar una entrada de "))
                                  + FormateaCentimos(std::abs(diferencia))
                                  + QStringLiteral("€ como inicio de caja?");
    EscribeLog(app, textoPregunta);
    if (!Pregunta(app, textoPregunta, true)) {
        EscribeLog(app, QStringLiteral("Cancelar"));
        return;
    }
    // Tested after the question, so the operator is asked even when there is nothing to book.
    if (diferencia == 0)
        return;
    const Centimos importe = std::abs(diferencia);
    const QString textoImporte = TextoNumero(DeCentimos(importe));
    if (diferencia > 0)
        EscribeLog(app, QStringLiteral("Ajuste INICIOCAJA  por movimiento de salida backoffice CG  ") + textoImporte
                            + u' ' + signo);
    else
        EscribeLog(app, QStringLiteral("Ajuste  INICIOCAJA  por movimiento de entrada backoffice ") + textoImporte
                            + u' ' + signo);
    const QDateTime ahora = app.clock().now();
    MovimientoCaja m;
    m.TMOVIMI = QStringLiteral("INICIACAJA");
    m.NCaja = caja;
    m.Importe = importe;
    // The amount is stored unsigned and this flag carries the direction: an entry when the machine
    // holds more than expected.
    m.ENTRADA = diferencia < 0;
    m.Fecha = ahora.date();
    m.Hora = ahora.time();
    m.Responsable = QStringLiteral("Inicio caja. Ajuste inicial ") + textoImporte + u' ' + signo;
    GrabaMovimientoCaja(app, m);
}

// Returns true also when the operator declines, the levels cannot be read or the payout is not
// possible; false is kept for a deposit or payout that was tried and failed.
bool EliminaDescuadreCajon(App &app)
{
    auto &c = app.state<EstadoCajon>();
    const QString signo = app.state<ParametrosMoneda>().SimboloMoneda;
    const Centimos contado = CalculaContadoCaja(app);
    Centimos niveles = 0;
    if (c.ConCajonAuto) {
        c.ClaveComandoCajon = ClaveNivelesCajon(app);
        if (ConsultaNivelesCajon(app, c.ClaveComandoCajon) == -1) {
            Aviso(app, QStringLiteral("Problema en consulta niveles del cajon"));
            return true;
        }
        niveles = c.ImporteCajon;
    }
    const Centimos diferencia = contado - niveles;
    // The machine is short: the operator must put the missing cash in, and the deposit decides the
    // result.
    if (diferencia > 0) {
        if (Pregunta(app, QStringLiteral("Para cuadrar las cajas , tiene que introducir en el cajon automatico ")
                              + TextoNumero(DeCentimos(diferencia)) + u' ' + signo)) {
            EscribeLog(app, QStringLiteral("Cuadre cajon automatico, Metiendo ") + TextoNumero(DeCentimos(diferencia)) + u' '
                                + signo);
            return IngresaDineroCuadre(app, diferencia);
        }
        return true;
    }
    if (diferencia < 0) {
        const Centimos sobra = std::abs(diferencia);
        if (!Pregunta(app, QStringLiteral("Para cuadrar las cajas , tiene que sacar del cajon automatico ")
                               + TextoNumero(DeCentimos(sobra)) + u' ' + signo))
            return true;
        const double circulante = ConsultaCirculanteCajon(app);
        // A negative figure is no usable answer, and a surplus above the circulating cash cannot
        // be paid in full. Neither case starts a payout.
        if (circulante < 0 || sobra > ACentimos(circulante))
            return true;
        // The machine takes the amount as text in whole cents: 12.50 goes out as "1250".
        if (DispensaImporteCajon(app, c.ClaveComandoCajon, QString::number(sobra)) == -1) {
            Aviso(app, QStringLiteral("Problema en consulta INGRESO del cajon"));
            return false;
        }
        Aviso(app, QStringLiteral("Devolucion correcta"));
        EscribeLog(app, QStringLiteral("Cuadre cajon automatico, Sacando ") + TextoNumero(DeCentimos(sobra)) + u' ' + signo);
        return true;
    }
    Aviso(app, QStringLiteral("Las cajas estan ajustadas."));
    return true;
}

// Takes in cash, keeps what is needed and pays the rest back. With 1000 cents needed and 2000 put
// in, 1000 are returned; with 700 put in, they stay in the machine and the message shows the
// remaining gap as -3.
bool IngresaDineroCuadre(App &app, Centimos necesario)
{
    auto &c = app.state<EstadoCajon>();
    const QString signo = app.state<ParametrosMoneda>().SimboloMoneda;
    app.state<EstadoDialogos>().TextoMensaje = QStringLiteral("Indroduzca el dinero y se devolvera el sobrante");
    frmmensajetiemposhow(app);
    c.ClaveComandoCajon = ClaveCortaCajon(app);
    if (IngresaFondosCajon(app, c.ClaveComandoCajon) == -1) {
        Aviso(app, QStringLiteral("Problema en consulta INGRESO del cajon"));
        return false;
    }
    // Copied now because the payout below leaves its own amount in the same field.
    const Centimos metido = c.ImporteCajon;
    EscribeLog(app, QStringLiteral("Dinero introducido cuadre cajon ") + TextoNumero(DeCentimos(metido)));
    // An exact or short deposit has nothing to give back, so it ends here with its receipt; only a
    // short one also warns.
    if (metido <= necesario) {
        if (metido < necesario)
            Aviso(app, QStringLiteral("El dinero introducido es menor que ") + TextoNumero(DeCentimos(necesario))
                           + QStringLiteral(" sigue existiendo descuadre de ")
                           + TextoNumero(DeCentimos(metido - necesario)) + u' ' + signo);
        ImprimeEntradaCuadre(app, metido, 0);
        return true;
    }
    // The payout is a command of its own and gets a new key.
    c.ClaveComandoCajon = ClaveCortaCajon(app);
    const Centimos sobrante = metido - necesario;
    if (DispensaImporteCajon(app, c.ClaveComandoCajon, QString::number(sobrante)) == -1) {
        Aviso(app, QStringLiteral("Problema en consulta INGRESO del cajon"));
        return false;
    }
    const Centimos total = c.ImporteCajon;
    EscribeLog(app, QStringLiteral("Dinero introducido cuadre cajon devolucion auto ") + TextoNumero(DeCentimos(total)));
    ImprimeEntradaCuadre(app, 0, total);
    return true;
}

// The first amount wins when it is above zero, otherwise the second is used; callers pass 0 for
// the one that does not apply.
void ImprimeEntradaCuadre(App &app, Centimos importe, Centimos alternativo)
{
    // Formatted once, so the printed receipt and the e-mailed copy show the same figure.
    const QString t = FormateaCentimos(importe > 0 ? importe : alternativo);
    const QString tipo = QStringLiteral("Entrada para cuadre caja ");
    const QString concepto = QStringLiteral("Cuadre manual");
    const QString observaciones = QStringLiteral("Ajuste cuadre caja ");
    // Errors end in the log: the money has already moved, and a failed receipt must not turn the
    // balancing into a failure.
    try {
        ImprimeComprobanteCuadre(app, t, tipo, concepto, observaciones);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("ImprimeEntradaCuadre ") + QString::fromUtf8(e.what()));
    }
    // The e-mailed copy goes even when the printer failed.
    try {
        EnviaComprobanteCajaEmail(app, [&] { AgregaComprobanteCuadreInforme(app, t, tipo, concepto, observaciones); });
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("ImprimeEntradaCuadre ") + QString::fromUtf8(e.what()));
    }
}

} // namespace tpv
