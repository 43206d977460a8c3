// Two tills of one bar on one PostgreSQL database, both on series A, each
// with an offline database of its own. The server goes silent in the middle
// of the day (its processes stopped, the tills' connections left open): each
// till notices, moves onto its offline database with the table it holds and
// sells on in its own offline series; once the server is back, each till's
// next start brings its offline work into the main database, also when a
// run is killed half way and when it is run twice. In the end every sale is
// in the main database once with its lines and payment, no number of any
// series is issued twice, and every line of the table the till held is in
// the main database once.
#include "startup/base_offline.h"
#include "startup/consolidacion_offline.h"
#include "startup/emergencias.h"
#include "startup/formas_pago_iva.h"
#include "startup/parametros_globales.h"
#include "startup/serie_offline.h"

#include "core/base_principal.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "core/sistema.h"
#include "orders/cargar_mesa.h"
#include "sales/mete_linea.h"
#include "platform/connection.h"
#include "platform/schema.h"
#include "sales/cierre_venta.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_impresion.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "support/servidor_propio.h"
#include "support/sesion_cortada.h"
#include "support/test_app.h"
#include "support/filas_texto.h"
#include "support/test_database.h"
#include "ui/frm_mensaje.h"

#include <QTimer>
#include <chrono>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;
using Reloj = std::chrono::steady_clock;

// The time the installer's guide gives for a silent server to be noticed.
// A till is offered its offline database within a minute of the server
// going silent.
constexpr auto kLimiteServidorMudo = std::chrono::seconds(10);

// One till: its own program folder and application, its terminal name,
// till number and offline series, and its offline database on the local
// server.
struct Caja {
    QString nombre;
    QString caja;
    QString serieOffline;
    QString baseOffline;
    test::TestApp t;
};

class DosCajasOffline : public ::testing::TestWithParam<db::Engine>
{
protected:
    void SetUp() override
    {
        if (principal.error() || locales.error())
            GTEST_SKIP() << (principal.error() ? principal.error() : locales.error());
        db::openConnection(principal.cadena(QStringLiteral("postgres")))->executeScript(QStringLiteral("CREATE DATABASE ventas"));
        auto ventas = db::openConnection(principal.cadena(QStringLiteral("ventas")));
        db::prepareServerDatabase(*ventas);
        db::applySchema(*ventas);
        db::loadDemoData(*ventas);
        for (const char *base : {"emergencias1", "emergencias2"}) {
            db::openConnection(locales.cadena(QStringLiteral("postgres")))
                ->executeScript(QStringLiteral("CREATE DATABASE %1").arg(QLatin1String(base)));
            auto offline = db::openConnection(locales.cadena(QString::fromLatin1(base)));
            db::prepareServerDatabase(*offline);
            db::applySchema(*offline);
        }
        caja1.nombre = QStringLiteral("CAJA1");
        caja1.caja = QStringLiteral("1");
        caja1.serieOffline = QStringLiteral("Y");
        caja1.baseOffline = QStringLiteral("emergencias1");
        caja2.nombre = QStringLiteral("CAJA2");
        caja2.caja = QStringLiteral("2");
        caja2.serieOffline = QStringLiteral("Z");
        caja2.baseOffline = QStringLiteral("emergencias2");
        for (Caja *c : {&caja1, &caja2})
            ventas->execute(QStringLiteral("INSERT INTO EquiposRedOnline (NombreEquipo, SERIE) VALUES (?, 'A')"), {c->nombre});
        for (Caja *c : {&caja1, &caja2})
            arranca(*c);
    }

