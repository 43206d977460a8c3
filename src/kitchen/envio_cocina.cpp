#include "kitchen/envio_cocina.h"
#include "ui/dialog_confirmacion.h"
#include "platform/dialog_service.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/consultas_articulos.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/fechas.h"
#include "core/franja_horaria.h"
#include "core/lineas_mesa.h"
#include "core/marca_cocina_lineas.h"
#include "core/mensajes.h"
#include "core/numeracion.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"
#include "core/reintento_conexion.h"
#include "core/sistema.h"
#include "orders/aparcados_pedidos.h"
#include "orders/cierra_mesa.h"
#include "state/estado_curso_actual.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "printing/ruta_impresion.h"
#include "printing/spool_impresora.h"
#include "kitchen/anulacion_cocina.h"
#include "orders/mesa_abierta.h"
#include "ui/frm_cambia_cantidad.h"
#include "kitchen/impresoras_cocina.h"
#include "kitchen/lugares_office.h"
#include "startup/impresoras_remotas.h"
#include "kitchen/pantalla_cocina.h"
#include "kitchen/ticket_cocina.h"
#include "kitchen/ticket_office.h"
#include "printing/impresoras_sistema.h"
#include "printing/visor_totales.h"
#include "services/eventos_camaras.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/acciones_venta_cocina.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cocina.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cocina.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "core/servicios.h"

#include <QCoreApplication>
#include <QSet>

