/*
 * Checks how the program's folder is chosen, made absolute, created on disk and used as a boundary
 * for file names. The resolve cases hand over an argument list and an environment built from the
 * case, and compare the folder that comes back. The other tests build a ProgramFolder directly,
 * and those about permissions and links use temporary folders, since both exist only on a real
 * file system. A refused path comes back from inside() as an empty optional.
 */
#include "platform/program_folder.h"
#include "support/temp_program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tpv::platform {
namespace {

// One row of the table below. The first entry of args is the program name, as in argv, and a
// variable not listed in env is absent for that case.
struct ResolveCase
{
    const char *name;
    QStringList args;
    QList<QPair<QString, QString>> env;
    QString expected;  // relative means: under the current directory
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ResolveCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const ResolveCase &c, std::ostream *os) { *os << c.name; }

class ProgramFolderResolve : public ::testing::TestWithParam<ResolveCase>
{
};

TEST_P(ProgramFolderResolve, PicksTheFolder)
{
    const ResolveCase &c = GetParam();
    // Starts empty, so a HOME or TPV_CARPETA set on the machine running the tests does not get in.
    QProcessEnvironment env;
    for (const auto &[key, value] : c.env)
        env.insert(key, value);
    // Worked out at run time because the working directory depends on how the tests are started:
    // "datos/tpv" run from /work is expected as "/work/datos/tpv".
    const QString expected = QDir::isAbsolutePath(c.expected) ? c.expected : QDir::currentPath() + "/" + c.expected;
    EXPECT_EQ(ProgramFolder::resolve(c.args, env), expected);
}

// Together the rows fix the precedence: flag, TPV_CARPETA, XDG_DATA_HOME plus "/tpv", then HOME
// plus "/.local/share/tpv". An empty or missing flag value falls through to the next source. The
// lambda names each case, and GoogleTest requires those names to be unique and without spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramFolderResolve,
    ::testing::Values(
        ResolveCase{"FlagWithSeparateValue", {"tpv", "--carpeta", "/srv/tpv"}, {}, "/srv/tpv"},
        ResolveCase{"FlagWithEquals", {"tpv", "--carpeta=/srv/tpv"}, {}, "/srv/tpv"},
        ResolveCase{"FlagBeatsEnvironment", {"tpv", "--carpeta=/srv/a"}, {{"TPV_CARPETA", "/srv/b"}}, "/srv/a"},
        ResolveCase{"LastFlagWins", {"tpv", "--carpeta", "/srv/a", "--carpeta=/srv/b"}, {}, "/srv/b"},
        ResolveCase{"EmptyFlagFallsBackToEnvironment", {"tpv", "--carpeta="}, {{"TPV_CARPETA", "/srv/b"}}, "/srv/b"},
        ResolveCase{"FlagWithoutValueIgnored", {"tpv", "--carpeta"}, {{"TPV_CARPETA", "/srv/b"}}, "/srv/b"},
        ResolveCase{"OtherFlagsIgnored", {"tpv", "--carpetas=/x", "-carpeta", "/y"}, {{"TPV_CARPETA", "/srv/b"}}, "/srv/b"},
        ResolveCase{"Environment", {"tpv"}, {{"TPV_CARPETA", "/srv/b"}, {"HOME", "/home/u"}}, "/srv/b"},
        ResolveCase{"XdgDataHome", {"tpv"}, {{"XDG_DATA_HOME", "/d/data"}, {"HOME", "/home/u"}}, "/d/data/tpv"},
        ResolveCase{"RelativeXdgDataHomeIgnored", {"tpv"}, {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/u"}},
                    "/home/u/.local/share/tpv"},
        ResolveCase{"HomeDefault", {"tpv"}, {{"HOME", "/home/u"}}, "/home/u/.local/share/tpv"},
        ResolveCase{"PathCleaned", {"tpv", "--carpeta=/srv//tpv/./datos/../"}, {}, "/srv/tpv"},
        ResolveCase{"RelativeFlagMadeAbsolute", {"tpv", "--carpeta", "datos/tpv"}, {}, "datos/tpv"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ProgramFolder, PathIsAbsoluteWithoutTrailingSeparator)
{
    EXPECT_EQ(ProgramFolder("/srv/tpv/").path(), "/srv/tpv");
    EXPECT_EQ(ProgramFolder("datos").path(), QDir::currentPath() + "/datos");
}

TEST(ProgramFolder, FileMapsWindowsSeparators)
{
    const ProgramFolder folder("/srv/tpv");
    EXPECT_EQ(folder.file("log_010124.dat"), "/srv/tpv/log_010124.dat");
    // The literal holds a single backslash. On Unix that is an ordinary character, so left
    // unmapped it would name one oddly called file in the folder itself.
    EXPECT_EQ(folder.file("emergencias\\emergencias.mdb"), "/srv/tpv/emergencias/emergencias.mdb");
}

TEST(ProgramFolder, EnsureExistsCreatesNestedFolder)
{
    test::TempProgramFolder temp;
    const ProgramFolder folder(temp.file("a/b/c"));
    // Without this check the test could pass on a folder that was there beforehand.
    ASSERT_FALSE(QDir(folder.path()).exists());
    EXPECT_TRUE(folder.ensureExists());
    EXPECT_TRUE(QDir(folder.path()).exists());
    EXPECT_TRUE(folder.ensureExists());  // already there
}

TEST(ProgramFolder, EnsureExistsMakesFoldersForItsOwnerOnlyWhateverTheUmask)
{
    test::TempProgramFolder temp;
    const ProgramFolder folder(temp.file("abierta/tpv"));
    // With a mask of 0 the mode asked for reaches the disk unchanged, so 0700 cannot be the work
    // of a strict umask such as 077.
    const mode_t antes = ::umask(0);
    // The result is kept and the mask restored before any assertion: ASSERT_TRUE leaves the
    // function on failure, and the umask belongs to the whole process.
    const bool hecho = folder.ensureExists();
    ::umask(antes);
    ASSERT_TRUE(hecho);
    // The parent is checked too, since ensureExists() creates it on the way to the last folder.
    for (const char *carpeta : {"abierta", "abierta/tpv"}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(temp.file(carpeta)).constData(), &st), 0);
        // The mask drops the file type bits: a directory's 040700 becomes 0700.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << carpeta;
    }
}

// inside() against a real folder, with links that lead in and out of it.
class ProgramFolderInside : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no case is judged against a
    // half-built tree.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid() && outside.isValid());
        ASSERT_TRUE(folder.write("emergencias/emergencias.mdb", "x"));
        ASSERT_TRUE(QFile::link(outside.path(), folder.file("fuera")));
        ASSERT_TRUE(QFile::link(outside.path() + "/no_existe.dat", folder.file("roto")));
        // A relative target is resolved from the folder that holds the link, so this one leads to
        // the emergencias folder beside it.
        ASSERT_TRUE(QFile::link("emergencias", folder.file("enlace")));
        // From inside emergencias, ".." is the program folder and "../.." its parent, so this link
        // leaves the folder without any absolute path.
        ASSERT_TRUE(QFile::link("../..", folder.file("emergencias/arriba")));
        ASSERT_TRUE(QFile::link("bucle", folder.file("bucle")));
    }

    test::TempProgramFolder folder;
    QTemporaryDir outside;
};

