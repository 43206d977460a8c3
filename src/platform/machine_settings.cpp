#include "platform/machine_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include <sys/stat.h>
#include <time.h>

namespace tpv::platform {

namespace {

const QString kIniSuffix = QStringLiteral(".ini");

// ---------------------------------------------------------------- file format
//
// Qt's own INI format reads a hand-edited "clave=a,b" as a list and stops at
// a ';', so a password typed into the file came back changed. The store
// keeps its own plain INI instead, where a value is the text after the
// first '=' as it stands:
//   [Seccion/Sub]        sections; '\' also separates sub-sections
//   Clave=a,b;c "d"      read back exactly (blanks around it dropped)
//   Clave="  x\n"        a whole value in double quotes, with \\ \" \n \r \t
//                        and \xHH escapes; written so only when the value
//                        needs it (blanks at an end, control characters, a
//                        leading quote)
//   ; or # at the start of a line: a comment
// Keys written before any section, or under [General], are top-level.
// Names escape '%', '=', '[', ']', blanks at the ends and control
// characters as %XX.

QStringList splitNames(const QString &path);

QString escapeName(const QString &name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        const bool edge = (i == 0 || i == name.size() - 1) && c.isSpace();
        const bool lead = i == 0 && (c == u';' || c == u'#');
        if (edge || lead || c == u'%' || c == u'=' || c == u'[' || c == u']' || c.unicode() < 0x20 || c == u'\x7f')
            out += QStringLiteral("%%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

QString unescapeName(const QString &name)
{
    return QString::fromUtf8(QByteArray::fromPercentEncoding(name.toUtf8()));
}

bool needsQuotes(const QString &value)
{
    if (value.isEmpty())
        return false;
    if (value.front().isSpace() || value.back().isSpace() || value.front() == u'"')
        return true;
    return std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.unicode() < 0x20 || c == u'\x7f'; });
}

QString quoteValue(const QString &value)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\\\"); break;
        case u'"': out += QStringLiteral("\\\""); break;
        case u'\n': out += QStringLiteral("\\n"); break;
        case u'\r': out += QStringLiteral("\\r"); break;
        case u'\t': out += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20 || c == u'\x7f')
                out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    return out + u'"';
}

// The quoted form back; nullopt when the text is not a well-formed quoted
// value (then it is taken as it stands).
std::optional<QString> unquoteValue(const QString &text)
{
    if (text.size() < 2 || text.front() != u'"' || text.back() != u'"')
        return std::nullopt;
    QString out;
    for (qsizetype i = 1; i < text.size() - 1; ++i) {
        const QChar c = text.at(i);
        if (c == u'"')
            return std::nullopt;
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i >= text.size() - 1)
            return std::nullopt;
        switch (text.at(i).unicode()) {
        case u'\\': out += u'\\'; break;
        case u'"': out += u'"'; break;
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        case u't': out += u'\t'; break;
        case u'x': {
            if (i + 2 >= text.size() - 1)
                return std::nullopt;
            bool ok = false;
            const int code = text.mid(i + 1, 2).toInt(&ok, 16);
            if (!ok)
                return std::nullopt;
            out += QChar(code);
            i += 2;
            break;
        }
        default: return std::nullopt;
        }
    }
    return out;
}

bool readPlainIni(QIODevice &device, QSettings::SettingsMap &map)
{
    QString text = QString::fromUtf8(device.readAll());
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    QString section;
    for (QString line : text.split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
            continue;
        if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
            QStringList parts;
            for (const QString &part : splitNames(trimmed.mid(1, trimmed.size() - 2)))
                parts << unescapeName(part.trimmed());
            section = parts.join(u'/');
            if (section.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0 && !trimmed.contains(u'%'))
                section.clear();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString key = unescapeName(line.left(equals).trimmed());
        if (key.isEmpty())
            continue;
        const QString raw = line.mid(equals + 1).trimmed();
        const QString value = unquoteValue(raw).value_or(raw);
        map.insert(section.isEmpty() ? key : section + u'/' + key, value);
    }
    return true;
}

