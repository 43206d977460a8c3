#include "startup/frm_inicio.h"

#include "core/mensajes.h"
#include "startup/tareas_arranque_pendientes.h"

#include "startup/avisos_inicio.h"
#include "startup/emergencias.h"
#include "startup/secuencia_arranque.h"

#include "access/puerto_pulsera.h"
#include "core/app.h"
#include "payment/version_actualiza.h"
#include "platform/schema.h"
#include "state/ajustes_dispositivos.h"
#include "state/estado_pantalla_ventas.h"
#include "core/errores.h"
#include "core/registro_diario.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/pantalla_completa.h"
#include "ui/temporizador.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <QVBoxLayout>

namespace tpv {

namespace {

constexpr int kAnchoMarcoFrmInicio = 640;
constexpr int kAltoMarcoFrmInicio = 700;
// The frame's design fits 1024x768; larger displays scale it.
constexpr double kAnchoBase = 1024;
constexpr double kAltoBase = 768;
constexpr QSize kTeclaNumero(72, 64);
constexpr QSize kTeclaPie(120, 64);
constexpr int kAltoImagen = 130;

QLabel *Etiqueta(QWidget *padre, const char *nombre, double puntos, bool negrita = false)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QLatin1String(nombre));
    l->setFont(ui::dialogFont(puntos, negrita));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

ui::TouchButton *TeclaFrmInicio(QWidget *padre, const QString &base, int indice)
{
    auto *b = new ui::TouchButton(padre);
    b->setObjectName(ui::indexedName(base, indice));
    b->setFixedSize(kTeclaNumero);
    b->setVisible(false);  // shown when the start-up has prepared the form
    return b;
}

} // namespace

