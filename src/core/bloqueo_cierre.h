#pragma once

#include <QString>

namespace tpv {

namespace db { class Connection; }

// The lock of a till's closing, held to the end of the caller's transaction
// (which must be open). On the server a second till asking for the closing
// of the same till while the first holds it is refused at once, with the
// message to show; the single-file engine serves one till and always gets
// it. An empty text when the lock is taken.
QString BloqueaCierre(db::Connection &conn, const QString &caja);

} // namespace tpv
