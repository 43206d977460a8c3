// Choosing and opening the main database at start-up, with its fallbacks.
#include "access/frm_apagar.h"
#include "access/frm_apertura_sesion.h"
#include "ui/touch_edit.h"
#include "core/sistema.h"
#include "core/numeros_emitidos.h"
#include "core/sondas_base.h"
#include "core/conexiones.h"
#include "core/data_environment.h"
#include "core/documento.h"
#include "core/error_programa.h"
#include "ui/frm_mensaje.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/ajustes_maquina.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_caja.h"
#include "startup/avisos_inicio.h"
#include "startup/base_offline.h"
#include "startup/consolidacion_offline.h"
#include "core/reconexion.h"
#include "support/sesion_cortada.h"
#include "startup/conexion_principal.h"
#include "startup/emergencias.h"
#include "startup/usuarios_arranque.h"
#include "state/estado_inicio.h"
#include "support/test_app.h"
#include "support/imprime_qstring.h"
#include "support/filas_texto.h"
#include "support/lineas_prueba.h"
#include "support/test_database.h"

#include "platform/pg_connection.h"
#include "platform/schema.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <functional>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

const QChar CR(u'\r');

// The texts of the messages a start shows, in order.
struct Mensajes {
    QStringList textos;
    QList<bool> importantes;
};

// Expects the next FrmMensaje, records it and answers "Aceptar" (or "Cancelar").
void esperaMensaje(test::TestApp &t, Mensajes &m, bool acepta = true)
{
    App *app = &t.app();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [app, &m, acepta](QDialog &d) {
        m.textos << app->state<EstadoDialogos>().TextoMensaje;
        m.importantes << app->state<EstadoFrmMensaje>().EsImportante;
        acepta ? d.accept() : d.reject();
    });
}

// The administrator password on the session keypad: the administrator's
// code (present in every database creaBase makes) or a wrong one,
// recording the prompts shown.
void esperaClave(test::TestApp &t, bool acepta, QStringList *avisos = nullptr)
{
    App *app = &t.app();
    t.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [app, acepta, avisos](QDialog &d) {
        if (avisos)
            *avisos << app->state<EstadoDialogos>().TextoMensaje;
        auto &teclado = static_cast<FrmAperturaSesion &>(d);
        teclado.txtCodigo->setText(acepta ? QStringLiteral("4321") : QStringLiteral("9999"));
        teclado.accept();
    });
}

QString leeLog(test::TestApp &t)
{
    return QString::fromUtf8(t.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray()));
}

// The text of the day-log line written right after the last line of text
// `texto` (its date and time taken off); empty when there is none.
QString lineaLogTras(const QString &log, const QString &texto)
{
    const QStringList lineas = log.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts);
    for (qsizetype i = lineas.size() - 2; i >= 0; --i)
        if (lineas[i].endsWith(u' ' + texto))
            return lineas[i + 1].section(u' ', 2);
    return QString();
}

// A till whose main database is a desktop file, created from the test
// template (plain files: the database password is empty here).
class BaseEscritorioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &aj = t->state<AjustesConexion>();
        aj.RutaServidorDatos = QStringLiteral("LOCAL");
        aj.NombreBase = QStringLiteral("BASE2003.MDB");
        aj.ClaveBasesDatos.clear();
    }

        DataConnection &c1() { return t->state<DataEnvironment>().Connection1(); }

    // A database file with the full schema at the path (folders made).
    void creaBase(const QString &ruta)
    {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile::remove(ruta);
        ASSERT_TRUE(QFile::copy(db::ConnectionString::parse(m_plantilla.connectionString()).path(), ruta));
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
        auto base = abre(ruta);
        base->execute(QStringLiteral("INSERT INTO Grupos (Descripcion) VALUES ('ADMINISTRADORES')"));
        base->execute(QStringLiteral("INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('4321', 'ADMINISTRADORES')"));
    }
    std::unique_ptr<db::Connection> abre(const QString &ruta)
    {
        return db::openConnection(db::ConnectionString::desktop(ruta, QString()));
    }
    QString rutaPrincipal() { return t.folder().file(QStringLiteral("BASE2003.MDB")); }
    QString rutaEmergencias() { return t.folder().file(QStringLiteral("raiz/emergencias/emergencias.mdb")); }

    void anadeVenta(const QString &ruta, const QString &documento)
    {
        abre(ruta)->execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Importe) VALUES (?, 10)"), {documento});
    }
    int ventas(const QString &ruta)
    {
        return int(abre(ruta)->query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).integer(QStringLiteral("n")));
    }

    test::TestApp t;
    test::TestDatabase m_plantilla{db::Engine::SQLite};
};

TEST_F(BaseEscritorioTest, EligeDialectoPorServidorYNombre)
{
    struct Caso {
        const char *servidor;
        const char *nombre;
        bool servidorSql;
        const char *nombreFinal;
        bool logAccess;
    };
    const Caso casos[] = {
        {"", "tpv", false, "tpv", false},                    // no server: desktop file, no log line
        {"srv", "base2003.mdb", false, "BASE2003.MDB", true}, // ".mdb" in any case: desktop, upper-cased
        {"srv", "Ventas", true, "VENTAS", false},
    };
    for (const Caso &c : casos) {
        test::TestApp app;
        auto &a = app->state<AjustesConexion>();
        a.ServidorSql = QString::fromLatin1(c.servidor);
        a.NombreBase = QString::fromLatin1(c.nombre);
        EligeDialectoBase(app.app());
        EXPECT_EQ(a.EsSqlServer, c.servidorSql) << c.nombre;
        EXPECT_EQ(a.NombreBase, QString::fromLatin1(c.nombreFinal));
        const QString log = QString::fromUtf8(app.folder().read(QStringLiteral("log_050324.dat")).value_or(QByteArray()));
        EXPECT_EQ(log.contains(QStringLiteral("Base Access")), c.logAccess) << c.nombre;
    }
}

TEST_F(BaseEscritorioTest, UnNombreDeBaseConCarpetasSeRechaza)
{
    // Outside the program folder, a file that would be opened as the database.
    creaBase(t.folder().file(QStringLiteral("otra/BASE2003.MDB")));
    for (const char *nombre : {"otra/BASE2003.MDB", "..\\BASE2003.MDB", "/etc/passwd", "..", "C:BASE.MDB", ""}) {
        SCOPED_TRACE(nombre);
        test::TestApp app;
        auto &a = app->state<AjustesConexion>();
        a.RutaServidorDatos = QStringLiteral("LOCAL");
        a.NombreBase = QString::fromUtf8(nombre);
        QString aviso;
        app.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = app->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        EXPECT_THROW(AbreBasePrincipal(app.app()), FinPrograma);
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("El nombre de la base de datos (NOMBRE_BASE) no es válido"))) << aviso.toStdString();
        EXPECT_FALSE(app->state<DataEnvironment>().Connection1().isOpen());
    }
    EXPECT_TRUE(EsNombreBaseSimple(QStringLiteral("BASE2003.MDB")));
}

TEST_F(BaseEscritorioTest, RutaDeLaBaseLocalYEnCarpeta)
{
    EXPECT_EQ(RutaBaseEscritorio(t.app()), t.folder().path() + QStringLiteral("/BASE2003.MDB"));
    t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("/srv/datos/");
    EXPECT_EQ(RutaBaseEscritorio(t.app()), QStringLiteral("/srv/datos/BASE2003.MDB"));
    // no separator is added: a folder without its final one runs into the name
    t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("/srv/datos");
    EXPECT_EQ(RutaBaseEscritorio(t.app()), QStringLiteral("/srv/datosBASE2003.MDB"));
}

TEST_F(BaseEscritorioTest, AbreLaBaseLocalYPreparaLasCopiasDeEmergencia)
{
    creaBase(rutaPrincipal());
    anadeVenta(rutaPrincipal(), QStringLiteral("TA0000000000001"));

    AbreBasePrincipal(t.app());

    ASSERT_TRUE(c1().isOpen());
    EXPECT_EQ(c1().session().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).recordCount(), 1);
    EXPECT_FALSE(t->state<AjustesConexion>().ModoOffline);
    EXPECT_FALSE(t->state<AjustesConexion>().EsSqlServer);
    // this machine holds the main file: server copy and its own emergency copy, sales stripped,
    // made on a thread of their own
    EsperaRenovacionEmergencias(t.app());
    const QString copiaServidor = t.folder().file(QStringLiteral("emergencias_servidor/emergencias.mdb"));
    ASSERT_TRUE(QFile::exists(copiaServidor));
    EXPECT_EQ(ventas(copiaServidor), 0);
    ASSERT_TRUE(QFile::exists(rutaEmergencias()));
    EXPECT_EQ(ventas(rutaEmergencias()), 0);
    EXPECT_EQ(t.folder().read(QStringLiteral("raiz/emergencias/Fecha.txt")).value_or(QByteArray()).trimmed(), "05/03/2024");
}

TEST_F(BaseEscritorioTest, LaCopiaSemanalSeRenuevaPasadosSieteDias)
{
    creaBase(rutaPrincipal());
    AbreBasePrincipal(t.app());
    EsperaRenovacionEmergencias(t.app());
    ASSERT_TRUE(QFile::exists(rutaEmergencias()));

    // a new article in the main file shows in the copy only once it is renewed
    abre(rutaPrincipal())->execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion) VALUES ('NUEVO', 'Nuevo')"));
    const auto tieneArticulo = [&] {
        return abre(rutaEmergencias())->query(QStringLiteral("SELECT Codigo FROM MaestroArticulos WHERE Codigo = 'NUEVO'")).recordCount() == 1;
    };
    for (const int dias : {7, 8}) {
        if (c1().isOpen())
            c1().close();
        t->clock().set(QDateTime(QDate(2024, 3, 5).addDays(dias), QTime(9, 0)));
        PreparaEmergenciasEscritorio(t.app());
        EsperaRenovacionEmergencias(t.app());
        EXPECT_EQ(tieneArticulo(), dias == 8) << dias << " days after the copy";
    }
}

