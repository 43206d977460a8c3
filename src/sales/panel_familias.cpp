/*
 * Builds the family grid, fills it from the in-memory family list and reacts to its presses. A
 * level is loaded into m_familias by CargaBotonesFamilias or MuestraTodasFamilias through
 * llenaRejilla, and MueveFamilias then draws the page PaginaFamilias of it, so loading has to
 * precede drawing. BtFamilia_Click decides whether a press goes up a level, down into subfamilies
 * or over to the article panel. The pressed family, the code box and the level history live in the
 * shared states EstadoPaneles and EstadoPantallaVentas. Loading steps run under paso, which shows
 * a failure and lets the following step run.
 */
#include "sales/panel_familias.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/familias_navegacion.h"
#include "access/llave_dallas.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "sales/caja_codigo.h"
#include "sales/datos_familias.h"
#include "sales/estado_paneles.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "sales/panel_articulos.h"
#include "core/reintento_conexion.h"
#include "state/ajustes_caja.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_documentos.h"
#include "state/catalogo_listas.h"
#include "startup/conexion_principal.h"
#include "sales/refresca_pantalla_ventas.h"
#include "ui/escala_diseno.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/leyenda_boton.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QFileInfo>
#include <QPixmap>

namespace tpv {

namespace {

// Has to equal the 6 rows by 5 columns of the grid and the size of the BtFamilia and lbltexto
// arrays.
constexpr int kPorPaginaPanelFamilias = 30;
// The same value, 28, in all three colour bytes: 28 x 65536 + 28 x 256 + 28.
constexpr qint64 kGrisOscuroPanelFamilias = 1842204;

// Lenient on purpose of drawing: a text that is no number gives 0, which is black, where
// ColorDesdeNumero would throw for the same text and stop the load.
qint32 numeroColor(const QString &texto)
{
    bool ok = false;
    const qint32 n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

// Strict, unlike numeroColor: " 2 " gives 2, but an empty text, "A" or "40000" throws, because the
// result has to fit 16 bits and a wrong group would list another till's families.
qint16 numeroGrupo(const QString &grupo)
{
    bool ok = false;
    const int n = grupo.trimmed().toInt(&ok);
    if (!ok || n < -32768 || n > 32767)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return qint16(n);
}

// A size of zero or less counts as not set and becomes 7.
int tamanoLetraFamilia(App &app)
{
    const int t = app.state<AjustesPantallaVentas>().TamanoLetraFamilia;
    return t > 0 ? t : 7;
}

} // namespace

bool EnMesaBarra(App &app)
{
    const auto &aj = app.state<AjustesCaja>();
    return aj.MesaDefectoBarra && app.state<EstadoVenta>().MesaActual == aj.MesaDefecto;
}

bool TieneSubfamilias(App &app, const QString &codigo, QString &grupo)
{
    // Writes through the reference, so passing AjustesCaja::CajaFamilias stores the default group
    // there, whatever the result is. AbreSubfamilias later reads that setting without a default of
    // its own.
    if (grupo.isEmpty())
        grupo = app.state<AjustesCaja>().CajaDefecto;
    try {
        const qint16 n = numeroGrupo(grupo);
        const auto &lista = app.state<CatalogoInicio>().ListaFamiliasCaja;
        // The list is read from index 1; element 0 is not treated as a family, here or in
        // CargaBotonesFamilias.
        for (qsizetype i = 1; i < lista.size(); ++i) {
            if (lista[i].NCaja == n && lista[i].Padre == codigo)
                return true;
        }
    } catch (const std::exception &) {
    }
    return false;
}

// The grid starts as one page of empty cells, so entrada and MueveFamilias work before a level has
// been loaded.
PanelFamilias::PanelFamilias(App &app, PanelArticulos &articulos, QWidget *parent)
    : QWidget(parent)
    , m_app(app)
    , m_articulos(articulos)
    , m_familias(6, QList<FamiliaBoton>(5))
{
    setObjectName(QStringLiteral("PanelFamilias"));
    colocaControles();
}

// Creates the controls in design units (twips). Buttons and strips start hidden, and MueveFamilias
// shows those that have a family.
void PanelFamilias::colocaControles()
{
    FpbFamilias = new QLabel(this);
    FpbFamilias->setObjectName(QStringLiteral("FpbFamilias"));
    FpbFamilias->setAlignment(Qt::AlignCenter);
    FpbFamilias->setGeometry(ui::twipsRect(0, 0, 5 * 1380, 450));
    FpbFamilias->setFont(ui::dialogFont(14, true));
    FpbFamilias->setStyleSheet(QStringLiteral("color: white;"));  // over the screen's dark ground
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(ui::twipsRect(0, 450, 5 * 1380, 6 * 1050));
    for (int i = 0; i < kPorPaginaPanelFamilias; ++i) {
        // Cells are 1380 x 1050 apart and buttons 1350 x 1020, which leaves a gap of 30. Button 7
        // is in row 1, column 2, at x = 2760, y = 1050.
        const int x = (i % 5) * 1380;
        const int y = (i / 5) * 1050;
        auto *b = new ui::TouchButton(Frame2);
        b->setObjectName(QStringLiteral("BtFamilia%1").arg(i));
        b->setGeometry(ui::twipsRect(x, y, 1350, 1020));
        b->hide();
        connect(b, &QAbstractButton::clicked, this, [this, i] { BtFamilia_Click(i); });
        BtFamilia[size_t(i)] = b;
        // Created after its button, so Qt stacks the strip above it. It covers the lowest 240
        // units of the button, from y + 780 on.
        auto *t = new QLabel(Frame2);
        t->setObjectName(QStringLiteral("lbltexto%1").arg(i));
        t->setGeometry(ui::twipsRect(x + 15, y + 1020 - 240, 1310, 240));
        t->setAlignment(Qt::AlignCenter);
        t->setStyleSheet(QStringLiteral("background-color:%1;color:#ffffff;").arg(ColorDesdeNumero(kGrisOscuroPanelFamilias).name()));
        t->hide();
        lbltexto[size_t(i)] = t;
        // The strip lies over the button and would receive the presses made on it, so they are
        // connected separately.
        ui::ConectaLeyenda(*t, *b, [this, i] { lbltexto_Click(m_app, i); });
    }
    // The page buttons start below the caption and the six rows: 450 + 6300 = 6750.
    const int pie = 450 + 6 * 1050;
    IMAGE1 = new ui::TouchButton(QStringLiteral("<<"), this);
    IMAGE1->setObjectName(QStringLiteral("IMAGE1"));
    IMAGE1->setGeometry(ui::twipsRect(0, pie, 1350, 700));
    IMAGE1->hide();
    connect(IMAGE1, &QAbstractButton::clicked, this, [this] { IMAGE1_Click(); });
    IMAGE2 = new ui::TouchButton(QStringLiteral(">>"), this);
    IMAGE2->setObjectName(QStringLiteral("IMAGE2"));
    IMAGE2->setGeometry(ui::twipsRect(4 * 1380, pie, 1350, 700));
    IMAGE2->hide();
    connect(IMAGE2, &QAbstractButton::clicked, this, [this] { IMAGE2_Click(); });
    // Its own size until the screen places it; the screen scales it and its
    // keys with the display, never wider than the room beside the articles.
    resize(ui::twips(5 * 1380), ui::twips(pie + 700));
}

// Returns a reference into the grid, or to the empty cell when the button or page is out of range.
// The reference is good until llenaRejilla replaces the grid.
const FamiliaBoton &PanelFamilias::entrada(int indice) const
{
    if (indice < 0 || indice >= kPorPaginaPanelFamilias)
        return m_vacia;
    // The pages lie side by side in the rows: button 17 on page 1 is row 3, column 5 x 1 + 2 = 7.
    const int col = 5 * PaginaFamilias + indice % 5;
    const auto &fila = m_familias[indice / 5];
    return col < 0 || col >= fila.size() ? m_vacia : fila[col];
}

// Runs one step and keeps its exception from reaching the caller, so the steps after it still run.
// The user sees the error as a notice.
void PanelFamilias::paso(const char *lugar, const std::function<void()> &accion)
{
    try {
        accion();
    } catch (const ErrorPrograma &e) {
        // Error number 52 is dropped without a notice.
        if (e.numero() != 52)
            Aviso(m_app, e.descripcion());
    } catch (const std::exception &e) {
        Aviso(m_app, TextoError(e));
    }
    Q_UNUSED(lugar);
}

// Replaces the whole grid with the entries, in their order. It can show the next-page button but
// does not hide it, so callers hide both page buttons first.
void PanelFamilias::llenaRejilla(const QList<FamiliaBoton> &entradas)
{
    // Rounds up: 30 entries give 1 page, 31 give 2, none gives 0.
    const int paginas = int((entradas.size() + kPorPaginaPanelFamilias - 1) / kPorPaginaPanelFamilias);
    TotalPaginasFamilias = qint16(paginas);
    if (paginas > 1)
        IMAGE2->show();
    // With no entries the grid still gets one page of empty cells, so drawing hides the buttons of
    // the former level.
    m_familias = QList<QList<FamiliaBoton>>(6, QList<FamiliaBoton>(5 * qMax(paginas, 1)));
    // Entry 37 is number 7 of page 1: row 1, column 5 x 1 + 2 = 7.
    for (qsizetype k = 0; k < entradas.size(); ++k) {
        const int enPagina = int(k % kPorPaginaPanelFamilias);
        m_familias[enPagina / 5][5 * int(k / kPorPaginaPanelFamilias) + enPagina % 5] = entradas[k];
    }
}

void PanelFamilias::CargaBotonesFamilias(bool barra, qint16 grupo, const QString &padre)
{
    QList<FamiliaBoton> entradas;
    // Below the top level the first cell is the way back, which leaves 29 cells for families on
    // page 0.
    if (padre != QLatin1String(kFamiliaRaiz)) {
        FamiliaBoton atras;
        atras.Codigo = QLatin1String(kFamiliaAtras);
        atras.Descripcion = QStringLiteral("Anterior");
        atras.Color = 0;
        atras.ColorTexto = 16777215;
        atras.Dibujo = QLatin1String(kFamiliaAtras);
        atras.Padre = QLatin1String(kFamiliaAtras);
        entradas.append(atras);
    }
    // With this setting a touch text "Vinos#2" is shown as "Vinos"; without it the text stays
    // whole.
    const bool cortaGrupo = m_app.state<ParametrosDocumentos>().ImprimirGrupo;
    const auto &lista = m_app.state<CatalogoInicio>().ListaFamiliasCaja;
    for (qsizetype i = 1; i < lista.size(); ++i) {
        const BotonFamilia &f = lista[i];
        // A family is taken when its bar flag equals the kind of sale asked for, or when Invent is
        // set, which lets it through for both kinds.
        if (f.NCaja != grupo || f.Padre != padre || !(f.VerEnBarra == barra || f.Invent))
            continue;
        FamiliaBoton e;
        e.Codigo = f.Codigo;
        e.Descripcion = f.Descripcion;
        e.DTactil = f.DTactil;
        // The text after "#" names the print group; it is not shown.
        if (cortaGrupo && e.DTactil.contains(u'#'))
            e.DTactil = e.DTactil.left(e.DTactil.indexOf(u'#'));
        e.Dibujo = f.Dibujo;
        e.Padre = f.Padre;
        e.Color = numeroColor(f.Color);
        e.ColorTexto = numeroColor(f.ColorTexto);
        entradas.append(e);
    }
    llenaRejilla(entradas);
}

void PanelFamilias::MueveFamilias(bool mantenerPagina)
{
    // Hidden while the 30 buttons are set, shown once at the end.
    Frame2->hide();
    // AbreSubfamilias relies on this to start at page 0. When EnSubfamilia is false the page is
    // kept whatever the argument, so the other loaders set it to 0 themselves.
    if (EnSubfamilia && !mantenerPagina)
        PaginaFamilias = 0;
    const auto &aj = m_app.state<AjustesPantallaVentas>();
    const QFont letra = ui::dialogFont(tamanoLetraFamilia(m_app), aj.NegritaLetraFamilia);
    for (int i = 0; i < kPorPaginaPanelFamilias; ++i) {
        const FamiliaBoton &c = entrada(i);
        auto *b = BtFamilia[size_t(i)];
        auto *t = lbltexto[size_t(i)];
        // The description alone decides whether a cell is in use; a filled touch text does not
        // make it visible.
        if (c.Descripcion.isEmpty()) {
            b->hide();
            t->hide();
            continue;
        }
        b->show();
        // With a picture the text goes on the strip and the caption stays empty. With "SINFOTO"
        // the text is the button's own caption and the strip is hidden.
        if (c.Dibujo != u"SINFOTO") {
            // The buttons are reused between pages, so an old caption has to go. BtFamilia_Click
            // also reads the caption before the strip and would otherwise title the panel with the
            // former family.
            b->setCaption(QString());
            if (!c.DTactil.isEmpty()) {
                t->setText(c.DTactil);
                ui::PonLetraDiseno(*t, letra);
                t->show();
            } else {
                t->clear();
                t->hide();
            }
            b->setBackColor(ColorDesdeNumero(c.Color));
            b->setForeColor(ColorDesdeNumero(c.ColorTexto));
            ui::PonLetraDiseno(*b, letra);
            if (c.Dibujo != QLatin1String(kFamiliaAtras)) {
                b->setPicture(QPixmap(c.Dibujo).scaled(b->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            } else {
                // The back entry: an arrow on dark grey, no text.
                b->setBackColor(ColorDesdeNumero(kGrisOscuroPanelFamilias));
                b->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(7));
            }
        } else {
            ui::PonLetraDiseno(*b, letra);
            b->setCaption(c.DTactil);
            b->setBackColor(ColorDesdeNumero(c.Color));
            b->setForeColor(ColorDesdeNumero(c.ColorTexto));
            // Removes the picture that the same button may carry from another page or level.
            b->setPicture(QPixmap());
            t->hide();
        }
    }
    Frame2->show();
}

// Works in separate steps, so a failed history or load still ends in a drawing. If the load fails
// before the grid is replaced, the former grid is drawn again.
void PanelFamilias::RefrescaFamilias(bool barra)
{
    auto &aj = m_app.state<AjustesCaja>();
    auto &historial = m_app.state<EstadoPaneles>().HistorialFamilias;
    paso("RefrescaFamilias", [&] {
        // Hidden before the load, because llenaRejilla shows IMAGE2 again when there is more than
        // one page.
        IMAGE1->hide();
        IMAGE2->hide();
    });
    PaginaFamilias = 0;
    paso("RefrescaFamilias", [&] {
        // The size is set before the root is pushed, so that the root is the start of the new
        // history.
        historial.setSize(20);
        historial.Push(QLatin1String(kFamiliaRaiz));
    });
    // The default group is used for this load without being stored in CajaFamilias, unlike in
    // TieneSubfamilias.
    const QString grupo = aj.CajaFamilias.isEmpty() ? aj.CajaDefecto : aj.CajaFamilias;
    paso("RefrescaFamilias", [&] { CargaBotonesFamilias(barra, numeroGrupo(grupo), QLatin1String(kFamiliaRaiz)); });
    paso("RefrescaFamilias", [&] { MueveFamilias(false); });
}

void PanelFamilias::AbreSubfamilias(const QString &codigo)
{
    IMAGE1->hide();
    IMAGE2->hide();
    // Has to be set before MueveFamilias(false), which resets the page only while this is true.
    EnSubfamilia = true;
    // A full history only loses the way back; the level is still shown.
    paso("AbreSubfamilias", [&] { m_app.state<EstadoPaneles>().HistorialFamilias.Push(codigo); });
    paso("AbreSubfamilias", [&] {
        // An empty CajaFamilias makes numeroGrupo throw. On a family press TieneSubfamilias has
        // run before and filled it.
        CargaBotonesFamilias(EnMesaBarra(m_app), numeroGrupo(m_app.state<AjustesCaja>().CajaFamilias), codigo);
    });
    paso("AbreSubfamilias", [&] { MueveFamilias(false); });
}

// Reopens the parent level with the same routines that go down. AbreSubfamilias pushes the
// parent's code again, so the reopened level is on the history.
void PanelFamilias::VuelveFamiliaAnterior()
{
    const QString anterior = DameFamiliaAnterior(m_app.state<EstadoPaneles>().HistorialFamilias);
    // An empty history counts as the top.
    if (!anterior.isEmpty() && anterior != QLatin1String(kFamiliaRaiz)) {
        FpbFamilias->setText(BuscaNombreFamilia(m_app, anterior));
        AbreSubfamilias(anterior);
    } else {
        FpbFamilias->clear();
        RefrescaFamilias(EnMesaBarra(m_app));
    }
    // Has to come after AbreSubfamilias, which sets it to true.
    EnSubfamilia = false;
}

// Builds a flat list from FamiliasDeLaCaja instead of the in-memory list. It has no back entry and
// leaves the level history as it is.
void PanelFamilias::MuestraTodasFamilias()
{
    IMAGE1->hide();
    IMAGE2->hide();
    PaginaFamilias = 0;
    paso("MuestraTodasFamilias", [&] {
        QList<FamiliaBoton> entradas;
        for (const FilaFamiliaPanel &fila : FamiliasDeLaCaja(m_app)) {
            FamiliaBoton e;
            e.Codigo = fila.Codigo;
            e.Descripcion = fila.Descripcion;
            e.DTactil = fila.DTactil;
            e.Color = numeroColor(fila.Color);
            e.ColorTexto = numeroColor(fila.ColorTexto);
            const QString &dibujo = fila.Dibujo;
            // A picture whose file does not exist is turned into "SINFOTO", so the family gets a
            // caption instead of a blank button. CargaBotonesFamilias takes the path as it stands.
            e.Dibujo = (dibujo.isEmpty() || dibujo == u"SINFOTO" || !QFileInfo::exists(dibujo))
                           ? QStringLiteral("SINFOTO")
                           : dibujo;
            entradas.append(e);
        }
        llenaRejilla(entradas);
    });
    paso("MuestraTodasFamilias", [&] { MueveFamilias(false); });
}

void PanelFamilias::IMAGE2_Click()
{
    emit actividad();
    // When the guard returns true it has taken the press, and the page stays as it is.
    if (GuardaLlaveDallas(m_app))
        return;
    IntentaPaso(m_app, QStringLiteral("Image2_click"), [&] {
        // Pages count from 0: with 3 pages the last is 2, and a press there does nothing.
        if (PaginaFamilias + 1 >= TotalPaginasFamilias)
            return;
        ++PaginaFamilias;
        IMAGE1->show();
        // Hidden on arriving at the last page: with 3 pages, 2 + 1 equals the total.
        IMAGE2->setVisible(TotalPaginasFamilias != PaginaFamilias + 1);
        // True keeps the new page; inside a subfamily false would jump back to page 0.
        MueveFamilias(true);
        PonerFocoCodigo(m_app);
    });
}

void PanelFamilias::IMAGE1_Click()
{
    emit actividad();
    if (GuardaLlaveDallas(m_app))
        return;
    IntentaPaso(m_app, QStringLiteral("image1_click"), [&] {
        if (PaginaFamilias <= 0)
            return;
        --PaginaFamilias;
        IMAGE2->show();
        // Hidden again on page 0, where there is nothing before it.
        IMAGE1->setVisible(PaginaFamilias >= 1);
        MueveFamilias(true);
        PonerFocoCodigo(m_app);
    });
}

// Titles the panel, puts the family's code in the code box and then takes one of three ways: back
// entry, family with children, or family with articles. The screen is refreshed before the slower
// load starts.
void PanelFamilias::BtFamilia_Click(int indice)
{
    auto &pv = m_app.state<EstadoPantallaVentas>();
    auto &ep = m_app.state<EstadoPaneles>();
    IntentaPaso(m_app, QStringLiteral("Error al pulsar familia "), [&] {
        pv.IndiceFamiliaPulsada = indice;
        emit actividad();
        if (GuardaLlaveDallas(m_app))
            return;
        // Taken as a copy, since entrada returns a reference into the grid that the branches below
        // may replace.
        const FamiliaBoton f = entrada(indice);
        // entrada accepts an index out of range but the arrays do not, so it is limited to 0..29
        // here.
        const auto *boton = BtFamilia[size_t(qBound(0, indice, kPorPaginaPanelFamilias - 1))];
        const auto *texto = lbltexto[size_t(qBound(0, indice, kPorPaginaPanelFamilias - 1))];
        // The title is the text seen on the button: caption, else strip, else the description.
        if (!boton->caption().isEmpty())
            FpbFamilias->setText(boton->caption());
        else if (!texto->text().isEmpty())
            FpbFamilias->setText(texto->text());
        else
            FpbFamilias->setText(f.Descripcion);
        // A second press of the same family empties the code box; otherwise the code is put in and
        // selected whole. The family is opened in both cases.
        if (pv.TxtCodigo == f.Codigo) {
            pv.TxtCodigo.clear();
            pv.TxtCodigoSelStart = 0;
            pv.TxtCodigoSelLength = 0;
        } else {
            pv.TxtCodigo = f.Codigo;
            pv.TxtCodigoSelStart = 0;
            pv.TxtCodigoSelLength = int(f.Codigo.size());
        }
        ep.FamiliaPulsada = f.Codigo;
        pv.FamiliaActual = f.Codigo;
        if (ep.FamiliaPulsada == QLatin1String(kFamiliaAtras)) {
            // The lines above have just put the back entry's own code in the box, and it is not a
            // code to sell.
            pv.TxtCodigo.clear();
            RefrescaPantallaVentas(m_app);
            ReintentaPulsacion(m_app, [&] { VuelveFamiliaAnterior(); });
        } else if (TieneSubfamilias(m_app, ep.FamiliaPulsada, m_app.state<AjustesCaja>().CajaFamilias)) {
            RefrescaPantallaVentas(m_app);
            ReintentaPulsacion(m_app, [&] { AbreSubfamilias(ep.FamiliaPulsada); });
            // The article frame is hidden while a subfamily is still to be chosen and shown again
            // for a family without children.
            m_articulos.Frame4->hide();
        } else {
            RefrescaPantallaVentas(m_app);
            m_articulos.Frame4->show();
            ReintentaPulsacion(m_app, [&] {
                m_articulos.DimensionaArticulos(ep.FamiliaPulsada);
                m_articulos.MueveArticulos();
            });
        }
        PonerFocoCodigo(m_app);
    });
}

// Failures are written to the day log and not shown, so opening a table is not held up by a
// notice.
void PanelFamilias::pasaaabrirfamiliapordefecto()
{
    const QString defecto = m_app.state<AjustesCaja>().FamiliaDefecto;
    auto anota = [&](const std::exception &e) {
        EscribeLog(m_app, TextoErrorRegistro(e) + QStringLiteral("-") + QStringLiteral("pasaaabrirfamiliapordefecto"));
    };
    if (defecto == u"R") {
        FpbFamilias->setText(QStringLiteral("Articulos Rápidos"));
        try {
            m_articulos.DimensionaArticulosRapidos();
            m_articulos.MueveArticulos();
        } catch (const std::exception &e) {
            anota(e);
        }
        return;
    }
    std::optional<FilaFamiliaPanel> familia;
    try {
        familia = FamiliaVendible(m_app, defecto);
    } catch (const std::exception &e) {
        anota(e);
        return;
    }
    // No family found for the setting: caption, code box and articles stay as they were.
    if (!familia)
        return;
    const QString titulo = familia->DTactil.isEmpty() ? familia->Descripcion : familia->DTactil;
    // A title of up to 17 characters gets size 14; from 18 on it gets 12 to fit the caption.
    ui::AgrandaLetraDiseno(*FpbFamilias, titulo.size() > 17 ? 12 : 14);
    FpbFamilias->setText(titulo);
    m_app.state<EstadoPantallaVentas>().TxtCodigo.clear();
    RefrescaPantallaVentas(m_app);
    try {
        m_articulos.DimensionaArticulos(defecto);
        m_articulos.MueveArticulos();
    } catch (const std::exception &e) {
        anota(e);
    }
}

void PanelFamilias::AbreArticulosRapidos()
{
    try {
        // Set before the load, so MuestraRapidos is true even when loading the articles fails.
        FpbFamilias->setText(QStringLiteral("Articulos Rápidos"));
        m_articulos.DimensionaArticulosRapidos();
        m_articulos.MueveArticulos();
    } catch (const std::exception &) {
        EscribeLog(m_app, QStringLiteral("Error Rapidos"));
    }
}

void PanelFamilias::CmdRapidos_Click()
{
    auto &ep = m_app.state<EstadoPaneles>();
    // Cleared before the guard, so no family is current even when the guard takes the press.
    ep.FamiliaPulsada.clear();
    m_app.state<EstadoPantallaVentas>().FamiliaActual.clear();
    emit actividad();
    if (GuardaLlaveDallas(m_app))
        return;
    ep.CargandoRapidos = true;
    AbreArticulosRapidos();
    // Reached after a failed load too, because AbreArticulosRapidos catches the exception and logs
    // it.
    ep.CargandoRapidos = false;
    PonerFocoCodigo(m_app);
}

bool PanelFamilias::MuestraRapidos() const
{
    // The caption text itself is the state. It has to match the literal set in
    // AbreArticulosRapidos and pasaaabrirfamiliapordefecto, and a family press ends it by writing
    // another title.
    return FpbFamilias->text() == u"Articulos Rápidos";
}

} // namespace tpv
