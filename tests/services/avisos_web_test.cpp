// The web notices of the tills: the oldest unread notice for the tills is
// asked once per poll, the cash machine's data lines are published, and ten
// failures stop the poll.
#include "services/avisos_web.h"

#include "core/avisos.h"
#include "core/mensajes.h"
#include "core/sistema.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_cajon_automatico.h"
#include "state/estado_avisos_web.h"
#include "support/test_app.h"
#include "support/test_database.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

class AvisosWebTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        t->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        t->state<AjustesCajonAutomatico>().CajonServidor = false;
    }

    // A notice as the central office writes it for the tills.
    void aviso(const char *texto, QDateTime enviado, bool leido = false, const char *tipo = "3")
    {
        db().execute(QStringLiteral("INSERT INTO AvisoWEB (NCAJA, DescripcionCaja, Aviso, Ver_TPV, Ver_Central, "
                                    "FechaEnvio, TIPO, LEIDO) VALUES ('0', 'CENTRAL', ?, ?, ?, ?, ?, ?)"),
                     {QString::fromUtf8(texto), true, false, enviado, QString::fromLatin1(tipo), leido});
    }

    // The question shown, answered yes or no.
    void responde(bool si, QString *texto)
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, si, texto](QDialog &d) {
            if (texto)
                *texto = t->state<EstadoDialogos>().TextoMensaje;
            if (si)
                d.accept();
            else
                d.reject();
        });
    }

    QStringList leidos()
    {
        QStringList l;
        db::Recordset rs = db().query(QStringLiteral("SELECT Aviso FROM AvisoWEB WHERE LEIDO <> 0 ORDER BY Aviso"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            l << rs.text(QStringLiteral("Aviso"));
        return l;
    }
};

TEST_P(AvisosWebTest, TheOldestUnreadNoticeIsAskedUntilConfirmed)
{
    const QDateTime ayer(QDate(2024, 3, 4), QTime(9, 0));
    aviso("Segundo aviso", ayer.addSecs(60));
    aviso("Primer aviso: cierre a las 23 h", ayer);
    aviso("Ya leído", ayer.addSecs(-60), true);
    aviso("Datos del cajón", ayer.addSecs(-120), false, "2");
    if (!isServer()) {
        // The desktop database keeps no notices for the tills: no question.
        RevisaAvisosWeb(t.app());
        EXPECT_EQ(leidos(), QStringList{QStringLiteral("Ya leído")});
        return;
    }
    QString visto;
    responde(false, &visto);
    RevisaAvisosWeb(t.app());
    EXPECT_EQ(visto, QStringLiteral("Primer aviso: cierre a las 23 h"));
    responde(true, &visto);
    RevisaAvisosWeb(t.app());
    EXPECT_EQ(visto, QStringLiteral("Primer aviso: cierre a las 23 h"));
    responde(true, &visto);
    RevisaAvisosWeb(t.app());
    EXPECT_EQ(visto, QStringLiteral("Segundo aviso"));
    EXPECT_EQ(leidos(), (QStringList{QStringLiteral("Primer aviso: cierre a las 23 h"), QStringLiteral("Segundo aviso"),
                                     QStringLiteral("Ya leído")}));
    RevisaAvisosWeb(t.app());  // nothing left: no question
}

// A typed message for the central office is stored on a server database,
// cut to its first 200 characters and with its apostrophes; a till alone
// on the desktop database refuses it (false), logged and counted.
TEST_P(AvisosWebTest, ATypedMessageIsStoredOnlyWhereTheCentralOfficeReadsIt)
{
    const QString texto = QStringLiteral("Falta cambio en l'oficina ") + QString(300, u'x');
    const bool grabado = GrabaMensajeWeb(t.app(), texto);
    db::Recordset rs = db().query(QStringLiteral("SELECT Aviso, TIPO, NCAJA, Ver_TPV, Ver_Central, LEIDO FROM AvisoWEB"));
    if (!isServer()) {
        EXPECT_FALSE(grabado);
        EXPECT_TRUE(rs.isEmpty());
        EXPECT_EQ(t->state<EstadoAvisosWeb>().ErroresAvisosWeb, 1);
        EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error en Mensajes Pendientes ")));
        return;
    }
    EXPECT_TRUE(grabado);
    ASSERT_FALSE(rs.isEmpty());
    EXPECT_EQ(rs.text(QStringLiteral("Aviso")), texto.left(200));
    EXPECT_EQ(rs.text(QStringLiteral("TIPO")), QStringLiteral("3"));
    EXPECT_EQ(rs.text(QStringLiteral("NCAJA")), QStringLiteral("1"));
    EXPECT_FALSE(rs.yes(QStringLiteral("Ver_TPV")));
    EXPECT_TRUE(rs.yes(QStringLiteral("Ver_Central")));
    EXPECT_FALSE(rs.yes(QStringLiteral("LEIDO")));
    EXPECT_EQ(t->state<EstadoAvisosWeb>().ErroresAvisosWeb, 0);
}

TEST_P(AvisosWebTest, ANoticeClosedByANewerQuestionStaysUnread)
{
    aviso("Cierre a las 23 h", QDateTime(QDate(2024, 3, 4), QTime(9, 0)));
    if (!isServer()) {
        RevisaAvisosWeb(t.app());  // no notices for the tills: no question
        EXPECT_TRUE(leidos().isEmpty());
        return;
    }
    QStringList vistos;
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, &vistos](QDialog &) {
        vistos << t->state<EstadoDialogos>().TextoMensaje;
        // Another window asks meanwhile and is answered yes: that yes is
        // not the notice's.
        responde(true, nullptr);
        EXPECT_TRUE(Pregunta(t.app(), QStringLiteral("¿Desea reconectar la balanza?")));
    });
    RevisaAvisosWeb(t.app());
    EXPECT_EQ(vistos, QStringList{QStringLiteral("Cierre a las 23 h")});
    EXPECT_TRUE(leidos().isEmpty());
}

