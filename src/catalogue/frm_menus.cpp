/*
 * Lets the operator choose the dishes of a menu course by course, twelve to a page. Every show
 * event runs carga, which reads the fields the caller has set and the number of menus in
 * EstadoDialogos::TextoMensaje, so these must be ready before the screen is shown. carga builds
 * m_eleccion from the loaded carta and the shared PlatosMenuElegidos; presses change quantities
 * through m_eleccion, and MuestraPlatosTipo redraws the page from it. A dish already sent to
 * preparation takes its own path in platoEnviado. FrmMenus2 is the same screen with m_segunda set,
 * which changes how dishes are drawn and makes their labels pressable.
 */
#include "catalogue/frm_menus.h"

#include "catalogue/eleccion_menu.h"
#include "catalogue/frm_fast_food.h"
#include "catalogue/frm_modifica_can_menu.h"
#include "catalogue/resultados_constructores.h"
#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "core/matriz_lineas.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "state/ajustes_conexion.h"
#include "state/parametros_cocina.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace tpv {

namespace {

// Slots on a page, also used as the bound when indexing Plato, LblPlato and lblCantidad, so those
// arrays must hold at least this many.
constexpr int kPlatosPagina = 12;
// Taken for a dish whose colour is not a number. A dish with exactly this colour keeps the
// button's own colours in MuestraPlatosTipo.
constexpr qint64 kColorArticuloDefecto = 5237992;

// A colour stored as a number, red in the low byte.
QColor colorNumero(const QString &texto)
{
    // Text that is not a number becomes 16777215, which is white. As an example, 33023 is 128 *
    // 256 + 255 and gives red 255, green 128, blue 0.
    const qint64 n = qint64(fmt::parseNumber(texto).value_or(16777215));
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// The marker counts only as the whole text, in any mix of capitals. A real path may still point to
// a missing file, which the caller checks separately.
bool sinFoto(const QString &foto)
{
    return foto.isEmpty() || foto.compare(QStringLiteral("SINFOTO"), Qt::CaseInsensitive) == 0;
}

void fuenteCabecera(QTableWidgetItem *item, double puntos, bool negrita)
{
    // QTableWidget::item gives null for a cell that was never filled, as when the carta has no
    // courses.
    if (!item)
        return;
    QFont f = item->font();
    f.setPointSizeF(puntos);
    f.setBold(negrita);
    item->setFont(f);
}

} // namespace

// Builds the widgets and connections once. No dish is loaded here; carga fills the slots at each
// showing, so the same twelve buttons serve all courses and pages.
FrmMenus::FrmMenus(App &app, QWidget *parent)
    : QDialog(parent)
    , Label1(new QLabel(this))
    , LblContadorMEnus(new QLabel(this))
    , MSHTiposPlatos(new QTableWidget(1, 0, this))
    , cmdArriba(new ui::TouchButton(QStringLiteral("▲"), this))
    , cmdabajo(new ui::TouchButton(QStringLiteral("▼"), this))
    , Command1(new ui::TouchButton(QStringLiteral("Aceptar"), this))
    , SonicClickUltra1(new ui::TouchButton(QStringLiteral("Salir"), this))
    , Command2(new ui::TouchButton(QStringLiteral("Revisar"), this))
    , Timer2(new QTimer(this))
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmMenus"));
    setWindowTitle(QStringLiteral(" "));
    ui::NombraObjetos({{cmdArriba, "cmdArriba"}, {cmdabajo, "cmdabajo"}, {Command1, "Command1"},
                       {SonicClickUltra1, "SonicClickUltra1"}, {Command2, "Command2"},
                       {MSHTiposPlatos, "MSHTiposPlatos"}});
    cmdArriba->setPicture(ui::FrmDibujosMesas::ImageList48(24));
    cmdabajo->setPicture(ui::FrmDibujosMesas::ImageList48(25));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    SonicClickUltra1->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    Command2->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(3));
    MSHTiposPlatos->horizontalHeader()->hide();
    MSHTiposPlatos->verticalHeader()->hide();
    MSHTiposPlatos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSHTiposPlatos->setSelectionMode(QAbstractItemView::NoSelection);
    // 1200 / 15 is 80, so the single row is 80 pixels high and the table 84.
    MSHTiposPlatos->setFixedHeight(1200 / 15 + 4);
    MSHTiposPlatos->setRowHeight(0, 1200 / 15);
    MSHTiposPlatos->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui::AgrandaLetra(*Label1, 14, true);
    Label1->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    auto *arriba = new QHBoxLayout;
    arriba->addWidget(Label1, 1);
    arriba->addWidget(LblContadorMEnus);
    layout->addLayout(arriba);
    layout->addWidget(MSHTiposPlatos);
    auto *centro = new QHBoxLayout;
    auto *rejilla = new QGridLayout;
    for (int i = 0; i < kPlatosPagina; ++i) {
        auto *celda = new QVBoxLayout;
        auto *cabeza = new QHBoxLayout;
        LblPlato[size_t(i)] = new QLabel(this);
        LblPlato[size_t(i)]->setObjectName(QStringLiteral("LblPlato_%1").arg(i));
        LblPlato[size_t(i)]->setAlignment(Qt::AlignCenter);
        lblCantidad[size_t(i)] = new QLabel(this);
        lblCantidad[size_t(i)]->setObjectName(QStringLiteral("lblCantidad_%1").arg(i));
        QFont cuenta = lblCantidad[size_t(i)]->font();
        cuenta.setPointSize(16);
        cuenta.setBold(true);
        lblCantidad[size_t(i)]->setFont(cuenta);
        lblCantidad[size_t(i)]->setStyleSheet(QStringLiteral("color: rgb(200, 0, 0);"));
        cabeza->addWidget(LblPlato[size_t(i)], 1);
        cabeza->addWidget(lblCantidad[size_t(i)]);
        Plato[size_t(i)] = new ui::TouchButton(this);
        Plato[size_t(i)]->setObjectName(QStringLiteral("Plato_%1").arg(i));
        Plato[size_t(i)]->setMinimumSize(150, 90);
        // i is the slot on the page, not the dish; pulsaPlato adds the offset of the current page
        // when the press arrives.
        connect(Plato[size_t(i)], &QAbstractButton::clicked, this, [this, i] { pulsaPlato(i); });
        celda->addLayout(cabeza);
        celda->addWidget(Plato[size_t(i)], 1);
        // Four slots to a row: slot 6 lands in row 1, column 2, and the twelve slots fill three
        // rows.
        rejilla->addLayout(celda, i / 4, i % 4);
    }
    centro->addLayout(rejilla, 1);
    auto *lado = new QVBoxLayout;
    lado->addWidget(cmdArriba);
    lado->addStretch();
    lado->addWidget(cmdabajo);
    centro->addLayout(lado);
    layout->addLayout(centro, 1);
    auto *botones = new QHBoxLayout;
    botones->addWidget(Command2);
    botones->addStretch();
    botones->addWidget(SonicClickUltra1);
    botones->addWidget(Command1);
    layout->addLayout(botones);

    ui::ConectaPulsaciones(this, {{Command1, &FrmMenus::accept}, {SonicClickUltra1, &FrmMenus::reject},
                                  {Command2, &FrmMenus::Revisa}});
    // The busy pointer while a page is rebuilt.
    connect(cmdabajo, &QAbstractButton::clicked, this, [this] {
        // Pages count from 0, so with 3 pages the last is 2 and a press there does nothing.
        if (PaginaPlatos < NumeroPaginasPlatos - 1) {
            const PunteroEsperaMientras espera;
            ++PaginaPlatos;
            // Draws directly instead of calling seleccionaCurso, which would set the page back to
            // 0.
            MuestraPlatosTipo(ColumnaActual);
        }
    });
    connect(cmdArriba, &QAbstractButton::clicked, this, [this] {
        if (PaginaPlatos >= 1) {
            const PunteroEsperaMientras espera;
            --PaginaPlatos;
            MuestraPlatosTipo(ColumnaActual);
        }
    });
    // The courses are the cells of row 0, since the table's real headers are hidden; only the
    // column matters.
    connect(MSHTiposPlatos, &QTableWidget::cellClicked, this, [this](int, int columna) { seleccionaCurso(columna); });
    // Started by carga when there are no courses to show; it then closes the dialog once, 200 ms
    // later.
    Timer2->setSingleShot(true);
    Timer2->setInterval(200);
    connect(Timer2, &QTimer::timeout, this, [this] { done(QDialog::Rejected); });
}

