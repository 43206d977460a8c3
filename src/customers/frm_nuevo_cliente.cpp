/*
 * Runs one dialog in two shapes over a shared on-screen keyboard: the full customer record, where
 * esFicha() holds, and a one-line text prompt in the other modes. The constructor builds the
 * widgets, the first showEvent fills them, and accept() checks, saves and sets m_resultado, which
 * reject() empties. CampoActual holds the number of the field being typed in; the focus filter,
 * the letter keys and the ENTER walk all depend on it. CargandoCliente is raised while code fills
 * the boxes, so that the change handlers do not take the filling for typing.
 */
#include "customers/frm_nuevo_cliente.h"

#include "customers/calificador_nuevo.h"
#include "platform/db_error.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "core/formato.h"
#include "customers/datos_clientes.h"
#include "fiscal/reglas_ticketbai.h"
#include "state/estado_cliente_venta.h"
#include "state/estado_facturacion_certificada.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/caja_tarjeta.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/mensajes_pantalla.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tpv {

namespace {

// One box of the record panel. indice is its key in txtNombre and the number in its object name,
// not its place on the screen, which comes from the order of the table. Numbers missing from the
// table belong to other widgets: 8 is the prompt's txtTexto, 10 and 25 the two notes editors, 16
// to 20 the treatment boxes.
struct CampoFicha {
    int indice;
    const char *titulo;
    int largo;  // 0: the column's own
};

// The record panel's fields in screen order.
const CampoFicha kCampos[] = {
    {0, "CIF / DNI  NºCliente", 20}, {1, "Razon Social", 50}, {21, "Nombre", 50},  {2, "Dirección", 50},
    {3, "Población", 50},          {4, "C.Postal", 10},     {5, "Provincia", 50}, {9, "Tlf: ", 9},
    {6, "Descuento", 5},           {7, " Tarjeta", 20},     {11, "Fax", 9},       {12, "Direc Pedidos", 50},
    {13, "Pobla Pedidos", 50},     {14, "Email", 50},       {15, "Fecha", 20},
};

// Backgrounds of the tax-id box after the fiscal check, set both on leaving the box and on saving.
const QString kColorAceptado = QStringLiteral("background-color: #FFFF80;");
const QString kColorRechazado = QStringLiteral("background-color: #FF0000;");

// Indexed by the stored search setting less one, so the order must not change: setting 3 means
// "DIRECCION".
const char *const kPalabrasBusqueda[] = {"NOMBRE", "TARJETA", "DIRECCION", "TELEFONO", "DNI"};

// The customer of the code; none for the code "0", nor where the record
// cannot be read (the failure is written to the log).
std::optional<FichaCliente> leeClienteOLog(App &app, const QString &codigo)
{
    if (codigo == u"0")
        return std::nullopt;
    // A failed read and a code with no record both come out as an empty optional, so the caller
    // treats them alike.
    return IntentaPaso(app, QStringLiteral("Error al leer el cliente "), [&] { return LeeCliente(app, codigo); })
        .valorO(std::nullopt);
}

} // namespace

FrmNuevoCliente::FrmNuevoCliente(App &app, QWidget *parent, ModoCliente modo)
    : DialogoConstructor(app, QStringLiteral("FrmNuevoCliente"), QStringLiteral("Nuevo Cliente"), parent)
    , m_modo(modo)
{
    // These are the base dialog's own accept and exit keys under other names, not new buttons:
    // hiding FpGrabar hides fpAceptar.
    FpGrabar = fpAceptar;
    FpSalir = fpSalir;
    // One save key in every mode, the prompts' included.
    FpGrabar->setCaption(QStringLiteral("Grabar"));
    FpGrabar->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(6));
    FpSalir->setPicture(ui::FrmDibujosMesas::ImageList128(1));
    auto *layout = new QVBoxLayout(Area);
    // The prompt's box is made in every mode and only hidden for the record, since the connection,
    // the event filter and campo() use it without asking the mode.
    txtTexto = new QLineEdit(Area);
    txtTexto->setObjectName(QStringLiteral("txtTexto"));
    layout->addWidget(txtTexto);
    if (esFicha()) {
        txtTexto->hide();
        construyeFicha();
        layout->addWidget(FrameCentrado, 1);
        construyePeluqueria();
        layout->addWidget(Frame1);
        layout->addWidget(Command1, 0, Qt::AlignRight);
    }
    connect(txtTexto, &QLineEdit::returnPressed, this, &FrmNuevoCliente::PulsaEnter);
    txtTexto->installEventFilter(this);
    construyeTeclado();
    layout->addWidget(Teclado);
}

// Shows a prompt and answers its text, or nothing when it is cancelled. The title travels in
// EstadoDialogos::TextoMensaje, which showEvent reads unless the mode has a fixed title. Inicial
// and LargoMaximo must be set before the show, because showEvent reads them once only.
std::optional<QString> FrmNuevoCliente::pide(App &app, QWidget *parent, const QString &titulo, const QString &inicial,
                                             int largo, ModoCliente modo)
{
    app.state<EstadoDialogos>().TextoMensaje = titulo;
    FrmNuevoCliente prompt(app, parent, modo);
    prompt.Inicial = inicial;
    prompt.LargoMaximo = largo;
    app.dialogs().show(prompt);
    return prompt.Resultado();
}

// With this currency field 11 holds the type of document, picked in Combo1, in place of a fax
// number.
bool FrmNuevoCliente::esSol() const
{
    return esFicha() && m_app.state<ParametrosMoneda>().TipoMoneda == u"SOL";
}

// In this setting the fax field holds the packed colour treatment, so CargaCliente and grabaFicha
// handle it apart.
bool FrmNuevoCliente::esPeluqueria() const
{
    return esFicha() && m_app.state<ParametrosPantallaVentas>().EsPeluqueria;
}

