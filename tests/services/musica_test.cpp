// The background-music screen: playlist files, tags and list editing, and
// the playback engine (order, shuffle, repeat, fade-out, the watchdog and
// the volume) over a stand-in for the media player.
#include "core/ajustes_maquina.h"
#include "core/mensajes.h"
#include "services/frm_musica.h"
#include "services/lista_musica.h"
#include "services/reproductor_medios.h"
#include "state/parametros_pantalla_ventas.h"
#include "support/test_app.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QStorageInfo>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <QMessageBox>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

// The media player as the screen sees it: what it was told, and a
// position the test moves.
struct EstadoReproductor {
    // Paths in the order they were loaded, an empty one included. As play() records nothing, a
    // growing list is how the tests see that a track has started.
    QStringList ficheros;
    int volumen = 0;
    bool mute = false;
    int pausas = 0;
    // In seconds, like `duracion`. It stays at 0 until a test moves it, which is what a track that
    // never gets going looks like.
    double posicion = 0;
    double duracion = 0;
};

// The screen owns its player, so the player only refers to an EstadoReproductor held outside. The
// test can then read and move the state after handing the player over, and the state must outlive
// the screen.
class ReproductorFalso : public ReproductorMedios
{
public:
    explicit ReproductorFalso(EstadoReproductor &e) : m(e) {}
    void setFileName(const QString &ruta) override { m.ficheros << ruta; }
    void play() override {}
    void pause() override { ++m.pausas; }
    double CurrentPosition() const override { return m.posicion; }
    double Duration() const override { return m.duracion; }
    void setVolume(int v) override { m.volumen = v; }
    void setMute(bool s) override { m.mute = s; }

private:
    EstadoReproductor &m;
};

class Musica : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Also called again by the fade-out test: the new screen is built first, and the
        // assignment then destroys the former one. `reproductor` is not reset and keeps the paths
        // and position of earlier cases.
        pantalla = std::make_unique<FrmMusica>(t.app(), std::make_unique<ReproductorFalso>(reproductor));
        // Replaces the source of chance with a fixed number, so that a shuffled choice comes out
        // the same on each run.
        pantalla->Aleatorio = [this] { return azar; };
    }

    // Music files a, b, c ... in the program folder, added to the list.
    void anade(int cuantas)
    {
        // The letters start at a on each call, so anade(2) and then anade(3) list a, b, a, b, c:
        // the same path may be there twice. The files hold a single byte and no tag, so the
        // entries show the file name.
        QStringList rutas;
        for (int i = 0; i < cuantas; ++i) {
            const QString ruta = t.folder().file(QStringLiteral("tema%1.mp3").arg(QChar(u'a' + i)));
            QFile f(ruta);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
            rutas << ruta;
        }
        pantalla->agregaArchivos(rutas);
    }

    QStringList visibles() const
    {
        QStringList l;
        for (int i = 0; i < pantalla->PlayList->count(); ++i)
            l << pantalla->PlayList->item(i)->text();
        return l;
    }

    // With nothing loaded the index is -1, for which value() gives an empty string where
    // operator[] would be out of range.
    QString ultimoFichero() const { return reproductor.ficheros.value(reproductor.ficheros.size() - 1); }

    void toca(int fila)
    {
        // The double click acts on the current row, so the row has to be set first.
        pantalla->PlayList->setCurrentRow(fila);
        pantalla->PlayList_DblClick();
    }

    // Members are destroyed in reverse order: the screen goes first, while the application and the
    // player state it refers to still exist. Keep `pantalla` declared after both.
    test::TestApp t;
    EstadoReproductor reproductor;
    std::unique_ptr<FrmMusica> pantalla;
    double azar = 0;
};

