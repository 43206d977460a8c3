// Budgets: their store (numbers from the counter, whole saves, a save over
// another till's change refused), the searches by day, week and text with
// the weekday repeats computed, the totals through the one calculation,
// the stored texts of observations and repeats, and the editor and search
// screens driven as a user does.
#include "backoffice/constructores_presupuesto.h"
#include "backoffice/frm_busca_presupuesto.h"
#include "backoffice/frm_presupuestos.h"
#include "backoffice/frm_traspaso_pedido.h"
#include "backoffice/presupuestos.h"
#include "core/documento.h"
#include "core/ajustes_maquina.h"
#include "documents/presupuestos_opciones.h"
#include "state/catalogo_cobros.h"
#include "state/parametros_moneda.h"
#include "support/servicios_prueba.h"
#include "state/parametros_cocina.h"
#include "state/parametros_documentos.h"
#include "state/parametros_filas_creadas.h"
#include "state/parametros_pantalla_ventas.h"

#include "access/frm_camarero_pulsera.h"
#include "access/login_camarero.h"
#include "core/mensajes.h"
#include "core/base_principal.h"
#include "core/operadores.h"
#include "core/sondas_columnas.h"
#include "core/venta_abierta.h"
#include "state/ajustes_pantalla_ventas.h"
#include "support/test_app.h"
#include "core/data_environment.h"
#include "printing/impresoras_sistema.h"
#include "startup/parametros_locales.h"
#include "rights/frm_clave.h"
#include "rights/operadores_huella.h"
#include "state/ajustes_impresoras.h"
#include "support/test_database.h"
#include "support/comma_locale.h"
#include "support/linea_presupuesto.h"
#include "ui/frm_cambia_cantidad.h"
#include "ui/touch_button.h"
#include "ui/touch_edit.h"
#include "backoffice/frm_buscar.h"
#include "core/totales_documento.h"

#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>

#include <functional>

#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

using namespace tpv;

// The stored observations pack a day, a space, an optional time and an asterisk in front of the
// free text, and the repeats are seven flags joined by "#". Both are checked in the two directions
// the screens need: composed for the row, and taken apart again when a budget is opened.
TEST(PresupuestoTextos, ObservationsAndRepeatsAsStored)
{
    // An empty time still leaves its space, so the text reads "03/03/2026 *Sin gluten" with space
    // and asterisk at positions 10 and 11. The editor test further down reads those same
    // positions.
    const QString guardado = ComponeObservacionesPresupuesto(QDate(2026, 3, 3), QString(), QStringLiteral("Sin gluten"));
    EXPECT_EQ(guardado, QStringLiteral("03/03/2026 *Sin gluten"));
    const ObservacionesPresupuesto o = SeparaObservacionesPresupuesto(guardado);
    EXPECT_EQ(o.marca, QDate(2026, 3, 3));
    EXPECT_TRUE(o.hora.isEmpty());
    EXPECT_EQ(o.texto, QStringLiteral("Sin gluten"));
    // An asterisk alone does not make a mark. With no day in front of it the whole string is the
    // text, so a remark typed with an asterisk of its own is not cut in two.
    EXPECT_EQ(SeparaObservacionesPresupuesto(QStringLiteral("texto libre * sin marca")).texto,
              QStringLiteral("texto libre * sin marca"));
    EXPECT_EQ(SeparaObservacionesPresupuesto(QStringLiteral("03/03/2026 12:30*x")).hora, QStringLiteral("12:30"));

    // Flags run from Monday to Sunday and the letters are L, M, X, J, V, S, D. Monday, Wednesday
    // and Friday set give "1#0#1#0#1#0#0" and then "LXV". An empty list must still be written as
    // seven zeros, the same text as a budget that does not repeat.
    const struct {
        QList<bool> dias;
        const char *texto;
        const char *letras;
    } casos[] = {
        {{true, false, true, false, true, false, false}, "1#0#1#0#1#0#0", "LXV"},
        {{false, false, false, false, false, true, true}, "0#0#0#0#0#1#1", "SD"},
        {{}, "0#0#0#0#0#0#0", ""},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(DameDiasRepite(c.dias), QLatin1String(c.texto));
        EXPECT_EQ(DameLetrasRepite(QLatin1String(c.texto)), QLatin1String(c.letras));
    }
    // Missing flags count as not set.
    EXPECT_EQ(DameLetrasRepite(QStringLiteral("0#1")), QStringLiteral("M"));
    // The day of the week picks the flag by position: 7 March 2024 is a Thursday, so the fourth
    // flag, a 1, answers. For Tuesday 5 March the second flag, a 0, does.
    EXPECT_TRUE(RepiteEnDia(QStringLiteral("1#0#0#1#0#0#0"), QDate(2024, 3, 7)));   // a Thursday
    EXPECT_FALSE(RepiteEnDia(QStringLiteral("1#0#0#1#0#0#0"), QDate(2024, 3, 5)));  // a Tuesday
}

// Builds one budget line from a code, a quantity, a price in cents and the VAT and discount in
// percent. The line's text is always "Artículo " plus the code, which differs from the description
// in the article table. The test of current descriptions depends on that difference to tell the
// two apart.
LineaPresupuesto lineaPrueba(const char *codigo, double cantidad, Centimos precio, double iva, double dto = 0)
{
    const QString c = QString::fromLatin1(codigo);
    return test::LineaPresupuestoDe(c, QStringLiteral("Artículo ") + c, cantidad, precio, iva, dto);
}

TEST(PresupuestoTotales, EveryRateApartThroughTheOneCalculation)
{
    // 2 x 10,99 less 5 %: 20,881 rounds once to 20,88.
    EXPECT_EQ(CalculaLineaPresupuesto(2, 1099, 5), 2088);
    // In order: 100,00 at 21 % on top gives 21,00 of VAT. 10,00 with VAT included splits into 8,26
    // and 1,74. Two rates included give 18,18 + 1,82 for the pair at 10 % and 8,26 + 1,74 for the
    // line at 21 %, in two groups. In the last case 7,5 % of 1,00 rounds up to 8 cents, and the
    // line at 0 % still makes a group of its own.
    const struct {
        bool incluido;
        QList<LineaPresupuesto> lineas;
        Centimos base, cuota, total;
        int grupos;
    } casos[] = {
        {false, {lineaPrueba("1", 1, 10000, 21)}, 10000, 2100, 12100, 1},
        {true, {lineaPrueba("1", 1, 1000, 21)}, 826, 174, 1000, 1},
        {true, {lineaPrueba("1", 1, 1000, 10), lineaPrueba("2", 1, 1000, 21), lineaPrueba("3", 1, 1000, 10)}, 1818 + 826, 182 + 174, 3000, 2},
        // 21 and 21,0 are one rate; six rates are all counted.
        {false, {lineaPrueba("1", 1, 100, 21), lineaPrueba("2", 1, 100, 21.0), lineaPrueba("3", 1, 100, 4), lineaPrueba("4", 1, 100, 5),
                 lineaPrueba("5", 1, 100, 7.5), lineaPrueba("6", 1, 100, 10), lineaPrueba("7", 1, 100, 0)},
         700, 21 + 21 + 4 + 5 + 8 + 10, 700 + 69, 6},
    };
    for (const auto &c : casos) {
        Presupuesto p;
        p.IvaIncluido = c.incluido;
        p.lineas = c.lineas;
        const TotalesDocumento t = TotalesPresupuesto(p);
        EXPECT_EQ(t.base, c.base);
        EXPECT_EQ(t.cuota, c.cuota);
        EXPECT_EQ(t.total, c.total);
        EXPECT_EQ(t.grupos.size(), c.grupos);
        // The same totals are also written into the budget itself, which is what gets stored. The
        // header's VAT is the part added on top of the lines, so it is 0 when the prices already
        // include it, although the calculation still reports a quota.
        AplicaTotalesPresupuesto(p);
        EXPECT_EQ(p.total, c.total);
        EXPECT_EQ(p.IVa, c.incluido ? 0 : c.cuota);
    }
}

// The clock at 5 March 2024 10:00 (a Tuesday).
class PresupuestosTest : public test::AppTest
{
protected:
    // Only article 0101 is put in the article table. The second line of the sample budget uses
    // 0102, which has no row there, and the description test needs it to be absent. The 2,50 of
    // PVP3 is the price the editor takes once the third tariff is chosen, against 1,80 in PVP1.
    void SetUp() override
    {
        AppTest::SetUp();
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, PVP3, "
                                    "IVAarticulo, TipoArticulo) VALUES ('0101', '01', 'Caña', 1.80, 2.50, 10, 'N')"));
    }

    // The sample budget most tests start from: 3 x 1,80 = 5,40, and 2 x 2,50 less 10 % = 4,50, so
    // its total is 9,90 with VAT included. The default day is the day of the test clock, which
    // puts it in a search for today without setting a date.
    Presupuesto nuevo(const QString &nombre, QDate fecha = QDate(2024, 3, 5))
    {
        Presupuesto p;
        p.NombreCliente = nombre;
        p.Fecha = fecha;
        p.Hora = QStringLiteral("12:00");
        p.Operador = QStringLiteral("Ana");
        p.Telefono = QStringLiteral("944");
        p.lineas = {lineaPrueba("0101", 3, 180, 10), lineaPrueba("0102", 2, 250, 21, 10)};
        p.lineas[0].linea = 1;
        p.lineas[1].linea = 3;  // a gap left by a row not saved
        // The totals have to be worked out after the lines are in place. A test that changes the
        // lines afterwards and looks at the totals must call this again, as the one with forty
        // extra lines does.
        AplicaTotalesPresupuesto(p);
        return p;
    }

    // Takes the budget by value, so the number given by the save is written into this copy and
    // only comes back as the result. The caller's object stays a new budget without a number. To
    // change a stored budget, read it back first.
    qint64 graba(Presupuesto p)
    {
        EXPECT_EQ(GrabaPresupuesto(t.app(), p), GrabacionPresupuesto::Grabado);
        return p.npre;
    }

    // Turns a search into "name dd/MM" entries in the order listed. The day is the one in the
    // listed header, so a repeating budget shows the day it was found for and not the day in its
    // row.
    QStringList listados(const BusquedaPresupuestos &b)
    {
        QStringList l;
        for (const PresupuestoListado &p : BuscaPresupuestos(t.app(), b))
            l << p.cabecera.NombreCliente + u' ' + p.cabecera.Fecha.toString(QStringLiteral("dd/MM"));
        return l;
    }
};

