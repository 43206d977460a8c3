// The customer picker of the payment screens, on both engines: what its
// search finds (phone, name, trade name, address, town, tax number, card
// code), the sundry and temporary customers it never lists, the keys that
// list everyone, move the highlight and sort, the sort kept for the next
// opening, the countdown that runs the search after the last key, and the
// picker kept from one showing to the next while taking orders.
#include "customers/frm_clientes2.h"

#include "core/ajustes_maquina.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "state/estado_cliente_venta.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace tpv {
namespace {

// Drives the customer picker through its own keys, search box and grid against a small set of
// customers, then reads what it lists and what it leaves in the sale state. Searches run either
// directly with Buscar() or through the countdown that typing starts. Checks inside a
// dialogs().expect() callback run while the picker is being shown, so the callback has to close it
// before show() can return. Tests that open a second picker look at what outlives the first: the
// sort, and in order mode also the list and its search.
class SelectorClientesScreen : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        struct Fila {
            const char *cod, *nombre, *comercial, *dni, *tel, *dir, *pob, *tarjeta, *fax, *obs;
        };
        // Customers 4 and 9999-999 share Ana's town, street name and phone prefix, so a search
        // that finds only Ana also proves that they are left out. Ana's fax is NULL while others
        // have "-": in SQL a plain comparison with 'TEMPORAL' is not true for NULL and could drop
        // her.
        for (const Fila &f : {Fila{"1", "Ana Sol", "Cafetería Luna", "11111111H", "955100100", "Calle Mayor 1", "Utrera", "T77",
                                   nullptr, "Paga a fin de mes"},
                              Fila{"2", "Bruno Paz", "", "22222222J", "600200200", "Plaza Nueva 2", "Sevilla", "T7", "-",
                                   "Sin Observaciones"},
                              Fila{"3", "Carla O'Neill", "", "33333333P", "700300300", "Ronda 3", "Dos Hermanas", "", "-",
                                   "Alérgica"},
                              Fila{"4", "Temporal Web", "", "0", "955400400", "Calle Mayor 9", "Utrera", "", "TEMPORAL",
                                   ""},
                              Fila{"9999-999", "Varios", "", "0", "955", "Calle Mayor", "Utrera", "", "-", ""}})
            db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, NombreComercial, Dni, Telefono, Direccion, "
                                        "Poblacion, Codigo, fax, Observaciones) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         {QString::fromLatin1(f.cod), QString::fromUtf8(f.nombre), QString::fromUtf8(f.comercial),
                          QString::fromLatin1(f.dni), QString::fromLatin1(f.tel), QString::fromLatin1(f.dir),
                          QString::fromUtf8(f.pob), QString::fromLatin1(f.tarjeta),
                          f.fax ? QVariant(QString::fromLatin1(f.fax)) : QVariant(), QString::fromUtf8(f.obs)});
    }

    // Names in the order of the picker's own list, so the same helper checks both filtering and
    // sorting.
    static QStringList nombres(const FrmClientes2 &p)
    {
        QStringList n;
        for (const ClienteElegible &c : p.Clientes())
            n << c.Nombre;
        return n;
    }

    // Text of the highlighted row in the given column, or empty when no cell is there.
    static QString celda(const FrmClientes2 &p, int columna)
    {
        const QTableWidgetItem *i = p.Rejilla->item(p.Rejilla->currentRow(), columna);
        return i ? i->text() : QString();
    }
};

