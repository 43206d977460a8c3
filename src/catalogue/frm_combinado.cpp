/*
 * Runs a touch picker that turns a base article into one article code per unit, using a paged grid
 * of 32 buttons and a row of six options. The first showing runs prepara(), which sizes
 * CodigosElegidos and then, by the letter in TipoCombinado, loads the grid, the option row or
 * both. Presses arrive in pulsaBoton() and pulsaOpcion(), which write a code at UnidadActual and
 * then accept the dialog or move on to the next unit. Both resolve a press against
 * ArticulosBotones and CodigosOpciones, so those lists have to match what is painted. Choosing the
 * base article can switch to ModoRefrescos, where a reloaded grid fills extra entries appended to
 * CodigosElegidos.
 */
#include "catalogue/frm_combinado.h"

#include "catalogue/combinaciones.h"
#include "catalogue/resultados_constructores.h"
#include "core/app.h"
#include "core/articulos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"
#include "platform/vb_format.h"
#include "state/parametros_cobro.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

#include <utility>
#include <QVBoxLayout>
#include <cmath>

namespace tpv {

namespace {

// The number holds red in its low byte: 232 + 236 * 256 + 79 * 65536 = 5237992.
const QColor kSinColor(232, 236, 79);  // 5237992

// Reads a colour number with red in the low byte, then green, then blue: "255" gives pure red and
// "65280" pure green. Text that is no number, or a value outside 0 to 0xFFFFFF, gives nullopt, and
// the caller picks the fallback.
std::optional<QColor> colorVb(const QString &texto)
{
    const auto n = fmt::parseNumber(texto.trimmed());
    if (!n || *n < 0 || *n > 0xFFFFFF)
        return std::nullopt;
    const auto v = quint32(*n);
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

bool existeFoto(const QString &foto) { return !foto.isEmpty() && QFile::exists(foto); }

// A grid record of an article row: its code, texts and colours, its picture
// only when the file exists, no prices.
BotonCombinado sinPrecios(const BotonCombinado &fila)
{
    BotonCombinado g;
    g.Codigo = fila.Codigo;
    g.DescripcionTactil = fila.DescripcionTactil;
    g.Color = fila.Color;
    g.ColorTexto = fila.ColorTexto;
    if (existeFoto(fila.Foto))
        g.Foto = fila.Foto;
    return g;
}

// Removes each occurrence of quitar wherever it stands in the text, not just a leading one: "Ron
// Cola" without "Ron " is "Cola". An empty quitar leaves the text as it is.
QString sin(QString texto, const QString &quitar)
{
    if (!quitar.isEmpty())
        texto.remove(quitar);
    return texto;
}

// Draws a button from a record: its picture when the file exists, else its
// text on its colours (the default ones when it has none).
void pinta(ui::TouchButton *b, const BotonCombinado &r, QLabel *rotulo)
{
    // With a picture the name moves to the label over it, and the button's colours are left alone.
    if (existeFoto(r.Foto)) {
        b->setPicture(QPixmap(r.Foto));
        b->setCaption(QString());
        if (rotulo) {
            rotulo->setText(r.DescripcionTactil);
            rotulo->show();
        }
        return;
    }
    // Grid buttons are reused from page to page, so the picture of the record shown before has to
    // be cleared here.
    b->setPicture(QPixmap());
    b->setCaption(r.DescripcionTactil);
    b->setBackColor(colorVb(r.Color).value_or(kSinColor));
    // Black is set explicitly when there is no usable text colour; otherwise a reused button would
    // keep the colour of its previous record.
    if (const auto c = colorVb(r.ColorTexto); c && !r.ColorTexto.isEmpty())
        b->setForeColor(*c);
    else
        b->setForeColor(QColor(Qt::black));
    if (rotulo) {
        rotulo->clear();
        rotulo->hide();
    }
}

// The four ways the serving buttons of the mixers' option row are painted
// from an article row: by whether the row has no picture, a picture whose
// file exists, or a picture whose file is missing, each sets the text and
// only some set the colours (the others keep the button's colours).
enum class Pintado { A, B, C, D };

// With no picture, C and D set the colours; with a missing file, A, B and C do. A and B therefore
// act alike, and with an existing picture p makes no difference.
void pintaServicio(ui::TouchButton *b, const BotonCombinado &r, Pintado p)
{
    // A colour that is no number is skipped: the button keeps its own.
    const auto colores = [&] {
        if (const auto c = colorVb(r.Color); c && !r.Color.trimmed().isEmpty())
            b->setBackColor(*c);
        if (const auto c = colorVb(r.ColorTexto); c && !r.ColorTexto.trimmed().isEmpty())
            b->setForeColor(*c);
    };
    if (r.Foto.isEmpty()) {
        b->setPicture(QPixmap());
        b->setCaption(r.DescripcionTactil);
        if (p == Pintado::C || p == Pintado::D)
            colores();
    } else if (existeFoto(r.Foto)) {
        b->setPicture(QPixmap(r.Foto));
        b->setCaption(QString());
    } else {
        b->setPicture(QPixmap());
        b->setCaption(r.DescripcionTactil);
        if (p != Pintado::D)
            colores();
    }
}

} // namespace

// Builds the 32 grid buttons and six option buttons once; the loaders later repaint, show or hide
// them and create none. Etiqueta and cmdSalir are other names for the frame's own title label and
// exit key.
FrmCombinado::FrmCombinado(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("FrmCombinado"), QStringLiteral("Combinados"), parent)
    , Etiqueta(lblTitulo)
    , Etiqueta2(new QLabel(Area))
    , Frame1(new QFrame(Area))
    , Frame2(new QFrame(Area))
    , cmdArriba(new ui::TouchButton(QStringLiteral("▲"), Area))
    , cmdabajo(new ui::TouchButton(QStringLiteral("▼"), Area))
    , cmdSalir(fpSalir)
{
    // There is no separate accept step: the press that completes the choice closes the dialog.
    fpAceptar->hide();
    ui::NombraObjetos({{cmdSalir, "cmdSalir"}, {cmdArriba, "cmdArriba"}, {cmdabajo, "cmdabajo"},
                       {Etiqueta2, "Etiqueta2"}});
    // The page arrows and the exit key carry their pictures inside their
    // own height.
    for (const auto &[boton, dibujo] : {std::pair{cmdArriba, ui::FrmDibujosMesas::ImageList48(24)},
                                        std::pair{cmdabajo, ui::FrmDibujosMesas::ImageList48(25)},
                                        std::pair{cmdSalir, ui::FrmDibujosMesas::ImageList128(1)}}) {
        boton->setMaximumHeight(boton->sizeHint().height());
        boton->setPicture(dibujo);
    }
    auto *principal = new QHBoxLayout(Area);
    auto *izquierda = new QVBoxLayout;
    izquierda->addWidget(Etiqueta2);
    izquierda->addStretch();
    izquierda->addWidget(Frame2);
    izquierda->addWidget(Frame1, 4);
    izquierda->addStretch();
    principal->addLayout(izquierda, 1);
    auto *derecha = new QVBoxLayout;
    derecha->addWidget(cmdArriba);
    derecha->addWidget(cmdabajo);
    derecha->addStretch();
    principal->addLayout(derecha);

    auto *rejilla = new QGridLayout(Frame1);
    for (int n = 0; n < kBotones; ++n) {
        auto *b = new ui::TouchButton(QString::number(n), Frame1);
        b->setObjectName(QStringLiteral("FpCombina_%1").arg(n));
        b->setMinimumSize(90, 60);
        FpCombina[size_t(n)] = b;
        lbltexto[size_t(n)] = new QLabel(b);
        lbltexto[size_t(n)]->hide();
        LblPrecio[size_t(n)] = new QLabel(QStringLiteral("0,00"), b);
        b->installEventFilter(this);
        // Eight buttons to a row, so 32 make four rows: button 10 goes to row 1, column 2.
        rejilla->addWidget(b, n / 8, n % 8);
        // The captured n is the place on the page, not an article index; pulsaBoton() adds the
        // page's offset when pressed.
        connect(b, &QAbstractButton::clicked, this, [this, n] { pulsaBoton(n); });
    }
    auto *fila = new QHBoxLayout(Frame2);
    for (int i = 0; i < kOpciones; ++i) {
        auto *b = new ui::TouchButton(Frame2);
        b->setObjectName(QStringLiteral("FpCombinaB_%1").arg(i));
        b->setMinimumHeight(80);
        FpCombinaB[size_t(i)] = b;
        LblPreciob[size_t(i)] = new QLabel(b);
        b->installEventFilter(this);
        fila->addWidget(b);
        b->hide();
        connect(b, &QAbstractButton::clicked, this, [this, i] { pulsaOpcion(i); });
    }
    // The arrows start hidden. A loader shows the down arrow when there is more than one page, and
    // pagina() shows the up arrow once a page has been turned.
    cmdArriba->hide();
    cmdabajo->hide();
    connect(cmdabajo, &QAbstractButton::clicked, this, [this] { pagina(1); });
    connect(cmdArriba, &QAbstractButton::clicked, this, [this] { pagina(-1); });
}

// Stores the question and nothing more. prepara() reads it on the first showing, so this has to be
// called before that.
void FrmCombinado::Pregunta(const QString &descripcion, const QString &codigo, const QString &unidades)
{
    m_descripcion = descripcion;
    CodigoBase = codigo;
    m_unidades = unidades;
}

void FrmCombinado::showEvent(QShowEvent *event)
{
    // Prepared once an opening: a notice shown over the picker must not
    // start the choice again.
    if (!m_preparado) {
        m_preparado = true;
        prepara();
    }
    DialogoConstructor::showEvent(event);
}

// Calling an empty std::function throws, so an unset PrecioTarifa is tested for and priced as "0".
QString FrmCombinado::textoPrecio(const BotonCombinado &b) const
{
    return FormateaTextoDosDecimales(m_app, PrecioTarifa ? PrecioTarifa(b) : QStringLiteral("0"));
}

int FrmCombinado::cantidad() const { return m_cantidad; }

void FrmCombinado::prepara()
{
    ModoRefrescos = false;
    UnidadInicioRefrescos = 0;
    Frame1->hide();
    // The plain description is kept as a property because the label's text gets words around it.
    // The loaders read it back to strip the article's name from the button texts.
    Etiqueta->setProperty("Tag", m_descripcion);
    m_progreso = m_descripcion;
    UnidadActual = 1;
    const double n = fmt::parseNumber(m_unidades).value_or(1);
    // The count is rounded and held between 1 and 999: "0" gives 1, "2.5" gives 2 (halves go to
    // the even number) and "5000" gives 999. Infinity and NaN are caught first, as they can't be
    // converted to int meaningfully.
    m_cantidad = std::isfinite(n) ? int(qBound(1.0, std::nearbyint(n), 999.0)) : 1;
    if (m_cantidad == 1) {
        Etiqueta->setText(QStringLiteral("Combinación para ") + m_descripcion);
        Etiqueta2->clear();
    } else {
        Etiqueta->setText(QStringLiteral("Combinación para ") + QString::number(m_cantidad) + u' ' + m_descripcion);
        Etiqueta2->setText(QStringLiteral("1 ") + m_descripcion);
    }
    // Entry 0 stays unused so that UnidadActual, which counts from 1, can index the list directly:
    // three units make four entries.
    m_app.state<ResultadosConstructores>().CodigosElegidos = QStringList(m_cantidad + 1);

    const QString tipo = m_app.state<ResultadosConstructores>().TipoCombinado;
    // A failed load is handed to RegistraError and the picker still opens, with whatever
    // ArticulosCombinacion already held.
    const auto carga = [&](auto &&paso) {
        if (const auto r = AtrapaPaso(paso); !r)
            RegistraError(m_app, QStringLiteral("FrmCombinado "), r.registro());
    };
    // The callers show the busy pointer before the picker: each kind it
    // offers puts the default one back while the operator chooses.
    const bool conocido = tipo == u"Z" || tipo == u"L" || tipo == u"V" || tipo == u"T" || tipo == u"A";
    if (conocido)
        PonPunteroNormal();
    if (tipo == u"Z") {
        carga([&] { ArticulosCombinacion = CargaArticulosCombinacion(m_app, CodigoBase); });
        CargaBotonesFijos(CodigoBase);
    } else if (tipo == u"L") {
        carga([&] { ArticulosCombinacion = CargaArticulosCombinacion(m_app, CodigoBase); });
        CargaBotonesMezcla();
    } else if (tipo == u"V" || tipo == u"T") {
        carga([&] { ArticulosCombinacion = CargaArticulosCombinacion(m_app, CodigoBase); });
        CargaFilaOpciones(true, false);
        Frame1->hide();
    } else if (tipo == u"A") {
        CargaArticulosAutomatico();
    }
}

// Compares whole codes, so callers strip the base article's prefix first; a full combination code
// would not match.
bool FrmCombinado::EsCodigoCombinado(const QString &codigo) const
{
    for (const BotonCombinado &b : ListasCombinados(m_app).ListaCombinados)
        if (b.Codigo == codigo)
            return true;
    return false;
}

// Fills a single page, with one fixed place per component. A component for which the article has
// no combination keeps an empty record, and its button is hidden without the others moving up.
void FrmCombinado::CargaBotonesFijos(const QString &prefijo)
{
    ArticulosBotones = QList<BotonCombinado>(kBotones);
    PaginaActual = 1;
    for (int c = 20; c <= 52; ++c) {
        if (c == 26)
            continue;
        const QString parte = QStringLiteral("%1").arg(c, 4, 10, QLatin1Char('0'));
        // Leaving out 26 makes the 33 numbers fit the 32 buttons, and the later ones shift down by
        // one to close the gap: 25 goes to button 5, 27 to button 6 and 52 to button 31. The
        // number is padded to four digits, so 27 looks for prefijo + "0027".
        AsignaBotonCombinado(prefijo + parte, c <= 25 ? c - 20 : c - 21, parte, Etiqueta->property("Tag").toString());
    }
    MuestraPaginaBotones();
}

// The first combination with this code wins. When there is none, the slot is left empty.
void FrmCombinado::AsignaBotonCombinado(const QString &codigo, int boton, const QString &parte, const QString &quitar)
{
    for (const BotonCombinado &c : std::as_const(ArticulosCombinacion)) {
        if (c.Codigo != codigo)
            continue;
        LblPrecio[size_t(boton)]->setText(textoPrecio(c));
        BotonCombinado g = c;
        g.DescripcionTactil = sin(c.DescripcionTactil, quitar).trimmed();
        g.Descripcion = g.DescripcionTactil;
        if (!existeFoto(c.Foto)) {
            g.Foto.clear();
            lbltexto[size_t(boton)]->hide();
        }
        // The record keeps just the part after the base code, because pulsaBoton() puts CodigoBase
        // in front again. A full code here would come out with the prefix twice.
        g.Codigo = parte;
        ArticulosBotones[boton] = g;
        return;
    }
}

// Splits the combinations in two by the rest of their code: those in ListaCombinados go to the
// option row through CargaFilaOpciones(), and the others fill the grid in list order.
void FrmCombinado::CargaBotonesMezcla()
{
    int refrescos = 0;
    for (const BotonCombinado &r : ListasCombinados(m_app).ListaRefrescos)
        if (!r.Codigo.isEmpty())
            ++refrescos;
    // Rounds up to whole pages: 32 mixers give 1 page, 33 give (33 + 31) / 32 = 2, and none give
    // 0.
    NumeroPaginas = (refrescos + kBotones - 1) / kBotones;
    PaginaActual = 1;
    cmdabajo->setVisible(NumeroPaginas > 1);
    ArticulosBotones = QList<BotonCombinado>(NumeroPaginas * kBotones);
    CargaFilaOpciones(false, true);
    const QString quitar = Etiqueta->property("Tag").toString() + m_app.state<ParametrosCobro>().UnionCombinado;
    qsizetype k = 0;
    for (const BotonCombinado &c : std::as_const(ArticulosCombinacion)) {
        const QString parte = sin(c.Codigo, CodigoBase);
        if (EsCodigoCombinado(parte))
            continue;
        // More combinations than the mixers' pages: the grid grows a page.
        if (k >= ArticulosBotones.size()) {
            // A whole page is added at once, which keeps the list a multiple of kBotones and the
            // division below exact. The unused places have empty codes and stay hidden.
            ArticulosBotones.append(QList<BotonCombinado>(kBotones));
            NumeroPaginas = int(ArticulosBotones.size() / kBotones);
            cmdabajo->setVisible(NumeroPaginas > 1);
        }
        BotonCombinado g = c;
        g.DescripcionTactil = sin(c.DescripcionTactil, quitar);
        g.Codigo = parte;
        ArticulosBotones[k++] = g;
    }
    // With no pages at all the grid frame stays hidden, as prepara() left it.
    if (NumeroPaginas >= 1)
        MuestraPaginaBotones();
}

void FrmCombinado::CargaArticulosAutomatico()
{
    for (ui::TouchButton *b : FpCombinaB)
        b->hide();
    Frame2->show();
    CodigosOpciones = QStringList(2);
    // "X" stands for the base article itself, so pulsaOpcion() returns CodigoBase without a
    // suffix.
    CodigosOpciones[0] = QStringLiteral("X");
    FpCombinaB[0]->show();
    FpCombinaB[0]->setCaption(QStringLiteral("Automatico"));
    LblPreciob[0]->hide();
    QList<BotonCombinado> filas;
    // If the load fails, filas stays empty and the grid shows no buttons, but the automatic option
    // can still be pressed.
    if (const auto r = AtrapaPaso([&] { return DameArticulosDeTipo(m_app, QStringLiteral("S")); }))
        filas = r.valor();
    NumeroPaginas = int((filas.size() + kBotones - 1) / kBotones);
    PaginaActual = 1;
    cmdabajo->setVisible(NumeroPaginas > 1);
    ArticulosBotones = QList<BotonCombinado>(NumeroPaginas * kBotones);
    for (qsizetype j = 0; j < filas.size(); ++j)
        ArticulosBotones[j] = sinPrecios(filas.at(j));
    MuestraPaginaBotones();
}

// Chooses the options, paints them and fills CodigosOpciones in the same order, so that button i
// and code i belong together. With soloFormas, combinations whose suffix is not in ListaCombinados
// are left out.
void FrmCombinado::CargaFilaOpciones(bool centrar, bool soloFormas)
{
    ArticulosOpciones.clear();
    for (const BotonCombinado &c : std::as_const(ArticulosCombinacion))
        if (!soloFormas || EsCodigoCombinado(sin(c.Codigo, CodigoBase)))
            ArticulosOpciones << c;
    // The row holds six: the base article keeps the last place.
    const qsizetype conBase = kOpciones - 1;
    if (std::optional<BotonCombinado> base = DameArticuloBase(m_app, CodigoBase)) {
        // Without colours of its own, the base article is painted in the default ones.
        base->Color.clear();
        base->ColorTexto.clear();
        // With eight combinations and a base article, the first five are kept and the base takes
        // the sixth place.
        if (ArticulosOpciones.size() > conBase)
            ArticulosOpciones.resize(conBase);
        ArticulosOpciones << *base;
    }
    if (ArticulosOpciones.size() > kOpciones)
        ArticulosOpciones.resize(kOpciones);
    const int n = int(ArticulosOpciones.size());
    DisponeBotonesOpcion(n, centrar);
    // With no options there is still one empty entry. pulsaOpcion() ignores it for kind "L" and
    // reads it as the base code for the others.
    CodigosOpciones = QStringList(qMax(n, 1));
    const QString t = Etiqueta->property("Tag").toString();
    const auto &pc = m_app.state<ParametrosCobro>();
    for (int i = 0; i < n; ++i) {
        const BotonCombinado &r = ArticulosOpciones.at(i);
        QString texto;
        if (r.Codigo != CodigoBase) {
            CodigosOpciones[i] = sin(r.Codigo, CodigoBase).trimmed();
            texto = r.DescripcionTactil;
            bool quitado = false;
            if (soloFormas) {
                // Tries each joining text together with the article's name and stops at the first
                // one found, so the joining word goes too. If one were " de ", "Copa de Ron" for
                // the article "Ron" would become "Copa".
                for (const QString &u : {pc.UnionChupito, pc.UnionCopaLicor, pc.UnionAuxLicor, pc.UnionCombinado}) {
                    if (texto.contains(u + t)) {
                        texto = sin(texto, u + t);
                        quitado = true;
                        break;
                    }
                }
            }
            // Without a joining text to match, just the article's name is taken out.
            if (!quitado)
                texto = sin(texto, t);
        } else {
            CodigosOpciones[i] = QStringLiteral("X");
            texto = r.DescripcionTactil;
        }
        BotonCombinado pintado = r;
        pintado.DescripcionTactil = texto;
        pintaOpcion(i, pintado);
        LblPreciob[size_t(i)]->setText(textoPrecio(r));
        LblPreciob[size_t(i)]->show();
        // The new price may have another width, so the label has to be aligned again after its
        // text is set.
        colocaPrecioOpcion(i);
    }
}

void FrmCombinado::pintaOpcion(int i, const BotonCombinado &b)
{
    // An option shows the text that tells it apart, never a picture in
    // its place.
    BotonCombinado texto = b;
    texto.Foto.clear();
    pinta(FpCombinaB[size_t(i)], texto, nullptr);
    FpCombinaB[size_t(i)]->show();
}

void FrmCombinado::colocaPrecioOpcion(int i)
{
    QLabel *precio = LblPreciob[size_t(i)];
    precio->adjustSize();
    precio->move(FpCombinaB[size_t(i)]->width() - precio->width(), 0);
}

void FrmCombinado::colocaRotulosBoton(int n)
{
    const QWidget *b = FpCombina[size_t(n)];
    QLabel *texto = lbltexto[size_t(n)];
    texto->adjustSize();
    // Moving in by 30 twips and taking 60 off the width leaves a margin of 30 on each side.
    texto->setGeometry(ui::twips(30), b->height() - texto->height(), b->width() - ui::twips(60), texto->height());
    QLabel *precio = LblPrecio[size_t(n)];
    precio->adjustSize();
    precio->move(b->width() - precio->width(), ui::twips(10));
}

// The labels lie on the buttons outside any layout, so they are placed again whenever their button
// changes size. The event is then passed on, and the button handles it as usual.
bool FrmCombinado::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Resize) {
        for (int i = 0; i < kOpciones; ++i)
            if (objeto == FpCombinaB[size_t(i)])
                colocaPrecioOpcion(i);
        for (int n = 0; n < kBotones; ++n)
            if (objeto == FpCombina[size_t(n)])
                colocaRotulosBoton(n);
    }
    return DialogoConstructor::eventFilter(objeto, evento);
}

