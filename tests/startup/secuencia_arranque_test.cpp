// The start-up sequence of the start form, run whole on a desktop database
// in the program folder.
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "core/lineas_mesa.h"
#include "platform/schema.h"
#include "core/data_environment.h"
#include "ui/frm_mensaje.h"
#include "core/mensajes.h"
#include "state/estado_facturacion_certificada.h"
#include "platform/connection.h"
#include "core/sondas_base.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cierre.h"
#include "access/frm_apertura_sesion.h"
#include "startup/avisos_inicio.h"
#include "startup/carga_datos_iniciales.h"
#include "startup/dialogo_acceso.h"
#include "startup/frm_inicio.h"
#include "startup/parametros_locales.h"
#include "startup/secuencia_arranque.h"
#include "startup/servicios_arranque.h"
#include "core/sistema.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "core/servicios.h"
#include "state/listado_visor.h"

#include <QDialog>
#include <QFile>
#include <QDir>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QFrame>
#include <QLabel>
#include <QLockFile>
#include <QMessageBox>
#include <QPaintEvent>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace tpv {
namespace {

const QString kBase = QStringLiteral("Base2003.mdb");

// A till in a temporary program folder; its local settings file and main
// database are made by the tests that need them.
class SecuenciaArranqueTest : public ::testing::Test
{
protected:
    SecuenciaArranqueTest()
    {
        auto &ms = t->machineSettings();
        ms.saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"), QStringLiteral("ClaveBasesDatos"), QString());
        ms.saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"), QStringLiteral("UltimaActualizacion"), QStringLiteral("2"));
        form.Timer2->stop();  // the tests run the sequence themselves
    }

    // The local settings file and the demo bar as the main database, whose
    // stored schema version is `version`.
    void preparaTienda(int version) { preparaTienda(t, version); }
    void preparaTienda(test::TestApp &caja, int version)
    {
        CreaParametrosLocales(caja.app());
        auto local = db::openConnection(db::ConnectionString::desktop(RutaParametrosLocales(caja.app()), QString()));
        const std::pair<const char *, QString> claves[] = {
            {"PUERTOTICKET_W", QStringLiteral("42")}, {"IMPRESORAFACTURA_W", QStringLiteral("42")},
            {"IMPRESORAALBARANES_W", QStringLiteral("42")}, {"RUTA_SERVIDOR", QStringLiteral("LOCAL")},
            {"NOMBRE_BASE", kBase}, {"RUTA_SERVIDOR_SQL", QStringLiteral(" ")}};
        for (const auto &[clave, valor] : claves)
            local->execute(QStringLiteral("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES (?, ?, 'prueba')"),
                           {QString::fromLatin1(clave), valor});

        test::TestDatabase plantilla(db::Engine::SQLite);
        plantilla.loadDemoData();
        plantilla.conn().execute(QStringLiteral("UPDATE Parametros SET Valor = ? WHERE Codigo = 'VERSION_ACTUALIZA'"),
                                 {QString::number(version)});
        plantilla.conn().close();
        const QString ruta = caja.folder().file(kBase);
        ASSERT_TRUE(QFile::copy(db::ConnectionString::parse(plantilla.connectionString()).path(), ruta));
        QFile::setPermissions(ruta, QFile::ReadOwner | QFile::WriteOwner);
    }

    QString versionGuardada()
    {
        return t->state<DataEnvironment>()
            .Connection1()
            .execute(QStringLiteral("SELECT Valor FROM Parametros WHERE Codigo = 'VERSION_ACTUALIZA'"))
            .text(QStringLiteral("Valor"));
    }

