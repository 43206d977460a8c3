#pragma once

#include "services/lista_musica.h"
#include "ui/declaraciones_pantalla.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QSlider;

namespace tpv {

class ReproductorMedios;

// The background-music screen: the operator browses folders for music
// files, builds the playlist (files added with the artist and title of
// their tags, entries removed, moved and cleared, lists saved and loaded as
// ".mac" files of the program folder), queues a track on the next-track
// label, and plays the list in order or shuffled, with or without repeat;
// each track fades out over its last seconds (SegundosSaltoMusica) while
// the next one starts, and a track whose time stands still is skipped.
// "Ocultar MP3" hides the screen with the music playing; "Apagar MP3"
// switches the player off. The screen is kept between showings
// (AbreMusica), so the list and the track are there when it comes back.
class FrmMusica : public QDialog
{
    Q_OBJECT

public:
    FrmMusica(App &app, std::unique_ptr<ReproductorMedios> reproductor, QWidget *parent = nullptr);
    ~FrmMusica() override;

    // The playlist: the visible list and the music files' paths, in step.
    int numeroEntradas() const;
    QString textoEntrada(int posicion) const;
    QString rutaEntrada(int posicion) const;

    void num();
    void GuardaUltimaLista();
    void CargaUltimaLista();
    void CargaListasGuardadas();
    void PlayList_DblClick();
    void CalculaSiguienteCancion();
    int EligeCancionNoSonada(int posicion);

    // The keys and events, as the screen's controls call them.
    void agregaArchivos(const QStringList &rutas);
    void eliminar();
    void subir();
    void bajar();
    void todos();
    void guardar();
    void abrir();
    void eligeListaGuardada(const QString &nombre);
    void siguiente();
    void anterior();
    void reproducir();
    void pausa();
    void mueveVolumen(int posicion);
    void pulsaMute();
    void sueltaEnSiguiente(int posicion);
    void ocultar();
    void apagar();
    void cambiaUnidad(const QString &unidad);
    void cambiaCarpeta(const QString &carpeta);
    void tickTiempo();     // Timer1
    void tickVigilancia(); // Timer2
    void finDeCancion();
    void cambioEstadoApertura(int anterior, int nuevo);

    bool apagado() const { return m_apagado; }

    // Controls.
    QComboBox *Drive1;
    QListWidget *Dir1;
    QListWidget *File1;
    QListWidget *PlayList;
    QComboBox *Combo1;
    ui::TouchButton *Add;
    ui::TouchButton *Eliminar;
    ui::TouchButton *Subir;
    ui::TouchButton *Bajar;
    ui::TouchButton *Todos;
    ui::TouchButton *Abrir;
    ui::TouchButton *Guardar;
    ui::TouchButton *Reproducir;
    ui::TouchButton *FpPausa;
    ui::TouchButton *Siguiente;
    ui::TouchButton *Anterior;
    ui::TouchButton *Command1;
    ui::TouchButton *Command2;
    QCheckBox *Ran;
    QCheckBox *Repetir;
    QCheckBox *Mute;
    QSlider *Volumen;
    QLabel *Nombre;
    QLabel *Label5;
    QLabel *lbElapsedTime;
    QLabel *Restante;
    QLabel *lbTotalTime;
    QLabel *Acerca;
    QTimer *Timer1;
    QTimer *Timer2;

    // Playback state.
    int CancionActual = -1;
    QString RutaCancionActual;
    bool ReproductorAbierto = false;
    bool EnPausa = false;
    bool HaySiguiente = false;
    int IndiceSiguiente = 0;
    QString RutaSiguiente;
    QString NombreSiguiente;
    QList<bool> CancionesSonadas;
    std::array<bool, 4> PasosHechos{};
    int PasosFundido = 0;
    int VolumenInicial = 0;
    QString UltimoTranscurrido = QStringLiteral("xxx");
    int MinutosTotal = 0, SegundosTotal = 0;

    // A uniform number in [0, 1): the shuffle's chance (tests set it).
    std::function<double()> Aleatorio;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *visto, QEvent *evento) override;

private:
    void construye();
    void conecta();
    void carga();
    int posicionAleatoria() const;
    void reiniciaMarcas();
    void guardaUbicacion();
    void eligeYToca(int posicion);
    void pasoFundido(int paso);
    QList<EntradaListaMusica> entradas() const;
    void anadeEntradas(const QList<EntradaListaMusica> &leidas);
    bool leeLista(const QString &fichero);

    App &m_app;
    std::unique_ptr<ReproductorMedios> m_reproductor;
    QStringList m_rutas;  // the hidden list: each entry's path
    QString m_unidadActual;
    QString m_carpetaActual;
    QString UltimaUnidad;
    bool m_apagado = false;
};

// Shows the music screen from the options menu, making it the first time;
// it stays made while it is hidden, and goes once the player is switched
// off or the program ends (DescargaMusica).
void AbreMusica(App &app, QWidget *parent);
void DescargaMusica(App &app);

} // namespace tpv
