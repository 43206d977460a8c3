/*
 * Draws a page of 30 article buttons, five across and six down, with a price label and a text
 * strip on each, and turns presses into signals for the sales screen. The catalogue member holds
 * the articles, the current page and whether the paging keys show; loading a family or the quick
 * articles fills it, and the paging keys move through it and redraw. A press copies the pressed
 * entry and remembers its cell and page, so that a price found while the press is handled can be
 * written back to the right cell. Drawing errors are caught step by step.
 */
#include "sales/panel_articulos.h"

#include "core/app.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/formato.h"
#include "access/llave_dallas.h"
#include "core/numero_coma.h"
#include "core/registro_diario.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/caja_codigo.h"
#include "state/estado_frm_modificar_linea.h"
#include "sales/estado_paneles.h"
#include "state/estado_pantalla_ventas.h"
#include "pricing/tarifas.h"
#include "state/ajustes_impresion.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_pantalla_ventas.h"
#include "startup/conexion_principal.h"
#include "ui/escala_diseno.h"
#include "ui/geometry.h"
#include "ui/leyenda_boton.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "core/servicios.h"

#include <QMouseEvent>
#include <QPixmap>

namespace tpv {

namespace {

constexpr quint32 kGrisOscuro = 1842204;  // red, green and blue 28
constexpr quint32 kFondoPrecio = 6135993; // red 185, green 160, blue 93

// Plain number text, as the till writes a double: decimal comma, no
// thousands separator, no fixed decimals.
// Colours through the style sheet, the letter through the widget's font, so
// that it follows the screen's scale.
void estilo(QLabel &l, const QColor &fondo, const QColor &texto, int puntos, bool negrita)
{
    l.setStyleSheet(QStringLiteral("background-color:%1;color:%2;").arg(fondo.name(), texto.name()));
    ui::PonLetraDiseno(l, ui::dialogFont(puntos, negrita));
}

// The number BtArticulo_MouseDown takes for a mouse button.
int NumeroBoton(Qt::MouseButton boton)
{
    // Whatever is neither the right nor the left button gives 4; BtArticulo_MouseDown treats 4
    // just like 1, since it singles out 2.
    return boton == Qt::RightButton ? 2 : boton == Qt::LeftButton ? 1 : 4;
}

// Forwards the secondary button to BtArticulo_MouseDown.
class FiltroRaton : public QObject
{
public:
    // The panel is also the QObject parent, so Qt deletes the filter together with the panel it
    // points to.
    FiltroRaton(PanelArticulos *panel, int indice) : QObject(panel), m_panel(panel), m_indice(indice) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *e = static_cast<QMouseEvent *>(event);
            const int boton = NumeroBoton(e->button());
            m_panel->BtArticulo_MouseDown(m_indice, boton);
            // True stops the event here, so the button never sees a secondary press and cannot add
            // a click of its own. A primary press goes on to the button, whose clicked signal then
            // runs the click.
            return boton == 2;  // the secondary press has already run the click
        }
        return false;
    }

private:
    PanelArticulos *m_panel;
    int m_indice;
};

} // namespace

QColor ColorDesdeNumero(qint64 n)
{
    // The lowest byte is red, the next green and the third blue, so 255 is pure red and 65280 pure
    // green. Bits above the third byte are ignored.
    return QColor(int(n & 0xFF), int((n >> 8) & 0xFF), int((n >> 16) & 0xFF));
}

// Reads a colour stored as decimal text, surrounding blanks allowed. Empty or non-numeric text
// throws, so callers that must go on drawing wrap the call in a step of their own.
QColor ColorDesdeNumero(const QString &numero)
{
    bool ok = false;
    const qint64 n = numero.trimmed().toLongLong(&ok);
    if (!ok)
        throw ErrorPrograma(ErrorPrograma::kTiposNoCoinciden, QStringLiteral("No coinciden los tipos"));
    return ColorDesdeNumero(n);
}

