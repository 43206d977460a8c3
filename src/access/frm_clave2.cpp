#include "access/frm_clave2.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace tpv {

namespace {

constexpr int kTeclaFrmClave2 = 96;
constexpr int kHuecoFrmClave2 = 8;

QRect celdaFrmClave2(int fila, int columna, int filas)
{
    return QRect(kHuecoFrmClave2 + columna * (kTeclaFrmClave2 + kHuecoFrmClave2), kHuecoFrmClave2 + fila * (kTeclaFrmClave2 + kHuecoFrmClave2), kTeclaFrmClave2,
                 filas * kTeclaFrmClave2 + (filas - 1) * kHuecoFrmClave2);
}

} // namespace

FrmClave2::FrmClave2(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmClave2"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    ui::applyDialogStyle(*this, ui::kKeypadBackground);
    resize(1024, 768);

    Label2 = new QLabel(QStringLiteral("Código de Operador:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(ui::dialogFont(18, true));
    Label2->setStyleSheet(QStringLiteral("color: white;"));
    Label2->setWordWrap(true);

    Text1 = ui::Nombrado<ui::TouchEdit>(this, QStringLiteral("Text1"));
    Text1->setAlignment(Qt::AlignCenter);
    Text1->setFont(ui::dialogFont(26, true));
    Text1->setMaxLength(50);
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 35;"));

    Teclas = ui::Nombrado<QFrame>(this, QStringLiteral("Teclas"));
    Teclas->resize(4 * kTeclaFrmClave2 + 5 * kHuecoFrmClave2, 4 * kTeclaFrmClave2 + 5 * kHuecoFrmClave2);
    auto tecla = [this](const QString &base, int indice, const QRect &donde) {
        auto *b = new ui::TouchButton(Teclas);
        b->setObjectName(ui::indexedName(base, indice));
        b->setGeometry(donde);
        return b;
    };
    const QString numeros = QStringLiteral("Numeros");
    Numeros[0] = tecla(numeros, 0, celdaFrmClave2(3, 0, 1));
    for (int d = 1; d <= 9; ++d)
        Numeros[size_t(d)] = tecla(numeros, d, celdaFrmClave2(2 - (d - 1) / 3, (d - 1) % 3, 1));
    const QString aceptarr = QStringLiteral("Aceptarr");
    Aceptarr[3] = tecla(aceptarr, 3, celdaFrmClave2(0, 3, 1));
    Aceptarr[1] = tecla(aceptarr, 1, celdaFrmClave2(1, 3, 1));
    Aceptarr[0] = tecla(aceptarr, 0, celdaFrmClave2(2, 3, 2));

    for (int d = 0; d <= 9; ++d)
        connect(Numeros[size_t(d)], &ui::TouchButton::clicked, this, [this, d] { pulsaNumero(d); });
    connect(Aceptarr[0], &ui::TouchButton::clicked, this, &FrmClave2::accept);
    connect(Aceptarr[1], &ui::TouchButton::clicked, this, [this] { Text1->clear(); });
    connect(Aceptarr[3], &ui::TouchButton::clicked, this, &FrmClave2::reject);
}

void FrmClave2::showEvent(QShowEvent *event)
{
    if (!m_cargado) {
        m_cargado = true;
        ui::CargaImagenesTeclado(*this);
        Aceptarr[3]->setPicture(ui::FrmDibujosMesas::numeros(13));
        Label2->setText(m_app.state<EstadoDialogos>().TextoMensaje);
        setWindowState(windowState() | Qt::WindowMaximized);
        Text1->setFocus();
    }
    QDialog::showEvent(event);
}

void FrmClave2::resizeEvent(QResizeEvent *event)
{
    // The keys at the top edge, from half the width; the prompt and the
    // entry in the left half.
    const int mitad = width() / 2;
    Teclas->move(mitad, 0);
    Label2->setGeometry(20, 40, mitad - 40, 120);
    Text1->setGeometry(20, 180, mitad - 40, 64);
    QDialog::resizeEvent(event);
}

void FrmClave2::pulsaNumero(int digito)
{
    const QString tecla = QString::number(digito);
    Text1->setText(Text1->hasSelectedText() ? tecla : Text1->text() + tecla);
    Text1->setCursorPosition(int(Text1->text().size()));
}

void FrmClave2::MarcaOperadorTarjetas()
{
    accept();
}

void FrmClave2::accept()
{
    m_codigo = Text1->text();
    QDialog::done(QDialog::Accepted);
}

void FrmClave2::reject()
{
    m_codigo.reset();
    QDialog::done(QDialog::Rejected);
}

void FrmClave2::keyPressEvent(QKeyEvent *event)
{
    // Enter does not accept and Escape does not cancel: only the keys do.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tpv
