/*
 * Drives AbrirMesa, the step that opens a table for sale, and checks the table's stored row, the
 * sale and screen state in memory, and the dialogs shown on the way. The fixture stores one place
 * with tables 12 and 13, and prepara turns an app into a working till; two tests call it again for
 * a second till on the same database. Dialogs are scripted in the order they will appear, before
 * the call that brings them up. AbrirMesa may change the table number it is given, so the tests
 * pass a variable and some read it back. What is expected of the table lock depends on isServer().
 */
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_edit.h"
#include "access/login_camarero.h"
#include "core/articulos.h"
#include "core/lineas_mesa.h"
#include "core/mensajes.h"
#include "core/operadores.h"
#include "sales/abrir_mesa.h"
#include "orders/selector_mesa.h"
#include "platform/connection.h"
#include "state/acciones_pantalla_ventas.h"
#include "state/estado_mesa_abierta.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/ajustes_caja.h"
#include "state/parametros_cocina.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"
#include "startup/mesas_lugares_zonas.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QDialog>
#include <gtest/gtest.h>


namespace {

namespace db = tpv::db;
using tpv::EstadoMesaAbierta;
using tpv::EstadoPantallaVentas;
using tpv::EstadoVenta;
using tpv::test::TestApp;

// The table list chooser picks table `mesa` as the operator would.
tpv::platform::DialogAnswer ListaEligeMesa(const QString &mesa)
{
    // The handler runs later, when the chooser is open, so mesa is captured by value and does not
    // depend on the caller's string. The table is selected before the click that confirms it.
    return [mesa](QDialog &d) {
        auto &lista = static_cast<tpv::FrmPlaning &>(d);
        lista.seleccionaMesa(mesa);
        lista.Aceptar->click();
    };
}

class AbrirMesaTest : public tpv::test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // Later checks rely on these values: tariffs 3 and 4, and 'T' as the kind of document.
        // Operator 3 is the place's responsible, which matters only to a test that turns
        // ResponsableLugar on.
        db().execute(QStringLiteral("INSERT INTO LugaresServicios (Codigo, Nombre, Tarifa, TarifaNocturna, F1, Caja, "
                                    "Responsable) VALUES ('L1', 'Salón', 3, 4, 'T', '1', '3')"));
        // Table 13 is the one that a till refused on 12 picks instead.
        for (const char *m : {"12", "13"})
            db().execute(QStringLiteral("INSERT INTO DefMesas (nMesa, Lugar, Codigo, Descripcion, Reserva) "
                                        "VALUES (?, 'L1', ?, ?, '0')"),
                         {QString::fromLatin1(m), QString::fromLatin1(m).toInt(),
                          QStringLiteral("Mesa ") + QString::fromLatin1(m)});
        prepara(t);
    }

    // Gives an app its connection, operators, tables and defaults. The connection string is the
    // same for every till, so a second app prepared here sees the rows and holders written by the
    // first.
    void prepara(TestApp &app)
    {
        app.connectMain(connectionString());
        auto &ops = app->state<tpv::EstadoOperadores>();
        // Indexed by operator code, so three operators need four entries and 0 stays blank.
        // ListaOperadoresOrden also starts with a blank, which puts operator 2 at index 2 in both
        // lists.
        ops.ListaOperadores.resize(4);
        ops.ListaOperadoresOrden = {tpv::DatosOperador{}};
        const char *nombres[] = {"", "Ana", "Luis", "Eva"};
        for (int i = 1; i <= 3; ++i) {
            tpv::DatosOperador o;
            o.Codigo = QString::number(i);
            o.Nombre = QString::fromUtf8(nombres[i]);
            o.Foto = QStringLiteral("SINFOTO");
            o.Activo = true;
            o.Reparto = i == 3;
            ops.ListaOperadores[i] = o;
            ops.ListaOperadoresOrden.append(o);
        }
        auto &mesas = app->state<tpv::CatalogoMesas>().ListaMesas;
        // Indexed by table number: 14 entries make 12 and 13 valid positions, though only 12 is
        // filled in.
        mesas.resize(14);
        mesas[12] = {QStringLiteral("12"), QStringLiteral("Mesa 12"), true, QStringLiteral("Salón"), QStringLiteral("L1"), {}};
        auto &aj = app->state<tpv::AjustesCaja>();
        aj.MesaDefecto = QStringLiteral("1");
        aj.OperadorDefecto = QStringLiteral("1");
        aj.CajaDefecto = QStringLiteral("1");
        app->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("1"));
        app->state<EstadoVenta>().PonMesaActual(QStringLiteral("12"));
    }

    // Reads the row from the database again on each call, so a check sees what was stored and not
    // what the app holds in memory.
    db::Recordset fila(const QString &mesa)
    {
        db::Recordset rs = db().query(QStringLiteral("SELECT * FROM DefMesas WHERE nMesa = ?"), {mesa});
        rs.moveFirst();
        return rs;
    }

    // Stores a table as already open without going through AbrirMesa. The operator who opened it
    // and the one who holds it are separate columns, so a test can set them apart.
    void abreEnBase(const QString &mesa, const QString &operador, const QString &bloqueo)
    {
        db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?, Operador = ?, OperadorBloqueo = ?, "
                                    "Comensales = 4, Hora = '09:15', Fecha = ?, Cliente = 'C7', Descuento = 5 "
                                    "WHERE nMesa = ?"),
                     {true, operador, bloqueo, QDate(2024, 3, 5), mesa});
    }

    EstadoMesaAbierta &abierta() { return t->state<EstadoMesaAbierta>(); }
    EstadoVenta &venta() { return t->state<EstadoVenta>(); }

    // Built with the fixture, but connected only in SetUp, after the place and its tables are
    // stored.
    TestApp t;
};

