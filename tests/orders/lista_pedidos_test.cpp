// The order list's driver and delivery-time changes, its clock and its two
// ways of closing by itself.
#include "core/operadores.h"
#include "orders/aparcados_pedidos.h"
#include "orders/frm_aparcados_pedidos.h"
#include "access/login_camarero.h"
#include "state/ajustes_pantalla_ventas.h"
#include "state/estado_pantalla_ventas.h"
#include "state/pedido_cliente.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"

#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace tpv;

// Orders 1 (two lines, delivery time 14:30), 2 (one line) and 3 (one
// line), all of operator 2; operators 2 (LUIS) and 4 (PEDRO, driver).
class ListaPedidosTest : public test::EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        t.connectMain(connectionString());
        db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, Activo, Reparto) VALUES ('2', 'LUIS', ?, ?)"),
                     {true, false});
        db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, Activo, Reparto) VALUES ('4', 'PEDRO', ?, ?)"),
                     {true, true});
        CargaOperadores(t.app());
        for (const auto &[aparcado, codigo, prepago] : {std::tuple{1, "A", "14:30"}, std::tuple{1, "B", "14:30"},
                                                       std::tuple{2, "C", " "}, std::tuple{3, "D", " "}})
            db().execute(QStringLiteral("INSERT INTO AparcadosPedidos (Aparcado, Codigo, Clientes, NPedido, Precio, "
                                        "Operador, Prepago, Hora) VALUES (?, ?, '7', ?, 2, '2', ?, '12:00')"),
                         {aparcado, QString::fromLatin1(codigo), QString::number(aparcado), QString::fromLatin1(prepago)});
        t->state<AjustesPantallaVentas>().OperadorGrafico = true;
    }

    QStringList columna(const QString &col)
    {
        QStringList r;
        db::Recordset rs = db().query(QStringLiteral("SELECT %1 AS v FROM AparcadosPedidos ORDER BY Codigo").arg(col));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            r << rs.text(QStringLiteral("v")).trimmed();
        return r;
    }

    void si()
    {
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
    }

    test::TestApp t;
};

TEST_P(ListaPedidosTest, TheDriverAndTheTimeChangeEveryLineOfTheirOrderOnly)
{
    ModificaPedidoPedido(t.app(), QStringLiteral("4"), 1);
    GrabaHoraPedido(t.app(), QStringLiteral("21:05"), 2);
    EXPECT_EQ(columna(QStringLiteral("Operador")),
              (QStringList{QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("2"), QStringLiteral("2")}));
    EXPECT_EQ(columna(QStringLiteral("Prepago")),
              (QStringList{QStringLiteral("14:30"), QStringLiteral("14:30"), QStringLiteral("21:05"), QString()}));
    const QList<PedidoAparcado> lista = ListaAparcadosPedidos(t.app());
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista[0].Operador, QStringLiteral("4"));
    EXPECT_EQ(lista[0].Prepago, QStringLiteral("14:30"));
    EXPECT_EQ(lista[2].Prepago, QString());
}

TEST_P(ListaPedidosTest, TheChosenOrdersGetTheDriverPickedAmongTheDriversOnly)
{
    FrmAparcadosPedidos lista(t.app());
    lista.SeleccionaPedido(1);
    lista.SeleccionaPedido(2, true);
    si();
    t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [this](QDialog &d) {
        auto &picker = static_cast<FrmCamareroGrafico &>(d);
        ASSERT_EQ(picker.Lista->count(), 1);
        EXPECT_TRUE(t->state<EstadoPedidoCliente>().SoloRepartidores);
        picker.seleccionaOperador(QStringLiteral("4"));
        picker.Aceptar->click();
    });
    lista.fpBtn1->click();
    EXPECT_EQ(columna(QStringLiteral("Operador")),
              (QStringList{QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("2")}));
    EXPECT_EQ(lista.Label4->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(lista.Rejilla->item(0, 6)->text(), QStringLiteral("PEDRO"));
    EXPECT_EQ(lista.Rejilla->item(2, 6)->text(), QStringLiteral("LUIS"));
    EXPECT_FALSE(t->state<EstadoPedidoCliente>().SoloRepartidores);

    // Leaving the picker changes nothing.
    si();
    t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [](QDialog &d) { static_cast<FrmCamareroGrafico &>(d).Cancelar->click(); });
    lista.SeleccionaPedido(3);
    lista.fpBtn1->click();
    EXPECT_EQ(columna(QStringLiteral("Operador")).last(), QStringLiteral("2"));
}

