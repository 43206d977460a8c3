#include "payment/frm_tarjetas_spire.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "payment/intercambio_tarjeta.h"
#include "platform/wait.h"
#include "state/estado_tarjeta.h"
#include "ui/colocados.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/geometry.h"
#include "ui/mensajes_pantalla.h"
#include "ui/touch_button.h"
#include "ui/touch_style.h"
#include "ui/ventana_dialogo.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

namespace tpv {

Frm_TarjetasSpire::Frm_TarjetasSpire(App &app, QWidget *parent)
    : QDialog(parent)
    , m_app(app)
{
    ui::PreparaVentana(*this, QStringLiteral("Frm_TarjetasSpire"), QStringLiteral("Tarjetillas"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFixedSize(520, 420);

    Label8 = new QLabel(QStringLiteral("PAGO TARJETAS"), this);
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setGeometry(16, 12, 488, 40);
    Label8->setFont(ui::dialogFont(18, true));
    Label8->setAlignment(Qt::AlignCenter);

    mMemo = ui::Nombrado<QPlainTextEdit>(this, QStringLiteral("mMemo"));
    mMemo->setGeometry(16, 60, 488, 240);
    mMemo->setReadOnly(true);

    Command1 = new ui::TouchButton(QStringLiteral("Cancelar operación"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(160, 312, 200, 96);
    Command1->setPicture(ui::FrmDibujosMesas::NuevosimagenBotones128(2));
    connect(Command1, &QAbstractButton::clicked, this, &Frm_TarjetasSpire::Command1_Click);
}

Frm_TarjetasSpire::~Frm_TarjetasSpire() = default;

void Frm_TarjetasSpire::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_iniciado)
        return;
    m_iniciado = true;
    // Until the exchange has ended, the outcome is a cancel before sending.
    m_app.state<EstadoTarjeta>().DatosRespuestaTarjeta = RespuestaCanceladaTarjeta();
    m_app.state<EstadoTarjeta>().Desenlace = DesenlaceTarjeta::NoEnviado;
    m_app.state<EstadoTarjeta>().RespuestaTerminal.clear();
    QTimer::singleShot(0, this, &Frm_TarjetasSpire::EnviaPeticionTarjeta);
}

void Frm_TarjetasSpire::traza(const QString &texto)
{
    mMemo->appendPlainText(texto);
}

void Frm_TarjetasSpire::EnviaPeticionTarjeta()
{
    auto &st = m_app.state<EstadoTarjeta>();
    if (st.DatosPeticionTarjeta.size() < 10)
        st.DatosPeticionTarjeta.resize(10);
    st.DatosPeticionTarjeta[2] = st.DatosPeticionTarjeta[2].toUpper();
    IntercambioTarjeta intercambio;
    intercambio.traza = [this](const QString &t) { traza(t); };
    intercambio.cancelado = [this] { return m_cancelado; };
    m_enCurso = true;
    const QStringList respuesta = intercambio.ejecuta(st.DatosPeticionTarjeta, st.EsperaConexionMs, st.EsperaRespuestaMs);
    m_enCurso = false;
    if (intercambio.peticionNoValida) {
        // Nothing was sent: the operator is told why and the dialog stays
        // until cancelled, which leaves the cancel as the outcome.
        EscribeLog(m_app, QStringLiteral("Tarjeta: ") + intercambio.motivo);
        traza(intercambio.motivo);
        if (!m_cancelado)
            CajaSistema(m_app, QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), intercambio.motivo,
                        this);
        if (m_cancelado)
            done(QDialog::Accepted);
        return;
    }
    // The exchange's own outcome stands: a cancel pressed once the request
    // was written is settled inside it, and a whole answer is never replaced.
    st.DatosRespuestaTarjeta = respuesta;
    st.Desenlace = intercambio.desenlace;
    st.RespuestaTerminal = intercambio.recibida;
    // An answer that came is logged by its result letter, and a known
    // letter by the outcome it gives.
    if (!intercambio.recibida.isEmpty()) {
        const QString letra = intercambio.recibida.value(6);
        EscribeLog(m_app, QStringLiteral("DataArrival ") + letra);
        if (letra == u"A" || letra == u"D" || letra == u"F")
            EscribeLog(m_app, intercambio.recibida.value(0));
    }
    if (!intercambio.motivo.isEmpty())
        EscribeLog(m_app, QStringLiteral("Tarjeta: ") + intercambio.motivo);
    if (!m_cancelado && st.EsperaTrasRespuestaMs > 0)
        platform::sleepKeepingAlive(st.EsperaTrasRespuestaMs);
    done(QDialog::Accepted);
}

void Frm_TarjetasSpire::Command1_Click()
{
    if (m_cancelado)
        return;
    m_cancelado = true;
    // While the exchange runs, it sees the cancel, settles it with the
    // terminal and closes the dialog.
    if (m_enCurso) {
        traza(QStringLiteral("Cancelando..."));
        return;
    }
    m_app.state<EstadoTarjeta>().DatosRespuestaTarjeta = RespuestaCanceladaTarjeta();
    m_app.state<EstadoTarjeta>().Desenlace = DesenlaceTarjeta::NoEnviado;
    m_app.state<EstadoTarjeta>().RespuestaTerminal.clear();
    done(QDialog::Accepted);
}

void Frm_TarjetasSpire::reject()
{
    Command1_Click();
}

} // namespace tpv
