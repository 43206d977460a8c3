// A chapter of the walk through the program's own windows: on the demo bar
// the manager opens the background music from the options key, adds a
// track from a folder, plays it and hides the screen with the music on;
// the options key shows the music screen again as it was left; then the
// camera key asks the CCTV system for the live picture of a camera.
#include "startup/acceso_inicio.h"
#include "startup/dialogo_acceso.h"
#include "caja_demo.h"
#include "recorrido_demo.h"
#include "core/mensajes.h"
#include "documents/frm_opciones.h"
#include "sales/frm_ventas_tactil_super.h"
#include "services/enlace_camaras.h"
#include "services/cola_camaras.h"
#include "services/frm_camaras.h"
#include "services/frm_musica.h"
#include "startup/frm_inicio.h"
#include "state/ajustes_dispositivos.h"
#include "state/parametros_cobro.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/dialog_script.h"
#include "ui/touch_button.h"

#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace tpv {
namespace {

using platform::ScriptedDialogs;

class RecorridoMusicaCamaras : public test::RecorridoDemo
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(musica.isValid());
        RecorridoDemo::SetUp();
        if (!HasFatalFailure())
            describeMensajes();
    }

    void TearDown() override
    {
        if (app)
            DescargaMusica(*app);
        RecorridoDemo::TearDown();
    }

    // Half a second of silence as a wave file.
    QString pista(const QString &nombre)
    {
        const QByteArray datos(4000, '\x80');
        auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
        auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char *>(&v), 2); };
        const QByteArray cabecera = "RIFF" + u32(36 + quint32(datos.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1)
                                    + u32(8000) + u32(8000) + u16(1) + u16(8) + "data" + u32(quint32(datos.size()));
        QFile f(musica.filePath(nombre));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cabecera + datos);
        return f.fileName();
    }

    QTemporaryDir musica;
};

// On the desktop file and on the server.
using RecorridoMusicaCamarasEnMotores = test::EnCadaMotor<RecorridoMusicaCamaras>;

TEST_P(RecorridoMusicaCamarasEnMotores, TheManagerPlaysMusicAndAsksACameraForItsPicture)
{
    entra();
    dialogos->verifyAllShown();

    // The installation offers the music and a request camera system.
    app->state<ParametrosPantallaVentas>().MusicaActiva = true;
    auto &cobro = app->state<ParametrosCobro>();
    cobro.CamaraSegurTipo = 3;
    cobro.Cam02Nombre = QStringLiteral("Barra");
    app->state<AjustesDispositivos>().CamarasPuerto = QStringLiteral("6045:01");

    const QString tema = pista(QStringLiteral("tema.wav"));
    espera(QStringLiteral("frmopciones"), [&](QDialog &d) {
        auto &opciones = static_cast<FrmOpciones &>(d);
        dialogos->expect(QStringLiteral("FrmMusica"), [&](QDialog &m) {
            auto &pantalla = static_cast<FrmMusica &>(m);
            pantalla.cambiaCarpeta(musica.path());
            ASSERT_EQ(pantalla.File1->count(), 1);
            pantalla.File1->item(0)->setSelected(true);
            pulsa(pantalla.Add);
            ASSERT_EQ(pantalla.numeroEntradas(), 1);
            EXPECT_EQ(pantalla.rutaEntrada(0), tema);
            pulsa(pantalla.Reproducir);
            EXPECT_EQ(pantalla.CancionActual, 0);
            pulsa(pantalla.Command1);  // "Ocultar MP3"
        });
        pulsa(opciones.Command16);
        // Shown again: the same list, the same track.
        dialogos->expect(QStringLiteral("FrmMusica"), [&](QDialog &m) {
            auto &pantalla = static_cast<FrmMusica &>(m);
            EXPECT_EQ(pantalla.numeroEntradas(), 1);
            EXPECT_EQ(pantalla.CancionActual, 0);
            pulsa(pantalla.Command1);
        });
        pulsa(opciones.Command16);
        dialogos->expect(QStringLiteral("FrmCamaras"), [&](QDialog &c) {
            auto &camaras = static_cast<FrmCamaras &>(c);
            EXPECT_EQ(camaras.Command1[0]->caption(), QStringLiteral("Barra"));
            dialogos->expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());
            pulsa(camaras.Command1[0]);
            pulsa(camaras.Command2);
        });
        pulsa(opciones.CmdCamaras);
        pulsa(opciones.cmdCancelar);
    });
    pulsa(ventas().CmdOpciones);
    dialogos->verifyAllShown();
    const FIFOStack &cola = ColaCamaras(*app).cola();
    ASSERT_EQ(cola.Count(), 1);
    EXPECT_EQ(cola.Item(1), QStringLiteral("#N#02#@@") + app->state<AjustesDispositivos>().CamarasIp + QStringLiteral("{}6046"));
    EXPECT_TRUE(QFile::exists(carpeta.filePath(QStringLiteral("listaUltima.mac"))));
}

TPV_ENGINE_TEST_SUITE(RecorridoMusicaCamarasEnMotores);

} // namespace
} // namespace tpv