TEST_P(AbrirMesaTest, ATableNotYetOpenIsMarkedOpenForTheOperator)
{
    int muestras = 0;
    // Replaces the action that shows the opened table, so the test can tell that it runs exactly
    // once.
    tpv::test::Ganchos<tpv::AccionesPantallaVentas>(t.app()).MuestraMesaAbierta = [&](tpv::App &) { ++muestras; };
    QString mesa = QStringLiteral("12");
    tpv::AbrirMesa(t.app(), mesa, false);

    const db::Recordset rs = fila(mesa);
    EXPECT_TRUE(rs.yes(QStringLiteral("MesaAbierta")));
    // Operator 1 stays although the place names 3 as responsible, because this test does not turn
    // ResponsableLugar on.
    EXPECT_EQ(rs.text(QStringLiteral("Operador")), QStringLiteral("1"));
    // The test sets no time itself, so 10:00 on 5 March 2024 is where the test clock starts.
    EXPECT_EQ(rs.text(QStringLiteral("Hora")), QStringLiteral("10:00"));
    EXPECT_EQ(rs.value(QStringLiteral("Fecha")).toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(rs.integer(QStringLiteral("Comensales")), 0);
    // The holder is written on the server whether or not CONTROL_MESAS is on.
    EXPECT_EQ(rs.text(QStringLiteral("OperadorBloqueo")), isServer() ? QStringLiteral("1") : QString());

    EXPECT_EQ(venta().MesaActual, QStringLiteral("12"));
    EXPECT_EQ(venta().OperadorVenta, QStringLiteral("1"));
    EXPECT_EQ(venta().LugarMesaActual, QStringLiteral("L1"));
    const auto &pantalla = t->state<EstadoPantallaVentas>();
    EXPECT_EQ(pantalla.Tarifa, QStringLiteral("3"));
    EXPECT_EQ(pantalla.TarifaNocturna, QStringLiteral("4"));
    // A stored reservation of '0' means none and comes out as empty text.
    EXPECT_EQ(pantalla.ReservaActiva, QString());
    EXPECT_EQ(pantalla.HoraAperturaMesa, QStringLiteral("10:00"));
    const auto &v = abierta().Pantalla;
    EXPECT_EQ(v.LblTiempoMesa, QStringLiteral("00:00"));
    EXPECT_EQ(v.lblMesaActual, QStringLiteral("Mesa 12"));
    EXPECT_EQ(v.LblZona, QStringLiteral(" de Salón"));
    EXPECT_EQ(v.LblCamareroApertura, QStringLiteral("Camarero que Abrio la mesa -> Ana"));
    // The text is optional: falling back to "?" makes an unset value fail, where a fallback of "0"
    // would hide it.
    EXPECT_EQ(v.CmdPaxTexto.value_or(QStringLiteral("?")), QStringLiteral("0"));
    EXPECT_EQ(abierta().TipoDocumentoF1, 1);
    EXPECT_EQ(muestras, 1);
}

TEST_P(AbrirMesaTest, AnOpenTableKeepsItsCoversCustomerTimeAndOperator)
{
    // The till works as operator 1 and the table was opened by 2. With this setting on, opening
    // the table makes 2 the current operator as well.
    t->state<tpv::ParametrosFilasCreadas>().CambiaOperAbre = true;
    abreEnBase(QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("2"));
    // From 09:15 to 10:00:30 is 45 and a half minutes; the screen must show 00:45, with the
    // seconds dropped.
    t->clock().set(QDateTime(QDate(2024, 3, 5), QTime(10, 0, 30)));
    QString mesa = QStringLiteral("12");
    tpv::AbrirMesa(t.app(), mesa, false);

    EXPECT_EQ(venta().ComensalesActual, QStringLiteral("4"));
    EXPECT_EQ(venta().OperadorVenta, QStringLiteral("2"));
    EXPECT_EQ(venta().CodigoOperadorActual, QStringLiteral("2"));  // CAMBIA_OPER_ABRE
    EXPECT_EQ(venta().NombreOperadorActual, QStringLiteral("Luis"));
    EXPECT_EQ(venta().DescuentoActual, 5);
    EXPECT_EQ(venta().ClienteActual, QStringLiteral("C7"));
    EXPECT_EQ(abierta().ClienteDocumento, QStringLiteral("C7"));
    EXPECT_EQ(abierta().FechaAperturaMesa, QDate(2024, 3, 5));
    EXPECT_EQ(abierta().Pantalla.LblTiempoMesa, QStringLiteral("00:45"));
    EXPECT_EQ(abierta().Pantalla.CmdPaxTexto.value_or(QString()), QStringLiteral("4"));
    // Nothing of the opening is written again.
    EXPECT_EQ(fila(mesa).text(QStringLiteral("Hora")), QStringLiteral("09:15"));
    EXPECT_EQ(fila(mesa).text(QStringLiteral("Operador")), QStringLiteral("2"));
}

// A place without a responsible, or a table stored without an operator,
// gives no operator: the current one stays, on the table and for its lines.
TEST_P(AbrirMesaTest, AnEmptyResponsibleOrStoredOperatorKeepsTheCurrentOne)
{
    auto &pg = t->state<tpv::ParametrosFilasCreadas>();
    pg.CambiaOperAbre = true;
    pg.ResponsableLugar = true;
    const QVariant vacios[] = {QVariant(), QStringLiteral(""), QStringLiteral("  ")};
    for (const QVariant &vacio : vacios) {
        SCOPED_TRACE(vacio.isNull() ? "NULL" : ("'" + vacio.toString() + "'").toStdString());
        db().execute(QStringLiteral("UPDATE LugaresServicios SET Responsable = ? WHERE Codigo = 'L1'"), {vacio});
        // Closes the table again and clears its holder, so each empty value is tried on a table
        // that has yet to be opened.
        db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?, Operador = ?, OperadorBloqueo = NULL "
                                    "WHERE nMesa = '12'"),
                     {false, QStringLiteral("0")});
        // Operator 2 differs from the default operator, 1, so falling back to the default would
        // fail the checks below.
        venta().PonCodigoOperadorActual(QStringLiteral("2"));
        QString mesa = QStringLiteral("12");
        tpv::AbrirMesa(t.app(), mesa, false);
        EXPECT_EQ(venta().CodigoOperadorActual, QStringLiteral("2"));
        EXPECT_EQ(venta().OperadorVenta, QStringLiteral("2"));
        EXPECT_EQ(venta().NombreOperadorActual, QStringLiteral("Luis"));
        EXPECT_EQ(fila(mesa).text(QStringLiteral("Operador")), QStringLiteral("2"));

        // Open again with an empty stored operator.
        db().execute(QStringLiteral("UPDATE DefMesas SET Operador = ? WHERE nMesa = '12'"), {vacio});
        // The call above left the table open, so this one meets an open table whose own row gives
        // no operator.
        tpv::AbrirMesa(t.app(), mesa, false);
        EXPECT_EQ(venta().CodigoOperadorActual, QStringLiteral("2"));
        EXPECT_EQ(venta().OperadorVenta, QStringLiteral("2"));
    }
    // A responsible that is set still takes over.
    db().execute(QStringLiteral("UPDATE LugaresServicios SET Responsable = '1' WHERE Codigo = 'L1'"));
    // Operator 2 is still current after the loop, so the responsible has to replace it for the
    // last check to hold.
    db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?, OperadorBloqueo = NULL WHERE nMesa = '12'"), {false});
    QString mesa = QStringLiteral("12");
    tpv::AbrirMesa(t.app(), mesa, false);
    EXPECT_EQ(venta().CodigoOperadorActual, QStringLiteral("1"));
}

