/*
 * Shows the late tables in a grid and keeps alerting until they are saved or the window closes.
 * Two timers drive it: a slow one reloads grid and clock, a fast one blinks the title and repeats
 * the sound while HayAvisosNuevos is set. A load fills the grid and m_avisos together, so a row
 * number is also an index into that list; saving relies on this to pair a tick with its table.
 * Saving and leaving both silence the alert, and the chosen table goes back through
 * MuestraAvisosMesas.
 */
#include "orders/frm_avisos.h"

#include "orders/avisos_mesas.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "state/parametros_cocina.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace tpv {

namespace {

// Column widths in pixels (15 twips each); the data columns are hidden.
constexpr int kAnchos[FrmAvisos::kColumnas] = {80, 200, 107, 107, 133, 0, 0, 0};

// Takes the time from the application's clock, not straight from the system.
QString horaMinutos(App &app) { return app.clock().time().toString(QStringLiteral("HH:mm")); }

// The new item has no owner until setItem hands it to the grid, which then deletes it.
QTableWidgetItem *celda(const QString &texto, bool centrada)
{
    auto *item = new QTableWidgetItem(texto);
    if (centrada)
        item->setTextAlignment(Qt::AlignCenter);
    return item;
}

} // namespace

FrmAvisos::FrmAvisos(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmAvisos"));
    setWindowTitle(QStringLiteral("Avisos"));
    // No close box: the window is left through "Salir" or a table.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(760, 520);
    namespace D = ui::FrmDibujosMesas;

    auto *layout = new QVBoxLayout(this);
    auto *cabecera = new QHBoxLayout;
    Label1 = new QLabel(QStringLiteral("AVISOS"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ui::AgrandaLetra(*Label1, 20, true);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(Label1->font());
    cabecera->addWidget(Label1, 1);
    cabecera->addWidget(Label2);
    layout->addLayout(cabecera);

    auto *centro = new QHBoxLayout;
    // The grid starts with one row that has no items, the same state an empty load leaves, so code
    // reading cells must expect null items.
    Traspaso = new QTableWidget(1, kColumnas, this);
    Traspaso->setObjectName(QStringLiteral("Traspaso"));
    Traspaso->setHorizontalHeaderLabels({QStringLiteral("Avisado"), QStringLiteral("Lugar"),
                                         QStringLiteral("Hora Inicio"), QStringLiteral("Hora Fín"),
                                         QStringLiteral("Tiempo Extra"), QString(), QString(), QStringLiteral("Ir a ")});
    for (int c = ColLugar; c <= ColExtra; ++c)
        Traspaso->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
    // A width of 0 stands for a hidden column: ColMarca, ColMesa and ColIr are in the grid but not
    // on screen.
    for (int c = 0; c < kColumnas; ++c) {
        Traspaso->setColumnWidth(c, kAnchos[c]);
        Traspaso->setColumnHidden(c, kAnchos[c] == 0);
    }
    Traspaso->verticalHeader()->hide();
    // Without this a double touch could open a cell editor, while here it has to tick the row or
    // jump to the table.
    Traspaso->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Traspaso->setSelectionMode(QAbstractItemView::SingleSelection);
    Traspaso->setIconSize(QSize(40, 40));
    Traspaso->verticalHeader()->setDefaultSectionSize(48);
    ui::AgrandaLetra(*Traspaso, 14);
    centro->addWidget(Traspaso, 1);
    auto *flechas = new QVBoxLayout;
    const auto boton = [this](const char *nombre, const QString &texto, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setPicture(dibujo);
        b->setMinimumSize(90, 80);
        return b;
    };
    cmdArriba = boton("cmdArriba", QString(), D::ImageList48(24));
    cmdabajo = boton("cmdabajo", QString(), D::ImageList48(25));
    flechas->addWidget(cmdArriba);
    flechas->addStretch();
    flechas->addWidget(cmdabajo);
    centro->addLayout(flechas);
    layout->addLayout(centro, 1);

    auto *pie = new QHBoxLayout;
    Command2 = boton("Command2", QStringLiteral("Grabar"), D::NuevosimagenBotones48(6));
    Command1 = boton("Command1", QStringLiteral("Salir"), D::ImageList128(1));
    pie->addStretch();
    pie->addWidget(Command2);
    pie->addWidget(Command1);
    layout->addLayout(pie);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // The clock label changes only on this tick, so it can run up to 30 s behind the minute.
    connect(Timer1, &QTimer::timeout, this, [this] {
        Label2->setText(horaMinutos(m_app));
        CargaAvisosMesas();
    });
    connect(Timer2, &QTimer::timeout, this, &FrmAvisos::Timer2_Timer);
    // rowAt(0) is the row at the top edge of the view, so each touch scrolls by one row: with row
    // 3 on top, row 2 is brought there. At row 0 nothing moves.
    connect(cmdArriba, &QAbstractButton::clicked, this, [this] {
        const int fila = Traspaso->rowAt(0);
        if (fila > 0)
            Traspaso->scrollToItem(Traspaso->item(fila - 1, ColLugar), QAbstractItemView::PositionAtTop);
    });
    // rowAt(0) gives -1 when no row lies there, hence the lower check; the upper one keeps fila +
    // 1 inside the grid.
    connect(cmdabajo, &QAbstractButton::clicked, this, [this] {
        const int fila = Traspaso->rowAt(0);
        if (fila >= 0 && fila + 1 < Traspaso->rowCount())
            Traspaso->scrollToItem(Traspaso->item(fila + 1, ColLugar), QAbstractItemView::PositionAtTop);
    });
    connect(Traspaso, &QTableWidget::cellDoubleClicked, this, &FrmAvisos::Traspaso_DblClick);
    connect(Command2, &QAbstractButton::clicked, this, &FrmAvisos::Command2_Click);
    connect(Command1, &QAbstractButton::clicked, this, &FrmAvisos::Command1_Click);

    // The load.
    m_app.state<EstadoDialogos>().TextoMensaje.clear();
    Label2->setText(horaMinutos(m_app));
    // The first load runs before the window is shown, so the alert may already sound during
    // construction. The timers start only after it.
    CargaAvisosMesas();
    Timer1->start(30000);
    Timer2->start(700);
}

FrmAvisos::~FrmAvisos()
{
    if (m_reproductor)
        m_reproductor->kill();
}

// Starts from an empty state, so a failed read leaves one blank row, an empty m_avisos and no
// repeated alert. Ticks live only in the grid: each load sets its rows back to "0".
void FrmAvisos::CargaAvisosMesas()
{
    Traspaso->clearContents();
    Traspaso->setRowCount(1);
    HayAvisosNuevos = false;
    m_avisos.clear();
    QList<AvisoMesa> avisos;
    // The tpv:: prefix is needed: inside the class the plain name finds this method, not the free
    // function that reads the tables.
    if (!IntentaPaso(m_app, QStringLiteral("CargaAvisosMesas "), [&] { avisos = tpv::CargaAvisosMesas(m_app); }))
        return;
    m_avisos = avisos;
    int fila = 0;
    for (const AvisoMesa &a : avisos) {
        // The first alert uses the row already there; three alerts take the row count through 1, 2
        // and 3.
        if (fila > 0)
            Traspaso->setRowCount(fila + 1);
        Traspaso->setItem(fila, ColAvisado, celda(QString(), true));
        Traspaso->setItem(fila, ColLugar, celda(a.Descripcion, true));
        Traspaso->setItem(fila, ColInicio, celda(a.Inicio, true));
        Traspaso->setItem(fila, ColFin, celda(a.Fin, true));
        Traspaso->setItem(fila, ColExtra, celda(a.Extra, true));
        Traspaso->setItem(fila, ColMarca, celda(QStringLiteral("0"), false));
        Traspaso->setItem(fila, ColMesa, celda(a.nMesa, false));
        Traspaso->setItem(fila, ColIr, celda(QString(), false));
        HayAvisosNuevos = true;
        ++fila;
    }
    if (HayAvisosNuevos)
        suena();
}

// Counts by the table cell and not by rowCount(), which is still 1 when the list is empty; the
// answer is then 0.
int FrmAvisos::filasConMesa() const
{
    int n = 0;
    for (int f = 0; f < Traspaso->rowCount(); ++f)
        if (const QTableWidgetItem *i = Traspaso->item(f, ColMesa); i && !i->text().isEmpty())
            ++n;
    return n;
}

// Reads the hidden "1" or "0", never the icon; a blank row has no item and counts as unticked.
bool FrmAvisos::marcada(int fila) const
{
    const QTableWidgetItem *i = Traspaso->item(fila, ColMarca);
    return i && i->text() == u"1";
}

// Changes icon and hidden value together so they can't disagree. An empty QVariant takes the icon
// away.
void FrmAvisos::ponMarca(int fila, bool marca)
{
    QTableWidgetItem *tick = Traspaso->item(fila, ColAvisado);
    QTableWidgetItem *valor = Traspaso->item(fila, ColMarca);
    if (!tick || !valor)
        return;
    tick->setData(Qt::DecorationRole, marca ? QVariant(ui::FrmDibujosMesas::ImageList48(29)) : QVariant());
    valor->setText(marca ? QStringLiteral("1") : QStringLiteral("0"));
}

void FrmAvisos::Traspaso_DblClick(int fila, int columna)
{
    const QTableWidgetItem *mesa = Traspaso->item(fila, ColMesa);
    if (!mesa || mesa->text().isEmpty())
        return;
    // The table must be stored before closing, since MesaElegida() is read once the window has
    // closed.
    if (columna == ColLugar) {
        m_mesaElegida = mesa->text();
        m_app.state<EstadoDialogos>().TextoMensaje = m_mesaElegida;
        Command1_Click();
        return;
    }
    Traspaso->setCurrentCell(fila, ColAvisado);
    ponMarca(fila, !marcada(fila));
}

void FrmAvisos::Command2_Click()
{
    // A ticked table another till closed, reopened or warned meanwhile is
    // not marked here: it is named, and the next load lists it again when
    // it is still late.
    QStringList sinMarcar;
    for (int f = 0; f < Traspaso->rowCount() && f < m_avisos.size(); ++f) {
        const QTableWidgetItem *mesa = Traspaso->item(f, ColMesa);
        if (!mesa || mesa->text().isEmpty())
            continue;
        // Unticked rows are sent too, with marca false. Only a ticked row whose step ran and
        // answered false gets named; a step that failed is not.
        const bool marca = marcada(f);
        const auto escrita = IntentaPaso(m_app, QStringLiteral("Grabar avisos "),
                                         [&] { return MarcaMesaAvisada(m_app, m_avisos.at(f), marca); });
        if (marca && escrita && !escrita.valor()) {
            EscribeLog(m_app, QStringLiteral("Grabar avisos: la mesa ") + m_avisos.at(f).nMesa
                                  + QStringLiteral(" ha cambiado en otro terminal"));
            sinMarcar << m_avisos.at(f).Descripcion;
        }
    }
    auto &d = m_app.state<EstadoDialogos>();
    d.TextoMensaje = QStringLiteral("Avisos grabados");
    if (!sinMarcar.isEmpty())
        d.TextoMensaje += QStringLiteral(". No se ha marcado, ha cambiado en otro terminal: ") + sinMarcar.join(QStringLiteral(", "));
    // Clearing the flag stops the fast timer from sounding again; paraSonido alone would only cut
    // the current playback.
    HayAvisosNuevos = false;
    paraSonido();
    AvisoTemporal(m_app, d.TextoMensaje);
    d.TextoMensaje.clear();
}

void FrmAvisos::Command1_Click()
{
    Timer1->stop();
    Timer2->stop();
    paraSonido();
    // Calls the base version on purpose: the override comes back to this method and would recurse
    // without end.
    QDialog::reject();
}

void FrmAvisos::reject()
{
    // Escape leaves as "Salir" does.
    Command1_Click();
}

// The colour flips on each tick, so a full blink takes two ticks, 1.4 s.
void FrmAvisos::Timer2_Timer()
{
    ParpadeoAvisos = !ParpadeoAvisos;
    Label1->setStyleSheet(ParpadeoAvisos ? QStringLiteral("color: white;") : QStringLiteral("color: black;"));
    if (HayAvisosNuevos)
        suena();
}

// Called by loads and by the fast timer, so a file longer than 700 ms is left to finish and not
// restarted. A missing file falls to the tone but is looked for again next time; a player that
// won't start is not retried while this window lives.
void FrmAvisos::suena()
{
    SonidoActivo = true;
    const QString fichero = m_app.state<ParametrosCocina>().SonidoAviso;
    if (!m_reproductorFallido && QFileInfo(fichero).isFile()) {
        SinFicheroSonido = false;
        if (m_reproductor && m_reproductor->state() != QProcess::NotRunning)
            return;  // still sounding
        if (!m_reproductor)
            m_reproductor = new QProcess(this);
        // The path goes as one argument: no shell reads it.
        m_reproductor->start(QStringLiteral("aplay"), {QStringLiteral("-q"), fichero});
        // Waits up to one second for the program to start, holding the window meanwhile.
        if (m_reproductor->waitForStarted(1000))
            return;
        // Told once; the warning tone stands in from then on rather than a
        // notice every 700 ms.
        m_reproductorFallido = true;
        EscribeLog(m_app, QStringLiteral("FrmAvisos no se puede reproducir ") + fichero);
        Aviso(m_app, QStringLiteral("No se puede reproducir el fichero"));
    }
    SinFicheroSonido = true;
    ++TonosAviso;
    QApplication::beep();
}

// SonidoActivo is also set by the tone, where there may be no player to kill, hence the second
// check.
void FrmAvisos::paraSonido()
{
    if (!SonidoActivo)
        return;
    SonidoActivo = false;
    if (m_reproductor && m_reproductor->state() != QProcess::NotRunning)
        m_reproductor->kill();
}

QString MuestraAvisosMesas(App &app)
{
    // Copied out because MesaElegida() returns a reference into the window, which is destroyed at
    // the end of the inner block.
    QString mesa;
    {
        FrmAvisos avisos(app);
        app.dialogs().show(avisos);
        mesa = avisos.MesaElegida();
    }
    // Only the jump hands a table back: a notice shown while the window was
    // open (a sound that cannot play) leaves its text behind, never a table.
    app.state<EstadoDialogos>().TextoMensaje = mesa;
    return mesa;
}

} // namespace tpv
