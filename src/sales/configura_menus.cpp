#include "sales/configura_menus.h"

#include "backoffice/frm_buscar.h"
#include "catalogue/frm_configura_menu.h"
#include "catalogue/composicion_menu.h"
#include "core/app.h"
#include "core/mensajes.h"
#include "sales/carta_menu.h"
#include "state/estado_pantalla_ventas.h"

#include <QTableWidget>
#include <QPrinterInfo>

namespace tpv {

void AbreConfiguraMenus(App &app, QWidget *parent)
{
    FrmConfiguraMenu pantalla(app, parent);
    pantalla.BuscaArticulo = [&app, &pantalla](QString &codigo, QString &descripcion) {
        // The search writes its choice into the sales code box, which keeps
        // what it held.
        auto &caja = app.state<EstadoPantallaVentas>().TxtCodigo;
        const QString antes = caja;
        bool elegido = false;
        if (MuestraBuscar(app, &pantalla, [](FrmBuscar &b) { b.EstamosBuscarArticulos = true; })) {
            codigo = caja;
            descripcion = DescripcionArticulo(app, codigo);
            elegido = !codigo.isEmpty();
        }
        caja = antes;
        return elegido;
    };
    pantalla.ImpresorasInstaladas = [] { return QPrinterInfo::availablePrinterNames(); };
    pantalla.CargaImpresorasMenu();
    pantalla.ImprimeMenu = [&app](const QString &menu, const QList<PlatoComposicion> &platos,
                                  const QString &impresora) { ImprimeCartaMenu(app, menu, platos, impresora); };
    app.dialogs().show(pantalla);
}

} // namespace tpv