    QString log()
    {
        QFile f(t.folder().file(QStringLiteral("log_050324.dat")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    void esperaCaja(QString &titulo, QString &texto)
    {
        t.dialogs().expect(QStringLiteral("QMessageBox"), [&titulo, &texto](QDialog &d) {
            titulo = d.windowTitle();
            texto = static_cast<QMessageBox &>(d).text();
            d.accept();
        });
    }

    EstadoSecuenciaArranque &st() { return t->state<EstadoSecuenciaArranque>(); }

    test::TestApp t;
    FrmInicio form{t.app()};
};

// Another copy holds the lock: with the hiding marker it ends silently and
// takes the marker away, without it the user is told first. Either way no
// database work is done.
TEST_F(SecuenciaArranqueTest, ASecondCopyEndsBeforeAnyDatabaseWork)
{
    QLockFile otraCopia(t.folder().file(QLatin1String(kFicheroBloqueo)));
    ASSERT_TRUE(otraCopia.tryLock(0));
    preparaTienda(db::CurrentSchemaVersion);
    for (const bool marcador : {true, false}) {
        SCOPED_TRACE(marcador ? "hidden copy" : "visible copy");
        QString titulo, texto;
        if (marcador)
            ASSERT_TRUE(t.folder().write(QStringLiteral("ocultame.dat"), "1"));
        else
            esperaCaja(titulo, texto);

        EXPECT_THROW(SecuenciaArranque(t.app(), form), FinPrograma);

        t.dialogs().verifyAllShown();
        EXPECT_FALSE(t.folder().exists(QStringLiteral("ocultame.dat")));
        EXPECT_EQ(st().CodigoSalida, marcador ? 0 : 1);
        if (!marcador) {
            EXPECT_EQ(titulo, QStringLiteral("La aplicación ya está abierta"));
            EXPECT_TRUE(texto.startsWith(QStringLiteral("Si la aplicación no aparece. Pinche el la barra de tareas. ")));
        }
        EXPECT_FALSE(log().contains(QStringLiteral("Arrancamos")));
        EXPECT_FALSE(t->state<DataEnvironment>().Connection1().isOpen());
        EXPECT_FALSE(st().ArranqueHecho);
    }
}

// Every file under the folder with its size and checksum.
QStringList HuellaCarpeta(const QString &carpeta)
{
    QStringList huella;
    QDirIterator it(carpeta, QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QFile f(ruta);
        const QByteArray datos = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        huella << ruta + u' ' + QString::number(QFileInfo(ruta).size()) + u' '
                      + QString::fromLatin1(QCryptographicHash::hash(datos, QCryptographicHash::Sha256).toHex());
    }
    huella.sort();
    return huella;
}

// A start that cannot go on says so once and writes nothing: no program
// folder is made, and beside a local settings file of another program no
// log, helper file or folder appears.
TEST_F(SecuenciaArranqueTest, AStartThatStopsSaysItOnceAndTouchesNothing)
{
    {
        test::TestApp sin;
        FrmInicio inicio{sin.app()};
        inicio.Timer2->stop();
        const QString carpeta = sin.folder().path();
        ASSERT_TRUE(QDir(carpeta).removeRecursively());
        QStringList cajas;
        sin.dialogs().setStandingAnswer([&](QDialog &d) {
            cajas << platform::DialogService::screenName(d) + QStringLiteral(": ")
                         + (qobject_cast<QMessageBox *>(&d) ? static_cast<QMessageBox &>(d).text() : QString());
            d.accept();
        });
        EXPECT_THROW(SecuenciaArranque(sin.app(), inicio), FinPrograma);
        ASSERT_EQ(cajas.size(), 1) << cajas.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(cajas[0].startsWith(QStringLiteral("QMessageBox: No existe la carpeta del programa ") + carpeta))
            << cajas[0].toStdString();
        EXPECT_FALSE(QFileInfo::exists(carpeta));
        EXPECT_EQ(sin->state<EstadoSecuenciaArranque>().CodigoSalida, 1);
        ASSERT_TRUE(QDir().mkpath(carpeta));  // for the fixture's own clean-up
    }

    ASSERT_TRUE(t.folder().write(QStringLiteral("ParametrosLocales.mdb"), "esto no es una base de datos\n"));
    const QStringList antes = HuellaCarpeta(t.folder().path());
    QStringList avisos;
    t.dialogs().setStandingAnswer([&](QDialog &d) {
        avisos << platform::DialogService::screenName(d) + QStringLiteral(": ") + t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    EXPECT_THROW(SecuenciaArranque(t.app(), form), FinPrograma);
    EXPECT_EQ(avisos, QStringList{QStringLiteral("FrmMensaje: ")
                                  + TextoFalloFicheroBase(FalloFicheroBase::OtroPrograma, RutaParametrosLocales(t.app()))});
    EXPECT_EQ(HuellaCarpeta(t.folder().path()), antes);
    EXPECT_FALSE(t->state<DataEnvironment>().Connection2().isOpen());
}

// A program folder never started, whose main file is there and does not
// open: the start says so once and every file stays as it was (no local
// settings defaults, no log, no helper file or folder).
TEST_F(SecuenciaArranqueTest, AMainFileThatDoesNotOpenStopsTheStartBeforeAnythingIsWritten)
{
    const auto estropea = [](const QString &ruta) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(100);
        f.write(QByteArray(3000, '\xff'));
    };
    const auto texto = [](const QString &ruta) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("esto no es una base de datos");
    };
    const auto otroPrograma = [](const QString &ruta) {
        QFile::remove(ruta);
        auto cs = db::ConnectionString::desktop(ruta, QString());
        cs.setValue(QStringLiteral("Create"), QStringLiteral("True"));
        db::openConnection(cs)->execute(QStringLiteral("CREATE TABLE clientes (id int)"));
    };
    const auto masNueva = [](const QString &ruta) {
        db::openConnection(db::ConnectionString::desktop(ruta, QString()))
            ->execute(QStringLiteral("UPDATE Parametros SET Valor = ? WHERE Codigo = 'VERSION_ACTUALIZA'"),
                      {QString::number(db::CurrentSchemaVersion + 1)});
    };
    const struct {
        const char *caso;
        std::function<void(const QString &)> prepara;
        FalloFicheroBase fallo;  // Ninguno: the newer version's notice
    } casos[] = {
        {"texto", texto, FalloFicheroBase::OtroPrograma},
        {"dañada", estropea, FalloFicheroBase::Danado},
        {"sqlite de otro programa", otroPrograma, FalloFicheroBase::OtroPrograma},
        {"más nueva", masNueva, FalloFicheroBase::Ninguno},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        test::TestApp caja;
        caja->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                            QStringLiteral("ClaveBasesDatos"), QString());
        FrmInicio inicio{caja.app()};
        inicio.Timer2->stop();
        preparaTienda(caja, db::CurrentSchemaVersion);
        const QString ruta = caja.folder().file(kBase);
        c.prepara(ruta);
        const QStringList antes = HuellaCarpeta(caja.folder().path());
        QStringList avisos;
        caja.dialogs().setStandingAnswer([&](QDialog &d) {
            avisos << platform::DialogService::screenName(d) + QStringLiteral(": ") + caja->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        EXPECT_THROW(SecuenciaArranque(caja.app(), inicio), FinPrograma);
        const QString aviso = c.fallo != FalloFicheroBase::Ninguno
                                  ? TextoFalloFicheroBase(c.fallo, ruta)
                                  : QStringLiteral("La base de datos %1 es de la versión %2, más nueva")
                                        .arg(kBase)
                                        .arg(db::CurrentSchemaVersion + 1);
        ASSERT_EQ(avisos.size(), 1) << avisos.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("FrmMensaje: ") + aviso)) << avisos[0].toStdString();
        // The newer version's refusal is noted in the day log, as on the server.
        QStringList despues = HuellaCarpeta(caja.folder().path());
        if (c.fallo == FalloFicheroBase::Ninguno)
            despues.removeIf([](const QString &f) { return f.contains(QStringLiteral("/log_")); });
        EXPECT_EQ(despues, antes);
        EXPECT_FALSE(caja->state<DataEnvironment>().Connection1().isOpen());
        EXPECT_EQ(caja->state<EstadoSecuenciaArranque>().CodigoSalida, 1);
    }
}

// A service the wiring left unregistered stops the start-up with its name
// before any other step, instead of failing at the first key that needs it.
TEST_F(SecuenciaArranqueTest, AServiceLeftUnregisteredEndsTheStartUp)
{
    preparaTienda(db::CurrentSchemaVersion);
    t->state<RegistroServicios>().Servicios.erase(std::type_index(typeid(ImpresionListados)));
    QString titulo, texto;
    esperaCaja(titulo, texto);
    EXPECT_THROW(SecuenciaArranque(t.app(), form), FinPrograma);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(titulo, QStringLiteral("Error de arranque"));
    EXPECT_EQ(texto, QStringLiteral("Faltan servicios del programa: ImpresionListados"));
    EXPECT_EQ(st().CodigoSalida, 1);
    EXPECT_FALSE(log().contains(QStringLiteral("Arrancamos")));
    EXPECT_FALSE(st().ArranqueHecho);
}

TEST_F(SecuenciaArranqueTest, WithoutTheLocalSettingsFileTheProgramEndsAfterItsMessage)
{
    for (const bool pruebas : {true, false}) {
        SCOPED_TRACE(pruebas ? "test.dat" : "no test.dat");
        QFile::remove(t.folder().file(QStringLiteral("test.dat")));
        if (pruebas) {
            ASSERT_TRUE(t.folder().write(QStringLiteral("test.dat"), ""));
        }
        QString titulo, texto;
        esperaCaja(titulo, texto);

        EXPECT_THROW(SecuenciaArranque(t.app(), form), FinPrograma);

        EXPECT_EQ(titulo, QStringLiteral("Faltan datos necesarios"));
        EXPECT_TRUE(texto.startsWith(QStringLiteral("Para que la aplicacion arranque , necesita los PARAMETROSLOCALES.MDB "
                                                    "en la misma carpeta que el ejecutable ")));
        EXPECT_EQ(st().CodigoSalida, 1);
        EXPECT_EQ(st().ModoPruebaAutomatica, pruebas);
        EXPECT_FALSE(t->state<DataEnvironment>().Connection1().isOpen());
        EXPECT_EQ(log().count(u'\n'), 1);
        EXPECT_TRUE(log().contains(QStringLiteral("Arrancamos")));
    }
}

// Certified invoicing without its signing program: an important notice, and
// the start-up goes on (here up to the missing settings file).
TEST_F(SecuenciaArranqueTest, AMissingSigningProgramIsOnlyReported)
{
    t->state<EstadoFacturacionCertificada>().ConFacturacionCertificada = true;
    QString aviso;
    bool importante = false;
    App *app = &t.app();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [app, &aviso, &importante](QDialog &d) {
        aviso = app->state<EstadoDialogos>().TextoMensaje;
        importante = app->state<EstadoFrmMensaje>().EsImportante;
        d.accept();
    });
    QString titulo, texto;
    esperaCaja(titulo, texto);

    EXPECT_THROW(SecuenciaArranque(t.app(), form), FinPrograma);

    EXPECT_EQ(aviso, QStringLiteral("Falta el programa de firma. ") + t.folder().path()
                         + QStringLiteral("/fcertificada/fcertificada.exe\rsolicitelo al distribuidor"));
    EXPECT_TRUE(importante);
    EXPECT_TRUE(form.ImagenCertificado->isVisibleTo(&form));
    EXPECT_EQ(titulo, QStringLiteral("Faltan datos necesarios"));
}

// A whole start on the demo bar: the schema is brought up only below the
// program's version, the version is stored either way, and the form is left
// ready for the operator's code. A second run does nothing.
class ArranqueCompletoTest : public SecuenciaArranqueTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(ArranqueCompletoTest, LeavesTheFormReadyForTheLogin)
{
    preparaTienda(GetParam());
    // An older database gets one short notice once it is upgraded.
    QStringList avisos;
    if (GetParam() < db::CurrentSchemaVersion)
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
            avisos << t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
    // The login dialog closed without anybody: the keypad waits for a code.
    // It shows the program's version and digest as the start form does.
    QString versionAcceso, digestoAcceso;
    t.dialogs().expect(QStringLiteral("VerificationDialog2Sinhuella"), [&](QDialog &d) {
        const auto &acceso = static_cast<VerificationDialog2Sinhuella &>(d);
        versionAcceso = acceso.lblVersion->text();
        // The digest is read on a worker thread: the dialog shows it when
        // the reading ends, without waiting for it to open.
        EXPECT_TRUE(QTest::qWaitFor([&] { return acceso.LblMd5->text().size() > 4; }, 10000));
        digestoAcceso = acceso.LblMd5->text();
        d.reject();
    });

