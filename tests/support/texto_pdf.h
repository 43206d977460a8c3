#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace tpv::test {

// The text layer of a PDF file, laid out as on the page (pdftotext);
// empty when it cannot be read as a PDF.
inline QString TextoPdf(const QString &ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly) || !f.read(5).startsWith("%PDF-"))
        return QString();
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ruta, QStringLiteral("-")});
    if (!texto.waitForFinished(30000) || texto.exitCode() != 0)
        return QString();
    return QString::fromUtf8(texto.readAllStandardOutput());
}

} // namespace tpv::test
