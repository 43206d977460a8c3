/*
 * Takes the data of one article, or of an extra when EsExtra is set, and saves it as new or as a
 * change to an existing one. The first show runs preparar(), which fills the lists and proposes
 * values. Focus events then steer the form: they tell the on-screen keys where to write and run a
 * box's check when it is left. Leaving the code box with the code of an existing article loads
 * that article and marks the form as a modification. accept() closes the dialog only if grabar()
 * has checked and stored the data.
 */
#include "catalogue/frm_nuevo_articulo.h"

#include "catalogue/aviso_servidor_articulos.h"
#include "core/servicios.h"

#include "catalogue/articulo_rapido.h"
#include "core/app.h"
#include "core/articulos.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "platform/vb_format.h"
#include "core/venta_abierta.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pulsaciones.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTimer>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

namespace tpv {

namespace {

// The position is the index into txtNombre: 0 is the main barcode, 1 and 2 the descriptions, 3 to
// 12 the ten prices, 13 the order, 14 the purchase tax and 15 to 19 the further barcodes. The code
// uses these numbers directly, so a field cannot be moved here alone. Field 14 is blank because
// its label, Label4Compra, takes the tax name from the settings.
constexpr const char *kCaptions[FrmNuevoArticulo::kCampos] = {
    "Código Barras", "Descripción", "Descripción Tactil ", "PVP1", "PVP2", "PVP3", "PVP4",
    "PVP5", "PVP6", "PVP7", "PVP8", "PVP9", "PVP10", "Orden", "", "Código Barras 2",
    "Código Barras 3", "Código Barras 4", "Código Barras 5", "Código Barras 6"};
// Three keyboard rows of 10, 10 and 7 letters, in key order. The Ñ takes more than one byte, so
// the text is made a QString before letters are picked by position.
constexpr const char kLetras[] = "QWERTYUIOPASDFGHJKLÑZXCVBNM";
// Also serves as the state of the case key: cambiaMayusculas() compares the key's caption with
// this text.
constexpr const char kMayusculas[] = "Bloq. Mayus.";

// A number typed in a box; an empty box is 0.
std::optional<double> numeroCampo(const QString &texto, bool coma)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return 0.0;
    const auto n = NumeroDeCaja(t, coma);
    // nullopt stands for a text that is no finite number. A negative number passes here and is
    // refused by grabar().
    if (!n || !std::isfinite(*n))
        return std::nullopt;
    return n;
}

} // namespace

