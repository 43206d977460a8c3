#include "fiscal/programa_firma.h"
#include "support/test_app.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tpv {
namespace {

// The signing folder and its exchange folders: only the subfolders are made,
// and only inside a signing folder that exists.
TEST(ProgramaFirmaTest, FindsTheSigningFolderAndMakesItsExchangeFolders)
{
    struct Caso {
        const char *nombre;
        const char *carpetaExistente;  // made before, under the program folder
        const char *ficheroRuta;       // first line of Ruta_FCertificada.dat ("%1": program folder)
        const char *firma;             // expected signing folder under the program folder
        bool creaSubcarpetas;
        bool quedaFichero;  // Ruta_FCertificada.dat is still there
    };
    const Caso casos[] = {
        {"default folder missing", nullptr, nullptr, "fcertificada", false, false},
        {"default folder present", "fcertificada", nullptr, "fcertificada", true, false},
        {"folder from the file", "otra/firma", "%1/otra/firma/", "otra/firma", true, true},
        {"empty file", "fcertificada", "", "fcertificada", true, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        test::TestApp t;
        if (c.carpetaExistente)
            QDir().mkpath(t.folder().file(QLatin1String(c.carpetaExistente)));
        if (c.ficheroRuta)
            t.folder().write(QStringLiteral("Ruta_FCertificada.dat"),
                             QString::fromLatin1(c.ficheroRuta).arg(t.folder().path()).toUtf8());
        const QString firma = t.folder().file(QLatin1String(c.firma));

        LeerRutaFCertificada(t.app());

        const auto &r = t->state<RutasProgramaFirma>();
        EXPECT_EQ(r.RutaProgramaFirma, firma + QStringLiteral("/fcertificada.exe"));
        EXPECT_EQ(r.RutaEntradaFirma, firma + QStringLiteral("/input"));
        EXPECT_EQ(r.RutaSalidaFirma, firma + QStringLiteral("/output"));
        for (const char *sub : {"input", "output", "respuestas"})
            EXPECT_EQ(QDir(firma + u'/' + QLatin1String(sub)).exists(), c.creaSubcarpetas) << sub;
        EXPECT_FALSE(ExisteProgramaFirma(t.app()));
        // An unreadable file is dropped; without one the default is noted.
        EXPECT_EQ(t.folder().exists(QStringLiteral("Ruta_FCertificada.dat")), c.quedaFichero);
        const QByteArray nota = t.folder().read(QStringLiteral("Ruta_FCertificada_XXX.dat")).value_or(QByteArray());
        EXPECT_EQ(nota, c.ficheroRuta ? QByteArray() : (t.folder().file(QStringLiteral("fcertificada")) + QStringLiteral("\r\n")).toLocal8Bit());
        if (c.creaSubcarpetas) {
            t.folder().write(QString(firma).remove(0, t.folder().path().size() + 1) + QStringLiteral("/fcertificada.exe"), "x");
            EXPECT_TRUE(ExisteProgramaFirma(t.app()));
        }
    }
}

} // namespace
} // namespace tpv
