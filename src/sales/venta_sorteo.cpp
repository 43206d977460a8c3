#include "sales/venta_sorteo.h"

#include "core/app.h"
#include "core/articulos.h"
#include "ui/frm_cambia_cantidad.h"
#include "core/mensajes.h"
#include "orders/mete_linea.h"
#include "sales/acciones_pantalla_ventas.h"
#include "sales/caja_codigo.h"
#include "state/estado_pantalla_ventas.h"
#include "sales/tipos_articulo.h"

namespace tpv {

void VendeArticuloSorteo(App &app, const FichaArticulo &articulo)
{
    auto &p = app.state<EstadoPantallaVentas>();
    auto &d = app.state<EstadoDialogos>();
    d.ValorDevuelto = QStringLiteral("0");
    d.TextoMensaje = QStringLiteral("Introduzca el Precio");
    d.DialogoCancelado = false;
    RefrescaPantallaVentas(app);
    FrmCambiaCantidad teclado(app);
    app.dialogs().show(teclado);
    if (d.DialogoCancelado) {
        borrarlinea(app);
        return;
    }
    p.TxtCodigo = articulo.Codigo;
    p.TxtDescripcion = articulo.Descripcion;
    p.txtPrecio = d.ValorDevuelto;
    if (p.txtCantidad.isEmpty())
        p.txtCantidad = QStringLiteral("1");
    p.IvaLinea = articulo.IvaArticulo;
    p.FamiliaLinea = articulo.CodigoFamilia;
    p.TipoArticuloLinea = QString(QChar(kTipoSorteo));
    MeteLineaEnMesa(app);
}

} // namespace tpv