TEST_P(AbrirMesaTest, CoversAreAskedAsAWholeNumberWithoutCoverChargeForNone)
{
    db().execute(QStringLiteral("UPDATE LugaresServicios SET PedirComensales = ?"), {true});
    // The cover charge article.
    t->state<tpv::ParametrosCocina>().CodigoCubierto = QStringLiteral("CUB");
    // All ten prices are 1.5, so the expected charge is the same whichever tariff applies.
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, TipoArticulo, "
                                "PVP1, PVP2, PVP3, PVP4, PVP5, PVP6, PVP7, PVP8, PVP9, PVP10) VALUES ('CUB', 'SRV', "
                                "'Cubierto', 'X', 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5)"));
    // The article was inserted straight into the database after the till was prepared, so the app
    // has to load its articles again.
    tpv::RecargaArticulos(t.app());
    // Lists the cover lines stored for table 12, each as quantity, unit price and total.
    const auto cubiertos = [&] {
        QStringList out;
        for (db::Recordset rs = tpv::DameLineasMesa(t.app(), QStringLiteral("12")); !rs.eof(); rs.moveNext())
            if (rs.text(QStringLiteral("Codigo")) == u"CUB")
                out << QStringLiteral("%1 x %2 = %3")
                           .arg(rs.number(QStringLiteral("Cantidad")))
                           .arg(rs.number(QStringLiteral("Punitario")))
                           .arg(rs.number(QStringLiteral("Precio")));
        return out;
    };
    // Typed text, resulting covers and whether they are charged. With either decimal sign the
    // fraction is cut, not rounded, so 3.7 and 3,7 both give 3. A negative number counts as none:
    // -2 gives 0 and no charge.
    struct Caso {
        const char *tecleado;
        const char *comensales;
        bool cargo;  // a cover line for them
    } const casos[] = {{"3.7", "3", true}, {"3,7", "3", true}, {"0", "0", false}, {"-2", "0", false}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        // Closes the table, so that every round opens it afresh and asks for the covers.
        db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?"), {false});
        QString titulo;
        // The covers and the price are asked with the same dialog class, so only the order of the
        // two handlers tells them apart: covers first. The title is copied out while the dialog
        // still exists.
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
            titulo = static_cast<tpv::FrmCambiaCantidad &>(d).Titulo();
            static_cast<tpv::FrmCambiaCantidad &>(d).txtCantidad->setText(QString::fromLatin1(c.tecleado));
            d.accept();
        });
        if (c.cargo)  // no tariff hours are set: the cover's price is asked, 1,50
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
                static_cast<tpv::FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("1,5"));
                d.accept();
            });
        QString mesa = QStringLiteral("12");
        tpv::AbrirMesa(t.app(), mesa, false);
        // Fails when a scripted dialog was never shown, so a charged case must have asked for the
        // price too.
        t.dialogs().verifyAllShown();
        EXPECT_EQ(titulo, QStringLiteral("Comensales para \rMesa 12"));
        EXPECT_EQ(venta().ComensalesActual, QString::fromLatin1(c.comensales));
        EXPECT_EQ(fila(mesa).integer(QStringLiteral("Comensales")), QString::fromLatin1(c.comensales).toInt());
        EXPECT_EQ(cubiertos(), c.cargo ? QStringList{QStringLiteral("3 x 1.5 = 4.5")} : QStringList{});
        // Removes the cover line, or the next round would find two. The table stays marked as
        // open, which is why the count after the loop is 1.
        tpv::VaciaMesa(t.app(), QStringLiteral("12"));
    }
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM DefMesas WHERE MesaAbierta = ?"), {true})
                  .integer(QStringLiteral("n")),
              1);
}

