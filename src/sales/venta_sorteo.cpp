/*
 * Turns the sale of a draw article into a voucher, from the amount and document stated on a modal
 * screen. The screen's result is held in an optional that decides whether a voucher is made; the
 * entry fields are reset on either path, and printing comes last.
 */
#include "sales/venta_sorteo.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/mensajes.h"
#include "documents/abono_tienda.h"
#include "documents/frm_cambia_cantidad_oferta.h"
#include "documents/opciones.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "sales/refresca_pantalla_ventas.h"
#include "sales/cierre_venta.h"
#include "state/estado_pantalla_ventas.h"

namespace tpv {

void VendeArticuloSorteo(App &app, const FichaArticulo &articulo)
{
    auto &p = app.state<EstadoPantallaVentas>();
    RefrescaPantallaVentas(app);
    std::optional<ResultadoOferta> oferta;
    {
        // The inner block destroys the screen before the voucher is made, so the result is taken
        // out while the screen still exists.
        FrmCambiaCantidadOferta pantalla(app, app.state<EstadoCierreVenta>().CodigoDocumento);
        // Closed any other way than by its accept key, it gives nothing.
        if (app.dialogs().show(pantalla) == QDialog::Accepted)
            oferta = pantalla.Resultado();
    }
    std::optional<QString> vale;
    if (oferta) {
        QString descripcion = articulo.Descripcion;
        // A description "Sorteo" with document "12" becomes "Sorteo 12".
        if (!oferta->Documento.isEmpty())
            descripcion += u' ' + oferta->Documento;
        vale = CmdAbonotiendaEnAuto_ParaSorteo(app, FormateaCentimos(oferta->Importe), descripcion,
                                               TextoNumero(articulo.IvaArticulo), articulo.Codigo, articulo.CodigoFamilia);
    }
    // This also runs after a cancel, so the next entry starts from quantity 1.
    p.txtCantidad = QStringLiteral("1");
    p.TxtDescripcion.clear();
    p.txtPrecio.clear();
    p.TxtCodigo.clear();
    RefrescaPantallaVentas(app);
    // Printed once stored.
    if (vale)
        REpiteUltimoDoc(app, *vale);
}

} // namespace tpv