namespace tpv {

namespace {

const QList<LineaTicket> &lineasTicket(App &app) { return app.state<EstadoVenta>().LineasTicket; }

bool esCodigoReparto(const QString &codigo)
{
    return !codigo.trimmed().isEmpty() && fmt::parseNumber(codigo).has_value();
}

void espera(App &app, int ms)
{
    Servicio<EsperaEnvioCocina>(app).Espera(ms);
}

// The lines whose place holds one of the failed codes stay new.
bool lineaRetenida(const LineaTicket &linea, const QStringList &fallidos)
{
    for (const QString &codigo : fallidos)
        if (linea.Lugarpreparacion.contains(codigo))
            return true;
    return false;
}

} // namespace

// ---------------------------------------------------------------- flags

namespace {

QHash<qint64, bool> flagsMesa(App &app)
{
    if (const auto &envio = app.state<EstadoEnvioCocina>().FlagsEnvio)
        return *envio;
    return DameCocinaLineasMesa(app, app.state<EstadoVenta>().MesaActual);
}

} // namespace

FlagsCocina::FlagsCocina(App &app)
    : m_flags(flagsMesa(app))
{
}

bool FlagsCocina::enCocina(const QString &lineas) const
{
    if (lineas.isEmpty())
        return false;
    for (const QString &linea : lineas.split(u'#')) {
        bool ok = false;
        const qint64 n = linea.trimmed().toLongLong(&ok);
        const auto it = ok ? m_flags.constFind(n) : m_flags.constEnd();
        if (it != m_flags.constEnd() && !*it)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- helpers

bool HayLineasParaImpresora(App &app, const ImpresoraRemota &impresora)
{
    const auto &lineas = lineasTicket(app);
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (lineas.at(i).Lugarpreparacion.contains(impresora.Codigo))
            return true;
    return false;
}

bool HayAlgoNuevoEnLaComanda(App &app)
{
    const auto &lineas = lineasTicket(app);
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (lineas.at(i).Lugarpreparacion != u"0" && !lineas.at(i).Cocina)
            return true;
    return false;
}

bool EstaTodoImpreso(App &app)
{
    const auto &lineas = lineasTicket(app);
    try {
        const FlagsCocina flags(app);
        for (qsizetype i = 1; i < lineas.size(); ++i)
            if (!flags.enCocina(lineas.at(i).Nlinea))
                return false;
        return true;
    } catch (const db::DbError &e) {
        EscribeLog(app, e.message() + QStringLiteral("EstaTodoImpreso"));
        return lineas.size() <= 1;
    }
}

bool NadaNuevoParaCocina(App &app)
{
    const auto &lineas = lineasTicket(app);
    const FlagsCocina flags(app);
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (lineas.at(i).Lugarpreparacion != u"0" && !flags.enCocina(lineas.at(i).Nlinea))
            return false;
    return true;
}

bool EstaEnPuertosOffice(App &app, const QString &nombre)
{
    for (const QString &o : PuertosOffice(app))
        if (o.toUpper() == nombre.toUpper())
            return true;
    return false;
}

bool CodigoEstaEnSiguientesPlatos(App &app, const QString &codigo)
{
    const QString c = codigo.toUpper();
    for (const QString &s : app.state<AjustesCocina>().ImpresorasSiguientesPlatos)
        if (s.toUpper().contains(c))
            return true;
    return false;
}

bool NombreImpresoraEstaEnSiguientesPlatos(App &app, const QString &nombre)
{
    if (CodigoEstaEnSiguientesPlatos(app, nombre))
        return true;
    for (const ImpresoraRemota &e : app.state<EstadoDespachoCocina>().ListaImpresorasRemotas)
        if (e.impresora.toUpper() == nombre.toUpper())
            return CodigoEstaEnSiguientesPlatos(app, e.Codigo);
    return false;
}

void AgrupaLineasCocina(App &app)
{
    auto &lineas = app.state<EstadoEnvioCocina>().LineasCocina;
    // A merged line keeps the whole of its first line (the slip shows the
    // touch text of a "VARIOS" line, the kitchen screen the operator), its
    // course "0" when it had none.
    const auto conCurso = [](LineaTicket l) {
        if (l.Grupo.isEmpty())
            l.Grupo = QStringLiteral("0");
        return l;
    };
    QList<LineaTicket> agrupadas{LineaTicket{}};
    // The merge key is compared with each first line as it stood.
    QList<LineaTicket> primeras{LineaTicket{}};
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &l = lineas.at(i);
        const bool aparte = l.TipoArticulo == u"W" || l.TipoArticulo == u"F";
        bool unida = false;
        if (!aparte) {
            for (qsizetype j = 1; j < agrupadas.size() && !unida; ++j) {
                LineaTicket &g = agrupadas[j];
                if (g.TipoArticulo == u"W" || g.TipoArticulo == u"F" || !MismaLineaCocina(primeras.at(j), l))
                    continue;
                // Quantities and amounts add up; the rest is the later line's.
                g.Cantidad += l.Cantidad;
                g.Precio += l.Precio;
                g.Nlinea = g.Nlinea.isEmpty() ? l.Nlinea : g.Nlinea + u'#' + l.Nlinea;
                g.CodigoFamilia = l.CodigoFamilia;
                g.Punitario = l.Punitario;
                g.IvaArticulo = l.IvaArticulo;
                g.TipoArticulo = l.TipoArticulo;
                g.Lugarpreparacion = l.Lugarpreparacion;
                unida = true;
            }
        }
        if (!unida) {
            agrupadas.append(conCurso(l));
            primeras.append(l);
        }
    }
    lineas = std::move(agrupadas);
}

void PreparaLineasCocina(App &app)
{
    app.state<EstadoEnvioCocina>().LineasCocina = lineasTicket(app);
    if (app.state<ParametrosCocina>().CocinaAgrupacion)
        AgrupaLineasCocina(app);
}

bool EsCursoConocido(App &app, const QString &grupo)
{
    const auto &tipos = app.state<CursoActual>().ListaTiposPlatos;
    for (qsizetype i = 1; i < tipos.size(); ++i)
        if (tipos.at(i).Codigo == grupo)
            return true;
    return false;
}

bool VaSinCurso(App &app, const QString &grupo)
{
    return fmt::parseNumber(grupo).value_or(0) == 0 || !EsCursoConocido(app, grupo);
}

QString TextoCocinaLinea(App &app, const LineaTicket &linea)
{
    if (linea.TipoArticulo == u"W" || linea.TipoArticulo == u"P")
        return linea.Descripcion;
    const auto &leidos = app.state<EstadoEnvioCocina>().TextosCocina;
    const auto leido = leidos.constFind(linea.Codigo);
    const QString texto = leido != leidos.cend() ? *leido : Devuelvetactil(app, linea.Codigo);
    return texto.toUpper() == u"VARIOS" ? linea.Descripcion : texto;
}

int DamePerfilCocina(App &app)
{
    try {
        const db::Recordset rs = BasePrincipal(app).session().query(
            TPV_SQL("SELECT Valor FROM parametros WHERE Codigo = 'COCINA_PERFIL'"));
        if (rs.isEmpty())
            return 1;
        const auto n = fmt::parseNumber(rs.text(QStringLiteral("Valor")));
        return n ? int(*n) : 1;
    } catch (const db::DbError &) {
        return 1;
    }
}

bool EstaMesaEnLugares(App &app, const QString &lugares, const QString &mesa)
{
    if (lugares.isEmpty())
        return true;
    // A table whose place cannot be read is taken to be in the places.
    try {
        const db::Recordset rs = BasePrincipal(app).session().query(
            TPV_SQL("SELECT l.Nombre FROM DefMesas d INNER JOIN LugaresServicios l ON l.Codigo = d.Lugar WHERE d.nMesa = ?"),
            {mesa});
        if (rs.isEmpty())
            return true;
        const QString nombre = rs.text(QStringLiteral("Nombre"));
        for (const QString &lugar : lugares.split(u','))
            if (lugar == nombre)
                return true;
        return false;
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("EstaMesaEnLugares ") + TextoErrorRegistro(e));
        return true;
    }
}

int DamePerfilImpresorasRemotas(App &app, const QString &mesa)
{
    const short perfil = app.state<ParametrosFilasCreadas>().CocinaPerfil;
    if (perfil != 0)
        return perfil > 0 ? perfil : 1;
    try {
        db::Recordset rs = BasePrincipal(app).session().query(
            TPV_SQL("SELECT Codigo, Dias, HoraInicio, HoraFin, Lugares FROM ImpresorasRemotasPerfiles"));
        for (; !rs.eof(); rs.moveNext()) {
            if (!EstaEnDiasHorario(app, rs.text(QStringLiteral("Dias")), rs.text(QStringLiteral("HoraInicio")),
                                   rs.text(QStringLiteral("HoraFin")))
                || !EstaMesaEnLugares(app, rs.text(QStringLiteral("Lugares")), mesa))
                continue;
            const qint64 codigo = rs.isNull(QStringLiteral("Codigo")) ? 0 : rs.integer(QStringLiteral("Codigo"));
            return codigo != 0 ? int(codigo) : 1;
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("DamePerfilImpresorasRemotas ") + TextoErrorRegistro(e));
    }
    return 1;
}

// ---------------------------------------------------------------- sends

namespace {

// Calls one renderer; a failure it did not trap is logged and counts as not
// delivered, so the place's lines stay new.
template<class F>
bool entrega(App &app, F &&renderiza)
{
    try {
        return renderiza();
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("imprimirCocina ") + TextoErrorRegistro(e));
    }
    return false;
}

// Runs of the printers' round when the link to the server dropped during it.
constexpr int kVueltasCocina = 3;
const QString kEnlaceCocina = QStringLiteral("Envio a cocina sin conexion ");

// The dishes of the table the kitchen has not received, "2 Caña, 1 Tapa".
QString platosPendientes(App &app)
{
    QStringList platos;
    const auto &lineas = lineasTicket(app);
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &l = lineas.at(i);
        if (l.Lugarpreparacion != u"0" && !l.Lugarpreparacion.isEmpty() && !l.Cocina)
            platos << fmt::formatNumber(l.Cantidad, QString()) + u' ' + l.Descripcion.trimmed();
    }
    return platos.join(QStringLiteral(", "));
}

