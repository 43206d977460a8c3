/*
 * Runs the fuel sale dialog and works out its money in cents. A press on a box reaches
 * eventFilter, which calls that box's click method; the method asks for a value, checks it, writes
 * it and lets recalcula fill in the coupled box. The flag m_porPagado records whether litres or
 * amount was entered last, and importes reads the boxes in that direction for both recalcula and
 * accept, so the figures shown and sold come from one calculation. The dialog ends either with a
 * sale, from accept, or with a new price, from Text1_Click.
 */
#include "sales/frm_gasolina.h"

#include "access/frm_apertura_sesion.h"
#include "rights/grupos_usuarios.h"
#include "core/app.h"
#include "core/avisos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "customers/frm_nuevo_cliente.h"
#include "platform/vb_format.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace tpv {

namespace {

// The trailing notes give the same colours with the blue byte first; the constants have red first,
// as QRgb wants.
constexpr QRgb kFondoConFoco = 0xFFFFC0;  // &HC0FFFF
constexpr QRgb kFondoSinFoco = 0xFFFF80;  // &H80FFFF

// Read-only stops typing but not mouse or focus events, and those are what eventFilter works with.
QLineEdit *campo(QWidget *padre, const char *nombre)
{
    auto *e = new QLineEdit(padre);
    e->setObjectName(QString::fromLatin1(nombre));
    e->setReadOnly(true);
    e->setMinimumHeight(40);
    return e;
}

void ponFondo(QLineEdit *e, QRgb color)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Base, QColor::fromRgb(color));
    e->setPalette(p);
}

} // namespace

// With 20 litres at 1.50 and 0.10 off: fuel 3000 cents, discount -200, paid 2800. Each line is
// rounded on its own and the total is their sum, so the lines always add up to it. The discount's
// sign does not matter.
ImportesGasolina ImportesPorLitros(double litros, double precio, double descuentoLitro)
{
    ImportesGasolina r;
    r.Litros = litros;
    r.Combustible = ImporteLinea(litros, precio);
    r.Descuento = descuentoLitro != 0 ? ImporteLinea(litros, -std::abs(descuentoLitro)) : 0;
    r.Pagado = r.Combustible + r.Descuento;
    return r;
}

// The inverse of ImportesPorLitros. Paying 1000 cents at 1.50 with 0.10 off buys 10 / 1.40 =
// 7.142857 litres; the fuel line is 1071 and the discount -71.
std::optional<ImportesGasolina> ImportesPorPagado(Centimos pagado, double precio, double descuentoLitro)
{
    const double divisor = precio - std::abs(descuentoLitro);
    // Also stops a division by zero, as when the price box cannot be read and counts as 0.
    if (divisor <= 0)
        return std::nullopt;
    ImportesGasolina r;
    r.Litros = DeCentimos(pagado) / divisor;
    r.Pagado = pagado;
    // Without discount the amount is taken as it is, since multiplying the litres back could
    // differ by a cent. With it, the discount line below is the remainder and absorbs the
    // rounding.
    r.Combustible = descuentoLitro != 0 ? ImporteLinea(r.Litros, precio) : pagado;
    r.Descuento = pagado - r.Combustible;
    return r;
}