    // What the start-up leaves of a server till with its offline database
    // in place: the main connection, the offline copy made from the main
    // database, the link that mirrors the counters, the offline series
    // recorded and checked.
    void arranca(Caja &c)
    {
        App &app = c.t.app();
        const auto instalacion = [&](const char *clave, const QString &valor) {
            app.machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                              QString::fromLatin1(clave), valor);
        };
        instalacion("UsuarioServidor", QStringLiteral("tpv"));
        instalacion("ServidorOffline", QStringLiteral("127.0.0.1,%1").arg(locales.port()));
        instalacion("NombreBaseOffline", c.baseOffline);
        // Till 1 keeps the connect timeout of the program, so the guide's
        // minute is measured against it; till 2 gives each attempt to reach
        // the silent server libpq's shortest wait.
        QString cadena = principal.cadena(QStringLiteral("ventas"));
        if (&c == &caja2)
            cadena += QStringLiteral(";Connect Timeout=2");
        c.t.connectMain(cadena);
        app.state<EstadoConexiones>().CadenaConexionPrincipal = cadena;
        app.state<EstadoSistema>().NombreEquipoGuardado = c.nombre;
        auto &aj = app.state<AjustesConexion>();
        aj.EsSqlServer = true;
        aj.ConBaseOffline = true;
        aj.BaseOfflineDisponible = true;
        aj.RutaServidorDatos = c.t.folder().path();
        auto &caja = app.state<AjustesCaja>();
        caja.CajaDefecto = c.caja;
        caja.MesaDefecto = c.caja;
        caja.OperadorDefecto = QStringLiteral("1");
        caja.SerieTerminal = QStringLiteral("A");
        caja.SerieOffline = c.serieOffline;
        auto &imp = app.state<AjustesImpresion>();
        imp.ImprimeTicket = imp.ImprimeTicketFijo = imp.ImprimeContado = false;
        auto &reconexion = app.state<EstadoReconexion>();
        reconexion.EsperaIntentoMs = 10;
        reconexion.TerminaPrograma = [](App &) { ADD_FAILURE() << "the till gave up"; };
        LeerparametrosGlobales(app);
        CargaFormasCobro(app);
        CargaTiposIva(app);
        auto offline = db::openConnection(locales.cadena(c.baseOffline));
        CopiaDatosBaseOffline(BasePrincipal(app).session(), *offline);
        LimpiaEmergencias(app, *offline);
        EnlazaBaseOffline(app);
        CompruebaSerieOffline(app);
        ASSERT_TRUE(reconexion.PasaAOffline) << c.nombre.toStdString();
        app.state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    }

    // A message; its text starts with `texto`, its first key pressed.
    static void esperaMensaje(Caja &c, const QString &texto)
    {
        c.t.dialogs().expect(QStringLiteral("FrmMensaje"), [&c, texto](QDialog &d) {
            const QString dicho = c.t->state<EstadoDialogos>().TextoMensaje;
            EXPECT_TRUE(dicho.startsWith(texto)) << dicho.toStdString();
            auto &mensaje = static_cast<FrmMensaje &>(d);
            for (int i = 0; i < 10 && mensaje.Timer1->isActive(); ++i)
                mensaje.Timer1_Timer();
            ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
        });
    }

    // One line of article 0201 at 2,50 entered on the till's open table, as
    // the sales screen enters it.
    static bool linea(Caja &c)
    {
        auto &p = c.t->state<EstadoPantallaVentas>();
        p.TxtCodigo = QStringLiteral("0201");
        p.TxtDescripcion = QStringLiteral("Caña");
        p.txtCantidad = QStringLiteral("1");
        p.txtPrecio = QStringLiteral("2,50");
        p.TipoArticuloLinea = QStringLiteral("N");
        p.FamiliaLinea = QStringLiteral("02");
        p.IvaLinea = 10;
        p.LugarPreparacionLinea = QStringLiteral("0");
        return MeteLineaEnMesa(c.t.app());
    }

    static void abreMesa(Caja &c, const QString &mesa)
    {
        auto &venta = c.t->state<EstadoVenta>();
        venta.PonMesaActual(mesa);
        venta.SustituyeLineas(QList<LineaTicket>{LineaTicket{}});
        venta.PonSiguienteLinea(1);
    }

    // A sale of `lineas` lines on the till's table, paid in cash.
    static void vende(Caja &c, int lineas)
    {
        abreMesa(c, c.caja);
        for (int i = 0; i < lineas; ++i)
            ASSERT_TRUE(linea(c));
        ASSERT_EQ(CobraContado(c.t.app()), FinCierre::Cobrada) << c.nombre.toStdString();
    }

    // The server is silent: the till's next line waits, the connection is
    // found lost within the figure, the till moves onto its offline database
    // (the table it holds with it) and the line is stored there; the notice
    // of the carried table comes once it is, and counts it.
    void pasaAOffline(Caja &c, int lineasMesa, bool silencioso = true)
    {
        auto &d = c.t.dialogs();
        const auto inicio = Reloj::now();
        Reloj::duration notado{};
        d.expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &dlg) {
            notado = Reloj::now() - inicio;
            ScriptedDialogs::accept()(dlg);
        });
        d.expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
        esperaMensaje(c, QStringLiteral("No se encuentra la base de datos\r¿Quiere seguir vendiendo con la base de datos de OFFLINE?"));
        if (lineasMesa > 0)
            esperaMensaje(c, QStringLiteral("Se ha perdido el servidor. La mesa %1 sigue abierta en OFFLINE con sus %2 líneas")
                                 .arg(c.t->state<EstadoVenta>().MesaActual)
                                 .arg(lineasMesa + 1));
        ASSERT_TRUE(linea(c));
        d.verifyAllShown();
        EXPECT_EQ(c.t->state<EstadoVenta>().LineasTicket.size(), lineasMesa + 2);
        // The guide's figures: noticed within 10 s, offline within a minute.
        EXPECT_LT(Reloj::now() - inicio, std::chrono::seconds(60));
        EXPECT_GT(notado, Reloj::duration::zero());
        EXPECT_LT(notado, silencioso ? kLimiteServidorMudo : std::chrono::seconds(2));
        EXPECT_TRUE(c.t->state<AjustesConexion>().ModoOffline);
        EXPECT_EQ(c.t->state<AjustesCaja>().SerieTerminal, c.serieOffline);
    }

    // The till's table opened with two lines.
    static void mesaConDosLineas(Caja &c)
    {
        abreMesa(c, c.caja);
        ASSERT_TRUE(linea(c));
        ASSERT_TRUE(linea(c));
    }

    // The table of two lines paid in cash while the server goes: the
    // connection lost, the move onto the offline database with the table,
    // and the sale stored there.
    static void cobraAlPasarAOffline(Caja &c)
    {
        auto &d = c.t.dialogs();
        d.expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
        d.expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
        esperaMensaje(c, QStringLiteral("No se encuentra la base de datos\r¿Quiere seguir vendiendo con la base de datos de OFFLINE?"));
        esperaMensaje(c, QStringLiteral("Se ha perdido el servidor. La mesa %1 sigue abierta en OFFLINE con sus 2 líneas").arg(c.caja));
        EXPECT_EQ(CobraContado(c.t.app()), FinCierre::Cobrada);
        d.verifyAllShown();
    }

    // The till's next start with the server back: Connection1 on its
    // offline database, Connection7 on the main one.
    bool sincroniza(Caja &c)
    {
        auto &de = c.t->state<DataEnvironment>();
        for (DataConnection *conn : {&de.Connection1(), &de.Connection7()})
            if (conn->isOpen())
                conn->close();
        de.Connection1().setConnectionString(locales.cadena(c.baseOffline));
        de.Connection1().open();
        de.Connection7().setConnectionString(principal.cadena(QStringLiteral("ventas")));
        de.Connection7().open();
        return SincronizaBaseOffline(c.t.app());
    }

    QStringList filas(const QString &sql)
    {
        return test::FilasUnidas(*db::openConnection(principal.cadena(QStringLiteral("ventas"))), sql, true);
    }

    // A trigger that ends its own server session at the n-th row of the
    // table: the run is cut as a till killed at that point would leave it.
    static void cortaEnFila(test::ServidorPropio &s, const QString &base, const QString &tabla, const char *cuando, int n)
    {
        db::openConnection(s.cadena(base))
            ->executeScript(QStringLiteral("CREATE TABLE cortes (n integer); "
                                           "CREATE FUNCTION corta() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN "
                                           "INSERT INTO cortes VALUES (1); "
                                           "IF (SELECT count(*) FROM cortes) = %3 THEN PERFORM pg_terminate_backend(pg_backend_pid()); "
                                           "PERFORM pg_sleep(5); END IF; RETURN NULL; END $f$; "
                                           "CREATE TRIGGER corta AFTER %1 ON %2 FOR EACH ROW EXECUTE FUNCTION corta()")
                                .arg(QLatin1String(cuando), tabla)
                                .arg(n));
    }
    static void quitaCorte(test::ServidorPropio &s, const QString &base, const QString &tabla)
    {
        db::openConnection(s.cadena(base))
            ->executeScript(QStringLiteral("DROP TRIGGER corta ON %1; DROP FUNCTION corta(); DROP TABLE cortes").arg(tabla));
    }

    test::ServidorPropio principal;
    test::ServidorPropio locales;
    Caja caja1;
    Caja caja2;
};

