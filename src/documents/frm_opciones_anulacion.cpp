/*
 * Asks how a document is to be taken back, with a row of four keys that each close the screen with
 * their own number. The constructor builds everything, and one shared handler records the pressed
 * key's number in Eleccion and, as text, in the shared EstadoDialogos. The answer can therefore be
 * read from the dialog or from that state once it has closed.
 */
#include "documents/frm_opciones_anulacion.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QLabel>

namespace tpv {

FrmOpcionesAnulacion::FrmOpcionesAnulacion(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmOpcionesAnulacion"), QStringLiteral("Anulación"));
    resize(ui::twips(11150), ui::twips(4300));
    // Emptied at the start, so a screen closed without a key leaves no answer from an earlier
    // dialog.
    m_app.state<EstadoDialogos>().TextoMensaje.clear();
    const auto texto = [this](const char *nombre, const QString &t, const QRect &donde) {
        QLabel *l = ui::TextoDialogo(*this, QLatin1String(nombre), t, donde);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        return l;
    };
    LblMensaje = texto("LblMensaje", QStringLiteral("Selecciones el tipo de anulación que desea realizar"),
                       ui::twipsRect(150, 100, 10850, 400));
    auto boton = [this](const char *nombre, const QString &t, int columna, int eleccion, const QPixmap &dibujo) {
        auto *b = new ui::TouchButton(t, this);
        b->setObjectName(QLatin1String(nombre));
        b->setPicture(dibujo);
        // Keys are 2600 wide at a step of 2750, so column 3 runs from 8400 to 11000 and leaves the
        // same 150 margin as on the left.
        b->setGeometry(ui::twipsRect(150 + columna * 2750, 600, 2600, 2100));
        // "Salir" accepts like the others, so the dialog result does not tell a choice from
        // leaving; Eleccion 3 does.
        connect(b, &QAbstractButton::clicked, this, [this, eleccion] {
            Eleccion = eleccion;
            m_app.state<EstadoDialogos>().TextoMensaje = QString::number(eleccion);
            accept();
        });
        return b;
    };
    using ui::FrmDibujosMesas::ImageList128;
    using ui::FrmDibujosMesas::NuevosimagenBotones128;
    Command1 = boton("Command1", QStringLiteral("Documento Completo"), 0, 1, NuevosimagenBotones128(2));
    Command2 = boton("Command2", QStringLiteral("Lineas individuales"), 1, 2, NuevosimagenBotones128(2));
    CmdPorError = boton("CmdPorError", QStringLiteral("Emitido por error"), 2, 4, NuevosimagenBotones128(2));
    Command3 = boton("Command3", QStringLiteral("Salir"), 3, 3, ImageList128(1));
    Label1 = texto("Label1", QStringLiteral("Esta opción solo contempla documentos del día"), ui::twipsRect(150, 2800, 2600, 1300));
    Label2 = texto("Label2",
                   QStringLiteral("Esta opción puedes anular documentos de varios días, con devolución de dinero o "
                                  "emisión de vales descuento"),
                   ui::twipsRect(2900, 2800, 2600, 1300));
}

} // namespace tpv
