/*
 * Checks the helpers that look for files in a folder and those that put the database name from
 * AjustesConexion into XML settings, in a single line or in a whole file. Each test makes its own
 * TestApp and works in its folder. The XML tests call EscribeNombreBaseEnXml and then read back
 * both the file and the day log, whose lines tell a change, an unchanged save and a failure apart.
 */
#include "core/ficheros_carpeta.h"

#include "state/ajustes_conexion.h"
#include "support/test_app.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace tpv {
namespace {

TEST(FicherosCarpeta, AFolderHasFilesOnlyWhenOneLiesDirectlyInIt)
{
    test::TestApp t;
    const QString carpeta = t.folder().file(QStringLiteral("actualizador/new"));
    // The rows share one folder and build on each other, so their order matters: nothing, an empty
    // folder, a file one level down, then a file directly inside. If the last row came earlier,
    // the later ones would still find its file.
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
        // Null leaves the disk alone and an empty path makes just the folder. The null test has to
        // come first, before the pointer is read.
        if (c.fichero && !*c.fichero)
            QDir().mkpath(carpeta);
        else if (c.fichero)
            t.folder().write(QString::fromLatin1(c.fichero), "x");
        EXPECT_EQ(HayFicherosEnCarpeta(carpeta), c.hay);
        EXPECT_EQ(CarpetaTieneFicheros(carpeta), c.hay);
    }
}

TEST(FicherosCarpeta, OnlyALineNamingDbNameBecomesTheDatabaseElement)
{
    test::TestApp t;
    t->state<AjustesConexion>().NombreBase = QStringLiteral("tpv\"2");
    // A matching line is rebuilt, not edited: its indentation goes, and even an XML comment that
    // mentions db_name turns into the setting. The quote inside the name is escaped so that it
    // cannot end the attribute.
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

TEST(FicherosCarpeta, TheDatabaseNameGoesIntoTheSecondAttributeOfTheFirstDbNameSetting)
{
    test::TestApp t;
    t->state<AjustesConexion>().NombreBase = QStringLiteral("bar<2>");
    const QString ruta = t.folder().file(QStringLiteral("app.config"));
    // The startup element ahead of appSettings is needed: a root whose single child is appSettings
    // is one of the failing cases in the last test.
    t.folder().write(QStringLiteral("app.config"),
                     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<configuration>\n  <startup/>\n  <appSettings>\n"
                     "    <!-- base -->\n    <add key=\"servidor\" value=\"s1\"/>\n"
                     "    <add key=\"db_name\" value=\"vieja\"/>\n    <add key=\"db_name\" value=\"otra\"/>\n"
                     "  </appSettings>\n</configuration>\n");
    EscribeNombreBaseEnXml(t.app(), ruta);
    const QString escrito = QString::fromUtf8(t.folder().read(QStringLiteral("app.config")).value_or(QByteArray()));
    EXPECT_TRUE(escrito.contains(QStringLiteral("<add key=\"db_name\" value=\"bar&lt;2&gt;\"/>"))) << escrito.toStdString();
    EXPECT_TRUE(escrito.contains(QStringLiteral("value=\"otra\""))) << "only the first match changes";
    EXPECT_TRUE(escrito.contains(QStringLiteral("value=\"s1\"")));
    EXPECT_TRUE(escrito.contains(QStringLiteral("<!-- base -->")));
    EXPECT_TRUE(escrito.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>"))) << escrito.toStdString();
    // The log shows the name as it was set, while the file holds it with its angle brackets
    // escaped.
    for (const char *linea : {"Editando Xml", "load direccion  Xml ", "Encontrado db_name", "Modificado db_name bar<2>",
                              "Xml Salvado"})
        EXPECT_TRUE(t.dayLog().contains(QString::fromLatin1(linea))) << linea;
}

// Settings with no database key: nothing is changed, the file is still
// written back and that is logged.
TEST(FicherosCarpeta, AnXmlFileWithoutDbNameIsSavedAsItWas)
{
    test::TestApp t;
    t->state<AjustesConexion>().NombreBase = QStringLiteral("nueva");
    const QString ruta = t.folder().file(QStringLiteral("app.config"));
    t.folder().write(QStringLiteral("app.config"),
                     "<?xml version=\"1.0\"?>\n<configuration>\n  <startup/>\n  <appSettings>\n"
                     "    <add key=\"dbname\" value=\"vieja\"/>\n  </appSettings>\n</configuration>\n");
    EscribeNombreBaseEnXml(t.app(), ruta);
    const QString escrito = QString::fromUtf8(t.folder().read(QStringLiteral("app.config")).value_or(QByteArray()));
    EXPECT_TRUE(escrito.contains(QStringLiteral("<add key=\"dbname\" value=\"vieja\"/>"))) << escrito.toStdString();
    EXPECT_FALSE(escrito.contains(QStringLiteral("nueva")));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Xml Salvado")));
    // A missing key is no error. The save line without the found line is what tells this outcome
    // from a real change.
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Encontrado db_name")));
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Error al editar el xml")));
}

TEST(FicherosCarpeta, AnXmlFileThatCannotBeEditedIsLoggedAndLeftAsItWas)
{
    test::TestApp t;
    const struct {
        const char *paso;
        const char *contenido; // nullptr: no file
    } casos[] = {
        {"no existe", nullptr},
        {"mal formado", "<?xml version=\"1.0\"?><configuration><appSettings>"},
        {"sin nodo de ajustes", "<?xml version=\"1.0\"?><configuration><appSettings/></configuration>"},
        {"db_name sin segundo atributo", "<?xml version=\"1.0\"?><c><a/><s><add key=\"db_name\"/></s></c>"},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.paso);
        // Each case gets its own file, c1.config to c4.config, because the log is shared: the path
        // in the message ties the error to its case.
        const QString nombre = QStringLiteral("c%1.config").arg(++n);
        const QString ruta = t.folder().file(nombre);
        if (c.contenido)
            t.folder().write(nombre, c.contenido);
        EscribeNombreBaseEnXml(t.app(), ruta);
        EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error al editar el xml ") + ruta));
        // Compared byte for byte. The last row is well-formed XML, so it also shows that a failure
        // after parsing leaves the file unwritten.
        if (c.contenido)
            EXPECT_EQ(t.folder().read(nombre).value_or(QByteArray()), QByteArray(c.contenido));
        else
            EXPECT_FALSE(QFileInfo::exists(ruta));
    }
}

} // namespace
} // namespace tpv
