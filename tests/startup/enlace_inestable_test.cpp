// Two tills of one bar on a PostgreSQL server reached over a bad link: a
// proxy of the test's own drops connections and holds packets at random
// (from a seed, so a failing run replays). The tills take orders, send the
// dishes to the kitchen and charge the tables in cash while the link misbehaves.
// Nothing aborts; every sale is stored once, as its screen showed it; every
// dish is printed once or named to the operator as not sent; no notice
// carries the database library's own English text.
#include "startup/base_offline.h"
#include "startup/acceso_inicio.h"
#include "startup/carga_datos_iniciales.h"
#include "startup/formas_pago_iva.h"
#include "startup/inicio_parametros.h"
#include "state/catalogo_listas.h"
#include "state/catalogo_mesas.h"
#include "startup/parametros_globales.h"
#include "startup/parametros_locales.h"

#include "core/articulos.h"
#include "core/base_principal.h"
#include "core/error_programa.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "core/sistema.h"
#include "kitchen/envio_cocina.h"
#include "platform/connection.h"
#include "platform/schema.h"
#include "sales/cierre_venta.h"
#include "sales/mete_linea.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/despacho_cocina.h"
#include "state/espera_sin_conexion.h"
#include "state/estado_envio_cocina.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_cierre.h"
#include "state/parametros_filas_creadas.h"
#include "support/enlace_inestable.h"
#include "support/servidor_propio.h"
#include "support/test_app.h"
#include "ui/frm_mensaje.h"

#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

// Sales per till: by default enough for some dozens of drops to land on
// every step of a sale, well inside the suite's time; TPV_VENTAS_ENLACE sets
// another count for a longer run.
int ventasPorCajaInestable()
{
    const int pedidas = qEnvironmentVariableIntValue("TPV_VENTAS_ENLACE");
    return pedidas > 0 ? pedidas : 30;
}
constexpr int kLineasPorVenta = 3;

// Words of the database library's own messages, which the operator must
// never read.
const QRegularExpression kTextoLibreria(
    QStringLiteral("server|connection|could not|closed|terminat|unexpected|timeout|SSL|socket|query"),
    QRegularExpression::CaseInsensitiveOption);

struct VentaMostrada {
    QStringList platos;  // the descriptions of its lines, as the screen showed them
    double total = 0;
};

struct CajaInestable {
    QString nombre;
    QString caja;
    QString impresora;  // the kitchen printer's file
    test::TestApp t;
    QStringList avisos;     // every message the operator read
    QList<VentaMostrada> cobradas;  // the sales the screen said were charged
    QStringList marcados;   // the dishes the till holds as sent
    QStringList noEnviados; // the dishes the operator was told did not go
};