// Defined here, where EleccionMenu is a complete type, as destroying the unique_ptr m_eleccion
// requires.
FrmMenus::~FrmMenus() = default;

// The base constructor does all the building. A QLabel has no clicked signal, so an event filter
// on the dish labels turns a release on them into a press of the dish.
FrmMenus2::FrmMenus2(App &app, QWidget *parent) : FrmMenus(app, parent)
{
    m_segunda = true;
    setObjectName(QStringLiteral("FrmMenus2"));
    setWindowTitle(QStringLiteral("Menus"));
    for (QLabel *etiqueta : LblPlato)
        etiqueta->installEventFilter(this);
}

// The setting "2", with or without surrounding spaces, selects FrmMenus2; any other value, an
// empty one included, gives FrmMenus. The caller owns the returned screen.
std::unique_ptr<FrmMenus> CreaPantallaMenus(App &app, QWidget *parent)
{
    if (LeeAjuste(app, "ValoresDefecto", QStringLiteral("PantallaMenus")).trimmed() == u"2")
        return std::make_unique<FrmMenus2>(app, parent);
    return std::make_unique<FrmMenus>(app, parent);
}

bool FrmMenus::eventFilter(QObject *objeto, QEvent *evento)
{
    if (m_segunda && evento->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < kPlatosPagina; ++i)
            if (objeto == LblPlato[size_t(i)] && Plato[size_t(i)]->isVisible()) {
                // Same path as the button of that slot. Returning true afterwards stops the label
                // from handling the release as well.
                pulsaPlato(i);
                return true;
            }
    return QDialog::eventFilter(objeto, evento);
}

