#include "platform/cls_timer.h"

#include <QTimer>

namespace tpv::platform {

ClsTimer::ClsTimer(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    // The tick leaves the timer's own event before it is raised: a handler
    // that waits in a modal screen keeps receiving ticks (an event loop does
    // not deliver a timer's event again while that event is being handled).
    // One queued while it was being disabled is dropped.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_enabled)
            emit Timer();
    }, Qt::QueuedConnection);
}

ClsTimer::~ClsTimer() { setEnabled(false); }

void ClsTimer::setInterval(int lInterval)
{
    if (lInterval == m_interval)
        return;
    m_interval = lInterval;
    if (m_enabled)
        m_timer->start(qMax(0, m_interval));
}

void ClsTimer::setEnabled(bool bEnabled)
{
    if (bEnabled == m_enabled)
        return;
    m_enabled = bEnabled;
    if (m_enabled)
        m_timer->start(qMax(0, m_interval));
    else
        m_timer->stop();
}

} // namespace tpv::platform
