#pragma once

#include "core/app.h"
#include "state/rutas_programa_firma.h"
#include "platform/connection.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTimer>

namespace tpv::test {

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
