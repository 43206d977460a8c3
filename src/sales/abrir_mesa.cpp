/*
 * Opening a table runs a fixed chain of steps: take the lock, read the table's row, settle
 * operator and tariff, then either resume a table already open or set up a new one, and finally
 * fill the captions and have the sales screen show them. The steps pass data through the row copy
 * and flags of AperturaMesa and through the program-wide sale, screen and table state, so their
 * order matters. Steps wrapped in paso survive a lost connection by running again.
 * ReabreMesaBarraEnMemoria is the shortcut for the bar table: it resets the same state without
 * reading the row again, and answers false when a full opening is needed.
 */
#include "sales/abrir_mesa.h"

#include "access/login_camarero.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/datos_operador_mesa.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/fechas.h"
#include "ui/frm_cambia_cantidad.h"
#include "core/mensajes.h"
#include "core/nombre_foto_operador.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"
#include "orders/curso_actual.h"
#include "orders/selector_mesa.h"
#include "platform/command_catalog.h"
#include "platform/db_error.h"
#include "platform/vb_format.h"
#include "state/acciones_pantalla_ventas.h"
#include "sales/cobro_prepago_ventas.h"
#include "sales/busqueda_codigo.h"
#include "orders/mesa_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/espera_sin_conexion.h"
#include "sales/tarifa_dia.h"
#include "state/estado_camaras.h"
#include "services/eventos_camaras.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cobro.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "platform/statement_registry.h"
#include "core/servicios.h"

#include <QChar>
#include <cmath>
#include <memory>

