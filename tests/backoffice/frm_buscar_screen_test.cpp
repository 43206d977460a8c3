// The article search worked by touch: typing waits for the pause before it
// searches (longer for short texts) and a choice takes the pending search,
// the previous and next match keys walk the rows that start with or
// contain the text, and a press on the list shows the article's stock.
#include "backoffice/frm_buscar.h"
#include "backoffice/busqueda_articulos.h"
#include "backoffice/frm_mostrar_ficha_articulo.h"

#include "core/articulos.h"
#include "core/formato.h"
#include "core/mensajes.h"
#include "platform/connection.h"
#include "state/acciones_busqueda_articulos.h"
#include "state/catalogo_listas.h"
#include "state/estado_pantalla_ventas.h"
#include "state/parametros_pantalla_ventas.h"
#include "state/resultados_busqueda.h"
#include "support/test_app.h"
#include "support/test_database.h"
#include "ui/frm_dibujos_mesas.h"
#include "ui/touch_button.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace tpv;

class FrmBuscarScreen : public test::AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        const char *filas[][3] = {{"01", "Ananas", "4"}, {"02", "Banana", "2"}, {"03", "Café", "9"}, {"04", "Anis", "1"}};
        for (const auto &f : filas)
            db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, Stock) VALUES (?, ?, ?)"),
                         {QString::fromLatin1(f[0]), QString::fromUtf8(f[1]), QString::fromLatin1(f[2]).toDouble()});
    }

    // The codes listed, row by row; the empty row a search's list ends
    // with is not one of them.
    QStringList codigos(const FrmBuscar &b)
    {
        QStringList l;
        for (int i = 0; i < b.Buscar->rowCount(); ++i)
            l << b.CodigoFila(i);
        if (!l.isEmpty() && l.last().isEmpty() && !b.Buscar->item(b.Buscar->rowCount() - 1, FrmBuscar::ColDescripcion))
            l.removeLast();
        return l;
    }

    // The codes listed, whatever their order (a list in the database's order).
    QStringList codigosOrdenados(const FrmBuscar &b)
    {
        QStringList l = codigos(b);
        l.sort();
        return l;
    }

    // The text of a column of the row of that code.
    QString celda(const FrmBuscar &b, const QString &codigo, int columna)
    {
        const int fila = int(codigos(b).indexOf(codigo));
        const QTableWidgetItem *i = fila < 0 ? nullptr : b.Buscar->item(fila, columna);
        return i ? i->text() : QStringLiteral("<sin fila>");
    }
};

TEST_P(FrmBuscarScreen, TypingSearchesAfterThePauseAndAChoiceTakesThePendingSearch)
{
    FrmBuscar b(t.app());
    b.show();
    EXPECT_EQ(b.windowTitle(), QStringLiteral("Busca Producto"));
    ASSERT_EQ(b.Buscar->rowCount(), 4);
    QTest::keyClicks(b.TxtBuscar, QStringLiteral("ca"));
    EXPECT_EQ(b.Buscar->rowCount(), 4);  // not yet searched
    EXPECT_TRUE(b.Timer1->isActive());
    EXPECT_EQ(b.Timer1->interval(), 5000);
    QTest::keyClicks(b.TxtBuscar, QStringLiteral("f"));
    EXPECT_EQ(b.Timer1->interval(), 1000);
    QTest::qWait(1200);
    EXPECT_FALSE(b.Timer1->isActive());
    EXPECT_EQ(codigos(b), QStringList{QStringLiteral("03")});

    // The search hands the focus back to the box, wherever it was.
    b.Buscar->setFocus();
    b.TxtBuscar->setText(QStringLiteral("café"));
    QTest::qWait(1200);
    EXPECT_EQ(codigos(b), QStringList{QStringLiteral("03")});
    EXPECT_EQ(b.focusWidget(), b.TxtBuscar);

    // Emptying the box searches nothing; the list stays.
    b.TxtBuscar->clear();
    EXPECT_FALSE(b.Timer1->isActive());
    EXPECT_EQ(codigos(b), QStringList{QStringLiteral("03")});

    // A choice made before the pause: the row of the text typed.
    b.TxtBuscar->setText(QStringLiteral("banana"));
    ASSERT_TRUE(b.Timer1->isActive());
    b.fpAceptar->click();
    EXPECT_EQ(b.Resultado(), QStringLiteral("02"));
    EXPECT_EQ(t->state<ResultadosBusqueda>().CodigoBuscado, QStringLiteral("02"));
    EXPECT_EQ(t->state<EstadoPantallaVentas>().TxtCodigo, QStringLiteral("02"));
}

