// The order grid of the sales screen filled from LineasTicket, without a
// database: rows, number texts, colours, underline, totals, row marker and
// the scroll and enlarge keys.
#include "sales/frm_ventas_tactil_super.h"

#include "printing/totales_iva.h"
#include "printing/visor_totales.h"
#include "orders/curso_actual.h"
#include "platform/dialog_service.h"
#include "platform/vb_format.h"
#include "sales/total_mesa.h"
#include "state/catalogo_cobros.h"
#include "state/estado_pantalla_ventas.h"
#include "core/venta_abierta.h"
#include "state/parametros_pantalla_ventas.h"
#include "platform/device_ports.h"
#include "state/ajustes_dispositivos.h"
#include "support/pseudo_terminal.h"
#include "support/test_app.h"
#include "ui/touch_button.h"

#include <QDataStream>
#include <functional>
#include <map>
#include <QHeaderView>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

using tpv::LineaTicket;

LineaTicket linea(const QString &descripcion, double cantidad, double punitario, double precio)
{
    LineaTicket l;
    l.Descripcion = descripcion;
    l.Cantidad = cantidad;
    l.Punitario = punitario;
    l.Precio = precio;
    l.Grupo = QStringLiteral("0");
    return l;
}

class GridPedidoScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        t->state<tpv::CursoActual>().ListaTiposPlatos = {tpv::TipoPlato{},
                                                     tpv::TipoPlato{QStringLiteral("1"), QStringLiteral("Primeros"),
                                                                    QStringLiteral("255")},
                                                     tpv::TipoPlato{QStringLiteral("2"), QStringLiteral("Segundos"),
                                                                    QStringLiteral("65280")}};
        venta().PonMesaActual(QStringLiteral("1"));
        screen = std::make_unique<tpv::FrmVentasTactilSuper>(t.app());
    }

    tpv::EstadoVenta &venta() { return t->state<tpv::EstadoVenta>(); }
    tpv::EstadoPantallaVentas &pantalla() { return t->state<tpv::EstadoPantallaVentas>(); }

    void lineas(const QList<LineaTicket> &ls)
    {
        venta().SustituyeLineas(QList<LineaTicket>{LineaTicket{}} + ls);
        venta().PonSiguienteLinea(qint32(ls.size() + 1));
    }

    // The screen shown with `n` plain lines in its grid. The screen's own
    // load on show finds no database here: its notices are let pass, and the
    // grid is filled after it.
    void muestraConLineas(int n)
    {
        QList<LineaTicket> ls;
        for (int i = 1; i <= n; ++i)
            ls << linea(QStringLiteral("Línea %1").arg(i), 1, 1, 1);
        static_cast<tpv::platform::ScriptedDialogs &>(t.app().dialogs()).setFailureHandler([](const QString &) {});
        screen->show();
        lineas(ls);
        screen->Cargagrid();
    }

    QString celda(int fila, int columna) const
    {
        const QTableWidgetItem *item = screen->Prueba->item(fila, columna);
        return item ? item->text() : QString();
    }
    const QTableWidgetItem *descripcion(int fila) const { return screen->Prueba->item(fila, 1); }

    tpv::test::TestApp t;
    std::unique_ptr<tpv::FrmVentasTactilSuper> screen;
};

TEST_F(GridPedidoScreen, RowsShowTheLinesWithTheirColoursAndTheTotal)
{
    LineaTicket cana = linea(QStringLiteral("Caña"), 2, 1.5, 3);
    LineaTicket chuleton = linea(QStringLiteral("Chuletón"), 1.255, 10, 12.55);
    chuleton.Grupo = QStringLiteral("1");
    chuleton.Calificador1 = 3;
    chuleton.Cocina = true;
    LineaTicket billar = linea(QStringLiteral("Billar"), 0, 0, 0);
    billar.TipoArticulo = QStringLiteral("J");
    billar.Cocina = true;
    billar.Grupo = QStringLiteral("9");  // not among the course types
    billar.Calificador5 = 2;
    billar.FechaHora = QStringLiteral("05/03/2024-10:00");
    LineaTicket segundo = linea(QStringLiteral("Merluza"), 1, 14, 14);
    segundo.Grupo = QStringLiteral("2");
    segundo.Calificador2 = 4;  // only the first and fifth qualifiers underline
    lineas({cana, chuleton, billar, segundo});

    screen->Cargagrid();

    ASSERT_EQ(screen->Prueba->rowCount(), 10);
    EXPECT_EQ(screen->Prueba->columnCount(), 7);
    EXPECT_EQ(celda(1, 1), QStringLiteral("Caña"));
    EXPECT_EQ(celda(1, 2), QStringLiteral("2,00"));
    EXPECT_EQ(celda(1, 3), QStringLiteral("3,00"));
    EXPECT_EQ(celda(1, 4), QStringLiteral("2,00"));
    EXPECT_EQ(celda(1, 5), QStringLiteral("1,50"));
    EXPECT_EQ(celda(1, 6), QStringLiteral("3,00"));
    EXPECT_EQ(celda(1, 0), QString());
    EXPECT_EQ(descripcion(1)->background().style(), Qt::NoBrush);  // course "0": untouched
    EXPECT_EQ(descripcion(1)->foreground().color(), QColor(0, 0, 0));
    EXPECT_FALSE(descripcion(1)->font().underline());

    EXPECT_EQ(celda(2, 2), QStringLiteral("1,255"));
    EXPECT_EQ(descripcion(2)->background().color(), QColor(255, 0, 0));
    EXPECT_EQ(descripcion(2)->foreground().color(), QColor(0, 128, 0));  // sent to the kitchen
    EXPECT_TRUE(descripcion(2)->font().underline());

    EXPECT_EQ(descripcion(3)->background().color(), QColor(255, 255, 128));  // unknown course
    EXPECT_EQ(descripcion(3)->foreground().color(), QColor(255, 0, 0));    // time-charged wins over sent
    EXPECT_TRUE(descripcion(3)->font().underline());

    EXPECT_EQ(descripcion(4)->background().color(), QColor(0, 255, 0));
    EXPECT_FALSE(descripcion(4)->font().underline());
    for (int fila = 5; fila < 10; ++fila)
        EXPECT_EQ(celda(fila, 1), QString()) << fila;

    EXPECT_EQ(screen->LblTotal->text(), QStringLiteral("29,55"));
    EXPECT_EQ(screen->Label10->text(), QStringLiteral("29,55"));
    // The last coloured line's course is left as the current one.
    EXPECT_EQ(t->state<tpv::CursoActual>().GrupoPlatoActual, QStringLiteral("2"));
    EXPECT_EQ(t->state<tpv::CursoActual>().DescripcionPlatoActual, QStringLiteral("Segundos"));
}

