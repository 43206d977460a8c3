// The updater hand-off: a waiting version is installed only when its list
// of SHA-256 digests covers every file and the list itself is one this
// installation trusts; the updater, a stand-in program, is started with an
// argument list after the closing steps. The question screen's countdown.
#include "services/actualizador.h"

#include "core/ajustes_maquina.h"
#include "core/data_environment.h"
#include "services/buzon_email.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace tpv;
using platform::ScriptedDialogs;

QByteArray sha(const QByteArray &d) { return QCryptographicHash::hash(d, QCryptographicHash::Sha256).toHex(); }

class ActualizadorTest : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        kAjusteCodigoInstalacion.guarda(t.app(), QStringLiteral("BAR7"));
        QDir(t.folder().path()).mkpath(QStringLiteral("actualizador/new"));
        const QString updater = ProgramaActualizador(t.app());
        QFile f(updater);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"$0.tmp\"\nmv \"$0.tmp\" \"$0.args\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    void nuevo(const QString &nombre, const QByteArray &datos)
    {
        ASSERT_TRUE(t.folder().write(QStringLiteral("actualizador/new/") + nombre, datos));
    }

    // The list of the version; trusted by the installation when asked.
    void lista(const QByteArray &texto, bool confiable)
    {
        nuevo(QStringLiteral("actualizacion.sha256"), texto);
        if (confiable)
            GuardaAjuste(t.app(), "Actualizador", QStringLiteral("Confiables"),
                         QStringLiteral("0000;") + QString::fromLatin1(sha(texto)));
    }
};

TEST_P(ActualizadorTest, OnlyAVersionThatChecksIsHandedToTheUpdater)
{
    const QByteArray programa("nuevo programa\x00\x01", 16);
    nuevo(QStringLiteral("tpv"), programa);
    EXPECT_TRUE(HayActualizacionPendiente(t.app()));
    EXPECT_FALSE(VerificaActualizacion(t.app()).isEmpty());  // no list

    const QByteArray buena = sha(programa) + "  tpv\n";
    lista(buena, false);
    EXPECT_FALSE(VerificaActualizacion(t.app()).isEmpty());  // not trusted

    lista(sha("otro") + "  tpv\n", true);
    EXPECT_FALSE(VerificaActualizacion(t.app()).isEmpty());  // digest differs

    lista(buena, true);
    nuevo(QStringLiteral("extra.so"), "x");
    EXPECT_FALSE(VerificaActualizacion(t.app()).isEmpty());  // a file the list does not cover
    QFile::remove(t.folder().file(QStringLiteral("actualizador/new/extra.so")));

    lista(sha(programa) + "  ../tpv\n", true);
    EXPECT_FALSE(VerificaActualizacion(t.app()).isEmpty());  // a name outside the folder

    // A refused version is told and logged; the updater is not started.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), ScriptedDialogs::accept());
    EXPECT_FALSE(LanzaActualizacion(t.app()));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("Actualizacion rechazada: ")));
    EXPECT_FALSE(t.folder().exists(QStringLiteral("actualizador/palvo.actualizador.args")));
    EXPECT_TRUE(t->state<DataEnvironment>().Connection1().isOpen());

    lista(buena, true);
    EXPECT_EQ(VerificaActualizacion(t.app()), QString());
    EXPECT_TRUE(LanzaActualizacion(t.app()));
    EXPECT_FALSE(t->state<DataEnvironment>().Connection1().isOpen());  // closing steps first
    const QString args = t.folder().file(QStringLiteral("actualizador/palvo.actualizador.args"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(args); }, 5000));
    const QStringList recibidos = QString::fromUtf8(t.folder().read(QStringLiteral("actualizador/palvo.actualizador.args"))
                                                        .value_or(QByteArray()))
                                      .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(recibidos.size(), 3);
    EXPECT_EQ(recibidos.at(0), QStringLiteral("BAR7"));
    EXPECT_EQ(recibidos.at(1), QStringLiteral("actualizar"));
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("procesando la descarga")));
}

// A link in the waiting version, or a name in its list with a path, makes
// the whole version refused, even when every digest matches: the updater
// would otherwise read or write outside its folder.
TEST_P(ActualizadorTest, AVersionHoldingALinkOrAPathIsRefusedWhole)
{
    const QByteArray programa("nuevo programa");
    nuevo(QStringLiteral("tpv"), programa);
    const QString carpeta = CarpetaActualizacionNueva(t.app());
    const QByteArray destino("fuera del paquete");
    ASSERT_TRUE(t.folder().write(QStringLiteral("fuera.txt"), destino));
    const struct {
        const char *nombre;
        std::function<void()> prepara;
        QByteArray lista;
    } casos[] = {
        {"a link to a file outside, listed with the file's digest",
         [&] { QFile::link(t.folder().file(QStringLiteral("fuera.txt")), carpeta + QStringLiteral("/datos.txt")); },
         sha(programa) + "  tpv\n" + sha(destino) + "  datos.txt\n"},
        {"a broken link, not listed",
         [&] { QFile::link(QStringLiteral("/no/existe"), carpeta + QStringLiteral("/roto")); }, sha(programa) + "  tpv\n"},
        {"an absolute path", [] {}, sha(programa) + "  tpv\n" + sha(destino) + "  /etc/tpv.conf\n"},
        {"a path up the tree", [] {}, sha(programa) + "  tpv\n" + sha(destino) + "  ..\\fuera.txt\n"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        c.prepara();
        lista(c.lista, true);
        EXPECT_FALSE(VerificaActualizacion(t.app()).isEmpty());
        QFile::remove(carpeta + QStringLiteral("/datos.txt"));
        QFile::remove(carpeta + QStringLiteral("/roto"));
    }
    lista(sha(programa) + "  tpv\n", true);
    EXPECT_EQ(VerificaActualizacion(t.app()), QString());
}

TPV_ENGINE_TEST_SUITE(ActualizadorTest);

TEST(FRmActualizaDescargaMsgScreen, TheCountdownAnswersYesByItself)
{
    test::TestApp t;
    FRmActualizaDescargaMsg p(t.app());
    p.EsError = true;
    p.mensajetiempo = QStringLiteral("Hay una nueva versión , ¿desea descargarla?");
    t.dialogs().expect(QStringLiteral("FRmActualizaDescargaMsg"), [&](QDialog &) {
        EXPECT_FALSE(p.Command1->isVisible());
        EXPECT_EQ(p.Label2->text(), p.mensajetiempo);
        for (int i = 0; i < 10; ++i)
            p.Timer1_Timer();
        EXPECT_EQ(p.Label1->text(), QStringLiteral("Auto pulsacion de SI en 1 segundos"));
        EXPECT_TRUE(p.isVisible());
        p.Timer1_Timer();
        EXPECT_EQ(p.Label1->text(), QStringLiteral("Auto pulsacion de SI en 0 segundos"));
    });
    t->dialogs().show(p);
    EXPECT_TRUE(p.Solucion);
}

TEST(FRmActualizaDescargaMsgScreen, TheAnswerKeysShowTheTickAndTheCross)
{
    test::TestApp t;
    FRmActualizaDescargaMsg p(t.app());
    const QPixmap si = ui::FrmDibujosMesas::ImageList48(45);
    const QPixmap no = ui::FrmDibujosMesas::ImageList48(46);
    ASSERT_FALSE(si.isNull());
    ASSERT_FALSE(no.isNull());
    EXPECT_EQ(p.Command1->picture().toImage(), si.toImage());
    EXPECT_EQ(p.Command2->picture().toImage(), no.toImage());
}

} // namespace