// The renewal of the emergency copies runs beside the start-up: the main
// file is open for the login while another till still holds it locked for
// writing, and the copy appears, whole, only once the lock goes.
TEST_F(BaseEscritorioTest, LaRenovacionNoDetieneElArranqueYSoloApareceCompleta)
{
    creaBase(rutaPrincipal());
    anadeVenta(rutaPrincipal(), QStringLiteral("TA0000000000001"));
    abre(rutaPrincipal())->execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion) VALUES ('A1', 'Caña')"));
    auto otraCaja = abre(rutaPrincipal());
    auto bloqueo = std::make_unique<db::Transaction>(*otraCaja);

    AbreBasePrincipal(t.app());

    ASSERT_TRUE(c1().isOpen());
    EXPECT_TRUE(RenovacionEmergenciasEnCurso(t.app()));
    EXPECT_FALSE(QFile::exists(rutaEmergencias()));
    EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("emergencias_servidor/emergencias.mdb"))));

    bloqueo.reset();  // rolled back: the other till lets go
    EsperaRenovacionEmergencias(t.app());
    EXPECT_FALSE(RenovacionEmergenciasEnCurso(t.app()));
    for (const QString &copia : {rutaEmergencias(), t.folder().file(QStringLiteral("emergencias_servidor/emergencias.mdb"))}) {
        SCOPED_TRACE(copia.toStdString());
        ASSERT_TRUE(QFile::exists(copia));
        EXPECT_EQ(ventas(copia), 0);
        EXPECT_EQ(abre(copia)->query(QStringLiteral("SELECT Codigo FROM MaestroArticulos")).recordCount(), 1);
    }
    EXPECT_EQ(t.folder().read(QStringLiteral("raiz/emergencias/Fecha.txt")).value_or(QByteArray()).trimmed(), "05/03/2024");
    EXPECT_EQ(ventas(rutaPrincipal()), 1);
    // nothing half made is left beside the copies
    for (const char *carpeta : {"emergencias_servidor", "raiz/emergencias"})
        EXPECT_EQ(QDir(t.folder().file(QString::fromLatin1(carpeta))).entryList(QDir::Files, QDir::Name),
                  QStringList({"Fecha.txt", "emergencias.mdb"}));
    EXPECT_TRUE(t->state<EstadoRenovacionEmergencias>().Fallo.isEmpty());
}

// A renewal that fails is told after the fact: the day log and a notice,
// once the start-up has gone on.
TEST_F(BaseEscritorioTest, UnaRenovacionFallidaSeAnotaYSeAvisa)
{
    creaBase(rutaPrincipal());
    // a file where the server copy's folder should be
    ASSERT_TRUE(t.folder().write(QStringLiteral("emergencias_servidor"), "no es una carpeta"));
    Mensajes m;
    esperaMensaje(t, m);

    AbreBasePrincipal(t.app());
    ASSERT_TRUE(c1().isOpen());
    EXPECT_FALSE(t->state<AjustesConexion>().ModoOffline);

    // the report reaches the UI thread through its event loop: once the
    // renewal's thread has ended, its report waits in the UI thread's queue
    ASSERT_TRUE(t->state<EstadoRenovacionEmergencias>().Hilo);
    t->state<EstadoRenovacionEmergencias>().Hilo->wait();
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(t->state<EstadoRenovacionEmergencias>().Informada);

    ASSERT_EQ(m.textos.size(), 1);
    EXPECT_TRUE(m.textos[0].startsWith(QStringLiteral("No se ha podido renovar la copia de emergencias.") + CR
                                       + QStringLiteral("ErrorNo se puede copiar «")))
        << m.textos[0].toStdString();
    EXPECT_FALSE(t->state<EstadoRenovacionEmergencias>().Fallo.isEmpty());
    const QString log = leeLog(t);
    EXPECT_TRUE(log.contains(QStringLiteral("ErrorNo se puede copiar «")));
    EXPECT_TRUE(log.contains(QStringLiteral("La copia de emergencias no se ha podido renovar")));
    // one renewal for the whole start, however soon the first one failed
    EXPECT_EQ(log.count(QStringLiteral("Copiando base de datos OFFLINE en segundo plano")), 1);
    EXPECT_FALSE(QFile::exists(rutaEmergencias()));
}

TEST_F(BaseEscritorioTest, SinBasePrincipalArrancaEnEmergenciasConClaveDeAdministrador)
{
    creaBase(rutaEmergencias());

    Mensajes m;
    esperaMensaje(t, m);  // check the network first
    esperaMensaje(t, m);  // question about the server
    esperaMensaje(t, m);  // connecting to OFFLINE
    QStringList pedidas;
    esperaClave(t, true, &pedidas);
    AbreBasePrincipal(t.app());

    ASSERT_EQ(m.textos.size(), 3);
    EXPECT_EQ(m.textos[0], QStringLiteral("Antes de conectar con OFFLINE compruebe el estado del servidor y conexiones de RED"));
    EXPECT_TRUE(m.importantes[0]);
    EXPECT_EQ(m.textos[1], QStringLiteral("¿El servidor encendido y todos los cables de red conectados?"));
    EXPECT_EQ(m.textos[2], QStringLiteral("CONECTANDO CON LA BASE DE DATOS OFFLINE") + CR
                               + QStringLiteral("Reinicie el equipo para sincronizar los datos"));
    ASSERT_TRUE(c1().isOpen());
    EXPECT_TRUE(c1().connectionString().contains(QStringLiteral("raiz/emergencias/emergencias.mdb")));
    EXPECT_TRUE(t->state<AjustesConexion>().ModoOffline);
    EXPECT_EQ(t->state<AjustesConexion>().NombreBase, QStringLiteral("emergencias.mdb"));
    EXPECT_EQ(t->state<AjustesConexion>().RutaServidorDatos, t.folder().file(QStringLiteral("raiz/emergencias/")));
    EXPECT_EQ(pedidas, QStringList{QStringLiteral("Clave Administrador o Avanzado para entrar en Emergencias")});
    EXPECT_TRUE(leeLog(t).contains(QStringLiteral("Conectamos Bd emergencia")));
}

TEST_F(BaseEscritorioTest, ClaveErroneaEnEmergenciasEntregaElApagado)
{
    creaBase(rutaEmergencias());

    Mensajes m;
    esperaMensaje(t, m);
    esperaMensaje(t, m);
    esperaMensaje(t, m);
    esperaClave(t, false);
    esperaMensaje(t, m);
    bool sinCopia = false;
    t.dialogs().expect(QStringLiteral("FrmApagar"), [&](QDialog &d) {
        sinCopia = static_cast<FrmApagar &>(d).NoCopia;
        d.reject();
    });
    AbreBasePrincipal(t.app());

    ASSERT_EQ(m.textos.size(), 4);
    EXPECT_EQ(m.textos[3], QStringLiteral("No se puede conectar con emergencias ") + CR + QStringLiteral("CLAVE ERRONEA") + CR + CR
                               + QStringLiteral("Se procede a apagar el equipo"));
    EXPECT_TRUE(sinCopia);
    EXPECT_TRUE(leeLog(t).contains(QStringLiteral("Clave Conexion EMERGENCIAS Erronea")));
}

// The sales made on the emergency file come back into the main file once
// it opens again, each once, by the offline consolidation; the till then
// starts on the main file.
TEST_F(BaseEscritorioTest, LasVentasDeEmergenciasVuelvenUnaVezALaPrincipal)
{
    QTemporaryDir red;
    for (const bool enRed : {false, true}) {
        SCOPED_TRACE(enRed ? "carpeta de red" : "LOCAL");
        const QString carpeta = enRed ? red.filePath(QStringLiteral("datos/")) : QStringLiteral("LOCAL");
        const QString principal = enRed ? red.filePath(QStringLiteral("datos/BASE2003.MDB")) : rutaPrincipal();
        creaBase(principal);
        creaBase(rutaEmergencias());
        anadeVenta(rutaEmergencias(), QStringLiteral("TA0000000000009"));
        abre(rutaEmergencias())->execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, CodigoArticulo, Cantidad, Linea) "
                                                        "VALUES ('TA0000000000009', 'C1', 1, 1)"));
        // no date file: the copy counts as stale and would be renewed
        const auto arranca = [&] {
            if (c1().isOpen())
                c1().close();
            t->state<AjustesConexion>().NombreBase = QStringLiteral("BASE2003.MDB");
            t->state<AjustesConexion>().RutaServidorDatos = carpeta;
            AbreBasePrincipal(t.app());
            EsperaRenovacionEmergencias(t.app());
            MuestraEtiquetaOffline(t.app());
        };
        for (int vez = 0; vez < 2; ++vez) {
            SCOPED_TRACE(vez);
            arranca();
            EXPECT_FALSE(t->state<AjustesConexion>().ModoOffline);
            EXPECT_FALSE(t->state<EstadoInicio>().HayDatosEmergencia);
            EXPECT_TRUE(t->state<EstadoInicio>().LBLemergencias.isEmpty());
            ASSERT_TRUE(c1().isOpen());
            EXPECT_TRUE(c1().connectionString().contains(QStringLiteral("BASE2003.MDB")));
            EXPECT_EQ(test::FilasUnidas(*abre(principal),
                                        QStringLiteral("SELECT v.Documento, v.Importe, (SELECT COUNT(*) FROM "
                                                       "LineasVentasSinZeta l WHERE l.Documento = v.Documento) "
                                                       "FROM VentasSinZeta v")),
                      QStringList{QStringLiteral("TA0000000000009 10 1")});
            EXPECT_EQ(ventas(rutaEmergencias()), 0);
        }
        EXPECT_TRUE(leeLog(t).contains(QStringLiteral("Pasando las ventas de emergencias a la base principal")));
    }
}

// An emergency file found blank is not opened at the next start while it
// stands as it was; a sale written into it since is seen, and the till
// starts on it.
TEST_F(BaseEscritorioTest, EmergenciasEnBlancoSinCambiosNoSeAbrenHastaQueCambian)
{
    creaBase(rutaPrincipal());
    creaBase(rutaEmergencias());
    ASSERT_TRUE(t.folder().write(QStringLiteral("raiz/emergencias/Fecha.txt"), "05/03/2024\r\n"));  // not stale
    DataConnection &c4 = t->state<DataEnvironment>().Connection4();
    const auto arranca = [&] {
        if (c1().isOpen())
            c1().close();
        c4.setConnectionString(QString());
        AbreBasePrincipal(t.app());
        EsperaRenovacionEmergencias(t.app());
    };

    arranca();
    EXPECT_FALSE(t->state<AjustesConexion>().ModoOffline);
    EXPECT_TRUE(c4.connectionString().contains(QStringLiteral("emergencias.mdb")));  // looked into

    arranca();
    EXPECT_FALSE(t->state<AjustesConexion>().ModoOffline);
    EXPECT_TRUE(c4.connectionString().isEmpty());  // not opened
    ASSERT_TRUE(c1().isOpen());
    EXPECT_TRUE(c1().connectionString().contains(QStringLiteral("BASE2003.MDB")));

    // A sale written into it since is seen and brought back to the main file.
    anadeVenta(rutaEmergencias(), QStringLiteral("TA0000000000009"));
    arranca();
    EXPECT_FALSE(t->state<AjustesConexion>().ModoOffline);
    ASSERT_TRUE(c1().isOpen());
    EXPECT_TRUE(c1().connectionString().contains(QStringLiteral("BASE2003.MDB")));
    EXPECT_EQ(ventas(rutaPrincipal()), 1);
    EXPECT_EQ(ventas(rutaEmergencias()), 0);
}

