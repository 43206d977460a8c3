// The transfer settings the till reads from the transfers program's own
// file, and when it starts that program by itself.
#include "core/ajustes_maquina.h"
#include "core/data_environment.h"
#include "core/fechas.h"
#include "core/mensajes.h"
#include "core/sistema.h"
#include "platform/connection.h"
#include "services/transferencias.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cierre.h"
#include "support/test_app.h"
#include "ui/frm_mensaje_tiempo.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Runs the transfer settings reader, the automatic start, the program launcher and the shutdown
// request against a TestApp whose folder stands in for the till's. The path is the same in each
// test: lista() writes listabases.mdb, a service function is called with t.app(), and the result
// is read from the shared state objects, the file itself, or a marker left by a shell script named
// transferencias.exe. The rows have to be written before the call, since the functions read or
// update whatever the file then holds.
class Transferencias : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // One script below sleeps for 30 seconds, so a process still listed for this application
        // is stopped here and doesn't outlive its test.
        for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
            DetieneProceso(t.app(), p.pid);
    }

    // "listabases.mdb" holding the rows, in this order.
    void lista(const QList<QPair<QString, QVariant>> &filas)
    {
        // Each call replaces the file. Without the removal, a second call in one test would meet
        // the existing parametros table at CREATE TABLE and leave the earlier rows in place.
        QFile::remove(t.folder().file(QStringLiteral("listabases.mdb")));
        auto cadena = db::ConnectionString::desktop(t.folder().file(QStringLiteral("listabases.mdb")), QString());
        cadena.setValue(QStringLiteral("Create"), QStringLiteral("True"));
        auto c = db::openConnection(cadena);
        c->execute(QStringLiteral("CREATE TABLE parametros (Codigo text, Valor text)"));
        for (const auto &f : filas)
            c->execute(QStringLiteral("INSERT INTO parametros (Codigo, Valor) VALUES (?, ?)"), {f.first, f.second});
    }

    test::TestApp t;
};

// Gives the same five codes twice in different orders. A row's effect depends on what was read
// before it, so the same "S" for TRASF_AUTO ends as false in the first list and true in the
// second.
TEST_F(Transferencias, TheSettingsAreReadInTheOrderOfTheirRows)
{
    const auto &st = t->state<EstadoTransferencias>();
    const auto &horas = t->state<HorasApagado>();
    // The hours are split at the hyphen and trimmed: " 21:30 - 6:15 " gives "21:30" and "6:15".
    lista({{QStringLiteral("TRASF_APAGADO_HORAS"), QStringLiteral(" 21:30 - 6:15 ")},
           {QStringLiteral("TRASF_AUTO"), QStringLiteral("S")},
           {QStringLiteral("TRASF_DIA_EMITIR"), QStringLiteral("")},
           {QStringLiteral("TRASF_AUTOAPAGADO"), QStringLiteral("S")},
           {QStringLiteral("TRASF_CIERRE_CAJA"), QStringLiteral("N")}});
    LeeParametrosTransferencias(t.app());
    EXPECT_EQ(horas.HoraInicioApagado, QStringLiteral("21:30"));
    EXPECT_EQ(horas.HoraFinApagado, QStringLiteral("6:15"));
    EXPECT_FALSE(st.TransferenciaAutomatica);  // the empty days came after it
    EXPECT_TRUE(t->state<ParametrosCierre>().ApagadoRapido);
    EXPECT_TRUE(st.TrasfCierreCaja);  // the quick shutdown was on when it was read

    // The first read left this on, and with it on even "N" gave a true TrasfCierreCaja. Cleared,
    // the lower-case "s" values below are judged by themselves: neither counts as "S".
    t->state<ParametrosCierre>().ApagadoRapido = false;
    lista({{QStringLiteral("TRASF_DIA_EMITIR"), QStringLiteral("LX")},
           {QStringLiteral("TRASF_AUTO"), QStringLiteral("S")},
           {QStringLiteral("TRASF_APAGADO_HORAS"), QStringLiteral("tarde")},
           {QStringLiteral("TRASF_AUTOAPAGADO"), QStringLiteral("s")},
           {QStringLiteral("TRASF_CIERRE_CAJA"), QStringLiteral("s")}});
    LeeParametrosTransferencias(t.app());
    // "tarde" holds no pair of hours, so 20:00 and 5:00 replace the 21:30 and 6:15 of the first
    // read.
    EXPECT_EQ(horas.HoraInicioApagado, QStringLiteral("20:00"));
    EXPECT_EQ(horas.HoraFinApagado, QStringLiteral("5:00"));
    EXPECT_TRUE(st.TransferenciaAutomatica);
    EXPECT_EQ(st.DiasTransferencia, QStringLiteral("LX"));
    EXPECT_FALSE(t->state<ParametrosCierre>().ApagadoRapido);
    EXPECT_FALSE(st.TrasfCierreCaja);

    // Offline the file is not read.
    lista({{QStringLiteral("TRASF_DIA_EMITIR"), QStringLiteral("D")}});
    t->state<AjustesConexion>().ModoOffline = true;
    LeeParametrosTransferencias(t.app());
    // Had the file been read, its only row would have changed "LX" to "D".
    EXPECT_EQ(st.DiasTransferencia, QStringLiteral("LX"));
}

