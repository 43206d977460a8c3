// The transfer settings the till reads from the transfers program's own
// file, and when it starts that program by itself.
#include "core/fechas.h"
#include "core/sistema.h"
#include "platform/connection.h"
#include "services/transferencias.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cierre.h"
#include "support/test_app.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

class Transferencias : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (const ProcesoEnMarcha &p : ProcesosEnMarcha(t.app()))
            DetieneProceso(t.app(), p.pid);
    }

    // "listabases.mdb" holding the rows, in this order.
    void lista(const QList<QPair<QString, QVariant>> &filas)
    {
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

TEST_F(Transferencias, TheSettingsAreReadInTheOrderOfTheirRows)
{
    const auto &st = t->state<EstadoTransferencias>();
    const auto &horas = t->state<HorasApagado>();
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

    t->state<ParametrosCierre>().ApagadoRapido = false;
    lista({{QStringLiteral("TRASF_DIA_EMITIR"), QStringLiteral("LX")},
           {QStringLiteral("TRASF_AUTO"), QStringLiteral("S")},
           {QStringLiteral("TRASF_APAGADO_HORAS"), QStringLiteral("tarde")},
           {QStringLiteral("TRASF_AUTOAPAGADO"), QStringLiteral("s")},
           {QStringLiteral("TRASF_CIERRE_CAJA"), QStringLiteral("s")}});
    LeeParametrosTransferencias(t.app());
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
    EXPECT_EQ(st.DiasTransferencia, QStringLiteral("LX"));
}

TEST_F(Transferencias, TheProgramStartsByItselfOnlyWhenTheTillStartsItAndOnATransferDay)
{
    // 5 March 2024, the test clock's day, is a Tuesday ("M").
    QFile f(t.folder().file(QStringLiteral("transferencias.exe")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\ntouch \"$0.run\"\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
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

} // namespace
