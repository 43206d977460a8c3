#include "closing/sesion_inicio.h"

#include "access/boton_operador.h"
#include "access/login_camarero.h"
#include "rights/clave_operacion.h"
#include "access/frm_apagar.h"
#include "access/frm_apertura_sesion.h"
#include "rights/operadores_huella.h"
#include "access/recibo_inicio_caja.h"
#include "closing/frm_cuadre_caja.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/energia.h"
#include "core/energia.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/descripcion_caja.h"
#include "core/errores.h"
#include "core/estado_sesion.h"
#include "core/fechas.h"
#include "core/marca_cocina_lineas.h"
#include "core/nombre_foto_operador.h"
#include "core/operadores.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "core/mensajes.h"
#include "core/movimientos_caja.h"
#include "core/reconexion.h"
#include "core/registro_diario.h"
#include "closing/informe_x.h"
#include "payment/comandos_cajon.h"
#include "platform/command_catalog.h"
#include "platform/machine_settings.h"
#include "printing/visor_totales.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cocina.h"
#include "ui/frm_cambia_cantidad.h"
#include "state/ajustes_caja.h"
#include "state/estado_cajon.h"
#include "state/identificacion_operador.h"
#include "state/estado_salida.h"
#include "state/estado_transferencias.h"
#include "core/venta_abierta.h"
#include "core/servicios.h"
#include "state/acciones_pantalla_ventas.h"

#include <functional>

