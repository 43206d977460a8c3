/*
 * Lets the user take options off a dish and add extras to it, and turns the choice into article
 * lines. Eleccion holds the lists and quantities; PorcionActual and PanelActual say which list the
 * buttons stand for, and a button's position leads to its element. Touches change Eleccion or the
 * current list and start Timer2, whose timeout draws the panel and the totals. showEvent loads the
 * recipe and empties the shared result, which aceptar fills before closing, so a cancelled dialog
 * leaves no lines behind. The caller has to set CodigoArticuloEscandallar and PvpBasico before
 * showing it.
 */
#include "catalogue/frm_fast_food.h"

#include "catalogue/frm_nuevo_articulo.h"
#include "catalogue/resultados_constructores.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/consultas_articulos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "platform/vb_format.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_filas_creadas.h"
#include "ui/pulsaciones.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace tpv {

namespace {

const QColor kFondo(28, 28, 28);
const QColor kBlanco(255, 255, 255);
// The number is red + green × 256 + blue × 65536: 255 + 16 × 256 = 4351. The colour below follows
// the same sum.
const QColor kElegido(255, 16, 0);     // 4351
const QColor kSinElegir(232, 236, 79); // 5237992

// setStyleSheet replaces the whole sheet of a widget, so text colour, background and weight are
// given together each time.
QString estilo(const QColor &texto, const QColor &fondo)
{
    return QStringLiteral("color: %1; background-color: %2; font-weight: bold;").arg(texto.name(), fondo.name());
}

// True when the button must show its name instead of a picture: no path, the word SINFOTO in upper
// or lower case, or a path whose file is not there.
bool sinFotoPanel(const QString &foto)
{
    return foto.isEmpty() || foto.compare(QStringLiteral("SINFOTO"), Qt::CaseInsensitive) == 0 || !QFile::exists(foto);
}

} // namespace

