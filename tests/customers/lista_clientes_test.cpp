// The customer list screen: the whole list loaded at opening, the search
// that only moves the selection, the sorts, the orders-mode look-ups and the
// choice of a customer, on both engines.
#include "customers/frm_clientes.h"
#include "customers/frm_nuevo_cliente.h"

#include "core/ajustes_maquina.h"
#include "core/mensajes.h"
#include "state/ajustes_caja.h"
#include "state/estado_cliente_venta.h"
#include "core/venta_abierta.h"
#include "state/parametros_cocina.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace tpv {
namespace {

// Gives each test below the same starting table of five customers. Counts and look-ups in the
// tests rest on exactly these rows, so a row added here also changes figures such as the 4 rows
// expected at opening.
class ListaClientesScreen : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        struct Fila {
            const char *cod, *nombre, *dni, *tel, *fax, *obs;
        };
        // The rows differ where a test needs it: two names start with "gar" in different case, one
        // customer has a second phone only in the notes, one is marked TEMPORAL, and 9999-999 is
        // the sundry customer the list leaves out. Names go through fromUtf8 because of the accent
        // in "garcía"; fromLatin1 would turn it into two characters.
        for (const Fila &f : {Fila{"1", "Bar Sol", "B1", "600100100", "-", "Sin Observaciones"},
                              Fila{"2", "garcía Luis", "A2", "600200200", "-", "Llama desde 955123456"},
                              Fila{"3", "Garaje Norte", "C3", "600300300", "-", "Sin Observaciones"},
                              Fila{"4", "Pedido web", "0", "600400400", "TEMPORAL", "Sin Observaciones"},
                              Fila{"9999-999", "Varios", "0", " ", "-", "Sin Observaciones"}})
            db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Dni, Telefono, fax, Observaciones, "
                                        "Descuento, Direccion, Poblacion) VALUES (?, ?, ?, ?, ?, ?, 5, 'Calle', 'Sevilla')"),
                         {QString::fromLatin1(f.cod), QString::fromUtf8(f.nombre), QString::fromLatin1(f.dni),
                          QString::fromLatin1(f.tel), QString::fromLatin1(f.fax), QString::fromLatin1(f.obs)});
    }

    // Column 2 holds the name. A row must be selected first: with none, currentRow() is -1, item()
    // returns null and the call crashes.
    QString nombreActual(frmClientes &p)
    {
        return p.Rejilla->item(p.Rejilla->currentRow(), 2)->text();
    }
};