TEST_F(Musica, ListsAreSavedAndLoadedAsMacFilesOfTheProgramFolder)
{
    anade(2);
    pantalla->Combo1->setEditText(QStringLiteral("Tarde"));
    QString aviso;
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        // The text is taken while the dialog is up, since a later message writes over the same
        // TextoMensaje.
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    pantalla->guardar();
    EXPECT_EQ(aviso, QStringLiteral("Fichero Tarde creado correctamente"));
    ASSERT_TRUE(QFile::exists(t.folder().file(QStringLiteral("Tarde.mac"))));
    // Saving puts the hint back in the box. The default-list case further down depends on it: it
    // saves without typing a name.
    EXPECT_EQ(pantalla->Combo1->currentText(), QStringLiteral("Escriba un nombre de la musica a grabar"));
    EXPECT_GE(pantalla->Combo1->findText(QStringLiteral("Tarde.mac")), 0);
    // Reached, the box's text is selected whole: typing replaces the hint.
    QFocusEvent foco(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(pantalla->Combo1, &foco);
    // Lets work queued by the focus event run before the selection is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(pantalla->Combo1->lineEdit()->selectedText(), QStringLiteral("Escriba un nombre de la musica a grabar"));
    // A name typed and entered is not a saved list: the box's list keeps
    // only the files, and nothing is offered to load.
    const int listas = pantalla->Combo1->count();
    pantalla->Combo1->setEditText(QStringLiteral("Madrugada"));
    // By default an editable QComboBox adds the entered text to its own list on Return; the screen
    // must not let it, or a list with no file could be picked.
    QTest::keyClick(pantalla->Combo1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(pantalla->Combo1->count(), listas);
    EXPECT_LT(pantalla->Combo1->findText(QStringLiteral("Madrugada")), 0);
    t.dialogs().verifyAllShown();

    // The extension is recognised in any case, so this name is used as it stands, while "Tarde"
    // above became Tarde.mac.
    pantalla->Combo1->setEditText(QStringLiteral("NOCHE.MAC"));
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    pantalla->guardar();
    EXPECT_TRUE(QFile::exists(t.folder().file(QStringLiteral("NOCHE.MAC"))));

    // The hint still in the box: the default list.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &d) {
        aviso = t->state<EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    pantalla->guardar();
    EXPECT_EQ(aviso, QStringLiteral("Fichero creado correctamente"));
    EXPECT_TRUE(QFile::exists(t.folder().file(QStringLiteral("listaMp3.mac"))));

    // A list of three more loads numbered from 3 on, its paths in step.
    anade(1);
    // The list now holds a, b, a. Loading appends to it, so the saved "1. temaa.mp3" and "2.
    // temab.mp3" come out as numbers 4 and 5.
    ASSERT_EQ(pantalla->numeroEntradas(), 3);
    pantalla->Combo1->setEditText(QStringLiteral("Tarde.mac"));
    pantalla->abrir();
    EXPECT_EQ(visibles(), (QStringList{QStringLiteral("1. temaa.mp3"), QStringLiteral("2. temab.mp3"), QStringLiteral("3. temaa.mp3"),
                                       QStringLiteral("4. temaa.mp3"), QStringLiteral("5. temab.mp3")}));
    // rutaEntrada counts from 0 while the visible numbers count from 1: index 4 is the entry shown
    // as 5.
    EXPECT_EQ(pantalla->rutaEntrada(4), t.folder().file(QStringLiteral("temab.mp3")));

    // A name from the keyboard stays inside the program folder.
    pantalla->Combo1->setEditText(QStringLiteral("../fuera"));
    // The refusal is told in a different dialog from the one for a list that was saved, so a save
    // that went through would not match this expectation.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::accept());
    pantalla->guardar();
    EXPECT_FALSE(QFile::exists(t.folder().file(QStringLiteral("../fuera.mac"))));
}

TEST_F(Musica, PlaylistFileFormatAndItsEdges)
{
    const QString fichero = t.folder().file(QStringLiteral("x.mac"));
    ASSERT_TRUE(EscribeListaMusica(fichero, {{QStringLiteral("1. El \"Niño\""), QStringLiteral("/m/niño.mp3")}}));
    QFile f(fichero);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Pins the file byte by byte: a quoted header, lines ended by CR LF, text and path quoted and
    // split by a comma, inner quotes doubled and ñ as the single byte F1. When changing the
    // sample, mind that a \x escape swallows any hex digits after it: "\xf1o" is fine, but "\xf1a"
    // would be read as one number.
    EXPECT_EQ(f.readAll(), QByteArray("\"Lista de Reproduccion de Mp3\"\r\n\"1. El \"\"Ni\xf1o\"\"\",\"/m/ni\xf1o.mp3\"\r\n"));
    QList<EntradaListaMusica> leidas;
    ASSERT_EQ(LeeListaMusica(fichero, leidas), LecturaListaMusica::Leida);
    ASSERT_EQ(leidas.size(), 1);
    EXPECT_EQ(leidas[0].texto, QStringLiteral("1. El \"Niño\""));
    EXPECT_EQ(leidas[0].ruta, QStringLiteral("/m/niño.mp3"));

    ASSERT_TRUE(EscribeListaMusica(fichero, {}));
    // Drops the entry of the earlier read, so the list is empty below only if this read adds
    // nothing.
    leidas.clear();
    EXPECT_EQ(LeeListaMusica(fichero, leidas), LecturaListaMusica::Leida);
    EXPECT_TRUE(leidas.isEmpty());
    // Loaded on the screen, a list of only its header leaves the playlist,
    // its selection and its played marks as they were.
    anade(3);
    // Row 2 and a mark on track 1 differ from the state of a fresh list, so a load that reset them
    // would show.
    pantalla->PlayList->setCurrentRow(2);
    pantalla->CancionesSonadas[1] = true;
    pantalla->Combo1->setEditText(QStringLiteral("x.mac"));
    pantalla->abrir();
    EXPECT_EQ(pantalla->numeroEntradas(), 3);
    EXPECT_EQ(pantalla->PlayList->currentRow(), 2);
    EXPECT_TRUE(pantalla->CancionesSonadas.value(1));
    // Emptied one by one, so that the count of 0 after opening otro.mac means that nothing was
    // taken from it.
    while (pantalla->numeroEntradas() > 0) {
        pantalla->PlayList->setCurrentRow(0);
        pantalla->eliminar();
    }

    QFile otro(t.folder().file(QStringLiteral("otro.mac")));
    ASSERT_TRUE(otro.open(QIODevice::WriteOnly));
    // Differs from the real header only in its capitals: the header is compared exactly, and the
    // file is refused.
    otro.write("\"lista de reproduccion de mp3\"\r\n");
    otro.close();
    EXPECT_EQ(LeeListaMusica(otro.fileName(), leidas), LecturaListaMusica::Incorrecta);
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        auto &caja = static_cast<QMessageBox &>(d);
        EXPECT_EQ(caja.windowTitle(), QStringLiteral("Reproductor de Mp3"));
        EXPECT_EQ(caja.text(), QStringLiteral("Archivo Incorrecto"));
        d.accept();
    });
    pantalla->Combo1->setEditText(QStringLiteral("otro.mac"));
    pantalla->abrir();
    EXPECT_EQ(pantalla->numeroEntradas(), 0);

    // Only the number before the first dot changes; the dot inside the title stays.
    EXPECT_EQ(RenumeraTextoMusica(QStringLiteral("7. Tema. Uno"), 3), QStringLiteral("3. Tema. Uno"));
    // The title is what follows the dash, with its extension. Without a dash it is the whole name,
    // trimmed.
    EXPECT_EQ(DameTituloCancion(QStringLiteral("/m/Artista - Tema.mp3")), QStringLiteral("Tema.mp3"));
    EXPECT_EQ(DameTituloCancion(QStringLiteral(" Solo ")), QStringLiteral("Solo"));
}

