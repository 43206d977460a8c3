// The local settings file through whole starts of the till.
#include "kitchen/lugares_office.h"
#include "core/app.h"
#include "core/comandos_parametros_locales.h"
#include "core/data_environment.h"
#include "core/error_programa.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/ajustes_conexion.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_inicio.h"
#include "startup/parametros_locales.h"
#include "access/puerto_pulsera.h"
#include "ui/mensajes_pantalla.h"
#include "support/dialog_script.h"
#include "support/pseudo_terminal.h"

#include "platform/connection.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QInputDialog>
#include <QMap>
#include <QSysInfo>
#include <QTemporaryDir>
#include <optional>
#include <gtest/gtest.h>

namespace {

using tpv::AjustesCaja;
using tpv::AjustesCajonAutomatico;
using tpv::AjustesConexion;
using tpv::AjustesDispositivos;
using tpv::AjustesImpresoras;
using tpv::AjustesPantallaVentas;
using tpv::App;
using tpv::db::DbError;
using tpv::db::ErrorKind;

const QString kClave = QString::fromLatin1(tpv::kClaveBasesDatosHeredada);
const QString kLog = QStringLiteral("log_050324.dat");
const QString kAvisoClaveAntigua = QStringLiteral("usan la clave antigua, común a todas las instalaciones");

struct Fila {
    QVariant valor;
    QString descripcion;
};

// Several starts of one till: the program folder and the machine settings
// outlive each start's application object.
class ParametrosLocalesTest : public ::testing::Test
{
protected:
    App &arranca()
    {
        m_app.reset();
        auto dialogos = std::make_unique<tpv::test::DialogScript>();
        m_dialogos = dialogos.get();
        App::Options opciones;
        opciones.programFolder = m_carpeta.path();
        opciones.machineSettingsFolder = m_registro.path();
        opciones.dialogs = std::move(dialogos);
        m_app = std::make_unique<App>(std::move(opciones));
        InstalaPantallasMensaje(*m_app);
        m_app->clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
        return *m_app;
    }

    App &app() { return *m_app; }
    tpv::test::DialogScript &dialogos() { return *m_dialogos; }
    QString diario() const
    {
        QFile f(m_carpeta.filePath(kLog));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    
    QString ruta() const { return m_carpeta.filePath(QStringLiteral("ParametrosLocales.mdb")); }

    // An installation whose key is set.
    void creaFichero()
    {
        arranca().machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                                QStringLiteral("ClaveBasesDatos"), kClave);
        tpv::CreaParametrosLocales(arranca());
    }

    std::unique_ptr<tpv::db::Connection> abreFichero(const QString &clave = kClave)
    {
        return tpv::db::openConnection(tpv::db::ConnectionString::desktop(ruta(), clave));
    }

    void meteFila(const QString &codigo, const QVariant &valor)
    {
        abreFichero()->execute(
            QStringLiteral("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES (?, ?, 'prueba')"),
            {codigo, valor});
    }

    // Every row of the file by key.
    QMap<QString, Fila> filas()
    {
        QMap<QString, Fila> out;
        auto rs = abreFichero()->query(QStringLiteral("SELECT Codigo, Valor, Descripcion FROM ParametrosLocales"));
        for (; !rs.eof(); rs.moveNext())
            out.insert(rs.text(QStringLiteral("Codigo")),
                       {rs.value(QStringLiteral("Valor")), rs.text(QStringLiteral("Descripcion"))});
        return out;
    }

    QString marca()
    {
        return m_app->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                                   QStringLiteral("UltimaActualizacion"), QStringLiteral("0"));
    }

    // The three width questions, in order, answered with these texts
    // (nullptr: cancelled).
    void respondeAnchos(std::initializer_list<const char *> respuestas)
    {
        for (const char *respuesta : respuestas)
            dialogos().expect(QStringLiteral("QInputDialog"), [respuesta](QDialog &d) {
                auto &caja = static_cast<QInputDialog &>(d);
                EXPECT_EQ(caja.labelText(), "Introduzca el número máximo de caracteres. Por defecto 42");
                EXPECT_EQ(caja.textValue(), "42");
                if (!respuesta)
                    return d.reject();
                caja.setTextValue(QString::fromUtf8(respuesta));
                d.accept();
            });
    }

