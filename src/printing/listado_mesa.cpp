/*
 * Builds the text entries of one table's listing, or of all open tables, and draws them page by
 * page. RefrescaListadoMesa copies the sale's lines into LineasImprimir, sorts and groups them
 * when asked, and GeneraListadoMesa turns them into LineasListado; GeneraListadoPendiente fills
 * that same list from the database. TotalPaginasListado and DibujaPaginaListado work on such a
 * list. Entry 0 is a blank placeholder and content starts at 1, which the loops, the page count
 * and the drawing rely on.
 */
#include "printing/listado_mesa.h"

#include "core/ajustes_maquina.h"
#include "core/app.h"
#include "core/base_principal.h"
#include "core/descripcion_calificador.h"
#include "core/estado_mesas.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/nombre_foto_operador.h"
#include "core/ordena_lineas_familia.h"
#include "platform/statement_registry.h"
#include "printing/superficie_pagina.h"
#include "state/ajustes_impresion.h"
#include "state/estado_mesa_abierta.h"
#include "core/venta_abierta.h"
#include "state/lineas_impresion.h"
#include "state/parametros_documentos.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/peticion_imprimir.h"

#include <QDateTime>
#include <QTime>

#include <exception>

namespace tpv {

namespace {

const QString kCalificadorListado = QStringLiteral("       > ");

QString cantidadListado(double q) { return AlineaDerecha(FormateaDosDecimales(q), 5); }
QString descripcionListado(const QString &d, int ancho) { return AlineaIzquierda(d.left(ancho), ancho); }

QString nombreOperadorListado(App &app, const QString &codigo)
{
    // A name that cannot be read must not stop a listing: the callers have no try around this
    // call.
    try {
        return DameNombreFotoOperador(app, codigo).Nombre;
    } catch (const std::exception &) {
        return QStringLiteral("...");
    }
}

QString calificadorListado(App &app, int codigo)
{
    try {
        return DameDescripcionCalificador(app, codigo);
    } catch (const std::exception &) {
        return QStringLiteral(" ...");
    }
}

// A time read from a line: its clock time; a text holding a date and time
// ("DD/MM/YYYY hh:mm") from its 12th character on.
QString horaLineaListado(const QVariant &v)
{
    if (v.typeId() == QMetaType::QTime)
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().time().toString(QStringLiteral("HH:mm:ss"));
    const QString texto = v.toString();
    // Ten characters or fewer are taken for a bare time and come back whole; "05/01/2024 13:45"
    // gives "13:45".
    return texto.size() > 10 ? texto.mid(11) : texto;
}

} // namespace

// Merges equal lines of LineasImprimir into one, adding quantity and amount. Lines of 1 and 2
// units at 1.20, with amounts 1.20 and 2.40, become one of 3 units and 3.60 in the place of the
// first.
void AgrupaLineasImprimir(App &app)
{
    const auto &imp = app.state<AjustesImpresion>();
    auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    if (!imp.ImprimirAgrupar || imp.ImprimeEntradas)
        return;
    // A single line with code 0098 leaves the whole list ungrouped, not just that line.
    for (qsizetype i = 1; i < lineas.size(); ++i)
        if (lineas.at(i).Codigo == QLatin1String("0098"))
            return;
    QList<LineaTicket> nuevas{LineaTicket{}};
    QList<bool> absorbida(lineas.size(), false);
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        if (absorbida.at(i))
            continue;
        const LineaTicket &l = lineas.at(i);
        // Fields not copied below stay at their defaults, among them Operador, FechaHora and the
        // qualifiers. The detailed form, which prints those, is never grouped by
        // RefrescaListadoMesa.
        LineaTicket n;
        n.Cantidad = l.Cantidad;
        n.Precio = l.Precio;
        n.Punitario = l.Punitario;
        n.Descripcion = l.Descripcion;
        n.CodigoFamilia = l.CodigoFamilia;
        n.TipoArticulo = l.TipoArticulo;
        n.IvaArticulo = l.IvaArticulo;
        if (l.TipoArticulo != QLatin1String("W") && l.TipoArticulo != QLatin1String("F")) {
            for (qsizetype j = i + 1; j < lineas.size(); ++j) {
                const LineaTicket &o = lineas.at(j);
                // All four must match exactly: a different note or unit price keeps two lines
                // apart.
                if (absorbida.at(j) || o.Codigo != l.Codigo || o.Descripcion != l.Descripcion
                    || o.Punitario != l.Punitario || o.Observaciones != l.Observaciones)
                    continue;
                absorbida[j] = true;
                n.Cantidad += o.Cantidad;
                n.Precio += o.Precio;
            }
        }
        nuevas << n;
    }
    // Replaced only at the end, since l and o refer into lineas while the loops run.
    lineas = nuevas;
}

