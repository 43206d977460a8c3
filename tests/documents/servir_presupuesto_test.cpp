// A budget served as a sale, a delivery note or an invoice: the document
// charges the budget's printed total to the cent (the customer's discount
// and the line discounts once, a unit price of fractions of a cent never
// rounded again), the budget is marked served with the document's code,
// serving it again is refused, and of two tills serving it at the same
// instant one makes the document and the other is told; brought to a sale
// it goes onto a table of its own and the sale that settles it serves it.
#include "backoffice/presupuestos.h"
#include "core/base_principal.h"
#include "core/documento.h"
#include "core/documento_servido.h"
#include "documents/presupuestos_opciones.h"
#include "payment/frm_cobrar.h"
#include "payment/frm_cobro_parcial.h"
#include "sales/cambio_mesa.h"
#include "sales/presupuesto_mesa.h"
#include "core/venta_abierta.h"
#include "core/mensajes.h"
#include "platform/connection.h"
#include "platform/recordset.h"
#include "state/parametros_moneda.h"
#include "support/espera_bloqueo.h"
#include "support/imprime_qstring.h"
#include "support/linea_presupuesto.h"
#include "support/till_test.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"

#include <QThread>

#include <thread>

#include <gtest/gtest.h>

namespace tpv {
namespace {

class ServirPresupuestoTest : public test::TillTest
{
protected:
    void SetUp() override
    {
        TillTest::SetUp();
        t->state<AjustesCaja>().SerieTerminal = QStringLiteral("A");
    }

    // A budget of the customer (5 % off every line it was given) with a
    // line discounted 10 % more, a set menu with its dish: 3 x 3,50 less
    // 5 % is 9,975 -> 9,98 (3,325 a unit), 2 x 4,20 less 15 % is 7,14, the
    // menu 12,50 less 5 % is 11,875 -> 11,88. Total 29,00.
    qint64 presupuesto(const QString &cliente = QStringLiteral("1002"), bool ivaIncluido = true, Centimos *total = nullptr)
    {
        Presupuesto p;
        p.IvaIncluido = ivaIncluido;
        p.NombreCliente = QStringLiteral("Eventos Norte S.L.");
        p.DniCliente = cliente;
        p.Fecha = QDate(2024, 3, 5);
        p.Hora = QStringLiteral("13:00");
        p.Operador = QStringLiteral("ANA");
        p.lineas = {test::LineaPresupuestoDe(QStringLiteral("0101"), QStringLiteral("Caña"), 3, 350, 10, 5),
                    test::LineaPresupuestoDe(QStringLiteral("0301"), QStringLiteral("Tinto de verano"), 2, 420, 10, 15),
                    test::LineaPresupuestoDe(QStringLiteral("1051"), QStringLiteral("Menú del día"), 1, 1250, 10, 5),
                    test::LineaPresupuestoDe(QStringLiteral("1052"), QStringLiteral("MENU Croquetas"), 1, 0, 10)};
        p.lineas[2].TipoArticulo = QStringLiteral("M");
        p.lineas[3].TipoArticulo = QStringLiteral("P");
        for (int i = 0; i < p.lineas.size(); ++i)
            p.lineas[i].linea = i + 1;
        AplicaTotalesPresupuesto(p);
        if (total)
            *total = p.total;
        else
            EXPECT_EQ(p.total, 2900);
        EXPECT_EQ(GrabaPresupuesto(t.app(), p), GrabacionPresupuesto::Grabado);
        return p.npre;
    }