// Enter in the search box searches at once and chooses nothing: the
// operator sees the rows found. Enter in the list chooses its current row.
TEST_P(FrmBuscarScreen, TheListsWithoutTextHoldTheArticlesForSaleAndTypingFindsEveryOne)
{
    // Anis is not for sale; Ananas is not for sale but bought.
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET Vendible = 0 WHERE Codigo IN ('01', '04')"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET EsCompra = -1 WHERE Codigo IN ('01', '03')"));
    FrmBuscar b(t.app());
    b.show();
    const QStringList vendibles{QStringLiteral("02"), QStringLiteral("03")};
    EXPECT_EQ(codigos(b), vendibles);  // the opening
    // "Solo Compras" on lists what is bought, for sale or not; off, what is for sale.
    b.Command2->click();
    EXPECT_EQ(codigos(b), (QStringList{QStringLiteral("01"), QStringLiteral("03")}));
    b.CmbOrdenar->setCurrentIndex(0);  // the order box keeps the list
    EXPECT_EQ(codigos(b), (QStringList{QStringLiteral("01"), QStringLiteral("03")}));
    b.Command2->click();
    EXPECT_EQ(codigos(b), vendibles);
    // A caller's purchase list as it opens: bought and for sale.
    b.EstamosCompras = true;
    b.Busca();
    EXPECT_EQ(codigos(b), QStringList{QStringLiteral("03")});
    b.EstamosCompras = false;
    // The typed search finds an article not for sale.
    b.TxtBuscar->setText(QStringLiteral("anis"));
    b.Command7->click();
    EXPECT_EQ(codigos(b), QStringList{QStringLiteral("04")});
}