TEST_F(Musica, TagsNameTheEntryWithArtistAndTitle)
{
    // An ID3v1 tag is the last 128 bytes of a file: "TAG", then 30 bytes of title and 30 of
    // artist. The 200 bytes in front make sure it is looked for at the end. One field is padded
    // with blanks and the other with zero bytes, and neither padding may reach the entry's text.
    QByteArray datos(200, 'x');
    QByteArray tag("TAG");
    tag += QByteArray("Mediterraneo").leftJustified(30, ' ');
    tag += QByteArray("Serrat").leftJustified(30, '\0');
    tag = tag.leftJustified(128, '\0');
    const QString conTag = t.folder().file(QStringLiteral("con.mp3"));
    QFile f(conTag);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(datos + tag);
    f.close();
    EXPECT_EQ(TextoEntradaMusica(conTag, 4), QStringLiteral("4. Serrat - Mediterraneo"));
    const QString corto = t.folder().file(QStringLiteral("corto.wav"));
    QFile g(corto);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    // Three bytes that look like the start of a tag, in a file too short to hold one: the entry
    // falls back to the file name, as it does for a file that does not exist.
    g.write("TAG");
    g.close();
    EXPECT_EQ(TextoEntradaMusica(corto, 1), QStringLiteral("1. corto.wav"));
    EXPECT_EQ(TextoEntradaMusica(t.folder().file(QStringLiteral("no.mp3")), 2), QStringLiteral("2. no.mp3"));
}

