#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

namespace tpv::platform {

// The till's data folder (flag files, day logs, exchange folders, local
// settings file); names from outside are only turned into paths through
// inside(), which never yields a path that leaves the folder.
class ProgramFolder
{
public:
    // A relative path is taken from the current directory; the stored path
    // is absolute and clean, without a trailing separator.
    explicit ProgramFolder(QString path);

    // "--carpeta DIR" or "--carpeta=DIR" (the last one given wins), else the
    // TPV_CARPETA variable, else $XDG_DATA_HOME/tpv or ~/.local/share/tpv.
    // Empty values count as not given. The result is absolute and clean.
    static QString resolve(const QStringList &args, const QProcessEnvironment &env);

    const QString &path() const { return m_path; }

    // path + "/" + name, with Windows '\' separators turned into '/'. For
    // names the program itself spells; outside input goes through inside().
    QString file(const QString &name) const;

    // The absolute path for a name relative to the folder (or an absolute
    // path), only when it stays inside the folder after "..", symbolic links
    // (also dangling ones) and '\' separators are resolved. Windows drive
    // paths ("C:\...") and names holding a NUL are refused. The folder
    // itself counts as inside. The path returned is the lexical one under
    // path(), not the link-resolved one.
    std::optional<QString> inside(const QString &relative) const;

    // Creates the folder and its parents when missing; false when it cannot.
    bool ensureExists() const;

private:
    QString m_path;
};

} // namespace tpv::platform
