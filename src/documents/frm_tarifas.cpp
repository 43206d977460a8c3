#include "documents/frm_tarifas.h"

#include "core/app.h"
#include "state/parametros_pantalla_ventas.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QCheckBox>
#include <QLabel>

namespace tpv {

FrmTarifas::FrmTarifas(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaDialogoSinMarco(*this, QStringLiteral("FrmTarifas"), QStringLiteral("Cambio tarifas"),
                               QColor(64, 64, 64));
    setFixedSize(521, 321);

    Label1 = new QLabel(QStringLiteral("CAMBIO TARIFAS"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(0, 10, 521, 30);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: white;"));
    Label1->setFont(ui::dialogFont(14, true));

    namespace D = ui::FrmDibujosMesas;
    const auto boton = [this](const char *nombre, const QString &texto, const QPixmap &dibujo, const QRect &donde) {
        auto *b = new ui::TouchButton(texto, this);
        b->setObjectName(QLatin1String(nombre));
        b->setGeometry(donde);
        b->setPicture(dibujo);
        return b;
    };
    Command1 = boton("Command1", QStringLiteral("Cambiar tarifas a modo manual"), D::NuevosimagenBotones128(3), {20, 55, 230, 130});
    Command2 = boton("Command2", QStringLiteral("Cambiar tarifas a modo automático"), D::NuevosimagenBotones128(3),
                     {271, 55, 230, 130});
    Check1 = new QCheckBox(QStringLiteral("Tarifa manual persistente"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setGeometry(20, 205, 300, 30);
    Check1->setStyleSheet(QStringLiteral("color: white;"));
    Check1->setChecked(false);
    Command9 = boton("Command9", QStringLiteral("Cancelar"), D::ImageList48(34), {371, 200, 130, 100});

    auto &p = m_app.state<ParametrosPantallaVentas>();
    connect(Command1, &QAbstractButton::clicked, this, [&p] { p.MultiTarifa = true; });
    connect(Command2, &QAbstractButton::clicked, this, [this, &p] {
        p.MultiTarifa = false;
        p.MultiTarifaPersistente = false;
        Check1->setChecked(false);
    });
    connect(Command9, &QAbstractButton::clicked, this, [this, &p] {
        p.MultiTarifaPersistente = Check1->isChecked();
        accept();
    });
}

void FrmTarifas::reject()
{
    Command9->click();
}

} // namespace tpv
