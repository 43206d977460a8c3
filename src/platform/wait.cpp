#include "platform/wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace tpv::platform {

namespace {

// Runs an event loop for ms, so waiting costs no CPU and timers and
// signals are delivered meanwhile.
void runEventsFor(int ms)
{
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(ms);
    loop.exec();
}

} // namespace

WaitResult waitUntil(const std::function<bool()> &condition, int timeoutMs, int pollMs,
                     const std::function<bool()> &cancelled)
{
    QElapsedTimer elapsed;
    elapsed.start();
    const int step = std::max(pollMs, 1);
    for (;;) {
        if (condition())
            return WaitResult::Done;
        if (cancelled && cancelled())
            return WaitResult::Cancelled;
        qint64 slice = step;
        if (timeoutMs >= 0) {
            const qint64 left = timeoutMs - elapsed.elapsed();
            if (left <= 0)
                return WaitResult::TimedOut;
            slice = std::min<qint64>(slice, left);
        }
        runEventsFor(int(slice));
    }
}

void sleepKeepingAlive(int ms)
{
    if (ms <= 0) {
        QCoreApplication::processEvents();
        return;
    }
    runEventsFor(ms);
}

} // namespace tpv::platform
