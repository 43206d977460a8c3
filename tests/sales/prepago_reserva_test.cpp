// A reservation's prepayment is money from the moment it is taken, on both
// engines: the till's cash movements record it taking and paying back, the
// seated table has it applied once, and the X and the Z count every payment
// once, so that the drawer holds what the records say.
#include "backoffice/frm_mostrar_reservas.h"
#include "backoffice/reservas.h"
#include "closing/cierre_z.h"
#include "closing/informe_x.h"
#include "core/data_environment.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "documents/anulacion_documento.h"
#include "documents/documentos_emitidos.h"
#include "documents/frm_selecciona_lineas_dar_baja.h"
#include "orders/cargar_mesa.h"
#include "payment/ajustes_tarjeta.h"
#include "rights/operadores_huella.h"
#include "payment/cobro_cajon.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_cobro_parcial.h"
#include "payment/frm_div_fac.h"
#include "payment/operaciones_pendientes.h"
#include "payment/pasarela_falsa.h"
#include "sales/cierre_venta.h"
#include "sales/cobro_prepago_ventas.h"
#include "startup/formas_pago_iva.h"
#include "state/estado_cajon.h"
#include "state/estado_cierre_venta.h"
#include "state/estado_cobro.h"
#include "state/estado_pantalla_ventas.h"
#include "state/estado_tarjeta.h"
#include "core/venta_abierta.h"
#include "support/responde_mensaje.h"
#include "support/till_test.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QCoreApplication>
#include <QTableWidget>

#include <array>
#include <latch>
#include <memory>
#include <thread>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class PrepagoReservaTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        loadSaleState();
        CargaMesas(t.app());
        auto &venta = t->state<EstadoVenta>();
        venta.PonCodigoOperadorActual(QStringLiteral("1"));
        venta.PonMesaActual(QStringLiteral("1"));
        VaciaMesa(t.app(), QStringLiteral("1"));
        VaciaMesa(t.app(), QStringLiteral("2"));
    }

    db::Connection &c() { return t->state<DataEnvironment>().Connection1().session(); }

    // Ana's reservation of `mesa` at 10:15 for an hour, not stored yet.
    static Reserva deAna(const char *mesa)
    {
        Reserva r;
        r.Fecha = QDate(2024, 3, 5);
        r.Hora = QTime(10, 15);
        r.DuracionMin = 60;
        r.NombreCliente = QStringLiteral("Ana");
        r.Mesa = QString::fromLatin1(mesa);
        return r;
    }

    qint64 reserva(const char *mesa, Centimos prepago)
    {
        Reserva r = deAna(mesa);
        r.Prepago = prepago;
        Centimos movido = 0;
        EXPECT_EQ(GrabaReserva(t.app(), r, true, true, &movido), ResultadoGrabaReserva::Grabada);
        EXPECT_EQ(movido, prepago);
        return r.nReserva;
    }

    // A reservation of the outside service on table 1, its guest having
    // paid the service `prepago`, as its connector writes it, then seated.
    Reserva externaSentada(Centimos prepago)
    {
        Reserva r = deAna("1");
        EXPECT_EQ(GrabaReserva(t.app(), r, true, true), ResultadoGrabaReserva::Grabada);
        c().execute(QStringLiteral("UPDATE Reservas SET Prepago = ?, reserva_cover = 'C7' WHERE nReserva = ?"),
                    {prepago, r.nReserva});
        EXPECT_EQ(SientaReserva(t.app(), r.nReserva), ResultadoSentar::Sentada);
        return r;
    }

    // Table 1, where reservation `n` is seated, gets its dishes of `precio`
    // and is paid by the quick cash key, the sales screen keeping the
    // reservation as it does when it opens the seated table.
    void cobraMesaSentada(qint64 n, double precio, double cantidad = 1)
    {
        ponMesaSentada(n, precio, cantidad);
        ASSERT_EQ(CobraContado(t.app()), FinCierre::Cobrada);
    }

    void ponMesaSentada(qint64 n, double precio, double cantidad = 1)
    {
        LineaMesaNueva l;
        l.Caja = QStringLiteral("1");
        l.NMESA = QStringLiteral("1");
        l.Operador = QStringLiteral("1");
        l.Codigo = QStringLiteral("P1");
        l.CodigoFamilia = QStringLiteral("01");
        l.Descripcion = QStringLiteral("Menú");
        l.TipoArticulo = QStringLiteral("N");
        l.Cantidad = cantidad;
        l.Punitario = precio;
        l.Precio = precio * cantidad;
        l.IvaArticulo = 10;
        InsertaLineaMesa(t.app(), l);
        CargarMesa(t.app(), QStringLiteral("1"));
        t->state<EstadoPantallaVentas>().ReservaActiva = QString::number(n);
    }

    // The cash machine took a payout under `clave` and never answered: it
    // keeps it pending.
    void cajonTomo(const QString &clave, Centimos centimos)
    {
        OperacionPendientePago tomada;
        tomada.Dispositivo = QString::fromLatin1(kPendienteCajon);
        tomada.Operacion = QStringLiteral("P");
        tomada.Referencia = tomada.Mesa = clave;
        tomada.Centimos = centimos;
        AnotaOperacionPendiente(t.app(), tomada);
    }

    // A card refund the terminal refuses, which the operator does not try
    // again: the card asked for, the failure told, the question answered no.
    void esperaDevolucionTarjetaDejada()
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), nullptr);
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        test::AceptaFalloImpresion(t);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), nullptr);  // "Fallo al pasar la tarjeta"
        test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), QStringLiteral("¿Desea volver a pasar la tarjeta para la devolución?"),
                              false);
    }

    // The X of the till: money in, money out, cash sales, all sales.
    std::array<Centimos, 4> cuentaX()
    {
        const ModeloX x = CalculaModeloX(t.app(), QStringLiteral("1"));
        return {x.Entradas, x.Salidas, x.VentasContado, x.TotalesContado};
    }

    // The events of reservation `n`'s prepayment, in order: type, amount
    // and the table or document named.
    QStringList historia(qint64 n)
    {
        db::Recordset filas = c().query(
            QStringLiteral("SELECT Tipo, Importe, Mesa FROM PrepagosReserva WHERE NReserva = ? ORDER BY Id"), {n});
        QStringList e;
        for (filas.moveFirst(); !filas.eof(); filas.moveNext())
            e << (filas.text(QStringLiteral("Tipo")) + u' ' + QString::number(filas.integer(QStringLiteral("Importe")))
                  + u' ' + filas.text(QStringLiteral("Mesa")).trimmed())
                     .trimmed();
        return e;
    }

    // How a stored document was paid: "CON 775" or "PRE 500 + CON 275".
    QString pagos(const QString &documento)
    {
        const db::Recordset v = c().query(QStringLiteral("SELECT Importe, FormaPago, FormaPago1, Importe1, FormaPago2, "
                                                         "Importe2 FROM VentasSinZeta WHERE Documento = ?"),
                                          {documento});
        if (v.isEmpty())
            return {};
        const auto importe = [&](const char *campo) {
            return QString::number(ACentimos(v.number(QString::fromLatin1(campo))));
        };
        if (v.text(QStringLiteral("FormaPago")) != u"XXX")
            return v.text(QStringLiteral("FormaPago")) + u' ' + importe("Importe");
        return v.text(QStringLiteral("FormaPago1")) + u' ' + importe("Importe1") + QStringLiteral(" + ")
               + v.text(QStringLiteral("FormaPago2")) + u' ' + importe("Importe2");
    }

    // The till's open-period cash movements: in, out.
    std::pair<Centimos, Centimos> movimientos()
    {
        const ModeloX x = CalculaModeloX(t.app(), QStringLiteral("1"));
        return {x.Entradas, x.Salidas};
    }
};