struct InsideCase
{
    const char *name;
    QString input;     // "<root>" stands for the folder, "<name>" for its last part
    QString expected;  // relative to the folder; empty: refused
};

TEST_F(ProgramFolderInside, AcceptsOnlyPathsThatStayInside)
{
    // An accepted path keeps the link names it was given: "enlace/..." is not rewritten to
    // "emergencias/...". The "<root>-otro" row would slip through a bare prefix comparison, since
    // /tmp/x-otro starts with /tmp/x. In the NUL row, a C string would end after "a" and hide the
    // rest.
    const InsideCase cases[] = {
        {"plain name", "log_010124.dat", "log_010124.dat"},
        {"Windows name", "emergencias\\emergencias.mdb", "emergencias/emergencias.mdb"},
        {"not yet existing subfolder", "nuevo/dentro/f.txt", "nuevo/dentro/f.txt"},
        {"dot-dot that stays inside", "emergencias/../log.dat", "log.dat"},
        {"the folder itself", "emergencias/..", "."},
        {"dot-dot out and back in", "../<name>/f.txt", "f.txt"},
        {"absolute path inside", "<root>/emergencias/emergencias.mdb", "emergencias/emergencias.mdb"},
        {"link that stays inside", "enlace/emergencias.mdb", "enlace/emergencias.mdb"},
        {"dot-dot out", "../secreto", ""},
        {"Windows dot-dot out", "..\\..\\etc\\passwd", ""},
        {"absolute path outside", "/etc/passwd", ""},
        {"absolute sibling with same prefix", "<root>-otro/f", ""},
        {"drive path", "C:\\Windows\\win.ini", ""},
        {"link to outside folder", "fuera/f.txt", ""},
        {"link to outside folder itself", "fuera", ""},
        {"dangling link to outside", "roto", ""},
        {"relative link climbing out", "emergencias/arriba/x", ""},
        {"link loop", "bucle/x", ""},
        {"NUL in name", QString("a") + QChar(0) + "/../../etc", ""},
    };
    for (const InsideCase &c : cases) {
        SCOPED_TRACE(c.name);
        QString input = c.input;
        input.replace("<root>", folder.path()).replace("<name>", QFileInfo(folder.path()).fileName());
        const auto result = folder.inside(input);
        if (c.expected.isEmpty()) {
            EXPECT_FALSE(result.has_value()) << result.value_or("").toStdString();
        } else {
            // cleanPath folds "<folder>/." into the folder itself, which lets "." stand for it
            // while the empty string stays free to mean refused.
            const QString expected = QDir::cleanPath(folder.path() + "/" + c.expected);
            EXPECT_EQ(result.value_or("<refused>"), expected);
        }
    }
}

TEST_F(ProgramFolderInside, FolderReachedThroughLinkStillChecked)
{
    // The folder's own path may run through a link; links inside are judged
    // against where the folder really is.
    QTemporaryDir base;
    ASSERT_TRUE(QFile::link(folder.path(), base.path() + "/alias"));
    const ProgramFolder aliased(base.path() + "/alias");
    // Resolved, this file lies under the real folder, whose path does not start with the alias, so
    // comparing it with the alias's text would refuse it. The answer still uses the alias
    // spelling.
    EXPECT_EQ(aliased.inside("enlace/emergencias.mdb").value_or("<refused>"),
              aliased.path() + "/enlace/emergencias.mdb");
    EXPECT_FALSE(aliased.inside("fuera/f.txt").has_value());
}

} // namespace
} // namespace tpv::platform
