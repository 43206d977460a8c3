/*
 * Checks a settings store that keeps one INI file per application in a folder, addressed by
 * application, section and key. Most tests save through one MachineSettings object and read back
 * through it, through a second object on the same folder, or from the file itself, so nothing may
 * depend on values held in memory. Others write, rename or remove the files directly to act as a
 * user or another program would. The fixture gives each test an empty temporary folder.
 */
#include "platform/machine_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>

namespace tpv::platform {
namespace {

const QString kApp = QStringLiteral("ZeltRestaurantes");

class MachineSettingsTest : public ::testing::Test
{
protected:
    // Stops a test before its body when the temporary folder could not be made, as the paths would
    // then mean nothing.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Has to stay declared before settings, which takes this folder's path while the fixture is
    // being built.
    QTemporaryDir dir;
    MachineSettings settings{dir.path()};
};

TEST_F(MachineSettingsTest, MissingKeyGivesDefault)
{
    EXPECT_EQ(settings.getSetting(kApp, "Config", "Caja", "1"), "1");
    // Without a default of its own, a missing key reads as empty text.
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
    // Each value overwrites the one before under the same key. The default passed on reading is
    // none of the values, so a lost entry cannot pass for the empty one.
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        ASSERT_TRUE(settings.saveSetting(kApp, "Config", "Valor", value));
        EXPECT_EQ(settings.getSetting(kApp, "Config", "Valor", "<default>"), value);
    }
}

// A value typed into the file by hand reads back exactly as it stands after
// the '=' (the blanks around it aside).
TEST_F(MachineSettingsTest, HandEditedValuesReadBackExactly)
{
    const struct {
        const char *line;
        const char *expected;
    } cases[] = {
        {"Clave=ab,cd", "ab,cd"},
        {"Clave=a;b", "a;b"},
        {"Clave=a, b ;c", "a, b ;c"},
        {"Clave = x=y ", "x=y"},
        {"Clave=ab\"c", "ab\"c"},
        {"Clave=\"a,b\"", "a,b"},            // a whole quoted value is unquoted
        {"Clave=\"a\"b\"", "\"a\"b\""},        // not one quoted value: as it stands
        {"Clave=C:\\tpv\\n", "C:\\tpv\\n"},  // backslashes outside quotes are plain
        {"Clave=#1", "#1"},
        {"Clave=@Variant(1)", "@Variant(1)"},
        {"Clave=ñandú,1", "ñandú,1"},
        {"Clave=", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // Truncating starts each case from a fresh file, so the rewrite made by saveSetting in one
        // round does not reach the next.
        QFile file(settings.filePath(kApp));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The key sits between a comment and another key, with Windows line ends, so a value that
        // took in the '\r' or ran on into the next line would show in one of the two reads.
        file.write(QByteArray("; hand-edited\r\n[Instalacion]\r\n") + c.line + "\r\nOtra=1\r\n");
        file.close();
        EXPECT_EQ(settings.getSetting(kApp, "Instalacion", "Clave", "<default>"), QString::fromUtf8(c.expected));
        EXPECT_EQ(settings.getSetting(kApp, "Instalacion", "Otra"), "1");
        // Writing another value keeps the hand-edited one as it was.
        ASSERT_TRUE(settings.saveSetting(kApp, "Instalacion", "Otra", "2"));
        // The save above writes the file again with this line in it, so the value must survive a
        // pass through the writer, quotes and backslashes included.
        EXPECT_EQ(settings.getSetting(kApp, "Instalacion", "Clave", "<default>"), QString::fromUtf8(c.expected));
    }
}

TEST_F(MachineSettingsTest, AnyTextRoundTrips)
{
    const QString values[] = {
        "a,b;c",  "\"entre comillas\"", "\"", "a\"b", "\\", "x\\\"y", ";inicio", "#inicio", "=", "[sección]",
        "%41",    "\t tab", "\x01\x7f", "a\r\nb", " ", "\\n", "\\x41", "€ y ñ",
    };
    for (const QString &value : values) {
        SCOPED_TRACE(value.toStdString());
        ASSERT_TRUE(settings.saveSetting(kApp, "Config", "Valor", value));
        EXPECT_EQ(settings.getSetting(kApp, "Config", "Valor", "<default>"), value);
        // A new object has read nothing yet, so its answer has to come from the file and shows
        // that the escaping is undone on reading.
        MachineSettings other(dir.path());
        EXPECT_EQ(other.getSetting(kApp, "Config", "Valor", "<default>"), value);
    }
    // Names the file format uses as marks still work as names.
    ASSERT_TRUE(settings.saveSetting(kApp, "Sec=ción [1]", "cla=ve%", "v"));
    EXPECT_EQ(settings.getSetting(kApp, "Sec=ción [1]", "cla=ve%"), "v");
    // The last value of the loop must still be there, so the odd section and key names did not
    // break the lines around them.
    EXPECT_EQ(settings.getSetting(kApp, "Config", "Valor"), "€ y ñ");
}

// Read, write (and enter, for a folder) for the owner, nothing for anyone else.
bool ownersAlone(const QString &path, bool folder)
{
    const QFileDevice::Permissions p = QFileInfo(path).permissions();
    // The execute bit has to match the kind of entry: a folder needs it to be entered, and a file
    // must not have it.
    const bool owner = p.testFlag(QFileDevice::ReadOwner) && p.testFlag(QFileDevice::WriteOwner)
                       && p.testFlag(QFileDevice::ExeOwner) == folder;
    // Qt keeps one hexadecimal digit each for owner, user, group and others, from left to right,
    // so the mask 0x0077 picks the last two. The user digit repeats the rights of whoever runs the
    // test and is left out.
    return owner && (p.toInt() & 0x0077) == 0;
}

// The files can hold passwords: only their owner reads them.
TEST_F(MachineSettingsTest, TheFolderAndItsFilesAreTheOwnersAlone)
{
    // Neither of the two levels exists yet, so the first save has to create the folders as well as
    // the file.
    const QString folder = dir.filePath("nuevo/registro");
    MachineSettings fresh(folder);
    ASSERT_TRUE(fresh.saveSetting(kApp, "Instalacion", "ClaveBasesDatos", "secreta"));
    EXPECT_TRUE(ownersAlone(fresh.filePath(kApp), false));
    EXPECT_TRUE(ownersAlone(folder, true));

    // A file and folder opened up by hand are closed again at the next write.
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::Permissions::fromInt(0x7755)));
    // 0x6644 lets group and others read the file, as a copy made by hand might.
    ASSERT_TRUE(QFile::setPermissions(fresh.filePath(kApp), QFileDevice::Permissions::fromInt(0x6644)));
    ASSERT_TRUE(fresh.saveSetting(kApp, "Instalacion", "Otra", "1"));
    EXPECT_TRUE(ownersAlone(fresh.filePath(kApp), false));
    EXPECT_TRUE(ownersAlone(folder, true));
    EXPECT_EQ(fresh.getSetting(kApp, "Instalacion", "ClaveBasesDatos"), "secreta");
}