class TillsEnlaceInestable : public ::testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override
    {
        if (servidor.error())
            GTEST_SKIP() << servidor.error();
        db::openConnection(servidor.cadena(QStringLiteral("postgres")))
            ->executeScript(QStringLiteral("CREATE DATABASE ventas"));
        auto ventas = directa();
        db::prepareServerDatabase(*ventas);
        db::applySchema(*ventas);
        db::loadDemoData(*ventas);
        // The dishes print under their own description.
        ventas->execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, DescripcionTactil, CodigoFamilia) "
                                       "VALUES ('PL01', 'Plato', 'VARIOS', '02')"));
        caja1.nombre = QStringLiteral("CAJA1");
        caja1.caja = QStringLiteral("1");
        caja2.nombre = QStringLiteral("CAJA2");
        caja2.caja = QStringLiteral("2");
        for (CajaInestable *c : {&caja1, &caja2})
            ventas->execute(QStringLiteral("INSERT INTO EquiposRedOnline (NombreEquipo, SERIE) VALUES (?, 'A')"), {c->nombre});
    }

    std::unique_ptr<db::Connection> directa()
    {
        return db::openConnection(servidor.cadena(QStringLiteral("ventas")));
    }

    // A till on the server through the link, set up as its start-up leaves
    // it, with an operator who answers every message: notices accepted,
    // "search again?" answered yes.
    void arranca(CajaInestable &c, quint16 puerto)
    {
        App &app = c.t.app();
        const QString cadena = QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=%1;Database=ventas;User ID=tpv;"
                                              "Connect Timeout=5")
                                   .arg(puerto);
        app.state<EstadoConexiones>().CadenaConexionPrincipal = cadena;
        app.state<EstadoSistema>().NombreEquipoGuardado = c.nombre;
        auto &aj = app.state<AjustesConexion>();
        aj.EsSqlServer = true;
        aj.RutaServidorDatos = c.t.folder().path();
        auto &caja = app.state<AjustesCaja>();
        caja.CajaDefecto = c.caja;
        caja.MesaDefecto = c.caja;
        caja.OperadorDefecto = QStringLiteral("1");
        caja.SerieTerminal = QStringLiteral("A");
        auto &imp = app.state<AjustesImpresion>();
        imp.ImprimeTicket = imp.ImprimeTicketFijo = imp.ImprimeContado = false;
        auto &reconexion = app.state<EstadoReconexion>();
        reconexion.EsperaIntentoMs = 20;
        reconexion.TerminaPrograma = [](App &) { ADD_FAILURE() << "the till gave up"; };
        app.state<EsperaSinConexion>().Milisegundos = 0;
        c.impresora = c.t.folder().file(QStringLiteral("cocina.prn"));
        QFile(c.impresora).open(QIODevice::WriteOnly | QIODevice::Truncate);
        app.machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                          QStringLiteral("LPT1"), c.impresora);
        ImpresoraRemota cocina;
        cocina.Codigo = QStringLiteral("COCINA");
        cocina.impresora = QStringLiteral("LPT1");
        app.state<EstadoDespachoCocina>().ListaImpresorasRemotas = {cocina};
        app.state<ParametrosFilasCreadas>().CocinaPerfil = 1;
        tpv::test::Ganchos<EsperaEnvioCocina>(app).Espera = [](int) {};
        app.state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
        c.t.dialogs().setStandingAnswer([&c](QDialog &d) {
            const QString nombre = platform::DialogService::screenName(d);
            if (nombre.startsWith(QStringLiteral("FrmMensaje"))) {
                const QString texto = c.t->state<EstadoDialogos>().TextoMensaje;
                c.avisos << texto;
                if (auto *mensaje = qobject_cast<FrmMensaje *>(&d)) {
                    for (int i = 0; i < 10 && mensaje->Timer1->isActive(); ++i)
                        mensaje->Timer1_Timer();
                    if (mensaje->isVisible())
                        ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
                    return;
                }
            }
            ScriptedDialogs::accept()(d);
        });
        // The start-up's reads, on the link as it is.
        for (int i = 0;; ++i) {
            try {
                c.t.connectMain(cadena);
                LeerparametrosGlobales(app);
                CargaFormasCobro(app);
                CargaTiposIva(app);
                if (BasePrincipal(app).isOpen())
                    break;
                ASSERT_LT(i, 20) << "the till never got its settings";
                CierraConexionPrincipal(app);
            } catch (const std::exception &) {
                ASSERT_LT(i, 20) << "the till never got its settings";
                CierraConexionPrincipal(app);
            }
        }
    }

    // An operator who notes every message in `avisos` (the screen and its
    // text) and answers a question no, a notice by accepting it.
    static void respondeNo(test::TestApp &t, QStringList &avisos)
    {
        t.dialogs().setStandingAnswer([&t, &avisos](QDialog &d) {
            QString texto = t->state<EstadoDialogos>().TextoMensaje;
            if (auto *caja = qobject_cast<QMessageBox *>(&d))
                texto = caja->text();
            avisos << platform::DialogService::screenName(d) + QStringLiteral(": ") + texto;
            const auto *no = d.findChild<QWidget *>(QStringLiteral("Command2"));
            if (no && no->isVisible())
                ScriptedDialogs::clickButton(QStringLiteral("Command2"))(d);
            else
                ScriptedDialogs::accept()(d);
        });
    }

    // A start of till 1 on its own series through the link on `puerto`,
    // as the program makes it, from its first connection to the end of the
    // load; the operator answers every message (a question no, a notice
    // accepted), each noted in `avisos`, and `terminado` counts the ends of
    // the program at the ways out. The end of the program passes through.
    static void arrancaHastaAcceso(test::TestApp &t, quint16 puerto, QStringList &avisos, int &terminado)
    {
        App &app = t.app();
        const QString cadena = QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=%1;Database=ventas;User ID=tpv;"
                                              "Connect Timeout=5")
                                   .arg(puerto);
        app.state<EstadoConexiones>().CadenaConexionPrincipal = cadena;
        app.state<AjustesConexion>().EsSqlServer = true;
        app.state<AjustesConexion>().RutaServidorDatos = t.folder().path();
        app.state<ParametrosCierre>().VersionBaseDatos = tpv::db::CurrentSchemaVersion;
        // Till 1 starting again, on its own series.
        app.state<EstadoSistema>().NombreEquipoGuardado = QStringLiteral("CAJA1");
        app.state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
        app.state<EstadoReconexion>().EsperaIntentoMs = 20;
        app.state<EstadoReconexion>().TerminaPrograma = [&terminado](App &) { ++terminado; };
        respondeNo(t, avisos);
        // The local settings file, read before the server is reached.
        CreaParametrosLocales(app);
        AbreConexionLocal(app);
        // The start-up's own first connection, through the link.
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                         QStringLiteral("UsuarioServidor"), QStringLiteral("tpv"));
        app.state<EstadoConexiones>().PuertoSql = QString::number(puerto);
        app.state<AjustesConexion>().ConBaseOffline = false;
        QString servidorSql = QStringLiteral("127.0.0.1");
        QString nombreBase = QStringLiteral("ventas");
        ConectaBaseSqlServer(app, servidorSql, nombreBase);
        EXPECT_TRUE(BasePrincipal(app).isOpen());
        // The opening step's part on the database, then the load.
        if (IniciaTrasAbrirBase(app))
            CargaDatosTrasConexion(app);
        else
            ADD_FAILURE() << "the opening step stopped";
    }

    // One sale of the till: lines entered, the dishes sent to the kitchen,
    // the table charged in cash. What the screen holds is noted before the
    // charge; the dishes the till marks sent, and those the operator is
    // told did not go, after the send.
    static void vende(CajaInestable &c, int numero)
    {
        App &app = c.t.app();
        auto &venta = app.state<EstadoVenta>();
        venta.PonMesaActual(c.caja);
        venta.SustituyeLineas(QList<LineaTicket>{LineaTicket{}});
        venta.PonSiguienteLinea(1);
        for (int l = 1; l <= kLineasPorVenta; ++l) {
            const QString plato = QStringLiteral("C%1V%2L%3").arg(c.caja).arg(numero, 3, 10, QChar(u'0')).arg(l);
            // A line the till could not store is entered again, as the
            // operator does.
            for (int intento = 0; intento < 3; ++intento) {
                auto &p = app.state<EstadoPantallaVentas>();
                p.TxtCodigo = QStringLiteral("PL01");
                p.TxtDescripcion = plato;
                p.txtCantidad = QStringLiteral("1");
                p.txtPrecio = QStringLiteral("%1,50").arg(l);
                p.TipoArticuloLinea = QStringLiteral("N");
                p.FamiliaLinea = QStringLiteral("02");
                p.IvaLinea = 10;
                p.LugarPreparacionLinea = QStringLiteral("COCINA");
                if (MeteLineaEnMesa(app))
                    break;
            }
        }
        const qsizetype antes = c.avisos.size();
        EnviaCocinaPorLugares(app, false);
        const QStringList dichos = c.avisos.mid(antes);
        for (const LineaTicket &l : venta.LineasTicket.mid(1)) {
            if (l.Cocina)
                c.marcados << l.Descripcion;
            else if (std::any_of(dichos.begin(), dichos.end(), [&](const QString &a) { return a.contains(l.Descripcion); }))
                c.noEnviados << l.Descripcion;
        }
        VentaMostrada v;
        for (const LineaTicket &l : venta.LineasTicket.mid(1)) {
            v.platos << l.Descripcion;
            v.total += l.Precio;
        }
        // A charge that failed is tried again, as the operator is told to.
        for (int intento = 0; intento < 4; ++intento) {
            const FinCierre fin = CobraContado(app);
            if (fin == FinCierre::Cobrada) {
                c.cobradas << v;
                return;
            }
            if (fin != FinCierre::Fallida)
                break;
        }
        ADD_FAILURE() << c.nombre.toStdString() << " could not charge sale " << numero;
    }

    // How many times the kitchen printer of the till printed the dish.
    static int impresiones(const QByteArray &papel, const QString &plato)
    {
        return int(papel.count(plato.toLatin1()));
    }

    test::ServidorPropio servidor;
    CajaInestable caja1;
    CajaInestable caja2;
};

