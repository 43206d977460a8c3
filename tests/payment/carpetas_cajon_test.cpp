// The cash machine's folder settings and the flush of its exchange at the
// machine's start: the live data of the program folder and of the
// databases are never moved away.
#include "core/data_environment.h"
#include "core/mensajes.h"
#include "core/rutas_protegidas.h"
#include "payment/programa_cajon.h"
#include "state/ajustes_cajon_automatico.h"
#include "support/imprime_qstring.h"
#include "support/test_app.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tpv {
namespace {

// Both tests set CajonRuta and CajonRutaResult on the shared AjustesCajonAutomatico state and then
// call VaciaCarpetasCajon, which is given only the app and so takes the folders from there. One
// test names folders that hold live data and expects a notice, an empty answer from CarpetaCajon
// and no file moved. The other names a folder of the exchange's own and expects files to be moved
// or left by their names alone. The files are one-byte dummies, since only their place on disk is
// checked.
class CarpetasCajonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A desktop database outside the program folder, as Connection1 names it.
        base = datos.filePath(QStringLiteral("BASE2003.MDB"));
        escribe(base);
        t->state<DataEnvironment>().Connection1().setConnectionString(
            QStringLiteral("Provider=SQLite;Data Source=%1").arg(base));
    }

    // QFile::open creates no missing folders, so the parents are made first. The ASSERT leaves
    // only this helper on failure, not the test that called it.
    static void escribe(const QString &ruta)
    {
        QDir().mkpath(QFileInfo(ruta).absolutePath());
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }

    // Declared before t and so destroyed after it: the app is gone before the folder of its
    // database is deleted.
    QTemporaryDir datos;
    QString base;
    test::TestApp t;
};

TEST_F(CarpetasCajonTest, AFolderThatHoldsLiveDataIsRefusedAndNothingMoves)
{
    struct Caso {
        const char *nombre;
        QString ruta;
        const char *motivo;
        // Not always what ruta names: for the folder above the program, the order file still lies
        // in the program folder itself.
        QString carpeta;  // where a file the exchange would name lies
    };
    const QString programa = t.folder().path();
    // The '..' row only shows its danger once resolved: "cajon\..\" goes into cajon and out again,
    // which is the program folder.
    const Caso casos[] = {
        {"program folder as '.'", QStringLiteral("."), "es o contiene la carpeta del programa", programa},
        {"program folder by path", programa, "es o contiene la carpeta del programa", programa},
        {"a folder above it", QFileInfo(programa).absolutePath(), "es o contiene la carpeta del programa", programa},
        {"through '..'", QStringLiteral("cajon\\..\\"), "es o contiene la carpeta del programa", programa},
        {"the database's folder", datos.path(), "es o contiene la carpeta de una base de datos", datos.path()},
    };
    const QString vivo = t.folder().file(QStringLiteral("ParametrosLocales.mdb"));
    escribe(vivo);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        auto &aj = t->state<AjustesCajonAutomatico>();
        aj.CajonRuta = c.ruta;
        // With the result folder empty, the notice can only come from CAJON_RUTA, the setting it
        // must name.
        aj.CajonRutaResult.clear();
        // Even a file named as the exchange names its files stays.
        const QString orden = QDir(c.carpeta).filePath(QStringLiteral("I1203202_101010.txt"));
        escribe(orden);
        QString aviso;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        VaciaCarpetasCajon(t.app());
        t.dialogs().verifyAllShown();
        // Start and end are checked apart, leaving the wording of the path between them open.
        EXPECT_TRUE(aviso.startsWith(QStringLiteral("No se puede usar "))) << aviso.toStdString();
        EXPECT_TRUE(aviso.endsWith(QStringLiteral(" en CAJON_RUTA: ") + QString::fromUtf8(c.motivo))) << aviso.toStdString();
        EXPECT_TRUE(t.dayLog().contains(aviso));
        EXPECT_TRUE(QFile::exists(vivo));
        EXPECT_TRUE(QFile::exists(base));
        EXPECT_TRUE(QFile::exists(orden));
        // A refused setting gives an empty path, not the path as typed.
        EXPECT_TRUE(CarpetaCajon(t.app(), c.ruta).isEmpty());
        QFile::remove(orden);
    }
    // The database file itself is no folder for anything.
    EXPECT_EQ(MotivoRutaProtegida(t.app(), base), QStringLiteral("es un fichero de base de datos"));
}

TEST_F(CarpetasCajonTest, TheFlushMovesOnlyTheExchangesOwnFiles)
{
    auto &aj = t->state<AjustesCajonAutomatico>();
    aj.CajonRuta = QStringLiteral("cash");
    // The result folder lies inside cash, so moving cash as a whole would also carry off the
    // answers that must stay.
    aj.CajonRutaResult = QStringLiteral("cash\\result");
    const QString envio = t.folder().file(QStringLiteral("cash"));
    const QString respuesta = t.folder().file(QStringLiteral("cash/result"));
    struct Caso {
        QString carpeta;
        const char *fichero;
        bool movido;
    };
    // The extension alone does not decide: 1234.txt stays while I1203202_101010.txt goes.
    const Caso casos[] = {
        {envio, "I1203202_101010.txt", true},
        {envio, "X_xpoxcag.txt", true},
        {respuesta, "V_120324072_101010.OK", true},
        {respuesta, "P0503202_100000.KO", true},
        {envio, "BASE2003.MDB", false},
        {envio, "notas.doc", false},
        {respuesta, "log_050324.dat", false},
        {respuesta, "1234.txt", false},
    };
    for (const Caso &c : casos)
        escribe(c.carpeta + u'/' + QString::fromUtf8(c.fichero));

    VaciaCarpetasCajon(t.app());

    for (const Caso &c : casos) {
        SCOPED_TRACE(c.fichero);
        const QString nombre = QString::fromUtf8(c.fichero);
        // The two checks together tell a move from a copy or a deletion: a moved file is gone from
        // its folder and present in seg_CAJON, a kept one the reverse.
        EXPECT_EQ(QFile::exists(c.carpeta + u'/' + nombre), !c.movido);
        EXPECT_EQ(QFile::exists(t.folder().file(QStringLiteral("seg_CAJON/")) + nombre), c.movido);
    }
    // An accepted folder comes back absolute and with a closing slash, ready for a file name.
    EXPECT_EQ(CarpetaCajon(t.app(), aj.CajonRuta), envio + u'/');
}

} // namespace
} // namespace tpv
