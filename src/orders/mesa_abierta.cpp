/*
 * Keeps the open ticket in memory in step with the database and the order grid, and answers
 * questions about that ticket and about the tables as a whole. The ticket functions share
 * EstadoVenta, whose LineasTicket holds the lines from slot 1 on, and EstadoPantallaVentas, which
 * holds the current line and the modified flag. The emptiness check compares the stored total with
 * the lines in memory and reloads lines and grid when they differ. ActivaModificacion sets the
 * flag that PonerMesaModificada tests later.
 */
#include "orders/mesa_abierta.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"
#include "core/totales_documento.h"
#include "orders/cargar_mesa.h"
#include "platform/command_catalog.h"
#include "platform/db_error.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/ajustes_caja.h"
#include "state/parametros_filas_creadas.h"
#include "platform/statement_registry.h"
#include "core/servicios.h"

#include <cmath>

namespace tpv {

namespace {

// CargaListaMesas runs this command by name and passes one value, for Visible, so the name and the
// parameter count must match that call.
const db::CommandDef kComandosEstadoMesaAbierta[] = {
    {"MesasTodas", 1,
     "SELECT Descripcion, Comensales, Impreso, Lugar, MesaAbierta, nMesa, Norden, Operador, Prepago, Visible, Codigo "
     "FROM Defmesas WHERE (Visible = ?) ORDER BY Lugar, codigo, NMESA",
     nullptr, true},
};
TPV_REGISTER_COMMANDS(kComandosEstadoMesaAbierta);

bool conexionPerdidaEstadoMesaAbierta(const std::exception &e)
{
    const auto *d = dynamic_cast<const db::DbError *>(&e);
    return d && d->kind() == db::ErrorKind::ConnectionLost;
}

} // namespace

void RecargaMesa(App &app, QString &mesa)
{
    // Load and refill have separate try blocks, so a failed load does not skip the grid.
    try {
        CargarMesa(app, mesa);
    } catch (const std::exception &e) {
        EscribeLog(app, TextoErrorRegistro(e));
    }
    try {
        Servicio<AccionesPantallaVentas>(app).Cargagrid(app);
    } catch (const std::exception &e) {
        EscribeLog(app, TextoErrorRegistro(e));
    }
    // SiguienteLinea is the slot after the last line: with 4 the current line becomes 3. This runs
    // even when both steps above failed.
    app.state<EstadoPantallaVentas>().LineaActual = app.state<EstadoVenta>().SiguienteLinea - 1;
}

void AñadeCalificadores2(App &app)
{
    auto &venta = app.state<EstadoVenta>();
    const auto &pantalla = app.state<EstadoPantallaVentas>();
    const qint32 actual = pantalla.LineaActual;
    for (int i = 1; i <= 5; ++i) {
        // The bounds are tested for each qualifier, so a short pending list still gives what it
        // has: with size 4, qualifiers 1 to 3 are copied and 4 and 5 are logged.
        if (actual < 0 || actual >= venta.LineasTicket.size() || i >= pantalla.CalificadoresPendientes.size()) {
            EscribeLog(app, QStringLiteral("AñadeCalificadores2") + QStringLiteral("Subíndice fuera del intervalo"));
            continue;
        }
        venta.CambiaLinea(actual, [&](LineaTicket &linea) {
            // The null entry at index 0 lets i, which starts at 1, pick its field directly.
            short *campos[] = {nullptr, &linea.Calificador1, &linea.Calificador2, &linea.Calificador3,
                               &linea.Calificador4, &linea.Calificador5};
            *campos[i] = pantalla.CalificadoresPendientes[i];
        });
    }
}

namespace {

// Each step that fails for a lost connection runs again after the
// reconnection; any other failure is reported and answers false.
bool pasoTavaciaMesa(App &app, const std::function<void()> &cuerpo)
{
    // Repeats until the step succeeds or fails for another reason. A step may therefore run more
    // than once and must bear being repeated.
    for (;;) {
        try {
            cuerpo();
            return true;
        } catch (const std::exception &e) {
            EscribeLog(app, QStringLiteral("TavaciaMesa") + TextoErrorRegistro(e));
            if (conexionPerdidaEstadoMesaAbierta(e)) {
                ReconectaBaseDatos(app);
                continue;
            }
            Aviso(app, TextoError(e));
            return false;
        }
    }
}

} // namespace

bool TavaciaMesa(App &app, QString &mesa)
{
    const auto paso = [&](const std::function<void()> &cuerpo) { return pasoTavaciaMesa(app, cuerpo); };
    db::Recordset rs;
    // The two steps fail differently: when the query fails the answer is false, but when its
    // result cannot be read the answer is true. An empty result or a null Importe leaves importe
    // without a value, which also counts as an empty table.
    if (!paso([&] { rs = SumaLineasMesa(app, mesa); }))
        return false;
    std::optional<Centimos> importe;
    if (!paso([&] {
            rs.moveFirst();
            if (!rs.isEmpty() && !rs.isNull(QStringLiteral("Importe")))
                importe = ACentimos(rs.number(QStringLiteral("Importe")));
        }))
        return true;  // the stored total could not be read: counts as empty
    return TavaciaMesaConImporte(app, mesa, importe);
}

bool ImporteMesaAlDia(App &app, std::optional<Centimos> importe)
{
    if (!importe)
        return false;
    // Both sides are whole cents, so equality is exact. Lines of 2.50 and 1.20 add up to 370: a
    // stored 370 is up to date, a stored 380 is not. A stored 0 matches a ticket without lines.
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    Centimos total = 0;
    for (qsizetype i = 1; i < lineas.size(); ++i)
        total += ACentimos(lineas[i].Precio);
    return *importe == total;
}

bool TavaciaMesaConImporte(App &app, QString &mesa, std::optional<Centimos> importe, bool *recargada)
{
    auto &venta = app.state<EstadoVenta>();
    const auto paso = [&](const std::function<void()> &cuerpo) { return pasoTavaciaMesa(app, cuerpo); };
    if (!importe)
        return true;
    // recargada is written only here, and before the load, so the caller has to start it at false,
    // and true means a reload was begun, not that it succeeded.
    if (!ImporteMesaAlDia(app, importe)) {
        // Another till changed the table: bring memory and grid in step.
        if (recargada)
            *recargada = true;
        // As separate steps, a connection lost while refilling the grid does not load the lines
        // again. Their results are not used: the table has a stored total, so the answer stays
        // false.
        paso([&] { CargarMesa(app, mesa); });
        paso([&] {
            Servicio<AccionesPantallaVentas>(app).Cargagrid(app);
        });
        app.state<EstadoPantallaVentas>().LineaActual = venta.SiguienteLinea - 1;
    }
    return false;
}

bool estalamesavacia(App &app)
{
    // Slot 0 is no ticket line, so a size of 1 is still empty.
    return app.state<EstadoVenta>().LineasTicket.size() <= 1;
}

bool OperadorEnMesa(App &app, const QString &codigo)
{
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    bool hay = false;
    // Lines without Nlinea do not count, so a ticket made only of them answers true, like an empty
    // one. With lines of operators 3 and 5, code 5 gives true and code 7 gives false.
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        if (lineas[i].Nlinea.isEmpty())
            continue;
        if (lineas[i].Operador == codigo)
            return true;
        hay = true;
    }
    return !hay;
}