TEST_P(DosCajasOffline, BothTillsSellThroughASilentServerAndEverySaleComesBackOnce)
{
    // The morning on the server: both tills sell on series A.
    vende(caja1, 2);
    vende(caja2, 1);
    vende(caja1, 1);
    vende(caja2, 2);
    // Till 1 holds table 5 with two lines.
    abreMesa(caja1, QStringLiteral("5"));
    ASSERT_TRUE(linea(caja1));
    ASSERT_TRUE(linea(caja1));

    principal.congela();
    {
        SCOPED_TRACE("caja 1");
        pasaAOffline(caja1, 2);
    }
    {
        SCOPED_TRACE("caja 2");
        abreMesa(caja2, caja2.caja);
        pasaAOffline(caja2, 0);
        ASSERT_EQ(CobraContado(caja2.t.app()), FinCierre::Cobrada);
    }
    // Both go on selling offline; till 1 charges the table it held.
    ASSERT_EQ(CobraContado(caja1.t.app()), FinCierre::Cobrada);
    vende(caja1, 2);
    vende(caja2, 1);
    vende(caja2, 3);
    ASSERT_FALSE(testing::Test::HasFailure());

    principal.deshiela();
    // Till 1's first start is killed while it writes its second document into
    // the main database, its second start once the next document is written
    // there and before it leaves the offline database.
    cortaEnFila(principal, QStringLiteral("ventas"), QStringLiteral("ConsolidacionOffline"), "INSERT", 2);
    EXPECT_FALSE(sincroniza(caja1));
    quitaCorte(principal, QStringLiteral("ventas"), QStringLiteral("ConsolidacionOffline"));
    cortaEnFila(locales, caja1.baseOffline, QStringLiteral("VentasSinZeta"), "DELETE", 1);
    EXPECT_FALSE(sincroniza(caja1));
    quitaCorte(locales, caja1.baseOffline, QStringLiteral("VentasSinZeta"));
    EXPECT_TRUE(sincroniza(caja1));
    EXPECT_TRUE(sincroniza(caja1));
    EXPECT_TRUE(sincroniza(caja2));
    EXPECT_TRUE(sincroniza(caja2));

    // Every sale once, with its lines and its cash payment.
    EXPECT_EQ(filas(QStringLiteral("SELECT v.Documento, v.Caja, (SELECT COUNT(*) FROM LineasVentasSinZeta l "
                                   "WHERE l.Documento = v.Documento), (SELECT SUM(l.Numerico) FROM LineasVentasSinZeta l "
                                   "WHERE l.Documento = v.Documento), v.Importe, v.FormaPago "
                                   "FROM VentasSinZeta v ORDER BY v.Documento")),
              (QStringList{
                  QStringLiteral("TA0000000000001 1 2 5 5 CON"),
                  QStringLiteral("TA0000000000002 2 1 2.5 2.5 CON"),
                  QStringLiteral("TA0000000000003 1 1 2.5 2.5 CON"),
                  QStringLiteral("TA0000000000004 2 2 5 5 CON"),
                  QStringLiteral("TY0000000000001 1 3 7.5 7.5 CON"),
                  QStringLiteral("TY0000000000002 1 2 5 5 CON"),
                  QStringLiteral("TZ0000000000001 2 1 2.5 2.5 CON"),
                  QStringLiteral("TZ0000000000002 2 1 2.5 2.5 CON"),
                  QStringLiteral("TZ0000000000003 2 3 7.5 7.5 CON"),
              }));
    // No number twice in any series, and the counters past every number.
    EXPECT_EQ(filas(QStringLiteral("SELECT Serie, Numero FROM VentasSinZeta GROUP BY Serie, Numero HAVING COUNT(*) > 1")),
              QStringList{});
    EXPECT_EQ(filas(QStringLiteral("SELECT Codigo, Numero FROM ContadorDocumentos WHERE Codigo IN ('TA', 'TY', 'TZ') "
                                   "ORDER BY Codigo")),
              (QStringList{QStringLiteral("TA 4"), QStringLiteral("TY 2"), QStringLiteral("TZ 3")}));
    // Table 5's lines once: in the document that charged them, none left on the table.
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM mesas")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(filas(QStringLiteral("SELECT Mesa FROM VentasSinZeta WHERE Documento = 'TY0000000000001'")),
              QStringList{QStringLiteral("5")});
}