TEST_F(GridPedidoScreen, AnEmptyTableShowsTheHeadingsAndNineBlankRows)
{
    lineas({});
    screen->Cargagrid();
    EXPECT_EQ(screen->Prueba->rowCount(), 10);
    EXPECT_EQ(screen->LblTotal->text(), QStringLiteral("0,00"));
    EXPECT_EQ(celda(0, 1), QStringLiteral("Descripción"));
    EXPECT_EQ(screen->Prueba->horizontalHeaderItem(5)->text(), QStringLiteral("P.Unit"));
}

// Every cell of the grid as its stored roles (nothing where no cell is).
QList<QByteArray> celdasGrid(const QTableWidget *grid)
{
    QList<QByteArray> celdas;
    for (int f = 0; f < grid->rowCount(); ++f)
        for (int c = 0; c < grid->columnCount(); ++c) {
            QByteArray bytes;
            if (const QTableWidgetItem *item = grid->item(f, c)) {
                QDataStream out(&bytes, QIODevice::WriteOnly);
                out << *item << int(item->flags());
            }
            celdas << bytes;
        }
    return celdas;
}

TEST_F(GridPedidoScreen, AGridEmptiedAfterASaleIsTheGridOfAFreshScreen)
{
    QList<LineaTicket> ls;
    for (int i = 1; i <= 12; ++i) {
        LineaTicket l = linea(QStringLiteral("Línea %1").arg(i), 1.5, 2, 3);
        l.Grupo = QStringLiteral("1");
        l.Calificador1 = 1;
        l.Cocina = true;
        ls << l;
    }
    lineas(ls);
    screen->Cargagrid();
    pantalla().LineaActual = 4;
    screen->Colocacursor();
    ASSERT_TRUE(screen->Prueba->currentIndex().isValid());
    ASSERT_FALSE(screen->Prueba->selectionModel()->selectedIndexes().isEmpty());

    lineas({});
    screen->Cargagrid();

    tpv::FrmVentasTactilSuper nueva(t.app());
    nueva.Cargagrid();
    EXPECT_EQ(screen->Prueba->rowCount(), 10);
    EXPECT_EQ(celdasGrid(screen->Prueba), celdasGrid(nueva.Prueba));
    EXPECT_FALSE(screen->Prueba->currentIndex().isValid());
    EXPECT_TRUE(screen->Prueba->selectionModel()->selectedIndexes().isEmpty());
    EXPECT_EQ(screen->Prueba->horizontalHeader()->sizeHint(), nueva.Prueba->horizontalHeader()->sizeHint());
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(screen->Prueba->columnWidth(c), nueva.Prueba->columnWidth(c)) << c;
        EXPECT_EQ(screen->Prueba->isColumnHidden(c), nueva.Prueba->isColumnHidden(c)) << c;
    }
    EXPECT_TRUE(screen->Prueba->isRowHidden(0));
    EXPECT_EQ(screen->LblTotal->text(), QStringLiteral("0,00"));
}

// Each way a cell is written (a full fill, a line added, the row marker,
// the headings laid out again, a change made on the grid from outside)
// leaves nothing of it behind once the grid is filled with fewer lines or
// emptied: every cell is the cell of a fresh screen filled the same way.
TEST_F(GridPedidoScreen, AFillWithFewerLinesOrNoneLeavesNoCellOfTheOneBefore)
{
    const auto vistosa = [](int i) {
        LineaTicket l = linea(QStringLiteral("Línea %1").arg(i), 1.255 * i, 2, 2.51 * i);
        l.Grupo = QString::number(1 + i % 2);
        l.Calificador1 = i % 2;
        l.Calificador5 = 1;
        l.Cocina = i % 3 == 0;
        l.TipoArticulo = i == 2 ? QStringLiteral("J") : QStringLiteral("N");
        return l;
    };
    const auto comoNueva = [&](const QList<LineaTicket> &ls) {
        tpv::FrmVentasTactilSuper nueva(t.app());
        lineas(ls);
        nueva.Cargagrid();
        return celdasGrid(nueva.Prueba);
    };
    const QList<QList<LineaTicket>> despues = {{vistosa(7), linea(QStringLiteral("Agua"), 1, 1, 1)}, {}};
    for (const int antes : {5, 12})
        for (const QList<LineaTicket> &siguiente : despues) {
            SCOPED_TRACE(testing::Message() << antes << " lines, then " << siguiente.size());
            QList<LineaTicket> ls;
            for (int i = 1; i < antes; ++i)
                ls << vistosa(i);
            lineas(ls);
            screen->Cargagrid();
            // The last one comes as a line added, the marker on it.
            venta().AnadeAlFinal(vistosa(antes));
            screen->CargaLineaEnGrid();
            pantalla().LineaActual = antes;
            screen->Colocacursor();
            screen->DimensionarGrid();
            screen->Prueba->item(1, 4)->setBackground(QColor(1, 2, 3));
            screen->Prueba->item(9, 6)->setText(QStringLiteral("fuera"));
            screen->Prueba->setItem(8, 0, new QTableWidgetItem(QStringLiteral("x")));
            ASSERT_EQ(celda(antes, 1), QStringLiteral("Línea %1").arg(antes));

            const QList<QByteArray> esperadas = comoNueva(siguiente);
            lineas(siguiente);
            screen->Cargagrid();
            EXPECT_EQ(celdasGrid(screen->Prueba), esperadas);
            // And the emptying after that one too.
            const QList<QByteArray> vacias = comoNueva({});
            lineas({});
            screen->Cargagrid();
            EXPECT_EQ(celdasGrid(screen->Prueba), vacias);
            EXPECT_EQ(screen->Prueba->rowCount(), 10);
        }
}

