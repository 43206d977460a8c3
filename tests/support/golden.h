#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace tpv::test {

// The folder of the expected printer output: one folder per case
// (tests/printing/golden/<case>/), holding the case's input where it has
// one (entrada.txt, or entrada_<route>.txt where the routes of a case start
// from different inputs; read with EntradaGolden) and the expected output of
// each route ("puerto.prn", "spool.prn", "opos.txt", "pagina.txt", ...).
inline QString goldenFolder()
{
    return qEnvironmentVariable("TPV_TEST_SOURCE_DIR") + QStringLiteral("/tests/printing/golden/");
}

// The cases of the golden folder that hold the file, sorted by name.
inline QStringList goldenCases(const QString &file)
{
    QStringList cases;
    const QDir dir(goldenFolder());
    for (const QString &c : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFile::exists(dir.filePath(c + u'/' + file)))
            cases << c;
    return cases;
}

// Compares printer output with the expected bytes kept in
// tests/printing/golden/<case>/<route file> (`name` is "<case>/<file>"). On
// a mismatch the actual output is written beside the expected one as
// "<file>.actual" (ignored by git) and removed again once they match. With
// TPV_ACTUALIZA_GOLDEN=1 in the environment a differing or missing file is
// written anew instead (review the change before committing it).
inline ::testing::AssertionResult matchesGolden(const QByteArray &actual, const QString &name)
{
    const QString path = goldenFolder() + name;
    const QString actualPath = path + QStringLiteral(".actual");
    QFile file(path);
    QByteArray expected;
    const bool found = file.open(QIODevice::ReadOnly);
    if (found)
        expected = file.readAll();
    file.close();
    if (found && expected == actual) {
        QFile::remove(actualPath);
        return ::testing::AssertionSuccess();
    }
    if (qEnvironmentVariableIntValue("TPV_ACTUALIZA_GOLDEN") == 1) {
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(actual) == actual.size())
            return ::testing::AssertionSuccess() << "written " << path.toStdString();
        return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
    }
    QFile beside(actualPath);
    const bool written = QFileInfo(path).dir().exists() && beside.open(QIODevice::WriteOnly | QIODevice::Truncate)
                         && beside.write(actual) == actual.size();
    const std::string where = written ? "\n  actual output written to " + actualPath.toStdString() : std::string();
    if (!found)
        return ::testing::AssertionFailure() << "no expected output " << path.toStdString() << where;
    return ::testing::AssertionFailure() << name.toStdString() << " differs\n  expected: "
                                         << expected.toHex(' ').toStdString()
                                         << "\n    actual: " << actual.toHex(' ').toStdString() << where;
}

// The input of a case, tests/printing/golden/<case>/entrada.txt (or the
// file named, e.g. "entrada_spool.txt"): one
// "clave = valor" a line, blanks around both trimmed; lines starting with
// '#' and empty lines are skipped. Numbers are written with a decimal point.
// The test sets its till and document up from it, so the case's input
// stands beside its expected output.
class EntradaGolden
{
public:
    explicit EntradaGolden(const QString &caso, const QString &fichero = QStringLiteral("entrada.txt"))
        : m_entrada(caso + u'/' + fichero)
    {
        QFile f(goldenFolder() + m_entrada);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << "no input " << f.fileName().toStdString();
            return;
        }
        for (const QString &linea : QString::fromUtf8(f.readAll()).split(u'\n')) {
            const QString l = linea.trimmed();
            const qsizetype igual = l.indexOf(u'=');
            if (l.isEmpty() || l.startsWith(u'#'))
                continue;
            if (igual <= 0) {
                ADD_FAILURE() << m_entrada.toStdString() << ": not a key and value: " << l.toStdString();
                continue;
            }
            m_valores.insert(l.left(igual).trimmed(), l.mid(igual + 1).trimmed());
        }
    }

    // The input of one route of a case: "entrada_<ruta>.txt" where the
    // case's routes start from different inputs, else "entrada.txt".
    static EntradaGolden deRuta(const QString &caso, const QString &ruta)
    {
        const QString propia = QStringLiteral("entrada_") + ruta + QStringLiteral(".txt");
        return EntradaGolden(caso, QFile::exists(goldenFolder() + caso + u'/' + propia) ? propia
                                                                                       : QStringLiteral("entrada.txt"));
    }

    bool tiene(const char *clave) const { return m_valores.contains(QLatin1String(clave)); }

    // The value of a key the input must hold.
    QString texto(const char *clave) const
    {
        if (!tiene(clave))
            ADD_FAILURE() << m_entrada.toStdString() << " holds no " << clave;
        return m_valores.value(QLatin1String(clave));
    }
    double numero(const char *clave) const
    {
        bool ok = false;
        const double n = texto(clave).toDouble(&ok);
        if (!ok)
            ADD_FAILURE() << m_entrada.toStdString() << ": " << clave << " is no number";
        return n;
    }
    // "si" or "no".
    bool siNo(const char *clave) const
    {
        const QString v = texto(clave);
        if (v != QLatin1String("si") && v != QLatin1String("no"))
            ADD_FAILURE() << m_entrada.toStdString() << ": " << clave << " is neither si nor no";
        return v == QLatin1String("si");
    }

    // The keys named `prefijo` followed by a number ("Linea1", "Linea2",
    // ...), in the order of their numbers.
    QStringList numeradas(const char *prefijo) const
    {
        const QLatin1String p(prefijo);
        QList<std::pair<int, QString>> claves;
        for (auto i = m_valores.cbegin(); i != m_valores.cend(); ++i) {
            bool ok = false;
            const int n = i.key().startsWith(p) ? i.key().mid(p.size()).toInt(&ok) : 0;
            if (ok)
                claves.append({n, i.key()});
        }
        std::sort(claves.begin(), claves.end());
        QStringList orden;
        for (const auto &c : claves)
            orden << c.second;
        return orden;
    }

    // The value of a key the input must hold, as fields parted by '|', each
    // trimmed; a field written between double quotes keeps its blanks.
    QStringList campos(const QString &clave) const
    {
        if (!m_valores.contains(clave))
            ADD_FAILURE() << m_entrada.toStdString() << " holds no " << clave.toStdString();
        QStringList campos;
        for (const QString &c : m_valores.value(clave).split(u'|')) {
            const QString t = c.trimmed();
            campos << (t.size() >= 2 && t.startsWith(u'"') && t.endsWith(u'"') ? t.mid(1, t.size() - 2) : t);
        }
        return campos;
    }

private:
    QString m_entrada;
    QHash<QString, QString> m_valores;
};

} // namespace tpv::test