    int documentos() { return int(db().query(QStringLiteral("SELECT COUNT(*) FROM VentasSinZeta")).value(0).toInt()); }
};

TEST_P(ServirPresupuestoTest, EachKindChargesTheBudgetsTotalOnceAndMarksItServed)
{
    const struct {
        ClaseDocumento clase;
        const char *forma;
        const char *tipo;
        Centimos debido;
    } casos[] = {
        {ClaseDocumento::Ticket, "CON", "T", 0},
        {ClaseDocumento::Albaran, "CRE", "A", 2900},
        {ClaseDocumento::Factura, "TAR", "F", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        const qint64 npre = presupuesto();
        // Dated in an earlier year than the till's clock (05/03/2024 10:00),
        // under a currency that stores amounts in words elsewhere.
        t->state<ParametrosMoneda>().TipoMoneda = QStringLiteral("SOL");
        const QDateTime momento(QDate(2023, 12, 30), QTime(9, 41, 30));
        const DocumentoServido s = SirvePresupuesto(t.app(), npre, c.clase, momento, QString::fromLatin1(c.forma));
        ASSERT_TRUE(s.grabado.codigo.startsWith(QLatin1String(c.tipo) + u'A')) << s.grabado.codigo.toStdString();

        const std::optional<Documento> d = LeeDocumento(t.app(), s.grabado.codigo);
        ASSERT_TRUE(d);
        const db::Recordset h = db().query(QStringLiteral("SELECT Importe, Cliente, Descuento, FormaPago, Devido, Fecha, Hora, "
                                                          "Anio, DiaInicio, HoraInicio FROM VentasSinZeta WHERE Documento = ?"),
                                           {s.grabado.codigo});
        EXPECT_EQ(h.text(QStringLiteral("Anio")), QStringLiteral("23"));
        EXPECT_EQ(h.value(QStringLiteral("DiaInicio")).toDate(), QDate(2024, 3, 5)) << "opened when it was made";
        EXPECT_EQ(h.value(QStringLiteral("HoraInicio")).toTime(), QTime(10, 0));
        EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM ImporteTexto WHERE Documento = ?"), {s.grabado.codigo})
                      .value(0)
                      .toInt(),
                  0)
            << "a dated document stores no amount in words";
        EXPECT_EQ(ACentimos(h.number(QStringLiteral("Importe"))), 2900);
        EXPECT_EQ(d->Totales().total, 2900);
        EXPECT_EQ(h.text(QStringLiteral("Cliente")), QStringLiteral("1002"));
        EXPECT_EQ(h.number(QStringLiteral("Descuento")), 0) << "the lines carry the discounts already";
        EXPECT_EQ(h.text(QStringLiteral("FormaPago")), QLatin1String(c.forma));
        EXPECT_EQ(ACentimos(h.number(QStringLiteral("Devido"))), c.debido);
        EXPECT_EQ(h.value(QStringLiteral("Fecha")).toDate(), momento.date());
        EXPECT_EQ(h.value(QStringLiteral("Hora")).toTime(), QTime(9, 41));
        // Each line as the budget stored it: its amount, its list price,
        // its discount said in front; the dish at no price; each under its
        // article's family and the serving operator.
        QStringList lineas;
        for (const LineaDocumento &l : d->lineas)
            lineas << l.descripcion + u'|' + FormateaCentimos(l.importe) + u'|' + QString::number(l.PrecioUnidad()) + u'|'
                          + l.tipoArticulo + u'|' + l.familia + u'|' + l.operador;
        EXPECT_EQ(lineas, (QStringList{QStringLiteral("Dto 5% Caña|9,98|3.5|N|01|1"),
                                       QStringLiteral("Dto 15% Tinto de verano|7,14|4.2|N|03|1"),
                                       QStringLiteral("Dto 5% Menú del día|11,88|12.5|M|04|1"),
                                       QStringLiteral("MENU Croquetas|0,00|0|P|04|1")}));
        EXPECT_EQ(s.documento.origen, QStringLiteral("PRE") + QString::number(npre));

        const std::optional<Presupuesto> p = LeePresupuesto(t.app(), npre);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->Cerrado);
        EXPECT_EQ(p->DocAsociado, s.grabado.codigo);
    }
}

TEST_P(ServirPresupuestoTest, AServedBudgetIsRefusedAndNothingIsWritten)
{
    const qint64 npre = presupuesto();
    const QDateTime momento(QDate(2024, 3, 6), QTime(10, 0));
    const QString primero = SirvePresupuesto(t.app(), npre, ClaseDocumento::Albaran, momento, QStringLiteral("CRE")).grabado.codigo;
    const int antes = documentos();
    for (const ClaseDocumento clase : {ClaseDocumento::Ticket, ClaseDocumento::Albaran, ClaseDocumento::Factura}) {
        try {
            SirvePresupuesto(t.app(), npre, clase, momento, QStringLiteral("CON"));
            ADD_FAILURE() << "served twice";
        } catch (const DocumentoYaServido &e) {
            EXPECT_EQ(e.mensaje(), QStringLiteral("El presupuesto ") + QString::number(npre) + QStringLiteral(" ya está servido en ")
                                       + primero);
        }
    }
    EXPECT_EQ(documentos(), antes);
    EXPECT_EQ(LeePresupuesto(t.app(), npre)->DocAsociado, primero);
    // A budget that is not there is said so.
    EXPECT_THROW(SirvePresupuesto(t.app(), 987654, ClaseDocumento::Ticket, momento, QStringLiteral("CON")), DocumentoYaServido);

    // An editor that read the budget before it was served cannot store it
    // back unserved.
    Presupuesto leido = *LeePresupuesto(t.app(), npre);
    leido.Revision -= 1;
    leido.Cerrado = false;
    EXPECT_EQ(GrabaPresupuesto(t.app(), leido), GrabacionPresupuesto::ModificadoEnOtraCaja);
    EXPECT_TRUE(LeePresupuesto(t.app(), npre)->Cerrado);
    // Nor can one that read it afterwards open it again.
    Presupuesto reabierto = *LeePresupuesto(t.app(), npre);
    reabierto.Cerrado = false;
    EXPECT_EQ(GrabaPresupuesto(t.app(), reabierto), GrabacionPresupuesto::Grabado);
    EXPECT_TRUE(LeePresupuesto(t.app(), npre)->Cerrado);
    EXPECT_EQ(LeePresupuesto(t.app(), npre)->DocAsociado, primero);
    EXPECT_THROW(SirvePresupuesto(t.app(), npre, ClaseDocumento::Ticket, momento, QStringLiteral("CON")), DocumentoYaServido);
}

// A ticket or an invoice already counts in the day's sales: a document
// made from it would count the same sale twice in the closings, so the
// operation refuses it as an origin and leaves it as it was.
TEST_P(ServirPresupuestoTest, AnIssuedTicketOrInvoiceIsRefusedAsAnOriginAndNothingIsWritten)
{
    const QDateTime momento(QDate(2024, 3, 6), QTime(12, 0));
    for (const ClaseDocumento clase : {ClaseDocumento::Ticket, ClaseDocumento::Factura}) {
        const QString emitido = SirvePresupuesto(t.app(), presupuesto(), clase, momento, QStringLiteral("CON")).grabado.codigo;
        SCOPED_TRACE(emitido.toStdString());
        const int antes = documentos();
        const QVariant ventas = db().query(QStringLiteral("SELECT SUM(Importe) FROM VentasSinZeta WHERE Tipo <> 'A'")).value(0);
        PeticionServicio p;
        p.origenes = {emitido};
        p.plantilla.clase = ClaseDocumento::Factura;
        p.plantilla.serie = QStringLiteral("A");
        p.plantilla.caja = QStringLiteral("1");
        p.plantilla.fecha = momento;
        p.plantilla.operador = QStringLiteral("1");
        try {
            SirveDocumento(t.app(), p);
            ADD_FAILURE() << "made a document from an issued one";
        } catch (const DocumentoYaServido &e) {
            EXPECT_EQ(e.mensaje(), QStringLiteral("No se puede servir el documento ") + emitido);
            EXPECT_EQ(e.origen(), emitido);
        }
        EXPECT_EQ(documentos(), antes);
        EXPECT_EQ(db().query(QStringLiteral("SELECT SUM(Importe) FROM VentasSinZeta WHERE Tipo <> 'A'")).value(0), ventas);
        EXPECT_FALSE(db().query(QStringLiteral("SELECT Procesado FROM VentasSinZeta WHERE Documento = ?"), {emitido}).yes(
            QStringLiteral("Procesado")));
    }
}

TEST_P(ServirPresupuestoTest, OfTwoTillsServingTheBudgetAtOnceOneMakesTheDocumentAndTheOtherIsTold)
{
    const qint64 npre = presupuesto();
    const QDateTime momento(QDate(2024, 3, 6), QTime(11, 0));
    test::TestApp segunda(connectionString());
    segunda.app().state<AjustesCaja>() = t->state<AjustesCaja>();
    segunda.app().state<AjustesCaja>().CajaDefecto = QStringLiteral("2");

    // The second till is serving it and has not committed yet.
    db::Connection &c2 = SesionPrincipal(segunda.app());
    auto tx = std::make_unique<db::Transaction>(c2);
    const QString ganadora =
        SirvePresupuesto(segunda.app(), npre, ClaseDocumento::Albaran, momento, QStringLiteral("CRE")).grabado.codigo;

    QString rechazo;
    QString fallo;
    std::thread primera([&] {
        try {
            SirvePresupuesto(t.app(), npre, ClaseDocumento::Albaran, momento, QStringLiteral("CRE"));
        } catch (const DocumentoYaServido &e) {
            rechazo = e.mensaje();
        } catch (const std::exception &e) {
            fallo = QString::fromUtf8(e.what());
        }
    });
    // Until the first till waits on the budget's row.
    if (isServer())
        test::EsperaSesionBloqueada(connectionString());
    else
        QThread::msleep(300);
    tx->commit();
    primera.join();

    EXPECT_TRUE(fallo.isEmpty()) << fallo.toStdString();
    EXPECT_EQ(rechazo, QStringLiteral("El presupuesto ") + QString::number(npre) + QStringLiteral(" ya está servido en ") + ganadora);
    EXPECT_EQ(documentos(), 1);
    EXPECT_EQ(LeePresupuesto(t.app(), npre)->DocAsociado, ganadora);
}

// Two tills bring the same budget at once: the one that waits finds the
// other's table with its lines, no clash on the table's key, no lines twice.
TEST_P(ServirPresupuestoTest, OfTwoTillsBringingTheBudgetAtOnceBothOpenItsOneTable)
{
    loadSaleState();
    const qint64 npre = presupuesto();
    QString cliente;
    const QList<LineaVenta> lineas = LineasPresupuestoVenta(t.app(), npre, cliente);
    test::TestApp segunda(connectionString());
    segunda.app().state<AjustesCaja>() = t->state<AjustesCaja>();
    segunda.app().state<AjustesCaja>().CajaDefecto = QStringLiteral("2");
    segunda.app().state<EstadoVenta>().PonMesaActual(t->state<EstadoVenta>().MesaActual);
    LeerparametrosGlobales(segunda.app());
    CargaHorariosTarifa(segunda.app());
    CargaFamiliasArticulos(segunda.app());

    // The second till has brought it and not committed yet.
    auto tx = std::make_unique<db::Transaction>(SesionPrincipal(segunda.app()));
    const QString mesa = TraePresupuestoAMesa(segunda.app(), npre, lineas);

    QString traida;
    QString fallo;
    std::thread primera([&] {
        try {
            traida = TraePresupuestoAMesa(t.app(), npre, lineas);
        } catch (const std::exception &e) {
            fallo = QString::fromUtf8(e.what());
        }
    });
    if (isServer())
        test::EsperaSesionBloqueada(connectionString());
    else
        QThread::msleep(300);
    tx->commit();
    primera.join();

    EXPECT_TRUE(fallo.isEmpty()) << fallo.toStdString();
    EXPECT_EQ(traida, mesa);
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) FROM DefMesas WHERE nMesa = ?"), {mesa}).value(0).toInt(), 1);
    EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 4);
}