FrmNuevoArticulo::FrmNuevoArticulo(App &app, QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("FrmNuevoArticulo"), QStringLiteral("Nuevo artículo"), parent)
    , FpGrabar(fpAceptar)
    , FpSalir(fpSalir)
    , Label5(lblTitulo)
    , CMDFamilias(new QComboBox(Area))
    , lblcodigo(new ui::TouchEdit(Area))
    , txtIva(new QComboBox(Area))
    , Check1(new QCheckBox(QStringLiteral("Articulo de PESO"), Area))
    , LabelGrupo(new QLabel(QStringLiteral("Grupo Extras"), Area))
    , GExtras(new QComboBox(Area))
    , pvpcero(new QCheckBox(QStringLiteral("PVP a 0"), Area))
    , ListLugares(new QListWidget(Area))
    , Command17(new ui::TouchButton(QStringLiteral("..."), Area))
    , cmdlugar(new QLineEdit(Area))
    , Frame2(new QFrame(Area))
    , fpBtn4(new ui::TouchButton(QStringLiteral("Mostrar mas codigos de barras"), Area))
    , fpBtn3(new ui::TouchButton(QStringLiteral("Ocultar codigos "), Frame2))
    , Frame1(new QGroupBox(QStringLiteral("Nombre Parecidos"), this))
    , List5(new QListWidget(Frame1))
    , List7(new QListWidget(Frame1))
    , SonicClickUltra1(new ui::TouchButton(QStringLiteral("Cerrar"), Frame1))
    , FpEspacio(new ui::TouchButton(QStringLiteral("Espacio"), this))
    , FpComa(new ui::TouchButton(QStringLiteral(","), this))
    , fpPunto(new ui::TouchButton(QStringLiteral("."), this))
    , fpBtn2(new ui::TouchButton(QStringLiteral("Borrar"), this))
    , fpBtn1(new ui::TouchButton(QString::fromLatin1(kMayusculas), this))
    , FpEnter(new ui::TouchButton(QStringLiteral("ENTER"), this))
{
    FpGrabar->setText(QStringLiteral("Grabar"));
    // Each picture goes inside its key's own height: the screen keeps its
    // size on the smallest display.
    for (const auto &[boton, dibujo] : {std::pair{FpGrabar, ui::FrmDibujosMesas::NuevosimagenBotones48(6)},
                                        std::pair{FpSalir, ui::FrmDibujosMesas::ImageList128(1)},
                                        std::pair{fpBtn3, ui::FrmDibujosMesas::NuevosimagenBotones128(2)},
                                        std::pair{fpBtn4, ui::FrmDibujosMesas::NuevosimagenBotones128(2)}}) {
        // The height is fixed before the picture is set, because the size hint may grow with a
        // picture.
        boton->setMaximumHeight(boton->sizeHint().height());
        boton->setPicture(dibujo);
    }
    ui::NombraObjetos({{FpGrabar, "FpGrabar"}, {FpSalir, "FpSalir"}, {CMDFamilias, "CMDFamilias"},
                       {lblcodigo, "lblcodigo"}, {txtIva, "txtIva"}});
    // Editable, so that a rate outside the list can be proposed with setEditText() or typed.
    // grabar() reads the text, not the chosen entry.
    txtIva->setEditable(true);
    GExtras->setObjectName(QStringLiteral("GExtras"));
    ListLugares->setObjectName(QStringLiteral("ListLugares"));
    ListLugares->setMaximumHeight(ListLugares->fontMetrics().height() * 2);
    cmdlugar->setVisible(false);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame2->setObjectName(QStringLiteral("Frame2"));
    ui::limitToColumns(lblcodigo, QStringLiteral("MaestroArticulos"), {QStringLiteral("Codigo")});
    const auto limita = [](QLineEdit *e, const char *columna) {
        ui::limitToColumns(e, QStringLiteral("MaestroArticulos"), {QString::fromLatin1(columna)});
    };

    auto *rejilla = new QGridLayout(Area);
    rejilla->addWidget(new QLabel(QStringLiteral("Familias"), Area), 0, 0);
    rejilla->addWidget(CMDFamilias, 1, 0, 1, 2);
    rejilla->addWidget(new QLabel(QStringLiteral("Codigo Interno"), Area), 0, 4);
    rejilla->addWidget(lblcodigo, 1, 4, 1, 2);
    // Creates box i, enters it in txtNombre and lets eventFilter() watch its focus. Until this has
    // run the pointer is not usable, so the limits and connections of single boxes come further
    // down.
    const auto caja = [&](int i, QWidget *padre) {
        auto *e = new ui::TouchEdit(padre);
        e->setObjectName(QStringLiteral("txtNombre_%1").arg(i));
        e->installEventFilter(this);
        txtNombre[size_t(i)] = e;
        return e;
    };
    rejilla->addWidget(new QLabel(QString::fromUtf8(kCaptions[0]), Area), 0, 2);
    rejilla->addWidget(caja(0, Area), 1, 2, 1, 2);
    rejilla->addWidget(new QLabel(QString::fromUtf8(kCaptions[1]), Area), 2, 0);
    rejilla->addWidget(caja(1, Area), 3, 0, 1, 4);
    // Check1 shares this grid cell with GExtras; preparar() shows one or the other, depending on
    // EsExtra.
    rejilla->addWidget(Check1, 3, 4);
    rejilla->addWidget(LabelGrupo, 2, 4);
    rejilla->addWidget(GExtras, 3, 4, 1, 2);
    rejilla->addWidget(new QLabel(QString::fromUtf8(kCaptions[2]), Area), 4, 0);
    rejilla->addWidget(caja(2, Area), 5, 0, 1, 4);
    rejilla->addWidget(pvpcero, 5, 4);
    // Boxes 3 to 7 fill one line and 8 to 13 the next, with the label above the box. PVP6 is box
    // 8, so its label goes to row 8, column 0 and the box itself to row 9.
    for (int i = 3; i <= 13; ++i) {
        const int fila = i <= 7 ? 6 : 8;
        const int columna = i <= 7 ? i - 3 : i - 8;
        rejilla->addWidget(new QLabel(QString::fromUtf8(kCaptions[i]), Area), fila, columna);
        rejilla->addWidget(caja(i, Area), fila + 1, columna);
    }
    Label4Venta = new QLabel(Area);
    Label4Compra = new QLabel(Area);
    rejilla->addWidget(Label4Venta, 6, 5);
    rejilla->addWidget(txtIva, 7, 5);
    rejilla->addWidget(Label4Compra, 6, 6);
    rejilla->addWidget(caja(14, Area), 7, 6);
    rejilla->addWidget(ListLugares, 9, 6);
    rejilla->addWidget(Command17, 8, 6);
    rejilla->addWidget(fpBtn4, 10, 0, 1, 2);
    auto *barras = new QGridLayout(Frame2);
    for (int i = 15; i < kCampos; ++i) {
        barras->addWidget(new QLabel(QString::fromUtf8(kCaptions[i]), Frame2), 0, i - 15);
        barras->addWidget(caja(i, Frame2), 1, i - 15);
    }
    barras->addWidget(fpBtn3, 1, 5);
    rejilla->addWidget(Frame2, 11, 0, 1, 7);
    Frame2->setVisible(false);
    limita(txtNombre[0], "CodigoBarras");
    limita(txtNombre[1], "Descripcion");
    limita(txtNombre[2], "DescripcionTactil");
    for (int i = 15; i < kCampos; ++i)
        limita(txtNombre[size_t(i)], "CodigoBarras2");

    auto *parecidos = new QHBoxLayout(Frame1);
    parecidos->addWidget(List5, 2);
    parecidos->addWidget(List7, 1);
    parecidos->addWidget(SonicClickUltra1);
    Frame1->setVisible(false);

    // The on-screen keyboard, below the fields.
    auto *teclado = new QGridLayout;
    const QString letras = QString::fromUtf8(kLetras);
    for (int i = 0; i < 27; ++i) {
        auto *b = new ui::TouchButton(letras.mid(i, 1), this);
        b->setObjectName(QStringLiteral("FbTeclado_%1").arg(i));
        FbTeclado[size_t(i)] = b;
        const int fila = i < 10 ? 1 : i < 20 ? 2 : 3;
        teclado->addWidget(b, fila, i < 10 ? i : i < 20 ? i - 10 : i - 20);
        // The letter is read from the key at the click, so after a change of case the key types
        // what it shows.
        connect(b, &QAbstractButton::clicked, this, [this, b] {
            if (TecladoEnFamilias)
                BuscaFamiliaPorLetra(b->text());
            else
                escribe(b->text());
        });
    }
    for (int i = 0; i < 10; ++i) {
        auto *b = new ui::TouchButton(QString::number(i), this);
        b->setObjectName(QStringLiteral("FpNumeros_%1").arg(i));
        FpNumeros[size_t(i)] = b;
        teclado->addWidget(b, 0, i);
        connect(b, &QAbstractButton::clicked, this, [this, i] {
            if (TecladoEnFamilias) {
                // The digit is the family list's text: a family whose name is
                // that digit, if any, is the one chosen, as a letter chooses.
                const int indice = CMDFamilias->findText(QString::number(i));
                if (indice >= 0) {
                    CMDFamilias->setCurrentIndex(indice);
                    eligeFamilia(indice);
                }
            } else {
                escribe(QString::number(i));
            }
        });
    }
    teclado->addWidget(fpBtn2, 0, 10);
    teclado->addWidget(fpBtn1, 1, 10);
    teclado->addWidget(FpEnter, 2, 10);
    teclado->addWidget(FpComa, 3, 7);
    teclado->addWidget(fpPunto, 3, 8);
    teclado->addWidget(FpEspacio, 3, 9);
    // The cast holds only while the base dialog's own layout is a QVBoxLayout, and positions 2 and
    // 3 depend on what the base has already put there.
    static_cast<QVBoxLayout *>(layout())->insertWidget(2, Frame1);
    static_cast<QVBoxLayout *>(layout())->insertLayout(3, teclado);

    connect(FpEspacio, &QAbstractButton::clicked, this, [this] { escribe(QStringLiteral(" ")); });
    // This key types the decimal separator in use, so it gives a point when the settings have no
    // decimal comma.
    connect(FpComa, &QAbstractButton::clicked, this, [this] {
        escribe(m_app.state<ParametrosMoneda>().ComaDecimal ? QStringLiteral(",") : QStringLiteral("."));
    });
    connect(fpPunto, &QAbstractButton::clicked, this, [this] {
        const bool coma = m_app.state<ParametrosMoneda>().ComaDecimal && CampoActivo >= 3 && CampoActivo <= 7;
        escribe(coma ? QStringLiteral(",") : QStringLiteral("."));
    });
    ui::ConectaPulsaciones(this, {{fpBtn2, &FrmNuevoArticulo::borraUltimo},
                                  {fpBtn1, &FrmNuevoArticulo::cambiaMayusculas},
                                  {FpEnter, &FrmNuevoArticulo::siguienteCampo}});
    connect(fpBtn4, &QAbstractButton::clicked, this, [this] { Frame2->setVisible(true); });
    connect(fpBtn3, &QAbstractButton::clicked, this, [this] { Frame2->setVisible(false); });
    connect(SonicClickUltra1, &QAbstractButton::clicked, this, [this] { Frame1->setVisible(false); });
    connect(Command17, &QAbstractButton::clicked, this, [this] {
        const int corta = ListLugares->fontMetrics().height() * 2;
        // The list's maximum height tells whether it is folded: two text lines when folded,
        // fourteen when open. The constructor sets the same folded height; with another value
        // there, the first press would fold the list instead of opening it.
        ListLugares->setMaximumHeight(ListLugares->maximumHeight() == corta ? corta * 7 : corta);
    });
    // Ticks set by code emit this signal too, so cmdlugar also follows the list while an article
    // is loaded.
    connect(ListLugares, &QListWidget::itemChanged, this, [this] { ComponeLugaresElegidos(); });
    connect(List5, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { eligeParecido(List5->row(item)); });
    // activated comes from the operator's choice, not from setCurrentIndex(). Code that wants the
    // full effect of a choice calls eligeFamilia() itself, and loading an article can show its
    // family without a new code being fetched.
    connect(CMDFamilias, &QComboBox::activated, this, &FrmNuevoArticulo::eligeFamilia);
    // textChanged is needed rather than textEdited, since the on-screen keys write with setText().
    // Loading and upper-casing fire it as well; CargandoArticulo keeps those from starting a
    // search.
    connect(txtNombre[1], &QLineEdit::textChanged, this, [this](const QString &texto) {
        if (texto.size() > 2 && !m_app.state<ParametrosPantallaVentas>().EsTienda)
            BuscaNombresParecidos(texto);
    });
    CMDFamilias->installEventFilter(this);
    lblcodigo->installEventFilter(this);
}

