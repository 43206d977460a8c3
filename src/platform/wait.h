#pragma once

#include <functional>

namespace tpv::platform {

// Waits on the UI thread without freezing it: Qt events (repaints, clicks,
// timers, socket and process signals) keep running while the condition is
// polled. Time is measured with a monotonic timer, never the till's clock.

enum class WaitResult {
    Done,       // the condition held
    TimedOut,   // the time limit passed first
    Cancelled,  // cancelled() returned true first
};

// Pass as timeoutMs to wait until done or cancelled, however long it takes.
inline constexpr int kNoTimeLimit = -1;

// Checks the condition at once and then every pollMs (at least 1) until it
// holds, timeoutMs have passed or cancelled() returns true. A condition that
// holds wins over a cancel seen at the same check.
WaitResult waitUntil(const std::function<bool()> &condition, int timeoutMs, int pollMs = 50,
                     const std::function<bool()> &cancelled = {});

// Lets ms pass with events processed meanwhile (0 or less: one round of
// pending events).
void sleepKeepingAlive(int ms);

} // namespace tpv::platform