void FrmCombinado::DisponeBotonesOpcion(int n, bool centrar)
{
    Q_UNUSED(centrar);  // the row's layout centres it between two stretches
    if (n == 0) {
        Frame2->hide();
        return;
    }
    Frame2->show();
    for (int i = 0; i < kOpciones; ++i)
        FpCombinaB[size_t(i)]->setVisible(i < n);
}

// Repaints all 32 buttons from the current page of ArticulosBotones. Loaders and pagina() must set
// PaginaActual and the list before calling it.
void FrmCombinado::MuestraPaginaBotones()
{
    for (int k = 0; k < kBotones; ++k) {
        // Pages count from 1: on page 2, button 3 shows entry 1 * 32 + 3 = 35. An index outside
        // the list yields an empty record, which hides the button.
        const qsizetype i = qsizetype(PaginaActual - 1) * kBotones + k;
        const BotonCombinado r = i >= 0 && i < ArticulosBotones.size() ? ArticulosBotones.at(i) : BotonCombinado();
        LblPrecio[size_t(k)]->setText(textoPrecio(r));
        LblPrecio[size_t(k)]->show();
        if (r.Codigo.isEmpty()) {
            FpCombina[size_t(k)]->hide();
            continue;
        }
        FpCombina[size_t(k)]->show();
        pinta(FpCombina[size_t(k)], r, lbltexto[size_t(k)]);
        // Has to follow pinta(), since the label's height depends on the text just set.
        colocaRotulosBoton(k);
    }
    Frame1->show();
}