TEST_F(GridPedidoScreen, TwelveLinesGiveThirteenRows)
{
    QList<LineaTicket> ls;
    for (int i = 1; i <= 12; ++i)
        ls << linea(QStringLiteral("Línea %1").arg(i), 1, 1, 1);
    lineas(ls);
    screen->Cargagrid();
    EXPECT_EQ(screen->Prueba->rowCount(), 13);
    EXPECT_EQ(celda(12, 1), QStringLiteral("Línea 12"));
    EXPECT_EQ(screen->LblTotal->text(), QStringLiteral("12,00"));
}

TEST_F(GridPedidoScreen, NumberTextsFollowTheDecimalsTheScaleAndTheShopMode)
{
    struct Caso {
        double cantidad;
        bool tienda;
        bool peso;
        const char *textoCantidad;
        const char *textoImporte;
    };
    const Caso casos[] = {
        {1, false, false, "1,00", "2,00"},   {1.25, false, false, "1,25", "2,50"},
        {1.255, false, false, "1,255", "2,51"}, {1, true, false, "1,000", "2,00"},
        {0.35, false, true, "0,350", "0,700"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.textoCantidad);
        t->state<tpv::ParametrosPantallaVentas>().EsTienda = c.tienda;
        pantalla().Label7Visible = c.peso;
        lineas({linea(QStringLiteral("Queso"), c.cantidad, 2, tpv::fmt::parseNumber(QString::fromLatin1(c.textoImporte)).value_or(0))});
        screen->Cargagrid();
        EXPECT_EQ(celda(1, 2), QString::fromLatin1(c.textoCantidad));
        EXPECT_EQ(celda(1, 4), QString::fromLatin1(c.textoCantidad));
        EXPECT_EQ(celda(1, 3), QString::fromLatin1(c.textoImporte));
        EXPECT_EQ(celda(1, 5), QStringLiteral("2,00"));
    }
}

TEST_F(GridPedidoScreen, ColumnWidthsFollowTheShopMode)
{
    screen->DimensionarGrid();
    EXPECT_EQ(screen->Prueba->columnWidth(4), 47);  // 700 twips
    EXPECT_EQ(screen->Prueba->columnWidth(6), 53);  // 800 twips
    EXPECT_TRUE(screen->Prueba->isColumnHidden(2));
    EXPECT_TRUE(screen->Prueba->isColumnHidden(3));
    const int anchoGrid = screen->Prueba->width() * 15;
    EXPECT_EQ(screen->Prueba->columnWidth(1), qRound((anchoGrid - 280 - 2200 - 200) / 15.0));
    EXPECT_EQ(Qt::Alignment(screen->Prueba->item(0, 1)->textAlignment()), Qt::AlignCenter);
    EXPECT_NE(Qt::Alignment(screen->Prueba->item(0, 5)->textAlignment()), Qt::AlignCenter);

    t->state<tpv::ParametrosPantallaVentas>().EsTienda = true;
    screen->DimensionarGrid();
    for (int c = 4; c <= 6; ++c)
        EXPECT_EQ(screen->Prueba->columnWidth(c), 60) << c;  // 900 twips
}

TEST_F(GridPedidoScreen, ANewLineIsWrittenIntoItsRowAndTheTotalFollows)
{
    QList<LineaTicket> ls;
    for (int i = 1; i <= 9; ++i)
        ls << linea(QStringLiteral("Línea %1").arg(i), 1, 1, 1);
    lineas(ls);
    screen->Cargagrid();
    ASSERT_EQ(screen->Prueba->rowCount(), 10);

    // The line is stored at SiguienteLinea; the row is added.
    LineaTicket nueva = linea(QStringLiteral("Café"), 1, 1.2, 1.2);
    nueva.Calificador1 = 1;
    venta().AnadeAlFinal(nueva);
    screen->CargaLineaEnGrid();
    EXPECT_EQ(screen->Prueba->rowCount(), 11);
    EXPECT_EQ(celda(10, 1), QStringLiteral("Café"));
    EXPECT_EQ(celda(10, 6), QStringLiteral("1,20"));
    EXPECT_TRUE(descripcion(10)->font().underline());
    EXPECT_EQ(screen->LblTotal->text(), QStringLiteral("10,20"));

    // A caller that already moved SiguienteLinea on gets its last line written.
    venta().PonSiguienteLinea(11);
    venta().AnadeAlFinal(linea(QStringLiteral("Agua"), 1, 1, 1));
    venta().PonSiguienteLinea(12);
    screen->CargaLineaEnGrid();
    EXPECT_EQ(celda(11, 1), QStringLiteral("Agua"));
    EXPECT_EQ(screen->LblTotal->text(), QStringLiteral("11,20"));
}

TEST_F(GridPedidoScreen, LinesAddedOneByOneLeaveTheGridOfAFullFill)
{
    // Past the tenth line the rows are added; the first rows were emptied
    // by the fill before. Colours, underline and kitchen marks of each kind.
    QList<LineaTicket> ls;
    for (int i = 1; i <= 12; ++i) {
        LineaTicket l = linea(QStringLiteral("Línea %1").arg(i), i % 3 ? 1 : 1.255, 2, i % 3 ? 2 : 2.51);
        l.Grupo = i % 4 == 0 ? QStringLiteral("0") : QString::number(i % 3);
        l.Calificador1 = i % 2;
        l.Calificador5 = i == 5 ? 2 : 0;
        l.Cocina = i % 5 == 0;
        l.TipoArticulo = i == 7 ? QStringLiteral("J") : QStringLiteral("N");
        ls << l;
    }
    lineas({});
    screen->Cargagrid();
    for (qsizetype i = 0; i < ls.size(); ++i) {
        venta().AnadeAlFinal(ls.at(i));
        screen->CargaLineaEnGrid();
        venta().PonSiguienteLinea(qint32(i + 2));
    }

    tpv::FrmVentasTactilSuper llena(t.app());
    lineas(ls);
    llena.Cargagrid();
    EXPECT_EQ(screen->Prueba->rowCount(), 13);
    EXPECT_EQ(celdasGrid(screen->Prueba), celdasGrid(llena.Prueba));
    EXPECT_EQ(screen->LblTotal->text(), llena.LblTotal->text());
    EXPECT_EQ(celda(11, 1), QStringLiteral("Línea 11"));
}