TEST_P(FrmBuscarScreen, EnterInTheBoxSearchesAndEnterInTheListChooses)
{
    FrmBuscar b(t.app());
    b.show();
    QCoreApplication::processEvents();
    b.TxtBuscar->setFocus();
    b.TxtBuscar->setText(QStringLiteral("an"));
    QTest::keyClick(b.TxtBuscar, Qt::Key_Return);
    EXPECT_FALSE(b.Timer1->isActive());
    // Searched by name (as it opens): in the database's order.
    EXPECT_EQ(codigosOrdenados(b), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04")}));
    EXPECT_TRUE(b.isVisible());
    EXPECT_FALSE(b.Resultado());
    EXPECT_TRUE(t->state<EstadoPantallaVentas>().TxtCodigo.isEmpty());
    b.Buscar->setFocus();
    b.Buscar->setCurrentCell(int(codigos(b).indexOf(QStringLiteral("04"))), FrmBuscar::ColDescripcion);
    QTest::keyClick(b.Buscar, Qt::Key_Return);
    EXPECT_EQ(b.Resultado(), QStringLiteral("04"));
    EXPECT_EQ(t->state<EstadoPantallaVentas>().TxtCodigo, QStringLiteral("04"));
    EXPECT_FALSE(b.isVisible());
}

// "Editar": the card of the row hands its article over only when it is
// closed with "Añadir articulo al Documento" ticked, whatever an earlier
// screen left in the shared answer.
TEST_P(FrmBuscarScreen, TheCardHandsItsArticleOverOnlyWhenTicked)
{
    const struct {
        const char *caso;
        bool marcada;
        bool tecla;  // false: closed without its keys
        bool entrega;
    } casos[] = {
        {"ticked, Salir", true, true, true},
        {"not ticked, Salir", false, true, false},
        {"closed without a key", true, false, false},
    };
    for (const auto &c : casos) {
        auto &caja = t->state<EstadoPantallaVentas>().TxtCodigo;
        caja.clear();
        FrmBuscar b(t.app());
        b.seleccionaArticulo(QStringLiteral("02"));
        t.dialogs().expect(QStringLiteral("FrmMostrarFichaArticulo"), [&c](QDialog &d) {
            auto &ficha = static_cast<FrmMostrarFichaArticulo &>(d);
            ficha.Check1->setChecked(c.marcada);
            if (c.tecla)
                ficha.cmdSalir->click();
            else
                d.reject();
        });
        b.Command9->click();
        t.dialogs().verifyAllShown();
        EXPECT_EQ(caja, c.entrega ? QStringLiteral("02") : QString()) << c.caso;
        EXPECT_FALSE(b.Resultado()) << c.caso;  // the search itself stays open
    }
}

// The card opened from the search gets the row's stock as the stock pop-up
// tells it, and shows its own figure.
TEST_P(FrmBuscarScreen, TheCardGetsTheRowsStockFromTheSearch)
{
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET UnidadesPeso = 'Kilos' WHERE Codigo = '02'"));
    FrmBuscar b(t.app());
    b.seleccionaArticulo(QStringLiteral("02"));
    QString entregado, mostrado;
    t.dialogs().expect(QStringLiteral("FrmMostrarFichaArticulo"), [&](QDialog &d) {
        auto &ficha = static_cast<FrmMostrarFichaArticulo &>(d);
        entregado = ficha.DameMiStock;
        mostrado = ficha.Text15->text();
        ficha.cmdSalir->click();
    });
    b.Command9->click();
    t.dialogs().verifyAllShown();
    EXPECT_EQ(entregado, QStringLiteral("2 Kilo"));
    EXPECT_EQ(mostrado, QStringLiteral("2"));
}

TEST_P(FrmBuscarScreen, PreviousAndNextMatchWalkTheRowsThatStartWithOrContainTheText)
{
    FrmBuscar b(t.app());
    b.show();
    ASSERT_EQ(codigos(b), (QStringList{QStringLiteral("01"), QStringLiteral("04"), QStringLiteral("02"), QStringLiteral("03")}));
    EXPECT_EQ(b.Command2->picture().toImage(), ui::FrmDibujosMesas::NuevosimagenBotones128(2).toImage());
    EXPECT_EQ(b.fpAceptar->caption(), QStringLiteral("Enter"));
    b.TxtBuscar->setText(QStringLiteral("ana"));
    b.Command7->click();
    // "ana" lists Ananas and Banana; starting with it: Ananas only.
    ASSERT_EQ(codigos(b), (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    const struct {
        bool contiene;
        int desde;
        bool abajo;
        int llega;  // -1: nothing found, the row stays
    } casos[] = {
        {false, 0, true, -1}, {true, 0, true, 1}, {true, 1, true, -1}, {true, 1, false, 0}, {false, 1, false, 0},
        {false, 0, false, -1},
    };
    for (const auto &c : casos) {
        if ((b.Check1->property("tag").toString() == u"1") != c.contiene)
            b.Check1->click();
        b.Buscar->setCurrentCell(c.desde, 0);
        if (c.llega < 0)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
                EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No hay mas articulos con esos datos"));
                d.accept();
            });
        b.ProgressBar1->setRange(0, 1);
        b.ProgressBar1->setValue(1);
        (c.abajo ? b.Command5 : b.Command6)->click();
        EXPECT_EQ(b.Buscar->currentRow(), c.llega < 0 ? c.desde : c.llega)
            << c.contiene << " " << c.desde << " " << c.abajo;
        // Down, the bar ran over the list's rows, its heading and ten more,
        // one step a row passed over; up, no bar. Hidden at the end.
        EXPECT_TRUE(b.ProgressBar1->isHidden());
        const int pasadas = c.llega < 0 ? b.Buscar->rowCount() - 1 - c.desde : c.llega - c.desde - 1;
        EXPECT_EQ(b.ProgressBar1->maximum(), c.abajo ? b.Buscar->rowCount() + 11 : 1);
        EXPECT_EQ(b.ProgressBar1->value(), c.abajo ? pasadas : 1);
    }
}

// The order box takes a typed order name as well as a picked one; any
// other text keeps the order before; "B" in the list goes to the box.
TEST_P(FrmBuscarScreen, TheOrderBoxTakesAPickedOrTypedOrderAndBReachesIt)
{
    FrmBuscar b(t.app());
    b.show();
    const struct {
        const char *texto;  // nullptr: pick the entry
        int entrada;
        QStringList orden;
    } casos[] = {
        {nullptr, 0, {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")}},
        {"stock", 0, {QStringLiteral("04"), QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("03")}},
        {"cualquiera", 0, {QStringLiteral("04"), QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("03")}},
        {"Codigo", 0, {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("04")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto ? c.texto : "entrada");
        if (c.texto) {
            b.CmbOrdenar->setEditText(QString::fromUtf8(c.texto));
            b.Command7->click();
        } else {
            b.CmbOrdenar->setCurrentIndex(c.entrada);
        }
        EXPECT_EQ(codigos(b), c.orden);
    }
    EXPECT_EQ(b.CmbOrdenar->count(), 4);  // typed names are not added
    QTest::keyClick(b.Buscar, Qt::Key_B);
    QWidget *foco = b.focusWidget();
    EXPECT_TRUE(foco == b.CmbOrdenar || b.CmbOrdenar->isAncestorOf(foco));
    EXPECT_TRUE(b.TxtBuscar->text().isEmpty());
}

TEST_P(FrmBuscarScreen, APressOnTheListShowsTheArticlesStockUntilReleased)
{
    FrmBuscar b(t.app());
    b.show();
    const QRect fila = b.Buscar->visualItemRect(b.Buscar->item(3, FrmBuscar::ColDescripcion));
    QTest::mousePress(b.Buscar->viewport(), Qt::LeftButton, {}, fila.center());
    EXPECT_TRUE(b.MSHFlexGrid1->isVisible());
    EXPECT_EQ(b.CodigoPulsado, QStringLiteral("03"));
    EXPECT_TRUE(b.MSHFlexGrid1->text().startsWith(QStringLiteral("Stock Café\n9")));
    QTest::mouseRelease(b.Buscar->viewport(), Qt::LeftButton, {}, fila.center());
    EXPECT_FALSE(b.MSHFlexGrid1->isVisible());
    EXPECT_TRUE(b.CodigoPulsado.isEmpty());
}

// A back-office caller's special articles go through their own screens:
// a combination's first component becomes the result (read from its
// record, no purchase rate), a fast-food article gets the caller's tariff
// and that tariff's price, a left screen leaves the choice cancelled; the
// sales screen's choice goes on untouched.
TEST_P(FrmBuscarScreen, SpecialArticlesOfABackOfficeCallerAreCompletedThroughTheirScreens)
{
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET TipoArticulo = 'V', IvaCompra = 21 WHERE Codigo = '03'"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET TipoArticulo = 'F', PVP3 = 7.5 WHERE Codigo = '02'"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET TipoArticulo = 'M' WHERE Codigo = '04'"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET IVAarticulo = 10, CodigoFamilia = 'FR' WHERE Codigo = '01'"));
    QStringList llamadas;
    QString componente = QStringLiteral("01");
    bool sale = true;
    auto &acciones = tpv::test::Ganchos<AccionesBusquedaArticulos>(t.app());
    acciones.CompletaCombinado = [&](App &, QWidget *, const QString &codigo, const QString &descripcion, const QString &tipo) {
        llamadas << QStringLiteral("combinado ") + codigo + u' ' + descripcion + u' ' + tipo;
        return componente;
    };
    acciones.AbreMenu = [&](App &, QWidget *, const QString &codigo) {
        llamadas << QStringLiteral("menu ") + codigo;
        return sale;
    };
    acciones.BorrarGridMenusFastFood = [&](App &) { llamadas << QStringLiteral("borrar"); };
    acciones.AbreFastFood = [&](App &, QWidget *, const QString &codigo, short tarifa, const QString &pvp) {
        llamadas << QStringLiteral("fastfood ") + codigo + u' ' + QString::number(tarifa) + u' ' + pvp;
        return sale;
    };
    const auto elige = [&](const char *codigo, bool backOffice, short tarifa = 0) {
        FrmBuscar b(t.app());
        b.EstamosBuscarArticulos = backOffice;
        b.QuePvpMeEstasPasando = tarifa;
        b.seleccionaArticulo(QString::fromLatin1(codigo));
        b.accept();
        return b.Resultado().has_value();
    };
    const auto &r = t->state<ResultadosBusqueda>();

    EXPECT_TRUE(elige("03", true));
    EXPECT_EQ(llamadas.takeFirst(), QStringLiteral("combinado 03 Café V"));
    EXPECT_EQ(r.CodigoBuscado, QStringLiteral("01"));
    EXPECT_EQ(r.DescripcionBuscada, QStringLiteral("Ananas"));
    EXPECT_EQ(r.DatoBuscado, QStringLiteral("FR"));
    EXPECT_EQ(r.IvaBuscado, 10);
    EXPECT_EQ(r.IvaCompraBuscado, 0);
    componente.clear();  // the picker left
    EXPECT_FALSE(elige("03", true));
    EXPECT_EQ(r.CodigoBuscado, QStringLiteral("03"));
    llamadas.clear();

    EXPECT_TRUE(elige("02", true, 3));
    EXPECT_EQ(llamadas.takeFirst(), QStringLiteral("fastfood 02 3 ") + TextoNumero(7.5));
    EXPECT_TRUE(elige("02", true, 0));
    EXPECT_EQ(llamadas.takeFirst(), QStringLiteral("fastfood 02 0 "));
    sale = false;
    EXPECT_FALSE(elige("04", true));
    // The dishes of an earlier menu are emptied first, as a step of its own.
    EXPECT_EQ(llamadas.takeFirst(), QStringLiteral("borrar"));
    EXPECT_EQ(llamadas.takeFirst(), QStringLiteral("menu 04"));
    EXPECT_EQ(r.CodigoBuscado, QStringLiteral("04"));

    // The sales screen completes them itself, from its code box.
    EXPECT_TRUE(elige("03", false));
    EXPECT_TRUE(llamadas.isEmpty());
    EXPECT_EQ(t->state<EstadoPantallaVentas>().TxtCodigo, QStringLiteral("03"));
}

// Only the sales screen takes the choice in its code box; a back-office
// caller takes the answer, and the box keeps what the operator typed there.
TEST_P(FrmBuscarScreen, OnlyTheSalesScreensChoiceGoesIntoItsCodeBox)
{
    auto &caja = t->state<EstadoPantallaVentas>().TxtCodigo;
    for (const bool backOffice : {true, false}) {
        caja = QStringLiteral("77");
        FrmBuscar b(t.app());
        b.EstamosBuscarArticulos = backOffice;
        b.seleccionaArticulo(QStringLiteral("01"));
        b.accept();
        EXPECT_EQ(b.Resultado(), QStringLiteral("01")) << backOffice;
        EXPECT_EQ(t->state<ResultadosBusqueda>().CodigoBuscado, QStringLiteral("01")) << backOffice;
        EXPECT_EQ(caja, backOffice ? QStringLiteral("77") : QStringLiteral("01")) << backOffice;
    }
}

TEST_P(FrmBuscarScreen, AShopListsTheCatalogueInMemoryAndHandsTheSalesScreensChoiceToTheSale)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, TipoArticulo, Stock) VALUES "
                                "('05', 'Combo', 'C', 0), ('06', 'Oculto', 'X', 0)"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET CodigoFamilia = 'FR', IvaCompra = 21, IVAarticulo = 10, "
                                "PVP1 = 2.5, EsCompra = 1 WHERE Codigo = '02'"));
    db().execute(QStringLiteral("INSERT INTO MaestroFamilia (Codigo, Descripcion, DTactil) VALUES ('FR', 'Frutas', 'Frutas')"));
    RecargaArticulos(t.app());
    // The family column names a code's first family, as every look-up does.
    t->state<CatalogoInicio>().ListaFamilias.append(DatosFamilia{QStringLiteral("FR"), QStringLiteral("Frutas"), {}, {}});
    t->state<CatalogoInicio>().ListaFamilias.append(DatosFamilia{QStringLiteral("FR"), QStringLiteral("Fruta bis"), {}, {}});
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    QStringList entregados;
    tpv::test::Ganchos<AccionesBusquedaArticulos>(t.app()).PasameElcodigoARticulo = [&](App &, QString &codigo) { entregados << codigo; };
    auto &r = t->state<ResultadosBusqueda>();

    {
        FrmBuscar b(t.app());
        // The in-memory list in the catalogue's order (by family, then by
        // description): type C listed, type X not; no query.
        EXPECT_EQ(codigos(b), (QStringList{QStringLiteral("01"), QStringLiteral("04"), QStringLiteral("03"),
                                           QStringLiteral("05"), QStringLiteral("02")}));
        for (QWidget *w : std::initializer_list<QWidget *>{b.Command2, b.Command4, b.CmbOrdenar, b.Check1, b.Command5, b.Command6})
            EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
        const QString banana = QStringLiteral("02");
        EXPECT_EQ(celda(b, banana, FrmBuscar::ColFamilia), QStringLiteral("Frutas"));
        EXPECT_EQ(celda(b, banana, FrmBuscar::ColStock), QStringLiteral("2"));
        EXPECT_EQ(celda(b, banana, FrmBuscar::ColTipo), QString());
        EXPECT_EQ(celda(b, QStringLiteral("05"), FrmBuscar::ColTipo), QStringLiteral("C"));
        EXPECT_TRUE(celda(b, banana, FrmBuscar::ColPrecios).startsWith(TextoNumero(2.5) + u'|'));
        // The prices as they are held, without a number format.
        EXPECT_EQ(celda(b, banana, FrmBuscar::ColPvp1), TextoNumero(2.5));

        // The sales screen's choice goes to the sale at once, cancelled so
        // that the screen does not look it up again; the dialog is hidden.
        b.show();
        r.CodigoBuscado = QStringLiteral("antes");
        b.EstamosBuscarArticulos = false;
        b.seleccionaArticulo(QStringLiteral("02"));
        b.accept();
        EXPECT_EQ(entregados, QStringList{QStringLiteral("02")});
        EXPECT_FALSE(b.Resultado());
        EXPECT_TRUE(t->state<EstadoPantallaVentas>().TxtCodigo.isEmpty());
        EXPECT_EQ(r.CodigoBuscado, QStringLiteral("antes"));
        EXPECT_TRUE(b.isHidden());

        // Shown again as it was left; a back-office caller gets the
        // results, the purchase rate read from the database.
        b.Reactiva();
        EXPECT_EQ(b.Buscar->rowCount(), 6);  // the five articles and the empty row
        b.EstamosBuscarArticulos = true;
        b.seleccionaArticulo(QStringLiteral("02"));
        b.accept();
        EXPECT_EQ(entregados.size(), 1);
        EXPECT_EQ(b.Resultado(), QStringLiteral("02"));
        EXPECT_EQ(r.CodigoBuscado, QStringLiteral("02"));
        EXPECT_EQ(r.DatoBuscado, QStringLiteral("FR"));
        EXPECT_EQ(r.IvaCompraBuscado, 21);
        EXPECT_EQ(r.IvaBuscado, 10);
        EXPECT_EQ(r.PvpBuscado[0], 2.5);

        // Typing searches the database, where type C is never listed.
        b.TxtBuscar->setText(QStringLiteral("an"));
        b.Timer1_Timer();
        EXPECT_EQ(codigos(b), (QStringList{QStringLiteral("01"), QStringLiteral("04"), QStringLiteral("02")}));
    }

    // A family named in the code box does not narrow the shop's list: its
    // key for all the families is hidden, so the filter could not be lifted.
    t->state<EstadoPantallaVentas>().TxtCodigo = QStringLiteral("FR");
    FrmBuscar familia(t.app());
    EXPECT_EQ(codigos(familia).size(), 5);
    EXPECT_EQ(familia.Label2->text(), QStringLiteral("Listar todos los productos"));
    familia.TxtBuscar->setText(QStringLiteral("an"));
    familia.Timer1_Timer();
    EXPECT_EQ(codigos(familia).size(), 3);
    t->state<EstadoPantallaVentas>().TxtCodigo.clear();
    // The loader's family, purchases and order change nothing in the list.
    FrmBuscar compras(t.app());
    const QStringList todos = codigos(compras);
    compras.CargaGridTienda(QStringLiteral("FR"), true, 0);
    EXPECT_EQ(codigos(compras), todos);
}