    SecuenciaArranque(t.app(), form);

    EXPECT_FALSE(DigestoPrograma().isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.LblMd5->text().size() > 4; }, 10000));
    EXPECT_EQ(form.LblMd5->text(), QStringLiteral("MD5 ") + DigestoPrograma());
    EXPECT_EQ(digestoAcceso, form.LblMd5->text());
    EXPECT_EQ(versionAcceso, form.lblVersion->text());
    EXPECT_TRUE(st().ArranqueHecho);
    EXPECT_EQ(versionGuardada(), QString::number(db::CurrentSchemaVersion));
    EXPECT_EQ(st().EstadosMostrados.contains(QStringLiteral("Actualizando base de datos ...")), GetParam() < db::CurrentSchemaVersion);
    EXPECT_EQ(avisos, GetParam() < db::CurrentSchemaVersion
                          ? QStringList{QStringLiteral("Base de datos actualizada a la versión %1").arg(db::CurrentSchemaVersion)}
                          : QStringList{});
    EXPECT_EQ(log().contains(QStringLiteral("Base de datos actualizada de la versión %1 a la versión %2")
                                 .arg(GetParam())
                                 .arg(db::CurrentSchemaVersion)),
              GetParam() < db::CurrentSchemaVersion);
    EXPECT_TRUE(form.Frame1->isVisibleTo(&form));
    EXPECT_TRUE(form.txtCantidad->isVisibleTo(&form));
    for (const ui::TouchButton *tecla : form.Numeros)
        EXPECT_TRUE(tecla->isVisibleTo(&form));
    for (const ui::TouchButton *tecla : form.Aceptarr)
        EXPECT_TRUE(tecla->isVisibleTo(&form));
    EXPECT_FALSE(form.Barra->isVisibleTo(&form));
    // The keys below the keypad carry their pictures: accept and clear,
    // the attendance clock and the support key.
    const auto mismaImagen = [](const ui::TouchButton *tecla, const QPixmap &esperada) {
        return !esperada.isNull() && tecla->picture().toImage() == esperada.toImage();
    };
    EXPECT_TRUE(mismaImagen(form.Aceptarr[3], ui::FrmDibujosMesas::numeros(12)));
    EXPECT_TRUE(mismaImagen(form.Aceptarr[2], ui::FrmDibujosMesas::numeros(13)));
    EXPECT_TRUE(mismaImagen(form.Command3, ui::FrmDibujosMesas::Menosusado(14)));
    EXPECT_TRUE(mismaImagen(form.fpEmer, ui::FrmDibujosMesas::ImageList128(29)));
    EXPECT_EQ(form.Label3->text(), t.folder().path() + u'/' + kBase);
    EXPECT_EQ(st().ContadorAvisoDatosCentral, 10);
    EXPECT_TRUE(form.Label1->text().isEmpty());