// The mark lives as a property of the save key: empty for a new article, kModificado once an
// existing one has been loaded. grabar() derives its modify flag from it.
QString FrmNuevoArticulo::marcaEdicion() const { return FpGrabar->property("Tag").toString(); }

void FrmNuevoArticulo::ponMarca(const QString &marca) { FpGrabar->setProperty("Tag", marca); }

void FrmNuevoArticulo::showEvent(QShowEvent *event)
{
    // The form is prepared at the first show only, so a later show keeps what has been typed.
    // EsExtra, AnadeArticuloNuevo, CodigoArticuloNuevo, FamiliaActual and CodigoExtra are read at
    // that moment and must be set before it.
    if (!m_preparado) {
        m_preparado = true;
        preparar();
    }
    DialogoConstructor::showEvent(event);
    if (AnadeArticuloNuevo) {
        txtNombre[1]->setFocus();
        // Set by hand as well, because the focus event may arrive only once the window is active.
        CampoActivo = 1;
    }
}

// Empties the form and fills its lists. The taxes, groups, families and places are each read in
// their own AtrapaPaso() step, so a failed read leaves one list empty and the others are still
// filled.
void FrmNuevoArticulo::preparar()
{
    const auto &pd = m_app.state<ParametrosDocumentos>();
    const bool tienda = m_app.state<ParametrosPantallaVentas>().EsTienda;
    ponMarca(QString());
    // The sale taxes, proposing the shop's or the sales screen's rate.
    const auto tipos = AtrapaPaso([&] { return DameTiposIvaRapido(m_app); });
    txtIva->clear();
    if (tipos && !tipos.valor().isEmpty()) {
        txtIva->addItems(tipos.valor());
        double propuesto = tienda ? pd.IvaTienda : m_app.state<EstadoVenta>().IvaDefecto;
        // A rate of 0 counts as not set: with IvaDefecto 0 and IvaVenta 21, the form proposes 21.
        if (propuesto == 0)
            propuesto = pd.IvaVenta;
        txtIva->setEditText(fmt::formatNumber(propuesto, QString()));
    } else {
        Aviso(m_app, QStringLiteral("No hay IVAS"));
    }
    // The purchase tax starts empty: left so, the save gives it the sale
    // tax then chosen, not the one proposed here.
    lblcodigo->clear();
    for (QLineEdit *e : txtNombre)
        e->clear();
    CargandoArticulo = false;
    ListLugares->setVisible(!tienda);
    Command17->setVisible(!tienda);
    Label5->setText(EsExtra ? QStringLiteral("Creación de un nuevo Extra.") : QStringLiteral("Creación de un nuevo Articulo."));
    Label4Venta->setText(pd.TextoNombImpuesto + QStringLiteral(" venta"));
    Label4Compra->setText(pd.TextoNombImpuesto + QStringLiteral(" compra"));
    LabelGrupo->setVisible(EsExtra);
    GExtras->setVisible(EsExtra);
    pvpcero->setVisible(EsExtra);
    Check1->setVisible(!EsExtra);
    fpBtn4->setVisible(!EsExtra);

    GExtras->clear();
    int grupo = -1;
    if (const auto grupos = AtrapaPaso([&] { return DameGruposExtras(m_app); })) {
        for (const GrupoExtrasRapido &g : grupos.valor()) {
            GExtras->addItem(g.Descripcion, g.CodExtras);
            if (g.CodExtras == CodigoExtra)
                grupo = GExtras->count() - 1;
        }
    }
    // A combo box selects its first entry by itself when it is filled, so the index is set in any
    // case: -1 leaves no group chosen when CodigoExtra is not in the list.
    GExtras->setCurrentIndex(grupo);

    CMDFamilias->clear();
    // List1 holds the family codes in the order of the CMDFamilias entries. An index into one
    // serves for the other, so the two must be filled and emptied together.
    List1.clear();
    if (const auto familias = AtrapaPaso([&] { return DameFamiliasRapidas(m_app, EsExtra); })) {
        for (const FamiliaRapida &f : familias.valor()) {
            CMDFamilias->addItem(f.Descripcion);
            List1 << f.Codigo;
        }
    }
    CMDFamilias->setCurrentIndex(-1);

    ListLugares->clear();
    if (const auto lugares = AtrapaPaso([&] { return DameLugaresPreparacionRapido(m_app); })) {
        for (const QString &l : lugares.valor()) {
            auto *item = new QListWidgetItem(l, ListLugares);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // An item shows its tick box only once it has a check state, so the unticked state is
            // set too.
            item->setCheckState(Qt::Unchecked);
        }
    }
    cmdlugar->clear();

    if (AnadeArticuloNuevo) {
        txtNombre[0]->setText(CodigoArticuloNuevo);
        // A barcode handed in by the caller is locked; without one the box stays open for typing.
        txtNombre[0]->setEnabled(CodigoArticuloNuevo.isEmpty());
        const int indice = int(List1.indexOf(FamiliaActual));
        // If the list holds the caller's family, the article code is fetched for that family and
        // the code box is locked. Otherwise the box stays open and the operator has to pick a
        // family.
        if (indice >= 0) {
            CMDFamilias->setCurrentIndex(indice);
            lblcodigo->setEnabled(false);
            if (const auto codigo = AtrapaPaso([&] { return DameSiguienteCodigoFamilia(m_app, FamiliaActual); }))
                lblcodigo->setText(codigo.valor());
            FamiliaElegida = FamiliaActual;
        }
    }
}