namespace tpv {

namespace {

const db::CommandDef kComandosSesionInicio[] = {
    {"OperadorActivo", 1, "SELECT Codigo, Nombre FROM Operadores WHERE Codigo = ? AND Activo <> 0", nullptr, true},
    {"OperadorMesaDefecto", 1, "UPDATE DefMesas SET Operador = ? WHERE nMesa = ?", nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosSesionInicio);

const QString kPermisoSesion = QStringLiteral("SESION");
// Wrong passwords warned before the station shuts down.
constexpr int kIntentosSesion = 7;

// Runs a step; a failure goes to the day log under the procedure's name
// and the caller carries on.
bool pasoSesion(App &app, const QString &procedimiento, const std::function<void()> &paso)
{
    try {
        paso();
        return true;
    } catch (const std::exception &e) {
        EscribeLog(app, procedimiento + u' ' + TextoErrorRegistro(e));
        return false;
    }
}

// The wait for an open session is over: the program is shutting down, or
// the session of `caja` is open by now.
bool esperaAcabada(App &app, const QString &nombre, const QString &caja)
{
    if (app.state<EstadoEnergia>().Terminando)
        return true;
    FilaEstadoSesion ahora;
    return pasoSesion(app, nombre, [&] { ahora = LeeEstadoSesion(app, caja); }) && ahora.Estado;
}

QString cajaSesion(App &app)
{
    return app.state<AjustesCaja>().CajaDefecto;
}

QDateTime ahoraSesion(App &app)
{
    return QDateTime(app.clock().today(), app.clock().time());
}

// Opens the session, keeping its last-opening mark, and asks for the
// opening cash when the open period has none.
void abreSesionCaja(App &app, const QString &procedimiento, const QString &ultimaApertura)
{
    const QString caja = cajaSesion(app);
    if (!pasoSesion(app, procedimiento, [&] { InicioSesion(app, true, ahoraSesion(app), ultimaApertura, caja); }))
        return;
    bool hay = true;
    pasoSesion(app, procedimiento, [&] { hay = ExisteInicioCaja(app, caja); });
    if (!hay)
        DineroInicioSesion(app);
}

// One more wrong password: its warning, or at the 8th the shutdown.
void falloClaveSesion(App &app, int &fallos)
{
    ++fallos;
    if (fallos > kIntentosSesion) {
        Aviso(app, QStringLiteral("El equipo se va a apagar. Ha superado en número maximo de intentos para apertura de "
                                  "sesión"));
        FrmApagar apagar(app);
        apagar.NoCopia = false;
        app.dialogs().show(apagar);
        return;
    }
    Aviso(app, QStringLiteral("Clave erronea para abrir la sesión. Le quedan ") + QString::number(kIntentosSesion - fallos)
                   + QStringLiteral(" intentos."));
}

// The operators' rights are read (a failed load is tried again first).
// While they cannot be, the operator is asked once what to do: try again,
// sell offline (the rights then come from the offline database) or close
// the program; false only when the program is ending.
bool permisosParaSesion(App &app)
{
    auto &permisos = app.state<EstadoOperadoresHuella>();
    for (;;) {
        if (permisos.CargaFallida)
            CargaOperadoresPermisos(app);
        if (!permisos.CargaFallida)
            return true;
        EscribeLog(app, QStringLiteral("Sin permisos leídos ") + kPermisoSesion);
        if (OfreceSalidaSinServidor(app, QStringLiteral("No se han podido leer los permisos de los operadores: la "
                                                        "sesión no se puede abrir."))
            == SalidaSinServidor::Termina)
            return false;
    }
}

} // namespace

void CalculaEstadoSesion(App &app)
{
    const QString nombre = QStringLiteral("CalculaEstadoSesion");
    const QString caja = cajaSesion(app);
    FilaEstadoSesion fila;
    // A session that cannot be read leaves the till as it is.
    if (!pasoSesion(app, nombre, [&] { fila = LeeEstadoSesion(app, caja); }))
        return;
    if (!fila.Existe) {
        pasoSesion(app, nombre, [&] {
            GrabaEstadoSesion(app, true, FechaCierreSinCierre(), ahoraSesion(app), caja, QStringLiteral("0000"));
        });
        AvisoTemporal(app, QStringLiteral("Sesión abierta por primera Vez"));
        return;
    }
    if (fila.Estado)
        return;
    auto &venta = app.state<EstadoVenta>();
    int fallos = 0;
    for (;;) {
        if (esperaAcabada(app, nombre, caja))
            return;
        if (venta.CodigoOperadorActual.isEmpty())
            PideOperador(app);
        // Nobody chosen: the till's default operator, whom the screen opens
        // with, is the one whose rights are asked.
        if (venta.CodigoOperadorActual.isEmpty())
            venta.PonCodigoOperadorActual(app.state<AjustesCaja>().OperadorDefecto);
        // Without the rights nothing opens the lock: said once, with the
        // ways out, instead of a notice at every round.
        if (!permisosParaSesion(app))
            return;
        // Granted only by a check that ran to its end and said yes.
        bool concedido = false;
        const bool comprobado = pasoSesion(app, nombre, [&] {
            concedido = !DebePedirClave(app, venta.CodigoOperadorActual, kPermisoSesion)
                        || PideClaveOperacion(app, venta.CodigoOperadorActual, kPermisoSesion,
                                              QStringLiteral("Permisos desactivar abrir sesión"));
        });
        if (comprobado && concedido) {
            abreSesionCaja(app, nombre, fila.UltimaApertura);
            return;
        }
        // Rights that could not be read: no password was tried, so none
        // counts towards the shutdown; the next round asks what to do.
        if (app.state<EstadoOperadoresHuella>().CargaFallida)
            continue;
        falloClaveSesion(app, fallos);
    }
}

void CalculaestadoSesionSalir(App &app)
{
    const QString nombre = QStringLiteral("CalculaestadoSesionSalir");
    const QString caja = cajaSesion(app);
    FilaEstadoSesion fila;
    if (!pasoSesion(app, nombre, [&] { fila = LeeEstadoSesion(app, caja); }) || fila.Estado)
        return;
    QString descripcion;
    pasoSesion(app, nombre, [&] { descripcion = DameDescripcionCaja(app, caja); });
    const QString texto = QStringLiteral("Sesión cerrada en ") + descripcion
                          + QStringLiteral("\r Fecha de ultimo Cierre ") + fila.FechaCierre.toString(QStringLiteral("dd/MM/yyyy"))
                          + QStringLiteral("\r Clave para abrirla");
    int fallos = 0;
    for (;;) {
        // Opened meanwhile (by the shutdown screen's own way in, say).
        if (esperaAcabada(app, nombre, caja))
            return;
        // Without the rights nothing opens the lock, not even the opening
        // password: said once, with the ways out, before anything is typed.
        if (!permisosParaSesion(app))
            return;
        // On a day of automatic transfers the lock offers the transfer.
        const auto &transferencias = app.state<EstadoTransferencias>();
        const bool comunicar =
            transferencias.TransferenciaAutomatica && HoyEnDias2(app, transferencias.DiasTransferencia);
        const ResultadoAperturaSesion apertura = MuestraAperturaSesion(app, false, false, comunicar, texto);
        const QString &respuesta = apertura.Respuesta;
        if (apertura.EsSalida()) {
            // With the sales screen loaded, it asks and ends the session of
            // this computer; staying comes back to the closed session.
            if (const auto termina = Servicio<AccionesPantallaVentas>(app).PreguntaApagarOSalir(app)) {
                if (*termina)
                    return;
                continue;
            }
            // Left without opening: the station shuts down; a power-off
            // cancelled or refused comes back to the closed session.
            EscribeLog(app, QStringLiteral("apagado"));
            FrmApagar apagar(app);
            apagar.NoCopia = false;
            app.dialogs().show(apagar);
            continue;
        }
        // The screen handed over to the shutdown itself and it came back.
        if (respuesta.isEmpty() && apertura.Apagado)
            continue;
        // The rights lost while the lock was shown: the try is not counted
        // towards the shutdown, the next round asks what to do.
        if (app.state<EstadoOperadoresHuella>().CargaFallida)
            continue;
        // Only the credential typed or read opens the lock: the standing
        // right of the operator still at work does not stand in for it.
        bool concedido = false;
        pasoSesion(app, nombre, [&] {
            if (EsEntradaNumerica(respuesta) && EsValorDeClave(app, kPermisoSesion, respuesta))
                concedido = true;
            else
                concedido = CompruebaPermiso(app, respuesta, kPermisoSesion, QString()) == QLatin1String("1");
        });
        if (concedido) {
            abreSesionCaja(app, nombre, fila.UltimaApertura);
            // The reopened till asks who works at it now; the open table
            // stays as it is.
            app.state<EstadoIdentificacionOperador>().TicksInactividad = 0;
            Servicio<AccionesPantallaVentas>(app).SolicitaOperador(app);
            return;
        }
        if (EsEntradaNumerica(respuesta))
            falloClaveSesion(app, fallos);
        else
            Aviso(app, QStringLiteral("No tiene permisos para abrir sesión"));
    }
}

void DineroInicioSesion(App &app)
{
    const QString caja = cajaSesion(app);
    // A step that fails is told and logged, and the next one runs: a till
    // description that cannot be read still asks for the amount.
    const auto paso = [&app](const std::function<void()> &f) {
        try {
            f();
        } catch (const std::exception &e) {
            Aviso(app, QStringLiteral("Error al inicio de sesiòn ") + TextoError(e));
            EscribeLog(app, QStringLiteral("DineroInicioSesion ") + TextoErrorRegistro(e));
        }
    };
    QString dinero = kAjusteDinero.defecto;
    QString recibo = kAjusteReciboCaja.defecto;
    paso([&] { dinero = kAjusteDinero.lee(app); });
    paso([&] { recibo = kAjusteReciboCaja.lee(app); });
    QString descripcion;
    paso([&] { descripcion = DameDescripcionCaja(app, caja); });
    const QString titulo = QStringLiteral("Dinero para iniciar la sesión en ") + descripcion;
    const QString modo = QStringLiteral("NONEGATIVOS");
    Centimos importe = 0;
    bool cancelado = false;
    if (app.state<EstadoCajon>().ConCajonAuto) {
        paso([&] { importe = ACentimos(ConsultaNivelesCajon(app, ClaveLargaCajon(app))); });
        if (importe <= 0) {
            auto &mensaje = app.state<EstadoFrmMensaje>();
            mensaje.EsImportante = true;
            Aviso(app, QStringLiteral("El cajon no dispone de dinero para dar cambios"));
            mensaje.EsImportante = false;
        }
    } else if (dinero == QLatin1String("SI")) {
        paso([&] {
            BorraConteoCaja(app);
            const ResultadoCuadre cuenta = FrmCuadreCaja::pide(app, nullptr, TipoCuadre::Caja, 0, titulo);
            cancelado = cuenta.Cancelado;
            importe = cuenta.Importe;
        });
    } else {
        paso([&] {
            const ResultadoCambiaCantidad tecleado = FrmCambiaCantidad::pide(app, nullptr, titulo, QStringLiteral("0"), modo);
            cancelado = tecleado.Cancelado;
            importe = ACentimos(tecleado.Valor);
        });
    }
    if (cancelado)
        return;
    if (importe > 0) {
        paso([&] {
            MovimientoCaja m;
            m.TMOVIMI = QStringLiteral("INICIACAJA");
            m.NCaja = caja;
            m.Importe = importe;
            m.ENTRADA = true;
            m.Fecha = app.clock().today();
            m.Hora = app.clock().time();
            m.Responsable = QStringLiteral("Inicio Caja ");
            GrabaMovimientoCaja(app, m);
        });
    }
    if (recibo == QLatin1String("SI"))
        paso([&] { Imprimerecibo(app, importe); });
}

bool OperadorActivo(App &app, const QString &codigo)
{
    try {
        auto &de = app.state<DataEnvironment>();
        const QString comando = QStringLiteral("OperadorActivo");
        de.run(comando, {codigo});
        db::Recordset &rs = de.rs(comando);
        const bool activo = !rs.isEmpty();
        rs.close();
        return activo;
    } catch (const std::exception &) {
        // An unreadable operators table asks for the operator.
        return false;
    }
}

void Operador_Apertura(App &app, QString &codigo)
{
    MuestraBotonTotal(app, false);
    if (!OperadorActivo(app, codigo))
        codigo.clear();
    auto &venta = app.state<EstadoVenta>();
    if (codigo.isEmpty()) {
        // Leaving the picker without a choice keeps the code it opened with.
        const std::optional<QString> elegido =
            app.state<AjustesPantallaVentas>().OperadorGrafico ? MuestraCamareroGrafico(app) : MuestraLoginCamarero(app);
        if (elegido)
            codigo = elegido->trimmed();
    } else {
        // The operator the screen opens with is the one identified last, as
        // if the prompt had chosen him: a new table of a key-reader till
        // takes him.
        for (const DatosOperador &o : app.state<EstadoOperadores>().ListaOperadores) {
            if (o.Codigo != codigo)
                continue;
            auto &id = app.state<EstadoIdentificacionOperador>();
            id.CodigoOperadorIdentificado = o.Codigo;
            id.NombreOperadorIdentificado = o.Nombre;
            id.FotoOperadorIdentificado = o.Foto;
            DameRegistroOperador(app, o.Codigo);
            break;
        }
    }
    venta.PonCodigoOperadorActual(codigo);
    venta.PonNombreOperadorActual(DameNombreFotoOperador(app, codigo).Nombre);
    // The counter table is the operator's while it holds nothing; in the
    // orders mode the lines it holds follow him too.
    const QString mesa = app.state<AjustesCaja>().MesaDefecto;
    const bool vacia = venta.LineasTicket.size() <= 1;
    if (!vacia && !app.state<ParametrosCocina>().ModoPedidos)
        return;
    venta.PonOperadorVenta(codigo);
    if (mesa.isEmpty())
        return;
    app.state<DataEnvironment>().run(QStringLiteral("OperadorMesaDefecto"), {codigo, mesa});
    if (!vacia)
        CambiaOperadorLineas(app, mesa, codigo, QString());
}

} // namespace tpv