// The kitchen texts of the articles the kitchen has not received yet.
void leeTextosCocina(App &app)
{
    auto &textos = app.state<EstadoEnvioCocina>().TextosCocina;
    textos.clear();
    const auto &lineas = lineasTicket(app);
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &l = lineas.at(i);
        if (!l.Cocina && !textos.contains(l.Codigo))
            textos.insert(l.Codigo, Devuelvetactil(app, l.Codigo));
    }
}

// One kitchen printer record's slip, on every route it has; true when one
// took it.
bool entregaImpresora(App &app, const ImpresoraRemota &p, bool &hayPuerto, bool &hayDibujo)
{
    bool ok = true;
    bool atendida = false;
    bool impreso = false;
    if (EstaConfiguradaImpresora(p.impresora, p.OrdenadorRemoto, p.PuertoVirtual)) {
        if (hayDibujo)
            espera(app, app.state<AjustesImpresion>().PausaImpresion + 1000);
        hayPuerto = true;
        ok &= entrega(app, [&] { return ImprimirCocinaPuerto(app, p, impreso); });
        atendida = true;
    }
    if (p.impresora.toUpper() == u"PANTALLA") {
        ok &= entrega(app, [&] { return ImprimirCocinaPantalla(app, p); });
        atendida = true;
    } else if (const auto ruta = RutaImpresoraInstaladaCocina(app, p.impresora)) {
        const QString nombre = p.impresora.toUpper();
        SalidasImpresion s;
        s.pagina = [&] {
            if (hayPuerto)
                espera(app, app.state<AjustesImpresion>().PausaImpresion + 1000);
            hayDibujo = true;
            return entrega(app, [&] { return ImprimirCocinaWindows(app, p, nombre, impreso); });
        };
        s.trabajo = [&] {
            if (entrega(app, [&] { return ImprimirCocinaHibrido(app, p, nombre, impreso); }))
                return true;
            // The spooler did not take it: the kitchen still gets
            // the order on the printer's own port, when it has one.
            if (app.state<ImpresorasSistema>().Puerto(p.impresora).isEmpty())
                return false;
            EscribeLog(app, QStringLiteral("Ticket de cocina directo al puerto de ") + p.impresora);
            return entrega(app, [&] { return ImprimirCocinaPuertoDirecto(app, p.Codigo, p.impresora, nombre, impreso); });
        };
        ok &= ImprimeEnRutaCocina(app, ruta, p.impresora, s).value_or(false);
        atendida = true;
    }
    if (!atendida) {
        EscribeLog(app, TextoImpresoraNoDisponible(p.impresora + QStringLiteral(" de ") + p.Codigo));
        ok = false;
    }
    return ok;
}