// Follows the focus of the family list, the code box and the txtNombre boxes. Events are observed,
// not consumed: they all go on to the base class.
bool FrmNuevoArticulo::eventFilter(QObject *objeto, QEvent *evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo == QEvent::FocusIn) {
        if (objeto == CMDFamilias) {
            TecladoEnFamilias = true;
            // Entered by hand, the list opens; with none chosen the first
            // family is taken. An opening for a code not found keeps the
            // family it preselected.
            const Qt::FocusReason razon = static_cast<QFocusEvent *>(evento)->reason();
            // The list gets the focus back when its popup closes and when the window becomes
            // active again. Without the two reasons excluded here, either would open it once more.
            if (!AnadeArticuloNuevo && razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) {
                if (CMDFamilias->currentIndex() < 0 && CMDFamilias->count() > 0) {
                    CMDFamilias->setCurrentIndex(0);
                    eligeFamilia(0);
                }
                // The list opens after the focus change has finished. By then the focus may have
                // moved on, hence the check.
                QTimer::singleShot(0, CMDFamilias, [c = CMDFamilias] {
                    if (c->hasFocus())
                        c->showPopup();
                });
            }
        } else {
            for (int i = 0; i < kCampos; ++i) {
                if (objeto == txtNombre[size_t(i)]) {
                    CampoActivo = i;
                    TecladoEnFamilias = false;
                    Frame1->setVisible(false);
                }
            }
        }
    } else if (tipo == QEvent::FocusOut) {
        // Leaving a box runs its check: the description is completed, the barcode is looked up,
        // and the code loads its article.
        if (objeto == txtNombre[1])
            saleDescripcion();
        else if (objeto == txtNombre[0])
            saleCodigoBarras();
        else if (objeto == lblcodigo)
            CargaArticuloExistente(lblcodigo->text().trimmed());
    }
    return DialogoConstructor::eventFilter(objeto, evento);
}

