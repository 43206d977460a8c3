#include "orders/selector_mesa.h"

#include "core/app.h"
#include "core/data_environment.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "platform/command_catalog.h"
#include "ui/touch_button.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace tpv {

namespace {

const db::CommandDef kComandosSelectorMesa[] = {
    {"ListaMesasSelector", 1,
     "SELECT nMesa, Descripcion, MesaAbierta FROM DefMesas WHERE Visible <> 0 ORDER BY Lugar, Codigo, nMesa", nullptr,
     true},
};
TPV_REGISTER_COMMANDS(kComandosSelectorMesa);

} // namespace

FrmPlaning::FrmPlaning(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmPlaning"));
    setWindowTitle(QStringLiteral("Mesas"));
    resize(420, 520);
    auto *layout = new QVBoxLayout(this);
    Lista = new QListWidget(this);
    Lista->setObjectName(QStringLiteral("Lista"));
    QFont f = Lista->font();
    f.setPointSize(16);
    Lista->setFont(f);
    layout->addWidget(Lista);
    auto *botones = new QHBoxLayout;
    Aceptar = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    Cancelar = new ui::TouchButton(QStringLiteral("Cancelar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Aceptar->setMinimumHeight(60);
    Cancelar->setMinimumHeight(60);
    botones->addWidget(Aceptar);
    botones->addWidget(Cancelar);
    layout->addLayout(botones);

    IntentaPaso(app, QStringLiteral("FrmPlaning "), [&] {
        auto &de = app.state<DataEnvironment>();
        const QString comando = QStringLiteral("ListaMesasSelector");
        de.run(comando);
        db::Recordset rs = de.rs(comando);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString mesa = rs.text(QStringLiteral("nMesa"));
            QString texto = mesa + QStringLiteral(" - ") + rs.text(QStringLiteral("Descripcion"));
            if (rs.yes(QStringLiteral("MesaAbierta")))
                texto += QStringLiteral(" (abierta)");
            auto *item = new QListWidgetItem(texto, Lista);
            item->setData(Qt::UserRole, mesa);
        }
        de.rs(comando).close();
    });

    auto &dialogos = app.state<EstadoDialogos>();
    dialogos.DialogoCancelado = true;
    connect(Aceptar, &QAbstractButton::clicked, this, [this] {
        auto &d = m_app.state<EstadoDialogos>();
        QListWidgetItem *item = Lista->currentItem();
        if (!item) {
            d.DialogoCancelado = true;
            reject();
            return;
        }
        d.ValorDevuelto = item->data(Qt::UserRole).toString();
        d.DialogoCancelado = false;
        accept();
    });
    connect(Cancelar, &QAbstractButton::clicked, this, [this] {
        m_app.state<EstadoDialogos>().DialogoCancelado = true;
        reject();
    });
    connect(Lista, &QListWidget::itemDoubleClicked, Aceptar, &QAbstractButton::click);
}

void FrmPlaning::seleccionaMesa(const QString &mesa)
{
    for (int i = 0; i < Lista->count(); ++i)
        if (Lista->item(i)->data(Qt::UserRole).toString() == mesa)
            Lista->setCurrentRow(i);
}

} // namespace tpv
