// Postcodes on both engines: the listing file read line by line, replaced
// whole or not at all, and the postcode kept once per document.
#include "customers/codigos_postales.h"
#include "core/mensajes.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_edit.h"

#include <QFile>
#include "support/test_app.h"
#include "support/test_database.h"

namespace tpv {
namespace {

TEST(LineaCodigoPostal, TheFieldsAreSplitAndCleaned)
{
    struct Caso {
        const char *linea;
        const char *esperado;  // provincia|Poblacion|CodigoPostal, empty when refused
    } const casos[] = {
        {"Bizkaia;Bilbao;48001", "Bizkaia|Bilbao|48001"},
        {"Araba,Vitoria,01001", "Araba|Vitoria|01001"},
        {"\"Bizkaia\";\"Ea, pueblo\";\"48287\"", "Bizkaia|Ea  pueblo|48287"},
        {"A Coruña;O'Pino?;15821;extra", "A Coruña|O Pino|15821"},
        {"Bizkaia;Bilbao", ""},
        {"", ""},
        {"Bizkaia;Bilbao;4800100", ""},
    };
    for (const Caso &c : casos) {
        const auto l = LeeLineaCodigoPostal(QString::fromUtf8(c.linea));
        EXPECT_EQ(l ? l->provincia + u'|' + l->Poblacion + u'|' + l->CodigoPostal : QString(), QString::fromUtf8(c.esperado))
            << c.linea;
    }
}

class CodigosPostalesTest : public test::AppTest
{
protected:
    QString fichero() { return t.folder().file(QStringLiteral("ListadoCodigosPostales.csv")); }
    void escribe(const QByteArray &texto) { t.folder().write(QStringLiteral("ListadoCodigosPostales.csv"), texto); }
    QStringList listado()
    {
        QStringList r;
        db::Recordset rs = db().query(QStringLiteral("SELECT * FROM CodigoPostal ORDER BY id"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            r << rs.text(QStringLiteral("Poblacion")) + u'|' + rs.text(QStringLiteral("CodigoPostal"));
        return r;
    }
};

TEST_P(CodigosPostalesTest, TheListingIsReplacedWholeOrNotAtAll)
{
    db().execute(QStringLiteral("INSERT INTO CodigoPostal (provincia, Poblacion, CodigoPostal) VALUES ('X', 'Vieja', '1')"));
    // Refused: the file stays for the next start and the old listing too.
    escribe("Provincia;Poblacion;CP\r\nBizkaia;Bilbao;48001\r\n");
    CargaCodigosPostales(t.app(), [] { return false; });
    EXPECT_TRUE(QFile::exists(fichero()));
    // A line that cannot be stored leaves everything as it was.
    escribe("Provincia;Poblacion;CP\r\nBizkaia;Bilbao;48001\r\nsolo;dos\r\n");
    CargaCodigosPostales(t.app(), [] { return true; });
    EXPECT_EQ(listado(), QStringList{QStringLiteral("Vieja|1")});
    EXPECT_TRUE(QFile::exists(fichero()));
    // Accepted: both separators, a town in a single-byte code page.
    escribe("Provincia;Poblacion;CP\r\nBizkaia;Bilbao;48001\r\nA Coru\xf1" "a,Pino,15821\r\n");
    CargaCodigosPostales(t.app(), [] { return true; });
    EXPECT_EQ(listado(), (QStringList{QStringLiteral("Bilbao|48001"), QStringLiteral("Pino|15821")}));
    EXPECT_EQ(db().query(QStringLiteral("SELECT provincia FROM CodigoPostal WHERE CodigoPostal = '15821'")).text(QStringLiteral("provincia")),
              QStringLiteral("A Coruña"));
    EXPECT_FALSE(QFile::exists(fichero()));
    // Only the header: the listing becomes empty.
    escribe("Provincia;Poblacion;CP\r\n");
    CargaCodigosPostales(t.app(), [] { return true; });
    EXPECT_TRUE(listado().isEmpty());
    EXPECT_FALSE(QFile::exists(fichero()));
}

TEST_P(CodigosPostalesTest, ADocumentKeepsTheLastPostcodeGiven)
{
    for (const char *cp : {"48001", "48002"}) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [&](QDialog &d) {
            EXPECT_EQ(static_cast<FrmCambiaCantidad &>(d).Titulo(), QStringLiteral("Codigo Postal"));
            static_cast<FrmCambiaCantidad &>(d).txtCantidad->setText(QString::fromLatin1(cp));
            d.accept();
        });
        PideCodigoPostalDocumentos(t.app(), {QStringLiteral("TA0000000000007")});
    }
    // Cancelled: nothing kept.
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [](QDialog &d) { d.reject(); });
    PideCodigoPostalDocumentos(t.app(), {QStringLiteral("TA0000000000008")});
    t.dialogs().verifyAllShown();
    // A partial payment opens the keypad with the last postcode given; any
    // other save opens it at 0.
    struct Apertura {
        bool parcial;
        const char *enCaja;
    } const aperturas[] = {{true, "48002"}, {false, "0"}};
    for (const Apertura &a : aperturas) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad2"), [&](QDialog &d) {
            EXPECT_EQ(static_cast<FrmCambiaCantidad &>(d).txtCantidad->text(), QString::fromLatin1(a.enCaja))
                << a.parcial;
            d.reject();
        });
        PideCodigoPostalDocumentos(t.app(), {QStringLiteral("TA0000000000009")}, a.parcial);
    }
    t.dialogs().verifyAllShown();
    db::Recordset rs = db().query(QStringLiteral("SELECT CodigoPostal, Doc FROM CodigoPostalVentas"));
    ASSERT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.number(QStringLiteral("CodigoPostal")), 48002);
    EXPECT_EQ(rs.text(QStringLiteral("Doc")), QStringLiteral("TA0000000000007"));
}

TPV_ENGINE_TEST_SUITE(CodigosPostalesTest);

} // namespace
} // namespace tpv
