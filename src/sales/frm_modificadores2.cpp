/*
 * Shows a full-screen picker of qualifiers, with one button per group above a grid of that group's
 * entries, and returns what was chosen. MuestraModificadores2 fills in the line's codes, the
 * article, the groups and the callbacks that read, delete and create qualifiers, then calls Inicia
 * and shows the screen. Touches on the grid change Seleccion, and Acepta packs it into Resultado.
 * An article can name a mandatory group: the screen then opens on it with the other controls
 * hidden, and a touch either accepts or moves on to the default group.
 */
#include "sales/frm_modificadores2.h"

#include "catalogue/calificadores_linea.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "customers/frm_nuevo_cliente.h"
#include "state/estado_frm_modificar_linea.h"
#include "state/estado_pantalla_ventas.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pantalla_completa.h"
#include "ui/pulsaciones.h"
#include "ui/rejilla.h"
#include "ui/touch_button.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include <cmath>

namespace tpv {

namespace {

// A double, so that px2 divides without truncating and rounds to the nearest pixel: 1000 twips
// give 66.67, hence 67.
constexpr double kTwipModificadores2 = 15;
const Ajuste<QString> kAjusteModificadores2{kSeccionValoresDefecto, "Modificadores"};
const QColor kGrisModificadores2(0x1C, 0x1C, 0x1C);
const QColor kAmarilloModificadores2(0xFF, 0xFF, 0xC0);

int px2(double twips) { return int(std::lround(twips / kTwipModificadores2)); }

ui::TouchButton *botonModificadores2(QWidget *padre, const char *nombre, const QString &texto, const QPixmap &dibujo)
{
    // The parent widget owns the button, so nobody has to delete it.
    auto *b = new ui::TouchButton(texto, padre);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setPicture(dibujo);
    return b;
}

} // namespace

// Sets up what doesn't depend on the line; the rest waits for Inicia, once the public fields are
// filled. Members are initialised in the order the class declares them, so both panels must be
// declared before the buttons that take them as parent.
FRmModificadores2::FRmModificadores2(App &app, QWidget *parent)
    : QDialog(parent)
    , Modificadores(new QTableWidget(this))
    , PanelLateral(new QFrame(this))
    , PanelInferior(new QFrame(this))
    , cmdArriba(botonModificadores2(PanelLateral, "cmdArriba", {}, ui::FrmDibujosMesas::ImageList48(24)))
    , cmdabajo(botonModificadores2(PanelLateral, "cmdabajo", {}, ui::FrmDibujosMesas::ImageList48(25)))
    , Command2(botonModificadores2(PanelLateral, "Command2", QStringLiteral("Calificador"),
                                   ui::FrmDibujosMesas::ImageList128(33)))
    , Command3(botonModificadores2(PanelLateral, "Command3", QStringLiteral("Borrar"),
                                   ui::FrmDibujosMesas::NuevosimagenBotones48(10)))
    , Command1(botonModificadores2(PanelInferior, "Command1", QStringLiteral("Aceptar"),
                                   ui::FrmDibujosMesas::ImageList48(45)))
    , SonicClickUltra1(botonModificadores2(PanelInferior, "SonicClickUltra1", QStringLiteral("Cancelar"),
                                           ui::FrmDibujosMesas::ImageList48(46)))
    , Label22(new QLabel(QStringLiteral("Notas Cocina Para ....."), this))
    , Label1(new QLabel(QStringLiteral("0 de 5"), this))
    , m_app(app)
{
    setObjectName(QStringLiteral("FRmModificadores2"));
    setWindowTitle(QStringLiteral("Calificadores"));
    // The dark palette set below needs this flag for the widget to paint its own background with
    // it.
    setAutoFillBackground(true);
    QPalette fondo = palette();
    fondo.setColor(QPalette::Window, kGrisModificadores2);
    setPalette(fondo);
    Modificadores->setObjectName(QStringLiteral("Modificadores"));
    Modificadores->horizontalHeader()->hide();
    Modificadores->verticalHeader()->hide();
    Modificadores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Modificadores->setWordWrap(true);
    Modificadores->setStyleSheet(QStringLiteral("QTableWidget { background: #1C1C1C; }"));
    Label22->setObjectName(QStringLiteral("Label22"));
    Label22->setStyleSheet(QStringLiteral("color: white; background: #1C1C1C;"));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: white;"));
    PanelLateral->setObjectName(QStringLiteral("PanelLateral"));
    PanelInferior->setObjectName(QStringLiteral("PanelInferior"));

    // The picker takes the whole display; the rest keeps its designed
    // sizes, in twips.
    ui::LlenaPantalla(*this);
    Label22->setGeometry(px2(120), px2(1380), px2(9000), px2(285));
    Label1->setGeometry(px2(120), px2(60), px2(1425), px2(180));
    // The two panels get just a size here; their position depends on the display and is set in
    // Inicia.
    PanelLateral->resize(px2(1455), px2(4500));
    cmdArriba->setGeometry(0, 0, px2(825), px2(825));
    cmdabajo->setGeometry(0, px2(840), px2(825), px2(825));
    Command2->setGeometry(0, px2(2040), px2(1425), px2(1080));
    Command3->setGeometry(0, px2(3360), px2(1425), px2(1080));
    PanelInferior->resize(px2(3135), px2(1575));
    Command1->setGeometry(px2(120), 0, px2(1425), px2(1080));
    SonicClickUltra1->setGeometry(px2(1680), 0, px2(1425), px2(1080));

    connect(Modificadores, &QTableWidget::cellClicked, this, [this](int f, int c) { Modificadores_Click(f, c); });
    ui::ConectaDesplazamientoFilas(*Modificadores, *cmdArriba, *cmdabajo);
    // Ties each button to the method that handles its press.
    ui::ConectaPulsaciones(this, {{Command1, &FRmModificadores2::Acepta},
                                  {SonicClickUltra1, &FRmModificadores2::Cancela},
                                  {Command2, &FRmModificadores2::CreaCalificador},
                                  {Command3, &FRmModificadores2::ArmaBaja}});
}

// Needs CalificadoresLinea, CodigoLinea, Articulo and ListaGruposModificadores filled beforehand.
// Works out the selection first, then the mandatory mode, the layout and the buttons, and last
// opens a group, because filling the grid uses its final size and the current selection.
void FRmModificadores2::Inicia()
{
    // The selection of the line, each code once.
    Seleccion.clear();
    for (const short c : CalificadoresLinea)
        if (c != 0 && !Seleccion.contains(QString::number(c)))
            Seleccion << QString::number(c);
    muestraCuenta();
    // "0" stands for no group, both here and in GrupoObligatorio. Without an article the screen
    // therefore opens on the first group, unless one has the id "0".
    GrupoDefecto = QStringLiteral("0");
    if (Articulo) {
        NombreArticulo = Articulo->Descripcion;
        GrupoObligatorio = Articulo->Obligatorio;
        GrupoDefecto = Articulo->Defecto;
        // Says that the article asks for a mandatory group; ObligadoActivo, set further down, says
        // that the group was also found in the list.
        ObligadoPendiente = GrupoObligatorio != u"0";
    }
    // A line already on the table never opens in mandatory mode.
    if (!CodigoLinea.isEmpty())
        ObligadoPendiente = false;
    Label22->setText(QStringLiteral("Notas para ") + NombreArticulo);
    HayEleccion = false;
    ModoBaja = false;

    // Layout: the side panel at the right edge, the bottom panel centred at
    // the bottom, the grid between them.
    const int ancho = width();
    const int alto = height();
    PanelLateral->move(ancho - PanelLateral->width(), px2(240));
    PanelInferior->move(ancho / 2 - PanelInferior->width() / 2, alto - PanelInferior->height());
    const int izquierda = px2(120);
    const int arriba = px2(1680);
    // The grid takes the space left of the side panel and above the bottom one, but at least 67
    // pixels each way, so a small display can't give it a zero or negative size.
    Modificadores->setGeometry(izquierda, arriba, qMax(px2(1000), PanelLateral->x() - izquierda),
                               qMax(px2(1000), PanelInferior->y() - arriba));
    Label22->setGeometry(izquierda, Label22->y(), Modificadores->width(), Label22->height());
    GrupoActual = QStringLiteral("0");
    ObligadoActivo = false;
    const int n = int(ListaGruposModificadores.size());
    // Shares the grid's width among the groups, less a margin that grows with their number. On a
    // display 1024 wide the grid is 1024 - 97 - 8 = 919, and three groups give 919 / 3 - px2(60) =
    // 306 - 4 = 302 each. Testing n first avoids dividing by zero.
    const int anchoBoton = n > 0 ? qMax(px2(300), Modificadores->width() / n - px2(20.0 * n)) : px2(1425);
    int inicio = 0;
    int x = izquierda;
    for (int i = 0; i < n; ++i) {
        // Buttons that already exist are reused, so calling this again adds no duplicates. The
        // index is captured by value, which ties each button to a position in the list and not to
        // a particular group.
        if (i >= CmdCalifica1.size()) {
            auto *b = new ui::TouchButton(this);
            b->setObjectName(QStringLiteral("CmdCalifica1_%1").arg(i));
            connect(b, &QAbstractButton::clicked, this, [this, i] { CmdCalifica1_Click(i); });
            CmdCalifica1 << b;
        }
        ui::TouchButton *b = CmdCalifica1.at(i);
        const GrupoModificadores &g = ListaGruposModificadores.at(i);
        b->setGeometry(x, px2(240), anchoBoton, px2(1080));
        x += anchoBoton + px2(20);
        b->setCaption(g.Descripcion);
        // The group's id travels on the button, so PulsaGrupoCalificadores can find it by id.
        b->setProperty("tag", g.Id);
        b->setVisible(true);
        // The mandatory group wins over the default one. If it isn't in the list, ObligadoActivo
        // stays false and the screen opens on the first group with its controls visible.
        if (ObligadoPendiente && g.Id == GrupoObligatorio) {
            inicio = i;
            ObligadoActivo = true;
        } else if (!ObligadoPendiente && g.Id == GrupoDefecto) {
            inicio = i;
        }
    }
    // Leaves the grid as the way forward: the group buttons, accept, cancel and the side panel
    // stay hidden until a touch on the grid is handled.
    if (ObligadoActivo)
        MuestraControlesCalificadores(false);
    if (n > 0)
        CmdCalifica1_Click(inicio);
    else
        RellenaGrupoCalificadores(0);
}

void FRmModificadores2::CmdCalifica1_Click(int k)
{
    for (int i = 0; i < CmdCalifica1.size(); ++i)
        CmdCalifica1.at(i)->setForeColor(i == k ? QColor(Qt::red) : kGrisModificadores2);
    // GrupoActual is the position in the list counted from 1, not the group's id: the third button
    // gives "3" whatever its id. GrupoDefecto and GrupoObligatorio hold ids, so they can't be
    // compared with it.
    GrupoActual = QString::number(k + 1);
    RellenaGrupoCalificadores(k + 1);
}

// Rebuilds the grid and CeldasCalificador together, since a touch finds its code by looking up the
// same row and column there. A number outside 1 to the size of the list shows an empty grid.
void FRmModificadores2::RellenaGrupoCalificadores(int grupo)
{
    CeldasCalificador.clear();
    const GrupoModificadores *g =
        grupo >= 1 && grupo <= ListaGruposModificadores.size() ? &ListaGruposModificadores.at(grupo - 1) : nullptr;
    // New qualifiers can be created just in a real group that isn't marked VerTodos.
    Command2->setVisible(g && !g->VerTodos);
    const int m = g ? int(g->Calificadores.size()) : 0;
    Modificadores->clear();
    Modificadores->setColumnCount(kColumnas);
    if (m == 0) {
        Modificadores->setRowCount(1);
        // One row of blank codes matches the single empty row on screen, so a touch there reads an
        // empty code.
        CeldasCalificador << QStringList(kColumnas);
        UltimaFilaTocada = UltimaColumnaTocada = 0;
        return;
    }
    // Hidden while it is filled, which spares a repaint for each cell.
    Modificadores->setVisible(false);
    // Rounds up, so a last row that is partly filled still counts; one qualifier more than
    // kColumnas gives two rows.
    const int filas = (m + kColumnas - 1) / kColumnas;
    Modificadores->setRowCount(filas);
    for (int r = 0; r < filas; ++r)
        CeldasCalificador << QStringList(kColumnas);
    const int anchoColumna = Modificadores->width() / kColumnas;
    for (int c = 0; c < kColumnas; ++c)
        Modificadores->setColumnWidth(c, anchoColumna);
    // Cells are never taller than wide.
    const int altoFila = qMax(1, qMin(Modificadores->height() / filas - px2(10), anchoColumna));
    for (int k = 0; k < m; ++k) {
        const CalificadorDeGrupo &q = g->Calificadores.at(k);
        const int r = k / kColumnas;
        const int c = k % kColumnas;
        auto *celda = new QTableWidgetItem(q.Descripcion);
        celda->setTextAlignment(Qt::AlignCenter);
        celda->setBackground(kAmarilloModificadores2);
        Modificadores->setItem(r, c, celda);
        CeldasCalificador[r][c] = q.Codigo;
        // Has to follow setItem, because marca does nothing on a cell without an item.
        marca(r, c, EstaCalificadorMarcado(q.Codigo));
        // The height belongs to the whole row, so setting it at the first column is enough.
        if (c == 0)
            Modificadores->setRowHeight(r, altoFila);
    }
    Modificadores->setVisible(true);
    Modificadores->setCurrentCell(0, 0);
    UltimaFilaTocada = UltimaColumnaTocada = 0;
}

bool FRmModificadores2::EstaCalificadorMarcado(const QString &codigo) const
{
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (ok)
        for (const short c : CalificadoresLinea)
            if (c != 0 && c == n)
                return true;
    for (const QString &s : Seleccion)
        if (!s.isEmpty() && s == codigo)
            return true;
    return false;
}

int FRmModificadores2::CuentaSeleccion() const
{
    // Unticked codes stay in Seleccion as blanks, so its size would count too many: "12", "", "55"
    // is 2.
    return int(std::count_if(Seleccion.begin(), Seleccion.end(), [](const QString &s) { return !s.isEmpty(); }));
}

void FRmModificadores2::Modificadores_Click(int fila, int columna)
{
    // An exception must not leave a slot and run into Qt's event loop, so the whole touch is
    // handled inside this block.
    try {
        // A position outside the table of codes is treated like an empty cell.
        const QString codigo = fila >= 0 && fila < CeldasCalificador.size() && columna >= 0 && columna < kColumnas
                                   ? CeldasCalificador.at(fila).at(columna)
                                   : QString();
        if (ModoBaja) {
            // A touch on an empty cell deletes nothing and leaves the mode armed.
            if (!codigo.isEmpty()) {
                if (BorraCalificador)
                    BorraCalificador(codigo);
                const qsizetype i = Seleccion.indexOf(codigo);
                if (i >= 0)
                    Seleccion[i].clear();
                // The groups carry their own qualifiers, so they are read again before the grid is
                // rebuilt; the old list would still show the deleted one.
                if (CargaCalificadores)
                    ListaGruposModificadores = CargaCalificadores();
                // Each deletion has to be armed again with Command3.
                ModoBaja = false;
                RellenaGrupoCalificadores(GrupoActual.toInt());
            }
        } else {
            // Set by a touch outside delete mode, even on an empty cell or one refused by the
            // limit. It makes Acepta rebuild the codes from Seleccion.
            HayEleccion = true;
            if (!codigo.isEmpty()) {
                const bool marcada = Modificadores->item(fila, columna)
                                     && Modificadores->item(fila, columna)->data(Qt::UserRole).toBool();
                if (marcada) {
                    marca(fila, columna, false);
                    const qsizetype i = Seleccion.indexOf(codigo);
                    // Blanked, not removed; CuentaSeleccion and Acepta skip the blanks.
                    if (i >= 0)
                        Seleccion[i].clear();
                } else if (CuentaSeleccion() < MaximoCalificadores) {
                    marca(fila, columna, true);
                    if (!Seleccion.contains(codigo))
                        Seleccion << codigo;
                } else {
                    AvisoTemporal(m_app, QStringLiteral("No se pueden seleccionar mas de %1 calificadores")
                                             .arg(MaximoCalificadores));
                }
                UltimaFilaTocada = fila;
                UltimaColumnaTocada = columna;
            } else {
                // Moves the cursor back to the last cell with a qualifier that was touched, or to
                // the first cell if there was none since the grid was filled.
                Modificadores->setCurrentCell(UltimaFilaTocada, UltimaColumnaTocada);
            }
        }
        muestraCuenta();
        // Mandatory mode goes on by itself after a touch. With GrupoDefecto at "0" the screen is
        // accepted at once; otherwise the hidden controls appear and the default group opens.
        if (ObligadoActivo) {
            if (GrupoDefecto == u"0") {
                Acepta();
            } else {
                MuestraControlesCalificadores(true);
                PulsaGrupoCalificadores(GrupoDefecto);
            }
        }
    } catch (const std::exception &e) {
        // A failed touch ends without a message.
        EscribeLog(m_app, QStringLiteral("FRmModificadores2 ") + TextoErrorRegistro(e));
    }
}

// Opens a group by its id instead of its position. Ids are compared as numbers, and one that
// matches no button opens the first. Buttons beyond the current list are hidden, since the list
// may have shrunk after a reload.
void FRmModificadores2::PulsaGrupoCalificadores(const QString &id)
{
    int k = 0;
    for (int i = 0; i < CmdCalifica1.size(); ++i) {
        CmdCalifica1.at(i)->setVisible(i < ListaGruposModificadores.size());
        if (CmdCalifica1.at(i)->property("tag").toString().toInt() == id.toInt())
            k = i;
    }
    if (!CmdCalifica1.isEmpty())
        CmdCalifica1_Click(k);
}

void FRmModificadores2::MuestraControlesCalificadores(bool ver)
{
    // Hiding the panel hides its buttons with it, so Command2 stays out of sight even when
    // RellenaGrupoCalificadores sets it visible.
    PanelLateral->setVisible(ver);
    Command1->setVisible(ver);
    SonicClickUltra1->setVisible(ver);
    // Showing the controls still leaves out buttons that no longer have a group behind them.
    for (int i = 0; i < CmdCalifica1.size(); ++i)
        CmdCalifica1.at(i)->setVisible(ver && i < ListaGruposModificadores.size());
}

void FRmModificadores2::Acepta()
{
    Resultado = {};
    Resultado.Aceptado = true;
    Resultado.HayEleccion = HayEleccion;
    // Without a touch the line's codes go back exactly as they came in. Otherwise they are packed
    // from the left in order of choice: "12", "", "55" gives 12, 55, 0, 0, 0.
    if (HayEleccion) {
        CalificadoresLinea.fill(0);
        size_t ranura = 0;
        for (const QString &s : Seleccion) {
            if (s.isEmpty())
                continue;
            // Protects the fixed array: codes beyond its size are dropped.
            if (ranura >= CalificadoresLinea.size())
                break;
            CalificadoresLinea[ranura++] = short(s.toInt());
        }
    }
    Resultado.Calificadores = CalificadoresLinea;
    // Failing to remember the group is logged and doesn't stop the choice from being accepted.
    if (!kAjusteModificadores2.guarda(m_app, GrupoActual))
        EscribeLog(m_app, QStringLiteral("FRmModificadores2: no se guarda Modificadores"));
    accept();
}

void FRmModificadores2::Cancela()
{
    HayEleccion = false;
    Resultado = {};
    // Acepta is the one method that rewrites CalificadoresLinea, so on cancelling it still holds
    // the codes passed in by the caller.
    Resultado.Calificadores = CalificadoresLinea;
    reject();
}

void FRmModificadores2::CreaCalificador()
{
    // Read first because NuevoCalificador hands this list to the prompt, which should know the
    // qualifiers stored now. A failed read gives an empty list; the range test below then keeps
    // the prompt from opening.
    if (CargaCalificadores)
        ListaGruposModificadores = CargaCalificadores();
    const int g = GrupoActual.toInt();
    // Passes the group's id, not its position. Both sizes are tested because the list was just
    // replaced while the buttons date from Inicia.
    if (NuevoCalificador && g >= 1 && g <= ListaGruposModificadores.size() && g <= CmdCalifica1.size())
        NuevoCalificador(ListaGruposModificadores.at(g - 1).Id, CmdCalifica1.at(g - 1)->caption());
    if (CargaCalificadores)
        ListaGruposModificadores = CargaCalificadores();
    // Rebuilds the grid from the list just read, with the same group position as before.
    RellenaGrupoCalificadores(g);
}

void FRmModificadores2::ArmaBaja()
{
    // Just arms the mode; the next touch on a cell with a qualifier deletes it.
    ModoBaja = Pregunta(m_app, QStringLiteral("Selecciona un descriptor para darlo de baja"));
}

void FRmModificadores2::muestraCuenta()
{
    Label1->setText(QStringLiteral("%1 de %2").arg(CuentaSeleccion()).arg(MaximoCalificadores));
}

void FRmModificadores2::marca(int fila, int columna, bool marcada)
{
    QTableWidgetItem *celda = Modificadores->item(fila, columna);
    if (!celda)
        return;
    // Tick and icon are set together: Modificadores_Click reads the first, the user sees the
    // second. An empty QVariant takes the icon away.
    celda->setData(Qt::UserRole, marcada);
    celda->setData(Qt::DecorationRole, marcada ? QVariant(ui::FrmDibujosMesas::ImageList48(29)) : QVariant());
}

// Everything Inicia reads must be in place before it is called, and Inicia must run before the
// screen is shown. The callbacks hold references to app and to the local screen, which is sound
// because they belong to that screen and end with it.
ResultadoModificadores2 MuestraModificadores2(App &app, const std::array<short, 5> &calificadores,
                                              const QString &codigoLinea)
{
    FRmModificadores2 pantalla(app);
    pantalla.CalificadoresLinea = calificadores;
    pantalla.CodigoLinea = codigoLinea;
    pantalla.ArticuloActual = codigoLinea.isEmpty() ? app.state<EstadoPantallaVentas>().TxtCodigo : codigoLinea;
    // On failure logs the reason and returns an empty list, so the screen still opens, with no
    // group buttons and a blank grid.
    const auto lee = [&app] {
        QList<GrupoModificadores> grupos;
        if (const auto r = AtrapaPaso([&] { grupos = CargaGruposModificadores(app); }); !r)
            EscribeLog(app, QStringLiteral("CargaCalificadores ") + r.registro());
        return grupos;
    };
    pantalla.ListaGruposModificadores = lee();
    // A failed read is logged and the screen opens anyway.
    if (const auto r = AtrapaPaso([&] { pantalla.Articulo = LeeCalificadoresArticulo(app, pantalla.ArticuloActual); }); !r)
        EscribeLog(app, QStringLiteral("LeeCalificadoresArticulo ") + r.registro());
    pantalla.CargaCalificadores = lee;
    // Catches the failure itself and shows it as a message, so the touch handler carries on after
    // the call.
    pantalla.BorraCalificador = [&app](const QString &codigo) {
        if (const auto r = AtrapaPaso([&] { BorraCalificador(app, codigo.toShort()); }); !r)
            Aviso(app, r.error());
    };
    pantalla.NuevoCalificador = [&app, &pantalla](const QString &grupo, const QString &caption) {
        auto &d = app.state<EstadoDialogos>();
        d.TextoMensaje = QStringLiteral("Crear nuevo calificador en la familia ") + caption;
        FrmNuevoCliente prompt(app, &pantalla, ModoCliente::Calificador);
        prompt.GrupoCalificador = grupo;
        // The list CreaCalificador has just read again, so the prompt works with current codes.
        prompt.GruposCalificadores = pantalla.ListaGruposModificadores;
        app.dialogs().show(prompt);
    };
    pantalla.Inicia();
    app.dialogs().show(pantalla);
    // Returned by value, since the screen is destroyed on leaving.
    return pantalla.Resultado;
}

} // namespace tpv
