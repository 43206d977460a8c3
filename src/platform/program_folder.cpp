#include "platform/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <unistd.h>

#include <sys/stat.h>

namespace tpv::platform {

namespace {

const QString kFolderFlag = QStringLiteral("--carpeta");
const QString kFolderFlagWithValue = QStringLiteral("--carpeta=");

// More hops than this is a link loop, as the kernel's ELOOP limit.
constexpr int kMaxLinkHops = 40;

QString toPosixSeparators(QString name)
{
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name;
}

QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

// "C:/..." is absolute on the Windows side; here it would quietly become a
// relative name, so it is refused instead.
bool isDrivePath(const QString &name)
{
    return name.size() >= 2 && name.at(1) == QLatin1Char(':') && name.at(0).isLetter();
}

bool isWithin(const QString &path, const QString &root)
{
    if (root == QLatin1String("/"))
        return path.startsWith(QLatin1Char('/'));
    return path == root || path.startsWith(root + QLatin1Char('/'));
}

// Resolves the path the way opening it would: component by component,
// following every symbolic link (dangling ones too, as creating a file
// through one writes to its target) and applying ".." to the resolved
// parent. Parts that do not exist yet are kept as written.
std::optional<QString> physicalPath(const QString &absolute)
{
    QStringList pending = absolute.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current;  // empty stands for "/"
    int hops = 0;
    while (!pending.isEmpty()) {
        const QString part = pending.takeFirst();
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String("..")) {
            current.truncate(qMax(0, int(current.lastIndexOf(QLatin1Char('/')))));
            continue;
        }
        const QString next = current + QLatin1Char('/') + part;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(QFile::encodeName(next).constData(), target, sizeof target);
        if (length < 0) {
            if (errno != EINVAL && errno != ENOENT && errno != ENOTDIR)
                return std::nullopt;  // cannot tell where it leads
            current = next;
            continue;
        }
        if (size_t(length) >= sizeof target || ++hops > kMaxLinkHops)
            return std::nullopt;
        const QString linkText = QFile::decodeName(QByteArray(target, int(length)));
        if (linkText.startsWith(QLatin1Char('/')))
            current.clear();
        pending = linkText.split(QLatin1Char('/'), Qt::SkipEmptyParts) + pending;
    }
    return current.isEmpty() ? QStringLiteral("/") : current;
}

} // namespace

ProgramFolder::ProgramFolder(QString path)
    : m_path(absoluteClean(path))
{
}

QString ProgramFolder::resolve(const QStringList &args, const QProcessEnvironment &env)
{
    QString chosen;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args.at(i);
        QString value;
        if (arg == kFolderFlag && i + 1 < args.size())
            value = args.at(++i);
        else if (arg.startsWith(kFolderFlagWithValue))
            value = arg.mid(kFolderFlagWithValue.size());
        if (!value.isEmpty())
            chosen = value;
    }
    if (chosen.isEmpty())
        chosen = env.value(QStringLiteral("TPV_CARPETA"));
    if (chosen.isEmpty()) {
        // The XDG rules ignore a relative XDG_DATA_HOME.
        QString base = env.value(QStringLiteral("XDG_DATA_HOME"));
        if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
            QString home = env.value(QStringLiteral("HOME"));
            if (home.isEmpty())
                home = QDir::homePath();
            base = home + QStringLiteral("/.local/share");
        }
        chosen = base + QStringLiteral("/tpv");
    }
    return absoluteClean(chosen);
}

QString ProgramFolder::file(const QString &name) const
{
    const QString separator = m_path.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/");
    return m_path + separator + toPosixSeparators(name);
}

std::optional<QString> ProgramFolder::inside(const QString &relative) const
{
    if (relative.contains(QChar(0)))
        return std::nullopt;
    const QString name = toPosixSeparators(relative);
    if (isDrivePath(name))
        return std::nullopt;

    const QString candidate = QDir::isAbsolutePath(name) ? QDir::cleanPath(name)
                                                          : QDir::cleanPath(m_path + QLatin1Char('/') + name);
    if (!isWithin(candidate, m_path))
        return std::nullopt;

    // The lexical check is not enough once links are involved: a link inside
    // the folder may point anywhere.
    const auto root = physicalPath(m_path);
    const auto target = physicalPath(candidate);
    if (!root || !target || !isWithin(*target, *root))
        return std::nullopt;
    return candidate;
}

bool ProgramFolder::ensureExists() const
{
    // Each folder made here is its owner's alone, whatever the umask: the
    // folder holds the local settings, the day logs and the exchanges.
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(m_path));
    QString path;
    for (const QString &part : absolute.split(u'/', Qt::SkipEmptyParts)) {
        path += u'/' + part;
        if (QFileInfo(path).isDir())
            continue;
        if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0 && errno != EEXIST)
            return false;
    }
    return QFileInfo(absolute).isDir();
}

} // namespace tpv::platform