void FrmMenus::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    carga();
}

// Clears what belongs to one showing: the counter text, so that it is not repeated next time, and
// a pending close, which would otherwise fire on a later showing.
void FrmMenus::hideEvent(QHideEvent *event)
{
    MuestraContadorMenus.clear();
    Timer2->stop();
    QDialog::hideEvent(event);
}

// Puts the screen back to its first page and course, loads the carta and opens the first course.
// The reset comes before the loading, so an early return leaves empty slots and ColumnaActual at
// 0.
void FrmMenus::carga()
{
    auto &d = m_app.state<EstadoDialogos>();
    auto &elegidos = m_app.state<ComponentesMenu>().PlatosMenuElegidos;
    const bool tienda = m_app.state<ParametrosPantallaVentas>().EsTienda;
    const QString codigo = CodigoMenu;
    const QString menus = d.TextoMensaje;

    LblContadorMEnus->setText(MuestraContadorMenus);
    // Without a cancel key the desktop till leaves the screen by its done key.
    SonicClickUltra1->setVisible(m_app.state<AjustesConexion>().EsSqlServer);
    Label1->setText((tienda ? QStringLiteral("Ingredientes para ") : QStringLiteral("Platos para ")) + menus + u' '
                    + DescripcionMenu);
    Command2->setVisible(!tienda);
    Label1->setProperty("tag", QString());
    for (int i = 0; i < kPlatosPagina; ++i) {
        Plato[size_t(i)]->hide();
        Plato[size_t(i)]->setCaption(QString());
        LblPlato[size_t(i)]->hide();
        LblPlato[size_t(i)]->clear();
        lblCantidad[size_t(i)]->hide();
        lblCantidad[size_t(i)]->clear();
    }
    PaginaPlatos = 0;
    ColumnaActual = 0;
    // With PlatosPendientes the earlier choice is kept, because CargaPlatosPrevios takes it up
    // further down.
    if (!PlatosPendientes)
        elegidos = MatrizLineas();

    CartaMenu carta;
    try {
        const bool suplemento = MenuConSuplemento(m_app, codigo);
        if (suplemento) {
            Label1->setText(Label1->text() + QStringLiteral(" (Suplemento)"));
            Label1->setProperty("tag", QStringLiteral("SUPLEMENTO"));
        }
        carta = CargaCartaMenu(m_app, codigo, suplemento);
        // In FrmMenus2 the asterisk is written once into the description of each dish with a
        // supplement price; FrmMenus leaves the text alone and adds it while drawing.
        if (m_segunda && suplemento)
            for (CursoCarta &curso : carta.Cursos)
                for (PlatoCarta &plato : curso.Platos)
                    if (plato.Pvp10 != 0)
                        plato.Linea.Descripcion += u'*';
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("FrmMenus ") + TextoErrorRegistro(e));
        Aviso(m_app, TextoError(e));
        // Drops a carta that may be only partly marked. The screen then follows the same path as a
        // menu without courses and closes.
        carta = CartaMenu();
    }
    // The whole part of the number of menus; anything else counts as one.
    const int numero = std::max(1, int(std::trunc(fmt::parseNumber(menus).value_or(1))));
    // Replaces the choice of the previous showing. carta is moved from here, so the code below
    // reads m_eleccion->Carta instead.
    m_eleccion = std::make_unique<EleccionMenu>(std::move(carta), elegidos, numero, tienda);

    MSHTiposPlatos->clearContents();
    MSHTiposPlatos->setColumnCount(int(m_eleccion->Carta.Cursos.size()));
    for (int c = 0; c < m_eleccion->Carta.Cursos.size(); ++c) {
        const CursoCarta &curso = m_eleccion->Carta.Cursos.at(c);
        auto *item = new QTableWidgetItem(curso.Descripcion);
        item->setTextAlignment(Qt::AlignCenter);
        item->setBackground(colorNumero(curso.Color));
        MSHTiposPlatos->setItem(0, c, item);
        fuenteCabecera(item, 10, false);
    }
    // carga runs inside the show event, so the closing is left to the timer. Until it fires,
    // pulsaPlato and seleccionaCurso do nothing because no column is valid.
    if (m_eleccion->Carta.Cursos.isEmpty()) {
        Timer2->start();
        return;
    }
    if (PlatosPendientes)
        m_eleccion->CargaPlatosPrevios();
    else
        elegidos.paraCada([](LineaTicket &l) {
            l.Calificador1 = l.Calificador2 = l.Calificador3 = l.Calificador4 = l.Calificador5 = 0;
        });
    seleccionaCurso(0);
}