// Adds the text at the end of box CampoActivo, whichever widget has the focus; the cursor position
// plays no part.
void FrmNuevoArticulo::escribe(const QString &texto)
{
    QLineEdit *e = txtNombre[size_t(CampoActivo)];
    e->setText(e->text() + texto);
}

void FrmNuevoArticulo::borraUltimo()
{
    QLineEdit *e = txtNombre[size_t(CampoActivo)];
    // chopped() must not be asked to remove more than the text holds, so for an empty box the
    // count is 0.
    e->setText(e->text().chopped(qMin<qsizetype>(1, e->text().size())));
}

void FrmNuevoArticulo::cambiaMayusculas()
{
    // The constructor starts with capitals and this caption, so a match means that the press turns
    // the keys to small letters. Caption and keys have to change together, or the next press would
    // go the wrong way.
    const bool aMinusculas = fpBtn1->text() == QLatin1String(kMayusculas);
    fpBtn1->setText(aMinusculas ? QStringLiteral("Bloq. Minus.") : QString::fromLatin1(kMayusculas));
    for (ui::TouchButton *b : FbTeclado)
        b->setText(aMinusculas ? b->text().toLower() : b->text().toUpper());
}

// Box 0 leads to box 1 and is not a target itself, so the jump does not meet the barcode box that
// preparar() may have disabled.
void FrmNuevoArticulo::siguienteCampo()
{
    int n = CampoActivo;
    if (Frame2->isVisible()) {
        // With the further barcodes shown every field leads to the next, the
        // purchase tax to the first of them, and the last comes round again.
        n = n == 19 ? 15 : n + 1;
    } else if (n == 14) {
        CMDFamilias->setFocus();
        TecladoEnFamilias = true;
        // While the family list has the keys, the active box is already the description, so the
        // next ENTER goes on to box 2.
        CampoActivo = 1;
        return;
    } else {
        // Past the last visible field (a barcode of the hidden panel) the
        // description follows.
        n = n >= 14 ? 1 : n + 1;
    }
    CampoActivo = n;
    txtNombre[size_t(n)]->setFocus();
}