// Brought to a sale on the sales screen: onto its own table, paid at its
// total; a budget another till served meanwhile leaves the table unpaid.
TEST_P(ServirPresupuestoTest, ASaleOnTheBudgetsOwnTableChargesItsTotalAndServesIt)
{
    loadSaleState();
    auto &imp = t->state<AjustesImpresion>();
    imp.ImprimeTicket = imp.ImprimeTicketFijo = imp.ImprimeContado = false;
    auto screen = openSalesScreen();
    const QString compartida = t->state<EstadoVenta>().MesaActual;
    for (const bool servidoAntes : {false, true}) {
        SCOPED_TRACE(servidoAntes ? "served by another till first" : "paid");
        // Customer 1001 has 5 % off of its own: it is not taken off again.
        const qint64 npre = presupuesto(QStringLiteral("1001"));
        QString cliente;
        const QList<LineaVenta> lineas = LineasPresupuestoVenta(t.app(), npre, cliente);
        const QString mesa = TraePresupuestoAMesa(t.app(), npre, lineas);
        EXPECT_EQ(mesa, MesaPresupuesto(npre));
        EXPECT_NE(mesa, compartida);
        cambiomesa(t.app(), mesa);
        ASSERT_EQ(t->state<EstadoVenta>().MesaActual, mesa);
        EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("1001"));
        EXPECT_TRUE(DameLineasMesa(t.app(), compartida).isEmpty());
        // Brought twice before it is paid: its table holds it once.
        EXPECT_EQ(TraePresupuestoAMesa(t.app(), npre, lineas), mesa);
        EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 4);

        QString albaran;
        if (servidoAntes) {
            test::TestApp otra(connectionString());
            otra.app().state<AjustesCaja>() = t->state<AjustesCaja>();
            albaran = SirvePresupuesto(otra.app(), npre, ClaseDocumento::Albaran, QDateTime(QDate(2024, 3, 5), QTime(10, 0)),
                                       QStringLiteral("CRE"))
                          .grabado.codigo;
            t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                          QStringLiteral("El presupuesto ") + QString::number(npre) + QStringLiteral(" ya está servido en ") + albaran);
                platform::ScriptedDialogs::accept()(d);
            });
        }
        const int antes = documentos();
        screen->FpContado->click();
        t.dialogs().verifyAllShown();
        if (servidoAntes) {
            EXPECT_EQ(documentos(), antes);
            EXPECT_EQ(DameLineasMesa(t.app(), mesa).recordCount(), 4) << "the table stays as it was";
            EXPECT_EQ(LeePresupuesto(t.app(), npre)->DocAsociado, albaran);
            continue;
        }
        ASSERT_EQ(documentos(), antes + 1);
        const db::Recordset h = db().query(QStringLiteral("SELECT Documento, Importe, Cliente FROM VentasSinZeta WHERE Mesa = ?"), {mesa});
        EXPECT_EQ(ACentimos(h.number(QStringLiteral("Importe"))), 2900);
        EXPECT_EQ(h.text(QStringLiteral("Cliente")), QStringLiteral("1001"));
        EXPECT_EQ(ACentimos(db().query(QStringLiteral("SELECT SUM(Numerico) FROM LineasVentasSinZeta WHERE Documento = ?"),
                                       {h.text(QStringLiteral("Documento"))})
                                .value(0)
                                .toDouble()),
                  2900);
        // The discounted lines carry the sale's discount mark.
        QStringList descripciones;
        db::Recordset l = db().query(QStringLiteral("SELECT Descripcion FROM LineasVentasSinZeta WHERE Documento = ? ORDER BY Linea"),
                                     {h.text(QStringLiteral("Documento"))});
        for (l.moveFirst(); !l.eof(); l.moveNext())
            descripciones << l.text(QStringLiteral("Descripcion"));
        EXPECT_EQ(descripciones, (QStringList{QStringLiteral(".DTO.5% Caña"), QStringLiteral(".DTO.15% Tinto de verano"),
                                              QStringLiteral(".DTO.5% Menú del día"), QStringLiteral("MENU Croquetas")}));
        EXPECT_EQ(LeePresupuesto(t.app(), npre)->DocAsociado, h.text(QStringLiteral("Documento")));
        EXPECT_TRUE(DameLineasMesa(t.app(), mesa).isEmpty());
        cambiomesa(t.app(), compartida);
    }
}