FrmGasolina::FrmGasolina(App &app, const QString &titulo, const QString &codigo, const QString &precio,
                         QWidget *parent)
    : DialogoConstructor(app, QStringLiteral("FrmGasolina"), QString(), parent)
    , Label1(lblTitulo)
    , CodigoArticulo(codigo)
    , m_titulo(titulo)
    , m_precio(precio)
{
    auto *rejilla = new QGridLayout(Area);
    txtCantidad = campo(Area, "txtCantidad");
    Text1 = campo(Area, "Text1");
    Text2 = campo(Area, "Text2");
    Text3 = campo(Area, "Text3");
    Text4 = campo(Area, "Text4");
    Check1 = new QCheckBox(QStringLiteral("Aplicar descuento"), Area);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command1 = new ui::TouchButton(QStringLiteral("Borrar"), Area);
    Command1->setObjectName(QStringLiteral("Command1"));
    const auto etiqueta = [this](const QString &texto) { return new QLabel(texto, Area); };
    rejilla->addWidget(etiqueta(QStringLiteral("Cantidad")), 0, 0);
    rejilla->addWidget(etiqueta(QStringLiteral("Precio Litro")), 0, 2);
    rejilla->addWidget(etiqueta(QStringLiteral("Pagado")), 0, 4);
    rejilla->addWidget(txtCantidad, 1, 0);
    rejilla->addWidget(etiqueta(QStringLiteral("x")), 1, 1);
    rejilla->addWidget(Text1, 1, 2);
    rejilla->addWidget(etiqueta(QStringLiteral("=")), 1, 3);
    rejilla->addWidget(Text2, 1, 4);
    rejilla->addWidget(etiqueta(QStringLiteral("Importe € Litro Dto")), 2, 2);
    rejilla->addWidget(etiqueta(QStringLiteral("Matricula")), 2, 4);
    rejilla->addWidget(Check1, 3, 0);
    rejilla->addWidget(Text4, 3, 2);
    rejilla->addWidget(Text3, 3, 4);
    rejilla->addWidget(Command1, 3, 5);

    // Slots 1 and 2 have no button here; code that walks this array must allow for the nulls.
    Aceptarr[0] = fpAceptar;
    Aceptarr[1] = nullptr;
    Aceptarr[2] = nullptr;
    Aceptarr[3] = fpSalir;
    fpSalir->setText(QStringLiteral("Cancelar"));
    fpSalir->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    fpAceptar->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    Command1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones48(10));

    // Text4 is left out: a press on it opens nothing, and its value changes only through
    // Check1_Click, behind the privileged code.
    for (QLineEdit *e : {txtCantidad, Text1, Text2, Text3})
        e->installEventFilter(this);
    // The clicked signal is not emitted by setChecked, so loading the box or putting it back after
    // a refusal does not ask for the code again.
    connect(Check1, &QCheckBox::clicked, this, &FrmGasolina::Check1_Click);
    connect(Command1, &QAbstractButton::clicked, this, &FrmGasolina::Command1_Click);
}

// The dialog lives on the stack, so the answer is returned as a copy before it is destroyed.
ResultadoGasolina FrmGasolina::pide(App &app, QWidget *parent, const QString &titulo, const QString &codigo,
                                    const QString &precio)
{
    FrmGasolina f(app, titulo, codigo, precio, parent);
    app.dialogs().show(f);
    return f.Resultado();
}

void FrmGasolina::showEvent(QShowEvent *event)
{
    // The values are loaded at the first showing only; showing the dialog again must not wipe what
    // has been entered.
    if (!m_cargado) {
        m_cargado = true;
        carga();
    }
    DialogoConstructor::showEvent(event);
}

void FrmGasolina::carga()
{
    Cargando = true;
    Label1->setText(m_titulo);
    Text1->setText(m_precio);
    Text3->clear();
    txtCantidad->clear();
    Text2->clear();
    Text4->setText(kDescuentoGasolina.lee(m_app));
    // Any stored value other than "NO" opens the dialog with the discount applied.
    Check1->setChecked(kDescuentoGasolinaActivo.lee(m_app) != u"NO");
    m_porPagado = false;
    Cargando = false;
}

// Only line edits are handled here; other objects go to the base class. The release is swallowed
// once its click method has run, while focus events just change the background and carry on.
bool FrmGasolina::eventFilter(QObject *watched, QEvent *event)
{
    auto *e = qobject_cast<QLineEdit *>(watched);
    if (!e)
        return DialogoConstructor::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (e == txtCantidad)
            txtCantidad_Click();
        else if (e == Text2)
            Text2_Click();
        else if (e == Text1)
            Text1_Click();
        else if (e == Text3)
            Text3_Click();
        return true;
    case QEvent::FocusIn:
        if (e == txtCantidad || e == Text2)
            ponFondo(e, kFondoConFoco);
        break;
    case QEvent::FocusOut:
        if (e == txtCantidad || e == Text2)
            ponFondo(e, kFondoSinFoco);
        break;
    default:
        break;
    }
    return DialogoConstructor::eventFilter(watched, event);
}

// Text that is not a number counts as price 0, which makes ImportesPorPagado give no result.
double FrmGasolina::precioLitro() const { return fmt::parseNumber(Text1->text()).value_or(0); }

// The box holds a negative number, and the calculations want it positive: -0.10 gives 0.10.
double FrmGasolina::descuentoLitro() const { return std::abs(fmt::parseNumber(Text4->text()).value_or(0)); }