// The shop's list, the typed search and the in-memory search end with an
// empty row, the first article current; the lists of the buttons do not.
// The typed and the in-memory searches show their progress over the list
// while it loads, counting what they read, and hide it once loaded.
TEST_P(FrmBuscarScreen, TheSearchesEndWithAnEmptyRowAndShowTheirProgressWhileLoading)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, TipoArticulo) VALUES ('05', 'Anas oculto', 'X')"));
    RecargaArticulos(t.app());
    struct Mostrada : QObject {
        int veces = 0;
        bool eventFilter(QObject *, QEvent *e) override
        {
            veces += e->type() == QEvent::Show ? 1 : 0;
            return false;
        }
    };
    const struct {
        const char *caso;
        bool tienda;
        std::function<void(FrmBuscar &)> carga;
        int filas;      // articles listed
        bool vacia;     // an empty row after them
        int maximo;     // the bar's end; -1: no bar
    } casos[] = {
        {"the buttons' list", false, [](FrmBuscar &b) { b.Busca(); }, 4, false, -1},
        {"the typed search", false,
         [](FrmBuscar &b) {
             b.TxtBuscar->setText(QStringLiteral("an"));
             b.Command7->click();
         },
         3, true, 3 + 11},
        {"the in-memory search", false,
         [](FrmBuscar &b) {
             b.BuscarPorNombre = false;
             b.CargaGridTiendaFiltro(QStringLiteral("an"));
         },
         3, true, 5 + 11},  // every article held is counted, type X too
        {"the shop's list", true, [](FrmBuscar &b) { b.CargaGridTienda(QString(), false, 0); }, 4, true, -1},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        t->state<ParametrosPantallaVentas>().EsTienda = c.tienda;
        FrmBuscar b(t.app());
        b.show();
        Mostrada mostrada;
        b.ProgressBar1->installEventFilter(&mostrada);
        c.carga(b);
        EXPECT_EQ(b.Buscar->rowCount(), c.filas + (c.vacia ? 1 : 0));
        EXPECT_EQ(codigos(b).size(), c.filas);
        EXPECT_FALSE(codigos(b).contains(QString()));
        if (c.vacia) {
            EXPECT_TRUE(b.CodigoFila(c.filas).isEmpty());
        }
        EXPECT_EQ(b.Buscar->currentRow(), 0);
        EXPECT_EQ(b.Buscar->currentColumn(), int(FrmBuscar::ColDescripcion));
        EXPECT_TRUE(b.ProgressBar1->isHidden());
        EXPECT_EQ(mostrada.veces > 0, c.maximo >= 0);
        if (c.maximo >= 0) {
            EXPECT_EQ(b.ProgressBar1->maximum(), c.maximo);
            EXPECT_EQ(b.ProgressBar1->value(), c.maximo - 11);
            EXPECT_TRUE(b.Buscar->isAncestorOf(b.ProgressBar1));
        }
        // A choice on the empty row chooses nothing and the dialog stays.
        if (c.vacia && !c.tienda) {
            b.Buscar->setCurrentCell(c.filas, FrmBuscar::ColDescripcion);
            b.fpAceptar->click();
            EXPECT_FALSE(b.Resultado());
            EXPECT_TRUE(b.isVisible());
        }
    }
    t->state<ParametrosPantallaVentas>().EsTienda = false;
}