// Builds the treatment panel, hidden at first, for every record mode; only the key that opens it
// depends on the hairdresser setting. Its boxes go into txtNombre under 16 to 20, so the focus
// filter and the ENTER walk treat them like the record's own.
void FrmNuevoCliente::construyePeluqueria()
{
    Frame1 = new QWidget(Area);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *rejilla = new QGridLayout(Frame1);
    const char *const titulos[] = {"Fecha", "Producto", "Oxidacion", "Mezcla", "Peluquero"};
    for (int i = 16; i <= 20; ++i) {
        rejilla->addWidget(new QLabel(QString::fromLatin1(titulos[i - 16]), Frame1), i - 16, 0);
        auto *campo = new ui::TouchEdit(Frame1);
        campo->setObjectName(QStringLiteral("txtNombre%1").arg(i));
        // The date box, 16, takes the ten characters of dd/MM/yyyy.
        campo->setMaxLength(i == 16 ? 10 : 50);
        campo->installEventFilter(this);
        txtNombre.insert(i, campo);
        rejilla->addWidget(campo, i - 16, 1);
        // CampoActual is set first because PulsaEnter works out the next field from it.
        connect(campo, &QLineEdit::returnPressed, this, [this, i] {
            CampoActual = i;
            PulsaEnter();
        });
    }
    Check1 = new QCheckBox(QStringLiteral("Añadir como observaciones al cliente"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    rejilla->addWidget(Check1, 5, 0, 1, 2);
    Frame1->hide();
    Command1 = new ui::TouchButton(QStringLiteral("+ Datos"), Area);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    Command1->setMinimumSize(150, 50);
    Command1->setVisible(esPeluqueria());
    connect(Command1, &QAbstractButton::clicked, this, &FrmNuevoCliente::MasDatos);
}

// Unpacks the treatment from the text of the fax field into boxes 17 to 20. The date is not part
// of that text: it comes in separately, and an empty one is shown as today.
void FrmNuevoCliente::muestraDatosPeluqueria(const QString &fechaAlta, const QString &fax)
{
    txtNombre[16]->setText(fechaAlta.isEmpty() ? m_app.clock().today().toString(QStringLiteral("dd/MM/yyyy")) : fechaAlta);
    const DatosPeluqueria d = LeeDatosPeluqueria(fax);
    txtNombre[17]->setText(d.Producto);
    txtNombre[18]->setText(d.Oxidacion);
    txtNombre[19]->setText(d.Mezcla);
    txtNombre[20]->setText(d.Peluquero);
}

// Opens or closes the treatment panel with the same key. While it is open the save and exit keys
// are hidden, so the operator goes back through "Atras" before saving or leaving.
void FrmNuevoCliente::MasDatos()
{
    if (Frame1->isHidden()) {
        Frame1->show();
        // Typing starts at the product, since the date before it is filled in by the next line.
        CampoActual = 17;
        txtNombre[16]->setText(m_app.clock().today().toString(QStringLiteral("dd/MM/yyyy")));
        Command1->setCaption(QStringLiteral("Atras"));
        FpGrabar->hide();
        FpSalir->hide();
        // Editing, the panel shows the treatment as stored; the customer
        // "0" shows its date alone, never a treatment. A record that cannot
        // be read leaves the panel as filled so far: today's date and the
        // parts as typed (the failure is written to the log).
        if (m_modo == ModoCliente::Edicion) {
            const QString codigo = m_app.state<EstadoVenta>().ClienteActual;
            const auto leido = IntentaPaso(m_app, QStringLiteral("Error al leer el cliente "),
                                           [&] { return LeeCliente(m_app, codigo); });
            // Two levels of absence: leido is false when the read failed, while f is empty when
            // the read went well but there is no such customer. In the second case the panel is
            // still refilled, with today's date and an empty treatment text.
            if (leido) {
                const std::optional<FichaCliente> &f = leido.valor();
                muestraDatosPeluqueria(f ? f->FechaAlta : QString(), f && codigo != u"0" ? f->fax : QString());
            }
        }
        txtNombre[17]->setFocus();
    } else {
        Frame1->hide();
        CampoActual = 1;
        Command1->setCaption(QStringLiteral("+ Datos"));
        FpGrabar->show();
        FpSalir->show();
        txtNombre[1]->setFocus();
    }
}

// Lays out the record as a grid of four columns, a title and a box twice per row, and floats the
// notes editor and the list of matches outside that grid. It must run before construyePeluqueria
// adds its boxes below, and before showEvent, which writes into the widgets made here.
void FrmNuevoCliente::construyeFicha()
{
    FrameCentrado = new QWidget(Area);
    FrameCentrado->setObjectName(QStringLiteral("FrameCentrado"));
    auto *rejilla = new QGridLayout(FrameCentrado);
    Label10 = new QLabel(QStringLiteral("Codigo Interno"), FrameCentrado);
    Label10->setObjectName(QStringLiteral("Label10"));
    rejilla->addWidget(Label10, 0, 0, 1, 4);
    int fila = 1, columna = 0;
    for (const CampoFicha &c : kCampos) {
        auto *titulo = new QLabel(QString::fromUtf8(c.titulo), FrameCentrado);
        auto *campo = new ui::TouchEdit(FrameCentrado);
        campo->setObjectName(QStringLiteral("txtNombre%1").arg(c.indice));
        if (c.largo > 0)
            campo->setMaxLength(c.largo);
        txtNombre.insert(c.indice, campo);
        if (c.indice == 7)
            ui::MarcaCajaTarjeta(campo);  // the customer's card code
        if (c.indice == 0)
            Label1 = titulo;
        else if (c.indice == 11)
            Label14 = titulo;
        else if (c.indice == 21)
            Label21 = titulo;
        rejilla->addWidget(titulo, fila, columna);
        rejilla->addWidget(campo, fila, columna + 1);
        // The document-type combo shares the cell of box 11; showEvent shows the combo and hides
        // the box where esSol() holds.
        if (c.indice == 11) {
            Combo1 = new QComboBox(FrameCentrado);
            Combo1->setObjectName(QStringLiteral("Combo1"));
            Combo1->addItems({QStringLiteral("RUC"), QStringLiteral("DNI"), QStringLiteral("OTROS")});
            Combo1->hide();
            rejilla->addWidget(Combo1, fila, columna + 1);
        }
        columna += 2;
        if (columna == 4) {
            columna = 0;
            ++fila;
        }
        const int i = c.indice;
        campo->installEventFilter(this);
        // textChanged also fires when code sets the text, which is why fills are wrapped in
        // CargandoCliente. editingFinished comes when the box is left or ENTER is pressed in it.
        connect(campo, &QLineEdit::textChanged, this, [this, i] { campoCambiado(i); });
        connect(campo, &QLineEdit::editingFinished, this, [this, i] { saleDeCampo(i); });
        connect(campo, &QLineEdit::returnPressed, this, [this, i] {
            CampoActual = i;
            PulsaEnter();
        });
    }
    // A half-filled last row is closed before the notes go in: the fifteen fields take rows 1 to 8
    // with one box in the last, so the notes land in row 9 and the check boxes in row 10.
    if (columna != 0)
        ++fila;
    Label12 = new QLabel(QStringLiteral("Observacion "), FrameCentrado);
    Label12->setObjectName(QStringLiteral("Label12"));
    rejilla->addWidget(Label12, fila, 0);
    txtObservaciones = new QPlainTextEdit(FrameCentrado);
    // Named like the other boxes but kept out of txtNombre, which holds line edits only. Code that
    // goes by field number must therefore handle 10 apart, and 25 for the floating editor
    // likewise.
    txtObservaciones->setObjectName(QStringLiteral("txtNombre10"));
    txtObservaciones->setMaximumHeight(80);
    txtObservaciones->installEventFilter(this);
    rejilla->addWidget(txtObservaciones, fila, 1, 1, 3);
    ++fila;
    Check2 = new QCheckBox(QStringLiteral("Recargo equivalencia"), FrameCentrado);
    Check2->setObjectName(QStringLiteral("Check2"));
    Check3 = new QCheckBox(QStringLiteral("Cliente Internacional"), FrameCentrado);
    Check3->setObjectName(QStringLiteral("Check3"));
    rejilla->addWidget(Check2, fila, 0, 1, 2);
    rejilla->addWidget(Check3, fila, 2, 1, 2);
    // The notes editor floats over the record panel and its keys, the
    // keyboard below it still typing into it.
    Frame11 = new QWidget(Area);
    Frame11->setObjectName(QStringLiteral("Frame11"));
    Frame11->setAutoFillBackground(true);
    auto *notas = new QVBoxLayout(Frame11);
    notas->addWidget(new QLabel(QStringLiteral("Observaciones del cliente "), Frame11));
    txtNotas = new QPlainTextEdit(Frame11);
    txtNotas->setObjectName(QStringLiteral("txtNombre25"));
    txtNotas->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtNotas->installEventFilter(this);
    notas->addWidget(txtNotas, 1);
    fpBtn7 = new ui::TouchButton(QStringLiteral("Aceptar"), Frame11);
    fpBtn7->setObjectName(QStringLiteral("fpBtn7"));
    fpBtn7->setPicture(ui::FrmDibujosMesas::ImageList48(33));
    fpBtn7->setMinimumSize(150, 50);
    notas->addWidget(fpBtn7, 0, Qt::AlignRight);
    Frame11->hide();
    connect(fpBtn7, &QAbstractButton::clicked, this, &FrmNuevoCliente::AceptaObservaciones);
    // The customers that match what is typed float under the box typed in
    // with their close key: in the layout they would push the fields and
    // the keyboard about while the operator types.
    List1 = new QListWidget(FrameCentrado);
    List1->setObjectName(QStringLiteral("List1"));
    List1->hide();
    fpBtn9 = new ui::TouchButton(QStringLiteral("X"), FrameCentrado);
    fpBtn9->setObjectName(QStringLiteral("fpBtn9"));
    fpBtn9->hide();
    // Only the row number is passed on; EligeDeLista finds the customer's code with it in List2.
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { EligeDeLista(List1->row(item)); });
    connect(fpBtn9, &QAbstractButton::clicked, this, [this] {
        List1->hide();
        fpBtn9->hide();
    });
}

// Builds the keys, which type in two ways. Digits, signs, space and backspace go as key events to
// the focused widget and act at its caret; the letters and "*" are added to the end of the field
// numbered by CampoActual.
void FrmNuevoCliente::construyeTeclado()
{
    Teclado = new QWidget(Area);
    Teclado->setObjectName(QStringLiteral("Teclado"));
    auto *rejilla = new QGridLayout(Teclado);
    rejilla->setSpacing(2);
    const auto tecla = [this, rejilla](const QString &texto, int fila, int columna, int ancho = 1, int alto = 1) {
        auto *b = new ui::TouchButton(texto, Teclado);
        // A key that took the focus would draw it away from the box being typed in, and that would
        // fire its editingFinished at each touch.
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumSize(44, 40);
        rejilla->addWidget(b, fila, columna, alto, ancho);
        return b;
    };
    const auto tecleo = [this](ui::TouchButton *b, const QString &texto, int codigo = 0) {
        connect(b, &QAbstractButton::clicked, this, [this, texto, codigo] { tecleaEnFoco(texto, codigo); });
    };
    int col = 0;
    // The pairs hold the addresses of the member pointers, so the loop fills the members
    // themselves.
    for (const auto &[boton, c] : {std::pair{&fpBtn4, "º"}, std::pair{&fpBtn3, "\\"}, std::pair{&fpBtn8, "-"}}) {
        *boton = tecla(QString::fromUtf8(c), 0, col++);
        tecleo(*boton, QString::fromUtf8(c));
    }
    for (int n = 1; n <= 10; ++n) {
        // Puts 0 after 9, as on a keyboard: n = 10 gives digit 0. The array is indexed by the
        // digit, not by the position.
        const int digito = n % 10;
        FpNumeros[size_t(digito)] = tecla(QString::number(digito), 0, col++);
        tecleo(FpNumeros[size_t(digito)], QString::number(digito));
    }
    fpBtn2 = tecla(QStringLiteral("<--"), 0, col, 2);
    tecleo(fpBtn2, QString(), Qt::Key_Backspace);
    // Positions in this string are also indexes in FbTeclado: 0 to 9 the first row, 10 to 19 the
    // second, 20 to 26 the third. Index 27 is the "*" key, which is not in the string.
    const QString letras = QStringLiteral("QWERTYUIOPASDFGHJKLÑZXCVBNM");
    const auto letra = [this](int i) {
        connect(FbTeclado[size_t(i)], &QAbstractButton::clicked, this, [this, i] {
            // Shift held on a keyboard turns the letter over, as that
            // keyboard's own keys do.
            QString letra = FbTeclado[size_t(i)]->caption();
            if (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier)
                letra = letra == letra.toUpper() ? letra.toLower() : letra.toUpper();
            // The notes take the letter at their end, like any field.
            if ((CampoActual == 10 || CampoActual == 25) && esFicha() && txtNotas) {
                QPlainTextEdit *notas = CampoActual == 25 ? txtNotas : txtObservaciones;
                notas->moveCursor(QTextCursor::End);
                notas->insertPlainText(letra);
                return;
            }
            QLineEdit *e = campo(CampoActual);
            if (!e)
                return;
            // The text is cut to the box's limit, so a letter too many is dropped. setText still
            // emits textChanged, and so a touched letter starts the customer search just as a
            // typed one does.
            e->setText((e->text() + letra).left(e->maxLength()));
            e->end(false);
        });
    };
    FbTeclado[27] = tecla(QStringLiteral("*"), 1, 0);
    letra(27);
    fpBtn6 = tecla(QStringLiteral("/"), 1, 1);
    tecleo(fpBtn6, QStringLiteral("/"));
    for (int i = 0; i < 10; ++i) {
        FbTeclado[size_t(i)] = tecla(letras.at(i), 1, 2 + i);
        letra(i);
    }
    FpEnter = tecla(QStringLiteral("ENTER"), 1, 12, 2, 2);
    connect(FpEnter, &QAbstractButton::clicked, this, &FrmNuevoCliente::PulsaEnter);
    fpBtn1 = tecla(QStringLiteral("Bloq. Mayus."), 2, 0, 2);
    // The system's caps lock is not the program's to toggle here; the keys'
    // case follows the keyboard's letters instead (eventFilter).
    connect(fpBtn1, &QAbstractButton::clicked, this, [this] { ponMayusculas(fpBtn1->caption() != u"Bloq. Mayus."); });
    for (int i = 10; i < 20; ++i) {
        FbTeclado[size_t(i)] = tecla(letras.at(i), 2, i - 8);
        letra(i);
    }
    fpBtn5 = tecla(QStringLiteral("@"), 3, 1);
    tecleo(fpBtn5, QStringLiteral("@"));
    for (int i = 20; i < 27; ++i) {
        FbTeclado[size_t(i)] = tecla(letras.at(i), 3, i - 18);
        letra(i);
    }
    FpComa = tecla(QStringLiteral(","), 3, 9);
    tecleo(FpComa, QStringLiteral(","));
    fpPunto = tecla(QStringLiteral("."), 3, 10);
    // In the discount box, 6, the point key types the decimal comma.
    connect(fpPunto, &QAbstractButton::clicked, this,
            [this] { tecleaEnFoco(CampoActual == 6 ? QStringLiteral(",") : QStringLiteral(".")); });
    FpEspacio = tecla(QString(), 4, 2, 8);
    tecleo(FpEspacio, QStringLiteral(" "));
    const std::pair<ui::TouchButton *, const char *> nombres[] = {
        {fpBtn1, "fpBtn1"}, {fpBtn2, "fpBtn2"}, {fpBtn3, "fpBtn3"},   {fpBtn4, "fpBtn4"}, {fpBtn5, "fpBtn5"},       {fpBtn6, "fpBtn6"},
        {fpBtn8, "fpBtn8"}, {fpPunto, "fpPunto"}, {FpComa, "FpComa"}, {FpEnter, "FpEnter"}, {FpEspacio, "FpEspacio"}};
    for (const auto &[b, nombre] : nombres)
        b->setObjectName(QLatin1String(nombre));
}

// Sets the case of the letter keys. The caption of fpBtn1 is the only record of the current case:
// touched while it reads "Bloq. Mayus.", it passes false and the keys go to lower case. Key 27,
// "*", has no case and is left out.
void FrmNuevoCliente::ponMayusculas(bool mayusculas)
{
    fpBtn1->setCaption(mayusculas ? QStringLiteral("Bloq. Mayus.") : QStringLiteral("Bloq. Minus."));
    for (int i = 0; i < 27; ++i)
        FbTeclado[size_t(i)]->setCaption(mayusculas ? FbTeclado[size_t(i)]->caption().toUpper()
                                                    : FbTeclado[size_t(i)]->caption().toLower());
}

// The line edit behind a field number. The notes numbers 10 and 25 are not in txtNombre and give
// null, as does any unknown number, so callers must test the answer.
QLineEdit *FrmNuevoCliente::campo(int indice) const
{
    if (indice == 8 || !esFicha())
        return txtTexto;
    return txtNombre.value(indice, nullptr);
}

// Types into whatever has the focus inside this dialog, the notes editors included; with the focus
// elsewhere or nowhere, into the field of CampoActual. With no key code given, the widget goes by
// the event's text alone.
void FrmNuevoCliente::tecleaEnFoco(const QString &texto, int tecla)
{
    QWidget *foco = QApplication::focusWidget();
    if (!foco || !isAncestorOf(foco))
        foco = campo(CampoActual);
    if (!foco)
        return;
    // sendEvent delivers at once and does not take ownership, so both events can live on the
    // stack.
    QKeyEvent pulsa(QEvent::KeyPress, tecla ? tecla : Qt::Key_unknown, Qt::NoModifier, texto);
    QKeyEvent suelta(QEvent::KeyRelease, tecla ? tecla : Qt::Key_unknown, Qt::NoModifier, texto);
    QCoreApplication::sendEvent(foco, &pulsa);
    QCoreApplication::sendEvent(foco, &suelta);
}

bool FrmNuevoCliente::eventFilter(QObject *objeto, QEvent *evento)
{
    // A letter typed at a keyboard sets the on-screen keys to its case, so
    // that the Ñ a keyboard may lack, touched here, matches the letters
    // around it. Shift held means the other case is the locked one.
    if (evento->type() == QEvent::KeyPress) {
        const auto *tecla = static_cast<QKeyEvent *>(evento);
        const QString texto = tecla->text();
        // Letters without two cases are passed over. An "A" typed with Shift gives true != true,
        // so the keys go to lower case; an "A" without Shift means caps lock is on, and they go to
        // upper case.
        if (texto.size() == 1 && texto.at(0).isLetter() && texto.at(0).isUpper() != texto.at(0).isLower())
            ponMayusculas(texto.at(0).isUpper() != bool(tecla->modifiers() & Qt::ShiftModifier));
    }
    // Keeps CampoActual in step with the focus however it moved: by touch, by Tab or by the ENTER
    // walk. Without this the letter keys would write into the field left behind.
    if (evento->type() == QEvent::FocusIn) {
        if (objeto == txtTexto)
            CampoActual = 8;
        if (objeto == txtNotas)
            CampoActual = 25;
        if (objeto == txtObservaciones || objeto == txtNotas) {
            if (List1)
                List1->hide();
        }
        // The order matters: opening the editor sets CampoActual to 25, and assigning 10
        // afterwards would send the letters to the box underneath.
        if (objeto == txtObservaciones) {
            CampoActual = 10;
            AbreObservaciones();
        }
        for (auto it = txtNombre.cbegin(); it != txtNombre.cend(); ++it)
            if (it.value() == objeto) {
                CampoActual = it.key();
                if (List1)
                    List1->hide();
                // The tax-id box is taken whole, to be typed over; after a
                // touch, once the press has placed the cursor.
                if (it.key() == 0)
                    QTimer::singleShot(0, it.value(), [campo = it.value()] { campo->selectAll(); });
            }
    }
    // The filter only watches; the event goes on through the base class.
    return DialogoConstructor::eventFilter(objeto, evento);
}

// Fills the dialog at its first show and not in the constructor, because values such as Inicial
// and LargoMaximo are set on the object in between. m_mostrado keeps a later show event from
// overwriting what the operator has typed.
void FrmNuevoCliente::showEvent(QShowEvent *event)
{
    if (!m_mostrado) {
        m_mostrado = true;
        auto &d = m_app.state<EstadoDialogos>();
        const auto &moneda = m_app.state<ParametrosMoneda>();
        const bool pedidos = m_app.state<ParametrosCocina>().ModoPedidos;
        if (esFicha()) {
            lblTitulo->setText(m_modo == ModoCliente::Nuevo ? QStringLiteral("Nuevo Cliente") : QStringLiteral("Modificar Cliente"));
            Label1->setText(moneda.TextoNifCif + (pedidos ? QStringLiteral(" / Nº de Cliente") : QString()));
            txtNombre[15]->setText(m_app.clock().today().toString(QStringLiteral("dd/MM/yyyy")));
            if (esSol()) {
                Combo1->setCurrentIndex(0);
                Combo1->show();
                txtNombre[11]->hide();
                Label14->setText(QStringLiteral("Tip.Doc"));
            }
            // A hairdresser keeps the treatment, not a trade name.
            if (esPeluqueria()) {
                txtNombre[21]->hide();
                Label21->hide();
            }
            if (pedidos)
                Label12->setText(QStringLiteral("Observaciones + otros telefonos"));
            // With orders the operator starts at the name, otherwise at the tax id.
            CampoActual = pedidos ? 1 : 0;
            if (m_modo == ModoCliente::Nuevo) {
                NumeroClienteNuevo = ProponeNumeroCliente(MiMaximoCliente);
                // Raised so that writing the proposed number into box 0 does not search for
                // customers.
                CargandoCliente = true;
                txtNombre[0]->setText(NumeroClienteNuevo);
                // Only the box takes the formatted number; Label10 and NumeroClienteNuevo keep the
                // plain one, which grabaFicha uses as the internal code.
                if (moneda.TipoMoneda == u"EURO" && !CompruebaPatronNif(NumeroClienteNuevo))
                    txtNombre[0]->setText(FormateaNifX(NumeroClienteNuevo));
                Label10->setText(NumeroClienteNuevo);
                CargandoCliente = false;
            } else {
                CargaCliente(m_app.state<EstadoVenta>().ClienteActual);
            }
            // Comes after the record is filled, so the phone handed in replaces the one loaded.
            if (pedidos && !Eltelefono.isEmpty())
                txtNombre[9]->setText(Eltelefono);
            txtNombre[CampoActual]->setFocus();
            txtNombre[CampoActual]->selectAll();
        } else {
            QString titulo = d.TextoMensaje;
            QString inicial = Inicial;
            if (m_modo == ModoCliente::Observaciones)
                titulo = QStringLiteral("Observaciones");
            else if (m_modo == ModoCliente::Nombre)
                titulo = QStringLiteral("Nombre Cliente");
            else if (m_modo == ModoCliente::ModificadorImpresion) {
                titulo = QStringLiteral("Nuevo modificador de impresión");
                inicial.clear();
            }
            lblTitulo->setText(titulo);
            // A length outside the range is brought into it: 0 or less allows one character, and
            // anything above kSinLargoMaximo is lowered to it. A new modifier has its own fixed
            // length.
            const int largo = m_modo == ModoCliente::Calificador ? kLargoTexto : std::clamp(LargoMaximo, 1, kSinLargoMaximo);
            txtTexto->setMaxLength(largo);
            // Every prompt but a new modifier starts from the text handed in.
            if (m_modo != ModoCliente::Calificador)
                txtTexto->setText(inicial.left(largo));
            CampoActual = 8;
            txtTexto->setFocus();
        }
    }
    DialogoConstructor::showEvent(event);
}

// Runs on each change of a record box and searches customers as the operator types in the tax id,
// the name or the phone. The search starts at the third character: "GAR" is looked up, while "GA"
// is not and leaves the list as it is.
void FrmNuevoCliente::campoCambiado(int indice)
{
    if (CargandoCliente)
        return;
    if (indice == 0 || indice == 1 || indice == 9) {
        colocaLista(indice);
        const QString texto = txtNombre[indice]->text();
        if (texto.size() > 2) {
            List1->clear();
            // List1 and List2 are cleared and filled together: row n of the visible list is the
            // customer whose code is at n in List2. The list is hidden before the search, so a
            // failed one is only logged and shows nothing.
            List2.clear();
            List1->hide();
            try {
                const QList<ClienteEnLista> lista =
                    BuscaClientesEnLista(m_app, indice, texto, m_app.state<ParametrosCocina>().ModoPedidos);
                for (const ClienteEnLista &c : lista) {
                    List1->addItem(c.texto);
                    List2 << c.CodInterno;
                }
                List1->setVisible(!lista.isEmpty());
                List1->raise();
            } catch (const std::exception &e) {
                EscribeLog(m_app, QStringLiteral("Error al buscar clientes ") + TextoErrorRegistro(e));
            }
        }
    }
    colocaCierreLista();
}

// Places the list under the box typed in, its right edge level with the name box's. It is at least
// 360 wide, but never wider than the room up to the panel's left edge: with the name box at x =
// 100 and 200 wide, 360 is cut to 300 and the list starts at 0.
void FrmNuevoCliente::colocaLista(int indice)
{
    const QRect caja = txtNombre[indice]->geometry(), nombre = txtNombre[1]->geometry();
    const int ancho = std::min(std::max(nombre.width(), 360), nombre.right() + 1);
    const int arriba = caja.bottom() + 1;
    // The list reaches down to the panel's bottom, with a minimum of 120 for boxes near it.
    const int alto = std::max(FrameCentrado->height() - arriba, 120);
    List1->setGeometry(nombre.x() + nombre.width() - ancho, arriba, ancho, alto);
}

// Puts the close key over the list's top right corner. It has to run after the list is placed and
// raised, since it takes its position from the list and must lie above it.
void FrmNuevoCliente::colocaCierreLista()
{
    if (!List1->isVisible())
        return;
    const int tecla = 60;
    fpBtn9->setGeometry(List1->x() + List1->width() - tecla, List1->y(), tecla, tecla);
    fpBtn9->show();
    fpBtn9->raise();
}

// Opens the large notes editor with a copy of the notes; only AceptaObservaciones copies it back.
// The test for an open editor matters, because a second focus on the notes field would replace the
// text being typed with the old one.
void FrmNuevoCliente::AbreObservaciones()
{
    if (!Frame11 || Frame11->isVisible())
        return;
    txtNotas->setPlainText(txtObservaciones->toPlainText());
    txtNotas->moveCursor(QTextCursor::End);
    // Both frames are children of Area, so the record panel's geometry can be used as it stands.
    // Its height leaves the keyboard below uncovered.
    const QRect ficha = FrameCentrado->geometry();
    Frame11->setGeometry(0, ficha.y(), Area->width(), ficha.height());
    Frame11->show();
    Frame11->raise();
    // With both keys hidden, the editor is left through its own accept key, and the record cannot
    // be saved before the notes are copied back.
    FpGrabar->hide();
    FpSalir->hide();
    CampoActual = 25;
    txtNotas->setFocus();
}

void FrmNuevoCliente::AceptaObservaciones()
{
    txtObservaciones->setPlainText(txtNotas->toPlainText());
    txtObservaciones->moveCursor(QTextCursor::End);
    // The focus leaves the editor for the panel, not for the notes field,
    // which would open it again.
    FrameCentrado->setFocus();
    Frame11->hide();
    FpGrabar->show();
    FpSalir->show();
    // Set by hand because the panel that took the focus is no numbered field. The next letter or
    // ENTER then acts on the notes.
    CampoActual = 10;
}

// Reacts when a box of a new customer is left: checks the tax id, looks for an existing customer,
// or proposes the delivery address. Editing skips it all, so a stored record is not changed by
// walking through its boxes.
void FrmNuevoCliente::saleDeCampo(int indice)
{
    if (m_modo != ModoCliente::Nuevo || CargandoCliente)
        return;
    if (indice == 0) {
        QLineEdit *dni = txtNombre[0];
        if (m_app.state<EstadoFacturacionCertificada>().ConFacturacionCertificada) {
            // Here the check only colours the box and puts in the accepted form of the number; the
            // operator can go on. ValidaDatosCliente repeats it and stops the save.
            const ComprobacionFiscal r = CompruebaDatosFiscales(dni->text(), Check3->isChecked(), &m_app);
            dni->setStyleSheet(r.aceptado ? kColorAceptado : kColorRechazado);
            if (r.aceptado && r.texto != dni->text()) {
                CargandoCliente = true;
                dni->setText(r.texto);
                CargandoCliente = false;
            }
        }
        List1->hide();
        // An existing customer's code typed here shows that customer.
        try {
            const std::optional<FichaCliente> f = LeeCliente(m_app, dni->text().trimmed());
            if (f) {
                CargandoCliente = true;
                txtNombre[1]->setText(f->Nombre);
                txtNombre[2]->setText(f->Direccion);
                txtNombre[3]->setText(f->Poblacion);
                txtNombre[4]->setText(f->CodigoPostal);
                txtNombre[5]->setText(f->Provincia);
                txtNombre[6]->setText(f->Descuento);
                txtNombre[11]->setText(f->fax);
                txtNombre[12]->setText(f->DireccionPedido);
                txtNombre[13]->setText(f->PoblacionPedido);
                txtNombre[14]->setText(f->Email);
                CargandoCliente = false;
            }
            // The save key is hidden while the code typed belongs to an existing customer and
            // returns once an unknown one is typed. If the read fails the key stays as it was.
            FpGrabar->setVisible(!f);
        } catch (const std::exception &e) {
            EscribeLog(m_app, QStringLiteral("Error al buscar el cliente ") + TextoErrorRegistro(e));
        }
    } else if (indice == 1) {
        List1->hide();
    } else if (indice == 2 && txtNombre[12]->text().isEmpty()) {
        txtNombre[12]->setText(txtNombre[2]->text());
    } else if (indice == 3 && txtNombre[13]->text().isEmpty()) {
        txtNombre[13]->setText(txtNombre[3]->text());
    }
}

// Fills the record panel for editing. With no record, or after a failed read, which is told, most
// boxes are left blank. The change handlers stay silent from the first line to the last.
void FrmNuevoCliente::CargaCliente(const QString &codigo)
{
    CargandoCliente = true;
    Label10->setText(codigo);
    std::optional<FichaCliente> f;
    try {
        f = LeeCliente(m_app, codigo);
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("Error al leer el cliente ") + TextoError(e));
    }
    // Kept as the record was when loaded; grabaFicha hands it to the save, which can refuse when
    // the customer was changed elsewhere meanwhile.
    m_leida = f;
    // Only a null column takes the default; an empty text stays empty. A null name shows "-", a
    // name stored as "" shows nothing.
    const auto o = [](const QString &v, const QString &defecto) { return v.isNull() ? defecto : v; };
    const FichaCliente c = f.value_or(FichaCliente{});
    const bool hay = f.has_value();
    txtNombre[0]->setText(hay ? o(c.Dni, QStringLiteral("-")) : QString());
    txtNombre[1]->setText(hay ? o(c.Nombre, QStringLiteral("-")) : QString());
    txtNombre[2]->setText(hay ? o(c.Direccion, QStringLiteral("-")) : QString());
    txtNombre[3]->setText(hay ? o(c.Poblacion, QStringLiteral("-")) : QString());
    txtNombre[4]->setText(hay ? o(c.CodigoPostal, QStringLiteral("-")) : QString());
    txtNombre[5]->setText(hay ? o(c.Provincia, QStringLiteral("-")) : QString());
    txtNombre[6]->setText(hay ? o(c.Descuento, QStringLiteral("0")) : QString());
    txtNombre[7]->setText(hay ? o(c.Codigo, QStringLiteral("0")) : QString());
    // Three cases: a null phone shows "-", a blank one an empty box, any other itself. grabaFicha
    // stores a single space for an empty box, which comes back here as empty.
    txtNombre[9]->setText(hay && !c.Telefono.isNull() ? (c.Telefono.trimmed().isEmpty() ? QString() : c.Telefono)
                                                      : (hay ? QStringLiteral("-") : QString()));
    // Falls back to the text of box 1, which must therefore be filled before.
    txtNombre[21]->setText(c.NombreComercial.trimmed().isEmpty() ? txtNombre[1]->text() : c.NombreComercial.trimmed());
    txtObservaciones->setPlainText(hay ? o(c.Observaciones, QStringLiteral("Sin Observaciones")) : QString());
    txtObservaciones->moveCursor(QTextCursor::End);
    // A hairdresser's fax holds the colour treatment, shown on its panel.
    if (esPeluqueria()) {
        txtNombre[11]->clear();
        muestraDatosPeluqueria(c.FechaAlta, hay ? c.fax : QString());
    } else {
        txtNombre[11]->setText(c.fax);
    }
    if (esSol()) {
        if (txtNombre[11]->text().isEmpty())
            txtNombre[11]->setText(QStringLiteral("RUC"));
        // A combo that is not editable can only select an entry it has, so a stored type outside
        // the three offered is added first.
        if (Combo1->findText(txtNombre[11]->text()) < 0)
            Combo1->addItem(txtNombre[11]->text());
        Combo1->setCurrentText(txtNombre[11]->text());
    }
    txtNombre[12]->setText(c.DireccionPedido);
    txtNombre[13]->setText(c.PoblacionPedido);
    txtNombre[14]->setText(c.Email);
    txtNombre[15]->setText(c.FechaAlta.isEmpty() ? m_app.clock().today().toString(QStringLiteral("dd/MM/yyyy")) : c.FechaAlta);
    Check2->setChecked(c.RecargoEquivalencia);
    Check3->setChecked(c.ClienteInternacional);
    CargandoCliente = false;
}

