#include "startup/carga_datos_iniciales.h"
#include "startup/serie_terminal.h"
#include "startup/serie_offline.h"

#include "startup/actualiza_esquema.h"

#include "core/articulos.h"
#include "core/base_principal.h"
#include "core/carga_grupos_usuarios.h"
#include "core/consultas_articulos.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cierre.h"
#include "state/parametros_cobro.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "startup/arranque_certificado.h"
#include "startup/avisos_inicio.h"
#include "startup/cargas_pendientes.h"
#include "startup/catalogo_inicio.h"
#include "startup/conexion_principal.h"
#include "startup/filas_referencia.h"
#include "startup/formas_pago_iva.h"
#include "startup/frm_inicio.h"
#include "startup/inicio_parametros.h"
#include "startup/mesas_lugares_zonas.h"
#include "startup/secuencia_arranque.h"
#include "startup/servicios_arranque.h"
#include "state/interruptores_inicio.h"


#include "rights/claves_operadores.h"
#include "rights/operadores_huella.h"
#include "core/app.h"
#include "core/reconexion.h"
#include "core/fechas.h"
#include "core/conexiones.h"
#include "core/avisos.h"
#include "core/data_environment.h"
#include "core/equipos_red.h"
#include "rights/grupos_usuarios.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "core/puntero_raton.h"
#include "core/registro_diario.h"
#include "core/reintento_conexion.h"
#include "core/sondas_columnas.h"
#include "platform/heap_warmup.h"
#include "platform/schema.h"
#include "printing/carga_formatos.h"
#include "printing/definicion_ticket.h"
#include "printing/hoja_menu.h"
#include "startup/impresoras_remotas.h"
#include "services/conector_pedidos.h"
#include "platform/statement_registry.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFuture>
#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <QScopeGuard>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>

#include <memory>

namespace tpv {

namespace {

// Build stamp shown in the version label.
constexpr char kSelloVersion[] = "22.09.27";

// Runs of a load statement cut by the link before the server is taken as
// out of reach.
constexpr int kIntentosCarga = 4;

// Runs each statement of the load under its one error rule: a failure is
// reported with the step under way and the load goes on. The end of the
// program passes through. A statement cut by the link runs again on a new
// connection, up to kIntentosCarga runs; when the server stays out of reach
// the rest of the load is left alone (sinServidor) and told once, by
// whoever runs the load, instead of a notice at every step.
class CargaGuardada
{
public:
    explicit CargaGuardada(App &app) : m_app(app) {}

    void paso(const QString &nombre) { m_paso = nombre; }
    bool sinServidor() const { return m_sinServidor; }
    // From here on a connection a step left lost (a loader that logged the
    // drop itself) is opened again before the next step.
    void vigilaConexion() { m_vigila = true; }
    // A new round of the load, on a connection opened again.
    void reanuda() { m_sinServidor = false; }

