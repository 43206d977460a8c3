/*
 * Shows a small modal chooser and hands back the option whose key was pressed. `pide` builds the
 * dialog, runs it through the application's dialogs and reads the result once it closes; each key
 * stores its option before closing, and that stored value is what `pide` returns.
 */
#include "documents/frm_asocia_albaran_cliente.h"

#include "core/app.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QLabel>

namespace tpv {

FrmAsociaAlbaranCliente::FrmAsociaAlbaranCliente(App &, QWidget *parent)
    : QDialog(parent)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmAsociaAlbaranCliente"),
                               QStringLiteral("Opciones con clientes"));
    resize(ui::twips(11150), ui::twips(2400));
    // The frameless window shows no title bar: the title is a label of its own.
    Label1 = ui::TextoDialogo(*this, QStringLiteral("Label1"), QStringLiteral("Opciones con clientes"),
                              ui::twipsRect(150, 100, 10850, 450));
    Label1->setAlignment(Qt::AlignCenter);
    auto boton = [this](const char *nombre, const QString &texto, int columna, std::optional<OpcionClientes> opcion) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        // Each step of 2750 is a key of 2600 plus a gap of 150. The fourth key starts at 8400 and
        // ends at 11000, leaving the same 150 margin inside the width of 11150.
        b->setGeometry(ui::twipsRect(150 + columna * 2750, 750, 2600, 1500));
        // `opcion` is captured by value, since the click comes after this helper has returned.
        connect(b, &QAbstractButton::clicked, this, [this, opcion] {
            m_resultado = opcion;
            if (!opcion) {
                reject();
                return;
            }
            accept();
        });
        return b;
    };
    Command1 = boton("Command1", QStringLiteral("Asocia albarán cliente"), 0, OpcionClientes::AlbaranMesa);
    SonicClickUltra1 = boton("SonicClickUltra1", QStringLiteral("Asocia cliente"), 1, OpcionClientes::ClienteVenta);
    SonicClickUltra2 = boton("SonicClickUltra2", QStringLiteral("Otras operaciones"), 2, OpcionClientes::OtrasOperaciones);
    Command3 = boton("Command3", QStringLiteral("Salir"), 3, std::nullopt);
    for (ui::TouchButton *b : {Command1, SonicClickUltra1, SonicClickUltra2})
        b->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(3));
    Command3->setPicture(ui::FrmDibujosMesas::ImageList48(34));
}

std::optional<OpcionClientes> FrmAsociaAlbaranCliente::pide(App &app, QWidget *parent)
{
    FrmAsociaAlbaranCliente pantalla(app, parent);
    if (app.dialogs().show(pantalla) != QDialog::Accepted)
        return std::nullopt;
    // Returned as a copy, because Resultado() refers to a member of the local dialog.
    return pantalla.Resultado();
}

} // namespace tpv
