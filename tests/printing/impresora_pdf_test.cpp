// The PDF printer: the reserved name writes one PDF file per drawn document
// into the program folder's "impresiones" folder, named by time and
// document; every other name keeps the route in place before.
#include "printing/impresora_pdf.h"

#include "printing/impresoras_sistema.h"
#include "support/test_app.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class ImpresoraPdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto &s = t->state<ImpresorasSistema>();
        s.EstaInstalada = [](const QString &nombre) { return nombre == u"REAL"; };
        s.Comienza = [this](platform::PageOutput &, const QString &nombre) {
            previas << nombre;
            return platform::PrintResult::failed(QStringLiteral("cola"));
        };
        InstalaImpresoraPdf(t.app());
    }

    // Draws one text page on the named printer as the document given.
    platform::PrintResult imprime(const QString &impresora, const QString &documento, const QString &texto)
    {
        t->state<NombreImpresionPdf>().Nombre = documento;
        platform::PageOutput salida;
        if (auto r = t->state<ImpresorasSistema>().Comienza(salida, impresora); !r)
            return r;
        salida.painter().drawText(100, 100, texto);
        return salida.end();
    }

    QStringList ficheros() { return QDir(CarpetaImpresionesPdf(t.app())).entryList(QDir::Files, QDir::Name); }

    test::TestApp t;
    QStringList previas;
};

TEST_F(ImpresoraPdfTest, TheReservedNameIsInstalledBesideTheSystemPrinters)
{
    const auto &s = t->state<ImpresorasSistema>();
    for (const auto &[nombre, instalada] : {std::pair{"ARCHIVOPDF", true}, std::pair{"archivopdf", true},
                                            std::pair{"REAL", true}, std::pair{"OTRA", false}})
        EXPECT_EQ(s.EstaInstalada(QString::fromLatin1(nombre)), instalada) << nombre;
}

TEST_F(ImpresoraPdfTest, EachDocumentBecomesOnePdfNamedByTimeAndDocument)
{
    ASSERT_TRUE(imprime(kImpresoraPdf, QStringLiteral("Ticket"), QStringLiteral("Patatas bravas")));
    ASSERT_TRUE(imprime(kImpresoraPdf, QStringLiteral("X"), QStringLiteral("Saldo")));
    // A name with characters a file name must not carry, and none at all.
    ASSERT_TRUE(imprime(kImpresoraPdf, QStringLiteral("../Tick et"), QStringLiteral("a")));
    ASSERT_TRUE(imprime(kImpresoraPdf, QString(), QStringLiteral("b")));
    EXPECT_EQ(ficheros(), (QStringList{QStringLiteral("20240305-100000-000_Documento.pdf"),
                                       QStringLiteral("20240305-100000-000_Ticket.pdf"),
                                       QStringLiteral("20240305-100000-000_Ticket_2.pdf"),
                                       QStringLiteral("20240305-100000-000_X.pdf")}));
    QFile pdf(QDir(CarpetaImpresionesPdf(t.app())).filePath(QStringLiteral("20240305-100000-000_Ticket.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    EXPECT_TRUE(previas.isEmpty());
    EXPECT_TRUE(t->state<NombreImpresionPdf>().Nombre.isEmpty());
}

TEST_F(ImpresoraPdfTest, AnyOtherPrinterKeepsItsOwnRoute)
{
    EXPECT_FALSE(imprime(QStringLiteral("REAL"), QStringLiteral("Ticket"), QStringLiteral("x")));
    EXPECT_EQ(previas, QStringList{QStringLiteral("REAL")});
    EXPECT_TRUE(ficheros().isEmpty());
    EXPECT_TRUE(t->state<NombreImpresionPdf>().Nombre.isEmpty());
}

} // namespace
} // namespace tpv
