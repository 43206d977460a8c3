/*
 * Plays a list of audio files through a media player object and lets the user browse folders,
 * build the list and save or load it. The playlist is held in two halves joined by position, the
 * rows of PlayList and the paths in m_rutas, so code that adds, moves or removes an entry must
 * change both. A track starts in PlayList_DblClick, which works on the selected row, hands the
 * path to the player and works out the following track; siguiente later uses that choice. Timer1
 * shows the times and fades the end of a song, Timer2 skips a song whose time stands still.
 * AbreMusica keeps the hidden screen alive so that music goes on, until it is switched off or
 * DescargaMusica destroys it.
 */
#include "services/frm_musica.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "services/reproductor_medios.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/colocados.h"
#include "ui/mensajes_pantalla.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QSignalBlocker>
#include <QSlider>
#include <QStorageInfo>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace tpv {

namespace {

// Tooltip and starting text of Combo1 in one: guardar compares the box with it to tell that no
// name was typed, so the places that use it must share this constant.
constexpr const char *kPistaNombre = "Escriba un nombre de la musica a grabar";
const Ajuste<QString> kMusicaDisco{kSeccionValoresDefecto, "MusicaDisco"};
const Ajuste<QString> kMusicaDir{kSeccionValoresDefecto, "MusicaDir"};

// Rounded to the nearest, halves to the even neighbour.
int redondea(double x)
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4, where std::round would give 3 and
    // 4.
    return int(std::nearbyint(x));
}

QString dosCifras(int n)
{
    // Pads with zeros but does not cut: 7 gives "07", 125 gives "125".
    return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}

// The music screen kept between showings.
// Reached through app.state<PantallaMusica>().
struct PantallaMusica {
    // Null until AbreMusica first needs the screen, and again once it has been switched off or
    // unloaded.
    std::unique_ptr<FrmMusica> pantalla;
};

} // namespace

