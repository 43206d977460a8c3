#include "documents/frm_opciones_anulacion.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

namespace tpv {

FrmOpcionesAnulacion::FrmOpcionesAnulacion(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmOpcionesAnulacion"), QStringLiteral("Anulación"));
    resize(ui::twips(11150), ui::twips(1800));
    m_app.state<EstadoDialogos>().TextoMensaje.clear();
    auto boton = [this](const char *nombre, const QString &texto, int columna, int eleccion) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(ui::twipsRect(150 + columna * 2750, 150, 2600, 1500));
        connect(b, &QAbstractButton::clicked, this, [this, eleccion] {
            Eleccion = eleccion;
            m_app.state<EstadoDialogos>().TextoMensaje = QString::number(eleccion);
            accept();
        });
        return b;
    };
    CmdCompleto = boton("CmdCompleto", QStringLiteral("Documento Completo"), 0, 1);
    CmdLineas = boton("CmdLineas", QStringLiteral("Lineas individuales"), 1, 2);
    CmdPorError = boton("CmdPorError", QStringLiteral("Emitido por error"), 2, 4);
    cmdCancelar = boton("cmdCancelar", QStringLiteral("Salir"), 3, 3);
}

} // namespace tpv