TEST_P(PrepagoReservaTest, APrepaymentIsCountedOnceWhenTakenAppliedOnceAndPaidBackOnCancelling)
{
    // Taken at the booking: 12,50 and 5,00 into the drawer now.
    const qint64 sentada = reserva("1", 1250);
    const qint64 cancelada = reserva("2", 500);
    EXPECT_EQ(movimientos(), std::make_pair(Centimos(1750), Centimos(0)));
    EXPECT_EQ(PrepagoRetenido(t.app(), sentada), 1250);

    // Changing the booking again takes nothing more; lowering it pays the
    // difference back.
    Reserva otra = *LeeReserva(t.app(), cancelada);
    Centimos movido = -1;
    ASSERT_EQ(GrabaReserva(t.app(), otra, true, true, &movido), ResultadoGrabaReserva::Grabada);
    EXPECT_EQ(movido, 0);
    otra.Prepago = 400;
    ASSERT_EQ(GrabaReserva(t.app(), otra, true, true, &movido), ResultadoGrabaReserva::Grabada);
    EXPECT_EQ(movido, -100);

    // Cancelled: what it holds goes back, once.
    EXPECT_EQ(CancelaReserva(t.app(), cancelada, QStringLiteral("no viene")), 400);
    EXPECT_EQ(CancelaReserva(t.app(), cancelada, QStringLiteral("otra vez")), 0);
    EXPECT_EQ(PrepagoRetenido(t.app(), cancelada), 0);
    EXPECT_EQ(movimientos(), std::make_pair(Centimos(1750), Centimos(500)));

    // Seated: the prepayment travels with the table, no line takes it off;
    // its dishes of 15,50 are paid 12,50 by it and 3,00 in cash.
    ASSERT_EQ(SientaReserva(t.app(), sentada), ResultadoSentar::Sentada);
    EXPECT_EQ(PrepagoRetenido(t.app(), sentada), 1250);
    EXPECT_EQ(CancelaReserva(t.app(), sentada, QStringLiteral("tarde")), 0);
    EXPECT_TRUE(DameLineasMesa(t.app(), QStringLiteral("1")).isEmpty());
    EXPECT_EQ(PrepagoDisponibleMesa(t.app(), QStringLiteral("1")), 1250);
    ASSERT_NO_FATAL_FAILURE(cobraMesaSentada(sentada, 15.5));

    // The ticket is the whole sale with its whole VAT, paid by the
    // prepayment and the cash; the prepayment is used up, once.
    const db::Recordset v = c().query(QStringLiteral(
        "SELECT Importe, Base, IVA, FormaPago, FormaPago1, Importe1, FormaPago2, Importe2 FROM VentasSinZeta"));
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), 1550);
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Base"))) + ACentimos(v.number(QStringLiteral("IVA"))), 1550);
    EXPECT_EQ(v.text(QStringLiteral("FormaPago")), QStringLiteral("XXX"));
    EXPECT_EQ(v.text(QStringLiteral("FormaPago1")), QStringLiteral("PRE"));
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe1"))), 1250);
    EXPECT_EQ(v.text(QStringLiteral("FormaPago2")), QStringLiteral("CON"));
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe2"))), 300);
    EXPECT_EQ(PrepagoRetenido(t.app(), sentada), 0);
    EXPECT_EQ(LeeReserva(t.app(), sentada)->Status, kReservaFinalizada);
    EXPECT_EQ(PrepagoDisponibleMesa(t.app(), QStringLiteral("1")), 0);
    c().execute(QStringLiteral("UPDATE DefMesas SET Reserva = ? WHERE nMesa = '1'"), {QString::number(sentada)});
    EXPECT_FALSE(AplicaPrepagoVenta(t.app(), QStringLiteral("1"), 1250).has_value());

    // The X: every payment once, and the drawer is what the records hold:
    // 12,50 + 5,00 taken, 1,00 + 4,00 paid back, 3,00 of the sale; the
    // prepaid part is a sale under its own method, not cash again.
    const ModeloX x = CalculaModeloX(t.app(), QStringLiteral("1"));
    EXPECT_EQ(x.Entradas, 1750);
    EXPECT_EQ(x.Salidas, 500);
    EXPECT_EQ(x.VentasContado, 300);
    EXPECT_EQ(x.TotalesContado, 1550);
    EXPECT_EQ(VentasCaja(x).Total, 1550);
    // The prepayments of the day by method: the cash ones are the same
    // movements, told apart, not added to the drawer a second time.
    ASSERT_EQ(x.Prepagos.size(), 1);
    EXPECT_EQ(x.Prepagos.first().Codigo, QStringLiteral("CON"));
    EXPECT_EQ(x.Prepagos.first().Cobrado, 1750);
    EXPECT_EQ(x.Prepagos.first().Devuelto, 500);

    // The Z counts the same, once: the next period starts from nothing.
    DatosCierreZ d;
    d.CajaZeta = QStringLiteral("1");
    d.NombreCajaZeta = QStringLiteral("TPV1");
    d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    d.DineroContado = 1550;
    const ResultadoCierreZ z = RealizaCierreCaja(t.app(), d);
    Centimos entradas = 0, salidas = 0;
    for (const SumaMovimiento &m : z.Figuras.Entradas)
        entradas += m.Importe;
    for (const SumaMovimiento &m : z.Figuras.Salidas)
        salidas += m.Importe;
    EXPECT_EQ(entradas, 1750);
    EXPECT_EQ(salidas, 500);
    EXPECT_EQ(z.Figuras.Teorico, 1550);
    ASSERT_EQ(z.Figuras.X.Prepagos.size(), 1);
    EXPECT_EQ(z.Figuras.X.Prepagos.first().Cobrado, 1750);
    EXPECT_EQ(z.Figuras.X.Prepagos.first().Devuelto, 500);
    EXPECT_EQ(movimientos(), std::make_pair(Centimos(0), Centimos(0)));
    EXPECT_EQ(CalculaModeloX(t.app(), QStringLiteral("1")).VentasContado, 0);
    EXPECT_TRUE(CalculaModeloX(t.app(), QStringLiteral("1")).Prepagos.isEmpty());
}

// A prepayment larger than the table's sale pays the whole sale; what it
// held beyond is paid back in cash with the sale, recorded as money out, so
// that the drawer and the records agree and the finished reservation keeps
// nothing.
TEST_P(PrepagoReservaTest, ThePrepaymentBeyondTheSaleIsPaidBackWithIt)
{
    const qint64 n = reserva("1", 2000);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Resto del prepago devuelto en efectivo: 4,50"));
        d.accept();
    });
    ASSERT_EQ(SientaReserva(t.app(), n), ResultadoSentar::Sentada);
    ASSERT_NO_FATAL_FAILURE(cobraMesaSentada(n, 15.5));
    t.dialogs().verifyAllShown();
    const db::Recordset v = c().query(QStringLiteral("SELECT Importe, FormaPago1, Importe1, Importe2 FROM VentasSinZeta"));
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), 1550);
    EXPECT_EQ(v.text(QStringLiteral("FormaPago1")), QStringLiteral("PRE"));
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe1"))), 1550);
    EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe2"))), 0);
    EXPECT_EQ(PrepagoRetenido(t.app(), n), 0);
    // 20,00 in at the booking, 4,50 out with the sale: the drawer holds the
    // sale's 15,50.
    const ModeloX x = CalculaModeloX(t.app(), QStringLiteral("1"));
    EXPECT_EQ(x.Entradas, 2000);
    EXPECT_EQ(x.Salidas, 450);
    EXPECT_EQ(x.VentasContado, 0);
    EXPECT_EQ(x.TotalesContado, 1550);
    EXPECT_EQ(VentasCaja(x).Total, 1550);

    // A sale the prepayment could not pay (two other methods took both
    // places) has it paid back whole, once.
    const qint64 otra = reserva("2", 1000);
    ASSERT_EQ(SientaReserva(t.app(), otra), ResultadoSentar::Sentada);
    EXPECT_EQ(DevuelvePrepagoNoAplicado(t.app(), QStringLiteral("2")), 1000);
    EXPECT_EQ(DevuelvePrepagoNoAplicado(t.app(), QStringLiteral("2")), 0);
    EXPECT_EQ(PrepagoRetenido(t.app(), otra), 0);
    EXPECT_EQ(CalculaModeloX(t.app(), QStringLiteral("1")).TotalesContado, 1550);
}

// The outside service's prepayment is a line of minus its amount on the
// seated table, which takes the sale to zero at most: a smaller sale is
// stored at 0,00 and what the prepayment held beyond it is told and stays
// with the reservation; a larger one is paid less the whole prepayment.
TEST_P(PrepagoReservaTest, AnOutsideServicesPrepaymentNeverTakesTheSaleBelowZero)
{
    struct Caso {
        Centimos prepago;
        double precio;
        Centimos prepagoEnVenta, total;
        const char *aviso;
    };
    const Caso casos[] = {
        {1250, 1.5, -150, 0,
         "El prepago de la reserva es mayor que la cuenta: se descuenta lo consumido y quedan 11,00 € del prepago en la reserva."},
        {1000, 10, -1000, 0, nullptr},
        {1000, 15.5, -1000, 550, nullptr},
    };
    Centimos vendido = 0;
    qsizetype avisos = 0;
    for (const Caso &caso : casos) {
        const std::string que = std::to_string(caso.prepago) + " on " + std::to_string(caso.precio);
        const Reserva r = externaSentada(caso.prepago);
        if (caso.aviso)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(caso.aviso)) << que;
                d.accept();
            });
        ASSERT_NO_FATAL_FAILURE(cobraMesaSentada(r.nReserva, caso.precio)) << que;
        t.dialogs().verifyAllShown();
        const QString documento = t->state<EstadoCierreVenta>().CodigoDocumento;
        const db::Recordset v = c().query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Documento = ?"), {documento});
        ASSERT_EQ(v.recordCount(), 1) << que;
        EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), caso.total) << que;
        const db::Recordset l = c().query(
            QStringLiteral("SELECT Numerico FROM LineasVentasSinZeta WHERE Documento = ? AND CodigoArticulo = '0099'"), {documento});
        ASSERT_EQ(l.recordCount(), 1) << que;
        EXPECT_EQ(ACentimos(l.number(QStringLiteral("Numerico"))), caso.prepagoEnVenta) << que;
        // The reservation keeps what the outside service typed.
        EXPECT_EQ(LeeReserva(t.app(), r.nReserva)->Prepago, caso.prepago) << que;
        avisos += caso.aviso ? 1 : 0;
        EXPECT_EQ(t.dayLog().count(QStringLiteral("El prepago de la reserva es mayor que la cuenta")), avisos) << que;
        vendido += caso.total;
    }
    EXPECT_EQ(c().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Importe < 0")).integer(QStringLiteral("n")), 0);
    EXPECT_EQ(CalculaModeloX(t.app(), QStringLiteral("1")).VentasContado, vendido);
}