PanelArticulos::PanelArticulos(App &app, QWidget *parent)
    : QWidget(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("PanelArticulos"));
    colocaControles();
}

void PanelArticulos::colocaControles()
{
    Frame4 = new QFrame(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(ui::twipsRect(0, 0, 5 * 1620, 6 * 1275));
    // The index runs along the rows: button 7 falls in column 2, row 1, at x = 3240 and y = 1275
    // twips. Cells are 1620 by 1275 and buttons 1590 by 1245, which leaves a gap of 30 between
    // neighbours.
    for (int i = 0; i < 30; ++i) {
        const int x = (i % 5) * 1620;
        const int y = (i / 5) * 1275;
        auto *b = new ui::TouchButton(Frame4);
        b->setObjectName(QStringLiteral("BtArticulo%1").arg(i));
        b->setGeometry(ui::twipsRect(x, y, 1590, 1245));
        b->hide();
        b->installEventFilter(new FiltroRaton(this, i));
        connect(b, &QAbstractButton::clicked, this, [this, i] { BtArticulo_Click(i); });
        BtArticulo[size_t(i)] = b;

        // The strip and the price are siblings of the button, created after it, so they are
        // stacked on top of it and take the touches that land on them. The strip sits on the
        // button's lower edge, the price in its upper right corner.
        auto *t = new QLabel(Frame4);
        t->setObjectName(QStringLiteral("LblTextoArti%1").arg(i));
        t->setGeometry(ui::twipsRect(x + 30, y + 1245 - 240, 1530, 240));
        t->setAlignment(Qt::AlignCenter);
        estilo(*t, ColorDesdeNumero(kGrisOscuro), Qt::white, 8, false);
        t->hide();
        LblTextoArti[size_t(i)] = t;

        auto *p = new QLabel(QStringLiteral("0,00"), Frame4);
        p->setObjectName(QStringLiteral("LblPrecio%1").arg(i));
        p->setGeometry(ui::twipsRect(x + 1590 - 615, y, 615, 225));
        p->setAlignment(Qt::AlignCenter);
        estilo(*p, ColorDesdeNumero(kFondoPrecio), Qt::black, 8, false);
        p->hide();
        LblPrecio[size_t(i)] = p;

        // A touch on a caption is a touch on its button, the secondary
        // press included.
        const auto apretar = [this, i](Qt::MouseButton m) { BtArticulo_MouseDown(i, NumeroBoton(m)); };
        ui::ConectaLeyenda(*t, *b, [this, i] { LblTextoArti_Click(m_app, i); }, apretar);
        ui::ConectaLeyenda(*p, *b, [this, i] { LblPrecio_Click(m_app, i); }, apretar);
    }
    Command6 = new ui::TouchButton(QStringLiteral("<<"), this);
    Command6->setObjectName(QStringLiteral("Command6"));
    Command6->setGeometry(ui::twipsRect(0, 6 * 1275, 1590, 700));
    Command6->hide();
    connect(Command6, &QAbstractButton::clicked, this, [this] { Command6_Click(); });
    command4 = new ui::TouchButton(QStringLiteral(">>"), this);
    command4->setObjectName(QStringLiteral("command4"));
    command4->setGeometry(ui::twipsRect(4 * 1620, 6 * 1275, 1590, 700));
    command4->hide();
    connect(command4, &QAbstractButton::clicked, this, [this] { command4_Click(); });
    // Its own size until the screen places it; the screen scales it and its
    // keys with the display, inside the screen's edge.
    resize(ui::twips(5 * 1620), ui::twips(6 * 1275 + 700));
}

void PanelArticulos::DimensionaArticulos(const QString &familia)
{
    // The qualified name is needed: inside the class the plain name finds this method and not the
    // free function that fills the catalogue.
    tpv::DimensionaArticulos(m_app, m_catalogo, familia);
    command4->setVisible(m_catalogo.command4Visible);
    Command6->setVisible(m_catalogo.Command6Visible);
}

void PanelArticulos::DimensionaArticulosRapidos()
{
    // Both paging keys are hidden before the load. Afterwards the forward key alone follows the
    // catalogue, so the back key stays hidden until command4_Click shows it.
    command4->hide();
    Command6->hide();
    m_app.state<EstadoPantallaVentas>().TxtCodigo.clear();
    tpv::DimensionaArticulosRapidos(m_app, m_catalogo);
    command4->setVisible(m_catalogo.command4Visible);
    RefrescaPantallaVentas(m_app);
}

// Draws cell i (0 to 29) of the current page. The widgets are reused from page to page, so
// whatever the last article left behind has to be set again or hidden here.
void PanelArticulos::pintaBoton(int i)
{
    const auto &impresion = m_app.state<AjustesImpresion>();
    const auto &pantallaLocal = m_app.state<AjustesPantallaVentas>();
    const bool imprimeEntradas = impresion.ImprimeEntradas;
    auto *boton = BtArticulo[size_t(i)];
    auto *tira = LblTextoArti[size_t(i)];
    auto *precio = LblPrecio[size_t(i)];
    ArticuloBoton *celda = m_catalogo.celda(i, m_catalogo.PaginaArticulos);
    // Each failing property is logged and the next one drawn.
    auto paso = [&](const auto &accion) {
        // MueveArticulos hides the frame before drawing; a failed step shows it again at once, and
        // the drawing continues with the next step.
        if (!IntentaPaso(m_app, QStringLiteral("MueveArticulos"), accion))
            Frame4->show();
    };
    // A position past the last article has no entry, or an empty one; its three widgets disappear
    // and nothing below may touch the null pointer.
    if (!celda || celda->vacio()) {
        tira->hide();
        precio->hide();
        boton->hide();
        return;
    }
    ArticuloBoton &a = *celda;
    boton->show();
    paso([&] {
        const QString &t = a.TipoArticulo;
        // Articles of these four types show no price on their button.
        if (t == u"T" || t == u"L" || t == u"Z" || t == u"V") {
            precio->hide();
            return;
        }
        precio->show();
        std::array<QString, 10> precios;
        for (size_t k = 0; k < 10; ++k)
            precios[k] = TextoNumeroComa(a.Pvp[k]);
        const auto &pv = m_app.state<EstadoPantallaVentas>();
        const QString texto = damepreciotarifa(m_app, pv.LblTarifa, pv.Tarifa, pv.TarifaFinsemana,
                                               pv.TarifaNocturna, pv.TarifaFestivo, precios);
        precio->setText(FormateaTextoDosDecimales(m_app, texto));
    });
    const int puntos = pantallaLocal.TamanoLetraArticulo;
    const bool negrita = pantallaLocal.NegritaLetraArticulo;
    if (a.Foto == u"SINFOTO") {
        QString elegido;
        if (a.DescripcionTactil.trimmed().isEmpty()) {
            // The entry is a reference into the catalogue, so the fallback text is stored there:
            // later draws, and the press itself, find the touch text already filled.
            a.DescripcionTactil = a.Descripcion;
            elegido = a.Descripcion;
        } else {
            elegido = imprimeEntradas ? a.Descripcion : a.DescripcionTactil;
        }
        // Removes the photo that an article of the previous page may have left on this button.
        boton->setPicture(QPixmap());
        if (elegido.endsWith(u'&')) {
            // Marked articles: black on red.
            boton->setCaption(elegido.left(elegido.size() - 1));
            boton->setBackColor(ColorDesdeNumero(255));
            boton->setForeColor(ColorDesdeNumero(0));
        } else {
            boton->setCaption(imprimeEntradas ? a.Descripcion : a.DescripcionTactil);
            // A colour that is not a number leaves only that colour out.
            paso([&] { boton->setBackColor(ColorDesdeNumero(a.Color)); });
            paso([&] { boton->setForeColor(ColorDesdeNumero(a.ColorTexto)); });
            ui::PonLetraDiseno(*boton, ui::dialogFont(puntos > 0 ? puntos : 9, negrita));
        }
        tira->hide();
    } else {
        // The caption must be emptied before the low stock test below, which puts the description
        // on a photo button when it finds no caption.
        boton->setCaption(QString());
        if (a.DescripcionTactil.trimmed().isEmpty()) {
            tira->clear();
            tira->hide();
        } else {
            estilo(*tira, ColorDesdeNumero(kGrisOscuro), Qt::white, puntos > 0 ? puntos : 9, negrita);
            tira->setText(a.DescripcionTactil);
            tira->show();
        }
        paso([&] {
            QPixmap foto(a.Foto);
            if (foto.isNull())
                throw ErrorPrograma(481, QStringLiteral("Imagen no válida"));
            boton->setPicture(foto.scaled(boton->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        });
    }
    // Placed after both branches because it overrides the strip they hid or filled. A minimum of 0
    // turns the warning off, and the comparison is strict: with a minimum of 5, a stock of 4 warns
    // and a stock of 5 does not.
    if (m_app.state<ParametrosPantallaVentas>().ControlStockDia && a.MinimoDia > 0 && a.StockActualDia < a.MinimoDia) {
        tira->show();
        if (boton->caption().isEmpty())
            boton->setCaption(a.Descripcion);
        tira->setText(QStringLiteral(" * BAJO MIN =") + TextoNumeroComa(a.StockActualDia));
    }
}

void PanelArticulos::MueveArticulos()
{
    // Hidden while the 30 buttons are set, so the page repaints in one go.
    Frame4->hide();
    for (int i = 0; i < 30; ++i)
        pintaBoton(i);
    Frame4->show();
}

void PanelArticulos::command4_Click()
{
    emit actividad();
    if (GuardaLlaveDallas(m_app))
        return;
    IntentaPaso(m_app, QStringLiteral("error en command4 click"), [&] {
        // Pages count from 0. With three pages, going from 1 to 2 makes 2 + 1 equal the total and
        // hides this key; on page 2 a further call changes nothing.
        if (m_catalogo.PaginaArticulos + 1 >= m_catalogo.TotalPaginasArticulos)
            return;  // no page beyond the last, whoever presses
        ++m_catalogo.PaginaArticulos;
        m_catalogo.Command6Visible = true;
        m_catalogo.command4Visible = m_catalogo.PaginaArticulos + 1 != m_catalogo.TotalPaginasArticulos;
        Command6->setVisible(m_catalogo.Command6Visible);
        command4->setVisible(m_catalogo.command4Visible);
        MueveArticulos();
        PonerFocoCodigo(m_app);
    });
}

void PanelArticulos::Command6_Click()
{
    emit actividad();
    if (GuardaLlaveDallas(m_app))
        return;
    IntentaPaso(m_app, QStringLiteral("error en command6 click"), [&] {
        if (m_catalogo.PaginaArticulos <= 0)
            return;
        --m_catalogo.PaginaArticulos;
        m_catalogo.command4Visible = true;
        // Going back from page 1 to page 0 hides this key, while the forward key is shown because
        // there is now a page ahead.
        m_catalogo.Command6Visible = m_catalogo.PaginaArticulos > 0;
        Command6->setVisible(m_catalogo.Command6Visible);
        command4->setVisible(m_catalogo.command4Visible);
        MueveArticulos();
        PonerFocoCodigo(m_app);
    });
}

// Sets the edit flag that BtArticulo_Click reads. The secondary button runs the click straight
// away; any other button just clears the flag, and the click arrives later through the button's
// own signal.
void PanelArticulos::BtArticulo_MouseDown(int indice, int boton)
{
    auto &ep = m_app.state<EstadoPaneles>();
    if (boton == 2) {
        ep.EditarArticuloPulsado = true;
        BtArticulo_Click(indice);
    } else {
        ep.EditarArticuloPulsado = false;
    }
}

void PanelArticulos::BtArticulo_Click(int indice)
{
    auto &ep = m_app.state<EstadoPaneles>();
    auto &pv = m_app.state<EstadoPantallaVentas>();
    try {
        emit actividad();
        // This return leaves the whole method, so the quantity is not reset and
        // finPulsacionArticulo is not emitted. An error caught below, in contrast, still goes
        // through those closing steps.
        if (GuardaLlaveDallas(m_app))
            return;
        m_app.state<EstadoFrmModificarLinea>().Codigo.clear();
        pv.TxtCodigo.clear();
        emit inicioPulsacionArticulo();
        // Entry, index and page are kept together before any signal goes out, because the handlers
        // may change the page or reload the catalogue while the press is still being processed.
        m_entradaPulsada = m_catalogo.entrada(indice);
        m_indicePulsado = indice;
        m_paginaPulsada = m_catalogo.PaginaArticulos;
        const ArticuloBoton &e = m_entradaPulsada;
        pv.TxtCodigo = e.Codigo;
        ep.TextoBotonArticulo = e.DescripcionTactil.startsWith(u'&') ? e.DescripcionTactil.mid(1) : e.DescripcionTactil;
        RefrescaPantallaVentas(m_app);
        if (e.TipoArticulo == u"NUEVO") {
            pv.PulsadoArticuloNuevo = true;
            try {
                emit nuevoArticuloPulsado(e.Codigo);
            } catch (...) {
                // The flag must not outlive the signal: it is cleared here before the error
                // travels on to the outer catch, which logs it.
                pv.PulsadoArticuloNuevo = false;
                throw;
            }
            pv.PulsadoArticuloNuevo = false;
        } else if (ep.EditarArticuloPulsado) {
            ep.EditarArticuloPulsado = false;
            EscribeLog(m_app, QStringLiteral("entramos en edicion"));
            emit fichaArticuloPedida(e.Codigo);
            // Reload the family so the page shows the edited data.
            Servicio<AccionesPantallaVentas>(m_app).BtFamilia_Click(m_app, pv.IndiceFamiliaPulsada);
        } else if (!e.Codigo.isEmpty()) {
            emit articuloPulsado(e.Codigo);
        }
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("Error en pulsar articulo ") + TextoErrorRegistro(e));
    }
    // Reached after a handled press and after a logged error alike, so the next article starts
    // from a quantity of 1.
    pv.txtCantidad = QStringLiteral("1");
    emit finPulsacionArticulo();
    RefrescaPantallaVentas(m_app);
    PonerFocoCodigo(m_app);
}

// Writes the first price and the PararCantidad value of the pressed article back to its cell and
// to the kept copy.
void PanelArticulos::GuardaEntradaPulsada(const ArticuloBoton &articulo)
{
    ArticuloBoton *celda = m_catalogo.celda(m_indicePulsado, m_paginaPulsada);
    // The catalogue may have been loaded again since the press. The cell is updated just when it
    // still exists and its code matches both the given article and the pressed one; otherwise
    // another article would receive this price.
    if (!celda || celda->vacio() || celda->Codigo != articulo.Codigo || celda->Codigo != m_entradaPulsada.Codigo)
        return;
    // Only what the lookup itself changes: a page the lookup loaded again
    // keeps the rest as it read it.
    celda->Pvp[0] = articulo.Pvp[0];
    celda->PararCantidad = articulo.PararCantidad;
    m_entradaPulsada.Pvp[0] = articulo.Pvp[0];
    m_entradaPulsada.PararCantidad = articulo.PararCantidad;
    // If the operator's view has moved to another page, the same index shows a different article,
    // so no redraw is made; the stored values appear when the page is drawn again.
    if (m_paginaPulsada == m_catalogo.PaginaArticulos)
        pintaBoton(m_indicePulsado);
}

} // namespace tpv
