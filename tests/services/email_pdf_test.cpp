// The hand-over of the PDF printer's files to the e-mail outbox: which files
// count as PDFs, one request for one PDF, and nothing left to travel without
// an address or later under another request's.
#include "services/frm_email_pdf.h"

#include "core/pdf_email.h"
#include "services/buzon_email.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_dispositivos_inicio.h"
#include "state/email_documento.h"
#include "support/test_app.h"

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

class EmailPdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t->state<DispositivosInicio>().EnvioEmailCarpeta = true;
        t->state<AjustesCaja>().CarpetaEmail = t.folder().file(QStringLiteral("envio"));
        t->state<AjustesImpresoras>().ImpresoraFacturaPdf = QStringLiteral("PDF");
        kAjusteCodigoInstalacion.guarda(t.app(), QStringLiteral("BAR7"));
        QDir().mkpath(t.folder().file(QStringLiteral("pdfemail")));
    }

    void pdf(const QString &nombre) { t.folder().write(QStringLiteral("pdfemail/") + nombre, "%PDF " + nombre.toUtf8()); }
    QStringList en(const QString &carpeta) const { return QDir(t.folder().file(carpeta)).entryList(QDir::Files, QDir::Name); }
    QString &email() { return t->state<EmailDocumento>().EmailCliente; }

    mutable test::TestApp t;
};

TEST(EsFicheroPdfEmail, TheTextAfterTheFirstDotIsPdfInAnyCase)
{
    const struct {
        const char *nombre;
        bool pdf;
    } casos[] = {{"Factura.PDF", true}, {"f.pdf", true}, {"f.Pdf", true}, {"pdf", true},
                 {"Factura.2025.pdf", false}, {"Factura", false}, {"f.pdf.txt", false}, {"f.txt", false}};
    for (const auto &c : casos)
        EXPECT_EQ(EsFicheroPdfEmail(QString::fromLatin1(c.nombre)), c.pdf) << c.nombre;
}

TEST_F(EmailPdfTest, OpeningTheWindowEmptiesTheFolderOfPdfsOnly)
{
    pdf(QStringLiteral("viejo.pdf"));
    pdf(QStringLiteral("Factura.2025.pdf"));
    t.folder().write(QStringLiteral("pdfemail/Factura_pdf_email.txt"), "ayuda");
    Frm_EmailPdf *v = MuestraEmailPdf(t.app());
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->Timer1->isActive());
    EXPECT_EQ(v->Timer1->interval(), 5000);
    EXPECT_EQ(en(QStringLiteral("pdfemail")), (QStringList{QStringLiteral("Factura.2025.pdf"), QStringLiteral("Factura_pdf_email.txt")}));
    EXPECT_EQ(MuestraEmailPdf(t.app()), v);

    // No PDF printer: no window.
    CierraEmailPdf(t.app());
    t->state<AjustesImpresoras>().ImpresoraFacturaPdf.clear();
    EXPECT_EQ(MuestraEmailPdf(t.app()), nullptr);
}

TEST_F(EmailPdfTest, TheFirstPdfGoesWithTheRequestAndTheOthersAreSetAside)
{
    Frm_EmailPdf *v = MuestraEmailPdf(t.app());
    ASSERT_TRUE(v);
    // No request: nothing moves.
    pdf(QStringLiteral("A.pdf"));
    v->Timer1_Timer();
    EXPECT_EQ(en(QStringLiteral("pdfemail")), QStringList{QStringLiteral("A.pdf")});
    // A request and an empty folder: the request waits for the printer.
    QFile::remove(t.folder().file(QStringLiteral("pdfemail/A.pdf")));
    email() = QStringLiteral("a@b.es#c@d.es");
    v->Timer1_Timer();
    EXPECT_EQ(email(), QStringLiteral("a@b.es#c@d.es"));
    EXPECT_TRUE(v->Timer1->isActive());
    // Two PDFs: the first goes with both addresses, the second never leaves
    // without one.
    pdf(QStringLiteral("A.PDF"));
    pdf(QStringLiteral("B.pdf"));
    t.folder().write(QStringLiteral("pdfemail/notas.txt"), "x");
    v->Timer1_Timer();
    EXPECT_TRUE(email().isEmpty());
    EXPECT_EQ(en(QStringLiteral("envio")), QStringList{QStringLiteral("a@b.es;c@d.es#BAR7{A.PDF")});
    EXPECT_EQ(t.folder().read(QStringLiteral("envio/a@b.es;c@d.es#BAR7{A.PDF")).value_or(QByteArray()), QByteArray("%PDF A.PDF"));
    EXPECT_EQ(en(QStringLiteral("pdfemail")), QStringList{QStringLiteral("notas.txt")});
    EXPECT_EQ(en(QStringLiteral("pdfemail/sin_enviar")), QStringList{QStringLiteral("B.pdf")});
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("PDF sin destinatario, apartado en sin_enviar: B.pdf")));
    EXPECT_TRUE(v->Timer1->isActive());
}

TEST_F(EmailPdfTest, AHandOverThatFailsSpendsTheRequestAndKeepsThePdfAside)
{
    Frm_EmailPdf *v = MuestraEmailPdf(t.app());
    ASSERT_TRUE(v);
    // The outbox path is a file: nothing can be written there.
    t.folder().write(QStringLiteral("envio"), "no soy carpeta");
    pdf(QStringLiteral("A.pdf"));
    email() = QStringLiteral("a@b.es");
    v->Timer1_Timer();
    EXPECT_TRUE(email().isEmpty());
    EXPECT_EQ(en(QStringLiteral("pdfemail/sin_enviar")), QStringList{QStringLiteral("A.pdf")});
    // The next request does not take it.
    email() = QStringLiteral("otro@b.es");
    v->Timer1_Timer();
    EXPECT_EQ(email(), QStringLiteral("otro@b.es"));
}

TEST_F(EmailPdfTest, CancellingAWaitingMailEmptiesTheFolder)
{
    pdf(QStringLiteral("A.pdf"));
    borraTodosPdf(t.app());
    EXPECT_TRUE(en(QStringLiteral("pdfemail")).isEmpty());
    // A missing folder is no error.
    QDir(t.folder().file(QStringLiteral("pdfemail"))).removeRecursively();
    borraTodosPdf(t.app());
}

} // namespace