TEST_F(GridPedidoScreen, OnTheShownScreenTheMarkedLineIsTheOnlySelectedRowAndTheCurrentCell)
{
    muestraConLineas(12);
    ASSERT_TRUE(screen->Prueba->isVisible());
    const auto filasElegidas = [&] {
        QList<int> filas;
        for (const QModelIndex &i : screen->Prueba->selectionModel()->selectedIndexes())
            if (!filas.contains(i.row()))
                filas << i.row();
        return filas;
    };
    for (const int marcada : {4, 11, 12, 1}) {
        SCOPED_TRACE(marcada);
        pantalla().LineaActual = marcada;
        screen->Colocacursor();
        EXPECT_EQ(screen->Prueba->currentRow(), marcada);
        EXPECT_EQ(screen->Prueba->currentColumn(), 0);
        EXPECT_EQ(filasElegidas(), QList<int>{marcada});
        EXPECT_EQ(screen->Prueba->selectionModel()->selectedIndexes().size(), 7);
        EXPECT_EQ(celda(marcada, 0), QStringLiteral("#"));
        EXPECT_TRUE(screen->Prueba->testAttribute(Qt::WA_InputMethodEnabled));
    }
    // The eleventh line is scrolled into the grid's view.
    pantalla().LineaActual = 11;
    screen->Colocacursor();
    const int arriba = screen->Prueba->rowAt(0);
    const int abajo = screen->Prueba->rowAt(screen->Prueba->viewport()->height() - 1);
    EXPECT_GE(arriba, 1);
    EXPECT_LE(arriba, 11);
    EXPECT_TRUE(abajo == -1 || abajo >= 11) << abajo;
}

// The rows of lines wholly in the grid's view.
QList<int> filasALaVista(const QTableWidget &grid, int lineas)
{
    QList<int> vistas;
    for (int f = 1; f <= lineas; ++f) {
        const QRect r = grid.visualRect(grid.model()->index(f, 1));
        if (!grid.isRowHidden(f) && r.isValid() && r.top() >= 0 && r.bottom() < grid.viewport()->height())
            vistas << f;
    }
    return vistas;
}

// Lines added one by one by the screen's own steps stay in sight as many as
// fit, the newest always among them, with no empty rows above it.
TEST_F(GridPedidoScreen, LinesAddedOneByOneStayInSightTheNewestAmongThem)
{
    muestraConLineas(0);
    ASSERT_TRUE(screen->Prueba->isVisible());
    for (int n = 1; n <= 14; ++n) {
        SCOPED_TRACE(n);
        venta().AnadeAlFinal(linea(QStringLiteral("Línea %1").arg(n), 1, 1, 1));
        screen->CargaLineaEnGrid();
        venta().PonSiguienteLinea(qint32(n + 1));
        pantalla().LineaActual = n;
        screen->Colocacursor();
        screen->Cargagrid();
        const int caben = screen->Prueba->viewport()->height() / screen->Prueba->rowHeight(1);
        ASSERT_GE(caben, 5);  // five lines of a table in sight at once
        const QList<int> vistas = filasALaVista(*screen->Prueba, n);
        ASSERT_FALSE(vistas.isEmpty());
        EXPECT_EQ(vistas.last(), n);
        EXPECT_EQ(vistas.size(), qMin(n, caben));
    }
}

// The marker's row becomes current without an editor opened on its cell;
// a grid told to edit on a change of current cell still does.
TEST_F(GridPedidoScreen, TheMarkedCellOpensAnEditorOnlyWhenTheGridsTriggersAskForOne)
{
    muestraConLineas(3);
    QTableWidget *grid = screen->Prueba;
    const auto editor = [&](int fila) { return grid->indexWidget(grid->model()->index(fila, 0)); };
    pantalla().LineaActual = 1;
    screen->Colocacursor();
    pantalla().LineaActual = 2;
    screen->Colocacursor();
    EXPECT_EQ(editor(2), nullptr);

    grid->setEditTriggers(QAbstractItemView::CurrentChanged);
    pantalla().LineaActual = 3;
    screen->Colocacursor();
    EXPECT_EQ(grid->currentRow(), 3);
    EXPECT_NE(editor(3), nullptr);
}

// The table's total the grid shows is the payment's total of its lines,
// with VAT included or added, with and without the surcharge, over rates
// known and unknown and amounts with fractions of a cent.
TEST_F(GridPedidoScreen, TheTablesTotalIsThePaymentsTotalOfItsLines)
{
    auto &tipos = t->state<tpv::CatalogoCobros>().ListaTiposIva;
    tipos = {tpv::GrupoIva{}, tpv::GrupoIva{10, QStringLiteral("IVA 10"), 1.4},
             tpv::GrupoIva{21, QStringLiteral("IVA 21"), 5.2}};
    const auto conIva = [](LineaTicket l, double iva) {
        l.IvaArticulo = iva;
        return l;
    };
    const QList<LineaTicket> ls = {conIva(linea(QStringLiteral("a"), 3, 0.335, 1.005), 10),
                                   conIva(linea(QStringLiteral("b"), 1, 2.675, 2.675), 21),
                                   conIva(linea(QStringLiteral("c"), 7, 0.33, 2.31), 21),
                                   conIva(linea(QStringLiteral("d"), 1, 9.99, 9.99), 4)};
    struct Caso {
        bool incluido;
        bool recargo;
    };
    for (const Caso c : {Caso{true, false}, Caso{true, true}, Caso{false, false}, Caso{false, true}}) {
        SCOPED_TRACE(testing::Message() << c.incluido << c.recargo);
        lineas(ls);
        venta().PonIvaMesa(venta().MesaActual, c.incluido, venta().DesactivaIvaMesa);
        venta().PonAplicaRecargoEquivalencia(c.recargo);
        // The text form reads the table's flag as given and leaves the
        // lines and the label as they are.
        pantalla().LblTotalSubrayado = c.incluido;
        const QString texto = tpv::DameTotalTexto(t.app(), c.incluido);
        EXPECT_DOUBLE_EQ(venta().LineasTicket.at(1).Precio, 1.005);
        EXPECT_EQ(pantalla().LblTotalSubrayado, c.incluido);
        const tpv::Centimos total = tpv::DameTotalMesa(t.app(), venta().MesaActual);
        EXPECT_EQ(texto, tpv::FormateaCentimos(total));
        const auto pago = tpv::CalculaTotales(
            tpv::EntradaTotalesLineas(t.app(), venta().LineasTicket, &LineaTicket::Precio, c.incluido, 0));
        EXPECT_EQ(total, pago.total);
        EXPECT_EQ(pantalla().LblTotalSubrayado, !c.incluido);
        if (c.incluido && !c.recargo) {
            EXPECT_EQ(total, 1599);
        }
    }
}