TEST_P(TillsEnlaceInestable, TwoTillsSellThroughADroppingLinkAndEverySaleIsStoredOnceAsShown)
{
    test::EnlaceInestable::Opciones o;
    o.semilla = qEnvironmentVariableIntValue("TPV_SEMILLA_ENLACE") ? qEnvironmentVariableIntValue("TPV_SEMILLA_ENLACE") : 7;
    // The trouble grows with the sales: 60 drops over 90 s for 30 a till.
    const int ventasPorCaja = ventasPorCajaInestable();
    o.cortes = 2 * ventasPorCaja;
    o.duracion = 3 * ventasPorCaja;
    test::EnlaceInestable enlace(servidor.port(), o);
    ASSERT_NE(enlace.port(), 0) << "the link did not start";
    SCOPED_TRACE(QStringLiteral("semilla %1").arg(o.semilla).toStdString());
    arranca(caja1, enlace.port());
    arranca(caja2, enlace.port());
    for (int n = 1; n <= ventasPorCaja; ++n) {
        vende(caja1, n);
        vende(caja2, n);
    }
    std::cerr << "[ enlace ] " << enlace.resumen().toStdString() << std::endl;

    // The stored sales, read past the link: each one's lines and amount.
    auto ventas = directa();
    const db::Recordset docs = ventas->query(QStringLiteral(
        "SELECT v.Documento, v.Importe, string_agg(l.Descripcion::text, ',' ORDER BY l.Descripcion::text) AS platos "
        "FROM VentasSinZeta v LEFT JOIN LineasVentasSinZeta l ON l.Documento = v.Documento "
        "GROUP BY v.Documento, v.Importe"));
    QHash<QString, double> guardadas;
    for (int i = 0; i < docs.recordCount(); ++i) {
        const QString platos = docs.row(i).at(2).toString();
        EXPECT_FALSE(guardadas.contains(platos)) << "stored twice: " << platos.toStdString();
        guardadas.insert(platos, docs.row(i).at(1).toDouble());
    }
    int cobradas = 0;
    for (CajaInestable *c : {&caja1, &caja2}) {
        SCOPED_TRACE(c->nombre.toStdString());
        for (const VentaMostrada &v : std::as_const(c->cobradas)) {
            QStringList platos = v.platos;
            platos.sort();
            const QString clave = platos.join(u',');
            ASSERT_TRUE(guardadas.contains(clave)) << "charged on screen, not stored: " << clave.toStdString();
            EXPECT_NEAR(guardadas.value(clave), v.total, 0.005) << clave.toStdString();
            ++cobradas;
        }
        // The dishes: each one marked sent printed once, each other one
        // named to the operator; none printed twice.
        QFile f(c->impresora);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray papel = f.readAll();
        for (const VentaMostrada &v : std::as_const(c->cobradas))
            for (const QString &plato : v.platos) {
                const int veces = impresiones(papel, plato);
                EXPECT_LE(veces, 1) << plato.toStdString();
                if (c->marcados.contains(plato))
                    EXPECT_EQ(veces, 1) << "marked sent, never printed: " << plato.toStdString();
                else
                    EXPECT_TRUE(c->noEnviados.contains(plato)) << "not sent and not told: " << plato.toStdString();
            }
        if (qEnvironmentVariableIsSet("TPV_DIARIO_ENLACE")) {
            QFile diario(qEnvironmentVariable("TPV_DIARIO_ENLACE") + c->nombre);
            diario.open(QIODevice::WriteOnly);
            diario.write(c->t.dayLog().toUtf8() + "\n---\n" + c->avisos.join(u'\n').toUtf8() + "\n---\n" + papel);
        }
        for (const QString &aviso : std::as_const(c->avisos))
            EXPECT_FALSE(kTextoLibreria.match(aviso).hasMatch()) << aviso.toStdString();
    }
    EXPECT_EQ(guardadas.size(), cobradas);
    std::cerr << "[ enlace ] ventas " << cobradas << " de " << 2 * ventasPorCaja << "; platos enviados "
              << caja1.marcados.size() + caja2.marcados.size() << ", dichos no enviados "
              << caja1.noEnviados.size() + caja2.noEnviados.size() << "; avisos "
              << caja1.avisos.size() + caja2.avisos.size() << std::endl;
}

