// A chapter of the walk on a server: two tills of the demo bar share one
// PostgreSQL database and series A. The server stops while the till holds a
// table with lines: the till moves onto its offline database with the
// table's lines, numbers its sale there in its own offline series and,
// once the server is back, the next start brings the sale into the main
// database: the table's lines once, in the document that charged them, and
// no number issued twice in any series. When the other till charged the
// same table on the server meanwhile, the offline document is named at the
// next start and kept aside. A link cut in the middle of a sale is
// recovered and the sale stored once.
#include "startup/acceso_inicio.h"
#include "startup/dialogo_acceso.h"
#include "caja_demo.h"
#include "recorrido_demo.h"
#include "plano_demo.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "ui/frm_mensaje.h"
#include "core/reconexion.h"
#include "orders/selector_mesa.h"
#include "platform/connection.h"
#include "platform/machine_settings.h"
#include "sales/frm_ventas_tactil_super.h"
#include "sales/panel_articulos.h"
#include "startup/frm_inicio.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_conexion.h"
#include "core/venta_abierta.h"
#include "access/frm_apertura_sesion.h"
#include "access/frm_salir.h"
#include "core/fechas.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cierre.h"
#include "support/enlace_inestable.h"
#include "support/filas_texto.h"
#include "support/servidor_propio.h"
#include "ui/touch_button.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <iostream>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class RecorridoOffline : public test::RecorridoDemo
{
protected:
    void SetUp() override
    {
        if (principal.error() || offline.error())
            GTEST_SKIP() << (principal.error() ? principal.error() : offline.error());
        motor = db::Engine::PostgreSQL;  // on servers of its own
        creaBase();
        if (HasFatalFailure())
            return;
        // The installer's steps: the demo bar on the server, and this
        // till's offline database on its own server.
        for (auto *s : {&principal, &offline}) {
            auto admin = db::openConnection(s->cadena(QStringLiteral("postgres")));
            admin->executeScript(QStringLiteral("CREATE DATABASE %1").arg(s == &principal ? "ventas" : "emergencias"));
        }
        instala(principal.cadena(QStringLiteral("ventas")), true);
        instala(offline.cadena(QStringLiteral("emergencias")), false);

        // The till on the server: its host and database in the local
        // settings, the port in its file, its own offline series Z.
        abreCaja();
        auto &ajustes = app->machineSettings();
        claveLocal("RUTA_SERVIDOR_SQL", QStringLiteral("127.0.0.1"));
        claveLocal("NOMBRE_BASE", QStringLiteral("ventas"));
        claveLocal("SERIE_OFFLINE", QStringLiteral("Z"));
        puertoServidor(QByteArray::number(principal.port()));
        if (HasFatalFailure())
            return;
        const auto instalacion = [&](const char *clave, const QString &valor) {
            ajustes.saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"), QString::fromLatin1(clave), valor);
        };
        instalacion("UsuarioServidor", QStringLiteral("tpv"));
        instalacion("ServidorOffline", QStringLiteral("127.0.0.1,%1").arg(offline.port()));
        instalacion("NombreBaseOffline", QStringLiteral("emergencias"));
        impresoraEnCom1();
    }

    void TearDown() override
    {
        // What the till wrote to its day log, to see why a step failed.
        if (HasFailure())
            for (const QFileInfo &f : QDir(carpeta.path()).entryInfoList({QStringLiteral("log_*.dat")})) {
                QFile log(f.filePath());
                if (log.open(QIODevice::ReadOnly))
                    std::cerr << log.readAll().toStdString();
            }
        RecorridoDemo::TearDown();
    }

    void instala(const QString &cadena, bool demo)
    {
        QStringList argumentos{QStringLiteral("--servidor"), cadena};
        if (demo)
            argumentos << QStringLiteral("--demo");
        const QString error = test::CreaBase(carpeta.path(), registro.path(), argumentos);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }

    // A message: its text starts with `texto`; "Aceptar" (or "Sí") pressed.
    void esperaMensaje(const QString &texto, const char *boton = "Command1")
    {
        dialogos->expect(QStringLiteral("FrmMensaje"), [this, texto, boton](QDialog &d) {
            const QString dicho = app->state<EstadoDialogos>().TextoMensaje;
            EXPECT_TRUE(dicho.startsWith(texto)) << dicho.toStdString();
            // An important message shows its keys after its countdown.
            auto &mensaje = static_cast<FrmMensaje &>(d);
            for (int i = 0; i < 10 && mensaje.Timer1->isActive(); ++i)
                mensaje.Timer1_Timer();
            ScriptedDialogs::clickButton(QString::fromLatin1(boton))(d);
        });
    }

    // The till opened again on the same folders: its start-up finds sales
    // in the offline database and offers to bring them to the main one.
    void reabreConDatosOffline()
    {
        inicio.reset();
        app.reset();
        app = test::AbreCajaDemo(carpeta.path(), registro.path(), dialogos, energia);
        esperaMensaje(QStringLiteral("Hay datos en la base de OFFLINE, ¿quiere sincronizarlas con la base principal?"));
    }

    // The automatic blind Z of the power-off switched on in `cadena`'s
    // parameters, its window the whole day.
    static void zetaCiegaAutomatica(const QString &cadena)
    {
        auto base = db::openConnection(cadena);
        base->execute(QStringLiteral("DELETE FROM Parametros WHERE Codigo IN ('Z_CIEGA_AUTO', 'Z_CIEGA_AUTO_HORARIO')"));
        base->execute(QStringLiteral("INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES ('Z_CIEGA_AUTO', 'S', '')"));
        base->execute(QStringLiteral("INSERT INTO Parametros (Codigo, Valor, Descripcion) "
                                     "VALUES ('Z_CIEGA_AUTO_HORARIO', '00:00-23:59', '')"));
    }

    // Rows of a query on a session of its own on the main database.
    QStringList enPrincipal(const QString &sql)
    {
        return test::FilasUnidas(*db::openConnection(principal.cadena(QStringLiteral("ventas"))), sql, true);
    }

    test::ServidorPropio principal;
    test::ServidorPropio offline;
};