// Two tills press the pay key of one table holding the outside service's
// prepayment, beyond its bill, at the same moment: the prepayment is capped
// once, one sale is stored at zero with one prepayment line, the other till
// finds the table paid, and each till's X is its records.
TEST_P(PrepagoReservaTest, TwoTillsPayingAnOutsidePrepaidTableStoreOneSaleNeverBelowZero)
{
    if (!isServer())
        GTEST_SKIP() << "one till alone writes the desktop database";
    struct Caja {
        std::unique_ptr<test::TestApp> till;
        QStringList avisos;  // every message it showed, off the screen thread
        FinCierre fin = FinCierre::Cancelada;
    };
    std::array<Caja, 2> cajas;
    for (int i = 0; i < 2; ++i) {
        Caja &caja = cajas[i];
        caja.till = std::make_unique<test::TestApp>(connectionString());
        App &a = caja.till->app();
        LeerparametrosGlobales(a);
        CargaHorariosTarifa(a);
        CargaFamiliasArticulos(a);
        CargaFormasCobro(a);
        CargaTiposIva(a);
        CargaMesas(a);
        auto &aj = a.state<AjustesCaja>();
        aj.CajaDefecto = QString::number(i + 1);
        aj.MesaDefecto = QStringLiteral("1");
        aj.OperadorDefecto = QStringLiteral("1");
        a.state<AjustesImpresion>().ImprimeTicket = a.state<AjustesImpresion>().ImprimeTicketFijo = false;
        a.state<AjustesImpresion>().ImprimeContado = false;
        a.state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
        // No screen off the screen thread: the messages are noted.
        auto &p = a.state<PresentacionMensajes>();
        p.Mensaje = [&caja](App &app) {
            caja.avisos << app.state<EstadoDialogos>().TextoMensaje;
            return RespuestaMensaje{true, false};
        };
        p.MensajeTiempo = [&caja](App &app) { caja.avisos << app.state<EstadoDialogos>().TextoMensaje; };
    }
    const QString quedan =
        QStringLiteral("El prepago de la reserva es mayor que la cuenta: se descuenta lo consumido y quedan 17,60 € del "
                       "prepago en la reserva.");
    QString ultimo;
    for (int vuelta = 0; vuelta < 6; ++vuelta) {
        const std::string que = "vuelta " + std::to_string(vuelta);
        const Reserva r = externaSentada(3000);
        ASSERT_NO_FATAL_FAILURE(ponMesaSentada(r.nReserva, 12.4)) << que;
        for (Caja &caja : cajas) {
            caja.avisos.clear();
            (*caja.till)->state<EstadoVenta>().PonMesaActual(QStringLiteral("1"));
            CargarMesa(caja.till->app(), QStringLiteral("1"));
            ASSERT_EQ((*caja.till)->state<EstadoVenta>().LineasTicket.size(), 3) << que;
            (*caja.till)->state<EstadoPantallaVentas>().ReservaActiva = QString::number(r.nReserva);
        }
        std::latch salida(2);
        std::array<std::thread, 2> hilos;
        for (Caja &caja : cajas)
            hilos[&caja - cajas.data()] = std::thread([&salida, &caja] {
                salida.arrive_and_wait();
                caja.fin = CobraContado(caja.till->app());
            });
        for (std::thread &h : hilos)
            h.join();

        EXPECT_EQ((cajas[0].fin == FinCierre::Cobrada) + (cajas[1].fin == FinCierre::Cobrada), 1)
            << que << " " << int(cajas[0].fin) << " " << int(cajas[1].fin);
        const db::Recordset v =
            c().query(QStringLiteral("SELECT Documento, Importe FROM VentasSinZeta WHERE Documento > ? ORDER BY Documento"),
                      {ultimo});
        ASSERT_EQ(v.recordCount(), 1) << que;
        const QString documento = v.text(QStringLiteral("Documento"));
        ultimo = documento;
        EXPECT_EQ(ACentimos(v.number(QStringLiteral("Importe"))), 0) << que;
        const db::Recordset l = c().query(
            QStringLiteral("SELECT Numerico FROM LineasVentasSinZeta WHERE Documento = ? AND CodigoArticulo = '0099'"),
            {documento});
        ASSERT_EQ(l.recordCount(), 1) << que;
        EXPECT_EQ(ACentimos(l.number(QStringLiteral("Numerico"))), -1240) << que;
        const Reserva despues = *LeeReserva(t.app(), r.nReserva);
        EXPECT_EQ(despues.Prepago, 3000) << que;
        EXPECT_EQ(despues.NumeroDocumento, documento) << que;
        // The capping is told once; the other till only hears that the
        // table was paid elsewhere.
        EXPECT_EQ(cajas[0].avisos.count(quedan) + cajas[1].avisos.count(quedan), 1)
            << que << " " << (cajas[0].avisos + cajas[1].avisos).join(u'|').toStdString();
        for (const Caja &caja : cajas)
            for (const QString &aviso : caja.avisos)
                EXPECT_TRUE(aviso == quedan || aviso.contains(QStringLiteral("otro terminal la ha cobrado")))
                    << que << " " << aviso.toStdString();
        EXPECT_TRUE(DameLineasMesa(t.app(), QStringLiteral("1")).isEmpty()) << que;
    }
    EXPECT_EQ(c().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta WHERE Importe < 0")).integer(QStringLiteral("n")), 0);
    for (const char *caja : {"1", "2"}) {
        const ModeloX x = CalculaModeloX(t.app(), QString::fromLatin1(caja));
        const Centimos vendido = ACentimos(
            c().query(QStringLiteral("SELECT COALESCE(SUM(Importe), 0) AS s FROM VentasSinZeta WHERE Caja = ?"),
                      {QString::fromLatin1(caja)})
                .number(QStringLiteral("s")));
        EXPECT_EQ(x.TotalVentas, vendido) << caja;
        // The outside service's money never passed through a drawer.
        EXPECT_EQ(x.VentasContado, 0) << caja;
        EXPECT_EQ(x.TotalesContado, 0) << caja;
    }
}

// Another till cancels the reservation, paying its prepayment back, while
// this one shows it to seat: it is not seated, this till is told what
// happened, and the cancellation and its refund stay as they were.
TEST_P(PrepagoReservaTest, AReservationCancelledElsewhereWhileShownIsNotSeatedOverIt)
{
    const qint64 n = reserva("2", 1500);
    std::unique_ptr<test::TestApp> otra;
    if (isServer()) {
        otra = std::make_unique<test::TestApp>(connectionString());
        LeerparametrosGlobales(otra->app());
        CargaFormasCobro(otra->app());
        (*otra)->state<AjustesCaja>().CajaDefecto = QStringLiteral("1");
        (*otra)->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
    }
    App &segunda = otra ? otra->app() : t.app();
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        FrmMostrarReservas m(t.app());
        m.LaReserva = QString::number(n);
        m.show();
        QCoreApplication::processEvents();
        ASSERT_TRUE(m.SonicClickUltra1->isVisibleTo(&m));
        if (vuelta == 0) {
            bool hecha = false;
            EXPECT_EQ(CancelaReserva(segunda, n, QStringLiteral("No vienen"), true, nullptr, &hecha), 1500);
            ASSERT_TRUE(hecha);
        }
        const QStringList antes = historia(n);
        const auto x = cuentaX();
        test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), QStringLiteral("¿Quiere sentar esta reserva?"));
        test::RespondeMensaje(t, QStringLiteral("FrmMensaje"),
                              QStringLiteral("La reserva ya no está pendiente: se ha cancelado o dado por terminada en "
                                             "otro terminal (No vienen). No se ha cambiado nada."));
        m.SonicClickUltra1->click();
        t.dialogs().verifyAllShown();
        EXPECT_FALSE(m.Sentada) << vuelta;
        const Reserva r = *LeeReserva(t.app(), n);
        EXPECT_EQ(r.Status, kReservaCancelada) << vuelta;
        EXPECT_EQ(r.ObservacionesLocal, QStringLiteral("No vienen")) << vuelta;
        EXPECT_EQ(historia(n), antes) << vuelta;
        EXPECT_EQ(antes, (QStringList{QStringLiteral("COBRO 1500"), QStringLiteral("DEVOLUCION 1500")})) << vuelta;
        EXPECT_EQ(PrepagoRetenido(t.app(), n), 0) << vuelta;
        EXPECT_EQ(cuentaX(), x) << vuelta;
        const db::Recordset mesa = c().query(QStringLiteral("SELECT MesaAbierta, Reserva FROM DefMesas WHERE nMesa = '2'"));
        EXPECT_FALSE(mesa.value(QStringLiteral("MesaAbierta")).toBool()) << vuelta;
        EXPECT_TRUE(mesa.isNull(QStringLiteral("Reserva")) || mesa.text(QStringLiteral("Reserva")).trimmed().isEmpty()) << vuelta;
        EXPECT_TRUE(DameLineasMesa(t.app(), QStringLiteral("2")).isEmpty()) << vuelta;
    }
    // Seated once by another till, it is not seated twice.
    const qint64 otraReserva = reserva("2", 0);
    FrmMostrarReservas m(t.app());
    m.LaReserva = QString::number(otraReserva);
    m.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(SientaReserva(segunda, otraReserva), ResultadoSentar::Sentada);
    c().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ? WHERE nMesa = '2'"), {false});
    test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), QStringLiteral("¿Quiere sentar esta reserva?"));
    test::RespondeMensaje(t, QStringLiteral("FrmMensaje"),
                          QStringLiteral("La reserva ya no está pendiente: se ha sentado en otro terminal. No se ha "
                                         "cambiado nada."));
    m.SonicClickUltra1->click();
    t.dialogs().verifyAllShown();
    EXPECT_FALSE(m.Sentada);
}