TEST_F(Musica, EditingKeepsNumbersAndTheCurrentTrackInStep)
{
    anade(2);
    anade(3);
    // The second batch goes on numbering from the first: a, b, a, b, c, with temac.mp3 as number
    // 5.
    EXPECT_EQ(visibles().value(4), QStringLiteral("5. temac.mp3"));
    EXPECT_EQ(pantalla->PlayList->currentRow(), 0);
    toca(0);
    pantalla->PlayList->setCurrentRow(1);
    pantalla->subir();
    // Track 0 was playing and row 1 moved up over it. The two swap, so the index follows the same
    // track to 1; left at 0 it would point at temab.mp3.
    EXPECT_EQ(pantalla->CancionActual, 1);
    EXPECT_EQ(visibles().value(0), QStringLiteral("1. temab.mp3"));
    EXPECT_EQ(visibles().value(1), QStringLiteral("2. temaa.mp3"));
    pantalla->PlayList->setCurrentRow(0);
    pantalla->subir();  // the first does not move
    EXPECT_EQ(visibles().value(0), QStringLiteral("1. temab.mp3"));
    pantalla->PlayList->setCurrentRow(4);
    pantalla->eliminar();
    // With the last row gone the selection falls back to the new last one, from 4 to 3.
    EXPECT_EQ(pantalla->PlayList->currentRow(), 3);
    pantalla->PlayList->setCurrentRow(0);
    pantalla->eliminar();
    // After the move the list was b, a, a, b, c. Taking away the last and then the first leaves a,
    // a, b, numbered afresh from 1, with each path still beside its text.
    EXPECT_EQ(visibles(), (QStringList{QStringLiteral("1. temaa.mp3"), QStringLiteral("2. temaa.mp3"), QStringLiteral("3. temab.mp3")}));
    EXPECT_EQ(pantalla->rutaEntrada(2), t.folder().file(QStringLiteral("temab.mp3")));
    // Removing entries never leaves the current track past the end.
    pantalla->CancionActual = 2;
    // The current track is itself the last of three. Two entries remain after the removal, so an
    // index still at 2 would be out of range.
    pantalla->PlayList->setCurrentRow(2);
    pantalla->eliminar();
    EXPECT_LT(pantalla->CancionActual, pantalla->numeroEntradas());
    while (pantalla->numeroEntradas() > 0) {
        pantalla->PlayList->setCurrentRow(0);
        pantalla->eliminar();
    }
    // -1 stands for no current track, the value an empty list has to end with.
    EXPECT_EQ(pantalla->CancionActual, -1);
}

TEST_F(Musica, NextAndPreviousStopAtTheEndsUnlessTheListRepeats)
{
    anade(3);
    toca(2);
    EXPECT_FALSE(pantalla->HaySiguiente);
    EXPECT_TRUE(pantalla->Label5->text().isEmpty());
    // The index alone would not show a track started over again; the count of loaded files does.
    const int tocados = int(reproductor.ficheros.size());
    pantalla->siguiente();
    EXPECT_EQ(reproductor.ficheros.size(), tocados);
    pantalla->Repetir->setChecked(true);
    // With repeat on, next wraps from 2 to 0 and previous from 0 back to 2.
    pantalla->siguiente();
    EXPECT_EQ(pantalla->CancionActual, 0);
    EXPECT_EQ(ultimoFichero(), pantalla->rutaEntrada(0));
    pantalla->anterior();
    EXPECT_EQ(pantalla->CancionActual, 2);
    pantalla->Repetir->setChecked(false);
    toca(0);
    pantalla->anterior();
    EXPECT_EQ(pantalla->CancionActual, 0);
    // A queued track dropped on the label plays next.
    pantalla->sueltaEnSiguiente(2);
    // From track 0 the plain next would be 1, so landing on 2 shows that the dropped track took
    // precedence.
    pantalla->siguiente();
    EXPECT_EQ(pantalla->CancionActual, 2);
    // Pause, then next: the next track plays at once and the watchdog runs.
    pantalla->Repetir->setChecked(true);
    // Repeat was switched on just before because track 2 is the last: without it there would be no
    // next track to leave the pause with.
    pantalla->pausa();
    EXPECT_FALSE(pantalla->Timer2->isActive());
    pantalla->siguiente();
    EXPECT_TRUE(pantalla->Timer2->isActive());
}

