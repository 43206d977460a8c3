#pragma once

#include <QString>

namespace tpv {

class App;

// The TicketBAI QR picture `imagen` drawn as a job of its own on the page
// printer of that name (ImpresorasSistema), at the position and size of the
// QR setting (DimensionQrTicketBai: "0" left, "1" centred, "2" right; a size
// outside 3 to 4 cm becomes 3, in the setting too), then the picture is
// removed. A failure is logged (" *** fallo imprimeQR certificado") and the
// picture stays.
void ImprimeQrTicketBai(App &app, const QString &impresora, const QString &imagen);

} // namespace tpv
