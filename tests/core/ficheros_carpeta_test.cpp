#include "core/ficheros_carpeta.h"

#include "state/ajustes_conexion.h"
#include "support/test_app.h"

#include <QDir>
#include <gtest/gtest.h>

namespace tpv {
namespace {

TEST(FicherosCarpeta, AFolderHasFilesOnlyWhenOneLiesDirectlyInIt)
{
    test::TestApp t;
    const QString carpeta = t.folder().file(QStringLiteral("actualizador/new"));
    const struct {
        const char *paso;
        const char *fichero;  // written before asking, or none
        bool hay;
    } casos[] = {
        {"no existe", nullptr, false},
        {"vacia", "", false},
        {"solo una subcarpeta", "actualizador/new/sub/x.bin", false},
        {"un fichero", "actualizador/new/tpv", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.paso);
        if (c.fichero && !*c.fichero)
            QDir().mkpath(carpeta);
        else if (c.fichero)
            t.folder().write(QString::fromLatin1(c.fichero), "x");
        EXPECT_EQ(HayFicherosEnCarpeta(carpeta), c.hay);
        EXPECT_EQ(CarpetaTieneFicheros(carpeta), c.hay);
    }
}

TEST(FicherosCarpeta, CopyingPicturesLogsAMissingSourceAndGivesAnEmptyText)
{
    test::TestApp t;
    t.folder().write(QStringLiteral("img/a/b.png"), "png");
    EXPECT_TRUE(CopiaImagenes(t.app(), t.folder().file(QStringLiteral("img")), t.folder().file(QStringLiteral("copia")))
                    .isEmpty());
    EXPECT_EQ(t.folder().read(QStringLiteral("copia/a/b.png")).value_or(QByteArray()), QByteArray("png"));
    const QString falta = t.folder().file(QStringLiteral("falta"));
    EXPECT_TRUE(CopiaImagenes(t.app(), falta, t.folder().file(QStringLiteral("copia"))).isEmpty());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("no se puede copiar ") + falta));
}

TEST(FicherosCarpeta, OnlyALineNamingDbNameBecomesTheDatabaseElement)
{
    test::TestApp t;
    t->state<AjustesConexion>().NombreBase = QStringLiteral("tpv\"2");
    const struct {
        const char *linea, *resultado;
    } casos[] = {
        {"<add key=\"dbname\" value=\"x\" />", "<add key=\"dbname\" value=\"x\" />"},
        {"<!-- db_name antiguo -->", "<add key=\"db_name\" value=\"tpv&quot;2\" />"},
        {"  <add key=\"db_name\" value=\"viejo\"/>", "<add key=\"db_name\" value=\"tpv&quot;2\" />"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CambiaLineaNombreBase(t.app(), QString::fromLatin1(c.linea)), QString::fromLatin1(c.resultado)) << c.linea;
}

} // namespace
} // namespace tpv