// Has no bounds check of its own and relies on the arrows: each is hidden once its end is reached.
// With three pages, going down from page 2 sets page 3 and hides the down arrow.
void FrmCombinado::pagina(int paso)
{
    PaginaActual += paso;
    if (paso > 0) {
        cmdArriba->show();
        if (PaginaActual >= NumeroPaginas)
            cmdabajo->hide();
    } else {
        cmdabajo->show();
        if (PaginaActual <= 1)
            cmdArriba->hide();
    }
    MuestraPaginaBotones();
}

// Writes the code for the current unit; a unit outside the list is dropped without notice.
void FrmCombinado::anotaCodigo(const QString &codigo)
{
    QStringList &elegidos = m_app.state<ResultadosConstructores>().CodigosElegidos;
    if (UnidadActual >= 0 && UnidadActual < elegidos.size())
        elegidos[UnidadActual] = codigo;
}

void FrmCombinado::siguienteUnidad()
{
    ++UnidadActual;
    Etiqueta2->setText(QString::number(UnidadActual) + u' ' + m_progreso);
}

void FrmCombinado::pulsaOpcion(int i)
{
    if (i < 0 || i >= CodigosOpciones.size())
        return;
    const QString c = CodigosOpciones.at(i);
    const QString codigo = c == u"X" ? CodigoBase : CodigoBase + c;
    // Kinds other than "L" end with one press, even when several units were asked for; the entries
    // of the remaining units stay empty.
    if (m_app.state<ResultadosConstructores>().TipoCombinado != u"L") {
        anotaCodigo(codigo);
        accept();
        return;
    }
    if (c.isEmpty())
        return;
    const bool ultima = UnidadActual == cantidad();
    // The code must be written before the check below, which moves UnidadActual on to the first
    // mixer.
    anotaCodigo(codigo);
    // True means the mixers are now being asked for, so the dialog must stay open and the unit has
    // already been advanced.
    if (CompruebaBotellaVip(c))
        return;
    if (ultima)
        accept();
    else
        siguienteUnidad();
}