// A budget priced without VAT carries it apart: its table adds it at the
// closing, so the sale charges the budget's total with VAT; one priced with
// VAT gets none added.
TEST_P(ServirPresupuestoTest, ItsTableChargesTheVatTheBudgetCarriesApart)
{
    loadSaleState();
    auto &imp = t->state<AjustesImpresion>();
    imp.ImprimeTicket = imp.ImprimeTicketFijo = imp.ImprimeContado = false;
    auto screen = openSalesScreen();
    const QString compartida = t->state<EstadoVenta>().MesaActual;
    for (const bool ivaIncluido : {false, true}) {
        SCOPED_TRACE(ivaIncluido ? "priced with VAT" : "VAT apart");
        Centimos total = 0;
        const qint64 npre = presupuesto(QStringLiteral("1002"), ivaIncluido, &total);
        EXPECT_EQ(total, ivaIncluido ? 2900 : 3190);
        QString cliente;
        const QString mesa = TraePresupuestoAMesa(t.app(), npre, LineasPresupuestoVenta(t.app(), npre, cliente));
        cambiomesa(t.app(), mesa);
        ASSERT_EQ(t->state<EstadoVenta>().MesaActual, mesa);
        const int antes = documentos();
        screen->FpContado->click();
        t.dialogs().verifyAllShown();
        ASSERT_EQ(documentos(), antes + 1);
        const db::Recordset h = db().query(QStringLiteral("SELECT Importe FROM VentasSinZeta WHERE Mesa = ?"), {mesa});
        EXPECT_EQ(ACentimos(h.number(QStringLiteral("Importe"))), total);
        cambiomesa(t.app(), compartida);
    }
}