    const qsizetype mostrados = st().EstadosMostrados.size();
    form.Frame1->setVisible(false);
    SecuenciaArranque(t.app(), form);
    EXPECT_EQ(st().EstadosMostrados.size(), mostrados);
    EXPECT_FALSE(form.Frame1->isVisibleTo(&form));
}

// The digest read aside stops when the application ends: the program's
// end waits for the pool's threads, and nobody shows the digest by then.
// A sparse file of 8 GiB takes the reading seconds (no disk behind it).
TEST(DigestoProgramaTest, TheReadingAsideStopsWhenTheApplicationEnds)
{
    QTemporaryDir dir;
    QFile grande(dir.filePath(QStringLiteral("grande")));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    ASSERT_TRUE(grande.resize(qint64(8) << 30));
    grande.close();
    {
        // The same digest the whole reading gives, on a file that ends.
        QFile corto(dir.filePath(QStringLiteral("corto")));
        ASSERT_TRUE(corto.open(QIODevice::WriteOnly));
        const QByteArray datos = QByteArray(3 << 20, 'x') + "fin";
        corto.write(datos);
        corto.close();
        EXPECT_EQ(DigestoDeFichero(corto.fileName()),
                  QString::fromLatin1(QCryptographicHash::hash(datos, QCryptographicHash::Md5).toHex()).toUpper());
        EXPECT_EQ(DigestoDeFichero(corto.fileName(), [] { return true; }), QString());
    }
    test::TestApp t;
    EmpiezaDigestoPrograma(t.app(), grande.fileName());
    QElapsedTimer reloj;
    reloj.start();
    t.termina();
    EXPECT_TRUE(QThreadPool::globalInstance()->waitForDone(3000));
    EXPECT_LT(reloj.elapsed(), 1000);
}