TEST_P(SelectorClientesScreen, TheSearchFindsByEveryFieldAndNeverListsTheSundryOrTemporaryCustomers)
{
    FrmClientes2 picker(t.app());
    EXPECT_EQ(picker.Rejilla->columnCount(), 12);
    EXPECT_EQ(picker.Rejilla->rowCount(), 0) << "the list waits for a search";
    struct Caso {
        const char *texto;
        QStringList hallados;
    };
    // "T7" would also be found inside Ana's card T77, so finding Bruno alone shows that the card
    // code must match whole, whereas "3333" matches part of a tax number. "luna" finds "Cafetería
    // Luna" whatever the case.
    const Caso casos[] = {
        {"955", {QStringLiteral("Ana Sol")}},                  // phone
        {"luna", {QStringLiteral("Ana Sol")}},                 // trade name
        {"Mayor", {QStringLiteral("Ana Sol")}},                // address
        {"Sevilla", {QStringLiteral("Bruno Paz")}},            // town
        {"3333", {QStringLiteral("Carla O'Neill")}},           // tax number
        {"T7", {QStringLiteral("Bruno Paz")}},                 // card code, whole
        {"O'Neill", {QStringLiteral("Carla O'Neill")}},        // a quote is data
        {"   paz", {QStringLiteral("Bruno Paz")}},             // leading blanks dropped
        {"Varios", {}},
        {"Temporal", {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.texto);
        picker.Buscar(QString::fromUtf8(c.texto));
        EXPECT_EQ(nombres(picker), c.hallados);
        // The picker has not been shown, so isVisible() would be false in every case;
        // isVisibleTo() tells whether the grid itself is hidden, as it is when nothing is found.
        EXPECT_EQ(picker.Rejilla->isVisibleTo(&picker), !c.hallados.isEmpty());
    }
    // An empty text leaves the list as it was.
    picker.Buscar(QStringLiteral("Sevilla"));
    picker.Buscar(QString());
    EXPECT_EQ(nombres(picker), QStringList{QStringLiteral("Bruno Paz")});
}

TEST_P(SelectorClientesScreen, TheKeysListEveryoneMoveTheHighlightAndKeepTheSort)
{
    {
        // The inner block destroys this picker before the second one is built, so the sort found
        // there cannot come from this object.
        FrmClientes2 picker(t.app());
        t.dialogs().expect(QStringLiteral("FrmClientes2"), [&](QDialog &) {
            picker.Buscar(QStringLiteral("Sevilla"));
            // The key drops the Sevilla search and lists all three eligible customers by name.
            picker.SonicClickUltra2->click();
            EXPECT_TRUE(picker.TxtBuscar->text().isEmpty());
            EXPECT_EQ(nombres(picker), (QStringList{QStringLiteral("Ana Sol"), QStringLiteral("Bruno Paz"),
                                                    QStringLiteral("Carla O'Neill")}));
            // The highlight starts on the first row, and the notes box follows it.
            EXPECT_EQ(celda(picker, 2), QStringLiteral("Ana Sol"));
            EXPECT_EQ(picker.TxtObservaciones->toPlainText(), QStringLiteral("Paga a fin de mes"));
            // Address and town share one cell, joined by a dot.
            EXPECT_EQ(picker.Rejilla->item(0, 3)->text(), QStringLiteral("Calle Mayor 1.Utrera"));
            EXPECT_EQ(picker.Rejilla->item(0, 6)->text(), QStringLiteral("T77"));
            // Three presses over three rows: from row 0 to 1, to 2, and then 2 again.
            picker.cmdabajo->click();
            picker.cmdabajo->click();
            picker.cmdabajo->click();
            EXPECT_EQ(celda(picker, 2), QStringLiteral("Carla O'Neill")) << "the last row stays";
            EXPECT_EQ(picker.TxtObservaciones->toPlainText(), QStringLiteral("Alérgica"));
            picker.cmdArriba->click();
            EXPECT_EQ(celda(picker, 2), QStringLiteral("Bruno Paz"));
            // By phone: the highlight in the phone column.
            picker.CmbOrdenar->setCurrentIndex(1);
            // setCurrentIndex() does not emit activated(), which Qt keeps for a choice by the
            // user, so the new order is asked for explicitly.
            picker.CambiaOrden(1);
            // The phones run 600200200, 700300300, 955100100, which puts Ana last.
            EXPECT_EQ(nombres(picker), (QStringList{QStringLiteral("Bruno Paz"), QStringLiteral("Carla O'Neill"),
                                                    QStringLiteral("Ana Sol")}));
            EXPECT_EQ(picker.Rejilla->currentColumn(), 4);
            picker.command4->click();
            EXPECT_EQ(picker.Clientes().size(), 3);
            // Row 2 is Ana in phone order but Carla in name order, so the customer "1" expected
            // below proves that the row is looked up in the sorted list.
            picker.TocaFila(2);
            picker.CmdAceptar->click();
        });
        t->dialogs().show(picker);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("1"));
        // The sale gets the address alone, without the town the grid joins to it.
        EXPECT_EQ(t->state<EstadoClienteVenta>().DireccionCliente, QStringLiteral("Calle Mayor 1"));
    }
    // The sort is stored as the text of the combo's index, and the next picker starts from it.
    EXPECT_EQ(LeeAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("SeleccionClientes")), QStringLiteral("1"));
    FrmClientes2 otra(t.app());
    EXPECT_EQ(otra.CmbOrdenar->currentIndex(), 1);
    otra.SonicClickUltra2->click();
    // Bruno has the lowest phone; by name Ana would come first.
    EXPECT_EQ(otra.Clientes().first().Nombre, QStringLiteral("Bruno Paz"));
}