TEST_P(AbrirMesaTest, DocumentKindOfThePreTicketKeyAndReservation)
{
    // Only capital F and A have a kind of their own, 0 and 2. Everything else gives 1, including
    // an empty key and a small f.
    struct Caso {
        const char *f1;
        int tipo;
    } const casos[] = {{"F", 0}, {"A", 2}, {"T", 1}, {"X", 1}, {"", 1}, {"f", 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.f1);
        db().execute(QStringLiteral("UPDATE LugaresServicios SET F1 = ?"), {QString::fromLatin1(c.f1)});
        db().execute(QStringLiteral("UPDATE DefMesas SET Reserva = 'R15'"));
        QString mesa = QStringLiteral("12");
        // The loop never closes the table, so from the second round on it is already open, and its
        // kind must still follow the key just stored for the place.
        tpv::AbrirMesa(t.app(), mesa, true);
        EXPECT_EQ(abierta().TipoDocumentoF1, c.tipo);
        EXPECT_EQ(t->state<EstadoPantallaVentas>().ReservaActiva, QStringLiteral("R15"));
    }
}

TEST_P(AbrirMesaTest, TheBarTableShowsOneCoverAsNone)
{
    auto &aj = t->state<tpv::AjustesCaja>();
    // Makes table 12 the till's default table, which the next setting marks as the bar.
    aj.MesaDefecto = QStringLiteral("12");
    aj.MesaDefectoBarra = true;
    abreEnBase(QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("1"));
    // Replaces the 4 covers that abreEnBase stored. This single cover is the value that must come
    // out as 0.
    db().execute(QStringLiteral("UPDATE DefMesas SET Comensales = 1"));
    QString mesa = QStringLiteral("12");
    tpv::AbrirMesa(t.app(), mesa, false);
    EXPECT_EQ(venta().ComensalesActual, QStringLiteral("0"));
}