TEST_F(RecorridoOffline, TheServerStopsWhileATableHoldsLinesAndTheSaleComesBackOnce)
{
    const QString mesa = QStringLiteral("5");
    QString primero, segundo;
    recorre({
        {"la entrada en la caja del servidor",
         [&] {
             entra();
             EXPECT_FALSE(app->state<AjustesConexion>().ModoOffline);
             EXPECT_EQ(app->state<AjustesCaja>().SerieTerminal, QStringLiteral("A"));
             EXPECT_EQ(ventas().Label8->text(), QString());
         }},
        {"una mesa abierta desde el plano con dos líneas",
         [&] {
             espera(QStringLiteral("frmPlanoGrafico"),
                    [&](QDialog &d) { test::TocaMesaEnPlano(static_cast<frmPlanoGrafico &>(d), mesa); });
             pulsa(ventas().CmdPlaning);
             auto &panel = *ventas().panelArticulos;
             primero = panel.catalogo().entrada(0).Codigo;
             segundo = panel.catalogo().entrada(1).Codigo;
             pulsa(panel.BtArticulo[0]);
             pulsa(panel.BtArticulo[1]);
             EXPECT_EQ(lineasGuardadas(mesa), (QStringList{primero + QStringLiteral("x1"), segundo + QStringLiteral("x1")}));
         }},
        {"el servidor se para con la mesa abierta: la caja pasa a OFFLINE con sus líneas",
         [&] {
             app->state<EstadoReconexion>().EsperaIntentoMs = 10;
             app->state<EstadoReconexion>().TerminaPrograma = [](App &) { ADD_FAILURE() << "the till gave up"; };
             ASSERT_TRUE(principal.para());
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());  // connection lost
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());  // reconnecting
             esperaMensaje(QStringLiteral("No se encuentra la base de datos\r¿Quiere seguir vendiendo con la base de datos de OFFLINE?"));
             esperaMensaje(QStringLiteral("Se ha perdido el servidor. La mesa 5 sigue abierta en OFFLINE con sus 3 líneas"));
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             EXPECT_TRUE(app->state<AjustesConexion>().ModoOffline);
             EXPECT_EQ(app->state<AjustesCaja>().SerieTerminal, QStringLiteral("Z"));
             EXPECT_EQ(ventas().Label8->text(), QStringLiteral("OFFLINE"));
             EXPECT_EQ(lineasGuardadas(mesa), (QStringList{primero + QStringLiteral("x1"), segundo + QStringLiteral("x1"),
                                                           primero + QStringLiteral("x1")}));
         }},
        {"la mesa cobrada en OFFLINE con la serie propia",
         [&] {
             pulsa(ventas().FpContado);
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
             auto otra = db::openConnection(offline.cadena(QStringLiteral("emergencias")));
             const db::Recordset rs = otra->query(QStringLiteral("SELECT Documento FROM VentasSinZeta"));
             ASSERT_EQ(rs.recordCount(), 1);
             EXPECT_EQ(rs.text(QStringLiteral("Documento")), QStringLiteral("TZ0000000000001"));
         }},
        {"el servidor vuelve; la otra caja vende en la serie A",
         [&] {
             ASSERT_TRUE(principal.arranca());
             auto otra = db::openConnection(principal.cadena(QStringLiteral("ventas")));
             otra->execute(QStringLiteral("UPDATE ContadorDocumentos SET Numero = Numero + 1 WHERE Codigo = 'TA'"));
             otra->execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Caja, Importe) "
                                          "SELECT 'TA' || LPAD(CAST(Numero AS TEXT), 13, '0'), 'T', 'A', Numero, '2', 3 "
                                          "FROM ContadorDocumentos WHERE Codigo = 'TA'"));
         }},
        {"el siguiente arranque trae la venta a la base principal",
         [&] {
             reabreConDatosOffline();
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());  // "Sincronización correcta."
             entra();
             EXPECT_FALSE(app->state<AjustesConexion>().ModoOffline);
             EXPECT_EQ(app->state<AjustesCaja>().SerieTerminal, QStringLiteral("A"));
             EXPECT_EQ(enPrincipal(QStringLiteral("SELECT Documento, (SELECT COUNT(*) FROM LineasVentasSinZeta l "
                                                  "WHERE l.Documento = v.Documento) FROM VentasSinZeta v ORDER BY Documento")),
                       (QStringList{QStringLiteral("TA0000000000001 0"), QStringLiteral("TZ0000000000001 3")}));
             // Each line of the table once: in the document, no longer on the table.
             EXPECT_EQ(enPrincipal(QStringLiteral("SELECT COUNT(*) FROM mesas WHERE nmesa = 5")), QStringList{QStringLiteral("0")});
             EXPECT_EQ(enPrincipal(QStringLiteral("SELECT Codigo, Numero FROM ContadorDocumentos WHERE Codigo IN ('TA', 'TZ') "
                                                  "ORDER BY Codigo")),
                       (QStringList{QStringLiteral("TA 1"), QStringLiteral("TZ 1")}));
         }},
    });
}