TEST_P(PresupuestosTest, ANewBudgetTakesTheCounterAndReadsBackWhole)
{
    // Budgets 5, 9 and 12000 stored outside the editor: 12000 raises nothing.
    for (int n : {5, 9, 12000})
        db().execute(QStringLiteral("INSERT INTO presupuesto (npre, NombreCliente, Fecha) VALUES (?, 'x', ?)"),
                     {n, QDate(2020, 1, 1)});
    // The next number is 10, one past the 9, although a 12000 is stored. Asking takes nothing: the
    // budget saved next still gets 10.
    EXPECT_EQ(SiguienteNumeroPresupuesto(t.app()), 10);
    // The name carries a quote on purpose, so the write, the read and the document reader all have
    // to pass it on unchanged.
    Presupuesto p = nuevo(QStringLiteral("Ana O'Neill"));
    p.SeRepite = QStringLiteral("1#0#1#0#0#0#0");
    p.Observaciones = ComponeObservacionesPresupuesto(p.Fecha, QString(), QStringLiteral("Llamar antes"));
    ASSERT_EQ(GrabaPresupuesto(t.app(), p), GrabacionPresupuesto::Grabado);
    // The save writes the number it gave into the budget passed to it. The screens and the helper
    // above rely on that to know which budget they have just stored.
    EXPECT_EQ(p.npre, 10);
    EXPECT_EQ(graba(nuevo(QStringLiteral("Luis"))), 11);
    EXPECT_EQ(SiguienteNumeroPresupuesto(t.app()), 12);

    const auto leido = LeePresupuesto(t.app(), 10);
    ASSERT_TRUE(leido);
    // The same budget as a document of the budget kind.
    const auto documento = LeeDocumento(t.app(), QStringLiteral("PRE10"));
    // The document reader finds a budget by "PRE" followed by its number. Its own calculation must
    // reach the total of the budget store, 5,40 + 4,50, because VAT is included in both.
    ASSERT_TRUE(documento);
    EXPECT_EQ(documento->clase, ClaseDocumento::Presupuesto);
    EXPECT_EQ(documento->Totales().total, 540 + 450);
    EXPECT_EQ(documento->presupuesto.nombreCliente, QStringLiteral("Ana O'Neill"));
    EXPECT_EQ(leido->NombreCliente, QStringLiteral("Ana O'Neill"));
    EXPECT_EQ(leido->Fecha, QDate(2024, 3, 5));
    EXPECT_EQ(leido->SeRepite, QStringLiteral("1#0#1#0#0#0#0"));
    EXPECT_EQ(SeparaObservacionesPresupuesto(leido->Observaciones).texto, QStringLiteral("Llamar antes"));
    // This is the moment of the save, taken from the test clock at 10:00. It is separate from the
    // delivery time 12:00 typed into the budget, and a save that mixed up the two would show here.
    EXPECT_EQ(leido->FechaHora, QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    EXPECT_EQ(leido->total, 540 + 450);
    EXPECT_TRUE(leido->IvaIncluido);
    EXPECT_EQ(leido->IVa, 0);
    // Line numbers are kept as given: the second line is still number 3 and the gap is not closed.
    // Its price is the amount of the line, 2 x 2,50 less 10 % = 450 cents, not the price of one
    // unit.
    ASSERT_EQ(leido->lineas.size(), 2);
    EXPECT_EQ(leido->lineas[1].linea, 3);
    EXPECT_EQ(leido->lineas[1].Precio, 450);
    EXPECT_EQ(leido->lineas[1].DescuentoLinea, 10);
    // The description of a discounted line is composed when asked for: the discount goes in front
    // of the stored text, which itself stays without it.
    EXPECT_EQ(DescripcionLineaPresupuesto(leido->lineas[1]), QStringLiteral("Dto 10% Artículo 0102"));

    // Printed, then saved again: the flag goes back to not printed.
    GrabaComoImpreso(t.app(), 10);
    EXPECT_TRUE(LeePresupuesto(t.app(), 10)->impreso);
    // This copy is read after the print mark was set, so it carries the flag as true. The flag is
    // false after the next save because the save itself clears it, not because the caller did.
    Presupuesto otra = *LeePresupuesto(t.app(), 10);
    otra.lineas.removeLast();
    ASSERT_EQ(GrabaPresupuesto(t.app(), otra), GrabacionPresupuesto::Grabado);
    EXPECT_FALSE(LeePresupuesto(t.app(), 10)->impreso);
    // A save replaces the lines as a set. The line taken out of the copy is gone from the store as
    // well, with nothing left behind from the save before.
    EXPECT_EQ(LeePresupuesto(t.app(), 10)->lineas.size(), 1);

    BorraPresupuesto(t.app(), 11);
    EXPECT_FALSE(LeePresupuesto(t.app(), 11));
    // The lines live in a table of their own, so the delete has to clear them too. Lines left
    // under number 11 would come up again under any later budget given that number.
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM LineasPresupuesto WHERE npre = 11")).integer(QStringLiteral("n")), 0);
}

// Each read budget carries the revision it was read at, and a save goes through only if the stored
// row is still at that revision. Two copies read at the same moment stand for two tills.
TEST_P(PresupuestosTest, ASaveOverAnotherTillsChangeIsRefusedAndWritesNothing)
{
    const qint64 n = graba(nuevo(QStringLiteral("Marta")));
    Presupuesto caja1 = *LeePresupuesto(t.app(), n);
    Presupuesto caja2 = *LeePresupuesto(t.app(), n);
    caja1.Telefono = QStringLiteral("111");
    ASSERT_EQ(GrabaPresupuesto(t.app(), caja1), GrabacionPresupuesto::Grabado);
    caja2.Telefono = QStringLiteral("222");
    caja2.lineas.removeLast();
    // The refusal must come before anything is written. The second copy has another phone and one
    // line less, so afterwards both the phone 111 and the count of two lines are checked: a
    // half-done save would change one of them.
    EXPECT_EQ(GrabaPresupuesto(t.app(), caja2), GrabacionPresupuesto::ModificadoEnOtraCaja);
    const Presupuesto guardado = *LeePresupuesto(t.app(), n);
    EXPECT_EQ(guardado.Telefono, QStringLiteral("111"));
    EXPECT_EQ(guardado.lineas.size(), 2);
    // The first till saves again over its own revision.
    caja1.Telefono = QStringLiteral("333");
    // This copy is saved twice without being read again in between. That only works because a
    // successful save leaves the new revision in the object it was given.
    EXPECT_EQ(GrabaPresupuesto(t.app(), caja1), GrabacionPresupuesto::Grabado);
    // Served by another till: not deleted.
    db().execute(QStringLiteral("UPDATE presupuesto SET Cerrado = ?, DocAsociado = 'TA0000000000007' WHERE npre = ?"),
                 {db().yesValue(), n});
    // A closed budget with a document tied to it answers Servido, and its two lines are still
    // there. The check therefore looks at the stored row at the moment of deleting, not at what
    // the screen had loaded.
    EXPECT_EQ(BorraPresupuesto(t.app(), n), BorradoPresupuesto::Servido);
    EXPECT_EQ(LeePresupuesto(t.app(), n)->lineas.size(), 2);
    // Opened again directly in the table, so that the next delete is not stopped by the closed
    // mark and the case of a budget gone altogether can be reached.
    db().execute(QStringLiteral("UPDATE presupuesto SET Cerrado = 0, DocAsociado = '0' WHERE npre = ?"), {n});
    // Deleted by another till: not brought back.
    EXPECT_EQ(BorraPresupuesto(t.app(), n), BorradoPresupuesto::Borrado);
    EXPECT_EQ(BorraPresupuesto(t.app(), n), BorradoPresupuesto::NoExiste);
    // The copy still holds its number, but there is no row to match its revision any more. That
    // counts as a change by another till: the save must not insert the budget again, and the last
    // line checks that it did not.
    EXPECT_EQ(GrabaPresupuesto(t.app(), caja1), GrabacionPresupuesto::ModificadoEnOtraCaja);
    EXPECT_FALSE(LeePresupuesto(t.app(), n));
}

// The clock stands on Tuesday 5 March 2024. The sample has one budget on that day, two on the
// Monday before, one of them repeating on Mondays and Thursdays, one exactly seven days ahead and
// one eight weeks ahead, outside the week.
TEST_P(PresupuestosTest, SearchesListTheDayTheWeekOrAllAndComputeTheRepeats)
{
    graba(nuevo(QStringLiteral("Hoy"), QDate(2024, 3, 5)));
    graba(nuevo(QStringLiteral("Lunes pasado"), QDate(2024, 3, 4)));
    graba(nuevo(QStringLiteral("Dentro de siete"), QDate(2024, 3, 12)));
    graba(nuevo(QStringLiteral("Lejos"), QDate(2024, 4, 30)));
    Presupuesto fijo = nuevo(QStringLiteral("Fijo L y J"), QDate(2024, 3, 4));
    fijo.SeRepite = QStringLiteral("1#0#0#1#0#0#0");
    const qint64 nFijo = graba(fijo);

    // A search for a single day takes the budgets stored on it plus those whose weekday flag
    // matches. On the Tuesday the repeating one has no flag, so it is missing, although its own
    // day is only one day earlier.
    BusquedaPresupuestos dia;
    dia.dia = QDate(2024, 3, 5);
    EXPECT_EQ(listados(dia), QStringList{QStringLiteral("Hoy 05/03")});
    // Thursday: the repeating budget is listed on it; its row keeps its day.
    dia.dia = QDate(2024, 3, 7);
    EXPECT_EQ(listados(dia), QStringList{QStringLiteral("Fijo L y J 07/03")});
    EXPECT_EQ(LeePresupuesto(t.app(), nFijo)->Fecha, QDate(2024, 3, 4));
    // Two weeks back on a Monday as well.
    dia.dia = QDate(2024, 2, 19);
    EXPECT_EQ(listados(dia), QStringList{QStringLiteral("Fijo L y J 19/02")});

    // The week reaches back to 4 March and forward to 12 March inclusive, ordered by day. The
    // repeating budget comes once, on its own day: its Thursday 7 March and Monday 11 March are
    // not added here, unlike in the search by one day.
    BusquedaPresupuestos semana;
    semana.dia = QDate(2024, 3, 5);
    semana.sieteDias = true;
    EXPECT_EQ(listados(semana), (QStringList{QStringLiteral("Fijo L y J 04/03"), QStringLiteral("Lunes pasado 04/03"),
                                             QStringLiteral("Hoy 05/03"), QStringLiteral("Dentro de siete 12/03")}));

    // With every budget asked for, the day plays no part and each budget is listed once, repeating
    // or not: five stored, five listed.
    BusquedaPresupuestos todos;
    todos.todos = true;
    EXPECT_EQ(listados(todos).size(), 5);
    // The text is a value: a quote matches itself.
    graba(nuevo(QStringLiteral("Ana O'Neill"), QDate(2024, 5, 1)));
    todos.texto = QStringLiteral("o'nei");
    // The text matches part of the name without regard to capitals, since "o'nei" finds "O'Neill".
    EXPECT_EQ(listados(todos), QStringList{QStringLiteral("Ana O'Neill 01/05")});
    todos.texto = QStringLiteral("' OR 1=1 --");
    EXPECT_TRUE(listados(todos).isEmpty());

    // The day's open budgets with their lines, occurrences included; a
    // closed one is left out.
    Presupuesto cerrado = nuevo(QStringLiteral("Cerrado"), QDate(2024, 3, 7));
    // Put on 7 March on purpose, the same day the repeating budget falls on, so the day's list has
    // one budget to leave out and one to keep.
    cerrado.Cerrado = true;
    graba(cerrado);
    // Both ends of the range are the same Thursday. The repeating budget comes with its lines even
    // though its row says 4 March, so the preparation lists include what has to be made on that
    // day.
    const QList<Presupuesto> delDia = PresupuestosDelDia(t.app(), QDate(2024, 3, 7), QDate(2024, 3, 7));
    ASSERT_EQ(delDia.size(), 1);
    EXPECT_EQ(delDia[0].NombreCliente, QStringLiteral("Fijo L y J"));
    EXPECT_EQ(delDia[0].lineas.size(), 2);
}

// Articles are gathered under their parent, the article whose code theirs extends, and within each
// article by customer. PAN1A and PAN1B fall under PAN1, while 0101 has no parent and goes to a
// group with an empty name.
TEST_P(PresupuestosTest, ProductionGroupsArticlesByParentAndCustomer)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, IVAarticulo, "
                                "TipoArticulo) VALUES ('PAN1', '01', 'Pan', 1, 10, 'N')"));
    for (const char *c : {"PAN1A", "PAN1B"})
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, IVAarticulo, "
                                    "TipoArticulo) VALUES (?, '01', ?, 1, 10, 'C')"),
                     {QString::fromLatin1(c), QStringLiteral("Pan ") + QString::fromLatin1(c).right(1)});
    Presupuesto a = nuevo(QStringLiteral("Bar Uno"));
    // Bar Uno takes 4 of PAN1A, 1 of PAN1B and 9 of 0101; the second budget takes 6 more of PAN1A.
    // So the first product must add up to 10 over two customers, and PAN1B belongs to one customer
    // only.
    a.lineas = {lineaPrueba("PAN1A", 4, 100, 10), lineaPrueba("PAN1B", 1, 100, 10), lineaPrueba("0101", 9, 100, 10)};
    a.lineas[0].Producto = QStringLiteral("Pan A");
    a.lineas[1].Producto = QStringLiteral("Pan B");
    graba(a);
    Presupuesto b = nuevo(QStringLiteral("Bar Dos"));
    b.lineas = {lineaPrueba("PAN1A", 6, 100, 10)};
    b.lineas[0].Producto = QStringLiteral("Pan A");
    graba(b);
    const QList<GrupoProduccion> g = ProduccionPresupuestos(t.app(), QDate(2024, 3, 5), QDate(2024, 3, 5));
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0].padre, QStringLiteral("Pan"));
    ASSERT_EQ(g[0].productos.size(), 2);
    EXPECT_EQ(g[0].productos[0].total, 10);
    // Bar Dos was saved second and still comes first: the customers are not in the order in which
    // their budgets were stored.
    EXPECT_EQ(g[0].productos[0].clientes.first().first, QStringLiteral("Bar Dos"));
    EXPECT_EQ(g[1].padre, QString());
    EXPECT_EQ(g[1].productos[0].codigo, QStringLiteral("0101"));

    // The listing: a group a page, the customers' column two shares of the
    // width and each product one, kept on a resize.
    FrmBuscaPresupuestoLista lista(t.app(), QDate(2024, 3, 5));
    lista.resize(900, 600);
    lista.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(lista.Label1->text(), QStringLiteral("1 de 2"));
    // One column for the customers and one for each of the two products of the first group.
    ASSERT_EQ(lista.Documentos->columnCount(), 3);
    // The heading is the product's text without the parent's name, followed by the total quantity:
    // "Pan A" under "Pan" becomes " A(10)". The space that stood between the two names stays in
    // front.
    EXPECT_EQ(lista.Documentos->horizontalHeaderItem(1)->text(), QStringLiteral(" A(10)"));
    // A touch on a product's heading shows it whole, as a touch on a cell.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
        EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral(" A(10)"));
        d.accept();
    });
    QHeaderView *cabecera = lista.Documentos->horizontalHeader();
    // The click goes to the viewport of the header, five pixels inside the second section, because
    // that is where the header widget receives its mouse events.
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, QPoint(cabecera->sectionViewportPosition(1) + 5, 5));
    t.dialogs().verifyAllShown();
    for (const QSize tamano : {QSize(900, 600), QSize(1200, 700)}) {
        lista.resize(tamano);
        QCoreApplication::processEvents();
        // The customers take two shares and each of the two products one, four in all. The
        // whole-number division can lose up to three pixels, which is why the widths are compared
        // with a small tolerance and not exactly.
        const int parte = lista.Documentos->viewport()->width() / 4;
        EXPECT_NEAR(lista.Documentos->columnWidth(0), 2 * parte, 2);
        EXPECT_NEAR(lista.Documentos->columnWidth(1), parte, 1);
        EXPECT_NEAR(lista.Documentos->columnWidth(2), parte, 1);
    }
    // The corner over the customers is black; a customer with no line of a
    // product leaves its cell empty.
    EXPECT_EQ(lista.Documentos->horizontalHeaderItem(0)->background().color(), QColor(Qt::black));
    ASSERT_EQ(lista.Documentos->rowCount(), 2);
    EXPECT_EQ(lista.Documentos->item(0, 0)->text(), QStringLiteral("Bar Dos"));
    EXPECT_EQ(lista.Documentos->item(0, 1)->text(), QStringLiteral("6"));
    EXPECT_TRUE(!lista.Documentos->item(0, 2) || lista.Documentos->item(0, 2)->text().isEmpty());
    // Previous on the first group and next on the last change nothing.
    const struct {
        ui::TouchButton *tecla;
        const char *contador;
    } pasos[] = {{lista.SonicClickUltra1, "1 de 2"}, {lista.SonicClickUltra2, "2 de 2"},
                 {lista.SonicClickUltra2, "2 de 2"}, {lista.SonicClickUltra1, "1 de 2"}};
    for (const auto &paso : pasos) {
        paso.tecla->click();
        EXPECT_EQ(lista.Label1->text(), QString::fromLatin1(paso.contador));
    }
    // A day without open budgets: no group, the title as designed.
    FrmBuscaPresupuestoLista vacia(t.app(), QDate(2024, 3, 9));
    EXPECT_EQ(vacia.Label1->text(), QStringLiteral("1 de 0"));
    EXPECT_EQ(vacia.LblPadre->text(), QStringLiteral("Producto Padre"));
    EXPECT_EQ(vacia.Documentos->rowCount(), 0);
    // With no group at all the counter reads "1 de 0", and the forward key must cope with an empty
    // list without moving or reaching for a group that does not exist.
    vacia.SonicClickUltra2->click();
    EXPECT_EQ(vacia.Label1->text(), QStringLiteral("1 de 0"));
}

