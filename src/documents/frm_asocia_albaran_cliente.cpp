#include "documents/frm_asocia_albaran_cliente.h"

#include "core/app.h"
#include "core/mensajes.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

namespace tpv {

FrmAsociaAlbaranCliente::FrmAsociaAlbaranCliente(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("FrmAsociaAlbaranCliente"));
    setWindowTitle(QStringLiteral("Opciones con clientes"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    ui::applyDialogStyle(*this);
    resize(ui::twips(11150), ui::twips(1800));
    auto &d = m_app.state<EstadoDialogos>();
    d.DialogoCancelado = false;
    auto boton = [this](const char *nombre, const QString &texto, int columna, const char *valor) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(ui::twipsRect(150 + columna * 2750, 150, 2600, 1500));
        connect(b, &QAbstractButton::clicked, this, [this, valor] {
            auto &d = m_app.state<EstadoDialogos>();
            if (!valor) {
                d.DialogoCancelado = true;
                reject();
                return;
            }
            d.ValorDevuelto = QString::fromLatin1(valor);
            accept();
        });
        return b;
    };
    Command1 = boton("Command1", QStringLiteral("Asocia albarán cliente"), 0, "1");
    Command2 = boton("Command2", QStringLiteral("Asocia cliente"), 1, "2");
    Command3 = boton("Command3", QStringLiteral("Otras operaciones"), 2, "3");
    cmdCancelar = boton("cmdCancelar", QStringLiteral("Salir"), 3, nullptr);
}

} // namespace tpv