// The same table charged on both sides: the till charges offline the table
// it held while, the server back, the other till charges it there. The next
// start names the offline document, keeps it aside whole and goes on
// online; the sales hold the table's lines once.
TEST_F(RecorridoOffline, ATableChargedOnBothSidesIsNamedAtTheNextStartAndKeptAside)
{
    const QString mesa = QStringLiteral("5");
    recorre({
        {"la entrada y una mesa con una línea",
         [&] {
             entra();
             espera(QStringLiteral("frmPlanoGrafico"),
                    [&](QDialog &d) { test::TocaMesaEnPlano(static_cast<frmPlanoGrafico &>(d), mesa); });
             pulsa(ventas().CmdPlaning);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             EXPECT_EQ(lineasGuardadas(mesa).size(), 1);
         }},
        {"el servidor se para: la mesa se cobra en OFFLINE",
         [&] {
             app->state<EstadoReconexion>().EsperaIntentoMs = 10;
             app->state<EstadoReconexion>().TerminaPrograma = [](App &) { ADD_FAILURE() << "the till gave up"; };
             ASSERT_TRUE(principal.para());
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
             esperaMensaje(QStringLiteral("No se encuentra la base de datos\r¿Quiere seguir vendiendo con la base de datos de OFFLINE?"));
             esperaMensaje(QStringLiteral("Se ha perdido el servidor. La mesa 5 sigue abierta en OFFLINE con sus 2 líneas"));
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().FpContado);
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
         }},
        {"el servidor vuelve y la otra caja cobra allí la misma mesa",
         [&] {
             ASSERT_TRUE(principal.arranca());
             auto otra = db::openConnection(principal.cadena(QStringLiteral("ventas")));
             db::Transaction tx(*otra);
             otra->execute(QStringLiteral("UPDATE ContadorDocumentos SET Numero = Numero + 1 WHERE Codigo = 'TA'"));
             otra->execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Tipo, Serie, Numero, Caja, Mesa, Importe) "
                                          "SELECT 'TA' || LPAD(CAST(Numero AS TEXT), 13, '0'), 'T', 'A', Numero, '2', '5', 3 "
                                          "FROM ContadorDocumentos WHERE Codigo = 'TA'"));
             otra->execute(QStringLiteral("DELETE FROM mesas WHERE nmesa = '5'"));
             tx.commit();
         }},
        {"el siguiente arranque nombra el documento apartado y sigue en línea",
         [&] {
             reabreConDatosOffline();
             esperaMensaje(QStringLiteral("Mesas cobradas dos veces: TZ0000000000001 mesa 5."));
             espera(QStringLiteral("FrmImprimir"), [](QDialog &d) { d.reject(); });
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());  // "Sincronización correcta."
             entra();
             EXPECT_FALSE(app->state<AjustesConexion>().ModoOffline);
             EXPECT_EQ(enPrincipal(QStringLiteral("SELECT Documento FROM VentasSinZeta ORDER BY Documento")),
                       QStringList{QStringLiteral("TA0000000000001")});
             EXPECT_EQ(enPrincipal(QStringLiteral("SELECT Documento, Mesa FROM DocumentosOfflineApartados")),
                       QStringList{QStringLiteral("TZ0000000000001 5")});
             EXPECT_EQ(enPrincipal(QStringLiteral("SELECT COUNT(*) FROM mesas WHERE nmesa = 5")), QStringList{QStringLiteral("0")});
         }},
    });
}

