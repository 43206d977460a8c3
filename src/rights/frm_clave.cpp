#include "rights/frm_clave.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "ui/teclas_numericas.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"

#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>

namespace tpv {

namespace {

constexpr int kAnchoFrmClave = 420;
constexpr int kMargenFrmClave = 10;
constexpr int kHuecoFrmClave = 8;
constexpr int kAnchoTecla = (kAnchoFrmClave - 2 * kMargenFrmClave - 3 * kHuecoFrmClave) / 4;
constexpr int kAltoTeclaFrmClave = 80;
constexpr int kAltoTitulo = 56;
constexpr int kArribaEntrada = kAltoTitulo + 8;
constexpr int kAltoEntrada = 58;
constexpr int kArribaExtra = kArribaEntrada + kAltoEntrada + 8;

enum Tecla { Aceptar = 0, Borrar = 1, Dibujo2 = 2, Dibujo4 = 4 };

} // namespace

FrmClave::FrmClave(App &app, QWidget *parent)
    : FrmClave(app, QStringLiteral("FrmClave"), 0, parent)
{
}

FrmClave::FrmClave(App &app, const QString &nombre, int altoExtra, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(nombre);
    construye(altoExtra);
}

FrmClave::~FrmClave() = default;

void FrmClave::construye(int altoExtra)
{
    const int arribaTeclas = kArribaExtra + altoExtra;
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kAnchoFrmClave, arribaTeclas + 4 * kAltoTeclaFrmClave + 3 * kHuecoFrmClave + kMargenFrmClave);
    ui::applyDialogStyle(*this, ui::kKeypadBackground);

    lblTitulo = ui::TituloBanda(this, QStringLiteral("Contraseña"), {0, 0, kAnchoFrmClave, kAltoTitulo});

    txtCantidad = new ui::TouchEdit(this);
    txtCantidad->setObjectName(QStringLiteral("txtCantidad"));
    txtCantidad->setGeometry(kMargenFrmClave, kArribaEntrada, kAnchoFrmClave - 2 * kMargenFrmClave, kAltoEntrada);
    txtCantidad->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCantidad->setFont(ui::dialogFont(26, true));
    // A password is never shown in clear.
    txtCantidad->setEchoMode(QLineEdit::Password);
    txtCantidad->installEventFilter(this);

    auto celda = [arribaTeclas](int fila, int columna, int filas = 1) {
        return QRect(kMargenFrmClave + columna * (kAnchoTecla + kHuecoFrmClave), arribaTeclas + fila * (kAltoTeclaFrmClave + kHuecoFrmClave),
                     kAnchoTecla, filas * kAltoTeclaFrmClave + (filas - 1) * kHuecoFrmClave);
    };
    auto tecla = [this](const QString &nombre, const QRect &donde) {
        auto *boton = new ui::TouchButton(this);
        boton->setObjectName(nombre);
        boton->setGeometry(donde);
        return boton;
    };
    const QString numeros = QStringLiteral("Numeros");
    Numeros[0] = tecla(ui::indexedName(numeros, 0), celda(3, 0));
    for (int digito = 1; digito <= 9; ++digito)
        Numeros[digito] = tecla(ui::indexedName(numeros, digito), celda(2 - (digito - 1) / 3, (digito - 1) % 3));
    const QString aceptarr = QStringLiteral("Aceptarr");
    Aceptarr[Aceptar] = tecla(ui::indexedName(aceptarr, Aceptar), celda(2, 3, 2));
    Aceptarr[Borrar] = tecla(ui::indexedName(aceptarr, Borrar), celda(1, 3));
    Aceptarr[Dibujo4] = tecla(ui::indexedName(aceptarr, Dibujo4), celda(3, 1));
    Aceptarr[Dibujo2] = tecla(ui::indexedName(aceptarr, Dibujo2), celda(3, 2));
    cmdSalir = tecla(QStringLiteral("cmdSalir"), celda(0, 3));

    for (int digito = 0; digito <= 9; ++digito)
        connect(Numeros[digito], &ui::TouchButton::clicked, this, [this, digito] { pulsaNumero(digito); });
    connect(Aceptarr[Aceptar], &ui::TouchButton::clicked, this, &FrmClave::pasoAceptar);
    connect(Aceptarr[Borrar], &ui::TouchButton::clicked, this, &FrmClave::pulsaBorrar);
    connect(cmdSalir, &ui::TouchButton::clicked, this, &FrmClave::pasoSalir);
}

int FrmClave::arribaExtra() const
{
    return kArribaExtra;
}

bool FrmClave::EsNumerico(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^([0-9]+,?[0-9]*|,[0-9]+)$"));
    return numero.match(texto).hasMatch();
}

void FrmClave::load()
{
    ui::CargaImagenesTeclado(*this);
    cmdSalir->setPicture(ui::FrmDibujosMesas::numeros(13));
    Aceptarr[Dibujo4]->setPicture(ui::FrmDibujosMesas::numeros(11));
    Aceptarr[Dibujo2]->setPicture(ui::FrmDibujosMesas::numeros(12));
    lblTitulo->setText(m_app.state<EstadoDialogos>().TextoMensaje);
    txtCantidad->clear();
    txtCantidad->setCursorPosition(0);
    txtCantidad->setFocus();
}

void FrmClave::pulsaNumero(int digito)
{
    const QString tecla = QString::number(digito);
    txtCantidad->setText(txtCantidad->hasSelectedText() ? tecla : txtCantidad->text() + tecla);
}

void FrmClave::pulsaBorrar()
{
    const QString texto = txtCantidad->text();
    if (!texto.isEmpty())
        txtCantidad->setText(texto.left(texto.size() - 1));
}

void FrmClave::pasoAceptar()
{
    const QString entrada = txtCantidad->text();
    if (!EsNumerico(entrada)) {
        txtCantidad->selectAll();
        return;
    }
    m_respuesta = entrada;
    QDialog::done(QDialog::Accepted);
}

void FrmClave::pasoSalir()
{
    m_respuesta.reset();
    QDialog::done(QDialog::Rejected);
}

void FrmClave::MarcaOperadorTarjetas()
{
    pasoAceptar();
}

void FrmClave::accept()
{
    pasoAceptar();
}

void FrmClave::reject()
{
    pasoSalir();
}

void FrmClave::showEvent(QShowEvent *event)
{
    if (!m_cargado) {
        m_cargado = true;
        load();
    }
    QDialog::showEvent(event);
}

void FrmClave::keyPressEvent(QKeyEvent *event)
{
    // Keys reach only the entry.
    event->accept();
}

bool FrmClave::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != txtCantidad || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    return ui::FiltraTeclaNumerica(*static_cast<QKeyEvent *>(event), false, [this] { pasoAceptar(); });
}

} // namespace tpv