// A till stopped while its kitchen send printed: its start gives its own
// claim back to not sent, another till's claim stays.
TEST_F(SecuenciaArranqueTest, TheStartGivesItsOwnKitchenClaimBack)
{
    preparaTienda(db::CurrentSchemaVersion);
    {
        auto local = db::openConnection(db::ConnectionString::desktop(RutaParametrosLocales(t.app()), QString()));
        local->execute(QStringLiteral("DELETE FROM ParametrosLocales WHERE Codigo = 'CAJA_DEFECTO'"));
        local->execute(QStringLiteral("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES ('CAJA_DEFECTO', '1', 'prueba')"));
        auto base = db::openConnection(db::ConnectionString::desktop(t.folder().file(kBase), QString()));
        base->execute(SqlCreaTablaLineasMesa(QStringLiteral("5")));
        for (const char *caja : {"1", "2"})
            base->execute(QStringLiteral("INSERT INTO \"5\" (Codigo, Descripcion, cocina) VALUES (?, 'prueba', ?)"),
                          {QString::fromLatin1(caja), MarcaReclamoCocina(QString::fromLatin1(caja))});
    }
    t.dialogs().expect(QStringLiteral("VerificationDialog2Sinhuella"), platform::ScriptedDialogs::reject());

    SecuenciaArranque(t.app(), form);

    ASSERT_EQ(t->state<AjustesCaja>().CajaDefecto, QStringLiteral("1"));
    db::Recordset rs = t->state<DataEnvironment>().Connection1().execute(
        QStringLiteral("SELECT Codigo, cocina FROM \"5\" WHERE Descripcion = 'prueba' ORDER BY Codigo"));
    ASSERT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.value(QStringLiteral("cocina")).toInt(), 0);
    rs.moveNext();
    EXPECT_EQ(rs.value(QStringLiteral("cocina")).toInt(), MarcaReclamoCocina(QStringLiteral("2")));
    EXPECT_TRUE(log().contains(QStringLiteral("Lineas de cocina de un envio interrumpido devueltas a no enviadas: 1")));
}

// The automatic blind Z closing of the power-off stays off when the till
// starts on its offline database, whatever the parameter says: that
// closing would not reach the main database.
TEST_F(SecuenciaArranqueTest, OnTheOfflineDatabaseThePowerOffRunsNoBlindZ)
{
    for (const bool offline : {false, true}) {
        SCOPED_TRACE(offline);
        test::TestApp caja;
        caja->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                            QStringLiteral("ClaveBasesDatos"), QString());
        caja->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                            QStringLiteral("UltimaActualizacion"), QStringLiteral("2"));
        FrmInicio inicio{caja.app()};
        inicio.Timer2->stop();
        preparaTienda(caja, db::CurrentSchemaVersion);
        QString ruta = caja.folder().file(kBase);
        if (offline) {
            // No main file: only the offline copy, where the administrator enters.
            const QString emergencias = caja.folder().file(QStringLiteral("raiz/emergencias/emergencias.mdb"));
            QDir().mkpath(QFileInfo(emergencias).absolutePath());
            ASSERT_TRUE(QFile::rename(ruta, emergencias));
            ruta = emergencias;
        }
        {
            auto base = db::openConnection(db::ConnectionString::desktop(ruta, QString()));
            base->execute(QStringLiteral("DELETE FROM Parametros WHERE Codigo IN ('Z_CIEGA_AUTO', 'Z_CIEGA_AUTO_HORARIO')"));
            base->execute(QStringLiteral("INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES ('Z_CIEGA_AUTO', 'S', 'prueba')"));
            base->execute(QStringLiteral("INSERT INTO Parametros (Codigo, Valor, Descripcion) "
                                         "VALUES ('Z_CIEGA_AUTO_HORARIO', '20:00-05:00', 'prueba')"));
            base->execute(QStringLiteral("INSERT INTO Grupos (Descripcion) SELECT 'ADMINISTRADORES' "
                                         "WHERE NOT EXISTS (SELECT 1 FROM Grupos WHERE Descripcion = 'ADMINISTRADORES')"));
            base->execute(QStringLiteral("INSERT INTO Usuarios (Descripcion, Grupo) VALUES ('4321', 'ADMINISTRADORES')"));
        }
        QStringList mensajes;
        if (offline) {
            for (int i = 0; i < 3; ++i)
                caja.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                    mensajes << caja->state<EstadoDialogos>().TextoMensaje;
                    d.accept();
                });
            caja.dialogs().expect(QStringLiteral("FrmAperturaSesion"), [](QDialog &d) {
                auto &teclado = static_cast<FrmAperturaSesion &>(d);
                teclado.txtCodigo->setText(QStringLiteral("4321"));
                teclado.accept();
            });
        }
        caja.dialogs().expect(QStringLiteral("VerificationDialog2Sinhuella"), platform::ScriptedDialogs::reject());

        SecuenciaArranque(caja.app(), inicio);

        caja.dialogs().verifyAllShown();
        EXPECT_TRUE(caja->state<EstadoSecuenciaArranque>().ArranqueHecho);
        EXPECT_EQ(caja->state<AjustesConexion>().ModoOffline, offline);
        EXPECT_EQ(caja->state<ParametrosCierre>().ZetaCiegaAuto, !offline) << mensajes.join(u'|').toStdString();
    }
}