// Twenty starts over the same link, from the first connection to the
// first reader of the articles read apart while the login shows: each
// either ends with the catalogue, the tables and the payment methods in
// memory and no notice, or
// with one message that says the server cannot be reached and offers the
// ways out; the operator here closes (as the last of them).
TEST_P(TillsEnlaceInestable, TwentyStartsEndLoadedOrWithOneClearMessage)
{
    // Till 2 on a series of its own, so that till 1's starts find theirs free.
    directa()->execute(QStringLiteral("UPDATE EquiposRedOnline SET SERIE = 'B' WHERE NombreEquipo = 'CAJA2'"));
    test::EnlaceInestable::Opciones o;
    o.semilla = 11;
    o.cortes = 200;
    o.probCorte = 0.03;
    test::EnlaceInestable enlace(servidor.port(), o);
    ASSERT_NE(enlace.port(), 0) << "the link did not start";
    int cargadas = 0;
    int conectar = 0;
    int leidasAparte = 0;
    for (int arranque = 1; arranque <= 20; ++arranque) {
        SCOPED_TRACE(QStringLiteral("arranque %1").arg(arranque).toStdString());
        test::TestApp t;
        App &app = t.app();
        int terminado = 0;
        QStringList avisos;
        bool fin = false;
        try {
            arrancaHastaAcceso(t, enlace.port(), avisos, terminado);
            // The login shown starts the articles' read apart; the first
            // reader after it takes them in.
            EmpiezaLecturaCatalogoAparte(app);
            leidasAparte += bool(app.state<CatalogoArticulos>().LecturaAparte);
            Catalogo(app);
        } catch (const FinPrograma &) {
            fin = true;
        }
        if (!fin) {
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(Catalogo(app).RsArticulos.recordCount(), 46);
            EXPECT_GT(app.state<CatalogoMesas>().ListaMesas.size(), 1);
            ++cargadas;
        } else {
            ASSERT_EQ(avisos.size(), 1) << avisos.join(QStringLiteral(" | ")).toStdString();
            // At the first connection, or at a later step with its ways out.
            const bool alConectar = avisos.at(0).startsWith(QStringLiteral("FrmMensaje: Fallo de conexion al servidor"));
            EXPECT_TRUE(alConectar || avisos.at(0).startsWith(QStringLiteral("FrmMensaje: No se puede llegar al servidor de datos")))
                << avisos.at(0).toStdString();
            EXPECT_EQ(terminado, alConectar ? 0 : 1);
            conectar += alConectar;
        }
        for (const QString &aviso : std::as_const(avisos))
            EXPECT_FALSE(kTextoLibreria.match(aviso).hasMatch()) << aviso.toStdString();
    }
    // The articles were read on their own session in some of the starts.
    EXPECT_GT(leidasAparte, 0);
    // A link that drops under the first connection is tried again, not
    // taken for a server out of reach.
    EXPECT_EQ(conectar, 0);
    std::cerr << "[ enlace ] detenidos al conectar " << conectar << "; cargados " << cargadas << " de 20; leidos aparte "
              << leidasAparte << "; " << enlace.resumen().toStdString() << std::endl;
}