// The order matters: construye makes the widgets, then the player gets its callbacks, and carga
// fills widgets that must exist by then. The player is used at once, so it must not be null.
FrmMusica::FrmMusica(App &app, std::unique_ptr<ReproductorMedios> reproductor, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
    , m_reproductor(std::move(reproductor))
{
    setObjectName(QStringLiteral("FrmMusica"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Gives a number from 0 up to but not including 1, the range posicionAleatoria scales to a
    // position. Being a replaceable function, it can be given a fixed sequence.
    Aleatorio = [] { return QRandomGenerator::global()->generateDouble(); };
    construye();
    // The callbacks hold a bare pointer to the form, which owns the player through m_reproductor.
    m_reproductor->EndOfStream = [this] { finDeCancion(); };
    m_reproductor->OpenStateChange = [this](int anterior, int nuevo) { cambioEstadoApertura(anterior, nuevo); };
    carga();
}

// Defined here, where ReproductorMedios is a complete type, as deleting it through the smart
// pointer requires.
FrmMusica::~FrmMusica() = default;

// The timers, the drag of the playlist and the keys.
void FrmMusica::conecta()
{
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Set once, so the later start() calls without an argument keep the 60 ms period. Timer2 gets
    // no period here: its starts pass 1500 ms themselves.
    Timer1->setInterval(60);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // A playlist entry dragged onto the next-track label queues it; a click
    // on the label works the next track out again.
    PlayList->setDragEnabled(true);
    // Rows can be dragged out but not dropped back in. Reordering by drag would move the texts
    // without their paths in m_rutas; subir and bajar move both.
    PlayList->setDragDropMode(QAbstractItemView::DragOnly);
    Label5->setAcceptDrops(true);
    Label5->installEventFilter(this);
    Acerca->setMouseTracking(true);
    Acerca->installEventFilter(this);
    File1->installEventFilter(this);
    PlayList->installEventFilter(this);
    connect(Timer1, &QTimer::timeout, this, &FrmMusica::tickTiempo);
    connect(Timer2, &QTimer::timeout, this, &FrmMusica::tickVigilancia);

    connect(Add, &QAbstractButton::clicked, this, [this] {
        QStringList rutas;
        // Walking the rows adds the files in the order shown, whatever order they were selected
        // in. File1 holds bare names, so the folder is put in front.
        for (int i = 0; i < File1->count(); ++i)
            if (File1->item(i)->isSelected())
                rutas << QDir(m_carpetaActual).filePath(File1->item(i)->text());
        agregaArchivos(rutas);
    });
    connect(File1, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { agregaArchivos({QDir(m_carpetaActual).filePath(item->text())}); });
    connect(Eliminar, &QAbstractButton::clicked, this, &FrmMusica::eliminar);
    connect(Subir, &QAbstractButton::clicked, this, &FrmMusica::subir);
    connect(Bajar, &QAbstractButton::clicked, this, &FrmMusica::bajar);
    connect(Todos, &QAbstractButton::clicked, this, &FrmMusica::todos);
    connect(Abrir, &QAbstractButton::clicked, this, &FrmMusica::abrir);
    connect(Guardar, &QAbstractButton::clicked, this, &FrmMusica::guardar);
    // The activated signal comes from the user's choice and not from changes made in code, so
    // refilling the box in CargaListasGuardadas does not raise the question to load a list.
    connect(Combo1, &QComboBox::activated, this, [this](int i) { eligeListaGuardada(Combo1->itemText(i)); });
    connect(Reproducir, &QAbstractButton::clicked, this, &FrmMusica::reproducir);
    connect(FpPausa, &QAbstractButton::clicked, this, &FrmMusica::pausa);
    connect(Siguiente, &QAbstractButton::clicked, this, &FrmMusica::siguiente);
    connect(Anterior, &QAbstractButton::clicked, this, &FrmMusica::anterior);
    // The clicked signal is not sent by setChecked, which is why mueveVolumen calls pulsaMute
    // itself after clearing the box.
    connect(Mute, &QAbstractButton::clicked, this, &FrmMusica::pulsaMute);
    // A drag, a tap on the groove or a key: every move of the slider.
    connect(Volumen, &QSlider::valueChanged, this, &FrmMusica::mueveVolumen);
    connect(PlayList, &QListWidget::itemDoubleClicked, this, [this] { PlayList_DblClick(); });
    // Clears the marks of the fade steps already done, so they can run again.
    connect(PlayList, &QListWidget::itemClicked, this, [this] { PasosHechos = {}; });
    connect(Command1, &QAbstractButton::clicked, this, &FrmMusica::ocultar);
    connect(Command2, &QAbstractButton::clicked, this, &FrmMusica::apagar);
    connect(Drive1, &QComboBox::activated, this, [this](int i) { cambiaUnidad(Drive1->itemText(i)); });
    connect(Dir1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        // The file info's absolutePath drops the last part of the path: from /musica/rock the
        // entry ".." leads to /musica.
        cambiaCarpeta(item->text() == u".." ? QFileInfo(m_carpetaActual).absolutePath()
                                            : QDir(m_carpetaActual).filePath(item->text()));
    });
}

// Creates the widgets, lays them out and connects them. The object names match the member names,
// apart from the fixed captions, which have no member.
void FrmMusica::construye()
{
    setStyleSheet(QStringLiteral("QDialog { background: black; } QLabel, QCheckBox { color: white; }"));
    const QFont letra = ui::dialogFont(11, true);
    auto boton = [&](const char *nombre, const QString &texto, const QString &ayuda = {}) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setFont(letra);
        b->setMinimumSize(ui::twips(900), ui::twips(660));
        if (!ayuda.isEmpty())
            b->setToolTip(ayuda);
        return b;
    };
    auto etiqueta = [&](const char *nombre, const QString &texto = {}) {
        auto *l = new QLabel(texto, this);
        l->setObjectName(QLatin1String(nombre));
        l->setFont(letra);
        return l;
    };
    Drive1 = ui::Nombrado<QComboBox>(this, QStringLiteral("Drive1"));
    Dir1 = ui::Nombrado<QListWidget>(this, QStringLiteral("Dir1"));
    File1 = ui::Nombrado<QListWidget>(this, QStringLiteral("File1"));
    File1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    PlayList = ui::Nombrado<QListWidget>(this, QStringLiteral("PlayList"));
    Combo1 = ui::Nombrado<QComboBox>(this, QStringLiteral("Combo1"));
    Combo1->setEditable(true);
    // The list holds the saved files only: a name typed and entered stays
    // the box's text.
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setToolTip(QString::fromLatin1(kPistaNombre));
    Combo1->installEventFilter(this);
    Add = boton("Add", QStringLiteral(">>"), QStringLiteral("Agregar archivo(s) a la lista de reproducción"));
    Eliminar = boton("Eliminar", QStringLiteral("Quitar"), QStringLiteral("Quitar el Mp3 de la lista"));
    Subir = boton("Subir", QStringLiteral("Subir"), QStringLiteral("Subir el mp3"));
    Bajar = boton("Bajar", QStringLiteral("Bajar"), QStringLiteral("Bajar el Mp3"));
    Todos = boton("Todos", QStringLiteral("Borrar"), QStringLiteral("Borrar lista de Mp3"));
    Abrir = boton("Abrir", QStringLiteral("Abrir"), QStringLiteral("Abrir una lista de reproducción"));
    Guardar = boton("Guardar", QStringLiteral("Guardar"), QStringLiteral("Guardar la lista de reproducción actual"));
    Reproducir = boton("Reproducir", QStringLiteral("Reproducir"));
    FpPausa = boton("FpPausa", QStringLiteral("Pausa"));
    Siguiente = boton("Siguiente", QStringLiteral("Siguiente"));
    Anterior = boton("Anterior", QStringLiteral("Anterior"));
    Command1 = boton("Command1", QStringLiteral("Ocultar MP3"));
    Command2 = boton("Command2", QStringLiteral("Apagar MP3"));
    Ran = new QCheckBox(QStringLiteral("Aleatorio"), this);
    Ran->setObjectName(QStringLiteral("Ran"));
    Ran->setToolTip(QStringLiteral("Modo random"));
    Repetir = new QCheckBox(QStringLiteral("Reptir"), this);
    Repetir->setObjectName(QStringLiteral("Repetir"));
    Repetir->setToolTip(QStringLiteral("Repetir Lista de Reproducción"));
    Mute = new QCheckBox(QStringLiteral("Mute"), this);
    Mute->setObjectName(QStringLiteral("Mute"));
    Volumen = new QSlider(Qt::Horizontal, this);
    Volumen->setObjectName(QStringLiteral("Volumen"));
    Volumen->setRange(-2600, 0);
    // The slider is not connected yet, so this does not reach the player.
    Volumen->setValue(0);
    Nombre = etiqueta("Nombre");
    Label5 = etiqueta("Label5");
    lbElapsedTime = etiqueta("lbElapsedTime");
    Restante = etiqueta("Restante");
    lbTotalTime = etiqueta("lbTotalTime");
    Acerca = etiqueta("Acerca", QStringLiteral("Palvó MP3 Player Version 1.0.0.1"));
    Acerca->setStyleSheet(QStringLiteral("color: white;"));
    for (QCheckBox *c : {Ran, Repetir, Mute})
        c->setFont(letra);

    auto *rejilla = new QGridLayout(this);
    rejilla->addWidget(Drive1, 0, 0);
    rejilla->addWidget(Dir1, 1, 0);
    rejilla->addWidget(File1, 2, 0);
    auto *centro = new QVBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(Add), static_cast<QWidget *>(Eliminar), static_cast<QWidget *>(Subir),
                       static_cast<QWidget *>(Bajar), static_cast<QWidget *>(Todos)})
        centro->addWidget(w);
    centro->addStretch();
    rejilla->addLayout(centro, 0, 1, 3, 1);
    auto *listas = new QHBoxLayout;
    listas->addWidget(Combo1, 1);
    listas->addWidget(Abrir);
    listas->addWidget(Guardar);
    rejilla->addLayout(listas, 0, 2);
    rejilla->addWidget(PlayList, 1, 2, 2, 1);
    auto *tiempos = new QGridLayout;
    tiempos->addWidget(etiqueta("LabelNombre", QStringLiteral("Nombre:")), 0, 0);
    tiempos->addWidget(Nombre, 0, 1, 1, 5);
    tiempos->addWidget(etiqueta("LabelSiguiente", QStringLiteral("Siguiente Canción")), 1, 0);
    tiempos->addWidget(Label5, 1, 1, 1, 5);
    tiempos->addWidget(etiqueta("LabelTranscurrido", QStringLiteral("Transcurrido:")), 2, 0);
    tiempos->addWidget(lbElapsedTime, 2, 1);
    tiempos->addWidget(etiqueta("LabelRestante", QStringLiteral("Restante:")), 2, 2);
    tiempos->addWidget(Restante, 2, 3);
    tiempos->addWidget(etiqueta("LabelTotal", QStringLiteral("Tiempo Total:")), 2, 4);
    tiempos->addWidget(lbTotalTime, 2, 5);
    rejilla->addLayout(tiempos, 3, 0, 1, 3);
    auto *mandos = new QHBoxLayout;
    for (QWidget *w : {static_cast<QWidget *>(Anterior), static_cast<QWidget *>(Reproducir), static_cast<QWidget *>(FpPausa),
                       static_cast<QWidget *>(Siguiente), static_cast<QWidget *>(Ran), static_cast<QWidget *>(Repetir),
                       static_cast<QWidget *>(Mute), static_cast<QWidget *>(Volumen)})
        mandos->addWidget(w);
    rejilla->addLayout(mandos, 4, 0, 1, 3);
    auto *pie = new QHBoxLayout;
    pie->addWidget(Acerca, 1);
    pie->addWidget(Command1);
    pie->addWidget(Command2);
    rejilla->addLayout(pie, 5, 0, 1, 3);

    // Has to come last, since conecta uses the pointers to the widgets made above.
    conecta();
}