// One editor is taken through a whole working life of a budget: new, refused, priced, saved,
// opened again, overtaken by another till, printed and deleted. Each part starts from the state
// the part before left on screen and in the store, so the order of the blocks matters.
TEST_P(PresupuestosTest, TheEditorMakesSavesAndKeepsARefusedBudget)
{
    // Message screens take their text from this shared state, so the handlers below read it while
    // the dialog is open instead of looking for a label inside it.
    auto &d = t->state<EstadoDialogos>();
    // Scripts the next number keypad. An expected dialog has to be queued before the action that
    // opens it, because the click does not return until the dialog is closed. The value is
    // captured by copy since the handler runs after this helper has returned.
    const auto teclea = [&](const QString &valor) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [valor](QDialog &dlg) {
            auto &teclado = static_cast<FrmCambiaCantidad &>(dlg);
            teclado.txtCantidad->setText(valor);
            teclado.accept();
        });
    };
    // A refused save: the text in a box titled "Faltan datos".
    const auto aviso = [&](const QString &texto) {
        t.dialogs().expect(QStringLiteral("QMessageBox"), [texto](QDialog &dlg) {
            auto &caja = static_cast<QMessageBox &>(dlg);
            EXPECT_EQ(caja.windowTitle(), QStringLiteral("Faltan datos"));
            EXPECT_EQ(caja.text(), texto);
            EXPECT_EQ(caja.icon(), QMessageBox::Information);
            dlg.accept();
        });
    };
    FrmPresupuestos editor(t.app());
    editor.show();
    QCoreApplication::processEvents();
    editor.fpBtnNuevo->click();
    // The store is empty, so a new budget proposes number 1.
    EXPECT_EQ(editor.TxtREf->text(), QStringLiteral("1"));
    // Only the entry row: refused before anything is written.
    editor.TxtNombrecliente->setText(QStringLiteral("Eva"));
    aviso(QStringLiteral("No hay lineas en el presupuesto"));
    editor.fpBtnGrabar->click();
    // Each refusal moves the focus to what is wrong: here the totals grid, and further down the
    // box of the name. The editing frame stays open and nothing is stored under number 1.
    EXPECT_EQ(editor.focusWidget(), editor.MshTotales);
    EXPECT_TRUE(editor.FrameEdicion->isVisible());
    EXPECT_FALSE(LeePresupuesto(t.app(), 1));
    // Emptied again, because a later step needs lines without a name to reach the other refusal.
    editor.TxtNombrecliente->clear();
    editor.Combo1->setCurrentIndex(2);  // tariff 3
    // The article search, then the quantity.
    t.dialogs().expect(QStringLiteral("FrmBuscar"), [](QDialog &dlg) {
        auto &b = static_cast<FrmBuscar &>(dlg);
        b.seleccionaArticulo(QStringLiteral("0101"));
        b.accept();
    });
    teclea(QStringLiteral("2"));
    // A click on the description of the entry row opens the article search first and the quantity
    // keypad after it, the order in which the two were queued.
    editor.MshEntrada_Click(0, kColDescripcion);
    // The position of the entry row counts from 1: it is 1 on a new budget and 2 after the first
    // line. In the grid the same row is one less, so the line just made is row 0.
    ASSERT_EQ(editor.FilaEntrada(), 2);
    // Two at 2,50, the price of the third tariff. With the first tariff it would read 3,60, so
    // this also proves that the tariff box is used.
    EXPECT_EQ(editor.MshEntrada->item(0, kColImporte)->text(), QStringLiteral("5,00"));
    EXPECT_EQ(editor.Label14->text(), QStringLiteral("TOTAL 5,00"));
    {
        QStringList cabeceras;
        for (int c = 0; c < editor.MshSubTotales->columnCount(); ++c)
            cabeceras << editor.MshSubTotales->horizontalHeaderItem(c)->text();
        EXPECT_EQ(cabeceras, (QStringList{"", "BASE", "IVA", "SubTotal"}));
        // One row per rate; the budget's totals in their own grid below.
        ASSERT_EQ(editor.MshSubTotales->rowCount(), 1);
        EXPECT_EQ(editor.MshSubTotales->item(0, 0)->text(), QStringLiteral("10 %"));
        QStringList totales;
        for (int c = 0; c < editor.MshTotales->columnCount(); ++c)
            totales << editor.MshTotales->horizontalHeaderItem(c)->text();
        EXPECT_EQ(totales, (QStringList{"Base Total", "IVA Total", "Total"}));
        ASSERT_EQ(editor.MshTotales->rowCount(), 1);
        // With a single rate both grids must show the same three figures. The grid of rates has
        // one more column in front for the rate itself, hence the shift by one.
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(editor.MshTotales->item(0, c)->text(), editor.MshSubTotales->item(0, c + 1)->text()) << c;
        EXPECT_EQ(editor.MshTotales->item(0, 2)->text(), QStringLiteral("5,00"));
        EXPECT_EQ(editor.Label14->text(), QStringLiteral("TOTAL ") + editor.MshTotales->item(0, 2)->text());
    }
    // The decimal key writes the separator the till's setting names,
    // whichever key it is; the cell then reads as it reads.
    for (const bool coma : {false, true}) {
        SCOPED_TRACE(coma);
        t->state<ParametrosMoneda>().ComaDecimal = coma;
        editor.MshEntrada->setCurrentCell(0, kColDescuento);
        const QString antes = editor.MshEntrada->item(0, kColDescuento)->text();
        // The key pressed is always the opposite of the setting: the point when a comma is wanted
        // and the comma when a point is. Only the setting can therefore explain the character that
        // appears. Backspace then restores the cell so that the price is untouched.
        QTest::keyClick(editor.MshEntrada, coma ? Qt::Key_Period : Qt::Key_Comma);
        EXPECT_EQ(editor.MshEntrada->item(0, kColDescuento)->text(), antes + (coma ? u',' : u'.'));
        QTest::keyClick(editor.MshEntrada, Qt::Key_Backspace);
        EXPECT_EQ(editor.MshEntrada->item(0, kColDescuento)->text(), antes);
    }
    EXPECT_EQ(editor.Label14->text(), QStringLiteral("TOTAL 5,00"));
    // Typing in the quantity: every key prices the line with the cell as it
    // then reads, an emptied or doubly separated cell as 0.
    {
        t->state<ParametrosMoneda>().ComaDecimal = true;
        editor.MshEntrada->setCurrentCell(0, kColCantidad);
        // The price is 2,50 throughout. "3," counts as 3 and gives 7,50; "3,5" gives 8,75; "3,5,"
        // is not a number and gives 0,00 until the second separator is deleted. The last step puts
        // 2 back, because the save further down expects two units and a total built on 5,00.
        const struct {
            Qt::Key tecla;
            const char *celda, *importe;
        } pasos[] = {
            {Qt::Key_Backspace, "", "0,00"}, {Qt::Key_3, "3", "7,50"},     {Qt::Key_Comma, "3,", "7,50"},
            {Qt::Key_5, "3,5", "8,75"},      {Qt::Key_Period, "3,5,", "0,00"}, {Qt::Key_Backspace, "3,5", "8,75"},
            {Qt::Key_Backspace, "3,", "7,50"}, {Qt::Key_Backspace, "3", "7,50"}, {Qt::Key_Backspace, "", "0,00"},
            {Qt::Key_2, "2", "5,00"},
        };
        for (const auto &p : pasos) {
            SCOPED_TRACE(p.celda);
            QTest::keyClick(editor.MshEntrada, p.tecla);
            EXPECT_EQ(editor.MshEntrada->item(0, kColCantidad)->text(), QString::fromLatin1(p.celda));
            EXPECT_EQ(editor.MshEntrada->item(0, kColImporte)->text(), QString::fromLatin1(p.importe));
            EXPECT_EQ(editor.Label14->text(), QStringLiteral("TOTAL ") + QString::fromLatin1(p.importe));
        }
    }
    // The line's remark on the keyboard; left, nothing changes.
    for (const bool acepta : {true, false}) {
        int preguntas = 0;
        test::Ganchos<AccionesPresupuestos>(t.app()).PideTexto = [&](App &, QWidget *, const QString &titulo,
                                                                     const QString &) -> std::optional<QString> {
            ++preguntas;
            EXPECT_EQ(titulo, QStringLiteral("Observaciones Linea"));
            return acepta ? std::optional<QString>(QStringLiteral("Sin hielo")) : std::nullopt;
        };
        editor.MshEntrada_Click(0, kColObservacion);
        EXPECT_EQ(preguntas, 1);
        EXPECT_EQ(editor.MshEntrada->item(0, kColObservacion)->text(), QStringLiteral("Sin hielo"));
    }
    // The hook captures variables of the loop by reference and they are gone by now. It has to be
    // taken out before anything else on the screen asks for a text.
    test::Ganchos<AccionesPresupuestos>(t.app()).PideTexto = nullptr;
    // Without VAT included, VAT goes on top.
    editor.Check2->setChecked(false);
    // The same line at 5,00 with 10 % on top: 5,50. Changing the box recalculates at once, without
    // touching a line.
    EXPECT_EQ(editor.Label14->text(), QStringLiteral("TOTAL 5,50"));
    // Box 0 is Monday and box 6 Sunday, which the save turns into "1#0#0#0#0#0#1".
    editor.LblDia[0]->setChecked(true);
    editor.LblDia[6]->setChecked(true);

    // No name: refused, and the edits stay on screen.
    aviso(QStringLiteral("El campo nombre cliente no puede estar en blanco"));
    editor.fpBtnGrabar->click();
    EXPECT_EQ(editor.focusWidget(), editor.TxtNombrecliente);
    EXPECT_TRUE(editor.FrameEdicion->isVisible());
    EXPECT_EQ(editor.FilaEntrada(), 2);
    editor.TxtNombrecliente->setText(QStringLiteral("Eva"));
    editor.Text3->setText(QStringLiteral("9:5"));
    // A save that goes through announces itself in the timed message. After that the editing frame
    // closes, which is how the tests in this file tell a stored budget from a refused one.
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    editor.fpBtnGrabar->click();
    EXPECT_FALSE(editor.FrameEdicion->isVisible());
    const auto p = LeePresupuesto(t.app(), 1);
    ASSERT_TRUE(p);
    // The delivery time typed loosely is stored as "HH:MM".
    EXPECT_EQ(p->Hora, QStringLiteral("09:05"));
    // The first ten characters are the day. Right after them come the space and the asterisk, so
    // no time was put in the observations of a budget saved for the first time.
    EXPECT_EQ(p->Observaciones.mid(10, 2), QStringLiteral(" *"));
    {
        // Re-saved with no time in the box: the current time is stored,
        // and the observations keep the loaded budget's time.
        editor.AbrePresupuestoLista();
        editor.Text3->setText(QStringLiteral("sin hora"));
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
        editor.fpBtnGrabar->click();
        const auto otra = LeePresupuesto(t.app(), 1);
        ASSERT_TRUE(otra);
        EXPECT_EQ(otra->Hora, t.app().clock().now().time().toString(QStringLiteral("HH:mm")));
        EXPECT_EQ(otra->Observaciones.mid(10, 7), QStringLiteral(" 09:05*"));
    }
    // These checks look at the copy read after the first save, not at the budget as saved again
    // above. It was 5,00 plus 0,50 of VAT, two units at 2,50.
    EXPECT_EQ(p->SeRepite, QStringLiteral("1#0#0#0#0#0#1"));
    EXPECT_FALSE(p->IvaIncluido);
    EXPECT_EQ(p->total, 550);
    EXPECT_EQ(p->IVa, 50);
    ASSERT_EQ(p->lineas.size(), 1);
    EXPECT_EQ(p->lineas[0].cantidad, 2);
    EXPECT_EQ(p->lineas[0].Punitario, 250);
    ASSERT_EQ(editor.lista().size(), 1);

    // Changed by another till meanwhile: the save is refused, the edits stay.
    editor.AbrePresupuestoLista();
    // Another till is played by saving a copy straight through the store while the editor has the
    // budget open. The stored revision moves on and the one held by the editor is out of date.
    Presupuesto otra = *LeePresupuesto(t.app(), 1);
    otra.Telefono = QStringLiteral("999");
    ASSERT_EQ(GrabaPresupuesto(t.app(), otra), GrabacionPresupuesto::Grabado);
    editor.Text1->setText(QStringLiteral("111"));
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&d](QDialog &dlg) {
        EXPECT_TRUE(d.TextoMensaje.contains(QStringLiteral("se ha modificado o borrado en otra caja")));
        dlg.accept();
    });
    editor.fpBtnGrabar->click();
    // Refused as above: the frame stays open with the phone 111 on screen, while the store keeps
    // the 999 of the other till. The user loses nothing typed, and nor does the other till.
    EXPECT_TRUE(editor.FrameEdicion->isVisible());
    EXPECT_EQ(editor.Text1->text(), QStringLiteral("111"));
    EXPECT_EQ(LeePresupuesto(t.app(), 1)->Telefono, QStringLiteral("999"));

    // Imprimir: a printer that cannot be opened is told in the print error
    // box and the budget stays unprinted; then printed, it is marked so.
    RegistraAccionesPresupuestos(t.app());
    GrupoIva diez;
    diez.CodigoIva = 10;
    t->state<CatalogoCobros>().ListaTiposIva = {GrupoIva{}, diez};
    // Leaves the refused edit without saving, so the next steps work from the list of budgets and
    // from the stored budget.
    editor.fpBtnSalir->click();
    for (const bool abre : {false, true}) {
        SCOPED_TRACE(abre);
        // A printer here is the path of a file. The first round names a folder that does not
        // exist, so the printer cannot be opened; the second names a file created empty just
        // before.
        const QString impresora = t.folder().file(abre ? QStringLiteral("TICKET.prn") : QStringLiteral("falta/TICKET.prn"));
        if (abre)
            t.folder().write(QStringLiteral("TICKET.prn"), QByteArray());
        editor.Cmbimpresoras->addItem(impresora);
        editor.Cmbimpresoras->setCurrentIndex(editor.Cmbimpresoras->count() - 1);
        editor.TDBGrid1->setCurrentCell(0, 0);
        QString titulo;
        QMessageBox::Icon icono = QMessageBox::NoIcon;
        // The error box is only queued for the round that fails. In the other round the budget has
        // to be printed without any such box.
        if (!abre)
            t.dialogs().expect(QStringLiteral("QMessageBox"), [&](QDialog &dlg) {
                titulo = dlg.windowTitle();
                icono = static_cast<QMessageBox &>(dlg).icon();
                dlg.accept();
            });
        editor.fpBtnImprimir->click();
        t.dialogs().verifyAllShown();
        // The mark follows the printing itself: it is set in the round that could open the printer
        // and not in the one before, although the same key was pressed.
        EXPECT_EQ(LeePresupuesto(t.app(), 1)->impreso, abre);
        if (!abre) {
            EXPECT_EQ(titulo, QStringLiteral("Error al imprimir presupuesto"));
            EXPECT_EQ(icono, QMessageBox::Critical);
        }
    }
    // Saved again, it is no longer the budget that was printed.
    editor.TDBGrid1->setCurrentCell(0, 0);
    editor.AbrePresupuestoLista();
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    editor.fpBtnGrabar->click();
    EXPECT_FALSE(editor.FrameEdicion->isVisible());
    EXPECT_FALSE(LeePresupuesto(t.app(), 1)->impreso);

    // Borrar asks first; No keeps the budget, Yes deletes it.
    ASSERT_TRUE(editor.fpBtnBorrar->isEnabled());
    // No goes first because Yes ends with the budget gone. The question opens with No as its
    // default button, so Enter pressed by accident keeps the budget.
    for (const bool si : {false, true}) {
        SCOPED_TRACE(si);
        editor.TDBGrid1->setCurrentCell(0, 0);
        t.dialogs().expect(QStringLiteral("QMessageBox"), [si](QDialog &dlg) {
            auto &caja = static_cast<QMessageBox &>(dlg);
            EXPECT_EQ(caja.windowTitle(), QStringLiteral("Borrado de presupuesto"));
            EXPECT_EQ(caja.text(), QStringLiteral("¿Desea Borrar el presupuesto seleccionado ?"));
            EXPECT_EQ(caja.icon(), QMessageBox::Question);
            EXPECT_EQ(caja.defaultButton(), caja.button(QMessageBox::No));
            dlg.done(si ? QMessageBox::Yes : QMessageBox::No);
        });
        editor.fpBtnBorrar->click();
        EXPECT_EQ(LeePresupuesto(t.app(), 1).has_value(), !si);
    }
}

// A stored row's emptied note, quantity and discount are stored as "-", 0
// and 0, and its grid cells then read so.
TEST_P(PresupuestosTest, ASaveWritesWhatItStoresForEmptyCellsIntoTheGrid)
{
    const qint64 n = graba(nuevo(QStringLiteral("Rosa")));
    FrmPresupuestos editor(t.app());
    editor.show();
    QCoreApplication::processEvents();
    editor.TDBGrid1->setCurrentCell(0, 0);
    editor.AbrePresupuestoLista();
    ASSERT_EQ(editor.FilaEntrada(), 3);
    // Empties a cell by Backspace as a user would. The loop ends as soon as the cell is empty and
    // after six keys at most, so a cell that refuses the key cannot hang the test. A failed
    // assertion only leaves this lambda, not the test around it.
    const auto vacia = [&](int fila, int columna) {
        editor.MshEntrada->setCurrentCell(fila, columna);
        for (int i = 0; i < 6 && !editor.MshEntrada->item(fila, columna)->text().isEmpty(); ++i)
            QTest::keyClick(editor.MshEntrada, Qt::Key_Backspace);
        ASSERT_TRUE(editor.MshEntrada->item(fila, columna)->text().isEmpty());
    };
    vacia(0, kColCantidad);
    vacia(1, kColDescuento);
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    editor.fpBtnGrabar->click();
    t.dialogs().verifyAllShown();
    // Two cells were emptied, one in each line, and both read 0 after the save. The remarks show
    // "-" in both lines. The quantity of the second line was not touched and must still read 2, so
    // the save does not rewrite cells that held a value.
    const struct {
        int fila, columna;
        const char *celda;
    } celdas[] = {{0, kColObservacion, "-"}, {0, kColCantidad, "0"}, {1, kColObservacion, "-"}, {1, kColDescuento, "0"},
                  {1, kColCantidad, "2"}};
    for (const auto &c : celdas)
        EXPECT_EQ(editor.MshEntrada->item(c.fila, c.columna)->text(), QString::fromLatin1(c.celda)) << c.fila << c.columna;
    // The store is compared with the grid: the same "-" and zeros are in both, so opening the
    // budget again would show nothing different from what the screen shows now.
    const auto p = LeePresupuesto(t.app(), n);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->lineas.size(), 2);
    EXPECT_EQ(p->lineas[0].Observacion, QStringLiteral("-"));
    EXPECT_EQ(p->lineas[0].cantidad, 0);
    EXPECT_EQ(p->lineas[1].DescuentoLinea, 0);
    EXPECT_EQ(p->lineas[1].cantidad, 2);
}

// A click on a cell of the entry row prompts as on a line: the remark typed
// there stays when an article is then picked; the automatic station refuses
// the price and the discount there too.
TEST_P(PresupuestosTest, TheEntryRowsCellsPromptOnAClick)
{
    auto &d = t->state<EstadoDialogos>();
    // Like the keypad helper of the other test, but it also checks the value the keypad opens
    // with.
    const auto teclea = [&](const QString &inicio, const QString &valor) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [inicio, valor](QDialog &dlg) {
            auto &teclado = static_cast<FrmCambiaCantidad &>(dlg);
            EXPECT_EQ(teclado.txtCantidad->text(), inicio);
            teclado.txtCantidad->setText(valor);
            teclado.accept();
        });
    };
    // A cell of the entry row may have no item at all, and this reads it as empty. Asking the item
    // for its text directly would go through a null pointer there.
    const auto celda = [](const FrmPresupuestos &e, int fila, int columna) {
        const QTableWidgetItem *i = e.MshEntrada->item(fila, columna);
        return i ? i->text() : QString();
    };
    {
        FrmPresupuestos editor(t.app());
        editor.show();
        QCoreApplication::processEvents();
        editor.fpBtnNuevo->click();
        ASSERT_EQ(editor.FilaEntrada(), 1);
        // The remark is given to a row that has no article yet. It must wait there and still be in
        // place after an article has been picked.
        test::Ganchos<AccionesPresupuestos>(t.app()).PideTexto = [](App &, QWidget *, const QString &titulo,
                                                                    const QString &) -> std::optional<QString> {
            EXPECT_EQ(titulo, QStringLiteral("Observaciones Linea"));
            return QStringLiteral("Sin sal");
        };
        editor.MshEntrada_Click(0, kColObservacion);
        test::Ganchos<AccionesPresupuestos>(t.app()).PideTexto = nullptr;
        EXPECT_EQ(celda(editor, 0, kColObservacion), QStringLiteral("Sin sal"));
        teclea(QStringLiteral("1"), QStringLiteral("3"));
        editor.MshEntrada_Click(0, kColCantidad);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(celda(editor, 0, kColCantidad), QStringLiteral("3"));
        t.dialogs().expect(QStringLiteral("FrmBuscar"), [](QDialog &dlg) {
            auto &b = static_cast<FrmBuscar &>(dlg);
            b.seleccionaArticulo(QStringLiteral("0101"));
            b.accept();
        });
        // The keypad opens with 1 again although the cell already holds 3, and its answer 2 takes
        // the place of that 3. Unlike the remark, a quantity typed before the article does not
        // last.
        teclea(QStringLiteral("1"), QStringLiteral("2"));
        editor.MshEntrada_Click(0, kColDescripcion);
        t.dialogs().verifyAllShown();
        ASSERT_EQ(editor.FilaEntrada(), 2);
        EXPECT_EQ(celda(editor, 0, kColObservacion), QStringLiteral("Sin sal"));
        EXPECT_EQ(celda(editor, 0, kColCantidad), QStringLiteral("2"));
    }
    const qint64 n = graba(nuevo(QStringLiteral("Estación")));
    // The automatic station is marked by a file in the program's folder. Its presence alone
    // counts, so it is written with no content, and it has to exist before the screen opens for
    // the mode to be on from the start.
    t.folder().write(QStringLiteral("PresupuestosAuto.dat"), QByteArray());
    FrmPresupuestos editor(t.app());
    editor.EditaDocumento = QString::number(n);
    editor.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(editor.ModoPresupuestosAuto);
    // Turns the position counted from 1 into the row of the grid.
    const int entrada = editor.FilaEntrada() - 1;
    const struct {
        int columna;
        const char *aviso;
    } casos[] = {{kColPunitario, "No puede cambiar de Precio unitario. No tiene permisos"},
                 {kColDescuento, "No puede cambiar el descuento . No tiene permisos"}};
    // Both refusals come on a row that is still empty, so the permission is checked before the
    // keypad is opened, and the cell ends as empty as it was.
    for (const auto &c : casos) {
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&d, c](QDialog &dlg) {
            EXPECT_EQ(d.TextoMensaje, QString::fromUtf8(c.aviso));
            dlg.accept();
        });
        editor.MshEntrada_Click(entrada, c.columna);
        t.dialogs().verifyAllShown();
        EXPECT_TRUE(celda(editor, entrada, c.columna).isEmpty());
    }
}