bool writePlainIni(QIODevice &device, const QSettings::SettingsMap &map)
{
    // Keys by section, in the map's (sorted) order; top-level keys first.
    QMap<QString, QStringList> lines;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const qsizetype slash = it.key().lastIndexOf(u'/');
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        const QString key = slash < 0 ? it.key() : it.key().mid(slash + 1);
        const QString value = it.value().toString();
        lines[section] << escapeName(key) + u'=' + (needsQuotes(value) ? quoteValue(value) : value);
    }
    QString out;
    for (auto it = lines.cbegin(); it != lines.cend(); ++it) {
        if (!it.key().isEmpty()) {
            if (!out.isEmpty())
                out += u'\n';
            QStringList parts;
            for (const QString &part : it.key().split(u'/'))
                parts << escapeName(part);
            // "[General]" alone reads as the top level, as Qt's own files have it.
            if (parts.size() == 1 && parts.front().compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
                parts.front() = QStringLiteral("%47") + parts.front().mid(1);
            out += u'[' + parts.join(u'/') + QStringLiteral("]\n");
        }
        for (const QString &line : it.value())
            out += line + u'\n';
    }
    const QByteArray bytes = out.toUtf8();
    return device.write(bytes) == bytes.size();
}

QSettings::Format plainIniFormat()
{
    // Registering a format is process-wide in Qt and must happen once; the
    // format itself holds no state.
    static const QSettings::Format format =
        QSettings::registerFormat(QStringLiteral("ini"), readPlainIni, writePlainIni, Qt::CaseSensitive);
    return format;
}

