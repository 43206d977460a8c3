#include "platform/cls_timer.h"

#include <QTimer>

namespace tpv::platform {

ClsTimer::ClsTimer(QObject *parent)
    : QObject(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setTimerType(Qt::PreciseTimer);
    connect(m_timer, &QTimer::timeout, this, &ClsTimer::Timer);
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