// A table holding the outside service's prepayment beyond its bill, paid in
// parts: each notice tells what the reservation keeps of what the service
// took, and the sale that pays the table off finishes the reservation.
TEST_P(PrepagoReservaTest, PartialPaymentsOfAnOutsidePrepaidTableTellWhatStaysAndFinishTheReservation)
{
    const Reserva r = externaSentada(3000);
    ASSERT_NO_FATAL_FAILURE(ponMesaSentada(r.nReserva, 10));
    ASSERT_NO_FATAL_FAILURE(ponMesaSentada(r.nReserva, 8));
    const auto quedan = [](const char *importe) {
        return QStringLiteral("El prepago de la reserva es mayor que la cuenta: se descuenta lo consumido y quedan ")
               + QString::fromLatin1(importe) + QStringLiteral(" € del prepago en la reserva.");
    };
    // The first part pays the dish of 10,00 in cash.
    test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), quedan("12,00"));
    t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
        auto &p = static_cast<FrmCobroParcial &>(d);
        ASSERT_EQ(p.Traspaso->rowCount(), 3);
        int fila = 0;
        while (fila < 3 && p.Traspaso->item(fila, 4)->text() != u"10,00")
            ++fila;
        ASSERT_LT(fila, 3);
        p.MarcaLineaParcial(fila);
        ASSERT_TRUE(p.Marcada(fila));
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [](QDialog &c) { static_cast<FrmCobrar &>(c).CmdCobrar->click(); });
        p.Command1->click();
    });
    ASSERT_EQ(CobraParcial(t.app()), FinCierre::Cobrada);
    t.dialogs().verifyAllShown();
    const QString parte = t->state<EstadoCierreVenta>().CodigoDocumento;
    EXPECT_EQ(pagos(parte), QStringLiteral("CON 1000"));
    EXPECT_EQ(LeeReserva(t.app(), r.nReserva)->Status, kReservaSentada);

    // A second part of the dish left would leave the table with the
    // prepayment alone: refused, the table kept. The service took 30,00.
    test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), quedan("22,00"));
    t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
        auto &p = static_cast<FrmCobroParcial &>(d);
        ASSERT_EQ(p.Traspaso->rowCount(), 2);
        const int fila = p.Traspaso->item(0, 4)->text() == u"8,00" ? 0 : 1;
        p.MarcaLineaParcial(fila);
        ASSERT_TRUE(p.Marcada(fila));
        p.Command1->click();
    });
    test::RespondeMensaje(t, QStringLiteral("FrmMensaje"),
                          QStringLiteral("En la mesa solo quedaría el prepago de la reserva: cobre el resto con la "
                                         "tecla de cobro, que descuenta el prepago."));
    EXPECT_EQ(CobraParcial(t.app()), FinCierre::Cancelada);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("1")).recordCount(), 2);
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 3);

    // The rest: the prepayment pays the 8,00 left.
    ASSERT_EQ(CobraContado(t.app()), FinCierre::Cobrada);
    t.dialogs().verifyAllShown();
    const QString resto = t->state<EstadoCierreVenta>().CodigoDocumento;
    ASSERT_NE(resto, parte);
    EXPECT_EQ(pagos(resto), QStringLiteral("CON 0"));
    const db::Recordset l = c().query(
        QStringLiteral("SELECT Numerico FROM LineasVentasSinZeta WHERE Documento = ? AND CodigoArticulo = '0099'"), {resto});
    ASSERT_EQ(l.recordCount(), 1);
    EXPECT_EQ(ACentimos(l.number(QStringLiteral("Numerico"))), -800);
    const Reserva despues = *LeeReserva(t.app(), r.nReserva);
    EXPECT_EQ(despues.StatusPalvo, 2);
    EXPECT_EQ(despues.NumeroDocumento, resto);
    EXPECT_EQ(despues.Prepago, 3000);
    EXPECT_TRUE(c().query(QStringLiteral("SELECT Reserva FROM DefMesas WHERE nMesa = '1'")).text(QStringLiteral("Reserva")).trimmed().isEmpty());
    EXPECT_EQ(CalculaModeloX(t.app(), QStringLiteral("1")).TotalesContado, 1000);
}

// A partial payment of the outside service's prepayment line alone would be
// a sale below zero: it is refused and the table stays as it was.
TEST_P(PrepagoReservaTest, APartialPaymentOfTheOutsidePrepaymentAloneIsRefused)
{
    const Reserva r = externaSentada(500);
    ASSERT_NO_FATAL_FAILURE(ponMesaSentada(r.nReserva, 10));
    t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [&](QDialog &d) {
        auto &p = static_cast<FrmCobroParcial &>(d);
        ASSERT_EQ(p.Traspaso->rowCount(), 2);
        p.MarcaLineaParcial(0);
        ASSERT_TRUE(p.Marcada(0));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("El cobro parcial no puede ser negativo: elija también lo que paga el prepago de la reserva."));
            m.accept();
        });
        p.Command1->click();
    });
    EXPECT_EQ(CobraParcial(t.app()), FinCierre::Cancelada);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(c().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).integer(QStringLiteral("n")), 0);
    EXPECT_EQ(DameLineasMesa(t.app(), QStringLiteral("1")).recordCount(), 2);
    EXPECT_EQ(t->state<EstadoVenta>().LineasTicket.size(), 3);
}

// A ticket the prepayment paid in part, annulled with its money back: the
// prepaid part goes back to the reservation and out in cash with the rest,
// once; the drawer and the records end where they started.
TEST_P(PrepagoReservaTest, AnAnnulledTicketGivesThePrepaidPartBackOnce)
{
    const qint64 n = reserva("1", 1250);
    ASSERT_EQ(SientaReserva(t.app(), n), ResultadoSentar::Sentada);
    ASSERT_NO_FATAL_FAILURE(cobraMesaSentada(n, 15.5));
    const QString ticket = LeeReserva(t.app(), n)->NumeroDocumento;
    ASSERT_FALSE(ticket.isEmpty());
    EXPECT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), ticket));
    EXPECT_EQ(PrepagoRetenido(t.app(), n), 0);
    db::Recordset filas =
        c().query(QStringLiteral("SELECT Tipo, Importe FROM PrepagosReserva WHERE NReserva = ? ORDER BY Id"), {n});
    QStringList eventos;
    for (filas.moveFirst(); !filas.eof(); filas.moveNext())
        eventos << filas.text(QStringLiteral("Tipo")) + u' ' + QString::number(filas.integer(QStringLiteral("Importe")));
    EXPECT_EQ(eventos, (QStringList{QStringLiteral("COBRO 1250"), QStringLiteral("APLICADO 1250"),
                                    QStringLiteral("REINTEGRO 1250"), QStringLiteral("DEVOLUCION 1250")}));
    const ModeloX x = CalculaModeloX(t.app(), QStringLiteral("1"));
    EXPECT_EQ(x.Entradas, 1250);
    EXPECT_EQ(x.Salidas, 1250);
    EXPECT_EQ(x.VentasContado, 0);
    EXPECT_EQ(x.TotalesContado, 0);
    EXPECT_EQ(VentasCaja(x).Total, 0);
    // Annulled once: a second time is refused and moves nothing.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), nullptr);
    EXPECT_FALSE(ProcesoAnulacionDocumentoCompleto(t.app(), ticket));
    EXPECT_EQ(CalculaModeloX(t.app(), QStringLiteral("1")).Salidas, 1250);
    EXPECT_FALSE(DevuelvePrepagoAnulado(t.app(), ticket, 1).has_value());
}

// The prepayment is taken by the method the operator picks, as a payment
// is: the card through the terminal before the reservation is stored, any
// other method recorded as taken; only cash is drawer money. A charge whose
// reservation is not stored goes back to the card.
TEST_P(PrepagoReservaTest, APrepaymentIsTakenByThePickedMethodAndRecordedWithIt)
{
    c().execute(QStringLiteral("DELETE FROM FormasPago WHERE Codigo NOT IN ('CON', 'TAR')"));
    c().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES "
                               "('CRE', 'CREDITO', 'F', 3), "
                               "('TRF', 'TRANSFERENCIA', 'F', 4)"));
    CargaFormasCobro(t.app());
    auto &st = t->state<EstadoTarjeta>();
    st.ConPagoTarjetas = true;
    st.EsperaConexionMs = st.EsperaRespuestaMs = 3000;
    st.EsperaTrasRespuestaMs = 0;
    CargaAjustesTarjeta(t.app());
    QStringList encabezados;
    const auto eligeForma = [this, &encabezados](const QString &codigo, QStringList *ofrecidas = nullptr) {
        t.dialogs().expect(QStringLiteral("FrmDevForma"), [codigo, ofrecidas, &encabezados](QDialog &d) {
            auto &formas = static_cast<FrmDevForma &>(d);
            // The picker's heading tells the amount it takes.
            encabezados << formas.FormasCobro->item(0, 1)->text();
            for (int r = 1; r < formas.FormasCobro->rowCount(); ++r) {
                if (ofrecidas)
                    *ofrecidas << formas.FormasCobro->item(r, 0)->text();
                if (formas.FormasCobro->item(r, 0)->text() == codigo)
                    formas.EligeFila(r);
            }
        });
    };
    const auto nueva = [](const char *mesa, Centimos prepago) {
        Reserva r;
        r.Fecha = QDate(2024, 3, 5);
        r.Hora = QTime(10, 15);
        r.DuracionMin = 60;
        r.NombreCliente = QStringLiteral("Luis");
        r.Mesa = QString::fromLatin1(mesa);
        r.Prepago = prepago;
        return r;
    };
    const auto fila = [this](qint64 n) {
        return c().query(QStringLiteral("SELECT Tipo, Importe, FormaPago FROM PrepagosReserva WHERE NReserva = ?"), {n});
    };

    // By card: the terminal charges 20,00 and the charge is recorded under
    // the reservation; no drawer money.
    Reserva tarjeta = nueva("1", 2000);
    EXPECT_EQ(PrepagoAMover(t.app(), tarjeta), 2000);
    {
        test::PasarelaFalsa aprobada(test::respuestaPasarela('A', "APROBADA"));
        st.DatosPeticionTarjeta[1] = QString::number(aprobada.puerto());
        QStringList ofrecidas;
        eligeForma(QStringLiteral("TAR"), &ofrecidas);
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        const std::unique_ptr<PrepagoCobrado> cobrado = kCobroPrepagoVentas.Cobra(t.app(), nullptr, 2000);
        ASSERT_TRUE(cobrado);
        EXPECT_EQ(ofrecidas, (QStringList{QStringLiteral("CON"), QStringLiteral("TAR"), QStringLiteral("TRF")}));
        EXPECT_EQ(encabezados.value(0), QStringLiteral("Prepago 20,00 €"));
        EXPECT_EQ(aprobada.conexiones(), 1);
        EXPECT_EQ(aprobada.recibido().mid(152, 10), QByteArray("0000002000"));
        const PrepagoTomado tomado{cobrado->Forma, 2000};
        Centimos movido = 0;
        ASSERT_EQ(GrabaReserva(t.app(), tarjeta, true, true, &movido, &tomado), ResultadoGrabaReserva::Grabada);
        cobrado->Anota(t.app(), tarjeta.nReserva);
        EXPECT_EQ(movido, 2000);
    }
    const db::Recordset r = fila(tarjeta.nReserva);
    ASSERT_EQ(r.recordCount(), 1);
    EXPECT_EQ(r.text(QStringLiteral("FormaPago")), QStringLiteral("TAR"));
    EXPECT_EQ(PrepagoRetenido(t.app(), tarjeta.nReserva), 2000);
    EXPECT_EQ(c().query(QStringLiteral("SELECT doc FROM TARJETA_VENTAS")).text(QStringLiteral("doc")),
              QStringLiteral("RESERVA %1").arg(tarjeta.nReserva));
    EXPECT_EQ(movimientos(), std::make_pair(Centimos(0), Centimos(0)));

    // Refused by the card: nothing taken.
    {
        test::PasarelaFalsa denegada(test::respuestaPasarela('D', "DENEGADA"));
        st.DatosPeticionTarjeta[1] = QString::number(denegada.puerto());
        eligeForma(QStringLiteral("TAR"));
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        test::AceptaFalloImpresion(t);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), nullptr);
        EXPECT_FALSE(kCobroPrepagoVentas.Cobra(t.app(), nullptr, 500));
    }

    // Charged, but the difference to take changed before the save (another
    // till raised it): nothing written, and the charge goes back to the card.
    Reserva cambiada = *LeeReserva(t.app(), tarjeta.nReserva);
    cambiada.Prepago = 2500;
    {
        test::PasarelaFalsa aprobada(test::respuestaPasarela('A', "APROBADA"));
        st.DatosPeticionTarjeta[1] = QString::number(aprobada.puerto());
        eligeForma(QStringLiteral("TAR"));
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        const std::unique_ptr<PrepagoCobrado> cobrado = kCobroPrepagoVentas.Cobra(t.app(), nullptr, 300);
        ASSERT_TRUE(cobrado);
        const PrepagoTomado tomado{cobrado->Forma, 300};
        EXPECT_EQ(GrabaReserva(t.app(), cambiada, true, true, nullptr, &tomado), ResultadoGrabaReserva::PrepagoCambiado);
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        cobrado->Devuelve(t.app());
        EXPECT_EQ(aprobada.conexiones(), 2);
    }
    EXPECT_EQ(LeeReserva(t.app(), tarjeta.nReserva)->Prepago, 2000);
    EXPECT_EQ(fila(tarjeta.nReserva).recordCount(), 1);

    // A method with no peer (a transfer): recorded as taken by it.
    Reserva transferencia = nueva("2", 700);
    eligeForma(QStringLiteral("TRF"));
    const std::unique_ptr<PrepagoCobrado> cobrado = kCobroPrepagoVentas.Cobra(t.app(), nullptr, 700);
    ASSERT_TRUE(cobrado);
    EXPECT_EQ(cobrado->Descripcion, QStringLiteral("TRANSFERENCIA"));
    const PrepagoTomado tomado{cobrado->Forma, 700};
    ASSERT_EQ(GrabaReserva(t.app(), transferencia, true, true, nullptr, &tomado), ResultadoGrabaReserva::Grabada);
    EXPECT_EQ(fila(transferencia.nReserva).text(QStringLiteral("FormaPago")), QStringLiteral("TRF"));
    EXPECT_EQ(movimientos(), std::make_pair(Centimos(0), Centimos(0)));
    t.dialogs().verifyAllShown();

    // Paid back on cancelling by the method that took it: no drawer money.
    EXPECT_EQ(CancelaReserva(t.app(), transferencia.nReserva, QStringLiteral("no viene")), 700);
    EXPECT_EQ(movimientos(), std::make_pair(Centimos(0), Centimos(0)));
    EXPECT_EQ(c().query(QStringLiteral("SELECT FormaPago FROM PrepagosReserva WHERE NReserva = ? AND Tipo = 'DEVOLUCION'"),
                        {transferencia.nReserva})
                  .text(QStringLiteral("FormaPago")),
              QStringLiteral("TRF"));
}