TEST_F(Musica, ShufflePlaysEveryTrackOnceBeforeAnyAgain)
{
    anade(3);
    pantalla->reproducir();
    EXPECT_TRUE(QFile::exists(t.folder().file(QStringLiteral("listaUltima.mac"))));
    // Clears what reproducir() may have marked. There is one mark more than there are tracks, and
    // the spare one must never be picked.
    pantalla->CancionesSonadas = QList<bool>(4, false);
    // The wished track is taken if it has not played; otherwise the search goes upwards and wraps.
    // Asking for 1 each time gives 1, then 2, then 0, since index 3 is past the end of the three
    // tracks.
    EXPECT_EQ(pantalla->EligeCancionNoSonada(1), 1);
    EXPECT_EQ(pantalla->EligeCancionNoSonada(1), 2);
    EXPECT_EQ(pantalla->EligeCancionNoSonada(1), 0);
    // All played: the marks clear and the pick stands.
    EXPECT_EQ(pantalla->EligeCancionNoSonada(1), 1);
    // Only the pick that began the new round is marked; the marks of the former round are gone.
    EXPECT_EQ(pantalla->CancionesSonadas, (QList<bool>{false, true, false, false}));
}

TEST_F(Musica, TheTrackFadesOutAndTheNextStartsAtTheSetSecond)
{
    // The steps fall at the set second and the three after it, but only within the last 50. For 10
    // that is 10, 9, 8 and 7. For 52, the steps at 52 and 51 are lost, leaving 50 and 49. For 54,
    // all four lie above 50, so there is neither fade nor early start.
    struct Caso {
        short salto;
        QList<int> pasos;  // remaining seconds at which the volume drops
        int siguienteEn;   // remaining second the next track starts at, 0 none
    } casos[] = {{10, {10, 9, 8, 7}, 7}, {52, {50, 49}, 49}, {54, {}, 0}};
    for (const Caso &c : casos) {
        // A new screen for each case, so that no fade step already taken carries over. The
        // player's list of files does carry over, which is why starts are counted as differences.
        SetUp();
        t->state<ParametrosPantallaVentas>().SegundosSaltoMusica = c.salto;
        anade(2);
        reproductor.duracion = 200;
        toca(0);
        // ReproductorFalso raises no events, so the opening is told by hand. The duration has to
        // be set by then for the total time: 200 seconds are 03:20.
        pantalla->cambioEstadoApertura(0, 6);
        EXPECT_EQ(pantalla->lbTotalTime->text(), QStringLiteral("03:20"));
        int anterior = pantalla->Volumen->value();
        QList<int> bajadas;
        int siguienteEn = 0;
        for (int restante = 60; restante >= 0; --restante) {
            const int tocados = int(reproductor.ficheros.size());
            // The position is what moves: 60 seconds remaining of 200 is position 140, and the
            // loop walks second by second to the end.
            reproductor.posicion = 200 - restante;
            pantalla->tickTiempo();
            pantalla->tickTiempo();  // a step runs once however many ticks see it
            if (pantalla->Volumen->value() < anterior)
                bajadas << restante;
            anterior = pantalla->Volumen->value();
            if (reproductor.ficheros.size() > tocados && !siguienteEn) {
                siguienteEn = restante;
                EXPECT_EQ(ultimoFichero(), pantalla->rutaEntrada(1));
                // The new track must not inherit the faded volume.
                EXPECT_EQ(pantalla->Volumen->value(), pantalla->VolumenInicial);
                break;
            }
        }
        EXPECT_EQ(siguienteEn, c.siguienteEn) << "salto " << c.salto;
        // The last step starts the next track and puts the volume back up, so it is never seen as
        // a drop and is left out of the expected list: for 10 the drops are 10, 9 and 8. With no
        // early start nothing is left out.
        EXPECT_EQ(bajadas, c.pasos.mid(0, c.pasos.size() - (c.siguienteEn ? 1 : 0))) << "salto " << c.salto;
    }
}