TEST_P(ListaClientesScreen, OpensWithEveryCustomerButTheSundryOneAndSearchesOnlyMovesTheSelection)
{
    frmClientes lista(t.app());
    // Only registers the steps; they run once show() opens the list further down. The captures are
    // by reference, so the list has to outlive that call.
    t.dialogs().expect(QStringLiteral("frmClientes"), [&](QDialog &d) {
        ASSERT_EQ(lista.Filas(), 4);
        // The bar stops at the number of rows loaded, 4, and not at its maximum.
        EXPECT_EQ(lista.ProgressBar1->value(), 4);
        EXPECT_EQ(lista.ProgressBar1->maximum(), 14);
        EXPECT_FALSE(lista.Frame1->isVisible());
        // By name, the temporary customer listed too.
        QStringList nombres;
        for (int f = 0; f < lista.Filas(); ++f)
            nombres << lista.Rejilla->item(f, 2)->text();
        EXPECT_TRUE(nombres.contains(QStringLiteral("Pedido web")));
        EXPECT_FALSE(nombres.contains(QStringLiteral("Varios")));
        EXPECT_EQ(lista.Rejilla->item(0, 3)->text(), QStringLiteral("Calle.Sevilla"));

        // Typing "gar": 2 s after the last key the first name starting
        // with it in any case is selected; the list stays.
        QTest::keyClicks(lista.TxtBuscar, QStringLiteral("gar"));
        EXPECT_TRUE(lista.Timer2->isActive());
        // Waiting runs the event loop so that the timer can fire. It returns as soon as the timer
        // stops; 4000 ms is only the upper limit, twice the 2 s delay.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !lista.Timer2->isActive(); }, 4000));
        // FilaEncontrada counts from 1, so that 0 can mean nothing found.
        EXPECT_GT(lista.FilaEncontrada, 0);
        // Both "garcía Luis" and "Garaje Norte" fit, and either is accepted here.
        EXPECT_TRUE(nombreActual(lista).toUpper().startsWith(QStringLiteral("GAR")));
        EXPECT_EQ(lista.Filas(), 4);
        EXPECT_FALSE(lista.Label1->isVisible());

        // Nothing found: the marker shows; an empty text selects row 1.
        lista.TxtBuscar->setText(QStringLiteral("zz"));
        lista.Buscar();
        EXPECT_EQ(lista.FilaEncontrada, 0);
        EXPECT_TRUE(lista.Label1->isVisible());
        // A failed search also clears the notes box, so the notes of the customer selected before
        // don't stay on screen.
        EXPECT_TRUE(lista.TxtObservaciones->toPlainText().isEmpty());
        // Two spaces count as an empty text. Row 1 of the search is then row 0 of the grid.
        lista.TxtBuscar->setText(QStringLiteral("  "));
        lista.Buscar();
        EXPECT_EQ(lista.FilaEncontrada, 1);
        EXPECT_EQ(lista.Rejilla->currentRow(), 0);

        // The tax-number sort searches the tax number and moves to column 1.
        lista.CmbOrdenar->setCurrentIndex(4);
        // Called directly, so the step doesn't depend on which signal of the combo box the screen
        // listens to.
        lista.CambiaOrden(4);
        // The tax numbers listed are B1, A2, C3 and 0, and the digit sorts ahead of the letters.
        EXPECT_EQ(lista.Rejilla->item(0, 1)->text(), QStringLiteral("0"));
        // Lower case on purpose: "c3" has to match the stored "C3".
        lista.TxtBuscar->setText(QStringLiteral("c3"));
        lista.Buscar();
        EXPECT_EQ(nombreActual(lista), QStringLiteral("Garaje Norte"));
        EXPECT_EQ(lista.Rejilla->currentColumn(), 1);
        d.accept();
    });
    t->dialogs().show(lista);
    // Accepting takes the row the last search selected, so the result is the code of "Garaje
    // Norte", 3. The same choice must also reach the shared sale state, with the address and the
    // discount of 5 inserted in SetUp.
    EXPECT_EQ(lista.Resultado(), std::optional<QString>(QStringLiteral("3")));
    EXPECT_EQ(t->state<EstadoVenta>().ClienteActual, QStringLiteral("3"));
    EXPECT_EQ(t->state<EstadoClienteVenta>().NombreClienteVenta, QStringLiteral("Garaje Norte"));
    EXPECT_EQ(t->state<EstadoClienteVenta>().DireccionCliente, QStringLiteral("Calle"));
    EXPECT_DOUBLE_EQ(t->state<EstadoVenta>().DescuentoActual, 5);
    // The sort chosen is the next opening's.
    EXPECT_EQ(LeeAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("SeleccionClientes")), QStringLiteral("4"));
}