// Opens a course at its first page. A column out of range is ignored, so a caller may ask for c +
// 1 without checking that another course exists.
void FrmMenus::seleccionaCurso(int columna)
{
    if (!m_eleccion || columna < 0 || columna >= m_eleccion->Carta.Cursos.size())
        return;
    // The old heading is reduced before the new one is enlarged. When both are the same column,
    // the later call wins and it ends at 14.5 and bold.
    fuenteCabecera(MSHTiposPlatos->item(0, ColumnaActual), 11.5, false);
    // Must come before the drawing, which reads PaginaPlatos to find the first dish.
    PaginaPlatos = 0;
    MuestraPlatosTipo(columna);
    ColumnaActual = columna;
    fuenteCabecera(MSHTiposPlatos->item(0, columna), 14.5, true);
}

// Draws the page PaginaPlatos of a course from m_eleccion. It checks neither m_eleccion nor the
// column, so callers must have done so. All slots are hidden first, since a short last page fills
// only some of them.
void FrmMenus::MuestraPlatosTipo(int columna)
{
    const auto &platos = m_eleccion->Carta.Cursos.at(columna).Platos;
    const bool suplemento = m_eleccion->Carta.EsMenuConSuplemento;
    const bool stockDia = m_app.state<ParametrosPantallaVentas>().ControlStockDia;
    for (int i = 0; i < kPlatosPagina; ++i) {
        Plato[size_t(i)]->hide();
        LblPlato[size_t(i)]->hide();
        lblCantidad[size_t(i)]->hide();
    }
    // Division rounded up: 24 dishes give 35 / 12 = 2 pages, and 25 give 36 / 12 = 3.
    NumeroPaginasPlatos = int((platos.size() + kPlatosPagina - 1) / kPlatosPagina);
    cmdArriba->setVisible(PaginaPlatos > 0);
    cmdabajo->setVisible(NumeroPaginasPlatos != PaginaPlatos + 1);

    for (int i = 0; i < kPlatosPagina; ++i) {
        // Position of the dish in the whole course: slot 5 of page 2 is dish 29.
        const int p = PaginaPlatos * kPlatosPagina + i;
        if (p >= platos.size())
            break;
        const PlatoCarta &plato = platos.at(p);
        ui::TouchButton *boton = Plato[size_t(i)];
        QLabel *etiqueta = LblPlato[size_t(i)];
        // A low-stock red goes; the label reads on the screen's own
        // background (a black one would hide its black text).
        etiqueta->setStyleSheet(QString());
        const bool conFoto = !sinFoto(plato.Foto) && QFile::exists(plato.Foto);
        // The button's text takes the description for a button text of
        // "---" or none; the label under a picture only for "---".
        const QString texto = plato.Linea.DescripcionTactil == u"---"
                                      || (!m_segunda && !conFoto && plato.Linea.DescripcionTactil.isEmpty())
                                  ? plato.Linea.Descripcion
                                  : plato.Linea.DescripcionTactil;
        // The buttons are reused between pages and courses, so the colours of the dish shown
        // before must be removed first.
        boton->setBackColor(QColor());
        boton->setForeColor(QColor());
        if (conFoto) {
            boton->setPicture(QPixmap(plato.Foto));
            boton->setCaption(QString());
            etiqueta->setText(texto);
            etiqueta->show();
        } else {
            boton->setPicture(QPixmap());
            boton->setCaption(texto);
            etiqueta->clear();
            const qint64 color = qint64(fmt::parseNumber(plato.Color).value_or(kColorArticuloDefecto));
            const qint64 colorTexto = qint64(fmt::parseNumber(plato.ColorTexto).value_or(0));
            // Background and text colours are applied together or not at all. FrmMenus2 skips them
            // because there the background shows whether the dish is chosen.
            if (!m_segunda && color != kColorArticuloDefecto && colorTexto != 0) {
                boton->setForeColor(colorNumero(plato.ColorTexto));
                boton->setBackColor(colorNumero(plato.Color));
            }
        }
        // The mark goes wherever the name is shown: on the label under a picture, otherwise on the
        // button.
        if (!m_segunda && suplemento && plato.Pvp10 != 0) {
            if (conFoto)
                etiqueta->setText(etiqueta->text() + QStringLiteral(" *"));
            else
                boton->setCaption(boton->caption() + QStringLiteral(" *"));
        }
        boton->show();
        const double elegida = m_eleccion->CantidadElegida(columna, p);
        lblCantidad[size_t(i)]->setText(elegida > 0 ? fmt::formatNumber(elegida, QString()) : QString());
        // FrmMenus2 keeps the count label visible even when empty; FrmMenus shows it only for a
        // chosen dish.
        lblCantidad[size_t(i)]->setVisible(m_segunda || elegida > 0);
        if (m_segunda)
            boton->setBackColor(elegida > 0 ? QColor(255, 0, 0) : QColor());
        // Comes last because it overrides the picture and label set above. A minimum of 0 turns
        // the warning off; with a minimum of 5, a stock of 5 shows it and 6 does not. The label
        // now carries the warning, so a dish that had only a picture gets its description on the
        // button.
        if (stockDia && plato.MinimoDia > 0 && plato.StockActualDia <= plato.MinimoDia) {
            boton->setPicture(QPixmap());
            if (boton->caption().isEmpty())
                boton->setCaption(plato.Linea.Descripcion);
            etiqueta->setStyleSheet(QStringLiteral("background-color: rgb(255, 0, 0);"));
            etiqueta->setText(QStringLiteral("BAJO MIN =") + fmt::formatNumber(plato.StockActualDia, QString()));
            etiqueta->show();
        }
    }
}