// A typed search that finds nothing says so, empties the search box and
// leaves the earlier list; Enter on such a text chooses nothing of it.
TEST_P(FrmBuscarScreen, ASearchThatFindsNothingKeepsTheListAndEmptiesTheBox)
{
    FrmBuscar b(t.app());
    b.show();
    b.TxtBuscar->setText(QStringLiteral("caf"));
    b.Command7->click();
    ASSERT_EQ(codigos(b), QStringList{QStringLiteral("03")});
    for (const bool enter : {false, true}) {
        t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [this](QDialog &d) {
            EXPECT_EQ(t->state<EstadoDialogos>().TextoMensaje, QStringLiteral("No existe el articulos con esos datos"));
            d.accept();
        });
        b.TxtBuscar->setText(QStringLiteral("zz'%"));
        if (enter)
            QTest::keyClick(b.TxtBuscar, Qt::Key_Return);
        else
            b.Command7->click();
        EXPECT_EQ(codigos(b), QStringList{QStringLiteral("03")}) << enter;
        EXPECT_TRUE(b.TxtBuscar->text().isEmpty());
        EXPECT_FALSE(b.Timer1->isActive());
        EXPECT_TRUE(b.isVisible());
        EXPECT_FALSE(b.Resultado());
        EXPECT_TRUE(t->state<EstadoPantallaVentas>().TxtCodigo.isEmpty());
    }
}

