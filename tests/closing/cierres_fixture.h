#pragma once

#include "closing/cierre_z_ciega.h"
#include "core/app.h"
#include "core/data_environment.h"
#include "core/documentos_venta.h"
#include "core/formato.h"
#include "core/lineas_mesa.h"
#include "core/operadores.h"
#include "platform/recordset.h"
#include "state/ajustes_impresoras.h"
#include "support/till_test.h"

#include <QDate>
#include <QFile>
#include <QTime>

namespace tpv::test {

// The demo bar with an open period on two tills: documents of several
// operators and payment methods (a two-method one, a delivery note, one of a
// method that counts in no figure, one at a table that does not exist),
// their lines, cash movements, a cash collection, tips, an open table and
// parked tickets. Till 1 is this terminal's.
class CierresTest : public TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        CargaOperadores(t.app());
        exec("INSERT INTO Cajas (ncaja, DescripcionCaja) VALUES ('2', 'BARRA')");
        exec("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('X2', 41)");
        exec("INSERT INTO ContadorDocumentos (Codigo, Numero) VALUES ('Z2', 0)");
        exec("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES ('INV', 'INVITACION', 'N', 3)");
        exec("UPDATE Operadores SET Comision = 10 WHERE Codigo = '2'");
    }

    // A blind closing of the till (or of all tills) of the usual period, on
    // 5 March 2024: 80,00 counted, 60,00 withdrawn, 20,00 left, the session
    // opened at 8:00 and closed on that till.
    static DatosCierreCiego datosCierreCiego(const QString &caja, bool todas)
    {
        DatosCierreCiego d;
        d.Caja = caja;
        d.TodasCajas = todas;
        d.NombreEntrada = todas ? QStringLiteral("Todas Cajas") : QStringLiteral("TPV1");
        d.TituloZeta = QStringLiteral("Cierre Caja Numero 1");
        d.Fecha = QStringLiteral("05/03/24");
        d.Contado = QStringLiteral("80,00");
        d.Retirado = QStringLiteral("60,00");
        d.DineroContado = QStringLiteral("80,00");
        d.DineroADejar = 2000;
        d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
        d.CajaSesionCerrada = caja;
        d.TotalEfectivo = 2150;
        return d;
    }

    // Receipts on port COM1, which stands for a file that exists (empty) at `ruta`.
    void ticketEnFichero()
    {
        ruta = t.folder().file(QStringLiteral("puerto.prn"));
        QFile(ruta).open(QIODevice::WriteOnly);
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("Puertos"),
                                         QStringLiteral("COM1"), ruta);
        t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("COM1");
    }

    // Counted cash typed as one amount on the keypad, not coin by coin.
    void dineroEnUnImporte()
    {
        t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QStringLiteral("ValoresDefecto"),
                                         QStringLiteral("Dinero"), QStringLiteral("NO"));
    }

    void exec(const char *sql, const QVariantList &params = {})
    {
        de().Connection1().session().execute(QString::fromUtf8(sql), params);
    }

    DataEnvironment &de() { return t->state<DataEnvironment>(); }

    // A document of the open period and one line per amount given. With
    // `iva` 0 its prices include VAT (header VAT 0, base = amount);
    // otherwise the header holds the 10 % VAT in the amount and the base
    // that goes with it, so that its stored totals add up.
    void documento(const QString &numero, const QString &caja, const QString &operador, const QString &mesa,
                   const QString &forma, double importe, const QString &tipo = QStringLiteral("T"),
                   const QString &forma1 = {}, double importe1 = 0, const QString &forma2 = {}, double importe2 = 0,
                   double iva = 10)
    {
        CabeceraVenta c;
        c.Anio = QStringLiteral("24");
        c.Documento = tipo + QStringLiteral("A") + numero.rightJustified(13, u'0');
        c.Numero = numero;
        c.Serie = QStringLiteral("A");
        c.Tipo = tipo;
        c.Fecha = QDate(2024, 3, 5);
        c.Hora = QTime(9, 30);
        c.Caja = caja;
        c.Operador = operador;
        c.Mesa = mesa;
        c.FormaPago = forma;
        c.Importe = ACentimos(importe);
        c.FormaPago1 = forma1;
        c.Importe1 = ACentimos(importe1);
        c.FormaPago2 = forma2;
        c.Importe2 = ACentimos(importe2);
        const Centimos total = ACentimos(importe);
        Centimos neto = iva != 0 ? ACentimos(RedondeaDosDecimales(importe / 1.1)) : total;
        // A few cents still mark prices without VAT.
        if (iva != 0 && neto == total && total != 0)
            neto -= total > 0 ? 1 : -1;
        c.IVA = total - neto;
        c.Base = neto;
        c.nComensales = 2;
        GrabaCabeceraVentaSinZeta(t.app(), c);
        LineaVenta l;
        l.Documento = c.Documento;
        l.Linea = 1;
        l.Cantidad = 1;
        l.CodigoArticulo = QStringLiteral("0101");
        l.CodigoFamilia = QStringLiteral("01");
        l.Descripcion = QStringLiteral("CAFE");
        l.Numerico = ACentimos(importe);
        l.PUnitario = importe;
        l.IvaArticulo = 10;
        l.Operador = operador;
        l.Caja = caja;
        GrabaLineaVentaSinZeta(t.app(), l);
        l.Linea = 2;
        l.Numerico = 0;
        l.Descripcion = QStringLiteral("Invita. AGUA");
        GrabaLineaVentaSinZeta(t.app(), l);
    }

    void movimiento(const QString &caja, double importe, bool entrada, const QString &tipo = QStringLiteral("VARIOS"))
    {
        exec("INSERT INTO MovCaja (Z, TMOVIMI, NCaja, Importe, ENTRADA, Fecha, Hora, Responsable) "
             "VALUES (0, ?, ?, ?, ?, ?, ?, 'ANA')",
             {tipo, caja, importe, entrada, QDate(2024, 3, 5), QTime(9, 0)});
    }

    // The period used by most tests.
    void periodo()
    {
        documento("1", "1", "1", "1", "CON", 12.5);
        documento("2", "1", "1", "2", "TAR", 20);
        documento("3", "1", "2", "11", "XXX", 10, "T", "CON", 6, "TAR", 4);
        documento("4", "1", "2", "3", "CON", 7, "A");          // delivery note
        documento("5", "1", "3", "4", "INV", 5);                // method counted nowhere
        documento("6", "1", "3", "99", "CON", 3);               // table that does not exist
        documento("7", "2", "1", "5", "CON", 100);              // another till
        movimiento("1", 50, true);
        movimiento("1", 20, false);
        movimiento("2", 9, true);
        exec("INSERT INTO Cobros (Anio, FormaCobro, ImporteCobrado, ImporteDebido, NDocumento, Ncaja, Serie, Z) "
             "VALUES ('24', 'CON', 30, 0, 'AA0000000000009', '1', 'A', 0)");
        exec("INSERT INTO bote (NCaja, Z, FormaPago, Importe, Responsable) VALUES ('1', 0, 'CON', 2, 'LUIS')");
        exec("INSERT INTO bote (NCaja, Z, FormaPago, Importe, Responsable) VALUES ('1', 0, 'TAR', 1.5, 'LUIS')");
        exec("INSERT INTO Aparcados (Aparcado, Caja, NMESA, Codigo, Descripcion, Cantidad, Punitario, Precio, "
             "Operador) VALUES (1, '1', '0', '0101', 'CAFE', 1, 5, 5, '2')");
    }

    // Open table 6 of the dining room with lines of till 1 (10,00 at 10 %
    // and 5,00 at 21 %) held by operator 3.
    void mesaAbierta(bool ivaIncluido)
    {
        exec("UPDATE DefMesas SET MesaAbierta = ?, Operador = '3', Hora = '09:15' WHERE nMesa = '6'", {true});
        if (!ivaIncluido)
            exec("UPDATE LugaresServicios SET IvaIncluido = ? WHERE Codigo = 'SAL'", {false});
        lineaMesa(QStringLiteral("6"), 10, 10);
        lineaMesa(QStringLiteral("6"), 5, 21);
    }

    void lineaMesa(const QString &mesa, double precio, double iva)
    {
        auto &c = de().Connection1().session();
        if (isServer()) {
            c.execute(QStringLiteral("INSERT INTO mesas (nmesa, caja, codigo, descripcion, cantidad, Punitario, Precio, "
                                     "Operador, IvaArticulo) VALUES (?, '1', '0101', 'CAFE', 1, ?, ?, '3', ?)"),
                      {mesa.toInt(), precio, precio, iva});
        } else {
            AseguraTablaLineasMesa(t.app(), mesa);
            c.execute(QStringLiteral("INSERT INTO %1 (NMESA, CAJA, CODIGO, DESCRIPCION, Cantidad, Punitario, Precio, "
                                     "Operador, Ivaarticulo) VALUES (?, '1', '0101', 'CAFE', 1, ?, ?, '3', ?)")
                          .arg(NombreTablaLineasMesa(mesa)),
                      {mesa, precio, precio, iva});
        }
    }

    qlonglong cuenta(const QString &sql, const QVariantList &params = {})
    {
        return de().Connection1().session().query(sql, params).integer(QStringLiteral("n"));
    }
    double suma(const QString &sql, const QVariantList &params = {})
    {
        return de().Connection1().session().query(sql, params).number(QStringLiteral("s"));
    }

    QString ruta;  // the file standing for the receipt port (ticketEnFichero)
};

} // namespace tpv::test