// The cash machine's restart key reaches the login only for a machine type
// numbered 2 or more that this till serves; a type that is no number shows
// no key, though the global parameters gave it a caption.
TEST_F(SecuenciaArranqueTest, TheRestartKeyIsOfferedForANumberedMachineThisTillServes)
{
    const struct {
        const char *tipo;
        bool sirve;
        bool visible;
    } casos[] = {{"10", true, true}, {"ABC", true, false}, {"0", true, false}, {"10", false, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + (c.sirve ? " sirve" : " no sirve"));
        test::TestApp caja;
        caja->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                            QStringLiteral("ClaveBasesDatos"), QString());
        caja->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                            QStringLiteral("UltimaActualizacion"), QStringLiteral("2"));
        caja->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                            QStringLiteral("CajonAutomatico"), QStringLiteral("S"));
        FrmInicio inicio{caja.app()};
        inicio.Timer2->stop();
        preparaTienda(caja, db::CurrentSchemaVersion);
        {
            auto base = db::openConnection(db::ConnectionString::desktop(caja.folder().file(kBase), QString()));
            base->execute(QStringLiteral("DELETE FROM Parametros WHERE Codigo = 'CAJON_TIPO'"));
            base->execute(QStringLiteral("INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES ('CAJON_TIPO', ?, 'prueba')"),
                          {QString::fromLatin1(c.tipo)});
        }
        caja->state<AjustesCajonAutomatico>().CajonServidor = c.sirve;
        bool visible = !c.visible;
        caja.dialogs().expect(QStringLiteral("VerificationDialog2Sinhuella"), [&](QDialog &d) {
            visible = static_cast<VerificationDialog2Sinhuella &>(d).fpBtn1->isVisibleTo(&d);
            d.reject();
        });

        SecuenciaArranque(caja.app(), inicio);

        caja.dialogs().verifyAllShown();
        EXPECT_EQ(visible, c.visible);
    }
}

// The attendance clock's key is on the start form and in the login dialog
// where the till uses attendance control, and opens the clock there; a till
// without it shows the key nowhere.
TEST_F(SecuenciaArranqueTest, TheAttendanceKeyIsOfferedWithAttendanceControl)
{
    for (const bool presencia : {true, false}) {
        SCOPED_TRACE(presencia ? "con control de presencia" : "sin control de presencia");
        test::TestApp caja;
        caja->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                            QStringLiteral("ClaveBasesDatos"), QString());
        caja->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                            QStringLiteral("UltimaActualizacion"), QStringLiteral("2"));
        FrmInicio inicio{caja.app()};
        inicio.Timer2->stop();
        preparaTienda(caja, db::CurrentSchemaVersion);
        if (presencia) {
            auto local = db::openConnection(db::ConnectionString::desktop(RutaParametrosLocales(caja.app()), QString()));
            local->execute(QStringLiteral("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) "
                                          "VALUES ('CON_CONTROL_PRESENCIA', 'S', 'prueba')"));
        }
        bool enDialogo = !presencia;
        caja.dialogs().expect(QStringLiteral("VerificationDialog2Sinhuella"), [&](QDialog &d) {
            auto &acceso = static_cast<VerificationDialog2Sinhuella &>(d);
            enDialogo = acceso.Command3->isVisibleTo(&d);
            if (enDialogo) {
                caja.dialogs().expect(QStringLiteral("FrmControlPresenciaHuella"), platform::ScriptedDialogs::reject());
                acceso.Command3->click();
            }
            d.reject();
        });

        SecuenciaArranque(caja.app(), inicio);

        EXPECT_EQ(enDialogo, presencia);
        EXPECT_EQ(inicio.Command3->isVisibleTo(&inicio), presencia);
        if (presencia) {
            caja.dialogs().expect(QStringLiteral("FrmControlPresencia"), platform::ScriptedDialogs::reject());
            inicio.Command3->click();
        }
        caja.dialogs().verifyAllShown();
    }
}

INSTANTIATE_TEST_SUITE_P(Versiones, ArranqueCompletoTest, ::testing::Values(30, db::CurrentSchemaVersion));

// A new postcode listing in the program folder is offered at the start in
// the system's question box; a yes replaces the stored listing with it.
TEST_F(SecuenciaArranqueTest, ANewPostcodeListingIsOfferedAtTheStart)
{
    preparaTienda(db::CurrentSchemaVersion);
    ASSERT_TRUE(t.folder().write(QStringLiteral("ListadoCodigosPostales.csv"), "Provincia;Poblacion;CP\r\nBizkaia;Bilbao;48001\r\n"));
    QString titulo, texto;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        auto &caja = static_cast<QMessageBox &>(d);
        titulo = caja.windowTitle();
        texto = caja.text();
        icono = caja.icon();
        caja.button(QMessageBox::Yes)->click();
    });
    t.dialogs().expect(QStringLiteral("VerificationDialog2Sinhuella"), platform::ScriptedDialogs::reject());

    SecuenciaArranque(t.app(), form);

    t.dialogs().verifyAllShown();
    EXPECT_EQ(titulo, QStringLiteral("Lectura codigos postales"));
    EXPECT_EQ(texto, QStringLiteral("Se detecto un nuevo listado de codigos postales. ¿desea sustituir los codigos postales?"));
    EXPECT_EQ(icono, QMessageBox::Question);
    EXPECT_EQ(t->state<DataEnvironment>()
                  .Connection1()
                  .execute(QStringLiteral("SELECT Poblacion FROM CodigoPostal WHERE CodigoPostal = '48001'"))
                  .text(QStringLiteral("Poblacion")),
              QStringLiteral("Bilbao"));
    EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("ListadoCodigosPostales.csv"))));
}

