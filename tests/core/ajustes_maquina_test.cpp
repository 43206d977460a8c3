/*
 * Holds the machine settings to the file, section, key and default that a table spells out, and
 * checks reading and writing in both directions. The first test takes the declared settings one by
 * one through their Ajuste objects; the second goes through the functions that take a key made at
 * run time.
 */
#include "core/ajustes_maquina.h"

#include "support/test_app.h"

#include <gtest/gtest.h>

namespace {

using tpv::Ajuste;

// Tills already in use keep their settings files: each setting is read from
// the file, section and key it had, and stays in that file when written.
struct AjusteGuardado {
    // Points to a global setting; the table does not own it.
    const Ajuste<QString> *ajuste;
    const char *seccion;
    const char *clave;
    const char *defecto;
};

// The places are written out as literals and not asked of the settings, so renaming a section or
// key in the program fails here.
const AjusteGuardado kAjustes[] = {
    {&tpv::kAjusteDinero, "ValoresDefecto", "Dinero", "SI"},
    {&tpv::kAjusteReciboCaja, "ValoresDefecto", "ReciboCaja", "SI"},
    {&tpv::kAjusteCajasZeta, "ValoresDefecto", "CajasZeta", ""},
    {&tpv::kAjusteNuevosDatos, "ValoresDefecto", "NUEVOSDATOS", "NO"},
    {&tpv::kAjusteLugarServicio, "ValoresDefecto", "LugarServicio", "X"},
    {&tpv::kAjusteImprimirReciboCliente, "ValoresDefecto", "ImprimirReciboCliente", "NO"},
    {&tpv::kAjusteCajonAutomatico, "ValoresDefecto", "CajonAutomatico", ""},
    {&tpv::kAjusteCodigoMaestro, "ValoresDefecto", "CodigoMaestro", ""},
    {&tpv::kAjusteMarcaDefectos, "ValoresDefecto", "UltimaActualizacion", "0"},
    {&tpv::kAjustePrecioBalanza, "ValoresDefecto", "PRECIO_BALANZA", ""},
    {&tpv::kAjusteHostInternet, "Instalacion", "HostInternet", "8.8.8.8:53"},
    {&tpv::kAjusteClaveAccesoDefecto, "Instalacion", "ClaveAccesoDefecto", "1234"},
};

TEST(AjustesMaquina, ReadTheFileSectionAndKeyTheTillsAlreadyHave)
{
    for (const AjusteGuardado &a : kAjustes) {
        SCOPED_TRACE(a.clave);
        // A new application for each row: the default can be seen only while nothing has been
        // saved.
        tpv::test::TestApp t;
        // Has to come before the save below, which hides the default.
        EXPECT_EQ(a.ajuste->lee(t.app()), QString::fromUtf8(a.defecto));
        // Written by an older till, letter case as typed.
        ASSERT_TRUE(t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(a.seccion),
                                                     QLatin1String(a.clave), QStringLiteral("TurboAuto b")));
        EXPECT_EQ(a.ajuste->lee(t.app()), QStringLiteral("TurboAuto b"));
        // An empty value stays empty: it is not the missing key's default.
        ASSERT_TRUE(a.ajuste->guarda(t.app(), QString()));
        // The "?" would come back if the key were missing, so an empty answer proves that the key
        // was written with an empty value.
        EXPECT_EQ(t->machineSettings().getSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(a.seccion),
                                                  QLatin1String(a.clave), QStringLiteral("?")),
                  QString());
    }
}

// A key is found in any letter case, "basecaja2" for "BaseCaja2", while the list of keys gives it
// as it was written.
TEST(AjustesMaquina, RunTimeKeysShareTheFile)
{
    tpv::test::TestApp t;
    ASSERT_TRUE(tpv::GuardaAjuste(t.app(), tpv::kSeccionInstalacion, QStringLiteral("BaseCaja2"), QStringLiteral("Ab1")));
    EXPECT_EQ(tpv::LeeAjuste(t.app(), tpv::kSeccionInstalacion, QStringLiteral("basecaja2")), QStringLiteral("Ab1"));
    EXPECT_TRUE(tpv::ClavesAjuste(t.app(), tpv::kSeccionInstalacion).contains(QStringLiteral("BaseCaja2")));
    EXPECT_EQ(tpv::FicheroAjustes(t.app()), t->machineSettings().filePath(QStringLiteral("ZeltRestaurantes")));
}

} // namespace
