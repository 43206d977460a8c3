#pragma once

#include "platform/wait.h"

#include <QString>

namespace tpv::platform {

// Waits as waitUntil until the file at `path` is whole: it exists, is not
// empty and keeps one size over `stableMs`; a bitmap ("BM") also holds at
// least the size its header gives. A file that another program is still
// writing is never taken half made.
WaitResult waitForWholeFile(const QString &path, int timeoutMs, int stableMs = 100, int pollMs = 10);

} // namespace tpv::platform