// Paid in parts from its own table: the first partial payment serves the
// budget (no other document can be made from it from then on), and the
// table's later payments settle the rest of that one serving.
TEST_P(ServirPresupuestoTest, AFirstPartialPaymentOfItsTableServesTheBudgetOnce)
{
    loadSaleState();
    auto &imp = t->state<AjustesImpresion>();
    imp.ImprimeTicket = imp.ImprimeTicketFijo = imp.ImprimeContado = false;
    auto screen = openSalesScreen();
    const qint64 npre = presupuesto();
    QString cliente;
    const QString mesa = TraePresupuestoAMesa(t.app(), npre, LineasPresupuestoVenta(t.app(), npre, cliente));
    cambiomesa(t.app(), mesa);
    t.dialogs().expect(QStringLiteral("FrmCobroParcial"), [this](QDialog &d) {
        auto &p = static_cast<FrmCobroParcial &>(d);
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &k) {
            static_cast<FrmCambiaCantidad &>(k).txtCantidad->setText(QStringLiteral("3"));
            static_cast<FrmCambiaCantidad &>(k).accept();
        });
        p.MarcaLineaParcial(0);
        t.dialogs().expect(QStringLiteral("FrmCobrar"),
                           [](QDialog &c) { static_cast<FrmCobrar &>(c).CmdCobrar->click(); });
        p.Command1->click();
    });
    screen->CmdParcial->click();
    t.dialogs().verifyAllShown();
    ASSERT_EQ(documentos(), 1);
    const QString parcial = db().query(QStringLiteral("SELECT Documento FROM VentasSinZeta")).text(QStringLiteral("Documento"));
    EXPECT_EQ(LeePresupuesto(t.app(), npre)->DocAsociado, parcial);
    EXPECT_FALSE(DameLineasMesa(t.app(), mesa).isEmpty());
    // Served: no delivery note can be made from it now.
    EXPECT_THROW(SirvePresupuesto(t.app(), npre, ClaseDocumento::Albaran, QDateTime(QDate(2024, 3, 5), QTime(10, 0)),
                                  QStringLiteral("CRE")),
                 DocumentoYaServido);
    // The rest of the table is paid: the budget's total in all, served once.
    screen->FpContado->click();
    t.dialogs().verifyAllShown();
    ASSERT_EQ(documentos(), 2);
    EXPECT_TRUE(DameLineasMesa(t.app(), mesa).isEmpty());
    EXPECT_EQ(ACentimos(db().query(QStringLiteral("SELECT SUM(Importe) FROM VentasSinZeta WHERE Mesa = ?"), {mesa})
                            .value(0)
                            .toDouble()),
              2900);
    EXPECT_EQ(LeePresupuesto(t.app(), npre)->DocAsociado, parcial);
}

TPV_ENGINE_TEST_SUITE(ServirPresupuestoTest);

} // namespace
} // namespace tpv