    template<class F>
    void operator()(F &&sentencia)
    {
        if (m_vigila && !m_sinServidor && !BasePrincipal(m_app).isOpen()
            && !m_app.state<EstadoConexiones>().CadenaConexionPrincipal.isEmpty()) {
            EscribeLog(m_app, QStringLiteral("Carga sin conexion ") + m_paso + QStringLiteral(": se abre de nuevo"));
            CierraConexionPrincipal(m_app);
            ReabreConexionRecordada(m_app);
        }
        // A loader's own trap passes a lost link up to here while watched.
        // The state is looked up each time: a step may add states.
        const bool antes = m_app.state<EstadoReconexion>().CargaVigilada;
        m_app.state<EstadoReconexion>().CargaVigilada = m_vigila;
        const auto restaura = qScopeGuard([&] { m_app.state<EstadoReconexion>().CargaVigilada = antes; });
        for (int intento = 1; !m_sinServidor; ++intento) {
            try {
                sentencia();
                return;
            } catch (const FinPrograma &) {
                throw;
            } catch (const std::exception &e) {
                if (!EsEnlacePerdido(e)) {
                    RegistraError(m_app, QStringLiteral("Errores al inicializar ") + m_paso + u' ', TextoErrorRegistro(e));
                    Aviso(m_app, QStringLiteral("Errores al inicializar ") + TextoError(e) + QStringLiteral(" . ") + m_paso);
                    return;
                }
                EscribeLog(m_app, QStringLiteral("Carga sin conexion ") + m_paso + u' ' + TextoErrorRegistro(e));
                if (intento >= kIntentosCarga) {
                    m_sinServidor = true;
                    return;
                }
                const int ms = m_app.state<EstadoReconexion>().EsperaIntentoMs;
                if (ms > 0)
                    Espera(ms);
                CierraConexionPrincipal(m_app);
                ReabreConexionRecordada(m_app);
            }
        }
    }

private:
    App &m_app;
    QString m_paso;
    bool m_sinServidor = false;
    bool m_vigila = false;
};

// The SERIE column of the online terminals, for databases of older versions.
void AnadeSerieEquiposOnline(App &app)
{
    if (!ExisteCampoEnTabla(app, QStringLiteral("SERIE"), QStringLiteral("equiposredonline"))) {
        DataConnection &c1 = BasePrincipal(app);
        db::SchemaTable tabla;
        tabla.name = QStringLiteral("equiposredonline");
        db::SchemaColumn serie;
        serie.name = QStringLiteral("SERIE");
        serie.type = db::ColumnType::Text;
        serie.length = 3;
        serie.defaultValue = QStringLiteral("''");
        c1.execute(db::addColumnSql(tabla, serie, c1.engine()));
        c1.execute(TPV_SQL("update equiposredonline set serie=''"));
    }
}

void MuestraImagenLocal(App &app)
{
    FrmInicio *form = FormularioInicio(app);
    const QImage &imagen = app.state<PantallaInicio>().ImagenResta;
    if (form && !imagen.isNull())
        form->ImagenResta->setPixmap(QPixmap::fromImage(imagen).scaled(form->ImagenResta->size(), Qt::KeepAspectRatio,
                                                                       Qt::SmoothTransformation));
}

void Continua(App &app, CargaGuardada &guarda);

// The load once more while the server was out of reach, as the operator
// chooses: the one message says so and offers to try again, to sell
// offline (when the till has its offline database) or to close.
void ContinuaHastaServidor(App &app, CargaGuardada &guarda)
{
    guarda.vigilaConexion();
    Continua(app, guarda);
    while (guarda.sinServidor()) {
        PonPunteroNormal();
        const SalidaSinServidor salida = OfreceSalidaSinServidor(app, kTextoCargaSinServidor);
        if (salida == SalidaSinServidor::Termina)
            throw FinPrograma();
        guarda.reanuda();
        if (salida == SalidaSinServidor::Reintenta) {
            CierraConexionPrincipal(app);
            ReabreConexionRecordada(app);
        }
        Continua(app, guarda);
    }
}

} // namespace

QString TextoVersionPrograma()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(" versión ")
           + QLatin1String(kSelloVersion);
}

