// The privacy consent document: the default text for the business typed
// in, its file in the program folder, its printed form cut to the receipt
// width, and the form reached from the customer picker.
#include "customers/consentimiento.h"
#include "customers/frm_clientes2.h"
#include "customers/frm_consentimiento.h"

#include "printing/listado_impreso.h"
#include "core/mensajes.h"
#include "state/ajustes_impresoras.h"
#include "state/peticion_imprimir.h"
#include "support/test_app.h"
#include "support/till_test.h"
#include "ui/touch_button.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>

namespace tpv {
namespace {

// The document is handled throughout as a list of strings, one per paragraph. The first tests take
// its steps one at a time: building the default text from the business data, wrapping it to the
// receipt width, and writing and reading its file. The last test goes through the same steps with
// the keys of FrmConsentimiento, opened from the customer picker, and then checks that a new form
// loads what was saved.
TEST(DocumentoConsentimiento, NamesTheBusinessTypedIn)
{
    // The fields go in as name, tax number, address, email and phone, while the text shows the
    // phone before the email, so a mix-up of the two would be seen.
    const QStringList d = DocumentoConsentimientoPorDefecto(
        {QStringLiteral("Bar Uno"), QStringLiteral("B48000000"), QStringLiteral("Calle Mayor 1"), QStringLiteral("bar@uno.es"),
         QStringLiteral("944000000")});
    // Stops here if the size is wrong, since the checks below read items by position.
    ASSERT_EQ(d.size(), 15);
    EXPECT_TRUE(d[0].startsWith(QStringLiteral("Tu privacidad es importante para nosotros.")));
    EXPECT_EQ(d[2], QStringLiteral("Responsable: Identidad:Bar Uno - CIF:B48000000  Dir. postal:Calle Mayor 1, Teléfono:944000000"
                                   " - Correo elect:bar@uno.es"));
    EXPECT_TRUE(d[4].contains(QStringLiteral(" Usted tiene derecho a obtener confirmación sobre si en Bar Uno estamos tratando sus "
                                             "datos personales")));
    EXPECT_EQ(d.mid(6, 5), (QStringList{QStringLiteral("[ ] Si"), QStringLiteral("[ ] No"), QString(),
                                        QStringLiteral("Firma Cliente:"), QString()}));
    // Empty boxes leave each label followed by the next one.
    EXPECT_EQ(DocumentoConsentimientoPorDefecto({})[2],
              QStringLiteral("Responsable: Identidad: - CIF:  Dir. postal:, Teléfono: - Correo elect:"));
}

TEST(DocumentoConsentimiento, PrintsEachItemCutToTheWidth)
{
    // Every print has the title and four empty lines above the text, and six empty lines below it.
    // They are there even when there are no items, as the last case shows.
    const QStringList titulo{QStringLiteral("POLITICA DE PRIVACIDAD"), QString(), QString(), QString(), QString()};
    const QStringList pie{QString(), QString(), QString(), QString(), QString(), QString()};
    struct Caso {
        QStringList items;
        QStringList texto;
    } const casos[] = {
        // the first line of an item starts with a blank; empty items print nothing
        {{QStringLiteral("uno dos tres"), QString(), QStringLiteral("cuatro")},
         {QStringLiteral(" uno dos"), QStringLiteral("tres"), QStringLiteral(" cuatro")}},
        // a word longer than the width stands alone, after an empty line when it opens the item
        {{QStringLiteral("palabralarguisima x")}, {QString(), QStringLiteral("palabralarguisima"), QStringLiteral("x")}},
        // two blanks in a row make an empty word
        {{QStringLiteral("ab  cd")}, {QStringLiteral(" ab  cd")}},
        {{}, {}},
    };
    // At width 10, " uno dos" takes 8 characters and " tres" would make 13, so tres goes to the
    // next line, which has no leading blank.
    for (const Caso &c : casos)
        EXPECT_EQ(LineasImpresionConsentimiento(c.items, 10), titulo + c.texto + pie) << c.items.join(u'|').toStdString();
}

TEST(DocumentoConsentimiento, IsKeptAsSingleByteLinesAndAnEmptyOneRemovesTheFile)
{
    test::TestApp t;
    const QString ruta = RutaDocumentoConsentimiento(t.app());
    EXPECT_TRUE(ruta.endsWith(QStringLiteral("/consentiemiento.txt")));
    // A missing file reads as an empty list and not as an error, as on the first use.
    EXPECT_TRUE(CargaDocumentoConsentimiento(ruta).isEmpty());
    const QStringList items{QStringLiteral("Política"), QString(), QStringLiteral("[ ] Sí")};
    ASSERT_TRUE(GrabaDocumentoConsentimiento(ruta, items));
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The accented letter is the single byte ED, where UTF-8 would write two. Each item ends in CR
    // LF, the last one too, and the empty item keeps its own line. The file is opened without text
    // mode so that the CR is not dropped on reading.
    EXPECT_EQ(f.readAll(), QByteArray("Pol\xedtica\r\n\r\n[ ] S\xed\r\n"));
    // Closed before the file is read and removed below; Windows can refuse to delete a file that
    // is still open.
    f.close();
    // The empty item in the middle must survive the round trip, as it is a blank line of the
    // document.
    EXPECT_EQ(CargaDocumentoConsentimiento(ruta), items);
    ASSERT_TRUE(GrabaDocumentoConsentimiento(ruta, {}));
    EXPECT_FALSE(QFile::exists(ruta));
}

// Adds nothing to TillTest, but gives the parametrized test a suite name of its own.
class FrmConsentimientoScreen : public test::TillTest
{
};

TEST_P(FrmConsentimientoScreen, MadeSavedAndPrintedFromThePickersApprovalKey)
{
    // The width and the listing printer are set up before the form opens, because its print key
    // relies on both.
    t->state<AjustesImpresoras>().AnchoTicket = QStringLiteral("40");
    InstalaImpresionListados(t.app());
    FrmClientes2 picker(t.app());
    EXPECT_EQ(picker.SonicClickUltra1->caption(), QStringLiteral("Aprobación"));
    QStringList impreso;
    t.dialogs().expect(QStringLiteral("FrmConsentimiento"), [&](QDialog &d) {
        auto &c = static_cast<FrmConsentimiento &>(d);
        EXPECT_EQ(c.List1->count(), 0);
        EXPECT_EQ(c.Label1->text(), RutaDocumentoConsentimiento(t.app()));
        c.Text1->setText(QStringLiteral("Bar Uno"));
        // Only the business name has been typed; the list still gets all 15 items, as empty boxes
        // just leave their labels bare.
        c.SonicClickUltra1->click();
        EXPECT_EQ(c.List1->count(), 15);
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Documento grabado"));
            m.accept();
        });
        c.SonicClickUltra3->click();
        // The paged preview, from its line 1.
        t.dialogs().expect(QStringLiteral("FrmImprimir"), [&](QDialog &v) {
            impreso = t->state<PeticionImprimir>().LineasListado.mid(1);
            v.reject();
        });
        c.SonicClickUltra2->click();
        c.Command1->click();
    });
    // The click runs the whole chain of handlers above before it returns, so impreso is filled
    // from here on.
    picker.SonicClickUltra1->click();
    t.dialogs().verifyAllShown();
    // Guards the fixed positions 0 and 5 read next.
    ASSERT_GT(impreso.size(), 6);
    EXPECT_EQ(impreso[0], QStringLiteral("POLITICA DE PRIVACIDAD"));
    // The title takes positions 0 to 4, so the text begins at 5, with the blank that opens each
    // item.
    EXPECT_TRUE(impreso[5].startsWith(QStringLiteral(" Tu privacidad")));
    for (const QString &l : impreso)
        EXPECT_LE(l.size(), 40) << l.toStdString();
    // The next opening finds the saved document.
    FrmConsentimiento otra(t.app());
    // Nothing is typed or pressed on this second form, so its items can only come from the saved
    // file.
    EXPECT_EQ(otra.List1->count(), 15);
    // The first 32 characters reach just past the business name, which shows that the text typed
    // earlier was stored and not a default with empty data.
    EXPECT_EQ(otra.List1->item(2)->text().left(32), QStringLiteral("Responsable: Identidad:Bar Uno -"));
}

TPV_ENGINE_TEST_SUITE(FrmConsentimientoScreen);

} // namespace
} // namespace tpv
