/*
 * Fills TextosTicket with the receipt's text lines and applies them to document layouts.
 * CargaDefinicionTicket reads the till's own lines, adds the missing layout fields through
 * ActualizaCabecerasFactura and then reads the shared groups one by one. PonTextosTicketEnFormato
 * later puts the till's lines into a loaded layout, in memory only, and does nothing until
 * DefinicionesCargadas is set. The two remaining functions decide which shared lines a document
 * uses.
 */
#include "printing/definicion_ticket.h"

#include "core/base_principal.h"
#include "state/formato_factura.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/dialecto_sql.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "platform/command_catalog.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "state/ajustes_dispositivos.h"
#include "state/parametros_pantalla_ventas.h"

namespace tpv {

namespace {

// DataEnvironment runs these by name, so the names must match the strings passed to run() below.
// The first query leaves out the customer, pre-ticket and display prefixes, so that those rows do
// not also come out as header or footer lines. The inserts bind TipoDato, Texto and NFactura in
// that order; the other columns are fixed.
const db::CommandDef kComandosDefinicionTicket[] = {
    {"DefTiGlobal", 1,
     "SELECT * FROM DeftiGlobal WHERE cabecera = ? AND codigolugar NOT LIKE 'client%' AND codigolugar NOT LIKE "
     "'PRETICKET%' AND codigolugar NOT LIKE 'VISOR%' ORDER BY codigolugar",
     nullptr, true},
    {"DeftiGlobalClientes", 1, "SELECT * FROM DeftiGlobal WHERE codigolugar LIKE 'cliente%' ORDER BY codigolugar",
     nullptr, true},
    {"DeftiGlobalPre", 1, "SELECT * FROM DeftiGlobal WHERE codigolugar LIKE 'PRETICKET%' ORDER BY codigolugar",
     nullptr, true},
    {"deftivISORpUBLI", 1, "SELECT * FROM DeftiGlobal WHERE codigolugar LIKE 'VISOR%' ORDER BY codigolugar",
     nullptr, true},
    {"AñadeFacturaCabecera", 1,
     "INSERT INTO FacturaCabecera (TipoDato, Texto, Tamano, NFactura, Negrita, Fuente, Fila, FormatoDecimal, "
     "EsNumero, Columna, Color, Alto) VALUES (?, ?, 9, ?, 0, 'Arial', 0, 0, 0, 0, '0', 0)",
     nullptr, false},
    {"AñadeFacturaPie", 1,
     "INSERT INTO FacturaPie (TipoDato, Texto, Tamano, NFactura, Negrita, Fuente, Fila, FormatoDecimal, "
     "EsNumero, Columna, Color, Alto) VALUES (?, ?, 9, ?, 0, 'Arial', 0, 0, 0, 0, '0', 0)",
     nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosDefinicionTicket);

// A Null in a definition row is an error and not an empty text: the exception ends the load at
// that row.
[[noreturn]] void nuloDefTi(const QString &columna)
{
    throw db::DbError(db::ErrorKind::Other, QStringLiteral("Uso no válido de Null (%1)").arg(columna));
}

QString textoDefTi(const db::Recordset &rs, const QString &columna)
{
    if (rs.isNull(columna))
        nuloDefTi(columna);
    return rs.text(columna);
}

bool siDefTi(const db::Recordset &rs, const QString &columna)
{
    if (rs.isNull(columna))
        nuloDefTi(columna);
    return rs.yes(columna);
}

// Runs a group's command and copies its rows into `grupo` as they are read,
// so that a failure keeps the rows copied before it; `fila` counts them for
// the day log.
void leeGrupoDefTi(App &app, const QString &comando, const QVariantList &parametros, QList<DefinicionTicket> &grupo,
                   bool &hay, int &fila)
{
    auto &de = app.state<DataEnvironment>();
    // A read that threw halfway never reached the close at the end of this function, so the
    // recordset may still be open from an earlier load.
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
    de.run(comando, parametros);
    db::Recordset &rs = de.rs(comando);
    // Cleared only once the command has run, so a command that throws leaves the group's previous
    // lines in place.
    grupo.clear();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        // The zero-based row about to be read, so a failure in it is logged with its own number.
        fila = int(grupo.size());
        DefinicionTicket d;
        d.CodigoLugar = textoDefTi(rs, QStringLiteral("CodigoLugar"));
        d.Texto = textoDefTi(rs, QStringLiteral("linea"));
        d.Negrita = siDefTi(rs, QStringLiteral("Negrita"));
        d.Expandido = siDefTi(rs, QStringLiteral("Expandido"));
        grupo.append(d);
        // Only ever set to true here, so a caller that wants a fresh answer clears it first.
        hay = true;
    }
    rs.close();
}

bool existeCampoDefTi(App &app, const QString &sql, int numero, const QString &tipo)
{
    auto &c1 = BasePrincipal(app);
    return !c1.execute(sql, {numero, tipo}).isEmpty();
}

} // namespace

// Checks 10 x 6 header and 5 x 5 footer fields and inserts just those not found, so existing rows
// keep their position, font and text. A new field gets a provisional text such as "Linea3", which
// PonTextosTicketEnFormato replaces in memory.
void ActualizaCabecerasFactura(App &app)
{
    auto &de = app.state<DataEnvironment>();
    const QString &cabecera =
        TPV_SQL("SELECT NFactura FROM FacturaCabecera WHERE NFactura = ? AND TipoDato = ?");
    const QString &pie = TPV_SQL("SELECT NFactura FROM FacturaPie WHERE NFactura = ? AND TipoDato = ?");
    for (int numero = 1; numero <= 10; ++numero)
        for (int n = 1; n <= 6; ++n) {
            const QString tipo = QStringLiteral("CABECERA") + QString::number(n);
            // The query binds number then type, while the insert binds type, text, number.
            if (!existeCampoDefTi(app, cabecera, numero, tipo))
                de.run(QStringLiteral("AñadeFacturaCabecera"),
                       {tipo, QStringLiteral("Linea") + QString::number(n), numero});
        }
    for (int numero = 1; numero <= 5; ++numero)
        for (int n = 1; n <= 5; ++n) {
            const QString tipo = QStringLiteral("PIE") + QString::number(n);
            if (!existeCampoDefTi(app, pie, numero, tipo))
                de.run(QStringLiteral("AñadeFacturaPie"), {tipo, QStringLiteral("Linea") + QString::number(n), numero});
        }
}

// One try covers the whole load, so the order decides what survives a failure: steps before it
// keep their results, later ones do not run.
void CargaDefinicionTicket(App &app)
{
    auto &tt = app.state<TextosTicket>();
    // Declared outside the try because the log message in the catch reads it.
    int fila = 0;
    try {
        db::Recordset rs = app.state<DataEnvironment>().Connection2().execute(
            TPV_SQL_LOCAL("SELECT Expandido, Linea as texto, Mostrar, Negrita FROM DefTi ORDER BY cod"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext(), ++fila) {
            // The array has 11 places, so a twelfth row (`fila` 11) throws before
            // DefinicionesCargadas is set. With fewer rows the remaining places are left
            // untouched.
            if (fila >= int(tt.DefinicionesTicket.size()))
                throw db::DbError(db::ErrorKind::Other, QStringLiteral("El subíndice está fuera del intervalo"));
            DefinicionTicket &d = tt.DefinicionesTicket[size_t(fila)];
            d.Texto = textoDefTi(rs, QStringLiteral("texto"));
            d.Mostrar = siDefTi(rs, QStringLiteral("Mostrar"));
            d.Negrita = siDefTi(rs, QStringLiteral("Negrita"));
            d.Expandido = siDefTi(rs, QStringLiteral("Expandido"));
        }
        // Set before the layout tables are touched, so the till's own texts still reach the
        // layouts if adding fields fails.
        tt.DefinicionesCargadas = true;
        ActualizaCabecerasFactura(app);

        // The yes and no values pass through TraduceSql before they are bound to `cabecera`; the
        // same command then runs twice, for the header lines and for the footer lines.
        const QString sino = TraduceSql(app, QStringLiteral("-1"));
        const QString no = TraduceSql(app, QStringLiteral("0"));
        tt.HayLineasPieLugar = false;
        tt.HayLineasCabeceraLugar = false;
        fila = 0;
        leeGrupoDefTi(app, QStringLiteral("DefTiGlobal"), {sino.toInt()}, tt.LineasCabeceraLugar,
                      tt.HayLineasCabeceraLugar, fila);
        leeGrupoDefTi(app, QStringLiteral("DefTiGlobal"), {no.toInt()}, tt.LineasPieLugar, tt.HayLineasPieLugar, fila);
        leeGrupoDefTi(app, QStringLiteral("DeftiGlobalClientes"), {}, tt.LineasCliente, tt.HayLineasCliente, fila);
        tt.HayLineasPreticket = false;
        leeGrupoDefTi(app, QStringLiteral("DeftiGlobalPre"), {}, tt.LineasPreticket, tt.HayLineasPreticket, fila);
        // Needed only by the helper's signature: for the display the emptiness of the list is what
        // counts.
        bool hayVisor = false;
        leeGrupoDefTi(app, QStringLiteral("deftivISORpUBLI"), {}, tt.LineasVisor, hayVisor, fila);
        if (tt.LineasVisor.isEmpty())
            app.state<AjustesDispositivos>().VisorPubli = 0;
    } catch (const std::exception &e) {
        // The row belongs to the group being read. If a group's command itself failed, it is still
        // the number left by the step before.
        EscribeLog(app, QStringLiteral("Error en la def n de ticket ") + QString::number(fila) + QChar(13) + TextoErrorRegistro(e));
    }
}

void PonTextosTicketEnFormato(App &app, int numero, FormatoDocumento &formato)
{
    const auto &tt = app.state<TextosTicket>();
    if (!tt.DefinicionesCargadas)
        return;
    auto texto = [&](int i) {
        const DefinicionTicket &d = tt.DefinicionesTicket[size_t(i)];
        return d.Mostrar ? d.Texto.trimmed() : QString();
    };
    // Layouts 6 to 10 get header texts only, and a number outside 1 to 10 changes nothing.
    if (numero >= 1 && numero <= 10)
        for (CampoFormato &c : formato.Cabecera)
            for (int n = 1; n <= 6; ++n)
                if (c.TipoDato == QStringLiteral("CABECERA") + QString::number(n))
                    c.Texto = texto(n - 1);
    if (numero >= 1 && numero <= 5)
        for (CampoFormato &c : formato.Pie)
            for (int n = 1; n <= 5; ++n)
                if (c.TipoDato == QStringLiteral("PIE") + QString::number(n))
                    c.Texto = texto(n + 5);
}

bool UsaLineasPreticket(App &app, bool preticketSinNumero, bool esPreticket, bool clienteImpreso)
{
    if (!app.state<TextosTicket>().HayLineasPreticket)
        return false;
    // In a shop the lines apply to whatever is printed, customer or not; the other three
    // conditions count only elsewhere.
    return (preticketSinNumero && esPreticket && !clienteImpreso) || app.state<ParametrosPantallaVentas>().EsTienda;
}

QList<DefinicionTicket> LineasPieDelLugar(const TextosTicket &tt, const QString &lugar)
{
    QList<DefinicionTicket> l;
    if (tt.HayLineasPieLugar)
        for (const DefinicionTicket &d : tt.LineasPieLugar)
            if (d.CodigoLugar.contains(lugar))
                l.append(d);
    return l;
}

} // namespace tpv