FrmInicio::FrmInicio(App &app, QWidget *parent)
    : QWidget(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("frmInicio"), QStringLiteral("tpv"));
    setMinimumSize(kAnchoMarcoFrmInicio, kAltoMarcoFrmInicio);
    resize(1024, 768);

    FrameCentrado = ui::MarcoCentrado(*this, QSize(kAnchoMarcoFrmInicio, kAltoMarcoFrmInicio));
    auto *columna = new QVBoxLayout(FrameCentrado);

    ImagenResta = Etiqueta(FrameCentrado, "ImagenResta", 10);
    ImagenResta->setFixedHeight(kAltoImagen);
    ImagenResta->setScaledContents(false);
    Label4 = Etiqueta(FrameCentrado, "Label4", 14, true);
    Label1 = Etiqueta(FrameCentrado, "Label1", 11);
    Barra = ui::Nombrado<QProgressBar>(FrameCentrado, QStringLiteral("Barra"));
    Barra->setRange(0, 100);
    Barra->setValue(0);
    Barra->setTextVisible(false);
    BarraEmer1 = ui::Nombrado<QProgressBar>(FrameCentrado, QStringLiteral("BarraEmer1"));
    BarraEmer1->setTextVisible(false);
    BarraEmer1->hide();
    BarraEmer2 = ui::Nombrado<QProgressBar>(FrameCentrado, QStringLiteral("BarraEmer2"));
    BarraEmer2->setTextVisible(false);
    BarraEmer2->hide();
    Label3 = Etiqueta(FrameCentrado, "Label3", 9);

    Frame1 = ui::Nombrado<QFrame>(FrameCentrado, QStringLiteral("Frame1"));
    auto *teclado = new QGridLayout(Frame1);
    teclado->setSizeConstraint(QLayout::SetFixedSize);
    txtCantidad = ui::Nombrado<ui::TouchEdit>(Frame1, QStringLiteral("txtCantidad"));
    txtCantidad->setFont(ui::dialogFont(36, true));  // large, as the login dialog's
    txtCantidad->setEchoMode(QLineEdit::Password);  // the operator's code
    ui::limitToColumns(txtCantidad, QStringLiteral("Operadores"), {QStringLiteral("Codigo"), QStringLiteral("CodigoBarras")});
    txtCantidad->setVisible(false);
    teclado->addWidget(txtCantidad, 0, 0, 1, 4);
    for (int i = 0; i < 10; ++i)
        Numeros[size_t(i)] = TeclaFrmInicio(Frame1, QStringLiteral("Numeros"), i);
    for (int i = 0; i < 4; ++i)
        Aceptarr[size_t(i)] = TeclaFrmInicio(Frame1, QStringLiteral("Aceptarr"), i);
    for (int i = 1; i <= 9; ++i)
        teclado->addWidget(Numeros[size_t(i)], 1 + (9 - i) / 3, (i - 1) % 3);
    teclado->addWidget(Numeros[0], 4, 1);
    for (int i = 0; i < 4; ++i)
        teclado->addWidget(Aceptarr[size_t(i)], 1 + i, 3);

    auto *pie = new QHBoxLayout;
    ImagenCertificado = Etiqueta(FrameCentrado, "ImagenCertificado", 9, true);
    ImagenCertificado->setText(QStringLiteral("TicketBAI"));
    ImagenCertificado->setVisible(false);
    Command3 = new ui::TouchButton(FrameCentrado);
    Command3->setObjectName(QStringLiteral("Command3"));
    Command3->setVisible(false);
    fpEmer = new ui::TouchButton(FrameCentrado);
    fpEmer->setObjectName(QStringLiteral("fpEmer"));
    fpEmer->setCaption(QStringLiteral("Soporte"));
    // Remote assistance, or the fallback database at the user's request.
    connect(fpEmer, &QAbstractButton::clicked, this, [this] { PulsaSoporte(m_app); });
    fpEmer->setVisible(false);
    fpBtn1 = new ui::TouchButton(FrameCentrado);
    fpBtn1->setObjectName(QStringLiteral("fpBtn1"));
    fpBtn1->setVisible(false);
    connect(fpBtn1, &QAbstractButton::clicked, this, [this] { ReiniciaCajonInicio(m_app); });
    for (ui::TouchButton *b : {Command3, fpEmer, fpBtn1})
        b->setFixedSize(kTeclaPie);
    lblVersion = Etiqueta(FrameCentrado, "lblVersion", 8);
    lblVersion->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    LblMd5 = Etiqueta(FrameCentrado, "LblMd5", 8);
    LblMd5->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    LblAvisoLegal = Etiqueta(FrameCentrado, "LblAvisoLegal", 8);
    LblAvisoLegal->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    LblAvisoLegal->setVisible(false);
    pie->addWidget(ImagenCertificado);
    pie->addWidget(Command3);
    pie->addWidget(fpEmer);
    pie->addWidget(fpBtn1);
    pie->addStretch();
    auto *versiones = new QVBoxLayout;
    versiones->addWidget(lblVersion);
    versiones->addWidget(LblMd5);
    versiones->addWidget(LblAvisoLegal);
    pie->addLayout(versiones);

    columna->addWidget(ImagenResta);
    columna->addWidget(Label4);
    columna->addWidget(Label1);
    columna->addWidget(Barra);
    columna->addWidget(BarraEmer1);
    columna->addWidget(BarraEmer2);
    columna->addWidget(Label3);
    columna->addWidget(Frame1, 1, Qt::AlignHCenter);
    columna->addLayout(pie);

    Timer1 = ui::Temporizador(this, QStringLiteral("Timer1"), &FrmInicio::Timer1_Timer);
    Timer2 = ui::Temporizador(this, QStringLiteral("Timer2"), &FrmInicio::Timer2_Timer);
    Timer2->setSingleShot(true);

    m_app.state<EstadoSecuenciaArranque>().Formulario = this;

    // Form_Load: the start-up runs from the first tick, once the event loop
    // runs: right after the form's first paint, or 100 ms after it was built
    // when it has not been painted by then.
    Timer2->setInterval(100);
    Timer2->start();
    Form_Resize();
}

FrmInicio::~FrmInicio()
{
    Form_Unload();
}

void FrmInicio::Form_Unload()
{
    if (m_descargado)
        return;
    m_descargado = true;
    GrabaVersionActualiza(m_app, db::CurrentSchemaVersion);
    // Once the sales screen is on screen the reader's port is its own: it
    // opened it again while it loaded, and it keeps it open.
    if (!m_app.state<AjustesDispositivos>().PuertoPulseraOper.isEmpty()
        && !m_app.state<EstadoPantallaVentas>().VentasMostrada)
        CierraPuertoPulsera(m_app);
}