TEST_P(AvisosWebTest, TheCashMachineDataFileReplacesThisComputersLines)
{
    if (!isServer())
        GTEST_SKIP() << "the notices live on the server database";
    t->state<AjustesCajonAutomatico>().CajonServidor = true;
    const auto fichero = [&](const QByteArray &contenido) {
        QFile f(t.folder().file(QStringLiteral("DatosCajonBase.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
    };
    const auto lineas = [&] {
        QStringList l;
        db::Recordset rs = db().query(
            QStringLiteral("SELECT Aviso FROM AvisoWEB WHERE TIPO = '2' AND DescripcionCaja = ? ORDER BY id"),
            {DameNombreEquipo(t.app())});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            l << rs.text(QStringLiteral("Aviso"));
        return l;
    };
    fichero("Billetes 20 \xc3\xa2\xe2\x80\x9a\xc2\xac: 12\r\n\r\nMonedas: 340\r\n");
    RevisaAvisosWeb(t.app());
    EXPECT_EQ(lineas(), (QStringList{QStringLiteral("Billetes 20 €: 12"), QStringLiteral("Monedas: 340")}));
    EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("DatosCajonBase.txt"))));
    fichero("Total: 1.250,00\n");
    RevisaAvisosWeb(t.app());
    EXPECT_EQ(lineas(), QStringList{QStringLiteral("Total: 1.250,00")});
    RevisaAvisosWeb(t.app());  // no file: the lines stay
    EXPECT_EQ(lineas(), QStringList{QStringLiteral("Total: 1.250,00")});
}

// A host name longer than the column: the lines go out under its first
// 20 characters, the earlier ones are replaced, and the file is taken.
TEST_P(AvisosWebTest, ALongComputerNamePublishesUnderItsFirstTwentyCharacters)
{
    if (!isServer())
        GTEST_SKIP() << "the notices live on the server database";
    t->state<AjustesCajonAutomatico>().CajonServidor = true;
    t->state<EstadoSistema>().NombreEquipoGuardado = QStringLiteral("tpv-barra-principal-terraza-01");
    const QString corto = QStringLiteral("tpv-barra-principal-");
    const QString ruta = t.folder().file(QStringLiteral("DatosCajonBase.txt"));
    const auto lineas = [&] {
        QStringList l;
        db::Recordset rs = db().query(
            QStringLiteral("SELECT Aviso FROM AvisoWEB WHERE TIPO = '2' AND DescripcionCaja = ? ORDER BY id"), {corto});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            l << rs.text(QStringLiteral("Aviso"));
        return l;
    };
    for (const char *contenido : {"Monedas: 340\n", "Total: 1.250,00\n"}) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenido);
        f.close();
        RevisaAvisosWeb(t.app());
        EXPECT_FALSE(QFile::exists(ruta)) << contenido;
    }
    EXPECT_EQ(lineas(), QStringList{QStringLiteral("Total: 1.250,00")});
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("Error al escribir datos avisosweb")));
}

TPV_ENGINE_TEST_SUITE(AvisosWebTest);

// A server database without the notices table: every poll fails.
class AvisosWebSinTablaTest : public test::EngineTest
{
protected:
    test::Schema schema() const override { return test::Schema::Empty; }
};

TEST_P(AvisosWebSinTablaTest, TenFailuresStopThePollForTheRun)
{
    test::TestApp t(connectionString());
    t->state<AjustesCajonAutomatico>().CajonServidor = false;
    for (int i = 0; i < 9; ++i)
        RevisaAvisosWeb(t.app());
    EXPECT_EQ(t->state<EstadoAvisosWeb>().ErroresAvisosWeb, 9);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error en Mensajes Pendientes")));
    EXPECT_FALSE(t.dayLog().contains(QStringLiteral("desactivamos")));
    for (int i = 0; i < 3; ++i)
        RevisaAvisosWeb(t.app());
    EXPECT_EQ(t->state<EstadoAvisosWeb>().ErroresAvisosWeb, 10);
    // The last line says so; no poll ran after it.
    EXPECT_TRUE(t.dayLog().trimmed().endsWith(QStringLiteral(" desactivamos avisos por mas de 10 errores")))
        << t.dayLog().toStdString();
}

// A typed message that cannot be stored says so (false), is logged and
// counted; it is still tried after the poll stopped.
TEST_P(AvisosWebSinTablaTest, AFailedTypedMessageIsLoggedAndCounted)
{
    test::TestApp t(connectionString());
    EXPECT_FALSE(GrabaMensajeWeb(t.app(), QStringLiteral("Falta cambio")));
    EXPECT_EQ(t->state<EstadoAvisosWeb>().ErroresAvisosWeb, 1);
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Error en Mensajes Pendientes ")));
    t->state<EstadoAvisosWeb>().ErroresAvisosWeb = 10;
    EXPECT_FALSE(GrabaMensajeWeb(t.app(), QStringLiteral("Falta cambio")));
    EXPECT_EQ(t->state<EstadoAvisosWeb>().ErroresAvisosWeb, 11);
    EXPECT_TRUE(t.dayLog().trimmed().endsWith(QStringLiteral(" desactivamos avisos por mas de 10 errores")));
}

TPV_SERVER_TEST_SUITE(AvisosWebSinTablaTest);

} // namespace
