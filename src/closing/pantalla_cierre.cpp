#include "closing/pantalla_cierre.h"

#include "core/avisos.h"
#include "core/errores.h"
#include "services/cola_correo.h"
#include "ui/geometry.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QSignalBlocker>

namespace tpv {

PantallaCierre::PantallaCierre(App &app, QWidget *parent, const QString &nombre, const QString &titulo,
                               const QSize &tamano, const QRect &marco)
    : QDialog(parent)
    , m_app(app)
{
    setObjectName(nombre);
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    ui::applyDialogStyle(*this, kFondoCierre);
    resize(tamano);

    FrameCentrado = new QFrame(this);
    FrameCentrado->setObjectName(QStringLiteral("FrameCentrado"));
    FrameCentrado->setGeometry(marco);

    LblCorreosPendientes = new QLabel(this);
    LblCorreosPendientes->setObjectName(QStringLiteral("LblCorreosPendientes"));
    LblCorreosPendientes->setStyleSheet(QStringLiteral("color: #ffb040;"));
    LblCorreosPendientes->setFont(ui::dialogFont(11, true));
    LblCorreosPendientes->setGeometry(10, tamano.height() - 30, 400, 24);
    LblCorreosPendientes->hide();
}

void PantallaCierre::MuestraCorreosPendientes()
{
    const QString texto = TextoCorreosPendientes(m_app);
    LblCorreosPendientes->setText(texto);
    LblCorreosPendientes->setVisible(!texto.isEmpty());
    LblCorreosPendientes->raise();
}

QLabel *PantallaCierre::Etiqueta(const char *nombre, const QString &texto, const QRect &donde, int puntos,
                                 QWidget *padre)
{
    auto *l = new QLabel(texto, padre ? padre : FrameCentrado);
    l->setObjectName(QLatin1String(nombre));
    l->setGeometry(donde);
    l->setStyleSheet(QStringLiteral("color: white;"));
    l->setFont(ui::dialogFont(puntos, true));
    return l;
}

ui::TouchButton *PantallaCierre::Boton(const char *nombre, const QString &texto, const QRect &donde,
                                       const QPixmap &dibujo)
{
    auto *b = new ui::TouchButton(texto, FrameCentrado);
    b->setObjectName(QLatin1String(nombre));
    b->setGeometry(donde);
    b->setFont(ui::dialogFont(11, true));
    if (!dibujo.isNull())
        b->setPicture(dibujo);
    return b;
}

QComboBox *PantallaCierre::CreaCajas(const QRect &donde)
{
    Cajas = new QComboBox(FrameCentrado);
    Cajas->setObjectName(QStringLiteral("Cajas"));
    Cajas->setGeometry(donde);
    Cajas->setFont(ui::dialogFont(16, true));
    connect(Cajas, &QComboBox::currentIndexChanged, this, [this] {
        if (m_cargado)
            Cajas_Click();
    });
    return Cajas;
}

void PantallaCierre::CargaCajas(QStringList &codigos, const EleccionCajas &eleccion)
{
    int elegida = eleccion.PorDefecto;
    auto r = IntentaPaso(m_app, eleccion.Paso, [&] {
        const QList<CajaListada> cajas = ListaCajasMovimiento(m_app);
        const QSignalBlocker bloqueo(Cajas);
        Cajas->clear();
        codigos.clear();
        for (const CajaListada &c : cajas) {
            Cajas->addItem(c.DescripcionCaja);
            codigos << c.ncaja;
            if (c.ncaja == eleccion.Preferida)
                elegida = int(codigos.size()) - 1;
        }
        if (eleccion.ConTodas && codigos.size() > 1) {
            Cajas->addItem(QStringLiteral("Todas Cajas"));
            codigos << kTodasCajas;
            if (eleccion.TodasPreferida)
                elegida = int(codigos.size()) - 1;
        }
        Cajas->setCurrentIndex(codigos.isEmpty() ? -1 : elegida);
    });
    if (!r)
        Aviso(m_app, QStringLiteral("Error al leer las cajas ") + r.error());
}

void PantallaCierre::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_cargado)
        Form_Load();
    MuestraCorreosPendientes();
}

void PantallaCierre::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    FrameCentrado->move((width() - FrameCentrado->width()) / 2, (height() - FrameCentrado->height()) / 2);
    LblCorreosPendientes->setGeometry(10, height() - 30, 400, 24);
}

} // namespace tpv