    QString registroDiario()
    {
        QFile log(m_carpeta.filePath(QStringLiteral("log_050324.dat")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    QTemporaryDir m_carpeta;
    QTemporaryDir m_registro;
    std::unique_ptr<App> m_app;
    tpv::test::DialogScript *m_dialogos = nullptr;
};

TEST_F(ParametrosLocalesTest, NewFileGetsEveryBuiltInAndMissingKeyAndTheFirstStartReadsThem)
{
    creaFichero();
    App &a = arranca();
    QStringList titulos;
    dialogos().expect(QStringLiteral("QInputDialog"), [&](QDialog &d) {
        titulos << d.windowTitle();
        static_cast<QInputDialog &>(d).setTextValue(QStringLiteral("8"));
        d.accept();
    });
    dialogos().expect(QStringLiteral("QInputDialog"), [&](QDialog &d) {
        titulos << d.windowTitle();
        static_cast<QInputDialog &>(d).setTextValue(QStringLiteral("48"));
        d.accept();
    });
    dialogos().expect(QStringLiteral("QInputDialog"), [&](QDialog &d) {
        titulos << d.windowTitle();
        d.reject();
    });
    tpv::CargaParametrosLocales(a);

    EXPECT_EQ(titulos, QStringList({"¿Cantidad caracteres de la Impresora Tickets?",
                                    "¿Cantidad caracteres de la Impresora Facturas?",
                                    "¿Cantidad caracteres de la Impresora Albaranes?"}));
    const auto f = filas();
    // 100 built-in entries, CLAVEDESCUENTO twice, OPERADOR, PEDIR_CAMARERO
    // and TACTIL deleted as obsolete; 44 rows added after the loop.
    EXPECT_EQ(f.size(), 96 + 44);
    EXPECT_EQ(f.value("SERIE_OFFLINE").valor, "");
    EXPECT_EQ(f.value("PUERTOTICKET").valor, "COM1");
    EXPECT_EQ(f.value("PUERTOTICKET").descripcion, "Sin Descripcion");
    EXPECT_EQ(f.value("PUERTOBALANZA").valor, " ");
    EXPECT_EQ(f.value("PEDIDOS_MESA").descripcion, "pedidos de 990-999");
    EXPECT_EQ(f.value("CLAVEDESCUENTO").descripcion, "Sin Descripcion");
    EXPECT_EQ(f.value("TAMAÑOLETRAARTICULO").valor, "1");
    for (const char *obsoleta : {"OPERADOR", "PEDIR_CAMARERO", "TACTIL"})
        EXPECT_FALSE(f.contains(QString::fromUtf8(obsoleta))) << obsoleta;
    EXPECT_EQ(f.value("PUERTOTICKET_W").valor, "42");
    EXPECT_EQ(f.value("IMPRESORAFACTURA_W").valor, "48");
    EXPECT_EQ(f.value("IMPRESORAALBARANES_W").valor, "42");
    EXPECT_EQ(f.value("CARPETA_EMAIL").valor, m_carpeta.path() + "/envio");
    EXPECT_EQ(f.value("TARJETA_RUTA").valor, m_carpeta.path() + "/Tarjetas/t_envio");
    EXPECT_EQ(f.value("RUTA_BACKOFFICE").valor, "C:\\Program Files\\CashGuard\\BackOffice\\BackOffice.exe\"");
    EXPECT_EQ(f.value("RUTA_SERVIDOR_SQL").valor, "127.0.0.1");
    EXPECT_EQ(f.value("PERMITE_COMPACTAR").valor, "S");  // RUTA_SERVIDOR read: LOCAL
    EXPECT_EQ(f.value("TICKET_NOMBRE_WIN2").valor, "");
    EXPECT_EQ(f.value("FACTURASNUMERO_Z").valor, "1");
    EXPECT_EQ(f.value("IMPRESORAFACTURA_PDF").valor, " ");
    EXPECT_EQ(f.value("CAMARAS_IP").valor, "192.168.0.222");
    EXPECT_EQ(marca(), "2");

    // This start already read the built-in values it wrote.
    EXPECT_EQ(m_app->state<AjustesImpresoras>().PuertoTicket, "COM1");
    EXPECT_EQ(m_app->state<AjustesImpresoras>().AnchoFactura, "48");
    EXPECT_EQ(m_app->state<AjustesCajonAutomatico>().CajonAutoOn, "S");
    EXPECT_EQ(m_app->state<AjustesCajonAutomatico>().CajonRutaResult, "c:\\cash");
    EXPECT_EQ(m_app->state<AjustesDispositivos>().TarjetaRuta, m_carpeta.path() + "/Tarjetas/t_envio");
    EXPECT_EQ(m_app->state<AjustesCaja>().PedidosMesa, "999");
    EXPECT_EQ(m_app->state<AjustesImpresoras>().NombreTicketWin2, "xxx");
    EXPECT_EQ(m_app->state<AjustesDispositivos>().BalanzaTipo, "0");
    // The office exclusion row is added empty: no place is left off the
    // office copies, "E" and "N" included.
    EXPECT_EQ(f.value("PUERTO_OFFICE_EXCLU").valor, "");
    for (const char *lugar : {"E", "N", "COCINA"})
        EXPECT_FALSE(tpv::EstaEnListaLugares(*m_app, QString::fromLatin1(lugar))) << lugar;
    EXPECT_FALSE(m_app->state<AjustesImpresoras>().HayImpresoraFacturaAux);
    EXPECT_TRUE(registroDiario().contains("Parametros globales"));
    EXPECT_EQ(a.state<tpv::EstadoInicio>().EstadoArranque, "Fin cargar P.locales");
}

TEST_F(ParametrosLocalesTest, LaterStartsReadTheRowsAndAddNothing)
{
    creaFichero();
    arranca();
    respondeAnchos({"48", "80", "40"});
    tpv::CargaParametrosLocales(app());
    const auto primera = filas();

    for (int inicio = 0; inicio < 2; ++inicio) {
        tpv::CargaParametrosLocales(arranca());
        EXPECT_EQ(filas().size(), primera.size());
        EXPECT_EQ(m_app->state<AjustesImpresoras>().PuertoTicket, "COM1");
        EXPECT_EQ(m_app->state<AjustesConexion>().RutaServidorDatos, "LOCAL");
        EXPECT_EQ(m_app->state<AjustesConexion>().NombreBase, "BASE2003.MDB");
        EXPECT_EQ(m_app->state<AjustesImpresoras>().AnchoTicket, "48");
        EXPECT_EQ(m_app->state<AjustesImpresoras>().AnchoFactura, "80");
        EXPECT_EQ(m_app->state<AjustesImpresoras>().ModeloImpresora, "EPSON");
        EXPECT_EQ(m_app->state<AjustesImpresoras>().ImpresoraFacturaAux, "SINIMPRESORA");
        EXPECT_EQ(m_app->state<AjustesImpresoras>().NumeroFormatoEmail, 1);
        EXPECT_EQ(m_app->state<AjustesPantallaVentas>().TamanoLetraArticulo, 9);
        EXPECT_EQ(m_app->state<AjustesCaja>().CajaFamilias, "1");
        EXPECT_EQ(m_app->state<AjustesConexion>().ServidorSql, QSysInfo::machineHostName());  // 127.0.0.1, no instance read
        EXPECT_TRUE(tpv::ClaveLocalLeida(app(), QStringLiteral("SIGUIENTESPLATOS")));
        EXPECT_FALSE(tpv::ClaveLocalLeida(app(), QStringLiteral("SIGUI_PLATOSOFFICE")));
    }
}

TEST_F(ParametrosLocalesTest, ExistingFileKeepsItsValuesAndGainsTheMissingKeysOnce)
{
    creaFichero();
    meteFila(QStringLiteral("PUERTOTICKET"), QStringLiteral("lpt2"));
    meteFila(QStringLiteral("serie"), QStringLiteral("B"));
    meteFila(QStringLiteral("PUERTOTICKET_W"), QStringLiteral("56"));
    meteFila(QStringLiteral("RUTA_SERVIDOR"), QStringLiteral("local"));
    meteFila(QStringLiteral("PEDIDOS_MESA"), QStringLiteral("ABC"));
    // The built-in list has been applied on this machine already.
    arranca().machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                           QStringLiteral("UltimaActualizacion"), QStringLiteral("2"));

    tpv::CargaParametrosLocales(arranca());  // no width question: PUERTOTICKET_W is there
    auto f = filas();
    EXPECT_EQ(f.value("PUERTOTICKET").valor, "lpt2");
    EXPECT_EQ(f.value("serie").valor, "B");
    EXPECT_FALSE(f.contains("SERIE"));
    EXPECT_FALSE(f.contains("IMPRESORAFACTURA_W"));
    EXPECT_FALSE(f.contains("APERTURACAJON"));  // built-in rows only while the marker is not "2"
    EXPECT_EQ(f.value("PERMITE_COMPACTAR").valor, "S");
    EXPECT_EQ(m_app->state<AjustesImpresoras>().PuertoTicket, "LPT2");
    EXPECT_EQ(m_app->state<AjustesCaja>().SerieTerminal, "B");
    EXPECT_EQ(m_app->state<AjustesImpresoras>().AnchoTicket, "56");
    EXPECT_EQ(m_app->state<AjustesImpresoras>().AnchoFactura, "");
    EXPECT_EQ(m_app->state<AjustesCaja>().PedidosMesa, "999");

    const int antes = f.size();
    tpv::CargaParametrosLocales(arranca());
    EXPECT_EQ(filas().size(), antes);
}

TEST_F(ParametrosLocalesTest, StoredValuesThatMeanMissingNeverAddASecondRow)
{
    creaFichero();
    meteFila(QStringLiteral("TICKET_NOMBRE_WIN2"), QStringLiteral("xxx"));
    meteFila(QStringLiteral("CAJON_AUTO_ON"), QStringLiteral(""));
    meteFila(QStringLiteral("FACTURASNUMERO"), QStringLiteral("3"));
    meteFila(QStringLiteral("FACTURASNUMERO_Z"), QStringLiteral("-1"));
    meteFila(QStringLiteral("TARJETA_RUTA"), QStringLiteral("-99"));
    meteFila(QStringLiteral("IMPRESORAFACTURA_W"), QStringLiteral("30"));
    arranca();
    respondeAnchos({"40", "40"});  // tickets and delivery notes only
    tpv::CargaParametrosLocales(app());
    const auto f = filas();
    EXPECT_EQ(f.value("TICKET_NOMBRE_WIN2").valor, "xxx");
    EXPECT_EQ(f.value("CAJON_AUTO_ON").valor, "");
    EXPECT_EQ(f.value("FACTURASNUMERO_Z").valor, "-1");
    EXPECT_EQ(f.value("IMPRESORAFACTURA_W").valor, "30");
    EXPECT_EQ(m_app->state<AjustesCajonAutomatico>().CajonAutoOn, "S");
    EXPECT_EQ(m_app->state<AjustesImpresoras>().NumeroFormatoZeta, 3);
    EXPECT_EQ(m_app->state<AjustesImpresoras>().AnchoFactura, "30");
    EXPECT_EQ(m_app->state<AjustesImpresoras>().AnchoAlbaran, "40");
    EXPECT_EQ(m_app->state<AjustesDispositivos>().TarjetaRuta, m_carpeta.path() + "/Tarjetas/t_envio");
}

TEST_F(ParametrosLocalesTest, WristbandReaderPortIsOpenedAfterTheReading)
{
    tpv::test::PseudoTerminal lector;
    ASSERT_TRUE(lector.isValid());
    creaFichero();
    meteFila(QStringLiteral("PUERTO_PULSERA_OPER"), QStringLiteral("com4"));
    meteFila(QStringLiteral("PUERTOTICKET_W"), QStringLiteral("42"));
    App &a = arranca();
    a.machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                    QStringLiteral("COM4"), lector.slavePath());
    tpv::CargaParametrosLocales(a);
    const auto &puerto = a.state<tpv::PuertoPulsera>().MSPulseraOperador;
    ASSERT_TRUE(puerto);
    EXPECT_TRUE(puerto->isOpen());
    EXPECT_EQ(m_app->state<AjustesDispositivos>().PuertoPulseraOper, "COM4");
    EXPECT_EQ(m_app->state<AjustesDispositivos>().ConfigPuertoPulsera, "9600,n,8,1");
}

TEST_F(ParametrosLocalesTest, WrongPasswordMissingOrCorruptFileFailWhileOpeningWithoutShowingTheKey)
{
    creaFichero();
    arranca().machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                           QStringLiteral("ClaveBasesDatos"), QStringLiteral("otra;clave"));
    App &a = arranca();
    tpv::PreparaParametrosLocales(a);
    try {
        tpv::AbreConexionLocal(a);
        ADD_FAILURE() << "opened with the wrong key";
    } catch (const DbError &e) {
        EXPECT_EQ(e.kind(), ErrorKind::WrongPassword);
        EXPECT_FALSE(e.message().contains("otra")) << e.message().toStdString();
    }
    EXPECT_EQ(a.state<tpv::EstadoInicio>().TextoPaso, "Abriendo conexion");
    EXPECT_EQ(m_app->state<AjustesConexion>().ClaveBasesDatos, "otra;clave");
    // The handler may go on with the next step, which finds no connection.
    EXPECT_THROW(tpv::LeeTablaParametrosLocales(a), DbError);
    EXPECT_EQ(a.state<tpv::EstadoInicio>().TextoPaso, "Cerrando Conexion");
    EXPECT_FALSE(registroDiario().contains("otra"));