// The articles read apart while the login shows, with both sessions of
// the till dropped once the load is over: the read apart fails, and the first
// reader makes it again on the main connection under the start's watch,
// opened again without a word; a server that stays out of reach is told
// once, with the ways out, and the operator closing ends the program.
TEST_P(TillsEnlaceInestable, AReadApartThatFailsEndsLoadedOrWithTheOneMessage)
{
    directa()->execute(QStringLiteral("UPDATE EquiposRedOnline SET SERIE = 'B' WHERE NombreEquipo = 'CAJA2'"));
    test::EnlaceInestable::Opciones o;
    o.cortes = 0;
    o.probCorte = 0;
    o.probRetraso = 0;
    test::EnlaceInestable enlace(servidor.port(), o);
    ASSERT_NE(enlace.port(), 0) << "the link did not start";
    for (const bool fueraDeAlcance : {false, true}) {
        SCOPED_TRACE(fueraDeAlcance ? "server out of reach" : "link back at once");
        test::TestApp t;
        App &app = t.app();
        int terminado = 0;
        QStringList avisos;
        arrancaHastaAcceso(t, enlace.port(), avisos, terminado);
        ASSERT_TRUE(avisos.isEmpty()) << avisos.join(QStringLiteral(" | ")).toStdString();
        auto &catalogo = app.state<CatalogoArticulos>();
        ASSERT_TRUE(catalogo.LecturaPendiente) << "the articles were read in the load";
        ASSERT_TRUE(catalogo.ConexionPorDelante);
        catalogo.ConexionPorDelante->wait();
        if (fueraDeAlcance)
            app.state<EstadoConexiones>().CadenaConexionPrincipal =
                QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=ventas;User ID=tpv;Connect Timeout=2");
        // The server drops the till's sessions, the main one and the
        // articles' own, and waits until they are gone.
        EXPECT_GE(directa()
                      ->query(QStringLiteral("SELECT COUNT(*) FILTER (WHERE pg_terminate_backend(pid, 5000)) AS n "
                                             "FROM pg_stat_activity WHERE datname = 'ventas' AND pid <> pg_backend_pid()"))
                      .integer(QStringLiteral("n")),
                  2);
        EmpiezaLecturaCatalogoAparte(app);
        ASSERT_TRUE(catalogo.LecturaAparte);
        if (fueraDeAlcance) {
            EXPECT_THROW(Catalogo(app), FinPrograma);
            ASSERT_EQ(avisos.size(), 1) << avisos.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(avisos.at(0).startsWith(QStringLiteral("FrmMensaje: No se puede llegar al servidor de datos")))
                << avisos.at(0).toStdString();
            EXPECT_EQ(terminado, 1);
        } else {
            EXPECT_EQ(Catalogo(app).RsArticulos.recordCount(), 46);
            EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QStringLiteral(" | ")).toStdString();
            EXPECT_TRUE(BasePrincipal(app).isOpen());
            const CatalogoInicio &listas = ListasCombinados(app);
            EXPECT_GT(listas.ListaCombinados.size() + listas.ListaRefrescos.size() + listas.ListaBebidasCombinadas.size(), 3);
            EXPECT_EQ(terminado, 0);
        }
        EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Lectura de articulos aparte: "))) << t.dayLog().toStdString();
        EXPECT_FALSE(app.state<EstadoReconexion>().CargaVigilada);
        for (const QString &aviso : std::as_const(avisos))
            EXPECT_FALSE(kTextoLibreria.match(aviso).hasMatch()) << aviso.toStdString();
    }
}