TEST_P(SelectorClientesScreen, TheSearchRunsWhenTheCountdownEnds)
{
    FrmClientes2 picker(t.app());
    // Shown without a modal loop, so that isVisible() on its children means something and the test
    // can go on typing.
    picker.show();
    QTest::keyClicks(picker.TxtBuscar, QStringLiteral("Utr"));
    EXPECT_EQ(picker.Label5->text(), QStringLiteral("3"));
    EXPECT_TRUE(picker.Label5->isVisible());
    EXPECT_EQ(picker.Timer2->interval(), 50);
    // Typing only starts the countdown; the list stays empty until it ends.
    EXPECT_TRUE(picker.Clientes().isEmpty());
    // qWaitFor() keeps processing events, without which the timer could not tick, and gives up
    // after 2000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !picker.Timer2->isActive(); }, 2000));
    EXPECT_FALSE(picker.Label5->isVisible());
    // "Utr" matches the town Utrera, where the temporary and sundry customers live too, yet only
    // Ana is listed.
    EXPECT_EQ(nombres(picker), QStringList{QStringLiteral("Ana Sol")});
    // One or two characters wait longer.
    picker.TxtBuscar->clear();
    QTest::keyClicks(picker.TxtBuscar, QStringLiteral("Pa"));
    // Two characters tick every 500 ms, ten times slower than the 50 ms used for three.
    EXPECT_EQ(picker.Timer2->interval(), 500);
}

// The on-screen keyboard types the search: each key changes the text and
// starts the countdown; "Enter" chooses the highlighted customer.
TEST_P(SelectorClientesScreen, TheOnScreenKeysTypeTheSearchAndEnterChooses)
{
    FrmClientes2 picker(t.app());
    t.dialogs().expect(QStringLiteral("FrmClientes2"), [&](QDialog &) {
        // Fixes the key order that the indexes below rely on: ten keys to a row, so 8 is O, 9 is
        // P, 10 is A, 14 is G and 20 is Z.
        ASSERT_EQ(picker.FbTeclado[0]->caption(), QStringLiteral("Q"));
        ASSERT_EQ(picker.FbTeclado[19]->caption(), QStringLiteral("Ñ"));
        // Each text is the whole box after that key, so the cases build on one another and cannot
        // be reordered. fpBtn3 removes the last character, the "@", and fpBtn1 empties the box.
        const struct {
            ui::TouchButton *tecla;
            const char *texto;
        } casos[] = {{picker.FpNumeros[9], "9"},  {picker.FpComa, "9,"},       {picker.fpPunto, "9,."},
                     {picker.FpEspacio, "9,. "}, {picker.fpBtn2, "9,. @"},     {picker.fpBtn3, "9,. "},
                     {picker.fpBtn1, ""},        {picker.FbTeclado[14], "G"},
                     {picker.FbTeclado[8], "GO"}, {picker.FbTeclado[9], "GOP"}, {picker.fpBtn1, ""},
                     {picker.FbTeclado[9], "P"}, {picker.FbTeclado[10], "PA"}, {picker.FbTeclado[20], "PAZ"}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.texto);
            // Hidden before each key, so the check below proves that this key showed it again and
            // not an earlier one.
            picker.Label5->hide();
            c.tecla->click();
            EXPECT_EQ(picker.TxtBuscar->text(), QString::fromUtf8(c.texto));
            EXPECT_TRUE(picker.Label5->isVisibleTo(&picker));
            EXPECT_TRUE(picker.Timer2->isActive());
        }
        // The last text, "PAZ", is searched once the countdown ends and finds "Bruno Paz" in spite
        // of the capitals.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !picker.Timer2->isActive(); }, 2000));
        EXPECT_EQ(nombres(picker), QStringList{QStringLiteral("Bruno Paz")});
        // A keyboard typing on the list types the search too; its arrows
        // still move the list and Enter does nothing there.
        picker.Rejilla->setFocus();
        // The keys go to the grid, yet the "x" is added to the search text.
        QTest::keyClicks(picker.Rejilla, QStringLiteral("x"));
        EXPECT_EQ(picker.TxtBuscar->text(), QStringLiteral("PAZx"));
        QTest::keyClick(picker.Rejilla, Qt::Key_Backspace);
        // Enter on the grid must not accept the dialog; the picker is still visible afterwards.
        QTest::keyClick(picker.Rejilla, Qt::Key_Return);
        EXPECT_EQ(picker.TxtBuscar->text(), QStringLiteral("PAZ"));
        EXPECT_TRUE(picker.isVisible());
        // The typing started the countdown again, so the list is checked only after it has run
        // out.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !picker.Timer2->isActive(); }, 2000));
        EXPECT_EQ(nombres(picker), QStringList{QStringLiteral("Bruno Paz")});
        // Unlike Enter on the grid, this key accepts the highlighted customer, Bruno, and closes
        // the picker.
        picker.FpEnter->click();
    });
    t->dialogs().show(picker);
    t.dialogs().verifyAllShown();
    EXPECT_TRUE(picker.Resultado().Elegido);
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("2"));
}