    ASSERT_TRUE(QFile::remove(ruta()));
    EXPECT_THROW(tpv::CargaParametrosLocales(arranca()), DbError);
    EXPECT_FALSE(QFile::exists(ruta()));

    QFile corrupto(ruta());
    ASSERT_TRUE(corrupto.open(QIODevice::WriteOnly));
    corrupto.write(QByteArray(4096, 'x'));
    corrupto.close();
    EXPECT_THROW(tpv::CargaParametrosLocales(arranca()), DbError);
    EXPECT_EQ(app().state<tpv::EstadoInicio>().TextoPaso, "Abriendo conexion");
}

// Opened ahead, the file is the start's own connection when its string is
// still the one wanted; otherwise, or when it failed, the start opens it as
// ever; nothing is opened or written ahead without the key's setting.
TEST_F(ParametrosLocalesTest, FileOpenedAheadIsTakenByTheStartOrOpenedAgainThen)
{
    creaFichero();
    meteFila(QStringLiteral("PUERTOTICKET_W"), QStringLiteral("42"));
    {
        App &a = arranca();
        tpv::AbreAntesBasesEscritorio(a);
        tpv::PreparaParametrosLocales(a);
        tpv::AbreConexionLocal(a);
        EXPECT_EQ(tpv::LeeTablaParametrosLocales(a).recordCount(), filas().size());
    }
    const auto guardaClave = [&](const QString &clave) {
        app().machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                           QStringLiteral("ClaveBasesDatos"), clave);
    };
    const auto falloAlAbrir = [](App &a) -> std::optional<ErrorKind> {
        try {
            tpv::AbreConexionLocal(a);
            return std::nullopt;
        } catch (const DbError &e) {
            return e.kind();
        }
    };
    guardaClave(QStringLiteral("otra"));
    App &conOtra = arranca();
    tpv::AbreAntesBasesEscritorio(conOtra);
    tpv::PreparaParametrosLocales(conOtra);
    EXPECT_EQ(falloAlAbrir(conOtra), ErrorKind::WrongPassword);

    // The key set right between: the file opens on the new string.
    App &cambiada = arranca();
    tpv::AbreAntesBasesEscritorio(cambiada);
    guardaClave(kClave);
    tpv::PreparaParametrosLocales(cambiada);
    EXPECT_EQ(falloAlAbrir(cambiada), std::nullopt);
    {
        App &a = arranca();
        ASSERT_TRUE(a.machineSettings().deleteSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                                      QStringLiteral("ClaveBasesDatos")));
        tpv::AbreAntesBasesEscritorio(a);
        EXPECT_EQ(a.machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                                 QStringLiteral("ClaveBasesDatos"), QStringLiteral("<ninguna>")),
                  "<ninguna>");
    }
}