void FrmInicio::CierraInicioCancelado()
{
    m_app.state<EstadoDialogos>().DialogoCancelado = true;
    close();
}

void FrmInicio::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    QWidget::closeEvent(event);
}

void FrmInicio::MuestraEstado(const QString &texto)
{
    // A burst of texts (a line per global parameter read) would otherwise
    // paint the line, and the form beneath it, once per text. A text not
    // painted here waits as a pending update, which any repaint of the
    // window paints with its own.
    Label1->setText(texto);
    if (PintaAlInstante())
        Label1->repaint();
}

void FrmInicio::MuestraProgreso(int valor)
{
    // The bar paints itself at once on a visible change; within a frame of
    // the last immediate paint it is left as a pending update instead.
    const bool pinta = PintaAlInstante();
    if (!pinta)
        Barra->setUpdatesEnabled(false);
    Barra->setValue(valor);
    if (!pinta)
        Barra->setUpdatesEnabled(true);
}

bool FrmInicio::PintaAlInstante()
{
    constexpr qint64 kFotogramaMs = 16;
    if (m_pintadoAlInstante.isValid() && m_pintadoAlInstante.elapsed() < kFotogramaMs)
        return false;
    m_pintadoAlInstante.start();
    return true;
}

void FrmInicio::Timer1_Timer()
{
    Timer1->setInterval(0);
    Timer1->stop();
}

void FrmInicio::Timer2_Timer()
{
    Timer2->setInterval(0);
    Timer2->stop();
    try {
        SecuenciaArranque(m_app, *this);
    } catch (const FinPrograma &) {
        emit finPrograma(m_app.state<EstadoSecuenciaArranque>().CodigoSalida);
        return;
    } catch (const std::exception &e) {
        // every step traps its own failure; this one is not meant to happen
        EscribeLog(m_app, QStringLiteral("Error en el arranque: ") + TextoErrorRegistro(e));
    }
    emit arranqueTerminado();
}

void FrmInicio::paintEvent(QPaintEvent *event)
{
    m_app.state<EstadoSecuenciaArranque>().InicioPintado = true;
    QWidget::paintEvent(event);
    // The form is on the screen: the start-up waits no longer than that,
    // its tick coming once this paint has been flushed.
    if (!m_pintado && Timer2->isActive() && Timer2->interval() > 0)
        Timer2->start(0);
    m_pintado = true;
}

void FrmInicio::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void FrmInicio::Form_Resize()
{
    // A display larger than the design grows the frame, its keys and its
    // letters together, as far as both sides allow.
    const double escala = std::max(1.0, std::min(width() / kAnchoBase, height() / kAltoBase));
    if (std::abs(escala - m_escala) > 0.005)
        Escala(escala);
    // Centred in the form's own area (the window's title bar and borders
    // are not part of it); a frame larger than the form keeps its top left
    // corner on the form.
    FrameCentrado->move(std::max(0, width() / 2 - FrameCentrado->width() / 2),
                        std::max(0, height() / 2 - FrameCentrado->height() / 2));
}

void FrmInicio::Escala(double escala)
{
    m_escala = escala;
    const auto por = [escala](QSize s) { return QSize(qRound(s.width() * escala), qRound(s.height() * escala)); };
    FrameCentrado->setFixedSize(por(QSize(kAnchoMarcoFrmInicio, kAltoMarcoFrmInicio)));
    ImagenResta->setFixedHeight(qRound(kAltoImagen * escala));
    for (ui::TouchButton *b : Numeros)
        b->setFixedSize(por(kTeclaNumero));
    for (ui::TouchButton *b : Aceptarr)
        b->setFixedSize(por(kTeclaNumero));
    for (ui::TouchButton *b : {Command3, fpEmer, fpBtn1})
        b->setFixedSize(por(kTeclaPie));
    ui::scaleFonts(*FrameCentrado, escala);
    if (QLayout *l = FrameCentrado->layout())
        l->activate();
}

} // namespace tpv