TEST_P(AbrirMesaTest, ADeliveryOperatorWorksTheTableAsTheDefaultOperator)
{
    // With this mode on, an operator marked Reparto gives way to OperadorDefecto. Here 3 is
    // replaced by 1, and the table's row is stored under 1 too.
    t->state<tpv::ParametrosCocina>().ModoPedidos = true;
    venta().PonCodigoOperadorActual(QStringLiteral("3"));  // a delivery operator
    QString mesa = QStringLiteral("12");
    tpv::AbrirMesa(t.app(), mesa, false);
    EXPECT_EQ(venta().CodigoOperadorActual, QStringLiteral("1"));
    EXPECT_EQ(venta().NombreOperadorActual, QStringLiteral("Ana"));
    EXPECT_EQ(fila(mesa).text(QStringLiteral("Operador")), QStringLiteral("1"));
}

TEST_P(AbrirMesaTest, AnIdleTillAsksTheOperatorOfAPlaceThatWantsIt)
{
    db().execute(QStringLiteral("UPDATE LugaresServicios SET PedirOperador = ?"), {true});
    // Leaves the till idle long enough for the place's wish to identify the operator to take
    // effect.
    t->state<tpv::EstadoIdentificacionOperador>().TicksInactividad = 9;
    t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [](QDialog &d) {
        auto &g = static_cast<tpv::FrmCamareroGrafico &>(d);
        g.seleccionaOperador(QStringLiteral("2"));
        g.accept();
    });
    QString mesa = QStringLiteral("12");
    tpv::AbrirMesa(t.app(), mesa, false);
    EXPECT_EQ(venta().CodigoOperadorActual, QStringLiteral("2"));
    EXPECT_EQ(abierta().Pantalla.Label2, QStringLiteral("Luis"));
    EXPECT_EQ(fila(mesa).text(QStringLiteral("Operador")), QStringLiteral("2"));
    // The opening sets the idle count back to 0, so the next one finds a till that is not idle,
    // and no further dialog is scripted for it.
    EXPECT_EQ(t->state<tpv::EstadoIdentificacionOperador>().TicksInactividad, 0);

    // Not idle: the operator stays without a prompt; with sinPedirOperador none either.
    db().execute(QStringLiteral("UPDATE DefMesas SET MesaAbierta = ?"), {false});
    mesa = QStringLiteral("12");
    tpv::AbrirMesa(t.app(), mesa, false);
    EXPECT_EQ(venta().CodigoOperadorActual, QStringLiteral("2"));
}

