#include "ui/frm_selecciona_fecha.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/mensajes.h"
#include "ui/touch_button.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>

namespace tpv {

FrmSeleccionaFecha::FrmSeleccionaFecha(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmSeleccionaFecha"));
    setWindowTitle(QStringLiteral("Fecha"));
    auto *layout = new QGridLayout(this);
    const QDate hoy = app.clock().today();
    const auto caja = [this](int min, int max, int valor) {
        auto *s = new QSpinBox(this);
        s->setRange(min, max);
        s->setValue(valor);
        s->setMinimumSize(110, 60);
        QFont f = s->font();
        f.setPointSize(20);
        s->setFont(f);
        return s;
    };
    Dia = caja(1, 31, hoy.day());
    Mes = caja(1, 12, hoy.month());
    Anio = caja(2000, 2099, hoy.year());
    layout->addWidget(new QLabel(QStringLiteral("Día"), this), 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("Mes"), this), 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("Año"), this), 0, 2);
    layout->addWidget(Dia, 1, 0);
    layout->addWidget(Mes, 1, 1);
    layout->addWidget(Anio, 1, 2);
    Aceptar = new ui::TouchButton(QStringLiteral("Aceptar"), this);
    Cancelar = new ui::TouchButton(QStringLiteral("Cancelar"), this);
    Aceptar->setObjectName(QStringLiteral("Aceptar"));
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    Aceptar->setMinimumHeight(60);
    Cancelar->setMinimumHeight(60);
    layout->addWidget(Aceptar, 2, 0, 1, 2);
    layout->addWidget(Cancelar, 2, 2);

    m_app.state<EstadoDialogos>().DialogoCancelado = true;
    connect(Aceptar, &QAbstractButton::clicked, this, [this] {
        const QDate fecha(Anio->value(), Mes->value(), Dia->value());
        auto &d = m_app.state<EstadoDialogos>();
        if (!fecha.isValid()) {
            Aviso(m_app, QStringLiteral("FECHA INCORRECTA"));
            return;
        }
        d.ValorDevuelto = fecha.toString(QStringLiteral("dd/MM/yyyy"));
        d.DialogoCancelado = false;
        accept();
    });
    connect(Cancelar, &QAbstractButton::clicked, this, [this] {
        m_app.state<EstadoDialogos>().DialogoCancelado = true;
        reject();
    });
}

} // namespace tpv