void FrmMusica::carga()
{
    // A text no time label can show, so the first tick of tickVigilancia cannot take the song for
    // a stuck one.
    UltimoTranscurrido = QStringLiteral("xxx");
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady())
            Drive1->addItem(v.rootPath());
    // The program folder's volume stands for its drive.
    const QString raizPrograma = QStorageInfo(m_app.folder().path()).rootPath();
    const QString unidad = kMusicaDisco.lee(m_app).isEmpty() ? raizPrograma : kMusicaDisco.lee(m_app);
    // A box that is not editable can only select an entry it has, so a remembered drive that is
    // not mounted now is added before it is selected.
    if (Drive1->findText(unidad) < 0)
        Drive1->addItem(unidad);
    Drive1->setCurrentText(unidad);
    m_unidadActual = unidad;
    UltimaUnidad = unidad;
    VolumenInicial = Volumen->value();
    // A stored folder that is gone gives way to the root of the program
    // folder's own drive, whatever drive the list shows.
    const QString carpeta = kMusicaDir.lee(m_app);
    cambiaCarpeta(!carpeta.isEmpty() && QFileInfo(carpeta).isDir() ? carpeta : raizPrograma);
    if (numeroEntradas() == 0)
        CargaUltimaLista();
    CargaListasGuardadas();
    ReproductorAbierto = false;
    // No song yet. In list order the next one then works out as -1 + 1 = 0, the first row.
    CancionActual = -1;
}

int FrmMusica::numeroEntradas() const
{
    // Counts the paths, not the rows. The two must agree, because positions checked against this
    // number are also used on PlayList.
    return int(m_rutas.size());
}

QString FrmMusica::textoEntrada(int posicion) const
{
    return posicion >= 0 && posicion < PlayList->count() ? PlayList->item(posicion)->text() : QString();
}

QString FrmMusica::rutaEntrada(int posicion) const
{
    // A position outside the list gives an empty path instead of failing.
    return m_rutas.value(posicion);
}

QList<EntradaListaMusica> FrmMusica::entradas() const
{
    QList<EntradaListaMusica> lista;
    for (int i = 0; i < numeroEntradas(); ++i)
        lista.append({textoEntrada(i), rutaEntrada(i)});
    return lista;
}