namespace tpv {

namespace {

// "HH:mm" of the time, as QTime::toString writes it (empty when invalid),
// without the locale's formatting machinery.
QString horaMinutos(const QTime &t)
{
    // An invalid QTime answers -1 for hour and minute, which would turn into characters that are
    // not digits.
    if (!t.isValid())
        return QString();
    const int h = t.hour(), m = t.minute();
    // Tens and units are split so that both parts keep a leading zero: 9:05 gives
    // '0','9',':','0','5'.
    const QChar texto[5] = {QChar(u'0' + h / 10), QChar(u'0' + h % 10), QChar(u':'), QChar(u'0' + m / 10),
                            QChar(u'0' + m % 10)};
    return QString(texto, 5);
}

// The values given to DataEnvironment::run must follow the order of the question marks, with the
// table number last.
const db::CommandDef kComandosAbrirMesa[] = {
    {"CambioPax", 1, "UPDATE DefMesas SET Comensales = ? WHERE nMesa = ?", nullptr, false},
    {"MeteHoraSalida", 1, "UPDATE DefMesas SET HoraFin = ?, Avisado = ? WHERE nMesa = ?", nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosAbrirMesa);

// Tries of a step that fails for a reason other than a lost connection.
constexpr int kIntentosPaso = 2;

// An exception that is not a DbError, or is one of another kind, answers false, so paso treats it
// as an ordinary error and counts the try.
bool conexionPerdida(const std::exception &e)
{
    const auto *d = dynamic_cast<const db::DbError *>(&e);
    return d && d->kind() == db::ErrorKind::ConnectionLost;
}

// A null tariff reads as "1". Going through the integer gives the same plain text as
// QString::number, which is the form ReabreMesaBarraEnMemoria compares with.
QString numeroTarifa(const db::Recordset &rs, const QString &columna)
{
    return rs.isNull(columna) ? QStringLiteral("1") : QString::number(rs.integer(columna));
}

// The covers typed: the whole part of the number, never below 0.
QString comensalesDe(const QString &valor)
{
    // The program's own number format is tried first and the plain C format second; text that
    // neither accepts leaves n empty and ends as "0".
    std::optional<double> n = fmt::parseNumber(valor);
    if (!n) {
        bool ok = false;
        const double d = valor.trimmed().toDouble(&ok);
        if (ok)
            n = d;
    }
    if (!n || !std::isfinite(*n) || *n < 1)
        return QStringLiteral("0");
    // The cap keeps the number within int range, because the callers turn this text back with
    // toInt, which answers 0 on overflow.
    return QString::number(qlonglong(std::trunc(std::min(*n, 1e9))));
}

// Server with CONTROL_MESAS: tests and takes the lock in one transaction.
// A closed table is marked open in the same step, so a second till that
// waited on the row finds it open and held. Answers the holder when another
// operator holds the open table (nothing written); `estabaAbierta` tells
// whether the table was open before.
QString TomaMesaBloqueada(App &app, const QString &mesa, const QString &operador, bool &estabaAbierta)
{
    db::Connection &c = BasePrincipal(app).session();
    db::Transaction t(c);
    // FOR UPDATE holds the row until the transaction ends. Without it two tills could both read
    // the table as free and both write themselves as its operator.
    const db::Recordset rs = c.query(
        TPV_SQL_SERVIDOR("SELECT MesaAbierta, OperadorBloqueo FROM DefMesas WHERE nMesa = ? FOR UPDATE"), {mesa});
    if (rs.isEmpty())
        throw db::DbError(db::ErrorKind::Other, QStringLiteral("No existe la mesa ") + mesa);
    // Read before the UPDATE below sets MesaAbierta; the caller needs the earlier value to choose
    // between resuming the table and opening it anew.
    estabaAbierta = rs.yes(QStringLiteral("MesaAbierta"));
    const QString titular = rs.text(QStringLiteral("OperadorBloqueo"));
    // An operator name left on a closed table does not block, and the holder may take his own
    // table again. With the table open and held by "4", operator "7" gets "4" back, while operator
    // "4" goes on to the UPDATE.
    if (estabaAbierta && !titular.isEmpty() && titular != operador)
        return titular;
    c.execute(TPV_SQL("UPDATE DefMesas SET OperadorBloqueo = ?, MesaAbierta = ? WHERE nMesa = ?"),
              {operador, true, mesa});
    t.commit();
    // The empty text tells the caller that the lock is taken and committed.
    return {};
}

} // namespace

QString EligeOperadorMesa(App &app, const QString &actual, const QString &guardado)
{
    // A place without a responsible, or a table without an operator, stores
    // nothing (or blanks): that is no operator, and the current one stays.
    const QString operador = guardado.trimmed();
    // With CambiaOperAbre on and current operator "5", a stored " 3 " gives "3", while "0" or
    // blanks give "5". With it off the stored operator is ignored.
    if (app.state<ParametrosFilasCreadas>().CambiaOperAbre && !operador.isEmpty() && operador != QStringLiteral("0"))
        return operador;
    return actual;
}

// This write does not go through paso, so a failure here neither waits for the connection nor
// tries again, and the opening carries on. Text that is not a whole number is written as 0.
void GrabaComensalesMesa(App &app, const QString &comensales, const QString &mesa)
{
    try {
        BasePrincipal(app).execute(
            TPV_SQL("UPDATE DefMesas SET Comensales = ? WHERE nMesa = ?"), {comensales.toInt(), mesa});
    } catch (const std::exception &) {
        // The covers are shown again at the next opening; nothing to tell.
    }
}

namespace {

// The opening of one table, step by step; each step reads and writes the
// program-wide state of the sale, the screen and the open table.
class AperturaMesa
{
public:
    // mesa is bound to the caller's own string, so a table chosen while waiting for the lock
    // travels back to the caller. The other references point at shared state, and what the steps
    // write there outlives this object.
    AperturaMesa(App &app, QString &mesa, bool sinPedirOperador)
        : app(app), mesa(mesa), sinPedirOperador(sinPedirOperador), de(app.state<DataEnvironment>()),
          d(app.state<EstadoDialogos>()), venta(app.state<EstadoVenta>()), pantalla(app.state<EstadoPantallaVentas>()),
          abierta(app.state<EstadoMesaAbierta>()), id(app.state<EstadoIdentificacionOperador>()),
          pantallaLocal(app.state<AjustesPantallaVentas>()), ajCaja(app.state<AjustesCaja>()),
          dispositivos(app.state<AjustesDispositivos>()), documentos(app.state<ParametrosDocumentos>()),
          pgPantallaVentas(app.state<ParametrosPantallaVentas>()), cobro(app.state<ParametrosCobro>()),
          filasCreadas(app.state<ParametrosFilasCreadas>()), cocina(app.state<ParametrosCocina>()),
          vista(abierta.Pantalla), servidor(app.state<AjustesConexion>().EsSqlServer)
    {
    }