// Puts the customer on the current sale. With code "0", no record or a failed read, the sale goes
// back to the general customer: name "Clientes Varios", code "0", no discount and "-" for address
// and phone.
void FrmNuevoCliente::AsignaClienteVenta(const QString &codigo)
{
    auto &venta = m_app.state<EstadoVenta>();
    auto &cliente = m_app.state<EstadoClienteVenta>();
    const std::optional<FichaCliente> f = leeClienteOLog(m_app, codigo);
    if (!f) {
        cliente.NombreClienteVenta = QStringLiteral("Clientes Varios");
        venta.QuitaCliente();
        cliente.CodigoClienteVenta = QStringLiteral("0");
        cliente.DescuentoCliente = 0;
        cliente.DireccionCliente = QStringLiteral("-");
        cliente.TelefonoCliente = QStringLiteral("-");
        return;
    }
    cliente.NombreClienteVenta = f->Nombre;
    cliente.CodigoClienteVenta = f->Dni;
    // The sale takes the internal code, while CodigoClienteVenta above takes the tax id. The
    // discount below is read back from the sale, so this call has to come before it.
    venta.PonCliente(ClienteVenta{f->CodInterno, venta.CodInternoCliente, NumeroDeTexto(f->Descuento), false});
    cliente.DescuentoCliente = venta.DescuentoActual;
    cliente.DireccionCliente = f->Direccion;
    cliente.TelefonoCliente = f->Telefono;
}