// After a fill the customer display shows the table's total, but only a
// total above 0: a table of nothing or of refunds leaves it as it was.
TEST_F(GridPedidoScreen, AFillShowsOnlyATotalAboveZeroOnTheCustomerDisplay)
{
    tpv::test::PseudoTerminal visor;
    ASSERT_TRUE(visor.isValid());
    t->machineSettings().saveSetting(QStringLiteral("ZeltRestaurantes"), QLatin1String(tpv::platform::kPortsSection),
                                     QStringLiteral("COM4"), visor.slavePath());
    auto &aj = t->state<tpv::AjustesDispositivos>();
    aj.VisorActivo = true;
    aj.PuertoVisor = QStringLiteral("COM4");
    aj.TipoVisor = QStringLiteral("0");
    const struct {
        const char *nombre;
        QList<LineaTicket> lineas;
        const char *total;  // what the display shows; "" nothing written
    } casos[] = {
        {"positivo", {linea(QStringLiteral("Caña"), 2, 6.25, 12.5)}, "12,50"},
        {"sin lineas", {}, ""},
        {"cero", {linea(QStringLiteral("Invitación"), 1, 0, 0)}, ""},
        {"devolucion", {linea(QStringLiteral("Caña"), -2, 1.5, -3)}, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        lineas(c.lineas);
        screen->Cargagrid();
        const QByteArray escrito = visor.readFromDevice(80, 300);
        if (*c.total) {
            const QByteArray linea = QByteArray(c.total).leftJustified(40, ' ');
            EXPECT_TRUE(escrito.contains(linea)) << escrito.constData();
        } else {
            EXPECT_TRUE(escrito.isEmpty()) << escrito.constData();
        }
    }
}

// The total label is underlined while the table's prices exclude VAT (the
// place's flag turned by the table's), on each of the grid's three fills,
// and plain again once they include it.
TEST_F(GridPedidoScreen, TheTotalLabelIsUnderlinedWhileTheTablesPricesExcludeVat)
{
    struct Caso {
        bool ivaLugar;
        bool desactiva;
        bool subrayado;
        const char *total;
    };
    const std::function<void(tpv::FrmVentasTactilSuper &)> rellenos[] = {
        [](tpv::FrmVentasTactilSuper &s) { s.Cargagrid(); },
        [](tpv::FrmVentasTactilSuper &s) { s.cargagrid2(); },
        [](tpv::FrmVentasTactilSuper &s) { s.CargaLineaEnGrid(); },
    };
    auto &tipos = t->state<tpv::CatalogoCobros>().ListaTiposIva;
    tipos = {tpv::GrupoIva{}, tpv::GrupoIva{21, QStringLiteral("IVA 21"), 5.2}};
    LineaTicket l = linea(QStringLiteral("a"), 1, 10, 10);
    l.IvaArticulo = 21;
    for (int r = 0; r < 3; ++r)
        for (const Caso c : {Caso{true, false, false, "10,00"}, Caso{true, true, true, "12,10"},
                             Caso{false, false, true, "12,10"}, Caso{false, true, false, "10,00"}}) {
            SCOPED_TRACE(testing::Message() << r << c.ivaLugar << c.desactiva);
            lineas({l});
            venta().PonIvaMesa(venta().MesaActual, c.ivaLugar, c.desactiva);
            rellenos[r](*screen);
            EXPECT_EQ(screen->LblTotal->text(), QString::fromLatin1(c.total));
            EXPECT_EQ(screen->LblTotal->font().underline(), c.subrayado);
            EXPECT_EQ(screen->Label10->text(), QString::fromLatin1(c.total));
        }
}

TEST_F(GridPedidoScreen, TheHeadingBarKeepsTheSizeItsHeadingsFontAndSectionsGiveIt)
{
    QHeaderView *cabecera = screen->Prueba->horizontalHeader();
    // Measured afresh by the bar itself, with nothing kept.
    const auto medida = [&] { return cabecera->QHeaderView::sizeHint(); };
    const QTableWidget nacida;
    EXPECT_EQ(cabecera->sectionsClickable(), nacida.horizontalHeader()->sectionsClickable());
    EXPECT_EQ(cabecera->highlightSections(), nacida.horizontalHeader()->highlightSections());

    lineas({linea(QStringLiteral("Caña"), 1, 1, 1)});
    screen->Cargagrid();
    EXPECT_EQ(cabecera->sizeHint(), medida());
    venta().AnadeAlFinal(linea(QStringLiteral("Vino"), 1, 2, 2));
    screen->CargaLineaEnGrid();
    EXPECT_EQ(cabecera->sizeHint(), medida());

    QFont grande = screen->Prueba->font();
    grande.setPointSize(40);
    cabecera->setFont(grande);
    EXPECT_EQ(cabecera->sizeHint(), medida());

    const int altoFuente = cabecera->sizeHint().height();
    screen->Prueba->setHorizontalHeaderItem(5, new QTableWidgetItem(QStringLiteral("P.\nUnit\n€")));
    EXPECT_EQ(cabecera->sizeHint(), medida());
    EXPECT_GT(cabecera->sizeHint().height(), altoFuente);
    screen->Prueba->setColumnHidden(5, true);
    EXPECT_EQ(cabecera->sizeHint(), medida());
    screen->DimensionarGrid();
    EXPECT_EQ(cabecera->sizeHint(), medida());
}

TEST_F(GridPedidoScreen, TheMarkerMovesWithTheScrollKeysWithinTheLines)
{
    lineas({linea(QStringLiteral("A"), 1, 1, 1), linea(QStringLiteral("B"), 1, 1, 1), linea(QStringLiteral("C"), 1, 1, 1)});
    screen->Cargagrid();
    pantalla().LineaActual = 3;
    screen->Colocacursor();
    EXPECT_EQ(celda(3, 0), QStringLiteral("#"));
    EXPECT_EQ(screen->Prueba->currentRow(), 3);

    t->state<tpv::TotalesPantallaVentas>().FpbTotalVisible = true;
    screen->cmdarriba_click();
    EXPECT_EQ(pantalla().LineaActual, 2);
    EXPECT_EQ(celda(3, 0), QString());
    EXPECT_EQ(celda(2, 0), QStringLiteral("#"));
    EXPECT_FALSE(t->state<tpv::TotalesPantallaVentas>().FpbTotalVisible);

    screen->cmdarriba_click();
    screen->cmdarriba_click();  // on line 1 nothing moves
    EXPECT_EQ(pantalla().LineaActual, 1);
    EXPECT_EQ(celda(1, 0), QStringLiteral("#"));

    for (int i = 0; i < 4; ++i)
        screen->cmdabajo_click();  // stops on the last line
    EXPECT_EQ(pantalla().LineaActual, 3);
    EXPECT_EQ(celda(3, 0), QStringLiteral("#"));
    EXPECT_EQ(celda(2, 0), QString());
    EXPECT_EQ(screen->Prueba->currentRow(), 3);
}

TEST_F(GridPedidoScreen, TheEnlargeKeyPressedTwiceRestoresTheGrid)
{
    muestraConLineas(3);
    // The strip right of the last column shows the grid's background: light
    // grey while enlarged, dark grey in the normal state; a line's cell
    // keeps its own colour in both.
    QTableWidget *grid = screen->Prueba;
    const auto colores = [&] {
        const QImage imagen = grid->viewport()->grab().toImage();
        const QRect celda = grid->visualItemRect(grid->item(2, 1));
        return std::pair{imagen.pixelColor(imagen.width() - 2, celda.center().y()),
                         imagen.pixelColor(celda.left() + 3, celda.center().y())};
    };
    const auto [fueraAntes, celdaAntes] = colores();
    EXPECT_EQ(fueraAntes, QColor(28, 28, 28));

    const QRect antes = grid->geometry();
    screen->Command9_Click();
    EXPECT_GT(grid->height(), antes.height());
    EXPECT_EQ(screen->Command9->property("Tag").toString(), QStringLiteral("x"));
    EXPECT_EQ(colores(), std::pair(QColor(224, 224, 224), celdaAntes));

    screen->Command9_Click();
    EXPECT_EQ(grid->geometry(), antes);
    EXPECT_TRUE(screen->Command9->property("Tag").toString().isEmpty());
    EXPECT_EQ(colores(), std::pair(QColor(28, 28, 28), celdaAntes));
}


// A key of the screen that hides the sale's total key hides the key itself
// and stops its clock, not only its flag and the customer display.
TEST_F(GridPedidoScreen, TheGridAndCourseKeysHideTheTotalKeyAndStopItsClock)
{
    const std::vector<std::pair<const char *, std::function<void()>>> teclas = {
        {"arriba", [&] { screen->cmdarriba_click(); }},
        {"abajo", [&] { screen->cmdabajo_click(); }},
        {"grupos", [&] {
             t.dialogs().expect(QStringLiteral("FrmPlatos"), [](QDialog &d) { d.reject(); });
             screen->CmdGrupos->click();
         }},
    };
    for (const auto &[tecla, pulsa] : teclas) {
        SCOPED_TRACE(tecla);
        muestraConLineas(0);
        screen->MuestraFpbTotal(true);
        ASSERT_TRUE(screen->FpbTotal->isVisible());
        ASSERT_TRUE(screen->Timer2->isActive());
        pulsa();
        EXPECT_FALSE(t->state<tpv::TotalesPantallaVentas>().FpbTotalVisible);
        EXPECT_FALSE(screen->FpbTotal->isVisible());
        EXPECT_FALSE(screen->Timer2->isActive());
    }
}

TEST_F(GridPedidoScreen, UnderTheTotalKeyTheGridIsFilledUnpaintedAndRepaintsWhenTheKeyLeaves)
{
    // Each way the sale's total key leaves the grid it covers.
    const std::vector<std::pair<const char *, std::function<void()>>> salidas = {
        {"pulsada", [&] { screen->FpbTotal_Click(); }},
        {"su reloj", [&] { screen->Timer2_Timer(); }},
        {"ocultada", [&] { screen->MuestraFpbTotal(false); }},
        {"movida", [&] { screen->FpbTotal->move(screen->FpbTotal->pos() + QPoint(0, 5)); }},
    };
    for (const auto &[como, sale] : salidas) {
        SCOPED_TRACE(como);
        // After a sale the table is empty: the key shows over it while the
        // next sale's first lines go in (a table with lines never gets it).
        muestraConLineas(0);
        const QPoint sitio = screen->FpbTotal->pos();
        EXPECT_TRUE(screen->Prueba->updatesEnabled());
        screen->MuestraFpbTotal(true);
        ASSERT_TRUE(screen->FpbTotal->isVisible());
        venta().AnadeAlFinal(linea(QStringLiteral("Vino"), 1, 2, 2));
        screen->Cargagrid();
        EXPECT_EQ(celda(1, 1), QStringLiteral("Vino"));
        EXPECT_FALSE(screen->Prueba->updatesEnabled());
        EXPECT_FALSE(screen->Prueba->viewport()->updatesEnabled());
        sale();
        EXPECT_TRUE(screen->Prueba->updatesEnabled());
        EXPECT_TRUE(screen->Prueba->viewport()->updatesEnabled());
        screen->MuestraFpbTotal(false);
        screen->FpbTotal->move(sitio);
    }
    // A grid the key does not cover is repainted as it is filled.
    muestraConLineas(2);
    EXPECT_TRUE(screen->Prueba->updatesEnabled());
    EXPECT_TRUE(screen->Prueba->viewport()->updatesEnabled());
}

// Counts the paint events of the widgets it watches.
class CuentaPintados : public QObject
{
public:
    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() == QEvent::Paint) {
            ++veces[objeto];
            zonas[objeto] += static_cast<QPaintEvent *>(evento)->region();
        }
        return QObject::eventFilter(objeto, evento);
    }
    std::map<QObject *, int> veces;
    std::map<QObject *, QRegion> zonas;
};