    void ejecuta()
    {
        // vista refers to abierta.Pantalla, so this resets the shared screen record and nothing
        // from the previous table's captions or flags remains.
        vista = PantallaMesaAbierta{};
        limpiaMesaAnterior();
        // The lock comes before the row is read, so that the row is read with the table already
        // assigned to this operator. It may also change mesa, which is why mesaBarra is worked out
        // later.
        tomaBloqueo();
        botonTarjetas();
        leeFila();
        operadorReparto();
        eligeTarifa();
        mesaBarra = mesa == ajCaja.MesaDefecto && ajCaja.MesaDefectoBarra;
        // One clock reading serves the opening date, the opening time and the elapsed time, so
        // they cannot fall on different sides of a minute or of midnight.
        ahora = app.clock().now();
        // The lock step may have marked it open; the row read after it then says so.
        const bool yaAbierta = abiertaAlTomar ? false : si("MesaAbierta");
        if (yaAbierta)
            sigueMesaAbierta();
        else
            abreMesaNueva();
        // Both branches come first because the elapsed time is counted from HoraAperturaMesa.
        tiempoAbierta();
        datosLugar();
        rotulosYFamilias();
        eventoCamaras();
    }

private:
    // One handler for every step: a lost connection waits for the database
    // and runs the step again; any other error is told and tried once more.
    void paso(const std::function<void()> &cuerpo)
    {
        // The loop ends only by success or by a rethrow. The body may run several times, so it
        // must be repeatable from its beginning; that is why the calls pass small, self-contained
        // lambdas.
        for (int intento = 1;; ++intento) {
            try {
                cuerpo();
                return;
            } catch (const std::exception &e) {
                if (conexionPerdida(e)) {
                    // A recovery already running, or a connection this program
                    // closed on purpose, is not reconnected from here.
                    if (!app.state<EstadoReconexion>().ConexionActiva || !BasePrincipal(app).isOpen())
                        throw;
                    AvisoTemporal(app, QStringLiteral("base de datos sin conexion") + QChar(13)
                                           + QStringLiteral("Por favor espere ...."));
                    Espera(app.state<EsperaSinConexion>().Milisegundos);
                    EscribeLog(app, QStringLiteral("AbrirMesa") + TextoErrorRegistro(e));
                    ReconectaBaseDatos(app);
                    // Without a connection the step would only fail again.
                    if (!app.state<EstadoReconexion>().ConexionActiva)
                        throw;
                    // This cancels the increment of the loop, so a recovered connection does not
                    // use up a try.
                    --intento;
                    continue;
                }
                Aviso(app, QStringLiteral("Error al abrir mesas ") + QChar(13) + TextoError(e));
                // With two tries, the first failure is told and repeated; the second is told too
                // and then leaves the opening, so the remaining steps do not run.
                if (intento >= kIntentosPaso)
                    throw;
            }
        }
    }

    // The operator passed is the one current at the call, so a change of operator must be stored
    // in venta before this runs.
    void graba() { GrabaBloqueoMesa(app, mesa, venta.CodigoOperadorActual); }
    // Updates the operator's record and the name in the sale together. The operator code and the
    // lock are left alone; callers set those themselves.
    void identidad(const QString &codigo)
    {
        abierta.DatosOperadorActual = DameNombreFotoOperador(app, codigo);
        venta.PonNombreOperadorActual(abierta.DatosOperadorActual.Nombre);
    }
    void muestraFoto(const QString &foto) { vista.FotoOperador = foto; }
    // The operator stored and shown with photo and caption.
    void operadorConFoto()
    {
        graba();
        identidad(venta.CodigoOperadorActual);
        muestraFoto(abierta.DatosOperadorActual.Foto);
        vista.Label2 = venta.NombreOperadorActual;
    }
    // An empty result means that nobody was identified; callers then keep the operator they had.
    // The graphic prompt needs both the till's setting and the caller's consent.
    std::optional<QString> muestraLogin(bool graficoPermitido)
    {
        if (pantallaLocal.OperadorGrafico && graficoPermitido)
            return MuestraCamareroGrafico(app);
        return MuestraLoginCamarero(app);
    }
    // The operator prompt: only a till left idle asks; nobody identified
    // keeps the operator.
    void pideOperador(bool graficoPermitido)
    {
        id.OperadorDesdePedidos = false;
        // The counter goes back to 0 even when nobody identifies himself, so another table opened
        // straight afterwards does not prompt again.
        if (id.TicksInactividad > 4) {
            if (const std::optional<QString> codigo = muestraLogin(graficoPermitido))
                venta.PonCodigoOperadorActual(*codigo);
            id.TicksInactividad = 0;
        }
    }
    QString col(const char *nombre) const { return fila.text(QString::fromLatin1(nombre)); }
    bool si(const char *nombre) const { return fila.yes(QString::fromLatin1(nombre)); }
    QString comensalesFila() const
    {
        // A null reads as "0". On the bar table a stored "1" also counts as no covers; on another
        // table "1" stays "1".
        const QString c = fila.isNull(QStringLiteral("Comensales")) ? QStringLiteral("0") : col("Comensales");
        return mesaBarra && c == QStringLiteral("1") ? QStringLiteral("0") : c;
    }
    void sinCliente()
    {
        // The sale and the document hold the customer separately, so both are cleared together.
        venta.QuitaCliente();
        abierta.ClienteDocumento = QStringLiteral("0");
    }