// "Buscar por nombre" (on on opening, red while on) narrows a restaurant's
// database search to descriptions, in the database's order, and searches
// the typed text again; off, a whole code or barcode is found too and the
// rows come by description. A shop's search always matches codes and
// barcodes.
TEST_P(FrmBuscarScreen, SearchingByNameMatchesDescriptionsOnly)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, CodigoBarras) VALUES ('an9', 'Zumo', '555')"));
    const QStringList porNombre{QStringLiteral("01"), QStringLiteral("04"), QStringLiteral("02")};
    for (const bool tienda : {false, true}) {
        SCOPED_TRACE(tienda);
        t->state<ParametrosPantallaVentas>().EsTienda = tienda;
        FrmBuscar b(t.app());
        b.show();
        ASSERT_TRUE(b.Check3->isVisible());
        EXPECT_EQ(b.Check3->caption(), QStringLiteral("Buscar por nombre"));
        EXPECT_TRUE(b.BuscarPorNombre);
        EXPECT_EQ(b.Check3->foreColor(), QColor(255, 0, 0));
        b.TxtBuscar->setText(QStringLiteral("an"));
        b.Command7->click();
        // Part of a code is no code: "an" finds the descriptions alone.
        if (tienda)
            EXPECT_EQ(codigos(b), porNombre);
        else
            EXPECT_EQ(codigosOrdenados(b), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04")}));
        // A barcode is no name: by name nothing is found and the list stays.
        if (!tienda)
            t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
        b.TxtBuscar->setText(QStringLiteral("555"));
        b.Command7->click();
        t.dialogs().verifyAllShown();
        if (tienda)
            EXPECT_EQ(codigos(b), QStringList{QStringLiteral("an9")});
        else
            EXPECT_EQ(codigos(b).size(), 3);
        // Off: the whole code is searched too, the typed text again.
        b.TxtBuscar->setText(QStringLiteral("an9"));
        b.Check3->click();
        EXPECT_FALSE(b.BuscarPorNombre);
        EXPECT_EQ(b.Check3->foreColor(), QColor(28, 28, 28));
        EXPECT_EQ(codigos(b), QStringList{QStringLiteral("an9")});
        b.TxtBuscar->setText(QStringLiteral("an"));
        b.Command7->click();
        EXPECT_EQ(codigos(b), porNombre);
        b.Check3->click();
        EXPECT_TRUE(b.BuscarPorNombre);
        EXPECT_EQ(b.Check3->foreColor(), QColor(255, 0, 0));
        EXPECT_EQ(codigosOrdenados(b), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("04")}));
    }
}