TEST_F(GridPedidoScreen, AFillRepaintsTheCellsAndLeavesTheHeadingBarAsItStands)
{
    muestraConLineas(2);
    QCoreApplication::processEvents();
    QHeaderView *cabecera = screen->Prueba->horizontalHeader();
    const QSize medida = cabecera->sizeHint();
    int titulosEscritos = 0;
    QObject::connect(screen->Prueba->model(), &QAbstractItemModel::headerDataChanged,
                     [&] { ++titulosEscritos; });
    CuentaPintados cuenta;
    cabecera->viewport()->installEventFilter(&cuenta);
    cabecera->installEventFilter(&cuenta);
    screen->Prueba->viewport()->installEventFilter(&cuenta);

    venta().AnadeAlFinal(linea(QStringLiteral("Vino"), 1, 2, 2));
    venta().PonSiguienteLinea(4);
    screen->Cargagrid();
    QCoreApplication::processEvents();

    EXPECT_EQ(celda(3, 1), QStringLiteral("Vino"));
    EXPECT_GT(cuenta.veces[screen->Prueba->viewport()], 0);
    // The bar repaints at most the heading of the column the current cell
    // comes to (it is highlighted), never the whole bar.
    EXPECT_EQ(cuenta.veces[cabecera], 0);
    const QRect pintada = cuenta.zonas[cabecera->viewport()].boundingRect();
    EXPECT_LE(pintada.width(), screen->Prueba->columnWidth(1));
    EXPECT_EQ(titulosEscritos, 0);
    for (int c = 1; c <= 3; ++c) {
        ASSERT_NE(screen->Prueba->horizontalHeaderItem(c), nullptr);
        EXPECT_EQ(screen->Prueba->horizontalHeaderItem(c)->textAlignment(), int(Qt::AlignCenter));
    }
    EXPECT_EQ(screen->Prueba->horizontalHeaderItem(1)->text(), QStringLiteral("Descripción"));
    EXPECT_EQ(cabecera->sizeHint(), medida);
}

