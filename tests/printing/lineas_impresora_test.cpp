// The receipt port's lines: a job that loses a line or its port on the way
// says so with the failure's reason, never that it printed.
#include "printing/lineas_impresora.h"

#include "impresora_prueba.h"
#include "platform/device_ports.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_impresoras.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace tpv {
namespace {

struct CasoPuerto {
    const char *nombre;
    const char *dispositivo;  // empty: the test's file
    QStringList lineas;
    bool sinFicherosTrasPausa;  // during the pause the file stops being a port
    const char *error;          // empty: printed
};

void PrintTo(const CasoPuerto &c, std::ostream *os) { *os << c.nombre; }

class LineasPuerto : public ::testing::TestWithParam<CasoPuerto> {};

TEST_P(LineasPuerto, AFailureIsToldAndNeverReportedAsPrinted)
{
    const CasoPuerto &c = GetParam();
    test::ImpresoraPrueba impresora;
    App &app = impresora.app();
    app.state<AjustesImpresoras>().PuertoTicket = *c.dispositivo ? QString::fromLatin1(c.dispositivo) : impresora.ruta();
    // No cut: nothing written after the last line hides how the job ended.
    app.state<AjustesImpresoras>().ModeloImpresora = QStringLiteral("SINCORTE");
    app.state<AjustesImpresion>().PausaImpresion = 20;
    if (c.sinFicherosTrasPausa)
        QTimer::singleShot(0, [&app] {
            app.machineSettings().saveSetting(QLatin1String(platform::kSettingsApplication),
                                              QLatin1String(platform::kPortsSection),
                                              QLatin1String(platform::kFilesAsPortsKey), QStringLiteral("N"));
        });
    QString error;
    const bool ok = ImprimeLineasPuerto(app, c.lineas, error);
    if (!*c.error) {
        EXPECT_TRUE(ok) << error.toStdString();
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        EXPECT_EQ(test::ImpresoraPrueba::trasInicio(impresora.leida()), QByteArray("uno\r\ndos\r\n"));
        return;
    }
    EXPECT_FALSE(ok);
    EXPECT_TRUE(error.startsWith(QString::fromLatin1(c.error))) << error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, LineasPuerto,
    ::testing::Values(
        CasoPuerto{"Impreso", "", {QStringLiteral("uno"), ReabrePuertoX(), QStringLiteral("dos")}, false, ""},
        CasoPuerto{"NoSeAbre", "/no-existe/impresora", {QStringLiteral("uno")}, false, "No se puede abrir el dispositivo"},
        CasoPuerto{"NoTomaBytes", "/dev/full", {QStringLiteral("uno"), QStringLiteral("dos")}, false, "Error al escribir en /dev/full"},
        CasoPuerto{"NoSeAbreOtraVez", "", {QStringLiteral("uno"), PausaImpresionX(), ReabrePuertoX()}, true,
                   "El puerto"}),
    [](const ::testing::TestParamInfo<CasoPuerto> &i) { return std::string(i.param.nombre); });

} // namespace
} // namespace tpv
