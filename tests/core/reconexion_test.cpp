/*
 * Drives the reconnection loop through scripted dialogs against a data folder that does not exist.
 * A yes leads to another attempt and a no ends the program, with the questions shown, the final
 * connection state and the log checked afterwards.
 */
#include "core/mensajes.h"
#include "core/reconexion.h"
#include "state/ajustes_conexion.h"
#include "support/test_app.h"

#include <gtest/gtest.h>

namespace {

using tpv::platform::ScriptedDialogs;

// A server whose data folder is gone: no attempt can reconnect.
TEST(ReconectaBaseDatos, KeepsAskingWhileTheOperatorSaysYesAndEndsOnNo)
{
    tpv::test::TestApp t;
    auto &ajustes = t->state<tpv::AjustesConexion>();
    ajustes.EsSqlServer = true;
    ajustes.RutaServidorDatos = t.folder().file(QStringLiteral("no_existe"));
    auto &estado = t->state<tpv::EstadoReconexion>();
    // No wait between attempts, so the test does not pause.
    estado.EsperaIntentoMs = 0;
    int terminado = 0;
    // Counting replaces ending the program, so the checks below can still run.
    estado.TerminaPrograma = [&](tpv::App &) { ++terminado; };

    QStringList preguntas;
    const auto pregunta = [&](const char *boton) {
        // The button name is captured by value because this handler runs after pregunta has
        // returned. The text is saved before the click answers the dialog.
        return [&, boton](QDialog &d) {
            preguntas << t->state<tpv::EstadoDialogos>().TextoMensaje;
            ScriptedDialogs::clickButton(QString::fromLatin1(boton))(d);
        };
    };
    auto &dialogos = t.dialogs();
    dialogos.expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());  // connection lost
    dialogos.expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());  // reconnecting
    dialogos.expect(QStringLiteral("FrmMensaje"), pregunta("Command1"));              // yes
    dialogos.expect(QStringLiteral("FrmMensajeTiempo"), ScriptedDialogs::accept());  // reconnecting
    dialogos.expect(QStringLiteral("FrmMensaje"), pregunta("Command2"));              // no

    tpv::ReconectaBaseDatos(t.app());

    EXPECT_EQ(terminado, 1);
    EXPECT_FALSE(estado.ConexionActiva);
    ASSERT_EQ(preguntas.size(), 2);
    EXPECT_EQ(preguntas[0], QStringLiteral("No se encuentra la base de datos\r¿desea intentar buscarla otra vez?\r"
                                           "Si selecciona no , el programa se apagara"));
    const auto diario = t.folder().read(QStringLiteral("log_050324.dat"));
    // Stops here if the log could not be read, before it is dereferenced.
    ASSERT_TRUE(diario);
    EXPECT_TRUE(diario->contains("perdida la base de datos"));
    EXPECT_TRUE(diario->contains("Reiniciamos porque no encontramos la base"));
}

} // namespace
