#include "printing/cajon_dinero.h"

#include "core/app.h"
#include "core/registro_diario.h"
#include "platform/device_ports.h"
#include "printing/esc_pos.h"
#include "printing/puerto_impresora.h"
#include "printing/spool_impresora.h"
#include "state/ajustes_dispositivos.h"
#include "state/ajustes_impresoras.h"
#include "state/estado_cajon.h"

namespace tpv {

void AbreCajonDinero(App &app)
{
    if (app.state<EstadoCajon>().ConCajonAuto)
        return;
    const QString destino = app.state<AjustesDispositivos>().PuertoCajon.trimmed().isEmpty() ? app.state<AjustesImpresoras>().PuertoTicket.trimmed() : app.state<AjustesDispositivos>().PuertoCajon.trimmed();
    if (destino.isEmpty())
        return;
    const QByteArray pulso = escpos::Builder().pulse(0, 25, 250).data();
    bool ok = false;
    if (platform::isPortName(destino) || destino.startsWith(u'/')) {
        PuertoImpresora p;
        ok = p.abre(app, destino) && p.escribeBytes(pulso);
        ok = p.cierra() && ok;
    } else if (EsImpresoraTicket(destino)) {
        ok = OpenPrinter(app, destino) && StartDocPrinter(app) && StartPagePrinter(app) && WritePrinter(app, pulso);
        ok = ClosePrinter(app) && ok;
    } else {
        return;  // a page printer has no drawer
    }
    if (!ok)
        EscribeLog(app, QStringLiteral("Fallo abrir cajon"));
}

} // namespace tpv