    // Values of the previous table.
    void limpiaMesaAnterior()
    {
        venta.PonHoraPreparacionPedido({});
        venta.PonComensalesActual(QStringLiteral("0"));
        pantalla.ReservaActiva.clear();
        pantalla.ObservacionesParking.clear();
        // With another value of PretiDefecto the key keeps the default of the fresh screen record.
        if (documentos.PretiDefecto == QStringLiteral("N"))
            vista.CmdF1Visible = mesa != ajCaja.MesaDefecto;
    }

    // The lock: a table held by another operator asks for the operator and
    // for another table until one is free.
    void tomaBloqueo()
    {
        // Without the server's table control no holder is looked for: the current operator is
        // simply recorded and the opening goes on.
        if (!(servidor && pgPantallaVentas.ControlMesas)) {
            graba();
            return;
        }
        for (;;) {
            QString titular;
            bool estabaAbierta = false;
            paso([&] { titular = TomaMesaBloqueada(app, mesa, venta.CodigoOperadorActual, estabaAbierta); });
            if (titular.isEmpty()) {
                // A table that was closed has just been marked open by the lock itself. This flag
                // makes ejecuta treat it as new although the row read next says it is open.
                abiertaAlTomar = !estabaAbierta;
                return;
            }
            Aviso(app, QStringLiteral("Mesa bloqueada por ") + DameNombreFotoOperador(app, titular).Nombre);
            Espera(500);
            id.OperadorDesdePedidos = false;
            // Identifying as the holder is one way out: the next turn finds the lock under the
            // same operator and takes it.
            if (const std::optional<QString> codigo = muestraLogin(true))
                venta.PonCodigoOperadorActual(*codigo);
            std::unique_ptr<FrmPlaning> selector = pgPantallaVentas.PlaningGrafico ? std::make_unique<frmPlanoGrafico>(app, nullptr, &kCobroPrepagoVentas)
                                                                                   : std::make_unique<FrmPlaning>(app);
            selector->seleccionaMesa(mesa);
            app.dialogs().show(*selector);
            // Nothing chosen: the same table is tried again.
            if (const ResultadoMesa &r = selector->Resultado(); r.conMesa())
                mesa = r.Mesa;
        }
    }

    // The card-payment key.
    void botonTarjetas()
    {
        if (!cobro.BotonTarjetas)
            return;
        if (mesa != ajCaja.MesaDefecto) {
            // Seconds become milliseconds, so 3 gives 3000; zero or a negative setting gives 100.
            const int segundos = filasCreadas.BotonTarjetasSeg;
            vista.BotonTarjetaMs = segundos > 0 ? segundos * 1000 : 100;
        } else {
            vista.BotonTarjetaMs = 0;
        }
    }

    // The table with its service place.
    void leeFila()
    {
        paso([&] {
            const QString comando = QStringLiteral("Mesas");
            // A recordset still open from an earlier run or a failed try is closed before the
            // command runs again.
            if (de.rs(comando).isOpen())
                de.rs(comando).close();
            de.run(comando, {mesa});
            // The later steps read this member instead of the shared recordset, which is closed at
            // once so the command can be run again.
            fila = de.rs(comando);
            de.rs(comando).close();
            // An unknown table is raised as an ordinary error, so paso tells the user and reads
            // once more before giving up.
            if (fila.isEmpty())
                throw db::DbError(db::ErrorKind::Other, QStringLiteral("No existe la mesa ") + mesa);
            fila.moveFirst();
            AnotaIvaMesa(app, mesa, fila);
        });
    }