// Opens the review of the chosen lines, then brings the quantities of m_eleccion into line before
// redrawing, because the counts on the page come from there. The course returns to its first page.
void FrmMenus::Revisa()
{
    {
        FrmMuestraMenus revision(m_app, m_app.state<ComponentesMenu>().PlatosMenuElegidos, this);
        m_app.dialogs().show(revision);
    }
    if (!m_eleccion || m_eleccion->Carta.Cursos.isEmpty())
        return;
    m_eleccion->SincronizaCantidades();
    seleccionaCurso(ColumnaActual);
}

// Gives -1 when the keypad closes without a result, so that 0 remains a valid answer. Decimals are
// cut off.
int FrmMenus::tecladoCantidad(const QString &titulo, const QString &inicial)
{
    FrmModificaCanMenu teclado(m_app, titulo, inicial, this);
    m_app.dialogs().show(teclado);
    return teclado.Resultado() ? int(*teclado.Resultado()) : -1;
}

// Runs the fast-food builder for dish p of course c. The builder empties LineasFastFood when shown
// and fills it only through its "Aceptar" key, so leaving it any other way passes on an empty
// list. The rows live in the application state and can be read after the dialog is destroyed.
void FrmMenus::fastFood(int c, int p)
{
    {
        FrmFastFood constructor(m_app, this);
        constructor.CodigoArticuloEscandallar = m_eleccion->Carta.Cursos.at(c).Platos.at(p).Linea.Codigo;
        constructor.CantidadAplicar = QStringLiteral("1");
        constructor.PvpAplicar = TarifaActual;
        m_app.dialogs().show(constructor);
    }
    const auto &cocina = m_app.state<ParametrosCocina>();
    m_eleccion->AnadeLineasFastFood(c, p, m_app.state<ResultadosConstructores>().LineasFastFood, cocina.TextoConFast,
                                    cocina.TextoSinFast, m_segunda);
}