TEST_P(ListaClientesScreen, InOrdersModeAPhoneIsFoundInTheNotesOrOfferedAsNew)
{
    // Both settings are made before the list is built, so it finds them whether it reads them on
    // construction or on opening.
    t->state<ParametrosCocina>().ModoPedidos = true;
    t->state<AjustesCaja>().TarjetaPuntos = true;
    frmClientes lista(t.app());
    t.dialogs().expect(QStringLiteral("frmClientes"), [&](QDialog &) {
        EXPECT_EQ(lista.Rejilla->horizontalHeaderItem(1)->text(), QStringLiteral("Cumple"));
        lista.CmbOrdenar->setCurrentIndex(1);
        lista.CambiaOrden(1);
        // No customer has this number as telephone; it stands only in the notes of "garcía Luis",
        // so a match proves the notes were searched.
        lista.TxtBuscar->setText(QStringLiteral("955123456"));
        lista.Buscar();
        EXPECT_EQ(nombreActual(lista), QStringLiteral("garcía Luis"));
        EXPECT_EQ(lista.TxtObservaciones->toPlainText(), QStringLiteral("Llama desde 955123456"));
        // A short text is not looked for in the notes.
        EXPECT_EQ(lista.BuscaFila(QStringLiteral("95512"), 4), 0);

        // Registered before Buscar(), because the question opens inside that call and must be
        // answered before it returns. Command2 declines, and the list stays open with the marker
        // showing.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [this](QDialog &m) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje,
                      QStringLiteral("No existe el telefono 911000000\r¿desea crearlo nuevo?"));
            platform::ScriptedDialogs::clickButton(QStringLiteral("Command2"))(m);
        });
        lista.TxtBuscar->setText(QStringLiteral("911000000"));
        lista.Buscar();
        EXPECT_TRUE(lista.Label1->isVisible());
        EXPECT_TRUE(lista.isVisible());

        // Creating it starts the new customer's record from the phone
        // looked for; leaving the record gives no customer.
        t.dialogs().expect(QStringLiteral("FrmMensaje"), platform::ScriptedDialogs::clickButton(QStringLiteral("Command1")));
        t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [](QDialog &f) {
            auto &ficha = static_cast<FrmNuevoCliente &>(f);
            EXPECT_EQ(ficha.Modo(), ModoCliente::Nuevo);
            EXPECT_EQ(ficha.txtNombre[9]->text(), QStringLiteral("911000000"));
            f.reject();
        });
        lista.TxtBuscar->setText(QStringLiteral("911000000"));
        lista.Buscar();
    });
    t->dialogs().show(lista);
    EXPECT_EQ(lista.Resultado(), std::nullopt);
    // Needed because an empty result alone would also come from a list that never asked anything.
    t.dialogs().verifyAllShown();
}

TEST_P(ListaClientesScreen, EditingOpensOnlyACustomerWhoseCodeIsANumberOtherThanZero)
{
    // Added to the five of SetUp: a number that is zero, and a code that isn't a number.
    for (const char *cod : {"0", "C7"})
        db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Telefono, fax) VALUES (?, ?, '1', '-')"),
                     {QString::fromLatin1(cod), QStringLiteral("Sin numero ") + QString::fromLatin1(cod)});
    frmClientes lista(t.app());
    t.dialogs().expect(QStringLiteral("frmClientes"), [&](QDialog &d) {
        // Finds the row by the code in column 7, as the position depends on the sort. It gives -1
        // when the code isn't listed, which the assertion below catches before the row is used.
        const auto fila = [&](const QString &cod) {
            for (int f = 0; f < lista.Filas(); ++f)
                if (lista.Rejilla->item(f, 7)->text() == cod)
                    return f;
            return -1;
        };
        // "0" and "C7" open no entry screen (an unexpected one fails the test).
        for (const QString &cod : {QStringLiteral("0"), QStringLiteral("C7"), QStringLiteral("3")}) {
            ASSERT_GE(fila(cod), 0) << cod.toStdString();
            lista.Rejilla->setCurrentCell(fila(cod), 2);
            lista.Command2->click();
        }
        d.reject();
    });
    // Registered once for three clicks on Command2, so only one record may open. If "0" opened it
    // first, the label would not read "3".
    t.dialogs().expect(QStringLiteral("FrmNuevoCliente"), [](QDialog &f) {
        auto &ficha = static_cast<FrmNuevoCliente &>(f);
        EXPECT_EQ(ficha.Modo(), ModoCliente::Edicion);
        EXPECT_EQ(ficha.Label10->text(), QStringLiteral("3"));
        f.reject();
    });
    t->dialogs().show(lista);
    t.dialogs().verifyAllShown();
}

// Supplies the engines the TEST_P cases run on; without an instantiation GoogleTest runs none of
// them.
TPV_ENGINE_TEST_SUITE(ListaClientesScreen);

} // namespace
} // namespace tpv