// The heading bar as the screen shows it (what was last painted there) and
// as a paint of it now draws it, the description key above it included.
QImage barraEnPantalla(QHeaderView *barra)
{
    QWidget *ventana = barra->window();
    const QRect zona(barra->mapTo(ventana, QPoint(0, 0)), barra->size());
    return barra->screen()->grabWindow(ventana->winId(), zona.x(), zona.y(), zona.width(), zona.height()).toImage();
}
QImage barraPintadaAhora(QHeaderView *barra)
{
    QWidget *ventana = barra->window();
    return ventana->grab(QRect(barra->mapTo(ventana, QPoint(0, 0)), barra->size())).toImage();
}

TEST_F(GridPedidoScreen, AnArticleKeysLineMovesTheSelectedRowWithoutRepaintingTheHeadingBar)
{
    muestraConLineas(3);
    pantalla().LineaActual = 3;
    screen->Colocacursor();
    QCoreApplication::processEvents();
    QHeaderView *barra = screen->Prueba->horizontalHeader();
    CuentaPintados cuenta;
    barra->viewport()->installEventFilter(&cuenta);

    // As the screen answers the article key: the grid filled again (it
    // empties the selection and makes the last line current in the
    // description's column), then the marker on the new line.
    venta().AnadeAlFinal(linea(QStringLiteral("Vino"), 1, 2, 2));
    venta().PonSiguienteLinea(5);
    pantalla().LineaActual = 4;
    screen->Cargagrid();
    screen->Colocacursor();
    QCoreApplication::processEvents();
    barra->viewport()->removeEventFilter(&cuenta);

    EXPECT_EQ(screen->Prueba->currentRow(), 4);
    EXPECT_EQ(cuenta.veces[barra->viewport()], 0);
    EXPECT_EQ(barraEnPantalla(barra), barraPintadaAhora(barra));
}

TEST_F(GridPedidoScreen, TheHeadingBarOnScreenFollowsEveryChangeOfTheGridsSelection)
{
    // Each change is one the bar marks differently (no row, a whole column,
    // a row again, a change undone before the screen is painted) or not at
    // all; after each, the bar on screen is the bar a paint now draws.
    struct Caso {
        const char *nombre;
        std::function<void(QTableWidget *)> cambia;
    };
    const std::vector<Caso> casos = {
        {"ninguna fila", [](QTableWidget *g) { g->clearSelection(); }},
        {"una columna entera", [](QTableWidget *g) { g->selectColumn(1); }},
        {"una fila", [](QTableWidget *g) { g->selectRow(2); }},
        {"otra fila", [](QTableWidget *g) { g->selectRow(3); }},
        {"la columna actual", [](QTableWidget *g) { g->setCurrentCell(3, 4, QItemSelectionModel::NoUpdate); }},
        {"vaciada y vuelta a elegir", [](QTableWidget *g) {
             g->clearSelection();
             g->selectRow(3);
         }},
        {"una columna y vuelta a la fila", [](QTableWidget *g) {
             g->selectColumn(4);
             g->selectRow(3);
         }},
        {"ninguna otra vez", [](QTableWidget *g) { g->clearSelection(); }},
    };
    muestraConLineas(3);
    QCoreApplication::processEvents();
    QHeaderView *barra = screen->Prueba->horizontalHeader();
    ASSERT_TRUE(barra->highlightSections());
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        caso.cambia(screen->Prueba);
        QCoreApplication::processEvents();
        EXPECT_EQ(barraEnPantalla(barra), barraPintadaAhora(barra));
    }
}