void FrmMusica::reiniciaMarcas()
{
    // One mark more than there are entries: EligeCancionNoSonada takes the last index as an upper
    // bound and leaves it unused. With 3 entries there are 4 marks, of which 0 to 2 count.
    CancionesSonadas = QList<bool>(numeroEntradas() + 1, false);
}

void FrmMusica::num()
{
    // The text carries the entry's number, counted from 1, and does not follow when rows move or
    // go, so eliminar, subir and bajar end their change with this.
    for (int i = 0; i < PlayList->count(); ++i)
        PlayList->item(i)->setText(RenumeraTextoMusica(PlayList->item(i)->text(), i + 1));
}

void FrmMusica::anadeEntradas(const QList<EntradaListaMusica> &leidas)
{
    // Entries are added after those already in the list, not in place of them. A text without a
    // dot first gets "0. " so that there is a number to replace; with 2 entries present, the first
    // one read becomes number 3.
    for (const EntradaListaMusica &e : leidas) {
        // A stored text keeps the number it was saved with: it gives way to
        // the entry's new number.
        PlayList->addItem(RenumeraTextoMusica(e.texto.contains(u'.') ? e.texto : QStringLiteral("0. ") + e.texto,
                                              PlayList->count() + 1));
        m_rutas.append(e.ruta);
    }
}

// Adds a stored list to the current one; true only when the reading did not fail and gave at least
// one entry. After a failed reading, entries already in leidas are still added, but the result is
// false and the marks are not reset; EligeCancionNoSonada lengthens them when it needs to.
bool FrmMusica::leeLista(const QString &fichero)
{
    QList<EntradaListaMusica> leidas;
    const LecturaListaMusica r = LeeListaMusica(fichero, leidas);
    if (r == LecturaListaMusica::Incorrecta) {
        CajaSistema(m_app, QMessageBox::NoIcon, QStringLiteral("Reproductor de Mp3"), QStringLiteral("Archivo Incorrecto"),
                    this);
        return false;
    }
    anadeEntradas(leidas);
    // A file that ends before its first entry changes nothing: the played
    // marks and the selection stay.
    if (r == LecturaListaMusica::Fallida || leidas.isEmpty())
        return false;
    reiniciaMarcas();
    if (PlayList->count() > 0)
        PlayList->setCurrentRow(0);
    return true;
}

void FrmMusica::GuardaUltimaLista()
{
    // An empty list is not written, so the last one that had entries stays on disk for the next
    // start.
    if (numeroEntradas() > 0)
        EscribeListaMusica(m_app.folder().file(QString::fromLatin1(kListaMusicaUltima)), entradas());
}

void FrmMusica::CargaUltimaLista()
{
    const QString fichero = m_app.folder().file(QString::fromLatin1(kListaMusicaUltima));
    // Without the file there is simply nothing to restore, and no message is shown.
    if (QFileInfo::exists(fichero))
        leeLista(fichero);
}

void FrmMusica::CargaListasGuardadas()
{
    Combo1->clear();
    const QStringList nombres = QDir(m_app.folder().path()).entryList({QStringLiteral("*.mac")}, QDir::Files, QDir::NoSort);
    Combo1->addItems(nombres);
    // Filling an empty box selects its first entry, which would look like a chosen list. The
    // selection is taken off before the hint text goes in.
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QString::fromLatin1(kPistaNombre));
}

// Writes the list under the typed name, or to the default file when the box is blank or still
// shows the hint. An empty list is not saved.
void FrmMusica::guardar()
{
    if (numeroEntradas() == 0)
        return;
    const QString tecleado = Combo1->currentText();
    const QString nombre = tecleado.trimmed();
    const bool defecto = nombre.isEmpty() || tecleado == QLatin1String(kPistaNombre);
    QString fichero = defecto ? QString::fromLatin1(kListaMusicaDefecto) : nombre;
    // The extension is compared without regard to case: "rock" becomes "rock.mac", while
    // "Rock.MAC" stays as typed.
    if (!defecto && !fichero.right(4).toUpper().endsWith(QLatin1String(".MAC")))
        fichero += QStringLiteral(".mac");
    // The name comes from the keyboard: it must stay a file of the program folder.
    const auto ruta = fichero.contains(u'/') || fichero.contains(u'\\') ? std::nullopt : m_app.folder().inside(fichero);
    // A name refused for its separators or by the folder check ends in the same message as a
    // failed write, and the typed name stays in the box.
    if (!ruta || !EscribeListaMusica(*ruta, entradas())) {
        Aviso(m_app, QStringLiteral("No se pudo grabar la lista ") + fichero);
        return;
    }
    AvisoTemporal(m_app, defecto ? QStringLiteral("Fichero creado correctamente")
                                 : QStringLiteral("Fichero ") + tecleado + QStringLiteral(" creado correctamente"));
    // Reads the folder again so that a new file appears in the box, which also puts the hint text
    // back.
    CargaListasGuardadas();
}

// Takes the text of Combo1 as it stands, so the name needs its extension, as the entries found in
// the folder have. A name that is no file there leads to the question about the default list.
void FrmMusica::abrir()
{
    const QString nombre = Combo1->currentText();
    if (nombre.isEmpty())
        return;
    const auto ruta = nombre.contains(u'/') || nombre.contains(u'\\') ? std::nullopt : m_app.folder().inside(nombre);
    if (ruta && QFileInfo(*ruta).isFile()) {
        leeLista(*ruta);
        return;
    }
    if (Pregunta(m_app, QStringLiteral("Fichero de musica marcado no existe\r¿Desea cargar el fichero por defecto?")))
        leeLista(m_app.folder().file(QString::fromLatin1(kListaMusicaDefecto)));
}

