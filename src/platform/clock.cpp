#include "platform/clock.h"

namespace tpv::platform {

QDateTime Clock::now() const
{
    if (m_fixed)
        return *m_fixed;
    return systemNow().addMSecs(m_shiftMs);
}

void Clock::set(const QDateTime &moment)
{
    m_fixed = moment;
    m_shiftMs = 0;
}

void Clock::advance(qint64 ms)
{
    if (m_fixed)
        m_fixed = m_fixed->addMSecs(ms);
    else
        m_shiftMs += ms;
}

void Clock::useSystemTime()
{
    m_fixed.reset();
    m_shiftMs = 0;
}

QDateTime Clock::systemNow() const
{
    return QDateTime::currentDateTime();
}

} // namespace tpv::platform