TEST_F(ParametrosLocalesTest, PasswordFromTheInstallationSettingsOpensTheFile)
{
    arranca().machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                           QStringLiteral("ClaveBasesDatos"), QStringLiteral("a;b\"c"));
    tpv::CreaParametrosLocales(arranca());
    EXPECT_THROW(abreFichero(), DbError);
    EXPECT_NO_THROW(abreFichero(QStringLiteral("a;b\"c")));
}

TEST_F(ParametrosLocalesTest, RowThatItsKeyCannotTakeStopsTheReadingAndAddsNothing)
{
    creaFichero();
    meteFila(QStringLiteral("PUERTOTICKET"), QVariant());
    App &a = arranca();
    try {
        tpv::CargaParametrosLocales(a);
        ADD_FAILURE() << "no error";
    } catch (const tpv::ErrorPrograma &e) {
        EXPECT_EQ(e.numero(), 94);
    }
    const auto &inicio = a.state<tpv::EstadoInicio>();
    EXPECT_EQ(inicio.TextoPaso, "Posible error en PUERTOTICKET = ");
    EXPECT_EQ(inicio.TextoContexto, "Posible error en Parametros locales en PUERTOTICKET");
    EXPECT_FALSE(filas().contains("TICKET_DEF_WINDOWS"));
    EXPECT_FALSE(registroDiario().contains("Parametros globales"));
}