// The office copies; an office printer that did not take its copy is
// reported with the kitchen places (the kitchen lines are not held back).
// The split send gives the office copy while some line of the table is not
// in the kitchen yet, and never the next courses.
void parteOffice(App &app, bool porPartes = false)
{
    if (!app.state<AjustesCocina>().ImprimeOffice)
        return;
    if (porPartes && EstaTodoImpreso(app))
        return;
    const bool nadaNuevo = !porPartes && NadaNuevoParaCocina(app);
    if (nadaNuevo && !app.state<AjustesCocina>().SiguiPlatosOffice)
        return;
    for (const QString &office : PuertosOffice(app)) {
        SalidasImpresion s;
        s.puerto = [&] {
            return entrega(app, [&] {
                return nadaNuevo ? ImprimeSiguientesPlatosOffice(app, false, office) : ImprimeTicketOffice(app, false, office);
            });
        };
        s.pagina = [&] {
            return entrega(app, [&] {
                return nadaNuevo ? ImprimeSiguientesPlatosOffice(app, true, office) : ImprimeTicketOffice(app, true, office);
            });
        };
        s.trabajo = [&] {
            return entrega(app, [&] {
                return nadaNuevo ? ImprimeSiguientesPlatosOfficeSpool(app, office) : ImprimeTicketOfficeSpool(app, office);
            });
        };
        std::optional<RutaImpresion> ruta = RutaImpresoraCocina(app, office);
        // The split send draws its office copy on an installed printer
        // whatever CocinaWindows says; a raw queue still takes ESC/POS only.
        if (porPartes && ruta == RutaImpresion::Spool && !app.state<ImpresorasSistema>().EsCruda(office))
            ruta = RutaImpresion::Pagina;
        const std::optional<bool> ok = ImprimeEnRutaCocina(app, ruta, office, s);
        if (!ok)
            EscribeLog(app, TextoImpresoraNoDisponible(office));
        if (!ok.value_or(false))
            app.state<EstadoEnvioCocina>().LugaresSinEnviar << office;
    }
}

int marcaReclamo(App &app) { return MarcaReclamoCocina(app.state<AjustesCaja>().CajaDefecto); }

// One send between its claim and its marking; the claim's flags are the
// renderers' while it lasts.
class EnvioEnCurso
{
public:
    explicit EnvioEnCurso(App &app)
        : m_st(app.state<EstadoEnvioCocina>()), m_propio(!m_st.EnvioEnCurso), m_repetido(m_st.EnvioEnCurso)
    {
        if (m_repetido)
            return;
        m_st.EnvioEnCurso = true;
        m_st.MesaVaciada = false;
        m_st.CerradaDuranteEnvio = false;
    }
    ~EnvioEnCurso() { termina(); }
    // The claim is marked: what follows (an order parked, the table left)
    // may send again.
    void termina()
    {
        if (!m_propio)
            return;
        m_propio = false;
        m_st.EnvioEnCurso = false;
        m_st.FlagsEnvio.reset();
    }
    EnvioEnCurso(const EnvioEnCurso &) = delete;
    EnvioEnCurso &operator=(const EnvioEnCurso &) = delete;
    // Another send of this till is printing already.
    bool repetido() const { return m_repetido; }

private:
    EstadoEnvioCocina &m_st;
    bool m_propio;
    bool m_repetido;
};

qint64 numeroDe(const QString &nlinea)
{
    bool ok = false;
    const qint64 n = nlinea.trimmed().toLongLong(&ok);
    return ok ? n : -1;
}

// A table another till settled or emptied: its lines leave the screen and
// the send is over.
void sueltaMesaVaciada(App &app, const QString &mesa)
{
    auto &venta = app.state<EstadoVenta>();
    venta.SustituyeLineas(QList<LineaTicket>{LineaTicket{}});
    venta.PonSiguienteLinea(1);
    app.state<EstadoEnvioCocina>().MesaVaciada = true;
    EscribeLog(app, QStringLiteral("Envio a cocina: otro terminal ha cobrado o vaciado la mesa ") + mesa);
}

// The table's new lines claimed for this send under the table's lock
// (ReclamaLineasCocina), the screen's lines brought in step with what was
// stored: a table another till changed is loaded again, each line the
// claim took shows as not sent and the rest as sent. Empty when the table
// has no line left: nothing is claimed, the screen's lines are dropped and
// the send is over.
std::optional<QSet<qint64>> reclamaEnvio(App &app, const QString &mesa, bool cuentaEnvio)
{
    auto &st = app.state<EstadoEnvioCocina>();
    auto &venta = app.state<EstadoVenta>();
    ReclamoCocina r;
    ReintentaEnlace(app, [&] { r = ReclamaLineasCocina(app, mesa, marcaReclamo(app), cuentaEnvio); }, kEnlaceCocina);
    QString m = mesa;
    if (TavaciaMesaConImporte(app, m, r.importe)) {
        sueltaMesaVaciada(app, mesa);
        return std::nullopt;
    }
    venta.CambiaLineas([&](LineaTicket &l) {
        const auto it = r.enCocina.constFind(numeroDe(l.Nlinea));
        if (it != r.enCocina.constEnd())
            l.Cocina = *it;
    });
    st.FlagsEnvio = r.enCocina;
    return r.reclamadas;
}

// The claimed lines once the places printed: the lines of a place whose
// printer did not take its ticket are given back (not sent: the next send
// delivers them), the rest become sent. A line given back that is gone (the
// table was closed at another till meanwhile) is noted for the notice.
void marcaEnviadas(App &app, const QSet<qint64> &reclamadas, const QStringList &fallidos)
{
    const QString mesa = app.state<EstadoVenta>().MesaActual;
    auto &venta = app.state<EstadoVenta>();
    const auto &lineas = venta.LineasTicket;
    const int marca = marcaReclamo(app);
    QList<qsizetype> enviadas;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        if (!reclamadas.contains(numeroDe(lineas.at(i).Nlinea)))
            continue;
        if (!lineaRetenida(lineas.at(i), fallidos)) {
            enviadas << i;
            continue;
        }
        if (CierraReclamoCocina(app, mesa, marca, false, lineas.at(i).Nlinea) == 0)
            app.state<EstadoEnvioCocina>().CerradaDuranteEnvio = true;
    }
    if (!reclamadas.isEmpty())
        CierraReclamoCocina(app, mesa, marca, true, QString());
    for (const qsizetype i : enviadas)
        venta.MarcaEnCocina(i);
}

