#pragma once

#include "core/app.h"
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "state/ajustes_conexion.h"
#include "support/dialog_script.h"
#include "support/servicios_prueba.h"
#include "support/test_database.h"
#include "ui/mensajes_pantalla.h"
#include "support/temp_program_folder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tpv::test {

// An application object for one test: a temporary program folder, a
// temporary machine-settings folder (where ports may name plain files),
// scripted dialogs that fail the test on an unexpected screen, and the
// clock fixed at 5 March 2024 10:00:00.
//
//   TestApp t;
//   t.dialogs().expect("FrmMensaje", platform::ScriptedDialogs::accept());
//   SomeProcedure(t.app(), ...);
// A test on a database takes AppTest below, which connects it.
class TestApp
{
public:
    TestApp()
    {
        auto script = std::make_unique<DialogScript>();
        m_dialogs = script.get();
        App::Options options;
        options.programFolder = m_folder.path();
        options.machineSettingsFolder = m_settings.path();
        options.dialogs = std::move(script);
        m_app = std::make_unique<App>(std::move(options));
        InstalaPantallasMensaje(*m_app);
        RegistraDobles(*m_app);
        // An unexpected notice names its text in the failure.
        m_dialogs->setDescriber([app = m_app.get()](QDialog &d) {
            return platform::DialogService::screenName(d).startsWith(QStringLiteral("FrmMensaje")) ? app->state<EstadoDialogos>().TextoMensaje
                                                                            : QString();
        });
        m_app->clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 0)));
        // Printers and other devices stand as plain files of the test.
        m_app->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                             QStringLiteral("FicherosComoPuertos"), QStringLiteral("S"));
    }

    // Another till on a test's database: an application of its own,
    // connected as connectMain connects it.
    explicit TestApp(const QString &connectionString) : TestApp() { connectMain(connectionString); }

    App &app() { return *m_app; }
    // Ends the application now, as the program's end does: its states go,
    // and what they own with them. Nothing of the application is used after.
    void termina()
    {
        m_dialogs = nullptr;
        m_app.reset();
    }
    App *operator->() { return m_app.get(); }
    DialogScript &dialogs() { return *m_dialogs; }
    TempProgramFolder &folder() { return m_folder; }

    // Everything written to the day logs of the program folder so far.
    QString dayLog()
    {
        QString todo;
        for (const QString &f : QDir(m_folder.path()).entryList({QStringLiteral("log_*.dat")})) {
            QFile file(m_folder.file(f));
            if (file.open(QIODevice::ReadOnly))
                todo += QString::fromUtf8(file.readAll());
        }
        return todo;
    }

    // Points Connection1 at the database, opens it and sets EsSqlServer.
    DataEnvironment &connectMain(const QString &connectionString)
    {
        auto &de = m_app->state<DataEnvironment>();
        de.Connection1().setConnectionString(connectionString);
        de.Connection1().open();
        m_app->state<AjustesConexion>().EsSqlServer = de.Connection1().engine() == db::Engine::PostgreSQL;
        return de;
    }

private:
    TempProgramFolder m_folder;
    QTemporaryDir m_settings;
    DialogScript *m_dialogs = nullptr;
    std::unique_ptr<App> m_app;
};

// The application object of TestApp connected to the test's database, on
// each engine: the fixture of a test that runs the program's code on a
// database. DemoAppTest loads the demo data first.
//
//   class MyTest : public tpv::test::AppTest {};
//   TEST_P(MyTest, Something) { SomeProcedure(t.app()); ... db().query(...); }
//   TPV_ENGINE_TEST_SUITE(MyTest);
class AppTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        if (withDemoData())
            loadDemoData();
        t.connectMain(connectionString());
    }
    virtual bool withDemoData() const { return false; }

    TestApp t;
};

class DemoAppTest : public AppTest
{
protected:
    bool withDemoData() const override { return true; }
};

} // namespace tpv::test
