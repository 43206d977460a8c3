#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace tpv::test {

// Compares printer output with the expected bytes kept in
// tests/printing/golden/<name>. With TPV_ACTUALIZA_GOLDEN=1 in the
// environment a differing or missing file is written anew instead (review
// the change before committing it).
inline ::testing::AssertionResult matchesGolden(const QByteArray &actual, const QString &name)
{
    const QString path = qEnvironmentVariable("TPV_TEST_SOURCE_DIR") + QStringLiteral("/tests/printing/golden/") + name;
    QFile file(path);
    QByteArray expected;
    const bool found = file.open(QIODevice::ReadOnly);
    if (found)
        expected = file.readAll();
    file.close();
    if (found && expected == actual)
        return ::testing::AssertionSuccess();
    if (qEnvironmentVariableIntValue("TPV_ACTUALIZA_GOLDEN") == 1) {
        QFile out(path);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(actual) == actual.size())
            return ::testing::AssertionSuccess() << "written " << path.toStdString();
        return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
    }
    if (!found)
        return ::testing::AssertionFailure() << "no expected output " << path.toStdString();
    return ::testing::AssertionFailure() << name.toStdString() << " differs\n  expected: "
                                         << expected.toHex(' ').toStdString()
                                         << "\n    actual: " << actual.toHex(' ').toStdString();
}

} // namespace tpv::test