// The settings can hold passwords: the folder and its files are the
// owner's alone.
void keepPrivate(const QString &folder, const QString &file)
{
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (QFileInfo::exists(file))
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// The application name becomes a file name: nothing in it may reach
// another folder.
QString fileStem(const QString &app)
{
    QString stem;
    stem.reserve(app.size());
    for (const QChar c : app) {
        const bool bad = c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20;
        stem += bad ? QLatin1Char('_') : c;
    }
    if (std::all_of(stem.cbegin(), stem.cend(), [](QChar c) { return c == QLatin1Char('.'); }))
        stem.prepend(QLatin1Char('_'));
    return stem;
}

QStringList splitNames(const QString &path)
{
    return QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// Where a value or section lives in the file, spelled as stored.
struct StoredPath
{
    QStringList groups;  // stored spelling where found, else as asked
    bool groupsExist = true;
    QString key;         // empty when asked for a section
    bool keyExists = false;

    QString groupPath() const { return groups.join(QLatin1Char('/')); }
    QString keyPath() const { return groups.isEmpty() ? key : groupPath() + QLatin1Char('/') + key; }
};

std::optional<QString> findName(const QStringList &stored, const QString &wanted)
{
    const auto it = std::find_if(stored.cbegin(), stored.cend(), [&](const QString &s) { return sameName(s, wanted); });
    if (it == stored.cend())
        return std::nullopt;
    return *it;
}

// A key containing separators names sub-sections, so the last part is the
// value name and the rest extends the section.
StoredPath locate(QSettings &settings, const QString &section, const QString &key)
{
    QStringList groupNames = splitNames(section);
    QString valueName;
    if (!key.isEmpty()) {
        QStringList keyParts = splitNames(key);
        if (!keyParts.isEmpty()) {
            valueName = keyParts.takeLast();
            groupNames += keyParts;
        }
    }

    StoredPath found;
    for (const QString &name : groupNames) {
        QString spelling = name;
        if (found.groupsExist) {
            if (const auto match = findName(settings.childGroups(), name))
                spelling = *match;
            else
                found.groupsExist = false;
        }
        found.groups << spelling;
        settings.beginGroup(spelling);
    }
    if (!valueName.isEmpty()) {
        found.key = valueName;
        if (found.groupsExist) {
            if (const auto match = findName(settings.childKeys(), valueName)) {
                found.key = *match;
                found.keyExists = true;
            }
        }
    }
    for (qsizetype i = 0; i < found.groups.size(); ++i)
        settings.endGroup();
    return found;
}

bool flush(QSettings &settings)
{
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

namespace {

// The last listing of a settings folder's INI files and the folder's state
// then: a file added, removed or renamed there changes the folder's times,
// so while its device, inode, modification and change times are as they
// were, so are its entries. A listing made within the file system clock's
// tick of the folder's last change is not kept, as a change later in that
// same tick would leave those times as they were.
struct Listing {
    bool kept = false;
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified{};
    timespec changed{};
    QStringList names;
};

bool sameTime(const timespec &a, const timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool before(const timespec &a, const timespec &b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The INI files of the folder by name, listed again only when its entries
// may have changed since the last listing of it.
QStringList iniFiles(const QString &folder)
{
    static std::mutex mutex;
    static std::map<QString, Listing> listings;
    // The clock the file system stamps its times with, read before the
    // folder: a change after this reading is stamped no earlier.
    timespec now{};
    clock_gettime(CLOCK_REALTIME_COARSE, &now);
    struct stat st {};
    const bool seen = ::stat(QFile::encodeName(folder).constData(), &st) == 0;
    const std::lock_guard lock(mutex);
    Listing &l = listings[folder];
    if (seen && l.kept && l.device == st.st_dev && l.inode == st.st_ino && sameTime(l.modified, st.st_mtim)
        && sameTime(l.changed, st.st_ctim))
        return l.names;
    l.names = QDir(folder).entryList({QStringLiteral("*") + kIniSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
    l.kept = seen && before(st.st_mtim, now) && before(st.st_ctim, now);
    l.device = st.st_dev;
    l.inode = st.st_ino;
    l.modified = st.st_mtim;
    l.changed = st.st_ctim;
    return l.names;
}

} // namespace

MachineSettings::MachineSettings(QString baseFolder)
    : m_folder(QDir::cleanPath(QDir::current().absoluteFilePath(baseFolder.isEmpty() ? defaultFolder() : baseFolder)))
{
}

QString MachineSettings::folderFrom(const QProcessEnvironment &env)
{
    const QString chosen = env.value(QStringLiteral("TPV_REGISTRO"));
    return chosen.isEmpty() ? defaultFolder() : chosen;
}

QString MachineSettings::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + QLatin1String(kSettingsApplication);
}

QString MachineSettings::filePath(const QString &app) const
{
    const QString wanted = fileStem(app) + kIniSuffix;
    return m_folder + QLatin1Char('/') + findName(iniFiles(m_folder), wanted).value_or(wanted);
}

QString MachineSettings::getSetting(const QString &app, const QString &section, const QString &key,
                                    const QString &defaultValue) const
{
    QSettings settings(filePath(app), plainIniFormat());
    const StoredPath where = locate(settings, section, key);
    if (!where.keyExists)
        return defaultValue;
    return settings.value(where.keyPath()).toString();
}

bool MachineSettings::saveSetting(const QString &app, const QString &section, const QString &key, const QString &value)
{
    if (splitNames(key).isEmpty())
        return false;
    QDir().mkpath(m_folder);
    const QString file = filePath(app);
    if (!QFileInfo::exists(file)) {
        // Created private before anything is written into it.
        QFile empty(file);
        if (empty.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            empty.close();
    }
    keepPrivate(m_folder, file);
    bool written = false;
    {
        QSettings settings(file, plainIniFormat());
        const StoredPath where = locate(settings, section, key);
        settings.setValue(where.keyPath(), value);
        written = flush(settings);
    }
    keepPrivate(m_folder, file);
    return written;
}

bool MachineSettings::deleteSetting(const QString &app, const QString &section, const QString &key)
{
    QSettings settings(filePath(app), plainIniFormat());
    const StoredPath where = locate(settings, section, key);
    if (where.key.isEmpty()) {
        if (where.groups.isEmpty() || !where.groupsExist)
            return false;
        settings.remove(where.groupPath());
    } else {
        if (!where.keyExists)
            return false;
        settings.remove(where.keyPath());
    }
    return flush(settings);
}

QStringList MachineSettings::children(const QString &app, const QString &section, bool groups) const
{
    QSettings settings(filePath(app), plainIniFormat());
    const StoredPath where = locate(settings, section, {});
    if (!where.groupsExist)
        return {};
    if (!where.groups.isEmpty())
        settings.beginGroup(where.groupPath());
    return groups ? settings.childGroups() : settings.childKeys();
}

QStringList MachineSettings::keys(const QString &app, const QString &section) const { return children(app, section, false); }

QStringList MachineSettings::sections(const QString &app, const QString &section) const
{
    return children(app, section, true);
}

} // namespace tpv::platform