// Answers with an existing customer picked from the list and, if asked, puts it on the sale.
void FrmNuevoCliente::EligeDeLista(int fila)
{
    if (fila < 0 || fila >= List2.size())
        return;
    if (AsignaVenta)
        AsignaClienteVenta(List2.at(fila));
    m_resultado = List2.at(fila);
    // The base accept is called on purpose: this class's own would check and save the half-typed
    // record before closing.
    DialogoConstructor::accept();
}

// Checks the record and fills what is missing with defaults, in the boxes themselves, so the
// operator sees what will be stored. It also collects the tax id, name and discount in
// m_recogidos, which grabaFicha reads: it must succeed before each save.
bool FrmNuevoCliente::ValidaDatosCliente()
{
    QLineEdit *dni = txtNombre[0];
    bool valido = true;
    if (m_app.state<EstadoFacturacionCertificada>().ConFacturacionCertificada) {
        // Done again although leaving the box may have done it already, because that check runs
        // only for new customers and does not stop anything.
        const ComprobacionFiscal r = CompruebaDatosFiscales(dni->text(), Check3->isChecked(), &m_app);
        dni->setStyleSheet(r.aceptado ? kColorAceptado : kColorRechazado);
        valido = r.aceptado;
        if (r.aceptado) {
            CargandoCliente = true;
            dni->setText(r.texto);
            CargandoCliente = false;
        }
    }
    if (!valido) {
        Aviso(m_app, QStringLiteral("Datos fiscales no validos"));
        dni->setFocus();
        return false;
    }
    CargandoCliente = true;
    for (int i : {11, 12, 13})
        if (txtNombre[i]->text().trimmed().isEmpty())
            txtNombre[i]->setText(QStringLiteral("-"));
    if (txtNombre[14]->text().trimmed().isEmpty())
        txtNombre[14]->setText(QStringLiteral("Sin Email"));
    // Day and month pass with or without their leading zero. Anything else, an empty box or an
    // impossible day included, becomes today.
    if (!QDate::fromString(txtNombre[15]->text().trimmed(), QStringLiteral("dd/MM/yyyy")).isValid()
        && !QDate::fromString(txtNombre[15]->text().trimmed(), QStringLiteral("d/M/yyyy")).isValid())
        txtNombre[15]->setText(m_app.clock().today().toString(QStringLiteral("dd/MM/yyyy")));
    if (dni->text().trimmed().isEmpty())
        dni->setText(QStringLiteral("0"));
    CargandoCliente = false;
    m_recogidos.dni = dni->text();
    // Tested after the defaults are in, so when a blank name stops the save the other boxes
    // already show theirs.
    if (txtNombre[1]->text().trimmed().isEmpty()) {
        Aviso(m_app, QStringLiteral("El Campo NOMBRE no puede estar en BLANCO"));
        txtNombre[1]->setFocus();
        return false;
    }
    m_recogidos.nombre = txtNombre[1]->text();
    m_recogidos.descuento = DescuentoValido(txtNombre[6]->text());
    if (txtObservaciones->toPlainText().trimmed().isEmpty())
        txtObservaciones->setPlainText(QStringLiteral("Sin Observaciones"));
    return true;
}