TEST_P(AbrirMesaTest, ATableHeldByAnotherOperatorIsRefusedOnTheServer)
{
    t->state<tpv::ParametrosPantallaVentas>().ControlMesas = true;
    // The till works as operator 1, so a table that is open and held by 2 is taken by somebody
    // else.
    abreEnBase(QStringLiteral("12"), QStringLiteral("2"), QStringLiteral("2"));
    QString aviso;
    if (isServer()) {
        // A refusal passes through three dialogs in this order: the notice, an operator chooser
        // that is cancelled here, and the table list, where 13 is picked.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
            aviso = t->state<tpv::EstadoDialogos>().TextoMensaje;
            d.accept();
        });
        t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [](QDialog &d) { d.reject(); });
        t.dialogs().expect(QStringLiteral("FrmPlaning"), ListaEligeMesa(QStringLiteral("13")));
    }
    QString mesa = QStringLiteral("12");
    tpv::AbrirMesa(t.app(), mesa, false);

    if (isServer()) {
        EXPECT_EQ(aviso, QStringLiteral("Mesa bloqueada por Luis"));
        // The caller's variable now names the table really opened. Table 12 keeps its holder, and
        // 13 gets this till's operator as its own.
        EXPECT_EQ(mesa, QStringLiteral("13"));
        EXPECT_EQ(venta().MesaActual, QStringLiteral("13"));
        EXPECT_EQ(fila(QStringLiteral("12")).text(QStringLiteral("OperadorBloqueo")), QStringLiteral("2"));
        EXPECT_EQ(fila(QStringLiteral("13")).text(QStringLiteral("OperadorBloqueo")), QStringLiteral("1"));
    } else {
        // The desktop database keeps no lock.
        EXPECT_EQ(mesa, QStringLiteral("12"));
        EXPECT_EQ(venta().MesaActual, QStringLiteral("12"));
    }
}

TEST_P(AbrirMesaTest, TheSameOperatorOrAStaleHolderOfAClosedTableOpensWithoutAMessage)
{
    t->state<tpv::ParametrosPantallaVentas>().ControlMesas = true;
    abreEnBase(QStringLiteral("12"), QStringLiteral("1"), QStringLiteral("1"));
    // Table 13 names operator 2 as holder but is closed, and a holder counts only while the table
    // is open. Table 12 is open, but held by this till's own operator.
    db().execute(QStringLiteral("UPDATE DefMesas SET OperadorBloqueo = '2' WHERE nMesa = '13'"));
    for (const char *m : {"12", "13"}) {
        QString mesa = QString::fromLatin1(m);
        tpv::AbrirMesa(t.app(), mesa, false);
        // An unchanged number shows that the till was not sent to another table.
        EXPECT_EQ(mesa, QString::fromLatin1(m));
    }
    EXPECT_TRUE(fila(QStringLiteral("13")).yes(QStringLiteral("MesaAbierta")));
}