TEST_F(BaseEscritorioTest, FicheroVentasNoEmerApagaElRecurso)
{
    creaBase(rutaEmergencias());
    ASSERT_TRUE(t.folder().write(QStringLiteral("VENTAS_NO_EMER.DAT"), ""));

    Mensajes m;
    esperaMensaje(t, m);
    esperaMensaje(t, m);
    EXPECT_THROW(AbreBasePrincipal(t.app()), FinPrograma);

    ASSERT_EQ(m.textos.size(), 2);
    EXPECT_TRUE(m.textos[0].startsWith(QStringLiteral("No se puede conectar con la base de datos")));
    EXPECT_EQ(m.textos[1], QStringLiteral("Base de datos defectuosa") + CR + CR + QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION ")
                               + CR + CR + QStringLiteral("Contacte con su proveedor"));
    EXPECT_FALSE(t->state<AjustesConexion>().ConBaseOffline);
    EXPECT_FALSE(c1().isOpen());
    // no copy was made or refreshed
    EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("emergencias_servidor"))));
}

TEST_F(BaseEscritorioTest, SinUnidadDeRedUsaLaRutaSecundaria)
{
    QTemporaryDir red;
    t->state<AjustesConexion>().RutaServidorDatos = red.filePath(QStringLiteral("datos/"));
    t->state<AjustesConexion>().RutaSecundaria = red.filePath(QStringLiteral("SECUNDARIA/"));
    t->state<AjustesConexion>().ConBaseOffline = false;
    creaBase(red.filePath(QStringLiteral("secundaria/base2003.mdb")));  // other letter case

    Mensajes m;
    esperaMensaje(t, m);
    AbreBasePrincipal(t.app());

    ASSERT_EQ(m.textos.size(), 1);
    EXPECT_EQ(m.textos[0], QStringLiteral("Se ha perdido la unidad de red, Se tratara de conectar con la ruta secundaria ") + CR
                               + red.filePath(QStringLiteral("SECUNDARIA/BASE2003.MDB")));
    ASSERT_TRUE(c1().isOpen());
    EXPECT_EQ(t->state<AjustesConexion>().RutaServidorDatos, t->state<AjustesConexion>().RutaSecundaria);
    EXPECT_TRUE(leeLog(t).contains(QStringLiteral("Conectando con ruta auxiliar")));
}

// The network folder lost while selling: the recovery says so, takes the
// copy of the secondary folder and keeps it as the data folder; while the
// copy is missing too, each attempt says that.
TEST_F(BaseEscritorioTest, PerdidaLaUnidadDeRedLaReconexionPasaALaRutaSecundaria)
{
    QTemporaryDir red;
    auto &aj = t->state<AjustesConexion>();
    aj.RutaServidorDatos = red.filePath(QStringLiteral("datos/"));
    aj.RutaSecundaria = red.filePath(QStringLiteral("sec/"));
    aj.ConBaseOffline = false;
    creaBase(red.filePath(QStringLiteral("datos/BASE2003.MDB")));
    AbreBasePrincipal(t.app());
    ASSERT_TRUE(c1().isOpen());
    ASSERT_TRUE(QDir(red.filePath(QStringLiteral("datos"))).removeRecursively());

    auto &reconexion = t->state<EstadoReconexion>();
    reconexion.EsperaIntentoMs = 0;
    reconexion.TerminaPrograma = [](App &) {};
    QStringList avisos;
    const auto aviso = [&](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    };
    const QString secundaria = red.filePath(QStringLiteral("sec/BASE2003.MDB"));
    // Without the copy: two attempts, then the operator gives up.
    for (int i = 0; i < 2 + 7 * 2; ++i)
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), aviso);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::clickButton(QStringLiteral("Command2")));
    ReconectaBaseDatos(t.app());
    t.dialogs().verifyAllShown();
    ASSERT_GE(avisos.size(), 4);
    EXPECT_EQ(avisos[2], QStringLiteral("Se ha perdido la unidad de red, Se tratara de conectar con la ruta secundaria ") + CR + secundaria);
    EXPECT_EQ(avisos[3], QStringLiteral("no se encuentra la ruta secundaria ") + CR + secundaria);
    EXPECT_EQ(aj.RutaServidorDatos, red.filePath(QStringLiteral("datos/")));

    // With the copy there the first attempt takes it, and the login reads
    // the users of the copy.
    creaBase(secundaria);
    abre(secundaria)->execute(QStringLiteral("INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('8765', 'ADMINISTRADORES')"));
    avisos.clear();
    for (int i = 0; i < 4; ++i)
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), aviso);
    ReconectaBaseDatos(t.app());
    t.dialogs().verifyAllShown();
    ASSERT_EQ(avisos.size(), 4);
    EXPECT_EQ(avisos[3], QStringLiteral("Conectando con la ruta secundaria"));
    EXPECT_TRUE(reconexion.ConexionActiva);
    EXPECT_EQ(aj.RutaServidorDatos, aj.RutaSecundaria);
    ASSERT_TRUE(c1().isOpen());
    EXPECT_EQ(GrupoUsuarioArranque(t.app(), QStringLiteral("8765")), QStringLiteral("ADMINISTRADORES"));
}

TEST_F(BaseEscritorioTest, SinRutaSecundariaNiRecursoEntregaElApagado)
{
    QTemporaryDir red;
    t->state<AjustesConexion>().RutaServidorDatos = red.filePath(QStringLiteral("datos/"));
    t->state<AjustesConexion>().RutaSecundaria = red.filePath(QStringLiteral("sec/"));
    ASSERT_TRUE(t.folder().write(QStringLiteral("VENTAS_NO_EMER.DAT"), ""));

    Mensajes m;
    esperaMensaje(t, m);
    esperaMensaje(t, m);
    t.dialogs().expect(QStringLiteral("FrmApagar"), ScriptedDialogs::reject());
    AbreBasePrincipal(t.app());

    ASSERT_EQ(m.textos.size(), 2);
    EXPECT_TRUE(m.textos[1].startsWith(QStringLiteral("No se puede conectar con la ruta secundaria ")));
    EXPECT_TRUE(m.textos[1].endsWith(QStringLiteral("Se procede a apagar el ordenador")));
    EXPECT_FALSE(c1().isOpen());
}

// The files of the program folder and its emergency folder, each with its
// size and checksum; the day log aside.
QStringList HuellaCarpeta(const QString &carpeta)
{
    QStringList huella;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        if (QFileInfo(ruta).fileName().startsWith(QStringLiteral("log_")))
            continue;
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        huella << ruta + u' ' + QString::number(f.size()) + u' '
                      + QString::fromLatin1(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
    }
    huella.sort();
    return huella;
}

TEST_F(BaseEscritorioTest, UnaBasePrincipalQueNoAbreSeDiceUnaVezYNoSeTocaNada)
{
    creaBase(rutaEmergencias());
    ASSERT_TRUE(t.folder().write(QStringLiteral("raiz/emergencias/fecha.txt"), "05/03/2024\r\n"));
    const auto rota = [&] {
        creaBase(rutaPrincipal());
        QFile f(rutaPrincipal());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(100);
        f.write(QByteArray(3000, '\xff'));
    };
    const struct {
        const char *caso;
        std::function<void()> prepara;
        FalloFicheroBase fallo;
    } casos[] = {
        {"texto", [&] { ASSERT_TRUE(t.folder().write(QStringLiteral("BASE2003.MDB"), "esto no es una base de datos")); },
         FalloFicheroBase::OtroPrograma},
        {"sqlite de otro programa", [&] {
             QFile::remove(rutaPrincipal());
             auto cs = db::ConnectionString::desktop(rutaPrincipal(), QString());
             cs.setValue(QStringLiteral("Create"), QStringLiteral("True"));
             db::openConnection(cs)->execute(QStringLiteral("CREATE TABLE clientes (id int)"));
         },
         FalloFicheroBase::OtroPrograma},
        {"dañada", rota, FalloFicheroBase::Danado},
        {"bloqueada", [&] { creaBase(rutaPrincipal()); }, FalloFicheroBase::Bloqueado},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        c.prepara();
        if (c1().isOpen())
            c1().close();
        // Another process holding the file's lock while the start looks.
        QProcess otro;
        if (c.fallo == FalloFicheroBase::Bloqueado) {
            otro.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                                   QStringLiteral("import fcntl,sys\nf=open(sys.argv[1],'r+b')\n"
                                                                  "fcntl.lockf(f,fcntl.LOCK_EX)\nprint('ya',flush=True)\n"
                                                                  "sys.stdin.read()"),
                                                   rutaPrincipal()});
            ASSERT_TRUE(otro.waitForStarted(10000));
            ASSERT_TRUE(otro.waitForReadyRead(10000));
        }
        const auto suelta = qScopeGuard([&otro] {
            otro.closeWriteChannel();
            otro.waitForFinished(5000);
        });
        const QStringList antes = HuellaCarpeta(t.folder().path());
        Mensajes m;
        esperaMensaje(t, m);
        EXPECT_THROW(AbreBasePrincipal(t.app()), FinPrograma);
        EsperaRenovacionEmergencias(t.app());
        EXPECT_EQ(m.textos, QStringList{TextoFalloFicheroBase(c.fallo, rutaPrincipal())});
        if (c.fallo == FalloFicheroBase::Danado) {
            EXPECT_TRUE(m.textos.value(0).startsWith(QStringLiteral("La base de datos ") + rutaPrincipal()
                                                     + QStringLiteral(" esta dañada y no se puede recuperar\r")))
                << m.textos.value(0).toStdString();
        }
        EXPECT_FALSE(c1().isOpen());
        EXPECT_FALSE(t->state<AjustesConexion>().ModoOffline);
        EXPECT_EQ(HuellaCarpeta(t.folder().path()), antes);
        EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("emergencias_servidor"))));
    }
}