void GeneraListadoMesa(App &app)
{
    auto &p = app.state<PeticionImprimir>();
    const auto &lineas = app.state<EstadoLineasImpresion>().LineasImprimir;
    const bool platosMenu = app.state<ParametrosDocumentos>().ImprimirPlatosMenu;
    QStringList &listado = p.LineasListado;
    // Five entries per line and two more are reserved. A detailed line with five qualifiers takes
    // six, which is why escribe can grow the list.
    listado = QStringList(5 * std::max<qsizetype>(lineas.size() - 1, 0) + 2);
    // Writes entry n, growing the buffer when the qualifiers need more.
    int n = 1;
    const auto escribe = [&listado, &n](const QString &texto) {
        while (listado.size() <= n)
            listado << QString();
        listado[n++] = texto;
    };
    if (p.listadomesa) {
        const auto &pantalla = app.state<EstadoMesaAbierta>().Pantalla;
        escribe(pantalla.lblMesaActual + QLatin1Char(' ') + pantalla.LblZona);
        escribe(QString());
    }
    Centimos total = 0;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const LineaTicket &l = lineas.at(i);
        const QString importe = FormateaDosDecimales(l.Precio);
        // Code 0098 is tested before the other cases, so such a line is listed whatever its type
        // or the detail asked, with its amount only when above zero.
        if (l.Codigo == QLatin1String("0098")) {
            if (l.Precio > 0)
                escribe(cantidadListado(l.Cantidad) + QLatin1Char(' ') + descripcionListado(l.Descripcion, 30) + QLatin1Char(' ')
                        + AlineaDerecha(importe, 5));
            else
                escribe(cantidadListado(l.Cantidad) + QLatin1Char(' ') + descripcionListado(l.Descripcion, 40));
        } else if (l.TipoArticulo == QLatin1String("P") && !platosMenu) {
            // Leaves before the sum at the end of the loop, so a hidden P line adds nothing to the
            // total.
            continue;
        } else if (!p.Detallado) {
            // 5 + 1 + 40 + 7 characters make 53, the width the total is aligned to, so amounts and
            // total end in the same column.
            escribe(cantidadListado(l.Cantidad) + QLatin1Char(' ') + descripcionListado(l.Descripcion, 40) + AlineaDerecha(importe, 7));
        } else {
            escribe(cantidadListado(l.Cantidad) + QLatin1Char(' ') + descripcionListado(l.Descripcion, 30) + QLatin1Char(' ')
                    + AlineaIzquierda(nombreOperadorListado(app, l.Operador).left(10), 10) + QLatin1Char(' ')
                    + l.FechaHora.mid(11) + QStringLiteral("  ") + AlineaDerecha(importe, 5));
            for (const short c : {l.Calificador1, l.Calificador2, l.Calificador3, l.Calificador4, l.Calificador5})
                if (c != 0)
                    escribe(kCalificadorListado + calificadorListado(app, c));
        }
        total += ACentimos(l.Precio);
    }
    escribe(AlineaDerecha(FormateaCentimos(total), 53));
    if (!p.TextoAnadirImpresion.isEmpty())
        escribe(p.TextoAnadirImpresion);
    // The last entry stays empty.
    while (listado.size() <= n)
        listado << QString();
    // Drops what was reserved and not used. Two plain lines with no heading or added text reserve
    // 12 entries, fill 1 to 3, and end as 5 with entry 4 empty.
    listado.resize(n + 1);
}

// Starts again from LineasTicket on each call, so a change of Detallado never works on lines
// already grouped.
void RefrescaListadoMesa(App &app)
{
    auto &imprimir = app.state<EstadoLineasImpresion>().LineasImprimir;
    const auto &ticket = app.state<EstadoVenta>().LineasTicket;
    imprimir = QList<LineaTicket>{LineaTicket{}};
    for (qsizetype i = 1; i < ticket.size(); ++i)
        imprimir << ticket.at(i);
    if (!app.state<PeticionImprimir>().Detallado) {
        if (app.state<ParametrosPantallaVentas>().OrdenaFamilias)
            OrdenaLineasPorFamilia(app);
        AgrupaLineasImprimir(app);
    }
    GeneraListadoMesa(app);
}