    // Who is asked, and delivery operators.
    void operadorReparto()
    {
        preguntaOperador = sinPedirOperador ? false : si("PedirOperador");
        // venta.MesaActual still names the previous table here, and the test depends on it;
        // PonMesaActual must stay below.
        if (venta.MesaActual != ajCaja.PedidosMesa && cocina.ModoPedidos
            && EsOperadorReparto(app, venta.CodigoOperadorActual)) {
            // Remembered because the steps that follow may pick another operator; datosLugar then
            // puts the default one back.
            reparto = true;
            venta.PonCodigoOperadorActual(ajCaja.OperadorDefecto);
            graba();
        }
        venta.PonMesaActual(mesa);
    }

    void eligeTarifa()
    {
        if (pgPantallaVentas.MultiTarifa && pgPantallaVentas.MultiTarifaPersistente)
            pantalla.Tarifa = QString::number(pantalla.TarifaSeleccionada);
        else
            pantalla.Tarifa = numeroTarifa(fila, QStringLiteral("Tarifa"));
        paso([&] { MuestraTarifa(app, pantalla.Tarifa); });
    }

    // A table already open: its operator, covers, opening time and customer.
    void sigueMesaAbierta()
    {
        if (dispositivos.LlaveDallas) {
            // Dallas keys: the operator of the last identification stays.
            return;
        }
        if (pantallaLocal.PedirCamarero) {
            // The prompt may be skipped or left unanswered, but the lock, name and photo are still
            // written for whichever operator is current afterwards.
            pideOperador(true);
            operadorConFoto();
            venta.PonComensalesActual(comensalesFila());
            return;
        }
        venta.PonOperadorVenta(EligeOperadorMesa(app, venta.CodigoOperadorActual, col("Operador")));
        venta.PonComensalesActual(comensalesFila());
        if (filasCreadas.CambiaOperAbre) {
            // The code is set first because the lock and the name lookup below both work from it.
            venta.PonCodigoOperadorActual(EligeOperadorMesa(app, venta.CodigoOperadorActual, col("Operador")));
            graba();
            identidad(venta.CodigoOperadorActual);
            muestraFoto(abierta.DatosOperadorActual.Foto);
        }
        vista.CmdPaxTexto = venta.ComensalesActual;
        // Seconds are cut off, "21:35:10" becoming "21:35", which is the form tiempoAbierta
        // parses.
        pantalla.HoraAperturaMesa = col("Hora").left(5);
        abierta.FechaAperturaMesa =
            fila.isNull(QStringLiteral("Fecha")) ? QDate() : fila.value(QStringLiteral("Fecha")).toDate();
        // Cleared before the row's customer is looked at, so a table with a null customer does not
        // inherit the previous one.
        sinCliente();
        if (!fila.isNull(QStringLiteral("Cliente"))) {
            // The table keeps the discount it was given, not the customer's.
            venta.PonCliente(col("Cliente"), venta.CodInternoCliente,
                             fila.isNull(QStringLiteral("Descuento")) ? 0 : fila.number(QStringLiteral("Descuento")));
            abierta.ClienteDocumento = venta.ClienteActual;
        }
        // This prompt is the text login, since the graphic one is excluded by the condition and by
        // the argument.
        if (preguntaOperador && !pantallaLocal.OperadorGrafico) {
            pideOperador(false);
            operadorConFoto();
        }
    }

    // A table not yet open.
    void abreMesaNueva()
    {
        app.state<CursoActual>().AsignaGrupoPlatos = false;
        sinCliente();
        venta.PonComensalesActual(QStringLiteral("0"));
        if (mesaBarra) {
            if (!dispositivos.LlaveDallas) {
                venta.PonCodigoOperadorActual(EligeOperadorMesa(
                    app, venta.CodigoOperadorActual, filasCreadas.ResponsableLugar ? col("Responsable") : col("Operador")));
                graba();
                identidad(venta.CodigoOperadorActual);
            }
            // venta.MesaActual is already this table, because operadorReparto stored it before the
            // branch was chosen.
            GrabaComensalesMesa(app, venta.ComensalesActual, venta.MesaActual);
        } else {
            operadorMesaNueva();
            if (si("PedirComensales"))
                pideComensales();
            if (venta.ComensalesActual.isEmpty())
                venta.PonComensalesActual(QStringLiteral("0"));
            GrabaComensalesMesa(app, venta.ComensalesActual, venta.MesaActual);
        }
        // Last, because the row is marked open with the operator that the steps above settled.
        marcaAbierta();
    }

