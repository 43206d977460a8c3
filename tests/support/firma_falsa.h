#pragma once

#include "core/app.h"
#include "state/rutas_programa_firma.h"
#include "platform/connection.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTimer>

namespace tpv::test {

// Signs the record `f` of the signing program's input folder (`r`) as the
// program does: the record moves to the output folder with its
// "_firma.txt", and "FIRMA-" + the document goes into its chain row as the
// signature. Gives the record as the till wrote it.
inline QByteArray FirmaRegistro(const RutasProgramaFirma &r, db::Connection &c, const QFileInfo &f)
{
    const QString doc = f.completeBaseName();
    QByteArray registro;
    if (QFile in(f.filePath()); in.open(QIODevice::ReadOnly))
        registro = in.readAll();
    QFile::remove(r.RutaSalidaFirma + u'/' + doc + QStringLiteral(".xml"));
    QFile::rename(f.filePath(), r.RutaSalidaFirma + u'/' + doc + QStringLiteral(".xml"));
    QFile firma(r.RutaSalidaFirma + u'/' + doc + QStringLiteral("_firma.txt"));
    firma.open(QIODevice::WriteOnly);
    firma.write("firmado");
    c.execute(QStringLiteral("UPDATE FCertificadaConcatena SET SignatureValue = ? WHERE Documento = ?"),
              {QStringLiteral("FIRMA-") + doc, doc});
    return registro;
}

// The number of the record a TicketBAI record chains to; empty for the
// first of its series.
inline QString AnteriorDe(const QByteArray &registro)
{
    const int i = registro.indexOf("<NumFacturaAnterior>");
    if (i < 0)
        return {};
    const int desde = i + int(qstrlen("<NumFacturaAnterior>"));
    return QString::fromUtf8(registro.mid(desde, registro.indexOf('<', desde) - desde));
}

// The signing program as a test double, on a timer of the UI thread: every
// record that appears in its input folder is signed: moved to the output
// folder, "FIRMA-" + the document written as the chain row's signature, and
// the TicketBAI identifier ("TBAI-B12345674-050324-" + the document's 13
// digits + "-123") with the verification address ("https://qr.example/?id="
// + the document) stored in FCertificadaDocumento.
class FirmaTicketBaiFalsa
{
public:
    FirmaTicketBaiFalsa(App &app, db::Connection &c) : m_app(app), m_c(c)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { firma(); });
    }
    void arranca() { m_timer.start(10); }
    void para() { m_timer.stop(); }
    // The last record of each document it signed.
    QMap<QString, QByteArray> registros;

    static QString huella(const QString &documento)
    {
        return QStringLiteral("TBAI-B12345674-050324-") + documento.right(13) + QStringLiteral("-123");
    }
    static QString direccion(const QString &documento) { return QStringLiteral("https://qr.example/?id=") + documento; }

private:
    void firma()
    {
        const auto &r = m_app.state<RutasProgramaFirma>();
        for (const QFileInfo &f : QDir(r.RutaEntradaFirma).entryInfoList({QStringLiteral("*.xml")}, QDir::Files)) {
            const QString doc = f.completeBaseName();
            if (QFile in(f.filePath()); in.open(QIODevice::ReadOnly))
                registros[doc] = in.readAll();
            QFile::remove(r.RutaSalidaFirma + u'/' + doc + QStringLiteral(".xml"));
            QFile::rename(f.filePath(), r.RutaSalidaFirma + u'/' + doc + QStringLiteral(".xml"));
            m_c.execute(QStringLiteral("UPDATE FCertificadaConcatena SET SignatureValue = ? WHERE Documento = ?"),
                        {QStringLiteral("FIRMA-") + doc, doc});
            m_c.execute(QStringLiteral("INSERT INTO FCertificadaDocumento (Doc, Huella, Url) VALUES (?, ?, ?)"),
                        {doc, huella(doc), direccion(doc)});
        }
    }

    App &m_app;
    db::Connection &m_c;
    QTimer m_timer;
};

} // namespace tpv::test