// Builds the record from the boxes and m_recogidos and saves it, as new or as a change. On a
// failure it tells the operator and answers false, which makes accept() leave the dialog open with
// the data still in it.
bool FrmNuevoCliente::grabaFicha()
{
    const auto guion = [](QLineEdit *e) { return e->text().trimmed().isEmpty() ? QStringLiteral("-") : e->text(); };
    // The colour treatment typed goes with the customer: into its notes
    // when asked, packed into fax.
    QString faxPeluqueria;
    if (esPeluqueria()) {
        bool hay = false;
        // A date, product, oxidation or mixture counts as a treatment; the hairdresser's name
        // alone, box 20, does not.
        for (int i = 16; i <= 19; ++i)
            hay = hay || !txtNombre[i]->text().isEmpty();
        if (hay) {
            // The note takes the date box as typed; an empty one is shown
            // with today's date only once the note is made.
            const DatosPeluqueria d{txtNombre[17]->text(), txtNombre[18]->text(), txtNombre[19]->text(), txtNombre[20]->text()};
            if (Check1->isChecked())
                txtObservaciones->setPlainText(
                    AnadeObservacionPeluqueria(txtObservaciones->toPlainText(), txtNombre[16]->text(), d));
            if (txtNombre[16]->text().isEmpty())
                txtNombre[16]->setText(m_app.clock().today().toString(QStringLiteral("dd/MM/yyyy")));
            faxPeluqueria = EmpaquetaDatosPeluqueria(d);
        }
    }
    FichaCliente f;
    // A new customer goes in with the number proposed by showEvent; an edited one keeps the code
    // shown in Label10.
    f.CodInterno = m_modo == ModoCliente::Nuevo ? NumeroClienteNuevo : Label10->text();
    f.Dni = m_recogidos.dni;
    f.Nombre = m_recogidos.nombre;
    f.NombreComercial = txtNombre[21]->text();
    f.Direccion = guion(txtNombre[2]);
    f.Poblacion = guion(txtNombre[3]);
    f.CodigoPostal = guion(txtNombre[4]);
    f.Provincia = guion(txtNombre[5]);
    f.Descuento = m_recogidos.descuento;
    // An empty phone is stored as one space, which CargaCliente shows as an empty box and not as
    // "-".
    f.Telefono = txtNombre[9]->text().trimmed().isEmpty() ? QStringLiteral(" ") : txtNombre[9]->text();
    f.Codigo = txtNombre[7]->text().trimmed().isEmpty() ? QStringLiteral("0") : txtNombre[7]->text().left(50);
    f.Observaciones = txtObservaciones->toPlainText();
    // One field with three uses, by priority: the packed treatment if there is one, then the type
    // of document where esSol() holds, otherwise the fax box.
    f.fax = !faxPeluqueria.isEmpty() ? faxPeluqueria : esSol() ? Combo1->currentText() : txtNombre[11]->text();
    f.DireccionPedido = txtNombre[12]->text();
    f.PoblacionPedido = txtNombre[13]->text();
    f.Email = txtNombre[14]->text();
    f.FechaAlta = txtNombre[15]->text();
    f.RecargoEquivalencia = Check2->isChecked();
    f.ClienteInternacional = Check3->isChecked();
    const QDate hoy = m_app.clock().today();
    try {
        if (m_modo == ModoCliente::Nuevo) {
            // The code the save answers replaces the proposed one in Label10. Both the sale below
            // and the result set in accept() take it from there.
            Label10->setText(GrabaClienteNuevo(m_app, f, hoy));
        } else if (!GrabaClienteModificado(m_app, f, hoy, m_leida ? &*m_leida : nullptr, faxPeluqueria.isEmpty())) {
            Aviso(m_app, QStringLiteral("El cliente se ha modificado en otro terminal mientras lo editaba: vuelva a "
                                        "abrirlo. No se ha cambiado nada."));
            return false;
        } else {
            // Read again so that m_leida holds the record as stored now; with the old copy, a
            // second save would be compared against outdated data.
            m_leida = LeeCliente(m_app, f.CodInterno);
        }
    } catch (const std::exception &e) {
        Aviso(m_app, QStringLiteral("Error al grabar el cliente, intentelo de nuevo. ") + TextoError(e));
        return false;
    }
    // Only once the save has succeeded does a new customer go on the sale, with the code from
    // Label10. Points and balance start at zero.
    if (m_modo == ModoCliente::Nuevo && AsignaVenta) {
        auto &venta = m_app.state<EstadoVenta>();
        auto &cliente = m_app.state<EstadoClienteVenta>();
        venta.PonCliente(ClienteVenta{Label10->text(), f.Codigo, NumeroDeTexto(m_recogidos.descuento), false});
        cliente.CodigoClienteVenta = m_recogidos.dni;
        cliente.NombreClienteVenta = m_recogidos.nombre;
        cliente.DireccionCliente = txtNombre[2]->text();
        cliente.TelefonoCliente = txtNombre[9]->text();
        cliente.DescuentoCliente = venta.DescuentoActual;
        cliente.PuntosCliente = 0;
        cliente.SaldoCliente = 0;
    }
    return true;
}