// A send that failed half-way gives its claim back whole: the lines stay
// new, as they were before it.
void devuelveReclamo(App &app, const QString &mesa)
{
    if (!app.state<EstadoEnvioCocina>().FlagsEnvio)
        return;
    try {
        CierraReclamoCocina(app, mesa, marcaReclamo(app), false, QString());
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Envio a cocina: no se han devuelto las lineas ") + TextoErrorRegistro(e));
    }
}

// The kitchen key's notice for a table another till settled first.
void avisoMesaVaciada(App &app, const QString &mesa)
{
    Aviso(app, QStringLiteral("Otro terminal ya ha cobrado o vaciado la mesa %1: no se ha enviado nada a cocina.").arg(mesa));
}

bool esMesaPedidos(App &app)
{
    return app.state<ParametrosCocina>().ModoPedidos
        && app.state<EstadoVenta>().MesaActual == app.state<AjustesCaja>().PedidosMesa;
}

// The orders table once its order is in the kitchen: a take-away order's
// pre-ticket on the orders printer, then the order parked, the orders table
// closed and the screen on the default table. An order that could not be
// parked stays on the orders table, whole.
// The split send then opens the table plan when tables are charged from
// it (CobrarPlaning), unless the counter table is the default one.
void terminaPedido(App &app, bool porPartes = false)
{
    const auto &caja = app.state<AjustesCaja>();
    const auto &impresoras = app.state<AjustesImpresoras>();
    // A take-away order's bill goes to the orders printer.
    if (app.state<EstadoPantallaVentas>().EstePedidoParaLlevar && !impresoras.ImpresoraPedidos.trimmed().isEmpty())
        Servicio<AccionesVentaCocina>(app).ImprimePreticket(app, impresoras.ImpresoraPedidos);
    if (!AparcarPedido(app))
        return;
    CierraMesa(app, caja.PedidosMesa);
    const bool plano = porPartes && app.state<AjustesPantallaVentas>().CobrarPlaning
                       && !(app.state<EstadoVenta>().MesaActual == caja.MesaDefecto && caja.MesaDefectoBarra);
    if (plano)
        Servicio<AccionesVentaCocina>(app).AbrePlanoMesas(app);
    else
        Servicio<AccionesVentaCocina>(app).CambiaMesa(app, caja.MesaDefecto);
}

// The notice of a send that failed, with the dishes the kitchen did not get.
void avisoErrorEnvio(App &app, const std::exception &e)
{
    const QString pendientes = platosPendientes(app);
    Aviso(app, QStringLiteral("Error al mandar productos cocina") + u'\r' + TextoError(e)
                   + (pendientes.isEmpty() ? QString()
                                           : u'\r' + QStringLiteral("Quedan pendientes de envío: ") + pendientes
                                                 + QStringLiteral(". Vuelva a enviarlos a cocina.")));
}

void avisoLugaresSinEnviar(App &app, const QStringList &fallidos)
{
    const auto &st = app.state<EstadoEnvioCocina>();
    const auto &sinEnviar = st.LugaresSinEnviar;
    if (sinEnviar.isEmpty())
        return;
    QString resto = QStringLiteral(".");
    if (!fallidos.isEmpty() && st.CerradaDuranteEnvio)
        resto = QStringLiteral(". Otro terminal ha cobrado la mesa %1 mientras se enviaba: avise a cocina de ")
                    .arg(app.state<EstadoVenta>().MesaActual)
                + platosPendientes(app) + QStringLiteral(".");
    else if (!fallidos.isEmpty())
        resto = QStringLiteral(". Sus productos quedan pendientes de envío: ") + platosPendientes(app) + QStringLiteral(".");
    Aviso(app, QStringLiteral("No se ha podido enviar a ") + sinEnviar.join(QStringLiteral(", ")) + resto);
}

} // namespace

