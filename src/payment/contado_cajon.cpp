#include "payment/contado_cajon.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/movimientos_caja.h"
#include "core/registro_diario.h"
#include "payment/comandos_cajon.h"
#include "payment/comprobante_cajon.h"
#include "platform/command_catalog.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "state/ajustes_caja.h"
#include "state/parametros_moneda.h"
#include "state/estado_cajon.h"

#include <cmath>

namespace tpv {

namespace {

const db::CommandDef kComandosContado[] = {
    {"Totalzeta", 1,
     "SELECT SUM(Importe) AS Total FROM VentasSinZeta WHERE FormaPago = ? AND Z = 0 AND Caja = ? AND Tipo <> 'A'",
     nullptr, true},
    {"TotalZetaForma1", 1,
     "SELECT SUM(Importe1) AS Total FROM VentasSinZeta WHERE FormaPago = 'XXX' AND FormaPago1 = ? AND Z = 0 "
     "AND Caja = ? AND Tipo <> 'A'",
     nullptr, true},
    {"TotalZetaForma2", 1,
     "SELECT SUM(Importe2) AS Total FROM VentasSinZeta WHERE FormaPago = 'XXX' AND FormaPago2 = ? AND Z = 0 "
     "AND Caja = ? AND Tipo <> 'A'",
     nullptr, true},
    {"TotalMovCaja", 1,
     "SELECT ENTRADA, Fecha, Hora, Importe, TMOVIMI, Responsable FROM MovCaja WHERE NCaja = ? AND Z = 0",
     nullptr, true},
    {"SumaCobrosSegunTipo", 1,
     "SELECT SUM(ImporteCobrado) AS ImporteCobrado, COUNT(NDocumento) AS Ndocumentos FROM Cobros "
     "WHERE Z = ? AND FormaCobro = ? AND Ncaja = ?",
     nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosContado);

double total(App &app, const char *comando, const QVariantList &parametros, const char *campo = "Total")
{
    auto &de = app.state<DataEnvironment>();
    const QString nombre = QLatin1String(comando);
    de.rs(nombre).close();
    de.run(nombre, parametros);
    db::Recordset &rs = de.rs(nombre);
    double v = 0;
    if (!rs.eof() && !rs.isNull(QLatin1String(campo)))
        v = rs.number(QLatin1String(campo));
    rs.close();
    return v;
}

} // namespace

double CalculaContadoCaja(App &app)
{
    auto &de = app.state<DataEnvironment>();
    const QString caja = app.state<AjustesCaja>().CajaDefecto;
    double ventas = 0;
    const bool hayContado =
        BasePrincipal(app)
            .execute(TPV_SQL("SELECT Codigo FROM FormasPago WHERE Codigo = 'CON'"))
            .recordCount()
        > 0;
    if (hayContado) {
        for (const char *c : {"Totalzeta", "TotalZetaForma1", "TotalZetaForma2"})
            ventas += total(app, c, {QStringLiteral("CON"), caja});
    }
    double entradas = 0, salidas = 0;
    de.rs(QStringLiteral("TotalMovCaja")).close();
    de.run(QStringLiteral("TotalMovCaja"), {caja});
    db::Recordset &mov = de.rs(QStringLiteral("TotalMovCaja"));
    for (mov.moveFirst(); !mov.eof(); mov.moveNext()) {
        const double importe = mov.number(QStringLiteral("Importe"));
        if (!mov.isNull(QStringLiteral("ENTRADA")) && mov.yes(QStringLiteral("ENTRADA")))
            entradas += importe;
        else
            salidas += importe;
    }
    mov.close();
    de.rs(QStringLiteral("SumaCobrosSegunTipo")).close();
    de.run(QStringLiteral("SumaCobrosSegunTipo"), {0, QStringLiteral("CON"), caja});
    db::Recordset &cobros = de.rs(QStringLiteral("SumaCobrosSegunTipo"));
    if (!cobros.eof() && cobros.number(QStringLiteral("Ndocumentos")) > 0)
        entradas += cobros.number(QStringLiteral("ImporteCobrado"));
    cobros.close();
    return RedondeaDosDecimales(entradas + ventas - salidas);
}

void AjustaInicioCajaCajon(App &app)
{
    auto &c = app.state<EstadoCajon>();
    const QString signo = app.state<ParametrosMoneda>().SimboloMoneda;
    EscribeLog(app, QStringLiteral("Calculo Contado Cg"));
    const double contado = CalculaContadoCaja(app);
    double niveles = 0;
    if (c.ConCajonAuto) {
        c.ClaveComandoCajon = ClaveNivelesCajon(app);
        const double r = ConsultaNivelesCajon(app, c.ClaveComandoCajon);
        bool sinDatos = false;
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
            niveles = 999999;
        }
    }
    double diferencia = 0;
    if (niveles >= 999999)
        EscribeLog(app, QStringLiteral("Intento ajustar y el cajon devuelve 999999"));
    else
        diferencia = RedondeaDosDecimales(contado - niveles);
    const QString caja = app.state<AjustesCaja>().CajaDefecto;
    if (ExisteMovimientoCajaSinZeta(app, QStringLiteral("INICIACAJA"), caja))
        return;
    const QString textoPregunta = (diferencia > 0 ? QStringLiteral("¿Es correcto realizar una salida de ")
                                                  : QStringLiteral("¿Es correcto realizar una entrada de "))
                                  + FormateaDosDecimales(std::abs(diferencia))
                                  + QStringLiteral("€ como inicio de caja?");
    EscribeLog(app, textoPregunta);
    if (!Pregunta(app, textoPregunta, true)) {
        EscribeLog(app, QStringLiteral("Cancelar"));
        return;
    }
    if (diferencia == 0)
        return;
    const double importe = std::abs(diferencia);
    if (diferencia > 0)
        EscribeLog(app, QStringLiteral("Ajuste INICIOCAJA  por movimiento de salida backoffice CG  ") + TextoNumero(importe)
                            + u' ' + signo);
    else
        EscribeLog(app, QStringLiteral("Ajuste  INICIOCAJA  por movimiento de entrada backoffice ") + TextoNumero(importe)
                            + u' ' + signo);
    const QDateTime ahora = app.clock().now();
    MovimientoCaja m;
    m.TMOVIMI = QStringLiteral("INICIACAJA");
    m.NCaja = caja;
    m.Importe = ACentimos(importe);
    m.ENTRADA = diferencia < 0;
    m.Fecha = ahora.date();
    m.Hora = ahora.time();
    m.Responsable = QStringLiteral("Inicio caja. Ajuste inicial ") + TextoNumero(importe) + u' ' + signo;
    GrabaMovimientoCaja(app, m);
}

bool EliminaDescuadreCajon(App &app)
{
    auto &c = app.state<EstadoCajon>();
    const QString signo = app.state<ParametrosMoneda>().SimboloMoneda;
    const double contado = CalculaContadoCaja(app);
    double niveles = 0;
    if (c.ConCajonAuto) {
        c.ClaveComandoCajon = ClaveNivelesCajon(app);
        if (ConsultaNivelesCajon(app, c.ClaveComandoCajon) == -1) {
            Aviso(app, QStringLiteral("Problema en consulta niveles del cajon"));
            return true;
        }
        niveles = c.ImporteCajon;
    }
    const double diferencia = RedondeaDosDecimales(contado - niveles);
    if (diferencia > 0) {
        if (Pregunta(app, QStringLiteral("Para cuadrar las cajas , tiene que introducir en el cajon automatico ")
                              + TextoNumero(diferencia) + u' ' + signo)) {
            EscribeLog(app, QStringLiteral("Cuadre cajon automatico, Metiendo ") + TextoNumero(diferencia) + u' ' + signo);
            return IngresaDineroCuadre(app, diferencia);
        }
        return true;
    }
    if (diferencia < 0) {
        const double sobra = std::abs(diferencia);
        if (!Pregunta(app, QStringLiteral("Para cuadrar las cajas , tiene que sacar del cajon automatico ")
                               + TextoNumero(sobra) + u' ' + signo))
            return true;
        const double circulante = ConsultaCirculanteCajon(app);
        if (circulante < 0 || sobra > circulante)
            return true;
        if (DispensaImporteCajon(app, c.ClaveComandoCajon, TextoNumero(fmt::roundHalfAway(sobra * 100, 6))) == -1) {
            Aviso(app, QStringLiteral("Problema en consulta INGRESO del cajon"));
            return false;
        }
        Aviso(app, QStringLiteral("Devolucion correcta"));
        EscribeLog(app, QStringLiteral("Cuadre cajon automatico, Sacando ") + TextoNumero(sobra) + u' ' + signo);
        return true;
    }
    Aviso(app, QStringLiteral("Las cajas estan ajustadas."));
    return true;
}

bool IngresaDineroCuadre(App &app, double necesario)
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
    const double metido = RedondeaDosDecimales(c.ImporteCajon / 100);
    EscribeLog(app, QStringLiteral("Dinero introducido cuadre cajon ") + TextoNumero(metido));
    if (metido <= necesario) {
        if (metido < necesario)
            Aviso(app, QStringLiteral("El dinero introducido es menor que ") + TextoNumero(necesario)
                           + QStringLiteral(" sigue existiendo descuadre de ")
                           + TextoNumero(RedondeaDosDecimales(metido - necesario)) + u' ' + signo);
        ImprimeEntradaCuadre(app, metido, 0);
        return true;
    }
    c.ClaveComandoCajon = ClaveCortaCajon(app);
    app.state<EstadoDialogos>().ValorDevuelto = QStringLiteral("0");
    const double sobrante = RedondeaDosDecimales(metido - necesario);
    if (DispensaImporteCajon(app, c.ClaveComandoCajon, TextoNumero(fmt::roundHalfAway(sobrante * 100, 6))) == -1) {
        Aviso(app, QStringLiteral("Problema en consulta INGRESO del cajon"));
        return false;
    }
    const double total = RedondeaDosDecimales(c.ImporteCajon / 100);
    EscribeLog(app, QStringLiteral("Dinero introducido cuadre cajon devolucion auto ") + TextoNumero(total));
    ImprimeEntradaCuadre(app, 0, total);
    return true;
}

void ImprimeEntradaCuadre(App &app, double importe, double alternativo)
{
    const QString t = FormateaDosDecimales(importe > 0 ? importe : alternativo);
    try {
        ImprimeComprobanteCuadre(app, t, QStringLiteral("Entrada para cuadre caja "), QStringLiteral("Cuadre manual"),
                                 QStringLiteral("Ajuste cuadre caja "));
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("ImprimeEntradaCuadre ") + QString::fromUtf8(e.what()));
    }
}

} // namespace tpv
