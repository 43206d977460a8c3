#include "platform/machine_settings.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <optional>

namespace tpv::platform {

namespace {

const QString kOrganisation = QStringLiteral("ZeltRestaurantes");
const QString kIniSuffix = QStringLiteral(".ini");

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
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') + kOrganisation;
}

QString MachineSettings::filePath(const QString &app) const
{
    const QString wanted = fileStem(app) + kIniSuffix;
    const QStringList existing = QDir(m_folder).entryList({QStringLiteral("*") + kIniSuffix}, QDir::Files | QDir::Hidden, QDir::Name);
    return m_folder + QLatin1Char('/') + findName(existing, wanted).value_or(wanted);
}

QString MachineSettings::getSetting(const QString &app, const QString &section, const QString &key,
                                    const QString &defaultValue) const
{
    QSettings settings(filePath(app), QSettings::IniFormat);
    const StoredPath where = locate(settings, section, key);
    if (!where.keyExists)
        return defaultValue;
    const QVariant value = settings.value(where.keyPath());
    // A hand-edited "a, b" reads back as a list; the registry only had text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

bool MachineSettings::saveSetting(const QString &app, const QString &section, const QString &key, const QString &value)
{
    if (splitNames(key).isEmpty())
        return false;
    QDir().mkpath(m_folder);
    QSettings settings(filePath(app), QSettings::IniFormat);
    const StoredPath where = locate(settings, section, key);
    settings.setValue(where.keyPath(), value);
    return flush(settings);
}

bool MachineSettings::deleteSetting(const QString &app, const QString &section, const QString &key)
{
    QSettings settings(filePath(app), QSettings::IniFormat);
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

QStringList MachineSettings::keys(const QString &app, const QString &section) const
{
    QSettings settings(filePath(app), QSettings::IniFormat);
    const StoredPath where = locate(settings, section, {});
    if (!where.groupsExist)
        return {};
    if (!where.groups.isEmpty())
        settings.beginGroup(where.groupPath());
    return settings.childKeys();
}

QStringList MachineSettings::sections(const QString &app, const QString &section) const
{
    QSettings settings(filePath(app), QSettings::IniFormat);
    const StoredPath where = locate(settings, section, {});
    if (!where.groupsExist)
        return {};
    if (!where.groups.isEmpty())
        settings.beginGroup(where.groupPath());
    return settings.childGroups();
}

} // namespace tpv::platform