// Does what ENTER means at the current field: accepts a prompt, breaks a line in the notes, or
// moves to the next box of the record. It serves both the on-screen key and the boxes'
// returnPressed.
void FrmNuevoCliente::PulsaEnter()
{
    if (!esFicha()) {
        accept();
        return;
    }
    // In the notes editor ENTER starts a new line at the caret.
    if (CampoActual == 25 && txtNotas) {
        txtNotas->insertPlainText(QStringLiteral("\n"));
        txtNotas->setFocus();
        return;
    }
    // Editing, in the notes ENTER starts a new line at their end and the
    // walk stays; a new customer's walk goes on past them.
    if (CampoActual == 10 && txtObservaciones && m_modo == ModoCliente::Edicion) {
        txtObservaciones->moveCursor(QTextCursor::End);
        txtObservaciones->insertPlainText(QStringLiteral("\n"));
        txtObservaciones->setFocus();
        return;
    }
    // Editing, the walk stops at the first treatment field.
    if (CampoActual == 16 && m_modo == ModoCliente::Edicion)
        return;
    // A new customer's walk passes the trade name after the name; editing
    // goes from the name straight to the address.
    int siguiente = CampoActual + 1;
    // For a new customer the walk runs 0, 1, 21, 2 to 7, 9, 10, then 11 to 15. Number 8 is skipped
    // because it is the prompt's box. Where no exception applies, the next number is taken.
    if (CampoActual == 1 && m_modo == ModoCliente::Nuevo)
        siguiente = 21;
    else if (CampoActual == 21)
        siguiente = 2;
    else if (CampoActual == 7)
        siguiente = 9;
    else if (CampoActual == 9)
        siguiente = 10;
    // The notes are not in txtNombre, so they are handled before the lookup. Giving them the focus
    // opens the large editor through eventFilter, which moves CampoActual on to 25.
    if (siguiente == 10) {
        CampoActual = 10;
        txtObservaciones->setFocus();
        return;
    }
    // The treatment fields only while their panel is open.
    if (!txtNombre.contains(siguiente) || (siguiente >= 16 && siguiente <= 20 && (!Frame1 || Frame1->isHidden())))
        return;
    CampoActual = siguiente;
    txtNombre[siguiente]->setFocus();
}