// Turns a press on a slot into a new quantity: a toggle for a single menu, the keypad for several.
// The two guards cover a carta without courses and a slot beyond the last dish.
void FrmMenus::pulsaPlato(int indice)
{
    if (!m_eleccion || ColumnaActual >= m_eleccion->Carta.Cursos.size())
        return;
    const int c = ColumnaActual;
    const int p = PaginaPlatos * kPlatosPagina + indice;
    if (p >= m_eleccion->Carta.Cursos.at(c).Platos.size())
        return;
    try {
        if (m_eleccion->PlatoEnviado(c, p)) {
            platoEnviado(c, p);
            return;
        }
        const bool tienda = m_eleccion->EsTienda;
        const int actual = int(m_eleccion->CantidadElegida(c, p));
        // Raises the number of menus to 1000, so every press asks for a quantity on the keypad
        // instead of toggling.
        if (m_app.state<ParametrosCocina>().MenuMultiSel)
            m_eleccion->NumeroMenus = 1000;
        std::optional<int> nueva;
        if (m_eleccion->NumeroMenus < 2) {
            // With one menu a press switches the dish: 0 becomes 1, and any other whole quantity
            // becomes 0.
            nueva = actual == 0 ? 1 : 0;
        } else {
            // The keypad opens with the present quantity, or 1 for a dish not yet chosen.
            const int n = tecladoCantidad(tienda && !m_segunda ? QStringLiteral("Cantidad ")
                                                               : QStringLiteral("Numero de Platos del Menu"),
                                          QString::number(actual > 0 ? actual : 1));
            // If the keypad is left without a result, nueva stays empty, and FijaCantidad receives
            // that instead of a number.
            if (n >= 0)
                nueva = n;
        }
        const auto tras = m_eleccion->FijaCantidad(c, p, nueva, [this](int cc, int pp) { fastFood(cc, pp); });
        // Drawn before the outcome is examined, so the counts are up to date behind the limit
        // notice.
        MuestraPlatosTipo(c);
        if (tras == EleccionMenu::Tras::Limite)
            Aviso(m_app, QStringLiteral("Solo puede seleccionar ") + QString::number(m_eleccion->NumeroMenus)
                             + QStringLiteral(" platos del menu"));
        else if (tras == EleccionMenu::Tras::SiguienteCurso)
            seleccionaCurso(c + 1);
    } catch (const std::exception &e) {
        // The error is logged and shown, and the screen stays open.
        EscribeLog(m_app, QStringLiteral("FrmMenus Plato ") + TextoErrorRegistro(e));
        Aviso(m_app, TextoError(e));
    }
}

// A press on a dish already sent does not change its quantity directly. Without room left in the
// course it only shows a notice; otherwise accepting asks how many units to add, and cancelling
// opens the review, where it can be deleted.
void FrmMenus::platoEnviado(int c, int p)
{
    const QString enviados = QStringLiteral("Articulos enviados a su lugar de preparación") + QChar(13);
    const double hueco = m_eleccion->HuecoEnviado(c);
    if (hueco <= 0) {
        Aviso(m_app, enviados + QStringLiteral("Pulse modificar para Borrarlo"));
        return;
    }
    if (!Pregunta(m_app, enviados + QStringLiteral("Pulse Aceptar para incrementar plato o Cancelar para borrarlo"))) {
        Revisa();
        return;
    }
    const QString maximo = fmt::formatNumber(hueco, QString());
    const int n = tecladoCantidad((m_eleccion->EsTienda && !m_segunda ? QStringLiteral("Cantidad añadir. Max ")
                                                        : QStringLiteral("Numero de Platos añadir. Max "))
                                      + maximo,
                                  QStringLiteral("1"));
    if (n < 0)
        return;
    m_eleccion->AnadeUnidades(c, p, n, [this](int cc, int pp) { fastFood(cc, pp); });
    // Goes back to the first page of the course, unlike an ordinary press, which redraws the
    // current page.
    seleccionaCurso(c);
}

// m_cancelado is set before the base call, because that call ends the dialog and the caller may
// read the flag from then on.
void FrmMenus::accept()
{
    m_cancelado = false;
    QDialog::accept();
}

// Also reached by the Escape key, which QDialog turns into reject().
void FrmMenus::reject()
{
    m_cancelado = true;
    QDialog::reject();
}

} // namespace tpv