TEST_F(Musica, VolumeBandsAndMuteAndTheStallWatchdog)
{
    // Both sides of each limit: down to and including -2550 the player gets -9640, from -2549 to
    // -2500 it gets -3500, and above that the slider's own value.
    struct Banda {
        int deslizador, volumen;
    } bandas[] = {{-2600, -9640}, {-2550, -9640}, {-2549, -3500}, {-2500, -3500}, {-2499, -2499}, {0, 0}};
    for (const Banda &b : bandas) {
        pantalla->mueveVolumen(b.deslizador);
        EXPECT_EQ(reproductor.volumen, b.volumen) << b.deslizador;
    }
    pantalla->Mute->setChecked(true);
    pantalla->pulsaMute();
    EXPECT_TRUE(reproductor.mute);
    // Moving the volume lifts the mute, both on the button and in the player.
    pantalla->mueveVolumen(-100);
    EXPECT_FALSE(pantalla->Mute->isChecked());
    EXPECT_FALSE(reproductor.mute);
    // A tap on the slider's groove moves the volume as a drag does.
    pantalla->Mute->setChecked(true);
    pantalla->pulsaMute();
    // A page step changes the value without sliderMoved, which QAbstractSlider emits only while
    // the handle is held down. A screen that listened to drags alone would miss it.
    pantalla->Volumen->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(reproductor.volumen, pantalla->Volumen->value());
    EXPECT_LT(reproductor.volumen, -100);
    EXPECT_FALSE(reproductor.mute);

    anade(3);
    toca(0);
    pantalla->tickTiempo();  // position 0: no time shown
    EXPECT_TRUE(pantalla->lbElapsedTime->text().isEmpty());
    // One tick cannot tell a stall, as it has no earlier time to compare with: the first only
    // notes the time shown.
    pantalla->tickVigilancia();
    EXPECT_EQ(pantalla->CancionActual, 0);
    pantalla->tickVigilancia();  // the same empty time twice: skipped
    EXPECT_EQ(pantalla->CancionActual, 1);
}

// A drive that cannot be read is told in its box and the list goes back
// to the drive it showed.
TEST_F(Musica, ADriveThatCannotBeReadIsToldAndTheLastOneStays)
{
    QString titulo, texto;
    QMessageBox::Icon icono = QMessageBox::NoIcon;
    // The box exists only while it is being answered, so its title, text and icon are copied out
    // here and checked afterwards.
    t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &d) {
        auto &caja = static_cast<QMessageBox &>(d);
        titulo = caja.windowTitle();
        texto = caja.text();
        icono = caja.icon();
        d.accept();
    });
    const QString antes = pantalla->Drive1->currentText();
    // A path that does not exist plays the part of a drive with no disc in it.
    pantalla->cambiaUnidad(t.folder().file(QStringLiteral("no_hay")));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(titulo, QStringLiteral("No hay disco en la unidad"));
    EXPECT_EQ(texto, QStringLiteral("El dispositivo aún no está preparado."));
    EXPECT_EQ(icono, QMessageBox::Critical);
    EXPECT_EQ(pantalla->Drive1->currentText(), antes);
}

TEST_F(Musica, HidingKeepsTheScreenAndSwitchingOffEndsIt)
{
    anade(2);
    toca(0);
    pantalla->ocultar();
    EXPECT_FALSE(pantalla->apagado());
    // Hiding also stores the folder, which the location test further down uses to learn where the
    // screen opened.
    EXPECT_FALSE(LeeAjuste(t.app(), "ValoresDefecto", QStringLiteral("MusicaDir")).isEmpty());
    pantalla->apagar();
    EXPECT_TRUE(pantalla->apagado());
    // Switching off loads an empty file name, which lets go of the last track.
    EXPECT_TRUE(ultimoFichero().isEmpty());
}