void FrmNuevoArticulo::BuscaFamiliaPorLetra(const QString &letra)
{
    // The scan does not stop at a match, so the last family that begins with the letter is taken;
    // with no match it is the first one, index 0. Both sides are compared in capitals, so the case
    // of the keys does not matter.
    int elegida = 0;
    for (int i = 0; i < CMDFamilias->count(); ++i)
        if (CMDFamilias->itemText(i).toUpper().startsWith(letra.toUpper()))
            elegida = i;
    if (CMDFamilias->count() > 0) {
        CMDFamilias->setCurrentIndex(elegida);
        eligeFamilia(elegida);
    }
}

void FrmNuevoArticulo::eligeFamilia(int indice)
{
    // An index outside the list, such as -1, clears the choice, and grabar() then refuses to save.
    if (indice < 0 || indice >= List1.size()) {
        FamiliaElegida.clear();
        return;
    }
    FamiliaElegida = List1.at(indice);
    // A choice replaces the text of the code box. If the code cannot be read, the former text
    // stays.
    if (const auto codigo = AtrapaPaso([&] { return DameSiguienteCodigoFamilia(m_app, FamiliaElegida); }))
        lblcodigo->setText(codigo.valor());
}

void FrmNuevoArticulo::ComponeLugaresElegidos()
{
    QStringList marcados;
    for (int i = 0; i < ListLugares->count(); ++i)
        if (ListLugares->item(i)->checkState() == Qt::Checked)
            marcados << ListLugares->item(i)->text();
    // The ticked places are joined with "#", as in "Barra#Cocina", and no tick gives an empty
    // text. CargaArticuloExistente() splits at the same sign, so the two must agree.
    cmdlugar->setText(marcados.join(u'#'));
}

// A name the list lacks is passed over without notice. A tick set here rebuilds cmdlugar through
// itemChanged.
void FrmNuevoArticulo::MarcaLugar(const QString &nombre)
{
    for (int i = 0; i < ListLugares->count(); ++i)
        if (ListLugares->item(i)->text() == nombre)
            ListLugares->item(i)->setCheckState(Qt::Checked);
}

void FrmNuevoArticulo::DesmarcaLugares()
{
    cmdlugar->clear();
    for (int i = 0; i < ListLugares->count(); ++i)
        ListLugares->item(i)->setCheckState(Qt::Unchecked);
}