// The typed search of the database by mode: a shop matches the code and
// any of the six barcodes whole; a restaurant not searching by name the
// code and the first barcode whole, and a first barcode that reads as the
// number typed (leading zeros aside); the description always contains the
// text, taken as typed (a quote, no trimming). Type C and X never.
TEST_P(FrmBuscarScreen, TheTypedSearchMatchesWholeCodesAndBarcodesByMode)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, CodigoBarras, CodigoBarras3) VALUES "
                                "('B1', 'Pan', '000123', '777'), ('B2', 'Vino O''Neill', '8410', ''), "
                                "('B3', 'Menu 123', '', ''), ('B4', 'Combo 123', '123', '')"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET TipoArticulo = 'C' WHERE Codigo = 'B4'"));
    const struct {
        const char *texto;
        bool tienda;
        QStringList codigos;  // sorted
    } casos[] = {
        {"123", false, {QStringLiteral("B1"), QStringLiteral("B3")}},  // barcode 000123 reads as 123
        {"0123", false, {QStringLiteral("B1")}},
        {"123", true, {QStringLiteral("B3")}},                         // a shop matches barcodes whole
        {"777", true, {QStringLiteral("B1")}},                         // any of the six
        {"777", false, {}},                                            // the first only
        {"b2", false, {QStringLiteral("B2")}},                         // the code whole, letter case aside
        {"B", false, {QStringLiteral("02")}},                          // Banana: part of a code is no code
        {"o'neill", true, {QStringLiteral("B2")}},
        {" Pan", false, {}},                                           // not trimmed
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.texto) + (c.tienda ? " tienda" : " restaurante"));
        const auto encontrados = ArticulosTecleados(t.app(), QString::fromUtf8(c.texto), c.tienda, false);
        QStringList l;
        for (const ArticuloBuscado &a : encontrados)
            l << a.Codigo;
        l.sort();
        EXPECT_EQ(l, c.codigos);
    }
    // By name in a restaurant: the description alone, listed by it as the
    // other typed searches are (the rows stored in another order).
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion) VALUES "
                                "('B5', 'Zumo 123'), ('B6', 'Agua 123')"));
    QStringList l;
    for (const ArticuloBuscado &a : ArticulosTecleados(t.app(), QStringLiteral("123"), false, true))
        l << a.Codigo;
    EXPECT_EQ(l, (QStringList{QStringLiteral("B6"), QStringLiteral("B3"), QStringLiteral("B5")}));
}

// "Con descripción" stands among the list's keys in both modes with its
// picture; a press switches it on and off and leaves the list and the
// search as they were.
TEST_P(FrmBuscarScreen, TheWithDescriptionSwitchTogglesAndLeavesTheList)
{
    for (const bool tienda : {false, true}) {
        SCOPED_TRACE(tienda);
        t->state<ParametrosPantallaVentas>().EsTienda = tienda;
        FrmBuscar b(t.app());
        b.show();
        ASSERT_NE(b.Check2, nullptr);
        EXPECT_TRUE(b.Check2->isVisible());
        EXPECT_EQ(b.Check2->caption(), QStringLiteral("Con descripción"));
        EXPECT_FALSE(b.Check2->picture().isNull());
        b.TxtBuscar->setText(QStringLiteral("an"));
        b.Command7->click();
        const QStringList antes = codigos(b);
        for (const bool pulsado : {true, false}) {
            b.Check2->click();
            EXPECT_EQ(b.Check2->isChecked(), pulsado);
            EXPECT_EQ(codigos(b), antes);
            EXPECT_EQ(b.TxtBuscar->text(), QStringLiteral("an"));
            EXPECT_TRUE(b.BuscarPorNombre);
        }
    }
}

// The in-memory search: barcode equal or description containing the text,
// letter case aside, type X never, every article for no text; by name it
// is the database search.
TEST_P(FrmBuscarScreen, TheInMemorySearchMatchesBarcodesAndDescriptions)
{
    db().execute(QStringLiteral("INSERT INTO MaestroArticulos (Codigo, Descripcion, TipoArticulo) VALUES ('05', 'Anas oculto', 'X')"));
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET CodigoBarras = '8410ab' WHERE Codigo = '03'"));
    RecargaArticulos(t.app());
    FrmBuscar b(t.app());
    b.BuscarPorNombre = false;  // opened by name: off, the search in memory
    const struct {
        const char *texto;
        QStringList codigos;
    } casos[] = {
        {"an", {QStringLiteral("01"), QStringLiteral("04"), QStringLiteral("02")}},
        {"8410AB", {QStringLiteral("03")}},
        {"8410", {}},  // a barcode matches whole
        {"", {QStringLiteral("01"), QStringLiteral("04"), QStringLiteral("02"), QStringLiteral("03")}},
    };
    for (const auto &c : casos) {
        b.CargaGridTiendaFiltro(QString::fromLatin1(c.texto));
        EXPECT_EQ(codigos(b), c.codigos) << c.texto;
    }
    b.BuscarPorNombre = true;
    t.dialogs().expect(QStringLiteral("FrmMensajeTiempo"), [](QDialog &d) { d.accept(); });
    b.CargaGridTiendaFiltro(QStringLiteral("oculto"));
    EXPECT_EQ(codigos(b).size(), 4);
    EXPECT_TRUE(b.TxtBuscar->text().isEmpty());
}