// A desktop file a newer program upgraded is refused as the server's is:
// one message with its version and that this till needs the newer
// program, before anything is written, in the program folder or in a
// network folder.
TEST_F(BaseEscritorioTest, UnFicheroMasNuevoQueElProgramaSeRechazaAntesDeEscribir)
{
    const QString nueva = QString::number(db::CurrentSchemaVersion + 1);
    QTemporaryDir red;
    for (const bool enRed : {false, true}) {
        SCOPED_TRACE(enRed ? "network folder" : "program folder");
        const QString ruta = enRed ? red.filePath(QStringLiteral("datos/BASE2003.MDB")) : rutaPrincipal();
        t->state<AjustesConexion>().RutaServidorDatos = enRed ? red.filePath(QStringLiteral("datos/")) : QStringLiteral("LOCAL");
        creaBase(ruta);
        abre(ruta)->execute(QStringLiteral("UPDATE Parametros SET Valor = ? WHERE Codigo = 'VERSION_ACTUALIZA'"), {nueva});
        if (c1().isOpen())
            c1().close();
        const QStringList antes = HuellaCarpeta(t.folder().path()) + HuellaCarpeta(red.path());
        Mensajes m;
        esperaMensaje(t, m);
        EXPECT_THROW(AbreBasePrincipal(t.app()), FinPrograma);
        EsperaRenovacionEmergencias(t.app());
        ASSERT_EQ(m.textos.size(), 1) << m.textos.join(u'|').toStdString();
        EXPECT_TRUE(m.textos[0].startsWith(QStringLiteral("La base de datos %1 es de la versión %2, más nueva que la de este "
                                                          "programa (%3).")
                                               .arg(t->state<AjustesConexion>().NombreBase, nueva)
                                               .arg(db::CurrentSchemaVersion)))
            << m.textos[0].toStdString();
        EXPECT_TRUE(m.textos[0].contains(QStringLiteral("Esta caja necesita el programa nuevo")));
        EXPECT_FALSE(c1().isOpen());
        EXPECT_EQ(HuellaCarpeta(t.folder().path()) + HuellaCarpeta(red.path()), antes);
        QFile::remove(ruta);
    }
}

TEST_F(BaseEscritorioTest, EmergenciasAPeticionLlevanLosContadoresDeLaPrincipal)
{
    creaBase(rutaPrincipal());
    creaBase(rutaEmergencias());
    abre(rutaPrincipal())->execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', 50)"));
    abre(rutaEmergencias())->execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', 10)"));
    c1().setConnectionString(CadenaConexionBaseDatos(t.app(), rutaPrincipal()));
    c1().open();

    Mensajes m;
    esperaMensaje(t, m);  // connect to the emergency database?
    esperaMensaje(t, m);
    esperaClave(t, true);
    PulsaSoporte(t.app());

    ASSERT_EQ(m.textos.size(), 2);
    EXPECT_EQ(m.textos[0], QStringLiteral("¿Seguro que desea conectarse a la base de datos de EMERGENCIAS?"));
    ASSERT_TRUE(c1().isOpen());
    EXPECT_TRUE(c1().connectionString().contains(QStringLiteral("emergencias.mdb")));
    EXPECT_TRUE(t->state<AjustesConexion>().ModoOffline);
    EXPECT_EQ(t->state<EstadoInicio>().LBLemergencias, QStringLiteral("OFFLINE"));
    // the numbers already issued on the main database are not issued again
    EXPECT_EQ(c1().session().query(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = 'TA'")).integer(QStringLiteral("Numero")), 50);
    EXPECT_TRUE(leeLog(t).contains(QStringLiteral("Conectamos Bd emergencia por peticion de usuario")));
}

// The main file lost, the till sells on the emergency file, made from the
// main file at an earlier start: the numbers the main file issued since are
// not issued again there. Once the main file is put back each emergency
// sale comes in once and the till is on the main file, at every start after.
TEST_F(BaseEscritorioTest, SinLaPrincipalLasVentasDeEmergenciasNoRepitenNumerosYVuelvenUnaVez)
{
    const auto vende = [&](const QString &mesa) {
        Documento d;
        d.clase = ClaseDocumento::Ticket;
        d.serie = QStringLiteral("A");
        d.caja = QStringLiteral("1");
        d.fecha = t->clock().now();
        d.operador = QStringLiteral("1");
        d.mesa = mesa;
        d.ivaIncluido = true;
        d.lineas << test::LineaDocumentoDe(QStringLiteral("CAFE"), QStringLiteral("Café"), 1, 150, 10);
        d.pagos << PagoDocumento{QStringLiteral("CON"), 150};
        return GrabaDocumento(t.app(), d).codigo;
    };
    const auto arranca = [&] {
        if (c1().isOpen())
            c1().close();
        t->state<AjustesConexion>().NombreBase = QStringLiteral("BASE2003.MDB");
        t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
        AbreBasePrincipal(t.app());
        EsperaRenovacionEmergencias(t.app());
        ComprobarContadorDocumento(t.app());  // the start's counter step
    };
    const auto documentos = [&](const QString &ruta) {
        return test::FilasUnidas(*abre(ruta), QStringLiteral("SELECT Documento, Mesa FROM VentasSinZeta ORDER BY Documento"));
    };

    creaBase(rutaPrincipal());
    arranca();  // makes the emergency copy, its counters at 0
    ASSERT_TRUE(QFile::exists(rutaEmergencias()));
    EXPECT_EQ(vende(QStringLiteral("1")), QStringLiteral("TA0000000000001"));
    EXPECT_EQ(vende(QStringLiteral("2")), QStringLiteral("TA0000000000002"));
    c1().close();
    QTemporaryDir aparte;
    const QString copia = aparte.filePath(QStringLiteral("BASE2003.MDB"));
    ASSERT_TRUE(QFile::rename(rutaPrincipal(), copia));

    Mensajes m;
    esperaMensaje(t, m);
    esperaMensaje(t, m);
    esperaMensaje(t, m);
    esperaClave(t, true);
    arranca();
    ASSERT_TRUE(t->state<AjustesConexion>().ModoOffline);
    EXPECT_EQ(vende(QStringLiteral("5")), QStringLiteral("TA0000000000003"));
    EXPECT_EQ(vende(QStringLiteral("6")), QStringLiteral("TA0000000000004"));
    EXPECT_TRUE(leeLog(t).contains(QStringLiteral("Contadores de la base de emergencia adelantados a lo ya emitido: TA de 0 a 2")));

    // The main file back; the starts after tell nothing.
    c1().close();
    ASSERT_TRUE(QFile::copy(copia, rutaPrincipal()));
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        arranca();
        EXPECT_FALSE(t->state<AjustesConexion>().ModoOffline);
        EXPECT_TRUE(c1().connectionString().contains(QStringLiteral("BASE2003.MDB")));
        EXPECT_EQ(documentos(rutaPrincipal()),
                  (QStringList{QStringLiteral("TA0000000000001 1"), QStringLiteral("TA0000000000002 2"),
                               QStringLiteral("TA0000000000003 5"), QStringLiteral("TA0000000000004 6")}));
        EXPECT_EQ(ventas(rutaEmergencias()), 0);
    }
    EXPECT_EQ(vende(QStringLiteral("1")), QStringLiteral("TA0000000000005"));
}

// The till on its emergency file while the main file is lost, then the
// main file put back from a backup older than its last tickets: the
// emergency sales come in once, no number is printed again, and the
// tickets the main file lost are told (the emergency file's counters,
// already past them, hide nothing), once; the table they charged is not
// charged again unasked.
TEST_F(BaseEscritorioTest, LaPrincipalRestauradaTrasEmergenciasDiceLosTicketsPerdidos)
{
    t->state<EstadoSistema>().NombreEquipoGuardado = QStringLiteral("CAJA1");
    const auto vende = [&](const QString &mesa, Centimos importe) {
        Documento d;
        d.clase = ClaseDocumento::Ticket;
        d.serie = QStringLiteral("A");
        d.caja = QStringLiteral("1");
        d.fecha = t->clock().now();
        d.operador = QStringLiteral("1");
        d.mesa = mesa;
        d.ivaIncluido = true;
        d.lineas << test::LineaDocumentoDe(QStringLiteral("CAFE"), QStringLiteral("Café"), 1, importe, 10);
        d.pagos << PagoDocumento{QStringLiteral("CON"), importe};
        return GrabaDocumento(t.app(), d).codigo;
    };
    const auto arranca = [&] {
        if (c1().isOpen())
            c1().close();
        t->state<AjustesConexion>().NombreBase = QStringLiteral("BASE2003.MDB");
        t->state<AjustesConexion>().RutaServidorDatos = QStringLiteral("LOCAL");
        AbreBasePrincipal(t.app());
        EsperaRenovacionEmergencias(t.app());
        ComprobarContadorDocumento(t.app());
    };

    creaBase(rutaPrincipal());
    arranca();
    vende(QStringLiteral("1"), 150);
    vende(QStringLiteral("2"), 150);
    c1().close();
    QTemporaryDir aparte;
    const QString copia = aparte.filePath(QStringLiteral("BASE2003.MDB"));
    ASSERT_TRUE(QFile::copy(rutaPrincipal(), copia));  // the backup
    arranca();
    EXPECT_EQ(vende(QStringLiteral("8"), 1530), QStringLiteral("TA0000000000003"));
    EXPECT_EQ(vende(QStringLiteral("9"), 1880), QStringLiteral("TA0000000000004"));
    c1().close();
    ASSERT_TRUE(QFile::remove(rutaPrincipal()));

    Mensajes m;
    esperaMensaje(t, m);
    esperaMensaje(t, m);
    esperaMensaje(t, m);
    esperaClave(t, true);
    arranca();
    ASSERT_TRUE(t->state<AjustesConexion>().ModoOffline);
    EXPECT_EQ(vende(QStringLiteral("5"), 150), QStringLiteral("TA0000000000005"));
    EXPECT_EQ(vende(QStringLiteral("6"), 150), QStringLiteral("TA0000000000006"));

    c1().close();
    ASSERT_TRUE(QFile::copy(copia, rutaPrincipal()));
    Mensajes aviso;
    esperaMensaje(t, aviso);
    arranca();
    EXPECT_FALSE(t->state<AjustesConexion>().ModoOffline);
    ASSERT_EQ(aviso.textos.size(), 1);
    EXPECT_TRUE(aviso.textos.at(0).startsWith(QStringLiteral("La base de datos está atrasada: no tiene 2 documentos")))
        << aviso.textos.at(0).toStdString();
    EXPECT_TRUE(aviso.textos.at(0).contains(QStringLiteral("TA3, caja CAJA1, mesa 8, 15,30")));
    EXPECT_TRUE(aviso.textos.at(0).contains(QStringLiteral("TA4, caja CAJA1, mesa 9, 18,80")));
    EXPECT_FALSE(aviso.textos.at(0).contains(QStringLiteral("TA5")));
    EXPECT_EQ(test::FilasUnidas(*abre(rutaPrincipal()), QStringLiteral("SELECT Documento, Mesa FROM VentasSinZeta ORDER BY Documento")),
              (QStringList{QStringLiteral("TA0000000000001 1"), QStringLiteral("TA0000000000002 2"),
                           QStringLiteral("TA0000000000005 5"), QStringLiteral("TA0000000000006 6")}));
    arranca();  // told once
    Mensajes pregunta;
    esperaMensaje(t, pregunta, false);
    EXPECT_FALSE(ConfirmaCobroMesaPerdida(t.app(), QStringLiteral("8")));
    ASSERT_EQ(pregunta.textos.size(), 1);
    EXPECT_TRUE(pregunta.textos.at(0).startsWith(QStringLiteral("La mesa 8 ya se cobró en el TA3 (caja CAJA1, 15,30")));
    EXPECT_EQ(vende(QStringLiteral("1"), 150), QStringLiteral("TA0000000000007"));
}

TEST_F(BaseEscritorioTest, SoporteSinConfirmarNoCambiaNada)
{
    Mensajes m;
    esperaMensaje(t, m, false);
    PulsaSoporte(t.app());
    EXPECT_FALSE(t->state<AjustesConexion>().ModoOffline);
    EXPECT_FALSE(c1().isOpen());
}

// The error handler of IniciaParametrosLocales.
class ManejoErroresTest : public BaseEscritorioTest
{
protected:
    // Expects the system message box and records its text.
    void esperaCaja(QString &texto)
    {
        t.dialogs().expect(QStringLiteral("QMessageBox"), [&texto](QDialog &d) {
            texto = static_cast<QMessageBox &>(d).text();
            d.accept();
        });
    }
};

TEST_F(ManejoErroresTest, FalloGeneralAvisaYVuelve)
{
    auto &ei = t->state<EstadoInicio>();
    ei.TextoPaso = QStringLiteral("Posible error en LOGOTICKET = 300");
    ei.TextoContexto = QStringLiteral("Posible error en Parametros locales en LOGOTICKET");
    QString caja;
    esperaCaja(caja);
    Mensajes m;
    esperaMensaje(t, m);

    EXPECT_EQ(ManejaErrorInicio(t.app(), 6, QStringLiteral("Desbordamiento")), AccionError::Volver);
    EXPECT_EQ(caja, QStringLiteral("Desbordamiento. Posible error en LOGOTICKET = 300"));
    ASSERT_EQ(m.textos.size(), 1);
    EXPECT_EQ(m.textos[0], QStringLiteral("Fallo al iniciar parametros Locales.") + CR + ei.TextoContexto + CR
                               + QStringLiteral("SE RECOMIENDA Apagar y Encender EL ORDENADOR.") + CR + CR
                               + QStringLiteral("Desbordamiento"));
}

TEST_F(ManejoErroresTest, ServidorDeDatosInalcanzableTerminaElPrograma)
{
    QString caja;
    esperaCaja(caja);
    Mensajes m;
    esperaMensaje(t, m);
    EXPECT_THROW(ManejaErrorInicio(t.app(), kErrorServidorDatos, QStringLiteral("Nombre de archivo incorrecto")), FinPrograma);
    ASSERT_EQ(m.textos.size(), 1);
    EXPECT_TRUE(m.textos[0].startsWith(QStringLiteral("No se puede conectar con el servidor de datos ")));
}

TEST_F(ManejoErroresTest, FalloDelProveedorSigueEnEmergenciasSiExisten)
{
    QString caja;
    Mensajes m;
    // without an emergency file: the end of the program
    esperaCaja(caja);
    esperaMensaje(t, m);
    esperaMensaje(t, m);
    EXPECT_THROW(ManejaErrorInicio(t.app(), kErrorProveedor, QStringLiteral("fallo")), FinPrograma);
    ASSERT_EQ(m.textos.size(), 2);
    EXPECT_EQ(m.textos[0], QStringLiteral("La base a la que se quiere conectar esta defectuosa") + CR
                               + QStringLiteral("Se intenta conectar con la base de emergencias"));
    EXPECT_FALSE(t->state<AjustesConexion>().ModoOffline);

    creaBase(rutaEmergencias());
    esperaCaja(caja);
    esperaMensaje(t, m);
    EXPECT_EQ(ManejaErrorInicio(t.app(), kErrorProveedor, QStringLiteral("fallo")), AccionError::Reanudar);
    EXPECT_TRUE(t->state<AjustesConexion>().ModoOffline);
}

TEST(NumeroErrorTest, ClasificaLosFallos)
{
    EXPECT_EQ(NumeroError(db::DbError(db::ErrorKind::ConnectionLost, QStringLiteral("x"))), kErrorProveedor);
    EXPECT_EQ(NumeroError(db::DbError(db::ErrorKind::WrongPassword, QStringLiteral("x"))), kErrorProveedor);
    EXPECT_EQ(NumeroError(db::DbError(db::ErrorKind::Other, QStringLiteral("x"))), 0);
    EXPECT_EQ(NumeroError(ErrorPrograma(52, QStringLiteral("x"))), 52);
    EXPECT_EQ(NumeroError(std::runtime_error("x")), 0);
    // a statement on a connection that is not open is no database failure
    DataEnvironment de;
    try {
        de.Connection1().session();
        FAIL();
    } catch (const db::DbError &e) {
        EXPECT_EQ(NumeroError(e), kErrorConexionCerrada);
    }
}

// The server login comes from the installation settings, never from the program.
TEST(CadenaServidorTest, SeConstruyeConLosAjustesDeInstalacion)
{
    test::TestApp t;
    auto &ms = t->machineSettings();
    ms.saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"), QStringLiteral("UsuarioServidor"), QStringLiteral("caja"));
    ms.saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"), QStringLiteral("ClaveServidorSql"), QStringLiteral("se;cre\"to"));
    t->state<EstadoConexiones>().PuertoSql = QStringLiteral("5433");

    const auto cs = db::ConnectionString::parse(CadenaConexionServidor(t.app(), QStringLiteral("10.0.0.5"), QStringLiteral("Ventas")));
    ASSERT_EQ(cs.engine(), db::Engine::PostgreSQL);
    const auto p = cs.libpqParams();
    EXPECT_EQ(p.value(QStringLiteral("host")), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(p.value(QStringLiteral("port")), QStringLiteral("5433"));
    EXPECT_EQ(p.value(QStringLiteral("dbname")), QStringLiteral("Ventas"));
    EXPECT_EQ(p.value(QStringLiteral("user")), QStringLiteral("caja"));
    EXPECT_EQ(p.value(QStringLiteral("password")), QStringLiteral("se;cre\"to"));

    // a port given with the server wins; no login set: none in the string
    test::TestApp otra;
    const auto cs2 = db::ConnectionString::parse(CadenaConexionServidor(otra.app(), QStringLiteral("srv,6000"), QStringLiteral("x")));
    EXPECT_EQ(cs2.libpqParams().value(QStringLiteral("port")), QStringLiteral("6000"));
    EXPECT_FALSE(cs2.contains(QStringLiteral("User ID")));
    EXPECT_FALSE(cs2.contains(QStringLiteral("Password")));
}

