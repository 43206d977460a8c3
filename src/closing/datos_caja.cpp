/*
 * Reads the tills and the open period of one till from the main database, and lays that period out
 * as lines of text. The listing takes rows whose Z is 0 and runs in a fixed order: pending
 * collections, cash movements with their balance, then totals by type. A single line index runs
 * through these blocks, and moving it forward without writing is what makes the blank lines
 * between them.
 */
#include "closing/datos_caja.h"

#include "core/base_principal.h"
#include "core/descripciones_codigos.h"
#include "core/formato.h"
#include "core/totales_documento.h"
#include "platform/vb_format.h"
#include "platform/recordset.h"
#include "platform/statement_registry.h"

namespace tpv {

namespace {

// "TA0000000000123" prints as "TA123".
QString documentoCortoListado(const QString &documento)
{
    QString resto = documento.mid(2);
    // The last character is kept even if it is a zero, so "TA0000000000000" gives "TA0" and not
    // just "TA".
    while (resto.size() > 1 && resto.startsWith(u'0'))
        resto.remove(0, 1);
    return documento.left(2) + resto;
}

} // namespace

QList<CajaListada> ListaCajasMovimiento(App &app)
{
    db::Recordset rs = BasePrincipal(app).execute(TPV_SQL("SELECT ncaja, DescripcionCaja FROM Cajas ORDER BY ncaja"));
    QList<CajaListada> cajas;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        cajas.append({rs.text(QStringLiteral("ncaja")), rs.text(QStringLiteral("DescripcionCaja"))});
    return cajas;
}


QStringList ListadoRegistroCaja(App &app, const QString &caja)
{
    auto &c = BasePrincipal(app);
    // The till is matched on the document's Caja, not on the Ncaja of the collection, so money
    // taken at another till is listed here as well; that is why each entry names where it was
    // collected. The order by customer is what the grouping below relies on.
    db::Recordset cobros = c.execute(
        TPV_SQL("SELECT Cobros.NDocumento, Cobros.FormaCobro, Cobros.ImporteCobrado, Cobros.ImporteDebido, "
                "Cobros.Observaciones, Cobros.Ncaja, Cobros.Z, VentasSinZeta.Cliente, VentasSinZeta.Devido "
                "FROM Cobros, VentasSinZeta WHERE Cobros.NDocumento = VentasSinZeta.Documento AND Cobros.Z = 0 "
                "AND VentasSinZeta.Caja = ? ORDER BY VentasSinZeta.Cliente, Cobros.Z, Cobros.NDocumento"),
        {caja});
    db::Recordset movimientos = c.execute(
        TPV_SQL("SELECT ENTRADA, Fecha, Hora, Importe, NCaja, Responsable, TMOVIMI, Z FROM MovCaja "
                "WHERE Z = 0 AND NCaja = ? ORDER BY Fecha, Hora, Z, Codigo"),
        {caja});
    if (cobros.isEmpty() && movimientos.isEmpty())
        return {};

    QStringList l;
    auto pon = [&l](int n, const QString &texto) {
        while (l.size() <= n)
            l.append(QString());
        l[n] = texto;
    };
    auto importe = [&app](double x) { return FormateaDosDecimalesSegunBase(app, x); };
    int n = 0;
    if (!cobros.isEmpty()) {
        pon(n++, QStringLiteral("** Listado de Cobros pendientes **"));
        QString anterior;
        for (cobros.moveFirst(); !cobros.eof(); cobros.moveNext()) {
            const QString cliente = cobros.text(QStringLiteral("Cliente"));
            // The name is written when the customer differs from the row before, so three rows in
            // a row of one customer share one heading.
            if (cliente != anterior) {
                pon(n++, DameNombreDniCliente(app, cliente).Nombre);
                anterior = cliente;
            }
            pon(n++, documentoCortoListado(cobros.text(QStringLiteral("NDocumento"))) + QStringLiteral("  Cobrado en ") +
                         DameNombreCaja(app, cobros.text(QStringLiteral("Ncaja"))));
            pon(n++, cobros.text(QStringLiteral("FormaCobro")) + QStringLiteral(" Importe  Debido  ") +
                         AlineaDerecha(importe(cobros.number(QStringLiteral("ImporteDebido"))), 8));
            pon(n++, QStringLiteral("    Importe Cobrado  ") +
                         AlineaDerecha(importe(cobros.number(QStringLiteral("ImporteCobrado"))), 8));
            pon(n++, QStringLiteral("    Importe Pendiente") + AlineaDerecha(importe(cobros.number(QStringLiteral("Devido"))), 8));
            const QString obs = cobros.text(QStringLiteral("Observaciones"));
            pon(n++, QStringLiteral("Obsev.: ") + obs.left(50));
            // Remarks go on at most two lines: 70 characters give one of 50 and one of 20, and
            // anything past 150 is left out.
            if (obs.size() > 50)
                pon(n++, obs.mid(50, 100));
        }
    }
    if (!movimientos.isEmpty()) {
        // Leaves two blank lines after the collections. Without collections the listing itself
        // starts with two blank lines.
        n += 2;
        pon(n++, QStringLiteral("** Listado de movimientos de caja **"));
        Centimos saldo = 0;
        for (movimientos.moveFirst(); !movimientos.eof(); movimientos.moveNext()) {
            const bool entrada = movimientos.yes(QStringLiteral("ENTRADA"));
            const double cantidad = movimientos.number(QStringLiteral("Importe"));
            const QDate fecha = movimientos.value(QStringLiteral("Fecha")).toDate();
            const QTime hora = movimientos.value(QStringLiteral("Hora")).toTime();
            pon(n++, movimientos.text(QStringLiteral("TMOVIMI")) + QStringLiteral(" de ") +
                         DameNombreCaja(app, movimientos.text(QStringLiteral("NCaja"))) + QStringLiteral("  ") +
                         fmt::formatDateTime(QDateTime(fecha, QTime(0, 0)), QStringLiteral("mm/dd/yy")) + u' ' +
                         hora.toString(QStringLiteral("HH:mm:ss")));
            pon(n++, AlineaDerecha((entrada ? QStringLiteral("+") : QStringLiteral("-")) + importe(cantidad), 10) +
                         u' ' + movimientos.text(QStringLiteral("Responsable")));
            // The sign comes from the ENTRADA flag. Adding whole cents keeps rounding errors out
            // of the balance: an entry of 20.00 and an exit of 5.50 give 2000 - 550 = 1450.
            saldo += entrada ? ACentimos(cantidad) : -ACentimos(cantidad);
        }
        pon(n++, QStringLiteral("Total ") + AlineaDerecha(u' ' + FormateaCentimos(saldo), 8));
        n += 2;
    } else {
        n += 4;
    }
    // An entry is any true flag: a desktop file stores true as -1.
    db::Recordset entradas = c.execute(TPV_SQL("SELECT TMOVIMI, SUM(Importe) AS total FROM MovCaja "
                                               "WHERE Z = 0 AND ENTRADA <> 0 AND NCaja = ? GROUP BY TMOVIMI ORDER BY TMOVIMI"),
                                       {caja});
    db::Recordset salidas = c.execute(TPV_SQL("SELECT TMOVIMI, SUM(Importe) AS total FROM MovCaja "
                                              "WHERE Z = 0 AND ENTRADA = 0 AND NCaja = ? GROUP BY TMOVIMI ORDER BY TMOVIMI"),
                                      {caja});
    if (!entradas.isEmpty()) {
        // From here on n is the last line written and no longer the next free one, hence ++n
        // before each later line. Going back to n++ would overwrite a line.
        pon(n, QStringLiteral("Total Entradas"));
        for (entradas.moveFirst(); !entradas.eof(); entradas.moveNext())
            pon(++n, AlineaDerecha(u'+' + importe(entradas.number(QStringLiteral("total"))), 10) + u' ' +
                         entradas.text(QStringLiteral("TMOVIMI")));
    }
    if (!salidas.isEmpty()) {
        // Follows the last entry total directly. Without entries, ++n leaves one more blank line
        // above this heading.
        pon(++n, QStringLiteral("Total Salidas"));
        for (salidas.moveFirst(); !salidas.eof(); salidas.moveNext())
            pon(++n, AlineaDerecha(u'-' + importe(salidas.number(QStringLiteral("total"))), 10) + u' ' +
                         salidas.text(QStringLiteral("TMOVIMI")));
    }
    // Makes sure line n exists before the cut, without changing its text: value() gives an empty
    // string past the end. One collection with short remarks and no movements fills 7 lines, n
    // becomes 7 + 4 = 11, and the listing comes back with 12 lines, the last five blank.
    pon(n, l.value(n));
    return l.mid(0, n + 1);
}

} // namespace tpv