// Takings by three methods are paid back by the methods that took them, the
// last taking first: cash from the drawer, the card through the terminal
// (a refund of unknown outcome settled before any other, never two), a
// transfer recorded. The X and the Z count each taking and refund once, on
// the day it happened, by its method.
TEST_P(PrepagoReservaTest, ARefundGoesBackByTheMethodsThatTookItLastTakingFirst)
{
    c().execute(QStringLiteral("DELETE FROM FormasPago WHERE Codigo NOT IN ('CON', 'TAR')"));
    c().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES "
                               "('TRF', 'TRANSFERENCIA', 'F', 4)"));
    CargaFormasCobro(t.app());
    auto &st = t->state<EstadoTarjeta>();
    st.ConPagoTarjetas = true;
    st.EsperaConexionMs = st.EsperaRespuestaMs = 3000;
    st.EsperaTrasRespuestaMs = 0;
    CargaAjustesTarjeta(t.app());

    Reserva r;
    r.Fecha = QDate(2024, 3, 5);
    r.Hora = QTime(21, 0);
    r.DuracionMin = 60;
    r.NombreCliente = QStringLiteral("Eva");
    r.Mesa = QStringLiteral("2");
    const auto toma = [&](Centimos total, const char *forma, Centimos importe) {
        r.Prepago = total;
        const PrepagoTomado tomado{QString::fromLatin1(forma), importe};
        ASSERT_EQ(GrabaReserva(t.app(), r, true, true, nullptr, &tomado), ResultadoGrabaReserva::Grabada);
    };
    ASSERT_NO_FATAL_FAILURE(toma(1000, "TAR", 1000));
    ASSERT_NO_FATAL_FAILURE(toma(1500, "CON", 500));
    ASSERT_NO_FATAL_FAILURE(toma(1800, "TRF", 300));
    const auto partes = [](const QList<DevolucionPrepago> &l) {
        QStringList out;
        for (const DevolucionPrepago &d : l)
            out << d.Forma + u' ' + QString::number(d.Importe);
        return out;
    };

    // Lowered by 2,00: from the last taking.
    QList<DevolucionPrepago> devoluciones;
    r.Prepago = 1600;
    ASSERT_EQ(GrabaReserva(t.app(), r, true, true, nullptr, nullptr, &devoluciones), ResultadoGrabaReserva::Grabada);
    EXPECT_EQ(partes(devoluciones), QStringList{QStringLiteral("TRF 200")});
    // Cancelled: the rest, last taking first; only the cash leaves the drawer.
    EXPECT_EQ(CancelaReserva(t.app(), r.nReserva, QStringLiteral("no viene"), true, &devoluciones), 1600);
    EXPECT_EQ(partes(devoluciones), (QStringList{QStringLiteral("TRF 100"), QStringLiteral("CON 500"), QStringLiteral("TAR 1000")}));
    EXPECT_EQ(movimientos(), std::make_pair(Centimos(500), Centimos(500)));
    EXPECT_EQ(PrepagoRetenido(t.app(), r.nReserva), 0);

    // The card part through the terminal: its answer is garbled (unknown),
    // the operator tries again and confirms the first went through.
    {
        test::PasarelaFalsa rara(test::respuestaPasarela('?', "RARO"));
        st.DatosPeticionTarjeta[1] = QString::number(rara.puerto());
        t.dialogs().expect(QStringLiteral("FrmMensaje"), nullptr);  // the card for the refund
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("No se sabe si el terminal ha devuelto 10,00")));
        });
        test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), QStringLiteral("¿Desea volver a pasar la tarjeta para la devolución?"));
        t.dialogs().expect(QStringLiteral("FrmMensaje"), nullptr);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &d) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Hay una devolución con tarjeta de 10,00")));
            d.accept();
        });
        EXPECT_TRUE(kCobroPrepagoVentas.EntregaDevolucionForma(t.app(), devoluciones.last(), r.nReserva));
        t.dialogs().verifyAllShown();
        EXPECT_EQ(rara.conexiones(), 1);
        // Noted before the terminal was asked and closed once refunded:
        // nothing left for the closing to tell.
        EXPECT_EQ(c().query(QStringLiteral("SELECT Resolucion FROM OperacionesPendientesPago WHERE Referencia = ?"),
                            {QStringLiteral("RESERVA %1").arg(r.nReserva)})
                      .text(QStringLiteral("Resolucion")),
                  QStringLiteral("ANOTADA"));
        EXPECT_TRUE(DevolucionesSinDocumento(t.app()).empty());
    }
    // Refused by the card and left by the operator: told, and kept noted
    // for the closing, never taken as refunded.
    {
        test::PasarelaFalsa denegada(test::respuestaPasarela('D', "DENEGADA"));
        st.DatosPeticionTarjeta[1] = QString::number(denegada.puerto());
        esperaDevolucionTarjetaDejada();
        test::RespondeMensaje(t, QStringLiteral("FrmMensaje"),
                              QStringLiteral("La devolución de 3,00 con tarjeta de RESERVA %1 no está hecha: hágala desde el "
                                             "terminal. Queda anotado para el cierre.")
                                  .arg(r.nReserva));
        EXPECT_FALSE(kCobroPrepagoVentas.EntregaDevolucionForma(t.app(), DevolucionPrepago{QStringLiteral("TAR"), 300, 1},
                                                                r.nReserva));
        t.dialogs().verifyAllShown();
        const auto sinHacer = DevolucionesSinDocumento(t.app());
        ASSERT_EQ(sinHacer.size(), 1u);
        EXPECT_EQ(sinHacer.front().Centimos, 300);
        EXPECT_EQ(sinHacer.front().Operacion, QStringLiteral("T"));
    }
    // The transfer is paid back by its own means; nothing through a peer.
    EXPECT_TRUE(kCobroPrepagoVentas.EntregaDevolucionForma(t.app(), devoluciones.first(), r.nReserva));

    // The X of the day: each method's takings and refunds; the drawer holds
    // what the cash movements say.
    const auto prepagos = [this] {
        QStringList out;
        for (const PrepagosFormaPago &p : CalculaModeloX(t.app(), QStringLiteral("1")).Prepagos)
            out << p.Codigo + u' ' + QString::number(p.Cobrado) + u' ' + QString::number(p.Devuelto);
        return out;
    };
    EXPECT_EQ(prepagos(), (QStringList{QStringLiteral("CON 500 500"), QStringLiteral("TAR 1000 1000"),
                                       QStringLiteral("TRF 300 300")}));
    EXPECT_EQ(CalculaModeloX(t.app(), QStringLiteral("1")).TotalesContado, 0);

    // The Z counts them and closes them: the next period starts from none.
    DatosCierreZ d;
    d.CajaZeta = QStringLiteral("1");
    d.NombreCajaZeta = QStringLiteral("TPV1");
    d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    EXPECT_EQ(RealizaCierreCaja(t.app(), d).Figuras.X.Prepagos.size(), 3);
    EXPECT_TRUE(prepagos().isEmpty());
    EXPECT_EQ(c().query(QStringLiteral("SELECT COUNT(*) AS n FROM PrepagosReserva WHERE Z = 0")).integer(QStringLiteral("n")), 0);
}