// The server's main database and the offline database beside it.
class ServidorTest : public test::EngineTest
{
protected:
    void SetUp() override
    {
        test::EngineTest::SetUp();
        if (!isServer())
            GTEST_SKIP() << "server only";
        const auto p = db::ConnectionString::parse(connectionString()).libpqParams();
        m_base = p.value(QStringLiteral("dbname"));
        auto &ms = t->machineSettings();
        const auto guarda = [&ms](const char *clave, const QByteArray &valor) {
            ms.saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"), QString::fromLatin1(clave),
                           QString::fromLocal8Bit(valor));
        };
        guarda("UsuarioServidor", qgetenv("PGUSER"));
        guarda("ClaveServidorSql", qgetenv("PGPASSWORD"));
        guarda("ServidorOffline", qgetenv("PGHOST"));
        ASSERT_TRUE(t.folder().write(QStringLiteral("SQL_PUERTO_ventas.DAT"), qgetenv("PGPORT")));
        LeePuertoSql(t.app());
        auto &aj = t->state<AjustesConexion>();
        aj.ServidorSql = QString::fromLocal8Bit(qgetenv("PGHOST"));
        aj.NombreBase = m_base.toUpper();
        aj.EsSqlServer = true;
        m_offline = m_base + QStringLiteral("_offline");
        t->state<EstadoBaseOffline>().NombreBaseOffline = m_offline;
        // A database whose tables cannot be read holds the start only where a
        // test asks for it.
        t->state<EstadoBaseOffline>().EsperaFalloAccesoMs = 0;
    }
    void TearDown() override
    {
        if (isServer()) {
            if (t->state<DataEnvironment>().Connection1().isOpen())
                t->state<DataEnvironment>().Connection1().close();
            if (t->state<DataEnvironment>().Connection7().isOpen())
                t->state<DataEnvironment>().Connection7().close();
            db::dropDatabase(db::ConnectionString::parse(test::adminConnectionString()), m_offline);
        }
        test::EngineTest::TearDown();
    }

    // The opening of the main database, without an offline one, refused:
    // the messages it gave before it ended the program.
    QStringList aperturaRechazada()
    {
        auto &aj = t->state<AjustesConexion>();
        aj.ConBaseOffline = false;
        aj.ModoOffline = false;
        Mensajes m;
        esperaMensaje(t, m);
        EXPECT_THROW(AbreBasePrincipal(t.app()), FinPrograma);
        return m.textos;
    }

    test::TestApp t;
    QString m_base;
    QString m_offline;
};