// A start beside a till still on the older program, which wrote its
// version back after this program had upgraded the database: the notice
// says so and stays until it is closed; the upgrade's notice is not
// repeated, and the version is this program's again.
TEST_F(SecuenciaArranqueTest, AStartBesideAnOlderTillSaysSoOnceInPlaceOfTheUpgrade)
{
    const int anterior = db::CurrentSchemaVersion - 1;
    preparaTienda(anterior);
    {
        auto base = db::openConnection(db::ConnectionString::desktop(t.folder().file(kBase), QString()));
        base->execute(QStringLiteral("INSERT INTO Parametros (Codigo, Valor, Descripcion) VALUES ('VERSION_ACTUALIZADA', ?, 'prueba')"),
                      {QString::number(db::CurrentSchemaVersion)});
    }
    QStringList avisos;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        avisos << t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    t.dialogs().expect(QStringLiteral("VerificationDialog2Sinhuella"), platform::ScriptedDialogs::reject());

    SecuenciaArranque(t.app(), form);

    EXPECT_TRUE(st().ArranqueHecho);
    ASSERT_EQ(avisos.size(), 1) << avisos.join(u'|').toStdString();
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Una caja con una versión anterior del programa sigue trabajando con esta "
                                                    "base de datos (versión %1; la de esta caja es la %2).")
                                         .arg(anterior)
                                         .arg(db::CurrentSchemaVersion)))
        << avisos[0].toStdString();
    EXPECT_EQ(versionGuardada(), QString::number(db::CurrentSchemaVersion));
    EXPECT_FALSE(log().contains(QStringLiteral("Base de datos actualizada"))) << log().toStdString();
}

TEST(TextoConexionInicioTest, NamesTheDatabaseTheTillWorksOn)
{
    struct Caso {
        bool servidor;
        bool offline;
        const char *ruta;
        QString esperado;  // "%1" is the program folder, "%2" this computer's name
    };
    const Caso casos[] = {
        {true, false, "LOCAL", QStringLiteral("Servidor: srv1 NombreBase: VENTAS")},
        {true, true, "LOCAL", QStringLiteral("Servidor: %2 NombreBase: Emergencias")},
        {false, false, "LOCAL", QStringLiteral("%1/VENTAS")},
        {false, true, "LOCAL", QStringLiteral("%1/VENTAS")},
        {false, false, "/mnt/caja1", QStringLiteral("/mnt/caja1/VENTAS")},
    };
    for (const Caso &c : casos) {
        test::TestApp t;
        auto &aj = t->state<AjustesConexion>();
        aj.EsSqlServer = c.servidor;
        aj.ModoOffline = c.offline;
        aj.RutaServidorDatos = QLatin1String(c.ruta);
        aj.ServidorSql = QStringLiteral("srv1");
        aj.NombreBase = QStringLiteral("VENTAS");
        const QString esperado = QString(c.esperado)
                                     .replace(QLatin1String("%1"), t.folder().path())
                                     .replace(QLatin1String("%2"), DameNombreEquipo(t.app()));
        EXPECT_EQ(TextoConexionInicio(t.app()), esperado) << c.ruta << c.servidor << c.offline;
    }
}

// The start form runs the sequence from its one tick, once: here it ends at
// the missing local settings file, with one message and one end.
TEST(FrmInicioScreen, TheOneShotTimerRunsTheSequenceOnce)
{
    test::TestApp t;
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Instalacion"),
                                     QStringLiteral("ClaveBasesDatos"), QString());
    t.dialogs().expect(QStringLiteral("QMessageBox"), platform::ScriptedDialogs::accept());
    FrmInicio form(t.app());
    QSignalSpy fin(&form, &FrmInicio::finPrograma);
    QSignalSpy terminado(&form, &FrmInicio::arranqueTerminado);
    EXPECT_TRUE(form.Timer2->isActive());
    EXPECT_EQ(form.Timer2->interval(), 100);

    form.show();
    ASSERT_TRUE(fin.wait(5000));
    QTest::qWait(300);

    EXPECT_EQ(fin.count(), 1);
    EXPECT_EQ(fin.at(0).at(0).toInt(), 1);
    EXPECT_EQ(terminado.count(), 0);
    EXPECT_FALSE(form.Timer2->isActive());
    EXPECT_TRUE(t->state<EstadoSecuenciaArranque>().InicioPintado);
}

// The start-up waits for the form's first paint, not for the whole 100 ms:
// the paint brings the tick forward, once; a tick already stopped (as the
// tests here stop it) stays stopped.
TEST(FrmInicioScreen, TheFirstPaintBringsTheTickForward)
{
    test::TestApp t;
    {
        FrmInicio form(t.app());
        QPaintEvent pintura(form.rect());
        QCoreApplication::sendEvent(&form, &pintura);
        EXPECT_TRUE(t->state<EstadoSecuenciaArranque>().InicioPintado);
        EXPECT_TRUE(form.Timer2->isActive());
        EXPECT_EQ(form.Timer2->interval(), 0);
        form.Timer2->stop();
        QCoreApplication::sendEvent(&form, &pintura);
        EXPECT_FALSE(form.Timer2->isActive());
    }
    FrmInicio parado(t.app());
    parado.Timer2->stop();
    QPaintEvent pintura(parado.rect());
    QCoreApplication::sendEvent(&parado, &pintura);
    EXPECT_FALSE(parado.Timer2->isActive());
}

