/*
 * Hands texts to the cameras one at a time through a single machine setting used as a mailbox.
 * FIFOIn_Click queues the text held in Text1, and a one-second timer calls FIFOOut_Click to move a
 * waiting text into the mailbox when that reads NO. The queue lives in this widget's memory, and
 * Label1 shows how full it is.
 */
#include "services/cola_camaras.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/error_programa.h"
#include "core/registro_diario.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace tpv {

namespace {

const Ajuste<QString> kBuzonCamaras{kSeccionValoresDefecto, "Camaras"};

} // namespace

QString LeeBuzonCamaras(App &app)
{
    return kBuzonCamaras.lee(app);
}

void EscribeBuzonCamaras(App &app, const QString &valor)
{
    if (!kBuzonCamaras.guarda(app, valor))
        EscribeLog(app, QStringLiteral("No se pudo escribir el buzon de las camaras"));
}

Stack::Stack(App &app, QWidget *parent)
    : QWidget(parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("Stack"));
    setAttribute(Qt::WA_DontShowOnScreen);
    resize(90, 22);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    m_cola.setSize(50);
    muestraCuenta();
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    connect(Timer2, &QTimer::timeout, this, &Stack::Timer2_Timer);
    Timer2->start();
}

void Stack::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The form works unseen.
    QTimer::singleShot(0, this, &QWidget::hide);
}

void Stack::FIFOIn_Click()
{
    const QString texto = Text1->text();
    try {
        m_cola.Push(texto);
    } catch (const ErrorPrograma &e) {
        // Making room answers only the overflow error; another ErrorPrograma goes on to the
        // caller.
        if (e.numero() != ErrorPrograma::kDesbordamiento)
            throw;
        // Full: the newest text is worth more to the recording than the
        // oldest waiting one.
        const QString perdido = m_cola.Pop();
        EscribeLog(m_app, QStringLiteral("Cola de camaras llena, se descarta: ") + perdido);
        m_cola.Push(texto);
    }
    muestraCuenta();
}

void Stack::FIFOOut_Click()
{
    // A null text means nothing was waiting, so the mailbox keeps its value; a text that is empty
    // but not null is still written.
    const QString texto = m_cola.Pop();
    if (texto.isNull())
        return;
    EscribeBuzonCamaras(m_app, texto);
    muestraCuenta();
}

void Stack::Timer2_Timer()
{
    // Any other value holds the queue back, so a text still in the mailbox is not overwritten.
    if (LeeBuzonCamaras(m_app) == u"NO")
        FIFOOut_Click();
}

void Stack::muestraCuenta()
{
    Label1->setText(QString::number(m_cola.Count()) + QStringLiteral(" of ") + QString::number(m_cola.Size()));
}

} // namespace tpv