void FrmMusica::eligeListaGuardada(const QString &nombre)
{
    // Goes before the question because abrir reads the name from the box. When the user declines,
    // the name stays there.
    Combo1->setEditText(nombre);
    if (Pregunta(m_app, QStringLiteral("¿Desea cargar la musica de ") + nombre + QStringLiteral(" ?")))
        abrir();
}

void FrmMusica::agregaArchivos(const QStringList &rutas)
{
    for (const QString &ruta : rutas) {
        PlayList->addItem(TextoEntradaMusica(ruta, PlayList->count() + 1));
        m_rutas.append(ruta);
    }
    // All the marks are cleared, so in random order songs already chosen can come up again.
    reiniciaMarcas();
    if (PlayList->count() > 0)
        PlayList->setCurrentRow(0);
}

void FrmMusica::eliminar()
{
    const int fila = PlayList->currentRow();
    if (fila >= 0 && fila < numeroEntradas()) {
        // takeItem hands the row over to the caller, who has to delete it.
        delete PlayList->takeItem(fila);
        m_rutas.removeAt(fila);
        // The row that moved up into the gap is selected, or the new last one: of 3 rows, removing
        // row 2 selects row 1. With nothing left this gives -1, no selection.
        PlayList->setCurrentRow(fila < PlayList->count() ? fila : PlayList->count() - 1);
        num();
    }
    if (numeroEntradas() == 0)
        CancionActual = -1;
    // Positions past the end no longer exist.
    if (CancionActual >= numeroEntradas())
        CancionActual = numeroEntradas() - 1;
    if (IndiceSiguiente >= numeroEntradas())
        IndiceSiguiente = 0;
    if (CancionesSonadas.size() > numeroEntradas() + 1)
        CancionesSonadas.resize(numeroEntradas() + 1);
}

void FrmMusica::subir()
{
    const int fila = PlayList->currentRow();
    if (fila <= 0 || fila >= numeroEntradas())
        return;
    // The row is taken out before insertItem runs, so the target position counts in the shortened
    // list. The path then makes the same move.
    PlayList->insertItem(fila - 1, PlayList->takeItem(fila));
    m_rutas.move(fila, fila - 1);
    PlayList->setFocus();
    PlayList->setCurrentRow(fila - 1);
    // CancionActual follows its song whichever of the two swapped rows held it, so the song after
    // it is still counted from the right place.
    if (CancionActual == fila)
        CancionActual = fila - 1;
    else if (CancionActual == fila - 1)
        CancionActual = fila;
    num();
}

void FrmMusica::bajar()
{
    const int fila = PlayList->currentRow();
    if (fila < 0 || fila >= numeroEntradas() - 1)
        return;
    // With rows A, B, C and the first selected, taking A leaves B, C, and inserting at 1 gives B,
    // A, C. The last row is refused above, as it has nowhere to go.
    PlayList->insertItem(fila + 1, PlayList->takeItem(fila));
    m_rutas.move(fila, fila + 1);
    PlayList->setFocus();
    PlayList->setCurrentRow(fila + 1);
    if (CancionActual == fila)
        CancionActual = fila + 1;
    else if (CancionActual == fila + 1)
        CancionActual = fila;
    num();
}

void FrmMusica::todos()
{
    // Rows and paths go together. The player is not told, so a song that is sounding is not
    // stopped by this.
    PlayList->clear();
    m_rutas.clear();
}

int FrmMusica::posicionAleatoria() const
{
    // With 5 entries, 0.73 gives 3.65 and so position 3. An empty list gives 0, which is no valid
    // row, so callers check for that first.
    return qBound(0, int(std::floor(Aleatorio() * numeroEntradas())), qMax(0, numeroEntradas() - 1));
}

// Returns position r if it is still unmarked, otherwise the next unmarked one after it, going
// round to the start. With 4 entries, only 1 unmarked and r = 2, it looks at 3, then 0, then takes
// 1. The mark is set on being chosen as next, not on being played, so in random order a click on
// Label5 uses up one more song.
int FrmMusica::EligeCancionNoSonada(int r)
{
    if (CancionesSonadas.size() < numeroEntradas() + 1)
        CancionesSonadas.resize(numeroEntradas() + 1);
    const int alto = int(CancionesSonadas.size()) - 1;  // the upper bound
    // A position out of range starts the search at the first entry.
    if (r < 0 || r >= alto)
        r = 0;
    if (!CancionesSonadas[r]) {
        CancionesSonadas[r] = true;
        return r;
    }
    for (int i = r + 1; i <= alto - 1; ++i)
        if (!CancionesSonadas[i]) {
            CancionesSonadas[i] = true;
            return i;
        }
    for (int i = 0; i <= r - 1; ++i)
        if (!CancionesSonadas[i]) {
            CancionesSonadas[i] = true;
            return i;
        }
    // Everything has been chosen once: the marks are cleared and a new round begins with r itself.
    for (int i = 0; i <= alto - 1; ++i)
        CancionesSonadas[i] = false;
    CancionesSonadas[r] = true;
    return r;
}