// Runs when the code box is left and when a similar name is picked. An empty code changes nothing.
// If the article is not found or the read fails, the boxes keep their text and the form counts as
// a new article.
void FrmNuevoArticulo::CargaArticuloExistente(const QString &codigo)
{
    if (codigo.isEmpty())
        return;
    const auto leido = AtrapaPaso([&] { return DameArticuloRapido(m_app, codigo); });
    // The mark and the earlier reading are dropped before the result is looked at. Otherwise a
    // code without an article could be saved as a change to the one loaded before.
    ponMarca(QString());
    m_leido.reset();
    if (!leido || !leido.valor())
        return;
    m_leido = leido.valor();
    const ArticuloRapido &a = *leido.valor();
    ponMarca(QString::fromLatin1(kModificado));
    CargandoArticulo = true;
    txtNombre[1]->setText(a.Descripcion);
    txtNombre[2]->setText(a.DescripcionTactil);
    CargandoArticulo = false;
    // Each price whole, as the save reads it back: a third decimal is kept.
    const bool coma = m_app.state<ParametrosMoneda>().ComaDecimal;
    // Prices 0 to 9 go to boxes 3 to 12, and further down barcodes 0 to 4 go to boxes 15 to 19.
    // grabar() reads them back with the same offsets.
    for (int i = 0; i < 10; ++i)
        txtNombre[size_t(3 + i)]->setText(TextoPrecioCaja(a.Pvp[size_t(i)], coma));
    txtNombre[0]->setText(a.CodigoBarras);
    for (int i = 0; i < 5; ++i)
        txtNombre[size_t(15 + i)]->setText(a.CodigosBarras[size_t(i)]);
    txtIva->setEditText(fmt::formatNumber(a.Iva, QString()));
    txtNombre[14]->setText(fmt::formatNumber(a.IvaCompra, QString()));
    txtNombre[13]->setText(QString::number(a.Orden));
    // The ticks of an article loaded earlier must go first, since MarcaLugar() only adds.
    DesmarcaLugares();
    for (const QString &lugar : a.LugarPreparacion.split(u'#', Qt::SkipEmptyParts))
        MarcaLugar(lugar);
    Check1->setChecked(a.Peso);
    // The article stays in its own family unless the operator picks another.
    const int familia = int(List1.indexOf(a.CodigoFamilia));
    // A family missing from the list gives -1 and an empty selection. FamiliaElegida still takes
    // the article's own code, so a save keeps the family.
    CMDFamilias->setCurrentIndex(familia);
    FamiliaElegida = a.CodigoFamilia;
}

void FrmNuevoArticulo::BuscaNombresParecidos(const QString &nombre)
{
    if (CargandoArticulo)
        return;
    List5->clear();
    List7->clear();
    List6.clear();
    QList<ArticuloParecido> filas;
    // Three spaces pass the length test in the constructor but are no name to search for; the
    // lists stay empty and the panel is hidden.
    if (!nombre.trimmed().isEmpty()) {
        // The tpv:: is needed: inside the class the member of the same name hides the free
        // function.
        if (const auto r = AtrapaPaso([&] { return tpv::BuscaNombresParecidos(m_app, nombre); }))
            filas = r.valor();
    }
    // The three lists run in step: List5 shows the names, List7 the families, and List6 keeps the
    // codes. One row number therefore points to the same article in each.
    for (const ArticuloParecido &f : filas) {
        List5->addItem(f.Descripcion);
        List7->addItem(f.Familia);
        List6 << f.Codigo;
    }
    Frame1->setVisible(!filas.isEmpty());
}

void FrmNuevoArticulo::eligeParecido(int fila)
{
    if (fila < 0 || fila >= List6.size())
        return;
    List7->setCurrentRow(fila);
    // Picking a similar name turns the form into a change of that article, since the load sets the
    // mark.
    lblcodigo->setText(List6.at(fila));
    CargaArticuloExistente(lblcodigo->text());
    Frame1->setVisible(false);
}

void FrmNuevoArticulo::saleDescripcion()
{
    // The copy is made before the capitals are applied, so the touch description keeps the case
    // typed: "Cafe solo" stays so in box 2 while box 1 becomes "CAFE SOLO". A touch text already
    // entered is kept.
    if (txtNombre[2]->text().trimmed().isEmpty())
        txtNombre[2]->setText(txtNombre[1]->text());
    CargandoArticulo = true;
    txtNombre[1]->setText(txtNombre[1]->text().toUpper());
    CargandoArticulo = false;
}

void FrmNuevoArticulo::saleCodigoBarras()
{
    QLineEdit *e = txtNombre[0];
    e->setText(e->text().trimmed());
    // A disabled box holds the barcode handed in by the caller, which is not looked up here.
    if (e->text().isEmpty() || !e->isEnabled())
        return;
    const auto existe = AtrapaPaso([&] { return ExisteCodigoBarras(m_app, e->text()); });
    // A failed lookup leaves the barcode in place without a notice; it is cleared only when it is
    // known to exist.
    if (existe && existe.valor()) {
        e->clear();
        Aviso(m_app, QStringLiteral("El codigo de barras seleccionado ya existe"));
    }
}