// The link between the till and its server is cut (a cable pulled and put
// back) as a table with two lines is charged: the till reconnects by
// itself, goes on with the sale, and the sale is stored once, with its two
// lines, the table left empty.
TEST_F(RecorridoOffline, ALinkCutWhileATableIsChargedIsRecoveredAndTheSaleStoredOnce)
{
    test::EnlaceInestable::Opciones limpio;
    limpio.cortes = 0;
    limpio.probCorte = 0;
    limpio.probRetraso = 0;
    limpio.duracion = 0;
    test::EnlaceInestable enlace(principal.port(), limpio);
    ASSERT_NE(enlace.port(), 0) << "the link did not start";
    puertoServidor(QByteArray::number(enlace.port()));
    const QString mesa = QStringLiteral("5");
    recorre({
        {"la entrada en la caja, por el enlace",
         [&] {
             entra();
             EXPECT_FALSE(app->state<AjustesConexion>().ModoOffline);
         }},
        {"una mesa abierta desde el plano con dos líneas",
         [&] {
             espera(QStringLiteral("frmPlanoGrafico"),
                    [&](QDialog &d) { test::TocaMesaEnPlano(static_cast<frmPlanoGrafico &>(d), mesa); });
             pulsa(ventas().CmdPlaning);
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().panelArticulos->BtArticulo[1]);
             EXPECT_EQ(lineasGuardadas(mesa).size(), 2);
         }},
        {"el enlace se corta al cobrar: la caja se reconecta y cobra la mesa una vez",
         [&] {
             app->state<EstadoReconexion>().EsperaIntentoMs = 10;
             app->state<EstadoReconexion>().TerminaPrograma = [](App &) { ADD_FAILURE() << "the till gave up"; };
             enlace.corta();
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());  // connection lost
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());  // reconnecting
             pulsa(ventas().FpContado);
             EXPECT_FALSE(app->state<AjustesConexion>().ModoOffline);
             EXPECT_TRUE(lineasGuardadas(mesa).isEmpty());
             EXPECT_EQ(enPrincipal(QStringLiteral("SELECT Documento, Mesa, (SELECT COUNT(*) FROM LineasVentasSinZeta l "
                                                  "WHERE l.Documento = v.Documento) FROM VentasSinZeta v")),
                       QStringList{QStringLiteral("TA0000000000001 5 2")});
         }},
    });
}