// Starts the selected row; the double click, the Enter key, reproducir and eligeYToca all end
// here. Code that wants a given song must select its row first.
void FrmMusica::PlayList_DblClick()
{
    const int fila = PlayList->currentRow();
    if (fila < 0 || fila >= numeroEntradas())
        return;
    if (!ReproductorAbierto)
        m_reproductor->setFileName(QString());
    CancionActual = fila;
    RutaCancionActual = m_rutas.at(fila);
    m_reproductor->setFileName(RutaCancionActual);
    Timer1->start();
    const QString texto = textoEntrada(fila);
    Nombre->setText(texto + QStringLiteral("      ") + DameTituloCancion(RutaCancionActual));
    Nombre->setToolTip(QStringLiteral("' ") + RutaCancionActual + QStringLiteral(" ' - ' ") + texto + QStringLiteral(" '"));
    // Needs CancionActual already set, since in list order the next song is counted from it.
    CalculaSiguienteCancion();
    // Starting a running timer begins its period again, so the new song gets a full 1.5 seconds
    // before its time is first compared.
    Timer2->start(1500);
}

// Fixes the following song ahead of time so that Label5 can announce it. Random order comes first,
// then the next row, then the first row again if Repetir is checked; failing these, HaySiguiente
// is false and the label is empty.
void FrmMusica::CalculaSiguienteCancion()
{
    if (numeroEntradas() == 0) {
        RutaCancionActual.clear();
        CancionActual = -1;
        HaySiguiente = false;
        Label5->clear();
        return;
    }
    if (Ran->isChecked()) {
        HaySiguiente = true;
        IndiceSiguiente = EligeCancionNoSonada(posicionAleatoria());
    } else if (CancionActual < numeroEntradas() - 1) {
        HaySiguiente = true;
        IndiceSiguiente = CancionActual + 1;
    } else if (Repetir->isChecked()) {
        IndiceSiguiente = 0;
        HaySiguiente = true;
    } else {
        HaySiguiente = false;
        Label5->clear();
        return;
    }
    RutaSiguiente = m_rutas.value(IndiceSiguiente);
    NombreSiguiente = textoEntrada(IndiceSiguiente);
    Label5->setText(DameTituloCancion(RutaSiguiente));
}

void FrmMusica::eligeYToca(int posicion)
{
    // The list must not be empty, or the bounds would be 0 and -1; siguiente and anterior return
    // before that.
    CancionActual = qBound(0, posicion, numeroEntradas() - 1);
    // PlayList_DblClick plays the selected row, so the selection has to move before it is called.
    PlayList->setCurrentRow(CancionActual);
    RutaCancionActual = m_rutas.at(CancionActual);
    PlayList_DblClick();
}

void FrmMusica::siguiente()
{
    // The fade steps belong to one song, so the next one starts with none of them done.
    PasosHechos = {};
    if (numeroEntradas() == 0) {
        RutaCancionActual.clear();
        CancionActual = -1;
        return;
    }
    // The list may have changed since the choice was made, so the position is checked again before
    // it is used.
    const bool siguienteValido = HaySiguiente && IndiceSiguiente >= 0 && IndiceSiguiente < numeroEntradas();
    int nueva;
    // Random order plays the song already announced in Label5 and draws a new one only when that
    // choice is no longer valid.
    if (Ran->isChecked())
        nueva = siguienteValido ? IndiceSiguiente : posicionAleatoria();
    else if (CancionActual >= numeroEntradas() - 1) {
        if (!Repetir->isChecked())
            return;
        nueva = siguienteValido ? IndiceSiguiente : 0;
    } else
        nueva = siguienteValido ? IndiceSiguiente : CancionActual + 1;
    eligeYToca(nueva);
}

void FrmMusica::anterior()
{
    if (numeroEntradas() == 0) {
        RutaCancionActual.clear();
        CancionActual = -1;
        return;
    }
    // Random order draws freely here, without looking at the marks. In list order the first row
    // goes round to the last only with Repetir, and a CancionActual past the end is brought back:
    // 7 in a list of 3 gives min(7, 3) - 1 = 2, the last row.
    int nueva;
    if (Ran->isChecked())
        nueva = posicionAleatoria();
    else if (CancionActual < 1) {
        if (!Repetir->isChecked())
            return;
        nueva = numeroEntradas() - 1;
    } else
        nueva = qMin(CancionActual, numeroEntradas()) - 1;
    eligeYToca(nueva);
}

void FrmMusica::reproducir()
{
    PasosHechos = {};
    // After a pause the same song goes on from where it was; otherwise the list is saved as the
    // last one used and the selected row is started.
    const bool estabaEnPausa = EnPausa;
    EnPausa = false;
    if (estabaEnPausa) {
        Timer2->start(1500);
        m_reproductor->play();
        return;
    }
    if (PlayList->currentRow() >= 0 && numeroEntradas() > 0) {
        GuardaUltimaLista();
        PlayList_DblClick();
    }
}

void FrmMusica::pausa()
{
    EnPausa = true;
    // A paused song shows the same time on every tick, which tickVigilancia would take for a stuck
    // one and skip. reproducir starts the timer again.
    Timer2->stop();
    m_reproductor->pause();
}