    // The operator of a new table, by the first rule that applies.
    void operadorMesaNueva()
    {
        // The place's responsible goes before the prompt, the prompt before the key, and the
        // default operator fills in only when none is current. An operator already current
        // otherwise stays, with the lock taken at the start.
        if (filasCreadas.ResponsableLugar) {
            venta.PonCodigoOperadorActual(EligeOperadorMesa(app, venta.CodigoOperadorActual, col("Responsable")));
            operadorConFoto();
        } else if (preguntaOperador) {
            if (!dispositivos.LlaveDallas) {
                pideOperador(true);
                operadorConFoto();
            }
        } else if (dispositivos.LlaveDallas) {
            // The key reader's last identification already holds code, name and photo, so no
            // lookup is made.
            venta.PonCodigoOperadorActual(id.CodigoOperadorIdentificado);
            graba();
            venta.PonNombreOperadorActual(id.NombreOperadorIdentificado);
            abierta.DatosOperadorActual = {id.NombreOperadorIdentificado, id.FotoOperadorIdentificado};
            muestraFoto(id.FotoOperadorIdentificado);
            vista.Label2 = venta.NombreOperadorActual;
        } else if (venta.CodigoOperadorActual.isEmpty()) {
            venta.PonCodigoOperadorActual(ajCaja.OperadorDefecto);
            graba();
            identidad(ajCaja.OperadorDefecto);
            muestraFoto(abierta.DatosOperadorActual.Foto);
            vista.Label2 = venta.NombreOperadorActual;
        }
    }

    // The covers, where the place asks for them; a cover charge is the
    // table's first line.
    void pideComensales()
    {
        app.state<EstadoFrmCambiaCantidad>().Nofoco = true;
        const auto comensales = FrmCambiaCantidad::pide(
            app, nullptr, QStringLiteral("Comensales para ") + QChar(13) + DameDescripcionMesa(app, mesa),
            QStringLiteral("0"), QStringLiteral("NONEGATIVOSNOCANCELAR"));
        venta.PonComensalesActual(comensalesDe(comensales.Valor));
        paso([&] { de.run(QStringLiteral("CambioPax"), {venta.ComensalesActual.toInt(), mesa}); });
        // Four covers with a cover code set produce a first line of quantity 4; zero covers or no
        // code add no line.
        if (!cocina.CodigoCubierto.isEmpty() && venta.ComensalesActual != QStringLiteral("0")) {
            // VerificaCodigo receives only the app, so the line number, quantity and code are
            // placed in the shared state before the call.
            venta.PonSiguienteLinea(1);
            pantalla.txtCantidad = venta.ComensalesActual;
            pantalla.TxtCodigo = cocina.CodigoCubierto;
            paso([&] { VerificaCodigo(app); });
        }
    }

    void marcaAbierta()
    {
        vista.CmdPaxTexto = venta.ComensalesActual;
        pantalla.HoraAperturaMesa = horaMinutos(ahora.time());
        abierta.FechaAperturaMesa = ahora.date();
        paso([&] {
            // The stored date and time come from the same reading as those kept in memory, and the
            // table number closes the list for the WHERE.
            de.run(QStringLiteral("ModificarMesa"), {true, venta.CodigoOperadorActual, ahora.date(),
                                                     pantalla.HoraAperturaMesa, QStringLiteral("0"), mesa});
        });
        // From here the current operator is also recorded as the one who opened the table, the
        // name rotulosYFamilias shows.
        venta.PonOperadorVenta(venta.CodigoOperadorActual);
        if (pgPantallaVentas.ArticulosTemporal)
            paso([&] { de.run(QStringLiteral("MeteHoraSalida"), {QStringLiteral("SinHora"), false, mesa}); });
    }

