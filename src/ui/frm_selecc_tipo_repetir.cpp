/*
 * Offers four touch buttons in a row and keeps the choice as a short text code. The three document
 * buttons go through elige(), which stores the code and accepts; the fourth goes straight to
 * reject() and leaves the result empty. The result is therefore to be read after the dialog has
 * closed.
 */
#include "ui/frm_selecc_tipo_repetir.h"

#include "core/app.h"
#include "state/parametros_documentos.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/ventana_dialogo.h"

#include <QLabel>

namespace tpv {

FrmSeleccTipoRepetir::FrmSeleccTipoRepetir(App &app, QWidget *parent)
    : QDialog(parent)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmSeleccTipoRepetir"), QStringLiteral("Repetir documento"));
    resize(ui::twips(8040), ui::twips(3300));
    LblMensaje = ui::TextoDialogo(*this, QStringLiteral("LblMensaje"),
                                  QStringLiteral("Seleccione el tipo de documento que desea repetir"),
                                  ui::twipsRect(150, 100, 7740, 600));
    LblMensaje->setAlignment(Qt::AlignCenter);
    LblMensaje->setFont(ui::dialogFont(12, true));

    const auto boton = [this](const char *nombre, const QString &texto, int columna, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        // Columns are 1950 twips apart, a width of 1800 plus a gap of 150: column 3 starts at 6000
        // twips, pixel 400, and is 120 pixels wide.
        b->setGeometry(ui::twipsRect(150 + columna * 1950, 900, 1800, 2100));
        b->setFont(ui::dialogFont(11, true));
        b->setPicture(dibujo);
        return b;
    };
    const auto &pd = app.state<ParametrosDocumentos>();
    Command1 = boton("Command1", pd.TextoDocT, 0, ui::FrmDibujosMesas::NuevosimagenBotones128(3));
    Command2 = boton("Command2", pd.TextoDocF, 1, ui::FrmDibujosMesas::NuevosimagenBotones128(3));
    Command3 = boton("Command3", pd.TextoDocA, 2, ui::FrmDibujosMesas::NuevosimagenBotones128(3));
    Command4 = boton("Command4", QStringLiteral("Salir"), 3, ui::FrmDibujosMesas::ImageList48(1));

    connect(Command1, &QAbstractButton::clicked, this, [this] { elige(QStringLiteral("1")); });
    connect(Command2, &QAbstractButton::clicked, this, [this] { elige(QStringLiteral("2")); });
    connect(Command3, &QAbstractButton::clicked, this, [this] { elige(QStringLiteral("3")); });
    connect(Command4, &QAbstractButton::clicked, this, &QDialog::reject);
}

void FrmSeleccTipoRepetir::elige(const QString &valor)
{
    // Stored before accept(), since closing the dialog hands control back to whoever waits for the
    // result.
    m_resultado = valor;
    accept();
}

} // namespace tpv