FrmFastFood::FrmFastFood(App &app, QWidget *parent)
    : QDialog(parent)
    , Command1(new ui::TouchButton(QStringLiteral("Aceptar"), this))
    , Command2(new ui::TouchButton(QStringLiteral("Salir"), this))
    , Command3(new ui::TouchButton(QStringLiteral("Extra"), this))
    , LblMenos(new ui::TouchButton(QStringLiteral("Eliminar selección"), this))
    , Label1(new QLabel(this))
    , Label4(new QLabel(QStringLiteral("0,00"), this))
    , Label6(new QLabel(QStringLiteral("0,00"), this))
    , Label7(new QLabel(QStringLiteral("0,00"), this))
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmFastFood"));
    setWindowTitle(QStringLiteral(" "));
    setStyleSheet(QStringLiteral("QDialog { background-color: rgb(28, 28, 28); }"));
    ui::NombraObjetos({{Command1, "Command1"}, {Command2, "Command2"}, {Command3, "Command3"}, {LblMenos, "LblMenos"}});
    for (QLabel *l : {Label1, Label4, Label6, Label7}) {
        l->setStyleSheet(estilo(kBlanco, kFondo));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui::AgrandaLetra(*l, 12, true);
    }
    // Overrides the right alignment that the loop gave to the price labels as well as to this one.
    Label1->setAlignment(Qt::AlignCenter);
    Label1->hide();

    auto *principal = new QHBoxLayout(this);
    auto *centro = new QVBoxLayout;
    auto *pestanas = new QHBoxLayout;
    const char *listas[] = {"Básicos", "Extras", "Extras 2"};
    for (int i = 0; i < 3; ++i) {
        Option1[size_t(i)] = new ui::TouchButton(QString::fromUtf8(listas[i]), this);
        Option1[size_t(i)]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        // The index is captured by value, as the loop variable is gone by the time the button is
        // pressed.
        connect(Option1[size_t(i)], &QAbstractButton::clicked, this, [this, i] { pulsaLista(i); });
    }
    // "Básicos" stands a little in from the row's left edge.
    pestanas->addSpacing(ui::twips(3000));
    pestanas->addWidget(Option1[0]);
    pestanas->addWidget(Label1, 1);
    pestanas->addWidget(Option1[1]);
    pestanas->addWidget(Option1[2]);
    Option1[2]->hide();
    for (ui::TouchButton *b : Option1)
        b->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    Command1->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    Command2->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    Command3->setPicture(ui::FrmDibujosMesas::ImageList128(33));
    centro->addLayout(pestanas);

    auto *panel = new QGridLayout;
    panel->setSpacing(3);
    for (int k = 0; k < kBotones; ++k) {
        auto *b = new ui::TouchButton(this);
        b->setObjectName(QStringLiteral("BtArticulo_%1").arg(k));
        b->setMinimumSize(110, 70);
        // The labels inside a button belong to no layout; the filter places them whenever the
        // button changes size.
        b->installEventFilter(this);
        BtArticulo[size_t(k)] = b;
        // A child of the button, like the two labels after it, so it moves and hides with it. A
        // plain QLabel ignores mouse presses, which therefore reach the button below.
        LblTexto[size_t(k)] = new QLabel(b);
        LblTexto[size_t(k)]->setAlignment(Qt::AlignCenter);
        LblCantidades[size_t(k)] = new QLabel(QStringLiteral("0"), b);
        LblCantidades[size_t(k)]->setStyleSheet(estilo(kFondo, QColor(185, 160, 93)));
        LblCantidades[size_t(k)]->setAlignment(Qt::AlignCenter);
        LblPrecio[size_t(k)] = new QLabel(QStringLiteral("0,00"), b);
        // A few buttons of the panel carry their price in white.
        const bool precioBlanco = k == 11 || k == 34 || k == 38 || k == 40;
        LblPrecio[size_t(k)]->setStyleSheet(estilo(precioBlanco ? kBlanco : kFondo, QColor(185, 160, 93)));
        LblPrecio[size_t(k)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        LblCantidades[size_t(k)]->hide();
        LblTexto[size_t(k)]->hide();
        b->hide();
        connect(b, &QAbstractButton::clicked, this, [this, k] { pulsaArticulo(k); });
        // Seven buttons to a row: k = 11 goes to row 1, column 4, both counted from 0.
        panel->addWidget(b, k / 7, k % 7);
    }
    centro->addLayout(panel, 1);
    principal->addLayout(centro, 1);

    auto *derecha = new QVBoxLayout;
    derecha->addWidget(Command1);
    derecha->addWidget(Command2);
    // Base price + extras, a rule, the total.
    auto *mas = new QLabel(QStringLiteral("+"), this);
    mas->setObjectName(QStringLiteral("Label3"));
    mas->setStyleSheet(QStringLiteral("color: white; background: transparent; font-weight: bold;"));
    ui::AgrandaLetra(*mas, 12, true);
    auto *extras = new QHBoxLayout;
    extras->addWidget(mas);
    extras->addWidget(Label6, 1);
    auto *raya = new QFrame(this);
    raya->setObjectName(QStringLiteral("Line1"));
    raya->setFrameShape(QFrame::HLine);
    raya->setStyleSheet(QStringLiteral("color: white; background-color: white;"));
    raya->setFixedHeight(1);
    derecha->addWidget(Label4);
    derecha->addLayout(extras);
    derecha->addWidget(raya);
    derecha->addWidget(Label7);
    Frame1 = new QGroupBox(QStringLiteral("Porciones"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setStyleSheet(QStringLiteral("QGroupBox { color: white; background-color: rgb(28, 28, 28); }"));
    auto *cajaPorciones = new QVBoxLayout(Frame1);
    const char *porciones[] = {"Completa", "1 MITAD", "2 MITAD"};
    // An invalid colour means that "Completa" keeps the button's default one.
    const QColor coloresPorcion[] = {QColor(), QColor(255, 128, 0), QColor(0, 192, 0)};
    for (int i = 0; i < 3; ++i) {
        Option2[size_t(i)] = new ui::TouchButton(QString::fromUtf8(porciones[i]), Frame1);
        Option2[size_t(i)]->setObjectName(QStringLiteral("Option2_%1").arg(i));
        Option2[size_t(i)]->setCheckable(true);
        // Exclusive among the buttons with the same parent, which is why the three are children of
        // Frame1.
        Option2[size_t(i)]->setAutoExclusive(true);
        if (coloresPorcion[i].isValid())
            Option2[size_t(i)]->setBackColor(coloresPorcion[i]);
        connect(Option2[size_t(i)], &QAbstractButton::clicked, this, [this, i] { pulsaPorcion(i); });
        cajaPorciones->addWidget(Option2[size_t(i)]);
    }
    derecha->addWidget(Frame1);
    derecha->addWidget(Command3);
    derecha->addWidget(LblMenos);
    derecha->addStretch();
    principal->addLayout(derecha);

    // Every change asks for a drawing 100 ms on; the changes made before
    // it comes are drawn once, as they stand then.
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setSingleShot(true);
    connect(Timer2, &QTimer::timeout, this, &FrmFastFood::MuestraPanelBotones);

    ui::ConectaPulsaciones(this, {{Command1, &FrmFastFood::aceptar}, {Command2, &FrmFastFood::reject},
                                  {Command3, &FrmFastFood::nuevoExtra}});
    // Takes one unit from the element of the last button touched. UltimoBoton is -1 until there
    // has been a touch since the dialog was shown, and a position without an element gives null;
    // in the second case the panel is just drawn again.
    connect(LblMenos, &QAbstractButton::clicked, this, [this] {
        if (UltimoBoton < 0)
            return;
        if (ElementoFastFood *e = Eleccion.elemento(PorcionActual, PanelActual, UltimoBoton))
            ConstructorFastFood::CambiaCantidadElemento(*e, -1);
        RefrescaPanel();
    });
}

// Prepares each showing: result and selection are reset first, then the recipe is loaded, then the
// widgets follow what was loaded.
void FrmFastFood::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_aceptado = false;
    // Emptied at the start, so that after "Salir" the caller does not find the lines of an earlier
    // dish.
    m_app.state<ResultadosConstructores>().LineasFastFood = MatrizLineas();
    UltimoBoton = -1;
    Label4->setText(FormateaTextoDosDecimales(m_app, PvpBasico));
    try {
        CargaOpcionesYExtras(m_app, CodigoArticuloEscandallar, Eleccion);
    } catch (const std::exception &e) {
        // The screen opens with what was loaded before the failing step:
        // options read before the extras failed can still be taken off.
        EscribeLog(m_app, QStringLiteral("CargaOpcionesYExtras ") + TextoErrorRegistro(e));
    }
    Label1->setText(Eleccion.TextoEtiqueta);
    Label1->setVisible(Eleccion.EtiquetaVisible);
    Option1[2]->setVisible(Eleccion.HayExtras2);
    Command1->setVisible(Eleccion.HayEleccion);
    PorcionActual = 0;
    // setChecked does not emit clicked, so pulsaPorcion does not run and PorcionActual has to be
    // set separately.
    Option2[0]->setChecked(true);
    // Opens on "Extras", or on "Básicos" when the label just set says there are none. The
    // comparison is with the exact text, so a change of wording must be made in both places.
    PanelActual = Label1->text() == u"SIN EXTRAS" ? 0 : 1;
    // Called directly rather than through the timer, so the first drawing does not wait 100 ms
    // with the buttons still hidden or showing old data.
    MuestraPanelBotones();
}

// Places the labels of the button that was resized and lets the event go on, as the button still
// has to handle it.
bool FrmFastFood::eventFilter(QObject *objeto, QEvent *evento)
{
    if (evento->type() == QEvent::Resize) {
        for (int k = 0; k < kBotones; ++k) {
            if (objeto != BtArticulo[size_t(k)])
                continue;
            const QSize s = BtArticulo[size_t(k)]->size();
            // The name line on the bottom edge, the count badge top left and
            // the price top right, all one line high.
            const int alto = ui::twips(255);
            LblTexto[size_t(k)]->setGeometry(ui::twips(30), s.height() - alto, s.width() - ui::twips(45), alto);
            LblCantidades[size_t(k)]->setGeometry(0, 0, ui::twips(255), alto);
            const int anchoPrecio = ui::twips(495);
            LblPrecio[size_t(k)]->setGeometry(s.width() - anchoPrecio, 0, anchoPrecio, alto);
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Position k is resolved in the current portion and list, and the touch is remembered for
// "Eliminar selección".
void FrmFastFood::pulsaArticulo(int k)
{
    UltimoBoton = k;
    ElementoFastFood *e = Eleccion.elemento(PorcionActual, PanelActual, k);
    if (!e)
        return;
    // The step is +1 only outside "Básicos" and for an element with PedirCantidad; in "Básicos",
    // or without that mark, it is -1. How the step alters the quantity is decided in
    // CambiaCantidadElemento.
    const int paso = PanelActual != 0 && e->PedirCantidad ? 1 : -1;
    ConstructorFastFood::CambiaCantidadElemento(*e, paso);
    RefrescaPanel();
}

// Selects the current list again, which also restarts the timer, so quick touches on articles end
// in a single drawing.
void FrmFastFood::RefrescaPanel() { pulsaLista(PanelActual); }

void FrmFastFood::nuevoExtra()
{
    {
        // Lives in its own block, so the dialog is destroyed before the recipe is read again. Its
        // fields are set before it is shown.
        FrmNuevoArticulo nuevo(m_app, this);
        nuevo.EsExtra = true;
        nuevo.CodigoExtra = Eleccion.CodigoExtras;
        nuevo.AnadeArticuloNuevo = true;
        nuevo.FamiliaActual = m_app.state<EstadoPantallaVentas>().FamiliaActual;
        m_app.dialogs().show(nuevo);
    }
    // The group's figures are read again; the panel keeps the extras loaded
    // at opening, with what has been chosen, and the new extra shows from
    // the next opening.
    try {
        // Read into a separate object, as loading into Eleccion would touch the quantities already
        // chosen. If the load throws, nothing has been copied yet and Eleccion and the label stay
        // as they were.
        ConstructorFastFood releido;
        CargaOpcionesYExtras(m_app, CodigoArticuloEscandallar, releido);
        Eleccion.HayEleccion = releido.HayEleccion;
        Eleccion.CodigoExtras = releido.CodigoExtras;
        Eleccion.ExtrasSinCargo = releido.ExtrasSinCargo;
        // Unlike the opening, the label is not cleared for a group: a recipe
        // without options keeps "SIN OPCIONES" unless some extras are free,
        // one with options keeps its hidden text.
        const bool sinOpciones = releido.OpcionesCompleta.size() <= 1;
        QString texto = sinOpciones ? QStringLiteral("SIN OPCIONES") : Label1->text();
        // The missing extras group comes first: "SIN EXTRAS" replaces whatever was chosen above,
        // and the text for free extras is used only when a group exists.
        if (releido.CodigoExtras.isEmpty())
            texto = QStringLiteral("SIN EXTRAS");
        else if (releido.ExtrasSinCargo > 0)
            texto = releido.TextoEtiqueta;
        Label1->setText(texto);
        Label1->setVisible(sinOpciones);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("dimensionagrid2 ") + TextoErrorRegistro(e));
    }
    pulsaLista(0);
    // Restarts the timer set by the call before it, so only "Extras" is drawn and it stays the
    // current list.
    pulsaLista(1);
    Command1->show();
}

void FrmFastFood::pulsaLista(int i)
{
    // The tab lights at once; the panel keeps the previous list until the
    // drawing comes.
    PanelActual = i;
    MarcaPestanas();
    Command3->show();
    // Starting a running timer begins the wait again: touches at 0 and 60 ms give one drawing, at
    // 160 ms.
    Timer2->start(100);
}

void FrmFastFood::MarcaPestanas()
{
    for (int i = 0; i < 3; ++i)
        Option1[size_t(i)]->setForeColor(i == PanelActual ? kBlanco : kFondo);
}

// The portion changes at once, while buttons and totals follow with the drawing, since the totals
// depend on the portion too.
void FrmFastFood::pulsaPorcion(int i)
{
    PorcionActual = i;
    Option2[size_t(i)]->setChecked(true);
    Timer2->start(100);
}

// Brings the buttons into line with the current list and portion, then the totals. The buttons are
// reused for every list, so each branch also undoes what the other may have left on them.
void FrmFastFood::MuestraPanelBotones()
{
    // A direct call may come with a drawing still pending; stopping the timer avoids doing the
    // same work twice.
    Timer2->stop();
    MarcaPestanas();
    const ListaFastFood &lista = Eleccion.lista(PorcionActual, PanelActual);
    // "Extras 2" goes on where "Extras" ends: button 0 shows element 1 in the first two lists and
    // element kBotones + 1 in the third.
    const int desplazamiento = PanelActual == 2 ? kBotones : 0;
    for (int k = 0; k < kBotones; ++k) {
        ui::TouchButton *b = BtArticulo[size_t(k)];
        const qsizetype i = k + desplazamiento + 1;
        // Buttons past the end of the list are hidden; they may still hold an element of the list
        // drawn before.
        if (i >= lista.size()) {
            b->hide();
            continue;
        }
        const ElementoFastFood &e = lista.at(i);
        b->setProperty("tag", e.PedirCantidad ? QStringLiteral("PEDIRCANTIDAD") : QString());
        // Without a photo the button's own caption carries the name. With one, the caption is
        // emptied and the name moves to the line at the bottom, clear of the picture.
        if (sinFotoPanel(e.Foto)) {
            LblTexto[size_t(k)]->hide();
            b->setCaption(e.Descripcion);
            b->setPicture(QPixmap());
        } else {
            LblTexto[size_t(k)]->setText(e.Descripcion);
            LblTexto[size_t(k)]->show();
            b->setCaption(QString());
            b->setPicture(QPixmap(e.Foto));
        }
        LblPrecio[size_t(k)]->setText(FormateaDosDecimales(DeCentimos(e.Precio)));
        // A quantity other than zero shows the badge and the red background; at zero both go, so
        // an element taken back looks untouched.
        if (e.Cantidad != 0) {
            LblCantidades[size_t(k)]->setText(fmt::formatNumber(e.Cantidad, QString()));
            LblCantidades[size_t(k)]->show();
            b->setBackColor(kElegido);
            LblTexto[size_t(k)]->setStyleSheet(estilo(kBlanco, kElegido));
        } else {
            LblCantidades[size_t(k)]->hide();
            b->setBackColor(kSinElegir);
            LblTexto[size_t(k)]->setStyleSheet(estilo(kBlanco, kFondo));
        }
        b->show();
    }
    // Inside the drawing, so prices and quantities on screen change together.
    ActualizaTotales();
}

void FrmFastFood::ActualizaTotales()
{
    const Centimos importe = Eleccion.Importe(PorcionActual, m_app.state<ParametrosFilasCreadas>().FastFoodMitadMayor);
    Label6->setText(FormateaDosDecimalesSegunBase(m_app, DeCentimos(importe)));
    // Added in whole cents to keep binary fractions out of the sum: a base of 7.50 is 750, extras
    // of 120 make 870, shown as 8.70.
    Label7->setText(FormateaDosDecimalesSegunBase(m_app, DeCentimos(importe + ACentimos(PvpBasico))));
}

void FrmFastFood::aceptar()
{
    MatrizLineas lineas;
    // The function passed in supplies the tax of an article when its line is made, so the
    // generator itself needs no access to the application. A false result means the choice does
    // not fit: nothing is stored and the dialog stays open for the user to remove something.
    const bool caben = Eleccion.GeneraLineasFastFood(PorcionActual, lineas, [this](const QString &codigo) {
        return DameIvaArticulo(m_app, codigo);
    });
    if (!caben) {
        Aviso(m_app, QStringLiteral("Demasiadas opciones y extras elegidos: no caben en el artículo"));
        return;
    }
    // Stored before accept(), as the caller may go on to read the lines as soon as the dialog
    // closes.
    m_app.state<ResultadosConstructores>().LineasFastFood = lineas;
    accept();
}

// The flag is set before the base class closes the dialog, so whoever is told of the closing
// already finds it true.
void FrmFastFood::accept()
{
    m_aceptado = true;
    QDialog::accept();
}

// Also reached through Escape and the window's close button, which QDialog sends here. The shared
// lines stay empty, as showEvent left them.
void FrmFastFood::reject()
{
    m_aceptado = false;
    QDialog::reject();
}

} // namespace tpv