    // Time the table has been open.
    void tiempoAbierta()
    {
        const QTime apertura = QTime::fromString(pantalla.HoraAperturaMesa.left(5), QStringLiteral("HH:mm"));
        int minutos = 0;
        if (apertura.isValid()) {
            // Seconds are dropped so that both times are whole minutes and the difference divides
            // evenly.
            const QTime hora(ahora.time().hour(), ahora.time().minute());
            minutos = apertura.secsTo(hora) / 60;
            // A negative difference means midnight has passed: opened at 23:50 and seen at 00:10
            // gives -1420, plus 1440 is 20, shown as "00:20". Only times of day are compared, so
            // the result stays under 24 hours.
            if (minutos < 0)
                minutos += 24 * 60;
        }
        vista.LblTiempoMesa = QStringLiteral("%1:%2").arg(minutos / 60, 2, 10, QLatin1Char('0'))
                                  .arg(minutos % 60, 2, 10, QLatin1Char('0'));
    }

    // The place, the reservation, the tariffs, the printed state and the series.
    void datosLugar()
    {
        abierta.LugarServicio = col("Nombre");
        // Receives the printed state before venta.MesaImpresa is read further down.
        venta.PonMesaAbierta(mesa, col("Lugar"), si("Impreso"));
        const QString reserva = col("Reserva");
        // Null and "0" both mean no reservation and are stored as empty text.
        pantalla.ReservaActiva =
            fila.isNull(QStringLiteral("Reserva")) || reserva == QStringLiteral("0") ? QString() : reserva;
        pantalla.DefinicionMesaActual = col("Descripcion");
        pantalla.Tarifa = numeroTarifa(fila, QStringLiteral("Tarifa"));
        // Kept apart from the tariff in use, so ReabreMesaBarraEnMemoria can compare with it and
        // restore it without the row.
        abierta.TarifaLugar = pantalla.Tarifa;
        pantalla.TarifaNocturna = numeroTarifa(fila, QStringLiteral("TarifaNocturna"));
        pantalla.TarifaFinsemana = numeroTarifa(fila, QStringLiteral("TarifaFinSemana"));
        pantalla.TarifaFestivo = numeroTarifa(fila, QStringLiteral("TarifaFestivo"));
        const QString f1 = col("F1");
        // "F" gives 0, "A" gives 2, and any other value, an empty one included, gives 1.
        abierta.TipoDocumentoF1 = f1 == QStringLiteral("F") ? 0 : f1 == QStringLiteral("A") ? 2 : 1;
        pantalla.ModificadaTrasPreticket = venta.MesaImpresa && si("Modificado");

        // A delivery operator works the table as the default operator.
        if (reparto) {
            venta.PonCodigoOperadorActual(ajCaja.OperadorDefecto);
            identidad(ajCaja.OperadorDefecto);
        }
        ActivaModificacion(app, pantalla.ModificadaTrasPreticket);

        // The till's series is replaced only when the place has one and series by place are in
        // use; an offline series in use is left untouched.
        if (!fila.isNull(QStringLiteral("Serie")) && documentos.SeriePorLugares && !ajCaja.SerieOfflineEnUso)
            ajCaja.SerieTerminal = col("Serie");
    }

    // Captions and the family panel.
    void rotulosYFamilias()
    {
        vista.LblCamareroApertura = QStringLiteral("Camarero que Abrio la mesa -> ")
                                    + DameNombreFotoOperador(app, venta.OperadorVenta).Nombre;
        vista.LblCamarero = QStringLiteral("Operador Actual -> ") + venta.NombreOperadorActual;
        vista.Label2 = venta.NombreOperadorActual;
        vista.lblMesaActual = pantalla.DefinicionMesaActual;
        vista.LblZona = QStringLiteral(" de ") + abierta.LugarServicio;
        const QString caja = col("Caja");
        // The family panel is refreshed only when the place's value differs from the one loaded.
        // The default family is chosen only when no refresh is requested.
        if (filasCreadas.CajaLugar && ajCaja.CajaFamilias != caja) {
            ajCaja.CajaFamilias = caja;
            vista.RefrescaFamilias = true;
        } else if (!ajCaja.FamiliaDefecto.isEmpty()) {
            vista.FamiliaDefecto = true;
        }
        // The screen is told last, when the record in vista is complete.
        Servicio<AccionesPantallaVentas>(app).MuestraMesaAbierta(app);
    }

    // The CCTV link.
    void eventoCamaras()
    {
        if (mesaBarra || !app.state<EstadoCamaras>().ConCamaras)
            return;
        // The text joins captions set by rotulosYFamilias, so this step must follow it.
        EnviaEventoCamaras(app, 22,
                           {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                            QStringLiteral("Abrir ") + vista.lblMesaActual + vista.LblZona,
                            venta.NombreOperadorActual, QStringLiteral("0"), QStringLiteral("0"), ajCaja.CajaDefecto,
                            QStringLiteral("abrimos mesa")});
    }