void EnviaCocinaPorLugares(App &app, bool automatico)
{
    auto &st = app.state<EstadoEnvioCocina>();
    auto &pv = app.state<EstadoPantallaVentas>();
    const QString mesa = app.state<EstadoVenta>().MesaActual;

    if (!st.PreguntaLlevarHecha && PreguntaParaLlevar(app) && app.state<AjustesPantallaVentas>().ActivarParaLlevar && HayAlgoNuevoEnLaComanda(app)) {
        pv.EstePedidoParaLlevar = false;
        // The confirmation with 99 seconds: it waits for the operator.
        if (Dialog::pregunta(app, nullptr, QStringLiteral("¿Pedido Para LLEVAR?"), 99)) {
            pv.EstePedidoParaLlevar = true;
            if (esCodigoReparto(app.state<ParametrosFilasCreadas>().CodigoReparto))
                MeteArticuloReparto(app, app.state<ParametrosFilasCreadas>().CodigoReparto, mesa);
        }
    }
    const bool llevar = pv.EstePedidoParaLlevar;
    const bool activar = app.state<AjustesPantallaVentas>().ActivarParaLlevar;
    const auto restaura = [&] {
        pv.EstePedidoParaLlevar = llevar;
        app.state<AjustesPantallaVentas>().ActivarParaLlevar = activar;
        st.PreguntaLlevarHecha = false;
        pv.ReenvioCocina = false;
        st.TextosCocina.clear();
    };
    st.LugaresSinEnviar.clear();
    EnvioEnCurso enCurso(app);
    if (enCurso.repetido()) {
        EscribeLog(app, QStringLiteral("Envio a cocina en curso: no se repite"));
        restaura();
        return;
    }
    try {
        MuestraBotonTotal(app, false);
        ReintentaEnlace(app, [&] { AseguraNumeroPedido(app, mesa); }, kEnlaceCocina);
        if (lineasTicket(app).size() <= 1) {
            // Nothing to send: the key closes the empty table and goes back
            // to the default one.
            IncrementaEnvioCocina(app, mesa);
            enCurso.termina();
            restaura();
            Servicio<AccionesVentaCocina>(app).CierraMesaVacia(app, mesa);
            Servicio<AccionesVentaCocina>(app).PonerFocoCodigo(app);
            return;
        }
        // The send counted with its claim, under the table's lock.
        const std::optional<QSet<qint64>> reclamadas = reclamaEnvio(app, mesa, true);
        if (!reclamadas) {
            if (!automatico)
                avisoMesaVaciada(app, mesa);
            restaura();
            return;
        }

        ReintentaEnlace(app, [&] { leeTextosCocina(app); }, kEnlaceCocina);
        const int perfil = DamePerfilImpresorasRemotas(app, mesa);
        const QList<ImpresoraRemota> lista = app.state<EstadoDespachoCocina>().ListaImpresorasRemotas;
        // The printers that took their slip in this send are not given it
        // again when a round is repeated after the link came back.
        QSet<qsizetype> impresas;
        QStringList fallidos;
        for (int vuelta = 1;; ++vuelta) {
            fallidos.clear();
            bool hayPuerto = false;
            bool hayDibujo = false;
            for (qsizetype i = 0; i < lista.size(); ++i) {
                const ImpresoraRemota &p = lista.at(i);
                if (impresas.contains(i) || p.Grupo != perfil || !HayLineasParaImpresora(app, p))
                    continue;
                const bool ok = entregaImpresora(app, p, hayPuerto, hayDibujo);
                if (ok)
                    impresas.insert(i);
                else if (!fallidos.contains(p.Codigo))
                    fallidos << p.Codigo;
            }
            // A printer that failed for itself is not tried again; one that
            // failed while the link to the server was down is, once it is back.
            if (fallidos.isEmpty() || vuelta >= kVueltasCocina || PruebaConexionPrincipal(app))
                break;
            EscribeLog(app, QStringLiteral("Envio a cocina repetido tras perder la conexion: ") + fallidos.join(u','));
            ReconectaBaseDatos(app);
        }
        st.LugaresSinEnviar = fallidos;
        parteOffice(app);

        ReintentaEnlace(app, [&] { marcaEnviadas(app, *reclamadas, fallidos); }, kEnlaceCocina);
        enCurso.termina();
        avisoLugaresSinEnviar(app, fallidos);
        // An order with lines the kitchen has not taken stays on the orders
        // table, so that the next send delivers them before it is parked.
        if (esMesaPedidos(app) && fallidos.isEmpty())
            terminaPedido(app);
    } catch (const std::exception &e) {
        devuelveReclamo(app, mesa);
        restaura();
        EscribeLog(app, QStringLiteral("Error al mandar productos a cocina") + TextoErrorRegistro(e));
        avisoErrorEnvio(app, e);
        Servicio<AccionesVentaCocina>(app).PonerFocoCodigo(app);
        return;
    }
    restaura();
    Servicio<AccionesVentaCocina>(app).PonerFocoCodigo(app);
}