void FrmCombinado::pulsaBoton(int k)
{
    const qsizetype i = qsizetype(PaginaActual - 1) * kBotones + k;
    if (i < 0 || i >= ArticulosBotones.size() || ArticulosBotones.at(i).Codigo.isEmpty())
        return;
    const BotonCombinado &r = ArticulosBotones.at(i);
    if (ModoRefrescos) {
        const int n = m_app.state<ParametrosFilasCreadas>().BotellasVip;
        // The last mixer's entry is the bottle's entry plus n. For a bottle in entry 1 with two
        // mixers, the presses fill entries 2 and 3, and the second one closes the picker.
        const bool ultimo = UnidadInicioRefrescos + n == UnidadActual;
        // Mixers are articles in their own right and are stored by their own code, without
        // CodigoBase in front.
        anotaCodigo(r.Codigo);
        if (ultimo) {
            accept();
            return;
        }
        ++UnidadActual;
        // UnidadActual already points at the next mixer, hence the extra 1: after the first press,
        // with the bottle in entry 1, 3 - 1 - 1 shows "1 de 2".
        Etiqueta2->setText(QString::number(UnidadActual - UnidadInicioRefrescos - 1) + QStringLiteral(" de ")
                           + QString::number(n));
        return;
    }
    anotaCodigo(CodigoBase + r.Codigo);
    if (ModoMultiOperador || UnidadActual == cantidad())
        accept();
    else
        siguienteUnidad();
}

