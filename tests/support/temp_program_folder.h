#pragma once

#include "platform/program_folder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>

namespace tpv::test {

namespace detail {
// Built before the ProgramFolder base, which needs its path.
struct TemporaryDirHolder
{
    QTemporaryDir temporaryDir;
};
} // namespace detail

// A program folder in a fresh temporary directory, removed with everything
// in it at the end of the test. It is a ProgramFolder, so it can be passed
// wherever one is taken (copied into an application object, for instance).
class TempProgramFolder : private detail::TemporaryDirHolder, public platform::ProgramFolder
{
public:
    TempProgramFolder()
        : TemporaryDirHolder{}
        , ProgramFolder(temporaryDir.path())
    {
    }

    bool isValid() const { return temporaryDir.isValid(); }

    // Writes a file under the folder (creating subfolders); names may use '\'.
    bool write(const QString &name, const QByteArray &contents) const
    {
        const QString path = file(name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(contents) == contents.size();
    }

    // The file's bytes, or nothing when it does not exist or cannot be read.
    std::optional<QByteArray> read(const QString &name) const
    {
        QFile in(file(name));
        if (!in.open(QIODevice::ReadOnly))
            return std::nullopt;
        return in.readAll();
    }

    bool exists(const QString &name) const { return QFileInfo::exists(file(name)); }
};

} // namespace tpv::test