// One component as the dish and extras screens hand it over. The price is in whole currency units
// and the menu price is converted to cents, so the two fields do not have the same unit. VAT is
// fixed at 10, the rate of the articles the tests insert.
LineaTicket componente(const char *codigo, const char *descripcion, double cantidad, double precio,
                       const char *tipo = "", double precioMenu = 0)
{
    LineaTicket l;
    l.Codigo = QString::fromLatin1(codigo);
    l.Descripcion = QString::fromUtf8(descripcion);
    l.Cantidad = cantidad;
    l.Precio = precio;
    l.TipoArticulo = QString::fromLatin1(tipo);
    l.PrecioMenu = ACentimos(precioMenu);
    l.IvaArticulo = 10;
    return l;
}

// An article picked on the entry row leaves the cursor on that line's
// remark; one picked over an existing line keeps that line's mark.
TEST_P(PresupuestosTest, AnArticlePickedOnALineKeepsItsMarkAndTheEntryRowMovesTheCursor)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, PVP3, "
                                "IVAarticulo, TipoArticulo) VALUES ('0103', '01', 'Vino', 2.00, 3.00, 10, 'N')"));
    FrmPresupuestos editor(t.app());
    editor.show();
    QCoreApplication::processEvents();
    editor.fpBtnNuevo->click();
    editor.Combo1->setCurrentIndex(2);
    // Queues the two dialogs a pick needs, the search and then the keypad. Call it right before
    // the click that uses them.
    const auto elige = [&](const char *codigo, const char *cantidad) {
        t.dialogs().expect(QStringLiteral("FrmBuscar"), [codigo](QDialog &dlg) {
            auto &b = static_cast<FrmBuscar &>(dlg);
            b.seleccionaArticulo(QString::fromLatin1(codigo));
            b.accept();
        });
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [cantidad](QDialog &dlg) {
            auto &teclado = static_cast<FrmCambiaCantidad &>(dlg);
            teclado.txtCantidad->setText(QString::fromLatin1(cantidad));
            teclado.accept();
        });
    };
    elige("0101", "2");
    editor.MshEntrada_Click(0, kColDescripcion);
    ASSERT_EQ(editor.FilaEntrada(), 2);
    // After a pick on the entry row the cursor is on the line just filled, at its remark, and not
    // on the new entry row below.
    EXPECT_EQ(editor.MshEntrada->currentRow(), 0);
    EXPECT_EQ(editor.MshEntrada->currentColumn(), kColObservacion);
    EXPECT_EQ(editor.Label14->text(), QStringLiteral("TOTAL 5,00"));
    // Left out of the totals, then given another article: still out.
    editor.MshEntrada_Click(0, kColMarca);
    // A click on the mark column turns the accepted flag of the line from "1" to "0", and the
    // totals only add lines that have it at "1".
    EXPECT_EQ(editor.MshEntrada->item(0, kColAceptada)->text(), QStringLiteral("0"));
    elige("0103", "1");
    editor.MshEntrada_Click(0, kColDescripcion);
    // A pick over an existing line replaces its article in place and adds no row. The new line is
    // worth 3,00, but the total reads 0,00 because the flag was left alone.
    EXPECT_EQ(editor.FilaEntrada(), 2);
    EXPECT_EQ(editor.MshEntrada->item(0, kColCodigo)->text(), QStringLiteral("0103"));
    EXPECT_EQ(editor.MshEntrada->item(0, kColAceptada)->text(), QStringLiteral("0"));
    EXPECT_EQ(editor.Label14->text(), QStringLiteral("TOTAL 0,00"));
}

// A shop keeps one article search for every screen: after the goods entry
// left it listing purchases, a budget line's search (a click on the
// description or a key on the grid) lists sale articles again.
TEST_P(PresupuestosTest, ALineSearchListsSaleArticlesAfterTheGoodsEntryListedPurchases)
{
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    FrmPresupuestos editor(t.app());
    editor.show();
    QCoreApplication::processEvents();
    editor.fpBtnNuevo->click();
    // The two ways into the search are run one after the other in the same editor: the click on
    // the description, and F2 sent to the grid as a key event.
    const std::function<void()> caminos[] = {
        [&] { editor.MshEntrada_Click(0, kColDescripcion); },
        [&] {
            editor.MshEntrada->setCurrentCell(0, kColDescripcion);
            QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
            QCoreApplication::sendEvent(editor.MshEntrada, &f2);
        },
    };
    for (const auto &camino : caminos) {
        // The search is first opened in purchase mode and left, which is the state another screen
        // would leave behind. Both ways have to put it back to sales by themselves, so this is
        // prepared again for each.
        t.dialogs().expect(QStringLiteral("FrmBuscar"), [](QDialog &d) { d.reject(); });
        MuestraBuscar(t.app(), nullptr, [](FrmBuscar &b) { b.EstamosCompras = true; });
        // Starts as true, the wrong answer, so the check cannot pass on a value the handler never
        // set.
        bool compras = true;
        t.dialogs().expect(QStringLiteral("FrmBuscar"), [&compras](QDialog &d) {
            compras = static_cast<FrmBuscar &>(d).EstamosCompras;
            d.reject();
        });
        camino();
        t.dialogs().verifyAllShown();
        EXPECT_FALSE(compras);
    }
}

// The cursor keys of the line grid on a budget of two lines and its entry
// row (row 2): Enter walks the columns and, from the discount on, goes to
// the description of the next row (the entry row keeps it); the arrows move
// as the grid does, never onto the amount or a hidden column; keys that
// have no work in a column leave the lines as they were.
TEST_P(PresupuestosTest, TheGridKeysMoveTheCursorAndActOnlyWhereTheyWork)
{
    FrmPresupuestos editor(t.app());
    editor.EditaDocumento = QString::number(graba(nuevo(QStringLiteral("Eva"))));
    editor.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(editor.FilaEntrada(), 3);
    // A flat copy of every cell of every row, hidden columns included, with a missing item read as
    // empty. Comparing it before and after each key catches a change in any column, not just in
    // the one under the cursor.
    const auto lineas = [&] {
        QStringList l;
        for (int f = 0; f < editor.MshEntrada->rowCount(); ++f)
            for (int c = 0; c < kColumnasLinea; ++c) {
                const QTableWidgetItem *i = editor.MshEntrada->item(f, c);
                l << (i ? i->text() : QString());
            }
        return l;
    };
    const QStringList antes = lineas();
    const QString total = editor.Label14->text();
    // Enter and the right arrow part ways at the discount: Enter goes to the description of the
    // next row, the arrow to the description of the same row. From the quantity, left reaches the
    // remark and right the unit price. The hint shows on the description and on the remark and is
    // hidden on the other columns listed here.
    const struct {
        int fila, columna;
        Qt::Key tecla;
        int filaDespues, columnaDespues;
        const char *hint;  // nullptr: hidden
    } casos[] = {
        {0, kColMarca, Qt::Key_Return, 0, kColDescripcion, "F2 para buscar Articulos"},
        {0, kColDescripcion, Qt::Key_Return, 0, kColObservacion, "Click para editar observaciones"},
        {0, kColPunitario, Qt::Key_Return, 0, kColDescuento, nullptr},
        {0, kColDescuento, Qt::Key_Return, 1, kColDescripcion, "F2 para buscar Articulos"},
        {2, kColDescuento, Qt::Key_Return, 2, kColDescripcion, "F2 para buscar Articulos"},
        {1, kColDescuento, Qt::Key_Right, 1, kColDescripcion, "F2 para buscar Articulos"},
        {1, kColCantidad, Qt::Key_Left, 1, kColObservacion, "Click para editar observaciones"},
        {1, kColCantidad, Qt::Key_Right, 1, kColPunitario, nullptr},
        {1, kColCantidad, Qt::Key_Up, 0, kColCantidad, nullptr},
        {1, kColCantidad, Qt::Key_Down, 2, kColCantidad, nullptr},
        // No work here: the lines stay as they were.
        {0, kColDescripcion, Qt::Key_Space, 0, kColDescripcion, "F2 para buscar Articulos"},
        {0, kColCantidad, Qt::Key_Space, 0, kColCantidad, nullptr},
        {0, kColMarca, Qt::Key_5, 0, kColMarca, nullptr},
        {0, kColDescripcion, Qt::Key_5, 0, kColDescripcion, "F2 para buscar Articulos"},
        {0, kColObservacion, Qt::Key_5, 0, kColObservacion, "Click para editar observaciones"},
        {0, kColObservacion, Qt::Key_Minus, 0, kColObservacion, "Click para editar observaciones"},
        {0, kColObservacion, Qt::Key_Backspace, 0, kColObservacion, "Click para editar observaciones"},
        {0, kColDescripcion, Qt::Key_Comma, 0, kColDescripcion, "F2 para buscar Articulos"},
        {0, kColCantidad, Qt::Key_F2, 0, kColCantidad, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << c.fila << "," << c.columna << " key " << c.tecla);
        // Each case places the cursor itself, so the cases do not depend on each other and can be
        // put in any order.
        editor.MshEntrada->setCurrentCell(c.fila, c.columna);
        QTest::keyClick(editor.MshEntrada, c.tecla);
        EXPECT_EQ(editor.MshEntrada->currentRow(), c.filaDespues);
        EXPECT_EQ(editor.MshEntrada->currentColumn(), c.columnaDespues);
        EXPECT_EQ(editor.Label9->isVisibleTo(&editor), c.hint != nullptr);
        if (c.hint) {
            EXPECT_EQ(editor.Label9->text(), QString::fromUtf8(c.hint));
        }
        // The box below the grid repeats the remark of the row the cursor ends on, also when the
        // key moved it to another row.
        EXPECT_EQ(editor.Text6->text(), editor.MshEntrada->item(c.filaDespues, kColObservacion)
                                            ? editor.MshEntrada->item(c.filaDespues, kColObservacion)->text()
                                            : QString());
        EXPECT_EQ(lineas(), antes);
    }
    t.dialogs().verifyAllShown();
    EXPECT_EQ(editor.Label14->text(), total);
    // Space on the mark takes an accepted line out of the totals, and back.
    editor.MshEntrada->setCurrentCell(1, kColMarca);
    // The flag, the icon of the mark and the total change together, and a second press restores
    // all three. The icon alone decides nothing: the total follows the hidden flag.
    QTest::keyClick(editor.MshEntrada, Qt::Key_Space);
    EXPECT_EQ(editor.MshEntrada->item(1, kColAceptada)->text(), QStringLiteral("0"));
    EXPECT_TRUE(editor.MshEntrada->item(1, kColMarca)->icon().isNull());
    EXPECT_NE(editor.Label14->text(), total);
    QTest::keyClick(editor.MshEntrada, Qt::Key_Space);
    EXPECT_EQ(editor.MshEntrada->item(1, kColAceptada)->text(), QStringLiteral("1"));
    EXPECT_FALSE(editor.MshEntrada->item(1, kColMarca)->icon().isNull());
    EXPECT_EQ(editor.Label14->text(), total);
}

// The minus key turns the sign of the cell and prices the line. With "Iva Incluido" a line carries no VAT of its own; without it, its
// rate of the amount.
TEST_P(PresupuestosTest, TheMinusKeyTurnsTheSignAndTheLineVatFollowsIvaIncluido)
{
    FrmPresupuestos editor(t.app());
    editor.EditaDocumento = QString::number(graba(nuevo(QStringLiteral("Eva"))));
    editor.show();
    QCoreApplication::processEvents();
    const auto celda = [&](int c) { return editor.MshEntrada->item(0, c)->text(); };
    ASSERT_EQ(celda(kColCantidad), QStringLiteral("3"));
    ASSERT_TRUE(editor.Check2->isChecked());
    EXPECT_EQ(celda(kColIvaTotal), QStringLiteral("0"));
    // The line is 3 x 1,80 = 5,40. The first press gives -3 and -5,40, the second turns it back.
    // On a discount of 0 the cell must stay "0" and not read "-0", and the amount does not move.
    const struct {
        int columna;
        const char *celda, *importe;
    } pasos[] = {
        {kColCantidad, "-3", "-5,40"}, {kColCantidad, "3", "5,40"}, {kColDescuento, "0", "5,40"},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.celda);
        editor.MshEntrada->setCurrentCell(0, p.columna);
        QTest::keyClick(editor.MshEntrada, Qt::Key_Minus);
        EXPECT_EQ(celda(p.columna), QString::fromLatin1(p.celda));
        EXPECT_EQ(celda(kColImporte), QString::fromLatin1(p.importe));
    }
    editor.Check2->setChecked(false);
    // 10 % of 5,40 is 0,54. The VAT cell is rewritten as soon as the box changes, in both
    // directions, without any edit on the line itself.
    EXPECT_EQ(celda(kColIvaTotal), QStringLiteral("0,54"));
    editor.Check2->setChecked(true);
    EXPECT_EQ(celda(kColIvaTotal), QStringLiteral("0"));
}

TEST_P(PresupuestosTest, SetMenuAndFastFoodLinesBringTheirComponents)
{
    // Each row is code, description, PVP1, PVP10, VAT and kind. The names differ from the short
    // ones given to the components below, which shows where the text of a line comes from.
    for (const char *fila : {"('P1', 'Ensalada', 0, 5, 10, 'N')", "('P2', 'Sopa', 0, 6, 10, 'N')",
                             "('P3', 'Flan', 0, 0, 10, 'N')", "('B1', 'Burger', 4.5, 7.25, 10, 'F')",
                             "('X1', 'Bacon', 0.8, 0, 10, 'N')", "('X2', 'Cebolla', 0, 0, 10, 'N')"})
        db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, PVP1, PVP10, IVAarticulo, "
                                    "TipoArticulo) VALUES ") + QString::fromLatin1(fila));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET CodigoFamilia = '01'"));
    t->state<ParametrosCocina>().TextoConFast = QStringLiteral("Con");
    t->state<ParametrosCocina>().TextoSinFast = QStringLiteral("Sin");
    t->state<ParametrosDocumentos>().TextoMenu = QStringLiteral("MENU ");

    // The matrix counts from 1, by group and then by position. For three units of the article, a
    // component of 1 makes 3, one of 2 makes 6, and -1 makes a "Sin" line of 3 with a positive
    // quantity. Position 5 is left empty, and the reading of the group stops there.
    MatrizLineas fast;
    fast(1, 1) = componente("X1", "Bacon", 1, 0.8);
    fast(1, 2) = componente("X2", "Cebolla", -1, 0);
    fast(1, 3) = componente("X1", "Bacon", 0, 0.8);   // nothing chosen: no line
    fast(1, 4) = componente("X1", "Bacon", 2, 0.8);   // a double extra
    fast(1, 6) = componente("X2", "Cebolla", 1, 0);   // after an empty code: ignored
    // Dishes take their name from the article table: "ens" becomes "Ensalada". ZZ is not in the
    // table and keeps the text it came with, and so does the extra, which already says "Con
    // Bacon". A dish with quantity 0 makes no line, and the group after it is still read.
    MatrizLineas menu;
    menu(1, 1) = componente("P1", "ens", 2, 0, "P", 1.5);
    menu(1, 2) = componente("P2", "sop", 1, 0, "P", 0);
    menu(1, 3) = componente("X1", "Con Bacon", 1, 0.8, "W");
    menu(2, 1) = componente("B1", "bur", 1, 0, "F", 2);
    menu(2, 2) = componente("P3", "flan", 0, 0, "P");
    menu(3, 1) = componente("ZZ", "Plato borrado", 1, 0, "P", 3);
    // The quantities of a menu's dishes are used as chosen and are not multiplied by the three
    // menus, unlike the extras of fast food. In a shop " --- " takes the place of the menu text.
    // With dish prices on, Burger costs 7,25 from its PVP10 and not the 2,00 of its menu price. A
    // plain article brings nothing, even if a matrix is handed over.
    const struct {
        const char *tipo;
        const MatrizLineas &componentes;
        bool tienda;
        const char *pvp10;
        QStringList esperado;  // description, quantity, unit price, letter
    } casos[] = {
        {"F", fast, false, "N", {"Con Bacon|3|80|W", "Sin Cebolla|3|0|W", "Con Bacon|6|80|W"}},
        {"M", menu, false, "N", {"MENU Ensalada|2|0|P", "MENU Sopa|1|0|P", "Con Bacon|1|80|W", "MENU Burger|1|0|F", "MENU Plato borrado|1|0|P"}},
        {"M", menu, true, "N", {" --- Ensalada|2|0|P", " --- Sopa|1|0|P", "Con Bacon|1|80|W", " --- Burger|1|0|F", " --- Plato borrado|1|0|P"}},
        // Dish prices: a fast-food article at its PVP10, the others at their menu price.
        {"M", menu, false, "S", {"MENU Ensalada|2|150|P", "MENU Sopa|1|0|P", "Con Bacon|1|80|W", "MENU Burger|1|725|F", "MENU Plato borrado|1|300|P"}},
        {"N", fast, false, "N", {}},
    };
    for (const auto &c : casos) {
        t->state<ParametrosPantallaVentas>().EsTienda = c.tienda;
        t->state<ParametrosFilasCreadas>().MenuLineaPvp10 = QString::fromLatin1(c.pvp10);
        QStringList hechas;
        for (const LineaPresupuesto &l : LineasComponentesPresupuesto(t.app(), QString::fromLatin1(c.tipo), 3, c.componentes)) {
            hechas << l.Producto + u'|' + QString::number(l.cantidad) + u'|' + QString::number(l.Punitario) + u'|' + l.TipoArticulo;
            // The amount of each line is its own quantity times its unit price without discount:
            // the double extra gives 6 x 0,80 = 4,80.
            EXPECT_EQ(l.Precio, CalculaLineaPresupuesto(l.cantidad, l.Punitario, 0));
            EXPECT_EQ(l.DescuentoLinea, 0);
            EXPECT_EQ(l.IvaProducto, 10);
        }
        EXPECT_EQ(hechas, c.esperado) << c.tipo << c.tienda << c.pvp10;
    }
}