// Serves both the slider's own signal and calls from the fade, which pass a position the slider
// does not have yet.
void FrmMusica::mueveVolumen(int posicion)
{
    if (Volumen->value() != posicion) {
        // With its signals blocked, moving the slider does not call this method a second time.
        const QSignalBlocker quieto(Volumen);
        Volumen->setValue(posicion);
    }
    // The bottom of the slider jumps instead of going on evenly: -2600 to -2550 gives -9640, -2549
    // to -2500 gives -3500, and from -2499 up the position is the volume.
    const int volumen = posicion <= -2550 ? -9640 : posicion <= -2500 ? -3500 : posicion;
    m_reproductor->setVolume(volumen);
    if (Mute->isChecked()) {
        Mute->setChecked(false);
        pulsaMute();
    }
}

void FrmMusica::pulsaMute()
{
    m_reproductor->setMute(Mute->isChecked());
}

void FrmMusica::sueltaEnSiguiente(int posicion)
{
    // The row is -1 when nothing is selected in the list.
    if (posicion < 0 || posicion >= numeroEntradas())
        return;
    IndiceSiguiente = posicion;
    RutaSiguiente = m_rutas.at(posicion);
    NombreSiguiente = textoEntrada(posicion);
    Label5->setText(DameTituloCancion(RutaSiguiente));
}

void FrmMusica::finDeCancion()
{
    siguiente();
}

void FrmMusica::cambioEstadoApertura(int, int nuevo)
{
    const double duracion = m_reproductor->Duration();
    // The whole time is rounded before it is divided, so that the seconds cannot come out as 60:
    // 179.6 gives 180 / 60 = 3 minutes and -0.4 seconds, rounded to 0, shown as 03:00. Cut down
    // instead, it would be 2 minutes and 60 seconds.
    MinutosTotal = redondea(duracion) / 60;
    SegundosTotal = redondea(duracion - 60.0 * MinutosTotal);
    lbTotalTime->setText(dosCifras(MinutosTotal) + u':' + dosCifras(SegundosTotal));
    ReproductorAbierto = nuevo != 0;
}

// Does one of the fade's steps, 0 to 3. Timer1 ticks many times within the second a step belongs
// to, so the flag in PasosHechos lets it lower the volume only once.
void FrmMusica::pasoFundido(int paso)
{
    Timer1->stop();
    if (!PasosHechos[size_t(paso)]) {
        for (int i = 0; i < PasosFundido; ++i)
            mueveVolumen(qMax(Volumen->minimum(), Volumen->value() - 1));
        // Set before siguiente, which clears the flags. The other way round, the last step would
        // stay marked as done and the new song would miss it.
        PasosHechos[size_t(paso)] = true;
        if (paso == 3) {
            mueveVolumen(VolumenInicial);
            siguiente();
        }
    }
    Timer1->start();
}

void FrmMusica::tickTiempo()
{
    const double posicion = m_reproductor->CurrentPosition();
    const int minutos = redondea(posicion) / 60;
    const int segundos = redondea(posicion - 60.0 * minutos);
    // At the very start, or with nothing playing, the labels are empty rather than 00:00.
    // tickVigilancia compares that empty text too.
    if (minutos == 0 && segundos == 0) {
        lbElapsedTime->clear();
        Restante->clear();
        return;
    }
    lbElapsedTime->setText(dosCifras(minutos) + u':' + dosCifras(segundos));
    int minutosRestantes, segundosRestantes;
    // Borrows a minute when the seconds do not suffice: of 03:05 with 01:20 gone, 20 is more than
    // 5, so 3 - 1 - 1 = 1 minute and 5 + 60 - 20 = 45 seconds are left.
    if (segundos > SegundosTotal) {
        minutosRestantes = MinutosTotal - 1 - minutos;
        segundosRestantes = SegundosTotal + 60 - segundos;
    } else {
        minutosRestantes = MinutosTotal - minutos;
        segundosRestantes = SegundosTotal - segundos;
    }
    Restante->setText(dosCifras(minutosRestantes) + u':' + dosCifras(segundosRestantes));
    if (minutosRestantes != 0 || segundosRestantes > 50)
        return;
    // A quarter of the way from the present volume to the bottom, worked out again on each tick,
    // so the steps shrink: from 0 they are 650, 488, 366 and 274, which ends at -1778.
    PasosFundido = redondea((std::abs(Volumen->minimum()) - std::abs(Volumen->value())) / 4.0);
    const int k = m_app.state<ParametrosPantallaVentas>().SegundosSaltoMusica;
    // With SegundosSaltoMusica at 8, the steps 0 to 3 fall at 8, 7, 6 and 5 seconds left, and the
    // last one moves on to the next song.
    const int paso = k - segundosRestantes;
    if (paso >= 0 && paso <= 3)
        pasoFundido(paso);
}

// Two ticks running with the same elapsed text mean that the song has ended or never got going,
// and the next one is started. An empty text counts as well, so a file that does not play is not
// waited for endlessly.
void FrmMusica::tickVigilancia()
{
    const QString transcurrido = lbElapsedTime->text().trimmed();
    if (transcurrido == UltimoTranscurrido) {
        // Matches no time text, so the song that follows is not judged on its first tick.
        UltimoTranscurrido = QStringLiteral("XXXX");
        siguiente();
    } else {
        UltimoTranscurrido = transcurrido;
    }
}