TEST_P(AbrirMesaTest, TwoTillsRacingForOneTableNeverBothHoldIt)
{
    if (!isServer())
        GTEST_SKIP() << "the table lock lives on the server database";
    t->state<tpv::ParametrosPantallaVentas>().ControlMesas = true;
    // Asking for the covers makes the first till wait after it has taken the table and before the
    // opening ends, which is where the second one comes in.
    db().execute(QStringLiteral("UPDATE LugaresServicios SET PedirComensales = ?"), {true});

    // While this till asks the covers of table 12, after taking it, the
    // other till tries to open the same table.
    TestApp t2;
    prepara(t2);
    t2->state<tpv::ParametrosPantallaVentas>().ControlMesas = true;
    t2->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
    QString aviso;
    t2.dialogs().expect(QStringLiteral("FrmMensaje"), [&](QDialog &d) {
        aviso = t2->state<tpv::EstadoDialogos>().TextoMensaje;
        d.accept();
    });
    t2.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [](QDialog &d) { d.reject(); });
    t2.dialogs().expect(QStringLiteral("FrmPlaning"), ListaEligeMesa(QStringLiteral("13")));
    // Having moved to table 13, the second till is asked for covers there as well, because every
    // place now wants them.
    t2.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [](QDialog &d) { d.done(QDialog::Accepted); });
    QString otra = QStringLiteral("12");
    t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [&](QDialog &d) {
        // Runs the second till's whole opening inside the first one's dialog, so the two overlap
        // in the same way on every run, without threads.
        tpv::AbrirMesa(t2.app(), otra, false);
        static_cast<tpv::FrmCambiaCantidad &>(d).txtCantidad->setText(QStringLiteral("2"));
        d.accept();
    });
    QString mesa = QStringLiteral("12");
    tpv::AbrirMesa(t.app(), mesa, false);

    EXPECT_EQ(aviso, QStringLiteral("Mesa bloqueada por Ana"));
    EXPECT_EQ(mesa, QStringLiteral("12"));
    EXPECT_EQ(otra, QStringLiteral("13"));
    // The second till's attempt must leave table 12 untouched, with operator 1 as both holder and
    // opener.
    EXPECT_EQ(fila(QStringLiteral("12")).text(QStringLiteral("OperadorBloqueo")), QStringLiteral("1"));
    EXPECT_EQ(fila(QStringLiteral("12")).text(QStringLiteral("Operador")), QStringLiteral("1"));
}

TEST_P(AbrirMesaTest, ASecondTillCannotOpenATableTheFirstHolds)
{
    t->state<tpv::ParametrosPantallaVentas>().ControlMesas = true;
    QString mesa = QStringLiteral("12");
    // This opening is over before the second till starts, so the table must stay held after the
    // call that took it returns.
    tpv::AbrirMesa(t.app(), mesa, false);

    TestApp t2;
    prepara(t2);
    t2->state<tpv::ParametrosPantallaVentas>().ControlMesas = true;
    t2->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("2"));
    // Only the server refuses the second till, so the dialogs are scripted just for it. On the
    // desktop database both tills open table 12.
    if (isServer()) {
        t2.dialogs().expect(QStringLiteral("FrmMensaje"), tpv::platform::ScriptedDialogs::accept());
        t2.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [](QDialog &d) { d.reject(); });
        t2.dialogs().expect(QStringLiteral("FrmPlaning"), ListaEligeMesa(QStringLiteral("13")));
    }
    QString otra = QStringLiteral("12");
    tpv::AbrirMesa(t2.app(), otra, false);
    EXPECT_EQ(otra, isServer() ? QStringLiteral("13") : QStringLiteral("12"));
}

TEST_P(AbrirMesaTest, AMissingTableIsToldAndGivenUp)
{
    // Two messages appear before the opening is given up. The error then reaches the caller as an
    // exception, so code that opens a table has to be ready for DbError.
    t.dialogs().expect(QStringLiteral("FrmMensaje"), tpv::platform::ScriptedDialogs::accept());
    t.dialogs().expect(QStringLiteral("FrmMensaje"), tpv::platform::ScriptedDialogs::accept());
    QString mesa = QStringLiteral("77");
    EXPECT_THROW(tpv::AbrirMesa(t.app(), mesa, false), db::DbError);
}

// Instantiates the suite; without it none of the TEST_P bodies above would run.
TPV_ENGINE_TEST_SUITE(AbrirMesaTest);

} // namespace
