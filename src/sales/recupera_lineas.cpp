/*
 * Re-enters stored document lines on the open table by filling the sales screen's entry state,
 * EstadoPantallaVentas, one line at a time and letting MeteLineaEnMesa add it. Each article is
 * looked up afresh, so VAT, preparation place and family come from its current record, while
 * description, quantity and unit price come from the document.
 */
#include "sales/recupera_lineas.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/consultas_articulos.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "core/registro_diario.h"
#include "sales/mete_linea.h"
#include "platform/recordset.h"
#include "state/estado_pantalla_ventas.h"

namespace tpv {

int RecuperaLineasDocumento(App &app, const QList<LineaVenta> &lineas)
{
    auto &p = app.state<EstadoPantallaVentas>();
    int metidas = 0;
    for (const LineaVenta &l : lineas) {
        const QString codigo = l.CodigoArticulo.trimmed();
        const auto articulo = IntentaPaso(app, QStringLiteral("VerificaCodgotraeDatos"),
                                          [&] { return DameArticuloPorCodigoOBarras(app, codigo, codigo); });
        // A failed lookup is handled like an empty one: the code stays in the box, selected from 0
        // over its whole length, and the loop goes on.
        if (!articulo || articulo.valor().isEmpty()) {
            p.TxtCodigo = codigo;
            p.TxtCodigoSelStart = 0;
            p.TxtCodigoSelLength = int(codigo.size());
            Aviso(app, QStringLiteral("Ya No existe ese producto"));
            continue;
        }
        const db::Recordset &rs = articulo.valor();
        p.TxtCodigo = codigo;
        p.TxtDescripcion = l.Descripcion;
        // A decimal point becomes a comma, so "1.5" is entered as "1,5".
        p.txtCantidad = TextoNumero(l.Cantidad).replace(u'.', u',');
        p.txtPrecio = FormateaCentimos(ACentimos(l.PUnitario));
        // A dish or component line stays one; any other takes its article's letter.
        p.TipoArticuloLinea = l.TipoArticulo == u"P" || l.TipoArticulo == u"W" ? l.TipoArticulo
                                                                               : rs.text(QStringLiteral("TipoArticulo"));
        p.IvaLinea = rs.number(QStringLiteral("IvaArticulo"));
        const QString lugar = rs.text(QStringLiteral("Lugarpreparacion")).trimmed();
        p.LugarPreparacionLinea = lugar.isEmpty() ? QStringLiteral("0") : lugar;
        p.FamiliaLinea = rs.text(QStringLiteral("CodigoFamilia"));
        // The line's own button text, never the one the last lookup left.
        p.DescripcionPadreLinea = rs.isNull(QStringLiteral("DescripcionTactil"))
                                      ? QString()
                                      : rs.text(QStringLiteral("DescripcionTactil"));
        // Unlike a missing article, a line that is not added ends the copy. If the third of five
        // fails, the first two stay and the answer is 2.
        if (MeteLineaEnMesa(app))
            ++metidas;
        else
            break;
    }
    return metidas;
}

int TraeLineasMarcadas(App &app, const QList<LineaVenta> &marcadas)
{
    return RecuperaLineasDocumento(app, marcadas);
}

} // namespace tpv