// What a card took of a prepayment and the sale did not use goes back to
// the card through the terminal, noted as planned before the terminal is
// asked: approved, the note is closed; refused and left, the sale stands,
// the operator is told and the note stays for the closing. No drawer money.
TEST_P(PrepagoReservaTest, ASalesSurplusGoesBackByTheMethodThatTookThePrepayment)
{
    auto &st = t->state<EstadoTarjeta>();
    st.ConPagoTarjetas = true;
    st.EsperaConexionMs = st.EsperaRespuestaMs = 3000;
    st.EsperaTrasRespuestaMs = 0;
    CargaAjustesTarjeta(t.app());
    const auto conTarjeta = [this](Centimos importe) {
        Reserva r;
        r.Fecha = QDate(2024, 3, 5);
        r.Hora = QTime(10, 15);
        r.DuracionMin = 60;
        r.NombreCliente = QStringLiteral("Ana");
        r.Mesa = QStringLiteral("1");
        r.Prepago = importe;
        const PrepagoTomado tomado{QStringLiteral("TAR"), importe};
        EXPECT_EQ(GrabaReserva(t.app(), r, true, true, nullptr, &tomado), ResultadoGrabaReserva::Grabada);
        EXPECT_EQ(SientaReserva(t.app(), r.nReserva), ResultadoSentar::Sentada);
        return r.nReserva;
    };
    const auto devoluciones = [this](qint64 n) {
        return c().query(QStringLiteral("SELECT Importe, FormaPago FROM PrepagosReserva WHERE NReserva = ? AND Tipo = 'DEVOLUCION'"),
                         {n});
    };

    const qint64 n = conTarjeta(2000);
    {
        test::PasarelaFalsa aprobada(test::respuestaPasarela('A', "APROBADA"));
        st.DatosPeticionTarjeta[1] = QString::number(aprobada.puerto());
        t.dialogs().expect(QStringLiteral("FrmMensaje"), nullptr);  // the card for the refund
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
        test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), QStringLiteral("Resto del prepago devuelto con tarjeta: 4,50"));
        ASSERT_NO_FATAL_FAILURE(cobraMesaSentada(n, 15.5));
        t.dialogs().verifyAllShown();
        EXPECT_EQ(aprobada.conexiones(), 1);
    }
    const db::Recordset d = devoluciones(n);
    ASSERT_EQ(d.recordCount(), 1);
    EXPECT_EQ(d.integer(QStringLiteral("Importe")), 450);
    EXPECT_EQ(d.text(QStringLiteral("FormaPago")).trimmed(), QStringLiteral("TAR"));
    EXPECT_TRUE(DevolucionesSinDocumento(t.app()).empty());
    EXPECT_EQ(movimientos(), std::make_pair(Centimos(0), Centimos(0)));
    EXPECT_EQ(PrepagoRetenido(t.app(), n), 0);

    const qint64 otra = conTarjeta(1000);
    {
        test::PasarelaFalsa denegada(test::respuestaPasarela('D', "DENEGADA"));
        st.DatosPeticionTarjeta[1] = QString::number(denegada.puerto());
        esperaDevolucionTarjetaDejada();
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            const QString texto = t->state<EstadoDialogos>().TextoMensaje;
            EXPECT_TRUE(texto.startsWith(QStringLiteral("La devolución de 2,50 con tarjeta de T"))) << texto.toStdString();
            EXPECT_TRUE(texto.endsWith(QStringLiteral("Queda anotado para el cierre."))) << texto.toStdString();
            m.accept();
        });
        ASSERT_NO_FATAL_FAILURE(cobraMesaSentada(otra, 7.5));
        t.dialogs().verifyAllShown();
        EXPECT_EQ(denegada.conexiones(), 1);
    }
    EXPECT_EQ(c().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).integer(QStringLiteral("n")), 2);
    EXPECT_EQ(devoluciones(otra).text(QStringLiteral("FormaPago")).trimmed(), QStringLiteral("TAR"));
    const auto sinHacer = DevolucionesSinDocumento(t.app());
    ASSERT_EQ(sinHacer.size(), 1u);
    EXPECT_EQ(sinHacer.front().Centimos, 250);
    EXPECT_EQ(sinHacer.front().Operacion, QStringLiteral("T"));
    EXPECT_EQ(movimientos(), std::make_pair(Centimos(0), Centimos(0)));
}

// A prepayment taken by card pays part of a sale; the sale is then annulled,
// or refunded by one line: the card's share goes back to the card through
// the terminal, never out of the drawer, and the X and the Z list it under
// the card.
TEST_P(PrepagoReservaTest, ACardPrepaymentsShareOfAnAnnulmentOrLineRefundGoesBackToTheCard)
{
    auto &st = t->state<EstadoTarjeta>();
    st.ConPagoTarjetas = true;
    st.EsperaConexionMs = st.EsperaRespuestaMs = 3000;
    st.EsperaTrasRespuestaMs = 0;
    CargaAjustesTarjeta(t.app());
    test::PasarelaFalsa pasarela(test::respuestaPasarela('A', "DEVUELTA", "D"));
    st.DatosPeticionTarjeta[1] = QString::number(pasarela.puerto());
    const auto ventaConPrepagoTarjeta = [this] {
        Reserva r;
        r.Fecha = QDate(2024, 3, 5);
        r.Hora = QTime(10, 15);
        r.DuracionMin = 60;
        r.NombreCliente = QStringLiteral("Ana");
        r.Mesa = QStringLiteral("1");
        r.Prepago = 2000;
        const PrepagoTomado tomado{QStringLiteral("TAR"), 2000};
        EXPECT_EQ(GrabaReserva(t.app(), r, true, true, nullptr, &tomado), ResultadoGrabaReserva::Grabada);
        EXPECT_EQ(SientaReserva(t.app(), r.nReserva), ResultadoSentar::Sentada);
        cobraMesaSentada(r.nReserva, 10.0, 3);
        const QString ticket = LeeReserva(t.app(), r.nReserva)->NumeroDocumento;
        EXPECT_EQ(pagos(ticket), QStringLiteral("PRE 2000 + CON 1000"));
        return std::make_pair(r.nReserva, ticket);
    };
    const auto esperaTarjeta = [this](const QString &importe) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, importe](QDialog &m) {
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.startsWith(QStringLiteral("Tarjeta para la devolucion ")));
            EXPECT_TRUE(t->state<EstadoDialogos>().TextoMensaje.endsWith(importe + QStringLiteral("€")));
            m.accept();
        });
        t.dialogs().expect(QStringLiteral("Frm_TarjetasSpire"), nullptr);
    };
    const auto devolucionesTarjeta = [this](qint64 n) {
        QStringList d;
        db::Recordset rs = c().query(QStringLiteral("SELECT FormaPago, Importe FROM PrepagosReserva WHERE NReserva = ? "
                                                    "AND Tipo = 'DEVOLUCION' ORDER BY Id"),
                                     {n});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            d << rs.text(QStringLiteral("FormaPago")).trimmed() + u' ' + QString::number(rs.integer(QStringLiteral("Importe")));
        return d;
    };

    // The whole ticket annulled: 20,00 back to the card.
    const auto [anulada, ticket] = ventaConPrepagoTarjeta();
    esperaTarjeta(QStringLiteral("20,00"));
    EXPECT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), ticket));
    t.dialogs().verifyAllShown();
    ASSERT_EQ(pasarela.peticiones().size(), 1u);
    EXPECT_EQ(pasarela.peticiones().at(0).at(7), 'D');
    EXPECT_EQ(pasarela.peticiones().at(0).mid(152, 10), QByteArray("0000002000"));
    EXPECT_EQ(devolucionesTarjeta(anulada), QStringList{QStringLiteral("TAR 2000")});
    EXPECT_EQ(PrepagoRetenido(t.app(), anulada), 0);
    EXPECT_FALSE(DevuelvePrepagoAnulado(t.app(), ticket, 1).has_value());

    // One of the three lines of the next one refunded with money: its share
    // of the prepayment (6,67) to the card, the rest (3,33) in cash.
    const auto [devuelta, otro] = ventaConPrepagoTarjeta();
    CargaOperadoresPermisos(t.app());  // the refund key's rights, as the start loads them
    t.dialogs().expect(QStringLiteral("FrmSeleccionaLineasDarBaja"), [](QDialog &dlg) {
        auto &s = static_cast<FrmSeleccionaLineasDarBaja &>(dlg);
        s.MarcaFila(0);
        s.PonCantidad(0, 1);
        s.CmdAceptar->click();
    });
    test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), QStringLiteral("¿Desea devolucion de dinero?"));
    esperaTarjeta(QStringLiteral("6,67"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::accept());  // the refund done
    cmdabonotienda(t.app(), nullptr, otro);
    t.dialogs().verifyAllShown();
    ASSERT_EQ(pasarela.peticiones().size(), 2u);
    EXPECT_EQ(pasarela.peticiones().at(1).mid(152, 10), QByteArray("0000000667"));
    EXPECT_EQ(devolucionesTarjeta(devuelta), QStringList{QStringLiteral("TAR 667")});
    EXPECT_EQ(PrepagoPendienteDocumento(t.app(), otro), 2000 - 667);

    // The card journal holds both refunds; no prepayment money left the
    // drawer; the X and the Z list them under the card.
    const db::Recordset diario =
        c().query(QStringLiteral("SELECT SUM(importe) AS s FROM movimiento WHERE Descripcion = 'DEVOLUCION PAY'"));
    EXPECT_EQ(ACentimos(diario.number(QStringLiteral("s"))), 2667);
    EXPECT_EQ(movimientos().second, 0);
    const ModeloX x = CalculaModeloX(t.app(), QStringLiteral("1"));
    ASSERT_EQ(x.Prepagos.size(), 1);
    EXPECT_EQ(x.Prepagos.first().Codigo, QStringLiteral("TAR"));
    EXPECT_EQ(x.Prepagos.first().Cobrado, 4000);
    EXPECT_EQ(x.Prepagos.first().Devuelto, 2667);
    DatosCierreZ d;
    d.CajaZeta = QStringLiteral("1");
    d.NombreCajaZeta = QStringLiteral("TPV1");
    d.FechaInicioSesion = QDateTime(QDate(2024, 3, 5), QTime(8, 0));
    const ResultadoCierreZ z = RealizaCierreCaja(t.app(), d);
    ASSERT_EQ(z.Figuras.X.Prepagos.size(), 1);
    EXPECT_EQ(z.Figuras.X.Prepagos.first().Codigo, QStringLiteral("TAR"));
    EXPECT_EQ(z.Figuras.X.Prepagos.first().Devuelto, 2667);
    Centimos salidas = 0;
    for (const SumaMovimiento &m : z.Figuras.Salidas)
        salidas += m.Importe;
    EXPECT_EQ(salidas, 0);
}