TEST_F(ParametrosLocalesTest, FailedBuiltInDefaultsAreSilentAndTriedAgainNextStart)
{
    creaFichero();
    App &a = arranca();
    tpv::PreparaParametrosLocales(a);
    tpv::AbreConexionLocal(a);
    // Another program takes the table away under the open connection.
    abreFichero()->execute(QStringLiteral("ALTER TABLE ParametrosLocales RENAME TO Otra"));
    EXPECT_NO_THROW(tpv::CargaParametrosLocalesDefecto(a));
    EXPECT_EQ(marca(), "0");
    EXPECT_EQ(a.state<tpv::EstadoInicio>().TextoPaso, "Solucion Rs");
}

TEST_F(ParametrosLocalesTest, CommandsOfTheLocalFilePrepareAgainstItsTables)
{
    creaFichero();
    App &a = arranca();
    tpv::PreparaParametrosLocales(a);
    tpv::AbreConexionLocal(a);
    auto &de = a.state<tpv::DataEnvironment>();
    int preparados = 0;
    for (const auto *cmd : de.commands().commands()) {
        if (cmd->connection != 2)
            continue;
        SCOPED_TRACE(cmd->name.toStdString());
        EXPECT_NO_THROW(de.Connection2().session().prepare(cmd->sql));
        ++preparados;
    }
    EXPECT_GE(preparados, 3);

    // A file without the kitchen printer columns gains them, with their values.
    abreFichero()->executeScript(QStringLiteral(
        "DROP TABLE ImpresorasCocina; CREATE TABLE ImpresorasCocina (Codigo text, Impresora text);"
        "INSERT INTO ImpresorasCocina VALUES ('COCINA', 'COM2');"));
    tpv::AbreConexionLocal(a);
    auto rs = abreFichero()->query(QStringLiteral("SELECT * FROM ImpresorasCocina"));
    EXPECT_EQ(rs.text(QStringLiteral("OrdenadorRemoto")), "-");
    EXPECT_EQ(rs.text(QStringLiteral("PuertoVirtual")), "-");
    EXPECT_FALSE(rs.yes(QStringLiteral("Emergencias")));
    EXPECT_EQ(rs.integer(QStringLiteral("Grupo")), 1);
}

