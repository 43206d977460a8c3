#include "orders/frm_avisos.h"

#include "orders/avisos_mesas.h"

#include "core/app.h"
#include "core/errores.h"
#include "core/mensajes.h"
#include "core/registro_diario.h"
#include "sales/tiempo_mesas.h"
#include "startup/conexion_principal.h"
#include "ui/touch_button.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace tpv {

FrmAvisos::FrmAvisos(App &app, QWidget *parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("FrmAvisos"));
    setWindowTitle(QStringLiteral("Avisos"));
    resize(480, 420);
    auto *layout = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Mesas con hora de salida"), this);
    QFont f = titulo->font();
    f.setPointSize(14);
    f.setBold(true);
    titulo->setFont(f);
    layout->addWidget(titulo);
    LstAvisos = new QListWidget(this);
    LstAvisos->setObjectName(QStringLiteral("LstAvisos"));
    f.setPointSize(16);
    LstAvisos->setFont(f);
    layout->addWidget(LstAvisos, 1);
    auto *botones = new QHBoxLayout;
    const auto boton = [&](const char *nombre, const QString &texto) {
        auto *b = new ui::TouchButton(this);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setCaption(texto);
        b->setMinimumSize(120, 70);
        botones->addWidget(b);
        return b;
    };
    CmdAvisado = boton("CmdAvisado", QStringLiteral("Avisado"));
    CmdIrMesa = boton("CmdIrMesa", QStringLiteral("Ir a la mesa"));
    CmdSalir = boton("CmdSalir", QStringLiteral("Salir"));
    layout->addLayout(botones);

    connect(CmdAvisado, &QAbstractButton::clicked, this, &FrmAvisos::avisado);
    connect(CmdIrMesa, &QAbstractButton::clicked, this, [this] {
        const QString mesa = MesaElegida();
        if (mesa.isEmpty())
            return;
        m_app.state<EstadoDialogos>().TextoMensaje = mesa;
        accept();
    });
    connect(CmdSalir, &QAbstractButton::clicked, this, [this] {
        m_app.state<EstadoDialogos>().TextoMensaje.clear();
        reject();
    });
    m_app.state<EstadoDialogos>().TextoMensaje.clear();
    CargaAvisos();
}

void FrmAvisos::CargaAvisos()
{
    LstAvisos->clear();
    try {
        const QList<MesaPorAvisar> mesas = DameMesasPorAvisar(m_app);
        const QTime ahora = m_app.clock().time();
        for (const MesaPorAvisar &fila : mesas) {
            const auto inicio = HoraMinutos(fila.Hora);
            const auto fin = HoraMinutos(fila.HoraFin);
            if (!fin)
                continue;
            const bool fuera = inicio && FueraDeTiempo(*inicio, *fin, QTime(ahora.hour(), ahora.minute()));
            const QString mesa = fila.nMesa;
            auto *item = new QListWidgetItem(QStringLiteral("Mesa %1  %2 - %3%4")
                                                 .arg(mesa, fila.Hora, fila.HoraFin,
                                                      fuera ? QStringLiteral("  FIN") : QString()));
            item->setData(Qt::UserRole, mesa);
            if (fuera)
                item->setForeground(Qt::red);
            LstAvisos->addItem(item);
        }
        if (LstAvisos->count() > 0)
            LstAvisos->setCurrentRow(0);
    } catch (const std::exception &e) {
        EscribeLog(m_app, QStringLiteral("FrmAvisos") + TextoError(e));
    }
}

QString FrmAvisos::MesaElegida() const
{
    const QListWidgetItem *item = LstAvisos->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

void FrmAvisos::avisado()
{
    const QString mesa = MesaElegida();
    if (mesa.isEmpty())
        return;
    IntentaPaso(m_app, QStringLiteral("FrmAvisos"), [&] { MarcaMesaAvisada(m_app, mesa); });
    CargaAvisos();
}

QString MuestraAvisosMesas(App &app)
{
    FrmAvisos avisos(app);
    if (app.dialogs().show(avisos) != QDialog::Accepted)
        return QString();
    return app.state<EstadoDialogos>().TextoMensaje;
}

} // namespace tpv