void FrmMusica::cambiaUnidad(const QString &unidad)
{
    if (!QFileInfo(unidad).isDir() || !QFileInfo(unidad).isReadable()) {
        CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("No hay disco en la unidad"),
                    QStringLiteral("El dispositivo aún no está preparado."), this);
        // Goes back to the last drive that could be read; UltimaUnidad changes only after the
        // check has passed. Setting the text in code does not send activated, so this method is
        // not entered again.
        Drive1->setCurrentText(UltimaUnidad);
        return;
    }
    m_unidadActual = unidad;
    UltimaUnidad = unidad;
    cambiaCarpeta(unidad);
}

void FrmMusica::cambiaCarpeta(const QString &carpeta)
{
    QDir dir(carpeta);
    // A folder that is gone leaves the lists and m_carpetaActual as they were.
    if (!dir.exists())
        return;
    m_carpetaActual = dir.absolutePath();
    Dir1->clear();
    if (!dir.isRoot())
        Dir1->addItem(QStringLiteral(".."));
    Dir1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable, QDir::Name | QDir::IgnoreCase));
    File1->clear();
    // Name filters ignore case unless told otherwise, so files ending in .MP3 are listed too.
    File1->addItems(dir.entryList({QStringLiteral("*.mp3"), QStringLiteral("*.wav"), QStringLiteral("*.wma")},
                                  QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase));
}

void FrmMusica::guardaUbicacion()
{
    // carga reads both values back when the screen is next built. They are saved by ocultar and
    // apagar, not by closeEvent.
    kMusicaDisco.guarda(m_app, m_unidadActual);
    kMusicaDir.guarda(m_app, m_carpetaActual);
}

void FrmMusica::ocultar()
{
    guardaUbicacion();
    // The timers and the player are left running and m_apagado stays false, so AbreMusica keeps
    // the screen and the music goes on unseen.
    accept();
}

void FrmMusica::apagar()
{
    guardaUbicacion();
    // Set before the dialog ends, because AbreMusica looks at it afterwards to decide whether to
    // destroy the screen.
    m_apagado = true;
    // With the timers stopped, no later tick can call siguiente and load another song.
    Timer1->stop();
    Timer2->stop();
    m_reproductor->setFileName(QString());
    reject();
}

bool FrmMusica::eventFilter(QObject *visto, QEvent *evento)
{
    if (visto == Label5) {
        switch (evento->type()) {
        // Both events have to be accepted or Qt offers no drop. Their classes derive from
        // QDropEvent, so the one cast serves for both.
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto *e = static_cast<QDropEvent *>(evento);
            // Only drags from the playlist are taken, since the row to queue is read from its
            // selection. Others go on to the base class.
            if (e->source() == PlayList) {
                e->acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::Drop: {
            auto *e = static_cast<QDropEvent *>(evento);
            if (e->source() == PlayList) {
                sueltaEnSiguiente(PlayList->currentRow());
                e->acceptProposedAction();
                return true;
            }
            break;
        }
        case QEvent::MouseButtonPress:
            CalculaSiguienteCancion();
            return true;
        default:
            break;
        }
    }
    // Reached, the list name is selected whole, so that typing replaces it
    // (after the touch that gave the focus has placed its caret).
    if (visto == Combo1 && evento->type() == QEvent::FocusIn && Combo1->lineEdit())
        QMetaObject::invokeMethod(Combo1->lineEdit(), &QLineEdit::selectAll, Qt::QueuedConnection);
    if (visto == PlayList && evento->type() == QEvent::KeyRelease) {
        const int tecla = static_cast<QKeyEvent *>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            PlayList_DblClick();
            return true;
        }
    }
    // There is no case for leaving Acerca: it stays red until the pointer enters one of the two
    // lists.
    if (evento->type() == QEvent::Enter && visto == Acerca)
        Acerca->setStyleSheet(QStringLiteral("color: red;"));
    else if (evento->type() == QEvent::Enter && (visto == File1 || visto == PlayList))
        Acerca->setStyleSheet(QStringLiteral("color: white;"));
    return QDialog::eventFilter(visto, evento);
}

// Shuts down the same way as apagar, but without saving the drive and folder.
void FrmMusica::closeEvent(QCloseEvent *event)
{
    // Closed by the exit screen: the music ends with it.
    m_apagado = true;
    Timer1->stop();
    Timer2->stop();
    m_reproductor->setFileName(QString());
    QDialog::closeEvent(event);
}

void AbreMusica(App &app, QWidget *)
{
    auto &estado = app.state<PantallaMusica>();
    // A hidden screen is shown again as it was, with its list and its player; only a missing one
    // is built.
    if (!estado.pantalla) {
        QString error;
        // Even with an error the screen opens after the message, and the form's constructor uses
        // the player at once, so a non-null object is needed in that case too.
        auto reproductor = CreaReproductorMedios(&error);
        if (!error.isEmpty())
            Aviso(app, QStringLiteral("No se puede reproducir musica: ") + error);
        // No parent: the screen outlives the options screen that opens it.
        estado.pantalla = std::make_unique<FrmMusica>(app, std::move(reproductor), nullptr);
    }
    app.dialogs().show(*estado.pantalla);
    // Tested again because DescargaMusica may have emptied the pointer by the time show returns. A
    // screen that was only hidden is kept.
    if (estado.pantalla && estado.pantalla->apagado())
        estado.pantalla.reset();
}

void DescargaMusica(App &app)
{
    auto &estado = app.state<PantallaMusica>();
    if (estado.pantalla) {
        // Closing comes first, so that closeEvent can stop the timers and empty the player before
        // the object is destroyed.
        estado.pantalla->close();
        estado.pantalla.reset();
    }
}

} // namespace tpv