// A prepayment taken by transfer: its share of an annulled ticket is
// recorded as paid back by transfer and the operator is told to make it;
// nothing leaves the drawer.
TEST_P(PrepagoReservaTest, APrepaymentByTransferIsToldToBePaidBackByTransfer)
{
    c().execute(QStringLiteral("INSERT INTO FormasPago (Codigo, Descripcion, TipoImpresion, Orden) VALUES "
                               "('TRF', 'TRANSFERENCIA', 'F', 4)"));
    CargaFormasCobro(t.app());
    Reserva r;
    r.Fecha = QDate(2024, 3, 5);
    r.Hora = QTime(10, 15);
    r.DuracionMin = 60;
    r.NombreCliente = QStringLiteral("Ana");
    r.Mesa = QStringLiteral("1");
    r.Prepago = 2000;
    const PrepagoTomado tomado{QStringLiteral("TRF"), 2000};
    ASSERT_EQ(GrabaReserva(t.app(), r, true, true, nullptr, &tomado), ResultadoGrabaReserva::Grabada);
    ASSERT_EQ(SientaReserva(t.app(), r.nReserva), ResultadoSentar::Sentada);
    ASSERT_NO_FATAL_FAILURE(cobraMesaSentada(r.nReserva, 10.0, 3));
    const QString ticket = LeeReserva(t.app(), r.nReserva)->NumeroDocumento;
    test::RespondeMensaje(t, QStringLiteral("FrmMensaje"), QStringLiteral("Devuelva del prepago 20,00 por TRANSFERENCIA."));
    EXPECT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), ticket));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(historia(r.nReserva).takeLast(), QStringLiteral("DEVOLUCION 2000"));
    EXPECT_EQ(c().query(QStringLiteral("SELECT FormaPago FROM PrepagosReserva WHERE NReserva = ? AND Tipo = 'DEVOLUCION'"),
                        {r.nReserva})
                  .text(QStringLiteral("FormaPago"))
                  .trimmed(),
              QStringLiteral("TRF"));
    EXPECT_EQ(movimientos().second, 0);
}

// With a cash machine, the machine collects a prepayment taken in cash and
// pays out what is paid back; a collection cancelled at the machine takes
// nothing.
TEST_P(PrepagoReservaTest, TheCashMachineCollectsAndPaysOutThePrepayment)
{
    CargaFormasCobro(t.app());
    t->state<EstadoCajon>().ConCajonAuto = true;
    auto &enlace = t->state<EnlaceCajonCobro>();
    QStringList maquina;
    bool cobra = true;
    enlace.CobraVentaCajon = [&](App &, const QString &importe, const QString &, QString &, QString &) {
        maquina << QStringLiteral("cobra ") + importe;
        return cobra;
    };
    enlace.ConsultaCirculanteCajon = [](App &) { return 100.0; };
    enlace.DispensaImporteCajon = [&](App &, const QString &centimos) {
        maquina << QStringLiteral("paga ") + centimos;
        return 1;
    };
    const auto efectivo = [this] {
        t.dialogs().expect(QStringLiteral("FrmDevForma"), [](QDialog &d) {
            auto &formas = static_cast<FrmDevForma &>(d);
            for (int r = 1; r < formas.FormasCobro->rowCount(); ++r)
                if (formas.FormasCobro->item(r, 0)->text() == u"CON")
                    formas.EligeFila(r);
        });
    };
    efectivo();
    const std::unique_ptr<PrepagoCobrado> cobrado = kCobroPrepagoVentas.Cobra(t.app(), nullptr, 1250);
    ASSERT_TRUE(cobrado);
    EXPECT_EQ(cobrado->Forma, QStringLiteral("CON"));
    EXPECT_TRUE(kCobroPrepagoVentas.EntregaDevolucion(t.app(), 400, 7));
    cobra = false;
    efectivo();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), nullptr);
    EXPECT_FALSE(kCobroPrepagoVentas.Cobra(t.app(), nullptr, 500));
    EXPECT_EQ(maquina, (QStringList{QStringLiteral("cobra 12,50"), QStringLiteral("paga 400"), QStringLiteral("cobra 5,00")}));
    t.dialogs().verifyAllShown();
}

// A payout of prepayment paid back is noted before the machine is told and
// closed once it paid. A machine that fails is asked again at the
// operator's word; left, the drawer pays it by hand and the X and the Z
// are told so.
TEST_P(PrepagoReservaTest, APayoutTheCashMachineFailsIsRetriedOrPaidByHandAndNoted)
{
    t->state<EstadoCajon>().ConCajonAuto = true;
    auto &enlace = t->state<EnlaceCajonCobro>();
    QStringList maquina;
    int fallos = 0;
    enlace.ConsultaCirculanteCajon = [](App &) { return 100.0; };
    enlace.DispensaImporteCajon = [&](App &, const QString &centimos) {
        maquina << centimos;
        return fallos-- > 0 ? -1 : 1;
    };
    const auto responde = [this](bool si) {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), nullptr);  // the machine's failure
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [si](QDialog &d) { si ? d.accept() : d.reject(); });
    };
    const struct {
        qint64 reserva;
        Centimos importe;
        int fallos;
        std::vector<bool> reintenta;
        bool pagada;
        const char *resolucion;
        QStringList maquina;
    } casos[] = {
        {7, 400, 0, {}, true, "ANOTADA", {QStringLiteral("400")}},
        {8, 300, 1, {true}, true, "ANOTADA", {QStringLiteral("300"), QStringLiteral("300")}},
        {9, 200, 2, {true, false}, false, "A MANO", {QStringLiteral("200"), QStringLiteral("200")}},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.reserva);
        maquina.clear();
        fallos = caso.fallos;
        for (const bool si : caso.reintenta)
            responde(si);
        if (!caso.pagada)
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                          QStringLiteral("Entregue a mano 2,00 del cajón: queda anotado para el cierre."));
            });
        EXPECT_EQ(kCobroPrepagoVentas.EntregaDevolucion(t.app(), caso.importe, caso.reserva), caso.pagada);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(maquina, caso.maquina);
        const auto fila = c().query(QStringLiteral("SELECT Resolucion, Importe FROM OperacionesPendientesPago "
                                                   "WHERE Referencia = ?"),
                                    {QStringLiteral("RESERVA %1").arg(caso.reserva)});
        ASSERT_EQ(fila.recordCount(), 1);
        EXPECT_EQ(fila.text(QStringLiteral("Resolucion")), QString::fromUtf8(caso.resolucion));
        EXPECT_EQ(fila.integer(QStringLiteral("Importe")), caso.importe);
    }
    // The machine took the command and never answered (it keeps it
    // pending): not asked again, which could pay twice; the note stays planned.
    cajonTomo(QStringLiteral("K1"), 100);
    enlace.DispensaImporteCajon = [&](App &a, const QString &centimos) {
        maquina << centimos;
        a.state<EstadoCajon>().ClaveComandoCajon = QStringLiteral("K1");
        return -1;
    };
    maquina.clear();
    t.dialogs().expect(QStringLiteral("FrmMensaje"), nullptr);
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                  QStringLiteral("El cajón no ha confirmado si ha pagado 1,00: compruébelo. Queda anotado para el cierre."));
    });
    EXPECT_FALSE(kCobroPrepagoVentas.EntregaDevolucion(t.app(), 100, 10));
    t.dialogs().verifyAllShown();
    EXPECT_EQ(maquina, QStringList{QStringLiteral("100")});

    // Told before the X and the Z: the one paid by hand, the one not known.
    const auto sinDocumento = DevolucionesSinDocumento(t.app());
    ASSERT_EQ(sinDocumento.size(), 2u);
    EXPECT_EQ(sinDocumento.front().Referencia, QStringLiteral("RESERVA 9"));
    EXPECT_EQ(sinDocumento.front().Resolucion, QStringLiteral("A MANO"));
    EXPECT_EQ(sinDocumento.back().Referencia, QStringLiteral("RESERVA 10"));
    EXPECT_EQ(sinDocumento.back().Resolucion, QString());
}