// ---------------------------------------------------------------- the installation's key

QString claveGuardada(App &a)
{
    return a.machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                          QStringLiteral("ClaveBasesDatos"), QStringLiteral("<ninguna>"));
}

TEST_F(ParametrosLocalesTest, ANewInstallationGetsARandomKeyOfItsOwn)
{
    tpv::CreaParametrosLocales(arranca());
    const QString primera = claveGuardada(app());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(primera).hasMatch()) << primera.toStdString();
    EXPECT_EQ(m_app->state<AjustesConexion>().ClaveBasesDatos, primera);
    EXPECT_THROW(abreFichero(kClave), DbError) << "the built-in key no longer opens a new installation's file";
    EXPECT_NO_THROW(abreFichero(primera));

    // The next start reads it back and opens the file.
    App &a = arranca();
    tpv::PreparaParametrosLocales(a);
    EXPECT_NO_THROW(tpv::AbreConexionLocal(a));
    EXPECT_EQ(claveGuardada(a), primera);
    EXPECT_FALSE(diario().contains(kAvisoClaveAntigua));

    // Another installation gets another key.
    a.state<tpv::DataEnvironment>().Connection2().close();
    ASSERT_TRUE(QFile::remove(ruta()));
    ASSERT_TRUE(a.machineSettings().deleteSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                                  QStringLiteral("ClaveBasesDatos")));
    tpv::CreaParametrosLocales(arranca());
    EXPECT_NE(claveGuardada(app()), primera);
    EXPECT_EQ(claveGuardada(app()).size(), 32);
}

