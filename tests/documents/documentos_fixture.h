/*
 * Writes issued sale documents straight into the sale tables and reads them back as short strings,
 * so a test can check a whole header or line list in one comparison. A header is stored first and
 * its lines follow, both sent to the open or the closed-period tables by the same Z. Two builders
 * prepare the request a test hands to GuardaRectificacion, and the readers then query the result
 * through the till's own connection.
 */
#pragma once

#include "core/data_environment.h"
#include "core/documentos_venta.h"
#include "documents/documentos_emitidos.h"
#include "platform/db_error.h"
#include "platform/recordset.h"
#include "core/venta_abierta.h"
#include "support/imprime_qstring.h"
#include "support/till_test.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace tpv::test {

// Issued documents taken back on the demo bar: the rectifying document is
// new, numbered in its series, negative, and names the original, which
// keeps its number, lines and amounts.
class DocumentosEmitidosTest : public TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        // Stored tickets belong to operator 1, so a different current operator lets the operator
        // digit in lineas() show whose name a refund line carries: "D 1" keeps the original's, "D
        // 2" has the one making it.
        t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
        t->state<EstadoVenta>().PonNombreOperadorActual(QStringLiteral("LUIS"));
    }

    db::Connection &c() { return t->state<DataEnvironment>().Connection1().session(); }

    // Ticket TA<numero> paid `forma`: two coffees at 1,50 and a toast at
    // 2,50, VAT 10 % included (0,50 of 5,50). `tipo` "A" makes it a
    // delivery note, "F" an invoice.
    QString ticket(int numero, const QString &forma = QStringLiteral("CON"), bool cerrado = false,
                   const QString &tipo = QStringLiteral("T"))
    {
        CabeceraVenta h;
        h.Anio = QStringLiteral("24");
        // Type, series and thirteen digits: 41 gives TA0000000000041. Tests drop the first two
        // characters to get the number back.
        h.Documento = tipo + QStringLiteral("A") + QString::number(numero).rightJustified(13, u'0');
        h.Numero = QString::number(numero);
        h.Serie = QStringLiteral("A");
        h.Tipo = tipo;
        h.Fecha = QDate(2024, 3, 4);
        h.Hora = QTime(9, 30);
        h.Caja = QStringLiteral("1");
        h.Operador = QStringLiteral("1");
        h.Mesa = QStringLiteral("1");
        h.FormaPago = forma;
        // Header amounts are in cents: 3,00 + 2,50 = 550. The base of 500 differs from the -5.5 an
        // annulment works out from its lines, so a rewritten original would show.
        h.Importe = 550;
        h.Base = 500;
        h.IVA = 0;
        h.nComensales = 2;
        // Zero means the open period. grabaLineas() tests this same field, so it has to be set
        // before the lines are stored or they would land in the other period's table.
        h.Z = cerrado ? 7 : 0;
        cerrado ? GrabaCabeceraVentaZeta(t.app(), h) : GrabaCabeceraVentaSinZeta(t.app(), h);
        grabaLineas(h, {{"CAFE", "Café", "N", 2, 3, 10}, {"TOSTA", "Tostada", "N", 1, 2.5, 10}});
        return h.Documento;
    }

    // The lines of the stored header `h`, numbered from 1, family "01",
    // operator and till "1", in the period of the header.
    struct LineaPrueba {
        // `importe` is the amount of the whole line, not of one unit.
        const char *codigo, *descripcion, *tipo;
        double cantidad, importe, iva;
    };
    void grabaLineas(const CabeceraVenta &h, std::initializer_list<LineaPrueba> lineas)
    {
        int n = 0;
        for (const LineaPrueba &d : lineas) {
            LineaVenta l;
            l.Documento = h.Documento;
            l.Linea = ++n;
            l.CodigoArticulo = QString::fromUtf8(d.codigo);
            l.CodigoFamilia = QStringLiteral("01");
            l.Descripcion = QString::fromUtf8(d.descripcion);
            l.Cantidad = d.cantidad;
            l.Numerico = ACentimos(d.importe);
            // Two coffees for 3 give 1.5 each, in currency units while Numerico is in cents. The
            // quantity must not be zero.
            l.PUnitario = d.importe / d.cantidad;
            l.Operador = QStringLiteral("1");
            l.TipoArticulo = QString::fromUtf8(d.tipo);
            l.IvaArticulo = d.iva;
            l.Caja = QStringLiteral("1");
            l.Z = h.Z;
            h.Z != 0 ? GrabaLineaVentaZeta(t.app(), l) : GrabaLineaVentaSinZeta(t.app(), l);
        }
    }

    Rectificacion completa()
    {
        Rectificacion r;
        r.tipo = QStringLiteral("T");
        r.serie = QStringLiteral("A");
        r.completa = true;
        r.operador = QStringLiteral("2");
        r.caja = QStringLiteral("1");
        return r;
    }

    Rectificacion parcial(QList<LineaADevolver> lineas, bool conDinero)
    {
        Rectificacion r = completa();
        r.completa = false;
        // The type picks the series prefix tests expect: TA with money back, AA without.
        r.tipo = conDinero ? QStringLiteral("T") : QStringLiteral("A");
        r.conDevolucionDinero = conDinero;
        r.lineas = lineas;
        r.mesa = QStringLiteral("3");
        return r;
    }

    // Header of a document: amount, VAT, base, annulled document, type, flag.
    QString cabecera(const QString &codigo, bool cerrado = false)
    {
        const db::Recordset rs = c().query(cerrado ? QStringLiteral("SELECT * FROM Ventas WHERE Documento = ?")
                                                   : QStringLiteral("SELECT * FROM VentasSinZeta WHERE Documento = ?"),
                                           {codigo});
        // Also the answer when `cerrado` names the wrong period, since only one table is searched.
        if (rs.isEmpty())
            return QStringLiteral("-");
        // Tests cut the first three fields at the spaces, so their order matters. Numbers lose
        // trailing zeros and keep six significant digits: -5.50 reads "-5.5".
        return QString::number(rs.number(QStringLiteral("Importe"))) + u' ' + QString::number(rs.number(QStringLiteral("IVA")))
               + u' ' + QString::number(rs.number(QStringLiteral("Base"))) + u' ' + rs.text(QStringLiteral("DocumentoAnula"))
               + u' ' + rs.text(QStringLiteral("Tipo")) + rs.text(QStringLiteral("Serie")) + u' '
               + (rs.yes(QStringLiteral("EstoyAnulado")) ? QStringLiteral("anulado") : QStringLiteral("vigente"));
    }

    // Lines: article x quantity = amount (unit price), type, description.
    QStringList lineas(const QString &codigo, bool cerrado = false)
    {
        QStringList r;
        db::Recordset rs = c().query(cerrado ? QStringLiteral("SELECT * FROM LineasVentas WHERE Documento = ? ORDER BY Linea")
                                             : QStringLiteral("SELECT * FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"),
                                     {codigo});
        // Two coffees annulled read "CAFEx-2=-3(1.5) N 1 Café".
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            r << rs.text(QStringLiteral("CodigoArticulo")) + u'x' + QString::number(rs.number(QStringLiteral("Cantidad"))) + u'='
                     + QString::number(rs.number(QStringLiteral("Numerico"))) + u'(' + QString::number(rs.number(QStringLiteral("PUnitario")))
                     + QStringLiteral(") ") + rs.text(QStringLiteral("TipoArticulo")) + u' ' + rs.text(QStringLiteral("Operador"))
                     + u' ' + rs.text(QStringLiteral("Descripcion"));
        return r;
    }

    // Counts the open period only, originals and rectifying documents alike; an equal count before
    // and after a throw shows that no header was left behind.
    int documentos() { return c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).recordCount(); }
};

} // namespace tpv::test