// Collects the boxes into an ArticuloRapido and stores it. A missing code, description or family,
// a bad price or a bad sale tax gives a notice and returns false before anything is stored. The
// purchase tax, order and barcodes fall back to a default instead.
bool FrmNuevoArticulo::grabar()
{
    ArticuloRapido a;
    a.Codigo = lblcodigo->text().trimmed();
    a.Descripcion = txtNombre[1]->text().trimmed().toUpper();
    a.DescripcionTactil = txtNombre[2]->text();
    a.CodigoFamilia = FamiliaElegida;
    if (a.Codigo.isEmpty()) {
        Aviso(m_app, QStringLiteral("Falta el código del artículo"));
        return false;
    }
    if (a.Descripcion.isEmpty()) {
        Aviso(m_app, QStringLiteral("Falta la descripción del artículo"));
        return false;
    }
    if (a.CodigoFamilia.isEmpty()) {
        Aviso(m_app, QStringLiteral("Falta la familia del artículo"));
        return false;
    }
    for (int i = 0; i < 10; ++i) {
        const auto p = numeroCampo(txtNombre[size_t(3 + i)]->text(), m_app.state<ParametrosMoneda>().ComaDecimal);
        // An empty price is 0 and passes. A text that is no number, or a negative price, stops the
        // save and puts the focus on its box.
        if (!p || *p < 0) {
            Aviso(m_app, QStringLiteral("El precio no es correcto"));
            txtNombre[size_t(3 + i)]->setFocus();
            return false;
        }
        a.Pvp[size_t(i)] = *p;
        txtNombre[size_t(3 + i)]->setText(NormalizaDecimalTexto(m_app, txtNombre[size_t(3 + i)]->text().trimmed()));
    }
    const auto iva = fmt::parseNumber(txtIva->currentText().trimmed());
    // The sale tax has no default: an empty box is refused like any other text that is no number.
    if (!iva || *iva < 0) {
        Aviso(m_app, QStringLiteral("El ") + m_app.state<ParametrosDocumentos>().TextoNombImpuesto
                         + QStringLiteral(" no es correcto"));
        return false;
    }
    a.Iva = *iva;
    const auto compra = fmt::parseNumber(txtNombre[14]->text().trimmed());
    // An empty or unreadable purchase tax takes the sale tax: with 10 there and nothing here, both
    // are stored as 10. The box is filled too, so the operator sees what was taken.
    a.IvaCompra = compra ? *compra : a.Iva;
    if (!compra)
        txtNombre[14]->setText(txtIva->currentText());
    const auto orden = fmt::parseNumber(txtNombre[13]->text().trimmed());
    // The limit keeps the conversion to int in range. Decimals are cut off, and an unreadable or
    // larger number gives order 0.
    a.Orden = orden && std::abs(*orden) < 1e9 ? int(*orden) : 0;
    // "0" stands for no barcode. The further barcodes must also read as numbers; a text that does
    // not becomes "0" as well.
    a.CodigoBarras = txtNombre[0]->text().trimmed().isEmpty() ? QStringLiteral("0") : txtNombre[0]->text().trimmed();
    for (int i = 0; i < 5; ++i) {
        const QString b = txtNombre[size_t(15 + i)]->text().trimmed();
        a.CodigosBarras[size_t(i)] = fmt::parseNumber(b) ? b : QStringLiteral("0");
    }
    const QString lugares = cmdlugar->text();
    LugaresElegidos = lugares == QStringLiteral("Lugar de Preparación") ? QString() : lugares;
    a.LugarPreparacion = LugaresElegidos;
    // The weight box is hidden for an extra, so its tick is not taken then.
    a.Peso = !EsExtra && Check1->isChecked();

    std::optional<AltaExtra> extra;
    if (EsExtra)
        extra = AltaExtra{CodigoExtra, GExtras->currentText(), pvpcero->isChecked()};
    const bool modificar = marcaEdicion() == QLatin1String(kModificado);
    // m_leido is the article as it was loaded, or null when none was. On an error the method
    // returns false and the dialog stays open with the data entered.
    if (const auto r = AtrapaPaso([&] { GrabaArticuloRapido(m_app, a, modificar, extra, m_leido ? &*m_leido : nullptr); }); !r) {
        Aviso(m_app, QStringLiteral("Error al grabar nuevo articulo .") + r.error());
        return false;
    }
    // In a shop the reload runs without a question when the screen was opened for an unknown code;
    // otherwise the operator decides. A failed reload gives a notice but does not fail the save,
    // because the article is already stored.
    if (m_app.state<ParametrosPantallaVentas>().EsTienda
        && (AnadeArticuloNuevo || Pregunta(m_app, QStringLiteral("¿Desea actualizar la lista de  articulos?")))) {
        if (const auto r = AtrapaPaso([&] { RecargaFamiliasArticulos(m_app); }); !r)
            Aviso(m_app, QStringLiteral("Error al grabar nuevo articulo .") + r.error());
    }
    // The server program serves the article as saved, in every mode.
    Servicio<AvisoServidorArticulos>(m_app).ArticuloGrabado(m_app);
    RecargaArticulos(m_app);
    return true;
}

void FrmNuevoArticulo::accept()
{
    // A field left by the key press still runs its checks first.
    saleDescripcion();
    // A refused save leaves the dialog open, so the operator can correct the data and try again.
    if (grabar())
        DialogoConstructor::accept();
}

} // namespace tpv