bool TodoEnviadoCocina(App &app)
{
    const auto &lineas = app.state<EstadoVenta>().LineasTicket;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        // Only the text "0" means no preparation place; an empty text counts as a place. A ticket
        // without lines answers true.
        if (lineas[i].Lugarpreparacion != QStringLiteral("0") && !lineas[i].Cocina)
            return false;
    }
    return true;
}

void ActivaModificacion(App &app, bool valor)
{
    // The flag is set before the screen step, so it holds whatever becomes of the blinking.
    app.state<EstadoPantallaVentas>().ModificadaTrasPreticket = valor;
    IntentaPaso(app, QStringLiteral("ActivaModificacion"), [&] {
        Servicio<AccionesPantallaVentas>(app).ActivaModificacion(app, valor);
    });
}

void PonerMesaModificada(App &app)
{
    const auto &venta = app.state<EstadoVenta>();
    if (venta.MesaImpresa && app.state<EstadoPantallaVentas>().ModificadaTrasPreticket)
        MarcaMesaModificada(app, QStringLiteral("-1"), venta.MesaActual);
}

Ocupacion CalculaOcupacion(App &app)
{
    const db::Recordset rs = BasePrincipal(app).execute(
        TPV_SQL("SELECT Comensales, nMesa FROM DefMesas WHERE MesaAbierta = ? AND Lugar <> '000'"), {true});
    const QString &mesaDefecto = app.state<AjustesCaja>().MesaDefecto;
    Ocupacion o;
    double comensales = 0;
    db::Recordset filas = rs;
    for (filas.moveFirst(); !filas.eof(); filas.moveNext()) {
        const double pax = filas.isNull(QStringLiteral("Comensales")) ? 0 : filas.number(QStringLiteral("Comensales"));
        // Null covers count as 0, so the counter table is left out then too. Any other table is
        // counted even with no covers.
        if (filas.text(QStringLiteral("nMesa")) == mesaDefecto && pax <= 1)
            continue;
        comensales += pax;
        ++o.Mesas;
    }
    const short aforo = app.state<ParametrosFilasCreadas>().AforoMaximo;
    // With a capacity of 80, 50 covers give 62.5, rounded to 62. With 200, a single cover gives
    // 0.5, rounded to 0, and the label is hidden although Mesas is 1. Without a capacity the plain
    // covers decide.
    if (aforo > 0)
        comensales = std::nearbyint(comensales * 100.0 / aforo);  // halves to even
    o.Visible = comensales != 0;
    return o;
}

void CargaListaMesas(App &app)
{
    auto &de = app.state<DataEnvironment>();
    const QString comando = QStringLiteral("MesasTodas");
    // A recordset left open by an earlier run is closed before the command runs again.
    if (de.rs(comando).isOpen())
        de.rs(comando).close();
    de.run(comando, {true});
    db::Recordset rs = de.rs(comando);
    de.rs(comando).close();
    auto &lista = app.state<EstadoMesaAbierta>().ListaMesasVenta;
    lista.clear();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        lista.append({rs.text(QStringLiteral("nMesa")), rs.text(QStringLiteral("Descripcion")),
                      rs.yes(QStringLiteral("Impreso"))});
}

QString ExistelaMesa(App &app)
{
    try {
        auto &de = app.state<DataEnvironment>();
        const QString comando = QStringLiteral("Mesas");
        db::Recordset todas = SesionPrincipal(app).query(TPV_SQL("SELECT * FROM DefMesas"));
        for (todas.moveFirst(); !todas.eof(); todas.moveNext()) {
            // Each pass runs the same command with another table, so the previous result is closed
            // first. The early return leaves the last one open, and this test closes it on the
            // next call.
            if (de.rs(comando).isOpen())
                de.rs(comando).close();
            const QString mesa = todas.text(QStringLiteral("nMesa"));
            de.run(comando, {mesa});
            if (!de.rs(comando).isEmpty())
                return mesa;
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("ExistelaMesa") + TextoErrorRegistro(e));
    }
    return {};
}

} // namespace tpv