TEST_F(ParametrosLocalesTest, FilesMadeWithTheOldKeyAndNoSettingKeepOpening)
{
    for (const QString &fichero : {QStringLiteral("ParametrosLocales.mdb"), QStringLiteral("BASE2003.MDB")}) {
        SCOPED_TRACE(fichero.toStdString());
        m_app.reset();
        for (const QString &f : QDir(m_carpeta.path()).entryList(QDir::Files))
            QFile::remove(m_carpeta.filePath(f));
        QFile::remove(QDir(m_registro.path()).filePath(QStringLiteral("ZeltRestaurantes.ini")));
        auto cadena = tpv::db::ConnectionString::desktop(m_carpeta.filePath(fichero), kClave);
        cadena.setValue(QStringLiteral("Create"), QStringLiteral("True"));
        tpv::db::openConnection(cadena)->execute(QStringLiteral("CREATE TABLE t (a integer)"));

        App &a = arranca();
        tpv::CreaParametrosLocales(a);
        EXPECT_EQ(m_app->state<AjustesConexion>().ClaveBasesDatos, kClave);
        EXPECT_EQ(claveGuardada(a), kClave) << "the key in use becomes the setting";
        EXPECT_NO_THROW(abreFichero(kClave));
        QFile::remove(m_carpeta.filePath(kLog));
        tpv::PreparaParametrosLocales(arranca());
        EXPECT_EQ(m_app->state<AjustesConexion>().ClaveBasesDatos, kClave);
        // Every start says the shared key is in use.
        EXPECT_TRUE(diario().contains(kAvisoClaveAntigua)) << diario().toStdString();
    }
}

TEST_F(ParametrosLocalesTest, AStartWithoutSettingButWithItsFileKeepsTheOldKey)
{
    auto cadena = tpv::db::ConnectionString::desktop(ruta(), kClave);
    cadena.setValue(QStringLiteral("Create"), QStringLiteral("True"));
    tpv::db::openConnection(cadena)->execute(QStringLiteral("CREATE TABLE t (a integer)"));
    App &a = arranca();
    tpv::PreparaParametrosLocales(a);
    EXPECT_NO_THROW(tpv::AbreConexionLocal(a));
    EXPECT_EQ(claveGuardada(a), kClave);
}

TEST_F(ParametrosLocalesTest, TheLastClosingDateIsKeptInOneRow)
{
    creaFichero();
    App &a = arranca();
    tpv::AbreConexionLocal(a);
    tpv::GrabaUltimaFecha(a);
    EXPECT_EQ(filas().value(QStringLiteral("ULTIMAFECHA")).valor.toString(), QStringLiteral("05/03/24"));
    a.clock().set(QDateTime(QDate(2024, 12, 31), QTime(23, 0, 0)));
    tpv::GrabaUltimaFecha(a);
    EXPECT_EQ(filas().value(QStringLiteral("ULTIMAFECHA")).valor.toString(), QStringLiteral("31/12/24"));
    EXPECT_EQ(abreFichero()
                  ->query(QStringLiteral("SELECT COUNT(*) AS n FROM ParametrosLocales WHERE Codigo = 'ULTIMAFECHA'"))
                  .integer(QStringLiteral("n")),
              1);
}

} // namespace
