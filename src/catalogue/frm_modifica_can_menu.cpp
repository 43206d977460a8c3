/*
 * Edits one number as text and turns it into a whole number when a key needs it. The digit keys
 * change the text through pulsaDigito(), while the plus, minus and accept keys read it with
 * NumeroInicial(). accept() stores the number in m_cantidad, and the caller collects it through
 * Resultado() after the dialog has closed.
 */
#include "catalogue/frm_modifica_can_menu.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <optional>

namespace tpv {

std::optional<long long> NumeroInicial(const QString &texto)
{
    qsizetype n = 0;
    // At most 15 digits are read, so the value fits a long long and the conversion cannot
    // overflow. "12,7" stops at the comma and gives 12; ",5" has no leading digit and gives
    // nullopt, not 0.
    while (n < texto.size() && n < 15 && texto.at(n).isDigit())
        ++n;
    if (n == 0)
        return std::nullopt;
    return texto.left(n).toLongLong();
}

FrmModificaCanMenu::FrmModificaCanMenu(App &app, const QString &titulo, const QString &inicial, QWidget *parent)
    : QDialog(parent)
    , lblTitulo(new QLabel(this))
    , txtCantidad(new QLineEdit(this))
    , Aceptar2(new ui::TouchButton(QStringLiteral("Aceptar"), this))
    , Cancelar(new ui::TouchButton(QStringLiteral("Cancelar"), this))
    , Aceptarr(new ui::TouchButton(QStringLiteral("C"), this))
    , cmdMas(new ui::TouchButton(QStringLiteral("+"), this))
    , CmdMenos(new ui::TouchButton(QStringLiteral("-"), this))
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmModificaCanMenu"));
    ui::NombraObjetos({{Aceptar2, "Aceptar2"}, {Cancelar, "Cancelar"}, {Aceptarr, "Aceptarr"}, {cmdMas, "cmdMas"},
                       {CmdMenos, "CmdMenos"}, {txtCantidad, "txtCantidad"}});
    // Only digits and the comma reach the box.
    txtCantidad->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), this));
    ui::AgrandaLetra(*txtCantidad, 20);
    lblTitulo->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblTitulo);
    layout->addWidget(txtCantidad);
    auto *teclas = new QGridLayout;
    for (int d = 0; d <= 9; ++d) {
        auto *b = new ui::TouchButton(QString::number(d), this);
        b->setObjectName(QStringLiteral("Numeros(%1)").arg(d * 10));
        b->setMinimumSize(70, 60);
        Numeros[size_t(d)] = b;
        connect(b, &QAbstractButton::clicked, this, [this, d] { pulsaDigito(d); });
        // Keys 1 to 9 lie as on a calculator: 7 goes to row 0, column 0 and 3 to row 2, column 2.
        // The formula would give the 0 a negative column, so it has its own place below the 2.
        if (d == 0)
            teclas->addWidget(b, 3, 1);
        else
            teclas->addWidget(b, (9 - d) / 3, (d - 1) % 3);
    }
    teclas->addWidget(Aceptarr, 3, 0);
    teclas->addWidget(cmdMas, 0, 3);
    teclas->addWidget(CmdMenos, 1, 3);
    teclas->addWidget(Aceptar2, 2, 3);
    teclas->addWidget(Cancelar, 3, 3);
    layout->addLayout(teclas);

    connect(Aceptar2, &QAbstractButton::clicked, this, &FrmModificaCanMenu::accept);
    connect(Cancelar, &QAbstractButton::clicked, this, &FrmModificaCanMenu::reject);
    connect(txtCantidad, &QLineEdit::returnPressed, this, &FrmModificaCanMenu::accept);
    connect(Aceptarr, &QAbstractButton::clicked, this, [this] {
        if (!txtCantidad->text().isEmpty())
            txtCantidad->setText(QStringLiteral("0"));
    });
    // A step works on the whole part: "2,5" becomes 3. A text that starts with no digit counts as
    // 0 and becomes 1.
    connect(cmdMas, &QAbstractButton::clicked, this, [this] {
        const auto n = NumeroInicial(txtCantidad->text());
        txtCantidad->setText(txtCantidad->text().isEmpty() ? QStringLiteral("1") : QString::number(n.value_or(0) + 1));
    });
    connect(CmdMenos, &QAbstractButton::clicked, this, [this] {
        if (txtCantidad->text().isEmpty()) {
            txtCantidad->setText(QStringLiteral("1"));
            return;
        }
        const long long n = NumeroInicial(txtCantidad->text()).value_or(0);
        // The count stops at 0 and does not go negative; at 0 the text is left as it is.
        if (n > 0)
            txtCantidad->setText(QString::number(n - 1));
    });

    // The keypad's own pictures: each digit key its digit, accept and
    // cancel, clear, and the two steps.
    ui::CargaImagenesTeclado(*this);
    Aceptar2->setPicture(ui::FrmDibujosMesas::ImageList48(45));
    Cancelar->setPicture(ui::FrmDibujosMesas::ImageList48(46));
    Aceptarr->setPicture(ui::FrmDibujosMesas::numeros(14));
    cmdMas->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    CmdMenos->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));

    lblTitulo->setText(titulo);
    txtCantidad->setText(inicial.isEmpty() ? QStringLiteral("0") : inicial);
    // The proposed number is selected so that the first digit replaces it: with 3 shown, 1 and
    // then 2 give 12, not 312.
    txtCantidad->selectAll();
}

void FrmModificaCanMenu::pulsaDigito(int digito)
{
    if (txtCantidad->hasSelectedText()) {
        txtCantidad->setText(QString::number(digito));
        txtCantidad->deselect();
    } else {
        txtCantidad->setText(txtCantidad->text() + QString::number(digito));
    }
}

void FrmModificaCanMenu::accept()
{
    const auto n = NumeroInicial(txtCantidad->text());
    if (!n) {
        // Selecting the refused text lets the next digit replace it.
        txtCantidad->selectAll();
        return;
    }
    m_cantidad = *n;
    QDialog::accept();
}

void FrmModificaCanMenu::reject()
{
    // A number left by an earlier accept is dropped, so Resultado() is empty after a cancel.
    m_cantidad.reset();
    QDialog::reject();
}

} // namespace tpv