TEST_P(PresupuestosTest, TheEditorPutsAMenusDishesBelowItAndTheSaleKeepsThem)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, IVAarticulo, "
                                "TipoArticulo) VALUES ('M1', '01', 'Menú del día', 12, 10, 'M')"));
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, IVAarticulo, "
                                "TipoArticulo) VALUES ('P1', '01', 'Ensalada', 5, 10, 'N')"));
    t->state<ParametrosDocumentos>().TextoMenu = QStringLiteral("MENU ");
    t->state<ParametrosFilasCreadas>().MenuLineaPvp10 = QStringLiteral("N");
    int veces = 0;
    bool cancela = true;
    ArticuloPresupuesto pedido;
    // Stands in for the dish choice. It records the article it was asked about and either leaves
    // or returns two salads, depending on the flag the test changes between the two clicks.
    test::Ganchos<ConstructoresPresupuesto>(t.app()).EligePlatosMenu = [&](App &, QWidget *, const ArticuloPresupuesto &a) -> std::optional<MatrizLineas> {
        ++veces;
        pedido = a;
        if (cancela)
            return std::nullopt;
        MatrizLineas m;
        m(1, 1) = componente("P1", "ens", 2, 0, "P");
        return m;
    };
    const auto eligeMenu = [&](const char *cantidad) {
        t.dialogs().expect(QStringLiteral("FrmBuscar"), [](QDialog &dlg) {
            auto &b = static_cast<FrmBuscar &>(dlg);
            b.seleccionaArticulo(QStringLiteral("M1"));
            b.accept();
        });
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [cantidad](QDialog &dlg) {
            auto &teclado = static_cast<FrmCambiaCantidad &>(dlg);
            teclado.txtCantidad->setText(QString::fromLatin1(cantidad));
            teclado.accept();
        });
    };
    FrmPresupuestos editor(t.app());
    editor.show();
    QCoreApplication::processEvents();
    editor.fpBtnNuevo->click();
    // The dish choice left without a choice: the entry row is as it was.
    eligeMenu("2");
    editor.MshEntrada_Click(0, kColDescripcion);
    EXPECT_EQ(veces, 1);
    // The dishes are asked for after the quantity: the hook already gets 2, and the unit price of
    // 12,00 from the article, in cents.
    EXPECT_EQ(pedido.cantidad, 2);
    EXPECT_EQ(pedido.precio, 1200);
    // Leaving the dish choice undoes the whole pick. The article and the quantity were already
    // answered, but no menu line may stay behind without its dishes.
    ASSERT_EQ(editor.FilaEntrada(), 1);
    EXPECT_TRUE(editor.MshEntrada->item(0, kColDescripcion)->text().isEmpty());
    EXPECT_EQ(editor.Label14->text(), QStringLiteral("TOTAL 0,00"));

    cancela = false;
    eligeMenu("2");
    editor.MshEntrada_Click(0, kColDescripcion);
    // Menu in row 0, dish in row 1, entry row third. The dish is accepted like any line and costs
    // 0,00, so the total is just 2 x 12,00.
    ASSERT_EQ(editor.FilaEntrada(), 3);
    EXPECT_EQ(editor.MshEntrada->item(1, kColDescripcion)->text(), QStringLiteral("MENU Ensalada"));
    EXPECT_EQ(editor.MshEntrada->item(1, kColCantidad)->text(), QStringLiteral("2"));
    EXPECT_EQ(editor.MshEntrada->item(1, kColImporte)->text(), QStringLiteral("0,00"));
    EXPECT_EQ(editor.MshEntrada->item(1, kColAceptada)->text(), QStringLiteral("1"));
    EXPECT_EQ(editor.Label14->text(), QStringLiteral("TOTAL 24,00"));
    editor.TxtNombrecliente->setText(QStringLiteral("Eva"));
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    editor.fpBtnGrabar->click();
    const auto p = LeePresupuesto(t.app(), 1);
    ASSERT_TRUE(p);
    // Both lines are stored, each with its own kind. The kind is what ties the dish to the menu
    // later on, when the budget is turned into a sale.
    ASSERT_EQ(p->lineas.size(), 2);
    EXPECT_EQ(p->lineas[0].TipoArticulo, QStringLiteral("M"));
    EXPECT_EQ(p->lineas[1].TipoArticulo, QStringLiteral("P"));
    EXPECT_EQ(p->lineas[1].Producto, QStringLiteral("MENU Ensalada"));
    // As sale lines the dish keeps its letter and its price of 0.
    QString cliente;
    // The sale line holds the whole amount in cents, 2400 for the two menus. The dish must arrive
    // at 0 and not be given the 5,00 its article costs on its own.
    const QList<LineaVenta> venta = LineasPresupuestoVenta(t.app(), 1, cliente);
    ASSERT_EQ(venta.size(), 2);
    EXPECT_EQ(venta[0].TipoArticulo, QStringLiteral("M"));
    EXPECT_EQ(venta[0].Numerico, 2400);
    EXPECT_EQ(venta[1].TipoArticulo, QStringLiteral("P"));
    EXPECT_EQ(venta[1].Cantidad, 2);
    EXPECT_EQ(venta[1].PUnitario, 0);
}

// The keyboard's article search writes what the search hands over and asks
// nothing more; the key's own action then follows on the cell as it was.
TEST_P(PresupuestosTest, TheKeyboardSearchWritesTheArticleAndAsksNothingMore)
{
    test::CommaDecimalLocale coma;
    // The cells below are expected with a decimal comma, so the test needs a locale that writes
    // numbers that way.
    TPV_REQUIRE_COMMA_LOCALE(coma);
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, CodigoFamilia, Descripcion, PVP1, PVP3, "
                                "IVAarticulo, TipoArticulo) VALUES ('0202', '01', 'Vino', 3, 3.20, 21, 'N')"));
    FrmPresupuestos editor(t.app());
    editor.show();
    QCoreApplication::processEvents();
    editor.fpBtnNuevo->click();
    editor.Combo1->setCurrentIndex(2);  // tariff 3
    // The discount box of the header. Some of the ways to bring in an article copy this 5 into the
    // line and others do not, and the steps below tell which.
    editor.Text7->setText(QStringLiteral("5"));
    // Joins, in this order, description, quantity, price, discount, amount, code, VAT, kind and
    // accepted flag. A missing item reads as empty, so "not priced" (empty amount) can be told
    // from "priced at 0,00".
    const auto linea = [&](int f) {
        QStringList l;
        for (int c : {kColDescripcion, kColCantidad, kColPunitario, kColDescuento, kColImporte, kColCodigo, kColIva,
                      kColTipo, kColAceptada}) {
            const QTableWidgetItem *i = editor.MshEntrada->item(f, c);
            l << (i ? i->text() : QString());
        }
        return l.join(u'|');
    };
    // The search's answer: an article, left (""), or no search (nullptr).
    const struct {
        int fila, columna;
        Qt::Key tecla;
        const char *articulo;
        int filaVista;
        const char *vista;
        int filas, columnaActual;
    } pasos[] = {
        // F2 on the entry row: no quantity yet, so not priced; the cursor on
        // the remark of the filled row.
        {0, kColDescripcion, Qt::Key_F2, "0101", 0, "Caña||2,5|5||0101|10||1", 2, kColObservacion},
        {0, kColCantidad, Qt::Key_2, nullptr, 0, "Caña|2|2,5|5|4,75|0101|10||1", 2, kColCantidad},
        // F2 on a line: another article, the quantity kept, priced.
        {0, kColDescripcion, Qt::Key_F2, "0202", 0, "Vino|2|3,2|5|6,08|0202|21||1", 2, kColDescripcion},
        // A digit on the entry row: the search (no discount), then the digit.
        {1, kColCantidad, Qt::Key_3, "0101", 1, "Caña|3|2,5||7,50|0101|10||1", 3, kColCantidad},
        // On the price, the digit replaces the price just written.
        {2, kColPunitario, Qt::Key_4, "0101", 2, "Caña||4||0,00|0101|10||1", 4, kColPunitario},
        // Minus brings the discount; its cell was empty, so nothing more.
        {3, kColDescuento, Qt::Key_Minus, "0101", 3, "Caña||2,5|5||0101|10||1", 5, kColDescuento},
        // A search left: the digit is still written, the line not priced.
        {4, kColCantidad, Qt::Key_7, "", 4, "|7|||||||1", 5, kColCantidad},
        // F2 outside the description does nothing.
        {4, kColCantidad, Qt::Key_F2, nullptr, 4, "|7|||||||1", 5, kColCantidad},
        // Delete on the entry row removes it: the last line takes its place,
        // and F2 there replaces its article and appends an entry row.
        {4, kColCantidad, Qt::Key_Delete, nullptr, 3, "Caña||2,5|5||0101|10||1", 4, -1},
        {3, kColDescripcion, Qt::Key_F2, "0202", 3, "Vino||3,2|5||0202|21||1", 5, kColObservacion},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(linea(p.filaVista).toStdString());
        // A null article means that no search may open, so none is queued. An empty one queues a
        // search and leaves it.
        if (p.articulo)
            t.dialogs().expect(QStringLiteral("FrmBuscar"), [articulo = p.articulo](QDialog &dlg) {
                if (!*articulo) {
                    dlg.reject();
                    return;
                }
                static_cast<FrmBuscar &>(dlg).seleccionaArticulo(QString::fromLatin1(articulo));
                dlg.accept();
            });
        editor.MshEntrada->setCurrentCell(p.fila, p.columna);
        QTest::keyClick(editor.MshEntrada, p.tecla);
        t.dialogs().verifyAllShown();
        EXPECT_EQ(linea(p.filaVista), QString::fromUtf8(p.vista));
        EXPECT_EQ(editor.FilaEntrada(), p.filas);
        // After the deletion the place of the cursor is not checked; -1 says so.
        if (p.columnaActual >= 0) {
            EXPECT_EQ(editor.MshEntrada->currentRow(), p.fila);
            EXPECT_EQ(editor.MshEntrada->currentColumn(), p.columnaActual);
        }
    }
    // 6,08 + 7,50, plus the third line, whose quantity is empty and whose amount is 0,00. The line
    // filled last was never priced and adds nothing.
    EXPECT_EQ(editor.Label14->text(), QStringLiteral("TOTAL 13,58"));
}

TEST_P(PresupuestosTest, TheAutomaticStationKeepsPricesAndDiscountsOnEveryPath)
{
    auto &d = t->state<EstadoDialogos>();
    const qint64 n = graba(nuevo(QStringLiteral("Estación")));
    // The mark is an empty file created before the editor, as the mode is read when the screen
    // opens. Here it is looked for in the program's folder.
    QFile marca(t.app().folder().file(QStringLiteral("PresupuestosAuto.dat")));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    FrmPresupuestos editor(t.app());
    editor.EditaDocumento = QString::number(n);
    editor.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(editor.ModoPresupuestosAuto);
    // What could change a price from outside the lines is locked as well: the tariff box is off
    // and the customer's name can only be read.
    EXPECT_FALSE(editor.Combo1->isEnabled());
    EXPECT_TRUE(editor.TxtNombrecliente->isReadOnly());
    const QString precio = editor.MshEntrada->item(0, kColPunitario)->text();
    const struct {
        int columna;
        const char *aviso;
    } casos[] = {{kColPunitario, "No puede cambiar de Precio unitario. No tiene permisos"},
                 {kColDescuento, "No puede cambiar el descuento . No tiene permisos"},
                 {kColDescripcion, "No puede cambiar de articulo. No tiene permisos"}};
    for (const auto &c : casos) {
        // By touch, and for the price and discount by the keyboard too.
        const int veces = c.columna == kColDescripcion ? 1 : 2;
        // One message for the touch and, for price and discount, a second one for the digit. Both
        // have to be queued before the first click, and the check after them fails if either way
        // went through without its refusal.
        for (int i = 0; i < veces; ++i)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&d, c](QDialog &dlg) {
                EXPECT_EQ(d.TextoMensaje, QString::fromUtf8(c.aviso));
                dlg.accept();
            });
        editor.MshEntrada_Click(0, c.columna);
        if (veces == 2) {
            editor.MshEntrada->setCurrentCell(0, c.columna);
            QTest::keyClick(editor.MshEntrada, Qt::Key_7);
        }
        t.dialogs().verifyAllShown();
    }
    EXPECT_EQ(editor.MshEntrada->item(0, kColPunitario)->text(), precio);
    // The delete key takes a line away here too.
    editor.MshEntrada->setCurrentCell(0, kColDescripcion);
    QTest::keyClick(editor.MshEntrada, Qt::Key_Delete);
    // From three to two: one line and the entry row are left. Prices, discounts and articles are
    // locked, but taking a line away is still allowed.
    EXPECT_EQ(editor.FilaEntrada(), 2);
}

// The automatic budgets mark is looked for at every save, not once when
// the screen opens: a mark that appears or goes while the screen is open
// decides the next save's invoicing mark.
TEST_P(PresupuestosTest, EachSaveLooksForTheAutomaticBudgetsMarkAgain)
{
    const qint64 n = graba(nuevo(QStringLiteral("Marca")));
    const QString marca = t.app().folder().file(QStringLiteral("PresupuestosAuto.dat"));
    // Creates or removes the mark while the editor stays open. The file object closes at the end
    // of its block, before the save looks for the file.
    const auto ponMarca = [&](bool puesta) {
        if (puesta) {
            QFile f(marca);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        } else {
            QFile::remove(marca);
        }
    };
    // Opens the first budget of the list, sets the invoicing box and saves. Opening comes first
    // because it loads the budget's own mark into the box, which would undo a value set earlier.
    const auto grabaCon = [&](FrmPresupuestos &editor, bool casilla) {
        editor.TDBGrid1->setCurrentCell(0, 0);
        editor.AbrePresupuestoLista();
        ASSERT_TRUE(editor.FrameEdicion->isVisible());
        editor.Check4->setChecked(casilla);
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
        editor.fpBtnGrabar->click();
        t.dialogs().verifyAllShown();
        EXPECT_FALSE(editor.FrameEdicion->isVisible());
    };
    // With the mark present the box decides: clear stores 0, ticked stores 1. Without the mark the
    // budget is stored as ready, 1, even with the box clear. The last case puts the mark back to
    // show that the third did not settle anything for good.
    const struct {
        bool marca, casilla;
        int preparado;
    } casos[] = {{true, false, 0}, {true, true, 1}, {false, false, 1}, {true, false, 0}};
    {
        // Opened without the mark.
        FrmPresupuestos editor(t.app());
        editor.show();
        QCoreApplication::processEvents();
        ASSERT_FALSE(editor.ModoPresupuestosAuto);
        for (const auto &c : casos) {
            ponMarca(c.marca);
            grabaCon(editor, c.casilla);
            EXPECT_EQ(LeePresupuesto(t.app(), n)->PreparadoFacturar, c.preparado) << c.marca << c.casilla;
        }
    }
    // Opened with the mark, which then goes: ready to invoice again.
    ponMarca(true);
    FrmPresupuestos editor(t.app());
    editor.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(editor.ModoPresupuestosAuto);
    ponMarca(false);
    grabaCon(editor, false);
    // The editor still believes it is in automatic mode, since it read the mark on opening, yet
    // the save finds no mark and stores 1. The two are separate readings of the same file.
    EXPECT_EQ(LeePresupuesto(t.app(), n)->PreparadoFacturar, 1);
}

// In automatic budgets mode an opened budget shows its own invoicing
// mark, and a save keeps it: the box is not left over from the budget
// edited before.
TEST_P(PresupuestosTest, AnOpenedBudgetKeepsItsOwnAutomaticInvoicingMark)
{
    Presupuesto listo = nuevo(QStringLiteral("Lista"));
    listo.PreparadoFacturar = 1;
    Presupuesto aparte = nuevo(QStringLiteral("Aparte"));
    aparte.PreparadoFacturar = 0;
    const qint64 nListo = graba(listo), nAparte = graba(aparte);
    QFile marca(t.app().folder().file(QStringLiteral("PresupuestosAuto.dat")));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    FrmPresupuestos editor(t.app());
    editor.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(editor.ModoPresupuestosAuto);
    // Finds the row of a budget by the number in the first column, so the test does not depend on
    // the order of the list. It gives -1 if the budget is not listed.
    const auto fila = [&editor](qint64 n) {
        for (int f = 0; f < editor.TDBGrid1->rowCount(); ++f)
            if (editor.TDBGrid1->item(f, 0)->text() == QString::number(n))
                return f;
        return -1;
    };
    // Each opened in turn, the other one first; each saved as opened.
    const std::pair<qint64, int> orden[] = {{nAparte, 0}, {nListo, 1}, {nAparte, 0}};
    for (const auto &[n, preparado] : orden) {
        SCOPED_TRACE(n);
        editor.TDBGrid1->setCurrentCell(fila(n), 0);
        editor.AbrePresupuestoLista();
        EXPECT_EQ(editor.Check4->isChecked(), preparado == 1);
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
        editor.fpBtnGrabar->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(LeePresupuesto(t.app(), n)->PreparadoFacturar, preparado);
    }
}