TEST_P(ListaPedidosTest, TheTimeIsAskedFromTheOrdersOwnAndALetterRemovesIt)
{
    const struct {
        int aparcado;
        QStringList esperados, tecleados;
        QString hora;
    } casos[] = {
        {1, {QStringLiteral("14"), QStringLiteral("14"), QStringLiteral("30")},
         {QStringLiteral("25"), QStringLiteral("21"), QStringLiteral("5")}, QStringLiteral("21:05")},
        {2, {QStringLiteral("10"), QStringLiteral("00")}, {QStringLiteral("x"), QStringLiteral("0")}, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.aparcado);
        FrmAparcadosPedidos lista(t.app());
        lista.SeleccionaPedido(c.aparcado);
        si();
        for (int i = 0; i < c.tecleados.size(); ++i)
            t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [this, i, c](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().ValorDevuelto, c.esperados.value(i));
                t->state<EstadoDialogos>().ValorDevuelto = c.tecleados.at(i);
                d.done(QDialog::Accepted);
            });
        lista.SonicClickUltra1->click();
        db::Recordset rs = db().query(QStringLiteral("SELECT Prepago FROM AparcadosPedidos WHERE Aparcado = ?"), {c.aparcado});
        rs.moveFirst();
        EXPECT_EQ(rs.text(QStringLiteral("Prepago")).trimmed(), c.hora);
        EXPECT_TRUE(lista.Rejilla->selectedItems().isEmpty());
    }
    // Nothing chosen: told, nothing asked.
    FrmAparcadosPedidos lista(t.app());
    lista.Rejilla->clearSelection();
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("Seleccione una pedido para poder modificarlo"));
        d.accept();
    });
    lista.SonicClickUltra1->click();
}

TEST_P(ListaPedidosTest, AnEmptyListOrANewOnlineNoticeClosesTheScreen)
{
    {
        FrmAparcadosPedidos lista(t.app());
        EXPECT_FALSE(lista.Timer4->isActive());
        bool cerrada = false;
        QObject::connect(&lista, &QDialog::rejected, [&] { cerrada = true; });
        lista.Timer3_Timer();
        EXPECT_FALSE(cerrada);
        t->state<EstadoPantallaVentas>().VisibleAvisos = true;
        lista.Timer3_Timer();
        EXPECT_TRUE(cerrada);
        t->state<EstadoPantallaVentas>().VisibleAvisos = false;
    }
    db().execute(QStringLiteral("DELETE FROM AparcadosPedidos"));
    FrmAparcadosPedidos vacia(t.app());
    bool cerrada = false;
    QObject::connect(&vacia, &QDialog::rejected, [&] { cerrada = true; });
    EXPECT_TRUE(vacia.Timer4->isActive());
    EXPECT_TRUE(QTest::qWaitFor([&] { return cerrada; }, 3000));
}

TEST_P(ListaPedidosTest, TheCustomerTextByWhatTheCustomerHas)
{
    const struct {
        const char *codigo;
        QVariant direccion, telefono, observaciones;
        QString texto;
    } casos[] = {
        {"7", QStringLiteral("Calle Mayor 1"), QStringLiteral("600"), QStringLiteral("Timbre"),
         QStringLiteral("ANA\nCalle Mayor 1 Telf : 600\n Observaciones : Timbre")},
        {"8", QVariant(), QStringLiteral("600"), QStringLiteral("Sin Observaciones"), QStringLiteral("ANA\n Telf : 600")},
        {"9", QStringLiteral("Plaza 2"), QVariant(), QVariant(), QStringLiteral("ANA\nPlaza 2")},
    };
    for (const auto &c : casos) {
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Direccion, Telefono, Observaciones) "
                                    "VALUES (?, 'ANA', ?, ?, ?)"),
                     {QString::fromLatin1(c.codigo), c.direccion, c.telefono, c.observaciones});
        EXPECT_EQ(DameTextoCliente(t.app(), QString::fromLatin1(c.codigo)), c.texto) << c.codigo;
    }
    EXPECT_EQ(DameTextoCliente(t.app(), QStringLiteral("99")), QStringLiteral("Sin datos del cliente"));
}

TEST_P(ListaPedidosTest, TheFiltersListTakeAwayOrEatInOrdersAndThePanelShowsTheCustomer)
{
    db().execute(QStringLiteral("UPDATE AparcadosPedidos SET casa = CASE WHEN Aparcado = 1 THEN 1 ELSE 0 END"));
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre) VALUES ('7', 'ANA')"));
    FrmAparcadosPedidos lista(t.app());
    const auto listados = [&] {
        QStringList r;
        for (int i = 0; i < lista.Rejilla->rowCount(); ++i)
            r << lista.Rejilla->item(i, 0)->text();
        return r;
    };
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    lista.Option1[1]->click();
    EXPECT_EQ(listados(), QStringList{QStringLiteral("1")});
    lista.Option1[2]->click();
    EXPECT_EQ(listados(), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    lista.Option1[0]->click();
    EXPECT_EQ(listados().size(), 3);
    lista.SeleccionaPedido(2);
    EXPECT_TRUE(lista.Label5->text().startsWith(QStringLiteral("ANA"))) << lista.Label5->text().toStdString();
}

TPV_ENGINE_TEST_SUITE(ListaPedidosTest);

} // namespace
