// A till fresh from `tpv --crear-base`: without the demo its printers and
// drawer stay unset, so nothing is written blindly to the first serial
// port; the demo bar keeps its PDF printer.
#include "caja_demo.h"
#include "startup/parametros_locales.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tpv {
namespace {

struct CasoBaseNueva {
    bool demo;
    const char *impresora;  // PUERTOTICKET, IMPRESORAFACTURA and IMPRESORAALBARANES
    const char *cajon;
};

class RecorridoBaseNueva : public ::testing::TestWithParam<CasoBaseNueva> {};

TEST_P(RecorridoBaseNueva, TheLocalSettingsNameOnlyDevicesTheInstallerSet)
{
    QTemporaryDir carpeta, registro;
    ASSERT_TRUE(carpeta.isValid() && registro.isValid());
    const QString error = test::CreaBase(carpeta.path(), registro.path(),
                                         GetParam().demo ? QStringList{QStringLiteral("--demo")} : QStringList{});
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    test::DialogScript *dialogos = nullptr;
    QStringList energia;
    auto app = test::AbreCajaDemo(carpeta.path(), registro.path(), dialogos, energia);
    // The start's steps on the local settings, its built-in defaults included.
    PreparaParametrosLocales(*app);
    AbreConexionLocal(*app);
    CargaParametrosLocalesDefecto(*app);
    db::Recordset rs = LeeTablaParametrosLocales(*app);
    RecorreParametrosLocales(*app, rs);
    const auto &imp = app->state<AjustesImpresoras>();
    const QString impresora = QString::fromUtf8(GetParam().impresora);
    EXPECT_EQ(imp.PuertoTicket, impresora);
    EXPECT_EQ(imp.ImpresoraFactura, impresora);
    EXPECT_EQ(imp.ImpresoraAlbaranes, impresora);
    EXPECT_EQ(app->state<AjustesDispositivos>().PuertoCajon, QString::fromUtf8(GetParam().cajon));
    if (!GetParam().demo) {
        EXPECT_TRUE(imp.PuertoAnulacion.isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Bases, RecorridoBaseNueva,
                         ::testing::Values(CasoBaseNueva{false, "", ""}, CasoBaseNueva{true, "ARCHIVOPDF", "COM1"}));

} // namespace
} // namespace tpv