// A press on a sortable heading lists every budget in its order and says
// so; another heading changes nothing; a search lists by number again. The
// search box takes its text on the keyboard prompt.
TEST_P(PresupuestosTest, AHeadingPressSortsTheBudgetListAndASearchListsByNumberAgain)
{
    graba(nuevo(QStringLiteral("Carmen"), QDate(2024, 3, 9)));
    graba(nuevo(QStringLiteral("Alberto"), QDate(2024, 3, 7)));
    graba(nuevo(QStringLiteral("Beatriz"), QDate(2024, 3, 8)));
    FrmPresupuestos editor(t.app());
    editor.show();
    QCoreApplication::processEvents();
    const auto nombres = [&] {
        QStringList l;
        for (const Presupuesto &p : editor.lista())
            l << p.NombreCliente;
        return l;
    };
    // On opening, the list goes by number, the order in which the three were saved, and the title
    // names no field.
    ASSERT_EQ(nombres(), (QStringList{"Carmen", "Alberto", "Beatriz"}));
    EXPECT_EQ(editor.Label15->text(), QStringLiteral("Busqueda "));
    EXPECT_EQ(editor.TDBGrid1->horizontalHeaderItem(14)->text(), QStringLiteral("Impuesto incluido"));
    // Column 4 is the customer and column 1 the day. Names and days happen to give the same order
    // here, Alberto on the 7th, Beatriz on the 8th and Carmen on the 9th, so the title says which
    // of the two is in force.
    editor.OrdenaListaPresupuestos(4);
    EXPECT_EQ(editor.Label15->text(), QStringLiteral("Busqueda por Cliente"));
    EXPECT_EQ(nombres(), (QStringList{"Alberto", "Beatriz", "Carmen"}));
    editor.OrdenaListaPresupuestos(2);  // Hora: nothing changes
    EXPECT_EQ(editor.Label15->text(), QStringLiteral("Busqueda por Cliente"));
    EXPECT_EQ(nombres(), (QStringList{"Alberto", "Beatriz", "Carmen"}));
    editor.OrdenaListaPresupuestos(1);
    EXPECT_EQ(editor.Label15->text(), QStringLiteral("Busqueda por Fecha"));
    EXPECT_EQ(nombres(), (QStringList{"Alberto", "Beatriz", "Carmen"}));
    test::Ganchos<AccionesPresupuestos>(t.app()).PideTexto = [](App &, QWidget *, const QString &titulo,
                                                                 const QString &) -> std::optional<QString> {
        EXPECT_EQ(titulo, QStringLiteral("busqueda"));
        // All three names hold an "r", so the search leaves nobody out and what changes is only
        // the order, back to the numbers.
        return QStringLiteral("r");
    };
    editor.TxtBusca_Click();
    EXPECT_EQ(editor.TxtBusca->text(), QStringLiteral("r"));
    EXPECT_EQ(nombres(), (QStringList{"Carmen", "Alberto", "Beatriz"}));
}

// The list's search box: "*" lists every budget; a text finds the budget
// of that very number and those whose customer name or phone hold it; an
// emptied box those with a name or a phone.
TEST_P(PresupuestosTest, TheListSearchTakesTheNumberWholeAndNameOrPhoneByPart)
{
    // The number 3 is put in four places: as a whole number, at the end of 13, in the phone 933
    // and in the name "Eva 3". Only 13 must be missing from a search for "3", because a number has
    // to match in full.
    for (const auto &[n, nombre, telefono] : {std::tuple{3, "Ana", "600"}, std::tuple{13, "Luis", "700"},
                                              std::tuple{30, "Pepe", "933"}, std::tuple{31, "Eva 3", "800"}})
        db().execute(QStringLiteral("INSERT INTO presupuesto (npre, NombreCliente, Telefono, Fecha, Hora, Cerrado) "
                                    "VALUES (?, ?, ?, ?, '12:00', 0)"),
                     {n, QString::fromLatin1(nombre), QString::fromLatin1(telefono), QDate(2024, 3, 5)});
    // A budget with neither a name nor a phone.
    db().execute(QStringLiteral("INSERT INTO presupuesto (npre, Fecha, Hora, Cerrado) VALUES (40, ?, '12:00', 0)"),
                 {QDate(2024, 3, 5)});
    FrmPresupuestos editor(t.app());
    editor.show();
    QCoreApplication::processEvents();
    const auto listados = [&] {
        QStringList l;
        for (int f = 0; f < editor.TDBGrid1->rowCount(); ++f)
            l << editor.TDBGrid1->item(f, 0)->text();
        return l;
    };
    const QStringList todos{QStringLiteral("3"), QStringLiteral("13"), QStringLiteral("30"), QStringLiteral("31"),
                            QStringLiteral("40")};
    // Opened, the list holds every budget.
    EXPECT_EQ(listados(), todos);
    // "70" finds number 13 through its phone 700. The empty text is not the same as "*": it leaves
    // out number 40, which has neither name nor phone, while the asterisk lists it too.
    const struct {
        const char *texto;
        QStringList numeros;
    } casos[] = {{"3", {QStringLiteral("3"), QStringLiteral("30"), QStringLiteral("31")}},
                 {"*", todos},
                 {"Lu", {QStringLiteral("13")}},
                 {"70", {QStringLiteral("13")}},
                 {"", {QStringLiteral("3"), QStringLiteral("13"), QStringLiteral("30"), QStringLiteral("31")}}};
    for (const auto &c : casos) {
        // Setting the text is enough: the list follows the box at once, without a key to start the
        // search.
        editor.TxtBusca->setText(QString::fromLatin1(c.texto));
        EXPECT_EQ(listados(), c.numeros) << c.texto;
    }
}

// "Buscar" asks the text on the keyboard; the day's order key follows the
// date search: on with budgets or an ordered note of the day, off without.
TEST_P(PresupuestosTest, TheSearchKeyAsksItsTextAndTheDaysOrderKeyFollowsTheDay)
{
    graba(nuevo(QStringLiteral("Carmen"), QDate(2024, 3, 5)));
    graba(nuevo(QStringLiteral("Alberto"), QDate(2024, 3, 5)));
    FrmBuscaPresupuesto busca(t.app());
    busca.show();
    QCoreApplication::processEvents();
    busca.dtpFechaGlobal->setDate(QDate(2024, 3, 5));
    EXPECT_EQ(busca.Command2->caption(), QStringLiteral("Nuevo & editar"));
    // Every key carries its picture.
    const QPixmap nuevos = ui::FrmDibujosMesas::NuevosimagenBotones128(2);
    const std::pair<ui::TouchButton *, QPixmap> dibujos[] = {
        {busca.cmdArriba, ui::FrmDibujosMesas::ImageList48(24)},
        {busca.cmdabajo, ui::FrmDibujosMesas::ImageList48(25)},
        {busca.cmdSalir, ui::FrmDibujosMesas::ImageList128(1)},
        {busca.Command1, ui::FrmDibujosMesas::ImageList128(6)},
        {busca.SonicClickUltra1, ui::FrmDibujosMesas::ImageList128(10)},
        {busca.CmdTranspaso, nuevos}, {busca.Command2, nuevos}, {busca.Command3, nuevos},
        {busca.command4, nuevos}, {busca.SonicClickUltra2, nuevos}};
    for (const auto &[b, dibujo] : dibujos)
        EXPECT_EQ(b->picture().toImage(), dibujo.toImage()) << b->objectName().toStdString();
    int preguntas = 0;
    // Answers "Carm" the first time and leaves the keyboard from then on, which the two presses of
    // the search key further down count on.
    test::Ganchos<AccionesPresupuestos>(t.app()).PideTexto = [&](App &, QWidget *, const QString &titulo,
                                                                 const QString &inicial) -> std::optional<QString> {
        ++preguntas;
        EXPECT_EQ(titulo, QStringLiteral("Buscar Presupuesto (Nombre cliente / nºpresupuesto)"));
        // The keyboard starts empty, whatever the box shows.
        EXPECT_EQ(inicial, QString());
        return preguntas == 1 ? std::optional<QString>(QStringLiteral("Carm")) : std::nullopt;
    };
    busca.Command1->click();
    EXPECT_EQ(busca.Text1->text(), QStringLiteral("Carm"));
    ASSERT_EQ(busca.listados().size(), 1);
    EXPECT_TRUE(busca.command4->isEnabled());
    // The key that lists every budget leaves the text out, which the box
    // still shows; back to the day, the search stays without it.
    busca.Command3->click();
    EXPECT_TRUE(busca.Check2->isChecked());
    EXPECT_EQ(busca.Text1->text(), QStringLiteral("Carm"));
    EXPECT_EQ(busca.listados().size(), 2);
    // The box of all budgets is cleared again and both budgets of the day are listed. The "Carm"
    // still shown in the text box does not narrow them, because that key had dropped the text from
    // the search itself.
    busca.Check2->click();
    EXPECT_EQ(busca.listados().size(), 2);
    busca.Command1->click();  // left: searched without a text
    EXPECT_EQ(busca.Text1->text(), QString());
    EXPECT_EQ(busca.listados().size(), 2);
    // A day without budgets: off, until an ordered note of that day is stored.
    busca.dtpFechaGlobal->setDate(QDate(2024, 3, 6));
    // The new date is followed by a search, since the state of the order key is decided there.
    busca.Buscar();
    EXPECT_TRUE(busca.listados().isEmpty());
    EXPECT_FALSE(busca.command4->isEnabled());
    // An ordered note is a sale with payment form "PED" on that day. It goes straight into the
    // tables, so the screen only learns of it with the next search.
    db().execute(QStringLiteral("INSERT INTO VentasSinZeta (Documento, Fecha, FormaPago, Tipo, Serie, Numero, Caja) "
                                "VALUES ('AA0000000000001', ?, 'PED', 'A', 'A', '1', '1')"),
                 {QDate(2024, 3, 6)});
    db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, Cantidad, Numerico) "
                                "VALUES ('AA0000000000001', 1, '0101', 1, 1.8)"));
    // There is still no budget on the day, yet the key comes on: the ordered note is enough for
    // it.
    busca.Buscar();
    EXPECT_TRUE(busca.command4->isEnabled());
    test::Ganchos<AccionesPresupuestos>(t.app()).PideTexto = nullptr;
    // Pressed: "Imprimiendo ..." first, then the day's listing.
    QStringList pasos;
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &dlg) {
        pasos << t->state<EstadoDialogos>().TextoMensaje;
        dlg.accept();
    });
    // Both handlers write into the same list, so the order of the message and the listing can be
    // checked, along with the day handed to the listing.
    test::Ganchos<AccionesPresupuestos>(t.app()).ListadoPreparacion = [&](App &, QWidget *, const QDate &dia, bool) {
        pasos << dia.toString(Qt::ISODate);
    };
    busca.command4->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(pasos, (QStringList{"Imprimiendo ...", "2024-03-06"}));
    EXPECT_TRUE(busca.command4->isEnabled());
    // Taken out so that the program's own listing, registered next, is the one that runs.
    test::Ganchos<AccionesPresupuestos>(t.app()).ListadoPreparacion = nullptr;
    // Through the program's own listing: "Imprimiendo ..." once, then the
    // listing viewer.
    RegistraAccionesPresupuestos(t.app());
    pasos.clear();
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [&](QDialog &dlg) {
        pasos << t->state<EstadoDialogos>().TextoMensaje;
        dlg.accept();
    });
    t.dialogs().expect(QStringLiteral("FrmImprimir"), [&](QDialog &dlg) {
        pasos << QStringLiteral("listado");
        dlg.reject();
    });
    busca.command4->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(pasos, (QStringList{"Imprimiendo ...", "listado"}));
    EXPECT_TRUE(busca.command4->isEnabled());
}