TEST(FrmInicioScreen, TheStatusTextShowsOnTheFormAtOnce)
{
    test::TestApp t;
    FrmInicio form(t.app());
    form.Timer2->stop();

    MuestraEstadoArranque(t.app(), QStringLiteral("Carga usuarios ..."));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Carga usuarios ..."));
    PonProgresoArranque(t.app(), 75);
    EXPECT_EQ(form.Barra->value(), 75);
    // The offline copy's bar shows only while tables are being copied.
    EXPECT_FALSE(form.BarraEmer1->isVisibleTo(&form));
    MuestraProgresoEmergencias(t.app(), 3, 40);
    EXPECT_TRUE(form.BarraEmer1->isVisibleTo(&form));
    EXPECT_EQ(form.BarraEmer1->value(), 3);
    EXPECT_EQ(form.BarraEmer1->maximum(), 40);
    MuestraProgresoEmergencias(t.app(), 40, 40);
    EXPECT_FALSE(form.BarraEmer1->isVisibleTo(&form));
    // The second bar counts the rows of the table being copied.
    EXPECT_FALSE(form.BarraEmer2->isVisibleTo(&form));
    MuestraFilasEmergencias(t.app(), QStringLiteral("Clientes"), 0, 250);
    EXPECT_TRUE(form.BarraEmer2->isVisibleTo(&form));
    EXPECT_EQ(form.BarraEmer2->maximum(), 251);
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Clientes"));
    MuestraFilasEmergencias(t.app(), QStringLiteral("Clientes"), 17, 250);
    EXPECT_EQ(form.BarraEmer2->value(), 17);
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Clientes 17/250"));
    MuestraFilasEmergencias(t.app(), QStringLiteral("Clientes"), 251, 250);
    EXPECT_FALSE(form.BarraEmer2->isVisibleTo(&form));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Clientes 17/250"));
}

// Counts the paints a widget receives.
class CuentaPinturas : public QObject
{
public:
    int pinturas = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        pinturas += e->type() == QEvent::Paint;
        return false;
    }
};

// A burst of status texts paints the line once a frame, not once per text;
// a text left waiting is painted by the window's next repaint, whichever
// widget of it repaints.
TEST(FrmInicioScreen, ABurstOfStatusTextsPaintsTheLineOnceAFrame)
{
    test::TestApp t;
    FrmInicio form(t.app());
    form.Timer2->stop();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    CuentaPinturas cuenta;
    form.Label1->installEventFilter(&cuenta);

    MuestraEstadoArranque(t.app(), QStringLiteral("PUNTOS01 = 1"));
    EXPECT_EQ(cuenta.pinturas, 1);
    for (int i = 2; i <= 9; ++i)
        MuestraEstadoArranque(t.app(), QStringLiteral("PUNTOS0%1 = %1").arg(i));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("PUNTOS09 = 9"));
    EXPECT_EQ(t->state<EstadoSecuenciaArranque>().EstadosMostrados.size(), 9);
    EXPECT_EQ(cuenta.pinturas, 1);
    form.Barra->repaint();
    EXPECT_EQ(cuenta.pinturas, 2);

    QTest::qWait(20);
    cuenta.pinturas = 0;
    MuestraEstadoArranque(t.app(), QStringLiteral("Carga usuarios ..."));
    EXPECT_EQ(cuenta.pinturas, 1);
}

// The load's progress steps paint the bar under the status line's rule:
// once a frame; a step left waiting is painted by the window's next
// repaint or by the event loop, and the bar always holds the last value.
TEST(FrmInicioScreen, TheLoadsProgressStepsPaintTheBarOnceAFrame)
{
    test::TestApp t;
    FrmInicio form(t.app());
    form.Timer2->stop();
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(20);
    CuentaPinturas cuenta;
    form.Barra->installEventFilter(&cuenta);

    PonProgresoArranque(t.app(), 25);
    EXPECT_EQ(cuenta.pinturas, 1);
    for (const int valor : {50, 60, 70, 75})
        PonProgresoArranque(t.app(), valor);
    EXPECT_EQ(form.Barra->value(), 75);
    EXPECT_EQ(cuenta.pinturas, 1);
    form.Label1->repaint();
    EXPECT_EQ(cuenta.pinturas, 2);

    // A step with nothing painted after it reaches the screen with the
    // event loop's next paint.
    QTest::qWait(20);
    cuenta.pinturas = 0;
    PonProgresoArranque(t.app(), 80);
    PonProgresoArranque(t.app(), 85);
    EXPECT_EQ(cuenta.pinturas, 1);
    QTest::qWait(20);
    EXPECT_EQ(cuenta.pinturas, 2);
    EXPECT_EQ(form.Barra->value(), 85);
}

TEST(FrmInicioScreen, TheCentralFrameStaysInTheMiddle)
{
    test::TestApp t;
    FrmInicio form(t.app());
    form.Timer2->stop();
    form.show();
    for (const QSize tamano : {QSize(1280, 1024), QSize(800, 760)}) {
        form.resize(tamano);
        ASSERT_EQ(form.size(), tamano);
        // The middle of the form's own area, whatever the window frame adds.
        const QSize fuera = form.size();
        EXPECT_EQ(form.FrameCentrado->x(), fuera.width() / 2 - form.FrameCentrado->width() / 2);
        EXPECT_EQ(form.FrameCentrado->y(), fuera.height() / 2 - form.FrameCentrado->height() / 2);
    }
}

} // namespace
} // namespace tpv
