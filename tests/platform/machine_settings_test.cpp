#include "platform/machine_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tpv::platform {
namespace {

const QString kApp = QStringLiteral("ZeltRestaurantes");

class MachineSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QTemporaryDir dir;
    MachineSettings settings{dir.path()};
};

TEST_F(MachineSettingsTest, MissingKeyGivesDefault)
{
    EXPECT_EQ(settings.getSetting(kApp, "Config", "Caja", "1"), "1");
    EXPECT_EQ(settings.getSetting(kApp, "Config", "Caja"), "");
    EXPECT_FALSE(QFileInfo::exists(settings.filePath(kApp)));  // reading creates nothing
}

TEST_F(MachineSettingsTest, ValuesRoundTripAsText)
{
    const QString values[] = {
        "1,5",                     // Spanish decimal: not a list
        "a, b, c",                 // would read back as a list if unquoted
        "@Variant(x)",             // QSettings' own type marker
        "  blancos  ",             // spaces kept
        "línea 1\nlínea 2",        // accents and line breaks
        "clave=valor;#no comentario",
        "C:\\TPV\\datos.mdb",      // Windows paths stay as given
        "",                        // empty is a value, not "missing"
    };
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        ASSERT_TRUE(settings.saveSetting(kApp, "Config", "Valor", value));
        EXPECT_EQ(settings.getSetting(kApp, "Config", "Valor", "<default>"), value);
    }
}

TEST_F(MachineSettingsTest, OneFilePerApplication)
{
    settings.saveSetting(kApp, "Config", "Caja", "1");
    settings.saveSetting("Transferencias", "Config", "Caja", "2");
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("ZeltRestaurantes.ini")));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath("Transferencias.ini")));
    EXPECT_EQ(settings.getSetting(kApp, "Config", "Caja"), "1");
    EXPECT_EQ(settings.getSetting("Transferencias", "Config", "Caja"), "2");
}

TEST_F(MachineSettingsTest, NamesCompareWithoutCaseAndKeepFirstSpelling)
{
    settings.saveSetting(kApp, "Config", "CajaDefecto", "1");
    EXPECT_EQ(settings.getSetting(kApp, "CONFIG", "cajadefecto"), "1");
    EXPECT_EQ(settings.getSetting("zeltrestaurantes", "config", "CAJADEFECTO"), "1");

    settings.saveSetting(kApp, "config", "CAJADEFECTO", "2");
    EXPECT_EQ(settings.getSetting(kApp, "Config", "CajaDefecto"), "2");
    EXPECT_EQ(settings.keys(kApp, "cOnFiG"), QStringList{"CajaDefecto"});
    EXPECT_EQ(settings.sections(kApp), QStringList{"Config"});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ZeltRestaurantes.ini"});
}

TEST_F(MachineSettingsTest, SubSectionsWithEitherSeparator)
{
    settings.saveSetting(kApp, "Impresoras\\Cocina", "Puerto", "LPT1");
    EXPECT_EQ(settings.getSetting(kApp, "impresoras/cocina", "puerto"), "LPT1");
    EXPECT_EQ(settings.getSetting(kApp, "Impresoras", "Cocina\\Puerto"), "LPT1");
    EXPECT_EQ(settings.sections(kApp, "Impresoras"), QStringList{"Cocina"});
    EXPECT_TRUE(settings.keys(kApp, "Impresoras").isEmpty());
}

TEST_F(MachineSettingsTest, DeleteKeyOrSection)
{
    settings.saveSetting(kApp, "Config", "Caja", "1");
    settings.saveSetting(kApp, "Config", "Terminal", "2");
    settings.saveSetting(kApp, "Config\\Sub", "Otro", "3");
    settings.saveSetting(kApp, "Otra", "Caja", "4");

    EXPECT_TRUE(settings.deleteSetting(kApp, "config", "CAJA"));
    EXPECT_EQ(settings.getSetting(kApp, "Config", "Caja", "<none>"), "<none>");
    EXPECT_EQ(settings.getSetting(kApp, "Config", "Terminal"), "2");
    EXPECT_FALSE(settings.deleteSetting(kApp, "Config", "Caja"));  // already gone

    EXPECT_TRUE(settings.deleteSetting(kApp, "CONFIG"));
    EXPECT_TRUE(settings.keys(kApp, "Config").isEmpty());
    EXPECT_EQ(settings.getSetting(kApp, "Config\\Sub", "Otro", "<none>"), "<none>");
    EXPECT_EQ(settings.getSetting(kApp, "Otra", "Caja"), "4");

    EXPECT_FALSE(settings.deleteSetting(kApp, "", ""));  // never wipes the application
    EXPECT_EQ(settings.getSetting(kApp, "Otra", "Caja"), "4");
}

TEST_F(MachineSettingsTest, TwoInstancesSeeEachOthersWrites)
{
    MachineSettings other(dir.path());
    settings.saveSetting(kApp, "Config", "Caja", "1");
    EXPECT_EQ(other.getSetting(kApp, "Config", "Caja"), "1");
    other.saveSetting(kApp, "config", "caja", "2");
    other.saveSetting(kApp, "Config", "Nueva", "3");
    EXPECT_EQ(settings.getSetting(kApp, "Config", "Caja"), "2");
    EXPECT_EQ(settings.getSetting(kApp, "Config", "Nueva"), "3");
    other.deleteSetting(kApp, "Config", "Caja");
    EXPECT_EQ(settings.getSetting(kApp, "Config", "Caja", "<none>"), "<none>");
}

TEST_F(MachineSettingsTest, WritesReachTheFileAtOnce)
{
    settings.saveSetting(kApp, "Config", "Caja", "7");
    QFile file(settings.filePath(kApp));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("[Config]")) << text.toStdString();
    EXPECT_TRUE(text.contains("Caja=7")) << text.toStdString();
}

TEST_F(MachineSettingsTest, SeesChangesMadeByAnotherProgram)
{
    settings.saveSetting(kApp, "Config", "Caja", "1");
    ASSERT_EQ(settings.getSetting(kApp, "Config", "Caja"), "1");
    QFile file(settings.filePath(kApp));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[config]\ncaja=22\n");
    file.close();
    EXPECT_EQ(settings.getSetting(kApp, "Config", "Caja"), "22");
}

TEST_F(MachineSettingsTest, ApplicationNameCannotLeaveTheFolder)
{
    settings.saveSetting("../../fuera", "Config", "Caja", "1");
    EXPECT_EQ(QFileInfo(settings.filePath("../../fuera")).absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(settings.getSetting("../../fuera", "Config", "Caja"), "1");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(MachineSettings, FolderFromEnvironment)
{
    QProcessEnvironment env;
    env.insert("TPV_REGISTRO", "/srv/registro");
    EXPECT_EQ(MachineSettings::folderFrom(env), "/srv/registro");
    EXPECT_EQ(MachineSettings::folderFrom(QProcessEnvironment()), MachineSettings::defaultFolder());
    EXPECT_TRUE(MachineSettings::defaultFolder().endsWith("/ZeltRestaurantes"));
    EXPECT_EQ(MachineSettings().folder(), MachineSettings::defaultFolder());
}

} // namespace
} // namespace tpv::platform