TEST_P(ServidorTest, ConectaConLaBaseDelServidorSinDistinguirMayusculas)
{
    auto &aj = t->state<AjustesConexion>();
    ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase);
    DataConnection &c1 = t->state<DataEnvironment>().Connection1();
    ASSERT_TRUE(c1.isOpen());
    EXPECT_EQ(aj.NombreBase, m_base);
    EXPECT_FALSE(aj.ModoOffline);
    // the password never reaches the day log
    const QString log = leeLog(t);
    EXPECT_TRUE(log.contains(QStringLiteral("Conectando con ")));
    // No offline database on this computer: looked for, not found.
    EXPECT_TRUE(log.contains(QStringLiteral("Existe emergencias?")));
    EXPECT_NE(lineaLogTras(log, QStringLiteral("Existe emergencias?")), QStringLiteral("Si"));
    if (!qgetenv("PGPASSWORD").isEmpty()) {
        EXPECT_FALSE(log.contains(QString::fromLocal8Bit(qgetenv("PGPASSWORD"))));
    }
}

// Once the main database is open its tables are tried (DefMesas): a
// database whose tables cannot be read holds the start a while, says why in
// the day log, and the start goes on.
TEST_P(ServidorTest, LaBaseAbiertaSePruebaYSiNoSeLeeSeEsperaYSigue)
{
    auto &aj = t->state<AjustesConexion>();
    t->state<EstadoBaseOffline>().EsperaFalloAccesoMs = 300;
    const QStringList lineasOk{QStringLiteral("Base datos encontrada"), QStringLiteral("Conectando ..."),
                               QStringLiteral("Comprueba accesso total a base datos"),
                               QStringLiteral("Ok"), QStringLiteral("Terminado proceso de existe base datos. Ok")};
    for (const bool legible : {true, false}) {
        if (!legible)
            db().execute(QStringLiteral("ALTER TABLE DefMesas RENAME TO DefMesasApartada"));
        const auto desde = leeLog(t).size();
        QElapsedTimer reloj;
        reloj.start();
        ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase);
        const qint64 ms = reloj.elapsed();
        ASSERT_TRUE(t->state<DataEnvironment>().Connection1().isOpen()) << legible;
        EXPECT_FALSE(aj.ModoOffline);
        const QString log = leeLog(t).mid(desde);
        qsizetype pos = 0;
        for (const QString &linea : lineasOk) {
            const QString buscada = !legible && linea == u"Ok" ? QStringLiteral("Ko. ") : linea;
            const qsizetype en = log.indexOf(buscada, pos);
            EXPECT_GE(en, 0) << legible << ' ' << buscada.toStdString() << '\n' << log.toStdString();
            if (en >= 0)
                pos = en + buscada.size();
        }
        if (legible)
            EXPECT_LT(ms, 300) << "a readable database is not held";
        else
            EXPECT_GE(ms, 300) << "an unreadable one holds the start";
        t->state<DataEnvironment>().Connection1().close();
    }
    db().execute(QStringLiteral("ALTER TABLE DefMesasApartada RENAME TO DefMesas"));
}

// A server that answers without the main database is a failed connection:
// the same notice, the check of the server and the network and on to the
// offline database as for a server out of reach; a till that cannot go
// offline ends with a notice that names the missing database.
TEST_P(ServidorTest, UnaBaseQueNoExisteSigueComoUnServidorInaccesible)
{
    auto &aj = t->state<AjustesConexion>();
    const QString fallo = QStringLiteral("Fallo de conexion al servidor  ") + ServidorVisible(t.app(), aj.ServidorSql) + CR
                          + QStringLiteral("Compruebe el nombre del servidor y que tenga permisos de acceso");
    const QString noExiste =
        QStringLiteral("La base de datos NO_EXISTE_ESTA_BASE no existe en ") + ServidorVisible(t.app(), aj.ServidorSql);
    const QStringList haciaOffline{
        fallo, QStringLiteral("Antes de conectar con la base OFFLINE compruebe el estado del servidor y conexiones de RED"),
        QStringLiteral("¿El servidor encendido y todos los cables de red conectados?")};
    const struct {
        const char *caso;
        bool conOffline, copiaOffline;
        QStringList antesDelFinal;  // the messages before the program ends, or all of them
        QList<bool> importantes;
        bool termina;
    } casos[] = {
        {"sin base offline", false, false, {}, {true}, true},
        {"base offline permitida y ausente", true, false, haciaOffline, {false, true, true, true}, true},
        {"base offline en blanco", true, true, haciaOffline, {false, true, true}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        for (auto *conexion : {&t->state<DataEnvironment>().Connection1(), &t->state<DataEnvironment>().Connection7()})
            if (conexion->isOpen())
                conexion->close();
        if (c.copiaOffline) {
            db::createDatabase(db::ConnectionString::parse(test::adminConnectionString()), m_offline);
            auto offline = db::openConnection(CadenaConexionOffline(t.app()));
            db::prepareServerDatabase(*offline);
            db::applySchema(*offline);
        }
        aj.NombreBase = QStringLiteral("NO_EXISTE_ESTA_BASE");
        aj.ConBaseOffline = c.conOffline;
        aj.ModoOffline = false;
        const auto desde = leeLog(t).size();
        Mensajes m;
        for (qsizetype i = 0; i < c.importantes.size(); ++i)
            esperaMensaje(t, m);
        if (c.termina)
            EXPECT_THROW(ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase), FinPrograma);
        else
            EXPECT_NO_THROW(ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase));
        t.dialogs().verifyAllShown();
        ASSERT_EQ(m.textos.size(), c.importantes.size()) << m.textos.join(u'|').toStdString();
        EXPECT_EQ(m.textos.mid(0, c.antesDelFinal.size()), c.antesDelFinal);
        EXPECT_EQ(m.importantes, c.importantes);
        if (c.termina) {
            const QString final = m.textos.last();
            EXPECT_TRUE(final.startsWith(fallo)) << final.toStdString();
            EXPECT_TRUE(final.contains(noExiste)) << final.toStdString();
            EXPECT_TRUE(final.contains(QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION"))) << final.toStdString();
        }
        EXPECT_EQ(aj.ModoOffline, !c.termina);
        EXPECT_EQ(t->state<DataEnvironment>().Connection1().isOpen(), !c.termina);
        const QString log = leeLog(t).mid(desde);
        // The server answered: nothing is tried again.
        EXPECT_EQ(log.count(noExiste), 1) << log.toStdString();
    }
}

// A server database of another program, with none of our tables or with
// a core table of another shape, is refused with one message before any
// loader runs, and left as it was.
TEST_P(ServidorTest, UnaBaseDeOtroProgramaSeRechazaConUnMensajeSinTocarla)
{
    const auto admin = db::ConnectionString::parse(test::adminConnectionString());
    const QString ajena = m_base + QStringLiteral("_ajena");
    const struct {
        const char *caso;
        const char *script;
        const char *motivo;
    } casos[] = {
        {"sin tablas nuestras", "CREATE TABLE clientes (id int primary key, nombre text)",
         "no tiene ninguna tabla de este programa"},
        {"otra forma",
         "CREATE TABLE Parametros (id int, nombre text); CREATE TABLE ContadorDocumentos (Codigo text, Numero int); "
         "CREATE TABLE MaestroArticulos (Codigo text, Descripcion text); "
         "CREATE TABLE VentasSinZeta (Documento text, Importe float)",
         "la tabla Parametros no tiene la columna Codigo"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db::dropDatabase(admin, ajena);
        db::createDatabase(admin, ajena);
        const auto qScope = qScopeGuard([&] {
            if (t->state<DataEnvironment>().Connection1().isOpen())
                t->state<DataEnvironment>().Connection1().close();
            db::dropDatabase(admin, ajena);
        });
        QString cadenaAjena = connectionString();
        cadenaAjena.replace(m_base, ajena);
        db::openConnection(cadenaAjena)->executeScript(QString::fromLatin1(c.script));
        const auto tablas = [&] {
            return test::FilasUnidas(*db::openConnection(cadenaAjena),
                                     QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                                                    "WHERE table_schema = 'public' ORDER BY 1, 2"));
        };
        const QStringList antes = tablas();
        auto &aj = t->state<AjustesConexion>();
        aj.NombreBase = ajena.toUpper();
        const QStringList textos = aperturaRechazada();
        ASSERT_EQ(textos.size(), 1);
        EXPECT_TRUE(textos[0].startsWith(QStringLiteral("La base de datos %1 de %2 no es de este programa: %3.")
                                               .arg(ajena, ServidorVisible(t.app(), aj.ServidorSql),
                                                    QLatin1String(c.motivo))))
            << textos[0].toStdString();
        EXPECT_FALSE(t->state<DataEnvironment>().Connection1().isOpen());
        EXPECT_EQ(tablas(), antes);
    }
}

// A server database the login may not open stops the start with one
// message that says both what failed and that the till cannot start.
TEST_P(ServidorTest, UnaBaseQueElUsuarioNoPuedeAbrirDaUnSoloMensaje)
{
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                     QStringLiteral("UsuarioServidor"), QStringLiteral("sin_permiso_tpv"));
    auto &aj = t->state<AjustesConexion>();
    aj.ConBaseOffline = false;
    aj.ModoOffline = false;
    Mensajes m;
    esperaMensaje(t, m);
    EXPECT_THROW(ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase), FinPrograma);
    ASSERT_EQ(m.textos.size(), 1) << m.textos.join(u'|').toStdString();
    EXPECT_TRUE(m.textos[0].contains(QStringLiteral("Compruebe el nombre del servidor y que tenga permisos de acceso")));
    EXPECT_TRUE(m.textos[0].contains(QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION")));
}

// With the offline database allowed, a server out of reach is told, the
// operator is asked to check the server and the network, and only then is
// the offline database tried; one that cannot be opened either ends the
// start with its one message.
TEST_P(ServidorTest, UnServidorInaccesiblePideComprobarLaRedAntesDeLaBaseOffline)
{
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                     QStringLiteral("UsuarioServidor"), QStringLiteral("sin_permiso_tpv"));
    auto &aj = t->state<AjustesConexion>();
    aj.ConBaseOffline = true;
    aj.ModoOffline = false;
    Mensajes m;
    for (int i = 0; i < 4; ++i)
        esperaMensaje(t, m);
    EXPECT_THROW(ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase), FinPrograma);
    ASSERT_EQ(m.textos.size(), 4) << m.textos.join(u'|').toStdString();
    EXPECT_EQ(m.textos[0], QStringLiteral("Fallo de conexion al servidor  ") + ServidorVisible(t.app(), aj.ServidorSql)
                               + CR + QStringLiteral("Compruebe el nombre del servidor y que tenga permisos de acceso"));
    EXPECT_EQ(m.textos[1],
              QStringLiteral("Antes de conectar con la base OFFLINE compruebe el estado del servidor y conexiones de RED"));
    EXPECT_EQ(m.textos[2], QStringLiteral("¿El servidor encendido y todos los cables de red conectados?"));
    EXPECT_EQ(m.importantes, (QList<bool>{false, true, true, true}));
    EXPECT_TRUE(m.textos[3].contains(QStringLiteral("IMPOSIBLE ARRANCAR LA APLICACION")));
    EXPECT_FALSE(aj.ModoOffline);
    const QString log = leeLog(t);
    EXPECT_LT(log.indexOf(QStringLiteral("Error al mirar existe base de datos ")),
              log.indexOf(QStringLiteral("Conectamos Bd OFFLINE")));
}