// Hides Aceptar and Cancelar while a keypad is open. A method that hides them must show them again
// before its first return, or the dialog could not be closed with them.
void FrmGasolina::muestraBotones(bool visibles)
{
    Aceptarr[0]->setVisible(visibles);
    Aceptarr[3]->setVisible(visibles);
}

// No value means the keypad was cancelled, which differs from accepted text that may still fail to
// be a number; callers check both.
std::optional<QString> FrmGasolina::teclado(const QString &titulo, const QString &inicio)
{
    const auto r = FrmCambiaCantidad::pide(m_app, this, titulo, inicio);
    if (r.Cancelado)
        return std::nullopt;
    return r.Valor;
}

// The inner block destroys the session form before the user is looked up. An empty code is a
// refusal, and so is a lookup that fails, because the fallback value is false.
bool FrmGasolina::clavePrivilegiada(const QString &titulo)
{
    m_app.state<EstadoDialogos>().TextoMensaje = titulo;
    QString codigo;
    {
        FrmAperturaSesion clave(m_app, this);
        clave.OcultaSalir = true;
        clave.SoloCredencial = true;
        m_app.dialogs().show(clave);
        codigo = clave.Resultado().Respuesta;
    }
    if (codigo.trimmed().isEmpty())
        return false;
    const auto privilegiado = IntentaPaso(m_app, QStringLiteral("FrmGasolina "), [&] { return EsUsuarioPrivilegiado(m_app, codigo); });
    return privilegiado.valorO(false);
}

std::optional<ImportesGasolina> FrmGasolina::importes() const
{
    // An unticked box means no discount, whatever amount Text4 shows.
    const double descuento = Check1->isChecked() ? descuentoLitro() : 0;
    if (m_porPagado) {
        const auto pagado = fmt::parseNumber(Text2->text());
        if (!pagado)
            return std::nullopt;
        return ImportesPorPagado(ACentimos(*pagado), precioLitro(), descuento);
    }
    const auto litros = fmt::parseNumber(txtCantidad->text());
    if (!litros)
        return std::nullopt;
    return ImportesPorLitros(*litros, precioLitro(), descuento);
}

// Writes only the box that was not entered last, so the operator's own figure is never altered. If
// the source box has no number, the other is left as it stands. The litres show more decimals when
// the discount applies.
void FrmGasolina::recalcula()
{
    const auto r = importes();
    if (!r)
        return;
    if (m_porPagado)
        txtCantidad->setText(Check1->isChecked() ? FormateaCuatroDecimalesSegunBase(m_app, r->Litros)
                                                 : FormateaDosDecimales(r->Litros));
    else
        Text2->setText(FormateaCentimos(r->Pagado));
}

void FrmGasolina::txtCantidad_Click()
{
    muestraBotones(false);
    const auto valor = teclado(QStringLiteral("Litros"), txtCantidad->text());
    muestraBotones(true);
    if (!valor)
        return;
    const auto litros = fmt::parseNumber(*valor);
    if (!litros) {
        Aviso(m_app, QStringLiteral("Los litros deben ser un número."));
        return;
    }
    txtCantidad->setText(*valor);
    // Must be set before recalcula, which chooses its direction by it.
    m_porPagado = false;
    // "Pagado" is what the customer pays: the discount off when applied.
    recalcula();
}

void FrmGasolina::Text2_Click()
{
    muestraBotones(false);
    const auto valor = teclado(QStringLiteral("Pagado"), Text2->text());
    muestraBotones(true);
    if (!valor)
        return;
    const auto importe = fmt::parseNumber(*valor);
    if (!importe) {
        Aviso(m_app, QStringLiteral("El importe debe ser un número."));
        return;
    }
    // A trial run before the box is touched: with price 0.10 and discount 0.10 the divisor is 0,
    // and the earlier amount must stay in place.
    if (!ImportesPorPagado(ACentimos(*importe), precioLitro(), Check1->isChecked() ? descuentoLitro() : 0)) {
        Aviso(m_app, QStringLiteral("El precio por litro no permite calcular los litros."));
        return;
    }
    Text2->setText(*valor);
    m_porPagado = true;
    recalcula();
}