// The till starts while its server is off: the start tells so, asks the
// operator to check the server and the network, and goes on on the
// offline database, where the operator sells in the till's offline series.
// Powered off inside the hours of the automatic blind Z, the till runs no
// blind Z there (its closing would not reach the main database): the
// power-off screen comes straight away.
TEST_F(RecorridoOffline, AStartWithoutTheServerWorksOfflineAndPowersOffWithoutTheBlindZ)
{
    zetaCiegaAutomatica(principal.cadena(QStringLiteral("ventas")));
    zetaCiegaAutomatica(offline.cadena(QStringLiteral("emergencias")));
    recorre({
        {"la entrada en la caja del servidor, con la zeta ciega automática",
         [&] {
             entra();
             EXPECT_FALSE(app->state<AjustesConexion>().ModoOffline);
             EXPECT_TRUE(app->state<ParametrosCierre>().ZetaCiegaAuto);
         }},
        {"el servidor apagado: el arranque pasa a la base de OFFLINE",
         [&] {
             ASSERT_TRUE(principal.para());
             inicio.reset();
             app.reset();
             app = test::AbreCajaDemo(carpeta.path(), registro.path(), dialogos, energia);
             app->state<EstadoReconexion>().EsperaIntentoMs = 10;
             describeMensajes();
             // The start tells of the server and asks for it to be checked
             // before it goes on offline.
             dialogos->expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
                 EXPECT_TRUE(app->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Fallo de conexion al servidor  ")))
                     << app->state<EstadoDialogos>().TextoMensaje.toStdString();
                 ScriptedDialogs::clickButton(QStringLiteral("Command1"))(d);
             });
             esperaMensaje(QStringLiteral("Antes de conectar con la base OFFLINE compruebe el estado del servidor y conexiones de RED"));
             esperaMensaje(QStringLiteral("¿El servidor encendido y todos los cables de red conectados?"));
             // Then the operator's code.
             espera(QStringLiteral("VerificationDialog2Sinhuella"), [](QDialog &d) {
                 auto &acceso = static_cast<VerificationDialog2Sinhuella &>(d);
                 acceso.Numeros[1]->click();
                 acceso.Aceptarr[0]->click();
             });
             // Offline, the sales screen says so where it asks for the date.
             dialogos->expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
                 EXPECT_EQ(app->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Arrancando la base de datos OFFLINE"));
                 d.accept();
             });
             arranca();
             dialogos->verifyAllShown();
             EXPECT_TRUE(app->state<AjustesConexion>().ModoOffline);
             EXPECT_EQ(app->state<AjustesCaja>().SerieTerminal, QStringLiteral("Z"));
             EXPECT_EQ(ventas().Label8->text(), QStringLiteral("OFFLINE"));
             EXPECT_FALSE(app->state<ParametrosCierre>().ZetaCiegaAuto);
         }},
        {"una venta en la barra, cobrada en la serie de OFFLINE",
         [&] {
             pulsa(ventas().panelArticulos->BtArticulo[0]);
             pulsa(ventas().FpContado);
             auto otra = db::openConnection(offline.cadena(QStringLiteral("emergencias")));
             EXPECT_EQ(test::FilasUnidas(*otra, QStringLiteral("SELECT Documento FROM VentasSinZeta"), true),
                       QStringList{QStringLiteral("TZ0000000000001")});
         }},
        {"el apagado dentro del horario de la zeta ciega no la hace: sale la pantalla de apagado",
         [&] {
             ASSERT_TRUE(EstaEnRangoHoras(*app, app->state<AjustesPantallaVentas>().ZCiegaAutoHorario));
             espera(QStringLiteral("FrmSalir"), [](QDialog &d) { static_cast<FrmSalir &>(d).Command1->click(); });
             espera(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) {
                 auto &sesion = static_cast<FrmAperturaSesion &>(d);
                 sesion.txtCantidad->setText(QStringLiteral("1"));
                 sesion.AceptarAperturaSesion();
             });
             esperaMensaje(QStringLiteral("¿Esta seguro de apagar el equipo?"));
             espera(QStringLiteral("FrmApagar"), [](QDialog &d) { d.reject(); });
             pulsa(ventas().Command1);
             EXPECT_FALSE(app->state<ParametrosCierre>().ZetaCiegaAutomatica);
             auto otra = db::openConnection(offline.cadena(QStringLiteral("emergencias")));
             EXPECT_EQ(test::FilasUnidas(*otra, QStringLiteral("SELECT COUNT(*) FROM Zetas"), true), QStringList{QStringLiteral("0")});
             EXPECT_EQ(test::FilasUnidas(*otra, QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta"), true),
                       QStringList{QStringLiteral("1")});
             // The server on again, for the next start.
             EXPECT_TRUE(principal.arranca());
         }},
    });
}

} // namespace
} // namespace tpv