// Starts the mixers' stage and returns true when the base article was chosen, BotellasVip is not
// zero, UsoBonos is on and BotellasVipTipo reads as 3. Otherwise it changes nothing on screen and
// returns false, and the caller carries on with the next unit.
bool FrmCombinado::CompruebaBotellaVip(const QString &opcion)
{
    const auto &pc = m_app.state<ParametrosCobro>();
    const int n = m_app.state<ParametrosFilasCreadas>().BotellasVip;
    const auto tipo = fmt::parseNumber(pc.BotellasVipTipo.trimmed());
    if (opcion != u"X" || n == 0 || !pc.UsoBonos || !tipo || *tipo != 3) {
        UnidadInicioRefrescos = 0;
        return false;
    }
    auto &d = m_app.state<EstadoDialogos>();
    const QString texto = QStringLiteral("Seleccione ") + QString::number(n) + QStringLiteral(" refrescos ");
    d.TextoMensaje = texto;
    m_progreso = texto;
    frmmensajetiemposhow(m_app);
    Frame2->hide();
    ModoRefrescos = true;
    Etiqueta->setText(texto);
    Etiqueta2->setText(QStringLiteral("0 de ") + QString::number(n));
    // Remembers the bottle's own entry before moving past it; pulsaBoton() works out the progress
    // and the end from this value.
    UnidadInicioRefrescos = UnidadActual;
    ++UnidadActual;
    CargaRefrescos();
    QStringList &elegidos = m_app.state<ResultadosConstructores>().CodigosElegidos;
    // Makes room for the mixers, as anotaCodigo() drops codes beyond the list: one unit with two
    // mixers grows from two entries to four.
    for (int i = 0; i < n; ++i)
        elegidos << QString();
    return true;
}