// Changes the article's stored price, not just this sale's, and so asks for the privileged code
// first. Cancelling, a bad number or a failed save leaves the dialog open with its boxes
// unchanged.
void FrmGasolina::Text1_Click()
{
    muestraBotones(false);
    const bool permitido = clavePrivilegiada(
        QStringLiteral("Introduzca la clave de Administrador o usuario Avanzado para cambiar el precio"));
    std::optional<QString> valor;
    if (permitido)
        valor = teclado(QStringLiteral("nuevo precio"), Text1->text());
    muestraBotones(true);
    if (!valor)
        return;
    const auto precio = fmt::parseNumber(*valor);
    // Zero is accepted as a price; only a negative or unreadable one is refused.
    if (!precio || *precio < 0) {
        Aviso(m_app, QStringLiteral("El precio no es correcto."));
        return;
    }
    if (!IntentaPaso(m_app, QStringLiteral("CambiaPvpGasolina "), [&] { CambiaPvpGasolina(m_app, CodigoArticulo, *precio); })) {
        Aviso(m_app, QStringLiteral("No se ha podido cambiar el precio."));
        return;
    }
    txtCantidad->clear();
    Text2->clear();
    Text1->setText(*valor);
    // Starting from an empty result makes sure no sale goes along with the new price. The dialog
    // then closes through reject, so the caller learns of the change from NuevoPrecio alone.
    m_resultado = ResultadoGasolina{};
    m_resultado.NuevoPrecio = *valor;
    DialogoConstructor::reject();
}

void FrmGasolina::Check1_Click()
{
    if (Cargando)
        return;
    // The box has already flipped when the click arrives, so this is the state asked for, and a
    // refusal puts back the opposite.
    const bool marcado = Check1->isChecked();
    if (!clavePrivilegiada(
            QStringLiteral("Introduzca la clave de Administrador o usuario Avanzado para activar desactivar descuento"))) {
        Check1->setChecked(!marcado);
        return;
    }
    // The amount is asked for only when switching on. Cancelling the keypad or typing something
    // that is not a number keeps the former amount, and the discount is still switched on.
    if (marcado) {
        if (const auto valor = teclado(QStringLiteral("Nuevo Descuento"), Text4->text())) {
            if (const auto n = fmt::parseNumber(*valor)) {
                // Stored negative whichever sign was typed: 0.10 and -0.10 both give -0.10.
                Text4->setText(fmt::formatNumber(-std::abs(*n), QString()));
                kDescuentoGasolina.guarda(m_app, Text4->text());
            } else {
                Aviso(m_app, QStringLiteral("El descuento debe ser un número."));
            }
        }
    }
    // Saved as a setting, so the next fuel dialog opens with the same choice.
    kDescuentoGasolinaActivo.guarda(m_app, marcado ? QStringLiteral("SI") : QStringLiteral("NO"));
    recalcula();
}

// Spaces at the ends are removed before the cut to ten characters. Cancelling or an empty answer
// keeps the former plate; Command1 is the way to clear it.
void FrmGasolina::Text3_Click()
{
    const auto matricula = FrmNuevoCliente::pide(m_app, this, QStringLiteral("Introduzca matricula"));
    if (matricula && !matricula->isEmpty())
        Text3->setText(matricula->trimmed().left(10));
}

void FrmGasolina::Command1_Click() { Text3->clear(); }

void FrmGasolina::accept()
{
    const std::optional<ImportesGasolina> r = importes();
    // The sale is worked out again from the boxes as they stand. No number, or litres at or below
    // 0, keeps the dialog open.
    if (!r || r->Litros <= 0) {
        Aviso(m_app, QStringLiteral("Introduzca los litros o el importe pagado."));
        return;
    }
    VentaGasolina v;
    // The litres the operator sees in the box, cut to two decimals: an
    // amount paid shows them already rounded, and the line carries those.
    const double litros = fmt::parseNumber(txtCantidad->text()).value_or(r->Litros);
    // Cut, not rounded: 12.349 becomes 12.34. The amount on the next line still comes from the
    // full calculation, so it agrees with the amount paid and is not the cut litres times the
    // price.
    v.Litros = fmt::formatNumber(TruncaDecimales(litros, 2), QString());
    v.Importe = r->Combustible;
    v.Matricula = Text3->text();
    // Without the tick both discount fields keep their empty defaults, so the sale carries no
    // discount line.
    if (Check1->isChecked()) {
        v.Descuento = Text4->text();
        v.ImporteDescuento = r->Descuento;
    }
    m_resultado = ResultadoGasolina{};
    m_resultado.Venta = std::move(v);
    DialogoConstructor::accept();
}

} // namespace tpv