QString DigestoDeFichero(const QString &ruta, const std::function<bool()> &parar)
{
    QFile fichero(ruta);
    if (!fichero.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash md5(QCryptographicHash::Md5);
    // A megabyte at a time: a reading asked to stop ends after the piece
    // it is on, not at the end of the file.
    QByteArray trozo(1 << 20, Qt::Uninitialized);
    for (;;) {
        if (parar && parar())
            return {};
        const qint64 leidos = fichero.read(trozo.data(), trozo.size());
        if (leidos < 0)
            return {};
        if (leidos == 0)
            break;
        md5.addData(QByteArrayView(trozo.constData(), leidos));
    }
    return QString::fromLatin1(md5.result().toHex()).toUpper();
}

QString DigestoPrograma()
{
    return DigestoDeFichero(QCoreApplication::applicationFilePath());
}

namespace {

// The digest being read for this start. The reading stops when the
// application ends (or this state goes first): the pool's threads are
// waited for at the program's end, and nothing shows the digest by then.
struct DigestoProgramaEstado {
    QFuture<QString> futuro;
    ~DigestoProgramaEstado() { futuro.cancel(); }
};

} // namespace

void EmpiezaDigestoPrograma(App &app, const QString &fichero)
{
    auto &estado = app.state<DigestoProgramaEstado>();
    if (estado.futuro.isValid())
        return;
    auto promesa = std::make_shared<QPromise<QString>>();
    estado.futuro = promesa->future();
    promesa->start();
    const QString ruta = fichero.isEmpty() ? QCoreApplication::applicationFilePath() : fichero;
    QThreadPool::globalInstance()->start([promesa, ruta] {
        const QString digesto = DigestoDeFichero(
            ruta, [&promesa] { return promesa->isCanceled() || QCoreApplication::closingDown(); });
        promesa->addResult(digesto);
        promesa->finish();
    });
}

void MuestraDigestoPrograma(App &app, QLabel *etiqueta)
{
    const QFuture<QString> futuro = app.state<DigestoProgramaEstado>().futuro;
    if (!futuro.isValid()) {
        etiqueta->setText(QStringLiteral("MD5 ") + DigestoPrograma());
        return;
    }
    if (futuro.isFinished()) {
        etiqueta->setText(QStringLiteral("MD5 ") + futuro.result());
        return;
    }
    auto *vigia = new QFutureWatcher<QString>(etiqueta);
    QObject::connect(vigia, &QFutureWatcherBase::finished, etiqueta, [etiqueta, vigia] {
        etiqueta->setText(QStringLiteral("MD5 ") + vigia->result());
        vigia->deleteLater();
    });
    vigia->setFuture(futuro);
}

QString DigestoDeEsteArranque(App &app)
{
    const QFuture<QString> futuro = app.state<DigestoProgramaEstado>().futuro;
    return futuro.isValid() ? futuro.result() : DigestoPrograma();
}

void CargaDatosIniciales(App &app)
{
    CargaGuardada guarda(app);
    auto &st = app.state<EstadoSecuenciaArranque>();
    auto &de = app.state<DataEnvironment>();

    guarda([&] { st.ListaImpresorasRemotas = QStringList{QString()}; });
    guarda([&] {
        st.NivelAccesoActual = 0;
        app.state<ParametrosDocumentos>().ImprimeComisiones = false;
    });
    guarda([&] {
        if (FrmInicio *form = FormularioInicio(app))
        {
            form->lblVersion->setText(TextoVersionPrograma());
            EmpiezaDigestoPrograma(app);
            MuestraDigestoPrograma(app, form->LblMd5);
        }
    });
    guarda([&] {
        if (de.Connection3().isOpen())
            de.Connection3().close();
    });
    guarda([&] {
        if (BasePrincipal(app).isOpen())
            BasePrincipal(app).close();
    });
    guarda([&] { MuestraImagenLocal(app); });
    PonProgresoArranque(app, 0);
    PonProgresoArranque(app, 25);

    guarda.paso(QStringLiteral("Paramatros Locales"));
    MuestraEstadoArranque(app, QStringLiteral("Leer parametros locales ..."));
    guarda([&] {
        if (IniciaParametrosLocales(app) == ResultadoInicio::FinPrograma)
            throw FinPrograma();
    });
    // The premises picture named by the local settings just read.
    guarda([&] { MuestraImagenLocal(app); });

    ContinuaHastaServidor(app, guarda);
}

void CargaDatosTrasConexion(App &app)
{
    CargaGuardada guarda(app);
    guarda.paso(QStringLiteral("Paramatros Locales"));
    ContinuaHastaServidor(app, guarda);
}

namespace {

// A step of the start's load run by the catalogue's first reader, which
// may come after the load: a lost link under it is retried on a new
// connection and a server that stays out of reach told once with the ways
// out, as under the load's own steps. The step retries itself: the reader
// that runs it takes the catalogue in once.
void PasoVigiladoTrasCarga(App &app, const QString &paso, const std::function<void()> &accion)
{
    auto &reconexion = app.state<EstadoReconexion>();
    const bool antes = reconexion.CargaVigilada;
    reconexion.CargaVigilada = true;
    const auto restaura = qScopeGuard([&app, antes] { app.state<EstadoReconexion>().CargaVigilada = antes; });
    ReintentaEnlaceSinVenta(app, accion, QStringLiteral("Carga sin conexion ") + paso + u' ', kTextoCargaSinServidor);
}

// The combined drinks' lists from a catalogue taken in after the start's
// load: a failure is told as the load's own steps tell theirs, and a lost
// link is the watch's to retry.
void CargaCombinadosTrasCatalogo(App &app)
{
    const QString paso = QStringLiteral("Carga combinados");
    try {
        CargaCombinadosDelCatalogo(app);
    } catch (const FinPrograma &) {
        throw;
    } catch (const std::exception &e) {
        if (EnlaceCaidoEnPaso(app, e))
            throw;
        RegistraError(app, QStringLiteral("Errores al inicializar ") + paso + u' ', TextoErrorRegistro(e));
        Aviso(app, QStringLiteral("Errores al inicializar ") + TextoError(e) + QStringLiteral(" . ") + paso);
    }
}

// Users and passwords, the ticket and invoice formats, tables, operators,
// tariffs and VAT rates.
void cargaUsuariosFormatosYMesas(App &app, CargaGuardada &guarda)
{
    DataConnection &c1 = BasePrincipal(app);
    PonProgresoArranque(app, 50);
    MuestraEstadoArranque(app, QStringLiteral("Carga usuarios ..."));
    guarda([&] {
        auto &usuarios = app.state<EstadoGruposUsuarios>();
        usuarios.RsUsuariosGrupos = c1.execute(QString::fromLatin1(kSqlUsuariosGrupos));
        CargaGruposUsuarios(app, usuarios.RsUsuariosGrupos);
    });
    MuestraEstadoArranque(app, QStringLiteral("Carga Claves ..."));
    guarda([&] { CargaClaves(app); });

    PonProgresoArranque(app, 60);
    guarda.paso(QStringLiteral("Cabecera Pie"));
    MuestraEstadoArranque(app, QStringLiteral("Carga formato factura ..."));
    guarda([&] { CargaDefinicionTicket(app); });

    PonProgresoArranque(app, 70);
    guarda.paso(QStringLiteral("Cabecera Pie Factura"));
    guarda([&] { CargaFormatoFactura(app); });
    guarda([&] { CargaFormatoMenu(app); });

    PonProgresoArranque(app, 75);
    guarda.paso(QStringLiteral("Carga Zonas y mesas"));
    MuestraEstadoArranque(app, QStringLiteral("Carga todas las zonas ..."));
    guarda([&] { CargaMesas(app); });

    guarda.paso(QStringLiteral("Carga Operadores"));
    MuestraEstadoArranque(app, QStringLiteral("carga Operadores ..."));
    guarda([&] { CargaOperadores(app); });
    guarda([&] { CargaOperadoresPermisos(app); });

    PonProgresoArranque(app, 80);
    guarda.paso(QStringLiteral("Carga Tarifas"));
    MuestraEstadoArranque(app, QStringLiteral("carga tarifas ..."));
    guarda([&] { CompruebaFinDeSemana(app); });

    PonProgresoArranque(app, 85);
    MuestraEstadoArranque(app, QStringLiteral("carga zonas 2 ..."));
    guarda.paso(QStringLiteral("Carga Zonas 2"));
    guarda([&] { CargaLugaresPlano(app); });

    PonProgresoArranque(app, 90);
    guarda.paso(QStringLiteral("Carga Ivas"));
    guarda([&] { CargaTiposIva(app); });
}

void Continua(App &app, CargaGuardada &guarda)
{
    auto &st = app.state<EstadoSecuenciaArranque>();
    auto &cierre = app.state<ParametrosCierre>();
    auto &cocina = app.state<ParametrosCocina>();
    auto &pantalla = app.state<ParametrosPantallaVentas>();
    auto &cobro = app.state<ParametrosCobro>();
    auto &documentos = app.state<ParametrosDocumentos>();
    auto &aj = app.state<AjustesConexion>();
    const auto versionAntigua = [&app, &cierre] {
        return cierre.VersionBaseDatos < app.state<InterruptoresInicio>().VersionEsquemaPrograma;
    };

    cargaUsuariosFormatosYMesas(app, guarda);

    PonProgresoArranque(app, 95);
    MuestraEstadoArranque(app, QString());
    guarda.paso(QStringLiteral("Carga combinados"));
    guarda([&] {
        if (cocina.ModoPedidos)
            CreaArticulosEspeciales(app);
    });
    guarda([&] {
        auto &interruptores = app.state<InterruptoresInicio>();
        if (interruptores.ConRepartoOnline && !HayConectorPedidos(app)) {
            EscribeLog(app, QStringLiteral("No se arranca la conexion pedidos online"));
            interruptores.ConRepartoOnline = false;
        }
    });

    guarda.paso(QStringLiteral("Carga Horarios Des"));
    guarda([&] { CargaHorariosDes(app); });

    guarda.paso(QStringLiteral("Carga Formas Cobro"));
    guarda([&] { CargaFormasCobro(app); });

    guarda.paso(QStringLiteral("Carga Movimientos"));
    guarda([&] { CreaTiposMovCaja(app); });

    if (pantalla.UsarOfertas) {
        MuestraEstadoArranque(app, QStringLiteral("carga Ofertas ..."));
        guarda.paso(QStringLiteral("Carga Ofertas"));
        guarda([&] { CargaOfertas(app); });
        guarda([&] { CargaOfertasPeso(app); });
    }

    guarda([&] { ActualizaTablasTicketBai(app); });

    guarda([&] {
        if (versionAntigua())
            AnadeSerieEquiposOnline(app);
    });

    if (!aj.ModoOffline) {
        guarda.paso(QStringLiteral("Carga Nuevos datos OFFLINE"));
        guarda([&] { RegistraEquipoAlArrancar(app, aj.RutaServidorDatos == QLatin1String("LOCAL")); });
        guarda([&] { RegistraEquipoRedOnline(app); });
        guarda([&] { CompruebaSerieOffline(app); });
    } else {
        guarda([&] { ActivaSerieOffline(app); });
    }

    guarda.paso(QStringLiteral("Cocina"));
    MuestraEstadoArranque(app, QStringLiteral("Carga impresoras remotas ..."));
    guarda.paso(QStringLiteral("Carga impresoras remotas"));
    guarda([&] {
        if (versionAntigua())
            ActualizaImpresorasRemotas(app, false);
    });
    // The kitchen printers this till sends to (and cancels on), from its
    // local settings file. A till without the list prints no kitchen slips;
    // that is logged, not a start-up error.
    if (app.state<DataEnvironment>().Connection2().isOpen())
        IntentaPaso(app, QStringLiteral("CargaImpresorasRemotas "), [&] { CargaImpresorasRemotas(app); });

    guarda.paso(QStringLiteral("Carga tabla rapidos"));
    guarda([&] { CargaRapidosHorario(app); });
    guarda([&] { CargaFestivos(app); });

    MuestraEstadoArranque(app, QStringLiteral("Carga Familias y articulos en memoria ..."));
    guarda.paso(QStringLiteral("Carga arti y famili tienda"));
    guarda([&] { CargaFamiliasArticulos(app); });
    MuestraEstadoArranque(app, QString());
    // The combined drinks come from the catalogue just read into memory;
    // from one still being read, once it is taken in. Its first reader
    // takes it in under the load's watch: a read apart that failed is made
    // again on the main connection, retried when the link drops.
    guarda.paso(QStringLiteral("Carga combinados"));
    if (auto &pendiente = app.state<CatalogoArticulos>().LecturaPendiente) {
        pendiente = [&app, toma = std::move(pendiente)] {
            PasoVigiladoTrasCarga(app, QStringLiteral("Carga arti y famili tienda"), toma);
            PasoVigiladoTrasCarga(app, QStringLiteral("Carga combinados"), [&app] { CargaCombinadosTrasCatalogo(app); });
        };
    } else {
        guarda([&] { CargaCombinadosDelCatalogo(app); });
    }

    if (cobro.UsoBonos) {
        guarda.paso(QStringLiteral("Carga Bonos"));
        guarda([&] { BorraBonosCaducados(app); });
    }

    st.FechaRegistroEquipo = app.clock().today().toString(QStringLiteral("dd/MM/yy"));
    PonProgresoArranque(app, 100);

    guarda([&] {
        if (cocina.BotonCocina)
            CreaTipoArticuloAvisos(app);
    });
    if (cobro.ConTarjetaPrepago || pantalla.EsTienda)
        documentos.AlbaranPagoContado = true;

    EscribeLog(app, QStringLiteral("load"));
    // The heap warmed for the load (AbreConexionLocal) and left unused goes back.
    platform::returnUnusedHeap();
    PonPunteroNormal();
}

} // namespace

} // namespace tpv
