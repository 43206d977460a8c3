#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace tpv::platform {

// The application name the till keeps its settings under; it also names the
// default settings folder.
inline constexpr const char *kSettingsApplication = "ZeltRestaurantes";

// The per-user settings the Windows till kept in the registry
// (GetSetting/SaveSetting): one INI file per application name, text values,
// sections and keys found without regard to letter case, every change
// written to disk at once so other processes see it.
//
// Case: a section or key is stored with the spelling it had when first
// written; later reads, writes and deletes with any other case reach that
// same entry. The INI file name follows the same rule (an existing
// "zeltrestaurantes.ini" is used for "ZeltRestaurantes").
//
// A '\' or '/' in a section or key separates sub-keys, as in the registry
// ("Impresoras\Cocina").
class MachineSettings
{
public:
    // Empty means the user's config folder + "/ZeltRestaurantes".
    explicit MachineSettings(QString baseFolder = {});

    // TPV_REGISTRO when set, else the default folder.
    static QString folderFrom(const QProcessEnvironment &env);
    static QString defaultFolder();

    const QString &folder() const { return m_folder; }
    QString filePath(const QString &app) const;

    // The stored text, or defaultValue when the key is missing (a key saved
    // as empty text reads back as empty, not as the default).
    QString getSetting(const QString &app, const QString &section, const QString &key,
                       const QString &defaultValue = {}) const;
    // False when the file cannot be written.
    bool saveSetting(const QString &app, const QString &section, const QString &key, const QString &value);
    // An empty key deletes the whole section with its sub-keys. True when
    // something was deleted and written. An empty section and key delete
    // nothing, so a blank variable cannot wipe an application's settings.
    bool deleteSetting(const QString &app, const QString &section, const QString &key = {});
    // Value names directly under the section, as stored.
    QStringList keys(const QString &app, const QString &section) const;
    // Sub-sections directly under the section (empty: the top level), as stored.
    QStringList sections(const QString &app, const QString &section = {}) const;

private:
    // The keys (or, with `groups`, the subsections) stored under `section`.
    QStringList children(const QString &app, const QString &section, bool groups) const;
    QString m_folder;
};

} // namespace tpv::platform