    App &app;
    QString &mesa;
    const bool sinPedirOperador;
    DataEnvironment &de;
    EstadoDialogos &d;
    EstadoVenta &venta;
    EstadoPantallaVentas &pantalla;
    EstadoMesaAbierta &abierta;
    EstadoIdentificacionOperador &id;
    AjustesPantallaVentas &pantallaLocal;
    AjustesCaja &ajCaja;
    AjustesDispositivos &dispositivos;
    const ParametrosDocumentos &documentos;
    const ParametrosPantallaVentas &pgPantallaVentas;
    const ParametrosCobro &cobro;
    const ParametrosFilasCreadas &filasCreadas;
    const ParametrosCocina &cocina;
    // Bound to a member of abierta, so it must stay declared after it: members are initialised in
    // declaration order.
    PantallaMesaAbierta &vista;
    const bool servidor;

    db::Recordset fila;
    bool abiertaAlTomar = false;  // the lock step itself marked the table open
    bool preguntaOperador = false;
    bool reparto = false;
    bool mesaBarra = false;
    QDateTime ahora;
};

} // namespace

// sinPedirOperador silences only the place's own PedirOperador question. A table held by someone
// else, or the till's PedirCamarero setting, can still bring up the login.
void AbrirMesa(App &app, QString &mesa, bool sinPedirOperador)
{
    AperturaMesa(app, mesa, sinPedirOperador).ejecuta();
}

bool ReabreMesaBarraEnMemoria(App &app, const QString &mesa)
{
    auto &venta = app.state<EstadoVenta>();
    auto &pantalla = app.state<EstadoPantallaVentas>();
    auto &abierta = app.state<EstadoMesaAbierta>();
    const auto &ajCaja = app.state<AjustesCaja>();
    const auto &filasCreadas = app.state<ParametrosFilasCreadas>();
    // The bar table must also be the one already loaded, since its place data is reused from
    // memory.
    const bool barra = mesa == ajCaja.MesaDefecto && ajCaja.MesaDefectoBarra && venta.MesaActual == mesa;
    // Taking the lock needs the server, so this case is left to the full opening.
    const bool conBloqueo = app.state<AjustesConexion>().EsSqlServer && app.state<ParametrosPantallaVentas>().ControlMesas;
    // The place's responsible may take over the operator at an opening.
    const bool cambiaOperador = filasCreadas.CambiaOperAbre && filasCreadas.ResponsableLugar;
    // An opening brings the place's tariff back, unless a manual tariff is
    // kept: a tariff chosen for the sale just made must not price the next.
    const auto &pv = app.state<ParametrosPantallaVentas>();
    const bool tarifaManualQueda = pv.MultiTarifa && pv.MultiTarifaPersistente;
    // Compared as text, so selected tariff 2 matches a stored "2". An empty TarifaLugar means no
    // place tariff is held, and the shortcut is refused.
    const bool tarifaDelLugar =
        !abierta.TarifaLugar.isEmpty() && QString::number(pantalla.TarifaSeleccionada) == abierta.TarifaLugar;
    // All the refusals come before the first change, so after false the state is as it was and
    // AbrirMesa can start from it. An idle till is refused too, with the same limit that makes
    // pideOperador prompt.
    if (!barra || conBloqueo || cambiaOperador || venta.LineasTicket.size() > 1
        || app.state<EstadoIdentificacionOperador>().TicksInactividad > 4 || (!tarifaManualQueda && !tarifaDelLugar))
        return false;

    const QDateTime ahora = app.clock().now();
    // From here on the shortcut is committed: the sale is emptied, then the opening time and flags
    // are set again as for a new table.
    venta.EmpiezaMesaVacia();
    app.state<CursoActual>().AsignaGrupoPlatos = false;
    abierta.ClienteDocumento = QStringLiteral("0");
    abierta.FechaAperturaMesa = ahora.date();
    pantalla.ReservaActiva.clear();
    pantalla.ObservacionesParking.clear();
    pantalla.HoraAperturaMesa = horaMinutos(ahora.time());
    pantalla.ModificadaTrasPreticket = false;
    pantalla.Tarifa = abierta.TarifaLugar;
    ActivaModificacion(app, false);
    return true;
}

} // namespace tpv