// The grid's cells skip the style's measure of their text: what they draw
// is what the style's own drawing of the same cells draws, pixel for pixel
// (a selected row, the current cell, a description that wraps, one too long
// for its rows, an empty cell, amounts).
TEST_F(GridPedidoScreen, TheCellsDrawWhatTheStylesOwnDrawingDraws)
{
    static_cast<tpv::platform::ScriptedDialogs &>(t.app().dialogs()).setFailureHandler([](const QString &) {});
    screen->show();
    lineas({linea(QStringLiteral("Caña"), 1, 1.5, 1.5),
            linea(QStringLiteral("Ración de calamares a la romana con limón y alioli de la casa"), 2, 9.75, 19.5),
            linea(QStringLiteral("Menú del día con primero, segundo, postre, pan, bebida y café o infusión "
                                 "a elegir entre los de la carta"),
                  12, 1234.5, 14814),
            linea(QString(), 1, 0, 0)});
    screen->Cargagrid();
    pantalla().LineaActual = 2;
    screen->Colocacursor();
    QCoreApplication::processEvents();
    QTableWidget *grid = screen->Prueba;
    ASSERT_FALSE(grid->item(2, 1)->text().isEmpty());
    ASSERT_EQ(grid->currentRow(), 2);
    const QImage celdas = grid->viewport()->grab().toImage();

    // The same cells through the style's whole drawing, the text measured.
    QAbstractItemDelegate *propio = grid->itemDelegate();
    auto *plano = new QStyledItemDelegate(grid);
    grid->setItemDelegate(plano);
    EXPECT_EQ(celdas, grid->viewport()->grab().toImage());
    grid->setItemDelegate(propio);
    delete plano;
}

TEST_F(GridPedidoScreen, AFillRepaintsTheRowsItChangesAndNotTheWholeGrid)
{
    // A line added, a line taken away (its row emptied), a line changed.
    struct Caso {
        const char *nombre;
        int lineasAntes;
        std::function<void()> cambia;
        int fila;
    };
    const std::vector<Caso> casos = {
        {"añadida", 3, [&] { venta().AnadeAlFinal(linea(QStringLiteral("Vino"), 1, 2, 2)); }, 4},
        {"quitada", 3, [&] { lineas({linea(QStringLiteral("Línea 1"), 1, 1, 1), linea(QStringLiteral("Línea 2"), 1, 1, 1)}); }, 3},
        {"cambiada", 3, [&] { venta().PonLinea(2, linea(QStringLiteral("Línea 2"), 2, 1, 2)); }, 2},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nombre);
        muestraConLineas(caso.lineasAntes);
        QCoreApplication::processEvents();
        caso.cambia();
        CuentaPintados cuenta;
        QWidget *celdas = screen->Prueba->viewport();
        celdas->installEventFilter(&cuenta);
        screen->Cargagrid();
        QCoreApplication::processEvents();
        celdas->removeEventFilter(&cuenta);

        const QRegion pintada = cuenta.zonas[celdas];
        const QRect fila(0, screen->Prueba->rowViewportPosition(caso.fila), celdas->width(),
                         screen->Prueba->rowHeight(caso.fila));
        const auto cubre = [&](const QRect &r) { return QRegion(r).subtracted(pintada).isEmpty(); };
        EXPECT_TRUE(cubre(fila));
        EXPECT_FALSE(cubre(celdas->rect()));
        // What the cells hold is what a fill of a fresh screen writes.
        tpv::FrmVentasTactilSuper llena(t.app());
        llena.Cargagrid();
        EXPECT_EQ(celdasGrid(screen->Prueba), celdasGrid(llena.Prueba));
    }
}

TEST_F(GridPedidoScreen, AFillLeavesTheLastLineCurrentInViewWithoutRepaintingTheRowsBetween)
{
    // Lines that fit in the grid, and more than it shows (it scrolls) in
    // the rows the grid keeps.
    for (const int antes : {4, 8}) {
        SCOPED_TRACE(antes);
        muestraConLineas(antes);
        QCoreApplication::processEvents();
        QTableWidget *grid = screen->Prueba;
        venta().AnadeAlFinal(linea(QStringLiteral("Vino"), 1, 2, 2));
        venta().PonSiguienteLinea(antes + 2);
        const int ultima = antes + 1;
        CuentaPintados cuenta;
        grid->viewport()->installEventFilter(&cuenta);
        screen->Cargagrid();
        QCoreApplication::processEvents();
        grid->viewport()->removeEventFilter(&cuenta);

        EXPECT_EQ(celda(ultima, 1), QStringLiteral("Vino"));
        EXPECT_EQ(grid->verticalScrollBar()->value() > 0, antes == 8);
        EXPECT_EQ(grid->currentRow(), ultima);
        EXPECT_EQ(grid->currentColumn(), 1);
        // The new line shows whole at the grid's foot or above it.
        const int y = grid->rowViewportPosition(ultima);
        EXPECT_GE(y, 0);
        EXPECT_LE(y + grid->rowHeight(ultima), grid->viewport()->height());
        const QRegion pintada = cuenta.zonas[grid->viewport()];
        EXPECT_FALSE(pintada.intersected(grid->visualItemRect(grid->item(ultima, 1))).isEmpty());
        // Scrolled one row or not at all, the grid is not repainted whole.
        EXPECT_FALSE(QRegion(grid->viewport()->rect()).subtracted(pintada).isEmpty());
        // The rows in view between the first line and the one before the
        // new line changed nothing and are not repainted (a grid scrolled
        // one row moves what it shows).
        for (int fila = 2; fila < antes; ++fila)
            EXPECT_TRUE(pintada.intersected(grid->visualItemRect(grid->item(fila, 1))).isEmpty()) << fila;
        // The grid as a fresh screen's fill leaves it.
        tpv::FrmVentasTactilSuper llena(t.app());
        llena.Cargagrid();
        EXPECT_EQ(celdasGrid(grid), celdasGrid(llena.Prueba));
        EXPECT_EQ(llena.Prueba->currentRow(), ultima);
        EXPECT_EQ(llena.Prueba->currentColumn(), 1);
    }
}

} // namespace