// A database a newer program upgraded is told at the start, with its
// version and that this till needs the newer program, before anything is
// written to it.
TEST_P(ServidorTest, UnaBaseMasNuevaQueElProgramaSeRechazaAntesDeEscribir)
{
    const QString nueva = QString::number(db::CurrentSchemaVersion + 1);
    db().execute(QStringLiteral("UPDATE Parametros SET Valor = ? WHERE Codigo = 'VERSION_ACTUALIZA'"), {nueva});
    const auto filas = [&] {
        return test::FilasUnidas(db(), QStringLiteral("SELECT Codigo, Valor FROM Parametros ORDER BY Codigo"));
    };
    const QStringList antes = filas();
    const auto &aj = t->state<AjustesConexion>();
    const QStringList textos = aperturaRechazada();
    ASSERT_EQ(textos.size(), 1);
    EXPECT_TRUE(textos[0].startsWith(QStringLiteral("La base de datos %1 es de la versión %2, más nueva que la de este "
                                                      "programa (%3).")
                                           .arg(aj.NombreBase, nueva)
                                           .arg(db::CurrentSchemaVersion)))
        << textos[0].toStdString();
    EXPECT_TRUE(textos[0].contains(QStringLiteral("necesita el programa nuevo")));
    EXPECT_FALSE(t->state<DataEnvironment>().Connection1().isOpen());
    EXPECT_EQ(filas(), antes);
}

TEST_P(ServidorTest, LosMensajesNombranElServidorPostgreSQL)
{
    // The old-style instance part is no part of a PostgreSQL server's name.
    struct Caso {
        const char *servidor, *visto;
    };
    t->state<EstadoConexiones>().PuertoSql.clear();
    for (const Caso &c : {Caso{"VM\\SQLEXPRESS", "VM"}, Caso{"10.0.0.5,5433", "10.0.0.5:5433"}, Caso{"(local)", "localhost"}})
        EXPECT_EQ(ServidorVisible(t.app(), QString::fromUtf8(c.servidor)), QString::fromUtf8(c.visto)) << c.servidor;
}

TEST_P(ServidorTest, ElEnlaceTomaElModoTlsDeLaInstalacion)
{
    const auto modo = [&] {
        return db::ConnectionString::parse(CadenaConexionServidor(t.app(), QStringLiteral("srv"), QStringLiteral("b")))
            .libpqParams()
            .value(QStringLiteral("sslmode"));
    };
    EXPECT_EQ(modo(), QStringLiteral("prefer"));
    struct Caso {
        const char *ajuste, *modo;
    };
    for (const Caso &c : {Caso{"require", "require"}, Caso{"Verify-Full", "verify-full"}, Caso{"tal vez", "verify-full"}}) {
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                         QStringLiteral("ModoSslServidor"), QString::fromUtf8(c.ajuste));
        EXPECT_EQ(modo(), QString::fromUtf8(c.modo)) << c.ajuste;
    }
}

TEST_P(ServidorTest, UnaTillNoCreaLaBaseOffline)
{
    auto &aj = t->state<AjustesConexion>();
    ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase);
    CreaBaseOffline(t.app(), aj.ServidorSql, aj.RutaServidorDatos, aj.NombreBase);
    EXPECT_FALSE(aj.BaseOfflineDisponible);
    EXPECT_TRUE(leeLog(t).contains(QStringLiteral("créela una vez con tpv --crear-base --servidor")));
    auto admin = db::openConnection(test::adminConnectionString());
    EXPECT_TRUE(admin->query(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {m_offline}).isEmpty());
}

// A till already on the offline database neither builds nor counts a
// failure; an online till that finds no offline database counts one.
TEST_P(ServidorTest, LaBaseOfflineNoSeTocaEnModoOffline)
{
    auto &aj = t->state<AjustesConexion>();
    ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase);
    const auto veces = [&] {
        return LeeAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("VECES_EMERGENCIAS"));
    };
    for (const bool modoOffline : {true, false}) {
        GuardaAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("VECES_EMERGENCIAS"), QStringLiteral("2"));
        aj.ConBaseOffline = true;
        aj.ModoOffline = modoOffline;
        if (!modoOffline)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &d) { d.accept(); });
        CreaBaseOffline(t.app(), aj.ServidorSql, aj.RutaServidorDatos, aj.NombreBase);
        t.dialogs().verifyAllShown();
        // no offline database was made by the installer: a run that tries fails
        EXPECT_EQ(veces(), modoOffline ? QStringLiteral("2") : QStringLiteral("3")) << modoOffline;
        EXPECT_EQ(aj.ConBaseOffline, modoOffline) << modoOffline;
        EXPECT_EQ(aj.ModoOffline, modoOffline) << modoOffline;
        EXPECT_EQ(t.folder().exists(QStringLiteral("VENTAS_NO_EMER.DAT")), !modoOffline) << modoOffline;
    }
}

// A copy that fails on an offline database the installer made is told to
// the operator in the error box; a missing one (above) only in the day log.
TEST_P(ServidorTest, UnaCopiaOfflineQueFallaTerminaEnLaCajaDeError)
{
    auto &aj = t->state<AjustesConexion>();
    ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase);
    {
        db::createDatabase(db::ConnectionString::parse(test::adminConnectionString()), m_offline);
        auto offline = db::openConnection(CadenaConexionOffline(t.app()));
        db::prepareServerDatabase(*offline);
        db::applySchema(*offline);
        // The copy of the settings can never be written there.
        offline->execute(QStringLiteral("ALTER TABLE Parametros ADD CONSTRAINT nunca CHECK (false) NOT VALID"));
    }
    QString caja;
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&caja](QDialog &d) {
        caja = static_cast<QMessageBox &>(d).text();
        EXPECT_EQ(static_cast<QMessageBox &>(d).icon(), QMessageBox::Critical);
        d.accept();
    });
    CreaBaseOffline(t.app(), aj.ServidorSql, aj.RutaServidorDatos, aj.NombreBase);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(caja, QStringLiteral("No se ha podido crear la base de datos de emergencias correctamente"));
    EXPECT_FALSE(aj.BaseOfflineDisponible);
    EXPECT_TRUE(leeLog(t).contains(QStringLiteral("Error al crear Emergencias. ")));
}

// A copy cut short after the offline database took the new layout is made
// again at the next start, though its date file was fresh from the copy
// before; the sales the till issued offline stay where they are.
TEST_P(ServidorTest, UnaCopiaOfflineCortadaSeRehaceEnElArranqueSiguiente)
{
    auto &aj = t->state<AjustesConexion>();
    ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase);
    db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) "
                                "VALUES ('ZZ', 'Prueba', 'N', 300)"));
    {
        db::createDatabase(db::ConnectionString::parse(test::adminConnectionString()), m_offline);
        auto offline = db::openConnection(CadenaConexionOffline(t.app()));
        db::prepareServerDatabase(*offline);
        db::applySchema(*offline);
        // built from an older layout, refreshed today, with a sale of its own
        offline->execute(QStringLiteral("DELETE FROM Parametros WHERE Codigo = 'VERSION_ACTUALIZA'"));
        offline->execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Importe) VALUES ('T7', 4.5)"));
        // the payment methods cannot be written there on this start
        offline->execute(QStringLiteral("ALTER TABLE FormasPago ADD CONSTRAINT nunca CHECK (false) NOT VALID"));
    }
    ASSERT_TRUE(QDir().mkpath(CarpetaEmergencias(t.app())));
    {
        QFile fecha(CarpetaEmergencias(t.app()) + QStringLiteral("/Fecha.txt"));
        ASSERT_TRUE(fecha.open(QIODevice::WriteOnly));
        fecha.write(t->clock().today().toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + "\r\n");
    }
    aj.ConBaseOffline = true;
    t.dialogs().expect(QStringLiteral("QMessageBox"), [](QDialog &d) { d.accept(); });
    CreaBaseOffline(t.app(), aj.ServidorSql, aj.RutaServidorDatos, aj.NombreBase);
    t.dialogs().verifyAllShown();
    ASSERT_FALSE(aj.BaseOfflineDisponible);

    {
        auto offline = db::openConnection(CadenaConexionOffline(t.app()));
        offline->execute(QStringLiteral("ALTER TABLE FormasPago DROP CONSTRAINT nunca"));
    }
    CreaBaseOffline(t.app(), aj.ServidorSql, aj.RutaServidorDatos, aj.NombreBase);
    EXPECT_TRUE(aj.BaseOfflineDisponible);
    auto offline = db::openConnection(CadenaConexionOffline(t.app()));
    EXPECT_FALSE(offline->query(QStringLiteral("SELECT 1 FROM FormasPago WHERE Codigo = 'ZZ'")).isEmpty());
    EXPECT_FALSE(offline->query(QStringLiteral("SELECT 1 FROM VentasSinZeta WHERE Documento = 'T7'")).isEmpty());
    EXPECT_FALSE(HoraConsumida(t.app(), CarpetaEmergencias(t.app())));
}