void EnviaCocinaPorPartes(App &app, bool automatico)
{
    auto &st = app.state<EstadoEnvioCocina>();
    auto &pv = app.state<EstadoPantallaVentas>();
    const QString mesa = app.state<EstadoVenta>().MesaActual;

    if (!st.PreguntaLlevarHecha && PreguntaParaLlevar(app) && app.state<AjustesPantallaVentas>().ActivarParaLlevar)
        pv.EstePedidoParaLlevar = Dialog::pregunta(app, nullptr, QStringLiteral("¿Pedido Para LLEVAR?"), 99);
    const bool llevar = pv.EstePedidoParaLlevar;
    const bool activar = app.state<AjustesPantallaVentas>().ActivarParaLlevar;
    const auto restaura = [&] {
        pv.EstePedidoParaLlevar = llevar;
        app.state<AjustesPantallaVentas>().ActivarParaLlevar = activar;
        st.PreguntaLlevarHecha = false;
        pv.ReenvioCocina = false;
        st.TextosCocina.clear();
    };
    st.LugaresSinEnviar.clear();
    EnvioEnCurso enCurso(app);
    if (enCurso.repetido()) {
        EscribeLog(app, QStringLiteral("Envio a cocina en curso: no se repite"));
        restaura();
        return;
    }
    try {
        MuestraBotonTotal(app, false);
        ReintentaEnlace(app, [&] { AseguraNumeroPedido(app, mesa); }, kEnlaceCocina);
        if (lineasTicket(app).size() <= 1) {
            restaura();
            return;
        }
        const std::optional<QSet<qint64>> reclamadas = reclamaEnvio(app, mesa, false);
        if (!reclamadas) {
            if (!automatico)
                avisoMesaVaciada(app, mesa);
            restaura();
            return;
        }
        ReintentaEnlace(app, [&] { leeTextosCocina(app); }, kEnlaceCocina);
        const int perfil = DamePerfilImpresorasRemotas(app, mesa);
        const QList<ImpresoraRemota> lista = app.state<EstadoDespachoCocina>().ListaImpresorasRemotas;
        // Port printers only: each place's lines as separate numbered tickets.
        QStringList fallidos;
        for (const ImpresoraRemota &p : lista) {
            if (p.Grupo != perfil || !HayLineasParaImpresora(app, p)
                || !EstaConfiguradaImpresora(p.impresora, p.OrdenadorRemoto, p.PuertoVirtual))
                continue;
            if (!entrega(app, [&] { return ImprimirCocinaPuertoPartes(app, p); }) && !fallidos.contains(p.Codigo))
                fallidos << p.Codigo;
        }
        st.LugaresSinEnviar = fallidos;
        parteOffice(app, true);
        ReintentaEnlace(app, [&] { marcaEnviadas(app, *reclamadas, fallidos); }, kEnlaceCocina);
        if (!automatico && st.LugaresSinEnviar.isEmpty())
            AvisoTemporal(app, QStringLiteral("Productos en su lugar de Preparación"));
        enCurso.termina();
        avisoLugaresSinEnviar(app, fallidos);
        if (esMesaPedidos(app) && fallidos.isEmpty())
            terminaPedido(app, true);
    } catch (const std::exception &e) {
        devuelveReclamo(app, mesa);
        restaura();
        EscribeLog(app, QStringLiteral("Error al mandar productos a cocina"));
        avisoErrorEnvio(app, e);
        Servicio<AccionesVentaCocina>(app).PonerFocoCodigo(app);
        return;
    }
    restaura();
    Servicio<AccionesVentaCocina>(app).PonerFocoCodigo(app);
}

void EnviaCocina(App &app, bool automatico, const AccionesEnvioCocina &acciones)
{
    if (app.state<ParametrosCocina>().CocinaMultDoc) {
        EnviaCocinaPorPartes(app, automatico);
        return;
    }
    EnviaCocinaPorLugares(app, automatico);
    // A table another till emptied sent nothing: no "sent" notice for it.
    if (acciones.MuestraMensajeEnviado && !app.state<EstadoEnvioCocina>().MesaVaciada)
        acciones.MuestraMensajeEnviado();
}

void MeteArticuloReparto(App &app, const QString &codigo, const QString &mesa)
{
    if (!app.state<AjustesConexion>().EsSqlServer)
        return;
    auto &c = BasePrincipal(app).session();
    if (!c.query(TPV_SQL("SELECT nlinea FROM mesas WHERE nmesa = ? AND codigo = ?"), {mesa, codigo}).isEmpty())
        return;
    const db::Recordset art = c.query(
        TPV_SQL("SELECT CodigoFamilia, Descripcion, IvaArticulo, Pvp1, TipoArticulo FROM MaestroArticulos WHERE Codigo = ?"),
        {codigo});
    if (art.isEmpty())
        return;
    const QDateTime ahora = app.clock().now();
    LineaMesaNueva l;
    l.AceleraBorrado = QStringLiteral("0");
    l.Caja = app.state<AjustesCaja>().CajaDefecto;
    l.Cantidad = 1;
    l.Cocina = false;
    l.Codigo = codigo;
    l.CodigoFamilia = art.value(QStringLiteral("CodigoFamilia"));
    l.Descripcion = art.value(QStringLiteral("Descripcion"));
    l.IvaArticulo = art.value(QStringLiteral("IvaArticulo"));
    l.Fecha = ahora.toString(QStringLiteral("dd/MM/yy"));
    l.Grupo = QString();
    l.Hora = ahora.toString(QStringLiteral("HH:mm:ss"));
    l.Impreso = false;
    l.LugarPreparacion = QString();
    l.NMESA = mesa;
    l.Operador = app.state<EstadoVenta>().CodigoOperadorActual;
    l.Precio = art.value(QStringLiteral("Pvp1"));
    l.Punitario = art.value(QStringLiteral("Pvp1"));
    l.TipoArticulo = art.value(QStringLiteral("TipoArticulo"));
    l.puntos = 0;
    InsertaLineaMesa(app, l);
}