// Both "Observaciones" titles go with the grids, the figures as money; a
// touch on the date picker drops the seven-day search through its own
// action (the date back to seven days before today).
TEST_P(PresupuestosTest, TheBudgetListShowsItsTitlesAndTheDatePickerDropsTheWeek)
{
    Presupuesto p = nuevo(QStringLiteral("Carmen"), QDate(2024, 3, 5));
    graba(p);
    FrmBuscaPresupuesto busca(t.app());
    busca.show();
    QCoreApplication::processEvents();
    // Both wide searches are off and the picker is on, so the list depends only on the date set
    // here.
    busca.Check1->setChecked(false);
    busca.Check2->setChecked(false);
    busca.dtpFechaGlobal->setEnabled(true);
    busca.dtpFechaGlobal->setDate(QDate(2024, 3, 5));
    ASSERT_EQ(busca.listados().size(), 1);
    EXPECT_EQ(busca.MshConsumos->item(0, 3)->text(), FormateaCentimos(p.total));
    // The lower grid holds the lines of the budget chosen above. Its first line reads 3 units,
    // 1,80 each and 5,40 in all: the quantity as a plain number, the amounts with two decimals.
    const struct {
        int columna;
        const char *texto;
    } celdas[] = {{0, "3"}, {2, "1,80"}, {3, "5,40"}};
    for (const auto &c : celdas)
        EXPECT_EQ(busca.MshTotales->item(0, c.columna)->text(), QString::fromLatin1(c.texto)) << c.columna;
    for (QLabel *titulo : {busca.Label1, busca.Label2}) {
        EXPECT_EQ(titulo->text(), QStringLiteral("Observaciones"));
        EXPECT_TRUE(titulo->isVisible());
    }
    // With nothing listed, both titles are hidden together and the notice in their place appears.
    busca.dtpFechaGlobal->setDate(QDate(2024, 3, 20));
    EXPECT_TRUE(busca.listados().isEmpty());
    EXPECT_FALSE(busca.Label1->isVisible());
    EXPECT_FALSE(busca.Label2->isVisible());
    EXPECT_TRUE(busca.Label6->isVisible());

    busca.Check1->click();
    ASSERT_TRUE(busca.Check1->isChecked());
    busca.dtpFechaGlobal->setDate(QDate(2024, 3, 4));
    // The press goes to the line edit inside the date picker, where a user's touch lands.
    QTest::mouseClick(busca.dtpFechaGlobal->findChild<QLineEdit *>(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(busca.Check1->isChecked());
    EXPECT_FALSE(busca.Check2->isChecked());
    // Seven days before the clock is 27 February 2024. The 4 March set just above is lost, because
    // dropping the week through its own action also sets the date.
    EXPECT_EQ(busca.dtpFechaGlobal->date(), t->clock().today().addDays(-7));
}

// The header fields pressed: phone, observations and name on the keyboard
// (a new name unlinks the customer; the same name keeps it), the delivery
// time on the keypad, hours then minutes, normalised or refused.
TEST_P(PresupuestosTest, TheHeaderFieldsAreTypedOnTheirPrompts)
{
    auto &d = t->state<EstadoDialogos>();
    FrmPresupuestos editor(t.app());
    editor.show();
    QCoreApplication::processEvents();
    editor.fpBtnNuevo->click();
    QStringList titulos;
    QString respuesta;
    // Answers every text prompt with the current value of the variable and notes its title, so one
    // hook serves four fields and the titles can be checked in order.
    test::Ganchos<AccionesPresupuestos>(t.app()).PideTexto = [&](App &, QWidget *, const QString &titulo,
                                                                 const QString &) -> std::optional<QString> {
        titulos << titulo;
        return respuesta;
    };
    respuesta = QStringLiteral("944111222");
    QTest::mouseClick(editor.Text1, Qt::LeftButton);
    EXPECT_EQ(editor.Text1->text(), respuesta);
    respuesta = QStringLiteral("Sin gluten");
    QTest::mouseClick(editor.Text4, Qt::LeftButton);
    EXPECT_EQ(editor.Text4->text(), respuesta);
    editor.TxtNombrecliente->setText(QStringLiteral("Eva"));
    // The tag of the name box holds the code of the linked customer. Typing the same name back
    // must keep 1001; a different name sets "0", no customer, so the budget does not stay tied to
    // someone whose name it no longer shows.
    editor.TxtNombrecliente->setProperty("tag", QStringLiteral("1001"));
    respuesta = QStringLiteral("Eva");
    QTest::mouseClick(editor.TxtNombrecliente, Qt::LeftButton);
    EXPECT_EQ(editor.TxtNombrecliente->property("tag").toString(), QStringLiteral("1001"));
    respuesta = QStringLiteral("Eva Peña");
    QTest::mouseClick(editor.TxtNombrecliente, Qt::LeftButton);
    EXPECT_EQ(editor.TxtNombrecliente->text(), respuesta);
    EXPECT_EQ(editor.TxtNombrecliente->property("tag").toString(), QStringLiteral("0"));
    EXPECT_EQ(titulos, (QStringList{"Telefono", "Observaciones", "Nombre Cliente", "Nombre Cliente"}));
    test::Ganchos<AccionesPresupuestos>(t.app()).PideTexto = nullptr;

    // Scripts one keypad and checks its title, which tells the hours from the minutes: both use
    // the same dialog.
    const auto teclado = [&](const char *titulo, const char *valor) {
        t.dialogs().expect(QStringLiteral("FrmCambiaCantidad"), [titulo, valor](QDialog &dlg) {
            EXPECT_EQ(static_cast<FrmCambiaCantidad &>(dlg).Titulo(), QString::fromLatin1(titulo));
            static_cast<FrmCambiaCantidad &>(dlg).txtCantidad->setText(QString::fromLatin1(valor));
            dlg.accept();
        });
    };
    teclado("Hora entrega", "9");
    teclado("Minutos", "5");
    QTest::mouseClick(editor.Text3, Qt::LeftButton);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(editor.Text3->text(), QStringLiteral("09:05"));
    // Hour 25 is out of range, so a message is shown and the box keeps the 09:05 of the entry
    // before. Nothing is cut down to the nearest valid time.
    teclado("Hora entrega", "25");
    teclado("Minutos", "00");
    t.dialogs().expect(QStringLiteral("FrmMensaje"), [&d](QDialog &dlg) {
        EXPECT_EQ(d.TextoMensaje, QStringLiteral("Debe introducir una hora válida"));
        dlg.accept();
    });
    QTest::mouseClick(editor.Text3, Qt::LeftButton);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(editor.Text3->text(), QStringLiteral("09:05"));
}

// The printers offered to print a budget: the receipt, invoice and
// delivery-note printers as the till's local settings file spells them, in
// its order, then the installed ones, each listed once; the first chosen.
TEST_P(PresupuestosTest, TheBudgetPrintersAreTheLocalOnesAsWrittenThenTheInstalled)
{
    CreaParametrosLocales(t.app());
    AbreConexionLocal(t.app());
    // The order matters: the invoice printer stands before the receipt printer and must be offered
    // first. "PUERTOTICKET_E" is not among the printers offered, and the delivery-note printer
    // holds only a blank, so neither adds an entry.
    const std::pair<const char *, const char *> filas[] = {
        {"IMPRESORAFACTURA", "Oficina"}, {"PUERTOTICKET_E", "Emergencia"}, {"PUERTOTICKET", "Epson_Barra"},
        {"IMPRESORAALBARANES", " "}};
    for (const auto &[codigo, valor] : filas)
        t->state<DataEnvironment>().Connection2().execute(
            QStringLiteral("INSERT INTO ParametrosLocales (Codigo, Valor, Descripcion) VALUES (?, ?, 'prueba')"),
            {QString::fromLatin1(codigo), QString::fromLatin1(valor)});
    // The loaded settings hold the names upper-cased.
    t->state<AjustesImpresoras>().PuertoTicket = QStringLiteral("EPSON_BARRA");
    // A list built from these loaded names would read "OFICINA" and "EPSON_BARRA", and both would
    // come up a second time among the installed printers, spelled differently.
    t->state<AjustesImpresoras>().ImpresoraFactura = QStringLiteral("OFICINA");
    t->state<ImpresorasSistema>().Instaladas = [] { return QStringList{"Epson_Barra", "PDF", "Oficina"}; };
    QStringList listadas;
    QString elegida;
    // The editor is reached as a user does, from the key on the search screen. Both dialogs are
    // queued before the call that opens the first of them.
    t.dialogs().expect(QStringLiteral("FrmBuscaPresupuesto"), [&](QDialog &dlg) {
        static_cast<FrmBuscaPresupuesto &>(dlg).Command2->click();
        dlg.reject();
    });
    t.dialogs().expect(QStringLiteral("FrmPresupuestos"), [&](QDialog &dlg) {
        const QComboBox &lista = *static_cast<FrmPresupuestos &>(dlg).Cmbimpresoras;
        for (int i = 0; i < lista.count(); ++i)
            listadas << lista.itemText(i);
        elegida = lista.currentText();
        dlg.reject();
    });
    AbrePresupuestos(t.app(), nullptr);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(listadas, (QStringList{"Oficina", "Epson_Barra", "PDF"}));
    EXPECT_EQ(elegida, QStringLiteral("Oficina"));
}

// The search's printer list opens on the kept printer, also one the list
// does not hold, and on its first entry when none is kept.
TEST_P(PresupuestosTest, TheSearchPrinterListOpensOnTheKeptName)
{
    const std::pair<const char *, const char *> casos[] = {{"", "Oficina"}, {"PDF", "PDF"}, {"Almacen", "Almacen"}};
    for (const auto &[guardada, mostrada] : casos) {
        // An empty name stands for none kept. The setting is written before the screen is built,
        // and the list of printers is given to it before it is shown.
        GuardaAjuste(t.app(), kSeccionValoresDefecto, QStringLiteral("ImpresoraPresupuesto"), QString::fromLatin1(guardada));
        FrmBuscaPresupuesto busca(t.app());
        busca.Impresoras = {QStringLiteral("Oficina"), QStringLiteral("PDF")};
        busca.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(busca.Cmbimpresoras->currentText(), QString::fromLatin1(mostrada)) << guardada;
        // The kept "Almacen" is shown although it is not one of the two entries, and the count
        // stays at 2: it is not added to the list.
        EXPECT_EQ(busca.Cmbimpresoras->count(), 2) << guardada;
    }
}

// The operator in charge: from the picture grid, the logged-in operator
// offered, or from the identification; his code in the field's tag, his
// name shown and saved; a picker left changes nothing.
TEST_P(PresupuestosTest, TheOperatorInChargeIsPickedAndSaved)
{
    RegistraAccionesPresupuestos(t.app());
    db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, CodigoBarras, Activo) VALUES "
                                "('7', 'Rosa', '0', ?), ('8', 'Luis', 'L8', ?)"),
                 {true, true});
    // The operators are read again after the insert. The pickers work with the loaded ones and
    // would not find Rosa or Luis otherwise.
    CargaOperadores(t.app());
    const qint64 n = graba(nuevo(QStringLiteral("Eva")));
    FrmPresupuestos editor(t.app());
    editor.EditaDocumento = QString::number(n);
    editor.show();
    QCoreApplication::processEvents();
    ASSERT_EQ(editor.Text5->text(), QStringLiteral("Ana"));

    t->state<AjustesPantallaVentas>().OperadorGrafico = true;
    // Luis is logged in, and the grid has to open with him selected. Rosa is then picked, so that
    // the offered operator and the chosen one differ.
    t->state<EstadoVenta>().PonCodigoOperadorActual(QStringLiteral("8"));
    t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), [](QDialog &dlg) {
        auto &grafico = static_cast<FrmCamareroGrafico &>(dlg);
        ASSERT_TRUE(grafico.Lista->currentItem());
        EXPECT_EQ(grafico.Lista->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("8"));
        grafico.seleccionaOperador(QStringLiteral("7"));
        grafico.Aceptar->click();
    });
    QTest::mouseClick(editor.Text5, Qt::LeftButton);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(editor.Text5->text(), QStringLiteral("Rosa"));
    EXPECT_EQ(editor.Text5->property("tag").toString(), QStringLiteral("7"));
    // The picker opens a second time and is left. The name stays Rosa and does not go back to the
    // logged-in operator or to the stored "Ana".
    t.dialogs().expect(QStringLiteral("FrmCamareroGrafico"), platform::ScriptedDialogs::reject());
    QTest::mouseClick(editor.Text5, Qt::LeftButton);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(editor.Text5->text(), QStringLiteral("Rosa"));

    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), platform::ScriptedDialogs::accept());
    editor.fpBtnGrabar->click();
    t.dialogs().verifyAllShown();
    const auto leido = LeePresupuesto(t.app(), n);
    ASSERT_TRUE(leido);
    EXPECT_EQ(leido->Operador, QStringLiteral("Rosa"));

    // Without the picture grid, the identification names him.
    t->state<AjustesPantallaVentas>().OperadorGrafico = false;
    // The save closed the editing frame, so the budget is opened again from the list before the
    // second kind of picker is tried.
    editor.AbrePresupuestoLista();
    t.dialogs().expect(QStringLiteral("FrmCamareroPulsera"), platform::ScriptedDialogs::reject());
    QTest::mouseClick(editor.Text5, Qt::LeftButton);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(editor.Text5->text(), QStringLiteral("Rosa"));
    // The card is typed into the box and read as if it had been passed. The form's own timer is
    // stopped, so that it cannot act while the handler closes the dialog itself.
    t.dialogs().expect(QStringLiteral("FrmCamareroPulsera"), [](QDialog &dlg) {
        auto &login = static_cast<FrmCamareroPulsera &>(dlg);
        login.Text1->setText(QStringLiteral("L8"));
        login.MarcaOperadorTarjetas();
        login.TmrSalida->stop();
        dlg.accept();
    });
    QTest::mouseClick(editor.Text5, Qt::LeftButton);
    t.dialogs().verifyAllShown();
    EXPECT_EQ(editor.Text5->text(), QStringLiteral("Luis"));
    EXPECT_EQ(editor.Text5->property("tag").toString(), QStringLiteral("8"));
}

TEST_P(PresupuestosTest, TheSearchHandsOverOneOrSeveralBudgets)
{
    auto &d = t->state<EstadoDialogos>();
    Presupuesto a = nuevo(QStringLiteral("Con cliente"));
    a.DniCliente = QStringLiteral("1001");
    const qint64 na = graba(a);
    const qint64 nb = graba(nuevo(QStringLiteral("Sin cliente")));
    {
        FrmBuscaPresupuesto busca(t.app());
        busca.show();
        QCoreApplication::processEvents();
        ASSERT_EQ(busca.listados().size(), 2);
        // A cell of the second row is made current, and the key then hands over the number of the
        // budget listed there.
        busca.MshConsumos->setCurrentCell(1, 0);
        busca.CmdTranspaso->click();
        EXPECT_EQ(busca.Resultado(), QString::number(busca.listados()[1].cabecera.npre));
    }
    {
        // Left with "Salir": nothing is handed over.
        FrmBuscaPresupuesto busca(t.app());
        busca.show();
        QCoreApplication::processEvents();
        busca.MshConsumos->setCurrentCell(1, 0);
        busca.cmdSalir->click();
        EXPECT_FALSE(busca.Resultado());
    }
    {
        FrmBuscaPresupuesto busca(t.app());
        busca.show();
        QCoreApplication::processEvents();
        // With this box on, the key takes the marked rows instead of the current one. Nothing is
        // marked yet, so a message is shown and the screen stays open.
        busca.Check3->setChecked(true);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&d](QDialog &dlg) {
            EXPECT_EQ(d.TextoMensaje, QStringLiteral("No hay documentos seleccionados"));
            dlg.accept();
        });
        busca.CmdTranspaso->click();
        // The row without a customer is looked up and not assumed, because both budgets have the
        // same day and time.
        const int filaSin = busca.listados()[0].cabecera.npre == nb ? 0 : 1;
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&d](QDialog &dlg) {
            EXPECT_EQ(d.TextoMensaje, QStringLiteral("No se puede seleccionar porque no tiene cliente asignado"));
            dlg.accept();
        });
        // The first row is refused when marked, with a message at once. The other one goes
        // through, so a single document is counted later.
        busca.MarcaFila(filaSin);
        busca.MarcaFila(1 - filaSin);
        // Answered no, the screen stays on the last row the count went
        // through and hands nothing over.
        busca.MshConsumos->setCurrentCell(0, 0);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [](QDialog &dlg) { dlg.reject(); });
        busca.CmdTranspaso->click();
        EXPECT_FALSE(busca.Resultado());
        EXPECT_EQ(busca.MshConsumos->currentRow(), 1);
        t.dialogs().expect(QStringLiteral("FrmMensaje"), [&d](QDialog &dlg) {
            EXPECT_EQ(d.TextoMensaje, QStringLiteral("Ha selecionado 1 documentos. ¿Desea emitir albaranes ?"));
            dlg.accept();
        });
        busca.CmdTranspaso->click();
        // Several budgets are handed over as a text that starts with "#", which tells them from
        // the plain number of a single one. Here one marked budget already uses that form.
        EXPECT_EQ(busca.Resultado(), u'#' + QString::number(na));
    }
}

// The automatic station's switch: the bakery invoicing follows it for
// every till through the shared parameter, added when missing.
TEST_P(PresupuestosTest, TheAutomaticStationSwitchesTheSharedBakeryInvoicing)
{
    db().execute(QStringLiteral("DELETE FROM Parametros WHERE Codigo = 'DESGLOSE_ALB_PANAD'"));
    // Gives "value|description" if there is exactly one such row, and otherwise the number of
    // rows. A parameter that is missing or entered twice therefore shows up in the comparison.
    const auto fila = [&] {
        const db::Recordset rs =
            db().query(QStringLiteral("SELECT Valor, Descripcion FROM Parametros WHERE Codigo = 'DESGLOSE_ALB_PANAD'"));
        return rs.recordCount() == 1 ? rs.text(QStringLiteral("Valor")) + u'|' + rs.text(QStringLiteral("Descripcion"))
                                     : QString::number(rs.recordCount());
    };
    // The credentials are always accepted here; which cards are let through is the matter of
    // another test.
    test::Ganchos<AccionesPresupuestos>(t.app()).PideCredenciales = [](App &, const QString &) { return true; };
    {
        // Opened as the automatic station: its listing choice is locked
        // until the station is switched.
        FrmBuscaPresupuesto auto_(t.app());
        // Set before the screen is shown, since the locked listing box and the hidden box for
        // several budgets are decided on opening.
        auto_.ArranqueAuto = true;
        auto_.show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(auto_.Check4->isEnabled());
        EXPECT_FALSE(auto_.Check3->isVisibleTo(&auto_));
        auto_.SonicClickUltra2->click();
        EXPECT_FALSE(auto_.ArranqueAuto);
        EXPECT_TRUE(auto_.Check4->isEnabled());
    }
    FrmBuscaPresupuesto busca(t.app());
    busca.show();
    QCoreApplication::processEvents();
    busca.SonicClickUltra2->click();
    EXPECT_TRUE(busca.ArranqueAuto);
    EXPECT_TRUE(busca.Check4->isEnabled());
    // The parameter was deleted above, so the row has to be created, with its description. The
    // setting already loaded in memory changes with it, so this till does not need a restart.
    EXPECT_EQ(fila(), QStringLiteral("S|Facturacion panaderia.Articulos 6 tipos"));
    EXPECT_TRUE(t->state<ParametrosDocumentos>().DesgloseAlbPanad);
    busca.SonicClickUltra2->click();
    EXPECT_FALSE(busca.ArranqueAuto);
    // Switched off, the same row is updated: a second one would make the helper return a count.
    // The file that marks the station is gone as well.
    EXPECT_EQ(fila(), QStringLiteral("N|Facturacion panaderia.Articulos 6 tipos"));
    EXPECT_FALSE(t->state<ParametrosDocumentos>().DesgloseAlbPanad);
    EXPECT_FALSE(QFile::exists(t.app().folder().file(QStringLiteral("PresupuestosAuto.dat"))));
    test::Ganchos<AccionesPresupuestos>(t.app()).PideCredenciales = nullptr;
}

// Switched on over a seven-day or an all-budgets search, the station
// clears that box through its own action: back to one day's search, the
// date picker usable, as the station's screen opens.
TEST_P(PresupuestosTest, SwitchingTheStationOnLeavesTheWeekOrAllSearchForTheDay)
{
    graba(nuevo(QStringLiteral("Hoy"), QDate(2024, 3, 5)));
    graba(nuevo(QStringLiteral("Semana"), QDate(2024, 2, 28)));
    graba(nuevo(QStringLiteral("Martes pasado"), QDate(2024, 2, 27)));
    test::Ganchos<AccionesPresupuestos>(t.app()).PideCredenciales = [](App &, const QString &) { return true; };
    // Dropping the week moves the date to 27 February, seven days before the clock, and leaves the
    // budget of that day. Dropping the search for all keeps 5 March and leaves the budget of
    // today. The three budgets are dated so that each outcome lists a different one.
    const struct {
        bool siete;
        int antes;
        QDate dia;
        const char *queda;
    } casos[] = {{true, 3, QDate(2024, 2, 27), "Martes pasado"}, {false, 3, QDate(2024, 3, 5), "Hoy"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.siete);
        // The mark from the round before is removed, so that each round opens as an ordinary till
        // and its press switches the station on, not off.
        QFile::remove(t.app().folder().file(QStringLiteral("PresupuestosAuto.dat")));
        FrmBuscaPresupuesto busca(t.app());
        busca.show();
        QCoreApplication::processEvents();
        (c.siete ? busca.Check1 : busca.Check2)->click();
        ASSERT_EQ(busca.listados().size(), c.antes);
        busca.SonicClickUltra2->click();
        ASSERT_TRUE(busca.ArranqueAuto);
        EXPECT_FALSE(busca.Check1->isChecked());
        EXPECT_FALSE(busca.Check2->isChecked());
        EXPECT_TRUE(busca.dtpFechaGlobal->isEnabled());
        EXPECT_EQ(busca.dtpFechaGlobal->date(), c.dia);
        ASSERT_EQ(busca.listados().size(), 1);
        EXPECT_EQ(busca.listados()[0].cabecera.NombreCliente, QString::fromUtf8(c.queda));
    }
    test::Ganchos<AccionesPresupuestos>(t.app()).PideCredenciales = nullptr;
}