// A main server named as this computer, in its letter case, with the
// offline database on this computer too: no copy is kept, nor counted as a
// failure. The same name in another letter case is another computer.
TEST_P(ServidorTest, SinCopiaOfflineCuandoElServidorPrincipalEsEsteEquipo)
{
    auto &aj = t->state<AjustesConexion>();
    ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase);
    {
        db::createDatabase(db::ConnectionString::parse(test::adminConnectionString()), m_offline);
        auto offline = db::openConnection(CadenaConexionOffline(t.app()));
        db::prepareServerDatabase(*offline);
        db::applySchema(*offline);
    }
    db().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) "
                                "VALUES ('ZZ', 'Prueba', 'N', 300)"));
    const QString servidor = aj.ServidorSql;
    ASSERT_NE(servidor.toUpper(), servidor) << "the host needs a letter";
    const struct {
        QString equipo;
        bool copia;
    } casos[] = {{servidor, false}, {servidor.toUpper(), true}};
    for (const auto &c : casos) {
        t->state<EstadoSistema>().NombreEquipoGuardado = c.equipo;
        GuardaAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("VECES_EMERGENCIAS"), QStringLiteral("2"));
        aj.ConBaseOffline = true;
        aj.ModoOffline = false;
        CreaBaseOffline(t.app(), aj.ServidorSql, aj.RutaServidorDatos, aj.NombreBase);
        EXPECT_EQ(aj.BaseOfflineDisponible, c.copia) << c.equipo.toStdString();
        EXPECT_TRUE(aj.ConBaseOffline) << c.equipo.toStdString();
        EXPECT_EQ(LeeAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("VECES_EMERGENCIAS")),
                  c.copia ? QStringLiteral("0") : QStringLiteral("2"))
            << c.equipo.toStdString();
        auto offline = db::openConnection(CadenaConexionOffline(t.app()));
        EXPECT_EQ(offline->query(QStringLiteral("SELECT 1 FROM FormasPago WHERE Codigo = 'ZZ'")).isEmpty(), !c.copia)
            << c.equipo.toStdString();
    }
    EXPECT_TRUE(leeLog(t).contains(QStringLiteral("Base principal en este equipo: no se guarda copia OFFLINE")));
}

TEST_P(ServidorTest, LaBaseOfflineSeCreaYRecibeLosContadoresSinRetroceder)
{
    auto &aj = t->state<AjustesConexion>();
    ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase);
    db().execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('TA', 120), ('FA', 7)"));
    {
        // The installer made it (tpv --crear-base --servidor).
        db::createDatabase(db::ConnectionString::parse(test::adminConnectionString()), m_offline);
        auto offline = db::openConnection(CadenaConexionOffline(t.app()));
        db::prepareServerDatabase(*offline);
        db::applySchema(*offline);
    }

    CreaBaseOffline(t.app(), aj.ServidorSql, aj.RutaServidorDatos, aj.NombreBase);
    ASSERT_TRUE(aj.BaseOfflineDisponible);
    {
        // The fresh copy is emptied of stock and open tables, then compacted.
        const QString log = leeLog(t);
        const auto inicio = log.indexOf(QStringLiteral("inicia Compacta emergencias"));
        EXPECT_GE(inicio, 0);
        EXPECT_GT(log.indexOf(QStringLiteral("Fin Compacta")), inicio);
    }
    {
        // numbers issued offline earlier and not yet brought back
        auto offline = db::openConnection(CadenaConexionOffline(t.app()));
        offline->execute(QStringLiteral("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('FA', 9)"));
    }
    EnlazaBaseOffline(t.app());

    EXPECT_TRUE(aj.ContadoresOfflineActivos);
    auto &c7 = t->state<DataEnvironment>().Connection7();
    ASSERT_TRUE(c7.isOpen());
    const auto numero = [&](const char *codigo) {
        return c7.session()
            .query(QStringLiteral("SELECT Numero FROM ContadorDocumentos WHERE Codigo = ?"), {QString::fromLatin1(codigo)})
            .integer(QStringLiteral("Numero"));
    };
    EXPECT_EQ(numero("TA"), 120);
    EXPECT_EQ(numero("FA"), 9);
    EXPECT_TRUE(leeLog(t).contains(QStringLiteral("Conection7 con emergencias")));
}

TEST_P(ServidorTest, ConVentasOfflineYElServidorDeVueltaSeSincronizaUnaVezYSigueEnLinea)
{
    auto &aj = t->state<AjustesConexion>();
    aj.ConBaseOffline = true;
    {
        db::createDatabase(db::ConnectionString::parse(test::adminConnectionString()), m_offline);
        auto offline = db::openConnection(CadenaConexionOffline(t.app()));
        db::prepareServerDatabase(*offline);
        db::applySchema(*offline);
        offline->execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Importe) VALUES ('T7', 4.5)"));
        offline->execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, Numerico) VALUES ('T7', 1, 4.5)"));
    }
    // First start: the operator does not want to synchronise yet.
    Mensajes m;
    esperaMensaje(t, m, false);
    esperaMensaje(t, m);
    ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase);
    EXPECT_TRUE(aj.ModoOffline);
    EXPECT_EQ(lineaLogTras(leeLog(t), QStringLiteral("Existe emergencias?")), QStringLiteral("Si"));
    ASSERT_EQ(m.textos.size(), 2);
    EXPECT_EQ(m.textos[0], QStringLiteral("Hay datos en la base de OFFLINE, ¿quiere sincronizarlas con la base principal?"));
    EXPECT_TRUE(m.textos[1].startsWith(QStringLiteral("CONECTANDO CON LA BASE DE DATOS OFFLINE")));
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")).value(0).toInt(), 0);

    // Next start: yes; the sale is in the main database once and the till works online.
    aj.ModoOffline = false;
    esperaMensaje(t, m);
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [app = &t.app(), &m](QDialog &d) {
        m.textos << app->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase);
    EXPECT_EQ(m.textos.last(), QStringLiteral("Sincronización correcta."));
    EXPECT_FALSE(aj.ModoOffline);
    DataConnection &c1 = t->state<DataEnvironment>().Connection1();
    ASSERT_TRUE(c1.isOpen());
    EXPECT_EQ(c1.session().query(QStringLiteral("SELECT current_database()")).value(0).toString(), m_base);
    EXPECT_EQ(db().query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta")).row(0),
              (db::Recordset::Row{QVariant("T7"), QVariant(4.5)}));
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM LineasVentasSinZeta WHERE Documento = 'T7'")).value(0).toInt(), 1);
    EXPECT_TRUE(leeLog(t).contains(QStringLiteral("Sincronizacion correcta")));

    // A later start finds the offline database blank and connects online at once.
    ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase);
    EXPECT_FALSE(aj.ModoOffline);
    EXPECT_EQ(lineaLogTras(leeLog(t), QStringLiteral("Existe emergencias?")), QStringLiteral("Si"));
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")).value(0).toInt(), 1);
}

TEST_P(ServidorTest, ElServidorSePierdeEntreVentasSeSigueOfflineYAlVolverCadaVentaLlegaUnaVez)
{
    auto &aj = t->state<AjustesConexion>();
    aj.ConBaseOffline = true;
    // Offline the till sells in a series of its own.
    t->state<AjustesCaja>().SerieOffline = QStringLiteral("Z");
    ConectaBaseSqlServer(t.app(), aj.ServidorSql, aj.NombreBase);
    {
        db::createDatabase(db::ConnectionString::parse(test::adminConnectionString()), m_offline);
        auto offline = db::openConnection(CadenaConexionOffline(t.app()));
        db::prepareServerDatabase(*offline);
        db::applySchema(*offline);
    }
    CreaBaseOffline(t.app(), aj.ServidorSql, aj.RutaServidorDatos, aj.NombreBase);
    EnlazaBaseOffline(t.app());
    ASSERT_TRUE(aj.ContadoresOfflineActivos);
    DataConnection &c1 = t->state<DataEnvironment>().Connection1();
    // A sale: header, lines and payment in one transaction on the main connection.
    const auto venta = [&](const QString &documento, double importe) {
        db::Connection &c = c1.session();
        db::Transaction tx(c);
        c.execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Serie, Importe) VALUES (?, 'A', ?)"), {documento, importe});
        for (int linea = 1; linea <= 2; ++linea)
            c.execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, Numerico) VALUES (?, ?, ?)"),
                      {documento, linea, importe / 2});
        c.execute(QStringLiteral("INSERT INTO Cobros (NDocumento, FormaCobro, ImporteCobrado) VALUES (?, 'EF', ?)"),
                  {documento, importe});
        tx.commit();
    };
    venta(QStringLiteral("T1"), 10);

    // The server goes away in the middle of the next sale: its transaction
    // never reaches the database, and the server refuses the till from now on.
    auto &cortada = test::SesionCortada::envuelve(c1);
    cortada.corteEn = 2;
    EXPECT_THROW(venta(QStringLiteral("T2"), 20), db::DbError);
    t->state<EstadoConexiones>().CadenaConexionPrincipal =
        CadenaConexionServidor(t.app(), aj.ServidorSql, QStringLiteral("servidor_caido"));
    auto &reconexion = t->state<EstadoReconexion>();
    reconexion.EsperaIntentoMs = 0;
    reconexion.TerminaPrograma = [](App &) { FAIL() << "the till must go on offline"; };
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    Mensajes m;
    esperaMensaje(t, m);  // go on offline: yes
    ReconectaBaseDatos(t.app());
    ASSERT_EQ(m.textos.size(), 1);
    EXPECT_TRUE(m.textos[0].contains(QStringLiteral("OFFLINE")));
    EXPECT_TRUE(aj.ModoOffline);
    ASSERT_TRUE(c1.isOpen());

    // Selling goes on offline: the failed sale again, and one more.
    venta(QStringLiteral("T2"), 20);
    venta(QStringLiteral("T3"), 30);

    // The server is back: the offline work is brought back, twice.
    auto offline = db::openConnection(CadenaConexionOffline(t.app()));
    for (int vez = 0; vez < 2; ++vez) {
        const ResultadoConsolidacion r = ConsolidarVentas(t.app(), *offline, db());
        EXPECT_TRUE(r.completa()) << r.error.toStdString();
    }
    const QStringList vistas = test::FilasUnidas(
        db(), QStringLiteral("SELECT v.Documento, v.Importe, (SELECT COUNT(*) FROM LineasVentasSinZeta l WHERE l.Documento = v.Documento), "
                             "(SELECT COUNT(*) FROM Cobros c WHERE c.NDocumento = v.Documento) FROM VentasSinZeta v ORDER BY v.Documento"));
    EXPECT_EQ(vistas, (QStringList{"T1 10 2 1", "T2 20 2 1", "T3 30 2 1"}));
    EXPECT_TRUE(OfflineEnBlanco(*offline));
}

TPV_ENGINE_TEST_SUITE(ServidorTest);

} // namespace
} // namespace tpv