// The folder the screen opens on, told by the location it writes back on
// hiding: a stored folder that is gone falls back to the program's own drive.
TEST(MusicaUbicacion, TheScreenOpensOnTheStoredFolderOrTheProgramDriveRoot)
{
    struct Caso {
        const char *nombre;
        bool disco;          // a drive is stored (a folder of the test)
        const char *carpeta; // the stored folder, under the test folder; null: none
        bool existe;         // the stored folder is made
    };
    // In the middle case a drive is stored as well, but with its folder gone the screen must fall
    // back to the root of the volume that holds the program folder, not to the stored drive.
    const Caso casos[] = {
        {"nothing stored", false, nullptr, false},
        {"another drive, folder gone", true, "se_fue", false},
        {"stored folder", true, "musica", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        test::TestApp t;
        // Both expected paths go through absolutePath(), since they are compared as plain text
        // with the stored setting.
        const QString raiz = QDir(QStorageInfo(t.folder().path()).rootPath()).absolutePath();
        if (c.disco) {
            QDir().mkpath(t.folder().file(QStringLiteral("otro")));
            GuardaAjuste(t.app(), "ValoresDefecto", QStringLiteral("MusicaDisco"), t.folder().file(QStringLiteral("otro")));
        }
        QString carpeta;
        if (c.carpeta) {
            carpeta = QDir(t.folder().file(QLatin1String(c.carpeta))).absolutePath();
            if (c.existe)
                QDir().mkpath(carpeta);
            GuardaAjuste(t.app(), "ValoresDefecto", QStringLiteral("MusicaDir"), carpeta);
        }
        EstadoReproductor reproductor;
        FrmMusica pantalla(t.app(), std::make_unique<ReproductorFalso>(reproductor));
        // Nothing is played or chosen: hiding is called only to make the screen write down the
        // folder it opened on.
        pantalla.ocultar();
        EXPECT_EQ(LeeAjuste(t.app(), "ValoresDefecto", QStringLiteral("MusicaDir")), c.existe ? carpeta : raiz);
    }
}

TEST(ReproductorMediosTest, TheModuleLoadsAndPlaysAWaveToItsEnd)
{
    test::TestApp t;
    QString error;
    std::unique_ptr<ReproductorMedios> r = CreaReproductorMedios(&error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // Half a second of silence, 8 kHz mono.
    // Silence of the given bytes at 8 kHz mono, 8 bits.
    const auto escribeWav = [&](const QString &nombre, int bytes) {
        const QString wav = t.folder().file(nombre);
        // Samples of 8 bits are unsigned in a WAV file, so silence is the middle value 0x80 and
        // not 0.
        QByteArray datos(bytes, '\x80');
        QByteArray cabecera("RIFF");
        // Copies the number's bytes in the machine's own order. WAV fields are little-endian, so
        // the header comes out right on little-endian machines.
        auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char *>(&v), 4); };
        auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char *>(&v), 2); };
        // The 36 counts the header bytes after the size field: 4 of "WAVE", 24 of the format chunk
        // and 8 that open the data chunk. At one byte per sample, the byte rate equals the sample
        // rate of 8000.
        cabecera += u32(36 + quint32(datos.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(8000) + u32(8000) + u16(1)
                    + u16(8) + "data" + u32(quint32(datos.size()));
        QFile f(wav);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cabecera + datos);
        return wav;
    };
    // At 8000 bytes a second, 4000 bytes last 0.5 seconds and the 16000 of the longer file last 2,
    // the lengths checked below.
    const QString wav = escribeWav(QStringLiteral("silencio.wav"), 4000);
    const QString largo = escribeWav(QStringLiteral("largo.wav"), 16000);
    int abiertos = 0;
    bool fin = false;
    // Both callbacks are set before the first file is loaded, so that no early event is lost. Any
    // state other than 0 adds one to the count.
    r->OpenStateChange = [&](int, int nuevo) { abiertos += nuevo != 0; };
    r->EndOfStream = [&] { fin = true; };
    r->setVolume(-9640);
    r->setFileName(wav);
    // qWaitFor keeps the event loop running, which the player needs to report anything. A machine
    // that cannot play media skips the test rather than failing it.
    if (!QTest::qWaitFor([&] { return abiertos > 0; }, 5000))
        GTEST_SKIP() << "no media back end on this machine";
    EXPECT_NEAR(r->Duration(), 0.5, 0.1);
    // A file loaded over the one playing is told as opened too, with its
    // own length: the screen's total time and fade-out follow it.
    r->setFileName(largo);
    EXPECT_TRUE(QTest::qWaitFor([&] { return abiertos > 1; }, 5000));
    EXPECT_NEAR(r->Duration(), 2.0, 0.1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fin; }, 5000));
}

} // namespace