void EnvioPreparacion(App &app, const AccionesEnvioCocina &acciones)
{
    auto &st = app.state<EstadoEnvioCocina>();
    auto &pv = app.state<EstadoPantallaVentas>();
    QString mesa = app.state<EstadoVenta>().MesaActual;
    // The stored table decides, before any question, order number or
    // delivery charge: one another till settled meanwhile gets none of them.
    const bool conLineas = lineasTicket(app).size() > 1;
    if (TavaciaMesa(app, mesa)) {
        if (conLineas) {
            sueltaMesaVaciada(app, mesa);
            avisoMesaVaciada(app, mesa);
            if (acciones.MarcaGridEnviado)
                acciones.MarcaGridEnviado();
        }
        return;
    }
    const bool activar = app.state<AjustesPantallaVentas>().ActivarParaLlevar;
    try {
        PonPerfilCocina(app, short(DamePerfilCocina(app)));
        st.PreguntaLlevarHecha = false;
        if (PreguntaParaLlevar(app)) {
            app.state<AjustesPantallaVentas>().ActivarParaLlevar = true;
            pv.EstePedidoParaLlevar = false;
            // The confirmation with 99 seconds: it waits for the operator.
            if (Dialog::pregunta(app, nullptr, QStringLiteral("¿Pedido Para LLEVAR?"), 99)) {
                pv.EstePedidoParaLlevar = true;
                if (esCodigoReparto(app.state<ParametrosFilasCreadas>().CodigoReparto))
                    MeteArticuloReparto(app, app.state<ParametrosFilasCreadas>().CodigoReparto, mesa);
            }
            st.PreguntaLlevarHecha = true;
            auto &venta = app.state<EstadoVenta>();
            if (st.EnvioHoraPedir && venta.HoraPreparacionPedido.isEmpty()) {
                // Yes by itself after 10 seconds.
                if (Dialog::pregunta(app, nullptr, QStringLiteral("¿Cambio hora preparación ?"), 10))
                    venta.PonHoraPreparacionPedido(PideHoraPreparacion(app).value_or(QString()));
            }
        }
        AseguraNumeroPedido(app, mesa);
        // The orders table's bill goes out with the order.
        if (esMesaPedidos(app))
            Servicio<AccionesVentaCocina>(app).ImprimePreticket(app, {});
        EnviaEventoCamaras(app, 22,
                           {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                            QStringLiteral("Envio Preparacion"), QStringLiteral("0"), QStringLiteral("0"),
                            QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
        EnviaCocina(app, false, acciones);
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Error al mandar productos a cocina") + TextoErrorRegistro(e));
        // The dishes the kitchen did not get, named for the waiter.
        const QString pendientes = platosPendientes(app);
        Aviso(app, QStringLiteral("Error al mandar productos cocina") + u'\r' + TextoError(e)
                       + (pendientes.isEmpty() ? QString()
                                               : u'\r' + QStringLiteral("Quedan pendientes de envío: ") + pendientes
                                                     + QStringLiteral(". Vuelva a enviarlos a cocina.")));
    }
    app.state<AjustesPantallaVentas>().ActivarParaLlevar = activar;
    if (acciones.MarcaGridEnviado)
        acciones.MarcaGridEnviado();
}

namespace {

bool envioAutococinaActivo(App &app, const QString &mesa)
{
    const auto &cocina = app.state<ParametrosCocina>();
    if (app.state<AjustesCocina>().CocinaCodBarras)
        return true;
    return mesa != app.state<AjustesCaja>().MesaDefecto ? cocina.CocinaAuto : cocina.CocinaAuto && cocina.CocinaAutoBarra;
}

} // namespace

bool EnvioAutococinaPendiente(App &app)
{
    return envioAutococinaActivo(app, app.state<EstadoVenta>().MesaActual) && lineasTicket(app).size() > 1
           && HayAlgoNuevoEnLaComanda(app);
}

void EnvioAutococina(App &app, const AccionesEnvioCocina &acciones)
{
    const QString mesa = app.state<EstadoVenta>().MesaActual;
    app.state<EstadoEnvioCocina>().MesaVaciada = false;
    try {
        const bool activa = envioAutococinaActivo(app, mesa);
        app.state<ParametrosCocina>().CocinaAutoActual = activa;
        if (app.state<ParametrosPantallaVentas>().ActivarLlevarAll)
            AseguraNumeroPedido(app, mesa);
        if (activa && lineasTicket(app).size() > 1 && HayAlgoNuevoEnLaComanda(app)) {
            EnviaCocina(app, true, acciones);
            if (acciones.MarcaGridEnviado)
                acciones.MarcaGridEnviado();
        }
    } catch (const std::exception &e) {
        EscribeLog(app, QStringLiteral("Error Envio Autococina") + TextoErrorRegistro(e));
    }
    app.state<ParametrosCocina>().CocinaAutoActual = app.state<ParametrosCocina>().CocinaAuto;
}

namespace {

class EsperaEnvioCocinaReal final : public EsperaEnvioCocina
{
public:
    void Espera(int ms) override { tpv::Espera(ms); }
};

} // namespace

void RegistraEsperaEnvioCocina(App &app)
{
    RegistraServicio<EsperaEnvioCocina>(app, std::make_shared<EsperaEnvioCocinaReal>());
}

} // namespace tpv
