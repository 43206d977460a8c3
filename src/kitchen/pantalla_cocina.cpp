/*
 * Puts the unsent lines of the open table that belong to one kitchen screen into avisococina, one
 * insert per line, and keeps the sent flags in step. A first pass over LineasTicket finds out
 * whether anything is new. PreparaLineasCocina must run next, because the main walk reads
 * LineasCocina from EstadoEnvioCocina. A line is skipped by its own Cocina mark, by its place or
 * by the flags held in FlagsCocina. Extras folded into their F line are marked in the list,
 * through MarcaCocinaLineas and in FlagsEnvio; the lines that get a row are not marked here.
 */
#include "kitchen/pantalla_cocina.h"

#include "core/app.h"
#include "core/base_principal.h"
#include "core/data_environment.h"
#include "core/descripcion_calificador.h"
#include "core/errores.h"
#include "core/estado_mesas.h"
#include "core/lineas_mesa.h"
#include "core/marca_cocina_lineas.h"
#include "core/nombre_foto_operador.h"
#include "core/registro_diario.h"
#include "platform/db_error.h"
#include "platform/statement_registry.h"
#include "platform/vb_format.h"
#include "kitchen/envio_cocina.h"
#include "orders/mesa_abierta.h"
#include "kitchen/impresoras_cocina.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/parametros_cocina.h"

