#pragma once

namespace tpv {

class App;

// Housekeeping of the temporary data once the open period is empty.
// Opens Connection1 when it is closed and closes it again at the end; when
// table VentasSinZeta holds no document, deletes the temporary line
// qualifiers (the self-deleting ones of the qualifier group whose orden is
// 99) that no line of an open table, parked ticket or parked order still
// carries; a failure there is passed over and deletes nothing more. The
// callers remove the temporary customers themselves (BorraClientesTemporales).
// Other database failures reach the caller as db::DbError.
void BorraDatosTemporales(App &app);

} // namespace tpv