// Takes the highest index wanted, not a count, so 3 gives entries 0 to 3. Earlier codes are
// discarded.
void FrmCombinado::DimensionaCodigosOpciones(int n) { CodigosOpciones = QStringList(n + 1); }

// Replaces the grid with the mixers and refills the option row and its codes, going back to page
// 1. It runs once the bottle's code has been stored.
void FrmCombinado::CargaRefrescos()
{
    for (ui::TouchButton *b : FpCombinaB)
        b->hide();
    for (ui::TouchButton *b : FpCombina)
        b->hide();
    QList<BotonCombinado> filas;
    if (const auto r = AtrapaPaso([&] { return DameRefrescosCombinado(m_app); }))
        filas = r.valor();
    NumeroPaginas = int((filas.size() + kBotones - 1) / kBotones);
    PaginaActual = 1;
    cmdabajo->setVisible(NumeroPaginas > 1);
    cmdArriba->hide();
    const auto &pc = m_app.state<ParametrosCobro>();
    const double cantidad0006 = m_app.state<ParametrosPantallaVentas>().Cantidad0006;
    // The jug's serving and the bottle, as the settings offer them; the
    // option row itself is hidden meanwhile, so the offer is kept here and
    // not read back from the buttons.
    const bool dos = cantidad0006 != 0 || pc.CombiVendeBotella;
    const bool tres = cantidad0006 != 0 && pc.CombiVendeBotella;
    DimensionaCodigosOpciones(cantidad0006 != 0 ? 3 : 4);
    // Rounded up to whole pages, so the list is long enough for every row copied below, and the
    // places left over stay hidden.
    ArticulosBotones = QList<BotonCombinado>(NumeroPaginas * kBotones);
    std::optional<BotonCombinado> base;
    if (const auto r = AtrapaPaso([&] { return DameArticuloCombinado(m_app, CodigoBase); }))
        base = r.valor();
    QList<BotonCombinado> servicios;
    if (const auto r = AtrapaPaso([&] { return DameArticulosDeTipo(m_app, QStringLiteral("X")); }))
        servicios = r.valor();
    // Each known code has its fixed button, so the order of the rows doesn't matter, and rows with
    // other codes are skipped. Entries not filled here stay empty, and pressing them does nothing
    // in this kind.
    for (const BotonCombinado &s : std::as_const(servicios)) {
        if (s.Codigo == u"0003") {
            CodigosOpciones[0] = s.Codigo;
            pintaServicio(FpCombinaB[0], s, Pintado::A);
            FpCombinaB[0]->hide();
        } else if (s.Codigo == u"0001") {
            CodigosOpciones[1] = s.Codigo;
            pintaServicio(FpCombinaB[1], s, Pintado::B);
            FpCombinaB[1]->show();
        } else if (s.Codigo == u"0006") {
            if (cantidad0006 != 0) {
                CodigosOpciones[2] = s.Codigo;
                CodigosOpciones[3] = QStringLiteral("X");
                pintaServicio(FpCombinaB[2], s, Pintado::C);
                if (base)
                    pintaServicio(FpCombinaB[3], *base, Pintado::C);
            } else {
                // Without a "0006" quantity the base article moves up from button 3 to button 2,
                // and its "X" moves with it.
                CodigosOpciones[2] = QStringLiteral("X");
                if (base)
                    pintaServicio(FpCombinaB[2], *base, Pintado::D);
            }
        }
    }
    // Painting shows nothing by itself: the settings above decide.
    FpCombinaB[2]->setVisible(dos);
    FpCombinaB[3]->setVisible(tres);
    Frame2->show();
    for (qsizetype j = 0; j < filas.size(); ++j)
        ArticulosBotones[j] = sinPrecios(filas.at(j));
    MuestraPaginaBotones();
}

void FrmCombinado::test() { pulsaOpcion(0); }

// Accepting and rejecting both pass through here, so the pointer is restored whichever way the
// picker closes.
void FrmCombinado::done(int resultado)
{
    PonPunteroNormal();
    DialogoConstructor::done(resultado);
}

} // namespace tpv