// Each of the first two calls fails one condition, the communication type and then the day. The
// starting case comes last because the marker file is never removed: after one start, arrancado()
// would report true for each later call.
TEST_F(Transferencias, TheProgramStartsByItselfOnlyWhenTheTillStartsItAndOnATransferDay)
{
    // 5 March 2024, the test clock's day, is a Tuesday ("M").
    QFile f(t.folder().file(QStringLiteral("transferencias.exe")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script creates its own path plus ".run", which is the proof of a start the test looks
    // for.
    f.write("#!/bin/sh\ntouch \"$0.run\"\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    // Returns as soon as the marker exists. The cases expecting no start wait out their 200 ms,
    // while the real start may take up to 5 seconds.
    const auto arrancado = [&](int ms) {
        return QTest::qWaitFor([&] { return QFile::exists(t.folder().file(QStringLiteral("transferencias.exe.run"))); }, ms);
    };
    lista({{QStringLiteral("TRASF_DIA_EMITIR"), QStringLiteral("M")}});
    CompruebaTransferenciaAutomatica(t.app());  // TipoComunicacion unset: 1
    EXPECT_FALSE(arrancado(200));
    t->machineSettings().saveSetting(QStringLiteral("Transferencias"), QStringLiteral("ValoresDefecto"),
                                     QStringLiteral("TipoComunicacion"), QStringLiteral("3"));
    lista({{QStringLiteral("TRASF_DIA_EMITIR"), QStringLiteral("LXJ")}});
    CompruebaTransferenciaAutomatica(t.app());
    EXPECT_FALSE(arrancado(200));
    lista({{QStringLiteral("TRASF_DIA_EMITIR"), QStringLiteral("M")}});
    CompruebaTransferenciaAutomatica(t.app());
    EXPECT_TRUE(arrancado(5000));
}

// The program is not started again while any process of that name runs on
// the machine, whoever started it; an unreadable process table starts
// nothing and is logged.
TEST_F(Transferencias, TheProgramIsStartedOnlyWhenNoneRunsOnTheMachine)
{
    QFile f(t.folder().file(QStringLiteral("transferencias.exe")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Appends one line per start, so starts can be counted, and then sleeps so that the second
    // call still finds the process running.
    f.write("#!/bin/sh\necho x >> \"$0.run\"\nsleep 30\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    const QString marca = t.folder().file(QStringLiteral("transferencias.exe.run"));
    const auto arranques = [&] {
        QFile m(marca);
        return m.open(QIODevice::ReadOnly) ? m.readAll().count('\n') : 0;
    };
    // Another process of that name, in the machine's process table.
    t.folder().write(QStringLiteral("proc/4321/cmdline"), QByteArray("/opt/tpv/Transferencias.EXE") + '\0' + "-auto" + '\0');
    // The listed name differs in case and carries a path and an argument, yet it has to count as
    // the same program.
    t->state<TablaProcesos>().raiz = t.folder().file(QStringLiteral("proc"));
    ArrancaTransferencias(t.app());
    // This folder is never created, which makes the process table unreadable.
    t->state<TablaProcesos>().raiz = t.folder().file(QStringLiteral("sin_tabla"));
    ArrancaTransferencias(t.app());
    EXPECT_TRUE(t.dayLog().contains(QStringLiteral("problema al buscar el proceso trasferencias")));
    QTest::qWait(200);
    EXPECT_EQ(arranques(), 0);
    // None running: started once; a second call finds it running.
    t->state<TablaProcesos>().raiz = QStringLiteral("/proc");
    ArrancaTransferencias(t.app());
    // The first line must be written before the next call; otherwise the second start would be
    // tested against a process that may not be up yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return arranques() == 1; }, 5000));
    ArrancaTransferencias(t.app());
    QTest::qWait(200);
    EXPECT_EQ(arranques(), 1);
}

// A transfer asked for at shutdown: a minute from now, to the minute, in
// the transfers program's file; the new-data mark unless the quick
// shutdown is on, the last-sent day cleared, and the operator told not to
// switch off. Offline the file is not touched.
TEST_F(Transferencias, ATransferIsAskedForAMinuteFromNow)
{
    // One minute after 23:59:42 is 00:00:42 of the next day; with the seconds dropped the stored
    // text is "00:00:00".
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 42)));
    for (const bool rapido : {false, true}) {
        SCOPED_TRACE(rapido);
        lista({{QStringLiteral("TRASF_ENVIOHORA"), QStringLiteral("")}});
        // Put back to "NO" on each turn, so "TURBOAUTO" can only come from this call.
        kAjusteNuevosDatos.guarda(t.app(), QStringLiteral("NO"));
        t->state<ParametrosCierre>().ApagadoRapido = rapido;
        QString aviso;
        bool masTiempo = false;
        // The texts are read while the dialog is open, before accept() lets ProgramaTransferencia
        // go on.
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
            aviso = t->state<EstadoDialogos>().TextoMensaje;
            masTiempo = t->state<EstadoFrmMensajeTiempo>().MasTiempo;
            d.accept();
        });
        ProgramaTransferencia(t.app());
        t.dialogs().verifyAllShown();
        EXPECT_EQ(aviso, QStringLiteral("En breve se iniciara la trasferencia\r** NO APAGUE EL EQUIPO **"));
        EXPECT_TRUE(masTiempo);
        auto c = db::openConnection(
            db::ConnectionString::desktop(t.folder().file(QStringLiteral("listabases.mdb")), QString()));
        EXPECT_EQ(c->query(QStringLiteral("SELECT Valor FROM parametros WHERE Codigo = 'TRASF_ENVIOHORA'"))
                      .text(QStringLiteral("Valor")),
                  QStringLiteral("00:00:00"));
        EXPECT_EQ(kAjusteNuevosDatos.lee(t.app()), rapido ? QStringLiteral("NO") : QStringLiteral("TURBOAUTO"));
        EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("transferencias"), QStringLiteral("ValoresDefecto"),
                                                  QStringLiteral("DiaUltimoEnvio"), QString()),
                  QStringLiteral("01/01/2000"));
        EXPECT_FALSE(t->state<DataEnvironment>().Connection5().isOpen());
    }
    lista({{QStringLiteral("TRASF_ENVIOHORA"), QStringLiteral("")}});
    // No dialog is expected in this last part, and the row keeps its empty value.
    t->state<AjustesConexion>().ModoOffline = true;
    ProgramaTransferencia(t.app());
    auto c = db::openConnection(
        db::ConnectionString::desktop(t.folder().file(QStringLiteral("listabases.mdb")), QString()));
    EXPECT_EQ(c->query(QStringLiteral("SELECT Valor FROM parametros WHERE Codigo = 'TRASF_ENVIOHORA'"))
                  .text(QStringLiteral("Valor")),
              QString());
}

} // namespace