TEST_F(MachineSettingsTest, OneFilePerApplication)
{
    // The same section and key go into both files with different values, so a mix-up between
    // applications would show in the reads.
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
    // The application name ignores case too, even where the file system does not, and still
    // reaches the file made under the first spelling.
    EXPECT_EQ(settings.getSetting("zeltrestaurantes", "config", "CAJADEFECTO"), "1");

    settings.saveSetting(kApp, "config", "CAJADEFECTO", "2");
    EXPECT_EQ(settings.getSetting(kApp, "Config", "CajaDefecto"), "2");
    // The second save changed the value but not the name: the key is listed as first written, and
    // there is no second entry beside it.
    EXPECT_EQ(settings.keys(kApp, "cOnFiG"), QStringList{"CajaDefecto"});
    EXPECT_EQ(settings.sections(kApp), QStringList{"Config"});
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ZeltRestaurantes.ini"});
}

// The file a name reaches follows the folder's entries as files are added,
// removed and renamed, in any spelling, however soon after an earlier read.
TEST_F(MachineSettingsTest, TheFileFollowsTheFolderAsItsFilesChange)
{
    // The assertions in these helpers leave only the helper, not the test, so a failed write shows
    // up again in the checks that follow.
    const auto escribe = [&](const char *nombre, const char *caja) {
        QFile f(dir.filePath(QLatin1String(nombre)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[Config]\nCaja=") + caja + "\n");
    };
    const auto renombra = [&](const char *de, const char *a) {
        ASSERT_TRUE(QFile::rename(dir.filePath(QLatin1String(de)), dir.filePath(QLatin1String(a))));
    };
    const auto quita = [&](const char *nombre) { ASSERT_TRUE(QFile::remove(dir.filePath(QLatin1String(nombre)))); };
    struct Paso {
        std::function<void()> cambio;
        const char *fichero;  // the file the name then reaches
        const char *caja;     // and the value read through it
    };
    // The steps build on one another and their order matters. With no matching file, the path uses
    // the spelling asked for and the read gives "-". In the third step both spellings exist and
    // the capitals win, because 'E' sorts before 'e'; once that file is removed the lower-case one
    // is reached again, with its 1. The rename to Aparte.ini leaves no match, so the default
    // returns.
    const Paso pasos[] = {
        {[] {}, "ZeltRestaurantes.ini", "-"},
        {[&] { escribe("zeltrestaurantes.ini", "1"); }, "zeltrestaurantes.ini", "1"},
        // Of two spellings, the first by name.
        {[&] { escribe("ZELTRESTAURANTES.ini", "2"); }, "ZELTRESTAURANTES.ini", "2"},
        {[&] { escribe("Otra.ini", "9"); }, "ZELTRESTAURANTES.ini", "2"},
        {[&] { quita("ZELTRESTAURANTES.ini"); }, "zeltrestaurantes.ini", "1"},
        {[&] { renombra("zeltrestaurantes.ini", "ZeltRestaurantes.ini"); }, "ZeltRestaurantes.ini", "1"},
        {[&] { renombra("ZeltRestaurantes.ini", "Aparte.ini"); }, "ZeltRestaurantes.ini", "-"},
        {[&] { renombra("Aparte.ini", "ZELTrestaurantes.ini"); }, "ZELTrestaurantes.ini", "1"},
    };
    // Makes no change itself, so it shows that an object notices changes in the folder without
    // having had a part in them.
    MachineSettings otra(dir.path());
    for (const bool espera : {false, true}) {
        // These are the two files the last step leaves behind. Removing them lets the second round
        // start from an empty folder; in the first round there is nothing to remove.
        for (const char *f : {"ZELTrestaurantes.ini", "Otra.ini"})
            QFile::remove(dir.filePath(QLatin1String(f)));
        for (size_t i = 0; i < std::size(pasos); ++i) {
            // Without the wait each change comes right after the read before it.
            if (espera)
                QThread::msleep(30);
            pasos[i].cambio();
            for (const MachineSettings *s : {&settings, &otra}) {
                // The trace joins the step and the round, so "31" is step 3 of the round with the
                // wait.
                EXPECT_EQ(s->filePath(kApp), dir.filePath(QLatin1String(pasos[i].fichero))) << i << espera;
                EXPECT_EQ(s->getSetting("zeltRESTAURANTES", "Config", "Caja", "-"), pasos[i].caja) << i << espera;
            }
        }
    }
}

TEST_F(MachineSettingsTest, SubSectionsWithEitherSeparator)
{
    settings.saveSetting(kApp, "Impresoras\\Cocina", "Puerto", "LPT1");
    EXPECT_EQ(settings.getSetting(kApp, "impresoras/cocina", "puerto"), "LPT1");
    // Section and key act as one path, so the split between them may fall at either separator:
    // Impresoras plus Cocina\Puerto reaches the key saved under Impresoras\Cocina.
    EXPECT_EQ(settings.getSetting(kApp, "Impresoras", "Cocina\\Puerto"), "LPT1");
    EXPECT_EQ(settings.sections(kApp, "Impresoras"), QStringList{"Cocina"});
    // The key belongs to the subsection, so the parent, which holds only that subsection, lists no
    // keys.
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
    // The result tells whether something was removed, so deleting the same key again gives false.
    EXPECT_FALSE(settings.deleteSetting(kApp, "Config", "Caja"));  // already gone

    // Without a key the whole section goes, its subsections too, while a key of the same name in
    // another section stays.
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
    // Written by the second object in another spelling, so the first must see the new value under
    // the names it used itself.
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
    // Opened while the settings object is still alive, so the text must already be on disk and not
    // wait for its destructor.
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
    // Replaces the whole file after its value has been read once, with the names in lower case, so
    // an answer kept from the first read would give 1 instead of 22.
    file.write("[config]\ncaja=22\n");
    file.close();
    EXPECT_EQ(settings.getSetting(kApp, "Config", "Caja"), "22");
}

TEST_F(MachineSettingsTest, ApplicationNameCannotLeaveTheFolder)
{
    settings.saveSetting("../../fuera", "Config", "Caja", "1");
    // The path parts in the name must not choose the folder: the file has to lie directly in the
    // one given to the object.
    EXPECT_EQ(QFileInfo(settings.filePath("../../fuera")).absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(settings.getSetting("../../fuera", "Config", "Caja"), "1");
    // Hidden files are counted because a name that begins with dots would otherwise be missed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(MachineSettings, FolderFromEnvironment)
{
    // The environment is passed in as an object, so the test can set the variable without touching
    // that of the process.
    QProcessEnvironment env;
    env.insert("TPV_REGISTRO", "/srv/registro");
    EXPECT_EQ(MachineSettings::folderFrom(env), "/srv/registro");
    EXPECT_EQ(MachineSettings::folderFrom(QProcessEnvironment()), MachineSettings::defaultFolder());
    EXPECT_TRUE(MachineSettings::defaultFolder().endsWith("/ZeltRestaurantes"));
    EXPECT_EQ(MachineSettings().folder(), MachineSettings::defaultFolder());
}

} // namespace
} // namespace tpv::platform
