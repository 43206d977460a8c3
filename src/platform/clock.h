#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <optional>

namespace tpv::platform {

// The till's idea of the current time: the system time, shifted by
// advance(), unless a test (or a demo) has fixed it with set().
class Clock
{
public:
    virtual ~Clock() = default;

    QDateTime now() const;
    QDate today() const { return now().date(); }
    QTime time() const { return now().time(); }

    // Fixes the time: now() returns exactly this until advanced or released.
    void set(const QDateTime &moment);
    // Moves a fixed time on; on system time it shifts every later reading.
    void advance(qint64 ms);
    // Back to the system time, dropping any shift.
    void useSystemTime();
    bool isFixed() const { return m_fixed.has_value(); }

protected:
    // The operating system's time; a seam for tests of the shifted mode.
    virtual QDateTime systemNow() const;

private:
    std::optional<QDateTime> m_fixed;
    qint64 m_shiftMs = 0;
};

} // namespace tpv::platform
