#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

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

// The text of the PDF attached under `nombre` to a mail as the test's SMTP
// server got it (its base64 part); empty when there is none.
inline QString TextoPdfAdjunto(const QString &datos, const QString &nombre)
{
    const qsizetype parte = datos.indexOf(QStringLiteral("filename=\"") + nombre + u'"');
    if (parte < 0)
        return QString();
    const qsizetype inicio = datos.indexOf(QStringLiteral("\r\n\r\n"), parte);
    const qsizetype fin = datos.indexOf(QStringLiteral("\r\n--"), inicio);
    if (inicio < 0 || fin < 0)
        return QString();
    QTemporaryDir dir;
    QFile f(QDir(dir.path()).filePath(QStringLiteral("adjunto.pdf")));
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    f.write(QByteArray::fromBase64(datos.mid(inicio + 4, fin - inicio - 4).toLatin1()));
    f.close();
    return TextoPdf(f.fileName());
}

} // namespace tpv::test