// Taking orders the picker comes back as it was left: its list, its search
// (a sort change still filters by it) and its sort, the search box empty and
// "Mostrar" waiting for a touch. Outside orders each showing starts empty.
TEST_P(SelectorClientesScreen, TakingOrdersThePickerKeepsItsListForTheNextShowing)
{
    // Order mode runs first, so the second pass also shows that a list kept by the first does not
    // appear once the mode is off.
    for (const bool pedidos : {true, false}) {
        SCOPED_TRACE(pedidos ? "orders" : "no orders");
        t->state<ParametrosCocina>().ModoPedidos = pedidos;
        {
            FrmClientes2 picker(t.app());
            t.dialogs().expect(QStringLiteral("FrmClientes2"), [&](QDialog &) {
                // Only Ana is found by "Mayor", so the list kept can be told from the full one.
                picker.Buscar(QStringLiteral("Mayor"));
                picker.CmbOrdenar->setCurrentIndex(1);
                picker.CambiaOrden(1);
                picker.TocaFila(0);
                // Left without choosing anyone: the list is kept even when no customer was picked.
                picker.cmdSalir->click();
            });
            t->dialogs().show(picker);
            t.dialogs().verifyAllShown();
        }
        // A new picker after the first was destroyed, so anything it shows was kept outside that
        // object.
        FrmClientes2 otra(t.app());
        // The sort, the empty box and the disabled Command3 are the same in both modes; only the
        // list depends on order mode.
        EXPECT_EQ(otra.CmbOrdenar->currentIndex(), 1);
        EXPECT_TRUE(otra.TxtBuscar->text().isEmpty());
        EXPECT_FALSE(otra.Command3->isEnabled());
        if (!pedidos) {
            EXPECT_TRUE(otra.Clientes().isEmpty());
            continue;
        }
        EXPECT_EQ(nombres(otra), QStringList{QStringLiteral("Ana Sol")});
        EXPECT_EQ(otra.Rejilla->rowCount(), 1);
        // The highlight comes back in the phone column, in line with the sort kept.
        EXPECT_EQ(otra.Rejilla->currentColumn(), 4);
        EXPECT_EQ(otra.TxtObservaciones->toPlainText(), QStringLiteral("Paga a fin de mes"));
        otra.CmbOrdenar->setCurrentIndex(0);
        // The box is empty, so the filter can only come from the "Mayor" search kept; without it,
        // sorting by name would list all three customers.
        otra.CambiaOrden(0);
        EXPECT_EQ(nombres(otra), QStringList{QStringLiteral("Ana Sol")}) << "the search kept filters the new sort";
    }
}

// GoogleTest runs the TEST_P bodies only for a suite that has been instantiated, so a new suite of
// this kind needs such a line too.
TPV_ENGINE_TEST_SUITE(SelectorClientesScreen);

} // namespace
} // namespace tpv