// The automatic budgets switch takes a card of the three privileged groups
// and no other.
TEST_P(PresupuestosTest, TheAutomaticSwitchTakesThePrivilegedGroups)
{
    RegistraAccionesPresupuestos(t.app());
    db().execute(QStringLiteral("INSERT INTO Operadores (Codigo, Nombre, CodigoBarras, IdGrupo) VALUES "
                                "('1', 'Ana', '111', 'ADMINISTRADORES'), ('2', 'Eva', '222', 'AVANZADOS'), "
                                "('3', 'Sara', '333', 'SUPERUSUARIOS'), ('4', 'Luis', '444', 'CAMAREROS')"));
    CargaOperadoresPermisos(t.app());
    FrmBuscaPresupuesto busca(t.app());
    busca.show();
    QCoreApplication::processEvents();
    const std::pair<const char *, bool> casos[] = {{"111", true}, {"222", true}, {"333", true}, {"444", false}};
    // Each admitted card turns the switch, so the expected state alternates: on, off, on. The card
    // of the fourth group must leave it on, a state that an unwanted switch would change.
    bool encendido = false;
    for (const auto &[tarjeta, admitida] : casos) {
        t.dialogs().expect(QStringLiteral("FrmClave"), [tarjeta](QDialog &d) {
            static_cast<FrmClave &>(d).txtCantidad->setText(QString::fromLatin1(tarjeta));
            d.accept();
        });
        busca.SonicClickUltra2->click();
        t.dialogs().verifyAllShown();
        if (admitida)
            encendido = !encendido;
        EXPECT_EQ(busca.ArranqueAuto, encendido) << tarjeta;
    }
}

// The budget lines picker: only "Aceptar" hands the chosen lines back,
// whatever an earlier screen left in the shared answer.
TEST_P(PresupuestosTest, TheLinesPickerHandsBackOnlyWhatAceptarTakes)
{
    // Two lines of one unit each, enough to tell one chosen line from the whole list.
    QList<LineaVenta> lineas(2);
    lineas[0].Descripcion = QStringLiteral("Pan");
    lineas[0].Cantidad = 1;
    lineas[0].Numerico = 150;
    lineas[1].Descripcion = QStringLiteral("Vino");
    lineas[1].Cantidad = 1;
    lineas[1].Numerico = 900;
    // The answer is empty in the optional sense when the picker is left by any other way than
    // "Aceptar", even with every line marked. That is not the same as an answer with no lines, so
    // the case says separately whether there is an answer.
    const struct {
        const char *caso;
        std::function<void(FrmTraspasoPedido &)> cierra;
        QStringList elegidas;  // null list: no answer
        bool responde;
    } casos[] = {
        {"one line, Aceptar", [](FrmTraspasoPedido &p) { p.MarcaLineaPresupuesto(1); p.Command1->click(); },
         {QStringLiteral("Vino")}, true},
        {"Enter on a line, Aceptar",
         [](FrmTraspasoPedido &p) {
             p.Traspaso->setCurrentCell(0, 2);
             QTest::keyClick(p.Traspaso, Qt::Key_Return);
             p.Command1->click();
         },
         {QStringLiteral("Pan")}, true},
        {"all, Aceptar", [](FrmTraspasoPedido &p) { p.Command2->click(); p.Command1->click(); },
         {QStringLiteral("Pan"), QStringLiteral("Vino")}, true},
        {"all, Cancelar", [](FrmTraspasoPedido &p) { p.Command2->click(); p.Command3->click(); }, {}, false},
        {"closed without a key", [](FrmTraspasoPedido &p) { p.Command2->click(); p.done(QDialog::Rejected); }, {}, false},
    };
    for (const auto &c : casos) {
        FrmTraspasoPedido picker(t.app(), lineas);
        ASSERT_TRUE(picker.cmdArriba && picker.cmdabajo);  // the grid pages
        c.cierra(picker);
        ASSERT_EQ(picker.Resultado().has_value(), c.responde) << c.caso;
        if (!c.responde)
            continue;
        QStringList elegidas;
        for (const LineaVenta &l : *picker.Resultado())
            elegidas << l.Descripcion;
        EXPECT_EQ(elegidas, c.elegidas) << c.caso;
    }
}

// A line of one or less is chosen with one touch at its own quantity,
// shown with its check even at 0 (which brings nothing in); a second touch
// releases it. The grid and keys are those of the table transfer.
TEST_P(PresupuestosTest, TheLinesPickerChoosesSmallLinesAtTheirOwnQuantity)
{
    const double cantidades[] = {1, 0.5, 0, -1};
    QList<LineaVenta> lineas;
    for (double c : cantidades) {
        LineaVenta l;
        // The name is made from the number with a decimal point, so the line of a half is "L0.5",
        // although the grid shows its quantity as "0,5".
        l.Descripcion = QStringLiteral("L") + QString::number(c);
        l.Cantidad = c;
        l.Numerico = 100;
        lineas << l;
    }
    FrmTraspasoPedido picker(t.app(), lineas);
    EXPECT_EQ(picker.Traspaso->currentColumn(), 2);
    const int anchos[] = {500, 3000, 900, 900, 1000};
    const int columnas[] = {0, 2, 3, 4, 5};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(picker.Traspaso->columnWidth(columnas[i]), anchos[i] / 15) << columnas[i];
    EXPECT_EQ(picker.Command1->picture().toImage(), ui::FrmDibujosMesas::ImageList48(45).toImage());
    EXPECT_EQ(picker.Command2->picture().toImage(), ui::FrmDibujosMesas::NuevosimagenBotones128(2).toImage());
    EXPECT_EQ(picker.Command3->picture().toImage(), ui::FrmDibujosMesas::ImageList48(46).toImage());
    const char *mostradas[] = {"1", "0,5", "0", "-1"};
    for (int f = 0; f < 4; ++f) {
        picker.MarcaLineaPresupuesto(f);
        EXPECT_EQ(picker.Traspaso->item(f, 5)->text(), QString::fromLatin1(mostradas[f])) << f;
        // For the line at 0 the chosen quantity reads "0" with or without a touch, so only the
        // check in the first column tells that it is chosen.
        EXPECT_FALSE(picker.Traspaso->item(f, 0)->icon().isNull()) << f;
    }
    QStringList elegidas;
    for (const LineaVenta &l : picker.Elegidas())
        elegidas << l.Descripcion;
    // The line at 0 was marked but is left out of the result, while the one at -1 goes in with its
    // sign. A caller therefore never gets a line without a quantity.
    EXPECT_EQ(elegidas, (QStringList{QStringLiteral("L1"), QStringLiteral("L0.5"), QStringLiteral("L-1")}));
    // A second touch releases the line chosen at 0, and one at its quantity.
    picker.MarcaLineaPresupuesto(2);
    picker.MarcaLineaPresupuesto(0);
    for (int f : {0, 2}) {
        EXPECT_TRUE(picker.Traspaso->item(f, 0)->icon().isNull()) << f;
        EXPECT_EQ(picker.Traspaso->item(f, 5)->text(), QStringLiteral("0")) << f;
    }
    elegidas.clear();
    for (const LineaVenta &l : picker.Elegidas())
        elegidas << l.Descripcion;
    EXPECT_EQ(elegidas, (QStringList{QStringLiteral("L0.5"), QStringLiteral("L-1")}));
}

TEST_P(PresupuestosTest, AnOpenedBudgetProposesItsCustomersDiscount)
{
    db().execute(QStringLiteral("INSERT INTO Clientes (CodInterno, Nombre, Descuento) VALUES ('C7', 'Eva', 7.5)"));
    // C7 has 7,5 in the customers table. C9 has no row there and "0" stands for no customer; both
    // must propose 0 and not fail or keep an earlier value.
    for (const auto &[cliente, descuento] : {std::pair{"C7", "7,5"}, {"C9", "0"}, {"0", "0"}}) {
        Presupuesto p = nuevo(QStringLiteral("Eva"));
        p.DniCliente = QString::fromLatin1(cliente);
        FrmPresupuestos editor(t.app());
        editor.EditaDocumento = QString::number(graba(p));
        editor.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(editor.Text7->text(), QString::fromLatin1(descuento)) << cliente;
    }
}

// The line grid tells its F2 search on each entry, also when the cursor was
// already on the description; the marks panel shows "Impreso" first.
TEST_P(PresupuestosTest, TheLineGridShowsItsHintOnEachEntry)
{
    FrmPresupuestos editor(t.app());
    editor.EditaDocumento = QString::number(graba(nuevo(QStringLiteral("Eva"))));
    editor.show();
    QCoreApplication::processEvents();
    // The cursor is already on the description, so entering the grid moves no cell. The hint has
    // to come from the focus itself.
    ASSERT_EQ(editor.MshEntrada->currentColumn(), 1);
    for (int vez = 0; vez < 2; ++vez) {
        // The focus events are sent directly to the grid, so the test does not depend on the
        // window being active. Two rounds show that the hint comes back each time and not only on
        // the first entry.
        QFocusEvent sale(QEvent::FocusOut);
        QCoreApplication::sendEvent(editor.MshEntrada, &sale);
        EXPECT_FALSE(editor.Label9->isVisible()) << vez;
        QFocusEvent entra(QEvent::FocusIn);
        QCoreApplication::sendEvent(editor.MshEntrada, &entra);
        EXPECT_TRUE(editor.Label9->isVisible()) << vez;
        EXPECT_EQ(editor.Label9->text(), QStringLiteral("F2 para buscar Articulos")) << vez;
    }
    ASSERT_NE(editor.Check1, nullptr);
    EXPECT_EQ(editor.Check1->text(), QStringLiteral("Impreso"));
    EXPECT_EQ(editor.Check1->parentWidget(), editor.Frame3);
}

// An opened budget's entry row is scrolled up as far as the grid goes, on
// the opening for one budget and on "Modificar" alike; the "Impreso" box is
// left alone: a printed budget opens with it as it was.
TEST_P(PresupuestosTest, AnOpenedBudgetScrollsItsEntryRowUpAndLeavesTheImpresoBox)
{
    Presupuesto largo = nuevo(QStringLiteral("Eva"));
    for (int i = 0; i < 40; ++i)
        largo.lineas.append(lineaPrueba("0101", 1, 180, 10));
    // The lines are numbered again from 1 to 42. The sample's own lines have 1 and 3, and the
    // forty added ones have no numbers of their own yet.
    for (int i = 0; i < largo.lineas.size(); ++i)
        largo.lineas[i].linea = i + 1;
    AplicaTotalesPresupuesto(largo);
    const qint64 npre = graba(largo);
    const qint64 impreso = graba(nuevo(QStringLiteral("Luis")));
    GrabaComoImpreso(t.app(), impreso);
    const auto arriba = [](FrmPresupuestos &e) {
        QCoreApplication::processEvents();
        QTableWidget *g = e.MshEntrada;
        // The entry row is the last one: row 42 counting from 0, after 42 lines.
        const int entrada = g->rowCount() - 1;
        EXPECT_EQ(entrada, 42);  // the 42 lines, then the entry row
        EXPECT_EQ(g->item(entrada, 11)->text(), QStringLiteral("1"));
        // Makes sure there is something to scroll. In a grid tall enough for all rows the next
        // check would compare 0 with 0 and prove nothing.
        EXPECT_GT(g->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(g->verticalScrollBar()->value(), g->verticalScrollBar()->maximum());
        EXPECT_TRUE(g->viewport()->rect().contains(g->visualItemRect(g->item(entrada, 1) ? g->item(entrada, 1) : g->item(entrada, 11)).center()));
    };
    {
        FrmPresupuestos editor(t.app());
        editor.EditaDocumento = QString::number(npre);
        editor.resize(1024, 700);
        editor.show();
        arriba(editor);
        EXPECT_FALSE(editor.Check1->isChecked());
    }
    FrmPresupuestos editor(t.app());
    editor.resize(1024, 700);
    editor.show();
    QCoreApplication::processEvents();
    for (const auto &[numero, marcado] : {std::pair{impreso, true}, {npre, false}}) {
        SCOPED_TRACE(numero);
        // Looks the budget up in the list by its number and selects its row, as the "Modificar"
        // key works on the selected one.
        for (int f = 0; f < editor.TDBGrid1->rowCount(); ++f)
            if (editor.TDBGrid1->item(f, 0)->text() == QString::number(numero))
                editor.TDBGrid1->setCurrentCell(f, 0);
        editor.fpBtnModificar->click();
        QCoreApplication::processEvents();
        // The box is clear for the printed budget as well: opening one does not load the stored
        // print mark into it. It is only enabled.
        EXPECT_FALSE(editor.Check1->isChecked());
        EXPECT_TRUE(editor.Check1->isEnabled());
        if (!marcado)
            arriba(editor);
        editor.fpBtnSalir->click();
    }
}

// An opened budget shows each line's article as it is now, not the text
// stored with the line ("Articulo Borrado" for an article gone), and a line
// stored without a kind as "O".
TEST_P(PresupuestosTest, AnOpenedBudgetShowsTheArticlesCurrentDescription)
{
    Presupuesto p = nuevo(QStringLiteral("Eva"));
    // The kind is taken off the second line before saving, which is the case that has to show as
    // "O".
    p.lineas[1].TipoArticulo.clear();
    const qint64 n = graba(p);
    // The stored text really is the old one, so the "Caña" seen in the grid can only come from the
    // article table.
    ASSERT_EQ(LeePresupuesto(t.app(), n)->lineas[0].Producto, QStringLiteral("Artículo 0101"));
    FrmPresupuestos editor(t.app());
    editor.EditaDocumento = QString::number(n);
    editor.show();
    QCoreApplication::processEvents();
    const struct {
        int fila;
        const char *descripcion, *tipo;
    } casos[] = {{0, "Caña", "N"}, {1, "Articulo Borrado", "O"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fila);
        EXPECT_EQ(editor.MshEntrada->item(c.fila, kColDescripcion)->text(), QString::fromUtf8(c.descripcion));
        EXPECT_EQ(editor.MshEntrada->item(c.fila, kColTipo)->text(), QString::fromLatin1(c.tipo));
    }
}

// An older budget table without the moment of the save nor the weekday
// flags: the search screen's opening adds them, every budget stored before
// not repeating, and a second opening changes nothing.
TEST_P(PresupuestosTest, TheSearchAddsTheMissingBudgetColumnsOnceOnOpening)
{
    // Through the program's own session, which then knows the table anew.
    db::Connection &sesion = SesionPrincipal(t.app());
    sesion.execute(QStringLiteral("DROP TABLE presupuesto"));
    // The table as it was before the four columns checked below existed. The rows inserted into it
    // therefore start without a moment, repeats, invoicing mark or revision.
    sesion.execute(QStringLiteral("CREATE TABLE presupuesto (npre int PRIMARY KEY, NombreCliente varchar(100), "
                                "DniCliente varchar(20), Telefono varchar(50), Fecha date, Hora varchar(5), "
                                "Operador varchar(50), Observaciones varchar(255), base float, IVa float, total float, "
                                "IvaIncluido int, Cerrado int, impreso int, DocAsociado varchar(50))"));
    for (int n : {4, 7})
        db().execute(QStringLiteral("INSERT INTO presupuesto (npre, NombreCliente, DniCliente, Fecha, Hora, total, "
                                    "IvaIncluido, Cerrado, impreso, DocAsociado) VALUES (?, 'Viejo', '0', ?, '10:00', 5, 1, 0, 0, '0')"),
                     {n, QDate(2024, 3, 5)});
    // Lists which of the four columns exist at this moment. It is asked before the screen opens,
    // to be sure they are missing, and again afterwards.
    const auto columnas = [this] {
        QStringList l;
        for (const char *c : {"FechaHora", "SeRepite", "PreparadoFacturar", "Revision"})
            if (ExisteCampoEnTabla(t.app(), QLatin1String(c), QStringLiteral("presupuesto")))
                l << QLatin1String(c);
        return l;
    };
    ASSERT_TRUE(columnas().isEmpty());
    // Opens the search on the clock's day and gives the number of budgets listed. Both old budgets
    // are dated on that day, so 2 also shows that they can be read once the columns are added.
    const auto abre = [this] {
        FrmBuscaPresupuesto busca(t.app());
        busca.show();
        QCoreApplication::processEvents();
        return busca.listados().size();
    };
    EXPECT_EQ(abre(), 2);
    EXPECT_EQ(columnas(), (QStringList{"FechaHora", "SeRepite", "PreparadoFacturar", "Revision"}));
    EXPECT_EQ(db().query(QStringLiteral("SELECT COUNT(*) AS n FROM presupuesto WHERE SeRepite = '0#0#0#0#0#0#0'"))
                  .integer(QStringLiteral("n")),
              2);
    // One budget is given a repeat between the two openings. If the second opening filled in the
    // flags again, this Monday would be back at 0.
    db().execute(QStringLiteral("UPDATE presupuesto SET SeRepite = '1#0#0#0#0#0#0' WHERE npre = 7"));
    EXPECT_EQ(abre(), 2);
    EXPECT_EQ(db().query(QStringLiteral("SELECT SeRepite FROM presupuesto WHERE npre = 7")).text(QStringLiteral("SeRepite")),
              QStringLiteral("1#0#0#0#0#0#0"));
}

// The parameterised tests above only run once their suite is instantiated, which this does for the
// database engines. The two plain tests at the top need no database and run without it.
TPV_ENGINE_TEST_SUITE(PresupuestosTest);

} // namespace
