/*
 * Turns the sales screen's entry fields into a new ticket line in memory, and separately marks the
 * current table as open in the database. MeteLineaEnMesa takes its data from EstadoPantallaVentas,
 * appends to EstadoVenta and then empties the entry fields for the next article.
 */
#include "orders/mete_linea.h"

#include "core/app.h"
#include "core/articulos.h"
#include "core/data_environment.h"
#include "core/formato.h"
#include "orders/curso_actual.h"
#include "platform/vb_format.h"
#include "sales/acciones_pantalla_ventas.h"
#include "sales/caja_codigo.h"
#include "sales/estado_pantalla_ventas.h"
#include "sales/estado_venta.h"

namespace tpv {

namespace {

// The placeholders are filled by position from the list in PonerContadoresDeMesaAbierta, so both
// must keep the same order.
const db::CommandDef kComandosMeteLinea[] = {
    {"ContadoresDeMesa", 1, "UPDATE DefMesas SET Avisado = ?, Fecha = ?, Hora = ?, MesaAbierta = ?, HoraFin = ? WHERE (nMesa = ?)",
     nullptr, false},
};
TPV_REGISTER_COMMANDS(kComandosMeteLinea);

// Text that is not a number counts as 0, so an empty price gives a line with amount 0.
double numero(const QString &texto)
{
    return fmt::parseNumber(texto).value_or(0);
}

} // namespace

void MeteLineaEnMesa(App &app)
{
    auto &p = app.state<EstadoPantallaVentas>();
    auto &venta = app.state<EstadoVenta>();
    const auto &curso = app.state<CursoActual>();
    venta.PrecioUnitarioActual.clear();

    LineaTicket l;
    l.Codigo = p.TxtCodigo;
    l.Descripcion = p.TxtDescripcion;
    l.CantidadTexto = p.txtCantidad;
    l.Cantidad = numero(p.txtCantidad);
    l.Punitario = numero(p.txtPrecio);
    // The amount is rounded per line: 0.333 at 4.50 is 1.4985 and is kept as 1.50.
    l.Precio = RedondeaDosDecimales(l.Cantidad * l.Punitario);
    l.Lugarpreparacion = p.LugarPreparacionLinea;
    l.CodigoFamilia = p.FamiliaLinea;
    l.DescripcionTactil = p.DescripcionPadreLinea;
    l.Calificador1 = p.CalificadoresLinea[1];
    l.Calificador2 = p.CalificadoresLinea[2];
    l.Calificador3 = p.CalificadoresLinea[3];
    l.Calificador4 = p.CalificadoresLinea[4];
    l.Calificador5 = p.CalificadoresLinea[5];
    l.TipoArticulo = p.TipoArticuloLinea;
    l.IvaArticulo = p.IvaLinea;
    l.Puntos = p.PuntosLinea;
    l.Operador = venta.CodigoOperadorActual;
    // One clock reading serves both date fields, so they cannot differ.
    const QDateTime ahora = app.clock().now();
    l.FechaLinea = ahora;
    l.FechaHora = ahora.toString(QStringLiteral("dd/MM/yyyy")) + u'-' + ahora.toString(QStringLiteral("HH:mm:ss"));
    // A fixed course takes precedence over the group of the article's family.
    l.Grupo = curso.PlatoFijado ? curso.CodigoPlatoActual : DameTipoCalificaFamilia(app, p.FamiliaLinea);
    l.Nlinea = QString::number(venta.SiguienteLinea);

    // Slot 0 stays unused. With SiguienteLinea 3 the line goes to slot 3, the list grows to at
    // least 4 entries and SiguienteLinea becomes 4.
    const qsizetype indice = qMax<qsizetype>(1, venta.SiguienteLinea);
    if (venta.LineasTicket.size() <= indice)
        venta.LineasTicket.resize(indice + 1);
    venta.LineasTicket[indice] = l;
    venta.SiguienteLinea = qint32(indice + 1);

    // Clearing comes after the line is stored, because these fields are its source; the screen is
    // refreshed last.
    BorraCalificadores(app);
    p.TxtCodigo.clear();
    p.TxtDescripcion.clear();
    p.txtCantidad.clear();
    p.txtPrecio.clear();
    RefrescaPantallaVentas(app);
}

void PonerContadoresDeMesaAbierta(App &app)
{
    const QDateTime ahora = app.clock().now();
    app.state<DataEnvironment>().run(QStringLiteral("ContadoresDeMesa"),
                                     {false, ahora.date(), ahora.toString(QStringLiteral("HH:mm")), true,
                                      QStringLiteral("SinHora"), app.state<EstadoVenta>().MesaActual});
}

} // namespace tpv
