/*
 * Runs the touch keypad on which numbers are typed, in a full form with weight display and context
 * keys and a plain form without them. A call to pide() builds a keypad on the stack, stores the
 * question through Pregunta(), shows it and reads Resultado(). The first showing loads pictures,
 * keys and starting text; the keys then edit txtCantidad, and pasoAceptar() or pasoCancelar()
 * fills m_resultado and closes. EstadoFrmCambiaCantidad, shared through the App, carries two flags
 * for the next showing and a pointer to the open full keypad. Scale weights arrive through that
 * pointer, and the preparation time is asked as two questions in a row.
 */
#include "ui/frm_cambia_cantidad.h"

#include <algorithm>
#include "ui/teclas_numericas.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/balanza.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "core/puntero_raton.h"

#include "state/estado_cajon.h"
#include "platform/vb_format.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_restricciones.h"
#include "state/parametros_documentos.h"
#include "state/parametros_moneda.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"
#include "core/servicios.h"
#include "state/estado_balanza.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTime>

#include <cmath>

namespace tpv {

namespace {

constexpr int kAnchoFrmCambiaCantidad = 420;
constexpr int kMargenFrmCambiaCantidad = 10;
constexpr int kHuecoFrmCambiaCantidad = 8;
// Four columns and three gaps fill the width between the margins: (420 - 20 - 24) / 4 = 94.
constexpr int kAnchoTeclaFrmCambiaCantidad = (kAnchoFrmCambiaCantidad - 2 * kMargenFrmCambiaCantidad - 3 * kHuecoFrmCambiaCantidad) / 4;
constexpr int kAltoTeclaFrmCambiaCantidad = 80;
constexpr int kArribaTeclas = 246;
// Four rows, three gaps and the bottom margin under the grid's top: 246 + 320 + 24 + 10 = 600.
constexpr int kAltoFrmCambiaCantidad = kArribaTeclas + 4 * kAltoTeclaFrmCambiaCantidad + 3 * kHuecoFrmCambiaCantidad + kMargenFrmCambiaCantidad;

// These values are the positions in Aceptarr and the numbers in the keys' object names, so
// changing one changes both.
enum Funcion { Aceptar = 0, Retroceso = 1, Signo = 2, Cancelar = 3, Separador = 4 };

// A key spanning several rows also covers the gaps between them. The accept key, celda(2, 3, 2),
// lies at x = 10 + 3 * 102 = 316 and y = 246 + 2 * 88 = 422 and is 2 * 80 + 8 = 168 high, so it
// ends level with the bottom row.
QRect celdaFrmCambiaCantidad(int fila, int columna, int filas = 1)
{
    return QRect(kMargenFrmCambiaCantidad + columna * (kAnchoTeclaFrmCambiaCantidad + kHuecoFrmCambiaCantidad), kArribaTeclas + fila * (kAltoTeclaFrmCambiaCantidad + kHuecoFrmCambiaCantidad),
                 kAnchoTeclaFrmCambiaCantidad, filas * kAltoTeclaFrmCambiaCantidad + (filas - 1) * kHuecoFrmCambiaCantidad);
}

// The plain keypad: the grid straight under the entry.
constexpr int kArribaTeclasSencillo = 150;
constexpr int kAltoFrmCambiaCantidad2 = kArribaTeclasSencillo + 4 * kAltoTeclaFrmCambiaCantidad + 3 * kHuecoFrmCambiaCantidad + kMargenFrmCambiaCantidad;

// The same grid moved up by 246 - 150 = 96, so a change in key size or gap reaches both forms.
QRect celdaFrmCambiaCantidad2(int fila, int columna, int filas = 1)
{
    return celdaFrmCambiaCantidad(fila, columna, filas).translated(0, kArribaTeclasSencillo - kArribaTeclas);
}

} // namespace

// The keys belong to `parent` through Qt ownership; the two arrays only point at them. A function
// pointer carries no default arguments, which is why each call to `celda` passes `filas`.
void CreaTecladoNumerico(QWidget &parent, std::array<ui::TouchButton *, 10> &numeros,
                         std::array<ui::TouchButton *, 5> &aceptarr, QRect (*celda)(int fila, int columna, int filas))
{
    auto tecla = [&parent](const QString &base, int index, const QRect &where) {
        auto *button = new ui::TouchButton(&parent);
        button->setObjectName(ui::indexedName(base, index));
        button->setGeometry(where);
        return button;
    };
    const QString nombreNumeros = QStringLiteral("Numeros");
    numeros[0] = tecla(nombreNumeros, 0, celda(3, 0, 1));
    // Digits run upward from the bottom as on a calculator: 1 gives row 2, column 0; 5 gives row 2
    // - 4 / 3 = 1, column 1; 9 gives row 0, column 2.
    for (int digito = 1; digito <= 9; ++digito)
        numeros[size_t(digito)] = tecla(nombreNumeros, digito, celda(2 - (digito - 1) / 3, (digito - 1) % 3, 1));
    const QString nombreAceptarr = QStringLiteral("Aceptarr");
    aceptarr[Aceptar] = tecla(nombreAceptarr, Aceptar, celda(2, 3, 2));
    aceptarr[Retroceso] = tecla(nombreAceptarr, Retroceso, celda(1, 3, 1));
    aceptarr[Signo] = tecla(nombreAceptarr, Signo, celda(3, 2, 1));
    aceptarr[Cancelar] = tecla(nombreAceptarr, Cancelar, celda(0, 3, 1));
    aceptarr[Separador] = tecla(nombreAceptarr, Separador, celda(3, 1, 1));
}

FrmCambiaCantidad::FrmCambiaCantidad(App &app, QWidget *parent)
    : FrmCambiaCantidad(app, parent, false)
{
}

// Builds the same widgets for both forms, so the shared methods can use every pointer whichever
// form is open. NoNegativos and Nofoco are references into the App's state: writing them here
// changes what the next keypad sees. The question is not known yet, so texts and mode wait for
// load().
FrmCambiaCantidad::FrmCambiaCantidad(App &app, QWidget *parent, bool sencillo)
    : ui::DialogoTactil(parent)
    , NoNegativos(app.state<EstadoFrmCambiaCantidad>().NoNegativos)
    , Nofoco(app.state<EstadoFrmCambiaCantidad>().Nofoco)
    , m_app(app)
    , m_sencillo(sencillo)
{
    setObjectName(sencillo ? QStringLiteral("FrmCambiaCantidad2") : QStringLiteral("FrmCambiaCantidad"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kAnchoFrmCambiaCantidad, sencillo ? kAltoFrmCambiaCantidad2 : kAltoFrmCambiaCantidad);
    ui::applyDialogStyle(*this, ui::kKeypadBackground);

    lblTitulo = ui::TituloBanda(this, QStringLiteral("Cambio de Cantidad"), {0, 0, kAnchoFrmCambiaCantidad, sencillo ? 76 : 56});

    Label7 = new ui::TouchButton(this);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label7->setGeometry(kMargenFrmCambiaCantidad, 62, kAnchoFrmCambiaCantidad - 2 * kMargenFrmCambiaCantidad, 38);
    Label7->setBackColor(QColor(16, 16, 16));
    Label7->setForeColor(QColor(40, 230, 60));
    Label7->setFont(ui::dialogFont(18, true));

    txtCantidad = new ui::TouchEdit(this);
    txtCantidad->setObjectName(QStringLiteral("txtCantidad"));
    txtCantidad->setGeometry(kMargenFrmCambiaCantidad, 106, kAnchoFrmCambiaCantidad - 2 * kMargenFrmCambiaCantidad, 58);
    txtCantidad->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCantidad->setFont(ui::dialogFont(26, true));
    txtCantidad->installEventFilter(this);

    // Two context keys share the row: (420 - 20 - 8) / 2 = 196 each.
    const int anchoContexto = (kAnchoFrmCambiaCantidad - 2 * kMargenFrmCambiaCantidad - kHuecoFrmCambiaCantidad) / 2;
    auto contexto = [this](const QString &name, const QString &caption, int x, int width) {
        auto *button = new ui::TouchButton(caption, this);
        button->setObjectName(name);
        button->setGeometry(x, 172, width, 66);
        button->setFont(ui::dialogFont(12, true));
        // A child hidden explicitly stays hidden when its dialog is shown, so a context key
        // appears only once load() or cambiaPeso() shows it.
        button->hide();
        return button;
    };
    // Command1 and Command2 occupy the same rectangle on the left; Command3 has the right half to
    // itself.
    Command1 = contexto(QStringLiteral("Command1"), QStringLiteral("Retrocede "), kMargenFrmCambiaCantidad, anchoContexto);
    Command2 = contexto(QStringLiteral("Command2"), QStringLiteral("Recupera PESO"), kMargenFrmCambiaCantidad, anchoContexto);
    Command3 = contexto(QStringLiteral("Command3"), QStringLiteral("Precio unitario"),
                        kMargenFrmCambiaCantidad + anchoContexto + kHuecoFrmCambiaCantidad, anchoContexto);

    CreaTecladoNumerico(*this, Numeros, Aceptarr, sencillo ? celdaFrmCambiaCantidad2 : celdaFrmCambiaCantidad);
    if (sencillo) {
        // No weight display and no context keys: the entry under the title.
        Label7->hide();
        // The title band is 76 high here, so the entry runs from 84 to 142 and leaves 8 before the
        // keys at 150.
        txtCantidad->move(kMargenFrmCambiaCantidad, 84);
    }

    // The digit is captured by value because the loop variable is gone by the time a key is
    // pressed.
    for (int digito = 0; digito <= 9; ++digito)
        connect(Numeros[digito], &ui::TouchButton::clicked, this, [this, digito] { pulsaNumero(digito); });
    connect(Aceptarr[Aceptar], &ui::TouchButton::clicked, this, &FrmCambiaCantidad::pasoAceptar);
    connect(Aceptarr[Retroceso], &ui::TouchButton::clicked, this, &FrmCambiaCantidad::pulsaRetroceso);
    connect(Aceptarr[Signo], &ui::TouchButton::clicked, this, &FrmCambiaCantidad::pulsaSigno);
    connect(Aceptarr[Cancelar], &ui::TouchButton::clicked, this, &FrmCambiaCantidad::pasoCancelar);
    connect(Aceptarr[Separador], &ui::TouchButton::clicked, this, &FrmCambiaCantidad::pulsaSeparador);
    connect(Command1, &ui::TouchButton::clicked, this, &FrmCambiaCantidad::quitaImpuesto);
    connect(Command2, &ui::TouchButton::clicked, this, &FrmCambiaCantidad::recuperaPeso);
    connect(Command3, &ui::TouchButton::clicked, this, &FrmCambiaCantidad::precioUnitario);
    connect(Label7, &ui::TouchButton::clicked, this, &FrmCambiaCantidad::pulsaPeso);
    // A new weight reaches the keypad as a caption change on Label7, and this connection turns it
    // into showing or hiding the weight keys.
    connect(Label7, &ui::TouchButton::captionChanged, this, &FrmCambiaCantidad::cambiaPeso);
}

FrmCambiaCantidad::~FrmCambiaCantidad() = default;

// Call before the first showing, when load() reads these values. The answer is reset with Valor at
// the starting value, so a keypad closed without its keys still returns that value with neither
// flag set.
void FrmCambiaCantidad::Pregunta(const QString &titulo, const QString &inicial, const QString &modo,
                                 const QString &precioUnidad)
{
    m_titulo = titulo;
    m_inicial = inicial;
    m_modo = modo;
    m_precioUnidad = precioUnidad;
    m_resultado = ResultadoCambiaCantidad{};
    m_resultado.Valor = inicial;
}

FrmCambiaCantidad2::FrmCambiaCantidad2(App &app, QWidget *parent)
    : FrmCambiaCantidad(app, parent, true)
{
}

// Runs once, from the first showEvent(). The order matters: cargaTeclas() and muestraEntrada()
// only ever hide keys, and the focus comes last, when the entry already has its text.
void FrmCambiaCantidad::load()
{
    if (m_sencillo) {
        loadSencillo();
        return;
    }
    const auto &parametros = m_app.state<ParametrosDocumentos>();
    const QString &titulo = m_titulo;

    const QPixmap contexto = ui::FrmDibujosMesas::NuevosimagenBotones128(2);
    Command1->setPicture(contexto);
    Command2->setPicture(contexto);
    Command3->setPicture(contexto);
    Command1->setCaption(QStringLiteral("Retrocede ") + parametros.TextoNombImpuesto);
    cargaTeclas();
    Label7->setCaption(QString());
    CantidadGuardada.clear();
    Label7->setVisible(m_app.state<EstadoPantallaVentas>().Label7Visible);
    PonPunteroNormal();

    // The title wins over the mode: a title with "PRECIO" in any case may get the tax key and
    // never reaches the test for the unit-price key, even in mode "cantidad".
    if (titulo.toUpper().contains(QLatin1String("PRECIO")))
        Command1->setVisible(m_app.state<EstadoPantallaVentas>().LblTotalSubrayado);
    else if (m_modo.toUpper().contains(QLatin1String("CANTIDAD")))
        Command3->show();
    lblTitulo->setText(titulo);

    // Compared letter for letter, accents and question marks included; a reworded title at the
    // caller would bring the context keys back.
    if (titulo == QStringLiteral("¿cuantos menus desea imprimir?")) {
        Command1->hide();
        Command3->hide();
    }
    muestraEntrada();

    if (Nofoco)
        Aceptarr[Retroceso]->setFocus();
    else
        txtCantidad->setFocus();
}

void FrmCambiaCantidad::loadSencillo()
{
    cargaTeclas();
    PonPunteroNormal();
    lblTitulo->setText(m_titulo);
    muestraEntrada();
    txtCantidad->setFocus();
}

// NoNegativos is read here, while the keypad is being shown, and hideEvent() clears it; a caller
// must therefore set it before each showing.
void FrmCambiaCantidad::cargaTeclas()
{
    if (NoNegativos)
        Aceptarr[Signo]->hide();
    ui::CargaImagenesTeclado(*this);
    Aceptarr[Cancelar]->setPicture(ui::FrmDibujosMesas::numeros(13));
    Aceptarr[Signo]->setPicture(ui::FrmDibujosMesas::numeros(12));
    Aceptarr[Separador]->setPicture(ui::FrmDibujosMesas::numeros(11));
    if (m_app.state<EstadoCajon>().ConCajonAuto)
        Aceptarr[Signo]->hide();
}

// The sign key goes if any one of the mode, NoNegativosCant, NoNegativos or ConCajonAuto bars it;
// no later step shows it again.
void FrmCambiaCantidad::muestraEntrada()
{
    if (m_modo == QLatin1String("NONEGATIVOS")) {
        Aceptarr[Signo]->hide();
    } else if (m_modo == QLatin1String("NONEGATIVOSNOCANCELAR")) {
        Aceptarr[Signo]->hide();
        Aceptarr[Cancelar]->hide();
    } else if (m_modo == kModoTelefono) {
        Aceptarr[Signo]->hide();
        Aceptarr[Separador]->hide();
    }
    // An empty start becomes "0" except for a telephone, where a "0" would count as a typed digit.
    // It is selected so that the first digit key replaces it.
    txtCantidad->setText(m_inicial.isEmpty() && m_modo != kModoTelefono ? QStringLiteral("0") : m_inicial);
    txtCantidad->selectAll();
    if (m_app.state<AjustesRestricciones>().NoNegativosCant)
        Aceptarr[Signo]->hide();
}

std::optional<double> FrmCambiaCantidad::leeNumero(const QString &texto) const
{
    if (m_app.state<ParametrosMoneda>().ComaDecimal)
        return fmt::parseNumber(texto);
    QString local = texto;
    // The two separators are swapped in a single pass; two replacements one after the other would
    // merge them. "1,234.5" becomes "1.234,5", the form parseNumber() reads.
    for (QChar &c : local) {
        if (c == u'.')
            c = u',';
        else if (c == u',')
            c = u'.';
    }
    return fmt::parseNumber(local);
}

// The way back from leeNumero() for the decimal separator: with ComaDecimal off, "12,5" is written
// as "12.5".
QString FrmCambiaCantidad::escribeNumero(double valor) const
{
    QString texto = fmt::formatNumber(valor, QString());
    if (!m_app.state<ParametrosMoneda>().ComaDecimal)
        texto.replace(u',', u'.');
    return texto;
}

void FrmCambiaCantidad::ponEntrada(const QString &texto)
{
    txtCantidad->setText(texto);
}

// Any selection, even a partial one, makes the key replace the whole entry: a selected "0"
// followed by 7 gives "7", not "07".
void FrmCambiaCantidad::pulsaNumero(int digito)
{
    const QString tecla = QString::number(digito);
    ponEntrada(txtCantidad->hasSelectedText() ? tecla : txtCantidad->text() + tecla);
}

void FrmCambiaCantidad::pulsaSeparador()
{
    const QString separador = m_app.state<ParametrosMoneda>().ComaDecimal ? QStringLiteral(",")
                                                                             : QStringLiteral(".");
    ponEntrada(txtCantidad->hasSelectedText() ? separador : txtCantidad->text() + separador);
}

// The finite test also turns away NaN and infinity. 99999999.99 passes with either sign; 100000000
// does not.
bool CantidadAdmitida(double valor)
{
    return std::isfinite(valor) && std::fabs(valor) <= kMayorCantidadTeclado;
}

// Drops the last character whether or not text is selected: a selected "120" becomes "12".
void FrmCambiaCantidad::pulsaRetroceso()
{
    const QString texto = txtCantidad->text();
    if (!texto.isEmpty())
        ponEntrada(texto.left(texto.size() - 1));
}

// On an empty entry it starts a negative number. A positive entry keeps its typed text behind the
// minus; a negative or zero one is rewritten from its absolute value, so "-3" becomes "3" and "0"
// never becomes "-0". Text that is no number, such as a lone "-", is left alone.
void FrmCambiaCantidad::pulsaSigno()
{
    const QString texto = txtCantidad->text();
    if (texto.isEmpty()) {
        ponEntrada(QStringLiteral("-"));
        return;
    }
    const std::optional<double> valor = leeNumero(texto);
    if (!valor)
        return;
    if (*valor > 0)
        ponEntrada(u'-' + texto);
    else
        ponEntrada(escribeNumero(std::fabs(*valor)));
}

// Reached from the accept key, the keyboard, a press on the weight and accept(). A refused entry
// leaves the keypad open with the text selected and m_resultado untouched.
void FrmCambiaCantidad::pasoAceptar()
{
    const QString texto = txtCantidad->text();
    if (m_modo == kModoTelefono) {
        // An empty text has no character to fail the test, so an empty telephone is accepted.
        if (std::any_of(texto.begin(), texto.end(), [](QChar c) { return !c.isDigit(); })) {
            Aviso(m_app, QStringLiteral("Un teléfono lleva solo cifras"));
            txtCantidad->selectAll();
            return;
        }
        m_resultado = ResultadoCambiaCantidad{};
        m_resultado.Aceptado = true;
        m_resultado.Valor = texto;
        // QDialog::done() is called directly: accept() is overridden to run this very method and
        // would recurse.
        QDialog::done(QDialog::Accepted);
        return;
    }
    const std::optional<double> valor = leeNumero(texto);
    if (!valor) {
        txtCantidad->selectAll();
        return;
    }
    // The plain keypad also takes codes and document numbers of any length.
    if (!m_sencillo && !CantidadAdmitida(*valor)) {
        Aviso(m_app, QStringLiteral("La cantidad no puede pasar de ") + FormateaDosDecimales(kMayorCantidadTeclado));
        txtCantidad->selectAll();
        return;
    }
    m_resultado = ResultadoCambiaCantidad{};
    m_resultado.Aceptado = true;
    // A saved quantity means the unit-price key was used, so the entry now holds the price. With
    // "3" saved and "2,5" typed, Valor is "3" and PrecioUnitario is "2,5"; the price also goes to
    // the sale state and the scale before the keypad closes.
    if (CantidadGuardada.isEmpty()) {
        m_resultado.Valor = texto;
    } else {
        m_resultado.Valor = CantidadGuardada;
        m_resultado.PrecioUnitario = texto;
        m_app.state<EstadoVenta>().PonPrecioUnitarioActual(texto);
        LeePesoBalanzaRegistro(m_app, texto);
    }
    QDialog::done(QDialog::Accepted);
}

// Gives back the starting value whatever was typed, and drops a quantity saved by the unit-price
// key.
void FrmCambiaCantidad::pasoCancelar()
{
    m_resultado = ResultadoCambiaCantidad{};
    m_resultado.Cancelado = true;
    m_resultado.Valor = m_inicial;
    QDialog::done(QDialog::Rejected);
}

namespace {

// Teclado selects the full or plain form. The keypad lives only for this call, so the answer is
// copied out before it is destroyed.
template<typename Teclado>
ResultadoCambiaCantidad pideEnTeclado(App &app, QWidget *parent, const QString &titulo, const QString &inicial,
                                      const QString &modo, const QString &precioUnidad = QString())
{
    Teclado teclado(app, parent);
    teclado.Pregunta(titulo, inicial, modo, precioUnidad);
    const int codigo = app.dialogs().show(teclado);
    ResultadoCambiaCantidad r = teclado.Resultado();
    // Closed as accepted by other means than its keys (a script): the entry
    // as it stands, unchecked, or the starting value when left as shown.
    if (!r.Aceptado && !r.Cancelado && codigo == QDialog::Accepted) {
        r.Aceptado = true;
        // Repeats the "0" that muestraEntrada() shows for an empty start. If that "0" is still
        // there, Valor stays "" as the caller gave it.
        const QString mostrado = inicial.isEmpty() ? QStringLiteral("0") : inicial;
        if (teclado.txtCantidad->text() != mostrado)
            r.Valor = teclado.txtCantidad->text();
    }
    return r;
}

} // namespace

ResultadoCambiaCantidad FrmCambiaCantidad::pide(App &app, QWidget *parent, const QString &titulo,
                                                const QString &inicial, const QString &modo,
                                                const QString &precioUnidad)
{
    return pideEnTeclado<FrmCambiaCantidad>(app, parent, titulo, inicial, modo, precioUnidad);
}

ResultadoCambiaCantidad FrmCambiaCantidad2::pide(App &app, QWidget *parent, const QString &titulo,
                                                 const QString &inicial, const QString &modo)
{
    return pideEnTeclado<FrmCambiaCantidad2>(app, parent, titulo, inicial, modo);
}

void FrmCambiaCantidad::accept()
{
    pasoAceptar();
}

// By QDialog's default Escape and closing the window also end here, so they count as cancelling.
void FrmCambiaCantidad::reject()
{
    pasoCancelar();
}

// Divides the price by one plus the default rate: with a floating-point IvaDefecto of 21, 121
// becomes 100. The result keeps three decimals when EsTienda is set and two otherwise. It works on
// the entry as it stands, so a second press divides again.
void FrmCambiaCantidad::quitaImpuesto()
{
    const std::optional<double> valor = leeNumero(txtCantidad->text());
    if (!valor)
        return;
    const double sinImpuesto = *valor / (1 + m_app.state<EstadoVenta>().IvaDefecto / 100);
    const double redondeado = m_app.state<ParametrosPantallaVentas>().EsTienda ? RedondeaTresDecimales(sinImpuesto)
                                                                         : RedondeaDosDecimales(sinImpuesto);
    ponEntrada(escribeNumero(redondeado));
}

// Only copies the weight into the entry, which can still be edited; pulsaPeso() copies it and
// accepts at once.
void FrmCambiaCantidad::recuperaPeso()
{
    ponEntrada(Label7->caption());
}

// Moves the keypad from quantity to unit price: the quantity is put aside, the entry is emptied
// for the price, and pasoAceptar() later returns both.
void FrmCambiaCantidad::precioUnitario()
{
    // With this scale type a positive weight on display replaces whatever quantity was typed,
    // before the entry is checked and saved.
    const std::optional<double> tipoBalanza = fmt::parseNumber(m_app.state<AjustesDispositivos>().BalanzaTipo);
    const std::optional<double> peso = fmt::parseNumber(Label7->caption());
    if (tipoBalanza && *tipoBalanza == 5 && peso && *peso > 0)
        ponEntrada(Label7->caption());
    // The quantity must be a number: without one, the price typed next
    // would come back as the quantity.
    if (!leeNumero(txtCantidad->text())) {
        txtCantidad->selectAll();
        return;
    }
    CantidadGuardada = txtCantidad->text();
    ponEntrada(QString());
    // Disabled so that a second press cannot save the price over the quantity.
    Command3->setEnabled(false);
    // An offered price is filled in and selected, so it can be accepted as is or typed over;
    // without one the entry stays empty.
    if (fmt::parseNumber(m_precioUnidad)) {
        ponEntrada(FormateaTextoTresDecimales(m_app, m_precioUnidad));
        txtCantidad->selectAll();
    }
    lblTitulo->setText(QStringLiteral("Precio unidad"));
}

void FrmCambiaCantidad::pulsaPeso()
{
    if (!fmt::parseNumber(Label7->caption()))
        return;
    ponEntrada(Label7->caption());
    pasoAceptar();
}

// A caption that is no number changes nothing. A positive weight shows the display and the recover
// key; zero or a negative weight hides both.
void FrmCambiaCantidad::cambiaPeso(const QString &texto)
{
    const std::optional<double> peso = fmt::parseNumber(texto);
    if (!peso)
        return;
    if (*peso > 0) {
        Label7->setEnabled(true);
        Label7->show();
        Command2->show();
    } else {
        Label7->hide();
        Command2->hide();
    }
}

// Only key presses on the entry are taken over. They go to FiltraTeclaNumerica() with
// pasoAceptar() as its callback, and its return value tells Qt whether the press stops here.
bool FrmCambiaCantidad::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != txtCantidad || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    return ui::FiltraTeclaNumerica(*static_cast<QKeyEvent *>(event), true, [this] { pasoAceptar(); });
}

void FrmCambiaCantidad::showEvent(QShowEvent *event)
{
    // Loading waits for the first showing so that Pregunta() and the flags, set after
    // construction, are already in place.
    if (!m_loaded) {
        m_loaded = true;
        load();
    }
    // The plain keypad is never registered, so no scale weight reaches it and its hidden Label7
    // stays hidden.
    if (!m_sencillo) {
        m_app.state<EstadoFrmCambiaCantidad>().Abierto = this;
    }
    QDialog::showEvent(event);
}

void FrmCambiaCantidad::hideEvent(QHideEvent *event)
{
    // Both hold for one showing only, however it ends.
    NoNegativos = false;
    Nofoco = false;
    auto &estado = m_app.state<EstadoFrmCambiaCantidad>();
    // Cleared only if it still points here, since another full keypad opened meanwhile may have
    // taken the place.
    if (estado.Abierto == this)
        estado.Abierto = nullptr;
    QDialog::hideEvent(event);
}

// Returns null when no full keypad is open, when it is hidden, or when another modal window, such
// as a notice, is in front. A weight arriving then is not written into it.
FrmCambiaCantidad *FrmCambiaCantidadActiva(App &app)
{
    FrmCambiaCantidad *teclado = app.state<EstadoFrmCambiaCantidad>().Abierto;
    if (!teclado || !teclado->isVisible())
        return nullptr;
    const QWidget *modal = QApplication::activeModalWidget();
    return modal == nullptr || modal == teclado ? teclado : nullptr;
}

void MuestraPesoEnTeclado(App &app, const QString &peso, std::optional<bool> estable)
{
    FrmCambiaCantidad *teclado = FrmCambiaCantidadActiva(app);
    if (!teclado)
        return;
    // The caption goes first: a positive weight makes cambiaPeso() enable Label7, and `estable`
    // must have the last word. In the other order an unstable weight would end up enabled and
    // could be pressed.
    teclado->Label7->setCaption(peso);
    if (estable)
        teclado->Label7->setEnabled(*estable);
}

namespace {

// Holds no keypad of its own; the one in use is looked up at each weight, so the service can
// outlive any keypad.
class PesoEnTecladoActivo final : public PesoEnTeclado
{
public:
    void MuestraPeso(App &app, const QString &peso, std::optional<bool> estable) override
    {
        MuestraPesoEnTeclado(app, peso, estable);
    }
};

} // namespace

void RegistraPesoEnTeclado(App &app)
{
    RegistraServicio<PesoEnTeclado>(app, std::make_shared<PesoEnTecladoActivo>());
}

namespace {

// One prompt of the preparation time: asks again while the value, as a
// whole number, is outside 0..maximo. A value that is no number counts as 0
// and voids the whole answer.
int pideParteHora(App &app, const QString &inicial, const QString &titulo, bool sinNegativos, int maximo,
                  bool &nulo)
{
    for (;;) {
        // Set again on each turn, because hiding the keypad clears the flag.
        if (sinNegativos)
            app.state<EstadoFrmCambiaCantidad>().NoNegativos = true;
        const std::optional<double> leido = fmt::parseNumber(
            FrmCambiaCantidad::pide(app, nullptr, titulo, inicial).Valor);
        // `nulo` stays set through any repeated question. Cancelling does not set it: Valor is
        // then the starting value, so the time from the clock is taken.
        if (!leido)
            nulo = true;
        // Judged as a number first: only a value in range becomes an int.
        const double redondeado = fmt::roundHalfAway(leido.value_or(0), 0);
        // For minutes 59.4 gives 59, while 59.5 rounds to 60 and is asked again.
        if (redondeado >= 0 && redondeado <= maximo)
            return static_cast<int>(redondeado);
    }
}

} // namespace

std::optional<QString> PideHoraPreparacion(App &app)
{
    // The clock is read once, so the proposed hour and minute belong to the same moment even if
    // the first answer takes a while.
    const QTime ahora = app.clock().time();
    bool nulo = false;
    const int hora = pideParteHora(app, ahora.toString(QStringLiteral("HH")), QStringLiteral("Hora Preparación"),
                                   true, 23, nulo);
    // The sign key may remain for the minutes; a negative answer that rounds below 0 is simply
    // asked again.
    const int minuto = pideParteHora(app, ahora.toString(QStringLiteral("mm")), QStringLiteral("Minutos"), false,
                                     59, nulo);
    // Checked after both questions, so the minutes are asked even when the hour was no number.
    // Otherwise 7 and 5 give "07:05".
    if (nulo)
        return std::nullopt;
    return QTime(hora, minuto).toString(QStringLiteral("HH:mm"));
}

} // namespace tpv
