/*
 * Parses an adapted XML schema once and checks any number of records against it with libxml2. The
 * constructor edits the schema text in memory, saves it in a temporary folder and parses that
 * copy; valida then uses a new validation context for each record. A failure while loading throws
 * nothing: the schema pointer stays null, which cargado reports and valida turns into a failed
 * assertion.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

#include <gtest/gtest.h>

namespace tpv::test {

// Validates records against an official TicketBAI schema
// (tests/fiscal/esquemas: the 1.2 invoice schema by default, its 1.2.2
// revision "ticketbaiv1-2-2.xsd", the cancellation schema
// "Anula_ticketBaiV1-2.xsd"), with the signature made optional (the signing
// program adds it) and the signature schema read from its local copy: no
// network.
class EsquemaTicketBai
{
public:
    explicit EsquemaTicketBai(const QString &fichero = QStringLiteral("ticketBaiV1-2.xsd"))
    {
        // This setting belongs to the whole process and stays in force after the object is gone,
        // so it also affects other libxml2 use in the test program.
        xmlSetExternalEntityLoader(xmlNoNetExternalEntityLoader);
        const QString fixtures = qEnvironmentVariable("TPV_TEST_SOURCE_DIR") + QStringLiteral("/tests/fiscal/esquemas");
        QFile f(fixtures + u'/' + fichero);
        if (!f.open(QIODevice::ReadOnly))
            return;
        QByteArray xsd = f.readAll();
        // The replacement needs an exact match of the text. The fixtures folder is written into
        // the location because the copy is parsed from the temporary folder, where a bare file
        // name would not be found.
        xsd.replace("schemaLocation=\"http://www.w3.org/TR/xmldsig-core/xmldsig-core-schema.xsd\"",
                    "schemaLocation=\"" + QFile::encodeName(fixtures) + "/xmldsig-core-schema.xsd\"");
        xsd.replace("<element ref=\"ds:Signature\"/>", "<element ref=\"ds:Signature\" minOccurs=\"0\"/>");
        if (xsd.startsWith("\xEF\xBB\xBF"))
            xsd.remove(0, 3);
        const QString ruta = m_dir.filePath(QStringLiteral("ticketbai_sin_firma.xsd"));
        QFile out(ruta);
        if (!out.open(QIODevice::WriteOnly) || out.write(xsd) != xsd.size())
            return;
        // Closing flushes the buffered text, so libxml2 reads a complete file when it opens it by
        // name.
        out.close();
        xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(QFile::encodeName(ruta).constData());
        m_schema = xmlSchemaParse(p);
        xmlSchemaFreeParserCtxt(p);
    }
    ~EsquemaTicketBai()
    {
        if (m_schema)
            xmlSchemaFree(m_schema);
    }
    // The object owns the raw schema pointer; a copy would free it twice.
    EsquemaTicketBai(const EsquemaTicketBai &) = delete;
    EsquemaTicketBai &operator=(const EsquemaTicketBai &) = delete;

    bool cargado() const { return m_schema != nullptr; }

    ::testing::AssertionResult valida(const QByteArray &xml) const
    {
        if (!m_schema)
            return ::testing::AssertionFailure() << "the TicketBAI schema could not be loaded";
        xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "registro.xml", nullptr, XML_PARSE_NONET);
        if (!doc)
            return ::testing::AssertionFailure() << "not well-formed XML: " << xml.toStdString();
        std::string errores;
        xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(m_schema);
        xmlSchemaSetValidStructuredErrors(
            v,
            [](void *ctx, xmlErrorPtr e) {
                *static_cast<std::string *>(ctx) += std::string(e->message ? e->message : "?");
            },
            &errores);
        // 0 means valid, a positive value means schema errors and -1 an internal failure, which
        // may leave errores empty. Both objects are freed before the result is examined, so
        // neither return leaks them.
        const int r = xmlSchemaValidateDoc(v, doc);
        xmlSchemaFreeValidCtxt(v);
        xmlFreeDoc(doc);
        if (r == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << errores << "\n" << xml.toStdString();
    }

private:
    QTemporaryDir m_dir;
    xmlSchemaPtr m_schema = nullptr;
};

} // namespace tpv::test