// The first-run creations after the login on a link that drops under
// them: the counters and the till row are made on a new connection without
// a word; a server that stays out of reach is told once, with the ways out.
TEST_P(TillsEnlaceInestable, TheCreationsAfterTheLoginReconnectOrGiveTheOneMessage)
{
    test::EnlaceInestable::Opciones o;
    o.cortes = 0;
    o.probCorte = 0;
    o.probRetraso = 0;
    test::EnlaceInestable enlace(servidor.port(), o);
    ASSERT_NE(enlace.port(), 0) << "the link did not start";
    arranca(caja1, enlace.port());
    App &app = caja1.t.app();
    const auto contadores = [&] {
        return directa()
            ->query(QStringLiteral("SELECT COUNT(*) AS n FROM ContadorDocumentos WHERE Codigo IN ('TA', 'FA', 'AA', 'Z1', 'X1')"))
            .integer(QStringLiteral("n"));
    };
    const auto cajas = [&] {
        return directa()->query(QStringLiteral("SELECT COUNT(*) AS n FROM Cajas WHERE ncaja = '1'")).integer(QStringLiteral("n"));
    };
    directa()->execute(QStringLiteral("DELETE FROM ContadorDocumentos WHERE Codigo IN ('TA', 'FA', 'AA', 'Z1', 'X1')"));
    directa()->execute(QStringLiteral("DELETE FROM Cajas WHERE ncaja = '1'"));
    enlace.corta();  // with none open, the next one to send is dropped
    CreacionesTrasAcceso(app);
    EXPECT_TRUE(caja1.avisos.isEmpty()) << caja1.avisos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(contadores(), 5);
    EXPECT_EQ(cajas(), 1);
    EXPECT_TRUE(BasePrincipal(app).isOpen());
    EXPECT_FALSE(app.state<EstadoReconexion>().CargaVigilada);

    // Now the server stays out of reach: one message, then the program ends.
    directa()->execute(QStringLiteral("DELETE FROM ContadorDocumentos WHERE Codigo IN ('TA', 'FA', 'AA', 'Z1', 'X1')"));
    app.state<EstadoConexiones>().CadenaConexionPrincipal =
        QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=ventas;User ID=tpv;Connect Timeout=2");
    int terminado = 0;
    app.state<EstadoReconexion>().TerminaPrograma = [&](App &) { ++terminado; };
    QStringList avisos;
    respondeNo(caja1.t, avisos);
    enlace.corta();  // with none open, the next one to send is dropped
    EXPECT_THROW(CreacionesTrasAcceso(app), FinPrograma);
    ASSERT_EQ(avisos.size(), 1) << avisos.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(avisos.at(0).startsWith(QStringLiteral("FrmMensaje: No se puede llegar al servidor de datos"))) << avisos.at(0).toStdString();
    EXPECT_EQ(terminado, 1);
    for (const QString &aviso : std::as_const(avisos))
        EXPECT_FALSE(aviso.contains(QStringLiteral("Error importante")) || kTextoLibreria.match(aviso).hasMatch())
            << aviso.toStdString();
}

TPV_SERVER_TEST_SUITE(TillsEnlaceInestable);

} // namespace
} // namespace tpv