namespace tpv {

namespace {

// The extra's text: "Con x" becomes "+ x", "Sin x" becomes "- x".
QString textoExtra(App &app, const QString &descripcion)
{
    // At most one of the two replacements runs, and it changes one occurrence. With TextoConFast
    // set to "Con", the text "Con queso" becomes "+ queso", since the blank after the word is part
    // of the match. A blank setting has to switch its replacement off: an empty prefix would match
    // every text.
    QString texto = descripcion;
    const QString con = app.state<ParametrosCocina>().TextoConFast + u' ';
    const QString sin = app.state<ParametrosCocina>().TextoSinFast + u' ';
    if (!app.state<ParametrosCocina>().TextoConFast.trimmed().isEmpty() && texto.startsWith(app.state<ParametrosCocina>().TextoConFast)) {
        if (const qsizetype i = texto.indexOf(con); i >= 0)
            texto.replace(i, con.size(), QStringLiteral("+ "));
    } else if (!app.state<ParametrosCocina>().TextoSinFast.trimmed().isEmpty()) {
        if (const qsizetype i = texto.indexOf(sin); i >= 0)
            texto.replace(i, sin.size(), QStringLiteral("- "));
    }
    return texto;
}

// A text that holds no number gives 0, so the numeric columns receive a number in every case; a
// fraction is cut off.
QVariant numeroOCero(const QString &texto)
{
    return qlonglong(fmt::parseNumber(texto).value_or(0));
}

} // namespace

bool ImprimirCocinaPantalla(App &app, const ImpresoraRemota &p)
{
    const QString mesa = app.state<EstadoVenta>().MesaActual;
    bool todas = true;
    try {
        const FlagsCocina flags(app);
        const auto &lineasTicket = app.state<EstadoVenta>().LineasTicket;
        bool nueva = false;
        // The walk ends at the first new line, and slot 0 is not read. With nothing new the
        // function returns before it asks for the order number or prepares the lines. The place
        // test looks for the code inside the text, so a line whose place names several codes is
        // found for each of them.
        for (qsizetype i = 1; i < lineasTicket.size() && !nueva; ++i)
            nueva = lineasTicket.at(i).Lugarpreparacion.contains(p.Codigo) && !flags.enCocina(lineasTicket.at(i).Nlinea);
        if (!nueva)
            return true;

        const auto &pv = app.state<EstadoPantallaVentas>();
        const bool llevar = app.state<AjustesPantallaVentas>().ActivarParaLlevar && pv.EstePedidoParaLlevar;
        const QString pedido = DamePedidoMesa(app, mesa);
        PreparaLineasCocina(app);
        auto &lineas = app.state<EstadoEnvioCocina>().LineasCocina;
        auto &c1 = BasePrincipal(app).session();
        for (qsizetype k = 1; k < lineas.size(); ++k) {
            // A copy, so the writes to lineas[j] further down cannot touch it. An extra already
            // folded into an earlier F line has Cocina set by now and is skipped here.
            const LineaTicket l = lineas.at(k);
            if (l.Cocina || !l.Lugarpreparacion.contains(p.Codigo) || flags.enCocina(l.Nlinea))
                continue;
            try {
                QStringList extras;
                QList<qsizetype> deExtras;
                if (l.TipoArticulo == u"F") {
                    // The extras are the unbroken run of W lines right behind the F line. With F
                    // at 3, W at 4 and 5 and another F at 6, deExtras holds 4 and 5.
                    for (qsizetype j = k + 1; j < lineas.size() && lineas.at(j).TipoArticulo == u"W"; ++j) {
                        extras << textoExtra(app, lineas.at(j).Descripcion);
                        deExtras << j;
                    }
                }
                QVariantList valores;
                // Nlinea can join several line numbers with "#"; the row keeps the first, so
                // "12#13" is stored as 12. The placeholders are positional: values must be
                // appended in the order of the column list.
                valores << numeroOCero(l.Nlinea.section(u'#', 0, 0)) << mesa.left(50)
                        << TextoCocinaLinea(app, l).left(100) << l.Cantidad << l.Grupo.left(2)
                        << l.Lugarpreparacion.left(200)
                        << DameNombreFotoOperador(app, l.Operador).Nombre.left(50) << app.clock().now();
                // A qualifier that is not set still adds an empty text, which keeps the later
                // values in their columns.
                for (const short codigo : {l.Calificador1, l.Calificador2, l.Calificador3, l.Calificador4, l.Calificador5})
                    valores << (codigo != 0 ? DameDescripcionCalificador(app, codigo).left(50) : QString());
                valores << l.TipoArticulo.left(1) << p.Codigo.left(50) << pv.DefinicionMesaActual.left(50)
                        << app.state<EstadoMesaAbierta>().LugarServicio.left(50)
                        << (l.TipoArticulo == u"I" ? 5 : 0) << numeroOCero(pedido) << app.clock().now()
                        << numeroOCero(app.state<EstadoVenta>().ComensalesActual) << llevar
                        << extras.join(u'#') << l.Codigo.left(50);
                c1.execute(TPV_SQL("INSERT INTO avisococina (Nlinea, NMesa, Descripcion, Cantidad, Grupo, "
                                   "Lugarpreparacion, Operador, fechahora, Calificador1, Calificador2, Calificador3, "
                                   "Calificador4, Calificador5, TipoArticulo, EnviadoDesde, DescripcionMesa, "
                                   "DescripcionLugar, TipoOrden, NLineaActualizar, CantidadOriginal, NumeroPedido, "
                                   "Estado, Ultimamodificacion, Comensales, ParaLlevar, articulosponerextras, codigo, "
                                   "impreso) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, 0, "
                                   "?, ?, ?, ?, ?, 0)"),
                           valores);
                // The extras went with their fast-food line.
                for (const qsizetype j : deExtras) {
                    // Reached only when the insert did not throw, so extras are not marked for a
                    // row that failed. For a joined line "12#13" both 12 and 13 are set in the
                    // flags.
                    lineas[j].Cocina = true;
                    MarcaCocinaLineas(app, mesa, true, lineas.at(j).Nlinea);
                    // The places after this one find them sent, as stored.
                    if (auto &envio = app.state<EstadoEnvioCocina>().FlagsEnvio)
                        for (const QString &n : lineas.at(j).Nlinea.split(u'#'))
                            envio->insert(n.trimmed().toLongLong(), true);
                }
            } catch (const std::exception &e) {
                EscribeLog(app, TextoErrorRegistro(e) + QStringLiteral("imprimirCocina pantalla"));
                todas = false;
            }
        }
    } catch (const std::exception &e) {
        // Without the stored kitchen flags every line would look new and the
        // cooks would get the whole table again: nothing is written.
        EscribeLog(app, TextoErrorRegistro(e) + QStringLiteral("imprimirCocina pantalla"));
        return false;
    }
    return todas;
}

} // namespace tpv