// Ends the dialog according to the mode. Where something is missing or fails it returns without
// closing, so the operator can correct it; the base accept() is reached only when the work is
// done.
void FrmNuevoCliente::accept()
{
    if (esFicha()) {
        // The save runs only if the check passed, and either one answering false keeps the record
        // open.
        if (!ValidaDatosCliente() || !grabaFicha())
            return;
        m_resultado = Label10->text();
        DialogoConstructor::accept();
        return;
    }
    if (m_modo == ModoCliente::Busqueda) {
        // The setting counts from 1 to 5. Text that is not a number reads as 0 and, like any value
        // out of range, becomes 1; the corrected value is stored again. Setting 2 takes entry 1,
        // "TARJETA". The text typed is then answered as in the other prompts.
        int condicion = LeeAjuste(m_app, kSeccionValoresDefecto, QStringLiteral("BusquedaCliente"), QStringLiteral("1")).toInt();
        if (condicion < 1 || condicion > 5)
            condicion = 1;
        m_condicion = QString::fromLatin1(kPalabrasBusqueda[condicion - 1]);
        GuardaAjuste(m_app, kSeccionValoresDefecto, QStringLiteral("BusquedaCliente"), QString::number(condicion));
    }
    if (m_modo == ModoCliente::Calificador) {
        // A new line modifier of the group handed in.
        if (txtTexto->text().trimmed().isEmpty())
            return;
        ResultadoNuevoCalificador r = ResultadoNuevoCalificador::Lleno;
        try {
            r = GrabaNuevoCalificador(m_app, GruposCalificadores, GrupoCalificador, txtTexto->text());
        } catch (const db::DbError &e) {
            Aviso(m_app, TextoError(e));
            return;
        } catch (const ErrorPrograma &e) {
            Aviso(m_app, TextoError(e));
            return;
        }
        // A name already in use keeps the prompt open for another one, while a full group closes
        // it as cancelled, since no name would fit.
        if (r == ResultadoNuevoCalificador::Existe) {
            Aviso(m_app, QStringLiteral("El calificador seleccionado ya existe"));
            return;
        }
        if (r == ResultadoNuevoCalificador::Lleno) {
            CajaSistema(m_app, QMessageBox::Critical, QStringLiteral("Descriptores llenos"),
                        QStringLiteral("No se puede crear un descriptor a llegado al maximo"), this);
            reject();
            return;
        }
        DialogoConstructor::accept();
        return;
    }
    // The text goes out as typed, empty included, so a caller can tell an accepted empty text from
    // a cancelled prompt, which answers nothing.
    m_resultado = txtTexto->text();
    DialogoConstructor::accept();
}

// Drops the result, so a cancelled dialog answers nothing, and also the phone handed in.
void FrmNuevoCliente::reject()
{
    Eltelefono.clear();
    m_resultado.reset();
    DialogoConstructor::reject();
}

} // namespace tpv