// Walks the places, their open tables and the lines of each. A failed read of one place or table
// skips just that one; when the places themselves cannot be read, the list is left with its blank
// entry 0 alone.
void GeneraListadoPendiente(App &app, bool soloOperador)
{
    QStringList &listado = app.state<PeticionImprimir>().LineasListado;
    listado = QStringList{QString()};
    Centimos total = 0;
    db::Recordset lugares;
    try {
        lugares = SesionPrincipal(app).query(TPV_SQL(
            "SELECT Codigo, Nombre FROM LugaresServicios WHERE Codigo <> '000' ORDER BY Nombre"));
    } catch (const std::exception &) {
        return;
    }
    const QString operador = app.state<EstadoVenta>().CodigoOperadorActual;
    for (lugares.moveFirst(); !lugares.eof(); lugares.moveNext()) {
        db::Recordset mesas;
        try {
            mesas = BuscaMesasAbiertasLugar(app, lugares.text(QStringLiteral("Codigo")));
        } catch (const std::exception &) {
            continue;
        }
        if (mesas.isEmpty())
            continue;
        listado << QStringLiteral(" **** ") + lugares.text(QStringLiteral("Nombre")) + QStringLiteral(" **** ");
        for (mesas.moveFirst(); !mesas.eof(); mesas.moveNext()) {
            const QString mesa = mesas.text(QStringLiteral("NMesa"));
            db::Recordset lineas;
            try {
                // Chooses tables, not lines: a table that passes is listed with what
                // DameLineasMesa returns for it, with no operator given.
                if (soloOperador && !DameLineasMesaOperador(app, operador, mesa))
                    continue;
                lineas = DameLineasMesa(app, mesa);
            } catch (const std::exception &) {
                continue;
            }
            if (!lineas.isEmpty())
                listado << QStringLiteral(" - ") + mesas.text(QStringLiteral("Descripcion")) + QStringLiteral(" abierta por ")
                               + nombreOperadorListado(app, mesas.text(QStringLiteral("Operador"))) + QStringLiteral(" a las ")
                               + mesas.text(QStringLiteral("Hora"));
            for (lineas.moveFirst(); !lineas.eof(); lineas.moveNext()) {
                // Summed before the P test, so P lines count in the total without an entry of
                // their own. The total runs on from table to table: after tables of 10.00 and 5.00
                // the second one reads 15.00.
                total += ACentimos(lineas.number(QStringLiteral("Precio")));
                if (lineas.text(QStringLiteral("TipoArticulo")) == QLatin1String("P"))
                    continue;
                // A line without quantity, description or amount leaves a blank entry.
                if (lineas.isNull(QStringLiteral("Cantidad")) || lineas.isNull(QStringLiteral("Descripcion"))
                    || lineas.isNull(QStringLiteral("Precio")))
                    listado << QString();
                else
                    listado << cantidadListado(lineas.number(QStringLiteral("Cantidad"))) + QLatin1Char(' ')
                                   + descripcionListado(lineas.text(QStringLiteral("Descripcion")), 30) + QLatin1Char(' ')
                                   + AlineaIzquierda(nombreOperadorListado(app, lineas.text(QStringLiteral("Operador"))).left(10), 10)
                                   + QLatin1Char(' ') + horaLineaListado(lineas.value(QStringLiteral("Hora"))) + QStringLiteral("  ")
                                   + AlineaDerecha(FormateaDosDecimales(lineas.number(QStringLiteral("Precio"))), 6);
                for (int k = 1; k <= 5; ++k) {
                    const QString campo = QStringLiteral("Calificador%1").arg(k);
                    if (lineas.isNull(campo))
                        continue;
                    const int c = int(lineas.integer(campo));
                    if (c != 0)
                        listado << kCalificadorListado + calificadorListado(app, c);
                }
            }
            listado << QString();
            listado << AlineaDerecha(FormateaCentimos(total), 53);
        }
    }
}

// Rounds up without counting entry 0: one full page of entries gives 1, one entry more gives 2,
// and an empty list still gives 1.
int TotalPaginasListado(const QStringList &lineas)
{
    const int ultima = int(std::max<qsizetype>(lineas.size() - 1, 0));
    return std::max(1, (ultima + kLineasPaginaImprimir - 1) / kLineasPaginaImprimir);
}

// Pages count from 1. Page 1 starts at entry 1, past the blank entry 0, and a page beyond the last
// draws no lines because desde is then greater than hasta.
void DibujaPaginaListado(SuperficiePagina &pagina, const QStringList &lineas, int numeroPagina)
{
    pagina.ponFuente(QStringLiteral("Courier New"), 14, true);
    const int desde = (numeroPagina - 1) * kLineasPaginaImprimir + 1;
    const int hasta = std::min(int(lineas.size()) - 1, numeroPagina * kLineasPaginaImprimir);
    for (int i = desde; i <= hasta; ++i) {
        const int k = i - desde + 1;
        pagina.escribe(567, k * 340.2, lineas.at(i));
    }
}

} // namespace tpv