// A split bill of a prepaid table: the prepayment screen left, the
// operator splits the bill; the payers share out what the prepayment does
// not pay, and each part's document is its payer's amount and its share of
// the prepayment, recorded once naming the document; the reservation ends
// holding nothing. A prepayment that pays the whole bill leaves nothing to
// split.
TEST_P(PrepagoReservaTest, ASplitBillUsesThePrepaymentOnceAcrossItsParts)
{
    // Leaving the prepayment screen, the split key answered with two parts.
    const auto divideEnDos = [this](Centimos prepago, const QString &aviso) {
        t.dialogs().expect(QStringLiteral("FrmCobrar"), [this, prepago, aviso](QDialog &d) {
            auto &cobrar = static_cast<FrmCobrar &>(d);
            EXPECT_EQ(cobrar.ImportePrepagado, prepago);
            ASSERT_TRUE(cobrar.Timer2->isActive());
            cobrar.Timer2->stop();
            t.dialogs().expect(QStringLiteral("Frm2CobrosPrepago"), [](QDialog &q) { q.reject(); });
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("¿Desea dividir la cuenta?"));
                m.accept();
            });
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
                static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("2"));
                k.accept();
            });
            if (aviso.isEmpty())
                t.dialogs().expect(QStringLiteral("FrmDivFac"), [prepago](QDialog &f) {
                    auto &division = static_cast<FrmDivFac &>(f);
                    EXPECT_EQ(division.ImporteTot, 1550 - prepago);
                    division.fpBtn1->click();
                });
            else
                t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, aviso](QDialog &) {
                    EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, aviso);
                });
            cobrar.Timer2_Timer();
        });
    };
    const struct {
        Centimos prepago;
        Centimos parte;  // the share of each of the two parts
    } casos[] = {{500, 250}, {1000, 500}};
    Centimos entradas = 0, contado = 0;
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.prepago);
        const qint64 n = reserva("1", caso.prepago);
        ASSERT_EQ(SientaReserva(t.app(), n), ResultadoSentar::Sentada);
        ASSERT_NO_FATAL_FAILURE(ponMesaSentada(n, 15.5));
        divideEnDos(caso.prepago, {});
        ASSERT_EQ(CobraMesa(t.app()), FinCierre::Cobrada);
        t.dialogs().verifyAllShown();

        db::Recordset docs = c().query(QStringLiteral("SELECT Documento FROM VentasSinZeta ORDER BY Documento DESC"));
        ASSERT_GE(docs.recordCount(), 2);
        QStringList partes;
        for (docs.moveFirst(); !docs.eof() && partes.size() < 2; docs.moveNext())
            partes.prepend(docs.text(QStringLiteral("Documento")));
        const QString pagada = QStringLiteral("PRE %1 + CON %2").arg(caso.parte).arg(775 - caso.parte);
        EXPECT_EQ((QStringList{pagos(partes.at(0)), pagos(partes.at(1))}), (QStringList{pagada, pagada}));
        // Each share once, naming its part: together the prepayment.
        EXPECT_EQ(historia(n), (QStringList{QStringLiteral("COBRO %1").arg(caso.prepago),
                                            QStringLiteral("APLICADO %1 ").arg(caso.parte) + partes.at(0),
                                            QStringLiteral("APLICADO %1 ").arg(caso.parte) + partes.at(1)}));
        EXPECT_EQ(2 * caso.parte, caso.prepago);
        EXPECT_EQ(PrepagoRetenido(t.app(), n), 0);
        const Reserva terminada = *LeeReserva(t.app(), n);
        EXPECT_EQ(terminada.Status, kReservaFinalizada);
        EXPECT_EQ(terminada.NumeroDocumento, partes.at(0));
        EXPECT_EQ(c().query(QStringLiteral("SELECT Reserva FROM DefMesas WHERE nMesa = '1'")).text(QStringLiteral("Reserva")),
                  QString());
        // The drawer: the prepayment in at the booking, the parts' cash.
        entradas += caso.prepago;
        contado += 1550 - caso.prepago;
        const std::array<Centimos, 4> x = cuentaX();
        EXPECT_EQ((std::array<Centimos, 3>{x[0], x[1], x[2]}), (std::array<Centimos, 3>{entradas, 0, contado}));

        // A part annulled gives back its own share, once, and no more.
        if (caso.prepago == 1000) {
            EXPECT_TRUE(ProcesoAnulacionDocumentoCompleto(t.app(), partes.at(1)));
            EXPECT_FALSE(DevuelvePrepagoAnulado(t.app(), partes.at(1), 1).has_value());
            EXPECT_FALSE(DevuelvePrepagoAnulado(t.app(), partes.at(0), 501).has_value());
            EXPECT_EQ(historia(n).mid(3), (QStringList{QStringLiteral("REINTEGRO 500 ") + partes.at(1),
                                                       QStringLiteral("DEVOLUCION 500")}));
            EXPECT_EQ(PrepagoRetenido(t.app(), n), 0);
            EXPECT_EQ(cuentaX()[1], 500);
        }
    }

    // A prepayment that pays it all: nothing to split, nothing stored; the
    // pay key then has it pay the whole sale.
    const qint64 n = reserva("1", 1550);
    ASSERT_EQ(SientaReserva(t.app(), n), ResultadoSentar::Sentada);
    ASSERT_NO_FATAL_FAILURE(ponMesaSentada(n, 15.5));
    const qint64 antes = c().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).integer(QStringLiteral("n"));
    divideEnDos(1550, QStringLiteral("El prepago de la reserva paga toda la cuenta"));
    EXPECT_EQ(CobraMesa(t.app()), FinCierre::Cancelada);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(c().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).integer(QStringLiteral("n")), antes);
    EXPECT_EQ(PrepagoRetenido(t.app(), n), 1550);
    ASSERT_EQ(CobraContado(t.app()), FinCierre::Cobrada);
    EXPECT_EQ(pagos(LeeReserva(t.app(), n)->NumeroDocumento), QStringLiteral("PRE 1550 + CON 0"));
}

// Lines taken back with money from a ticket the prepayment paid in part:
// each refund gives its share of the prepayment back to the reservation
// and out in cash, as a whole annulment does; the refund that takes the
// last lines back takes what is left of it, so that over every refund the
// shares are what the prepayment paid, never more.
TEST_P(PrepagoReservaTest, LineRefundsGiveThePrepaidShareBackOnceAndNoMore)
{
    const qint64 n = reserva("1", 1000);
    ASSERT_EQ(SientaReserva(t.app(), n), ResultadoSentar::Sentada);
    ASSERT_NO_FATAL_FAILURE(cobraMesaSentada(n, 5.0, 3));
    const QString ticket = LeeReserva(t.app(), n)->NumeroDocumento;
    ASSERT_EQ(pagos(ticket), QStringLiteral("PRE 1000 + CON 500"));
    const struct {
        double unidades;
        QString pagos;
        Centimos parte;
    } devoluciones[] = {
        {1, QStringLiteral("PRE -333 + CON -167"), 333},
        {1, QStringLiteral("PRE -333 + CON -167"), 333},
        {1, QStringLiteral("PRE -334 + CON -166"), 334},
    };
    Centimos devuelto = 0;
    for (const auto &d : devoluciones) {
        const std::optional<DocumentoEmitido> doc = CargaDocumentoEmitido(t.app(), ticket);
        ASSERT_TRUE(doc.has_value());
        Rectificacion r;
        r.tipo = ticket.left(1);
        r.serie = ticket.mid(1, 1);
        r.lineas = {{0, d.unidades}};
        r.operador = QStringLiteral("1");
        r.caja = QStringLiteral("1");
        const QString abono = GuardaRectificacion(t.app(), *doc, r).codigo;
        EXPECT_EQ(pagos(abono), d.pagos);
        devuelto += d.parte;
        EXPECT_EQ(historia(n).takeLast(), QStringLiteral("DEVOLUCION %1").arg(d.parte));
    }
    EXPECT_EQ(devuelto, 1000);
    EXPECT_FALSE(DevuelvePrepagoAnulado(t.app(), ticket, 1).has_value());
    EXPECT_EQ(PrepagoRetenido(t.app(), n), 0);
    // Everything back: the drawer holds nothing of the sale, the X counts
    // no sale.
    EXPECT_EQ(cuentaX(), (std::array<Centimos, 4>{1000, 1000, 0, 0}));
}

// The cash part of an annulment (the prepaid share with it) paid through
// the cash machine: refused, the plan is closed as not paid back; taken and
// never answered, nothing is asked of the machine again (it could pay
// twice), the plan stays planned and the operator is told to check. Either
// way the ticket is not annulled and its prepaid share stays applied.
TEST_P(PrepagoReservaTest, AnAnnulmentTheCashMachineLeftUnansweredIsNotPaidAgain)
{
    const qint64 n = reserva("1", 1250);
    ASSERT_EQ(SientaReserva(t.app(), n), ResultadoSentar::Sentada);
    ASSERT_NO_FATAL_FAILURE(cobraMesaSentada(n, 15.5));
    const QString ticket = LeeReserva(t.app(), n)->NumeroDocumento;
    t->state<EstadoCajon>().ConCajonAuto = true;
    auto &enlace = t->state<EnlaceCajonCobro>();
    QStringList maquina;
    bool tomada = false;
    // The machine refuses, or takes the payout and never answers (it keeps
    // the command pending under its key).
    enlace.DevuelveImporteCajon = [&](App &, const QString &importe, const QString &clave) {
        maquina << clave + u' ' + QString::number(ACentimos(importe));
        if (tomada)
            cajonTomo(clave, 1550);
        return false;
    };
    const QString corto = ticket.left(2) + QString::number(ticket.mid(2).toLongLong());
    const struct {
        bool tomada;
        const char *resolucion;
        const char *aviso;
    } casos[] = {{false, "NO DEVUELTA", "Problema al devolver dinero del cajon\rno se puede hacer la devolución"},
                 {true, "", "El cajón no ha confirmado si ha pagado 15,50: compruébelo. Queda anotado para el cierre."}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.resolucion);
        tomada = caso.tomada;
        maquina.clear();
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this, &caso](QDialog &) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QString::fromUtf8(caso.aviso));
        });
        EXPECT_FALSE(ProcesoAnulacionDocumentoCompleto(t.app(), ticket));
        t.dialogs().verifyAllShown();
        EXPECT_EQ(maquina, QStringList{corto + QStringLiteral(" 1550")});
        const db::Recordset fila = c().query(
            QStringLiteral("SELECT COALESCE(Resolucion, '') AS r FROM OperacionesPendientesPago WHERE Referencia = ? "
                           "ORDER BY nlinea DESC"),
            {ticket});
        ASSERT_FALSE(fila.isEmpty());
        EXPECT_EQ(fila.text(QStringLiteral("r")), QString::fromUtf8(caso.resolucion));
    }
    EXPECT_EQ(historia(n).size(), 2);
    EXPECT_EQ(c().query(QStringLiteral("SELECT COUNT(*) AS n FROM VentasSinZeta")).integer(QStringLiteral("n")), 1);
}

TPV_ENGINE_TEST_SUITE(PrepagoReservaTest);

} // namespace
} // namespace tpv
