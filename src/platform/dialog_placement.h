#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tpv::platform {

// Where a dialog of `size` opens: centred on `owner` (on `area` when the
// owner is no valid rectangle), then moved inside `area`, the screen's
// available area; one larger than the area starts at its top left.
QPoint dialogPlacement(const QRect &owner, const QSize &size, const QRect &area);

} // namespace tpv::platform