// Till 1 holds table 5 when the server stops and charges it offline; the
// server comes back and till 2 charges the same table there. The table's
// lines are charged once in the sales: the offline document that charged
// them again is set aside whole at the consolidation, with a clear message,
// and no line is lost.
TEST_P(DosCajasOffline, ATableChargedOnBothSidesIsChargedOnceAndTheOtherChargeIsSetAsideAndTold)
{
    abreMesa(caja1, QStringLiteral("5"));
    ASSERT_TRUE(linea(caja1));
    ASSERT_TRUE(linea(caja1));
    ASSERT_TRUE(principal.para());
    pasaAOffline(caja1, 2, false);
    ASSERT_EQ(CobraContado(caja1.t.app()), FinCierre::Cobrada);
    vende(caja1, 1);

    ASSERT_TRUE(principal.arranca());
    // Till 2, back on the server, finds the table as the main database holds
    // it and charges it.
    caja2.t->state<DataEnvironment>().Connection1().close();
    caja2.t.connectMain(principal.cadena(QStringLiteral("ventas")));
    abreMesa(caja2, QStringLiteral("5"));
    CargarMesa(caja2.t.app(), QStringLiteral("5"));
    ASSERT_EQ(caja2.t->state<EstadoVenta>().LineasTicket.size(), 3);
    ASSERT_EQ(CobraContado(caja2.t.app()), FinCierre::Cobrada);

    QString aviso;
    caja1.t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = caja1.t->state<EstadoDialogos>().TextoMensaje;
        auto &mensaje = static_cast<FrmMensaje &>(d);
        for (int i = 0; i < 10 && mensaje.Timer1->isActive(); ++i)
            mensaje.Timer1_Timer();
        ScriptedDialogs::accept()(d);
    });
    caja1.t.dialogs().expect(QStringLiteral("FrmImprimir"), [](QDialog &d) { d.reject(); });
    EXPECT_TRUE(sincroniza(caja1));
    caja1.t.dialogs().verifyAllShown();
    EXPECT_TRUE(aviso.contains(QStringLiteral("TY0000000000001"))) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(QStringLiteral("mesa 5"))) << aviso.toStdString();
    EXPECT_TRUE(sincroniza(caja1));

    // The sales hold the table's lines once, in till 2's document; the other
    // offline sale came back as any other.
    EXPECT_EQ(filas(QStringLiteral("SELECT v.Documento, v.Mesa, (SELECT COUNT(*) FROM LineasVentasSinZeta l "
                                   "WHERE l.Documento = v.Documento) FROM VentasSinZeta v ORDER BY v.Documento")),
              (QStringList{QStringLiteral("TA0000000000001 5 2"), QStringLiteral("TY0000000000002 1 1")}));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM mesas")), QStringList{QStringLiteral("0")});
    // The set-aside document is kept whole, with its lines and payment, and
    // its number is not issued again.
    const QStringList apartado = filas(QStringLiteral("SELECT Documento, Mesa, Contenido FROM DocumentosOfflineApartados"));
    ASSERT_EQ(apartado.size(), 1);
    EXPECT_TRUE(apartado.at(0).startsWith(QStringLiteral("TY0000000000001 5 "))) << apartado.at(0).toStdString();
    EXPECT_EQ(apartado.at(0).count(QStringLiteral("\"CodigoArticulo\"")), 3) << apartado.at(0).toStdString();
    EXPECT_EQ(apartado.at(0).count(QStringLiteral("\"Importe\":7.5")), 1) << apartado.at(0).toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TY'")), QStringList{QStringLiteral("2")});
}

