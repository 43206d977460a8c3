/*
 * Prints the card of a set menu, either as fixed-width text on a receipt printer or as records for
 * a sheet layout. ImprimeCartaMenu does its lookups, pricing and layout inside one guarded step,
 * and only when that has succeeded asks for the copies and prints. ComponeCartaMenu builds both
 * forms in one pass from its arguments alone, getting supplement prices through a callback. Title,
 * price and date reach the printing code through the shared DocumentoImpreso, and the records
 * through EstadoLineasImpresion.
 */
#include "sales/carta_menu.h"

#include "backoffice/listados.h"
#include "printing/hoja_menu.h"
#include "printing/spool_impresora.h"

#include "core/app.h"
#include "core/avisos.h"
#include "core/base_principal.h"
#include "core/datos_operador_mesa.h"
#include "core/error_programa.h"
#include "core/errores.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "core/mensajes.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "sales/cambio_menu_linea.h"
#include "pricing/tarifas.h"
#include "state/ajustes_impresoras.h"
#include "state/catalogo_mesas.h"
#include "state/documento_impreso.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/lineas_impresion.h"
#include "state/parametros_documentos.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/mensajes_pantalla.h"

namespace tpv {

namespace {

// The table number is used directly as the index into ListaMesas, so "07" gives entry 7. The
// result refers into the shared catalogue and holds only while that list is not changed.
const DatosMesa &mesaCartaMenu(App &app)
{
    const auto &mesas = app.state<CatalogoMesas>().ListaMesas;
    bool ok = false;
    const int n = app.state<EstadoVenta>().MesaActual.trimmed().toInt(&ok);
    // Text that is no number, a negative number or one past the end throws here; the guarded step
    // of ImprimeCartaMenu turns that into a message for the operator.
    if (!ok || n < 0 || n >= mesas.size())
        throw ErrorPrograma(9, QStringLiteral("El subíndice está fuera del intervalo"));
    return mesas.at(n);
}

// The normal and holiday tariffs of the place; "1" and "1" when it is unknown.
std::pair<QString, QString> tarifasCartaMenu(App &app, const QString &lugar)
{
    const db::Recordset rs = SesionPrincipal(app).query(
        TPV_SQL("SELECT Tarifa, TarifaFestivo FROM LugaresServicios WHERE Codigo = ?"), {lugar});
    if (rs.isEmpty())
        return {QStringLiteral("1"), QStringLiteral("1")};
    return {rs.text(QStringLiteral("Tarifa")), rs.text(QStringLiteral("TarifaFestivo"))};
}

// Reads text as a whole number within 16 bits: blank or unreadable text gives 0, halves round away
// from zero (2.5 gives 3) and 40000 is cut to 32767.
int enteroCartaMenu(const QString &texto)
{
    const double v = fmt::parseNumber(texto.trimmed()).value_or(0);
    return int(qBound(-32768.0, fmt::roundHalfAway(v, 0), 32767.0));
}

// The keypad's "¿cuantos menus desea imprimir?"; 0 gives one copy.
int copiasCartaMenu(App &app)
{
    const auto r = FrmCambiaCantidad::pide(app, nullptr, QStringLiteral("¿cuantos menus desea imprimir?"),
                                           QStringLiteral("1"), QStringLiteral("NONEGATIVOSNOCANCELAR"));
    const int copias = enteroCartaMenu(r.Valor);
    return copias <= 0 ? 1 : copias;
}

} // namespace

// Dishes must come grouped by course, since a heading is added at each change and a course that
// reappears gets a second one. Three dishes of courses A, A, B give two headings and three dishes,
// so five lines and five records.
CartaMenuCompuesta ComponeCartaMenu(const QList<PlatoComposicion> &platos, bool suplementos,
                                    const std::function<double(const QString &)> &suplemento, int ancho, int margen)
{
    CartaMenuCompuesta c;
    QString cursoAnterior;
    for (const PlatoComposicion &p : platos) {
        // Skipped before the course is compared, so a course whose dishes all have blank names
        // gets no heading.
        if (p.Descripcion.trimmed().isEmpty())
            continue;
        // The previous course starts empty, so dishes without a course at the top of the list
        // print with no heading.
        if (p.DescripcionCurso != cursoAnterior) {
            cursoAnterior = p.DescripcionCurso;
            c.Lineas << ComponeLineaColumnas(QStringLiteral(" * ") + cursoAnterior + QStringLiteral(" * "),
                                             QStringLiteral("1"), ancho, QStringLiteral("0"), margen);
            LineaTicket curso;
            curso.CodigoFamilia = cursoAnterior;
            c.Registros << curso;
        }
        // Rounded to cents before the test for 0, so a supplement of 0.004 prints as a plain dish.
        // An empty callback also counts as no supplement.
        const Centimos precio = suplementos && suplemento ? ACentimos(suplemento(p.CodigoArticulo)) : 0;
        if (precio != 0)
            c.Lineas << ComponeLineaColumnas(QStringLiteral("     ") + p.Descripcion + u'#' + FormateaCentimos(precio),
                                             QStringLiteral("0#2"), ancho, QStringLiteral("0"), margen);
        else
            c.Lineas << ComponeLineaColumnas(QStringLiteral("     ") + p.Descripcion, QStringLiteral("0"), ancho,
                                             QStringLiteral("0"), margen);
        LineaTicket plato;
        plato.Descripcion = p.Descripcion;
        // Taken back from the rounded cents, so the sheet shows the same amount as the text line.
        plato.Precio = DeCentimos(precio);
        c.Registros << plato;
    }
    return c;
}

void ImprimeCartaMenu(App &app, const QString &menu, const QList<PlatoComposicion> &platos,
                      const QString &impresora)
{
    // Stays false when the operator answers no. The guarded step then still counts as successful,
    // and this flag is what tells a refusal, which ends silently, from a card ready to print.
    bool imprimir = false;
    QString precio;
    CartaMenuCompuesta carta;
    const auto preparada = AtrapaPaso([&] {
        const int margen = MargenTicketEntero(app.state<ParametrosDocumentos>().MargenTicket);
        // The margin is part of the paper width: 40 characters with a margin of 2 leave 38 for the
        // text.
        const int ancho = enteroCartaMenu(app.state<AjustesImpresoras>().AnchoTicket) - margen;
        const DatosMesa &mesa = mesaCartaMenu(app);
        if (!Pregunta(app, QStringLiteral("¿Se desea imprimir el menu seleccionado para la zona de trabajo ")
                               + DameLugarMesa(app, app.state<EstadoVenta>().MesaActual) + u'?'))
            return;
        const auto [tarifa, festivo] = tarifasCartaMenu(app, mesa.Lugar);
        const std::optional<ArticuloCartaMenu> articulo = LeeArticuloCartaMenu(app, menu);
        if (!articulo)
            throw ErrorPrograma(ErrorPrograma::kArgumentoNoValido, QStringLiteral("No existe el menú ") + menu);
        precio = damepreciotarifa(app, app.state<EstadoPantallaVentas>().LblTarifa, tarifa, QStringLiteral("0"),
                                  QStringLiteral("0"), festivo, articulo->Pvp);
        carta = ComponeCartaMenu(platos, articulo->Suplementos,
                                 [&app](const QString &codigo) { return DamePvp10Articulo(app, codigo); }, ancho, margen);
        // Filled after the lookups and the layout, so a missing menu or table leaves the values of
        // the previous document in place. The client name field carries the menu's description
        // here.
        auto &doc = app.state<DocumentoImpreso>();
        doc.NombreClienteDocumento = articulo->Descripcion;
        doc.ImporteDocumento = ACentimos(NumeroDeTexto(precio));
        doc.FechaDocumento = fmt::formatDateTime(app.clock().now(), QStringLiteral("dd/mm/yy"));
        imprimir = true;
    });
    if (!preparada) {
        CajaSistema(app, QMessageBox::Critical, QStringLiteral("Error al imprimir menu"), preparada.error());
        return;
    }
    if (!imprimir)
        return;
    auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    if (EsImpresoraTicket(impresora)) {
        // The text lines go to the printer call as an argument; the shared list is reset to one
        // blank record so that no lines of an earlier print remain in it.
        lineas = {LineaTicket{}};
        ImprimeCartasMenuTicket(app, carta.Lineas, precio, copiasCartaMenu(app));
        return;
    }
    // The sheet takes its records from the shared list, which gets one blank record when no dish
    // had a name, so it is never empty.
    lineas = carta.Registros.isEmpty() ? QList<LineaTicket>{LineaTicket{}} : carta.Registros;
    ImprimeHojasMenu(app, impresora, copiasCartaMenu(app));
}

} // namespace tpv
