#include "orders/selector_mesa.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "orders/mesas_selector.h"
#include "ui/touch_button.h"

#include <QColor>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace tpv {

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
        for (const MesaSelector &m : ListaMesasSelector(app)) {
            QString texto = m.nMesa + QStringLiteral(" - ") + m.Descripcion;
            if (m.Abierta)
                texto += QStringLiteral(" (abierta)");
            auto *item = new QListWidgetItem(texto, Lista);
            item->setData(Qt::UserRole, m.nMesa);
            // The state colours of the table choosers: bill printed red,
            // open yellow, any other green.
            item->setBackground(m.Impreso ? QColor(255, 0, 0) : m.Abierta ? QColor(255, 255, 0) : QColor(0, 192, 0));
            item->setForeground(m.Impreso ? QColor(255, 255, 255) : QColor(0, 0, 0));
        }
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