// The server stops while a sale is being stored: the closing is rolled
// back, the till moves onto its offline database with the table and the
// sale is stored there once, in the till's offline series, with the lines
// the table held.
TEST_P(DosCajasOffline, ASaleCutByTheServerGoingIsStoredOfflineInTheOfflineSeries)
{
    ASSERT_NO_FATAL_FAILURE(mesaConDosLineas(caja1));
    auto &cortada = test::SesionCortada::envuelve(caja1.t->state<DataEnvironment>().Connection1());
    bool parado = false;
    cortada.antesDePaso = [&](int paso) {
        if (paso == 1 && !parado) {
            parado = true;
            EXPECT_TRUE(principal.para());
        }
    };
    cobraAlPasarAOffline(caja1);
    EXPECT_EQ(caja1.t->state<EstadoCierreVenta>().CodigoDocumento, QStringLiteral("TY0000000000001"));
    auto offline = db::openConnection(locales.cadena(caja1.baseOffline));
    const db::Recordset rs = offline->query(QStringLiteral(
        "SELECT v.Documento, (SELECT COUNT(*) FROM LineasVentasSinZeta l WHERE l.Documento = v.Documento) AS n FROM VentasSinZeta v"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.text(QStringLiteral("Documento")), QStringLiteral("TY0000000000001"));
    EXPECT_EQ(rs.integer(QStringLiteral("n")), 2);
    EXPECT_TRUE(DameLineasMesa(caja1.t.app(), caja1.caja).isEmpty());
    EXPECT_TRUE(principal.arranca());
}

// The server stores the sale and stops before the till hears of it: the
// till moves onto its offline database and stores the sale there too. At
// the consolidation the table's lines are found charged on the main
// database: the offline copy is kept aside and named, never a second sale.
TEST_P(DosCajasOffline, ASaleStoredAsTheServerWentIsNotBroughtBackASecondTime)
{
    ASSERT_NO_FATAL_FAILURE(mesaConDosLineas(caja1));
    auto &cortada = test::SesionCortada::envuelve(caja1.t->state<DataEnvironment>().Connection1());
    cortada.commitPerdido = true;
    cortada.trasCommitPerdido = [&] { EXPECT_TRUE(principal.para()); };
    auto &d = caja1.t.dialogs();
    cobraAlPasarAOffline(caja1);

    ASSERT_TRUE(principal.arranca());
    QString aviso;
    d.expect(QStringLiteral("FrmMensaje"), [&](QDialog &dlg) {
        aviso = caja1.t->state<EstadoDialogos>().TextoMensaje;
        auto &mensaje = static_cast<FrmMensaje &>(dlg);
        for (int i = 0; i < 10 && mensaje.Timer1->isActive(); ++i)
            mensaje.Timer1_Timer();
        ScriptedDialogs::accept()(dlg);
    });
    d.expect(QStringLiteral("FrmImprimir"), [](QDialog &dlg) { dlg.reject(); });
    EXPECT_TRUE(sincroniza(caja1));
    d.verifyAllShown();
    EXPECT_TRUE(aviso.startsWith(QStringLiteral("Mesas cobradas dos veces: TY0000000000001 mesa 1."))) << aviso.toStdString();
    EXPECT_EQ(filas(QStringLiteral("SELECT v.Documento, (SELECT COUNT(*) FROM LineasVentasSinZeta l "
                                   "WHERE l.Documento = v.Documento) FROM VentasSinZeta v ORDER BY v.Documento")),
              QStringList{QStringLiteral("TA0000000000001 2")});
    EXPECT_EQ(filas(QStringLiteral("SELECT Documento FROM DocumentosOfflineApartados")),
              QStringList{QStringLiteral("TY0000000000001")});
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM mesas")), QStringList{QStringLiteral("0")});
}

TPV_SERVER_TEST_SUITE(DosCajasOffline);

} // namespace
} // namespace tpv