// A shop keeps one search for every caller, hidden between uses: the next
// caller, even under another screen once the first has closed, finds it as
// it was left, with the modes the last caller gave it; "Salir" empties the
// search box.
TEST_P(FrmBuscarScreen, AShopKeepsOneSearchForEveryCaller)
{
    db().execute(QStringLiteral("UPDATE MaestroArticulos SET EsCompra = 1 WHERE Codigo = '02'"));
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    RecargaArticulos(t.app());
    const QDialog *primero = nullptr;
    {
        QWidget padre;
        t.dialogs().expect(QStringLiteral("FrmBuscar"), [&](QDialog &d) {
            auto &b = static_cast<FrmBuscar &>(d);
            primero = &d;
            b.TxtBuscar->setText(QStringLiteral("ana"));
            b.Timer1_Timer();
            b.seleccionaArticulo(QStringLiteral("02"));
            b.accept();
        });
        MuestraBuscar(t.app(), &padre, [](FrmBuscar &b) {
            b.EstamosBuscarArticulos = true;
            b.EstamosCompras = true;
        });
        EXPECT_EQ(t->state<ResultadosBusqueda>().CodigoBuscado, QStringLiteral("02"));
    }
    QWidget otro;
    t.dialogs().expect(QStringLiteral("FrmBuscar"), [&](QDialog &d) {
        auto &b = static_cast<FrmBuscar &>(d);
        EXPECT_EQ(&d, primero);
        EXPECT_EQ(d.parentWidget(), &otro);
        EXPECT_TRUE(b.EstamosCompras);
        EXPECT_EQ(b.TxtBuscar->text(), QStringLiteral("ana"));
        EXPECT_EQ(b.CodigoFila(b.Buscar->currentRow()), QStringLiteral("02"));
        b.fpSalir->click();
    });
    EXPECT_EQ(MuestraBuscar(t.app(), &otro, [](FrmBuscar &b) { b.EstamosBuscarArticulos = true; }), std::nullopt);
    EXPECT_TRUE(t.dialogs().pending().isEmpty());
    // Left with "Salir", it comes back with an empty search box and its list.
    t.dialogs().expect(QStringLiteral("FrmBuscar"), [&](QDialog &d) {
        auto &b = static_cast<FrmBuscar &>(d);
        EXPECT_TRUE(b.TxtBuscar->text().isEmpty());
        EXPECT_FALSE(b.Timer1->isActive());
        EXPECT_EQ(b.CodigoFila(b.Buscar->currentRow()), QStringLiteral("02"));
        b.fpSalir->click();
    });
    MuestraBuscar(t.app(), &otro, [](FrmBuscar &b) { b.EstamosBuscarArticulos = true; });
    t.dialogs().verifyAllShown();
}

// The shop's kept search shows the stock less the open period's sales, and
// after a choice still takes those sales off once: the next pop-up starts
// again from the stock read.
TEST_P(FrmBuscarScreen, AShopsKeptSearchTakesTheOpenSalesOffTheStockOnceAfterAChoice)
{
    db().execute(QStringLiteral("INSERT INTO LineasVentasSinZeta (Documento, Linea, CodigoArticulo, Cantidad, Z) "
                                "VALUES ('TA0000000000001', 1, '03', 2, 0)"));
    t->state<ParametrosPantallaVentas>().EsTienda = true;
    RecargaArticulos(t.app());
    const auto stockDelCafe = [](FrmBuscar &b) {
        for (int i = 0; i < b.Buscar->rowCount(); ++i) {
            if (b.CodigoFila(i) != u"03")
                continue;
            const QRect fila = b.Buscar->visualItemRect(b.Buscar->item(i, FrmBuscar::ColDescripcion));
            QTest::mousePress(b.Buscar->viewport(), Qt::LeftButton, {}, fila.center());
            const QString texto = b.MSHFlexGrid1->text();
            QTest::mouseRelease(b.Buscar->viewport(), Qt::LeftButton, {}, fila.center());
            return texto;
        }
        return QString();
    };
    QWidget padre;
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        t.dialogs().expect(QStringLiteral("FrmBuscar"), [&](QDialog &d) {
            auto &b = static_cast<FrmBuscar &>(d);
            EXPECT_TRUE(stockDelCafe(b).startsWith(QStringLiteral("Stock Café\n7"))) << stockDelCafe(b).toStdString();
            b.seleccionaArticulo(QStringLiteral("02"));
            b.accept();
        });
        MuestraBuscar(t.app(), &padre, [](FrmBuscar &b) { b.EstamosBuscarArticulos = true; });
        t.dialogs().verifyAllShown();
    }
}

TPV_ENGINE_TEST_SUITE(FrmBuscarScreen);

} // namespace
